// Timing goals of the measure window's reception:
//   haveMeasurement over 3,000 chart-reader results (display colour, data-store
//   writes) <= 1 s and <= 3 x a plain loop writing the same arrays;
//   prepareNewMeasurement for 4 sheets and 3,000 patches <= 20 ms;
//   haveNewDevice over a search pass that finds 100 instruments <= 50 ms of GUI time.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_measurewindow --benchmark_repetitions=5
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/searchdevices.h"
#include "platform/instruments/simbench.h"
#include "ui_measurewindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <memory>

namespace {

// Times three jobs of the measure window: taking in results, preparing a new measurement and
// listing found instruments. The first three benchmarks share one lazily built model and window
// holding a 3,000-patch chart, so each works on arrays the others also write. The search benchmark
// builds its own model, replaces the window's link to the search thread with a timed one and
// reports only the time spent inside it. main has to create the QApplication before a benchmark
// builds a window.
constexpr int kSheets = 4;
constexpr int kAreasPerSheet = 5;
constexpr int kRows = 5;
constexpr int kColumns = 30; // 4 x 5 x 5 x 30 = 3,000 patches

// Patches are appended by area, row, column, the order in which BM_HaveMeasurement3000 numbers its
// results. Area 1, row 2, column 3 lands at 1 * 150 + 2 * 30 + 3 = 213 in its sheet.
ChartDefinition benchChart()
{
    ChartDefinition chart;
    int index = 0;
    for (int s = 0; s < kSheets; ++s) {
        ChartSheet sheet;
        sheet.areaCount = kAreasPerSheet;
        for (int a = 0; a < kAreasPerSheet; ++a) {
            sheet.areas[a] = ChartArea{kRows, kColumns, kRows * kColumns};
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    ChartPatch p;
                    // The counter starts at 1 and runs on across sheets, so the second sheet
                    // begins with id 751.
                    p.id = ++index;
                    p.area = a;
                    p.row = r;
                    p.column = c;
                    p.colorFormat = ColorFormatCmyk;
                    sheet.patches << p;
                }
        }
        sheet.patchCount = quint32(sheet.patches.size());
        chart.sheets << sheet;
    }
    chart.sheetCount = kSheets;
    chart.chartPatchCount = index;
    return chart;
}

struct Fixture
{
    // Members are destroyed in reverse order: the window goes before the model it was given, and
    // the argument list, whose address the model was given, goes last.
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMeasureWindow> window;
    Fixture()
    {
        model.reset(new CModel(&args));
        window.reset(new CQSMeasureWindow(model.get()));
        model->dataCenter->chart = benchChart();
        model->dataCenter->device.deviceType = 3;
    }
};

Fixture &fixture()
{
    // Built on the first call, which comes from a running benchmark and so after main has set up
    // the QApplication.
    static Fixture f;
    return f;
}

void BM_HaveMeasurement3000(benchmark::State &state)
{
    Fixture &f = fixture();
    MeasResult r;
    r.raw.fill(0.4f);
    r.X = 40;
    r.Y = 42;
    r.Z = 35;
    for (auto _ : state) {
        // Inside the timed loop, so one preparation counts towards each pass of 3,000 results.
        f.window->prepareNewMeasurement();
        for (int s = 0; s < kSheets; ++s) {
            f.model->dataCenter->currentSheet = s;
            int i = 0;
            for (int a = 0; a < kAreasPerSheet; ++a)
                for (int row = 0; row < kRows; ++row)
                    for (int c = 0; c < kColumns; ++c) {
                        // The index restarts on each sheet and runs from 0 to 749; currentSheet
                        // tells equal indices apart.
                        r.index = i++;
                        r.area = a;
                        r.row = row;
                        r.column = c;
                        f.window->haveMeasurement(r, kAreasPerSheet * kRows * kColumns);
                    }
        }
    }
}
BENCHMARK(BM_HaveMeasurement3000)->Unit(benchmark::kMillisecond);

// The same arrays written by a plain loop: the yardstick of the goal above.
void BM_PlainLoop3000(benchmark::State &state)
{
    Fixture &f = fixture();
    CQSDataCenter *dc = f.model->dataCenter;
    // Outside the timed loop, so the yardstick holds only the writes.
    f.window->prepareNewMeasurement();
    float xyz[3] = {40, 42, 35}, rgb[3];
    for (auto _ : state) {
        for (int p = 0; p < 3000; ++p) {
            (void)f.model->colorCalculator->xyzToDisplayRgb(xyz, rgb); // without a display transform the colour stays unset (-1)
            for (int i = 0; i < 3; ++i) {
                dc->xyz[1][3 * p + i] = xyz[i];
                dc->displayRgb[1][3 * p + i] = rgb[i];
            }
            // Patch 1600 is sheet 2, patch 100. The 750 and 3000 written out here must follow the
            // chart constants.
            MeasuredPatch &patch = dc->measurement.sheets[p / 750].patches[p % 750];
            for (int i = 0; i < 152; ++i) {
                patch.raw[size_t(i)] = 0.4f;
                dc->rawSpectra[1][152 * p + i] = 0.4f;
            }
        }
        // Keeps the compiler from dropping the writes as unused.
        benchmark::DoNotOptimize(dc->xyz[1].data());
    }
}
BENCHMARK(BM_PlainLoop3000)->Unit(benchmark::kMillisecond);

void BM_PrepareNewMeasurement(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        f.window->prepareNewMeasurement();
}
BENCHMARK(BM_PrepareNewMeasurement)->Unit(benchmark::kMillisecond);

// A search pass of 100 simulated instruments: the time the list spends in haveNewDevice,
// once per instrument found, on the GUI thread.
void BM_HaveNewDevice100(benchmark::State &state)
{
    simbench::reset();
    // Set before the model exists, because a search may already be running once it is built; the
    // loop below lets that one finish first.
    simbench::configure("quorin3=100,tz6=0,tz4=0");
    QStringList args;
    CModel model(&args);
    CQSMeasure *measure = model.measure;
    QElapsedTimer wait;
    wait.start();
    while (measure->searchRunning() && wait.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    measure->CreateModuleWindow();
    CQSMeasureWindow *window = measure->measureWindow;
    if (!window) {
        state.SkipWithError("no measure window");
        return;
    }
    // The window's own link, timed.
    QObject::disconnect(measure->searchThread, &SearchDevices::notifyDeviceFound, window, nullptr);
    qint64 guiNs = 0;
    int calls = 0;
    // With the window as context object, the lambda runs in the window's thread even when the
    // signal comes from another.
    QObject::connect(measure->searchThread, &SearchDevices::notifyDeviceFound, window, [&] {
        QElapsedTimer t;
        t.start();
        window->haveNewDevice();
        guiNs += t.nsecsElapsed();
        ++calls;
    });
    for (auto _ : state) {
        guiNs = 0;
        calls = 0;
        window->searchRunning = true;
        // Each removal moves the next entry into the same position, so the entries before
        // firstDeviceEntry stay.
        while (window->ui->deviceComboBox->count() > window->firstDeviceEntry)
            window->ui->deviceComboBox->removeItem(window->firstDeviceEntry);
        window->foundDevices.clear();
        measure->searchAgain(0);
        wait.restart();
        while (measure->searchRunning() && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Delivers notifications still queued when the search ended, before the totals are read.
        QCoreApplication::processEvents();
        state.SetIterationTime(double(guiNs) / 1e9);
        state.counters["found"] = window->foundDevices.size();
        state.counters["calls"] = calls;
    }
    window->close();
    simbench::reset();
}
// The count is fixed because the library would otherwise choose it from the small manual time,
// while each iteration costs a whole search.
BENCHMARK(BM_HaveNewDevice100)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Sends Qt's standard writable locations to test folders, so it must precede anything that
    // looks up a path.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
