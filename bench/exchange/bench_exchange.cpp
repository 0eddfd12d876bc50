// Reading a 10,000-patch CGATS file with spectra into a data slot and writing it back
// as CGATS.17, beside a bare Little CMS load of the same file.
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "exchange/exportoptions.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kPatches = 10000;

struct Fixture
{
    Fixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        arguments << QStringLiteral("bench_exchange");
        model.reset(new CModel(&arguments));
        store = model->dataCenter;
        file = dir.filePath(QStringLiteral("patches.txt"));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS\t44\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"
                          "\tLAB_L\tLAB_A\tLAB_B";
        for (int w = 380; w <= 730; w += 10)
            text += "\tnm" + QByteArray::number(w);
        text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QByteArray::number(kPatches) + "\nBEGIN_DATA\n";
        for (int i = 0; i < kPatches; ++i) {
            text += QByteArray::number(i + 1) + '\t' + QByteArray::number(i % 101) + "\t0\t" + QByteArray::number(i % 37)
                + "\t0\t" + QByteArray::number(50 + i % 40) + "\t1.25\t-3.5";
            for (int w = 0; w < 36; ++w)
                text += '\t' + QByteArray::number(0.05 + 0.8 * ((i + w) % 50) / 50.0, 'f', 4);
            text += '\n';
        }
        out.write(text + "END_DATA\n");
        out.close();
        store->clearMeasurementData();
        store->slotHeaders[0].deviceChannelCount = 4;
        store->patchIds.resize(1);
        store->patchIds[0] = QVector<qint32>(kPatches, 0);
        store->chart.chartPatchCount = kPatches;
    }
    QStringList arguments;
    std::unique_ptr<CModel> model;
    CQSDataCenter *store = nullptr;
    QTemporaryDir dir;
    QString file;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_BareLittleCmsLoad(benchmark::State &state)
{
    const QByteArray name = fixture().file.toLocal8Bit();
    for (auto _ : state) {
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, name.constData());
        benchmark::DoNotOptimize(it8);
        cmsIT8Free(it8);
    }
}
BENCHMARK(BM_BareLittleCmsLoad)->Unit(benchmark::kMillisecond);

void BM_ImportIntoSlot(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        if (f.store->dataFile->importCgatsFile(f.file, 1) != 0)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportIntoSlot)->Unit(benchmark::kMillisecond);

void BM_WriteCgats17(benchmark::State &state)
{
    Fixture &f = fixture();
    f.store->dataFile->importCgatsFile(f.file, 1);
    ExportOptions options;
    options.colorimetricOn = 1;
    options.labOn = 1;
    options.spectrumOn = 1;
    options.deviceValuesOn = 1;
    const QString out = f.dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state) {
        if (f.store->dataFile->saveMeasurementData(out, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                                   f.store->measurement, f.store->chart)
            != 0)
            state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_WriteCgats17)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
