// The person measures the Media Wedge with the QUORIN-3 in the data window and the
// session ends (SIGTERM, as at a shutdown): the strips measured so far are saved, as
// when the cable is pulled, and the windows' places are kept for the next start.
#include "../instrumentroad.h"

#include "appengine/cqssettings.h"
#include "appengine/terminationsignal.h"

#include <csignal>

using namespace instrumentroad;

class TestSignalRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { startAsANewcomer("quorin3=1"); }

    void signalWhileMeasuringKeepsTheStrips()
    {
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        QVERIFY(program.clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = program.measureWindow();
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-3")));
        QVERIFY(calibrate(measure, QStringLiteral("QUORIN-3")));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        CQSVisualizeWindow *data = program.dataWindow();
        QVERIFY(data && data->measureMode);
        const QString folder = data->measureDataFolder() + QStringLiteral("/IT8.7-4 and Media Wedge");
        QVERIFY(clickDataListEntry(data, folder));
        QVERIFY(choose(data->findChild<QComboBox *>(QStringLiteral("layoutComboBox")), QStringLiteral("Media Wedge")));
        CQSDataCenter *dc = program.model->dataCenter;
        const int columns = dc->chart.sheets.first().areas[0].columnCount;
        const int patches = dc->chart.chartPatchCount;

        QVERIFY(TerminationSignal::install());
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(dc->measurement.measuredCount >= 2 * columns, 60000);
        QVERIFY(dc->measurement.measuredCount < patches);
        QCOMPARE(::raise(SIGTERM), 0);
        // The program's loop, which the signal ends as it ends the running program's.
        QCOMPARE(QApplication::exec(), 128 + SIGTERM);
        setPersonActive(false);

        const QStringList saved = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
        QCOMPARE(saved, QStringList{QStringLiteral("MediaWedge_QUORIN-3_A4_00001.qn2")});
        const int measured = measuredIn(folder + QLatin1Char('/') + saved.first());
        QCOMPARE(measured, int(dc->measurement.measuredCount));
        QCOMPARE(measured % columns, 0);
        QVERIFY(!program.model->settingsAccess->settingValue(QStringLiteral("VisualizeWindowPosition")).toByteArray().isEmpty());
        QVERIFY(!program.model->settings->value(QStringLiteral("MainWindowPosition")).toByteArray().isEmpty());
    }
};

QTEST_MAIN(TestSignalRoad)
#include "tst_signalroad.moc"
