/*
 * Turns the free-text calculation name of a criterion into one enum value. The name is lower-cased
 * and cut into words, and the words are looked up one after another in a fixed table until one of
 * them matches.
 */
#include "colour/analysiscalculation.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

struct CalculationWord {
    const char *word;
    AnalysisCalculation calculation;
};

// Words are compared whole, so the order of the rows carries no meaning. Entries must be in lower
// case, because the name is lower-cased before the lookup.
const CalculationWord kWords[] = {
    {"avg", AnalysisCalculation::Average},
    {"mean", AnalysisCalculation::Average},
    {"minpositive", AnalysisCalculation::MinPositive},
    {"maxnegative", AnalysisCalculation::MaxNegative},
    {"min", AnalysisCalculation::Min},
    {"max", AnalysisCalculation::Max},
    {"sigma", AnalysisCalculation::StandardDeviation},
    {"deviation", AnalysisCalculation::StandardDeviation},
    {"quantil", AnalysisCalculation::Quantile},
    {"quantile", AnalysisCalculation::Quantile},
    {"driftvalue", AnalysisCalculation::DriftValue},
    {"driftratio", AnalysisCalculation::DriftRatio},
    {"psddeltabp", AnalysisCalculation::PsdDeltaBp},
};

AnalysisCalculation calculationOfWord(QString word)
{
    // "quantile95": the percent written onto the word.
    static const QRegularExpression quantileWithPercent(QStringLiteral("^quantile[0-9]+$"));
    // The digits are accepted and dropped: "quantile80" gives the same value as "quantile95".
    if (quantileWithPercent.match(word).hasMatch())
        return AnalysisCalculation::Quantile;
    for (const CalculationWord &w : kWords)
        if (word == QLatin1String(w.word))
            return w.calculation;
    return AnalysisCalculation::None;
}

} // namespace

AnalysisCalculation calculationOf(const QString &name)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    // "Max deltaE00" becomes "max" and "deltae00", and "max" decides.
    const QStringList words = name.toLower().split(separators, Qt::SkipEmptyParts);
    for (const QString &word : words) {
        const AnalysisCalculation c = calculationOfWord(word);
        if (c != AnalysisCalculation::None)
            return c;
    }
    return AnalysisCalculation::None;
}
