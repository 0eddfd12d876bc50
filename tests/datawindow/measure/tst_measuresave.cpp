#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDockWidget>
#include <QtTest>

namespace {

// A chart folder "Proof" holding a 2 x 3 CMYK chart and one measurement of it.
struct Fixture
{
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    CQSVisualizeWindow *window = nullptr;
    QString folder;
    QString measurement;

    Fixture()
    {
        CQSDataCenter *dc = model.dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        dc->buildVocabulary();
        model.commandLineMode = true; // no modal boxes in the tests
        folder = dir.path() + QStringLiteral("/Proof");
        QDir().mkpath(folder);
        ChartDefinition chart;
        chart.chartName = QStringLiteral("Proof");
        chart.sheetCount = 1;
        ChartSheet sheet;
        sheet.width = 21000;
        sheet.height = 14800;
        sheet.areaCount = 1;
        sheet.areas[0] = {2, 3, 6};
        sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
        for (int i = 0; i < 6; ++i) {
            ChartPatch p;
            p.id = i + 1;
            p.row = i / 3;
            p.column = i % 3;
            p.colorFormat = ColorFormatCmyk;
            p.deviceValues[0] = 20.0f * i;
            sheet.patches.append(p);
        }
        sheet.patchCount = 6;
        chart.sheets.append(sheet);
        chart.chartPatchCount = 6;
        const QString chartFile = folder + QStringLiteral("/Proof.cdx");
        if (dc->writeChartDefinition(chartFile, chart) != 0)
            return;
        MeasurementDefinition m;
        m.deviceType = 1;
        m.sheetCount = 1;
        MeasurementSheet ms;
        for (int i = 0; i < 6; ++i) {
            MeasuredPatch mp;
            mp.index = i;
            mp.row = i / 3;
            mp.column = i % 3;
            mp.raw.fill(0.2f + 0.1f * i);
            ms.patches.append(mp);
        }
        ms.patchCount = 6;
        ms.measuredCount = 6;
        m.measuredCount = 6;
        m.sheets.append(ms);
        dc->measurement = m;
        measurement = folder + QStringLiteral("/Proof_00001.mdl");
        if (dc->saveMeasurementFile(measurement, false) != 0)
            return;
        dc->measurement = MeasurementDefinition();
        window = new CQSVisualizeWindow(&model);
        window->currentPath = measurement;
        if (!window->OpenFile(measurement, 0)) {
            delete window;
            window = nullptr;
        }
    }
    ~Fixture() { delete window; }
};

QVector<float> flat(std::initializer_list<float> v)
{
    return QVector<float>(v);
}

} // namespace

class TestMeasureSave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    void savesNextNumberBesideChart();
    void overwriteWritesPackageBeforeKeepingOldFile();
    void failedSaveChangesNothing();
    void allNumbersTakenWritesNothing();
    void workflowNameOnlyWhenBare_data();
    void workflowNameOnlyWhenBare();
    void loadRefusalsLeaveDataAlone();
    void rowPairing_data();
    void rowPairing();
    void cgatsLoadsInChartOrder();
    void secondHandOverStartsOnce();
    void outOfChartPatchIsDropped();
    void overwriteQuestionIsFormatted();
};

void TestMeasureSave::savesNextNumberBesideChart()
{
    Fixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->measurement.measurementFinished = false;
    f.window->measureState = 0;
    QCOMPARE(f.window->saveMeasurement(), 0);
    const QString target = f.folder + QStringLiteral("/Proof_00002.qn2");
    QVERIFY(QFile::exists(target));
    QCOMPARE(dc->measurement.name, QStringLiteral("Proof_00002"));
    QCOMPARE(f.window->currentPath, target);
    QCOMPARE(dc->measurementFilePath, target);
    QVERIFY(QFile::exists(f.measurement));
}

void TestMeasureSave::overwriteWritesPackageBeforeKeepingOldFile()
{
    Fixture f;
    QVERIFY(f.window);
    f.window->currentPath = f.measurement;
    f.window->measureState = 2;
    QCOMPARE(f.window->saveMeasurement(), 0);
    QVERIFY(QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn2")));
    QVERIFY(QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn1")));
    QVERIFY(!QFile::exists(f.measurement));
    QCOMPARE(f.window->currentPath, f.folder + QStringLiteral("/Proof_00001.qn2"));
}

void TestMeasureSave::failedSaveChangesNothing()
{
    Fixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    // A folder where the workflow's package should go: the write cannot succeed.
    QVERIFY(QDir().mkpath(f.folder + QStringLiteral("/Blocked.qn2")));
    dc->workflowRunning = true;
    WorkflowSetting chart;
    chart.definition = QStringLiteral("Chart");
    chart.fileName = QStringLiteral("Blocked.qn2");
    dc->workflowSettings = {chart};
    f.window->measureState = 0;
    dc->measurement.measurementFinished = false;
    const QString pathBefore = f.window->currentPath;
    const QString nameBefore = dc->measurement.name;
    QCOMPARE(f.window->saveMeasurement(), -1);
    QCOMPARE(f.window->currentPath, pathBefore);
    QCOMPARE(dc->measurement.name, nameBefore);
    QVERIFY(!dc->measurement.measurementFinished);
    // MeasFinished only marks a measurement saved when the package is on disk.
    f.window->MeasFinished(false);
    QVERIFY(!dc->measurement.measurementFinished);
    dc->workflowRunning = false;

    // Overwrite: the old file survives a failed write.
    QVERIFY(QDir().mkpath(f.folder + QStringLiteral("/Proof_00001.qn2")));
    f.window->measureState = 2;
    f.window->currentPath = f.measurement;
    QCOMPARE(f.window->saveMeasurement(), -1);
    QVERIFY(QFile::exists(f.measurement));
    QVERIFY(!QFile::exists(f.folder + QStringLiteral("/Proof_00001.qn1")));
}

void TestMeasureSave::allNumbersTakenWritesNothing()
{
    QTemporaryDir dir;
    const QString base = QStringLiteral("Full");
    for (int n = 1; n <= 99999; ++n) {
        QFile file(dir.path() + QStringLiteral("/Full_%1.%2").arg(n, 5, 10, QLatin1Char('0')).arg(n % 2 ? "mdl" : "qn2"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(CQSVisualizeWindow::freeNumberedStem(dir.path(), base).isEmpty());
    QFile::remove(dir.path() + QStringLiteral("/Full_54321.mdl"));
    int number = 0;
    QCOMPARE(CQSVisualizeWindow::freeNumberedStem(dir.path(), base, &number), dir.path() + "/Full_54321");
    QCOMPARE(number, 54321);
}

void TestMeasureSave::workflowNameOnlyWhenBare_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare") << "Run.qn2" << "Run.qn2";
    QTest::newRow("none") << "None" << "Proof_00002.qn2";
    QTest::newRow("path") << "../escape.qn2" << "Proof_00002.qn2";
}

void TestMeasureSave::workflowNameOnlyWhenBare()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    Fixture f;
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

void TestMeasureSave::loadRefusalsLeaveDataAlone()
{
    Fixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    const QVector<float> raw = dc->rawSpectra.value(1);
    const QVector<float> xyz = dc->xyz.value(1);
    QVERIFY(!raw.isEmpty());
    QCOMPARE(f.window->loadMeasurementFile(QString()), 2);
    QCOMPARE(f.window->loadMeasurementFile(f.folder + QStringLiteral("/missing.txt")), 3);

    // A package is refused and nothing is written anywhere.
    f.window->currentPath = f.folder;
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
    truncated.write(whole.read(40));
    truncated.close();
    QFile cgats(f.folder + QStringLiteral("/short.txt"));
    QVERIFY(cgats.open(QIODevice::WriteOnly));
    cgats.write("CGATS.17\nNUMBER_OF_FIELDS 2\nBEGIN_DATA_FORMAT\nSAMPLE_ID LAB_L\nEND_DATA_FORMAT\n"
                "NUMBER_OF_SETS 1\nBEGIN_DATA\n1 50\nEND_DATA\n");
    cgats.close();
    for (const QString &file : {truncated.fileName(), cgats.fileName()}) {
        QCOMPARE(f.window->loadMeasurementFile(file), 301);
        QCOMPARE(dc->rawSpectra.value(1), raw);
        QCOMPARE(dc->xyz.value(1), xyz);
        QVERIFY(!f.window->loadingMeasurement);
    }
}

void TestMeasureSave::rowPairing_data()
{
    QTest::addColumn<QVector<qint32>>("rowIds");
    QTest::addColumn<QVector<float>>("rowDevice");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<bool>("fellBack");
    // The chart: IDs 1, 2, 3 with one channel 0, 50, 100.
    QTest::newRow("same order") << QVector<qint32>{1, 2, 3} << flat({0, 50, 100}) << QVector<int>{0, 1, 2} << false;
    QTest::newRow("shuffled") << QVector<qint32>{3, 1, 2} << flat({100, 0, 50}) << QVector<int>{1, 2, 0} << false;
    QTest::newRow("off by 0.05") << QVector<qint32>{2, 3, 1} << flat({50.05f, 99.95f, 0.05f})
                                 << QVector<int>{2, 0, 1} << false;
    QTest::newRow("off by 0.5 falls back") << QVector<qint32>{1, 2, 3} << flat({0, 50.5f, 100})
                                           << QVector<int>{0, 1, 2} << true;
    QTest::newRow("repeated id taken once") << QVector<qint32>{1, 1, 2, 3} << flat({0, 0, 50, 100})
                                            << QVector<int>{0, 2, 3} << false;
    QTest::newRow("fewer rows fail") << QVector<qint32>{1, 2} << flat({0, 50}) << QVector<int>{} << false;
    QTest::newRow("mismatch with other count fails") << QVector<qint32>{1, 2, 4, 5} << flat({0, 50, 7, 8})
                                                     << QVector<int>{} << false;
}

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
QString writeCgats(const QString &file, const QVector<int> &rows)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\n"
                      "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n";
    text += "NUMBER_OF_SETS " + QByteArray::number(rows.size()) + "\nBEGIN_DATA\n";
    for (int i : rows)
        text += QByteArray::number(i + 1) + ' ' + QByteArray::number(20 * i) + " 0 0 0 "
            + QByteArray::number(90 - 10 * i) + " " + QByteArray::number(i) + " -" + QByteArray::number(i) + "\n";
    text += "END_DATA\n";
    out.write(text);
    return file;
}
} // namespace

void TestMeasureSave::cgatsLoadsInChartOrder()
{
    Fixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    QCOMPARE(f.window->loadMeasurementFile(writeCgats(f.folder + "/inorder.txt", {0, 1, 2, 3, 4, 5})), 0);
    const QVector<float> xyz = dc->xyz.value(1);
    QCOMPARE(xyz.size(), 18);
    QCOMPARE(dc->patchIds[1], (QVector<qint32>{1, 2, 3, 4, 5, 6}));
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
    QCOMPARE(f.window->saveMeasurement(), -1);
    f.window->loadingMeasurement = false;
}

void TestMeasureSave::secondHandOverStartsOnce()
{
    Fixture f;
    QVERIFY(f.window);
    f.model.dataCenter->device.deviceType = 2;
    f.model.dataCenter->device.port = 1;
    f.model.dataCenter->device.serial = QStringLiteral("1234");
    f.window->IsMeasureMode(0, 0, 0);
    f.window->IsMeasureMode(0, 0, 0);
    QSignalSpy starts(f.window, &CQSVisualizeWindow::measurementStart);
    f.window->ui->measurePushButton->setEnabled(true);
    f.window->ui->measurePushButton->show();
    QTest::mouseClick(f.window->ui->measurePushButton, Qt::LeftButton);
    QCOMPARE(starts.count(), 1);
    QVERIFY(f.window->ui->dockMeasure->windowTitle().endsWith(QStringLiteral("(USB, Serial #1234)")));
}

void TestMeasureSave::outOfChartPatchIsDropped()
{
    Fixture f;
    QVERIFY(f.window);
    CQSDataCenter *dc = f.model.dataCenter;
    dc->device.deviceType = 1;
    f.window->measureState = 2;
    f.window->MeasurementCaptured(42, 0, 2, {10, 20, 30}, false);
    QVERIFY(f.window->statusLabel->text().contains(QStringLiteral("outside")));
    // The last patch of the chart wraps to the first.
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 6;
    f.window->MeasurementCaptured(5, 0, 2, {10, 20, 30}, true);
    QCOMPARE(dc->currentPatch, 0);
}

void TestMeasureSave::overwriteQuestionIsFormatted()
{
    Fixture f;
    QVERIFY(f.window);
    QMessageBox box;
    f.window->OverwriteDialog(&box);
    QCOMPARE(box.text(), QStringLiteral("New measurement or overwrite?"));
    QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("New measurement"));
    QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("Overwrite"));
    QCOMPARE(box.defaultButton(), box.button(QMessageBox::Yes));
}

QTEST_MAIN(TestMeasureSave)
#include "tst_measuresave.moc"
