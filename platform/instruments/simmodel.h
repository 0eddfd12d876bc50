#pragma once

#include <cstdint>

// The ink-on-paper model behind the simulated instruments: Yule-Nielsen spectral
// Neugebauer of CMYK on a coated paper with optical brightener, fitted to
// FOGRA39L.ti3 (fogra39lmodel.h). RGB is printed as CMY; channels beyond four are
// spot inks laid over the CMYK print. Spectra are 38 bands from 360 nm to 730 nm.
namespace simmodel {

constexpr int kBands = 38;
constexpr int kRawValues = 152;
constexpr int kLightValues = 75; // 360-730 nm in 5 nm steps

enum Condition { M0 = 0, M1 = 1, M2 = 2 };

// Device values as a chart patch holds them: colorFormat 1 RGB (3 values 0-255),
// 2 CMYK (0-100), n >= 3 CMYK and n - 2 spot inks (0-100). Any other format gives
// the paper.
struct Patch
{
    int area = 0;
    int row = 0;
    int column = 0;
    int colorFormat = 2;
    float values[18] = {};
};

// Reflectance (0-1) of a patch under a measurement condition: M1 adds the
// brightener's emission near 440 nm, M0 carries less of it, M2 (UV cut) none.
void reflectance(const Patch &patch, Condition condition, double out[kBands]);

// The 152-value raw record: M0 at 0, M1 at 38, M2 at 76, -1.0 at 114-151 (no other
// condition measured), each band with Gaussian noise of sigma 0.002 drawn from seed.
void rawRecord(const Patch &patch, uint64_t seed, float out[kRawValues]);

// The light of the ambient and emissive modes: CIE F8 in relative units (1.0 at 560 nm)
// with the same noise.
void lightSpectrum(uint64_t seed, float out[kLightValues]);

// D50, 2 degree XYZ (Y = 100 for the perfect white) of a 38-band reflectance, and of a
// 75-value light spectrum (Y normalised to 100 for the light itself).
void reflectanceXyz(const float *bands38, float xyz[3]);
void lightXyz(const float *light75, float xyz[3]);

// 8-bit sRGB of a reflectance (D50 XYZ adapted to D65 with Bradford), for the scans.
void srgb(const double bands38[kBands], uint8_t rgb[3]);

// A deterministic patch for a position that the chart does not hold.
Patch syntheticPatch(int area, int row, int column);

} // namespace simmodel
