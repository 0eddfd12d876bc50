// Opening a chart into the data window and recolouring its pages.
// Goals: OpenFile of 3,000 patches under 300 ms (6,000 within 2.2 times that);
// updateMeasuredColors and refreshPages of 3 sheets / 3,000 patches under 30 ms each;
// status dots for 3,000 matches under 50 ms; one paint of a 1,000-cell grid under 5 ms;
// the opened chart's memory within 2 times the same scene items made bare.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_chartview
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/chartview/cqsscanview.h"
#include "ui_visualizewindow.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <malloc.h>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the chart window on a generated CMYK chart of three sheets. Setup writes that chart to a
// temporary folder and creates the model and the window; the benchmarks then load it with
// OpenFile, which the recolouring, status-dot and paint runs do before their timed loop because
// they work on an opened chart. One benchmark measures heap use instead of speed and reports it
// through counters, and one opens a chart by way of a generated catalogue. Each benchmark has its
// own Setup, so no state passes between them.
ChartDefinition cmykChart(int sheets, int perSheet)
{
    const int columns = 40;
    // Rounds up: 1,000 patches fill 25 rows, while 100 need 3 with the last one half full.
    const int rows = (perSheet + columns - 1) / columns;
    ChartDefinition chart;
    chart.sheetCount = quint32(sheets);
    // Numbers run on across the sheets: with 1,000 patches each, the second sheet starts at 1001.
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
            // Multipliers 3 to 6 make the four inks differ, and the remainder keeps them within 0
            // to 100. Patch i = 41 gets 22, 63, 3 and 44.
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

// The order of the members matters: they are destroyed from the last to the first, so the window
// goes before the model it points to, and the folder is deleted at the end.
struct Setup
{
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> window;
    QString file;
    // The patches are split over three sheets and a remainder is dropped, so pass a multiple of 3:
    // 3,000 gives 1,000 a sheet.
    explicit Setup(int patches)
    {
        model = std::make_unique<CModel>(&args);
        model->dataCenter->userDataFolder = dir.path();
        model->dataCenter->workingFolder = dir.path();
        file = dir.path() + QStringLiteral("/Bench.cdx");
        (void)model->dataCenter->writeChartDefinition(file, cmykChart(3, patches / 3)); // only the time counts here
        window = std::make_unique<CQSVisualizeWindow>(model.get());
    }
};

// The same window opens the file again in each iteration, so from the second one on the time
// includes dealing with the chart that is already open.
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
    // Slot 1 exists only after the resize above. Slot 0 must already be filled, which is why the
    // file is opened first.
    dc->xyz[1] = dc->xyz[0];
    for (auto _ : state)
        s.model->chartView->updateMeasuredColors();
}
BENCHMARK(BM_UpdateMeasuredColors)->Unit(benchmark::kMillisecond);

void BM_StatusDots(benchmark::State &state)
{
    Setup s(3000);
    s.window->OpenFile(s.file, 0);
    s.window->analyzeMode = true;
    s.window->ui->statusDotsCheckBox->setChecked(true);
    // Lists all 3,000 patch indexes, 0 to 2999, as matches.
    for (int i = 0; i < 3000; ++i)
        s.window->matchingPatches.append(i);
    CQSGraphicsView *overview = s.model->chartView->overviewPage;
    for (auto _ : state) {
        s.window->ShowStatusDots(s.window->pageCount);
        // Removing the dots is left out of the time, but it has to happen so that the next
        // iteration starts from an overview without dots.
        state.PauseTiming();
        overview->HideStatusDots();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StatusDots)->Unit(benchmark::kMillisecond);

void BM_GridPaint(benchmark::State &state)
{
    Setup s(3000);
    s.window->OpenFile(s.file, 0);
    CQSDataCenter *dc = s.model->dataCenter;
    dc->currentSheet = 0;
    // 25 rows x 40 columns: 1,000 cells over the first sheet's patches.
    CustomGrids grid(s.model.get(), QPointF(10, 10), 1, 25, 40, 500, 500, 100, 100, 2000, 2000, 96, 96);
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    // Paints straight into an image, with no scene or view involved, so only the grid's own
    // drawing is timed. The painter is declared after the image and so ends before the image is
    // destroyed.
    QPainter painter(&image);
    for (auto _ : state)
        grid.paint(&painter, nullptr, nullptr);
}
BENCHMARK(BM_GridPaint)->Unit(benchmark::kMillisecond);

// Asks the C library's allocator for the bytes now in use. Its value covers the whole process, so
// only the difference between two calls says anything about one step.
size_t heapInUse() { return mallinfo2().uordblks; }

// The opened chart's heap against the same number of rectangle items in bare scenes.
void BM_OpenedChartMemory(benchmark::State &state)
{
    Setup s(3000);
    s.window->OpenFile(s.file, 0);
    s.window->OpenFile(s.file, 0); // lazily made things are there from the first time
    size_t opened = 0, bare = 0, dataOnly = 0, bareWithData = 0;
    for (auto _ : state) {
        // Empties the pages, the measurements and the chart, so that the baseline holds the window
        // but no chart.
        s.model->chartView->clearPages();
        s.model->dataCenter->clearMeasurementData();
        s.model->dataCenter->clearChartDefinition(s.model->dataCenter->chart);
        const size_t before = heapInUse();
        s.window->OpenFile(s.file, 0);
        opened = heapInUse() - before;
        // The data set alone (arrays of the store, the chart): what the pages add is the rest.
        s.model->chartView->clearPages();
        // With the pages cleared, what is left above the baseline is the data set.
        dataOnly = heapInUse() - before;
        // Opens the chart once more because the pages were just cleared and their items are to be
        // counted.
        s.window->OpenFile(s.file, 0);
        int items = 0;
        for (CQSGraphicsView *page : s.model->chartView->pages)
            items += page->scene()->items().size();
        const size_t start = heapInUse();
        {
            std::vector<std::unique_ptr<QGraphicsScene>> scenes;
            for (int p = 0; p < s.model->chartView->pages.size(); ++p)
                scenes.push_back(std::make_unique<QGraphicsScene>());
            // Spreads the items in turn over as many scenes as there are pages. Without pages the
            // item count is 0, so the remainder is never taken by zero.
            for (int i = 0; i < items; ++i)
                scenes[size_t(i) % scenes.size()]->addRect(QRectF(i % 100, i / 100, 5, 5));
            // Taken inside the block, while the scenes are alive; they are freed at its end,
            // before the next starting value is read.
            bare = heapInUse() - start;
        }
        // The same rectangles carrying the item data the pages give them (kind, number, patch).
        const size_t start2 = heapInUse();
        {
            std::vector<std::unique_ptr<QGraphicsScene>> scenes;
            for (int p = 0; p < s.model->chartView->pages.size(); ++p)
                scenes.push_back(std::make_unique<QGraphicsScene>());
            for (int i = 0; i < items; ++i) {
                QGraphicsRectItem *r = scenes[size_t(i) % scenes.size()]->addRect(QRectF(i % 100, i / 100, 5, 5));
                // Even items carry a string and three entries, odd ones a colour and two: item 0
                // gets outerFrame, 0 and 0, item 1 a colour and 1.
                r->setData(256, i % 2 ? QVariant(QColor(i % 255, 0, 0)) : QVariant(QStringLiteral("outerFrame")));
                r->setData(257, i);
                if (i % 2 == 0)
                    r->setData(258, i);
            }
            bareWithData = heapInUse() - start2;
        }
    }
    // The variables are overwritten in each iteration, so the counters show the last one.
    state.counters["opened_MB"] = double(opened) / 1e6;
    state.counters["bare_MB"] = double(bare) / 1e6;
    state.counters["data_MB"] = double(dataOnly) / 1e6;
    state.counters["bare_with_data_MB"] = double(bareWithData) / 1e6;
    state.counters["ratio"] = bare ? double(opened) / double(bare) : 0;
    // Takes the data set off first, which leaves the cost of the pages against the bare items.
    state.counters["pages_ratio"] = bare ? double(opened - dataOnly) / double(bare) : 0;
}
// The time covers the comparison scenes too; the counters are the result to read.
BENCHMARK(BM_OpenedChartMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_CatalogueLookups(benchmark::State &state)
{
    // A catalogue of 20 instruments, 10 layouts, 10 sizes: every lookup is one search
    // in the once-read document.
    Setup s(300);
    // The nesting is in the element names, such as Instrument_3_Layout_7_Size_9, while the
    // elements themselves are siblings: 20 instruments, 200 layouts and 2,000 sizes.
    QString x = QStringLiteral("<Data><InstrumentCount>20</InstrumentCount>");
    for (int n = 0; n < 20; ++n) {
        x += QStringLiteral("<Instrument_%1><Instruments>TZ-4</Instruments><LayoutCount>10</LayoutCount>"
                            "<EN><InstrumentName>I%1</InstrumentName></EN></Instrument_%1>").arg(n);
        for (int i = 0; i < 10; ++i) {
            x += QStringLiteral("<Instrument_%1_Layout_%2><SizeCount>10</SizeCount><EN><LayoutName>L</LayoutName></EN>"
                                "</Instrument_%1_Layout_%2>").arg(n).arg(i);
            for (int j = 0; j < 10; ++j)
                x += QStringLiteral("<Instrument_%1_Layout_%2_Size_%3><ChartFile>Bench.cdx</ChartFile>"
                                    "<EN><SizeName>S</SizeName></EN></Instrument_%1_Layout_%2_Size_%3>").arg(n).arg(i).arg(j);
        }
    }
    x += QStringLiteral("</Data>");
    QFile cds(s.dir.path() + QStringLiteral("/Bench.cds"));
    cds.open(QIODevice::WriteOnly);
    cds.write(x.toUtf8());
    // Closing writes out what is still buffered, so the whole catalogue is on disk before the
    // window uses the folder.
    cds.close();
    s.window->currentPath = s.dir.path();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.window->OpenSelectedChart());
}
BENCHMARK(BM_CatalogueLookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which chooses the platform plugin; it also replaces a value
    // set in the shell.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
