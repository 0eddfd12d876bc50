/*
 * Checks the spectral colour calculation: white points, XYZ, Lab, status densities, raw
 * measurement records and the user illuminant. Spectra are 36 reflectances from 380 to 730 nm in
 * steps of 10 nm, and the results are held against tables, simple exact cases and the ArgyllCMS
 * tool spec2cie. The tests go mainly through C functions that share one default context; its
 * options persist between calls, so the tests set what they depend on first. The last test uses
 * that context and a separate option set from three threads at once.
 */
#include "platform/spectral/tz6calculation.h"

#include <lcms2.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

using Spectrum = std::array<float, 36>;

// A small ink-on-paper model: smooth absorption bands of C, M, Y and a neutral K on a
// paper with a slight blue dip.
double gauss(double l, double c, double w)
{
    return std::exp(-0.5 * ((l - c) / w) * ((l - c) / w));
}

// Adds up the absorbances of the inks and turns the sum into reflectance as paper * 10^-absorb.
// With k = 1 alone the absorbance is 1.7 at every wavelength, so paper at 0.86 falls to about
// 0.017. With all four amounts at 0 the result is the bare paper.
Spectrum inkSpectrum(double c, double m, double y, double k)
{
    Spectrum s{};
    for (int i = 0; i < 36; ++i) {
        const double l = 380 + 10 * i;
        const double paper = 0.86 - 0.06 * gauss(l, 390, 25);
        const double absorb = c * 1.3 * gauss(l, 630, 60) + m * 1.4 * gauss(l, 535, 40)
            + y * (1.2 * gauss(l, 445, 35) + 0.05) + k * 1.7;
        s[i] = float(paper * std::pow(10.0, -absorb));
    }
    return s;
}

bool setOption(int32_t option, int32_t value)
{
    return TZ6_SetOption(&option, &value) == 0;
}

// A failing QVERIFY returns from this helper only. The test is then marked as failed, but the
// caller carries on with whatever options are in force.
void setAll(int32_t light, int32_t illuminant, int32_t observer, int32_t output)
{
    QVERIFY(setOption(TZ6_OPTION_LIGHT_SOURCE, light));
    QVERIFY(setOption(TZ6_OPTION_ILLUMINANT, illuminant));
    QVERIFY(setOption(TZ6_OPTION_OBSERVER, observer));
    QVERIFY(setOption(TZ6_OPTION_OUTPUT, output));
}

// The counts are passed on by address, but of local copies, so the caller can give plain numbers.
// The cast is needed because the C function takes its input as non-const.
int calc(float *out, int32_t outCount, const float *in, int32_t inCount)
{
    return TZ6_CalculateData(out, &outCount, const_cast<float *>(in), &inCount);
}

// Gives 129 spectra: the perfect white, then 4 * 4 * 4 * 2 = 128 ink mixes. The white has to stay
// at index 0, where againstSpec2cie() takes both reference whites from.
QVector<Spectrum> inkSet()
{
    QVector<Spectrum> set{Spectrum{}};
    set[0].fill(1.0f);
    const double levels[] = {0.0, 0.3, 0.7, 1.0};
    for (double c : levels)
        for (double m : levels)
            for (double y : levels)
                for (double k : {0.0, 0.5})
                    set.append(inkSpectrum(c, m, y, k));
    return set;
}

} // namespace

// Qt Test runs the slots in the order declared here. A slot ending in _data fills the table for
// the slot of the same name without that ending.
class tst_Spectral : public QObject
{
    Q_OBJECT

private slots:
    void whitePoints_data();
    void whitePoints();
    void againstSpec2cie_data();
    void againstSpec2cie();
    void densities_data();
    void densities();
    void flatSpectrumDensity();
    void refusedOptionsAndCounts();
    void rawRecordBlocks();
    void userIlluminant();
    void concurrentCallers();
};

void tst_Spectral::whitePoints_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("observer");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("tolerance");
    struct Row
    {
        const char *name;
        int code;
        // White X and Z for the 2 degree observer (code 0) and the 10 degree observer (code 1),
        // each with its tolerance. Y is left out since the test expects 100 for every white.
        double x2, z2, x10, z10, tol2, tol10;
    };
    // The colour calculator's white-point table; F10 and F12 are the CIE whites (5 nm
    // summation of the CIE tables). The indoor daylights and UVCUT are modelled
    // spectra fitted to these whites.
    const Row rows[] = {
        {"A", 0, 109.85, 35.585, 111.144, 35.2, 0.01, 0.01},
        {"C", 1, 98.074, 118.232, 97.285, 116.145, 0.01, 0.01},
        {"D50", 2, 96.422, 82.521, 96.72, 81.427, 0.015, 0.015},
        {"D65", 3, 95.047, 108.883, 94.811, 107.304, 0.01, 0.01},
        {"ID50", 4, 95.282, 82.337, 95.679, 81.154, 0.01, 0.01},
        {"ID65", 5, 93.95, 108.474, 93.811, 106.796, 0.01, 0.01},
        {"F2", 6, 99.186, 67.393, 103.279, 69.027, 0.01, 0.01},
        {"F6", 7, 97.343, 60.262, 102.18, 62.109, 0.01, 0.01},
        {"F7", 8, 95.041, 108.747, 95.792, 107.686, 0.01, 0.01},
        {"F8", 9, 96.428, 82.42, 97.118, 81.186, 0.01, 0.01},
        {"F9", 10, 100.38, 67.945, 102.124, 67.863, 0.01, 0.01},
        {"F10", 11, 96.470, 82.275, 99.038, 83.207, 0.01, 0.01},
        {"F11", 12, 100.962, 64.35, 103.863, 65.607, 0.01, 0.01},
        {"F12", 13, 108.117, 39.277, 111.483, 40.368, 0.01, 0.01},
        {"UVCUT", 15, 109.753, 35.11, 111.014, 34.526, 0.01, 0.01},
    };
    // Two tests per illuminant, such as A/2 and A/10, so 30 from 15 rows. Code 14 is absent
    // because it selects the user illuminant, which has no fixed white.
    for (const Row &r : rows) {
        QTest::addRow("%s/2", r.name) << r.code << 0 << r.x2 << r.z2 << r.tol2;
        QTest::addRow("%s/10", r.name) << r.code << 1 << r.x10 << r.z10 << r.tol10;
    }
}

void tst_Spectral::whitePoints()
{
    QFETCH(int, code);
    QFETCH(int, observer);
    QFETCH(double, x);
    QFETCH(double, z);
    QFETCH(double, tolerance);
    double white[3];
    QVERIFY(tz6calc::whitePoint(code, observer, white));
    QCOMPARE(white[1], 100.0);
    QVERIFY2(std::fabs(white[0] - x) <= tolerance, qPrintable(QString::number(white[0], 'f', 4)));
    QVERIFY2(std::fabs(white[2] - z) <= tolerance, qPrintable(QString::number(white[2], 'f', 4)));

    // The perfect white through the calculation is that white.
    setAll(2, code, observer, TZ6_OUTPUT_XYZ);
    Spectrum one;
    one.fill(1.0f);
    float xyz[3];
    QCOMPARE(calc(xyz, 3, one.data(), 36), 0);
    QVERIFY(std::fabs(xyz[0] - white[0]) < 1e-3 && std::fabs(xyz[2] - white[2]) < 1e-3);
}

void tst_Spectral::againstSpec2cie_data()
{
    QTest::addColumn<QString>("illuminant");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("observer");
    const struct
    {
        const char *name;
        int code;
    } rows[] = {{"A", 0}, {"C", 1}, {"D50", 2}, {"D65", 3}, {"F8", 9}};
    for (const auto &r : rows) {
        QTest::addRow("%s/2", r.name) << QString::fromLatin1(r.name) << r.code << 0;
        QTest::addRow("%s/10", r.name) << QString::fromLatin1(r.name) << r.code << 1;
    }
}

// Writes the ink spectra to a .ti3 file, lets spec2cie compute XYZ from them, and compares its
// values with the library's as CIEDE2000 differences.
void tst_Spectral::againstSpec2cie()
{
    QFETCH(QString, illuminant);
    QFETCH(int, code);
    QFETCH(int, observer);
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    if (tool.isEmpty())
        QSKIP("ArgyllCMS spec2cie is not installed");

    const QVector<Spectrum> set = inkSet();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("inks.ti3"));
    const QString out = dir.filePath(QStringLiteral("out.ti3"));
    {
        QFile f(in);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        // Declared after f and so destroyed first: the stream flushes into the file, then the file
        // closes. Both happen at the end of this block, before the tool reads the file.
        QTextStream ts(&f);
        // The 43 fields are the sample name, three RGB, three XYZ and 36 spectral columns; the
        // count must match the names written here.
        ts << "CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\nORIGINATOR \"test\"\n"
              "KEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"RGB_XYZ\"\n"
              "KEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\nKEYWORD \"SPECTRAL_START_NM\"\n"
              "SPECTRAL_START_NM \"380.000000\"\nKEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.000000\"\n"
              "NUMBER_OF_FIELDS 43\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B XYZ_X XYZ_Y XYZ_Z";
        for (int i = 0; i < 36; ++i)
            ts << " SPEC_" << 380 + 10 * i;
        ts << "\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS " << set.size() << "\nBEGIN_DATA\n";
        for (int n = 0; n < set.size(); ++n) {
            // RGB and XYZ are placeholders of 0, as the tool works from the spectrum, which is
            // written in percent.
            ts << n + 1 << " 0 0 0 0 0 0";
            for (float v : set[n])
                ts << ' ' << QString::number(v * 100.0, 'f', 6);
            ts << '\n';
        }
        ts << "END_DATA\n";
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-i"), illuminant, QStringLiteral("-o"),
                   observer ? QStringLiteral("1964_10") : QStringLiteral("1931_2"), in, out});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);

    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QVector<std::array<double, 3>> ref;
    bool inData = false;
    while (!f.atEnd()) {
        const QString line = QString::fromLatin1(f.readLine()).trimmed();
        // Compared as a whole line, because BEGIN_DATA_FORMAT and END_DATA_FORMAT come earlier and
        // must not switch the reading on or end it.
        if (line == QLatin1String("BEGIN_DATA")) {
            inData = true;
            continue;
        }
        if (line == QLatin1String("END_DATA"))
            break;
        if (!inData)
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVERIFY(parts.size() >= 7);
        ref.append({parts[4].toDouble(), parts[5].toDouble(), parts[6].toDouble()});
    }
    QCOMPARE(ref.size(), set.size());

    setAll(2, code, observer, TZ6_OUTPUT_XYZ);
    float white[3];
    QCOMPARE(calc(white, 3, set[0].data(), 36), 0);
    // Each side is converted to Lab with its own white, so a small difference between the two
    // whites does not count as a colour difference in every sample.
    const cmsCIEXYZ ourWhite = {white[0] / 100.0, white[1] / 100.0, white[2] / 100.0};
    const cmsCIEXYZ refWhite = {ref[0][0] / 100.0, ref[0][1] / 100.0, ref[0][2] / 100.0};
    double worst = 0.0;
    for (int n = 0; n < set.size(); ++n) {
        float xyz[3];
        QCOMPARE(calc(xyz, 3, set[n].data(), 36), 0);
        const cmsCIEXYZ a = {xyz[0] / 100.0, xyz[1] / 100.0, xyz[2] / 100.0};
        const cmsCIEXYZ b = {ref[n][0] / 100.0, ref[n][1] / 100.0, ref[n][2] / 100.0};
        cmsCIELab la, lb;
        cmsXYZ2Lab(&ourWhite, &la, &a);
        cmsXYZ2Lab(&refWhite, &lb, &b);
        worst = std::max(worst, cmsCIE2000DeltaE(&la, &lb, 1, 1, 1));
    }
    QVERIFY2(worst <= 0.05, qPrintable(QStringLiteral("largest dE00 %1").arg(worst)));
}

void tst_Spectral::densities_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<QVector<double>>("ink");
    QTest::addColumn<QVector<double>>("expected");
    // Computed independently from the ISO 5-3 spectral products (10 nm, reflectance
    // outside 380-730 nm held at the end values) for the ink model of this test.
    const struct
    {
        const char *name;
        int output;
        QVector<double> ink;
        // Expected densities in output order. The neutral rows can be checked by hand:
        // -log10(0.86) = 0.0655 for paper, and 1.7 more for black gives 1.7655. The third value is
        // a little higher, since the paper dips in the blue. The fourth is the same under T, E and
        // A.
        QVector<double> cmyv;
    } rows[] = {
        {"T paper", 3, {0, 0, 0, 0}, {0.0655, 0.0655, 0.0687, 0.0655}},
        {"T cyan", 3, {1, 0, 0, 0}, {1.2579, 0.4081, 0.1067, 0.6869}},
        {"T magenta", 3, {0, 1, 0, 0}, {0.3160, 1.2706, 0.3298, 0.6227}},
        {"T yellow", 3, {0, 0, 1, 0}, {0.1156, 0.1979, 0.9113, 0.1475}},
        {"T black", 3, {0, 0, 0, 1}, {1.7655, 1.7655, 1.7687, 1.7655}},
        {"E cyan", 4, {1, 0, 0, 0}, {1.2579, 0.4081, 0.0869, 0.6869}},
        {"E magenta", 4, {0, 1, 0, 0}, {0.3160, 1.2706, 0.2002, 0.6227}},
        {"E yellow", 4, {0, 0, 1, 0}, {0.1156, 0.1979, 1.1128, 0.1475}},
        {"A paper", 5, {0, 0, 0, 0}, {0.0655, 0.0655, 0.0694, 0.0655}},
        {"A cyan", 5, {1, 0, 0, 0}, {1.3251, 0.4333, 0.0819, 0.6869}},
        {"A magenta", 5, {0, 1, 0, 0}, {0.1760, 1.3919, 0.1871, 0.6227}},
        {"A yellow", 5, {0, 0, 1, 0}, {0.1155, 0.1713, 1.2545, 0.1475}},
        {"A black", 5, {0, 0, 0, 1}, {1.7655, 1.7655, 1.7694, 1.7655}},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << r.output << r.ink << r.cmyv;
}

void tst_Spectral::densities()
{
    QFETCH(int, output);
    QFETCH(QVector<double>, ink);
    QFETCH(QVector<double>, expected);
    setAll(2, 2, 0, output);
    const Spectrum s = inkSpectrum(ink[0], ink[1], ink[2], ink[3]);
    float d[4];
    QCOMPARE(calc(d, 4, s.data(), 36), 0);
    for (int c = 0; c < 4; ++c)
        QVERIFY2(std::fabs(d[c] - expected[c]) <= 0.01, qPrintable(QStringLiteral("channel %1: %2").arg(c).arg(d[c])));
}

void tst_Spectral::flatSpectrumDensity()
{
    // A grey of constant reflectance has the same density through every filter.
    Spectrum grey;
    grey.fill(0.1f);
    // The loop relies on the status constants being consecutive numbers. Reflectance 0.1 gives
    // density -log10(0.1) = 1.
    for (int output = TZ6_OUTPUT_STATUS_T; output <= TZ6_OUTPUT_STATUS_I; ++output) {
        setAll(2, 2, 0, output);
        float d[4];
        QCOMPARE(calc(d, 4, grey.data(), 36), 0);
        for (float v : d)
            QVERIFY(std::fabs(v - 1.0f) < 1e-4f);
    }
    // Status I is narrow-band: a dip at 430 nm shows only in the yellow density.
    Spectrum dip;
    dip.fill(1.0f);
    dip[5] = 0.01f; // 430 nm
    setAll(2, 2, 0, TZ6_OUTPUT_STATUS_I);
    float d[4];
    QCOMPARE(calc(d, 4, dip.data(), 36), 0);
    // -log10(0.01) = 2, and reaching the full value shows that no neighbouring band at reflectance
    // 1 is averaged in.
    QVERIFY(std::fabs(d[2] - 2.0f) < 1e-4f);
    QVERIFY(std::fabs(d[0]) < 1e-4f && std::fabs(d[1]) < 1e-4f);
}

void tst_Spectral::refusedOptionsAndCounts()
{
    // Starts from a known valid state: after the refusals the output option must still be XYZ,
    // which shows that a refused value changes nothing.
    setAll(2, 2, 0, TZ6_OUTPUT_XYZ);
    QVERIFY(!setOption(TZ6_OPTION_LIGHT_SOURCE, 16));
    QVERIFY(!setOption(TZ6_OPTION_ILLUMINANT, 17));
    QVERIFY(!setOption(TZ6_OPTION_OBSERVER, 2));
    QVERIFY(!setOption(TZ6_OPTION_OUTPUT, 7));
    QVERIFY(!setOption(4, 0));
    QCOMPARE(tz6calc::currentOption(TZ6_OPTION_OUTPUT), TZ6_OUTPUT_XYZ);
    QCOMPARE(TZ6_SetOption(nullptr, nullptr), int(TZ6_CALC_ERR_ARGUMENT));

    Spectrum s = inkSpectrum(0.5, 0, 0, 0);
    float out[152];
    // Counts must fit exactly: XYZ takes 3 outputs, so 4 is refused even though the buffer has
    // room, and so are 35 input bands.
    QCOMPARE(calc(out, 4, s.data(), 36), int(TZ6_CALC_ERR_COUNT));
    QCOMPARE(calc(out, 3, s.data(), 35), int(TZ6_CALC_ERR_COUNT));
    QCOMPARE(TZ6_CalculateData(out, nullptr, s.data(), nullptr), int(TZ6_CALC_ERR_ARGUMENT));
    QVERIFY(setOption(TZ6_OPTION_OUTPUT, TZ6_OUTPUT_RAW));
    QCOMPARE(calc(out, 152, s.data(), 36), int(TZ6_CALC_ERR_COUNT));
}

void tst_Spectral::rawRecordBlocks()
{
    // The record starts as all -1, the mark for not measured. M1 then fills indexes 40 to 75 and
    // M2 78 to 113, and everything else stays unmeasured.
    float record[152];
    std::fill(record, record + 152, -1.0f);
    const Spectrum m1 = inkSpectrum(0.2, 0.4, 0, 0);
    const Spectrum m2 = inkSpectrum(0, 0, 0.8, 0);
    std::copy(m1.begin(), m1.end(), record + 40);
    std::copy(m2.begin(), m2.end(), record + 78);

    setAll(2, 2, 0, TZ6_OUTPUT_SPECTRUM);
    float out[152];
    QCOMPARE(calc(out, 36, record, 152), 0);
    QCOMPARE(out[0], m1[0]);
    QVERIFY(setOption(TZ6_OPTION_LIGHT_SOURCE, 15));
    QCOMPARE(calc(out, 36, record, 152), 0);
    QCOMPARE(out[10], m2[10]);
    // D65 light without a block of its own reads M1.
    QVERIFY(setOption(TZ6_OPTION_LIGHT_SOURCE, 3));
    QCOMPARE(calc(out, 36, record, 152), 0);
    QCOMPARE(out[20], m1[20]);
    // M0 was not measured: no data, not an error.
    QVERIFY(setOption(TZ6_OPTION_LIGHT_SOURCE, 0));
    QVERIFY(setOption(TZ6_OPTION_OUTPUT, TZ6_OUTPUT_LAB));
    QCOMPARE(calc(out, 3, record, 152), 0);
    // The call has returned 0, so a caller has to look for -1 in the output to know that there is
    // no value.
    QCOMPARE(out[0], -1.0f);
    QCOMPARE(out[2], -1.0f);
    // The raw kind hands the record through.
    QVERIFY(setOption(TZ6_OPTION_OUTPUT, TZ6_OUTPUT_RAW));
    QCOMPARE(calc(out, 152, record, 152), 0);
    QCOMPARE(out[45], record[45]);
}

void tst_Spectral::userIlluminant()
{
    float flat[97];
    std::fill(flat, flat + 97, 100.0f);
    QCOMPARE(TZ6_RegisterUserIlluminant(flat), 0);
    double white[3];
    QVERIFY(tz6calc::whitePoint(14, 0, white));
    // Equal energy: the white is the sum of the colour-matching functions.
    QVERIFY(std::fabs(white[0] - 100.0) < 0.1 && std::fabs(white[2] - 100.0) < 0.1);

    float zeros[97] = {};
    // All zeros can be registered; the error comes only when a calculation asks for this
    // illuminant.
    QCOMPARE(TZ6_RegisterUserIlluminant(zeros), 0);
    setAll(14, 14, 0, TZ6_OUTPUT_LAB);
    Spectrum s = inkSpectrum(0, 0.5, 0, 0);
    float lab[3];
    QCOMPARE(calc(lab, 3, s.data(), 36), int(TZ6_CALC_ERR_ILLUMINANT));

    float bad[97];
    std::fill(bad, bad + 97, 1.0f);
    bad[40] = std::nanf("");
    QVERIFY(TZ6_RegisterUserIlluminant(bad) != 0);
    QVERIFY(TZ6_RegisterUserIlluminant(nullptr) != 0);
    QCOMPARE(TZ6_RegisterUserIlluminant(flat), 0);
    QCOMPARE(calc(lab, 3, s.data(), 36), 0);

    // An option set of its own keeps its own user illuminant, whatever the default
    // context registers after it was copied.
    tz6calc::Options own = tz6calc::defaultOptions();
    QCOMPARE(own.get(TZ6_OPTION_ILLUMINANT), 14);
    QCOMPARE(TZ6_RegisterUserIlluminant(zeros), 0);
    float ownLab[3];
    QCOMPARE(tz6calc::calculate(own, ownLab, 3, s.data(), 36), 0);
    QCOMPARE(ownLab[0], lab[0]);
    QCOMPARE(calc(lab, 3, s.data(), 36), int(TZ6_CALC_ERR_ILLUMINANT));
    // A refused table leaves the earlier one in place.
    QVERIFY(own.setUserIlluminant(bad) != 0);
    QVERIFY(own.hasUserIlluminant());
    // Puts a usable illuminant back, as the default context outlives this test.
    QCOMPARE(TZ6_RegisterUserIlluminant(flat), 0);
}

void tst_Spectral::concurrentCallers()
{
    // Three callers at once: one with an option set of its own through the pure
    // function, and two in the default context, the way the chart reader's module
    // calls the SDK, each holding a session over its options and calculations (one
    // through the C functions, one through the session). Every thread gets exactly
    // what it gets alone, every time.
    struct Caller
    {
        // The count has to match the output kind: 3 values for Lab and XYZ, 4 for densities.
        int32_t light, illuminant, observer, output, count;
    };
    const Caller callers[3] = {
        {2, 2, 0, TZ6_OUTPUT_LAB, 3},
        {3, 3, 1, TZ6_OUTPUT_XYZ, 3},
        {0, 12, 1, TZ6_OUTPUT_STATUS_E, 4},
    };
    const QVector<Spectrum> set = inkSet();
    QVector<std::array<float, 4>> expected[3];
    // The reference values are computed on this thread alone, before the others start. For outputs
    // of three values the fourth element stays 0 and is not compared.
    for (int t = 0; t < 3; ++t) {
        setAll(callers[t].light, callers[t].illuminant, callers[t].observer, callers[t].output);
        for (const Spectrum &s : set) {
            std::array<float, 4> out{};
            QCOMPARE(calc(out.data(), callers[t].count, s.data(), 36), 0);
            expected[t].append(out);
        }
    }
    // If the callers' results were alike, a mix-up of their options would go unnoticed.
    QVERIFY(expected[0][5][0] != expected[1][5][0]);

    // Start gate: each thread counts itself in and waits until all three are there, so that the
    // loops overlap.
    std::atomic<int> ready{0};
    // Threads only count their failures. The checks wait for the main thread, since a QCOMPARE in
    // the lambda would merely return from it.
    std::atomic<int> wrong[3] = {{0}, {0}, {0}};
    auto run = [&](int t, auto &&calculateOne) {
        ++ready;
        while (ready.load() < 3)
            std::this_thread::yield();
        for (int r = 0; r < 10000; ++r) {
            const int n = r % set.size();
            float out[4] = {};
            // Exact equality, with no tolerance: the same input and options must give the same
            // floats.
            if (calculateOne(out, set[n].data()) != 0
                || !std::equal(out, out + callers[t].count, expected[t][n].data()))
                ++wrong[t];
        }
    };
    std::thread own([&] {
        // This set is private to the thread, so no session is needed.
        tz6calc::Options options;
        const Caller &c = callers[0];
        options.set(TZ6_OPTION_LIGHT_SOURCE, c.light);
        options.set(TZ6_OPTION_ILLUMINANT, c.illuminant);
        options.set(TZ6_OPTION_OBSERVER, c.observer);
        options.set(TZ6_OPTION_OUTPUT, c.output);
        run(0, [&](float *out, const float *in) { return tz6calc::calculate(options, out, c.count, in, 36); });
    });
    std::thread module([&] {
        const Caller &c = callers[1];
        run(1, [&](float *out, const float *in) {
            // Held from the first option to the end of the calculation, and released on each
            // return. Without it the other default-context thread could change an option between
            // these calls. The C functions must keep working for the thread that holds the
            // session.
            tz6calc::DefaultContextSession session;
            if (!setOption(TZ6_OPTION_LIGHT_SOURCE, c.light) || !setOption(TZ6_OPTION_ILLUMINANT, c.illuminant)
                || !setOption(TZ6_OPTION_OBSERVER, c.observer) || !setOption(TZ6_OPTION_OUTPUT, c.output))
                return -1;
            return calc(out, c.count, in, 36);
        });
    });
    std::thread sessions([&] {
        const Caller &c = callers[2];
        run(2, [&](float *out, const float *in) {
            tz6calc::DefaultContextSession session;
            // Has to be a reference, as options set on a copy would not reach session.calculate().
            // Unlike setOption(), set() returns 0 on success, hence the test without a negation.
            tz6calc::Options &o = session.options();
            if (o.set(TZ6_OPTION_LIGHT_SOURCE, c.light) || o.set(TZ6_OPTION_ILLUMINANT, c.illuminant)
                || o.set(TZ6_OPTION_OBSERVER, c.observer) || o.set(TZ6_OPTION_OUTPUT, c.output))
                return -1;
            return session.calculate(out, c.count, in, 36);
        });
    });
    // The threads use locals of this function by reference, so all three must end before it
    // returns and before the counters are read.
    own.join();
    module.join();
    sessions.join();
    for (int t = 0; t < 3; ++t)
        QCOMPARE(wrong[t].load(), 0);
}

QTEST_GUILESS_MAIN(tst_Spectral)
#include "tst_spectral.moc"
