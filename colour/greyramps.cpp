/*
 * Finds the grey ramps of a four-channel chart in two passes over its patches, black first, then
 * three-colour. Each pass gathers neighbouring patches that meet its test into a run, and the
 * first patch that fails ends that run.
 */
#include "colour/greyramps.h"

#include <algorithm>
#include <cmath>

namespace {

// A tint of black alone.
bool blackStep(const float *v)
{
    return v[0] == 0.0f && v[1] == 0.0f && v[2] == 0.0f && v[3] > 0.0f && v[3] < 100.0f;
}

// Cyan below 100 % with magenta and yellow equal (to the chart's 1/100 %), above 0 and
// not above cyan, and no black.
bool greyStep(const float *v)
{
    return v[3] == 0.0f && v[0] < 100.0f && v[1] > 0.0f && std::fabs(v[1] - v[2]) <= 0.005f && v[1] <= v[0] + 0.005f;
}

} // namespace

namespace GreyRamps {

QVector<GreyRamp> find(const QVector<float> &device, int channels, int patchCount)
{
    QVector<GreyRamp> ramps;
    if (channels != 4 || patchCount <= 0 || device.size() < patchCount * channels)
        return ramps;
    for (GreyRamp::Kind kind : {GreyRamp::Black, GreyRamp::ThreeColour}) {
        const int tone = kind == GreyRamp::Black ? 3 : 0;
        QVector<int> run;
        auto close = [&] {
            if (run.size() >= kMinimumSteps) {
                // Chart order may fall or jump in tone; the sort makes it rise, and equal tones
                // keep their chart order. Patches 4, 5, 6 with black at 75, 50, 25 become 6, 5, 4.
                std::stable_sort(run.begin(), run.end(), [&](int a, int b) {
                    return device[a * channels + tone] < device[b * channels + tone];
                });
                ramps.append({kind, run});
            }
            run.clear();
        };
        for (int p = 0; p < patchCount; ++p) {
            const float *v = device.constData() + p * channels;
            if (kind == GreyRamp::Black ? blackStep(v) : greyStep(v))
                run.append(p);
            else
                close();
        }
        // A run that reaches the last patch has no failing patch after it, so it is closed here.
        close();
    }
    return ramps;
}

QVector<int> patchesOf(const QVector<GreyRamp> &ramps, GreyRamp::Kind kind)
{
    QVector<int> patches;
    for (const GreyRamp &ramp : ramps)
        if (ramp.kind == kind)
            patches += ramp.patches;
    return patches;
}

} // namespace GreyRamps
