#pragma once

#include <QString>
#include <QVector>

// The measurement records as the binary measurement file stores them.
struct MeasuredPatch
{
    qint32 index = 0;
};

struct MeasurementSheet
{
    QVector<MeasuredPatch> patches;
};

struct MeasurementDefinition
{
    qint32 sheetCount = 0;
    QVector<MeasurementSheet> sheets;
};
