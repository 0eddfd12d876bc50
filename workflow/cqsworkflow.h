#pragma once

#include "core/modulestate.h"

#include <QObject>

class CModel;

#include <QString>

// The workflow script engine.
class CQSWorkflow : public QObject, public WorkflowState
{
    Q_OBJECT
public:
    explicit CQSWorkflow(CModel *model);

    // Position of the first workflow setting record with that definition name, or -1.
    int indexOfSetting(const QString &name) const;

    CModel *model;
};
