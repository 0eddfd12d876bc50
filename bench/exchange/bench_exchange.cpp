// The exchange engine at 10,000, 20,000 and 40,000 patches: the CGATS reader into a data
// slot (beside a bare Little CMS load) and every writer, stored and computed rows alike;
// the XML writers at 1,617, 6,468 and 25,872.
// Each size doubles the one before (the XML writers' doubles it twice): the time per
// doubling shows whether a path is linear.
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"
#include "core/measurementdefinition.h"
#include "exchange/exportoptions.h"
#include "platform/profiler/vkpmeasurementdata.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// Little CMS's IT8 parser reads at most 32,766 rows: the reader, and the CGATS writers
// (which write no more than can be read back), are measured at 8k, 16k and 32k.
constexpr int kReadLimit = 32000;
constexpr int kColumns = 100;

QByteArray cgatsText(int patches)
{
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS\t44\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"
                      "\tLAB_L\tLAB_A\tLAB_B";
    for (int w = 380; w <= 730; w += 10)
        text += "\tnm" + QByteArray::number(w);
    text += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QByteArray::number(patches) + "\nBEGIN_DATA\n";
    for (int i = 0; i < patches; ++i) {
        text += QByteArray::number(i + 1) + '\t' + QByteArray::number(i % 101) + "\t0\t" + QByteArray::number(i % 37)
            + "\t0\t" + QByteArray::number(50 + i % 40) + "\t1.25\t-3.5";
        for (int w = 0; w < 36; ++w)
            text += '\t' + QByteArray::number(0.05 + 0.8 * ((i + w) % 50) / 50.0, 'f', 4);
        text += '\n';
    }
    return text + "END_DATA\n";
}

struct Environment
{
    Environment()
    {
        QStandardPaths::setTestModeEnabled(true);
        arguments << QStringLiteral("bench_exchange");
        model.reset(new CModel(&arguments));
        store = model->dataCenter;
    }
    QStringList arguments;
    std::unique_ptr<CModel> model;
    CQSDataCenter *store = nullptr;
    QTemporaryDir dir;
    int loaded = 0;
};

Environment &environment()
{
    static Environment e;
    return e;
}

// The CGATS file of `patches` rows, written once per size.
QString fileOf(int patches)
{
    static QMap<int, QString> files;
    if (!files.contains(patches)) {
        const QString file = environment().dir.filePath(QStringLiteral("patches%1.txt").arg(patches));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(cgatsText(qMin(patches, kReadLimit)));
        files.insert(patches, file);
    }
    return files.value(patches);
}

void emptyChart(CQSDataCenter &store, int patches)
{
    store.clearMeasurementData();
    store.measurement = MeasurementDefinition();
    store.chart = ChartDefinition();
    store.slotHeaders[0].deviceChannelCount = 4;
    store.patchIds.resize(1);
    store.patchIds[0] = QVector<qint32>(patches, 0);
    store.deviceValues.resize(1);
    store.deviceValues[0] = QVector<float>(4 * patches, 0);
    store.chart.chartPatchCount = patches;
    store.chartPatchCounts = {qint32(patches)};
}

// A CMYK chart of `patches` patches on one sheet with its measurement in slot 1 and in
// the measurement definition, as after measuring it. Sizes beyond the reader's limit
// repeat the rows read.
void loadMeasurement(int patches)
{
    Environment &e = environment();
    if (e.loaded == patches)
        return;
    CQSDataCenter &store = *e.store;
    const int readable = qMin(patches, kReadLimit);
    emptyChart(store, readable);
    if (store.dataFile->importCgatsFile(fileOf(patches), 1) != 0)
        return;
    QVector<float> raw = store.rawSpectra[1];
    QVector<float> lab = store.lab[1];
    QVector<float> spectra = store.spectra[1];
    QVector<float> device = store.deviceValues[1];
    QVector<qint32> ids;
    for (int i = readable; i < patches; ++i) {
        raw += raw.mid(152 * (i % readable), 152);
        lab += lab.mid(3 * (i % readable), 3);
        spectra += spectra.mid(36 * (i % readable), 36);
        device += device.mid(4 * (i % readable), 4);
    }
    for (int i = 0; i < patches; ++i)
        ids.append(i + 1);
    store.patchIds[0] = ids;
    store.patchIds[1] = ids;
    store.rawSpectra[1] = raw;
    store.lab[1] = lab;
    store.spectra[1] = spectra;
    store.deviceValues[0] = device;
    store.chart.chartPatchCount = patches;
    store.chartPatchCounts = {qint32(patches)};

    ChartSheet sheet;
    sheet.areaCount = 1;
    sheet.areas[0].columnCount = kColumns;
    sheet.areas[0].rowCount = (patches + kColumns - 1) / kColumns;
    MeasurementSheet measured;
    sheet.patches.reserve(patches);
    measured.patches.reserve(patches);
    for (int i = 0; i < patches; ++i) {
        ChartPatch patch;
        patch.id = i + 1;
        patch.row = i / kColumns;
        patch.column = i % kColumns;
        patch.colorFormat = 2;
        for (int c = 0; c < 4; ++c)
            patch.deviceValues[size_t(c)] = device.at(4 * i + c);
        sheet.patches.append(patch);
        MeasuredPatch record;
        record.row = patch.row;
        record.column = patch.column;
        std::copy(raw.constBegin() + 152 * i, raw.constBegin() + 152 * (i + 1), record.raw.begin());
        measured.patches.append(record);
    }
    sheet.patchCount = quint32(patches);
    measured.patchCount = patches;
    measured.measuredCount = patches;
    store.chart.sheets = {sheet};
    store.chart.sheetCount = 1;
    store.measurement.sheets = {measured};
    store.measurement.sheetCount = 1;
    store.measurement.measuredCount = patches;
    e.loaded = patches;
}

void BM_BareLittleCmsLoad(benchmark::State &state)
{
    const QByteArray name = fileOf(int(state.range(0))).toLocal8Bit();
    for (auto _ : state) {
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, name.constData());
        benchmark::DoNotOptimize(it8);
        cmsIT8Free(it8);
    }
}
BENCHMARK(BM_BareLittleCmsLoad)->Arg(8000)->Arg(16000)->Arg(kReadLimit)->Unit(benchmark::kMillisecond);

void BM_ImportIntoSlot(benchmark::State &state)
{
    Environment &e = environment();
    const int patches = int(state.range(0));
    const QString file = fileOf(patches);
    emptyChart(*e.store, patches);
    e.loaded = 0;
    for (auto _ : state) {
        if (e.store->dataFile->importCgatsFile(file, 1) != 0)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_ImportIntoSlot)->Arg(8000)->Arg(16000)->Arg(kReadLimit)->Unit(benchmark::kMillisecond);

// A small table under a header of 25,000 to 100,000 keywords, read into a data slot and
// by the profile builder's reader. Little CMS on its own searches its keyword list whole
// for every keyword (a minute and more at 100,000); the readers stay linear.
QString keywordHeavyFile(int keywords)
{
    static QMap<int, QString> files;
    if (!files.contains(keywords)) {
        QByteArray text = "CGATS.17\n";
        for (int i = 0; i < keywords; ++i)
            text += "KEY_" + QByteArray::number(i) + "\t\"value " + QByteArray::number(i) + "\"\n";
        text += "NUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n"
                "NUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t0\t0\t0\t0\nEND_DATA\n";
        const QString file = environment().dir.filePath(QStringLiteral("keywords%1.txt").arg(keywords));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
        files.insert(keywords, file);
    }
    return files.value(keywords);
}

void BM_KeywordHeavyHeader(benchmark::State &state)
{
    Environment &e = environment();
    const QString file = keywordHeavyFile(int(state.range(0)));
    emptyChart(*e.store, 1);
    e.loaded = 0;
    for (auto _ : state) {
        if (e.store->dataFile->importCgatsFile(file, 3) != 0)
            state.SkipWithError("import failed");
        VkpMeasurementData data;
        if (data.readFile(file.toStdString()) != 0)
            state.SkipWithError("profiler read failed");
    }
}
BENCHMARK(BM_KeywordHeavyHeader)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same small table under 1,000 to 100,000 keywords each declared by a KEYWORD line
// before it is used, as ArgyllCMS writes its own keywords. Little CMS adds every
// declaration to the list it searches whole; each reader on its own, so that the two
// times can be told apart.
QString declaredKeywordFile(int keywords)
{
    static QMap<int, QString> files;
    if (!files.contains(keywords)) {
        QByteArray text = "CGATS.17\n";
        for (int i = 0; i < keywords; ++i)
            text += "KEYWORD \"KEY_" + QByteArray::number(i) + "\"\nKEY_" + QByteArray::number(i) + "\t\"value "
                + QByteArray::number(i) + "\"\n";
        text += "NUMBER_OF_FIELDS\t5\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\nEND_DATA_FORMAT\n"
                "NUMBER_OF_SETS\t1\nBEGIN_DATA\n1\t0\t0\t0\t0\nEND_DATA\n";
        const QString file = environment().dir.filePath(QStringLiteral("declared%1.txt").arg(keywords));
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
        files.insert(keywords, file);
    }
    return files.value(keywords);
}

void BM_DeclaredKeywordsImport(benchmark::State &state)
{
    Environment &e = environment();
    const QString file = declaredKeywordFile(int(state.range(0)));
    emptyChart(*e.store, 1);
    e.loaded = 0;
    for (auto _ : state) {
        if (e.store->dataFile->importCgatsFile(file, 3) != 0)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_DeclaredKeywordsImport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeclaredKeywordsProfilerRead(benchmark::State &state)
{
    const QString file = declaredKeywordFile(int(state.range(0)));
    for (auto _ : state) {
        VkpMeasurementData data;
        if (data.readFile(file.toStdString()) != 0)
            state.SkipWithError("profiler read failed");
    }
}
BENCHMARK(BM_DeclaredKeywordsProfilerRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Write(benchmark::State &state, int type)
{
    const int patches = int(state.range(0));
    loadMeasurement(patches);
    CQSDataCenter &store = *environment().store;
    ExportOptions options;
    options.colorimetricOn = 1;
    options.labOn = 1;
    options.spectrumOn = 1;
    options.deviceValuesOn = 1;
    const QString out = environment().dir.filePath(QStringLiteral("out%1").arg(type));
    for (auto _ : state) {
        if (store.dataFile->saveMeasurementData(out, type, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                                store.measurement, store.chart)
            != 0)
            state.SkipWithError("write failed");
    }
}

#define QS_WRITER(name, type)                                                                                       \
    BENCHMARK_CAPTURE(BM_Write, name, type)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)
#define QS_CGATS_WRITER(name, type)                                                                                 \
    BENCHMARK_CAPTURE(BM_Write, name, type)->Arg(8000)->Arg(16000)->Arg(kReadLimit)->Unit(benchmark::kMillisecond)

QS_WRITER(TextStored, SaveTextTab);
QS_WRITER(TextComputed, SaveTextTabComputed);
QS_CGATS_WRITER(Cgats17Stored, SaveCgats17);
QS_CGATS_WRITER(Cgats17Computed, SaveCgats17Computed);
QS_CGATS_WRITER(ClassicPlain, SaveClassicCgats);
QS_CGATS_WRITER(ClassicRotated, SaveClassicCgatsRotated);

// The XML writers at FOGRA39's 1,617 patches, four and sixteen times as many, beside the
// CGATS.17 text writer of the same rows: a writer that holds its document whole grows
// faster than its rows.
#define QS_XML_WRITER(name, type)                                                                                   \
    BENCHMARK_CAPTURE(BM_Write, name, type)->Arg(1617)->Arg(6468)->Arg(25872)->Unit(benchmark::kMillisecond)

QS_XML_WRITER(CgatsXmlStored, SaveCgatsXml);
QS_XML_WRITER(CgatsXmlComputed, SaveCgatsXmlComputed);
QS_XML_WRITER(Cxf3, SaveCxf3);
QS_XML_WRITER(Cgats17StoredBesideXml, SaveCgats17);
QS_XML_WRITER(Cgats17ComputedBesideXml, SaveCgats17Computed);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
