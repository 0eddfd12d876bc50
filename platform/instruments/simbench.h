#pragma once

#include "platform/instruments/simmodel.h"

#include <cstdint>
#include <string>
#include <vector>

// The simulated bench behind RUVUDO, TZ6SDK and libqmAPI: which instruments are
// reachable, the chart under (hand-helds) or inside (chart reader) each, button
// presses, scripted events and failures, and timing. Tests drive it directly; the
// program sets it once from the environment variable QS_SIMULATED_INSTRUMENTS (or a
// setting holding the same text, passed to configure()).
//
// All functions are thread-safe.
namespace simbench {

enum Family { Quorin3 = 0, ChartReader = 1, Tz4Family = 2 };

struct Instrument
{
    Family family = Quorin3;
    int port = 1;          // how it is attached: 1 USB, 0 network
    bool wireless = false; // its wireless LAN set up (on, fixed address) for use on a network
    std::string name;      // QUORIN-3 and chart reader; empty for the TZ-4 family
    std::string serial;    // decimal digits (QUORIN-3, TZ-4 family) or 8 characters (chart reader)
    int model = 100;       // TZ-4 family: 100 TZ-4, 200 TZ-2 family
    int firmware[3] = {1, 4, 2};
};

// Back to the start: the instruments of QS_SIMULATED_INSTRUMENTS (default one per
// family), the default chart, no placed reading, no scripted results, seed 1, quick
// timing. Waits until no simulator thread is inside a callback.
void reset();

// Takes a text such as "quorin3=2,tz6=1,tz4=1,tz2=1" (counts per family; "none" for
// no instrument); unknown words are ignored. Returns false when nothing was understood.
bool configure(const std::string &text);
// The text of the environment variable, or the default "quorin3=1,tz6=1,tz4=1".
std::string configurationFromEnvironment();

void clearInstruments();
void addInstrument(const Instrument &instrument);
std::vector<Instrument> instruments(Family family);

// ---- The chart ----
// Patches as the chart definition holds them (0-based area, row, column). Without a
// chart set here the patches come from the chart the host program has loaded
// (loadedtarget.h, of `sheet` or its current sheet); a position that neither holds
// reads as a synthetic patch.
void setChart(const std::vector<simmodel::Patch> &patches);
simmodel::Patch patchAt(int area, int row, int column, int sheet = -1);
// The patches of one row of an area, ordered by column (a strip reading).
std::vector<simmodel::Patch> rowOf(int area, int row, int sheet = -1);

// Where a hand-held reading takes its patch: the test's placement when set, else the
// geometry given with followGeometry, else the host program's position (loadedtarget.h).
void placeReading(int area, int row, int column);
void clearPlacement();
void followGeometry(int area, int row, int column);
void readingPosition(int *area, int *row, int *column);

// ---- Scripted results ----
// The next `times` calls of an SDK function (by its name, e.g. "TZX_Connect") return
// `code` instead of their own result; times < 0: until cleared.
void setResult(const std::string &function, int code, int times = 1);
void clearResults();
// The SDKs ask here: true and the code when a result is scripted for the call.
bool scriptedResult(const char *function, int *code);

// Seed of the measurement noise; every reading draws from seed, instrument and count.
void setSeed(uint64_t seed);
uint64_t nextNoiseSeed();

// Milliseconds a simulated measurement takes (default 20) and a scan (default 20).
void setMeasureDuration(int ms);
int measureDuration();

// ---- QUORIN-3 (RUVUDO) ----
void quorin3PressButton();                    // a measurement as the instrument's button starts it
void quorin3Event(int code, int value = 0);   // any event code straight to the callback
void quorin3Disconnect();                     // the cable is pulled: event 6
void quorin3SetBatteryLow(bool low);
void quorin3FailNextCalibration();
int quorin3CallbackThreadCalls();             // callbacks returned so far (tests check the thread)
// Blocks until `count` callbacks have returned since the reset; false after timeoutMs.
bool quorin3WaitForCallbacks(int count, int timeoutMs);
// Blocks until what the SDK's thread was given has run its course (the simulated
// person's watching aside): a test shows that something did not happen. False after
// timeoutMs.
bool quorin3WaitUntilQuiet(int timeoutMs);
// The simulated person at a connected QUORIN-3 looks at it and at the host program
// every 20 ms; these count the looks and the measurements the person started, so
// that a test sees the person had the time to measure (the pace and a few looks)
// and did not.
int quorin3PersonLooks();
int quorin3PersonReadings();
// While held, a reading that has started (the instrument says it is measuring) does not
// end until the test lets it: a test acts at a known point of a reading, however busy
// the machine. Releasing the hold ends every reading held; off after reset().
void quorin3HoldReadings(bool hold);
int quorin3HeldReadings();
// Lets the oldest held reading end as it would have; false when none is held.
bool quorin3ReleaseReading();

// ---- Chart reader (TZ6SDK) ----
// The chart that the next feed pulls in: barcode kind ("TZ-6" for a readable one, empty
// for none), prefix (4 characters) and text.
void tz6SetBarcode(const std::string &kind, const std::string &prefix, const std::string &text);
void tz6InsertChart();                        // paper in: the SDK runs feed, scan, ...
void tz6Status(int status, int count = 0);    // any status straight to the callback
void tz6SetRecognitionMismatch(bool mismatch); // recognised patch count one below the definition
void tz6ShiftMeasurePoint(int index, int dx, int dy);
void tz6DropMeasurePoint(int index);          // the point reads (-1, -1)
void tz6SetOutOfChartIndex(int index);        // that result reports area 99
void tz6SetOtherComputer(bool holds);         // status 0: another computer holds the device
void tz6SetPatchCountOverride(int count);     // the SDK reports more patches than it has (< 0: off)
void tz6SetImageSizeMismatch(bool mismatch);  // the scan's width disagrees with its bytes
bool tz6WaitUntilQuiet(int timeoutMs);         // as quorin3WaitUntilQuiet

// ---- TZ-4 family (libqmAPI) ----
// The button words that DIGetButtonStatus reports until the next call here.
void tz4SetButton(int scanWord, int pressWord);
void tz4Lose();                               // the instrument is unplugged
void tz4SetScanSamples(int samples);          // samples of a scan, including the two extra
void tz4FailNext(const std::string &function); // one failure of a DI function

} // namespace simbench
