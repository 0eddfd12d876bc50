#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

const char* const fogra39 = "/usr/share/color/icc/FOGRA39L.ti3";
const char* const fogra40 = "/usr/share/color/icc/FOGRA40L.ti3";
const char* const tr005 = "/usr/share/color/icc/TR005.ti3";
const char* const adobeRgb = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";

int noProgress(int, int, void*)
{
    return 0;
}

using Keys = QMap<QByteArray, QByteArray>;
// The keys the window's "Preserve Source" sends.
const Keys preserveSource = {{"PerceptualCompression", "30"}, {"PerceptualCompression2", "14"}};

// FOGRA39L (or other data) with the shipped "Printer CMYK" setting and the
// further keys.
QByteArray build(const QString& path, const Keys& keys, const char* measurements = fogra39)
{
    QFile data(measurements);
    if (!data.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = data.readAll();
    vkpParameters parameters = vkpCreateParameters();
    vkpText setting = vkpCreateText();
    vkpSetText(setting, QS_SOURCE_DIR "/resources/files/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt");
    const int loaded = vkpLoadParameters(parameters, setting);
    vkpFreeText(setting);
    vkpSetParameter(parameters, "DCSData", text.constData());
    vkpSetParameter(parameters, "PCSData", text.constData());
    for (auto it = keys.begin(); it != keys.end(); ++it)
        vkpSetParameter(parameters, it.key().constData(), it.value().constData());
    vkpText output = vkpCreateText();
    vkpSetText(output, path.toUtf8().constData());
    vkpSetGlobalOption("MaxThreads", "-1");
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    vkpSetGlobalOption("MaxThreads", "0");
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    if (loaded != 0 || built != 0)
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Oklab hue (degrees) of a D50 L*a*b*: hues that look alike keep their angle
// there, unlike CIELAB, where a blue losing chroma at a constant angle turns
// purple.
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
                      1.9779984951 * lms[0] - 2.4285922050 * lms[1] + 0.4505937099 * lms[2])
        * 180.0 / M_PI;
}

double hueDifference(double a, double b)
{
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

double de00(const double* a, const double* b)
{
    const cmsCIELab x = {a[0], a[1], a[2]}, y = {b[0], b[1], b[2]};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// A printer profile and a source (sRGB when no file is named) with the
// transforms that the checks need.
class Printing
{
public:
    Printing(const QByteArray& printer, const char* sourceFile = nullptr)
    {
        source = sourceFile ? cmsOpenProfileFromFile(sourceFile, "r") : cmsCreate_sRGBProfile();
        profile = cmsOpenProfileFromMem(printer.constData(), cmsUInt32Number(printer.size()));
        lab = cmsCreateLab4Profile(nullptr);
        if (!source || !profile || !lab)
            return;
        const cmsUInt32Number flags = cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE;
        toLab = cmsCreateTransform(source, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        perceptual = cmsCreateTransform(source, TYPE_RGB_DBL, profile, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, flags);
        labPerceptual = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, flags);
        colorimetric = cmsCreateTransform(lab, TYPE_Lab_DBL, profile, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        printed = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, flags);
        perceptualForward = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, flags);
    }
    ~Printing()
    {
        for (cmsHTRANSFORM t : {toLab, perceptual, labPerceptual, colorimetric, printed, perceptualForward})
            if (t)
                cmsDeleteTransform(t);
        for (cmsHPROFILE p : {source, profile, lab})
            if (p)
                cmsCloseProfile(p);
    }
    bool ok() const { return toLab && perceptual && labPerceptual && colorimetric && printed && perceptualForward; }
    // Source RGB (0..1) as L*a*b*.
    void sourceLab(const double rgb[3], double out[3]) const { cmsDoTransform(toLab, rgb, out, 1); }
    // What the perceptual table prints for source RGB.
    void perceptualLab(const double rgb[3], double out[3]) const
    {
        double cmyk[4];
        cmsDoTransform(perceptual, rgb, cmyk, 1);
        cmsDoTransform(printed, cmyk, out, 1);
    }
    // What the perceptual table prints for L*a*b*.
    void perceptualOfLab(const double in[3], double out[3], double cmyk[4] = nullptr) const
    {
        double device[4];
        cmsDoTransform(labPerceptual, in, device, 1);
        cmsDoTransform(printed, device, out, 1);
        if (cmyk)
            std::copy(device, device + 4, cmyk);
    }
    // What the colorimetric table prints for L*a*b*.
    void colorimetricLab(const double in[3], double out[3]) const
    {
        double cmyk[4];
        cmsDoTransform(colorimetric, in, cmyk, 1);
        cmsDoTransform(printed, cmyk, out, 1);
    }
    // What inks (0..100) print, read through the colorimetric table.
    void printedLab(const double cmyk[4], double out[3]) const { cmsDoTransform(printed, cmyk, out, 1); }
    // L*a*b* through the perceptual table and back through the
    // perceptual forward table.
    void perceptualRoundTrip(const double in[3], double out[3]) const
    {
        double cmyk[4];
        cmsDoTransform(labPerceptual, in, cmyk, 1);
        cmsDoTransform(perceptualForward, cmyk, out, 1);
    }

private:
    cmsHPROFILE source = nullptr, profile = nullptr, lab = nullptr;
    cmsHTRANSFORM toLab = nullptr, perceptual = nullptr, labPerceptual = nullptr, colorimetric = nullptr, printed = nullptr;
    cmsHTRANSFORM perceptualForward = nullptr;
};

// The source's corners: the three primaries, the three secondaries.
const double corners[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};

// What the perceptual table prints along the ramp from white to a corner of
// the source (6: mid grey) and on to black, in 64 steps.
std::vector<double> printedRamp(const Printing& p, int e)
{
    std::vector<double> ramp;
    for (int s = 0; s <= 64; ++s) {
        double rgb[3], out[3];
        for (int c = 0; c < 3; ++c) {
            const double corner = e < 6 ? corners[e][c] : 0.5;
            rgb[c] = s <= 32 ? 1.0 + (corner - 1.0) * s / 32.0 : corner * (64 - s) / 32.0;
        }
        p.perceptualLab(rgb, out);
        ramp.insert(ramp.end(), out, out + 3);
    }
    return ramp;
}

// The largest rise of L* that the perceptual table prints along the ramps
// from white to each corner of the source and on to black (from corner
// first on), and along the grey ramp, with where it is.
double largestRise(const Printing& p, int first, QString* where)
{
    double largest = 0.0;
    for (int e = first; e < 7; ++e) {
        const std::vector<double> ramp = printedRamp(p, e);
        for (int s = 1; s <= 64; ++s)
            if (ramp[3 * s] - ramp[3 * s - 3] > largest) {
                largest = ramp[3 * s] - ramp[3 * s - 3];
                *where = QStringLiteral("ramp %1, step %2: L* %3 after %4").arg(e).arg(s).arg(ramp[3 * s], 0, 'f', 2).arg(ramp[3 * s - 3], 0, 'f', 2);
            }
    }
    return largest;
}

// The largest L*a*b* step of a printed ramp over the mean of its two
// neighbours, each half (white to the corner, the corner to black) on its
// own; steps shorter than half a unit are judged against half a unit.
double largestStepRatio(const std::vector<double>& ramp, int* at)
{
    std::vector<double> steps;
    for (size_t s = 3; s < ramp.size(); s += 3)
        steps.push_back(std::sqrt((ramp[s] - ramp[s - 3]) * (ramp[s] - ramp[s - 3]) + (ramp[s + 1] - ramp[s - 2]) * (ramp[s + 1] - ramp[s - 2])
                                  + (ramp[s + 2] - ramp[s - 1]) * (ramp[s + 2] - ramp[s - 1])));
    double worst = 0.0;
    for (int i = 1; i + 1 < static_cast<int>(steps.size()); ++i) {
        if (i == 31 || i == 32)
            continue;
        const double ratio = steps[i] / std::max(0.5, 0.5 * (steps[i - 1] + steps[i + 1]));
        if (ratio > worst) {
            worst = ratio;
            *at = i + 1;
        }
    }
    return worst;
}

} // namespace

class TestPerceptual : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void inGamutColoursKeepTheirRendering_data();
    void inGamutColoursKeepTheirRendering();
    void rampsDarkenToBlack_data();
    void rampsDarkenToBlack();
    void primariesKeepTheirHue_data();
    void primariesKeepTheirHue();
    void sourceRampsStayMonotone_data();
    void sourceRampsStayMonotone();
    void rampStepsAreEven_data();
    void rampStepsAreEven();
    void fogra40StepsAreEven_data();
    void fogra40StepsAreEven();
    void cornersHaveNoClippedFlats_data();
    void cornersHaveNoClippedFlats();
    void perceptualBlackIsNeutral_data();
    void perceptualBlackIsNeutral();

private:
    // The profile of FOGRA39L with one of the window's gamut methods
    // ("Standard", "Preserve Source", "Purify Black", "Neutralize OBA"),
    // and the Standard (or Preserve Source) profile of FOGRA40L, each built
    // when a test first needs it (empty when the data set is missing).
    const QByteArray& fogra39Profile(const QString& method);
    const QByteArray& fogra40Profile(bool preserve = false);
    // Any other data set and keys, built when first needed.
    const QByteArray& profile(const QString& name, const char* measurements, const Keys& keys);

    QTemporaryDir dir;
    QMap<QString, QByteArray> profiles;
};

const QByteArray& TestPerceptual::fogra39Profile(const QString& method)
{
    static const QMap<QString, Keys> methods = {
        {"Standard", {}},
        {"Preserve Source", preserveSource},
        {"Purify Black", {{"PerceptualExceptions", "1"}}},
        {"Neutralize OBA", {{"PerceptualCompression", "14"}, {"PerceptualCompression2", "16"}, {"PerceptualCompressionMergeFactor", "50"}}}};
    return profile(method, fogra39, methods.value(method));
}

const QByteArray& TestPerceptual::fogra40Profile(bool preserve)
{
    return profile(preserve ? "Preserve Source, FOGRA40L" : "Standard, FOGRA40L", fogra40, preserve ? preserveSource : Keys());
}

const QByteArray& TestPerceptual::profile(const QString& name, const char* measurements, const Keys& keys)
{
    QByteArray& built = profiles[name];
    if (built.isEmpty() && QFile::exists(measurements))
        built = build(dir.filePath(QString::number(profiles.size()) + ".icc"), keys, measurements);
    return built;
}

void TestPerceptual::initTestCase()
{
    if (!QFile::exists(fogra39))
        QSKIP("icc-profiles-free is not installed");
    QVERIFY(dir.isValid());
}

void TestPerceptual::inGamutColoursKeepTheirRendering_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("percentile95");
    QTest::newRow("Standard, sRGB") << "Standard" << QString() << 1.0 << 2.0;
    QTest::newRow("Standard, Adobe RGB") << "Standard" << QString(adobeRgb) << 1.0 << 2.0;
    QTest::newRow("Preserve Source, sRGB") << "Preserve Source" << QString() << 0.5 << 2.0;
}

// Source colours well inside the press's gamut print through the
// perceptual table as the colorimetric table prints them: the mapping
// compresses only what lies outside and a band just inside.
void TestPerceptual::inGamutColoursKeepTheirRendering()
{
    QFETCH(QString, method);
    QFETCH(QString, source);
    QFETCH(double, mean);
    QFETCH(double, percentile95);
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    const QByteArray sourceFile = source.toLocal8Bit();
    const Printing p(fogra39Profile(method), source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    std::vector<double> errors;
    constexpr int n = 12;
    for (int r = 0; r <= n; ++r)
        for (int g = 0; g <= n; ++g)
            for (int b = 0; b <= n; ++b) {
                const double rgb[3] = {double(r) / n, double(g) / n, double(b) / n};
                double lab[3];
                p.sourceLab(rgb, lab);
                // Well inside: the colour, 25 % more chromatic, and 4 L*
                // lighter and darker, all printed within 1 by the
                // colorimetric table.
                bool inside = true;
                for (int probe = 0; probe < 4 && inside; ++probe) {
                    double q[3] = {lab[0], lab[1], lab[2]}, back[3];
                    if (probe == 1)
                        q[1] *= 1.25, q[2] *= 1.25;
                    q[0] += probe == 2 ? 4.0 : probe == 3 ? -4.0 : 0.0;
                    p.colorimetricLab(q, back);
                    inside = de00(q, back) < 1.0;
                }
                if (!inside)
                    continue;
                double colorimetric[3], perceptual[3];
                p.colorimetricLab(lab, colorimetric);
                p.perceptualLab(rgb, perceptual);
                errors.push_back(de00(colorimetric, perceptual));
            }
    QVERIFY(errors.size() > 100);
    std::sort(errors.begin(), errors.end());
    double sum = 0.0;
    for (double e : errors)
        sum += e;
    const double average = sum / errors.size(), p95 = errors[size_t(0.95 * (errors.size() - 1))];
    qDebug("%d colours well inside: CIEDE2000 from the colorimetric rendering %.2f mean, %.2f 95th percentile, %.2f largest",
           int(errors.size()), average, p95, errors.back());
    QVERIFY(average <= mean);
    QVERIFY(p95 <= percentile95);
}

void TestPerceptual::rampsDarkenToBlack_data()
{
    QTest::addColumn<QString>("method");
    QTest::newRow("Standard") << "Standard";
    QTest::newRow("Preserve Source") << "Preserve Source";
    QTest::newRow("Purify Black") << "Purify Black";
    QTest::newRow("Neutralize OBA") << "Neutralize OBA";
}

// Every sRGB ramp from white to a primary or secondary and on to black, and
// the grey ramp, darkens all the way; the perceptual black is the darkest
// colour of its table, and the options do not lighten it.
void TestPerceptual::rampsDarkenToBlack()
{
    QFETCH(QString, method);
    const Printing p(fogra39Profile(method));
    QVERIFY(p.ok());
    QString where;
    // Black ink alone is lighter than the darkest blues the inks make: with
    // a pure black only the grey ramp is held to darken all the way.
    const bool pure = method == QLatin1String("Purify Black");
    const double rise = largestRise(p, pure ? 6 : 0, &where);
    qDebug("largest rise of L*: %.2f (%s)", rise, qPrintable(where));
    QVERIFY2(rise <= 0.1, qPrintable(where));

    const double black[3] = {0.0, 0.0, 0.0};
    double blackLab[3];
    p.perceptualOfLab(black, blackLab);
    double darkest = 100.0;
    for (int l = 0; l <= 30; l += 2)
        for (int a = -60; a <= 60; a += 10)
            for (int b = -60; b <= 60; b += 10) {
                const double in[3] = {double(l), double(a), double(b)};
                double out[3];
                p.perceptualOfLab(in, out);
                darkest = std::min(darkest, out[0]);
            }
    const Printing plain(fogra39Profile("Standard"));
    double plainBlack[3];
    plain.perceptualOfLab(black, plainBlack);
    qDebug("perceptual black L* %.2f, darkest of the table %.2f, without options %.2f", blackLab[0], darkest, plainBlack[0]);
    if (!pure) {
        QVERIFY(blackLab[0] <= darkest + 0.05);
        QVERIFY(blackLab[0] <= plainBlack[0] + 0.5);
    }
}

void TestPerceptual::primariesKeepTheirHue_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("fogra40L");
    QTest::addColumn<double>("meanHueShift");
    // Least mean C* printed at the six corners; 0 for no check.
    QTest::addColumn<double>("leastChroma");
    // Colours beyond the press turn a little towards the hue of a solid
    // that sticks out of its gamut (its yellow), its light cyans and
    // yellows darken from white on, and up to the cusps the compression
    // ends on the press's boundary itself. The table compresses from its
    // own reference gamut, as wide as Adobe RGB, so its sRGB corners are
    // judged against a table built for that gamut: ArgyllCMS colprof -qm
    // -S <Adobe RGB> -cmt -dpp on the same data prints sRGB's corners at
    // C* 56.06 on average (58.18 when built for sRGB itself).
    QTest::newRow("sRGB") << QString() << false << 5.0 << 56.06;
    // colprof prints the Adobe RGB corners at C* 60.8 on average, and at
    // 58.44 on FOGRA40L.
    QTest::newRow("Adobe RGB") << QString(adobeRgb) << false << 5.0 << 60.8;
    QTest::newRow("Adobe RGB, FOGRA40L") << QString(adobeRgb) << true << 5.0 << 58.44;
    // FOGRA40L's yellow sticks out furthest: the sRGB yellow, turned
    // towards it about twice as far as the others, prints at C* 84 rather
    // than 77. The red, compressed to the press's boundary at the hue it
    // lands at, 5 degrees nearer the press's red than the one it was
    // turned to, prints at C* 77 rather than 75. colprof's table built for
    // Adobe RGB prints sRGB's corners there at C* 53.49 on average; its
    // table built for sRGB at 55.74, turning them by 9.4 degrees.
    QTest::newRow("sRGB, FOGRA40L") << QString() << true << 5.0 << 53.49;
}

// The source's primaries and secondaries, pressed into the press's gamut,
// keep the hue they have as Oklab judges it (holding CIELAB's hue angle
// would turn the blue towards purple) and most of the chroma the press has
// in their hue.
void TestPerceptual::primariesKeepTheirHue()
{
    QFETCH(QString, source);
    QFETCH(bool, fogra40L);
    QFETCH(double, meanHueShift);
    QFETCH(double, leastChroma);
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    if (fogra40L && !QFile::exists(fogra40))
        QSKIP("FOGRA40L of icc-profiles-free is missing");
    const QByteArray sourceFile = source.toLocal8Bit();
    const Printing p(fogra40L ? fogra40Profile() : fogra39Profile("Standard"), source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    double shift = 0.0, chroma = 0.0;
    for (const auto& corner : corners) {
        double in[3], out[3];
        p.sourceLab(corner, in);
        p.perceptualLab(corner, out);
        const double d = hueDifference(oklabHue(in), oklabHue(out));
        qDebug("%.0f %.0f %.0f: L*C* %.1f %.1f printed %.1f %.1f, Oklab hue moved %.1f deg", corner[0], corner[1], corner[2], in[0],
               std::hypot(in[1], in[2]), out[0], std::hypot(out[1], out[2]), d);
        shift += d / 6.0;
        chroma += std::hypot(out[1], out[2]) / 6.0;
    }
    qDebug("mean Oklab hue shift %.2f deg, mean C* %.1f", shift, chroma);
    QVERIFY(shift <= meanHueShift);
    QVERIFY(chroma >= leastChroma);
}

void TestPerceptual::sourceRampsStayMonotone_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("measurements");
    QTest::addColumn<bool>("preserve");
    QTest::newRow("sRGB") << QString() << QString(fogra39) << false;
    QTest::newRow("Adobe RGB") << QString(adobeRgb) << QString(fogra39) << false;
    // Its yellows turn furthest towards the press's yellow, whose cusp
    // lies lighter than the cusps of the hues they come from: the light
    // yellows still darken all the way to the corner, with "Preserve
    // Source" too, which turns them over the last few steps alone.
    QTest::newRow("sRGB, FOGRA40L") << QString() << QString(fogra40) << false;
    QTest::newRow("Adobe RGB, FOGRA40L") << QString(adobeRgb) << QString(fogra40) << false;
    QTest::newRow("sRGB, FOGRA40L, Preserve Source") << QString() << QString(fogra40) << true;
    // On uncoated paper sRGB's red lies just above the press's cusp, and
    // the table's nodes past it aim beyond the press, below the cusp: the
    // ramp from white still darkens up to the red.
    QTest::newRow("sRGB, TR005") << QString() << QString(tr005) << false;
    QTest::newRow("Adobe RGB, TR005") << QString(adobeRgb) << QString(tr005) << false;
}

// Ramps from white to each corner of the source and on to black, and the
// grey ramp, darken all the way (to within 0.05 L*) through the
// perceptual table, for a source wider than the press in every direction
// too.
void TestPerceptual::sourceRampsStayMonotone()
{
    QFETCH(QString, source);
    QFETCH(QString, measurements);
    QFETCH(bool, preserve);
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    if (!QFile::exists(measurements))
        QSKIP("the data set of icc-profiles-free is missing");
    const QByteArray sourceFile = source.toLocal8Bit();
    // TR005's Standard profile is the one perceptualBlackIsNeutral reads.
    const QByteArray& printer = measurements == QLatin1String(fogra40) ? fogra40Profile(preserve)
                                : measurements == QLatin1String(tr005)  ? profile("TR005 Standard", tr005, Keys())
                                                                        : fogra39Profile(preserve ? "Preserve Source" : "Standard");
    const Printing p(printer, source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    QString where;
    const double rise = largestRise(p, 0, &where);
    qDebug("largest rise of L*: %.3f (%s)", rise, qPrintable(where));
    QVERIFY2(rise <= 0.05, qPrintable(where));
}

void TestPerceptual::rampStepsAreEven_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<double>("largestRatio");
    QTest::newRow("sRGB") << QString() << 1.5;
    QTest::newRow("Adobe RGB") << QString(adobeRgb) << 1.5;
}

// Along the same ramps no step stands out from its neighbours: the ramps
// into the neutral black give up their chroma over their last few steps
// rather than in one. Past the sRGB blue, where the press's darkest blues fall short of
// it, the steps do not waver towards violet and back.
void TestPerceptual::rampStepsAreEven()
{
    QFETCH(QString, source);
    QFETCH(double, largestRatio);
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    const QByteArray sourceFile = source.toLocal8Bit();
    const Printing p(fogra39Profile("Standard"), source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    double worst = 0.0;
    QString where;
    for (int e = 0; e < 7; ++e) {
        int at = 0;
        const double ratio = largestStepRatio(printedRamp(p, e), &at);
        qDebug("ramp %d: largest step %.2f times its neighbours' (step %d)", e, ratio, at);
        if (ratio > worst) {
            worst = ratio;
            where = QStringLiteral("ramp %1, step %2: %3").arg(e).arg(at).arg(ratio, 0, 'f', 2);
        }
        // The grey ramp keeps to the rule that ArgyllCMS's tables keep.
        if (e == 6)
            QVERIFY2(ratio <= 1.5, qPrintable(QStringLiteral("grey ramp, step %1: %2").arg(at).arg(ratio, 0, 'f', 2)));
    }
    QVERIFY2(worst <= largestRatio, qPrintable(where));
}

void TestPerceptual::fogra40StepsAreEven_data()
{
    QTest::addColumn<QString>("source");
    // 2: the blue ramp, 3: the cyan ramp, 4: the magenta ramp, 5: the
    // yellow ramp, 6: the grey ramp.
    QTest::addColumn<int>("ramp");
    // Only the half from white to the source's corner.
    QTest::addColumn<bool>("fromWhite");
    QTest::addColumn<double>("largestRatio");
    QTest::newRow("blue, sRGB") << QString() << 2 << false << 1.5;
    QTest::newRow("blue, Adobe RGB") << QString(adobeRgb) << 2 << false << 1.5;
    QTest::newRow("grey, sRGB") << QString() << 6 << false << 1.5;
    QTest::newRow("grey, Adobe RGB") << QString(adobeRgb) << 6 << false << 1.5;
    QTest::newRow("yellow from white, sRGB") << QString() << 5 << true << 1.3;
    QTest::newRow("cyan from white, sRGB") << QString() << 3 << true << 1.43;
    QTest::newRow("magenta from white, sRGB") << QString() << 4 << true << 1.5;
}

// On a press whose darkest blues fall far short of the source's, the
// ramp from the source's blue into black keeps even steps: between the
// table's nodes beyond the press's reach its chroma neither sags nor
// bulges cell by cell. Its darkest mixture leans further off neutral than
// FOGRA39L's: the grey ramp still comes down to the neutral black without
// one step standing out. Its yellow is far darker than sRGB's: the light yellows
// darken towards it from white on rather than crawling along the paper's
// edge of the gamut and then jumping. Next to the paper, where it makes
// hardly any chroma, the first light cyans come in even steps too. Its
// magenta cusp lies far below sRGB's: where the light magentas turn from
// darkening slowly to darkening fast, no step stands out between the
// table's nodes.
void TestPerceptual::fogra40StepsAreEven()
{
    QFETCH(QString, source);
    QFETCH(int, ramp);
    QFETCH(bool, fromWhite);
    QFETCH(double, largestRatio);
    if (!QFile::exists(fogra40))
        QSKIP("FOGRA40L of icc-profiles-free is missing");
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    const QByteArray& profile = fogra40Profile();
    QVERIFY(!profile.isEmpty());
    const QByteArray sourceFile = source.toLocal8Bit();
    const Printing p(profile, source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    int at = 0;
    std::vector<double> printed = printedRamp(p, ramp);
    if (fromWhite)
        printed.resize(3 * 33);
    const double ratio = largestStepRatio(printed, &at);
    qDebug("ramp %d: largest step %.2f times its neighbours' (step %d)", ramp, ratio, at);
    QVERIFY2(ratio <= largestRatio, qPrintable(QStringLiteral("step %1: %2").arg(at).arg(ratio, 0, 'f', 2)));
}

void TestPerceptual::cornersHaveNoClippedFlats_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("fogra40L");
    // Largest share of flat steps: ArgyllCMS colprof -qm -S <this source>
    // -cmt -dpp on the same data, plus 0.02 (the source's own ramps slow to
    // a standstill at its corners, where RGB values near 0 hardly change
    // the light: measured in the source itself 0.05 of the Adobe RGB steps
    // are flat already).
    QTest::addColumn<double>("mostFlats");
    // colprof: 0.080.
    QTest::newRow("Adobe RGB, FOGRA40L") << QString(adobeRgb) << true << 0.100;
    // colprof: 0.083.
    QTest::newRow("Adobe RGB") << QString(adobeRgb) << false << 0.103;
    // colprof: 0.058.
    QTest::newRow("sRGB, FOGRA40L") << QString() << true << 0.078;
}

// Along the ramps from white to each corner of the source and on to black,
// and the grey ramp, few steps print less than a quarter of the mean step
// of their half: near a wide source's corners, whose colours the press
// cannot follow, the last steps still move rather than print the same inks.
void TestPerceptual::cornersHaveNoClippedFlats()
{
    QFETCH(QString, source);
    QFETCH(bool, fogra40L);
    QFETCH(double, mostFlats);
    if (!source.isEmpty() && !QFile::exists(source))
        QSKIP("the Adobe RGB compatible profile of icc-profiles-free is missing");
    if (fogra40L && !QFile::exists(fogra40))
        QSKIP("FOGRA40L of icc-profiles-free is missing");
    const QByteArray sourceFile = source.toLocal8Bit();
    const Printing p(fogra40L ? fogra40Profile() : fogra39Profile("Standard"), source.isEmpty() ? nullptr : sourceFile.constData());
    QVERIFY(p.ok());
    int flats = 0, steps = 0;
    for (int e = 0; e < 7; ++e) {
        const std::vector<double> ramp = printedRamp(p, e);
        QString where;
        for (int half = 0; half < 2; ++half) {
            std::vector<double> lengths;
            for (int s = 32 * half + 1; s <= 32 * half + 32; ++s)
                lengths.push_back(std::sqrt((ramp[3 * s] - ramp[3 * s - 3]) * (ramp[3 * s] - ramp[3 * s - 3])
                                            + (ramp[3 * s + 1] - ramp[3 * s - 2]) * (ramp[3 * s + 1] - ramp[3 * s - 2])
                                            + (ramp[3 * s + 2] - ramp[3 * s - 1]) * (ramp[3 * s + 2] - ramp[3 * s - 1])));
            const double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / lengths.size();
            for (size_t i = 0; i < lengths.size(); ++i, ++steps)
                if (lengths[i] < 0.25 * mean) {
                    ++flats;
                    where += QStringLiteral(" %1").arg(32 * half + 1 + int(i));
                }
        }
        qDebug("ramp %d: flat steps%s", e, qPrintable(where));
    }
    const double share = double(flats) / steps;
    qDebug("%d of %d steps flat: %.3f", flats, steps, share);
    QVERIFY2(share <= mostFlats, qPrintable(QStringLiteral("%1 of %2 steps flat").arg(flats).arg(steps)));
}

void TestPerceptual::perceptualBlackIsNeutral_data()
{
    QTest::addColumn<QString>("measurements");
    // "ProfileSize" (empty: the setting's own) and "InkTotal" (empty: its
    // 320 %).
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QByteArray>("inkTotal");
    for (const char* data : {fogra39, fogra40, tr005}) {
        const QString name = QFileInfo(QString::fromLatin1(data)).baseName();
        QTest::newRow(qPrintable(name + " Standard")) << QString::fromLatin1(data) << QByteArray() << QByteArray();
        QTest::newRow(qPrintable(name + " Large")) << QString::fromLatin1(data) << QByteArray("3") << QByteArray();
        QTest::newRow(qPrintable(name + " 300%")) << QString::fromLatin1(data) << QByteArray() << QByteArray("300");
    }
}

// The perceptual table ends on a neutral black: PCS black prints within 1
// of neutral in a* and b*, and so does the whole grey axis up from it,
// which darkens all the way down (never lighter by more than 0.1 L* than
// the grey above it), through the perceptual forward table too. The black
// is the darkest near-neutral colour within the ink limit (found here by
// a search of the inks through the colorimetric forward table), and no
// colour of sRGB or Adobe RGB darker than it prints darker.
void TestPerceptual::perceptualBlackIsNeutral()
{
    QFETCH(QString, measurements);
    QFETCH(QByteArray, size);
    QFETCH(QByteArray, inkTotal);
    const QByteArray file = measurements.toLocal8Bit();
    if (!QFile::exists(measurements))
        QSKIP("the data set of icc-profiles-free is missing");
    Keys keys;
    if (!size.isEmpty())
        keys["ProfileSize"] = size;
    if (!inkTotal.isEmpty())
        keys["InkTotal"] = inkTotal;
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    // The Standard profiles of FOGRA39L and FOGRA40L are the ones the other
    // tests read.
    const QByteArray& printer = tag == QLatin1String("FOGRA39L Standard") ? fogra39Profile("Standard")
                                : tag == QLatin1String("FOGRA40L Standard") ? fogra40Profile()
                                                                            : profile(tag, file.constData(), keys);
    QVERIFY(!printer.isEmpty());
    const Printing p(printer);
    QVERIFY(p.ok());

    double worstChroma = 0.0, worstFall = 0.0, worstTripFall = 0.0, lastL = -1.0, lastTrip = -1.0;
    QString where;
    double black[3] = {0, 0, 0}, blackInks[4];
    for (int s = 0; s <= 200; ++s) {
        const double grey[3] = {0.5 * s, 0.0, 0.0};
        double out[3], cmyk[4], trip[3];
        p.perceptualOfLab(grey, out, cmyk);
        p.perceptualRoundTrip(grey, trip);
        if (s == 0) {
            std::copy(out, out + 3, black);
            std::copy(cmyk, cmyk + 4, blackInks);
        }
        const double chroma = std::hypot(out[1], out[2]);
        if (chroma > worstChroma) {
            worstChroma = chroma;
            where = QStringLiteral("PCS L* %1 prints %2 %3 %4").arg(grey[0]).arg(out[0], 0, 'f', 2).arg(out[1], 0, 'f', 2).arg(out[2], 0, 'f', 2);
        }
        if (s > 0) {
            worstFall = std::max(worstFall, lastL - out[0]);
            worstTripFall = std::max(worstTripFall, lastTrip - trip[0]);
        }
        lastL = out[0];
        lastTrip = trip[0];
    }
    const double pcsBlack[3] = {0.0, 0.0, 0.0};
    double colorimetricBlack[3];
    p.colorimetricLab(pcsBlack, colorimetricBlack);
    const double limit = inkTotal.isEmpty() ? 320.0 : inkTotal.toDouble();
    // The darkest colour within 0.6 C* of neutral that the inks make within
    // the limit (black ink at its most or nearly, the others in steps of 2).
    double darkestNeutral = 100.0, darkestAny = 100.0;
    for (int k = 94; k <= 100; k += 3)
        for (int c = 0; c <= 100; c += 2)
            for (int m = 0; m <= 100; m += 2)
                for (int y = 0; y <= 100; y += 2) {
                    if (c + m + y + k > limit)
                        break;
                    const double inks[4] = {double(c), double(m), double(y), double(k)};
                    double lab[3];
                    p.printedLab(inks, lab);
                    darkestAny = std::min(darkestAny, lab[0]);
                    if (lab[0] < darkestNeutral && std::hypot(lab[1], lab[2]) <= 0.6)
                        darkestNeutral = lab[0];
                }
    qDebug("perceptual black %.1f %.1f %.1f %.1f prints L*a*b* %.2f %.2f %.2f; colorimetric black %.2f %.2f %.2f; darkest within 0.6 "
           "of neutral %.2f, at all %.2f; largest C* of the grey axis %.2f (%s); largest fall of L* %.3f, through the forward table %.3f",
           blackInks[0], blackInks[1], blackInks[2], blackInks[3], black[0], black[1], black[2], colorimetricBlack[0], colorimetricBlack[1],
           colorimetricBlack[2], darkestNeutral, darkestAny, worstChroma, qPrintable(where), worstFall, worstTripFall);
    QVERIFY2(std::fabs(black[1]) <= 1.0 && std::fabs(black[2]) <= 1.0, "the perceptual black is tinted");
    QVERIFY2(worstChroma <= 1.0, qPrintable(where));
    QVERIFY(worstFall <= 0.1);
    QVERIFY(worstTripFall <= 0.1);
    QVERIFY(black[0] <= darkestNeutral + 0.15);
    // The sources' colours darker than the black print no darker than it.
    double darkest = 100.0;
    for (const char* sourceFile : {static_cast<const char*>(nullptr), adobeRgb}) {
        if (sourceFile && !QFile::exists(sourceFile))
            continue;
        const Printing source(printer, sourceFile);
        QVERIFY(source.ok());
        constexpr int n = 24;
        for (int r = 0; r <= n; ++r)
            for (int g = 0; g <= n; ++g)
                for (int b = 0; b <= n; ++b) {
                    const double rgb[3] = {0.4 * r * r / (n * n), 0.4 * g * g / (n * n), 0.4 * b * b / (n * n)};
                    double in[3], out[3];
                    source.sourceLab(rgb, in);
                    if (in[0] > black[0])
                        continue;
                    source.perceptualLab(rgb, out);
                    darkest = std::min(darkest, out[0]);
                }
    }
    // (Within 300 % FOGRA40L's darkest violets lie 2 L* below its neutral
    // black, and its darkest mixture takes less ink than the greys above
    // it.)
    QVERIFY2(black[0] <= darkest + 0.05, qPrintable(QStringLiteral("darkest of the sources %1").arg(darkest, 0, 'f', 2)));
}

QTEST_GUILESS_MAIN(TestPerceptual)
#include "tst_perceptual.moc"
