#pragma once

#include <QObject>
#include <QString>

class CModel;

// The part of a module that the model owns for the whole run (CQSMeasure,
// CQSVisualize, CQSProfiler, CQSCommunication). It announces that its window went:
// to the shell while the module runs on its own, to the workflow engine while a
// workflow step holds it. Both link it with member-function pointers.
class ModuleObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The module's window went; quit: the program ends with it.
    void CloseModuleWindow(bool quit = false);
    // A window of the module that a workflow step shows on its own (the instrument
    // window as a device step) went.
    void CloseSubWindow(bool quit = false);
};

// What every module window needs of the program around it: the main window hidden
// while a module window is up and shown again when it goes, the Help menu's About,
// Support and Update, a status text. The main window (app/) implements it and
// sets it; until then a harmless default stands in (tests without a main
// window, the configuration tool).
class ModuleShell : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void showMainWindow() {}
    virtual void hideMainWindow() {}
    virtual void showStatusText(const QString &text) { (void)text; }

public slots:
    virtual void about() {}
    virtual void support() {}
    virtual void checkForUpdate() {}
    // A module's window went (quit: the program ends).
    virtual void moduleWindowClosed(bool quit) { (void)quit; }
};

// The model's shell; the default (which does nothing) until one was set.
ModuleShell *moduleShell(const CModel *model);
void setModuleShell(CModel *model, ModuleShell *shell);

// A module opens its window over the shell: its close reaches the shell (once,
// however often the module opens) and the main window hides.
void openOverShell(const CModel *model, ModuleObject *module);
