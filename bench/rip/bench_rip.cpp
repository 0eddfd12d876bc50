// RIP linearisation exports of a 1,617-patch chart (the 44 or 77 steps among other
// patches) and the correction-curve sampling of 4- and 7-channel links. Goals: an
// export within 30 ms, the sampling within 5 ms.
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datafile/ciodatafile.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kPatches = 1617;

// The data centre, its file reader and writer, and a temporary folder, shared by both benchmarks.
// Each benchmark loads its own chart first, so nothing depends on the order in which they run.
struct Environment
{
    Environment()
    {
        QStandardPaths::setTestModeEnabled(true);
        store = new CQSDataCenter(nullptr);
        io = CIODataFile::attach(store, nullptr);
        store->workingFolder = dir.path();
    }
    // Steps of one ink per channel first (IDs 1..), then mixed patches to 1,617.
    void loadChart(int channels)
    {
        store->clearMeasurementData();
        // Slots must exist before they are indexed; the device values go to slot 0 and the spectra
        // to slot 1.
        for (int s = 0; s <= 4; ++s)
            store->ensureSlot(s);
        store->slotHeaders[0].deviceChannelCount = channels;
        QVector<qint32> ids;
        QVector<float> device;
        QVector<float> raw;
        // Eleven steps for each ink: 4 x 11 = 44 or 7 x 11 = 77. The longer row is also used for
        // six channels.
        const int steps = channels == 4 ? 44 : 77;
        for (int i = 0; i < kPatches; ++i) {
            ids.append(i + 1);
            QVector<float> v(channels, 0.0f);
            if (i < steps) {
                const int ink = channels == 4 ? i / 11 : lin6cInkOfPatch(i);
                // Steps run from 0 to 100 in tens. With four channels, patch index 25 gives ink 25
                // / 11 = 2 and value 10 x 3 = 30. An ink beyond the channel count is not written,
                // which leaves the patch without ink.
                if (ink < channels)
                    v[ink] = float(10 * (i % 11));
            } else {
                for (int c = 0; c < channels; ++c)
                    v[c] = float((i * (c + 3)) % 97);
            }
            device += v;
            for (int b = 0; b < 152; ++b)
                raw.append(0.9f - 0.008f * float(v.value(b % channels)));
        }
        store->patchIds[0] = ids;
        store->deviceValues[0] = device;
        store->rawSpectra[1] = raw;
        store->patchIds[1] = ids;
        store->chartPatchCounts = {kPatches};
    }
    // Writes the export setting, replacing that of the previous call. The file is closed when f
    // goes out of scope, so its text is on disk before the caller uses the path.
    QString setting(const QString &format)
    {
        const QString file = dir.filePath(QStringLiteral("bench.es"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(QStringLiteral("<Data><DataExportSetting><FileFormat>%1</FileFormat><TVItype>TVIcoefficients</TVItype>"
                               "<TVIcoefficient_b>-0.3</TVIcoefficient_b><TVIcoefficient_d>0.2</TVIcoefficient_d>"
                               "<FileExtension>txt</FileExtension><DataFormat>ID,DEVICE,DENS</DataFormat>"
                               "<DensityStatus>T</DensityStatus><DensityMode>Absolute</DensityMode>"
                               "<Sorting>ID</Sorting></DataExportSetting></Data>")
                    .arg(format)
                    .toUtf8());
        return file;
    }
    void clearOutputs()
    {
        // Only names starting with "out" are removed; the setting bench.es and link.icc must
        // survive between iterations.
        for (const QString &name : QDir(dir.path()).entryList({QStringLiteral("out*")}, QDir::Files))
            QFile::remove(dir.filePath(name));
    }
    QTemporaryDir dir;
    CQSDataCenter *store = nullptr;
    CIODataFile *io = nullptr;
};

Environment &environment()
{
    static Environment env;
    return env;
}

void ripExport(benchmark::State &state)
{
    Environment &env = environment();
    const int channels = int(state.range(0));
    env.loadChart(channels);
    const QString setting = env.setting(channels == 4 ? QStringLiteral("SCREEN Lin4c") : QStringLiteral("SCREEN Lin6c"));
    for (auto _ : state) {
        env.clearOutputs();
        if (env.io->exportData(env.dir.filePath(QStringLiteral("out.txt")), setting, 0, 0) != 0)
            state.SkipWithError("export failed");
    }
}
BENCHMARK(ripExport)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

void correctionCurves(benchmark::State &state)
{
    Environment &env = environment();
    const int channels = int(state.range(0));
    env.loadChart(4);
    // The chart always has four inks here; only the channel count in the header is changed to that
    // of the link.
    env.store->slotHeaders[0].deviceChannelCount = channels;
    QVector<cmsToneCurve *> curves;
    for (int c = 0; c < channels; ++c)
        curves.append(cmsBuildGamma(nullptr, 1.3));
    // The colour space must have as many channels as there are curves, four for CMYK and seven for
    // the 7-colour space.
    cmsHPROFILE link =
        cmsCreateLinearizationDeviceLink(channels == 4 ? cmsSigCmykData : cmsSig7colorData, curves.data());
    const QString file = env.dir.filePath(QStringLiteral("link.icc"));
    cmsSaveProfileToFile(link, QFile::encodeName(file).constData());
    cmsCloseProfile(link);
    // The link holds its own copies of the curves, so the originals remain with the caller and are
    // freed here.
    for (cmsToneCurve *curve : curves)
        cmsFreeToneCurve(curve);
    const QString csv = env.dir.filePath(QStringLiteral("out.csv"));
    for (auto _ : state)
        if (env.io->writeCorrectionCurves(csv, QString(), file) != 0)
            state.SkipWithError("sampling failed");
}
BENCHMARK(correctionCurves)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The shared environment is built inside the first benchmark, so this object exists before it.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
