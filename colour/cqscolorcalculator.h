#pragma once

#include "core/calculationcondition.h"
#include "colour/colourcodes.h"
#include "platform/spectral/tz6calculation.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <lcms2.h>

class CModel;
class CQSDataCenter;
class QWindow;

// The colour-science service of the suite: raw instrument records and spectra to
// colour values and densities (through the chart reader SDK's calculation), direct
// XYZ / L*a*b* / L*C*h conversions, ICC transforms of device and colorimetric
// values, device links, display colours, statistics, colour differences and tone
// values.
//
// Conversions are prepared once (setupConversion) and applied per value set
// (convert) or to a run of value sets at once; an identical preparation returns at
// once. Result codes: those of ColourCode (colour/colourcodes.h).
//
// Each calculator has a Little CMS context of its own, whose errors go to the
// "quorin.colour" logging category; profiles are read through QFile (any file name
// Qt can open) and opened from memory.
class CQSColorCalculator : public QObject
{
    Q_OBJECT
public:
    enum Result {
        Ok = ColourCode::Ok,
        NotPrepared = ColourCode::NotPrepared,
        CalculationFailed = ColourCode::CalculationFailed,
        NoTransform = ColourCode::NoTransform,
    };

    explicit CQSColorCalculator(CModel *model);
    ~CQSColorCalculator() override;

    CalculationCondition condition() const { return currentCondition; }

    // The store whose measurement the raw records of convert() belong to (its device
    // type tells how a record is read): the model's by default. A reader of a file in
    // a store of its own names that store for the time it converts, and then none.
    void setDataStore(const CQSDataCenter *store) { dataStore = store; }

    [[nodiscard]] int setupConversion(int inputType, int outputType, const CalculationCondition &condition,
                        const QString &inputProfile = QString(), const QString &outputProfile = QString());
    [[nodiscard]] int convert(const float *input, float *output);
    // Converts a run of `count` value sets laid out one after another (the input
    // type's values per set in, the output type's out), each exactly as the one-set
    // call would; ICC transforms take the whole run in one pass. Stops at the first
    // set that fails and returns its code; the sets before it are converted.
    [[nodiscard]] int convert(const float *input, float *output, int count);

    [[nodiscard]] int registerUserIlluminant(const float *spectrum);

    [[nodiscard]] int labToLch(const float *lab, float *lch);
    [[nodiscard]] int labToXyz(const float *lab, float *xyz);
    [[nodiscard]] int xyzToLab(const float *xyz, float *lab);
    [[nodiscard]] int xyzToLch(const float *xyz, float *lch);
    [[nodiscard]] int adaptLab(const float *lab, float *out, const CalculationCondition &from, const CalculationCondition &to);

    // ICC side.
    [[nodiscard]] int createDeviceLink(int inputType, int outputType, const CalculationCondition &condition,
                         const QStringList &profiles, const QString &outputFile);
    // Builds the XYZ-to-monitor transform for the monitor that shows the window,
    // once; the caller passes its top-level window handle (a widget's windowHandle()).
    [[nodiscard]] int prepareDisplayTransform(const QWindow *window);
    [[nodiscard]] int xyzToDisplayRgb(const float *xyz, float *rgb);
    static int profileColorSpace(const QString &file);

    // Statistics. Invalid values (-1.0 or NaN) are left out; an index, when wanted,
    // is the position in the list given. A list without valid values gives -1.0 and
    // leaves the index alone (standardDeviation gives 0).
    float absValue(float x) const;
    float average(QVector<float> values) const;
    float standardDeviation(QVector<float> values) const;
    float quantile(QVector<float> values, float percent) const;
    float maximum(QVector<float> values, int *index = nullptr) const;
    float minimum(QVector<float> values, int *index = nullptr) const;
    float maximumMagnitude(QVector<float> values, int *index = nullptr) const;
    float minimumMagnitude(QVector<float> values, int *index = nullptr) const;
    float maxNegative(QVector<float> values, int *index = nullptr) const;
    float minPositive(QVector<float> values, int *index = nullptr) const;
    float roundToDecimals(float x, int decimals) const;

    // Colour differences of two L*a*b* triples, first minus second.
    float deltaL(const float *lab1, const float *lab2) const;
    float deltaA(const float *lab1, const float *lab2) const;
    float deltaB(const float *lab1, const float *lab2) const;
    float deltaC(const float *lab1, const float *lab2) const;
    float deltaH(const float *lab1, const float *lab2) const;
    float deltaAb(const float *lab1, const float *lab2) const;
    float deltaE76(const float *lab1, const float *lab2) const;
    float deltaE00(const float *lab1, const float *lab2) const;

    // Tone value in percent (n = 1 Murray-Davies, else Yule-Nielsen) and its inverse;
    // -1.0 where the densities leave it undefined (solid equal to paper).
    float toneValue(const float *d, const float *ds, const float *dp, float n) const;
    float densityFromToneValue(const float *a, const float *ds, const float *dp) const;

    CModel *model;
    // Owns every profile and transform of this calculator; made first, freed last.
    cmsContext context = nullptr;
    CalculationCondition currentCondition;
    // The spectral calculation's options of this calculator alone (with its user
    // illuminant): what another calculator or the chart reader's module sets in the
    // SDK never changes what this one returns.
    tz6calc::Options spectralOptions;
    cmsHTRANSFORM displayTransform = nullptr;
    cmsHTRANSFORM transform = nullptr;
    qint32 sdkOutputKind = 0;
    qint32 transformInputType = 0;
    qint32 transformOutputType = 0;
    qint32 inputType = 0;
    qint32 outputType = 0;
    QString inputProfileName;
    QString outputProfileName;
    QStringList channelNames;
    float inputScale = 1.0f;
    float outputScale = 1.0f;
    // One ink through a gray profile: the transform sees 1 - value x scale.
    bool inputInverted = false;
    bool outputInverted = false;
    float userIlluminant[97] = {};

    // The intent and flags `transform` was built with.
    qint32 transformIntent = -1;
    quint32 transformFlagsUsed = 0;

private:
    [[nodiscard]] int prepareSpectral(bool conditionChanged);
    [[nodiscard]] int prepareTransform(const QString &inputProfile, const QString &outputProfile);
    [[nodiscard]] int convertSpectrum(const float *spectrum, float *output);
    [[nodiscard]] int convertRawRecord(const float *record, float *output, bool *handled);
    [[nodiscard]] int applyTransform(const float *input, float *output, int count = 1);
    int dataDeviceType() const;
    const CQSDataCenter *recordStore() const;
    const CQSDataCenter *dataStore = nullptr;
    void readChannelNames(cmsHPROFILE profile, int type);
    cmsHPROFILE openProfileFor(int type, const QString &name, bool *ok, float *scale, cmsUInt32Number *format,
                               bool *inverted);
    void fillInvalid(float *output) const;

    bool prepared = false;
    // UserIlluminant white points for 2 and 10 degrees, computed at registration.
    double userWhite[2][3] = {{96.422, 100.0, 82.521}, {96.72, 100.0, 81.427}};
};

// An open Little CMS profile of the monitor that shows the window, the built-in sRGB
// profile when there is none; the caller closes it.
cmsHPROFILE monitorProfile(const QWindow *window);
