#pragma once

#include "core/modulestate.h"

#include <QObject>

class CModel;

#include <QVector>

// The chart display-colour engine. The measured flag lies in ChartViewState, where
// the readers below it set it.
class CQSChartView : public QObject, public ChartViewState
{
    Q_OBJECT
public:
    explicit CQSChartView(CModel *model);

    CModel *model;
};
