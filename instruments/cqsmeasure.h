#pragma once

#include <QObject>

class CModel;

// The measuring module: instrument search, connection, calibration and measurement.
class CQSMeasure : public QObject
{
    Q_OBJECT
public:
    explicit CQSMeasure(CModel *model);
    CModel *model;
};
