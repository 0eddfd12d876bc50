/*
 * Passes the requests of module windows on to the main window. The constructor registers the
 * object as the model's shell and the destructor takes it back; in between, each call checks the
 * guarded window pointer and does nothing once the window is gone.
 */
#include "app/mainwindowshell.h"

#include "app/cqsmainwindow.h"
#include "ui_mainwindow.h"

#include <QStatusBar>

MainWindowShell::MainWindowShell(CQSMainWindow *window)
    : ModuleShell(window), window(window), model(window->model)
{
    setModuleShell(model, this);
}

MainWindowShell::~MainWindowShell()
{
    // Another shell may have been registered for this model since; only this object's own
    // registration is cleared.
    if (model && moduleShell(model) == this)
        setModuleShell(model, nullptr);
}

void MainWindowShell::showMainWindow()
{
    if (window)
        window->show();
}

void MainWindowShell::hideMainWindow()
{
    if (window)
        window->hide();
}

void MainWindowShell::showStatusText(const QString &text)
{
    if (window)
        window->ui->mainStatusbar->showMessage(text);
}

void MainWindowShell::about()
{
    if (window)
        window->actionAboutTriggered();
}

void MainWindowShell::support()
{
    if (window)
        window->actionSupportTriggered();
}

void MainWindowShell::checkForUpdate()
{
    if (window)
        window->actionUpdateTriggered();
}

void MainWindowShell::moduleWindowClosed(bool quit)
{
    if (window)
        window->CloseModuleWindow(quit);
}
