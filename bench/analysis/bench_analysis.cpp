// Status rows of a large analysis: 3,000 patches judged by 32 criteria.
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace {

constexpr int kCriteria = 32;

void setUp(CModel &model, int patches)
{
    CQSDataCenter &d = *model.dataCenter;
    d.ensureSlot(0);
    d.patchIds[0].resize(patches);
    for (int i = 0; i < patches; ++i)
        d.patchIds[0][i] = i + 1;
    d.analysisRule = AnalysisRule();
    std::mt19937 random(42);
    std::uniform_real_distribution<float> value(0.0f, 6.0f);
    QVector<QVector<float>> collected;
    for (int c = 0; c < kCriteria; ++c) {
        AnalysisCriterion criterion;
        criterion.calculation = c % 2 ? QStringLiteral("avg deltae00") : QStringLiteral("max deltah");
        criterion.tolerances = {1.0f, 2.0f, 4.0f};
        criterion.rounding = {2};
        QList<qint32> list;
        for (int i = 0; i < patches; ++i)
            list.append(i);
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
    const QVector<QVector<float>> collected = model.analyze->criterionValues;
    for (auto _ : state) {
        // The build empties criterionValues; handing the shared copy back is O(1).
        model.analyze->criterionValues = collected;
        model.analyze->buildPatchStatusRows();
        benchmark::DoNotOptimize(model.dataCenter->patchStatusRows.constData());
    }
    state.SetComplexityN(patches);
}

} // namespace

BENCHMARK(BM_PatchStatusRows)->Arg(750)->Arg(1500)->Arg(3000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
