#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>
#include <lcms2_plugin.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// A smooth synthetic press: each ink multiplies the paper's XYZ by a
// per-component factor that falls with its coverage (with dot gain).
void press(const double cmyk[4], const double paper[3], double xyz[3])
{
    static const double solid[4][3] = {{0.18, 0.30, 0.75}, {0.45, 0.20, 0.40}, {0.80, 0.85, 0.10}, {0.03, 0.03, 0.03}};
    for (int c = 0; c < 3; ++c) {
        double v = paper[c];
        for (int i = 0; i < 4; ++i) {
            const double dot = 1.0 - std::pow(1.0 - cmyk[i] / 100.0, 1.4);
            v *= 1.0 - dot * (1.0 - solid[i][c]);
        }
        xyz[c] = v;
    }
}

QByteArray chart(const double paper[3])
{
    QByteArray rows;
    int id = 0;
    const double levels[] = {0, 25, 50, 75, 100};
    for (double k : {0.0, 40.0, 70.0, 100.0})
        for (double c : levels)
            for (double m : levels)
                for (double y : levels) {
                    if (c + m + y + k > 320)
                        continue;
                    const double cmyk[4] = {c, m, y, k};
                    double xyz[3];
                    press(cmyk, paper, xyz);
                    rows += QByteArray::number(++id) + " " + QByteArray::number(c) + " " + QByteArray::number(m) + " " + QByteArray::number(y)
                        + " " + QByteArray::number(k) + " " + QByteArray::number(xyz[0], 'f', 4) + " " + QByteArray::number(xyz[1], 'f', 4) + " "
                        + QByteArray::number(xyz[2], 'f', 4) + "\n";
                }
    return "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z\nEND_DATA_FORMAT\n"
           "NUMBER_OF_SETS "
        + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

const double plainPaper[3] = {85.0, 88.0, 75.0};
// Bluer than D50 paper (b* about -6), as optical brighteners make it.
const double brightPaper[3] = {85.0, 88.0, 80.5};

int noProgress(int, int, void*)
{
    return 0;
}

int buildResult = 0;

QByteArray build(const QString& path, const double paper[3], const QMap<QByteArray, QByteArray>& keys)
{
    const QByteArray data = chart(paper);
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    vkpSetParameter(parameters, "DCSData", data.constData());
    vkpSetParameter(parameters, "PCSData", data.constData());
    vkpSetParameter(parameters, "ProfileSize", "0");
    vkpSetParameter(parameters, "InkTotal", "320");
    for (auto it = keys.begin(); it != keys.end(); ++it)
        vkpSetParameter(parameters, it.key().constData(), it.value().constData());
    vkpSetText(output, path.toUtf8().constData());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int result = vkpBuildProfile(parameters, output, noProgress, nullptr);
    vkpSetGlobalOption("MaxThreads", "0");
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    buildResult = result;
    if (result != 0)
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lab (relative, D50) through the profile's table of one intent and back
// through its colorimetric table: the colour that the rendering prints.
std::vector<double> printed(const QByteArray& bytes, const std::vector<double>& lab, int intent, std::vector<double>* cmyk = nullptr)
{
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM to = cmsCreateTransform(labProfile, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, intent, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM from = cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    const cmsUInt32Number n = cmsUInt32Number(lab.size() / 3);
    std::vector<double> device(4 * n), out(3 * n);
    cmsDoTransform(to, lab.data(), device.data(), n);
    cmsDoTransform(from, device.data(), out.data(), n);
    cmsDeleteTransform(to);
    cmsDeleteTransform(from);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(profile);
    if (cmyk)
        *cmyk = device;
    return out;
}

// sRGB through the printer profile (one intent) and back to L*a*b*.
std::vector<double> srgbPrinted(const QByteArray& bytes, const std::vector<double>& rgb, int intent)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM to = cmsCreateTransform(srgb, TYPE_RGB_DBL, profile, TYPE_CMYK_DBL, intent, cmsFLAGS_NOOPTIMIZE);
    cmsHTRANSFORM from = cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    const cmsUInt32Number n = cmsUInt32Number(rgb.size() / 3);
    std::vector<double> device(4 * n), out(3 * n);
    cmsDoTransform(to, rgb.data(), device.data(), n);
    cmsDoTransform(from, device.data(), out.data(), n);
    cmsDeleteTransform(to);
    cmsDeleteTransform(from);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(profile);
    cmsCloseProfile(srgb);
    return out;
}

std::vector<double> srgbLab(const std::vector<double>& rgb)
{
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(srgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    std::vector<double> out(rgb.size());
    cmsDoTransform(t, rgb.data(), out.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(srgb);
    return out;
}

double deltaE(const double* a, const double* b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Oklab hue (radians) of a D50 L*a*b*: hues that look alike keep their
// angle there, unlike CIELAB, where a blue losing chroma at a constant
// angle turns purple.
double oklabHue(const double* lab)
{
    const cmsCIELab l = {lab[0], lab[1], lab[2]};
    cmsCIEXYZ x;
    cmsLab2XYZ(cmsD50_XYZ(), &x, &l);
    // Bradford D50 to D65, then Oklab's cone responses.
    const double m[9] = {0.9555766, -0.0230393, 0.0631636, -0.0282895, 1.0099416, 0.0210077, 0.0122982, -0.0204830, 1.3299098};
    const double d65[3] = {m[0] * x.X + m[1] * x.Y + m[2] * x.Z, m[3] * x.X + m[4] * x.Y + m[5] * x.Z, m[6] * x.X + m[7] * x.Y + m[8] * x.Z};
    const double lms[3] = {std::cbrt(0.8189330101 * d65[0] + 0.3618667424 * d65[1] - 0.1288597137 * d65[2]),
                           std::cbrt(0.0329845436 * d65[0] + 0.9293118715 * d65[1] + 0.0361456387 * d65[2]),
                           std::cbrt(0.0482003018 * d65[0] + 0.2643662691 * d65[1] + 0.6338517070 * d65[2])};
    return std::atan2(0.0259040371 * lms[0] + 0.7827717662 * lms[1] - 0.8086757660 * lms[2],
                      1.9779984951 * lms[0] - 2.4285922050 * lms[1] + 0.4505937099 * lms[2]);
}

// Hue difference in degrees, judged in Oklab.
double hueDifference(const double* a, const double* b)
{
    double d = std::fabs(oklabHue(a) - oklabHue(b)) * 180.0 / pi;
    return d > 180.0 ? 360.0 - d : d;
}

// Absolute a*b* of a media-relative colour printed on a paper.
void absolute(const double rel[3], const double paper[3], double out[3])
{
    const cmsCIELab l = {rel[0], rel[1], rel[2]};
    cmsCIEXYZ x;
    cmsLab2XYZ(cmsD50_XYZ(), &x, &l);
    const cmsCIEXYZ a = {x.X * paper[0] / 100.0 / cmsD50_XYZ()->X, x.Y * paper[1] / 100.0, x.Z * paper[2] / 100.0 / cmsD50_XYZ()->Z};
    cmsCIELab o;
    cmsXYZ2Lab(cmsD50_XYZ(), &o, &a);
    out[0] = o.L;
    out[1] = o.a;
    out[2] = o.b;
}

// An RGB matrix profile with the given primaries (D65 white, gamma 2.2)
// written to path.
bool writeRgbProfile(const QString& path, const cmsCIExyYTRIPLE& primaries)
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* curves[3] = {gamma, gamma, gamma};
    cmsHPROFILE rgb = cmsCreateRGBProfile(&white, &primaries, curves);
    const bool ok = rgb && cmsSaveProfileToFile(rgb, path.toLocal8Bit().constData());
    if (rgb)
        cmsCloseProfile(rgb);
    cmsFreeToneCurve(gamma);
    return ok;
}

// Grid points of the colour table of a profile's tag; 0 when it has none.
int tableGrid(const QByteArray& bytes, cmsTagSignature tag)
{
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    int grid = 0;
    if (cmsPipeline* pipe = profile ? static_cast<cmsPipeline*>(cmsReadTag(profile, tag)) : nullptr)
        for (cmsStage* stage = cmsPipelineGetPtrToFirstStage(pipe); stage; stage = cmsStageNext(stage))
            if (cmsStageType(stage) == cmsSigCLutElemType)
                grid = int(static_cast<const _cmsStageCLutData*>(cmsStageData(stage))->Params->nSamples[0]);
    if (profile)
        cmsCloseProfile(profile);
    return grid;
}

} // namespace

class TestProfilerOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void compressionIsSmoothAndKeepsHue();
    void preserveSourceKeepsInGamutColours();
    void neutralizeOba();
    void purifiedBlackAndGrey();
    void measurementCorrection();
    void grayCorrection_data();
    void grayCorrection();
    void referenceGamut();
    void measurementScaling_data();
    void measurementScaling();
    void tableGrids();
    void saveProfilerInfo_data();
    void saveProfilerInfo();

private:
    QByteArray shared(const QString& name, const QMap<QByteArray, QByteArray>& keys);
    QByteArray standard()
    {
        return shared("standard.icc", {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"PerceptualCompressionMergeFactor", "0"}});
    }
    // A merge factor of 100 (strength 0) leaves the colours to the clip.
    QByteArray clipped()
    {
        return shared("clipped.icc", {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"PerceptualCompressionMergeFactor", "100"}});
    }
    QByteArray preserve()
    {
        return shared("preserve.icc", {{"PerceptualCompression", "30"}, {"PerceptualCompression2", "14"}, {"PerceptualCompressionMergeFactor", "0"}});
    }
    QTemporaryDir dir;
    QMap<QString, QByteArray> built;
};

void TestProfilerOptions::initTestCase()
{
    QVERIFY(dir.isValid());
}

// A build on the plain paper that several tests read is made once, when the first of
// them runs: each ctest entry runs a group of the tests and builds only what they read.
QByteArray TestProfilerOptions::shared(const QString& name, const QMap<QByteArray, QByteArray>& keys)
{
    QByteArray& bytes = built[name];
    if (bytes.isEmpty())
        bytes = build(dir.filePath(name), plainPaper, keys);
    return bytes;
}

// Chroma ramps of sRGB from grey out to its most saturated colours, beyond
// the press's gamut: the clip prints the outer steps as one colour, the
// compression keeps them apart, keeps their hue and makes no jumps.
void TestProfilerOptions::compressionIsSmoothAndKeepsHue()
{
    QVERIFY(!standard().isEmpty() && !clipped().isEmpty());
    constexpr int steps = 24;
    std::vector<double> rgb;
    const double ends[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& end : ends)
        for (int s = 0; s <= steps; ++s) {
            const double t = double(s) / steps;
            for (int c = 0; c < 3; ++c)
                rgb.push_back(0.5 * (1.0 - t) + end[c] * t);
        }
    const std::vector<double> source = srgbLab(rgb);
    QString where;
    // The largest hue shift along each ramp.
    auto measure = [&](const QByteArray& profile, double* flattest, double* steepest, double hue[6]) {
        const std::vector<double> out = srgbPrinted(profile, rgb, INTENT_PERCEPTUAL);
        *flattest = 1e9;
        *steepest = 0.0;
        for (int e = 0; e < 6; ++e) {
            hue[e] = 0.0;
            for (int s = 1; s <= steps; ++s) {
                const size_t i = size_t(e * (steps + 1) + s);
                const double ratio = deltaE(&out[3 * i], &out[3 * (i - 1)]) / deltaE(&source[3 * i], &source[3 * (i - 1)]);
                if (ratio > *steepest)
                    where = QString("ramp %1 step %2: %3 %4 %5 -> %6 %7 %8")
                                .arg(e)
                                .arg(s)
                                .arg(out[3 * i - 3], 0, 'f', 1)
                                .arg(out[3 * i - 2], 0, 'f', 1)
                                .arg(out[3 * i - 1], 0, 'f', 1)
                                .arg(out[3 * i], 0, 'f', 1)
                                .arg(out[3 * i + 1], 0, 'f', 1)
                                .arg(out[3 * i + 2], 0, 'f', 1);
                *steepest = std::max(*steepest, ratio);
                if (s > steps / 2)
                    *flattest = std::min(*flattest, ratio);
                if (std::hypot(source[3 * i + 1], source[3 * i + 2]) > 30.0)
                    hue[e] = std::max(hue[e], hueDifference(&out[3 * i], &source[3 * i]));
            }
        }
    };
    double flatClip, steepClip, hueClip[6], flat, steep, hue[6];
    measure(clipped(), &flatClip, &steepClip, hueClip);
    measure(standard(), &flat, &steep, hue);
    qDebug("neighbour step / source step: clip %.3f..%.2f (hue %.1f deg), compressed %.3f..%.2f", flatClip, steepClip,
           *std::max_element(hueClip, hueClip + 6), flat, steep);
    qDebug("hue shift per ramp (red, green, blue, cyan, magenta, yellow): %.1f %.1f %.1f %.1f %.1f %.1f deg", hue[0], hue[1], hue[2], hue[3], hue[4],
           hue[5]);
    qDebug("steepest step: %s", qPrintable(where));
    QVERIFY2(flatClip < 0.1, "the clip was expected to flatten the outer steps");
    // Lightness moves towards the printer's cusps at constant hue (as Oklab
    // judges it), so the steps stay within a small multiple of the source's
    // and out-of-gamut hues within a few degrees. (The lightest sRGB yellows still lose some
    // chroma at the very end of their ramp: they lie above the printer's
    // yellow cusp.)
    QVERIFY(flat > 0.05);
    // In-gamut colours keep their colorimetric rendering up to 70 % of the
    // printer's chroma; the lightest yellows, above this press's yellow
    // cusp, move down to it gradually instead of meeting its narrowing top
    // in their very last step.
    QVERIFY(steep < 3.0);
    QVERIFY(*std::max_element(hue, hue + 6) < 5.0);
}

// Colours well inside the gamut print as measured with "Preserve Source",
// and with "Standard" too: only the colours beyond the gamut and a band
// just inside it are compressed.
void TestProfilerOptions::preserveSourceKeepsInGamutColours()
{
    QVERIFY(!standard().isEmpty() && !preserve().isEmpty());
    // Colours that the colorimetric intent prints as they are, at a good
    // part of the press's chroma.
    std::vector<double> candidates, lab;
    for (double l : {50.0, 60.0, 70.0})
        for (double c : {35.0, 45.0, 55.0})
            for (int h = 0; h < 360; h += 20)
                candidates.insert(candidates.end(), {l, c * std::cos(h * pi / 180.0), c * std::sin(h * pi / 180.0)});
    const std::vector<double> colorimetric = printed(standard(), candidates, INTENT_RELATIVE_COLORIMETRIC);
    for (size_t i = 0; i < candidates.size() / 3; ++i)
        if (deltaE(&colorimetric[3 * i], &candidates[3 * i]) < 1.0)
            lab.insert(lab.end(), &candidates[3 * i], &candidates[3 * i] + 3);
    QVERIFY(lab.size() >= 3 * 10);
    auto average = [&](const QByteArray& profile) {
        const std::vector<double> out = printed(profile, lab, INTENT_PERCEPTUAL);
        double sum = 0.0;
        for (size_t i = 0; i < lab.size() / 3; ++i)
            sum += deltaE(&out[3 * i], &lab[3 * i]);
        return sum / double(lab.size() / 3);
    };
    const double kept = average(preserve()), standardShift = average(standard());
    qDebug("shift of in-gamut colours: Preserve Source %.2f, Standard %.2f", kept, standardShift);
    QVERIFY(kept < 0.5);
    QVERIFY(standardShift < 1.0);
}

// On a brightened (bluish) paper, "Neutralize OBA" prints greys neutral in
// absolute terms instead of tinted like the paper; the paper itself stays
// without ink in every intent.
void TestProfilerOptions::neutralizeOba()
{
    QVERIFY(!standard().isEmpty() && !preserve().isEmpty());
    const QByteArray tinted = build(dir.filePath("oba_standard.icc"), brightPaper,
                                    {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"SaturationCompression", "14"},
                                     {"SaturationCompression2", "10"}});
    const QByteArray neutral = build(dir.filePath("oba_neutral.icc"), brightPaper,
                                     {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "16"}, {"PerceptualCompressionMergeFactor", "100"},
                                      {"SaturationCompression", "14"}, {"SaturationCompression2", "16"}, {"SaturationCompressionMergeFactor", "100"}});
    QVERIFY(!tinted.isEmpty() && !neutral.isEmpty());
    const std::vector<double> greys = {80.0, 0.0, 0.0, 60.0, 0.0, 0.0, 40.0, 0.0, 0.0};
    for (int intent : {INTENT_PERCEPTUAL, INTENT_SATURATION}) {
        const std::vector<double> a = printed(tinted, greys, intent), b = printed(neutral, greys, intent);
        for (size_t i = 0; i < greys.size() / 3; ++i) {
            double absTinted[3], absNeutral[3];
            absolute(&a[3 * i], brightPaper, absTinted);
            absolute(&b[3 * i], brightPaper, absNeutral);
            const double before = std::hypot(absTinted[1], absTinted[2]), after = std::hypot(absNeutral[1], absNeutral[2]);
            qDebug("intent %d, L* %.0f: absolute chroma %.2f standard, %.2f neutralised", intent, greys[3 * i], before, after);
            QVERIFY(before > 2.5);
            QVERIFY(after < 0.4 * before);
        }
    }
    const std::vector<double> white = {100.0, 0.0, 0.0};
    for (const QByteArray& profile : {tinted, neutral, standard(), preserve()})
        for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
            std::vector<double> cmyk;
            printed(profile, white, intent, &cmyk);
            for (double v : cmyk)
                QVERIFY2(v < 0.5, qPrintable(QString("intent %1: %2").arg(intent).arg(v)));
        }
}

// "Purify Grey" prints every grey of its table with black ink alone (and so
// its black too); "Purify Black" prints the table's black, and in the
// colorimetric table every grey darker than black ink, with black ink alone,
// the perceptual and saturation tables taking black ink's lightness as their
// black point. Without them the dark greys are built with all four inks.
void TestProfilerOptions::purifiedBlackAndGrey()
{
    QVERIFY(!standard().isEmpty());
    const QByteArray pure = build(dir.filePath("pure.icc"), plainPaper,
                                  {{"PerceptualExceptions", "5"}, {"SaturationExceptions", "1"}, {"ColorimetricExceptions", "4"}});
    QVERIFY(!pure.isEmpty());
    auto cmy = [](const std::vector<double>& cmyk, size_t i) { return std::max({cmyk[4 * i], cmyk[4 * i + 1], cmyk[4 * i + 2]}); };
    const std::vector<double> greys = {90, 0, 0, 70, 0, 0, 50, 0, 0, 30, 0, 0, 0, 0, 0};
    const size_t count = greys.size() / 3;
    std::vector<double> plain, purified;
    double plainDarkCmy = 0.0;
    for (int intent : {INTENT_PERCEPTUAL, INTENT_RELATIVE_COLORIMETRIC, INTENT_SATURATION}) {
        printed(standard(), greys, intent, &plain);
        const std::vector<double> lab = printed(pure, greys, intent, &purified);
        plainDarkCmy = std::max(plainDarkCmy, cmy(plain, count - 1));
        const bool greyPure = intent != INTENT_SATURATION;
        for (size_t i = 0; i < count; ++i) {
            const QString where = QString("intent %1, L* %2: %3 %4 %5 %6")
                                      .arg(intent)
                                      .arg(greys[3 * i])
                                      .arg(purified[4 * i])
                                      .arg(purified[4 * i + 1])
                                      .arg(purified[4 * i + 2])
                                      .arg(purified[4 * i + 3]);
            const bool black = i == count - 1;
            if (greyPure || black) {
                QVERIFY2(cmy(purified, i) < 1.0, qPrintable(where));
                QVERIFY2(purified[4 * i + 3] > 5.0, qPrintable(where));
            }
            if (black && intent != INTENT_RELATIVE_COLORIMETRIC)
                QVERIFY2(purified[4 * i + 3] > 98.0, qPrintable(where));
        }
        // Grey stays grey: K alone in place of the balanced mixture.
        for (size_t i = 0; i + 1 < count; ++i)
            QVERIFY(std::hypot(lab[3 * i + 1], lab[3 * i + 2]) < 4.0);
    }
    QVERIFY(plainDarkCmy > 10.0);
}

// FOGRA39L with measurement noise and a few gross misreadings: the
// correction brings the profile closer to the clean data, and leaves a
// profile of the clean data as good as it was.
void TestProfilerOptions::measurementCorrection()
{
    const char* const fogra39 = "/usr/share/color/icc/FOGRA39L.ti3";
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, fogra39);
    if (!it8)
        QSKIP("icc-profiles-free is not installed");
    const int count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    std::vector<double> device, clean;
    for (int r = 0; r < count; ++r) {
        for (int c = 1; c <= 4; ++c)
            device.push_back(cmsIT8GetDataRowColDbl(it8, r, c));
        for (int c = 8; c <= 10; ++c)
            clean.push_back(cmsIT8GetDataRowColDbl(it8, r, c));
    }
    cmsIT8Free(it8);
    QCOMPARE(int(clean.size()), 3 * count);
    // Noise of about 0.5 per L*a*b* component, and every 150th patch read
    // grossly wrong.
    std::vector<double> noisy = clean;
    unsigned state = 12345u;
    auto uniform = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1u << 24) - 0.5;
    };
    // The paper is measured many times over in practice: no noise there.
    for (int r = 0; r < count; ++r)
        if (device[4 * r] + device[4 * r + 1] + device[4 * r + 2] + device[4 * r + 3] > 0.0)
            for (int c = 0; c < 3; ++c)
                noisy[3 * r + c] += 1.7 * (uniform() + uniform() + uniform());
    int outliers = 0;
    for (int r = 75; r < count; r += 150, ++outliers) {
        noisy[3 * r] += r % 300 < 150 ? 15.0 : -12.0;
        noisy[3 * r + 1] += 10.0;
    }
    auto text = [&](const std::vector<double>& lab) {
        QByteArray rows;
        for (int r = 0; r < count; ++r) {
            rows += QByteArray::number(r + 1);
            for (int c = 0; c < 4; ++c)
                rows += " " + QByteArray::number(device[4 * r + c]);
            for (int c = 0; c < 3; ++c)
                rows += " " + QByteArray::number(lab[3 * r + c], 'f', 3);
            rows += "\n";
        }
        return "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
               "NUMBER_OF_SETS "
            + QByteArray::number(count) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
    };
    auto error = [&](const std::vector<double>& lab, bool corrected) {
        const QByteArray data = text(lab);
        vkpParameters parameters = vkpCreateParameters();
        vkpText output = vkpCreateText();
        vkpSetParameter(parameters, "DCSData", data.constData());
        vkpSetParameter(parameters, "PCSData", data.constData());
        vkpSetParameter(parameters, "ProfileSize", "0");
        if (corrected)
            vkpSetParameter(parameters, "MeasurementCorrection", "7");
        const QString path = dir.filePath(QString("fogra39_%1_%2.icc").arg(&lab == &clean).arg(corrected));
        vkpSetText(output, path.toUtf8().constData());
        vkpSetGlobalOption("MaxThreads", "-1");
        const int result = vkpBuildProfile(parameters, output, noProgress, nullptr);
        vkpSetGlobalOption("MaxThreads", "0");
        vkpFreeText(output);
        vkpFreeParameters(parameters);
        if (result != 0)
            return 1e9;
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        // The profile against the clean data, media-relative like the profile.
        cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM t = cmsCreateTransform(profile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        std::vector<double> out(3 * size_t(count));
        cmsDoTransform(t, device.data(), out.data(), cmsUInt32Number(count));
        cmsDeleteTransform(t);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(profile);
        double sum = 0.0;
        for (int r = 0; r < count; ++r) {
            const cmsCIELab a = {out[3 * r], out[3 * r + 1], out[3 * r + 2]}, b = {clean[3 * r], clean[3 * r + 1], clean[3 * r + 2]};
            sum += cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
        }
        return sum / count;
    };
    const double noisyPlain = error(noisy, false), noisyCorrected = error(noisy, true);
    const double cleanPlain = error(clean, false), cleanCorrected = error(clean, true);
    qDebug("average dE00 to the clean data (%d outliers): noisy %.3f, corrected %.3f; clean %.3f, corrected %.3f", outliers, noisyPlain,
           noisyCorrected, cleanPlain, cleanCorrected);
    QVERIFY(noisyCorrected < noisyPlain - 0.05);
    QVERIFY(cleanCorrected <= cleanPlain + 0.01);
}

// Grey correction of a rendering table: slightly tinted greys print
// nearer neutral, colours of some chroma as before.
void TestProfilerOptions::grayCorrection_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("intent");
    QTest::newRow("perceptual") << QByteArray("PerceptualGrayCorrection") << int(INTENT_PERCEPTUAL);
    QTest::newRow("saturation") << QByteArray("SaturationGrayCorrection") << int(INTENT_SATURATION);
}

void TestProfilerOptions::grayCorrection()
{
    QFETCH(QByteArray, key);
    QFETCH(int, intent);
    const QMap<QByteArray, QByteArray> keys = {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"PerceptualCompressionMergeFactor", "0"}};
    // Rendering tables fine enough to show the greys' neighbourhood.
    QMap<QByteArray, QByteArray> plain = keys;
    plain["GridB2A0"] = plain["GridB2A2"] = "33";
    QMap<QByteArray, QByteArray> corrected = plain;
    corrected[key] = "100";
    // The same for both rows.
    const QByteArray without = shared("grey_without.icc", plain);
    const QByteArray with = build(dir.filePath(key + ".icc"), plainPaper, corrected);
    QVERIFY(!with.isEmpty() && !without.isEmpty());
    std::vector<double> tinted, vivid;
    for (double l : {35.0, 55.0, 75.0})
        for (int h = 0; h < 360; h += 45) {
            const double a = h * pi / 180.0;
            tinted.insert(tinted.end(), {l, 4.0 * std::cos(a), 4.0 * std::sin(a)});
            vivid.insert(vivid.end(), {l, 25.0 * std::cos(a), 25.0 * std::sin(a)});
        }
    auto chroma = [&](const QByteArray& profile, const std::vector<double>& lab) {
        const std::vector<double> out = printed(profile, lab, intent);
        double sum = 0.0;
        for (size_t i = 0; i < out.size() / 3; ++i)
            sum += std::hypot(out[3 * i + 1], out[3 * i + 2]);
        return sum / (out.size() / 3);
    };
    const double before = chroma(without, tinted), after = chroma(with, tinted);
    qDebug("tinted greys print with chroma %.2f, %.2f with %s 100", before, after, key.constData());
    QVERIFY(after < 0.5 * before);
    QVERIFY(std::fabs(chroma(with, vivid) - chroma(without, vivid)) < 1.0);
}

// The rendering tables compress from the reference gamut the setting
// names: a reference smaller than the press leaves its colours as they
// are, the built-in wide one compresses them; "RefGamutProfile" comes
// before "RefProfile"; a reference that cannot be read fails the build.
void TestProfilerOptions::referenceGamut()
{
    QVERIFY(!standard().isEmpty());
    const QString small = dir.filePath("small.icc"), wide = dir.filePath("wide.icc");
    QVERIFY(writeRgbProfile(small, {{0.40, 0.33, 1.0}, {0.30, 0.42, 1.0}, {0.27, 0.26, 1.0}}));
    QVERIFY(writeRgbProfile(wide, {{0.7347, 0.2653, 1.0}, {0.1152, 0.8264, 1.0}, {0.1566, 0.0177, 1.0}}));
    const QMap<QByteArray, QByteArray> keys = {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"PerceptualCompressionMergeFactor", "0"}};
    QMap<QByteArray, QByteArray> smallKeys = keys, bothKeys = keys, missingKeys = keys;
    smallKeys["RefProfile"] = small.toUtf8();
    bothKeys["RefProfile"] = small.toUtf8();
    bothKeys["RefGamutProfile"] = wide.toUtf8();
    missingKeys["RefGamutProfile"] = dir.filePath("missing.icc").toUtf8();
    const QByteArray fromSmall = build(dir.filePath("refSmall.icc"), plainPaper, smallKeys);
    const QByteArray fromWide = build(dir.filePath("refWide.icc"), plainPaper, bothKeys);
    QVERIFY(!fromSmall.isEmpty() && !fromWide.isEmpty());
    // Mid-chroma colours well within the press: how far the perceptual
    // table moves them from the colorimetric one.
    std::vector<double> labs;
    for (double l : {45.0, 65.0})
        for (int h = 0; h < 360; h += 30)
            labs.insert(labs.end(), {l, 22.0 * std::cos(h * pi / 180.0), 22.0 * std::sin(h * pi / 180.0)});
    auto moved = [&](const QByteArray& profile) {
        const std::vector<double> perceptual = printed(profile, labs, INTENT_PERCEPTUAL);
        const std::vector<double> colorimetric = printed(profile, labs, INTENT_RELATIVE_COLORIMETRIC);
        double sum = 0.0;
        for (size_t i = 0; i < labs.size() / 3; ++i)
            sum += deltaE(&perceptual[3 * i], &colorimetric[3 * i]);
        return sum / (labs.size() / 3);
    };
    const double bySmall = moved(fromSmall), byBuiltIn = moved(standard()), byWide = moved(fromWide);
    qDebug("perceptual moves mid-chroma colours by %.2f (small reference), %.2f (built-in), %.2f (wide reference)", bySmall, byBuiltIn, byWide);
    QVERIFY(bySmall < 0.5 * byBuiltIn);
    QVERIFY(byWide > 2.0 * bySmall);

    const QString failed = dir.filePath("refMissing.icc");
    QVERIFY(build(failed, plainPaper, missingKeys).isEmpty());
    QCOMPARE(buildResult, int(vkpErrorProfile));
    QVERIFY(!QFile::exists(failed));
}

// The substrate correction's scaling: "ISO15339" keeps the darkest colour
// where it was measured (so relative to the new paper it moves), "XYZ"
// scales every colour with the paper (relative colours stay); another
// word is refused.
void TestProfilerOptions::measurementScaling_data()
{
    QTest::addColumn<QByteArray>("scaling");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("blackMoves");
    QTest::newRow("default") << QByteArray() << 0 << true;
    QTest::newRow("ISO15339") << QByteArray("ISO15339") << 0 << true;
    QTest::newRow("XYZ") << QByteArray("XYZ") << 0 << false;
    QTest::newRow("unknown") << QByteArray("Paper") << int(vkpErrorInvalidArgument) << false;
}

void TestProfilerOptions::measurementScaling()
{
    QVERIFY(!standard().isEmpty());
    QFETCH(QByteArray, scaling);
    QFETCH(int, result);
    QFETCH(bool, blackMoves);
    QMap<QByteArray, QByteArray> keys = {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "10"}, {"PerceptualCompressionMergeFactor", "0"},
                                         {"WhiteXYZCorrection", "88 1 -2 Lab"}};
    if (!scaling.isEmpty())
        keys["MeasurementScaling"] = scaling;
    const QByteArray bytes = build(dir.filePath("scaling_" + QString::fromLatin1(QTest::currentDataTag()) + ".icc"), plainPaper, keys);
    QCOMPARE(buildResult, result);
    if (result != 0)
        return;
    // The darkest patch of the chart, media-relative through AToB1.
    auto black = [](const QByteArray& profile, double lab[3]) {
        cmsHPROFILE p = cmsOpenProfileFromMem(profile.constData(), cmsUInt32Number(profile.size()));
        cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
        const double cmyk[4] = {70, 75, 75, 100};
        cmsDoTransform(t, cmyk, lab, 1);
        cmsDeleteTransform(t);
        cmsCloseProfile(labProfile);
        cmsCloseProfile(p);
    };
    double corrected[3], measured[3];
    black(bytes, corrected);
    black(standard(), measured);
    const double moved = deltaE(corrected, measured);
    qDebug("relative black moves by %.2f", moved);
    QCOMPARE(moved > 1.0, blackMoves);
    if (!blackMoves)
        QVERIFY(moved < 0.3);
}

// Each table's own grid key sizes it; the saturation forward table then is
// a table of its own rather than the perceptual one's twin.
void TestProfilerOptions::tableGrids()
{
    QVERIFY(!standard().isEmpty());
    const QByteArray bytes = build(dir.filePath("grids.icc"), plainPaper,
                                   {{"GridA2B0", "5"}, {"GridA2B2", "7"}, {"GridB2A0", "9"}, {"GridB2A2", "11"}, {"GridB2A1", "0"}});
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(tableGrid(bytes, cmsSigAToB0Tag), 5);
    QCOMPARE(tableGrid(bytes, cmsSigAToB2Tag), 7);
    QCOMPARE(tableGrid(bytes, cmsSigBToA0Tag), 9);
    QCOMPARE(tableGrid(bytes, cmsSigBToA1Tag), tableGrid(standard(), cmsSigBToA1Tag));
    QCOMPARE(tableGrid(bytes, cmsSigBToA2Tag), 11);
    // "0" asks for nothing of its own: the sizes of the profile size.
    QCOMPARE(tableGrid(standard(), cmsSigAToB2Tag), tableGrid(standard(), cmsSigAToB0Tag));
    // The saturation forward table inverts the saturation mapping: a
    // saturated print reads back as a more saturated colour than through
    // the perceptual table.
    cmsHPROFILE p = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    double lab[2][3];
    const double cmyk[4] = {0, 100, 100, 0};
    for (int i = 0; i < 2; ++i) {
        cmsHTRANSFORM t = cmsCreateTransform(p, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, i == 0 ? INTENT_PERCEPTUAL : INTENT_SATURATION,
                                             cmsFLAGS_NOOPTIMIZE);
        cmsDoTransform(t, cmyk, lab[i], 1);
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(labProfile);
    cmsCloseProfile(p);
    QVERIFY(std::hypot(lab[1][1], lab[1][2]) != std::hypot(lab[0][1], lab[0][2]));
}

// "SaveProfilerInfo" 1 leaves the build's keys beside the profile, without
// the measurement data; 0 leaves nothing.
void TestProfilerOptions::saveProfilerInfo_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("written");
    QTest::newRow("on") << QByteArray("1") << true;
    QTest::newRow("off") << QByteArray("0") << false;
}

void TestProfilerOptions::saveProfilerInfo()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, written);
    const QString path = dir.filePath("info_" + value + ".icc");
    QVERIFY(!build(path, plainPaper, {{"SaveProfilerInfo", value}, {"GridB2A1", "9"}, {"GridA2B1", "5"}}).isEmpty());
    QFile info(path + ".parameters.txt");
    QCOMPARE(info.exists(), written);
    if (!written)
        return;
    QVERIFY(info.open(QIODevice::ReadOnly));
    const QByteArray text = info.readAll();
    QVERIFY(text.contains("SaveProfilerInfo=1"));
    QVERIFY(text.contains("GridB2A1=9"));
    QVERIFY(!text.contains("CMYK_C"));
}

QTEST_GUILESS_MAIN(TestProfilerOptions)
#include "tst_profileroptions.moc"
