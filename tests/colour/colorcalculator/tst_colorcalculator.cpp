/*
 * Checks the colour calculator against published colour differences, hand-worked numbers, Little
 * CMS and its transicc tool, and against itself: alone and on two threads, value by value and in
 * runs. The usual path is setupConversion(input type, output type, condition, profiles), which
 * must return 0, and then convert() on values, where -1 marks missing data and is not an error.
 * Many tests share the calculator of one CModel, so the last prepared conversion lives on from
 * test to test and each test prepares its own. Tests that need untouched options or user
 * illuminants build a CQSColorCalculator of their own instead.
 */
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "platform/spectral/tz6calculation.h"

#include <QFile>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <array>
#include <atomic>
#include <cmath>
#include <thread>

namespace {

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula: implementation
// notes, supplementary test data, and mathematical observations", Color Research and
// Application 30 (2005), Table 1: L1 a1 b1, L2 a2 b2, dE00.
const double sharmaPairs[34][7] = {
    {50.0000, 2.6772, -79.7751, 50.0000, 0.0000, -82.7485, 2.0425},
    {50.0000, 3.1571, -77.2803, 50.0000, 0.0000, -82.7485, 2.8615},
    {50.0000, 2.8361, -74.0200, 50.0000, 0.0000, -82.7485, 3.4412},
    {50.0000, -1.3802, -84.2814, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -1.1848, -84.8006, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, -0.9009, -85.5211, 50.0000, 0.0000, -82.7485, 1.0000},
    {50.0000, 0.0000, 0.0000, 50.0000, -1.0000, 2.0000, 2.3669},
    {50.0000, -1.0000, 2.0000, 50.0000, 0.0000, 0.0000, 2.3669},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0009, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0010, 7.1792},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0011, 7.2195},
    {50.0000, 2.4900, -0.0010, 50.0000, -2.4900, 0.0012, 7.2195},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0009, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0010, -2.4900, 4.8045},
    {50.0000, -0.0010, 2.4900, 50.0000, 0.0011, -2.4900, 4.7461},
    {50.0000, 2.5000, 0.0000, 50.0000, 0.0000, -2.5000, 4.3065},
    {50.0000, 2.5000, 0.0000, 73.0000, 25.0000, -18.0000, 27.1492},
    {50.0000, 2.5000, 0.0000, 61.0000, -5.0000, 29.0000, 22.8977},
    {50.0000, 2.5000, 0.0000, 56.0000, -27.0000, -3.0000, 31.9030},
    {50.0000, 2.5000, 0.0000, 58.0000, 24.0000, 15.0000, 19.4535},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.1736, 0.5854, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2972, 0.0000, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 1.8634, 0.5757, 1.0000},
    {50.0000, 2.5000, 0.0000, 50.0000, 3.2592, 0.3350, 1.0000},
    {60.2574, -34.0099, 36.2677, 60.4626, -34.1751, 39.4387, 1.2644},
    {63.0109, -31.0961, -5.8663, 62.8187, -29.7946, -4.0864, 1.2630},
    {61.2901, 3.7196, -5.3901, 61.4292, 2.2480, -4.9620, 1.8731},
    {35.0831, -44.1164, 3.7933, 35.0232, -40.0716, 1.5901, 1.8645},
    {22.7233, 20.0904, -46.6940, 23.0331, 14.9730, -42.5619, 2.0373},
    {36.4612, 47.8580, 18.3852, 36.2715, 50.5065, 21.2231, 1.4146},
    {90.8027, -2.0831, 1.4410, 91.1528, -1.6435, 0.0447, 1.4441},
    {90.9257, -0.5406, -0.9208, 88.6381, -0.8985, -0.7239, 1.5381},
    {6.7747, -0.2908, -2.4247, 5.8714, -0.0985, -2.2286, 0.6377},
    {2.0776, 0.0795, -1.1350, 0.9033, -0.0636, -0.5514, 0.9082},
};

// Read by one row of againstTransicc, which is skipped where the system has no such file.
const QString systemSrgb = QStringLiteral("/usr/share/color/icc/sRGB.icc");
// Made by the build (resources/tools/makedefaultprofiles).
const QString resources = QStringLiteral(QS_RESOURCES_DIR);
// Built from resources, so it has to stay below it: namespace-scope objects of one source file are
// initialised in the order of their definitions.
const QString defaultCmyk = resources + QStringLiteral("/DefaultCMYK.icc");

// The bound is inclusive. A NaN on either side makes the comparison false, so a calculation that
// ends in NaN fails the check.
bool near(float a, double b, double tol)
{
    return std::fabs(double(a) - b) <= tol;
}

// Reflectance spectra of cyan, magenta and yellow inks of a few strengths on a paper
// with a slight blue dip.
QVector<std::array<float, 36>> inkSpectra()
{
    // The strengths cycle with periods 3, 4 and 5, and because 3 and 4 share no factor, the twelve
    // pairs of cyan and magenta all differ. Spectrum 0 is the bare paper.
    QVector<std::array<float, 36>> set;
    for (int n = 0; n < 12; ++n) {
        // Strengths run from 0 to 1: n = 3 gives c = 0, m = 1, y = 0.75, and n = 11 gives c = 1, m
        // = 1, y = 0.25.
        const double c = (n % 3) / 2.0, m = (n % 4) / 3.0, y = (n % 5) / 4.0;
        std::array<float, 36> s{};
        for (int i = 0; i < 36; ++i) {
            // Band centres in nanometres, 380 for i = 0 to 730 for i = 35.
            const double l = 380 + 10 * i;
            // Each ink is a bell-shaped absorption band. Optical densities add up, so the inks are
            // summed here and turned into a reflectance factor once, below.
            const double absorb = c * 1.3 * std::exp(-0.5 * std::pow((l - 630) / 60, 2))
                + m * 1.4 * std::exp(-0.5 * std::pow((l - 535) / 40, 2))
                + y * 1.2 * std::exp(-0.5 * std::pow((l - 445) / 35, 2));
            // Paper reflectance times ten to the minus density. At 390 nm the bare paper gives
            // 0.86 - 0.06 = 0.80, so its values stay positive and cannot be taken for the -1 of a
            // missing band.
            s[i] = float((0.86 - 0.06 * std::exp(-0.5 * std::pow((l - 390) / 25, 2))) * std::pow(10.0, -absorb));
        }
        set.append(s);
    }
    return set;
}

// One calculator's preparation in the two-caller tests.
struct Preparation
{
    int outputType;
    // How many leading values of a result count. Result buffers have four places, and a
    // three-value output does not use the last one.
    int outputCount;
    CalculationCondition condition;
};

// Illuminant numbers are positions in the name list of whitePointTableMatchesSpectra_data: 2 is
// D50. Observer 0 is the 2 degree observer and 1 the 10 degree one.
Preparation labD50()
{
    Preparation p{ColorDataLab, 3, CalculationCondition()};
    p.condition.illuminant = 2;
    p.condition.observer = 0;
    return p;
}

Preparation xyzD65()
{
    Preparation p{ColorDataXYZ, 3, CalculationCondition()};
    p.condition.measurementCondition = 4; // D65 light
    // Illuminant 3 is D65. The light of the measurement and the illuminant of the calculation are
    // separate settings with numbers of their own, 4 and 3 for the same D65.
    p.condition.illuminant = 3;
    p.condition.observer = 1;
    return p;
}

Preparation statusEF11()
{
    Preparation p{ColorDataStatusE, 4, CalculationCondition()};
    p.condition.measurementCondition = 0; // A light
    // Position 12 is F11. Together with the A light this differs from labD50() in light,
    // illuminant, observer and kind of output, so options leaking from one calculator to the other
    // change the numbers.
    p.condition.illuminant = 12;
    p.condition.observer = 1;
    return p;
}

// The values of every spectrum of the set through a calculator of its own, alone.
QVector<std::array<float, 4>> aloneResults(const Preparation &p, const QVector<std::array<float, 36>> &set)
{
    // No other calculator is in use while this one runs, which makes its results the reference for
    // the tests with two of them. Any failure returns an empty list, so callers compare its size
    // with that of the set before they index it.
    CQSColorCalculator k(nullptr);
    QVector<std::array<float, 4>> results;
    if (k.setupConversion(ColorDataSpectrum, p.outputType, p.condition) != 0)
        return results;
    for (const auto &s : set) {
        // Zeroed so that the fourth place is defined when the output has three values.
        std::array<float, 4> out{};
        if (k.convert(s.data(), out.data()) != 0)
            return {};
        results.append(out);
    }
    return results;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
// fills the rows, and the slot of the same name without that ending runs once per row.
class tst_ColorCalculator : public QObject
{
    Q_OBJECT

    CModel *model = nullptr;
    // CModel is given the address of this list, so it is a member and outlives the model, which
    // cleanupTestCase() deletes.
    QStringList args{QStringLiteral("QUORINtools")};
    // Takes the files the tests write and is removed with the test object. It also serves as the
    // model's resources folder, so default profiles are found where a test switches to the built
    // resources.
    QTemporaryDir dir;

    CQSColorCalculator &calc() { return *model->colorCalculator; }
    // The calculator looks at the device type and the instrument name when it prepares a raw
    // conversion, so call this before setupConversion(). Leaving the name out clears the one an
    // earlier test has set.
    void setDevice(qint32 deviceType, const QString &instrument = QString())
    {
        model->dataCenter->measurement.deviceType = deviceType;
        // The slot has to exist before its header is written on the next line.
        model->dataCenter->ensureSlot(1);
        model->dataCenter->slotHeaders[1].instrument = instrument;
    }
    QString writeSrgb()
    {
        // The same name every time: a later call overwrites the file with the same profile, so
        // paths handed out earlier stay good.
        const QString path = dir.filePath(QStringLiteral("srgb.icc"));
        cmsHPROFILE p = cmsCreate_sRGBProfile();
        cmsSaveProfileToFile(p, QFile::encodeName(path).constData());
        cmsCloseProfile(p);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Sends the standard paths to test locations, away from the user's own settings and data.
        // It comes before the model is built so that anything the model looks up is already
        // redirected.
        QStandardPaths::setTestModeEnabled(true);
        // Several tests expect debug messages of this category through ignoreMessage(), which
        // fails a test whose message does not arrive. With the category off they would fail.
        QLoggingCategory::setFilterRules(QStringLiteral("quorin.colour.debug=true"));
        QVERIFY(dir.isValid());
        model = new CModel(&args);
        model->resourcesPath = dir.path();
    }
    void cleanupTestCase() { delete model; }
    // Runs before each test function and again before each data row. It does not put back
    // resourcesPath, so a test that changes the folder restores it itself.
    void init()
    {
        setDevice(0);
        model->dataCenter->spectrumMode = 0;
    }

    void ciede2000_data()
    {
        QTest::addColumn<int>("pair");
        // Rows are named from 1, as the pairs are counted in the published table, while the value
        // passed on is the index from 0.
        for (int i = 0; i < 34; ++i)
            QTest::addRow("pair %d", i + 1) << i;
    }
    void ciede2000()
    {
        QFETCH(int, pair);
        // One flat row: places 0 to 2 are the first colour, 3 to 5 the second, 6 the expected
        // difference. Pairs 10 and 11 differ by 0.0001 in b2 yet jump from 7.1792 to 7.2195,
        // because the mean hue switches sides there, so a wrong hue branch shows.
        const double *p = sharmaPairs[pair];
        const float a[3] = {float(p[0]), float(p[1]), float(p[2])};
        const float b[3] = {float(p[3]), float(p[4]), float(p[5])};
        // The table has four decimals, hence the tolerance of 1e-4.
        QVERIFY(near(calc().deltaE00(a, b), p[6], 1e-4));
        // The formula is symmetric, so swapping the colours must not change the result.
        QVERIFY(near(calc().deltaE00(b, a), p[6], 1e-4));
    }

    void differences()
    {
        // Equal lightness and chroma 10 for both, a quarter turn of hue apart. The whole distance,
        // the root of 10² + 10² = 14.142, is hue difference and nothing is left for chroma.
        const float a[3] = {50, 10, 0};
        const float b[3] = {50, 0, 10};
        QVERIFY(near(calc().deltaH(a, b), 14.142, 1e-3));
        // deltaH has no sign: both orders give the positive value.
        QVERIFY(near(calc().deltaH(b, a), 14.142, 1e-3));
        QCOMPARE(calc().deltaC(a, b), 0.0f);
        // Chroma 5, from 3 and 4. deltaC is signed, first minus second, so swapping the colours
        // turns 5 into -5, while deltaAb and deltaE76 are distances.
        const float c[3] = {50, 3, 4};
        const float z[3] = {50, 0, 0};
        QCOMPARE(calc().deltaC(c, z), 5.0f);
        QCOMPARE(calc().deltaC(z, c), -5.0f);
        QCOMPARE(calc().deltaAb(c, z), 5.0f);
        QCOMPARE(calc().deltaE76(c, z), 5.0f);
        QCOMPARE(calc().deltaL(a, z), 0.0f);
    }

    // One row per case: the statistic, its list (and percent for quantile), the value
    // and the index it gives. An index of -99 is not asked for; -7 is the index before
    // the call, which a list without valid values leaves alone. -1.0 itself marks a
    // missing value, so the lists use -1.5 for negative values.
    void statistics_data()
    {
        QTest::addColumn<QString>("statistic");
        QTest::addColumn<QVector<float>>("values");
        QTest::addColumn<int>("percent");
        QTest::addColumn<double>("expected");
        QTest::addColumn<int>("index");
        const float nan = std::nanf("");
        QTest::newRow("quantile 95 of ten") << "quantile" << QVector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << 95 << 10.0 << -99;
        // The values 1, 3, 5 have 3 in the middle, but the row expects the upper 5: changing how
        // the position is rounded breaks this row.
        QTest::newRow("quantile 50 unsorted") << "quantile" << QVector<float>{5, 1, 3} << 50 << 5.0 << -99;
        QTest::newRow("quantile of one") << "quantile" << QVector<float>{4.5f} << 95 << 4.5 << -99;
        // An empty list gives -1, the mark of a missing value, as average does. The deviation of
        // an empty list is 0 instead.
        QTest::newRow("quantile of none") << "quantile" << QVector<float>{} << 95 << -1.0 << -99;
        // The mean is 5 and the squared deviations sum to 32. Divided by n - 1 = 7 this gives
        // 2.138; division by 8 would give 2.0.
        QTest::newRow("deviation") << "standardDeviation" << QVector<float>{2, 4, 4, 4, 5, 5, 7, 9} << 0 << 2.138 << -99;
        // With one value n - 1 is zero, so this case needs an answer of its own.
        QTest::newRow("deviation of one") << "standardDeviation" << QVector<float>{3} << 0 << 0.0 << -99;
        // 0.1 has no exact binary form, so sums of it carry rounding errors. A variance a hair
        // below zero would have NaN as its root, and near() rejects that.
        QTest::newRow("deviation of equal values") << "standardDeviation" << QVector<float>(8, 0.1f) << 0 << 0.0 << -99;
        QTest::newRow("deviation of none") << "standardDeviation" << QVector<float>{} << 0 << 0.0 << -99;
        // Of equal values the first one gives the index, 1 here and not 2.
        QTest::newRow("maximum, first of equals") << "maximum" << QVector<float>{1, 3, 3} << 0 << 3.0 << 1;
        QTest::newRow("maximum past NaN") << "maximum" << QVector<float>{nan, 1} << 0 << 1.0 << 1;
        QTest::newRow("maximum of missing") << "maximum" << QVector<float>{-1, -1} << 0 << -1.0 << -7;
        // -1 is the smallest number in the list but stands for no data, so 5 at index 2 is the
        // minimum.
        QTest::newRow("minimum past missing") << "minimum" << QVector<float>{-1, 7, 5} << 0 << 5.0 << 2;
        // The negative value nearest to zero, not the one of greatest size.
        QTest::newRow("max negative") << "maxNegative" << QVector<float>{-3, -1.5f, 2} << 0 << -1.5 << 1;
        // With no negative value in the list the result is 0 at index 0, which is also the
        // smallest value here.
        QTest::newRow("max negative without one") << "maxNegative" << QVector<float>{0, 4, 2} << 0 << 0.0 << 0;
        QTest::newRow("min positive") << "minPositive" << QVector<float>{-3, -1.5f, 2} << 0 << 2.0 << -99;
        // With no positive value the largest one is returned, here -1.5 at index 1.
        QTest::newRow("min positive without one") << "minPositive" << QVector<float>{-3, -1.5f} << 0 << -1.5 << 1;
        // Values are compared by size but returned with their sign: -5 comes before 5 and wins.
        QTest::newRow("maximum magnitude, first of equals") << "maximumMagnitude" << QVector<float>{2, -5, 5} << 0 << -5.0 << -99;
        QTest::newRow("average") << "average" << QVector<float>{2, 4} << 0 << 3.0 << -99;
        // Missing values count neither in the sum nor in the number: 6 / 2 = 3, where counting
        // them would give 4 / 4 = 1.
        QTest::newRow("average past missing") << "average" << QVector<float>{-1, 2, 4, -1} << 0 << 3.0 << -99;
        QTest::newRow("average of none") << "average" << QVector<float>{} << 0 << -1.0 << -99;
    }
    void statistics()
    {
        QFETCH(QString, statistic);
        QFETCH(QVector<float>, values);
        QFETCH(int, percent);
        QFETCH(double, expected);
        QFETCH(int, index);
        CQSColorCalculator &k = calc();
        int found = -7;
        // Rows marked -99 pass a null pointer, which also covers calls that do not want an index.
        int *at = index == -99 ? nullptr : &found;
        float result = 0.0f;
        if (statistic == QLatin1String("quantile"))
            result = k.quantile(values, float(percent));
        else if (statistic == QLatin1String("standardDeviation"))
            result = k.standardDeviation(values);
        else if (statistic == QLatin1String("maximum"))
            result = k.maximum(values, at);
        else if (statistic == QLatin1String("minimum"))
            result = k.minimum(values, at);
        else if (statistic == QLatin1String("maxNegative"))
            result = k.maxNegative(values, at);
        else if (statistic == QLatin1String("minPositive"))
            result = k.minPositive(values, at);
        else if (statistic == QLatin1String("maximumMagnitude"))
            result = k.maximumMagnitude(values, at);
        else if (statistic == QLatin1String("average"))
            result = k.average(values);
        else
            QFAIL("unknown statistic");
        // On failure the computed number is printed; a plain QVERIFY would show just the
        // expression.
        QVERIFY2(near(result, expected, 1e-3), qPrintable(QString::number(double(result))));
        if (at)
            QCOMPARE(found, index);
    }

    void roundToDecimals_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<float>("expected");
        // Rounding halves to the even neighbour would give 2 here.
        QTest::newRow("half away from zero") << 2.5f << 0 << 3.0f;
        QTest::newRow("negative half") << -2.5f << 0 << -3.0f;
        // As a float 1.005 is stored slightly below its decimal value, and the result must still
        // be 1.01 and not 1.0.
        QTest::newRow("binary near-half") << 1.005f << 2 << 1.01f;
        // A scale of ten to the power of -60 or 60 does not fit into a float. Such decimals leave
        // the value as it is instead of giving zero, infinity or NaN.
        QTest::newRow("too few decimals") << 1.5f << -60 << 1.5f;
        QTest::newRow("too many decimals") << 1.5f << 60 << 1.5f;
    }
    void roundToDecimals()
    {
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(float, expected);
        QCOMPARE(calc().roundToDecimals(value, decimals), expected);
    }

    void toneValue()
    {
        CQSColorCalculator &k = calc();
        // Paper, solid and tint density. For the tint, (1 - 10^-0.4) / (1 - 10^-1.4) = 0.6019 /
        // 0.9602, which is the 62.68 percent expected below.
        const float dp = 0.1f, ds = 1.5f, d = 0.5f;
        QCOMPARE(k.toneValue(&dp, &ds, &dp, 1.0f), 0.0f);
        QVERIFY(near(k.toneValue(&ds, &ds, &dp, 1.0f), 100.0, 1e-4));
        QVERIFY(near(k.toneValue(&d, &ds, &dp, 1.0f), 62.68, 0.01));
        // A solid as light as the paper makes the divisor zero, and the result is then the -1 of a
        // missing value.
        QCOMPARE(k.toneValue(&d, &dp, &dp, 1.0f), -1.0f);
        // The way back has to meet both ends: 0 percent is the paper density and 100 percent the
        // solid density.
        const float zero = 0.0f, hundred = 100.0f;
        QVERIFY(near(k.densityFromToneValue(&zero, &ds, &dp), 0.1, 1e-5));
        QVERIFY(near(k.densityFromToneValue(&hundred, &ds, &dp), 1.5, 1e-5));
    }

    void conditionResolution()
    {
        CQSColorCalculator &k = calc();
        CalculationCondition c;
        c.measurementCondition = 0;
        // 20 is no entry of the illuminant list. It asks the calculator to take the illuminant
        // from the measurement condition: condition 0 gives 2 here, and in deviceTypes() condition
        // 4 gives 3.
        c.illuminant = 20;
        QCOMPARE(k.setupConversion(1, 3, c), 0);
        // condition() returns the settings after such choices are resolved, not the ones passed
        // in. The spectral options must agree with them.
        QCOMPARE(k.condition().illuminant, 2);
        QCOMPARE(k.spectralOptions.get(TZ6_OPTION_ILLUMINANT), 2);
        QCOMPARE(k.spectralOptions.get(TZ6_OPTION_LIGHT_SOURCE), 0);
        QCOMPARE(k.spectralOptions.get(TZ6_OPTION_OUTPUT), int(TZ6_OUTPUT_LAB));

        c = CalculationCondition();
        c.illuminant = 12;
        c.observer = 1;
        // A zero X asks for the table's white of illuminant and observer, here F11 with the 10
        // degree observer.
        c.whitePoint[0] = c.whitePoint[1] = c.whitePoint[2] = 0.0f;
        QCOMPARE(k.setupConversion(2, 3, c), 0);
        QCOMPARE(k.condition().whitePoint[0], 103.863f);
        QCOMPARE(k.condition().whitePoint[2], 65.607f);

        // With X given, the white counts as the caller's own and is kept as it stands, even with a
        // Z of zero. So a zero in Z alone does not bring in the table.
        c.whitePoint[0] = 90.0f;
        c.whitePoint[1] = 100.0f;
        c.whitePoint[2] = 0.0f;
        QCOMPARE(k.setupConversion(2, 3, c), 0);
        QCOMPARE(k.condition().whitePoint[2], 0.0f);

        // Neither a spectrum nor a raw record can be turned into Yxy directly. The refusal comes
        // at preparation, before any value is converted.
        QCOMPARE(k.setupConversion(1, 4, CalculationCondition()), int(ColourCode::NotPrepared));
        QCOMPARE(k.setupConversion(0, 4, CalculationCondition()), int(ColourCode::NotPrepared));
    }

    // The white of a condition without a white point of its own comes from the
    // calculator's table; the spectral path computes its white from the illuminant's
    // spectrum. Both must be the same white, or a direct XYZ to L*a*b* conversion
    // would disagree with the L*a*b* the spectral path gives for the same sample.
    void whitePointTableMatchesSpectra_data()
    {
        QTest::addColumn<int>("illuminant");
        QTest::addColumn<int>("sdkCode");
        QTest::addColumn<int>("observer");
        const char *names[] = {"A",  "C",  "D50", "D65", "ID50", "ID65", "F2",  "F6",
                               "F7", "F8", "F9",  "F10", "F11",  "F12",  "UVCUT", "User"};
        for (int ill = 0; ill < 16; ++ill) {
            // The last two entries are swapped between the two numberings: UVCUT is 14 for the
            // calculator and 15 for the SDK, the user illuminant 15 and 14. The other numbers are
            // the same.
            const int code = ill == 14 ? 15 : (ill == 15 ? 14 : ill);
            QTest::addRow("%s/2", names[ill]) << ill << code << 0;
            QTest::addRow("%s/10", names[ill]) << ill << code << 1;
        }
    }
    void whitePointTableMatchesSpectra()
    {
        QFETCH(int, illuminant);
        QFETCH(int, sdkCode);
        QFETCH(int, observer);
        // A new calculator has the default user illuminant registered. A spectrum registered on
        // the shared one would change the User rows.
        CQSColorCalculator k(nullptr);
        CalculationCondition c;
        c.illuminant = illuminant;
        c.observer = observer;
        // Zeros make the preparation fill in the white from the table, which is the value under
        // test.
        c.whitePoint[0] = c.whitePoint[1] = c.whitePoint[2] = 0.0f;
        QCOMPARE(k.setupConversion(2, 3, c), 0);
        // A copy, because k is prepared a second time below while table still points at these
        // values.
        const CalculationCondition resolved = k.condition();
        const float *table = resolved.whitePoint;
        double spectral[3];
        // Takes the SDK's number, not the calculator's. With the wrong one the UVCUT and User rows
        // would compare the whites of different illuminants.
        QVERIFY(tz6calc::whitePoint(k.spectralOptions, sdkCode, observer, spectral));
        const QString values = QStringLiteral("table %1 %2 %3, spectra %4 %5 %6")
                                   .arg(table[0], 0, 'f', 3).arg(table[1], 0, 'f', 3).arg(table[2], 0, 'f', 3)
                                   .arg(spectral[0], 0, 'f', 3).arg(spectral[1], 0, 'f', 3).arg(spectral[2], 0, 'f', 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(near(table[i], spectral[i], 0.05), qPrintable(values));

        // The same white through the whole spectral path: a perfect reflector.
        float one[36];
        // Reflects all light in each band, so its XYZ is the white point itself.
        std::fill(one, one + 36, 1.0f);
        QCOMPARE(k.setupConversion(1, 2, c), 0);
        float xyz[3];
        QCOMPARE(k.convert(one, xyz), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY2(near(xyz[i], table[i], 0.05), qPrintable(values));
    }

    void userIlluminants()
    {
        CQSColorCalculator &k = calc();
        // Spectra of user illuminants have 97 values here, not the 36 bands of a reflectance
        // spectrum.
        float zeros[97] = {};
        (void)k.registerUserIlluminant(zeros); // what a zero spectrum leads to is checked below
        CalculationCondition c;
        c.illuminant = 15;
        // X alone decides whether the table is asked, so the other two components can keep their
        // defaults.
        c.whitePoint[0] = 0.0f;
        QCOMPARE(k.setupConversion(2, 3, c), 0);
        // A zero spectrum has no light to scale to a white. The expected answer is 100 in X and Z,
        // not NaN from a division by zero.
        QCOMPARE(k.condition().whitePoint[0], 100.0f);
        QCOMPARE(k.condition().whitePoint[2], 100.0f);

        // A new calculator registers the default user illuminant again.
        CQSColorCalculator fresh(nullptr);
        // The zero spectrum was registered on the shared calculator and must not reach this one.
        // The whites expected here are those of D50, first for the 2 degree and then for the 10
        // degree observer.
        QCOMPARE(fresh.setupConversion(2, 3, c), 0);
        QVERIFY(near(fresh.condition().whitePoint[0], 96.42, 0.005));
        QVERIFY(near(fresh.condition().whitePoint[2], 82.53, 0.005));
        c.observer = 1;
        QCOMPARE(fresh.setupConversion(2, 3, c), 0);
        QVERIFY(near(fresh.condition().whitePoint[0], 96.72, 0.005));
        QVERIFY(near(fresh.condition().whitePoint[2], 81.44, 0.005));

        // Slots 2-5 have no spectrum of their own in the SDK: refused, never computed
        // with the first slot's spectrum or the D50 white.
        CalculationCondition u2;
        // With illuminant 20 the choice comes from the measurement condition, so the slot is
        // reached indirectly. The next case names the illuminant itself, and both ways must be
        // refused.
        u2.measurementCondition = 16;
        u2.illuminant = 20;
        QCOMPARE(fresh.setupConversion(1, 3, u2), int(ColourCode::NotPrepared));
        u2.measurementCondition = 1;
        u2.illuminant = 17;
        QCOMPARE(fresh.setupConversion(1, 2, u2), int(ColourCode::NotPrepared));
        // A zero X asks for the table, and there is no white to give for this slot. So even the
        // direct conversion from XYZ to L*a*b* is refused.
        u2.whitePoint[0] = 0.0f;
        QCOMPARE(fresh.setupConversion(2, 3, u2), int(ColourCode::NotPrepared));
        // With a white of its own the direct conversion needs no spectrum.
        u2.whitePoint[0] = 95.0f;
        QCOMPARE(fresh.setupConversion(2, 3, u2), 0);
    }

    void spectralConversions()
    {
        CQSColorCalculator &k = calc();
        CalculationCondition c;
        // Set for the first channel alone, so one result shows both cases: half the light is a
        // density of 0.30103, lowered to 0.10103 in channel 0 and unchanged in channel 1.
        c.paperDensity[0] = 0.2f;
        QCOMPARE(k.setupConversion(1, 6, c), 0);
        float spectrum[36];
        std::fill(spectrum, spectrum + 36, 0.5f);
        float d[4];
        QCOMPARE(k.convert(spectrum, d), 0);
        QVERIFY(near(d[0], 0.30103 - 0.2, 1e-4));
        QVERIFY(near(d[1], 0.30103, 1e-4));
        // A reflectance of 0.9 is a density of about 0.046, less than the paper's 0.2. The
        // difference is cut off at zero and does not go negative.
        std::fill(spectrum, spectrum + 36, 0.9f);
        QCOMPARE(k.convert(spectrum, d), 0);
        QCOMPARE(d[0], 0.0f); // below the paper density
        // One missing band makes the whole spectrum missing: all four densities become -1. The
        // call still returns 0, since missing data are no failure of the conversion.
        spectrum[0] = -1.0f;
        QCOMPARE(k.convert(spectrum, d), 0);
        for (float v : d)
            QCOMPARE(v, -1.0f);

        // Raw records of an unknown source are read at the condition's offset.
        float record[152];
        std::fill(record, record + 152, -1.0f);
        // Puts 36 bands at places 40 to 75 with -1 all around. Reading even one place off would
        // pick up a -1 and turn the result into a missing value.
        std::fill(record + 40, record + 76, 1.0f);
        QCOMPARE(k.setupConversion(0, 2, CalculationCondition()), 0);
        float xyz[3];
        QCOMPARE(k.convert(record, xyz), 0);
        QVERIFY(near(xyz[0], 96.42, 0.02) && near(xyz[1], 100.0, 1e-3));
    }

    // Each calculator keeps its own calculation options: preparing another one, even
    // for the same spectral path, leaves what the first returns alone.
    void calculatorsKeepTheirOwnOptions()
    {
        const QVector<std::array<float, 36>> set = inkSpectra();
        const Preparation lab = labD50();
        const Preparation xyz = xyzD65();
        const QVector<std::array<float, 4>> expected = aloneResults(lab, set);
        // Catches a failed reference calculation, whose list is empty, before the loop indexes it.
        QCOMPARE(expected.size(), set.size());

        CQSColorCalculator first(nullptr);
        CQSColorCalculator second(nullptr);
        QCOMPARE(first.setupConversion(ColorDataSpectrum, lab.outputType, lab.condition), 0);
        QCOMPARE(second.setupConversion(ColorDataSpectrum, xyz.outputType, xyz.condition), 0);
        // The callers prepare right before their run of conversions.
        QCOMPARE(first.setupConversion(ColorDataSpectrum, lab.outputType, lab.condition), 0);
        for (int n = 0; n < set.size(); ++n) {
            float out[3];
            QCOMPARE(first.convert(set[n].data(), out), 0);
            // Compared exactly, without a tolerance: the same input and options run through the
            // same code, so any difference means the other calculator's options got in.
            for (int i = 0; i < 3; ++i)
                QVERIFY2(out[i] == expected[n][i], qPrintable(QStringLiteral("spectrum %1: %2 %3 %4, alone %5 %6 %7")
                                                                  .arg(n).arg(out[0]).arg(out[1]).arg(out[2])
                                                                  .arg(expected[n][0]).arg(expected[n][1])
                                                                  .arg(expected[n][2])));
        }
    }

    // Two callers on two threads (the GUI thread and the chart reader's event thread,
    // say), each with its own calculator under its own illuminant, observer and output
    // kind, get exactly what each gets alone, every time.
    void calculatorsOnTwoThreads_data()
    {
        QTest::addColumn<int>("firstKind");
        QTest::addColumn<int>("secondKind");
        // The numbers are indexes into the kinds array of the test below.
        QTest::newRow("Lab D50/2 against XYZ D65/10") << 0 << 1;
        QTest::newRow("Lab D50/2 against Status E, F11/10 under A light") << 0 << 2;
    }
    void calculatorsOnTwoThreads()
    {
        QFETCH(int, firstKind);
        QFETCH(int, secondKind);
        const Preparation kinds[] = {labD50(), xyzD65(), statusEF11()};
        const QVector<std::array<float, 36>> set = inkSpectra();
        const Preparation preparations[2] = {kinds[firstKind], kinds[secondKind]};
        QVector<std::array<float, 4>> expected[2];
        for (int t = 0; t < 2; ++t) {
            // Worked out before the threads start, so that nothing runs alongside the reference
            // calculations.
            expected[t] = aloneResults(preparations[t], set);
            QCOMPARE(expected[t].size(), set.size());
        }
        // If both kinds gave the same first value, mixed-up options could go unnoticed. Spectrum
        // 3, with full magenta and 0.75 yellow, must tell them apart.
        QVERIFY(std::fabs(expected[0][3][0] - expected[1][3][0]) > 0.01f);

        constexpr int rounds = 10000;
        std::atomic<int> wrong[2] = {{0}, {0}};
        // The threads count failures instead of using the Qt Test macros, which would return from
        // the lambda alone and not from the test. The counts are checked after both threads have
        // ended.
        std::atomic<int> failed[2] = {{0}, {0}};
        std::atomic<int> ready{0};
        // Captures by reference, which holds because both threads are joined before these locals
        // go out of scope.
        auto caller = [&](int t) {
            CQSColorCalculator k(nullptr);
            const Preparation &p = preparations[t];
            // Both threads start their rounds together, so that the rounds overlap.
            ++ready;
            while (ready.load() < 2)
                std::this_thread::yield();
            for (int r = 0; r < rounds; ++r) {
                const int n = r % set.size();
                float out[4] = {};
                // Prepares again in every round, so that one thread changes its options while the
                // other is converting. Preparing once before the loop would hardly test that.
                if (k.setupConversion(ColorDataSpectrum, p.outputType, p.condition) != 0
                    || k.convert(set[n].data(), out) != 0) {
                    ++failed[t];
                    // A failed round has no values to compare, so it counts as failed and not as
                    // wrong too.
                    continue;
                }
                // Compares the values the output kind has: three for L*a*b* and XYZ, four for
                // Status E.
                if (!std::equal(out, out + p.outputCount, expected[t][n].data()))
                    ++wrong[t];
            }
        };
        std::thread a(caller, 0);
        std::thread b(caller, 1);
        a.join();
        b.join();
        for (int t = 0; t < 2; ++t) {
            QCOMPARE(failed[t].load(), 0);
            QCOMPARE(wrong[t].load(), 0);
        }
    }

    void deviceTypes()
    {
        CQSColorCalculator &k = calc();
        CalculationCondition c;
        c.measurementCondition = 4; // D65
        c.illuminant = 20;
        // For this device type the requested D65 light is replaced by 0, while the illuminant
        // still follows the request and becomes 3. So the illuminant has to be settled before the
        // light is replaced.
        setDevice(7);
        QCOMPARE(k.setupConversion(0, 3, c), 0);
        QCOMPARE(k.condition().measurementCondition, 0);
        QCOMPARE(k.spectralOptions.get(TZ6_OPTION_LIGHT_SOURCE), 0);
        QCOMPARE(k.spectralOptions.get(TZ6_OPTION_ILLUMINANT), 3);

        c.measurementCondition = 7; // F2
        // Here the instrument name decides and not the device type: the requested F2 becomes
        // condition 1.
        setDevice(0, QStringLiteral("i1Pro 2"));
        QCOMPARE(k.setupConversion(0, 3, c), 0);
        QCOMPARE(k.condition().measurementCondition, 1);

        // Imported XYZ at positions 38-40.
        setDevice(12);
        float record[152];
        std::fill(record, record + 152, -1.0f);
        record[38] = 41.0f;
        record[39] = 35.0f;
        record[40] = 20.0f;
        // The three values must come out unchanged. The rest of the record is -1, so reading any
        // other place would show.
        QCOMPARE(k.setupConversion(0, 2, CalculationCondition()), 0);
        float out[3];
        QCOMPARE(k.convert(record, out), 0);
        QCOMPARE(out[0], 41.0f);
        QCOMPARE(out[2], 20.0f);
        float lab[3], lch[3];
        QCOMPARE(k.setupConversion(0, 3, CalculationCondition()), 0);
        QCOMPARE(k.convert(record, lab), 0);
        // Overwrites the XYZ left in out, so that a conversion that writes nothing cannot pass.
        out[0] = out[1] = out[2] = 12345.0f;
        // Raw to L*C*h must equal raw to L*a*b* followed by labToLch(), so the imported values
        // take the same way in both.
        QCOMPARE(k.setupConversion(0, 5, CalculationCondition()), 0);
        QCOMPARE(k.convert(record, out), 0);
        (void)k.labToLch(lab, lch); // cannot fail
        QCOMPARE(out[0], lch[0]);
        QCOMPARE(out[2], lch[2]);

        // Ambient mode of a QUORIN-3: the light spectrum is filtered to 36 bands.
        setDevice(1);
        model->dataCenter->spectrumMode = 1;
        // A straight ramp over places 76 to 151. A 1:2:1 filter returns the middle value of a
        // ramp, which keeps the expected numbers simple.
        for (int i = 76; i < 152; ++i)
            record[i] = float(i) / 200.0f;
        QCOMPARE(k.setupConversion(0, 1, CalculationCondition()), 0);
        float spectrum[36];
        QCOMPARE(k.convert(record, spectrum), 0);
        // The first band is centred at place 80 and the last at 150, two places per band: 80 + 2 *
        // 35 = 150. The last one still has a neighbour on both sides, at 149 and 151.
        QCOMPARE(spectrum[0], float(0.25 * record[79] + 0.5 * record[80] + 0.25 * record[81]));
        QCOMPARE(spectrum[35], record[150]);

        // Reflective QUORIN-3 record measured without M0: the SDK reads M1.
        model->dataCenter->spectrumMode = 0;
        std::fill(record, record + 152, -1.0f);
        // Places before 38 stay -1, so the M0 values are absent. Half the light in every band
        // gives Y = 50, whatever the illuminant.
        std::fill(record + 38, record + 76, 0.5f);
        QCOMPARE(k.setupConversion(0, 2, CalculationCondition()), 0);
        QCOMPARE(k.convert(record, out), 0);
        QVERIFY(near(out[1], 50.0, 1e-3));
        // With no valid block left the result is -1 and the call succeeds. The conversion prepared
        // above is used again without a new setup.
        std::fill(record, record + 152, -1.0f);
        QCOMPARE(k.convert(record, out), 0);
        QCOMPARE(out[1], -1.0f);
    }

    void directConversions()
    {
        CQSColorCalculator &k = calc();
        QCOMPARE(k.setupConversion(2, 4, CalculationCondition()), 0);
        // The sum is 100, so x = 20 / 100 = 0.2 and y = 30 / 100 = 0.3. Y comes first in the
        // output.
        const float xyz[3] = {20.0f, 30.0f, 50.0f};
        float yxy[3];
        QCOMPARE(k.convert(xyz, yxy), 0);
        QVERIFY(near(yxy[0], 30.0, 1e-4) && near(yxy[1], 0.2, 1e-6) && near(yxy[2], 0.3, 1e-6));
        float lab[3];
        QCOMPARE(k.xyzToLab(xyz, lab), 0);
        float back[3];
        QCOMPARE(k.labToXyz(lab, back), 0);
        // There and back must return the Z it started from.
        QVERIFY(near(back[2], 50.0, 1e-3));
        // One negative component makes the colour missing, even with the other two valid. All of
        // lab is then marked, not just the first value.
        const float invalid[3] = {-1.0f, 3.0f, 3.0f};
        QCOMPARE(k.xyzToLab(invalid, lab), 0);
        QCOMPARE(lab[1], -1.0f);
        CalculationCondition from, to;
        // lab still holds the missing colour from above. It is passed on as missing and the call
        // returns 0, even with a source white whose X is zero.
        from.whitePoint[0] = 0.0f;
        QCOMPARE(k.adaptLab(lab, back, from, to), 0);
        QCOMPARE(back[0], -1.0f);
    }

    void iccTransforms()
    {
        CQSColorCalculator &k = calc();
        const QString srgb = writeSrgb();
        const float white[3] = {255, 255, 255};
        // RGB white lands on the D50 white of the ICC connection space, about 96.4, 100, 82.5,
        // although sRGB itself has a D65 white.
        QCOMPARE(k.setupConversion(11, 2, CalculationCondition(), srgb), 0);
        QCOMPARE(k.channelNames, (QStringList{"Red", "Green", "Blue"}));
        float xyz[3];
        QCOMPARE(k.convert(white, xyz), 0);
        QVERIFY(near(xyz[0], 96.4, 0.1) && near(xyz[1], 100.0, 0.1) && near(xyz[2], 82.5, 0.1));

        // A named profile that is missing is an error, not a silent sRGB.
        // Each refusal says why in the colour category.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot open the profile .*missing.icc")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^No profile for the data type 13$")));
        // The expected messages are registered before the call that prints them, since
        // ignoreMessage() works on messages still to come.
        QCOMPARE(k.setupConversion(13, 3, CalculationCondition(), dir.filePath("missing.icc")),
                 int(ColourCode::NotPrepared));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^ICC conversion .* without a transform$")));
        // A refused preparation also drops the RGB transform made before. Otherwise these values
        // would be converted with the previous profile and look plausible.
        QCOMPARE(k.convert(white, xyz), int(ColourCode::NoTransform));

        // Same conversion, other intent: a new transform; other white only: kept.
        CalculationCondition c;
        QCOMPARE(k.setupConversion(11, 3, c, srgb), 0);
        // The handle is kept to see whether the next setup reuses the transform. Building one is
        // costly, so a change that does not affect it should not cause a new one.
        cmsHTRANSFORM first = k.transform;
        c.whitePoint[0] = 95.0f;
        QCOMPARE(k.setupConversion(11, 3, c, srgb), 0);
        QCOMPARE(k.transform, first);
        c.renderingIntent = 0;
        QCOMPARE(k.setupConversion(11, 3, c, srgb), 0);
        // Checks the intent and not the handle: a new transform may get the address of the one
        // just deleted, so different handles cannot be relied on.
        QCOMPARE(k.transformIntent, 0);
    }

    // A run through the span call is, value set by value set, exactly what the
    // one-set call gives: on the spectral, direct and ICC paths, across the blocks
    // the transform takes a long run in, with invalid sets among the valid ones.
    void convertRuns_data()
    {
        QTest::addColumn<int>("inType");
        QTest::addColumn<int>("outType");
        QTest::addColumn<QString>("inProfile");
        QTest::addColumn<QString>("outProfile");
        QTest::newRow("spectrum to Lab") << 1 << 3 << QString() << QString();
        QTest::newRow("spectrum to Status T") << 1 << 6 << QString() << QString();
        QTest::newRow("raw to XYZ") << 0 << 2 << QString() << QString();
        QTest::newRow("XYZ to Yxy") << 2 << 4 << QString() << QString();
        QTest::newRow("Lab to LCh") << 3 << 5 << QString() << QString();
        QTest::newRow("RGB to Lab") << 11 << 3 << QStringLiteral("srgb") << QString();
        QTest::newRow("Lab to CMYK") << 3 << 13 << QString() << defaultCmyk;
        QTest::newRow("CMYK to XYZ") << 13 << 2 << defaultCmyk << QString();
        QTest::newRow("one ink to Lab") << 14 << 3 << QString() << QString();
        QTest::newRow("five inks to Lab") << 18 << 3 << QString() << QString();
    }
    void convertRuns()
    {
        QFETCH(int, inType);
        QFETCH(int, outType);
        QFETCH(QString, inProfile);
        QFETCH(QString, outProfile);
        if (inProfile == QLatin1String("srgb"))
            inProfile = writeSrgb();
        CQSColorCalculator &k = calc();
        model->resourcesPath = resources;
        // Restores the folder on every way out, including the early return of a failing QCOMPARE.
        // Without it later tests would find default profiles.
        auto restore = qScopeGuard([this] { model->resourcesPath = dir.path(); });
        QCOMPARE(k.setupConversion(inType, outType, CalculationCondition(), inProfile, outProfile), 0);

        const int count = 600;
        const int inN = channelCountOf(inType);
        const int outN = channelCountOf(outType);
        const QVector<std::array<float, 36>> spectra = inkSpectra();
        // Starts as all missing, so the sets skipped below and the unused places of raw records
        // hold -1.
        QVector<float> input(count * inN, -1.0f);
        for (int n = 0; n < count; ++n) {
            float *v = input.data() + n * inN;
            // Leaves seven of the 600 sets without data, from 5 and 102 up to 587, spread over the
            // whole run.
            if (n % 97 == 5)
                continue; // no data
            if (inType == ColorDataSpectrum) {
                std::copy(spectra[n % spectra.size()].begin(), spectra[n % spectra.size()].end(), v);
            } else if (inType == ColorDataRaw) {
                // Offset 40 is where a raw record is read for device type 0, which init() has set.
                std::copy(spectra[n % spectra.size()].begin(), spectra[n % spectra.size()].end(), v + 40);
            } else if (inType == ColorDataXYZ) {
                v[0] = float(5 + n % 90);
                v[1] = float(5 + (n * 7) % 95);
                v[2] = float(5 + (n * 13) % 100);
            } else if (inType == ColorDataLab) {
                // L* covers 0 to 100 and a* covers -80 to 80. b* moves on every seventh set, so it
                // does not run in step with a*.
                v[0] = float(n % 101);
                v[1] = float(n % 161) - 80.0f;
                v[2] = float((n / 7) % 161) - 80.0f;
            } else {
                const float top = inType == ColorDataRGB ? 255.0f : 100.0f;
                // The factor i + 3 gives each channel its own sequence in steps of a fortieth. For
                // n = 10 and i = 0, 30 of 40 steps make 191.25 for RGB and 75 percent for an ink.
                for (int i = 0; i < inN; ++i)
                    v[i] = top * float((n * (i + 3)) % 41) / 40.0f;
            }
        }
        // A value no conversion gives, so places the run does not write are noticed.
        QVector<float> run(count * outN, 12345.0f);
        QCOMPARE(k.convert(input.constData(), run.data(), count), 0);
        for (int n = 0; n < count; ++n) {
            float one[36];
            QCOMPARE(k.convert(input.constData() + n * inN, one), 0);
            // Exact equality again: splitting a run into blocks must not change a single value.
            QVERIFY2(std::equal(one, one + outN, run.constData() + n * outN),
                     qPrintable(QStringLiteral("set %1: %2 alone, %3 in the run")
                                    .arg(n)
                                    .arg(one[0])
                                    .arg(run[n * outN])));
        }
        // An empty run succeeds, while a null input with a count above zero is an error.
        QCOMPARE(k.convert(input.constData(), run.data(), 0), 0);
        QVERIFY(k.convert(nullptr, run.data(), count) != 0);
    }

    // Profiles are read through Qt, so a file name in any script opens; Little CMS's
    // own complaints reach the colour logging category.
    void profileFilesAndErrors()
    {
        QTemporaryDir unicode(dir.filePath(QStringLiteral("Farbräume \u8272 XXXXXX")));
        QVERIFY(unicode.isValid());
        const QString path =
            unicode.filePath(QStringLiteral("Ünïcode-Profil \u30d7\u30ed\u30d5\u30a1\u30a4\u30eb.icc"));
        cmsHPROFILE p = cmsCreate_sRGBProfile();
        // The first call, without a buffer, asks for the size, and the second one fills the bytes.
        // Saving to memory lets QFile write the file, so the non-ASCII name does not go through
        // Little CMS.
        cmsUInt32Number size = 0;
        QVERIFY(cmsSaveProfileToMem(p, nullptr, &size));
        QByteArray bytes(int(size), '\0');
        QVERIFY(cmsSaveProfileToMem(p, bytes.data(), &size));
        cmsCloseProfile(p);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing flushes the bytes to disk before the profile is opened by name.
        f.close();

        QCOMPARE(CQSColorCalculator::profileColorSpace(path), 11);
        CQSColorCalculator k(nullptr);
        QCOMPARE(k.setupConversion(11, 3, CalculationCondition(), path), 0);
        const float red[3] = {255, 0, 0};
        float lab[3];
        // sRGB red has an L* of about 54.3 under D50. This shows the profile was really read and
        // not just accepted.
        QCOMPARE(k.convert(red, lab), 0);
        QVERIFY(near(lab[0], 54.3, 0.5));

        const QString text = dir.filePath(QStringLiteral("short.icc"));
        QFile t(text);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("not a profile");
        t.close();
        // The warning has to arrive for the test to pass, which proves that Little CMS's error
        // handler leads to the logging category.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Little CMS error \\d+: ")));
        QCOMPARE(k.setupConversion(11, 3, CalculationCondition(), text), int(ColourCode::NotPrepared));
        // A device is refused before it is read: /dev/zero would never end.
        QTest::ignoreMessage(QtDebugMsg, "The profile /dev/zero is no regular file");
        QCOMPARE(CQSColorCalculator::profileColorSpace(QStringLiteral("/dev/zero")), int(ColorDataUnsupported));
    }

    void againstTransicc_data()
    {
        QTest::addColumn<int>("inType");
        QTest::addColumn<int>("outType");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QVector<float>>("values");
        QTest::newRow("sRGB to Lab") << 11 << 3 << systemSrgb << QVector<float>{200, 40, 90};
        QTest::newRow("Lab to CMYK") << 3 << 13 << defaultCmyk << QVector<float>{50, 20, -30};
        QTest::newRow("CMYK to Lab") << 13 << 3 << defaultCmyk << QVector<float>{20, 60, 10, 5};
    }
    void againstTransicc()
    {
        QFETCH(int, inType);
        QFETCH(int, outType);
        QFETCH(QString, profile);
        QFETCH(QVector<float>, values);
        // Profiles the build makes must exist, so their absence is a failure. A system profile or
        // transicc itself may be absent, and then the row is skipped.
        if (profile.startsWith(resources))
            QVERIFY2(QFile::exists(profile), qPrintable(profile));
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("transicc"));
        if (tool.isEmpty() || !QFile::exists(profile))
            QSKIP("transicc or the profile is not installed");
        CQSColorCalculator &k = calc();
        // Each row has one profile and L*a*b* on the other side. This flag says on which side the
        // profile goes, both for the calculator and for transicc.
        const bool deviceIn = inType != 3;
        QCOMPARE(k.setupConversion(inType, outType, CalculationCondition(), deviceIn ? profile : QString(),
                                   deviceIn ? QString() : profile),
                 0);
        float out[4];
        QCOMPARE(k.convert(values.constData(), out), 0);

        QProcess p;
        // -t 1 is relative colorimetric and -b adds black point compensation. The default
        // condition must mean the same for the values to agree within 0.05. -n keeps the output to
        // bare numbers.
        p.start(tool, {QStringLiteral("-i"), deviceIn ? profile : QStringLiteral("*Lab"), QStringLiteral("-o"),
                       deviceIn ? QStringLiteral("*Lab") : profile, QStringLiteral("-t"), QStringLiteral("1"),
                       QStringLiteral("-b"), QStringLiteral("-n")});
        QVERIFY(p.waitForStarted());
        QStringList in;
        for (float v : values)
            in << QString::number(v);
        p.write((in.join(' ') + "\n").toLatin1());
        // The end of input makes transicc finish; without it the wait below would run into its
        // timeout.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        const QStringList lines = QString::fromLatin1(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QVERIFY(!lines.isEmpty());
        const QStringList parts = lines.last().split(' ', Qt::SkipEmptyParts);
        // Checked before the loop, which uses the number of parts to index out: four for CMYK,
        // three for L*a*b*.
        QCOMPARE(parts.size(), outType == 13 ? 4 : 3);
        for (int i = 0; i < parts.size(); ++i)
            QVERIFY2(near(out[i], parts[i].toDouble(), 0.05), qPrintable(lines.last()));
    }

    void deviceLinks()
    {
        CQSColorCalculator &k = calc();
        const QString srgb = writeSrgb();
        const QString link = dir.filePath(QStringLiteral("link.icc"));
        const QString lab = dir.filePath(QStringLiteral("lab.icc"));
        {
            cmsHPROFILE p = cmsCreateLab2Profile(nullptr);
            cmsSaveProfileToFile(p, QFile::encodeName(lab).constData());
            cmsCloseProfile(p);
        }
        // Besides writing the file, this prepares k with the same chain, so convert() below works
        // without setupConversion().
        QCOMPARE(k.createDeviceLink(11, 3, CalculationCondition(), {srgb, lab}, link), 0);
        cmsHPROFILE opened = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
        QVERIFY(opened);
        QCOMPARE(cmsGetDeviceClass(opened), cmsSigLinkClass);
        // The tags ICC.1 requires of a device link, each readable.
        for (cmsTagSignature tag : {cmsSigProfileDescriptionTag, cmsSigCopyrightTag, cmsSigAToB0Tag,
                                    cmsSigProfileSequenceDescTag})
            QVERIFY2(cmsIsTag(opened, tag) && cmsReadTag(opened, tag), qPrintable(QString::number(quint32(tag), 16)));
        cmsCloseProfile(opened);
        const float red[3] = {255, 0, 0};
        float out[3];
        QCOMPARE(k.convert(red, out), 0);
        QVERIFY(near(out[0], 54.3, 0.5) && out[1] > 70.0f);

        // Ending the link in L*C*h gives L*C*h values.
        QCOMPARE(k.createDeviceLink(11, 5, CalculationCondition(), {srgb, lab}, QString()), 0);
        float lch[3];
        QCOMPARE(k.convert(red, lch), 0);
        // The same colour in polar form: chroma must be the length of the a* and b* found above.
        QVERIFY(near(lch[0], out[0], 1e-3) && near(lch[1], std::hypot(out[1], out[2]), 1e-2));

        const QString none = dir.filePath(QStringLiteral("none.icc"));
        // The profile that cannot be opened stands in the middle of the chain. The whole chain is
        // refused, and no half-made link file is left behind.
        QCOMPARE(k.createDeviceLink(11, 3, CalculationCondition(), {srgb, dir.filePath("missing.icc"), lab}, none),
                 int(ColourCode::NotPrepared));
        QVERIFY(!QFile::exists(none));
        // Yxy and L*C*h are refused as the start of a link, although L*C*h is accepted at its end
        // above.
        QCOMPARE(k.createDeviceLink(4, 3, CalculationCondition(), {lab, lab}, none), int(ColourCode::NotPrepared));
        QCOMPARE(k.createDeviceLink(5, 3, CalculationCondition(), {lab, lab}, none), int(ColourCode::NotPrepared));
        QCOMPARE(k.createDeviceLink(11, 3, CalculationCondition(), {}, none), int(ColourCode::NotPrepared));

        // The saved link gives the same values in transicc as the chain does.
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("transicc"));
        // A plain return and not a skip, since the checks before this point have passed and count
        // without the tool.
        if (tool.isEmpty())
            return;
        QCOMPARE(k.createDeviceLink(11, 3, CalculationCondition(), {srgb, lab}, link), 0);
        QProcess p;
        p.start(tool, {QStringLiteral("-l"), link, QStringLiteral("-n")});
        QVERIFY(p.waitForStarted());
        p.write("255 0 0\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        const QStringList parts = QString::fromLatin1(p.readAllStandardOutput())
                                      .split('\n', Qt::SkipEmptyParts)
                                      .last()
                                      .split(' ', Qt::SkipEmptyParts);
        QCOMPARE(parts.size(), 3);
        const float linked[3] = {parts[0].toFloat(), parts[1].toFloat(), parts[2].toFloat()};
        // out still holds red as converted by the chain. Half a unit leaves room for the tables of
        // a saved link, which interpolate between grid points.
        QVERIFY(k.deltaE76(linked, out) < 0.5f);
    }

    void profileColorSpaces()
    {
        QCOMPARE(CQSColorCalculator::profileColorSpace(writeSrgb()), 11);
        const QString text = dir.filePath(QStringLiteral("text.icc"));
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a profile");
        f.close();
        // 255 is the answer for a file that is no profile and, below, for a readable L*a*b*
        // profile, which describes no device.
        QCOMPARE(CQSColorCalculator::profileColorSpace(text), 255);
        const QString lab = dir.filePath(QStringLiteral("lab4.icc"));
        cmsHPROFILE p = cmsCreateLab4Profile(nullptr);
        cmsSaveProfileToFile(p, QFile::encodeName(lab).constData());
        cmsCloseProfile(p);
        QCOMPARE(CQSColorCalculator::profileColorSpace(lab), 255);
        QCOMPARE(CQSColorCalculator::profileColorSpace(defaultCmyk), 13);
        // Ink data types are 13 plus the number of inks: one is 14, two are 15, five are 18 and
        // fifteen are 28. CMYK has its own type 13, apart from four general inks at 17.
        QCOMPARE(CQSColorCalculator::profileColorSpace(resources + "/DefaultGray.icc"), 14);
        QCOMPARE(CQSColorCalculator::profileColorSpace(resources + "/Default2Color.icc"), 15);
        QCOMPARE(CQSColorCalculator::profileColorSpace(resources + "/Default5Color.icc"), 18);
        QCOMPARE(CQSColorCalculator::profileColorSpace(resources + "/Default15Color.icc"), 28);
    }

    // Without profile names the calculator takes the default profiles of the
    // resources folder: every device type converts, paper is light, ink is darker,
    // and the channel names come from the profiles' colorant tables.
    void defaultProfiles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("lastName");
        QTest::newRow("RGB") << 11 << "Red" << "Blue";
        QTest::newRow("CMYK") << 13 << "Cyan" << "Black";
        // One ink has one channel, so its first and last names are the same.
        QTest::newRow("one colour") << 14 << "PC1_1" << "PC1_1";
        QTest::newRow("two colours") << 15 << "Black" << "Red";
        QTest::newRow("four colours") << 17 << "Cyan" << "Black";
        QTest::newRow("five colours") << 18 << "Cyan" << "Orange";
        QTest::newRow("eight colours") << 21 << "Cyan" << "Light Cyan";
        QTest::newRow("fifteen colours") << 28 << "Cyan" << "Teal";
    }
    void defaultProfiles()
    {
        QFETCH(int, type);
        QFETCH(QString, firstName);
        QFETCH(QString, lastName);
        CQSColorCalculator &k = calc();
        model->resourcesPath = resources;
        auto restore = qScopeGuard([this] { model->resourcesPath = dir.path(); });
        const int n = channelCountOf(type);
        // Paper is full light in RGB but no ink in the other types, so the two start from opposite
        // ends of their ranges.
        QVector<float> paper(n, type == 11 ? 255.0f : 0.0f);
        QVector<float> ink = paper;
        // Changes the first channel alone: no red light for RGB, full ink for the others. Both
        // must be clearly darker or more coloured than paper.
        ink[0] = type == 11 ? 0.0f : 100.0f;

        // The names are read after a conversion to XYZ. The L*a*b* conversion prepared next is the
        // one that checks lightness and difference.
        QCOMPARE(k.setupConversion(type, 2, CalculationCondition()), 0);
        QCOMPARE(k.channelNames.size(), n);
        QCOMPARE(k.channelNames.first(), firstName);
        QCOMPARE(k.channelNames.last(), lastName);
        QCOMPARE(k.setupConversion(type, 3, CalculationCondition()), 0);
        float white[3], solid[3];
        QCOMPARE(k.convert(paper.constData(), white), 0);
        QVERIFY2(white[0] > 90.0f, qPrintable(QString::number(white[0])));
        QCOMPARE(k.convert(ink.constData(), solid), 0);
        QVERIFY2(k.deltaE76(white, solid) > 20.0f, qPrintable(QString::number(solid[0])));
    }

    void defaultProfileOutputs()
    {
        CQSColorCalculator &k = calc();
        model->resourcesPath = resources;
        auto restore = qScopeGuard([this] { model->resourcesPath = dir.path(); });
        // L*a*b* to CMYK and back through DefaultCMYK.icc.
        const float lab[3] = {60.0f, 10.0f, -20.0f};
        float cmyk[4], back[3];
        QCOMPARE(k.setupConversion(3, 13, CalculationCondition()), 0);
        QCOMPARE(k.convert(lab, cmyk), 0);
        for (float v : cmyk)
            QVERIFY(v >= 0.0f && v <= 100.0f);
        QCOMPARE(k.setupConversion(13, 3, CalculationCondition()), 0);
        QCOMPARE(k.convert(cmyk, back), 0);
        QVERIFY2(k.deltaE76(lab, back) < 2.0f, qPrintable(QString::number(k.deltaE76(lab, back))));

        // One ink through the gray profile: the percentage is the ink, so 0 is
        // white and more ink is darker, and it comes back as the same percentage.
        QCOMPARE(k.setupConversion(14, 3, CalculationCondition()), 0);
        const float none = 0.0f, half = 50.0f, full = 100.0f;
        float l0[3], l50[3], l100[3];
        QCOMPARE(k.convert(&none, l0), 0);
        QCOMPARE(k.convert(&half, l50), 0);
        QCOMPARE(k.convert(&full, l100), 0);
        QVERIFY(near(l0[0], 100.0, 0.5) && l50[0] < l0[0] && l100[0] < 1.0f);
        // No percentage is negative, so a value left unwritten fails the check.
        float tint = -7.0f;
        QCOMPARE(k.setupConversion(3, 14, CalculationCondition()), 0);
        QCOMPARE(k.convert(l50, &tint), 0);
        QVERIFY2(near(tint, 50.0, 0.5), qPrintable(QString::number(tint)));

        // Three-colour data have no default profile of their own ink space: the
        // RGB default does not fit them and is refused, not misread.
        QCOMPARE(k.setupConversion(16, 3, CalculationCondition()), int(ColourCode::NotPrepared));
    }

    void displayColours()
    {
        // No display transform has been prepared on a new calculator, which the first check
        // depends on.
        CQSColorCalculator k(nullptr);
        const float xyz[3] = {96.422f, 100.0f, 82.521f};
        float rgb[3] = {7, 7, 7};
        // The refusal must also leave the caller's values alone, hence the 7 checked next.
        QCOMPARE(k.xyzToDisplayRgb(xyz, rgb), int(ColourCode::NoTransform));
        QCOMPARE(rgb[0], 7.0f);
        QCOMPARE(k.prepareDisplayTransform(nullptr), 0);
        QCOMPARE(k.xyzToDisplayRgb(xyz, rgb), 0);
        // The input is the D50 white, which has to appear as display white, within one step of
        // 255.
        QVERIFY(rgb[0] > 254.0f && rgb[1] > 254.0f && rgb[2] > 254.0f);
        // One missing component makes the whole colour missing, including the channels whose
        // inputs are valid.
        const float partly[3] = {20.0f, -1.0f, 20.0f};
        QCOMPARE(k.xyzToDisplayRgb(partly, rgb), 0);
        QCOMPARE(rgb[0], -1.0f);
        QCOMPARE(rgb[2], -1.0f);
    }
};

// Runs with a core application and no window system, so the tests also work without a display. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_ColorCalculator)
#include "tst_colorcalculator.moc"
