// Saving and loading a large measurement: 3,000 patches and two 300 dpi A3 sheet
// images, as a measurement file and as a definition package, against a plain copy.
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// Times how long a large two-sheet measurement takes to save and load, in both file forms, and
// sets that beside a copy of the same bytes. One data set is built in memory on the first call of
// setup() and shared by every benchmark, so the order they run in does not change the input. Each
// benchmark fetches the data set first, saves a file if it needs one to read, starts a
// MemoryProbe, runs its timed loop and then reports the probe. That order keeps the preparation
// out of both the time and the memory baseline.
constexpr int kPatches = 3000;
constexpr int kImageWidth = 3508;  // A3 at 300 dpi
constexpr int kImageHeight = 4961;

struct Setup
{
    Setup()
    {
        // Comes before the store is created, so a location it asks QStandardPaths for is the test
        // one and not the user's own.
        QStandardPaths::setTestModeEnabled(true);
        store = new CQSDataCenter(nullptr);
        CIODataFile::attach(store);
        store->slotHeaders.resize(2);
        ChartDefinition &chart = store->chart;
        chart.sheetCount = 2;
        chart.sheets.resize(2);
        MeasurementDefinition &m = store->measurement;
        m.sheetCount = 2;
        for (int s = 0; s < 2; ++s) {
            ChartSheet &cs = chart.sheets[s];
            cs.areaCount = 1;
            // The area is 30 rows of 50 columns, which is exactly the 1,500 patches of one sheet;
            // a new kPatches needs a new row count here.
            cs.areas[0] = {30, 50, kPatches / 2};
            MeasurementSheet sheet;
            sheet.imageWidth = kImageWidth;
            sheet.imageHeight = kImageHeight;
            sheet.imageBitsPerPixel = 24;
            sheet.imageDpi = 300;
            // Three bytes per pixel without row padding: 3508 * 4961 * 3 = 52,209,564 bytes a
            // sheet. The buffer starts uninitialised, so the loop below must fill all of it.
            sheet.image = QByteArray(kImageWidth * kImageHeight * 3, Qt::Uninitialized);
            for (int i = 0; i < sheet.image.size(); ++i)
                sheet.image[i] = char((i * 7 + i / kImageWidth) & 0xff);
            for (int p = 0; p < kPatches / 2; ++p) {
                ChartPatch cp;
                // Ids run on across the sheets from 1, so with s = 1 the first is 1 * 3000 / 2 + 0
                // + 1 = 1501, while the measured index below starts again at 0 on each sheet.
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

// Both statics are initialised once, on the first call, and in this order, because the payload
// file is saved from the finished data set. The library may call a benchmark function several
// times while it settles the iteration count, and those calls reuse the same data and directory.
Setup &setup()
{
    static Setup s;
    static const bool payloadWritten =
        s.store->dataFile->saveMeasurementFile(s.dir.filePath(QStringLiteral("payload.q4meas")), false) == 0;
    Q_UNUSED(payloadWritten)
    return s;
}

// A value of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 where there is none.
double statusMiB(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    // The colon makes the whole key match. A line such as "VmRSS:  20480 kB" leaves "20480 kB"
    // after trimming, and 20480 / 1024 gives 20 MiB.
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// Memory is measured per benchmark: the peak is reset first (where the kernel allows
// it), and what the benchmark adds to the resident set on top of the data set it
// started with is reported against the size of the file.
struct MemoryProbe
{
    MemoryProbe()
    {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        // Read after the reset, so the baseline and the new peak start from the same state.
        // Without the reset VmHWM keeps the highest value since the process started, and an
        // earlier benchmark's peak would count here.
        start = statusMiB("VmRSS");
    }
    void report(benchmark::State &state, const QString &file) const
    {
        const double fileMiB = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
        const double added = statusMiB("VmHWM") - start;
        state.counters["file_MB"] = fileMiB;
        state.counters["peak_added_MB"] = added;
        // The measurement payload, the size of the plain measurement file.
        const double payload = double(QFileInfo(setup().dir.filePath(QStringLiteral("payload.q4meas"))).size())
            / (1024.0 * 1024.0);
        if (payload > 0)
            state.counters["added_per_payload"] = added / payload;
    }
    double start = 0;
};

void BM_SaveMeasurement(benchmark::State &state)
{
    Setup &s = setup();
    const QString file = s.dir.filePath(QStringLiteral("big.q4meas"));
    const MemoryProbe probe;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->saveMeasurementFile(file, false));
    probe.report(state, file);
}

void BM_LoadMeasurement(benchmark::State &state)
{
    Setup &s = setup();
    const QString file = s.dir.filePath(QStringLiteral("big.q4meas"));
    (void)s.store->dataFile->saveMeasurementFile(file, false); // only the time counts here
    const MemoryProbe probe;
    for (auto _ : state) {
        // A new target for every pass, so nothing loaded earlier is reused; its destruction at the
        // end of the pass is part of the time.
        MeasurementDefinition m;
        benchmark::DoNotOptimize(s.store->dataFile->readMeasurementFile(m, file));
    }
    probe.report(state, file);
}

void BM_SavePackage(benchmark::State &state)
{
    Setup &s = setup();
    const bool plain = state.range(0) != 0;
    // Separate names keep the two forms from overwriting each other's file.
    const QString file = s.dir.filePath(plain ? QStringLiteral("big_plain.qn2") : QStringLiteral("big.qn2"));
    const MemoryProbe probe;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->savePackage(file, plain));
    probe.report(state, file);
}

void BM_LoadPackage(benchmark::State &state)
{
    Setup &s = setup();
    const bool plain = state.range(0) != 0;
    const QString file = s.dir.filePath(plain ? QStringLiteral("big_plain.qn2") : QStringLiteral("big.qn2"));
    (void)s.store->dataFile->savePackage(file, plain); // only the time counts here
    const MemoryProbe probe;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.store->dataFile->readPackage(file));
    probe.report(state, file);
}

void BM_PlainCopy(benchmark::State &state)
{
    Setup &s = setup();
    const QString source = s.dir.filePath(QStringLiteral("big.q4meas"));
    (void)s.store->dataFile->saveMeasurementFile(source, false); // only the time counts here
    const QString target = s.dir.filePath(QStringLiteral("copy.q4meas"));
    const MemoryProbe probe;
    for (auto _ : state) {
        // QFile::copy refuses to overwrite, so without this every pass after the first would fail
        // at once and copy nothing.
        QFile::remove(target);
        benchmark::DoNotOptimize(QFile::copy(source, target));
    }
    probe.report(state, target);
}

// The same copy made durable as the suite's own saves are (they sync before the rename).
void BM_PlainCopySynced(benchmark::State &state)
{
    Setup &s = setup();
    const QString source = s.dir.filePath(QStringLiteral("big.q4meas"));
    (void)s.store->dataFile->saveMeasurementFile(source, false); // only the time counts here
    const QString target = s.dir.filePath(QStringLiteral("copy.q4meas"));
    const MemoryProbe probe;
    for (auto _ : state) {
        QFile::remove(target);
        QFile::copy(source, target);
        QFile copy(target);
        benchmark::DoNotOptimize(copy.open(QIODevice::ReadWrite) && fdatasync(copy.handle()) == 0);
    }
    probe.report(state, target);
}

} // namespace

BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCopySynced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMeasurement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPackage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
