/*
 * Exercises the analysis engine step by step on small invented charts: collecting a criterion's
 * values, reducing them to one result, classing that against tolerances, marking patches, deriving
 * TR 015 aims, simulating a print and loading setting files. Most tests start with setPatches,
 * which resets store, rule and inputs, then place colours with setLab and criteria with
 * addCriterion. They run the engine and read the results back from the stored rule or from the
 * outcome. One model serves the class, so data left in the store stays there until something
 * resets it. Marks and reference matching are tested directly through AnalysisOutcomes, without a
 * run.
 */
#include "colour/analysiscalculation.h"
#include "colour/analysismath.h"
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/progresstask.h"
#include "platform/profiler/vkprofiler.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <cmath>

// Lets the enum be used as a data column in calculationOf_data and be fetched again by QFETCH.
Q_DECLARE_METATYPE(AnalysisCalculation)

class FakeProgress : public ProgressDisplay
{
public:
    void setProgress(int percent) override { last = percent; }
    void showFailure(const QString &text) override { failure = text; }
    void finish() override { finished = true; }
    // Stands for a user who closes the display once it shows any progress.
    bool closed() const override { return closeOnProgress && last >= 0; }
    // Stays at -1 until the first report, so closed can tell a display without progress from one
    // that shows 0 percent.
    int last = -1;
    QString failure;
    bool finished = false;
    // Set before the run. The display then counts as closed from its first progress report on, not
    // from the moment it is opened.
    bool closeOnProgress = false;
};

// The inputs of a run whose progress shows in `progress`, opened with `title`.
struct ProgressInputs
{
    // The display belongs to this struct; the run receives just a pointer to it.
    FakeProgress progress;
    QString title;
    // The callback captures the address of this object, so the struct has to stay alive and in
    // place for as long as a run uses the returned inputs.
    AnalysisInputs inputs()
    {
        AnalysisInputs in;
        in.openProgress = [this](const QString &text) -> ProgressDisplay * {
            title = text;
            return &progress;
        };
        return in;
    }
};

// Qt Test runs the private slots in the order they are declared; the private functions without the
// slots keyword are helpers and are not run as tests.
class tst_Analysis : public QObject
{
    Q_OBJECT

private:
    QStringList m_args{QStringLiteral("tst_analysis")};
    CModel *m_model = nullptr;
    // What the runs are given, as the data window would give it.
    AnalysisInputs m_inputs;

    CQSDataCenter &store() { return *m_model->dataCenter; }
    CQSAnalyze &engine() { return *m_model->analyze; }
    // The patch rows of the last run; empty without one.
    QVector<PatchStatusRow> rows() const
    {
        return m_model->analyze->outcome() ? m_model->analyze->outcome()->patchRows : QVector<PatchStatusRow>();
    }
    // A patch's mark as the list shows it: the picture's path, colour and class.
    static QStringList markOf(const AnalysisOutcome &outcome, int patch, MarkGroup group, const QString &reference)
    {
        // Icons come back relative to the resource folder. The prefix is the resourcesPath set in
        // initTestCase, so expected values read as full paths.
        const PatchMark mark = outcome.patchMark(patch, group, reference);
        return {QStringLiteral("/res/") + mark.icon, mark.rgb, QString::number(mark.overallClass)};
    }

    // n patches with IDs 1..n and CMYK device values 0; slot 1 measured, slot 2 the
    // reference registered as "Reference_1".
    void setPatches(int n)
    {
        CQSDataCenter &d = store();
        // Comes before ensureSlot, which provides slots 0 to 2 again for the writes below. The old
        // criteria go as well, so addCriterion has to follow setPatches.
        d.clearMeasurementData();
        d.analysisRule = AnalysisRule();
        d.ensureSlot(2);
        d.slotHeaders[0].deviceChannelCount = 4;
        QVector<qint32> ids;
        for (int i = 0; i < n; ++i)
            ids.append(i + 1);
        d.patchIds[0] = ids;
        // Four channels for each patch, in step with deviceChannelCount: the values of patch i
        // start at i * 4.
        d.deviceValues[0] = QVector<float>(n * 4, 0.0f);
        // Both slots get the same gray, so a difference is 0 until a test moves one side with
        // setLab.
        QVector<float> gray;
        for (int i = 0; i < n; ++i)
            gray << 50.0f << 0.0f << 0.0f;
        d.lab[1] = gray;
        d.lab[2] = gray;
        d.referenceSlots = {{QStringLiteral("chart"), 0}, {QStringLiteral("measure"), 1},
                            {QStringLiteral("Reference_1"), 2}};
        d.patchAttributes.resize(1);
        // Patches start with empty attributes. A criterion that asks for ALL still takes them,
        // while one that asks for a name finds none until a test sets it.
        d.patchAttributes[0] = QVector<QString>(n);
        d.patchGroups.resize(1);
        d.patchGroups[0] = QVector<QString>(n);
        // Back to the defaults, since a test may have set pairedPatches here.
        m_inputs = AnalysisInputs();
        engine().criterionValues.clear();
    }

    // Overwrites the three numbers of one patch in place. Slot and patch have to exist already,
    // because nothing is grown here.
    void setLab(int slot, int patch, float l, float a, float b)
    {
        QVector<float> &v = store().lab[slot];
        v[patch * 3] = l;
        v[patch * 3 + 1] = a;
        v[patch * 3 + 2] = b;
    }

    // Measured L* = 50 + value, reference 50: "deltal" collects the values as given.
    void setLightnessDifferences(const QVector<float> &differences)
    {
        // Resets the rule too, so criteria are added after this call. a* and b* stay equal on both
        // sides, which leaves lightness as the one thing that differs.
        setPatches(differences.size());
        for (int i = 0; i < differences.size(); ++i)
            setLab(1, i, 50.0f + differences.at(i), 0.0f, 0.0f);
    }

    // The reference returned points into the stored list. Adding another criterion may move that
    // list, so use the reference before the next call.
    AnalysisCriterion &addCriterion(const QString &calculation, const QList<float> &tolerances = {},
                                    quint32 decimals = 2, const QString &patches = QStringLiteral("ALL"))
    {
        AnalysisCriterion c;
        c.calculation = calculation;
        c.tolerances = tolerances;
        c.rounding = {decimals};
        c.reference = QStringLiteral("Reference_1");
        c.filterAttributes = patches;
        // With this type the run works out the patch list from filterAttributes.
        c.patchListType = QStringLiteral("Filter");
        store().analysisRule.criteria.append(c);
        // The count is kept equal to the length of the list, as it is in a rule read from a file.
        store().analysisRule.criteriaCount = store().analysisRule.criteria.size();
        return store().analysisRule.criteria.last();
    }

    // An empty path tells that the file could not be opened. The file closes when f goes out of
    // scope, so the content is written out before the caller reads the path.
    QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(content);
        return path;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_model = new CModel(&m_args);
        m_model->resourcesPath = QStringLiteral("/res");
    }

    void cleanupTestCase()
    {
        delete m_model;
    }

    void construction()
    {
        // The engine has to accept a null model and start without an outcome and without collected
        // values.
        CQSAnalyze fresh(nullptr);
        QVERIFY(!fresh.outcome());
        // A run as written: slot 1 measured, every patch paired, tolerances unscaled.
        const AnalysisInputs inputs;
        QCOMPARE(inputs.measurementSlot, 1);
        QVERIFY(!inputs.pairedPatches);
        QCOMPARE(inputs.toleranceScaling, 1.0f);
        QVERIFY(!inputs.openProgress);
        QVERIFY(fresh.values.isEmpty());
        QVERIFY(fresh.criterionValues.isEmpty());
        // The meta object reports the class's own name when it declares Q_OBJECT; without that
        // macro the name of its base class would appear here.
        QCOMPARE(QString::fromLatin1(fresh.metaObject()->className()), QStringLiteral("CQSAnalyze"));
    }

    // Value keys: measured (50, 10, 0) against reference (50, 0, 10) of patch 0,
    // with XYZ, Yxy and densities set apart so every key reads its own number.
    void valueKeys_data()
    {
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<double>("expected");

        const cmsCIELab m = {50, 10, 0};
        const cmsCIELab r = {50, 0, 10};
        // The text holds two keys and vall wins: 50 is the measured L*, not a colour difference.
        QTest::newRow("vall before deltae00") << "avg vall deltae00" << 50.0;
        QTest::newRow("vala") << "vala" << 10.0;
        // Chroma of the measured colour: the root of 10 * 10 + 0 * 0 is 10.
        QTest::newRow("valc chroma") << "valc" << 10.0;
        QTest::newRow("valX is X") << "valX" << 41.0;
        QTest::newRow("valx is chromaticity x") << "valx" << 0.3;
        // Case separates X from x among these keys, and the spelling in capitals fits neither, so
        // the value is 0.
        QTest::newRow("VALX matches nothing") << "VALX" << 0.0;
        QTest::newRow("valdv visual density") << "valdv" << 1.4;
        // lcms computes the expected number itself, so the engine is held to the library and not
        // to a figure typed in here.
        QTest::newRow("DeltaE00 any case") << "DeltaE00" << cmsCIE2000DeltaE(&m, &r, 1, 1, 1);
        QTest::newRow("deltaeab") << "max deltaEab" << cmsDeltaE(&m, &r);
        // Lightness takes no part: a* differs by 10 and b* by -10, so the distance is the root of
        // 200, about 14.14. deltach gives the same number.
        QTest::newRow("deltaab is the a*b* distance") << "deltaab" << std::sqrt(200.0);
        QTest::newRow("deltach is the a*b* distance") << "deltach" << std::sqrt(200.0);
        QTest::newRow("deltaa") << "deltaa" << 10.0;
        // Differences are measured minus reference: 0 - 10 is -10. The name is written with the
        // increment sign instead of the word delta.
        QTest::newRow("increment sign") << QString::fromUtf8("∆b") << -10.0;
        QTest::newRow("psddeltabp collects b differences") << "psddeltabp" << -10.0;
        QTest::newRow("deltaX") << "deltaX" << 1.0;
        // Read from the yxy arrays, not from xyz: 0.3 - 0.35 is -0.05.
        QTest::newRow("deltay chromaticity") << "deltay" << -0.05;
        // The first density of each slot: 1.2 - 1.0 is 0.2.
        QTest::newRow("deltadc") << "deltadc" << 0.2;
        QTest::newRow("abs") << "abs deltab" << 10.0;
        // A text without a value key still yields one value, 0, so the list keeps one entry for
        // each patch.
        QTest::newRow("no key") << "avg" << 0.0;
    }

    void valueKeys()
    {
        QFETCH(QString, calculation);
        QFETCH(double, expected);
        setPatches(1);
        CQSDataCenter &d = store();
        setLab(1, 0, 50, 10, 0);
        setLab(2, 0, 50, 0, 10);
        d.xyz[1] = {41, 42, 43};
        d.xyz[2] = {40, 42, 43};
        d.yxy[1] = {42, 0.3f, 0.3f};
        d.yxy[2] = {42, 0.3f, 0.35f};
        d.density[1] = {1.2f, 1.0f, 0.9f, 1.4f};
        d.density[2] = {1.0f, 1.0f, 0.9f, 1.4f};
        AnalysisCriterion &c = addCriterion(calculation);
        // The reference slot comes first and the measurement second. runAnalysis would fill this
        // in, but collectValues is called here on its own, so slots and patches are given by hand.
        c.dataSlots = {2, 1};
        c.patchList = {0};
        // Both lists are emptied by hand because their sizes are checked below and the engine is
        // shared with the other tests.
        engine().values.clear();
        engine().criterionValues.clear();
        QCOMPARE(engine().collectValues(0), 0);
        QCOMPARE(engine().values.size(), 1);
        // The engine works in float and the expected value is a double, so a small gap is allowed.
        QVERIFY2(std::fabs(engine().values.first() - expected) < 1e-4,
                 qPrintable(QString::number(engine().values.first())));
        QCOMPARE(engine().criterionValues.size(), 1);
    }

    void weighted_data()
    {
        QTest::addColumn<QVector<float>>("device");
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("expected");
        // The sign is dropped. The four inks add up to 100, yet the value is not reduced as at
        // full coverage, so the weight does not follow the sum of the channels.
        QTest::newRow("below 50") << QVector<float>{40, 30, 20, 10} << -2.0f << 2.0f;
        // Full coverage counts a quarter: 2 becomes 0.5. Up to 50 the weight is 1, as the next row
        // shows.
        QTest::newRow("at 100") << QVector<float>{100, 0, 0, 0} << 2.0f << 0.5f;
        QTest::newRow("at 50") << QVector<float>{50, 0, 0, 0} << 2.0f << 2.0f;
        // RGB values run past 100. 255 gets the same quarter weight as 100, and not a still
        // smaller one.
        QTest::newRow("RGB above 100 weighs as full coverage") << QVector<float>{255, 0, 0} << -2.0f << 0.5f;
    }

    void weighted()
    {
        QFETCH(QVector<float>, device);
        QFETCH(float, value);
        QFETCH(float, expected);
        QCOMPARE(engine().weightedValue(value, device.constData(), device.size()), expected);
    }

    void weightedReadsNothingPastTheChart()
    {
        setPatches(2);
        store().deviceValues[0] = {100, 0, 0, 0}; // only patch 0 has device values
        // Patch 1 differs by 48 - 50 = -2. Its device values would start at index 4, past the end
        // of the four stored, so it keeps weight 1 and gives the plain magnitude 2.
        setLab(1, 1, 48, 0, 0);
        AnalysisCriterion &c = addCriterion(QStringLiteral("weighted deltal"));
        c.dataSlots = {2, 1};
        c.patchList = {0, 1};
        engine().values.clear();
        engine().collectValues(0);
        QCOMPARE(engine().values.at(1), 2.0f);
    }

    void toleranceClasses_data()
    {
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<QList<float>>("tolerances");
        QTest::addColumn<float>("scaling");
        QTest::addColumn<float>("result");
        QTest::addColumn<int>("status");
        // The class is the position, counted from 1, of the first tolerance that covers the
        // result: with 1, 2 and 4, a result of 0.8 is class 1, 2.0 is class 2 and 4.5 lies beyond
        // them in class 4. Without tolerances the class is 0.
        const QList<float> t{1.0f, 2.0f, 4.0f};
        QTest::newRow("within first") << "avg deltal" << t << 1.0f << 0.8f << 1;
        QTest::newRow("bound belongs to class") << "avg deltal" << t << 1.0f << 2.0f << 2;
        QTest::newRow("beyond all") << "avg deltal" << t << 1.0f << 4.5f << 4;
        QTest::newRow("no tolerances") << "avg deltal" << QList<float>{} << 1.0f << 9.0f << 0;
        // The factor applies to the tolerances: halved they are 0.5, 1 and 2, so 0.8 misses the
        // first and falls into class 2.
        QTest::newRow("scaled by half") << "avg deltal" << t << 0.5f << 0.8f << 2;
        // For a hue criterion the sign of the result is dropped first: 1.5 lies within 2, while
        // 2.5 in the next row does not.
        QTest::newRow("hue compares magnitudes") << "max deltah" << QList<float>{2.0f} << 1.0f << -1.5f << 1;
        QTest::newRow("hue beyond") << "max deltah" << QList<float>{2.0f} << 1.0f << -2.5f << 2;
        // Other criteria compare with the sign, so -5 lies below the bound of 2 and passes.
        QTest::newRow("negative result passes") << "min deltal" << QList<float>{2.0f} << 1.0f << -5.0f << 1;
    }

    void toleranceClasses()
    {
        QFETCH(QString, calculation);
        QFETCH(QList<float>, tolerances);
        QFETCH(float, scaling);
        QFETCH(float, result);
        QFETCH(int, status);
        setPatches(1);
        // The result is set by hand and no values are collected, so the test concerns the classing
        // alone.
        addCriterion(calculation, tolerances).result = result;
        engine().updateCriterionStatus(0, scaling);
        QCOMPARE(store().analysisRule.criteria.at(0).status, status);
    }

    void toleranceClassOfHueValueIsNotMadeAbsolute()
    {
        setPatches(1);
        addCriterion(QStringLiteral("max deltah"), {2.0f});
        // toleranceClass compares the value it is given with its sign: -3 lies below 2. The
        // magnitude of a hue result is taken by updateCriterionStatus, so a caller that wants
        // magnitudes has to pass them.
        QCOMPARE(engine().toleranceClass(0, -3.0f, 1.0f), 1);
        QCOMPARE(engine().toleranceClass(0, 3.0f, 1.0f), 2);
        // The rule has one criterion, so index 5 names none and the class is 0.
        QCOMPARE(engine().toleranceClass(5, 1.0f, 1.0f), 0);
    }

    // Statistic keywords over lightness differences.
    void statistics_data()
    {
        QTest::addColumn<QString>("calculation");
        QTest::addColumn<QVector<float>>("differences");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<float>("result");
        QTest::addColumn<int>("extremeIndex");
        // The signs count: 3 is greater than -5 although its magnitude is smaller. The index is
        // that of the patch which gave the value.
        QTest::newRow("max") << "max deltal" << QVector<float>{3, -5} << 2 << 3.0f << 0;
        // The hue sign in the name changes the choice to the greatest magnitude, and the result
        // still keeps its sign, giving -5 at index 1.
        QTest::newRow("max of a hue criterion keeps the sign")
            << QString::fromUtf8("max deltal ∆h") << QVector<float>{3, -5} << 2 << -5.0f << 1;
        QTest::newRow("min tested before max") << "min max deltal" << QVector<float>{3, -5} << 2 << -5.0f << 1;
        // Rounded to two decimals, 0.004 becomes 0.00 and is still picked ahead of -2 and 3. The
        // result is 0 at index 1.
        QTest::newRow("minpositive rounds first") << "minpositive deltal" << QVector<float>{-2, 0.004f, 3} << 2 << 0.0f << 1;
        // Without a positive value the one nearest to zero is taken, here -1 and not -2.
        // maxnegative behaves in the same way from the other side two rows below.
        QTest::newRow("minpositive without positives") << "minpositive deltal" << QVector<float>{-2, -1} << 2 << -1.0f << 1;
        QTest::newRow("maxnegative") << "maxnegative deltal" << QVector<float>{1, -0.5f, -3} << 2 << -0.5f << 1;
        QTest::newRow("maxnegative without negatives") << "maxnegative deltal" << QVector<float>{2, 0.5f} << 2 << 0.5f << 1;
        // 7 / 3 is 2.333, rounded to the criterion's two decimals. An average has no extreme
        // patch, so the index stays 0.
        QTest::newRow("avg") << "avg deltal" << QVector<float>{1, 2, 4} << 2 << 2.33f << 0;
        QTest::newRow("mean") << "Mean deltal" << QVector<float>{1, 2, 4} << 1 << 2.3f << 0;
        // The mean is 5 and the squared deviations add up to 32. Divided by n - 1 = 7 and rooted
        // this is 2.138; dividing by 8 would give 2.000.
        QTest::newRow("sigma") << "sigma deltal" << QVector<float>{2, 4, 4, 4, 5, 5, 7, 9} << 3 << 2.138f << 0;
        QTest::newRow("quantil of one patch is its value") << "quantil deltal" << QVector<float>{7} << 2 << 7.0f << 0;
        QTest::newRow("max of one patch") << "max deltal" << QVector<float>{-7} << 2 << -7.0f << 0;
        // As magnitudes, 3.6 and 2.4 lie 20 percent to either side of their mean 3.0.
        QTest::newRow("driftratio") << "driftratio deltal" << QVector<float>{3.6f, -2.4f} << 2 << 20.0f << 0;
        // Two zeros have no mean to divide by, so a fixed large number is the result.
        QTest::newRow("driftratio of zeros") << "driftratio deltal" << QVector<float>{0, 0} << 2 << 10000.0f << 0;
        QTest::newRow("driftvalue") << "driftvalue deltal" << QVector<float>{1, 2} << 2 << 1.5f << 0;
        // Values are collected, but no word says how to reduce them, so the result stays 0. The
        // criterion still gets a class, as statistics checks for this row too.
        QTest::newRow("no statistic keyword") << "deltal" << QVector<float>{1, 2} << 2 << 0.0f << 0;
        // Has to give the same as the plain max row: the letters min within a longer word do not
        // count.
        QTest::newRow("min inside a word is no statistic")
            << "max deltal dominant" << QVector<float>{3, -5} << 2 << 3.0f << 0;
    }

    // The statistic a name asks for: whole words, the first that names one decides.
    void calculationOf_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<AnalysisCalculation>("calculation");
        // The names the shipped analysis settings use.
        QTest::newRow("max deltaE00") << "max deltaE00" << AnalysisCalculation::Max;
        QTest::newRow("avg deltaCh") << "avg deltaCh" << AnalysisCalculation::Average;
        QTest::newRow("avg deltaE00") << "avg deltaE00" << AnalysisCalculation::Average;
        // A number joined to the word is accepted, so quantile95 is a quantile, whereas the longer
        // word maximum further down is not taken for max.
        QTest::newRow("quantile95 deltaE00") << "quantile95 deltaE00" << AnalysisCalculation::Quantile;
        QTest::newRow("driftvalue deltaE76") << "driftvalue deltaE76" << AnalysisCalculation::DriftValue;
        QTest::newRow("driftvalue deltaL") << "driftvalue deltaL" << AnalysisCalculation::DriftValue;
        QTest::newRow("avg weighted deltaCh") << "avg weighted deltaCh" << AnalysisCalculation::Average;
        QTest::newRow("max weighted deltaCh") << "max weighted deltaCh" << AnalysisCalculation::Max;
        QTest::newRow("avg weighted abs deltaL") << "avg weighted abs deltaL" << AnalysisCalculation::Average;
        QTest::newRow("max weighted abs deltaL") << "max weighted abs deltaL" << AnalysisCalculation::Max;
        // Other spellings the engine has always read.
        QTest::newRow("Mean in capitals") << "Mean deltal" << AnalysisCalculation::Average;
        QTest::newRow("minpositive") << "minpositive deltal" << AnalysisCalculation::MinPositive;
        QTest::newRow("maxnegative") << "maxnegative deltal" << AnalysisCalculation::MaxNegative;
        QTest::newRow("deviation") << "deviation deltae00" << AnalysisCalculation::StandardDeviation;
        QTest::newRow("quantil") << "quantil deltal" << AnalysisCalculation::Quantile;
        QTest::newRow("driftratio") << "driftratio deltal" << AnalysisCalculation::DriftRatio;
        // This name is statistic and value key in one: here it selects the reduction, and in
        // valueKeys it selects what is collected.
        QTest::newRow("psddeltabp") << "psddeltabp" << AnalysisCalculation::PsdDeltaBp;
        QTest::newRow("no statistic") << "deltal" << AnalysisCalculation::None;
        // Statistic words inside other words.
        QTest::newRow("min inside dominant") << "max deltaL dominant" << AnalysisCalculation::Max;
        QTest::newRow("mean inside meantime") << "max deltaE00 meantime" << AnalysisCalculation::Max;
        QTest::newRow("max inside maximum") << "maximum deltaE00" << AnalysisCalculation::None;
        QTest::newRow("avg inside a value name") << "sigma deltaE00 navgrey" << AnalysisCalculation::StandardDeviation;
        // The longer word is a statistic of its own and is not read as min with something after
        // it.
        QTest::newRow("min inside minpositive") << "minpositive" << AnalysisCalculation::MinPositive;
    }

    void calculationOf()
    {
        QFETCH(QString, name);
        QFETCH(AnalysisCalculation, calculation);
        // The test slot bears the same name as the function, so the leading colons are needed to
        // reach the global one.
        QCOMPARE(::calculationOf(name), calculation);
    }

    void statistics()
    {
        QFETCH(QString, calculation);
        QFETCH(QVector<float>, differences);
        QFETCH(int, decimals);
        QFETCH(float, result);
        QFETCH(int, extremeIndex);
        setLightnessDifferences(differences);
        // The tolerance is so wide that even the 10000 of the driftratio row lies within it.
        // Status 1 therefore shows that the criterion was evaluated, whatever its result.
        addCriterion(calculation, {1.0e6f}, quint32(decimals));
        QCOMPARE(engine().runAnalysis(m_inputs), 0);
        const AnalysisCriterion &c = store().analysisRule.criteria.at(0);
        QVERIFY2(std::fabs(c.result - result) < 1e-3f, qPrintable(QString::number(c.result)));
        QCOMPARE(c.extremeIndex, extremeIndex);
        QCOMPARE(c.status, 1);
    }

    void psdDeltaBp()
    {
        setPatches(2);
        setLab(1, 0, 18.2f, 0, 0);
        setLab(2, 0, 17.6f, 0, 0);
        // The result is the lightness difference of patch 0, 18.2 - 17.6 = 0.6 at one decimal. The
        // b* differences collected under the same name are 0 here and could not give it.
        addCriterion(QStringLiteral("psddeltabp"), {}, 1);
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).result, 0.6f);
    }

    void driftValueEab()
    {
        setPatches(2);
        // Both patches are 3 away in L* and 4 in a*, which makes a distance of 5 for each, and so
        // for their mean.
        setLab(1, 0, 53, 4, 0);
        setLab(1, 1, 53, 4, 0);
        addCriterion(QStringLiteral("driftvalue deltaeab"));
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).result, 5.0f);
    }

    void emptyRoundingUsesDefaultDecimals()
    {
        setLightnessDifferences({1.23456f});
        // Without a rounding entry the engine uses kDefaultDecimals; 1.23456 becoming 1.23 shows
        // two decimals.
        addCriterion(QStringLiteral("avg deltal")).rounding.clear();
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).result, 1.23f);
    }

    // Patches without data leave the statistic and the status rows alone.
    void invalidValuesStayOut()
    {
        setLightnessDifferences({1, 2, 100});
        // A patch with -1 in all three numbers counts as unmeasured. This replaces the lightness
        // that would have made patch 2 the maximum.
        setLab(1, 2, -1, -1, -1);
        addCriterion(QStringLiteral("max deltal"), {1.5f});
        QCOMPARE(engine().runAnalysis(m_inputs), 0);
        const AnalysisCriterion &c = store().analysisRule.criteria.at(0);
        QCOMPARE(c.result, 2.0f);
        QCOMPARE(c.extremeIndex, 1);
        QCOMPARE(c.status, 2);
        const QVector<PatchStatusRow> rows = this->rows();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0).status, QVector<qint32>{1});
        QCOMPARE(rows.at(1).status, QVector<qint32>{2});
        // The row exists although the patch was not judged, so rows can still be looked up by
        // patch number.
        QCOMPARE(rows.at(2).status, QVector<qint32>{kStatusNotCovered});
    }

    void invalidReferenceStaysOut()
    {
        setLightnessDifferences({1, 2});
        // Index 3 is the L* of patch 1 in the reference. That patch drops out, which leaves the 1
        // of patch 0 and not the mean 1.5.
        store().lab[2][3] = std::nanf("");
        addCriterion(QStringLiteral("avg deltal"));
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).result, 1.0f);
    }

    void criteriaThatCannotBeEvaluated_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("patches");
        QTest::addColumn<bool>("allInvalid");
        QTest::newRow("unknown reference") << "Reference_7" << "ALL" << false;
        // No patch has this attribute, since setPatches leaves them empty, so the filter selects
        // nothing.
        QTest::newRow("empty patch set") << "Reference_1" << "none" << false;
        QTest::newRow("no data at all") << "Reference_1" << "ALL" << true;
    }

    void criteriaThatCannotBeEvaluated()
    {
        QFETCH(QString, reference);
        QFETCH(QString, patches);
        QFETCH(bool, allInvalid);
        setLightnessDifferences({1, 2});
        if (allInvalid)
            store().lab[1].fill(-1.0f);
        // A sound criterion goes first to show that the bad one does not stop it: the mean 1.5
        // lies beyond 0.5, which is class 2. When nothing is measured, it too ends at -1.
        addCriterion(QStringLiteral("avg deltal"), {0.5f});
        AnalysisCriterion &bad = addCriterion(QStringLiteral("max deltal"), {5.0f}, 2, patches);
        bad.reference = reference;
        QCOMPARE(engine().runAnalysis(m_inputs), 0);
        const AnalysisCriterion &c0 = store().analysisRule.criteria.at(0);
        const AnalysisCriterion &c1 = store().analysisRule.criteria.at(1);
        QCOMPARE(c1.status, -1);
        QCOMPARE(c1.result, 0.0f);
        QCOMPARE(c0.status, allInvalid ? -1 : 2);
        QCOMPARE(rows().size(), 2);
        // The failed criterion keeps its column, so a position in the row is still a position in
        // the rule.
        QCOMPARE(rows().at(0).status.size(), 2);
        QCOMPARE(rows().at(0).status.at(1), kStatusNotCovered);
        // The values gathered for each criterion are working data of the run and are gone once it
        // has ended.
        QVERIFY(engine().criterionValues.isEmpty());
    }

    // A rule without criteria judges nothing: no rows of an earlier run stand.
    void ruleWithoutCriteriaHasNoRows()
    {
        setLightnessDifferences({1, 2});
        addCriterion(QStringLiteral("max deltal"));
        QCOMPARE(engine().runAnalysis(m_inputs), 0);
        QCOMPARE(rows().size(), 2);
        // The second run has to replace the two rows of the first. An outcome exists afterwards,
        // but it is empty, so a mark asked of it is the fallback.
        store().analysisRule = AnalysisRule();
        QCOMPARE(engine().runAnalysis(m_inputs), 0);
        QVERIFY(engine().outcome());
        QVERIFY(rows().isEmpty());
        QCOMPARE(engine().outcome()->patchMark(0, MarkGroup::Extreme, QStringLiteral("1")).overallClass,
                 kStatusNotCovered);
    }

    void predefinedPatchListIsKept()
    {
        setLightnessDifferences({1, 2, 3});
        // Patch 2 bears the attribute that the criterion filters by, so the first run has
        // something to find.
        store().patchAttributes[0][2] = QStringLiteral("Predefined");
        // With this filter name a patch list that is already filled is kept by later runs. A
        // criterion over ALL selects anew at each run, as pairedPatchesBoundTheSelection shows.
        addCriterion(QStringLiteral("max deltal"), {}, 2, QStringLiteral("Predefined"));
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).patchList, QList<qint32>{2});
        // The list found once stands, whatever the attributes say later.
        store().patchAttributes[0] = {QStringLiteral("Predefined"), QString(), QString()};
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).patchList, QList<qint32>{2});
        QCOMPARE(store().analysisRule.criteria.at(0).result, 3.0f);
        QCOMPARE(store().analysisRule.criteria.at(0).dataSlots, (QList<qint32>{2, 1}));
    }

    // The criteria select among the patches paired with the reference, and the run's
    // outcome carries the result as every view shows it.
    void pairedPatchesBoundTheSelection()
    {
        setLightnessDifferences({1, 2, 3.5f});
        // Patch 1 is left out of the pairing, so it cannot enter the criterion although the filter
        // asks for ALL.
        m_inputs.pairedPatches = QVector<qint32>{0, 2};
        addCriterion(QStringLiteral("max deltal"), {5.0f}, 8);
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).patchList, (QList<qint32>{0, 2}));
        QVERIFY(engine().outcome());
        QCOMPARE(engine().outcome()->criteria.size(), 1);
        // The text shows six decimals although the criterion rounds to eight.
        QCOMPARE(engine().outcome()->criteria.at(0).valueText, QStringLiteral("3.500000"));
        QCOMPARE(engine().outcome()->criteria.at(0).status, 1);
        // An unset list means no restriction, which is different from an empty one. The next run
        // therefore selects all three patches again.
        m_inputs.pairedPatches.reset();
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).patchList, (QList<qint32>{0, 1, 2}));
    }

    void resolvedSlotPairIsReplaced()
    {
        setLightnessDifferences({1});
        // Runs twice on the same criterion: the second run has to put its slot pair in place of
        // the first, not add to it, or the list would hold four entries.
        addCriterion(QStringLiteral("max deltal"));
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(store().analysisRule.criteria.at(0).dataSlots, (QList<qint32>{2, 1}));
    }

    void statusRowsCoverage()
    {
        setLightnessDifferences({1, 3, 0.5f, 2});
        AnalysisCriterion &twice = addCriterion(QStringLiteral("max deltal"), {2.0f}, 2, QStringLiteral("Predefined"));
        // The list is given by hand and stands because of the filter name. Patch 1 differs by 3,
        // beyond the tolerance of 2, and gets class 2. Patch 3 differs by exactly 2 and gets class
        // 1. Patches 0 and 2 are not listed, so they stay uncovered.
        twice.patchList = {1, 3, 1};
        twice.dataSlots = {2, 1};
        // Patch 1 listed twice: classed by its first position.
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        const QVector<PatchStatusRow> rows = this->rows();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows.at(0).status.at(0), kStatusNotCovered);
        QCOMPARE(rows.at(1).status.at(0), 2);
        QCOMPARE(rows.at(2).status.at(0), kStatusNotCovered);
        QCOMPARE(rows.at(3).status.at(0), 1);
    }

    void statusRowsRoundBeforeClassing()
    {
        // Rounded to two decimals the value is 2.00, which the bound of 2 still includes.
        // Unrounded it would fall into class 2 and disagree with the rounded result.
        setLightnessDifferences({2.004f});
        addCriterion(QStringLiteral("max deltal"), {2.0f}, 2);
        (void)engine().runAnalysis(m_inputs); // the results it leaves are what is checked
        QCOMPARE(rows().at(0).status.at(0), 1);
    }

    // Status marks: criteria judged by status values 3 (good) to 1 (bad); the
    // overall criterion maps 3, 2, 1 to the classes 1, 2, 3.
    void patchStatus_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("referenceNumber");
        QTest::addColumn<QVector<qint32>>("classes");
        QTest::addColumn<QStringList>("expected");
        const QStringList fallback{"/res/empty_48.png", "0,0,0", "99999"};
        const QStringList good{"/res/icons64/good_16.png", "0,255,0", "1"};
        // The four numbers are the classes of patch 1, one for each criterion. The first two
        // criteria form the average group for reference 1, and their classes 1 and 3 map to the
        // values 3 and 1. The lower value 1 decides, and it stands third in the overall list, so
        // the mark is class 3.
        QTest::newRow("avg takes the worst value")
            << "avg" << "1" << QVector<qint32>{1, 3, 2, 1} << QStringList{"/res/icons64/bad_16.png", "255,0,0", "3"};
        // In this group only the quantile criterion counts for reference 1. Its class 1 gives a
        // good mark although the average criteria are all at 3.
        QTest::newRow("max group, list-view icon")
            << "max" << "1" << QVector<qint32>{3, 3, 1, 3} << QStringList{"/res/icons64/good_max_16.png", "0,255,0", "1"};
        // The list-view icon of class 2 is an empty string, so the general icon of that class is
        // used.
        QTest::newRow("max group, empty list-view icon")
            << "max" << "1" << QVector<qint32>{1, 1, 2, 1} << QStringList{"/res/icons64/warn_16.png", "255,255,0", "2"};
        // Class 4 maps to the value for not covered, so neither average criterion contributes and
        // the fallback remains.
        QTest::newRow("class not counted") << "avg" << "1" << QVector<qint32>{4, 4, 1, 1} << fallback;
        QTest::newRow("not covered") << "avg" << "1" << QVector<qint32>{99999, 99999, 2, 1} << fallback;
        QTest::newRow("reference 1 leaves reference 10 out") << "avg" << "1" << QVector<qint32>{1, 1, 1, 3} << good;
        // The fourth criterion alone refers to reference 10, so its class 1 decides and the three
        // bad classes of reference 1 do not matter.
        QTest::newRow("reference 10") << "avg" << "10" << QVector<qint32>{3, 3, 3, 1} << good;
    }

    void patchStatus()
    {
        QFETCH(QString, mode);
        QFETCH(QString, referenceNumber);
        QFETCH(QVector<qint32>, classes);
        QFETCH(QStringList, expected);
        setPatches(2);
        AnalysisRule &r = store().analysisRule;
        addCriterion(QStringLiteral("avg deltae00"));
        addCriterion(QStringLiteral("sigma deltal"));
        addCriterion(QStringLiteral("quantil deltal"));
        addCriterion(QStringLiteral("driftratio deltal")).reference = QStringLiteral("Reference_10");
        StatusSystem traffic;
        traffic.statusNumbers = {1, 2, 3, 4};
        // Paired with statusNumbers by position: class 1 is worth 3, class 2 is worth 2 and class
        // 3 is worth 1. A smaller value is worse.
        traffic.statusValues = {3, 2, 1, kStatusNotCovered};
        // One system for each criterion, matched by position in the rule.
        r.statusSystems = {traffic, traffic, traffic, traffic};
        AnalysisCriterion overall;
        // The position of the value in this list becomes the overall class: 3 stands first and
        // gives class 1, 1 stands third and gives class 3.
        overall.tolerances = {3, 2, 1};
        r.overallCriteria = {overall};
        r.statusOverallCount = 1;
        StatusSystem mark;
        mark.statusNumbers = {1, 2, 3};
        mark.statusRgb = QStringList{"0,255,0", "255,255,0", "255,0,0"};
        // The files are named for 64 pixels, while the expected marks name the 16 pixel pictures,
        // so the size in the name is exchanged for the list.
        mark.statusIcon = QStringList{"icons64/good_64.png", "icons64/warn_64.png", "icons64/bad_64.png"};
        mark.statusIconMaxListView = QStringList{"icons64/good_max_64.png", "", "icons64/bad_max_64.png"};
        // One icon for three classes. The expected average marks use the general icons even for
        // class 1, so this short list is not drawn on.
        mark.statusIconAvgListView = QStringList{"icons64/only_one_64.png"};
        r.overallStatusSystems = {mark};
        // Rows are handed over directly, without a run. Patch 0 has class 1 throughout, so reading
        // the wrong row would show a good mark.
        const AnalysisOutcome outcome =
            AnalysisOutcomes::compute(store(), {PatchStatusRow{{1, 1, 1, 1}}, PatchStatusRow{classes}});
        const MarkGroup group = mode == QLatin1String("max") ? MarkGroup::Extreme : MarkGroup::Average;
        QCOMPARE(markOf(outcome, 1, group, referenceNumber), expected);
    }

    void patchStatusDefaults()
    {
        setPatches(2);
        const QStringList fallback{"/res/empty_48.png", "0,0,0", "99999"};
        const MarkGroup avg = MarkGroup::Average;
        // The fallback has to appear in each of these cases: no rows at all, a patch past the last
        // row, and a negative patch number.
        QCOMPARE(markOf(AnalysisOutcome(), 0, avg, "1"), fallback);
        QCOMPARE(markOf(AnalysisOutcomes::compute(store(), {PatchStatusRow{{1}}}), 1, avg, "1"), fallback);
        const AnalysisOutcome two = AnalysisOutcomes::compute(store(), {PatchStatusRow{{1}}, PatchStatusRow{{1}}});
        QCOMPARE(markOf(two, -1, avg, "1"), fallback);
        QCOMPARE(markOf(two, 2, avg, "1"), fallback);
        // Rows naming more criteria than the rule has, and a rule without status systems.
        addCriterion(QStringLiteral("avg deltal"));
        QCOMPARE(markOf(AnalysisOutcomes::compute(store(), {PatchStatusRow{{1}}}), 0, avg, "1"), fallback);
    }

    // The verdict and the mark share the overall rule.
    void overallClassCarries()
    {
        setPatches(1);
        AnalysisRule &r = store().analysisRule;
        // The status is set by hand because no run takes place; the verdict below is built from
        // it.
        addCriterion(QStringLiteral("avg deltal")).status = 1;
        StatusSystem s;
        s.statusNumbers = {1};
        // Class 1 is worth 5, and the first overall criterion lists 5 in first place, so it yields
        // class 1. The second lists just 7 and would not match that value by itself.
        s.statusValues = {5};
        r.statusSystems = {s};
        AnalysisCriterion first;
        first.tolerances = {5};
        AnalysisCriterion second;
        second.tolerances = {7};
        r.overallCriteria = {first, second};
        r.statusOverallCount = 2;
        StatusSystem firstMarks;
        firstMarks.statusNumbers = {1};
        firstMarks.statusRgb = QStringList{"1,1,1"};
        firstMarks.statusIcon = QStringList{"a.png"};
        // A copy with another colour, so the colour of the mark tells which of the two systems
        // decided, while the icon is the same for both.
        StatusSystem secondMarks = firstMarks;
        secondMarks.statusRgb = QStringList{"2,2,2"};
        r.overallStatusSystems = {firstMarks, secondMarks};
        const AnalysisOutcome outcome = AnalysisOutcomes::compute(store(), {PatchStatusRow{{1}}});
        // The second takes the class of the first, and the last one decides.
        QCOMPARE(markOf(outcome, 0, MarkGroup::Average, "1"), (QStringList{"/res/a.png", "2,2,2", "1"}));
        QCOMPARE(outcome.overallStatus, 1);
    }

    void referenceMatches_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same") << "Reference_1" << "1" << true;
        // The whole number has to agree. A test for the beginning or for contained text would let
        // 1 match Reference_10.
        QTest::newRow("ten is not one") << "Reference_10" << "1" << false;
        QTest::newRow("ten") << "Reference_10" << "10" << true;
        QTest::newRow("one is not ten") << "Reference_1" << "10" << false;
        // An empty number matches nothing, although an empty string is contained in any text.
        QTest::newRow("empty number") << "Reference_1" << "" << false;
    }

    void referenceMatches()
    {
        QFETCH(QString, reference);
        QFETCH(QString, number);
        QFETCH(bool, matches);
        QCOMPARE(AnalysisOutcomes::referenceMatches(reference, number), matches);
    }

    void grayBalance_data()
    {
        QTest::addColumn<float>("cyan");
        QTest::addColumn<float>("magentaYellow");
        // Gives the magenta and yellow that make a neutral gray with this much cyan: 50 needs 40
        // of each, and the full solid needs 100.
        QTest::newRow("25") << 25.0f << 18.878f;
        QTest::newRow("50") << 50.0f << 40.0f;
        QTest::newRow("75") << 75.0f << 66.12f;
        QTest::newRow("100") << 100.0f << 100.0f;
    }

    void grayBalance()
    {
        QFETCH(float, cyan);
        QFETCH(float, magentaYellow);
        QVERIFY(std::fabs(CQSAnalyze::tr015GrayBalance(cyan) - magentaYellow) < 0.01f);
    }

    // TR 015 aims of single patches, paper (95, 1, -4), black solid (16, 0.5, 1),
    // CMY solid (24, 2, -1).
    void tr015Aims_data()
    {
        QTest::addColumn<QVector<float>>("dv");
        QTest::addColumn<QVector<float>>("measured");
        QTest::addColumn<QVector<float>>("aim"); // L* < 0: compare with the model below
        QTest::newRow("paper") << QVector<float>{0, 0, 0, 0} << QVector<float>{95, 1, -4} << QVector<float>{95, 1, -4};
        QTest::newRow("black solid") << QVector<float>{0, 0, 0, 100} << QVector<float>{16, 0.5f, 1}
                                     << QVector<float>{16, 0.5f, 1};
        // The solid keeps its measured lightness, but its aim is neutral: a* and b* become 0.
        QTest::newRow("cmy solid") << QVector<float>{100, 100, 100, 0} << QVector<float>{24, 2, -1}
                                   << QVector<float>{24, 0, 0};
        // The aim's a* and b* fade from the paper's towards 0 as cyan grows: at 50 half of (1, -4)
        // is left, which is (0.5, -2). The negative L* asks tr015Aims to compute the lightness
        // itself.
        QTest::newRow("gray 50") << QVector<float>{50, 40, 40, 0} << QVector<float>{60, 5, 5}
                                 << QVector<float>{-1, 0.5f, -2};
        QTest::newRow("not gray 50/41/40") << QVector<float>{50, 41, 40, 0} << QVector<float>{60, 5, 5}
                                           << QVector<float>{60, 5, 5};
        // The balance for cyan 25 is about 18.878. 18.8 and 18.95 miss it by less than 0.08 and
        // still count as gray, whereas the 19 of the next row misses by about 0.12 and does not.
        QTest::newRow("gray 25 inside") << QVector<float>{25, 18.8f, 18.95f, 0} << QVector<float>{75, 5, 5}
                                        << QVector<float>{-1, 0.75f, -3};
        QTest::newRow("not gray 25/19/19") << QVector<float>{25, 19, 19, 0} << QVector<float>{75, 5, 5}
                                           << QVector<float>{75, 5, 5};
        QTest::newRow("yellow only") << QVector<float>{0, 0, 20, 0} << QVector<float>{90, -3, 20}
                                     << QVector<float>{90, -3, 20};
        // The three inks are balanced, but black is added, so the patch is on neither scale and
        // keeps its measured colour.
        QTest::newRow("with black") << QVector<float>{50, 40, 40, 10} << QVector<float>{55, 5, 5}
                                    << QVector<float>{55, 5, 5};
        // On the black scale just the lightness is replaced by the model; a* and b* stay as
        // measured.
        QTest::newRow("black 50") << QVector<float>{0, 0, 0, 50} << QVector<float>{55, 0.7f, 0.3f}
                                  << QVector<float>{-1, 0.7f, 0.3f};
    }

    void tr015Aims()
    {
        QFETCH(QVector<float>, dv);
        QFETCH(QVector<float>, measured);
        QFETCH(QVector<float>, aim);
        const float paper[3] = {95, 1, -4};
        const float black[3] = {16, 0.5f, 1};
        const float cmy[3] = {24, 2, -1};
        float out[3] = {0, 0, 0};
        // The measured colour is passed along because patches off both scales, and a* and b* on
        // the black scale, are taken from it.
        engine().tr015Aim(dv.constData(), measured.constData(), paper, black, cmy, out);
        float expectedL = aim.at(0);
        if (expectedL < 0) {
            // The aim model in plain double precision.
            const bool blackScale = dv[0] == 0;
            const double t = blackScale ? dv[3] : dv[0];
            const double d = blackScale ? 0.978223 : 0.956649;
            // A correction added to the nominal tone value t. Each scale has its own coefficients,
            // which have to go with its own d.
            const double q = blackScale ? 0.967175 * t - 0.01525445 * t * t + 9.1347e-5 * t * t * t - 3.552e-7 * t * t * t * t
                                        : 1.31587 * t - 0.0221633 * t * t + 1.32926e-4 * t * t * t - 4.288e-7 * t * t * t * t;
            // Turns L* back into relative luminance. Below the break at 6/29 the CIE formula is
            // linear, so a cube alone would be wrong for very dark colours.
            auto yOf = [](double l) {
                const double f = (l + 16) / 116;
                return f > 6.0 / 29 ? f * f * f : (f - 16.0 / 116) * 3 * 6.0 / 29 * 6.0 / 29;
            };
            // Lightness of paper and of the solid that ends the scale. These have to agree with
            // the paper, black and cmy arrays above.
            const double yp = yOf(95);
            const double ys = yOf(blackScale ? 16 : 24);
            double w = 1 - (q + t) * d / 100;
            const double r = ys / yp;
            const double a = std::pow(0.3 * std::cbrt(r) + 0.7, 3);
            // In the dark part w is bent so that the scale ends at the solid. Where w has come
            // down to 1 - d, the power term is 1 and w becomes r, the luminance of the solid
            // relative to the paper.
            if (w <= a)
                w -= std::pow((a - w) / (a - 1 + d), 1 + 0.5 * (1 - r)) * ((1 - r) - d);
            const double y = w * yp;
            // Back from luminance to L*, with the linear branch again for very dark values.
            expectedL = float(y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27);
        }
        QVERIFY2(std::fabs(out[0] - expectedL) < 0.01f, qPrintable(QString("%1 vs %2").arg(out[0]).arg(expectedL)));
        QVERIFY(std::fabs(out[1] - aim.at(1)) < 1e-4f);
        QVERIFY(std::fabs(out[2] - aim.at(2)) < 1e-4f);
    }

    void tr015Reference()
    {
        // The last patch repeats the paper unmeasured: it must not wipe out the paper.
        setPatches(6);
        CQSDataCenter &d = store();
        // Six patches of four inks: paper, black solid, three-colour solid, gray 50/40/40, cyan
        // 70, and the paper again.
        d.deviceValues[0] = {0, 0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 0, 50, 40, 40, 0, 70, 0, 0, 0, 0, 0, 0, 0};
        d.lab[1] = {95, 1, -4, 16, 0.5f, 1, 24, 2, -1, 60, 5, 5, 62, -30, -40, -1, -1, -1};
        // Cut to two slots, so that creating slot 6 also has to extend the arrays.
        d.slotHeaders.resize(2);
        d.lab.resize(2);
        engine().createTR015Reference(6);
        QCOMPARE(d.slotHeaders.size(), 7);
        QCOMPARE(d.slotHeaders.at(6).deviceChannelCount, 4);
        QCOMPARE(d.slotHeaders.at(5).measurementCondition, 1);
        QCOMPARE(d.slotHeaders.at(5).illuminant, 20);
        // The new slot carries the chart's own IDs and ink values, so its aims line up with the
        // patches of slot 0.
        QCOMPARE(d.patchIds.at(6), d.patchIds.at(0));
        QCOMPARE(d.deviceValues.at(6), d.deviceValues.at(0));
        const QVector<float> &aims = d.lab.at(6);
        QCOMPARE(aims.size(), 18);
        QVERIFY(std::fabs(aims[0] - 95) < 0.01f);
        // The last patch is unmeasured and gets no aim. Had it been taken as the paper, the first
        // patch could not have come out at 95.
        QCOMPARE(aims.mid(15), (QVector<float>{-1, -1, -1}));
        QVERIFY(std::fabs(aims[3] - 16) < 0.01f);
        // Three numbers to a patch: index 7 is the a* of patch 2, the three-colour solid, whose
        // aim is neutral. Index 10 is the a* of the gray patch.
        QCOMPARE(aims[7], 0.0f);
        QCOMPARE(aims[10], 0.5f);
        QCOMPARE(aims[12], 62.0f); // off the scales: the measurement
        QVERIFY(d.xyz.at(6).isEmpty());
    }

    void tr015WithoutAnchors()
    {
        setPatches(3);
        CQSDataCenter &d = store();
        // Paper, a balanced gray and a cyan tint. Neither solid is present, so the scales lack
        // their dark ends.
        d.deviceValues[0] = {0, 0, 0, 0, 50, 40, 40, 0, 70, 0, 0, 0};
        d.lab[1] = {95, 1, -4, 60, 5, 5, 62, -30, -40};
        engine().createTR015Reference(3);
        const QVector<float> &aims = d.lab.at(3);
        // Without a CMY solid the gray patch has no aim; the paper needs the black solid too.
        QCOMPARE(aims.mid(0, 3), (QVector<float>{-1, -1, -1}));
        QCOMPARE(aims.mid(3, 3), (QVector<float>{-1, -1, -1}));
        // A patch off the scales takes its measurement as the aim and needs no solid for that.
        QCOMPARE(aims.mid(6, 3), (QVector<float>{62, -30, -40}));
    }

    void computation()
    {
        setPatches(2);
        CQSDataCenter &d = store();
        // The colours to simulate are expected in slot 3. With three slots there is none, so the
        // call is refused.
        d.lab.resize(3);
        QCOMPARE(engine().simulateComputation(m_inputs), int(CQSAnalyze::SettingRejected));
        d.analysisRule.sourceMode = QStringLiteral("Computation");
        // In this source mode runAnalysis simulates first. When that fails it returns the same
        // code and leaves earlier results alone, which the 9 put in here shows.
        addCriterion(QStringLiteral("avg deltal")).result = 9;
        QCOMPARE(engine().runAnalysis(m_inputs), int(CQSAnalyze::SettingRejected));
        QCOMPARE(d.analysisRule.criteria.at(0).result, 9.0f);

        // Four slots but no preview profile: a failure, not an empty simulation.
        d.ensureSlot(3);
        d.lab[3] = {60, 10, 10, -1, -1, -1};
        const QString profile = d.tempPath() + QStringLiteral("/PreviewProfile.icc");
        // Another test may have left a profile in the temp folder, and with one there the next
        // check would not fail.
        QFile::remove(profile);
        QCOMPARE(engine().simulateComputation(m_inputs), int(CQSAnalyze::SettingRejected));

        const QString cmyk = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
        if (!QFile::exists(cmyk))
            QSKIP("needs the CMYK profile of libgs-common");
        QVERIFY(QFile::copy(cmyk, profile));
        // Cut back so that the simulation has to grow both arrays to reach slot 4.
        d.lab.resize(4);
        d.deviceValues.resize(2);
        QCOMPARE(engine().simulateComputation(m_inputs), 0);
        QCOMPARE(d.lab.size(), 5);
        QCOMPARE(d.deviceValues.size(), 5);
        // Two patches with four inks each. The second patch has no colour, yet it keeps its place,
        // and its simulated colour is -1 as well.
        QCOMPARE(d.deviceValues.at(4).size(), 8);
        QVERIFY(std::fabs(d.lab.at(4).at(0) - 60) < 5);
        QCOMPARE(d.lab.at(4).mid(3), (QVector<float>{-1, -1, -1}));

        // A later slot already exists now. Slot 4 has to be replaced in place, without cutting off
        // or shifting slot 5.
        d.lab.resize(6);
        d.lab[5] = {1, 2, 3};
        QCOMPARE(engine().simulateComputation(m_inputs), 0);
        QCOMPARE(d.lab.size(), 6);
        QCOMPARE(d.lab.at(5), (QVector<float>{1, 2, 3}));
        // QFile::copy does not overwrite, so the old profile has to go before the next one is
        // copied to the same name.
        QFile::remove(profile);

        // A profile that cannot convert L*a*b* to CMYK.
        QVERIFY(QFile::copy(QStringLiteral(QS_TEST_DATA "/not_a_profile.icc"), profile));
        // The file exists but is no usable profile, which gives another code than the missing file
        // above.
        QCOMPARE(engine().simulateComputation(m_inputs), int(CQSAnalyze::ConversionFailed));
        QFile::remove(profile);
    }

    void wholeFile()
    {
        QTemporaryDir dir;
        const QString empty = writeFile(dir, QStringLiteral("empty.txt"), QByteArray());
        // Starts at -1, so the 0 checked below shows that the length was written.
        qint64 length = -1;
        std::unique_ptr<char[]> buffer = readWholeFile(QFile::encodeName(empty), &length);
        QVERIFY(buffer);
        QCOMPARE(length, qint64(0));
        // The buffer ends with a zero byte even when the file is empty. The next check relies on
        // it when it reads the buffer as a C string.
        QCOMPARE(buffer[0], '\0');
        const QString text = writeFile(dir, QStringLiteral("text.txt"), QByteArray("CGATS.17\n"));
        buffer = readWholeFile(QFile::encodeName(text));
        QCOMPARE(QByteArray(buffer.get()), QByteArray("CGATS.17\n"));
        QVERIFY(!readWholeFile(QFile::encodeName(dir.filePath(QStringLiteral("missing.txt")))));
        // On Linux a directory can be opened for reading although no bytes can be read from it, so
        // it is tried separately from a missing file.
        QVERIFY(!readWholeFile(QFile::encodeName(dir.path())));
    }

    void progressCallback()
    {
        FakeProgress progress;
        ProgressTask task(&progress);
        // 100 / 3 is cut down to 33. The return value 0 lets the build go on.
        QCOMPARE(profileBuildProgress(1, 3, &task), 0);
        QCOMPARE(progress.last, 33);
        profileBuildProgress(3, 3, &task);
        QCOMPARE(progress.last, 100);
        // A total of 0 must not be divided by; the display is set to 0 percent instead.
        profileBuildProgress(3, 0, &task);
        QCOMPARE(progress.last, 0);
        // The task is optional: without one there is nothing to show, and the build goes on.
        QCOMPARE(profileBuildProgress(1, 2, nullptr), 0);
        // An aborted task asks the build to stop.
        task.abort();
        QCOMPARE(profileBuildProgress(1, 3, &task), int(vkpAbortRequest));
    }

    void previewWithoutMeasurementData()
    {
        ProgressInputs window;
        const QString temp = store().tempPath();
        // Other tests write this file to the same folder, so it is removed to make sure the build
        // finds no measurement.
        QFile::remove(temp + QStringLiteral("/Measurement.txt"));
        QCOMPARE(engine().createPreviewProfile(QString(), window.inputs()), int(CQSAnalyze::PreviewFailed));
        QCOMPARE(window.title, QStringLiteral("Calculating values..."));
        QCOMPARE(window.progress.failure, QStringLiteral("Error while calculating Preview Profile. Error code - 12"));
        // After a failure the display is not finished, so its message stays up for the user to
        // read.
        QVERIFY(!window.progress.finished);
        QVERIFY(!QFile::exists(temp + QStringLiteral("/PreviewProfile.icc")));
    }

    // The preview profile from characterisation data, then the simulated print; a
    // progress display closed during the build stops it and leaves no preview.
    void previewProfileAndSimulation_data()
    {
        QTest::addColumn<bool>("closeDuringBuild");
        // The setting's reference profile: none given, or blanks, builds from the default.
        QTest::addColumn<QString>("referenceProfile");
        QTest::newRow("built") << false << QString();
        QTest::newRow("built, the setting's name blank") << false << QStringLiteral("   ");
        QTest::newRow("display closed during the build") << true << QString();
    }
    void previewProfileAndSimulation()
    {
        QFETCH(bool, closeDuringBuild);
        QFETCH(QString, referenceProfile);
        const QString cmyk = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
        if (!QFile::exists(cmyk))
            QSKIP("needs the CMYK profile of libgs-common");
        CQSDataCenter &d = store();
        const QString temp = d.tempPath();
        // A small "measured" CMYK chart: the 81 patches of 0/50/100 % steps as the
        // printer profile prints them.
        QByteArray text("CGATS.17\nORIGINATOR\t\"tst_analysis\"\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\n"
                        "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\n"
                        "NUMBER_OF_SETS\t81\nBEGIN_DATA\n");
        // The device values are percentages from 0 to 100, the range lcms uses for CMYK in
        // doubles, and also what the text file holds.
        cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(cmyk).constData(), "r");
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab = cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        QVERIFY(toLab);
        int id = 0;
        for (int i = 0; i < 81; ++i) {
            // Reads i as a number in base 3 with the digits C, M, Y, K. For i = 5 the digits are
            // 0, 0, 1, 2, so the patch is 0, 0, 50, 100.
            const double device[4] = {50.0 * (i / 27), 50.0 * (i / 9 % 3), 50.0 * (i / 3 % 3), 50.0 * (i % 3)};
            cmsCIELab out;
            cmsDoTransform(toLab, device, &out, 1);
            // Eight fields separated by tabs, in the order of the data format above. IDs run from
            // 1 to 81, in step with NUMBER_OF_SETS.
            text += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\n")
                        .arg(++id).arg(device[0]).arg(device[1]).arg(device[2]).arg(device[3])
                        .arg(out.L, 0, 'f', 3).arg(out.a, 0, 'f', 3).arg(out.b, 0, 'f', 3).toUtf8();
        }
        text += "END_DATA\n";
        cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        cmsCloseProfile(printer);
        QFile measurement(temp + QStringLiteral("/Measurement.txt"));
        QVERIFY(measurement.open(QIODevice::WriteOnly | QIODevice::Truncate));
        measurement.write(text);
        // Closed here so that the text is written out before the engine reads the file.
        measurement.close();

        QTemporaryDir working;
        const QString folder = working.path() + QStringLiteral("/System/Templates/Profiler/ReferenceProfiles");
        QVERIFY(QDir().mkpath(folder));
        const QString savedWorkingFolder = d.workingFolder;
        d.workingFolder = working.path();
        // The default reference profile is looked for under the working folder, so the test
        // supplies one in a temporary folder instead of relying on an installation.
        QVERIFY(QFile::copy(cmyk, folder + QStringLiteral("/PrinterProfile.icc")));

        ProgressInputs window;
        window.progress.closeOnProgress = closeDuringBuild;
        const int code = engine().createPreviewProfile(referenceProfile, window.inputs());
        // Put back right after the call, before a failing check can leave the function with the
        // folder still changed.
        d.workingFolder = savedWorkingFolder;
        if (closeDuringBuild) {
            // Closing the display returns the same code as a failure, but no message is shown and
            // finish is not called on a display that is already gone.
            QCOMPARE(code, int(CQSAnalyze::PreviewFailed));
            QVERIFY(window.progress.last >= 0);
            QVERIFY(!window.progress.finished);
            QVERIFY(window.progress.failure.isEmpty());
            QVERIFY(!QFile::exists(temp + QStringLiteral("/PreviewProfile.icc")));
            return;
        }
        QCOMPARE(code, 0);
        QVERIFY(window.progress.finished);
        QVERIFY(window.progress.failure.isEmpty());
        QVERIFY(QFile::exists(temp + QStringLiteral("/PreviewProfile.icc")));

        // Follows on from the profile just built: the simulation reads the colour in slot 3 and
        // writes the printed one to slot 4.
        setPatches(1);
        d.ensureSlot(3);
        d.lab[3] = {70, 10, 10};
        QCOMPARE(engine().simulateComputation(m_inputs), 0);
        // The colour goes through the inks and back, so its lightness is expected near 70 and not
        // exactly there.
        QVERIFY2(std::fabs(d.lab.at(4).at(0) - 70) < 3, qPrintable(QString::number(d.lab.at(4).at(0))));
        QFile::remove(temp + QStringLiteral("/PreviewProfile.icc"));
    }

    // Analysis settings.
    void loadRule()
    {
        setPatches(1);
        QCOMPARE(engine().openSettingFile(QStringLiteral(QS_TEST_DATA "/rule_edges.as")), 0);
        engine().loadAnalysisRule();
        const AnalysisRule &r = store().analysisRule;
        QCOMPARE(r.name, QStringLiteral("Edge cases"));
        QCOMPARE(r.referenceCount, 1);
        QCOMPARE(r.referenceTypes, QStringList{"CGATS-TR015"});
        // The name is empty but the entry stays, so that the list of files keeps step with the
        // list of types.
        QCOMPARE(r.referenceFiles, QStringList{""});
        QCOMPARE(r.referenceMode, QStringLiteral("Creation"));
        QCOMPARE(r.referenceProfile, QStringLiteral("ref.icc"));
        QCOMPARE(r.sourceMode, QStringLiteral("Computation"));
        QCOMPARE(r.toleranceScaling, QStringLiteral("80"));
        // Empty places between separators are kept, since the position of a column name matters.
        QCOMPARE(r.columnOrder, (QStringList{"A", "", "B"}));
        QCOMPARE(r.columnWidths, QStringList{""});
        QCOMPARE(r.lab2DSettingName, QStringLiteral(" "));
        QCOMPARE(r.linSettingName, QStringLiteral("Lin"));

        QCOMPARE(r.criteriaCount, 3);
        QCOMPARE(r.criteria.size(), 3);
        const AnalysisCriterion &c1 = r.criteria.at(0);
        QCOMPARE(c1.name, QStringLiteral("Solids"));
        QCOMPARE(c1.reference, QStringLiteral("Reference_1"));
        QCOMPARE(c1.type, QString());
        QCOMPARE(c1.patchListType, QStringLiteral("Filter"));
        QCOMPARE(c1.filterGroup, QStringLiteral("CMYK"));
        QCOMPARE(c1.filterAttributes, QStringLiteral("Solid,Tint"));
        QCOMPARE(c1.statusSystem, QStringLiteral("Traffic"));
        // Three classes need two tolerances, because the last class is whatever lies beyond the
        // second bound.
        QCOMPARE(c1.statusCount, 3);
        QCOMPARE(c1.tolerances, (QList<float>{1.5f, 3.0f}));
        QCOMPARE(c1.rounding, QList<quint32>{1});
        const AnalysisCriterion &c2 = r.criteria.at(1);
        QCOMPARE(c2.reference, QStringLiteral("Reference_2"));
        QCOMPARE(c2.statusCount, 3); // carried from the criterion before
        QCOMPARE(c2.tolerances, QList<float>{4.0f}); // the empty first tolerance is left out
        QVERIFY(c2.rounding.isEmpty());
        QCOMPARE(c2.patchListType, QStringLiteral("List_SAMPLE_ID"));
        QCOMPARE(c2.filterAttributes, QStringLiteral("1,2"));
        QCOMPARE(CQSAnalyze::decimalsOf(c2), int(CQSAnalyze::kDefaultDecimals));

        QCOMPARE(r.statusSystems.size(), 3);
        QCOMPARE(r.statusSystems.at(0).statusNumbers, (QVector<qint32>{1, 2, 3}));
        QCOMPARE(r.statusSystems.at(0).statusValues, (QVector<qint32>{2, -1, 99999}));
        QCOMPARE(r.statusSystems.at(0).statusRgb, (QStringList{"0,255,0", "255,255,0", "255,0,0"}));
        // The third criterion has no status numbers but still takes up a place, so the systems
        // line up with the criteria.
        QVERIFY(r.statusSystems.at(2).statusNumbers.isEmpty());

        QCOMPARE(r.statusOverallCount, 1);
        QCOMPARE(r.overallCriteria.at(0).tolerances, (QList<float>{3, 2, 1}));
        QCOMPARE(r.overallCriteria.at(0).comment, QStringLiteral("Worst of all"));
        QCOMPARE(r.overallStatusSystems.size(), 1);
    }

    void loadReferences_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("hints");
        // The second group has no hint. A missing element becomes a single blank and the lists
        // stay equally long.
        QTest::newRow("groups")
            << QByteArray("<ReferenceCount>2</ReferenceCount>"
                          "<Reference_1><ReferenceFile>a.txt</ReferenceFile><ReferenceCreationHint>h</ReferenceCreationHint></Reference_1>"
                          "<Reference_2><ReferenceFile>b.txt</ReferenceFile></Reference_2>")
            << 2 << QStringList{"a.txt", "b.txt"} << QStringList{"h", " "};
        QTest::newRow("zero") << QByteArray("<ReferenceCount>0</ReferenceCount>") << 0 << QStringList{}
                              << QStringList{};
        // A count that cannot be read as a number is taken as 0, so no reference groups are read.
        QTest::newRow("not a number") << QByteArray("<ReferenceCount>x</ReferenceCount>") << 0 << QStringList{}
                                      << QStringList{};
        // The count is cut to 32, so the lists stay small whatever the file claims. None of the
        // groups exists, so the entries are blanks.
        QTest::newRow("hostile count") << QByteArray("<ReferenceCount>2000000000</ReferenceCount>") << 32
                                       << blanks(32) << blanks(32);
    }

    void loadReferences()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, count);
        QFETCH(QStringList, files);
        QFETCH(QStringList, hints);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("r.as"), settingFile(body));
        setPatches(1);
        QCOMPARE(engine().openSettingFile(path), 0);
        engine().loadAnalysisRule();
        const AnalysisRule &r = store().analysisRule;
        QCOMPARE(r.referenceCount, count);
        QCOMPARE(r.referenceFiles, files);
        QCOMPARE(r.referenceCreationHints, hints);
        // None of the files in this test name this setting, so it holds the blank that stands for
        // a missing element, not an empty string.
        QCOMPARE(r.lab2DSettingName, QStringLiteral(" "));
    }

    // Only a setting that reads whole is taken: a break further down, or nesting deeper
    // than the XML readers take, refuses it before anything of it is applied.
    void brokenSettingRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The header is complete and correct; the fault comes later, where Calculation_1 is not
        // closed before its parent ends.
        QTest::newRow("broken after the header")
            << settingFile("<CriteriaCount>1</CriteriaCount><Criterion_1><Calculation_1>avg deltal</Criterion_1>");
        // 140 bytes take in the whole header and stop within the closing tag of CriteriaCount, so
        // a reader that looked at the header alone would accept the file.
        QTest::newRow("cut short") << settingFile("<CriteriaCount>1</CriteriaCount>").left(140);
        // XML allows one root element, so the extra one after the closing tag makes the file
        // malformed.
        QTest::newRow("second root") << settingFile("<CriteriaCount>1</CriteriaCount>") + "<Data/>";
        QTest::newRow("nested 25000 deep")
            << settingFile(QByteArray("<a>").repeated(25000) + QByteArray("</a>").repeated(25000));
    }
    void brokenSettingRefused()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("broken.as"), content);
        setPatches(1);
        // Any code but 0 will do, since the point is that loadAnalysisRule is not reached with
        // such a file.
        QVERIFY(engine().openSettingFile(path) != 0);
    }

    // A status count of -2^31 overflowed when the tolerances were counted.
    void hostileStatusCount()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("count.as"),
                                       settingFile("<CriteriaCount>1</CriteriaCount><Criterion_1><StatusCount>-2147483648"
                                                   "</StatusCount><Tolerance_1>1</Tolerance_1></Criterion_1>"));
        setPatches(1);
        QCOMPARE(engine().openSettingFile(path), 0);
        engine().loadAnalysisRule();
        const AnalysisRule &r = store().analysisRule;
        QCOMPARE(r.criteria.size(), 1);
        // Written as a difference because 2147483648 does not fit into an int, even with a minus
        // in front. The count is kept as read, but no tolerances follow from it.
        QCOMPARE(r.criteria.at(0).statusCount, int(-2147483647 - 1));
        QVERIFY(r.criteria.at(0).tolerances.isEmpty());
    }

    // Long criteria lists (one per strip patch) are read in full; only a list past
    // the limit is cut, as is an overall count past its own.
    void criteriaUpToTheLimit_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("read");
        QTest::newRow("40 criteria") << 40 << 40;
        // Eight more than the limit are written to the file, and exactly the limit is read.
        QTest::newRow("past the limit") << int(CQSAnalyze::kMaxCriteria) + 8 << int(CQSAnalyze::kMaxCriteria);
    }
    void criteriaUpToTheLimit()
    {
        QFETCH(int, given);
        QFETCH(int, read);
        QTemporaryDir dir;
        QByteArray body = QStringLiteral("<CriteriaCount>%1</CriteriaCount><StatusOverallCount>99999999</StatusOverallCount>")
                              .arg(given)
                              .toUtf8();
        // Both tags in the pattern receive the same number, since arg replaces each occurrence of
        // the marker. The status count of a million comes without tolerance elements, and the
        // tolerance list has to stay empty.
        for (int n = 1; n <= given; ++n)
            body += QStringLiteral("<Criterion_%1><StatusCount>1000000</StatusCount><Calculation_1>avg deltal</Calculation_1></Criterion_%1>")
                        .arg(n)
                        .toUtf8();
        const QString path = writeFile(dir, QStringLiteral("many.as"), settingFile(body));
        setPatches(1);
        QCOMPARE(engine().openSettingFile(path), 0);
        engine().loadAnalysisRule();
        const AnalysisRule &r = store().analysisRule;
        QCOMPARE(r.criteriaCount, read);
        QCOMPARE(r.criteria.size(), read);
        QCOMPARE(r.statusSystems.size(), read);
        QCOMPARE(r.statusOverallCount, int(CQSAnalyze::kMaxOverallCriteria));
        QVERIFY(r.criteria.at(read - 1).tolerances.isEmpty());
    }

    void workflowReference_data()
    {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("override") << true << "wf.txt" << "wf.txt";
        // The word none in any mix of case means no replacement, so the file named in the setting
        // stands, just as with an empty text.
        QTest::newRow("none in any case") << true << "NoNe" << "a.txt";
        QTest::newRow("empty") << true << "" << "a.txt";
        QTest::newRow("no workflow") << false << "wf.txt" << "a.txt";
    }

    void workflowReference()
    {
        QFETCH(bool, running);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("w.as"),
                                       settingFile("<ReferenceFile>a.txt</ReferenceFile>"));
        setPatches(1);
        store().workflowRunning = running;
        WorkflowSetting other;
        // Differs from the right name in case only and comes first in the list. If case were
        // ignored, wrong.txt would be taken.
        other.definition = QStringLiteral("analyzesetting");
        other.sourceReference = QStringLiteral("wrong.txt");
        WorkflowSetting setting;
        setting.definition = QStringLiteral("AnalyzeSetting");
        setting.sourceReference = source;
        store().workflowSettings = {other, setting};
        (void)engine().openSettingFile(path); // the rule it loads is what is checked
        engine().loadAnalysisRule();
        // The store is shared, so both are reset before the check, which leaves the function when
        // it fails.
        store().workflowRunning = false;
        store().workflowSettings.clear();
        QCOMPARE(store().analysisRule.referenceFiles, QStringList{expected});
    }

    void rejectedHeader()
    {
        QTemporaryDir dir;
        // The file is well formed and just the application name differs from the one settingFile
        // writes. A missing file gives the same code.
        const QString path = writeFile(dir, QStringLiteral("x.as"),
                                       "<Data><Header><Application>Other</Application><Version>1.0</Version>"
                                       "</Header></Data>");
        QCOMPARE(engine().openSettingFile(path), int(CQSAnalyze::SettingRejected));
        QCOMPARE(engine().openSettingFile(dir.filePath(QStringLiteral("missing.as"))),
                 int(CQSAnalyze::SettingRejected));
    }

private:
    // The expected list for n references that have no elements of their own in the file.
    static QStringList blanks(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list.append(QStringLiteral(" "));
        return list;
    }

    // Supplies the header that openSettingFile accepts. The body is inserted as raw XML directly
    // under Data, so a test can pass broken markup on purpose.
    static QByteArray settingFile(const QByteArray &body)
    {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Application>QUORINtools</Application>"
               "<Version>1.0</Version></Header>"
            + body + "</Data>\n";
    }
};

// No widgets are used here, so a QCoreApplication is enough and the tests need no display.
QTEST_GUILESS_MAIN(tst_Analysis)
#include "tst_analysis.moc"
