#pragma once

#include <QString>
#include <QVariant>

class CModel;
class SettingsStore;

// What the communication dialogs reach of the model without linking the modules
// beside them: the settings store, the workflow's status and its Back request.

SettingsStore *settingsStore(CModel *model);
QString communicationSetting(CModel *model, const QString &key, const QString &fallback = QString());
void setCommunicationSetting(CModel *model, const QString &key, const QString &value);

void setWorkflowStatus(CModel *model, int status);
int workflowStatus(CModel *model);
void workflowBackPressed(CModel *model);
// Position of the first workflow record with that definition, or -1.
int indexOfWorkflowSetting(CModel *model, const QString &definition);
