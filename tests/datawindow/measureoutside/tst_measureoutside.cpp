// Loading measurements, profiles and illuminants held against data and tools from outside
// the suite: FOGRA39L's characterisation data, ghostscript's profiles, Little CMS's
// transicc and ArgyllCMS's spec2cie.
#include "colour/cqscolorcalculator.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/illuminantspectrum.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "../support/runtool.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// Reads the characterisation rows with Little CMS's IT8 parser and turns their device values into
// a chart, which two of the tests open in a real data window inside a temporary folder. Those
// tests load a data file or an ICC profile into slot 1 and compare its colours, patch by patch,
// with the reference as CIEDE2000 differences. The third test needs no chart: it sends a lamp
// spectrum through an illuminant file and the colour calculator and compares the resulting white
// point. Each test builds its own model, so no state passes between them, and one whose reference
// files or tools are absent is skipped.
const QString kFogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
const QString kCmykProfile = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
const QString kRgbProfile = QStringLiteral("/usr/share/color/icc/ghostscript/default_rgb.icc");
const QString kF8 = QStringLiteral("/usr/share/color/argyll/ref/F8.sp");

// One row of a characterisation file.
struct Row
{
    int id = 0;
    double cmyk[4] = {};
    // On the scale where a perfect white has Y = 100, which is why slot1Lab() divides by 100
    // before converting.
    double xyz[3] = {};
    double lab[3] = {};
};

// Returns the rows in file order, or an empty vector when the file cannot be loaded, which the
// callers turn into a skip.
QVector<Row> readFogra()
{
    QVector<Row> rows;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(kFogra).constData());
    if (!it8)
        return rows;
    const char *device[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    const char *xyz[] = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
    const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
    const int count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    for (int r = 0; r < count; ++r) {
        Row row;
        // Columns are found by name, so their order in the file does not matter.
        row.id = int(cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, "SAMPLE_ID")));
        for (int c = 0; c < 4; ++c)
            row.cmyk[c] = cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, device[c]));
        for (int c = 0; c < 3; ++c) {
            row.xyz[c] = cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, xyz[c]));
            row.lab[c] = cmsIT8GetDataRowColDbl(it8, r, cmsIT8FindDataFormat(it8, lab[c]));
        }
        rows.append(row);
    }
    cmsIT8Free(it8);
    return rows;
}

// The rows as a CGATS file of the same columns, in the order given.
bool writeRows(const QString &file, const QVector<Row> &rows)
{
    // The 11 fields are one ID, four CMYK, three XYZ and three L*a*b* values. The loops below must
    // write them in exactly the order of the format line.
    QByteArray text = "CGATS.17\nORIGINATOR \"test\"\nNUMBER_OF_FIELDS 11\nBEGIN_DATA_FORMAT\n"
                      "SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z LAB_L LAB_A LAB_B\n"
                      "END_DATA_FORMAT\nNUMBER_OF_SETS "
        + QByteArray::number(rows.size()) + "\nBEGIN_DATA\n";
    for (const Row &r : rows) {
        text += QByteArray::number(r.id);
        // Two decimals are enough to carry both test offsets: 10 % cyan becomes 10.05 or 10.50 in
        // the copy.
        for (double v : r.cmyk)
            text += ' ' + QByteArray::number(v, 'f', 2);
        for (double v : r.xyz)
            text += ' ' + QByteArray::number(v, 'f', 2);
        for (double v : r.lab)
            text += ' ' + QByteArray::number(v, 'f', 2);
        text += '\n';
    }
    text += "END_DATA\n";
    QFile out(file);
    // False if the file cannot be opened or the write is short. The file closes when `out` goes
    // out of scope, so callers can load it straight away.
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

// A one-sheet CMYK chart holding the rows' device values with their IDs.
ChartDefinition chartOf(const QVector<Row> &rows)
{
    const int columns = 49;
    ChartDefinition chart;
    chart.chartName = QStringLiteral("FOGRA39L");
    chart.sheetCount = 1;
    ChartSheet sheet;
    sheet.width = 32000;
    sheet.height = 23000;
    sheet.areaCount = 1;
    // The row count is rounded up so that a part-filled last row still counts: 1617 patches give
    // (1617 + 48) / 49 = 33 rows, and 1618 would give 34.
    sheet.areas[0] = {(int(rows.size()) + columns - 1) / columns, columns, int(rows.size())};
    sheet.areaGeometry[0] = {1000, 1000, 550, 550, 600, 600};
    for (int i = 0; i < rows.size(); ++i) {
        ChartPatch p;
        p.id = rows[i].id;
        // Position follows the index in the list while the ID comes from the data. Index 50, for
        // example, lands in row 1, column 1. Patch p of the chart is therefore rows[p], which the
        // comparisons in the tests rely on.
        p.row = i / columns;
        p.column = i % columns;
        p.colorFormat = ColorFormatCmyk;
        for (int c = 0; c < 4; ++c)
            p.deviceValues[size_t(c)] = float(rows[i].cmyk[c]);
        sheet.patches.append(p);
    }
    // This count, the chart's total below and the patch count in areas[0] all describe the same
    // patches and must change together.
    sheet.patchCount = quint32(rows.size());
    chart.sheets = {sheet};
    chart.chartPatchCount = rows.size();
    return chart;
}

// A data window with the FOGRA39L chart open in a temporary data tree.
struct ChartWindow
{
    // Member order matters: members are destroyed in reverse, so the model goes before the
    // argument list it was given a pointer to, and the folder is removed last. The window is
    // deleted earlier still, in the destructor body, while the model exists.
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    // Stays null when the chart cannot be written or opened. A constructor cannot report that, so
    // tests check this pointer before using the object.
    CQSVisualizeWindow *window = nullptr;

    explicit ChartWindow(const ChartDefinition &chart)
    {
        CQSDataCenter *dc = model.dataCenter;
        // Both folders point into the temporary tree before the chart is written and opened there.
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        (void)dc->buildVocabulary(); // always 0
        model.commandLineMode = true;
        const QString folder = dir.path() + QStringLiteral("/Data/Tool/Measure/FOGRA39L");
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/FOGRA39L.cdx");
        if (dc->writeChartDefinition(file, chart) != 0)
            return;
        window = new CQSVisualizeWindow(&model);
        window->currentPath = file;
        if (!window->OpenFile(file, 0)) {
            // Clearing the pointer after the delete keeps the destructor from deleting the window
            // again and lets the caller see the failure.
            delete window;
            window = nullptr;
        }
    }
    ~ChartWindow() { delete window; }
    QString path(const QString &name) const { return dir.filePath(name); }

    // Slot 1's L*a*b* of a patch, relative to D50.
    cmsCIELab slot1Lab(int patch) const
    {
        // Slot 1 is a flat list of X, Y, Z triples, so patch 10 occupies elements 30 to 32. A
        // measurement must be loaded and `patch` must lie within it.
        const QVector<float> &xyz = model.dataCenter->xyz[1];
        const cmsCIEXYZ white{0.96422, 1.0, 0.82521};
        // Little CMS expects a white of Y = 1, so a stored Y of 100 becomes 1.0 and gives L* =
        // 100.
        const cmsCIEXYZ v{xyz[3 * patch] / 100.0, xyz[3 * patch + 1] / 100.0, xyz[3 * patch + 2] / 100.0};
        cmsCIELab lab;
        cmsXYZ2Lab(&white, &lab, &v);
        return lab;
    }
};

cmsCIELab labOf(const double *v)
{
    return cmsCIELab{v[0], v[1], v[2]};
}

} // namespace

// Qt Test runs fograRowsPairById() once for each row that fograRowsPairById_data() adds.
class TestMeasureOutside : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Test mode moves Qt's standard writable locations to separate test directories. It is
        // switched on before any test creates a model.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    }
    void fograRowsPairById_data();
    void fograRowsPairById();
    void profileIntoCmykChart();
    void userIlluminantAgainstSpec2cie();
};

// The two offsets bracket the tolerance for device values: 0.05 must still pair by ID, 0.5 must
// not. The unshuffled row cannot tell pairing by ID from pairing by position; the shuffled ones
// can.
void TestMeasureOutside::fograRowsPairById_data()
{
    QTest::addColumn<bool>("shuffle");
    QTest::addColumn<double>("offset");
    QTest::addColumn<bool>("fellBack");
    QTest::newRow("file order") << false << 0.0 << false;
    QTest::newRow("shuffled copy") << true << 0.0 << false;
    QTest::newRow("device value off by 0.05") << true << 0.05 << false;
    QTest::newRow("device value off by 0.5") << true << 0.5 << true;
}

// Loads the original file, then an altered copy, into the same window. The status text tells which
// pairing was used, and the colours show whether it was carried out.
void TestMeasureOutside::fograRowsPairById()
{
    QFETCH(bool, shuffle);
    QFETCH(double, offset);
    QFETCH(bool, fellBack);
    const QVector<Row> fogra = readFogra();
    if (fogra.isEmpty())
        QSKIP("icc-profiles-free is not installed");
    QCOMPARE(fogra.size(), 1617);
    ChartWindow w(chartOf(fogra));
    QVERIFY(w.window);
    CQSDataCenter *dc = w.model.dataCenter;

    QCOMPARE(w.window->loadMeasurementFile(kFogra), 0);
    // Kept as a copy because the second load replaces slot 1.
    const QVector<float> inOrder = dc->xyz[1];
    QCOMPARE(inOrder.size(), 3 * 1617);

    // Only this copy is reordered and altered; `fogra` stays in chart order to serve as the
    // expected result.
    QVector<Row> rows = fogra;
    // The fixed seed makes the shuffle repeatable.
    if (shuffle)
        std::shuffle(rows.begin(), rows.end(), std::mt19937(11));
    // Patch ID 10 (10 % cyan) read slightly off, as a file written with fewer decimals.
    const auto tenth = std::find_if(rows.begin(), rows.end(), [](const Row &r) { return r.id == 10; });
    QVERIFY(tenth != rows.end());
    // Only the device value moves. The row's XYZ and L*a*b* stay as they were, so the expected
    // colours do not depend on the offset.
    tenth->cmyk[0] += offset;
    const QString copy = w.path(QStringLiteral("copy.ti3"));
    QVERIFY(writeRows(copy, rows));
    QCOMPARE(w.window->loadMeasurementFile(copy), 0);
    const QString status = w.window->statusLabel->text();
    QCOMPARE(status.contains(QLatin1String("file order")), fellBack);

    double worst = 0;
    for (int p = 0; p < 1617; ++p) {
        // By ID each patch gets its own row; the fall-back takes the rows as they stand.
        const Row &expected = fellBack ? rows[p] : fogra[p];
        const cmsCIELab file = labOf(expected.lab);
        const cmsCIELab loaded = w.slot1Lab(p);
        worst = qMax(worst, cmsCIE2000DeltaE(&file, &loaded, 1, 1, 1));
    }
    qInfo("slot 1 against the rows' L*a*b*: largest dE00 %.4f", worst);
    // The file's XYZ and L*a*b* are rounded separately, so L*a*b* recomputed from XYZ cannot match
    // exactly; 0.02 leaves room for that.
    QVERIFY2(worst <= 0.02, qPrintable(QString::number(worst)));
    // After a fall-back, slot 1 holds the shuffled rows as they stand, so neither comparison
    // applies.
    if (!fellBack) {
        QCOMPARE(dc->patchIds[1], dc->patchIds[0]);
        QCOMPARE(dc->xyz[1], inOrder);
    }
}

// Loading a profile in place of a measurement must fill slot 1 with one colour per chart patch,
// computed from the patch's CMYK values. transicc converts the same values for reference.
void TestMeasureOutside::profileIntoCmykChart()
{
    const QString transicc = QStandardPaths::findExecutable(QStringLiteral("transicc"));
    const QVector<Row> fogra = readFogra();
    if (fogra.isEmpty() || !QFileInfo::exists(kCmykProfile) || transicc.isEmpty())
        QSKIP("icc-profiles-free, ghostscript's profiles or liblcms2-utils missing");
    ChartWindow w(chartOf(fogra));
    QVERIFY(w.window);
    CQSDataCenter *dc = w.model.dataCenter;
    QCOMPARE(w.window->loadMeasurementFile(kCmykProfile), 0);
    QCOMPARE(dc->xyz[1].size(), 3 * fogra.size());

    // One line per patch in chart order, in percent, so that the nth result belongs to patch n.
    QByteArray input;
    for (const Row &r : fogra)
        input += QByteArray::number(r.cmyk[0], 'f', 2) + ' ' + QByteArray::number(r.cmyk[1], 'f', 2) + ' '
            + QByteArray::number(r.cmyk[2], 'f', 2) + ' ' + QByteArray::number(r.cmyk[3], 'f', 2) + '\n';
    QVector<cmsCIELab> reference;
    // -t3 selects the absolute colorimetric intent, *Lab is the built-in Lab profile, and -n gives
    // terse output that can be split into numbers.
    for (const QByteArray &line : runTool(transicc, {"-t3", "-i", kCmykProfile, "-o", "*Lab", "-n"}, input).split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        // Drops lines without three fields, such as the empty one after the last newline. The size
        // check below then confirms that results and patches still correspond by index.
        if (parts.size() == 3)
            reference.append(cmsCIELab{parts[0].toDouble(), parts[1].toDouble(), parts[2].toDouble()});
    }
    QCOMPARE(reference.size(), fogra.size());
    double worst = 0;
    for (int p = 0; p < fogra.size(); ++p) {
        const cmsCIELab loaded = w.slot1Lab(p);
        worst = qMax(worst, cmsCIE2000DeltaE(&reference[p], &loaded, 1, 1, 1));
    }
    qInfo("default_cmyk.icc into a CMYK chart against transicc -t3: largest dE00 %.4f", worst);
    QVERIFY2(worst <= 0.5, qPrintable(QString::number(worst)));

    // An RGB profile does not fit a CMYK chart: the message, and slot 1 as it was.
    if (!QFileInfo::exists(kRgbProfile))
        return;
    const QVector<float> before = dc->xyz[1];
    QCOMPARE(w.window->loadMeasurementFile(kRgbProfile), 301);
    QCOMPARE(w.window->statusLabel->text(), QStringLiteral("The selected ICC profile does not match the chart."));
    QCOMPARE(dc->xyz[1], before);
}

// The calculator works from the spectrum read back from the file, so writing, reading, registering
// and summing are all covered by the final white point.
void TestMeasureOutside::userIlluminantAgainstSpec2cie()
{
    const QString spec2cie = QStandardPaths::findExecutable(QStringLiteral("spec2cie"));
    if (!QFileInfo::exists(kF8) || spec2cie.isEmpty())
        QSKIP("argyll-ref or ArgyllCMS missing");
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(kF8).constData());
    QVERIFY(it8);
    // The light as a QUORIN-3 record carries it: 360..730 nm in 5 nm steps at 76..150.
    QVector<float> raw(152, 0.0f);
    // 380 nm goes to index 76 + 4 = 80 and 730 nm to 76 + 74 = 150. Indices 76 to 79, for 360 to
    // 375 nm, keep their 0.
    for (int nm = 380; nm <= 730; nm += 5)
        raw[76 + (nm - 360) / 5] =
            float(cmsIT8GetDataRowColDbl(it8, 0, cmsIT8FindDataFormat(it8, QByteArray("SPEC_" + QByteArray::number(nm)))));
    cmsIT8Free(it8);
    IlluminantSpectrum spectrum;
    QVERIFY(CQSVisualizeWindow::illuminantFromRecord(raw, spectrum));
    spectrum.name = QStringLiteral("F8");

    QTemporaryDir dir;
    QStringList args;
    CModel model(&args);
    CQSDataCenter *dc = model.dataCenter;
    dc->userDataFolder = dir.path();
    dc->workingFolder = dir.path();
    // Attaches a file module only if the data center does not have one yet.
    CIODataFile *files = dc->dataFile ? dc->dataFile : CIODataFile::attach(dc);
    const QString file = dir.filePath(QStringLiteral("F8.uid2"));
    QCOMPARE(files->writeIlluminantFile(file, 0, spectrum), 0);
    IlluminantSpectrum read;
    QCOMPARE(files->readIlluminantFile(read, file, 0), 0);
    QVERIFY(read.values == spectrum.values);

    CQSColorCalculator *calc = model.colorCalculator;
    QCOMPARE(calc->registerUserIlluminant(read.values.data()), 0);
    CalculationCondition condition;
    condition.illuminant = 15;
    // The white point goes in as zeros, so the one read back after setupConversion() was worked
    // out by the calculator.
    condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0.0f;
    QCOMPARE(calc->setupConversion(ColorDataXYZ, ColorDataLab, condition), 0);
    // Held in a local because `white` points into it and is used to the end of the test.
    const CalculationCondition resolved = calc->condition();
    const float *white = resolved.whitePoint;

    // A perfect white under F8.sp, as ArgyllCMS computes it.
    QString ti3 = QStringLiteral("CTI3\n\nDESCRIPTOR \"white\"\nORIGINATOR \"test\"\nKEYWORD \"DEVICE_CLASS\"\n"
                                 "DEVICE_CLASS \"OUTPUT\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\n"
                                 "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.0\"\n"
                                 "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.0\"\n"
                                 "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.0\"\nCOLOR_REP \"CMYK_XYZ\"\n\n"
                                 "NUMBER_OF_FIELDS 44\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X "
                                 "XYZ_Y XYZ_Z");
    // 36 bands in 10 nm steps run from 380 to 730 nm. With the ID, four CMYK and three XYZ columns
    // they make the 44 fields declared above.
    for (int band = 0; band < 36; ++band)
        ti3 += QStringLiteral(" SPEC_%1").arg(380 + 10 * band);
    // The ID is followed by zeros for CMYK and XYZ. The bands are all 100 at a norm of 100, a
    // perfect reflector, so the XYZ that spec2cie computes is the lamp's own white.
    ti3 += QStringLiteral("\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS 1\nBEGIN_DATA\n1 0 0 0 0 0 0 0");
    for (int band = 0; band < 36; ++band)
        ti3 += QStringLiteral(" 100.0");
    ti3 += QStringLiteral("\nEND_DATA\n");
    QFile in(dir.filePath(QStringLiteral("white.ti3")));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(ti3.toLatin1());
    // Closing flushes the text to disk before spec2cie opens the file.
    in.close();
    QProcess p;
    p.start(spec2cie, {"-i", kF8, "-o", "1931_2", in.fileName(), dir.filePath(QStringLiteral("out.ti3"))});
    // Also false when the program could not be started, not just after 60 seconds.
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    cmsHANDLE out = cmsIT8LoadFromFile(nullptr, QFile::encodeName(dir.filePath(QStringLiteral("out.ti3"))).constData());
    QVERIFY(out);
    double argyll[3];
    const char *columns[] = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
    for (int c = 0; c < 3; ++c)
        argyll[c] = cmsIT8GetDataRowColDbl(out, 0, cmsIT8FindDataFormat(out, columns[c]));
    cmsIT8Free(out);
    qInfo("F8 white point: ours %.4f %.4f %.4f, spec2cie %.4f %.4f %.4f", double(white[0]), double(white[1]),
          double(white[2]), argyll[0], argyll[1], argyll[2]);
    // Summed at 5 nm as CIE tabulates its whites: the F8 white of CIE 15.
    const double cie[3] = {96.428, 100.0, 82.42};
    // spec2cie interpolates the spiky fluorescent spectrum more finely; its own built-in
    // F8 lies 0.09 below the CIE Z as well (about 0.08 in dE00).
    const cmsCIEXYZ ours{white[0] / 100.0, white[1] / 100.0, white[2] / 100.0};
    const cmsCIEXYZ theirs{argyll[0] / 100.0, argyll[1] / 100.0, argyll[2] / 100.0};
    cmsCIELab a, b;
    // Both whites are expressed relative to ours, so `b` is L* = 100, a* = b* = 0 and the
    // difference shows how far spec2cie's white is from neutral. It is only logged; the limits
    // below decide the result.
    cmsXYZ2Lab(&ours, &a, &theirs);
    cmsXYZ2Lab(&ours, &b, &ours);
    const double de = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
    qInfo("F8 white point against spec2cie: dE00 %.4f", de);
    // The limits apply to X, Y and Z separately on the 0 to 100 scale. Against the CIE value of
    // 82.42, Z may lie between 82.37 and 82.47; the limit against spec2cie is twice as wide. A
    // failure names the column.
    for (int c = 0; c < 3; ++c) {
        QVERIFY2(qAbs(double(white[c]) - cie[c]) <= 0.05, columns[c]);
        QVERIFY2(qAbs(double(white[c]) - argyll[c]) <= 0.1, columns[c]);
    }
}

QTEST_MAIN(TestMeasureOutside)
#include "tst_measureoutside.moc"
