// The dispatcher, the device search, the polling thread and the QUORIN-3 module on
// the simulated RUVUDO, TZ6SDK and libqmAPI.
#include "core/developermode.h"
#include "instruments/inst_quorin3.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/measurethread.h"
#include "instruments/searchdevices.h"
#include "platform/instruments/simbench.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cstring>

namespace {

DeviceConnectParams paramsFor(const DeviceEntry &e)
{
    DeviceConnectParams p;
    p.deviceType = e.deviceType;
    p.port = e.port;
    const QByteArray name = e.name.toUtf8(), serial = e.serial.toUtf8();
    std::memcpy(p.name, name.constData(), size_t(qMin(name.size(), 32)));
    std::memcpy(p.serial, serial.constData(), size_t(qMin(serial.size(), 8)));
    return p;
}

DeviceConnectParams quorin3Params()
{
    DeviceEntry e;
    e.deviceType = 1;
    e.port = 1;
    e.name = QStringLiteral("QUORIN-3 (simulated 1)");
    return paramsFor(e);
}

// Counts a signal that another thread emits as this thread receives it (queued):
// QSignalSpy appends on the emitting thread while the test reads it here, a race
// that ThreadSanitizer reports.
class QueuedCount
{
public:
    template <typename Sender, typename Signal>
    QueuedCount(const Sender *sender, Signal signal)
    {
        QObject::connect(sender, signal, &context, [this] { ++received; }, Qt::QueuedConnection);
    }
    int count() const { return received; }
    // Like QSignalSpy::wait: true once another emission has arrived within ms.
    bool wait(int ms)
    {
        const int before = received;
        return QTest::qWaitFor([&] { return received > before; }, ms);
    }

private:
    QObject context;
    int received = 0;
};

struct Received
{
    QVector<MeasResult> results;
    QStringList messages;
};

} // namespace

class TestInstrumentControl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Inst_QUORIN3::setWaitLimits(400, 2000);
    }
    void init()
    {
        qunsetenv("QS_SIMULATED_INSTRUMENTS");
        simbench::reset();
        setDeveloperMode(false);
    }

    void beforeAnyModule();
    void dispatcherAnswers();
    void search_data();
    void search();
    void searchClosesEveryHandle();
    void stateTexts_data();
    void stateTexts();
    void stateStatuses_data();
    void stateStatuses();
    void eventQueue_data();
    void eventQueue();
    void resultsAreReadOnce();
    void readingWhileResultsAreTakenWaitsItsTurn();
    void failedReadingIsSaidWhateverCountFollows();
    void modeMapping_data();
    void modeMapping();
    void spotMeasurementEndToEnd();
    void stripMeasurementEndToEnd();
    void batteryLowSummary();
    void cablePulled();
    void reconnectAfterCablePulled();
    void disconnectRetriesAfterBoundedWait();
    void userIlluminantWaitIsBounded();
    void stopDuringSlowReceiver();
    void stopWithoutWaitingWhenFinished();
};

void TestInstrumentControl::beforeAnyModule()
{
    InstrumentControl c;
    QCOMPARE(InstrumentControl::moduleKind(), InstrumentFamily::None);
    int count = 77;
    QCOMPARE(c.getStatus(&count), -1);
    QCOMPARE(count, 77);
    QVERIFY(!c.getMeasResult(0));
    QCOMPARE(c.calibrate(), 0);
    DeviceConnectParams p;
    p.deviceType = 9;
    QCOMPARE(c.connectDevice(p), -1);
    QCOMPARE(c.isHandheld(), false);
}

void TestInstrumentControl::dispatcherAnswers()
{
    InstrumentControl c;
    DeviceConnectParams p;
    p.deviceType = 17;
    QCOMPARE(c.createModule(p), -1);
    QCOMPARE(InstrumentControl::moduleKind(), InstrumentFamily::Virtual);
    QCOMPARE(c.connectDevice(p), 1);
    QCOMPARE(c.calibrate(), 1);
    QCOMPARE(c.disconnectDevice(), 1);
    QVERIFY(!c.isHandheld());
    p.deviceType = 7; // i1Pro: no module, the kind stays
    QCOMPARE(c.createModule(p), -1);
    QCOMPARE(InstrumentControl::moduleKind(), InstrumentFamily::Virtual);
    QCOMPARE(c.createModule(quorin3Params()), -1);
    QCOMPARE(InstrumentControl::moduleKind(), InstrumentFamily::Quorin3);
    QVERIFY(c.isHandheld());
    QCOMPARE(c.setStartMeasurement(), -1);
    QCOMPARE(c.getReliability(), -1);
    QVERIFY(!c.getBarcode());
    p.deviceType = 3;
    (void)c.createModule(p); // what follows checks the outcome
    QCOMPARE(c.setMeasurePoints(MeasurePoints()), 0);
    QVERIFY(!c.isHandheld());
}

void TestInstrumentControl::search_data()
{
    QTest::addColumn<QString>("bench");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("developer");
    QTest::addColumn<QVector<int>>("types");
    QTest::addColumn<int>("announced");
    QTest::newRow("all families, developer mode off") << "quorin3=1,tz6=1,tz4=1" << 0 << false << QVector<int>{1, 3, 2} << 5;
    QTest::newRow("all families, developer mode on") << "quorin3=1,tz6=1,tz4=1" << 0 << true << QVector<int>{1, 3, 2, 15, 17} << 5;
    QTest::newRow("i1Pro selects nothing") << "quorin3=1,tz6=1,tz4=1" << 7 << true << QVector<int>{} << 0;
    QTest::newRow("QUORIN-3 only") << "quorin3=2,tz6=1" << 1 << false << QVector<int>{1, 1} << 2;
    QTest::newRow("TZ-2 models") << "tz4=1,tz2bt=1,tz2bt2=1" << 2 << false << QVector<int>{2, 5, 6} << 3;
    QTest::newRow("no instruments") << "none" << 0 << false << QVector<int>{} << 2;
}

void TestInstrumentControl::search()
{
    QFETCH(QString, bench);
    QFETCH(int, type);
    QFETCH(bool, developer);
    QFETCH(QVector<int>, types);
    QFETCH(int, announced);
    simbench::configure(bench.toStdString());
    setDeveloperMode(developer);
    SearchDevices s;
    s.enumPauseMs = 1;
    s.closePauseMs = 1;
    s.configure(100, type);
    QueuedCount found(&s, &SearchDevices::notifyDeviceFound);
    QueuedCount done(&s, &SearchDevices::notifyTerminate);
    s.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(found.count(), announced);
    QVector<int> got;
    for (const DeviceEntry &e : s.found())
        got << e.deviceType;
    QCOMPARE(got, types);
}

void TestInstrumentControl::searchClosesEveryHandle()
{
    simbench::configure("tz4=3");
    simbench::clearInstruments();
    simbench::Instrument q;
    q.family = simbench::Quorin3;
    q.name = "QUORIN-3 (simulated 1)";
    q.serial = "123";
    simbench::addInstrument(q);
    for (int i = 0; i < 3; ++i) {
        simbench::Instrument t;
        t.family = simbench::Tz4Family;
        t.serial = std::to_string(40000001 + i);
        simbench::addInstrument(t);
    }
    // The second instrument refuses to engage: the family's step ends, and what was
    // opened is closed again, so the next pass finds all three.
    simbench::setResult("DISetProperty", 2, 0);
    SearchDevices s;
    s.enumPauseMs = 1;
    s.closePauseMs = 1;
    s.configure(100, 0);
    QueuedCount done(&s, &SearchDevices::notifyTerminate);
    simbench::setResult("DISetProperty", 0, 0);
    s.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(s.found().first().serial, QStringLiteral("123")); // no leading zeros
    QCOMPARE(s.found().size(), 4);
    simbench::setResult("DISetProperty", 2, 1);
    QVERIFY(s.wait(5000)); // a pass ends just after its last signal
    s.clearFound();
    s.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(s.found().size(), 1); // the QUORIN-3 only: the first engage failed
    QVERIFY(s.wait(5000));
    s.clearFound();
    s.start();
    QVERIFY(done.wait(5000));
    QCOMPARE(s.found().size(), 4);
}

void TestInstrumentControl::stateTexts_data()
{
    QTest::addColumn<int>("family"); // a device type of the family
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<QString>("text");
    QTest::newRow("QUORIN-3 standby") << 1 << 0 << 0 << 0 << "Standby";
    QTest::newRow("QUORIN-3 measured") << 1 << 3 << 0 << 0 << "Measurement OK";
    QTest::newRow("QUORIN-3 battery") << 1 << 8 << 2 << 0 << "The device battery is low.";
    QTest::newRow("QUORIN-3 unknown") << 1 << 12 << 0 << 0 << "State: 12";
    QTest::newRow("TZ-4 SDK error") << 2 << 11 << 0 << 0 << "Error occurred in TZ4SDK. Please recover by reconnecting the instrument.";
    QTest::newRow("chart reader first state 0") << 3 << 0 << 0 << 1 << "";
    QTest::newRow("chart reader third state 0") << 3 << 0 << 0 << 2 << "Another computer is connected to the device";
    QTest::newRow("chart reader sensor") << 3 << 203 << 0 << 0 << "Error, failure of the sensor occurred";
    QTest::newRow("camera calculating") << 15 << 13 << 0 << 0 << "Calculating values...";
    QTest::newRow("i1Pro lamp") << 8 << 8 << 0 << 0 << "Nonstandard lamp condition";
}

void TestInstrumentControl::stateStatuses_data()
{
    QTest::addColumn<int>("family"); // a device type of the family
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("value");
    QTest::addColumn<InstrumentStatus>("status");
    QTest::newRow("QUORIN-3 ready") << 1 << 1 << 0 << InstrumentStatus::Ready;
    QTest::newRow("QUORIN-3 measured") << 1 << 3 << 0 << InstrumentStatus::Other;
    QTest::newRow("QUORIN-3 battery") << 1 << 8 << 2 << InstrumentStatus::Other;
    QTest::newRow("QUORIN-3 disconnected") << 1 << 6 << 0 << InstrumentStatus::Disconnected;
    QTest::newRow("QUORIN-3 calibration failed") << 1 << 9 << 0 << InstrumentStatus::Error;
    QTest::newRow("QUORIN-3 unknown") << 1 << 12 << 0 << InstrumentStatus::Other;
    QTest::newRow("TZ-4 SDK error") << 2 << 11 << 0 << InstrumentStatus::Error;
    QTest::newRow("TZ-4 connection failed") << 2 << 4 << 0 << InstrumentStatus::Error;
    QTest::newRow("chart reader state 0") << 3 << 0 << 0 << InstrumentStatus::Other;
    QTest::newRow("chart reader waits for a chart") << 3 << 1 << 0 << InstrumentStatus::WaitingForChart;
    QTest::newRow("chart reader measuring") << 3 << 11 << 0 << InstrumentStatus::Other;
    QTest::newRow("chart reader disconnected") << 3 << 103 << 0 << InstrumentStatus::Disconnected;
    QTest::newRow("chart reader sensor") << 3 << 203 << 0 << InstrumentStatus::Error;
    QTest::newRow("camera disconnected") << 15 << 0 << 0 << InstrumentStatus::Disconnected;
    QTest::newRow("camera calculating") << 15 << 13 << 0 << InstrumentStatus::Calculating;
    QTest::newRow("camera out of memory") << 15 << 15 << 0 << InstrumentStatus::Error;
    QTest::newRow("i1Pro lamp") << 8 << 8 << 0 << InstrumentStatus::Other;
    QTest::newRow("i1Pro 2 SDK error") << 9 << 14 << 0 << InstrumentStatus::Error;
}

// The status beside each state's text.
void TestInstrumentControl::stateStatuses()
{
    QFETCH(int, family);
    QFETCH(int, state);
    QFETCH(int, value);
    QFETCH(InstrumentStatus, status);
    QCOMPARE(MeasureThread::stateStatus(instrumentFamilyOf(family), state, value), status);
}

void TestInstrumentControl::stateTexts()
{
    QFETCH(int, family);
    QFETCH(int, state);
    QFETCH(int, value);
    QFETCH(int, repeat);
    QFETCH(QString, text);
    QCOMPARE(MeasureThread::stateText(instrumentFamilyOf(family), state, value, repeat), text);
    QCOMPARE(MeasureThread::resultSummary(InstrumentFamily::Quorin3, 3, 5, 0),
             QStringLiteral("Number of measured patch(3) was less than correct number(5)."));
    QCOMPARE(MeasureThread::resultSummary(InstrumentFamily::Tz4, 6, 5, 0),
             QStringLiteral("Number of measured patch(6) was greater than correct number(5)."));
}

void TestInstrumentControl::eventQueue_data()
{
    QTest::addColumn<QVector<int>>("events");
    QTest::addColumn<QVector<int>>("statuses");
    QTest::newRow("five codes: four queued, newest first, then the last event") << QVector<int>{1, 7, 8, 1, 2} << QVector<int>{1, 8, 7, 1, 2, 2};
    QTest::newRow("a repeated code is queued once") << QVector<int>{7, 7, 8} << QVector<int>{8, 7, 8};
    QTest::newRow("nothing queued") << QVector<int>{} << QVector<int>{2, 2};
}

void TestInstrumentControl::eventQueue()
{
    QFETCH(QVector<int>, events);
    QFETCH(QVector<int>, statuses);
    Inst_QUORIN3 m;
    // Empties the queue left by earlier cases and sets the last event to 2.
    Inst_QUORIN3::onDeviceEvent(2, 0, 0);
    int count;
    while (m.getStatus(&count) != 2 || m.getStatus(&count) != 2) {
    }
    for (int e : events)
        Inst_QUORIN3::onDeviceEvent(e, 0, 0);
    QVector<int> got;
    for (int i = 0; i < statuses.size(); ++i)
        got << m.getStatus(&count);
    QCOMPARE(got, statuses);
}

void TestInstrumentControl::resultsAreReadOnce()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 0); // scan
    c.setGeometry(0, 1, 0);
    simbench::quorin3PressButton();
    int count = 0;
    // Each status read takes a queued event: the wait ends at the first read with results.
    (void)QTest::qWaitFor([&] { (void)c.getStatus(&count); return count != 0; }, 10000); // checked below
    QCOMPARE(count, 6);
    for (int i = 0; i < count; ++i) {
        const std::optional<MeasResult> r = c.getMeasResult(i);
        QVERIFY(r);
        QCOMPARE(r->column, i);
        QCOMPARE(r->row, 1);
    }
    QVERIFY(!c.getMeasResult(0));
    QVERIFY(!c.getMeasResult(count));
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// The person measures the next strip while the host is still taking the last one's
// results (each goes to the data window in turn, slowly on a busy machine): the new
// results wait until the last row of the old is taken, and neither is lost nor
// mixed with the other.
void TestInstrumentControl::readingWhileResultsAreTakenWaitsItsTurn()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 0); // scan
    std::vector<simmodel::Patch> chart;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column) {
            simmodel::Patch p;
            p.area = 0;
            p.row = row;
            p.column = column;
            p.values[row == 0 ? 0 : 2] = 100; // a cyan row, then a yellow one
            chart.push_back(p);
        }
    simbench::setChart(chart);
    const auto cyan = [](const MeasResult &r) { return r.Z > r.X; };
    // The first strip: measuring, complete, waiting again.
    c.setGeometry(0, 0, 0);
    int calls = simbench::quorin3CallbackThreadCalls();
    simbench::quorin3PressButton();
    QTRY_VERIFY_WITH_TIMEOUT(simbench::quorin3CallbackThreadCalls() >= calls + 3, 10000);
    int count = 0;
    (void)c.getStatus(&count); // what follows checks the outcome
    QCOMPARE(count, 3);
    for (int i = 0; i < 2; ++i) {
        const std::optional<MeasResult> r = c.getMeasResult(i);
        QVERIFY(r);
        QCOMPARE(r->row, 0);
        QVERIFY(cyan(*r));
    }
    // The second strip completes before the first one's last row is taken.
    c.setGeometry(0, 1, 0);
    calls = simbench::quorin3CallbackThreadCalls();
    simbench::quorin3PressButton();
    QTRY_VERIFY_WITH_TIMEOUT(simbench::quorin3CallbackThreadCalls() >= calls + 2, 10000);
    const std::optional<MeasResult> last = c.getMeasResult(2);
    QVERIFY(last);
    QCOMPARE(last->row, 0);
    QCOMPARE(last->column, 2);
    QVERIFY(cyan(*last));
    (void)c.getStatus(&count); // what follows checks the outcome
    QCOMPARE(count, 3);
    for (int i = 0; i < count; ++i) {
        const std::optional<MeasResult> r = c.getMeasResult(i);
        QVERIFY(r);
        QCOMPARE(r->row, 1);
        QCOMPARE(r->column, i);
        QVERIFY(!cyan(*r));
    }
    QVERIFY(!c.getMeasResult(0));
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

// The QUORIN-3 says a reading failed and the person tries the strip again before the
// polling has taken the failure (a busy machine), with more events than the queue holds.
// The failure is said, never passed over as a reading nor buried under the events after
// it, and before the strip tried again is handed on: an unattended run ends at it instead
// of measuring on (it ended 0).
void TestInstrumentControl::failedReadingIsSaidWhateverCountFollows()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 0); // scan
    c.setGeometry(0, 1, 0);
    QVERIFY(simbench::quorin3WaitUntilQuiet(10000));
    int count = 0;
    for (int i = 0; i < 8; ++i) // nothing of the connection left queued
        (void)c.getStatus(&count);
    simbench::quorin3Event(2);
    simbench::quorin3Event(4);
    simbench::quorin3PressButton();
    QVERIFY(simbench::quorin3WaitUntilQuiet(10000));

    MeasureThread thread;
    QVector<InstrumentStatus> said;
    int resultsBeforeFailure = 0;
    connect(&thread, &MeasureThread::notifyStatusMessage, this,
            [&](const QString &, InstrumentStatus status) { said << status; });
    connect(&thread, &MeasureThread::notifyMeasResult, this, [&](const MeasResult &, int) {
        resultsBeforeFailure += said.contains(InstrumentStatus::Error) ? 0 : 1;
    });
    thread.control = &c;
    thread.start();
    QTRY_VERIFY_WITH_TIMEOUT(said.contains(InstrumentStatus::Error), 10000);
    QCOMPARE(resultsBeforeFailure, 0);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::modeMapping_data()
{
    QTest::addColumn<int>("spot");
    QTest::addColumn<int>("calib");
    QTest::addColumn<int>("values");
    QTest::newRow("spot") << 1 << 0 << 152;
    QTest::newRow("scan") << 0 << 0 << 152;
    QTest::newRow("ambient") << 0 << 1 << 75;
    QTest::newRow("emissive") << 1 << 2 << 75;
}

void TestInstrumentControl::modeMapping()
{
    QFETCH(int, spot);
    QFETCH(int, calib);
    QFETCH(int, values);
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, spot, calib);
    QCOMPARE(c.calibrate(), 0);
    simbench::quorin3PressButton();
    int count = 0;
    // Each status read takes a queued event: the wait ends at the first read with results.
    (void)QTest::qWaitFor([&] { (void)c.getStatus(&count); return count != 0; }, 10000); // checked below
    QVERIFY(count > 0);
    const std::optional<MeasResult> r = c.getMeasResult(0);
    QVERIFY(r);
    if (values == 75) {
        QCOMPARE(r->raw[0], -1.0f);
        QVERIFY(r->raw[76 + 40] > 0.5f); // the light at 560 nm
        QCOMPARE(r->raw[151], -1.0f);
    } else {
        QVERIFY(r->raw[40] > 0.5f);
    }
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::spotMeasurementEndToEnd()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 1, 0);
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(1);
    QSignalSpy results(&thread, &MeasureThread::notifyMeasResult);
    // Status texts come from the polling thread: gathered on this thread, queued.
    QStringList messages;
    QObject receiver; // ends before `messages`: calls still queued for it are dropped
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&messages](const QString &m) { messages << m; });
    thread.start();
    std::vector<simmodel::Patch> chart(1);
    chart[0].area = 2;
    chart[0].row = 3;
    chart[0].column = 4;
    chart[0].values[1] = 100; // magenta solid
    simbench::setChart(chart);
    c.setGeometry(2, 3, 4);
    simbench::quorin3PressButton();
    QVERIFY(results.wait(3000));
    const MeasResult r = results.first().first().value<MeasResult>();
    QCOMPARE(results.first().at(1).toInt(), 1);
    QCOMPARE(r.area, 2);
    QCOMPARE(r.row, 3);
    QCOMPARE(r.column, 4);
    // FOGRA39 magenta solid: X 33.0, Y 16.8, Z 15.0 (M1 brightens a little).
    QVERIFY2(qAbs(r.Y - 16.8f) < 1.0f, qPrintable(QString::number(r.Y)));
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("Measurement OK")), 10000);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::stripMeasurementEndToEnd()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 0);
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(6);
    Received got;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyMeasResult, &receiver, [&got](const MeasResult &r, int) { got.results << r; });
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&got](const QString &m) { got.messages << m; });
    thread.start();
    // Several strips in a row: every announced result arrives, in order. The person
    // presses again once the instrument waits again (measuring, complete, waiting).
    for (int strip = 0; strip < 3; ++strip) {
        c.setGeometry(0, strip, 0);
        const int calls = simbench::quorin3CallbackThreadCalls();
        simbench::quorin3PressButton();
        QTRY_COMPARE_WITH_TIMEOUT(got.results.size(), 6 * (strip + 1), 10000);
        QVERIFY(simbench::quorin3WaitForCallbacks(calls + 3, 10000));
    }
    for (int i = 0; i < got.results.size(); ++i) {
        QCOMPARE(got.results[i].column, i % 6);
        QCOMPARE(got.results[i].row, i / 6);
    }
    QVERIFY(got.messages.contains(QStringLiteral("Measurement OK")));
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::batteryLowSummary()
{
    simbench::quorin3SetBatteryLow(true);
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 1, 0);
    MeasureThread thread;
    thread.control = &c;
    thread.setExpectedCount(1);
    QStringList messages;
    QObject receiver; // ends before `messages`: calls still queued for it are dropped
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&messages](const QString &m) { messages << m; });
    thread.start();
    simbench::quorin3PressButton();
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("The device battery is low.")), 10000);
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::cablePulled()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 1, 0);
    MeasureThread thread;
    thread.control = &c;
    QStringList messages;
    QObject receiver;
    connect(&thread, &MeasureThread::notifyStatusMessage, &receiver, [&messages](const QString &m) { messages << m; });
    thread.start();
    simbench::quorin3Disconnect();
    QTRY_VERIFY_WITH_TIMEOUT(messages.contains(QStringLiteral("Device disconnected")), 10000);
    int count = -1;
    QCOMPARE(c.getStatus(&count), 6);
    QCOMPARE(count, 0);
    QVERIFY(simbench::quorin3WaitUntilQuiet(10000)); // the lost cable's event has been handled
    const int calls = simbench::quorin3CallbackThreadCalls();
    simbench::quorin3PressButton(); // nothing happens without a connection
    // A measurement the press had started would have run its course once the SDK's
    // thread has nothing left to do.
    QVERIFY(simbench::quorin3WaitUntilQuiet(10000));
    QCOMPARE(simbench::quorin3CallbackThreadCalls(), calls);
    QVERIFY(!c.getMeasResult(0));
    QVERIFY(thread.stop());
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::reconnectAfterCablePulled()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    simbench::quorin3Disconnect();
    int count = -1;
    // Each status read takes a queued event: the wait ends at the first read of 6.
    QVERIFY(QTest::qWaitFor([&] { return c.getStatus(&count) == 6; }, 10000));
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
    // Connected again, before the SDK's thread has said anything of the new connection
    // (the SDK accepts it without its first event): the module must not report the
    // lost cable of the last one, which the polling thread would announce as this
    // connection lost.
    simbench::setResult("TZX_Connect", 0);
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    QCOMPARE(c.getStatus(&count), 0);
    QCOMPARE(count, 0);
    QCOMPARE(c.getEventValue(), 0);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::disconnectRetriesAfterBoundedWait()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    // The connection's own event first, so that the measuring one is the last.
    QVERIFY(simbench::quorin3WaitForCallbacks(1, 10000));
    simbench::quorin3Event(2);
    QVERIFY(simbench::quorin3WaitForCallbacks(2, 10000));
    simbench::setResult("TZX_Disconnect", -9986, 1);
    QElapsedTimer t;
    t.start();
    QCOMPARE(c.disconnectDevice(), 0);
    QVERIFY(t.elapsed() >= 350);  // waited for the measurement, within its bound
    QVERIFY(t.elapsed() < 3000);
}

void TestInstrumentControl::userIlluminantWaitIsBounded()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    // Not connected: the instrument never answers; the wait ends with a failure.
    Inst_QUORIN3::setWaitLimits(400, 300);
    QElapsedTimer t;
    t.start();
    QCOMPARE(c.performUserIlluminantMeasurement(), -1);
    QVERIFY(t.elapsed() < 2000);
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 1);
    Inst_QUORIN3::setWaitLimits(400, 10000);
    QCOMPARE(c.performUserIlluminantMeasurement(), 0);
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::stopDuringSlowReceiver()
{
    InstrumentControl c;
    (void)c.createModule(quorin3Params()); // what follows checks the outcome
    QCOMPARE(c.connectDevice(quorin3Params()), 0);
    c.setMode(0, 0, 0);
    auto *thread = new MeasureThread;
    thread->control = &c;
    bool stopped = false;
    qint64 stopMs = -1;
    int received = 0;
    // The receiver asks a question (a nested event loop) on the first result; the user
    // closes the window meanwhile, which stops the thread.
    connect(thread, &MeasureThread::notifyMeasResult, this, [&](const MeasResult &, int) {
        ++received;
        if (received > 1)
            return;
        QEventLoop question;
        QTimer::singleShot(100, &question, [&] {
            QElapsedTimer t;
            t.start();
            stopped = thread->stop();
            stopMs = t.elapsed();
            question.quit();
        });
        question.exec();
    });
    thread->start();
    simbench::quorin3PressButton();
    QTRY_VERIFY_WITH_TIMEOUT(stopMs >= 0, 15000);
    QVERIFY(stopped);
    QVERIFY(stopMs < 1000);
    QCOMPARE(received, 1); // the rest were not sent after the stop
    delete thread;
    (void)c.disconnectDevice(); // the instrument is let go whatever it answers
}

void TestInstrumentControl::stopWithoutWaitingWhenFinished()
{
    InstrumentControl c;
    MeasureThread thread;
    thread.control = &c;
    QueuedCount began(&thread, &QThread::started);
    QueuedCount ended(&thread, &MeasureThread::notifyTerminate);
    thread.start();
    QTRY_COMPARE_WITH_TIMEOUT(began.count(), 1, 5000);
    QVERIFY(thread.stop());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QElapsedTimer t;
    t.start();
    QVERIFY(thread.stop());
    QVERIFY(t.elapsed() < 50);
}

QTEST_GUILESS_MAIN(TestInstrumentControl)
#include "tst_instrumentcontrol.moc"
