// Status rows of a large analysis: 3,000 patches judged by 32 criteria.
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

// Used both for the number of criteria setUp builds and for the criteriaCount it stores, so the
// two can't drift apart. The XML built by analysisSetting states its own 32 and doesn't follow
// this constant.
constexpr int kCriteria = 32;

// Builds the rule and its per-patch values in memory, without a setting file or a measurement.
// Each criterion covers every patch, so the rows are built from patches * 32 values: 96,000 for
// 3,000 patches.
void setUp(CModel &model, int patches)
{
    CQSDataCenter &d = *model.dataCenter;
    // Slot 0 has to exist before patchIds[0] is indexed below.
    d.ensureSlot(0);
    d.patchIds[0].resize(patches);
    for (int i = 0; i < patches; ++i)
        d.patchIds[0][i] = i + 1;
    d.analysisRule = AnalysisRule();
    // The fixed seed gives repeated runs of one build the same orders and values, so their timings
    // can be compared.
    std::mt19937 random(42);
    std::uniform_real_distribution<float> value(0.0f, 6.0f);
    QVector<QVector<float>> collected;
    for (int c = 0; c < kCriteria; ++c) {
        AnalysisCriterion criterion;
        criterion.calculation = c % 2 ? QStringLiteral("avg deltae00") : QStringLiteral("max deltah");
        // The values drawn below lie in 0 to 6, so these limits split them into about a sixth up
        // to 1, a sixth up to 2, a third up to 4 and a third above: no single outcome dominates.
        criterion.tolerances = {1.0f, 2.0f, 4.0f};
        criterion.rounding = {2};
        QList<qint32> list;
        for (int i = 0; i < patches; ++i)
            list.append(i);
        // Each criterion gets its own order of the same indices, so a patch's position in one list
        // says nothing about its position in another.
        std::shuffle(list.begin(), list.end(), random);
        criterion.patchList = list;
        d.analysisRule.criteria.append(criterion);
        QVector<float> values(patches);
        for (float &v : values)
            v = value(random);
        collected.append(values);
    }
    d.analysisRule.criteriaCount = kCriteria;
    model.analyze->criterionValues = collected;
}

void BM_PatchStatusRows(benchmark::State &state)
{
    QStringList args{QStringLiteral("bench_analysis")};
    CModel model(&args);
    const int patches = int(state.range(0));
    setUp(model, patches);
    // Taken once, outside the timed loop, because every round needs the full values again.
    const QVector<QVector<float>> collected = model.analyze->criterionValues;
    for (auto _ : state) {
        // The build empties criterionValues; handing the shared copy back is O(1).
        model.analyze->criterionValues = collected;
        const QVector<PatchStatusRow> rows = model.analyze->buildPatchStatusRows(1.0f);
        benchmark::DoNotOptimize(rows.constData());
    }
    state.SetComplexityN(patches);
}

// An analysis setting of 32 criteria and 8 overall criteria with their status systems,
// padded with comments and unused groups to about kilobytes KB.
QByteArray analysisSetting(int kilobytes)
{
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Application>QUORINtools</Application>"
                   "<Version>1.0</Version><Format>AnalysisSetting</Format></Header>"
                   "<AnalysisRule><EN><Name>Bench</Name></EN></AnalysisRule><ReferenceCount>4</ReferenceCount>"
                   "<CriteriaCount>32</CriteriaCount><StatusOverallCount>8</StatusOverallCount>\n");
    for (int n = 1; n <= 4; ++n)
        xml += QStringLiteral("<Reference_%1><ReferenceType>File</ReferenceType><ReferenceFile>ref%1.txt</ReferenceFile>"
                              "</Reference_%1>\n").arg(n).toUtf8();
    // Groups 1 to 32 become Criterion_1 to Criterion_32, and 33 to 40 become StatusOverall_1 to
    // StatusOverall_8, matching the counts in the header. The status system keeps the running
    // number: StatusOverall_1 refers to Status_33.
    for (int n = 1; n <= 40; ++n) {
        const QString group = n <= 32 ? QStringLiteral("Criterion_%1").arg(n) : QStringLiteral("StatusOverall_%1").arg(n - 32);
        xml += QStringLiteral("<%1><EN><Name>Criterion %2</Name><Inscription>i</Inscription><Comment>c</Comment></EN>"
                              "<DE><Name>Kriterium %2</Name></DE><CriterionReference>Reference_1</CriterionReference>"
                              "<PatchListType>Filter</PatchListType><FilterGroup>ALL</FilterGroup>"
                              "<FilterAttributes>ALL</FilterAttributes><StatusSystem>Status_%2</StatusSystem>"
                              "<Calculation_1>avg deltae00</Calculation_1><StatusCount>5</StatusCount>"
                              "<Tolerance_1>1</Tolerance_1><Tolerance_2>2</Tolerance_2><Tolerance_3>3</Tolerance_3>"
                              "<Tolerance_4>4</Tolerance_4><Rounding>2</Rounding></%1>\n")
                   .arg(group)
                   .arg(n)
                   .toUtf8();
        xml += QStringLiteral("<Status_%1>").arg(n).toUtf8();
        for (int k = 1; k <= 5; ++k)
            xml += QStringLiteral("<Name>S%1</Name><Comment>c</Comment><StatusRGB>0,255,0</StatusRGB>"
                                  "<StatusIcon>ok.png</StatusIcon><StatusNumber>%1</StatusNumber>"
                                  "<StatusValue>%1</StatusValue>")
                       .arg(k)
                       .toUtf8();
        xml += QStringLiteral("</Status_%1>\n").arg(n).toUtf8();
    }
    // Padding stops at the first entry that reaches the size, so the result runs over by less than
    // one entry plus the closing tag. A size below that of the real groups adds no padding.
    for (int n = 0; xml.size() < kilobytes * 1024; ++n)
        xml += QStringLiteral("<Unused_%1><Note>padding padding padding padding</Note></Unused_%1>\n").arg(n).toUtf8();
    return xml + "</Data>\n";
}

// Opening and loading an analysis setting: every lookup used to read the whole file
// again, which made the load grow with the square of the file's size.
void BM_LoadAnalysisSetting(benchmark::State &state)
{
    QStringList args{QStringLiteral("bench_analysis")};
    CModel model(&args);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.as"));
    const QByteArray xml = analysisSetting(int(state.range(0)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size()) {
        state.SkipWithError("cannot write the setting");
        return;
    }
    // Closing flushes the buffered bytes, so the loop, which opens the file by its path, finds it
    // whole.
    file.close();
    for (auto _ : state) {
        // Every round loads into an empty rule, so criteria from the round before can't add to the
        // work or the count.
        model.dataCenter->analysisRule = AnalysisRule();
        if (model.analyze->openSettingFile(path) != 0) {
            state.SkipWithError("setting refused");
            return;
        }
        model.analyze->loadAnalysisRule();
        benchmark::DoNotOptimize(model.dataCenter->analysisRule.criteria.size());
    }
    // The fit uses the real byte count, not the kilobyte argument, which the text slightly
    // exceeds.
    state.SetComplexityN(xml.size());
    state.SetBytesProcessed(qint64(state.iterations()) * xml.size());
}

} // namespace

BENCHMARK(BM_LoadAnalysisSetting)->Arg(124)->Arg(496)->Arg(1200)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_PatchStatusRows)->Arg(750)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Has to precede the benchmarks, which construct the models: from here on QStandardPaths gives
    // test locations instead of the user's own settings and data folders.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
