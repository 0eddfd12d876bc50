#pragma once

#include "core/analysisrule.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>

class CQSDataCenter;

// What an analysis run judged, in the form every view shows it: the data window's
// result table and status pictures, the PDF report and label, and the unattended
// run's report. It is worked out once, after the engine's run, from the rule the run
// filled and the chart's device values; the views only translate and lay it out, so
// none of them rounds, classes or picks a picture on its own and they cannot disagree.
//
// Guarantees:
// - `valueText` carries exactly `decimals` decimals, at most kMaxDecimals whatever
//   the setting's rounding asks for, and is the value the class was judged on;
// - a criterion that judged no patch has no value, no class and no picture;
// - the overall class is the worst class value the criteria collected, and it is
//   never a pass while a criterion judged nothing (`noData`);
// - the overall class of the check and of every patch's mark come from one rule
//   (`overallClassOf`), so the verdict and the marks cannot disagree;
// - the patch marks are those of the run: the rule changing afterwards changes none.
struct CriterionOutcome
{
    // False when no patch of the criterion had data (or its reference was not found):
    // such a criterion shows "no data", never a value or a class.
    bool judged = false;
    float value = 0.0f; // the result, rounded to `decimals`
    int decimals = 2;
    QString valueText; // `value` with `decimals` decimals; empty when not judged
    qint32 status = -1; // the tolerance class; -1 when not judged
    int classCount = 0; // the criterion's classes: its tolerances and one beyond them
    // The criterion's status system names the class; the report shows a row's values
    // only then.
    bool classNamed = false;
    QString statusName; // the class's name as the setting writes it ("Pass"); may be empty
    QString picture; // the class's picture, relative to the resources; empty without one
    QList<qint32> patches; // the chart patches the criterion covers
    qint32 extremePatch = -1; // the chart patch of a Max or Min result; -1 for other criteria
    // The device values of the extreme patch ("C100 K40 "), " " when the criterion
    // names no extreme or the patch is paper.
    QString patchText = QStringLiteral(" ");
};

// The status mark of one patch for one group of criteria: the chart view's dot colour
// and the result list's picture and sort value.
struct PatchMark
{
    QString icon = QStringLiteral("empty_48.png"); // relative to the resources, the 16-pixel twin
    QString rgb = QStringLiteral("0,0,0"); // the class colour as the status system writes it
    qint32 overallClass = kStatusNotCovered;
};

// The criteria a mark stands for: those judging by an extreme value ("max") or by an
// average-like statistic ("avg").
enum class MarkGroup { Extreme, Average };

struct PatchMarks
{
    PatchMark extreme;
    PatchMark average;
};

struct AnalysisOutcome
{
    QVector<CriterionOutcome> criteria;
    qint32 overallStatus = 0; // 0 without a class
    int overallClassCount = 0; // tolerances of the overall criterion that gave the class
    QString overallName; // the overall class's name as the setting writes it; may be empty
    // A criterion judged nothing and no worse class stands: the check has not passed.
    bool noData = false;
    // Pictures relative to the resources: the overall class as the setting names it,
    // its 48-pixel twin for the Analyze tab and the Status dock's own picture; all
    // empty when the check has no class for want of data.
    QString overallPicture = QStringLiteral("empty_48.png");
    QString overallSmallPicture = QStringLiteral("empty_48.png");
    QString dockPicture = QStringLiteral("empty_48.png");
    // The overall class picture when an overall status system names the class; empty
    // otherwise (the report then shows none rather than the empty picture).
    QString overallClassPicture;

    // Per chart patch, its tolerance class per criterion, in criterion order;
    // kStatusNotCovered where the criterion does not judge the patch.
    QVector<PatchStatusRow> patchRows;
    // The patch marks, one per patch, for every reference the criteria name: keyed by
    // the reference's number as a whole ("#1"), or its name where it has none ("=Ref").
    QHash<QString, QVector<PatchMarks>> marks;

    bool isEmpty() const { return criteria.isEmpty(); }
    // The mark of a chart patch for the criteria of a group that compare with the
    // reference numbered `referenceNumber` ("1", "2", ...); the empty mark for a patch
    // or reference no criterion judges.
    PatchMark patchMark(int patch, MarkGroup group, const QString &referenceNumber) const;
};

namespace AnalysisOutcomes {

// Decimals of a criterion whose setting gives no rounding, and the most any shows.
constexpr int kDefaultDecimals = 2;
constexpr int kMaxDecimals = 6;

// Number of decimals a criterion's results are rounded to and shown with.
int decimalsOf(const AnalysisCriterion &criterion);

// A result as every view shows it.
QString valueText(float value, int decimals);

// The device values of a chart patch as the Patch column shows them; `channels`
// values per patch in `device`.
QString patchText(const QVector<float> &device, int channels, int patch);

// The patches a criterion covers, as indices into the per-slot arrays. `paired` are
// the chart patches paired with the reference, in chart order; the list view's filter
// and order do not enter. "Filter" selects by attribute and group, "List_SAMPLE_ID"
// by sample ID; other types select nothing.
QList<qint32> selectPatches(const CQSDataCenter &store, const QVector<qint32> &paired, const QString &filterAttributes,
                            const QString &patchListType, const QString &filterGroup);

// True when a criterion's reference name ("Reference_1") names the reference number
// shown ("1"); the trailing number counts as a whole, so "Reference_1" never names 10.
bool referenceMatches(const QString &reference, const QString &referenceNumber);

// The overall class of a worst class value, the one rule of the verdict and the
// patch marks. Every overall criterion in turn: its class is the position (from 1) of
// the first of its tolerances equal to the value, or else the class of the one before
// (0 for the first); `status` is the last one's. The class picture and name come from
// the last overall criterion whose status system names its class.
struct OverallClass
{
    qint32 status = 0;
    int classCount = 0; // tolerances of the last overall criterion
    int system = -1; // the overall criterion whose status system names the class; -1 for none
    int entry = -1; // the class's entry in that status system
    qint32 namedStatus = 0; // the class that entry stands for
};
OverallClass overallClassOf(const AnalysisRule &rule, float worst);

// The outcome of the run whose results the store's analysis rule holds; `patchRows`
// are the patches' tolerance classes the run found (one row per patch of slot 0).
AnalysisOutcome compute(const CQSDataCenter &store, const QVector<PatchStatusRow> &patchRows = {});

} // namespace AnalysisOutcomes
