// The main window's construction over a full working folder (200 workflow scripts,
// half of them enciphered, and 5,000 data files) and its language switch; the frozen
// column's row hiding against a plain table; a settings-template copy of 200 KB with
// twelve languages through the name editor.
#include "app/cqsmainwindow.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "widgets/freezetablewidget.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the construction and use of desktop widgets without showing a window. Three benchmarks
// draw on one Folder, a generated working directory plus a CModel, which is built on first use and
// kept for the rest of the run. The two row-hiding benchmarks need no Folder: each makes its own
// table model and runs the same loop, so their times compare directly. main sets the platform and
// the path mode before it creates QApplication, and runs the benchmarks, which create widgets,
// only after that.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// A working folder shared by the main-window benchmarks.
struct Folder
{
    // Members are destroyed in reverse order: the model goes before the argument list whose
    // address it was given, and the directory is deleted last.
    QTemporaryDir dir;
    QString work;
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;

    Folder()
    {
        work = dir.path();
        for (const char *tool : {"Measure", "Visualize", "Analyze", "Profiler"})
            writeFile(work + QStringLiteral("/Command/Tool/%1.ws").arg(QLatin1String(tool)),
                      QByteArrayLiteral("<Data><Header><Environment><Application>ZEP</Application></Environment></Header>"
                                        "<Workflowscript><Info><EN><Name>T</Name></EN></Info></Workflowscript></Data>"));
        for (int i = 0; i < 200; ++i) {
            const QByteArray plain = QStringLiteral("<Data><Header/><Workflowscript><Info><EN><Name>Flow %1</Name>"
                                                    "<Comment>c</Comment></EN><DE><Name>Ablauf %1</Name></DE></Info>"
                                                    "</Workflowscript></Data>")
                                         .arg(i)
                                         .toUtf8();
            const QString path = work + QStringLiteral("/Command/Workflow/Flow%1.ws").arg(i);
            // Odd numbers are enciphered, so Flow1.ws is and Flow0.ws is not, 100 of each.
            if (i % 2)
                MaybeEncryptedFile::saveEnciphered(QString::fromUtf8(plain), path);
            else
                writeFile(path, plain);
        }
        static const char *kinds[] = {"q4meas", "q4chart", "xml", "csv", "txt", "icc", "cxf", "mdl"};
        // With 8 suffixes in turn, this makes 625 empty files of each kind.
        for (int i = 0; i < 5000; ++i)
            writeFile(work + QStringLiteral("/Data%1.%2").arg(i).arg(QLatin1String(kinds[i % 8])), QByteArray());
        QSettings mirror(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin"), QSettings::IniFormat);
        mirror.setValue(QStringLiteral("UserDataPath"), work);
        // Writes the path to disk now; left to the destructor of mirror, that could happen after
        // the model has loaded its settings.
        mirror.sync();
        model = std::make_unique<CModel>(&arguments);
        (void)model->loadSettings(); // only the time counts here
    }
};

// Builds the folder at the first call, which comes from inside a benchmark and so after
// QApplication exists. Callers fetch it ahead of their timed loop, which keeps the setup out of
// the result.
Folder &folder()
{
    static Folder shared;
    return shared;
}

void BM_MainWindowConstruction(benchmark::State &state)
{
    Folder &f = folder();
    for (auto _ : state) {
        // The window is also destroyed inside the loop, so an iteration times construction and
        // teardown together.
        CQSMainWindow window(f.model.get());
        benchmark::DoNotOptimize(&window);
    }
}
BENCHMARK(BM_MainWindowConstruction)->Unit(benchmark::kMillisecond);

void BM_LanguageSwitch(benchmark::State &state)
{
    Folder &f = folder();
    CQSMainWindow window(f.model.get());
    window.setTranslator(new QTranslator, new QTranslator, new QTranslator);
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("languageCombobox"));
    const int german = combo->findData(QStringLiteral("de"));
    const int english = combo->findData(QStringLiteral("en"));
    bool toGerman = true;
    for (auto _ : state) {
        // A combo box signals a change only when its index really changes, so the target
        // alternates.
        combo->setCurrentIndex(toGerman ? german : english);
        toGerman = !toGerman;
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

std::unique_ptr<QStandardItemModel> bigTable()
{
    // Only columns 0, 20 ... 160 get items: 9 of 163, or 14,553 items in all. The model owns them.
    auto model = std::make_unique<QStandardItemModel>(1617, 163);
    for (int r = 0; r < 1617; ++r)
        for (int c = 0; c < 163; c += 20)
            model->setItem(r, c, new QStandardItem(QString::number(r * c)));
    return model;
}

// A template keeps the view's own type: QTableView::setRowHidden is not virtual, so through a
// QTableView reference a version declared in FreezeTableWidget would be passed over. One iteration
// hides or shows the 809 even rows, and the next reverses it.
template <typename View>
void hideEveryOtherRow(benchmark::State &state, View &view)
{
    view.resize(1200, 800);
    bool hide = true;
    for (auto _ : state) {
        for (int row = 0; row < 1617; row += 2)
            view.setRowHidden(row, hide);
        hide = !hide;
    }
}

void BM_FreezeTableSetRowHidden(benchmark::State &state)
{
    auto model = bigTable();
    FreezeTableWidget view(model.get());
    hideEveryOtherRow(state, view);
}
BENCHMARK(BM_FreezeTableSetRowHidden)->Unit(benchmark::kMillisecond);

void BM_PlainTableSetRowHidden(benchmark::State &state)
{
    auto model = bigTable();
    QTableView view;
    view.setModel(model.get());
    hideEveryOtherRow(state, view);
}
BENCHMARK(BM_PlainTableSetRowHidden)->Unit(benchmark::kMillisecond);

void BM_EditorSaveLargeTemplate(benchmark::State &state)
{
    Folder &f = folder();
    const QStringList codes{"DE", "FR", "IT", "ES", "NL", "PL", "CS", "JA", "KO", "CN", "TW", "PT"};
    QString languages;
    for (const QString &code : codes)
        languages += QStringLiteral("<%1><Name>Name %1</Name><Comment>Comment %1</Comment></%1>").arg(code);
    QString payload;
    // A row has 79 characters, so the loop ends after 2,593 rows with 204,847 characters.
    while (payload.size() < 200 * 1024)
        payload += QStringLiteral("<Row><FilterGroup>WtPt</FilterGroup><Value>0.123456 0.654321 0.5</Value></Row>\n");
    const QString source = f.work + QStringLiteral("/System/Templates/Visualize/ListView/ListViewSubSettings/Filtering/Big.lvs");
    // One arg call with both strings fills the markers in a single pass, so text inside the first
    // cannot be taken for a marker.
    writeFile(source, QStringLiteral("<Data><Header><Environment><Application>ZEP</Application><MinAppVersion>1.0"
                                     "</MinAppVersion></Environment></Header><FilteringSetting><Info><EN><Name>Big</Name>"
                                     "<Comment>c</Comment></EN>%1</Info><FilterAttributes>a</FilterAttributes>%2"
                                     "</FilteringSetting></Data>")
                          .arg(languages, payload)
                          .toUtf8());
    // Every run saves under a new name: the benchmark library calls this more than once.
    static int n = 0;
    for (auto _ : state) {
        CQSSettingFileNameEditor editor(f.model.get(), source, QStringLiteral("Filter"));
        editor.findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"))->setText(QStringLiteral("Big%1").arg(n++));
        editor.savePushButtonClicked();
        if (editor.result() != 1)
            state.SkipWithError("the save failed");
    }
}
BENCHMARK(BM_EditorSaveLargeTemplate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so a later change would have
    // no effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
