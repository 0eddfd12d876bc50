#include "workflow/cqsworkflow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

CQSWorkflow::CQSWorkflow(CModel *model) : QObject(model), model(model)
{
    if (model && model->dataCenter)
        model->dataCenter->workflowRunning = false;
}

int CQSWorkflow::indexOfSetting(const QString &name) const
{
    const QVector<WorkflowSetting> &settings = model->dataCenter->workflowSettings;
    for (int i = 0; i < settings.size(); ++i) {
        if (settings.at(i).definition == name)
            return i;
    }
    return -1;
}
