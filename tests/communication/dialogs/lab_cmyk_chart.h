#pragma once
// The measured CMYK chart of the communication tests: lab_cmyk.txt's four patches in
// slot 1, on one sheet of four patches or two sheets of two.
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"

#include <QString>

// labCmyk: the path of lab_cmyk.txt. Returns the import's status (0 when it was read).
inline int loadLabCmykChart(CQSDataCenter *s, int sheets, const QString &labCmyk)
{
    s->clearMeasurementData();
    s->measurement = MeasurementDefinition();
    s->chart = ChartDefinition();
    s->slotHeaders[0].deviceChannelCount = 4;
    s->patchIds = {{1, 2, 3, 4}};
    s->deviceValues = {{0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100}};
    s->chart.chartPatchCount = 4;
    s->chartPatchCounts = {4};
    s->areaPatchCounts = sheets == 2 ? QVector<QVector<qint32>>{{2}, {2}} : QVector<QVector<qint32>>{{4}};
    s->channelNames.clear();
    const int status = s->dataFile->importCgatsFile(labCmyk, 1);
    s->sheetCount = sheets;
    s->dataFilePath = QStringLiteral("/charts/Calibration_Chart.cds");
    s->measurementFilePath = QStringLiteral("/data/Plate_A_000123.txt");
    return status;
}
