// Timing goals of the instrument layer on the simulators:
//   device search with 0, 1 and 5 instruments per family: <= 0.2 s + 0.2 s per TZ-4;
//   polling: idle < 1 % of a core; event to signal <= 30 ms (median of the repetitions);
//   3,000 chart-reader patches: end of measurement to last result <= 2 s;
//   ENVI 512 x 512 x 224 uint16 BIL: read <= 2 x gdal_translate; camera capture <= 5 s;
//   2,000 camera patches at r = 1 <= 1 s.
// Run: build/bench/bench_instruments --benchmark_repetitions=5
#include "core/developermode.h"
#include "instruments/enviimage.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/inst_quorin3.h"
#include "instruments/inst_spec1.h"
#include "instruments/inst_tz6.h"
#include "instruments/measurethread.h"
#include "instruments/searchdevices.h"
#include "platform/instruments/enviwriter.h"
#include "platform/instruments/simbench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <ctime>

namespace {

QTemporaryDir &cubeDir()
{
    static QTemporaryDir dir;
    static bool written = [] {
        simbench::EnviCubeSpec spec;
        spec.lines = 512;
        spec.samples = 512;
        spec.bands = 224;
        spec.firstNm = 397.66;
        spec.lastNm = 1003.81;
        spec.interleave = 1;
        spec.chartRows = 40;
        spec.chartColumns = 50;
        spec.patchPixels = 8;
        spec.pitchPixels = 10;
        std::string error;
        return simbench::writeEnviCube(dir.path().toStdString(), "cube", spec, &error);
    }();
    (void)written;
    return dir;
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void BM_DeviceSearch(benchmark::State &state)
{
    const int n = int(state.range(0));
    simbench::reset();
    simbench::configure("quorin3=" + std::to_string(n) + ",tz6=" + std::to_string(n) + ",tz4=" + std::to_string(n));
    setDeveloperMode(true);
    for (auto _ : state) {
        SearchDevices s;
        s.configure(100, 0);
        bool done = false;
        QObject::connect(&s, &SearchDevices::notifyTerminate, [&done] { done = true; });
        const auto start = std::chrono::steady_clock::now();
        s.start();
        s.wait();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        state.counters["goal_s"] = 0.2 + 0.2 * n;
    }
}
BENCHMARK(BM_DeviceSearch)->Arg(0)->Arg(1)->Arg(5)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// Arg 0: no instrument module (the virtual device); 1: a connected, idle QUORIN-3.
void BM_PollingIdle(benchmark::State &state)
{
    simbench::reset();
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 17;
    if (state.range(0) == 1) {
        p.deviceType = 1;
        std::strncpy(p.name, "QUORIN-3 (simulated 1)", 32);
    }
    (void)c.createModule(p); // only the time counts here
    if (state.range(0) == 1)
        (void)c.connectDevice(p); // only the time counts here
    for (auto _ : state) {
        MeasureThread thread;
        thread.control = &c;
        thread.start();
        QThread::msleep(100);
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        QThread::msleep(3000);
        const double cpu = double(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        thread.stop();
        state.counters["core_percent"] = 100.0 * cpu / wall;
        state.SetIterationTime(wall);
    }
    if (state.range(0) == 1)
        (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}
BENCHMARK(BM_PollingIdle)->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EventToSignal(benchmark::State &state)
{
    simbench::reset();
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 1;
    std::strncpy(p.name, "QUORIN-3 (simulated 1)", 32);
    (void)c.createModule(p); // only the time counts here
    (void)c.connectDevice(p); // only the time counts here
    MeasureThread thread;
    thread.control = &c;
    std::chrono::steady_clock::time_point seen;
    bool got = false;
    QObject::connect(&thread, &MeasureThread::notifyStateChanged, &thread, [&](int s) {
        if (s == 8) {
            seen = std::chrono::steady_clock::now();
            got = true;
        }
    }, Qt::DirectConnection);
    thread.start();
    waitFor([] { return false; }, 50);
    for (auto _ : state) {
        simbench::quorin3Event(1);
        waitFor([] { return false; }, 30);
        got = false;
        const auto start = std::chrono::steady_clock::now();
        simbench::quorin3Event(8);
        waitFor([&] { return got; }, 2000);
        state.SetIterationTime(std::chrono::duration<double>(seen - start).count());
    }
    thread.stop();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}
BENCHMARK(BM_EventToSignal)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ChartReader3000(benchmark::State &state)
{
    simbench::reset();
    simbench::setMeasureDuration(1);
    Inst_TZ6::setWaitLimits(2000, 0, 0);
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 3;
    std::strncpy(p.name, "TZ-6 (simulated 1)", 32);
    (void)c.createModule(p); // only the time counts here
    (void)c.connectDevice(p); // only the time counts here
    TZ6_RecognitionDefinition d{};
    d.width = 21000;
    d.height = 29700;
    d.areaCount = 1;
    d.patchCount = 3000;
    d.areas[0][0] = 60;
    d.areas[0][1] = 50;
    d.areas[0][2] = 3000;
    const int32_t g[6] = {500, 500, 300, 300, 380, 450};
    std::memcpy(d.geometry[0], g, sizeof g);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    for (auto _ : state) {
        MeasureThread thread;
        thread.control = &c;
        int results = 0;
        std::chrono::steady_clock::time_point start, last;
        // The simulated reader measures all patches within a millisecond, so the time
        // from the first result to the last bounds the time from the end of the
        // measurement to the last result.
        QObject::connect(&thread, &MeasureThread::notifyMeasResult, &thread, [&](const MeasResult &, int) {
            if (++results == 1)
                start = std::chrono::steady_clock::now();
            if (results == 3000)
                last = std::chrono::steady_clock::now();
        });
        // only the time counts here
        QObject::connect(&thread, &MeasureThread::notifyPaperInserted, &thread, [&c] { (void)c.setStartCapture(); });
        thread.start();
        waitFor([] { return false; }, 50);
        simbench::tz6InsertChart();
        waitFor([&] { return results == 3000; }, 60000);
        thread.stop();
        state.SetIterationTime(std::chrono::duration<double>(last - start).count());
        state.counters["results"] = results;
        waitFor([] { return false; }, 500);
    }
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}
BENCHMARK(BM_ChartReader3000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EnviRead(benchmark::State &state)
{
    const std::string base = cubeDir().filePath("cube").toStdString();
    for (auto _ : state) {
        EnviImage e(base + ".dat");
        (void)e.readHeader(base + ".hdr"); // only the time counts here
        EnviImage::Cube cube;
        (void)e.readCube(&cube); // only the time counts here
        benchmark::DoNotOptimize(cube.data.data());
    }
}
BENCHMARK(BM_EnviRead)->Unit(benchmark::kMillisecond);

void BM_GdalTranslate(benchmark::State &state)
{
    const QString gdal = QStandardPaths::findExecutable(QStringLiteral("gdal_translate"));
    if (gdal.isEmpty()) {
        state.SkipWithError("gdal_translate is not installed");
        return;
    }
    const QString in = cubeDir().filePath("cube.dat"), out = cubeDir().filePath("copy.dat");
    for (auto _ : state) {
        QProcess::execute(gdal, {QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("ENVI"), in, out});
    }
}
BENCHMARK(BM_GdalTranslate)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_CameraCaptureAndPatches(benchmark::State &state)
{
    simbench::reset();
    const QString folder = cubeDir().path();
    QFile::remove(cubeDir().filePath("copy.dat"));
    QFile::remove(cubeDir().filePath("copy.hdr"));
    InstrumentControl::setFolderChooser([folder] { return folder; });
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 15;
    (void)c.createModule(p); // only the time counts here
    (void)c.connectDevice(p); // only the time counts here
    int count;
    waitFor([&] { return c.getStatus(&count) == 3; }, 2000);
    (void)c.calibrate(); // only the time counts here
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        (void)c.setStartCapture(); // only the time counts here
        waitFor([&] { return c.getStatus(&count) == 9; }, 60000);
        const auto t1 = std::chrono::steady_clock::now();
        TZ6_RecognitionDefinition d{};
        d.areaCount = 1;
        d.patchCount = 2000;
        d.areas[0][0] = 40;
        d.areas[0][1] = 50;
        (void)c.setRecognition(RecognitionRequest{4, &d, nullptr, {0, 0}}); // the instrument's answer comes through the polling thread
        MeasurePoints points;
        for (int i = 0; i < 2000; ++i)
            points.push_back(TZ6_PatchMeasurePoint{2 + (i % 50) * 10 + 4, 2 + (i / 50) * 10 + 4, 0, i / 50, i % 50});
        (void)c.setMeasurePoints(points); // only the time counts here
        c.setMode(0, 0, 1);
        const auto t2 = std::chrono::steady_clock::now();
        for (int n = 1; n <= 2000; ++n)
            benchmark::DoNotOptimize(c.getMeasResult(n));
        const auto t3 = std::chrono::steady_clock::now();
        state.counters["capture_s"] = std::chrono::duration<double>(t1 - t0).count();
        state.counters["patches_s"] = std::chrono::duration<double>(t3 - t2).count();
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
    }
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}
BENCHMARK(BM_CameraCaptureAndPatches)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
