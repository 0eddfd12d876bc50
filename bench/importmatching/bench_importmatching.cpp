// Matching imported rows to chart patches by device values: a chart of n CMYK patches
// against a shuffled file of the same n rows (every patch must find its row).
#include "datawindow/frame/importmatching.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

static void BM_MatchRows(benchmark::State &state)
{
    const int n = int(state.range(0));
    std::mt19937 random(11);
    std::uniform_int_distribution<int> step(0, 20);
    QVector<float> chart(n * 4);
    for (float &v : chart)
        v = float(step(random) * 5);
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    QVector<float> rows;
    rows.reserve(n * 4);
    for (int i : order)
        rows += chart.mid(i * 4, 4);
    for (auto _ : state) {
        const QVector<int> matched = ImportMatching::matchRows(chart, rows, 4);
        benchmark::DoNotOptimize(matched.data());
        if (matched.size() != n)
            state.SkipWithError("not every patch matched");
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_MatchRows)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
