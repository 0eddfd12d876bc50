#pragma once

#include "core/modulestate.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CModel;
class CQSWorkflowWindow;

// The workflow script engine.
class CQSWorkflow : public QObject, public WorkflowState
{
    Q_OBJECT
public:
    explicit CQSWorkflow(CModel *model);

    // Position of the first workflow setting record with that definition name, or -1.
    int indexOfSetting(const QString &name) const;

    // Opens the workflow window and hides the main window: 0, or 101 when the window
    // cannot be made (the main window then stays as it was).
    int CreateModuleWindow();
    // Loads a script (root Data, a Workflowscript element) and shows its first step.
    // A script that does not load shows the error step 70001; in command-line mode it
    // sets status to -1 and ends the workflow instead.
    void runScript(const QString &path);
    // Reads the step options of the argument list and starts the workflow.
    void setCommandLineOptions();

    CModel *model;
    // The script of the running workflow and the code of the error step shown (0: none).
    QString scriptPath;
    int errorCode = 0;
    QPointer<CQSWorkflowWindow> window;

signals:
    void CloseModuleWindow(bool quit);

public slots:
    void backPressed();
    void SubModuleClose(bool quit);

private slots:
    void windowClosed(bool quit);
};
