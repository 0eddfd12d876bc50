// SpectroConfigTool: the wait loops and the 1 s poll while a dialog is open (goal: at
// most 2 % of one core), a calibration write with read-back on the simulator (goal:
// 50 ms) and a network file of 10,000 lines read with its eight lookups (goal: 20 ms).
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_configtool

#include "configtool/cfileio.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/initsettingdialog.h"
#include "configtool/connectselectdialog.h"
#include "configtool/toolsupport.h"
#include "platform/instruments/ruvudo_configtool_sim.h"
#include "platform/instruments/simbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstring>
#include <memory>

namespace {

QTemporaryDir *workDir;

double processCpuSeconds(int who = RUSAGE_SELF)
{
    rusage u;
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QByteArray writeFile(const QString &name, const QByteArray &content)
{
    const QString path = workDir->filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return QFile::encodeName(path);
}

// The settings dialog connected to a simulated instrument, its 1 s poll running, while
// the start-up waits for it the way the program does.
void BM_WaitLoopWithDialogOpen(benchmark::State &state)
{
    simbench::reset();
    simbench::configure("quorin3=1");
    auto ctrl = std::make_shared<CRuvUdo_Ctrl>();
    ConnectSelectDialog choose;
    InitSettingDialog dialog;
    dialog.setSdkCtrl(ctrl);
    dialog.setConnectSelectDialog(&choose);
    ctrl->GetPortList();
    dialog.connectAndReadDevice(0, true);
    dialog.show();
    // The first paint of the window is not part of the waiting.
    bool shown = false;
    QTimer::singleShot(500, [&] { shown = true; });
    waitForFlag(shown);
    for (auto _ : state) {
        bool done = false;
        QTimer::singleShot(5000, [&] { done = true; });
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = processCpuSeconds();
        const double gui0 = processCpuSeconds(RUSAGE_THREAD);
        waitForFlag(done);
        const double cpu = processCpuSeconds() - cpu0;
        const double gui = processCpuSeconds(RUSAGE_THREAD) - gui0;
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / seconds;
        state.counters["gui_thread_percent"] = 100.0 * gui / seconds;
    }
    dialog.close();
}
BENCHMARK(BM_WaitLoopWithDialogOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same wait without any window: what the loop itself costs.
void BM_WaitLoopAlone(benchmark::State &state)
{
    for (auto _ : state) {
        bool done = false;
        QTimer::singleShot(5000, [&] { done = true; });
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = processCpuSeconds();
        waitForFlag(done);
        const double seconds = double(wall.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["cpu_percent_of_one_core"] = 100.0 * (processCpuSeconds() - cpu0) / seconds;
    }
}
BENCHMARK(BM_WaitLoopAlone)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CalibrationWriteWithReadBack(benchmark::State &state)
{
    simbench::reset();
    simbench::configure("quorin3=1");
    CRuvUdo_Ctrl ctrl;
    ctrl.GetPortList();
    ctrl.Connect(0, 10);
    QByteArrayList values;
    for (int i = 0; i < 75; ++i)
        values << QByteArray::number(0.98 + i * 0.0005, 'f', 5);
    const QByteArray path = writeFile(QStringLiteral("adapter.csv"), "Ambient,Light\nAdapter,1\n00054321\n" + values.join(',') + "\n");
    for (auto _ : state) {
        if (!ctrl.WriteAmbientLightAdapter(path.constData()))
            state.SkipWithError("the write failed");
    }
}
BENCHMARK(BM_CalibrationWriteWithReadBack)->Unit(benchmark::kMillisecond);

void BM_NetworkFileOf10000Lines(benchmark::State &state)
{
    // The settings stand at the end, behind 9,989 lines of another section, so every
    // lookup reads the whole file.
    QByteArray text = "[Other]\r\n";
    for (int i = 0; i < 9989; ++i)
        text += "Key" + QByteArray::number(i) + "=some value of a setting\r\n";
    text += "[Network]\r\nDHCPUse=0\r\nIPAddress=192.168.0.10\r\nSubnetMask=255.255.255.0\r\n"
            "DefaultGateway=192.168.0.1\r\nSSID=lab\r\nEncryptKey=key\r\nDNS=8.8.8.8\r\nAPConnectUse=1\r\n";
    const QByteArray path = writeFile(QStringLiteral("network.ini"), text);
    CFileIO io;
    for (auto _ : state) {
        NetworkInfo info;
        std::memset(&info, 0, sizeof info);
        if (!io.GetNetworkInfoFromFile(path.constData(), info))
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(info);
    }
}
BENCHMARK(BM_NetworkFileOf10000Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    workDir = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
