#include "platform/profiler/vkpgamutboundary.h"

#include "platform/profiler/vkpcolour.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr double pi = 3.14159265358979323846;
}

VkpGamutBoundary::VkpGamutBoundary()
    : bins(static_cast<size_t>(lightnessBins) * hueBins, -1.0)
{
}

void VkpGamutBoundary::add(const double lab[3])
{
    const double c = std::hypot(lab[1], lab[2]);
    double h = std::atan2(lab[2], lab[1]) * 180.0 / pi;
    if (h < 0.0)
        h += 360.0;
    const int l = std::clamp(static_cast<int>(std::lround(lab[0] / 4.0)), 0, lightnessBins - 1);
    const int k = static_cast<int>(std::lround(h / 10.0)) % hueBins;
    double& bin = bins[static_cast<size_t>(l) * hueBins + k];
    bin = std::max(bin, c);
    ++count;
}

void VkpGamutBoundary::finish()
{
    auto at = [this](int l, int k) -> double& { return bins[static_cast<size_t>(l) * hueBins + ((k % hueBins) + hueBins) % hueBins]; };
    // Per hue: bins between the lightest and darkest filled ones that no
    // colour fell into take the line between their filled neighbours; those
    // beyond the gamut's lightness range have no chroma.
    for (int k = 0; k < hueBins; ++k) {
        int last = -1;
        for (int l = 0; l < lightnessBins; ++l) {
            if (at(l, k) < 0.0)
                continue;
            if (last >= 0)
                for (int m = last + 1; m < l; ++m)
                    at(m, k) = at(last, k) + (at(l, k) - at(last, k)) * (m - last) / double(l - last);
            last = l;
        }
    }
    // A hue that no colour reached at some lightness takes its neighbours'.
    for (int l = 0; l < lightnessBins; ++l)
        for (int k = 0; k < hueBins; ++k)
            if (at(l, k) < 0.0) {
                const double a = at(l, k - 1), b = at(l, k + 1);
                at(l, k) = a >= 0.0 && b >= 0.0 ? 0.5 * (a + b) : std::max(0.0, std::max(a, b));
            }
    // A light smoothing over hue and lightness, so that the mapping has no
    // kinks where a bin happened to catch one colour more.
    std::vector<double> smoothed(bins.size());
    for (int l = 0; l < lightnessBins; ++l)
        for (int k = 0; k < hueBins; ++k) {
            double sum = 2.0 * at(l, k) + 0.5 * (at(l, k - 1) + at(l, k + 1));
            double weight = 3.0;
            if (l > 0) {
                sum += 0.5 * at(l - 1, k);
                weight += 0.5;
            }
            if (l + 1 < lightnessBins) {
                sum += 0.5 * at(l + 1, k);
                weight += 0.5;
            }
            smoothed[static_cast<size_t>(l) * hueBins + k] = sum / weight;
        }
    bins.swap(smoothed);
}

double VkpGamutBoundary::chroma(double lightness, double hueDegrees) const
{
    const double lf = std::clamp(lightness / 4.0, 0.0, double(lightnessBins - 1));
    double hf = std::fmod(hueDegrees, 360.0);
    if (hf < 0.0)
        hf += 360.0;
    hf /= 10.0;
    const int l0 = std::min(static_cast<int>(lf), lightnessBins - 2);
    const int k0 = static_cast<int>(hf) % hueBins;
    const int k1 = (k0 + 1) % hueBins;
    const double fl = lf - l0, fk = hf - std::floor(hf);
    auto v = [this](int l, int k) { return std::max(0.0, bins[static_cast<size_t>(l) * hueBins + k]); };
    return (1.0 - fl) * ((1.0 - fk) * v(l0, k0) + fk * v(l0, k1)) + fl * ((1.0 - fk) * v(l0 + 1, k0) + fk * v(l0 + 1, k1));
}

void VkpGamutBoundary::cusp(double hueDegrees, double* lightness, double* chroma) const
{
    // Per hue bin the bin of most chroma, read between the two bins around
    // the hue so that the cusp moves smoothly with it.
    double hf = std::fmod(hueDegrees, 360.0);
    if (hf < 0.0)
        hf += 360.0;
    hf /= 10.0;
    const int k0 = static_cast<int>(hf) % hueBins;
    const int k1 = (k0 + 1) % hueBins;
    const double f = hf - std::floor(hf);
    double l[2] = {0, 0}, c[2] = {0, 0};
    const int ks[2] = {k0, k1};
    for (int i = 0; i < 2; ++i)
        for (int b = 0; b < lightnessBins; ++b) {
            const double v = bins[static_cast<size_t>(b) * hueBins + ks[i]];
            if (v > c[i]) {
                c[i] = v;
                l[i] = 4.0 * b;
            }
        }
    *lightness = (1.0 - f) * l[0] + f * l[1];
    *chroma = (1.0 - f) * c[0] + f * c[1];
}

std::vector<double> VkpGamutBoundary::referenceSourceColours()
{
    cmsContext ctx = VkpColour::context();
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve* gamma = cmsBuildGamma(ctx, 563.0 / 256.0);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE rgb = cmsCreateRGBProfileTHR(ctx, &white, &primaries, curves);
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
    cmsHTRANSFORM t = rgb && lab ? cmsCreateTransformTHR(ctx, rgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0) : nullptr;
    std::vector<double> out;
    if (t) {
        constexpr int steps = 33;
        std::vector<double> in;
        for (int face = 0; face < 6; ++face)
            for (int i = 0; i < steps; ++i)
                for (int j = 0; j < steps; ++j) {
                    double v[3];
                    const int fixed = face / 2;
                    v[fixed] = face % 2;
                    v[(fixed + 1) % 3] = i / double(steps - 1);
                    v[(fixed + 2) % 3] = j / double(steps - 1);
                    in.insert(in.end(), v, v + 3);
                }
        out.resize(in.size());
        cmsDoTransform(t, in.data(), out.data(), static_cast<cmsUInt32Number>(in.size() / 3));
        cmsDeleteTransform(t);
    }
    if (lab)
        cmsCloseProfile(lab);
    if (rgb)
        cmsCloseProfile(rgb);
    cmsFreeToneCurve(gamma);
    return out;
}
