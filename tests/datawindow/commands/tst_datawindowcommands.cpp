/*
 * Drives the data window and its dialogs the way a person would, over a model that lives in a
 * temporary folder, and checks the files, widgets and model state that result. A test builds a
 * model fixture, writes the templates or charts it needs into it, and then opens a window or
 * dialog on that model. Modal dialogs block the call that opens them, so their answers are queued
 * before the click or command that brings them up, nested where one dialog leads to the next.
 * Tests that write and read the suite's own chart files first make the test program answer to the
 * suite's application name. Tests using installed ICC characterisation data, ArgyllCMS or xmllint
 * skip, or leave out that part, when those are absent.
 */
#include "../../replacecheck.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/datawindowneighbours.h"
#include "core/measureinterfaces.h"
#include "core/windowdialogs.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/illuminantspectrum.h"
#include "datawindow/chartview/cqschartview.h"
#include "core/settingtemplatevalues.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsexportreferencedialog.h"
#include "datawindow/frame/cqsfilterdialog.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/importmatching.h"
#include "../support/proofchart.h"
#include "../analysisfixture.h"
#include "widgets/mycustomabchart.h"
#include "ui_filterdialog.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTextEdit>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTabBar>
#include <QTableView>
#include <QTreeWidget>
#include <QToolBar>
#include <QHeaderView>
#include <QClipboard>
#include <QTreeView>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTranslator>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <functional>
#include <limits>
#include <random>
#include <utility>

#include "../dialoganswers.h"

namespace {

// The order of the members matters. The model is built last, from the address of the argument
// list, and destroyed first, so both the argument list and the folder on disk outlive it. Fixtures
// derived from this one get the same guarantee, because a base is built before and destroyed after
// the members of the derived struct.
struct Fixture
{
    // A fresh folder per fixture that is removed with it. It starts empty, so templates, settings
    // and charts exist in a test just as far as that test writes them or points the working folder
    // elsewhere.
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    Fixture()
    {
        // Shipped files (below System/) and the user's files (below Data/) are looked up under two
        // folders that are the same place here. Tests that need the real shipped templates
        // redirect the working folder to the source tree afterwards and leave the user folder
        // temporary, so that what the program writes for the user does not land in the source
        // tree.
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
        (void)model.dataCenter->buildVocabulary(); // always 0
    }
    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }
    // Slot 0 as a chart of the given device values.
    void setChart(const QVector<float> &values, int channels)
    {
        CQSDataCenter *dc = model.dataCenter;
        // The slots have to exist before they are indexed below. Asking for slot 1 also makes slot
        // 0 available, and the averaging test relies on the same call to fill slot 1.
        dc->ensureSlot(1);
        dc->slotHeaders[0].deviceChannelCount = channels;
        dc->deviceValues[0] = values;
        QVector<qint32> ids;
        // Values lie patch after patch, so the patch count is the value count divided by the
        // channels: 8 values with 4 channels give patches 1 and 2, and 12 values with 6 channels
        // give 2 patches as well. The division drops an incomplete last patch, and the channel
        // count must not be 0.
        for (int i = 0; i < values.size() / channels; ++i)
            ids.append(i + 1);
        dc->patchIds[0] = ids;
    }
    // Writes a chart through the model's data centre and returns its path; callers treat an empty
    // string as failure. With `measured` set, the tests find a measurement named Proof_00001.mdl
    // in the same folder, and `height` is the flat reflectance of its spectra.
    QString writeProofChart(const QString &folder, bool measured = false, float height = 0.2f)
    {
        return ProofChart::write(model.dataCenter, folder, QStringLiteral("Proof.xml"), measured, 1, height);
    }
};

// The suite's own files name the program that wrote them; for the time of a test that
// writes and reads them the test program answers to that name.
struct SuiteName
{
    // Taken by the member initialiser, which runs before the constructor body replaces the name,
    // so the destructor can put the earlier name back. The tests declare this object ahead of the
    // fixture and the window, which keeps the name in force until both of those are gone.
    const QString before = QCoreApplication::applicationName();
    SuiteName() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    ~SuiteName() { QCoreApplication::setApplicationName(before); }
};

// Neighbours that record what the data window hands over.
struct RecordingNeighbours : DataWindowNeighbours, MeasureWindowAccess
{
    // The result handed back for a calibration. The light measurement test sets 5 for a
    // calibration that fails and 0 for one that works, and counts the attempts separately below.
    int calibration = 0;
    int calibrations = 0;
    int lightMeasurements = 0;
    // As an instrument hands a reading over: once.
    mutable QVector<float> record;
    // The hand-offs in the order they arrive. A single list for printing, transfer and upload lets
    // one comparison check the order and the arguments together.
    QStringList calls;
    int calibrateForIlluminant() override
    {
        ++calibrations;
        return calibration;
    }
    int performUserIlluminantMeasurement() override
    {
        ++lightMeasurements;
        return 0;
    }
    QVector<float> measuredRawRecord(int row) const override
    {
        // The exchange empties the record as it is read, which is why the member is mutable in a
        // const method. A second call for row 0, or a call for another row, gets an empty vector.
        // A window that needs the reading again after a cancelled save therefore has to have kept
        // it itself.
        return row == 0 ? std::exchange(record, QVector<float>()) : QVector<float>();
    }
    // Collects true when the readings are to be held back from the chart and false when they are
    // released, so a test can see that a hold was also ended.
    QList<bool> holds;
    void setHoldResults(bool hold) override { holds << hold; }
    int directPrinting(const QString &printFile) override
    {
        calls << QStringLiteral("print ") + printFile;
        return 0;
    }
    int dataTransfer() override
    {
        calls << QStringLiteral("transfer");
        return 0;
    }
    int machineCalibration() override
    {
        calls << QStringLiteral("upload");
        return 0;
    }
};

// Creates the parent folders as well, so tests can name a path several levels deep in an empty
// fixture. The file is closed when the function returns, and the content is on disk for whoever
// opens it next. A QVERIFY that fails in here marks the test as failed but leaves just this
// function; the caller runs on.
void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// A filter template with the elements the filter dialog tests rely on: an English name, an empty
// comment, the group and a comma-separated list of patch keys. The three texts go in with a single
// arg() call, so a percent sign in one of them is not taken for a placeholder of the next. They
// are inserted unescaped and must already be valid XML text.
QByteArray filterTemplate(const QString &name, const QString &group, const QString &attributes)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Environment><Application>ZEP"
                          "</Application></Environment></Header><FilteringSetting><Info><EN><Name>%1</Name><Comment/>"
                          "</EN></Info><FilterGroup>%2</FilterGroup><FilterAttributes>%3</FilterAttributes>"
                          "</FilteringSetting></Data>\n")
        .arg(name, group, attributes)
        .toUtf8();
}

// Returns the CMYK values of the installed characterisation file as one flat list, four per row in
// the order C, M, Y, K. The list is empty when the file cannot be loaded, so callers either check
// for the file first or compare the size.
QVector<float> fogra39DeviceValues(QVector<float> *lab = nullptr)
{
    QVector<float> values;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, "/usr/share/color/icc/FOGRA39L.ti3");
    if (!it8)
        return values;
    const int rows = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    const char *columns[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    for (int r = 0; r < rows; ++r) {
        // The columns are found by their field name, not by position, so the order in which the
        // file lists its fields has no influence on the result.
        for (const char *c : columns)
            values.append(float(cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, c))));
    }
    Q_UNUSED(lab)
    cmsIT8Free(it8);
    return values;
}

// Builds a small CGATS text. `properties` must be empty or end in a line feed, since it is placed
// directly before NUMBER_OF_FIELDS. The field count comes from splitting `format` at blanks, so
// the names must be separated by exactly one: "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A
// LAB_B" gives 8. The rows go in as they are, which lets a test pass a row with too few cells.
QByteArray cgats(const QString &properties, const QString &format, const QStringList &rows, bool withSets = true)
{
    QString text = QStringLiteral("CGATS.17\n") + properties + QStringLiteral("NUMBER_OF_FIELDS %1\nBEGIN_DATA_FORMAT\n%2\n"
                                                                             "END_DATA_FORMAT\n")
                                                                  .arg(format.split(QLatin1Char(' ')).size())
                                                                  .arg(format);
    // Leaving the count out produces a file whose number of rows is not stated, one of the faults
    // the import dialog has to refuse.
    if (withSets)
        text += QStringLiteral("NUMBER_OF_SETS %1\n").arg(rows.size());
    text += QStringLiteral("BEGIN_DATA\n") + rows.join(QLatin1Char('\n')) + QStringLiteral("\nEND_DATA\n");
    return text.toUtf8();
}

// A command-line data window over the shipped templates, for the three runs below.
struct ThreeRuns : Fixture
{
    const SuiteName suite;
    // Initialising this member runs prepare() after the base fixture exists and before the window
    // below is constructed. The window is thus built on a model that is already in command-line
    // mode and already looks at the shipped files. Moving it below the window would change what
    // the window's constructor sees.
    const bool prepared = prepare();
    CQSVisualizeWindow window{&model};
    // Returns a value just so that it can serve as a member initialiser. Only the working folder
    // moves to the source tree; the user data folder stays in the temporary directory, where the
    // charts and exports are written.
    bool prepare()
    {
        model.commandLineMode = true;
        model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        return true;
    }
    // The three runs written and selected; false when that failed (and the test with it).
    bool selectRuns();
};

// Three measurements of the proof chart (flat spectra of 0.2, 0.3 and 0.4 on patch 0)
// in the data list, all three selected; the shown measurement is "shown.qn2".
void selectThreeRuns(CQSVisualizeWindow &window, CQSDataCenter *dc)
{
    // The chart folder has to lie below the window's own measurement folder, because the data list
    // shows files from there and the selection is made in that list.
    const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
    const float heights[] = {0.2f, 0.3f, 0.4f};
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        QVERIFY(!ProofChart::write(dc, folder, QStringLiteral("Proof.cdx"), true, 1, heights[i]).isEmpty());
        // Named as runs of the chart: a measurement finds its chart by the name before "_".
        names << QStringLiteral("Proof_R%1.mdl").arg(i + 1);
        // Each round writes its measurement as Proof_00001.mdl, so it is renamed before the next
        // round starts. The result is Proof_R1.mdl, Proof_R2.mdl and Proof_R3.mdl, and the part
        // before the underscore is still the chart's name.
        QVERIFY(QFile::rename(folder + QStringLiteral("/Proof_00001.mdl"), folder + QLatin1Char('/') + names.last()));
    }
    dc->measurementFilePath = QStringLiteral("shown.qn2");

    QTreeView *tree = window.ui->treeChartList;
    window.dataListModel->setRootPath(folder);
    // The file system model reads folders in the background. The test polls until the last file
    // has an index before it selects by index, because selecting an invalid index would leave the
    // selection short without an error.
    QTRY_VERIFY(window.dataListModel->index(folder + QStringLiteral("/Proof_R3.mdl")).isValid());
    for (const QString &name : qAsConst(names))
        tree->selectionModel()->select(window.dataListModel->index(folder + QLatin1Char('/') + name),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(window.checkSelectedMeasurementFiles());
}

// A failing check inside the void helper above leaves only that helper. This wrapper turns the
// state of the running test into a return value, so the test function can stop as well instead of
// averaging an incomplete selection.
bool ThreeRuns::selectRuns()
{
    selectThreeRuns(window, model.dataCenter);
    return !QTest::currentTestFailed();
}

// Runs an ArgyllCMS tool in `folder`; its output goes into the failure text.
void runArgyll(const QString &tool, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    // The tools receive base names or file names as arguments; the working directory makes sure
    // that whatever they write relative to it ends up in the temporary folder.
    process.setWorkingDirectory(folder);
    process.start(tool, arguments);
    QVERIFY(process.waitForFinished(30000));
    // The exit status is looked at before the exit code, because the exit code of a crashed
    // process means nothing. On failure the tool's standard output and error output become the
    // message of the failed check.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             (process.readAllStandardOutput() + process.readAllStandardError()).constData());
}

// The L*a*b* of each row of a CGATS file: its LAB columns, or its XYZ (0-100, D50).
QVector<cmsCIELab> labRows(const QString &file)
{
    // Stays empty when the file cannot be loaded, so callers compare the number of rows before
    // they compare colours.
    QVector<cmsCIELab> rows;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(file).constData());
    if (!it8)
        return rows;
    // Little CMS answers a search for a missing column with a negative index. A file that has LAB
    // columns is read directly, and one without them is taken to have XYZ columns.
    const bool lab = cmsIT8FindDataFormat(it8, "LAB_L") >= 0;
    const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < sets; ++r) {
        cmsCIELab value;
        if (lab) {
            value = {cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "LAB_L")),
                     cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "LAB_A")),
                     cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "LAB_B"))};
        } else {
            // Files hold XYZ scaled to 100 for white while Little CMS expects 1, hence the
            // division: a Y of 50 becomes 0.5. The conversion then uses the D50 white, so the
            // result can be compared with L*a*b* read directly from another file.
            const cmsCIEXYZ xyz{cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "XYZ_X")) / 100,
                                cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "XYZ_Y")) / 100,
                                cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "XYZ_Z")) / 100};
            cmsXYZ2Lab(cmsD50_XYZ(), &value, &xyz);
        }
        rows.append(value);
    }
    cmsIT8Free(it8);
    return rows;
}

// The tool bar button of a tool, pressed as a person presses it.
void pressTool(CQSVisualizeWindow &window, const QString &tool)
{
    // Tools are identified by the data stored in their action, not by the button text, which may
    // be translated. The click goes to the button the tool bar made for the action, so this also
    // covers the path from button to action that a plain trigger() would bypass. A name that
    // matches no action fails the test.
    for (QAction *action : qAsConst(window.toolActions)) {
        if (action->data().toString() != tool)
            continue;
        QWidget *button = window.ui->toolBar->widgetForAction(action);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        return;
    }
    QFAIL(qPrintable(QStringLiteral("no tool ") + tool));
}

// The proof chart measured flat at `percent` reflectance in every patch, as a spectral
// CGATS file that names its condition.
QByteArray proofSpectra(const QString &source, int percent)
{
    // The header has 5 device fields followed by one field per band: 380 to 730 nm in steps of 10
    // is 36 bands, together 41 fields. The loop that builds the rows has to run over the same
    // wavelengths, or the cells no longer fit the field count.
    QString format = QStringLiteral("SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K");
    for (int w = 380; w <= 730; w += 10)
        format += QStringLiteral(" SPEC_%1").arg(w);
    QStringList rows;
    for (int i = 0; i < 6; ++i) {
        // Six patches with cyan at 0, 20, 40, 60, 80 and 100 and the other inks at 0. Import
        // matches rows by these device values, so they have to agree with the proof chart; a
        // changed chart needs changed values here.
        QString row = QStringLiteral("%1 %2 0 0 0").arg(i + 1).arg(20 * i);
        for (int w = 380; w <= 730; w += 10)
            row += QStringLiteral(" %1").arg(percent);
        rows << row;
    }
    return cgats(QStringLiteral("MEASUREMENT_SOURCE \"%1\"\nILLUMINANT \"D50\"\nOBSERVER \"2°\"\n").arg(source), format,
                 rows);
}

// L* of a flat reflectance (Y = 100 r, relative to the white).
double flatLightness(double r)
{
    // The cube-root branch of the CIE L* formula, which holds for reflectances above about 0.009.
    // A reflectance of 0.5 gives 116 × 0.7937 − 16 = 76.07 and 0.2 gives 51.84, the values the
    // import tests expect to read in the patch window.
    return 116.0 * std::cbrt(r) - 16.0;
}

// The data list's row of `path` becomes current, as a click on it makes it.
void clickInDataList(CQSVisualizeWindow &window, const QString &path)
{
    // Waits for the file model to know the path, since a file written a moment ago may not be
    // listed yet. Setting the current index makes the window open the entry, and the comparison
    // confirms that it has done so before the caller goes on.
    QTRY_VERIFY(window.dataListModel->index(path).isValid());
    window.ui->treeChartList->setCurrentIndex(window.dataListModel->index(path));
    QCOMPARE(window.currentPath, path);
}

// What the patch window shows: the conditions whose columns are visible, the ticked
// one, and each visible column's L* text.
struct PatchWindowState
{
    QList<int> shown;
    // Stays at -1 when no condition is ticked. If several were ticked the last one would be
    // recorded, so a test compares this together with the list of visible columns.
    int ticked = -1;
    QStringList lightness;
};

PatchWindowState patchWindowState(CQSVisualizeWindow &window)
{
    PatchWindowState state;
    QTreeWidget *tree = window.ui->treeWidgetData;
    QTreeWidgetItem *conditions = tree->topLevelItem(0);
    // The row is looked up by its names from the top level down rather than by position, so added
    // or moved rows in the tree do not disturb the tests.
    QTreeWidgetItem *l = window.dataTreeItem({QStringLiteral("Color"), QStringLiteral("L*a*b*"), QStringLiteral("L*")});
    // Condition c sits in tree column c + 1, because column 0 holds the row names: M1, condition
    // 1, is column 2. The tick is read before hidden columns are skipped, so a condition ticked in
    // a hidden column is still noticed.
    for (int c = 0; c < 16; ++c) {
        if (conditions && conditions->checkState(c + 1) == Qt::Checked)
            state.ticked = c;
        if (tree->isColumnHidden(c + 1))
            continue;
        state.shown << c;
        // A missing L* row yields a question mark instead of a shorter list. The texts stay
        // parallel to the visible conditions, and the question mark converts to 0, which fails the
        // lightness checks.
        state.lightness << (l ? l->text(c + 1) : QStringLiteral("?"));
    }
    return state;
}

} // namespace

// Each test function builds its own model and windows, so the tests do not depend on one another's
// files. Functions ending in _data supply the rows for the function of the same name without that
// ending. The tests reach directly into window members such as currentPath and toolActions, so
// renaming those members means changing the tests too.
class tst_DataWindowCommands : public QObject
{
    Q_OBJECT
private slots:
    // Switches Qt's standard paths to separate test locations for the whole run, so settings and
    // files looked up through them do not touch those of the person running the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // ---- Matching imported rows to chart patches ----
    void matchRows_data()
    {
        // In the expected list the position stands for the chart patch and the value for the row
        // of the file that serves it, counted from 0. A patch without a row adds no entry, so a
        // list shorter than the chart means that something stayed unmatched.
        QTest::addColumn<QVector<float>>("chart");
        QTest::addColumn<QVector<float>>("rows");
        QTest::addColumn<QVector<int>>("expected");
        // One channel keeps the cases readable.
        QTest::newRow("same order") << QVector<float>{0, 50, 100} << QVector<float>{0, 50, 100} << QVector<int>{0, 1, 2};
        // Chart value 0 is in file row 1, 50 in row 2 and 100 in row 0, which gives 1, 2, 0. The
        // reverse mapping, from row to patch, would be 2, 0, 1, so this case also shows a mix-up
        // of the two directions.
        QTest::newRow("shuffled") << QVector<float>{0, 50, 100} << QVector<float>{100, 0, 50} << QVector<int>{1, 2, 0};
        // Two equal rows serve two equal patches, one each, in file order.
        QTest::newRow("equal rows one to one")
            << QVector<float>{20, 20, 40} << QVector<float>{40, 20, 20} << QVector<int>{1, 2, 0};
        // A row taken once is not offered again: the second patch stays without a row.
        QTest::newRow("row used once") << QVector<float>{20, 20} << QVector<float>{20, 70} << QVector<int>{0};
        // The difference is taken in single precision: 10.1f - 10 lies just above 0.1f.
        QTest::newRow("within tolerance") << QVector<float>{10} << QVector<float>{10.09f} << QVector<int>{0};
        // Written as a float, 10.1 is about 10.1000004, so the difference from 10 is about
        // 0.1000004, more than the 0.1f limit of about 0.1000000. The patch stays unmatched
        // although the decimal numbers suggest a difference of exactly the limit.
        QTest::newRow("single precision") << QVector<float>{10} << QVector<float>{10.1f} << QVector<int>{};
        QTest::newRow("beyond tolerance") << QVector<float>{10} << QVector<float>{10.2f} << QVector<int>{};
        // Matching takes the first free row within the tolerance, not the nearest one. Row 0 is
        // 0.05 away and is used although row 1 is an exact hit.
        QTest::newRow("first free row wins") << QVector<float>{5} << QVector<float>{5.05f, 5.0f} << QVector<int>{0};
        // Rows that fit no patch are passed over: the chart's 50 is served by row 2, and 0, 25 and
        // 75 stay unused. Whether such a surplus is acceptable is decided separately by the
        // verdict on the counts.
        QTest::newRow("more rows") << QVector<float>{50} << QVector<float>{0, 25, 50, 75} << QVector<int>{2};
        QTest::newRow("no rows") << QVector<float>{50} << QVector<float>{} << QVector<int>{};
        // A comparison with NaN is false, so a row whose value is no number must not count as
        // within the tolerance. A test written as "not farther than the limit" would accept it and
        // return 0 here instead of 1.
        QTest::newRow("row without a number")
            << QVector<float>{50} << QVector<float>{std::numeric_limits<float>::quiet_NaN(), 50} << QVector<int>{1};
    }
    void matchRows()
    {
        QFETCH(QVector<float>, chart);
        QFETCH(QVector<float>, rows);
        QFETCH(QVector<int>, expected);
        QCOMPARE(ImportMatching::matchRows(chart, rows, 1), expected);
    }

    void matchRowsComparesEveryChannel()
    {
        // The first channel agrees everywhere; only the second tells the rows apart.
        const QVector<float> chart{0, 10, 0, 20, 0, 30};
        // The rows are (0, 30), (0, 10) and (0, 20) against the patches (0, 10), (0, 20) and (0,
        // 30). A comparison that stopped after the first channel would pair them in file order and
        // return 0, 1, 2.
        const QVector<float> rows{0, 30, 0, 10, 0, 20};
        QCOMPARE(ImportMatching::matchRows(chart, rows, 2), (QVector<int>{1, 2, 0}));
    }

    void judge_data()
    {
        QTest::addColumn<int>("chart");
        QTest::addColumn<int>("file");
        QTest::addColumn<int>("matched");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("matchedOnly");
        QTest::addColumn<QString>("text");
        // The verdict needs three counts: patches in the chart, patches in the file and pairs
        // found. Equal counts pass when everything matched, a file with fewer patches is blocked
        // even if its rows all matched, and a larger file is accepted as "matched only" when the
        // whole chart was served. With 12 rows in the file and 8 of 10 patches served, the import
        // is blocked.
        QTest::newRow("equal, all") << 10 << 10 << 10 << false << false << "Selected file is matched with the chart.";
        QTest::newRow("equal, some") << 10 << 10 << 9 << true << false << "Only few patches are matching";
        QTest::newRow("fewer") << 10 << 9 << 9 << true << false << "less number of patches";
        QTest::newRow("more, all") << 10 << 12 << 10 << false << true << "only matched patches will be imported";
        QTest::newRow("more, some") << 10 << 12 << 8 << true << false << "the selected file cannot be imported";
    }
    void judge()
    {
        QFETCH(int, chart);
        QFETCH(int, file);
        QFETCH(int, matched);
        QFETCH(bool, blocked);
        QFETCH(bool, matchedOnly);
        QFETCH(QString, text);
        const ImportMatching::Verdict v = ImportMatching::judge(chart, file, matched);
        QCOMPARE(v.blocked, blocked);
        QCOMPARE(v.matchedOnly, matchedOnly);
        // Just a characteristic part of the message is compared, so the wording around it can
        // change without breaking the test, as long as the reason can still be told apart from the
        // others.
        QVERIFY2(v.message.contains(text), qPrintable(v.message));
    }

    // ---- The import dialog against real characterisation data ----
    void importDialogMatchesFogra_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<bool>("duplicate");
        QTest::addColumn<bool>("matches");
        // The chart is built from the FOGRA39L device values in each of these cases; the file
        // column names what is imported onto it. TR006 is expected to fit that chart completely,
        // while FOGRA29L is refused for having fewer patches.
        QTest::newRow("FOGRA39L") << "FOGRA39L.ti3" << false << false << true;
        QTest::newRow("FOGRA39L shuffled chart") << "FOGRA39L.ti3" << true << false << true;
        QTest::newRow("FOGRA39L two equal patches") << "FOGRA39L.ti3" << false << true << false;
        QTest::newRow("TR006") << "TR006.ti3" << false << false << true;
        QTest::newRow("FOGRA29L") << "FOGRA29L.ti3" << false << false << false;
    }
    void importDialogMatchesFogra()
    {
        QFETCH(QString, file);
        QFETCH(bool, shuffle);
        QFETCH(bool, duplicate);
        QFETCH(bool, matches);
        const QString path = QStringLiteral("/usr/share/color/icc/") + file;
        if (!QFileInfo::exists(path))
            QSKIP("icc-profiles-free is not installed");
        QVector<float> chart = fogra39DeviceValues();
        // 1617 patches with four inks each. This also catches a file that exists but could not be
        // loaded, because the helper then returns an empty list.
        QCOMPARE(chart.size(), 1617 * 4);
        if (shuffle) {
            QVector<int> order(1617);
            std::iota(order.begin(), order.end(), 0);
            // The generator has a fixed seed, so the shuffled chart is the same in each run on a
            // given standard library and a failure can be repeated. Patch i of the new chart takes
            // the values of the original row order[i].
            std::shuffle(order.begin(), order.end(), std::mt19937(7));
            QVector<float> shuffled;
            for (int i : order)
                shuffled += chart.mid(i * 4, 4);
            chart = shuffled;
        }
        if (duplicate) // patch 2 becomes a second paper white: one file row cannot serve both
            std::copy(chart.begin(), chart.begin() + 4, chart.begin() + 4);
        Fixture f;
        f.setChart(chart, 4);
        ImportMeasurementFileDialog dialog(&f.model, path);
        const QVector<int> rows = dialog.matchedPatches();
        if (!matches) {
            // A refused file hands out no row numbers at all, not even those that did match, so
            // nothing can be imported halfway by a caller that looks at the rows alone.
            QVERIFY(rows.isEmpty());
            QVERIFY(!dialog.importEnabled());
            if (file == QLatin1String("FOGRA29L.ti3"))
                QVERIFY(dialog.message().contains(QLatin1String("less number of patches")));
            return;
        }
        QCOMPARE(rows.size(), 1617);
        // The number of distinct rows equals the number of patches, so no row of the file was
        // given to two patches.
        QCOMPARE(QSet<int>(rows.begin(), rows.end()).size(), 1617);
        // Each patch got a row with its own device values.
        const QVector<float> fileValues = fogra39DeviceValues();
        // For patch p, rows[p] leads to the four values of its row in the file, which may differ
        // from the chart by up to 0.1 per ink. The lookup uses the FOGRA39L values in the TR006
        // case too, so that case holds only if the row numbers found in TR006 lead to the same
        // device values in FOGRA39L.
        for (int p = 0; p < rows.size(); ++p) {
            for (int c = 0; c < 4; ++c)
                QVERIFY(qAbs(fileValues[rows[p] * 4 + c] - chart[p * 4 + c]) <= 0.1f);
        }
        // The file states no measurement source: the user must choose before importing.
        QVERIFY(!dialog.importEnabled());
        QVERIFY(dialog.message().contains(QLatin1String("Unknown measure parameters")));
    }

    void importDialogRefusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        // Two sound rows, paper white and solid cyan, that fit the two-patch chart used below. A
        // case built from them fails for the one thing it changes in the file, not for its
        // colours.
        const QStringList rows{"1 0 0 0 0 95 0 -2", "2 100 0 0 0 55 -37 -50"};
        const QString cmyk = QStringLiteral("SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B");
        QTest::newRow("no NUMBER_OF_SETS") << cgats(QString(), cmyk, rows, false) << "Failed to load data.";
        // With an empty list the file states NUMBER_OF_SETS 0 and has an empty data block. It is
        // well formed but holds nothing to match, and is reported like a file that cannot be read.
        QTest::newRow("zero rows") << cgats(QString(), cmyk, {}) << "Failed to load data.";
        QTest::newRow("RGB file for a CMYK chart")
            << cgats(QString(), QStringLiteral("SAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B"),
                     {"1 0 0 0 95 0 -2", "2 255 0 0 55 60 50"})
            << "do not belong to the same color space";
        // Colour values alone (as a peer's CxF file holds them) cannot be matched with the
        // chart: that is the reason given, on a line of its own, not a missing condition.
        QTest::newRow("no device columns")
            << cgats(QString(), QStringLiteral("SAMPLE_ID LAB_L LAB_A LAB_B"), {"1 95 0 -2", "2 55 -37 -50"})
            << "Failed to load data.<br>The file holds no device values, so its patches cannot be matched with the "
               "chart's.";
        QTest::newRow("not CGATS") << QByteArray("\x89PNG\r\n\x1a\n garbage") << "Failed to load data.";
        // Device values are matched to the chart's as the file writes them: a cell that is
        // no number, or a row short of one, is named, never matched as 0 or shifted.
        QTest::newRow("decimal comma")
            << cgats(QString(), cmyk, {"1 0 0 0 0 95 0 -2", "2 1,5 0 0 0 55 -37 -50"})
            << "Failed to load data.<br>row 2, field CMYK_C: &quot;1,5&quot; is not a number.";
        QTest::newRow("row short of a cell")
            << cgats(QString(), cmyk, {"1 0 0 0 0 95 0 -2", "2 100 0 0 0 55 -37"})
            << "Failed to load data.<br>row 2 (line 9) holds 7 of its 8 cells and ends before field LAB_B.";
    }
    void importDialogRefusesBadFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        Fixture f;
        f.setChart({0, 0, 0, 0, 100, 0, 0, 0}, 4);
        writeFile(f.path(QStringLiteral("in.txt")), content);
        ImportMeasurementFileDialog dialog(&f.model, f.path(QStringLiteral("in.txt")));
        QVERIFY2(dialog.message().contains(text), qPrintable(dialog.message()));
        // A file refused for what it holds is not also asked about its condition.
        QVERIFY2(!dialog.message().contains(QLatin1String("no measurement source found")), qPrintable(dialog.message()));
        QVERIFY(!dialog.importEnabled());
        // After a refusal the dialog offers nothing to carry on with: Import is off, no rows are
        // handed out and the name is replaced by a dash.
        QVERIFY(dialog.matchedPatches().isEmpty());
        QCOMPARE(dialog.importName(), QStringLiteral(" - "));
    }

    void importDialogTakesTheFilesCondition()
    {
        Fixture f;
        f.setChart({0, 0, 0, 0, 100, 0, 0, 0}, 4);
        const QString cmyk = QStringLiteral("SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B");
        // The sample IDs 7 and 9 correspond to nothing in the chart, and the rows are in the
        // opposite order. Patch 0, paper, is found in row 1 and patch 1, cyan, in row 0, which
        // shows that the device values and not the IDs decide.
        writeFile(f.path(QStringLiteral("press.txt")),
                  cgats(QStringLiteral("MEASUREMENT_SOURCE \"M1\"\nILLUMINANT \"D50\"\nOBSERVER \"2°\"\n"), cmyk,
                        {"7 100 0 0 0 55 -37 -50", "9 0 0 0 0 95 0 -2"}));
        ImportMeasurementFileDialog dialog(&f.model, f.path(QStringLiteral("press.txt")));
        QVERIFY2(dialog.message().contains(QLatin1String("File is ready to Import.")), qPrintable(dialog.message()));
        QVERIFY(dialog.importEnabled());
        // The proposed name is the file's base name with the measurement condition the file states
        // as a suffix.
        QCOMPARE(dialog.importName(), QStringLiteral("press_M1"));
        // The rows go over even with equal counts, in chart order.
        QCOMPARE(dialog.matchedPatches(), (QVector<int>{1, 0}));
        qint32 condition[6] = {0, 0, 0, 0, 0, 0};
        // The return value tells whether the person had to choose the condition. The file stated
        // its own here, so the call returns false; in the test for a missing condition, where the
        // boxes were used, it returns true.
        QVERIFY(!dialog.applyChosenCondition(condition));
        QCOMPARE(dialog.chosenCondition()[0], 1); // M1
        QCOMPARE(dialog.chosenCondition()[1], 2);          // D50
        QCOMPARE(dialog.chosenCondition()[2], 0);
    }

    void importDialogAsksForMissingCondition()
    {
        Fixture f;
        f.setChart({0, 0, 0, 0, 100, 0, 0, 0}, 4);
        const QString cmyk = QStringLiteral("CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B");
        // Three rows for a chart of two patches: both patches are served and the row with 50 %
        // cyan is left over, so the dialog has to go into its "matched only" state. Nothing in the
        // header states a condition.
        writeFile(f.path(QStringLiteral("plain.txt")),
                  cgats(QString(), cmyk, {"0 0 0 0 95 0 -2", "100 0 0 0 55 -37 -50", "50 0 0 0 75 -20 -30"}));
        ImportMeasurementFileDialog dialog(&f.model, f.path(QStringLiteral("plain.txt")));
        QVERIFY(dialog.message().contains(QLatin1String("Unknown measure parameters")));
        // Offered under the file's own name: no condition to mark it with, so no mark.
        QCOMPARE(dialog.importName(), QStringLiteral("plain"));
        QVERIFY(dialog.isMatchedOnly());
        QVERIFY(!dialog.importEnabled());
        auto *condition = dialog.findChild<QComboBox *>(QStringLiteral("conditionComboBox"));
        auto *illuminant = dialog.findChild<QComboBox *>(QStringLiteral("observerIlluminantComboBox"));
        QVERIFY(condition->isEnabled() && illuminant->isEnabled());
        // The separator line between the 2° and 10° entries cannot be chosen.
        auto *items = qobject_cast<QStandardItemModel *>(illuminant->model());
        // The observer and illuminant share one list. Entry 17 separates the two observers, so the
        // entry chosen below at index 19 belongs to the 10° group.
        QVERIFY(!items->item(17)->isEnabled());
        // QComboBox emits its activated signal for a choice made by a person, not for an index set
        // from code, so the test calls the dialog's handler itself after each change.
        condition->setCurrentIndex(2);
        dialog.measConditionComboBoxChanged(2);
        // The measurement condition alone is not enough. Import becomes available once the
        // illuminant and observer are chosen as well.
        QVERIFY(!dialog.importEnabled());
        illuminant->setCurrentIndex(19);
        dialog.observerIlluminatComboBoxChanged(19);
        QVERIFY(dialog.importEnabled());
        qint32 chosen[6] = {0, 0, 0, 0, 0, 0};
        QVERIFY(dialog.applyChosenCondition(chosen));
        QCOMPARE(chosen[0], 2);
        QCOMPARE(chosen[1], 0); // A
        QCOMPARE(chosen[2], 1); // 10 degrees
        // Rows without SAMPLE_ID are numbered; matching went by device values alone.
        QCOMPARE(dialog.matchedPatches(), (QVector<int>{0, 1}));
    }

    // ---- Filter dialog ----
    void filterDialogLoadsTemplates()
    {
        Fixture f;
        const QString system = CQSFilterDialog::systemFilterFolder(&f.model);
        // The empty entry and the key "Unknown" are put in on purpose. The dialog has to drop both
        // without refusing the template, which leaves So_C, So_M and Gamut as the checked groups.
        writeFile(system + QStringLiteral("/A.lvs"), filterTemplate("Solids", "ALL", "So_C,So_M,,Gamut,Unknown"));
        writeFile(system + QStringLiteral("/B.lvs"), filterTemplate("Group", "Press", "WtPt"));
        writeFile(system + QStringLiteral("/Broken.lvs"), "<Data><FilteringSetting>");
        QStringList custom;
        // Starts at a number that is neither a list index nor the usual -1 for "none", so a dialog
        // that never reports its choice is noticed.
        int applied = -2;
        CQSFilterDialog::WindowLink link;
        // The link is how the dialog and the window talk: the dialog asks for the filter in use
        // when it opens, shares the list of custom patch names with the window, and reports the
        // chosen entry through the callback. Plain lambdas replace the window here.
        link.currentFilterIndex = [] { return 0; };
        link.customPatchNames = &custom;
        link.applyFilterIndex = [&applied](int index) { applied = index; };
        {
            // The dialog has a scope of its own because the results are handed over when it goes
            // away. The shared list and the callback value are therefore checked after the closing
            // brace.
            CQSFilterDialog dialog(&f.model, nullptr, link);
            QCOMPARE(dialog.size(), QSize(410, 492));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Filter Settings"));
            auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
            // The broken template is left out; Custom and the separator follow the shipped ones.
            QCOMPARE(combo->count(), 4);
            QCOMPARE(combo->itemText(0), QStringLiteral("Solids"));
            QCOMPARE(dialog.customEntryIndex(), 2);
            auto *items = qobject_cast<QStandardItemModel *>(combo->model());
            // Custom cannot be picked from the list. The dialog switches to it by itself when a
            // box is ticked or unticked, as the click further down shows.
            QVERIFY(!items->item(2)->isEnabled());
            QVERIFY(!items->item(3)->isEnabled());
            QCOMPARE(dialog.checkedGroups(), (QStringList{"So_C", "So_M", "Gamut"}));
            // The filter group "ALL" is shown as a dash, since it stands for no particular group;
            // the second template shows its group name.
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("groupNameLabel"))->text(), QStringLiteral("-"));
            auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addFilterpushButton"));
            auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("removeFilterpushButton"));
            QVERIFY(!add->isEnabled() && !remove->isEnabled());

            combo->setCurrentIndex(1);
            dialog.dialogFilterComboBoxActivated(1);
            QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("groupNameLabel"))->text(), QStringLiteral("Press"));
            QCOMPARE(combo->currentIndex(), 1); // loading a template does not switch to Custom

            // The click is aimed at the left end of the check box, where the indicator is. A click
            // at the centre, the default, can miss when the widget is wider than its indicator and
            // text, and Qt would then ignore it.
            QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("gamutCheckBox")), Qt::LeftButton, {}, QPoint(8, 11));
            QCOMPARE(combo->currentIndex(), 2);
            QVERIFY(add->isEnabled());
            QVERIFY(!remove->isEnabled());
        }
        // Closing on Custom hands over the checked keys in table order.
        QCOMPARE(custom, (QStringList{"WtPt", "Gamut"}));
        QCOMPARE(applied, 2);
    }

    void filterDialogUserTemplates()
    {
        Fixture f;
        const QString user = CQSFilterDialog::userFilterFolder(&f.model);
        writeFile(user + QStringLiteral("/Old.lvs"), filterTemplate("Old", "ALL", "So_K"));
        writeFile(user + QStringLiteral("/New.lvs"), filterTemplate("New", "ALL", "So_Y"));
        // One file is dated back by a day, because files written one after the other may carry the
        // same time. With a clear difference the order by time can be checked: the newer template
        // has the smaller index.
        QFile old(user + QStringLiteral("/Old.lvs"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        old.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
        old.close();
        // An entry that leads outside the user folder is never deleted.
        writeFile(f.path(QStringLiteral("outside.lvs")), filterTemplate("Outside", "ALL", "So_C"));
        QVERIFY(QFile::link(f.path(QStringLiteral("outside.lvs")), user + QStringLiteral("/Link.lvs")));

        CQSFilterDialog dialog(&f.model);
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
        // User templates follow "Custom" and the separator, each with its time after two blanks.
        QVERIFY(combo->itemText(4).contains(
            QRegularExpression(QStringLiteral("  \\(\\d{4}-\\d\\d-\\d\\d  \\d\\d:\\d\\d:\\d\\d\\)$"))));
        // The entries carry the absolute path of their file as data, so they can be found without
        // knowing the time that is part of the text. A missing entry gives -1; the check requires
        // the new one to be present and the old one after it, which means that both were found.
        const int oldIndex = combo->findData(QFileInfo(user + QStringLiteral("/Old.lvs")).absoluteFilePath());
        const int newIndex = combo->findData(QFileInfo(user + QStringLiteral("/New.lvs")).absoluteFilePath());
        QVERIFY(newIndex >= 0 && oldIndex > newIndex);

        const int linkIndex = combo->findData(QFileInfo(user + QStringLiteral("/Link.lvs")).absoluteFilePath());
        QVERIFY(linkIndex > dialog.customEntryIndex());
        combo->setCurrentIndex(linkIndex);
        dialog.dialogFilterComboBoxActivated(linkIndex);
        dialog.removeFilterButtonPressed(); // refused without a question
        QVERIFY(QFileInfo::exists(f.path(QStringLiteral("outside.lvs"))));

        combo->setCurrentIndex(oldIndex);
        dialog.dialogFilterComboBoxActivated(oldIndex);
        auto *remove = dialog.findChild<QPushButton *>(QStringLiteral("removeFilterpushButton"));
        QVERIFY(remove->isEnabled());
        const int before = combo->count();
        // Enter keeps the file, Yes deletes it.
        QString faults = QStringLiteral("not asked");
        answerNext<QMessageBox>([&faults](QMessageBox *box) {
            faults = replacecheck::faults(box, replacecheck::deleteExpected({QStringLiteral("Old.lvs")}));
            // Return presses the default button of the box. The file has to survive it, so the
            // default must not be the button that deletes.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY(QFileInfo::exists(user + QStringLiteral("/Old.lvs")));
        QCOMPARE(combo->count(), before);
        answerNext<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(!QFileInfo::exists(user + QStringLiteral("/Old.lvs")));
        QCOMPARE(combo->count(), before - 1);
    }

    // "+" offers the person's choice under a name and comment of its groups, whatever
    // filter file the copy is made of: the one the choice started from, or the first one
    // offered where the dialog opened at Custom ("All Patches", "Every patch group").
    // The file copied keeps none of its own names in the copy, in no language.
    void filterDialogProposesNameOfChosenGroups_data()
    {
        QTest::addColumn<bool>("openedAtCustom");
        QTest::addColumn<QStringList>("custom");
        QTest::addColumn<QString>("untick");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("opened at Custom, grey")
            << true << QStringList{"Grey-k", "GreyBal"} << QString() << "Grey K, Grey Balance" << "Grey K, Grey Balance";
        // The seven solids form a complete row, so the name calls them "Solids" for short instead
        // of listing them; single groups are named one by one as in the case before.
        QTest::newRow("opened at Custom, whole rows")
            << true << QStringList{"So_C", "So_M", "So_Y", "So_K", "So_R", "So_G", "So_B", "Gamut"} << QString()
            << "Solids + Gamut" << "Solids + Gamut";
        // Unticking red leaves the solids row incomplete, so the remaining ones are listed by
        // letter. The slash in "Paper/White" cannot be part of a file name, so the proposed file
        // name has an underscore in its place.
        QTest::newRow("a box unticked after a filter")
            << false << QStringList() << "solidRcheckBox" << "Paper/White + Solids C, M, Y, K, G, B"
            << "Paper_White + Solids C, M, Y, K, G, B";
    }
    void filterDialogProposesNameOfChosenGroups()
    {
        QFETCH(bool, openedAtCustom);
        QFETCH(QStringList, custom);
        QFETCH(QString, untick);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        Fixture f;
        const QString system = CQSFilterDialog::systemFilterFolder(&f.model);
        // The template has a name and a comment in English and in German, so a text left over from
        // the copied file would show up in either language. It contains paper and all seven
        // solids, the starting point for the case that unticks one of them.
        writeFile(system + QStringLiteral("/A.lvs"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Environment><Application>ZEP"
                  "</Application></Environment></Header><FilteringSetting><Info><EN><Name>Paper and Solids</Name>"
                  "<Comment>Paper and every solid</Comment></EN><DE><Name>Papier und Vollt\xc3\xb6ne</Name>"
                  "<Comment>Papier und jeder Vollton</Comment></DE></Info><FilterGroup>ALL</FilterGroup>"
                  "<FilterAttributes>WtPt,So_C,So_M,So_Y,So_K,So_R,So_G,So_B</FilterAttributes></FilteringSetting></Data>\n");
        CQSFilterDialog::WindowLink link;
        // With a single template in the list, index 0 is that template and index 1 is Custom.
        link.currentFilterIndex = [openedAtCustom] { return openedAtCustom ? 1 : 0; };
        link.customPatchNames = &custom;
        CQSFilterDialog dialog(&f.model, nullptr, link);
        if (!untick.isEmpty()) {
            auto *box = dialog.findChild<QCheckBox *>(untick);
            QVERIFY(box && box->isChecked());
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        }
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
        QCOMPARE(combo->currentIndex(), dialog.customEntryIndex());
        // The last variable starts with a visible marker, while the first three start empty. If
        // the editor never opens, the comparison of the proposed name fails first.
        QString proposed, comment, file, translated = QStringLiteral("<none>");
        answerNext<QDialog>([&](QDialog *editor) {
            proposed = editor->findChild<QLineEdit *>(QStringLiteral("mainNameLineEdit"))->text();
            comment = editor->findChild<QTextEdit *>(QStringLiteral("mainCommentTextEdit"))->toPlainText();
            file = editor->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"))->text();
            auto *languages = editor->findChild<QComboBox *>(QStringLiteral("translationsComboBox"));
            QStringList names;
            // Each language is chosen in turn and the activated signal sent by hand, because
            // setting the index from code does not send it and the name field would keep showing
            // the previous language.
            for (int i = 0; languages && i < languages->count(); ++i) {
                languages->setCurrentIndex(i);
                emit languages->activated(i);
                names << editor->findChild<QLineEdit *>(QStringLiteral("translationNameLineEdit"))->text();
            }
            translated = names.join(QLatin1Char('|'));
            QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
            // The picture is named after the data row, with blanks turned into underscores and
            // commas removed, so the three cases do not overwrite each other's file.
            editor->grab().save(QStringLiteral(QS_SCREENS_DIR "/filter_proposal_")
                                + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','))
                                + QStringLiteral(".png"));
            // The editor is closed with Cancel: the test looks at what is proposed, and no
            // template is written.
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cancelPushButton")), Qt::LeftButton);
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("addFilterpushButton")), Qt::LeftButton);
        QCOMPARE(proposed, name);
        QCOMPARE(comment, QStringLiteral("Shows the patches of these groups: %1").arg(name));
        QCOMPARE(file, fileName);
        QVERIFY2(!translated.contains(QStringLiteral("Papier")) && !translated.contains(QStringLiteral("Paper and")),
                 qPrintable(translated));
    }

    // "+" saves the choice shown as a copy of a filter file: the one the choice started
    // from, or the first offered where the list's filter was Custom when the dialog
    // opened (as G7 Verify leaves it), Custom being no file.
    void filterDialogSavesCustomSelection_data()
    {
        QTest::addColumn<bool>("openedAtCustom");
        QTest::newRow("ticked after a filter") << false;
        QTest::newRow("opened at Custom") << true;
    }
    void filterDialogSavesCustomSelection()
    {
        QFETCH(bool, openedAtCustom);
        // A local class cannot use ordinary variables of the function around it, so these are
        // static. That makes them survive from one data row to the next, which is why both are
        // cleared before use.
        static QString source;
        static QStringList keys;
        source.clear();
        keys.clear();
        struct SavingEditor : WindowDialogs
        {
            ProgressDisplay *openProgressDisplay(QWidget *, const QString &, const QString &) override
            {
                return nullptr;
            }
            // Does in code what a person would do in the editor: it notes which file the copy
            // starts from and which groups were handed over, writes the copy into the user folder
            // and leaves its path in lastSettingFile. The dialog finds the new template through
            // that path. A source that is no readable file gives 0, as if the editor had been left
            // without saving.
            int runSettingFileNameEditor(CModel *model, const QString &from, const QString &kind,
                                         SettingTemplateValues &values, QWidget *) override
            {
                source = from;
                keys = values.filterPatchNames;
                // The copy is made of the template as the editor reads it.
                (void)model->dataCenter->setXmlFileName(from);
                if (!QFileInfo(from).isFile() || !model->dataCenter->xmlFileReadable())
                    return 0;
                const QString saved = CQSFilterDialog::userFilterFolder(model) + QStringLiteral("/Mine.lvs");
                writeFile(saved, filterTemplate("Mine", "ALL", values.filterPatchNames.join(QLatin1Char(','))));
                model->dataCenter->lastSettingFile = QFileInfo(saved).absoluteFilePath();
                return kind == QLatin1String("Filter") ? 1 : 0;
            }
            bool saveTemporaryExportSetting(CModel *, const QString &, const QString &, const QStringList &) override
            {
                return false;
            }
        } editor;
        Fixture f;
        // Set before the dialog is created, so that "+" reaches this editor instead of the real
        // one. The editor is declared ahead of the fixture and therefore outlives the model that
        // points to it.
        f.model.interfaces.windowDialogs = &editor;
        const QString system = CQSFilterDialog::systemFilterFolder(&f.model);
        writeFile(system + QStringLiteral("/A.lvs"), filterTemplate("Solids", "ALL", "So_C"));
        QStringList custom{QStringLiteral("Grey-k"), QStringLiteral("GreyBal")};
        CQSFilterDialog::WindowLink link;
        // The list's filter: Custom (after the only template) or the template.
        link.currentFilterIndex = [openedAtCustom] { return openedAtCustom ? 1 : 0; };
        link.customPatchNames = &custom;
        CQSFilterDialog dialog(&f.model, nullptr, link);
        auto *combo0 = dialog.findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
        // The groups that should arrive in the saved copy. When the dialog opened at Custom they
        // are those of the shared list; otherwise they are the template's So_C plus the So_K
        // ticked below.
        QStringList wanted{"Grey-k", "GreyBal"};
        if (openedAtCustom) {
            QCOMPARE(combo0->currentIndex(), dialog.customEntryIndex());
        } else {
            QCOMPARE(combo0->currentIndex(), 0);
            QCOMPARE(dialog.checkedGroups(), QStringList{"So_C"});
            QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("solidKcheckBox")), Qt::LeftButton, {}, QPoint(8, 11));
            QCOMPARE(combo0->currentIndex(), dialog.customEntryIndex());
            wanted = QStringList{"So_C", "So_K"};
        }
        auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addFilterpushButton"));
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        // In both cases the copy starts from A.lvs: once because the choice began there, and once
        // because it is the first file offered when the dialog opened at Custom.
        QCOMPARE(source, QFileInfo(system + QStringLiteral("/A.lvs")).absoluteFilePath());
        QCOMPARE(keys, wanted);
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("filterSettingDialogComboBox"));
        // After saving, the dialog has read its list again and stands on the new template, whose
        // text is its name, two blanks and its time in brackets. The checked groups now come from
        // the file and must equal the choice that was saved.
        QVERIFY2(combo->currentText().startsWith(QLatin1String("Mine  (")), qPrintable(combo->currentText()));
        QCOMPARE(dialog.checkedGroups(), wanted);
    }

    void shippedFilterTemplatesLoad()
    {
        Fixture f;
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        const auto entries = CQSFilterDialog::templateEntries(&f.model);
        QVERIFY(entries.size() >= 4);
        QCOMPARE(entries.first().first, QStringLiteral("All Patches"));
    }

    // ---- Window commands ----
    void toolSwitchTogglesViewTabs_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("tab");
        QTest::newRow("2D") << "2D" << 3;
        QTest::newRow("LIN") << "LIN" << 4;
    }
    void toolSwitchTogglesViewTabs()
    {
        QFETCH(QString, tool);
        QFETCH(int, tab);
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        QAction *action = nullptr;
        for (QAction *a : window.toolActions)
            if (a->data().toString() == tool)
                action = a;
        QVERIFY(action);
        // Brings the tab into a known state, so that the first trigger is the one that switches
        // the view on, whatever the window's initial setting is.
        window.ui->mainTabwidget->setTabEnabled(tab, false);
        action->trigger();
        QVERIFY(window.ui->mainTabwidget->isTabEnabled(tab));
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), tab);
        QCOMPARE(tool == QLatin1String("2D") ? window.lab2DToolOn : window.linToolOn, true);
        action->trigger();
        QVERIFY(!window.ui->mainTabwidget->isTabEnabled(tab));
        // Switching a view off also takes the person back to the first tab, because the page that
        // was showing can no longer be reached.
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 0);
        QCOMPARE(tool == QLatin1String("2D") ? window.lab2DToolOn : window.linToolOn, false);
    }

    void toolSwitchAnalyzeNeedsThreeOrFourChannels()
    {
        Fixture f;
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        f.model.commandLineMode = true; // messages go to stderr, no box waits
        setDeveloperMode(false);
        CQSVisualizeWindow window(&f.model);
        // Twelve values with 6 channels make a chart of two patches. In normal mode Analyze
        // refuses such a chart, and in developer mode the same click is accepted.
        f.setChart(QVector<float>(12, 0.0f), 6);
        QAction *analyze = nullptr;
        for (QAction *a : window.toolActions)
            if (a->data().toString() == QLatin1String("Analyze"))
                analyze = a;
        QVERIFY(analyze);
        analyze->trigger();
        QVERIFY(!window.analyzeToolOn);
        setDeveloperMode(true);
        analyze->trigger();
        // Without an opened measurement the switch stays on; the next click turns it off.
        QVERIFY(window.analyzeToolOn);
        QVERIFY(window.analyzeMode);
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 2);
        analyze->trigger();
        // Developer mode applies beyond this window, so it is put back for the tests that follow.
        // This happens before the last checks, because a failing check leaves the function at
        // once.
        setDeveloperMode(false);
        QVERIFY(!window.analyzeToolOn);
        QVERIFY(!window.ui->mainTabwidget->isTabEnabled(2));
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 0);
    }

    void toolSwitchMeasureFindsTheChart_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("measuring");
        QTest::addColumn<QString>("expected");
        // The cases give the order of preference: a .cdx file wins over an .xml file, and among
        // catalogues A.cds is taken although B.cds was written first. Without a chart, or while a
        // measurement is already running, nothing changes.
        QTest::newRow("xml and cdx") << QStringList{"A.xml", "A.cdx"} << false << "A.cdx";
        QTest::newRow("catalogue only") << QStringList{"B.cds", "A.cds"} << false << "A.cds";
        QTest::newRow("nothing to measure") << QStringList{"notes.pdf"} << false << "";
        QTest::newRow("already measuring") << QStringList{"A.xml"} << true << "";
    }
    void toolSwitchMeasureFindsTheChart()
    {
        QFETCH(QStringList, files);
        QFETCH(bool, measuring);
        QFETCH(QString, expected);
        Fixture f;
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        f.model.commandLineMode = true;
        const QString folder = f.path(QStringLiteral("charts"));
        for (const QString &file : files)
            writeFile(folder + QLatin1Char('/') + file, "x");
        CQSVisualizeWindow window(&f.model);
        window.show();
        window.currentPath = folder;
        window.measureMode = measuring;
        // A marker that belongs to no file. If it is still there afterwards, the command did not
        // touch the path, which differs from having set it to an empty text.
        f.model.dataCenter->measurementFilePath = QStringLiteral("before");
        for (QAction *a : window.toolActions)
            if (a->data().toString() == QLatin1String("Measure"))
                a->trigger();
        if (expected.isEmpty()) {
            QCOMPARE(f.model.dataCenter->measurementFilePath, QStringLiteral("before"));
            QVERIFY(window.isVisible());
        } else {
            // Success means that the chart was handed over and the data window has made room for
            // the measurement by hiding itself. In the refused cases above it has to stay visible.
            QCOMPARE(f.model.dataCenter->measurementFilePath, folder + QLatin1Char('/') + expected);
            QVERIFY(!window.isVisible());
        }
    }

    // The Analyze switch on a measurement: the chosen setting runs again and the
    // condition row is the analysis's; off, nothing of the analysis stays on screen.
    void toolSwitchAnalyzeAppliesAndLeavesTheSetting()
    {
        const SuiteName suite;
        analysisfixture::WorkingFolder f;
        const QString data = QStringLiteral(QS_SOURCE_DIR "/tests/datawindow/analysis/data");
        // The analysis needs its setting, the reference file and the Analyze tool file at their
        // places in the working folder. QFile::copy creates no folders, so the one for the tool
        // file is made first.
        QVERIFY(QFile::copy(data + QStringLiteral("/press_check.as"), f.shippedSettings + QStringLiteral("/press_check.as")));
        QVERIFY(QFile::copy(data + QStringLiteral("/reference.txt"), f.shippedReferences + QStringLiteral("/reference.txt")));
        QDir().mkpath(f.working + QStringLiteral("/Command/Tool"));
        QVERIFY(QFile::copy(QStringLiteral(QS_SOURCE_DIR "/resources/files/Command/Tool/Analyze.ws"),
                            f.working + QStringLiteral("/Command/Tool/Analyze.ws")));
        // Opened as Visualize: the Analyze tool is off until its button is pressed.
        f.model.settingsAccess->setStartInAnalyzeMode(false);
        CQSVisualizeWindow w(&f.model);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.storeMeasurement({"Paper", "Solid", "Solid", "Solid", "Tint", "Tint"});
        w.fillAnalyzeSettingFolders();
        QComboBox *rules = w.ui->rulesComboBox;
        // The setting is chosen by the file path stored with each entry, so the displayed name and
        // the number of other settings do not matter.
        for (int i = 0; i < rules->count(); ++i)
            if (rules->itemData(i).toString().endsWith(QLatin1String("press_check.as")))
                rules->setCurrentIndex(i);
        QVERIFY(!w.analysisShown());

        // Stands by before the button is pressed, so it is already in place for message boxes that
        // the analysis may raise.
        analysisfixture::BoxCatcher boxes;
        pressTool(w, QStringLiteral("Analyze"));
        QVERIFY(w.analyzeToolOn && w.analyzeMode);
        QCOMPARE(w.ui->mainTabwidget->currentIndex(), 2);
        QTRY_VERIFY(w.analysisShown());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 4);
        QTreeWidgetItem *conditionRow = w.ui->treeWidgetData->topLevelItem(0);
        // While an analysis is shown, its setting decides the measurement condition. The row of
        // conditions is therefore locked and the data settings are hidden; both belong to what the
        // second press has to undo.
        QVERIFY(conditionRow->isDisabled());
        QVERIFY(w.ui->dataSettingHLayout->isHidden());

        // What an analysis leaves: a reference row in the patch window, a list column
        // dragged elsewhere.
        QTreeWidgetItem *reference =
            w.dataTreeItem({QStringLiteral("Color"), QStringLiteral("L*a*b* ref"), QStringLiteral("L* ref")});
        QVERIFY(reference);
        // The M1 column shown, as its entry of the tree header's menu shows it.
        if (!w.dataHeaderActions[1]->isChecked())
            w.dataHeaderActions[1]->trigger();
        // Column 2 is M1, since condition c sits in column c + 1.
        const int shownColumn = 2;
        reference->setText(shownColumn, QStringLiteral("95.00"));
        QHeaderView *header = w.listTable->horizontalHeader();
        // Moves the list column with logical number 20 to the third visual place after the first,
        // as dragging would do. The loop at the end then expects visual and logical positions to
        // agree again for the whole header.
        header->moveSection(header->visualIndex(20), 3);
        QVERIFY(header->visualIndex(20) != 20);

        pressTool(w, QStringLiteral("Analyze"));
        QVERIFY(!w.analyzeToolOn && !w.analyzeMode);
        QVERIFY(!w.ui->mainTabwidget->isTabEnabled(2));
        QCOMPARE(w.ui->mainTabwidget->currentIndex(), 0);
        QVERIFY(!conditionRow->isDisabled());
        QCOMPARE(reference->text(shownColumn), QString());
        for (int logical = 0; logical < header->count(); ++logical)
            QCOMPARE(header->visualIndex(logical), logical);
    }

    // 2D and LIN draw their charts when switched on and empty them when switched off.
    void toolSwitchDrawsTheViewTabs()
    {
        const SuiteName suite;
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder, true).isEmpty());
        clickInDataList(window, folder + QStringLiteral("/Proof_00001.mdl"));
        QVERIFY(f.model.chartView->hasMeasurement());

        // Off, the charts are emptied (their titles back to the plain ones); on, the
        // page is filled for the open file.
        window.ui->mainTabwidget->setTabEnabled(3, true);
        // A title that neither the empty nor the filled chart would have. Finding the plain "a*b*"
        // afterwards shows that switching off really reset the chart. In the same way the label is
        // cleared further down, before the tool is switched on again.
        window.abChart->setTitle(QStringLiteral("stale"));
        pressTool(window, QStringLiteral("2D"));
        QVERIFY(!window.ui->mainTabwidget->isTabEnabled(3));
        QCOMPARE(window.abChart->title(), QStringLiteral("a*b*"));
        window.ui->dataMeasureFileLABLabel->clear();
        pressTool(window, QStringLiteral("2D"));
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 3);
        QCOMPARE(window.ui->dataMeasureFileLABLabel->text(), QStringLiteral("Proof_00001.mdl"));
    }

    // An import ends as a measurement does: stored, offered for export and saving, and
    // shown in the patch window under its own condition only; reopened, it looks the same.
    void importFinishesAsAMeasurement_data()
    {
        // The number is the index of the condition among the 16 the patch window can show, so an
        // M1 measurement has to appear in column 1 and nowhere else.
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("condition");
        QTest::newRow("M0") << "M0" << 0;
        QTest::newRow("M1") << "M1" << 1;
        QTest::newRow("M2") << "M2" << 2;
    }
    void importFinishesAsAMeasurement()
    {
        QFETCH(QString, source);
        QFETCH(int, condition);
        const SuiteName suite;
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder).isEmpty());
        clickInDataList(window, folder);
        QVERIFY(!window.exportCgatsAction->isEnabled());

        // Twice: the second import must not show the first one's values.
        for (int percent : {50, 20}) {
            const QString file = f.path(QStringLiteral("in/proof.txt"));
            writeFile(file, proofSpectra(source, percent));
            // Importing opens two dialogs in turn, first the one for the file and then the import
            // dialog. Both answers are prepared before the command is triggered, since the command
            // does not return until the dialogs are closed.
            answerFileDialog(file);
            answerNext<ImportMeasurementFileDialog>([](ImportMeasurementFileDialog *dialog) {
                // When Import is not available, Cancel is pressed instead. The dialog is closed in
                // either case before the check reports the reason; checking first would leave the
                // dialog open and the test hanging.
                const bool ready = dialog->importEnabled();
                QTest::mouseClick(dialog->findChild<QPushButton *>(ready ? QStringLiteral("importButton")
                                                                         : QStringLiteral("cancelButton")),
                                  Qt::LeftButton);
                QVERIFY2(ready, qPrintable(dialog->message()));
            });
            window.importMeasurementAction->trigger();
            // The second is stored beside the first under the name with "copy", and says so.
            const QString storedName = QFileInfo(window.currentPath).completeBaseName();
            // On the second pass the stored name ends in " copy", for example "proof_M1 copy".
            // Cutting off these 5 characters gives "proof_M1", the name that was already taken and
            // that the message has to quote.
            QCOMPARE(window.statusLabel->text(),
                     percent == 50 ? QStringLiteral("Imported Successfully")
                                   : QStringLiteral("Imported Successfully. Stored as \"%1\": a measurement named \"%2\" "
                                                    "already lies beside the chart.")
                                         .arg(storedName, storedName.left(storedName.size() - 5)));
            for (QAction *action : {window.ui->actionFileSave, window.exportCgatsAction, window.exportCxfAction,
                                    window.exportAseAction, window.exportCsvAction, window.exportReferenceAction,
                                    window.dataTransferAction})
                QVERIFY2(action->isEnabled(), qPrintable(action->text()));

            const PatchWindowState shown = patchWindowState(window);
            QCOMPARE(shown.shown, QList<int>{condition});
            QCOMPARE(shown.ticked, condition);
            // The window shows rounded text, so the value is compared with a tolerance: about
            // 76.07 for the first import and 51.84 for the second. The gap is far larger than the
            // tolerance, so values left over from the first import cannot pass.
            QVERIFY2(qAbs(shown.lightness.first().toDouble() - flatLightness(percent / 100.0)) < 0.05,
                     qPrintable(shown.lightness.first()));

            const QString stored = window.currentPath;
            QVERIFY2(stored.startsWith(folder + QStringLiteral("/proof_") + source), qPrintable(stored));
            // The folder is made current first. Selecting the file that is already current would
            // be no change, and the window would not read it again.
            clickInDataList(window, folder);
            clickInDataList(window, stored);
            const PatchWindowState reopened = patchWindowState(window);
            QCOMPARE(reopened.shown, shown.shown);
            QCOMPARE(reopened.ticked, shown.ticked);
            QCOMPARE(reopened.lightness, shown.lightness);
        }
    }

    // The import dialog answered as a person answers it: Enter imports, wherever the
    // focus stands; a cancel says nothing (nothing failed) and stores nothing.
    void importDialogAnsweredByKeys_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("Enter") << "Enter" << "Imported Successfully";
        QTest::newRow("Enter on the name") << "Enter on the name" << "Imported Successfully";
        QTest::newRow("Escape") << "Escape" << "Ready";
        QTest::newRow("Cancel") << "Cancel" << "Ready";
    }
    void importDialogAnsweredByKeys()
    {
        QFETCH(QString, answer);
        QFETCH(QString, said);
        const SuiteName suite;
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder).isEmpty());
        clickInDataList(window, folder);
        const QString file = f.path(QStringLiteral("in/proof.txt"));
        writeFile(file, proofSpectra(QStringLiteral("M1"), 50));
        window.statusLabel->setText(QStringLiteral("Ready"));
        answerFileDialog(file);
        bool ready = false;
        answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            ready = dialog->importEnabled();
            if (answer == QLatin1String("Cancel")) {
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
            } else if (answer == QLatin1String("Escape")) {
                // The key goes to the widget that has the focus, as it would for a person, and to
                // the dialog itself when no widget has it.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : dialog, Qt::Key_Escape);
            } else {
                QWidget *at = answer == QLatin1String("Enter on the name")
                    ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))
                    : QApplication::focusWidget();
                if (at)
                    at->setFocus();
                QTest::keyClick(at ? at : dialog, Qt::Key_Return);
            }
            // If the key did not close the dialog, it is closed here. The import command would
            // otherwise wait for it without end; with this, the comparison of the status text
            // shows the failure.
            if (dialog->isVisible())
                dialog->reject();
        });
        window.importMeasurementAction->trigger();
        QVERIFY(ready);
        QCOMPARE(window.statusLabel->text(), said);
        // Counts what really lies in the chart folder. The status text alone could say "Ready"
        // while a measurement had been stored all the same.
        const QStringList stored = QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files);
        QCOMPARE(stored.size(), said == QLatin1String("Ready") ? 0 : 1);
    }

    // A measurement exported through File > Export as CxF File and imported back is
    // offered under the CxF file's own name (not its conversion's) with the condition the
    // file states already chosen: nothing is asked, and it is shown under that condition.
    void cxfExportImportsBackUnderItsNameAndCondition_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("extension");
        QTest::newRow("M1") << "M1" << 1 << ".cxf";
        QTest::newRow("M2") << "M2" << 2 << ".cxf";
        // Offered by the Open dialog's "*.cxf" as well.
        QTest::newRow("M1, in capitals") << "M1" << 1 << ".CXF";
    }
    void cxfExportImportsBackUnderItsNameAndCondition()
    {
        QFETCH(QString, source);
        QFETCH(int, condition);
        QFETCH(QString, extension);
        const SuiteName suite;
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder).isEmpty());
        clickInDataList(window, folder);
        // Chooses Import when it is available and Cancel otherwise, so the dialog closes and the
        // test can go on to report what was wrong.
        const auto importButton = [](ImportMeasurementFileDialog *dialog) {
            return dialog->findChild<QPushButton *>(dialog->importEnabled() ? QStringLiteral("importButton")
                                                                            : QStringLiteral("cancelButton"));
        };
        const QString text = f.path(QStringLiteral("in/proof.txt"));
        writeFile(text, proofSpectra(source, 50));
        answerFileDialog(text);
        answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            QTest::mouseClick(importButton(dialog), Qt::LeftButton);
        });
        window.importMeasurementAction->trigger();
        const QString stored = window.currentPath;
        const QString name = QFileInfo(stored).completeBaseName();
        QCOMPARE(name, QStringLiteral("proof_") + source);

        QDir().mkpath(f.path(QStringLiteral("out")));
        // The exported file carries the name of the stored measurement but lies in another folder.
        // The name offered on import can thus be compared with the original, and the suffix is
        // taken from the data row to cover capitals too.
        const QString cxf = f.path(QStringLiteral("out/%1%2").arg(name, extension));
        answerFileDialog(cxf);
        window.exportCxfAction->trigger();
        QCOMPARE(window.statusLabel->text(), QStringLiteral("File exported successfully."));
        QVERIFY(QFileInfo(cxf).isFile());

        QString offered, conditionShown, illuminantShown, message;
        bool ready = false;
        answerFileDialog(cxf);
        answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            // The contents of the dialog are copied into variables while it is open, because it is
            // gone by the time the command returns and the checks run.
            offered = dialog->importName();
            conditionShown = dialog->findChild<QComboBox *>(QStringLiteral("conditionComboBox"))->currentText();
            illuminantShown = dialog->findChild<QComboBox *>(QStringLiteral("observerIlluminantComboBox"))->currentText();
            message = dialog->message();
            ready = dialog->importEnabled();
            QTest::mouseClick(importButton(dialog), Qt::LeftButton);
        });
        window.importMeasurementAction->trigger();
        QVERIFY2(ready, qPrintable(message));
        QVERIFY2(!message.contains(QLatin1String("Unknown measure parameters")), qPrintable(message));
        QCOMPARE(offered, name);
        QCOMPARE(conditionShown, source);
        QCOMPARE(illuminantShown, QStringLiteral("D50/2°"));
        // Stored beside the first under its name, with "copy" as a second of one name is.
        QCOMPARE(QFileInfo(window.currentPath).completeBaseName(), name + QStringLiteral(" copy"));
        QVERIFY(QFileInfo(stored).isFile());
        const PatchWindowState shown = patchWindowState(window);
        QCOMPARE(shown.shown, QList<int>{condition});
        QVERIFY2(qAbs(shown.lightness.first().toDouble() - flatLightness(0.5)) < 0.05, qPrintable(shown.lightness.first()));
    }

    // A profile is imported as M1, and the dialog says M1 where it asks.
    void importProfileOffersM1()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder).isEmpty());
        clickInDataList(window, folder);
        const QString profile = f.path(QStringLiteral("in/press.icc"));
        QDir().mkpath(f.path(QStringLiteral("in")));
        // A profile with a header only: an output profile from CMYK to L*a*b* without colour
        // tables. That is enough for the dialog to offer a condition and a name, and the test
        // leaves it with Cancel before colours would be needed.
        cmsHPROFILE cmyk = cmsCreateProfilePlaceholder(nullptr);
        cmsSetDeviceClass(cmyk, cmsSigOutputClass);
        cmsSetColorSpace(cmyk, cmsSigCmykData);
        cmsSetPCS(cmyk, cmsSigLabData);
        QVERIFY(cmsSaveProfileToFile(cmyk, QFile::encodeName(profile).constData()));
        cmsCloseProfile(cmyk);

        QString offered;
        QString name;
        answerFileDialog(profile);
        answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            offered = dialog->findChild<QComboBox *>(QStringLiteral("conditionComboBox"))->currentText();
            name = dialog->importName();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        window.importMeasurementAction->trigger();
        QCOMPARE(offered, QStringLiteral("M1"));
        QCOMPARE(name, QStringLiteral("press_M1"));
        // Cancelled, nothing failed.
        QCOMPARE(window.statusLabel->text(), QString());
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files), QStringList());
    }

    // Cancelling the chart import is no failure: nothing said, nothing made.
    void importChartCancelledSaysNothing()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.statusLabel->setText(QStringLiteral("Ready"));
        answerNext<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        window.importChartAction->trigger();
        QCOMPARE(window.statusLabel->text(), QStringLiteral("Ready"));
        // A folder made before the question was answered would remain after a cancel. Its absence
        // shows that the import creates it no earlier than it has a chart.
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Data/Tool/Measure/Imported"))));
    }

    // Ctrl+C on the list page copies the selected rows as Edit > Copy does.
    void copyKeyOnTheListCopiesTheRows()
    {
        const SuiteName suite;
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString folder = window.measureDataFolder() + QStringLiteral("/Proof");
        QVERIFY(!f.writeProofChart(folder, true).isEmpty());
        clickInDataList(window, folder + QStringLiteral("/Proof_00001.mdl"));

        QTabBar *tabs = window.ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 1);
        QTableView *table = window.listTable;
        // Looks for the first visible column after column 0, because a hidden column has no
        // rectangle to click on.
        int column = 1;
        while (column < table->model()->columnCount() && table->isColumnHidden(column))
            ++column;
        const auto cell = [table, column](int row) { return table->visualRect(table->model()->index(row, column)).center(); };
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1));
        // Shift extends the selection from row 1 to row 3, which makes three rows.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(3));
        // The clipboard is emptied before each of the two copies. Text left from the first would
        // otherwise make the comparison succeed even if the second command copied nothing.
        QApplication::clipboard()->clear();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        const QString copied = QApplication::clipboard()->text();
        QApplication::clipboard()->clear();
        window.ui->actionEditCopy->trigger();
        QCOMPARE(copied, QApplication::clipboard()->text());
        // The header line and three rows.
        QVERIFY2(copied.trimmed().split(QLatin1Char('\n')).size() == 4, qPrintable(copied));
    }

    void fileToolWritesByExtension_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("CxF") << ".cxf" << QByteArray("<?xml");
        QTest::newRow("ASE") << ".ase" << QByteArray("ASEF");
        // The CGATS case gives no leading bytes. Each file starts with an empty sequence, so here
        // only the result code and the file size count.
        QTest::newRow("CGATS") << ".txt" << QByteArray();
    }
    void fileToolWritesByExtension()
    {
        QFETCH(QString, extension);
        QFETCH(QByteArray, magic);
        if (!QFileInfo::exists(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out") + extension);
        QCOMPARE(CQSVisualizeWindow::runFileTool(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"), out), 0);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.size() > 0);
        QVERIFY(file.readAll().startsWith(magic));
        // A file the tool cannot read fails at "AddFile" and writes nothing.
        const QString none = dir.filePath(QStringLiteral("none") + extension);
        // A source that cannot be read gives 2, which the tool's text function below translates
        // into the message for a failed read. The target must not exist, not even as an empty
        // file.
        QCOMPARE(CQSVisualizeWindow::runFileTool(dir.filePath(QStringLiteral("missing.txt")), none), 2);
        QVERIFY(!QFileInfo::exists(none));
        QCOMPARE(CQSVisualizeWindow::fileToolFailureText(2), QStringLiteral("Failed to read data."));
    }

    // The template export the CGATS command hands to the exchange: without a loaded
    // measurement it fails and leaves no file behind, which the command shows as failed.
    void cgatsExportWithoutMeasurementWritesNothing()
    {
        Fixture f;
        CQSDataCenter *dc = f.model.dataCenter;
        dc->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        const QString out = f.path(QStringLiteral("export.txt"));
        QVERIFY(dc->exportData(out, QStringLiteral("DataExport - Colormanagement M1.es"), 0, false) != 0);
        QVERIFY(!QFileInfo::exists(out));
    }

    // Averaging the data-list selection: files that do not load count as failed, no
    // temporary file of an earlier run is taken for this run's export, nothing is
    // averaged from nothing, and the measurement shown stays as it was.
    void averagingSelectionReadsAside()
    {
        Fixture f;
        f.model.commandLineMode = true; // the result text goes to stderr
        CQSDataCenter *dc = f.model.dataCenter;
        CQSVisualizeWindow window(&f.model);
        const QString folder = window.measureDataFolder() + QStringLiteral("/Chart");
        writeFile(folder + QStringLiteral("/a.qn2"), "not a package");
        writeFile(folder + QStringLiteral("/b.qn2"), "not a package either");
        const QString stale = dc->tempPath() + QStringLiteral("/temp_0.txt");
        // A left-over with the name this run's first export would get. If it were not removed, the
        // failed export of a.qn2 would go unnoticed and the old text would enter the average.
        writeFile(stale, "CGATS.17\nstale\n");
        dc->measurementFilePath = QStringLiteral("shown.qn2");
        dc->ensureSlot(1);
        // Stands for the data of the measurement on screen. Averaging loads other files, and these
        // IDs have to be unchanged afterwards together with the path of the shown file.
        dc->patchIds[1] = {1, 2, 3};

        QTreeView *tree = window.ui->treeChartList;
        window.dataListModel->setRootPath(folder);
        QTRY_VERIFY(window.dataListModel->index(folder + QStringLiteral("/b.qn2")).isValid());
        for (const char *name : {"a.qn2", "b.qn2"})
            tree->selectionModel()->select(window.dataListModel->index(folder + QLatin1Char('/') + QLatin1String(name)),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Selecting whole rows still counts each file once. A count per selected cell would give a
        // multiple of 2.
        QCOMPARE(window.selectedDataListFiles().size(), 2);
        QVERIFY(window.checkSelectedMeasurementFiles());

        const QString target = f.path(QStringLiteral("avg.txt"));
        QVERIFY(window.averageSelectedFiles(QStringLiteral("DataExport - auto spectral.es"), target, true) != 0);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(dc->measurementFilePath, QStringLiteral("shown.qn2"));
        QCOMPARE(dc->patchIds[1], (QVector<qint32>{1, 2, 3}));

        // A folder among the selection is refused.
        tree->selectionModel()->select(window.dataListModel->index(folder),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!window.checkSelectedMeasurementFiles());
    }

    // The name proposed for the average of a data-list selection (the save dialog of
    // "Average and Export as CGATS" and the reference-export dialog) drops the file's
    // measurement suffix only; ".mdl" or ".qn2" inside the name belongs to the name.
    void averageNameProposals_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("package") << "Run.qn2" << "Run_AVG-2";
        QTest::newRow("old measurement") << "Run.mdl" << "Run_AVG-2";
        QTest::newRow("suffix inside the name") << "Press.mdl proof.qn2" << "Press.mdl proof_AVG-2";
        QTest::newRow("both inside") << "a.qn2.mdl b.qn2" << "a.qn2.mdl b_AVG-2";
    }

    void averageNameProposals()
    {
        QFETCH(QString, file);
        QFETCH(QString, proposal);
        Fixture f;
        f.model.commandLineMode = true;
        CQSVisualizeWindow window(&f.model);
        const QString folder = window.measureDataFolder() + QStringLiteral("/Chart");
        const QString shown = folder + QLatin1Char('/') + file;
        writeFile(shown, "package");
        writeFile(folder + QStringLiteral("/zz.qn2"), "package");
        window.currentPath = shown;

        window.dataListModel->setRootPath(folder);
        QTRY_VERIFY(window.dataListModel->index(folder + QStringLiteral("/zz.qn2")).isValid());
        // Both files selected, the shown one current (the export clears the selection).
        const auto selectBoth = [&window, &shown, &folder] {
            QItemSelectionModel *selection = window.ui->treeChartList->selectionModel();
            // NoUpdate makes the shown file current without changing the selection; the loop after
            // it then selects both files.
            selection->setCurrentIndex(window.dataListModel->index(shown), QItemSelectionModel::NoUpdate);
            for (const QString &name : {shown, folder + QStringLiteral("/zz.qn2")})
                selection->select(window.dataListModel->index(name), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        selectBoth();
        QCOMPARE(window.selectedDataListFiles().size(), 2);

        QString offered;
        answerNext<QFileDialog>([&offered](QFileDialog *dialog) {
            // Qt's own file dialog calls its name field fileNameEdit. The proposal is read from
            // there and the dialog is rejected, so nothing is exported.
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                offered = edit->text();
            dialog->reject();
        });
        window.actionMultipleFileExportTriggered();
        QCOMPARE(offered, proposal);

        selectBoth();
        // With 1 as the last argument the dialog proposes the name of the average with ".txt"
        // added. The tests that pass 0 get the name of the measurement itself, such as
        // Press_01.txt.
        ExportReferenceDialog dialog(&f.model, &window, QString(), QStringLiteral("M1"), 1);
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(),
                 proposal + QStringLiteral(".txt"));
    }

    // Averaging three real measurements of one chart from the data list ends in a CGATS
    // file of the chart's patches, each spectral band the geometric mean of the three,
    // and the result text counts all three files.
    void averagingSelectionWritesTheMean()
    {
        ThreeRuns f;
        if (!f.selectRuns())
            return;
        CQSDataCenter *dc = f.model.dataCenter;
        CQSVisualizeWindow &window = f.window;

        const QString target = f.path(QStringLiteral("avg.txt"));
        // The finished export ends a workflow step as done; the window reports it, not
        // the data-file engine that wrote the file.
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        QCOMPARE(window.averageSelectedFiles(QStringLiteral("DataExport - auto spectral.es"), target, true), 0);
        QCOMPARE(f.model.workflowState->stepOutcome(), StepOutcome::Done);
        QVERIFY2(window.lastExportResultText.contains(QLatin1String("successfully: 3")),
                 qPrintable(window.lastExportResultText));
        QCOMPARE(dc->measurementFilePath, QStringLiteral("shown.qn2"));

        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(target).constData());
        QVERIFY(it8);
        QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), 6);
        const int band = cmsIT8FindDataFormat(it8, "SPECTRAL_NM550");
        if (band >= 0) {
            // Patch 0: flat spectra of 0.2, 0.3 and 0.4 (in per cent in the file).
            const double expected = std::cbrt(0.2 * 0.3 * 0.4);
            // The geometric mean of 0.2, 0.3 and 0.4 is the cube root of 0.024, about 0.2884,
            // while the arithmetic mean would be 0.3. The difference is well above both limits.
            // The check accepts the value as a fraction or in per cent, so about 0.2884 or 28.84.
            const double value = cmsIT8GetDataRowColDbl(it8, 0, band);
            QVERIFY2(std::abs(value - expected) < 1e-3 || std::abs(value - 100 * expected) < 0.1,
                     qPrintable(QString::number(value)));
        }
        cmsIT8Free(it8);
    }

    // The profiler hand-over of a data-list selection writes exports ArgyllCMS txt2ti3
    // reads, and averaging the selection agrees with ArgyllCMS `average` on those files.
    void averagingAgreesWithArgyll()
    {
        for (const char *tool : {"txt2ti3", "average"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("ArgyllCMS is not installed");
        ThreeRuns f;
        if (!f.selectRuns())
            return;
        CQSDataCenter *dc = f.model.dataCenter;
        CQSVisualizeWindow &window = f.window;

        const QString setting = QStringLiteral("DataExport - Colormanagement M1.es");
        // With false as the last argument the selection is exported file by file for the profiler
        // and not averaged. The target name is then a mere placeholder, and the paths of the three
        // exports are found in profilerInputFiles.
        QCOMPARE(window.averageSelectedFiles(setting, QStringLiteral("dummy"), false), 0);
        QCOMPARE(dc->profilerInputFiles.size(), 3);
        QStringList ti3;
        for (int i = 0; i < 3; ++i) {
            const QString base = f.path(QStringLiteral("run%1").arg(i + 1));
            // Copied first: the next run overwrites the temporary exports.
            QVERIFY(QFile::copy(dc->profilerInputFiles.at(i), base + QStringLiteral(".txt")));
            runArgyll(QStringLiteral("txt2ti3"), {base + QStringLiteral(".txt"), base}, f.dir.path());
            ti3 << base + QStringLiteral(".ti3");
        }
        // The ArgyllCMS tool takes the files to average first and the output file as its last
        // argument.
        runArgyll(QStringLiteral("average"), ti3 + QStringList{f.path(QStringLiteral("argyll.ti3"))}, f.dir.path());

        const QString ours = f.path(QStringLiteral("ours.txt"));
        QCOMPARE(window.averageSelectedFiles(setting, ours, true), 0);
        // `average` quotes quoted texts once more ("""h=63 ..."""), which Little CMS refuses.
        QFile argyllFile(f.path(QStringLiteral("argyll.ti3")));
        QVERIFY(argyllFile.open(QIODevice::ReadOnly));
        writeFile(f.path(QStringLiteral("argyll_read.ti3")), argyllFile.readAll().replace("\"\"\"", "\""));
        const QVector<cmsCIELab> expected = labRows(f.path(QStringLiteral("argyll_read.ti3")));
        const QVector<cmsCIELab> actual = labRows(ours);
        QCOMPARE(expected.size(), 6);
        QCOMPARE(actual.size(), expected.size());
        // The rows are compared by position, so both averages have to keep the patches in the same
        // order. A colour difference below 0.01 leaves room for rounding in the files and for
        // little else.
        for (int r = 0; r < expected.size(); ++r)
            QVERIFY2(cmsCIE2000DeltaE(&expected[r], &actual[r], 1, 1, 1) < 0.01,
                     qPrintable(QStringLiteral("row %1: %2 %3 %4 against %5 %6 %7")
                                    .arg(r)
                                    .arg(actual[r].L)
                                    .arg(actual[r].a)
                                    .arg(actual[r].b)
                                    .arg(expected[r].L)
                                    .arg(expected[r].a)
                                    .arg(expected[r].b)));
    }

    // The name an import is stored under: a name already taken in the chart folder gets
    // the word "copy" of the person's language, then a number, until it is free; other
    // extensions do not take a name.
    void importNameAppendsCopyWhenTaken_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<QString>("expected");
        QTest::newRow("free") << "" << QStringList() << "Press" << "Press";
        QTest::newRow("taken") << "" << QStringList{"Press.qn2"} << "Press" << "Press copy";
        // The first repeat gets just the word "copy"; numbers start with the next one, at 2. So
        // "Press copy" is followed by "Press copy 2", and there is no "Press copy 1".
        QTest::newRow("taken twice") << "" << QStringList{"Press.qn2", "Press copy.qn2"} << "Press" << "Press copy 2";
        QTest::newRow("other extension") << "" << QStringList{"Press.mdl", "Press.txt"} << "Press" << "Press";
        QTest::newRow("spaces") << "" << QStringList{"My Press.qn2"} << "My Press" << "My Press copy";
        QTest::newRow("German") << "de" << QStringList{"Press.qn2"} << "Press" << "Press Kopie";
        QTest::newRow("German twice") << "de" << QStringList{"Press.qn2", "Press Kopie.qn2"} << "Press" << "Press Kopie 2";
        QTest::newRow("Japanese") << "jp" << QStringList{"Press.qn2"} << "Press" << QString::fromUtf8("Press のコピー");
    }

    void importNameAppendsCopyWhenTaken()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, existing);
        QFETCH(QString, wanted);
        QFETCH(QString, expected);
        QTranslator translator;
        if (!language.isEmpty()) {
            // The translations are read from the Resources folder beside the test program. A
            // missing file fails the test here, so the English word cannot be mistaken for an
            // untranslated result.
            QVERIFY(translator.load(language, QCoreApplication::applicationDirPath() + QStringLiteral("/Resources")));
            QCoreApplication::installTranslator(&translator);
        }
        // A failed comparison leaves the function early, and the guard still takes the translator
        // out, so later tests see English texts. It is declared after the translator and therefore
        // runs before the translator is destroyed. Removing one that was not installed does
        // nothing harmful.
        const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        QTemporaryDir dir;
        for (const QString &name : qAsConst(existing))
            writeFile(dir.filePath(name), "taken");
        QCOMPARE(CQSVisualizeWindow::freeImportName(dir.path(), wanted), expected);
    }

    // Renaming the stored import: a taken name keeps the other measurement and the import
    // moves to the "copy" name; a name with a path is refused and nothing moves.
    void importRenameKeepsTakenFile()
    {
        Fixture f;
        f.model.commandLineMode = true; // "Rename failed" goes to stderr
        CQSDataCenter *dc = f.model.dataCenter;
        CQSVisualizeWindow window(&f.model);
        const QString folder = f.path(QStringLiteral("Chart"));
        // Tells the model in which folder the chart lies; the names already taken are those beside
        // it.
        dc->dataFilePath = folder + QStringLiteral("/Chart.cdx");
        writeFile(folder + QStringLiteral("/Press.qn2"), "other measurement");
        const QString stored = folder + QStringLiteral("/Chart_00001.qn2");
        writeFile(stored, "import");
        window.currentPath = stored;
        dc->measurementFilePath = stored;

        // The refused rename comes first, while the stored file still has its old name, so one can
        // see that the path and the file are both untouched.
        QVERIFY(!window.renameStoredMeasurement(QStringLiteral("../Press")));
        QCOMPARE(window.currentPath, stored);
        QVERIFY(QFileInfo::exists(stored));

        QVERIFY(window.renameStoredMeasurement(QStringLiteral("Press")));
        const QString renamed = folder + QStringLiteral("/Press copy.qn2");
        QCOMPARE(window.currentPath, renamed);
        QCOMPARE(dc->measurementFilePath, renamed);
        QCOMPARE(dc->measurement.name, QStringLiteral("Press copy"));
        // The person is told under which name, and why.
        QCOMPARE(window.storedNameNote(QStringLiteral("Press")),
                 QStringLiteral("Stored as \"Press copy\": a measurement named \"Press\" already lies beside the chart."));
        // When the measurement got the name that was asked for, there is nothing to explain and
        // the note is empty.
        QCOMPARE(window.storedNameNote(QStringLiteral("Press copy")), QString());
        QVERIFY(!QFileInfo::exists(stored));
        QFile other(folder + QStringLiteral("/Press.qn2"));
        QVERIFY(other.open(QIODevice::ReadOnly));
        QCOMPARE(other.readAll(), QByteArray("other measurement"));
        QFile moved(renamed);
        QVERIFY(moved.open(QIODevice::ReadOnly));
        QCOMPARE(moved.readAll(), QByteArray("import"));
    }

    // A RIP linearisation export whose pair exists in part: the question names the file
    // there, whatever the ink count, and No and then no new name cancels the export
    // instead of overwriting the file under the first name.
    void ripExportCancelledKeepsMeasFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("tviType");
        QTest::addColumn<QString>("existing");
        // The export consists of a file under the chosen name and companions with _meas or _target
        // added. Each case puts down a different one of them, and the question has to name exactly
        // that file, not simply the name picked in the file dialog.
        QTest::newRow("four colours") << "SCREEN Lin4c" << "" << "press_meas.txt";
        QTest::newRow("six colours") << "SCREEN Lin6c" << "" << "press_meas.txt";
        QTest::newRow("six colours, spaced") << "SCREEN Lin 6c" << "" << "press_meas.txt";
        QTest::newRow("six colours, its target") << "SCREEN Lin6c" << "TVIcoefficients" << "press_target.txt";
        QTest::newRow("six colours, the CGATS file") << "SCREEN Lin6c" << "" << "press.txt";
    }
    void ripExportCancelledKeepsMeasFile()
    {
        QFETCH(QString, format);
        QFETCH(QString, tviType);
        QFETCH(QString, existing);
        Fixture f;
        // A minimal export template whose format and TVI type come from the data row, so the same
        // steps run for each kind of linearisation file.
        writeFile(f.path(QStringLiteral("System/Templates/DataExport/RIP.es")),
                  QStringLiteral("<?xml version=\"1.0\"?><Data><Header/><DataExportSetting><Info><EN><Name>RIP</Name></EN></Info>"
                                 "<DataExportParameters><FileType><FileFormat>%1</FileFormat>"
                                 "<FileExtension>.txt</FileExtension><TVItype>%2</TVItype></FileType></DataExportParameters>"
                                 "</DataExportSetting></Data>")
                      .arg(format, tviType)
                      .toUtf8());
        const QString out = f.path(QStringLiteral("out/press.txt"));
        const QString kept = f.path(QStringLiteral("out/") + existing);
        writeFile(kept, "keep");
        f.model.dataCenter->measurementFilePath = f.path(QStringLiteral("press.qn2"));
        CQSVisualizeWindow window(&f.model);
        window.lastExportFolder = f.path(QStringLiteral("out"));
        QString asked;
        bool renamed = false;
        // The answers are nested in the order the dialogs appear: the file dialog, the question
        // about the existing file, and the input for another name. Each handler prepares the next
        // answer before it closes its own dialog, since the next one opens right after that.
        QPointer<QTimer> answer = answerNext<QFileDialog>([&](QFileDialog *dialog) {
            dialog->selectFile(out);
            answerNext<QMessageBox>([&](QMessageBox *box) {
                asked = box->text();
                answerNext<QInputDialog>([&](QInputDialog *input) {
                    renamed = input->textValue() == QLatin1String("press");
                    input->setTextValue(QString());
                    input->accept();
                });
                box->button(QMessageBox::No)->click();
            });
            // The handler runs inside the dialog's own event loop. A queued call lets it return
            // first and accepts the dialog afterwards.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        window.exportCgatsAction->trigger();
        // If the file dialog never came up, its timer would still be waiting and could answer a
        // dialog of a later test. The guarded pointer is null when the timer has already gone, and
        // deleting null has no effect.
        delete answer.data();
        QVERIFY2(asked.contains(existing), qPrintable(asked));
        QVERIFY(renamed);
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep"));
        // Of the three possible files, only the one put down beforehand may exist. A cancelled
        // export must not leave the other half of the pair behind.
        for (const char *other : {"press.txt", "press_meas.txt", "press_target.txt"})
            if (existing != QLatin1String(other))
                QVERIFY2(!QFileInfo::exists(f.path(QStringLiteral("out/") + QLatin1String(other))), other);
    }

    // Export CxF of colorimetric data (FOGRA39L, some CMYK values twice), chosen as a
    // user does: one object per patch with its own ID and the L*a*b* shown, which
    // ArgyllCMS reads back.
    void cxfExportKeepsEveryPatch()
    {
        const QString fogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
        if (!QFileInfo::exists(fogra))
            QSKIP("icc-profiles-free is not installed");
        Fixture f;
        CQSDataCenter *dc = f.model.dataCenter;
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(fogra).constData());
        QVERIFY(it8);
        const int patches = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
        QVector<float> device;
        for (int r = 0; r < patches; ++r)
            for (const char *c : {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"})
                device << float(cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, c)));
        cmsIT8Free(it8);
        f.setChart(device, 4);
        // The chart's device values are in slot 0 and the colours are imported into slot 1, which
        // is where the comparison below reads the L*a*b* shown.
        QCOMPARE(dc->dataFile->importCgatsFile(fogra, 1), 0);
        dc->measurementFilePath = f.path(QStringLiteral("FOGRA39L.qn2"));
        QDir().mkpath(f.path(QStringLiteral("out")));
        const QString out = f.path(QStringLiteral("out/FOGRA39L.cxf"));
        CQSVisualizeWindow window(&f.model);
        window.lastExportFolder = f.path(QStringLiteral("out"));
        answerNext<QFileDialog>([&](QFileDialog *dialog) {
            dialog->selectFile(out);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        window.actionFileExportCxfTriggered();
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList ids;
        QVector<double> labs;
        while (!xml.atEnd()) {
            // Collects the object IDs and, in one flat list, the numbers of the L, A and B
            // elements in document order. The list is expected to hold three numbers for each
            // patch, so patch r starts at index 3 × r; both sizes are checked before anything is
            // indexed.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("Object"))
                ids << xml.attributes().value(QStringLiteral("Id")).toString();
            else if (xml.name() == QLatin1String("L") || xml.name() == QLatin1String("A") || xml.name() == QLatin1String("B"))
                labs << xml.readElementText().toDouble();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(ids.size(), patches);
        QCOMPARE(labs.size(), 3 * patches);
        for (int r = 0; r < patches; ++r) {
            // IDs have to be distinct and follow the chart: p1, p2 and so on. Patches with equal
            // CMYK values thus remain separate objects.
            QCOMPARE(ids.at(r), QStringLiteral("p%1").arg(r + 1));
            const cmsCIELab shown{dc->lab[1][3 * r], dc->lab[1][3 * r + 1], dc->lab[1][3 * r + 2]};
            const cmsCIELab written{labs[3 * r], labs[3 * r + 1], labs[3 * r + 2]};
            QVERIFY2(cmsCIE2000DeltaE(&shown, &written, 1, 1, 1) <= 0.01, qPrintable(QStringLiteral("patch %1").arg(r + 1)));
        }
        // Valid against the CxF3 core schema, where the schema and xmllint are at hand.
        const QString schema = QStringLiteral(QS_TEST_DATA "/../../../../../shared/cxf3/CxF3_Core.xsd");
        if (QFileInfo::exists(schema) && !QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            QProcess lint;
            lint.setProcessChannelMode(QProcess::MergedChannels);
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                   QStringLiteral("--schema"), schema, out});
            QVERIFY(lint.waitForFinished(60000));
            QVERIFY2(lint.exitCode() == 0, lint.readAll().left(2000).constData());
        }
        // Reading the file back is an extra check that needs the ArgyllCMS converter. Without it
        // the test ends here and passes on the checks already made.
        if (QStandardPaths::findExecutable(QStringLiteral("cxf2ti3")).isEmpty())
            return;
        QProcess cxf2ti3;
        cxf2ti3.setWorkingDirectory(f.path(QStringLiteral("out")));
        cxf2ti3.start(QStringLiteral("cxf2ti3"), {out, f.path(QStringLiteral("out/back"))});
        QVERIFY(cxf2ti3.waitForFinished(60000));
        QVERIFY2(cxf2ti3.exitCode() == 0, cxf2ti3.readAllStandardError().constData());
        cmsHANDLE back = cmsIT8LoadFromFile(nullptr, QFile::encodeName(f.path(QStringLiteral("out/back.ti3"))).constData());
        QVERIFY(back);
        QCOMPARE(int(cmsIT8GetPropertyDbl(back, "NUMBER_OF_SETS")), patches);
        cmsIT8Free(back);
    }

    // A RIP linearisation export of colorimetric data: refused with the reason, and
    // no file written.
    void ripExportOfColorimetricDataSaysWhy()
    {
        Fixture f;
        CQSDataCenter *dc = f.model.dataCenter;
        writeFile(f.path(QStringLiteral("System/Templates/DataExport/RIP Lin4c.es")),
                  "<?xml version=\"1.0\"?><Data><Header/><DataExportSetting><Info><EN><Name>RIP</Name></EN></Info>"
                  "<DataExportParameters><FileType><FileFormat>SCREEN Lin4c</FileFormat>"
                  "<FileExtension>.txt</FileExtension></FileType><DataFormat>ID,DEVICE,DENS</DataFormat>"
                  "<DensityMode>Absolute</DensityMode></DataExportParameters></DataExportSetting></Data>");
        QVector<float> device;
        QByteArray text("CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
                        "END_DATA_FORMAT\nNUMBER_OF_SETS 44\nBEGIN_DATA\n");
        // Four ramps, one per ink, each from 0 to 100 in steps of 10, which is 11 patches.
        // Together that is the 44 written into the header above; other steps would need another
        // number there.
        for (int ink = 0; ink < 4; ++ink)
            for (int t = 0; t <= 100; t += 10) {
                float v[4] = {0, 0, 0, 0};
                v[ink] = float(t);
                device << v[0] << v[1] << v[2] << v[3];
                // The values of the patch were just appended, so the quotient is its number
                // counted from 1: after the first four values it is 1.
                text += QByteArray::number(device.size() / 4);
                for (float x : v)
                    text += ' ' + QByteArray::number(double(x));
                // The lightness falls from 95 on paper to 35 at full tone. The file holds L*a*b*
                // and neither spectra nor densities, so the densities the export setting asks for
                // cannot be supplied.
                text += ' ' + QByteArray::number(95 - 0.6 * t) + " 0 0\n";
            }
        writeFile(f.path(QStringLiteral("ramps.txt")), text + "END_DATA\n");
        f.setChart(device, 4);
        QCOMPARE(dc->dataFile->importCgatsFile(f.path(QStringLiteral("ramps.txt")), 1), 0);
        dc->measurementFilePath = f.path(QStringLiteral("press.qn2"));
        QDir().mkpath(f.path(QStringLiteral("out")));
        CQSVisualizeWindow window(&f.model);
        window.lastExportFolder = f.path(QStringLiteral("out"));
        QString told;
        answerNext<QFileDialog>([&](QFileDialog *dialog) {
            dialog->selectFile(f.path(QStringLiteral("out/press.txt")));
            answerNext<QMessageBox>([&](QMessageBox *box) {
                told = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        window.actionFileExportTriggered();
        QVERIFY2(told.contains(QLatin1String("densities")), qPrintable(told));
        // A refusal has to come before the output file is opened, or an empty file would be left
        // in the folder.
        QVERIFY(QDir(f.path(QStringLiteral("out"))).entryList(QDir::Files).isEmpty());
    }

    void exportStartsOnDesktopWhenFolderIsGone()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.lastExportFolder = f.path(QStringLiteral("gone"));
        // Without a desktop folder the dialogs start at home, not in the folder the
        // program was started from. (Only an empty desktop folder is taken away.)
        const QString desktop = f.model.dataCenter->desktopPath();
        // rmdir removes a folder just when it is empty. If it still exists afterwards, the part
        // that needs a missing desktop is left out, so the test cannot harm files lying there.
        QDir().rmdir(desktop);
        if (!QFileInfo::exists(desktop)) {
            QCOMPARE(window.exportStartFolder(), QDir::homePath());
            QVERIFY(QDir().mkpath(desktop));
        }
        QCOMPARE(window.exportStartFolder(), desktop);
        QDir().rmdir(desktop);
        QDir().mkpath(f.path(QStringLiteral("here")));
        window.lastExportFolder = f.path(QStringLiteral("here"));
        QCOMPARE(window.exportStartFolder(), f.path(QStringLiteral("here")));
    }

    void bareNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bare");
        QTest::newRow("plain") << "ref2" << true;
        QTest::newRow("with extension") << "ref2.txt" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only blanks") << " \t " << false;
        // Names that would lead out of the folder or into another one are refused. The backslash
        // counts as a separator too, although it would be an ordinary character in a Linux file
        // name.
        QTest::newRow("slash") << "../ref" << false;
        QTest::newRow("dots") << ".." << false;
        QTest::newRow("backslash") << "a\\b" << false;
    }
    void bareNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, bare);
        QCOMPARE(CQSVisualizeWindow::isBareName(name), bare);
    }

    void exportSettingFilterTexts()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        const QVector<ExportSettingEntry> choices = window.exportSettingChoices();
        QVERIFY(choices.size() >= 2);
        const QString text = CQSVisualizeWindow::exportFilterText(choices.first());
        // The text shown in the file dialog's filter list is the only thing the dialog gives back,
        // so it has to lead back to the setting's file name. A text that belongs to no setting
        // comes back unchanged.
        QCOMPARE(CQSVisualizeWindow::exportSettingForFilter(choices, text), choices.first().fileName);
        QCOMPARE(CQSVisualizeWindow::exportSettingForFilter(choices, QStringLiteral("other")), QStringLiteral("other"));
        QVERIFY(text.endsWith(QLatin1String("(*.txt)")));
    }

    void workflowFileStep_data()
    {
        QTest::addColumn<bool>("record");
        QTest::addColumn<int>("status");
        QTest::newRow("no record") << false << -1;
        QTest::newRow("missing file") << true << -5;
    }
    void workflowFileStep()
    {
        QFETCH(bool, record);
        QFETCH(int, status);
        Fixture f;
        if (record) {
            WorkflowSetting setting;
            setting.definition = QStringLiteral("MeasurementFile");
            setting.source = f.path(QStringLiteral("missing.qn2"));
            f.model.dataCenter->workflowSettings.append(setting);
        }
        // The status is set to 7 beforehand, which is neither of the two expected results -1 and
        // -5, so a step that reports nothing is noticed.
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        CQSVisualizeWindow window(&f.model);
        window.setWorkflowFileStep();
        QCOMPARE(f.model.workflowState->stepStatus(), status);
    }

    // The light measurement for a user illuminant: Calibrate calibrates for the chosen
    // mode and turns into Measure only when that worked; Ok saves the light block of
    // the measured record on the 300-780 nm grid.
    void illuminantCalibrateMeasureAndSave()
    {
        Fixture f;
        f.model.commandLineMode = true; // the dialog is driven here instead of running modally
        f.model.dataCenter->device.deviceType = 1;
        RecordingNeighbours neighbours;
        // The model keeps a pointer to this local object, so it is taken out again at the end of
        // the test. The object is destroyed before the model.
        setMeasureWindowAccess(&f.model, &neighbours);
        CQSVisualizeWindow window(&f.model);
        QSignalSpy flags(&window, &CQSVisualizeWindow::setFlags);
        window.actionToolMeasureUserIlluminantTriggered();
        // The light is measured as a spot, with the readings held from the chart; both
        // come back afterwards.
        QCOMPARE(neighbours.holds, (QList<bool>{true, false}));
        QCOMPARE(flags.count(), 2);
        QCOMPARE(flags.at(0).at(1).toInt(), 1);
        QCOMPARE(flags.at(1).at(1).toInt(), 0);
        flags.clear();
        QDialog *dialog = window.illuminantDialog;
        QVERIFY(dialog);
        auto *mode = dialog->findChild<QComboBox *>(QStringLiteral("modeComboBox"));
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("calibrateButton"));
        mode->setCurrentIndex(mode->findText(QStringLiteral("Emissive")));

        neighbours.calibration = 5;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(neighbours.calibrations, 1);
        // A calibration that fails still has to tell the instrument's side which mode is wanted.
        // The third argument carries the mode: 1 for Emissive here and 2 for Ambient below.
        QCOMPARE(flags.count(), 1);
        QCOMPARE(flags.at(0).at(2).toInt(), 1);
        QCOMPARE(button->text(), QStringLiteral("Calibrate"));
        QVERIFY(mode->isEnabled());

        neighbours.calibration = 0;
        mode->setCurrentIndex(mode->findText(QStringLiteral("Ambient")));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(flags.at(1).at(2).toInt(), 2);
        QCOMPARE(button->text(), QStringLiteral("Measure"));
        // The mode is locked once the calibration has worked, because the calibration holds for
        // that mode. The next click on the same button measures, which is why the number of
        // calibrations stays at 2.
        QVERIFY(!mode->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(neighbours.lightMeasurements, 1);
        QCOMPARE(neighbours.calibrations, 2);

        // Ok without a measured patch: nothing to save, the dialog closes.
        dialog->show();
        // The recording neighbour has an empty record at this point, so the window gets no
        // reading. Ok then closes the dialog without asking for a file name.
        window.illuMeasOk();
        QVERIFY(!dialog->isVisible());

        // Entries 76 to 150 are the light block and hold their own index as value, while the rest
        // is 0.5. The block has 75 values, as 360 to 730 nm has in steps of 5, so a shift by one
        // place or a value taken from outside the block shows up in the saved file.
        neighbours.record = QVector<float>(152, 0.5f);
        for (int i = 76; i <= 150; ++i)
            neighbours.record[i] = float(i);
        // The save dialog proposes the user illuminant folder of the working folder.
        const QString file = f.path(QStringLiteral("Data/Templates/Illuminants/Illuminant.uid2"));
        // A cancelled save dialog keeps the dialog open, and the reading, for another try.
        dialog->show();
        answerNext<QFileDialog>([](QFileDialog *d) { d->reject(); });
        window.illuMeasOk();
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFileInfo::exists(file));
        // The neighbour hands the record out once, and that happened before the cancelled save.
        // This second Ok can only succeed because the window kept the reading.
        answerNext<QFileDialog>([](QFileDialog *d) { QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection); });
        window.illuMeasOk();
        QVERIFY(!dialog->isVisible());
        IlluminantSpectrum read;
        QVERIFY(f.model.dataCenter->dataFile);
        QCOMPARE(f.model.dataCenter->dataFile->readIlluminantFile(read, file, 0), 0);
        // The saved grid runs from 300 to 780 nm in steps of 5, which is 97 values, so the index
        // is (wavelength − 300) / 5. The first measured value, at 360 nm, is index 12 and the
        // last, at 730 nm, is index 86; outside of that the file holds 0.
        QCOMPARE(read.beginWavelength, 300);
        QCOMPARE(read.pitchWavelength, 5);
        QCOMPARE(read.endWavelength, 780);
        QCOMPARE(read.values[11], 0.0f);  // 355 nm
        QCOMPARE(read.values[12], 76.0f); // 360 nm
        QCOMPARE(read.values[86], 150.0f); // 730 nm
        QCOMPARE(read.values[87], 0.0f);  // 735 nm
        setMeasureWindowAccess(&f.model, nullptr);
    }

    // Chart printing, data transfer and the upload reach the communication module
    // through the model's neighbours; without them the window says so.
    void communicationHandOffs()
    {
        SuiteName name;
        Fixture f;
        f.model.commandLineMode = true;
        const QString chart = f.writeProofChart(f.path(QStringLiteral("Proof")));
        // The command prints the PDF that lies beside the chart under the chart's base name. A few
        // bytes are enough, since the neighbour records the path and does not open the file.
        writeFile(f.path(QStringLiteral("Proof/Proof.pdf")), "%PDF-1.4\n");
        CQSVisualizeWindow window(&f.model);
        QVERIFY(window.OpenFile(chart, 0));
        RecordingNeighbours neighbours;
        setDataWindowNeighbours(&f.model, &neighbours);
        window.actionDirectPrintingTriggered();
        window.actionDataTransferTriggered();
        window.actionFileUploadTriggered();
        QCOMPARE(neighbours.calls, (QStringList{QStringLiteral("print ") + f.path(QStringLiteral("Proof/Proof.pdf")),
                                                QStringLiteral("transfer"), QStringLiteral("upload")}));
        setDataWindowNeighbours(&f.model, nullptr);
        // With no module registered at all the command reports it.
        DataWindowNeighbours none;
        setDataWindowNeighbours(&f.model, &none);
        window.actionDataTransferTriggered();
        QVERIFY(window.statusLabel->text().contains(QLatin1String("not available")));
        setDataWindowNeighbours(&f.model, nullptr);
    }

    // With no export setting of the analysis' condition (an M0 analysis among M1
    // settings) nothing is preselected: Ok waits for a setting as it waits for a
    // folder. A file of the name there already: after Rename the dialog shows the new
    // name as the place.
    void referenceDialogWaitsForASettingAndShowsTheRenamedPlace()
    {
        Fixture f;
        const QString shipped = QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/DataExport/");
        QDir().mkpath(f.path(QStringLiteral("System/Templates/DataExport")));
        // The available settings are for M1 and for automatic spectral export. The dialog is
        // opened below for M0, so none of them may be preselected.
        for (const char *name : {"DataExport - Colormanagement M1.es", "DataExport - auto spectral.es"})
            QVERIFY(QFile::copy(shipped + QLatin1String(name),
                                f.path(QStringLiteral("System/Templates/DataExport/") + QLatin1String(name))));
        QDir().mkpath(f.path(QStringLiteral("System/Templates/Analyze/ReferenceFile/Offset")));
        f.model.dataCenter->measurementFilePath = f.path(QStringLiteral("Press_01.qn2"));
        CQSVisualizeWindow window(&f.model);
        ExportReferenceDialog dialog(&f.model, &window, QStringLiteral("Offset"), QStringLiteral("M0"), 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *settings = dialog.findChild<QComboBox *>(QStringLiteral("exportSettingComboBox"));
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
        QVERIFY(settings->count() >= 2);
        QCOMPARE(settings->currentIndex(), -1);
        QVERIFY(!ok->isEnabled());

        // The person chooses a setting from the list.
        settings->showPopup();
        QAbstractItemView *list = settings->view();
        QTRY_VERIFY(list->isVisible());
        // The entry is clicked in the opened list, because a choice made by a person also sends
        // the signals that enable Ok. Setting the index from code would leave part of that out.
        const QModelIndex first = list->model()->index(0, 0, list->rootIndex());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
        QCOMPARE(settings->currentIndex(), 0);
        QVERIFY(ok->isEnabled());

        // The name is taken: No, then Rename to another name.
        const QString taken = dialog.saveLocation();
        QVERIFY(taken.endsWith(QLatin1String("/Offset/Press_01.txt")));
        QFile file(taken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("taken\n");
        file.close();
        QString placeShown, nameShown;
        answerNext<QMessageBox>([&](QMessageBox *box) {
            answerNext<QInputDialog>([&](QInputDialog *input) {
                // The place and the name are read while the closing message is still on screen,
                // before accepting it lets the dialog finish. They have to show the new name by
                // then.
                answerNext<QMessageBox>([&](QMessageBox *result) {
                    placeShown = dialog.saveLocation();
                    nameShown = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
                    result->accept();
                });
                input->setTextValue(QStringLiteral("Press_02.txt"));
                input->accept();
            });
            box->done(QMessageBox::No);
        });
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(placeShown, QFileInfo(taken).absolutePath() + QStringLiteral("/Press_02.txt"));
        QCOMPARE(nameShown, QStringLiteral("Press_02.txt"));
        // The object still refers to the file under the old name. Its content must be unchanged,
        // which shows that the export went to the new name and did not overwrite it first.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("taken\n"));
    }

    void referenceDialogNamesAndFolders()
    {
        Fixture f;
        QDir().mkpath(f.path(QStringLiteral("System/Templates/Analyze/ReferenceFile/Offset")));
        QDir().mkpath(f.path(QStringLiteral("System/Templates/Analyze/ReferenceFile/Digital")));
        // The shipped export setting of the measurement's condition.
        QDir().mkpath(f.path(QStringLiteral("System/Templates/DataExport")));
        QVERIFY(QFile::copy(QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/DataExport/"
                                           "DataExport - Colormanagement M1.es"),
                            f.path(QStringLiteral("System/Templates/DataExport/DataExport - Colormanagement M1.es"))));
        // As on a fresh install, the user's own reference folders do not exist yet.
        f.model.dataCenter->measurementFilePath = f.path(QStringLiteral("Press_01.qn2"));
        CQSVisualizeWindow window(&f.model);
        // A result from an earlier export. It has to be emptied when this export is refused, or
        // the window would go on with a file that was not written now.
        window.exportedReferenceFile = QStringLiteral("stale");
        ExportReferenceDialog dialog(&f.model, &window, QStringLiteral("Offset"), QStringLiteral("M1"), 0);
        QCOMPARE(dialog.size(), QSize(600, 250));
        auto *folders = dialog.findChild<QComboBox *>(QStringLiteral("folderComboBox"));
        QCOMPARE(folders->count(), 2);
        QCOMPARE(folders->currentText(), QStringLiteral("Offset"));
        // The folders exist only below System/ at first. The dialog has made the matching ones for
        // the user below Data/, and its save location points there, so shipped references are not
        // written to.
        QVERIFY(QFileInfo(f.path(QStringLiteral("Data/Templates/Analyze/ReferenceFile/Digital"))).isDir());
        QCOMPARE(dialog.saveLocation(),
                 f.path(QStringLiteral("Data/Templates/Analyze/ReferenceFile/Offset/Press_01.txt")));
        // A name that leaves the folder writes nothing and leaves no stale result; the
        // person is told and the dialog stays for a better name.
        dialog.show();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->clear();
        // The name is typed key by key, so the dialog sees the same changes as from a person. From
        // the Offset folder this name would end up one level higher, which is the path checked at
        // the end.
        QTest::keyClicks(name, QStringLiteral("../escape.txt"));
        QString told;
        answerNext<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(told, QStringLiteral("Invalid file name."));
        QVERIFY(dialog.isVisible());
        QVERIFY(window.exportedReferenceFile.isEmpty());
        QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("Data/Templates/Analyze/ReferenceFile/escape.txt"))));
    }

    // Pictures of the dialogs, kept in build/screens to be looked at.
    void screens()
    {
        Fixture f;
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        // Shows the widget and waits until it is really on screen before taking the picture, since
        // a widget that was never exposed may not have its final layout.
        const auto save = [](QWidget *widget, const QString &name) {
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget));
            QVERIFY(widget->grab().save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        };
        {
            CQSFilterDialog dialog(&f.model);
            save(&dialog, QStringLiteral("filterdialog"));
        }
        if (QFileInfo::exists(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"))) {
            f.setChart(fogra39DeviceValues(), 4);
            QVector<float> more = fogra39DeviceValues();
            // Cuts the chart down to its first 1000 patches. The file with 1617 rows is then
            // larger than the chart, so the picture shows the dialog for a file with more patches
            // than needed.
            f.setChart(more.mid(0, 1000 * 4), 4);
            ImportMeasurementFileDialog dialog(&f.model, QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
            save(&dialog, QStringLiteral("importmeasurementdialog"));
        }
        {
            Fixture g;
            g.model.dataCenter->device.deviceType = 1;
            CQSVisualizeWindow window(&g.model);
            // This fixture is not in command-line mode, so the light measurement dialog opens
            // modally. The answer takes the picture from inside and then presses Cancel, which
            // lets the command return.
            answerNext<QDialog>([&](QDialog *dialog) {
                QVERIFY(dialog->findChild<QDialogButtonBox *>());
                QCOMPARE(dialog->findChild<QComboBox *>(QStringLiteral("modeComboBox"))->count(), 2);
                dialog->resize(320, dialog->sizeHint().height());
                save(dialog, QStringLiteral("illuminantmeasurementdialog"));
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
            });
            window.actionToolMeasureUserIlluminantTriggered();
            QVERIFY(!window.illuminantDialog->isVisible());
        }
        {
            QTemporaryDir dir;
            Fixture g;
            QDir().mkpath(g.path(QStringLiteral("System/Templates/Analyze/ReferenceFile/Offset")));
            QDir().mkpath(g.path(QStringLiteral("Data/Templates/Analyze/ReferenceFile")));
            g.model.dataCenter->measurementFilePath = g.path(QStringLiteral("Press_01.qn2"));
            CQSVisualizeWindow window(&g.model);
            g.model.dataCenter->workingFolder = g.dir.path();
            // "nil" is not one of the existing reference folders, so the dialog is shown as it
            // looks without a matching folder to start from.
            ExportReferenceDialog dialog(&g.model, &window, QStringLiteral("nil"), QStringLiteral("M1"), 0);
            save(&dialog, QStringLiteral("exportreferencedialog"));
        }
    }
};

// Creates the application object and runs the private slots in the order of their declaration. The
// generated file included after it is needed because the class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(tst_DataWindowCommands)
#include "tst_datawindowcommands.moc"
