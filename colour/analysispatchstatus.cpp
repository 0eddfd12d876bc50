// The status mark of one patch: icon, colour and overall class.
#include "colour/analysismath.h"
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

namespace {

// Matches by substring and expects text already in lower case, as patchStatus passes it. A
// calculation containing none of the words counts as an extreme one there, so a new average-like
// statistic must be added to this list to reach the "avg" mark.
bool inAverageGroup(const QString &lowerCalculation)
{
    static const char *const kWords[] = {"avg", "drift", "sigma", "psddeltabp"};
    for (const char *word : kWords) {
        if (lowerCalculation.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// Icons come in sizes named in their file names; the list shows the small one.
// Only the file name changes: a folder whose name holds the same digits stays.
QString smallIconPath(const QString &path)
{
    // Without a slash this is -1, so the whole path is taken as the file name and the folder part
    // stays empty.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString fileName = path.mid(slash + 1);
    fileName.replace(QLatin1String("64"), QLatin1String("16"));
    return path.left(slash + 1) + fileName;
}

} // namespace

bool CQSAnalyze::referenceMatches(const QString &reference, const QString &referenceNumber)
{
    if (referenceNumber.isEmpty())
        return false;
    // "Reference_1" names reference 1, never reference 10: compare the trailing
    // number as a whole.
    int start = reference.size();
    while (start > 0 && reference.at(start - 1).isDigit())
        --start;
    const QString number = reference.mid(start);
    // A reference without a trailing number matches only by its full name.
    if (number.isEmpty())
        return reference == referenceNumber;
    bool ok = false;
    // Compared as numbers, so "Reference_01" matches "1"; text that does not parse falls back to
    // an exact comparison of the digits.
    const qlonglong wanted = referenceNumber.trimmed().toLongLong(&ok);
    return ok ? number.toLongLong() == wanted : number == referenceNumber;
}

// Returns icon path, colour and overall class, in that order. The class values of the matching
// criteria are reduced to the worst one, which the overall criteria then turn into a class. A mode
// other than "avg" or "max" selects no criterion and gives the empty mark.
QStringList CQSAnalyze::patchStatus(int patchIndex, const QString &mode, const QString &referenceNumber) const
{
    const CQSDataCenter *d = store();
    const QString resources = model ? model->resourcesPath : QString();
    QStringList result{resources + QStringLiteral("/empty_48.png"), QStringLiteral("0,0,0"),
                       QString::number(kStatusNotCovered)};
    if (!d)
        return result;

    // Rows are looked up by patch index, so they count only while there is exactly one per patch
    // of slot 0.
    const int patchCount = d->patchIds.isEmpty() ? 0 : d->patchIds.first().size();
    if (d->patchStatusRows.isEmpty() || d->patchStatusRows.size() != patchCount)
        return result;
    if (patchIndex < 0 || patchIndex >= patchCount)
        return result;

    const AnalysisRule &rule = d->analysisRule;
    const QVector<qint32> &row = d->patchStatusRows.at(patchIndex).status;
    if (row.isEmpty())
        return result;

    const bool wantAverage = mode == QLatin1String("avg");
    const bool wantExtreme = mode == QLatin1String("max");
    QVector<float> values;
    const int criteria = qMin(rule.criteriaCount, rule.criteria.size());
    for (int i = 0; i < criteria; ++i) {
        // Row entries and status systems run parallel to the criteria, so once either ends no
        // later criterion can be judged.
        if (i >= row.size() || i >= rule.statusSystems.size())
            break;
        const AnalysisCriterion &criterion = rule.criteria.at(i);
        const bool average = inAverageGroup(criterion.calculation.toLower());
        if (!((wantAverage && average) || (wantExtreme && !average)))
            continue;
        if (!referenceMatches(criterion.reference, referenceNumber))
            continue;
        const StatusSystem &system = rule.statusSystems.at(i);
        // The row holds a class number; its position in statusNumbers leads to the value that
        // ranks it.
        const int j = system.statusNumbers.indexOf(row.at(i));
        if (j < 0)
            continue;
        const qint32 value = system.statusValues.value(j, kStatusNotCovered);
        if (value == kStatusNotCovered)
            continue;
        values.append(float(value));
    }
    if (values.isEmpty())
        return result;

    // The lowest value is the worst class, so one bad criterion decides the mark.
    const float v = AnalysisMath::minimum(values, nullptr);
    const int overall = qMin(rule.statusOverallCount, rule.overallCriteria.size());
    int carried = 0;
    for (int k = 0; k < overall; ++k) {
        // With tolerances 1, 2, 3 and a worst value of 2, the position is 1 and the class 2.
        // Without a match the class of the previous overall criterion carries on, starting from 0.
        const int position = rule.overallCriteria.at(k).tolerances.indexOf(v);
        if (position >= 0)
            carried = position + 1;
        if (k >= rule.overallStatusSystems.size())
            continue;
        const StatusSystem &system = rule.overallStatusSystems.at(k);
        // A system that does not list the class leaves the result as it was; a later one that does
        // overwrites it.
        const int j = system.statusNumbers.indexOf(carried);
        if (j < 0)
            continue;
        const QStringList *icons = nullptr;
        if (wantExtreme)
            icons = &system.statusIconMaxListView;
        else if (wantAverage)
            icons = &system.statusIconAvgListView;
        QString icon;
        // The list view's own icons are used only when they pair one to one with the class
        // numbers; otherwise the general icon stands in.
        if (icons && icons->size() == system.statusNumbers.size() && !icons->at(j).isEmpty())
            icon = icons->at(j);
        else
            icon = system.statusIcon.value(j);
        result[0] = resources + QLatin1Char('/') + icon;
        result[1] = system.statusRgb.value(j);
        result[2] = QString::number(carried);
    }
    result[0] = smallIconPath(result[0]);
    return result;
}
