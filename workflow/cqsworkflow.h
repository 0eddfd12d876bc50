#pragma once

#include <QObject>

class CModel;

#include <QString>

// The workflow script engine.
class CQSWorkflow : public QObject
{
    Q_OBJECT
public:
    explicit CQSWorkflow(CModel *model);

    // Position of the first workflow setting record with that definition name, or -1.
    int indexOfSetting(const QString &name) const;

    CModel *model;
    // Outcome of the current step: 0 done, negative codes for failures.
    qint32 status = 0;
};
