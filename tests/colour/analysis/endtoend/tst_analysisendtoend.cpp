/*
 * Takes one analysis setting from its file to the finished patch marks over a six-patch chart,
 * then checks what the data window hands to such a run. One model and one window serve the whole
 * class, and loadChart refills the store and the window's pairing, so tests that need known
 * patches call it first. The run goes through openSettingFile, loadAnalysisRule and runAnalysis in
 * that order and leaves its results both in the stored rule and in the engine's outcome. The other
 * tests question the window: its patch selection, the inputs it builds and the progress dialog
 * these inputs open.
 */
#include "core/analysisrule.h"
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/progresstask.h"
#include "platform/profiler/vkprofiler.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <lcms2.h>

// An analysis setting run over a small measured chart with the inputs the Analyze tab
// gives, and what the data window gives the run.
class tst_AnalysisEndToEnd : public QObject
{
    Q_OBJECT

private:
    // CModel is given a pointer to this list, so it is a member and outlives the model deleted in
    // cleanupTestCase.
    QStringList m_args{QStringLiteral("tst_analysisendtoend")};
    CModel *m_model = nullptr;
    CQSVisualizeWindow *m_window = nullptr;

    CQSDataCenter &store() { return *m_model->dataCenter; }

    // One patch of a chart file. cmyk stays empty when the file has no CMYK_C column.
    struct ChartRow
    {
        int id;
        QString name;
        QVector<float> cmyk;
        QVector<float> lab;
    };

    // A file that lcms cannot load gives an empty list, which the size checks in loadChart then
    // report.
    static QVector<ChartRow> readCgats(const QString &path)
    {
        QVector<ChartRow> rows;
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
        if (!it8)
            return rows;
        // lcms gives a negative index for a missing column. CMYK_C stands for all four ink columns
        // here.
        const bool hasCmyk = cmsIT8FindDataFormat(it8, "CMYK_C") >= 0;
        const int count = cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS");
        for (int i = 0; i < count; ++i) {
            ChartRow row;
            row.id = int(cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, "SAMPLE_ID")));
            const int nameColumn = cmsIT8FindDataFormat(it8, "SAMPLE_NAME");
            if (nameColumn >= 0)
                row.name = QString::fromUtf8(cmsIT8GetDataRowCol(it8, i, nameColumn));
            if (hasCmyk) {
                // The order C, M, Y, K matters: the values are appended to a flat array with four
                // numbers to a patch.
                for (const char *f : {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"})
                    row.cmyk.append(float(cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, f))));
            }
            for (const char *f : {"LAB_L", "LAB_A", "LAB_B"})
                row.lab.append(float(cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, f))));
            rows.append(row);
        }
        // The strings read from the table belong to it, so it is freed after the names have been
        // copied into QStrings.
        cmsIT8Free(it8);
        return rows;
    }

    // Joins the two files by row position, not by ID, so both have to list the patches in the same
    // order.
    void loadChart()
    {
        CQSDataCenter &d = store();
        // The loop below appends, so it relies on a cleared store; otherwise a second call would
        // give twelve entries for six patches.
        d.clearMeasurementData();
        d.ensureSlot(2);
        d.slotHeaders[0].deviceChannelCount = 4;
        const QVector<ChartRow> measured = readCgats(QStringLiteral(QS_TEST_DATA "/measurement.txt"));
        const QVector<ChartRow> reference = readCgats(QStringLiteral(QS_TEST_DATA "/reference.txt"));
        QCOMPARE(measured.size(), 6);
        QCOMPARE(reference.size(), 6);
        d.patchAttributes.resize(1);
        d.patchGroups.resize(1);
        for (int i = 0; i < measured.size(); ++i) {
            d.patchIds[0].append(measured.at(i).id);
            d.deviceValues[0] += measured.at(i).cmyk;
            d.lab[1] += measured.at(i).lab;
            d.lab[2] += reference.at(i).lab;
            // The sample name serves as the patch attribute, which is what getPatchIndices filters
            // on.
            d.patchAttributes[0].append(measured.at(i).name);
            d.patchGroups[0].append(QStringLiteral("CMYK"));
        }
        // Criteria name their reference by these keys, and the run turns the name into a slot
        // number.
        d.referenceSlots = {{QStringLiteral("chart"), 0}, {QStringLiteral("measure"), 1},
                            {QStringLiteral("Reference_1"), 2}};
        // Every patch has its reference partner, as the chart view pairs them.
        m_window->matchingPatches = {0, 1, 2, 3, 4, 5};
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        m_model = new CModel(&m_args);
        m_model->resourcesPath = QStringLiteral("/opt/Resources");
        m_window = new CQSVisualizeWindow(m_model);
    }

    void cleanupTestCase()
    {
        // The window was built on the model, so it goes first.
        delete m_window;
        delete m_model;
    }

    void run()
    {
        loadChart();
        CQSAnalyze &engine = *m_model->analyze;
        store().analysisRule = AnalysisRule();
        QCOMPARE(engine.openSettingFile(QStringLiteral(QS_TEST_DATA "/press_check.as")), 0);
        engine.loadAnalysisRule();
        // runAnalysis writes its results into the stored criteria, so the checks below see them
        // through this reference without loading the rule again.
        const AnalysisRule &rule = store().analysisRule;
        QCOMPARE(rule.criteria.size(), 4);
        AnalysisInputs inputs;
        inputs.pairedPatches = QVector<qint32>{0, 1, 2, 3, 4, 5};
        // The setting holds a percentage as text while the engine takes a factor: 100 becomes 1.0.
        inputs.toleranceScaling = rule.toleranceScaling.toFloat() / 100.0f;
        QCOMPARE(inputs.toleranceScaling, 1.0f);
        QCOMPARE(engine.runAnalysis(inputs), 0);
        QVERIFY(engine.outcome());
        const AnalysisOutcome &outcome = *engine.outcome();

        struct Expected
        {
            float result;
            int status;
            int extremeIndex;
        };
        // extremeIndex is a position in the criterion's patch list, not a patch number. The second
        // criterion has the list 1, 2, 3 and index 1, which is patch 2. Status -1 with result 0
        // marks a criterion that could not be evaluated.
        const Expected criteria[] = {{2.0f, 1, 0}, {3.0f, 2, 1}, {4.0f, 2, 1}, {0.0f, -1, 0}};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(rule.criteria.at(c).result, criteria[c].result);
            QCOMPARE(rule.criteria.at(c).status, criteria[c].status);
            QCOMPARE(rule.criteria.at(c).extremeIndex, criteria[c].extremeIndex);
        }
        QCOMPARE(rule.criteria.at(1).patchList, (QList<qint32>{1, 2, 3}));
        QCOMPARE(rule.criteria.at(2).patchList, (QList<qint32>{0, 4}));

        const qint32 n = kStatusNotCovered;
        // One row for each patch, one column for each criterion. The last column has no classes
        // because the fourth criterion was not evaluated, and patch 5 has none at all, so its mark
        // is the fallback.
        const QVector<QVector<qint32>> rows{{1, n, 1, n}, {1, 1, n, n}, {2, 2, n, n},
                                            {1, 1, n, n}, {2, n, 2, n}, {n, n, n, n}};
        QCOMPARE(outcome.patchRows.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(outcome.patchRows.at(i).status, rows.at(i));

        auto mark = [&outcome](int patch, MarkGroup group, const char *reference) {
            const PatchMark m = outcome.patchMark(patch, group, QLatin1String(reference));
            return QStringList{m.icon, m.rgb, QString::number(m.overallClass)};
        };
        const QStringList ok{"status64/ok_16.png", "0,255,0", "1"};
        const QStringList warn{"status64/warn_16.png", "255,255,0", "2"};
        const QStringList none{"empty_48.png", "0,0,0", "99999"};
        const QStringList avgMarks[] = {ok, ok, warn, ok, warn, none};
        const QStringList maxMarks[] = {ok, ok, warn, ok, warn, none};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(mark(i, MarkGroup::Average, "1"), avgMarks[i]);
            QCOMPARE(mark(i, MarkGroup::Extreme, "1"), maxMarks[i]);
        }
        // Patch 0 has classes, but none for reference 9, so asking for that number gives the
        // fallback.
        QCOMPARE(mark(0, MarkGroup::Average, "9"), none);
        // The verdict comes from the same overall rule: the worst class, a warning.
        QCOMPARE(outcome.overallStatus, 2);
    }

    // The data window's patch sets over the chart above: Paper, Solid ×3, Tint ×2.
    void patchIndices_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QList<qint32>>("expected");
        // ALL anywhere in the list takes the whole chart and skips the group test: the patches are
        // in group CMYK, yet Spot does not exclude them.
        QTest::newRow("all listed") << "ALL,Solid" << "Filter" << "Spot" << QList<qint32>{0, 1, 2, 3, 4, 5};
        QTest::newRow("attributes") << "Paper,,Tint" << "Filter" << "ALL" << QList<qint32>{0, 4, 5};
        QTest::newRow("group must match") << "Solid" << "Filter" << "Spot" << QList<qint32>{};
        // Part of the group name is enough: CMY matches patches of group CMYK.
        QTest::newRow("group matches") << "Solid" << "Filter" << "CMY" << QList<qint32>{1, 2, 3};
        // The negation turns the rest of the list round: patches 4 and 5 are tints, so the other
        // four are returned.
        QTest::newRow("not gamut inverts") << "not(gamut),Tint" << "Filter" << "ALL" << QList<qint32>{0, 1, 2, 3};
        QTest::newRow("NOT(GAMUT) inverts too") << "NOT(Gamut),Tint" << "Filter" << "ALL" << QList<qint32>{0, 1, 2, 3};
        // IDs become indices in the order written: 5 is index 4 and 1 is index 0. The word x and
        // the unknown ID 42 drop out.
        QTest::newRow("sample ids") << "5, 1,x,42" << "List_SAMPLE_ID" << "" << QList<qint32>{4, 0};
        QTest::newRow("other type") << "ALL" << "Predefined" << "" << QList<qint32>{};
    }

    void patchIndices()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, type);
        QFETCH(QString, group);
        QFETCH(QList<qint32>, expected);
        loadChart();
        QCOMPARE(m_window->getPatchIndices(attributes, type, group), expected);
    }

    // A list filter or sort chosen before the run changes nothing the run judges.
    void listDoesNotChangeThePatchSets()
    {
        loadChart();
        m_window->setListedPatches({5, 3, 1});
        QCOMPARE(m_window->getPatchIndices(QStringLiteral("ALL"), QStringLiteral("Filter"), QString()),
                 (QList<qint32>{0, 1, 2, 3, 4, 5}));
        QCOMPARE(m_window->getPatchIndices(QStringLiteral("Solid"), QStringLiteral("Filter"), QStringLiteral("ALL")),
                 (QList<qint32>{1, 2, 3}));
        // The pairing, unlike the list, does bound the selection, and its order carries over: of
        // the solids 1, 2, 3 it leaves 3, then 1.
        m_window->matchingPatches = {3, 1};
        QCOMPARE(m_window->getPatchIndices(QStringLiteral("Solid"), QStringLiteral("Filter"), QStringLiteral("ALL")),
                 (QList<qint32>{3, 1}));
        m_window->setListedPatches({0, 1, 2, 3, 4, 5});
    }

    // The run takes from the window what it shows: the patches paired with the
    // reference and the display condition, with the measurement in slot 1.
    void windowGivesWhatItShows()
    {
        loadChart();
        m_window->matchingPatches = {3, 1};
        // The first four numbers differ from one another, so two inputs taken from swapped
        // positions would show.
        const qint32 shown[6] = {2, 5, 1, 7, 0, 0};
        std::copy(std::begin(shown), std::end(shown), m_window->displayCondition);
        const AnalysisInputs inputs = m_window->analysisInputs();
        QCOMPARE(inputs.measurementSlot, 1);
        QVERIFY(inputs.pairedPatches);
        QCOMPARE(*inputs.pairedPatches, (QVector<qint32>{3, 1}));
        QCOMPARE(inputs.measurementCondition, 2);
        QCOMPARE(inputs.illuminant, 5);
        QCOMPARE(inputs.observer, 1);
        QCOMPARE(inputs.densityKind, 7);
        // The window is shared, so the display condition is put back for the tests that follow.
        const qint32 defaults[6] = {1, 2, 0, 6, 0, 0};
        std::copy(std::begin(defaults), std::end(defaults), m_window->displayCondition);
    }

    void toleranceScaling_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("factor");
        QTest::newRow("percent") << "80" << 0.8f;
        // Text that is no number means unscaled tolerances, whereas 0 is a number and is taken as
        // it stands.
        QTest::newRow("empty") << "" << 1.0f;
        QTest::newRow("not a number") << "abc" << 1.0f;
        QTest::newRow("zero") << "0" << 0.0f;
    }

    void toleranceScaling()
    {
        QFETCH(QString, text);
        QFETCH(float, factor);
        m_window->setToleranceScaling(text);
        QCOMPARE(m_window->analysisInputs().toleranceScaling, factor);
    }

    void progressWindow()
    {
        const AnalysisInputs inputs = m_window->analysisInputs();
        QVERIFY(inputs.openProgress);
        ProgressDisplay *progress = inputs.openProgress(QStringLiteral("Calculating values..."));
        QVERIFY(progress);
        auto *dialog = m_window->findChild<QDialog *>(QStringLiteral("calculatingSimulatorWindow"));
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QCOMPARE(dialog->size(), QSize(400, 60));
        auto *bar = dialog->findChild<QProgressBar *>();
        auto *label = dialog->findChild<QLabel *>();
        QVERIFY(bar && label);
        ProgressTask task(progress);
        QCOMPARE(profileBuildProgress(1, 3, &task), 0);
        QCOMPARE(bar->value(), 33);
        progress->showFailure(QStringLiteral("failed"));
        QVERIFY(bar->isHidden());
        QVERIFY(!label->isHidden());
        QCOMPARE(label->text(), QStringLiteral("failed"));
        // QPointer turns null when the dialog is deleted, and QTRY_VERIFY runs the event loop
        // while it waits, so a deferred deletion is seen too.
        QPointer<QDialog> guard(dialog);
        progress->finish();
        QTRY_VERIFY(!guard);
    }

    // The user closes the progress dialog while the work lets events through: the
    // work stops, and the dialog, deleted by then, is never touched again.
    void closingProgressStopsTheWork_data()
    {
        QTest::addColumn<bool>("byEscape");
        // Closing goes through QWidget::close and Escape through QDialog::reject, two separate
        // ways out of a dialog.
        QTest::newRow("close button") << false;
        QTest::newRow("Escape") << true;
    }
    void closingProgressStopsTheWork()
    {
        QFETCH(bool, byEscape);
        ProgressTask task(m_window->analysisInputs().openProgress(QStringLiteral("Calculating values...")));
        QPointer<QDialog> dialog = m_window->findChild<QDialog *>(QStringLiteral("calculatingSimulatorWindow"));
        QVERIFY(dialog);
        QCOMPARE(profileBuildProgress(1, 3, &task), 0);
        // A zero timer fires when events are next processed, which is inside the following
        // profileBuildProgress call, so the dialog goes away in the middle of the work.
        QTimer::singleShot(0, dialog, [dialog, byEscape] {
            if (byEscape)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        QCOMPARE(profileBuildProgress(2, 3, &task), int(vkpAbortRequest));
        QVERIFY(task.aborted());
        QTRY_VERIFY(!dialog);
        QVERIFY(!task.display());
        // With the display gone these calls have nothing to reach. The abort also stays in force,
        // so even the last step below still asks the build to stop.
        task.setProgress(50);
        task.showFailure(QStringLiteral("failed"));
        task.finish();
        QCOMPARE(profileBuildProgress(3, 3, &task), int(vkpAbortRequest));
    }
};

// The window and its dialogs are widgets, so this main creates a full QApplication.
QTEST_MAIN(tst_AnalysisEndToEnd)
#include "tst_analysisendtoend.moc"
