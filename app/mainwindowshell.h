#pragma once

#include "core/cmodel.h"
#include "core/moduleshell.h"

#include <QPointer>

class CQSMainWindow;

// The main window as the module windows reach it (core/moduleshell.h). A child of the
// main window, set as the window's model's shell while the window lives.
class MainWindowShell : public ModuleShell
{
public:
    explicit MainWindowShell(CQSMainWindow *window);
    ~MainWindowShell() override;

    void showMainWindow() override;
    void hideMainWindow() override;
    void showStatusText(const QString &text) override;
    void about() override;
    void support() override;
    void checkForUpdate() override;
    void moduleWindowClosed(bool quit) override;

private:
    QPointer<CQSMainWindow> window;
    // Guarded: a main window may outlive its model (tests).
    QPointer<CModel> model;
};
