// The modules as the workflow's Module steps reach them, each through the module's
// own member functions.
#include "model/workflowmodules.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/profilebuildstate.h"
#include "core/workflowsteps.h"
#include "communication/cqscommunication.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "workflow/cqsworkflow.h"

#include <cstdio>

namespace {

// Fetches the measure window anew for each step, as it may come and go between steps. Without one
// the queries answer false and the commands do nothing.
class MeasureSteps : public WorkflowMeasureSteps
{
public:
    explicit MeasureSteps(CModel *model) : model(model) {}
    ModuleObject *moduleObject() override { return model->measure; }
    // 101 is the code for a missing measure module.
    int CreateModuleWindow() override { return model->measure ? model->measure->CreateModuleWindow() : 101; }
    bool hasInstrumentWindow() override { return window() != nullptr; }
    bool instrumentConnected() override
    {
        CQSMeasureWindow *w = window();
        return w && w->instrumentConnected();
    }
    void setDeviceModeOnly() override
    {
        if (CQSMeasureWindow *w = window())
            w->setDeviceModeOnly();
    }
    void actionOkTriggered() override
    {
        if (CQSMeasureWindow *w = window())
            w->actionOkTriggered();
    }
    void workflowDisconnect() override
    {
        if (CQSMeasureWindow *w = window())
            w->workflowDisconnect();
    }
    void releaseWindow() override
    {
        CQSMeasureWindow *w = window();
        if (!w)
            return;
        // The window is disconnected from the workflow before its deletion is queued, so it is
        // detached while it waits for the event loop. Clearing the pointer makes window() answer
        // null at once. model->measure needs no test here, since window() gave a window.
        w->workflowDisconnect();
        w->deleteLater();
        model->measure->measureWindow = nullptr;
    }
    CQSMeasureWindow *window() const { return model->measure ? model->measure->measureWindow.data() : nullptr; }
    CModel *model;
};

// Runs the data window's workflow steps through one helper. Apart from moduleObject, the methods
// use model->visualize untested, so it must exist before they are called.
class DataWindowSteps : public WorkflowDataWindowSteps
{
public:
    explicit DataWindowSteps(CModel *model) : model(model) {}
    ModuleObject *moduleObject() override { return model->visualize; }
    int CreateModuleWindow() override { return model->visualize->CreateModuleWindow(); }
    bool hasWindow() override { return model->visualize->window != nullptr; }
    bool setWorkflowMeasureStep() override { return run(&CQSVisualizeWindow::setWorkflowMeasureStep); }
    bool setWorkflowFileStep() override { return run(&CQSVisualizeWindow::setWorkflowFileStep); }
    bool setWorkflowAnalyzeStep() override { return run(&CQSVisualizeWindow::setWorkflowAnalyzeStep); }
    // Takes the step as a pointer to a member function, so that the window test stands in one
    // place. The steps return nothing: true means that the step was called, false that there was
    // no window.
    bool run(void (CQSVisualizeWindow::*step)())
    {
        CQSVisualizeWindow *window = model->visualize->window;
        if (!window)
            return false;
        (window->*step)();
        return true;
    }
    CModel *model;
};

// The upload and chart-printing steps. Each dialog's entry point returns when its
// dialog has closed (the uploads announce their end through the module's close). A
// command-line run has nobody to answer a dialog: there the steps cannot start.
class CommunicationSteps : public WorkflowCommunicationSteps
{
public:
    explicit CommunicationSteps(CModel *model) : model(model) {}
    ModuleObject *moduleObject() override { return model->communication; }
    // The module reports success as 0, which becomes true here. available() has to come first,
    // because it also keeps a null communication object from being used.
    bool MachineCalibration() override { return available() && model->communication->MachineCalibration() == 0; }
    bool DataTransfer() override { return available() && model->communication->DataTransfer() == 0; }
    bool DirectPrinting(const QString &printFile) override
    {
        return available() && model->communication->DirectPrinting(printFile) == 0;
    }
    bool available() const { return model->communication && !model->commandLineMode; }
    CModel *model;
};

// The profiler step. Until the profiler window offers its own workflow step, a
// command-line run builds through the profiler's windowless build (the .pso beside
// the setting) and reports as the window would: done, not started or failed, then the close.
class ProfilerSteps : public ModuleObject, public WorkflowProfilerSteps
{
public:
    explicit ProfilerSteps(CModel *model) : model(model) {}
    // In a windowless run this object stands in for the module, so that the CloseModuleWindow it
    // emits comes from the object given out here. The answer depends on the last
    // CreateModuleWindow, so it should be asked for after that call. The cast gives both branches
    // a common type.
    ModuleObject *moduleObject() override { return windowless ? static_cast<ModuleObject *>(this) : model->profiler; }
    int CreateModuleWindow() override
    {
        const int code = model->profiler->CreateModuleWindow();
        // The windowless build is chosen only when the window could not be opened, the run is a
        // command-line one and a build state exists. With code 101 and all of that true, the
        // caller gets 0; in an interactive run it gets 101. The flag is set anew on each call, so
        // an earlier choice does not linger.
        windowless = code != 0 && model->commandLineMode && profileBuildState(model);
        return windowless ? 0 : code;
    }
    bool workflowProfilingStep() override
    {
        // With a window, the step is only started here and nothing is reported by this function.
        // False means that there is no window.
        if (!windowless) {
            CQSProfilerWindow *window = model->profiler->window;
            if (!window)
                return false;
            window->workflowProfilingStep();
            return true;
        }
        CQSWorkflow *workflow = model->workflow;
        // A negative index means that the workflow has no such setting. This is reported as an
        // outcome, and the close still follows.
        const int at = workflow->indexOfSetting(QStringLiteral("ProfilerSetting"));
        if (at < 0) {
            std::fprintf(stderr, "The workflow gives no profiler setting.\n");
            workflow->reportStepStatus(StepOutcome::MissingParameter);
        } else {
            // A copy, so the values stay as they are whatever the calls below do to the list.
            const WorkflowSetting r = model->dataCenter->workflowSettings.at(at);
            QString settingFile = r.setting;
            // The header is read from the .ps file beside the setting: "Paper.pso" loses four
            // characters and becomes "Paper.ps", and a bare "Paper" becomes "Paper.ps" too. The
            // build below still gets the setting as the workflow wrote it.
            if (settingFile.endsWith(QLatin1String(".pso")))
                settingFile.chop(4);
            settingFile += QStringLiteral(".ps");
            (void)model->dataCenter->setXmlFileName(settingFile); // always 0
            // readScriptHeader takes no name, so the file name has to be set before it. A header
            // that is not accepted ends the step before the build is tried.
            if (!model->dataCenter->readScriptHeader().accepted) {
                std::fprintf(stderr, "%s is no profiler setting.\n", qUtf8Printable(settingFile));
                workflow->reportStepStatus(StepOutcome::ProfilerNotStarted);
            } else if (profileBuildState(model)->buildProfileWindowless(r.setting, r.source, r.fileName, r.location) != 0) {
                std::fprintf(stderr, "Profiler: the profile %s/%s could not be built from %s.\n",
                             qUtf8Printable(r.location), qUtf8Printable(r.fileName), qUtf8Printable(r.source));
                workflow->reportStepStatus(StepOutcome::ProfilingFailed);
            } else {
                workflow->reportStepStatus(StepOutcome::Done);
            }
        }
        // Each branch above has reported exactly one outcome by now; the close comes after it,
        // whether the build succeeded or not. The result is true even after a failure, since the
        // outcome travels through reportStepStatus.
        emit CloseModuleWindow(false);
        return true;
    }
    CModel *model;
    // Written by CreateModuleWindow, read by moduleObject and workflowProfilingStep, so the window
    // has to be requested before the step runs.
    bool windowless = false;
};

// Owns the adapters for as long as the workflow engine lives.
class WorkflowModuleSet : public QObject
{
public:
    // The workflow engine is the parent and deletes the set, so it must exist before the set is
    // made.
    explicit WorkflowModuleSet(CModel *model)
        : QObject(model->workflow), measure(model), dataWindow(model), profiler(model), communication(model)
    {
    }
    MeasureSteps measure;
    DataWindowSteps dataWindow;
    ProfilerSteps profiler;
    CommunicationSteps communication;
};

} // namespace

void attachWorkflowModules(CModel *model)
{
    auto *set = new WorkflowModuleSet(model);
    // The engine gets pointers to members of the set, not to objects of their own: they must not
    // be deleted one by one, and they are valid only as long as the set.
    model->workflow->modules.measure = &set->measure;
    model->workflow->modules.dataWindow = &set->dataWindow;
    model->workflow->modules.profiler = &set->profiler;
    model->workflow->modules.communication = &set->communication;
}

