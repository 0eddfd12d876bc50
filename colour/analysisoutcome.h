#pragma once

#include "core/analysisrule.h"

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
//   never a pass while a criterion judged nothing (`noData`).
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

    bool isEmpty() const { return criteria.isEmpty(); }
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

// The outcome of the run whose results the store's analysis rule holds.
AnalysisOutcome compute(const CQSDataCenter &store);

} // namespace AnalysisOutcomes
