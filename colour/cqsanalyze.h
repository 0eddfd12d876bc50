#pragma once

#include "colour/analysisoutcome.h"

#include <QList>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class CModel;
class CQSDataCenter;
class AnalysisWindowState;
class QByteArray;
class QWidget;
struct AnalysisCriterion;

// The analysis engine: reads analysis settings into the data store's analysis rule,
// evaluates its criteria over the loaded data, judges results and patches against
// the tolerances, and builds the reference data that a setting asks to be computed
// (TR 015 aims, the simulated print of Computation mode).
//
// Values without data (-1.0 in every component, or NaN) never enter a statistic or
// a difference: such a patch keeps its place in `values` as NaN and is left out of
// the result and of the patch status rows.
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
    void setReferenceSlot(int slot);
    void setMeasurementSlot(int slot);

    // The run.
    [[nodiscard]] int runAnalysis();
    // Prepares a criterion's patch list and slot pair; false when its reference
    // names no registered data slot.
    bool resolvePatchSet(int criterionIndex);
    // The chart patches paired with the reference, in chart order: the criteria select
    // their patches among them. Until they are set (or once cleared) every patch of
    // the chart counts as paired.
    void setPairedPatches(const QVector<qint32> &patches);
    void clearPairedPatches();
    [[nodiscard]] int simulateComputation();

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
    int updateCriterionStatus(int c);
    int toleranceClass(int c, float value) const;
    void buildPatchStatusRows();

    // Icon path, colour text and class number of one patch's status mark.
    QStringList patchStatus(int patchIndex, const QString &mode, const QString &referenceNumber) const;

    // TR 015 aims and the preview profile.
    void createTR015Reference(int slot);
    // `onGreyRamp`: the patch is a step of the chart's three-colour grey ramp, which is
    // aimed at as the grey scale of its cyan value whatever its magenta and yellow.
    void tr015Aim(const float *dv, const float *measured, const float *paper,
                  const float *blackSolid, const float *cmySolid, float *aim, bool onGreyRamp = false) const;
    [[nodiscard]] int createPreviewProfile(const QString &referenceProfileName, QWidget *parent);
    // Magenta and yellow of a gray-balanced TR 015 patch for cyan c (percent).
    static float tr015GrayBalance(float c);

    // The data window's analysis state; null while no data window exists.
    AnalysisWindowState *windowState() const;
    // Number of decimals a criterion's results are rounded to and shown with.
    static int decimalsOf(const AnalysisCriterion &criterion);
    // True when a criterion's reference name names the reference number shown.
    static bool referenceMatches(const QString &reference, const QString &referenceNumber);

    CModel *model;
    // Per-patch values of the criterion being evaluated: entry p belongs to
    // position p of its patchList; NaN where the patch has no data.
    QVector<float> values;
    // A copy of values for every criterion of the current run, in criterion order.
    QVector<QVector<float>> criterionValues;
    qint32 referenceSlot = 3;
    qint32 measurementSlot = 1;
    // What the last run judged, as every view shows it; empty before a run and after
    // a failed one.
    AnalysisOutcome outcome;

private:
    QVector<qint32> pairedPatches;
    bool pairedSet = false;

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
    float toleranceScalingFactor() const;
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
