#pragma once

#include <QVector>

// The grey ramps of a CMYK chart, as the G7 check and its curves take them: runs of
// at least three neighbouring patches (in chart order) that step through one tone
// scale, either black alone or cyan with equal magenta and yellow at or below it (the
// chart's three-colour greys). A tint or grey standing alone elsewhere on the chart is
// no ramp.
struct GreyRamp
{
    enum Kind { Black, ThreeColour };
    Kind kind = Black;
    // The ramp's steps between 0 and 100 %, by rising tone value (black, or cyan for
    // the three-colour greys).
    QVector<int> patches;
};

namespace GreyRamps {

// A ramp has at least this many steps between paper and solid.
constexpr int kMinimumSteps = 3;

// Device values of `patchCount` patches, `channels` per patch in chart order; charts
// of other than four channels have no ramps.
QVector<GreyRamp> find(const QVector<float> &device, int channels, int patchCount);

// The steps of every ramp of one kind, in chart order of the ramps.
QVector<int> patchesOf(const QVector<GreyRamp> &ramps, GreyRamp::Kind kind);

} // namespace GreyRamps
