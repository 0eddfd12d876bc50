/*
 * Gives the communication dialogs narrow access to the model: text settings by key, the outcome of
 * the workflow step and a lookup among the workflow records. The functions keep no state and
 * accept a null model or a model without the part they need; reads then give a neutral value and
 * writes do nothing.
 */
#include "communication/communicationsettings.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/settingsstore.h"

// The result is null without a model, and also when settingsAccess is null or its object is no
// SettingsStore, so callers must test it.
SettingsStore *settingsStore(CModel *model)
{
    // The model's store is both a SettingsAccess and a SettingsStore.
    return model ? dynamic_cast<SettingsStore *>(model->settingsAccess) : nullptr;
}

QString communicationSetting(CModel *model, const QString &key, const QString &fallback)
{
    SettingsStore *store = settingsStore(model);
    const QString text = store ? store->value(key).toString() : QString();
    // An entry stored as empty text counts as missing, so it gets the fallback too.
    return text.isEmpty() ? fallback : text;
}

void setCommunicationSetting(CModel *model, const QString &key, const QString &value)
{
    if (SettingsStore *store = settingsStore(model))
        store->setValue(key, value);
}

void setWorkflowStatus(CModel *model, StepOutcome outcome)
{
    if (model && model->workflowState)
        model->workflowState->reportStepStatus(outcome);
}

StepOutcome workflowStatus(CModel *model)
{
    return model && model->workflowState ? model->workflowState->stepOutcome() : StepOutcome::Done;
}

void workflowBackPressed(CModel *model)
{
    if (model && model->workflowState)
        model->workflowState->backPressed();
}

int indexOfWorkflowSetting(CModel *model, const QString &definition)
{
    if (!model || !model->dataCenter)
        return -1;
    const QVector<WorkflowSetting> &records = model->dataCenter->workflowSettings;
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).definition == definition)
            return i;
    }
    return -1;
}

QString defaultPrinterPassword(CModel *model)
{
    return communicationSetting(model, QStringLiteral("Communication/DefaultPrinterPassword"),
                                QStringLiteral("73519246"));
}
