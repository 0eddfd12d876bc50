#include "core/cmodel.h"
#include "core/modulestate.h"

// The data window's steps report their outcome to the workflow from here.
void CQSVisualizeWindow::setWorkflowStatus(StepOutcome outcome)
{
    if (model && model->workflowState)
        model->workflowState->reportStepStatus(outcome);
}
