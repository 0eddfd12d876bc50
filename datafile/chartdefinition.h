#pragma once

#include <QString>
#include <QVector>

// The chart definition records; the chart formats fill in their full field set.
struct ChartPatch
{
    qint32 id = 0;
};

struct ChartSheet
{
    QVector<ChartPatch> patches;
};

struct ChartDefinition
{
    qint32 sheetCount = 0;
    qint32 patchCount = 0;
    QVector<ChartSheet> sheets;
};
