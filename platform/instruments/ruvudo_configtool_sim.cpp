/*
 * Simulates up to eight instruments behind the SDK's C functions, with a second set of functions
 * in ruvudo_sim to prepare and inspect them. Both sides share one Bench under one mutex; an SDK
 * call is counted there, may be answered by an injected failure, and otherwise works on the
 * connected instrument. Network settings and calibration blocks take two steps: a network record
 * waits for a power cycle, a calibration block for the sector write. Device events take a separate
 * path through a queue and a thread with their own mutex, so a handler can call back into the SDK.
 */
#include "platform/instruments/ruvudo_configtool_sim.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int32_t kNotConnected = -9995;
constexpr int32_t kConnectFailed = -9996;
constexpr int32_t kBadArgument = -9997;
constexpr int32_t kNothingStaged = -9994;
constexpr int kMaxInstruments = 8;

// State of one instrument. Reads through the SDK see network and committed; pendingNetwork and
// staged hold what was set but has not taken effect, and count only while their flags are true.
struct Instrument
{
    PortInfo port;
    DeviceInfo device;
    NetworkInfo network;
    NetworkInfo pendingNetwork;
    bool networkPending = false;
    uint8_t shutdownMode = 2;
    ActionOptionData options;
    CalRefData committed;
    CalRefData staged;
    bool calStaged = false;
};

// An injected result: the first skip calls pass, then the next times calls return code. With times
// at 0 or below it goes on until it is cleared or replaced.
struct Failure
{
    int32_t code;
    int times;
    int skip;
};

struct Event
{
    int32_t code;
    int64_t data;
    int32_t error;
};

// Delivers device events on a thread of the simulator, as the SDK does.
class EventThread
{
public:
    // Events still queued are discarded, but a handler already running is waited for, since join
    // returns only when run has ended.
    ~EventThread()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (thread.joinable())
            thread.join();
    }
    // Applies from the next event taken off the queue; a delivery in progress finishes with the
    // handler it started with.
    void setHandler(TZX_DeviceEventHandler h)
    {
        std::lock_guard<std::mutex> lock(mutex);
        handler = h;
    }
    // The thread is created with the first event, so a process that sends none never starts it.
    // The new thread blocks on the mutex until the event is queued.
    void post(const Event &e)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (!thread.joinable())
                thread = std::thread([this] { run(); });
            queue.push_back(e);
        }
        wake.notify_all();
    }
    // Waits for the delivery in progress as well as for an empty queue. It must not be called from
    // a handler, which would wait for its own return.
    void flush()
    {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return queue.empty() && !delivering; });
    }
    // Discards waiting events, then lets a running handler finish. Like flush, it can't be called
    // from a handler.
    void drop()
    {
        std::unique_lock<std::mutex> lock(mutex);
        queue.clear();
        idle.wait(lock, [this] { return !delivering; });
    }

private:
    // Holds the mutex except while the handler runs, so a handler may post events or register
    // another handler without blocking itself.
    void run()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (stopping)
                return;
            const Event e = queue.front();
            queue.pop_front();
            const TZX_DeviceEventHandler h = handler;
            // Set before the mutex is released: the queue may already be empty here, and flush
            // would otherwise return while the handler still runs.
            delivering = true;
            lock.unlock();
            if (h)
                h(e.code, e.data, e.error);
            lock.lock();
            delivering = false;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Event> queue;
    TZX_DeviceEventHandler handler = nullptr;
    bool delivering = false;
    bool stopping = false;
    std::thread thread;
};

// Everything the SDK calls and the control functions share, guarded by mutex. connected is an
// index into instruments, or -1 for none. The corruption flags belong to the bench, not to an
// instrument: corruptReadBack is the request, corruptArmed means a sector write has followed it.
struct Bench
{
    std::mutex mutex;
    bool configured = false;
    std::vector<Instrument> instruments;
    int connected = -1;
    std::map<std::string, Failure> failures;
    std::map<std::string, int> calls;
    bool corruptReadBack = false;
    bool corruptArmed = false;
};

Bench &bench()
{
    static Bench b;
    return b;
}

EventThread &events()
{
    static EventThread t;
    return t;
}

// Packs two decimal digits into each byte, last byte first: 12345 becomes 00 01 23 45 in hex.
void toBcd(int32_t serial, uint8_t out[4])
{
    for (int i = 3; i >= 0; --i) {
        const int two = serial % 100;
        serial /= 100;
        out[i] = uint8_t((two / 10) << 4 | (two % 10));
    }
}

// Builds an instrument whose values depend only on its index: index 1 gets serial 3100118 and a
// port name ending in 51. The records are zeroed first so that fields not set here read as zero.
Instrument makeInstrument(int index)
{
    Instrument in;
    std::memset(&in.port, 0, sizeof in.port);
    std::memset(&in.device, 0, sizeof in.device);
    std::memset(&in.options, 0, sizeof in.options);
    std::memset(&in.pendingNetwork, 0, sizeof in.pendingNetwork);
    const int32_t serial = 3100101 + index * 17;
    // The first instrument hangs on USB, the others are reached over the network.
    in.port.portType = index == 0 ? 1 : 2;
    if (index > 0)
        std::snprintf(in.port.portName, sizeof in.port.portName, "192.168.0.%d", 50 + index);
    in.port.serialNumber = serial;
    in.device.serialNumber = serial;
    in.device.firmMajor = 1;
    in.device.firmMinor = 2;
    in.device.firmBuild = 34;
    const uint8_t mac[6] = {0x00, 0x1B, 0x63, 0x84, 0x45, uint8_t(0xE0 + index)};
    std::memcpy(in.device.macAddress, mac, 6);
    in.options.wifiModuleEnable = 1;
    in.network = ruvudo_sim::plausibleNetwork(index);
    in.committed = ruvudo_sim::plausibleCalRef(index);
    std::memset(&in.staged, 0, sizeof in.staged);
    return in;
}

// The caller must hold the mutex. Besides rebuilding the instruments it drops the connection,
// injected failures, call counts and corruption flags. A count outside 0 to 8 is clamped, and
// references into the old instruments become invalid.
void configureLocked(Bench &b, int count)
{
    b.instruments.clear();
    count = std::max(0, std::min(count, kMaxInstruments));
    for (int i = 0; i < count; ++i)
        b.instruments.push_back(makeInstrument(i));
    b.connected = -1;
    b.failures.clear();
    b.calls.clear();
    b.corruptReadBack = false;
    b.corruptArmed = false;
    b.configured = true;
}

// Every SDK entry starts here: configures the bench from the environment on first
// use, counts the call and answers an injected failure.
bool enter(Bench &b, const char *name, int32_t *failure)
{
    if (!b.configured) {
        const char *env = std::getenv("QS_SIM_QUORIN3");
        // One instrument when the variable is unset or empty; text that isn't a number gives 0 and
        // so an empty bench.
        configureLocked(b, env && *env ? std::atoi(env) : 1);
    }
    // Counted before the failure lookup, so calls answered by an injected failure are included.
    ++b.calls[name];
    auto f = b.failures.find(name);
    if (f == b.failures.end())
        return false;
    if (f->second.skip > 0) {
        --f->second.skip;
        return false;
    }
    *failure = f->second.code;
    // With skip 1 and times 2, the first call passes, the second and third fail, and the entry is
    // erased at the third, so the fourth passes. A times of 0 never enters the countdown and keeps
    // failing.
    if (f->second.times > 0 && --f->second.times == 0)
        b.failures.erase(f);
    return true;
}

// The pointer leads into the vector, so it may be used only while the mutex is held.
Instrument *connectedInstrument(Bench &b)
{
    if (b.connected < 0 || b.connected >= int(b.instruments.size()))
        return nullptr;
    return &b.instruments[size_t(b.connected)];
}

// Declares b and lock in the calling function itself, which keeps the bench locked until that
// function returns. An injected failure returns before arguments or connection are looked at.
#define SDK_ENTRY(name)                                                                                                \
    Bench &b = bench();                                                                                                \
    std::lock_guard<std::mutex> lock(b.mutex);                                                                         \
    {                                                                                                                  \
        int32_t injected = 0;                                                                                          \
        if (enter(b, name, &injected))                                                                                 \
            return injected;                                                                                           \
    }

// Needs the b that SDK_ENTRY declares, so it has to come after it. Placed before the argument
// checks, it makes a missing connection win over a null argument.
#define NEED_CONNECTION(in)                                                                                            \
    Instrument *in = connectedInstrument(b);                                                                           \
    if (!in)                                                                                                           \
        return kNotConnected;

// An index out of range yields one shared placeholder instead of reading past the vector; what a
// setter stores there is seen by later calls with such an index. A first use through here sets up
// one instrument without consulting the environment, and later SDK calls keep it.
Instrument &instrumentAt(Bench &b, int index)
{
    if (!b.configured)
        configureLocked(b, 1);
    static Instrument none;
    if (index < 0 || index >= int(b.instruments.size()))
        return none;
    return b.instruments[size_t(index)];
}

} // namespace

extern "C" {

int32_t TZX_RegisterDeviceEventHandler(TZX_DeviceEventHandler handler)
{
    SDK_ENTRY("TZX_RegisterDeviceEventHandler")
    events().setHandler(handler);
    return 0;
}

int32_t TZX_GetDevicePortList(PortInfo *list, int32_t *count, int32_t maximum)
{
    SDK_ENTRY("TZX_GetDevicePortList")
    if (!count)
        return kBadArgument;
    // The count reported is the number of instruments, not of records copied: with three
    // instruments and a maximum of 2, *count is 3 and two records are filled. A null list asks for
    // the count alone.
    const int32_t n = int32_t(b.instruments.size());
    *count = n;
    if (list)
        for (int32_t i = 0; i < n && i < maximum; ++i)
            list[i] = b.instruments[size_t(i)].port;
    return 0;
}

// Type, serial and name must all match, so callers should pass a record as the port list returned
// it. Success replaces an existing connection; a failed attempt leaves it in place.
int32_t TZX_Connect(const PortInfo *port, int32_t parameter)
{
    SDK_ENTRY("TZX_Connect")
    (void)parameter;
    if (!port)
        return kBadArgument;
    for (size_t i = 0; i < b.instruments.size(); ++i) {
        const PortInfo &p = b.instruments[i].port;
        if (p.portType == port->portType && p.serialNumber == port->serialNumber
            && std::strncmp(p.portName, port->portName, sizeof p.portName) == 0) {
            b.connected = int(i);
            return 0;
        }
    }
    return kConnectFailed;
}

int32_t TZX_Disconnect()
{
    SDK_ENTRY("TZX_Disconnect")
    NEED_CONNECTION(in)
    (void)in;
    b.connected = -1;
    return 0;
}

int32_t TZX_GetDeviceInfo(DeviceInfo *info)
{
    SDK_ENTRY("TZX_GetDeviceInfo")
    NEED_CONNECTION(in)
    if (!info)
        return kBadArgument;
    *info = in->device;
    return 0;
}

int32_t TZX_GetNetworkInfo(NetworkInfo *info)
{
    SDK_ENTRY("TZX_GetNetworkInfo")
    NEED_CONNECTION(in)
    if (!info)
        return kBadArgument;
    *info = in->network;
    return 0;
}

int32_t TZX_SetNetworkInfo(const NetworkInfo *info)
{
    SDK_ENTRY("TZX_SetNetworkInfo")
    NEED_CONNECTION(in)
    if (!info)
        return kBadArgument;
    // The instrument keeps the record and applies it when it is switched off and on.
    in->pendingNetwork = *info;
    // Until the power cycle TZX_GetNetworkInfo still returns the old record. Setting again
    // replaces the waiting one.
    in->networkPending = true;
    return 0;
}

int32_t TZX_GetShutdownTime(uint8_t *mode)
{
    SDK_ENTRY("TZX_GetShutdownTime")
    NEED_CONNECTION(in)
    if (!mode)
        return kBadArgument;
    *mode = in->shutdownMode;
    return 0;
}

int32_t TZX_SetShutdownTime(const uint8_t *mode)
{
    SDK_ENTRY("TZX_SetShutdownTime")
    NEED_CONNECTION(in)
    if (!mode || *mode > 3)
        return kBadArgument;
    in->shutdownMode = *mode;
    return 0;
}

int32_t TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(ActionOptionData *data)
{
    SDK_ENTRY("TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA")
    NEED_CONNECTION(in)
    if (!data)
        return kBadArgument;
    *data = in->options;
    return 0;
}

// Reads the committed block, so a staged one stays invisible until the sector write.
int32_t TZX_JIG_GetFactoryCalib_CALREFDATA(CalRefData *data)
{
    SDK_ENTRY("TZX_JIG_GetFactoryCalib_CALREFDATA")
    NEED_CONNECTION(in)
    if (!data)
        return kBadArgument;
    *data = in->committed;
    if (b.corruptArmed) {
        b.corruptArmed = false;
        // Alters only the caller's copy, and only once, so a further read returns the stored block
        // intact. XOR with a non-zero value is certain to change the byte.
        data->factoryData[1000] ^= 0x5A;
    }
    return 0;
}

int32_t TZX_JIG_SetFactoryCalib_CALREFDATA(const CalRefData *data)
{
    SDK_ENTRY("TZX_JIG_SetFactoryCalib_CALREFDATA")
    NEED_CONNECTION(in)
    if (!data)
        return kBadArgument;
    in->staged = *data;
    in->calStaged = true;
    return 0;
}

// Commits what was staged. The flag is cleared, so writing again without staging a new block
// returns kNothingStaged.
int32_t TZX_JIG_SetFactoryCalib_WriteSector()
{
    SDK_ENTRY("TZX_JIG_SetFactoryCalib_WriteSector")
    NEED_CONNECTION(in)
    if (!in->calStaged)
        return kNothingStaged;
    in->committed = in->staged;
    in->calStaged = false;
    // Arming only here lets reads before the write go through unaltered, so the corruption lands
    // on the read that follows it.
    if (b.corruptReadBack) {
        b.corruptReadBack = false;
        b.corruptArmed = true;
    }
    return 0;
}

} // extern "C"

namespace ruvudo_sim {

void reset(int count)
{
    // Must come before the bench is locked: drop waits for a running handler, and a handler inside
    // an SDK call needs that same mutex.
    events().drop();
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    configureLocked(b, count);
}

int instrumentCount()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    if (!b.configured)
        configureLocked(b, 1);
    return int(b.instruments.size());
}

// One entry per function name; a new one replaces the old together with its remaining counts.
void failCall(const std::string &name, int32_t code, int times, int skip)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.failures[name] = Failure{code, times, skip};
}

void clearFailures()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.failures.clear();
}

// Looks the name up with find so that asking about a function not called adds no entry.
int callCount(const std::string &name)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    auto it = b.calls.find(name);
    return it == b.calls.end() ? 0 : it->second;
}

void corruptNextReadBack()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.corruptReadBack = true;
}

// Returns once the event is queued; the handler runs later on the event thread. Call flushEvents
// before checking what it did.
void sendEvent(int32_t code, int64_t rawDataCount, int32_t error)
{
    events().post(Event{code, rawDataCount, error});
}

void flushEvents()
{
    events().flush();
}

int connectedIndex()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> lock(b.mutex);
    return b.connected;
}

// Keeps the bench locked to the end of the calling function. Getters return by value, and that
// copy is made before the lock is released.
#define WITH_INSTRUMENT(index)                                                                                         \
    Bench &b = bench();                                                                                                \
    std::lock_guard<std::mutex> lock(b.mutex);                                                                         \
    Instrument &in = instrumentAt(b, index);

CalRefData committedCalRef(int index)
{
    WITH_INSTRUMENT(index)
    return in.committed;
}

void setCommittedCalRef(int index, const CalRefData &record)
{
    WITH_INSTRUMENT(index)
    in.committed = record;
}

bool hasStagedCalRef(int index)
{
    WITH_INSTRUMENT(index)
    return in.calStaged;
}

CalRefData stagedCalRef(int index)
{
    WITH_INSTRUMENT(index)
    return in.staged;
}

NetworkInfo appliedNetwork(int index)
{
    WITH_INSTRUMENT(index)
    return in.network;
}

// Writes the active record directly; a pending record remains and replaces it at the next power
// cycle.
void setAppliedNetwork(int index, const NetworkInfo &record)
{
    WITH_INSTRUMENT(index)
    in.network = record;
}

bool hasPendingNetwork(int index)
{
    WITH_INSTRUMENT(index)
    return in.networkPending;
}

NetworkInfo pendingNetwork(int index)
{
    WITH_INSTRUMENT(index)
    return in.pendingNetwork;
}

// Applies a waiting network record and ends the connection if it was to this instrument, so the
// caller has to connect again. No event is sent, and a staged calibration block survives.
void powerCycle(int index)
{
    WITH_INSTRUMENT(index)
    if (in.networkPending) {
        in.network = in.pendingNetwork;
        in.networkPending = false;
    }
    if (b.connected == index)
        b.connected = -1;
}

uint8_t shutdownMode(int index)
{
    WITH_INSTRUMENT(index)
    return in.shutdownMode;
}

void setShutdownMode(int index, uint8_t mode)
{
    WITH_INSTRUMENT(index)
    in.shutdownMode = mode;
}

void setWirelessModule(int index, bool present)
{
    WITH_INSTRUMENT(index)
    in.options.wifiModuleEnable = present ? 1 : 0;
}

DeviceInfo deviceInfo(int index)
{
    WITH_INSTRUMENT(index)
    return in.device;
}

void setDeviceInfo(int index, const DeviceInfo &record)
{
    WITH_INSTRUMENT(index)
    in.device = record;
}

PortInfo portInfo(int index)
{
    WITH_INSTRUMENT(index)
    return in.port;
}

void setPortInfo(int index, const PortInfo &record)
{
    WITH_INSTRUMENT(index)
    in.port = record;
}

// Depends on the index alone and touches no shared state, so it needs no lock.
CalRefData plausibleCalRef(int index)
{
    CalRefData r;
    std::memset(&r, 0, sizeof r);
    toBcd(10020031 + index, r.wcpSerialNo);
    // A white tile: 0.80 at 360 nm rising to 0.90 by 450 nm, then nearly flat.
    for (int i = 0; i < 38; ++i)
        r.wcpData[i] = i <= 9 ? 0.80f + 0.10f * float(i) / 9.0f : 0.90f + 0.0005f * float(i - 9);
    toBcd(12345 + index, r.ambAdpSerialNo);
    for (int i = 0; i < 75; ++i)
        r.ambAdpData[i] = 1.0f + 0.02f * float(std::sin(double(i) * 0.21));
    // Since 37 is odd, each run of 256 bytes holds every byte value once, which makes a shifted or
    // cut copy show up. The index is added so that instruments have different blocks.
    for (int i = 0; i < 2048; ++i)
        r.factoryData[i] = uint8_t((i * 37 + 11 + index) & 0xFF);
    return r;
}

NetworkInfo plausibleNetwork(int index)
{
    NetworkInfo n;
    std::memset(&n, 0, sizeof n);
    n.APConnectUse = 1;
    // The first instrument, the one on USB, uses DHCP; the others have fixed addresses whose last
    // part, 50 plus the index, agrees with their port names.
    n.DHCPUse = index == 0 ? 1 : 0;
    const uint8_t ip[4] = {192, 168, 0, uint8_t(50 + index)};
    const uint8_t mask[4] = {255, 255, 255, 0};
    const uint8_t gw[4] = {192, 168, 0, 1};
    std::memcpy(n.IPAddress, ip, 4);
    std::memcpy(n.SubnetMask, mask, 4);
    std::memcpy(n.DefaultGateway, gw, 4);
    std::memcpy(n.DNS, gw, 4);
    std::snprintf(n.SSID, sizeof n.SSID, "QUORIN-LAB");
    std::snprintf(n.EncryptKey, sizeof n.EncryptKey, "sim-key-%04d", 4711 + index);
    return n;
}

} // namespace ruvudo_sim
