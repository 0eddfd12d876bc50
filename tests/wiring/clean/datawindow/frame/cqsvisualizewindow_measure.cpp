#include "core/cmodel.h"
#include "core/modulestate.h"

// The rest of the window reports through its workflow part and only reads the status.
void CQSVisualizeWindow::measurementFinished()
{
    if (model->workflowState && model->workflowState->stepOutcome() == StepOutcome::Running)
        setWorkflowStatus(StepOutcome::Done);
}
