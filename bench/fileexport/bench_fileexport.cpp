// The data window's file exports at the sizes users meet: CxF and ASE through the
// measurement-file tool (3,000 patches), and averaging ten spectral measurements of
// 2,000 patches through the data-file engine, with ArgyllCMS `average` on the same
// files for comparison (its time is reported as a counter when it is installed).
//   QT_QPA_PLATFORM=offscreen build/bench/bench_fileexport
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// A CGATS measurement of n CMYK patches with spectra (380-730 nm), XYZ and L*a*b*;
// `seed` varies the values from file to file.
QByteArray measurementText(int n, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> level(0.05f, 0.95f);
    std::uniform_int_distribution<int> step(0, 20);
    QByteArray text("CGATS.17\nORIGINATOR \"bench\"\nNUMBER_OF_FIELDS ");
    QByteArray format("SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z LAB_L LAB_A LAB_B");
    for (int nm = 380; nm <= 730; nm += 10)
        format += " SPECTRAL_NM" + QByteArray::number(nm);
    text += QByteArray::number(12 + 36) + "\nBEGIN_DATA_FORMAT\n" + format + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(n) + "\nBEGIN_DATA\n";
    for (int i = 0; i < n; ++i) {
        // Device values follow the row number, so every file has the same chart.
        std::mt19937 chart{unsigned(i)};
        text += QByteArray::number(i + 1) + " \"P" + QByteArray::number(i + 1) + '"';
        for (int c = 0; c < 4; ++c)
            text += ' ' + QByteArray::number(step(chart) * 5);
        const float y = level(random);
        text += ' ' + QByteArray::number(y * 96.4f, 'f', 4) + ' ' + QByteArray::number(y * 100.0f, 'f', 4) + ' '
            + QByteArray::number(y * 82.5f, 'f', 4);
        text += ' ' + QByteArray::number(y * 100.0f, 'f', 3) + " 0.5 -0.5";
        for (int b = 0; b < 36; ++b)
            text += ' ' + QByteArray::number(y * (0.9f + 0.003f * b), 'f', 5);
        text += '\n';
    }
    return text + "END_DATA\n";
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void BM_FileToolExport(benchmark::State &state, const char *extension)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("Measurement.txt"));
    if (!writeText(input, measurementText(3000, 1))) {
        state.SkipWithError("input not written");
        return;
    }
    const QString output = dir.filePath(QStringLiteral("out.") + QLatin1String(extension));
    for (auto _ : state) {
        if (CQSVisualizeWindow::runFileTool(input, output) != 0)
            state.SkipWithError("export failed");
    }
}
BENCHMARK_CAPTURE(BM_FileToolExport, cxf, "cxf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FileToolExport, ase, "ase")->Unit(benchmark::kMillisecond);

void BM_AverageTenFiles(benchmark::State &state)
{
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files << dir.filePath(QStringLiteral("m%1.txt").arg(i));
        if (!writeText(files.last(), measurementText(2000, unsigned(100 + i)))) {
            state.SkipWithError("input not written");
            return;
        }
    }
    QStringList args;
    auto model = std::make_unique<CModel>(&args);
    model->dataCenter->userDataFolder = dir.path();
    model->dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
    // The files are read against a chart of their four device channels.
    model->dataCenter->ensureSlot(1);
    model->dataCenter->slotHeaders[0].deviceChannelCount = 4;
    CIODataFile *engine = CIODataFile::attach(model->dataCenter, model.get());
    const QString setting =
        QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/DataExport/DataExport - auto spectral.es");
    const QString output = dir.filePath(QStringLiteral("avg.txt"));
    for (auto _ : state) {
        if (engine->averageMeasurementFiles(files, output, setting) != 0)
            state.SkipWithError("averaging failed");
    }
    // ArgyllCMS on the same ten files, once, for the ratio.
    const QString argyll = QStandardPaths::findExecutable(QStringLiteral("average"));
    if (argyll.isEmpty())
        return;
    QStringList ti3;
    for (int i = 0; i < 10; ++i) {
        ti3 << dir.filePath(QStringLiteral("m%1.ti3").arg(i));
        QByteArray text = measurementText(2000, unsigned(100 + i));
        text.replace("CGATS.17", "CTI3\nDESCRIPTOR \"bench\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"");
        writeText(ti3.last(), text);
    }
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(argyll, ti3 + QStringList{dir.filePath(QStringLiteral("argyll.ti3"))});
    const bool ran = process.waitForFinished(60000) && process.exitCode() == 0;
    if (ran)
        state.counters["argyll_average_ms"] = double(timer.elapsed());
}
BENCHMARK(BM_AverageTenFiles)->Unit(benchmark::kMillisecond);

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
