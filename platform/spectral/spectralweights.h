#pragma once

#include <array>

// Tristimulus weights for 36-band reflectance spectra (380-730 nm, 10 nm steps)
// that reproduce an integration at 1 nm, in the manner of ASTM E308: the
// reflectance between two bands is the Lagrange interpolation of its neighbours
// (cubic inside, quadratic in the first and last interval), and outside 380-730 nm
// it stays at the end value, so the weights of those wavelengths fall to the end
// bands. The weights are normalised to Y = 100 for the perfect white.
namespace spectral {

constexpr int kBands = 36;
constexpr int kFirstBand = 380;
constexpr int kBandStep = 10;

// 1 nm grid from 300 nm to 830 nm.
constexpr int kGridFirst = 300;
constexpr int kGridLast = 830;
constexpr int kGridCount = kGridLast - kGridFirst + 1;
using Grid = std::array<double, kGridCount>;

// Illuminant codes of the chart reader's calculation.
enum IlluminantCode {
    IllA = 0,
    IllC = 1,
    IllD50 = 2,
    IllD65 = 3,
    IllID50 = 4,
    IllID65 = 5,
    IllF2 = 6,
    IllF6 = 7,
    IllF7 = 8,
    IllF8 = 9,
    IllF9 = 10,
    IllF10 = 11,
    IllF11 = 12,
    IllF12 = 13,
    IllUser = 14,
    IllUvCut = 15,
    IllAuto = 16,
};

// The relative spectral power of a built-in illuminant on the 1 nm grid (codes
// 0-13 and 15); all zeros for any other code.
Grid builtInIlluminant(int code);

// A spectrum of 97 values from 300 nm to 780 nm in 5 nm steps on the 1 nm grid
// (linear between samples, 0 above 780 nm).
Grid illuminantFrom97(const float *spectrum);

// Colour-matching function on the 1 nm grid: the 5 nm tables interpolated with
// Sprague's formula (CIE 167), 0 outside 360-830 nm.
const Grid &colourMatchingFunction(int observer, int component);

struct TristimulusWeights
{
    double w[kBands][3];
    // X, Y, Z of the perfect white (the column sums of w); Y is 100 unless the
    // illuminant has no power in the visible range, when all weights are 0.
    double white[3];
};

TristimulusWeights buildWeights(const Grid &illuminant, int observer);

} // namespace spectral
