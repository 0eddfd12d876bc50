// The TZ-4 family module on the simulated libqmAPI: the button-driven state machine,
// scans, lost instruments and failed reads.
#include "instruments/inst_tz4.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/measurethread.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/simperson.h"
#include "tests/instruments/common/timerticks.h"

#include <QtTest>

#include <cstring>

namespace {

DeviceConnectParams tz4Params(int type, const char *serial)
{
    DeviceConnectParams p;
    p.deviceType = type;
    p.port = 1;
    std::memcpy(p.serial, serial, std::min<size_t>(8, std::strlen(serial)));
    return p;
}

int state(InstrumentControl &c)
{
    int count;
    return c.getStatus(&count);
}

} // namespace

class TestTz4 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Inst_TZ4::setTickInterval(15); }
    void init()
    {
        qunsetenv("QS_SIMULATED_INSTRUMENTS");
        simbench::reset();
        simbench::configure("tz4=1,tz2bt2=1");
    }

    void connectFindsTheSerial_data();
    void connectFindsTheSerial();
    void buttonMachine();
    void scanGivesSamplesMinusTwo();
    void failedReadGivesNoResult();
    void lostInstrument();
    void reconnectAfterSdkError();
    void readFailingMidStripIsReported();
    void calibrationStateOfTheInstrument_data();
    void calibrationStateOfTheInstrument();
};

void TestTz4::connectFindsTheSerial_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("state");
    QTest::newRow("TZ-4") << 2 << QByteArray("40000001") << 0 << 3;
    QTest::newRow("TZ-2 BT2") << 6 << QByteArray("30000001") << 0 << 3;
    QTest::newRow("not there") << 2 << QByteArray("12345678") << 23 << 11;
}

void TestTz4::connectFindsTheSerial()
{
    QFETCH(int, type);
    QFETCH(QByteArray, serial);
    QFETCH(int, result);
    QFETCH(int, state);
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(type, serial.constData());
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), result);
    QCOMPARE(::state(c), state);
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    QCOMPARE(::state(c), 0);
}

void TestTz4::buttonMachine()
{
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(5, "30000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    c.setMode(0, 1, 0); // spot
    c.startPolling();
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(1);
    QVector<MeasResult> results;
    QStringList messages;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&](const MeasResult &r, int) { results << r; });
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&](const QString &m) { messages << m; });
    TimerTicks ticks("Inst_TZ4");
    // Waits until `n` whole ticks of the module have run from now.
    const auto wholeTicks = [&ticks](int n) {
        const int from = ticks.count();
        return QTest::qWaitFor([&] { return ticks.count() > from + n; }, 10000);
    };
    thread.start();
    QCOMPARE(state(c), 3);
    // The button in state 3 calibrates.
    simbench::tz4SetButton(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(state(c), 6, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("Ready")), 30000);  // 5 -> 6 is announced
    // Still held from the calibration: a spot measurement needs the button released
    // first. A press taken would have left 6 within two ticks.
    QVERIFY(wholeTicks(2));
    QCOMPARE(state(c), 6);
    QVERIFY(results.isEmpty());
    simbench::tz4SetButton(0, 0);
    QVERIFY(wholeTicks(1)); // the release is seen
    simbench::tz4SetButton(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("Measured OK")), 30000);
    simbench::tz4SetButton(0, 0);
    QVERIFY(wholeTicks(1)); // back to 6, the release seen
    const int readyAnnouncements = int(messages.count(QStringLiteral("Ready")));
    simbench::tz4SetButton(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
    simbench::tz4SetButton(0, 0);
    QVERIFY(wholeTicks(1));
    // One more measurement: what the return to 6 would have announced comes before its
    // result.
    simbench::tz4SetButton(0, 1);
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 3, 10000);
    simbench::tz4SetButton(0, 0);
    // 8 or 9 back to 6 is not announced.
    QCOMPARE(int(messages.count(QStringLiteral("Ready"))), readyAnnouncements);
    QVERIFY(thread.stop());
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestTz4::scanGivesSamplesMinusTwo()
{
    simbench::tz4SetScanSamples(12);
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    QCOMPARE(c.calibrate(), 0); // straight to ready
    QCOMPARE(state(c), 6);
    c.setGeometry(0, 3, 0);
    c.startPolling();
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(10);
    QVector<MeasResult> results;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&](const MeasResult &r, int) { results << r; });
    thread.start();
    simbench::tz4SetButton(1, 0); // the scan word starts a scan at once
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 10, 10000);
    simbench::tz4SetButton(0, 0);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(results[i].column, i);
        QCOMPARE(results[i].row, 3);
        // Sample i + 1 is patch i of the row, not the lead-in paper.
        const simmodel::Patch patch = simbench::patchAt(0, 3, i);
        double bands[38];
        simmodel::reflectance(patch, simmodel::M0, bands);
        QVERIFY(qAbs(results[i].raw[20] - float(bands[20])) < 0.02f);
    }
    QVERIFY(thread.stop());
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestTz4::failedReadGivesNoResult()
{
    // A tick slow enough for the poll to see the error state before it turns to ready.
    Inst_TZ4::setTickInterval(150);
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    c.setMode(0, 1, 0);
    (void)c.calibrate(); // what follows checks the outcome
    c.startPolling();
    MeasureThread thread;
    thread.control = &c;
    QVector<MeasResult> results;
    QStringList messages;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&](const MeasResult &r, int) { results << r; });
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&](const QString &m) { messages << m; });
    thread.start();
    simbench::setResult("DIGetPreRadianceFactor", 3, -1);
    simbench::tz4SetButton(0, 1);
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("Error occurred in TZ4SDK. Please recover by reconnecting the instrument.")), 10000);
    QVERIFY(results.isEmpty());
    simbench::clearResults();
    simbench::tz4SetButton(0, 0);
    QVERIFY(thread.stop());
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    Inst_TZ4::setTickInterval(15);
}

void TestTz4::lostInstrument()
{
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    c.startPolling();
    simbench::tz4Lose();
    QTRY_COMPARE_WITH_TIMEOUT(state(c), 0, 15000);
    int status[2] = {-1, -1};
    QCOMPARE(c.getCalibrationStatus(status), 0);
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// An SDK error leaves the module without a usable instrument; connecting again (the
// message asks the user to) must find it, not answer "no further instrument" (23).
void TestTz4::reconnectAfterSdkError()
{
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    simbench::tz4FailNext("DISetProperty");
    c.setMode(0, 1, 0);
    QCOMPARE(state(c), 11);
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    QCOMPARE(state(c), 3);
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// A read that fails in the middle of a strip is reported: the good reads after it must
// not turn the state back to ready, which hid the missing patch.
void TestTz4::readFailingMidStripIsReported()
{
    simperson::Settings person;
    person.active = false;
    person.fault = simperson::Fault::ReadFail;
    person.after = 0;
    simperson::set(person);
    Inst_TZ4::setTickInterval(150);
    simbench::tz4SetScanSamples(12);
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    QCOMPARE(c.calibrate(), 0);
    c.startPolling();
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(10);
    QVector<MeasResult> results;
    QStringList messages;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&](const MeasResult &r, int) { results << r; });
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&](const QString &m) { messages << m; });
    thread.start();
    simbench::tz4SetButton(1, 0);
    QTRY_VERIFY_WITH_TIMEOUT(
        messages.contains(QStringLiteral("Error occurred in TZ4SDK. Please recover by reconnecting the instrument.")), 10000);
    simbench::tz4SetButton(0, 0);
    // Every other patch of the strip is kept.
    QCOMPARE(results.size(), 9);
    QVERIFY(thread.stop());
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    Inst_TZ4::setTickInterval(15);
    simperson::set(simperson::Settings{false});
}

// The instrument's own calibration state reaches all three answers of the module.
void TestTz4::calibrationStateOfTheInstrument_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("state");
    QTest::newRow("needs calibrating") << int(simperson::Tz4Calibration::Needed) << 1;
    QTest::newRow("calibration recommended") << int(simperson::Tz4Calibration::Recommended) << 2;
    QTest::newRow("calibrated") << int(simperson::Tz4Calibration::Done) << 0;
}

void TestTz4::calibrationStateOfTheInstrument()
{
    QFETCH(int, instrument);
    QFETCH(int, state);
    simperson::Settings person;
    person.active = false;
    person.tz4Calibration = simperson::Tz4Calibration(instrument);
    simperson::set(person);
    InstrumentControl c;
    const DeviceConnectParams p = tz4Params(2, "40000001");
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.connectDevice(p), 0);
    int status[2] = {-1, -1};
    QCOMPARE(c.getCalibrationStatus(status), 0);
    QCOMPARE(status[0], state);
    QCOMPARE(status[1], 0);
    c.stopPolling();
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    simperson::set(simperson::Settings{false});
}

QTEST_GUILESS_MAIN(TestTz4)
#include "tst_tz4.moc"
