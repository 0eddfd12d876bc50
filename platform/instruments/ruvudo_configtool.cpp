/*
 * Answers the configuration tool's power-off and option calls in the simulator and gives the bench
 * direct access to the same stored state. Instrument state is reached through withQuorin3, which
 * runs a callback under the SDK's lock; the SDK calls pass an empty serial, meaning the connected
 * instrument, while most bench functions name one. An SDK call lets a scripted result take over
 * first, then checks its argument, then the connection. Read-back faults and the count of
 * power-off writes live here, outside the instruments, until resetConfigToolState clears them.
 */
#include "platform/instruments/ruvudo_configtool.h"

#include "platform/instruments/ruvudo_configtool_internal.h"
#include "platform/instruments/ruvudo_configtool_sim.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// A fault passes through two stages: it waits in requested until a sector write moves it to armed,
// and the read that takes it clears it. Reads made before the write therefore don't use it up.
struct Faults
{
    std::mutex lock;
    simbench::detail::ReadBackFault requested = simbench::detail::ReadBackFault::None;
    simbench::detail::ReadBackFault armed = simbench::detail::ReadBackFault::None;
};

Faults &faults()
{
    static Faults f;
    return f;
}

// Atomic because it is counted before withQuorin3 takes the SDK's lock.
std::atomic<int> shutdownWrites{0};

// Fills from the last byte, two decimal digits to a byte: 10020031 becomes 10 02 00 31 in hex.
// Digits beyond the lowest eight are dropped.
void toBcd(long serial, uint8_t out[4])
{
    for (int i = 3; i >= 0; --i) {
        const int two = int(serial % 100);
        serial /= 100;
        out[i] = uint8_t((two / 10) << 4 | (two % 10));
    }
}

// True when a scripted result replaces the call; otherwise *result is left untouched.
bool scripted(const char *function, int32_t *result)
{
    int code;
    if (!simbench::scriptedResult(function, &code))
        return false;
    *result = code;
    return true;
}

} // namespace

namespace simbench::detail {

// The values that vary come from the serial and the port, so the same instrument gets the same
// state on each run. A serial that doesn't start with a number counts as 0.
void plausibleQuorin3(const std::string &serial, int port, Quorin3View s)
{
    const long number = std::strtol(serial.c_str(), nullptr, 10);
    // A white tile: 0.80 at 360 nm rising to 0.90 by 450 nm, then nearly flat.
    toBcd(10020031 + number % 1000, s.calref.bytes);
    // The 38 floats from byte 4 end at byte 156, where the adapter's serial begins, so a longer
    // loop would run into it. They are copied bytewise because the block is a plain byte array
    // with no float alignment.
    for (int i = 0; i < 38; ++i) {
        const float v = i <= 9 ? 0.80f + 0.10f * float(i) / 9.0f : 0.90f + 0.0005f * float(i - 9);
        std::memcpy(s.calref.bytes + 4 + 4 * i, &v, 4);
    }
    // The ambient light adapter's response, near 1 across 360-730 nm.
    for (int i = 0; i < 75; ++i) {
        const float v = 1.0f + 0.02f * float(std::sin(double(i) * 0.21));
        std::memcpy(s.calref.bytes + TZX_CALREF_ADAPTER_VALUES + 4 * i, &v, 4);
    }
    // For a non-negative number the host part lies between 50 and 149, clear of the gateway's 1;
    // serial 3100118 gives 68.
    const uint8_t host = uint8_t(50 + number % 100);
    const uint8_t address[4] = {192, 168, 0, host};
    const uint8_t mask[4] = {255, 255, 255, 0};
    const uint8_t gateway[4] = {192, 168, 0, 1};
    std::memcpy(s.network.address, address, 4);
    std::memcpy(s.network.subnetMask, mask, 4);
    std::memcpy(s.network.gateway, gateway, 4);
    std::memcpy(s.network.dns, gateway, 4);
    s.network.dhcp = port == 1 ? 1 : 0;
    std::snprintf(s.network.securityKey, sizeof s.network.securityKey, "sim-key-%s", serial.c_str());
    // The last three bytes are the low 24 bits of the number, so serials below 16777216 get
    // distinct addresses.
    const uint8_t mac[6] = {0x00, 0x1B, 0x63, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)};
    std::memcpy(s.extra.mac, mac, 6);
}

ReadBackFault takeReadBackFault()
{
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.lock);
    const ReadBackFault armed = f.armed;
    f.armed = ReadBackFault::None;
    return armed;
}

// With nothing requested an armed fault stays armed, so a second sector write doesn't cancel one
// that no read has taken yet.
void armReadBackFault()
{
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.lock);
    if (f.requested != ReadBackFault::None) {
        f.armed = f.requested;
        f.requested = ReadBackFault::None;
    }
}

void resetConfigToolState()
{
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.lock);
    f.requested = f.armed = ReadBackFault::None;
    shutdownWrites = 0;
}

} // namespace simbench::detail

using simbench::detail::Quorin3View;
using simbench::detail::withQuorin3;

extern "C" {

int32_t TZX_GetShutdownTime(uint8_t *mode)
{
    int32_t result;
    if (scripted("TZX_GetShutdownTime", &result))
        return result;
    if (!mode)
        return TZX_ERR_ARGUMENT;
    return withQuorin3({}, [&](Quorin3View s) { *mode = s.extra.shutdownMode; }) ? TZX_OK : TZX_ERR_NOT_CONNECTED;
}

int32_t TZX_SetShutdownTime(const uint8_t *mode)
{
    // Counted before any check, so scripted and refused calls are included.
    ++shutdownWrites;
    int32_t result;
    if (scripted("TZX_SetShutdownTime", &result))
        return result;
    if (!mode || *mode > 3)
        return TZX_ERR_ARGUMENT;
    return withQuorin3({}, [&](Quorin3View s) { s.extra.shutdownMode = *mode; }) ? TZX_OK : TZX_ERR_NOT_CONNECTED;
}

int32_t TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(TZX_ActionOptionData *data)
{
    int32_t result;
    if (scripted("TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA", &result))
        return result;
    if (!data)
        return TZX_ERR_ARGUMENT;
    return withQuorin3({},
                       [&](Quorin3View s) {
                           // The record is cleared only once an instrument is found; without a
                           // connection the caller's buffer keeps its contents.
                           std::memset(data, 0, sizeof *data);
                           data->wifiModuleEnable = s.extra.wifiModule;
                       })
               ? TZX_OK
               : TZX_ERR_NOT_CONNECTED;
}

} // extern "C"

namespace simbench {

namespace {
// Copies one value out while the SDK's lock is held, so the caller never holds a reference into
// the stored state. An unknown serial gives a value-initialised T: zeros or false. Callers spell
// out T because it can't be deduced from a lambda.
template<typename T>
T readState(const std::string &serial, T (*get)(Quorin3View))
{
    T value{};
    withQuorin3(serial, [&](Quorin3View s) { value = get(s); });
    return value;
}
} // namespace

std::string quorin3ConnectedSerial()
{
    std::string serial;
    withQuorin3({}, [&](Quorin3View s) { serial = s.serial; });
    return serial;
}

TZX_NetworkInfo quorin3Network(const std::string &serial)
{
    return readState<TZX_NetworkInfo>(serial, [](Quorin3View s) { return s.network; });
}

// Replaces the applied record at once. A pending record is kept and still overwrites this one at
// the next power cycle.
void quorin3SetNetwork(const std::string &serial, const TZX_NetworkInfo &record)
{
    withQuorin3(serial, [&](Quorin3View s) { s.network = record; });
}

bool quorin3HasPendingNetwork(const std::string &serial)
{
    return readState<bool>(serial, [](Quorin3View s) { return s.extra.hasPendingNetwork; });
}

TZX_NetworkInfo quorin3PendingNetwork(const std::string &serial)
{
    return readState<TZX_NetworkInfo>(serial, [](Quorin3View s) { return s.extra.pendingNetwork; });
}

void quorin3PowerCycle(const std::string &serial)
{
    withQuorin3(serial, [](Quorin3View s) {
        if (s.extra.hasPendingNetwork) {
            s.network = s.extra.pendingNetwork;
            s.extra.hasPendingNetwork = false;
        }
    });
}

TZX_CalRefData quorin3CalRef(const std::string &serial)
{
    return readState<TZX_CalRefData>(serial, [](Quorin3View s) { return s.calref; });
}

void quorin3SetCalRef(const std::string &serial, const TZX_CalRefData &record)
{
    withQuorin3(serial, [&](Quorin3View s) { s.calref = record; });
}

bool quorin3HasStagedCalRef(const std::string &serial)
{
    return readState<bool>(serial, [](Quorin3View s) { return s.hasStaged; });
}

TZX_CalRefData quorin3StagedCalRef(const std::string &serial)
{
    return readState<TZX_CalRefData>(serial, [](Quorin3View s) { return s.staged; });
}

// Takes effect only after the next sector write. A later request of either kind replaces one that
// is still waiting.
void quorin3CorruptNextReadBack()
{
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.lock);
    f.requested = detail::ReadBackFault::Corrupt;
}

void quorin3FailNextReadBack()
{
    Faults &f = faults();
    std::lock_guard<std::mutex> g(f.lock);
    f.requested = detail::ReadBackFault::Fail;
}

uint8_t quorin3ShutdownMode(const std::string &serial)
{
    return readState<uint8_t>(serial, [](Quorin3View s) { return s.extra.shutdownMode; });
}

// Goes past the SDK call, so neither its range check nor the write count applies.
void quorin3SetShutdownMode(const std::string &serial, uint8_t mode)
{
    withQuorin3(serial, [&](Quorin3View s) { s.extra.shutdownMode = mode; });
}

int quorin3ShutdownWrites()
{
    return shutdownWrites;
}

void quorin3SetWirelessModule(const std::string &serial, bool present)
{
    withQuorin3(serial, [&](Quorin3View s) { s.extra.wifiModule = present ? 1 : 0; });
}

void quorin3SetMacAddress(const std::string &serial, const uint8_t mac[6])
{
    withQuorin3(serial, [&](Quorin3View s) { std::memcpy(s.extra.mac, mac, 6); });
}

} // namespace simbench
