// The chart-reader module on the simulated TZ6SDK, driven through the dispatcher and
// the polling thread as the measure window drives it.
#include "instruments/inst_tz6.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/measurethread.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/tz6sdk.h"
#include "platform/spectral/tz6calculation.h"

#include <lcms2.h>

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cstring>

namespace {

DeviceConnectParams tz6Params()
{
    DeviceConnectParams p;
    p.deviceType = 3;
    p.port = 1;
    std::strncpy(p.name, "TZ-6 (simulated 1)", 32);
    return p;
}

// One area of rows x columns patches of 6 mm at a 7 mm pitch on an A4 sheet; with
// `patches` below the grid its last row is filled only in part.
TZ6_RecognitionDefinition definition(int rows, int columns, int patches = -1)
{
    if (patches < 0)
        patches = rows * columns;
    TZ6_RecognitionDefinition d{};
    d.width = 21000;
    d.height = 29700;
    d.areaCount = 1;
    d.patchCount = patches;
    d.areas[0][0] = rows;
    d.areas[0][1] = columns;
    d.areas[0][2] = patches;
    const int32_t g[6] = {1500, 2000, 600, 600, 700, 700};
    std::memcpy(d.geometry[0], g, sizeof g);
    return d;
}

// What the measure window keeps of a run.
struct Run : QObject
{
    QVector<MeasResult> results;
    QStringList messages;
    QVector<TZ6_BarcodeData> barcodes;
    QVector<CaptureImage> images;
    QVector<MeasurePoints> points;
    int finished = 0;
    int canceled = 0;
    int errors = 0;

    void attach(MeasureThread &t, InstrumentControl &c, bool captureOnInsert = true)
    {
        connect(&t, &MeasureThread::notifyMeasResult, this, [this](const MeasResult &r, int) { results << r; });
        connect(&t, &MeasureThread::notifyStatusMessage, this, [this](const QString &m) { messages << m; });
        connect(&t, &MeasureThread::notifyBarcode, this, [this](const TZ6_BarcodeData &b) { barcodes << b; });
        connect(&t, &MeasureThread::notifyCaptureImage, this, [this](const CaptureImage &i) { images << i; });
        connect(&t, &MeasureThread::notifyCurrentMeasurePoints, this, [this](const MeasurePoints &p) { points << p; });
        connect(&t, &MeasureThread::notifyFinished, this, [this] { ++finished; });
        connect(&t, &MeasureThread::notifyCanceled, this, [this] { ++canceled; });
        connect(&t, &MeasureThread::notifyError, this, [this] { ++errors; });
        if (captureOnInsert)
            // what follows checks the outcome
            connect(&t, &MeasureThread::notifyPaperInserted, this, [&c] { (void)c.setStartCapture(); });
    }
};

// The chart goes in as a person feeds it: once the polling thread has announced that
// the reader waits for one, not after a guessed start-up time.
bool waitsForChart(const Run &run)
{
    return QTest::qWaitFor([&run] { return run.messages.contains(QStringLiteral("Please insert chart")); }, 30000);
}

} // namespace

class TestChartReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Inst_TZ6::setWaitLimits(2000, 10, 20); }
    void init() { simbench::reset(); }

    void connectResults_data();
    void connectResults();
    void wholeChartEndToEnd_data();
    void wholeChartEndToEnd();
    void barcodeForms_data();
    void barcodeForms();
    void mismatchWaits();
    void failedReadGivesNoResult();
    void countsBoundedByTheChart();
    void scriptedPointsAndImage();
    void cancelDuringMeasurement_data();
    void cancelDuringMeasurement();
    void noMeasurementWithoutASheet_data();
    void noMeasurementWithoutASheet();
    void failedCaptureStartLeavesNoScanPending();
    void startPauseDoesNotHoldTheCaller();
    void errorEndsTheRun();
    void anotherComputer();
    void coloursAgainstSpec2cie();
};

void TestChartReader::connectResults_data()
{
    QTest::addColumn<int>("scripted");
    QTest::addColumn<int>("result");
    QTest::newRow("connected") << 0 << 0;
    QTest::newRow("recertify counts as connected") << 1901 << 1901;
    QTest::newRow("refused") << 1003 << 1003;
}

void TestChartReader::connectResults()
{
    QFETCH(int, scripted);
    QFETCH(int, result);
    if (scripted)
        simbench::setResult("TZ6_Connect", scripted, 1);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), result);
    QCOMPARE(c.getChartReaderStatus(), result == 1003 ? -1 : 0);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::wholeChartEndToEnd_data()
{
    QTest::addColumn<int>("patches");
    QTest::newRow("full grid") << 24;
    // As the shipped charts end: the recognition matches the definition, so the
    // measurement starts by itself.
    QTest::newRow("last row in part") << 21;
}

void TestChartReader::wholeChartEndToEnd()
{
    QFETCH(int, patches);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(4, 6, patches);
    TZ6_PatchMap map{0, 0, nullptr};
    RecognitionRequest request;
    request.mode = 4;
    request.definition = &d;
    request.patchMap = &map;
    QCOMPARE(c.setRecognition(request), 0);
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished, 1, 15000);
    QCOMPARE(run.results.size(), patches);
    for (int i = 0; i < patches; ++i) {
        QCOMPARE(run.results[i].index, i);
        QCOMPARE(run.results[i].row, i / 6);
        QCOMPARE(run.results[i].column, i % 6);
    }
    QCOMPARE(run.images.size(), 1);
    QCOMPARE(run.images[0].width, 21000 * 300 / 2540);
    QCOMPARE(run.images[0].pixels.size(), run.images[0].width * run.images[0].height * 3);
    QCOMPARE(run.points.size(), 1);
    QCOMPARE(run.points[0].size(), patches);
    // The first patch's centre: 15 mm + 3 mm from the left at 300 dpi.
    QCOMPARE(run.points[0][0].x, 1800 * 300 / 2540);
    QVERIFY(run.barcodes.isEmpty());
    // The polling thread samples the state every 10 ms: a short-lived status such as
    // paper feeding may pass unseen on a busy machine; the end of the run may not.
    QVERIFY(run.messages.contains(QLatin1String("Measurement finished")));
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::barcodeForms_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("stopsAfterScan");
    QTest::addColumn<QByteArray>("delivered");
    QTest::newRow("plus form") << QByteArray("TZ-6") << QByteArray("K4711*2+S1*A*B") << true << QByteArray("K4711*2+S1*A*B");
    QTest::newRow("space form") << QByteArray("TZ-6") << QByteArray("CH12345678 X") << true << QByteArray("CH12345678 X");
    QTest::newRow("text filling its record") << QByteArray("TZ-6") << QByteArray(600, 'Q') << true << QByteArray(511, 'Q');
    QTest::newRow("no barcode") << QByteArray() << QByteArray() << false << QByteArray();
}

void TestChartReader::barcodeForms()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, text);
    QFETCH(bool, stopsAfterScan);
    QFETCH(QByteArray, delivered);
    simbench::tz6SetBarcode(kind.toStdString(), "PRE_", text.toStdString());
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    RecognitionRequest request{4, &d, &map, {0, 0}};
    (void)c.setRecognition(request); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_COMPARE_WITH_TIMEOUT(run.images.size(), 1, 15000);
    // What the scan set going has run its course: a recognition would have found its
    // points by now.
    QVERIFY(simbench::tz6WaitUntilQuiet(15000));
    if (stopsAfterScan) {
        int count;
        QCOMPARE(c.getStatus(&count), 5); // the scan, and nothing after it
        QCOMPARE(run.barcodes.size(), 1);
        QCOMPARE(QByteArray(run.barcodes[0].kind, 4), kind);
        QCOMPARE(QByteArray(run.barcodes[0].prefix, 4), QByteArray("PRE_"));
        QCOMPARE(QByteArray(run.barcodes[0].text), delivered);
        QCOMPARE(run.points.size(), 0);
    } else {
        QVERIFY(run.barcodes.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(run.finished, 1, 15000);
    }
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::mismatchWaits()
{
    simbench::tz6SetRecognitionMismatch(true);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_COMPARE_WITH_TIMEOUT(run.points.size(), 1, 15000);
    // A measurement the recognition had started would have run its course.
    QVERIFY(simbench::tz6WaitUntilQuiet(15000));
    int count;
    QCOMPARE(c.getStatus(&count), 7); // waits for the window; nothing is measured
    QCOMPARE(run.points[0].size(), 5);
    QVERIFY(run.results.isEmpty());
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::failedReadGivesNoResult()
{
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    simbench::setResult("TZ6_GetData", 1106, -1);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_VERIFY_WITH_TIMEOUT(run.errors > 0, 15000);
    QVERIFY(run.results.isEmpty()); // no zero-filled results
    QVERIFY(run.messages.contains(QStringLiteral("Error occurred in measuring")));
    QVERIFY(thread.stop());
    simbench::clearResults();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::countsBoundedByTheChart()
{
    simbench::tz6SetPatchCountOverride(100000);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_VERIFY2_WITH_TIMEOUT(run.finished == 1, qPrintable(run.messages.join(QLatin1Char('|'))), 15000);
    QCOMPARE(run.results.size(), 6);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::scriptedPointsAndImage()
{
    simbench::tz6ShiftMeasurePoint(1, 5, -3);
    simbench::tz6DropMeasurePoint(2);
    simbench::tz6SetOutOfChartIndex(3);
    simbench::tz6SetImageSizeMismatch(true);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished, 1, 15000);
    // An image whose sizes disagree with its bytes is not handed on.
    QCOMPARE(run.images.size(), 1);
    QVERIFY(run.images[0].isNull());
    QCOMPARE(run.points.size(), 1);
    const MeasurePoints &p = run.points[0];
    // Patch 1's centre (15 + 7 + 3 mm, 20 + 3 mm) at 300 dpi, shifted by (5, -3).
    QCOMPARE(p[1].x, 2500 * 300 / 2540 + 5);
    QCOMPARE(p[1].y, 2300 * 300 / 2540 - 3);
    QCOMPARE(p[2].x, -1);
    QCOMPARE(p[2].y, -1);
    // The reader's place of each patch is handed on as it comes, also outside the chart.
    QCOMPARE(run.results.size(), 6);
    QCOMPARE(run.results[3].area, 99);
    QCOMPARE(run.results[4].area, 0);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::cancelDuringMeasurement_data()
{
    QTest::addColumn<QString>("during");
    // Scans handed on: only a sheet that was captured has one; a cancel brings none.
    QTest::addColumn<int>("scans");
    QTest::newRow("scan") << QStringLiteral("Creating scan...") << 0;
    QTest::newRow("recognition") << QStringLiteral("Starting patch recognition") << 1;
    QTest::newRow("measurement") << QStringLiteral("Measuring") << 1;
}

// Stop and Cancel in the windows pass the flag 1: the reader stops whatever it does.
void TestChartReader::cancelDuringMeasurement()
{
    QFETCH(QString, during);
    QFETCH(int, scans);
    simbench::setMeasureDuration(400);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(4, 6);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_VERIFY_WITH_TIMEOUT(run.messages.contains(during), 15000);
    QCOMPARE(c.setCancelMeasurement(1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(run.canceled, 1, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(run.messages.endsWith(QStringLiteral("Please insert chart")), 15000);
    QCOMPARE(run.finished, 0);
    QVERIFY(run.results.size() < 24);
    QCOMPARE(run.images.size(), scans);
    for (const CaptureImage &image : qAsConst(run.images))
        QVERIFY(!image.isNull());
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::noMeasurementWithoutASheet_data()
{
    // With a barcode the reader stops after the scan: a sheet in, but not recognised.
    QTest::addColumn<bool>("scannedOnly");
    QTest::newRow("sheet measured and let out") << false;
    QTest::newRow("sheet scanned, not recognised") << true;
}

// The reader measures only a sheet it holds and has recognised: never one gone out,
// nor under a grid of its own making.
void TestChartReader::noMeasurementWithoutASheet()
{
    QFETCH(bool, scannedOnly);
    if (scannedOnly)
        simbench::tz6SetBarcode("TZ-6", "PRE_", "CH12345678 X");
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(2, 3);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    if (scannedOnly) {
        QTRY_COMPARE_WITH_TIMEOUT(run.images.size(), 1, 15000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(run.finished, 1, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(run.messages.endsWith(QStringLiteral("Please insert chart")), 15000);
    }
    QVERIFY(simbench::tz6WaitUntilQuiet(15000));
    const int measured = run.results.size();
    QCOMPARE(TZ6_StartMeasurement2(1, 1), int32_t(TZ6_ERR_STATE));
    QVERIFY(simbench::tz6WaitUntilQuiet(15000));
    QCOMPARE(run.results.size(), measured);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// A scan asked for with no sheet in the reader fails, and the module does not report a
// scan under way that nothing will ever complete.
void TestChartReader::failedCaptureStartLeavesNoScanPending()
{
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c, false);
    thread.start();
    QVERIFY(waitsForChart(run));
    QVERIFY(c.setStartCapture() != 0);
    QVERIFY(simbench::tz6WaitUntilQuiet(15000));
    int count;
    QCOMPARE(c.getStatus(&count), 1);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// The reader's pause before a measurement the window starts passes on a timer: the
// window's thread goes on at once, while the reader is still to be started.
void TestChartReader::startPauseDoesNotHoldTheCaller()
{
    Inst_TZ6::setWaitLimits(2000, 60000, 20);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    // The reader's start answers with this code once; still pending afterwards, it
    // shows the call came back before the reader was started.
    simbench::setResult("TZ6_StartMeasurement2", 1105, 1);
    (void)c.setStartMeasurement(); // the reader's answer comes through the polling thread
    int code = 0;
    const bool notStartedYet = simbench::scriptedResult("TZ6_StartMeasurement2", &code);
    (void)c.setCancelMeasurement(0); // the pending start is called off
    Inst_TZ6::setWaitLimits(2000, 10, 20);
    simbench::clearResults();
    QVERIFY(notStartedYet);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// An error status ends the run: the chart is not measured on to its end, and what was
// measured before the error is handed on.
void TestChartReader::errorEndsTheRun()
{
    simbench::setMeasureDuration(600);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(4, 6);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_VERIFY_WITH_TIMEOUT(!run.results.isEmpty(), 15000);
    simbench::tz6Status(202);
    QTRY_COMPARE_WITH_TIMEOUT(run.errors, 1, 15000);
    QVERIFY(run.messages.contains(QStringLiteral("Error occurred in measuring")));
    QTRY_VERIFY_WITH_TIMEOUT(run.messages.endsWith(QStringLiteral("Please insert chart")), 15000);
    QCOMPARE(run.finished, 0);
    QVERIFY(run.results.size() < 24);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::anotherComputer()
{
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.messages.contains(QStringLiteral("Please insert chart")), 10000);
    run.messages.clear();
    simbench::tz6Status(0); // another computer takes the instrument
    QTRY_VERIFY_WITH_TIMEOUT(run.messages.contains(QStringLiteral("Another computer is connected to the device")), 6000);
    // The first two polls in state 0 show an empty text.
    QCOMPARE(run.messages.size(), 3);
    QCOMPARE(run.messages.at(0), QString());
    QCOMPARE(run.messages.at(1), QString());
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestChartReader::coloursAgainstSpec2cie()
{
    const QString spec2cie = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    if (spec2cie.isEmpty())
        QSKIP("ArgyllCMS spec2cie is not installed");
    std::vector<simmodel::Patch> chart;
    for (int i = 0; i < 24; ++i) {
        simmodel::Patch p;
        p.row = i / 6;
        p.column = i % 6;
        for (int k = 0; k < 4; ++k)
            p.values[k] = float((i * 37 + k * 53) % 101);
        chart.push_back(p);
    }
    simbench::setChart(chart);
    InstrumentControl c;
    (void)c.createModule(tz6Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(tz6Params()), 0);
    const TZ6_RecognitionDefinition d = definition(4, 6);
    TZ6_PatchMap map{0, 0, nullptr};
    (void)c.setRecognition(RecognitionRequest{4, &d, &map, {0, 0}}); // the instrument's answer comes through the polling thread
    c.setColorimetry(2, 2, 0); // D50 light, D50, 2 degrees
    MeasureThread thread;
    thread.control = &c;
    Run run;
    run.attach(thread, c);
    thread.start();
    QVERIFY(waitsForChart(run));
    simbench::tz6InsertChart();
    QTRY_COMPARE_WITH_TIMEOUT(run.finished, 1, 15000);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    QCOMPARE(run.results.size(), 24);

    QTemporaryDir dir;
    QFile in(dir.filePath("in.ti3"));
    QVERIFY(in.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream s(&in);
    s << "CTI3\n\nDESCRIPTOR \"simulated chart reader\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\n"
      << "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.0\"\nKEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.0\"\n"
      << "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.0\"\nKEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\nCOLOR_REP \"CMYK_XYZ\"\n\nNUMBER_OF_FIELDS 41\nBEGIN_DATA_FORMAT\n"
      << "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
    for (int nm = 380; nm <= 730; nm += 10)
        s << " SPEC_" << nm;
    s << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 24\nBEGIN_DATA\n";
    for (int i = 0; i < 24; ++i) {
        s << (i + 1) << " 0.0 0.0 0.0 0.0";
        for (int b = 0; b < 36; ++b)
            s << ' ' << QString::number(double(run.results[i].raw[size_t(40 + b)]) * 100.0, 'f', 6);
        s << '\n';
    }
    s << "END_DATA\n";
    in.close();
    QProcess p;
    p.start(spec2cie, {QStringLiteral("-i"), QStringLiteral("D50"), QStringLiteral("-o"), QStringLiteral("1931_2"), in.fileName(), dir.filePath("out.ti3")});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    QFile out(dir.filePath("out.ti3"));
    QVERIFY(out.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList fields;
    bool data = false;
    int row = 0;
    double worst = 0;
    while (!out.atEnd()) {
        const QString line = QString::fromLatin1(out.readLine()).trimmed();
        if (line == QLatin1String("BEGIN_DATA_FORMAT")) {
            fields = QString::fromLatin1(out.readLine()).split(' ', Qt::SkipEmptyParts);
            continue;
        }
        if (line == QLatin1String("BEGIN_DATA")) {
            data = true;
            continue;
        }
        if (line == QLatin1String("END_DATA"))
            break;
        if (!data)
            continue;
        const QStringList v = line.split(' ', Qt::SkipEmptyParts);
        const int l = fields.indexOf(QStringLiteral("LAB_L"));
        QVERIFY(l >= 0);
        cmsCIELab theirs{v[l].toDouble(), v[l + 1].toDouble(), v[l + 2].toDouble()};
        const MeasResult &r = run.results[row++];
        cmsCIEXYZ x{r.X / 100.0, r.Y / 100.0, r.Z / 100.0};
        cmsCIELab ours;
        cmsXYZ2Lab(cmsD50_XYZ(), &ours, &x);
        worst = qMax(worst, cmsCIE2000DeltaE(&ours, &theirs, 1, 1, 1));
    }
    QCOMPARE(row, 24);
    qInfo("chart reader against spec2cie: largest CIEDE2000 %.4f", worst);
    QVERIFY(worst <= 0.05);
}

QTEST_GUILESS_MAIN(TestChartReader)
#include "tst_chartreader.moc"
