// The RUVUDO simulator: one connected QUORIN-3 at a time, measurements of the bench's
// chart through the ink model, events from the SDK's own thread.
#include "platform/instruments/ruvudo.h"

#include "platform/instruments/loadedtarget.h"
#include "platform/instruments/ruvudo_configtool_internal.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/simperson.h"
#include "platform/instruments/siminternal.h"
#include "platform/instruments/simworker.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace {

// What one instrument remembers, kept by serial number in Ruvudo::stored. It outlasts a
// disconnect, so a reconnected instrument still has its network record, its calibration block and
// a block staged but not yet written; resetRuvudo drops it.
struct StoredInstrument
{
    TZX_NetworkInfo network{};
    TZX_CalRefData calref{};
    TZX_CalRefData staged{};
    bool hasStaged = false;
    simbench::detail::Quorin3Extra extra; // the configuration tool's calls
};

// One measured patch or light reading. A patch fills raw and leaves light at zero; a light reading
// fills light and sets raw to -1. xyz is filled in both cases.
struct Reading
{
    std::array<float, 152> raw{};
    std::array<float, 75> light{};
    float xyz[3] = {0, 0, 0};
};

// The state of the simulated SDK. `lock` guards the plain members, `callbackLock` guards the
// callback count, and the two atomics can be read without either. Functions whose name ends in
// Locked expect the caller to hold `lock`, which is not recursive.
struct Ruvudo
{
    // What the SDK thread's jobs reach is made first, so that it is destroyed after
    // this object, whose worker thread ends on destruction.
    Ruvudo()
    {
        (void)simperson::settings();
        (void)loadedtarget::view();
        (void)simbench::measureDuration();
    }

    std::mutex lock;
    TZX_DeviceEventHandler handler = nullptr;
    bool connected = false;
    simbench::Instrument instrument;
    int32_t mode = 0;
    // Set from the start of a reading until its end job has stored the result. Clearing it earlier
    // cancels the reading, since the end job checks it first.
    bool measuring = false;
    bool batteryLow = false;
    bool failCalibration = false;
    std::vector<Reading> readings;
    std::map<std::string, StoredInstrument> stored;
    // Callbacks returned so far; tests wait on the condition instead of polling.
    std::mutex callbackLock;
    std::condition_variable callbackDone;
    int callbackCalls = 0;
    // The simulated person: whether the instrument waits for its button, the host's
    // position last measured and when a new one was first seen, readings made.
    bool waiting = false;
    bool personTicking = false;
    // Position counter of the last button press; 0 stands for no press, so resetting it makes the
    // present position count as new again.
    uint64_t pressedGeneration = 0;
    int pressedPlace[3] = {-1, -1, -1};
    std::chrono::steady_clock::time_point retryAfter;
    uint64_t seenGeneration = 0;
    std::chrono::steady_clock::time_point seenAt;
    int readingsMade = 0;
    uint64_t epoch = 0;
    // Readings started while the bench holds them: their ends, run once released.
    bool holdReadings = false;
    std::deque<std::function<void()>> heldReadings;
    // For tests: the person's looks and readings since the start, never reset.
    std::atomic<int> personLooks{0};
    std::atomic<int> personReadings{0};
    // Last member: destroyed first, so its thread ends before the state above goes.
    SimWorker worker;
};

Ruvudo &sdk()
{
    static Ruvudo r;
    return r;
}

// Lets the bench dictate a call's result. The entry points that use it ask before anything else,
// so a scripted call skips its argument and connection checks and changes no state in this
// simulator.
bool scripted(const char *function, int32_t *result)
{
    int code;
    if (!simbench::scriptedResult(function, &code))
        return false;
    *result = code;
    return true;
}

// Fills a fresh record for an instrument seen for the first time. The record must be zeroed
// already: strncpy copies at most one byte less than the field holds and relies on the last byte
// being zero.
void defaultStored(StoredInstrument &s, const simbench::Instrument &i)
{
    // An instrument on the network, or set up for it, has its wireless LAN on and a
    // fixed address.
    const int wired = i.port == 1 && !i.wireless ? 1 : 0;
    s.network.wlanOn = wired ? 0 : 1;
    s.network.dhcp = 1;
    std::strncpy(s.network.ssid, "QUORIN-LAB", sizeof s.network.ssid - 1);
    std::memset(s.calref.bytes, 0, sizeof s.calref.bytes);
    // Adapter serial 00012345 as packed BCD, and a flat adapter response.
    const uint8_t serial[4] = {0x00, 0x01, 0x23, 0x45};
    std::memcpy(s.calref.bytes + TZX_CALREF_ADAPTER_SERIAL, serial, 4);
    // The floats are copied bytewise because the block is a plain byte array with no promise of
    // float alignment.
    for (int k = 0; k < 75; ++k) {
        const float v = 1.0f;
        std::memcpy(s.calref.bytes + TZX_CALREF_ADAPTER_VALUES + 4 * k, &v, 4);
    }
    // The rest gets a running pattern, the low byte of k * 7: byte 460 becomes 148 and byte 461
    // becomes 155. It repeats after 256 bytes, so a block shifted by less than that does not
    // compare equal.
    for (int k = 460; k < TZX_CALREFDATA_SIZE; ++k)
        s.calref.bytes[k] = uint8_t(k * 7);
    simbench::detail::plausibleQuorin3(i.serial, wired, {i.serial, s.network, s.calref, s.staged, s.hasStaged, s.extra});
}

// Creates the connected instrument's record on first use. The reference stays valid while other
// serials are added, as std::map does not move its elements, but it must not be used after the
// lock is released.
StoredInstrument &storedLocked(Ruvudo &r)
{
    auto it = r.stored.find(r.instrument.serial);
    if (it == r.stored.end()) {
        it = r.stored.emplace(r.instrument.serial, StoredInstrument()).first;
        defaultStored(it->second, r.instrument);
    }
    return it->second;
}

// Runs the callback on the SDK thread, never under the SDK lock (the handler calls back
// into the SDK).
void postEvent(int delayMs, int32_t code, int64_t data, int32_t value)
{
    Ruvudo &r = sdk();
    // Handler and battery flag are read on delivery, not when the event is posted. A handler
    // registered in between therefore gets the event, and one that was removed does not.
    r.worker.post(delayMs, [code, data, value] {
        Ruvudo &s = sdk();
        TZX_DeviceEventHandler h;
        int32_t v = value;
        {
            std::lock_guard<std::mutex> g(s.lock);
            h = s.handler;
            if (s.batteryLow)
                v |= TZX_VALUE_BATTERY_LOW;
            // The waiting flag follows the events as they are delivered, with or without a
            // handler, so the person cannot press before the wait event has had its turn.
            if (code == TZX_EVENT_MEASURE_WAIT)
                s.waiting = true;
            else if (code == TZX_EVENT_MEASURING || code == TZX_EVENT_CALIBRATION_START || code == TZX_EVENT_DISCONNECTED)
                s.waiting = false;
        }
        if (h) {
            h(code, data, v);
            // Counted once the handler has returned: a test that waits for the count
            // sees everything the handler did.
            {
                std::lock_guard<std::mutex> c(s.callbackLock);
                ++s.callbackCalls;
            }
            s.callbackDone.notify_all();
        }
    });
}

// Starts a reading for the button, the host's call and the simulated person alike. It does nothing
// without a connection or while another reading runs. The MEASURING event goes out at once; the
// result is made later by the end job, from the mode and position valid at that moment.
void startMeasurementLocked(Ruvudo &r)
{
    if (!r.connected || r.measuring)
        return;
    r.measuring = true;
    const int duration = simbench::measureDuration();
    postEvent(0, TZX_EVENT_MEASURING, 0, 0);
    std::function<void()> end = [] {
        Ruvudo &s = sdk();
        int32_t mode;
        {
            std::lock_guard<std::mutex> g(s.lock);
            // A stop or a lost connection has cleared a flag in the meantime: the reading ends
            // without data and without a completion event.
            if (!s.measuring || !s.connected)
                return;
            mode = s.mode;
        }
        int area, row, column;
        simbench::readingPosition(&area, &row, &column);
        // The patches and their noise are worked out without the SDK lock, so other calls are not
        // held up; the lock is taken again just to store the result.
        std::vector<simmodel::Patch> patches;
        if (mode == 1)
            patches = simbench::rowOf(area, row);
        else if (mode == 0)
            patches.push_back(simbench::patchAt(area, row, column));
        std::vector<Reading> readings;
        if (mode >= 2) {
            Reading one;
            simmodel::lightSpectrum(simbench::nextNoiseSeed(), one.light.data());
            // A light reading has no reflectance record, so the raw values are marked with -1
            // instead of being left at zero.
            std::fill(one.raw.begin(), one.raw.end(), -1.0f);
            simmodel::lightXyz(one.light.data(), one.xyz);
            readings.push_back(one);
        }
        for (const simmodel::Patch &p : patches) {
            Reading one;
            simmodel::rawRecord(p, simbench::nextNoiseSeed(), one.raw.data());
            // XYZ is computed from the same noisy record the host can fetch, starting at its index
            // 38, so both kinds of data describe one reading.
            simmodel::reflectanceXyz(one.raw.data() + 38, one.xyz);
            readings.push_back(one);
        }
        int64_t count;
        {
            std::lock_guard<std::mutex> g(s.lock);
            s.readings = std::move(readings);
            s.measuring = false;
            // The count is taken under the lock from the stored list, since the local vector has
            // been moved from. A strip of 24 patches reports 24.
            count = int64_t(s.readings.size());
        }
        postEvent(0, TZX_EVENT_MEASURE_COMPLETE, count, 0);
        // Back to waiting for the next measurement, after the host had time to see 3.
        postEvent(simbench::measureDuration(), TZX_EVENT_MEASURE_WAIT, 0, 0);
    };
    // A held reading keeps `measuring` set, so another start is ignored until it is released,
    // stopped or cut off by a connection change.
    if (r.holdReadings)
        r.heldReadings.push_back(std::move(end));
    else
        r.worker.post(duration, std::move(end));
}

// Counts readings afresh after the person's settings changed.
void syncEpochLocked(Ruvudo &r)
{
    const uint64_t e = simperson::epoch();
    if (r.epoch != e) {
        r.epoch = e;
        r.readingsMade = 0;
    }
}

// A reading that fails: the instrument reports it and waits again; the person tries the
// same patch once more.
void failReadingLocked(Ruvudo &r)
{
    r.measuring = false;
    // The person sees the failure, places the instrument again and tries once more.
    r.pressedGeneration = 0;
    r.seenGeneration = 0;
    // The retry waits three paces but at least 300 ms: a pace of 50 ms gives 300, a pace of 200 ms
    // gives 600.
    r.retryAfter = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(300, 3 * simperson::paceMs()));
    postEvent(0, TZX_EVENT_MEASURING, 0, 0);
    postEvent(simbench::measureDuration(), TZX_EVENT_MEASURE_FAILED, 0, 0);
    postEvent(simbench::measureDuration(), TZX_EVENT_MEASURE_WAIT, 0, 0);
}

constexpr int kPersonTickMs = 20;

// The person at the instrument: presses the button once the host program expects a
// reading at a new position and the instrument waits, after the person's pace.
void personTick()
{
    Ruvudo &r = sdk();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (!r.connected) {
            r.personTicking = false;
            return;
        }
        syncEpochLocked(r);
        if (simperson::active()) {
            const loadedtarget::View view = loadedtarget::view();
            const auto now = std::chrono::steady_clock::now();
            // The cable is pulled while the instrument rests, after the host took the
            // last reading (it has moved on to the next place).
            const bool movedOn = r.mode == 1 ? view.area != r.pressedPlace[0] || view.row != r.pressedPlace[1]
                                              : view.positionGeneration != r.pressedGeneration;
            const bool resting = r.waiting && !r.measuring && movedOn;
            // The fault is asked for last, once the instrument is at rest, so a cable fault cannot
            // cut off a reading that is under way.
            if (resting && simperson::strike(simperson::Fault::Cable, r.readingsMade)) {
                // The cable is pulled.
                r.connected = false;
                r.personTicking = false;
                postEvent(0, TZX_EVENT_DISCONNECTED, 0, 0);
                return;
            }
            if (simperson::strike(simperson::Fault::Battery, r.readingsMade))
                r.batteryLow = true;
            if (view.loaded && view.due && view.positionGeneration != r.pressedGeneration) {
                // The pace is counted from the first look that saw this position. With a pace of
                // 500 ms the press comes at the first look 500 ms or more later, and a new
                // position before that starts the wait over.
                if (view.positionGeneration != r.seenGeneration) {
                    r.seenGeneration = view.positionGeneration;
                    r.seenAt = now;
                }
                const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - r.seenAt).count();
                if (r.waiting && !r.measuring && waited >= simperson::paceMs() && now >= r.retryAfter) {
                    // Marked before the visited check, so a place measured earlier is turned down
                    // once and not looked up again until the host sets another position.
                    r.pressedGeneration = view.positionGeneration;
                    // Each place of the chart once: a finished chart is not measured again.
                    const int column = r.mode == 1 ? -1 : view.column;
                    // The mode is tested first, so that in a light mode no patch is marked as
                    // visited.
                    if (r.mode <= 1 && loadedtarget::firstVisit(view.sheet, view.area, view.row, column)) {
                        // Cleared here as well as by the MEASURING event, which is delivered
                        // later; until then the instrument must not pass for resting.
                        r.waiting = false;
                        r.pressedPlace[0] = view.area;
                        r.pressedPlace[1] = view.row;
                        r.pressedPlace[2] = view.column;
                        if (simperson::strike(simperson::Fault::ReadFail, r.readingsMade)) {
                            // firstVisit has just recorded the place; it is taken out again so
                            // that the retry finds it unmeasured.
                            loadedtarget::forget(view.sheet, view.area, view.row, column);
                            failReadingLocked(r);
                        } else {
                            startMeasurementLocked(r);
                        }
                        // Counted after the fault check, so the first reading asks with 0. A
                        // failed reading counts too.
                        ++r.readingsMade;
                        ++r.personReadings;
                    }
                }
            }
        }
    }
    ++r.personLooks;
    r.worker.postBackground(kPersonTickMs, personTick);
}

} // namespace

namespace simbench {
namespace detail {
// Cuts the connection as the instrument's side would. Without a connection it does nothing, so no
// second disconnect event goes out.
void loseRuvudo()
{
    Ruvudo &r = sdk();
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (!r.connected)
            return;
        r.connected = false;
        r.measuring = false;
        r.personTicking = false;
    }
    postEvent(0, TZX_EVENT_DISCONNECTED, 0, 0);
}

// Brings the simulator back to its starting state between tests. The worker is cleared before the
// SDK lock is taken, because its jobs take that lock themselves.
void resetRuvudo()
{
    Ruvudo &r = sdk();
    r.worker.clear();
    std::lock_guard<std::mutex> g(r.lock);
    r.handler = nullptr;
    r.connected = false;
    r.mode = 0;
    r.measuring = false;
    r.batteryLow = false;
    r.failCalibration = false;
    r.readings.clear();
    r.stored.clear();
    {
        // callbackLock is taken inside `lock` here, so code that holds callbackLock must not go on
        // to take `lock`.
        std::lock_guard<std::mutex> c(r.callbackLock);
        r.callbackCalls = 0;
    }
    r.waiting = false;
    r.personTicking = false;
    r.pressedGeneration = r.seenGeneration = 0;
    r.readingsMade = 0;
    r.holdReadings = false;
    r.heldReadings.clear();
    resetConfigToolState();
}

// Gives f the stored record of an instrument: the connected one for an empty serial, otherwise the
// one on the bench with that serial, connected or not. Returns false without calling f if there is
// none. f runs under the SDK lock, so it must not call functions that take it, or it would block
// itself.
bool withQuorin3(const std::string &serial, const std::function<void(Quorin3View)> &f)
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    simbench::Instrument instrument;
    if (serial.empty()) {
        if (!r.connected)
            return false;
        instrument = r.instrument;
    } else {
        bool found = false;
        for (const simbench::Instrument &i : simbench::instruments(simbench::Quorin3))
            if (i.serial == serial) {
                instrument = i;
                found = true;
            }
        if (!found)
            return false;
    }
    auto it = r.stored.find(instrument.serial);
    if (it == r.stored.end()) {
        it = r.stored.emplace(instrument.serial, StoredInstrument()).first;
        defaultStored(it->second, instrument);
    }
    StoredInstrument &s = it->second;
    f({instrument.serial, s.network, s.calref, s.staged, s.hasStaged, s.extra});
    return true;
}
} // namespace detail

// Presses the button whatever the person's settings are. The place is not marked as visited, so
// the person may still measure it later.
void quorin3PressButton()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    startMeasurementLocked(r);
}

// Sends a bare event. A disconnect code sent this way reaches the handler and clears the waiting
// flag, but the instrument stays connected.
void quorin3Event(int code, int value)
{
    postEvent(0, code, 0, value);
}

void quorin3Disconnect()
{
    Ruvudo &r = sdk();
    {
        std::lock_guard<std::mutex> g(r.lock);
        r.connected = false;
        r.measuring = false;
    }
    postEvent(0, TZX_EVENT_DISCONNECTED, 0, 0);
}

void quorin3SetBatteryLow(bool low)
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    r.batteryLow = low;
}

// Holds for one calibration, and stays armed if that call is scripted, has a wrong type or finds
// no connection.
void quorin3FailNextCalibration()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    r.failCalibration = true;
}

int quorin3CallbackThreadCalls()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> c(r.callbackLock);
    return r.callbackCalls;
}

bool quorin3WaitUntilQuiet(int timeoutMs)
{
    return sdk().worker.waitUntilQuiet(timeoutMs);
}

// `count` is the total since the last reset, not a number of further calls: after 5 calls, waiting
// for 2 more means passing 7. Returns false if the time runs out first.
bool quorin3WaitForCallbacks(int count, int timeoutMs)
{
    Ruvudo &r = sdk();
    std::unique_lock<std::mutex> c(r.callbackLock);
    return r.callbackDone.wait_for(c, std::chrono::milliseconds(timeoutMs), [&r, count] { return r.callbackCalls >= count; });
}

// Affects readings started while the hold is on; one already handed to the worker ends as planned.
// Letting go posts the held ends in the order they were started.
void quorin3HoldReadings(bool hold)
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    r.holdReadings = hold;
    if (hold)
        return;
    for (std::function<void()> &end : r.heldReadings)
        r.worker.post(0, std::move(end));
    r.heldReadings.clear();
}

int quorin3HeldReadings()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    return int(r.heldReadings.size());
}

// Ends the oldest held reading and leaves the hold on, so a test can step through readings one by
// one.
bool quorin3ReleaseReading()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (r.heldReadings.empty())
        return false;
    r.worker.post(0, std::move(r.heldReadings.front()));
    r.heldReadings.pop_front();
    return true;
}

int quorin3PersonLooks()
{
    return sdk().personLooks;
}

int quorin3PersonReadings()
{
    return sdk().personReadings;
}

} // namespace simbench

extern "C" {

int32_t TZX_GetDevicePortList(TZX_PortRecord *list, int32_t *count, int32_t capacity)
{
    int32_t result;
    if (scripted("TZX_GetDevicePortList", &result))
        return result;
    if (!count)
        return TZX_ERR_ARGUMENT;
    // A capacity below the number found cuts the list: with three instruments and room for two,
    // two records are written and the count is 2. A negative capacity counts as 0.
    const std::vector<simbench::Instrument> found = simbench::instruments(simbench::Quorin3);
    // Without a list the call only counts.
    const int32_t n = list ? std::min<int32_t>(int32_t(found.size()), std::max(capacity, 0)) : int32_t(found.size());
    if (!list) {
        *count = n;
        return TZX_OK;
    }
    for (int32_t i = 0; i < n; ++i) {
        std::memset(&list[i], 0, sizeof list[i]);
        // The port is the kind of connection (1 USB), not a running number.
        list[i].port = found[i].port;
        std::strncpy(list[i].name, found[i].name.c_str(), sizeof list[i].name - 1);
        // The serial has to be decimal text. Leading zeros are lost in the number, so 00012345
        // becomes 12345.
        list[i].serial = uint32_t(std::stoul(found[i].serial));
    }
    *count = n;
    return TZX_OK;
}

int32_t TZX_RegisterDeviceEventHandler(TZX_DeviceEventHandler handler)
{
    int32_t result;
    if (scripted("TZX_RegisterDeviceEventHandler", &result))
        return result;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    // Null ends the callbacks; events are still processed for the waiting flag but no longer
    // counted.
    r.handler = handler;
    return TZX_OK;
}

int32_t TZX_Connect(const TZX_PortRecord *port, int32_t timeoutSeconds)
{
    (void)timeoutSeconds;
    int32_t result;
    if (scripted("TZX_Connect", &result))
        return result;
    if (!port)
        return TZX_ERR_ARGUMENT;
    char name[37] = {};
    std::memcpy(name, port->name, sizeof port->name);
    // The instrument is found by its name alone; the port and serial in the record are not
    // compared.
    for (const simbench::Instrument &i : simbench::instruments(simbench::Quorin3)) {
        if (i.name != name)
            continue;
        Ruvudo &r = sdk();
        {
            std::lock_guard<std::mutex> g(r.lock);
            // Connecting over an existing connection swaps the instrument without a disconnect
            // event and cancels a running reading. The measuring mode is kept from before.
            r.connected = true;
            r.instrument = i;
            r.readings.clear();
            r.measuring = false;
            r.waiting = false;
            // A new connection: the person measures where the host program stands.
            r.pressedGeneration = r.seenGeneration = 0;
            // After a quick reconnect the old chain of looks may still be alive; the flag keeps a
            // second one from starting beside it.
            if (!r.personTicking) {
                r.personTicking = true;
                r.worker.postBackground(kPersonTickMs, personTick);
            }
        }
        postEvent(0, TZX_EVENT_MEASURE_WAIT, 0, 0);
        return TZX_OK;
    }
    return TZX_ERR_CONNECT;
}

int32_t TZX_Disconnect()
{
    int32_t result;
    if (scripted("TZX_Disconnect", &result))
        return result;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (r.measuring)
        return TZX_ERR_MEASURING;
    // The programs tell the person to switch the instrument off and on after
    // Disconnect so that a new network record takes effect; the person at the
    // simulated instrument does (tests without the person do it through the bench).
    if (simperson::active() && r.connected) {
        StoredInstrument &s = storedLocked(r);
        if (s.extra.hasPendingNetwork) {
            s.network = s.extra.pendingNetwork;
            s.extra.hasPendingNetwork = false;
        }
    }
    // No event is posted for a disconnect the host asked for. The chain of looks notices it at its
    // next turn.
    r.connected = false;
    r.readings.clear();
    return TZX_OK;
}

int32_t TZX_SetSoundSetting(const uint8_t *setting, int32_t size)
{
    (void)setting;
    (void)size;
    return TZX_OK;
}

int32_t TZX_SetCalibration(int32_t value)
{
    (void)value;
    int32_t result;
    if (scripted("TZX_SetCalibration", &result))
        return result;
    return TZX_OK;
}

int32_t TZX_StopMeasurement()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    // The end job finds the flag cleared and drops the reading; no event tells the host so.
    r.measuring = false;
    return TZX_OK;
}

int32_t TZX_StartMeasurement()
{
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    // Reports success even if nothing was started, for example without a connection or during a
    // reading.
    startMeasurementLocked(r);
    return TZX_OK;
}

int32_t TZX_Calibration(int32_t type)
{
    int32_t result;
    if (scripted("TZX_Calibration", &result))
        return result;
    if (type < 0 || type > 2)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    bool fail;
    {
        std::lock_guard<std::mutex> g(r.lock);
        if (!r.connected)
            return TZX_ERR_NOT_CONNECTED;
        syncEpochLocked(r);
        // A failure requested by the bench comes first; the person's calibration fault is then not
        // asked for.
        fail = r.failCalibration || simperson::strike(simperson::Fault::Calibration, r.readingsMade);
        r.failCalibration = false;
    }
    // The result is returned at once, while the matching event follows after the measuring time.
    // The start event clears the waiting flag, so the person does not press until the closing wait
    // event, which is sent after a failure too.
    postEvent(0, TZX_EVENT_CALIBRATION_START, 0, 0);
    postEvent(simbench::measureDuration(), fail ? TZX_EVENT_CALIBRATION_FAILED : TZX_EVENT_CALIBRATION_OK, 0, 0);
    postEvent(simbench::measureDuration(), TZX_EVENT_MEASURE_WAIT, 0, 0);
    return fail ? TZX_ERR_CALIBRATION : TZX_OK;
}

int32_t TZX_SetMeasureCondition(const TZX_MeasureCondition *condition)
{
    int32_t result;
    if (scripted("TZX_SetMeasureCondition", &result))
        return result;
    if (!condition || condition->mode < 0 || condition->mode > 3)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    // Of the whole condition, just the mode is kept: 0 measures the patch, 1 its row, 2 and 3
    // light.
    r.mode = condition->mode;
    return TZX_OK;
}

// Hands out the last readings in one kind of data. The connection is not checked: after
// TZX_Disconnect the list is empty, but after a lost connection the last readings can still be
// fetched.
int32_t TZX_GetMeasureData(TZX_MeasureDataEntry *data, int32_t *count, int32_t *information, int32_t capacity,
                           const TZX_MeasureRequest *request)
{
    int32_t result;
    if (scripted("TZX_GetMeasureData", &result))
        return result;
    if (!count || !request)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    const int32_t kind = request->dataKind;
    const bool light = r.mode >= 2;
    if (kind != TZX_DATA_XYZ && kind != TZX_DATA_REFLECTANCE && kind != TZX_DATA_AMBIENT && kind != TZX_DATA_EMISSIVE)
        return TZX_ERR_ARGUMENT;
    // The mode set now decides which kinds are allowed, not the mode of the reading, so the host
    // fetches its data before it changes the mode. XYZ is available in both cases.
    if ((kind == TZX_DATA_REFLECTANCE && light) || ((kind == TZX_DATA_AMBIENT || kind == TZX_DATA_EMISSIVE) && !light))
        return TZX_ERR_ARGUMENT;
    if (information)
        *information = r.mode;
    const int32_t available = int32_t(r.readings.size());
    if (!data) {
        *count = available;
        return TZX_OK;
    }
    const int32_t n = std::min(available, std::max(capacity, 0));
    for (int32_t i = 0; i < n; ++i) {
        const Reading &one = r.readings[size_t(i)];
        const float *src = kind == TZX_DATA_XYZ ? one.xyz : kind == TZX_DATA_REFLECTANCE ? one.raw.data() : one.light.data();
        const uint32_t size = kind == TZX_DATA_XYZ ? 3 : kind == TZX_DATA_REFLECTANCE ? 152 : 75;
        // `length` counts floats. A reflectance entry with length 38 gets the first 38 of 152
        // values. An entry without a buffer is skipped but still counted.
        if (data[i].buffer)
            std::memcpy(data[i].buffer, src, sizeof(float) * std::min(size, data[i].length));
    }
    *count = n;
    return TZX_OK;
}

int32_t TZX_GetDeviceInfo(TZX_DeviceInfo *info)
{
    int32_t result;
    if (scripted("TZX_GetDeviceInfo", &result))
        return result;
    if (!info)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    std::memset(info, 0, sizeof *info);
    info->serial = int32_t(std::stol(r.instrument.serial));
    info->firmwareMajor = uint32_t(r.instrument.firmware[0]);
    info->firmwareMinor = uint32_t(r.instrument.firmware[1]);
    info->firmwareBuild = uint32_t(r.instrument.firmware[2]);
    std::memcpy(info->macAddress, storedLocked(r).extra.mac, sizeof info->macAddress);
    return TZX_OK;
}

int32_t TZX_GetNetworkInfo(TZX_NetworkInfo *info)
{
    int32_t result;
    if (scripted("TZX_GetNetworkInfo", &result))
        return result;
    if (!info)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    *info = storedLocked(r).network;
    return TZX_OK;
}

int32_t TZX_SetNetworkInfo(const TZX_NetworkInfo *info)
{
    int32_t result;
    if (scripted("TZX_SetNetworkInfo", &result))
        return result;
    // Both texts must end with a zero byte inside their field; a record that fills a field
    // completely is refused before it is stored.
    if (!info || !std::memchr(info->ssid, 0, sizeof info->ssid) || !std::memchr(info->securityKey, 0, sizeof info->securityKey))
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    // The instrument applies the record when it is switched off and on.
    StoredInstrument &s = storedLocked(r);
    // A later call replaces a record still pending, and TZX_GetNetworkInfo goes on returning the
    // old one until the new one takes effect.
    s.extra.pendingNetwork = *info;
    s.extra.hasPendingNetwork = true;
    return TZX_OK;
}

int32_t TZX_JIG_GetFactoryCalib_CALREFDATA(TZX_CalRefData *block)
{
    int32_t result;
    if (scripted("TZX_JIG_GetFactoryCalib_CALREFDATA", &result))
        return result;
    if (!block)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    // The fault is taken after the argument and connection checks, so a refused call does not use
    // it up.
    switch (simbench::detail::takeReadBackFault()) {
    case simbench::detail::ReadBackFault::Fail:
        return simbench::detail::kReadBackFailed;
    case simbench::detail::ReadBackFault::Corrupt:
        *block = storedLocked(r).calref;
        // Just the caller's copy is changed, the stored block stays intact. A byte of 0x58 would
        // be read back as 0x02.
        block->bytes[1000] ^= 0x5A;
        return TZX_OK;
    case simbench::detail::ReadBackFault::None:
        break;
    }
    *block = storedLocked(r).calref;
    return TZX_OK;
}

int32_t TZX_JIG_SetFactoryCalib_CALREFDATA(const TZX_CalRefData *block)
{
    int32_t result;
    if (scripted("TZX_JIG_SetFactoryCalib_CALREFDATA", &result))
        return result;
    if (!block)
        return TZX_ERR_ARGUMENT;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    StoredInstrument &s = storedLocked(r);
    // First of two steps: the block is staged, and reading back still gives the old one until
    // TZX_JIG_SetFactoryCalib_WriteSector copies it over. Staging again replaces the earlier
    // block.
    s.staged = *block;
    s.hasStaged = true;
    return TZX_OK;
}

int32_t TZX_JIG_SetFactoryCalib_WriteSector()
{
    int32_t result;
    if (scripted("TZX_JIG_SetFactoryCalib_WriteSector", &result))
        return result;
    Ruvudo &r = sdk();
    std::lock_guard<std::mutex> g(r.lock);
    if (!r.connected)
        return TZX_ERR_NOT_CONNECTED;
    StoredInstrument &s = storedLocked(r);
    // Each write uses up its staged block, so a second write without staging again is refused.
    if (!s.hasStaged)
        return TZX_ERR_ARGUMENT;
    s.calref = s.staged;
    s.hasStaged = false;
    simbench::detail::armReadBackFault();
    return TZX_OK;
}

} // extern "C"
