#pragma once

#include "core/moduleshell.h"

#include <QString>

// The modules that a workflow's Module steps open, as the workflow engine reaches
// them without linking them. The model implements these for the modules it builds
// and hands them to the engine (CQSWorkflow::modules).
//
// Every module object named by moduleObject() emits ModuleObject::CloseModuleWindow
// when its window goes; for the time of a step the engine takes that signal over from
// the shell.
// The default bodies describe a module that is not built in: its window cannot be
// made (101), so the step cannot start and the engine says so.

class WorkflowMeasureSteps
{
public:
    virtual ~WorkflowMeasureSteps() = default;
    // Emits CloseSubWindow when the instrument window of a device step goes.
    virtual ModuleObject *moduleObject() { return nullptr; }
    // Opens the instrument window (creating it when there is none): 0, else the code.
    virtual int CreateModuleWindow() { return 101; }
    // True while the instrument window exists.
    virtual bool hasInstrumentWindow() { return false; }
    // True while the instrument window's instrument is connected and has not been lost
    // since (a cable pulled after the Device step, before the Measure step takes it).
    virtual bool instrumentConnected() { return hasInstrumentWindow(); }
    // The instrument window as a workflow device step: Next and Back instead of OK.
    virtual void setDeviceModeOnly() {}
    // Hands the connected instrument to the data window.
    virtual void actionOkTriggered() {}
    // Stops and disconnects a connected instrument and cuts the measuring links.
    virtual void workflowDisconnect() {}
    // At the end of a workflow: disconnects, schedules the window's deletion and
    // forgets it.
    virtual void releaseWindow() {}
};

class WorkflowDataWindowSteps
{
public:
    virtual ~WorkflowDataWindowSteps() = default;
    virtual ModuleObject *moduleObject() { return nullptr; }
    virtual int CreateModuleWindow() { return 101; }
    virtual bool hasWindow() { return false; }
    // The data window's workflow steps; each reports its outcome to the workflow
    // (WorkflowState::reportStepStatus: done, running, a missing parameter or a file
    // missing) and answers true. False: there is no data window to run it.
    virtual bool setWorkflowMeasureStep() { return false; }
    virtual bool setWorkflowFileStep() { return false; }
    virtual bool setWorkflowAnalyzeStep() { return false; }
};

class WorkflowProfilerSteps
{
public:
    virtual ~WorkflowProfilerSteps() = default;
    virtual ModuleObject *moduleObject() { return nullptr; }
    virtual int CreateModuleWindow() { return 101; }
    // Reads the record "ProfilerSetting", builds, sets the status and closes the
    // profiler window (whose close reaches the engine). False: no window to run it.
    virtual bool workflowProfilingStep() { return false; }
};

class WorkflowCommunicationSteps
{
public:
    virtual ~WorkflowCommunicationSteps() = default;
    virtual ModuleObject *moduleObject() { return nullptr; }
    // The upload dialogs and the chart printing dialog. False when the dialog could
    // not be opened (the module is not built in).
    virtual bool MachineCalibration() { return false; }
    virtual bool DataTransfer() { return false; }
    virtual bool DirectPrinting(const QString &printFile)
    {
        Q_UNUSED(printFile)
        return false;
    }
};

// The set the model hands to the workflow engine; a null member is a module that is
// not built in.
struct WorkflowModules
{
    WorkflowMeasureSteps *measure = nullptr;
    WorkflowDataWindowSteps *dataWindow = nullptr;
    WorkflowProfilerSteps *profiler = nullptr;
    WorkflowCommunicationSteps *communication = nullptr;
};
