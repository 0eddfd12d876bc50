/*
 * Computes a patch's colour values from its raw record with the model's one calculator.
 * convertRaw() sets that calculator up anew for each conversion, so the paper's densities can be
 * worked out before the patch's own. calculatePatchColour() goes through calculatePatchValue()
 * when the record holds data and otherwise converts the given X, Y, Z.
 */
#include "datawindow/views/patchvalues.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/measurementdefinition.h"
#include "datawindow/chartview/cqschartview.h"

#include <algorithm>

namespace PatchValues {

namespace {

// Floats per patch in the flat raw array: patch 2 starts at index 304.
constexpr int kRaw = 152;

bool convertRaw(CModel *model, const CalculationCondition &condition, int type, int patch, float *out)
{
    const QVector<float> &raw = model->dataCenter->rawSpectra[1];
    // The whole record must fit: 304 floats admit patches 0 and 1 and refuse 2. Callers check
    // beforehand that slot 1 exists.
    if (patch < 0 || (patch + 1) * kRaw > raw.size())
        return false;
    CQSColorCalculator *calc = model->colorCalculator;
    // Zero means success in both calls, and convert() runs only after a successful setup.
    return calc->setupConversion(ColorDataRaw, type, condition) == 0
           && calc->convert(raw.constData() + patch * kRaw, out) == 0;
}

// The paper white: the first patch whose device values are all 255 (3 channels) or all
// 0 (4 channels); -1 when there is none.
int paperPatch(const CQSDataCenter *dc)
{
    const int n = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders[0].deviceChannelCount;
    if ((n != 3 && n != 4) || dc->deviceValues.isEmpty())
        return -1;
    const QVector<float> &v = dc->deviceValues[0];
    const float paper = n == 3 ? 255.0f : 0.0f;
    // A trailing incomplete set of device values is left out.
    for (int i = 0; (i + 1) * n <= v.size(); ++i)
        if (std::all_of(v.begin() + i * n, v.begin() + (i + 1) * n, [paper](float x) { return x == paper; }))
            return i;
    return -1;
}

} // namespace

bool calculatePatchValue(CModel *model, int type, int patch, float *values)
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!chartView || dc->rawSpectra.size() < 2)
        return false;
    const int n = channelCountOf(type);
    CalculationCondition condition = chartView->calculationCondition;
    const bool density = type >= ColorDataStatusT && type <= ColorDataStatusI;
    if (density && type != condition.densityKind) {
        // Paper densities belong to a status: another status needs its own.
        condition.densityKind = type;
        // The paper itself is converted with these zeros in place, and they remain if no paper
        // patch is found or its conversion fails. Negative paper densities are also stored as 0.
        std::fill(condition.paperDensity, condition.paperDensity + 4, 0.0f);
        const int paper = paperPatch(dc);
        float paperDensities[4];
        if (dc->displayConditionValue(4) == 1 && paper >= 0 && convertRaw(model, condition, type, paper, paperDensities))
            for (int k = 0; k < 4; ++k)
                condition.paperDensity[k] = paperDensities[k] < 0 ? 0 : paperDensities[k];
    } else if (density) {
        condition.densityKind = type;
    }
    if (!convertRaw(model, condition, type, patch, values)) {
        std::fill(values, values + n, -1.0f);
        return false;
    }
    return true;
}

bool calculatePatchColour(CModel *model, int type, int patch, const float xyz[3], float out[3])
{
    out[0] = out[1] = out[2] = -1.0f;
    const CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    if (!chartView)
        return false;
    // value(1) yields an empty vector when the slot does not exist, which leads to the X, Y, Z
    // path below.
    const QVector<float> raw = dc->rawSpectra.value(1);
    if (patch >= 0 && (patch + 1) * kRaw <= raw.size()) {
        const float *record = raw.constData() + patch * kRaw;
        // One valid value in the record is enough to choose it; if its conversion then fails, X,
        // Y, Z is not tried.
        if (std::any_of(record, record + kRaw, MeasuredPatch::isDataValue))
            return calculatePatchValue(model, type, patch, out);
    }
    // An X of -1 marks a patch without X, Y, Z.
    return xyz[0] != -1.0f && chartView->calculateColor(type, xyz, out);
}

} // namespace PatchValues
