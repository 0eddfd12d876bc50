#pragma once

#include "core/moduleshell.h"
#include "core/modulestate.h"

#include <QObject>
#include <QPointer>

class CModel;
class CQSVisualizeWindow;

// The data-window module object ("Visualize"). The model owns it for the whole run;
// it creates the window each time the module is opened, and the window is deleted
// when it closes.
class CQSVisualize : public ModuleObject, public DataWindowState
{
    Q_OBJECT
public:
    explicit CQSVisualize(CModel *model);

    // Creates, initialises and shows the window and hides the main window: 0, or 101
    // when no window could be created.
    Q_INVOKABLE int CreateModuleWindow();

    bool isSpotMode() const override;

    QPointer<CQSVisualizeWindow> window;
    CModel *model;

public slots:
    // Deletes the window later, forgets it and passes the close on.
    void ModuleCloseWindow(bool quit = false);
};
