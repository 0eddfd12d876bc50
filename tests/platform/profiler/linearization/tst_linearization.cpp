#include "platform/instruments/simmodel.h"
#include "platform/profiler/vkprofiler.h"
#include "platform/spectral/densityresponses.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A press that misses G7 by a known amount: the simulated FOGRA39-like print
// with extra dot gain, more on magenta and yellow than on cyan, so that greys
// print too dark and reddish.
const double extraGain[6] = {1.10, 1.35, 1.30, 1.25, 1.20, 1.20};
// A press whose tone values rise 11 to 16 % above the model's at 50 %.
const double heavyGain[4] = {1.40, 1.60, 1.50, 1.55};

double printed(int ink, double v, const double* gain)
{
    return 100.0 * (1.0 - std::pow(1.0 - std::clamp(v, 0.0, 100.0) / 100.0, gain[ink]));
}

void pressReflectance(const double* device, int channels, float r[simmodel::kBands], const double* gain = extraGain)
{
    simmodel::Patch patch;
    patch.colorFormat = channels == 4 ? 2 : channels - 2;
    for (int c = 0; c < channels; ++c)
        patch.values[c] = float(printed(c, device[c], gain));
    double bands[simmodel::kBands];
    simmodel::reflectance(patch, simmodel::M1, bands);
    std::copy(bands, bands + simmodel::kBands, r);
}

// ISO 12647-2 tone values: Murray-Davies on the Status E density of the
// ink's own filter (red for cyan, green for magenta, blue for yellow, the
// visual response for black).
double statusE(int ink, const float r[simmodel::kBands])
{
    // The status weights start at 380 nm, the press's spectra at 360 nm.
    return spectral::densityOf(spectral::densityWeights(spectral::StatusE).w[std::min(ink, 3)], r + 2);
}

void pressLab(const double* device, int channels, double lab[3], const double* gain = extraGain)
{
    float r[simmodel::kBands];
    pressReflectance(device, channels, r, gain);
    float xyz[3];
    simmodel::reflectanceXyz(r, xyz);
    const cmsCIEXYZ x = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    cmsCIELab l;
    cmsXYZ2Lab(cmsD50_XYZ(), &l, &x);
    lab[0] = l.L;
    lab[1] = l.a;
    lab[2] = l.b;
}

// What a partial measurement lacks: the paper patches, the black ramp, the black
// ramp's steps beyond 60 %, or any rise of black (its steps print as paper).
enum class Defect { None, NoPaper, NoBlack, ShortBlack, FlatBlack };

// A RIP chart: eleven steps of every ink alone, nothing else (the six-colour
// chart adds its White column, paper again).
// With spectra the chart carries the reflectance of every patch too, as the
// data window sends it for a tone value linearisation.
QByteArray rampChart(int channels, bool spectra = false, const double* gain = extraGain, Defect defect = Defect::None)
{
    QByteArray fields = "SAMPLE_ID";
    for (int c = 0; c < channels; ++c)
        fields += channels == 4 ? QByteArray(" CMYK_") + "CMYK"[c] : " PC" + QByteArray::number(channels) + "_" + QByteArray::number(c + 1);
    fields += " LAB_L LAB_A LAB_B";
    if (spectra)
        for (int nm = 380; nm <= 730; nm += 10)
            fields += " SPECTRAL_NM" + QByteArray::number(nm);
    QByteArray rows;
    int id = 0;
    const int columns = channels == 4 ? 4 : channels + 1;
    for (int ink = 0; ink < columns; ++ink)
        for (int step = 0; step <= 10; ++step) {
            std::vector<double> device(channels, 0.0);
            if (ink < channels)
                device[ink] = 10.0 * step;
            if ((defect == Defect::NoPaper && step == 0) || (defect == Defect::NoBlack && ink == 3 && step > 0)
                || (defect == Defect::ShortBlack && ink == 3 && step > 6))
                continue;
            std::vector<double> printedAs = device;
            if (defect == Defect::FlatBlack && ink == 3)
                printedAs[3] = 0.0;
            double lab[3];
            pressLab(printedAs.data(), channels, lab, gain);
            rows += QByteArray::number(++id);
            for (double v : device)
                rows += " " + QByteArray::number(v);
            for (double v : lab)
                rows += " " + QByteArray::number(v, 'f', 3);
            if (spectra) {
                float r[simmodel::kBands];
                pressReflectance(printedAs.data(), channels, r, gain);
                for (int b = 2; b < simmodel::kBands; ++b)
                    rows += " " + QByteArray::number(r[b], 'f', 5);
            }
            rows += "\n";
        }
    return "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(channels + 4 + (spectra ? 36 : 0)) + "\nBEGIN_DATA_FORMAT\n" + fields
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

// The G7 aims (CGATS TR 015): L* of the neutral print density curves, from
// the paper's and the solid's Y.
double g7AimL(bool black, double t, double yPaper, double ySolid)
{
    const double d = black ? 0.978223 : 0.956649;
    const double c1 = black ? 0.967175 : 1.31587, c2 = black ? 0.01525445 : 0.0221633;
    const double c3 = black ? 9.1347e-5 : 1.32926e-4, c4 = black ? 3.552e-7 : 4.288e-7;
    const double q = c1 * t - c2 * t * t + c3 * t * t * t - c4 * t * t * t * t;
    double w = 1.0 - (q + t) * d / 100.0;
    const double r = ySolid / yPaper;
    const double a = std::pow(0.3 * std::cbrt(r) + 0.7, 3.0);
    if (w <= a) {
        const double b = std::pow(std::max(0.0, (a - w) / (a - 1.0 + d)), 1.0 + 0.5 * (1.0 - r));
        w -= b * ((1.0 - r) - d);
    }
    const double y = w * yPaper;
    return y > 0.008856 ? 116.0 * std::cbrt(y) - 16.0 : 903.3 * y;
}

double yOfL(double l)
{
    const double f = (l + 16.0) / 116.0;
    return f > 6.0 / 29.0 ? f * f * f : (l / 903.3);
}

double greyBalance(double t)
{
    return 0.747 * t - 0.00041 * t * t + 0.0000294 * t * t * t;
}

struct G7Miss {
    double lAvg = 0, lMax = 0, chAvg = 0, chMax = 0;
};

// How far the grey (cyan t, magenta and yellow on the grey balance) and the
// black ramp print from their aims, through an optional correction link: the
// weighted differences of G7 (wL*, wCh), whose tolerances are 1.5 on average
// and 3 at most.
G7Miss g7Miss(int channels, cmsHTRANSFORM link)
{
    std::vector<double> zero(channels, 0.0), solid(channels, 0.0), kSolid(channels, 0.0);
    double paper[3], cmySolid[3], kLab[3];
    pressLab(zero.data(), channels, paper);
    solid[0] = solid[1] = solid[2] = 100.0;
    pressLab(solid.data(), channels, cmySolid);
    kSolid[3] = 100.0;
    pressLab(kSolid.data(), channels, kLab);
    G7Miss m;
    int n = 0;
    for (double t = 10; t <= 90; t += 10) {
        for (int black = 0; black < 2; ++black) {
            std::vector<double> in(channels, 0.0), out(channels, 0.0);
            if (black)
                in[3] = t;
            else
                in[0] = t, in[1] = in[2] = greyBalance(t);
            if (link) {
                std::vector<float> i(in.begin(), in.end()), o(channels);
                cmsDoTransform(link, i.data(), o.data(), 1);
                std::copy(o.begin(), o.end(), out.begin());
            } else {
                out = in;
            }
            double lab[3];
            pressLab(out.data(), channels, lab);
            const double aim = g7AimL(black, t, yOfL(paper[0]), yOfL(black ? kLab[0] : cmySolid[0]));
            // G7 weighs the differences of the darker half less.
            const double weight = t >= 50 ? 1.75 - 0.015 * t : 1.0;
            const double dl = weight * std::fabs(lab[0] - aim);
            m.lAvg += dl;
            m.lMax = std::max(m.lMax, dl);
            if (!black) {
                const double dch = weight * std::hypot(lab[1] - (1 - t / 100) * paper[1], lab[2] - (1 - t / 100) * paper[2]);
                m.chAvg += dch;
                m.chMax = std::max(m.chMax, dch);
                ++n;
            }
        }
    }
    m.lAvg /= 2 * n;
    m.chAvg /= n;
    return m;
}

// The ISO 12647-2 tone value increase curves A to E (16, 19, 22, 25 and 28 %
// at 50 %): the increase at tone value t is 100 (a x^4 + b x^3 + c x^2 + d x)
// with x = t / 100.
double isoIncrease(int curve, double t)
{
    static const double k[5][4] = {{-0.365, 0.673, -1.0108, 0.7029},
                                   {-0.5877, 1.3575, -1.7678, 0.998},
                                   {-0.7854, 1.9934, -2.4956, 1.2876},
                                   {-0.4441, 1.4386, -2.3805, 1.386},
                                   {-0.0438, 0.7664, -2.1929, 1.4703}};
    const double x = t / 100.0;
    return 100.0 * (k[curve][0] * x * x * x * x + k[curve][1] * x * x * x + k[curve][2] * x * x + k[curve][3] * x);
}

// The aims as the data window sends them: pairs of tone value and increase.
QByteArray isoAims(int curve)
{
    QByteArray text = "0 0";
    for (int t : {5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95})
        text += " " + QByteArray::number(t) + " " + QByteArray::number(isoIncrease(curve, t), 'f', 1);
    return text + " 100 0";
}

// The tone value increase that ink prints at t, through link when given.
double printedIncrease(int ink, int channels, double t, cmsHTRANSFORM link)
{
    auto density = [&](double v) {
        std::vector<float> in(channels, 0.0f), out(channels, 0.0f);
        in[ink] = float(v);
        if (link)
            cmsDoTransform(link, in.data(), out.data(), 1);
        else
            out = in;
        std::vector<double> device(out.begin(), out.end());
        float r[simmodel::kBands];
        pressReflectance(device.data(), channels, r, heavyGain);
        return statusE(ink, r);
    };
    const double paper = density(0.0), solid = density(100.0), tint = density(t);
    const double tone = 100.0 * (1.0 - std::pow(10.0, paper - tint)) / (1.0 - std::pow(10.0, paper - solid));
    return tone - t;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int noProgress(int, int, void*)
{
    return 0;
}

// The CMYK link built from a setting file and a chart, with aims (when
// given) for the four inks as the data window adds them; null on failure.
cmsHTRANSFORM toneValueLink(const QString& setting, const QByteArray& chart, const QByteArray& aims, const QString& name)
{
    static QTemporaryDir folder;
    vkpParameters parameters = vkpCreateParameters();
    vkpText settingText = vkpCreateText();
    vkpSetText(settingText, setting.toUtf8().constData());
    const int loaded = vkpLoadParameters(parameters, settingText);
    vkpFreeText(settingText);
    vkpSetParameter(parameters, "DCSData", chart.constData());
    vkpSetParameter(parameters, "PCSData", chart.constData());
    if (!aims.isEmpty())
        for (int c = 0; c < 4; ++c)
            vkpSetParameter(parameters, QByteArray("LinearizationTVIChannel" + QByteArray::number(c)).constData(), aims.constData());
    const QString path = folder.filePath(name + QStringLiteral(".icc"));
    vkpText output = vkpCreateText();
    vkpSetText(output, path.toUtf8().constData());
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    if (loaded != 0 || built != 0) {
        qWarning("setting loaded with %d, built with %d", loaded, built);
        return nullptr;
    }
    const QByteArray bytes = readFile(path);
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!profile)
        return nullptr;
    cmsHTRANSFORM link = cmsCreateTransform(profile, TYPE_CMYK_FLT, nullptr, TYPE_CMYK_FLT, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsCloseProfile(profile);
    return link;
}


const char kFogra39[] = "/usr/share/color/icc/FOGRA39L.ti3";

// The rows of a characterisation table that a RIP chart would hold: the paper and
// every ink alone (with all rows, the table as it stands), as CGATS with CMYK and
// L*a*b*.
QByteArray pressChart(const char* file, bool rampsOnly)
{
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, file);
    if (!it8)
        return QByteArray();
    const char* fields[7] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"};
    int column[7];
    for (int f = 0; f < 7; ++f)
        column[f] = cmsIT8FindDataFormat(it8, fields[f]);
    const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    QByteArray rows;
    int id = 0;
    for (int r = 0; r < sets; ++r) {
        double v[7];
        int inks = 0;
        for (int f = 0; f < 7; ++f)
            v[f] = cmsIT8GetDataRowColDbl(it8, r, column[f]);
        for (int c = 0; c < 4; ++c)
            inks += v[c] > 0.0;
        if (rampsOnly && inks > 1)
            continue;
        rows += QByteArray::number(++id);
        for (double x : v)
            rows += " " + QByteArray::number(x, 'f', 4);
        rows += "\n";
    }
    cmsIT8Free(it8);
    return "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B"
           "\nEND_DATA_FORMAT\nNUMBER_OF_SETS " + QByteArray::number(id) + "\nBEGIN_DATA\n" + rows + "END_DATA\n";
}

// The mean and largest distance of the grey (cyan t, magenta and yellow on the grey
// balance, t from 5 to 95 %) from the G7 paper-relative a*b* aim, printed by `press`
// (CMYK to L*a*b*) through an optional link.
struct GreyError {
    double mean = 0, max = 0;
};
GreyError greyError(cmsHTRANSFORM press, cmsHTRANSFORM link)
{
    auto print = [press](const float cmyk[4], double lab[3]) {
        cmsCIELab l;
        float in[4];
        std::copy(cmyk, cmyk + 4, in);
        cmsDoTransform(press, in, &l, 1);
        lab[0] = l.L, lab[1] = l.a, lab[2] = l.b;
    };
    const float zero[4] = {0, 0, 0, 0};
    double paper[3];
    print(zero, paper);
    GreyError e;
    int n = 0;
    for (int t = 5; t <= 95; t += 5) {
        float in[4] = {float(t), float(greyBalance(t)), float(greyBalance(t)), 0.0f}, out[4];
        if (link)
            cmsDoTransform(link, in, out, 1);
        else
            std::copy(in, in + 4, out);
        double lab[3];
        print(out, lab);
        const double d = std::hypot(lab[1] - (1 - t / 100.0) * paper[1], lab[2] - (1 - t / 100.0) * paper[2]);
        e.mean += d;
        e.max = std::max(e.max, d);
        ++n;
    }
    e.mean /= n;
    return e;
}
} // namespace

class TestLinearization : public QObject
{
    Q_OBJECT

private slots:
    void g7FromRampChart_data();
    void g7FromRampChart();
    void g7FromPressRamps_data();
    void g7FromPressRamps();
    void implausibleCorrectionRefused();
    void toneValueAims_data();
    void toneValueAims();
    void toneValueLinkWithoutAimsRefused_data();
    void toneValueLinkWithoutAimsRefused();
    void linkFromIncompleteRampRefused_data();
    void linkFromIncompleteRampRefused();
    void misreadPaperCopyLeftOut();

private:
    QTemporaryDir dir;
};

void TestLinearization::g7FromRampChart_data()
{
    QTest::addColumn<int>("channels");
    QTest::newRow("4 colours") << 4;
    QTest::newRow("6 colours") << 6;
}

// A RIP chart holds single-ink ramps only; the correction must still be a
// set of gentle tone curves that bring the press onto G7.
void TestLinearization::g7FromRampChart()
{
    QFETCH(int, channels);
    const QByteArray chart = rampChart(channels);
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "LinearizationReduceGrayLimit", "75"), 0);
    const QString path = dir.filePath(QString("g7_%1.icc").arg(channels));
    vkpSetText(output, path.toUtf8().constData());
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    // G7 has no aims for the inks beyond black: the build names them.
    char asPrinted[vkpAnswerSize];
    QCOMPARE(vkpGetParameter(parameters, "InksLeftAsPrinted", asPrinted), 0);
    // This press's inks differ in tone reproduction by far more than the ramps' guess
    // errs: its grey balance is estimated from them, and said to be.
    char grey[vkpAnswerSize] = {};
    const int asked = vkpGetParameter(parameters, "GreyBalance", grey);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    QCOMPARE(built, 0);
    QCOMPARE(QByteArray(asPrinted), QByteArray(channels == 4 ? "" : "5 6"));
    QCOMPARE(asked, 0);
    QCOMPARE(QByteArray(grey), QByteArray("estimated"));

    const QByteArray bytes = readFile(path);
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    QVERIFY(profile);
    const cmsUInt32Number format = FLOAT_SH(1) | COLORSPACE_SH(channels == 4 ? PT_CMYK : PT_MCH6) | CHANNELS_SH(channels) | BYTES_SH(4);
    cmsHTRANSFORM link = cmsCreateTransform(profile, format, nullptr, format, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsCloseProfile(profile);
    QVERIFY(link);

    // Every channel: monotone, paper stays paper, a solid stays a solid, and
    // no step moves further than a press could plausibly be off.
    for (int c = 0; c < channels; ++c) {
        double previous = -1.0;
        for (int v = 0; v <= 100; v += 5) {
            std::vector<float> in(channels, 0.0f), out(channels);
            in[c] = float(v);
            cmsDoTransform(link, in.data(), out.data(), 1);
            const QString where = QString("channel %1 at %2: %3").arg(c).arg(v).arg(out[c]);
            QVERIFY2(out[c] >= previous - 1e-3, qPrintable(where));
            QVERIFY2(std::fabs(out[c] - v) <= 25.0, qPrintable(where));
            if (v == 0 || v == 100)
                QVERIFY2(std::fabs(out[c] - v) < 0.5, qPrintable(where));
            if (c >= 4)
                QVERIFY2(std::fabs(out[c] - v) < 0.5, qPrintable(where));
            previous = out[c];
        }
    }

    // The press misses G7 clearly; corrected, it meets it.
    const G7Miss before = g7Miss(channels, nullptr);
    const G7Miss after = g7Miss(channels, link);
    cmsDeleteTransform(link);
    qDebug("wL* avg %.2f max %.2f, wCh avg %.2f max %.2f uncorrected; wL* avg %.2f max %.2f, wCh avg %.2f max %.2f corrected",
           before.lAvg, before.lMax, before.chAvg, before.chMax, after.lAvg, after.lMax, after.chAvg, after.chMax);
    QVERIFY(before.lMax > 4.0 && before.chMax > 3.0);
    QVERIFY(after.lAvg <= 1.5 && after.lMax <= 3.0);
    QVERIFY(after.chAvg <= 1.5 && after.chMax <= 3.0);
}

void TestLinearization::g7FromPressRamps_data()
{
    QTest::addColumn<bool>("rampsOnly");
    QTest::newRow("ramps alone") << true;
    QTest::newRow("whole chart") << false;
}

// A real press's ramps (FOGRA39L, already close to G7 grey): the press as ArgyllCMS
// profiles it from the whole table, printed through Little CMS. A link from ramps
// alone has no overprints to see the grey with: it must not make the grey worse than
// no link, and the build says that it left the grey balance as printed.
void TestLinearization::g7FromPressRamps()
{
    QFETCH(bool, rampsOnly);
    const QString colprof = QStandardPaths::findExecutable(QStringLiteral("colprof"));
    if (!QFileInfo::exists(QString::fromLatin1(kFogra39)) || colprof.isEmpty())
        QSKIP("FOGRA39L.ti3 (icc-profiles-free) or colprof (argyll) is not installed");
    const QString base = dir.filePath(QStringLiteral("fogra39"));
    if (!QFileInfo::exists(base + QStringLiteral(".icc"))) {
        QFile::copy(QString::fromLatin1(kFogra39), base + QStringLiteral(".ti3"));
        QProcess argyll;
        argyll.setProcessChannelMode(QProcess::MergedChannels);
        argyll.start(colprof, {QStringLiteral("-qm"), QStringLiteral("-bl"), QStringLiteral("-O"), base + QStringLiteral(".icc"), base});
        QVERIFY(argyll.waitForFinished(600000));
        QVERIFY2(argyll.exitCode() == 0, argyll.readAll().constData());
    }
    const QByteArray pressBytes = readFile(base + QStringLiteral(".icc"));
    cmsHPROFILE pressProfile = cmsOpenProfileFromMem(pressBytes.constData(), cmsUInt32Number(pressBytes.size()));
    QVERIFY(pressProfile);
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM press = cmsCreateTransform(pressProfile, TYPE_CMYK_FLT, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(pressProfile);
    cmsCloseProfile(lab);
    QVERIFY(press);

    const QByteArray chart = pressChart(kFogra39, rampsOnly);
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "LinearizationReduceGrayLimit", "75"), 0);
    const QString path = dir.filePath(QString("g7_fogra39_%1.icc").arg(rampsOnly));
    vkpSetText(output, path.toUtf8().constData());
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    char grey[vkpAnswerSize] = {};
    const int asked = vkpGetParameter(parameters, "GreyBalance", grey);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    QCOMPARE(built, 0);

    const QByteArray bytes = readFile(path);
    cmsHPROFILE profile = cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size()));
    QVERIFY(profile);
    cmsHTRANSFORM link = cmsCreateTransform(profile, TYPE_CMYK_FLT, nullptr, TYPE_CMYK_FLT, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    cmsCloseProfile(profile);
    QVERIFY(link);
    const GreyError before = greyError(press, nullptr);
    const GreyError after = greyError(press, link);
    cmsDeleteTransform(link);
    cmsDeleteTransform(press);
    qInfo("grey chroma error: mean %.2f max %.2f without the link, mean %.2f max %.2f with it", before.mean, before.max,
          after.mean, after.max);
    QVERIFY(after.mean <= before.mean + 0.05);
    QVERIFY(after.max <= before.max + 0.1);
    // Said as it was made: from the overprints, or left as printed.
    QCOMPARE(asked, 0);
    QCOMPARE(QByteArray(grey), QByteArray(rampsOnly ? "as printed" : "measured"));
}

// An aim that only a tone moved by half the scale could meet (a TVI of -45 at
// 50 %) is refused, and no link is written.
void TestLinearization::implausibleCorrectionRefused()
{
    const QByteArray chart = rampChart(4);
    vkpParameters parameters = vkpCreateParameters();
    vkpText output = vkpCreateText();
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    for (const char* key : {"LinearizationTVIChannel0", "LinearizationTVIChannel1", "LinearizationTVIChannel2", "LinearizationTVIChannel3"})
        QCOMPARE(vkpSetParameter(parameters, key, "0 0 50 -45 100 0"), 0);
    const QString path = dir.filePath("absurd.icc");
    vkpSetText(output, path.toUtf8().constData());
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    QCOMPARE(built, int(vkpErrorImplausibleCorrection));
    QVERIFY(!QFile::exists(path));
}

void TestLinearization::toneValueAims_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("curve");
    QTest::addColumn<bool>("spectra");
    QTest::addColumn<bool>("aimsAsTheDataWindowSends");
    const QString shipped = QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/Profiler/ProfilerSettings/Linearization/ISOTVILin - CMYK.txt");
    // The shipped setting names print condition 1: curve A for all four inks.
    QTest::newRow("shipped setting, colorimetry") << shipped << 0 << false << false;
    QTest::newRow("shipped setting, spectra") << shipped << 0 << true << false;
    QTest::newRow("data window, curve A") << shipped << 0 << true << true;
    QTest::newRow("data window, curve B") << shipped << 1 << true << true;
}

// A press that prints with 11 to 16 % more dot gain than the model's is
// brought back to the aims of the ISO curve at 25, 50 and 75 %; the same
// aims from the setting or from the data window give the same link.
void TestLinearization::toneValueAims()
{
    QFETCH(QString, setting);
    QFETCH(int, curve);
    QFETCH(bool, spectra);
    QFETCH(bool, aimsAsTheDataWindowSends);
    const QByteArray chart = rampChart(4, spectra, heavyGain);
    const QByteArray aims = aimsAsTheDataWindowSends ? isoAims(curve) : QByteArray();
    cmsHTRANSFORM link = toneValueLink(setting, chart, aims, QTest::currentDataTag());
    QVERIFY(link);
    if (aimsAsTheDataWindowSends && curve == 0) {
        // The shipped setting's own aims give the very same link.
        cmsHTRANSFORM own = toneValueLink(setting, chart, QByteArray(), "own aims");
        QVERIFY(own);
        for (int i = 0; i <= 20; ++i) {
            const float in[4] = {5.0f * i, 100.0f - 5.0f * i, 2.5f * i, 5.0f * (i % 7)};
            float a[4], b[4];
            cmsDoTransform(link, in, a, 1);
            cmsDoTransform(own, in, b, 1);
            for (int c = 0; c < 4; ++c)
                QVERIFY2(std::fabs(a[c] - b[c]) < 1e-3, qPrintable(QStringLiteral("%1 against %2").arg(a[c]).arg(b[c])));
        }
        cmsDeleteTransform(own);
    }
    for (int ink = 0; ink < 4; ++ink)
        for (double t : {25.0, 50.0, 75.0}) {
            const double aim = isoIncrease(curve, t);
            const double before = printedIncrease(ink, 4, t, nullptr);
            const double after = printedIncrease(ink, 4, t, link);
            const QString where = QStringLiteral("ink %1 at %2 %: aim %3, uncorrected %4, corrected %5")
                                      .arg(ink).arg(t).arg(aim, 0, 'f', 1).arg(before, 0, 'f', 1).arg(after, 0, 'f', 1);
            // The press misses the aims, so a link that changes nothing fails.
            QVERIFY2(std::fabs(before - aim) > 3.0, qPrintable(where));
            // Without spectra the builder reads tone values from colorimetry,
            // which a density filter sees a little differently.
            QVERIFY2(std::fabs(after - aim) <= (spectra ? 1.5 : 2.5), qPrintable(where));
        }
    cmsDeleteTransform(link);
}

void TestLinearization::toneValueLinkWithoutAimsRefused_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("channelsWithAims");
    QTest::newRow("ISO TVI, no aims") << QByteArray("ISO TVI") << 0;
    QTest::newRow("ISO TVI, black without aims") << QByteArray("ISO TVI") << 3;
    QTest::newRow("no type, aims for cyan alone") << QByteArray() << 1;
}

// A tone value link without aims would print exactly as before: it is
// refused, and no file is written in its place.
void TestLinearization::toneValueLinkWithoutAimsRefused()
{
    QFETCH(QByteArray, type);
    QFETCH(int, channelsWithAims);
    const QByteArray chart = rampChart(4);
    vkpParameters parameters = vkpCreateParameters();
    QCOMPARE(vkpSetParameter(parameters, "DCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "PCSData", chart.constData()), 0);
    QCOMPARE(vkpSetParameter(parameters, "ProfileType", "LinearizationDeviceLink"), 0);
    if (!type.isEmpty())
        QCOMPARE(vkpSetParameter(parameters, "LinearizationType", type.constData()), 0);
    for (int c = 0; c < channelsWithAims; ++c)
        QCOMPARE(vkpSetParameter(parameters, QByteArray("LinearizationTVIChannel" + QByteArray::number(c)).constData(),
                                 isoAims(0).constData()), 0);
    const QString path = dir.filePath(QStringLiteral("noaims_%1.icc").arg(channelsWithAims));
    vkpText output = vkpCreateText();
    vkpSetText(output, path.toUtf8().constData());
    const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    QCOMPARE(built, int(vkpErrorNoToneValueAims));
    QVERIFY(!QFile::exists(path));
}

void TestLinearization::linkFromIncompleteRampRefused_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<int>("defect");
    QTest::addColumn<QByteArray>("reason");
    const struct {
        const char* name;
        Defect defect;
        const char* reason;
    } defects[] = {{"no paper patch", Defect::NoPaper, "no paper patch"},
                   {"no black ramp", Defect::NoBlack, "channel 4 (K): the measurement has no patch of this ink alone"},
                   {"black ramp short of its solid", Defect::ShortBlack, "channel 4 (K): the ramp of this ink ends at 60.0 %"},
                   {"flat black ramp", Defect::FlatBlack, "channel 4 (K): the ramp of this ink does not rise"}};
    for (const auto& d : defects) {
        QTest::newRow(qPrintable(QStringLiteral("ISO TVI, %1").arg(d.name))) << QByteArray("ISO TVI") << int(d.defect) << QByteArray(d.reason);
        QTest::newRow(qPrintable(QStringLiteral("SCTV, %1").arg(d.name))) << QByteArray("SCTV") << int(d.defect) << QByteArray(d.reason);
    }
    QTest::newRow("G7, no black ramp") << QByteArray("G7") << int(Defect::NoBlack) << QByteArray("channel 4 (K)");
    QTest::newRow("G7, flat black ramp") << QByteArray("G7") << int(Defect::FlatBlack) << QByteArray("channel 4 (K)");
}

// A measurement that lacks what a tone curve is read from would leave the ink as it
// prints while the link reads as a correction: the build is refused with its code
// and a reason naming the ink, and no file is written.
void TestLinearization::linkFromIncompleteRampRefused()
{
    QFETCH(QByteArray, type);
    QFETCH(int, defect);
    QFETCH(QByteArray, reason);
    const bool tvi = type == "ISO TVI";
    const double* gain = tvi ? heavyGain : extraGain;
    // The same chart, complete, builds: the refusal is the defect's.
    for (const bool complete : {true, false}) {
        const QByteArray data = rampChart(4, tvi, gain, complete ? Defect::None : Defect(defect));
        vkpParameters parameters = vkpCreateParameters();
        QCOMPARE(vkpSetParameter(parameters, "DCSData", data.constData()), 0);
        QCOMPARE(vkpSetParameter(parameters, "PCSData", data.constData()), 0);
        QCOMPARE(vkpSetParameter(parameters, "ProfileType", "LinearizationDeviceLink"), 0);
        if (type != "G7")
            QCOMPARE(vkpSetParameter(parameters, "LinearizationType", type.constData()), 0);
        if (tvi)
            for (int c = 0; c < 4; ++c)
                QCOMPARE(vkpSetParameter(parameters, QByteArray("LinearizationTVIChannel" + QByteArray::number(c)).constData(),
                                         isoAims(0).constData()), 0);
        const QString path = dir.filePath(QStringLiteral("%1_%2_%3.icc").arg(QString(type)).arg(defect).arg(complete));
        vkpText output = vkpCreateText();
        vkpSetText(output, path.toUtf8().constData());
        const int built = vkpBuildProfile(parameters, output, noProgress, nullptr);
        char answer[vkpAnswerSize];
        QCOMPARE(vkpParametersMessage(parameters, answer), 0);
        vkpFreeText(output);
        vkpFreeParameters(parameters);
        if (complete) {
            QCOMPARE(built, 0);
            QCOMPARE(QByteArray(answer), QByteArray());
            continue;
        }
        QCOMPARE(built, int(vkpErrorIncompleteRamp));
        QVERIFY2(QByteArray(answer).contains(reason), answer);
        QVERIFY(!QFile::exists(path));
    }
}

// FOGRA39L prints its paper twice (patches 1 and 1367). A copy misread as L* 20 is left
// out of the ramps: the G7 link is the one the press's good data give (averaged in, it
// made the paper L* 57.5 and the link a different one, or none).
void TestLinearization::misreadPaperCopyLeftOut()
{
    QFile file(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
    if (!file.open(QIODevice::ReadOnly))
        QSKIP("icc-profiles-free is not installed");
    const QByteArray clean = file.readAll();
    QByteArray misread = clean;
    const int row = misread.indexOf("\n1367 ") + 1;
    QVERIFY(row > 0);
    const int end = misread.indexOf('\r', row);
    QList<QByteArray> cells = misread.mid(row, end - row).simplified().split(' ');
    QCOMPARE(cells.value(8), QByteArray("95.00"));
    cells[8] = "20.00";
    misread.replace(row, end - row, cells.join(' '));
    const QString setting = QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/Profiler/ProfilerSettings/Linearization/G7Lin - CMYK.txt");
    cmsHTRANSFORM good = toneValueLink(setting, clean, QByteArray(), QStringLiteral("clean"));
    cmsHTRANSFORM link = toneValueLink(setting, misread, QByteArray(), QStringLiteral("misread"));
    QVERIFY(good);
    QVERIFY(link);
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v <= 100; v += 5) {
            float in[4] = {0, 0, 0, 0}, expected[4], out[4];
            in[c] = float(v);
            cmsDoTransform(good, in, expected, 1);
            cmsDoTransform(link, in, out, 1);
            QVERIFY2(std::fabs(out[c] - expected[c]) < 0.5, qPrintable(QStringLiteral("channel %1 at %2: %3, from the good data %4")
                                                                           .arg(c).arg(v).arg(out[c]).arg(expected[c])));
        }
    cmsDeleteTransform(good);
    cmsDeleteTransform(link);
}

QTEST_GUILESS_MAIN(TestLinearization)
#include "tst_linearization.moc"
