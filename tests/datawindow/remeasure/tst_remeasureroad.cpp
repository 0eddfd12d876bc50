// A measured chart measured again on the chart reader, and the data window's way to the
// profiler and back, in the running program: Measure from the main window, the chart
// reader connected and handed over, the chart chosen in the data list and fed by the
// simulated person. The test clicks only what a person clicks.
#include "../instrumentroad.h"

#include "core/modulestate.h"
#include "instruments/measurethread.h"
#include "ui_visualizewindow.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "platform/instruments/simperson.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

using namespace instrumentroad;

namespace {

constexpr int kSheets = 2;
constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr int kPatches = kSheets * kRows * kColumns;
const QString kReader = QStringLiteral("QUORIN-6 (TZ-6)");

// The person in front of the screen: answers the chart reader's question whether a
// shown measurement is measured anew or overwritten, and notes every box.
class ScreenPerson : public QObject
{
public:
    QString answer = QStringLiteral("New measurement");
    QStringList boxes;
    QDateTime answeredAt;

    ScreenPerson()
    {
        connect(&ticker, &QTimer::timeout, this, &ScreenPerson::look);
        ticker.start(20);
    }

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        boxes << box->text();
        for (QAbstractButton *button : box->buttons()) {
            if (button->text() == answer) {
                answeredAt = QDateTime::currentDateTime();
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        box->done(QMessageBox::Cancel);
    }

    QTimer ticker;
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}


struct Road
{
    Program program;
    QString folder;
    QString chartFile;
    QPointer<CQSMeasureWindow> measure;
    QPointer<CQSVisualizeWindow> data;
    std::unique_ptr<QSignalSpy> sheetsDone;

    QString measurement(int n) const { return folder + QStringLiteral("/Road_%1.qn2").arg(n, 5, 10, QLatin1Char('0')); }

    // Measure from the main window, the chart reader connected and handed over, the
    // chart's folder chosen in the data list and measured whole by the person.
    bool measureOnce()
    {
        if (!program.start({QStringLiteral("Measure"), QStringLiteral("Profiler")}))
            return false;
        folder = program.measureFolder() + QStringLiteral("/Road");
        chartFile = folder + QStringLiteral("/Road.cdx");
        QDir().mkpath(folder);
        if (program.model->dataCenter->writeChartDefinition(chartFile, chart(QStringLiteral("Road"), kSheets, kRows, kColumns)) != 0)
            return false;
        if (!program.clickTool(QStringLiteral("Measure")) || !(measure = program.measureWindow()))
            return false;
        if (!connectInstrument(measure, kReader) || !calibrate(measure, kReader))
            return false;
        sheetsDone = std::make_unique<QSignalSpy>(measure.data(), &CQSMeasureWindow::notifyFinishedForTZ6);
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        data = program.dataWindow();
        if (!data || !clickDataListEntry(data, folder))
            return false;
        return finishedSheets(kSheets) && QFileInfo::exists(measurement(1));
    }

    // Waits until the reader has measured `count` sheets since the last call and waits
    // for paper again.
    bool finishedSheets(int count)
    {
        const bool done = QTest::qWaitFor([&] { return sheetsDone->count() >= count && readerWaitsForPaper(); }, 60000);
        sheetsDone->clear();
        return done;
    }
};

} // namespace

class TestRemeasureRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        instrumentroad::startAsANewcomer("tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }
    void init() { setPersonActive(true); }

    void measuredChartIsMeasuredAgain_data();
    void measuredChartIsMeasuredAgain();
    void cancelToTheQuestionLeavesTheReaderIdle();
    void profilerAndBackKeepsOneDataWindow();
};

void TestRemeasureRoad::measuredChartIsMeasuredAgain_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("newFile");
    // Sheets the person feeds: an overwritten chart is complete after its first sheet
    // (its other sheets keep their values), so the window then waits for no sheet.
    QTest::addColumn<int>("sheets");
    QTest::newRow("new measurement") << QStringLiteral("New measurement") << true << kSheets;
    QTest::newRow("overwrite") << QStringLiteral("Overwrite") << false << 1;
}

void TestRemeasureRoad::measuredChartIsMeasuredAgain()
{
    QFETCH(QString, answer);
    QFETCH(bool, newFile);
    QFETCH(int, sheets);
    ScreenPerson person;
    person.answer = answer;
    Road road;
    QVERIFY(road.measureOnce());
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    CQSDataCenter *dc = road.program.model->dataCenter;
    // A reader without sheet feeder: a finished chart is measured again, not continued.
    QCOMPARE(dc->deviceStatus, 0);

    // The person at the reader steps away while the charts are chosen.
    setPersonActive(false);
    // The chart's folder: an unmeasured chart starts afresh, nothing to measure again.
    QVERIFY(clickDataListEntry(road.data, road.folder));
    QCOMPARE(road.data->measureState, newMeasurementMode::NoChoice);
    QCOMPARE(road.measure->remeasureFlag, false);
    // The measurement: the reader is told to measure it again.
    const QByteArray first = bytesOf(road.measurement(1));
    QVERIFY(clickDataListEntry(road.data, road.measurement(1)));
    QVERIFY(road.program.model->chartViewState && road.program.model->chartViewState->hasMeasurement());
    QCOMPARE(road.data->measureState, newMeasurementMode::NoChoice);
    QCOMPARE(road.measure->remeasureFlag, true);

    // The person feeds the chart again; the window asks once, for the first sheet.
    setPersonActive(true);
    QVERIFY(road.finishedSheets(sheets));
    QCOMPARE(person.boxes, QStringList{QStringLiteral("New measurement or overwrite?")});
    if (newFile) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(road.measurement(2)), 10000);
        QCOMPARE(measuredIn(road.measurement(2)), kPatches);
        QCOMPARE(bytesOf(road.measurement(1)), first);
    } else {
        QVERIFY(!QFileInfo::exists(road.measurement(2)));
        QVERIFY(QFileInfo(road.measurement(1)).lastModified() >= person.answeredAt.addSecs(-1));
        QCOMPARE(measuredIn(road.measurement(1)), kPatches);
    }
}

// The program started again over the measured chart, the reader connected and handed
// over, the measurement opened and fed again: Cancel to the question lets the sheet out
// and leaves the reader idle. Nothing is measured, nothing written.
void TestRemeasureRoad::cancelToTheQuestionLeavesTheReaderIdle()
{
    ScreenPerson person;
    person.answer = QStringLiteral("Cancel");
    Road road;
    QVERIFY(road.measureOnce());
    setPersonActive(false);
    const QByteArray first = bytesOf(road.measurement(1));
    road.program.quit();
    QVERIFY(road.program.RunningProgram::start());
    QVERIFY(road.program.clickTool(QStringLiteral("Measure")));
    road.measure = road.program.measureWindow();
    QVERIFY(road.measure);
    QVERIFY(connectInstrument(road.measure, kReader));
    QVERIFY(calibrate(road.measure, kReader));
    QTest::mouseClick(road.measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    road.data = road.program.dataWindow();
    QVERIFY(road.data);
    QVERIFY(clickDataListEntry(road.data, road.measurement(1)));
    QVERIFY(road.program.model->chartViewState && road.program.model->chartViewState->hasMeasurement());

    // One sheet fed: the person at the reader steps away once it is in, so that the
    // chart opened again after the cancel is not fed anew.
    QSignalSpy canceled(road.measure->measureThread, &MeasureThread::notifyCanceled);
    QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper(), 10000);
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(!readerWaitsForPaper(), 60000);
    setPersonActive(false);
    QTRY_COMPARE_WITH_TIMEOUT(canceled.count(), 1, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper(), 10000);
    QCOMPARE(person.boxes, QStringList{QStringLiteral("New measurement or overwrite?")});
    QCOMPARE(road.measure->measureState, 0);
    QCOMPARE(road.data->measureState, newMeasurementMode::NoChoice);
    QVERIFY(!QFileInfo::exists(road.measurement(2)));
    QCOMPARE(bytesOf(road.measurement(1)), first);
}

void TestRemeasureRoad::profilerAndBackKeepsOneDataWindow()
{
    ScreenPerson person;
    Road road;
    QVERIFY(road.measureOnce());
    setPersonActive(false);
    // The reader waits for paper again once the chart is measured whole: the window
    // says the measurement is finished, not that a chart is wanted.
    QTRY_COMPARE(road.data->statusLabel->text(), QStringLiteral("Measurement finished"));
    // The patch window names the patch selected on the page shown, not the last read.
    CQSGraphicsView *page = road.program.model->chartView->pages.value(road.data->currentPage);
    QVERIFY(page && page->selectedFrame());
    QCOMPARE(page->selectedFrame(), page->frameItem(uint(road.data->currentPatch)));
    QCOMPARE(road.data->ui->labelPatchSeq->text(), QString::number(road.data->currentPatch + 1));
    QVERIFY(clickDataListEntry(road.data, road.measurement(1)));
    QCOMPARE(dataWindows().size(), 1);

    // Profiler: the data window makes way for the profiler, which takes the measurement.
    QVERIFY(clickToolBarAction(road.data, QStringLiteral("Profiler")));
    CQSProfiler *profiler = road.program.model->profiler;
    QVERIFY(profiler->window && profiler->window->isVisible());
    const QString handedOver = road.program.model->dataCenter->profilerInputFile;
    QVERIFY2(QFileInfo::exists(handedOver + QStringLiteral(".txt")), qPrintable(handedOver));
    // It names the measurement itself, not the copy it reads in the run's private folder.
    auto *dataShown = profiler->window->findChild<QLabel *>(QStringLiteral("destinationInfo"));
    QVERIFY(dataShown);
    QCOMPARE(dataShown->text(), road.measurement(1));
    // The data window waits, hidden, with its measurement.
    CQSVisualizeWindow *handedFrom = road.data;
    QCOMPARE(dataWindows(), QList<CQSVisualizeWindow *>{handedFrom});
    QVERIFY(!handedFrom->isVisible());
    QVERIFY(!road.program.window->isVisible());

    // The V button brings that data window back: one, shown, its measurement open, and
    // the profiler gone.
    QVERIFY(clickToolBarAction(profiler->window, QStringLiteral("Visualize")));
    const QList<CQSVisualizeWindow *> windows = dataWindows();
    QCOMPARE(windows, QList<CQSVisualizeWindow *>{handedFrom});
    QVERIFY(windows.first()->isVisible());
    QCOMPARE(windows.first(), road.program.dataWindow());
    QCOMPARE(handedFrom->currentPath, road.measurement(1));
    QVERIFY(!profiler->window);
    QVERIFY(!road.program.window->isVisible());
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestRemeasureRoad)
#include "tst_remeasureroad.moc"
