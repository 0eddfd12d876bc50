#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

// The spectral calculation of the QUORIN-6 (TZ-6) chart reader's SDK: calculation
// options, raw records and reflectance spectra to XYZ, L*a*b*, L*C*h and status
// densities, and the user illuminant.
//
// The calculation itself is a pure function of an option set (tz6calc::Options, a
// value) and its input, so every caller that keeps its own options gets the same
// answer whatever other callers do: the colour calculators use it that way.
//
// The C functions below are the SDK's own interface, as the chart reader's
// instrument module calls it: thin wrappers over one default context, whose options
// stay in force from one call to the next, as the SDK's do. Each of them takes the
// context's lock, so a call never sees half-set options; a caller that sets options
// and then calculates must hold the lock over the whole sequence, through a
// tz6calc::DefaultContextSession, or another thread may set options in between.

// Option numbers of TZ6_SetOption.
enum : int32_t {
    TZ6_OPTION_LIGHT_SOURCE = 0, // illuminant code of the measuring light (0-15)
    TZ6_OPTION_ILLUMINANT = 1,   // illuminant code of the evaluation (0-15, 16 = that of the light)
    TZ6_OPTION_OBSERVER = 2,     // 0 two degrees, 1 ten degrees
    TZ6_OPTION_OUTPUT = 3,       // output kind, below
};

// Illuminant codes: 0 A, 1 C, 2 D50, 3 D65, 4 ID50, 5 ID65, 6-13 F2, F6, F7, F8, F9,
// F10, F11, F12, 14 the user illuminant, 15 UVCUT (A without ultraviolet), 16 Auto.

// Output kinds and the number of values each writes.
enum : int32_t {
    TZ6_OUTPUT_LAB = 0,      // 3
    TZ6_OUTPUT_LCH = 1,      // 3, hue in degrees
    TZ6_OUTPUT_XYZ = 2,      // 3, Y = 100 for the perfect white
    TZ6_OUTPUT_STATUS_T = 3, // 4 densities C, M, Y, V
    TZ6_OUTPUT_STATUS_E = 4,
    TZ6_OUTPUT_STATUS_A = 5,
    TZ6_OUTPUT_STATUS_I = 6,
    TZ6_OUTPUT_SPECTRUM = 11, // 36 reflectance values, 380-730 nm
    TZ6_OUTPUT_RAW = 12,      // the 152-value raw record itself
};

// The raw record: four 38-value blocks from 360 nm to 730 nm in 10 nm steps, M0
// (light A) at 0, M1 (D50) at 38, M2 (UV cut) at 76 and the other light sources at
// 114; -1.0 (or NaN) where nothing was measured. In the ambient and emissive modes
// positions 76-150 hold a light spectrum from 360 nm to 730 nm in 5 nm steps.
enum : int32_t {
    TZ6_RAW_RECORD_SIZE = 152,
    TZ6_SPECTRUM_SIZE = 36,
    TZ6_RAW_BLOCK_M0 = 0,
    TZ6_RAW_BLOCK_M1 = 38,
    TZ6_RAW_BLOCK_M2 = 76,
    TZ6_RAW_BLOCK_OTHER = 114,
    TZ6_RAW_BLOCK_SIZE = 38,
    TZ6_USER_ILLUMINANT_SIZE = 97, // 300-780 nm in 5 nm steps
};

// Result codes; 0 is success.
enum : int32_t {
    TZ6_CALC_OK = 0,
    TZ6_CALC_ERR_ARGUMENT = 1,   // null pointer
    TZ6_CALC_ERR_OPTION = 2,     // unknown option or value out of range
    TZ6_CALC_ERR_COUNT = 3,      // in or out count that does not fit the output kind
    TZ6_CALC_ERR_ILLUMINANT = 4, // the user illuminant is not registered or has no visible power
};

extern "C" {
// Sets one option; non-zero when the option or the value is refused (the option
// keeps its value then).
int TZ6_SetOption(int32_t *option, int32_t *value);

// Converts one raw record (*inCount 152) or reflectance spectrum (*inCount 36, 0-1)
// into the current output kind; *outCount must be the kind's value count. A raw
// record is read in the block of the light source: A from M0, D50 from M1, UVCUT from
// M2, any other from the block at 114 or, when that is empty, from M1. A block
// without data gives -1.0 in every output value and success.
int TZ6_CalculateData(float *out, int32_t *outCount, float *in, int32_t *inCount);

// Replaces the user illuminant by a spectrum of 97 values; non-zero for a null
// pointer or a value that is not finite.
int TZ6_RegisterUserIlluminant(float *spectrum);
}

namespace tz6calc {

struct UserIlluminant;

// One caller's calculation options: light source, illuminant, observer, output kind
// (the TZ6_OPTION_ numbers and their values) and the user illuminant (code 14). A
// value: copies are independent, and a copy is cheap (the user illuminant's
// spectrum and weights are shared read-only). New options are those of the SDK at
// start: D50 light and illuminant, two degrees, XYZ, no user illuminant.
class Options
{
public:
    // Sets one option as TZ6_SetOption does: TZ6_CALC_ERR_OPTION for an unknown
    // option or a value out of range, and the option keeps its value.
    int set(int32_t option, int32_t value);
    // The value of an option, -1 for an unknown option.
    int32_t get(int32_t option) const;
    // Replaces the user illuminant by a spectrum of 97 values (300-780 nm, 5 nm);
    // TZ6_CALC_ERR_ARGUMENT for a null pointer or a value that is not finite, and
    // the illuminant stays as it was.
    int setUserIlluminant(const float *spectrum);
    bool hasUserIlluminant() const { return user != nullptr; }

    int32_t lightSource() const { return values[0]; }
    int32_t illuminant() const { return values[1]; }
    int32_t observer() const { return values[2]; }
    int32_t output() const { return values[3]; }

private:
    friend int calculate(const Options &, float *, int32_t, const float *, int32_t);
    friend bool whitePoint(const Options &, int32_t, int32_t, double[3]);

    int32_t values[4] = {2, 2, 0, TZ6_OUTPUT_XYZ};
    std::shared_ptr<const UserIlluminant> user;
};

// The number of values an output kind writes, 0 for an unknown kind.
int valueCount(int32_t output);

// Converts one raw record (inCount 152) or reflectance spectrum (inCount 36) under
// the options given, exactly as TZ6_CalculateData does under the same options. Takes
// no lock and touches no shared state: safe on any thread.
int calculate(const Options &options, float *out, int32_t outCount, const float *in, int32_t inCount);

// The white point of an illuminant code (16 the light source's) and observer under
// the options given (Y = 100); false when the illuminant has none.
bool whitePoint(const Options &options, int32_t illuminant, int32_t observer, double xyz[3]);

// The default context, the one the C functions use.
// The current value of one of its options, -1 for an unknown option.
int32_t currentOption(int32_t option);
// A copy of its options (their state at the moment of the call).
Options defaultOptions();
// The white point of an illuminant code and observer under its options.
bool whitePoint(int32_t illuminant, int32_t observer, double xyz[3]);

// Holds the default context's lock for one sequence of option changes and
// calculations, the way the instrument module fetches a patch: options 0-2, option 3
// to the raw kind, the record, option 3 to XYZ, three values; the options stay so
// afterwards, for every caller of the C functions. No other thread sets options or
// calculates in the default context while a session lives. On the session's own
// thread the C functions may be called inside it too (the lock is recursive), so a
// module written against the SDK's interface makes its sequence atomic by opening a
// session around it. Keep a session short: other callers of the C functions wait.
class DefaultContextSession
{
public:
    DefaultContextSession();
    ~DefaultContextSession();
    DefaultContextSession(const DefaultContextSession &) = delete;
    DefaultContextSession &operator=(const DefaultContextSession &) = delete;

    // The default context's options themselves: set() changes them for every later
    // call in the default context.
    Options &options();
    // TZ6_CalculateData under the options as they stand.
    int calculate(float *out, int32_t outCount, const float *in, int32_t inCount) const;

private:
    std::unique_lock<std::recursive_mutex> guard;
};

} // namespace tz6calc
