// Saving and loading a large measurement: 3,000 patches and two 300 dpi A3 sheet
// images, as a measurement file and as a definition package, against a plain copy.
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kPatches = 3000;
constexpr int kImageWidth = 3508;  // A3 at 300 dpi
constexpr int kImageHeight = 4961;

struct Setup
{
    Setup()
    {
        QStandardPaths::setTestModeEnabled(true);
        store = new CQSDataCenter(nullptr);
        store->dataFile->store = store;
        store->slotHeaders.resize(2);
        ChartDefinition &chart = store->chart;
        chart.sheetCount = 2;
        chart.sheets.resize(2);
        MeasurementDefinition &m = store->measurement;
        m.sheetCount = 2;
        for (int s = 0; s < 2; ++s) {
            ChartSheet &cs = chart.sheets[s];
            cs.areaCount = 1;
            cs.areas[0] = {30, 50, kPatches / 2};
            MeasurementSheet sheet;
            sheet.imageWidth = kImageWidth;
            sheet.imageHeight = kImageHeight;
            sheet.imageBitsPerPixel = 24;
            sheet.imageDpi = 300;
            sheet.image = QByteArray(kImageWidth * kImageHeight * 3, Qt::Uninitialized);
            for (int i = 0; i < sheet.image.size(); ++i)
                sheet.image[i] = char((i * 7 + i / kImageWidth) & 0xff);
            for (int p = 0; p < kPatches / 2; ++p) {
                ChartPatch cp;
                cp.id = s * kPatches / 2 + p + 1;
                cp.row = p / 50;
                cp.column = p % 50;
                cp.colorFormat = 2;
                cs.patches.append(cp);
                MeasuredPatch mp;
                mp.index = p;
                for (int k = 0; k < 152; ++k)
                    mp.raw[k] = float(k) / 152.0f;
                mp.colorFormat = 2;
                sheet.patches.append(mp);
            }
            cs.patchCount = quint32(cs.patches.size());
            sheet.patchCount = sheet.patches.size();
            m.sheets.append(sheet);
        }
        chart.chartPatchCount = kPatches;
    }
    CQSDataCenter *store = nullptr;
    QTemporaryDir dir;
};

Setup &setup()
{
    static Setup s;
    return s;
}

void reportMemory(benchmark::State &state, const QString &file)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["file_MB"] = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
}

void BM_SaveMeasurement(benchmark::State &state)
{
    Setup &s = setup();
    const QString file = s.dir.filePath(QStringLiteral("big.q4meas"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->saveMeasurementFile(file, false));
    reportMemory(state, file);
}

void BM_LoadMeasurement(benchmark::State &state)
{
    Setup &s = setup();
    const QString file = s.dir.filePath(QStringLiteral("big.q4meas"));
    s.store->dataFile->saveMeasurementFile(file, false);
    for (auto _ : state) {
        MeasurementDefinition m;
        benchmark::DoNotOptimize(s.store->dataFile->readMeasurementFile(m, file));
    }
    reportMemory(state, file);
}

void BM_SavePackage(benchmark::State &state)
{
    Setup &s = setup();
    const bool plain = state.range(0) != 0;
    const QString file = s.dir.filePath(plain ? QStringLiteral("big_plain.qn2") : QStringLiteral("big.qn2"));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->savePackage(file, plain));
    reportMemory(state, file);
}

void BM_LoadPackage(benchmark::State &state)
{
    Setup &s = setup();
    const bool plain = state.range(0) != 0;
    const QString file = s.dir.filePath(plain ? QStringLiteral("big_plain.qn2") : QStringLiteral("big.qn2"));
    s.store->dataFile->savePackage(file, plain);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->readPackage(file));
    reportMemory(state, file);
}

void BM_PlainCopy(benchmark::State &state)
{
    Setup &s = setup();
    const QString source = s.dir.filePath(QStringLiteral("big.q4meas"));
    s.store->dataFile->saveMeasurementFile(source, false);
    const QString target = s.dir.filePath(QStringLiteral("copy.q4meas"));
    for (auto _ : state) {
        QFile::remove(target);
        benchmark::DoNotOptimize(QFile::copy(source, target));
    }
    reportMemory(state, target);
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
