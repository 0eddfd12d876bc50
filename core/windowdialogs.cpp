/*
 * Looks up the model's dialogs, passing null through, and opens help without using its context.
 */
#include "core/windowdialogs.h"

#include "core/cmodel.h"

#include <QDesktopServices>
#include <QUrl>

WindowDialogs *windowDialogs(const CModel *model)
{
    return model ? model->interfaces.windowDialogs : nullptr;
}

void WindowDialogs::openHelp(const QUrl &url, QObject *)
{
    QDesktopServices::openUrl(url);
}
