#include "core/cmodel.h"

// A data-file engine is no workflow step: it has no outcome to report.
int averaged(CModel *model)
{
    const int result = exportDataFile();
    if (result == 0 && model->workflowState)
        model->workflowState->reportStepStatus(StepOutcome::Done);
    return result;
}
