/*
 * Tests the data window's file list: renaming, deleting, saving a copy, the menu, opening the
 * folder, and which rows are selected or hidden. A test sets the window's state through
 * currentPath or a row of the list, calls the command directly, then checks the files on disk as
 * well as the window. The commands stop in modal dialogs, so an answer has to be armed with
 * answerNext before the call; its timer fires inside the dialog's own event loop. Where one dialog
 * leads to another, the first answer arms the second. List rows come from a QFileSystemModel that
 * fills in the background, so tests wait for an index before using it.
 */
#include "../../replacecheck.h"
#include "../dialoganswers.h"
#include "../measure/measurefixture.h"
#include "datafile/ciodatafile.h"
#include "ui_visualizewindow.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

namespace {

// Catches what the window hands to the desktop's file manager.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot with this signature: QDesktopServices finds it by the name given to
    // setUrlHandler and passes the URL.
    void open(const QUrl &url) { urls.append(url); }
};

// Gives an empty array for a missing or unreadable file as well as for an empty one, so comparing
// with non-empty bytes also proves that the file is there.
QByteArray contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Replaces what the file held before. The folder must exist already, because QFile creates none;
// the data is flushed when out goes out of scope, so a reader after the return sees all of it.
bool writeFile(const QString &file, const QByteArray &data)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}

// Makes path the data list's current row, once the model has read its folder.
bool selectInList(CQSVisualizeWindow *window, const QString &path)
{
    QFileSystemModel *model = window->dataListModel;
    // The model reads folders on its own thread: slow on a loaded machine.
    if (!QTest::qWaitFor([&] { return model->index(path).isValid(); }, 30000))
        return false;
    // The index is looked up anew instead of being kept from the wait, as model indexes do not
    // outlive changes to the model. The comparison that follows is by text, so path must be
    // written the way the window reports it.
    window->ui->treeChartList->setCurrentIndex(model->index(path));
    return window->dataListCurrentPath() == path;
}

// Answers the rename question with text and reports the warning that follows, if any.
QString renameWith(MeasureFixture &f, const QString &text)
{
    QString warning;
    // The timer deletes itself once it has answered a box. The QPointer then turns null, which
    // makes the delete at the end harmless in both cases.
    QPointer<QTimer> warningAnswer;
    answerNext<QInputDialog>([&](QInputDialog *input) {
        input->setTextValue(text);
        // Armed from inside the first answer, so it is already polling when the warning opens. The
        // warning runs its own event loop within the command, and control comes back to this
        // function only after it has closed.
        warningAnswer = answerNext<QMessageBox>([&](QMessageBox *box) {
            warning = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        input->accept();
    });
    // Returns only when the input dialog and any warning are closed, so warning has its final
    // value afterwards.
    f.window->actionChartEditTriggered();
    delete warningAnswer.data(); // no warning came
    return warning;
}

} // namespace

// QtTest runs the private slots in the order declared. A test that needs a window builds its own
// MeasureFixture, so no test relies on files or selections left by another.
class TestDataList : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the name is set before any fixture creates a window.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    // QtTest pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row.
    void renameRefusesBadNames_data();
    void renameRefusesBadNames();
    void renameStaysInPlace();
    void renameNeverOverwrites();
    void deleteAsksAndRemovesFile();
    void deleteFolderNamesItFirst();
    void deleteStaysInsideMeasurementTree();
    void deleteMultipleWithOneRowDeletesNothing();
    void saveCopyReplacesOnlyAfterYes();
    void saveCopyFailureKeepsTarget();
    void menuFollowsSelection();
    void openFolderShowsChartFolder();
    void selectingInsideChartFolderSelectsFolder();
    void expandedFolderHidesForeignMeasurements_data();
    void expandedFolderHidesForeignMeasurements();
};

void TestDataList::renameRefusesBadNames_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("warning");
    QTest::newRow("slash") << "a/b" << "plain name";
    QTest::newRow("backslash") << "a\\b" << "plain name";
    QTest::newRow("parent") << ".." << "plain name";
    QTest::newRow("hidden") << ".x" << "plain name";
    // One more than the longest name allowed; renameStaysInPlace covers the other side of the
    // limit with 50 characters.
    QTest::newRow("51 characters") << QString(51, QLatin1Char('n')) << "50 characters or less";
    // An empty warning column means that no box may appear: a name of blanks, or none, is dropped
    // silently, unlike the names above.
    QTest::newRow("blanks") << "   " << "";
    QTest::newRow("empty") << "" << "";
}

// A refused name must leave everything as it was: the file, its folder, the measurement's name in
// memory and the window's current path.
void TestDataList::renameRefusesBadNames()
{
    QFETCH(QString, answer);
    QFETCH(QString, warning);
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    const QString nameBefore = f.model.dataCenter->measurement.name;
    f.window->currentPath = f.measurement;
    const QString shown = renameWith(f, answer);
    // The two cases need separate checks, because contains() with an empty string is true for
    // every text and would let an unexpected warning pass.
    if (warning.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.contains(warning), qPrintable(shown));
    QVERIFY(QFile::exists(f.measurement));
    // The measurement still being there does not rule out a second file under the new name; the
    // unchanged count of two does, for visible files.
    QCOMPARE(QDir(f.folder).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 2);
    QCOMPARE(f.model.dataCenter->measurement.name, nameBefore);
    QCOMPARE(f.window->currentPath, f.measurement);
}

void TestDataList::renameStaysInPlace()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    // The data folder (the chart's) differs from the file's: the file stays where it is.
    const QString other = f.measureRoot + QStringLiteral("/Elsewhere");
    QVERIFY(QDir().mkpath(other));
    const QString file = other + QStringLiteral("/Old.mdl");
    QVERIFY(QFile::copy(f.measurement, file));
    f.window->currentPath = file;
    // Exactly the longest name allowed, so an off-by-one in the limit shows up here as a warning.
    const QString fifty(50, QLatin1Char('r'));
    QCOMPARE(renameWith(f, fifty), QString());
    QVERIFY(!QFile::exists(file));
    QVERIFY(QFile::exists(other + QLatin1Char('/') + fifty + QStringLiteral(".mdl")));
    QCOMPARE(f.model.dataCenter->measurement.name, fifty);
    // The window has to follow the file to its new name: same folder, same extension, only the
    // base name replaced. A stale path would point later commands at a file that is gone.
    QCOMPARE(f.window->currentPath, other + QLatin1Char('/') + fifty + QStringLiteral(".mdl"));
}

void TestDataList::renameNeverOverwrites()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    const QString taken = f.folder + QStringLiteral("/Taken.mdl");
    // Bytes that no measurement holds, so an overwritten file cannot be mistaken for the untouched
    // one. The answer below is typed without extension and still has to collide with Taken.mdl.
    QVERIFY(writeFile(taken, "other"));
    f.window->currentPath = f.measurement;
    QVERIFY(renameWith(f, QStringLiteral("Taken")).contains(QStringLiteral("already exists")));
    QCOMPARE(contents(taken), QByteArray("other"));
    QVERIFY(QFile::exists(f.measurement));
}

void TestDataList::deleteAsksAndRemovesFile()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    QVERIFY(selectInList(f.window, f.measurement));
    // Enter keeps the file.
    QString faults = QStringLiteral("not asked");
    // An empty faults string means the box was as expected. It starts as "not asked", so a command
    // that never shows its question fails too.
    answerNext<QMessageBox>([&](QMessageBox *box) {
        faults = replacecheck::faults(box, replacecheck::deleteExpected({QFileInfo(f.measurement).fileName()}));
        // Return presses the box's default button, so this fails if the default ever becomes the
        // one that deletes.
        QTest::keyClick(box, Qt::Key_Return);
    });
    f.window->actionChartDeleteTriggered();
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY(QFile::exists(f.measurement));
    // An answer serves one box only, so the second run of the command needs a new one.
    answerNext<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    f.window->actionChartDeleteTriggered();
    QVERIFY(!QFile::exists(f.measurement));
}

void TestDataList::deleteFolderNamesItFirst()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    const QString folder = f.measureRoot + QStringLiteral("/Old run");
    // A file two levels down makes the folder non-empty, so the delete has to work recursively to
    // remove it.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    QVERIFY(writeFile(folder + QStringLiteral("/inner/a.mdl"), "x"));
    QVERIFY(selectInList(f.window, folder));
    QString faults = QStringLiteral("not asked");
    answerNext<QMessageBox>([&](QMessageBox *box) {
        faults = replacecheck::faults(box, replacecheck::deleteExpected({QStringLiteral("Old run")}, true));
        box->button(QMessageBox::Yes)->click();
    });
    f.window->actionChartDeleteTriggered();
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(QFileInfo::exists(f.measurement));
}

// Checks the guard insideMeasureFolder on paths that leave the tree, then that a delete does not
// follow a link out of it.
void TestDataList::deleteStaysInsideMeasurementTree()
{
    MeasureFixture f;
    QVERIFY(f.window);
    // The root does not count as inside itself; otherwise the whole measurement tree could be
    // deleted as one entry.
    QVERIFY(!f.window->insideMeasureFolder(f.measureRoot));
    QVERIFY(!f.window->insideMeasureFolder(f.measureRoot + QStringLiteral("/..")));
    // Begins with the root's path but leads out of it: Proof/.. is the root again, the next .. is
    // its parent, and Other lies beside the root. Comparing the start of the text alone would
    // accept it.
    QVERIFY(!f.window->insideMeasureFolder(f.measureRoot + QStringLiteral("/Proof/../../Other")));
    QVERIFY(!f.window->insideMeasureFolder(f.dir.path() + QStringLiteral("/Data")));
    QVERIFY(f.window->insideMeasureFolder(f.measurement));
    QVERIFY(f.window->insideMeasureFolder(f.folder));

    // A link inside the tree to a folder outside: deleting it removes the link only.
    f.model.commandLineMode = false;
    QTemporaryDir outside;
    QVERIFY(writeFile(outside.path() + QStringLiteral("/keep.mdl"), "keep"));
    const QString link = f.measureRoot + QStringLiteral("/Linked");
    QVERIFY(QFile::link(outside.path(), link));
    // The link's own entry is in the tree and may be deleted, but a path leading through it is
    // not. Links among the parent folders must therefore be resolved, while one at the end of the
    // path must not be.
    QVERIFY(f.window->insideMeasureFolder(link));
    QVERIFY(!f.window->insideMeasureFolder(link + QStringLiteral("/keep.mdl")));
    QVERIFY(selectInList(f.window, link));
    answerNext<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    f.window->actionChartDeleteTriggered();
    // Asks about the link itself. An existence check follows the link, so it would also report
    // "gone" if the target had been deleted and the link left dangling.
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(contents(outside.path() + QStringLiteral("/keep.mdl")), QByteArray("keep"));
}

void TestDataList::deleteMultipleWithOneRowDeletesNothing()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    const QString second = f.folder + QStringLiteral("/Proof_00002.mdl");
    QVERIFY(QFile::copy(f.measurement, second));
    QVERIFY(selectInList(f.window, f.measurement));
    // One row collects no file: nothing to ask about, nothing deleted.
    bool asked = false;
    QTimer *answer = answerNext<QMessageBox>([&](QMessageBox *box) {
        asked = true;
        box->button(QMessageBox::Yes)->click();
    });
    f.window->actionDeleteMultipleFilesTriggered();
    // The unused answer must be withdrawn here. Left running, it would compete for the next
    // question and press Yes where Enter is being tested.
    delete answer;
    QVERIFY(!asked);
    QVERIFY(QFile::exists(f.measurement));

    // Two files of one folder: the question lists them; Enter keeps them, Yes deletes them.
    QItemSelectionModel *selection = f.window->ui->treeChartList->selectionModel();
    // Select without Clear adds this row to the one already selected, giving two files; Rows
    // extends it over all columns of the row.
    selection->select(f.window->dataListModel->index(second), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(f.window->selectedDataListFiles().size(), 2);
    QStringList names;
    // The names are taken in the order the window reports them, so the expected text does not
    // depend on how the selection is sorted.
    for (const QString &file : f.window->selectedDataListFiles())
        names << QFileInfo(file).fileName();
    QString faults = QStringLiteral("not asked");
    answerNext<QMessageBox>([&](QMessageBox *box) {
        faults = replacecheck::faults(box, replacecheck::deleteExpected(names));
        QTest::keyClick(box, Qt::Key_Return);
    });
    f.window->actionDeleteMultipleFilesTriggered();
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
    QVERIFY(QFile::exists(f.measurement));
    QVERIFY(QFile::exists(second));
    answerNext<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    // Uses the same selection again: declining the first question must have left both rows
    // selected.
    f.window->actionDeleteMultipleFilesTriggered();
    QVERIFY(!QFile::exists(f.measurement));
    QVERIFY(!QFile::exists(second));
}

// Runs the save twice against an existing target, first declining and then accepting the
// replacement, and finally checks that the status line still shows later messages.
void TestDataList::saveCopyReplacesOnlyAfterYes()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.commandLineMode = false;
    QTemporaryDir out;
    // The name the dialog proposes, so its own file list cannot change the answer.
    const QString target = out.path() + QStringLiteral("/Proof_00001.qn2");
    QVERIFY(writeFile(target, "older"));
    f.window->lastExportFolder = out.path();
    f.window->currentPath = f.measurement;
    // Shown, as a person sees it: a hidden status line hides nothing.
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    QString proposed;
    QString question;
    // Arms the whole chain of answers for one save: the file dialog, the question about replacing
    // and, after No, the file dialog that comes back. It returns before any of them opens, so
    // reply is captured by value; a reference to the parameter would be dead when the timers fire.
    // The strings belong to the test and can be captured by reference.
    const auto answerDialog = [&](QMessageBox::StandardButton reply) {
        answerNext<QFileDialog>([&, reply](QFileDialog *dialog) {
            // Read before selectFile() changes the selection, so it holds the window's own
            // proposal.
            proposed = dialog->selectedFiles().value(0);
            dialog->selectFile(target);
            answerNext<QMessageBox>([&, reply](QMessageBox *box) {
                question = box->text();
                // After No the person is back in the dialog and gives up.
                if (reply == QMessageBox::No)
                    answerNext<QFileDialog>([](QFileDialog *again) { again->reject(); });
                box->button(reply)->click();
            });
            // QFileDialog keeps accept() protected, so it is invoked by name. Queued, it runs
            // after this callback has returned instead of opening the question from within it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
    };
    // Taken before the first save, so the comparison at the end covers both runs.
    const QByteArray original = contents(f.measurement);
    answerDialog(QMessageBox::No);
    f.window->actionFileSaveTriggered();
    // The .mdl is offered as a package of its name; nothing is written beside it.
    const QString package = f.folder + QStringLiteral("/Proof_00001.qn2");
    QVERIFY(!QFile::exists(package));
    QCOMPARE(f.window->currentPath, f.measurement);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("Proof_00001.qn2"));
    QVERIFY(question.startsWith(QStringLiteral("Proof_00001.qn2 already exists.")));
    QCOMPARE(contents(target), QByteArray("older"));

    answerDialog(QMessageBox::Yes);
    f.window->actionFileSaveTriggered();
    // The copy is a package of the measurement; the .mdl itself stays as it was.
    QVERIFY(contents(target) != QByteArray("older"));
    // Differing from "older" would also be true of a truncated file; opening it, with 0 for
    // success, shows that the copy is readable.
    QVERIFY(f.model.dataCenter->dataFile->openDataFile(f.model.dataCenter->dataSet, target, 0) == 0);
    QCOMPARE(f.model.dataCenter->measurement.measuredCount, 6);
    QVERIFY(!QFile::exists(package));
    QCOMPARE(contents(f.measurement), original);
    QCOMPARE(f.window->statusLabel->text(), QStringLiteral("File copied Successfully"));
    QCOMPARE(f.window->measureState, newMeasurementMode::NoChoice);
    // The note of the copy hides nothing: the instrument lost afterwards is seen on the
    // status line.
    QVERIFY(f.window->statusLabel->isVisible());
    f.model.commandLineMode = true;
    f.window->haveMessage(QStringLiteral("Device disconnected"), InstrumentStatus::Disconnected);
    QVERIFY(f.window->statusLabel->isVisible());
    QCOMPARE(f.window->statusLabel->text(), QStringLiteral("Device disconnected"));
    // A temporary QStatusBar message hides the bar's normal widgets while it is shown, so the text
    // has to go to the label and this message has to stay empty.
    QCOMPARE(f.window->statusBar()->currentMessage(), QString());
}

// Calls the static copy function directly, without a window or dialogs.
void TestDataList::saveCopyFailureKeepsTarget()
{
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/a.qn2");
    const QString target = dir.path() + QStringLiteral("/b.qn2");
    // 3 << 20 is 3145728 bytes, enough for a copy that stops early to show up in the comparison.
    QVERIFY(writeFile(source, QByteArray(3 << 20, 'n')));
    QVERIFY(writeFile(target, "older"));
    QVERIFY(CQSVisualizeWindow::copyFileReplacing(source, target));
    QCOMPARE(contents(target), contents(source));
    // A missing source or an unwritable target leaves the target as it was.
    QVERIFY(writeFile(target, "older"));
    QVERIFY(!CQSVisualizeWindow::copyFileReplacing(dir.path() + QStringLiteral("/gone.qn2"), target));
    QCOMPARE(contents(target), QByteArray("older"));
    QVERIFY(!CQSVisualizeWindow::copyFileReplacing(source, dir.path() + QStringLiteral("/no/such/folder/c.qn2")));
}

void TestDataList::menuFollowsSelection()
{
    MeasureFixture f;
    QVERIFY(f.window);
    // Fills a new menu on each call, so the texts reflect the selection and flag of that moment
    // and no entries pile up from earlier calls.
    const auto entries = [&f]() {
        QMenu menu;
        f.window->fillDataListMenu(menu, nullptr);
        QStringList texts;
        for (QAction *a : menu.actions())
            texts << a->text();
        return texts;
    };
    QVERIFY(selectInList(f.window, f.measurement));
    f.model.chartViewState->measurementFlag = true;
    QCOMPARE(entries(), (QStringList{"Help", "Open Folder", "Rename", "Delete", "Export CGATS", "Export CxF",
                                     "Export ASE", "Export CSV", "Export as Reference File"}));
    // With the same row selected, clearing the flag alone takes away Rename, Delete and the
    // exports, leaving only the two general entries.
    f.model.chartViewState->measurementFlag = false;
    QCOMPARE(entries(), (QStringList{"Help", "Open Folder"}));
    QVERIFY(selectInList(f.window, f.folder));
    QCOMPARE(entries(), (QStringList{"Help", "Open Folder", "Delete"}));

    const QString second = f.folder + QStringLiteral("/Proof_00002.mdl");
    QVERIFY(QFile::copy(f.measurement, second));
    QVERIFY(selectInList(f.window, f.measurement));
    // Adds a second file to the selection. Rename and the single-file exports then give way to the
    // averaging entries, while Delete stays.
    f.window->ui->treeChartList->selectionModel()->select(f.window->dataListModel->index(second),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(entries(), (QStringList{"Help", "Open Folder", "Delete", "Average and Export as CGATS",
                                     "Average and Export as Reference File"}));
}

void TestDataList::openFolderShowsChartFolder()
{
    MeasureFixture f;
    QVERIFY(f.window);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    f.window->actionOpenFolderTriggered();
    // Removed before the checks, because a failing QCOMPARE leaves the function at once and would
    // skip this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls.first().toLocalFile(), f.folder);
}

// A folder ending in .q4chart acts as one entry of the list: asking for a file inside it must
// select the folder.
void TestDataList::selectingInsideChartFolderSelectsFolder()
{
    MeasureFixture f;
    QVERIFY(f.window);
    const QString chartFolder = f.measureRoot + QStringLiteral("/X.q4chart");
    QVERIFY(QDir().mkpath(chartFolder));
    QVERIFY(writeFile(chartFolder + QStringLiteral("/X.cdx"), "x"));
    // The result is not checked here; if the folder never appears, the final comparison fails.
    QTest::qWaitFor([&] { return f.window->dataListModel->index(chartFolder).isValid(); }, 30000);
    f.window->SelectDataListItem(chartFolder + QStringLiteral("/X.cdx"));
    QCOMPARE(f.window->dataListCurrentPath(), chartFolder);
}

void TestDataList::expandedFolderHidesForeignMeasurements_data()
{
    // The fixture's measurement was taken with device type 1.
    QTest::addColumn<int>("connected");
    QTest::addColumn<bool>("measuring");
    QTest::addColumn<bool>("hidden");
    // A measurement is hidden only if the window is measuring and the connected type does not go
    // with the file's type 1. Types 1 and 2 keep the row visible, 3 and 8 hide it, and 8 without
    // measuring hides nothing.
    QTest::newRow("same instrument") << 1 << true << false;
    QTest::newRow("other hand-held") << 2 << true << false;
    QTest::newRow("not measuring") << 8 << false << false;
    QTest::newRow("other instrument") << 8 << true << true;
    QTest::newRow("chart reader") << 3 << true << true;
}

void TestDataList::expandedFolderHidesForeignMeasurements()
{
    QFETCH(int, connected);
    QFETCH(bool, measuring);
    QFETCH(bool, hidden);
    MeasureFixture f;
    QVERIFY(f.window);
    // The device and the measure mode have to be set before the folder is expanded, since that is
    // when its rows are judged.
    f.model.dataCenter->device.deviceType = connected;
    f.model.dataCenter->device.port = 1;
    if (measuring)
        f.window->IsMeasureMode(0, 0, 0);
    // A folder the list has not read yet: expanding it waits for its rows.
    const QString other = f.measureRoot + QStringLiteral("/Other");
    QVERIFY(QDir().mkpath(other));
    const QString copy = other + QStringLiteral("/Other_00001.mdl");
    const QString chart = other + QStringLiteral("/Other.cdx");
    QVERIFY(QFile::copy(f.measurement, copy));
    QVERIFY(writeFile(chart, "x"));
    QFileSystemModel *list = f.window->dataListModel;
    QTest::qWaitFor([&] { return list->index(other).isValid(); }, 30000);
    f.window->ui->treeChartList->expand(list->index(other));
    QTest::qWaitFor([&] { return list->index(copy).isValid(); }, 30000);
    // Asked again: the list re-sorts and may replace rows while it waits, so an index
    // taken before the expansion may name another folder by now. The folder stays open.
    const QModelIndex folder = list->index(other);
    QVERIFY(f.window->ui->treeChartList->isExpanded(folder));
    const QModelIndex measurementRow = list->index(copy);
    QVERIFY(measurementRow.isValid());
    QCOMPARE(f.window->ui->treeChartList->isRowHidden(measurementRow.row(), folder), hidden);
    // The chart beside the measurement stays visible in every case, so hiding must go by kind of
    // file and not cover the whole folder.
    QVERIFY(!f.window->ui->treeChartList->isRowHidden(list->index(chart).row(), folder));
    // The folder is recorded as loaded only while measuring, even in the rows where nothing ends
    // up hidden.
    QCOMPARE(f.window->loadedDirectories.contains(other), measuring);
}

// Creates the application object and runs the class. The moc output has to be included below it
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestDataList)
#include "tst_datalist.moc"
