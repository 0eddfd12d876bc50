#pragma once

// CIE tables that the spectral calculation integrates with, at their published
// 5 nm sampling. The sources are named beside the data in cietables.cpp.
namespace cie {

// Colour-matching functions: 360 nm to 830 nm.
constexpr int kCmfFirst = 360;
constexpr int kCmfLast = 830;
constexpr int kCmfCount = (kCmfLast - kCmfFirst) / 5 + 1;

// Daylight basis functions and D65: 300 nm to 830 nm.
constexpr int kDaylightFirst = 300;
constexpr int kDaylightCount = (830 - kDaylightFirst) / 5 + 1;

// Illuminant C and the fluorescent illuminants: 380 nm to 780 nm.
constexpr int kVisibleFirst = 380;
constexpr int kVisibleCount = (780 - kVisibleFirst) / 5 + 1;

extern const double cie1931_xbar[kCmfCount];
extern const double cie1931_ybar[kCmfCount];
extern const double cie1931_zbar[kCmfCount];
extern const double cie1964_xbar[kCmfCount];
extern const double cie1964_ybar[kCmfCount];
extern const double cie1964_zbar[kCmfCount];

extern const double daylightS0[kDaylightCount];
extern const double daylightS1[kDaylightCount];
extern const double daylightS2[kDaylightCount];
extern const double illuminantD65[kDaylightCount];

extern const double illuminantCUltraviolet[4];
extern const double illuminantC[kVisibleCount];
extern const double illuminantF2[kVisibleCount];
extern const double illuminantF6[kVisibleCount];
extern const double illuminantF7[kVisibleCount];
extern const double illuminantF8[kVisibleCount];
extern const double illuminantF9[kVisibleCount];
extern const double illuminantF10[kVisibleCount];
extern const double illuminantF11[kVisibleCount];
extern const double illuminantF12[kVisibleCount];

// The colour-matching function of an observer (0: 2 degrees, 1: 10 degrees) and
// component (0 x-bar, 1 y-bar, 2 z-bar) at a wavelength that is a multiple of 5 nm;
// 0 outside 360-830 nm.
double cmf5(int observer, int component, int wavelength);

} // namespace cie
