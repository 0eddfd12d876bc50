// The modules as the workflow's Module steps reach them. A module that does not
// offer a step yet keeps the interface's default, which the engine reports as a
// step that cannot start.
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

#include <QObject>

#include <cstdio>

namespace {

// A module's workflow entry point, found by name: the module offers it as a slot or
// an invokable function. False when the object is gone or has none.
static bool invokeStep(QObject *object, const char *name)
{
    return object && object->metaObject()->indexOfMethod(QByteArray(name).append("()").constData()) >= 0
           && QMetaObject::invokeMethod(object, name, Qt::DirectConnection);
}

class MeasureSteps : public WorkflowMeasureSteps
{
public:
    explicit MeasureSteps(CModel *model) : model(model) {}
    QObject *moduleObject() override { return model->measure; }
    int CreateModuleWindow() override { return model->measure ? model->measure->CreateModuleWindow() : 101; }
    QObject *instrumentWindow() override { return window(); }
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
        w->workflowDisconnect();
        w->deleteLater();
        model->measure->measureWindow = nullptr;
    }
    CQSMeasureWindow *window() const { return model->measure ? model->measure->measureWindow.data() : nullptr; }
    CModel *model;
};

class DataWindowSteps : public WorkflowDataWindowSteps
{
public:
    explicit DataWindowSteps(CModel *model) : model(model) {}
    QObject *moduleObject() override { return model->visualize; }
    int CreateModuleWindow() override { return model->visualize->CreateModuleWindow(); }
    bool hasWindow() override { return model->visualize->window != nullptr; }
    bool setWorkflowMeasureStep() override { return invokeStep(window(), "setWorkflowMeasureStep"); }
    bool setWorkflowFileStep() override { return invokeStep(window(), "setWorkflowFileStep"); }
    bool setWorkflowAnalyzeStep() override { return invokeStep(window(), "setWorkflowAnalyzeStep"); }
    QObject *window() const { return model->visualize->window; }
    CModel *model;
};

class CommunicationSteps : public WorkflowCommunicationSteps
{
public:
    explicit CommunicationSteps(CModel *model) : model(model) {}
    QObject *moduleObject() override { return model->communication; }
    bool MachineCalibration() override { return invokeStep(model->communication, "MachineCalibration"); }
    bool DataTransfer() override { return invokeStep(model->communication, "DataTransfer"); }
    bool DirectPrinting(const QString &printFile) override
    {
        QObject *facade = model->communication;
        return facade && facade->metaObject()->indexOfMethod("DirectPrinting(QString)") >= 0
               && QMetaObject::invokeMethod(facade, "DirectPrinting", Qt::DirectConnection, Q_ARG(QString, printFile));
    }
    CModel *model;
};

// The profiler step. Until the profiler window offers its own workflow step, a
// command-line run builds through the profiler's windowless build (the .pso beside
// the setting) and reports as the window would: status 0, -3 or -4, then the close.
class ProfilerSteps : public QObject, public WorkflowProfilerSteps
{
    Q_OBJECT
public:
    explicit ProfilerSteps(CModel *model) : model(model) {}
    QObject *moduleObject() override { return windowless ? static_cast<QObject *>(this) : model->profiler; }
    int CreateModuleWindow() override
    {
        const int code = model->profiler->CreateModuleWindow();
        windowless = code != 0 && model->commandLineMode && profileBuildState(model);
        return windowless ? 0 : code;
    }
    bool workflowProfilingStep() override
    {
        if (!windowless) {
            CQSProfilerWindow *window = model->profiler->window;
            if (!window)
                return false;
            window->workflowProfilingStep();
            return true;
        }
        CQSWorkflow *workflow = model->workflow;
        const int at = workflow->indexOfSetting(QStringLiteral("ProfilerSetting"));
        if (at < 0) {
            std::fprintf(stderr, "The workflow gives no profiler setting.\n");
            workflow->status = -1;
        } else {
            const WorkflowSetting r = model->dataCenter->workflowSettings.at(at);
            QString settingFile = r.setting;
            if (settingFile.endsWith(QLatin1String(".pso")))
                settingFile.chop(4);
            settingFile += QStringLiteral(".ps");
            model->dataCenter->setXmlFileName(settingFile);
            if (!model->dataCenter->readScriptHeader().accepted) {
                std::fprintf(stderr, "%s is no profiler setting.\n", qUtf8Printable(settingFile));
                workflow->status = -3;
            } else if (profileBuildState(model)->buildProfileWindowless(r.setting, r.source, r.fileName, r.location) != 0) {
                std::fprintf(stderr, "Profiler: the profile %s/%s could not be built from %s.\n",
                             qUtf8Printable(r.location), qUtf8Printable(r.fileName), qUtf8Printable(r.source));
                workflow->status = -4;
            } else {
                workflow->status = 0;
            }
        }
        emit CloseModuleWindow(false);
        return true;
    }
    CModel *model;
    bool windowless = false;

signals:
    void CloseModuleWindow(bool quit);
};

// Owns the adapters for as long as the workflow engine lives.
class WorkflowModuleSet : public QObject
{
public:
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
    model->workflow->modules.measure = &set->measure;
    model->workflow->modules.dataWindow = &set->dataWindow;
    model->workflow->modules.profiler = &set->profiler;
    model->workflow->modules.communication = &set->communication;
}

#include "workflowmodules.moc"
