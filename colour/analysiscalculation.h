#pragma once

#include <QString>

// The statistic a criterion's calculation name asks for ("max deltaE00",
// "quantile95 deltaE00", "driftvalue deltaL", ...). The name is read word by word
// (words are split at anything but letters and digits, case does not matter); the
// first word that names a statistic decides, so "max" inside "maximum" or "min" inside
// "dominant" name nothing.
enum class AnalysisCalculation {
    None,
    Average, // avg, mean
    MinPositive,
    MaxNegative,
    Min,
    Max,
    StandardDeviation, // sigma, deviation
    Quantile, // quantil, quantile, quantile<percent>: the 95th percentile
    DriftValue,
    DriftRatio,
    PsdDeltaBp,
};

AnalysisCalculation calculationOf(const QString &name);
