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
    CModel *model;
    CQSProfilerWindow *window = nullptr;
    // Extra parameter pairs handed to the next profile build.
    QVector<QPair<QString, QString>> extraParameters;
};
