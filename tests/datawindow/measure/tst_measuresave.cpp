#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDockWidget>
#include <QtTest>

#include "measurefixture.h"
#include "../dialoganswers.h"
#include "core/illuminantspectrum.h"
#include "core/measureinterfaces.h"
#include "datawindow/chartview/cqsscanview.h"
#include "datawindow/chartview/cqschartview.h"

#include <QComboBox>
#include <QTreeView>
#include <QTreeWidget>
#include <QPointer>
#include <QScopeGuard>
#include <QTranslator>

#include <lcms2.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

namespace {

// Gives the braces a definite type, so that test rows and calls get a QVector<float>. Whole-number
// constants convert without a narrowing error, which lets a row say flat({0, 50, 100}).
QVector<float> flat(std::initializer_list<float> v)
{
    return QVector<float>(v);
}

} // namespace

// Qt Test finds the tests through the meta-object, so a new one has to be declared under private
// slots, and the moc output included at the end of the file has to stay. Slots run in the order of
// declaration, and a slot with a _data partner runs once per row.
class TestMeasureSave : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once before the first test, so the application name is in place
    // before a fixture builds its window.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    void savesNextNumberBesideChart();
    void overwriteWritesPackageBeforeKeepingOldFile();
    void failedSaveChangesNothing();
    void workflowNameOnlyWhenBare_data();
    void workflowNameOnlyWhenBare();
    void loadRefusalsLeaveDataAlone();
    void rowPairing_data();
    void rowPairing();
    void cgatsLoadsInChartOrder();
    void cgatsKeepsFilesOwnValues_data();
    void cgatsKeepsFilesOwnValues();
    void secondHandOverStartsOnce();
    void outOfChartPatchIsDropped();
    void overwriteQuestionIsFormatted();
    void panelFollowsInstrument_data();
    void panelFollowsInstrument();
    void chartSetsThePanel_data();
    void chartSetsThePanel();
    void handHeldRun_data();
    void handHeldRun();
    void autoExportFollowsSave();
    void gridAppliesToSheet_data();
    void gridAppliesToSheet();
    void barcodeFindsExactChart();
    void barcodePageOutOfRangeRestartsRecognition_data();
    void barcodePageOutOfRangeRestartsRecognition();
    void workflowStepEndsWithCompleteChart();
    void readingAfterAFailedOneEndsNoStepDone();
    void measurementNowhereToSaveIsSaidLost_data();
    void measurementNowhereToSaveIsSaidLost();
    void measuringLocksWindow();
    void userIlluminant();
    void finishReappliesTickedCondition();
};

// Without a choice between new and overwrite, an unsaved measurement gets the next free number:
// the chart's folder already holds Proof_00001, so the package becomes Proof_00002.qn2.
void TestMeasureSave::savesNextNumberBesideChart()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->measurement.measurementFinished = false;
    f.window->measureState = newMeasurementMode::NoChoice;
    QCOMPARE(f.window->saveMeasurement(), 0);
    const QString target = f.folder + QStringLiteral("/Proof_00002.qn2");
    QVERIFY(QFile::exists(target));
    QCOMPARE(dc->measurement.name, QStringLiteral("Proof_00002"));
    // The window and the data center each hold a path to the shown measurement. Both have to move
    // to the new package, or a later save or export would work from the old name.
    QCOMPARE(f.window->currentPath, target);
    QCOMPARE(dc->measurementFilePath, target);
    // A save under a new number leaves the earlier measurement file where it was.
    QVERIFY(QFile::exists(f.measurement));
}

// Overwriting keeps the base name. The package is written as Proof_00001.qn2, the name
// Proof_00001.qn1 appears beside it, and the path of the old file is gone afterwards.
// failedSaveChangesNothing covers the same route when the write fails.
void TestMeasureSave::overwriteWritesPackageBeforeKeepingOldFile()
{
    MeasureFixture f;
    QVERIFY(f.window);
    // In the Overwrite state the target name comes from currentPath, so it has to point at the
    // file to be replaced before the save.
    f.window->currentPath = f.measurement;
    f.window->measureState = newMeasurementMode::Overwrite;
    QCOMPARE(f.window->saveMeasurement(), 0);
    QVERIFY(QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn2")));
    QVERIFY(QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn1")));
    QVERIFY(!QFile::exists(f.measurement));
    QCOMPARE(f.window->currentPath, f.folder + QStringLiteral("/Proof_00001.qn2"));
}

// A save that returns -1 must leave path, name and finished flag as they were, because the
// readings are then still unsaved and another save has to be possible. Both routes are tried: the
// name given by a workflow and the overwrite.
void TestMeasureSave::failedSaveChangesNothing()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    // A folder where the workflow's package should go: the write cannot succeed.
    QVERIFY(QDir().mkpath(f.folder + QStringLiteral("/Blocked.qn2")));
    // A running workflow whose settings hold a "Chart" entry decides the package's file name. That
    // steers the save onto the folder made above.
    dc->workflowRunning = true;
    WorkflowSetting chart;
    chart.definition = QStringLiteral("Chart");
    chart.fileName = QStringLiteral("Blocked.qn2");
    dc->workflowSettings = {chart};
    f.window->measureState = newMeasurementMode::NoChoice;
    dc->measurement.measurementFinished = false;
    // Taken just before the save, so the comparisons below show that the failure itself changed
    // nothing.
    const QString pathBefore = f.window->currentPath;
    const QString nameBefore = dc->measurement.name;
    QCOMPARE(f.window->saveMeasurement(), -1);
    QCOMPARE(f.window->currentPath, pathBefore);
    QCOMPARE(dc->measurement.name, nameBefore);
    QVERIFY(!dc->measurement.measurementFinished);
    // MeasFinished only marks a measurement saved when the package is on disk.
    f.window->MeasFinished(false);
    QVERIFY(!dc->measurement.measurementFinished);
    // With the workflow off, the second half takes its target from currentPath instead of from
    // Blocked.qn2.
    dc->workflowRunning = false;

    // Overwrite: the old file survives a failed write.
    QVERIFY(QDir().mkpath(f.folder + QStringLiteral("/Proof_00001.qn2")));
    // The new package would be Proof_00001.qn2, which is now a folder. Since the write comes
    // before the old file is touched, the old file keeps its name and no .qn1 appears.
    f.window->measureState = newMeasurementMode::Overwrite;
    f.window->currentPath = f.measurement;
    QCOMPARE(f.window->saveMeasurement(), -1);
    QVERIFY(QFile::exists(f.measurement));
    QVERIFY(!QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn1")));
}

// A workflow's file name is used when it is a plain name. "None" counts as no name, and a name
// with a path in it would lead out of the chart's folder, so both fall back to the next free
// number, Proof_00002.qn2.
void TestMeasureSave::workflowNameOnlyWhenBare_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare") << "Run.qn2" << "Run.qn2";
    QTest::newRow("none") << "None" << "Proof_00002.qn2";
    QTest::newRow("path") << "../escape.qn2" << "Proof_00002.qn2";
}

// Saves once per row with the workflow running and checks both the path the window reports and the
// file on disk, since either could be right without the other.
void TestMeasureSave::workflowNameOnlyWhenBare()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->measurement.measurementFinished = false;
    dc->workflowRunning = true;
    WorkflowSetting chart;
    chart.definition = QStringLiteral("Chart");
    chart.fileName = fileName;
    dc->workflowSettings = {chart};
    QCOMPARE(f.window->saveMeasurement(), 0);
    QCOMPARE(f.window->currentPath, f.folder + '/' + expected);
    QVERIFY(QFile::exists(f.folder + '/' + expected));
}

// Each refusal has its code: 2 for an empty path, 3 for a file that does not exist, 301 for a file
// that exists but is not accepted. Whatever the code, the spectra and XYZ shown before must stay.
void TestMeasureSave::loadRefusalsLeaveDataAlone()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    const QVector<float> raw = dc->rawSpectra.value(1);
    const QVector<float> xyz = dc->xyz.value(1);
    // If the fixture had no spectra, the comparisons further down would hold for two empty vectors
    // and prove nothing.
    QVERIFY(!raw.isEmpty());
    QCOMPARE(f.window->loadMeasurementFile(QString()), 2);
    QCOMPARE(f.window->loadMeasurementFile(f.folder + QStringLiteral("/missing.txt")), 3);

    // A package is refused and nothing is written anywhere.
    f.window->currentPath = f.folder;
    // The package lies in a subfolder, so that a copy written beside the chart would show up in
    // the listing of the chart's own folder.
    QVERIFY(QDir().mkpath(f.folder + "/pkg"));
    QFile pkg(f.folder + QStringLiteral("/pkg/Other.qn2"));
    QVERIFY(pkg.open(QIODevice::WriteOnly));
    pkg.write("x");
    pkg.close();
    const QStringList before = QDir(f.folder).entryList(QDir::Files);
    QCOMPARE(f.window->loadMeasurementFile(pkg.fileName()), 301);
    QCOMPARE(QDir(f.folder).entryList(QDir::Files), before);

    // Truncated measurement file and hostile CGATS text: 301 and the shown data intact.
    QFile truncated(f.folder + QStringLiteral("/Broken.mdl"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    QFile whole(f.measurement);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    // Forty bytes keep the beginning of a real measurement file and cut off the rest, so the
    // loader meets a plausible start and then runs out of data.
    truncated.write(whole.read(40));
    truncated.close();
    QFile cgats(f.folder + QStringLiteral("/short.txt"));
    QVERIFY(cgats.open(QIODevice::WriteOnly));
    // The table is well formed but offers L* alone, without a*, b* or device values, and has one
    // row for a chart of six patches.
    cgats.write("CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L\nEND_DATA_FORMAT\n"
                "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 50\nEND_DATA\n");
    cgats.close();
    for (const QString &file : {truncated.fileName(), cgats.fileName()}) {
        QCOMPARE(f.window->loadMeasurementFile(file), 301);
        QCOMPARE(dc->rawSpectra.value(1), raw);
        QCOMPARE(dc->xyz.value(1), xyz);
        // The flag has to be cleared on the failing ways out too. While it is set, saveMeasurement
        // refuses with -1, as cgatsLoadsInChartOrder shows, so a flag left behind would block
        // later saves.
        QVERIFY(!f.window->loadingMeasurement);
    }
}

// The expected order lists, for each chart patch, the index of the file row that belongs to it. In
// "shuffled" the rows carry IDs 3, 1, 2, so patch 1 is row 1, patch 2 is row 2 and patch 3 is row
// 0, which gives {1, 2, 0}.
void TestMeasureSave::rowPairing_data()
{
    QTest::addColumn<QVector<qint32>>("rowIds");
    QTest::addColumn<QVector<float>>("rowDevice");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<bool>("fellBack");
    // The chart: IDs 1, 2, 3 with one channel 0, 50, 100.
    QTest::newRow("same order") << QVector<qint32>{1, 2, 3} << flat({0, 50, 100}) << QVector<int>{0, 1, 2} << false;
    QTest::newRow("shuffled") << QVector<qint32>{3, 1, 2} << flat({100, 0, 50}) << QVector<int>{1, 2, 0} << false;
    // A difference of 0.05 in a device value still counts as the same patch, here upwards for
    // 50.05 and 0.05 and downwards for 99.95, so files with rounded device values keep pairing by
    // ID.
    QTest::newRow("off by 0.05") << QVector<qint32>{2, 3, 1} << flat({50.05f, 99.95f, 0.05f})
                                 << QVector<int>{2, 0, 1} << false;
    // Patch 2 finds no row because 50.5 is too far from 50. With as many rows as patches the
    // function takes the rows in file order and reports that through fellBack.
    QTest::newRow("off by 0.5 falls back") << QVector<qint32>{1, 2, 3} << flat({0, 50.5f, 100})
                                           << QVector<int>{0, 1, 2} << true;
    // Four rows for three patches are accepted as long as each patch finds its row. The first of
    // the two rows with ID 1 is taken, so index 1 does not appear in the result.
    QTest::newRow("repeated id taken once") << QVector<qint32>{1, 1, 2, 3} << flat({0, 0, 50, 100})
                                            << QVector<int>{0, 2, 3} << false;
    QTest::newRow("fewer rows fail") << QVector<qint32>{1, 2} << flat({0, 50}) << QVector<int>{} << false;
    // Patch 3 has no row, and four rows against three patches rule out taking them in file order.
    // The result is empty, and fellBack stays false because no fallback took place.
    QTest::newRow("mismatch with other count fails") << QVector<qint32>{1, 2, 4, 5} << flat({0, 50, 7, 8})
                                                     << QVector<int>{} << false;
}

// Calls the static pairing function directly, without a window. An empty result means failure, so
// the order and the fallback flag have to be checked together to tell the cases apart.
void TestMeasureSave::rowPairing()
{
    QFETCH(QVector<qint32>, rowIds);
    QFETCH(QVector<float>, rowDevice);
    QFETCH(QVector<int>, order);
    QFETCH(bool, fellBack);
    bool fell = false;
    QCOMPARE(CQSVisualizeWindow::matchRowsToChart({1, 2, 3}, flat({0, 50, 100}), rowIds, rowDevice, 1, 3, &fell),
             order);
    QCOMPARE(fell, fellBack);
}

namespace {
// Writes one CGATS row per entry of rows, in the order given; the entries are patch numbers
// counted from 0. Entry 2 becomes "3 40 0 0 0 70 2 -2": ID 3, 40 % cyan, L* 70, a* 2, b* -2. As
// the values depend on the patch number alone, two files with the same entries in another order
// describe the same measurement.
QString writeCgats(const QString &file, const QVector<int> &rows)
{
    QFile out(file);
    // An empty name makes loadMeasurementFile return 2, so a file that could not be written shows
    // up as a failed comparison in the caller.
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                      "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n";
    text += "NUMBER_OF_SETS " + QByteArray::number(rows.size()) + "\nBEGIN_DATA\n";
    for (int i : rows)
        text += QByteArray::number(i + 1) + ' ' + QByteArray::number(20 * i) + " 0 0 0 "
            + QByteArray::number(90 - 10 * i) + " " + QByteArray::number(i) + " -" + QByteArray::number(i) + "\n";
    text += "END_DATA\n";
    // The text reaches the disk when out is destroyed on return, which is before the caller hands
    // the name to the loader.
    out.write(text);
    return file;
}
} // namespace

// Loads the same six patches in order and then shuffled, and expects identical IDs and XYZ both
// times. The loader therefore has to sort the rows into chart order instead of keeping the file's
// order.
void TestMeasureSave::cgatsLoadsInChartOrder()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    QCOMPARE(f.window->loadMeasurementFile(writeCgats(f.folder + "/inorder.txt", {0, 1, 2, 3, 4, 5})), 0);
    const QVector<float> xyz = dc->xyz.value(1);
    // Six patches with X, Y and Z each make 18 values, stored patch after patch.
    QCOMPARE(xyz.size(), 18);
    QCOMPARE(dc->patchIds[1], (QVector<qint32>{1, 2, 3, 4, 5, 6}));
    // Index 1 is the Y of the first patch and index 16 = 3 * 5 + 1 the Y of the sixth. Their L*
    // values are 90 and 40, so the order can be read from the luminance.
    QVERIFY(xyz[1] > xyz[16]); // lighter first patch
    QCOMPARE(f.window->loadMeasurementFile(writeCgats(f.folder + "/shuffled.txt", {4, 2, 0, 5, 1, 3})), 0);
    QCOMPARE(dc->patchIds[1], (QVector<qint32>{1, 2, 3, 4, 5, 6}));
    QCOMPARE(dc->xyz.value(1), xyz);
    // Fewer rows than patches fail and keep what is shown.
    QCOMPARE(f.window->loadMeasurementFile(writeCgats(f.folder + "/short.txt", {0, 1, 2})), 301);
    QCOMPARE(dc->xyz.value(1), xyz);
    QCOMPARE(f.window->statusLabel->text(), QStringLiteral("Failed to calculate measurement data."));
    // A load writes nothing: saving is refused while it runs.
    f.window->loadingMeasurement = true;
    // The flag is set by hand, as no load is in progress here. A save in that state has to return
    // -1 before it writes anything.
    QCOMPARE(f.window->saveMeasurement(), -1);
    f.window->loadingMeasurement = false;
}

// The rows vary which colour values the file carries and under which light. The white is given
// with Y = 100. Without an ILLUMINANT line the values are taken as D50; the last row names D65 and
// has to be read against that white.
void TestMeasureSave::cgatsKeepsFilesOwnValues_data()
{
    QTest::addColumn<QByteArray>("properties");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QVector<double>>("white");
    // Six patches from paper white to a deep black, as a press file gives them: XYZ and
    // L*a*b* each rounded to two decimals. The XYZ belong to the L*a*b* under D50.
    QTest::newRow("D50, XYZ and L*a*b*") << QByteArray() << QByteArray("XYZ LAB") << QVector<double>{96.422, 100.0, 82.521};
    QTest::newRow("D50, L*a*b* only") << QByteArray() << QByteArray("LAB") << QVector<double>{96.422, 100.0, 82.521};
    QTest::newRow("D50, XYZ only") << QByteArray() << QByteArray("XYZ") << QVector<double>{96.422, 100.0, 82.521};
    QTest::newRow("D65, L*a*b* only") << QByteArray("ILLUMINANT \"D65\"\n") << QByteArray("LAB")
                                      << QVector<double>{95.047, 100.0, 108.883};
}

// Builds a file from known L*a*b* values, loads it and measures how far the shown values drift
// from those in the file. It guards against losses through conversions between XYZ, L*a*b* and
// different whites.
void TestMeasureSave::cgatsKeepsFilesOwnValues()
{
    QFETCH(QByteArray, properties);
    QFETCH(QByteArray, fields);
    QFETCH(QVector<double>, white);
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    const double lab[6][3] = {{95.00, 0.00, -2.00}, {70.31, -20.55, -30.12}, {48.00, 74.00, -3.00},
                              {22.47, 1.34, 0.52},  {9.81, 0.45, -0.73},     {3.12, 0.21, 0.04}};
    const bool withXyz = fields.contains("XYZ");
    const bool withLab = fields.contains("LAB");
    // Little CMS works with a white of Y = 1, so the row's values, which use Y = 100, are divided
    // by 100.
    const cmsCIEXYZ whiteXyz{white[0] / 100.0, white[1] / 100.0, white[2] / 100.0};
    QByteArray format = "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K";
    if (withXyz)
        format += " XYZ_X XYZ_Y XYZ_Z";
    if (withLab)
        format += " LAB_L LAB_A LAB_B";
    // The ID and the four CMYK columns make 5 fields, and each colour triple adds 3: 8 fields with
    // one triple, 11 with both. The number has to agree with the columns listed in format.
    QByteArray text = "CGATS.17\n" + properties + "NUMBER_OF_FIELDS "
        + QByteArray::number(5 + 3 * (int(withXyz) + int(withLab))) + "\nBEGIN_DATA_FORMAT\n" + format
        + "\nEND_DATA_FORMAT\nNUMBER_OF_SETS 6\nBEGIN_DATA\n";
    double fileXyz[6][3];
    for (int i = 0; i < 6; ++i) {
        const cmsCIELab l{lab[i][0], lab[i][1], lab[i][2]};
        cmsCIEXYZ x;
        cmsLab2XYZ(&whiteXyz, &x, &l);
        // Goes from a scale of 1 to a scale of 100 and rounds to two decimals in one step:
        // 0.876543 becomes 8765.43, then 8765, then 87.65. The rounded numbers are kept because
        // the comparison is with what stands in the file, not with the exact conversion.
        fileXyz[i][0] = std::round(x.X * 10000.0) / 100.0;
        fileXyz[i][1] = std::round(x.Y * 10000.0) / 100.0;
        fileXyz[i][2] = std::round(x.Z * 10000.0) / 100.0;
        text += QByteArray::number(i + 1) + ' ' + QByteArray::number(20 * i) + " 0 0 0";
        // The flag in the loop's condition skips the whole triple when the file does not carry it,
        // which keeps the row in step with the format line.
        for (int c = 0; withXyz && c < 3; ++c)
            text += ' ' + QByteArray::number(fileXyz[i][c], 'f', 2);
        for (int c = 0; withLab && c < 3; ++c)
            text += ' ' + QByteArray::number(lab[i][c], 'f', 2);
        text += '\n';
    }
    text += "END_DATA\n";
    QFile out(f.folder + QStringLiteral("/press.txt"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    QCOMPARE(f.window->loadMeasurementFile(out.fileName()), 0);
    // The recalculation comes before dc->lab is read, so the L*a*b* compared below belong to the
    // file just loaded.
    f.model.chartView->recalculateLab(3);
    const QVector<float> shownXyz = dc->xyz.value(1);
    const QVector<float> shownLab = dc->lab.value(1);
    QCOMPARE(shownXyz.size(), 18);
    QCOMPARE(shownLab.size(), 18);
    // The largest difference over the six patches and three channels is kept, so that one bad
    // value cannot hide in an average.
    double worstXyz = 0;
    double worstLab = 0;
    for (int i = 0; i < 6; ++i) {
        for (int c = 0; c < 3; ++c) {
            worstXyz = qMax(worstXyz, qAbs(double(shownXyz[3 * i + c]) - fileXyz[i][c]));
            worstLab = qMax(worstLab, qAbs(double(shownLab[3 * i + c]) - lab[i][c]));
        }
    }
    qInfo("largest difference to the file: XYZ %.4f, L*a*b* %.4f", worstXyz, worstLab);
    // A triple is judged when the file contained it; the other one is merely reported by the
    // message above. The limit 0.005 is half of the second decimal, so a shown value rounded to
    // two decimals still gives the file's number.
    if (withXyz)
        QVERIFY2(worstXyz <= 0.005, qPrintable(QString::number(worstXyz)));
    if (withLab)
        QVERIFY2(worstLab <= 0.005, qPrintable(QString::number(worstLab)));
}

// Handing the same instrument over twice must not connect the Measure button twice. One click then
// has to give one measurementStart, where a doubled connection would start two measurements.
void TestMeasureSave::secondHandOverStartsOnce()
{
    MeasureFixture f;
    QVERIFY(f.window);
    f.model.dataCenter->device.deviceType = 2;
    f.model.dataCenter->device.port = 1;
    f.model.dataCenter->device.serial = QStringLiteral("1234");
    f.window->IsMeasureMode(0, 0, 0);
    f.window->IsMeasureMode(0, 0, 0);
    QSignalSpy starts(f.window, &CQSVisualizeWindow::measurementStart);
    // A disabled button ignores mouse clicks, so it is enabled and shown first; otherwise the
    // count of 0 would say nothing about the connections.
    f.window->ui->measurePushButton->setEnabled(true);
    f.window->ui->measurePushButton->show();
    QTest::mouseClick(f.window->ui->measurePushButton, Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
    // Port 1 with a serial number is shown as a USB device in the dock's title, while
    // panelFollowsInstrument expects the device name for port 3.
    QVERIFY(f.window->ui->dockMeasure->windowTitle().endsWith(QStringLiteral("(USB, Serial #1234)")));
}

// Covers both ends of the patch index: a reading for a patch the chart does not have is reported
// instead of stored, and a valid last patch moves the current patch on without running past the
// end.
void TestMeasureSave::outOfChartPatchIsDropped()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 1;
    f.window->measureState = newMeasurementMode::Overwrite;
    f.window->MeasurementCaptured(42, 0, newMeasurementMode::Overwrite, {10, 20, 30}, false);
    QVERIFY(f.window->statusLabel->text().contains(QStringLiteral("outside")));
    // The last patch of the chart wraps to the first.
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 6;
    // An area of 3 by 2 holds the patches 0 to 5. After patch 5 the next would be 6, which does
    // not exist, so the current patch has to return to 0.
    f.window->MeasurementCaptured(5, 0, newMeasurementMode::Overwrite, {10, 20, 30}, true);
    QCOMPARE(dc->currentPatch, 0);
}

// OverwriteDialog fills the box without running it, so the test can read the texts with nobody
// there to answer. The button roles matter to callers: Yes stands for a new measurement and No for
// overwriting. As the default is Yes, pressing Enter does not replace an existing measurement.
void TestMeasureSave::overwriteQuestionIsFormatted()
{
    MeasureFixture f;
    QVERIFY(f.window);
    QMessageBox box;
    f.window->OverwriteDialog(&box);
    QCOMPARE(box.text(), QStringLiteral("New measurement or overwrite?"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("New measurement"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("Overwrite"));
    QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
}

namespace {

// Stands for the measure window: counts what the data window asks of it.
class FakeMeasureWindow : public MeasureWindowAccess
{
public:
    // Registers itself with the model on construction and takes itself out again in the
    // destructor, which still uses the model. Declare it after the fixture: locals are destroyed
    // in reverse order, so the model is then still there.
    explicit FakeMeasureWindow(CModel *model)
        : model(model)
    {
        setMeasureWindowAccess(model, this);
    }
    ~FakeMeasureWindow() override { setMeasureWindowAccess(model, nullptr); }
    bool measureWindowOpen() const override { return true; }
    // The comma operator counts the call and then returns 0, which stands for success.
    int startRecognition() override { return ++recognitions, 0; }
    void stopInstruments() override { ++stops; }
    void setRecognitionForI1Pro() override { ++rowRecognitions; }
    void setRemeasureFlag(bool flag) override { remeasure = flag; }
    // Returns whatever calibrationResult holds, so a test can make the next calibration fail by
    // setting it to something other than 0.
    int calibrateForIlluminant() override { return ++calibrations, calibrationResult; }
    int performUserIlluminantMeasurement() override { return ++lightMeasurements, 0; }
    // Row 0 alone has a record; other rows get an empty one.
    QVector<float> measuredRawRecord(int row) const override { return row == 0 ? raw : QVector<float>(); }

    CModel *model;
    int recognitions = 0;
    int rowRecognitions = 0;
    int stops = 0;
    int calibrations = 0;
    int calibrationResult = 0;
    int lightMeasurements = 0;
    bool remeasure = false;
    QVector<float> raw;
};

// Collects the texts in display order, so that one comparison covers number, order and wording of
// the entries, including leftovers of an earlier instrument.
QStringList comboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Blocks the next save: the workflow's package name is taken by a folder.
void blockSaving(MeasureFixture &f)
{
    CQSDataCenter *dc = f.model.dataCenter;
    QDir().mkpath(f.folder + QStringLiteral("/Blocked.qn2"));
    // The workflow stays switched on, so later saves fail as well. A test that wants a save to
    // succeed afterwards has to set workflowRunning back to false, as autoExportFollowsSave does.
    dc->workflowRunning = true;
    WorkflowSetting chart;
    chart.definition = QStringLiteral("Chart");
    chart.fileName = QStringLiteral("Blocked.qn2");
    dc->workflowSettings = {chart};
}

QStringList packagesIn(const QString &folder)
{
    // QDir::Files leaves folders out, so the folder Blocked.qn2 made by blockSaving is not
    // mistaken for a saved package.
    return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
}

} // namespace

// Pause and resolution are what IsMeasureMode receives. For the TZ-6 the resolution is the index
// in its list, so 2 selects "2x2", while the SPECIM list has just two entries and resolution 1
// selects "1x1" at index 0. The spot box follows the pause except for SPECIM, where it is ticked
// with a pause of 0.
void TestMeasureSave::panelFollowsInstrument_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<QString>("measureText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("comboEnabled");
    QTest::addColumn<bool>("spotChecked");
    QTest::addColumn<bool>("illuminantAction");
    const QStringList tz6{"Auto", "1x1", "2x2", "3x3", "4x4"};
    QTest::newRow("TZ-6, 2x2, no pause") << 3 << 0 << 2 << "Measure" << "Stop" << tz6 << 2 << true << false << false;
    QTest::newRow("TZ-6 with pause") << 3 << 1 << 0 << "Measure" << "Stop" << tz6 << 0 << true << true << false;
    QTest::newRow("SPECIM") << 15 << 0 << 1 << "Measure" << "Stop" << QStringList{"1x1", "3x3"} << 0 << false << true
                            << false;
    QTest::newRow("QUORIN-3") << 1 << 1 << 0 << "Calibrate" << "New Measurement" << QStringList{"Reflective"} << 0
                              << false << true << true;
    QTest::newRow("TZ-4") << 2 << 0 << 0 << "Calibrate" << "New Measurement" << QStringList{"Reflective"} << 0 << false
                          << false << false;
}

// Hands over one instrument and then another, and checks that the panel shows the second one's
// texts, list and switches. The wording differs because the TZ-6 and SPECIM rows measure and stop,
// while the QUORIN-3 and TZ-4 rows calibrate first and then begin a new measurement.
void TestMeasureSave::panelFollowsInstrument()
{
    QFETCH(int, deviceType);
    QFETCH(int, pause);
    QFETCH(int, resolution);
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = deviceType;
    dc->device.port = 3;
    dc->device.name = QStringLiteral("ttyS3");
    // A first hand-over of another kind must leave nothing behind in the combo box.
    dc->device.deviceType = deviceType == 3 ? 15 : 3;
    f.window->IsMeasureMode(0, 0, 0);
    dc->device.deviceType = deviceType;
    f.window->IsMeasureMode(0, pause, resolution);
    Ui::VisualizeWindow *ui = f.window->ui;
    QTEST(ui->measurePushButton->text(), "measureText");
    QTEST(ui->newPushButton->text(), "newText");
    QTEST(comboItems(ui->apertureComboBox), "items");
    QTEST(ui->apertureComboBox->currentIndex(), "current");
    QTEST(ui->apertureComboBox->isEnabled(), "comboEnabled");
    QTEST(ui->spotCheckBox->isChecked(), "spotChecked");
    QTEST(ui->actionMeasureUserIlluminant->isEnabled(), "illuminantAction");
    QVERIFY(ui->dockMeasure->windowTitle().endsWith(QStringLiteral(" (ttyS3)")));
    // isHidden gives the dock's own state. isVisible would also depend on whether the window
    // around it is on the screen.
    QVERIFY(!ui->dockMeasure->isHidden());
}

// A chart made for measuring sets the panel when it opens with an instrument handed
// over: aperture or light path, spot or scan reading, the lock of that choice, the
// chart reader's recognition check, and the chart's picture.
void TestMeasureSave::chartSetsThePanel_data()
{
    // In the rows for other instruments the chart's mode decides between spot and scan. For the
    // TZ-6 the verify value does: 1 and 2 tick the spot box although the mode says scan, 0 clears
    // it although the mode says spot, and -1 leaves it as it was. Where a change is expected,
    // spotBefore is the opposite of the result, so a chart that changed nothing would be noticed.
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<QString>("aperture");
    QTest::addColumn<QString>("objectType");
    QTest::addColumn<QString>("verify");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("spotBefore");
    QTest::addColumn<int>("apertureIndex");
    QTest::addColumn<bool>("spotChecked");
    QTest::addColumn<bool>("spotEnabled");
    QTest::addColumn<bool>("spotShown");
    // Edit Grid: -1 untouched, 0 unchecked and enabled, 1 checked and disabled.
    QTest::addColumn<int>("editGrid");
    QTest::addColumn<int>("rowRecognitions");
    // The lock "1" disables the spot box. For the QUORIN-3 it is hidden as well, whereas the
    // locked TZ-6 row below keeps it visible.
    QTest::newRow("QUORIN-3 spot, locked")
        << 1 << "None" << "reflective" << "-1" << "spot" << "1" << false << 0 << true << false << false << -1 << 0;
    QTest::newRow("QUORIN-3 scan, free")
        << 1 << "None" << "reflective" << "-1" << "scan" << "0" << true << 0 << false << true << true << -1 << 0;
    QTest::newRow("TZ-4 spot") << 2 << "None" << "reflective" << "-1" << "spot" << "" << false << 0 << true << true
                               << true << -1 << 0;
    // Aperture "3" selects index 3, the "3x3" entry. Verify "2" ticks Edit Grid and locks it,
    // while verify "1" and "0" in the next rows leave it unticked and free.
    QTest::newRow("TZ-6 3x3, verify locked")
        << 3 << "3" << "reflective" << "2" << "scan" << "1" << false << 3 << true << false << true << 1 << 0;
    QTest::newRow("TZ-6 auto, verify") << 3 << "auto" << "reflective" << "1" << "scan" << "" << false << 0 << true
                                       << true << true << 0 << 0;
    QTest::newRow("TZ-6 recognise") << 3 << "2" << "reflective" << "0" << "spot" << "" << true << 2 << false << true
                                    << true << 0 << 0;
    QTest::newRow("TZ-6 -1 keeps spot") << 3 << "None" << "reflective" << "-1" << "scan" << "" << true << 0 << true
                                        << true << true << -1 << 0;
    // This is the one row in which opening the chart asks the measure window for row recognition,
    // so the counter is expected to be 1 here and 0 elsewhere.
    QTest::newRow("i1Pro 2 scan") << 9 << "None" << "reflective" << "-1" << "scan" << "" << true << 0 << false << true
                                  << true << -1 << 1;
}

// Writes a chart with the row's settings, hands an instrument over, opens the chart and reads the
// panel. The order matters: the chart sets the panel when it is opened with an instrument already
// handed over.
void TestMeasureSave::chartSetsThePanel()
{
    QFETCH(int, deviceType);
    QFETCH(bool, spotBefore);
    MeasureFixture f;
    QVERIFY(f.window);
    FakeMeasureWindow measure(&f.model);
    CQSDataCenter *dc = f.model.dataCenter;
    ChartDefinition chart = proofChart();
    QFETCH(QString, aperture);
    QFETCH(QString, objectType);
    QFETCH(QString, verify);
    QFETCH(QString, mode);
    QFETCH(QString, lock);
    chart.tz6Aperture = aperture;
    chart.measurementObjectType = objectType;
    chart.tz6RecogVerify = verify;
    // The mode goes into the field of each instrument family, so a row need not know which one its
    // device type reads.
    chart.tzxMode = chart.tz4Mode = chart.i1proMode = chart.i1pro2Mode = mode;
    chart.spotScanLock = lock;
    chart.printFileThumbnail = QStringLiteral("Panel");
    const QString chartFile = f.folder + QStringLiteral("/Panel.cdx");
    QCOMPARE(dc->writeChartDefinition(chartFile, chart), 0);
    // The size of 8 by 6 is unusual enough to recognise the picture again when the label's pixmap
    // is compared below. Its file name starts with the text in printFileThumbnail.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(f.folder + QStringLiteral("/Panel_01p-01.png")));

    dc->device.deviceType = deviceType;
    dc->device.port = 1;
    f.window->IsMeasureMode(0, spotBefore ? 1 : 0, 0);
    Ui::VisualizeWindow *ui = f.window->ui;
    // The hand-over sets the spot box by its own rules, so the starting state is put in place
    // after it and before the chart opens.
    ui->spotCheckBox->setChecked(spotBefore);
    f.window->currentPath = chartFile;
    QVERIFY(f.window->OpenFile(chartFile, 0));

    QTEST(ui->apertureComboBox->currentIndex(), "apertureIndex");
    QVERIFY(ui->apertureComboBox->isEnabled());
    QTEST(ui->spotCheckBox->isChecked(), "spotChecked");
    QTEST(ui->spotCheckBox->isEnabled(), "spotEnabled");
    QTEST(!ui->spotCheckBox->isHidden(), "spotShown");
    QFETCH(int, editGrid);
    if (editGrid >= 0) {
        QCOMPARE(f.window->editGridCheckBox->isChecked(), editGrid == 1);
        // isEnabledTo leaves out the state of the widgets above the panel, so a disabled parent
        // cannot pass for a locked check box.
        QCOMPARE(f.window->editGridCheckBox->isEnabledTo(f.window->editGridWidget), editGrid == 0);
        QVERIFY(!f.window->editGridWidget->isHidden());
    }
    QTEST(measure.rowRecognitions, "rowRecognitions");
    QCOMPARE(ui->newPushButton->isEnabled(), deviceType != 3);
    QVERIFY(!ui->chartLabel->isHidden() && !ui->instrumentLabel->isHidden());
    QCOMPARE(ui->chartLabel->pixmap(Qt::ReturnByValue).size(), picture.size());
    if (deviceType == 3)
        QVERIFY(!ui->instrumentLabel->pixmap(Qt::ReturnByValue).isNull());

    // Without an instrument the pictures go.
    f.window->measureMode = false;
    QVERIFY(f.window->OpenFile(chartFile, 0));
    QVERIFY(ui->chartLabel->isHidden() && ui->instrumentLabel->isHidden());
}

void TestMeasureSave::handHeldRun_data()
{
    // One row per transition of a hand-held run: the state before, what happens, the
    // state after, the button's text and whether a new package lies beside the chart.
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("saveBlocked");
    QTest::addColumn<int>("after");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saved");
    // The numbers in before and after are values of newMeasurementMode. The button is called
    // "Stop" while a run goes on and "New Measurement" once it has ended.
    QTest::newRow("New Measurement starts 1") << 0 << "click" << false << 1 << "Stop" << false;
    QTest::newRow("Stop in 1 saves") << 1 << "click" << false << 0 << "New Measurement" << true;
    QTest::newRow("Stop in 2 saves") << 2 << "click" << false << 0 << "New Measurement" << true;
    // The run stays open when the save fails. Ending it would leave the readings without a file
    // and without a button to try again.
    QTest::newRow("Stop with a failed save keeps the run") << 1 << "click" << true << 1 << "Stop" << false;
    QTest::newRow("whole chart measured in 1") << 1 << "last patch" << false << 0 << "New Measurement" << true;
    // The same event as in the next row ends the run here, because in state 2 it leaves no patch
    // unmeasured. In state 1 a patch in the middle of the area lets the run go on.
    QTest::newRow("nothing unmeasured in 2") << 2 << "patch" << false << 0 << "New Measurement" << true;
    QTest::newRow("patch mid-area in 1") << 1 << "patch" << false << 1 << "Stop" << false;
}

// Brings the window into the row's state, fires one event, either a click on the button or a
// captured patch, and compares state, text and files with the row.
void TestMeasureSave::handHeldRun()
{
    QFETCH(int, before);
    QFETCH(QString, event);
    QFETCH(bool, saveBlocked);
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 1;
    dc->device.port = 1;
    f.window->IsMeasureMode(0, 0, 0);
    Ui::VisualizeWindow *ui = f.window->ui;
    if (before != 0)
        f.window->ChangeMeasureState(newMeasurementMode(before));
    dc->measurement.measurementFinished = false;
    if (saveBlocked)
        blockSaving(f);
    // The packages are counted before the event, so "saved" means that this event added one,
    // whatever the fixture had put there already.
    const QStringList packagesBefore = packagesIn(f.folder);
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 6;
    if (event == QLatin1String("click")) {
        ui->newPushButton->setEnabled(true);
        QTest::mouseClick(ui->newPushButton, Qt::LeftButton);
    } else {
        // Patch 5 is the last of the 3 by 2 area and is sent with the final flag set. Patch 1 lies
        // inside the area and is sent without it.
        f.window->MeasurementCaptured(event == QLatin1String("last patch") ? 5 : 1, 0, newMeasurementMode(before), flat({10, 20, 30}),
                                     event == QLatin1String("last patch"));
    }
    QTEST(int(f.window->measureState), "after");
    QTEST(ui->newPushButton->text(), "button");
    QTEST(packagesIn(f.folder).size() > packagesBefore.size(), "saved");
    // The list is locked exactly while a run goes on.
    QCOMPARE(ui->treeChartList->isEnabled(), f.window->measureState == newMeasurementMode::NoChoice);
}

// An export has to follow a successful save and nothing else, since it takes its name from the
// saved package. The test goes through a failed save, a good one, and the choice that turns the
// export off.
void TestMeasureSave::autoExportFollowsSave()
{
    MeasureFixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    QTemporaryDir out;
    Ui::VisualizeWindow *ui = f.window->ui;
    ui->autoExportComboBox->addItem(QStringLiteral("auto spectral"), QStringLiteral("DataExport - auto spectral.es"));
    // The entry just added is the last one, so its index is the count less 1.
    ui->autoExportComboBox->setCurrentIndex(ui->autoExportComboBox->count() - 1);
    ui->autoExportCheckBox->setChecked(true);
    f.window->autoExportFolder = out.path();
    dc->measurement.measurementFinished = false;

    // A failed save exports nothing.
    blockSaving(f);
    f.window->MeasFinished(false);
    QVERIFY(f.window->measureSaveFailed);
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());

    // Switching the workflow off lifts the block set by blockSaving. The second MeasFinished can
    // then save the same measurement, which is still marked unfinished.
    dc->workflowRunning = false;
    f.window->MeasFinished(false);
    QVERIFY(!f.window->measureSaveFailed);
    QCOMPARE(QFileInfo(dc->measurementFilePath).fileName(), QStringLiteral("Proof_00002.qn2"));
    // The export carries the package's base name with the ending .txt. Comparing the whole listing
    // also shows that nothing was left over from the failed attempt.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("Proof_00002.txt")});
    QFile exported(out.path() + QStringLiteral("/Proof_00002.txt"));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QVERIFY(exported.readAll().contains("BEGIN_DATA"));

    // The place holder switches the export off.
    ui->autoExportComboBox->setCurrentIndex(0);
    QCOMPARE(ui->autoExportComboBox->currentData().toString(), QStringLiteral("PlaceHolder"));
    // Choosing entry 0 also clears the folder, so no export target stays set after the export has
    // been turned off.
    f.window->deviceAutoExportPopup(0);
    QVERIFY(f.window->autoExportFolder.isEmpty());
}

// Result 0 means the grid was applied and 1 that it was refused. A pitch or a cell of zero gives
// no usable scale, so both are refused.
void TestMeasureSave::gridAppliesToSheet_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("result");
    QTest::newRow("grid twice the pitch") << 700 << 1400 << 0;
    QTest::newRow("same pitch") << 700 << 700 << 0;
    QTest::newRow("no pitch") << 0 << 700 << 1;
    QTest::newRow("grid of no size") << 700 << 0 << 1;
}

// Applies a grid measured on the printed sheet to the chart's geometry. On success patch size and
// pitch both take the cell size; on refusal the sheet has to stay as it was.
void TestMeasureSave::gridAppliesToSheet()
{
    QFETCH(int, pitch);
    QFETCH(int, cell);
    ChartSheet sheet;
    sheet.width = 21000;
    sheet.height = 14800;
    sheet.areaCount = 1;
    // Two rows by three columns with six patches, which is why the width below counts three cells
    // and the height two.
    sheet.areas[0] = {2, 3, 6};
    sheet.areaGeometry[0] = {1000, 1000, 600, 600, pitch, pitch};
    const ChartSheet before = sheet;
    GridGeometryRecord grid;
    grid.x0 = 500;
    grid.y0 = 800;
    grid.cellWidth = cell;
    grid.cellHeight = cell;
    QTEST(CQSVisualizeWindow::applyGridToSheet(sheet, grid), "result");
    // A refused grid must not leave a sheet that is half changed, so the checks here compare with
    // the copy taken before the call.
    if (pitch == 0 || cell == 0) {
        QCOMPARE(sheet.width, before.width);
        QCOMPARE(sheet.areaGeometry[0].patchWidth, before.areaGeometry[0].patchWidth);
        return;
    }
    QCOMPARE(sheet.areaGeometry[0].patchWidth, cell);
    QCOMPARE(sheet.areaGeometry[0].patchWidthGap, cell);
    QCOMPARE(sheet.areaGeometry[0].patchHeight, cell);
    // The grid's extent plus 4.00 mm.
    QCOMPARE(sheet.width, 3 * cell + 500 + 400);
    QCOMPARE(sheet.height, 2 * cell + 800 + 400);
}

// The barcode's text has to match a chart's whole base name somewhere below the root. "A1" is also
// the end of "BA1", so a search by ending could return the wrong chart.
void TestMeasureSave::barcodeFindsExactChart()
{
    QTemporaryDir dir;
    const QString root = dir.path() + QStringLiteral("/Data/Tool/Measure");
    QVERIFY(QDir().mkpath(root + QStringLiteral("/B")));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/A")));
    QTemporaryDir outside;
    for (const QString &file : {root + QStringLiteral("/B/BA1.cdx"), root + QStringLiteral("/A/A1.cdx"),
                                outside.path() + QStringLiteral("/Far.cdx"), dir.path() + QStringLiteral("/Up.cdx")}) {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    // The link puts a folder from outside below the root. Far.cdx can be reached through it but
    // must not be found, so the search may not follow links.
    QVERIFY(QFile::link(outside.path(), root + QStringLiteral("/Linked")));
    QCOMPARE(CQSVisualizeWindow::findBarcodeChart(root, QStringLiteral("A1")), root + QStringLiteral("/A/A1.cdx"));
    QCOMPARE(CQSVisualizeWindow::findBarcodeChart(root, QStringLiteral("BA1")), root + QStringLiteral("/B/BA1.cdx"));
    // Covers part of a name, a chart behind the link, texts with path separators (even "A/A1",
    // where the file exists), a chart above the root and an empty text. Each has to give an empty
    // result.
    for (const char *name : {"1", "Far", "../Up", "A/A1", "..", "Up", ""})
        QVERIFY2(CQSVisualizeWindow::findBarcodeChart(root, QString::fromLatin1(name)).isEmpty(), name);
}

// The sheet number in the barcode counts from 1 and arrives as text. The fixture's chart has one
// page, so "1" is the one value here that turns to a page.
void TestMeasureSave::barcodePageOutOfRangeRestartsRecognition_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("turned");
    QTest::newRow("page 0") << "0" << false;
    QTest::newRow("not a number") << "abc" << false;
    QTest::newRow("beyond the last page") << "2" << false;
    QTest::newRow("first page") << "1" << true;
}

// Recognition is started once in each row, whether the page was good or not, so that the reader
// does not stand still after a bad barcode. The signal with the recognition settings goes out for
// the valid page alone.
void TestMeasureSave::barcodePageOutOfRangeRestartsRecognition()
{
    QFETCH(QString, page);
    MeasureFixture f;
    QVERIFY(f.window);
    FakeMeasureWindow measure(&f.model);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 3;
    // The slot has to exist before its header is filled in below.
    dc->ensureSlot(1);
    dc->slotHeaders[1].barcodeChart = QStringLiteral("Proof");
    dc->slotHeaders[1].barcodeSheet = page;
    QSignalSpy recognitionSet(f.window, &CQSVisualizeWindow::setRecognitionForTZ6);
    f.window->BarcodeCaptured();
    QCOMPARE(measure.recognitions, 1);
    QTEST(recognitionSet.count() == 1, "turned");
    // currentPage counts from 0, so sheet 1 of the barcode is page 0. The refused values leave it
    // at 0 too.
    QCOMPARE(f.window->currentPage, 0);
}

// MeasPostProcess returns true when the workflow step is done. With 3 patches measured it returns
// false and leaves the instruments running; once the count reaches the chart's number of patches
// it stops them once and marks the measurement finished.
void TestMeasureSave::workflowStepEndsWithCompleteChart()
{
    MeasureFixture f;
    QVERIFY(f.window);
    FakeMeasureWindow measure(&f.model);
    CQSDataCenter *dc = f.model.dataCenter;
    f.window->inWorkflow = true;
    dc->measurementFilePath = f.measurement;
    dc->measurement.measuredCount = 3;
    QVERIFY(!f.window->MeasPostProcess(false));
    QCOMPARE(measure.stops, 0);
    // The window takes over the data center's path even though the chart is not complete yet.
    QCOMPARE(f.window->currentPath, f.measurement);
    dc->measurement.measuredCount = dc->chart.chartPatchCount;
    QVERIFY(f.window->MeasPostProcess(false));
    QCOMPARE(measure.stops, 1);
    QVERIFY(dc->measurement.measurementFinished);
}

namespace {

// The workflow engine's record of the step a module runs.
class StepRecord : public WorkflowState
{
};

} // namespace

// An unattended Measure step whose instrument fails a reading ends with the failure.
// The person tries the strip again, and that reading may come in after the failure was
// said but before the window has closed: it must not complete the chart and end the
// step as done (the run ended 0). The instrument side learns at once that nothing more
// is awaited.
void TestMeasureSave::readingAfterAFailedOneEndsNoStepDone()
{
    MeasureFixture f;
    QVERIFY(f.window);
    FakeMeasureWindow measure(&f.model);
    StepRecord step;
    // The model gets a plain pointer to a local object, which is why it is set back to null at the
    // end, before step is destroyed ahead of the fixture.
    f.model.workflowState = &step;
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 1;
    dc->device.port = 1;
    f.window->IsMeasureMode(0, 0, 0);
    f.window->inWorkflow = true;
    f.window->ChangeMeasureState(newMeasurementMode::New);
    dc->measurement.measurementFinished = false;
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 6;
    // The spy starts after the run has begun, so the stops it records come from the failure or
    // from the late reading.
    QSignalSpy stops(f.window, &CQSVisualizeWindow::measurementStop);

    f.window->haveMessage(QStringLiteral("Measurement failed"), InstrumentStatus::Error);
    QCOMPARE(step.stepStatus(), -1);
    // The strip tried again lands: the chart's last patch.
    f.window->MeasurementCaptured(5, 0, newMeasurementMode::New, flat({10, 20, 30}), true);
    QCOMPARE(step.stepStatus(), -1);
    QVERIFY(!stops.isEmpty());
    f.model.workflowState = nullptr;
}

// Where a run's measurement can be saved neither under its name nor under the chart's
// next free number, and nobody can save again (an unattended run, the program ending in
// the window), the run says that the measurement is lost and how many readings: on
// stderr unattended, in the window in its language. A file-size limit stands for the
// full disk. Rows: the language of the window.
void TestMeasureSave::measurementNowhereToSaveIsSaidLost_data()
{
    // The number 6 in the texts is the count of readings in the fixture's chart. The language is
    // also the name of the translation file, so Japanese is "jp" here.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::newRow("English") << "en" << "The measurement is lost: 6 readings could not be saved.";
    QTest::newRow("German") << "de" << "Die Messung ist verloren: 6 Messwerte konnten nicht gespeichert werden.";
    QTest::newRow("Japanese") << "jp" << "測定は失われました: 6 件の測定値を保存できませんでした。";
}

void TestMeasureSave::measurementNowhereToSaveIsSaidLost()
{
    QFETCH(QString, language);
    QFETCH(QString, text);
    MeasureFixture f;
    QVERIFY(f.window);
    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(f.model.resourcesPath + QLatin1Char('/') + language + QStringLiteral(".qm")));
        QCoreApplication::installTranslator(&translator);
    }
    // QVERIFY and QCOMPARE leave the function by returning, so the translator is removed by a
    // guard; otherwise a failing row would leave its language to the tests after it. In the
    // English row nothing was installed and the call has no effect.
    const auto untranslate = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 1;
    dc->device.port = 1;
    f.window->IsMeasureMode(0, 0, 0);
    f.window->ChangeMeasureState(newMeasurementMode::New);
    dc->measurement.measurementFinished = false;
    // Outside the command line mode the message comes up as a box in the window, where the test
    // can read it.
    f.model.commandLineMode = false;
    f.window->programEnding = true;
    const QStringList before = packagesIn(f.folder);

    QString said;
    // The box opens inside keepMeasuredStrips and blocks it until it is answered, so the answer
    // has to be arranged before that call.
    QPointer<QTimer> answer = answerNext<QMessageBox>([&](QMessageBox *box) {
        said = box->text();
        box->accept();
    });
    {
        // Nothing larger than a few bytes can be written meanwhile.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        // Lowering the soft limit alone leaves the hard limit in place, so the old value can be
        // restored without special rights.
        limited.rlim_cur = 64;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The result is kept and checked after limit and signal handler are restored. A QVERIFY
        // around the call would return on failure and leave the limit in force for the rest of the
        // process.
        const bool kept = f.window->keepMeasuredStrips();
        (void)setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!kept);
    }
    // The QPointer becomes null if the timer has already deleted itself, and deleting a null
    // pointer does nothing.
    delete answer;
    QCOMPARE(said, text);
    // The failed attempts must not leave a partly written package that looks like a saved one.
    QCOMPARE(packagesIn(f.folder), before);
}

// While measuring, the window is held on the first tab, and list, menu and options are locked so
// that nothing changes the chart under a running measurement. Unlocking brings back what suits the
// opened file, not simply everything.
void TestMeasureSave::measuringLocksWindow()
{
    MeasureFixture f;
    QVERIFY(f.window);
    Ui::VisualizeWindow *ui = f.window->ui;
    f.window->SetMeasuringControls(false);
    QCOMPARE(ui->mainTabwidget->currentIndex(), 0);
    for (QWidget *w : {static_cast<QWidget *>(ui->treeChartList), static_cast<QWidget *>(ui->mainMenubar),
                       static_cast<QWidget *>(ui->groupBoxOptions), static_cast<QWidget *>(ui->comboBoxColor)})
        QVERIFY(!w->isEnabled());
    for (int tab : {1, 2, 3, 4, 5})
        QVERIFY(!ui->mainTabwidget->isTabEnabled(tab));
    f.window->SetMeasuringControls(true);
    QVERIFY(ui->treeChartList->isEnabled());
    QVERIFY(ui->mainTabwidget->isTabEnabled(1));
    // The chart choice stays locked for an opened measurement package.
    QVERIFY(!ui->layoutComboBox->isEnabled());
    QVERIFY(!ui->mainTabwidget->isTabEnabled(5));
}

// Checks the conversion of a raw record into a light spectrum first, and then the dialog's button,
// which starts as Calibrate and turns into Measure after a good calibration.
void TestMeasureSave::userIlluminant()
{
    MeasureFixture f;
    QVERIFY(f.window);
    FakeMeasureWindow measure(&f.model);
    f.model.dataCenter->device.deviceType = 1;
    IlluminantSpectrum spectrum;
    QVector<float> raw(152, 0.0f);
    QVERIFY(!CQSVisualizeWindow::illuminantFromRecord(raw, spectrum)); // no light
    // A record of the wrong length is refused even though its values are positive.
    QVERIFY(!CQSVisualizeWindow::illuminantFromRecord(QVector<float>(100, 1.0f), spectrum));
    // Each place holds its own index as its value, so the checks below can tell where it ended up.
    // Entry 76 goes to 12 and entry 150 to 86, a shift of 64.
    for (int i = 76; i <= 150; ++i)
        raw[i] = float(i);
    // One negative value in the used range is enough to refuse the whole record.
    raw[80] = -1;
    QVERIFY(!CQSVisualizeWindow::illuminantFromRecord(raw, spectrum)); // a failed reading
    raw[80] = 80;
    QVERIFY(CQSVisualizeWindow::illuminantFromRecord(raw, spectrum));
    QCOMPARE(spectrum.values[12], 76.0f);
    QCOMPARE(spectrum.values[86], 150.0f);
    // Places 11 and 87 lie directly beside the filled range 12 to 86, and 0 and 96 are the ends.
    // Places without a reading have to be 0, also when the spectrum was used before.
    for (int i : {0, 11, 87, 96})
        QCOMPARE(spectrum.values[size_t(i)], 0.0f);

    // The dialog's Calibrate button: a failed calibration changes nothing, a good one
    // turns it into Measure.
    QDialog dialog;
    auto *mode = new QComboBox(&dialog);
    // Keep this object name: the slot is given no pointer to the combo box, so the name identifies
    // it within the dialog.
    mode->setObjectName(QStringLiteral("modeComboBox"));
    mode->addItem(QStringLiteral("Emissive"), 1);
    mode->addItem(QStringLiteral("Ambient"), 2);
    auto *button = new QPushButton(QStringLiteral("Calibrate"), &dialog);
    QObject::connect(button, &QPushButton::clicked, f.window, &CQSVisualizeWindow::illuMeasCalibrate);
    QSignalSpy flags(f.window, &CQSVisualizeWindow::setFlags);
    measure.calibrationResult = 7;
    button->click();
    QCOMPARE(button->text(), QStringLiteral("Calibrate"));
    QVERIFY(mode->isEnabled());
    measure.calibrationResult = 0;
    mode->setCurrentIndex(1);
    button->click();
    // The third argument of setFlags is the data of the chosen mode, 2 for "Ambient", and not its
    // index, which is 1.
    QCOMPARE(flags.last().at(2).toInt(), 2);
    QCOMPARE(button->text(), QStringLiteral("Measure"));
    // The mode is locked after a good calibration, because the calibration belongs to the mode it
    // was made for.
    QVERIFY(!mode->isEnabled());
    button->click();
    QCOMPARE(measure.lightMeasurements, 1);
    // Two calibrations, the failed and the good one. The third click measured and did not
    // calibrate again.
    QCOMPARE(measure.calibrations, 2);
    // Another instrument: nothing happens.
    f.model.dataCenter->device.deviceType = 2;
    button->click();
    QCOMPARE(measure.lightMeasurements, 1);
}

// Supplies main, which creates the application object and runs the test slots. The test defined
// below it still belongs to the class, as its declaration stands in the class above.
QTEST_MAIN(TestMeasureSave)
void TestMeasureSave::finishReappliesTickedCondition()
{
    MeasureFixture f;
    QVERIFY(f.window);
    // Column 0 holds the labels and the conditions start at column 1, so column 3 stands for
    // condition 2.
    QTreeWidget *tree = f.window->ui->treeWidgetData;
    QTreeWidgetItem *conditions = tree->topLevelItem(0);
    QVERIFY(conditions);
    QVERIFY(tree->columnCount() > 3);
    {
        // A tick the shown values do not follow yet, as after a run measured under
        // another condition.
        const QSignalBlocker blocker(tree);
        for (int c = 1; c < tree->columnCount(); ++c)
            conditions->setCheckState(c, c == 3 ? Qt::Checked : Qt::Unchecked);
    }
    // Starts from a condition other than the ticked one, so a value of 2 afterwards can only come
    // from the post-processing.
    f.window->displayCondition[0] = 0;
    QVERIFY(!f.window->MeasPostProcess(false));
    QCOMPARE(f.window->displayCondition[0], 2);
    // The slot's header has to follow too, so that data, header and tick agree on the condition
    // shown.
    QCOMPARE(f.model.dataCenter->slotHeaders.value(1).measurementCondition, 2);
    QCOMPARE(conditions->checkState(3), Qt::Checked);
}

#include "tst_measuresave.moc"
