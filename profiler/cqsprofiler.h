#pragma once

#include <QObject>

class CModel;

#include <QPair>
#include <QString>
#include <QVector>

class CQSProfilerWindow;

// The profile-building module.
class CQSProfiler : public QObject
{
    Q_OBJECT
public:
    explicit CQSProfiler(CModel *model);
    // Opens the profiler window: 0, or 101 when the window cannot be made. The window
    // comes with the profiler module; until then this answers 101.
    int CreateModuleWindow();
    CModel *model;
    CQSProfilerWindow *window = nullptr;
    // Extra parameter pairs handed to the next profile build.
    QVector<QPair<QString, QString>> extraParameters;

signals:
    void CloseModuleWindow(bool quit);
};
