/*
 * Sets the workflow status to zero if there is a workflow state.
 */
#include "core/cmodel.h"

void averaged(CModel *model)
{
    if (model->workflowState)
        model->workflowState->status = 0;
}
