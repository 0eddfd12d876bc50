#pragma once

#include <cstdint>
#include <string>

// The person at the simulated instruments. In the running program the simulators act
// as hardware does for someone standing at it: the chart reader takes the sheets of
// the open chart one after another once a measurement waits for them, the hand-helds
// measure patch after patch (row after row in scan mode) while a measurement waits, and
// the TZ-4 family is calibrated by its button. What the person does, how fast and which
// fault strikes come from the environment:
//
//   QS_SIM_PERSON          auto (default) or off: with off nothing happens unless a
//                          test drives the bench (simbench.h)
//   QS_SIM_PACE_MS         the person's pause before each action, default 300
//   QS_SIM_FAULT           cable, calibration, cover, wrongchart, readfail or battery,
//                          optionally followed by ":N": it strikes after N readings
//                          (cable, readfail, battery; default 2) or at the N+1st
//                          calibration or sheet (calibration, cover, wrongchart;
//                          default 0, the first); or lost:device-done or
//                          lost:chart-open: the cable of the connected instrument is
//                          pulled the moment the host announces it (loadedtarget.h),
//                          whatever the clock says
//   QS_SIM_TZ4_CALIBRATION needed (default), recommended or done: the TZ-4 family's
//                          own calibration state when it is connected
//
// A fault strikes once in a run of the program; reconnecting afterwards works again.
// All functions are thread-safe.
namespace simperson {

enum class Fault { None, Cable, Calibration, Cover, WrongChart, ReadFail, Battery, Lost };
// The host's moments a lost instrument can be tied to: the instrument connected,
// calibrated and let go by its window (what a workflow's next step takes over), and the
// instrument taken over for measuring, as the chart is opened for it.
enum class Moment { None, DeviceDone, ChartOpen };
enum class Tz4Calibration { Needed, Recommended, Done };

struct Settings
{
    bool active = true;
    int paceMs = 300;
    Fault fault = Fault::None;
    int after = 2;
    Moment moment = Moment::None; // Fault::Lost only
    Tz4Calibration tz4Calibration = Tz4Calibration::Needed;
};

// Read from the environment on first use and by reload().
Settings settings();
void reload();
// Replaces the settings (tests); the fault is armed again.
void set(const Settings &settings);

bool active();
int paceMs();

// Parses "readfail:5", "lost:device-done" and the like; false when the text names no
// fault.
bool parseFault(const std::string &text, Fault *fault, int *after, Moment *moment = nullptr);

// True once, when `fault` is the injected one and `done` readings (patches, strips,
// sheets: the caller's count) have been made; it is then used up.
bool strike(Fault fault, int done);
// The same for a strike planned earlier: only while the settings are those of
// `epoch` (see epoch()), so that a planned fault of an earlier run strikes nothing.
bool strike(Fault fault, int done, uint64_t epoch);
// True once, when a lost instrument is the injected fault and tied to `moment`.
bool strikeAt(Moment moment);
// The reading count at which `fault` will strike, or -1 when it will not.
int pendingAt(Fault fault);

// Grows with every reload() and set(): the simulators count readings (and the TZ-4
// family its calibration) afresh from then on, as after a new start of the program.
uint64_t epoch();

} // namespace simperson
