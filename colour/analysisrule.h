#pragma once

#include <QString>
#include <QVector>

// The loaded analysis setting and the per-patch status rows of an analysis run.
struct AnalysisRule
{
};

struct PatchStatusRow
{
    QVector<qint32> status;
};
