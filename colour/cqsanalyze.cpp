/*
 * Judges measured patches against the criteria of the analysis rule in the data centre. For each
 * criterion, runAnalysis fixes patches and slots, collects one value per patch, reduces them to
 * one result as the calculation text asks, and classes that result against the scaled tolerances.
 * The member values holds the current criterion's list and criterionValues one list per criterion,
 * in criterion order, so reductions that read values need collectValues to run first. Missing data
 * travels as NaN and is filtered out before a reduction. At the end the collected lists become the
 * per-patch status table from which the outcome is computed.
 */
#include "colour/cqsanalyze.h"

#include "colour/analysiscalculation.h"
#include "colour/analysismath.h"
#include "core/analysisrule.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <cmath>
#include <limits>
#include <numeric>

using namespace AnalysisMath;

namespace {

// Marks a patch without usable data. NaN compares unequal even to itself, so it has to be tested
// with std::isnan; a plain zero would be mistaken for a perfect match.
constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// The per-slot arrays a value key reads, with their values per patch.
enum class Source { Lab, Xyz, Yxy, Density };

// The first three kinds need the measured slot alone; valueOf returns them before it looks at the
// reference, so they work without reference data.
enum class ValueKind {
    Measured,    // one component of the measured slot
    Chroma,      // C*ab of the measured slot
    Hue,         // hue angle of the measured slot
    DeltaE76,
    DeltaE00,
    DeltaL,
    DeltaA,
    DeltaB,
    DeltaC,
    DeltaH,
    DeltaAb,
    Difference   // one component, measured minus reference
};

// One row of the value keys, tested in table order; the first row with a key in
// the calculation text decides. Keys are separated by "|"; a key starting with "="
// is looked for case-sensitively in the text as stored, the others in the
// lower-cased text. A row does not match while one of its excluded keys (lower-cased)
// occurs.
struct ValueKeyRow
{
    const char *keys;
    // Needed where a longer key contains a shorter one; an empty string excludes nothing, because
    // containsAnyKey finds no part in it.
    const char *excluded;
    ValueKind kind;
    Source source;
    // Offset within the patch's block, read for Measured and Difference; the other kinds ignore
    // it. It must stay below strideOf(source), so 3 is possible for Density but not for the
    // three-value sources.
    int component;
};

// Order and exclusions matter where keys overlap. "deltaab" contains "deltaa", so the DeltaA row
// excludes it and the text falls through to the DeltaAb row; "deltach" gets past the DeltaC row in
// the same way. "∆X" has to meet the case-sensitive Xyz row first, since its lower-cased form
// would also match "∆x" in the Yxy row.
constexpr ValueKeyRow kValueKeys[] = {
    {"vall", "", ValueKind::Measured, Source::Lab, 0},
    {"vala", "", ValueKind::Measured, Source::Lab, 1},
    {"valb", "", ValueKind::Measured, Source::Lab, 2},
    {"valc", "", ValueKind::Chroma, Source::Lab, 0},
    {"valh", "", ValueKind::Hue, Source::Lab, 0},
    {"=valX", "", ValueKind::Measured, Source::Xyz, 0},
    {"=valY", "", ValueKind::Measured, Source::Xyz, 1},
    {"=valZ", "", ValueKind::Measured, Source::Xyz, 2},
    {"=valx", "", ValueKind::Measured, Source::Yxy, 1},
    {"=valy", "", ValueKind::Measured, Source::Yxy, 2},
    {"valdc", "", ValueKind::Measured, Source::Density, 0},
    {"valdm", "", ValueKind::Measured, Source::Density, 1},
    {"valdy", "", ValueKind::Measured, Source::Density, 2},
    {"valdk|valdv", "", ValueKind::Measured, Source::Density, 3},
    {"deltaeab|∆eab|deltae76|∆e76", "", ValueKind::DeltaE76, Source::Lab, 0},
    {"deltae00|∆e00", "", ValueKind::DeltaE00, Source::Lab, 0},
    {"deltal|∆l", "", ValueKind::DeltaL, Source::Lab, 0},
    {"deltaa|∆a", "deltaab|∆ab", ValueKind::DeltaA, Source::Lab, 0},
    {"deltab|∆b", "", ValueKind::DeltaB, Source::Lab, 0},
    {"deltac|∆c", "deltach|∆ch", ValueKind::DeltaC, Source::Lab, 0},
    {"deltah|∆h", "", ValueKind::DeltaH, Source::Lab, 0},
    {"deltach|∆ch|deltaab|∆ab", "", ValueKind::DeltaAb, Source::Lab, 0},
    {"=deltaX|=∆X", "", ValueKind::Difference, Source::Xyz, 0},
    {"=deltaY|=∆Y", "", ValueKind::Difference, Source::Xyz, 1},
    {"=deltaZ|=∆Z", "", ValueKind::Difference, Source::Xyz, 2},
    {"=deltax|∆x", "", ValueKind::Difference, Source::Yxy, 1},
    {"=deltay|∆y", "", ValueKind::Difference, Source::Yxy, 2},
    {"deltadc|∆dc", "", ValueKind::Difference, Source::Density, 0},
    {"deltadm|∆dm", "", ValueKind::Difference, Source::Density, 1},
    {"deltady|∆dy", "", ValueKind::Difference, Source::Density, 2},
    {"deltadk|∆dk|deltadv|∆dv", "", ValueKind::Difference, Source::Density, 3},
};

bool containsAnyKey(const char *keys, const QString &text, const QString &lower)
{
    // The keys hold "∆", which is not ASCII, so they are decoded as UTF-8 before they are
    // compared.
    const QStringList parts = QString::fromUtf8(keys).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part.startsWith(QLatin1Char('='))) {
            if (text.contains(part.mid(1)))
                return true;
        } else if (lower.contains(part)) {
            return true;
        }
    }
    return false;
}

// Returns a pointer into the static table, or null when the text names no value; collectValues
// then uses 0 for each patch instead of NaN.
const ValueKeyRow *valueKeyFor(const QString &calculation)
{
    const QString lower = calculation.toLower();
    for (const ValueKeyRow &row : kValueKeys) {
        if (containsAnyKey(row.keys, calculation, lower) && !containsAnyKey(row.excluded, calculation, lower))
            return &row;
    }
    return nullptr;
}

// Hue differences carry a sign but are judged by size, so callers use this to switch to
// magnitudes. "deltach" does not contain "deltah" and is therefore not a hue criterion.
bool isHueCriterion(const QString &lowerCalculation)
{
    return lowerCalculation.contains(QLatin1String("deltah")) || lowerCalculation.contains(QStringLiteral("∆h"));
}

// The value block of one patch in one data slot; null when the slot or the patch
// lies outside the array or the block holds no data.
const float *block(const QVector<QVector<float>> &array, int slot, int patch, int stride)
{
    if (slot < 0 || slot >= array.size() || patch < 0)
        return nullptr;
    const QVector<float> &values = array.at(slot);
    // Widened to 64 bits so that a large patch index cannot overflow the product. With stride 3,
    // patch 2 starts at 6 and needs at least 9 values in the slot.
    const qint64 start = qint64(patch) * stride;
    if (start + stride > values.size())
        return nullptr;
    // The pointer refers to the array's own storage and becomes invalid once that slot is resized
    // or replaced.
    const float *p = values.constData() + start;
    return isNoData(p, stride) ? nullptr : p;
}

const QVector<QVector<float>> &arrayOf(const CQSDataCenter &d, Source source)
{
    switch (source) {
    case Source::Xyz:
        return d.xyz;
    case Source::Yxy:
        return d.yxy;
    case Source::Density:
        return d.density;
    case Source::Lab:
        break;
    }
    return d.lab;
}

int strideOf(Source source)
{
    return source == Source::Density ? 4 : 3;
}

// Computes the value a table row describes for one patch, or NaN when a block it needs is missing.
// The work is split into two switches so that the reference block is fetched only for kinds that
// compare.
float valueOf(const CQSDataCenter &d, const CQSColorCalculator &calc, const ValueKeyRow &row, int measuredSlot,
              int referenceSlot, int patch)
{
    const QVector<QVector<float>> &array = arrayOf(d, row.source);
    const int stride = strideOf(row.source);
    const float *m = block(array, measuredSlot, patch, stride);
    if (!m)
        return kNoValue;
    static const float kOrigin[3] = {0.0f, 0.0f, 0.0f};
    switch (row.kind) {
    case ValueKind::Measured:
        return m[row.component];
    case ValueKind::Chroma:
        // Chroma is the distance from the neutral axis, hence the chroma difference to a colour
        // with a and b of 0.
        return calc.deltaC(m, kOrigin);
    case ValueKind::Hue: {
        // The hue angle in degrees (0 to 360) of the measured colour.
        double h = std::atan2(double(m[2]), double(m[1])) * 180.0 / kPi;
        // atan2 gives -180 to 180 degrees, so the lower half is shifted up: a = 0, b = -10 gives
        // -90 and becomes 270.
        if (h < 0.0)
            h += 360.0;
        return float(h);
    }
    default:
        break;
    }
    const float *r = block(array, referenceSlot, patch, stride);
    if (!r)
        return kNoValue;
    switch (row.kind) {
    case ValueKind::DeltaE76:
        return calc.deltaE76(m, r);
    case ValueKind::DeltaE00:
        return calc.deltaE00(m, r);
    case ValueKind::DeltaL:
        return calc.deltaL(m, r);
    case ValueKind::DeltaA:
        return calc.deltaA(m, r);
    case ValueKind::DeltaB:
        return calc.deltaB(m, r);
    case ValueKind::DeltaC:
        return calc.deltaC(m, r);
    case ValueKind::DeltaH:
        return calc.deltaH(m, r);
    case ValueKind::DeltaAb:
        return calc.deltaAb(m, r);
    case ValueKind::Difference:
        return m[row.component] - r[row.component];
    default:
        break;
    }
    return kNoValue;
}

// The valid entries of a value list, with their positions in it.
struct ValidValues
{
    // Both lists have the same length: values[k] stood at positions[k] in the source list. For
    // NaN, 3, 5 they hold 3, 5 and 1, 2.
    QVector<float> values;
    QVector<int> positions;
};

ValidValues validOf(const QVector<float> &values)
{
    ValidValues v;
    v.values.reserve(values.size());
    v.positions.reserve(values.size());
    for (int p = 0; p < values.size(); ++p) {
        if (!std::isnan(values.at(p))) {
            v.values.append(values.at(p));
            v.positions.append(p);
        }
    }
    return v;
}

// Tolerance class of a value against already scaled limits: k when it lies within
// the k-th limit, n + 1 beyond all n, 0 without limits.
int classOf(const float *limits, int count, bool hue, bool magnitude, float value)
{
    if (count == 0)
        return 0;
    const float v = magnitude ? absValue(value) : value;
    for (int k = 0; k < count; ++k) {
        const float t = hue ? absValue(limits[k]) : limits[k];
        if (v <= t)
            return k + 1;
    }
    return count + 1;
}

QVector<float> scaledLimits(const AnalysisCriterion &criterion, float factor)
{
    QVector<float> limits;
    limits.reserve(criterion.tolerances.size());
    for (float t : criterion.tolerances)
        limits.append(t * factor);
    return limits;
}

} // namespace

// The model is also the QObject parent and so deletes this object along with itself.
CQSAnalyze::CQSAnalyze(CModel *model) : QObject(model), model(model) {}

CQSAnalyze::~CQSAnalyze() = default;

// Null without a model or data centre; the methods here test for that before they touch the rule.
// A non-null result also proves that model is set.
CQSDataCenter *CQSAnalyze::store() const
{
    return model ? model->dataCenter : nullptr;
}

int CQSAnalyze::decimalsOf(const AnalysisCriterion &criterion)
{
    return AnalysisOutcomes::decimalsOf(criterion);
}

// Reduces the weight of differences in dark, heavily inked patches, using the largest channel
// value as coverage. Up to 50 the magnitude is returned unchanged; above that the factor falls
// linearly, from 1.0 at 50 through 0.625 at 75 to 0.25 at 100. Without device values the coverage
// counts as 0 and the plain magnitude comes back.
float CQSAnalyze::weightedValue(float value, const float *deviceValues, int count) const
{
    float m = 0.0f;
    if (deviceValues && count > 0) {
        m = deviceValues[0];
        for (int i = 1; i < count; ++i)
            m = qMax(m, deviceValues[i]);
    }
    // The weight is defined on percentages; larger device values (RGB charts count
    // to 255) would turn it negative, so they weigh like full coverage.
    m = qMin(m, 100.0f);
    float r = absValue(value);
    if (m >= 50.0f)
        r = r * (1.75f - 0.015f * m);
    return r;
}

// Appends one value per entry of the criterion's patch list to values, NaN included, so that a
// position in values is also a position in the patch list. It does not clear values; the caller
// has to do that first.
int CQSAnalyze::collectValues(int criterionIndex)
{
    CQSDataCenter *d = store();
    const CQSColorCalculator *calc = model ? model->colorCalculator : nullptr;
    if (!d || !calc || criterionIndex < 0 || criterionIndex >= d->analysisRule.criteria.size()) {
        // A list is appended even on failure, because buildPatchStatusRows matches lists to
        // criteria by index and a gap would shift all later ones.
        criterionValues.append(values);
        return 0;
    }
    const AnalysisCriterion &criterion = d->analysisRule.criteria.at(criterionIndex);
    const QString lower = criterion.calculation.toLower();
    const ValueKeyRow *row = valueKeyFor(criterion.calculation);
    const bool useAbs = lower.contains(QLatin1String("abs"));
    const bool weighted = lower.contains(QLatin1String("weighted"));
    // Slot 0 of the pair is the reference and slot 1 the measurement. A missing entry becomes -1,
    // which block answers with null.
    const int r = criterion.dataSlots.value(0, -1);
    const int m = criterion.dataSlots.value(1, -1);

    // Device values of the chart, for the weighting: as many a patch as it has channels.
    int channels = d->slotHeaders.isEmpty() ? 0 : d->slotHeaders.first().deviceChannelCount;
    if (channels <= 0)
        channels = 4;

    values.reserve(values.size() + criterion.patchList.size());
    for (int i : criterion.patchList) {
        float value = row ? valueOf(*d, *calc, *row, m, r, i) : 0.0f;
        if (!std::isnan(value)) {
            if (useAbs)
                value = absValue(value);
            // weightedValue takes the magnitude itself, so a weighted criterion loses its sign
            // even without "abs" in the text.
            if (weighted) {
                const QVector<float> &dv = d->deviceValues.value(0);
                // Device values lie patch after patch: with 4 channels, patch 3 occupies 12 to 15.
                // A patch that does not fit completely gets no weighting.
                const qint64 start = qint64(i) * channels;
                const bool inRange = i >= 0 && start + channels <= dv.size();
                value = weightedValue(value, inRange ? dv.constData() + start : nullptr, inRange ? channels : 0);
            }
        }
        values.append(value);
    }
    // The stored list is independent of later changes to values, so the rounding and sign removal
    // in the evaluate methods do not reach the per-patch table.
    criterionValues.append(values);
    return 0;
}

// Shared body of the four extreme searches: plain is the search for ordinary criteria, hue the one
// for hue differences. Writes the rounded result and the place where it was found. Without valid
// values both stay as they were, which after runAnalysis means 0.
int CQSAnalyze::evaluateExtreme(int c, Extreme plain, Extreme hue, bool roundValuesFirst)
{
    CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    AnalysisCriterion &criterion = d->analysisRule.criteria[c];
    const int decimals = decimalsOf(criterion);
    // Rounds values in place before the search, so that the sign test sees the displayed number:
    // at two decimals 0.001 takes part as 0.
    if (roundValuesFirst) {
        for (float &value : values)
            value = roundToDecimals(value, decimals);
    }
    const ValidValues v = validOf(values);
    if (v.values.isEmpty())
        return 0;
    int index = 0;
    const Extreme pick = isHueCriterion(criterion.calculation.toLower()) ? hue : plain;
    const float value = pick(v.values, &index);
    // The search ran over the valid values only, so its index is mapped back. For NaN, 3, 5 the
    // maximum has index 1 there but position 2 in the patch list. The stored number is that
    // position, not a patch number.
    criterion.extremeIndex = v.positions.at(index);
    criterion.result = roundToDecimals(value, decimals);
    return 0;
}

int CQSAnalyze::evaluateMax(int c)
{
    // Signed hue differences are searched by magnitude, so that a large negative one is not passed
    // over for a small positive one.
    return evaluateExtreme(c, maximum, maximumMagnitude, false);
}

int CQSAnalyze::evaluateMin(int c)
{
    return evaluateExtreme(c, minimum, minimumMagnitude, false);
}

int CQSAnalyze::evaluateMaxNegative(int c)
{
    return evaluateExtreme(c, maxNegative, maxNegative, true);
}

int CQSAnalyze::evaluateMinPositive(int c)
{
    return evaluateExtreme(c, minPositive, minPositive, true);
}

// Averages the signed L, a and b differences over the patches first and combines them afterwards,
// so opposite deviations cancel: +2 and -2 in L give a drift of 0. It reads the Lab slots directly
// and does not use values.
int CQSAnalyze::evaluateDriftValue(int c)
{
    CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    AnalysisCriterion &criterion = d->analysisRule.criteria[c];
    const int r = criterion.dataSlots.value(0, -1);
    const int m = criterion.dataSlots.value(1, -1);
    const CQSColorCalculator *calc = model->colorCalculator;
    QVector<float> dLs, das, dbs;
    for (int i : criterion.patchList) {
        const float *measured = block(d->lab, m, i, 3);
        const float *reference = block(d->lab, r, i, 3);
        // A patch missing on either side is left out of all three lists, so the averages cover the
        // same patches.
        if (!calc || !measured || !reference)
            continue;
        dLs.append(calc->deltaL(measured, reference));
        das.append(calc->deltaA(measured, reference));
        dbs.append(calc->deltaB(measured, reference));
    }
    const float mL = average(dLs);
    const float ma = average(das);
    const float mb = average(dbs);
    const QString lower = criterion.calculation.toLower();
    auto has = [&lower](const char *a, const char *b) {
        return lower.contains(QString::fromUtf8(a)) || lower.contains(QString::fromUtf8(b));
    };
    float drift = 0.0f;
    // The longer keys are tested first, because "deltaab" also contains "deltaa". With mean
    // differences L 0, a 3 and b 4 the first branch gives 5. A text without any of these keys
    // leaves the drift at 0.
    if (has("deltaeab", "∆eab") || has("deltae76", "∆e76"))
        drift = float(std::sqrt(double(ma) * ma + double(mL) * mL + double(mb) * mb));
    else if (has("deltaab", "∆ab"))
        drift = float(std::sqrt(double(ma) * ma + double(mb) * mb));
    else if (has("deltal", "∆l"))
        drift = mL;
    else if (has("deltaa", "∆a"))
        drift = ma;
    else if (has("deltab", "∆b"))
        drift = mb;
    criterion.result = roundToDecimals(drift, decimalsOf(criterion));
    return 0;
}

// Expresses the drift as a percentage of the mean magnitude in values: a drift of 1.5 with a mean
// of 2.0 gives 75. The sign of a single-component drift is kept.
int CQSAnalyze::evaluateDriftRatio(int c)
{
    CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    // Leaves the drift in criterion.result, already rounded to the criterion's decimals; that is
    // read back below and then replaced by the ratio.
    evaluateDriftValue(c);
    AnalysisCriterion &criterion = d->analysisRule.criteria[c];
    const float drift = criterion.result;
    for (float &value : values)
        value = absValue(value);
    const ValidValues v = validOf(values);
    // Stands when there is no valid value or the mean is 0, where the division has no meaning.
    float ratio = 10000.0f;
    if (!v.values.isEmpty()) {
        const float mean = average(v.values);
        if (mean != 0.0f)
            ratio = drift / mean * 100.0f;
    }
    criterion.result = roundToDecimals(ratio, decimalsOf(criterion));
    return 0;
}

// Compares the lowest L of the reference with the lowest L of the measurement. Each side is
// searched on its own, so the two may come from different patches: 16.0 and 18.5 give 2.5.
int CQSAnalyze::evaluatePsdDeltaBp(int c)
{
    CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    AnalysisCriterion &criterion = d->analysisRule.criteria[c];
    const int r = criterion.dataSlots.value(0, -1);
    const int m = criterion.dataSlots.value(1, -1);
    // Infinity serves as the start value and as the sign that no patch had data, which the
    // isfinite test below relies on.
    float lowR = std::numeric_limits<float>::infinity();
    float lowM = std::numeric_limits<float>::infinity();
    for (int i : criterion.patchList) {
        if (const float *reference = block(d->lab, r, i, 3))
            lowR = qMin(lowR, reference[0]);
        if (const float *measured = block(d->lab, m, i, 3))
            lowM = qMin(lowM, measured[0]);
    }
    // Without a darkest point on either side there is nothing to compare.
    const bool both = std::isfinite(lowR) && std::isfinite(lowM);
    criterion.result = both ? roundToDecimals(absValue(lowM - lowR), decimalsOf(criterion)) : 0.0f;
    return 0;
}

int CQSAnalyze::updateCriterionStatus(int c, float scaling)
{
    CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    AnalysisCriterion &criterion = d->analysisRule.criteria[c];
    const QVector<float> limits = scaledLimits(criterion, scaling);
    const bool hue = isHueCriterion(criterion.calculation.toLower());
    criterion.status = classOf(limits.constData(), limits.size(), hue, hue, criterion.result);
    return 0;
}

int CQSAnalyze::toleranceClass(int c, float value, float scaling) const
{
    const CQSDataCenter *d = store();
    if (!d || c < 0 || c >= d->analysisRule.criteria.size())
        return 0;
    const AnalysisCriterion &criterion = d->analysisRule.criteria.at(c);
    const QVector<float> limits = scaledLimits(criterion, scaling);
    const bool hue = isHueCriterion(criterion.calculation.toLower());
    return classOf(limits.constData(), limits.size(), hue, false, value);
}

// Turns the collected lists into one row per patch with one status per criterion. It empties
// criterionValues at the end, so a second call without a new collection returns no rows.
QVector<PatchStatusRow> CQSAnalyze::buildPatchStatusRows(float scaling)
{
    CQSDataCenter *d = store();
    if (!d || criterionValues.isEmpty())
        return {};
    const QVector<AnalysisCriterion> &criteria = d->analysisRule.criteria;
    const int criterionCount = criterionValues.size();
    const int patchCount = d->patchIds.isEmpty() ? 0 : d->patchIds.first().size();
    const float factor = scaling;

    // One pass over each criterion's patch list finds the first position of every
    // patch, so the table costs patches × criteria, not patches² × criteria.
    QVector<qint32> cells(qint64(patchCount) * criterionCount, kStatusNotCovered);
    for (int c = 0; c < criterionCount; ++c) {
        if (c >= criteria.size())
            break;
        const AnalysisCriterion &criterion = criteria.at(c);
        const QVector<float> &collected = criterionValues.at(c);
        const QVector<float> limits = scaledLimits(criterion, factor);
        const bool hue = isHueCriterion(criterion.calculation.toLower());
        const int decimals = decimalsOf(criterion);
        QVector<bool> seen(patchCount, false);
        // A criterion whose patch set failed has an empty list here even if its patch list is
        // still filled; the smaller size keeps the loop inside both.
        const int positions = qMin(criterion.patchList.size(), collected.size());
        for (int p = 0; p < positions; ++p) {
            const int i = criterion.patchList.at(p);
            if (i < 0 || i >= patchCount || seen.at(i))
                continue;
            // Set before the NaN test, so the first occurrence of a repeated patch decides even
            // when it has no value; the cell then stays at kStatusNotCovered.
            seen[i] = true;
            const float value = collected.at(p);
            if (std::isnan(value))
                continue;
            // The table is stored patch by patch: with 3 criteria, patch 2 and criterion 1 share
            // cell 7. Values are rounded before classing, so the class agrees with the rounded
            // number.
            cells[qint64(i) * criterionCount + c] =
                classOf(limits.constData(), limits.size(), hue, false, roundToDecimals(value, decimals));
        }
    }

    QVector<PatchStatusRow> rows(patchCount);
    for (int i = 0; i < patchCount; ++i) {
        const qint32 *start = cells.constData() + qint64(i) * criterionCount;
        rows[i].status = QVector<qint32>(start, start + criterionCount);
    }
    criterionValues.clear();
    return rows;
}

// Fixes the patches and the reference/measurement slot pair of a criterion; false means it cannot
// be evaluated. True does not promise any patches: the selection may be empty, which runAnalysis
// detects by the lack of valid values.
bool CQSAnalyze::resolvePatchSet(int criterionIndex, const AnalysisInputs &inputs)
{
    CQSDataCenter *d = store();
    if (!d || criterionIndex < 0 || criterionIndex >= d->analysisRule.criteria.size())
        return false;
    AnalysisCriterion &criterion = d->analysisRule.criteria[criterionIndex];
    // A predefined list is used as it stands, together with its own slots, so both must already be
    // there; inputs are not consulted.
    if (!criterion.patchList.isEmpty() && criterion.filterAttributes == QLatin1String("Predefined"))
        return criterion.dataSlots.size() >= 2;

    // An unregistered reference name is an error: comparing with the chart's own
    // slot instead would judge the measurement against the wrong data.
    int slot = -1;
    for (const ReferenceSlotEntry &entry : d->referenceSlots) {
        if (entry.name == criterion.reference) {
            slot = entry.slot;
            break;
        }
    }
    if (slot < 0) {
        // Clearing both keeps patches and slots of an earlier run from being taken for this one.
        criterion.patchList.clear();
        criterion.dataSlots.clear();
        return false;
    }
    // A new pair replaces the pair of an earlier run, so that a changed reference
    // or measurement slot takes effect.
    criterion.dataSlots = {slot, inputs.measurementSlot};
    QVector<qint32> paired;
    // Without a given pairing all patches of the first id list are candidates, numbered from 0.
    if (inputs.pairedPatches) {
        paired = *inputs.pairedPatches;
    } else {
        const int count = d->patchIds.isEmpty() ? 0 : d->patchIds.first().size();
        paired.resize(count);
        std::iota(paired.begin(), paired.end(), 0);
    }
    criterion.patchList = AnalysisOutcomes::selectPatches(*d, paired, criterion.filterAttributes,
                                                          criterion.patchListType, criterion.filterGroup);
    return true;
}

// Runs the whole analysis and returns 0 or the code of a failed simulation. A criterion that
// cannot be evaluated gets status -1 and does not stop the others.
int CQSAnalyze::runAnalysis(const AnalysisInputs &given)
{
    // Dropped first, so that an early return leaves no outcome of the previous run behind.
    m_outcome.reset();
    CQSDataCenter *d = store();
    if (!d)
        return 0;
    AnalysisInputs inputs = given;
    if (d->analysisRule.sourceMode == QLatin1String("Computation")) {
        const int code = simulateComputation(inputs);
        if (code != 0)
            return code;
        // After the simulation the measurement is read from slot 4, whatever slot the caller
        // named; the local copy of the inputs leaves the caller's unchanged.
        inputs.measurementSlot = 4;
    }
    criterionValues.clear();
    for (int c = 0; c < d->analysisRule.criteria.size(); ++c) {
        AnalysisCriterion &criterion = d->analysisRule.criteria[c];
        criterion.result = 0.0f;
        criterion.status = 0;
        criterion.extremeIndex = 0;
        values.clear();
        if (!resolvePatchSet(c, inputs)) {
            // collectValues is skipped for this criterion, so its empty list is added here to keep
            // the indices aligned.
            criterionValues.append(QVector<float>());
            d->analysisRule.criteria[c].status = -1;
            continue;
        }
        collectValues(c);
        // Here collectValues has already added its list. Skipping the rest keeps
        // updateCriterionStatus from overwriting the -1 with a class for the result 0.
        if (validOf(values).values.isEmpty()) {
            d->analysisRule.criteria[c].status = -1;
            continue;
        }

        const int decimals = decimalsOf(d->analysisRule.criteria.at(c));
        auto roundedResult = [&](float value) {
            d->analysisRule.criteria[c].result = roundToDecimals(value, decimals);
        };
        switch (calculationOf(d->analysisRule.criteria.at(c).calculation)) {
        case AnalysisCalculation::Average:
            roundedResult(average(validOf(values).values));
            break;
        case AnalysisCalculation::MinPositive:
            evaluateMinPositive(c);
            break;
        case AnalysisCalculation::MaxNegative:
            evaluateMaxNegative(c);
            break;
        case AnalysisCalculation::Min:
            evaluateMin(c);
            break;
        case AnalysisCalculation::Max:
            evaluateMax(c);
            break;
        case AnalysisCalculation::StandardDeviation:
            roundedResult(standardDeviation(validOf(values).values));
            break;
        case AnalysisCalculation::Quantile: {
            const QVector<float> valid = validOf(values).values;
            // Over a single patch the percentile is that patch's value.
            roundedResult(valid.size() == 1 ? valid.first() : quantile(valid, 95.0f));
            break;
        }
        case AnalysisCalculation::DriftValue:
            evaluateDriftValue(c);
            break;
        case AnalysisCalculation::DriftRatio:
            evaluateDriftRatio(c);
            break;
        case AnalysisCalculation::PsdDeltaBp:
            evaluatePsdDeltaBp(c);
            break;
        // The result stays at 0 and is still classed against the limits below.
        case AnalysisCalculation::None:
            break;
        }
        updateCriterionStatus(c, inputs.toleranceScaling);
    }
    // Comes after the loop because the table needs the lists of all criteria and consumes them.
    m_outcome = AnalysisOutcomes::compute(*d, buildPatchStatusRows(inputs.toleranceScaling));
    return 0;
}
