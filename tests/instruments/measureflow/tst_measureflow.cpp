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
#include "ui_measurewindow.h"
#include "ui_visualizewindow.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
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

// A CGATS/ti3 file's L*a*b* per row, through Little CMS's IT8 parser.
bool readLab(const QString &file, QVector<cmsCIELab> *lab)
{
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
    if (!it8)
        return false;
    const int l = cmsIT8FindDataFormat(it8, "LAB_L"), a = cmsIT8FindDataFormat(it8, "LAB_A"),
              b = cmsIT8FindDataFormat(it8, "LAB_B");
    const int x = cmsIT8FindDataFormat(it8, "XYZ_X"), y = cmsIT8FindDataFormat(it8, "XYZ_Y"),
              z = cmsIT8FindDataFormat(it8, "XYZ_Z");
    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < rows; ++r) {
        cmsCIELab v;
        if (l >= 0 && a >= 0 && b >= 0) {
            v = {cmsIT8GetDataRowColDbl(it8, r, l), cmsIT8GetDataRowColDbl(it8, r, a), cmsIT8GetDataRowColDbl(it8, r, b)};
        } else if (x >= 0 && y >= 0 && z >= 0) {
            const cmsCIEXYZ xyz{cmsIT8GetDataRowColDbl(it8, r, x) / 100.0, cmsIT8GetDataRowColDbl(it8, r, y) / 100.0,
                                cmsIT8GetDataRowColDbl(it8, r, z) / 100.0};
            cmsXYZ2Lab(cmsD50_XYZ(), &v, &xyz);
        } else {
            cmsIT8Free(it8);
            return false;
        }
        lab->append(v);
    }
    cmsIT8Free(it8);
    return true;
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
    const QString txt2ti3 = QStandardPaths::findExecutable(QStringLiteral("txt2ti3"));
    const QString spec2cie = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    if (txt2ti3.isEmpty() || spec2cie.isEmpty())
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
    QVector<cmsCIELab> slot1;
    for (int p = 0; p < total; ++p) {
        const cmsCIEXYZ xyz{dc->xyz[1][3 * p] / 100.0, dc->xyz[1][3 * p + 1] / 100.0, dc->xyz[1][3 * p + 2] / 100.0};
        cmsCIELab lab;
        cmsXYZ2Lab(cmsD50_XYZ(), &lab, &xyz);
        slot1.append(lab);
    }
    for (const QString &file : {cgats, autoExport}) {
        const QString stem = QFileInfo(file).absolutePath() + QLatin1Char('/') + QFileInfo(file).completeBaseName();
        QProcess run;
        run.setWorkingDirectory(dir.path());
        run.start(txt2ti3, {file, stem});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        run.start(spec2cie, {QStringLiteral("-i"), QStringLiteral("D50"), QStringLiteral("-o"), QStringLiteral("1931_2"),
                             stem + QStringLiteral(".ti3"), stem + QStringLiteral("_cie.ti3")});
        QVERIFY(run.waitForFinished(60000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        QVector<cmsCIELab> stored, argyll;
        QVERIFY(readLab(file, &stored));
        // txt2ti3 wraps a quoted sample name in two more pairs of quotes, which Little
        // CMS's parser refuses: one pair is kept for reading.
        QFile cie(stem + QStringLiteral("_cie.ti3"));
        QVERIFY(cie.open(QIODevice::ReadOnly));
        const QByteArray text = cie.readAll().replace("\"\"\"", "\"");
        cie.close();
        QFile plain(stem + QStringLiteral("_plain.ti3"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write(text);
        plain.close();
        QVERIFY(readLab(plain.fileName(), &argyll));
        QCOMPARE(stored.size(), total);
        QCOMPARE(argyll.size(), stored.size());
        double worst = 0;
        double worstSlot = 0;
        for (int i = 0; i < stored.size(); ++i) {
            worst = qMax(worst, cmsCIE2000DeltaE(&stored[i], &argyll[i], 1, 1, 1));
            worstSlot = qMax(worstSlot, cmsCIE2000DeltaE(&slot1[i], &argyll[i], 1, 1, 1));
        }
        qInfo("FograStrip3_3 measured by the simulated reader, %s: file Lab against spec2cie, largest dE00 %.4f; "
              "slot 1 against spec2cie %.4f",
              qPrintable(QFileInfo(file).fileName()), worst, worstSlot);
        QVERIFY2(worst <= 0.05, qPrintable(QString::number(worst)));
        QVERIFY2(worstSlot <= 0.05, qPrintable(QString::number(worstSlot)));
    }

    vw->close();
    w->close();
}

QTEST_MAIN(TestMeasureFlow)
#include "tst_measureflow.moc"
