#pragma once

#include <cstdint>

// The spectral calculation of the QUORIN-6 (TZ-6) chart reader's SDK: calculation
// options, raw records and reflectance spectra to XYZ, L*a*b*, L*C*h and status
// densities, and the one user illuminant.
//
// The options are global to the process: the chart reader's instrument module sets
// them on its event thread for every patch it fetches, the colour calculator on the
// GUI thread when its preparation changes. Each call takes one lock, so a call never
// sees half-set options; a sequence of calls is not atomic.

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
// The current value of an option, -1 for an unknown option (for diagnostics and tests).
int32_t currentOption(int32_t option);
// The white point of an illuminant code and observer in the current state (Y = 100),
// false when the illuminant has none.
bool whitePoint(int32_t illuminant, int32_t observer, double xyz[3]);
} // namespace tz6calc
