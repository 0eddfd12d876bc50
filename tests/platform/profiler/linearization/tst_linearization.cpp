#include "platform/instruments/simmodel.h"
#include "platform/profiler/vkprofiler.h"

#include <QByteArray>
#include <QFile>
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

double printed(int ink, double v)
{
    return 100.0 * (1.0 - std::pow(1.0 - std::clamp(v, 0.0, 100.0) / 100.0, extraGain[ink]));
}

void pressLab(const double* device, int channels, double lab[3])
{
    simmodel::Patch patch;
    patch.colorFormat = channels == 4 ? 2 : channels - 2;
    for (int c = 0; c < channels; ++c)
        patch.values[c] = float(printed(c, device[c]));
    double bands[simmodel::kBands];
    simmodel::reflectance(patch, simmodel::M1, bands);
    float r[simmodel::kBands];
    std::copy(bands, bands + simmodel::kBands, r);
    float xyz[3];
    simmodel::reflectanceXyz(r, xyz);
    const cmsCIEXYZ x = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
    cmsCIELab l;
    cmsXYZ2Lab(cmsD50_XYZ(), &l, &x);
    lab[0] = l.L;
    lab[1] = l.a;
    lab[2] = l.b;
}

// A RIP chart: eleven steps of every ink alone, nothing else (the six-colour
// chart adds its White column, paper again).
QByteArray rampChart(int channels)
{
    QByteArray fields = "SAMPLE_ID";
    for (int c = 0; c < channels; ++c)
        fields += channels == 4 ? QByteArray(" CMYK_") + "CMYK"[c] : " PC" + QByteArray::number(channels) + "_" + QByteArray::number(c + 1);
    fields += " LAB_L LAB_A LAB_B";
    QByteArray rows;
    int id = 0;
    const int columns = channels == 4 ? 4 : channels + 1;
    for (int ink = 0; ink < columns; ++ink)
        for (int step = 0; step <= 10; ++step) {
            std::vector<double> device(channels, 0.0);
            if (ink < channels)
                device[ink] = 10.0 * step;
            double lab[3];
            pressLab(device.data(), channels, lab);
            rows += QByteArray::number(++id);
            for (double v : device)
                rows += " " + QByteArray::number(v);
            for (double v : lab)
                rows += " " + QByteArray::number(v, 'f', 3);
            rows += "\n";
        }
    return "CGATS.17\nNUMBER_OF_FIELDS " + QByteArray::number(channels + 4) + "\nBEGIN_DATA_FORMAT\n" + fields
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

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int noProgress(int, int, void*)
{
    return 0;
}

} // namespace

class TestLinearization : public QObject
{
    Q_OBJECT

private slots:
    void g7FromRampChart_data();
    void g7FromRampChart();
    void implausibleCorrectionRefused();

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
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    QCOMPARE(built, 0);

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

QTEST_GUILESS_MAIN(TestLinearization)
#include "tst_linearization.moc"
