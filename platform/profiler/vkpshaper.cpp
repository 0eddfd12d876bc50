/*
 * Builds and reshapes a 4096-entry, 16-bit curve that spreads a table's grid points unevenly over
 * the encoded input. A curve starts straight or comes from dense(), which integrates a density;
 * pin() and placeLowNodes() rewrite entries in place and clear the straight flag. evaluate16()
 * reproduces the colour engine's rounding for apply() and pin(), while inverse() searches the
 * unrounded interpolation. Entries must never fall from one to the next, because inverse() bisects
 * them.
 */
#include "platform/profiler/vkpshaper.h"

#include <algorithm>
#include <cmath>

VkpShaper::VkpShaper()
    : values(entries)
{
    for (int i = 0; i < entries; ++i)
        values[i] = static_cast<uint16_t>(std::lround(i * 65535.0 / (entries - 1)));
}

VkpShaper VkpShaper::dense(double low, double high, double outsideDensity)
{
    return dense(low, high, outsideDensity, {});
}

VkpShaper VkpShaper::dense(double low, double high, double outsideDensity, const std::vector<Bump>& bumps)
{
    VkpShaper s;
    low = std::clamp(low, 0.0, 1.0);
    high = std::clamp(high, low, 1.0);
    // The lower bound of 0.05 leaves some grid points outside the range, so the integral does not
    // go flat there.
    const double floor = std::clamp(outsideDensity, 0.05, 1.0);
    const bool raised = std::any_of(bumps.begin(), bumps.end(), [](const Bump& b) { return b.height > 0.0 && b.width > 0.0; });
    // A clamped range narrower than 0.05 gives the straight curve even when bumps were passed.
    if ((floor >= 1.0 && !raised) || high - low < 0.05)
        return s;
    // Density 1 inside, a cosine ramp down to the floor, then the floor;
    // the curve is its running integral, scaled to end at 1.
    constexpr double ramp = 0.06;
    constexpr double pi = 3.14159265358979323846;
    auto density = [&](double x) {
        const double d = x < low ? low - x : x > high ? x - high : 0.0;
        double v = d >= ramp ? floor : floor + (1.0 - floor) * 0.5 * (1.0 + std::cos(pi * d / ramp));
        for (const Bump& bump : bumps) {
            const double b = bump.width > 0.0 ? std::fabs(x - bump.at) / bump.width : 1.0;
            if (b < 1.0)
                v += bump.height * 0.5 * (1.0 + std::cos(pi * b));
        }
        return v;
    };
    std::vector<double> integral(entries, 0.0);
    constexpr int sub = 8;
    // Midpoint sum, eight samples per table step. Dividing by the last entry cancels the scale, so
    // only density ratios count: with a floor of 0.25 the slope inside is four times that far
    // outside.
    for (int i = 1; i < entries; ++i) {
        double sum = 0.0;
        for (int k = 0; k < sub; ++k)
            sum += density((i - 1 + (k + 0.5) / sub) / (entries - 1));
        integral[i] = integral[i - 1] + sum / sub;
    }
    for (int i = 0; i < entries; ++i)
        s.values[i] = static_cast<uint16_t>(std::lround(integral[i] / integral.back() * 65535.0));
    s.straight = false;
    return s;
}

uint16_t VkpShaper::evaluate16(uint16_t input) const
{
    // Little CMS's 16-bit linear interpolation of a 1-D table: the position
    // in 16.16 fixed point, then a rounded fixed-point blend.
    if (input == 0xffff)
        return values[entries - 1];
    const uint32_t a = static_cast<uint32_t>(entries - 1) * input;
    // Rescales from 65535 to 65536 per cell: input 32768 gives a = 134184960 and fixed =
    // 134187008, hence cell 2047 and rest 34816. Input 65535 would give cell 4095 and read past
    // the table, so it has returned already.
    const uint32_t fixed = a + ((a + 0x7fff) / 0xffff);
    const uint32_t cell = fixed >> 16;
    const uint32_t rest = fixed & 0xffff;
    const uint32_t low = values[cell], high = values[cell + 1];
    const uint32_t dif = (high - low) * rest + 0x8000;
    return static_cast<uint16_t>((dif >> 16) + low);
}

double VkpShaper::apply(double encoded) const
{
    const uint16_t in = static_cast<uint16_t>(std::floor(std::clamp(encoded, 0.0, 1.0) * 65535.0 + 0.5));
    return evaluate16(in) / 65535.0;
}

int VkpShaper::pin(uint16_t input, int gridPoints, bool toLast)
{
    const int cells = std::max(1, gridPoints - 1);
    const double before = evaluate16(input);
    // An inner pin keeps off both end nodes, so it needs at least three grid points. With 33
    // points and a curve value of 30000, the position 14.65 picks node 15, whose target is 30720.
    const int node = toLast ? cells : std::clamp(static_cast<int>(std::lround(before / 65535.0 * cells)), 1, cells - 1);
    const double target = std::round(node * 65535.0 / cells);
    // Stretch: [0, before] onto [0, target] and [before, 65535] onto
    // [target, 65535].
    for (uint16_t& v : values) {
        double x = v;
        if (x <= before)
            x = before > 0.0 ? x * target / before : target;
        else
            x = before < 65535.0 ? target + (x - before) * (65535.0 - target) / (65535.0 - before) : target;
        v = static_cast<uint16_t>(std::lround(std::clamp(x, 0.0, 65535.0)));
    }
    // Flat over the entries read for this input.
    if (input != 0xffff) {
        const uint32_t a = static_cast<uint32_t>(entries - 1) * input;
        const uint32_t cell = (a + ((a + 0x7fff) / 0xffff)) >> 16;
        // With both neighbours equal, the blend yields the target whatever the fraction.
        values[cell] = values[cell + 1] = static_cast<uint16_t>(target);
    } else {
        values[entries - 1] = static_cast<uint16_t>(target);
    }
    straight = false;
    pinNode = node;
    pinInput = input;
    return node;
}

double VkpShaper::inverse(double u) const
{
    // On a level stretch, such as one left by pin(), the search settles at its lower end.
    double lo = 0.0, hi = 1.0;
    for (int it = 0; it < 40; ++it) {
        const double mid = 0.5 * (lo + hi);
        const double x = mid * (entries - 1);
        const int i = std::min(static_cast<int>(x), entries - 2);
        const double v = (values[i] + (x - i) * (values[i + 1] - values[i])) / 65535.0;
        (v < u ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

bool VkpShaper::placeLowNodes(const std::vector<double>& inputs, int gridPoints)
{
    const int cells = gridPoints - 1;
    const int next = static_cast<int>(inputs.size()) + 1;
    if (inputs.empty() || next >= cells)
        return false;
    std::vector<double> at = {0.0};
    at.insert(at.end(), inputs.begin(), inputs.end());
    at.push_back(inverse(double(next) / cells));
    // Checked before any entry is written, so a refusal changes nothing; it also rules out a zero
    // divisor below.
    for (size_t j = 1; j < at.size(); ++j)
        if (at[j] <= at[j - 1])
            return false;
    for (int i = 0; i < entries; ++i) {
        const double x = double(i) / (entries - 1);
        if (x >= at.back())
            break;
        size_t j = 0;
        while (x >= at[j + 1])
            ++j;
        // With inputs 0.02 and 0.05 and 32 cells, x = 0.035 lies halfway between nodes 1 and 2, so
        // u = 1.5 / 32.
        const double u = (double(j) + (x - at[j]) / (at[j + 1] - at[j])) / cells;
        values[i] = static_cast<uint16_t>(std::lround(u * 65535.0));
    }
    straight = false;
    return true;
}
