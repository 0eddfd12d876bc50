// Timing goals of the profiler window:
//   the settings list of 200 enciphered settings <= 0.5 s, each file opened at most
//   twice ("max_opens_per_file", counted by inotify);
//   FOGRA39L at Standard size through runProfiling <= 1.1 x the bare library
//   build of the same setting and data ("vs_bare"); Stop to the end of the run
//   <= 0.5 s ("stop_to_end_s");
//   merging 10 files of 1,617 patches <= 1 s;
//   the G7 linearisation link of TR006 through the window <= 2 s.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_profilerwindow
// Needs icc-profiles-free (FOGRA39L.ti3, TR006.ti3).
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "profiler/cqsprofilerwindow.h"
#include "ui_profilerwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

const QString kFogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
const QString kTr006 = QStringLiteral("/usr/share/color/icc/TR006.ti3");
constexpr int kSettingCount = 200;
constexpr int kMergedFiles = 10;

// Copies a folder with all its subfolders, calling itself for each one. QFile::copy does not
// overwrite, so a file that already stands at the target keeps its content.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &info : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir())
            copyTree(info.filePath(), target);
        else
            QFile::copy(info.filePath(), target);
    }
}

// An empty array stands both for a file that cannot be opened and for one without content, so
// callers test isEmpty() for either case.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The temporary folders, the model and the copied charts that the benchmarks here share through
// fixture(). Whoever changes the working folder must put it back, because the next benchmark goes
// on with the same model.
struct Fixture
{
    QTemporaryDir dir;
    // The model is given the address of this list, so it is declared before the model and
    // destroyed after it.
    QStringList args;
    std::unique_ptr<CModel> model;
    QString work;
    QString data;
    QString output;
    // True only when both charts and all ten merge inputs were copied. The benchmarks that need
    // the charts test it first and skip themselves otherwise.
    bool ready = false;

    Fixture()
    {
        model = std::make_unique<CModel>(&args);
        work = dir.path() + QStringLiteral("/work");
        data = dir.path() + QStringLiteral("/data");
        output = dir.path() + QStringLiteral("/out");
        QDir().mkpath(data);
        QDir().mkpath(output);
        useWorkingFolder(work);
        // The working folder is new and empty, so the templates are copied in; the settings used
        // below are looked up under this folder.
        copyTree(model->resourcesPath + QStringLiteral("/System/Templates/Profiler"), work + QStringLiteral("/System/Templates/Profiler"));
        ready = QFile::copy(kFogra, data + QStringLiteral("/FOGRA39L.txt")) && QFile::copy(kTr006, data + QStringLiteral("/TR006.txt"));
        // The merge inputs are identical copies of one chart, run0.txt to run9.txt. BM_Merge10
        // builds the same names, so the two places must change together.
        for (int i = 0; ready && i < kMergedFiles; ++i)
            ready = QFile::copy(kFogra, data + QStringLiteral("/run%1.txt").arg(i));
    }
    // Moves the shared model to another folder. The vocabulary is rebuilt each time so that it
    // belongs to the folder now set.
    void useWorkingFolder(const QString &folder)
    {
        model->dataCenter->workingFolder = folder;
        model->dataCenter->userDataFolder = folder;
        (void)model->dataCenter->buildVocabulary(); // always 0
    }
    // Finds an entry by its whole text; nullptr means that the list has no such entry at the
    // moment.
    QListWidgetItem *item(CQSProfilerWindow *window, const QString &text)
    {
        const auto found = window->ui->profilerListWidget->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // A window with the setting chosen and the destination set, storing into output.
    std::unique_ptr<CQSProfilerWindow> prepared(const QStringList &path, const QString &destination, const QString &name)
    {
        auto window = std::make_unique<CQSProfilerWindow>(model.get());
        // Each step is looked up only after the double click on the one before, since that click
        // may refill the list: "Linearization" first, then "G7Lin - CMYK". A step that is not in
        // the list is passed over.
        for (const QString &step : path)
            if (QListWidgetItem *it = item(window.get(), step))
                window->actionListItemDoubleClicked(it);
        window->chooseDestinationFiles({destination});
        window->storagePath = output;
        // Only into output: no copy in the system colour folder.
        window->ui->saveCopyCheckBox->setChecked(false);
        window->ui->nameLineEdit->setText(name);
        // A profile left by the previous iteration is removed, so a file of this name afterwards
        // comes from the new run.
        QFile::remove(output + QLatin1Char('/') + name);
        return window;
    }
};

Fixture &fixture()
{
    // Built on the first call, which comes from a running benchmark and so after main has created
    // the QApplication. A global object would be built before it.
    static Fixture f;
    return f;
}

// Counts the opens of each file in one folder while it lives.
class OpenCounter
{
public:
    // The watch covers the files directly in the folder, not those in subfolders. IN_NONBLOCK
    // makes read() fail once the queue is empty; without it most() would wait for ever. If inotify
    // is not available, fd is negative and the result is 0 opens of 0 files.
    explicit OpenCounter(const QString &folder) : fd(inotify_init1(IN_NONBLOCK))
    {
        if (fd >= 0)
            inotify_add_watch(fd, QFile::encodeName(folder).constData(), IN_OPEN);
    }
    ~OpenCounter()
    {
        if (fd >= 0)
            close(fd);
    }
    // The most opens of any one file ending in suffix, and how many files were opened.
    std::pair<int, int> most(const char *suffix)
    {
        // The events wait in the kernel until they are read here, and reading removes them, so a
        // second call would count only what was opened since the first.
        std::map<std::string, int> opens;
        // The events are read in place through a cast pointer, so the buffer needs the alignment
        // of inotify_event.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = fd >= 0 ? read(fd, buffer, sizeof buffer) : -1;
            if (n <= 0)
                break;
            for (char *p = buffer; p < buffer + n;) {
                auto *event = reinterpret_cast<inotify_event *>(p);
                // An event on the folder itself carries no name and has len 0, so it is not
                // counted.
                if (event->len > 0) {
                    // len includes the zero bytes that pad the name, so the string is taken up to
                    // the first zero and not by len.
                    const std::string name(event->name);
                    // The name must be longer than the suffix, which also keeps the start position
                    // from going below zero. "Setting 007.ps" has 14 characters, so the comparison
                    // with ".ps" starts at 11.
                    if (name.size() > strlen(suffix) && name.compare(name.size() - strlen(suffix), std::string::npos, suffix) == 0)
                        ++opens[name];
                }
                // Events vary in length: the fixed part is followed by len bytes of name, and the
                // next event starts right after them.
                p += sizeof(inotify_event) + event->len;
            }
        }
        int top = 0;
        for (const auto &entry : opens)
            top = std::max(top, entry.second);
        return {top, int(opens.size())};
    }

private:
    int fd;
};

void BM_SettingsList200(benchmark::State &state)
{
    Fixture &f = fixture();
    // A working folder of its own, so that the list is filled from the 200 generated settings and
    // not from the shipped ones.
    const QString listWork = f.dir.path() + QStringLiteral("/listwork");
    const QString folder = listWork + QStringLiteral("/System/Templates/Profiler/ProfilerSettings");
    QDir().mkpath(folder);
    const QByteArray shipped = readFile(f.work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.ps"));
    if (shipped.isEmpty()) {
        state.SkipWithError("the shipped Printer CMYK setting is missing");
        return;
    }
    // The plain text is written outside the watched folder and overwritten for each setting; only
    // the enciphered result goes into the folder.
    const QString plain = f.dir.path() + QStringLiteral("/plain.ps");
    for (int i = 0; i < kSettingCount; ++i) {
        QFile out(plain);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The replacement works on a copy, so shipped keeps its original name tag for the next
        // round.
        out.write(QByteArray(shipped).replace("<Name>Printer CMYK</Name>", QStringLiteral("<Name>Setting %1</Name>").arg(i).toUtf8()));
        out.close();
        // The number is padded to three digits, so 7 becomes "Setting 007.ps" while the name
        // inside is "Setting 7". File names therefore sort in number order.
        MaybeEncryptedFile::encipherFile(plain, folder + QStringLiteral("/Setting %1.ps").arg(i, 3, 10, QLatin1Char('0')));
    }
    f.useWorkingFolder(listWork);
    auto window = std::make_unique<CQSProfilerWindow>(f.model.get());
    int mostOpens = 0;
    int filesOpened = 0;
    for (auto _ : state) {
        window->ui->profilerListWidget->clear();
        // Created after the settings were written and just before the fill, so the opens made
        // while preparing them are not counted. Setting up the watch and reading it are part of
        // the measured time.
        OpenCounter counter(folder);
        window->fillSettingsList();
        const auto opens = counter.most(".ps");
        mostOpens = std::max(mostOpens, opens.first);
        filesOpened = opens.second;
    }
    state.counters["items"] = window->ui->profilerListWidget->count();
    state.counters["max_opens_per_file"] = mostOpens;
    state.counters["files_opened"] = filesOpened;
    // The window goes first, while its folder is still the current one; then the shared model
    // returns to the normal working folder for the benchmarks that follow.
    window.reset();
    f.useWorkingFolder(f.work);
}
BENCHMARK(BM_SettingsList200)->Unit(benchmark::kMillisecond);

// Builds the same setting and chart with direct library calls and returns the seconds taken, or -1
// when the build reports an error. The chart is read before the clock starts, while loading the
// parameters is timed.
double bareBuildSeconds(Fixture &f, const QString &name)
{
    const QByteArray text = readFile(f.data + QStringLiteral("/FOGRA39L.txt"));
    vkpParameters p = vkpCreateParameters();
    vkpText settings = vkpCreateText();
    vkpSetText(settings, QFile::encodeName(f.work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt")).constData());
    vkpText out = vkpCreateText();
    vkpSetText(out, QFile::encodeName(f.output + QLatin1Char('/') + name).constData());
    QElapsedTimer clock;
    clock.start();
    vkpLoadParameters(p, settings);
    vkpSetParameter(p, "Description", name.toLocal8Bit().constData());
    // One chart file supplies both the device values and the measured ones, so the same text is
    // passed twice. It lives until the function returns, so the pointer stays valid during the
    // build.
    vkpSetParameter(p, "DCSData", text.constData());
    vkpSetParameter(p, "PCSData", text.constData());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int result = vkpBuildProfile(p, out, nullptr, nullptr);
    // The option is global to the process, so it is set back before anything else builds a
    // profile.
    vkpSetGlobalOption("MaxThreads", "0");
    const double seconds = clock.nsecsElapsed() / 1e9;
    vkpFreeText(out);
    vkpFreeText(settings);
    vkpFreeParameters(p);
    return result == 0 ? seconds : -1.0;
}

// FOGRA39L, Standard, through the window's run against the bare library build.
void BM_RunProfilingFogra(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("FOGRA39L.ti3 / TR006.ti3 (icc-profiles-free) are missing");
        return;
    }
    double ours = 0.0;
    double bare = 0.0;
    for (auto _ : state) {
        // The window is new in every iteration and prepared before the clock starts, so only
        // runProfiling is timed.
        auto window = f.prepared({QStringLiteral("Printer CMYK")}, f.data + QStringLiteral("/FOGRA39L.txt"), QStringLiteral("Window.icc"));
        QElapsedTimer clock;
        clock.start();
        window->runProfiling();
        const double seconds = clock.nsecsElapsed() / 1e9;
        if (window->lastRunResult != 0) {
            state.SkipWithError("the window's build failed");
            return;
        }
        // With UseManualTime the benchmark reports this value alone; preparing the window and the
        // bare build are left out of it.
        state.SetIterationTime(seconds);
        ours += seconds;
        // The bare build follows each window build directly, so both sums cover the same number of
        // runs under similar conditions.
        const double b = bareBuildSeconds(f, QStringLiteral("Bare.icc"));
        if (b <= 0) {
            state.SkipWithError("the bare build failed");
            return;
        }
        bare += b;
    }
    state.counters["bare_s"] = bare / state.iterations();
    // A ratio of the sums, not a mean of ratios: window runs of 10, 11 and 12 s against three bare
    // runs of 10 s give 33 / 30 = 1.1.
    state.counters["vs_bare"] = ours / bare;
}
BENCHMARK(BM_RunProfilingFogra)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

// Stop pressed a while into the build: the time until the run has ended.
void BM_StopToEnd(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("FOGRA39L.ti3 (icc-profiles-free) is missing");
        return;
    }
    double worst = 0.0;
    for (auto _ : state) {
        auto window = f.prepared({QStringLiteral("Printer CMYK")}, f.data + QStringLiteral("/FOGRA39L.txt"), QStringLiteral("Stopped.icc"));
        // Stays invalid until the timer has fired, which is how a run that ended earlier is
        // recognised below.
        QElapsedTimer sinceStop;
        // The timer can fire only while runProfiling handles events. The window is its context
        // object, so a timer still waiting when the iteration ends goes with the window and does
        // not touch these locals.
        QTimer::singleShot(400, window.get(), [&]() {
            sinceStop.start();
            window->startButtonClicked();
        });
        window->runProfiling();
        const double seconds = sinceStop.isValid() ? sinceStop.nsecsElapsed() / 1e9 : -1.0;
        // Both are needed: Stop must have been pressed, and the run must have ended because of it.
        // A build that finishes within 400 ms leaves seconds at -1.
        if (!window->lastRunCancelled || seconds < 0) {
            state.SkipWithError("the build ended before Stop");
            return;
        }
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
    }
    state.counters["stop_to_end_s"] = worst;
}
BENCHMARK(BM_StopToEnd)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Merge10(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("FOGRA39L.ti3 (icc-profiles-free) is missing");
        return;
    }
    QStringList files;
    for (int i = 0; i < kMergedFiles; ++i)
        files << f.data + QStringLiteral("/run%1.txt").arg(i);
    CQSProfilerWindow window(f.model.get());
    const QString merged = f.output + QStringLiteral("/run_Averaged.txt");
    for (auto _ : state) {
        // The old result is removed so that each iteration writes the file anew; the removal is
        // inside the measured time.
        QFile::remove(merged);
        if (!window.mergeMeasurementFiles(files, merged)) {
            state.SkipWithError("the merge failed");
            return;
        }
    }
}
BENCHMARK(BM_Merge10)->Unit(benchmark::kMillisecond);

// The G7 linearisation link of TR006, from Start to the curves written.
void BM_LinearizationThroughWindow(benchmark::State &state)
{
    Fixture &f = fixture();
    if (!f.ready) {
        state.SkipWithError("TR006.ti3 (icc-profiles-free) is missing");
        return;
    }
    for (auto _ : state) {
        // The setting lies one level down in the list, so the path has two steps.
        auto window = f.prepared({QStringLiteral("Linearization"), QStringLiteral("G7Lin - CMYK")}, f.data + QStringLiteral("/TR006.txt"),
                                 QStringLiteral("G7.icc"));
        QElapsedTimer clock;
        clock.start();
        window->runProfiling();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
        if (window->lastRunResult != 0) {
            state.SkipWithError("the linearisation build failed");
            return;
        }
    }
}
BENCHMARK(BM_LinearizationThroughWindow)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Test mode moves the standard paths to separate test folders, away from the user's own files.
    // It has to be set before the model asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
