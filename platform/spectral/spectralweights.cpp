#include "platform/spectral/spectralweights.h"

#include "platform/spectral/cietables.h"

#include <cmath>

namespace spectral {

namespace {

// Linear interpolation of a table sampled every 5 nm from `first` onto the 1 nm grid;
// 0 outside the table.
Grid fromFiveNm(const double *table, int first, int count, double scale = 1.0)
{
    Grid g{};
    const int last = first + 5 * (count - 1);
    for (int i = 0; i < kGridCount; ++i) {
        const int wl = kGridFirst + i;
        if (wl < first || wl > last)
            continue;
        const int k = (wl - first) / 5;
        const int r = (wl - first) % 5;
        const double a = table[k];
        const double b = r ? table[k + 1] : a;
        g[i] = scale * (a + (b - a) * r / 5.0);
    }
    return g;
}

// Sprague interpolation of a 5 nm table to 1 nm (CIE 167:2005), with the end points
// extended by the CIE's extrapolation coefficients.
Grid sprague(const double *table, int first, int count)
{
    std::array<double, cie::kCmfCount + 4> p{};
    for (int k = 0; k < count; ++k)
        p[k + 2] = table[k];
    const double *q = table;
    p[0] = (884 * q[0] - 1960 * q[1] + 3033 * q[2] - 2648 * q[3] + 1080 * q[4] - 180 * q[5]) / 209.0;
    p[1] = (508 * q[0] - 540 * q[1] + 488 * q[2] - 367 * q[3] + 144 * q[4] - 24 * q[5]) / 209.0;
    const double *e = table + count - 6;
    p[count + 2] = (-24 * e[0] + 144 * e[1] - 367 * e[2] + 488 * e[3] - 540 * e[4] + 508 * e[5]) / 209.0;
    p[count + 3] = (-180 * e[0] + 1080 * e[1] - 2648 * e[2] + 3033 * e[3] - 1960 * e[4] + 884 * e[5]) / 209.0;

    Grid g{};
    const int last = first + 5 * (count - 1);
    for (int i = 0; i < kGridCount; ++i) {
        const int wl = kGridFirst + i;
        if (wl < first || wl > last)
            continue;
        const int k = (wl - first) / 5;
        const double x = ((wl - first) % 5) / 5.0;
        if (x == 0.0) {
            g[i] = table[k];
            continue;
        }
        const double *P = &p[k]; // P[2] is table[k]
        const double a0 = P[2];
        const double a1 = (2 * P[0] - 16 * P[1] + 16 * P[3] - 2 * P[4]) / 24.0;
        const double a2 = (-P[0] + 16 * P[1] - 30 * P[2] + 16 * P[3] - P[4]) / 24.0;
        const double a3 = (-9 * P[0] + 39 * P[1] - 70 * P[2] + 66 * P[3] - 33 * P[4] + 7 * P[5]) / 24.0;
        const double a4 = (13 * P[0] - 64 * P[1] + 126 * P[2] - 124 * P[3] + 61 * P[4] - 12 * P[5]) / 24.0;
        const double a5 = (-5 * P[0] + 25 * P[1] - 50 * P[2] + 50 * P[3] - 25 * P[4] + 5 * P[5]) / 24.0;
        const double v = a0 + x * (a1 + x * (a2 + x * (a3 + x * (a4 + x * a5))));
        g[i] = v > 0.0 ? v : 0.0;
    }
    return g;
}

// Illuminant C, 360-780 nm.
Grid illuminantC()
{
    double five[4 + cie::kVisibleCount];
    for (int k = 0; k < 4; ++k)
        five[k] = cie::illuminantCUltraviolet[k];
    for (int k = 0; k < cie::kVisibleCount; ++k)
        five[4 + k] = cie::illuminantC[k];
    return sprague(five, 360, 4 + cie::kVisibleCount);
}

// The fluorescent illuminants are tabulated as the power of 5 nm bands with their
// mercury lines folded in, so interpolating between the samples would smear the
// lines: the CIE integrates them at 5 nm. Each band's power stands at its own
// wavelength on the 1 nm grid, which makes the 1 nm sum the 5 nm one.
Grid lineSpectrum(const double *table)
{
    Grid g{};
    for (int k = 0; k < cie::kVisibleCount; ++k)
        g[cie::kVisibleFirst + 5 * k - kGridFirst] = 5.0 * table[k];
    return g;
}

// Illuminant A by its defining formula (CIE 15:2004, 2848 K with c2 = 1.435e7 nm K),
// normalised to 100 at 560 nm.
Grid illuminantA()
{
    Grid g{};
    const double c2 = 1.435e7;
    const double t = 2848.0;
    for (int i = 0; i < kGridCount; ++i) {
        const double wl = kGridFirst + i;
        g[i] = 100.0 * std::pow(560.0 / wl, 5.0) * std::expm1(c2 / (t * 560.0)) / std::expm1(c2 / (t * wl));
    }
    return g;
}

// A CIE daylight illuminant of the given correlated colour temperature from the
// basis functions (CIE 15:2004, 3.1), with M1 and M2 rounded to three decimals.
Grid daylight(double cct)
{
    const double t = cct;
    const double xd = t <= 7000.0
        ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
        : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    const double yd = -3.0 * xd * xd + 2.87 * xd - 0.275;
    const double m = 0.0241 + 0.2562 * xd - 0.7341 * yd;
    const double m1 = std::round((-1.3515 - 1.7703 * xd + 5.9114 * yd) / m * 1000.0) / 1000.0;
    const double m2 = std::round((0.0300 - 31.4424 * xd + 30.0717 * yd) / m * 1000.0) / 1000.0;
    double five[cie::kDaylightCount];
    for (int k = 0; k < cie::kDaylightCount; ++k)
        five[k] = cie::daylightS0[k] + m1 * cie::daylightS1[k] + m2 * cie::daylightS2[k];
    return fromFiveNm(five, cie::kDaylightFirst, cie::kDaylightCount);
}

// Indoor daylight: the daylight illuminant behind window glass. The CIE tabulation
// of ID50 and ID65 (CIE 184:2009) is not at hand, so the spectrum is modelled as
// daylight times a glass transmittance: an ultraviolet edge near 320 nm and a smooth
// factor exp(p0 u + p1 u^2 + p2 u^3 + p3 u^4), u = (wavelength - 560 nm) / 100 nm,
// through the visible range. The four parameters were fitted so that the whites of
// both observers are the indoor-daylight whites of the colour calculator's table
// (2 degrees x, y of ID50 0.3432, 0.3602; ID65 0.3107, 0.3307): a sample measured
// under them then gives the same L*a*b* through the spectral and the direct path.
Grid indoorDaylight(const Grid &outdoor, const double *p)
{
    Grid g{};
    for (int i = 0; i < kGridCount; ++i) {
        const double wl = kGridFirst + i;
        const double edge = 1.0 / (1.0 + std::exp(-(wl - 320.0) / 8.0));
        const double u = (wl - 560.0) / 100.0;
        g[i] = outdoor[i] * edge * std::exp(u * (p[0] + u * (p[1] + u * (p[2] + u * p[3]))));
    }
    return g;
}

// Illuminant A without ultraviolet (the M2 measuring condition): a filter edge that
// rises linearly from no power to full power over `width` nm centred on `cutoff`,
// times a slight tilt exp(tilt u + curvature u^2) as above. The parameters were
// fitted to the UVCUT whites of both observers in the colour calculator's table.
Grid illuminantUvCut(const double *p)
{
    const double cutoff = p[0], width = p[1], tilt = p[2], curvature = p[3];
    Grid g = illuminantA();
    for (int i = 0; i < kGridCount; ++i) {
        const double wl = kGridFirst + i;
        const double f = (wl - (cutoff - width / 2.0)) / width;
        const double u = (wl - 560.0) / 100.0;
        g[i] *= (f <= 0.0 ? 0.0 : (f >= 1.0 ? 1.0 : f)) * std::exp(u * (tilt + u * curvature));
    }
    return g;
}

} // namespace

// Fitted model parameters (see indoorDaylight and illuminantUvCut).
constexpr double kId50Glass[4] = {-0.035667, -0.044710, 0.012613, 0.013955};
constexpr double kId65Glass[4] = {-0.036691, -0.045477, 0.014916, 0.015768};
constexpr double kUvCutFilter[4] = {404.190079, 51.179765, -0.000170, 0.000420};

Grid builtInIlluminant(int code)
{
    switch (code) {
    case IllA:
        return illuminantA();
    case IllC:
        return illuminantC();
    case IllD50:
        return daylight(5000.0 * 1.4388 / 1.4380);
    case IllD65:
        return fromFiveNm(cie::illuminantD65, cie::kDaylightFirst, cie::kDaylightCount);
    case IllID50:
        return indoorDaylight(daylight(5000.0 * 1.4388 / 1.4380), kId50Glass);
    case IllID65:
        return indoorDaylight(fromFiveNm(cie::illuminantD65, cie::kDaylightFirst, cie::kDaylightCount), kId65Glass);
    case IllF2:
        return lineSpectrum(cie::illuminantF2);
    case IllF6:
        return lineSpectrum(cie::illuminantF6);
    case IllF7:
        return lineSpectrum(cie::illuminantF7);
    case IllF8:
        return lineSpectrum(cie::illuminantF8);
    case IllF9:
        return lineSpectrum(cie::illuminantF9);
    case IllF10:
        return lineSpectrum(cie::illuminantF10);
    case IllF11:
        return lineSpectrum(cie::illuminantF11);
    case IllF12:
        return lineSpectrum(cie::illuminantF12);
    case IllUvCut:
        return illuminantUvCut(kUvCutFilter);
    default:
        return Grid{};
    }
}

Grid illuminantFrom97(const float *spectrum)
{
    double five[97];
    for (int k = 0; k < 97; ++k)
        five[k] = spectrum[k];
    return fromFiveNm(five, 300, 97);
}

const Grid &colourMatchingFunction(int observer, int component)
{
    static const Grid tables[2][3] = {
        {sprague(cie::cie1931_xbar, cie::kCmfFirst, cie::kCmfCount),
         sprague(cie::cie1931_ybar, cie::kCmfFirst, cie::kCmfCount),
         sprague(cie::cie1931_zbar, cie::kCmfFirst, cie::kCmfCount)},
        {sprague(cie::cie1964_xbar, cie::kCmfFirst, cie::kCmfCount),
         sprague(cie::cie1964_ybar, cie::kCmfFirst, cie::kCmfCount),
         sprague(cie::cie1964_zbar, cie::kCmfFirst, cie::kCmfCount)},
    };
    return tables[observer == 1 ? 1 : 0][component];
}

TristimulusWeights buildWeights(const Grid &illuminant, int observer)
{
    TristimulusWeights tw{};
    const Grid *cmf[3] = {&colourMatchingFunction(observer, 0), &colourMatchingFunction(observer, 1),
                          &colourMatchingFunction(observer, 2)};

    double norm = 0.0;
    for (int i = 0; i < kGridCount; ++i)
        norm += illuminant[i] * (*cmf[1])[i];
    if (!(norm > 0.0))
        return tw;
    const double k = 100.0 / norm;

    const int firstWl = kFirstBand;
    const int lastWl = kFirstBand + kBandStep * (kBands - 1);
    for (int i = 0; i < kGridCount; ++i) {
        const int wl = kGridFirst + i;
        double coef[4] = {0, 0, 0, 0};
        int band[4] = {0, 0, 0, 0};
        int n = 0;
        if (wl <= firstWl) {
            band[0] = 0;
            coef[0] = 1.0;
            n = 1;
        } else if (wl >= lastWl) {
            band[0] = kBands - 1;
            coef[0] = 1.0;
            n = 1;
        } else {
            const int b = (wl - firstWl) / kBandStep;
            const double t = double((wl - firstWl) % kBandStep) / kBandStep;
            if (t == 0.0) {
                band[0] = b;
                coef[0] = 1.0;
                n = 1;
            } else if (b == 0) {
                band[0] = 0, band[1] = 1, band[2] = 2;
                coef[0] = (t - 1) * (t - 2) / 2;
                coef[1] = -t * (t - 2);
                coef[2] = t * (t - 1) / 2;
                n = 3;
            } else if (b == kBands - 2) {
                band[0] = b - 1, band[1] = b, band[2] = b + 1;
                coef[0] = t * (t - 1) / 2;
                coef[1] = 1 - t * t;
                coef[2] = (t + 1) * t / 2;
                n = 3;
            } else {
                band[0] = b - 1, band[1] = b, band[2] = b + 1, band[3] = b + 2;
                coef[0] = -t * (t - 1) * (t - 2) / 6;
                coef[1] = (t + 1) * (t - 1) * (t - 2) / 2;
                coef[2] = -(t + 1) * t * (t - 2) / 2;
                coef[3] = (t + 1) * t * (t - 1) / 6;
                n = 4;
            }
        }
        for (int c = 0; c < 3; ++c) {
            const double sc = k * illuminant[i] * (*cmf[c])[i];
            if (sc == 0.0)
                continue;
            for (int j = 0; j < n; ++j)
                tw.w[band[j]][c] += sc * coef[j];
        }
    }
    for (int b = 0; b < kBands; ++b)
        for (int c = 0; c < 3; ++c)
            tw.white[c] += tw.w[b][c];
    return tw;
}

} // namespace spectral
