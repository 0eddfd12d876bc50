#pragma once

#include <QString>
#include <QStringList>

class CModel;
class ProgressDisplay;
class QObject;
class QUrl;
class QWidget;
struct SettingTemplateValues;

// The dialogs the module windows share but may not link: the progress display (see
// core/progresstask.h) and the settings-file name editor of the windows that make
// templates. The model implements it with the widgets' dialogs; where no widgets run
// (tests of the engines, the command line) there is none and windowDialogs() is null.
class WindowDialogs
{
public:
    virtual ~WindowDialogs() = default;
    // Opens the windows' shared progress display over parent.
    virtual ProgressDisplay *openProgressDisplay(QWidget *parent, const QString &title, const QString &objectName) = 0;
    // Runs the settings-file name editor: 1 when the copy was saved (dataCenter's
    // lastSettingFile names it).
    virtual int runSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                                         SettingTemplateValues &values, QWidget *parent) = 0;
    // Its reduced form without a dialog: the temporary export setting; true on success.
    virtual bool saveTemporaryExportSetting(CModel *model, const QString &sourcePath, const QString &kind,
                                            const QStringList &exportSettingValues) = 0;
    // Shows the manual's page in the desktop's browser; the window of `context` says so
    // when nothing could. Without windows, only handed to the desktop.
    virtual void openHelp(const QUrl &url, QObject *context);
};

// The model's window dialogs; null where none run.
WindowDialogs *windowDialogs(const CModel *model);
