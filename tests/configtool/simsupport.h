#pragma once

// The simulated QUORIN-3 bench as the configuration tool's tests use it: instruments
// by their place in the port list, records in the tool's own names.

#include "configtool/sdkrecords.h"
#include "platform/instruments/ruvudo_configtool_sim.h"
#include "platform/instruments/simbench.h"

#include <string>

namespace sim {

inline void reset(int count)
{
    simbench::reset();
    simbench::configure(count > 0 ? "quorin3=" + std::to_string(count) : std::string("none"));
}

inline std::string serialOf(int index)
{
    const auto list = simbench::instruments(simbench::Quorin3);
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)].serial : std::string("none");
}

// The next call of `function` fails; untouched() afterwards tells whether it was made.
inline void guard(const char *function)
{
    simbench::setResult(function, -77, 1);
}

inline bool untouched(const char *function)
{
    int code = 0;
    return simbench::scriptedResult(function, &code);
}

inline void failCall(const char *function, int code, int times = 1)
{
    simbench::setResult(function, code, times);
}

inline int connectedIndex()
{
    const std::string serial = simbench::quorin3ConnectedSerial();
    const auto list = simbench::instruments(simbench::Quorin3);
    for (size_t i = 0; i < list.size(); ++i)
        if (!serial.empty() && list[i].serial == serial)
            return int(i);
    return -1;
}

inline CalRefData committedCalRef(int index)
{
    return sameBytes<CalRefData>(simbench::quorin3CalRef(serialOf(index)));
}

inline bool hasStagedCalRef(int index)
{
    return simbench::quorin3HasStagedCalRef(serialOf(index));
}

inline NetworkInfo appliedNetwork(int index)
{
    return sameBytes<NetworkInfo>(simbench::quorin3Network(serialOf(index)));
}

inline NetworkInfo pendingNetwork(int index)
{
    return sameBytes<NetworkInfo>(simbench::quorin3PendingNetwork(serialOf(index)));
}

inline bool hasPendingNetwork(int index)
{
    return simbench::quorin3HasPendingNetwork(serialOf(index));
}

inline void powerCycle(int index)
{
    simbench::quorin3PowerCycle(serialOf(index));
}

inline uint8_t shutdownMode(int index)
{
    return simbench::quorin3ShutdownMode(serialOf(index));
}

inline void setShutdownMode(int index, uint8_t mode)
{
    simbench::quorin3SetShutdownMode(serialOf(index), mode);
}

inline void setWirelessModule(int index, bool present)
{
    simbench::quorin3SetWirelessModule(serialOf(index), present);
}

// Waits until the simulator's thread has delivered `count` callbacks since the reset
// and their handlers have returned; the time-out only ends a hang.
inline bool waitForCallbacks(int count, int timeoutMs = 10000)
{
    return simbench::quorin3WaitForCallbacks(count, timeoutMs);
}

} // namespace sim
