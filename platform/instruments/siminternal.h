#pragma once

// Hooks between the bench and the simulated SDKs (not for callers of the SDKs).
namespace simbench::detail {
void resetRuvudo();
void resetTz6();
void resetQm();
// The cable of a connected instrument is pulled, as the person does it (a fault tied to a
// moment of the host); nothing happens to one that is not connected.
void loseRuvudo();
void loseTz6();
void loseQm();
// The host has reached a moment a lost instrument may be tied to (simperson.h).
void hostMoment(int moment);
} // namespace simbench::detail
