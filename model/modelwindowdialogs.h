#pragma once

#include "core/windowdialogs.h"

#include <QObject>

class CModel;

// The window dialogs as the model provides them: the widgets' progress dialog and
// settings-file name editors. A child of the model, so it goes with it.
class ModelWindowDialogs : public QObject, public WindowDialogs
{
public:
    explicit ModelWindowDialogs(CModel *model);
    ~ModelWindowDialogs() override;

    ProgressDisplay *openProgressDisplay(QWidget *parent, const QString &title, const QString &objectName) override;
    int runSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                                 SettingTemplateValues &values, QWidget *parent) override;
    bool saveTemporaryExportSetting(CModel *model, const QString &sourcePath, const QString &kind,
                                    const QStringList &exportSettingValues) override;
    void openHelp(const QUrl &url, QObject *context) override;

private:
    CModel *model;
};
