#pragma once

// Control of the simulated QUORIN-3 bench behind the RUVUDO calls of the
// configuration tool. Tests and the screenshot runs set it up; the program started
// from the build reads the number of instruments from QS_SIM_QUORIN3 (default 1).

#include "platform/instruments/ruvudo_configtool.h"

#include <string>

namespace ruvudo_sim {

// Puts the bench back to its plausible start: count instruments (0 to 8), none
// connected, no staged record, no pending network record, no injected failure,
// the event queue drained. The registered event handler stays.
void reset(int count);
int instrumentCount();

// After `skip` successful calls, the next `times` calls (-1: every call) of the SDK
// function `name` ("TZX_Connect", "TZX_JIG_SetFactoryCalib_WriteSector", ...)
// fail with `code`.
void failCall(const std::string &name, int32_t code = -1, int times = -1, int skip = 0);
void clearFailures();
// How often `name` was called since the last reset (failed calls included).
int callCount(const std::string &name);

// The first TZX_JIG_GetFactoryCalib_CALREFDATA after the next WriteSector returns
// the record with one byte of the factory data changed, as a faulty read-back would.
void corruptNextReadBack();

// Queues a device event; the simulator's own thread calls the handler with it.
void sendEvent(int32_t code, int64_t rawDataCount = 0, int32_t error = 0);
// Waits until every queued event has been delivered.
void flushEvents();

int connectedIndex(); // -1 when none

// State of instrument `index`.
CalRefData committedCalRef(int index);
void setCommittedCalRef(int index, const CalRefData &record);
bool hasStagedCalRef(int index);
CalRefData stagedCalRef(int index);
NetworkInfo appliedNetwork(int index);
void setAppliedNetwork(int index, const NetworkInfo &record);
bool hasPendingNetwork(int index);
NetworkInfo pendingNetwork(int index);
// Switching the instrument off and on applies a network record that was set.
void powerCycle(int index);
uint8_t shutdownMode(int index);
void setShutdownMode(int index, uint8_t mode);
void setWirelessModule(int index, bool present);
DeviceInfo deviceInfo(int index);
void setDeviceInfo(int index, const DeviceInfo &record);
PortInfo portInfo(int index);
void setPortInfo(int index, const PortInfo &record);

// The plausible records a fresh bench starts from.
CalRefData plausibleCalRef(int index);
NetworkInfo plausibleNetwork(int index);

} // namespace ruvudo_sim
