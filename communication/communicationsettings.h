#pragma once

#include "core/stepoutcome.h"

#include <QString>
#include <QVariant>

class CModel;
class SettingsStore;

// What the communication dialogs reach of the model without linking the modules
// beside them: the settings store, the workflow's status and its Back request.

SettingsStore *settingsStore(CModel *model);
QString communicationSetting(CModel *model, const QString &key, const QString &fallback = QString());
void setCommunicationSetting(CModel *model, const QString &key, const QString &value);
// The printers' factory web-login password: the setting "Communication/DefaultPrinterPassword",
// which holds the printers' default eight digits until an administrator changes it.
QString defaultPrinterPassword(CModel *model);

// The upload and printing steps report their outcome here, and nowhere else.
void setWorkflowStatus(CModel *model, StepOutcome outcome);
StepOutcome workflowStatus(CModel *model);
void workflowBackPressed(CModel *model);
// Position of the first workflow record with that definition, or -1.
int indexOfWorkflowSetting(CModel *model, const QString &definition);
