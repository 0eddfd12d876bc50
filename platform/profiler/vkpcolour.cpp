/*
 * Converts between XYZ, L*a*b* and reflectance spectra, and measures colour differences. The two
 * L*a*b* directions rest on a matched pair of helper curves, so one undoes the other when given
 * the same white. Spectra are weighted by a fixed table of observer and illuminant values, while
 * the colour difference is left to Little CMS. Apart from constants, the only shared state is one
 * library context, created on first use.
 */
#include "platform/profiler/vkpcolour.h"

#include <algorithm>
#include <cmath>

namespace {

void silentErrors(cmsContext, cmsUInt32Number, const char*)
{
}

// The scale of d50 does not matter, because spectrumToXyz divides by a sum that contains it too.
struct SpectralRow {
    int nm;
    double x, y, z;
    double d50;
};

// CIE 1931 2-degree colour matching functions and CIE D50, 10 nm steps.
constexpr SpectralRow spectralTable[] = {
    {380, 0.001368, 3.9e-05, 0.00645, 24.5},
    {390, 0.004243, 0.00012, 0.02005, 29.8},
    {400, 0.01431, 0.000396, 0.06785, 49.3},
    {410, 0.04351, 0.00121, 0.2074, 56.5},
    {420, 0.13438, 0.004, 0.6456, 60},
    {430, 0.2839, 0.0116, 1.3856, 57.8},
    {440, 0.34828, 0.023, 1.74706, 74.8},
    {450, 0.3362, 0.038, 1.77211, 87.2},
    {460, 0.2908, 0.06, 1.6692, 90.6},
    {470, 0.19536, 0.09098, 1.28764, 91.4},
    {480, 0.09564, 0.13902, 0.81295, 95.2},
    {490, 0.03201, 0.20802, 0.46518, 92},
    {500, 0.0049, 0.323, 0.272, 95.7},
    {510, 0.0093, 0.503, 0.1582, 96.6},
    {520, 0.06327, 0.71, 0.07825, 97.1},
    {530, 0.1655, 0.862, 0.04216, 102.1},
    {540, 0.2904, 0.954, 0.0203, 100.8},
    {550, 0.43345, 0.99495, 0.00875, 102.3},
    {560, 0.5945, 0.995, 0.0039, 100},
    {570, 0.7621, 0.952, 0.0021, 97.7},
    {580, 0.9163, 0.87, 0.00165, 98.9},
    {590, 1.0263, 0.757, 0.0011, 93.5},
    {600, 1.0622, 0.631, 0.0008, 97.7},
    {610, 1.0026, 0.503, 0.00034, 99.3},
    {620, 0.85445, 0.381, 0.00019, 99},
    {630, 0.6424, 0.265, 5e-05, 95.7},
    {640, 0.4479, 0.175, 2e-05, 98.8},
    {650, 0.2835, 0.107, 0, 95.7},
    {660, 0.1649, 0.061, 0, 98.2},
    {670, 0.0874, 0.032, 0, 103},
    {680, 0.04677, 0.017, 0, 99.1},
    {690, 0.0227, 0.00821, 0, 87.4},
    {700, 0.0113592, 0.004102, 0, 91.6},
    {710, 0.00579035, 0.002091, 0, 92.9},
    {720, 0.00289933, 0.001047, 0, 76.8},
    {730, 0.00143997, 0.00052, 0, 86.6},
    {740, 0.000690079, 0.0002492, 0, 92.6},
    {750, 0.000332301, 0.00012, 0, 78.2},
    {760, 0.000166151, 6e-05, 0, 57.7},
    {770, 8.30753e-05, 3e-05, 0, 82.9},
    {780, 4.15099e-05, 1.499e-05, 0, 78.3},
};

// Cube root for all but very dark ratios, then a straight line. Both give 6/29 at e, so the curve
// has no jump there.
double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

// Cubing f first lets the same threshold as in labF pick the matching branch.
double labFInverse(double f)
{
    constexpr double k = 24389.0 / 27.0;
    const double f3 = f * f * f;
    return f3 > 216.0 / 24389.0 ? f3 : (116.0 * f - 16.0) / k;
}

} // namespace

cmsContext VkpColour::context()
{
    // The static initialiser runs once, even with several threads calling, and the error handler
    // is in place before any caller sees the context.
    static const cmsContext ctx = [] {
        cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, silentErrors);
        return c;
    }();
    return ctx;
}

const double* VkpColour::d50()
{
    static const double white[3] = {96.42, 100.0, 82.49};
    return white;
}

// xyz and white must share one scale, and no white component may be zero. A colour equal to white
// gives 100, 0, 0.
void VkpColour::xyzToLab(const double xyz[3], const double white[3], double lab[3])
{
    const double fx = labF(xyz[0] / white[0]);
    const double fy = labF(xyz[1] / white[1]);
    const double fz = labF(xyz[2] / white[2]);
    lab[0] = 116.0 * fy - 16.0;
    lab[1] = 500.0 * (fx - fy);
    lab[2] = 200.0 * (fy - fz);
}

void VkpColour::labToXyz(const double lab[3], const double white[3], double xyz[3])
{
    const double fy = (lab[0] + 16.0) / 116.0;
    xyz[0] = white[0] * labFInverse(fy + lab[1] / 500.0);
    xyz[1] = white[1] * labFInverse(fy);
    xyz[2] = white[2] * labFInverse(fy - lab[2] / 200.0);
}

double VkpColour::deltaE00(const double lab1[3], const double lab2[3])
{
    const cmsCIELab a = {lab1[0], lab1[1], lab1[2]};
    const cmsCIELab b = {lab2[0], lab2[1], lab2[2]};
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

bool VkpColour::spectrumToXyz(const double* values, int count, double startNm, double stepNm, double xyz[3])
{
    // Interpolation needs two bands. From 400 nm in 10 nm steps, 31 bands end at 700 and pass,
    // while 30 end at 690 and are refused, leaving xyz untouched.
    if (count < 2 || stepNm <= 0.0 || startNm > 400.0 || startNm + (count - 1) * stepNm < 700.0)
        return false;
    double sum[3] = {0, 0, 0};
    double norm = 0.0;
    for (const SpectralRow& row : spectralTable) {
        // Linear interpolation of the reflectance at the table's wavelength;
        // bands outside the measured range hold the nearest measured value.
        double pos = (row.nm - startNm) / stepNm;
        if (pos < 0.0)
            pos = 0.0;
        if (pos > count - 1)
            pos = count - 1;
        // Capped so that values[i + 1] exists: with 31 bands, pos 30 gives i = 29 and f = 1, which
        // is the last band.
        const int i = std::min(static_cast<int>(pos), count - 2);
        const double f = pos - i;
        const double r = values[i] * (1.0 - f) + values[i + 1] * f;
        sum[0] += r * row.d50 * row.x;
        sum[1] += r * row.d50 * row.y;
        sum[2] += r * row.d50 * row.z;
        norm += row.d50 * row.y;
    }
    // norm is the Y sum of a reflectance of 1 throughout, so such a sample gets Y = 100.
    for (int c = 0; c < 3; ++c)
        xyz[c] = 100.0 * sum[c] / norm;
    return true;
}
