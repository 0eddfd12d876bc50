/*
 * Tests the profiler window from its plain rules up to whole builds, mostly by clicking and typing
 * as a user does, and checks the profiles with Little CMS and, where installed, ArgyllCMS and the
 * lcms tools. One CModel works in a temporary folder holding a copy of the shipped templates;
 * tests open the window from it, choose a setting and data, start the build and read status and
 * files. Modal dialogs block the click that opens them, so their answers are armed beforehand with
 * timers. Some tests need files of earlier ones, such as builtProfile, and skip without them.
 */
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "core/profilebuildstate.h"
#include "core/qsversion.h"
#include "colour/cqscolorcalculator.h"
#include "core/maybeencryptedfile.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "profiler/profilerrules.h"
#include "ui_profilerwindow.h"
#include "../../drawntext.h"
#include "../../replacecheck.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QTabBar>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTemporaryFile>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <cmath>
#include <cstdio>
#include <unistd.h>
#include <functional>

// Both types are used as columns of a test table, and QTest can store and fetch just those types
// that the meta type system knows.
Q_DECLARE_METATYPE(CopyNote)
Q_DECLARE_METATYPE(CopyNotes)

using namespace ProfilerRules;

namespace {

// The two charts come from an installed system package. They are read from here and copied before
// use; initTestCase skips the whole program when one of them is missing.
const QString kFogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
const QString kTr006 = QStringLiteral("/usr/share/color/icc/TR006.ti3");
// Largest change, in percent, that the G7 correction of TR006 may make to a channel.
constexpr double kNearIdentity = 8.0;

// Copies a folder with its subfolders, calling itself for each folder found. Hidden entries are
// not listed and so not copied, and QFile::copy does not overwrite a file that exists already.
// Copy errors are not reported here, so the caller checks for a file it needs.
void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            copyTree(info.filePath(), to + QLatin1Char('/') + info.fileName());
        else
            QFile::copy(info.filePath(), to + QLatin1Char('/') + info.fileName());
    }
}

// Makes the parent folders as needed and replaces earlier contents. The QVERIFY returns from this
// helper alone: the test is marked as failed when the file cannot be opened, but the caller
// continues.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened and an empty file both give an empty array. Tests that depend on
// the contents therefore check for non-empty bytes before comparing two files.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next modal dialog (a file dialog with the files, a message box with
// its default) from the event loop the dialog runs.
void answerNextDialog(const std::function<void(QWidget *)> &answer)
{
    // Must be called before the action that opens the dialog, because that action does not return
    // while the dialog runs. The timer is made on the heap since the caller may have returned by
    // the time it fires, and it holds its own copy of answer. Variables that answer refers to must
    // live until the dialog has come. An answer that finds no dialog stays armed and takes the
    // next one that appears.
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before the answer runs: an answer can click a button that opens a further
            // dialog, and a running timer would then apply the same answer to that one too.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

void answerFileDialog(const QStringList &files)
{
    answerNextDialog([files](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // The cast relies on the attribute set in initTestCase that turns native dialogs off. A
        // native dialog would not offer its name field as a Qt child widget.
        QVERIFY(dialog);
        // Several files are named as the dialog's own line shows them: quoted names
        // in its current folder.
        dialog->setDirectory(QFileInfo(files.first()).path());
        QStringList names;
        for (const QString &f : files)
            names << QLatin1Char('"') + QFileInfo(f).fileName() + QLatin1Char('"');
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(line);
        // A single name is entered as it is. Two files become one line such as "FOGRA39L.txt"
        // "run2.txt", with the quotes and a blank between, which the dialog splits again.
        line->setText(files.size() == 1 ? QFileInfo(files.first()).fileName() : names.join(QLatin1Char(' ')));
        // QFileDialog declares accept() protected while QDialog has it public. The call through
        // the base class is virtual, so the file dialog's own accept still runs and reads the
        // line.
        static_cast<QDialog *>(dialog)->accept();
    });
}

// The system colour folder, as the window finds it.
QString colourFolder()
{
    // The environment is read at each call, so the result follows a changed XDG_DATA_HOME or home
    // folder. On a system without the variable it is .local/share/icc in the home folder.
    return qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")) + QStringLiteral("/icc");
}

QString profileText(cmsHPROFILE profile, cmsInfoType type)
{
    // The buffer starts filled with zeros, so the text is terminated, and a profile without the
    // requested text gives an empty string.
    wchar_t buffer[256] = {0};
    cmsGetProfileInfo(profile, type, "en", "US", buffer, 255);
    return QString::fromWCharArray(buffer);
}

// Picks an entry as a user does with the keyboard in the open list: the combo
// reports it as activated, and a disabled entry is refused.
bool chooseComboItem(QComboBox *combo, int index)
{
    // The popup is opened because the entry's flags and the Return key are handled by the list
    // view inside it. True means that the list closed on the choice. For an entry that is missing
    // or disabled the popup is closed again and nothing is chosen, so tests can also use the
    // result to see whether an entry could be picked.
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex entry = view->model()->index(index, combo->modelColumn());
    if (!entry.isValid() || !(entry.flags() & Qt::ItemIsEnabled)) {
        combo->hidePopup();
        return false;
    }
    view->setCurrentIndex(entry);
    QTest::keyClick(view, Qt::Key_Return);
    return !view->isVisible();
}

int comboIndexWhereDataHas(const QComboBox *combo, const QString &word)
{
    // Searches the stored data and not the visible text, which may be translated. The word may
    // stand anywhere in the data; the first entry that contains it wins, and -1 means none does.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString().contains(word))
            return i;
    return -1;
}

bool comboEntryEnabled(const QComboBox *combo, int index)
{
    // Reads the flag from the model without opening the list, so looking at an entry has no effect
    // on the window.
    return combo->model()->index(index, combo->modelColumn()).flags() & Qt::ItemIsEnabled;
}

// Answers the next modal folder chooser with the folder.
void answerFolderDialog(const QString &folder)
{
    // Like the file dialog answer, but the full path goes into the name line, since a folder is
    // the thing chosen and not an entry inside the current one.
    answerNextDialog([folder](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        dialog->setDirectory(folder);
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(line);
        line->setText(folder);
        static_cast<QDialog *>(dialog)->accept();
    });
}

// Answers the next `count` message boxes with Yes, keeping their titles.
// With `faults`, each box is checked as the question before `replaced` is replaced.
void answerBoxesWithYes(int count, QStringList *titles, QStringList *faults = nullptr, const QString &replaced = QString())
{
    // Ends the chain: with a count of 2 the first box arms the answer with 1, the second arms it
    // with 0, and that call returns here without a new timer.
    if (count <= 0)
        return;
    answerNextDialog([count, titles, faults, replaced](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        titles->append(box->windowTitle());
        if (faults) {
            // An empty string from the check means the question reads as expected, so faults stays
            // empty when all is well and a test can print what it holds otherwise.
            const QString found = replacecheck::faults(box, replacecheck::expected({replaced}));
            if (!found.isEmpty())
                faults->append(found);
        }
        // Armed before the click, because the click can lead the program straight into the next
        // question. Armed afterwards, the answer would come only once that question was closed by
        // someone else.
        answerBoxesWithYes(count - 1, titles, faults, replaced);
        box->button(QMessageBox::Yes)->click();
    });
}

// Runs an outside tool; its standard output, empty when it is missing or fails.
QString runTool(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray())
{
    // The four cases of no output (tool missing, not started within 10 seconds, not finished
    // within two minutes, exit code other than 0) all give an empty string. Callers treat that as
    // "no outside check possible" and pass over the comparison.
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForStarted(10000))
        return QString();
    process.write(input);
    // Closing the channel gives the tool the end of its input. A tool that reads lines until the
    // end would otherwise wait until the time limit.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QVector<double> numbersOf(const QString &line)
{
    // Splits at blanks and drops empty parts, so columns lined up with several blanks read
    // correctly. A word that is no number becomes 0, so callers check the count of values, which
    // shows a line of another shape.
    QVector<double> values;
    for (const QString &word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << word.toDouble();
    return values;
}

// The device values of the data rows of a CGATS file, in the order of the given
// columns.
QVector<QVector<double>> cgatsRows(const QString &file, const QStringList &columns)
{
    QVector<QVector<double>> rows;
    // A null handle means that Little CMS could not parse the file; the result is then empty,
    // which the caller notices by the number of rows.
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
    if (!it8)
        return rows;
    const int count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < count; ++r) {
        QVector<double> row;
        // The column's place is looked up by its name, so the result follows the order the caller
        // asks for and not the order in the file.
        for (const QString &column : columns)
            row << cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, column.toLatin1().constData()));
        rows << row;
    }
    cmsIT8Free(it8);
    return rows;
}

} // namespace

class tst_ProfilerWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // The model is given the address of this list, so it stands before the model and is destroyed
    // after it.
    QStringList args;
    std::unique_ptr<CModel> model;
    QString work;       // the working folder
    QString data;       // the measurement files (copied as .txt)
    QString output;     // where profiles go
    // Path of the profile that buildPrinterProfile makes. It stays empty when that test did not
    // get so far, and the tests that need the profile skip themselves then. They have to stand
    // after it, since Qt Test runs the slots in their order of declaration.
    QString builtProfile;
    // The program's texts in the language a test shows; taken away after each test.
    std::unique_ptr<QTranslator> language;

    bool useLanguage(const QString &name)
    {
        // English is the language of the texts in the source, so it needs no translator. For
        // another language false means that the file could not be loaded or installed. Call this
        // after picking an entry with item() or choose(), which look for the English names.
        if (name == QLatin1String("en"))
            return true;
        language = std::make_unique<QTranslator>();
        return language->load(model->resourcesPath + QLatin1Char('/') + name + QStringLiteral(".qm"))
            && QCoreApplication::installTranslator(language.get());
    }
    // The window's result text of a build that named copies, in the language shown.
    static QString namedCopiesResult(const QString &profile, const QString &measurement, const QString &notes)
    {
        // Uses the same translation contexts and source texts as the window, so the expected text
        // follows the language installed at the time of the call. The two values go in with a
        // single arg() call: a percent sign with a digit inside the path is then not taken for a
        // second place to fill.
        return QCoreApplication::translate("CQSProfilerWindow", "Profiling OK: %1").arg(profile) + QLatin1Char('\n')
            + QCoreApplication::translate("CQSProfilerWindow", "Copies of patches printed more than once in %1:\n%2").arg(measurement, notes);
    }

    // The window as opened, with the copy its first storage setting keeps in the system
    // colour folder turned off unless `asInstalled`: these builds store only where the
    // test says.
    CQSProfilerWindow *open(bool asInstalled = false)
    {
        // 0 is success. When a window is open already it is raised and kept, so a test that wants
        // a new one closes the old one first.
        if (model->profiler->CreateModuleWindow() != 0)
            return nullptr;
        CQSProfilerWindow *window = model->profiler->window;
        if (asInstalled)
            return window;
        QCheckBox *copy = window->ui->saveCopyCheckBox;
        if (copy->isChecked())
            QTest::mouseClick(copy, Qt::LeftButton, {}, QPoint(6, copy->height() / 2));
        // Null when the box is still ticked after the click. The caller's check then stops the
        // test before a build can store a copy in the colour folder.
        return copy->isChecked() ? nullptr : window;
    }
    void closeWindow(CQSProfilerWindow *window)
    {
        window->close();
        // Carries out the delayed deletion at once, since the test does not return to the event
        // loop here. Several tests check straight afterwards that the profiler no longer holds a
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QListWidgetItem *item(CQSProfilerWindow *window, const QString &text)
    {
        // Looks for the exact visible name, so a shipped setting is found by its English name
        // while the list is shown in English. Null when the list, as currently filled, has no such
        // entry; entries of other folders are not found.
        const auto found = window->ui->profilerListWidget->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickItem(CQSProfilerWindow *window, QListWidgetItem *it)
    {
        QListWidget *list = window->ui->profilerListWidget;
        // A refilled list lays its items out lazily.
        list->doItemsLayout();
        // The click below uses the entry's rectangle in the visible part of the list, so the entry
        // is scrolled into view first. The event goes to the viewport because that is the widget
        // which receives the mouse in an item view.
        list->scrollToItem(it);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
    }
    // Chooses the setting and the destination through the window, as a user does.
    void choose(CQSProfilerWindow *window, const QString &setting, const QStringList &destinations)
    {
        // The setting comes before the data because the choice of setting decides what the
        // destination button asks for. A check that fails in here returns from this helper alone,
        // with the test marked as failed.
        QListWidgetItem *it = item(window, setting);
        QVERIFY2(it, qPrintable(setting));
        clickItem(window, it);
        QCOMPARE(window->settingFile.endsWith(setting + QStringLiteral(".ps")), true);
        // The answer is armed before the click, which does not return until the file dialog is
        // closed. Several files can be given when they lie in one folder; the window then merges
        // them.
        answerFileDialog(destinations);
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // A skip in initTestCase skips all tests of the program. It stands before the model is
        // made, so nothing has to be undone.
        if (!QFile::exists(kFogra) || !QFile::exists(kTr006))
            QSKIP("icc-profiles-free is not installed");
        model = std::make_unique<CModel>(&args);
        work = dir.path() + QStringLiteral("/work");
        data = dir.path() + QStringLiteral("/data");
        output = dir.path() + QStringLiteral("/out");
        QDir().mkpath(data);
        QDir().mkpath(output);
        // Both folders are pointed into the temporary folder before the vocabulary is built and
        // the templates are copied, so that settings, temporary files and the default place for
        // profiles belong to this run.
        model->dataCenter->workingFolder = work;
        model->dataCenter->userDataFolder = work;
        (void)model->dataCenter->buildVocabulary(); // always 0
        copyTree(model->resourcesPath + QStringLiteral("/System/Templates/Profiler"), work + QStringLiteral("/System/Templates/Profiler"));
        // copyTree reports no errors, so one file deep inside the tree stands for the rest: it is
        // there when the subfolders were followed.
        QVERIFY(QFile::exists(work + QStringLiteral("/System/Templates/Profiler/ReferenceProfiles/CMYK/DefaultCMYK.icc")));
        QVERIFY(QFile::copy(kFogra, data + QStringLiteral("/FOGRA39L.txt")));
        QVERIFY(QFile::copy(kTr006, data + QStringLiteral("/TR006.txt")));
    }

    // ---- rules without a window

    // The notes the library hands over, as the window words them in German: the patch
    // names (an id holding brackets too) and figures carried over, one line for each
    // kind where more than four copies are named, and the true reason for each copy kept.
    static CopyNote note(CopyNote::Kind kind, const QString &id, int row, const QString &device, QVector<double> lab,
                         const QString &otherId, int otherRow, int others, QVector<double> otherLab, double move, int copies = 2,
                         bool byNeighbours = false)
    {
        // Builds one note from plain values so that the table below stays readable. The two
        // colours are copied into the note's own arrays, so the lists passed in must hold three
        // values, as they do in the table.
        CopyNote n;
        n.kind = kind;
        n.id = id;
        n.row = row;
        n.device = device;
        std::copy(lab.begin(), lab.end(), n.lab);
        n.otherId = otherId;
        n.otherRow = otherRow;
        n.others = others;
        std::copy(otherLab.begin(), otherLab.end(), n.otherLab);
        n.deltaE00 = move;
        n.copies = copies;
        n.byNeighbours = byNeighbours;
        return n;
    }
    void copyNotesText_data()
    {
        QTest::addColumn<CopyNotes>("notes");
        QTest::addColumn<QString>("shown");
        // This colour carries the bracketed name "A (1)", so the expected text shows that brackets
        // of the name and brackets of the message do not get mixed up.
        const CopyNote cyan = note(CopyNote::SetAside, QStringLiteral("A (1)"), 9, QStringLiteral("CMYK 100 0 0 0"), {99, -37, -50},
                                   QString(), 73, 1, {55, -37, -50}, 2.5, 3);
        // Seven equal notes exceed the limit of four, so one summary line is expected that counts
        // them and describes the first in full. The note has no name for the other copy, and the
        // text then speaks of its row 73 alone.
        QTest::newRow("set aside, many") << CopyNotes(7, cyan)
            << "7 Wiederholungen mehrfach gedruckter Felder als Fehlmessung beiseitegelassen, jede abseits der Wiederholung, die mit den "
               "anderen Wiederholungen oder den Nachbarfeldern übereinstimmt; die erste, Feld A (1) (Datenzeile 9) (CMYK 100 0 0 0): L* 99.0 "
               "a* -37.0 b* -50.0; Datenzeile 73 stimmt mit den anderen Wiederholungen überein und zeigt L* 55.0 a* -37.0 b* -50.0";
        CopyNotes kept;
        // The largest of the six moves, 1.83, is the second, so the summary has to search for it
        // and cannot take the first or last note.
        for (double move : {1.2, 1.83, 1.1, 1.4, 1.05, 1.3})
            kept << note(CopyNote::KeptUndecided, QStringLiteral("40"), 240, QStringLiteral("CMYK 0 0 0 40"), {60, 0, 0}, QString(), 2, 1,
                         {58, 0, 0}, move);
        QTest::newRow("kept, many") << kept
            << "Die Wiederholungen von 6 mehrfach gedruckten Feldern werden gemittelt, obwohl je eine Wiederholung den Mittelwert ihres "
               "Feldes um mehr als 1.0 ΔE00 verschiebt, am meisten Feld 40 (Datenzeile 240) (CMYK 0 0 0 40), um 1.83 ΔE00; weder die "
               "anderen Wiederholungen noch die Nachbarfelder zeigen, welche Wiederholungen richtig sind";
        // Two of the six get another reason, among them the one with the largest move. The
        // expected text counts these 2 apart and keeps the undecided reason for the other four.
        kept[1].kind = CopyNote::KeptWithinSpread;
        kept[4].kind = CopyNote::KeptWithinSpread;
        QTest::newRow("kept, many, some within the usual spread") << kept
            << "Die Wiederholungen von 6 mehrfach gedruckten Feldern werden gemittelt, obwohl je eine Wiederholung den Mittelwert ihres "
               "Feldes um mehr als 1.0 ΔE00 verschiebt, am meisten Feld 40 (Datenzeile 240) (CMYK 0 0 0 40), um 1.83 ΔE00; davon liegen 2 "
               "innerhalb der üblichen Streuung der Datei, und bei den übrigen zeigen weder die anderen Wiederholungen noch die "
               "Nachbarfelder, welche Wiederholungen richtig sind";
        // The notes are passed with the kept copy first, yet the set-aside one is expected first,
        // so the text is grouped by kind. The kept note has no patch name and two other copies:
        // the text then gives the row alone and calls the compared colour a median.
        QTest::newRow("kept among several, and a copy set aside by its neighbours")
            << CopyNotes{note(CopyNote::KeptUndecided, QString(), 5, QStringLiteral("CMYK 10 10 0 0"), {80, 1, 9}, QString(), 0, 2,
                              {80.1, 1.1, 2}, 2.95, 3),
                         note(CopyNote::SetAside, QStringLiteral("1367"), 1367, QStringLiteral("CMYK 0 0 0 0"), {95, 0, 3.9},
                              QStringLiteral("1"), 1, 1, {95, 0, -2}, 2.8, 2, true)}
            << "Feld 1367 (Datenzeile 1367) (CMYK 0 0 0 0) als Fehlmessung beiseitegelassen: L* 95.0 a* 0.0 b* 3.9; Feld 1 (Datenzeile 1) "
               "stimmt mit den Nachbarfeldern überein und zeigt L* 95.0 a* 0.0 b* -2.0\n"
               "Datenzeile 5 (CMYK 10 10 0 0) beibehalten, obwohl die Messung den Mittelwert der 3 Wiederholungen um 2.95 ΔE00 "
               "verschiebt: L* 80.0 a* 1.0 b* 9.0; die anderen Wiederholungen zeigen im Median L* 80.1 a* 1.1 b* 2.0; weder die "
               "anderen Wiederholungen noch die Nachbarfelder zeigen, welche richtig ist";
        // The move 1.4 appears as 1.40: moves are shown with two decimals and colour values with
        // one.
        QTest::newRow("kept within the usual spread")
            << CopyNotes{note(CopyNote::KeptWithinSpread, QStringLiteral("2025"), 953, QStringLiteral("CMYK 0 0 0 100"), {36.4, 3.3, 3.8},
                              QStringLiteral("25"), 25, 1, {37.1, 1.5, 4.9}, 1.4)}
            << "Feld 2025 (Datenzeile 953) (CMYK 0 0 0 100) beibehalten, obwohl die Messung den Mittelwert der 2 Wiederholungen um 1.40 "
               "ΔE00 verschiebt: L* 36.4 a* 3.3 b* 3.8; Feld 25 (Datenzeile 25) zeigt dagegen L* 37.1 a* 1.5 b* 4.9; die Wiederholungen "
               "liegen innerhalb der üblichen Streuung der Datei";
    }
    void copyNotesText()
    {
        QFETCH(CopyNotes, notes);
        QFETCH(QString, shown);
        QVERIFY(useLanguage(QStringLiteral("de")));
        // The two colons are needed: inside this class the plain name means the test itself, which
        // takes no arguments.
        QCOMPARE(::copyNotesText(notes), shown);
    }

    void pureInkMask_data()
    {
        QTest::addColumn<QString>("checked");
        QTest::addColumn<quint32>("mask");
        // The first and third rows expect the same value: ticking the solids of c and m without y
        // changes nothing against no tick at all. The last row writes its value as a sum, 524288 +
        // 8 + 1 = 524297.
        QTest::newRow("nothing") << QString() << quint32(524288);
        QTest::newRow("all fourteen") << QStringLiteral("kc,cc,mc,yc,rc,gc,bc,ks,cs,ms,ys,rs,gs,bs") << quint32(66584665);
        QTest::newRow("c and m solids without y") << QStringLiteral("cs,ms") << quint32(524288);
        QTest::newRow("k channel and solid") << QStringLiteral("kc,ks") << quint32(524288 + 8 + 1);
    }
    void pureInkMask()
    {
        QFETCH(QString, checked);
        QFETCH(quint32, mask);
        const QStringList on = checked.split(QLatin1Char(','), Qt::SkipEmptyParts);
        PureInks inks;
        // The pointers and the names below run in the same order, entry by entry. A new box has to
        // go into both at the same place, and the count in the loop has to grow with them.
        bool *fields[] = {&inks.kChannel, &inks.cChannel, &inks.mChannel, &inks.yChannel, &inks.rChannel, &inks.gChannel, &inks.bChannel,
                          &inks.kSolids,  &inks.cSolids,  &inks.mSolids,  &inks.ySolids,  &inks.rSolids,  &inks.gSolids,  &inks.bSolids};
        const char *names[] = {"kc", "cc", "mc", "yc", "rc", "gc", "bc", "ks", "cs", "ms", "ys", "rs", "gs", "bs"};
        for (int i = 0; i < 14; ++i)
            *fields[i] = on.contains(QLatin1String(names[i]));
        QCOMPARE(dlOptimizeExceptions(inks), mask);
    }

    void multicolorInkMax_data()
    {
        QTest::addColumn<QString>("inkMax");
        QTest::addColumn<int>("inks");
        QTest::addColumn<QString>("sent");
        // The setting names four inks, the chart has six: the missing numbers are filled with 0 in
        // front of the word, so "100 100 100 100 AutoCMY" becomes "100 100 100 100 0 0 AutoCMY".
        // With as many numbers as inks the text stays as it is.
        QTest::newRow("five words, six inks") << "100 100 100 100 AutoCMY" << 6 << "100 100 100 100 0 0 AutoCMY";
        QTest::newRow("four words, six inks") << "100 100 100 100" << 6 << "100 100 100 100 0 0";
        QTest::newRow("four inks") << "100 100 100 90 Lock" << 4 << "100 100 100 90 Lock";
    }
    void multicolorInkMax()
    {
        QFETCH(QString, inkMax);
        QFETCH(int, inks);
        QFETCH(QString, sent);
        // The namespace is spelled out because the test has the same name as the function and
        // would hide it. The second check shows that channels are counted from 0: six inks give 0
        // to 5.
        QCOMPARE(ProfilerRules::multicolorInkMax(inkMax, inks), sent);
        QCOMPARE(inkSplitChannels(6), QStringLiteral("0 1 2 3 4 5"));
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::newRow("plain") << "Proof" << int(NameOk);
        QTest::newRow("spaces only") << "   " << int(NameOk);
        // The literal is split before the f on purpose. Since f is a hexadecimal digit, "\xbcf"
        // would be read as one longer escape; as two pieces the bytes are the two of a small u
        // umlaut, followed by f.
        QTest::newRow("umlaut") << QString::fromUtf8("Pr\xc3\xbc""f") << int(NameMultibyte);
        QTest::newRow("slash") << "a/b" << int(NameSpecialCharacter);
        QTest::newRow("quote") << "a\"b" << int(NameSpecialCharacter);
        QTest::newRow("empty") << "" << int(NameEmpty);
        // The limit is tested with a name of 250 letters below the folder /tmp/P. The problem
        // kinds travel through the table as plain int, so the enumeration needs no meta type.
        QTest::newRow("too long") << QString(250, QLatin1Char('x')) << int(NameTooLong);
    }
    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(int(profileNameProblem(name, QStringLiteral("/tmp/P"))), problem);
    }

    void outputNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("path");
        QTest::newRow("Proof") << "Proof" << false << "/P/Proof.icc";
        QTest::newRow("Proof.icc") << "Proof.icc" << false << "/P/Proof.icc";
        QTest::newRow("Proof.ICC") << "Proof.ICC" << false << "/P/Proof.ICC";
        // A dot alone does not make an extension: "g7.run.2" keeps its end and gets .icc added,
        // while the known ending of "Proof.txt" is exchanged. On the command line the name is
        // taken as given, without any extension.
        QTest::newRow("dotted name") << "g7.run.2" << false << "/P/g7.run.2.icc";
        QTest::newRow("known extension") << "Proof.txt" << false << "/P/Proof.icc";
        QTest::newRow("--cli Proof") << "Proof" << true << "/P/Proof";
    }
    void outputNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, commandLine);
        QFETCH(QString, path);
        QCOMPARE(outputProfilePath(QStringLiteral("/P"), name, commandLine), path);
    }

    void paperWhiteAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three numbers") << "95 0.5 -3" << false;
        // Three numbers are refused and a fourth word is needed, where even the empty one after a
        // trailing blank counts. So "95 0.5 -3" fails and "95 0.5 -3 " passes.
        QTest::newRow("fourth word") << "95 0.5 -3 Lab" << true;
        QTest::newRow("trailing blank") << "95 0.5 -3 " << true;
        QTest::newRow("empty") << "" << false;
    }
    void paperWhiteAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        // The array is looked at after accepted answers alone; what it holds after a refused one
        // is left open. The first and last number suffice to show that the order is kept.
        float lab[3] = {0, 0, 0};
        QCOMPARE(parsePaperWhite(answer, lab), accepted);
        if (accepted) {
            QCOMPARE(lab[0], 95.0f);
            QCOMPARE(lab[2], -3.0f);
        }
    }

    void storageLastMatchWins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        // The result is the row of the storage combo box: 0 the data path, 2 the desktop, 3 a
        // folder of one's own. An unknown text falls back to 0, while the operating system's
        // folder gives -1, as it is no row of that box.
        QTest::newRow("data path and desktop") << "Data Path, Desktop" << 2;
        QTest::newRow("operating system") << "Operating System" << -1;
        QTest::newRow("nothing") << "Somewhere" << 0;
        QTest::newRow("custom") << "Custom Path" << 3;
    }
    void storageLastMatchWins()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(storageLocationIndex(text), index);
    }

    void numberProblems_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("why");  // empty: taken
        QTest::newRow("grid 17") << QByteArray("GridA2B1") << QByteArray("17") << QByteArray();
        QTest::newRow("grid 1e300") << QByteArray("GridA2B1") << QByteArray("1e300") << QByteArray("1e300 lies outside 0 to 255");
        QTest::newRow("grid nan") << QByteArray("GridB2A1") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
        // 3000000000 is larger than a 32-bit int can hold, and so is 1e300. The expected message
        // still shows the number as it was written, so the range is checked before any conversion
        // to a whole number.
        QTest::newRow("size beyond int") << QByteArray("ProfileSize") << QByteArray("3000000000") << QByteArray("3000000000 lies outside 0 to 3");
        QTest::newRow("intent -1e10") << QByteArray("RenderingIntent") << QByteArray("-1e10") << QByteArray("-1e10 lies outside 0 to 3");
        QTest::newRow("mask negative") << QByteArray("DLOptimizeExceptions") << QByteArray("-1") << QByteArray("-1 lies outside 0 to 4294967295");
        // The largest 32-bit value is still accepted and -1 is not, so this key is judged as an
        // unsigned number.
        QTest::newRow("mask 2^32-1") << QByteArray("DLOptimizeExceptions") << QByteArray("4294967295") << QByteArray();
        QTest::newRow("black generation inf") << QByteArray("BlackGeneration") << QByteArray("inf") << QByteArray("\"inf\" is not a finite number");
        // Far beyond what the black generation means (-2 to 3).
        QTest::newRow("black generation 1e300") << QByteArray("BlackGeneration") << QByteArray("1e300") << QByteArray("1e300 lies outside -10 to 10");
        QTest::newRow("no number") << QByteArray("GridLink") << QByteArray("auto") << QByteArray("\"auto\" is not a number");
        QTest::newRow("letter O for a zero") << QByteArray("InkTotal") << QByteArray("3OO") << QByteArray("\"3OO\" is not a number");
        QTest::newRow("lightness nan") << QByteArray("PerceptualLightnessCorrection") << QByteArray("nan") << QByteArray("\"nan\" is not a finite number");
        // One bad word spoils a value made of several, and the message quotes that word by itself
        // while the whole value stands in front of the brackets.
        QTest::newRow("ink max nan") << QByteArray("InkMax") << QByteArray("nan 100 100 100 AutoCMY") << QByteArray("\"nan\" is not a finite number");
        QTest::newRow("white point nan") << QByteArray("WhiteXYZCorrection") << QByteArray("nan nan nan") << QByteArray("\"nan\" is not a finite number");
        QTest::newRow("exceptions 1e300") << QByteArray("PerceptualExceptions") << QByteArray("1e300") << QByteArray("1e300 lies outside 0 to 255");
        QTest::newRow("ink max as shipped") << QByteArray("InkMax") << QByteArray("100 100 100 100 AutoCMY") << QByteArray();
        // The bounds differ by key: 255 is the upper end for GridA2B1 and too much for GridB2A0,
        // which ends at 65.
        QTest::newRow("inverse grid beyond its bound") << QByteArray("GridB2A0") << QByteArray("255") << QByteArray("255 lies outside 0 to 65");
    }
    void numberProblems()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, why);
        vkpParameters parameters = vkpCreateParameters();
        // Setting the value succeeds even for the bad ones, so the parameter set does no checking
        // of its own and numberProblem is what finds them.
        QCOMPARE(vkpSetParameter(parameters, key.constData(), value.constData()), 0);
        const QString problem = numberProblem(parameters);
        // Freed before the comparison, because a failing QCOMPARE returns at once and would skip a
        // call placed after it.
        vkpFreeParameters(parameters);
        // An empty string means no problem. Otherwise the text is key, value and reason, for
        // example "GridA2B1=1e300 (1e300 lies outside 0 to 255)".
        QCOMPARE(problem, why.isEmpty() ? QString() : QString::fromLatin1(key + '=' + value + " (" + why + ')'));
    }

    void mergeFactorAndPictures_data()
    {
        QTest::addColumn<float>("b");
        QTest::addColumn<int>("factor");
        // The factor falls as b gets closer to zero: 75 at -10, 50 at -6, 29 at -4 and 0 from -2
        // on. A b of -1, where nothing was determined, gives 0 as well and needs no special
        // treatment by the caller.
        QTest::newRow("-6") << -6.0f << 50;
        QTest::newRow("-10") << -10.0f << 75;
        QTest::newRow("-4") << -4.0f << 29;
        QTest::newRow("-2") << -2.0f << 0;
        QTest::newRow("undetermined") << -1.0f << 0;
    }
    void mergeFactorAndPictures()
    {
        QFETCH(float, b);
        QFETCH(int, factor);
        QCOMPARE(int(std::round(defaultMergeFactor(b))), factor);
        // The pictures exist in steps of 5, and the edges are what is tested: 5 still shows
        // picture 0, 6 shows the one for 5, 99 the one for 95, and 100 has a picture of its own.
        const int strengths[] = {0, 1, 5, 6, 99, 100};
        const int pictures[] = {0, 0, 0, 5, 95, 100};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(gcrPictureStep(strengths[i]), pictures[i]);
    }

    // Every value the tab sends is checked; the first refused key ends the write.
    void advancedWriteChecksEveryKey()
    {
        vkpParameters p = vkpCreateParameters();
        // The fields not set here keep the defaults of the structure, and the checks below count
        // on them, such as 0 for GridB2A2 and the ink limits of 100 with AutoCMY.
        AdvancedValues v;
        v.profileSize = QStringLiteral("3");
        v.perceptualPureBlack = QStringLiteral("1");
        v.perceptualPureGray = QStringLiteral("4");
        const QString temp = dir.path() + QStringLiteral("/tempProfiler.txt");
        // Old contents are put in place first. Their absence afterwards shows that the file is
        // written anew and not added to.
        writeFile(temp, "stale");
        QCOMPARE(writeAdvancedParameters(p, v, temp), 0);
        // The two choices go into one key as a sum: 1 for pure black and 4 for pure grey give 5.
        // With no such choice for the colorimetric intent, its key is 0.
        QCOMPARE(parameter(p, "PerceptualExceptions"), QStringLiteral("5"));
        QCOMPARE(parameter(p, "GridB2A2"), QStringLiteral("0"));
        QCOMPARE(parameter(p, "ColorimetricExceptions"), QStringLiteral("0"));
        QVERIFY(!readFile(temp).contains("stale"));
        QVERIFY(readFile(temp).contains("InkMax=100 100 100 100 AutoCMY"));
        // A save that fails leaves no file that a custom setting could be made from.
        QString failed;
        // The folder does not exist, so saving fails after the keys were accepted. The name
        // reported is then that of the file, without its folder.
        QVERIFY(writeAdvancedParameters(p, v, dir.path() + QStringLiteral("/missing/tempProfiler.txt"), &failed) != 0);
        QCOMPARE(failed, QStringLiteral("tempProfiler.txt"));
        // With no parameter set the very first key is refused, and its name, InkMax, comes back.
        // That also fixes InkMax as the first key to be written.
        QVERIFY(writeAdvancedParameters(nullptr, v, QString(), &failed) != 0);
        QCOMPARE(failed, QStringLiteral("InkMax"));
        vkpFreeParameters(p);
    }

    // A window left open by a failed test would be raised for the next one.
    void cleanup()
    {
        if (CQSProfilerWindow *window = model ? model->profiler->window : nullptr) {
            // A window that is still building refuses to close and would open a box that nobody
            // answers, so it is left alone here.
            if (!window->isBuilding())
                closeWindow(window);
        }
        // Taken out of the application before the object is destroyed, so that the texts fall back
        // to English for the next test.
        if (language)
            QCoreApplication::removeTranslator(language.get());
        language.reset();
    }

    // ---- the window

    void settingsListAndFolders()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // Before a setting is chosen the data row names no printer, and the bar shows no
        // percentage of a build that never ran.
        QCOMPARE(window->ui->destinationLabel->text(), QStringLiteral("Measurement Data"));
        QCOMPARE(window->ui->progressBar->text(), QString());
        for (const char *name : {"Printer CMYK", "Printer RGB", "Printer Multicolor", "DeviceLink - CMYK", "DirectLink - CMYK", "Linearization"})
            QVERIFY2(item(window, QString::fromLatin1(name)), name);
        // The top level has no way up, so the ".." entry is expected inside a folder alone, where
        // it is the first row.
        QVERIFY(!item(window, QStringLiteral("..")));
        clickItem(window, item(window, QStringLiteral("Linearization")));
        QCOMPARE(window->ui->profilerListWidget->item(0)->text(), QStringLiteral(".."));
        QVERIFY(item(window, QStringLiteral("G7Lin - CMYK")));
        clickItem(window, item(window, QStringLiteral("G7Lin - CMYK")));
        QCOMPARE(window->profileType, QStringLiteral("LinearizationDeviceLink"));
        QVERIFY(window->ui->linFrame->isVisibleTo(window));
        // This value comes from the setting file that was just clicked, so it shows that the file
        // was read and not merely that the frame became visible.
        QCOMPARE(window->ui->smoothingSpinBox->value(), 75);
        clickItem(window, item(window, QStringLiteral("..")));
        QVERIFY(item(window, QStringLiteral("Printer CMYK")));
        // The settings combo offers shipped printer settings, then Custom and the separator.
        QVERIFY(window->ui->advProfSettingComboBox->findText(QStringLiteral("Printer CMYK")) >= 0);
        // The box on the Advanced tab is for printer settings; findText gives -1 for the device
        // link, which is therefore not on offer.
        QVERIFY(window->ui->advProfSettingComboBox->findText(QStringLiteral("DeviceLink - CMYK")) < 0);
        closeWindow(window);
        // After the close the profiler must hold no pointer, or the next opening would raise a
        // window that is gone.
        QVERIFY(!model->profiler->window);
    }

    // The shipped settings are well-formed XML for any XML tool.
    void shippedSettingsAreWellFormed()
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty())
            QSKIP("xmllint (libxml2-utils) is not installed");
        QStringList files;
        QDirIterator it(model->resourcesPath + QStringLiteral("/System/Templates/Profiler"), {QStringLiteral("*.ps")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // Guards against an empty search: xmllint called with no files at all would say nothing
        // about the settings.
        QVERIFY(files.size() >= 9);
        QProcess lint;
        // All files go to one call. Its exit code is 0 when each of them is well formed, and the
        // error output then names the file that is not.
        lint.start(xmllint, QStringList{QStringLiteral("--noout")} + files);
        QVERIFY(lint.waitForFinished(60000));
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }

    void openingTwiceRaisesTheWindow()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // The second call succeeds as well and the pointer stays the same, so no second window
        // replaces the first.
        QCOMPARE(model->profiler->CreateModuleWindow(), 0);
        QCOMPARE(model->profiler->window, window);
        closeWindow(window);
    }

    // A five-ink profile (CMYK and orange) with the shipped "Printer
    // Multicolor" setting, clicked through the window: every node of its
    // colorimetric separation holds at most four inks, and the orange ink
    // takes over beyond CMYK.
    void buildMulticolourProfile()
    {
        // A smooth press: each ink multiplies the paper's XYZ by a factor
        // per component that falls with its coverage.
        static const double solid[5][3] = {{0.18, 0.30, 0.75}, {0.45, 0.20, 0.40}, {0.80, 0.85, 0.10}, {0.03, 0.03, 0.03}, {0.75, 0.45, 0.08}};
        QByteArray rows;
        int id = 0;
        const double levels[] = {0, 33, 67, 100};
        // The counter works as a number in base 4 for the four process inks and counts the orange
        // level above it. For s = 300 the levels are 0, 100, 67 and 0, with orange at 50. Counting
        // to 768 covers 4 x 4 x 4 x 4 combinations for each of orange 0, 50 and 100.
        for (int s = 0; s < 256 * 3; ++s) {
            double ink[5] = {levels[s % 4], levels[s / 4 % 4], levels[s / 16 % 4], levels[s / 64 % 4], 50.0 * (s / 256)};
            int used = 0;
            double sum = 0.0;
            for (double v : ink) {
                used += v > 0.0;
                sum += v;
            }
            // Leaves out patches with all five inks or with more than 300 percent in total. The
            // example of s = 300 has three inks and a sum of 217 and stays. The number of the
            // patch is raised for kept rows alone, so id is also the count of rows.
            if (used > 4 || sum > 300.0)
                continue;
            rows += QByteArray::number(++id);
            for (double v : ink)
                rows += ' ' + QByteArray::number(v);
            const double paper[3] = {85.0, 88.0, 75.0};
            for (int c = 0; c < 3; ++c) {
                double v = paper[c];
                // Without ink the factor is 1, and at full coverage it is the ink's own entry in
                // solid. Full orange alone thus gives an X of 85 x 0.75 = 63.75. The exponent 1.4
                // makes light tints darker than a straight line would, like the gain of a press.
                for (int i = 0; i < 5; ++i)
                    v *= 1.0 - (1.0 - std::pow(1.0 - ink[i] / 100.0, 1.4)) * (1.0 - solid[i][c]);
                rows += ' ' + QByteArray::number(v, 'f', 4);
            }
            rows += '\n';
        }
        QFile chart(data + QStringLiteral("/Multicolour5.txt"));
        QVERIFY(chart.open(QIODevice::WriteOnly));
        // Nine fields are the sample number, five inks and three XYZ values. The number of sets is
        // written from id, after the rows were made, so it matches the rows that were kept.
        chart.write("CGATS.17\nNUMBER_OF_FIELDS 9\nBEGIN_DATA_FORMAT\nSAMPLE_ID PC5_1 PC5_2 PC5_3 PC5_4 PC5_5 XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\nNUMBER_OF_SETS "
                    + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n");
        chart.close();

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer Multicolor"), {chart.fileName()});
        // The ink count comes from the chart's columns, since the same setting serves charts with
        // other numbers of inks. Start is enabled once setting and data fit together.
        QCOMPARE(window->inkCount, 5);
        QVERIFY(window->ui->startPushbutton->isEnabled());
        // Sets the target folder directly and passes by the storage boxes, which have tests of
        // their own.
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Multicolour window"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        const QString built = output + QStringLiteral("/Multicolour window.icc");
        QVERIFY(QFile::exists(built));
        closeWindow(window);

        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(built).constData(), "r");
        QVERIFY(profile);
        QCOMPARE(cmsGetColorSpace(profile), cmsSig5colorData);
        int mostInks = 0, nodes = 0;
        double mostOrange = 0.0;
        // The tag and its table belong to the opened profile, so everything is read before
        // cmsCloseProfile. When the tag is missing the loop does not run and nodes stays 0, which
        // is caught below.
        if (cmsPipeline *pipe = static_cast<cmsPipeline *>(cmsReadTag(profile, cmsSigBToA1Tag)))
            for (cmsStage *stage = cmsPipelineGetPtrToFirstStage(pipe); stage; stage = cmsStageNext(stage)) {
                if (cmsStageType(stage) != cmsSigCLutElemType)
                    continue;
                const auto *clut = static_cast<const _cmsStageCLutData *>(cmsStageData(stage));
                // The table holds five output values in a row for each node, so the index moves on
                // by 5, and the fifth value, at i + 4, is orange. Dividing a 16-bit value by
                // 655.35 gives percent: 65535 becomes 100.
                for (cmsUInt32Number i = 0; i + 5 <= clut->nEntries; i += 5, ++nodes) {
                    mostInks = std::max(mostInks, int(std::count_if(clut->Tab.T + i, clut->Tab.T + i + 5, [](cmsUInt16Number v) { return v > 0; })));
                    mostOrange = std::max(mostOrange, clut->Tab.T[i + 4] / 655.35);
                }
            }
        cmsCloseProfile(profile);
        // The checks below would mean nothing for an empty or tiny table, so the number of nodes
        // is checked first.
        QVERIFY(nodes > 1000);
        // Demands exactly four: five inks in a node would break the limit, and fewer throughout
        // would mean that the limit cut off too much.
        QCOMPARE(mostInks, 4);
        QVERIFY(mostOrange > 50.0);
    }

    // A printer profile from FOGRA39L, clicked through the window.
    void buildPrinterProfile()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        // The info line shows the full path of the data that was taken, so this also shows that
        // the answer went into the file dialog correctly.
        QCOMPARE(window->ui->destinationInfo->text(), data + QStringLiteral("/FOGRA39L.txt"));
        QCOMPARE(window->inkCount, 4);
        QVERIFY(window->paperWhite[0] > 90);
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("FOGRA39 window"));
        // 99 is a status that the checks below do not expect. When 0 is read afterwards, the build
        // itself must have reported it, and it cannot be left over from before.
        model->workflowState->reportStepStatus(StepOutcome(99));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        // The whole text is compared, not just its start, so a note about copies or an additional
        // file would show up here as well.
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling OK: ") + output + QStringLiteral("/FOGRA39 window.icc"));
        QCOMPARE(window->ui->progressBar->text(), QString());
        QCOMPARE(model->workflowState->stepStatus(), 0);
        // The setting stays chosen for the next build: its icon, its Advanced tab, Start.
        QVERIFY(window->settingLoaded);
        QVERIFY(window->ui->startPushbutton->isEnabled());
        QCOMPARE(window->ui->startPushbutton->text(), QStringLiteral("Start"));
        QVERIFY(item(window, QStringLiteral("Printer CMYK"))->isSelected());
        QVERIFY(window->ui->mainTabwidget->isTabVisible(1) && window->ui->mainTabwidget->isTabEnabled(1));
        QCOMPARE(window->ui->mainTabwidget->tabText(1), QStringLiteral("Advanced"));
        // Hands the profile on to the later tests. It is set once the build has passed its checks,
        // so a failed build leaves the path empty.
        builtProfile = output + QStringLiteral("/FOGRA39 window.icc");
        QVERIFY(QFile::exists(builtProfile));
        QVERIFY(QFile::exists(model->dataCenter->tempPath() + QStringLiteral("/PrinterProfile.icc")));

        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(builtProfile).constData(), "r");
        QVERIFY(profile);
        QCOMPARE(cmsGetDeviceClass(profile), cmsSigOutputClass);
        QCOMPARE(cmsGetColorSpace(profile), cmsSigCmykData);
        // The setting asks for a version 2 profile, which is read as a number below 3. The test
        // with the Advanced tab covers version 4.
        QVERIFY(cmsGetProfileVersion(profile) < 3.0);
        QCOMPARE(profileText(profile, cmsInfoDescription), QStringLiteral("FOGRA39 window"));
        // The copyright names the same version as the about box.
        QVERIFY2(profileText(profile, cmsInfoCopyright).contains(QStringLiteral("QUORINtools ") + suiteVersionText()),
                 qPrintable(profileText(profile, cmsInfoCopyright)));
        // The creator field holds four characters in one number. These are V, K and two blanks, as
        // the iccdump check in the next test spells them.
        QCOMPARE(cmsGetHeaderCreator(profile), cmsUInt32Number(0x564B2020));
        cmsCloseProfile(profile);

        const QString profcheck = QStandardPaths::findExecutable(QStringLiteral("profcheck"));
        if (!profcheck.isEmpty()) {
            QProcess check;
            // profcheck compares the chart's measurements with what the profile predicts for the
            // same patches. It is given the original chart and not the copy that the window read.
            check.start(profcheck, {QStringLiteral("-k"), kFogra, builtProfile});
            QVERIFY(check.waitForFinished(120000));
            const QString report = QString::fromLocal8Bit(check.readAllStandardOutput());
            // The largest and the mean difference are picked out of the report by their labels.
            // When the wording does not match, the test fails with the whole report as its
            // message.
            const QRegularExpression numbers(QStringLiteral("max\\. = ([0-9.]+), avg\\. = ([0-9.]+)"));
            const auto match = numbers.match(report);
            QVERIFY2(match.hasMatch(), qPrintable(report));
            qInfo("profcheck FOGRA39L: max %s, avg %s dE00", qPrintable(match.captured(1)), qPrintable(match.captured(2)));
            // The mean shows the general fit, the maximum a single patch that is far off. Both are
            // bounded, since a good mean over many patches can hide one bad node.
            QVERIFY2(match.captured(2).toDouble() <= 0.5, qPrintable(report));
            QVERIFY2(match.captured(1).toDouble() <= 2.5, qPrintable(report));
        }
        // A second build under another name, with nothing chosen again, is a CMYK
        // printer profile of the same setting, as Little CMS reads it.
        window->ui->nameLineEdit->setText(QStringLiteral("FOGRA39 again"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        const QString again = output + QStringLiteral("/FOGRA39 again.icc");
        cmsHPROFILE second = cmsOpenProfileFromFile(QFile::encodeName(again).constData(), "r");
        QVERIFY(second);
        QCOMPARE(cmsGetDeviceClass(second), cmsSigOutputClass);
        QCOMPARE(cmsGetColorSpace(second), cmsSigCmykData);
        QCOMPARE(profileText(second, cmsInfoDescription), QStringLiteral("FOGRA39 again"));
        cmsCloseProfile(second);
        // Removed again so that the second profile is not left in the folder that the other tests
        // share.
        QFile::remove(again);
        closeWindow(window);
    }

    // The printer profile as outside tools read it: the header and tags through
    // ArgyllCMS iccdump, and transicc's conversion of the chart's rows equal to the
    // suite's own conversion.
    void outsideToolsReadThePrinterProfile()
    {
        if (builtProfile.isEmpty())
            QSKIP("needs the printer profile");
        const QString dump = runTool(QStringLiteral("iccdump"), {QStringLiteral("-v3"), builtProfile});
        if (!dump.isEmpty()) {
            // The dump is matched by patterns because the number of blanks between label and value
            // depends on the tool's layout.
            QVERIFY2(dump.contains(QRegularExpression(QStringLiteral("Version\\s+= 2\\."))), qPrintable(dump.left(600)));
            QVERIFY(dump.contains(QRegularExpression(QStringLiteral("Device Class\\s+= Output"))));
            QVERIFY(dump.contains(QRegularExpression(QStringLiteral("Creator\\s+= 'VK  '"))));
            QVERIFY(dump.contains(QStringLiteral("sig      'cprt'")));
            QVERIFY(dump.contains(QStringLiteral("0x0000: FOGRA39 window")));
        }
        const QVector<QVector<double>> rows = cgatsRows(kFogra, {QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"),
                                                                  QStringLiteral("CMYK_Y"), QStringLiteral("CMYK_K")});
        // A chart that failed to load gives no rows, and the comparison further down would then
        // pass without comparing anything.
        QVERIFY(rows.size() > 1000);
        QByteArray input;
        // Each seventh row is enough for the comparison and keeps the input short. The later loop
        // walks through the rows with the same step of 7, so a line of the tool's output belongs
        // to the row it was made from.
        for (int r = 0; r < rows.size(); r += 7)
            input += QStringLiteral("%1 %2 %3 %4\n").arg(rows[r][0]).arg(rows[r][1]).arg(rows[r][2]).arg(rows[r][3]).toLatin1();
        const QString converted = runTool(QStringLiteral("transicc"), {QStringLiteral("-i") + builtProfile, QStringLiteral("-o*Lab"),
                                                                        QStringLiteral("-t1"), QStringLiteral("-n")}, input);
        if (converted.isEmpty())
            return;
        const QStringList lines = converted.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        CalculationCondition condition;
        // Intent 1 is relative colorimetric, the same as the option -t1 given to transicc. With
        // another intent or other flags on one side the two would differ for good reasons.
        condition.renderingIntent = 1;
        condition.transformFlags = 0;
        CQSColorCalculator calculator(model.get());
        QCOMPARE(calculator.setupConversion(ColorDataCMYK, ColorDataLab, condition, builtProfile), 0);
        int compared = 0;
        for (int r = 0, line = 0; r < rows.size() && line < lines.size(); r += 7, ++line) {
            const float cmyk[4] = {float(rows[r][0]), float(rows[r][1]), float(rows[r][2]), float(rows[r][3])};
            float lab[3] = {0, 0, 0};
            QCOMPARE(calculator.convert(cmyk, lab), 0);
            const QVector<double> theirs = numbersOf(lines[line]);
            QCOMPARE(theirs.size(), 3);
            for (int k = 0; k < 3; ++k)
                QVERIFY2(std::fabs(theirs[k] - lab[k]) < 0.01,
                         qPrintable(QStringLiteral("row %1: transicc %2, ours %3").arg(r).arg(lines[line]).arg(lab[k])));
            ++compared;
        }
        // The lines were counted from the tool's output. Fewer comparisons than lines would mean
        // that the tool printed something besides one line for each colour.
        QCOMPARE(compared, lines.size());
    }

    // v4 chosen on the Advanced tab reaches the built profile.
    void versionFourFromTheAdvancedTab()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/TR006.txt")});
        QTabBar *tabs = window->ui->mainTabwidget->tabBar();
        // Clicks on the tab itself instead of setting the index, so a tab that is disabled or
        // hidden would be noticed by the check that follows.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 1);
        // Cancelling an edit brings back the setting's own values.
        window->ui->kSpinBox->setFocus();
        // The key lowers the limit of the black ink from 100 to 99, a change small enough to be
        // lost if cancelling did not restore it exactly.
        QTest::keyClick(window->ui->kSpinBox, Qt::Key_Down);
        QCOMPARE(window->ui->kSpinBox->value(), 99);
        // Cancelling returns to the first tab and leaves advancedApplied false, so that the build
        // goes on using the values of the setting.
        window->cancelButtonClicked();
        QCOMPARE(window->ui->kSpinBox->value(), 100);
        QVERIFY(!window->advancedApplied);
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 0);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Entry 1 of this box is version 4. Any edit on the tab turns the setting's name into
        // "Custom", since the values no longer are those of the named setting.
        QVERIFY(chooseComboItem(window->ui->profVersionComboBox, 1));
        QCOMPARE(window->ui->advProfSettingComboBox->currentText(), QStringLiteral("Custom"));
        // The button applies the edited values and goes back to the first tab. The info line then
        // marks the setting as modified, which tells the user that the build will differ from the
        // shipped one.
        QTest::mouseClick(window->ui->okButton, Qt::LeftButton);
        QCOMPARE(window->ui->mainTabwidget->currentIndex(), 0);
        QVERIFY(window->ui->infoLabel->text().contains(QStringLiteral("(modified)")));
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("TR006 v4"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/TR006 v4.icc")).constData(), "r");
        QVERIFY(profile);
        QVERIFY(cmsGetProfileVersion(profile) >= 4.0);
        QCOMPARE(cmsGetDeviceClass(profile), cmsSigOutputClass);
        QCOMPARE(profileText(profile, cmsInfoDescription), QStringLiteral("TR006 v4"));
        cmsCloseProfile(profile);
        closeWindow(window);
    }

    // The SCCA reference's paper white fills the white boxes; anything that is not
    // an RGB or CMYK profile leaves the measured one.
    void sccaPaperWhite_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("fromReference");
        const QString profiles = QStringLiteral("/System/Templates/Profiler/ReferenceProfiles");
        QTest::newRow("CMYK reference") << profiles + QStringLiteral("/CMYK/DefaultCMYK.icc") << true;
        QTest::newRow("RGB reference") << profiles + QStringLiteral("/RGB/DefaultRGB.icc") << true;
        QTest::newRow("not a profile") << QStringLiteral("/bogus.icc") << false;
    }
    void sccaPaperWhite()
    {
        QFETCH(QString, reference);
        QFETCH(bool, fromReference);
        // References below /System come from the copied templates; the other one is looked for
        // among the data. The file that is no profile is not there the first time and is written
        // below, with an .icc name so that the file dialog offers it.
        const QString path = reference.startsWith(QLatin1String("/System")) ? work + reference : data + reference;
        if (!QFile::exists(path))
            writeFile(path, "This is no ICC profile, though its name says so.");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        // A copy is taken before the reference is chosen, because the window's values are compared
        // with it twice later: while the reference is active and after it is switched off.
        const float measured[3] = {window->paperWhite[0], window->paperWhite[1], window->paperWhite[2]};
        QVERIFY(measured[0] > 90);
        QTabBar *tabs = window->ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        Ui::ProfilerWindow *ui = window->ui;
        QVERIFY(ui->sccaCheckBox->isEnabled());
        QTest::mouseClick(ui->sccaCheckBox, Qt::LeftButton);
        QVERIFY(ui->selSCCAButton->isEnabled());
        answerFileDialog({path});
        // The path is stored and shown even for the file that is no profile. What differs is the
        // white: it stays the measured one in that case.
        QTest::mouseClick(ui->selSCCAButton, Qt::LeftButton);
        QCOMPARE(window->sccaReferencePath, path);
        QCOMPARE(ui->sccaFileLabel->text(), QFileInfo(path).fileName());

        // Starts with the measured white, which is the right expectation when the reference is
        // refused. A usable reference overwrites it.
        float expected[3] = {measured[0], measured[1], measured[2]};
        if (fromReference) {
            // Unprinted paper through the reference, absolute colorimetric, as Little
            // CMS gives it.
            cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
            QVERIFY(profile);
            const bool rgb = cmsGetColorSpace(profile) == cmsSigRgbData;
            cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
            // The absolute intent keeps the tint of the paper. With the relative one, paper would
            // come out as L* 100 in each profile and the comparison would show nothing.
            cmsHTRANSFORM t = cmsCreateTransform(profile, rgb ? TYPE_RGB_DBL : TYPE_CMYK_DBL, lab, TYPE_Lab_DBL,
                                                 INTENT_ABSOLUTE_COLORIMETRIC, 0);
            QVERIFY(t);
            // Unprinted paper is full light in RGB, 255 in each channel, and no ink in CMYK.
            // Little CMS takes RGB as doubles from 0 to 1, hence the division by 255, while CMYK
            // doubles run from 0 to 100 and stay as they are.
            const double paper[4] = {rgb ? 255.0 : 0.0, rgb ? 255.0 : 0.0, rgb ? 255.0 : 0.0, 0.0};
            double scaled[4];
            for (int i = 0; i < 4; ++i)
                scaled[i] = rgb ? paper[i] / 255.0 : paper[i];
            double out[3];
            cmsDoTransform(t, scaled, out, 1);
            cmsDeleteTransform(t);
            cmsCloseProfile(lab);
            cmsCloseProfile(profile);
            for (int k = 0; k < 3; ++k)
                expected[k] = float(out[k]);
        }
        // The boxes show rounded numbers, so a small difference to the calculated value is
        // allowed.
        QVERIFY2(std::fabs(ui->whiteLSpinBox->value() - expected[0]) < 0.02,
                 qPrintable(QStringLiteral("%1 against %2").arg(ui->whiteLSpinBox->value()).arg(expected[0])));
        QVERIFY(std::fabs(ui->whiteASpinBox->value() - expected[1]) < 0.02);
        QVERIFY(std::fabs(ui->whiteBSpinBox->value() - expected[2]) < 0.02);
        // The measured paper white itself is kept for the build's comparison.
        QCOMPARE(window->paperWhite[0], measured[0]);

        // Without the reference the measured white comes back.
        QTest::mouseClick(ui->sccaCheckBox, Qt::LeftButton);
        QCOMPARE(ui->sccaFileLabel->text(), QStringLiteral("Measurement Data"));
        QVERIFY(window->sccaReferencePath.isEmpty());
        QVERIFY(!ui->selSCCAButton->isEnabled());
        QVERIFY(std::fabs(ui->whiteLSpinBox->value() - measured[0]) < 0.01);
        QVERIFY(std::fabs(ui->whiteBSpinBox->value() - measured[2]) < 0.01);
        closeWindow(window);
    }

    // A link lying where the Profiler's own folder Data/Tool/Profiler is reached (in
    // place of Data or Data/Tool): the window opening on it, or choosing it as the main
    // or the copy location, makes nothing in the link's target and names the link on
    // the status line; Start is refused naming it too, even where the target holds the
    // folders, and nothing is built there.
    void ownFolderNeverThroughALink_data()
    {
        QTest::addColumn<QString>("linked");
        QTest::addColumn<QString>("beyond");
        QTest::newRow("Data") << QStringLiteral("Data") << QStringLiteral("Tool/Profiler");
        QTest::newRow("Data/Tool") << QStringLiteral("Data/Tool") << QStringLiteral("Profiler");
    }
    void ownFolderNeverThroughALink()
    {
        QFETCH(QString, linked);
        QFETCH(QString, beyond);
        // The folder that gets replaced lies on the way to the profiler's own folder. Depending on
        // the row, that folder is reached through Data or through Data/Tool, and beyond is the
        // rest of the path below the link.
        const QString link = work + QLatin1Char('/') + linked;
        const QString kept = link + QStringLiteral(".kept");
        const QString target = dir.path() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
        QVERIFY(QDir().mkpath(target));
        // An existing folder is moved aside so that the link can take its name. The check passes
        // when there was nothing to move, and fails when the renaming did not work.
        QVERIFY(!QFileInfo::exists(link) || QFile::rename(link, kept));
        QVERIFY(QFile::link(target, link));
        // The destructor puts the folders back when the test ends, also when a failing check
        // leaves it early. The link goes first, since renaming does not replace an existing entry;
        // removing a link does not touch what it points to.
        struct Restore
        {
            QString link, kept, target;
            ~Restore()
            {
                QFile::remove(link);
                QFile::rename(kept, link);
                QDir(target).removeRecursively();
            }
        } restore{link, kept, target};
        const auto targetEntries = [&] {
            QStringList found;
            // Hidden and system entries are included, so a temporary or dotted file left in the
            // target would be found too.
            QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
            return found;
        };

        const QString refusal = link + QStringLiteral(" is a link, not a folder");
        // The round for the copy comes first, while the target is still empty. The second round
        // makes folders in the target further down, and after that the check for an empty target
        // would no longer hold.
        for (const bool copy : {true, false}) {
            CQSProfilerWindow *window = open();
            QVERIFY(window);
            choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
            Ui::ProfilerWindow *ui = window->ui;
            if (copy) {
                // The main location goes to the desktop first, because the copy may not use the
                // place that the main one has. After that the copy can take entry 0, the
                // profiler's own folder.
                QVERIFY(chooseComboItem(ui->mainStoragecomboBox, 2));
                QTest::mouseClick(ui->saveCopyCheckBox, Qt::LeftButton, {}, QPoint(6, ui->saveCopyCheckBox->height() / 2));
                QVERIFY(chooseComboItem(ui->saveCopyComboBox, 0));
            } else {
                QVERIFY(chooseComboItem(ui->mainStoragecomboBox, 0));
            }
            QVERIFY2(window->shownStatus().contains(refusal), qPrintable(window->shownStatus()));
            QCOMPARE(targetEntries(), QStringList());
            if (copy) {
                closeWindow(window);
                continue;
            }

            // Now the target holds the very folders the profiler needs, so a plain check for an
            // existing folder would succeed. Start has to refuse because of the link itself.
            QVERIFY(QDir().mkpath(target + QLatin1Char('/') + beyond));
            QVERIFY(ui->startPushbutton->isEnabled());
            ui->nameLineEdit->setText(QStringLiteral("Through"));
            QString said;
            answerNextDialog([&said](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                said = box->text();
                box->close();
            });
            QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
            // Waits for the text, since the box may be answered by the timer a little after the
            // click has returned.
            QTRY_VERIFY2(!said.isEmpty(), "Start asked nothing");
            QVERIFY2(said.contains(refusal), qPrintable(said));
            // The folder at the end of the path must still be empty. The folders above it were
            // made by the test, so the whole target can no longer be compared with nothing.
            QCOMPARE(QDir(target + QLatin1Char('/') + beyond).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            closeWindow(window);
        }
    }

    // Storage sub-settings, the copy box and the two location combos, chosen as a
    // user does, and a build that stores its copy.
    void storageLocationsAndCopies()
    {
        const QString subSettings = work + QStringLiteral("/System/Templates/Profiler/ProfilerSubSettings/FileStorage");
        // This setting names two places in one text and asks for no copy. It is written before the
        // window opens, so that the window finds it when it fills its list.
        writeFile(subSettings + QStringLiteral("/Both.ps"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Format>ProfilerSubSetting</Format></Header>"
                  "<ProfilerSetting><EN><Name>Both</Name><Comment/></EN></ProfilerSetting>"
                  "<MainStorageLocation>Data Path, Desktop</MainStorageLocation><SaveCopyTo></SaveCopyTo></Data>\n");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        Ui::ProfilerWindow *ui = window->ui;
        QComboBox *subSetting = ui->storageSettingsCombobox;
        QComboBox *main = ui->mainStoragecomboBox;
        QComboBox *copy = ui->saveCopyComboBox;
        // The last entry is the one for a custom choice. It appears as the current one when the
        // boxes fit no setting, and cannot be picked from the list.
        QVERIFY(!comboEntryEnabled(subSetting, subSetting->count() - 1));

        // The data path, with a copy in the system colour folder.
        const int dataAndSystem = comboIndexWhereDataHas(subSetting, QStringLiteral("DataPathAndSystem"));
        // One choice here sets the main place, the tick and the copy's place together; the checks
        // that follow go through them one by one.
        QVERIFY(chooseComboItem(subSetting, dataAndSystem));
        QCOMPARE(main->currentIndex(), 0);
        QCOMPARE(window->storagePath, work + QStringLiteral("/Data/Tool/Profiler"));
        QVERIFY(ui->saveCopyCheckBox->isChecked());
        const QString colourFolder = qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share")) + QStringLiteral("/icc");
        // The ticked box stands beside the folder the copy goes to.
        const auto showsColourFolder = [&](QComboBox *box) {
            QString shown = box->currentText();
            if (shown.startsWith(QLatin1Char('~')))
                shown.replace(0, 1, QDir::homePath());
            return shown == colourFolder && box->currentData(Qt::ToolTipRole).toString() == colourFolder;
        };
        QVERIFY2(showsColourFolder(copy), qPrintable(copy->currentText()));
        QCOMPARE(window->saveCopyPath, colourFolder);
        QVERIFY(QFileInfo(colourFolder).isDir());
        QCOMPARE(subSetting->currentIndex(), dataAndSystem);
        QVERIFY(ui->startPushbutton->isEnabled());

        // "Data Path" and "Desktop" in one text: the later row wins, and without a
        // copy the first desktop sub-setting is shown.
        QVERIFY(chooseComboItem(subSetting, subSetting->findText(QStringLiteral("Both"))));
        // "Data Path" alone would be entry 0 and "Desktop" is entry 2, so 2 shows that the later
        // match replaced the earlier.
        QCOMPARE(main->currentIndex(), 2);
        QVERIFY(!ui->saveCopyCheckBox->isChecked());
        QCOMPARE(window->saveCopyPath, QStringLiteral(" - - - "));
        QCOMPARE(copy->currentIndex(), 3);
        // The box does not stay on "Both": after the choice it shows the first setting that
        // describes the resulting places, which is the plain desktop one.
        QCOMPARE(subSetting->currentIndex(), comboIndexWhereDataHas(subSetting, QStringLiteral("Desktop")));

        // A copy without a folder keeps Start off; the main location is not offered.
        // On the box itself: a wide check box takes clicks only on its box and text.
        QTest::mouseClick(ui->saveCopyCheckBox, Qt::LeftButton, {}, QPoint(6, ui->saveCopyCheckBox->height() / 2));
        QVERIFY(ui->saveCopyCheckBox->isChecked());
        QVERIFY(copy->isEnabled());
        QCOMPARE(subSetting->currentIndex(), subSetting->count() - 1);
        // Entry 2, the desktop, is the main place at this moment, so it is disabled for the copy.
        // Start waits because the copy is switched on and has no folder yet.
        QVERIFY(!comboEntryEnabled(copy, 2));
        QVERIFY(!ui->startPushbutton->isEnabled());
        const QString copies = dir.path() + QStringLiteral("/copies");
        QDir().mkpath(copies);
        answerFolderDialog(copies);
        // Entry 4 opens the folder chooser. The chosen folder then becomes entry 3 and the current
        // one, which is why the index read afterwards is 3 and not 4.
        QVERIFY(chooseComboItem(copy, 4));
        QCOMPARE(copy->currentIndex(), 3);
        QCOMPARE(copy->itemText(3), copies);
        QCOMPARE(window->saveCopyPath, copies);
        QVERIFY(ui->startPushbutton->isEnabled());

        // Main on the desktop while the copy shows the desktop: the copy moves on.
        QVERIFY(chooseComboItem(main, 0));
        QVERIFY(chooseComboItem(copy, 2));
        QVERIFY(chooseComboItem(main, 2));
        QCOMPARE(copy->currentIndex(), 3);
        QCOMPARE(window->saveCopyPath, copies);
        QVERIFY(!comboEntryEnabled(copy, 2));

        // Custom storage with no custom folder: no Start.
        QVERIFY(chooseComboItem(main, 3));
        QCOMPARE(subSetting->currentIndex(), subSetting->count() - 1);
        QVERIFY(!ui->startPushbutton->isEnabled());
        // The copy, on the same entry, leaves for the system colour folder.
        QVERIFY2(showsColourFolder(copy), qPrintable(copy->currentText()));
        QCOMPARE(window->saveCopyPath, colourFolder);

        // A chosen main folder, and a build that stores its copy; a second build
        // replaces both after one question, asked before the build, that lists both
        // files by their folders.
        answerFolderDialog(output);
        QVERIFY(chooseComboItem(main, 4));
        QCOMPARE(window->storagePath, output);
        QCOMPARE(main->itemText(3), output);
        // The custom folder of the copy was kept while another entry was shown, so it can be
        // picked again without the folder chooser.
        QVERIFY(chooseComboItem(copy, 3));
        QCOMPARE(window->saveCopyPath, copies);
        QVERIFY(ui->startPushbutton->isEnabled());
        ui->nameLineEdit->setText(QStringLiteral("Stored"));
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling OK: %1/Stored.icc\nCopy: %2/Stored.icc").arg(output, copies));
        // The bytes are kept to show that the copy is the very same file and not a second build
        // with its own contents.
        const QByteArray built = readFile(output + QStringLiteral("/Stored.icc"));
        QVERIFY(!built.isEmpty());
        QCOMPARE(readFile(copies + QStringLiteral("/Stored.icc")), built);

        // A short text that no build would write. As long as the copy's file reads like this,
        // nothing has been replaced.
        writeFile(copies + QStringLiteral("/Stored.icc"), "an older copy");
        QVERIFY(ui->startPushbutton->isEnabled());
        // Every question of the run answered Yes, each checked as a person reads it.
        QStringList asked;
        bool copyBuiltBeforeAsked = false;
        {
            // The object lives to the end of this block, which holds the one click whose questions
            // it is meant for.
            const auto answering = replacecheck::answerEachWithYes([&](QMessageBox *box) {
                // Looked at while the question is open: once the file differs from the old text,
                // the copy was written before the user agreed. The value is joined with the
                // earlier one so that a later question cannot reset it.
                copyBuiltBeforeAsked = copyBuiltBeforeAsked || readFile(copies + QStringLiteral("/Stored.icc")) != "an older copy";
                asked << replacecheck::faults(box, replacecheck::expected({output + QStringLiteral("/Stored.icc"),
                                                                          copies + QStringLiteral("/Stored.icc")}),
                                              true);
            });
            QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        }
        // Expects exactly one question and no complaint about it. Two questions would give two
        // entries, and a wrong text a non-empty one.
        QCOMPARE(asked, QStringList{QString()});
        QVERIFY(!copyBuiltBeforeAsked);
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling OK: %1/Stored.icc\nCopy: %2/Stored.icc").arg(output, copies));
        QCOMPARE(readFile(copies + QStringLiteral("/Stored.icc")), readFile(output + QStringLiteral("/Stored.icc")));
        // The folder holds the one profile and nothing else, so no temporary file or backup of the
        // replacement stays behind.
        QCOMPARE(QDir(copies).entryList(QDir::Files), QStringList({QStringLiteral("Stored.icc")}));
        // Both places can be read in the window at its narrowest: each text the status
        // line draws fits inside it, and together they name both files.
        window->show();
        // The narrowest width the window allows is the hardest case for the two long paths.
        // Handling the pending events lets the status line arrange its text again before it is
        // read.
        window->resize(window->minimumSizeHint().width(), window->height());
        QCoreApplication::processEvents();
        const QStringList drawn = drawntext::drawnTexts(ui->mainStatusbar);
        const QFontMetrics metrics(ui->mainStatusbar->font());
        for (const QString &text : drawn)
            QVERIFY2(metrics.horizontalAdvance(text) <= ui->mainStatusbar->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(text).arg(ui->mainStatusbar->contentsRect().width())));
        // The drawn pieces are joined without a separator, so a path that was broken over several
        // lines is found again in one piece.
        QVERIFY2(drawn.join(QString()).contains(copies + QStringLiteral("/Stored.icc")), qPrintable(drawn.join(QLatin1Char('|'))));
        QVERIFY(drawn.join(QString()).contains(output + QStringLiteral("/Stored.icc")));
        // No to the question whether to replace the profile and its copy: nothing is
        // built or copied, and the line no longer says "Profiling OK".
        ui->nameLineEdit->setText(QStringLiteral("Stored"));
        const QByteArray kept = readFile(output + QStringLiteral("/Stored.icc"));
        writeFile(copies + QStringLiteral("/Stored.icc"), "an older copy");
        // Starts as "not asked", so a run without any question fails the check below. The answer
        // sets it to an empty string when the question reads as expected.
        QString question = QStringLiteral("not asked");
        answerNextDialog([this, &question, copies](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            question = replacecheck::faults(box, replacecheck::expected({output + QStringLiteral("/Stored.icc"),
                                                                        copies + QStringLiteral("/Stored.icc")}),
                                            true);
            // Enter answers with the default button.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QVERIFY2(!window->shownStatus().contains(QStringLiteral("Profiling OK")), qPrintable(window->shownStatus()));
        QVERIFY2(question.isEmpty(), qPrintable(question));
        // Both files are compared: the profile with its bytes from before the click and the copy
        // with the old text. Either one being written would show that Enter had agreed to the
        // replacement.
        QCOMPARE(readFile(output + QStringLiteral("/Stored.icc")), kept);
        QCOMPARE(readFile(copies + QStringLiteral("/Stored.icc")), QByteArray("an older copy"));
        closeWindow(window);
        // Removed, because the setting's text contains "Desktop" and later searches of the list
        // for that word could otherwise find it.
        QFile::remove(subSettings + QStringLiteral("/Both.ps"));
    }

    // Where the profile goes follows the storage setting shown, whatever its place in
    // the list: "Next to Measurement" chosen before the data puts the profile beside the
    // data chosen afterwards (never in the root folder), "Desktop" shown keeps it on the
    // desktop (made when missing), and the status names the file written.
    void storageFollowsTheSettingShown()
    {
        // A home of the test's own: its desktop does not exist yet.
        const QByteArray realHome = qgetenv("HOME");
        const QString home = dir.path() + QStringLiteral("/home");
        QDir().mkpath(home);
        qputenv("HOME", QFile::encodeName(home));
        struct RestoreHome
        {
            QByteArray home;
            ~RestoreHome() { qputenv("HOME", home); }
        } restore{realHome};
        // Asked after the change of HOME, since the desktop is looked up below the home folder.
        // The next check makes sure of that before the test relies on the desktop not being there.
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        QVERIFY2(desktop.startsWith(home), qPrintable(desktop));
        QVERIFY(!QFileInfo::exists(desktop));
        const QString measurement = data + QStringLiteral("/FOGRA39L.txt");

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        Ui::ProfilerWindow *ui = window->ui;
        QComboBox *subSetting = ui->storageSettingsCombobox;
        // The entries are looked up by their stored data because the visible order can change with
        // the names in the list.
        const int nextTo = comboIndexWhereDataHas(subSetting, QStringLiteral("NextToMeasurement"));
        const int onDesktop = comboIndexWhereDataHas(subSetting, QStringLiteral("Desktop"));
        QVERIFY(nextTo >= 0 && onDesktop >= 0);
        // The list is sorted by name, so the entry's place says nothing of its setting.
        QVERIFY(nextTo != 1 || onDesktop != 1);

        // "Next to Measurement" before any data, then the data.
        clickItem(window, item(window, QStringLiteral("Printer CMYK")));
        QVERIFY(chooseComboItem(subSetting, nextTo));
        QCOMPARE(ui->mainStoragecomboBox->currentIndex(), 1);
        answerFileDialog({measurement});
        QTest::mouseClick(ui->destinationPushbutton, Qt::LeftButton);
        // The setting was chosen before any data was known. The folder can be filled in only now,
        // and it is the folder of the chosen file.
        QCOMPARE(window->storagePath, data);
        ui->nameLineEdit->setText(QStringLiteral("Beside"));
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY(QFile::exists(data + QStringLiteral("/Beside.icc")));
        // With no data the folder was empty, and an empty folder with a slash and the name would
        // be a path in the root folder.
        QVERIFY(!QFile::exists(QStringLiteral("/Beside.icc")));
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling OK: ") + data + QStringLiteral("/Beside.icc"));
        QFile::remove(data + QStringLiteral("/Beside.icc"));

        // "Desktop" shown: the data's folder is not taken; the missing desktop is made.
        clickItem(window, item(window, QStringLiteral("Printer CMYK")));
        QVERIFY(chooseComboItem(subSetting, onDesktop));
        // Entry 2 is the desktop. The data chosen next must not change it, as it did for the entry
        // that follows the data.
        QCOMPARE(ui->mainStoragecomboBox->currentIndex(), 2);
        answerFileDialog({measurement});
        QTest::mouseClick(ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->storagePath, desktop);
        ui->nameLineEdit->setText(QStringLiteral("OnDesktop"));
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY(QFile::exists(desktop + QStringLiteral("/OnDesktop.icc")));
        QVERIFY(!QFile::exists(data + QStringLiteral("/OnDesktop.icc")));
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling OK: ") + desktop + QStringLiteral("/OnDesktop.icc"));

        // A chosen folder that has gone by the time of the build: the user is told
        // before anything is built, and nothing is written.
        const QString gone = dir.path() + QStringLiteral("/gone");
        QDir().mkpath(gone);
        // The setting is clicked again while the old window stays open, so this part starts from a
        // chosen setting without data of its own.
        clickItem(window, item(window, QStringLiteral("Printer CMYK")));
        answerFolderDialog(gone);
        QVERIFY(chooseComboItem(ui->mainStoragecomboBox, 4));
        QCOMPARE(window->storagePath, gone);
        // The folder vanishes after it was chosen and before the build. Start remains enabled, so
        // the check has to come with the click.
        QVERIFY(QDir(gone).removeRecursively());
        answerFileDialog({measurement});
        QTest::mouseClick(ui->destinationPushbutton, Qt::LeftButton);
        QVERIFY(ui->startPushbutton->isEnabled());
        ui->nameLineEdit->setText(QStringLiteral("Nowhere"));
        // A value that a successful build, which sets 0, does not leave. Still reading -1 after
        // the click means that no build was run.
        window->lastRunResult = -1;
        QString told;
        answerNextDialog([&told](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QVERIFY2(told.contains(gone), qPrintable(told));
        QCOMPARE(window->lastRunResult, -1);
        // The missing folder is not made again: unlike the desktop, it was a place the user picked
        // and may be on a medium that is gone.
        QVERIFY(!QFileInfo::exists(gone));
        closeWindow(window);
    }

    // An own setting made from edited advanced values: saved through the name
    // editor, listed, loaded with the edited values, and removed again.
    void customSettingRoundTrip()
    {
        // Settings that earlier tests or runs left here would show up in the list and could take
        // the name used below.
        QDir(work + QStringLiteral("/Data/Templates")).removeRecursively();
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        Ui::ProfilerWindow *ui = window->ui;
        QTabBar *tabs = ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // Without a change there is nothing to save as a setting of one's own, so the button waits
        // for the first edit.
        QVERIFY(!ui->addProfilerSettingPushButton->isEnabled());
        QVERIFY(ui->kSpinBox->isEnabled());
        QCOMPARE(ui->kSpinBox->value(), 100);
        ui->kSpinBox->setFocus();
        QTest::keyClick(ui->kSpinBox, Qt::Key_Down);
        QCOMPARE(ui->kSpinBox->value(), 99);
        QCOMPARE(ui->advProfSettingComboBox->currentText(), QStringLiteral("Custom"));
        QVERIFY(ui->addProfilerSettingPushButton->isEnabled());

        QString editorTitle;
        answerNextDialog([&editorTitle](QWidget *modal) {
            // The editor is a dialog of the program and no message box, so its object name is
            // recorded and its fields are looked up by name. The check after the click shows that
            // it was this editor that came up.
            editorTitle = modal->objectName();
            auto *file = modal->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"));
            auto *name = modal->findChild<QLineEdit *>(QStringLiteral("mainNameLineEdit"));
            auto *save = modal->findChild<QPushButton *>(QStringLiteral("savePushButton"));
            QVERIFY(file && name && save);
            // The fields may come filled with a suggestion, which would otherwise stand in front
            // of the typed name. Typing key by key lets the editor react as it does for a person.
            file->clear();
            name->clear();
            QTest::keyClicks(file, QStringLiteral("My Proof"));
            QTest::keyClicks(name, QStringLiteral("My Proof"));
            QTest::mouseClick(save, Qt::LeftButton);
        });
        QTest::mouseClick(ui->addProfilerSettingPushButton, Qt::LeftButton);
        QCOMPARE(editorTitle, QStringLiteral("SettingFileNameEditor"));
        // The setting goes to the user's templates below Data and not to the shipped ones below
        // System. It consists of three files with one base name: description, parameters and icon.
        const QString base = work + QStringLiteral("/Data/Templates/Profiler/ProfilerSettings/My Proof");
        for (const char *suffix : {".ps", ".pso", ".png"})
            QVERIFY2(QFile::exists(base + QLatin1String(suffix)), suffix);
        // After saving, the new setting is the current one. It can be removed, and there is no
        // unsaved change left that could be added.
        QVERIFY(ui->removeProfilerSettingPushButton->isEnabled());
        QVERIFY(!ui->addProfilerSettingPushButton->isEnabled());
        QVERIFY(item(window, QStringLiteral("My Proof")));
        closeWindow(window);

        // A new window lists the setting and loads the edited value from it.
        window = open();
        QVERIFY(window);
        ui = window->ui;
        choose(window, QStringLiteral("My Proof"), {data + QStringLiteral("/FOGRA39L.txt")});
        QCOMPARE(window->profileType, QStringLiteral("Printer"));
        tabs = ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(ui->kSpinBox->value(), 99);
        QCOMPARE(ui->advProfSettingComboBox->currentText(), QStringLiteral("My Proof"));

        QVERIFY(ui->removeProfilerSettingPushButton->isEnabled());
        // The question lists the setting's files; Enter keeps them, Yes deletes them.
        QString faults = QStringLiteral("not asked");
        answerNextDialog([&faults](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            // The question must name the three files in this order. The text starts as "not
            // asked", so a removal without a question would fail as well.
            faults = replacecheck::faults(box, replacecheck::deleteExpected({"My Proof.ps", "My Proof.png", "My Proof.pso"}));
            QTest::keyClick(modal, Qt::Key_Return);
        });
        QTest::mouseClick(ui->removeProfilerSettingPushButton, Qt::LeftButton);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        // Enter took the default answer, and the three files and the list entry must all still be
        // there.
        for (const char *suffix : {".ps", ".pso", ".png"})
            QVERIFY2(QFile::exists(base + QLatin1String(suffix)), suffix);
        QVERIFY(item(window, QStringLiteral("My Proof")));
        QStringList titles;
        answerBoxesWithYes(1, &titles);
        QTest::mouseClick(ui->removeProfilerSettingPushButton, Qt::LeftButton);
        QCOMPARE(titles.size(), 1);
        for (const char *suffix : {".ps", ".pso", ".png"})
            QVERIFY2(!QFile::exists(base + QLatin1String(suffix)), suffix);
        QVERIFY(!item(window, QStringLiteral("My Proof")));
        // The shipped setting from which this one was made is not touched by the removal.
        QVERIFY(QFile::exists(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.ps")));
        closeWindow(window);
    }

    // A printer profile built as installed (a copy in the system colour folder), then the
    // links chosen after it: no link proposes the printer profile's name, where one Yes
    // would put the link in its place; a linearisation's curves stay beside the link, and
    // the colour folder gains the link's copy only.
    void linksBesideThePrinterProfile()
    {
        const QString colour = colourFolder();
        // The colour folder outlives a run of the test: its files of an earlier run go first.
        for (const char *file : {"TR006.icc", "G7 Correction.icc", "G7 Correction.csv"})
            QFile::remove(colour + QLatin1Char('/') + QLatin1String(file));
        // Opened as installed, so the box for the copy keeps its tick. The other tests switch it
        // off in open(), and this one is about what reaches the colour folder.
        CQSProfilerWindow *window = open(true);
        QVERIFY(window);
        Ui::ProfilerWindow *ui = window->ui;
        QVERIFY(ui->saveCopyCheckBox->isChecked());
        QCOMPARE(window->saveCopyPath, colour);
        const QString own = work + QStringLiteral("/Data/Tool/Profiler");
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/TR006.txt")});
        QCOMPARE(ui->nameLineEdit->text(), QStringLiteral("TR006.icc"));
        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        const QString printer = own + QStringLiteral("/TR006.icc");
        const QByteArray printerBytes = readFile(printer);
        QVERIFY(!printerBytes.isEmpty());
        // Taken after the printer profile was stored, so the list contains its copy. Whatever else
        // the folder held before is part of the list too and does not disturb the comparison at
        // the end.
        QStringList colourBefore = QDir(colour).entryList(QDir::Files, QDir::Name);
        QVERIFY(colourBefore.contains(QStringLiteral("TR006.icc")));

        // A device link to that printer profile.
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        answerFileDialog({printer});
        QTest::mouseClick(ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(ui->destinationInfo->text(), printer);
        QCOMPARE(ui->destinationLabel->text(), QStringLiteral("Destination/Printer"));
        // The proposal comes from the kind of link and not from the chosen profile. With the
        // profile's name as the proposal, the link would be aimed at the file it was made from.
        QCOMPARE(ui->nameLineEdit->text(), QStringLiteral("DeviceLink CMYK.icc"));

        // The G7 linearisation of the same data, stored where the printer profile lies.
        clickItem(window, item(window, QStringLiteral("Linearization")));
        choose(window, QStringLiteral("G7Lin - CMYK"), {data + QStringLiteral("/TR006.txt")});
        QCOMPARE(ui->nameLineEdit->text(), QStringLiteral("G7 Correction.icc"));
        QCOMPARE(window->storagePath, own);
        QStringList asked;
        {
            // Answers any question with Yes and writes it down. The list must stay empty: a
            // question here would mean that a file is in the way, and the Yes would replace it.
            const auto answering = replacecheck::answerEachWithYes([&asked](QMessageBox *box) { asked << box->text(); });
            QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        }
        QCOMPARE(asked, QStringList());
        QCOMPARE(window->lastRunResult, 0);
        QCOMPARE(window->ui->progressBar->text(), QString());
        QCOMPARE(readFile(printer), printerBytes);
        QVERIFY(QFile::exists(own + QStringLiteral("/G7 Correction.icc")));
        QVERIFY(readFile(own + QStringLiteral("/G7 Correction.csv")).startsWith("SAMPLE_ID;INPUT;"));
        // The old list plus the one new link, sorted because the folder is listed by name. The
        // curve file missing from this list is the point: it lies beside the link in the
        // profiler's folder alone.
        colourBefore << QStringLiteral("G7 Correction.icc");
        colourBefore.sort();
        QCOMPARE(QDir(colour).entryList(QDir::Files, QDir::Name), colourBefore);
        closeWindow(window);
    }

    // Ctrl+W closes the window, as it closes the suite's other windows.
    void closeWindowShortcut()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        window->show();
        window->activateWindow();
        // Keyboard shortcuts go to the active window, so the key is sent once the window manager
        // has made it active.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        // Closing marks the window for deletion later; handling that now lets the next line see
        // the cleared pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model->profiler->window);
    }

    // Stop during the build: inputs locked, close refused, then "Profiling canceled".
    void stopLocksAndCancels()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Stopped"));
        bool lockedSeen = false;
        bool closeRefused = false;
        QTimer probe;
        probe.setInterval(5);
        // Runs from the events that the build handles, so the body acts in the middle of the
        // build, as a user would. It does nothing until the build has really begun.
        connect(&probe, &QTimer::timeout, [&]() {
            if (!window->isBuilding())
                return;
            // Stopped first, because closing the window below opens a box with its own event loop,
            // in which the timer would fire again.
            probe.stop();
            // Collected in one value and checked after the build, since a failing check in here
            // would return from the function object without stopping the build. Start is the one
            // control left on, and it now says Stop.
            lockedSeen = !window->ui->profilerListWidget->isEnabled() && !window->ui->nameLineEdit->isEnabled()
                && !window->ui->mainTabwidget->tabBar()->isEnabled() && !window->ui->destinationPushbutton->isEnabled()
                && window->ui->startPushbutton->isEnabled() && window->ui->startPushbutton->text() == QStringLiteral("Stop");
            answerNextDialog([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                QVERIFY(box->text().startsWith(QStringLiteral("Cannot close the window")));
                box->buttons().first()->click();
            });
            // close() opens the refusal and returns once it is answered, so the answer had to be
            // armed above. False together with a visible window means refused.
            closeRefused = !window->close() && window->isVisible();
            // The same button now stops the build. This click is nested inside the outer click on
            // Start, which returns after the build has wound up.
            QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        });
        probe.start();
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QVERIFY(lockedSeen);
        QVERIFY(closeRefused);
        QCOMPARE(window->shownStatus(), QStringLiteral("Profiling canceled"));
        QCOMPARE(window->ui->progressBar->text(), QString());
        // -4 is the step status of a cancelled build, as the status line above says. No profile
        // may be left, and the controls are free again.
        QCOMPARE(model->workflowState->stepStatus(), -4);
        QVERIFY(!QFile::exists(output + QStringLiteral("/Stopped.icc")));
        QVERIFY(window->ui->profilerListWidget->isEnabled());
        closeWindow(window);
        QVERIFY(!model->profiler->window);
    }

    // Inputs the window refuses, with its label and without building or writing.
    void brokenSettings_data()
    {
        QTest::addColumn<QByteArray>("ps");
        QTest::addColumn<QByteArray>("txt");
        QTest::addColumn<QByteArray>("pso");
        QTest::addColumn<QString>("message");
        // The data functions run after initTestCase, so the copied template is there to be read.
        // The rows use its valid description and spoil the parameters alone.
        const QByteArray good = readFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.ps"));
        QTest::newRow("broken .ps") << QByteArray("<Data><Header>") << QByteArray("ProfileType=Printer\n") << QByteArray()
                                    << "The file is not a Profiler settings or it is malformed/corrupt";
        // An empty column means that the file is not written at all, here both parameter files. A
        // row that needs an empty file could not be expressed this way.
        QTest::newRow("no parameter file") << good << QByteArray() << QByteArray() << "Profiler Setting File does not exist";
        QTest::newRow("undecipherable .pso") << good << QByteArray() << QByteArray("\x01\x02garbage-without-equals\n")
                                             << "Profiler Setting File is corrupted";
        // Three numbers for a CMYK printer are one too few, and the setting is refused as a whole
        // instead of guessing the missing one.
        QTest::newRow("InkMax of three words") << good << QByteArray("ProfileType=Printer\nInkMax=100 100 100\n") << QByteArray()
                                               << "Profiler Setting File is corrupted";
        // Numbers the builder would convert to a whole number without a defined result.
        QTest::newRow("grid 1e300") << good << QByteArray("ProfileType=Printer\nGridA2B1=1e300\n") << QByteArray()
                                    << "Profiler Setting File is corrupted";
        QTest::newRow("grid nan") << good << QByteArray("ProfileType=Printer\nGridA2B1=nan\n") << QByteArray()
                                  << "Profiler Setting File is corrupted";
        QTest::newRow("black start inf") << good << QByteArray("ProfileType=Printer\nBlackStart=-inf\n") << QByteArray()
                                         << "Profiler Setting File is corrupted";
        // A key given twice or without its value was built with the last of two or the
        // default.
        QTest::newRow("ink total twice") << good << QByteArray("ProfileType=Printer\nInkTotal=300\nInkTotal=320\n") << QByteArray()
                                         << "Profiler Setting File is corrupted";
        QTest::newRow("ink total empty") << good << QByteArray("ProfileType=Printer\nInkTotal=\n") << QByteArray()
                                         << "Profiler Setting File is corrupted";
    }
    void brokenSettings()
    {
        QFETCH(QByteArray, ps);
        QFETCH(QByteArray, txt);
        QFETCH(QByteArray, pso);
        QFETCH(QString, message);
        const QString base = work + QStringLiteral("/Data/Templates/Profiler/ProfilerSettings/Broken");
        QDir(work + QStringLiteral("/Data")).removeRecursively();
        // The name inside the file is changed along with the file's own, so that the entry is not
        // confused with the shipped setting. The row with the broken description contains no such
        // text and stays as it is.
        writeFile(base + QStringLiteral(".ps"), QByteArray(ps).replace("<Name>Printer CMYK</Name>", "<Name>Broken</Name>"));
        if (!txt.isEmpty())
            writeFile(base + QStringLiteral(".txt"), txt);
        if (!pso.isEmpty())
            writeFile(base + QStringLiteral(".pso"), pso);
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        QListWidgetItem *broken = nullptr;
        for (int row = 0; row < window->ui->profilerListWidget->count(); ++row) {
            // Searched by the stored file name, because a description that cannot be read gives no
            // reliable name to show.
            if (window->ui->profilerListWidget->item(row)->data(Qt::UserRole + 1).toString() == QLatin1String("Broken.ps"))
                broken = window->ui->profilerListWidget->item(row);
        }
        QVERIFY(broken);
        clickItem(window, broken);
        QCOMPARE(window->ui->infoLabel->text(), message);
        // A refused number is named to the user.
        for (const char *key : {"GridA2B1=", "BlackStart=", "InkTotal="})
            if (txt.contains(key))
                QVERIFY2(window->shownStatus().contains(QLatin1String(key)),
                         qPrintable(window->shownStatus()));
        // A refused setting leaves neither Start nor the Advanced tab usable, so there is no way
        // to build with parts of it.
        QVERIFY(!window->ui->startPushbutton->isEnabled());
        QVERIFY(!window->ui->mainTabwidget->isTabEnabled(1));
        closeWindow(window);
        QDir(work + QStringLiteral("/Data")).removeRecursively();
    }

    // Measurement data no build can take, clicked through the window: a value no
    // instrument gives is named by patch and field when the file is chosen; patches all
    // alike pass as a destination but the build refuses them with the reason, writing
    // nothing.
    void refusedDataSaysWhy()
    {
        // FOGRA39L ends its lines with CR LF.
        const QByteArray fogra = readFile(kFogra);
        // The line ending is part of the search because the text BEGIN_DATA also begins the line
        // BEGIN_DATA_FORMAT further up. body is the place of the first data row.
        const int body = fogra.indexOf("BEGIN_DATA\r\n") + int(qstrlen("BEGIN_DATA\r\n"));
        QByteArray paper = fogra;
        const int paperL = paper.indexOf("95.00", body);
        // The value found must lie in the first data row, before its line ends. Otherwise another
        // patch would be changed and the expected message, which names patch 1, would be wrong.
        QVERIFY(paperL > body && paperL < paper.indexOf('\n', body));
        paper.replace(paperL, 5, "950.00");
        writeFile(data + QStringLiteral("/paper950.txt"), paper);
        QByteArray alike = fogra.left(body);
        // The header in front is the chart's own, so the rows must agree with it in number, 1617,
        // and in columns: number, four inks, XYZ and Lab. All patches have the same inks and the
        // same colour.
        for (int i = 1; i <= 1617; ++i)
            alike += QByteArray::number(i) + " 40 40 40 40 20.00 21.00 18.00 53.00 1.00 2.00\n";
        writeFile(data + QStringLiteral("/alike.txt"), alike + "END_DATA\n");

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/paper950.txt")});
        QCOMPARE(window->shownStatus(), QStringLiteral("The measurement file %1/paper950.txt cannot be used: patch 1 (row 1): LAB_L 950.00 "
                                                       "lies outside -1 to 105").arg(data));
        // The refusal comes with the choice of the file, so there is no data yet and Start stays
        // off.
        QVERIFY(!window->ui->startPushbutton->isEnabled());

        answerFileDialog({data + QStringLiteral("/alike.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), data + QStringLiteral("/alike.txt"));
        // This file passes the first check, since each value by itself is possible. That the
        // patches do not differ is found by the build.
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Alike"));
        QString told;
        answerNextDialog([&told](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            told = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, int(vkpErrorMeasurementSpan));
        // The box tells the number of the error and then the reason in words, naming the first ink
        // column that does not vary. The start of the text is compared, so further lines may
        // follow.
        QVERIFY2(told.startsWith(QStringLiteral("Profiling error 1018\nThe measurement file %1/alike.txt cannot be used: the patches do "
                                                "not span the device space: CMYK_C runs only from 40 to 40").arg(data)),
                 qPrintable(told));
        QVERIFY(!QFile::exists(output + QStringLiteral("/Alike.icc")));
        closeWindow(window);
    }

    // A copy of a patch misread far off is left out of the profile, and the result says
    // which, with its own value, in the language the window is read in.
    void misreadCopyIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("named");
        QTest::newRow("en") << "en"
                            << "patch 1287 (row 1287) (CMYK 100 0 0 0) set aside as misread: L* 99.0 a* -37.0 b* -50.0, where patch 73 "
                               "(row 73), which agrees with its neighbours, reads L* 55.0 a* -37.0 b* -50.0";
        QTest::newRow("de") << "de"
                            << "Feld 1287 (Datenzeile 1287) (CMYK 100 0 0 0) als Fehlmessung beiseitegelassen: L* 99.0 a* -37.0 b* -50.0; "
                               "Feld 73 (Datenzeile 73) stimmt mit den Nachbarfeldern überein und zeigt L* 55.0 a* -37.0 b* -50.0";
        QTest::newRow("jp") << "jp"
                            << QStringLiteral("パッチ 1287 (データ行 1287) (CMYK 100 0 0 0) を読み取り誤りとして除外しました: L* 99.0 a* -37.0 "
                                              "b* -50.0。隣接するパッチと一致する パッチ 73 (データ行 73) は L* 55.0 a* -37.0 b* -50.0 です");
    }
    void misreadCopyIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, named);
        // FOGRA39L ends its lines with CR LF; its second solid cyan reads as L* 99.
        QByteArray fogra = readFile(kFogra);
        // The number at the start of a line is the patch number. Stepping over the line break
        // gives the row's start, and a search without a result gives 0, which is refused.
        const int row = fogra.indexOf("\n1287 ") + 1;
        QVERIFY(row > 0);
        const int end = fogra.indexOf('\r', row);
        QList<QByteArray> cells = fogra.mid(row, end - row).simplified().split(' ');
        // The ninth cell is L*: sample number, four inks and X, Y, Z come before it. The check
        // makes sure that the chart still has this layout and value before it is changed.
        QCOMPARE(cells.value(8), QByteArray("55.00"));
        cells[8] = "99.00";
        // The row goes back with single blanks between its cells. The end was found at the
        // carriage return, so the line ending itself is kept.
        fogra.replace(row, end - row, cells.join(' '));
        writeFile(data + QStringLiteral("/misread.txt"), fogra);

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/misread.txt")});
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        // Each language's profile under its own name: no replace question.
        const QString name = language == QLatin1String("en") ? QStringLiteral("Misread") : QStringLiteral("Misread") + language;
        window->ui->nameLineEdit->setText(name);
        // Switched after the window was filled and the setting chosen, because choose() finds the
        // entry by its English name. The result text is made after the build and so appears in the
        // new language.
        QVERIFY2(useLanguage(language), qPrintable(language));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        // The expected text is put together now, with the translator installed, so heading and
        // first line are in the row's language as well.
        QCOMPARE(window->shownStatus(),
                 namedCopiesResult(output + QLatin1Char('/') + name + QStringLiteral(".icc"), data + QStringLiteral("/misread.txt"), named));
        closeWindow(window);
    }

    // Unattended, the workflow's Profiler step names the copy it set aside on stderr, in
    // the language the program runs in, and the build goes on.
    void misreadCopyNamedUnattended_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("named");
        QTest::newRow("en") << "en" << "patch 1287 (row 1287) (CMYK 100 0 0 0) set aside as misread: L* 99.0 a* -37.0 b* -50.0";
        QTest::newRow("de") << "de" << "Feld 1287 (Datenzeile 1287) (CMYK 100 0 0 0) als Fehlmessung beiseitegelassen: L* 99.0 a* -37.0 b* -50.0";
    }
    void misreadCopyNamedUnattended()
    {
        QFETCH(QString, language);
        QFETCH(QString, named);
        QByteArray fogra = readFile(kFogra);
        const int row = fogra.indexOf("\n1287 ") + 1;
        QVERIFY(row > 0);
        const int end = fogra.indexOf('\r', row);
        QList<QByteArray> cells = fogra.mid(row, end - row).simplified().split(' ');
        cells[8] = "99.00";
        fogra.replace(row, end - row, cells.join(' '));
        writeFile(data + QStringLiteral("/misread unattended.txt"), fogra);
        // In command-line mode the setting is given as a .pso file, which the templates do not
        // bring along for this one. It is made here from the text file of the same setting.
        writeFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso"),
                  readFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt")));
        WorkflowSetting record;
        record.definition = QStringLiteral("ProfilerSetting");
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso");
        record.sourceReference = QStringLiteral("NONE");
        record.source = data + QStringLiteral("/misread unattended.txt");
        // A name of its own for each language, so the second row does not meet the profile of the
        // first.
        record.fileName = QStringLiteral("Unattended ") + language;
        record.location = output;
        model->dataCenter->workflowSettings = {record};
        model->commandLineMode = true;
        model->workflowRunMode = true;
        QVERIFY2(useLanguage(language), qPrintable(language));
        QTemporaryFile said;
        QVERIFY(said.open());
        // Text that is still waiting in the buffer belongs to the time before and is sent to the
        // old place first.
        std::fflush(stderr);
        // The redirection works on the file descriptor, so it also catches what is written without
        // the C library's stderr. The old target is kept in saved and put back below.
        const int saved = ::dup(STDERR_FILENO);
        ::dup2(said.handle(), STDERR_FILENO);
        ProfileBuildState *step = profileBuildState(model.get());
        const StepOutcome outcome = step ? step->runWorkflowProfilingStep() : StepOutcome::ProfilerNotStarted;
        // Flushed again before the descriptor is put back; otherwise the last lines would go to
        // the console and be missing in the file.
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The modes are reset before the first check after the step. A failing check leaves the
        // function at once, and the following tests would run as if unattended.
        model->commandLineMode = false;
        model->workflowRunMode = false;
        model->dataCenter->workflowSettings.clear();
        QCOMPARE(outcome, StepOutcome::Done);
        // The file was written through a second descriptor for the same open file, so the reading
        // position is set back to the start.
        said.seek(0);
        const QString text = QString::fromLocal8Bit(said.readAll());
        const QString heading = QCoreApplication::translate("CQSProfilerWindow", "Copies of patches printed more than once in %1:\n%2")
                                    .arg(QDir::toNativeSeparators(record.source), named);
        QVERIFY2(text.contains(heading), qPrintable(text));
    }

    // Files merged into one leave out the same copies, and the result names them in the
    // language the window is read in: the averaged file holds no copies left for the
    // build to name.
    void mergedCopyIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("named");
        // Patch 1287 is given as row 2904: the merged data counts on through the files, and the
        // first has 1617 rows, 1617 + 1287 = 2904. Patch 73 of the first file keeps its own row.
        QTest::newRow("en") << "en"
                            << "patch 1287 (row 2904) (CMYK 100 0 0 0) set aside as misread: L* 99.0 a* -37.0 b* -50.0, where patch 73 "
                               "(row 73), which agrees with the other copies, reads L* 55.0 a* -37.0 b* -50.0";
        QTest::newRow("de") << "de"
                            << "Feld 1287 (Datenzeile 2904) (CMYK 100 0 0 0) als Fehlmessung beiseitegelassen: L* 99.0 a* -37.0 b* -50.0; "
                               "Feld 73 (Datenzeile 73) stimmt mit den anderen Wiederholungen überein und zeigt L* 55.0 a* -37.0 b* -50.0";
        QTest::newRow("jp") << "jp"
                            << QStringLiteral("パッチ 1287 (データ行 2904) (CMYK 100 0 0 0) を読み取り誤りとして除外しました: L* 99.0 a* -37.0 "
                                              "b* -50.0。他のコピーと一致する パッチ 73 (データ行 73) は L* 55.0 a* -37.0 b* -50.0 です");
    }
    void mergedCopyIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(QString, named);
        QByteArray fogra = readFile(kFogra);
        const int row = fogra.indexOf("\n1287 ") + 1;
        QVERIFY(row > 0);
        const int end = fogra.indexOf('\r', row);
        QList<QByteArray> cells = fogra.mid(row, end - row).simplified().split(' ');
        cells[8] = "99.00";
        fogra.replace(row, end - row, cells.join(' '));
        writeFile(data + QStringLiteral("/misread run.txt"), fogra);

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // The order matters for the row numbers: the good file comes first. With both files there
        // are four readings of solid cyan, and three agree, so the note speaks of the other copies
        // instead of the neighbours.
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt"), data + QStringLiteral("/misread run.txt")});
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        const QString name = language == QLatin1String("en") ? QStringLiteral("Merged") : QStringLiteral("Merged") + language;
        window->ui->nameLineEdit->setText(name);
        QVERIFY2(useLanguage(language), qPrintable(language));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        const QString shown = window->shownStatus();
        // Called with empty notes, this gives the heading alone, as other notes may stand before
        // the one looked for. The file named is the merged one, called after the last file chosen
        // with _Averaged added.
        QVERIFY2(shown.startsWith(namedCopiesResult(output + QLatin1Char('/') + name + QStringLiteral(".icc"),
                                                    data + QStringLiteral("/misread run_Averaged.txt"), QString())),
                 qPrintable(shown));
        QVERIFY2(shown.contains(named), qPrintable(shown));
        closeWindow(window);
    }

    void badDestinations()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        const QString good = window->ui->destinationInfo->text();
        // Truncated CGATS: the choice is dropped, the earlier one stays.
        const QByteArray fogra = readFile(kFogra);
        // The first match of BEGIN_DATA is the start of BEGIN_DATA_FORMAT, so the file breaks off
        // 40 bytes later, among the names of the columns, and has no data at all.
        writeFile(data + QStringLiteral("/truncated.txt"), fogra.left(fogra.indexOf("BEGIN_DATA") + 40));
        answerFileDialog({data + QStringLiteral("/truncated.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), good);
        // Merging files of different channel counts fails; nothing is written.
        writeFile(data + QStringLiteral("/rgb.txt"),
                  "CTI3\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                  "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 100 100 100 95 0 0\n2 0 0 0 5 0 0\nEND_DATA\n");
        answerFileDialog({data + QStringLiteral("/FOGRA39L.txt"), data + QStringLiteral("/rgb.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        // A single blank stands for no data chosen. Unlike the truncated file, a failed merge
        // takes the earlier choice away, so Start is off too.
        QCOMPARE(window->ui->destinationInfo->text(), QStringLiteral(" "));
        QVERIFY(!QFile::exists(data + QStringLiteral("/rgb_Averaged.txt")));
        QVERIFY(!window->ui->startPushbutton->isEnabled());
        // Two CMYK files merge into one that Little CMS reads.
        QVERIFY(QFile::copy(kFogra, data + QStringLiteral("/run2.txt")));
        answerFileDialog({data + QStringLiteral("/FOGRA39L.txt"), data + QStringLiteral("/run2.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        const QString merged = data + QStringLiteral("/run2_Averaged.txt");
        // The merged file is stored beside its sources, with the last file's name and _Averaged.
        QCOMPARE(window->ui->destinationInfo->text(), merged);
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(merged).constData());
        QVERIFY(it8);
        // Repeated patches of the chart are merged into one.
        QVERIFY(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")) > 1500);
        cmsIT8Free(it8);
        // ArgyllCMS reads it as well.
        const QString txt2ti3 = QStandardPaths::findExecutable(QStringLiteral("txt2ti3"));
        if (!txt2ti3.isEmpty()) {
            const QString ti3 = dir.path() + QStringLiteral("/merged");
            // execute() gives the tool's exit code, so 0 means that it accepted the merged file.
            // It adds .ti3 to the name itself.
            QCOMPARE(QProcess::execute(txt2ti3, {merged, ti3}), 0);
            QVERIFY(readFile(ti3 + QStringLiteral(".ti3")).contains("BEGIN_DATA"));
        }
        // An empty name and a name with a slash are refused before anything is built.
        window->storagePath = output;
        for (const QString &name : {QString(), QStringLiteral("a/b")}) {
            window->ui->nameLineEdit->setText(name);
            answerNextDialog([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                // accept() is called through the base class, which closes the box whatever buttons
                // it has.
                static_cast<QDialog *>(box)->accept();
            });
            QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
            // The refusal comes before anything starts: the setting is still chosen and no
            // calculation is marked as running, so the user can correct the name and try again.
            QVERIFY(window->settingLoaded);
            QVERIFY(!window->calculating);
        }
        closeWindow(window);
    }

    // The linearisation link of the G7 setting on TR006, and its CSV beside it.
    void linearizationWithCurves()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("Linearization")));
        // The folder was opened by the click above, which refilled the list. Only then can
        // choose() find the setting by its name.
        choose(window, QStringLiteral("G7Lin - CMYK"), {data + QStringLiteral("/TR006.txt")});
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        // Given with its extension here. The profile keeps the name as it is, and the curve file
        // exchanges .icc for .csv.
        window->ui->nameLineEdit->setText(QStringLiteral("TR006 G7.icc"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY(QFile::exists(output + QStringLiteral("/TR006 G7.icc")));
        const QByteArray csv = readFile(output + QStringLiteral("/TR006 G7.csv"));
        QVERIFY(!csv.isEmpty());
        // The line names every file written: the link and its curves.
        for (const char *file : {"/TR006 G7.icc", "/TR006 G7.csv"})
            QVERIFY2(window->shownStatus().contains(QDir::toNativeSeparators(output + QLatin1String(file))),
                     qPrintable(window->shownStatus()));
        // Paper stays paper, solids stay solids, every curve rises, and as TR006 is
        // printed close to G7 every curve stays near the identity.
        const QList<QByteArray> rows = csv.trimmed().split('\n');
        // One line of headings and eleven steps from 0 to 100 in tens. The text was trimmed first,
        // so the line ending at the end adds no empty row.
        QCOMPARE(rows.size(), 12);
        QVERIFY(rows.first().startsWith("SAMPLE_ID;INPUT;CMYK_C;CMYK_M;CMYK_Y;CMYK_K"));
        // -1 lies below any ink value, so the first step passes the check for rising curves
        // without a special case.
        double previous[4] = {-1, -1, -1, -1};
        double largestCmy = 0.0;
        double largestK = 0.0;
        for (int r = 1; r < rows.size(); ++r) {
            const QList<QByteArray> cells = rows[r].trimmed().split(';');
            QCOMPARE(cells.size(), 6);
            const double in = cells[1].toDouble();
            for (int c = 0; c < 4; ++c) {
                const double out = cells[c + 2].toDouble();
                if (in == 0.0)
                    QVERIFY2(out < 0.5, rows[r].constData());
                if (in == 100.0)
                    QVERIFY2(out > 99.5, rows[r].constData());
                // Each output is compared with the one of the step before in the same channel. The
                // small allowance covers the rounding of the written numbers.
                QVERIFY2(out >= previous[c] - 0.01, rows[r].constData());
                previous[c] = out;
                (c == 3 ? largestK : largestCmy) = std::max(c == 3 ? largestK : largestCmy, std::fabs(out - in));
            }
        }
        qInfo("G7 correction of TR006: largest change CMY %.2f %%, K %.2f %%; at 100 %%: %s", largestCmy, largestK,
              rows.last().trimmed().constData());
        QVERIFY2(largestK < kNearIdentity, qPrintable(QString::number(largestK)));
        QVERIFY2(largestCmy < kNearIdentity, qPrintable(QString::number(largestCmy)));
        cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/TR006 G7.icc")).constData(), "r");
        QVERIFY(link);
        // The result has to be a link, which leads from ink values to ink values, and not a
        // printer profile.
        QCOMPARE(cmsGetDeviceClass(link), cmsSigLinkClass);
        cmsCloseProfile(link);
        closeWindow(window);
    }

    // A six-colour ramp chart, with a four-colour measurement open in the data store:
    // the link's curves are written and kept for all six channels, each value what Little
    // CMS reads from the link (cyan, magenta and yellow along the grey ramp, every other
    // ink alone); the inks the setting has no aims for (5 and 6) are named as left as
    // printed, and the link leaves them so. A curve file that cannot be written ends the
    // run as failed, with the reason.
    void linearizationOfSixColours_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<bool>("curvesBlocked");
        QTest::newRow("G7") << QStringLiteral("G7Lin - CMYK") << false;
        QTest::newRow("ISO TVI") << QStringLiteral("ISOTVILin - CMYK") << false;
        QTest::newRow("ISO TVI, curve file blocked") << QStringLiteral("ISOTVILin - CMYK") << true;
    }
    void linearizationOfSixColours()
    {
        QFETCH(QString, setting);
        QFETCH(bool, curvesBlocked);
        const QString name = QStringLiteral("six %1").arg(QString::fromLatin1(QTest::currentDataTag()));
        const QString link = output + QLatin1Char('/') + name + QStringLiteral(".icc");
        const QString csvPath = output + QLatin1Char('/') + name + QStringLiteral(".csv");
        if (curvesBlocked)
            QVERIFY(QDir().mkpath(csvPath));
        // A slot with four channels and no curves imitates an open CMYK measurement. The curves of
        // the build must follow the six inks of its own chart and not this number.
        CQSDataCenter *dc = model->dataCenter;
        dc->ensureSlot(0);
        dc->slotHeaders[0].deviceChannelCount = 4;
        dc->viewArrays = ViewArrays();
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("Linearization")));
        choose(window, setting, {QStringLiteral(QS_TEST_DATA "/six-colour ramps.txt")});
        QVERIFY(window->ui->outputFormatComboBox->currentIndex() != 0);
        window->storagePath = output;
        window->ui->nameLineEdit->setText(name);
        // A status of a running step is set beforehand, so the 0 or -5 read later must come from
        // this build.
        model->workflowState->reportStepStatus(StepOutcome::Running);
        // A folder in the curve file's place: the person lets it be replaced, and is
        // told why the curves could not be written.
        QString boxText;
        // Two boxes come one after the other. The answer for the second is armed inside the first,
        // before Yes is clicked, because the click leads on to it.
        if (curvesBlocked)
            answerNextDialog([&boxText](QWidget *modal) {
                auto *question = qobject_cast<QMessageBox *>(modal);
                QVERIFY(question && question->button(QMessageBox::Yes));
                answerNextDialog([&boxText](QWidget *next) {
                    auto *box = qobject_cast<QMessageBox *>(next);
                    QVERIFY(box);
                    boxText = box->text();
                    box->buttons().first()->click();
                });
                question->button(QMessageBox::Yes)->click();
            });
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        // The link itself is built in each row, so this result is 0 even with the curve file
        // blocked. The failure to write the curves shows in the step status, -5.
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY(QFile::exists(link));
        const QString status = window->shownStatus();
        closeWindow(window);
        // Set back before the checks that depend on the row, so the imitated measurement does not
        // reach later tests.
        dc->slotHeaders[0].deviceChannelCount = 0;
        if (curvesBlocked) {
            QCOMPARE(model->workflowState->stepStatus(), -5);
            QVERIFY2(status.contains(QDir::toNativeSeparators(csvPath)), qPrintable(status));
            QVERIFY2(boxText.contains(QDir::toNativeSeparators(csvPath)), qPrintable(boxText));
            // Removes an empty folder and fails for one with contents, so it also shows that
            // nothing was put into the folder in the file's place.
            QVERIFY(QDir().rmdir(csvPath));
            return;
        }
        QCOMPARE(model->workflowState->stepStatus(), 0);
        QVERIFY2(status.contains(QStringLiteral("left as printed")) && status.contains(QStringLiteral(": 5, 6")), qPrintable(status));

        const QList<QByteArray> rows = readFile(csvPath).split('\n');
        // Split without trimming: one heading, eleven steps and the empty part behind the last
        // line break make 13.
        QCOMPARE(rows.size(), 13); // the last line ends with CR LF too
        QCOMPARE(rows.first(), QByteArray("SAMPLE_ID;INPUT;CMYK_C;CMYK_M;CMYK_Y;CMYK_K;PC6_5;PC6_6\r"));
        const ViewArrays &kept = dc->viewArrays;
        QCOMPARE(kept.curveStepCount1, 11);
        // Eleven steps times six inks are 66 values, stored step by step. Ink 5 at 30 percent,
        // step 3, stands at 6 x 3 + 4 = 22.
        QCOMPARE(kept.curveOutput1.size(), 66);
        QCOMPARE(kept.curveOutput2.size(), 66);

        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
        QVERIFY(profile);
        QCOMPARE(cmsChannelsOf(cmsGetColorSpace(profile)), cmsUInt32Number(6));
        // Little CMS has no ready-made name for six channels of 32-bit floating point, so the
        // format is put together here. Ink values in floating point run from 0 to 100, like the
        // steps below.
        const cmsUInt32Number format = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH6) | CHANNELS_SH(6) | BYTES_SH(4);
        cmsHTRANSFORM t = cmsCreateTransform(profile, format, nullptr, format, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(profile);
        QVERIFY(t);
        for (int s = 0; s <= 10; ++s) {
            const float v = 10.0f * s;
            const QList<QByteArray> cells = rows.at(s + 1).trimmed().split(';');
            QCOMPARE(cells.size(), 8);
            QCOMPARE(cells.at(1).toInt(), 10 * s);
            for (int c = 0; c < 6; ++c) {
                // The first three inks are read with all three at the same value, because their
                // curves belong to the grey ramp. The other three are each sent alone.
                float in[6] = {0, 0, 0, 0, 0, 0};
                float out[6];
                if (c < 3)
                    in[0] = in[1] = in[2] = v;
                else
                    in[c] = v;
                cmsDoTransform(t, in, out, 1);
                const QString where = QStringLiteral("channel %1 at %2: file %3, kept %4, link %5")
                                          .arg(c + 1).arg(v).arg(QString::fromLatin1(cells.at(c + 2)))
                                          .arg(kept.curveOutput1.at(6 * s + c)).arg(out[c]);
                // The file has two decimals, so rounding alone can explain a difference of 0.005;
                // 0.011 leaves a little room. The third comparison shows that curveOutput2 holds
                // the change, output minus input.
                QVERIFY2(std::fabs(cells.at(c + 2).toDouble() - out[c]) <= 0.011, qPrintable(where));
                QVERIFY2(std::fabs(kept.curveOutput1.at(6 * s + c) - out[c]) <= 0.011, qPrintable(where));
                QVERIFY2(std::fabs(kept.curveOutput2.at(6 * s + c) - (out[c] - v)) <= 0.011, qPrintable(where));
                // Left as printed is what the link does with inks 5 and 6.
                if (c >= 4)
                    QVERIFY2(std::fabs(out[c] - v) < 0.05, qPrintable(where));
            }
        }
        cmsDeleteTransform(t);
    }

    // A linearisation named "g7.run.2" is written as g7.run.2.icc with its curves in
    // g7.run.2.csv. When the curves' file is there already the question names it: No
    // builds nothing and keeps it byte for byte, Yes replaces it.
    void linearizationAsksForItsCurves_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void linearizationAsksForItsCurves()
    {
        QFETCH(bool, replace);
        const QString curves = output + QStringLiteral("/g7.run.2.csv");
        // The second name is what would come out if ".2" were cut off as an extension. It is
        // removed first so that its absence after the build means something.
        for (const char *gone : {"/g7.run.2.icc", "/g7.run.csv"})
            QFile::remove(output + QLatin1String(gone));
        writeFile(curves, "earlier");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("Linearization")));
        choose(window, QStringLiteral("G7Lin - CMYK"), {data + QStringLiteral("/TR006.txt")});
        // An entry other than 0 in this box is what makes the window write curves beside the link,
        // and without them there would be no question to test.
        QVERIFY(window->ui->outputFormatComboBox->currentIndex() != 0);
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("g7.run.2"));
        QString asked = QStringLiteral("not asked");
        answerNextDialog([&asked, replace](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            // The question must name the curve file alone, since the profile is not there. The
            // start value "not asked" makes a missing question fail.
            asked = replacecheck::faults(box, replacecheck::expected({QStringLiteral("g7.run.2.csv")}));
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QVERIFY2(asked.isEmpty(), qPrintable(asked));
        QVERIFY(!QFile::exists(output + QStringLiteral("/g7.run.csv")));
        if (replace) {
            QCOMPARE(window->lastRunResult, 0);
            QVERIFY(QFile::exists(output + QStringLiteral("/g7.run.2.icc")));
            QVERIFY(readFile(curves).startsWith("SAMPLE_ID;INPUT;"));
        } else {
            // No applies to the whole run: the link is not built either, although its own name was
            // free.
            QVERIFY(!QFile::exists(output + QStringLiteral("/g7.run.2.icc")));
            QCOMPARE(readFile(curves), QByteArray("earlier"));
        }
        closeWindow(window);
    }

    // New data: the line no longer tells of the run before, whether that one was
    // cancelled (the replace question answered No) or built.
    void newDataClearsTheLine_data()
    {
        QTest::addColumn<bool>("declined");
        QTest::newRow("cancelled") << true;
        QTest::newRow("built") << false;
    }
    void newDataClearsTheLine()
    {
        QFETCH(bool, declined);
        const QString link = output + QStringLiteral("/stale line.icc");
        // Removed or newly written according to the row, so an earlier run cannot decide whether
        // the question comes up.
        QFile::remove(link);
        if (declined)
            writeFile(link, "earlier");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("Linearization")));
        choose(window, QStringLiteral("G7Lin - CMYK"), {data + QStringLiteral("/TR006.txt")});
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("stale line"));
        // Armed for the declined row alone. In the other row no question is expected, and a
        // waiting answer would be left over for a later dialog.
        if (declined)
            answerNextDialog([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                box->button(QMessageBox::No)->click();
            });
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        const QString before = window->shownStatus();
        QVERIFY2(before.startsWith(declined ? QStringLiteral("Profiling canceled") : QStringLiteral("Profiling OK")), qPrintable(before));
        // The same file is chosen once more. That it is no new file does not matter: the choice
        // itself empties the line.
        answerFileDialog({data + QStringLiteral("/TR006.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), data + QStringLiteral("/TR006.txt"));
        QCOMPARE(window->shownStatus(), QString());
        closeWindow(window);
        QFile::remove(link);
        QFile::remove(output + QStringLiteral("/stale line.csv"));
    }

    // A device link of the reference CMYK profile to the FOGRA profile; with the K
    // channel box checked pure black stays pure black.
    void deviceLinkKeepsPureBlack()
    {
        if (builtProfile.isEmpty())
            QSKIP("needs the printer profile");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        QVERIFY(window->ui->pureInkFrame->isVisibleTo(window));
        QVERIFY(window->ui->sourceComboBox->isVisibleTo(window));
        QVERIFY(window->sourceProfilePath.endsWith(QStringLiteral("DefaultCMYK.icc")));
        answerFileDialog({builtProfile});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), builtProfile);
        // Ticking the channel also ticks the box for the solid and locks it, because a channel
        // that stays pure has a pure solid as well.
        QTest::mouseClick(window->ui->kChannelCheckBox, Qt::LeftButton);
        QVERIFY(window->ui->kSolidsCheckBox->isChecked());
        QVERIFY(!window->ui->kSolidsCheckBox->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Link"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/Link.icc")).constData(), "r");
        QVERIFY(link);
        // A link holds both ends of the conversion, so no second profile is given. Input and
        // output are CMYK as doubles from 0 to 100.
        cmsHTRANSFORM t = cmsCreateTransform(link, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        QVERIFY(t);
        const double black[4] = {0, 0, 0, 100};
        double out[4] = {0, 0, 0, 0};
        cmsDoTransform(t, black, out, 1);
        // The first three inks must vanish and black stay nearly full. The small tolerances allow
        // for the steps of the link's table.
        QVERIFY2(out[0] < 0.5 && out[1] < 0.5 && out[2] < 0.5 && out[3] > 99.0,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(out[0]).arg(out[1]).arg(out[2]).arg(out[3])));
        cmsDeleteTransform(t);
        cmsCloseProfile(link);
        closeWindow(window);
    }

    // Outside checks of the links: pure black through transicc stays pure, and a
    // link without pure-ink boxes agrees with Little CMS's linkicc of the same
    // profiles off the pure inks and their overprints.
    void deviceLinkAgreesWithLinkicc()
    {
        if (builtProfile.isEmpty() || !QFile::exists(output + QStringLiteral("/Link.icc")))
            QSKIP("needs the printer profile and the link");
        const QString black = runTool(QStringLiteral("transicc"), {QStringLiteral("-l") + output + QStringLiteral("/Link.icc"),
                                                                    QStringLiteral("-n")}, "0 0 0 100\n");
        // Empty when transicc is not installed. The comparison with linkicc below is then still
        // carried out.
        if (!black.isEmpty()) {
            const QVector<double> cmyk = numbersOf(black.trimmed());
            QCOMPARE(cmyk.size(), 4);
            QVERIFY2(cmyk[0] < 0.5 && cmyk[1] < 0.5 && cmyk[2] < 0.5 && cmyk[3] > 99.0, qPrintable(black));
        }

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        // The source profile is the one the window itself chose, so the outside link starts from
        // the same profile. It is read before the window is closed.
        const QString source = window->sourceProfilePath;
        answerFileDialog({builtProfile});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Plain link"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        closeWindow(window);

        const QString theirs = dir.path() + QStringLiteral("/linkicc.icc");
        const QString linkicc = QStandardPaths::findExecutable(QStringLiteral("linkicc"));
        // Comes after the window's own link was built, so at least the build is tested on a system
        // without the tool.
        if (linkicc.isEmpty())
            QSKIP("linkicc (liblcms2-utils) is not installed");
        QCOMPARE(QProcess::execute(linkicc, {QStringLiteral("-t1"), QStringLiteral("-b"), QStringLiteral("-o") + theirs, source, builtProfile}), 0);

        cmsHPROFILE ours = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/Plain link.icc")).constData(), "r");
        cmsHPROFILE other = cmsOpenProfileFromFile(QFile::encodeName(theirs).constData(), "r");
        cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(builtProfile).constData(), "r");
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        QVERIFY(ours && other && printer && lab);
        cmsHTRANSFORM viaOurs = cmsCreateTransform(ours, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsHTRANSFORM viaTheirs = cmsCreateTransform(other, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        // Both results are turned into Lab through the printer profile. The difference is then one
        // of printed colour, and two different ink mixtures for the same colour count as equal.
        cmsHTRANSFORM toLab = cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        QVERIFY(viaOurs && viaTheirs && toLab);
        double worst = 0.0;
        double sum = 0.0;
        int count = 0;
        // Seven levels for four inks give 2401 colours. The condition inside drops paper (1),
        // single inks (4 x 6 = 24) and pairs without black (3 x 36 = 108), which leaves 2268.
        const double steps[] = {0, 15, 35, 50, 70, 85, 100};
        for (double c : steps)
            for (double m : steps)
                for (double y : steps)
                    for (double k : steps) {
                        const int inks = (c > 0) + (m > 0) + (y > 0) + (k > 0);
                        if (inks <= 1 || (inks == 2 && k == 0))
                            continue;
                        const double in[4] = {c, m, y, k};
                        double a[4], b[4], labA[3], labB[3];
                        cmsDoTransform(viaOurs, in, a, 1);
                        cmsDoTransform(viaTheirs, in, b, 1);
                        cmsDoTransform(toLab, a, labA, 1);
                        cmsDoTransform(toLab, b, labB, 1);
                        // The colours are put into the structure that the Little CMS function for
                        // the CIEDE2000 difference takes, here with all three weights at 1.
                        const cmsCIELab x = {labA[0], labA[1], labA[2]}, z = {labB[0], labB[1], labB[2]};
                        const double e = cmsCIE2000DeltaE(&x, &z, 1, 1, 1);
                        worst = std::max(worst, e);
                        sum += e;
                        ++count;
                    }
        cmsDeleteTransform(viaOurs);
        cmsDeleteTransform(viaTheirs);
        cmsDeleteTransform(toLab);
        for (cmsHPROFILE h : {ours, other, printer, lab})
            cmsCloseProfile(h);
        qInfo("link against linkicc: avg %.3f, max %.3f dE00 over %d colours", sum / count, worst, count);
        QVERIFY2(worst <= 0.5, qPrintable(QString::number(worst)));
    }

    // Pure-ink boxes follow their rules.
    void pureInkBoxes()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        Ui::ProfilerWindow *ui = window->ui;
        // The tick on the cyan channel holds the cyan solid in place for the whole test. It serves
        // as the counterpart to the free solids of magenta and yellow.
        QTest::mouseClick(ui->cChannelCheckBox, Qt::LeftButton);
        QVERIFY(ui->cSolidsCheckBox->isChecked() && !ui->cSolidsCheckBox->isEnabled());
        // With cyan already held, ticking the magenta solid brings yellow along, as solids count
        // together. This fits the rule of the mask, in which c and m without y have no effect.
        QTest::mouseClick(ui->mSolidsCheckBox, Qt::LeftButton);
        QVERIFY(ui->ySolidsCheckBox->isChecked());
        QTest::mouseClick(ui->mSolidsCheckBox, Qt::LeftButton);
        QVERIFY(!ui->ySolidsCheckBox->isChecked());
        // Taking magenta away again frees yellow but not cyan, which is still held by its channel
        // box.
        QVERIFY(ui->cSolidsCheckBox->isChecked() && !ui->cSolidsCheckBox->isEnabled());
        closeWindow(window);
    }

    // The workflow's Profiler step shows a progress box while it builds: the setting is
    // named as the list names it, in the language shown. The person closes the box, and
    // the build stops without a profile.
    void progressBoxNamesTheSetting_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("settingLine");
        QTest::newRow("en") << "en" << "Profiler Setting: Printer CMYK";
        QTest::newRow("de") << "de" << "Profiler-Einstellung: Drucker CMYK";
        QTest::newRow("jp") << "jp" << QStringLiteral("プロファイラ設定: プリンター CMYK");
    }
    void progressBoxNamesTheSetting()
    {
        QFETCH(QString, language);
        QFETCH(QString, settingLine);
        // The program's texts and the settings' names in the language, as choosing it shows them.
        struct Shown
        {
            explicit Shown(CModel *shownIn) : model(shownIn), before(shownIn->language) {}
            CModel *model;
            QString before;
            QTranslator translator;
            ~Shown()
            {
                QCoreApplication::removeTranslator(&translator);
                model->language = before;
                (void)model->dataCenter->buildVocabulary(); // always 0
            }
        } shown(model.get());
        if (language != QLatin1String("en")) {
            QVERIFY(shown.translator.load(model->resourcesPath + QLatin1Char('/') + language + QStringLiteral(".qm")));
            QCoreApplication::installTranslator(&shown.translator);
        }
        // The names of settings come from the vocabulary and not from the translator, so it is
        // rebuilt after the language was set.
        model->language = language;
        (void)model->dataCenter->buildVocabulary(); // always 0

        WorkflowSetting record;
        record.definition = QStringLiteral("ProfilerSetting");
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt");
        record.sourceReference = QStringLiteral("NONE");
        record.source = data + QStringLiteral("/TR006.txt");
        record.fileName = QStringLiteral("Box ") + language;
        record.location = output;
        model->dataCenter->workflowSettings = {record};
        QString boxText;
        QTimer look;
        look.setInterval(10);
        // The window is read from the model at each call, because the step makes it on its own
        // after the timer was started. Until it builds there is nothing to look for.
        connect(&look, &QTimer::timeout, [&]() {
            CQSProfilerWindow *window = model->profiler->window;
            if (!window || !window->isBuilding())
                return;
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QDialog *>(top);
                auto *browser = box && box->isVisible() ? box->findChild<QTextBrowser *>() : nullptr;
                if (!browser)
                    continue;
                // The text is read before the box is closed and the timer stopped before both, so
                // that the search does not start again while the build is ending.
                look.stop();
                boxText = browser->toPlainText();
                box->close();
                return;
            }
        });
        look.start();
        ProfileBuildState *step = profileBuildState(model.get());
        QVERIFY(step);
        // A build that the user ends through the box counts as failed for the workflow, which must
        // not go on with a profile that is not there.
        QCOMPARE(step->runWorkflowProfilingStep(), StepOutcome::ProfilingFailed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model->dataCenter->workflowSettings.clear();
        // Compares whole lines, so a name that merely contains the expected one, or the name in
        // another language, does not pass.
        QVERIFY2(boxText.split(QLatin1Char('\n')).contains(settingLine), qPrintable(boxText));
        QVERIFY(!QFile::exists(output + QStringLiteral("/Box ") + language + QStringLiteral(".icc")));
    }

    // The workflow's Profiler step: a missing record ends as not started and closes the
    // window; a record builds unattended.
    void workflowStep()
    {
        // With no record the step has nothing to build from. It still opens the window, which has
        // to be gone again afterwards.
        model->dataCenter->workflowSettings.clear();
        ProfileBuildState *step = profileBuildState(model.get());
        QVERIFY(step);
        QCOMPARE(step->runWorkflowProfilingStep(), StepOutcome::ProfilerNotStarted);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model->profiler->window);

        WorkflowSetting record;
        record.definition = QStringLiteral("ProfilerSetting");
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt");
        record.sourceReference = QStringLiteral("NONE");
        record.source = data + QStringLiteral("/FOGRA39L.txt");
        record.fileName = QStringLiteral("Workflow");
        record.location = output;
        model->dataCenter->workflowSettings = {record};
        // The same state object is used again, so a step that did not start must not stop the next
        // one from running.
        QCOMPARE(step->runWorkflowProfilingStep(), StepOutcome::Done);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model->profiler->window);
        QVERIFY(QFile::exists(output + QStringLiteral("/Workflow.icc")));

        // In command-line mode a failing build says so on stderr, shows no box and
        // leaves a failed build.
        model->commandLineMode = true;
        model->workflowRunMode = true;
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso");
        record.source = data + QStringLiteral("/truncated.txt");
        // Replaces the truncated chart of an earlier test, or makes it, with a file that has no
        // columns, no rows and no end. The test therefore does not depend on the earlier one.
        writeFile(record.source, "CGATS\nBEGIN_DATA\n");
        record.fileName = QStringLiteral("Cli");
        model->dataCenter->workflowSettings = {record};
        // The record above points to the .pso file, which is made here from the text file with the
        // same base name. It has to be there before the step runs.
        writeFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso"),
                  readFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt")));
        QCOMPARE(step->runWorkflowProfilingStep(), StepOutcome::ProfilingFailed);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // On the command line the name is used without an extension, so the file to look for is
        // plain "Cli".
        QVERIFY(!QFile::exists(output + QStringLiteral("/Cli")));
        // Both modes and the records go back to their first state, so that a test added after this
        // one starts like the others.
        model->commandLineMode = false;
        model->workflowRunMode = false;
        model->dataCenter->workflowSettings.clear();
    }
};

QTEST_MAIN(tst_ProfilerWindow)
#include "tst_profilerwindow.moc"
