#include "core/cmodel.h"
#include "core/workflowsteps.h"

// The model's side of the step interfaces runs a step without its window.
bool ProfilerSteps::workflowProfilingStep()
{
    model->workflow->reportStepStatus(build() == 0 ? StepOutcome::Done : StepOutcome::ProfilingFailed);
    return true;
}
