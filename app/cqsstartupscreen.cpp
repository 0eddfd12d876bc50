/*
 * Keeps a splash picture above other windows until a timer callback finds the main window set,
 * then closes and gives way to it.
 */
#include "app/cqsstartupscreen.h"

#include "app/cqsmainwindow.h"
#include "widgets/versionlabels.h"

#include <QTimer>

CQSStartupScreen::CQSStartupScreen(const QString &resources) : QSplashScreen(QPixmap())
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setPixmap(QPixmap(resources + QStringLiteral("/Splash.png")));
    addVersionLabels(this);
}

void CQSStartupScreen::setMainWindow(CQSMainWindow *window)
{
    mainWindow = window;
}

void CQSStartupScreen::timeout()
{
    // The timer can fire before setMainWindow() was called, so it asks again every second until
    // the pointer is set.
    if (!mainWindow) {
        QTimer::singleShot(1000, this, &CQSStartupScreen::timeout);
        return;
    }
    if (mainWindow->commandLineMode) {
        close();
        return;
    }
    finish(mainWindow);
    if (!mainWindow->commandLineWorkflow)
        mainWindow->show();
}
