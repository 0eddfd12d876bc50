// CGATS TR 015 aims computed from the measurement itself.
#include "colour/analysismath.h"
#include "core/calculationcondition.h"
#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "colour/greyramps.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QSet>

#include <cmath>

namespace {

// The chart patches the aims are anchored to, found by their exact device values.
struct Tr015Anchor
{
    float c, m, y, k;
};

constexpr Tr015Anchor kPaper = {0, 0, 0, 0};
constexpr Tr015Anchor kBlackSolid = {0, 0, 0, 100};
constexpr Tr015Anchor kCmySolid = {100, 100, 100, 0};

// The aim model of one tone scale: T runs from 0 (paper) to 100 (the solid).
struct Tr015Scale
{
    double d, c1, c2, c3, c4;
};

constexpr Tr015Scale kBlackScale = {0.978223, 0.967175, 0.01525445, 9.1347e-5, 3.552e-7};
constexpr Tr015Scale kGrayScale = {0.956649, 1.31587, 0.0221633, 1.32926e-4, 4.288e-7};

bool isAnchor(const float *dv, const Tr015Anchor &a)
{
    return dv[0] == a.c && dv[1] == a.m && dv[2] == a.y && dv[3] == a.k;
}

void copyLab(const float *from, float *to)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

enum class ToneScale { None, Black, Gray };

// Which aim scale a patch lies on: the black scale (C = M = Y = 0, the paper
// included), the gray-balanced CMY scale (or a step of the chart's three-colour grey
// ramp), or none (its aim is its measurement).
ToneScale toneScaleOf(const float *dv, bool onGreyRamp)
{
    if (onGreyRamp)
        return ToneScale::Gray;
    const float c = dv[0];
    const float m = dv[1];
    const float y = dv[2];
    if (c == 0.0f && m == 0.0f && y == 0.0f)
        return ToneScale::Black;
    if (dv[3] != 0.0f)
        return ToneScale::None;
    const double g = CQSAnalyze::tr015GrayBalance(c);
    const bool gray = g - 0.1 < m && m < g + 0.1 && g - 0.1 < y && y < g + 0.1;
    return gray ? ToneScale::Gray : ToneScale::None;
}

} // namespace

float CQSAnalyze::tr015GrayBalance(float c)
{
    const double cd = c;
    return float(0.747 * cd - 0.00041 * cd * cd + 0.0000294 * cd * cd * cd);
}

void CQSAnalyze::tr015Aim(const float *dv, const float *measured, const float *paper, const float *blackSolid,
                          const float *cmySolid, float *aim, bool onGreyRamp) const
{
    const ToneScale toneScale = toneScaleOf(dv, onGreyRamp);
    if (toneScale == ToneScale::None) {
        copyLab(measured, aim);
        return;
    }
    const bool black = toneScale == ToneScale::Black;
    const float c = dv[0];
    const float k = dv[3];
    const Tr015Scale &scale = black ? kBlackScale : kGrayScale;
    const float *solid = black ? blackSolid : cmySolid;
    const double t = black ? k : c;
    CQSColorCalculator *calc = model ? model->colorCalculator : nullptr;
    if (!paper || !solid || !calc) {
        aim[0] = aim[1] = aim[2] = -1.0f;
        return;
    }

    float xyz[3];
    (void)calc->labToXyz(paper, xyz); // cannot fail
    const float yp = float(double(xyz[1]) / 100.0);
    (void)calc->labToXyz(solid, xyz); // cannot fail
    const float ys = float(double(xyz[1]) / 100.0);
    if (!(yp > 0.0f)) {
        aim[0] = aim[1] = aim[2] = -1.0f;
        return;
    }
    const float q = float(scale.c1 * t - scale.c2 * t * t + scale.c3 * t * t * t - scale.c4 * t * t * t * t);
    const float qt = q + float(t);
    const float product = qt * float(scale.d);
    float w = float(1.0 - double(product) / 100.0);
    const float r = ys / yp;
    const float a = float(std::pow(0.3 * std::cbrt(double(r)) + 0.7, 3.0));
    if (!(w > a)) {
        const float aw = a - w;
        const float b = float(std::pow(double(aw) / (double(a) - 1.0 + scale.d), 1.0 + 0.5 * (1.0 - double(r))));
        w = w - b * ((1.0f - r) - float(scale.d));
    }
    double yAim = 0.0;
    if (w > 0.0f) {
        const float logW = float(std::log10(double(w)));
        yAim = std::pow(10.0, double(logW) - std::log10(1.0 / double(yp)));
    }
    // L* depends on Y alone.
    const float luminance[3] = {0.0f, float(yAim * 100.0), 0.0f};
    float lab[3];
    (void)calc->xyzToLab(luminance, lab); // cannot fail
    aim[0] = lab[0];
    if (black) {
        aim[1] = measured[1];
        aim[2] = measured[2];
    } else {
        const double share = 1.0 - double(c) / 100.0;
        aim[1] = float(share * paper[1]);
        aim[2] = float(share * paper[2]);
    }
}

void CQSAnalyze::createTR015Reference(int slot)
{
    CQSDataCenter *d = store();
    if (!d || slot < 0)
        return;
    const int patchCount = d->patchIds.isEmpty() ? 0 : d->patchIds.first().size();
    const QVector<float> chartValues = d->deviceValues.value(0);
    const QVector<float> measuredLab = d->lab.value(1);

    auto deviceOf = [&](int i) -> const float * {
        const qint64 start = qint64(i) * 4;
        return start + 4 <= chartValues.size() ? chartValues.constData() + start : nullptr;
    };
    auto measuredOf = [&](int i) -> const float * {
        const qint64 start = qint64(i) * 3;
        if (start + 3 > measuredLab.size())
            return nullptr;
        const float *p = measuredLab.constData() + start;
        return AnalysisMath::isNoData(p, 3) ? nullptr : p;
    };

    // A later patch with the same device values replaces an earlier one. An
    // unmeasured anchor patch counts as missing: it neither defines an anchor nor
    // wipes out one that an earlier measured patch gave.
    const float *paper = nullptr;
    const float *blackSolid = nullptr;
    const float *cmySolid = nullptr;
    for (int i = 0; i < patchCount; ++i) {
        const float *dv = deviceOf(i);
        const float *measured = measuredOf(i);
        if (!dv || !measured)
            continue;
        if (isAnchor(dv, kPaper))
            paper = measured;
        else if (isAnchor(dv, kBlackSolid))
            blackSolid = measured;
        else if (isAnchor(dv, kCmySolid))
            cmySolid = measured;
    }

    SlotHeader header;
    header.measurementCondition = 1;
    header.illuminant = 20;
    header.observer = 0;
    while (d->slotHeaders.size() <= slot)
        d->slotHeaders.append(header);
    d->ensureSlot(slot);
    d->slotHeaders[slot].deviceChannelCount = 4;
    d->patchIds[slot] = d->patchIds.value(0);
    d->deviceValues[slot] = chartValues;

    // The aims are defined under the default condition's D50 two-degree white.
    if (model && model->colorCalculator)
        // Lab to XYZ under the default condition is always prepared
        (void)model->colorCalculator->setupConversion(ColorDataLab, ColorDataXYZ, CalculationCondition());

    // Patches without data, and scale patches whose anchor is missing or unmeasured,
    // get no aim (no data) rather than one computed from undefined references.
    // The steps of the chart's three-colour grey ramps are the greys the G7 check judges
    // and its curves join, balanced as G7 asks or not.
    const QVector<int> rampSteps =
        GreyRamps::patchesOf(GreyRamps::find(chartValues, 4, patchCount), GreyRamp::ThreeColour);
    const QSet<int> rampGreys(rampSteps.cbegin(), rampSteps.cend());
    QVector<float> aims;
    aims.reserve(patchCount * 3);
    for (int i = 0; i < patchCount; ++i) {
        float aim[3] = {-1.0f, -1.0f, -1.0f};
        const float *dv = deviceOf(i);
        const float *measured = measuredOf(i);
        if (dv && measured) {
            const bool onGreyRamp = rampGreys.contains(i);
            const ToneScale toneScale = toneScaleOf(dv, onGreyRamp);
            const bool anchored = paper && (toneScale == ToneScale::Black ? blackSolid != nullptr : cmySolid != nullptr);
            if (toneScale == ToneScale::None)
                copyLab(measured, aim);
            else if (anchored)
                tr015Aim(dv, measured, paper, blackSolid, cmySolid, aim, onGreyRamp);
        }
        aims.append(aim[0]);
        aims.append(aim[1]);
        aims.append(aim[2]);
    }
    d->lab[slot] = aims;
}
