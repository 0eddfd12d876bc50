/*
 * Computes what a printed patch reflects and derives raw records, light spectra, XYZ values and
 * sRGB pixels. reflectance is the core: it turns device values into ink coverages, mixes the
 * primaries by them and adds the brightener. rawRecord puts seeded noise on that result, and srgb
 * takes such a spectrum on through reflectanceXyz. Equal arguments give equal results, since no
 * call leaves state behind that changes a later one.
 */
#include "platform/instruments/simmodel.h"

#include "platform/instruments/fogra39lmodel.h"
#include "platform/spectral/cietables.h"
#include "platform/spectral/spectralweights.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace simmodel {
namespace {

// Interpolates linearly between the two knots around the nominal tone, so a value halfway between
// them gets the mean of their coverages. ink must be 0 to 3.
double effectiveCoverage(int ink, double nominal)
{
    using namespace fogra39l;
    nominal = std::clamp(nominal, 0.0, 100.0);
    const double *c = kEffectiveCoverage[ink];
    for (int k = 1; k < kKnotCount; ++k)
        if (nominal <= kToneKnots[k])
            return c[k - 1] + (c[k] - c[k - 1]) * (nominal - kToneKnots[k - 1]) / (kToneKnots[k] - kToneKnots[k - 1]);
    return c[kKnotCount - 1];
}

// Emission of the brightener (excited by the ultraviolet part of the light): a band
// near 440 nm, added as apparent reflectance where paper shows.
double brightener(double nm)
{
    const double d = (nm - 440.0) / 20.0;
    return std::exp(-0.5 * d * d);
}
constexpr double kBrightenerM0 = 0.0; // the fit to FOGRA39L (an M0 set) already holds M0's share
constexpr double kBrightenerM1 = 0.045;
constexpr double kBrightenerM2 = -0.03;

// Spot inks: absorption bands that cycle through orange, green, violet and red.
double spotTransmission(int spot, double nm)
{
    static const double centre[4] = {470, 600, 560, 500};
    static const double width[4] = {45, 50, 40, 60};
    const double d = (nm - centre[spot % 4]) / width[spot % 4];
    return 1.0 - 0.9 * std::exp(-0.5 * d * d);
}

const spectral::TristimulusWeights &d50Weights()
{
    static const spectral::TristimulusWeights w = spectral::buildWeights(spectral::builtInIlluminant(spectral::IllD50), 0);
    return w;
}

// Holds parameters only. Callers draw from a copy, because a normal_distribution may keep a spare
// value between draws, which would make results depend on earlier calls.
std::normal_distribution<double> noise(0.0, 0.002);

} // namespace

void reflectance(const Patch &patch, Condition condition, double out[kBands])
{
    double cmyk[4] = {0, 0, 0, 0};
    int spots = 0;
    const float *v = patch.values;
    if (patch.colorFormat == 1) {
        // 255 gives 0 percent ink and 0 gives 100; black stays 0.
        for (int i = 0; i < 3; ++i)
            cmyk[i] = 100.0 - std::clamp(double(v[i]), 0.0, 255.0) / 2.55;
    } else if (patch.colorFormat >= 2) {
        for (int i = 0; i < 4; ++i)
            cmyk[i] = v[i];
        // Format 3 gives min(5, 18) - 4 = 1 spot ink; the cap keeps index 4 + s inside the 18
        // values.
        spots = std::min(patch.colorFormat + 2, 18) - 4;
    }
    double a[4];
    for (int i = 0; i < 4; ++i)
        a[i] = effectiveCoverage(i, cmyk[i]);
    double paper = 1;
    for (double x : a)
        paper *= 1 - x;
    double r[kBands] = {};
    // Each p is one overprint of the four inks, weighted by the share of paper it covers. With
    // cyan and yellow at 0.5 and the others at 0, primaries 0, 1, 4 and 5 weigh 0.25 each.
    for (int p = 0; p < 16; ++p) {
        double w = 1;
        for (int i = 0; i < 4; ++i)
            w *= (p >> i & 1) ? a[i] : 1 - a[i];
        if (w == 0)
            continue;
        for (int b = 0; b < kBands; ++b)
            r[b] += w * std::pow(fogra39l::kPrimaries[p][b], 1.0 / fogra39l::kYuleNielsenN);
    }
    // Spot inks filter the sum while it is still in the 1/n power domain, so this must precede the
    // final power. They borrow the tone curve of ink 0.
    for (int s = 0; s < spots; ++s) {
        const double cov = effectiveCoverage(0, v[4 + s]);
        paper *= 1 - cov;
        for (int b = 0; b < kBands; ++b)
            r[b] *= 1 - cov + cov * std::pow(spotTransmission(s, 360 + 10 * b), 1.0 / fogra39l::kYuleNielsenN);
    }
    const double oba = condition == M1 ? kBrightenerM1 : condition == M2 ? kBrightenerM2 : kBrightenerM0;
    // The brightener term is negative under M2, hence the floor at zero.
    for (int b = 0; b < kBands; ++b)
        out[b] = std::max(0.0, std::pow(r[b], fogra39l::kYuleNielsenN) + oba * paper * brightener(360 + 10 * b));
}

void rawRecord(const Patch &patch, uint64_t seed, float out[kRawValues])
{
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> n = noise;
    // One generator runs through all three conditions, so their noise differs while the seed still
    // fixes the whole record.
    for (int c = 0; c < 3; ++c) {
        double r[kBands];
        reflectance(patch, Condition(c), r);
        for (int b = 0; b < kBands; ++b)
            out[c * kBands + b] = float(std::max(0.0, r[b] + n(rng)));
    }
    std::fill(out + 3 * kBands, out + kRawValues, -1.0f);
}

void lightSpectrum(uint64_t seed, float out[kLightValues])
{
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> n = noise;
    const double at560 = cie::illuminantF8[(560 - cie::kVisibleFirst) / 5];
    for (int i = 0; i < kLightValues; ++i) {
        const int nm = 360 + 5 * i;
        const double v = nm < cie::kVisibleFirst ? 0.0 : cie::illuminantF8[(nm - cie::kVisibleFirst) / 5] / at560;
        out[i] = float(std::max(0.0, v + n(rng)));
    }
}

void reflectanceXyz(const float *bands38, float xyz[3])
{
    const auto &w = d50Weights();
    double s[3] = {0, 0, 0};
    // The offset of 2 skips 360 and 370 nm: weight row 0 meets the 380 nm band. The count is that
    // of the weight table, not this model's 38.
    for (int b = 0; b < spectral::kBands; ++b)
        for (int c = 0; c < 3; ++c)
            s[c] += w.w[b][c] * bands38[b + 2];
    for (int c = 0; c < 3; ++c)
        xyz[c] = float(s[c]);
}

void lightXyz(const float *light75, float xyz[3])
{
    double s[3] = {0, 0, 0};
    for (int i = 0; i < kLightValues; ++i)
        for (int c = 0; c < 3; ++c)
            s[c] += cie::cmf5(0, c, 360 + 5 * i) * light75[i];
    // A light without luminance gives XYZ of zero instead of a division by zero.
    const double k = s[1] > 0 ? 100.0 / s[1] : 0.0;
    for (int c = 0; c < 3; ++c)
        xyz[c] = float(s[c] * k);
}

void srgb(const double bands38[kBands], uint8_t rgb[3])
{
    float r[kBands];
    for (int b = 0; b < kBands; ++b)
        r[b] = float(bands38[b]);
    float xyz[3];
    reflectanceXyz(r, xyz);
    // Bradford D50 to D65, then the sRGB matrix.
    static const double adapt[3][3] = {{0.9555766, -0.0230393, 0.0631636}, {-0.0282895, 1.0099416, 0.0210077}, {0.0122982, -0.0204830, 1.3299098}};
    static const double m[3][3] = {{3.2404542, -1.5371385, -0.4985314}, {-0.9692660, 1.8760108, 0.0415560}, {0.0556434, -0.2040259, 1.0572252}};
    double d65[3];
    for (int i = 0; i < 3; ++i)
        d65[i] = (adapt[i][0] * xyz[0] + adapt[i][1] * xyz[1] + adapt[i][2] * xyz[2]) / 100.0;
    for (int i = 0; i < 3; ++i) {
        double v = m[i][0] * d65[0] + m[i][1] * d65[1] + m[i][2] * d65[2];
        v = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(std::max(v, 0.0), 1 / 2.4) - 0.055;
        // Out-of-gamut values are clipped, and adding 0.5 rounds: 0.5 becomes 128.
        rgb[i] = uint8_t(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5);
    }
}

Patch syntheticPatch(int area, int row, int column)
{
    Patch p;
    p.area = area;
    p.row = row;
    p.column = column;
    p.colorFormat = 2;
    // A small ramp set: each column steps one ink, each row another, so neighbouring
    // patches differ visibly.
    static const float steps[6] = {0, 20, 40, 60, 80, 100};
    // Area 0, row 1, column 8 sets ink 1 to steps[2] = 40 and ink 2 to steps[(1 + 1) % 6] = 40.
    // Arguments must not be negative, as they form indices.
    p.values[(area + row) % 4] = steps[column % 6];
    p.values[(area + row + 1) % 4] = steps[(row + column / 6) % 6];
    return p;
}

} // namespace simmodel
