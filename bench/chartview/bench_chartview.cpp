// Opening a chart into the data window and recolouring its pages.
// Goals: OpenFile of 3,000 patches under 300 ms (6,000 within 2.2 times that);
// updateMeasuredColors and refreshPages of 3 sheets / 3,000 patches under 30 ms each.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_chartview
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

ChartDefinition cmykChart(int sheets, int perSheet)
{
    const int columns = 40;
    const int rows = (perSheet + columns - 1) / columns;
    ChartDefinition chart;
    chart.sheetCount = quint32(sheets);
    int id = 1;
    for (int s = 0; s < sheets; ++s) {
        ChartSheet sheet;
        sheet.width = 42000;
        sheet.height = 29700;
        sheet.areaCount = 1;
        sheet.areas[0] = {rows, columns, perSheet};
        sheet.areaGeometry[0] = {1000, 1000, 500, 500, 600, 600};
        for (int i = 0; i < perSheet; ++i) {
            ChartPatch p;
            p.id = id++;
            p.row = i / columns;
            p.column = i % columns;
            p.colorFormat = ColorFormatCmyk;
            for (int c = 0; c < 4; ++c)
                p.deviceValues[size_t(c)] = float((i * (c + 3)) % 101);
            sheet.patches.append(p);
        }
        sheet.patchCount = quint32(perSheet);
        chart.sheets.append(sheet);
    }
    chart.chartPatchCount = sheets * perSheet;
    return chart;
}

struct Setup
{
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> window;
    QString file;
    explicit Setup(int patches)
    {
        model = std::make_unique<CModel>(&args);
        model->dataCenter->userDataFolder = dir.path();
        model->dataCenter->workingFolder = dir.path();
        file = dir.path() + QStringLiteral("/Bench.cdx");
        model->dataCenter->writeChartDefinition(file, cmykChart(3, patches / 3));
        window = std::make_unique<CQSVisualizeWindow>(model.get());
    }
};

void BM_OpenFile(benchmark::State &state)
{
    Setup s(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.window->OpenFile(s.file, 0));
    state.SetLabel(std::to_string(s.model->dataCenter->patchSheet.size()) + " patches");
}
BENCHMARK(BM_OpenFile)->Arg(3000)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_RefreshPages(benchmark::State &state)
{
    Setup s(3000);
    s.window->OpenFile(s.file, 0);
    for (auto _ : state)
        s.model->chartView->refreshPages();
}
BENCHMARK(BM_RefreshPages)->Unit(benchmark::kMillisecond);

void BM_UpdateMeasuredColors(benchmark::State &state)
{
    Setup s(3000);
    s.window->OpenFile(s.file, 0);
    CQSDataCenter *dc = s.model->dataCenter;
    // The device XYZ stands in for measured values.
    dc->xyz.resize(2);
    dc->xyz[1] = dc->xyz[0];
    for (auto _ : state)
        s.model->chartView->updateMeasuredColors();
}
BENCHMARK(BM_UpdateMeasuredColors)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
