// Statistics, colour differences and tone values of the colour calculator. Each
// keeps the single- and double-precision steps that the analysis results are
// compared and rounded with.
#include "colour/cqscolorcalculator.h"

#include <algorithm>
#include <cmath>

namespace {

// Carries the position in the caller's list along with the value, so an index still refers to that
// list after missing values are dropped.
struct Entry
{
    float value;
    int index;
};

// The valid values with their positions: -1.0 and NaN mark missing data.
QVector<Entry> validEntries(const QVector<float> &values)
{
    QVector<Entry> out;
    out.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        const float v = values.at(i);
        // The comparison is exact: -0.99 and -2.0 are ordinary values and stay in, which the
        // functions on signed differences rely on.
        if (v != -1.0f && !std::isnan(v))
            out.append({v, i});
    }
    return out;
}

// The first entry for which better(candidate, current) never held, scanning in order.
template <typename Better>
float extreme(const QVector<float> &values, int *index, Better better)
{
    const QVector<Entry> e = validEntries(values);
    // Returns before the index is touched, so a caller must preset it if it wants to recognise an
    // empty result.
    if (e.isEmpty())
        return -1.0f;
    Entry best = e.first();
    // The comparisons passed in are strict, so the earliest of equal values wins: the maximum of
    // {-1, 3, 7, 7} is 7 at index 2, counted with the missing first value.
    for (int i = 1; i < e.size(); ++i)
        if (better(e.at(i).value, best.value))
            best = e.at(i);
    if (index)
        *index = best.index;
    return best.value;
}

cmsCIELab toLab(const float *v)
{
    return cmsCIELab{v[0], v[1], v[2]};
}

// Distance from the neutral axis in the a*b* plane; the squares and their sum are formed in double
// and only the root is narrowed.
float chroma(const float *lab)
{
    return float(std::sqrt(double(lab[1]) * lab[1] + double(lab[2]) * lab[2]));
}

} // namespace

float CQSColorCalculator::absValue(float x) const
{
    return std::fabs(x);
}

float CQSColorCalculator::average(QVector<float> values) const
{
    const QVector<Entry> e = validEntries(values);
    if (e.isEmpty())
        return -1.0f;
    if (e.size() == 1)
        return e.first().value;
    // Summed in single precision in list order; another order or a wider type can change the last
    // digits.
    float sum = 0.0f;
    for (const Entry &x : e)
        sum += x.value;
    return sum / float(e.size());
}

// Sample deviation from the sum and the sum of squares, in one pass. For {2, 4, 6}: s = 12, q =
// 56, m = 4, v = (56 - 48) / 2 = 4, result 2.
float CQSColorCalculator::standardDeviation(QVector<float> values) const
{
    const QVector<Entry> e = validEntries(values);
    const int n = e.size();
    // With one value the divisor n - 1 would be zero.
    if (n < 2)
        return 0.0f;
    float s = 0.0f;
    float q = 0.0f;
    for (const Entry &x : e) {
        s += x.value;
        q += float(double(x.value) * double(x.value));
    }
    const float m = s / float(n);
    float v = float((double(q) - double(n) * double(m) * double(m)) / double(n - 1));
    // For nearly equal values rounding can push the difference just below zero, and the root would
    // then be NaN.
    if (v < 0.0f)
        v = 0.0f;
    return std::sqrt(v);
}

// Picks an existing value from a sorted copy, without interpolating; percent runs from 0 to 100,
// not 0 to 1.
float CQSColorCalculator::quantile(QVector<float> values, float percent) const
{
    const QVector<Entry> e = validEntries(values);
    const int n = e.size();
    if (n == 0)
        return -1.0f;
    if (n == 1)
        return e.first().value;
    QVector<float> sorted;
    sorted.reserve(n);
    for (const Entry &x : e)
        sorted.append(x.value);
    std::sort(sorted.begin(), sorted.end());
    const float kf = float(n) * percent;
    const double kd = double(kf) / 100.0 + 0.5;
    // The bounds are tested in double before the cast, so percentages below 0 or above 100 end at
    // the smallest or largest value.
    int k = kd <= 0.0 ? 0 : (kd >= double(n) ? n - 1 : int(kd));
    return sorted.at(std::min(n - 1, k));
}

float CQSColorCalculator::maximum(QVector<float> values, int *index) const
{
    return extreme(values, index, [](float a, float b) { return a > b; });
}

float CQSColorCalculator::minimum(QVector<float> values, int *index) const
{
    return extreme(values, index, [](float a, float b) { return a < b; });
}

float CQSColorCalculator::maximumMagnitude(QVector<float> values, int *index) const
{
    return extreme(values, index, [](float a, float b) { return std::fabs(a) > std::fabs(b); });
}

float CQSColorCalculator::minimumMagnitude(QVector<float> values, int *index) const
{
    return extreme(values, index, [](float a, float b) { return std::fabs(a) < std::fabs(b); });
}

// The negative value closest to zero: {-5, -2, 3} gives -2. Zero does not count as negative here,
// whereas minPositive accepts it.
float CQSColorCalculator::maxNegative(QVector<float> values, int *index) const
{
    const QVector<Entry> e = validEntries(values);
    if (e.isEmpty())
        return -1.0f;
    const Entry *best = nullptr;
    for (const Entry &x : e)
        if (x.value < 0.0f && (!best || x.value > best->value))
            best = &x;
    // Without a negative value the smallest valid one stands in, so {4, 2} gives 2.
    if (!best) {
        best = &e.first();
        for (const Entry &x : e)
            if (x.value < best->value)
                best = &x;
    }
    if (index)
        *index = best->index;
    return best->value;
}

float CQSColorCalculator::minPositive(QVector<float> values, int *index) const
{
    const QVector<Entry> e = validEntries(values);
    if (e.isEmpty())
        return -1.0f;
    const Entry *best = nullptr;
    for (const Entry &x : e)
        if (x.value >= 0.0f && (!best || x.value < best->value))
            best = &x;
    // With negative values only, the one closest to zero stands in: {-5, -2} gives -2.
    if (!best) {
        best = &e.first();
        for (const Entry &x : e)
            if (x.value > best->value)
                best = &x;
    }
    if (index)
        *index = best->index;
    return best->value;
}

float CQSColorCalculator::roundToDecimals(float x, int decimals) const
{
    const float p = std::pow(10.0f, float(decimals));
    // Decimals so far out that the factor under- or overflows leave the value alone.
    if (!(p > 0.0f) || !std::isfinite(p))
        return x;
    const float scaled = x * p;
    // Also passes NaN and infinite input through unchanged.
    if (!std::isfinite(scaled))
        return x;
    // Halves go away from zero: with 0 decimals 12.5 becomes 13 and -12.5 becomes -13. Negative
    // decimals round to tens, hundreds and so on.
    return std::round(scaled) / p;
}

float CQSColorCalculator::deltaL(const float *lab1, const float *lab2) const
{
    return lab1[0] - lab2[0];
}

float CQSColorCalculator::deltaA(const float *lab1, const float *lab2) const
{
    return lab1[1] - lab2[1];
}

float CQSColorCalculator::deltaB(const float *lab1, const float *lab2) const
{
    return lab1[2] - lab2[2];
}

// Signed: positive when the first colour is the more chromatic one.
float CQSColorCalculator::deltaC(const float *lab1, const float *lab2) const
{
    return chroma(lab1) - chroma(lab2);
}

float CQSColorCalculator::deltaAb(const float *lab1, const float *lab2) const
{
    const float da = lab1[1] - lab2[1];
    const float db = lab1[2] - lab2[2];
    return float(std::sqrt(double(da) * da + double(db) * db));
}

float CQSColorCalculator::deltaE76(const float *lab1, const float *lab2) const
{
    const cmsCIELab a = toLab(lab1);
    const cmsCIELab b = toLab(lab2);
    return float(cmsDeltaE(&a, &b));
}

float CQSColorCalculator::deltaE00(const float *lab1, const float *lab2) const
{
    const cmsCIELab a = toLab(lab1);
    const cmsCIELab b = toLab(lab2);
    // The three factors weight lightness, chroma and hue; 1.0 leaves each term unscaled.
    return float(cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0));
}

// The hue part is what remains of the squared total difference after lightness and chroma are
// taken out, so it has no sign. For {50, 10, 0} and {50, 0, 10} both of those are 0 and the result
// is about 14.14.
float CQSColorCalculator::deltaH(const float *lab1, const float *lab2) const
{
    const float e = deltaE76(lab1, lab2);
    const float dl = lab1[0] - lab2[0];
    const float dc = chroma(lab1) - chroma(lab2);
    float h = float(double(e) * e - double(dl) * dl - double(dc) * dc);
    // Rounding can leave a tiny negative remainder when the hues agree.
    if (h < 0.0f)
        h = 0.0f;
    return std::sqrt(h);
}

// For paper 0.0, solid 1.0 and patch 0.3, n = 1 gives (1 - 0.501) / (1 - 0.1), about 55.4 percent;
// n = 2 gives about 42.7. The result is not clamped: a patch lighter than the paper comes out
// negative, one darker than the solid above 100.
float CQSColorCalculator::toneValue(const float *d, const float *ds, const float *dp, float n) const
{
    // The -1.0 returned here is the missing-data mark, so the statistics above skip such results.
    if (!d || !ds || !dp || n == 0.0f)
        return -1.0f;
    const float e1 = (*dp - *d) / n;
    const float e2 = (*dp - *ds) / n;
    const float x1 = float(std::pow(10.0, double(e1)));
    const float x2 = float(std::pow(10.0, double(e2)));
    const float denominator = 1.0f - x2;
    // A solid no darker than the paper has no tone scale.
    if (denominator == 0.0f)
        return -1.0f;
    return (1.0f - x1) / denominator * 100.0f;
}

float CQSColorCalculator::densityFromToneValue(const float *a, const float *ds, const float *dp) const
{
    if (!a || !ds || !dp)
        return -1.0f;
    const float f = *a / 100.0f;
    const double t = std::pow(10.0, double(*dp - *ds));
    const double sum = t * f + (1.0 - f);
    // Tone values far enough above 100 make the sum zero or negative, where the logarithm is
    // undefined; the negated test catches NaN too.
    if (!(sum > 0.0))
        return -1.0f;
    return *dp - std::log10(float(sum));
}
