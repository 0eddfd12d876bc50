// The workflow window driven as a user drives it: every page kind, the file pages
// through the real (non-native) file dialogs, the buttons and the saved geometry.
#include "../workflowfixture.h"
#include "ui_workflowwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// Labels count from zero: names(3) gives "Option 0", "Option 1", "Option 2", so a label's number
// is also its index on the page. A count of 0 gives an empty list.
QStringList names(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("Option %1").arg(i);
    return list;
}

// Gathers the widgets of one type from the current page's group box, at any depth. The tests
// address the result by position, so a list has to be fetched again after each page change: the
// pointers gathered before belong to the page shown then.
template<typename T>
QList<T *> pageWidgets(CQSWorkflowWindow *window)
{
    // Widgets released with deleteLater() stay children of the group box until their deferred
    // delete is delivered. Without this flush, those of the page just left could be counted with
    // the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<T *> result;
    for (T *widget : window->ui->easyGroupbox->findChildren<T *>()) {
        // A widget is dropped only when it is hidden itself and its parent is not visible either.
        if (!widget->isHidden() || widget->parentWidget()->isVisible())
            result << widget;
    }
    return result;
}

// Answers the coming modal file dialogs in turn: each answer inspects its dialog,
// then accepts the given path or, without one, cancels. The next answer is armed
// before a dialog closes, since closing one may open the next inside the engine.
struct Answer
{
    // Runs while the dialog is still open, so it can read the folder, filters and proposed name
    // before the answer changes them.
    std::function<void(QFileDialog *)> inspect;
    // An empty string means cancel. Otherwise this is the text typed as the file name, either a
    // full path or a name relative to the dialog's folder.
    QString choose;
};

// Works through the list by re-arming itself: each call sets one timer, and each handled dialog
// passes on the list without its first answer. The timers keep the pointer handled, so its target
// must live until the last answer has met its dialog. The guarded pointer previous turns null when
// that dialog is destroyed, so a later dialog created at the same address is not mistaken for it.
void answerFileDialogs(const QList<Answer> &answers, int *handled, QPointer<QFileDialog> previous = nullptr)
{
    if (answers.isEmpty())
        return;
    // The capture is by value because this function returns long before the timer fires. The timer
    // also fires inside the event loop of a modal dialog, which is how a dialog that blocks the
    // test can still be answered.
    QTimer::singleShot(50, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Either no file dialog is up yet or the one already answered has not closed. The same
        // answers are tried again 50 ms later, so none is used up on the wrong dialog.
        if (!dialog || dialog == previous) {
            answerFileDialogs(answers, handled, previous);
            return;
        }
        const Answer answer = answers.first();
        answerFileDialogs(answers.mid(1), handled, dialog);
        answer.inspect(dialog);
        // Counted before the dialog closes, so a test that waits for the count may see it reached
        // while the engine is still reacting to the answer.
        ++*handled;
        if (answer.choose.isEmpty()) {
            dialog->reject();
        } else {
            // fileNameEdit is the object name of the line edit inside Qt's own file dialog; a
            // native dialog has no such child widget.
            dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(answer.choose);
            // accept() is protected in QFileDialog but public in QDialog. The call through the
            // base class is virtual, so it still runs the file dialog's own handling of the typed
            // name.
            static_cast<QDialog *>(dialog)->accept();
        }
    });
}

// The form for a single dialog: the caller waits on seen instead of a count. The flag is set after
// inspect has run and before the dialog closes. Since inspect may refer to the caller's locals,
// the caller must not return before the dialog has been answered.
void answerFileDialog(const std::function<void(QFileDialog *)> &inspect, const QString &choose, bool *seen)
{
    // Static because the timer writes through its address after this function has returned.
    static int handled = 0;
    const int before = handled;
    answerFileDialogs({{[=](QFileDialog *d) {
                            inspect(d);
                            *seen = true;
                        },
                        choose}},
                      &handled);
    Q_UNUSED(before)
}

} // namespace

// Qt Test runs the private slots in the order declared here and calls a test once for each row of
// the slot that has its name plus _data. Each test creates its own WorkflowFixture and starts it
// with a script, so none depends on the state of a workflow left by another.
class tst_WorkflowWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. In test mode QStandardPaths points its writable locations
    // to separate test folders, which keeps the user's own files out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void form();
    void radioAndButtonLimits();
    void checkMask();
    void popupIgnoresWheel();
    void commentPage();
    void pathPageCancelledGoesBack();
    void inputFilePage();
    void measurementPageListsOwnMeasurements_data();
    void measurementPageListsOwnMeasurements();
    void outputFilePage_data();
    void outputFilePage();
    void outputFilePageAsksForTheFileWritten_data();
    void outputFilePageAsksForTheFileWritten();
    void profileStepAsksOnce_data();
    void profileStepAsksOnce();
    void headerPictureComesBack();
    void geometryKept();
    void cancelEndsWorkflow();
};

// Pins the fixed texts and sizes of the window, using two plain steps so that no page content
// plays a part.
void tst_WorkflowWindow::form()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>"));
    CQSWorkflowWindow *w = f.workflow->window;
    QCOMPARE(w->objectName(), QStringLiteral("WorkflowWindow"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Workflow"));
    QCOMPARE(w->ui->backPushButton->text(), QStringLiteral("<  Back"));
    QCOMPARE(w->ui->runPushButton->text(), QStringLiteral("Next  >"));
    QCOMPARE(w->ui->stopPushButton->text(), QStringLiteral("Cancel"));
    QCOMPARE(w->ui->graphicsView->size(), QSize(872, 40));
    QCOMPARE(w->scene->sceneRect(), QRectF(0, 0, 872, 38));
    QCOMPARE(w->maximumWidth(), 900);
    QCOMPARE(w->ui->fileNameLabel->text(), QStringLiteral("Test"));
    // Closing must destroy the window, not just hide it; geometryKept() relies on this when it
    // expects the window pointer to become null.
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!f.model.mainWindow || !f.model.mainWindow);
}

// Feeds both page kinds more options than they show: of 25 radio options 20 appear, of 8 buttons
// 6. It also follows a choice through Next and Back.
void tst_WorkflowWindow::radioAndButtonLimits()
{
    WorkflowFixture f;
    QString choices;
    for (const QString &name : names(25))
        choices += "<Selection>" + name + "</Selection>";
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>" + WorkflowFixture::page("Radio", names(25), "<Default>3</Default>" + choices)
                                  + WorkflowFixture::page("Button", names(8))));
    CQSWorkflowWindow *w = f.workflow->window;
    QList<QRadioButton *> radios = pageWidgets<QRadioButton>(w);
    QCOMPARE(radios.size(), 20);
    // The script's Default counts from 1, so 3 checks the button at index 2. The window's
    // currentValue counts from 0, so the click on index 5 below gives "5", not "6".
    QVERIFY(radios.at(2)->isChecked());
    QTest::mouseClick(radios.at(5), Qt::LeftButton);
    QCOMPARE(w->currentValue, QStringLiteral("5"));
    QVERIFY(!radios.at(2)->isChecked());
    QTest::mouseClick(w->ui->runPushButton, Qt::LeftButton);
    // Next writes the choice into the step's defaultValue, from which Back can restore it at the
    // end of this test.
    QCOMPARE(f.workflow->steps.at(0).defaultValue, QStringLiteral("5"));
    // Next has built the button page by now, so the tool buttons can be collected without leaving
    // the event loop time to run.
    QList<QToolButton *> buttons = pageWidgets<QToolButton>(w);
    QCOMPARE(buttons.size(), 6);
    QCOMPARE(buttons.at(0)->size(), QSize(110, 110));
    QTest::mouseClick(buttons.at(4), Qt::LeftButton);
    QCOMPARE(w->currentValue, QStringLiteral("4"));
    QVERIFY(!buttons.at(0)->isChecked());
    // Back shows the choice made before.
    QTest::mouseClick(w->ui->backPushButton, Qt::LeftButton);
    // Fetched anew, since the radio buttons collected at the start belong to the first showing of
    // the page.
    radios = pageWidgets<QRadioButton>(w);
    QVERIFY(radios.at(5)->isChecked());
}

// The answer of a check page is a bit mask in which box n counts 2 to the power n. Default 6 is 2
// + 4, so boxes 1 and 2 start checked.
void tst_WorkflowWindow::checkMask()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>" + WorkflowFixture::page("Check", names(4), "<Default>6</Default>") + "<Step/>"));
    CQSWorkflowWindow *w = f.workflow->window;
    QList<QCheckBox *> boxes = pageWidgets<QCheckBox>(w);
    QCOMPARE(boxes.size(), 4);
    QCOMPARE(QVector<bool>({boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked(), boxes[3]->isChecked()}),
             QVector<bool>({false, true, true, false}));
    // Checking box 0 adds 1 and makes 7; unchecking box 2 then takes 4 away and leaves 3, which is
    // boxes 0 and 1.
    QTest::mouseClick(boxes.at(0), Qt::LeftButton);
    QCOMPARE(w->currentValue, QStringLiteral("7"));
    QTest::mouseClick(boxes.at(2), Qt::LeftButton);
    QCOMPARE(w->currentValue, QStringLiteral("3"));
    QTest::mouseClick(w->ui->runPushButton, Qt::LeftButton);
    QTest::mouseClick(w->ui->backPushButton, Qt::LeftButton);
    // The mask 3 must survive leaving the page and coming back, and show as the same two boxes.
    boxes = pageWidgets<QCheckBox>(w);
    QVERIFY(boxes.at(0)->isChecked() && boxes.at(1)->isChecked() && !boxes.at(2)->isChecked());
}

void tst_WorkflowWindow::popupIgnoresWheel()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                  + WorkflowFixture::page("Popup", names(4), "<Default>3</Default><Definition>P</Definition><Subsetting>Source</Subsetting>"
                                                          "<Selection>a</Selection><Selection>b</Selection><Selection>c</Selection><Selection>d</Selection>")
                                  + "<Step/>"));
    CQSWorkflowWindow *w = f.workflow->window;
    auto *combo = w->findChild<QComboBox *>(QStringLiteral("popupComboBox"));
    QVERIFY(combo);
    // Default 3 is the third entry, hence index 2 of 0 to 3. That leaves an entry on either side,
    // so a wheel step in either direction would show up as a changed index.
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(combo->maximumWidth(), 400);
    // One notch downwards, which an ordinary combo box would answer by moving from index 2 to 3.
    // The event is sent straight to the combo, so the index can be checked as soon as sendEvent()
    // returns.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QCOMPARE(combo->currentIndex(), 2);
    // A change made by the program must reach currentValue just as a user's choice does; the value
    // is the zero-based index as text.
    combo->setCurrentIndex(1);
    QCOMPARE(w->currentValue, QStringLiteral("1"));
    QTest::mouseClick(w->ui->runPushButton, Qt::LeftButton);
    // A popup's answer is stored as text into the record field.
    QCOMPARE(f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("P")).source, QStringLiteral("1"));
}

// The page's option text is the initial content of the edit, and the edited text is stored on
// Next. Subsetting names the record field that takes the answer: Setting here, Source in the popup
// test and Location in the path test.
void tst_WorkflowWindow::commentPage()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                  + WorkflowFixture::page("Comment", {"line"}, "<Definition>C</Definition><Subsetting>Setting</Subsetting>")
                                  + "<Step/>"));
    CQSWorkflowWindow *w = f.workflow->window;
    auto *edit = w->findChild<QPlainTextEdit *>(QStringLiteral("commentPlainTextEdit"));
    QVERIFY(edit);
    QCOMPARE(w->currentValue, QStringLiteral("line"));
    // Typing goes in at the cursor, so it is moved behind "line" first; the expected "line two"
    // depends on it.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, QStringLiteral(" two"));
    QTest::mouseClick(w->ui->runPushButton, Qt::LeftButton);
    QCOMPARE(f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("C")).setting, QStringLiteral("line two"));
}

// The path page is step 1 of 0 to 2 and opens its dialog as soon as it is reached. Cancelling
// leads back to step 0 with the window still open; a chosen folder leads on to step 2 without
// another click on Next.
void tst_WorkflowWindow::pathPageCancelledGoesBack()
{
    WorkflowFixture f;
    // Creates both folders at once. "start" must exist for the dialog to open there, and "chosen"
    // for the second round to pick it.
    QDir(f.dir.path()).mkpath("start/chosen");
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>"
                                  + WorkflowFixture::page("Path", {}, "<Definition>F</Definition><Subsetting>Location</Subsetting>"
                                                                      "<EN><Defaultpath>$WorkingFolder/start</Defaultpath></EN>")
                                  + "<Step/>"));
    bool seen = false;
    QString startedIn;
    // Armed before the click, because a modal dialog opened within the click would hold the test
    // there with nothing to answer it.
    answerFileDialog([&](QFileDialog *d) { startedIn = d->directory().absolutePath(); }, QString(), &seen);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QTRY_VERIFY(seen);
    QTRY_COMPARE(f.workflow->currentIndex, 0);
    QCOMPARE(startedIn, f.path("start"));
    QVERIFY(f.workflow->window->isVisible());

    // Reset so that the wait below is for the second dialog and is not satisfied by the first.
    seen = false;
    answerFileDialog([](QFileDialog *) {}, f.path("start/chosen"), &seen);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QTRY_VERIFY(seen);
    QTRY_COMPARE(f.workflow->currentIndex, 2);
    QCOMPARE(f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("F")).location, f.path("start/chosen"));
}

// Steps 1 and 2 are file pages between two plain ones. One click on Next sets off three dialogs:
// step 1 takes m.txt, step 2 is cancelled, step 1 opens again and is cancelled, which ends at step
// 0.
void tst_WorkflowWindow::inputFilePage()
{
    WorkflowFixture f;
    WorkflowFixture::write(f.path("in/m.txt"), "x");
    f.run(WorkflowFixture::script("<Numsteps>4</Numsteps><Step/>"
                                  + WorkflowFixture::page("InputFile", {"Text (*.txt)", "All (*.*)"},
                                                          "<Definition>MeasurementFile</Definition><Subsetting>Source</Subsetting>"
                                                          "<EN><Defaultpath>$WorkingFolder/in</Defaultpath></EN>")
                                  + WorkflowFixture::page("InputFile", {"no filter here"}, "<EN><Defaultpath>$WorkingFolder/in</Defaultpath></EN>")
                                  + "<Step/>"));
    int handled = 0;
    QStringList offered, offeredSecond;
    // The second page names no filter: the ones remembered from the first are offered;
    // cancelled, it goes back to the first file page, which opens its dialog again.
    answerFileDialogs({{[&](QFileDialog *d) { offered = d->nameFilters(); }, f.path("in/m.txt")},
                       {[&](QFileDialog *d) { offeredSecond = d->nameFilters(); }, QString()},
                       {[](QFileDialog *) {}, QString()}},
                      &handled);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QTRY_COMPARE(handled, 3);
    // The measurement page offers the suite's own measurements under its filter; the
    // page after it, which takes no measurement, the filters as the script named them.
    QCOMPARE(offered, QStringList({"Text (*.qn2 *.mdl *.txt)", "All (*.*)"}));
    QCOMPARE(offeredSecond, QStringList({"Text (*.txt)", "All (*.*)"}));
    // Going back does not undo an answer: the file accepted in the first dialog is still recorded
    // after both later ones were cancelled.
    QCOMPARE(f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("MeasurementFile")).source, f.path("in/m.txt"));
    QTRY_COMPARE(f.workflow->currentIndex, 0);
}

// What the suite measured and saved (.qn2) is listed under the filter a measurement page
// opens with, whichever kinds its script names there (the German Printer Profile page
// named only "*.txt *.ti3").
void tst_WorkflowWindow::measurementPageListsOwnMeasurements_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("definition");
    QTest::newRow("profiler's measurement") << "Messdaten (*.txt *.ti3)" << "ProfilerSetting";
    QTest::newRow("measurement file") << "Text (*.txt)" << "MeasurementFile";
}

// The folder holds one .qn2 file, which neither row's filter names, and one .pdf that must stay
// out. The dialog is read as a user sees it and then cancelled.
void tst_WorkflowWindow::measurementPageListsOwnMeasurements()
{
    QFETCH(QString, filter);
    QFETCH(QString, definition);
    WorkflowFixture f;
    WorkflowFixture::write(f.path("in/press_00001.qn2"), "x");
    WorkflowFixture::write(f.path("in/notes.pdf"), "x");
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>"
                                  + WorkflowFixture::page("InputFile", {filter, "All (*.*)"},
                                                          "<Definition>" + definition + "</Definition><Subsetting>Source</Subsetting>"
                                                          "<EN><Defaultpath>$WorkingFolder/in</Defaultpath></EN>")
                                  + "<Step/>"));
    int handled = 0;
    QString selectedFilter;
    QStringList listed;
    answerFileDialogs({{[&](QFileDialog *d) {
                            selectedFilter = d->selectedNameFilter();
                            // As the dialog shows the folder: the entries its list view holds.
                            auto *view = d->findChild<QListView *>(QStringLiteral("listView"));
                            // Inside a lambda QVERIFY leaves only the lambda. The test function
                            // goes on and the dialog is still closed by the helper.
                            QVERIFY(view && view->model());
                            // Reads the rows below the view's root, the folder on display. Entries
                            // that are shown but disabled are not counted, since they could not be
                            // picked.
                            const auto shown = [&] {
                                listed.clear();
                                const QModelIndex root = view->rootIndex();
                                for (int row = 0; row < view->model()->rowCount(root); ++row) {
                                    const QModelIndex index = view->model()->index(row, 0, root);
                                    if (index.flags() & Qt::ItemIsEnabled)
                                        listed << index.data().toString();
                                }
                                return listed;
                            };
                            // The dialog's file system model reads the folder in the background,
                            // so the view can be empty at first. The list is read again until an
                            // entry turns up.
                            QTRY_VERIFY(!shown().isEmpty());
                        },
                        QString()}},
                      &handled);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QTRY_COMPARE(handled, 1);
    // Only the part before the bracket is compared, for example "Text " from "Text (*.txt)",
    // because the patterns inside the brackets are widened for a measurement page.
    QVERIFY2(selectedFilter.startsWith(filter.left(filter.indexOf(QLatin1Char('(')))), qPrintable(selectedFilter));
    QCOMPARE(listed, QStringList{QStringLiteral("press_00001.qn2")});
}

// With a Defaultpath the dialog opens there and the script's filter comes first. Without one it
// opens on the desktop folder and a filter for all files leads the list.
void tst_WorkflowWindow::outputFilePage_data()
{
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("firstFilter");
    QTest::newRow("Defaultpath and name") << "$WorkingFolder/out" << QStringList({"PDF (*.pdf)"}) << "PDF (*.pdf)";
    QTest::newRow("no Defaultpath") << "" << QStringList({"PDF (*.pdf)"}) << "all Files (*.*)";
}

void tst_WorkflowWindow::outputFilePage()
{
    QFETCH(QString, defaultPath);
    QFETCH(QStringList, filters);
    QFETCH(QString, firstFilter);
    WorkflowFixture f;
    QDir(f.dir.path()).mkpath("out");
    // The row without a Defaultpath expects the dialog in this folder, so it has to exist
    // beforehand.
    QDir().mkpath(f.model.dataCenter->desktopPath());
    QString extra = "<Definition>Report</Definition><Subsetting>FileName</Subsetting><EN><Defaultname>a.pdf</Defaultname>";
    if (!defaultPath.isEmpty())
        extra += "<Defaultpath>" + defaultPath + "</Defaultpath>";
    extra += "</EN>";
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>" + WorkflowFixture::page("OutputFile", filters, extra) + "<Step/>"));
    bool seen = false;
    QString folder, proposed, first;
    answerFileDialog(
        [&](QFileDialog *d) {
            folder = d->directory().absolutePath();
            proposed = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
            // value(0) yields an empty string for an empty list, so a missing filter fails the
            // comparison below instead of stopping the program as at(0) could.
            first = d->nameFilters().value(0);
        },
        f.path("out/b.pdf"), &seen);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QTRY_COMPARE(f.workflow->currentIndex, 2);
    QCOMPARE(folder, defaultPath.isEmpty() ? QDir(f.model.dataCenter->desktopPath()).absolutePath() : f.path("out"));
    QCOMPARE(proposed, QStringLiteral("a.pdf"));
    QCOMPARE(first, firstFilter);
    const WorkflowSetting &r = f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("Report"));
    // The chosen path is stored in two parts, the name in fileName and the folder in location,
    // although Subsetting names FileName alone.
    QCOMPARE(r.fileName, QStringLiteral("b.pdf"));
    QCOMPARE(r.location, f.path("out"));
}

// The profile page of a Printer Profile workflow offers "ICC profiles (*.icc)": a name
// typed without the extension is the profile press.icc the build writes, so the
// question before replacing is about that file. No leaves it byte for byte and the
// page goes back; Yes takes the completed name.
void tst_WorkflowWindow::outputFilePageAsksForTheFileWritten_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void tst_WorkflowWindow::outputFilePageAsksForTheFileWritten()
{
    QFETCH(bool, replace);
    WorkflowFixture f;
    QDir(f.dir.path()).mkpath("out");
    // The file the question is about. Its content "earlier" is the mark by which the end of the
    // test recognises it as untouched.
    QFile taken(f.path("out/press.icc"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("earlier");
    taken.close();
    const QString extra = "<Definition>Report</Definition><Subsetting>FileName</Subsetting><EN><Defaultname>a.icc</Defaultname>"
                          "<Defaultpath>$WorkingFolder/out</Defaultpath></EN>";
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>"
                                  + WorkflowFixture::page("OutputFile", {"ICC profiles (*.icc)"}, extra) + "<Step/>"));
    QString asked;
    QTimer question;
    // Polls beside the answer helper, which handles only file dialogs. The question opens on top
    // of the file dialog and is then the active modal widget. The file dialog is rejected only
    // once a question has been seen, so the helper has time to type "press" first.
    QObject::connect(&question, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            asked = box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal); dialog && !asked.isEmpty()) {
            // Back in the dialog after No: the person gives up.
            dialog->reject();
        }
    });
    question.start(20);
    bool seen = false;
    answerFileDialog([](QFileDialog *) {}, "press", &seen);
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    // Yes moves on to step 2. After No and the cancelled dialog the page goes back to step 0.
    QTRY_COMPARE(f.workflow->currentIndex, replace ? 2 : 0);
    question.stop();
    QVERIFY2(asked.contains(QLatin1String("press.icc")), qPrintable(asked));
    QVERIFY(taken.open(QIODevice::ReadOnly));
    // Holds for both rows: even Yes only records the name, and nothing is written to the file by
    // choosing it.
    QCOMPARE(taken.readAll(), QByteArray("earlier"));
    if (replace) {
        const WorkflowSetting &r = f.model.dataCenter->workflowSettings.at(f.workflow->indexOfSetting("Report"));
        QCOMPARE(r.fileName, QStringLiteral("press.icc"));
    }
}

// A profile step asks once before it builds over a file: a name chosen on a save page
// was asked about there (Yes), so the step asks nothing more; a linearisation named by
// its script asks for the curves already beside it, and No keeps them and the run on
// the page before the step.
void tst_WorkflowWindow::profileStepAsksOnce_data()
{
    QTest::addColumn<bool>("savePage");
    QTest::newRow("named on a save page") << true;
    QTest::newRow("named by the script") << false;
}

// The chooser is step 1 and the profiler module step 2. In the save row the module step must add
// no question to the one from the dialog; in the script row it must ask by itself. Either way
// exactly one question is counted and the existing file keeps its content.
void tst_WorkflowWindow::profileStepAsksOnce()
{
    QFETCH(bool, savePage);
    WorkflowFixture f;
    // The file that must be asked about: the profile itself when it is named on the save page, the
    // .csv beside it when the script names lin.icc.
    const QString kept = f.path(savePage ? "out/press.icc" : "out/lin.csv");
    QVERIFY(WorkflowFixture::write(kept, "earlier"));
    QVERIFY(WorkflowFixture::write(f.path("lin.ps"), "<Data><ProfileType>LinearizationDeviceLink</ProfileType></Data>"));
    const QString chooser = savePage
        ? WorkflowFixture::page("OutputFile", {"ICC profiles (*.icc)"},
                                "<Definition>ProfilerSetting</Definition><Subsetting>FileName</Subsetting>"
                                "<EN><Defaultname>a.icc</Defaultname><Defaultpath>$WorkingFolder/out</Defaultpath></EN>")
        : WorkflowFixture::page("Radio", {"Linearisation", "Again"},
                                "<Definition>ProfilerSetting</Definition><Selection>Lin</Selection><Selection>Lin</Selection>");
    f.run(WorkflowFixture::script("<Numsteps>4</Numsteps><Step/>" + chooser
                                      + "<Step><Type>Module</Type><Module>Profiler</Module></Step><Step/>",
                                  "<Selection><Definition>ProfilerSetting</Definition><Name>Lin</Name>"
                                  "<Setting>$WorkingFolder/lin.txt</Setting><FileName>lin.icc</FileName>"
                                  "<Location>$WorkingFolder/out</Location></Selection>"));
    QStringList asked;
    QTimer question;
    // Only boxes named replaceFileBox count as the question. Other message boxes are dismissed
    // with their first button, because an open modal box would hold up the run.
    QObject::connect(&question, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && box->objectName() == QLatin1String("replaceFileBox")) {
            asked << box->text();
            box->button(savePage ? QMessageBox::Yes : QMessageBox::No)->click();
        } else if (box && !box->buttons().isEmpty()) {
            box->buttons().constFirst()->click();
        }
    });
    question.start(20);
    bool seen = false;
    if (savePage)
        answerFileDialog([](QFileDialog *) {}, "press", &seen);
    // A guarded pointer, because in the save row the run ends and destroys the window while the
    // test still watches it.
    QPointer<CQSWorkflowWindow> window = f.workflow->window;
    QTest::mouseClick(window->ui->runPushButton, Qt::LeftButton);
    // The first click leads to the radio page, which waits for the user; the second leaves it for
    // the module step. The save page needs no second click, since accepting its dialog moves the
    // run on.
    if (!savePage)
        QTest::mouseClick(window->ui->runPushButton, Qt::LeftButton);
    // Without a profiler setting the step cannot build: the run ends there.
    if (savePage)
        QTRY_VERIFY(!window);
    else
        QTRY_VERIFY(!asked.isEmpty());
    question.stop();
    // A failure box left open is a top-level window of its own and would stay up during the tests
    // that follow.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("workflowFailureBox"))
            w->close();
    QCOMPARE(asked.size(), 1);
    QVERIFY2(asked.first().contains(QFileInfo(kept).fileName()), qPrintable(asked.first()));
    QFile file(kept);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    if (!savePage) {
        // lin.icc does not exist in the folder, so the question may name only lin.csv, the file
        // that would be lost.
        QVERIFY(!asked.first().contains(QLatin1String("lin.icc")));
        QCOMPARE(f.workflow->currentIndex, 1);
        QVERIFY(window && window->isVisible());
        QVERIFY2(window->ui->mainStatusbar->currentMessage().contains(QLatin1String("lin.csv")),
                 qPrintable(window->ui->mainStatusbar->currentMessage()));
    }
}

// The first step has no header picture and squeezes the label to nothing. The next step must lift
// that limit again, or its picture would be loaded but not visible.
void tst_WorkflowWindow::headerPictureComesBack()
{
    WorkflowFixture f;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(f.path("p.png")));
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step><Headerimage>$WorkingFolder/p.png</Headerimage></Step>"));
    CQSWorkflowWindow *w = f.workflow->window;
    QCOMPARE(w->ui->headerImgLabel->maximumSize(), QSize(0, 0));
    QTest::mouseClick(w->ui->runPushButton, Qt::LeftButton);
    QVERIFY(w->ui->headerImgLabel->maximumWidth() > 40);
    // The picture is shown at its own 40 x 30 pixels, not scaled to the label.
    QCOMPARE(w->ui->headerImgLabel->pixmap()->size(), QSize(40, 30));
}

void tst_WorkflowWindow::geometryKept()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>1</Numsteps><Step/>"));
    f.workflow->window->setGeometry(40, 50, 900, 650);
    // Read back instead of reusing the numbers above, since the window's own size limits may have
    // altered the request.
    const QRect placed = f.workflow->window->geometry();
    f.workflow->window->close();
    // Closing only schedules the deletion. It is delivered here so that the second run has to
    // build a new window and take its size from what was saved.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.workflow->window);
    f.run(WorkflowFixture::script("<Numsteps>1</Numsteps><Step/>"));
    // As far as the screen holds it.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // Only the size is compared, not the position. The saved size is cut to the free screen area
    // and then raised to the window's minimum, so the minimum wins on a very small screen: 900 x
    // 650 on 800 x 600 free gives 800 x 600, unless the minimum is larger.
    QCOMPARE(f.workflow->window->geometry().size(),
             placed.size().boundedTo(free.size()).expandedTo(f.workflow->window->minimumSize()));
}

void tst_WorkflowWindow::cancelEndsWorkflow()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>", "<Selection><Definition>X</Definition><X>X</X></Selection>"));
    // Puts a record in the list so that finding it empty after Cancel proves that it was cleared.
    f.model.dataCenter->workflowSettings.append(WorkflowSetting{"X", "X", "", "", "", "", ""});
    // The spy must exist before the click, as it records only signals emitted after it is
    // connected.
    QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
    QTest::mouseClick(f.workflow->window->ui->stopPushButton, Qt::LeftButton);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toBool(), false);
    // Checked with no event processing in between, so Cancel itself must have let go of the window
    // by the time the click returns.
    QVERIFY(!f.workflow->window);
    QVERIFY(f.model.dataCenter->workflowSettings.isEmpty());
    QVERIFY(!f.model.dataCenter->workflowRunning);
}

// Supplies main() with the application object the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_WorkflowWindow)
#include "tst_workflowwindow.moc"
