/*
 * Converts colour values between data types along three routes: spectra and raw instrument records
 * through the spectral calculation, XYZ and L*a*b* values directly against a white point, and
 * other pairs through a Little CMS transform. setupConversion() picks the route, resolves
 * illuminant and white point into currentCondition and prepares what the route needs; convert()
 * then follows the same choice from the stored input and output types, so a preparation has to
 * come first. createDeviceLink() is a second way to leave a transform ready for convert(). Display
 * colours use a separate transform with its own preparation. A value of -1 or NaN stands for no
 * data, and the spectral, direct and display routes pass it on as -1 instead of computing a colour
 * from it.
 */
#include "colour/cqscolorcalculator.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/files/regularfile.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "platform/display/monitorprofile.h"
#include "platform/spectral/cietables.h"
#include "platform/spectral/tz6calculation.h"
#include "platform/files/savefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcColour, "quorin.colour")

namespace {

// XYZ white points (Y = 100) per Illuminant 0-19: 2-degree X, Z, then 10-degree X, Z.
// The UserIlluminant row is the starting value only; registration computes it.
// Every row must be the white the spectral calculation integrates for the same
// illuminant, or the direct XYZ to L*a*b* conversion disagrees with the spectral
// path; the colour-calculator test holds the two against each other.
// F10 and F12 are the CIE whites: the CIE 15:2004 relative spectral power
// distributions summed at 5 nm with the CIE 1931 and CIE 1964 observers.
struct WhitePointRow
{
    // Y is not stored, because it is 100 in each row; setupConversion() fills it in.
    double x2, z2, x10, z10;
};
// Indexed directly by the illuminant code, so the row order is part of the contract and a code of
// 20 (Auto) has to be resolved before the lookup.
constexpr WhitePointRow whitePointTable[20] = {
    {109.85, 35.585, 111.144, 35.2},     // A
    {98.074, 118.232, 97.285, 116.145},  // C
    {96.422, 82.521, 96.72, 81.427},     // D50
    {95.047, 108.883, 94.811, 107.304},  // D65
    {95.282, 82.337, 95.679, 81.154},    // ID50
    {93.95, 108.474, 93.811, 106.796},   // ID65
    {99.186, 67.393, 103.279, 69.027},   // F2
    {97.343, 60.262, 102.18, 62.109},    // F6
    {95.041, 108.747, 95.792, 107.686},  // F7
    {96.428, 82.42, 97.118, 81.186},     // F8
    {100.38, 67.945, 102.124, 67.863},   // F9
    {96.470, 82.275, 99.038, 83.207},    // F10
    {100.962, 64.35, 103.863, 65.607},   // F11
    {108.117, 39.277, 111.483, 40.368},  // F12
    {109.753, 35.11, 111.014, 34.526},   // UVCUT
    {96.422, 82.521, 96.72, 81.427},     // UserIlluminant
    {96.422, 82.521, 96.72, 81.427},     // UserIlluminant2
    {96.422, 82.521, 96.72, 81.427},     // UserIlluminant3
    {96.422, 82.521, 96.72, 81.427},     // UserIlluminant4
    {96.422, 82.521, 96.72, 81.427},     // UserIlluminant5
};

// The Illuminant that replaces Auto, per MeasurementCondition.
constexpr qint32 autoIlluminants[20] = {2, 2, 2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19};

// Registered by the constructor: 300-780 nm in 5 nm steps, 100 at 560 nm.
constexpr float defaultUserIlluminant[97] = {
    0.0192f,   1.0353f,   2.0513f,   4.9179f,   7.7844f,   11.2715f,  14.7585f,  16.3586f,  // 300
    17.9588f,  19.4900f,  21.0212f,  22.4869f,  23.9527f,  25.4626f,  26.9726f,  25.7359f,  // 340
    24.4992f,  27.1905f,  29.8818f,  39.6023f,  49.3228f,  52.9255f,  56.5283f,  58.2884f,  // 380
    60.0485f,  58.9394f,  57.8302f,  66.3340f,  74.8379f,  81.0490f,  87.2600f,  88.9420f,  // 420
    90.6239f,  91.0011f,  91.3782f,  93.2478f,  95.1174f,  93.5437f,  91.9700f,  93.8498f,  // 460
    95.7296f,  96.1738f,  96.6181f,  96.8752f,  97.1322f,  99.6169f,  102.1015f, 101.4289f, // 500
    100.7563f, 101.5370f, 102.3177f, 101.1589f, 100.0000f, 98.8672f,  97.7344f,  98.3255f,  // 540
    98.9167f,  96.2068f,  93.4969f,  95.5909f,  97.6848f,  98.4751f,  99.2653f,  99.1512f,  // 580
    99.0371f,  97.3770f,  95.7169f,  97.2841f,  98.8513f,  97.2562f,  95.6612f,  96.9220f,  // 620
    98.1829f,  100.5892f, 102.9954f, 101.0602f, 99.1250f,  93.2496f,  87.3741f,  89.4850f,  // 660
    91.5958f,  92.2386f,  92.8814f,  84.8650f,  76.8485f,  81.6766f,  86.5048f,  89.5389f,  // 700
    92.5730f,  85.3986f,  78.2242f,  67.9558f,  57.6875f,  70.3021f,  82.9168f,  80.5925f,  // 740
    78.2682f,                                                                                 // 780
};

// The SDK holds a single user illuminant, so only the first user slot can be
// computed with its own spectrum; the other four are refused rather than computed
// with the first one's spectrum or the D50 white.
bool isUnsupportedUserSlot(qint32 code)
{
    // Illuminants and measurement conditions both number these slots 16 to 19, so
    // prepareSpectral() puts either code through the same test. Code 15, the first user slot,
    // passes.
    return code >= 16 && code <= 19;
}

// SDK output kind for a spectral output type; -1 for a type the SDK cannot produce.
qint32 sdkOutputKindOf(qint32 type)
{
    // Types without a case, Yxy and the device colours among them, end at -1, and
    // prepareSpectral() then refuses the conversion.
    switch (type) {
    case ColorDataSpectrum:
        return TZ6_OUTPUT_SPECTRUM;
    case ColorDataXYZ:
        return TZ6_OUTPUT_XYZ;
    case ColorDataLab:
        return TZ6_OUTPUT_LAB;
    case ColorDataLCh:
        return TZ6_OUTPUT_LCH;
    case ColorDataStatusT:
        return TZ6_OUTPUT_STATUS_T;
    case ColorDataStatusE:
        return TZ6_OUTPUT_STATUS_E;
    case ColorDataStatusA:
        return TZ6_OUTPUT_STATUS_A;
    case ColorDataStatusI:
        return TZ6_OUTPUT_STATUS_I;
    default:
        return -1;
    }
}

// Relies on the four status types being consecutive in the enumeration. A density result has four
// values, the other calculated colours three, so this test also decides how many values are asked
// for.
bool isDensity(qint32 type)
{
    return type >= ColorDataStatusT && type <= ColorDataStatusI;
}

// The comparison is exact, so -0.99 is a real value. NaN needs its own test because it compares
// unequal to everything. For L*a*b* the callers test L* alone: an a* or b* of -1 is an ordinary
// colour.
bool isNoData(float v)
{
    return v == -1.0f || std::isnan(v);
}

// setupConversion() and both convert() functions ask this same question, so a pair added here also
// needs its branch in convert(), or it would be prepared and then computed as something else.
// Pairs left out, such as XYZ to XYZ, take the ICC route.
bool isDirect(qint32 in, qint32 out)
{
    return (in == ColorDataXYZ && (out == ColorDataLab || out == ColorDataYxy || out == ColorDataLCh))
        || (in == ColorDataLab && (out == ColorDataXYZ || out == ColorDataLCh));
}

// Float pixel format and scale of a ColorDataType; false for types without one.
bool pixelFormat(qint32 type, cmsUInt32Number *format, float *scale)
{
    // The scale multiplies a value on its way into Little CMS and divides it on its way out. A Y
    // of 100 becomes 1.0 and an RGB value of 255 becomes 1.0, while a CMYK value of 50 stays 50.
    switch (type) {
    case ColorDataXYZ:
        *format = TYPE_XYZ_FLT;
        *scale = 0.01f;
        return true;
    case ColorDataLab:
        *format = TYPE_Lab_FLT;
        *scale = 1.0f;
        return true;
    case ColorDataRGB:
        *format = TYPE_RGB_FLT;
        *scale = 1.0f / 255.0f;
        return true;
    case ColorDataCMYK:
        *format = TYPE_CMYK_FLT;
        *scale = 1.0f;
        return true;
    default:
        break;
    }
    // The n-colour types are consecutive, so the channel count follows from the code: 14 gives one
    // channel, 18 gives five and 28 gives fifteen. The Little CMS generic pixel types count up
    // from PT_MCH1 in the same way.
    if (type >= ColorDataOneColour && type <= ColorDataFifteenColours) {
        const cmsUInt32Number n = cmsUInt32Number(type - 13);
        *format = FLOAT_SH(1) | COLORSPACE_SH(PT_MCH1 + n - 1) | CHANNELS_SH(n) | BYTES_SH(4);
        // Little CMS reads one to four generic channels as 0-1 and five or more as
        // ink percentages; the suite's device values are percentages throughout.
        *scale = n <= 4 ? 0.01f : 1.0f;
        return true;
    }
    return false;
}

// The names start with a slash because they are appended to the resources path. Three-ink data
// (16) share the RGB default and four-ink data (17) the CMYK one; from five inks on the count is
// in the name, so type 18 gives /Default5Color.icc.
QString defaultProfileFile(qint32 type)
{
    switch (type) {
    case ColorDataRGB:
    case 16:
        return QStringLiteral("/DefaultRGB.icc");
    case ColorDataCMYK:
    case 17:
        return QStringLiteral("/DefaultCMYK.icc");
    case ColorDataOneColour:
        return QStringLiteral("/DefaultGray.icc");
    case 15:
        return QStringLiteral("/Default2Color.icc");
    default:
        if (type >= 18 && type <= ColorDataFifteenColours)
            return QStringLiteral("/Default%1Color.icc").arg(type - 13);
        return QString();
    }
}

// Runs inside the Little CMS call that failed, so this line appears in the log ahead of the
// caller's own message about the same failure.
void logLittleCmsError(cmsContext, cmsUInt32Number code, const char *text)
{
    qCWarning(lcColour, "Little CMS error %u: %s", unsigned(code), text);
}

// The error handler is set per context, so a context created elsewhere would not report to this
// log category.
cmsContext createContext()
{
    cmsContext context = cmsCreateContext(nullptr, nullptr);
    cmsSetLogErrorHandlerTHR(context, logLittleCmsError);
    return context;
}

// For the calls that belong to no calculator (the colour space of a profile file).
cmsContext sharedContext()
{
    // Created at the first call and kept until the process ends. The initialisation of a
    // function-local static is thread-safe, so two first callers cannot create two contexts.
    static const cmsContext context = createContext();
    return context;
}

// A profile file larger than this is no profile the suite can use; it is refused
// before it is read into memory.
constexpr qint64 maxProfileSize = 256 * 1024 * 1024;

// Returns a handle the caller must close, or null with the reason in the debug log; an empty path
// gives null without a message. The checks go from cheap to costly: kind of file, opening, size,
// and only then reading.
cmsHPROFILE openProfileFile(cmsContext context, const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    // A device or a pipe could block the open or be read without end.
    const QFileInfo info(path);
    // A path that does not exist passes this test on purpose: the open below then fails and logs
    // the system's own reason.
    if (info.exists() && !RegularFile::isRegular(path)) {
        qCDebug(lcColour, "The profile %s is no regular file", qPrintable(path));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcColour, "Cannot open the profile %s: %s", qPrintable(path), qPrintable(file.errorString()));
        return nullptr;
    }
    // Besides memory, the limit keeps the byte count well inside the 32-bit size that Little CMS
    // takes further down.
    if (file.size() > maxProfileSize) {
        qCDebug(lcColour, "The profile %s is too large (%lld bytes)", qPrintable(path), file.size());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        qCDebug(lcColour, "The profile %s is empty or cannot be read", qPrintable(path));
        return nullptr;
    }
    // Little CMS makes its own copy of a profile opened from memory, so the byte array may go out
    // of scope while the profile stays open.
    cmsHPROFILE profile = cmsOpenProfileFromMemTHR(context, bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!profile)
        qCDebug(lcColour, "%s is no ICC profile Little CMS can read", qPrintable(path));
    return profile;
}

// The suite's CMYK and n-colour values are ink percentages, 0 the paper. Little CMS
// takes a transform only when the format's colour space is the profile's, so data of
// n inks are read in the format of the profile's own ink space when it has n
// channels: CMY, CMYK, nCLR or MCHn, all ink amounts too. A gray profile counts gray
// levels from black (0) to white (1): one ink's percentage is the complement of that.
// Any other profile keeps the format of the data type (and Little CMS refuses it).
void adaptInkFormat(cmsHPROFILE profile, qint32 type, cmsUInt32Number *format, float *scale, bool *inverted)
{
    *inverted = false;
    // RGB, XYZ and L*a*b* data keep the format that pixelFormat() chose; only ink amounts can be
    // named differently by the profile than by the data type.
    if (type != ColorDataCMYK && (type < ColorDataOneColour || type > ColorDataFifteenColours))
        return;
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
    const cmsUInt32Number n = cmsChannelsOf(space);
    // With unequal channel counts the values cannot be laid out for this profile. The format stays
    // as it was, and the mismatch shows when the transform is created.
    if (n != cmsUInt32Number(channelCountOf(type)))
        return;
    // Only one-ink data get here, since a gray space has one channel and the counts are equal by
    // now.
    if (space == cmsSigGrayData) {
        *format = TYPE_GRAY_FLT;
        *scale = 0.01f;
        *inverted = true;
        return;
    }
    // Equal counts are not enough: an RGB profile also has three channels, but it matches none of
    // the spaces below, so three-ink data are not reinterpreted as RGB levels.
    int pixelType;
    if (space == cmsSigCmyData)
        pixelType = PT_CMY;
    else if (space == cmsSigCmykData)
        pixelType = PT_CMYK;
    else if (_cmsLCMScolorSpace(space) == int(PT_MCH1 + n - 1))
        pixelType = int(PT_MCH1 + n - 1);
    else
        return;
    *format = FLOAT_SH(1) | COLORSPACE_SH(cmsUInt32Number(pixelType)) | CHANNELS_SH(n) | BYTES_SH(4);
    // Little CMS reads CMY, CMYK and five or more generic channels as ink
    // percentages, one to four generic channels as 0-1.
    *scale = (pixelType == PT_CMY || pixelType == PT_CMYK || n >= 5) ? 1.0f : 0.01f;
}

} // namespace

// The context has to exist before any profile or transform is made, hence its place in the
// initialiser list. Registering the built-in spectrum computes userWhite, which setupConversion()
// reads for illuminant 15, so that illuminant works before a caller registers a spectrum.
CQSColorCalculator::CQSColorCalculator(CModel *model) : QObject(model), model(model), context(createContext())
{
    (void)registerUserIlluminant(defaultUserIlluminant); // the built-in spectrum is a valid one
}

CQSColorCalculator::~CQSColorCalculator()
{
    // Both transforms were created in this context and have to be deleted before it.
    if (displayTransform)
        cmsDeleteTransform(displayTransform);
    if (transform)
        cmsDeleteTransform(transform);
    cmsDeleteContext(context);
}

// ---------------------------------------------------------------------------
// Preparation
// ---------------------------------------------------------------------------

int CQSColorCalculator::setupConversion(int inType, int outType, const CalculationCondition &condition,
                                        const QString &inputProfile, const QString &outputProfile)
{
    // Computed before currentCondition is overwritten below, because prepareSpectral() needs to
    // know whether the condition differs from the last one.
    const bool conditionChanged = condition != currentCondition;
    if (prepared && inputType == inType && outputType == outType && !conditionChanged
        && inputProfile == inputProfileName && outputProfile == outputProfileName)
        return Ok;

    // Cleared first and set again only at the successful end, so any refusal on the way leaves the
    // spectral and direct routes of convert() answering NotPrepared.
    prepared = false;
    inputType = inType;
    outputType = outType;

    // The codes index fixed tables of 20 rows further down, so they are checked before the first
    // lookup. Illuminant may be 20, which stands for Auto and is replaced before it is used as an
    // index.
    if (condition.measurementCondition < 0 || condition.measurementCondition > 19 || condition.observer < 0
        || condition.observer > 1 || condition.illuminant < 0 || condition.illuminant > 20) {
        qCDebug(lcColour, "Condition out of range: measurement condition %d, illuminant %d, observer %d",
                int(condition.measurementCondition), int(condition.illuminant), int(condition.observer));
        return NotPrepared;
    }
    CalculationCondition resolved = condition;
    // Auto follows the measurement condition: conditions 0, 1 and 2 give illuminant 2 (D50),
    // condition 3 gives 1 (C) and condition 4 gives 3 (D65).
    if (resolved.illuminant == 20)
        resolved.illuminant = autoIlluminants[resolved.measurementCondition];
    // A caller's white point is taken over unchanged once its X and Y are positive; otherwise the
    // white follows from illuminant and observer. With Auto, measurement condition 0 and observer
    // 0 it becomes 96.422, 100, 82.521.
    const bool whiteGiven = condition.whitePoint[0] > 0.0f && condition.whitePoint[1] > 0.0f;
    if (!whiteGiven) {
        const int ill = resolved.illuminant;
        const int obs = resolved.observer;
        double x, z;
        // The table row of the first user illuminant is only a starting value; the white that
        // belongs to the registered spectrum is in userWhite, one entry per observer.
        if (ill == 15) {
            x = userWhite[obs][0];
            z = userWhite[obs][2];
        } else {
            x = obs ? whitePointTable[ill].x10 : whitePointTable[ill].x2;
            z = obs ? whitePointTable[ill].z10 : whitePointTable[ill].z2;
        }
        resolved.whitePoint[0] = float(x);
        resolved.whitePoint[1] = 100.0f;
        resolved.whitePoint[2] = float(z);
    }
    // Stored before the route is prepared, because prepareSpectral(), prepareTransform() and the
    // direct conversions read the condition from here and not from a parameter.
    currentCondition = resolved;

    int result;
    // The profile names play no part in the spectral and direct routes; they matter only to
    // prepareTransform().
    if (inType == ColorDataRaw || inType == ColorDataSpectrum) {
        result = prepareSpectral(conditionChanged);
    } else if (isDirect(inType, outType)) {
        // The white of user illuminants 2-5 is unknown: without a given white the
        // conversion cannot be made honestly.
        result = Ok;
        if (!whiteGiven && isUnsupportedUserSlot(resolved.illuminant)) {
            qCDebug(lcColour, "User illuminant %d has no white point of its own", int(resolved.illuminant) - 14);
            result = NotPrepared;
        }
    } else {
        result = prepareTransform(inputProfile, outputProfile);
    }
    // A failed preparation does not set prepared, so an identical request is tried again rather
    // than answered by the shortcut at the top.
    if (result == Ok) {
        inputProfileName = inputProfile;
        outputProfileName = outputProfile;
        prepared = true;
    }
    return result;
}

int CQSColorCalculator::prepareSpectral(bool conditionChanged)
{
    // Despite its name, sdkOutputKind holds the data type of the last spectral preparation, not
    // the code sent to the SDK; that code is the local kind below. It is set to 0 when a
    // preparation fails.
    if (outputType == sdkOutputKind && !conditionChanged && !isUnsupportedUserSlot(currentCondition.illuminant)
        && !isUnsupportedUserSlot(currentCondition.measurementCondition))
        return Ok;
    sdkOutputKind = outputType;

    // A raw record holds only what its instrument measured, so the requested condition is bent to
    // the device: one device type is fixed to M0, one to M2, and others outside the listed
    // exceptions fall back to M1 when a condition above M2 is asked for. Only the measurement
    // condition changes here; illuminant and white point were already resolved from the requested
    // one.
    if (inputType == ColorDataRaw) {
        const int device = dataDeviceType();
        if (isDevice(device, DeviceType::I1Pro))
            currentCondition.measurementCondition = qint32(MeasurementCondition::M0);
        else if (isDevice(device, DeviceType::I1ProUvCut))
            currentCondition.measurementCondition = qint32(MeasurementCondition::M2);
        else if (!(isQuorinOrTzDevice(device) || isDevice(device, DeviceType::SpecimFx10)
                   || isDevice(device, DeviceType::Undefined))
                 && currentCondition.measurementCondition > qint32(MeasurementCondition::M2))
            currentCondition.measurementCondition = qint32(MeasurementCondition::M1);
    }

    // The row lookups can come back null, so they are all tested before any of their SDK codes is
    // read.
    const qint32 kind = sdkOutputKindOf(outputType);
    const MeasurementConditionRow *conditionRow = measurementConditionRow(currentCondition.measurementCondition);
    const IlluminantRow *illuminantRowP = illuminantRow(currentCondition.illuminant);
    const ObserverRow *observerRowP = observerRow(currentCondition.observer);
    if (kind < 0 || !conditionRow || !illuminantRowP || !observerRowP
        || isUnsupportedUserSlot(currentCondition.illuminant)
        || isUnsupportedUserSlot(currentCondition.measurementCondition)) {
        qCDebug(lcColour, "No spectral calculation gives output type %d under measurement condition %d, "
                          "illuminant %d, observer %d",
                int(outputType), int(currentCondition.measurementCondition), int(currentCondition.illuminant),
                int(currentCondition.observer));
        sdkOutputKind = 0;
        return NotPrepared;
    }

    // The position in this array is the option number handed to the SDK: 0 light source, 1
    // illuminant, 2 observer, 3 output kind. Reordering the values would send them to the wrong
    // options.
    const qint32 values[4] = {conditionRow->sdkLightSource, illuminantRowP->sdkCode, observerRowP->sdkCode, kind};
    for (qint32 option = 0; option < 4; ++option) {
        if (spectralOptions.set(option, values[option]) != 0) {
            qCDebug(lcColour, "The spectral calculation refuses option %d = %d", int(option), int(values[option]));
            // The next preparation must send the options again.
            sdkOutputKind = 0;
            return NotPrepared;
        }
    }
    return Ok;
}

// Opens the profile for one side of a transform together with its pixel format, scale and
// inversion. XYZ takes the built-in profile whatever the name, L*a*b* takes the built-in one only
// without a name, a given name must open, and the rest use the default file of their type. The
// caller closes the handle; when ok is false there is none.
cmsHPROFILE CQSColorCalculator::openProfileFor(int type, const QString &name, bool *ok, float *scale,
                                               cmsUInt32Number *format, bool *inverted)
{
    *inverted = false;
    *ok = pixelFormat(type, format, scale);
    if (!*ok) {
        qCDebug(lcColour, "Data type %d has no pixel format for an ICC transform", type);
        return nullptr;
    }
    // The name is ignored here, so a profile path passed along with XYZ data has no effect on that
    // side.
    if (type == ColorDataXYZ)
        return cmsCreateXYZProfileTHR(context);
    if (type == ColorDataLab && name.isEmpty())
        return cmsCreateLab2ProfileTHR(context, nullptr);
    if (!name.isEmpty()) {
        // A profile the caller named must be used or the preparation fails: a silent
        // sRGB would give plausible-looking but wrong colours.
        cmsHPROFILE profile = openProfileFile(context, name);
        *ok = profile != nullptr;
        if (profile)
            adaptInkFormat(profile, type, format, scale, inverted);
        return profile;
    }
    // Without a resources path the empty string is passed on, which openProfileFile() turns into
    // null; the file name alone would point at the root directory.
    const QString resources = model ? model->resourcesPath : QString();
    cmsHPROFILE profile =
        openProfileFile(context, resources.isEmpty() ? QString() : resources + defaultProfileFile(type));
    if (profile) {
        adaptInkFormat(profile, type, format, scale, inverted);
        return profile;
    }
    // A missing default file falls back to sRGB only for three-channel data, which
    // sRGB can take; other data would be misread.
    if (channelCountOf(type) != 3) {
        qCDebug(lcColour, "Data type %d has no default profile in %s", type, qPrintable(resources));
        *ok = false;
        return nullptr;
    }
    *format = TYPE_RGB_FLT;
    *scale = 1.0f / 255.0f;
    return cmsCreate_sRGBProfileTHR(context);
}

int CQSColorCalculator::prepareTransform(const QString &inputProfile, const QString &outputProfile)
{
    // Setting a type to -1 spoils the comparison further down, so that a new profile name forces a
    // new transform even when types, intent and flags are the same.
    if (inputProfileName != inputProfile)
        transformInputType = -1;
    if (outputProfileName != outputProfile)
        transformOutputType = -1;
    if (transformInputType == inputType && transformOutputType == outputType && transform
        && transformIntent == currentCondition.renderingIntent
        && transformFlagsUsed == currentCondition.transformFlags)
        return Ok;

    inputProfileName = inputProfile;
    outputProfileName = outputProfile;
    transformInputType = inputType;
    transformOutputType = outputType;
    // The old transform goes before the new profiles are opened. If anything below fails, the
    // pointer is null and applyTransform() answers NoTransform instead of converting with the
    // previous profiles.
    if (transform) {
        cmsDeleteTransform(transform);
        transform = nullptr;
    }

    bool inOk = false;
    bool outOk = false;
    cmsUInt32Number inFormat = 0;
    cmsUInt32Number outFormat = 0;
    float inScale = 1.0f;
    float outScale = 1.0f;
    bool inInverted = false;
    bool outInverted = false;
    cmsHPROFILE in = openProfileFor(inputType, inputProfile, &inOk, &inScale, &inFormat, &inInverted);
    // The output side is not opened after a failed input side, so the message below can tell from
    // inOk which data type had no profile.
    cmsHPROFILE out =
        inOk ? openProfileFor(outputType, outputProfile, &outOk, &outScale, &outFormat, &outInverted) : nullptr;
    // One side may have opened while the other did not, so each handle is closed on its own.
    if (!inOk || !outOk) {
        if (in)
            cmsCloseProfile(in);
        if (out)
            cmsCloseProfile(out);
        qCDebug(lcColour, "No profile for the data type %d", int(inOk ? outputType : inputType));
        // The key was filled in above; voiding it makes the next request with the same types build
        // again.
        transformInputType = -1;
        return NotPrepared;
    }
    // Scales and inversion belong to the transform being made. applyTransform() reads them as
    // members, so they have to change together with it.
    inputScale = inScale;
    outputScale = outScale;
    inputInverted = inInverted;
    outputInverted = outInverted;
    // Channel names are wanted for device colours converted to XYZ, and they have to be read while
    // the input profile is still open.
    if (inputType != ColorDataXYZ && inputType != ColorDataLab && outputType == ColorDataXYZ)
        readChannelNames(in, inputType);

    transform = cmsCreateTransformTHR(context, in, inFormat, out, outFormat,
                                      cmsUInt32Number(currentCondition.renderingIntent),
                                      currentCondition.transformFlags);
    // A finished Little CMS transform no longer needs its profiles, so both are closed whether or
    // not the creation succeeded.
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    transformIntent = currentCondition.renderingIntent;
    transformFlagsUsed = currentCondition.transformFlags;
    if (!transform) {
        qCDebug(lcColour, "Little CMS makes no transform from data type %d to %d", int(inputType), int(outputType));
        transformInputType = -1;
        return NotPrepared;
    }
    return Ok;
}

// Takes the ink names from the profile's colorant table and falls back to standard names when
// their number does not fit the data type, so RGB, CMYK and n-colour data end up with one name per
// channel.
void CQSColorCalculator::readChannelNames(cmsHPROFILE profile, int type)
{
    QStringList names;
    if (cmsIsTag(profile, cmsSigColorantTableTag)) {
        // The list belongs to the profile, which is why it is not freed here; the names are copied
        // into strings before the profile is closed.
        auto *list = static_cast<cmsNAMEDCOLORLIST *>(cmsReadTag(profile, cmsSigColorantTableTag));
        const cmsUInt32Number count = list ? cmsNamedColorCount(list) : 0;
        for (cmsUInt32Number i = 0; i < count; ++i) {
            char name[cmsMAX_PATH] = {};
            if (cmsNamedColorInfo(list, i, name, nullptr, nullptr, nullptr, nullptr))
                names.append(QString::fromLatin1(name));
        }
    }
    if (type == ColorDataRGB) {
        if (names.size() != 3)
            names = QStringList{QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")};
    } else if (type == ColorDataCMYK) {
        if (names.size() != 4)
            names = QStringList{QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow"),
                                QStringLiteral("Black")};
    } else if (type >= ColorDataOneColour && type <= ColorDataFifteenColours) {
        // Numbered names carry the channel count, so they differ between ink sets: type 19 gives n
        // = 6 and the names PC6_1 to PC6_6.
        const int n = type - 13;
        if (names.size() != n) {
            names.clear();
            for (int i = 1; i <= n; ++i)
                names.append(QStringLiteral("PC%1_%2").arg(n).arg(i));
        }
    }
    channelNames = names;
}

// ---------------------------------------------------------------------------
// Conversion
// ---------------------------------------------------------------------------

void CQSColorCalculator::fillInvalid(float *output) const
{
    // The count comes from the output type, so the caller's buffer must have room for a full value
    // set even when there is no data.
    const int n = channelCountOf(outputType);
    for (int i = 0; i < n; ++i)
        output[i] = -1.0f;
}

int CQSColorCalculator::convert(const float *input, float *output)
{
    if (!output) {
        qCDebug(lcColour, "Conversion without an output");
        return NotPrepared;
    }
    // Each route checks its own readiness: this one and the direct one test prepared, while the
    // ICC route tests the transform itself.
    if (inputType == ColorDataRaw || inputType == ColorDataSpectrum) {
        if (!prepared) {
            qCDebug(lcColour, "Spectral conversion without a preparation");
            return NotPrepared;
        }
        // A missing input counts as a patch without data, not as an error, so the caller gets -1
        // values and Ok.
        if (!input) {
            fillInvalid(output);
            return Ok;
        }
        if (inputType == ColorDataSpectrum)
            return convertSpectrum(input, output);
        // handled separates a finished result from a record the SDK has to read itself; without it
        // an Ok from convertRawRecord() would be ambiguous.
        bool handled = false;
        const int result = convertRawRecord(input, output, &handled);
        if (handled)
            return result;
        // The whole record goes to the SDK, which reads the block of the light
        // source; a record without any data at all never reaches it.
        if (std::all_of(input, input + TZ6_RAW_RECORD_SIZE, isNoData)) {
            fillInvalid(output);
            return Ok;
        }
        qint32 inCount = TZ6_RAW_RECORD_SIZE;
        // A spectrum has 36 bands, a density 4 filter values, and XYZ, L*a*b* and L*C*h have 3.
        // The local buffer is sized for the largest case.
        qint32 outCount = outputType == ColorDataSpectrum ? 36 : (isDensity(outputType) ? 4 : 3);
        float values[36];
        const int refused = tz6calc::calculate(spectralOptions, values, outCount, input, inCount);
        if (refused != TZ6_CALC_OK) {
            qCDebug(lcColour, "The spectral calculation refuses the raw record (code %d)", refused);
            return CalculationFailed;
        }
        for (int i = 0; i < outCount; ++i)
            output[i] = values[i];
        // Paper density is subtracted and clamped at 0: 1.45 over a paper of 0.08 gives 1.37, and
        // 0.05 gives 0. A no-data result has to skip this step, because -1 would be clamped to 0
        // and look like a measured density.
        if (isDensity(outputType) && values[0] != -1.0f) {
            for (int i = 0; i < 4; ++i)
                output[i] = std::max(0.0f, output[i] - currentCondition.paperDensity[i]);
        }
        return Ok;
    }
    if (isDirect(inputType, outputType)) {
        if (!prepared) {
            qCDebug(lcColour, "Direct conversion without a preparation");
            return NotPrepared;
        }
        if (inputType == ColorDataXYZ) {
            if (outputType == ColorDataLab)
                return xyzToLab(input, output);
            if (outputType == ColorDataLCh)
                return xyzToLch(input, output);
            if (!input || isNoData(input[0])) {
                fillInvalid(output);
                return Ok;
            }
            // Little CMS works with Y = 1 for white, the suite with 100. The result is stored in
            // the order Y, x, y: the D50 white 96.422, 100, 82.521 becomes 100, 0.3457, 0.3585.
            const cmsCIEXYZ xyz = {input[0] / 100.0, input[1] / 100.0, input[2] / 100.0};
            cmsCIExyY xyY;
            cmsXYZ2xyY(&xyY, &xyz);
            output[0] = float(xyY.Y * 100.0);
            output[1] = float(xyY.x);
            output[2] = float(xyY.y);
            return Ok;
        }
        return outputType == ColorDataXYZ ? labToXyz(input, output) : labToLch(input, output);
    }
    // Reached by every pair that is neither spectral nor direct, including one recorded by
    // createDeviceLink().
    return applyTransform(input, output);
}

int CQSColorCalculator::convert(const float *input, float *output, int count)
{
    // A count of 0 is valid and converts nothing. Unlike the single conversion, a run needs an
    // input: null is refused here, not read as no data.
    if (!input || !output || count < 0) {
        qCDebug(lcColour, "A run of %d value sets without input or output", count);
        return NotPrepared;
    }
    // Little CMS converts many pixels in one call, so the ICC route gets the whole run; the other
    // routes work value set by value set.
    const bool throughTransform = inputType != ColorDataRaw && inputType != ColorDataSpectrum
        && !isDirect(inputType, outputType);
    if (throughTransform)
        return applyTransform(input, output, count);
    const size_t inStride = size_t(channelCountOf(inputType));
    const size_t outStride = size_t(channelCountOf(outputType));
    for (int k = 0; k < count; ++k) {
        // Stops at the first failure; the value sets before it have already been written to the
        // output.
        const int result = convert(input + size_t(k) * inStride, output + size_t(k) * outStride);
        if (result != Ok)
            return result;
    }
    return Ok;
}

int CQSColorCalculator::convertSpectrum(const float *spectrum, float *output)
{
    // A block with any band missing is no measurement (an XYZ-only record read as a
    // spectrum would be -1 reflectance nearly throughout): no data, never a colour.
    if (std::any_of(spectrum, spectrum + 36, isNoData)) {
        fillInvalid(output);
        return Ok;
    }
    // Spectrum to spectrum needs no calculation: the 36 bands are copied, after the test above has
    // replaced incomplete ones.
    if (outputType == ColorDataSpectrum) {
        std::copy(spectrum, spectrum + 36, output);
        return Ok;
    }
    qint32 inCount = 36;
    qint32 outCount = isDensity(outputType) ? 4 : 3;
    float values[4];
    // The result goes into a local buffer first, so a refused calculation leaves the caller's
    // output untouched.
    const int refused = tz6calc::calculate(spectralOptions, values, outCount, spectrum, inCount);
    if (refused != TZ6_CALC_OK) {
        qCDebug(lcColour, "The spectral calculation refuses the spectrum (code %d)", refused);
        return CalculationFailed;
    }
    for (int i = 0; i < outCount; ++i)
        output[i] = values[i];
    if (isDensity(outputType)) {
        for (int i = 0; i < 4; ++i)
            output[i] = std::max(0.0f, output[i] - currentCondition.paperDensity[i]);
    }
    return Ok;
}

int CQSColorCalculator::convertRawRecord(const float *record, float *output, bool *handled)
{
    *handled = true;
    // The device type decides where a record keeps its data: imported and preview records hold XYZ
    // or one spectrum, some devices hold a finer spectrum in certain modes, and the rest hold one
    // block per measurement condition.
    const int device = dataDeviceType();
    if (isImportedOrPreviewDevice(device)) {
        // Positions 38 to 40 hold XYZ. When 38 and 39 are both -1 the record carries a spectrum
        // instead, starting at position 40, so position 40 must not be read as Z before this test.
        if (record[38] == -1.0f && record[39] == -1.0f)
            return convertSpectrum(record + 40, output);
        const float xyz[3] = {record[38], record[39], record[40]};
        switch (outputType) {
        case ColorDataXYZ:
            std::copy(xyz, xyz + 3, output);
            return Ok;
        case ColorDataLab:
            return xyzToLab(xyz, output);
        case ColorDataLCh:
            return xyzToLch(xyz, output);
        // A spectrum or a density cannot be recovered from three XYZ values, so these requests
        // yield no data instead of an error.
        default:
            fillInvalid(output);
            return Ok;
        }
    }
    if ((device >= 1 && device <= 6) || device == 15 || device == 16) {
        // The mode is read from the store at each conversion, not at preparation, so a changed
        // mode takes effect with the next record.
        const qint32 mode = recordStore() ? recordStore()->spectrumMode : 0;
        if (mode != 1 && mode != 2) {
            *handled = false;
            return Ok;
        }
        float spectrum[36];
        // Reduces the 72 values at positions 79 to 150 to 36 bands, weighting each centre by one
        // half and its neighbours by a quarter: band 0 uses 79, 80 and 81, band 34 uses 147, 148
        // and 149. The weights add up to 1, so a block filled with -1 stays at -1 and is still
        // recognised as no data.
        for (int k = 0; k < 35; ++k)
            spectrum[k] = float(0.25 * record[79 + 2 * k] + 0.5 * record[80 + 2 * k] + 0.25 * record[81 + 2 * k]);
        // The centre of the last band is position 150 and its right neighbour would lie past the
        // block, so the centre is taken alone.
        spectrum[35] = record[150];
        return convertSpectrum(spectrum, output);
    }
    // The block is chosen by the condition prepareSpectral() settled on, which may differ from the
    // requested one. A condition without a block of its own reads the one at position 116.
    const qint32 offset = rawSpectrumOffset(currentCondition.measurementCondition);
    return convertSpectrum(record + (offset >= 0 ? offset : 116), output);
}

int CQSColorCalculator::applyTransform(const float *input, float *output, int count)
{
    // Tests the transform and not prepared, because the pointer is what the call below
    // dereferences.
    if (!transform) {
        qCDebug(lcColour, "ICC conversion from data type %d to %d without a transform", int(inputType),
                int(outputType));
        return NoTransform;
    }
    if (!input) {
        qCDebug(lcColour, "ICC conversion without input values");
        return NotPrepared;
    }
    const size_t inStride = size_t(channelCountOf(inputType));
    const size_t outStride = size_t(channelCountOf(outputType));
    // The buffers reserve 16 channels per pixel, so wider value sets are cut to 16, while the
    // strides keep stepping over the caller's full sets.
    const int inCount = std::min(int(inStride), 16);
    const int outCount = std::min(int(outStride), 16);
    // A long run goes through the transform in blocks of a bounded buffer.
    constexpr int block = 256;
    // Each buffer holds 256 pixels of 16 floats, 16 KB on the stack, however long the run is.
    float pixels[block * 16];
    float results[block * 16];
    for (int first = 0; first < count; first += block) {
        const int n = std::min(block, count - first);
        const float *in = input + size_t(first) * inStride;
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < inCount; ++i) {
                // Pixels are packed by channel count for Little CMS, not by the caller's stride.
                // For a gray profile the ink is turned round: 30 percent becomes 1 - 30 * 0.01 =
                // 0.7.
                const float v = in[size_t(k) * inStride + size_t(i)];
                pixels[k * inCount + i] = inputInverted ? 1.0f - v * inputScale : v * inputScale;
            }
        cmsDoTransform(transform, pixels, results, cmsUInt32Number(n));
        float *out = output + size_t(first) * outStride;
        for (int k = 0; k < n; ++k) {
            float *result = results + k * outCount;
            // Undoes the scaling in reverse order: a gray level of 0.7 gives (1 - 0.7) / 0.01 = 30
            // percent. This comes before the Yxy and L*C*h step, which expects values in the
            // suite's own ranges.
            for (int i = 0; i < outCount; ++i)
                result[i] = outputInverted ? (1.0f - result[i]) / outputScale : result[i] / outputScale;
            // Device links may end in Yxy or L*C*h: the link itself yields XYZ or L*a*b*.
            if (outputType == ColorDataYxy) {
                const cmsCIEXYZ xyz = {result[0] / 100.0, result[1] / 100.0, result[2] / 100.0};
                cmsCIExyY xyY;
                cmsXYZ2xyY(&xyY, &xyz);
                result[0] = float(xyY.Y * 100.0);
                result[1] = float(xyY.x);
                result[2] = float(xyY.y);
            } else if (outputType == ColorDataLCh) {
                (void)labToLch(result, result); // cannot fail
            }
            std::copy(result, result + outCount, out + size_t(k) * outStride);
        }
    }
    return Ok;
}

// A store set on the calculator takes precedence over the model's; without either the result is
// null, which callers have to expect.
const CQSDataCenter *CQSColorCalculator::recordStore() const
{
    if (dataStore)
        return dataStore;
    return model ? model->dataCenter : nullptr;
}

// The measurement's own device type counts first. Only when it is not set is the instrument name
// in the header of slot 1 translated, and without a store, that slot or a name the device stays
// unknown.
int CQSColorCalculator::dataDeviceType() const
{
    const CQSDataCenter *store = recordStore();
    if (!store)
        return noDeviceType;
    if (store->measurement.deviceType != noDeviceType)
        return store->measurement.deviceType;
    if (store->slotHeaders.size() < 2 || store->slotHeaders[1].instrument.isEmpty())
        return noDeviceType;
    // An unknown model name counts as the last device type, as in the store's own
    // parameter conversion.
    const qint32 type = deviceTypeOfName(store->slotHeaders[1].instrument);
    return type < 0 ? qint32(DeviceType::Virtual) : type;
}

// ---------------------------------------------------------------------------
// User illuminant and direct conversions
// ---------------------------------------------------------------------------

int CQSColorCalculator::registerUserIlluminant(const float *spectrum)
{
    // Checked before anything is copied, so a null spectrum leaves the registered illuminant and
    // its white points as they were.
    if (!spectrum) {
        qCDebug(lcColour, "User illuminant without a spectrum");
        return TZ6_CALC_ERR_ARGUMENT;
    }
    std::copy(spectrum, spectrum + 97, userIlluminant);
    // Integrates the spectrum with each observer's colour matching functions from 300 to 780 nm
    // and scales the result to Y = 100. The step width of 5 cancels in x / y and z / y, so only
    // the shape of the spectrum matters, not its level.
    for (int obs = 0; obs < 2; ++obs) {
        float x = 0.0f, y = 0.0f, z = 0.0f;
        for (int i = 0; i < 97; ++i) {
            const int wl = 300 + 5 * i;
            const float s = userIlluminant[i];
            x += s * float(cie::cmf5(obs, 0, wl)) * 5.0f;
            y += s * float(cie::cmf5(obs, 1, wl)) * 5.0f;
            z += s * float(cie::cmf5(obs, 2, wl)) * 5.0f;
        }
        // A spectrum without a positive Y, such as an all-zero one, has no defined white. The
        // equal white 100, 100, 100 avoids a division by zero; a NaN sum also ends there because
        // the comparison is false.
        if (y > 0.0f) {
            userWhite[obs][0] = x / y * 100.0f;
            userWhite[obs][1] = 100.0;
            userWhite[obs][2] = z / y * 100.0f;
        } else {
            userWhite[obs][0] = userWhite[obs][1] = userWhite[obs][2] = 100.0;
        }
    }
    if (spectralOptions.setUserIlluminant(userIlluminant) != TZ6_CALC_OK)
        qCDebug(lcColour, "The user illuminant holds a value that is not finite; the previous one stays");
    // A conversion prepared under the user illuminant holds the old white point.
    prepared = false;
    // The SDK's own user illuminant, for the chart reader's module.
    return TZ6_RegisterUserIlluminant(userIlluminant);
}

// Computes against the white point in currentCondition, so the result depends on the last
// setupConversion(). A sample equal to that white gives L* 100 and a* and b* 0. Missing data give
// three times -1 and still Ok.
int CQSColorCalculator::xyzToLab(const float *xyz, float *lab)
{
    if (!xyz || isNoData(xyz[0])) {
        lab[0] = lab[1] = lab[2] = -1.0f;
        return Ok;
    }
    const cmsCIEXYZ white = {currentCondition.whitePoint[0] / 100.0, currentCondition.whitePoint[1] / 100.0,
                             currentCondition.whitePoint[2] / 100.0};
    const cmsCIEXYZ sample = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    cmsCIELab result;
    cmsXYZ2Lab(&white, &result, &sample);
    lab[0] = float(result.L);
    lab[1] = float(result.a);
    lab[2] = float(result.b);
    return Ok;
}

// The inverse of xyzToLab() under the same white point: L* 100 with a* and b* 0 gives back the
// white. Only L* is tested for missing data.
int CQSColorCalculator::labToXyz(const float *lab, float *xyz)
{
    if (!lab || isNoData(lab[0])) {
        xyz[0] = xyz[1] = xyz[2] = -1.0f;
        return Ok;
    }
    const cmsCIEXYZ white = {currentCondition.whitePoint[0] / 100.0, currentCondition.whitePoint[1] / 100.0,
                             currentCondition.whitePoint[2] / 100.0};
    const cmsCIELab sample = {lab[0], lab[1], lab[2]};
    cmsCIEXYZ result;
    cmsLab2XYZ(&white, &result, &sample);
    xyz[0] = float(result.X * 100.0);
    xyz[1] = float(result.Y * 100.0);
    xyz[2] = float(result.Z * 100.0);
    return Ok;
}

// The input is copied before the output is written, so both may be the same array, as
// applyTransform() uses it. The hue is in degrees: a* 3 and b* 4 give C* 5 and h 53.13.
int CQSColorCalculator::labToLch(const float *lab, float *lch)
{
    if (!lab || isNoData(lab[0])) {
        lch[0] = lch[1] = lch[2] = -1.0f;
        return Ok;
    }
    const cmsCIELab sample = {lab[0], lab[1], lab[2]};
    cmsCIELCh result;
    cmsLab2LCh(&result, &sample);
    lch[0] = float(result.L);
    lch[1] = float(result.C);
    lch[2] = float(result.h);
    return Ok;
}

int CQSColorCalculator::xyzToLch(const float *xyz, float *lch)
{
    // Missing data need no test here: xyzToLab() turns them into -1, which labToLch() recognises
    // and passes on.
    float lab[3];
    (void)xyzToLab(xyz, lab); // cannot fail
    return labToLch(lab, lch);
}

int CQSColorCalculator::adaptLab(const float *lab, float *out, const CalculationCondition &from,
                                 const CalculationCondition &to)
{
    // The white of the source condition is a divisor below, so a zero in any of its components
    // ends as no data.
    if (!lab || from.whitePoint[0] == 0.0f || from.whitePoint[1] == 0.0f || from.whitePoint[2] == 0.0f
        || isNoData(lab[0])) {
        out[0] = out[1] = out[2] = -1.0f;
        return Ok;
    }
    float xyz[3];
    (void)labToXyz(lab, xyz); // cannot fail
    // Each component is scaled by the ratio of the two whites. The L*a*b* steps before and after
    // both use the white of currentCondition, so from and to enter through this ratio alone, and
    // equal whites return the input apart from rounding.
    for (int i = 0; i < 3; ++i)
        xyz[i] = xyz[i] / from.whitePoint[i] * to.whitePoint[i];
    return xyzToLab(xyz, out);
}

// ---------------------------------------------------------------------------
// Device links, display colours, profile colour space
// ---------------------------------------------------------------------------

int CQSColorCalculator::createDeviceLink(int inType, int outType, const CalculationCondition &condition,
                                         const QStringList &profiles, const QString &outputFile)
{
    if (profiles.isEmpty()) {
        qCDebug(lcColour, "Device link without profiles");
        return NotPrepared;
    }
    // Yxy and L*C*h values are no pixel format of their own; read as XYZ or L*a*b*
    // they would be misconverted, so they are refused as link inputs. As link outputs
    // the link yields XYZ or L*a*b* and convert() turns them into Yxy or L*C*h.
    if (inType == ColorDataYxy || inType == ColorDataLCh) {
        qCDebug(lcColour, "Device link from data type %d, which is no pixel format", inType);
        return NotPrepared;
    }
    cmsUInt32Number inFormat = 0;
    cmsUInt32Number outFormat = 0;
    float inScale = 1.0f;
    float outScale = 1.0f;
    // Little CMS can only end the link in a pixel format, so Yxy is built as XYZ and L*C*h as
    // L*a*b*. The requested type is still what gets recorded, and applyTransform() does the last
    // step from it.
    const int linkOutType = outType == ColorDataYxy ? ColorDataXYZ : (outType == ColorDataLCh ? ColorDataLab : outType);
    if (!pixelFormat(inType, &inFormat, &inScale) || !pixelFormat(linkOutType, &outFormat, &outScale)) {
        qCDebug(lcColour, "Device link from data type %d to %d: no pixel format", inType, outType);
        return NotPrepared;
    }

    // The handles are collected so that a profile that does not open can release the ones before
    // it.
    QVector<cmsHPROFILE> opened;
    for (const QString &name : profiles) {
        cmsHPROFILE p = openProfileFile(context, name);
        if (!p) {
            for (cmsHPROFILE q : qAsConst(opened))
                cmsCloseProfile(q);
            qCDebug(lcColour, "Device link: the profile %s does not open", qPrintable(name));
            return NotPrepared;
        }
        opened.append(p);
    }
    // Little CMS reads the 7-bit part of a version 2 description alone, and once the
    // transform has read a text its bytes are gone: the sequence's texts are read whole
    // first.
    using Text = std::unique_ptr<cmsMLU, decltype(&cmsMLUfree)>;
    std::vector<std::array<Text, 3>> texts;
    // The texts serve only the profile sequence of a written link, so a link kept in memory skips
    // the reading. The entries keep the order of the profiles, which the loop further down relies
    // on.
    if (!outputFile.isEmpty())
        for (cmsHPROFILE p : qAsConst(opened))
            texts.push_back({Text(VkpIccWriter::readText(p, cmsSigDeviceMfgDescTag), &cmsMLUfree),
                             Text(VkpIccWriter::readText(p, cmsSigDeviceModelDescTag), &cmsMLUfree),
                             Text(VkpIccWriter::readText(p, cmsSigProfileDescriptionTag), &cmsMLUfree)});
    // Up to this point a refusal leaves the earlier transform and its scales untouched; from here
    // on they are replaced.
    inputScale = inScale;
    outputScale = outScale;
    inputInverted = false;
    outputInverted = false;

    if (transform) {
        cmsDeleteTransform(transform);
        transform = nullptr;
    }
    // A link written to a file names the profiles it was made from (its profile sequence,
    // which a device link must hold): the transform keeps them for it.
    const cmsUInt32Number flags = condition.transformFlags | (outputFile.isEmpty() ? 0u : cmsUInt32Number(cmsFLAGS_KEEP_SEQUENCE));
    transform = cmsCreateMultiprofileTransformTHR(context, opened.data(), cmsUInt32Number(opened.size()), inFormat,
                                                  outFormat, cmsUInt32Number(condition.renderingIntent), flags);
    for (cmsHPROFILE q : qAsConst(opened))
        cmsCloseProfile(q);
    transformIntent = condition.renderingIntent;
    transformFlagsUsed = condition.transformFlags;
    const int result = transform ? int(Ok) : int(NotPrepared);
    if (!transform)
        qCDebug(lcColour, "Little CMS makes no transform through the %d profiles of the link", int(opened.size()));

    // Makes the link the current conversion. Both transform types are voided because no profile
    // pair stands behind this transform: prepareTransform() must build its own and not take the
    // link for a match.
    auto record = [&]() {
        inputType = inType;
        outputType = outType;
        transformInputType = -1;
        transformOutputType = -1;
        prepared = transform != nullptr;
    };
    // A link without a file is complete once the transform exists; recording also covers the
    // failed case, where prepared becomes false.
    if (outputFile.isEmpty()) {
        record();
        return result;
    }
    if (!transform)
        return NotPrepared;

    // Version 2.4, the last of version 2 (there is no version 3, which readers refuse),
    // as every version 2 file of the suite. Little CMS gives the link a media white
    // point, which a link must not carry: it has no medium of its own.
    cmsHPROFILE link = cmsTransform2DeviceLink(transform, 2.4, 0);
    if (!link) {
        qCDebug(lcColour, "Little CMS makes no device link of the transform");
        return NotPrepared;
    }
    // Writing a null removes the tag from the profile.
    cmsWriteTag(link, cmsSigMediaWhitePointTag, nullptr);
    // Little CMS lays out a version 2 profile sequence so that no reader reads it back:
    // it is written again as ICC.1 lays it out.
    cmsSEQ *sequence = nullptr;
    // What cmsReadTag() returns belongs to the link, so a duplicate is made whose texts can be
    // exchanged and freed.
    if (const auto *kept = static_cast<const cmsSEQ *>(cmsReadTag(link, cmsSigProfileSequenceDescTag)))
        sequence = cmsDupProfileSequenceDescription(kept);
    // The texts are matched to the entries by position, which holds only when the sequence has
    // exactly one entry per opened profile; otherwise the entries stay as Little CMS filled them.
    for (cmsUInt32Number i = 0; sequence && sequence->n == texts.size() && i < sequence->n; ++i) {
        cmsPSEQDESC &entry = sequence->seq[i];
        // A text that was read whole replaces the entry's own one. release() hands its ownership
        // to the sequence, which frees it later, so the old text is freed first and nothing is
        // freed twice.
        for (auto [text, whole] : {std::pair<cmsMLU **, Text *>{&entry.Manufacturer, &texts[i][0]},
                                   {&entry.Model, &texts[i][1]}, {&entry.Description, &texts[i][2]}}) {
            if (!*whole)
                continue;
            if (*text)
                cmsMLUfree(*text);
            *text = whole->release();
        }
    }
    // A link without a profile sequence counts as a failure too, since sequenced is then false.
    const bool sequenced = sequence && VkpIccWriter::writeProfileSequence(link, *sequence);
    if (sequence)
        cmsFreeProfileSequenceDescription(sequence);
    if (!sequenced) {
        cmsCloseProfile(link);
        qCDebug(lcColour, "The device link's profile sequence cannot be written");
        return NotPrepared;
    }
    cmsUInt32Number size = 0;
    QByteArray bytes;
    // Saving takes two passes: the first, without a buffer, only reports the size, and the second
    // fills the buffer of that size.
    bool ok = cmsSaveProfileToMem(link, nullptr, &size) && size > 0;
    if (ok) {
        bytes.resize(int(size));
        ok = cmsSaveProfileToMem(link, bytes.data(), &size);
    }
    cmsCloseProfile(link);
    if (!ok) {
        qCDebug(lcColour, "Little CMS cannot serialise the device link");
        return NotPrepared;
    }
    QString why;
    if (!SaveFile::write(outputFile, bytes.left(int(size)), &why)) {
        qCDebug(lcColour, "Cannot write the device link %s: %s", qPrintable(outputFile), qPrintable(why));
        return NotPrepared;
    }
    // Recorded only after the file has been written.
    record();
    return result;
}

cmsHPROFILE monitorProfile(const QWindow *window)
{
    return openMonitorProfile(window);
}

int CQSColorCalculator::prepareDisplayTransform(const QWindow *window)
{
    // Built once and then kept: while a display transform exists, the window passed in is not
    // looked at.
    if (displayTransform)
        return Ok;
    cmsHPROFILE xyz = cmsCreateXYZProfileTHR(context);
    cmsHPROFILE monitor = monitorProfile(window);
    // Relative colorimetric maps the white of the XYZ side to the monitor's white, and black point
    // compensation keeps dark colours apart on a monitor with a lighter black. A null result is
    // noticed by xyzToDisplayRgb(), which then answers NoTransform.
    displayTransform = cmsCreateTransformTHR(context, xyz, TYPE_XYZ_FLT, monitor, TYPE_RGB_FLT,
                                             INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_BLACKPOINTCOMPENSATION);
    cmsCloseProfile(xyz);
    cmsCloseProfile(monitor);
    return Ok;
}

int CQSColorCalculator::xyzToDisplayRgb(const float *xyz, float *rgb)
{
    if (!displayTransform) {
        qCDebug(lcColour, "Display colour without a display transform");
        return NoTransform;
    }
    // All three components are tested, since none of X, Y and Z can really be -1.
    if (!xyz || isNoData(xyz[0]) || isNoData(xyz[1]) || isNoData(xyz[2])) {
        rgb[0] = rgb[1] = rgb[2] = -1.0f;
        return Ok;
    }
    const float in[3] = {xyz[0] / 100.0f, xyz[1] / 100.0f, xyz[2] / 100.0f};
    float out[3];
    cmsDoTransform(displayTransform, in, out, 1);
    for (int i = 0; i < 3; ++i) {
        // The floating-point transform may leave 0 to 1 for colours outside the monitor's range,
        // so the result is clamped: 1.04 gives 265.2 and becomes 255, -0.02 becomes 0. Values
        // inside are not rounded, so 0.5 gives 127.5.
        const double v = double(out[i]) * 255.0;
        rgb[i] = float(v < 0.0 ? 0.0 : (v > 255.0 ? 255.0 : v));
    }
    return Ok;
}

int CQSColorCalculator::profileColorSpace(const QString &file)
{
    // Opened in the shared context, because the answer depends on the file alone and needs no
    // prepared calculator.
    cmsHPROFILE profile = openProfileFile(sharedContext(), file);
    if (!profile)
        return ColorDataUnsupported;
    const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
    cmsCloseProfile(profile);
    // Translates the profile's colour space into the suite's data type codes. Four generic
    // channels count as CMYK (13), so 17 is not returned, and CMY counts as three inks (16).
    // Spaces such as L*a*b* and XYZ end as unsupported.
    switch (space) {
    case cmsSigGrayData:
    case cmsSig1colorData:
    case cmsSigMCH1Data:
        return 14;
    case cmsSig2colorData:
    case cmsSigMCH2Data:
        return 15;
    case cmsSigCmyData:
    case cmsSig3colorData:
    case cmsSigMCH3Data:
        return 16;
    case cmsSigCmykData:
    case cmsSig4colorData:
    case cmsSigMCH4Data:
        return 13;
    case cmsSigRgbData:
        return 11;
    default:
        break;
    }
    static const cmsColorSpaceSignature colours[] = {
        cmsSig5colorData,  cmsSig6colorData,  cmsSig7colorData,  cmsSig8colorData,  cmsSig9colorData,  cmsSig10colorData,
        cmsSig11colorData, cmsSig12colorData, cmsSig13colorData, cmsSig14colorData, cmsSig15colorData};
    static const cmsColorSpaceSignature channels[] = {
        cmsSigMCH5Data, cmsSigMCH6Data, cmsSigMCH7Data, cmsSigMCH8Data, cmsSigMCH9Data, cmsSigMCHAData,
        cmsSigMCHBData, cmsSigMCHCData, cmsSigMCHDData, cmsSigMCHEData, cmsSigMCHFData};
    // Both arrays list the spaces from 5 to 15 channels in the same order, so the position gives
    // the code: i = 0 is five inks and 18, i = 10 is fifteen inks and 28. This fits the rule used
    // elsewhere that the channel count is the code minus 13.
    for (int i = 0; i < 11; ++i)
        if (space == colours[i] || space == channels[i])
            return 18 + i;
    return ColorDataUnsupported;
}
