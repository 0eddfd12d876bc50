#pragma once

// What the RUVUDO simulator keeps per instrument for the configuration tool's calls
// (not for callers of the SDK).

#include "platform/instruments/ruvudo.h"

#include <functional>
#include <string>

namespace simbench::detail {

struct Quorin3Extra
{
    // A network record set is applied when the instrument is switched off and on.
    TZX_NetworkInfo pendingNetwork{};
    bool hasPendingNetwork = false;
    uint8_t shutdownMode = 2;
    uint8_t wifiModule = 1;
    uint8_t mac[6] = {0, 0, 0, 0, 0, 0};
};

struct Quorin3View
{
    const std::string &serial;
    TZX_NetworkInfo &network;
    TZX_CalRefData &calref;
    TZX_CalRefData &staged;
    bool &hasStaged;
    Quorin3Extra &extra;
};

// Under the SDK's lock, calls f with the stored state of the instrument with that
// serial, or of the connected one when serial is empty. False when there is none.
bool withQuorin3(const std::string &serial, const std::function<void(Quorin3View)> &f);

// Plausible factory and network state of a new instrument.
void plausibleQuorin3(const std::string &serial, int port, Quorin3View state);

// A read-back fault armed for the first CALREFDATA read after the next WriteSector.
enum class ReadBackFault { None, Corrupt, Fail };
// What a read that fails this way returns.
constexpr int32_t kReadBackFailed = -9993;
ReadBackFault takeReadBackFault();  // at a read: the armed fault, then none
void armReadBackFault();            // at a WriteSector: a requested fault becomes armed
void resetConfigToolState();

} // namespace simbench::detail
