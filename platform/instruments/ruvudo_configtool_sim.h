#pragma once

// Control of what the simulated QUORIN-3 keeps for the configuration tool: the network
// record waiting for a power cycle, the factory calibration record (committed and
// staged), the auto power-off mode, the wireless module and the MAC address. Serials
// are the bench's (simbench::Instrument::serial); an empty serial means the connected
// instrument. Thread-safe.

#include "platform/instruments/ruvudo_configtool.h"
#include "platform/instruments/simbench.h"

#include <string>

namespace simbench {

std::string quorin3ConnectedSerial(); // empty when none is connected

TZX_NetworkInfo quorin3Network(const std::string &serial);
void quorin3SetNetwork(const std::string &serial, const TZX_NetworkInfo &record);
bool quorin3HasPendingNetwork(const std::string &serial);
TZX_NetworkInfo quorin3PendingNetwork(const std::string &serial);
// The instrument is switched off and on: a network record set since is applied.
void quorin3PowerCycle(const std::string &serial);

TZX_CalRefData quorin3CalRef(const std::string &serial);
void quorin3SetCalRef(const std::string &serial, const TZX_CalRefData &record);
bool quorin3HasStagedCalRef(const std::string &serial);
TZX_CalRefData quorin3StagedCalRef(const std::string &serial);
// The first CALREFDATA read after the next WriteSector returns the record with one
// byte changed (corrupt) or fails (-9993).
void quorin3CorruptNextReadBack();
void quorin3FailNextReadBack();

uint8_t quorin3ShutdownMode(const std::string &serial);
void quorin3SetShutdownMode(const std::string &serial, uint8_t mode);
int quorin3ShutdownWrites(); // TZX_SetShutdownTime calls since the last reset
void quorin3SetWirelessModule(const std::string &serial, bool present);
void quorin3SetMacAddress(const std::string &serial, const uint8_t mac[6]);

} // namespace simbench
