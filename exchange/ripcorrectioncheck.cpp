#include "exchange/ripcorrectioncheck.h"

#include "core/cqsdatacenter.h"

#include <QCoreApplication>

#include <cmath>

namespace {
// The texts stand with the file reader's other messages.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(CIODataFile)
};
} // namespace

// A RIP applies the target densities as they stand, so a correction that
// folds a tone curve back, moves the paper or a solid, or moves a tone
// further than any press is off (the sign of a chart that could not
// describe the press) must not reach it. Empty when the curves are usable,
// else what is wrong with them.
QString implausibleRipCorrection(const ViewArrays &curves)
{
    constexpr int steps = 11;
    constexpr float largestMove = 40.0f;
    constexpr float slack = 0.5f;
    const int values = curves.curveOutput1.size();
    if (values == 0 || values % steps != 0 || curves.curveInput1.size() != values)
        return Texts::tr("the correction curves are incomplete");
    const int channels = values / steps;
    for (int c = 0; c < channels; ++c) {
        float previous = -1.0f;
        for (int s = 0; s < steps; ++s) {
            const float in = curves.curveInput1.at(s * channels + c);
            const float out = curves.curveOutput1.at(s * channels + c);
            if (!std::isfinite(out))
                return Texts::tr("channel %1 has no value at %2 %").arg(c + 1).arg(double(in));
            if (s == 0 && out > slack)
                return Texts::tr("channel %1 puts ink on the paper (%2 %)").arg(c + 1).arg(double(out), 0, 'f', 1);
            if (out < previous - slack)
                return Texts::tr("channel %1 falls from %2 % to %3 % at %4 %")
                    .arg(c + 1)
                    .arg(double(previous), 0, 'f', 1)
                    .arg(double(out), 0, 'f', 1)
                    .arg(double(in));
            if (std::fabs(out - in) > largestMove)
                return Texts::tr("channel %1 moves %2 % to %3 %").arg(c + 1).arg(double(in)).arg(double(out), 0, 'f', 1);
            previous = out;
        }
    }
    return QString();
}

