#include "core/cmodel.h"

// The data window reports only from its workflow part.
void CQSVisualizeWindow::closeEvent(QCloseEvent *event)
{
    model->workflowState->reportStepStatus(StepOutcome::Done);
}
