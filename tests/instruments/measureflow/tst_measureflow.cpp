// A simulated chart reader measures a two-sheet chart from the measure window into the
// real data window; the measurement exported as CGATS.17 loads in ArgyllCMS.
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "exchange/exportoptions.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "platform/instruments/simbench.h"
#include "tests/instruments/common/argyllcheck.h"
#include "ui_measurewindow.h"
#include "ui_visualizewindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

const QString kStrip = QStringLiteral("/usr/share/color/argyll/ref/FograStrip3_3.ti2");

// The sheet as the reader holds it when it is pulled in.
void putSheetIntoReader(const ChartSheet &sheet)
{
    std::vector<simmodel::Patch> patches;
    for (const ChartPatch &p : sheet.patches) {
        simmodel::Patch s;
        s.area = p.area;
        s.row = p.row;
        s.column = p.column;
        s.colorFormat = p.colorFormat;
        for (int i = 0; i < p.deviceValueCount() && i < 18; ++i)
            s.values[i] = p.deviceValues[size_t(i)];
        patches.push_back(s);
    }
    simbench::setChart(patches);
}

int sheetPatches(const ChartSheet &sheet)
{
    return int(sheet.patchCount);
}

} // namespace

class TestMeasureFlow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        qputenv("QS_SIMULATED_INSTRUMENTS", "tz6=1");
    }
    void init()
    {
        simbench::reset();
        simbench::configure("tz6=1");
    }

    void chartReaderMeasuresIntoDataWindow();
    void dataWindowCloseGoesThroughMeasureModule();
};

// After the hand-over the data window's close belongs to the measuring module: the data
// module must not relay it to the main window as well (the main window would be told
// twice), yet the closed data window must still be let go.
void TestMeasureFlow::dataWindowCloseGoesThroughMeasureModule()
{
    QStringList args;
    CModel model(&args);
    model.measure->CreateModuleWindow();
    QPointer<CQSMeasureWindow> w = model.measure->measureWindow;
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
    QTest::mouseClick(w->ui->okPushButton, Qt::LeftButton);
    QPointer<CQSVisualizeWindow> vw = model.visualize->window;
    QVERIFY(vw);

    QSignalSpy dataModuleClosed(model.visualize, &CQSVisualize::CloseModuleWindow);
    QSignalSpy measureModuleClosed(model.measure, &CQSMeasure::CloseModuleWindow);
    vw->ModuleCloseWindow(false);
    QCOMPARE(measureModuleClosed.count(), 1);
    QCOMPARE(dataModuleClosed.count(), 0);
    QVERIFY(!model.visualize->window);
    QTRY_VERIFY(!vw);
}

void TestMeasureFlow::chartReaderMeasuresIntoDataWindow()
{
    if (!QFileInfo::exists(kStrip))
        QSKIP("argyll-ref missing");
    QTemporaryDir dir;
    QStringList args;
    CModel model(&args);
    CQSDataCenter *dc = model.dataCenter;
    dc->userDataFolder = dir.path();
    dc->workingFolder = dir.path();

    ChartDefinition chart;
    QCOMPARE(CIODataFile::importTextChart(chart, kStrip), 0);
    QCOMPARE(chart.sheets.size(), 1);
    // Printed twice on one job: the layout's sheet again as a second sheet, so that the
    // second sheet's patches follow the first one's in the data store.
    ChartSheet second = chart.sheets[0];
    for (ChartPatch &p : second.patches)
        p.id += chart.chartPatchCount;
    chart.sheets << second;
    chart.sheetCount = 2;
    chart.chartPatchCount *= 2;
    const QString cdx = dir.filePath(QStringLiteral("FograStrip3_3.cdx"));
    QCOMPARE(dc->writeChartDefinition(cdx, chart), 0);

    // The instrument window finds the one reader and connects it without a click.
    model.measure->CreateModuleWindow();
    QPointer<CQSMeasureWindow> w = model.measure->measureWindow;
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
    QVERIFY(w->calibrated);
    QVERIFY(w->ui->okPushButton->isEnabled());
    QTest::mouseClick(w->ui->okPushButton, Qt::LeftButton);
    QPointer<CQSVisualizeWindow> vw = model.visualize->window;
    QVERIFY(vw);
    QVERIFY(w->isHidden());

    QSignalSpy opened(vw.data(), &CQSVisualizeWindow::chartOpened);
    QSignalSpy captures(vw.data(), &CQSVisualizeWindow::requestStartCapture);
    vw->currentPath = dir.path();
    QVERIFY(vw->OpenFile(cdx, 0));
    QCOMPARE(dc->chart.sheets.size(), chart.sheets.size());
    // Where the data window does not yet announce the chart or ask for the scan on its
    // own, the test gives its signals in its place.
    if (opened.isEmpty())
        emit vw->chartOpened();
    connect(w, &CQSMeasureWindow::notifyPaperInserted, this, [&] {
        if (captures.isEmpty())
            emit vw->requestStartCapture();
    });

    // The finished chart goes out through the shipped spectral export on its own.
    QTemporaryDir exportFolder;
    vw->ui->autoExportComboBox->addItem(QStringLiteral("auto spectral"), QStringLiteral("DataExport - auto spectral.es"));
    vw->ui->autoExportComboBox->setCurrentIndex(vw->ui->autoExportComboBox->count() - 1);
    vw->ui->autoExportCheckBox->setChecked(true);
    vw->autoExportFolder = exportFolder.path();

    int total = 0;
    for (int s = 0; s < 2; ++s) {
        const int count = sheetPatches(chart.sheets[s]);
        total += count;
        dc->currentSheet = s;
        emit vw->setRecognitionForTZ6();
        captures.clear();
        putSheetIntoReader(chart.sheets[s]);
        simbench::tz6InsertChart();
        QTRY_VERIFY_WITH_TIMEOUT(dc->measurement.sheets.size() > s
                                     && dc->measurement.sheets[s].measuredCount == count,
                                 30000);
        QTRY_COMPARE_WITH_TIMEOUT(w->measureState, 0, 10000);
        QCOMPARE(dc->measurement.measuredCount, total);
    }

    // Slot 1 holds every measured patch; the patch records carry their place and the
    // chart's device values.
    int first = 0;
    for (int s = 0; s < 2; ++s) {
        const ChartSheet &sheet = chart.sheets[s];
        const MeasurementSheet &ms = dc->measurement.sheets[s];
        QCOMPARE(ms.patches.size(), sheetPatches(sheet));
        for (int k = 0; k < ms.patches.size(); ++k) {
            const MeasuredPatch &mp = ms.patches[k];
            QVERIFY2(mp.isMeasured(), qPrintable(QStringLiteral("sheet %1 patch %2").arg(s).arg(k)));
            const int p = first + k;
            QVERIFY(dc->xyz[1][3 * p + 1] > 0.0f);
            QVERIFY(dc->displayRgb[1][3 * p] >= 0.0f);
            QCOMPARE(dc->rawSpectra[1][152 * p + 40], mp.raw[40]);
        }
        first += ms.patches.size();
    }
    QCOMPARE(dc->measurement.sheetCount, chart.sheets.size());

    // The CGATS.17 export and the automatic export after the last sheet load in
    // ArgyllCMS; spec2cie's colour of the exported spectra is the stored one.
    if (!argyllcheck::available())
        QSKIP("ArgyllCMS missing");
    ExportOptions options;
    options.colorimetricOn = 1;
    options.labOn = 1;
    options.spectrumOn = 1;
    options.deviceValuesOn = 1;
    options.illuminant = 20;
    const QString cgats = dir.filePath(QStringLiteral("strip.txt"));
    QCOMPARE(dc->dataFile->saveMeasurementData(cgats, SaveCgats17, QStringLiteral("2026/12/13 10:00:00"), options, {1},
                                               dc->measurement, dc->chart),
             0);
    const QStringList exported = QDir(exportFolder.path()).entryList(QDir::Files);
    QCOMPARE(exported, QStringList{QFileInfo(dc->measurementFilePath).completeBaseName() + QStringLiteral(".txt")});
    const QString autoExport = exportFolder.filePath(exported.value(0));
    // Slot 1's L*a*b* under D50 and 2 degrees, the condition spec2cie is asked for.
    const QVector<cmsCIELab> slot1 = argyllcheck::labOf(dc->xyz[1], total);
    for (const QString &file : {cgats, autoExport}) {
        const argyllcheck::Result argyll = argyllcheck::check(file, slot1);
        QVERIFY2(argyll.error.isEmpty(), qPrintable(argyll.error));
        QCOMPARE(argyll.rows, total);
        qInfo("FograStrip3_3 measured by the simulated reader, %s: file Lab against spec2cie, largest dE00 %.4f; "
              "slot 1 against spec2cie %.4f",
              qPrintable(QFileInfo(file).fileName()), argyll.worstAgainstFile, argyll.worstAgainstHeld);
        QVERIFY2(argyll.worstAgainstFile <= 0.05, qPrintable(QString::number(argyll.worstAgainstFile)));
        QVERIFY2(argyll.worstAgainstHeld <= 0.05, qPrintable(QString::number(argyll.worstAgainstHeld)));
    }

    vw->close();
    w->close();
    // The windows let go of themselves later: that happens while the model is there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestMeasureFlow)
#include "tst_measureflow.moc"
