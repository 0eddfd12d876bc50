// The simulated instrument SDKs and their bench: records, calls and codes as the
// instrument modules rely on them, and the ink model against FOGRA39L.
#include "platform/instruments/ruvudo.h"
#include "platform/instruments/ruvudo_configtool_sim.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/simperson.h"
#include "platform/instruments/simmodel.h"
#include "platform/instruments/tz6sdk.h"

#include <lcms2.h>

#include <QFile>
#include <mutex>
#include <QTextStream>
#include <QVector>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <thread>

namespace {

// One callback as it came in. A QVERIFY inside the callback would return only from the callback
// and not from the test, so the facts are stored here and checked later on the test's own thread.
struct Event
{
    int code;
    qint64 data;
    int value;
    bool otherThread;
};

// Guards events and testThread: the callback may run on another thread while a test reads or
// clears them.
std::mutex eventLock;
std::condition_variable eventCame;
QVector<Event> events;
std::thread::id testThread;

void onEvent(int32_t code, int64_t data, int32_t value)
{
    {
        // The lock ends with this inner block, before the notify, so a woken waiter can take it at
        // once.
        std::lock_guard<std::mutex> g(eventLock);
        events.push_back(Event{code, data, value, std::this_thread::get_id() != testThread});
    }
    eventCame.notify_all();
}

// True once the callback has had the event; the time-out only ends a hang.
bool waitForEvent(int code, int ms = 30000)
{
    std::unique_lock<std::mutex> g(eventLock);
    // The whole list is searched, so an event that came before the call counts too. A second event
    // with the same code cannot be awaited this way unless events is cleared in between.
    return eventCame.wait_for(g, std::chrono::milliseconds(ms), [code] {
        return std::any_of(events.cbegin(), events.cend(), [code](const Event &e) { return e.code == code; });
    });
}

// Turns a spectrum into D50 L*a*b* by way of the model's own XYZ, so that spectra can be compared
// with measured L*a*b* values or with each other.
void lab(const double bands[38], double out[3])
{
    float f[38];
    for (int i = 0; i < 38; ++i)
        f[i] = float(bands[i]);
    float xyz[3];
    simmodel::reflectanceXyz(f, xyz);
    // Little CMS expects XYZ with the white at Y = 1, so the model's figures are divided by 100: a
    // Y of 87.6 goes in as 0.876.
    cmsCIEXYZ x{xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    cmsCIELab l;
    cmsXYZ2Lab(cmsD50_XYZ(), &l, &x);
    out[0] = l.L;
    out[1] = l.a;
    out[2] = l.b;
}

TZX_PortRecord connectRecord(const char *name)
{
    TZX_PortRecord r;
    // The record goes to the SDK as a whole, so the fields not set below must be zero and not
    // stack leftovers.
    std::memset(&r, 0, sizeof r);
    r.port = 1;
    // strncpy writes no terminator for a name of 32 characters or more; "QUORIN-3 (simulated 1)"
    // has 22.
    std::strncpy(r.name, name, 32);
    return r;
}

} // namespace

// Qt Test runs the slots in the order declared, with init() before each one and before each data
// row. The bench and the event list are global, so a test must not count on what an earlier one
// left.
class TestSimulators : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        qunsetenv("QS_SIMULATED_INSTRUMENTS");
        // Resetting comes before the list is cleared, so whatever the reset itself reports is
        // dropped as well.
        simbench::reset();
        std::lock_guard<std::mutex> g(eventLock);
        events.clear();
        testThread = std::this_thread::get_id();
    }
    // init() resets only ahead of a test, so the state left by the last one is cleared here.
    void cleanupTestCase() { simbench::reset(); }

    void configuration_data();
    void configuration();
    void portList();
    void measurementOnSdkThread();
    void stripTakesTheRow();
    void lightModes();
    void disconnectWhileMeasuring();
    void chartReaderTakesASheetOnceTheLastIsOut();
    void batteryAndFirmware();
    void networkAndCalibrationBlock();
    void networkReadsBackOnceThePersonSwitchesItOffAndOn();
    void scriptedResults();
    void inkModelAgainstFogra39();
    void brightenerOrder();
};

void TestSimulators::configuration_data()
{
    // The text is what the environment variable is set to, and an empty one leaves it unset. The
    // numbers are the instruments expected of each kind.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("quorin3");
    QTest::addColumn<int>("tz6");
    QTest::addColumn<int>("tz4");
    QTest::newRow("default") << QString() << 1 << 1 << 1;
    QTest::newRow("counts") << "quorin3=2, tz6=0, tz4=3" << 2 << 0 << 3;
    // The three kinds add up in one family, 1 + 1 + 2 = 4, and kinds the text does not mention get
    // none, unlike the default of one each.
    QTest::newRow("tz2 joins the family") << "tz4=1,tz2=1,tz2bt2=2" << 0 << 0 << 4;
    QTest::newRow("none") << "none" << 0 << 0 << 0;
}

void TestSimulators::configuration()
{
    QFETCH(QString, text);
    if (!text.isEmpty())
        qputenv("QS_SIMULATED_INSTRUMENTS", text.toUtf8());
    // init() has already reset the bench without the variable, so a second reset is needed for the
    // text to take effect.
    simbench::reset();
    QFETCH(int, quorin3);
    QFETCH(int, tz6);
    QFETCH(int, tz4);
    QCOMPARE(int(simbench::instruments(simbench::Quorin3).size()), quorin3);
    QCOMPARE(int(simbench::instruments(simbench::ChartReader).size()), tz6);
    QCOMPARE(int(simbench::instruments(simbench::Tz4Family).size()), tz4);
    for (const simbench::Instrument &i : simbench::instruments(simbench::Quorin3))
        QVERIFY(QString::fromStdString(i.name).contains("simulated"));
}

void TestSimulators::portList()
{
    simbench::configure("quorin3=3");
    // Three instruments are on the bench but there is room for two. The count starts at -1 so that
    // a call that never writes it is noticed.
    TZX_PortRecord list[2];
    int32_t count = -1;
    QCOMPARE(TZX_GetDevicePortList(list, &count, 2), 0);
    QCOMPARE(count, 2); // bounded by the capacity
    QCOMPARE(QByteArray(list[0].name), QByteArray("QUORIN-3 (simulated 1)"));
    uint32_t serial;
    // Reading the serial at byte 40, not through a member, checks the record's layout as well as
    // its value; memcpy avoids an unaligned read.
    std::memcpy(&serial, reinterpret_cast<const char *>(&list[0]) + 40, 4);
    QCOMPARE(serial, 3100001u);
}

void TestSimulators::measurementOnSdkThread()
{
    // Registered before connecting, because the wait event awaited below already follows from the
    // connection.
    QCOMPARE(TZX_RegisterDeviceEventHandler(onEvent), 0);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_WAIT));
    TZX_MeasureCondition spot{0, 0};
    QCOMPARE(TZX_SetMeasureCondition(&spot), 0);
    simbench::placeReading(0, 0, 0);
    // The measurement is started from the instrument's side here; the other tests call
    // TZX_StartMeasurement.
    simbench::quorin3PressButton();
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_COMPLETE));
    {
        std::lock_guard<std::mutex> g(eventLock);
        for (const Event &e : events)
            QVERIFY(e.otherThread);
        QCOMPARE(events.last().data, qint64(1));
    }
    // Two phases: the count first, then the caller's buffers.
    TZX_MeasureRequest request;
    std::memset(&request, 0, sizeof request);
    request.version = 1;
    request.type = 2;
    request.dataKind = TZX_DATA_REFLECTANCE;
    int32_t count = 0, info = 0;
    // With no entries and a capacity of 0 the call only reports how many patches there are, so the
    // caller can size its buffers.
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), 0);
    QCOMPARE(count, 1);
    // Four condition blocks of 38 bands: 4 * 38 = 152. The blocks start at 0, 38, 76 and 114, so
    // the indices 32, 70 and 108 checked below are the same band, number 32, in the first three.
    QVector<float> raw(152, 0.0f);
    // The entry only points into the vector, which must not be resized while the SDK writes
    // through it.
    TZX_MeasureDataEntry entry{raw.data(), 152};
    QCOMPARE(TZX_GetMeasureData(&entry, &count, &info, 1, &request), 0);
    // Paper: bright in all three condition blocks, no data in the fourth.
    QVERIFY(raw[2 + 30] > 0.8f && raw[40 + 30] > 0.8f && raw[78 + 30] > 0.8f);
    QCOMPARE(raw[114], -1.0f);
    QCOMPARE(raw[151], -1.0f);
    request.dataKind = TZX_DATA_XYZ;
    float xyz[3] = {0, 0, 0};
    TZX_MeasureDataEntry colour{xyz, 3};
    QCOMPARE(TZX_GetMeasureData(&colour, &count, &info, 1, &request), 0);
    QVERIFY(qAbs(xyz[1] - 87.6f) < 1.5f);
    // A short buffer is filled only up to its length.
    float shortBuffer[4] = {-7, -7, -7, -7};
    TZX_MeasureDataEntry small{shortBuffer, 2};
    request.dataKind = TZX_DATA_REFLECTANCE;
    QCOMPARE(TZX_GetMeasureData(&small, &count, &info, 1, &request), 0);
    // Length 2 allows elements 0 and 1 to be written; element 2 must still hold its marker.
    QCOMPARE(shortBuffer[2], -7.0f);
}

void TestSimulators::stripTakesTheRow()
{
    std::vector<simmodel::Patch> chart;
    for (int c = 0; c < 7; ++c) {
        simmodel::Patch p;
        p.area = 1;
        p.row = 2;
        p.column = c;
        // Only black varies: columns 0 to 6 get 0, 15, 30 and so on up to 90 %.
        p.values[3] = float(c * 15);
        chart.push_back(p);
    }
    simbench::setChart(chart);
    TZX_RegisterDeviceEventHandler(onEvent);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    TZX_MeasureCondition scan{1, 0};
    QCOMPARE(TZX_SetMeasureCondition(&scan), 0);
    // Area 1 and row 2 are those the chart's patches carry; another row would hold none of them.
    simbench::followGeometry(1, 2, 0);
    QCOMPARE(TZX_StartMeasurement(), 0);
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_COMPLETE));
    TZX_MeasureRequest request{};
    request.dataKind = TZX_DATA_XYZ;
    int32_t count = 0, info = 0;
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), 0);
    QCOMPARE(count, 7);
    QVector<float> xyz(21);
    QVector<TZX_MeasureDataEntry> entries;
    // Patch i owns the floats 3i to 3i + 2, so its Y, compared below, is at 3i + 1. The vector has
    // its full size of 21 before pointers into it are taken.
    for (int i = 0; i < 7; ++i)
        entries.push_back(TZX_MeasureDataEntry{xyz.data() + 3 * i, 3});
    QCOMPARE(TZX_GetMeasureData(entries.data(), &count, &info, 7, &request), 0);
    for (int i = 1; i < 7; ++i)
        QVERIFY2(xyz[3 * i + 1] < xyz[3 * (i - 1) + 1], "the black ramp darkens along the strip");
}

void TestSimulators::lightModes()
{
    TZX_RegisterDeviceEventHandler(onEvent);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    TZX_MeasureCondition ambient{2, 0};
    QCOMPARE(TZX_SetMeasureCondition(&ambient), 0);
    QCOMPARE(TZX_StartMeasurement(), 0);
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_COMPLETE));
    TZX_MeasureRequest request{};
    request.dataKind = TZX_DATA_REFLECTANCE;
    int32_t count = 0, info = 0;
    // An ambient measurement holds no reflectance: asking for the wrong kind is an error, not a
    // count of 0.
    QVERIFY(TZX_GetMeasureData(nullptr, &count, &info, 0, &request) < 0);
    request.dataKind = TZX_DATA_AMBIENT;
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), 0);
    QCOMPARE(count, 1);
    // The bands run from 360 nm in steps of 5 nm: index 37 is 360 + 185 = 545 nm, index 33 is 525
    // nm, and the last, 74, is 730 nm.
    float light[75];
    TZX_MeasureDataEntry e{light, 75};
    QCOMPARE(TZX_GetMeasureData(&e, &count, &info, 1, &request), 0);
    // CIE F8 has its mercury line at 545 nm (index 37) well above its neighbours.
    QVERIFY(light[37] > light[33]);
    QVERIFY(qAbs(light[40] - 1.0f) < 0.05f); // 560 nm
}

void TestSimulators::disconnectWhileMeasuring()
{
    // Long enough for the first Disconnect below to arrive while the measurement is still running.
    simbench::setMeasureDuration(300);
    TZX_RegisterDeviceEventHandler(onEvent);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    QCOMPARE(TZX_StartMeasurement(), 0);
    QCOMPARE(TZX_Disconnect(), TZX_ERR_MEASURING);
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_COMPLETE));
    // The refused Disconnect left the connection up, so the same call succeeds once the
    // measurement is complete.
    QCOMPARE(TZX_Disconnect(), 0);
    const TZX_PortRecord unknown = connectRecord("QUORIN-3 (elsewhere)");
    QCOMPARE(TZX_Connect(&unknown, 10), TZX_ERR_CONNECT);
}

std::mutex readerLock;
std::vector<int> readerStatuses;

// Keeps the statuses in order of arrival. It wakes nobody, because the test waits with
// tz6WaitUntilQuiet() instead.
void onReaderEvent(int32_t status, void *, int32_t, int32_t)
{
    std::lock_guard<std::mutex> g(readerLock);
    readerStatuses.push_back(status);
}

// A sheet put into the chart reader while it still ejects the last one is drawn in only
// once the reader waits again: the wait never comes after the new sheet's feed, where it
// would hide the feed from a host that polls.
void TestSimulators::chartReaderTakesASheetOnceTheLastIsOut()
{
    QVERIFY(simbench::configure("tz6=1"));
    TZ6_RegisterDeviceEventHandler(&onReaderEvent, nullptr);
    TZ6_DeviceRecord device;
    std::memset(&device, 0, sizeof device);
    const std::string name = simbench::instruments(simbench::ChartReader).front().name;
    // One byte less than the field is copied, so the zero from the memset always ends the name.
    std::strncpy(device.name, name.c_str(), sizeof device.name - 1);
    QCOMPARE(TZ6_Connect(&device, "test"), TZ6_OK);
    QVERIFY(simbench::tz6WaitUntilQuiet(30000));
    {
        std::lock_guard<std::mutex> g(readerLock);
        // Drops the statuses from connecting, so the list compared below starts with the ejection.
        // init() does not clear this list.
        readerStatuses.clear();
    }
    const int32_t value = 0;
    QCOMPARE(TZ6_ExitMeasurement(&value, 0), TZ6_OK);
    // Inserted without waiting, so that the sheet arrives while the last one is still on its way
    // out.
    simbench::tz6InsertChart();
    QVERIFY(simbench::tz6WaitUntilQuiet(30000));
    std::vector<int> seen;
    {
        std::lock_guard<std::mutex> g(readerLock);
        seen = readerStatuses;
    }
    // Had the new sheet been drawn in at once, the feed would stand before the first wait.
    QCOMPARE(seen, (std::vector<int>{TZ6_SDK_WAIT, TZ6_SDK_RUN_FEED, TZ6_SDK_WAIT_FEED_COMPLETION}));
    TZ6_StatusRecord status;
    QCOMPARE(TZ6_GetStatus(&status), TZ6_OK);
    QCOMPARE(int(status.paperIn), 1);
    QCOMPARE(TZ6_Disconnect(), TZ6_OK);
}

void TestSimulators::batteryAndFirmware()
{
    // Set before connecting, because the flag is looked for in the very first event.
    simbench::quorin3SetBatteryLow(true);
    TZX_RegisterDeviceEventHandler(onEvent);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    QVERIFY(waitForEvent(TZX_EVENT_MEASURE_WAIT));
    {
        std::lock_guard<std::mutex> g(eventLock);
        QVERIFY(events.first().value & TZX_VALUE_BATTERY_LOW);
    }
    TZX_DeviceInfo info;
    QCOMPARE(TZX_GetDeviceInfo(&info), 0);
    uint32_t words[3];
    // Bytes 4 to 15 of the record are the three version words, expected to read 1, 4, 2.
    std::memcpy(words, reinterpret_cast<const char *>(&info) + 4, 12);
    QCOMPARE(words[0], 1u);
    QCOMPARE(words[1], 4u);
    QCOMPARE(words[2], 2u);
    simbench::quorin3FailNextCalibration();
    // A failed calibration is reported twice, by the return code and by an event.
    QCOMPARE(TZX_Calibration(0), TZX_ERR_CALIBRATION);
    QVERIFY(waitForEvent(TZX_EVENT_CALIBRATION_FAILED));
}

// Told by the programs to switch the instrument off and on after Disconnect, the
// person at it does: a network record written reads back at the next connection.
void TestSimulators::networkReadsBackOnceThePersonSwitchesItOffAndOn()
{
    // Kept so that the person can be put back as found at the end.
    const simperson::Settings before = simperson::settings();
    simperson::Settings person = before;
    person.active = true;
    simperson::set(person);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    TZX_NetworkInfo net;
    QCOMPARE(TZX_GetNetworkInfo(&net), 0);
    net.dhcp = 0;
    const uint8_t address[4] = {192, 168, 7, 9};
    std::memcpy(net.address, address, 4);
    QCOMPARE(TZX_SetNetworkInfo(&net), 0);
    // Disconnecting is the person's cue to switch the instrument off and on, which applies the
    // record just written.
    QCOMPARE(TZX_Disconnect(), 0);
    QCOMPARE(TZX_Connect(&r, 10), 0);
    TZX_NetworkInfo back;
    QCOMPARE(TZX_GetNetworkInfo(&back), 0);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(back.address), 4),
             QByteArray(reinterpret_cast<const char *>(address), 4));
    // The record was read from the instrument before two fields were changed, so all its bytes can
    // be compared, not only the address.
    QCOMPARE(std::memcmp(&net, &back, sizeof net), 0);
    QCOMPARE(TZX_Disconnect(), 0);
    simperson::set(before);
}

void TestSimulators::networkAndCalibrationBlock()
{
    TZX_NetworkInfo net;
    QCOMPARE(TZX_GetNetworkInfo(&net), TZX_ERR_NOT_CONNECTED);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), 0);
    QCOMPARE(TZX_GetNetworkInfo(&net), 0);
    net.dhcp = 0;
    const uint8_t address[4] = {192, 168, 7, 9};
    std::memcpy(net.address, address, 4);
    QCOMPARE(TZX_SetNetworkInfo(&net), 0);
    TZX_NetworkInfo back;
    // The instrument applies a new network record when it is switched off and on.
    QCOMPARE(TZX_GetNetworkInfo(&back), 0);
    QVERIFY(std::memcmp(&net, &back, sizeof net) != 0);
    // The connection is still usable after the power cycle: the next read needs no new
    // TZX_Connect.
    simbench::quorin3PowerCycle({});
    QCOMPARE(TZX_GetNetworkInfo(&back), 0);
    QCOMPARE(std::memcmp(&net, &back, sizeof net), 0);
    // An SSID without its terminating zero is refused.
    std::memset(net.ssid, 'A', sizeof net.ssid);
    QCOMPARE(TZX_SetNetworkInfo(&net), TZX_ERR_ARGUMENT);

    TZX_CalRefData block, staged, read;
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&block), 0);
    QCOMPARE(block.bytes[157], uint8_t(0x01)); // adapter serial 00012345 as BCD
    staged = block;
    // At two digits a byte, 01 in byte 157 puts 23 in byte 158, so 0x99 is a real change.
    staged.bytes[158] = 0x99;
    QCOMPARE(TZX_JIG_SetFactoryCalib_CALREFDATA(&staged), 0);
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&read), 0);
    QCOMPARE(read.bytes[158], block.bytes[158]); // staged, not yet written
    QCOMPARE(TZX_JIG_SetFactoryCalib_WriteSector(), 0);
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&read), 0);
    QCOMPARE(std::memcmp(&read, &staged, sizeof read), 0);
    QVERIFY(TZX_JIG_SetFactoryCalib_WriteSector() != 0); // nothing staged any more
}

void TestSimulators::scriptedResults()
{
    // The last argument is the number of calls that get the scripted code: 1 spoils only the next
    // one, while -1 below lasts until clearResults().
    simbench::setResult("TZX_Connect", TZX_ERR_CONNECT, 1);
    const TZX_PortRecord r = connectRecord("QUORIN-3 (simulated 1)");
    QCOMPARE(TZX_Connect(&r, 10), TZX_ERR_CONNECT);
    QCOMPARE(TZX_Connect(&r, 10), 0);
    simbench::setResult("TZX_GetMeasureData", -5, -1);
    TZX_MeasureRequest request{};
    request.dataKind = TZX_DATA_XYZ;
    int32_t count = 0, info = 0;
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), -5);
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), -5);
    simbench::clearResults();
    QCOMPARE(TZX_GetMeasureData(nullptr, &count, &info, 0, &request), 0);
}

void TestSimulators::inkModelAgainstFogra39()
{
    QFile f("/usr/share/color/icc/FOGRA39L.ti3");
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
    QTextStream in(&f);
    bool data = false;
    int n = 0;
    double sum = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // The whole line is compared, so BEGIN_DATA_FORMAT in the header does not start the data.
        if (line == "BEGIN_DATA") {
            data = true;
            continue;
        }
        if (line == "END_DATA")
            break;
        if (!data)
            continue;
        const QStringList v = line.split(' ', Qt::SkipEmptyParts);
        // A row needs 11 cells: the ID, four inks in 1 to 4, three cells passed over, and L*a*b*
        // in 8 to 10.
        if (v.size() < 11)
            continue;
        simmodel::Patch p;
        for (int i = 0; i < 4; ++i)
            p.values[i] = v[1 + i].toFloat();
        double r[38], l[3];
        simmodel::reflectance(p, simmodel::M0, r);
        lab(r, l);
        cmsCIELab a{l[0], l[1], l[2]}, b{v[8].toDouble(), v[9].toDouble(), v[10].toDouble()};
        sum += cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
        ++n;
    }
    // Proves that no row was skipped, and keeps the division below from running with n = 0.
    QCOMPARE(n, 1617);
    const double mean = sum / n;
    qInfo("FOGRA39L under M0: mean CIEDE2000 %.2f", mean);
    QVERIFY(mean <= 5.0);
}

void TestSimulators::brightenerOrder()
{
    // A patch left at its defaults stands for bare paper.
    simmodel::Patch paper;
    double r[38], m0[3], m1[3], m2[3];
    simmodel::reflectance(paper, simmodel::M0, r);
    lab(r, m0);
    simmodel::reflectance(paper, simmodel::M1, r);
    lab(r, m1);
    simmodel::reflectance(paper, simmodel::M2, r);
    lab(r, m2);
    // Ultraviolet makes the brightener glow blue, which lowers b*. M1 contains more of it than M0,
    // and M2 cuts it out, so b* rises in the order M1, M0, M2.
    QVERIFY(m1[2] < m0[2]);
    QVERIFY(m0[2] < m2[2]);
    // Under a solid black the brightener hardly shows.
    simmodel::Patch black;
    black.values[3] = 100;
    double k0[3], k1[3];
    simmodel::reflectance(black, simmodel::M0, r);
    lab(r, k0);
    simmodel::reflectance(black, simmodel::M1, r);
    lab(r, k1);
    // Ink over the paper hides the glow, so going from M0 to M1 must shift b* by less than half of
    // what it does on bare paper.
    QVERIFY(qAbs(k1[2] - k0[2]) < 0.5 * qAbs(m1[2] - m0[2]));
}

// Gives the tests a main with a core application only, so they run without a display.
QTEST_GUILESS_MAIN(TestSimulators)
#include "tst_simulators.moc"
