// Measuring the shipped charts from an empty home, as a newcomer does it: the program
// lays out its own working folder with the shipped chart folder, the data window shows
// it, the person chooses a chart in the chart view, opens Measure, connects, calibrates
// and hands the instrument over, and the simulated person at the instrument measures.
// The test clicks only what a person clicks and waits only on what the windows show.
#include "../instrumentroad.h"

#include "core/measurehandover.h"
#include "core/modulestate.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "instruments/instrumentactivity.h"
#include "platform/instruments/loadedtarget.h"
#include "instruments/measurethread.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/simmodel.h"
#include "platform/instruments/simperson.h"
#include "ui_visualizewindow.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>

using namespace instrumentroad;

namespace {

const QString kFolder = QStringLiteral("IT8.7-4 and Media Wedge");

// The person in front of the screen: notes every message box and answers it.
class ScreenPerson : public QObject
{
public:
    QStringList boxes;
    explicit ScreenPerson(QMessageBox::StandardButton answer = QMessageBox::Cancel)
    {
        connect(&ticker, &QTimer::timeout, this, [this, answer] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->done(answer);
            }
        });
        ticker.start(20);
    }

private:
    QTimer ticker;
};

// The program as a newcomer starts it: no working folder chosen, so it lays out its
// own, with the shipped charts.
struct Newcomer : RunningProgram
{
    // What the polling thread says, received on the test's thread.
    QStringList said;
    // The data window's status line each time the chart reader waits again after an
    // error.
    QStringList shownWhenWaitingAgain;
    QObject listener;

    bool start()
    {
        QDir(dataRootPath()).removeRecursively();
        dataRootPath();
        return RunningProgram::start();
    }

    // Closed while the listener still hears.
    ~Newcomer() { quit(); }

    CQSMeasureWindow *measure() const { return measureWindow(); }
    CQSVisualizeWindow *data() const { return dataWindow(); }

    // Measure from the main window: the instrument connected, calibrated and handed
    // over to the data window.
    bool handOver(const QString &instrument)
    {
        if (!clickTool(QStringLiteral("Measure")) || !measure())
            return false;
        CQSMeasureWindow *m = measure();
        if (!connectInstrument(m, instrument) || !calibrate(m, instrument))
            return false;
        QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        // Heard as the data window hears it, just after it.
        auto *handOver = data() ? data()->findChild<MeasureHandOver *>() : nullptr;
        if (!handOver)
            return false;
        QObject::connect(handOver, &MeasureHandOver::notifyStatusMessage, &listener, [this](const QString &text) {
            if (text == QLatin1String("Please insert chart") && !said.isEmpty()
                && said.last().startsWith(QLatin1String("Error")))
                shownWhenWaitingAgain << data()->statusLabel->text();
            said << text;
        });
        return data() && data()->measureMode;
    }
};

} // namespace

class TestHandheldRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startAsANewcomer("quorin3=1,tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }
    void cleanup()
    {
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        simbench::quorin3HoldReadings(false);
    }

    void chartChosenBeforeHandOverIsMeasured();
    void wholeChartSavesByItselfAndNewMeasurementMeasuresAgain_data();
    void wholeChartSavesByItselfAndNewMeasurementMeasuresAgain();
    void chartOfSeveralSheetsEndsAfterItsLastPatch();
    void stopDuringAReadingEndsTheRunAtOnce_data();
    void stopDuringAReadingEndsTheRunAtOnce();
    void stopBetweenTwoValuesOfAStripKeepsWholeStrips();
    void cablePulledDuringNewMeasurementOfAPackageKeepsTheStrips();
    void chartReaderHandedOverStartsAChartOfItsOwn();
    void chartReaderErrorStaysAndAsksNothing_data();
    void chartReaderErrorStaysAndAsksNothing();
    void chartReaderErrorAnsweredLateLeavesTheNextSheet();
    void chartChangedWhileTheReaderTakesASheetInGetsNoneOfItsReadings();
};

// The person chooses the Media Wedge for the QUORIN-3 in the chart view, then opens
// Measure and hands the QUORIN-3 over: the chart measured is the one chosen.
void TestHandheldRoad::chartChosenBeforeHandOverIsMeasured()
{
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.clickTool(QStringLiteral("Visualize")));
    CQSVisualizeWindow *data = program.data();
    QVERIFY(data);
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->instrumentComboBox, QStringLiteral("QUORIN-3")));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    CQSDataCenter *dc = program.model->dataCenter;
    const QString wedge = folder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx");
    QCOMPARE(dc->dataFilePath, wedge);

    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    data = program.data();
    QCOMPARE(dc->dataFilePath, wedge);
    QCOMPARE(data->ui->layoutComboBox->currentText(), QStringLiteral("Media Wedge"));
    QCOMPARE(data->ui->treeChartList->currentIndex().data().toString(), kFolder);
    // The person's first strip lands on the chosen chart.
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(dc->measurement.measuredCount > 0, 30000);
    QCOMPARE(dc->dataFilePath, wedge);
    QCOMPARE(dc->measurement.chartFile, QFileInfo(wedge).fileName());
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
}

void TestHandheldRoad::wholeChartSavesByItselfAndNewMeasurementMeasuresAgain_data()
{
    QTest::addColumn<bool>("spot");
    QTest::newRow("scan") << false;
    QTest::newRow("spot") << true;
}

// The QUORIN-3 handed over and the Media Wedge chosen in the chart view: the person
// measures it whole (its last row is short), and the run finishes and saves by itself
// under the chart's name; the copy can be saved at once; nothing is measured or asked
// until New Measurement, after which the person measures the chart again.
void TestHandheldRoad::wholeChartSavesByItselfAndNewMeasurementMeasuresAgain()
{
    QFETCH(bool, spot);
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    CQSDataCenter *dc = program.model->dataCenter;
    QCOMPARE(QFileInfo(dc->dataFilePath).fileName(), QStringLiteral("MediaWedge_QUORIN-3_A4.cdx"));
    const int patches = dc->chart.chartPatchCount;
    const ChartSheet &sheet = dc->chart.sheets.last();
    QVERIFY2(sheet.patchCount % sheet.areas[0].columnCount != 0, "the chart's last row is short");
    QCheckBox *spotBox = data->ui->spotCheckBox;
    if (spot != spotBox->isChecked())
        QTest::mouseClick(spotBox, Qt::LeftButton, {}, QPoint(4, spotBox->height() / 2));
    QCOMPARE(spotBox->isChecked(), spot);

    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files, QDir::Name); };
    const auto progress = [&] {
        const loadedtarget::View v = loadedtarget::view();
        return QStringLiteral("at %5/%6/%7 due %8; %1 of %2 measured, state %3, files %4")
            .arg(dc->measurement.measuredCount)
            .arg(patches)
            .arg(int(data->measureState))
            .arg(saved().join(QLatin1String(", ")))
            .arg(v.area)
            .arg(v.row)
            .arg(v.column)
            .arg(v.due);
    };
    setPersonActive(true);
    QTRY_VERIFY2_WITH_TIMEOUT(saved().size() == 1 && data->measureState == newMeasurementMode::NoChoice, qPrintable(progress()), 180000);
    const QString first = folder + QLatin1Char('/') + saved().first();
    QCOMPARE(measuredIn(first), patches);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("New Measurement"));
    QVERIFY(data->ui->newPushButton->isEnabled());
    // The finished chart can be saved as a copy at once.
    QVERIFY(data->ui->mainMenubar->isEnabled());
    QVERIFY(data->ui->actionFileSave->isEnabled());

    // The data list shows the saved file; the instrument is told that the chart wants
    // no more readings, so the person at it measures nothing and nothing is asked.
    QTRY_VERIFY_WITH_TIMEOUT(data->ui->treeChartList->currentIndex().data().toString() == saved().first(), 10000);
    QVERIFY(!loadedtarget::view().due);
    // Nothing is left to measure: no row is framed.
    for (CQSGraphicsView *page : program.model->chartView->pages)
        QVERIFY(!page->rowFrame());
    QCOMPARE(data->measureState, newMeasurementMode::NoChoice);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));

    // New Measurement: the person measures the chart again, into a second file.
    QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("Stop"));
    QTRY_VERIFY2_WITH_TIMEOUT(saved().size() == 2 && data->measureState == newMeasurementMode::NoChoice, qPrintable(progress()), 180000);
    QCOMPARE(measuredIn(folder + QLatin1Char('/') + saved().last()), patches);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    // Both are named after the chart they hold.
    QCOMPARE(saved(), QStringList({QStringLiteral("MediaWedge_QUORIN-3_A4_00001.qn2"),
                                   QStringLiteral("MediaWedge_QUORIN-3_A4_00002.qn2")}));

    // A third run stopped at once: the instrument is told that no reading is awaited.
    setPersonActive(false);
    QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
    QVERIFY(loadedtarget::view().due);
    QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("New Measurement"));
    QVERIFY(!loadedtarget::view().due);
}

// The QUORIN-3 scans the shipped IT8.7/4 chart of three sheets, whose last row is
// short, to its end: the strip over the short row reads paper past the last patch,
// and that paper is dropped after the chart is done, whatever sheet the window shows
// by then. Nothing is asked, the chart is saved once, and every patch holds the
// reading of its own printed patch.
void TestHandheldRoad::chartOfSeveralSheetsEndsAfterItsLastPatch()
{
    // A question nobody caused would be answered as a hurried person does: Overwrite.
    ScreenPerson person(QMessageBox::No);
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("IT8.7/4 (1617 patches)")));
    CQSDataCenter *dc = program.model->dataCenter;
    QCOMPARE(QFileInfo(dc->dataFilePath).fileName(), QStringLiteral("IT8.7-4_QUORIN-3_A4.cdx"));
    const ChartDefinition chart = dc->chart;
    const int patches = chart.chartPatchCount;
    QCOMPARE(chart.sheets.size(), 3);
    const ChartSheet &last = chart.sheets.last();
    QVERIFY2(last.areaCount == 1 && last.patchCount % last.areas[0].columnCount != 0, "the chart's last row is short");
    QVERIFY(!data->ui->spotCheckBox->isChecked());

    // Every value the instrument delivers, heard after the measure window took it.
    int values = 0;
    bool readingEndedAfterChartDone = false;
    QObject::connect(program.measure()->measureThread, &MeasureThread::notifyMeasResult, &program.listener,
                     [&](const MeasResult &result, int maxcount) {
                         ++values;
                         if (result.index == maxcount - 1 && dc->measurement.measuredCount >= patches)
                             readingEndedAfterChartDone = true;
                     });
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files, QDir::Name); };
    setPersonActive(true);
    QTRY_VERIFY2_WITH_TIMEOUT(readingEndedAfterChartDone,
                              qPrintable(QStringLiteral("%1 of %2 measured, %3 values, files %4")
                                             .arg(dc->measurement.measuredCount)
                                             .arg(patches)
                                             .arg(values)
                                             .arg(saved().join(QLatin1String(", ")))),
                              240000);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    QCOMPARE(saved(), QStringList{QStringLiteral("IT8.7-4_QUORIN-3_A4_00001.qn2")});
    QCOMPARE(data->measureState, newMeasurementMode::NoChoice);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("New Measurement"));
    // The patch window names the patch selected on the page shown; no row is framed.
    CQSGraphicsView *page = program.model->chartView->pages.value(data->currentPage);
    QVERIFY(page && page->selectedFrame());
    QCOMPARE(page->selectedFrame(), page->frameItem(uint(data->currentPatch)));
    QCOMPARE(data->ui->labelPatchSeq->text(), QString::number(data->currentPatch + 1));
    for (CQSGraphicsView *each : program.model->chartView->pages)
        QVERIFY(!each->rowFrame());

    // The saved file read back: each patch holds its printed patch's M1 reflectance,
    // within the simulated instrument's noise (sigma 0.002).
    QStringList none{QStringLiteral("QUORINtools")};
    CModel again(&none);
    again.commandLineMode = true;
    CQSVisualizeWindow readBack(&again);
    QVERIFY(readBack.OpenFile(folder + QLatin1Char('/') + saved().first(), 0));
    const MeasurementDefinition &m = again.dataCenter->measurement;
    QCOMPARE(m.sheets.size(), 3);
    QCOMPARE(m.measuredCount, patches);
    for (int s = 0; s < 3; ++s) {
        QCOMPARE(m.sheets[s].patches.size(), chart.sheets[s].patches.size());
        for (int i = 0; i < chart.sheets[s].patches.size(); ++i) {
            const ChartPatch &printed = chart.sheets[s].patches[i];
            simmodel::Patch p;
            p.colorFormat = printed.colorFormat;
            for (int c = 0; c < printed.deviceValueCount() && c < 18; ++c)
                p.values[c] = printed.deviceValues[size_t(c)];
            double expected[simmodel::kBands];
            simmodel::reflectance(p, simmodel::M1, expected);
            const MeasuredPatch &read = m.sheets[s].patches[i];
            double worst = 0.0;
            for (int b = 2; b < simmodel::kBands; ++b)
                worst = qMax(worst, std::abs(double(read.raw[size_t(simmodel::kBands + b)]) - expected[b]));
            QVERIFY2(worst < 0.015, qPrintable(QStringLiteral("sheet %1 patch %2 is off by %3").arg(s + 1).arg(i + 1).arg(worst)));
        }
    }
}

void TestHandheldRoad::stopDuringAReadingEndsTheRunAtOnce_data()
{
    QTest::addColumn<bool>("spot");
    QTest::newRow("scan") << false;
    QTest::newRow("spot") << true;
}

// The QUORIN-3 measures the Media Wedge and the person presses Stop while the third
// strip (or patch) is being read: the run ends there. What was measured before Stop is
// saved, the reading under way arrives after Stop and is dropped, nothing is asked, and
// the window waits for New Measurement. The bench holds each reading the person starts
// until the test lets it end, so Stop falls inside the reading however busy the machine.
void TestHandheldRoad::stopDuringAReadingEndsTheRunAtOnce()
{
    QFETCH(bool, spot);
    // A question would be answered as those who met it did: Overwrite.
    ScreenPerson person(QMessageBox::No);
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    QCheckBox *spotBox = data->ui->spotCheckBox;
    if (spot != spotBox->isChecked())
        QTest::mouseClick(spotBox, Qt::LeftButton, {}, QPoint(4, spotBox->height() / 2));
    QCOMPARE(spotBox->isChecked(), spot);
    CQSDataCenter *dc = program.model->dataCenter;
    const int perReading = spot ? 1 : dc->chart.sheets.first().areas[0].columnCount;

    bool stopped = false;
    int valuesAfterStop = 0;
    QObject::connect(program.measure()->measureThread, &MeasureThread::notifyMeasResult, &program.listener,
                     [&](const MeasResult &, int) { valuesAfterStop += stopped ? 1 : 0; });
    simbench::quorin3HoldReadings(true);
    setPersonActive(true);
    // Two readings taken whole; the person starts the third.
    for (int reading = 1; reading <= 2; ++reading) {
        QTRY_COMPARE_WITH_TIMEOUT(simbench::quorin3HeldReadings(), 1, 30000);
        QVERIFY(simbench::quorin3ReleaseReading());
        QTRY_COMPARE_WITH_TIMEOUT(dc->measurement.measuredCount, reading * perReading, 30000);
    }
    QTRY_COMPARE_WITH_TIMEOUT(simbench::quorin3HeldReadings(), 1, 30000);
    const MeasurementDefinition atStop = dc->measurement;
    stopped = true;
    QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
    QVERIFY(simbench::quorin3ReleaseReading());
    // The reading under way when Stop was pressed has come in.
    QTRY_COMPARE_WITH_TIMEOUT(valuesAfterStop, perReading, 30000);
    QCOMPARE(atStop.measuredCount, 2 * perReading);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    // The run is over, and the instrument is told that nothing more is awaited.
    QCOMPARE(data->measureState, newMeasurementMode::NoChoice);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("New Measurement"));
    QVERIFY(!loadedtarget::view().due);
    QCOMPARE(dc->measurement.measuredCount, atStop.measuredCount);

    // The file holds exactly what was measured before Stop.
    const QStringList saved = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
    QCOMPARE(saved, QStringList{QStringLiteral("MediaWedge_QUORIN-3_A4_00001.qn2")});
    QStringList none{QStringLiteral("QUORINtools")};
    CModel again(&none);
    again.commandLineMode = true;
    CQSVisualizeWindow readBack(&again);
    QVERIFY(readBack.OpenFile(folder + QLatin1Char('/') + saved.first(), 0));
    const MeasurementDefinition &m = again.dataCenter->measurement;
    QCOMPARE(m.measuredCount, atStop.measuredCount);
    QCOMPARE(m.sheets.size(), atStop.sheets.size());
    for (int s = 0; s < m.sheets.size(); ++s) {
        QCOMPARE(m.sheets[s].patches.size(), atStop.sheets[s].patches.size());
        for (int i = 0; i < m.sheets[s].patches.size(); ++i)
            QVERIFY2(m.sheets[s].patches[i].raw == atStop.sheets[s].patches[i].raw,
                     qPrintable(QStringLiteral("sheet %1 patch %2").arg(s + 1).arg(i + 1)));
    }
}

// The person presses Stop just as the third strip's values come in, between two of
// them: the click waits behind the strip, which is taken whole, and the saved
// measurement holds whole strips only.
void TestHandheldRoad::stopBetweenTwoValuesOfAStripKeepsWholeStrips()
{
    ScreenPerson person(QMessageBox::No);
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    QVERIFY(!data->ui->spotCheckBox->isChecked());
    CQSDataCenter *dc = program.model->dataCenter;
    const ChartSheet sheet = dc->chart.sheets.first();
    const int columns = sheet.areas[0].columnCount;

    // The click arrives as a person's does, through the event queue, once the strip's
    // first values have been taken.
    bool pressed = false;
    int valuesOfTheStrip = 0;
    QObject::connect(program.measure()->measureThread, &MeasureThread::notifyMeasResult, &program.listener,
                     [&](const MeasResult &result, int) {
                         // A reading the person may start before the click is handled
                         // comes after Stop; it is not the strip's.
                         if (pressed) {
                             valuesOfTheStrip += result.index == valuesOfTheStrip ? 1 : 0;
                             return;
                         }
                         if (dc->measurement.measuredCount < 2 * columns || result.index != columns / 2)
                             return;
                         pressed = true;
                         valuesOfTheStrip = result.index + 1;
                         QMetaObject::invokeMethod(
                             data->ui->newPushButton,
                             [data] { QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton); },
                             Qt::QueuedConnection);
                     });
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(pressed && valuesOfTheStrip == columns
                                 && data->measureState == newMeasurementMode::NoChoice,
                             30000);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("New Measurement"));

    // Every row of the saved measurement is measured whole or not at all.
    const QStringList saved = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
    QCOMPARE(saved, QStringList{QStringLiteral("MediaWedge_QUORIN-3_A4_00001.qn2")});
    QStringList none{QStringLiteral("QUORINtools")};
    CModel again(&none);
    again.commandLineMode = true;
    CQSVisualizeWindow readBack(&again);
    QVERIFY(readBack.OpenFile(folder + QLatin1Char('/') + saved.first(), 0));
    const MeasurementSheet &read = again.dataCenter->measurement.sheets.first();
    QVector<int> perRow(sheet.areas[0].rowCount);
    for (int i = 0; i < sheet.patches.size(); ++i)
        perRow[sheet.patches[i].row] += read.patches.value(i).isMeasured() ? 1 : 0;
    const QStringList rows = {QString::number(columns), QString::number(columns), QString::number(columns),
                              QStringLiteral("0"), QStringLiteral("0")};
    QStringList measuredRows;
    for (int measured : qAsConst(perRow))
        measuredRows << QString::number(measured);
    QCOMPARE(measuredRows, rows);
    QCOMPARE(again.dataCenter->measurement.measuredCount, dc->measurement.measuredCount);
}

// The person reopens a saved measurement of the Media Wedge, starts a new measurement
// and the cable is pulled after two strips: the strips are saved under the next
// number, the saved measurement stays as it was, the menus and Stop stay usable, and
// once the instrument is connected again through the data window's Measure icon the
// same run goes on from the next row to the end of the chart.
void TestHandheldRoad::cablePulledDuringNewMeasurementOfAPackageKeepsTheStrips()
{
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    CQSDataCenter *dc = program.model->dataCenter;
    const int patches = dc->chart.chartPatchCount;
    const int columns = dc->chart.sheets.first().areas[0].columnCount;
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files, QDir::Name); };
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(saved().size() == 1 && data->measureState == newMeasurementMode::NoChoice, 60000);
    const QString first = folder + QLatin1Char('/') + saved().first();
    QFile firstFile(first);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    firstFile.close();

    // The saved measurement opened from the data list, then New Measurement; the
    // cable goes after two strips.
    setPersonActive(false);
    QVERIFY(clickDataListEntry(data, first));
    QTRY_COMPARE_WITH_TIMEOUT(dc->measurementFilePath, first, 10000);
    qputenv("QS_SIM_FAULT", "cable:2");
    simperson::reload();
    QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("Stop"));
    CQSMeasureWindow *measure = program.measure();
    QTRY_VERIFY_WITH_TIMEOUT(!measure->connected, 60000);
    QCOMPARE(dc->measurement.measuredCount, 2 * columns);

    // The strips are saved under the next number; the reopened file is untouched.
    QTRY_COMPARE_WITH_TIMEOUT(saved().size(), 2, 10000);
    const QString second = folder + QLatin1Char('/') + saved().last();
    QCOMPARE(measuredIn(second), 2 * columns);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    QCOMPARE(firstFile.readAll(), firstBytes);
    firstFile.close();
    // The window stays usable: its menus, and Save... for a copy.
    QVERIFY(data->ui->mainMenubar->isEnabled());
    QVERIFY(data->ui->actionFileSave->isEnabled());
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));

    // Measure again from the data window: Connect, Calibrate, Ok; the run goes on
    // where it broke off and ends with the whole chart in the same file.
    qputenv("QS_SIM_FAULT", "cable:1");
    simperson::reload();
    QVERIFY(clickToolBarAction(data, QStringLiteral("Measure")));
    QTRY_VERIFY_WITH_TIMEOUT(program.measure() && program.measure()->isVisible(), 10000);
    measure = program.measure();
    QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-3")));
    QVERIFY(calibrate(measure, QStringLiteral("QUORIN-3")));
    QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(program.data() && program.data()->measureMode, 10000);
    data = program.data();
    QCOMPARE(dc->measurementFilePath, second);
    QCOMPARE(dc->measurement.measuredCount, 2 * columns);
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("Stop"));

    // The cable goes again after one more strip: that strip is kept in the same file.
    QTRY_VERIFY_WITH_TIMEOUT(!measure->connected, 60000);
    QCOMPARE(measuredIn(second), 3 * columns);
    QCOMPARE(saved().size(), 2);
    qunsetenv("QS_SIM_FAULT");
    simperson::reload();
    QVERIFY(clickToolBarAction(data, QStringLiteral("Measure")));
    QTRY_VERIFY_WITH_TIMEOUT(program.measure() && program.measure()->isVisible(), 10000);
    measure = program.measure();
    QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-3")));
    QVERIFY(calibrate(measure, QStringLiteral("QUORIN-3")));
    QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(program.data() && program.data()->measureMode, 10000);
    data = program.data();
    QTRY_VERIFY_WITH_TIMEOUT(measuredIn(second) == patches && data->measureState == newMeasurementMode::NoChoice,
                             60000);
    QCOMPARE(saved().size(), 2);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
}

// A QUORIN-3 measurement of the Media Wedge shown, then Measure, the QUORIN-6 chosen,
// connected and handed over: the reader neither goes on in that measurement nor writes
// over it. It starts on the chart laid out for it, asks nothing, and the QUORIN-3 file
// stays as it was.
void TestHandheldRoad::chartReaderHandedOverStartsAChartOfItsOwn()
{
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    setPersonActive(false);
    QVERIFY(program.handOver(QStringLiteral("QUORIN-3")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    CQSDataCenter *dc = program.model->dataCenter;
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files, QDir::Name); };
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(saved().size() == 1 && data->measureState == newMeasurementMode::NoChoice, 60000);
    setPersonActive(false);
    const QString first = folder + QLatin1Char('/') + saved().first();
    QFile firstFile(first);
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = firstFile.readAll();
    firstFile.close();

    // The data window closed (the QUORIN-3 let go with it) and opened again to look at
    // the measurement.
    data->close();
    QTRY_VERIFY_WITH_TIMEOUT(dataWindows().isEmpty(), 10000);
    QVERIFY(program.clickTool(QStringLiteral("Visualize")));
    data = program.data();
    QVERIFY(data);
    QVERIFY(clickDataListEntry(data, first));
    QTRY_COMPARE_WITH_TIMEOUT(dc->measurementFilePath, first, 10000);
    QVERIFY(program.model->chartViewState->hasMeasurement());

    // Measure, the chart reader connected and handed over.
    QVERIFY(clickToolBarAction(data, QStringLiteral("Measure")));
    QTRY_VERIFY_WITH_TIMEOUT(program.measure() && program.measure()->isVisible(), 10000);
    CQSMeasureWindow *measure = program.measure();
    QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-6")));
    QVERIFY(calibrate(measure, QStringLiteral("QUORIN-6")));
    QSignalSpy sheets(measure, &CQSMeasureWindow::notifyFinishedForTZ6);
    QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(program.data() && program.data()->measureMode, 10000);
    data = program.data();
    QVERIFY(!program.model->chartViewState->hasMeasurement());
    QVERIFY2(QFileInfo(dc->dataFilePath).fileName().contains(QStringLiteral("QUORIN-6")), qPrintable(dc->dataFilePath));

    // The person feeds the reader a sheet: nothing is asked, the QUORIN-3 file stays.
    setPersonActive(true);
    QTRY_VERIFY_WITH_TIMEOUT(sheets.count() >= 1, 60000);
    setPersonActive(false);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    QVERIFY(firstFile.open(QIODevice::ReadOnly));
    QCOMPARE(firstFile.readAll(), firstBytes);
}

void TestHandheldRoad::chartReaderErrorStaysAndAsksNothing_data()
{
    QTest::addColumn<QByteArray>("fault");
    QTest::addColumn<QString>("error");
    // An open cover gives the sheet back at once, and the person feeds it again; a sheet
    // whose reading failed comes out read, and the person feeds it again once the
    // reader waits.
    QTest::addColumn<bool>("givenBack");
    QTest::newRow("open cover") << QByteArray("cover") << QStringLiteral("Error, the cover is open") << true;
    QTest::newRow("failed first reading") << QByteArray("readfail:0") << QStringLiteral("Error occurred in measuring")
                                          << false;
}

// The chart reader's first sheet fails before anything is measured: the error stays on
// the status line while the reader waits again, the next sheet is measured without a
// question, and Stop goes off once the chart is done.
// The person goes to the reader once the wedge is chosen: the folder's click opens its
// first chart on the way there, and a sheet of that chart fed while the layout is being
// changed would be a run of its own (on a busy machine it was: read into the wedge,
// whose own sheet then asked whether to overwrite it).
void TestHandheldRoad::chartReaderErrorStaysAndAsksNothing()
{
    QFETCH(QByteArray, fault);
    QFETCH(QString, error);
    QFETCH(bool, givenBack);
    qputenv("QS_SIM_FAULT", fault);
    simperson::reload();
    setPersonActive(false);
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    QVERIFY(program.handOver(QStringLiteral("QUORIN-6 (TZ-6)")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    CQSDataCenter *dc = program.model->dataCenter;
    QCOMPARE(QFileInfo(dc->dataFilePath).fileName(), QStringLiteral("MediaWedge_QUORIN-6_A4.cdx"));
    setPersonActive(true);

    // The reader waits again after the error: the error stays on the status line.
    QTRY_VERIFY_WITH_TIMEOUT(!program.shownWhenWaitingAgain.isEmpty(), 30000);
    QVERIFY2(program.said.contains(error), qPrintable(program.said.join(QLatin1String(" | "))));
    QCOMPARE(program.shownWhenWaitingAgain.first(), error);

    // The person feeds the sheet again: it is measured without a question, and saved
    // under the chart's name.
    if (!givenBack) {
        QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper(), 30000);
        simbench::tz6InsertChart();
    }
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files); };
    QTRY_VERIFY2_WITH_TIMEOUT(saved().size() == 1 && dc->measurement.measuredCount == dc->chart.chartPatchCount,
                              qPrintable(program.said.join(QLatin1String(" | "))), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!program.said.isEmpty() && program.said.last() == QStringLiteral("Please insert chart"),
                             30000);
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
    // The chart is done: nothing to stop; the copy can be saved.
    QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("Stop"));
    QVERIFY(!data->ui->newPushButton->isEnabled());
    QVERIFY(data->ui->actionFileSave->isEnabled());
    QCOMPARE(saved(), QStringList{QStringLiteral("MediaWedge_QUORIN-6_A4_00001.qn2")});
}

// The window is busy when the reader's first sheet fails and answers the error only
// once the person has fed the sheet again: that sheet is measured, not cancelled.
void TestHandheldRoad::chartReaderErrorAnsweredLateLeavesTheNextSheet()
{
    qputenv("QS_SIM_FAULT", "readfail:0");
    simperson::reload();
    // As above: the person feeds only the wedge's sheet.
    setPersonActive(false);
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    QVERIFY(program.handOver(QStringLiteral("QUORIN-6 (TZ-6)")));
    CQSVisualizeWindow *data = program.data();
    // The error's text comes just before the error: the window is held there until the
    // reader has the sheet in again and waits for the window.
    bool held = false;
    QObject::connect(data->findChild<MeasureHandOver *>(), &MeasureHandOver::notifyStatusMessage, &program.listener,
                     [&](const QString &text) {
                         if (held || text != QLatin1String("Error occurred in measuring"))
                             return;
                         held = true;
                         const QDeadlineTimer limit(60000);
                         const auto waitUntil = [&](auto reached) {
                             for (uint64_t seen = instrumentactivity::generation(); !reached() && !limit.hasExpired();
                                  seen = instrumentactivity::generation())
                                 instrumentactivity::waitAfter(seen, 250);
                         };
                         // The person feeds the failed sheet again meanwhile, once the
                         // reader has let it out and waits: a sheet laid in while the
                         // reader still ends the failed run is let out with it.
                         waitUntil(readerWaitsForPaper);
                         simbench::tz6InsertChart();
                         waitUntil([&] { return program.measure()->measureStatus() == 3; });
                     });
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
    setPersonActive(true);
    CQSDataCenter *dc = program.model->dataCenter;
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files); };
    QTRY_VERIFY2_WITH_TIMEOUT(saved().size() == 1 && dc->measurement.measuredCount == dc->chart.chartPatchCount,
                              qPrintable(program.said.join(QLatin1String(" | "))), 60000);
    QVERIFY(held);
    QVERIFY2(!program.said.contains(QStringLiteral("Canceling measurement")),
             qPrintable(program.said.join(QLatin1String(" | "))));
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
}

// The chart reader shows the IT8.7/4; the person feeds its sheet and, before the window
// has heard of the sheet (it polls the reader), chooses the Media Wedge. The sheet's
// readings are the IT8.7/4's: none of them lands in the Media Wedge. The reader gives
// the sheet back, the window says why, and the Media Wedge's own sheet is then measured
// and saved as usual.
void TestHandheldRoad::chartChangedWhileTheReaderTakesASheetInGetsNoneOfItsReadings()
{
    setPersonActive(false);
    ScreenPerson person;
    Newcomer program;
    QVERIFY(program.start());
    QVERIFY(program.handOver(QStringLiteral("QUORIN-6 (TZ-6)")));
    CQSVisualizeWindow *data = program.data();
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    QVERIFY(clickDataListEntry(data, folder));
    QComboBox *layouts = data->ui->layoutComboBox;
    if (layouts->currentText() == QLatin1String("Media Wedge"))
        QVERIFY(choose(layouts, QStringLiteral("IT8.7/4 (1617 patches)")));
    CQSDataCenter *dc = program.model->dataCenter;
    QVERIFY2(QFileInfo(dc->dataFilePath).fileName().startsWith(QStringLiteral("IT8.7-4")), qPrintable(dc->dataFilePath));
    QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper() && !program.said.isEmpty()
                                 && program.said.last() == QStringLiteral("Please insert chart"),
                             30000);

    // The layout's list open, the sheet fed: the person's click comes before the window
    // takes any event, so before it hears of the sheet.
    layouts->showPopup();
    QAbstractItemView *list = layouts->view();
    QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
    const QModelIndex wedgeItem = list->model()->index(layouts->findText(QStringLiteral("Media Wedge")), 0, list->rootIndex());
    QVERIFY(wedgeItem.isValid());
    list->scrollTo(wedgeItem);
    simbench::tz6InsertChart();
    const QDeadlineTimer limit(30000);
    for (uint64_t seen = instrumentactivity::generation(); program.measure()->measureStatus() < 2 && !limit.hasExpired();
         seen = instrumentactivity::generation())
        instrumentactivity::waitAfter(seen, 250);
    QVERIFY(program.measure()->measureStatus() >= 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(wedgeItem).center());
    QCOMPARE(layouts->currentText(), QStringLiteral("Media Wedge"));
    const QString wedge = folder + QStringLiteral("/MediaWedge_QUORIN-6_A4.cdx");
    QCOMPARE(dc->dataFilePath, wedge);

    // The sheet's fate is known once the reader waits again after it.
    const auto fedAt = [&] { return program.said.lastIndexOf(QStringLiteral("Paper feeding")); };
    QTRY_VERIFY2_WITH_TIMEOUT(fedAt() >= 0 && program.said.lastIndexOf(QStringLiteral("Please insert chart")) > fedAt()
                                  && readerWaitsForPaper(),
                              qPrintable(program.said.join(QLatin1String(" | "))), 60000);
    const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files); };
    QCOMPARE(dc->dataFilePath, wedge);
    QCOMPARE(dc->measurement.measuredCount, 0);
    QCOMPARE(saved(), QStringList());
    QVERIFY2(program.said.contains(
                 QStringLiteral("The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.")),
             qPrintable(program.said.join(QLatin1String(" | "))));
    QVERIFY(layouts->isEnabled());

    // The Media Wedge's own sheet.
    setPersonActive(true);
    QTRY_VERIFY2_WITH_TIMEOUT(saved().size() == 1 && dc->measurement.measuredCount == dc->chart.chartPatchCount,
                              qPrintable(program.said.join(QLatin1String(" | "))), 60000);
    setPersonActive(false);
    QCOMPARE(saved(), QStringList{QStringLiteral("MediaWedge_QUORIN-6_A4_00001.qn2")});
    QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestHandheldRoad)
#include "tst_handheldroad.moc"
