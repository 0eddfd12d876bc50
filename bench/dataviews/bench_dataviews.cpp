// The data window's list view on a measured CMYK chart of 1,617 and 3,234 patches:
// filling the whole model, a two-title sort, copying every row, the patch-to-row
// lookup of the analysis filter, and a creation run's simulated columns.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_dataviews
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "widgets/mycustomabchart.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QtCharts/QChart>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

// Times single operations of the list window on a synthetic measured CMYK chart. Each benchmark
// creates its own Opened, which builds the chart and the measurement, writes both to a temporary
// folder and opens them through a real window, so the list starts filled from files. The benchmark
// then puts the window into the state its operation needs, such as a sort column, a match list or
// a view kind, and only the loop after that is timed. The resident page count serves the one
// memory figure, and main sets up the platform and the application before a window can exist.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Members are destroyed in reverse order, so the window goes before the model it was given, the
// model before the argument list whose address it was given, and the folder last. Keep this order
// when adding members.
struct Opened
{
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> window;
    double emptyWindowBytes = 0;

    explicit Opened(int patches)
    {
        model = std::make_unique<CModel>(&args);
        CQSDataCenter *dc = model->dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        (void)dc->buildVocabulary(); // always 0
        // Sheets of 49 x 33 patches (1,617), as an A4 page holds them.
        const int columns = 33;
        const int perSheet = 1617;
        // Rounds up: 3,234 patches give (3234 + 1616) / 1617 = 2 sheets, and one patch more would
        // give a third sheet holding just that patch.
        const int sheets = (patches + perSheet - 1) / perSheet;
        ChartDefinition chart;
        chart.chartName = QStringLiteral("Bench");
        chart.sheetCount = quint32(sheets);
        MeasurementDefinition m;
        m.deviceType = 1;
        m.sheetCount = sheets;
        int id = 0;
        for (int s = 0; s < sheets; ++s) {
            const int count = qMin(perSheet, patches - s * perSheet);
            ChartSheet sheet;
            sheet.width = 21000;
            sheet.height = 29700;
            sheet.areaCount = 1;
            sheet.areas[0] = {(count + columns - 1) / columns, columns, count};
            sheet.areaGeometry[0] = {500, 500, 300, 300, 350, 350};
            MeasurementSheet ms;
            ms.sheetIndex = s;
            for (int i = 0; i < count; ++i, ++id) {
                ChartPatch p;
                p.id = id + 1;
                p.row = i / columns;
                p.column = i % columns;
                p.colorFormat = ColorFormatCmyk;
                for (int k = 0; k < 4; ++k)
                    p.deviceValues[k] = float((id * (k + 3)) % 11) * 10.0f;
                sheet.patches.append(p);
                MeasuredPatch mp;
                mp.index = i;
                mp.row = p.row;
                mp.column = p.column;
                // Each value stays at or above 0.05 and below 0.95, and a step in id shifts the
                // curve by 7 places: id = 1, b = 0 gives 0.05 + 0.9 * 7 / 97, about 0.115.
                for (int b = 0; b < int(mp.raw.size()); ++b)
                    mp.raw[size_t(b)] = 0.05f + 0.9f * float((id * 7 + b) % 97) / 97.0f;
                ms.patches.append(mp);
            }
            sheet.patchCount = quint32(count);
            chart.sheets.append(sheet);
            ms.patchCount = count;
            ms.measuredCount = count;
            m.sheets.append(ms);
        }
        chart.chartPatchCount = patches;
        const QString chartFile = dir.path() + QStringLiteral("/Bench.cdx");
        const int written = dc->writeChartDefinition(chartFile, chart);
        dc->measurement = m;
        const QString file = dir.path() + QStringLiteral("/Bench_0001.mdl");
        const int saved = dc->saveMeasurementFile(file, false);
        // Emptied before the window opens the file, so the list cannot be filled from the
        // measurement the save worked on.
        dc->measurement = MeasurementDefinition();
        window = std::make_unique<CQSVisualizeWindow>(model.get());
        // Taken with the window built but no file open, so the memory counter covers the loaded
        // chart and measurement as well as the list.
        emptyWindowBytes = residentBytes();
        window->currentPath = file;
        // A chart that failed to open, or opened short, would have the benchmarks time an empty or
        // smaller list. qFatal ends the run instead, with both write results, the row count and
        // the first bytes of the chart file.
        if (!window->OpenFile(file, 0) || window->listModel->rowCount() != patches)
        {
            QFile head(chartFile);
            head.open(QIODevice::ReadOnly);
            qFatal("the bench chart did not open (%d %d %d) %s", written, saved, window->listModel->rowCount(),
                   head.read(300).toHex().constData());
        }
    }
};

void BM_BuildListModel(benchmark::State &state)
{
    Opened o(int(state.range(0)));
    for (auto _ : state) {
        // The open has already filled the list, so each pass is a rebuild over existing rows.
        o.window->BuildListModel();
        benchmark::DoNotOptimize(o.window->listModel->rowCount());
    }
    state.counters["MB_above_empty_window"] = (residentBytes() - o.emptyWindowBytes) / 1e6;
}
BENCHMARK(BM_BuildListModel)->Arg(1617)->Arg(3234)->Unit(benchmark::kMillisecond);

void BM_GroupSort(benchmark::State &state)
{
    Opened o(1617);
    for (auto _ : state) {
        o.window->ui->lineEditSort->setText(QStringLiteral("LAB_L, Sequence"));
        o.window->GroupSort();
    }
}
BENCHMARK(BM_GroupSort)->Unit(benchmark::kMillisecond);

void BM_CopyAll(benchmark::State &state)
{
    Opened o(1617);
    for (auto _ : state) {
        o.window->listTable->selectAll();
        o.window->actionEditCopyTriggered(true);
    }
}
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond);

void BM_AnalyzeFilter(benchmark::State &state)
{
    Opened o(1617);
    o.window->analyzeMode = true;
    for (int i = 0; i < 1617; ++i)
        o.window->matchingPatches.append(i);
    // Sorted before the timed loop, so a view row need not equal its patch number and the lookup
    // cannot rely on that.
    o.window->listTable->sortByColumn(31, Qt::DescendingOrder);
    for (auto _ : state)
        o.window->filterComboBoxActivated(0);
}
BENCHMARK(BM_AnalyzeFilter)->Unit(benchmark::kMillisecond);

// A creation run's simulated print (device values, differences, LCh) filled into a list
// sorted by a column: the cells go in with the list's proxy detached, so the list sorts
// once, not once per cell.
void BM_SimulationColumns(benchmark::State &state)
{
    Opened o(1617);
    CQSDataCenter *dc = o.model->dataCenter;
    o.window->analyzeMode = true;
    o.window->deviceChannelCount = 4;
    for (int i = 0; i < 1617; ++i)
        o.window->matchingPatches.append(i);
    QVector<float> input(1617 * 3), simulated(1617 * 3), device(1617 * 4);
    for (int i = 0; i < 1617; ++i) {
        for (int k = 0; k < 3; ++k) {
            // i = 100 gives the input 50, -2, -2, and the simulated values lie 0.5, 1 and 1.5
            // above it, so every patch has the same non-zero difference.
            input[i * 3 + k] = k == 0 ? 20.0f + float(i % 70) : float(i % 41) - 20.0f;
            simulated[i * 3 + k] = input[i * 3 + k] + 0.5f * float(k + 1);
        }
        for (int k = 0; k < 4; ++k)
            device[i * 4 + k] = float((i * (k + 3)) % 11) * 10.0f;
    }
    // Slots 3 and 4 need a length of at least 5; qMax only lets the arrays grow, so slots that
    // already exist stay.
    dc->lab.resize(qMax(dc->lab.size(), 5));
    dc->deviceValues.resize(qMax(dc->deviceValues.size(), 5));
    dc->lab[3] = input;
    dc->lab[4] = simulated;
    dc->deviceValues[4] = device;
    o.window->listTable->sortByColumn(9, Qt::DescendingOrder);
    for (auto _ : state)
        o.window->fillSimulationColumns();
}
BENCHMARK(BM_SimulationColumns)->Unit(benchmark::kMillisecond);

// The gamut plot of every patch and the drift view of every patch as analysed: one
// point layer per chart, whatever the patch count.
void BM_GamutRedraw(benchmark::State &state)
{
    Opened o(1617);
    QComboBox *kind = o.window->ui->LABSettingComboBox;
    // Setting the index from code does not emit activated, so the handler is called by hand below.
    // The entry is found by its item data, not by its shown text.
    kind->setCurrentIndex(kind->findData(QStringLiteral("Gamut Plot")));
    o.window->LABSettingComboBoxActivated(kind->currentIndex());
    for (auto _ : state)
        o.window->drawGamutView();
    state.counters["series"] = o.window->abChart->series().size();
}
BENCHMARK(BM_GamutRedraw)->Unit(benchmark::kMillisecond);

void BM_DriftRedraw(benchmark::State &state)
{
    Opened o(1617);
    ViewArrays &v = o.model->dataCenter->viewArrays;
    // The five arrays are filled in step with matchingPatches, so entry i means the same patch in
    // all six. i = 10 gives 0, -2, 0, 1 and about 0.33.
    for (int i = 0; i < 1617; ++i) {
        o.window->matchingPatches.append(i);
        v.deltaA.append(float(i % 7) - 3);
        v.deltaB.append(float(i % 5) - 2);
        v.deltaL.append(float(i % 3) - 1);
        v.deltaC.append(float(i % 4) / 2);
        v.deltaE00.append(float(i % 9) / 3);
    }
    // The drift view draws against a valid reference: the measurement itself as slot 2.
    CQSDataCenter *dc = o.model->dataCenter;
    while (dc->lab.size() < 3)
        dc->lab.append(QVector<float>());
    dc->lab[2] = dc->lab[1];
    dc->referenceSlots.append({QStringLiteral("Reference_1"), 2});
    o.window->ui->referenceNumberComboBox->addItem(QStringLiteral("1"));
    o.window->ui->referenceNumberComboBox->setCurrentIndex(0);
    QComboBox *kind = o.window->ui->LABSettingComboBox;
    kind->setCurrentIndex(kind->findData(QStringLiteral("Drift Indicator")));
    o.window->LABSettingComboBoxActivated(kind->currentIndex());
    for (auto _ : state)
        o.window->drawDriftView();
    state.counters["series"] = o.window->abChart->series().size();
}
BENCHMARK(BM_DriftRedraw)->Unit(benchmark::kMillisecond);

void BM_DisplayPatch(benchmark::State &state)
{
    Opened o(1617);
    // Every condition column shown.
    for (QAction *action : o.window->dataHeaderActions)
        action->setChecked(true);
    int patch = 0;
    // The index wraps from 1616 to 0, so each pass shows a different patch from the one before.
    for (auto _ : state)
        o.window->DisplayPatch(patch++ % 1617);
}
BENCHMARK(BM_DisplayPatch)->Unit(benchmark::kMillisecond);

void BM_ReportImages(benchmark::State &state)
{
    Opened o(1617);
    QComboBox *kind = o.window->ui->LABSettingComboBox;
    kind->setCurrentIndex(kind->findData(QStringLiteral("Gamut Plot")));
    o.window->LABSettingComboBoxActivated(kind->currentIndex());
    for (auto _ : state)
        o.window->exportLABChartImages();
}
BENCHMARK(BM_ReportImages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when the QApplication is constructed, so this must come first; it
    // replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The chart reader takes only charts written by the suite.
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
