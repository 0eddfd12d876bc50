/*
 * Turns the judged criteria of an analysis rule and the class rows of the patches into what is
 * shown: value texts, class names, pictures, an overall class and marks for the patches. compute()
 * drives it: it builds the marks per reference, then one row per criterion, and passes the lowest
 * class value found to overallClassOf, the same step that decides each patch mark. References are
 * stored under normalised keys, which patchMark() rebuilds from the number it is asked for. Patch
 * selection and reference matching stand apart as helpers for callers.
 */
#include "colour/analysisoutcome.h"

#include "colour/greyramps.h"
#include "core/cqsdatacenter.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace AnalysisOutcomes {

int decimalsOf(const AnalysisCriterion &criterion)
{
    if (criterion.rounding.isEmpty())
        return kDefaultDecimals;
    // The minimum is taken while the number is unsigned; converted first, a huge entry could turn
    // negative and slip under the limit.
    return int(qMin<quint32>(criterion.rounding.first(), quint32(kMaxDecimals)));
}

QString valueText(float value, int decimals)
{
    return QString::number(double(value), 'f', qBound(0, decimals, kMaxDecimals));
}

QString patchText(const QVector<float> &device, int channels, int patch)
{
    // Other channel counts and patches beyond the stored values give an empty text. The product is
    // formed in 64 bits so that it cannot overflow before the comparison.
    if ((channels != 3 && channels != 4) || patch < 0 || qint64(patch + 1) * channels > device.size())
        return QString();
    const float *v = device.constData() + qint64(patch) * channels;
    const int zeros = int(std::count(v, v + channels, 0.0f));
    // A patch with all components at zero gives a single space, which callers can tell from the
    // empty text for "no such patch".
    if (zeros == channels)
        return QStringLiteral(" ");
    QString text;
    const char *letters = channels == 4 ? "CMYK" : "RGB";
    for (int i = 0; i < channels; ++i) {
        // Zero components are left out for CMYK but kept for RGB: 0, 50, 30, 0 gives "M50 Y30 "
        // and 255, 0, 0 gives "R255 G0 B0 ". Components out of range are skipped.
        if (channels == 4 ? (v[i] > 0 && v[i] <= 100) : (v[i] >= 0 && v[i] <= 255))
            text += QLatin1Char(letters[i]) + QString::number(double(v[i]), 'g', 6) + QLatin1Char(' ');
    }
    // Marks a tint of one ink: 0, 50, 0, 0 ends as "M50 %". The length test keeps a lone percent
    // sign from appearing when the one remaining component was out of range.
    if (channels == 4 && zeros == 3 && text.size() > 2)
        text += QLatin1Char('%');
    return text;
}

// Returns patch indices, not sample numbers. A "Filter" walks the paired patches and keeps their
// order, while "List_SAMPLE_ID" keeps the order of the list. Other list types select nothing.
QList<qint32> selectPatches(const CQSDataCenter &d, const QVector<qint32> &paired, const QString &filterAttributes,
                            const QString &patchListType, const QString &filterGroup)
{
    QList<qint32> result;
    const QStringList parts = filterAttributes.split(QLatin1Char(','), Qt::SkipEmptyParts);

    if (patchListType == QLatin1String("Filter")) {
        // "ALL" works only as the first part, and it takes the paired patches without looking at
        // the filter group.
        if (!parts.isEmpty() && parts.first() == QLatin1String("ALL")) {
            for (qint32 i : paired)
                result.append(i);
            return result;
        }
        // "not(gamut)" names the gamut patches; as first part it inverts the selection.
        // Both readings ignore letter case, so that "NOT(GAMUT)" never selects the
        // very patches it excludes.
        const QLatin1String notGamut("not(gamut)");
        QStringList keys;
        for (const QString &part : parts)
            keys.append(part.compare(notGamut, Qt::CaseInsensitive) == 0 ? QStringLiteral("Gamut") : part);
        // For "not(gamut)" alone the keys are just "Gamut" and the patches without that attribute
        // are returned. In a later place, as in "Ramp,not(gamut)", nothing is inverted and patches
        // with either attribute are chosen.
        const bool invert = !parts.isEmpty() && parts.first().contains(notGamut, Qt::CaseInsensitive);
        // The G7 check's greys are the steps of the chart's three-colour grey ramps, the
        // very patches its grey-balance curves join, whatever chart they sit in and
        // whichever patches the chart marks.
        const QLatin1String g7Grey("G7Grey");
        QSet<qint32> rampGreys;
        // The ramps are searched for only when a key asks for them, since that means examining the
        // whole chart.
        if (keys.contains(g7Grey)) {
            const int channels = d.slotHeaders.isEmpty() ? 0 : int(d.slotHeaders[0].deviceChannelCount);
            const int count = d.patchIds.isEmpty() ? 0 : d.patchIds.first().size();
            const QVector<int> steps =
                GreyRamps::patchesOf(GreyRamps::find(d.deviceValues.value(0), channels, count), GreyRamp::ThreeColour);
            rampGreys = QSet<qint32>(steps.cbegin(), steps.cend());
        }
        const QVector<QString> attributes = d.patchAttributes.value(0);
        const QVector<QString> groups = d.patchGroups.value(0);
        const bool anyGroup = filterGroup == QLatin1String("ALL");
        QList<qint32> unselected;
        for (qint32 i : paired) {
            bool selected = false;
            // Both this and the attribute test below look for text within text, so a key also
            // matches inside a longer attribute. One matching key is enough. A patch beyond the
            // end of the groups reads as an empty group.
            const bool inGroup = anyGroup || groups.value(i).contains(filterGroup);
            if (inGroup && i >= 0 && i < attributes.size()) {
                for (const QString &key : keys) {
                    if (key == g7Grey ? rampGreys.contains(i) : attributes.at(i).contains(key)) {
                        selected = true;
                        break;
                    }
                }
            }
            (selected ? result : unselected).append(i);
        }
        return invert ? unselected : result;
    }

    if (patchListType == QLatin1String("List_SAMPLE_ID")) {
        const QVector<qint32> ids = d.patchIds.value(0);
        for (const QString &part : parts) {
            bool ok = false;
            const int id = part.trimmed().toInt(&ok);
            if (!ok)
                continue;
            // If the chart holds a sample number twice, its first patch is taken. Parts that are
            // not numbers and numbers the chart lacks are passed over, while a number listed twice
            // is returned twice.
            const int index = ids.indexOf(id);
            if (index >= 0)
                result.append(index);
        }
    }
    return result;
}

bool referenceMatches(const QString &reference, const QString &referenceNumber)
{
    if (referenceNumber.isEmpty())
        return false;
    // "Reference_1" names reference 1, never reference 10: compare the trailing
    // number as a whole.
    int start = reference.size();
    // Walks back over the digits at the end: "Reference_10" leaves "10", which differs from "1",
    // and "Reference_01" still matches "1" because numbers are compared.
    while (start > 0 && reference.at(start - 1).isDigit())
        --start;
    const QString number = reference.mid(start);
    // A reference without a number at its end has to equal the requested text exactly, letter case
    // included.
    if (number.isEmpty())
        return reference == referenceNumber;
    bool ok = false;
    const qlonglong wanted = referenceNumber.trimmed().toLongLong(&ok);
    return ok ? number.toLongLong() == wanted : number == referenceNumber;
}

// Finds the overall class for a class value. The overall tolerances are used as a list of such
// values, not as limits: with tolerances 1, 2, 3 a worst value of 2 sits at position 1 and gives
// status 2. The comparison is exact, which holds because callers pass converted whole numbers. All
// overall criteria are gone through, and a later match replaces an earlier one.
OverallClass overallClassOf(const AnalysisRule &rule, float worst)
{
    OverallClass result;
    const int count = qMin(rule.statusOverallCount, rule.overallCriteria.size());
    for (int k = 0; k < count; ++k) {
        const AnalysisCriterion &overall = rule.overallCriteria.at(k);
        const int position = overall.tolerances.indexOf(worst);
        if (position >= 0)
            result.status = position + 1;
        result.classCount = overall.tolerances.size();
        if (k >= rule.overallStatusSystems.size())
            continue;
        // The status found so far carries over, so a later system may name a class that its own
        // tolerances did not contain.
        const int e = rule.overallStatusSystems.at(k).statusNumbers.indexOf(result.status);
        if (e < 0)
            continue;
        // System, entry and status are set together, so a non-negative entry can be used directly
        // as an index into that system's lists.
        result.system = k;
        result.entry = e;
        result.namedStatus = result.status;
    }
    return result;
}

namespace {

// The key of a reference in the marks: the number of a numbered reference as a whole
// (so "1" and "01" meet), any other name as it stands. Empty for none.
QString referenceKey(const QString &reference)
{
    int start = reference.size();
    while (start > 0 && reference.at(start - 1).isDigit())
        --start;
    // The leading sign keeps numbers and names apart: "Reference_01" becomes "#1", while a name
    // without final digits gets "=" in front.
    if (start < reference.size())
        return QLatin1Char('#') + QString::number(reference.mid(start).toLongLong());
    return reference.isEmpty() ? QString() : QLatin1Char('=') + reference;
}

// The counterpart of referenceKey for a number asked for by a caller: "1" and "01" both give "#1".
// The two functions must build keys alike, or patchMark finds nothing.
QString numberKey(const QString &referenceNumber)
{
    if (referenceNumber.isEmpty())
        return QString();
    bool ok = false;
    const qlonglong number = referenceNumber.trimmed().toLongLong(&ok);
    return ok ? QLatin1Char('#') + QString::number(number) : QLatin1Char('=') + referenceNumber;
}

// Decides which of a patch's two marks a criterion counts for. The words are searched as parts of
// the name, so "driftvalue deltaL" belongs to the averages through "drift"; what matches none of
// them counts as an extreme.
bool inAverageGroup(const QString &calculation)
{
    const QString lower = calculation.toLower();
    for (const char *word : {"avg", "drift", "sigma", "psddeltabp"}) {
        if (lower.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// Icons come in sizes named in their file names; the list shows the small one.
// Only the file name changes: a folder whose name holds the same digits stays.
QString smallIconPath(const QString &path)
{
    // Without a slash the position is -1, so the whole text is the file name and the folder part
    // is empty. "icons64/ok_64.png" becomes "icons64/ok_16.png".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString fileName = path.mid(slash + 1);
    fileName.replace(QLatin1String("64"), QLatin1String("16"));
    return path.left(slash + 1) + fileName;
}

// The mark of one patch's classes `row` for the criteria of a group whose reference
// has the key `key`: the worst class value they count for, through the overall rule.
PatchMark markOf(const AnalysisRule &rule, const QVector<qint32> &row, MarkGroup group, const QString &key)
{
    PatchMark mark;
    QVector<float> values;
    const int criteria = qMin(rule.criteriaCount, rule.criteria.size());
    for (int i = 0; i < criteria; ++i) {
        // The row, the criteria and the status systems share one index; once one of them ends, no
        // later criterion can be looked up.
        if (i >= row.size() || i >= rule.statusSystems.size())
            break;
        const AnalysisCriterion &criterion = rule.criteria.at(i);
        if (inAverageGroup(criterion.calculation) != (group == MarkGroup::Average))
            continue;
        if (referenceKey(criterion.reference) != key)
            continue;
        const StatusSystem &system = rule.statusSystems.at(i);
        const int j = system.statusNumbers.indexOf(row.at(i));
        if (j < 0)
            continue;
        // A class without a stored value reads as not covered and is left out, so a short value
        // list cannot pass for a bad result.
        const qint32 value = system.statusValues.value(j, kStatusNotCovered);
        if (value == kStatusNotCovered)
            continue;
        values.append(float(value));
    }
    if (values.isEmpty())
        return mark;
    // Lower class values are worse, so the minimum speaks for the whole patch.
    const OverallClass overall = overallClassOf(rule, *std::min_element(values.cbegin(), values.cend()));
    if (overall.entry < 0)
        return mark;
    const StatusSystem &system = rule.overallStatusSystems.at(overall.system);
    const int j = overall.entry;
    const QStringList &icons =
        group == MarkGroup::Extreme ? system.statusIconMaxListView : system.statusIconAvgListView;
    // The list-view icons are used only when there is one for each status number, since otherwise
    // position j could belong to another class. A shorter list or an empty entry falls back on the
    // general icon.
    const QString icon = icons.size() == system.statusNumbers.size() && !icons.at(j).isEmpty()
                             ? icons.at(j)
                             : system.statusIcon.value(j);
    mark.icon = smallIconPath(icon);
    mark.rgb = system.statusRgb.value(j);
    mark.overallClass = overall.namedStatus;
    return mark;
}

// The marks of every patch, per reference the criteria name.
QHash<QString, QVector<PatchMarks>> marksOf(const AnalysisRule &rule, const QVector<PatchStatusRow> &rows)
{
    QHash<QString, QVector<PatchMarks>> marks;
    const int criteria = qMin(rule.criteriaCount, rule.criteria.size());
    for (int i = 0; i < criteria; ++i) {
        const QString key = referenceKey(rule.criteria.at(i).reference);
        // Criteria that share a reference are combined inside markOf, so each key is worked out
        // once, at its first criterion. Criteria without a reference get no marks of their own.
        if (key.isEmpty() || marks.contains(key))
            continue;
        // One element per row, including rows without classes, which keep empty marks. That way
        // the index stays the patch number patchMark is asked for.
        QVector<PatchMarks> perPatch(rows.size());
        for (int p = 0; p < rows.size(); ++p) {
            if (rows.at(p).status.isEmpty())
                continue;
            perPatch[p].extreme = markOf(rule, rows.at(p).status, MarkGroup::Extreme, key);
            perPatch[p].average = markOf(rule, rows.at(p).status, MarkGroup::Average, key);
        }
        marks.insert(key, perPatch);
    }
    return marks;
}

// The 48-pixel twin of a status picture: only the file name changes, never a folder
// holding "64".
QString smallPicture(const QString &picture)
{
    const QFileInfo shown(picture);
    // QFileInfo reports "." for a bare file name. Leaving that out turns "ok64.png" into
    // "ok48.png" and not "./ok48.png".
    return (shown.path() == QLatin1String(".") ? QString() : shown.path() + QLatin1Char('/'))
           + shown.fileName().replace(QLatin1String("64"), QLatin1String("48"));
}

} // namespace

// Reads the store and changes nothing in it. The criteria must have been judged before, since
// their status, result and extreme index are taken over as they stand.
AnalysisOutcome compute(const CQSDataCenter &store, const QVector<PatchStatusRow> &patchRows)
{
    AnalysisOutcome outcome;
    outcome.patchRows = patchRows;
    outcome.marks = marksOf(store.analysisRule, patchRows);
    const AnalysisRule &rule = store.analysisRule;
    const int channels = store.slotHeaders.isEmpty() ? 0 : int(store.slotHeaders.first().deviceChannelCount);
    const QVector<float> device = store.deviceValues.value(0);
    QVector<qint32> collected;

    outcome.criteria.reserve(rule.criteria.size());
    for (int i = 0; i < rule.criteria.size(); ++i) {
        const AnalysisCriterion &c = rule.criteria.at(i);
        CriterionOutcome row;
        row.patches = c.patchList;
        row.decimals = decimalsOf(c);
        // One more than the tolerances, because the last class has no upper limit: two tolerances
        // separate three classes.
        row.classCount = c.tolerances.size() + 1;
        row.status = c.status;
        row.judged = c.status >= 0;
        // A negative status means the criterion was not judged. Its row is still appended, so that
        // row i keeps belonging to criterion i, and it contributes nothing to the overall class.
        if (!row.judged) {
            outcome.criteria.append(row);
            continue;
        }
        row.value = c.result;
        row.valueText = valueText(c.result, row.decimals);
        // The inscription decides this, with letter case respected, and not the calculation name.
        const bool extreme = c.inscription.contains(QLatin1String("Max")) || c.inscription.contains(QLatin1String("Min"));
        // extremeIndex is a position in the criterion's patch list, not a patch number: with
        // patches 12 and 40 an index of 1 means patch 40.
        if (extreme && c.extremeIndex >= 0 && c.extremeIndex < c.patchList.size()) {
            row.extremePatch = c.patchList.at(c.extremeIndex);
            row.patchText = patchText(device, channels, row.extremePatch);
        }
        if (i < rule.statusSystems.size()) {
            const StatusSystem &system = rule.statusSystems.at(i);
            const int e = system.statusNumbers.indexOf(c.status);
            if (e >= 0) {
                row.classNamed = true;
                row.picture = system.statusIcon.value(e);
                row.statusName = system.name.value(e);
                // Only classes that the status system names contribute; a judged criterion with an
                // unknown class keeps its row but has no say in the overall class.
                collected.append(system.statusValues.value(e));
            }
        }
        outcome.criteria.append(row);
    }

    // Overall: the worst collected class value picks the class, as it does for every
    // patch's mark.
    if (!collected.isEmpty()) {
        const OverallClass overall =
            overallClassOf(rule, float(*std::min_element(collected.cbegin(), collected.cend())));
        outcome.overallStatus = overall.status;
        outcome.overallClassCount = overall.classCount;
        if (overall.entry >= 0) {
            const StatusSystem &system = rule.overallStatusSystems.at(overall.system);
            const int e = overall.entry;
            outcome.overallName = system.name.value(e);
            outcome.overallPicture = system.statusIcon.value(e);
            // Set only when the class has a number above zero and a picture of its own.
            if (overall.namedStatus > 0 && !outcome.overallPicture.isEmpty())
                outcome.overallClassPicture = outcome.overallPicture;
            // The same rule as for the list icons: a list of another length cannot be matched by
            // position, so the overall picture is used instead.
            const QString dock = system.statusIconStatusWindow.size() == system.statusNumbers.size()
                                     ? system.statusIconStatusWindow.value(e)
                                     : QString();
            outcome.dockPicture = dock.isEmpty() ? outcome.overallPicture : dock;
        }
    }
    outcome.overallSmallPicture = smallPicture(outcome.overallPicture);
    // A criterion that judged nothing has not passed: the check passes only when every
    // criterion was judged. A worse class of the others stands, as it would with the
    // missing criterion judged.
    const bool unjudged = std::any_of(outcome.criteria.cbegin(), outcome.criteria.cend(),
                                      [](const CriterionOutcome &c) { return !c.judged; });
    // With one criterion unjudged, an overall status of 1 becomes 0 with noData set, while a 3
    // stays a 3 with its name and pictures. The status is also at most 1 here when nothing was
    // judged at all.
    if (unjudged && outcome.overallStatus <= 1) {
        outcome.overallStatus = 0;
        outcome.noData = true;
        outcome.overallName.clear();
        // No class, so no class picture anywhere: not even the empty one.
        outcome.overallPicture.clear();
        outcome.overallSmallPicture.clear();
        outcome.dockPicture.clear();
        outcome.overallClassPicture.clear();
    }
    return outcome;
}

} // namespace AnalysisOutcomes

PatchMark AnalysisOutcome::patchMark(int patch, MarkGroup group, const QString &referenceNumber) const
{
    const auto found = marks.constFind(AnalysisOutcomes::numberKey(referenceNumber));
    // An unknown reference, an empty reference number or a patch outside the rows gives an empty
    // mark, so callers need not check these beforehand.
    if (found == marks.constEnd() || patch < 0 || patch >= found->size())
        return PatchMark();
    const PatchMarks &m = found->at(patch);
    return group == MarkGroup::Extreme ? m.extreme : m.average;
}
