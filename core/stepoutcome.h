#pragma once

#include <QtGlobal>

// The outcome of a workflow step, as the module that runs the step reports it to the
// workflow engine. The numbers are what an unattended run prints ("Error <n>") and
// ends with, so each keeps its value; stepOutcomeCode gives it where it is printed.
enum class StepOutcome : qint32 {
    // The step is done, or was left with Back: the workflow goes on.
    Done = 0,
    // A module step is running, the measurement was started, or the instrument window
    // was closed.
    Running = 1,
    // A parameter the step needs is missing, or the script is no workflow script in an
    // unattended run.
    MissingParameter = -1,
    // An upload or a data transfer was cancelled.
    UploadCancelled = -2,
    // The profiler step ended without starting the build.
    ProfilerNotStarted = -3,
    // The profile could not be built.
    ProfilingFailed = -4,
    // A file the workflow names is missing or cannot be loaded.
    FileMissing = -5,
};

constexpr qint32 stepOutcomeCode(StepOutcome outcome)
{
    return static_cast<qint32>(outcome);
}

// Every negative outcome ends the workflow.
constexpr bool isStepFailure(StepOutcome outcome)
{
    return stepOutcomeCode(outcome) < 0;
}
