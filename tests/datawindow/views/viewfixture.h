/*
 * Builds a CMYK chart in memory, writes it and a matching measurement into a temporary folder, and
 * opens the measurement in a real data window. Opened runs these steps in its constructor, with
 * the Fixture's model and data center shared by all of them. The chart file has to be written
 * before the measurement is opened. A failed chart write or a failed open leaves window null, so a
 * test checks window before it uses proxy() or column().
 */
#pragma once
// The data views' tests open a measured CMYK chart in a real data window.

#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QTemporaryDir>

namespace viewtest {

struct Fixture
{
    // Declared before model so that it is destroyed after it: the folder outlives the model whose
    // data and working folders point there. args likewise has to exist before model takes its
    // address.
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    Fixture()
    {
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
        (void)model.dataCenter->buildVocabulary(); // always 0
    }
    QString path(const QString &name) const { return dir.path() + '/' + name; }
};

// A one-sheet CMYK chart of rows x columns whose device values run through the
// patch groups: paper, solids, overprints, tints and greys.
inline ChartDefinition cmykChart(int rows, int columns)
{
    static const float values[][4] = {{0, 0, 0, 0},    {100, 0, 0, 0},  {0, 100, 0, 0}, {0, 0, 100, 0},
                                      {0, 0, 0, 100},  {0, 40, 40, 0},  {50, 50, 50, 0}, {50, 50, 50, 20},
                                      {100, 100, 0, 0}, {30, 0, 0, 0}};
    ChartDefinition chart;
    chart.chartName = QStringLiteral("List");
    chart.sheetCount = 1;
    ChartSheet sheet;
    sheet.width = 21000;
    sheet.height = 14800;
    sheet.areaCount = 1;
    sheet.areas[0] = {rows, columns, rows * columns};
    // Hundredths of a millimetre, like the sheet size: patches of 600 start every 700, so column 4
    // starts at 1000 + 4 * 700 = 3800.
    sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
    int id = 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            ChartPatch p;
            p.id = id;
            p.row = r;
            p.column = c;
            p.colorFormat = ColorFormatCmyk;
            // Ids start at 1 and the ten colours repeat: patch 11 is paper again, as is patch 1.
            const float *v = values[(id - 1) % 10];
            for (int k = 0; k < 4; ++k)
                p.deviceValues[k] = v[k];
            sheet.patches.append(p);
            ++id;
        }
    sheet.patchCount = quint32(sheet.patches.size());
    chart.sheets.append(sheet);
    chart.chartPatchCount = rows * columns;
    return chart;
}

// Flat reflectances in five levels, so that L* repeats every five patches; `measured`
// patches carry data, the rest none.
inline QString writeMeasurement(Fixture &f, const QString &name, const ChartDefinition &chart, int measured)
{
    CQSDataCenter *dc = f.model.dataCenter;
    MeasurementDefinition m;
    m.deviceType = 1;
    m.sheetCount = 1;
    MeasurementSheet sheet;
    sheet.sheetIndex = 0;
    for (const ChartPatch &p : chart.sheets[0].patches) {
        MeasuredPatch mp;
        mp.index = sheet.patches.size();
        mp.area = p.area;
        mp.row = p.row;
        mp.column = p.column;
        if (mp.index < measured) {
            // Index 0 gives 0.9, index 4 gives 0.1, and index 5 starts again at 0.9.
            mp.raw.fill(0.1f + 0.2f * float(4 - mp.index % 5));
        } else {
            mp.setUnmeasured();
        }
        sheet.patches.append(mp);
    }
    sheet.patchCount = sheet.patches.size();
    // Taken as passed, so measured must lie between 0 and the chart's patch count to agree with
    // the patches above.
    sheet.measuredCount = measured;
    m.sheets.append(sheet);
    dc->measurement = m;
    const QString file = f.path(name);
    if (dc->saveMeasurementFile(file, false) != 0)
        return QString();
    // Emptied after saving, so that what a window shows later comes from the file.
    dc->measurement = MeasurementDefinition();
    return file;
}

// A measured 4 x 5 CMYK chart opened in a window.
struct Opened
{
    Fixture f;
    CQSVisualizeWindow *window = nullptr;
    explicit Opened(int measured = 20)
    {
        const ChartDefinition chart = cmykChart(4, 5);
        const QString chartFile = f.path(QStringLiteral("List.cdx"));
        if (f.model.dataCenter->writeChartDefinition(chartFile, chart) != 0)
            return;
        const QString file = writeMeasurement(f, QStringLiteral("List_0001.mdl"), chart, measured);
        window = new CQSVisualizeWindow(&f.model);
        window->currentPath = file;
        if (!window->OpenFile(file, 0)) {
            delete window;
            window = nullptr;
        }
    }
    // Runs before f is destroyed, so the window goes while its model still exists.
    ~Opened() { delete window; }
    QSortFilterProxyModel *proxy() const { return window->listProxy; }
    // Texts in the proxy's current row order, after its sorting and filtering.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 0; r < proxy()->rowCount(); ++r)
            out << proxy()->index(r, c).data().toString();
        return out;
    }
};

} // namespace viewtest
