#pragma once

#include <QObject>

class CModel;

#include <QVector>

// The chart display-colour engine.
class CQSChartView : public QObject
{
    Q_OBJECT
public:
    explicit CQSChartView(CModel *model);
    CModel *model;
};
