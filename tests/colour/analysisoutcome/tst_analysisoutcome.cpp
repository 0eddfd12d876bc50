/*
 * Checks how judged criteria turn into result texts, class names, pictures, an overall verdict and
 * patch marks, and which patches a selection picks. Helper functions build status systems and
 * criteria by hand; a test puts them into a fresh CQSDataCenter, runs AnalysisOutcomes::compute
 * and compares the returned outcome, while the selection test calls selectPatches directly. The
 * tests share no state, so they can run singly and in whatever order. Statuses are set by hand and
 * not derived from the results, so the expected classes follow from the status numbers alone.
 */
#include "colour/analysisoutcome.h"
#include "core/cqsdatacenter.h"

#include <QtTest>

namespace {

// A traffic-light status system: classes 1 to 3, the best counting 3.
StatusSystem traffic(const QString &size = QStringLiteral("48"))
{
    StatusSystem s;
    // The lists run in parallel: the same position holds a class's number, its value, its name and
    // its icon. Numbers rise from best to worst while values fall, so class 1 counts 3 and class 3
    // counts 1.
    s.statusNumbers = {1, 2, 3};
    s.statusValues = {3, 2, 1};
    s.name = QStringList{QStringLiteral("Pass"), QStringLiteral("Warning"), QStringLiteral("Fail")};
    // The size ends up in the file name, so "48" gives status/Status_Pass_48.png. The words must
    // keep the order of the names above, or a class would get another class's picture.
    for (const char *word : {"Pass", "Warning", "Fail"})
        s.statusIcon << QStringLiteral("status/Status_%1_%2.png").arg(QLatin1String(word), size);
    return s;
}

// A status of -1 stands for a criterion that was not judged. The default rounding of two decimals
// applies where a test does not care about the text.
AnalysisCriterion criterion(float result, qint32 status, QList<quint32> rounding = {2})
{
    AnalysisCriterion c;
    c.result = result;
    c.status = status;
    c.rounding = rounding;
    c.tolerances = {1.0f, 2.0f};
    return c;
}

// The overall criterion of the shipped settings: the worst class value 3, 2 or 1
// gives the class 1, 2 or 3.
void addOverall(AnalysisRule &rule)
{
    AnalysisCriterion overall;
    // The position of the matching value gives the overall class: a worst value of 2 matches the
    // second entry and so gives class 2, Warning.
    overall.tolerances = {3.0f, 2.0f, 1.0f};
    rule.overallCriteria = {overall};
    // The overall icons carry 64 in their names where the criteria's carry 48, so a test can tell
    // whether a picture came through unchanged or was turned to its smaller twin.
    StatusSystem system = traffic(QStringLiteral("64"));
    // The middle entry is left empty on purpose: Warning has no dock picture of its own and the
    // outcome falls back to its 64-pixel icon, while Pass and Fail use theirs.
    system.statusIconStatusWindow = QStringList{QStringLiteral("dock_pass.png"), QString(), QStringLiteral("dock_fail.png")};
    rule.overallStatusSystems = {system};
    rule.statusOverallCount = 1;
}

} // namespace

// Qt Test runs the private slots as tests and feeds a slot from the one of the same name ending in
// _data, once per row. A renamed slot must take its data slot along.
class TestAnalysisOutcome : public QObject
{
    Q_OBJECT

private slots:
    // The result text every view shows: the criterion's decimals, at most six.
    void resultText_data()
    {
        QTest::addColumn<float>("result");
        QTest::addColumn<QList<quint32>>("rounding");
        QTest::addColumn<QString>("text");
        QTest::newRow("two") << 1.23f << QList<quint32>{2} << "1.23";
        // With an empty rounding list the text falls back to two decimals.
        QTest::newRow("none given") << 2.5f << QList<quint32>{} << "2.50";
        QTest::newRow("zero") << 3.0f << QList<quint32>{0} << "3";
        QTest::newRow("first entry counts") << 0.5f << QList<quint32>{1, 4} << "0.5";
        QTest::newRow("eight asked, six shown") << 0.095661f << QList<quint32>{8} << "0.095661";
        // This count does not fit a signed 32-bit int, so it must be limited before it is
        // narrowed; narrowed first, it would turn negative and slip under the upper limit.
        QTest::newRow("far beyond") << 0.095661f << QList<quint32>{4000000000u} << "0.095661";
    }
    void resultText()
    {
        QFETCH(float, result);
        QFETCH(QList<quint32>, rounding);
        QFETCH(QString, text);
        CQSDataCenter store(nullptr);
        store.analysisRule.criteria = {criterion(result, 1, rounding)};
        store.analysisRule.statusSystems = {traffic()};
        const AnalysisOutcome outcome = AnalysisOutcomes::compute(store);
        // A failed QCOMPARE leaves the test function, so this size check also guards the at(0)
        // calls below.
        QCOMPARE(outcome.criteria.size(), 1);
        QCOMPARE(outcome.criteria.at(0).valueText, text);
        QVERIFY(outcome.criteria.at(0).decimals <= AnalysisOutcomes::kMaxDecimals);
    }

    // Each criterion's class, its name and picture from the criterion's own system; a
    // class the system does not name has neither, an unjudged criterion no value.
    void criterionClasses()
    {
        CQSDataCenter store(nullptr);
        AnalysisRule &rule = store.analysisRule;
        // Status 7 is judged but lies outside the system's numbers 1 to 3, so it keeps its value
        // text and loses name and picture. The last one's result of 0.0 must give an empty text,
        // not "0.00".
        rule.criteria = {criterion(0.4f, 1), criterion(1.5f, 2), criterion(9.0f, 7), criterion(0.0f, -1)};
        // Systems pair with criteria by position, so there is one for each of the four criteria.
        rule.statusSystems = {traffic(), traffic(), traffic(), traffic()};
        const AnalysisOutcome o = AnalysisOutcomes::compute(store);
        QCOMPARE(o.criteria.size(), 4);
        // The rows stand in the order of the criteria above; the loop compares them by index, so a
        // new criterion needs a row here and a higher loop limit.
        const struct
        {
            bool judged;
            bool named;
            const char *value;
            const char *name;
            const char *picture;
        } expected[] = {
            {true, true, "0.40", "Pass", "status/Status_Pass_48.png"},
            {true, true, "1.50", "Warning", "status/Status_Warning_48.png"},
            {true, false, "9.00", "", ""},
            {false, false, "", "", ""},
        };
        for (int i = 0; i < 4; ++i) {
            const CriterionOutcome &c = o.criteria.at(i);
            QCOMPARE(c.judged, expected[i].judged);
            QCOMPARE(c.classNamed, expected[i].named);
            QCOMPARE(c.valueText, QString::fromUtf8(expected[i].value));
            QCOMPARE(c.statusName, QString::fromUtf8(expected[i].name));
            QCOMPARE(c.picture, QString::fromUtf8(expected[i].picture));
            QCOMPARE(c.classCount, 3);
        }
        // The unjudged status comes through as it was set and is not mapped to another number.
        QCOMPARE(o.criteria.at(3).status, -1);
    }

    // The overall class: the worst class value the criteria collected; a criterion
    // that judged nothing keeps the check from passing, never from failing. Each
    // criterion covers patch 0, an unjudged one does not: the patch's mark comes from
    // the same overall rule as the verdict, so they agree wherever the same criteria
    // count. A four-class system whose best class counts 4, a value the overall
    // tolerances do not name, has no overall class: neither a verdict nor a mark.
    void overall_data()
    {
        QTest::addColumn<QVector<qint32>>("statuses");
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("overall");
        QTest::addColumn<bool>("noData");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("small");
        QTest::addColumn<QString>("dock");
        QTest::addColumn<int>("markClass");
        QTest::addColumn<QString>("markIcon");
        // Values streamed into a row must have the column's type, and markClass is an int column.
        const int none = kStatusNotCovered;
        QTest::newRow("all pass") << QVector<qint32>{1, 1} << 3 << 1 << false << "Pass" << "status/Status_Pass_48.png"
                                  << "dock_pass.png" << 1 << "status/Status_Pass_16.png";
        // The classes 1 and 2 count 3 and 2; the worst value, 2, stands second in the overall
        // tolerances and gives class 2.
        QTest::newRow("worst wins") << QVector<qint32>{1, 2} << 3 << 2 << false << "Warning"
                                    << "status/Status_Warning_48.png" << "status/Status_Warning_64.png" << 2
                                    << "status/Status_Warning_16.png";
        QTest::newRow("fail") << QVector<qint32>{3, 1} << 3 << 3 << false << "Fail" << "status/Status_Fail_48.png"
                              << "dock_fail.png" << 3 << "status/Status_Fail_16.png";
        // The verdict and the mark part here: the unjudged criterion blocks the verdict, so it is
        // 0 with noData set, but it does not cover the patch, whose mark rests on the passed
        // criterion alone.
        QTest::newRow("pass with an unjudged one") << QVector<qint32>{1, -1} << 3 << 0 << true << "" << "" << "" << 1
                                                   << "status/Status_Pass_16.png";
        QTest::newRow("fail with an unjudged one") << QVector<qint32>{3, -1} << 3 << 3 << false << "Fail"
                                                   << "status/Status_Fail_48.png" << "dock_fail.png" << 3
                                                   << "status/Status_Fail_16.png";
        QTest::newRow("nothing judged") << QVector<qint32>{-1, -1} << 3 << 0 << true << "" << "" << "" << none
                                        << "empty_48.png";
        // In the four-class system classes 1 and 3 count 4 and 2. The worst, 2, is again the
        // second overall tolerance, so the overall class is 2 although no criterion has status 2.
        QTest::newRow("four classes, worst named") << QVector<qint32>{1, 3} << 4 << 2 << false << "Warning"
                                                   << "status/Status_Warning_48.png" << "status/Status_Warning_64.png"
                                                   << 2 << "status/Status_Warning_16.png";
        // Both criteria count 4, which the overall tolerances lack. Data is there, so noData stays
        // false and the pictures become empty_48.png, unlike the unjudged rows, where they are
        // empty strings.
        QTest::newRow("four classes, worst not named") << QVector<qint32>{1, 1} << 4 << 0 << false << ""
                                                       << "empty_48.png" << "empty_48.png" << none << "empty_48.png";
    }
    void overall()
    {
        QFETCH(QVector<qint32>, statuses);
        QFETCH(int, classes);
        QFETCH(int, overall);
        QFETCH(bool, noData);
        QFETCH(QString, name);
        QFETCH(QString, small);
        QFETCH(QString, dock);
        QFETCH(int, markClass);
        QFETCH(QString, markIcon);
        CQSDataCenter store(nullptr);
        AnalysisRule &rule = store.analysisRule;
        PatchStatusRow patch;
        for (qint32 status : statuses) {
            AnalysisCriterion c = criterion(0.5f, status);
            // The reference and the calculation decide which marks the criterion feeds: it is
            // found below under reference "1" in the Extreme group.
            c.reference = QStringLiteral("Reference_1");
            c.calculation = QStringLiteral("max deltaE76");
            rule.criteria.append(c);
            StatusSystem system = traffic();
            // The fourth class is added to every list of the system, which keeps them parallel.
            if (classes == 4) {
                // Best to worst: the classes count 4, 3, 2 and 1.
                system.statusNumbers = {1, 2, 3, 4};
                system.statusValues = {4, 3, 2, 1};
                system.name << QStringLiteral("Bad");
                system.statusIcon << QStringLiteral("status/Status_Bad_48.png");
            }
            rule.statusSystems.append(system);
            // The patch row gets one entry per criterion in the same order, with -1 translated to
            // the marker for a patch the criterion does not cover.
            patch.status.append(status < 0 ? kStatusNotCovered : status);
        }
        rule.criteriaCount = rule.criteria.size();
        addOverall(rule);
        const AnalysisOutcome o = AnalysisOutcomes::compute(store, {patch});
        QCOMPARE(o.overallStatus, overall);
        QCOMPARE(o.noData, noData);
        QCOMPARE(o.overallName, name);
        QCOMPARE(o.overallSmallPicture, small);
        QCOMPARE(o.dockPicture, dock);
        // The report's picture is the class's own, only while there is a class.
        QCOMPARE(o.overallClassPicture.isEmpty(), overall == 0);
        const PatchMark mark = o.patchMark(0, MarkGroup::Extreme, QStringLiteral("1"));
        QCOMPARE(mark.overallClass, markClass);
        QCOMPARE(mark.icon, markIcon);
        // No average criterion, no other reference and no other patch has a mark.
        QCOMPARE(o.patchMark(0, MarkGroup::Average, QStringLiteral("1")).overallClass, kStatusNotCovered);
        QCOMPARE(o.patchMark(0, MarkGroup::Extreme, QStringLiteral("2")).overallClass, kStatusNotCovered);
        // Only one patch row was passed in, so index 1 lies past the end and must still answer
        // with "not covered".
        QCOMPARE(o.patchMark(1, MarkGroup::Extreme, QStringLiteral("1")).overallClass, kStatusNotCovered);
    }

    // Only the picture's file name turns to its 48-pixel twin, never a folder holding 64.
    void smallPictureKeepsTheFolder()
    {
        CQSDataCenter store(nullptr);
        AnalysisRule &rule = store.analysisRule;
        rule.criteria = {criterion(0.5f, 1)};
        rule.statusSystems = {traffic()};
        addOverall(rule);
        // This must follow addOverall, which replaces the whole list of overall systems. Entry 0
        // is the one in use, because status 1 counts 3 and so gives overall class 1.
        rule.overallStatusSystems[0].statusIcon[0] = QStringLiteral("status64/ok_64.png");
        const AnalysisOutcome o = AnalysisOutcomes::compute(store);
        QCOMPARE(o.overallPicture, QStringLiteral("status64/ok_64.png"));
        QCOMPARE(o.overallSmallPicture, QStringLiteral("status64/ok_48.png"));
    }

    // The Patch column: the device values of a Max or Min criterion's extreme patch.
    void patchText_data()
    {
        QTest::addColumn<QVector<float>>("device");
        QTest::addColumn<QString>("inscription");
        QTest::addColumn<QString>("text");
        // Channels at zero are left out in the four-channel case. A single remaining channel gets
        // a percent sign; several are joined, each followed by a space, and none at all leaves one
        // space.
        QTest::newRow("cyan alone") << QVector<float>{50, 0, 0, 0} << "∆E Max" << "C50 %";
        QTest::newRow("cyan and black") << QVector<float>{100, 0, 0, 40} << "∆E Min" << "C100 K40 ";
        QTest::newRow("paper") << QVector<float>{0, 0, 0, 0} << "∆E Max" << " ";
        QTest::newRow("no extreme") << QVector<float>{50, 0, 0, 0} << "∆E Avg" << " ";
        // With three channels the zeros stay, so pure red still shows G0 and B0.
        QTest::newRow("rgb") << QVector<float>{255, 0, 0} << "∆E Max" << "R255 G0 B0 ";
    }
    void patchText()
    {
        QFETCH(QVector<float>, device);
        QFETCH(QString, inscription);
        QFETCH(QString, text);
        CQSDataCenter store(nullptr);
        store.ensureSlot(1);
        // The device values form one flat list, and the channel count tells where a patch begins:
        // with four channels the second patch starts at value 4.
        store.slotHeaders[0].deviceChannelCount = device.size();
        // The patch of interest stands second, after paper.
        store.deviceValues[0] = QVector<float>(device.size(), 0.0f) + device;
        AnalysisCriterion c = criterion(1.0f, 1);
        c.inscription = inscription;
        c.patchList = {0, 1};
        // Points at the second patch. Reading the first by mistake would give paper's zeros, and
        // the "C50 %" row would fail.
        c.extremeIndex = 1;
        store.analysisRule.criteria = {c};
        const AnalysisOutcome o = AnalysisOutcomes::compute(store);
        QCOMPARE(o.criteria.at(0).patchText, text);
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // comma inside the braces.
        QCOMPARE(o.criteria.at(0).patches, (QList<qint32>{0, 1}));
    }

    // The patch selection among the patches paired with the reference: Paper, three
    // Solids in group CMY, two Tints.
    void selection_data()
    {
        QTest::addColumn<QVector<qint32>>("paired");
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QList<qint32>>("expected");
        const QVector<qint32> all{0, 1, 2, 3, 4, 5};
        QTest::newRow("all") << all << "ALL" << "Filter" << "" << QList<qint32>{0, 1, 2, 3, 4, 5};
        // The result follows the order of the paired list and is not sorted.
        QTest::newRow("all paired only") << QVector<qint32>{3, 1} << "ALL" << "Filter" << "" << QList<qint32>{3, 1};
        // The empty entry between the commas matches nothing, and "Tint" also finds patches whose
        // attribute text reads "Tint Gamut". The group "ALL" does not restrict the choice.
        QTest::newRow("attributes") << all << "Paper,,Tint" << "Filter" << "ALL" << QList<qint32>{0, 4, 5};
        QTest::newRow("unpaired left out") << QVector<qint32>{0, 1, 2} << "Paper,Tint" << "Filter" << "ALL"
                                           << QList<qint32>{0};
        QTest::newRow("group") << all << "Solid" << "Filter" << "CMY" << QList<qint32>{1, 2, 3};
        QTest::newRow("other group") << all << "Solid" << "Filter" << "Spot" << QList<qint32>{};
        // Patches 4 and 5 carry both Tint and Gamut. The exclusion wins over the named Tint, and
        // the patches without Gamut are taken although the list does not name them.
        QTest::newRow("not gamut") << all << "NOT(Gamut),Tint" << "Filter" << "ALL" << QList<qint32>{0, 1, 2, 3};
        // The ids count from 1 here, so 5 and 1 become the indices 4 and 0, in the order listed.
        // The space is ignored, and "x" and the unknown id 42 are skipped.
        QTest::newRow("sample ids") << all << "5, 1,x,42" << "List_SAMPLE_ID" << "" << QList<qint32>{4, 0};
        // A selection type other than the two above picks nothing, even with "ALL".
        QTest::newRow("other type") << all << "ALL" << "Predefined" << "" << QList<qint32>{};
    }
    void selection()
    {
        QFETCH(QVector<qint32>, paired);
        QFETCH(QString, attributes);
        QFETCH(QString, type);
        QFETCH(QString, group);
        QFETCH(QList<qint32>, expected);
        CQSDataCenter store(nullptr);
        store.ensureSlot(1);
        store.patchIds[0] = {1, 2, 3, 4, 5, 6};
        // The outer braces hold one list per slot, the inner ones one text per patch, in the order
        // of the patch ids.
        store.patchAttributes = {{QStringLiteral("Paper"), QStringLiteral("Solid"), QStringLiteral("Solid"),
                                  QStringLiteral("Solid"), QStringLiteral("Tint Gamut"), QStringLiteral("Tint Gamut")}};
        store.patchGroups = {{QStringLiteral("CMYK"), QStringLiteral("CMY"), QStringLiteral("CMY"), QStringLiteral("CMY"),
                              QStringLiteral("CMYK"), QStringLiteral("CMYK")}};
        QCOMPARE(AnalysisOutcomes::selectPatches(store, paired, attributes, type, group), expected);
    }
};

// Runs without a GUI application, which is enough because pictures are compared as file names and
// not loaded. The moc include below is needed because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(TestAnalysisOutcome)
#include "tst_analysisoutcome.moc"
