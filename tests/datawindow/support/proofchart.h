#pragma once

// A small measured chart for the data-window tests: six CMYK patches (cyan 0, 20, ...
// 100 %) on one sheet, and optionally one measurement of it beside the chart.
#include "core/chartdefinition.h"
#include "core/cqsdatacenter.h"
#include "core/measurementdefinition.h"

#include <QDir>
#include <QString>

namespace ProofChart {

// One sheet, one area of 2 x 3 CMYK patches. Without `device` the cyan tells the patch
// number (0, 20, ... 100 %); otherwise patch i takes device[i].
inline ChartDefinition chart(const QString &name = QStringLiteral("Proof"), const float (*device)[4] = nullptr)
{
    ChartDefinition chart;
    chart.chartName = name;
    chart.sheetCount = 1;
    ChartSheet sheet;
    sheet.width = 21000;
    sheet.height = 14800;
    sheet.areaCount = 1;
    sheet.areas[0] = {2, 3, 6};
    sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
    for (int i = 0; i < 6; ++i) {
        ChartPatch p;
        p.id = i + 1;
        p.row = i / 3;
        p.column = i % 3;
        p.colorFormat = ColorFormatCmyk;
        for (int c = 0; c < 4; ++c)
            p.deviceValues[size_t(c)] = device ? device[i][c] : (c == 0 ? 20.0f * i : 0.0f);
        sheet.patches.append(p);
    }
    sheet.patchCount = 6;
    chart.sheets.append(sheet);
    chart.chartPatchCount = 6;
    return chart;
}

// Writes <folder>/<chartFile>; with `measured` also <folder>/Proof_00001.mdl, patch i a
// flat spectrum of height + 0.1 i measured by an instrument of `deviceType`. The
// store's measurement is left as it was. The chart's path, empty when a write failed.
inline QString write(CQSDataCenter *dc, const QString &folder, const QString &chartFile, bool measured,
                     int deviceType = 1, float height = 0.2f)
{
    QDir().mkpath(folder);
    const QString chartPath = folder + QLatin1Char('/') + chartFile;
    if (dc->writeChartDefinition(chartPath, chart()) != 0)
        return QString();
    if (!measured)
        return chartPath;
    MeasurementDefinition m;
    m.deviceType = deviceType;
    m.sheetCount = 1;
    MeasurementSheet ms;
    for (int i = 0; i < 6; ++i) {
        MeasuredPatch mp;
        mp.index = i;
        mp.row = i / 3;
        mp.column = i % 3;
        mp.raw.fill(height + 0.1f * i);
        ms.patches.append(mp);
    }
    ms.patchCount = 6;
    ms.measuredCount = 6;
    m.measuredCount = 6;
    m.sheets.append(ms);
    const MeasurementDefinition before = dc->measurement;
    dc->measurement = m;
    const bool saved = dc->saveMeasurementFile(folder + QStringLiteral("/Proof_00001.mdl"), false) == 0;
    dc->measurement = before;
    return saved ? chartPath : QString();
}

} // namespace ProofChart
