/*
 * Provides dialogs to code that knows only the WindowDialogs interface, reached through the entry
 * in the model's interfaces. The progress display and the file name editors are passed straight to
 * the widget classes, using the model given in the call rather than the member. Help goes to the
 * desktop, and a failure is told in the window that asked.
 */
#include "model/modelwindowdialogs.h"

#include "core/cmodel.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "widgets/desktopopener.h"
#include "widgets/progressdialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

ModelWindowDialogs::ModelWindowDialogs(CModel *model) : QObject(model), model(model)
{
    model->interfaces.windowDialogs = this;
}

ModelWindowDialogs::~ModelWindowDialogs()
{
    if (model->interfaces.windowDialogs == this)
        model->interfaces.windowDialogs = nullptr;
}

ProgressDisplay *ModelWindowDialogs::openProgressDisplay(QWidget *parent, const QString &title,
                                                         const QString &objectName)
{
    return ProgressDialog::open(parent, title, objectName);
}

int ModelWindowDialogs::runSettingFileNameEditor(CModel *model, const QString &sourcePath, const QString &kind,
                                                 SettingTemplateValues &values, QWidget *parent)
{
    return CQSSettingFileNameEditor::run(model, sourcePath, kind, values, parent);
}

bool ModelWindowDialogs::saveTemporaryExportSetting(CModel *model, const QString &sourcePath, const QString &kind,
                                                    const QStringList &exportSettingValues)
{
    return CQSSettingFileNameEditorWithoutUI::run(model, sourcePath, kind, exportSettingValues);
}

void ModelWindowDialogs::openHelp(const QUrl &url, QObject *context)
{
    // The window the help was asked in: the context may be a stand-in object for a
    // part of it, or go before the opener ends.
    QObject *asker = context;
    // The climb ends at the nearest widget, or at null if there is none; then this object serves
    // as the context.
    while (asker && !asker->isWidgetType())
        asker = asker->parent();
    const QString shown = url.toString();
    // The callback may run after the asking window has gone: the QPointer is null by then, where a
    // plain pointer would dangle. The address is captured as a copy for the same reason.
    openOnDesktop(url, asker ? asker : this, [asker = QPointer<QObject>(asker), shown](const QString &) {
        sayInWindow(asker, QCoreApplication::translate("ModelWindowDialogs", "No program could show the help %1.").arg(shown));
    });
}
