/*
 * Supplies what the tool's windows have in common: the icon path, window flags, a message box and
 * a wait on a flag. The folder override lives in one static string for the whole process; while it
 * is empty, the program's own folder is used, which needs the application object to exist.
 */
#include "configtool/toolsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QThread>

namespace {
// Built on first use, so it is ready whatever the order of static initialisation.
QString &applicationDirOverride()
{
    static QString dir;
    return dir;
}
} // namespace

void setToolApplicationDir(const QString &dir)
{
    applicationDirOverride() = dir;
}

QString toolApplicationDir()
{
    const QString &dir = applicationDirOverride();
    return QDir(dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir).absolutePath();
}

QString toolIconPath()
{
    return toolApplicationDir() + QStringLiteral("/Resources/") + QStringLiteral("QN_CT3.ico");
}

Qt::WindowFlags toolWindowFlags(Qt::WindowFlags current, bool closeButton)
{
    Qt::WindowFlags flags = (current & Qt::CustomizeWindowHint) | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                            | Qt::WindowMaximizeButtonHint;
    if (closeButton)
        flags |= Qt::WindowCloseButtonHint;
    return flags;
}

void showToolMessage(const QString &title, const QString &text, QMessageBox::Icon icon, const QString &iconPath)
{
    QMessageBox box;
    box.setWindowTitle(title);
    box.setWindowIcon(QIcon(iconPath));
    box.setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                       | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    box.setText(text);
    box.setIcon(icon);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

void waitForFlag(const bool &flag)
{
    while (!flag) {
        // Delivers the events through which the dialog can set the flag; other slots may run in
        // here as well.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(10);
    }
}
