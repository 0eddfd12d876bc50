#pragma once

// Hooks between the bench and the simulated SDKs (not for callers of the SDKs).
namespace simbench::detail {
void resetRuvudo();
void resetTz6();
void resetQm();
} // namespace simbench::detail
