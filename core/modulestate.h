#pragma once

#include "core/copynotes.h"
#include "core/stepoutcome.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

// What the engines read from or set on the modules above them. Each module derives
// from its part here and the model points CModel's matching member at it, so an
// engine that needs one flag of a window's module does not link that module.
// Widget-free on purpose: engines include this header.

// The chart display-colour module's state.
class ChartViewState
{
public:
    // True when the opened file is a measurement with measured data; the views draw
    // nothing from the measured values while it is false. The CGATS reader sets it
    // when it has read slot 1.
    bool hasMeasurement() const { return measurementFlag; }
    bool measurementFlag = false;

protected:
    ~ChartViewState() = default;
};

// The data window's state that the engines read.
class DataWindowState
{
public:
    // The open data window's Spot box; false when no data window is open.
    virtual bool isSpotMode() const { return false; }

protected:
    ~DataWindowState() = default;
};

// The workflow engine's step outcome. The engine owns it; the module that runs a step
// reports the step's outcome to it. Only the code that runs the workflow's steps
// reports (the wiring test holds the list); an engine or a dialog a step uses returns
// its result to that code instead.
class WorkflowState
{
public:
    // Outcome of the current step.
    StepOutcome stepOutcome() const { return status; }
    // The same as the number an unattended run prints and ends with.
    qint32 stepStatus() const { return stepOutcomeCode(status); }
    // The outcome of the step a module runs for the workflow.
    void reportStepStatus(StepOutcome outcome) { status = outcome; }
    // A module step's Back button: the workflow returns to the step before.
    virtual void backPressed() {}
    // What the Profiler step's build made of copies of repeated patches (set aside, or
    // kept although they move their patch); the page after the step names them.
    void reportCopyNotes(const CopyNotes &notes) { builtCopyNotes = notes; }
    const CopyNotes &copyNotes() const { return builtCopyNotes; }

protected:
    ~WorkflowState() = default;
    // The engine's own record of it.
    StepOutcome status = StepOutcome::Done;
    CopyNotes builtCopyNotes;
};

// The settings store as the module windows reach it: the store itself lives with the
// application engine, above the modules.
class SettingsAccess
{
public:
    virtual QVariant settingValue(const QString &key, const QVariant &defaultValue = QVariant()) const = 0;
    virtual void setSettingValue(const QString &key, const QVariant &value) = 0;
    // The launcher's request, for this run only, that the data window opens on its
    // Analyze tool; the data window clears it when it goes.
    virtual bool startsInAnalyzeMode() const = 0;
    virtual void setStartInAnalyzeMode(bool on) = 0;

protected:
    ~SettingsAccess() = default;
};
