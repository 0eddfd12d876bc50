// Opening, showing and closing the data window offscreen, building the automatic
// export list over 200 enciphered export settings, naming a save beside 5,000 numbered
// measurements and filtering a data-list folder of 2,000 measurements (one head read
// each) for the connected instrument.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_datawindow
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/exportsettinglist.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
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
        benchmark::DoNotOptimize(CQSVisualizeWindow::freeNumberedStem(dir.path(), QStringLiteral("Proof"), &number));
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
    dc->saveMeasurementFile(first, false);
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
    QModelIndex index;
    for (int i = 0; i < 1000 && !(index = list->index(folder)).isValid(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (index.isValid())
        list->fetchMore(index);
    for (int i = 0; i < 2000 && list->rowCount(index) < 2000; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (list->rowCount(index) < 2000) {
        state.SkipWithError("folder not listed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(window->hideForeignMeasurementFiles(index));
    window->close();
}
BENCHMARK(BM_DataListFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
