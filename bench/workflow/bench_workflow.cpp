// The workflow engine on large inputs: a 1,000-step script with a choice on every
// page (load, and 1,000 Nexts, each applying a choice), the chart catalogue readers
// on a 20 x 10 x 10 catalogue, and the setting scan over 20,000 files (compare with
// `find <folder> -name '*.ps' | wc -l` over the same tree, printed by the program).
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Creates missing parent folders first, so callers can name a path deep in a tree that does not
// exist yet.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// A model with a temporary folder as its working folder. Each benchmark creates its own, so no
// script or catalogue is left over from another.
struct Work
{
    QTemporaryDir dir;
    // Members are initialised in the order of declaration, and the model is given the address of
    // this list, so it must come first.
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model = std::make_unique<CModel>(&arguments);
    Work()
    {
        model->dataCenter->workingFolder = dir.path();
        model->dataCenter->userDataFolder = dir.path();
    }
};

// Writes a script with count radio pages, and for each of count definitions one selection entry
// for A and one for B. The pages use only D0 to D49 in turn, so the remaining entries are extra
// content to load and search.
QString bigScript(Work &w, int count)
{
    QString steps = QStringLiteral("<Numsteps>%1</Numsteps>").arg(count);
    QString selections;
    for (int i = 0; i < count; ++i) {
        // The first arg fills every %1 and the second every %2, so page 53 is named s53 and uses
        // definition D3.
        steps += QStringLiteral("<Step><Name>s%1</Name><DialogType>Radio</DialogType><Definition>D%2</Definition>"
                                "<Selection>A</Selection><Selection>B</Selection><EN><Steptext>Step %1</Steptext>"
                                "<Headertext>Page %1</Headertext><Text>A</Text><Text>B</Text></EN></Step>\n")
                     .arg(i)
                     .arg(i % 50);
        selections += QStringLiteral("<Selection><Definition>D%1</Definition>\n<A>A</A><Setting>$WorkingFolder/a%1</Setting>"
                                     "</Selection>\n<Selection><Definition>D%1</Definition>\n<B>B</B>"
                                     "<Setting>$WorkingFolder/b%1</Setting></Selection>\n")
                          .arg(i);
    }
    const QString path = w.dir.path() + QStringLiteral("/big.ws");
    // Both texts go in with a single arg call, which does not look for place markers inside the
    // text it has just inserted.
    writeFile(path, QStringLiteral("<Data><Header><Application>QUORINtools</Application><Version>1.0</Version></Header>"
                                   "<Workflowscript><EN><Name>Big</Name></EN><Workflow>%1</Workflow></Workflowscript>"
                                   "<Selections>%2</Selections></Data>")
                        .arg(steps, selections)
                        .toUtf8());
    return path;
}

void BM_Load1000Steps(benchmark::State &state)
{
    Work w;
    const QString path = bigScript(w, 1000);
    for (auto _ : state) {
        w.model->workflow->CreateModuleWindow();
        w.model->workflow->runScript(path);
        if (w.model->workflow->stepCount != 1000)
            state.SkipWithError("the script did not load");
        // Closing the window is not part of the load, so the clock is stopped for it.
        state.PauseTiming();
        w.model->workflow->ModuleCloseWindow(false);
        // No event loop runs here, so objects waiting for deletion are deleted by this call.
        // Otherwise they would pile up over the iterations.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load1000Steps)->Unit(benchmark::kMillisecond);

void BM_Next1000(benchmark::State &state)
{
    Work w;
    // One page more than the number of Nexts: 1,000 Nexts from index 0 end on index 1000, the last
    // page, and do not run past the end of the script.
    const QString path = bigScript(w, 1001);
    for (auto _ : state) {
        state.PauseTiming();
        w.model->workflow->CreateModuleWindow();
        w.model->workflow->runScript(path);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            // The value alternates between "0" and "1", so both choices of the pages are applied.
            w.model->workflow->window->currentValue = QString::number(i % 2);
            w.model->workflow->startPressed();
        }
        if (w.model->workflow->currentIndex != 1000)
            state.SkipWithError("Next did not walk the script");
        state.PauseTiming();
        w.model->workflow->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Next1000)->Unit(benchmark::kMillisecond);

// Builds a catalogue of 20 instruments with 10 layouts of 10 sizes, 2,000 sizes in all, and times
// one call of each of the four readers.
void BM_CatalogueReaders(benchmark::State &state)
{
    Work w;
    QString text = QStringLiteral("<Data><Header/><InstrumentCount>20</InstrumentCount>");
    for (int i = 0; i < 20; ++i) {
        text += QStringLiteral("<Instrument_%1><Instruments>Model %1</Instruments><LayoutCount>10</LayoutCount></Instrument_%1>").arg(i);
        for (int l = 0; l < 10; ++l) {
            text += QStringLiteral("<Instrument_%1_Layout_%2><EN><LayoutName>L%2</LayoutName></EN><SizeCount>10</SizeCount>"
                                   "</Instrument_%1_Layout_%2>").arg(i).arg(l);
            for (int s = 0; s < 10; ++s)
                text += QStringLiteral("<Instrument_%1_Layout_%2_Size_%3><EN><SizeName>S%3</SizeName></EN>"
                                       "<ChartFile>c%1_%2_%3.cdx</ChartFile></Instrument_%1_Layout_%2_Size_%3>")
                            .arg(i).arg(l).arg(s);
        }
    }
    const QString path = w.dir.path() + QStringLiteral("/c.cds");
    writeFile(path, (text + QStringLiteral("</Data>")).toUtf8());
    for (auto _ : state) {
        const QStringList instruments = w.model->workflow->chartInstruments(path);
        // The indexes count from 0, so 19, 9 and 9 name the last instrument, layout and size.
        // Their entries stand at the end of the text, the longest way for a search from the start.
        const QStringList layouts = w.model->workflow->chartLayouts(path, 19);
        const QStringList sizes = w.model->workflow->chartSizes(path, 19, 9);
        const QStringList files = w.model->workflow->chartFiles(path, 19, 9, 9);
        if (instruments.size() != 20 || layouts.size() != 10 || sizes.size() != 10 || files.size() != 1)
            state.SkipWithError("the catalogue did not read");
    }
}
BENCHMARK(BM_CatalogueReaders)->Unit(benchmark::kMillisecond);

void BM_SettingsScan20000(benchmark::State &state)
{
    Work w;
    const QString base = w.dir.path() + QStringLiteral("/Scan");
    for (int i = 0; i < 20000; ++i) {
        // 40 and 7 have no common divisor, so the files spread over 40 x 7 = 280 folders. File 130
        // is a setting and becomes f10/g4/s130.ps.
        const QString folder = base + QStringLiteral("/f%1/g%2").arg(i % 40).arg(i % 7);
        if (i % 10 == 0)
            writeFile(folder + QStringLiteral("/s%1.ps").arg(i),
                      QStringLiteral("<Data><Header/><P><Info><EN><Name>S %1</Name></EN></Info></P></Data>").arg(i).toUtf8());
        else
            writeFile(folder + QStringLiteral("/d%1.txt").arg(i), "x");
    }
    QElapsedTimer timer;
    timer.start();
    // The single quotes keep the shell from expanding the pattern itself. The printed time
    // includes starting the shell, and find runs once, before the timed scans.
    QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("find '%1' -name '*.ps' > /dev/null").arg(base)});
    std::fprintf(stderr, "find over the same tree: %lld ms\n", static_cast<long long>(timer.elapsed()));
    for (auto _ : state) {
        const auto found = w.model->workflow->scanSettingFiles(base + QStringLiteral("/*.ps"));
        // Every tenth of the 20,000 files is a setting, which makes 2,000. None lies directly in
        // the base folder, so the scan has to go through the subfolders to find them.
        if (found.size() != 2000)
            state.SkipWithError("the scan missed files");
    }
}
BENCHMARK(BM_SettingsScan20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication is created, which reads it then; the windows of the workflow
    // thus need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
