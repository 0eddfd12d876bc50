#pragma once

#include "core/cqsdatacenter.h"
#include "core/moduleshell.h"
#include "core/profilebuildstate.h"

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

class CModel;
class CQSProfilerWindow;
class QWidget;

// The profile-building module.
class CQSProfiler : public ModuleObject, public ProfileBuildState
{
    Q_OBJECT
public:
    explicit CQSProfiler(CModel *model);
    // Opens the profiler window: 0, or 101 when the window cannot be made. With a window
    // already open it is raised and 0 is returned (a second window would be lost).
    Q_INVOKABLE int CreateModuleWindow();
    // The workflow's Profiler step: opens the window when needed and runs
    // CQSProfilerWindow::workflowProfilingStep. Returns the workflow outcome it left
    // (see workflowProfilingStep). The window is closed afterwards.
    [[nodiscard]] StepOutcome runWorkflowProfilingStep() override;
    ~CQSProfiler() override;
    CModel *model;
    QPointer<CQSProfilerWindow> window;
    // Extra parameter pairs that every windowless build sets after its own keys.
    QVector<QPair<QString, QString>> extraParameters;

    void setExtraParameters(const QVector<QPair<QString, QString>> &parameters) override;
    // Reads the whole file as raw bytes with a NUL appended (released with delete[]);
    // null when it cannot be read whole.
    static char *readWholeFile(const char *path);
    // The windowless build of request.location + "/" + request.fileName: 0, or 2 when
    // the measurement could not be read or was refused. A progress window is shown
    // over parent when one is given and the program is not in command-line mode.
    [[nodiscard]] int calculatePreviewProfile(WorkflowSetting request, QWidget *parent);
    [[nodiscard]] int buildProfileWindowless(const QString &setting, const QString &source, const QString &fileName,
                               const QString &location) override;
    // The message of the last failed windowless build.
    QString lastBuildError;

public slots:
    void ModuleCloseWindow(bool quit);
    void ModuleCloseWindow();
};
