/*
 * Computes mean, sample deviation, quantile and several kinds of extremes over lists of floats,
 * and holds the decimal rounding and the no-data test. Four of the extremes share one scan that
 * takes the comparison as a parameter. The two bound to a sign search for themselves and fall back
 * on the plain minimum or maximum when no value has that sign. For an empty list the statistics
 * return 0, and an index passed in stays unset.
 */
#include "colour/analysismath.h"

#include <algorithm>
#include <cmath>

namespace AnalysisMath {

namespace {

// The scan shared by the extremes: a later value replaces the current one only
// when better is strictly true, so the first of equal extremes wins.
template <typename Better>
float scan(const QVector<float> &values, int *index, Better better)
{
    if (values.isEmpty())
        return 0.0f;
    int best = 0;
    for (int i = 1; i < values.size(); ++i) {
        if (better(values.at(i), values.at(best)))
            best = i;
    }
    if (index)
        *index = best;
    return values.at(best);
}

} // namespace

float absValue(float x)
{
    return std::fabs(x);
}

float average(const QVector<float> &values)
{
    if (values.isEmpty())
        return 0.0f;
    if (values.size() == 1)
        return values.first();
    float sum = 0.0f;
    for (float v : values)
        sum += v;
    return sum / float(values.size());
}

float standardDeviation(const QVector<float> &values)
{
    const int n = values.size();
    if (n < 2)
        return 0.0f;
    float sum = 0.0f;
    float squares = 0.0f;
    for (float v : values) {
        sum += v;
        squares += float(double(v) * double(v));
    }
    const float mean = sum / float(n);
    // Divides by n - 1, the sample variance; the early return for fewer than two values keeps that
    // divisor above zero.
    float variance = float((double(squares) - double(n) * double(mean) * double(mean)) / double(n - 1));
    // With nearly equal values rounding can push the difference just below zero, and its square
    // root would be NaN.
    if (variance < 0.0f)
        variance = 0.0f;
    return std::sqrt(variance);
}

float quantile(const QVector<float> &values, float percent)
{
    const int n = values.size();
    if (n < 2)
        return 0.0f;
    QVector<float> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const float k = float(n) * percent;
    // For 100 values and 95 percent the position is 95.5, so element 95 of the sorted copy is
    // taken. For 10 values it is 10.0, which the cap below brings back to 9, the last element.
    const double position = double(k) / 100.0 + 0.5;
    int element = position <= 0.0 ? 0 : int(position);
    element = std::min(n - 1, element);
    return sorted.at(element);
}

float maximum(const QVector<float> &values, int *index)
{
    return scan(values, index, [](float a, float b) { return a > b; });
}

float minimum(const QVector<float> &values, int *index)
{
    return scan(values, index, [](float a, float b) { return a < b; });
}

float maximumMagnitude(const QVector<float> &values, int *index)
{
    return scan(values, index, [](float a, float b) { return std::fabs(a) > std::fabs(b); });
}

float minimumMagnitude(const QVector<float> &values, int *index)
{
    return scan(values, index, [](float a, float b) { return std::fabs(a) < std::fabs(b); });
}

float maxNegative(const QVector<float> &values, int *index)
{
    int best = -1;
    for (int i = 0; i < values.size(); ++i) {
        // The negative value closest to zero: -3, -1, 2 gives -1 at index 1. Without a negative
        // value, 1 and 2 give the minimum, 1.
        if (values.at(i) < 0.0f && (best < 0 || values.at(i) > values.at(best)))
            best = i;
    }
    if (best < 0)
        return minimum(values, index);
    if (index)
        *index = best;
    return values.at(best);
}

float minPositive(const QVector<float> &values, int *index)
{
    int best = -1;
    for (int i = 0; i < values.size(); ++i) {
        // Zero counts as positive here: -2, 0, 3 gives 0. For -3 and -1 the fallback gives -1.
        if (values.at(i) >= 0.0f && (best < 0 || values.at(i) < values.at(best)))
            best = i;
    }
    if (best < 0)
        return maximum(values, index);
    if (index)
        *index = best;
    return values.at(best);
}

float roundToDecimals(float x, int decimals)
{
    const float p = std::pow(10.0f, float(decimals));
    // 2.346 at two decimals goes through 234.6 and 235 to 2.35; halves round away from zero.
    return std::round(x * p) / p;
}

bool isNoData(const float *values, int count)
{
    bool allMarked = true;
    for (int i = 0; i < count; ++i) {
        if (std::isnan(values[i]))
            return true;
        if (values[i] != -1.0f)
            allMarked = false;
    }
    // A count of 0 also ends here as no data. A block of -1, -1, 5 is data.
    return allMarked;
}

} // namespace AnalysisMath
