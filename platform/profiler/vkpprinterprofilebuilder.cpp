#include "platform/profiler/vkpprinterprofilebuilder.h"

#include "platform/profiler/vkpbuildcontext.h"
#include "platform/profiler/vkpcolour.h"
#include "platform/profiler/vkpcopies.h"
#include "platform/profiler/vkpgamutboundary.h"
#include "platform/profiler/vkpgridsize.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/profiler/vkpinversefit.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkpparameterset.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

constexpr double pi = 3.14159265358979323846;

// Forward table resolution by channel count; the node count grows as
// resolution^channels, so wide ink sets get coarser grids.
constexpr VkpGridSize forwardGrids[] = {
    {1, 33, 65, 129},
    {2, 33, 45, 65},
    {3, 17, 33, 45},
    {4, 11, 17, 23},
    {5, 7, 11, 13},
    {6, 6, 9, 11},
    {7, 5, 7, 8},
    {8, 4, 5, 6},
};

// Inverse (BToA) grids: the colorimetric table carries the accuracy of
// proofs and conversions; the rendering tables (perceptual, saturation and
// the gamut tag) are gamut mappings whose own error is far larger than the
// table's, so they get fewer nodes.
constexpr int inverseGrids[] = {17, 41, 57};
constexpr int renderingGrids[] = {17, 25, 33};

void encodeLab(const double lab[3], bool v4, cmsUInt16Number out[3])
{
    double v[3];
    if (v4) {
        v[0] = lab[0] * 655.35;
        v[1] = (lab[1] + 128.0) * 257.0;
        v[2] = (lab[2] + 128.0) * 257.0;
    } else {
        v[0] = lab[0] * 652.80;
        v[1] = (lab[1] + 128.0) * 256.0;
        v[2] = (lab[2] + 128.0) * 256.0;
    }
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<cmsUInt16Number>(std::lround(std::clamp(v[c], 0.0, 65535.0)));
}

// Lab to the 0..1 encoding the table sees (v2 or v4 Lab), and back.
void labToUnit(const double lab[3], bool v4, double unit[3])
{
    if (v4) {
        unit[0] = lab[0] / 100.0;
        unit[1] = (lab[1] + 128.0) / 255.0;
        unit[2] = (lab[2] + 128.0) / 255.0;
    } else {
        unit[0] = lab[0] * 652.80 / 65535.0;
        unit[1] = (lab[1] + 128.0) * 256.0 / 65535.0;
        unit[2] = (lab[2] + 128.0) * 256.0 / 65535.0;
    }
}

void unitToLab(const double unit[3], bool v4, double lab[3])
{
    if (v4) {
        lab[0] = unit[0] * 100.0;
        lab[1] = unit[1] * 255.0 - 128.0;
        lab[2] = unit[2] * 255.0 - 128.0;
    } else {
        lab[0] = std::min(100.0, unit[0] * 65535.0 / 652.80);
        lab[1] = unit[1] * 65535.0 / 256.0 - 128.0;
        lab[2] = unit[2] * 65535.0 / 256.0 - 128.0;
    }
}

double distance2(const double a[3], const double b[3])
{
    const double d0 = a[0] - b[0], d1 = a[1] - b[1], d2 = a[2] - b[2];
    return d0 * d0 + d1 * d1 + d2 * d2;
}

// Solves the small symmetric system A x = b in place (Gaussian elimination
// with partial pivoting); false when singular.
bool solveLinear(int n, double* a, double* b)
{
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(a[r * n + c]) > std::fabs(a[pivot * n + c]))
                pivot = r;
        if (std::fabs(a[pivot * n + c]) < 1e-15)
            return false;
        if (pivot != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a[c * n + k], a[pivot * n + k]);
            std::swap(b[c], b[pivot]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = a[r * n + c] / a[c * n + c];
            for (int k = c; k < n; ++k)
                a[r * n + k] -= f * a[c * n + k];
            b[r] -= f * b[c];
        }
    }
    for (int c = n - 1; c >= 0; --c) {
        double s = b[c];
        for (int k = c + 1; k < n; ++k)
            s -= a[c * n + k] * b[k];
        b[c] = s / a[c * n + c];
    }
    return true;
}

// What one run of boundedDescent may do.
struct DescentOptions {
    int iterations = 60;
    double lambda = 1e-4;           // the damping it starts with
    double progress = 1e-12;        // a relative gain below this ends the run
    double goodEnough = 0.0;        // a cost below this ends it too
    int held = -1;                  // an ink that keeps its start value
    const double* upper = nullptr;  // the most of each ink
};

constexpr int maxResiduals = 32;

// Bounded Levenberg-Marquardt on a sum of squares: evaluate(x, r, j) fills
// the residuals r and their Jacobian j (rows x n, by row) and returns the
// sum of their squares; project(x) puts a trial back within the limits.
// Every inversion of the builder runs on it. x holds the start and the
// answer, r its residuals; returns its cost.
template <typename Evaluate, typename Project>
double boundedDescent(int n, int rows, double* x, double* r, const DescentOptions& o, Evaluate&& evaluate, Project&& project)
{
    double jac[maxResiduals * 16], rt[maxResiduals], jt[maxResiduals * 16], g[16], h[256], a[256], step[16], trial[16];
    int active[16];
    double current = evaluate(x, r, jac);
    double lambda = o.lambda;
    for (int it = 0; it < o.iterations; ++it) {
        if (current < o.goodEnough)
            break;
        for (int i = 0; i < n; ++i) {
            g[i] = 0.0;
            for (int k = 0; k < rows; ++k)
                g[i] += jac[k * n + i] * r[k];
        }
        // The step moves only the inks that are free: not the held one, and
        // none that sits at a limit the descent pushes it against, so that
        // a bound does not stall the solver.
        int m = 0;
        for (int i = 0; i < n; ++i) {
            if (i == o.held || o.upper[i] <= 1e-12 || (x[i] <= 1e-12 && g[i] > 0.0) || (x[i] >= o.upper[i] - 1e-12 && g[i] < 0.0))
                continue;
            active[m++] = i;
        }
        if (m == 0)
            break;
        for (int p = 0; p < m; ++p)
            for (int q = 0; q < m; ++q) {
                double s = 0.0;
                for (int k = 0; k < rows; ++k)
                    s += jac[k * n + active[p]] * jac[k * n + active[q]];
                h[p * m + q] = s;
            }
        bool improved = false;
        while (lambda < 1e6) {
            std::copy(h, h + m * m, a);
            for (int p = 0; p < m; ++p) {
                a[p * m + p] += lambda * (h[p * m + p] + 1e-6);
                step[p] = -g[active[p]];
            }
            if (solveLinear(m, a, step)) {
                std::copy(x, x + n, trial);
                for (int p = 0; p < m; ++p)
                    trial[active[p]] += step[p];
                project(trial);
                const double c = evaluate(trial, rt, jt);
                if (c < current) {
                    improved = current - c > o.progress * (1.0 + current);
                    std::copy(trial, trial + n, x);
                    std::copy(rt, rt + rows, r);
                    std::copy(jt, jt + rows * n, jac);
                    current = c;
                    lambda = std::max(1e-9, lambda * 0.2);
                    break;
                }
            }
            lambda *= 8.0;
        }
        if (!improved)
            break;
    }
    return current;
}

} // namespace

VkpPrinterProfileBuilder::VkpPrinterProfileBuilder(const VkpParameterSet& p, const VkpMeasurementData& d)
    : parameters(p)
    , data(d)
{
}

VkpPrinterProfileBuilder::~VkpPrinterProfileBuilder()
{
    if (generationTransform)
        cmsDeleteTransform(static_cast<cmsHTRANSFORM>(generationTransform));
}

bool VkpPrinterProfileBuilder::paperWhite(const VkpMeasurementData& data, double lab[3], double xyz[3])
{
    if (!data.hasColorimetry() || data.patchCount() == 0)
        return false;
    const int ch = data.channels();
    const double paperValue = data.deviceKind == "RGB" ? 1.0 : 0.0;
    // A misread copy of the paper is no paper.
    const VkpCopies copies = vkpJudgeCopies(data);
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int r = 0; r < data.patchCount() && ch > 0; ++r) {
        bool paper = copies.used[static_cast<size_t>(r)];
        for (int c = 0; c < ch && paper; ++c)
            paper = std::fabs(data.device[static_cast<size_t>(r) * ch + c] - paperValue) < 1e-6;
        if (!paper)
            continue;
        for (int c = 0; c < 3; ++c)
            sum[c] += data.xyz[3 * r + c];
        ++count;
    }
    if (count == 0) {
        // No patch with paper device values: the lightest patch stands in.
        int best = 0;
        for (int r = 1; r < data.patchCount(); ++r)
            if (data.xyz[3 * r + 1] > data.xyz[3 * best + 1])
                best = r;
        std::copy(&data.xyz[3 * best], &data.xyz[3 * best] + 3, sum);
        count = 1;
    }
    for (int c = 0; c < 3; ++c)
        xyz[c] = sum[c] / count;
    VkpColour::xyzToLab(xyz, VkpColour::d50(), lab);
    return true;
}

namespace {

// An explicit grid size of a table with inputs channels: at least 2, and
// small enough that the table stays within a few million nodes (a hostile
// value must not exhaust the memory); 0 when the key asks for none.
int explicitGrid(const VkpParameterSet& parameters, const char* key, int inputs)
{
    int grid = static_cast<int>(std::min(parameters.number(key, 0), 255.0));
    if (grid < 2)
        return 0;
    while (grid > 2 && std::pow(grid, std::max(1, inputs)) > 4.0e6)
        --grid;
    return grid;
}

} // namespace

int VkpPrinterProfileBuilder::forwardGrid() const
{
    const int ch = std::max(1, channels);
    if (const int g = explicitGrid(parameters, "GridA2B1", ch))
        return g;
    const int size = static_cast<int>(parameters.number("ProfileSize", 2));
    const int listed = VkpGridSize::pick(forwardGrids, ch, size, 0);
    if (listed > 0)
        return listed;
    // Nine or more inks: keep the table below about 100000 nodes.
    int res = 2;
    while (std::pow(res + 1, ch) <= 100000.0)
        ++res;
    return res;
}

int VkpPrinterProfileBuilder::inverseGrid() const
{
    if (const int g = explicitGrid(parameters, "GridB2A1", 3))
        return g;
    const int size = static_cast<int>(parameters.number("ProfileSize", 2));
    return size == 0 ? inverseGrids[0] : size == 3 ? inverseGrids[2] : inverseGrids[1];
}

int VkpPrinterProfileBuilder::renderingGrid() const
{
    // An explicit "GridB2A1" sizes every inverse table without a key of its
    // own, as it always has.
    if (explicitGrid(parameters, "GridB2A1", 3))
        return inverseGrid();
    const int size = static_cast<int>(parameters.number("ProfileSize", 2));
    return std::min(inverseGrid(), size == 0 ? renderingGrids[0] : size == 3 ? renderingGrids[2] : renderingGrids[1]);
}

int VkpPrinterProfileBuilder::renderingGrid(bool saturation) const
{
    if (const int g = explicitGrid(parameters, saturation ? "GridB2A2" : "GridB2A0", 3))
        return g;
    return renderingGrid();
}

int VkpPrinterProfileBuilder::perceptualForwardGrid(bool saturation) const
{
    const int ch = std::max(1, channels);
    if (const int g = explicitGrid(parameters, saturation ? "GridA2B2" : "GridA2B0", ch))
        return g;
    if (saturation)
        return perceptualForwardGrid(false);
    // Likewise "GridA2B1" for the forward tables.
    if (explicitGrid(parameters, "GridA2B1", ch))
        return forwardGrid();
    const int size = static_cast<int>(parameters.number("ProfileSize", 2));
    const int smaller = VkpGridSize::pick(forwardGrids, ch, size == 3 ? 2 : 0, 0);
    return smaller > 0 ? std::min(smaller, forwardGrid()) : forwardGrid();
}

void VkpPrinterProfileBuilder::forward(const double* device, double lab[3]) const
{
    model->evaluate(device, lab);
}

void VkpPrinterProfileBuilder::project(double* x, int fixedChannel, const double* caps) const
{
    const double* upper = caps ? caps : inkMax.data();
    for (int c = 0; c < channels; ++c)
        x[c] = std::clamp(x[c], 0.0, upper[c]);
    double sum = 0.0;
    for (int c = 0; c < channels; ++c)
        sum += x[c];
    if (sum <= inkTotal)
        return;
    // Euclidean projection onto box and total: subtract one common amount
    // from the inks that are not held.
    double budget = inkTotal;
    if (fixedChannel >= 0) {
        x[fixedChannel] = std::min(x[fixedChannel], inkTotal);
        budget -= x[fixedChannel];
    }
    double sorted[16];
    int m = 0;
    for (int c = 0; c < channels; ++c)
        if (c != fixedChannel)
            sorted[m++] = x[c];
    std::sort(sorted, sorted + m, std::greater<double>());
    // The common amount mu solves sum(max(0, x - mu)) = budget.
    double mu = 0.0, prefix = 0.0;
    for (int i = 0; i < m; ++i) {
        prefix += sorted[i];
        const double candidate = (prefix - budget) / (i + 1);
        if (i + 1 == m || candidate >= sorted[i + 1]) {
            mu = candidate;
            break;
        }
    }
    for (int c = 0; c < channels; ++c)
        if (c != fixedChannel)
            x[c] = std::max(0.0, x[c] - mu);
}

double VkpPrinterProfileBuilder::kAim(const double lab[3]) const

{
    if (!hasK)
        return 0.0;
    const double range = std::max(1.0, 100.0 - blackLab[0]);
    const double t = std::clamp((100.0 - lab[0]) / range, 0.0, 1.0);
    const double end = kStart + kWidth * (1.0 - kStart);
    if (t <= kStart || end <= kStart)
        return 0.0;
    const double u = std::clamp((t - kStart) / (end - kStart), 0.0, 1.0);
    const double gamma = ucr ? 4.0 : 3.0 - 2.5 * kStrength;
    const double fraction = std::pow(u, gamma);
    // K that gives this lightness alone.
    double kLight = inkMax[3];
    for (int i = 1; i < static_cast<int>(kRampL.size()); ++i)
        if (kRampL[i] <= lab[0]) {
            const double f = (kRampL[i - 1] - lab[0]) / std::max(1e-9, kRampL[i - 1] - kRampL[i]);
            kLight = std::min(inkMax[3], (i - 1 + f) / 100.0);
            break;
        }
    const double chroma = std::hypot(lab[1], lab[2]);
    const double fade = std::max(0.0, 1.0 - chroma / (ucr ? 20.0 : 70.0));
    return fraction * kLight * fade;
}

void VkpPrinterProfileBuilder::seed(const double lab[3], double kTarget, double* device) const
{
    // The start table is sorted by lightness, and every cost is at least
    // the squared lightness difference: the search walks outwards from
    // lab's lightness and stops on each side once that alone is too much.
    const int count = static_cast<int>(seedLab.size() / 3);
    auto cost = [&](int s) {
        double c = distance2(&seedLab[3 * static_cast<size_t>(s)], lab);
        if (hasK) {
            const double dk = seeds[static_cast<size_t>(s) * channels + 3] - kTarget;
            c += 400.0 * dk * dk;
        }
        return c;
    };
    int low = 0, high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (seedLab[3 * static_cast<size_t>(mid)] < lab[0])
            low = mid + 1;
        else
            high = mid;
    }
    double best = 1e300;
    int bestIndex = std::min(low, count - 1);
    for (int down = low - 1, up = low; down >= 0 || up < count;) {
        if (up < count) {
            const double dl = seedLab[3 * static_cast<size_t>(up)] - lab[0];
            if (dl * dl >= best) {
                up = count;
            } else {
                const double c = cost(up);
                if (c < best) {
                    best = c;
                    bestIndex = up;
                }
                ++up;
            }
        }
        if (down >= 0) {
            const double dl = lab[0] - seedLab[3 * static_cast<size_t>(down)];
            if (dl * dl >= best) {
                down = -1;
            } else {
                const double c = cost(down);
                if (c < best) {
                    best = c;
                    bestIndex = down;
                }
                --down;
            }
        }
    }
    std::copy(&seeds[static_cast<size_t>(bestIndex) * channels], &seeds[static_cast<size_t>(bestIndex) * channels] + channels, device);
}

double VkpPrinterProfileBuilder::solve(const double lab[3], const double* start, double* x, const double* aim, double aimWeight,
                                       int fixedChannel, int maxIterations, const double* caps, bool aimAll, double lightnessWeight) const
{
    const int n = channels;
    // The pull towards aim as residuals of their own, one per ink it holds.
    double pull[16] = {0};
    if (aimWeight > 0.0) {
        const double w = std::sqrt(aimWeight);
        if (aimAll)
            std::fill(pull, pull + n, w);
        else if (hasK)
            pull[3] = w;
        else if (n > 4)
            std::fill(pull, pull + n, w);
    }
    const int rows = aimWeight > 0.0 ? 3 + n : 3;
    std::copy(start, start + n, x);
    project(x, fixedChannel, caps);
    DescentOptions options;
    options.iterations = maxIterations;
    options.goodEnough = aimWeight == 0.0 ? 1e-8 : 0.0;
    options.held = fixedChannel;
    options.upper = caps ? caps : inkMax.data();
    double r[maxResiduals];
    boundedDescent(
        n, rows, x, r, options,
        [&](const double* v, double* res, double* j) {
            model->evaluate(v, res, j);
            double sum = 0.0;
            for (int c = 0; c < 3; ++c) {
                res[c] -= lab[c];
                sum += res[c] * res[c];
            }
            if (lightnessWeight != 1.0) {
                sum += (lightnessWeight * lightnessWeight - 1.0) * res[0] * res[0];
                res[0] *= lightnessWeight;
                for (int i = 0; i < n; ++i)
                    j[i] *= lightnessWeight;
            }
            for (int i = 0; i < rows - 3; ++i) {
                res[3 + i] = pull[i] * (v[i] - aim[i]);
                std::fill(j + (3 + i) * n, j + (4 + i) * n, 0.0);
                j[(3 + i) * n + i] = pull[i];
                sum += res[3 + i] * res[3 + i];
            }
            return sum;
        },
        [&](double* v) { project(v, fixedChannel, caps); });
    return std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
}

double VkpPrinterProfileBuilder::inverse(const double lab[3], const double* start, double* device, double lightnessWeight) const
{
    const double noAim[16] = {0};
    const double w = lightnessWeight;
    if (!hasK)
        return solve(lab, start, device, noAim, channels <= 3 ? 0.0 : 0.05, -1, 60, nullptr, false, w);

    // The black generation gives K; the other inks then match the colour.
    // Where that K cannot reach the colour, the K nearest to it that can is
    // taken, found by bisection. K therefore follows the aim wherever it
    // can and stays continuous from one colour to the next. With more inks
    // than CMYK, only the inks of the colour's hue region take part.
    if (generationTransform) {
        // The separation of the reference profile: its inks for this
        // colour as the mixture to stay near, then the colour met exactly
        // from there.
        double reference[16];
        cmsDoTransform(static_cast<cmsHTRANSFORM>(generationTransform), lab, reference, 1);
        for (int c = 0; c < channels; ++c)
            reference[c] = std::clamp(reference[c] / 100.0, 0.0, inkMax[c]);
        double near[16];
        solve(lab, reference, near, reference, 0.5, -1, 60, nullptr, true, w);
        return solve(lab, near, device, noAim, 0.0, -1, 60, nullptr, false, w);
    }
    double capsStore[16];
    const double* caps = nullptr;
    if (multicolour) {
        inkCaps(lab, capsStore);
        caps = capsStore;
    }
    constexpr double reached = 0.01;
    const double kTarget = std::min(kAim(lab), caps ? caps[3] : inkMax[3]);
    double x[16], y[16], trial[16], result[16];
    std::copy(start, start + channels, x);
    x[3] = kTarget;
    const double residual = solve(lab, x, device, noAim, 0.0, 3, 40, caps, false, w);
    if (residual < reached)
        return residual;
    double anyK = solve(lab, device, y, noAim, 0.0, -1, 60, caps, false, w);
    if (anyK >= reached) {
        // Perhaps a local minimum: try again from the start table.
        double s[16], y2[16];
        seed(lab, kTarget, s);
        const double again = solve(lab, s, y2, noAim, 0.0, -1, 60, caps, false, w);
        if (again < anyK) {
            anyK = again;
            std::copy(y2, y2 + channels, y);
        }
    }
    std::copy(y, y + channels, device);
    if (anyK >= reached)
        return anyK;  // outside the gamut: the nearest colour
    double goodK = y[3], badK = kTarget;
    double best = anyK;
    for (int it = 0; it < 12; ++it) {
        const double mid = 0.5 * (goodK + badK);
        std::copy(device, device + channels, trial);
        trial[3] = mid;
        const double r = solve(lab, trial, result, noAim, 0.0, 3, 25, caps, false, w);
        if (r < reached) {
            goodK = mid;
            best = r;
            std::copy(result, result + channels, device);
        } else {
            badK = mid;
        }
    }
    return best;
}

namespace {

// 0 below from, 1 above to, a smooth step between.
double smoothRamp(double t, double from, double to)
{
    const double u = std::clamp((t - from) / std::max(1e-9, to - from), 0.0, 1.0);
    return u * u * (3.0 - 2.0 * u);
}

double hueOf(const double lab[3])
{
    double h = std::atan2(lab[2], lab[1]) * 180.0 / pi;
    return h < 0.0 ? h + 360.0 : h;
}

// Counter-clockwise angle from a to b, 0..360.
double hueSpan(double a, double b)
{
    const double d = std::fmod(b - a, 360.0);
    return d < 0.0 ? d + 360.0 : d;
}

// The box of an equal split of the unit cube, boxes to an axis, that grid
// coordinates (0..1 each) fall in, as an index running fastest in the last.
size_t boxOf(const double u[3], int boxes)
{
    size_t box = 0;
    for (int c = 0; c < 3; ++c)
        box = box * boxes + static_cast<size_t>(std::clamp(static_cast<int>(u[c] * boxes), 0, boxes - 1));
    return box;
}

// b - a in radians, -pi..pi.
double angleDifference(double a, double b)
{
    double d = std::fmod(b - a, 2.0 * pi);
    if (d > pi)
        d -= 2.0 * pi;
    if (d < -pi)
        d += 2.0 * pi;
    return d;
}

// Hue (radians) of a D50 L*a*b* in Oklab, a space in which lines of
// constant hue look like one hue: CIELAB's blues turn purple as they lose
// chroma at a constant hue angle, Oklab's do not.
double oklabHue(const double lab[3])
{
    double xyz[3];
    VkpColour::labToXyz(lab, VkpColour::d50(), xyz);
    // Bradford D50 to D65, then Oklab's cone responses (XYZ with Y = 1).
    static const double adapt[9] = {0.9555766, -0.0230393, 0.0631636, -0.0282895, 1.0099416, 0.0210077, 0.0122982, -0.0204830, 1.3299098};
    static const double cone[9] = {0.8189330101, 0.3618667424, -0.1288597137, 0.0329845436, 0.9293118715,
                                   0.0361456387, 0.0482003018, 0.2643662691, 0.6338517070};
    double d65[3], lms[3];
    for (int r = 0; r < 3; ++r)
        d65[r] = (adapt[3 * r] * xyz[0] + adapt[3 * r + 1] * xyz[1] + adapt[3 * r + 2] * xyz[2]) / 100.0;
    for (int r = 0; r < 3; ++r)
        lms[r] = std::cbrt(cone[3 * r] * d65[0] + cone[3 * r + 1] * d65[1] + cone[3 * r + 2] * d65[2]);
    const double a = 1.9779984951 * lms[0] - 2.4285922050 * lms[1] + 0.4505937099 * lms[2];
    const double b = 0.0259040371 * lms[0] + 0.7827717662 * lms[1] - 0.8086757660 * lms[2];
    return std::atan2(b, a);
}

// The CIELAB hue angle (radians) near start at which the colour of this
// lightness and chroma has the given Oklab hue.
double hueForOklab(double lightness, double chroma, double oklab, double start)
{
    double h = start;
    auto miss = [&](double angle) {
        const double lab[3] = {lightness, chroma * std::cos(angle), chroma * std::sin(angle)};
        return angleDifference(oklabHue(lab), oklab);
    };
    double f = miss(h);
    // Oklab's hue turns with CIELAB's at a slope near 1: secant steps from
    // that slope converge in a few steps.
    double slope = 1.0;
    for (int it = 0; it < 12 && std::fabs(f) > 1e-9; ++it) {
        const double step = std::clamp(f / slope, -0.5, 0.5);
        const double next = h + step;
        const double g = miss(next);
        if (std::fabs(step) > 1e-12 && std::fabs(f - g) > 1e-12)
            slope = std::clamp((f - g) / step, 0.3, 3.0);
        h = next;
        f = g;
    }
    return h;
}

} // namespace

int VkpPrinterProfileBuilder::prepareMulticolour()
{
    multicolour = hasK && channels > 4;
    if (!multicolour)
        return vkpOk;
    // "MultiColorGeneration" naming a profile of the same inks: its
    // separation is followed (the hue regions below then do not apply); a
    // number, or nothing, asks for the separation by hue regions.
    const std::string generation = parameters.value("MultiColorGeneration");
    bool number = false;
    QByteArray::fromStdString(generation).trimmed().toInt(&number);
    if (!generation.empty() && !number) {
        QFile file(QString::fromStdString(generation));
        if (!file.open(QIODevice::ReadOnly) || file.size() > 256 * 1024 * 1024)
            return vkpErrorProfile;
        const QByteArray bytes = file.readAll();
        cmsContext ctx = VkpColour::context();
        cmsHPROFILE reference = cmsOpenProfileFromMemTHR(ctx, bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
        if (!reference)
            return vkpErrorProfile;
        const cmsColorSpaceSignature space = cmsGetColorSpace(reference);
        cmsHPROFILE lab = cmsCreateLab4ProfileTHR(ctx, nullptr);
        if (lab && static_cast<int>(cmsChannelsOf(space)) == channels && cmsIsIntentSupported(reference, INTENT_RELATIVE_COLORIMETRIC, LCMS_USED_AS_OUTPUT))
            // No cache: the transform serves every worker at once.
            generationTransform = cmsCreateTransformTHR(ctx, lab, TYPE_Lab_DBL, reference,
                                                        FLOAT_SH(1) | COLORSPACE_SH(_cmsLCMScolorSpace(space)) | CHANNELS_SH(channels) | BYTES_SH(0),
                                                        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
        if (lab)
            cmsCloseProfile(lab);
        cmsCloseProfile(reference);
        if (!generationTransform)
            return vkpErrorProfile;
    }
    // The inks the separation may use: "MultiColorInkSplitChannels" lists
    // them by number from 0; without the key, all of them.
    splitInk.assign(channels, 1);
    const QList<QByteArray> listed = QByteArray::fromStdString(parameters.value("MultiColorInkSplitChannels")).simplified().split(' ');
    if (!listed.isEmpty() && !listed.front().isEmpty()) {
        std::fill(splitInk.begin(), splitInk.end(), 0);
        for (const QByteArray& word : listed) {
            bool ok = false;
            const int c = word.toInt(&ok);
            if (ok && c >= 0 && c < channels)
                splitInk[c] = 1;
        }
    }
    preservePrimaries = parameters.number("PreservePrimaries", 0.0) > 0.0;
    multiStart = std::clamp(parameters.number("MultiColorStart", 50.0), 0.0, 100.0) / 100.0;

    // Each ink alone, paper to solid, and the hue of its solid.
    constexpr int rampSteps = 33;
    inkHue.assign(channels, 0.0);
    primaryRamp.assign(channels, std::vector<double>());
    chromaticInk.assign(channels, 0);
    std::vector<double> x(channels, 0.0);
    for (int c = 0; c < channels; ++c) {
        if (c == 3)
            continue;
        for (int i = 0; i < rampSteps; ++i) {
            std::fill(x.begin(), x.end(), 0.0);
            x[c] = inkMax[c] * i / (rampSteps - 1);
            double lab[3];
            model->evaluate(x.data(), lab);
            primaryRamp[c].insert(primaryRamp[c].end(), lab, lab + 3);
        }
        const double* solid = &primaryRamp[c][3 * (rampSteps - 1)];
        inkHue[c] = hueOf(solid);
        // A further ink of no colour of its own (a light black, a varnish)
        // has no hue region and is left out of the separation.
        chromaticInk[c] = splitInk[c] && std::hypot(solid[1], solid[2]) > 10.0;
    }
    // Cyan, magenta and yellow divide the hue circle into three regions;
    // each region takes the further inks whose hues lie in it.
    baseInks.clear();
    for (int c = 0; c < 3; ++c)
        if (chromaticInk[c])
            baseInks.push_back(c);
    std::sort(baseInks.begin(), baseInks.end(), [this](int a, int b) { return inkHue[a] < inkHue[b]; });
    // The chroma that CMYK alone reaches, by lightness and hue.
    baseGamut = VkpGamutBoundary();
    constexpr int steps = 9;
    for (int s = 0; s < steps * steps * steps * steps; ++s) {
        std::fill(x.begin(), x.end(), 0.0);
        int rest = s;
        for (int c = 0; c < 4; ++c) {
            x[c] = (splitInk[c] ? inkMax[c] : 0.0) * double(rest % steps) / (steps - 1);
            rest /= steps;
        }
        project(x.data());
        double lab[3];
        model->evaluate(x.data(), lab);
        baseGamut.add(lab);
    }
    baseGamut.finish();
    return vkpOk;
}

void VkpPrinterProfileBuilder::inkCaps(const double lab[3], double* caps) const
{
    for (int c = 0; c < channels; ++c)
        caps[c] = splitInk[c] ? inkMax[c] : 0.0;
    const double chroma = std::hypot(lab[1], lab[2]);
    const double h = hueOf(lab);
    // Share of the CMYK chroma at this lightness and hue: near the greys
    // CMYK alone; towards the CMYK boundary the ink of the region opposite
    // the hue gives way (black greys instead), and beyond it the region's
    // further ink comes in. The two never overlap, so no colour takes more
    // than four inks, and every ink comes and goes gradually.
    // (Near black and white, where that chroma shrinks to nothing, a floor
    // keeps the changes several table cells wide.)
    const double t = chroma / std::max(25.0, baseGamut.chroma(lab[0], h));
    int regionA = -1, regionB = -1;
    const int bases = static_cast<int>(baseInks.size());
    for (int i = 0; i < bases && bases >= 2; ++i) {
        const int a = baseInks[i], b = baseInks[(i + 1) % bases];
        if (hueSpan(inkHue[a], h) < hueSpan(inkHue[a], inkHue[b])) {
            regionA = a;
            regionB = b;
            break;
        }
    }
    // The further inks of the region in hue order, between its two CMY
    // inks. Each one's share rises quickly from the hue of its neighbour on
    // either side (a CMY ink, or halfway to the next further ink), so that
    // at most one of them takes part in a colour and none at the hue of a
    // CMY ink, where the regions meet.
    int regionInks[16];
    int count = 0;
    for (int c = 4; c < channels; ++c) {
        if (chromaticInk[c] && regionA >= 0 && hueSpan(inkHue[regionA], inkHue[c]) < hueSpan(inkHue[regionA], inkHue[regionB]))
            regionInks[count++] = c;
        caps[c] = 0.0;
    }
    if (count > 0) {
        auto position = [&](double hue) { return hueSpan(inkHue[regionA], hue); };
        std::sort(regionInks, regionInks + count, [&](int a, int b) { return position(inkHue[a]) < position(inkHue[b]); });
        const double span = position(inkHue[regionB]);
        const double at = position(h);
        const double gate = smoothRamp(t, multiStart + 0.15, multiStart + 0.45);
        for (int i = 0; i < count; ++i) {
            const double own = position(inkHue[regionInks[i]]);
            const double left = i == 0 ? 0.0 : 0.5 * (own + position(inkHue[regionInks[i - 1]]));
            const double right = i == count - 1 ? span : 0.5 * (own + position(inkHue[regionInks[i + 1]]));
            double share = 0.0;
            if (at > left && at < right)
                share = std::min(smoothRamp(at, left, left + 0.35 * (own - left)), 1.0 - smoothRamp(at, right - 0.35 * (right - own), right));
            caps[regionInks[i]] = inkMax[regionInks[i]] * gate * share;
        }
        for (int c : baseInks)
            if (c != regionA && c != regionB)
                caps[c] *= 1.0 - smoothRamp(t, multiStart - 0.3, multiStart);
    }
    if (preservePrimaries) {
        // Near the tints of one ink alone, the other inks fade out: within
        // about a cell of the table from its line that ink prints alone, so
        // that the colours interpolated on the line take no other ink.
        // Towards the paper, where every ink's line meets the others, the
        // hold fades as well.
        const double cell = 150.0 / std::max(2, gridInUse - 1);
        double strongest = 0.0, nearestLine = 1e300;
        int primary = -1;
        for (int c = 0; c < channels; ++c) {
            if (!chromaticInk[c] || primaryRamp[c].empty())
                continue;
            const std::vector<double>& ramp = primaryRamp[c];
            double best = 1e300, bestChroma = 0.0;
            for (size_t i = 0; i + 5 < ramp.size(); i += 3) {
                const double* p = &ramp[i];
                const double* q = &ramp[i + 3];
                double d[3], e[3], len2 = 0.0, dot = 0.0;
                for (int k = 0; k < 3; ++k) {
                    d[k] = q[k] - p[k];
                    e[k] = lab[k] - p[k];
                    len2 += d[k] * d[k];
                    dot += d[k] * e[k];
                }
                const double u = len2 > 1e-12 ? std::clamp(dot / len2, 0.0, 1.0) : 0.0;
                double point[3];
                for (int k = 0; k < 3; ++k)
                    point[k] = p[k] + u * d[k];
                const double dist = distance2(point, lab);
                if (dist < best) {
                    best = dist;
                    bestChroma = std::hypot(point[1], point[2]);
                }
            }
            const double hold = (1.0 - smoothRamp(std::sqrt(best), cell, 2.5 * cell)) * smoothRamp(bestChroma, 3.0, 12.0);
            // Two lines within reach of each other: the nearer one holds.
            if (hold > strongest + 1e-9 || (hold > 0.0 && hold > strongest - 1e-9 && best < nearestLine)) {
                strongest = hold;
                nearestLine = best;
                primary = c;
            }
        }
        if (primary >= 0)
            for (int c = 0; c < channels; ++c)
                if (c != primary)
                    caps[c] *= 1.0 - strongest;
    }
}

namespace {

// Lightness of a Y (white 100).
double lightnessOfY(double y)
{
    const double grey[3] = {VkpColour::d50()[0] * y / 100.0, y, VkpColour::d50()[2] * y / 100.0};
    double lab[3];
    VkpColour::xyzToLab(grey, VkpColour::d50(), lab);
    return lab[0];
}

// Where the black-point mapping ends: above this lightness colours keep
// theirs, so that the mid-tones and highlights a printer makes print as
// the colorimetric table prints them. It is set by the printer's darkest
// colour, not by the (perhaps lighter) black the mapping starts from:
// reaching further up for a lighter black, it lifted the mid-tones more
// and a ramp from a blue source corner stalled on its way down. It stays
// above 2.5 times the black, so that the mapping keeps rising.
double blackMappingEnd(double darkestL, double blackL)
{
    return std::max({30.0, 3.0 * darkestL, 2.5 * blackL});
}

} // namespace

VkpPrinterProfileBuilder::Rendering VkpPrinterProfileBuilder::rendering(bool saturation) const
{
    // The keys of the window's gamut methods: "Preserve Source" sends
    // compression 30, "Neutralize OBA" 14 with a second compression of 16
    // and its strength as the merge factor; "Standard" 14 and 10 with
    // 100 - strength, so that 0 compresses fully and 100 keeps the
    // colorimetric clip.
    const std::string first = parameters.value(saturation ? "SaturationCompression" : "PerceptualCompression");
    const std::string second = parameters.value(saturation ? "SaturationCompression2" : "PerceptualCompression2");
    const double merge = std::clamp(parameters.number(saturation ? "SaturationCompressionMergeFactor" : "PerceptualCompressionMergeFactor", 0.0), 0.0, 100.0) / 100.0;
    const double vivid = std::clamp(parameters.number(saturation ? "SaturationChromaCompression" : "PerceptualChromaCompression", 0.0), -100.0, 100.0) / 100.0;
    Rendering r;
    const double black[3] = {renderingBlackLab[0], 0.0, 0.0};
    double blackXyz[3];
    VkpColour::labToXyz(black, VkpColour::d50(), blackXyz);
    r.blackY = blackXyz[1];
    r.blackTint[0] = renderingBlackLab[1];
    r.blackTint[1] = renderingBlackLab[2];
    r.blackEnd = blackMappingEnd(blackLab[0], renderingBlackLab[0]);
    // Beyond four inks each hue region has four of its own: the cone around
    // the black and the black's inks held over its plane would blend regions
    // in the darkest cells.
    r.blackCone = channels <= 4;
    r.light = std::clamp(parameters.number(saturation ? "SaturationLightnessCorrection" : "PerceptualLightnessCorrection", 0.0), -100.0, 100.0) / 100.0;
    r.chromaScale = (1.0 + 0.25 * vivid) * (saturation ? 1.1 : 1.0);
    r.gray = std::clamp(parameters.number(saturation ? "SaturationGrayCorrection" : "PerceptualGrayCorrection", 0.0), 0.0, 100.0) / 100.0;
    if (first == "30") {
        // In-gamut colours as measured; only the outer tenth of the
        // printer's chroma range takes the colours beyond it.
        r.knee = 0.95;
        r.merge = merge;
    } else if (second == "16") {
        r.knee = saturation ? 0.8 : 0.7;
        r.oba = merge;
    } else {
        r.knee = saturation ? 0.8 : 0.7;
        r.merge = merge;
    }
    return r;
}


double VkpPrinterProfileBuilder::blackMapped(double lightness, double blackL, double end)
{
    // PCS black to the rendering's black, fading out smoothly (slope 1) at
    // the end of the mapping; steadily rising, as its slope stays at or
    // above 1 - 2 blackL / end >= 1/5.
    if (blackL <= 0.0 || lightness >= end)
        return lightness;
    const double u = 1.0 - std::max(0.0, lightness) / end;
    return lightness + blackL * u * u;
}

bool VkpPrinterProfileBuilder::blackUnmapped(double mapped, double blackL, double end, double* lightness)
{
    if (blackL <= 0.0 || mapped >= end) {
        *lightness = mapped;
        return true;
    }
    if (mapped < blackL - 1e-6)
        return false;
    // blackL u^2 - end u + (end - mapped) = 0, the root in 0..1.
    const double disc = std::max(0.0, end * end - 4.0 * blackL * (end - mapped));
    const double u = (end - std::sqrt(disc)) / (2.0 * blackL);
    *lightness = end * (1.0 - std::clamp(u, 0.0, 1.0));
    return true;
}

void VkpPrinterProfileBuilder::preMap(const double in[3], double out[3], const Rendering& r) const
{
    std::copy(in, in + 3, out);
    out[0] = blackMapped(in[0], lightnessOfY(r.blackY), r.blackEnd);
    out[1] *= r.chromaScale;
    out[2] *= r.chromaScale;
    out[0] = std::clamp(out[0] + 10.0 * r.light * std::sin(pi * out[0] / 100.0), 0.0, 100.0);
}

double VkpPrinterProfileBuilder::knee(double printerChroma, const Rendering& r)
{
    // Where the printer makes hardly any chroma (next to the paper) the
    // knee comes down to none: the curve from it would bend within a
    // fraction of one of the table's cells, which then print the first
    // light tints of a ramp from white in uneven steps.
    return r.knee * printerChroma * smoothRamp(printerChroma, 2.0, 10.0);
}

double VkpPrinterProfileBuilder::compressedChroma(double c, double lightness, double hue, double printerHue, bool saturation,
                                                  const Rendering& r) const
{
    // Below the knee colours stay; above it the source's chroma range at
    // this lightness and hue is squeezed into what is left of the
    // printer's by a rational curve whose slope is 1 at the knee and that
    // reaches the printer's boundary at the source's. Where the source
    // stays within the printer nothing moves.
    if (printerGamut.empty())
        return c;
    return compressionCurve(c, sourceGamut[saturation ? 1 : 0].chroma(lightness, hue), compressionEnd(lightness, printerHue, r), r);
}

double VkpPrinterProfileBuilder::compressionCurve(double c, double cs, double cp, const Rendering& r)
{
    const double k = knee(cp, r);
    if (c <= k || cs <= cp + 1e-6)
        return c;
    const double s = (cs - k) / std::max(1e-9, cp - k);
    const double x = (c - k) / (cs - k);
    // Beyond the source's boundary the curve goes on with its slope there,
    // so that it can be inverted for every colour the printer makes (the
    // perceptual AToB table is that inverse) without a seam.
    const double g = x <= 1.0 ? s * x / (1.0 + (s - 1.0) * x) : 1.0 + (x - 1.0) / s;
    const double compressed = k + (cp - k) * g;
    return r.merge * c + (1.0 - r.merge) * compressed;
}

double VkpPrinterProfileBuilder::uncompressedChroma(double y, double lightness, double hue, double printerHue, double landingEnd,
                                                    bool saturation, const Rendering& r) const
{
    // compressedChroma solved for c: a quadratic up to the source's
    // boundary (linear without a merge), a line beyond it.
    if (printerGamut.empty())
        return y;
    const double cp = landedEnd(compressionEnd(lightness, printerHue, r), landingEnd, landingShare(lightness, printerHue, r));
    const double cs = sourceGamut[saturation ? 1 : 0].chroma(lightness, hue);
    const double k = knee(cp, r);
    if (y <= k || cs <= cp + 1e-6)
        return y;
    const double m = r.merge, d = cs - k, p = std::max(1e-9, cp - k), s = d / p, rise = y - k;
    const double top = m * d + (1.0 - m) * p;
    if (rise <= top) {
        const double b = d - rise * (s - 1.0);
        return k + 2.0 * rise * d / (b + std::sqrt(b * b + 4.0 * m * (s - 1.0) * rise * d));
    }
    return cs + (rise - top) / (m + (1.0 - m) * p / (s * d));
}

void VkpPrinterProfileBuilder::blackOffset(double lightness, const Rendering& r, double offset[2])
{
    // PCS black maps to the rendering's black, which may keep a trace of
    // the tint of the printer's darkest mixture (up to neutralBlackChroma).
    // The dark end takes it on gradually over the last few L* above it, all
    // of it at the black, so that the greys come down to it in even steps;
    // greys from there up stay neutral. It depends on the mapped lightness
    // alone, which it leaves as it is.
    const double blackL = lightnessOfY(r.blackY);
    const double u = std::clamp((blackL + blackTintReach - lightness) / blackTintReach, 0.0, 1.0);
    offset[0] = r.blackTint[0] * u * u;
    offset[1] = r.blackTint[1] * u * u;
}

void VkpPrinterProfileBuilder::obaOffset(double lightness, const Rendering& r, double offset[2]) const
{
    offset[0] = offset[1] = 0.0;
    if (r.oba <= 0.0 || paperXyz[1] <= 0.0)
        return;
    // The media-relative colour of a grey that is neutral in absolute
    // terms on this paper: media-relative colours print scaled by the
    // paper, so the grey carries the inverse of the paper's tint. Faded
    // out towards white, so that the paper itself still takes no ink.
    double lab[3] = {lightness, 0.0, 0.0}, xyz[3];
    VkpColour::labToXyz(lab, VkpColour::d50(), xyz);
    const double* w = VkpColour::d50();
    for (int c = 0; c < 3; ++c)
        xyz[c] *= (w[c] / paperXyz[c]) / (w[1] / paperXyz[1]);
    VkpColour::xyzToLab(xyz, VkpColour::d50(), lab);
    const double u = std::clamp((100.0 - lightness) / 8.0, 0.0, 1.0);
    const double fade = u * u * (3.0 - 2.0 * u);
    offset[0] = r.oba * fade * lab[1];
    offset[1] = r.oba * fade * lab[2];
}

double VkpPrinterProfileBuilder::cuspPull(double chroma, double lightness, double hue, double printerHue, bool saturation,
                                          double* cuspLightness, double* sourceLightness) const
{
    // Chromatic colours move in lightness towards the printer's cusp of
    // their hue, the more the nearer they come to the source's own cusp:
    // the source's most chromatic yellow is far lighter than the printer's,
    // and compressed at its own lightness it would lose most of its chroma.
    // The pull is the share of the way to the cusp's lightness a colour
    // goes, so that one already at that lightness stays there.
    *cuspLightness = *sourceLightness = 0.0;
    if (printerGamut.empty())
        return 0.0;
    // A source whose cusp the printer reaches at its lightness keeps its
    // lightness: nothing of it needs to move.
    double cp, ls, cs;
    sourceCusps[saturation ? 1 : 0].peak(hue, &ls, &cs);
    *sourceLightness = ls;
    if (multicolour)
        printerGamut.cusp(printerHue, cuspLightness, &cp);
    else
        aimedCusp(hue, saturation, cuspLightness, &cp);
    if (cs <= 1e-6)
        return 0.0;
    const double printerThere = printerChroma(ls, printerHue);
    const double beyond = std::clamp((cs - printerThere) / std::max(1.0, 0.25 * printerThere), 0.0, 1.0);
    // Only colours more chromatic than most of what the printer makes in
    // their hue move: one it makes at its own lightness keeps it.
    // The pull rises with chroma as 1 - (from / chroma)^p. Along a ramp
    // from a corner of the source to black, chroma and L* + 16 shrink
    // together; the pulled lightness keeps falling there as long as p stays
    // below (L* + 16) / (L* - cusp lightness), which the source's cusp
    // lightness stands for: a yellow, lying just above the printer's cusp,
    // may move at once, a magenta far above it only gradually.
    const double from = 0.85 * cp;
    // The pull sets in gradually over a band of chroma (from 0.7 to 1.3
    // times its start): begun at once, at the slope it has there, it would
    // take a ramp's steps from small to several times as large within a
    // step or two. Within the band chroma counts as a quadratic blend from
    // the band's start to its end; beyond it the pull is what it always
    // was.
    const double band = 0.3 * from;
    const double p = std::clamp((ls + 16.0) / std::max(1e-3, std::fabs(ls - *cuspLightness)), 1.0, 4.0);
    // A hue whose source cusp the printer nearly reaches at the source
    // cusp's own lightness gains little chroma by moving.
    const double gain = smoothRamp(cp / std::max(1.0, printerThere), 1.0, 1.15);
    // Greens go all the way to the cusp. An RGB source's green stands
    // over 20 L* above the printer's cusp, where the printer makes well
    // under half its chroma: the last tenth of the way is worth nearly 3 C* at
    // the sRGB green on FOGRA40L. Elsewhere it stops short: a ramp from a
    // cyan corner into black would meet the boundary at the cusp within a
    // step and take one step twice as long as its neighbours, and the
    // light reds and magentas would turn back up.
    const double wrapped = hue - 360.0 * std::floor(hue / 360.0);
    const double greens = smoothRamp(wrapped, 110.0, 125.0) * (1.0 - smoothRamp(wrapped, 160.0, 175.0));
    const double most = maxCuspPull + (1.0 - maxCuspPull) * greens;
    auto pullAt = [&](double c) {
        if (c <= from - band)
            return 0.0;
        const double counted = c >= from + band ? c : from + (c - from + band) * (c - from + band) / (4.0 * band);
        return most * beyond * gain * (1.0 - std::pow(from / counted, p));
    };
    // Colours on or near the source's boundary move from white on, by the
    // pull at the source's cusp times (chroma / its chroma)^2: where that
    // cusp lies far above the printer's (a cyan, a yellow) the pull above
    // sets in only close to the corner, and the light colours of the ramp
    // from white were held at a lightness where the printer makes almost
    // no chroma, crawling along its boundary and then jumping towards the
    // cusp. Colours well inside the source (up to 0.6 of its chroma at
    // their lightness and hue) take none of it: those the printer makes
    // keep their place.
    const double w = pullAt(chroma);
    const double share = std::min(1.0, chroma / cs);
    const double light = pullAt(cs) * share * share;
    const double ratio = chroma / std::max(1.0, sourceGamut[saturation ? 1 : 0].chroma(lightness, hue));
    const double onBoundary = smoothRamp(ratio, 0.6, 0.95);
    if (onBoundary <= 0.0)
        return w;
    // On the source's boundary above its cusp the pull follows that
    // quadratic share right up to the corner rather than the larger pull
    // above, which has nearly all of its pull well before the corner. The
    // boundary's colours all land on the printer's boundary, so where they
    // print along it is their lightness alone: with the pull settled, the
    // last quarter of a ramp from white to a wide source's corner (Adobe
    // RGB's green and magenta on FOGRA40L) printed the same inks step after
    // step.
    // Not below the cusp: from the corner into black the pull would let go
    // as chroma falls while lightness falls too, and the two cancel. The
    // cusp counted is the lightest within 5 degrees: beside a magenta the
    // source's cusp drops steeply with hue (Adobe RGB's by 10 L* within 5
    // degrees), and sRGB's magenta, lying in that drop, turned from the
    // rule to the other over the first steps of its ramp into black.
    // Not in the reds and yellows: a yellow's cusp lies just above the
    // printer's, and held lighter its ramp runs along the printer's
    // narrowing tip and crowds at its end all the same; a red's ramp from
    // white, uneven between the table's nodes already, steps unevenly.
    // Hardly in the cyans: sRGB's cyan lies on the reference's boundary
    // too, where it narrows towards white, and held lighter it lost 4 C*
    // on FOGRA40L and turned half a degree off its hue.
    // In the greens only towards Adobe RGB's green: sRGB's green (134
    // degrees; its ramp from white comes from 139) lies on the reference's
    // boundary above its cusp as well, where a light Adobe RGB green lies,
    // and held like one it lost 8 to 12 C* on FOGRA39L, FOGRA40L and
    // TR005. Adobe RGB's ramp runs at 146 to 150 degrees. The rule comes in
    // over 16 degrees: over a shorter way sRGB's ramp from white to green
    // turned back up near its corner on FOGRA40L, and its first steps from
    // the corner into black stood out. The Adobe RGB green, held a little
    // less by its neighbours of lower hue, gets the quadratic share's
    // growth steeper over the last fifth of its ramp to make up for it:
    // its fifth-last step towards the corner printed shorter and as flat
    // as the four after it.
    // Where the rule holds in part (towards the cusp, at the edges of its
    // hues, inside the boundary) the pull gives way towards none up to
    // three quarters of the cusp's chroma, rising linearly to the cusp's
    // own pull from there: given way towards the quadratic share itself,
    // those parts held a ramp's colours back less than its last steps
    // needed.
    double cuspAbove = ls, l, c;
    for (const double side : {-5.0, 5.0}) {
        sourceCusps[saturation ? 1 : 0].peak(hue + side, &l, &c);
        cuspAbove = std::max(cuspAbove, l);
    }
    const double signedHue = wrapped >= 180.0 ? wrapped - 360.0 : wrapped;
    const double warm = smoothRamp(signedHue, -20.0, -5.0) * (1.0 - smoothRamp(signedHue, 110.0, 120.0));
    const double cyans = smoothRamp(wrapped, 175.0, 190.0) * (1.0 - smoothRamp(wrapped, 250.0, 265.0));
    const double adobeGreens = greens * smoothRamp(wrapped, 132.0, 148.0);
    const double toCorner = onBoundary * smoothRamp(lightness, cuspAbove - 3.5, cuspAbove) * (1.0 - warm) * (1.0 - 0.92 * cyans)
                            * (1.0 - greens + adobeGreens);
    const double nearCorner = pullAt(cs) * std::max(0.0, 1.0 - 4.0 * (1.0 - share));
    const double steeper = std::pow(share, 0.5 * adobeGreens * smoothRamp(share, 0.7, 0.9));
    return std::max(w + toCorner * (std::min(w, nearCorner) - w), light * steeper * onBoundary);
}

void VkpPrinterProfileBuilder::aimedCusp(double hue, bool saturation, double* lightness, double* chroma) const
{
    // The cusp aimed at is the one of the hue the source's own cusp turns
    // to, for every colour of the hue: the turn grows with chroma, and
    // beside a sharp tip (a yellow's) the printer's cusp lightness changes
    // fast with hue, so a lightness aimed at the colour's own turn would
    // climb as a ramp from white nears its corner, and the ramp turn back
    // up. It depends on the hue alone, and the mapping's inverse asks for
    // it many times a colour: it is read from a table of quarter degrees
    // once prepareRendering has made one.
    const std::vector<double>& table = cuspAims[saturation ? 1 : 0];
    if (!table.empty()) {
        double at = std::fmod(hue, 360.0);
        if (at < 0.0)
            at += 360.0;
        at *= cuspAimSteps / 360.0;
        const int i = std::min(static_cast<int>(at), cuspAimSteps - 1);
        const double f = at - i;
        *lightness = (1.0 - f) * table[2 * i] + f * table[2 * i + 2];
        *chroma = (1.0 - f) * table[2 * i + 1] + f * table[2 * i + 3];
        return;
    }
    double ls, cs, cuspHue = hue;
    sourceCusps[saturation ? 1 : 0].peak(hue, &ls, &cs);
    if (cs > 1e-6) {
        const double corner[3] = {ls, cs * std::cos(hue * pi / 180.0), cs * std::sin(hue * pi / 180.0)};
        const Rendering& r = renderings[saturation ? 1 : 0];
        cuspHue += solidTurn(oklabHue(corner), (1.0 - r.merge) * maxSolidTurn, r) * 180.0 / pi;
    }
    printerGamut.cusp(cuspHue, lightness, chroma);
}

double VkpPrinterProfileBuilder::cuspShift(double chroma, double lightness, double hue, double printerHue, bool saturation) const
{
    double lp, ls;
    const double w = cuspPull(chroma, lightness, hue, printerHue, saturation, &lp, &ls);
    return w * (lp - ls + cuspFollow * (ls - lightness));
}

double VkpPrinterProfileBuilder::unshiftedLightness(double mapped, double chroma, double hue, double printerHue, bool saturation) const
{
    // mapped = lightness + w (cusp - source cusp + follow (source cusp -
    // lightness)), solved for lightness: w depends on it only a little, so
    // a few rounds of the closed form for a fixed w find it; bisection
    // where they do not settle.
    auto moved = [&](double l, double* w, double* lp, double* ls) {
        *w = cuspPull(chroma, l, hue, printerHue, saturation, lp, ls);
        return l + *w * (*lp - *ls + cuspFollow * (*ls - l));
    };
    double lightness = mapped, w, lp, ls;
    for (int round = 0; round < 12; ++round) {
        moved(lightness, &w, &lp, &ls);
        const double next = (mapped - w * (lp - ls + cuspFollow * ls)) / (1.0 - w * cuspFollow);
        if (std::fabs(next - lightness) < 1e-9)
            return next;
        lightness = next;
    }
    if (std::fabs(moved(lightness, &w, &lp, &ls) - mapped) < 1e-7)
        return lightness;
    double lo = -50.0, hi = 150.0;
    for (int it = 0; it < 60; ++it) {
        const double mid = 0.5 * (lo + hi);
        (moved(mid, &w, &lp, &ls) < mapped ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double VkpPrinterProfileBuilder::printerChroma(double lightness, double hue) const
{
    // The binned boundary, lifted where it falls short of the ridge the
    // solids and their two-ink mixtures draw: its smoothing cuts off the
    // sharp tip of a cusp (a yellow's most of all), which the lines from
    // the ridge down to the black and, a little way, up towards the paper
    // still lie inside of.
    const double binned = printerGamut.chroma(lightness, hue);
    if (ridgeChroma.empty())
        return binned;
    double hf = std::fmod(hue, 360.0);
    if (hf < 0.0)
        hf += 360.0;
    const int k0 = static_cast<int>(hf) % 360, k1 = (k0 + 1) % 360;
    const double f = hf - std::floor(hf);
    const double lr = (1.0 - f) * ridgeLightness[k0] + f * ridgeLightness[k1];
    const double cr = (1.0 - f) * ridgeChroma[k0] + f * ridgeChroma[k1];
    double line;
    if (lightness >= lr)
        line = cr * std::clamp((100.0 - lightness) / std::max(1e-6, 100.0 - lr), 0.0, 1.0) * (1.0 - smoothRamp(lightness, lr, lr + 10.0));
    else
        line = cr * std::clamp((lightness - blackLab[0]) / std::max(1e-6, lr - blackLab[0]), 0.0, 1.0);
    return std::max(binned, line);
}

bool VkpPrinterProfileBuilder::mayLand(double lightness, const Rendering& r)
{
    // A colour keeps its Oklab hue, turned, and so lands at a CIELAB hue
    // a few degrees off the one it was turned to (the sRGB red on FOGRA40L
    // 5 degrees nearer the press's red), where the printer may make more
    // chroma: the compression ends on the boundary there when it lies
    // further out. Not with "Preserve Source", whose colours are squeezed
    // into the outer twentieth of the printer's chroma, so that the turn
    // of their landing hue within a ramp's last few steps would bend it;
    // and not in the dark end, which the black's own mapping shapes.
    return r.knee < 0.9 && lightness > landingFrom;
}

double VkpPrinterProfileBuilder::endAtLanding(double lightness, double landingHue, const Rendering& r) const
{
    return mayLand(lightness, r) ? compressionEnd(lightness, landingHue, r) : std::nan("");
}

double VkpPrinterProfileBuilder::landingShare(double lightness, double printerHue, const Rendering& r)
{
    // Blues keep the boundary at the hue they were turned to: their landing
    // hue moves most with their chroma, so that the boundary read there
    // wavers from step to step of a ramp (and keepDarkBlueInside cuts
    // their dark end). The share eases in above the dark end too.
    if (!mayLand(lightness, r))
        return 0.0;
    const double blue = printerHue - 360.0 * std::floor((printerHue + 180.0) / 360.0);
    return smoothRamp(lightness, landingFrom, landingFrom + 10.0) * (1.0 - smoothRamp(blue, -115.0, -105.0) * (1.0 - smoothRamp(blue, -45.0, -35.0)));
}

double VkpPrinterProfileBuilder::landedEnd(double turned, double landingEnd, double share)
{
    // (A NaN landingEnd compares false.)
    return landingEnd > turned ? turned + share * (landingEnd - turned) : turned;
}

double VkpPrinterProfileBuilder::compressionEnd(double lightness, double hue, const Rendering& r) const
{
    // The boundary's estimate is close to what the printer makes at its
    // cusps and along the faces below them, and the source's corners,
    // taken there, reach the printer's most chroma. Elsewhere it lies
    // outside: colours aimed at it print as the nearest colour the printer
    // makes, which stalls along a ramp and then lets its lightness turn
    // back up. So the compression ends on it from 20 L* below the cusp up
    // to the cusp, at 0.98 of it from 5 L* above the cusp and in the dark
    // end, and at 0.97 from 15 L* above the cusp on (a yellow's narrowing
    // top towards the paper, the light tints of a magenta), each eased in
    // over 5 L*.
    // "Preserve Source" keeps 0.97 throughout: its colours are squeezed
    // into the narrow band above its knee, so steeply that on the boundary
    // itself the clip turns the lightness of the ramps from white back up
    // by nearly 0.1.
    if (r.knee >= 0.9)
        return 0.97 * printerChroma(lightness, hue);
    double cuspL, cuspC;
    printerGamut.cusp(hue, &cuspL, &cuspC);
    const double below = smoothRamp(lightness, cuspL - 25.0, cuspL - 20.0), above = smoothRamp(lightness, cuspL, cuspL + 5.0);
    const double share = 0.98 + 0.02 * below * (1.0 - above) - 0.01 * smoothRamp(lightness, cuspL + 10.0, cuspL + 15.0);
    return share * printerChroma(lightness, hue);
}

double VkpPrinterProfileBuilder::renderingLightnessWeight(const double lab[3]) const
{
    // Light chromatic aims beyond the printer (a yellow's corner) lie where
    // its boundary narrows towards the paper and rises towards the solid:
    // the nearest colour by plain colour difference climbs up it as their
    // chroma grows, and a ramp's lightness turns back up just before the
    // corner. Counting lightness up to twice there holds it. Below the
    // cusp of their hue the boundary falls steeply towards the black, and
    // the nearest colour of an aim beyond it lies lighter still: nodes
    // just past a source's corner (sRGB's red on an uncoated press) then
    // print lighter than the corner itself, and the ramp from white
    // lightened over its last steps. There lightness counts three times;
    // not below a dark cusp (a blue's), where the nearest colour held at
    // the aim's lightness turns in hue instead.
    double cuspL = 100.0, cuspC = 0.0;
    if (!printerGamut.empty())
        printerGamut.cusp(std::atan2(lab[2], lab[1]) * 180.0 / pi, &cuspL, &cuspC);
    const double held = std::max(smoothRamp(lab[0], 70.0, 85.0), 2.0 * smoothRamp(cuspL, 35.0, 45.0) * (1.0 - smoothRamp(lab[0], cuspL - 3.0, cuspL)));
    return 1.0 + held * smoothRamp(std::hypot(lab[1], lab[2]), 30.0, 50.0);
}

double VkpPrinterProfileBuilder::solidTurn(double oklab, double share, const Rendering& r) const
{
    // Between two neighbouring solids a colour turns towards the nearer,
    // by a sine of its place between them (none at the solids and halfway)
    // times a weight eased from one solid's to the other's. Its slope
    // stays above 1 - (1 + 1.5 / 2 pi) solidReach > 0, so the order of the
    // hues holds for every share of the turn.
    const int n = static_cast<int>(solidHues.size());
    if (n < 2 || share <= 0.0)
        return 0.0;
    int below = n - 1;
    for (int i = 0; i < n; ++i)
        if (solidHues[i] <= oklab)
            below = i;
    double gap = solidHues[(below + 1) % n] - solidHues[below];
    if (gap <= 0.0)
        gap += 2.0 * pi;
    double u = oklab - solidHues[below];
    if (u < 0.0)
        u += 2.0 * pi;
    const double v = u / gap, blend = v * v * (3.0 - 2.0 * v);
    const double weight = solidWeights[below] + (solidWeights[(below + 1) % n] - solidWeights[below]) * blend;
    const double turn = -share * weight * solidReach * gap / (2.0 * pi) * std::sin(2.0 * pi * v);
    // Held within the solids' most turn, eased from one's to the other's,
    // by a tanh, which rises steadily and so keeps the order. "Preserve
    // Source" keeps mostTurn throughout: it squeezes the colours beyond the
    // printer into the outer twentieth of its chroma, so the turn sets in
    // over the last few steps of a ramp, and a turn as wide as a yellow's
    // tip allows lifted its light yellows there by a third of an L*.
    const double wide = r.knee >= 0.9 ? mostTurn : solidMostTurns[below] + (solidMostTurns[(below + 1) % n] - solidMostTurns[below]) * blend;
    const double most = wide * pi / 180.0;
    return most * std::tanh(turn / most);
}

double VkpPrinterProfileBuilder::turnShare(double chroma, double lightness, double hue, bool saturation, const Rendering& r) const
{
    // From the compression's knee (at the colour's own lightness and hue,
    // before any move) to the source's boundary, smoothly.
    if (printerGamut.empty() || solidHues.empty())
        return 0.0;
    const double cp = compressionEnd(lightness, hue, r);
    const double cs = sourceCusps[saturation ? 1 : 0].chroma(lightness, hue);
    const double k = knee(cp, r);
    if (chroma <= k || cs <= cp + 1e-6)
        return 0.0;
    const double x = std::min(1.0, (chroma - k) / (cs - k));
    return (1.0 - r.merge) * maxSolidTurn * x * x * (3.0 - 2.0 * x);
}

void VkpPrinterProfileBuilder::keepDarkBlueInside(double lab[3]) const
{
    // Dark blues turned to keep their Oklab hue land, beyond the source's
    // boundary, far outside the printer's gamut, and the printer's nearest
    // colour there lies towards violet and lighter: the table's nodes
    // around the source's blue would pull it off its hue. Their chroma is
    // cut to the printer's boundary in the hue they have, so that only
    // chroma is given up. (Only there: elsewhere the nearest colour keeps
    // the ramps steadier than a cut at the boundary's coarse estimate.)
    if (printerGamut.empty() || lab[0] >= 45.0)
        return;
    const double c = std::hypot(lab[1], lab[2]);
    const double h = std::atan2(lab[2], lab[1]) * 180.0 / pi;
    if (c <= 1e-9 || h <= -110.0 || h >= -40.0)
        return;
    // Within that range (eased in from its edges and from the last few L*
    // above the black, which the black's own mapping shapes) the cut
    // follows the boundary read on the fine lattice, a little beyond it:
    // the binned boundary bulges out between its bins, and blues cut to it
    // still lay up to several C* outside, where the nearest colour the
    // printer makes wavered from node to node between its two inks' faces
    // (a dark blue stepping towards violet and back).
    const double inner = (1.0 - smoothRamp(lab[0], 38.0, 45.0)) * smoothRamp(lab[0], blackLab[0] + 4.0, blackLab[0] + 12.0) *
                         smoothRamp(h, -110.0, -100.0) * (1.0 - smoothRamp(h, -50.0, -40.0));
    const double most = (1.0 - inner) * printerGamut.chroma(lab[0], h) + inner * 1.06 * printerGamut.fineChroma(lab[0], h);
    if (c > most) {
        lab[1] *= most / c;
        lab[2] *= most / c;
    }
}

void VkpPrinterProfileBuilder::keepAboveBlack(double lab[3], double sourceLightness, const Rendering& r)
{
    // Just above the rendering's black the printer still makes dark
    // violets and blues, darker than the black itself: the table blends
    // the inks of such an aim with the black's, and the blend passes
    // through the darker mixtures between them; and a ramp into black
    // that keeps its chroma down to the last cell has to give it all up
    // there in one step. So in the darkest tones of the source the aims
    // keep within a cone of chroma around the black's axis, widening with
    // the source's lightness (a smooth minimum of the two). The cone
    // gives way to the mapping over a long stretch, from nearBlackEase up
    // to nearBlackEnd: taking hold over a short one, it had the ramps
    // from the source's green and cyan give up their chroma in large even
    // steps down to just above the black and then stop, the last large
    // step standing out from the small ones after it.
    const double weight = 1.0 - smoothRamp(sourceLightness, nearBlackEase, nearBlackEnd);
    if (weight <= 0.0 || !r.blackCone)
        return;
    const double room = nearBlackSlope * std::max(0.0, sourceLightness);
    double tint[2];
    blackOffset(lab[0], r, tint);
    const double a = lab[1] - tint[0], b = lab[2] - tint[1], c = std::hypot(a, b);
    if (c <= 1e-9)
        return;
    const double squeezed = room > 1e-9 ? c / std::sqrt(1.0 + (c / room) * (c / room)) : 0.0;
    const double kept = c + weight * (squeezed - c);
    lab[1] = tint[0] + a * kept / c;
    lab[2] = tint[1] + b * kept / c;
}

bool VkpPrinterProfileBuilder::beyondBlackCone(const double lab[3], double sourceLightness, const Rendering& r)
{
    double kept[3] = {lab[0], lab[1], lab[2]};
    keepAboveBlack(kept, sourceLightness, r);
    return std::hypot(kept[1] - lab[1], kept[2] - lab[2]) > 0.5;
}

void VkpPrinterProfileBuilder::mappedAim(const double source[3], double target[3], bool saturation) const
{
    mapPerceptual(source, target, saturation);
    keepDarkBlueInside(target);
    keepAboveBlack(target, source[0], renderings[saturation ? 1 : 0]);
}

void VkpPrinterProfileBuilder::renderingAim(const int index[3], int gridPoints, bool v4, const double node[3], double target[3],
                                            bool saturation) const
{
    mappedAim(node, target, saturation);
    // Along a ramp from white the pull towards the printer's cusp takes
    // over from the move from white within a few steps, and the aims'
    // lightness bends from falling slowly to falling fast. The table
    // samples the mapping at its nodes and blends linearly between them,
    // so a bend within a cell prints as one long step between short ones
    // (a magenta ramp on uncoated paper: 9 ΔE between 6.7 and 4). So the
    // nodes take the mapping as an image is filtered before it is
    // sampled: averaged by a tent of 3/4 of a cell to either side along
    // each axis of the grid. Not in the dark colours, which the black's
    // own mapping and the dark blues' cut shape, nor towards the source's
    // boundary, where the aims of its corners stay as they are; and the
    // points beyond that boundary, where the mapping stands for no
    // colour, take no part.
    const Rendering& r = renderings[saturation ? 1 : 0];
    const VkpGamutBoundary& source = sourceCusps[saturation ? 1 : 0];
    auto shareOfSource = [&](const double lab[3]) {
        const double c = std::hypot(lab[1], lab[2]);
        if (c <= 1e-9)
            return 0.0;
        double moved[3];
        preMap(lab, moved, r);
        const double edge = source.chroma(moved[0], std::atan2(lab[2], lab[1]) * 180.0 / pi) / std::max(1e-9, r.chromaScale);
        return c / std::max(1e-9, edge);
    };
    if (source.empty())
        return;
    const double weight = smoothRamp(node[0], 40.0, 50.0) * (1.0 - smoothRamp(shareOfSource(node), 0.85, 1.0));
    if (weight <= 0.0)
        return;
    // The node itself counts with the aim it already has.
    constexpr double reach = 0.75;
    double sum[3], total = 0.125;
    for (int c = 0; c < 3; ++c)
        sum[c] = total * (target[c] - node[c]);
    for (int n = 0; n < 27; ++n) {
        const int offset[3] = {n % 3 - 1, n / 3 % 3 - 1, n / 9 - 1};
        if (n == 13)
            continue;
        double unit[3], lab[3], mapped[3], w = 1.0;
        bool inside = true;
        for (int c = 0; c < 3 && inside; ++c) {
            const double u = (index[c] + reach * offset[c]) / double(gridPoints - 1);
            inside = u >= 0.0 && u <= 1.0;
            if (inside)
                unit[c] = shapers[c].inverse(u);
            w *= offset[c] == 0 ? 0.5 : 0.25;
        }
        if (!inside)
            continue;
        unitToLab(unit, v4, lab);
        if (shareOfSource(lab) > 1.0)
            continue;
        mappedAim(lab, mapped, saturation);
        for (int c = 0; c < 3; ++c)
            sum[c] += w * (mapped[c] - lab[c]);
        total += w;
    }
    for (int c = 0; c < 3; ++c)
        target[c] += weight * (node[c] + sum[c] / total - target[c]);
}

void VkpPrinterProfileBuilder::mapPerceptual(const double in[3], double out[3], bool saturation) const
{
    const Rendering& r = renderings[saturation ? 1 : 0];
    preMap(in, out, r);
    const double c = std::hypot(out[1], out[2]);
    if (c > 1e-9) {
        const double h = std::atan2(out[2], out[1]) * 180.0 / pi;
        const double source[3] = {out[0], out[1], out[2]};
        const double sourceHue = multicolour ? 0.0 : oklabHue(source);
        const double turn = multicolour ? 0.0 : solidTurn(sourceHue, turnShare(c, out[0], h, saturation, r), r);
        const double printerHue = h + turn * 180.0 / pi;
        out[0] = std::clamp(out[0] + cuspShift(c, out[0], h, printerHue, saturation), 0.0, 100.0);
        double compressed = compressedChroma(c, out[0], h, printerHue, saturation, r);
        // A colour that moves keeps the source's hue as Oklab sees it: in
        // CIELAB a blue losing chroma at a constant hue angle turns purple.
        // (Not with more inks than CMYK: their hue regions are drawn in
        // CIELAB, and colours turning across them would bring a fifth ink
        // into the cells between the regions.) The hue it lands at depends
        // on the chroma it is compressed to, which may end on the boundary
        // at that hue (see endAtLanding): a few rounds find both, the chroma
        // changing far less than the hue's effect on it. (A colour below
        // the knee stays below it wherever the boundary is read further
        // out.)
        double angle = h * pi / 180.0;
        if (!multicolour && (std::fabs(out[0] - source[0]) > 1e-9 || std::fabs(compressed - c) > 1e-9 || turn != 0.0)) {
            angle = hueForOklab(out[0], compressed, sourceHue + turn, angle + turn);
            const double share = compressed != c ? landingShare(out[0], printerHue, r) : 0.0;
            if (share > 0.0) {
                const double turned = compressionEnd(out[0], printerHue, r);
                const double cs = sourceGamut[saturation ? 1 : 0].chroma(out[0], h);
                for (int round = 0; round < 30; ++round) {
                    const double there = compressionEnd(out[0], angle * 180.0 / pi, r);
                    const double landed = compressionCurve(c, cs, landedEnd(turned, there, share), r);
                    if (std::fabs(landed - compressed) < 1e-6)
                        break;
                    compressed = landed;
                    angle = hueForOklab(out[0], compressed, sourceHue + turn, angle);
                }
            }
        }
        out[1] = compressed * std::cos(angle);
        out[2] = compressed * std::sin(angle);
    }
    const double corrected = std::hypot(out[1], out[2]);
    if (corrected > 1e-9) {
        const double f = grayCorrected(corrected, r) / corrected;
        out[1] *= f;
        out[2] *= f;
    }
    double offset[2];
    obaOffset(out[0], r, offset);
    const double fade = obaFade(std::hypot(out[1], out[2]));
    out[1] += fade * offset[0];
    out[2] += fade * offset[1];
    blackOffset(out[0], r, offset);
    out[1] += offset[0];
    out[2] += offset[1];
}

double VkpPrinterProfileBuilder::obaFade(double chroma)
{
    // The brightened paper's tint is taken out of greys and near greys;
    // chromatic colours keep their place, where the shift would only move
    // them about near the printer's boundary.
    return 1.0 - smoothRamp(chroma, obaReach, 2.0 * obaReach);
}

double VkpPrinterProfileBuilder::grayCorrected(double c, const Rendering& r)
{
    // Near-neutral colours move towards the grey axis, the nearer the
    // more; from grayReach on nothing moves. It rises steadily with c, so
    // the forward tables can invert it.
    if (r.gray <= 0.0)
        return c;
    return c * (1.0 - r.gray * (1.0 - smoothRamp(c, 0.0, grayReach)));
}

void VkpPrinterProfileBuilder::unmapBlack(const double in[3], double out[3], const Rendering& r)
{
    std::copy(in, in + 3, out);
    if (!blackUnmapped(in[0], lightnessOfY(r.blackY), r.blackEnd, &out[0]))
        out[0] = 0.0;
}

bool VkpPrinterProfileBuilder::unmapRendering(const double in[3], double out[3], bool saturation, bool nearest) const
{
    const Rendering& r = renderings[saturation ? 1 : 0];
    double tint[2];
    blackOffset(in[0], r, tint);
    const double untinted[3] = {in[0], in[1] - tint[0], in[2] - tint[1]};
    double offset[2];
    obaOffset(in[0], r, offset);
    // The shift fades with the chroma it is added to: a few rounds find
    // that chroma (the shift is small against the fade's span).
    double mapped[3] = {untinted[0], untinted[1], untinted[2]};
    for (int round = 0; round < 20 && (offset[0] != 0.0 || offset[1] != 0.0); ++round) {
        const double fade = obaFade(std::hypot(mapped[1], mapped[2]));
        mapped[1] = untinted[1] - fade * offset[0];
        mapped[2] = untinted[2] - fade * offset[1];
    }
    {
        const double c = std::hypot(mapped[1], mapped[2]);
        if (r.gray > 0.0 && c > 1e-9 && c < grayReach) {
            double lo = 0.0, hi = grayReach;
            for (int it = 0; it < 50; ++it) {
                const double mid = 0.5 * (lo + hi);
                (grayCorrected(mid, r) < c ? lo : hi) = mid;
            }
            const double f = 0.5 * (lo + hi) / c;
            mapped[1] *= f;
            mapped[2] *= f;
        }
    }
    // The compression's own inverse gives the chroma a colour came from at
    // a source hue, and the cusp move its lightness. The hue it came from
    // is found by turning the source's hue until the mapping's Oklab hue
    // correction lands on the colour's (to within a millionth of a degree
    // or so).
    const double target = std::hypot(mapped[1], mapped[2]);
    if (target > 1e-9) {
        const double outAngle = std::atan2(mapped[2], mapped[1]);
        double angle = outAngle, chroma = target, lightness = mapped[0], turn = 0.0;
        const double landingEnd = multicolour ? std::nan("") : endAtLanding(mapped[0], outAngle * 180.0 / pi, r);
        for (int round = 0; round < 40; ++round) {
            const double h = angle * 180.0 / pi;
            const double printerHue = h + turn * 180.0 / pi;
            chroma = uncompressedChroma(target, mapped[0], h, printerHue, landingEnd, saturation, r);
            if (chroma > 400.0) {
                if (!nearest)
                    return false;
                chroma = 400.0;
            }
            lightness = unshiftedLightness(mapped[0], chroma, h, printerHue, saturation);
            if (multicolour)
                break;
            // The turn towards the printer's solids depends on the source
            // colour, found with the turn of the round before.
            const double source[3] = {lightness, chroma * std::cos(angle), chroma * std::sin(angle)};
            const double sourceHue = oklabHue(source);
            const double next = solidTurn(sourceHue, turnShare(chroma, lightness, h, saturation, r), r);
            if (next == 0.0 && turn == 0.0 && std::fabs(lightness - mapped[0]) <= 1e-9 && std::fabs(chroma - target) <= 1e-9)
                break;
            // The search starts from this colour's own hue angle, where it
            // ends once the source hue is found.
            const double miss = angleDifference(hueForOklab(mapped[0], target, sourceHue + next, outAngle), outAngle);
            angle += miss;
            const double change = next - turn;
            turn = next;
            if (std::fabs(miss) < 1e-8 && std::fabs(change) < 1e-9)
                break;
        }
        mapped[0] = lightness;
        mapped[1] = chroma * std::cos(angle);
        mapped[2] = chroma * std::sin(angle);
    }
    // The lightness correction rises steadily (its slope stays above 0.68),
    // so Newton's method finds its inverse in a few steps.
    double lightness = mapped[0];
    for (int it = 0; it < 8; ++it) {
        const double f = lightness + 10.0 * r.light * std::sin(pi * lightness / 100.0) - mapped[0];
        lightness -= f / (1.0 + 0.1 * pi * r.light * std::cos(pi * lightness / 100.0));
    }
    out[1] = mapped[1] / r.chromaScale;
    out[2] = mapped[2] / r.chromaScale;
    if (!blackUnmapped(lightness, lightnessOfY(r.blackY), r.blackEnd, &out[0]))
        return false;
    if (nearest) {
        // The most chromatic colour of this hue that L*a*b* encodes.
        const double c = std::hypot(out[1], out[2]), most = 125.0;
        if (c > most) {
            out[1] *= most / c;
            out[2] *= most / c;
        }
        return out[0] >= 0.0 && out[0] <= 100.0;
    }
    if (out[0] < 0.0 || out[0] > 100.0 || std::fabs(out[1]) > 127.0 || std::fabs(out[2]) > 127.0)
        return false;
    double again[3];
    mapPerceptual(out, again, saturation);
    return distance2(again, in) < 1e-4;
}

int VkpPrinterProfileBuilder::exceptions(int table) const
{
    // Bit 1 "Purify Black", bit 4 "Purify Grey" (which holds the black
    // as well); both need a black ink.
    static const char* const keys[3] = {"PerceptualExceptions", "ColorimetricExceptions", "SaturationExceptions"};
    if (!hasK)
        return 0;
    int bits = static_cast<int>(parameters.number(keys[table], 0.0));
    if (bits & 4)
        bits |= 1;
    return bits & 5;
}

double VkpPrinterProfileBuilder::kForLightness(double lightness) const
{
    // K alone that prints this lightness (its solid for anything darker).
    for (int i = 1; i < static_cast<int>(kRampL.size()); ++i)
        if (kRampL[i] <= lightness) {
            const double f = (kRampL[i - 1] - lightness) / std::max(1e-9, kRampL[i - 1] - kRampL[i]);
            return std::min(inkMax[3], (i - 1 + f) / 100.0);
        }
    return inkMax[3];
}

bool VkpPrinterProfileBuilder::prepareRendering(const std::vector<double>& printerColours)
{
    renderings[0] = rendering(false);
    renderings[1] = rendering(true);
    kSolidL = 0.0;
    if (hasK) {
        std::vector<double> k(channels, 0.0);
        k[3] = inkMax[3];
        double lab[3], xyz[3];
        model->evaluate(k.data(), lab);
        kSolidL = lab[0];
        lab[1] = lab[2] = 0.0;
        VkpColour::labToXyz(lab, VkpColour::d50(), xyz);
        // With a pure black, the rendering's black is black ink alone.
        for (int t = 0; t < 2; ++t)
            if (exceptions(t == 0 ? 0 : 2) & 1) {
                renderings[t].blackY = xyz[1];
                renderings[t].blackTint[0] = renderings[t].blackTint[1] = 0.0;
                renderings[t].blackEnd = blackMappingEnd(kSolidL, kSolidL);
            }
    }
    printerGamut = VkpGamutBoundary();
    for (size_t i = 0; i + 2 < printerColours.size(); i += 3)
        printerGamut.add(&printerColours[i]);
    printerGamut.finish();
    ridgeLightness.clear();
    ridgeChroma.clear();
    solidHues.clear();
    solidWeights.clear();
    solidMostTurns.clear();
    cuspAims[0].clear();
    cuspAims[1].clear();
    const bool rgb = data.deviceKind == "RGB";
    // What a mixture of the first three inks prints, each at the given
    // share of its most, held to the ink limit.
    auto printed = [&](const double shares[3], double lab[3]) {
        std::vector<double> x(channels, rgb ? 1.0 : 0.0);
        for (int c = 0; c < 3; ++c)
            x[c] = rgb ? 1.0 - shares[c] : inkMax[c] * shares[c];
        project(x.data());
        model->evaluate(x.data(), lab);
    };
    if (!multicolour && channels >= 3) {
        // The ridge of the printer's gamut: each of the first three inks at
        // its most with each other one from none to its most (within the ink
        // limit), the most chroma per degree of hue, gaps filled along hue.
        std::vector<double> lightness(360, -1.0), chroma(360, -1.0);
        constexpr int steps = 200;
        for (int full = 0; full < 3; ++full)
            for (int side = 1; side < 3; ++side) {
                const int other = (full + side) % 3;
                for (int s = 0; s <= steps; ++s) {
                    double shares[3] = {0.0, 0.0, 0.0}, lab[3];
                    shares[full] = 1.0;
                    shares[other] = double(s) / steps;
                    printed(shares, lab);
                    double h = std::atan2(lab[2], lab[1]) * 180.0 / pi;
                    if (h < 0.0)
                        h += 360.0;
                    const int k = static_cast<int>(std::lround(h)) % 360;
                    const double c = std::hypot(lab[1], lab[2]);
                    if (c > chroma[k]) {
                        chroma[k] = c;
                        lightness[k] = lab[0];
                    }
                }
            }
        int first = -1;
        for (int k = 0; k < 360 && first < 0; ++k)
            if (chroma[k] >= 0.0)
                first = k;
        if (first >= 0) {
            int last = first;
            for (int step = 1; step <= 360; ++step) {
                const int k = (first + step) % 360;
                if (chroma[k] < 0.0)
                    continue;
                const int gap = (k - last + 360) % 360 == 0 ? 360 : (k - last + 360) % 360;
                for (int m = 1; m < gap; ++m) {
                    const int j = (last + m) % 360;
                    chroma[j] = chroma[last] + (chroma[k] - chroma[last]) * m / double(gap);
                    lightness[j] = lightness[last] + (lightness[k] - lightness[last]) * m / double(gap);
                }
                last = k;
            }
            ridgeLightness.swap(lightness);
            ridgeChroma.swap(chroma);
        }
        // The hues of the printer's primary and secondary solids (the
        // first three inks, alone and in pairs).
        struct Solid {
            double hue, weight, mostTurn;
            bool operator<(const Solid& other) const { return hue < other.hue; }
        };
        std::vector<Solid> solids;
        for (int inks = 1; inks < 7; ++inks) {
            double shares[3], lab[3];
            for (int c = 0; c < 3; ++c)
                shares[c] = inks & (1 << c) ? 1.0 : 0.0;
            printed(shares, lab);
            if (std::hypot(lab[1], lab[2]) <= 20.0)
                continue;
            // How far the solid stands out of the boundary 15 degrees to
            // either side: a sharp tip, a yellow's above all, is worth
            // turning to, a broad one hardly.
            const double h = std::atan2(lab[2], lab[1]) * 180.0 / pi;
            double l, before, after;
            printerGamut.cusp(h - 15.0, &l, &before);
            printerGamut.cusp(h + 15.0, &l, &after);
            const double tip = std::hypot(lab[1], lab[2]) / std::max(1.0, std::max(before, after));
            // Beside the sharpest tip (a yellow's) the printer's chroma
            // falls by several C* with each degree of hue away from it:
            // there colours may turn further.
            solids.push_back({oklabHue(lab), smoothRamp(tip, 1.03, 1.15), mostTurn + (mostTipTurn - mostTurn) * smoothRamp(tip, 1.16, 1.19)});
        }
        std::sort(solids.begin(), solids.end());
        for (const auto& solid : solids) {
            solidHues.push_back(solid.hue);
            solidWeights.push_back(solid.weight);
            solidMostTurns.push_back(solid.mostTurn);
        }
    }
    // The cusps that chromatic colours move towards in lightness: the
    // bins' can lie 4 L* off the printer's (beside a yellow's sharp ridge
    // they take the ridge's), and colours moved there miss the chroma.
    printerGamut.refineCusps(printerColours);
    // The source gamut the rendering tables compress from: a reference
    // gamut profile when one is named, else the reference (source) profile
    // of the setting, else a wide RGB.
    std::vector<double> source;
    const std::string gamutProfile = parameters.value("RefGamutProfile");
    const std::string referenceProfile = parameters.value("RefProfile");
    const std::string& named = !gamutProfile.empty() ? gamutProfile : referenceProfile;
    if (named.empty())
        source = VkpGamutBoundary::referenceSourceColours();
    else if (!VkpGamutBoundary::profileColours(named, &source))
        return false;
    for (int t = 0; t < 2; ++t) {
        std::vector<double> mapped(source.size());
        sourceCusps[t] = VkpGamutBoundary();
        for (size_t i = 0; i + 2 < source.size(); i += 3) {
            preMap(&source[i], &mapped[i], renderings[t]);
            sourceCusps[t].add(&mapped[i]);
        }
        sourceCusps[t].finish();
        std::vector<double> aims(2 * (cuspAimSteps + 1));
        for (int i = 0; i <= cuspAimSteps; ++i)
            aimedCusp(360.0 * i / cuspAimSteps, t == 1, &aims[2 * i], &aims[2 * i + 1]);
        cuspAims[t].swap(aims);
        // The source's boundary where its colours lie once moved towards
        // the printer's cusps.
        sourceGamut[t] = VkpGamutBoundary();
        for (size_t i = 0; i + 2 < source.size(); i += 3) {
            const double c = std::hypot(mapped[i + 1], mapped[i + 2]);
            if (c > 1e-9) {
                const double h = std::atan2(mapped[i + 2], mapped[i + 1]) * 180.0 / pi;
                const double turn = multicolour ? 0.0 : solidTurn(oklabHue(&mapped[i]), turnShare(c, mapped[i], h, t == 1, renderings[t]), renderings[t]);
                mapped[i] = std::clamp(mapped[i] + cuspShift(c, mapped[i], h, h + turn * 180.0 / pi, t == 1), 0.0, 100.0);
            }
            sourceGamut[t].add(&mapped[i]);
        }
        sourceGamut[t].finish();
    }
    return true;
}

int VkpPrinterProfileBuilder::prepare(VkpBuildContext& context)
{
    channels = data.channels();
    if (channels < 1 || channels > 15 || !data.deviceSignature())
        return vkpErrorMeasurementData;
    if (!data.hasColorimetry())
        return vkpErrorMeasurementData;
    if (data.patchCount() < channels + 2)
        return vkpErrorTooFewPatches;
    hasK = data.deviceKind == "CMYK";

    double paperLab[3];
    paperWhite(data, paperLab, paperXyz);
    std::vector<double> xyz = data.xyz;

    // Substrate correction to another paper white: each tristimulus value is
    // scaled by a factor that runs from 1 at the darkest patch to
    // new/measured at the paper.
    const QList<QByteArray> correction = QByteArray::fromStdString(parameters.value("WhiteXYZCorrection")).simplified().split(' ');
    if (correction.size() >= 3) {
        double v[3];
        bool ok = true;
        for (int c = 0; c < 3 && ok; ++c)
            v[c] = correction[c].toDouble(&ok);
        if (ok) {
            double target[3];
            if (correction.size() >= 4 && correction[3].toUpper() == "LAB")
                VkpColour::labToXyz(v, VkpColour::d50(), target);
            else
                std::copy(v, v + 3, target);
            // "ISO15339" (the default) keeps the darkest colour and scales
            // the way to the paper; "XYZ" scales every colour alike.
            const std::string scaling = parameters.value("MeasurementScaling");
            if (!scaling.empty() && scaling != "ISO15339" && scaling != "XYZ")
                return vkpErrorInvalidArgument;
            const bool proportional = scaling == "XYZ";
            for (int c = 0; c < 3; ++c) {
                double darkest = proportional ? 0.0 : paperXyz[c];
                for (int r = 0; r < data.patchCount() && !proportional; ++r)
                    darkest = std::min(darkest, xyz[3 * r + c]);
                const double span = paperXyz[c] - darkest;
                const double ratio = target[c] / std::max(1e-9, paperXyz[c]);
                for (int r = 0; r < data.patchCount() && span > 1e-9; ++r) {
                    const double w = proportional ? 1.0 : (xyz[3 * r + c] - darkest) / span;
                    xyz[3 * r + c] *= 1.0 + (ratio - 1.0) * w;
                }
                paperXyz[c] = target[c];
            }
        }
    }

    const int n = data.patchCount();
    std::vector<double> targets(3 * n), weights(n, 1.0);
    const double paperValue = data.deviceKind == "RGB" ? 1.0 : 0.0;
    // Copies of a patch are not averaged where one was misread: the fit leaves out the
    // copies set aside.
    const VkpCopies copies = vkpJudgeCopies(data);
    for (int r = 0; r < n; ++r) {
        double rel[3];
        for (int c = 0; c < 3; ++c)
            rel[c] = xyz[3 * r + c] * VkpColour::d50()[c] / paperXyz[c];
        VkpColour::xyzToLab(rel, VkpColour::d50(), &targets[3 * r]);
        // Paper and solids are held almost exactly.
        int off = 0, full = 0;
        for (int c = 0; c < channels; ++c) {
            const double v = data.device[static_cast<size_t>(r) * channels + c];
            if (std::fabs(v - paperValue) < 1e-6)
                ++off;
            else if (std::fabs(v - (1.0 - paperValue)) < 1e-6)
                ++full;
        }
        if (off == channels || (off == channels - 1 && full == 1))
            weights[r] = 20.0;
        if (!copies.used[static_cast<size_t>(r)])
            weights[r] = 0.0;
    }

    model = std::make_unique<VkpGridFit>(channels, 3, forwardGrid());
    VkpGridFit::Options options;
    options.smoothing = parameters.number("FitSmoothing", 2e-6);
    options.threads = context.threads;
    options.abort = &context.abort;
    options.progress = [&context](double p) { context.progress(0.30 * p); };
    if (!model->fit(data.device, targets, weights, options))
        return vkpErrorAborted;
    if (parameters.number("MeasurementCorrection", 0.0) > 0.0) {
        // Measurement correction. A fit much stiffer than the usual one
        // follows the printer but not the noise of single patches: its
        // misses show which patches are mismeasured (a dust speck, a patch
        // read out of place), which lose their weight smoothly above three
        // times the typical miss and wholly above twelve times, and how
        // noisy the data is, which sets how much the final fit is smoothed.
        // Clean data misses little even there and keeps its usual fit.
        const double usual = options.smoothing;
        options.progress = nullptr;  // the progress shown stays where the first fit left it
        options.smoothing = usual * 50.0;
        if (!model->fit(data.device, targets, weights, options))
            return vkpErrorAborted;
        std::vector<double> miss(n);
        for (int r = 0; r < n; ++r) {
            double lab[3];
            model->evaluate(&data.device[static_cast<size_t>(r) * channels], lab);
            miss[r] = std::sqrt(distance2(lab, &targets[3 * static_cast<size_t>(r)]));
        }
        std::vector<double> sorted = miss;
        std::nth_element(sorted.begin(), sorted.begin() + n / 2, sorted.end());
        const double typical = std::max(0.1, sorted[static_cast<size_t>(n / 2)]);
        const double limit = std::max(1.5, 3.0 * typical);
        for (int r = 0; r < n; ++r) {
            const double w = miss[r] <= limit ? 1.0 : miss[r] >= 4.0 * limit ? 0.0 : limit / miss[r] * (4.0 * limit - miss[r]) / (3.0 * limit);
            weights[r] *= w;
        }
        options.smoothing = usual * std::clamp(typical * typical / 0.36, 1.0, 30.0);
        if (!model->fit(data.device, targets, weights, options))
            return vkpErrorAborted;
    }
    // Media-relative colorimetry makes the paper exactly L* 100 without
    // tint; the fit, pulled by its neighbours, comes close but not there.
    {
        const size_t paperNode = paperValue > 0.0 ? static_cast<size_t>(model->nodeCount() - 1) : 0;
        const double white[3] = {100.0, 0.0, 0.0};
        std::copy(white, white + 3, &model->values()[paperNode * 3]);
    }

    // Ink limits.
    inkMax.assign(channels, 1.0);
    const QList<QByteArray> maxParts = QByteArray::fromStdString(parameters.value("InkMax")).simplified().split(' ');
    int index = 0;
    for (const QByteArray& part : maxParts) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || index >= channels)
            continue;
        // A zero for an ink beyond the fourth means "no own limit".
        inkMax[index] = (v <= 0.0 && index >= 4) ? 1.0 : std::clamp(v / 100.0, 0.0, 1.0);
        ++index;
    }
    double dataTotal = 0.0;
    for (int r = 0; r < n; ++r) {
        double s = 0.0;
        for (int c = 0; c < channels; ++c)
            s += data.device[static_cast<size_t>(r) * channels + c];
        dataTotal = std::max(dataTotal, s);
    }
    bool totalOk = false;
    const double total = QByteArray::fromStdString(parameters.value("InkTotal")).toDouble(&totalOk);
    inkTotal = totalOk && total > 0.0 ? total / 100.0 : (channels >= 4 ? std::max(1.0, dataTotal) : double(channels));
    if (data.deviceKind == "RGB")
        inkTotal = 3.0;

    // Many inks with a black among the first four: CMYK and further inks,
    // separated with the black generation of CMYK.
    if (!hasK && channels > 4 && data.deviceKind.size() > 3 && data.deviceKind.compare(data.deviceKind.size() - 3, 3, "CLR") == 0) {
        std::vector<double> k(channels, 0.0);
        k[3] = 1.0;
        double kLab[3];
        model->evaluate(k.data(), kLab);
        bool darkest = kLab[0] < 45.0 && std::hypot(kLab[1], kLab[2]) < 15.0;
        for (int c = 0; c < channels && darkest; ++c) {
            std::fill(k.begin(), k.end(), 0.0);
            k[c] = 1.0;
            double lab[3];
            model->evaluate(k.data(), lab);
            darkest = c == 3 || lab[0] > kLab[0];
        }
        hasK = darkest;
    }

    // Black generation.
    kStart = std::clamp(parameters.number("BlackStart", 0.0) / 100.0, 0.0, 0.99);
    kWidth = std::clamp(parameters.number("BlackWidth", 100.0) / 100.0, 0.01, 1.0);
    const double generation = parameters.number("BlackGeneration", -1.5);
    ucr = generation >= 2.5;
    kStrength = std::clamp(generation + 2.0, 0.0, 1.0);
    if (hasK) {
        kRampL.resize(101);
        std::vector<double> k(channels, 0.0);
        for (int i = 0; i <= 100; ++i) {
            k[3] = i / 100.0;
            double lab[3];
            model->evaluate(k.data(), lab);
            kRampL[i] = i > 0 ? std::min(kRampL[i - 1], lab[0]) : lab[0];
        }
    }
    if (const int multicolourResult = prepareMulticolour())
        return multicolourResult;

    // Start table for the inversion.
    int seedRes = 2;
    while (std::pow(seedRes + 1, channels) <= 5000.0)
        ++seedRes;
    seedRes = std::min(seedRes, 33);
    std::vector<double> x(channels);
    long long total64 = 1;
    for (int c = 0; c < channels; ++c)
        total64 *= seedRes;
    for (long long s = 0; s < total64; ++s) {
        long long rest = s;
        for (int c = channels - 1; c >= 0; --c) {
            x[c] = inkMax[c] * double(rest % seedRes) / (seedRes - 1);
            rest /= seedRes;
        }
        double sum = 0.0;
        for (double v : x)
            sum += v;
        if (sum > inkTotal + 1e-9)
            continue;
        double lab[3];
        model->evaluate(x.data(), lab);
        seeds.insert(seeds.end(), x.begin(), x.end());
        seedLab.insert(seedLab.end(), lab, lab + 3);
    }
    if (seeds.empty())
        return vkpErrorInvalidArgument;
    {
        // Sorted by lightness for the search in seed().
        const size_t count = seedLab.size() / 3;
        std::vector<size_t> order(count);
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return seedLab[3 * a] < seedLab[3 * b]; });
        std::vector<double> sortedSeeds(seeds.size()), sortedLab(seedLab.size());
        for (size_t i = 0; i < count; ++i) {
            std::copy(&seeds[order[i] * channels], &seeds[order[i] * channels] + channels, &sortedSeeds[i * channels]);
            std::copy(&seedLab[3 * order[i]], &seedLab[3 * order[i]] + 3, &sortedLab[3 * i]);
        }
        seeds.swap(sortedSeeds);
        seedLab.swap(sortedLab);
    }

    // Printer black: the darkest colour within the limits.
    const double black[3] = {0.0, 0.0, 0.0};
    std::vector<double> start(channels), result(channels);
    int darkest = 0;
    for (size_t s = 0; s < seedLab.size() / 3; ++s)
        if (seedLab[3 * s] < seedLab[3 * darkest])
            darkest = static_cast<int>(s);
    std::copy(&seeds[static_cast<size_t>(darkest) * channels], &seeds[static_cast<size_t>(darkest) * channels] + channels, start.begin());
    std::vector<double> noAim(channels, 0.0);
    solve(black, start.data(), result.data(), noAim.data(), 0.0);
    model->evaluate(result.data(), blackLab);
    blackTint[0] = blackLab[1];
    blackTint[1] = blackLab[2];
    blackLab[1] = blackLab[2] = 0.0;
    blackDevice = result;
    {
        // The grey axis of the rendering tables ends at this black only
        // where it takes no less ink than the greys just lighter
        // (solveNeutralAxis); the darkest mixture of a press far from its
        // ink limit may take less than a neutral near-black, and the axis
        // then ends neutral, a little lighter, with no tint to take on.
        const double nearBlack[3] = {blackLab[0] + 1.5, 0.0, 0.0};
        std::vector<double> grey(channels);
        inverse(nearBlack, result.data(), grey.data());
        const double blackInk = std::accumulate(result.begin(), result.end(), 0.0);
        const double greyInk = std::accumulate(grey.begin(), grey.end(), 0.0);
        if (blackInk < greyInk - 0.005 || (hasK && result[3] < grey[3] - 0.005))
            blackTint[0] = blackTint[1] = 0.0;
    }
    double blackXyz[3];
    VkpColour::labToXyz(blackLab, VkpColour::d50(), blackXyz);
    blackY = blackXyz[1];
    findRenderingBlack();
    return vkpOk;
}

void VkpPrinterProfileBuilder::findRenderingBlack()
{
    // The printer's black is seldom neutral (on a press it leans to
    // violet), and the rendering tables' greys and every ramp into black
    // would take on its cast. Their black is the darkest colour whose tint
    // stays within neutralBlackChroma, leaning the way the printer's black
    // does: lightness counts far less than a* and b* in the search, which
    // so slides along the near-neutral colours down to the ink limit. The
    // darkest mixtures lie far apart in the inks (more cyan or more
    // magenta with the yellow that neutralises it), so the search starts
    // from the printer's black and from each of the darkest mixtures of
    // the start table. The black is lighter than the printer's by what
    // neutrality costs, if anything.
    renderingBlackLab[0] = blackLab[0];
    renderingBlackLab[1] = blackTint[0];
    renderingBlackLab[2] = blackTint[1];
    renderingBlackDevice = blackDevice;
    if (blackDevice.empty())
        return;
    // Judged by what the darkest mixture prints, not by blackTint: a black
    // that takes less ink than the greys just lighter has its tint dropped
    // there, but stays as tinted, and a mapping onto its lightness carried
    // the source's darkest colours below the neutral end of the grey axis.
    double cast[3];
    model->evaluate(blackDevice.data(), cast);
    const double tint = std::hypot(cast[1], cast[2]);
    if (tint <= neutralBlackChroma)
        return;
    // A printer of more than four inks separates each hue region with four of
    // them; a neutral black searched over all its inks would lie between
    // regions, and the tables would carry a fifth ink into the darkest
    // tones. Its black takes the inks that its greys take (with no black
    // ink to tell its regions by, it keeps the darkest mixture).
    if (channels > 4 && !multicolour)
        return;
    std::vector<double> caps;
    if (multicolour) {
        caps.resize(channels);
        const double grey[3] = {blackLab[0], 0.0, 0.0};
        inkCaps(grey, caps.data());
    }
    const double aim[3] = {0.0, cast[1] * neutralBlackChroma / tint, cast[2] * neutralBlackChroma / tint};
    // A faint pull towards the most of every ink settles the black where
    // ink no longer darkens (uncoated paper): otherwise the search stops at
    // a mixture with less ink than the greys just lighter take.
    const double fullInk[16] = {inkMax[0], channels > 1 ? inkMax[1] : 0.0, channels > 2 ? inkMax[2] : 0.0, channels > 3 ? inkMax[3] : 0.0};
    const size_t seedCount = seedLab.size() / 3;
    std::vector<std::vector<double>> starts = {blackDevice};
    for (size_t s = 0; s < std::min<size_t>(seedCount, 24); ++s)
        starts.emplace_back(&seeds[s * channels], &seeds[s * channels] + channels);
    double bestL = 1e300;
    for (const std::vector<double>& first : starts) {
        std::vector<double> from(first), found(channels);
        for (double weight : {0.3, 0.1, 0.03, 0.01}) {
            solve(aim, from.data(), found.data(), fullInk, 1e-4, -1, 100, caps.empty() ? nullptr : caps.data(), true, weight);
            from = found;
        }
        double lab[3];
        model->evaluate(found.data(), lab);
        if (std::hypot(lab[1], lab[2]) <= neutralBlackChroma + 0.1 && lab[0] < bestL) {
            bestL = lab[0];
            std::copy(lab, lab + 3, renderingBlackLab);
            renderingBlackDevice = found;
        }
    }
    // Where the darkest mixture takes less ink than the greys just lighter,
    // the grey axis ends neutral without taking on a tint (see blackTint):
    // only the lightness it ends at comes from the search.
    if (blackTint[0] == 0.0 && blackTint[1] == 0.0)
        renderingBlackLab[1] = renderingBlackLab[2] = 0.0;
}

void VkpPrinterProfileBuilder::gamutSamples(std::vector<double>* labs) const
{
    // Colours the printer makes, held to the ink limits: first the faces of
    // the device cube (every ink at none or at its maximum in turn, the
    // others on a fine lattice), where the inverse bends most, then a
    // lattice over the whole cube and the centres of its cells.
    std::vector<double> x(channels);
    auto add = [&] {
        project(x.data());
        double lab[3];
        model->evaluate(x.data(), lab);
        labs->insert(labs->end(), lab, lab + 3);
    };
    // Denser towards no ink, where small amounts change the colour most:
    // towards 0 for inks, towards 1 for RGB (where 1 is the paper).
    constexpr double warp = 1.5;
    const bool rgb = data.deviceKind == "RGB";
    auto warped = [&](double t) { return rgb ? 1.0 - std::pow(1.0 - t, warp) : std::pow(t, warp); };
    const int faceSteps = channels > 1 ? std::clamp(static_cast<int>(std::floor(std::pow(150000.0, 1.0 / (channels - 1)))), 2, 41) : 0;
    for (int c = 0; c < channels && faceSteps > 0; ++c)
        for (int side = 0; side < 2; ++side) {
            long long total = 1;
            for (int o = 1; o < channels; ++o)
                total *= faceSteps;
            for (long long s = 0; s < total; ++s) {
                long long rest = s;
                for (int o = channels - 1; o >= 0; --o) {
                    if (o == c) {
                        x[o] = side * inkMax[o];
                        continue;
                    }
                    x[o] = inkMax[o] * warped(double(rest % faceSteps) / (faceSteps - 1));
                    rest /= faceSteps;
                }
                add();
            }
        }
    const int gn = inverseGrid();
    const double perLattice = 0.75 * gn * gn * gn;
    int m = std::max(2, static_cast<int>(std::lround(std::pow(perLattice, 1.0 / channels))));
    while (m > 2 && std::pow(m, channels) > 400000.0)
        --m;
    for (int pass = 0; pass < 2; ++pass) {
        const int steps = pass == 0 ? m : m - 1;
        const double offset = pass == 0 ? 0.0 : 0.5;
        long long total = 1;
        for (int c = 0; c < channels; ++c)
            total *= steps;
        for (long long s = 0; s < total; ++s) {
            long long rest = s;
            for (int c = channels - 1; c >= 0; --c) {
                x[c] = inkMax[c] * warped((double(rest % steps) + offset) / (m - 1));
                rest /= steps;
            }
            add();
        }
    }
}

void VkpPrinterProfileBuilder::thinSamples(bool v4, std::vector<double>* labs) const
{
    // At most a few colours in each of the small boxes that split every
    // cell of the inverse table, the first ones found kept: the fit then
    // weighs the gamut evenly rather than where the lattice crowds.
    constexpr int split = 3;
    constexpr int keep = 2;
    const int boxes = (inverseGrid() - 1) * split;
    std::vector<unsigned char> used(static_cast<size_t>(boxes) * boxes * boxes, 0);
    size_t kept = 0;
    for (size_t s = 0; s < labs->size() / 3; ++s) {
        double u[3];
        gridCoordinates(&(*labs)[3 * s], v4, u);
        const size_t box = boxOf(u, boxes);
        if (used[box] >= keep)
            continue;
        ++used[box];
        std::copy(&(*labs)[3 * s], &(*labs)[3 * s] + 3, &(*labs)[3 * kept]);
        ++kept;
    }
    labs->resize(3 * kept);
}

void VkpPrinterProfileBuilder::chooseShapers(bool v4, const std::vector<double>& sampleLab)
{
    double low[3] = {1.0, 1.0, 1.0}, high[3] = {0.0, 0.0, 0.0};
    for (size_t s = 0; s < sampleLab.size() / 3; ++s) {
        double unit[3];
        labToUnit(&sampleLab[3 * s], v4, unit);
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], unit[c]);
            high[c] = std::max(high[c], unit[c]);
        }
    }
    if (sampleLab.empty())
        return;
    // Lightness keeps more points beyond the gamut than a* and b* (the
    // perceptual tables map dark colours there) and gets more near the
    // paper and the printer black, where the gamut narrows to a point and
    // the inks change fastest with the colour.
    shapers[0] = VkpShaper::dense(low[0] - 0.02, 1.0, 0.5, {{high[0], 0.15, 1.0}, {low[0], 0.2, 0.5}});
    // a* and b* get more points near the neutral axis: there the black
    // generation turns with the chroma, and the eye is most critical.
    double neutral[3];
    const double grey[3] = {50.0, 0.0, 0.0};
    labToUnit(grey, v4, neutral);
    for (int c = 1; c < 3; ++c)
        shapers[c] = VkpShaper::dense(low[c] - 0.03, high[c] + 0.03, 0.3, {{neutral[c], 0.06, 0.5}});
    std::copy(shapers, shapers + 3, baseShapers);
}

void VkpPrinterProfileBuilder::useGrid(int gridPoints, bool v4)
{
    // L* 100 on the last lightness node and a* = b* = 0 on nodes of their
    // own: the paper white and the greys then read the neutral line of the
    // table alone, which is solved for them, instead of a blend with
    // neighbours that may lie out of gamut and carry ink.
    gridInUse = gridPoints;
    std::copy(baseShapers, baseShapers + 3, shapers);
    cmsUInt16Number white[3];
    const double whiteLab[3] = {100.0, 0.0, 0.0};
    encodeLab(whiteLab, v4, white);
    shapers[0].pin(white[0], gridPoints, true);
    shapers[1].pin(white[1], gridPoints);
    shapers[2].pin(white[2], gridPoints);
}

void VkpPrinterProfileBuilder::placeDarkNodes(int gridPoints, bool v4)
{
    // The rendering tables map the source's darkest tones onto the last few
    // L* above the printer's black (L* 0 to 7 onto 2 to 3 L*), where black
    // ink is near its most and the other inks turn fast with the colour.
    // Nodes spaced for the printer's own colours left one cell there up to
    // 7 L* deep, and the inks blended across it brought the ramps into
    // black down unevenly. So the first two nodes above the black sit at
    // L* 3 and 7; from the next one on, the nodes stay where the printer's
    // colours put them (where that one lies below L* 7, all of them do).
    std::vector<double> inputs;
    for (double l : {3.0, 7.0}) {
        const double lab[3] = {l, 0.0, 0.0};
        double unit[3];
        labToUnit(lab, v4, unit);
        inputs.push_back(unit[0]);
    }
    shapers[0].placeLowNodes(inputs, gridPoints);
}

void VkpPrinterProfileBuilder::nodeLab(const int index[3], int gridPoints, bool v4, double lab[3]) const
{
    double unit[3];
    for (int c = 0; c < 3; ++c)
        unit[c] = index[c] == shapers[c].pinnedNode() ? shapers[c].pinnedInput() : shapers[c].inverse(double(index[c]) / (gridPoints - 1));
    unitToLab(unit, v4, lab);
    // The pinned nodes are exactly white and neutral, not 16-bit neighbours.
    for (int c = 0; c < 3; ++c)
        if (index[c] == shapers[c].pinnedNode())
            lab[c] = c == 0 ? 100.0 : 0.0;
}

void VkpPrinterProfileBuilder::gridCoordinates(const double lab[3], bool v4, double u[3]) const
{
    double unit[3];
    labToUnit(lab, v4, unit);
    for (int c = 0; c < 3; ++c)
        u[c] = shapers[c].apply(unit[c]);
}

std::vector<double> VkpPrinterProfileBuilder::nodeCaps(int table, bool v4, int gn) const
{
    std::vector<double> caps;
    if (!multicolour || generationTransform)
        return caps;
    caps.resize(static_cast<size_t>(gn) * gn * gn * channels);
    for (int line = 0; line < gn * gn; ++line)
        for (int k = 0; k < gn; ++k) {
            const int index[3] = {line / gn, line % gn, k};
            double node[3], target[3];
            nodeLab(index, gn, v4, node);
            if (table == 1)
                std::copy(node, node + 3, target);
            else
                mapPerceptual(node, target, table == 2);
            inkCaps(target, &caps[(static_cast<size_t>(line) * gn + k) * channels]);
        }
    return caps;
}

bool VkpPrinterProfileBuilder::refineInverse(VkpBuildContext& context, bool v4, VkpGridFit& table, const std::vector<double>& pcs,
                                             const std::vector<double>& colours, int iterations, const std::vector<char>& fixed,
                                             const std::vector<double>& caps, const std::vector<double>& nodeSmoothness) const
{
    const int count = static_cast<int>(pcs.size() / 3);
    std::vector<double> positions(pcs.size());
    constexpr int chunk = 4096;
    context.parallelFor((count + chunk - 1) / chunk, [&](int part) {
        for (int s = part * chunk; s < std::min(count, (part + 1) * chunk); ++s)
            gridCoordinates(&pcs[3 * static_cast<size_t>(s)], v4, &positions[3 * static_cast<size_t>(s)]);
    });
    VkpInverseFit::Options options;
    options.anchorWeight = 100.0;
    options.iterations = iterations;
    options.threads = context.threads;
    options.upper = inkMax;
    options.total = inkTotal;
    options.fixed = fixed;
    options.nodeUpper = caps;
    // Black most: where the colour hardly depends on it (light and
    // near-neutral colours), the colour term leaves it free to wave.
    options.smoothness.assign(channels, 10.0);
    if (hasK)
        options.smoothness[3] = 300.0;
    options.nodeSmoothness = nodeSmoothness;
    options.abort = &context.abort;
    return VkpInverseFit::fit(
        table, positions, colours, [this](const double* device, double* lab, double* jacobian) { model->evaluate(device, lab, jacobian); },
        [this](double* device) { project(device); }, options);
}

void VkpPrinterProfileBuilder::solveNeutralAxis(int table, bool v4, VkpGridFit& out, std::vector<char>* fixed) const
{
    // The greys, from the paper down to the black, each from the one
    // before: one continuous solution instead of the independent ones of
    // the other nodes. The greys the printer makes are held fixed while the
    // table is refitted; those beyond its black are left to the refit,
    // which places them for the dark colours around them, and are made
    // monotone afterwards (keepAxisMonotone).
    const int gn = out.resolution();
    const int a0 = shapers[1].pinnedNode(), b0 = shapers[2].pinnedNode();
    if (a0 < 0 || b0 < 0)
        return;
    const double paperValue = data.deviceKind == "RGB" ? 1.0 : 0.0;
    std::vector<double> previous(channels, paperValue), device(channels), fixedK(channels);
    const double noAim[16] = {0};
    for (int i = gn - 1; i >= 0; --i) {
        const int index[3] = {i, a0, b0};
        double node[3], target[3];
        nodeLab(index, gn, v4, node);
        if (table == 1)
            std::copy(node, node + 3, target);
        else
            mapPerceptual(node, target, table == 2);
        // Neutral, or for a rendering that neutralises a brightened
        // paper the grey that looks neutral on it.
        double offset[2] = {0.0, 0.0}, tint[2] = {0.0, 0.0};
        if (table != 1) {
            obaOffset(target[0], renderings[table == 2 ? 1 : 0], offset);
            blackOffset(target[0], renderings[table == 2 ? 1 : 0], tint);
        }
        target[1] = offset[0] + tint[0];
        target[2] = offset[1] + tint[1];
        double residual = 0.0;
        const int pure = exceptions(table);
        if (i == gn - 1) {
            // The paper: no ink at all.
            std::fill(device.begin(), device.end(), paperValue);
        } else if (table != 1 && !(pure & 5) && target[0] <= renderingBlackLab[0] + 0.01 && !renderingBlackDevice.empty()
                   && (!hasK || renderingBlackDevice[3] >= previous[3] - 1e-9)
                   && std::accumulate(renderingBlackDevice.begin(), renderingBlackDevice.end(), 0.0)
                          >= std::accumulate(previous.begin(), previous.end(), 0.0) - 1e-9) {
            // The rendering's black, and anything the mapping takes to
            // it, is the darkest near-neutral colour the printer makes
            // (where it takes no less ink than the grey before it).
            device = renderingBlackDevice;
        } else if ((pure & 4) || ((pure & 1) && target[0] <= kSolidL + 0.01)) {
            // Purified: the grey (or, for a pure black, the black and
            // anything darker) in black ink alone, at the lightness black
            // ink gives it.
            std::fill(device.begin(), device.end(), 0.0);
            device[3] = kForLightness(target[0]);
        } else if ((pure & 1) && table != 1 && target[0] < kSolidL + pureBlackBlend) {
            // The greys just lighter than a pure black give up cyan, magenta
            // and yellow as they near it: a full four-ink grey beside black
            // ink alone would print darker between the two nodes than the
            // black itself.
            std::vector<double> caps(inkMax);
            const double share = std::clamp((target[0] - kSolidL) / pureBlackBlend, 0.0, 1.0);
            for (int c = 0; c < std::min(3, channels); ++c)
                caps[c] *= share;
            std::copy(previous.begin(), previous.end(), fixedK.begin());
            fixedK[3] = std::max(previous[3], kForLightness(target[0]));
            residual = solve(target, fixedK.data(), device.data(), noAim, 0.0, -1, 60, caps.data());
            if (device[3] < previous[3]) {
                std::copy(device.begin(), device.end(), fixedK.begin());
                fixedK[3] = previous[3];
                residual = solve(target, fixedK.data(), device.data(), noAim, 0.0, 3, 40, caps.data());
            }
        } else {
            if (!hasK && channels > 3) {
                // Many inks without a black: of the many mixtures for this
                // grey, the one nearest the lighter grey's, so that the
                // line does not switch inks between nodes (which the
                // interpolation would print tinted); then without that
                // pull, so that the grey is met exactly.
                solve(target, previous.data(), fixedK.data(), previous.data(), 0.05);
                residual = solve(target, fixedK.data(), device.data(), noAim, 0.0);
                if (residual < 0.05) {
                    // In gamut: of the mixtures for this grey, one whose
                    // blend with the lighter grey's prints neutral too, then
                    // the grey met exactly again from there.
                    std::copy(device.begin(), device.end(), fixedK.begin());
                    neutralSegment(target, previous.data(), fixedK.data());
                    double snapped[16];
                    const double again = solve(target, fixedK.data(), snapped, noAim, 0.0);
                    if (again <= residual + 0.01) {
                        std::copy(snapped, snapped + channels, device.begin());
                        residual = again;
                    }
                }
            } else {
                residual = inverse(target, previous.data(), device.data());
            }
            if (hasK && device[3] < previous[3]) {
                // Never less black than the lighter grey.
                std::copy(device.begin(), device.end(), fixedK.begin());
                fixedK[3] = previous[3];
                residual = solve(target, fixedK.data(), device.data(), noAim, 0.0, 3, 40);
            }
        }
        const size_t n = (static_cast<size_t>(i) * gn + a0) * gn + b0;
        std::copy(device.begin(), device.end(), out.values().begin() + static_cast<std::ptrdiff_t>(n * channels));
        if (residual < 0.05)
            (*fixed)[n] = 1;
        previous = device;
    }
    keepAxisMonotone(out, *fixed);
}

void VkpPrinterProfileBuilder::holdBlackPlane(int table, bool v4, VkpGridFit& out, std::vector<char>* fixed) const
{
    // Every node of the darkest plane that the mapping takes onto the
    // black itself takes the inks of the axis node there: the printer
    // makes the black with many mixtures, and two of them blended print
    // darker than either.
    const int gn = out.resolution();
    const int a0 = shapers[1].pinnedNode(), b0 = shapers[2].pinnedNode();
    if (a0 < 0 || b0 < 0 || table == 1 || channels > 4)
        return;
    const size_t axis = (static_cast<size_t>(0) * gn + a0) * gn + b0;
    if (!(*fixed)[axis])
        return;
    const int axisIndex[3] = {0, a0, b0};
    double node[3], black[3];
    nodeLab(axisIndex, gn, v4, node);
    renderingAim(axisIndex, gn, v4, node, black, table == 2);
    const double* inks = &out.values()[axis * channels];
    for (int j = 0; j < gn; ++j)
        for (int k = 0; k < gn; ++k) {
            const int index[3] = {0, j, k};
            double target[3];
            nodeLab(index, gn, v4, node);
            renderingAim(index, gn, v4, node, target, table == 2);
            if (distance2(target, black) > 1e-4)
                continue;
            const size_t n = (static_cast<size_t>(j) * gn + k);
            std::copy(inks, inks + channels, out.values().begin() + static_cast<std::ptrdiff_t>(n * channels));
            (*fixed)[n] = 1;
        }
}

void VkpPrinterProfileBuilder::neutralSegment(const double target[3], const double* lighter, double* x) const
{
    const int n = channels;
    constexpr int inner = 3;  // points along the segment, at a quarter, half and three quarters
    // The node's colour (heavily weighted), the tint between, and a light
    // pull towards the lighter grey's mixture so that the inks do not swap.
    const int rows = 3 + 2 * inner + n;
    constexpr double hold = 30.0;
    constexpr double pull = 1.0;
    static_assert(3 + 2 * inner + 16 <= maxResiduals, "the segment's residuals fit the solver");
    double r[maxResiduals], f[3], jf[3 * 16];
    auto evaluate = [&](const double* v, double* res, double* j) {
        model->evaluate(v, f, jf);
        for (int o = 0; o < 3; ++o) {
            res[o] = hold * (f[o] - target[o]);
            for (int c = 0; c < n; ++c)
                j[o * n + c] = hold * jf[o * n + c];
        }
        for (int p = 0; p < inner; ++p) {
            const double t = (p + 1.0) / (inner + 1.0);
            double point[16];
            for (int c = 0; c < n; ++c)
                point[c] = lighter[c] + t * (v[c] - lighter[c]);
            model->evaluate(point, f, jf);
            for (int o = 1; o < 3; ++o) {
                const int row = 3 + 2 * p + o - 1;
                res[row] = f[o];
                for (int c = 0; c < n; ++c)
                    j[row * n + c] = t * jf[o * n + c];
            }
        }
        for (int c = 0; c < n; ++c) {
            const int row = 3 + 2 * inner + c;
            res[row] = pull * (v[c] - lighter[c]);
            for (int k = 0; k < n; ++k)
                j[row * n + k] = k == c ? pull : 0.0;
        }
        double sum = 0.0;
        for (int i = 0; i < rows; ++i)
            sum += res[i] * res[i];
        return sum;
    };
    DescentOptions options;
    options.iterations = 40;
    options.lambda = 1e-3;
    options.progress = 1e-10;
    options.upper = inkMax.data();
    boundedDescent(n, rows, x, r, options, evaluate, [this](double* v) { project(v); });
}

void VkpPrinterProfileBuilder::keepAxisMonotone(VkpGridFit& out, const std::vector<char>& solved) const
{
    // Down the neutral line, no grey beyond the printer's (those not in
    // solved) takes less black or less ink, or prints lighter, than the grey
    // above it; one that would keeps the lighter grey's inks. The solved
    // greys print their own colour and stay.
    const int gn = out.resolution();
    const int a0 = shapers[1].pinnedNode(), b0 = shapers[2].pinnedNode();
    if (a0 < 0 || b0 < 0)
        return;
    const double paperValue = data.deviceKind == "RGB" ? 1.0 : 0.0;
    auto inkOf = [&](const double* d) {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c)
            sum += paperValue > 0.0 ? 1.0 - d[c] : d[c];
        return sum;
    };
    const double* previous = nullptr;
    double previousL = 1e300;
    for (int i = gn - 1; i >= 0; --i) {
        const size_t n = (static_cast<size_t>(i) * gn + a0) * gn + b0;
        double* device = &out.values()[n * channels];
        double lab[3];
        model->evaluate(device, lab);
        if (previous && !solved[n]
            && (lab[0] > previousL || inkOf(device) < inkOf(previous) - 1e-9 || (hasK && device[3] < previous[3] - 1e-9))) {
            std::copy(previous, previous + channels, device);
            lab[0] = previousL;
        }
        previous = device;
        previousL = lab[0];
    }
}

void VkpPrinterProfileBuilder::addDarkReach(VkpBuildContext& context, const VkpGridFit& table, bool saturation, bool v4, std::vector<double>* pcs,
                                            std::vector<double>* colours) const
{
    // Dark colours at the edge of the printer's gamut and beyond it: few
    // printer colours map back onto them (the dark blues above all), and
    // the table's nodes there lie far apart, with aims that turn quickly
    // with the source's hue. Blended between two such nodes, the inks print
    // a colour well inside the gamut, and a ramp into black loses chroma
    // and regains it cell by cell. Points through those cells, eight a cell,
    // are fitted to what their own inks print: in the cells that no printer
    // colour maps into all of them, elsewhere those beyond the printer's
    // reach. Not the light colours, where the nearest colour of an aim far
    // beyond lies anywhere along a flat boundary, nor next to the black,
    // where the ramps take on its tint, nor the outermost cells in a* and
    // b*, whose outer nodes lie beyond any real colour; and not an aim
    // whose nearest colour is far from it.
    const int gn = table.resolution(), cells = gn - 1;
    if (cells < 3 || printerGamut.empty())
        return;
    const double blackL = lightnessOfY(renderings[saturation ? 1 : 0].blackY);
    const size_t cellCount = static_cast<size_t>(cells) * cells * cells;
    std::vector<char> covered(cellCount, 0);
    for (size_t s = 0; s < pcs->size() / 3; ++s) {
        double u[3];
        gridCoordinates(&(*pcs)[3 * s], v4, u);
        covered[boxOf(u, cells)] = 1;
    }
    std::vector<double> reachPcs(cellCount * 8 * 3), reachColours(cellCount * 8 * 3);
    std::vector<char> reached(cellCount * 8, 0);
    context.parallelFor(cells * (cells - 2), [&](int line) {
        std::vector<double> start(channels), device(channels);
        const int i = line / (cells - 2), j = 1 + line % (cells - 2);
        for (int k = 1; k + 1 < cells; ++k) {
            const size_t cell = (static_cast<size_t>(i) * cells + j) * cells + k;
            for (int p = 0; p < 8; ++p) {
                const int index[3] = {i, j, k};
                double unit[3], source[3], target[3], u[3];
                for (int c = 0; c < 3; ++c) {
                    u[c] = (index[c] + ((p >> c) & 1 ? 0.75 : 0.25)) / cells;
                    unit[c] = shapers[c].inverse(u[c]);
                }
                unitToLab(unit, v4, source);
                mappedAim(source, target, saturation);
                if (target[0] >= 45.0 || target[0] < blackL + 2.0)
                    continue;
                // (Well inside the printer's boundary the printer colours
                // of a cell that has some are enough.)
                if (covered[cell] && std::hypot(target[1], target[2]) < 0.8 * printerGamut.chroma(target[0], std::atan2(target[2], target[1]) * 180.0 / pi))
                    continue;
                table.evaluate(u, start.data());
                const double miss = inverse(target, start.data(), device.data());
                if ((miss < 0.5 && covered[cell]) || miss > 3.0)
                    continue;
                const size_t at = cell * 8 + p;
                model->evaluate(device.data(), &reachColours[3 * at]);
                std::copy(source, source + 3, &reachPcs[3 * at]);
                reached[at] = 1;
            }
        }
    });
    for (size_t at = 0; at < reached.size(); ++at)
        if (reached[at]) {
            pcs->insert(pcs->end(), &reachPcs[3 * at], &reachPcs[3 * at] + 3);
            colours->insert(colours->end(), &reachColours[3 * at], &reachColours[3 * at] + 3);
        }
}

int VkpPrinterProfileBuilder::build(VkpBuildContext& context, std::vector<unsigned char>* bytes)
{
    const int prepared = prepare(context);
    if (prepared != vkpOk)
        return prepared;
    if (context.aborted())
        return vkpErrorAborted;

    const bool v4 = parameters.value("ProfileFormat") == "4";
    cmsContext ctx = VkpColour::context();

    // Forward tables: colorimetric as fitted, perceptual through the inverse
    // of the perceptual mapping, on a coarser grid (it serves previews of
    // the perceptual rendering, not the measured accuracy).
    const int fn = model->nodeCount();
    std::vector<cmsUInt16Number> a2b1(static_cast<size_t>(fn) * 3);
    for (int i = 0; i < fn; ++i)
        encodeLab(&model->values()[static_cast<size_t>(i) * 3], v4, &a2b1[static_cast<size_t>(i) * 3]);
    VkpGridFit forwardPerceptual(channels, 3, perceptualForwardGrid(false));
    // The printer's colours: the gamut the rendering tables compress into,
    // and the samples the inverse tables are refined on.
    std::vector<double> sampleLab;
    gamutSamples(&sampleLab);
    if (!prepareRendering(sampleLab))
        return vkpErrorProfile;
    // The inverse of the perceptual mapping (compression included), so that
    // perceptual round trips come back to the colour they started from;
    // the few printer colours beyond the compression's reach (it never
    // quite reaches the boundary) take the black-point scaling alone.
    auto sampleForward = [this](VkpGridFit& table, bool saturation, bool v4, std::vector<cmsUInt16Number>* encoded) {
        table.sample([this, saturation](const double* device, double* lab) {
            double colorimetricLab[3];
            model->evaluate(device, colorimetricLab);
            if (!unmapRendering(colorimetricLab, lab, saturation)) {
                // Beyond the compression's reach: the black-point mapping
                // and the table's chroma scaling alone.
                unmapBlack(colorimetricLab, lab, renderings[saturation ? 1 : 0]);
                lab[1] /= renderings[saturation ? 1 : 0].chromaScale;
                lab[2] /= renderings[saturation ? 1 : 0].chromaScale;
            }
        });
        encoded->resize(static_cast<size_t>(table.nodeCount()) * 3);
        for (int i = 0; i < table.nodeCount(); ++i)
            encodeLab(&table.values()[static_cast<size_t>(i) * 3], v4, &(*encoded)[static_cast<size_t>(i) * 3]);
    };
    std::vector<cmsUInt16Number> a2b0, a2b2;
    sampleForward(forwardPerceptual, false, v4, &a2b0);
    // The saturation intent reads the perceptual forward table unless its
    // own grid is asked for; then it gets a table of its own that inverts
    // the saturation mapping.
    std::unique_ptr<VkpGridFit> forwardSaturation;
    if (explicitGrid(parameters, "GridA2B2", channels)) {
        forwardSaturation = std::make_unique<VkpGridFit>(channels, 3, perceptualForwardGrid(true));
        sampleForward(*forwardSaturation, true, v4, &a2b2);
    }
    context.progress(0.32);

    // Inverse tables. Their input curves put most grid points where the
    // printable colours are; each table is then refined so that its
    // interpolated values, not only its nodes, give the colours back.
    chooseShapers(v4, sampleLab);
    const int gn1 = inverseGrid(), gnRendering = renderingGrid();
    const int gnPerceptual = renderingGrid(false), gnSaturation = renderingGrid(true);
    useGrid(gn1, v4);
    thinSamples(v4, &sampleLab);
    std::atomic<int> linesDone{0};
    const int lines = gn1 * gn1 + gnPerceptual * gnPerceptual + gnSaturation * gnSaturation;
    auto invertTable = [&](int table, VkpGridFit& result) {
        const int gn = result.resolution();
        std::vector<double>& out = result.values();
        return context.parallelFor(gn * gn, [&](int line) {
            const int i = line / gn, j = line % gn;
            std::vector<double> previous(channels), start(channels), device(channels);
            bool havePrevious = false;
            for (int k = 0; k < gn; ++k) {
                double node[3], target[3];
                const int index[3] = {i, j, k};
                nodeLab(index, gn, v4, node);
                if (table == 1)
                    std::copy(node, node + 3, target);
                else
                    renderingAim(index, gn, v4, node, target, table == 2);
                // The neighbour's answer keeps the table smooth when it is
                // at least as close as the start table's best (always so
                // when it is within one unit, which saves the search).
                double b[3];
                if (havePrevious)
                    model->evaluate(previous.data(), b);
                if (havePrevious && distance2(b, target) <= 1.0) {
                    start = previous;
                } else {
                    seed(target, hasK ? kAim(target) : 0.0, start.data());
                    double a[3];
                    model->evaluate(start.data(), a);
                    if (havePrevious && distance2(b, target) <= distance2(a, target) + 1.0)
                        start = previous;
                }
                inverse(target, start.data(), device.data(), table == 1 ? 1.0 : renderingLightnessWeight(target));
                previous = device;
                havePrevious = true;
                const size_t index1 = (static_cast<size_t>(i) * gn + j) * gn + k;
                std::copy(device.begin(), device.end(), out.begin() + static_cast<std::ptrdiff_t>(index1 * channels));
            }
            const int done = ++linesDone;
            context.progress(0.32 + 0.50 * double(done) / lines);
        });
    };
    // The rendering tables are fitted at the colours that their mapping
    // takes onto the printer's own.
    auto refineRendering = [&](VkpGridFit& table, bool saturated, const std::vector<char>& axis, const std::vector<double>& caps) {
        // Every other sample (about one per box) is enough for these.
        const int count = static_cast<int>(sampleLab.size() / 3);
        std::vector<double> source(sampleLab.size());
        std::vector<char> found(count);
        constexpr int chunk = 4096;
        context.parallelFor((count + chunk - 1) / chunk, [&](int part) {
            for (int s = part * chunk; s < std::min(count, (part + 1) * chunk); ++s)
                found[s] = s % 2 == 0 && unmapRendering(&sampleLab[3 * static_cast<size_t>(s)], &source[3 * static_cast<size_t>(s)], saturated)
                           && !beyondBlackCone(&sampleLab[3 * static_cast<size_t>(s)], source[3 * static_cast<size_t>(s)], renderings[saturated ? 1 : 0]);
        });
        std::vector<double> pcs, colours;
        for (int s = 0; s < count; ++s) {
            if (!found[s])
                continue;
            pcs.insert(pcs.end(), &source[3 * static_cast<size_t>(s)], &source[3 * static_cast<size_t>(s)] + 3);
            colours.insert(colours.end(), &sampleLab[3 * static_cast<size_t>(s)], &sampleLab[3 * static_cast<size_t>(s)] + 3);
        }
        addDarkReach(context, table, saturated, v4, &pcs, &colours);
        // In the darkest colours (below L* 10, eased out by L* 20) the inks
        // are held four times as smooth from node to node: there black ink
        // near its most hardly changes the colour, and left to the colour
        // alone it waved from node to node, which the ramps into black
        // showed as one step half again as long as its neighbours.
        const int gn = table.resolution();
        std::vector<double> smoother(static_cast<size_t>(table.nodeCount()), 1.0);
        for (int i = 0; i < gn; ++i) {
            const int index[3] = {i, 0, 0};
            double lab[3];
            nodeLab(index, gn, v4, lab);
            const double factor = 1.0 + 3.0 * (1.0 - smoothRamp(lab[0], 10.0, 20.0));
            std::fill(smoother.begin() + static_cast<std::ptrdiff_t>(i) * gn * gn,
                      smoother.begin() + static_cast<std::ptrdiff_t>(i + 1) * gn * gn, factor);
        }
        return refineInverse(context, v4, table, pcs, colours, 3, axis, caps, smoother);
    };
    auto encodeDevice = [&](const std::vector<double>& values) {
        std::vector<cmsUInt16Number> table(values.size());
        for (size_t i = 0; i < values.size(); ++i)
            table[i] = static_cast<cmsUInt16Number>(std::lround(std::clamp(values[i], 0.0, 1.0) * 65535.0));
        return table;
    };
    auto currentCurves = [&] {
        std::vector<std::vector<cmsUInt16Number>> curves;
        for (const VkpShaper& s : shapers)
            curves.emplace_back(s.table().begin(), s.table().end());
        return curves;
    };
    struct Inverse {
        int grid = 0;
        std::vector<cmsUInt16Number> table;
        std::vector<std::vector<cmsUInt16Number>> curves;
    };
    Inverse inverses[3];  // by intent: perceptual, colorimetric, saturation
    std::unique_ptr<VkpGridFit> colorimetricTable;
    // The neutral line first, held while the rest is refitted, then made
    // monotone where the refit was free to move it (beyond the black).
    auto makeTable = [&](int intent, int gn) {
        useGrid(gn, v4);
        if (intent != 1)
            placeDarkNodes(gn, v4);
        VkpGridFit table(3, channels, gn);
        std::vector<char> axis(static_cast<size_t>(gn) * gn * gn, 0);
        if (!invertTable(intent, table))
            return false;
        solveNeutralAxis(intent, v4, table, &axis);
        holdBlackPlane(intent, v4, table, &axis);
        const std::vector<double> caps = nodeCaps(intent, v4, gn);
        const bool refined = intent == 1 ? refineInverse(context, v4, table, sampleLab, sampleLab, 5, axis, caps)
                                         : refineRendering(table, intent == 2, axis, caps);
        if (!refined)
            return false;
        keepAxisMonotone(table, axis);
        inverses[intent].grid = gn;
        inverses[intent].table = encodeDevice(table.values());
        inverses[intent].curves = currentCurves();
        if (intent == 1)
            colorimetricTable = std::make_unique<VkpGridFit>(std::move(table));
        return true;
    };
    if (!makeTable(1, gn1))
        return vkpErrorAborted;
    // The gamut tag reads the colorimetric table at its nodes: out of gamut
    // where the inks it gives print more than 2 units from the colour.
    VkpShaper colorimetricShapers[3] = {shapers[0], shapers[1], shapers[2]};
    if (!makeTable(0, gnPerceptual) || !makeTable(2, gnSaturation))
        return vkpErrorAborted;
    const int gamutGrid = std::min(gnRendering, parameters.number("ProfileSize", 2) == 3 ? 33 : 17);
    useGrid(gamutGrid, v4);
    std::vector<cmsUInt16Number> gamut(static_cast<size_t>(gamutGrid) * gamutGrid * gamutGrid);
    context.parallelFor(gamutGrid * gamutGrid, [&](int line) {
        std::vector<double> device(channels);
        for (int k = 0; k < gamutGrid; ++k) {
            const int index[3] = {line / gamutGrid, line % gamutGrid, k};
            double lab[3], unit[3], u[3], printed[3];
            nodeLab(index, gamutGrid, v4, lab);
            labToUnit(lab, v4, unit);
            for (int c = 0; c < 3; ++c)
                u[c] = colorimetricShapers[c].apply(unit[c]);
            colorimetricTable->evaluate(u, device.data());
            model->evaluate(device.data(), printed);
            gamut[static_cast<size_t>(line) * gamutGrid + k] = distance2(printed, lab) > 4.0 ? 65535 : 0;
        }
    });
    if (context.aborted())
        return vkpErrorAborted;
    const std::vector<std::vector<cmsUInt16Number>> gamutCurves = currentCurves();

    cmsHPROFILE profile = cmsCreateProfilePlaceholder(ctx);
    if (!profile)
        return vkpErrorBuild;
    cmsSetProfileVersion(profile, v4 ? 4.3 : 2.4);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, static_cast<cmsColorSpaceSignature>(data.deviceSignature()));
    cmsSetPCS(profile, cmsSigLabData);
    cmsSetHeaderRenderingIntent(profile, INTENT_PERCEPTUAL);
    const std::string manufacturer = parameters.value("Manufacturer");
    if (!manufacturer.empty())
        cmsSetHeaderManufacturer(profile, VkpIccWriter::signature(manufacturer));
    const std::string description = parameters.value("Description");
    VkpIccWriter::setText(profile, cmsSigProfileDescriptionTag, description.empty() ? "Printer profile" : description);
    const std::string copyright = parameters.value("Copyright");
    VkpIccWriter::setText(profile, cmsSigCopyrightTag, copyright.empty() ? "No copyright" : copyright);
    const cmsCIEXYZ white = {paperXyz[0] / 100.0, paperXyz[1] / 100.0, paperXyz[2] / 100.0};
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, &white);
    // An n-colour profile names its colorants (as the data's columns name them) and
    // the colour each solid prints; ICC.1 requires this of n-colour output profiles
    // from version 4 on, version 2.4 has the tag.
    if (VkpIccWriter::isNColour(data.deviceSignature())) {
        std::vector<std::string> names;
        std::vector<double> solids;
        std::vector<double> solid(channels, 0.0);
        for (int c = 0; c < channels; ++c) {
            std::fill(solid.begin(), solid.end(), 0.0);
            solid[c] = 1.0;
            double lab[3];
            model->evaluate(solid.data(), lab);
            solids.insert(solids.end(), lab, lab + 3);
            names.push_back(data.fields[static_cast<size_t>(data.deviceColumns[c])]);
        }
        if (!VkpIccWriter::writeColorantTable(profile, cmsSigColorantTableTag, names, solids)) {
            cmsCloseProfile(profile);
            return vkpErrorBuild;
        }
    }

    // A grey printer is described by its grey curve too, which ICC.1 requires of a
    // monochrome profile: the relative luminance each device value prints.
    if (data.deviceSignature() == cmsSigGrayData) {
        std::vector<cmsFloat32Number> luminance(256);
        for (size_t i = 0; i < luminance.size(); ++i) {
            const double device = static_cast<double>(i) / (luminance.size() - 1);
            double lab[3];
            model->evaluate(&device, lab);
            const cmsCIELab lightness = {lab[0], 0.0, 0.0};
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lightness);
            luminance[i] = static_cast<cmsFloat32Number>(std::clamp(xyz.Y, 0.0, 1.0));
        }
        cmsToneCurve* curve = cmsBuildTabulatedToneCurveFloat(ctx, static_cast<cmsUInt32Number>(luminance.size()), luminance.data());
        const bool described = curve && cmsWriteTag(profile, cmsSigGrayTRCTag, curve);
        if (curve)
            cmsFreeToneCurve(curve);
        if (!described) {
            cmsCloseProfile(profile);
            return vkpErrorBuild;
        }
    }

    struct TagTable {
        cmsTagSignature tag;
        int inputs, outputs, grid;
        const std::vector<cmsUInt16Number>* table;
        const std::vector<std::vector<cmsUInt16Number>>* curves;
    };
    const TagTable tags[] = {
        {cmsSigAToB0Tag, channels, 3, forwardPerceptual.resolution(), &a2b0, nullptr},
        {cmsSigAToB1Tag, channels, 3, model->resolution(), &a2b1, nullptr},
        {cmsSigBToA0Tag, 3, channels, inverses[0].grid, &inverses[0].table, &inverses[0].curves},
        {cmsSigBToA1Tag, 3, channels, inverses[1].grid, &inverses[1].table, &inverses[1].curves},
        {cmsSigBToA2Tag, 3, channels, inverses[2].grid, &inverses[2].table, &inverses[2].curves},
        {cmsSigGamutTag, 3, 1, gamutGrid, &gamut, &gamutCurves},
    };
    for (const TagTable& t : tags) {
        cmsPipeline* pipe = t.curves ? VkpIccWriter::tablePipeline(t.inputs, t.outputs, t.grid, *t.table, *t.curves)
                                     : VkpIccWriter::tablePipeline(t.inputs, t.outputs, t.grid, *t.table);
        const bool ok = pipe && cmsWriteTag(profile, t.tag, pipe);
        if (pipe)
            cmsPipelineFree(pipe);
        if (!ok) {
            cmsCloseProfile(profile);
            return vkpErrorBuild;
        }
    }
    // Otherwise the saturation intent reads the perceptual forward table:
    // one copy in the file, two tags pointing at it.
    if (forwardSaturation) {
        cmsPipeline* pipe = VkpIccWriter::tablePipeline(channels, 3, forwardSaturation->resolution(), a2b2);
        const bool ok = pipe && cmsWriteTag(profile, cmsSigAToB2Tag, pipe);
        if (pipe)
            cmsPipelineFree(pipe);
        if (!ok) {
            cmsCloseProfile(profile);
            return vkpErrorBuild;
        }
    } else if (!cmsLinkTag(profile, cmsSigAToB2Tag, cmsSigAToB0Tag)) {
        cmsCloseProfile(profile);
        return vkpErrorBuild;
    }
    const int result = VkpIccWriter::serialise(profile, parameters.value("Creator"), bytes);
    cmsCloseProfile(profile);
    context.progress(1.0);
    return result;
}
