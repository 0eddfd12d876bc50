// The measuring road end to end: the simulated QUORIN-3 connects in the real measure
// window, hands over to the data window, each patch arrives there, and the finished
// chart lies beside its chart as a numbered package that reads back unchanged.
#include "../measure/measurefixture.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/inst_quorin3.h"
#include "platform/instruments/simbench.h"
#include "ui_measurewindow.h"
#include "ui_visualizewindow.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

MeasResult resultAt(int row, int column, float y)
{
    MeasResult r;
    r.row = row;
    r.column = column;
    r.X = y * 0.96f;
    r.Y = y;
    r.Z = y * 0.82f;
    for (size_t i = 0; i < r.raw.size(); ++i)
        r.raw[i] = y / 100.0f + float(i) / 1000.0f;
    return r;
}

} // namespace

class TestMeasureRun : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        Inst_QUORIN3::setWaitLimits(400, 2000);
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1");
        simbench::reset();
        simbench::configure("quorin3=1");
    }
    void handHeldRunSavesBesideChart();
    void closeWindowShortcut();
};

// Ctrl+W closes the measure window, as it closes the suite's other windows.
void TestMeasureRun::closeWindowShortcut()
{
    QStringList args;
    CModel model(&args);
    model.measure->CreateModuleWindow();
    QPointer<CQSMeasureWindow> measure = model.measure->measureWindow;
    QVERIFY(measure);
    QCOMPARE(measure->ui->actionCloseWindow->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
    // A window still looking for instruments stays open; once it has found one it closes.
    QTRY_VERIFY_WITH_TIMEOUT(measure->connected, 20000);
    measure->show();
    measure->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(measure));
    QTest::keyClick(measure, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!measure || !measure->isVisible());
}

void TestMeasureRun::handHeldRunSavesBesideChart()
{
    QTemporaryDir root;
    QStringList args;
    CModel model(&args);
    CQSDataCenter *dc = model.dataCenter;
    dc->userDataFolder = root.path();
    dc->workingFolder = root.path();
    (void)dc->buildVocabulary(); // always 0
    const QString folder = root.path() + QStringLiteral("/Data/Tool/Measure/Proof");
    QVERIFY(QDir().mkpath(folder));
    const QString chartFile = folder + QStringLiteral("/Proof.cdx");
    QCOMPARE(dc->writeChartDefinition(chartFile, proofChart()), 0);

    model.measure->CreateModuleWindow();
    QPointer<CQSMeasureWindow> measure = model.measure->measureWindow;
    QVERIFY(measure);
    QTRY_VERIFY_WITH_TIMEOUT(measure->connected, 20000);
    measure->actionOkTriggered();
    CQSVisualizeWindow *window = model.visualize->window;
    QVERIFY(window);
    QVERIFY(window->measureMode);
    window->currentPath = chartFile;
    QVERIFY(window->OpenSelectedChart());
    QCOMPARE(dc->chart.chartPatchCount, 6);

    Ui::VisualizeWindow *ui = window->ui;
    ui->newPushButton->setEnabled(true);
    QTest::mouseClick(ui->newPushButton, Qt::LeftButton);
    QCOMPARE(window->measureState, newMeasurementMode::New);
    QCOMPARE(ui->newPushButton->text(), QStringLiteral("Stop"));

    // Six spot presses of the instrument, in the order the data window asks for them.
    ui->spotCheckBox->setChecked(true);
    window->resize(1400, 800);
    window->show();
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
            QVERIFY(window->grab().save(QStringLiteral(QS_SCREENS_DIR "/measuring_handheld.png")));
        }
        QCOMPARE(dc->currentPatch, i);
        measure->haveMeasurement(resultAt(dc->currentRow, dc->currentColumn, 90.0f - 10.0f * i), 1);
    }
    const QString saved = folder + QStringLiteral("/Proof_00001.qn2");
    QVERIFY2(QFileInfo::exists(saved), qPrintable(QDir(folder).entryList().join(QLatin1Char(' '))));
    QCOMPARE(window->measureState, newMeasurementMode::NoChoice);
    QCOMPARE(ui->newPushButton->text(), QStringLiteral("New Measurement"));
    QCOMPARE(dc->measurementFilePath, saved);
    QVERIFY(dc->measurement.measurementFinished);

    // The package reads back with the raw records as measured.
    const QVector<float> raw = dc->rawSpectra.value(1);
    QCOMPARE(raw.size(), 6 * 152);
    window->currentPath = chartFile;
    QVERIFY(window->OpenSelectedChart());
    QVERIFY(dc->rawSpectra.value(1) != raw);
    window->currentPath = saved;
    QVERIFY(window->OpenFile(saved, 0));
    QCOMPARE(dc->measurement.measuredCount, 6);
    QCOMPARE(dc->rawSpectra.value(1), raw);
    window->close();
}

QTEST_MAIN(TestMeasureRun)
#include "tst_measurerun.moc"
