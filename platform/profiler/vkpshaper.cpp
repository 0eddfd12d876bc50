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
    const double floor = std::clamp(outsideDensity, 0.05, 1.0);
    const bool raised = std::any_of(bumps.begin(), bumps.end(), [](const Bump& b) { return b.height > 0.0 && b.width > 0.0; });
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

double VkpShaper::apply(double encoded) const
{
    // Little CMS quantises to 16 bits, then interpolates the table.
    const double in = std::round(std::clamp(encoded, 0.0, 1.0) * 65535.0) / 65535.0;
    const double x = in * (entries - 1);
    const int i = std::min(static_cast<int>(x), entries - 2);
    const double f = x - i;
    const double v = values[i] + f * (values[i + 1] - values[i]);
    return std::round(v) / 65535.0;
}

double VkpShaper::inverse(double u) const
{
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
