// Opening, showing and closing the data window offscreen, building the automatic
// export list over 200 enciphered export settings, naming a save beside 5,000 numbered
// measurements and filtering a data-list folder of 2,000 measurements (one head read
// each) for the connected instrument; 3,000 hand-held patches into MeasurementCaptured
// against a loop that only writes the store; loading a CGATS file of 3,000 and 6,000
// shuffled rows into a chart of the same size.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_datawindow
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/measurementrecord.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/exportsettinglist.h"
#include "ui_visualizewindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <random>
#include <memory>
#include <unistd.h>

namespace {

// Resident memory in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Runs the event loop until `done` holds, for at most a minute (a loaded machine is
// slow, not wrong).
template <typename Done>
bool waitFor(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

struct Setup
{
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    Setup()
    {
        model = std::make_unique<CModel>(&args);
        model->dataCenter->userDataFolder = dir.path();
        model->dataCenter->workingFolder = dir.path();
    }
    // The windows go before the model they read: closed, and what they left to be
    // deleted later deleted, while the model is still there.
    ~Setup()
    {
        if (model->visualize && model->visualize->window)
            model->visualize->window->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
    }
};

void openShowClose(CModel &model)
{
    model.visualize->CreateModuleWindow();
    CQSVisualizeWindow *window = model.visualize->window;
    QCoreApplication::processEvents();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenShowClose(benchmark::State &state)
{
    Setup setup;
    double afterTwo = 0;
    int cycles = 0;
    for (auto _ : state) {
        openShowClose(*setup.model);
        if (++cycles == 2)
            afterTwo = residentBytes();
    }
    // Resident memory after twenty further cycles against that after two.
    // (after the timed loop, so not timed)
    if (cycles < 2)
        afterTwo = residentBytes();
    for (int i = 0; i < 20; ++i)
        openShowClose(*setup.model);
    state.counters["rss_growth_kB"] = (residentBytes() - afterTwo) / 1024.0;
}
BENCHMARK(BM_OpenShowClose)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AutoExportList(benchmark::State &state)
{
    QTemporaryDir dir;
    for (int i = 0; i < 200; ++i) {
        const QString text =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header/><DataExportSetting><Info>"
                           "<EN><Name>Setting %1</Name><Comment>Export %1</Comment></EN>"
                           "<DE><Name>Einstellung %1</Name><Comment/></DE></Info>"
                           "<DataExportParameters><FileType><FileFormat>cgats, ASCII</FileFormat>"
                           "<FileExtension>.txt</FileExtension></FileType><DataFormat>ID,NAME,DEVICE,XYZ,LAB"
                           "</DataFormat><MeasurementCondition>M1</MeasurementCondition>"
                           "</DataExportParameters></DataExportSetting></Data>\n")
                .arg(i);
        MaybeEncryptedFile::saveEnciphered(
            text, dir.path() + QStringLiteral("/Setting %1 M1.es").arg(i, 3, 10, QLatin1Char('0')));
    }
    for (auto _ : state) {
        const QVector<ExportSettingEntry> entries = listExportSettings(dir.path(), QStringLiteral("DE"), QString());
        benchmark::DoNotOptimize(entries);
        if (entries.size() != 200)
            state.SkipWithError("not every template listed");
    }
}
BENCHMARK(BM_AutoExportList)->Unit(benchmark::kMillisecond);

void BM_SaveNaming(benchmark::State &state)
{
    QTemporaryDir dir;
    for (int n = 1; n <= 5000; ++n) {
        QFile file(dir.filePath(QStringLiteral("Proof_%1.qn2").arg(n, 5, 10, QLatin1Char('0'))));
        file.open(QIODevice::WriteOnly);
    }
    for (auto _ : state) {
        int number = 0;
        benchmark::DoNotOptimize(MeasurementRecord::freeNumberedStem(dir.path(), QStringLiteral("Proof"), &number));
        if (number != 5001)
            state.SkipWithError("wrong free number");
    }
}
BENCHMARK(BM_SaveNaming)->Unit(benchmark::kMillisecond);

void BM_DataListFilter(benchmark::State &state)
{
    Setup setup;
    CQSDataCenter *dc = setup.model->dataCenter;
    const QString folder = setup.dir.path() + QStringLiteral("/Data/Tool/Measure/Big");
    QDir().mkpath(folder);
    MeasurementDefinition m;
    m.deviceType = 1;
    dc->measurement = m;
    const QString first = folder + QStringLiteral("/Big_00001.mdl");
    (void)dc->saveMeasurementFile(first, false); // only the time counts here
    for (int n = 2; n <= 2000; ++n)
        QFile::copy(first, folder + QStringLiteral("/Big_%1.mdl").arg(n, 5, 10, QLatin1Char('0')));
    setup.model->visualize->CreateModuleWindow();
    CQSVisualizeWindow *window = setup.model->visualize->window;
    dc->device.deviceType = 8; // every row is foreign to an i1 instrument
    QFileSystemModel *list = window ? window->dataListModel : nullptr;
    if (!list) {
        state.SkipWithError("no data list");
        return;
    }
    // The model lists the folder on its own thread.
    QModelIndex index;
    if (waitFor([&] { return (index = list->index(folder)).isValid(); }))
        list->fetchMore(index);
    if (!waitFor([&] { return list->rowCount(index) >= 2000; })) {
        state.SkipWithError("folder not listed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(window->hideForeignMeasurementFiles(index));
    int hidden = 0;
    for (int row = 0; row < list->rowCount(index); ++row)
        hidden += window->ui->treeChartList->isRowHidden(row, index) ? 1 : 0;
    if (hidden != 2000)
        state.SkipWithError("the foreign measurements were not hidden");
}
BENCHMARK(BM_DataListFilter)->Unit(benchmark::kMillisecond);

// A one-sheet CMYK chart of `patches` patches, each with its own device values, open in
// a data window of the setup's model.
CQSVisualizeWindow *openLargeChart(Setup &setup, int patches)
{
    CQSDataCenter *dc = setup.model->dataCenter;
    (void)dc->buildVocabulary(); // always 0
    setup.model->commandLineMode = true;
    const int columns = 60;
    ChartDefinition chart;
    chart.chartName = QStringLiteral("Large");
    chart.sheetCount = 1;
    ChartSheet sheet;
    sheet.areaCount = 1;
    const int rows = (patches + columns - 1) / columns;
    sheet.width = 2000 + columns * 600;
    sheet.height = 2000 + rows * 600;
    sheet.areas[0] = {rows, columns, patches};
    sheet.areaGeometry[0] = {1000, 1000, 550, 550, 600, 600};
    for (int i = 0; i < patches; ++i) {
        ChartPatch p;
        p.id = i + 1;
        p.row = i / columns;
        p.column = i % columns;
        p.colorFormat = ColorFormatCmyk;
        p.deviceValues[0] = float(i % 101);
        p.deviceValues[1] = float((i / 101) % 101);
        p.deviceValues[2] = float(i % 7) * 10.0f;
        p.deviceValues[3] = 0.0f;
        sheet.patches.append(p);
    }
    sheet.patchCount = quint32(patches);
    chart.sheets = {sheet};
    chart.chartPatchCount = patches;
    const QString folder = setup.dir.path() + QStringLiteral("/Data/Tool/Measure/Large");
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/Large.cdx");
    if (dc->writeChartDefinition(file, chart) != 0)
        return nullptr;
    auto *window = new CQSVisualizeWindow(setup.model.get());
    window->currentPath = file;
    if (!window->OpenFile(file, 0)) {
        delete window;
        return nullptr;
    }
    return window;
}

void BM_MeasurementCaptured(benchmark::State &state)
{
    Setup setup;
    std::unique_ptr<CQSVisualizeWindow> window(openLargeChart(setup, 3000));
    if (!window) {
        state.SkipWithError("chart not opened");
        return;
    }
    CQSDataCenter *dc = setup.model->dataCenter;
    dc->device.deviceType = 1;
    dc->device.port = 1;
    window->measureState = newMeasurementMode::Overwrite;
    dc->areaColumnCount = 60;
    dc->areaRowCount = 50;
    dc->areaPatchCount = 3000;
    const QVector<float> rgb{120.0f, 60.0f, 30.0f};
    for (auto _ : state) {
        for (int i = 0; i < 3000; ++i)
            window->MeasurementCaptured(i, 0, newMeasurementMode::Overwrite, rgb, false);
    }
    state.counters["per_patch"] =
        benchmark::Counter(3000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeasurementCaptured)->Unit(benchmark::kMillisecond);

// The floor: the same 3,000 records written into the store and nothing shown.
void BM_MeasurementStoreOnly(benchmark::State &state)
{
    QVector<float> raw(152 * 3000, -1.0f);
    QVector<float> rgb(3 * 3000, -1.0f);
    const QVector<float> record(152, 0.5f);
    for (auto _ : state) {
        for (int i = 0; i < 3000; ++i) {
            std::copy(record.cbegin(), record.cend(), raw.begin() + 152 * i);
            rgb[3 * i] = 120.0f;
            rgb[3 * i + 1] = 60.0f;
            rgb[3 * i + 2] = 30.0f;
        }
        benchmark::DoNotOptimize(raw.data());
        benchmark::DoNotOptimize(rgb.data());
    }
    state.counters["per_patch"] =
        benchmark::Counter(3000.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeasurementStoreOnly)->Unit(benchmark::kMillisecond);

// A CGATS file of the chart's rows in a shuffled order: every row is paired by its ID.
void BM_LoadMeasurementData(benchmark::State &state)
{
    const int patches = int(state.range(0));
    Setup setup;
    std::unique_ptr<CQSVisualizeWindow> window(openLargeChart(setup, patches));
    if (!window) {
        state.SkipWithError("chart not opened");
        return;
    }
    QVector<int> order(patches);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                      "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                      "NUMBER_OF_SETS "
        + QByteArray::number(patches) + "\nBEGIN_DATA\n";
    for (int i : order)
        text += QByteArray::number(i + 1) + ' ' + QByteArray::number(i % 101) + ' ' + QByteArray::number((i / 101) % 101)
            + ' ' + QByteArray::number((i % 7) * 10) + " 0 " + QByteArray::number(90.0 - (i % 80), 'f', 2) + ' '
            + QByteArray::number((i % 50) - 25.0, 'f', 2) + ' ' + QByteArray::number((i % 30) - 15.0, 'f', 2) + '\n';
    text += "END_DATA\n";
    const QString file = setup.dir.filePath(QStringLiteral("rows.txt"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size()) {
        state.SkipWithError("file not written");
        return;
    }
    out.close();
    const bool readOnly = state.range(1) != 0;
    // The first load into a freshly opened chart also builds the measured pages once;
    // it is left out, so that the figures compare the loads themselves.
    if (!readOnly && window->loadMeasurementFile(file) != 0) {
        state.SkipWithError("load failed");
        return;
    }
    for (auto _ : state) {
        // The file read alone (Little CMS's parser and the slot), or the whole load with
        // the pairing, the colours and the rebuilt views.
        const int result = readOnly ? setup.model->dataCenter->importCgatsFile(file, 1) : window->loadMeasurementFile(file);
        if (result != 0)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_LoadMeasurementData)
    ->ArgNames({"rows", "read_only"})
    ->Args({3000, 0})
    ->Args({6000, 0})
    ->Args({3000, 1})
    ->Args({6000, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
