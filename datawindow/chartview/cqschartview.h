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

    // True when the opened file is a measurement with measured data; the views draw
    // nothing from the measured values while it is false.
    bool hasMeasurement() const { return measurementFlag; }

    CModel *model;
    bool measurementFlag = false;
};
