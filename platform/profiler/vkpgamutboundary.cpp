#include "platform/profiler/vkpgamutboundary.h"

#include "platform/profiler/vkpcolour.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double pi = 3.14159265358979323846;

// The top of a column of chroma by lightness (nodes spacing L* apart): the
// node of most chroma, and between the nodes the top of the parabola
// through it and its two neighbours, so that the cusp's lightness moves
// smoothly from hue to hue rather than in steps of a node.
template <typename At>
void columnTop(At at, int count, double spacing, double* lightness, double* chroma)
{
    int top = 0;
    *chroma = 0.0;
    for (int l = 0; l < count; ++l)
        if (at(l) > *chroma) {
            *chroma = at(l);
            top = l;
        }
    double offset = 0.0;
    if (top > 0 && top + 1 < count) {
        const double below = at(top - 1), above = at(top + 1), bend = below - 2.0 * *chroma + above;
        if (bend < -1e-9)
            offset = std::clamp(0.5 * (below - above) / bend, -0.5, 0.5);
    }
    *lightness = spacing * (top + offset);
}

// A lattice of chroma by lightness (rows, lightnessStep L* apart from 0)
// and hue (columns, hueStep degrees apart from 0, wrapping round), read by
// bilinear interpolation; values below 0 (empty) read as 0.
double readLattice(const std::vector<double>& values, int rows, int columns, double lightnessStep, double hueStep, double lightness,
                   double hueDegrees)
{
    const double lf = std::clamp(lightness / lightnessStep, 0.0, double(rows - 1));
    double hf = std::fmod(hueDegrees, 360.0);
    if (hf < 0.0)
        hf += 360.0;
    hf /= hueStep;
    const int l0 = std::min(static_cast<int>(lf), rows - 2);
    const int k0 = static_cast<int>(hf) % columns;
    const int k1 = (k0 + 1) % columns;
    const double fl = lf - l0, fk = hf - std::floor(hf);
    auto v = [&](int l, int k) { return std::max(0.0, values[static_cast<size_t>(l) * columns + k]); };
    return (1.0 - fl) * ((1.0 - fk) * v(l0, k0) + fk * v(l0, k1)) + fl * ((1.0 - fk) * v(l0 + 1, k0) + fk * v(l0 + 1, k1));
}
} // namespace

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
    if (c > peakChroma[k]) {
        peakChroma[k] = c;
        peakLightness[k] = lab[0];
    }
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
    // The cusp of each hue bin, which cusp() reads for every colour mapped.
    cuspLightness.assign(hueBins, 0.0);
    cuspChroma.assign(hueBins, 0.0);
    for (int k = 0; k < hueBins; ++k)
        columnTop([&](int l) { return at(l, k); }, lightnessBins, 4.0, &cuspLightness[k], &cuspChroma[k]);
    smoothCuspLightness();
}

void VkpGamutBoundary::smoothCuspLightness()
{
    // The cusp's lightness changes steeply between some hues (from a red's
    // to a yellow's): taken with its neighbours', so that colours turning a
    // little in hue do not turn much in lightness.
    std::vector<double> lightness(hueBins);
    for (int pass = 0; pass < 2; ++pass) {
        for (int k = 0; k < hueBins; ++k)
            lightness[k] = 0.25 * cuspLightness[(k + hueBins - 1) % hueBins] + 0.5 * cuspLightness[k] + 0.25 * cuspLightness[(k + 1) % hueBins];
        cuspLightness.swap(lightness);
    }
}

void VkpGamutBoundary::refineCusps(const std::vector<double>& labs)
{
    // A bin holds the most chroma within 2 L* and 5 degrees of its centre:
    // on the flanks of a cusp that lies well beyond the boundary at the
    // centre (most where the cusp is a sharp ridge, as a yellow's is), and
    // the cusp found on the bins can be several L* off. Here the boundary
    // is read off the colours again on a lattice of 1 L* and 1 degree.
    // Each colour speaks for the nodes within reach, carried there along
    // the boundary's slope: for each of lightness and hue the least (going
    // up) or most (going down) of the slopes between the last estimate's
    // nodes around, so that across a kink it still lands inside the
    // gamut. A node takes the most it is given. Three rounds, the first on
    // the bins' slopes.
    constexpr int nl = fineLightness, nh = fineHues;
    constexpr double reachL = 1.0, reachH = 2.0;
    auto node = [](int l, int k) { return static_cast<size_t>(l) * nh + static_cast<size_t>(((k % nh) + nh) % nh); };
    std::vector<double> table(static_cast<size_t>(nl) * nh);
    for (int l = 0; l < nl; ++l)
        for (int k = 0; k < nh; ++k)
            table[node(l, k)] = chroma(l, k);
    std::vector<double> lowL(table.size()), highL(table.size()), lowH(table.size()), highH(table.size()), next(table.size());
    for (int round = 0; round < 3; ++round) {
        for (int l = 0; l < nl; ++l)
            for (int k = 0; k < nh; ++k) {
                const size_t n = node(l, k);
                lowL[n] = lowH[n] = std::numeric_limits<double>::max();
                highL[n] = highH[n] = std::numeric_limits<double>::lowest();
                for (int m = std::max(0, l - 2); m <= std::min(nl - 2, l + 1); ++m) {
                    const double g = table[node(m + 1, k)] - table[node(m, k)];
                    lowL[n] = std::min(lowL[n], g);
                    highL[n] = std::max(highL[n], g);
                }
                for (int m = k - 2; m <= k + 1; ++m) {
                    const double g = table[node(l, m + 1)] - table[node(l, m)];
                    lowH[n] = std::min(lowH[n], g);
                    highH[n] = std::max(highH[n], g);
                }
            }
        std::fill(next.begin(), next.end(), -1.0);
        for (size_t i = 0; i + 2 < labs.size(); i += 3) {
            const double lightness = labs[i], c = std::hypot(labs[i + 1], labs[i + 2]);
            double h = std::atan2(labs[i + 2], labs[i + 1]) * 180.0 / pi;
            if (h < 0.0)
                h += 360.0;
            const int l0 = std::max(0, static_cast<int>(std::ceil(lightness - reachL)));
            const int l1 = std::min(nl - 1, static_cast<int>(std::floor(lightness + reachL)));
            const int k0 = static_cast<int>(std::ceil(h - reachH)), k1 = static_cast<int>(std::floor(h + reachH));
            for (int l = l0; l <= l1; ++l)
                for (int k = k0; k <= k1; ++k) {
                    const size_t n = node(l, k);
                    const double dl = l - lightness, dh = k - h;
                    next[n] = std::max(next[n], c + (dl > 0.0 ? lowL[n] : highL[n]) * dl + (dh > 0.0 ? lowH[n] : highH[n]) * dh);
                }
        }
        // Nodes no colour reached: the line between the nearest reached
        // ones of their hue; beyond the gamut's lightness range nothing.
        for (int k = 0; k < nh; ++k) {
            int last = -1;
            for (int l = 0; l < nl; ++l) {
                if (next[node(l, k)] < 0.0)
                    continue;
                for (int m = last + 1; last >= 0 && m < l; ++m)
                    next[node(m, k)] = next[node(last, k)] + (next[node(l, k)] - next[node(last, k)]) * (m - last) / double(l - last);
                last = l;
            }
        }
        for (size_t n = 0; n < next.size(); ++n)
            table[n] = std::max(0.0, next[n]);
    }
    for (int k = 0; k < hueBins; ++k)
        columnTop([&](int l) { return table[node(l, 10 * k)]; }, nl, 1.0, &cuspLightness[k], &cuspChroma[k]);
    smoothCuspLightness();
    fine.swap(table);
}

double VkpGamutBoundary::fineChroma(double lightness, double hueDegrees) const
{
    return fine.empty() ? chroma(lightness, hueDegrees) : readLattice(fine, fineLightness, fineHues, 1.0, 1.0, lightness, hueDegrees);
}

double VkpGamutBoundary::chroma(double lightness, double hueDegrees) const
{
    return readLattice(bins, lightnessBins, hueBins, 4.0, 10.0, lightness, hueDegrees);
}

namespace {

// Reads a per-hue pair of tables between the two hue bins around the hue, so
// that what is read moves smoothly with it; zero where the tables are empty.
void betweenHueBins(const std::vector<double>& lightnesses, const std::vector<double>& chromas, int hueBins,
                    double hueDegrees, double* lightness, double* chroma)
{
    if (chromas.empty()) {
        *lightness = *chroma = 0.0;
        return;
    }
    double hf = std::fmod(hueDegrees, 360.0);
    if (hf < 0.0)
        hf += 360.0;
    hf /= 10.0;
    const int k0 = static_cast<int>(hf) % hueBins;
    const int k1 = (k0 + 1) % hueBins;
    const double f = hf - std::floor(hf);
    *lightness = (1.0 - f) * lightnesses[k0] + f * lightnesses[k1];
    *chroma = (1.0 - f) * chromas[k0] + f * chromas[k1];
}

} // namespace

void VkpGamutBoundary::cusp(double hueDegrees, double* lightness, double* chroma) const
{
    betweenHueBins(cuspLightness, cuspChroma, hueBins, hueDegrees, lightness, chroma);
}

void VkpGamutBoundary::peak(double hueDegrees, double* lightness, double* chroma) const
{
    betweenHueBins(peakLightness, peakChroma, hueBins, hueDegrees, lightness, chroma);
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

bool VkpGamutBoundary::profileColours(const std::string& utf8Path, std::vector<double>* labs)
{
    labs->clear();
    cmsContext ctx = VkpColour::context();
    // Little CMS opens files by their 8-bit name: read the bytes ourselves.
    QFile file(QString::fromStdString(utf8Path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024 * 1024)
        return false;
    const QByteArray bytes = file.readAll();
    cmsHPROFILE profile = cmsOpenProfileFromMemTHR(ctx, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    if (!profile)
        return false;
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
    const int channels = static_cast<int>(cmsChannelsOf(space));
    const int type = _cmsLCMScolorSpace(space);
    const bool device = space != cmsSigLabData && space != cmsSigXYZData && type > 0 && channels >= 1 && channels <= 15;
    // Ink spaces read doubles in 0..100, RGB and grey in 0..1.
    const bool ink = space == cmsSigCmykData || space == cmsSigCmyData || (channels > 4 && space != cmsSigRgbData);
    const double scale = ink ? 100.0 : 1.0;
    cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
    cmsHTRANSFORM t = nullptr;
    if (device && lab)
        t = cmsCreateTransformTHR(ctx, profile, FLOAT_SH(1) | COLORSPACE_SH(type) | CHANNELS_SH(channels) | BYTES_SH(0), lab, TYPE_Lab_DBL,
                                  INTENT_RELATIVE_COLORIMETRIC, 0);
    if (t) {
        // Every face of the device cube (one channel at none or full, the
        // others on a lattice), fewer steps the more channels there are.
        int steps = 2;
        while (channels > 1 && std::pow(steps + 1, channels - 1) * 2 * channels <= 60000.0 && steps < 33)
            ++steps;
        std::vector<double> in;
        std::vector<double> v(channels);
        long long perFace = 1;
        for (int c = 1; c < channels; ++c)
            perFace *= steps;
        for (int fixed = 0; fixed < channels; ++fixed)
            for (int side = 0; side < 2; ++side)
                for (long long s = 0; s < perFace; ++s) {
                    long long rest = s;
                    for (int c = 0; c < channels; ++c) {
                        if (c == fixed) {
                            v[c] = side * scale;
                            continue;
                        }
                        v[c] = scale * double(rest % steps) / (steps - 1);
                        rest /= steps;
                    }
                    in.insert(in.end(), v.begin(), v.end());
                }
        labs->resize(in.size() / channels * 3);
        cmsDoTransform(t, in.data(), labs->data(), static_cast<cmsUInt32Number>(in.size() / channels));
        cmsDeleteTransform(t);
    }
    if (lab)
        cmsCloseProfile(lab);
    cmsCloseProfile(profile);
    return !labs->empty();
}
