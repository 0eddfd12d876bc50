#include "core/cmodel.h"

// A data-file engine returns its result; the module that runs the step reports it.
int averaged(CModel *model)
{
    const int result = exportDataFile();
    if (model->workflowState->status == 0 || model->workflowState->stepStatus() != 0)
        return result;
    return result;
}
