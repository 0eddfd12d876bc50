/*
 * Runs the chart window end to end on small charts that the tests write themselves. The helpers
 * put chart, measurement and catalogue files into a temporary folder. A window opens them, and the
 * tests then look at the flat per-patch arrays in the data center, at the pages of the chart view
 * and at the window's widgets. Window and chart view share the one model of the fixture, so a
 * fixture has to be declared before its window. Patch numbers count from 0 through the whole
 * chart, while the rows, columns and sheets in the data center's arrays count from 1. Two tests
 * check the colour results against external command line tools and are skipped when those are not
 * installed.
 */
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/chartview/cqsscanview.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "datawindow/frame/framewidgets.h"
#include "../support/runtool.h"

#include <QAction>
#include <QDir>
#include <QFileSystemModel>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>

#include <lcms2.h>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <QtTest>

namespace {

// One temporary folder with a model working in it. The members are built in the order they stand
// here and destroyed in reverse, so the model goes before the folder that holds its files.
struct Fixture
{
    QTemporaryDir dir;
    QStringList args;
    // Takes the address of args, so args has to stand above it and live as long as the model does.
    CModel model{&args};
    // Both folders point at the temporary one, so whatever the model places under either of them
    // vanishes with the fixture.
    Fixture()
    {
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
    }
    // A plain join: the name may hold a subfolder, as in "charts/C.cdx", but that subfolder has to
    // be made by the caller before anything is written there.
    QString path(const QString &name) const { return dir.path() + '/' + name; }
};

// A CMYK chart of `sheets` sheets, each one area of rows x columns; the patches of each
// sheet are listed in reverse, so the data set's order has to come from the positions.
ChartDefinition cmykChart(int sheets, int rows, int columns)
{
    ChartDefinition chart;
    chart.chartName = QStringLiteral("Test");
    chart.sheetCount = quint32(sheets);
    // Runs on over all sheets and follows the reading order: for three sheets of 4 x 6 the ids are
    // 1 to 24, 25 to 48 and 49 to 72. A test can therefore tell a patch's true place from its id.
    int id = 1;
    for (int s = 0; s < sheets; ++s) {
        ChartSheet sheet;
        sheet.width = 21000;
        sheet.height = 14800;
        sheet.areaCount = 1;
        sheet.areas[0] = {rows, columns, rows * columns};
        sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
        QVector<ChartPatch> patches;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                ChartPatch p;
                p.id = id++;
                // Rows and columns start at 0 in the chart definition. The data center's arrays
                // start at 1, so this patch comes back as r + 1 and c + 1.
                p.row = r;
                p.column = c;
                p.colorFormat = ColorFormatCmyk;
                // The remainder by 101 keeps the values within 0 to 100 percent. Row 3, column 5
                // on sheet index 2 gives 111 + 55 + 10 = 176, which becomes 75. The sheet number
                // enters this channel alone.
                p.deviceValues[0] = float((r * 37 + c * 11 + s * 5) % 101);
                p.deviceValues[1] = float((c * 23) % 101);
                p.deviceValues[2] = float((r * 13) % 101);
                // The first patch gets no black. On the first sheet its other three channels are 0
                // as well, which makes it bare paper; openThreeSheetChart relies on that when it
                // expects patch 0 to be near white.
                p.deviceValues[3] = (r == 0 && c == 0) ? 0.0f : float((r + c) % 3 * 10);
                // Puts the new patch at the front, so the list begins with the last row and column
                // of the sheet.
                patches.prepend(p);
            }
        sheet.patches = patches;
        sheet.patchCount = quint32(patches.size());
        chart.sheets.append(sheet);
    }
    chart.chartPatchCount = sheets * rows * columns;
    return chart;
}

// Returns the full path, or an empty string when the chart could not be written. Callers test for
// the empty string before they open the file.
QString writeChart(Fixture &f, const QString &name, const ChartDefinition &chart)
{
    const QString file = f.path(name);
    if (f.model.dataCenter->writeChartDefinition(file, chart) != 0)
        return QString();
    return file;
}

// Writes a measurement of `chart` beside it: `measuredSheets` sheets with every patch
// measured (a flat reflectance), `sheets` sheets in all (the rest without patches).
QString writeMeasurement(Fixture &f, const QString &name, const ChartDefinition &chart, int sheets,
                         int measuredSheets)
{
    // The measurement is put together in a local value and goes to the file through the data
    // center's own member, because saveMeasurementFile takes no measurement as an argument.
    CQSDataCenter *dc = f.model.dataCenter;
    MeasurementDefinition m;
    m.deviceType = 1;
    m.sheetCount = sheets;
    for (int s = 0; s < sheets; ++s) {
        MeasurementSheet sheet;
        sheet.sheetIndex = s;
        // Both limits are needed: a caller may ask for more sheets than the chart has. With a
        // two-sheet chart and three sheets asked for, the third is saved with no patches, which is
        // how a measurement that does not fit its chart is made.
        if (s < measuredSheets && s < chart.sheets.size()) {
            for (const ChartPatch &p : chart.sheets[s].patches) {
                MeasuredPatch mp;
                // The size before the append, so the index counts from 0 within each sheet. The
                // chart lists its patches in reverse, so index 0 carries the row and column of the
                // sheet's last patch.
                mp.index = sheet.patches.size();
                mp.area = p.area;
                mp.row = p.row;
                mp.column = p.column;
                mp.raw.fill(0.5f);
                sheet.patches.append(mp);
            }
        }
        sheet.patchCount = sheet.patches.size();
        // Every listed patch counts as measured; a sheet without patches gets 0 for both counts.
        sheet.measuredCount = sheet.patchCount;
        m.sheets.append(sheet);
    }
    dc->measurement = m;
    const QString file = f.path(name);
    if (dc->saveMeasurementFile(file, false) != 0)
        return QString();
    // Emptied again so that a window opening the file later has to get the measurement from the
    // file and not from what was left here.
    dc->measurement = MeasurementDefinition();
    return file;
}

// A chart catalogue: instrument 0 (TZ-2 BT2, TZ-4) with two layouts of two sizes each,
// instrument 1 (QUORIN-3) with one layout of one size. Groups side by side under Data.
QString catalogueText(const QString &instrumentCount = QStringLiteral("2"),
                      const QString &missingChart = QStringLiteral("Missing.cdx"))
{
    // The count goes in as text and is not checked against the groups below, so a test can pass an
    // empty or a far too large one.
    QString x = QStringLiteral("<?xml version=\"1.0\"?>\n<Data>\n<InstrumentCount>%1</InstrumentCount>\n")
                    .arg(instrumentCount);
    // Wraps a display name in an EN group. Both arguments go into one arg call, which fills the
    // two markers in a single pass.
    auto names = [](const QString &key, const QString &en) {
        return QStringLiteral("<EN><%1>%2</%1></EN>").arg(key, en);
    };
    x += QStringLiteral("<Instrument_0><Instruments>TZ-2 BT2, TZ-4</Instruments><LayoutCount>2</LayoutCount>")
         + names(QStringLiteral("InstrumentName"), QStringLiteral("Strip")) + QStringLiteral("</Instrument_0>\n");
    x += QStringLiteral("<Instrument_1><Instruments>QUORIN-3</Instruments><LayoutCount>1</LayoutCount>")
         + names(QStringLiteral("InstrumentName"), QStringLiteral("Spot")) + QStringLiteral("</Instrument_1>\n");
    // Indexed by instrument, layout and size. Instrument 1 has one layout of one size, and the
    // loops below stop there, so the null entries are not read.
    const char *files[2][2][2] = {{{"A1.cdx", "A2.cdx"}, {"B1.cdx", "B2.cdx"}}, {{"C1.cdx", nullptr}, {nullptr, nullptr}}};
    // The numbers of layouts and sizes made here have to agree with the LayoutCount and SizeCount
    // texts that are written: two of each for instrument 0, one of each for instrument 1.
    for (int n = 0; n < 2; ++n)
        for (int i = 0; i < (n == 0 ? 2 : 1); ++i) {
            const QString layout = QStringLiteral("Instrument_%1_Layout_%2").arg(n).arg(i);
            // Each arg call fills the lowest marker still open, and the first marker stands in
            // both the opening and the closing tag.
            x += QStringLiteral("<%1><SizeCount>%2</SizeCount>%3</%1>\n")
                     .arg(layout)
                     .arg(n == 0 ? 2 : 1)
                     .arg(names(QStringLiteral("LayoutName"), QStringLiteral("Layout %1%2").arg(n).arg(i)));
            for (int j = 0; j < (n == 0 ? 2 : 1); ++j) {
                const QString size = layout + QStringLiteral("_Size_%1").arg(j);
                // The second size of the second layout of instrument 0 gets the name passed in and
                // not the one in the table. By default that is a chart writeCatalogueFolder does
                // not write, so the catalogue has one entry that leads nowhere.
                const QString file = n == 0 && i == 1 && j == 1 ? missingChart : QString::fromLatin1(files[n][i][j]);
                x += QStringLiteral("<%1><ChartFile>%2</ChartFile>%3</%1>\n")
                         .arg(size, file, names(QStringLiteral("SizeName"), QStringLiteral("Size %1%2%3").arg(n).arg(i).arg(j)));
            }
        }
    return x + QStringLiteral("</Data>\n");
}

// A chart folder with the catalogue and its charts (sheets counted from the name, so
// each opened chart can be told apart by its page count).
QString writeCatalogueFolder(Fixture &f, const QString &text)
{
    // The folder name contains "mdl" on purpose: a check that looked at the whole path and not at
    // the suffix would take the charts inside for measurements.
    const QString folder = f.path(QStringLiteral("mdl-charts"));
    QDir().mkpath(folder);
    const QStringList charts = {"A1.cdx", "A2.cdx", "B1.cdx", "C1.cdx"};
    for (int k = 0; k < charts.size(); ++k) {
        // The number of sheets is the place in the list plus one: A1 has 1, A2 has 2, B1 has 3 and
        // C1 has 4. The tests read the page count to know which chart is open.
        if (f.model.dataCenter->writeChartDefinition(folder + '/' + charts[k], cmykChart(k + 1, 2, 3)) != 0)
            return QString();
    }
    // The catalogue lies beside its charts, and the window is expected to report exactly this path
    // as its chartCatalogPath. The file is closed when the function returns, before a window reads
    // it.
    QFile cds(folder + QStringLiteral("/Charts.cds"));
    if (!cds.open(QIODevice::WriteOnly))
        return QString();
    cds.write(text.toUtf8());
    return folder;
}

// Presses the button of the next modal box, once it is up.
void answerNextBox(const QString &objectName, QMessageBox::StandardButton button, bool *seen)
{
    // Has to be called before the action that opens the box, since that action blocks until the
    // box is answered. The zero timer then fires inside the box's own event loop. As long as no
    // matching box is up, the function arms itself again, so the flag behind seen must stay alive
    // until the box was found.
    QTimer::singleShot(0, [=]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible() && box->objectName() == objectName) {
                *seen = true;
                // The click ends the modal box, so the blocked call in the test returns and the
                // flag can be checked right after it.
                box->button(button)->click();
                return;
            }
        }
        answerNextBox(objectName, button, seen);
    });
}

QStringList comboTexts(QComboBox *c)
{
    QStringList texts;
    for (int i = 0; i < c->count(); ++i)
        texts << c->itemText(i);
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without that ending. Tests that need a model
// build their own, so no test depends on the files or the open chart of another.
class TestChartView : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the models and windows made later all see this
    // application name.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    void fileKinds_data();
    void fileKinds();
    void namesFromFilesStayInTheFolder();
    void previewProfileNamedByTheChart_data();
    void previewProfileNamedByTheChart();
    void rowLabels_data();
    void rowLabels();
    void openThreeSheetChart();
    void printFileEnabling_data();
    void printFileEnabling();
    void clickedPatchReachesTheWindow();
    void refusedFileLeavesNothing();
    void fillsAndSelection();
    void measurementOpensAtFirstUnmeasuredPatch();
    void paging_data();
    void paging();
    void overviewClickKeepsOverview();
    void measurementNotMatchingTheChart();
    void catalogueFromFolder_data();
    void catalogueFromFolder();
    void catalogueCombos();
    void catalogueMissingChart();
    void catalogueDamaged_data();
    void catalogueDamaged();
    void shiftSelectionOpensNothing();
    void measurementShowsItsCatalogueEntry();
    void chartChosenWithoutInstrumentCoversNothing();
    void zoomAndTabs();
    void setCurrentPageBounds();
    void scanPagesOfAChartReader();
    void statusOverlay();
    void closeRules();
    void fogra39AgainstTransicc();
    void fograStripThroughTextImport();
    void smoothSpectraAgainstSpec2cie();
    void screenshots();
};

// The rows hold to three rules: the suffix of the file decides and not a folder name, upper case
// does not match, and a q4meas file is a measurement that cannot be edited. A path may also be
// neither chart nor measurement, like the xml file in the q4meas folder.
void TestChartView::fileKinds_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("measurement");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("chart");
    QTest::newRow("chart") << "/d/Chart.cdx" << false << false << true;
    QTest::newRow("chart in a folder named mdl") << "/d/mdl_runs/Chart.cdx" << false << false << true;
    QTest::newRow("chart in q4meas folder") << "/q4meas/x.xml" << false << false << false;
    QTest::newRow("qn2 folder") << "/a.qn2/Chart.cdx" << false << false << true;
    QTest::newRow("binary measurement") << "/d/Chart_0001.mdl" << true << true << false;
    QTest::newRow("q4meas") << "/d/Chart_0001.q4meas" << true << false << false;
    QTest::newRow("package") << "/d/Chart_00001.qn2" << true << true << false;
    QTest::newRow("upper case") << "/d/Chart_0001.MDL" << false << false << false;
    QTest::newRow("cdx inside the name") << "/d/cdx.txt" << false << false << false;
}

void TestChartView::fileKinds()
{
    QFETCH(QString, path);
    QFETCH(bool, measurement);
    QFETCH(bool, editable);
    QFETCH(bool, chart);
    QCOMPARE(CQSVisualizeWindow::isMeasurementPath(path), measurement);
    // The chart view has a check of its own for measurements. It has to agree with the window's in
    // every row, or the two would treat the same file differently.
    QCOMPARE(CQSChartView::isMeasurementSuffix(path), measurement);
    QCOMPARE(CQSVisualizeWindow::isEditableMeasurementPath(path), editable);
    QCOMPARE(CQSVisualizeWindow::isChartPath(path), chart);
}

// A name read from a file counts only if it is a bare name of a file that exists in the given
// folder. The function returns the joined path for such a name and an empty string for the rest.
void TestChartView::namesFromFilesStayInTheFolder()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    // The files behind the refused names are really there, even the one whose name is three
    // blanks. The refusals below therefore come from the form of the name; only missing.pdf is
    // refused for want of a file.
    for (const QString &name : {QStringLiteral("print.pdf"), QStringLiteral("sub/inner.pdf"), QStringLiteral("   ")}) {
        QFile file(dir.path() + '/' + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    const QString folder = dir.path() + QStringLiteral("/sub");
    QCOMPARE(CQSVisualizeWindow::bareFileIn(dir.path(), QStringLiteral("print.pdf")), dir.path() + "/print.pdf");
    // Seen from sub, this path leads to the print.pdf that exists one folder up, so a check for
    // existence alone would accept it.
    QVERIFY(CQSVisualizeWindow::bareFileIn(folder, QStringLiteral("../print.pdf")).isEmpty());
    QVERIFY(CQSVisualizeWindow::bareFileIn(dir.path(), QStringLiteral("sub/inner.pdf")).isEmpty());
    QVERIFY(CQSVisualizeWindow::bareFileIn(folder, dir.path() + "/print.pdf").isEmpty());
    QVERIFY(CQSVisualizeWindow::bareFileIn(dir.path(), QStringLiteral("..")).isEmpty());
    QVERIFY(CQSVisualizeWindow::bareFileIn(dir.path(), QStringLiteral("   ")).isEmpty());
    QVERIFY(CQSVisualizeWindow::bareFileIn(dir.path(), QStringLiteral("missing.pdf")).isEmpty());
}

// The chart names its preview profile; only a bare name beside the chart counts,
// otherwise the profile named after the chart file stands in.
void TestChartView::previewProfileNamedByTheChart_data()
{
    // The expected names are relative to the chart's folder. All rows but the first fall back to
    // chart.icc, the profile that shares its base name with chart.cdx.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "press.icc" << "press.icc";
    QTest::newRow("empty") << "" << "chart.icc";
    QTest::newRow("only blanks") << "   " << "chart.icc";
    QTest::newRow("parent folder") << "../outside.icc" << "chart.icc";
    QTest::newRow("dot") << "." << "chart.icc";
}

void TestChartView::previewProfileNamedByTheChart()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("charts")));
    const QString folder = dir.path() + QStringLiteral("/charts");
    // A file of every name the chart might give, so that only the rule decides.
    for (const QString &file : {folder + "/press.icc", folder + "/chart.icc", folder + "/   ", dir.path() + "/outside.icc"}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QStringList args;
    CModel model(&args);
    CQSDataCenter &dc = *model.dataCenter;
    // No file is opened here: the path and the profile name are set by hand, which is all this
    // test gives previewProfilePath to work from.
    dc.dataFilePath = folder + QStringLiteral("/chart.cdx");
    dc.chart.previewProfile = name;
    QCOMPARE(CQSChartView::previewProfilePath(&dc), folder + '/' + expected);
}

// Labels use 52 letters, A to Z and then a to z, and grow a second letter from row 52 on. Row 78
// is 52 + 26, so it reads "Aa". Row 1404 is 27 x 52: the last letter is back at A and the first
// has reached index 26, which is a.
void TestChartView::rowLabels_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << 0 << "A";
    QTest::newRow("25") << 25 << "Z";
    QTest::newRow("26") << 26 << "a";
    QTest::newRow("51") << 51 << "z";
    QTest::newRow("52") << 52 << "AA";
    QTest::newRow("78") << 78 << "Aa";
    QTest::newRow("1404") << 27 * 52 << "aA";
}

void TestChartView::rowLabels()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QCOMPARE(CQSGraphicsView::rowLabel(row), label);
}

// Three sheets of 4 x 6 make 72 patches, 24 to a sheet. The test follows them from the file
// through the data center's arrays to the pages.
void TestChartView::openThreeSheetChart()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 4, 6));
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    CQSDataCenter *dc = f.model.dataCenter;
    CQSChartView *cv = f.model.chartView;
    QCOMPARE(window.pageCount, 3);
    QCOMPARE(cv->pages.size(), 4); // three sheets and the overview
    QCOMPARE(cv->pages.last(), cv->overviewPage);
    QCOMPARE(dc->patchSheet.size(), 72);
    QVERIFY(dc->slotsConsistent());
    // Sheet by sheet, row by row, column by column, whatever order the file lists them in.
    for (int i = 0; i < 72; ++i) {
        // For i = 31 the four checks ask for sheet 2, row 2, column 2 and id 32: 31 / 24 is 1, 31
        // % 24 is 7, 7 / 6 is 1 and 31 % 6 is 1, with 1 added to each.
        QCOMPARE(dc->patchSheet[i], i / 24 + 1);
        QCOMPARE(dc->patchRow[i], (i % 24) / 6 + 1);
        QCOMPARE(dc->patchColumn[i], i % 6 + 1);
        QCOMPARE(dc->patchIds[0][i], i + 1);
    }
    // The device values lie in one flat array with four channels for each patch, so patch i starts
    // at 4 * i.
    QCOMPARE(dc->deviceValues[0].size(), 72 * 4);
    QCOMPARE(dc->slotHeaders[0].deviceChannelCount, 4);
    QCOMPARE(dc->slotHeaders[0].measurementCondition, 20);
    QCOMPARE(dc->chartPatchCounts, QVector<qint32>{72});
    // Without a measurement slot 1 repeats the device colours; paper (all 0) is near white.
    QCOMPARE(dc->displayRgb[1], dc->displayRgb[0]);
    QVERIFY(dc->displayRgb[0][0] > 200 && dc->displayRgb[0][1] > 200 && dc->displayRgb[0][2] > 200);
    QVERIFY(!cv->hasMeasurement());
    // Page 2 holds patches 24..47, the overview all of them.
    QCOMPARE(cv->pages[1]->patchItemCount(), 24);
    // A page is asked with the patch number of the whole chart. Page index 1 starts at 24, and 23
    // belongs to the page before it, so the answer there is null.
    QVERIFY(cv->pages[1]->frameItem(24));
    QVERIFY(!cv->pages[1]->frameItem(23));
    QCOMPARE(cv->overviewPage->patchItemCount(), 72);
    QCOMPARE(cv->sheetOfPatch(47), 1);
    QCOMPARE(cv->sheetOfPatch(48), 2);
    // A patch number past the end is held to the last sheet, index 2, and gives no error value.
    QCOMPARE(cv->sheetOfPatch(1000), 2);
    QCOMPARE(window.ui->CQSgraphicsView->scene(), cv->pages[0]->scene());
    QVERIFY(!window.ui->editLVPushButton->isEnabled());
}

// Both print actions need a PDF beside the chart: the print file the chart names, or else one with
// the chart's own base name. The last row shows that for an xml chart even an existing C.pdf does
// not enable them.
void TestChartView::printFileEnabling_data()
{
    QTest::addColumn<QString>("chartName");
    QTest::addColumn<QString>("printFile");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("print file beside") << "C.cdx" << "print.pdf" << "print.pdf" << true;
    QTest::newRow("own pdf") << "C.cdx" << "" << "C.pdf" << true;
    QTest::newRow("neither") << "C.cdx" << "print.pdf" << "" << false;
    QTest::newRow("print file outside the folder") << "C.cdx" << "../outside.pdf" << "" << false;
    QTest::newRow("xml chart") << "C.xml" << "" << "C.pdf" << false;
}

void TestChartView::printFileEnabling()
{
    QFETCH(QString, chartName);
    QFETCH(QString, printFile);
    QFETCH(QString, existing);
    QFETCH(bool, enabled);
    Fixture f;
    QDir(f.dir.path()).mkdir(QStringLiteral("charts"));
    {
        // This file exists in every row, so in the row with the path "../outside.pdf" the actions
        // stay off because the name leaves the folder. The inner block closes the file before the
        // window is made.
        QFile outside(f.path(QStringLiteral("outside.pdf")));
        QVERIFY(outside.open(QIODevice::WriteOnly));
    }
    if (!existing.isEmpty()) {
        QFile pdf(f.path(QStringLiteral("charts/") + existing));
        // Opening for writing creates the file, and an empty one is enough because the test asks
        // only for the actions to be enabled.
        QVERIFY(pdf.open(QIODevice::WriteOnly));
    }
    ChartDefinition chart = cmykChart(1, 2, 3);
    chart.printFile = printFile;
    const QString file = writeChart(f, QStringLiteral("charts/") + chartName, chart);
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    QVERIFY(window.chartPrintingAction && window.openPrintfileAction);
    QCOMPARE(window.chartPrintingAction->isEnabled(), enabled);
    QCOMPARE(window.openPrintfileAction->isEnabled(), enabled);
}

void TestChartView::clickedPatchReachesTheWindow()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 4, 6));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    // The click below is aimed at a frame on page index 1, so that page has to be the one in the
    // view.
    window.DisplayPage(1);
    QGraphicsView *view = window.ui->CQSgraphicsView;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ui->mainTabwidget->setCurrentIndex(0);
    // The page starts at patch 24, so this is its ninth patch, number 32 in the chart.
    QGraphicsRectItem *frame = f.model.chartView->pages[1]->frameItem(24 + 8);
    QVERIFY(frame);
    // Scrolls first, because mapFromScene depends on the scroll position. A point worked out
    // before scrolling could lie outside the viewport or on another patch.
    view->ensureVisible(frame);
    const QPoint at = view->mapFromScene(frame->rect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(window.currentPatch, 32);
    QCOMPARE(frame->pen().color(), QColor(Qt::red));
    // A number outside the chart changes nothing.
    window.SynchronisePatchSelection(5000);
    QCOMPARE(window.currentPatch, 32);
}

// A file that cannot be opened must also take away the chart that was open before it. Otherwise
// the pages of the old chart would stand beside a path or an action meant for the new one.
void TestChartView::refusedFileLeavesNothing()
{
    Fixture f;
    const QString good = writeChart(f, QStringLiteral("Good.cdx"), cmykChart(2, 3, 3));
    // A chart without any sheet: it goes through the chart writer like the others, and the window
    // has to refuse it.
    const QString empty = writeChart(f, QStringLiteral("NoSheets.cdx"), ChartDefinition());
    {
        QFile bad(f.path(QStringLiteral("Bad.cdx")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<not a chart");
    }
    for (const QString &refused : {f.path(QStringLiteral("Bad.cdx")), f.path(QStringLiteral("Missing.cdx")),
                                   f.path(QStringLiteral("Good.unknown")), empty}) {
        CQSVisualizeWindow window(&f.model);
        // The good chart is opened anew for every refused file, so that there is something to
        // clear each time. All these windows use the same model.
        QVERIFY(window.OpenFile(good, 0));
        QVERIFY(!f.model.chartView->pages.isEmpty());
        QVERIFY2(!window.OpenFile(refused, 0), qPrintable(refused));
        CQSDataCenter *dc = f.model.dataCenter;
        QVERIFY(f.model.chartView->pages.isEmpty());
        QVERIFY(dc->patchSheet.isEmpty());
        QVERIFY(dc->chart.sheets.isEmpty());
        // value(0) gives an empty list when slot 0 is gone altogether, so the check holds whether
        // the slot was emptied or removed.
        QVERIFY(dc->displayRgb.value(0).isEmpty());
        QCOMPARE(window.pageCount, 0);
        QVERIFY(!window.ui->actionFileSave->isEnabled());
    }
}

// Two sheets of 2 x 4 make 16 patches. Patch 9 is the second one on page index 1 and appears on
// the overview too, so a colour change has to reach both scenes.
void TestChartView::fillsAndSelection()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Two.cdx"), cmykChart(2, 2, 4));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    CQSChartView *cv = f.model.chartView;
    CQSGraphicsView *page = cv->pages[1];
    QGraphicsRectItem *fill = page->fillItem(9);
    QVERIFY(fill);
    // A chart alone shows its device colours in frame and fill.
    QCOMPARE(fill->data(ChartItemKey::Kind).value<QColor>(), page->frameItem(9)->brush().color());
    // A solid brush has no texture image. The checks below use this to tell a plain colour from
    // the checkerboard.
    QVERIFY(fill->brush().textureImage().isNull());
    const float red[3] = {200, 10, 20};
    cv->setPatchColor(9, red);
    QCOMPARE(fill->brush().color(), QColor(200, 10, 20));
    QCOMPARE(cv->overviewPage->fillItem(9)->brush().color(), QColor(200, 10, 20));
    // Page index 0 ends at patch 7, so it has no item for this number.
    QCOMPARE(cv->pages[0]->fillItem(9), nullptr);
    const QColor pen = fill->pen().color();
    // One negative component is enough to mean that there is no colour: the fill goes to the
    // checkerboard and the other two values are not shown.
    const float half[3] = {10, -1, 10};
    cv->setPatchColor(9, half);
    QVERIFY(!fill->brush().textureImage().isNull());
    QCOMPARE(fill->pen().color(), pen); // the pen stays
    cv->setPatchColor(9, red);
    // Puts the checkerboard back on the sheet page and on the overview, even for a patch that was
    // given a colour just before.
    cv->refreshPages();
    QVERIFY(!fill->brush().textureImage().isNull());
    QVERIFY(!cv->overviewPage->fillItem(9)->brush().textureImage().isNull());
    const float drift[3] = {0, 0, 255};
    // The drift colour goes to the frame around the patch, while setPatchColor changes the fill,
    // so both can be read side by side.
    cv->setPatchDrift(10, drift);
    QCOMPARE(page->frameItem(10)->brush().color(), QColor(0, 0, 255));

    page->selectPatch(10);
    QCOMPARE(page->selectedFrame(), page->frameItem(10));
    // The selected frame is raised in the scene. Choosing another patch has to put the old frame
    // back to 0 with a black pen, so that only one frame stands out.
    QCOMPARE(page->frameItem(10)->zValue(), 2.0);
    page->selectPatch(11);
    QCOMPARE(page->frameItem(10)->zValue(), 0.0);
    QCOMPARE(page->frameItem(10)->pen().color(), QColor(Qt::black));
    page->selectPatch(9999); // nothing there: nothing selected, nothing breaks
    QCOMPARE(page->selectedFrame(), nullptr);

    // A row of four: frame and both labels ("C" is the first row of the second sheet).
    page->showPatchGroup(9);
    QCOMPARE(page->selectedFrame(), page->frameItem(9));
    int labels = 0;
    for (QGraphicsItem *item : page->scene()->items())
        if (auto *text = dynamic_cast<QGraphicsSimpleTextItem *>(item)) {
            QCOMPARE(text->text(), QStringLiteral("C"));
            ++labels;
        }
    QCOMPARE(labels, 2);
}

// Two sheets of 2 x 3 with only the first measured: patches 0 to 5 have records, so the window
// must open at patch 6 on page index 1.
void TestChartView::measurementOpensAtFirstUnmeasuredPatch()
{
    Fixture f;
    const ChartDefinition chart = cmykChart(2, 2, 3);
    // The chart lies beside the measurement and shares its base name, so the window has a chart to
    // show the measurement on.
    QVERIFY(!writeChart(f, QStringLiteral("Run.cdx"), chart).isEmpty());
    const QString file = writeMeasurement(f, QStringLiteral("Run_0001.mdl"), chart, 2, 1);
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    window.currentPath = file;
    QVERIFY(window.OpenFile(file, 0));
    CQSDataCenter *dc = f.model.dataCenter;
    QVERIFY(f.model.chartView->hasMeasurement());
    // The spectra lie in one flat array of 152 values for each patch. Patches without a record
    // keep their place and are filled with -1, so the number of a patch still leads to its values.
    QCOMPARE(dc->rawSpectra[1].size(), 12 * 152);
    // The second sheet has no measured patches: no records, no display colours.
    for (int i = 6; i < 12; ++i) {
        QCOMPARE(dc->rawSpectra[1][i * 152], -1.0f);
        QCOMPARE(dc->displayRgb[1][i * 3], -1.0f);
    }
    QCOMPARE(dc->rawSpectra[1][0], 0.5f);
    QCOMPARE(window.currentPatch, 6);
    QCOMPARE(window.currentPage, 1);
    QCOMPARE(f.model.chartView->pages[1]->selectedFrame(), f.model.chartView->pages[1]->frameItem(6));
    // With six of twelve patches missing there is no saving yet, but the measurement can already
    // be edited.
    QVERIFY(!window.ui->actionFileSave->isEnabled());
    QVERIFY(window.ui->editLVPushButton->isEnabled());
    QCOMPARE(window.ui->measureFileNameLabel->text(), QStringLiteral("Run_0001.mdl"));
    // A measurement is fully measured: the save and export actions come on.
    const QString full = writeMeasurement(f, QStringLiteral("Run_0002.mdl"), chart, 2, 2);
    QVERIFY(window.OpenFile(full, 0));
    QVERIFY(window.ui->actionFileSave->isEnabled());
    // Nothing is left to measure, so the window starts at the first page and not at a first
    // missing patch.
    QCOMPARE(window.currentPage, 0);
}

void TestChartView::measurementNotMatchingTheChart()
{
    Fixture f;
    const ChartDefinition chart = cmykChart(2, 2, 3);
    const QString chartFile = writeChart(f, QStringLiteral("Run.cdx"), chart);
    // The file holds three sheets for a chart of two. Both real sheets are fully measured, so the
    // sheet count is what does not fit.
    const QString three = writeMeasurement(f, QStringLiteral("Run_0003.mdl"), chart, 3, 2);
    QVERIFY(!three.isEmpty());
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(chartFile, 0));
    // The chart opened just before was valid, yet after the refusal neither it nor the measurement
    // may be left in the model.
    QVERIFY(!window.OpenFile(three, 0));
    QVERIFY(f.model.chartView->pages.isEmpty());
    QVERIFY(!f.model.chartView->hasMeasurement());
    QVERIFY(f.model.dataCenter->patchSheet.isEmpty());
    QVERIFY(f.model.dataCenter->measurement.sheets.isEmpty());
}

// The page index is what counts after the clicks. Three times next on three sheets runs 0, 1, 2
// and back to 0, so the overview is not one of the stops.
void TestChartView::paging_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QString>("clicks"); // n next, p previous
    QTest::addColumn<int>("page");
    QTest::newRow("next") << 3 << "n" << 1;
    QTest::newRow("next wraps to the first") << 3 << "nnn" << 0;
    QTest::newRow("previous wraps to the last") << 3 << "p" << 2;
    QTest::newRow("one sheet stays") << 1 << "npn" << 0;
}

void TestChartView::paging()
{
    QFETCH(int, sheets);
    QFETCH(QString, clicks);
    QFETCH(int, page);
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("P.cdx"), cmykChart(sheets, 2, 2));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    // isHidden reports whether the widget itself was hidden and does not depend on the window
    // being on screen. The window is never shown in this test, so isVisible would be false for all
    // rows.
    QCOMPARE(!window.chartPageNavWidget->isHidden(), sheets > 1);
    for (QChar c : clicks)
        QTest::mouseClick(c == 'n' ? static_cast<QWidget *>(window.nextPageButton)
                                   : static_cast<QWidget *>(window.prevPageButton),
                          Qt::LeftButton);
    QCOMPARE(window.currentPage, page);
    QCOMPARE(window.ui->CQSgraphicsView->scene(), f.model.chartView->pages[page]->scene());
    if (sheets > 1)
        QCOMPARE(window.pageLabel->text(), QStringLiteral("Page %1 of %2").arg(page + 1).arg(sheets));
}

void TestChartView::overviewClickKeepsOverview()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("O.cdx"), cmykChart(3, 2, 2));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    QTest::mouseClick(window.overviewButton, Qt::LeftButton);
    QVERIFY(window.overviewButton->isChecked());
    CQSChartView *cv = f.model.chartView;
    QCOMPARE(window.ui->CQSgraphicsView->scene(), cv->overviewPage->scene());
    // There are four patches to a sheet, so 5 / 4 gives page index 1. The current page and its
    // label follow the selection while the overview stays in the view.
    window.SynchronisePatchSelection(5); // a patch of sheet 2
    QCOMPARE(window.currentPage, 1);
    QCOMPARE(window.pageLabel->text(), QStringLiteral("Page 2 of 3"));
    QCOMPARE(window.ui->CQSgraphicsView->scene(), cv->overviewPage->scene());
    // Next from the overview goes on from the sheet page it remembers.
    QTest::mouseClick(window.nextPageButton, Qt::LeftButton);
    QCOMPARE(window.currentPage, 2);
    QVERIFY(!window.overviewButton->isChecked());
    QCOMPARE(window.ui->CQSgraphicsView->scene(), cv->pages[2]->scene());
}

void TestChartView::catalogueFromFolder_data()
{
    // The expected page count tells which chart opened: 1 is A1, the first entry of instrument 0,
    // and 4 is C1, the one chart of instrument 1. The device number matters in measure mode only,
    // so the first row lists both instruments in spite of it.
    QTest::addColumn<bool>("measureMode");
    QTest::addColumn<int>("device");
    QTest::addColumn<QStringList>("instruments");
    QTest::addColumn<bool>("instrumentEnabled");
    QTest::addColumn<QStringList>("layouts");
    QTest::addColumn<int>("pages");
    QTest::newRow("outside measure mode: every instrument") << false << 6 << QStringList{"Strip", "Spot"} << true
                                                            << QStringList{"Layout 00", "Layout 01"} << 1;
    // "TZ-2 BT" is found inside "TZ-2 BT2, TZ-4".
    QTest::newRow("TZ-2 BT matches entry 0") << true << 5 << QStringList{"Strip"} << false
                                             << QStringList{"Layout 00", "Layout 01"} << 1;
    QTest::newRow("QUORIN-3 matches entry 1") << true << 1 << QStringList{"Spot"} << false
                                              << QStringList{"Layout 10"} << 4;
    // An instrument that no entry names does not leave the lists empty: all entries are offered
    // and the choice stays open.
    QTest::newRow("unknown instrument: all, enabled") << true << 7 << QStringList{"Strip", "Spot"} << true
                                                      << QStringList{"Layout 00", "Layout 01"} << 1;
}

void TestChartView::catalogueFromFolder()
{
    QFETCH(bool, measureMode);
    QFETCH(int, device);
    Fixture f;
    // The folder's name holds "mdl": its charts stay charts.
    const QString folder = writeCatalogueFolder(f, catalogueText());
    QVERIFY(!folder.isEmpty());
    // Set before the window is built and the folder is opened, because the catalogue is filtered
    // by the connected instrument at that time.
    f.model.dataCenter->device.deviceType = device;
    CQSVisualizeWindow window(&f.model);
    window.measureMode = measureMode;
    window.currentPath = folder;
    QVERIFY(window.OpenSelectedChart());
    // QTEST compares with the column of that name in the current row, so these columns need no
    // QFETCH.
    QTEST(comboTexts(window.ui->instrumentComboBox), "instruments");
    QTEST(window.ui->instrumentComboBox->isEnabled(), "instrumentEnabled");
    QTEST(comboTexts(window.ui->layoutComboBox), "layouts");
    QTEST(window.pageCount, "pages");
    QVERIFY(!f.model.chartView->hasMeasurement());
    QCOMPARE(window.chartCatalogPath, folder + QStringLiteral("/Charts.cds"));
}

void TestChartView::catalogueCombos()
{
    Fixture f;
    const QString folder = writeCatalogueFolder(f, catalogueText());
    CQSVisualizeWindow window(&f.model);
    window.currentPath = folder;
    QVERIFY(window.OpenSelectedChart());
    QCOMPARE(comboTexts(window.ui->sizeComboBox), (QStringList{"Size 000", "Size 001"}));
    QCOMPARE(window.pageCount, 1);
    // The second size of layout 0: A2, two sheets.
    window.ui->sizeComboBox->setCurrentIndex(1);
    window.sizeComboChanged(1);
    QCOMPARE(window.pageCount, 2);
    QCOMPARE(window.ui->layoutComboBox->currentIndex(), 0);
    // Layout 1 fills its sizes and opens size 0 of it: B1, three sheets.
    window.ui->layoutComboBox->setCurrentIndex(1);
    window.layoutComboChanged(1);
    QCOMPARE(comboTexts(window.ui->sizeComboBox), (QStringList{"Size 010", "Size 011"}));
    QCOMPARE(window.pageCount, 3);
    // Instrument 1: its one layout and size, C1 with four sheets.
    window.ui->instrumentComboBox->setCurrentIndex(1);
    window.instrumentComboChanged(1);
    QCOMPARE(comboTexts(window.ui->layoutComboBox), QStringList{"Layout 10"});
    QCOMPARE(comboTexts(window.ui->sizeComboBox), QStringList{"Size 100"});
    QCOMPARE(window.pageCount, 4);
    // Through the widgets: activated() is what the slots answer.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.ui->instrumentComboBox->setFocus();
    // A key press counts as a user's choice and emits activated(). Moving up from index 1 selects
    // instrument 0, and the page count of 1 shows that its first chart, A1, was opened.
    QTest::keyClick(window.ui->instrumentComboBox, Qt::Key_Up);
    QCOMPARE(window.ui->instrumentComboBox->currentIndex(), 0);
    QCOMPARE(window.pageCount, 1);
}

void TestChartView::catalogueMissingChart()
{
    Fixture f;
    const QString folder = writeCatalogueFolder(f, catalogueText());
    CQSVisualizeWindow window(&f.model);
    window.currentPath = folder;
    QVERIFY(window.OpenSelectedChart());
    window.ui->layoutComboBox->setCurrentIndex(1);
    window.layoutComboChanged(1);
    QCOMPARE(window.pageCount, 3);
    // B2 is named but not there: the notice, and B1 stays open.
    window.ui->sizeComboBox->setCurrentIndex(1);
    // Starts as false and is set by the timer that answers the box, so the check after the call
    // proves that the notice was really shown.
    bool seen = false;
    answerNextBox(QStringLiteral("fileNotFoundBox"), QMessageBox::Ok, &seen);
    window.sizeComboChanged(1);
    QVERIFY(seen);
    // Three pages mean that B1 is still open; a failed choice from the catalogue keeps the chart,
    // unlike a refused OpenFile.
    QCOMPARE(window.pageCount, 3);
    // On the command line the notice goes to stderr: no box to answer.
    f.model.commandLineMode = true;
    window.sizeComboChanged(1);
    QCOMPARE(window.pageCount, 3);
}

// Each row gives the catalogue text, whether a chart opens and how many instruments are listed. In
// the last row the two results differ: both instruments are listed although the first chart is
// refused.
void TestChartView::catalogueDamaged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("instruments");
    QTest::newRow("not XML") << QStringLiteral("<Data><InstrumentCount>2</Instrum") << false << 0;
    QTest::newRow("no count") << catalogueText(QStringLiteral("")) << false << 0;
    // A count far beyond the groups present: the listing ends at the first missing group.
    QTest::newRow("huge count") << catalogueText(QStringLiteral("2000000000")) << true << 2;
    // A chart name that leaves the folder is no chart of this catalogue.
    QTest::newRow("path outside") << catalogueText(QStringLiteral("2")).replace(QStringLiteral(">A1.cdx<"),
                                                                                QStringLiteral(">../A1.cdx<"))
                                  << false << 2;
}

void TestChartView::catalogueDamaged()
{
    QFETCH(QString, text);
    Fixture f;
    const QString folder = writeCatalogueFolder(f, text);
    // Puts a real chart where "../A1.cdx" leads to, so the last row cannot fail merely because the
    // file is missing.
    QFile::copy(folder + QStringLiteral("/A1.cdx"), f.path(QStringLiteral("A1.cdx")));
    // Notices go to stderr in this mode. A message box would stop the test here, because nothing
    // is set up to answer it.
    f.model.commandLineMode = true;
    CQSVisualizeWindow window(&f.model);
    window.currentPath = folder;
    QTEST(window.OpenSelectedChart(), "opens");
    QTEST(window.ui->instrumentComboBox->count(), "instruments");
}

void TestChartView::shiftSelectionOpensNothing()
{
    Fixture f;
    const QString folder = writeCatalogueFolder(f, catalogueText());
    CQSVisualizeWindow window(&f.model);
    window.currentPath = folder;
    QVERIFY(window.OpenSelectedChart());
    // The lists as they were before the Shift click; they have to be the same afterwards, together
    // with the page count of chart A1.
    const QStringList before = comboTexts(window.ui->instrumentComboBox);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A Shift click in the data list is seen by the window's filter on the list.
    QTest::mouseClick(window.ui->treeChartList->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    // B1 is a valid chart with three pages, so opening it would show in the page count. The
    // selection made with Shift alone keeps it from opening.
    window.currentPath = folder + QStringLiteral("/B1.cdx");
    QVERIFY(!window.OpenSelectedChart());
    QCOMPARE(comboTexts(window.ui->instrumentComboBox), before);
    QCOMPARE(window.pageCount, 1);
}

// A chart chosen in the data list with no instrument says "Ready" on the status line;
// nothing covers the chart for it.
void TestChartView::chartChosenWithoutInstrumentCoversNothing()
{
    Fixture f;
    const QString folder = f.path(QStringLiteral("Data/Tool/Measure/Chart A"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(f.model.dataCenter->writeChartDefinition(folder + QStringLiteral("/A1.cdx"), cmykChart(1, 2, 3)), 0);
    CQSVisualizeWindow window(&f.model);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Makes the folder current through the list's model without a click; the window's handler for
    // the selection then takes over the path and sets the status text.
    window.ui->treeChartList->setCurrentIndex(window.dataListModel->index(folder));
    QCOMPARE(window.currentPath, folder);
    QCOMPARE(window.statusLabel->text(), QStringLiteral("Ready"));
    QVERIFY(!window.overlayDialog.isVisible());
}

void TestChartView::measurementShowsItsCatalogueEntry()
{
    Fixture f;
    const QString folder = writeCatalogueFolder(f, catalogueText());
    CQSDataCenter *dc = f.model.dataCenter;
    // A measurement of B1 beside the catalogue.
    QVERIFY(dc->openDataFile(folder + QStringLiteral("/B1.cdx"), 0) == 0);
    // A copy of the chart as it was read from the file, so the measurement is built from the patch
    // order the file gives.
    const ChartDefinition chart = dc->chart;
    // All three sheets of B1 are measured, and the file lies in the catalogue folder so that the
    // window can find Charts.cds beside it.
    const QString file = writeMeasurement(f, QStringLiteral("mdl-charts/B1_0001.mdl"), chart, 3, 3);
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    window.currentPath = file;
    QVERIFY(window.OpenSelectedChart());
    QVERIFY(f.model.chartView->hasMeasurement());
    // The catalogue shows where the measurement's chart sits, and cannot be changed.
    QVERIFY(!window.ui->instrumentComboBox->isEnabled());
    QVERIFY(!window.ui->layoutComboBox->isEnabled());
    QVERIFY(!window.ui->sizeComboBox->isEnabled());
    QVERIFY(window.ui->instrumentComboBox->count() <= 1);
    // The entry can be looked up only if the measurement names its chart, so the texts are
    // compared under that condition. B1 is the first size of the second layout of instrument 0,
    // hence "Layout 01" and "Size 010".
    if (dc->slotHeaders.value(1).chartFileName == QLatin1String("B1.cdx")) {
        QCOMPARE(comboTexts(window.ui->layoutComboBox), QStringList{"Layout 01"});
        QCOMPARE(comboTexts(window.ui->sizeComboBox), QStringList{"Size 010"});
    }
}

void TestChartView::zoomAndTabs()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 4, 6));
    CQSVisualizeWindow window(&f.model);
    window.resize(1200, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Once shown, the window lets its docks give way to the pages: measured after that.
    QCoreApplication::processEvents();
    QVERIFY(window.OpenFile(file, 0));
    QGraphicsView *chart = window.ui->CQSgraphicsView;
    // At 0 the page fills the view with 2 pixels to spare; at 99 it is 4.96 times that.
    const QRectF r = window.chartSceneRect;
    QVERIFY(r.width() > 0);
    // The smaller of the two ratios decides, so the whole page fits in both directions. Four
    // pixels are taken off each side length, two for each edge, and the scene's size is rounded
    // down first, as the expected scale needs it.
    const float fit = qMin((float(chart->width()) - 4) / std::floor(float(r.width())),
                           (float(chart->height()) - 4) / std::floor(float(r.height())));
    QVERIFY(qAbs(chart->transform().m11() - fit) < 1e-4);
    window.ui->horizontalSliderZoom->setValue(99);
    QVERIFY(qAbs(chart->transform().m11() - fit * 4.96) < 1e-3);
    // A smaller window keeps the zoom: 4.96 times the fit of the view's new size.
    window.resize(1280, 700);
    QApplication::processEvents();
    const float refit = qMin((float(chart->width()) - 4) / std::floor(float(r.width())),
                             (float(chart->height()) - 4) / std::floor(float(r.height())));
    // The window became wider but lost height, from 800 to 700, so a smaller fit shows that the
    // height is now the limit. It also makes sure that the next check does not pass with the old
    // scale.
    QVERIFY(refit < fit);
    QVERIFY(qAbs(chart->transform().m11() - refit * 4.96) < 1e-3);
    window.ui->horizontalSliderZoom->setValue(0);
    // A paging step puts the zoom back to 0 and selects the current patch on the new page.
    window.ui->horizontalSliderZoom->setValue(50);
    window.ShowNextPage();
    QCOMPARE(window.ui->horizontalSliderZoom->value(), 0);
    // A chart (no chart reader) has no Scan tab.
    QVERIFY(!window.ui->mainTabwidget->isTabEnabled(5));
    QVERIFY(window.scanPages.isEmpty());
    // Chart View tab again: the current patch is framed on its page.
    window.SynchronisePatchSelection(30);
    QCOMPARE(window.currentPage, 1);
    QCOMPARE(window.pageLabelText, QStringLiteral("Page 2 of 3"));
    window.TabChanged(0);
    QCOMPARE(f.model.chartView->pages[1]->selectedFrame(), f.model.chartView->pages[1]->frameItem(30));
}

// Returns 0 for a sheet page and -1 otherwise, and a refused number leaves the current page alone.
// Number 3 is refused although the chart view keeps its overview at that index.
void TestChartView::setCurrentPageBounds()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 2, 2));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    QCOMPARE(window.setCurrentPage(2), 0);
    QCOMPARE(window.currentPage, 2);
    QCOMPARE(window.setCurrentPage(3), -1);
    QCOMPARE(window.setCurrentPage(-1), -1);
    QCOMPARE(window.currentPage, 2);
}

// The chart of `file` open, then a chart-reader measurement of it with an image per
// sheet except the second, and measure points on a 2.5 mm pitch.
void addChartReaderImages(Fixture &f, CQSVisualizeWindow &window)
{
    // Needs a window with a chart already open, since sheet count and patch positions are taken
    // from the data center. The measurement is placed there directly, without a file.
    CQSDataCenter *dc = f.model.dataCenter;
    MeasurementDefinition m;
    m.deviceType = 3;
    m.sheetCount = dc->chart.sheetCount;
    const int w = 600, h = 420;
    for (int s = 0; s < int(dc->chart.sheetCount); ++s) {
        MeasurementSheet sheet;
        // The second sheet gets an image of a single pixel, which stands for a sheet that was not
        // scanned; its scan page has to stay empty.
        if (s == 1) {
            sheet.imageWidth = 1;
            sheet.imageHeight = 1;
            sheet.imageBitsPerPixel = 8;
            sheet.image = QByteArray(1, 0);
        } else {
            sheet.imageWidth = w;
            sheet.imageHeight = h;
            sheet.imageBitsPerPixel = 24;
            sheet.imageDpi = 72;
            // Three bytes for each pixel without padding between the rows: 600 x 420 x 3 is
            // 756,000 bytes.
            QByteArray bytes(w * h * 3, 0);
            for (int i = 0; i < w * h; ++i) {
                // A faint ramp from left to right, 215 up to 244 at the last column, since 599 *
                // 30 / 600 is 29. The third byte does the same from top to bottom. The values
                // exceed 127, and the cast to char keeps their bits.
                bytes[3 * i] = char(215 + (i % w) * 30 / w);
                bytes[3 * i + 1] = char(215);
                bytes[3 * i + 2] = char(205 + (i / w) * 30 / h);
            }
            sheet.image = bytes;
        }
        m.sheets.append(sheet);
    }
    dc->measurement = m;
    dc->measurePointX.clear();
    dc->measurePointY.clear();
    for (int i = 0; i < dc->patchSheet.size(); ++i) {
        // Follows the numbers of cmykChart's geometry: 1300 is 1000 + 600 / 2 and the step is 700.
        // The data center's columns count from 1, so 1 is taken off; column 6 gives 4800.
        dc->measurePointX.append(1300 + (dc->patchColumn[i] - 1) * 700);
        dc->measurePointY.append(1300 + (dc->patchRow[i] - 1) * 700);
    }
    if (dc->areaPatchCounts.isEmpty())
        dc->areaPatchCounts = QVector<QVector<qint32>>(int(dc->chart.sheetCount), QVector<qint32>{1});
    // Has to come last, because the scan pages are built from the images and measure points set
    // above.
    window.ScanViewsCreate();
}

// Three sheets of 24 patches, of which the middle one has no image. Its patches have no markers,
// so the overview shows 48 and not 72.
void TestChartView::scanPagesOfAChartReader()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 4, 6));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    addChartReaderImages(f, window);
    // Three sheets and the overview; the sheet without image has an empty page.
    QCOMPARE(window.scanPages.size(), 4);
    QCOMPARE(window.scanPages.last(), window.scanOverview);
    QVERIFY(window.ui->mainTabwidget->isTabEnabled(5));
    QVERIFY(window.scanPages[1]->scene()->items().isEmpty());
    QCOMPARE(window.scanPages[0]->markerCount(), 24);
    // Markers are found by the patch number of the whole chart, as on the chart pages: sheet index
    // 2 starts at 48.
    QCOMPARE(window.scanPages[2]->marker(48 + 7)->index, 55);
    QCOMPARE(window.scanOverview->markerCount(), 48);
    // The overview places the sheets side by side: sheet 3's markers lie right of sheet 1's.
    QVERIFY(window.scanOverview->marker(48)->x > window.scanOverview->marker(0)->x + 100);
    // A patch chosen elsewhere is marked on its scan page, and the Scan tab shows that page.
    window.SynchronisePatchSelection(50);
    // The flag normal goes off for the marker of the chosen patch, here the third one of the last
    // sheet.
    QVERIFY(!window.scanPages[2]->marker(50)->normal);
    window.ui->mainTabwidget->setCurrentIndex(5);
    QCOMPARE(window.scanView->scene(), window.scanPages[2]->scene());
    // A click on a marker selects its patch everywhere.
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A scene hands focus to a clicked item only in an active window.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Patch 60 lies on sheet index 2, the page that the choice of patch 50 has brought into the
    // scan view. A marker of another page could not be clicked there.
    MyEllipse *marker = window.scanPages[2]->marker(60);
    QGraphicsView *view = window.scanView;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->mapFromScene(QPointF(marker->x, marker->y)));
    QCOMPARE(window.currentPatch, 60);
    const QString folder = QStringLiteral(QS_SOURCE_DIR "/build/screens");
    QDir().mkpath(folder);
    window.grab().save(folder + QStringLiteral("/scantab_window.png"));
    // Opening a plain chart again takes the scan pages away.
    QVERIFY(window.OpenFile(file, 0));
    QVERIFY(window.scanPages.isEmpty());
    QVERIFY(!window.ui->mainTabwidget->isTabEnabled(5));
}

void TestChartView::statusOverlay()
{
    Fixture f;
    CQSVisualizeWindow window(&f.model);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.updateStatusMessage(QStringLiteral("First"));
    QVERIFY(window.overlayDialog.isVisible());
    // A second message while the first is still up takes over the same overlay and replaces its
    // text.
    window.updateStatusMessage(QStringLiteral("Second"));
    QVERIFY(window.overlayDialog.isVisible());
    QCOMPARE(window.overlayLabel.text(), QStringLiteral("Second"));
    QVERIFY(window.overlayTimer.isActive());
    // An empty text changes the status label only.
    window.updateStatusMessage(QString());
    QCOMPARE(window.overlayLabel.text(), QStringLiteral("Second"));
    // The empty text is stored as the instrument message too, which makes it possible to see below
    // that "Late" was not stored.
    QCOMPARE(f.model.dataCenter->instrumentMessage, QString());
    // Emits the timer's signal at once, so the handler hides the overlay without the test waiting
    // for the interval.
    QMetaObject::invokeMethod(&window.overlayTimer, "timeout", Qt::DirectConnection);
    QVERIFY(!window.overlayDialog.isVisible());
    // After Quit nothing more is shown.
    window.quitRequested = true;
    window.updateStatusMessage(QStringLiteral("Late"));
    QVERIFY(!window.overlayDialog.isVisible());
    QCOMPARE(f.model.dataCenter->instrumentMessage, QString());
}

// Tries to close the window three times: during an unfinished workflow measurement, during an
// analysis and with nothing in the way. The spy counts over all three, so the final 1 also proves
// that the refused closes announced nothing.
void TestChartView::closeRules()
{
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 4, 6));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    addChartReaderImages(f, window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy closing(&window, SIGNAL(CloseModuleWindow(bool)));
    // A workflow measurement with 10 of 72 patches: Continue keeps the window.
    window.inWorkflow = true;
    // Set after the images were added, because that step replaces the whole measurement. Ten of 72
    // patches make it unfinished, which is what brings up the question.
    f.model.dataCenter->measurement.measuredCount = 10;
    bool seen = false;
    // Armed before close(), which blocks in the question box; the timer fires in the box's event
    // loop. It looks for the box once and does not arm itself again, so the box must be visible by
    // then.
    QTimer::singleShot(0, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("workflowQuestionBox") && w->isVisible()) {
                seen = true;
                w->findChild<QPushButton *>(QStringLiteral("continueButton"))->click();
            }
    });
    QVERIFY(!window.close());
    QVERIFY(seen);
    QVERIFY(window.isVisible());
    QCOMPARE(closing.count(), 0);
    // While an analysis is calculated the close is refused.
    window.inWorkflow = false;
    window.analysisRunning = true;
    // The flag is still true from the first box and has to be cleared, or the second check would
    // pass without any box.
    seen = false;
    QTimer::singleShot(0, [&]() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("closeRefusalBox") && w->isVisible()) {
                seen = true;
                static_cast<QMessageBox *>(w)->buttons().first()->click();
            }
    });
    QVERIFY(!window.close());
    QVERIFY(seen);
    QVERIFY(window.isVisible());
    // A plain close releases everything and announces it once.
    window.analysisRunning = false;
    QVERIFY(window.close());
    QCOMPARE(closing.count(), 1);
    QVERIFY(window.scanPages.isEmpty());
    QVERIFY(f.model.chartView->pages.isEmpty());
    QVERIFY(f.model.dataCenter->chart.sheets.isEmpty());
}

namespace {

// The numeric rows of transicc's batch output, three values each.
QVector<QVector<double>> numberRows(const QByteArray &out)
{
    QVector<QVector<double>> rows;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        QVector<double> row;
        // A line counts only if it has exactly three parts and all of them are numbers, so blank
        // lines and messages drop out. The callers compare the number of rows with the number of
        // patches, which reveals a lost line.
        bool ok = parts.size() == 3;
        for (const QByteArray &p : parts) {
            bool good = false;
            row.append(p.toDouble(&good));
            ok = ok && good;
        }
        if (ok)
            rows.append(row);
    }
    return rows;
}

} // namespace

void TestChartView::fogra39AgainstTransicc()
{
    // The 1,617 device values of FOGRA39L as a chart of the suite's own, previewed
    // through ghostscript's CMYK profile: slot 0 holds what Little CMS's own calculator
    // gives for the same profile, and the frames the sRGB of that.
    const QString ti3 = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
    const QString profile = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
    const QString transicc = QStandardPaths::findExecutable(QStringLiteral("transicc"));
    // Both data files and the tool come from system packages; where one is missing the test is
    // skipped and does not fail.
    if (!QFileInfo::exists(ti3) || !QFileInfo::exists(profile) || transicc.isEmpty())
        QSKIP("icc-profiles-free, libgs-common or liblcms2-utils missing");
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, ti3.toLocal8Bit().constData());
    QVERIFY(it8);
    const int count = cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS");
    QCOMPARE(count, 1617);
    const char *fields[4] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    // 33 x 49 is 1617, so the patches fill the grid without a gap.
    const int rows = 33, columns = 49;
    ChartDefinition chart;
    chart.chartName = QStringLiteral("FOGRA39L");
    chart.sheetCount = 1;
    chart.previewProfile = QStringLiteral("Preview.icc");
    ChartSheet sheet;
    sheet.width = 32000;
    sheet.height = 23000;
    sheet.areaCount = 1;
    sheet.areas[0] = {rows, columns, count};
    sheet.areaGeometry[0] = {1000, 1000, 550, 550, 600, 600};
    QByteArray input;
    for (int i = 0; i < count; ++i) {
        ChartPatch p;
        p.id = i + 1;
        // Row by row in reading order: i = 100 gives row 2 and column 2. The data set therefore
        // has the order of the input lines, and line i of transicc's answer belongs to patch i.
        p.row = i / columns;
        p.column = i % columns;
        p.colorFormat = ColorFormatCmyk;
        for (int c = 0; c < 4; ++c) {
            p.deviceValues[size_t(c)] = float(cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, fields[c])));
            // The tool gets the same values that go into the chart, with four decimals, so
            // rounding of the input cannot explain a difference. One line holds the four channels
            // of a patch.
            input += QByteArray::number(p.deviceValues[size_t(c)], 'f', 4) + (c < 3 ? " " : "\n");
        }
        sheet.patches.append(p);
    }
    cmsIT8Free(it8);
    sheet.patchCount = quint32(count);
    chart.sheets = {sheet};
    chart.chartPatchCount = count;
    Fixture f;
    // The copy carries the bare name the chart gives as its preview profile and lies beside the
    // chart, since a path to the system folder would not be accepted.
    QVERIFY(QFile::copy(profile, f.path(QStringLiteral("Preview.icc"))));
    const QString file = writeChart(f, QStringLiteral("FOGRA39L.cdx"), chart);
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    CQSDataCenter *dc = f.model.dataCenter;
    QCOMPARE(dc->patchSheet.size(), count);

    // Intent 3 is absolute colorimetric, so the paper's own colour stays in the XYZ values instead
    // of being scaled to the white point.
    const QVector<QVector<double>> xyz =
        numberRows(runTool(transicc, {"-t3", "-i", profile, "-o", "*XYZ", "-n"}, input));
    QCOMPARE(xyz.size(), count);
    double worst = 0;
    QByteArray xyzInput;
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < 3; ++c)
            worst = qMax(worst, qAbs(double(dc->xyz[0][3 * i + c]) - xyz[i][c]));
        // The second run starts from the window's own XYZ and not from the tool's. A difference in
        // the first step is thus not counted again in the check of the screen colours.
        xyzInput += QByteArray::number(dc->xyz[0][3 * i], 'f', 4) + ' ' + QByteArray::number(dc->xyz[0][3 * i + 1], 'f', 4)
                    + ' ' + QByteArray::number(dc->xyz[0][3 * i + 2], 'f', 4) + '\n';
    }
    qInfo("slot-0 XYZ against transicc -t3: largest difference %.4f", worst);
    QVERIFY2(worst <= 0.05, qPrintable(QString::number(worst)));

    // Intent 1 with black point compensation is relative colorimetric, the way the frame colours
    // are compared.
    const QVector<QVector<double>> rgb =
        numberRows(runTool(transicc, {"-t1", "-b", "-i", "*XYZ", "-o", "*sRGB", "-n"}, xyzInput));
    QCOMPARE(rgb.size(), count);
    double worstRgb = 0;
    for (int i = 0; i < count; ++i) {
        const QColor frame = f.model.chartView->pages[0]->frameItem(uint(i))->brush().color();
        // transicc's float output runs outside 0..255 for colours beyond sRGB; a screen
        // colour is clipped.
        auto clip = [](double v) { return qBound(0.0, v, 255.0); };
        worstRgb = std::max({worstRgb, qAbs(frame.red() - clip(rgb[i][0])), qAbs(frame.green() - clip(rgb[i][1])),
                             qAbs(frame.blue() - clip(rgb[i][2]))});
    }
    qInfo("frame colours against transicc -t1 -b to sRGB: largest difference %.2f", worstRgb);
    // One step of an 8-bit channel is allowed, because the frame's colour is made of whole numbers
    // and the tool's values are not.
    QVERIFY2(worstRgb <= 1.0, qPrintable(QString::number(worstRgb)));
}

void TestChartView::fograStripThroughTextImport()
{
    // ArgyllCMS's FograStrip3_3 layout through the text import, saved in the suite's own
    // format, opens with every patch on its page.
    const QString ti2 = QStringLiteral("/usr/share/color/argyll/ref/FograStrip3_3.ti2");
    if (!QFileInfo::exists(ti2))
        QSKIP("argyll-ref missing");
    ChartDefinition chart;
    // Returns 0 on success and fills the chart; the import needs neither a model nor a window.
    QCOMPARE(CIODataFile::importTextChart(chart, ti2), 0);
    QVERIFY(!chart.sheets.isEmpty());
    int patches = 0;
    for (const ChartSheet &sheet : chart.sheets)
        patches += int(sheet.patchCount);
    QVERIFY(patches > 0);
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("FograStrip3_3.cdx"), chart);
    QVERIFY(!file.isEmpty());
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    QCOMPARE(f.model.dataCenter->patchSheet.size(), patches);
    QCOMPARE(window.pageCount, chart.sheets.size());
    // Adds up the sheet pages alone. The overview lies in the same list behind them and holds
    // every patch once more, so including it would double the sum.
    int onPages = 0;
    for (int p = 0; p < window.pageCount; ++p)
        onPages += f.model.chartView->pages[p]->patchItemCount();
    QCOMPARE(onPages, patches);
    qInfo("FograStrip3_3: %d patches on %d sheets", patches, window.pageCount);
}

void TestChartView::smoothSpectraAgainstSpec2cie()
{
    // Raw records of smooth reflectance spectra: slot 1's XYZ (M1, D50, 2 degrees) is
    // what ArgyllCMS's spec2cie makes of the same spectra.
    const QString spec2cie = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    if (spec2cie.isEmpty())
        QSKIP("ArgyllCMS missing");
    Fixture f;
    CQSDataCenter *dc = f.model.dataCenter;
    const ChartDefinition chart = cmykChart(1, 3, 4);
    QVERIFY(!writeChart(f, QStringLiteral("Smooth.cdx"), chart).isEmpty());
    // The sine keeps the reflectance between 0.1 and 0.9, and the patch number shifts the curve
    // and changes its period. Both the records and the tool's input are made with it, so the two
    // sides see the same spectra.
    auto reflectance = [](int patch, int band) { // band 0 = 360 nm
        return 0.5 + 0.4 * std::sin((band + patch * 2.7) / (4.0 + patch % 3));
    };
    MeasurementDefinition m;
    m.deviceType = 1;
    m.sheetCount = 1;
    MeasurementSheet sheet;
    // A measurement's k-th record is the data set's patch k.
    for (const ChartPatch &p : chart.sheets[0].patches) {
        MeasuredPatch mp;
        mp.index = sheet.patches.size();
        mp.area = p.area;
        mp.row = p.row;
        mp.column = p.column;
        // The spectrum follows the record's index and not the row and column, so the reversed
        // order of the chart's patches has no effect on the comparison.
        const int patch = mp.index;
        // The 152 values are four blocks of 38 bands. This loop fills the first three, up to 113,
        // and the next one fills 114 to 151; all four hold the same spectrum, so the result does
        // not depend on the block that is read.
        for (int block = 0; block < 3; ++block)
            for (int band = 0; band < 38; ++band)
                mp.raw[size_t(block * 38 + band)] = float(reflectance(patch, band));
        for (int band = 114; band < 152; ++band)
            mp.raw[size_t(band)] = float(reflectance(patch, band - 114));
        sheet.patches.append(mp);
    }
    sheet.patchCount = sheet.patches.size();
    sheet.measuredCount = sheet.patchCount;
    m.sheets.append(sheet);
    dc->measurement = m;
    const QString file = f.path(QStringLiteral("Smooth_0001.mdl"));
    QCOMPARE(dc->saveMeasurementFile(file, false), 0);
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    QVERIFY(f.model.chartView->hasMeasurement());
    QCOMPARE(dc->xyz.value(1).size(), 12 * 3);

    // The header has to agree with the data below: 36 bands from 380 to 730 nm in steps of 10, and
    // 44 fields, namely the id, 4 inks, 3 XYZ values and 36 bands.
    QString ti3 = QStringLiteral("CTI3\n\nDESCRIPTOR \"smooth\"\nORIGINATOR \"test\"\nKEYWORD \"DEVICE_CLASS\"\n"
                                 "DEVICE_CLASS \"OUTPUT\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\n"
                                 "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.0\"\n"
                                 "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.0\"\n"
                                 "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.0\"\nCOLOR_REP \"CMYK_XYZ\"\n\n"
                                 "NUMBER_OF_FIELDS 44\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z");
    for (int band = 0; band < 36; ++band)
        ti3 += QStringLiteral(" SPEC_%1").arg(380 + 10 * band);
    ti3 += QStringLiteral("\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 12\nBEGIN_DATA\n");
    for (int i = 0; i < 12; ++i) {
        ti3 += QStringLiteral("%1 0 0 0 0 0 0 0").arg(i + 1);
        // Band 0 is 360 nm, so 380 nm is band 2 and 730 nm is band 37. The factor 100 goes with
        // the SPECTRAL_NORM of 100, while the records hold fractions of 1.
        for (int band = 2; band < 38; ++band)
            ti3 += QStringLiteral(" %1").arg(100.0 * float(reflectance(i, band)), 0, 'f', 5);
        ti3 += QLatin1Char('\n');
    }
    ti3 += QStringLiteral("END_DATA\n");
    QFile in(f.path(QStringLiteral("in.ti3")));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(ti3.toLatin1());
    // Closing writes out what is still buffered; the tool started next would otherwise read an
    // incomplete file.
    in.close();
    QProcess p;
    p.start(spec2cie, {"-i", "D50", "-o", "1931_2", in.fileName(), f.path(QStringLiteral("out.ti3"))});
    QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, f.path(QStringLiteral("out.ti3")).toLocal8Bit().constData());
    QVERIFY(it8);
    double worst = 0;
    for (int i = 0; i < 12; ++i) {
        // Both sides use a scale where white has a Y of 100. Little CMS expects 1 for it, so all
        // values are divided by 100 before the step to Lab.
        cmsCIEXYZ argyll{cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, "XYZ_X")) / 100.0,
                         cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, "XYZ_Y")) / 100.0,
                         cmsIT8GetDataRowColDbl(it8, i, cmsIT8FindDataFormat(it8, "XYZ_Z")) / 100.0};
        cmsCIEXYZ ours{dc->xyz[1][3 * i] / 100.0, dc->xyz[1][3 * i + 1] / 100.0, dc->xyz[1][3 * i + 2] / 100.0};
        cmsCIELab a, b;
        cmsXYZ2Lab(cmsD50_XYZ(), &a, &argyll);
        cmsXYZ2Lab(cmsD50_XYZ(), &b, &ours);
        // The largest colour difference of the twelve patches counts, so a single bad patch cannot
        // be hidden by an average.
        worst = qMax(worst, cmsCIE2000DeltaE(&a, &b, 1, 1, 1));
    }
    cmsIT8Free(it8);
    qInfo("slot-1 XYZ against spec2cie -i D50 -o 1931_2: largest dE00 %.4f", worst);
    QVERIFY2(worst <= 0.05, qPrintable(QString::number(worst)));
}

// Writes pictures for people to look at into build/screens of the source folder, where they remain
// after the run. The test checks that the rendered pages could be saved and does not judge their
// content.
void TestChartView::screenshots()
{
    const QString folder = QStringLiteral(QS_SOURCE_DIR "/build/screens");
    QDir().mkpath(folder);
    Fixture f;
    const QString file = writeChart(f, QStringLiteral("Three.cdx"), cmykChart(3, 6, 8));
    CQSVisualizeWindow window(&f.model);
    QVERIFY(window.OpenFile(file, 0));
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CQSChartView *cv = f.model.chartView;
    // Draws a page's scene into an image of twice its size, with a wider margin left and right. A
    // QVERIFY in here leaves only the lambda: the test is marked as failed, but the following
    // pictures are still made.
    auto grab = [&](CQSGraphicsView *page, const QString &name) {
        QGraphicsScene *scene = page->scene();
        const QRectF r = scene->itemsBoundingRect().adjusted(-40, -10, 40, 10);
        QImage image(r.size().toSize() * 2, QImage::Format_RGB32);
        image.fill(Qt::darkGray);
        QPainter painter(&image);
        scene->render(&painter, QRectF(), r);
        // The painter has to let go of the image before it is saved.
        painter.end();
        QVERIFY(image.save(folder + '/' + name));
    };
    grab(cv->overviewPage, QStringLiteral("chartview_overview.png"));
    // Measured-looking fills on half the first page, the rest checkerboard; one row group.
    cv->refreshPage(0);
    // A page has 6 x 8 = 48 patches, so 24 is half of it. The ramps stay in range: at i = 23 red
    // is 230 and green is 25.
    for (int i = 0; i < 24; ++i) {
        const float rgb[3] = {float(i * 10), float(255 - i * 10), 128};
        cv->setPatchColor(i, rgb);
    }
    // With eight patches in a row, 17 lies in the third row of the first sheet, the last one that
    // was given colours.
    cv->pages[0]->showPatchGroup(17);
    grab(cv->pages[0], QStringLiteral("chartview_rowgroup_checkerboard.png"));
    window.grab().save(folder + QStringLiteral("/chartview_window.png"));
}

QTEST_MAIN(TestChartView)
#include "tst_chartview.moc"
