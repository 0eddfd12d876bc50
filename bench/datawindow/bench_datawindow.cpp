// Opening, showing and closing the data window offscreen, and building the automatic
// export list over 200 enciphered export settings.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_datawindow
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/exportsettinglist.h"

#include <QApplication>
#include <QDir>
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
