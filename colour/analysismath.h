#pragma once

#include <QVector>

// Statistics over criterion values, with the precision the analysis results are
// judged by. Pure functions, callable from any thread.
//
// The colour calculator's statistics leave -1.0 out as "no data"; criterion values
// are mostly differences, where -1.0 is an ordinary result. So the engine marks
// missing patches itself (NaN), passes only valid values here, and every value
// passed counts. The extremes need at least one value; an index may be null.
namespace AnalysisMath {

float absValue(float x);
float average(const QVector<float> &values);
float standardDeviation(const QVector<float> &values);
float quantile(const QVector<float> &values, float percent);
float maximum(const QVector<float> &values, int *index);
float minimum(const QVector<float> &values, int *index);
float maximumMagnitude(const QVector<float> &values, int *index);
float minimumMagnitude(const QVector<float> &values, int *index);
float maxNegative(const QVector<float> &values, int *index);
float minPositive(const QVector<float> &values, int *index);
float roundToDecimals(float x, int decimals);

// True when a value block holds no data: -1.0 in every component, or any NaN.
bool isNoData(const float *values, int count);

} // namespace AnalysisMath
