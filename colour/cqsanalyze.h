#pragma once

#include "colour/analysisinputs.h"
#include "colour/analysisoutcome.h"

#include <QList>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>

class CModel;
class CQSDataCenter;
class QByteArray;
struct AnalysisCriterion;

// The analysis engine: reads analysis settings into the data store's analysis rule,
// evaluates its criteria over the loaded data, judges results and patches against
// the tolerances, and builds the reference data that a setting asks to be computed
// (TR 015 aims, the simulated print of Computation mode).
//
// Values without data (-1.0 in every component, or NaN) never enter a statistic or
// a difference: such a patch keeps its place in `values` as NaN and is left out of
// the result and of the patch status rows.
//
// A run judges the data store with what AnalysisInputs says and nothing else: it
// reads no window. What it judged, with every patch's mark, is the one outcome the
// views show (outcome()), until the next run or clearOutcome().
class CQSAnalyze : public QObject
{
    Q_OBJECT
public:
    explicit CQSAnalyze(CModel *model);
    ~CQSAnalyze() override;

    // Result codes of this engine.
    enum Code {
        Ok = 0,
        PreviewFailed = 2,          // the preview profile was not built
        ReadFailed = 12,            // the measurement data of the preview could not be read
        SettingRejected = 70001,    // header not accepted; Computation without data or profile
        ConversionFailed = 90001,   // the preview profile cannot convert
    };

    // Most criteria a setting may hold; further ones are not read. Settings with a
    // long list (a criterion per patch of a control strip) run past a few dozen.
    static constexpr int kMaxCriteria = 256;
    static constexpr int kMaxOverallCriteria = 32;
    static constexpr int kMaxReferences = 32;
    static constexpr int kMaxStatusClasses = 32;
    // Decimals of a criterion whose setting gives no rounding, and the most shown.
    static constexpr int kDefaultDecimals = AnalysisOutcomes::kDefaultDecimals;
    static constexpr int kMaxDecimals = AnalysisOutcomes::kMaxDecimals;

    // Analysis settings.
    [[nodiscard]] int openSettingFile(const QString &path);
    void loadAnalysisRule();

    // The run: judges the store's rule over its data with the inputs given and keeps
    // the outcome (none after a failed run).
    [[nodiscard]] int runAnalysis(const AnalysisInputs &inputs);
    // What the last run judged, as every view shows it; null before a run, after a
    // failed one and once cleared.
    const AnalysisOutcome *outcome() const { return m_outcome ? &*m_outcome : nullptr; }
    // The views show no outcome until the next run (new data, a new setting).
    void clearOutcome() { m_outcome.reset(); }
    // Prepares a criterion's patch list and slot pair among the paired patches of the
    // inputs; false when its reference names no registered data slot.
    bool resolvePatchSet(int criterionIndex, const AnalysisInputs &inputs);
    // The simulated print of Computation mode, into slot 4, in the inputs' condition.
    [[nodiscard]] int simulateComputation(const AnalysisInputs &inputs);

    // Criterion values.
    int collectValues(int criterionIndex);
    float weightedValue(float value, const float *deviceValues, int count = 4) const;

    // Statistics and status.
    int evaluateMax(int c);
    int evaluateMin(int c);
    int evaluateMaxNegative(int c);
    int evaluateMinPositive(int c);
    int evaluateDriftValue(int c);
    int evaluateDriftRatio(int c);
    int evaluatePsdDeltaBp(int c);
    // The tolerances count multiplied by `scaling`, the general tolerance scaling.
    int updateCriterionStatus(int c, float scaling);
    int toleranceClass(int c, float value, float scaling) const;
    // Every patch's tolerance class per criterion, from the values the run collected.
    QVector<PatchStatusRow> buildPatchStatusRows(float scaling);

    // TR 015 aims and the preview profile.
    void createTR015Reference(int slot);
    // `onGreyRamp`: the patch is a step of the chart's three-colour grey ramp, which is
    // aimed at as the grey scale of its cyan value whatever its magenta and yellow.
    void tr015Aim(const float *dv, const float *measured, const float *paper,
                  const float *blackSolid, const float *cmySolid, float *aim, bool onGreyRamp = false) const;
    // The progress shows in the display the inputs open, if any.
    [[nodiscard]] int createPreviewProfile(const QString &referenceProfileName, const AnalysisInputs &inputs);
    // Magenta and yellow of a gray-balanced TR 015 patch for cyan c (percent).
    static float tr015GrayBalance(float c);

    // Number of decimals a criterion's results are rounded to and shown with.
    static int decimalsOf(const AnalysisCriterion &criterion);

    CModel *model;
    // Per-patch values of the criterion being evaluated: entry p belongs to
    // position p of its patchList; NaN where the patch has no data.
    QVector<float> values;
    // A copy of values for every criterion of the current run, in criterion order.
    QVector<QVector<float>> criterionValues;

private:
    std::optional<AnalysisOutcome> m_outcome;

    // What the last preview profile was built from, and the file it wrote: a run
    // on the same measurement with the same reference profile reuses it.
    struct PreviewBuilt
    {
        QByteArray inputs;
        QString path;
        qint64 size = -1;
        QDateTime written;
    } previewBuilt;

    // One of the extreme statistics over a value list, with the position it picked.
    using Extreme = float (*)(const QVector<float> &values, int *index);

    CQSDataCenter *store() const;
    // The extreme statistics share one path: hue criteria may pick by magnitude, and
    // the sign-split statistics round the values in place before they pick.
    int evaluateExtreme(int c, Extreme plain, Extreme hue, bool roundValuesFirst);
};

// Progress callback of the profile build: user is the ProgressTask to update (may be
// null). Lets events through; asks the build to stop once the task is aborted (its
// display closed).
int profileBuildProgress(int done, int total, void *user);

// The whole file, zero-terminated; null when it cannot be read whole. length (when
// given) receives the number of data bytes.
std::unique_ptr<char[]> readWholeFile(const QByteArray &path, qint64 *length = nullptr);
