// The person measures the two-sheet IT8.7/4 with the chart reader in the data window and
// the session ends (SIGTERM) the moment the window has taken the last sheet's last
// reading, before the reader says the sheet is done: the first sheet was saved on its
// own, and the sheet that completes the chart goes into the same file, every reading.
#include "../instrumentroad.h"

#include "appengine/terminationsignal.h"
#include "core/measurehandover.h"

#include <csignal>

using namespace instrumentroad;

class TestChartReaderSignalRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startAsANewcomer("tz6=1"); }

    void signalAtTheLastReadingKeepsTheChart()
    {
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        QVERIFY(program.clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = program.measureWindow();
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-6")));
        QVERIFY(calibrate(measure, QStringLiteral("QUORIN-6")));
        QSignalSpy sheets(measure, &CQSMeasureWindow::notifyFinishedForTZ6);
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        CQSVisualizeWindow *data = program.dataWindow();
        QVERIFY(data && data->measureMode && data->measureHandOver);
        const QString folder = data->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge");
        QVERIFY(clickDataListEntry(data, folder));
        QVERIFY(choose(data->findChild<QComboBox *>(QStringLiteral("layoutComboBox")),
                       QStringLiteral("IT8.7/4 (1617 patches)")));
        CQSDataCenter *dc = program.model->dataCenter;
        QCOMPARE(dc->chart.sheets.size(), 2);
        const int patches = dc->chart.chartPatchCount;

        QVERIFY(TerminationSignal::install());
        // The signal comes while the window takes the chart's last reading: the reader
        // waits until the reading is taken, so its word that the sheet is done cannot
        // come before the program has ended.
        int status = -1;
        int sheetsAtSignal = -1;
        connect(data->measureHandOver, &MeasureHandOver::notifyMeasurement, this, [&] {
            if (status >= 0 || dc->measurement.measuredCount < patches)
                return;
            sheetsAtSignal = sheets.count();
            setPersonActive(false);
            if (::raise(SIGTERM) == 0)
                status = QApplication::exec();
        });
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(status >= 0, 120000);
        QCOMPARE(status, 128 + SIGTERM);
        QCOMPARE(sheetsAtSignal, 1);

        const QStringList saved = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
        QCOMPARE(saved.size(), 1);
        QCOMPARE(measuredIn(folder + QLatin1Char('/') + saved.first()), patches);
    }
};

QTEST_MAIN(TestChartReaderSignalRoad)
#include "tst_chartreadersignalroad.moc"
