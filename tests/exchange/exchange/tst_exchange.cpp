/*
 * Tests how colour measurements are read and written: CGATS text, CGATS XML, CxF3, comma and tab
 * text forms, exports driven by a setting file, averages, slots computed from a profile and G7
 * correction files. One model lives for the whole run and its data store is shared: a test puts a
 * chart into slot 0, brings a measurement into slot 1 and, for writers that need sheets, has
 * buildDefinitions derive them from both slots. What comes out is judged by Little CMS, by Qt's
 * XML parsers and, where they are installed, by ArgyllCMS and xmllint. Store and temporary folder
 * keep what earlier tests left, so tests load their own chart and overwrite or remove the output
 * they look at.
 */
#include <algorithm>
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "colour/cqscolorcalculator.h"
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"
#include "core/measurementdefinition.h"
#include "core/qstables.h"
#include "exchange/cgatsheadercondition.h"
#include "exchange/exportedfiles.h"
#include "exchange/exportoptions.h"
#include "datafile/datafilelookups.h"
#include "platform/files/cgatstext.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkprofiler.h"
#include "profiler/cqsprofiler.h"

#include <QRegularExpression>
#include <lcms2.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QScopeGuard>
#include <QtTest>

#include <array>
#include <csignal>
#include <ctime>
#include <sys/resource.h>
#include <functional>
#include <memory>
#include <numeric>

namespace {

// Characterisation data from the system's ICC package is looked for here. The tests that need one
// of its files skip when it is not installed, so the suite runs without the package.
const QString kIccFolder = QStringLiteral("/usr/share/color/icc");

// A CGATS table as Little CMS reads it, independent of the suite's own readers. It owns the handle
// and frees it with itself, so helpers such as labRows and verifyNoMissingValue take it by const
// reference, and throughArgyll hands it out inside a unique_ptr. A file Little CMS refuses gives a
// null handle, which tests check before they ask for cells.
struct It8
{
    // Loads by file name. The second constructor takes the text itself, which lets a test look at
    // an export that went to the buffer, or at a rotated file once its bytes are turned back.
    explicit It8(const QString &file) : handle(cmsIT8LoadFromFile(nullptr, file.toLocal8Bit().constData())) {}
    explicit It8(const QByteArray &bytes)
        : handle(cmsIT8LoadFromMem(nullptr, bytes.constData(), cmsUInt32Number(bytes.size())))
    {
    }
    ~It8()
    {
        // A load that failed left nothing to free.
        if (handle)
            cmsIT8Free(handle);
    }
    // Gives -1 for a table that did not load, so a comparison with an expected row count fails
    // instead of asking a null handle. loadFogra39 and loadCgatsMeasurement size the chart with
    // this count before the import.
    int sets() const { return handle ? int(cmsIT8GetPropertyDbl(handle, "NUMBER_OF_SETS")) : -1; }
    // The field names in file order. Tests compare the whole list, since a column too many is as
    // wrong as a missing one.
    QStringList columns() const
    {
        // Little CMS hands out pointers into its own table, so the names are copied into QStrings
        // and do not depend on the handle afterwards.
        char **names = nullptr;
        const int n = cmsIT8EnumDataFormat(handle, &names);
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QString::fromLatin1(names[i]);
        return list;
    }
    // The cell as text. A column the file lacks gives an empty string, which no expected name, ID
    // or location equals.
    QString cell(int row, const char *column) const
    {
        const int c = cmsIT8FindDataFormat(handle, column);
        return c < 0 ? QString() : QString::fromUtf8(cmsIT8GetDataRowCol(handle, row, c));
    }
    // The cell as a number. The column must be in the file: callers either know the header or look
    // in columns() first, as storedRowsMatchTheirHeader does before it uses one of its checks.
    double value(int row, const char *column) const
    {
        return cmsIT8GetDataRowColDbl(handle, row, cmsIT8FindDataFormat(handle, column));
    }
    // Public so that tests can pass it to Little CMS's property functions for the header keywords.
    cmsHANDLE handle;
};

// A file that cannot be opened reads as empty, the same as an empty one. Tests that depend on the
// difference check QFile::exists or that the content is not empty.
QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes UTF-8 and replaces what the file held. A failing QVERIFY in here marks the test as failed
// but returns from this helper only, so the calling test still runs on.
void writeText(const QString &file, const QString &text)
{
    // The QFile is local, so the text is flushed and the file closed when the helper returns;
    // callers can hand the name to a reader at once.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A CGATS XML export as a reader sees it: its instrument's serial number, its field
// names and its rows of cells; the reader's error, empty when the document read whole.
struct CgatsXmlTable
{
    QString serial;
    QStringList fields;
    QVector<QStringList> rows;
    QString error;
};

// Walks the document as a stream and keeps only what the comparisons need. Cells go to the row
// opened last, so the table has the shape of the document: a row with a missing cell shows as a
// shorter list and not as shifted values.
CgatsXmlTable readCgatsXmlTable(const QString &file)
{
    CgatsXmlTable table;
    QFile in(file);
    // A file that cannot be opened fills error as a parse error does, so one check of error covers
    // both.
    if (!in.open(QIODevice::ReadOnly)) {
        table.error = in.errorString();
        return table;
    }
    QXmlStreamReader reader(&in);
    while (!reader.atEnd()) {
        // Only start tags matter: attribute values come with them, and readElementText below
        // consumes a cell's text up to its end tag.
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("instrumentation"))
            table.serial = reader.attributes().value(QStringLiteral("serial_number")).toString();
        else if (reader.name() == QLatin1String("field_info"))
            table.fields << reader.attributes().value(QStringLiteral("name")).toString();
        else if (reader.name() == QLatin1String("tr"))
            table.rows.append(QStringList());
        else if (reader.name() == QLatin1String("td"))
            table.rows.last() << reader.readElementText();
    }
    // Checked after the loop because the reader also ends on an error. Whatever was read before it
    // stays in the table, so callers look at error before they trust rows.
    if (reader.hasError())
        table.error = reader.errorString();
    return table;
}

// A CMYK CGATS file with spectra whose column names use the given prefix.
QString spectralFile(const QString &prefix, int first, int last, const QVector<float> &scale, bool percent = false)
{
    // The field count is five (the ID and four inks) plus the bands: 380 to 730 nm gives 5 + 35 +
    // 1 = 41. It has to match the names that follow, or the reader would refuse the file for a
    // reason the test does not mean.
    QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t%1\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K")
                       .arg(5 + (last - first) / 10 + 1);
    // The prefix is set straight before the wavelength, so "NM_" gives NM_380 and "nm" gives
    // nm380.
    for (int w = first; w <= last; w += 10)
        text += QStringLiteral("\t%1%2").arg(prefix).arg(w);
    text += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t%1\nBEGIN_DATA\n").arg(scale.size());
    for (int r = 0; r < scale.size(); ++r) {
        // Black rises by 10 per row, so rows have different device values. Reflectance below is
        // scale * (0.5 + (w - 380) / 1000): with scale 1 it runs from 0.5 at 380 nm to 0.85 at 730
        // nm, and percent writes the same as 50 to 85.
        text += QStringLiteral("%1\t0\t0\t0\t%2").arg(r + 1).arg(r * 10);
        for (int w = first; w <= last; w += 10)
            text += QStringLiteral("\t%1").arg(double(scale.at(r)) * (0.5 + (w - 380) / 1000.0) * (percent ? 100 : 1), 0, 'f', 5);
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("END_DATA\n");
}

// Outside tools are optional. A test asks here first and then either leaves out that part of its
// checks or skips.
bool haveTool(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

// The reflectance written for a patch and expected back after the import, so both sides use one
// formula. Patch 21 at 500 nm is 0.1 + 0.002 * 1 + 0.001 * 120 = 0.222. Patches repeat every 20,
// and the largest value, 0.488 at 730 nm, stays below 1.
double argyllReflectance(int patch, int wavelength)
{
    return 0.1 + 0.002 * (patch % 20) + 0.001 * (wavelength - 380);
}

// Runs an outside tool in `folder`: its exit code, and its output in `output`.
int runTool(const QString &name, const QStringList &arguments, const QString &folder, QByteArray *output = nullptr)
{
    // Stdout and stderr are merged, since tools differ in where they print an error and a failing
    // check shows the whole output.
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(name, arguments);
    // Also false when the program could not be started. -1 cannot be taken for an exit code, and
    // the caller's output is left as it was.
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = process.readAll();
    // A tool that crashed counts as -1 too, whatever exit code it left.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// A CMYK file in ArgyllCMS's spectral naming: XYZ and SPEC_380 .. SPEC_730 in 5 nm
// steps, in percent with SPECTRAL_NORM 100. Reflectance rises linearly with the
// wavelength, so the suite's 10 nm bands are known exactly.
QString argyllSpectralFile(int patches)
{
    // The header states 71 bands from 380 to 730 nm: (730 - 380) / 5 + 1. The import has to reduce
    // them to the suite's 36 bands.
    QString text = QStringLiteral("CTI3\n\nDESCRIPTOR \"Argyll Calibration Target chart information 3\"\n"
                                  "ORIGINATOR \"Argyll target\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"71\"\n"
                                  "KEYWORD \"SPECTRAL_START_NM\"\nSPECTRAL_START_NM \"380.000000\"\n"
                                  "KEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.000000\"\n"
                                  "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.000000\"\n");
    QString names = QStringLiteral("SAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K XYZ_X XYZ_Y XYZ_Z");
    // Declares a KEYWORD for each spectral field name and collects the same names for the data
    // format, so declarations and columns cannot drift apart.
    for (int w = 380; w <= 730; w += 5) {
        text += QStringLiteral("KEYWORD \"SPEC_%1\"\n").arg(w);
        names += QStringLiteral(" SPEC_%1").arg(w);
    }
    // Eight fields come before the bands: the ID, four inks and XYZ.
    text += QStringLiteral("NUMBER_OF_FIELDS %1\nBEGIN_DATA_FORMAT\n%2\nEND_DATA_FORMAT\n\nNUMBER_OF_SETS %3\nBEGIN_DATA\n")
                .arg(8 + 71)
                .arg(names)
                .arg(patches);
    for (int p = 0; p < patches; ++p) {
        // Y runs evenly from 20 in the first patch to 80 in the last. qMax keeps the divisor at 1
        // when there is a single patch, which then has Y 20.
        const double y = 20.0 + 60.0 * p / qMax(1, patches - 1);
        // The inks step by 7 and 3 modulo 101, which keeps them within 0 to 100 and makes
        // neighbouring patches differ. X and Z are Y times the D50 white's ratios, so these
        // colours are neutral; they are not derived from the spectra written beside them.
        text += QStringLiteral("%1 %2 %3 0 0 %4 %5 %6").arg(p + 1).arg(p * 7 % 101).arg(p * 3 % 101)
                    .arg(y * 0.9642, 0, 'f', 4).arg(y, 0, 'f', 4).arg(y * 0.8249, 0, 'f', 4);
        for (int w = 380; w <= 730; w += 5)
            text += QStringLiteral(" %1").arg(argyllReflectance(p, w) * 100.0, 0, 'f', 6);
        text += QLatin1Char('\n');
    }
    return text + QStringLiteral("END_DATA\n");
}

} // namespace

// The test class. Its helpers fill the shared store, and its private slots are the tests, run in
// the order they are declared. A function whose name ends in _data supplies the rows for the test
// of the same name before it.
class tst_Exchange : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and kept for the whole run; store and io point into it.
    std::unique_ptr<CModel> model;
    QStringList arguments;
    // The model's data centre. Slot 0 holds the opened chart, slot 1 its measurement, and higher
    // slots hold references and results.
    CQSDataCenter *store = nullptr;
    // The exchange engine under test, which reads from and writes into store. Its
    // lastExchangeError holds the reason for the last refusal.
    CIODataFile *io = nullptr;
    // Takes every file the helpers name through path(), and serves as the store's working folder.
    // It is removed with the test object.
    QTemporaryDir tmp;

    QString path(const QString &name) const { return tmp.filePath(name); }
    // Test data that is read but not written; the folder is fixed when the test is built.
    static QString data(const QString &name) { return QStringLiteral(QS_TEST_DATA "/") + name; }

    // A loaded chart of one sheet in slot 0: `channels` device values per patch.
    void loadChart(int channels, const QVector<qint32> &ids, const QVector<float> &device)
    {
        // Clears what the previous test measured, then the definitions, so that nothing of another
        // chart shows through. Only after that does the new chart go into slot 0.
        store->clearMeasurementData();
        store->measurement = MeasurementDefinition();
        store->chart = ChartDefinition();
        store->slotHeaders[0].deviceChannelCount = channels;
        store->patchIds.resize(1);
        store->patchIds[0] = ids;
        store->deviceValues.resize(1);
        // Flat, patch after patch: channel c of patch p is at channels * p + c. The caller must
        // give channels values for each ID.
        store->deviceValues[0] = device;
        store->chart.chartPatchCount = ids.size();
        // The count per sheet has to agree with the IDs, since an import into slot 1 is measured
        // against the size of the opened chart.
        store->chartPatchCounts = {qint32(ids.size())};
        store->channelNames.clear();
    }

    // The CMYK chart of lab_cmyk.txt, with its measurement read into slot 1.
    void loadLabMeasurement()
    {
        // Paper, solid cyan, solid magenta and solid black, in the order of the rows in
        // lab_cmyk.txt.
        loadChart(4, {1, 2, 3, 4}, {0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100});
        // Those rows are L*a*b* 95 0 -2, 55 -37 -50, 48 74 -3 and 16 0 0. Many expected values in
        // later tests are these numbers. A failure here returns from the helper, with the calling
        // test already marked as failed.
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 1), 0);
        QVERIFY(model->chartView->hasMeasurement());
    }

    // A measurement definition and chart of one sheet whose patches carry the raw
    // records of slot 1, laid out in one area of `columns` columns.
    void buildDefinitions(int columns)
    {
        // Everything is taken from the store, so slot 0 must hold the chart and slot 1 a raw
        // record for each of its patches before this is called.
        const QVector<qint32> ids = store->patchIds.value(0);
        const int n = store->slotHeaders[0].deviceChannelCount;
        ChartSheet sheet;
        sheet.areaCount = 1;
        sheet.areas[0].columnCount = columns;
        // Rounds up so that a last row that is not full still counts: 4 patches in 2 columns give
        // (4 + 1) / 2 = 2 rows, 5 patches in 3 columns give 7 / 3 = 2.
        sheet.areas[0].rowCount = (ids.size() + columns - 1) / columns;
        MeasurementSheet measured;
        for (int i = 0; i < ids.size(); ++i) {
            ChartPatch patch;
            patch.id = ids.at(i);
            // Patches are laid out row by row. With two columns, IDs 1 to 4 stand at A1, B1, A2
            // and B2, which is where the locations expected in later tests come from.
            patch.row = i / columns;
            patch.column = i % columns;
            // The chart's code for its colour space: 1 for RGB, 2 for CMYK, and the channel count
            // less 2 beyond that, so six inks give 4 and nine give 7.
            patch.colorFormat = n == 3 ? 1 : n == 4 ? 2 : n - 2;
            for (int c = 0; c < n; ++c)
                patch.deviceValues[size_t(c)] = store->deviceValues[0].at(n * i + c);
            sheet.patches.append(patch);
            MeasuredPatch record;
            record.area = 0;
            record.row = patch.row;
            record.column = patch.column;
            // A raw record is 152 floats: four blocks of 38, one block per measurement condition.
            // Imported colorimetric data has no spectrum and keeps its XYZ at the start of the
            // second block, places 38 to 40.
            std::copy(store->rawSpectra[1].constBegin() + 152 * i, store->rawSpectra[1].constBegin() + 152 * (i + 1),
                      record.raw.begin());
            measured.patches.append(record);
        }
        sheet.patchCount = quint32(sheet.patches.size());
        measured.patchCount = measured.patches.size();
        // Every patch counts as measured, even one whose record is all -1. Whether a patch has
        // data is seen from its record, as computedRowsFromImportedData shows.
        measured.measuredCount = measured.patchCount;
        store->chart.sheets = {sheet};
        store->chart.sheetCount = 1;
        store->measurement.sheets = {measured};
        store->measurement.sheetCount = 1;
        store->measurement.measuredCount = measured.patchCount;
        // A known serial number for the headers. Tests that need another one, or none, set it
        // after this call.
        store->measurement.serial = QStringLiteral("SN123");
    }

    // Writes an export setting and returns its path. The illuminant is D50 and the density status
    // T in every one; the defaults give patch order, a .txt file, absolute densities, condition M1
    // and the 2 degree observer.
    QString writeTemplate(const QString &name, const QString &dataFormat, const QString &sorting = QStringLiteral("sequence"),
                          const QString &extension = QStringLiteral(".txt"), const QString &densityMode = QStringLiteral("Absolute"),
                          const QString &condition = QStringLiteral("M1"), const QString &observer = QStringLiteral("2"))
    {
        const QString file = path(name);
        // The seven values go in by one call of arg, which replaces all places in a single pass. A
        // value that itself held a percent sign and a digit would therefore not be filled in
        // again.
        writeText(file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header/><DataExportSetting>"
                                       "<Info><EN><Name>%1</Name></EN></Info><DataExportParameters>"
                                       "<FileType><FileFormat>cgats, ASCII</FileFormat><FileExtension>%4</FileExtension></FileType>"
                                       "<DataFormat>%2</DataFormat><MeasurementCondition>%6</MeasurementCondition>"
                                       "<ObserverIlluminant>D50</ObserverIlluminant><Observer>%7</Observer>"
                                       "<DensityStatus>T</DensityStatus><DensityMode>%5</DensityMode><Sorting>%3</Sorting>"
                                       "</DataExportParameters></DataExportSetting></Data>\n")
                            .arg(name, dataFormat, sorting, extension, densityMode, condition, observer));
        return file;
    }

    // FOGRA39L (colorimetric data, 1,617 patches, some CMYK values twice) as chart and
    // measurement; false when the file is not installed.
    bool loadFogra39()
    {
        const QString source = kIccFolder + QStringLiteral("/FOGRA39L.ti3");
        if (!QFile::exists(source))
            return false;
        // Little CMS counts the rows first, because the chart must have the file's size before the
        // file can be imported into slot 1.
        const int patches = It8(source).sets();
        QVector<qint32> ids;
        for (int i = 0; i < patches; ++i)
            ids.append(i + 1);
        // The inks are still unknown here, so zeros stand in; what the import needs is four
        // channels and the right number of patches.
        loadChart(4, ids, QVector<float>(4 * patches, 0));
        if (io->importCgatsFile(source, 1) != 0)
            return false;
        // Gives the chart the file's own device values, so that exports which take them from slot
        // 0 write what the file says.
        store->deviceValues[0] = store->deviceValues[1];
        // One L*a*b* triple per patch, or the data is not what the callers compare against.
        return store->lab[1].size() == 3 * patches;
    }

    // CIEDE2000 between two L*a*b* triples, worked out by Little CMS with all weights at 1.
    static double deltaE00(const double a[3], const double b[3])
    {
        const cmsCIELab x{a[0], a[1], a[2]};
        const cmsCIELab y{b[0], b[1], b[2]};
        return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
    }

    // No value group of any row of a CGATS file is the "no data" mark (-1 in every
    // component; a single -1, such as an a* of -1.00, is a value), and every value is finite.
    static void verifyNoMissingValue(const It8 &it8, const QString &what)
    {
        // Columns are grouped by the name before the first underscore: LAB_L, LAB_A and LAB_B make
        // up LAB. A band such as nm380 has no underscore and is a group of its own.
        QMap<QString, QStringList> groups;
        for (const QString &column : it8.columns())
            if (column != QLatin1String("SAMPLE_NAME") && column != QLatin1String("SAMPLE_ID"))
                groups[column.section(QLatin1Char('_'), 0, 0)] << column;
        for (int r = 0; r < it8.sets(); ++r)
            for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
                // Starts as true and falls with the first component that is not -1, so only a
                // group made up of marks remains true: -1 -1 -1 is refused, while 50 -1 3 passes.
                bool allMarks = true;
                for (const QString &column : group.value()) {
                    // Checked before the marks because a NaN equals nothing and would otherwise
                    // pass as a value that is not -1.
                    const double v = it8.value(r, column.toLatin1().constData());
                    QVERIFY2(std::isfinite(v), qPrintable(QStringLiteral("%1 row %2 %3: %4").arg(what).arg(r).arg(column).arg(v)));
                    allMarks = allMarks && v == -1.0;
                }
                QVERIFY2(!allMarks, qPrintable(QStringLiteral("%1 row %2: %3 holds no data").arg(what).arg(r).arg(group.key())));
            }
    }

    // The options many save tests start from: L*a*b* and device values, without densities, L*C*h,
    // XYZ or spectra unless a test switches them on.
    static ExportOptions callerOptions()
    {
        ExportOptions options;
        options.colorimetricOn = 1;
        options.labOn = 1;
        // 20 stands for the illuminant that belongs to the measurement condition itself, so
        // condition 1 is written as D50 without the caller naming it.
        options.illuminant = 20;
        options.deviceValuesOn = 1;
        return options;
    }

private slots:
    // Builds the one model shared by every test. If anything here fails, Qt runs none of the
    // tests, so they need not check store and io again.
    void initTestCase()
    {
        // Set before the model exists, so that standard paths asked for while it is built lie in
        // Qt's test locations and not in the user's own settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(tmp.isValid());
        arguments << QStringLiteral("QUORINtools");
        model.reset(new CModel(&arguments));
        store = model->dataCenter;
        io = store->dataFile;
        QVERIFY(store && io);
        // Settings given by a bare name are looked up below this folder; templateExportErrors puts
        // a template there to show it.
        store->workingFolder = tmp.path();
    }

    // ---- CGATS/IT8 reader ----

    // The header keywords that name the condition, as makers write them; the shipped
    // references' own header among them.
    void headerCondition_data()
    {
        // Each row holds a header, the condition, illuminant and observer expected from it, and
        // how many of the three are reported missing. What is not found reads as an empty string.
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<int>("missing");
        QTest::newRow("shipped references") << QByteArray("CGATS.17\nMEASUREMENT_SOURCE\t\"M0\"\nILLUMINANT\t\"D50\"\nOBSERVER\t\"2\xc2\xb0\"\nBEGIN_DATA_FORMAT\n")
                                           << QStringList{"M0", "D50", "2\u00b0"} << 0;
        // The degree sign is the single byte 0xB0 here and two UTF-8 bytes in the row above. Both
        // have to read as the same observer.
        QTest::newRow("Latin-1 degree, condition keyword") << QByteArray("CGATS.17\nMEASUREMENT_CONDITION \"M1\"\nILLUMINANT D65\nOBSERVER \"10\xb0\"\n")
                                                           << QStringList{"M1", "D65", "10\u00b0"} << 0;
        // MEASUREMENT_SOURCE may name a lamp instead of an M condition: illuminant A is read as
        // M0. WEIGHTING_FUNCTION comes twice, once for each of the other two values, and neither
        // may displace the other.
        QTest::newRow("weighting function") << QByteArray("CTI3\nMEASUREMENT_SOURCE \"ILLUMINANT, A\"\nWEIGHTING_FUNCTION \"ILLUMINANT, D50\"\n"
                                                          "WEIGHTING_FUNCTION \"OBSERVER, 2 degree\"\n")
                                            << QStringList{"M0", "D50", "2\u00b0"} << 0;
        // The search ends where the data format begins. A keyword further down is not part of the
        // header, so all three values are missing.
        QTest::newRow("keywords after the data count not") << QByteArray("CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID\nEND_DATA_FORMAT\nILLUMINANT D50\n")
                                                           << QStringList{"", "", ""} << 3;
        QTest::newRow("none") << QByteArray("CTI3\nDESCRIPTOR \"x\"\nBEGIN_DATA\n") << QStringList{"", "", ""} << 3;
        QTest::newRow("observer only") << QByteArray("CGATS.17\nOBSERVER \"2\"\n") << QStringList{"", "", "2\u00b0"} << 2;
        // The observer's text holds two numbers. Only the 10 is an observer angle, so the year
        // must not be taken for it. A lower-case d65 and the word UVCUT are understood as well.
        QTest::newRow("observer after a year") << QByteArray("CGATS.17\nMEASUREMENT_SOURCE \"UVCUT\"\nILLUMINANT \"d65\"\nOBSERVER \"CIE 1964 10\xc2\xb0\"\n")
                                              << QStringList{"M2", "D65", "10\u00b0"} << 0;
        // MEASUREMENT_CONDITION wins over MEASUREMENT_SOURCE although it stands later. Illuminant
        // and observer are absent, which makes two missing.
        QTest::newRow("condition keyword before source") << QByteArray("CGATS.17\nMEASUREMENT_SOURCE \"M2\"\nMEASUREMENT_CONDITION \"M1\"\n")
                                                        << QStringList{"M1", "", ""} << 2;
        // An illuminant without a counterpart in the suite counts as missing instead of being
        // passed on; the M1 is still found in a longer text.
        QTest::newRow("illuminant the suite does not know") << QByteArray("CGATS.17\nMEASUREMENT_CONDITION \"M1 (D50)\"\nILLUMINANT \"E\"\nOBSERVER \"2\"\n")
                                                           << QStringList{"M1", "", "2\u00b0"} << 1;
    }
    void headerCondition()
    {
        QFETCH(QByteArray, header);
        QFETCH(QStringList, found);
        QFETCH(int, missing);
        // A folder of its own for each row, so no header can be read from an earlier row's file.
        QTemporaryDir dir;
        const QString path = dir.filePath("m.ti3");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(header);
        // Closed before the read, because the bytes may still sit in the buffer of the open QFile.
        file.close();
        const CgatsHeaderCondition read = readCgatsHeaderCondition(path);
        QCOMPARE((QStringList{read.condition, read.illuminant, read.observer}), found);
        QCOMPARE(read.missing.size(), missing);
        // The list of missing keywords must name MEASUREMENT_SOURCE exactly when no condition was
        // found. The count above alone would pass with the wrong keyword listed.
        QCOMPARE(read.missing.join(' ').contains("MEASUREMENT_SOURCE"), read.condition.isEmpty());
    }

    void readsCharacterisationData_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("FOGRA39L") << QStringLiteral("FOGRA39L.ti3");
        QTest::newRow("FOGRA29L") << QStringLiteral("FOGRA29L.ti3");
        QTest::newRow("TR006") << QStringLiteral("TR006.ti3");
    }
    // Imports a real reference file and compares every cell with what Little CMS reads from the
    // same file, so the expected values come from the file and not from the suite.
    void readsCharacterisationData()
    {
        QFETCH(QString, file);
        const QString source = kIccFolder + QLatin1Char('/') + file;
        if (!QFile::exists(source))
            QSKIP("icc-profiles-free is not installed");
        It8 bare(source);
        QVERIFY(bare.handle);
        const int patches = bare.sets();
        // Guards against a shortened or wrong file, with which the loop below would prove little.
        QVERIFY(patches > 1000);
        // IDs and inks are zeros on purpose: the import has to fill slot 1 from the file, not copy
        // it from the chart.
        loadChart(4, QVector<qint32>(patches, 0), QVector<float>(4 * patches, 0));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        QCOMPARE(store->patchIds[1].size(), patches);
        QCOMPARE(store->deviceValues[1].size(), 4 * patches);
        QCOMPARE(store->lab[1].size(), 3 * patches);
        QCOMPARE(store->slotHeaders[1].deviceChannelCount, 4);
        QCOMPARE(store->slotHeaders[1].fileName, file);
        QCOMPARE(store->slotHeaders[1].instrument, QStringLiteral("Preview"));
        // Data without spectra is marked as a preview with device type 14. Imported spectra get
        // type 16 and the name UNDEFINED, as recognisesSpectralColumns shows.
        QCOMPARE(store->measurement.deviceType, 14);
        // Not every one of these files has XYZ. Where it is missing, the computed value is left
        // unchecked, as there is nothing to hold it against.
        const bool fileHasXyz = bare.columns().contains(QStringLiteral("XYZ_X"));
        const char *device[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
        const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
        const char *xyz[] = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
        for (int r = 0; r < patches; ++r) {
            QCOMPARE(store->patchIds[1][r], int(bare.value(r, "SAMPLE_ID")));
            for (int c = 0; c < 4; ++c)
                QCOMPARE(store->deviceValues[1][4 * r + c], float(bare.value(r, device[c])));
            for (int c = 0; c < 3; ++c)
                QCOMPARE(store->lab[1][3 * r + c], float(bare.value(r, lab[c])));
            // The raw record carries the XYZ computed from L*a*b*; it must agree with the file's.
            for (int c = 0; c < 3; ++c) {
                // Place 38 is the first of the second block in a patch's 152 floats, where
                // imported colorimetric data keeps X, Y and Z on a scale of 100. The tolerance of
                // 0.05 is on that same scale.
                const float computed = store->rawSpectra[1][152 * r + 38 + c];
                if (fileHasXyz)
                    QVERIFY2(qAbs(computed - float(bare.value(r, xyz[c]))) <= 0.05f,
                             qPrintable(QStringLiteral("row %1: %2 vs %3").arg(r).arg(computed).arg(bare.value(r, xyz[c]))));
            }
        }
    }

    // Each row is a file that must be refused and the channel count the chart is given for it.
    void failedReadLeavesSlotUnchanged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channels");
        QTest::newRow("no NUMBER_OF_SETS") << QStringLiteral("no_sets.txt") << 4;
        QTest::newRow("zero sets") << QStringLiteral("empty_sets.txt") << 4;
        QTest::newRow("truncated") << QStringLiteral("truncated.txt") << 4;
        QTest::newRow("not CGATS") << QStringLiteral("binary.txt") << 4;
        QTest::newRow("missing file") << QStringLiteral("does_not_exist.txt") << 4;
        QTest::newRow("RGB file on a CMYK chart") << QStringLiteral("rgb_lab.txt") << 4;
        // The chart gets 0 channels here, so that merely comparing the file's channel count with
        // the chart's would let a file without device columns pass.
        QTest::newRow("no device columns") << QStringLiteral("no_device.txt") << 0;
    }
    // A read that fails must change nothing, neither in the slot it was meant for nor in the
    // number of slots. The measurement loaded first is what could be damaged.
    void failedReadLeavesSlotUnchanged()
    {
        QFETCH(QString, file);
        QFETCH(int, channels);
        loadLabMeasurement();
        // Set after loading, because the measurement itself needs the chart's real four channels.
        store->slotHeaders[0].deviceChannelCount = channels;
        // Copies taken before the read. QVector shares its data until one side changes, so a
        // change in the store leaves these as they are.
        const QVector<float> lab = store->lab[1];
        const QVector<float> raw = store->rawSpectra[1];
        const QString name = store->slotHeaders[1].fileName;
        const int slotTotal = store->slotHeaders.size();
        // 70021 is the code for data that cannot be used. Failures to open a file for writing, to
        // finish writing it and to read a setting have codes of their own in later tests.
        QCOMPARE(io->importCgatsFile(data(file), 1), 70021);
        QCOMPARE(store->lab[1], lab);
        QCOMPARE(store->rawSpectra[1], raw);
        QCOMPARE(store->slotHeaders[1].fileName, name);
        QCOMPARE(store->slotHeaders.size(), slotTotal);
        // A reference slot that does not exist yet is not created by a failed read either.
        QCOMPARE(io->importCgatsFile(data(file), 7), 70021);
        QCOMPARE(store->slotHeaders.size(), slotTotal);
    }

    // Files that once crashed a reader or were read with made-up values: both CGATS
    // readers (this one and the profile builder's) refuse them alike.
    void hostileCgatsRefusedByBothReaders_data()
    {
        // Each row names a file and whether it can be read; the well-formed one shows that the
        // checks below can also come out positive.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("readable");
        QTest::newRow("well-formed") << QStringLiteral("lab_cmyk.txt") << true;
        QTest::newRow("no BEGIN_DATA_FORMAT") << QStringLiteral("no_data_format.txt") << false;
        QTest::newRow("cut inside the last set") << QStringLiteral("cut_last_set.txt") << false;
        QTest::newRow("NUMBER_OF_SETS disagrees") << QStringLiteral("sets_disagree.txt") << false;
        // Found by fuzzing: nothing left once the mark is off, and Little CMS asserts on that.
        QTest::newRow("byte-order mark alone") << QStringLiteral("bom_only.txt") << false;
    }
    void hostileCgatsRefusedByBothReaders()
    {
        QFETCH(QString, file);
        QFETCH(bool, readable);
        // Inks are zeros and only the counts matter. The wanted result follows from the row: 0 for
        // a good file, 70021 for the others.
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(data(file), 1), readable ? 0 : 70021);
        // The reason is empty exactly when the read worked, so a good import must not leave an
        // older message standing.
        QCOMPARE(io->lastExchangeError.isEmpty(), readable);
        // The profile builder's reader is a separate piece of code with its own error text. It
        // must come to the same verdict, or a file could be imported and then fail in the profile
        // build.
        VkpMeasurementData profilerData;
        QCOMPARE(profilerData.readFile(data(file).toStdString()) == 0, readable);
        // A refusal names the file it refuses.
        if (!readable) {
            QVERIFY2(io->lastExchangeError.contains(data(file)), qPrintable(io->lastExchangeError));
            QVERIFY2(QString::fromStdString(profilerData.error).contains(data(file)), profilerData.error.c_str());
        }
    }

    // lab_cmyk.txt with the cells of row 2 that `fields` names written as `cell`.
    QString cgatsWithCell(const QByteArray &cell, const QByteArrayList &fields, const QString &name = QStringLiteral("cell.txt"))
    {
        const QString file = path(name);
        QList<QByteArray> lines = readAll(data(QStringLiteral("lab_cmyk.txt"))).split('\n');
        const QList<QByteArray> names = lines.at(5).split('\t');
        QList<QByteArray> cells = lines.at(10).split('\t');
        // Each name in fields must be one of the file's columns, since its place in the name line
        // says which cell is replaced.
        for (const QByteArray &field : fields)
            cells[names.indexOf(field)] = cell;
        lines[10] = cells.join('\t');
        QFile f(file);
        // An empty name tells the caller that the file could not be written, and the tests check
        // for it.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QString();
        f.write(lines.join('\n'));
        return file;
    }

    // Every number form CGATS allows is read as the file writes it by both readers,
    // whichever way Little CMS splits it into tokens (it glues an integer with an
    // exponent to the word before it). The oracle is Little CMS's own reading of the
    // cell given as a string, beside the value the table states.
    void cgatsNumberFormsBothReaders_data()
    {
        // Each row is a cell as written in the file and the number it has to mean.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<double>("value");
        QTest::newRow("95e0") << QByteArray("95e0") << 95.0;
        QTest::newRow("1E2") << QByteArray("1E2") << 100.0;
        QTest::newRow("1e2") << QByteArray("1e2") << 100.0;
        QTest::newRow("1e5") << QByteArray("1e5") << 100000.0;
        QTest::newRow("-5.371e2") << QByteArray("-5.371e2") << -537.1;
        QTest::newRow("-0.25E+1") << QByteArray("-0.25E+1") << -2.5;
        QTest::newRow("2.5e-1") << QByteArray("2.5e-1") << 0.25;
        QTest::newRow(".5") << QByteArray(".5") << 0.5;
        QTest::newRow("-.5") << QByteArray("-.5") << -0.5;
        QTest::newRow("+3") << QByteArray("+3") << 3.0;
        QTest::newRow("7.") << QByteArray("7.") << 7.0;
        QTest::newRow("0.123456789012345") << QByteArray("0.123456789012345") << 0.123456789012345;
    }
    void cgatsNumberFormsBothReaders()
    {
        QFETCH(QByteArray, cell);
        QFETCH(double, value);
        const QString file = cgatsWithCell(cell, {"CMYK_M", "LAB_A"});
        QVERIFY(!file.isEmpty());
        // The same cell in quotes is a string token for Little CMS, so its splitting of bare
        // numbers does not come into play. That reading first confirms the value the row states.
        It8 bare(readAll(cgatsWithCell('"' + cell + '"', {"CMYK_M", "LAB_A"}, QStringLiteral("quoted.txt"))));
        QVERIFY(bare.handle);
        QCOMPARE(bare.value(1, "LAB_A"), value);
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(file, 1), 0);
        QVERIFY2(io->lastExchangeError.isEmpty(), qPrintable(io->lastExchangeError));
        // The store keeps floats while the profile builder keeps doubles, so the store is compared
        // with the rounded number.
        const float v = float(value);
        QCOMPARE(store->patchIds[1], QVector<qint32>({1, 2, 3, 4}));
        // The cell stands in magenta and in a* of row 2, so both places must hold it and all other
        // cells must be untouched. If the number were glued to its neighbour, the cells after it
        // would shift.
        QCOMPARE(store->deviceValues[1], QVector<float>({0, 0, 0, 0, 100, v, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100}));
        QCOMPARE(store->lab[1], QVector<float>({95, 0, -2, 55, v, -50, 48, 74, -3, 16, 0, 0}));

        VkpMeasurementData profilerData;
        QCOMPARE(profilerData.readFile(file.toStdString()), 0);
        QVERIFY2(profilerData.error.empty(), profilerData.error.c_str());
        QCOMPARE(profilerData.patchCount(), 4);
        // The profile builder also keeps the text of each cell. Columns run SAMPLE_ID,
        // SAMPLE_NAME, CMYK_C, CMYK_M, so index 3 is the magenta cell, still spelled as in the
        // file.
        QCOMPARE(profilerData.rows[1][3], cell.toStdString());
        QCOMPARE(profilerData.rows[1][2], std::string("100"));
        // Three values per patch: index 4 is 3 * 1 + 1, the a* of row 2.
        QCOMPARE(profilerData.lab[4], value);
        QCOMPARE(profilerData.lab[5], -50.0);
        // Index 5 is 4 * 1 + 1, the magenta of row 2. The profile builder scales inks to 0 to 1
        // and cuts them there: 95e0 becomes 0.95, 1e5 becomes 1 and -537.1 becomes 0.
        QCOMPARE(profilerData.device[5], qBound(0.0, value / 100.0, 1.0));
    }

    // A cell that is no number is refused by both readers alike, naming the file, the
    // row, the field and the cell as the file writes it; nothing is read as 0.
    void cgatsNonNumbersRefusedByBothReaders_data()
    {
        // Each row is a cell and the field it is put into. They include forms C's strtod accepts,
        // such as nan, inf and hexadecimal, which are no numbers in CGATS, and 1e400, which a
        // double cannot hold.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("word") << QByteArray("bright") << QByteArray("LAB_L");
        QTest::newRow("decimal comma") << QByteArray("1,5") << QByteArray("CMYK_M");
        QTest::newRow("hexadecimal float") << QByteArray("0x1p6") << QByteArray("LAB_L");
        QTest::newRow("hexadecimal integer") << QByteArray("0x40") << QByteArray("CMYK_C");
        QTest::newRow("nan") << QByteArray("nan") << QByteArray("LAB_B");
        QTest::newRow("inf") << QByteArray("inf") << QByteArray("CMYK_K");
        QTest::newRow("-inf") << QByteArray("-inf") << QByteArray("LAB_A");
        QTest::newRow("beyond a double") << QByteArray("1e400") << QByteArray("LAB_L");
        QTest::newRow("number and word") << QByteArray("12abc") << QByteArray("CMYK_Y");
        QTest::newRow("two signs") << QByteArray("+-1") << QByteArray("LAB_A");
        QTest::newRow("two points") << QByteArray("1.2.3") << QByteArray("LAB_L");
        QTest::newRow("empty string") << QByteArray("\"\"") << QByteArray("LAB_B");
    }
    void cgatsNonNumbersRefusedByBothReaders()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QByteArray, field);
        const QString file = cgatsWithCell(cell, {field});
        QVERIFY(!file.isEmpty());
        // The message shows the cell's content. For the quoted empty string that is nothing
        // between the quotes.
        const QString written = QString::fromLatin1(cell == "\"\"" ? QByteArray() : cell);
        // Loaded so that the slot holds good values a refused read could spoil.
        loadLabMeasurement();
        const QVector<float> lab = store->lab[1];
        const QVector<float> device = store->deviceValues[1];
        QCOMPARE(io->importCgatsFile(file, 1), 70021);
        QCOMPARE(store->lab[1], lab);
        QCOMPARE(store->deviceValues[1], device);
        const QString said = io->lastExchangeError;
        // The whole text is compared, as it is what tells a person which cell to mend. The two
        // readers word it differently, but both name the file, row, field and cell.
        QCOMPARE(said, file + QStringLiteral(": row 2, field %1: \"%2\" is not a number.").arg(QString::fromLatin1(field), written));

        VkpMeasurementData profilerData;
        // A cell that is no number and a row of the wrong length have separate codes in the
        // profile builder; the next test expects the other one.
        QCOMPARE(profilerData.readFile(file.toStdString()), int(vkpErrorMeasurementValue));
        QCOMPARE(QString::fromStdString(profilerData.error),
                 file + QStringLiteral(": patch 2 (row 2): %1 \"%2\" is not a number").arg(QString::fromLatin1(field), written));
    }

    // A row short of a cell, or with one too many, is refused by both readers with its
    // row and line, never read on into the next row's cells.
    void cgatsRowOfWrongLengthRefused_data()
    {
        // Each row replaces the second data row. The two readers' messages are the same but for
        // the full stop the importer adds.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("importer");
        QTest::addColumn<QString>("profiler");
        QTest::newRow("last cell missing")
            << QByteArray("2\t\"A2\"\t100\t0\t0\t0\t55.00\t-37.00")
            << QStringLiteral("row 2 (line 11) holds 8 of its 9 cells and ends before field LAB_B.")
            << QStringLiteral("row 2 (line 11) holds 8 of its 9 cells and ends before field LAB_B");
        // Leaving out a cell in the middle gives the same message as leaving out the last one. The
        // readers count cells and cannot know which one is missing, so they name the field for
        // which none was left.
        QTest::newRow("a cell in the middle missing")
            << QByteArray("2\t\"A2\"\t100\t0\t0\t55.00\t-37.00\t-50.00")
            << QStringLiteral("row 2 (line 11) holds 8 of its 9 cells and ends before field LAB_B.")
            << QStringLiteral("row 2 (line 11) holds 8 of its 9 cells and ends before field LAB_B");
        QTest::newRow("one cell too many")
            << QByteArray("2\t\"A2\"\t100\t0\t0\t0\t55.00\t-37.00\t-50.00\t7")
            << QStringLiteral("row 2 (line 11) holds 10 cells for 9 fields.")
            << QStringLiteral("row 2 (line 11) holds 10 cells for 9 fields");
    }
    void cgatsRowOfWrongLengthRefused()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, importer);
        QFETCH(QString, profiler);
        QList<QByteArray> lines = readAll(data(QStringLiteral("lab_cmyk.txt"))).split('\n');
        lines[10] = row;
        const QString file = path(QStringLiteral("short_row.txt"));
        {
            // The block ends the QFile's life, so the text is on disk before the readers open it
            // by name.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        loadLabMeasurement();
        const QVector<float> lab = store->lab[1];
        QCOMPARE(io->importCgatsFile(file, 1), 70021);
        QCOMPARE(store->lab[1], lab);
        QCOMPARE(io->lastExchangeError, file + QStringLiteral(": ") + importer);
        VkpMeasurementData profilerData;
        // The code for the structure of the data, as against the one for a single bad value.
        QCOMPARE(profilerData.readFile(file.toStdString()), int(vkpErrorMeasurementData));
        QCOMPARE(QString::fromStdString(profilerData.error), file + QStringLiteral(": ") + profiler);
    }

    // A windowless profile build (the command line's) says what and where: the file,
    // the row, the field and the cell as written; no profile is written.
    void profileBuildNamesTheRefusedCell_data()
    {
        // One cell that is no number and one row that is too short. %1 in the expected reason is
        // later replaced by the path of the data file.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("reason");
        QTest::newRow("L* written 0x1p6") << QByteArray("2\t\"A2\"\t100\t0\t0\t0\t0x1p6\t-37.00\t-50.00")
                                          << QStringLiteral("1017\n%1: patch 2 (row 2): LAB_L \"0x1p6\" is not a number");
        QTest::newRow("row short of a cell") << QByteArray("2\t\"A2\"\t100\t0\t0\t0\t55.00\t-37.00")
                                             << QStringLiteral("1006\n%1: row 2 (line 11) holds 8 of its 9 cells and ends before "
                                                               "field LAB_B");
    }
    void profileBuildNamesTheRefusedCell()
    {
        // Runs the whole windowless build and not just its reader, to show that the reader's
        // message reaches the caller with nothing lost on the way.
        QFETCH(QByteArray, row);
        QFETCH(QString, reason);
        QList<QByteArray> lines = readAll(data(QStringLiteral("lab_cmyk.txt"))).split('\n');
        lines[10] = row;
        const QString file = path(QStringLiteral("badcell.txt"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(lines.join('\n'));
        }
        const QString setting = path(QStringLiteral("printer.txt"));
        // One line is enough as a setting, because the build stops at the data before the rest of
        // a setting would matter.
        writeText(setting, QStringLiteral("ProfileType=Printer\n"));
        // 2 is the build's result for a failure. The cause is in lastBuildError: a fixed opening,
        // a code number and, on the next line, the reader's own message.
        QCOMPARE(model->profiler->buildProfileWindowless(setting, file, QStringLiteral("badcell.icc"), tmp.path()), 2);
        QCOMPARE(model->profiler->lastBuildError,
                 QStringLiteral("Error while calculating Preview Profile. Error code - ") + reason.arg(file));
        QVERIFY(!QFile::exists(path(QStringLiteral("badcell.icc"))));
    }

    // Text that Little CMS alone refuses or reads only slowly, which both readers take
    // whole: a byte-order mark (editors on other systems write one), a header of 100,000
    // keywords, declared by KEYWORD lines or not (Little CMS searches its keyword list
    // whole for every keyword it adds or declares: more than a minute). The keywords
    // after the mass are read all the same.
    void cgatsTextBothReadersTake_data()
    {
        // The bytes to put in front of the file, the number of extra keywords, and whether a
        // KEYWORD line declares each of them.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("keywords");
        QTest::addColumn<bool>("declared");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") << 0 << false;
        QTest::newRow("100,000 keywords") << QByteArray() << 100000 << false;
        QTest::newRow("byte-order mark, 100,000 keywords") << QByteArray("\xEF\xBB\xBF") << 100000 << false;
        QTest::newRow("100,000 declared keywords") << QByteArray() << 100000 << true;
    }
    void cgatsTextBothReadersTake()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, keywords);
        QFETCH(bool, declared);
        const QByteArray own = readAll(data(QStringLiteral("lab_cmyk.txt")));
        // The extra header goes after the first line, because that line names the type of the file
        // and has to stay first.
        const int afterType = own.indexOf('\n') + 1;
        QByteArray header;
        // With declared set, each keyword takes two lines, so the text holds 100,000 declarations
        // as well as 100,000 values.
        for (int i = 0; i < keywords; ++i) {
            if (declared)
                header += "KEYWORD \"KEY_" + QByteArray::number(i) + "\"\n";
            header += "KEY_" + QByteArray::number(i) + "\t\"value " + QByteArray::number(i) + "\"\n";
        }
        // A name declared twice, and in another letter case, is one declaration.
        header += "KEYWORD \"LATE_NOTE\"\nKEYWORD \"late_note\"\nMEASUREMENT_CONDITION\t\"M2\"\nLATE_NOTE\t\"kept\"\n";
        // The byte-order mark goes before everything else. The keywords that the readers must
        // still find stand after the mass, so a reader that merely stopped early would miss them.
        const QByteArray text = head + own.left(afterType) + header + own.mid(afterType);
        // What makes the work linear: Little CMS is handed a bounded number of keywords
        // and declarations, whatever the header holds; the rest are kept beside it.
        const CgatsText::Text prepared = CgatsText::prepare(text);
        // Counting the word in the prepared text counts the declarations. None of the extra
        // keywords contains it, as they are called KEY_ and a number.
        QVERIFY2(prepared.it8.count("KEYWORD") <= CgatsText::kParsedKeywords, qPrintable(QString::number(prepared.it8.count("KEYWORD"))));
        // Without the mass, the two spellings of LATE_NOTE leave one declaration. With 100,000
        // declarations before it the limit is used up, so none is left in the text for Little CMS.
        QCOMPARE(prepared.it8.count("KEYWORD \"LATE_NOTE\"") + prepared.it8.count("KEYWORD \"late_note\""), declared ? 0 : 1);
        const QString file = path(QStringLiteral("keywords.txt"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(text), qint64(text.size()));
        }
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(file, 1), 0);
        QVERIFY2(io->lastExchangeError.isEmpty(), qPrintable(io->lastExchangeError));
        QCOMPARE(store->patchIds[1], QVector<qint32>({1, 2, 3, 4}));
        // The M2 stands after the mass of keywords, so the right index here shows that the header
        // was read to its end.
        QCOMPARE(store->slotHeaders[1].measurementCondition,
                 store->parameterIndex(QStringLiteral("MeasurementCondition"), QStringLiteral("M2")));
        VkpMeasurementData profilerData;
        QCOMPARE(profilerData.readFile(file.toStdString()), 0);
        QCOMPARE(profilerData.patchCount(), 4);
        QCOMPARE(profilerData.property("ORIGINATOR"), std::string("test"));
        QCOMPARE(profilerData.property("LATE_NOTE"), std::string("kept"));
        if (keywords)
            QCOMPARE(profilerData.property("KEY_99999"), std::string("value 99999"));
        // Four besides the mass: the two added above and the two the file has itself. Declarations
        // are not counted as properties.
        QCOMPARE(int(profilerData.properties.size()), keywords + 4);
        // Hands the prepared text to Little CMS itself, to show that it is still a whole file and
        // that the number of keywords it holds is bounded.
        cmsHANDLE it8 = cmsIT8LoadFromMem(nullptr, prepared.it8.constData(), cmsUInt32Number(prepared.it8.size()));
        QVERIFY(it8);
        char **names = nullptr;
        QVERIFY(int(cmsIT8EnumProperties(it8, &names)) <= CgatsText::kParsedKeywords + 5);
        cmsIT8Free(it8);
        // What does not fit within the limit is kept beside the text. The count follows from the
        // same four keywords: with no mass nothing is set aside, and qMax keeps the expected
        // number from going below 0.
        QCOMPARE(prepared.setAside.size(), qMax(0, keywords + 2 + 2 - CgatsText::kParsedKeywords));
    }

    // IDs are stored as 32-bit integers. One that is too large or too small takes the nearest
    // limit, instead of wrapping round to an unrelated number or making the read fail.
    void sampleIdsBeyondRangeAreBounded()
    {
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("huge_ids.txt")), 1), 0);
        const QVector<qint32> expected{1, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min(), 7};
        QCOMPARE(store->patchIds[1], expected);
    }

    // The limit is 32,766 rows, so 32,767 is the smallest count that goes over it. Both directions
    // are tested, and both messages must name the limit.
    void tooManySetsNamesTheLimit()
    {
        QByteArray text = "CGATS.17\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"
                          "\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t32767\nBEGIN_DATA\n";
        for (int i = 1; i <= 32767; ++i)
            text += QByteArray::number(i) + "\t0\t0\t0\t0\t50\t0\t0\n";
        const QString file = path(QStringLiteral("too_many.txt"));
        writeText(file, QString::fromLatin1(text + "END_DATA\n"));
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(file, 1), 70021);
        QVERIFY2(io->lastExchangeError.contains(QLatin1String("32766")), qPrintable(io->lastExchangeError));

        // The suite writes no CGATS table that it could not read back.
        const int patches = 32767;
        QVector<qint32> ids(patches);
        std::iota(ids.begin(), ids.end(), 1);
        loadChart(4, ids, QVector<float>(4 * patches, 0));
        // Slot 1 is filled by hand, because the import above was refused for the same number of
        // rows.
        store->lab.resize(2);
        store->patchIds.resize(2);
        store->lab[1] = QVector<float>(3 * patches, 50.0f);
        store->patchIds[1] = ids;
        const QString out = path(QStringLiteral("too_many_out.txt"));
        QCOMPARE(io->saveMeasurementData(out, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 70021);
        QVERIFY(io->lastExchangeError.contains(QLatin1String("32766")));
        // The count is checked before the output is created, so no file is left behind.
        QVERIFY(!QFile::exists(out));
    }

    // Slot 1 is the measurement of the opened chart and needs at least one row per patch. The
    // chart has five patches and the file four rows.
    void fewerSetsThanChartPatches()
    {
        loadChart(4, {1, 2, 3, 4, 5}, QVector<float>(20, 0));
        // Cleared first, so that the check after the import into slot 3 sees only what these two
        // reads did.
        model->chartView->measurementFlag = false;
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 1), 70021);
        // A reference slot takes any count, and is no measurement of the opened chart.
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 3), 0);
        QVERIFY(!model->chartView->hasMeasurement());
        QCOMPARE(store->patchIds[3].size(), 4);
    }

    void readsColumnsByName()
    {
        loadChart(4, {1, 2, 3, 4}, QVector<float>(16, 0));
        // Preset to a value other than the expected one, so the 3 found below must come from the
        // file.
        store->slotHeaders[1].illuminant = 20;
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lch_cmyk.txt")), 1), 0);
        // The chart's IDs are 1 to 4. These are the file's own, so the IDs are not taken over from
        // the chart.
        QCOMPARE(store->patchIds[1], QVector<qint32>({12, 20, 30, 40}));
        // L*a*b* from the first LAB_L, L*C*h from the LAB_L/LAB_C/LAB_H group.
        QCOMPARE(store->lab[1].mid(3, 3), QVector<float>({55.0f, -37.0f, -50.0f}));
        QCOMPARE(store->lch[1].mid(3, 3), QVector<float>({55.0f, 62.2f, 233.5f}));
        // An incomplete Yxy group is no Yxy.
        QVERIFY(store->yxy[1].isEmpty());
        // ILLUMINANT comes after WEIGHTING_FUNCTION and wins.
        QCOMPARE(store->slotHeaders[1].illuminant, 3);
        // XYZ is computed from L*a*b* when the file has none.
        QCOMPARE(store->xyz[1].size(), 12);
    }

    void unmeasuredLabRowStaysUnmeasured()
    {
        // A chart of two patches, with the second row of the file carrying -1 in all three places
        // of L*a*b*.
        loadChart(4, {1, 2}, QVector<float>(8, 0));
        const QString file = path(QStringLiteral("unmeasured_lab.txt"));
        writeText(file, QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t8\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K"
                                       "\tLAB_L\tLAB_A\tLAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n"
                                       "1\t0\t0\t0\t0\t95\t0\t-2\n2\t0\t0\t0\t100\t-1\t-1\t-1\nEND_DATA\n"));
        QCOMPARE(io->importCgatsFile(file, 1), 0);
        // Converting -1 -1 -1 as if it were a colour would give numbers that look measured. The
        // mark has to pass through to XYZ and to the whole raw record instead.
        QCOMPARE(store->xyz[1].mid(3), QVector<float>({-1.0f, -1.0f, -1.0f}));
        QCOMPARE(store->rawSpectra[1].mid(152, 152), QVector<float>(152, -1.0f));
        // Place 39 is Y of the first patch. L* 95 gives ((95 + 16) / 116) cubed, about 0.876, so
        // roughly 87.6 on the scale of 100: the measured row was converted.
        QVERIFY(store->rawSpectra[1][39] > 80.0f);
    }

    // Fills slot 5 while only slots 0 and 1 exist, which makes the store grow to six slots.
    void readsReferenceSlotWithoutTouchingSlotOne()
    {
        loadLabMeasurement();
        const QVector<float> lab1 = store->lab[1];
        QCOMPARE(store->slotHeaders.size(), 2);
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 5), 0);
        QCOMPARE(store->slotHeaders.size(), 6);
        // Slot 3 was created only to fill the gap, and it carries the default illuminant and
        // density status.
        QCOMPARE(store->slotHeaders[3].illuminant, 20);
        QCOMPARE(store->slotHeaders[3].densityStatus, 6);
        QCOMPARE(store->lab[1], lab1);
        // A reference slot keeps colour values but no raw records; those belong to the measurement
        // in slot 1.
        QVERIFY(store->rawSpectra[5].isEmpty());
        QCOMPARE(store->patchNames[5].value(3), QStringLiteral("Paper White"));
    }

    void recognisesSpectralColumns_data()
    {
        // Each row gives a prefix for the column names, the first and last wavelength, and whether
        // the columns are taken as a spectrum.
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("spectral");
        QTest::newRow("nm") << QStringLiteral("nm") << 380 << 730 << true;
        QTest::newRow("NM_") << QStringLiteral("NM_") << 380 << 730 << true;
        QTest::newRow("SPECTRAL_NM_") << QStringLiteral("SPECTRAL_NM_") << 380 << 730 << true;
        QTest::newRow("SPECTRAL_NM") << QStringLiteral("SPECTRAL_NM") << 380 << 730 << true;
        QTest::newRow("R_") << QStringLiteral("R_") << 380 << 730 << true;
        // The suite's spectra are 36 bands from 380 to 730 nm. A shorter or a longer range is not
        // taken as one, even under a name that is known.
        QTest::newRow("400 to 700") << QStringLiteral("nm") << 400 << 700 << false;
        QTest::newRow("380 to 780") << QStringLiteral("nm") << 380 << 780 << false;
    }
    void recognisesSpectralColumns()
    {
        // The files hold device values and bands but no L*a*b*, so when the bands are not
        // recognised nothing measured is left.
        QFETCH(QString, prefix);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, spectral);
        loadChart(4, {1, 2}, QVector<float>(8, 0));
        const QString file = path(QStringLiteral("spectral.txt"));
        writeText(file, spectralFile(prefix, first, last, {1.0f, 0.5f}));
        // Slot 1 must be refused then, as it would be a measurement without values.
        QCOMPARE(io->importCgatsFile(file, 1), spectral ? 0 : 70021);
        if (!spectral) {
            // A reference slot accepts the same file and simply has no spectrum.
            QCOMPARE(io->importCgatsFile(file, 2), 0);
            QVERIFY(store->spectra[2].isEmpty());
            return;
        }
        // Two patches of 36 bands.
        QCOMPARE(store->spectra[1].size(), 72);
        QCOMPARE(store->slotHeaders[1].instrument, QStringLiteral("UNDEFINED"));
        QCOMPARE(store->measurement.deviceType, 16);
        const QVector<float> &raw = store->rawSpectra[1];
        // Two raw records of 152 floats. A block starts at 360 nm, so 380 nm is its third place:
        // place 2 in the first block and 38 + 2 = 40 in the second. An imported spectrum is put
        // into both.
        QCOMPARE(raw.size(), 304);
        QCOMPARE(raw[2], store->spectra[1][0]);
        QCOMPARE(raw[40], store->spectra[1][0]);
        QCOMPARE(raw[151], 1.0f);
    }

    // The same spectra written as 50 to 85 instead of 0.5 to 0.85 must come out as factors of 1.
    // Bands 0 and 35 are the two ends of the range.
    void normalisesPercentSpectra()
    {
        loadChart(4, {1, 2}, QVector<float>(8, 0));
        const QString file = path(QStringLiteral("percent.txt"));
        writeText(file, spectralFile(QStringLiteral("nm"), 380, 730, {1.0f, 0.5f}, true));
        QCOMPARE(io->importCgatsFile(file, 1), 0);
        QVERIFY(qAbs(store->spectra[1][0] - 0.5f) < 1e-5f);
        QVERIFY(qAbs(store->spectra[1][35] - 0.85f) < 1e-5f);
    }

    // DEVICECOMPONENTS is worked out from the device columns. The name must be written in
    // capitals, and a file without device columns gives an empty text and not 0.
    void deviceComponents()
    {
        QCOMPARE(CIODataFile::cgatsFileProperty(data(QStringLiteral("lab_cmyk.txt")), QStringLiteral("DEVICECOMPONENTS")),
                 QStringLiteral("4"));
        QCOMPARE(CIODataFile::cgatsFileProperty(data(QStringLiteral("rgb_lab.txt")), QStringLiteral("DEVICECOMPONENTS")),
                 QStringLiteral("3"));
        QCOMPARE(CIODataFile::cgatsFileProperty(data(QStringLiteral("lab_cmyk.txt")), QStringLiteral("devicecomponents")),
                 QString());
        QCOMPARE(CIODataFile::cgatsFileProperty(data(QStringLiteral("no_device.txt")), QStringLiteral("DEVICECOMPONENTS")),
                 QString());
    }

    // ---- Exchange tables and the save dispatcher ----

    void columnNames_data()
    {
        // kind 0 is the measurement text form, which names sheet, area, column and row, and kind 1
        // is CGATS with a single SAMPLE_ID. format is the chart's code for its colour space, so 7
        // means nine channels.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("lch");
        QTest::addColumn<QStringList>("expected");
        // The spelling "colomn" is what the form writes, and the comparison is exact.
        QTest::newRow("text form CMYK") << 0 << 2 << false
                                        << QStringList{"ID", "sheet", "area", "colomn", "row", "CMYK_C", "CMYK_M", "CMYK_Y",
                                                       "CMYK_K", "LAB_L", "LAB_A", "LAB_B"};
        QTest::newRow("CGATS RGB with L*C*h") << 1 << 1 << true
                                              << QStringList{"SAMPLE_ID", "RGB_R", "RGB_G", "RGB_B", "LAB_L", "LAB_A",
                                                             "LAB_B", "LAB_L", "LAB_C", "LAB_H"};
        QTest::newRow("9 channels") << 1 << 7 << false
                                    << QStringList{"SAMPLE_ID", "PC9_1", "PC9_2", "PC9_3", "PC9_4", "PC9_5", "PC9_6",
                                                   "PC9_7", "PC9_8", "PC9_9", "LAB_L", "LAB_A", "LAB_B"};
    }
    void columnNames()
    {
        QFETCH(int, kind);
        QFETCH(int, format);
        QFETCH(bool, lch);
        QFETCH(QStringList, expected);
        loadLabMeasurement();
        // The names depend on the options and the colour format handed over, so the CMYK chart in
        // the store serves for the RGB and nine-channel rows too.
        ExportOptions options = callerOptions();
        options.lchOn = lch ? 1 : 0;
        QCOMPARE(io->exportColumnNames(kind, options, format), expected);
        // colorimetricOn is the switch above all colour values. With it off, L*a*b* is not named
        // even though labOn is still 1.
        options.colorimetricOn = 0;
        QVERIFY(!io->exportColumnNames(kind, options, format).contains(QStringLiteral("LAB_A")));
    }

    void cgats17LoadsInLittleCmsAndBack()
    {
        // The round trip for stored rows: write slot 1 as CGATS.17, look at it through Little CMS,
        // and read it into another slot with the suite's own reader.
        loadLabMeasurement();
        const QString file = path(QStringLiteral("saved17.txt"));
        QCOMPARE(io->saveMeasurementData(file, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        const QString text = QString::fromUtf8(readAll(file));
        QVERIFY(text.startsWith(QStringLiteral("CGATS.17\n")));
        QVERIFY(text.contains(QStringLiteral("WEIGHTING_FUNCTION\t\"OBSERVER,2 degree\"")));
        QVERIFY(text.contains(QStringLiteral("WEIGHTING_FUNCTION\t\"ILLUMINANT,D50\"")));
        QVERIFY(text.contains(QStringLiteral("MEASUREMENT_SOURCE\t\"D50\"")));
        // Ink names are written for charts with more than four channels only; cgats17SixChannels
        // has the other case.
        QVERIFY(!text.contains(QStringLiteral("PROCESSCOLOR_ID")));
        It8 it8(file);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QCOMPARE(it8.columns(), (QStringList{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"}));
        QCOMPARE(it8.value(1, "LAB_B"), -50.0);
        // Our own reader takes it back.
        QCOMPARE(io->importCgatsFile(file, 2), 0);
        // Exactly equal and not just close, because the L*a*b* values of this data are whole
        // numbers and lose nothing in the text.
        QCOMPARE(store->lab[2], store->lab[1]);
        if (haveTool(QStringLiteral("txt2ti3"))) {
            QProcess txt2ti3;
            txt2ti3.setWorkingDirectory(tmp.path());
            // txt2ti3 takes a name without an extension for its output and adds .ti3 itself.
            txt2ti3.start(QStringLiteral("txt2ti3"), {file, path(QStringLiteral("argyll17"))});
            QVERIFY(txt2ti3.waitForFinished(30000));
            QVERIFY2(txt2ti3.exitCode() == 0, txt2ti3.readAllStandardError().constData());
            QVERIFY(QFile::exists(path(QStringLiteral("argyll17.ti3"))));
        }
    }

    void cgats17LeavesOutUnmeasuredPatches()
    {
        loadLabMeasurement();
        // Marks the second patch as unmeasured in the stored L*a*b*, which is where stored rows
        // are taken from.
        store->lab[1][3] = -1.0f;
        store->lab[1][4] = -1.0f;
        store->lab[1][5] = -1.0f;
        const QString file = path(QStringLiteral("unmeasured17.txt"));
        QCOMPARE(io->saveMeasurementData(file, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        It8 it8(file);
        QVERIFY(it8.handle);
        // The row is left out and not written with its marks. None of the other values is -1, so
        // the text may not contain -1.00 at all.
        QCOMPARE(it8.sets(), 3);
        QVERIFY(!QString::fromUtf8(readAll(file)).contains(QStringLiteral("-1.00")));
    }

    // XYZ-only data is written with the L*a*b* of its XYZ (D50), never as an empty table.
    void storedRowsOfXyzOnlyData()
    {
        loadLabMeasurement();
        const QVector<float> lab = store->lab[1];
        // The first patch is the D50 white, so its L* has to be 100 and its a* close to 0. The
        // other three are ordinary colours.
        store->xyz[1] = QVector<float>{96.42f, 100.0f, 82.49f, 20.0f, 18.0f, 30.0f, 50.0f, 25.0f, 20.0f, 2.1f, 2.2f, 1.8f};
        store->lab[1].clear();
        const QString file = path(QStringLiteral("xyzonly17.txt"));
        QCOMPARE(io->saveMeasurementData(file, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        It8 it8(file);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QCOMPARE(it8.value(0, "LAB_L"), 100.0);
        QVERIFY(qAbs(it8.value(0, "LAB_A")) < 0.01);
        // Nothing at all to write: refused, and no file.
        store->xyz[1].clear();
        const QString empty = path(QStringLiteral("nothing17.txt"));
        QCOMPARE(io->saveMeasurementData(empty, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 70021);
        QVERIFY(!QFile::exists(empty));
        // Puts back what the test took out of the store.
        store->lab[1] = lab;
    }

    void cgats17SixChannels()
    {
        // Sets slot 1 up by hand, with two patches and no file, since only the header and the
        // names are of interest.
        loadChart(6, {1, 2}, QVector<float>(12, 10));
        store->lab.resize(2);
        store->lab[1] = {50, 0, 0, 60, 1, 1};
        store->channelNames = QStringList{"Cyan", "Magenta", "Yellow", "Black", "Orange", "Green"};
        const QString file = path(QStringLiteral("six.txt"));
        // Two conditions give two tables in one file. Each header lists the six inks, which makes
        // the 12 lines counted below, and condition 0 is written as illuminant A.
        QCOMPARE(io->saveMeasurementData(file, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {0, 1},
                                         store->measurement, store->chart),
                 0);
        const QString text = QString::fromUtf8(readAll(file));
        QVERIFY(text.contains(QStringLiteral("PROCESSCOLOR_ID\t\"6 1 Cyan\"")));
        QCOMPARE(text.count(QStringLiteral("PROCESSCOLOR_ID")), 12);
        QVERIFY(text.contains(QStringLiteral("MEASUREMENT_SOURCE\t\"A\"")));
        It8 it8(file);
        QVERIFY(it8.handle);
        QVERIFY(it8.columns().contains(QStringLiteral("PC6_6")));
    }

    // Six-colour values under either CGATS name are imported alike: "6CLR_1" starts with
    // a digit, which Little CMS's tokenizer glues onto the field name before it.
    void sixChannelColumnNames_data()
    {
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("PC6_") << QByteArray("PC6_");
        QTest::newRow("6CLR_") << QByteArray("6CLR_");
    }
    void sixChannelColumnNames()
    {
        QFETCH(QByteArray, prefix);
        // Builds the header for either prefix. The inks are those of the chart, so any slip in
        // splitting the names shows as shifted values below.
        QByteArray fields = "SAMPLE_ID";
        for (int i = 1; i <= 6; ++i)
            fields += ' ' + prefix + QByteArray::number(i);
        const QString file = path(QStringLiteral("six columns.txt"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("CGATS.17\nNUMBER_OF_FIELDS 10\nBEGIN_DATA_FORMAT\n" + fields
                + " LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 2\nBEGIN_DATA\n"
                  "1 0 0 0 0 0 0 95 0 -2\n2 100 0 0 0 40 0 50 -30 -40\nEND_DATA\n");
        f.close();
        // The chart has six channels, as the file must have, but the import fills slot 1 from the
        // file.
        loadChart(6, {1, 2}, {0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 40, 0});
        QCOMPARE(io->importCgatsFile(file, 1), 0);
        QCOMPARE(store->deviceValues[1], QVector<float>({0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 40, 0}));
        QCOMPARE(store->lab[1], QVector<float>({95, 0, -2, 50, -30, -40}));
    }

    void writersFailWithoutTouchingOldFile_data()
    {
        // Each row is a save type and the code it must give when the folder of its output does not
        // exist.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        for (int type : {0, 1, 2, 3, 4, 10})
            QTest::newRow(qPrintable(QString::number(type))) << type << 70001;
        // Data without spectra gives the spectral form nothing to write.
        QTest::newRow("5") << 5 << 70021;
    }
    void writersFailWithoutTouchingOldFile()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        // The computed writers need the definitions as well as slot 1, so both are set up; only
        // the output path is at fault.
        loadLabMeasurement();
        buildDefinitions(2);
        const QString missing = path(QStringLiteral("no/such/folder/out.txt"));
        // The refusal names its reason in the exchange engine's debug log.
        if (code == 70001)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot open .*/out\\.txt for writing")));
        QCOMPARE(io->saveMeasurementData(missing, type, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 code);
        QVERIFY(!QFile::exists(missing));
    }

    void unknownSaveTypeWritesNothing()
    {
        // A number outside the known save types gives 0 and writes nothing. -1 and 11 lie on
        // either side of the range.
        loadLabMeasurement();
        for (int type : {-1, 11}) {
            const QString file = path(QStringLiteral("type%1.txt").arg(type));
            QCOMPARE(io->saveMeasurementData(file, type, QString(), callerOptions(), {1}, store->measurement, store->chart), 0);
            QVERIFY(!QFile::exists(file));
        }
    }

    void textFormBlocksAndSeparators()
    {
        // The comma and the tab form are written from one routine's point of view: the same text
        // but for the separator, which is what the comparison below relies on.
        loadLabMeasurement();
        buildDefinitions(2);
        ExportOptions options = callerOptions();
        options.densityOn = 1;
        options.densityMode = 1;
        const QString comma = path(QStringLiteral("text_comma.txt"));
        const QString tab = path(QStringLiteral("text_tab.txt"));
        // Two conditions give two blocks of data, each with its own #CONDITION: A for condition 0
        // and D50 for condition 1.
        QCOMPARE(io->saveMeasurementData(comma, SaveTextComma, QStringLiteral("2024/05/02 14:03:11"), options, {0, 1},
                                         store->measurement, store->chart),
                 0);
        QCOMPARE(io->saveMeasurementData(tab, SaveTextTab, QStringLiteral("2024/05/02 14:03:11"), options, {0, 1},
                                         store->measurement, store->chart),
                 0);
        const QString text = QString::fromUtf8(readAll(comma));
        QVERIFY(text.startsWith(QStringLiteral("#DATA_IDENTIFIER,MEASUREMENT_DATA\n\n#FORMAT_VERSION,01.00\n\n"
                                               "#CREATE_TIME,20240502140311\n\n")));
        QVERIFY(text.contains(QStringLiteral("#CONDITION,A\n")));
        QVERIFY(text.contains(QStringLiteral("#CONDITION,D50\n")));
        QVERIFY(text.contains(QStringLiteral("#CONCENTRATION,Absolute,T\n")));
        QVERIFY(text.contains(QStringLiteral("#COLOR,L*a*b*,2,D50\n")));
        QCOMPARE(text.count(QStringLiteral("#BEGIN_MEASUREMENT_DATA")), 2);
        // Turning the tabs into commas must give the comma form exactly. This works as no cell
        // here holds a comma that would need quoting.
        QString fromTab = QString::fromUtf8(readAll(tab));
        fromTab.replace(QLatin1Char('\t'), QLatin1Char(','));
        QCOMPARE(fromTab, text);

        const QString empty = path(QStringLiteral("text_empty.txt"));
        // Without conditions only the three lines of the file's head remain, and that is still a
        // success.
        QCOMPARE(io->saveMeasurementData(empty, SaveTextComma, QStringLiteral("2024/05/02 14:03:11"), options, {},
                                         store->measurement, store->chart),
                 0);
        QCOMPARE(QString::fromUtf8(readAll(empty)).count(QLatin1Char('#')), 3);

        // A serial from an imported file cannot become a spreadsheet formula.
        store->measurement.serial = QStringLiteral("=HYPERLINK(\"x\")");
        QCOMPARE(io->saveMeasurementData(comma, SaveTextComma, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        // A text that starts with an equals sign gets a single quote before it, so a spreadsheet
        // shows it as text. The whole cell is then quoted and its inner quotes are doubled, as CSV
        // asks.
        QVERIFY(QString::fromUtf8(readAll(comma)).contains(QStringLiteral("#SERIAL,\"'=HYPERLINK(\"\"x\"\")\"\n")));
    }

    void computedRowsFromImportedData()
    {
        // Rows computed from the raw records, not copied from the stored L*a*b*. The data was
        // imported without spectra, so its XYZ in the record is the source.
        loadLabMeasurement();
        buildDefinitions(2);
        ExportOptions options = callerOptions();
        QVector<QStringList> rows;
        // Given the area keys, a row starts with ID and a location such as 1A1. That puts the four
        // inks at 2 to 5 and L*a*b* at 6 to 8.
        QCOMPARE(io->computedPatchRows(rows, options, 1, store->measurement, store->chart,
                                       CIODataFile::sheetAreaKeys(store->measurement)),
                 0);
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].mid(0, 2), (QStringList{"1", "1A1"}));
        QCOMPARE(rows[3].mid(0, 2), (QStringList{"4", "1B2"}));
        // L*a*b* back from the XYZ that the reader stored in the raw record.
        QCOMPARE(rows[1].mid(6, 3), (QStringList{"55.00", "-37.00", "-50.00"}));
        // An unmeasured patch gets no row.
        store->measurement.sheets[0].patches[2].raw.fill(-1.0f);
        // With an empty list of keys the row has separate cells for its place instead: ID 1, sheet
        // 1, then area, column and row counted from 0. Three rows are left, as the third patch is
        // now unmeasured.
        QCOMPARE(io->computedPatchRows(rows, options, 1, store->measurement, store->chart, QStringList()), 0);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].mid(0, 5), (QStringList{"1", "1", "0", "0", "0"}));
    }

    // Records found through the per-sheet index are those a search through the sheet
    // finds: the computed rows take the first record of a place (none when it is
    // unmeasured), the classic writer the first measured one.
    void recordsFoundAsBySearch()
    {
        // Both writers get the same four patches with six records, so the order of the records
        // decides what is found.
        loadLabMeasurement();
        buildDefinitions(2);
        QVector<MeasuredPatch> &records = store->measurement.sheets[0].patches;
        // A second record for patch 2's place, measured, after the first one made unmeasured;
        // and a record for patch 3's place first, unmeasured, before its measured one.
        MeasuredPatch later = records[1];
        // After these steps the records stand as: patch 3 unmeasured, patch 1, patch 2 unmeasured,
        // patch 3, patch 4, patch 2 measured.
        records[1].raw.fill(-1.0f);
        records.append(later);
        MeasuredPatch unmeasured = records[2];
        unmeasured.raw.fill(-1.0f);
        records.prepend(unmeasured);
        ExportOptions options = callerOptions();
        QVector<QStringList> rows;
        QCOMPARE(io->computedPatchRows(rows, options, 1, store->measurement, store->chart, QStringList()), 0);
        QStringList ids;
        for (const QStringList &row : qAsConst(rows))
            ids << row.first();
        // Patches 2 and 3 are missing because the first record of their place is unmeasured,
        // although a measured one follows.
        QCOMPARE(ids, (QStringList{"1", "4"}));
        QString text;
        QCOMPARE(io->buildClassicCgatsText(text, QStringLiteral("\t"), QStringLiteral("\n"), QStringLiteral("2024/05/02 14:03:11"),
                                           true, options, store->measurement, store->chart),
                 0);
        It8 classic(text.toUtf8());
        QVERIFY(classic.handle);
        // The classic writer goes on to the measured record, so all four patches are there, and
        // patch 2 has its L* of 55 from the record appended last.
        QCOMPARE(classic.sets(), 4);
        QCOMPARE(classic.cell(1, "SAMPLE_ID"), QStringLiteral("2"));
        QVERIFY(qAbs(classic.value(1, "LAB_L") - 55.0) < 0.01);
    }

    void sampleLocationsBeyondZ()
    {
        // Locations count columns in letters as a spreadsheet does: column 25 is Z, 26 is AA and
        // 52 is BA.
        loadLabMeasurement();
        buildDefinitions(2);
        MeasuredPatch patch = store->measurement.sheets[0].patches[0];
        // The key of sheet 0, area 0. The number in front of a location is the position of the
        // patch's key in this list, counted from 1.
        const QStringList keys{QStringLiteral("0-0")};
        QStringList row;
        patch.column = 25;
        QCOMPARE(io->computedPatchRow(row, callerOptions(), 1, 0, patch, store->chart.sheets[0].patches[0], keys), 0);
        QCOMPARE(row[1], QStringLiteral("1Z1"));
        patch.column = 26;
        QCOMPARE(io->computedPatchRow(row, callerOptions(), 1, 0, patch, store->chart.sheets[0].patches[0], keys), 0);
        QCOMPARE(row[1], QStringLiteral("1AA1"));
        patch.column = 52;
        // Area 3 has no key in the list, so the number becomes 0 and the row is still written.
        patch.area = 3;
        QCOMPARE(io->computedPatchRow(row, callerOptions(), 1, 0, patch, store->chart.sheets[0].patches[0], keys), 0);
        QCOMPARE(row[1], QStringLiteral("0BA1"));
    }

    void computedCgats17QuotesLocations()
    {
        // A location starts with a digit and goes on with letters, which a tokenizer could split.
        // Little CMS must read it back as one cell, with the values after it in their columns.
        loadLabMeasurement();
        buildDefinitions(2);
        const QString file = path(QStringLiteral("computed17.txt"));
        QCOMPARE(io->saveMeasurementData(file, SaveCgats17Computed, QStringLiteral("2024/05/02 14:03:11"), callerOptions(),
                                         {1}, store->measurement, store->chart),
                 0);
        It8 it8(file);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QCOMPARE(it8.cell(0, "SAMPLE_LOC"), QStringLiteral("1A1"));
        QCOMPARE(it8.cell(3, "SAMPLE_LOC"), QStringLiteral("1B2"));
        // The third patch is magenta, whose a* is 74.
        QCOMPARE(it8.value(2, "LAB_A"), 74.0);
    }

    void cgatsXmlIsWellFormed()
    {
        // Checks the structure of the stored CGATS XML by counting: eight fields, which are the
        // ID, four inks and L*a*b*, times four patches make 32 cells.
        loadLabMeasurement();
        buildDefinitions(2);
        const QString file = path(QStringLiteral("cgats.xml"));
        QCOMPARE(io->saveMeasurementData(file, SaveCgatsXml, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        QDomDocument document;
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&f));
        // Written without a file for the DTD beside it, so the parsers here may only check that
        // the document is well-formed.
        QCOMPARE(document.doctype().name(), QStringLiteral("cgats17"));
        QCOMPARE(document.elementsByTagName(QStringLiteral("field_info")).size(), 8);
        QCOMPARE(document.elementsByTagName(QStringLiteral("tr")).size(), 4);
        QCOMPARE(document.elementsByTagName(QStringLiteral("td")).size(), 32);
        QCOMPARE(document.elementsByTagName(QStringLiteral("processcolor_id")).size(), 0);
        // The export's time text has its date written out in words in this form.
        QCOMPARE(document.elementsByTagName(QStringLiteral("created")).at(0).toElement().text(),
                 QStringLiteral("May 2, 2024"));
        if (haveTool(QStringLiteral("xmllint"))) {
            // The DTD is named but not shipped: check well-formedness only.
            QProcess lint;
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file});
            QVERIFY(lint.waitForFinished(30000));
            QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        }
    }

    void cxf3ReadsBackThroughArgyll()
    {
        loadLabMeasurement();
        buildDefinitions(2);
        ExportOptions options = callerOptions();
        const QString file = path(QStringLiteral("measurement.cxf"));
        QCOMPARE(io->saveMeasurementData(file, SaveCxf3, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        // Parsed without namespace handling, so elements are found by their full name including
        // the cc: prefix the writer uses.
        QDomDocument document;
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&f));
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:Object")).size(), 4);
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:ColorCMYK")).size(), 4);
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:Illuminant")).at(0).toElement().text(), QStringLiteral("D50"));
        // Condition 1 is M1, which CxF names M1_Daylight.
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:DeviceIllumination")).at(0).toElement().text(),
                 QStringLiteral("M1_Daylight"));
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:SerialNumber")).at(0).toElement().text(), QStringLiteral("SN123"));
        // The schema's order: the values, then the device values, then the tags.
        const QDomElement object = document.elementsByTagName(QStringLiteral("cc:Object")).at(0).toElement();
        // Takes the direct children only. CxF3's schema prescribes their sequence, so the right
        // elements in another order would still be an invalid document.
        QStringList order;
        for (QDomElement e = object.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            order << e.tagName();
        QCOMPARE(order, (QStringList{QStringLiteral("cc:CreationDate"), QStringLiteral("cc:ColorValues"),
                                     QStringLiteral("cc:DeviceColorValues"), QStringLiteral("cc:TagCollection")}));
        if (haveTool(QStringLiteral("xmllint"))) {
            QProcess lint;
            lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
            QVERIFY(lint.waitForFinished(30000));
            QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
        }
        if (!haveTool(QStringLiteral("cxf2ti3")))
            QSKIP("ArgyllCMS cxf2ti3 is not installed");
        QProcess cxf2ti3;
        cxf2ti3.setWorkingDirectory(tmp.path());
        // cxf2ti3 gets the output name without an extension. It gives a .ti3 here because the CMYK
        // device values come with the colours.
        cxf2ti3.start(QStringLiteral("cxf2ti3"), {file, path(QStringLiteral("fromcxf"))});
        QVERIFY(cxf2ti3.waitForFinished(30000));
        QVERIFY2(cxf2ti3.exitCode() == 0, (cxf2ti3.readAllStandardOutput() + cxf2ti3.readAllStandardError()).constData());
        It8 back(path(QStringLiteral("fromcxf.ti3")));
        QVERIFY(back.handle);
        QCOMPARE(back.sets(), 4);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c) {
                const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
                QVERIFY(qAbs(back.value(r, lab[c]) - double(store->lab[1][3 * r + c])) < 0.01);
            }
    }

    void cxf3ValuesLandInTheirElements_data()
    {
        // Options that are neither 0 nor 1. The first row must still write L*a*b* for all four
        // patches, the second must write none.
        QTest::addColumn<int>("densityOn");
        QTest::addColumn<int>("labOn");
        QTest::addColumn<int>("labElements");
        QTest::newRow("densities other than 1 are taken unwritten") << 2 << 1 << 4;
        QTest::newRow("labOn other than 1 writes no L*a*b*") << 0 << 2 << 0;
    }
    void cxf3ValuesLandInTheirElements()
    {
        QFETCH(int, densityOn);
        QFETCH(int, labOn);
        QFETCH(int, labElements);
        // A row is a flat list of cells that the writer hands out to elements in turn. Cells that
        // are not written must still be passed over, or everything after them would land in the
        // wrong element.
        loadLabMeasurement();
        buildDefinitions(2);
        ExportOptions options = callerOptions();
        options.densityOn = densityOn;
        options.labOn = labOn;
        // XYZ is asked for as well, because it comes after the densities and L*a*b* and would show
        // a shift of either.
        options.xyzOn = 1;
        const QString file = path(QStringLiteral("aligned.cxf"));
        QCOMPARE(io->saveMeasurementData(file, SaveCxf3, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        QDomDocument document;
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(document.setContent(&f));
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:ColorDensity")).size(), 0);
        QCOMPARE(document.elementsByTagName(QStringLiteral("cc:ColorCIELab")).size(), labElements);
        // 95.00 is the L* of the first patch. A density in this place would mean that the cells
        // had slipped.
        if (labElements > 0)
            QCOMPARE(document.elementsByTagName(QStringLiteral("cc:L")).at(0).toElement().text(), QStringLiteral("95.00"));
        // Every XYZ element carries its three values.
        const QDomNodeList z = document.elementsByTagName(QStringLiteral("cc:Z"));
        QCOMPARE(z.size(), 4);
        for (int i = 0; i < z.size(); ++i)
            QVERIFY(!z.at(i).toElement().text().isEmpty());
    }

    // ---- Classic CGATS and the byte rotation ----

    void classicPlainLoadsInLittleCms()
    {
        // The classic form names patches by their place without a number for the area, so A1 and
        // not 1A1, and writes the time in ISO form.
        loadLabMeasurement();
        buildDefinitions(2);
        const QString file = path(QStringLiteral("classic.txt"));
        QCOMPARE(io->saveMeasurementData(file, SaveClassicCgats, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        const QString text = QString::fromUtf8(readAll(file));
        QVERIFY(text.contains(QStringLiteral("CREATED\t\"2024-05-02T14:03:11\"")));
        It8 it8(file);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QCOMPARE(it8.cell(0, "SAMPLE_NAME"), QStringLiteral("A1"));
        QCOMPARE(it8.cell(3, "SAMPLE_NAME"), QStringLiteral("B2"));
        QVERIFY(qAbs(it8.value(1, "LAB_L") - 55.0) < 1e-3);
    }

    void rotationRoundTrips()
    {
        // The length is given explicitly so that the constructor copies exactly these 14 bytes,
        // the last of which is 0xFF.
        const QByteArray bytes("END_DATA\r\n A\x01\xff", 14);
        // Each byte is rotated by one bit, with the lowest bit moving to the top: 0x41 becomes
        // 0xA0, 0x0D becomes 0x86, 0x0A becomes 0x05 and 0x20 becomes 0x10.
        QCOMPARE(CIODataFile::rotateBytesRight(QByteArray("A\r\n ")), QByteArray("\xa0\x86\x05\x10"));
        QByteArray rotated = bytes;
        // Eight rotations of eight bits bring every byte back, which holds only if no bit is lost
        // on the way.
        for (int i = 0; i < 8; ++i)
            rotated = CIODataFile::rotateBytesRight(rotated);
        QCOMPARE(rotated, bytes);
        QCOMPARE(CIODataFile::rotateBytesLeft(CIODataFile::rotateBytesRight(bytes)), bytes);

        // Puts the bytes in place of an export's result, so that the rotation done on the way out
        // is tested alone.
        io->exportByteBuffer = bytes;
        QCOMPARE(io->exportBuffer(true), CIODataFile::rotateBytesRight(bytes));
        // Asking twice hands out the same rotation: the buffer itself is never rotated.
        QCOMPARE(io->exportBuffer(true), CIODataFile::rotateBytesRight(bytes));
        QCOMPARE(io->exportBuffer(false), bytes);
    }

    void classicRotatedFile()
    {
        // The spectral form is first refused for colorimetric data and then written from spectra
        // put into the records by hand.
        loadLabMeasurement();
        buildDefinitions(2);
        // Without spectra the spectral form refuses: 36 bands of -1 would read as -100 %.
        const QString refused = path(QStringLiteral("nospectra.rot"));
        QCOMPARE(io->saveMeasurementData(refused, SaveClassicCgatsRotated, QStringLiteral("2024/05/02 14:03:11"),
                                         callerOptions(), {1}, store->measurement, store->chart),
                 70021);
        QVERIFY(!QFile::exists(refused));
        // Spectral records (imported data marks its spectrum with -1 in the XYZ places).
        for (MeasuredPatch &patch : store->measurement.sheets[0].patches) {
            // Places 38 to 75 are condition 1's block. Its first two stay at -1, which marks an
            // imported spectrum, and the 36 bands from 380 nm on get 0.5.
            patch.raw.fill(1.0f);
            for (int i = 38; i < 76; ++i)
                patch.raw[size_t(i)] = i < 40 ? -1.0f : 0.5f;
        }
        const QString file = path(QStringLiteral("classic.rot"));
        const int result = io->saveMeasurementData(file, SaveClassicCgatsRotated, QStringLiteral("2024/05/02 14:03:11"),
                                                   callerOptions(), {1}, store->measurement, store->chart);
        // The calculator reports with this code that it cannot supply spectral values here. The
        // test then says so and skips.
        if (result == 90003)
            QSKIP("spectral values need the colour calculator");
        QCOMPARE(result, 0);
        const QByteArray bytes = readAll(file);
        // 0x86 0x05 is a carriage return and line feed after the rotation, so the file ends with a
        // rotated line end.
        QVERIFY(bytes.endsWith("\x86\x05"));
        It8 it8(CIODataFile::rotateBytesLeft(bytes));
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        // Turned back by one bit the file is ordinary CGATS, and the 0.5 of the record stands in
        // the band for 500 nm.
        QCOMPARE(it8.value(3, "nm500"), 0.5);
    }

    // ---- Template-driven export ----

    void templateExportToFileAndBuffer()
    {
        // Runs one export twice, once into a file and once into the buffer, and compares the two.
        loadLabMeasurement();
        // The third patch has no name, so the export has to make one from its colour; such a name
        // starts with its hue, "h=".
        store->patchNames[0] = {QStringLiteral("A1"), QStringLiteral("A2"), QString(), QStringLiteral("Paper White")};
        // The extension is given without a dot, which must work as well as ".txt" does in the
        // other settings.
        const QString setting = writeTemplate(QStringLiteral("test.es"), QStringLiteral("ID,NAME,DEVICE,XYZ,LAB"),
                                              QStringLiteral("sequence"), QStringLiteral("csv"));
        const QString out = path(QStringLiteral("meas.final.txt"));
        QCOMPARE(io->exportData(out, setting, 0, 0), 0);
        // Only the last extension of the wanted name is replaced, so the ".final" before it stays.
        const QString written = path(QStringLiteral("meas.final.csv"));
        QVERIFY(QFile::exists(written));
        It8 it8(written);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QCOMPARE(it8.columns(), (QStringList{"SAMPLE_ID", "SAMPLE_NAME", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "XYZ_X",
                                             "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"}));
        QCOMPARE(it8.cell(0, "SAMPLE_NAME"), QStringLiteral("A1"));
        QCOMPARE(it8.cell(3, "SAMPLE_NAME"), QStringLiteral("Paper White"));
        QVERIFY(it8.cell(2, "SAMPLE_NAME").startsWith(QStringLiteral("h=")));
        QVERIFY(qAbs(it8.value(2, "LAB_A") - 74.0) < 1e-3);
        QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "MEASUREMENT_SOURCE")), QStringLiteral("M1"));
        // WEIGHTING_FUNCTION is one keyword with several sub-keys, so the observer is asked for by
        // its own.
        QCOMPARE(QString::fromUtf8(cmsIT8GetPropertyMulti(it8.handle, "WEIGHTING_FUNCTION", "OBSERVER")), QStringLiteral("2"));

        // With 1 as the last argument the result goes to the buffer. The folder does not exist, so
        // a result of 0 shows that nothing was opened there.
        QCOMPARE(io->exportData(QStringLiteral("/nonexistent/folder/out.txt"), setting, 0, 1), 0);
        It8 fromBuffer(io->exportBuffer(false));
        QVERIFY(fromBuffer.handle);
        QCOMPARE(fromBuffer.sets(), 4);
        // The two exports may fall in different seconds: their CREATED lines may differ.
        const auto withoutCreated = [](const QByteArray &text) {
            // The lines holding the time are taken out, and everything else must match byte for
            // byte.
            QList<QByteArray> lines = text.split('\n');
            lines.erase(std::remove_if(lines.begin(), lines.end(),
                                       [](const QByteArray &l) { return l.startsWith("CREATED"); }),
                        lines.end());
            return lines.join('\n');
        };
        QCOMPARE(withoutCreated(io->exportBuffer(false)), withoutCreated(readAll(written)));

        if (haveTool(QStringLiteral("txt2ti3"))) {
            QProcess txt2ti3;
            txt2ti3.setWorkingDirectory(tmp.path());
            txt2ti3.start(QStringLiteral("txt2ti3"), {written, path(QStringLiteral("argyllexport"))});
            QVERIFY(txt2ti3.waitForFinished(30000));
            QVERIFY2(txt2ti3.exitCode() == 0, (txt2ti3.readAllStandardOutput() + txt2ti3.readAllStandardError()).constData());
        }
    }

    // The files an export writes are named from its setting before it runs, and one
    // that cannot be written names the file and the reason.
    void templateExportNamesItsFiles()
    {
        loadLabMeasurement();
        const QString setting = writeTemplate(QStringLiteral("named.es"), QStringLiteral("ID,LAB"),
                                              QStringLiteral("sequence"), QStringLiteral("csv"));
        const QString out = path(QStringLiteral("named.final"));
        // ".final" is not an extension the export knows, so ".csv" is added to it instead of
        // taking its place.
        QCOMPARE(ExportedFiles::forSetting(*io, out, setting), QStringList{out + QStringLiteral(".csv")});
        QCOMPARE(ExportedFiles::forSetting(*io, out, path(QStringLiteral("missing.es"))), QStringList());
        const QString nowhere = QStringLiteral("/nonexistent/folder/out");
        // The last argument is 0, so this one goes to a file and fails, as the folder is not
        // there.
        QVERIFY(io->exportData(nowhere, setting, 0, 0) != 0);
        // ".csv: " has six characters. A message longer than the path plus six therefore has a
        // reason after the colon.
        QVERIFY2(io->lastExchangeError.startsWith(nowhere + QStringLiteral(".csv: "))
                     && io->lastExchangeError.size() > nowhere.size() + 6,
                 qPrintable(io->lastExchangeError));
    }

    void spectralExportAgreesWithArgyll()
    {
        if (!haveTool(QStringLiteral("txt2ti3")) || !haveTool(QStringLiteral("spec2cie")))
            QSKIP("ArgyllCMS is not installed");
        // Smooth ink-like spectra: paper, cyan, magenta, yellow, a grey.
        loadChart(4, {1, 2, 3, 4, 5}, QVector<float>(20, 0));
        // 41 fields: the ID, four inks that stay 0, and 36 bands.
        QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t41\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K");
        for (int w = 380; w <= 730; w += 10)
            text += QStringLiteral("\tnm%1").arg(w);
        text += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t5\nBEGIN_DATA\n");
        // A smooth bell curve, 1 at its centre. Curves without steps keep the outcome independent
        // of how either program interpolates between bands.
        auto bump = [](double w, double centre, double width) { return std::exp(-std::pow((w - centre) / width, 2)); };
        for (int r = 0; r < 5; ++r) {
            text += QStringLiteral("%1\t0\t0\t0\t0").arg(r + 1);
            for (int w = 380; w <= 730; w += 10) {
                double v = 0.88;
                if (r == 1)
                    v = 0.05 + 0.75 * bump(w, 470, 70);
                else if (r == 2)
                    v = 0.05 + 0.8 * (bump(w, 410, 40) + bump(w, 720, 90));
                else if (r == 3)
                    v = 0.05 + 0.85 / (1 + std::exp(-(w - 500) / 15.0));
                else if (r == 4)
                    v = 0.3;
                // Cut at 0.95, as the sum of two bells and a base could come out higher than a
                // print reflects.
                text += QStringLiteral("\t%1").arg(qMin(v, 0.95), 0, 'f', 5);
            }
            text += QLatin1Char('\n');
        }
        const QString source = path(QStringLiteral("smooth.txt"));
        writeText(source, text + QStringLiteral("END_DATA\n"));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        const QString setting = writeTemplate(QStringLiteral("spectral.es"), QStringLiteral("ID,DEVICE,LAB,NM"));
        QCOMPARE(io->exportData(path(QStringLiteral("spectral_out")), setting, 0, 0), 0);
        // spec2cie reads Argyll's own table form: restate our export in it.
        It8 ours(path(QStringLiteral("spectral_out.txt")));
        QVERIFY(ours.handle);
        // The same spectra in percent, with SPECTRAL_NORM 100 to say so. The L*a*b* of the export
        // is left out, so ArgyllCMS has to compute its own.
        QString ti3 = QStringLiteral("CTI3\nKEYWORD \"DEVICE_CLASS\"\nDEVICE_CLASS \"OUTPUT\"\nKEYWORD \"COLOR_REP\"\nCOLOR_REP \"CMYK_LAB\"\nKEYWORD \"SPECTRAL_BANDS\"\nSPECTRAL_BANDS \"36\"\nKEYWORD \"SPECTRAL_START_NM\"\n"
                                     "SPECTRAL_START_NM \"380.0\"\nKEYWORD \"SPECTRAL_END_NM\"\nSPECTRAL_END_NM \"730.0\"\n"
                                     "KEYWORD \"SPECTRAL_NORM\"\nSPECTRAL_NORM \"100.0\"\nNUMBER_OF_FIELDS 41\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K");
        for (int w = 380; w <= 730; w += 10)
            ti3 += QStringLiteral(" SPEC_%1").arg(w);
        ti3 += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS %1\nBEGIN_DATA\n").arg(ours.sets());
        for (int r = 0; r < ours.sets(); ++r) {
            ti3 += ours.cell(r, "SAMPLE_ID") + QStringLiteral(" 0 0 0 0");
            for (int w = 380; w <= 730; w += 10)
                ti3 += QStringLiteral(" %1").arg(ours.value(r, QStringLiteral("nm%1").arg(w).toLatin1().constData()) * 100.0, 0, 'f', 6);
            ti3 += QLatin1Char('\n');
        }
        writeText(path(QStringLiteral("spectral_in.ti3")), ti3 + QStringLiteral("END_DATA\n"));
        QProcess spec2cie;
        spec2cie.setWorkingDirectory(tmp.path());
        // D50 is the illuminant of the setting, so both programs work out the same colours.
        spec2cie.start(QStringLiteral("spec2cie"), {QStringLiteral("-i"), QStringLiteral("D50"), path(QStringLiteral("spectral_in.ti3")),
                                                    path(QStringLiteral("spectral_cie.ti3"))});
        QVERIFY(spec2cie.waitForFinished(30000));
        QVERIFY2(spec2cie.exitCode() == 0, (spec2cie.readAllStandardOutput() + spec2cie.readAllStandardError()).constData());
        It8 argyll(path(QStringLiteral("spectral_cie.ti3")));
        QVERIFY(argyll.handle);
        QCOMPARE(argyll.sets(), 5);
        for (int r = 0; r < 5; ++r) {
            const cmsCIELab a{ours.value(r, "LAB_L"), ours.value(r, "LAB_A"), ours.value(r, "LAB_B")};
            const cmsCIELab b{argyll.value(r, "LAB_L"), argyll.value(r, "LAB_A"), argyll.value(r, "LAB_B")};
            const double de = cmsCIE2000DeltaE(&a, &b, 1, 1, 1);
            // A difference of 0.05 is far below what can be seen; it leaves room for rounding but
            // not for other weighting tables.
            QVERIFY2(de <= 0.05, qPrintable(QStringLiteral("patch %1: dE00 %2 (%3 %4 %5 vs %6 %7 %8)").arg(r).arg(de)
                                                .arg(a.L).arg(a.a).arg(a.b).arg(b.L).arg(b.a).arg(b.b)));
        }
    }

    // Colorimetric data through templates whose data format separates its words by
    // commas, semicolons or blanks: what has no value (densities) is left out, what the
    // calculator derives (Yxy) is written, and every value equals the data shown.
    void templateExportOfColorimetricData_data()
    {
        // Each row is a data format and the columns it must lead to. The four device and L*a*b*
        // columns are the same for three separators, and densities and bands are asked for but
        // have no source.
        QTest::addColumn<QString>("dataFormat");
        QTest::addColumn<QStringList>("columns");
        const QStringList lab{"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K", "LAB_L", "LAB_A", "LAB_B"};
        QTest::newRow("commas") << QStringLiteral("ID,DEVICE,LAB,DENS") << lab;
        QTest::newRow("semicolons") << QStringLiteral("ID;DEVICE;LAB;DENS") << lab;
        QTest::newRow("blanks") << QStringLiteral("ID DEVICE LAB DENS NM") << lab;
        QTest::newRow("Yxy") << QStringLiteral("ID;LAB;YXY")
                             << QStringList{"SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B", "XYY_CAPY", "XYY_X", "XYY_Y"};
    }
    void templateExportOfColorimetricData()
    {
        // The large reference file is used because its values repeat and come near -1 and 0, where
        // marks and rounding could be mistaken.
        QFETCH(QString, dataFormat);
        QFETCH(QStringList, columns);
        if (!loadFogra39())
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const int patches = store->patchIds[0].size();
        const QString setting = writeTemplate(QStringLiteral("colorimetric.es"), dataFormat);
        const QString file = path(QStringLiteral("colorimetric.txt"));
        // The name is reused by every row, so an output left by an earlier one must not be read as
        // this one's.
        QFile::remove(file);
        QVERIFY2(io->exportData(file, setting, 0, 0) == 0, qPrintable(io->lastExchangeError));
        It8 back(file);
        QVERIFY(back.handle);
        QCOMPARE(back.sets(), patches);
        QCOMPARE(back.columns(), columns);
        verifyNoMissingValue(back, dataFormat);
        for (int r = 0; r < patches; ++r) {
            // The values in slot 1 are what the program shows, so the export is measured against
            // them.
            const double shown[3] = {store->lab[1][3 * r], store->lab[1][3 * r + 1], store->lab[1][3 * r + 2]};
            const double written[3] = {back.value(r, "LAB_L"), back.value(r, "LAB_A"), back.value(r, "LAB_B")};
            QVERIFY2(deltaE00(shown, written) <= 0.01, qPrintable(QStringLiteral("row %1").arg(r)));
            if (!columns.contains(QStringLiteral("XYY_CAPY")))
                continue;
            // Yxy of the same colour, through Little CMS from the L*a*b* shown.
            const cmsCIELab lab{shown[0], shown[1], shown[2]};
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
            cmsCIExyY xyY;
            cmsXYZ2xyY(&xyY, &xyz);
            // Little CMS has Y as a factor of 1 while the export writes it on a scale of 100; x
            // and y have no scale.
            QVERIFY(qAbs(back.value(r, "XYY_CAPY") - 100 * xyY.Y) < 0.01);
            QVERIFY(qAbs(back.value(r, "XYY_X") - xyY.x) < 1e-4);
            QVERIFY(qAbs(back.value(r, "XYY_Y") - xyY.y) < 1e-4);
        }
        // The Yxy row asks for no device values, so the conversion check is made for the other
        // formats only.
        if (!haveTool(QStringLiteral("txt2ti3")) || columns.contains(QStringLiteral("XYY_CAPY")))
            return;
        QByteArray output;
        QVERIFY2(runTool(QStringLiteral("txt2ti3"), {file, path(QStringLiteral("colorimetric"))}, tmp.path(), &output) == 0,
                 output.constData());
    }

    // A RIP linearisation file needs densities; colorimetric data has none: the export
    // is refused with a reason, and no file is written.
    void ripFileOfColorimetricDataIsRefused()
    {
        QVector<qint32> ids;
        QVector<float> device;
        QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K LAB_L LAB_A LAB_B\n"
                                      "END_DATA_FORMAT\nNUMBER_OF_SETS 44\nBEGIN_DATA\n");
        // Four ramps, one for each ink, from 0 to 100 in steps of 10. They make the 44 rows stated
        // in the header, so the chart itself is one a linearisation could use.
        for (int ink = 0; ink < 4; ++ink)
            for (int t = 0; t <= 100; t += 10) {
                ids.append(ids.size() + 1);
                float v[4] = {0, 0, 0, 0};
                v[ink] = float(t);
                device << v[0] << v[1] << v[2] << v[3];
                // L* falls evenly from 95 at no ink to 35 at full ink, with a* and b* at 0.
                text += QStringLiteral("%1 %2 %3 %4 %5 %6 0 0\n").arg(ids.size()).arg(double(v[0])).arg(double(v[1]))
                            .arg(double(v[2])).arg(double(v[3])).arg(95 - 0.6 * t);
            }
        loadChart(4, ids, device);
        const QString source = path(QStringLiteral("ramps_lab.txt"));
        writeText(source, text + QStringLiteral("END_DATA\n"));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        const QString setting = path(QStringLiteral("rip.es"));
        writeText(setting, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><DataExportSetting><DataExportParameters>"
                                          "<FileType><FileFormat>SCREEN Lin4c</FileFormat><FileExtension>.txt</FileExtension></FileType>"
                                          "<TVItype>TVIcoefficients</TVItype><DataFormat>ID,DEVICE,DENS</DataFormat>"
                                          "<MeasurementCondition>M1</MeasurementCondition><DensityStatus>T</DensityStatus>"
                                          "<DensityMode>Absolute</DensityMode></DataExportParameters></DataExportSetting></Data>\n"));
        // A folder for this export alone, so that any file a refused export left behind would show
        // below.
        QDir(tmp.path()).mkdir(QStringLiteral("rip"));
        // 5 is the result for a missing kind of value. The message must say that it is the
        // densities.
        QCOMPARE(io->exportData(path(QStringLiteral("rip/job.txt")), setting, 0, 0), 5);
        QVERIFY(io->lastExchangeError.contains(QStringLiteral("densities")));
        QVERIFY(QDir(path(QStringLiteral("rip"))).entryList(QDir::Files).isEmpty());
    }

    // The data window's CxF export (the export file handed to the measurement-file
    // tool) of colorimetric data: one object per patch with its own ID and its own
    // L*a*b*, the same as the CGATS export's, also for patches whose CMYK values
    // repeat; ArgyllCMS reads it back.
    void cxfOfColorimetricDataKeepsEveryPatch_data()
    {
        QTest::addColumn<bool>("spectral");
        QTest::newRow("FOGRA39L") << false;
        QTest::newRow("spectral") << true;
    }
    void cxfOfColorimetricDataKeepsEveryPatch()
    {
        // Writes the same data as CxF and as CGATS and compares them patch by patch. For the
        // reference file both must also equal the stored values.
        QFETCH(bool, spectral);
        if (spectral) {
            const QString source = path(QStringLiteral("cxf_spectral.txt"));
            // 40 patches with scales from 0.05 to 0.83, so that each has a colour of its own.
            QVector<float> scale;
            for (int i = 0; i < 40; ++i)
                scale << 0.05f + 0.02f * i;
            writeText(source, spectralFile(QStringLiteral("nm"), 380, 730, scale));
            QVector<qint32> ids;
            for (int i = 0; i < 40; ++i)
                ids.append(i + 1);
            loadChart(4, ids, QVector<float>(4 * 40, 0));
            QCOMPARE(io->importCgatsFile(source, 1), 0);
            store->deviceValues[0] = store->deviceValues[1];
        } else if (!loadFogra39()) {
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        }
        const int patches = store->patchIds[0].size();
        const QString prepared = path(QStringLiteral("Measurement.txt"));
        QFile::remove(prepared);
        // The data window's CxF export hands the tool this data format.
        QCOMPARE(io->exportDataFile(prepared, QStringLiteral("ID,NAME,DEVICE,LAB,NM"), 0, -1), 0);
        const QString cxf = path(QStringLiteral("fogra39.cxf"));
        QFile::remove(cxf);
        // The tool works by commands in this order: set the creator, add a source, save. It must
        // be freed by the caller afterwards.
        vkpFileTool tool = vkpCreateFileTool();
        QCOMPARE(vkpFileToolCommand(tool, "Creator", "QUORINtools", 0, 0), 0);
        QCOMPARE(vkpFileToolCommand(tool, "AddFile", prepared.toUtf8().constData(), 0, 0), 0);
        QCOMPARE(vkpFileToolCommand(tool, "SaveFile", cxf.toUtf8().constData(), 0, 0), 0);
        vkpFreeFileTool(tool);

        // The CGATS export of the same data, as its menu entry writes it.
        const QString cgats = path(QStringLiteral("fogra39.txt"));
        QFile::remove(cgats);
        QCOMPARE(io->exportDataFile(cgats, QStringLiteral("ID,DEVICE,LAB"), 0, -1), 0);
        It8 table(cgats);
        QCOMPARE(table.sets(), patches);

        QDomDocument document;
        // Parsed with namespaces, so the elements are found by their namespace whatever prefix the
        // tool chose.
        QVERIFY(document.setContent(readAll(cxf), true));
        const QString cc = QStringLiteral("http://colorexchangeformat.com/CxF3-core");
        const QDomNodeList objects = document.elementsByTagNameNS(cc, QStringLiteral("Object"));
        QCOMPARE(objects.size(), patches);
        for (int r = 0; r < patches; ++r) {
            const QDomElement object = objects.at(r).toElement();
            // IDs are the letter p and the patch's number, since an XML ID may not start with a
            // digit. The objects must also stand in patch order.
            QCOMPARE(object.attribute(QStringLiteral("Id")), QStringLiteral("p%1").arg(r + 1));
            const QDomElement lab = object.elementsByTagNameNS(cc, QStringLiteral("ColorCIELab")).at(0).toElement();
            QVERIFY2(!lab.isNull(), qPrintable(QStringLiteral("patch %1 has no L*a*b*").arg(r + 1)));
            auto component = [&lab, &cc](const char *name) {
                return lab.elementsByTagNameNS(cc, QLatin1String(name)).at(0).toElement().text().toDouble();
            };
            const double written[3] = {component("L"), component("A"), component("B")};
            const double inCgats[3] = {table.value(r, "LAB_L"), table.value(r, "LAB_A"), table.value(r, "LAB_B")};
            // Colorimetric data shows its own L*a*b*; spectra show what the calculator makes of them.
            const double shown[3] = {spectral ? inCgats[0] : store->lab[1][3 * r], spectral ? inCgats[1] : store->lab[1][3 * r + 1],
                                     spectral ? inCgats[2] : store->lab[1][3 * r + 2]};
            // Two comparisons: with the colour the program shows and with the CGATS export. Only
            // both together prove that the two files agree with each other and with the screen.
            QVERIFY2(deltaE00(shown, written) <= 0.01 && deltaE00(inCgats, written) <= 0.01,
                     qPrintable(QStringLiteral("patch %1: CxF %2 %3 %4, CGATS %5 %6 %7").arg(r + 1).arg(written[0]).arg(written[1])
                                    .arg(written[2]).arg(inCgats[0]).arg(inCgats[1]).arg(inCgats[2])));
        }

        if (!haveTool(QStringLiteral("cxf2ti3")))
            QSKIP("ArgyllCMS cxf2ti3 is not installed");
        QByteArray output;
        QVERIFY2(runTool(QStringLiteral("cxf2ti3"), {cxf, path(QStringLiteral("fogra39_back"))}, tmp.path(), &output) == 0,
                 output.constData());
        It8 back(path(QStringLiteral("fogra39_back.ti3")));
        QVERIFY(back.handle);
        QCOMPARE(back.sets(), patches);
        for (int r = 0; r < patches; ++r) {
            // The CGATS table is the yardstick, as it has already been found equal to the CxF
            // above.
            const double shown[3] = {table.value(r, "LAB_L"), table.value(r, "LAB_A"), table.value(r, "LAB_B")};
            const double read[3] = {back.value(r, "LAB_L"), back.value(r, "LAB_A"), back.value(r, "LAB_B")};
            QVERIFY2(deltaE00(shown, read) <= 0.01, qPrintable(QStringLiteral("patch %1").arg(r + 1)));
        }
    }

    void templateExportSortsById()
    {
        // ID 3 is there twice, as the first and the third patch. The measurement goes by position,
        // so the first 3 has L* 95 and the second L* 48.
        loadChart(4, {3, 1, 3, 2}, {0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100});
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 1), 0);
        store->patchNames[0] = {QStringLiteral("first"), QStringLiteral("one"), QStringLiteral("second"), QStringLiteral("two")};
        const QString setting = writeTemplate(QStringLiteral("sorted.es"), QStringLiteral("ID,NAME,LAB"), QStringLiteral("ID"));
        QCOMPARE(io->exportData(QString(), setting, 0, 1), 0);
        It8 it8(io->exportBuffer(false));
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        const QStringList ids{it8.cell(0, "SAMPLE_ID"), it8.cell(1, "SAMPLE_ID"), it8.cell(2, "SAMPLE_ID"), it8.cell(3, "SAMPLE_ID")};
        // The sort must be stable: the two patches with ID 3 stay in chart order, each with its
        // own name and colour.
        QCOMPARE(ids, (QStringList{"1", "2", "3", "3"}));
        // Patches that share an ID keep their own names and values.
        QCOMPARE(it8.cell(2, "SAMPLE_NAME"), QStringLiteral("first"));
        QCOMPARE(it8.cell(3, "SAMPLE_NAME"), QStringLiteral("second"));
        QVERIFY(qAbs(it8.value(2, "LAB_L") - 95.0) < 1e-3);
        QVERIFY(qAbs(it8.value(3, "LAB_L") - 48.0) < 1e-3);
    }

    void templateExportSortKeepsRowsTogether()
    {
        loadChart(4, {3, 1, 3, 2}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 1), 0);
        // Patch ID 1 is unmeasured; patch ID 2 (L* 16) has no name and is named from its colour.
        std::fill(store->rawSpectra[1].begin() + 152, store->rawSpectra[1].begin() + 304, -1.0f);
        // The patch without a name and the unmeasured one both disturb a sort that moves names,
        // IDs and values separately.
        store->patchNames[0] = {QStringLiteral("first"), QStringLiteral("one"), QStringLiteral("second"), QString()};
        const QString setting = writeTemplate(QStringLiteral("sorted_name.es"), QStringLiteral("ID,NAME,LAB"), QStringLiteral("ID"));
        QCOMPARE(io->exportData(QString(), setting, 0, 1), 0);
        It8 it8(io->exportBuffer(false));
        QVERIFY(it8.handle);
        // ID 1 has no data and is left out, which leaves 2, 3 and 3.
        QCOMPARE(it8.sets(), 3);
        QCOMPARE((QStringList{it8.cell(0, "SAMPLE_ID"), it8.cell(1, "SAMPLE_ID"), it8.cell(2, "SAMPLE_ID")}),
                 (QStringList{"2", "3", "3"}));
        // The name made from the colour must come from the patch's own values after sorting, L*
        // 16, not from whatever stands in its place.
        QVERIFY2(it8.cell(0, "SAMPLE_NAME").contains(QStringLiteral("L=16")), qPrintable(it8.cell(0, "SAMPLE_NAME")));
        QVERIFY(qAbs(it8.value(0, "LAB_L") - 16.0) < 1e-3);
        QCOMPARE(it8.cell(1, "SAMPLE_NAME"), QStringLiteral("first"));
    }

    // The older file export writes the same header as the template export.
    // Every instrument of the device table is named by its maker and its display name
    // (the TZ-2 BT by the model name of its files); imported and computed data by its
    // kind alone.
    void instrumentationNames_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("expected");
        // The table of device types decides how many rows there are, so a type added later is
        // tested too and has to follow one of the patterns below.
        for (int type = 1; type <= int(std::size(deviceTypeLongNames)); ++type) {
            const QString name = deviceTypeLongName(type);
            QString expected = QStringLiteral("VELDMARK, INC. ") + name;
            if (type >= 7 && type <= 9)
                expected = QStringLiteral("X-Rite Inc. ") + name;
            else if ((type >= 11 && type <= 14) || type == 16)
                expected = name;
            else if (type == 5)
                expected = QStringLiteral("VELDMARK, INC. TZ-2 BT/TZ2");
            QTest::addRow("%s", qPrintable(deviceTypeName(type))) << deviceTypeName(type) << expected;
        }
        // A name the table does not hold is kept as it is, behind the default maker.
        QTest::newRow("another maker's model") << "Spectro 9" << "VELDMARK, INC. Spectro 9";
    }
    void instrumentationNames()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, expected);
        loadLabMeasurement();
        store->slotHeaders[1].instrument = instrument;
        // Without a serial number the line has nothing after the instrument's name;
        // cgatsHeaderTextsLoad tests the part that follows otherwise.
        store->measurement.serial.clear();
        const QString setting = writeTemplate(QStringLiteral("names.es"), QStringLiteral("ID,LAB"));
        const QString out = path(QStringLiteral("names"));
        QCOMPARE(io->exportData(out, setting, 0, 0), 0);
        It8 it8(out + QStringLiteral(".txt"));
        QVERIFY(it8.handle);
        QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "INSTRUMENTATION")), expected);
    }

    void templateExportHeaders_data()
    {
        // Two functions write exports from a setting. Each runs with and without spectra, and the
        // setting's "auto" density mode is spelled differently in their headers.
        QTest::addColumn<bool>("fileVariant");
        QTest::addColumn<bool>("spectral");
        QTest::addColumn<QString>("densityMode");
        QTest::newRow("exportData") << false << true << QStringLiteral("absolute");
        QTest::newRow("exportDataFile") << true << true << QStringLiteral("Absolute");
        QTest::newRow("exportData without spectra") << false << false << QStringLiteral("absolute");
        QTest::newRow("exportDataFile without spectra") << true << false << QStringLiteral("Absolute");
    }
    void templateExportHeaders()
    {
        QFETCH(bool, fileVariant);
        QFETCH(bool, spectral);
        QFETCH(QString, densityMode);
        // Loaded in both cases. In the spectral ones the import below replaces slot 1, and the
        // chart with its four patches stays.
        loadLabMeasurement();
        if (spectral) {
            // Imported spectra: the export computes densities and writes the bands.
            const QString file = path(QStringLiteral("header_spectra.txt"));
            writeText(file, spectralFile(QStringLiteral("nm"), 380, 730, {0.2f, 0.5f, 0.8f, 1.0f}));
            QCOMPARE(io->importCgatsFile(file, 1), 0);
        }
        store->measurement.serial = QStringLiteral("SN9");
        // Condition A and the 10 degree observer differ from what the data was measured under, so
        // the header shows whether the setting or the data decided.
        const QString setting = writeTemplate(QStringLiteral("header.es"), QStringLiteral("ID,LAB,DENS,NM"), QStringLiteral("sequence"),
                                              QStringLiteral(".txt"), QStringLiteral("auto"), QStringLiteral("A"), QStringLiteral("10"));
        const QString out = path(QStringLiteral("header_%1").arg(QTest::currentDataTag()));
        // The two functions differ in the order of their last arguments, but both are asked here
        // for the data of slot 0's chart written to a file.
        QCOMPARE(fileVariant ? io->exportDataFile(out, setting, 0, -1) : io->exportData(out, setting, 0, 0), 0);
        It8 it8(out + QStringLiteral(".txt"));
        QVERIFY(it8.handle);
        auto property = [&it8](const char *key) { return QString::fromUtf8(cmsIT8GetProperty(it8.handle, key)); };
        // Reads one sub-key of the repeated WEIGHTING_FUNCTION keyword.
        auto weighting = [&it8](const char *key) {
            return QString::fromUtf8(cmsIT8GetPropertyMulti(it8.handle, "WEIGHTING_FUNCTION", key));
        };
        // Spectra are written under the setting's condition; L*a*b* without spectra (an M1
        // file read as D50 and 2 degrees) under their own, which they cannot leave.
        QCOMPARE(property("MEASUREMENT_SOURCE"), spectral ? QStringLiteral("A") : QStringLiteral("M1"));
        // Imported data came from no instrument of this maker: its kind alone, no maker and
        // no serial, whatever serial the store holds.
        QCOMPARE(property("INSTRUMENTATION"), spectral ? QStringLiteral("UNDEFINED") : QStringLiteral("Preview"));
        QCOMPARE(weighting("OBSERVER"), spectral ? QStringLiteral("10") : QStringLiteral("2"));
        const QString text = QString::fromUtf8(readAll(out + QStringLiteral(".txt")));
        // Values that do not exist are no columns: data without spectra has no bands and
        // no densities, never columns of -1.
        QCOMPARE(it8.columns().contains(QStringLiteral("D_VIS")), spectral);
        // -1 with four decimals is how a missing value would look in these columns.
        QVERIFY(!text.contains(QStringLiteral("-1.0000")));
        if (spectral) {
            QCOMPARE(weighting("DENSITY_FILTER"), QStringLiteral("Status T"));
            QCOMPARE(weighting("DENSITY_MODE"), densityMode);
            // Little CMS does not read back a sub-value that holds commas: look at the text.
            QVERIFY(text.contains(QStringLiteral("\"DENSITY_WHITE_VALUES,0.000000,0.000000,0.000000,0.000000\"")));
        } else {
            QVERIFY(!text.contains(QStringLiteral("DENSITY_FILTER")));
        }
        // Preview data has no spectra of its own: the file export writes L*a*b* in their place.
        QCOMPARE(it8.columns().contains(QStringLiteral("nm380")), spectral);
        QCOMPARE(it8.columns().contains(QStringLiteral("LAB_L")), true);
        // One identifier line per band, 36 in all, and none when there are no bands.
        QCOMPARE(text.count(QStringLiteral("DATA_FORMAT_IDENTIFIER")), spectral ? 36 : 0);
    }

    // The header of an export names the condition, illuminant and observer of the values
    // it holds. L*a*b* without spectra cannot be turned into another condition: they are
    // written under their own, with a comment line saying so, and keep the file's values;
    // spectra of one condition keep the setting's illuminant and observer but not another
    // measurement condition. Read back with Little CMS.
    void exportStatesTheValuesCondition_data()
    {
        QTest::addColumn<QString>("header");     // the imported file's condition keywords
        QTest::addColumn<bool>("spectral");      // spectra of M0 only, else L*a*b* only
        QTest::addColumn<QString>("condition");  // the setting's
        QTest::addColumn<QStringList>("written"); // MEASUREMENT_SOURCE, ILLUMINANT, OBSERVER
        const QString m0 = QStringLiteral("MEASUREMENT_SOURCE\t\"M0\"\n");
        QTest::newRow("L*a*b* of M0 under an M1 setting") << m0 << false << "M1" << QStringList{"M0", "D50", "2"};
        QTest::newRow("L*a*b* of D65 10 degrees") << QStringLiteral("MEASUREMENT_SOURCE\t\"M1\"\nILLUMINANT\t\"D65\"\nOBSERVER\t\"10\"\n")
                                                  << false << "M1" << QStringList{"M1", "D65", "10"};
        QTest::newRow("L*a*b* of the setting's condition") << QStringLiteral("MEASUREMENT_SOURCE\t\"M1\"\n") << false << "M1"
                                                           << QStringList{"M1", "D50", "2"};
        QTest::newRow("spectra of M0 under an M1 setting") << m0 << true << "M1" << QStringList{"M0", "D50", "2"};
        QTest::newRow("spectra of M0 under an M0 setting") << m0 << true << "M0" << QStringList{"M0", "D50", "2"};
    }
    void exportStatesTheValuesCondition()
    {
        QFETCH(QString, header);
        QFETCH(bool, spectral);
        QFETCH(QString, condition);
        QFETCH(QStringList, written);
        // The chart is the one lab_cmyk.txt belongs to; the spectral text has four rows as well.
        loadChart(4, {1, 2, 3, 4}, {0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100});
        const QString source = path(QStringLiteral("condition_source.txt"));
        QString text = spectral ? spectralFile(QStringLiteral("nm"), 380, 730, {0.2f, 0.5f, 0.8f, 1.0f})
                                : QString::fromUtf8(readAll(data(QStringLiteral("lab_cmyk.txt"))));
        // Takes out the condition the file states and puts the row's own lines after the first
        // line, so the header holds exactly what the row says.
        text.remove(QRegularExpression(QStringLiteral("MEASUREMENT_SOURCE[^\n]*\n")));
        text.insert(text.indexOf(QLatin1Char('\n')) + 1, header);
        writeText(source, text);
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        if (spectral) {
            // As the data window keeps an imported spectrum: in its condition's block alone.
            for (int r = 0; r < 4; ++r)
                std::fill(store->rawSpectra[1].begin() + 152 * r + 38, store->rawSpectra[1].begin() + 152 * (r + 1), -1.0f);
        }
        const QString setting = writeTemplate(QStringLiteral("condition.es"), QStringLiteral("ID,DEVICE,XYZ,LAB"),
                                              QStringLiteral("sequence"), QStringLiteral(".txt"), QStringLiteral("Absolute"),
                                              condition);
        const QString out = path(QStringLiteral("condition_out"));
        // Every row writes the same name, so the previous output goes first.
        QFile::remove(out + QStringLiteral(".txt"));
        QVERIFY2(io->exportData(out, setting, 0, 0) == 0, qPrintable(io->lastExchangeError));
        It8 back(out + QStringLiteral(".txt"));
        QVERIFY(back.handle);
        QCOMPARE(back.sets(), 4);
        QCOMPARE((QStringList{QString::fromUtf8(cmsIT8GetProperty(back.handle, "MEASUREMENT_SOURCE")),
                              QString::fromUtf8(cmsIT8GetPropertyMulti(back.handle, "WEIGHTING_FUNCTION", "ILLUMINANT")),
                              QString::fromUtf8(cmsIT8GetPropertyMulti(back.handle, "WEIGHTING_FUNCTION", "OBSERVER"))}),
                 written);
        // True when the header had to state something other than the setting asked for. Then the
        // file must carry the comment line and the engine must hold a note, and otherwise neither.
        const bool moved = written != QStringList{condition, QStringLiteral("D50"), QStringLiteral("2")};
        const QString exported = QString::fromUtf8(readAll(out + QStringLiteral(".txt")));
        QCOMPARE(exported.contains(QStringLiteral("# The values were measured under")), moved);
        QCOMPARE(io->exportConditionNote.isEmpty(), !moved);
        // The comment line keeps the file one that ArgyllCMS reads.
        if (haveTool(QStringLiteral("txt2ti3"))) {
            QByteArray output;
            QVERIFY2(runTool(QStringLiteral("txt2ti3"), {out + QStringLiteral(".txt"), path(QStringLiteral("condition_argyll"))},
                             tmp.path(), &output) == 0,
                     output.constData());
        }
        if (spectral) {
            // Every patch with its colour: reflectance rising from 0.1 to 0.85 in the last.
            QVERIFY2(back.value(3, "LAB_L") > 70.0 && back.value(3, "LAB_L") > back.value(0, "LAB_L"),
                     qPrintable(QString::number(back.value(3, "LAB_L"))));
            return;
        }
        // The file's own L*a*b*, whatever white the setting names.
        It8 in(source);
        for (int r = 0; r < 4; ++r)
            for (const char *column : {"LAB_L", "LAB_A", "LAB_B"})
                QVERIFY2(qAbs(back.value(r, column) - in.value(r, column)) < 1e-3,
                         qPrintable(QStringLiteral("row %1 %2: %3 for %4").arg(r).arg(column)
                                        .arg(back.value(r, column)).arg(in.value(r, column))));
    }

    // Values that round to zero are written without a sign, in every cell of FOGRA39L's
    // export (its a* and b* near the grey axis round to -0.0000 otherwise).
    void exportWritesNoNegativeZero_data()
    {
        // Each row has a value, the number of decimals and the text expected. The third shows that
        // a real negative keeps its sign, and the last that -0.00051 rounds to -0.001 and not to
        // zero.
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("small negative") << -0.00001f << 4 << "0.0000";
        QTest::newRow("negative zero") << -0.0f << 2 << "0.00";
        QTest::newRow("negative") << -0.5f << 4 << "-0.5000";
        QTest::newRow("rounds to a negative") << -0.00051f << 3 << "-0.001";
    }
    void exportWritesNoNegativeZero()
    {
        QFETCH(float, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(QString::fromUtf8(io->numberText(value, decimals)), text);
    }
    void fogra39ExportWritesNoNegativeZero()
    {
        if (!loadFogra39())
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const QString setting = writeTemplate(QStringLiteral("zero.es"), QStringLiteral("ID,DEVICE,XYZ,LAB"));
        QVERIFY2(io->exportData(QString(), setting, 0, 1) == 0, qPrintable(io->lastExchangeError));
        const QString exported = QString::fromUtf8(io->exportBuffer(false));
        // The number of patches makes sure that the text searched below is the whole export.
        QVERIFY(It8(io->exportBuffer(false)).sets() == 1617);
        // Looks for whole cells only: the minus must follow white space or the start, and the
        // zeros must be followed by white space or the end, so a value such as -0.05 does not
        // count.
        QCOMPARE(exported.count(QRegularExpression(QStringLiteral("(^|\\s)-0\\.0+(?=\\s|$)"))), 0);
    }

    void templateExportLargeIds()
    {
        // 16777217 is 2 to the power of 24, plus 1: the first whole number a float cannot hold. An
        // ID that went through a float on its way to the file would come out as 16777216.
        loadChart(4, {16777217, 2, 3, 4}, QVector<float>(16, 0));
        QCOMPARE(io->importCgatsFile(data(QStringLiteral("lab_cmyk.txt")), 1), 0);
        const QString setting = writeTemplate(QStringLiteral("ids.es"), QStringLiteral("ID,LAB"));
        QCOMPARE(io->exportData(QString(), setting, 0, 1), 0);
        It8 it8(io->exportBuffer(false));
        QCOMPARE(it8.cell(0, "SAMPLE_ID"), QStringLiteral("16777217"));
        QCOMPARE(it8.columns(), (QStringList{"SAMPLE_ID", "LAB_L", "LAB_A", "LAB_B"}));
        QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "DATA_FORMAT_IDENTIFIER")), QString());
    }

    void templateExportErrors()
    {
        // Starts with nothing loaded, so the export has no data to write.
        store->clearMeasurementData();
        const QString setting = writeTemplate(QStringLiteral("plain.es"), QStringLiteral("ID,LAB"));
        // Known bytes in the buffer: an export that is refused must leave the result of an earlier
        // one alone.
        io->exportByteBuffer = "keep";
        QCOMPARE(io->exportData(QString(), setting, 0, 1), 70021);
        QCOMPARE(io->exportByteBuffer, QByteArray("keep"));
        loadLabMeasurement();
        // A missing template is an error, never the template read before.
        QCOMPARE(io->exportData(path(QStringLiteral("x.txt")), QStringLiteral("No Such Template.es"), 0, 0), 80002);
        QVERIFY(!QFile::exists(path(QStringLiteral("x.txt"))));
        // The shipped folder of the working folder is searched first.
        QDir().mkpath(tmp.filePath(QStringLiteral("System/Templates/DataExport")));
        QVERIFY(QFile::copy(setting, tmp.filePath(QStringLiteral("System/Templates/DataExport/shipped.es"))));
        // Given by its bare name, the setting is found in the folder made above, below the store's
        // working folder.
        QCOMPARE(io->exportData(path(QStringLiteral("shipped")), QStringLiteral("shipped.es"), 0, 0), 0);
        QVERIFY(QFile::exists(path(QStringLiteral("shipped.txt"))));
        // Nothing measured: no file of NUMBER_OF_SETS 0.
        store->rawSpectra[1].fill(-1.0f);
        // The patches are still there, but every raw record is marked as unmeasured, which has to
        // be refused like missing data.
        QCOMPARE(io->exportData(path(QStringLiteral("unmeasured")), setting, 0, 0), 70021);
        QVERIFY(!QFile::exists(path(QStringLiteral("unmeasured.txt"))));
    }

    // Files that are no export setting are refused before anything is written.
    void templateExportRefusesOtherFiles_data()
    {
        // content is text to write as the setting, and source is a file to copy instead. When both
        // are empty the setting is an empty file.
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("source");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("CGATS file") << QString() << data(QStringLiteral("lab_cmyk.txt"));
        QTest::newRow("ICC profile") << QString() << QStringLiteral("/usr/share/color/argyll/ref/sRGB.icm");
        QTest::newRow("another setting kind")
            << QStringLiteral("<?xml version=\"1.0\"?><Data><Header/><AnalysisSetting><DataFormat>ID,LAB</DataFormat>"
                              "</AnalysisSetting></Data>")
            << QString();
        // A setting of the right kind, but none of its columns is known, so the export would have
        // nothing to write.
        QTest::newRow("no known column")
            << QStringLiteral("<?xml version=\"1.0\"?><Data><DataExportSetting><DataExportParameters><DataFormat>FOO"
                              "</DataFormat></DataExportParameters></DataExportSetting></Data>")
            << QString();
    }
    void templateExportRefusesOtherFiles()
    {
        QFETCH(QString, content);
        QFETCH(QString, source);
        loadLabMeasurement();
        const QString setting = path(QStringLiteral("other.es"));
        // QFile::copy does not overwrite, so the setting of the row before has to go first.
        QFile::remove(setting);
        if (!source.isEmpty()) {
            if (!QFile::exists(source))
                QSKIP("the sample file is not installed");
            QVERIFY(QFile::copy(source, setting));
        } else {
            writeText(setting, content);
        }
        const QString out = path(QStringLiteral("refused"));
        for (bool fileVariant : {false, true}) {
            const int result = fileVariant ? io->exportDataFile(out, setting, 0, -1) : io->exportData(out, setting, 0, 0);
            // 80002 is the code for a setting that cannot be used, the same as for one that is not
            // there.
            QCOMPARE(result, 80002);
            QVERIFY(!io->lastExchangeError.isEmpty());
        }
        // The asterisk covers any extension, since a refused export cannot have taken one from the
        // setting.
        QVERIFY(QDir(tmp.path()).entryList({QStringLiteral("refused*")}).isEmpty());
    }

    void shippedTemplatesExport_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Colormanagement M1") << QStringLiteral("DataExport - Colormanagement M1.es");
        QTest::newRow("auto spectral") << QStringLiteral("DataExport - auto spectral.es");
        // The upload dialogs' templates: sent as .txt files to the printer.
        QTest::newRow("Data Transfer spectral") << QStringLiteral("DataTransfer - spectral.es");
        QTest::newRow("Machine Calibration spectral") << QStringLiteral("Machine Calibration - spectral.es");
        QTest::newRow("Machine Calibration colorimetric") << QStringLiteral("Machine Calibration - colorimetric.es");
    }
    void shippedTemplatesExport()
    {
        QFETCH(QString, name);
        // Uses the templates from the source tree, so a change to one of them that the export
        // cannot read fails here.
        loadLabMeasurement();
        const QString shipped = QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/DataExport/") + name;
        QVERIFY(QFile::exists(shipped));
        QCOMPARE(io->exportData(path(QStringLiteral("shipped_out")), shipped, 0, 0), 0);
        It8 it8(path(QStringLiteral("shipped_out.txt")));
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        QVERIFY(it8.columns().contains(QStringLiteral("LAB_L")));
    }

    void referenceExport_data()
    {
        // A keyword, its value and the position of the reference patch they lead to, counted from
        // 0. -99 means that no patch was found.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("reference");
        // A sequence number counts from 1, so 1 is position 0, and 0 itself names no patch.
        QTest::newRow("sequence 1") << QStringLiteral("Measurement_Sequence") << QStringLiteral("1") << 0;
        QTest::newRow("ID 3") << QStringLiteral("Measurement_ID") << QStringLiteral("3") << 2;
        QTest::newRow("filter WtPt") << QStringLiteral("Measurement_Filter") << QStringLiteral("WtPt") << 3;
        // A patch can have several filter words, separated by commas. The value must equal one of
        // them: a part of a word and the whole list both fail.
        QTest::newRow("filter word of a list") << QStringLiteral("Measurement_Filter") << QStringLiteral("Center") << 1;
        QTest::newRow("filter part of a word") << QStringLiteral("Measurement_Filter") << QStringLiteral("Cent") << -99;
        QTest::newRow("filter whole list text") << QStringLiteral("Measurement_Filter") << QStringLiteral("Center, Gamut") << -99;
        QTest::newRow("ID not a number") << QStringLiteral("Measurement_ID") << QStringLiteral("three") << -99;
        QTest::newRow("unknown ID") << QStringLiteral("Measurement_ID") << QStringLiteral("99") << -99;
        QTest::newRow("sequence 0") << QStringLiteral("Measurement_Sequence") << QStringLiteral("0") << -99;
        QTest::newRow("other keyword") << QStringLiteral("Something") << QStringLiteral("1") << -99;
    }
    void referenceExport()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, value);
        QFETCH(int, reference);
        loadLabMeasurement();
        // One text per patch: the second has two words, the third has none and the fourth is the
        // white point.
        store->patchAttributes = {{QStringLiteral("Gamut"), QStringLiteral("Center, Gamut"), QString(), QStringLiteral("WtPt")}};
        // Patch ID 0 makes a text read as the number 0 visible.
        if (keyword == QLatin1String("Measurement_ID") && !store->patchIds.isEmpty() && !store->patchIds[0].isEmpty())
            store->patchIds[0][0] = 0;
        QCOMPARE(io->referencePatchIndex(keyword, value), reference);
        // The name comes from the row's name, with underscores for blanks, so the rows do not
        // share a file.
        const QString file = path(QStringLiteral("reference_%1.txt").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QCOMPARE(io->exportReferenceData(file, 0, keyword, value), reference < 0 ? 70021 : 0);
        if (reference < 0) {
            QVERIFY(!QFile::exists(file));
            return;
        }
        It8 it8(file);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 4);
        // L*a*b* data has no densities: the reference file leaves their columns out.
        QCOMPARE(it8.columns(), QStringList({QStringLiteral("SAMPLE_ID"), QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"),
                                             QStringLiteral("CMYK_Y"), QStringLiteral("CMYK_K"), QStringLiteral("LAB_L"),
                                             QStringLiteral("LAB_A"), QStringLiteral("LAB_B")}));
        for (int r = 0; r < 4; ++r) {
            // Every row has the same colour, that of the reference patch, beside the device values
            // of its own patch.
            QVERIFY(qAbs(it8.value(r, "LAB_L") - double(store->lab[1][3 * reference])) < 1e-3);
            QCOMPARE(float(it8.value(r, "CMYK_M")), store->deviceValues[0][4 * r + 1]);
        }
    }

    // ---- Checks against outside tools ----

    // Real characterisation data read and written again in every CGATS form the suite
    // writes: Little CMS loads each, ArgyllCMS takes each (classic CGATS has no
    // identifier line for it), and the values survive.
    void outsideToolsAcceptWhatIsWritten_data()
    {
        // Each row gives a source, its number of channels and whether it has spectra. The one
        // without a path is written by the test itself.
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("channels");
        QTest::addColumn<bool>("spectral");
        QTest::newRow("FOGRA39L") << kIccFolder + QStringLiteral("/FOGRA39L.ti3") << 4 << false;
        QTest::newRow("TR006") << kIccFolder + QStringLiteral("/TR006.ti3") << 4 << false;
        QTest::newRow("ECI2002 XYZ only") << QStringLiteral("/usr/share/color/argyll/ref/ECI2002.ti2") << 4 << false;
        QTest::newRow("ColorChecker RGB") << QStringLiteral("/usr/share/color/argyll/ref/ColorCheckerDC.ti2") << 3 << false;
        QTest::newRow("ArgyllCMS spectral naming") << QString() << 4 << true;
    }
    void outsideToolsAcceptWhatIsWritten()
    {
        // Reads a source, writes it in four forms and reads each back with Little CMS and
        // ArgyllCMS.
        QFETCH(QString, source);
        QFETCH(int, channels);
        QFETCH(bool, spectral);
        if (spectral) {
            source = path(QStringLiteral("argyll_spectral.ti3"));
            writeText(source, argyllSpectralFile(40));
        }
        if (!QFile::exists(source))
            QSKIP("the sample file is not installed");
        const int patches = It8(source).sets();
        QVERIFY(patches > 0);
        QVector<qint32> ids;
        for (int i = 0; i < patches; ++i)
            ids.append(i + 1);
        // The chart has to match the file in channels and patches before the import; its inks are
        // then replaced by the file's.
        loadChart(channels, ids, QVector<float>(channels * patches, 0));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        store->deviceValues[0] = store->deviceValues[1];
        QCOMPARE(store->lab[1].size(), 3 * patches);
        QCOMPARE(store->spectra[1].isEmpty(), !spectral);
        if (spectral) {
            // Band b of the suite lies at 380 + 10 * b nm. The file has a value every 5 nm, and
            // the result must still be the formula's value at the band itself.
            for (int p = 0; p < patches; ++p)
                for (int b = 0; b < 36; ++b)
                    QVERIFY(qAbs(store->spectra[1][36 * p + b] - argyllReflectance(p, 380 + 10 * b)) < 1e-5);
        }
        buildDefinitions(10);

        ExportOptions options = callerOptions();
        options.spectrumOn = spectral ? 1 : 0;
        const QString setting = writeTemplate(QStringLiteral("outside.es"),
                                              spectral ? QStringLiteral("ID,NAME,DEVICE,LAB,NM") : QStringLiteral("ID,NAME,DEVICE,XYZ,LAB"));
        // Lets the three save types and the setting-driven export run through one loop.
        struct Written
        {
            QString name;
            int type; // a save type, or -1 for the template export
        };
        const Written forms[] = {{QStringLiteral("stored.txt"), SaveCgats17},
                                 {QStringLiteral("computed.txt"), SaveCgats17Computed},
                                 {QStringLiteral("classic.txt"), SaveClassicCgats},
                                 {QStringLiteral("export.txt"), -1}};
        for (const Written &form : forms) {
            const QString file = path(form.name);
            QFile::remove(file);
            const int result = form.type < 0 ? io->exportData(file, setting, 0, 0)
                                             : io->saveMeasurementData(file, form.type, QStringLiteral("2024/05/02 14:03:11"),
                                                                       options, {1}, store->measurement, store->chart);
            QVERIFY2(result == 0, qPrintable(form.name + QLatin1Char(' ') + io->lastExchangeError));
            It8 back(file);
            QVERIFY2(back.handle, qPrintable(form.name));
            QCOMPARE(back.sets(), patches);
            // No column is made of "no data" marks.
            for (const QString &column : back.columns()) {
                bool allMarks = true;
                // Ends with the first cell that is not -1, so that whole columns of real values
                // cost little.
                for (int r = 0; r < patches && allMarks; ++r)
                    allMarks = back.value(r, column.toLatin1().constData()) == -1.0;
                QVERIFY2(!allMarks, qPrintable(form.name + QLatin1Char(' ') + column));
            }
            const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
            // Rows are in patch order. Computed rows and the template export convert the
            // measurement again (spectra where there are some, the calculator's own white).
            const bool stored = form.type == SaveCgats17;
            // For spectral data only the stored form is compared, because the other forms compute
            // L*a*b* from the spectra while the file's XYZ was chosen apart from them.
            for (int r = 0; r < patches && (stored || !spectral); ++r) {
                for (int c = 0; c < 3; ++c) {
                    const double expected = store->lab[1][3 * r + c];
                    // Stored rows are only rounded to two decimals. The others go through XYZ and
                    // back, which gets a wider margin.
                    const double tolerance = stored ? 0.01 : 0.05;
                    QVERIFY2(qAbs(back.value(r, lab[c]) - expected) <= tolerance,
                             qPrintable(QStringLiteral("%1 row %2 %3: %4 vs %5").arg(form.name).arg(r).arg(lab[c])
                                            .arg(back.value(r, lab[c])).arg(expected)));
                }
            }
            if (spectral && form.type == SaveCgats17) {
                for (int r = 0; r < patches; ++r)
                    QVERIFY(qAbs(back.value(r, "SPECTRAL_NM500") - double(store->spectra[1][36 * r + 12])) <= 1e-6);
            }
            if (form.type == SaveClassicCgats || !haveTool(QStringLiteral("txt2ti3")))
                continue;
            QByteArray output;
            // One base name per form, so that the .ti3 read below belongs to this form.
            const QString base = path(QStringLiteral("argyll_") + form.name.section(QLatin1Char('.'), 0, 0));
            QVERIFY2(runTool(QStringLiteral("txt2ti3"), {file, base}, tmp.path(), &output) == 0,
                     qPrintable(form.name + QLatin1Char(' ') + QString::fromLocal8Bit(output)));
            // ArgyllCMS copies a quoted SAMPLE_NAME with its quotes, which Little CMS then
            // refuses: its count is read from the text.
            QVERIFY(readAll(base + QStringLiteral(".ti3")).contains("NUMBER_OF_SETS " + QByteArray::number(patches) + '\n'));
        }
    }

    // Stored rows hold every value their header names, in its order, whatever the
    // options ask for: values that can be had from the stored data are computed (L*C*h
    // and XYZ from the stored L*a*b*, densities from stored spectra), and a column
    // without a source is not named. Checked in the CGATS.17 text as Little CMS reads
    // it and in the CGATS XML, against Little CMS's own conversions and densities known
    // from flat spectra.
    void storedRowsMatchTheirHeader_data()
    {
        // The letters of a row switch the options on, one letter for each kind of value.
        QTest::addColumn<bool>("spectral");
        QTest::addColumn<QString>("switches"); // letters: d density, l L*a*b*, c L*C*h, x XYZ, s spectrum, v device values
        QTest::newRow("FOGRA39L densities") << false << QStringLiteral("dlv");
        QTest::newRow("FOGRA39L XYZ and L*C*h") << false << QStringLiteral("lcxv");
        QTest::newRow("FOGRA39L XYZ alone, no device values") << false << QStringLiteral("x");
        QTest::newRow("spectra with XYZ") << true << QStringLiteral("lxv");
        QTest::newRow("spectra, every value") << true << QStringLiteral("dlcxsv");
        QTest::newRow("spectra, densities alone") << true << QStringLiteral("d");
    }
    void storedRowsMatchTheirHeader()
    {
        // Goes through the stored rows cell by cell in three forms: CGATS.17 text, CGATS XML and
        // the measurement text.
        QFETCH(bool, spectral);
        QFETCH(QString, switches);
        // Flat spectra: every density of a patch is -log10 of its reflectance.
        auto reflectance = [](int p) { return 0.04 + 0.05 * p; };
        if (spectral) {
            // 44 fields: the ID, four inks, L*a*b* and 36 bands. The L*a*b* does not fit the
            // spectra on purpose, so a value computed from the wrong source is noticed.
            QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t44\nBEGIN_DATA_FORMAT\n"
                                          "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B");
            for (int w = 380; w <= 730; w += 10)
                text += QStringLiteral("\tnm%1").arg(w);
            text += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t12\nBEGIN_DATA\n");
            for (int p = 0; p < 12; ++p) {
                text += QStringLiteral("%1\t%2\t%3\t0\t0\t%4\t%5\t%6").arg(p + 1).arg(p * 7).arg(p * 3).arg(30 + 5 * p).arg(p - 6).arg(12 - 3 * p);
                for (int w = 380; w <= 730; w += 10)
                    text += QStringLiteral("\t%1").arg(reflectance(p), 0, 'f', 4);
                text += QLatin1Char('\n');
            }
            loadCgatsMeasurement(4, text + QStringLiteral("END_DATA\n"), 4);
            QVERIFY(!store->spectra[1].isEmpty());
        } else if (!loadFogra39()) {
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        } else {
            // The reference data has no sheets yet, and the text form needs them.
            buildDefinitions(50);
        }
        // Starts from fresh options and not from callerOptions, so that only what the row's
        // letters name is switched on.
        ExportOptions options;
        options.densityOn = switches.contains(QLatin1Char('d'));
        options.colorimetricOn = 1;
        options.labOn = switches.contains(QLatin1Char('l'));
        options.lchOn = switches.contains(QLatin1Char('c'));
        options.xyzOn = switches.contains(QLatin1Char('x'));
        options.spectrumOn = switches.contains(QLatin1Char('s'));
        options.deviceValuesOn = switches.contains(QLatin1Char('v'));
        options.illuminant = 20;

        const QString text = path(QStringLiteral("stored_columns.txt"));
        const QString xml = path(QStringLiteral("stored_columns.xml"));
        QCOMPARE(io->saveMeasurementData(text, SaveCgats17, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        QCOMPARE(io->saveMeasurementData(xml, SaveCgatsXml, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        It8 it8(text);
        QVERIFY(it8.handle);
        const QStringList columns = it8.columns();
        const int patches = store->patchIds[0].size();
        QCOMPARE(it8.sets(), patches);
        // Each data line of the text as many fields as its header.
        const QList<QByteArray> lines = readAll(text).split('\n');
        const int begin = lines.indexOf("BEGIN_DATA");
        QVERIFY(begin > 0);
        // Counted in the raw text, since a parser could hide a row that is short by taking cells
        // from the next one.
        for (int l = begin + 1; l < begin + 1 + patches; ++l)
            QVERIFY2(lines.at(l).split('\t').size() == columns.size(),
                     qPrintable(QStringLiteral("line %1 of %2 fields: %3").arg(l + 1).arg(columns.size()).arg(QString::fromUtf8(lines.at(l)))));
        QCOMPARE(int(cmsIT8GetPropertyDbl(it8.handle, "NUMBER_OF_FIELDS")), columns.size());

        // The columns asked for, less densities where no spectra are stored.
        QCOMPARE(columns.contains(QStringLiteral("CMYK_C")), options.deviceValuesOn == 1);
        // Densities need spectra. For data without them the column is not named, although the
        // option asks for it.
        QCOMPARE(columns.contains(QStringLiteral("D_VIS")), options.densityOn == 1 && spectral);
        QCOMPARE(columns.contains(QStringLiteral("LAB_A")), options.labOn == 1);
        QCOMPARE(columns.contains(QStringLiteral("LAB_C")), options.lchOn == 1);
        QCOMPARE(columns.contains(QStringLiteral("XYZ_Y")), options.xyzOn == 1);
        QCOMPARE(columns.contains(QStringLiteral("SPECTRAL_NM500")), options.spectrumOn == 1);

        for (int r = 0; r < patches; ++r) {
            const int p = int(it8.value(r, "SAMPLE_ID")) - 1;
            // The rows must be in patch order, so r can be used for the patch from here on.
            QCOMPARE(p, r);
            const float *lab = store->lab[1].constData() + 3 * p;
            const cmsCIELab stored{lab[0], lab[1], lab[2]};
            cmsCIELCh lch;
            cmsLab2LCh(&lch, &stored);
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &stored);
            // The expected value of each column and its tolerance, about half of the last decimal
            // written. Densities and spectra have 0 as a placeholder when there are none.
            const struct
            {
                const char *column;
                double expected;
                double tolerance;
            } checks[] = {{"CMYK_C", store->deviceValues[0][4 * p], 0.005},
                          {"CMYK_M", store->deviceValues[0][4 * p + 1], 0.005},
                          {"LAB_A", stored.a, 0.005},
                          {"LAB_B", stored.b, 0.005},
                          {"LAB_C", lch.C, 0.006},
                          {"LAB_H", lch.h, 0.006},
                          {"XYZ_X", 100 * xyz.X, 0.006},
                          {"XYZ_Y", 100 * xyz.Y, 0.006},
                          {"XYZ_Z", 100 * xyz.Z, 0.006},
                          {"D_RED", spectral ? -std::log10(reflectance(p)) : 0, 0.002},
                          {"D_VIS", spectral ? -std::log10(reflectance(p)) : 0, 0.002},
                          {"SPECTRAL_NM500", spectral ? reflectance(p) : 0, 1e-6}};
            for (const auto &check : checks) {
                // Skips the columns this row of the test did not ask for. That the right ones are
                // there has been checked above.
                if (!columns.contains(QLatin1String(check.column)))
                    continue;
                QVERIFY2(qAbs(it8.value(r, check.column) - check.expected) <= check.tolerance,
                         qPrintable(QStringLiteral("row %1 %2: %3, expected %4").arg(r).arg(QLatin1String(check.column))
                                        .arg(it8.value(r, check.column)).arg(check.expected)));
            }
        }

        // The measurement text form: each data line as many fields as its header line.
        const QString form = path(QStringLiteral("stored_columns.tab"));
        QCOMPARE(io->saveMeasurementData(form, SaveTextTab, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        const QList<QByteArray> formLines = readAll(form).split('\n');
        // The line after the mark that opens the block names the columns.
        const int header = formLines.indexOf("#BEGIN_MEASUREMENT_DATA") + 1;
        QVERIFY(header > 0);
        const int formColumns = formLines.at(header).split('\t').size();
        // Five cells give the place here where CGATS has the ID alone, which makes four more.
        QCOMPARE(formColumns, columns.size() + 4); // ID, sheet, area, column and row for SAMPLE_ID
        // Directly after the last data line, so there are neither too many rows nor too few.
        QCOMPARE(formLines.at(header + 1 + patches), QByteArray("#END_MEASUREMENT_DATA"));
        for (int l = header + 1; l < header + 1 + patches; ++l)
            QCOMPARE(formLines.at(l).split('\t').size(), formColumns);

        // The XML names the same fields and holds the same cells.
        const CgatsXmlTable table = readCgatsXmlTable(xml);
        QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
        const QStringList &fields = table.fields;
        const QVector<QStringList> &rows = table.rows;
        QCOMPARE(fields, columns);
        QCOMPARE(rows.size(), patches);
        for (int r = 0; r < patches; ++r) {
            QCOMPARE(rows.at(r).size(), fields.size());
            // The text was checked against Little CMS above, so equal cells make the XML right as
            // well.
            for (int c = 0; c < fields.size(); ++c)
                QCOMPARE(rows.at(r).at(c).toDouble(), cmsIT8GetDataRowColDbl(it8.handle, r, c));
        }
    }

    // Texts of the data in the CGATS headers (serial number, channel names, the name of a
    // user illuminant) load in Little CMS and read back as close as a CGATS string holds:
    // line breaks become spaces, double quotes stay unless the text has single ones too.
    void cgatsHeaderTextsLoad_data()
    {
        // A text to put into the header, what must be read back from a keyword, and what must be
        // read back from a sample name.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("readBack");
        // A sample name with blanks is quoted by Little CMS's own writer, which knows
        // no other quotes: its double quotes become single ones.
        QTest::addColumn<QString>("cellReadBack");
        // A line break in any form becomes one space, since a CGATS string ends with its line.
        QTest::newRow("line breaks") << QStringLiteral("SN\r\n12\r3\n4") << QStringLiteral("SN 12 3 4")
                                     << QStringLiteral("SN 12 3 4");
        QTest::newRow("double quotes") << QStringLiteral("the \"best\" one") << QStringLiteral("the \"best\" one")
                                       << QStringLiteral("the 'best' one");
        QTest::newRow("double quotes, no blank") << QStringLiteral("no\"blank") << QStringLiteral("no\"blank")
                                                 << QStringLiteral("no\"blank");
        // With both kinds of quotes in the text no delimiter is left for it as it stands, so the
        // double ones are turned into single ones.
        QTest::newRow("both quotes") << QStringLiteral("it's \"x\"\n") << QStringLiteral("it's 'x' ")
                                     << QStringLiteral("it's 'x' ");
        QTest::newRow("single quote, tab, UTF-8") << QStringLiteral("Grün 'Ⅱ'\t日本") << QStringLiteral("Grün 'Ⅱ'\t日本")
                                                  << QStringLiteral("Grün 'Ⅱ'\t日本");
    }
    void cgatsHeaderTextsLoad()
    {
        QFETCH(QString, text);
        QFETCH(QString, readBack);
        QFETCH(QString, cellReadBack);
        // Six channels, because the names of the inks are written from five channels up, and the
        // last of them is the text being tested.
        loadCgatsMeasurement(6, xmlCaseSource(6, 3, false), 2);
        store->channelNames = QStringList{"Cyan", "Magenta", "Yellow", "Black", "Orange", text};
        store->measurement.serial = text;
        store->patchNames = {QVector<QString>{text, QStringLiteral("1A2"), QStringLiteral("two words")}};
        // An instrument of the suite's own: the data window's export names its serial.
        store->slotHeaders[1].instrument = QStringLiteral("TZ-6");
        const QString setting = writeTemplate(QStringLiteral("texts.es"), QStringLiteral("ID,NAME,DEVICE,LAB"));
        // -1 stands for the export driven by the setting; the others are save types.
        for (int type : {int(SaveCgats17), int(SaveCgats17Computed), int(SaveClassicCgats), -1}) {
            const QString file = path(QStringLiteral("texts.txt"));
            QFile::remove(file);
            const int result = type < 0 ? io->exportData(file, setting, 0, 0)
                                        : io->saveMeasurementData(file, type, QStringLiteral("2024/05/02 14:03:11"),
                                                                  callerOptions(), {1}, store->measurement, store->chart);
            QCOMPARE(result, 0);
            It8 it8(file);
            QVERIFY2(it8.handle, qPrintable(QStringLiteral("type %1").arg(type)));
            QCOMPARE(it8.sets(), 3);
            if (type < 0) {
                // This export writes the serial number behind the instrument's name, and the save
                // types write it under a keyword of its own.
                QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "INSTRUMENTATION")),
                         QStringLiteral("VELDMARK, INC. QUORIN-6 (TZ-6), Serial No. ") + readBack);
                QCOMPARE(it8.cell(0, "SAMPLE_NAME"), cellReadBack);
                QCOMPARE(it8.cell(1, "SAMPLE_NAME"), QStringLiteral("1A2"));
                QCOMPARE(it8.cell(2, "SAMPLE_NAME"), QStringLiteral("two words"));
            } else {
                QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "SERIAL")), readBack);
            }
            // Little CMS keeps the last of a repeated keyword: the sixth channel's.
            if (type != SaveClassicCgats)
                QCOMPARE(QString::fromUtf8(cmsIT8GetProperty(it8.handle, "PROCESSCOLOR_ID")), QStringLiteral("6 6 ") + readBack);
        }
    }

    // CxF3 as the schema has it, checked with XPath over what the suite writes, and
    // read by ArgyllCMS and by the suite's own CxF reader.
    void cxf3MeetsTheSchemaRules_data()
    {
        QTest::addColumn<int>("channels");
        QTest::newRow("CMYK") << 4;
        QTest::newRow("RGB") << 3;
    }
    void cxf3MeetsTheSchemaRules()
    {
        // Writes the same four colours over CMYK or RGB device values and checks the document by
        // itself, through the suite's reader and through outside tools.
        QFETCH(int, channels);
        const QVector<float> device = channels == 4
            ? QVector<float>{0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100}
            : QVector<float>{255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
        loadChart(channels, {1, 2, 3, 4}, device);
        const QString source = path(QStringLiteral("cxf_source.txt"));
        QString text = channels == 4 ? QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS 8\nBEGIN_DATA_FORMAT\nSAMPLE_ID CMYK_C CMYK_M CMYK_Y CMYK_K")
                                     : QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B");
        text += QStringLiteral(" LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\nNUMBER_OF_SETS 4\nBEGIN_DATA\n");
        const float labs[4][3] = {{95, 0, -2}, {55, -37, -50}, {48, 74, -3}, {16, 0, 0}};
        for (int r = 0; r < 4; ++r) {
            text += QString::number(r + 1);
            for (int c = 0; c < channels; ++c)
                text += QLatin1Char(' ') + QString::number(double(device[channels * r + c]));
            text += QStringLiteral(" %1 %2 %3\n").arg(double(labs[r][0])).arg(double(labs[r][1])).arg(double(labs[r][2]));
        }
        writeText(source, text + QStringLiteral("END_DATA\n"));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        buildDefinitions(2);
        ExportOptions options = callerOptions();
        options.lchOn = 1;
        options.densityOn = 1;
        // Densities and spectra are asked for although the data has neither, so the writer has to
        // leave their elements out.
        options.spectrumOn = 1;
        const QString file = path(QStringLiteral("schema.cxf"));
        QCOMPARE(io->saveMeasurementData(file, SaveCxf3, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                         store->measurement, store->chart),
                 0);
        const QString written = QString::fromUtf8(readAll(file));
        // L*a*b* data has no densities or spectra: nothing is written for them.
        QVERIFY(!written.contains(QStringLiteral("ColorDensity")));
        QVERIFY(!written.contains(QStringLiteral("ReflectanceSpectrum")));
        // A missing value would appear as the text -1.0 directly behind a tag. None of the colours
        // above has such a value.
        QVERIFY(!written.contains(QStringLiteral(">-1.")));
        QVERIFY(written.contains(QStringLiteral("cc:ColorCIELCh")));

        // The suite's own reader takes the device values back.
        QDomDocument document;
        QVERIFY(document.setContent(written));
        QVector<ChartPatch> patches;
        // The colour format is 2 for CMYK and 1 for RGB. There are no extra inks, so the list of
        // their names is empty.
        QCOMPARE(CIODataFile::readCxfObjects(patches, document.documentElement(), channels == 4 ? 2 : 1, {}), 0);
        QCOMPARE(patches.size(), 4);
        for (int r = 0; r < 4; ++r) {
            QCOMPARE(patches[r].id, r + 1);
            for (int c = 0; c < channels; ++c)
                QCOMPARE(patches[r].deviceValues[size_t(c)], device[channels * r + c]);
        }

        // Two conditions: every Id stays unique, every reference names an existing one.
        const QString twice = path(QStringLiteral("twice.cxf"));
        QCOMPARE(io->saveMeasurementData(twice, SaveCxf3, QStringLiteral("2024/05/02 14:03:11"), options, {1, 2},
                                         store->measurement, store->chart),
                 0);
        QDomDocument two;
        QVERIFY(two.setContent(readAll(twice)));
        QSet<QString> ids;
        QStringList references;
        // Visits every element and collects the IDs and the references to them. A failing check
        // inside returns from the lambda only, but the test counts as failed all the same.
        std::function<void(const QDomElement &)> walk = [&](const QDomElement &element) {
            if (element.hasAttribute(QStringLiteral("Id"))) {
                QVERIFY2(!ids.contains(element.attribute(QStringLiteral("Id"))), qPrintable(element.attribute(QStringLiteral("Id"))));
                ids.insert(element.attribute(QStringLiteral("Id")));
            }
            if (element.hasAttribute(QStringLiteral("ColorSpecification")))
                references << element.attribute(QStringLiteral("ColorSpecification"));
            for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                walk(c);
        };
        walk(two.documentElement());
        // One object per patch, one colour specification per condition.
        QCOMPARE(ids.size(), 4 + 2);
        for (const QString &reference : qAsConst(references))
            QVERIFY2(ids.contains(reference), qPrintable(reference));

        if (!haveTool(QStringLiteral("xmllint")))
            QSKIP("xmllint is not installed");
        QCOMPARE(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file}, tmp.path()), 0);
        // Has xmllint count the nodes an XPath expression finds, which leaves Qt's parsers out of
        // it.
        auto count = [&](const QString &xpath) {
            QByteArray output;
            runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("count(%1)").arg(xpath), file},
                    tmp.path(), &output);
            return output.trimmed().toInt();
        };
        // xmllint is given no prefix for the namespace, so elements are matched by namespace
        // address and local name.
        const QString cc = QStringLiteral("*[namespace-uri()='http://colorexchangeformat.com/CxF3-core' and local-name()='%1']");
        auto el = [&cc](const char *name) { return cc.arg(QLatin1String(name)); };
        // Every Id is an XML name (a letter or '_' first, no blank).
        QCOMPARE(count(QStringLiteral("//@Id")), 5);
        // translate removes digits, point and hyphen from the first character; if nothing is left,
        // the ID started with one of them, which XML does not allow.
        QCOMPARE(count(QStringLiteral("//@Id[translate(substring(.,1,1),'0123456789.-','')='' or contains(.,' ')]")), 0);
        QCOMPARE(count(QStringLiteral("//%1//%2[@Name='SAMPLE_ID']").arg(el("Object"), el("Tag"))), 4);
        QCOMPARE(count(QStringLiteral("//%1").arg(el("ColorCIELCh"))), 4);
        // The spelling with a small h is not an element of CxF3. The right one is counted in the
        // line before.
        QCOMPARE(count(QStringLiteral("//%1").arg(el("ColorCIELch"))), 0);
        QCOMPARE(count(QStringLiteral("//%1").arg(el("ColorSRGB"))), 0);
        // Device values stand under DeviceColorValues, in the element of their colour space.
        QCOMPARE(count(QStringLiteral("//%1/%2/%3").arg(el("Object"), el("DeviceColorValues"),
                                                          el(channels == 4 ? "ColorCMYK" : "ColorRGB"))),
                 4);

        if (!haveTool(QStringLiteral("cxf2ti3")))
            QSKIP("ArgyllCMS cxf2ti3 is not installed");
        // CMYK device values found: a .ti3. (cxf2ti3 looks for ColorRGB's channels under
        // names the schema does not give them: an RGB file is a reference file, a .cie.)
        const std::unique_ptr<It8> back = throughArgyll(file, QStringLiteral("schema"));
        // Both are needed: the pointer is null when the tool failed, and the handle is null when
        // its output could not be read.
        QVERIFY(back && back->handle);
        QCOMPARE(back->sets(), 4);
        if (channels == 4)
            QVERIFY2(back->columns().contains(QStringLiteral("CMYK_C")), qPrintable(back->columns().join(QLatin1Char(' '))));
        const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                QVERIFY(qAbs(back->value(r, lab[c]) - double(labs[r][c])) < 0.01);
    }

    // The CxF reader matches elements by namespace: a default namespace or another
    // prefix reads as the usual "cc:" does.
    void cxfReadsAnyPrefix_data()
    {
        // The same document is read with the prefix taken away or renamed.
        QTest::addColumn<QString>("variant");
        QTest::newRow("default namespace") << QStringLiteral("default");
        QTest::newRow("other prefix") << QStringLiteral("x");
    }
    void cxfReadsAnyPrefix()
    {
        QFETCH(QString, variant);
        const QString prefixed = data(QStringLiteral("cxf_prism.cxf"));
        QString text = QString::fromUtf8(readAll(prefixed));
        // unused
        if (variant == QLatin1String("default"))
            text.replace(QStringLiteral("xmlns:cc="), QStringLiteral("xmlns=")).replace(QStringLiteral("cc:"), QString());
        else
            text.replace(QStringLiteral("xmlns:cc="), QStringLiteral("xmlns:x=")).replace(QStringLiteral("cc:"), QStringLiteral("x:"));
        // Makes sure that the replacement took hold, as otherwise the usual document would be
        // tested again.
        QVERIFY(!text.contains(QStringLiteral("cc:")));
        const QString other = path(QStringLiteral("cxf_%1.cxf").arg(variant));
        writeText(other, text);
        ChartDefinition expected;
        ChartDefinition chart;
        QCOMPARE(io->readChartXml(expected, prefixed), 0);
        QCOMPARE(io->readChartXml(chart, other), 0);
        QCOMPARE(chart.sheets.size(), expected.sheets.size());
        for (int s = 0; s < chart.sheets.size(); ++s) {
            QCOMPARE(chart.sheets[s].patches.size(), expected.sheets[s].patches.size());
            for (int p = 0; p < chart.sheets[s].patches.size(); ++p) {
                QCOMPARE(chart.sheets[s].patches[p].id, expected.sheets[s].patches[p].id);
                // Same IDs and same device values in the same order on each sheet, so the prefix
                // made no difference.
                QCOMPARE(chart.sheets[s].patches[p].deviceValues, expected.sheets[s].patches[p].deviceValues);
            }
        }
        // Elements of another namespace are not CxF, whatever their prefix.
        text.replace(QStringLiteral("http://colorexchangeformat.com/CxF3-core"), QStringLiteral("urn:other"));
        writeText(other, text);
        QVERIFY(io->readChartXml(chart, other) != 0);
    }

    // The chart import and the profiler's CxF reader take a CxF3 document in the same
    // encodings (the profiler's refused UTF-16 that the chart import read), and refuse
    // alike an entity referred to inside an attribute (behind an external document type
    // the one kept the reference as written, the other dropped it).
    void cxf3ReadersTakeTheSameDocuments_data()
    {
        // Each row is a way of writing the document and whether both readers must take it.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("readable");
        for (const char *variant : {"UTF-8", "UTF-8 with mark", "UTF-16LE with mark", "UTF-16BE with mark",
                                    "UTF-16LE without mark", "UTF-16BE without mark"})
            QTest::newRow(variant) << QString::fromLatin1(variant) << true;
        QTest::newRow("entity in an attribute") << QStringLiteral("entity") << false;
    }
    void cxf3ReadersTakeTheSameDocuments()
    {
        // Writes one document in several encodings and gives each to the chart reader and to the
        // profile builder's reader.
        QFETCH(QString, variant);
        QFETCH(bool, readable);
        // The chart fixture with L*a*b* values beside its device values, so that the
        // profiler's reader has values of a kind it reads.
        QString text = QString::fromUtf8(readAll(data(QStringLiteral("cxf_prism.cxf"))));
        text.replace(QStringLiteral("<cc:DeviceColorValues>"),
                     QStringLiteral("<cc:ColorValues><cc:ColorCIELab ColorSpecification=\"s\"><cc:L>50</cc:L><cc:A>1</cc:A>"
                                    "<cc:B>-1</cc:B></cc:ColorCIELab></cc:ColorValues><cc:DeviceColorValues>"));
        QByteArray bytes;
        if (variant.startsWith(QLatin1String("UTF-16"))) {
            const bool little = variant.startsWith(QLatin1String("UTF-16LE"));
            // Without a mark the declaration names the byte order, as XML asks.
            text.replace(QStringLiteral("encoding=\"UTF-8\""),
                         variant.endsWith(QLatin1String("with mark")) ? QStringLiteral("encoding=\"UTF-16\"")
                             : little                                 ? QStringLiteral("encoding=\"UTF-16LE\"")
                                                                      : QStringLiteral("encoding=\"UTF-16BE\""));
            // The codec with its byte order fixed, so the bytes do not depend on the machine the
            // test runs on.
            QTextCodec *codec = QTextCodec::codecForName(little ? "UTF-16LE" : "UTF-16BE");
            QVERIFY(codec);
            if (variant.endsWith(QLatin1String("with mark")))
                bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
            // The codec would put a mark of its own in front.
            QTextCodec::ConverterState unmarked(QTextCodec::IgnoreHeader);
            bytes += codec->fromUnicode(text.constData(), text.size(), &unmarked);
        } else {
            if (variant == QLatin1String("entity")) {
                // The external document type is what makes the undeclared entity a matter of each
                // parser's choice. The document is otherwise the good one, so a refusal is due to
                // the entity.
                text.replace(QStringLiteral("?>"), QStringLiteral("?>\n<!DOCTYPE cc:CxF SYSTEM \"cxf.dtd\">"));
                text.replace(QStringLiteral("Name=\"P2\""), QStringLiteral("Name=\"P&e;2\""));
            }
            bytes = (variant == QLatin1String("UTF-8 with mark") ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
        }
        const QString file = path(QStringLiteral("encoded.cxf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), qint64(bytes.size()));
        out.close();

        // The file as it is supplies the number of patches to expect.
        ChartDefinition expected;
        QCOMPARE(io->readChartXml(expected, data(QStringLiteral("cxf_prism.cxf"))), 0);
        ChartDefinition chart;
        const int chartRead = io->readChartXml(chart, file);
        VkpMeasurementData measurement;
        const int measurementRead = measurement.readFile(file.toStdString());
        if (!readable) {
            QVERIFY(chartRead != 0);
            QVERIFY2(measurementRead != 0, measurement.error.c_str());
            return;
        }
        QCOMPARE(chartRead, 0);
        QCOMPARE(chart.chartPatchCount, expected.chartPatchCount);
        QVERIFY2(measurementRead == 0, measurement.error.c_str());
        QCOMPARE(measurement.patchCount(), expected.chartPatchCount);
        // 50 is the L* inserted above, and the name of the second patch shows that attributes were
        // decoded as well.
        QCOMPARE(measurement.lab.at(0), 50.0);
        QCOMPARE(QString::fromStdString(measurement.rows[1][size_t(measurement.nameColumn)]), QStringLiteral("P2"));
    }

    // A CxF3 document states the condition of its values in its colour specification:
    // the file tool writes its source's there, and reading a document back (as the data
    // window's import does, through the file tool) gives the CGATS header keywords that
    // preset the import's choices.
    void cxf3CarriesItsCondition_data()
    {
        // A header for the source and what must be read back after the way through CxF. The word
        // export stands for a document written by the suite's own export.
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<QString>("observer");
        // The observer is 10 degrees because the options for every value ask for it, while the
        // illuminant is left to the condition.
        QTest::newRow("CxF3 export, M1") << QStringLiteral("export") << "M1" << "D50" << "10°";
        QTest::newRow("file tool, M2, D65, 10 degrees")
            << "MEASUREMENT_SOURCE \"M2\"\nWEIGHTING_FUNCTION \"ILLUMINANT, D65\"\nWEIGHTING_FUNCTION \"OBSERVER, 10\"\n"
            << "M2" << "D65" << "10°";
        QTest::newRow("file tool, M0 under indoor daylight")
            << "MEASUREMENT_CONDITION \"M0\"\nILLUMINANT \"ID50\"\nOBSERVER \"2\"\n" << "M0" << "ID50" << "2°";
        QTest::newRow("file tool, condition D65") << "MEASUREMENT_SOURCE \"D65\"\nILLUMINANT \"D65\"\nOBSERVER \"10\"\n"
                                                  << "D65" << "D65" << "10°";
        // Nothing stated: the L*a*b* values are D50, 2 degrees, as CGATS files hold them
        // unless they say otherwise, and the condition is left to the person.
        QTest::newRow("file tool, nothing stated") << QString() << QString() << "D50" << "2°";
    }
    void cxf3CarriesItsCondition()
    {
        QFETCH(QString, header);
        QFETCH(QString, condition);
        QFETCH(QString, illuminant);
        QFETCH(QString, observer);
        const QString cxf = path(QStringLiteral("condition.cxf"));
        QFile::remove(cxf);
        // Converts between CGATS and CxF by the extension of the target. The tool is freed before
        // the result is returned, also when a step failed.
        const auto convert = [](const QString &from, const QString &to) {
            vkpFileTool tool = vkpCreateFileTool();
            const bool ok = vkpFileToolCommand(tool, "AddFile", from.toUtf8().constData(), 0, 0) == 0
                && vkpFileToolCommand(tool, "SaveFile", to.toUtf8().constData(), 0, 0) == 0;
            vkpFreeFileTool(tool);
            return ok;
        };
        if (header == QLatin1String("export")) {
            loadCgatsMeasurement(4, xmlCaseSource(4, 3, true), 2);
            ExportOptions options = xmlCaseOptions(QStringLiteral("every value"));
            // unused
            options.illuminant = 20; // the condition's own
            QCOMPARE(io->saveMeasurementData(cxf, SaveCxf3, QStringLiteral("2024/05/02 14:03:11"), options, {1},
                                             store->measurement, store->chart),
                     0);
        } else {
            const QString source = path(QStringLiteral("condition.txt"));
            // Puts the row's keywords after the first line of a source that states no condition
            // itself.
            writeText(source, xmlCaseSource(4, 3, true).replace(QStringLiteral("CGATS.17\n"), QStringLiteral("CGATS.17\n") + header));
            QVERIFY(convert(source, cxf));
        }
        // The schema and xmllint are both optional, and without them only this check is left out.
        if (!cxfSchema().isEmpty() && haveTool(QStringLiteral("xmllint"))) {
            const QString errors = schemaErrors(cxf);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        const QString back = path(QStringLiteral("condition_back.txt"));
        QFile::remove(back);
        QVERIFY(convert(cxf, back));
        // Reads the result with the function the import uses to preset its choices, so the whole
        // way is covered.
        const CgatsHeaderCondition read = readCgatsHeaderCondition(back);
        QCOMPARE(read.condition, condition);
        QCOMPARE(read.illuminant, illuminant);
        QCOMPARE(read.observer, observer);
    }

    // ---- The XML writers' output, byte for byte ----

private:
    // A measurement read from CGATS text into slot 1 over a chart of its device values,
    // with the definitions a measured chart has.
    void loadCgatsMeasurement(int channels, const QString &text, int columns)
    {
        // Prepares slot 0, slot 1 and the definitions in one step from a text. The file is
        // overwritten with every call.
        const QString source = path(QStringLiteral("xml_source.txt"));
        writeText(source, text);
        const int patches = It8(source).sets();
        QVector<qint32> ids;
        for (int i = 0; i < patches; ++i)
            ids.append(i + 1);
        loadChart(channels, ids, QVector<float>(channels * patches, 0));
        QCOMPARE(io->importCgatsFile(source, 1), 0);
        // The import put the file's inks into slot 1. They become the chart's own, so that chart
        // and measurement agree.
        store->deviceValues[0] = store->deviceValues[1];
        buildDefinitions(columns);
    }

    // CGATS text of `patches` rows: device values of `channels` channels, L*a*b*, and
    // spectra when `spectral`.
    static QString xmlCaseSource(int channels, int patches, bool spectral)
    {
        // Builds the text from patch and channel numbers alone, so every run and every recorded
        // output starts from the same data.
        QStringList names{QStringLiteral("SAMPLE_ID")};
        // Three channels are named RGB and four CMYK. Any other number gives names such as PC6_1.
        for (int c = 1; c <= channels; ++c)
            names << (channels == 3   ? QStringLiteral("RGB_%1").arg(QLatin1Char("RGB"[c - 1]))
                      : channels == 4 ? QStringLiteral("CMYK_%1").arg(QLatin1Char("CMYK"[c - 1]))
                                      : QStringLiteral("PC%1_%2").arg(channels).arg(c));
        names << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
        if (spectral)
            for (int w = 380; w <= 730; w += 10)
                names << QStringLiteral("nm%1").arg(w);
        QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t%1\nBEGIN_DATA_FORMAT\n%2\nEND_DATA_FORMAT\n"
                                      "NUMBER_OF_SETS\t%3\nBEGIN_DATA\n")
                           .arg(names.size())
                           .arg(names.join(QLatin1Char('\t')))
                           .arg(patches);
        for (int p = 0; p < patches; ++p) {
            text += QString::number(p + 1);
            // Inks stay within 0 to 100 and RGB within 0 to 255. For six channels the first patch
            // has 0, 11, 22, 33, 44 and 55.
            for (int c = 0; c < channels; ++c)
                text += QStringLiteral("\t%1").arg((p * 37 + c * 11) % (channels == 3 ? 256 : 101));
            // L* runs from 20 to 94, a* from -45 to 44 and b* from -40 to 39. The first patch is
            // 20 -45 -40.
            text += QStringLiteral("\t%1\t%2\t%3").arg(20 + (p * 7) % 75).arg((p * 13) % 90 - 45).arg((p * 5) % 80 - 40);
            if (spectral)
                for (int w = 380; w <= 730; w += 10)
                    text += QStringLiteral("\t%1").arg(0.05 + 0.9 * ((p * 3 + w / 10) % 40) / 40.0, 0, 'f', 4);
            text += QLatin1Char('\n');
        }
        return text + QStringLiteral("END_DATA\n");
    }

    // The data of an XML export case in the store, and the conditions it is written for.
    QVector<int> loadXmlCase(const QString &name)
    {
        // User illuminants are named after the files of a folder: names a file may have
        // and XML must escape.
        const QString lights = path(QStringLiteral("xml_lights"));
        // Emptied for each case, so a case without user illuminants does not find those of the one
        // before.
        QDir(lights).removeRecursively();
        QDir().mkpath(lights);
        if (name == QLatin1String("escapes")) {
            // Both names hold characters that XML has to escape in an attribute; the second has a
            // tab and line breaks, which a file name may contain here.
            for (const QString &light : {QStringLiteral("a&b<c>d]]>e\"f'g"), QStringLiteral("tab\there\rcr\nlf Grün 日本 \U0001F600")}) {
                QFile file(lights + QLatin1Char('/') + light + QStringLiteral(".uid2"));
                // unused
                if (!file.open(QIODevice::WriteOnly))
                    return {};
            }
        }
        // Called for every case, also with an empty folder, because the names are kept outside the
        // store and would otherwise survive.
        loadUserIlluminantNames(lights);
        // Condition 1 alone, unless the case names others. An empty list is returned when a case
        // cannot be set up, and callers take that as the sign to skip or fail.
        QVector<int> conditions{1};
        if (name == QLatin1String("colorimetric CMYK")) {
            loadLabMeasurement();
            buildDefinitions(2);
        } else if (name == QLatin1String("RGB")) {
            loadCgatsMeasurement(3, xmlCaseSource(3, 5, false), 3);
        } else if (name == QLatin1String("spectral")) {
            loadCgatsMeasurement(4, xmlCaseSource(4, 6, true), 3);
        } else if (name == QLatin1String("six named channels")) {
            loadCgatsMeasurement(6, xmlCaseSource(6, 3, false), 2);
            // The fifth and sixth names have quotes, brackets, an ampersand and letters outside
            // ASCII, which go into attributes of the document.
            store->channelNames = QStringList{"Cyan", "Magenta", "Yellow", "Black", "Orange & \"Red\" <1>", "Grün 'Ⅱ'"};
        } else if (name == QLatin1String("one patch")) {
            loadCgatsMeasurement(4, xmlCaseSource(4, 1, true), 1);
        } else if (name == QLatin1String("escapes")) {
            loadCgatsMeasurement(4, xmlCaseSource(4, 2, true), 2);
            store->measurement.serial = QStringLiteral("a&b<c>d]]>e\"f'g\th\ri\nj é 日本 \U0001F600");
            // Conditions 15 and 16 are the two user illuminants, whose names come from the files
            // made above.
            conditions = {1, 15, 16};
        } else if (name == QLatin1String("empty serial, two conditions")) {
            loadCgatsMeasurement(4, xmlCaseSource(4, 3, true), 3);
            store->measurement.serial.clear();
            conditions = {1, 2};
        } else if (name == QLatin1String("no patches")) {
            // A chart without patches. It gets no definitions, so the writers must cope with empty
            // ones.
            loadChart(4, {}, {});
        } else if (name == QLatin1String("FOGRA39L")) {
            if (!loadFogra39())
                return {};
            buildDefinitions(50);
        } else if (name == QLatin1String("many patches")) {
            // Large enough that a document is written out in parts, which
            // xmlWriteFailureKeepsTheOldFile relies on.
            loadCgatsMeasurement(4, xmlCaseSource(4, 5000, true), 100);
        }
        return conditions;
    }

    static ExportOptions xmlCaseOptions(const QString &name)
    {
        // Any name other than "every value" leaves the plain options with L*a*b* and device
        // values.
        ExportOptions options = callerOptions();
        if (name == QLatin1String("every value")) {
            options.densityOn = 1;
            options.densityStatus = 1;
            options.lchOn = 1;
            options.xyzOn = 1;
            options.spectrumOn = 1;
            options.observer = 1;
            options.illuminant = 4;
        }
        return options;
    }

private slots:
    // What the XML writers write, pinned byte for byte against their output recorded from
    // the document-building writers: declaration, document type, indentation, attribute
    // order, escaping of texts and attributes, number forms.
    void xmlWritersKeepTheirOutput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("fixture");
        // The recorded files are named by the first field with the kind's suffix added. The other
        // two choose the data and the options.
        const struct
        {
            const char *fixture;
            const char *name;
            const char *options;
        } cases[] = {
            {"cmyk-lab", "colorimetric CMYK", "L*a*b*"},
            {"rgb-lab", "RGB", "L*a*b*"},
            {"spectral-every", "spectral", "every value"},
            {"six-named-lab", "six named channels", "L*a*b*"},
            {"one-patch-lab", "one patch", "L*a*b*"},
            {"escapes-lab", "escapes", "L*a*b*"},
            {"empty-serial-two-conditions-lab", "empty serial, two conditions", "L*a*b*"},
            {"no-patches-lab", "no patches", "L*a*b*"},
        };
        for (const auto &c : cases)
            QTest::addRow("%s", c.fixture) << QString::fromUtf8(c.name) << QString::fromLatin1(c.options)
                                           << QString::fromLatin1(c.fixture);
    }
    void xmlWritersKeepTheirOutput()
    {
        QFETCH(QString, name);
        QFETCH(QString, options);
        QFETCH(QString, fixture);
        // The creation date is written with the local offset; the fixtures hold UTC.
        const QByteArray zone = qgetenv("TZ");
        // Remembered separately, because an empty TZ and an unset one are not the same and qgetenv
        // returns empty bytes for both.
        const bool hadZone = qEnvironmentVariableIsSet("TZ");
        qputenv("TZ", "UTC");
        // The C library keeps the zone it read before. tzset makes it read the changed variable.
        tzset();
        // Runs on every way out, including a failed check, so later tests are back in the zone
        // they started in.
        const auto restoreZone = qScopeGuard([&] {
            if (hadZone)
                qputenv("TZ", zone);
            else
                qunsetenv("TZ");
            tzset();
        });
        const QVector<int> conditions = loadXmlCase(name);
        QVERIFY(!conditions.isEmpty());
        const struct
        {
            int type;
            // unused
            const char *suffix;
        } kinds[] = {{SaveCgatsXml, "stored.xml"}, {SaveCgatsXmlComputed, "computed.xml"}, {SaveCxf3, "cxf"}};
        for (const auto &kind : kinds) {
            const QString expectedFile = data(QStringLiteral("xml/%1.%2").arg(fixture, QLatin1String(kind.suffix)));
            const QString file = path(QStringLiteral("pinned.xml"));
            QFile::remove(file);
            QCOMPARE(io->saveMeasurementData(file, kind.type, QStringLiteral("2024/05/02 14:03:11"),
                                             xmlCaseOptions(options), conditions, store->measurement, store->chart),
                     0);
            const QByteArray written = readAll(file);
            const QByteArray expected = readAll(expectedFile);
            QVERIFY2(!expected.isEmpty(), qPrintable(expectedFile));
            if (written == expected)
                continue;
            const QList<QByteArray> a = written.split('\n');
            const QList<QByteArray> b = expected.split('\n');
            // Finds the first line that differs, since a whole document in the message would be of
            // no use. value() supplies "(end)" when one of the two is shorter.
            int line = 0;
            while (line < a.size() && line < b.size() && a.at(line) == b.at(line))
                ++line;
            QFAIL(qPrintable(QStringLiteral("%1 differs at line %2:\n  written:  %3\n  expected: %4")
                                 .arg(expectedFile)
                                 .arg(line + 1)
                                 .arg(QString::fromUtf8(a.value(line, "(end)")), QString::fromUtf8(b.value(line, "(end)")))));
        }
    }

    // The XML exports read back with the values of the CGATS.17 text export of the same
    // data, as Little CMS reads that: every field name and every cell, the texts that
    // needed escaping, and through the suite's CxF reader the patch IDs and device values.
    void xmlExportsReadBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("options");
        QTest::newRow("six named channels") << QStringLiteral("six named channels") << QStringLiteral("L*a*b*");
        QTest::newRow("texts to escape") << QStringLiteral("escapes") << QStringLiteral("L*a*b*");
        QTest::newRow("FOGRA39L") << QStringLiteral("FOGRA39L") << QStringLiteral("L*a*b*");
        QTest::newRow("many patches") << QStringLiteral("many patches") << QStringLiteral("L*a*b*");
    }
    void xmlExportsReadBack()
    {
        // Compares two writers with each other: what the XML says must be what the CGATS text of
        // the same data says.
        QFETCH(QString, name);
        QFETCH(QString, options);
        const QVector<int> conditions = loadXmlCase(name);
        // Only the case built on the reference file can come back empty because of a missing
        // package.
        if (conditions.isEmpty())
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const ExportOptions exportOptions = xmlCaseOptions(options);
        const QString created = QStringLiteral("2024/05/02 14:03:11");
        // One condition: the CGATS.17 export and the XML block of the first condition.
        for (bool computed : {false, true}) {
            const QString text = path(QStringLiteral("readback.txt"));
            const QString xml = path(QStringLiteral("readback.xml"));
            // Condition 1 alone for both, so that there is one table to compare with one table.
            QCOMPARE(io->saveMeasurementData(text, computed ? SaveCgats17Computed : SaveCgats17, created, exportOptions,
                                             {1}, store->measurement, store->chart),
                     0);
            QCOMPARE(io->saveMeasurementData(xml, computed ? SaveCgatsXmlComputed : SaveCgatsXml, created, exportOptions,
                                             {1}, store->measurement, store->chart),
                     0);
            const CgatsXmlTable table = readCgatsXmlTable(xml);
            QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
            const QStringList &fields = table.fields;
            const QVector<QStringList> &rows = table.rows;
            QCOMPARE(table.serial, store->measurement.serial);
            It8 it8(text);
            QVERIFY(it8.handle);
            QCOMPARE(fields, it8.columns());
            QCOMPARE(rows.size(), it8.sets());
            for (int r = 0; r < rows.size(); ++r) {
                QCOMPARE(rows.at(r).size(), fields.size());
                for (int c = 0; c < fields.size(); ++c) {
                    const QString cell = QString::fromUtf8(cmsIT8GetDataRowCol(it8.handle, r, c));
                    // Cells that are numbers are compared by value and the others, such as
                    // locations, as text.
                    bool numeric = false;
                    const double value = cell.toDouble(&numeric);
                    if (numeric)
                        QCOMPARE(rows.at(r).at(c).toDouble(), value);
                    else
                        QCOMPARE(rows.at(r).at(c), cell);
                }
            }
        }

        // The second half takes every condition of the case, which for the escaping case includes
        // the two user illuminants.
        const QString cxf = path(QStringLiteral("readback.cxf"));
        QCOMPARE(io->saveMeasurementData(cxf, SaveCxf3, created, exportOptions, conditions, store->measurement,
                                         store->chart),
                 0);
        QDomDocument document;
        QVERIFY(document.setContent(readAll(cxf)));
        const int channels = store->slotHeaders[0].deviceChannelCount;
        const int colorFormat = channels == 3 ? 1 : channels == 4 ? 2 : channels - 2;
        // Names for the inks after the first four, with PC6_5 and so on where the chart has none,
        // in the form the reader matches against.
        QStringList extraNames;
        for (int c = 4; c < channels; ++c)
            extraNames << store->channelNames.value(c, QStringLiteral("PC%1_%2").arg(channels).arg(c + 1));
        QVector<ChartPatch> patches;
        QCOMPARE(CIODataFile::readCxfObjects(patches, document.documentElement(), colorFormat, extraNames), 0);
        const QVector<qint32> ids = store->patchIds.value(0);
        QCOMPARE(patches.size(), ids.size());
        for (int r = 0; r < patches.size(); ++r) {
            QCOMPARE(patches.at(r).id, ids.at(r));
            for (int c = 0; c < channels; ++c)
                QCOMPARE(patches.at(r).deviceValues[size_t(c)], store->deviceValues[0].at(channels * r + c));
        }
        const QDomNodeList serials = document.elementsByTagName(QStringLiteral("cc:SerialNumber"));
        // Each condition has its own specification with the serial number in it.
        QCOMPARE(serials.size(), conditions.size());
        for (int i = 0; i < serials.size(); ++i)
            QCOMPARE(serials.at(i).toElement().text(), store->measurement.serial);
        // Conditions of user illuminants have no fixed name in CxF. They are written as Custom
        // with the name in an attribute, which has to read back in the same order.
        QStringList userNames;
        for (int c : conditions)
            if (isUserIlluminantCondition(c))
                userNames << conditionDisplayName(c, userIlluminantNames());
        QStringList customNames;
        const QDomNodeList illuminations = document.elementsByTagName(QStringLiteral("cc:DeviceIllumination"));
        for (int i = 0; i < illuminations.size(); ++i)
            if (illuminations.at(i).toElement().text() == QLatin1String("Custom"))
                customNames << illuminations.at(i).toElement().attribute(QStringLiteral("CustomType"));
        QCOMPARE(customNames, userNames);
        // Loads from a folder that does not exist, which drops the names so that later tests do
        // not see them.
        loadUserIlluminantNames(path(QStringLiteral("xml_no_lights")));
    }

    // ---- CxF3 against its schema ----

private:
    // The CxF3 core schema beside the repository; empty when it is not there.
    static QString cxfSchema()
    {
        // The path leads out of the repository to a shared folder, so the schema is often absent.
        // Callers take the empty result as the sign to skip or leave out the check.
        const QString schema = QStringLiteral(QS_TEST_DATA "/../../../../../shared/cxf3/CxF3_Core.xsd");
        return QFileInfo::exists(schema) ? QFileInfo(schema).canonicalFilePath() : QString();
    }

    // xmllint's verdict on `file` against the CxF3 schema: empty when valid.
    QString schemaErrors(const QString &file)
    {
        // The first 2,000 bytes are enough, since one mistake in a large document is repeated for
        // each patch.
        QByteArray output;
        const int code = runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                              QStringLiteral("--schema"), cxfSchema(), file},
                                 tmp.path(), &output);
        return code == 0 ? QString() : QString::fromUtf8(output.left(2000));
    }

    // The L*a*b* values of a CGATS text, row by row.
    static QVector<std::array<double, 3>> labRows(const It8 &it8)
    {
        // Fixed triples instead of columns make the comparisons with the two readers below short.
        QVector<std::array<double, 3>> rows;
        for (int r = 0; r < it8.sets(); ++r)
            rows.append({it8.value(r, "LAB_L"), it8.value(r, "LAB_A"), it8.value(r, "LAB_B")});
        return rows;
    }

    // `file` as ArgyllCMS's cxf2ti3 reads it (a .ti3 with device values, a .cie without).
    std::unique_ptr<It8> throughArgyll(const QString &file, const QString &base)
    {
        // Both names are removed, because the choice at the end goes by which file is there. An
        // old .ti3 would be taken for the result of an RGB file.
        QFile::remove(path(base + QStringLiteral(".ti3")));
        QFile::remove(path(base + QStringLiteral(".cie")));
        QByteArray output;
        if (runTool(QStringLiteral("cxf2ti3"), {file, path(base)}, tmp.path(), &output) != 0) {
            // The output is logged, as the null pointer alone would not tell the caller what went
            // wrong.
            qWarning("%s", output.constData());
            return nullptr;
        }
        const QString ti3 = path(base + QStringLiteral(".ti3"));
        return std::make_unique<It8>(QFile::exists(ti3) ? ti3 : path(base + QStringLiteral(".cie")));
    }

private slots:
    // Every CxF3 document the suite writes, through the exports' writer and through the
    // measurement-file tool (File > Export as CxF File), is valid against the CxF3 core
    // schema, for every colour format, condition list and patch count, and reads back
    // with its values through the suite's readers and through ArgyllCMS's cxf2ti3.
    void cxf3ValidAgainstTheSchema_data()
    {
        // Each row says who writes the document, how many channels there are, for which
        // conditions, how many patches and whether with spectra. Rows of the file tool leave the
        // conditions empty.
        QTest::addColumn<bool>("fileTool");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QVector<int>>("conditions");
        QTest::addColumn<int>("patches");
        QTest::addColumn<bool>("spectral");
        QTest::newRow("export RGB") << false << 3 << QVector<int>{1} << 5 << false;
        QTest::newRow("export CMYK, one patch") << false << 4 << QVector<int>{1} << 1 << true;
        QTest::newRow("export CMYK + 1 ink") << false << 5 << QVector<int>{1} << 4 << false;
        QTest::newRow("export CMYK + 2 inks") << false << 6 << QVector<int>{1} << 4 << true;
        QTest::newRow("export CMYK + 3 inks") << false << 7 << QVector<int>{1} << 4 << false;
        QTest::newRow("export CMYK + 4 inks") << false << 8 << QVector<int>{1} << 4 << true;
        QTest::newRow("export 9 inks") << false << 9 << QVector<int>{1} << 4 << false;
        QTest::newRow("export M0, M1, M2") << false << 4 << QVector<int>{0, 1, 2} << 5 << true;
        QTest::newRow("export user illuminant") << false << 4 << QVector<int>{1, 15} << 3 << true;
        QTest::newRow("export ID50, ID65") << false << 4 << QVector<int>{5, 6} << 3 << true;
        QTest::newRow("export D65, F6, F8") << false << 3 << QVector<int>{4, 8, 10} << 3 << true;
        QTest::newRow("export many patches") << false << 4 << QVector<int>{1, 2} << 1500 << false;
        QTest::newRow("export no patches") << false << 4 << QVector<int>{1} << 0 << false;
        QTest::newRow("export no patches, two conditions") << false << 4 << QVector<int>{1, 2} << 0 << false;
        QTest::newRow("file tool RGB") << true << 3 << QVector<int>{} << 5 << false;
        QTest::newRow("file tool CMYK, one patch") << true << 4 << QVector<int>{} << 1 << false;
        QTest::newRow("file tool CMYK spectral") << true << 4 << QVector<int>{} << 6 << true;
        QTest::newRow("file tool 6 inks") << true << 6 << QVector<int>{} << 3 << true;
    }
    void cxf3ValidAgainstTheSchema()
    {
        QFETCH(bool, fileTool);
        QFETCH(int, channels);
        QFETCH(QVector<int>, conditions);
        QFETCH(int, patches);
        QFETCH(bool, spectral);
        if (cxfSchema().isEmpty())
            QSKIP("The CxF3 schema (shared/cxf3/CxF3_Core.xsd) is not beside the repository");
        if (!haveTool(QStringLiteral("xmllint")))
            QSKIP("xmllint is not installed");
        // Two user illuminants are needed for the row with condition 15.
        const QString lights = path(QStringLiteral("schema_lights"));
        QDir(lights).removeRecursively();
        QDir().mkpath(lights);
        // Empty files will do here, as the count below shows that their names alone are taken.
        for (const char *light : {"Lamp 1.uid2", "Lamp 2.uid2"})
            writeText(lights + QLatin1Char('/') + QLatin1String(light), QString());
        QCOMPARE(loadUserIlluminantNames(lights), 2);
        // Forgets the two names at the end of the test, also when it fails or skips.
        const auto forget = qScopeGuard([this] { loadUserIlluminantNames(path(QStringLiteral("xml_no_lights"))); });

        const QString file = path(QStringLiteral("schema_case.cxf"));
        QFile::remove(file);
        // What the file must read back as: the CGATS text of the same data (the source
        // file of the tool, the CGATS.17 export of the first condition).
        const QString expected = path(QStringLiteral("schema_case.txt"));
        QVector<float> device;
        // The tool reads the text itself and does not use the store, so device values to compare
        // with are taken from the text.
        if (fileTool) {
            writeText(expected, xmlCaseSource(channels, patches, spectral));
            vkpFileTool tool = vkpCreateFileTool();
            QCOMPARE(vkpFileToolCommand(tool, "AddFile", expected.toUtf8().constData(), 0, 0), 0);
            QCOMPARE(vkpFileToolCommand(tool, "SaveFile", file.toUtf8().constData(), 0, 0), 0);
            vkpFreeFileTool(tool);
            It8 source(expected);
            // The device columns follow directly after the ID, which is why the names from
            // position 1 on are taken.
            for (int r = 0; r < patches; ++r)
                for (const QString &column : source.columns().mid(1, channels))
                    device << float(source.value(r, column.toLatin1().constData()));
        } else {
            // unused
            if (patches > 0)
                loadCgatsMeasurement(channels, xmlCaseSource(channels, patches, spectral), 2);
            else
                loadChart(channels, {}, {});
            device = store->deviceValues.value(0);
            ExportOptions options = xmlCaseOptions(spectral ? QStringLiteral("every value") : QStringLiteral("L*a*b*"));
            // unused
            options.illuminant = 20; // each condition's own
            const QString created = QStringLiteral("2024/05/02 14:03:11");
            QCOMPARE(io->saveMeasurementData(file, SaveCxf3, created, options, conditions, store->measurement,
                                             store->chart),
                     0);
            // Without patches there is nothing a CGATS export could write, so the yardstick is
            // made for the other rows only.
            if (patches > 0)
                QCOMPARE(io->saveMeasurementData(expected, SaveCgats17Computed, created, options, {conditions.first()},
                                                 store->measurement, store->chart),
                         0);
        }
        // Validity comes first. Reading back could succeed on a document that other programs
        // refuse.
        const QString errors = schemaErrors(file);
        QVERIFY2(errors.isEmpty(), qPrintable(errors));

        QDomDocument document;
        QVERIFY(document.setContent(readAll(file), true));
        const QString cc = QStringLiteral("http://colorexchangeformat.com/CxF3-core");
        const QDomNodeList objects = document.elementsByTagNameNS(cc, QStringLiteral("Object"));
        QCOMPARE(objects.size(), patches);
        if (!fileTool) {
            // One colour specification per condition, and in every object the values of
            // each condition under its own.
            QCOMPARE(document.elementsByTagNameNS(cc, QStringLiteral("ColorSpecification")).size(), conditions.size());
            for (int r = 0; r < objects.size(); ++r) {
                const QDomNodeList labs = objects.at(r).toElement().elementsByTagNameNS(cc, QStringLiteral("ColorCIELab"));
                QStringList specifications;
                for (int i = 0; i < labs.size(); ++i)
                    specifications << labs.at(i).toElement().attribute(QStringLiteral("ColorSpecification"));
                // Specifications are numbered CS1, CS2 and so on in the order of the conditions,
                // and each object must refer to all of them in that order.
                QStringList wanted;
                for (int i = 1; i <= conditions.size(); ++i)
                    wanted << QStringLiteral("CS%1").arg(i);
                QCOMPARE(specifications, wanted);
            }
        }
        // unused
        if (patches == 0)
            return;

        // The suite's measurement reader (the profiler's) and, for the device values of
        // up to four extra inks, its chart reader.
        It8 table(expected);
        QVERIFY(table.handle);
        const QVector<std::array<double, 3>> labs = labRows(table);
        VkpMeasurementData back;
        // The profile builder's reader takes the first condition of a document with several, and
        // that is what the table holds.
        QCOMPARE(back.readFile(file.toStdString()), 0);
        QCOMPARE(back.patchCount(), patches);
        QVERIFY(back.hasColorimetry());
        for (int r = 0; r < patches; ++r) {
            QCOMPARE(QString::fromStdString(back.rows[size_t(r)][size_t(back.idColumn)]), QString::number(r + 1));
            for (int c = 0; c < 3; ++c)
                QVERIFY2(qAbs(back.lab[size_t(3 * r + c)] - labs[r][size_t(c)]) < 0.006,
                         qPrintable(QStringLiteral("patch %1: %2 against %3").arg(r + 1).arg(back.lab[size_t(3 * r + c)]).arg(labs[r][size_t(c)])));
        }
        // Up to four channels this reader knows the colour space. It keeps inks as 0 to 1, so
        // deviceScale turns them back into the chart's units.
        if (channels <= 4) {
            QCOMPARE(back.channels(), channels);
            for (int i = 0; i < device.size(); ++i)
                QVERIFY(qAbs(back.device[size_t(i)] * back.deviceScale - double(device.at(i))) < 1e-4);
        }
        // The chart reader knows four inks beyond CMYK, which makes eight channels its limit.
        if (!fileTool && channels <= 8) {
            // The chart reader resolves prefixes itself.
            QVERIFY(document.setContent(readAll(file)));
            QVector<ChartPatch> read;
            QStringList extraNames;
            for (int c = 4; c < channels; ++c)
                extraNames << QStringLiteral("PC%1_%2").arg(channels).arg(c + 1);
            // With four or more channels the format is the count less 2, so CMYK gives 2 and eight
            // inks give 6.
            QCOMPARE(CIODataFile::readCxfObjects(read, document.documentElement(), channels == 3 ? 1 : channels - 2, extraNames), 0);
            QCOMPARE(read.size(), patches);
            for (int r = 0; r < patches; ++r) {
                QCOMPARE(read.at(r).id, r + 1);
                for (int c = 0; c < channels; ++c)
                    QCOMPARE(read.at(r).deviceValues[size_t(c)], device.at(channels * r + c));
            }
        }

        // ArgyllCMS reads the same L*a*b* (of the first condition) and CMYK values. (It
        // reads ColorRGB only as children no CxF3 document may have, so RGB files give
        // it colour values alone.)
        if (!haveTool(QStringLiteral("cxf2ti3")))
            QSKIP("ArgyllCMS cxf2ti3 is not installed");
        // The last yardstick is a program that shares no code with the suite.
        const std::unique_ptr<It8> argyll = throughArgyll(file, QStringLiteral("schema_case_back"));
        QVERIFY(argyll && argyll->handle);
        QCOMPARE(argyll->sets(), patches);
        for (int r = 0; r < patches; ++r) {
            for (int c = 0; c < 3; ++c) {
                const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
                QVERIFY(qAbs(argyll->value(r, lab[c]) - labs[r][size_t(c)]) < 0.006);
            }
            if (channels == 4)
                for (int c = 0; c < 4; ++c) {
                    const char *cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
                    QVERIFY(qAbs(argyll->value(r, cmyk[c]) - double(device.at(4 * r + c))) < 0.006);
                }
        }
    }

    // The suite's readers still take the CxF3 documents its exports wrote before they met
    // the schema (one Resources element per condition, TagCollection first, RGB as
    // Red, Green and Blue): of several conditions the first one's objects.
    void olderCxf3ExportsStillRead_data()
    {
        // Each row names a document, its colour format and the patches to expect. Format 4 is six
        // channels.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("colorFormat");
        QTest::addColumn<int>("patches");
        QTest::newRow("CMYK") << QStringLiteral("cmyk-lab") << 2 << 4;
        QTest::newRow("RGB") << QStringLiteral("rgb-lab") << 1 << 5;
        QTest::newRow("two conditions") << QStringLiteral("empty-serial-two-conditions-lab") << 2 << 3;
        QTest::newRow("six named channels") << QStringLiteral("six-named-lab") << 4 << 3;
        QTest::newRow("every value") << QStringLiteral("spectral-every") << 2 << 6;
    }
    void olderCxf3ExportsStillRead()
    {
        QFETCH(QString, fixture);
        QFETCH(int, colorFormat);
        QFETCH(int, patches);
        // Recorded documents in the older form, kept beside the ones today's writers are compared
        // with.
        const QString file = data(QStringLiteral("xml/older/%1.cxf").arg(fixture));
        VkpMeasurementData back;
        QCOMPARE(back.readFile(file.toStdString()), 0);
        QCOMPARE(back.patchCount(), patches);
        QVERIFY(back.hasColorimetry());
        QDomDocument document;
        QVERIFY(document.setContent(readAll(file)));
        QVector<ChartPatch> read;
        // The names of the fifth and sixth ink as the six-channel document has them. The documents
        // with fewer channels have no use for the list.
        QCOMPARE(CIODataFile::readCxfObjects(read, document.documentElement(), colorFormat,
                                             {QStringLiteral("Orange & \"Red\" <1>"), QStringLiteral("Grün 'Ⅱ'")}),
                 0);
        QCOMPARE(read.size(), patches);
        for (int r = 0; r < patches; ++r) {
            QCOMPARE(read.at(r).id, r + 1);
            // IDs from both readers, so neither may skip an object or change the order.
            QCOMPARE(QString::fromStdString(back.rows[size_t(r)][size_t(back.idColumn)]), QString::number(r + 1));
            // Device values are compared between the two readers for RGB and CMYK only.
            if (colorFormat <= 2)
                for (int c = 0; c < back.channels(); ++c)
                    QVERIFY(qAbs(back.device[size_t(back.channels() * r + c)] * back.deviceScale
                                 - double(read.at(r).deviceValues[size_t(c)]))
                            < 1e-4);
        }
    }

    // Texts read from files (a serial number, a colorant name, a creator's name) may hold
    // control characters and code points XML 1.0 cannot hold: every XML export stays
    // well-formed, and reads back with them as spaces (U+FFFD for the others).
    void xmlExportsOfControlCharacters_data()
    {
        // -1 stands for the file tool, which is not one of the save types.
        QTest::addColumn<int>("type");
        QTest::newRow("CGATS XML") << int(SaveCgatsXml);
        QTest::newRow("CGATS XML computed") << int(SaveCgatsXmlComputed);
        QTest::newRow("CxF3") << int(SaveCxf3);
        QTest::newRow("CxF3 of the file tool") << -1;
    }
    void xmlExportsOfControlCharacters()
    {
        QFETCH(int, type);
        if (!haveTool(QStringLiteral("xmllint")))
            QSKIP("xmllint is not installed");
        const QChar nonCharacter(0xFFFF);
        // A high surrogate without its partner is no character. U+FFFF above is one of the code
        // points XML excludes.
        const QChar loneSurrogate(0xD800);
        // The control characters 0x01 and 0x1B are not allowed in XML 1.0, while 0x7F and the tab
        // are.
        const QString serial = QStringLiteral("SN\x01") + QChar(0x1B) + QStringLiteral("42\x7F\t") + nonCharacter;
        // The two forbidden ones each become a space, so there are two in a row. 0x7F and the tab
        // stay, and U+FFFF turns into U+FFFD.
        const QString serialRead = QStringLiteral("SN  42\x7F\t") + QChar(QChar::ReplacementCharacter);
        const QString colorant = QStringLiteral("Orange\x02\x1F") + loneSurrogate + QStringLiteral("ink");
        const QString colorantRead = QStringLiteral("Orange  ") + QChar(QChar::ReplacementCharacter) + QStringLiteral("ink");
        const QString file = path(QStringLiteral("controls.xml"));
        QFile::remove(file);
        // unused
        if (type < 0) {
            // The creator named by the caller: the tool's text from outside (its source
            // files' texts come through readers that hold no such characters).
            const QString source = path(QStringLiteral("controls.txt"));
            writeText(source, xmlCaseSource(4, 2, false));
            const QString cxf = path(QStringLiteral("controls.cxf"));
            QFile::remove(cxf);
            vkpFileTool tool = vkpCreateFileTool();
            // The creator is set before the source is added and ends up in its own element, which
            // is read back below.
            QCOMPARE(vkpFileToolCommand(tool, "Creator", serial.toUtf8().constData(), 0, 0), 0);
            QCOMPARE(vkpFileToolCommand(tool, "AddFile", source.toUtf8().constData(), 0, 0), 0);
            QCOMPARE(vkpFileToolCommand(tool, "SaveFile", cxf.toUtf8().constData(), 0, 0), 0);
            vkpFreeFileTool(tool);
            QByteArray output;
            QVERIFY2(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), cxf}, tmp.path(), &output) == 0,
                     output.constData());
            QDomDocument document;
            QVERIFY(document.setContent(readAll(cxf)));
            QCOMPARE(document.elementsByTagName(QStringLiteral("cc:Creator")).at(0).toElement().text(), serialRead);
            VkpMeasurementData back;
            QCOMPARE(back.readFile(cxf.toStdString()), 0);
            QCOMPARE(back.patchCount(), 2);
            return;
        }
        // Six channels, so that the name of the fifth ink is written at all.
        loadCgatsMeasurement(6, xmlCaseSource(6, 3, false), 2);
        store->measurement.serial = serial;
        store->channelNames = QStringList{"Cyan", "Magenta", "Yellow", "Black", colorant, "Green"};
        QCOMPARE(io->saveMeasurementData(file, type, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                         store->measurement, store->chart),
                 0);
        QByteArray output;
        QVERIFY2(runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), file},
                         tmp.path(), &output)
                     == 0,
                 output.constData());
        QDomDocument document;
        QVERIFY(document.setContent(readAll(file)));
        if (type == SaveCxf3) {
            QCOMPARE(document.elementsByTagName(QStringLiteral("cc:SerialNumber")).at(0).toElement().text(), serialRead);
            QVector<ChartPatch> read;
            // The reader matches inks by name, so it is given the name as the document now has it
            // and not the one it was written from.
            QCOMPARE(CIODataFile::readCxfObjects(read, document.documentElement(), 4, {colorantRead, QStringLiteral("Green")}), 0);
            QCOMPARE(read.size(), 3);
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 6; ++c)
                    QCOMPARE(read.at(r).deviceValues[size_t(c)], store->deviceValues[0].at(6 * r + c));
        } else {
            const CgatsXmlTable table = readCgatsXmlTable(file);
            QVERIFY2(table.error.isEmpty(), qPrintable(table.error));
            QCOMPARE(table.serial, serialRead);
            QCOMPARE(table.rows.size(), 3);
            const QDomNodeList inks = document.elementsByTagName(QStringLiteral("processcolor_id"));
            QCOMPARE(inks.size(), 6);
            // Index 4 is the fifth ink, whose name held the forbidden characters.
            QCOMPARE(inks.at(4).toElement().attribute(QStringLiteral("color")), colorantRead);
        }
    }

    // A peer's CxF3 document (valid against the schema) whose object name holds a tab and
    // a line break is read with all its objects, the control characters as spaces.
    void peerCxf3WithControlCharactersInNames()
    {
        const QString file = path(QStringLiteral("peer.cxf"));
        QString objects;
        // The second name has its tab and line break as character references, which a parser keeps
        // as these characters. In the third they stand literally, which a parser already turns
        // into spaces.
        const QStringList names{QStringLiteral("White"), QStringLiteral("Patch&#9;A&#10;second line"),
                                QStringLiteral("Black\tand\nmore")};
        // L* is 95, 55 and 15 for the three objects, so an object that was dropped would be
        // noticed by the values of the next.
        for (int i = 0; i < names.size(); ++i)
            objects += QStringLiteral("<cc:Object ObjectType=\"Standard\" Name=\"%1\" Id=\"o%2\">"
                                      "<cc:CreationDate>2020-01-01T00:00:00Z</cc:CreationDate><cc:ColorValues>"
                                      "<cc:ColorCIELab ColorSpecification=\"s\"><cc:L>%3</cc:L><cc:A>1.5</cc:A>"
                                      "<cc:B>-2</cc:B></cc:ColorCIELab></cc:ColorValues></cc:Object>\n")
                           .arg(names.at(i))
                           .arg(i)
                           .arg(95 - 40 * i);
        writeText(file, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                       "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>"
                                       "<cc:ObjectCollection>\n%1</cc:ObjectCollection><cc:ColorSpecificationCollection>"
                                       "<cc:ColorSpecification Id=\"s\"><cc:TristimulusSpec><cc:Illuminant>D50</cc:Illuminant>"
                                       "<cc:Observer>2_Degree</cc:Observer><cc:Method>E308_Table5</cc:Method>"
                                       "</cc:TristimulusSpec><cc:MeasurementSpec><cc:MeasurementType>"
                                       "Colorimetric_Reflectance</cc:MeasurementType><cc:GeometryChoice><cc:SingleAngle>"
                                       "<cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration>"
                                       "<cc:IlluminationAngle>45</cc:IlluminationAngle><cc:MeasurementAngle>0"
                                       "</cc:MeasurementAngle></cc:SingleAngle></cc:GeometryChoice></cc:MeasurementSpec>"
                                       "</cc:ColorSpecification></cc:ColorSpecificationCollection></cc:Resources></cc:CxF>\n")
                           .arg(objects));
        // Confirms that the document is valid, so that a refusal could not be blamed on it.
        if (!cxfSchema().isEmpty() && haveTool(QStringLiteral("xmllint"))) {
            const QString errors = schemaErrors(file);
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        VkpMeasurementData read;
        QCOMPARE(read.readFile(file.toStdString()), 0);
        QVERIFY2(read.error.empty(), read.error.c_str());
        QCOMPARE(read.patchCount(), 3);
        QVERIFY(read.hasColorimetry());
        // Names must not bring tabs or line breaks into the suite, as its text formats use both as
        // separators.
        QCOMPARE(QString::fromStdString(read.rows[1][size_t(read.nameColumn)]), QStringLiteral("Patch A second line"));
        QCOMPARE(QString::fromStdString(read.rows[2][size_t(read.nameColumn)]), QStringLiteral("Black and more"));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(read.lab[size_t(3 * i)], 95.0 - 40 * i);
        // The measurement-file tool takes it as well.
        vkpFileTool tool = vkpCreateFileTool();
        QCOMPARE(vkpFileToolCommand(tool, "AddFile", file.toUtf8().constData(), 0, 0), 0);
        vkpFreeFileTool(tool);
    }

    // A write that fails after a part of the document has gone out (the disk full, here a
    // limit on the file size) reports it and leaves the old file whole, with no part of
    // the new one beside it.
    void xmlWriteFailureKeepsTheOldFile_data()
    {
        // One row for each of two writers, the CGATS XML of computed rows and CxF3.
        QTest::addColumn<int>("type");
        QTest::newRow("CGATS XML") << int(SaveCgatsXmlComputed);
        QTest::newRow("CxF3") << int(SaveCxf3);
    }
    void xmlWriteFailureKeepsTheOldFile()
    {
        QFETCH(int, type);
        // 5,000 patches make a document far larger than the limit set below, so writing starts and
        // then fails.
        QVERIFY(!loadXmlCase(QStringLiteral("many patches")).isEmpty());
        const QString folder = path(QStringLiteral("full_disk"));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/measurement.xml");
        writeText(file, QStringLiteral("the good file"));
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Only the soft limit is changed. The hard one stays, which allows the old value to be set
        // again without special rights.
        rlimit limited = old;
        // 100 KiB, a small part of what the document needs.
        limited.rlim_cur = 100 * 1024;
        // Going over the limit sends SIGXFSZ, which would end the test program. Ignored, it leaves
        // the write to fail with an error, as it does on a full disk.
        const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The message must appear: Qt fails the test if an expected message does not come.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Cannot write .*measurement\\.xml")));
        const int code = io->saveMeasurementData(file, type, QStringLiteral("2024/05/02 14:03:11"), callerOptions(), {1},
                                                 store->measurement, store->chart);
        // Limit and signal are put back before anything is checked, because a failed check returns
        // at once and all later tests would run under the limit.
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
        // 70003 is a failure while writing, as against 70001, where the file could not be opened.
        QCOMPARE(code, 70003);
        QCOMPARE(readAll(file), QByteArray("the good file"));
        // Hidden files are listed too, since a temporary file may have a name that starts with a
        // dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("measurement.xml")});
    }


    // ---- Slot from a profile, averaging ----

    // Whatever fills a slot leaves every per-slot member with one entry per slot, even
    // from a store whose members disagree (as a loaded chart leaves them).
    void everyPerSlotMemberHasSlotCountEntries_data()
    {
        // The operation to run and the highest slot it is expected to touch.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("slot");
        QTest::newRow("CGATS into slot 1") << QStringLiteral("cgats") << 1;
        QTest::newRow("CGATS into slot 5") << QStringLiteral("cgats") << 5;
        QTest::newRow("slot from profile") << QStringLiteral("profile") << 3;
        QTest::newRow("average") << QStringLiteral("average") << 2;
        QTest::newRow("reference export") << QStringLiteral("reference") << 4;
        QTest::newRow("template export") << QStringLiteral("export") << 0;
    }
    void everyPerSlotMemberHasSlotCountEntries()
    {
        QFETCH(QString, operation);
        QFETCH(int, slot);
        // Sets some per-slot lists to one entry and leaves others as they were, so the operation
        // has to bring them into line.
        loadChart(4, {1, 2, 3, 4}, {0, 0, 0, 0, 100, 0, 0, 0, 0, 100, 0, 0, 0, 0, 0, 100});
        store->patchAttributes = {{QStringLiteral("Gamut"), QString(), QString(), QStringLiteral("WtPt")}};
        const QString lab = data(QStringLiteral("lab_cmyk.txt"));
        const QString setting = writeTemplate(QStringLiteral("slots.es"), QStringLiteral("ID,DEVICE,LAB"));
        const QString out = path(QStringLiteral("slots_%1.txt").arg(operation));
        // The other operations need a measurement in slot 1. The first row is left out, because
        // there the import itself is being tested.
        if (operation != QLatin1String("cgats") || slot != 1)
            QCOMPARE(io->importCgatsFile(lab, 1), 0);
        if (operation == QLatin1String("cgats"))
            QCOMPARE(io->importCgatsFile(lab, slot), 0);
        else if (operation == QLatin1String("profile"))
            QCOMPARE(io->computeSlotFromProfile(path(QStringLiteral("missing.icc")), slot), 0);
        else if (operation == QLatin1String("average"))
            QCOMPARE(io->averageMeasurementFiles({lab, lab}, out, setting), 0);
        else if (operation == QLatin1String("reference"))
            QCOMPARE(io->exportReferenceData(out, 0, QStringLiteral("Measurement_ID"), QStringLiteral("3")), 0);
        else
            QCOMPARE(io->exportDataFile(out, setting, 0, 1), 0);

        const int count = store->slotCount();
        // The slot in question must exist, and so must slot 1.
        QVERIFY(count > qMax(slot, 1));
        // Each list by its name, so that a failure says which one is out of step.
        const QVector<QPair<const char *, int>> sizes{
            {"patchIds", store->patchIds.size()},       {"xyz", store->xyz.size()},
            {"displayRgb", store->displayRgb.size()},   {"deviceValues", store->deviceValues.size()},
            {"lab", store->lab.size()},                 {"lch", store->lch.size()},
            {"yxy", store->yxy.size()},                 {"density", store->density.size()},
            {"spectra", store->spectra.size()},         {"rawSpectra", store->rawSpectra.size()},
            {"patchAttributes", store->patchAttributes.size()}, {"patchGroups", store->patchGroups.size()},
            {"patchNames", store->patchNames.size()}};
        for (const auto &member : sizes) {
            if (member.second != count)
                QFAIL(qPrintable(QStringLiteral("%1 has %2 entries for %3 slots").arg(member.first).arg(member.second).arg(count)));
        }
        // The store's own check must agree with the sizes counted above.
        QVERIFY(store->slotsConsistent());
    }

    void slotFromProfile()
    {
        // First without a profile, then with a real one, then with the condition the data window
        // shows.
        loadChart(4, {1, 2}, {0, 0, 0, 0, 0, 0, 0, 100});
        // A profile that is missing is not an error here: the slot is made, with -1 for all values
        // and a channel count of 0, so it cannot be taken for data.
        QCOMPARE(io->computeSlotFromProfile(path(QStringLiteral("missing.icc")), 3), 0);
        QCOMPARE(store->slotHeaders.size(), 4);
        QCOMPARE(store->slotHeaders[3].deviceChannelCount, 0);
        QCOMPARE(store->lab[3], QVector<float>({-1, -1, -1, -1, -1, -1}));
        QCOMPARE(store->patchIds[3], store->patchIds[0]);
        QVERIFY(store->xyz[3].isEmpty());

        // An RGB chart through a profile that Little CMS writes itself.
        loadChart(3, {1, 2}, {255, 255, 255, 0, 0, 0});
        // Little CMS writes the profile, so the test needs no installed file.
        const QString profile = path(QStringLiteral("srgb.icc"));
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        QVERIFY(cmsSaveProfileToFile(srgb, profile.toLocal8Bit().constData()));
        cmsCloseProfile(srgb);
        QCOMPARE(io->computeSlotFromProfile(profile, 3), 0);
        QCOMPARE(store->slotHeaders[3].deviceChannelCount, 3);
        QCOMPARE(store->lab[3].size(), 6);
        // RGB 255 is the white of the profile, L* 100 with a* 0, and RGB 0 has to come out near
        // black.
        QVERIFY(qAbs(store->lab[3][0] - 100.0f) < 0.5f);
        QVERIFY(qAbs(store->lab[3][1]) < 0.5f);
        QVERIFY(store->lab[3][3] < 1.0f);

        // The data window's display condition is the condition of the conversion.
        const qint32 display[6] = {0, 3, 1, 7, 0, 0};
        store->displayConditionSource = display;
        QCOMPARE(io->computeSlotFromProfile(profile, 3), 0);
        // The store holds only a pointer to the local array, so it is taken back once the
        // conversion is done.
        store->displayConditionSource = nullptr;
        const CalculationCondition used = model->colorCalculator->condition();
        QCOMPARE(used.measurementCondition, 0);
        QCOMPARE(used.illuminant, 3);
        QCOMPARE(used.observer, 1);
        QCOMPARE(used.densityKind, 7);
        QCOMPARE(used.renderingIntent, 3);
    }

    void averagesFiles()
    {
        loadChart(4, {1, 2}, QVector<float>(8, 0));
        // Writes a file with two equal patches whose L* and bands are the arguments. The first
        // band is 0 in each, and that is a case of its own for the mean.
        auto file = [this](const QString &name, float l, float band) {
            QString text = QStringLiteral("CGATS.17\nNUMBER_OF_FIELDS\t44\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B");
            for (int w = 380; w <= 730; w += 10)
                text += QStringLiteral("\tnm%1").arg(w);
            text += QStringLiteral("\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t2\nBEGIN_DATA\n");
            for (int r = 0; r < 2; ++r) {
                text += QStringLiteral("%1\t0\t0\t0\t0\t%2\t1\t2").arg(r + 1).arg(double(l));
                for (int w = 380; w <= 730; w += 10)
                    text += QStringLiteral("\t%1").arg(w == 380 ? 0.0 : double(band));
                text += QLatin1Char('\n');
            }
            writeText(path(name), text + QStringLiteral("END_DATA\n"));
            return path(name);
        };
        // Three files with L* 50, 52 and 54 and bands 0.2, 0.4 and 0.8.
        const QStringList files{file(QStringLiteral("a1.txt"), 50, 0.2f), file(QStringLiteral("a2.txt"), 52, 0.4f),
                                file(QStringLiteral("a3.txt"), 54, 0.8f)};
        const QString setting = writeTemplate(QStringLiteral("average.es"), QStringLiteral("ID,DEVICE,LAB,NM"));
        const QString out = path(QStringLiteral("average.txt"));
        QCOMPARE(io->averageMeasurementFiles(files, out, setting), 0);
        QVERIFY(io->averageSkippedFiles.isEmpty());
        // The average goes into slot 2. L* is the plain mean, 52.
        QVERIFY(qAbs(store->lab[2][0] - 52.0f) < 1e-4f);
        // Spectra use the geometric mean: the cube root of 0.2 * 0.4 * 0.8 = 0.064 is 0.4, while
        // the plain mean would be 0.467.
        QVERIFY(qAbs(store->spectra[2][1] - 0.4f) < 1e-5f);
        // A zero band does not break the mean.
        QCOMPARE(store->spectra[2][0], 0.0f);
        It8 it8(out);
        QVERIFY(it8.handle);
        QCOMPARE(it8.sets(), 2);
        QVERIFY(qAbs(it8.value(1, "LAB_L") - 52.0) < 1e-3);

        // An unreadable file is left out and reported.
        const QStringList withBroken{files[0], data(QStringLiteral("binary.txt")), files[2]};
        QCOMPARE(io->averageMeasurementFiles(withBroken, out, setting), 0);
        QCOMPARE(io->averageSkippedFiles, QStringList{data(QStringLiteral("binary.txt"))});
        QVERIFY(qAbs(store->lab[2][0] - 52.0f) < 1e-4f);
        // Only the two files that could be read count: the root of 0.2 * 0.8 is again 0.4.
        // Counting the broken file in the root would change it.
        QVERIFY(qAbs(store->spectra[2][1] - float(std::sqrt(0.2 * 0.8))) < 1e-5f);

        // Nothing readable: the old output stays.
        const QByteArray before = readAll(out);
        QCOMPARE(io->averageMeasurementFiles({data(QStringLiteral("binary.txt"))}, out, setting), 70021);
        QCOMPARE(readAll(out), before);
        QCOMPARE(io->averageMeasurementFiles({}, out, setting), 70021);
        QCOMPARE(readAll(out), before);
    }

    // ---- G7 correction files ----

    // The one real G7 build: ramps of a linear paper/solid mixture and a CMY grey
    // ramp, the shipped "G7Lin - CMYK" setting, the profiler's windowless build.
    void g7CorrectionFile()
    {
        // Sets up the working folder as the program expects it, then makes up a measurement,
        // exports it and recomputes the result from the formulas.
        const QString settings = QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Linearization/");
        QVERIFY(QDir().mkpath(tmp.path() + settings));
        QFile::remove(tmp.path() + settings + QStringLiteral("G7Lin - CMYK.pso"));
        // The enciphered twin the build makes, as it ships.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Resources") + settings
                                + QStringLiteral("G7Lin - CMYK.pso"),
                            tmp.path() + settings + QStringLiteral("G7Lin - CMYK.pso")));
        // The reflectance of each full ink by band. Band 0 is 360 nm, as in a raw record, and the
        // values step instead of sloping: cyan, for instance, reflects 0.6 up to 500 nm and 0.03
        // beyond 580 nm.
        auto solid = [](int channel, int band) {
            const int nm = 360 + 10 * band;
            switch (channel) {
            case 0: return nm <= 500 ? 0.6 : nm <= 580 ? 0.3 : 0.03;
            case 1: return nm < 480 ? 0.5 : nm <= 600 ? 0.04 : 0.8;
            case 2: return nm < 500 ? 0.05 : 0.85;
            default: return 0.02;
            }
        };
        QVector<qint32> ids;
        QVector<float> device;
        QVector<float> raw;
        // Appends one patch: its ID, four inks and a full raw record. A patch's number is its
        // position plus 1, which the ramps below depend on.
        auto add = [&](const float values[4]) {
            ids.append(ids.size() + 1);
            for (int c = 0; c < 4; ++c)
                device.append(values[c]);
            // All four blocks get the same spectrum, so the result does not depend on the
            // condition that is read.
            for (int block = 0; block < 4; ++block)
                for (int b = 0; b < 38; ++b) {
                    double r = 0.88;
                    for (int c = 0; c < 4; ++c)
                        r *= 1 - values[c] / 100.0 + values[c] / 100.0 * solid(c, b) / 0.88;
                    raw.append(float(r));
                }
        };
        // Four ramps of 11 steps in the order cyan, magenta, yellow, black. They come first, so
        // step s of ink c is patch 11 * c + s.
        for (int c = 0; c < 4; ++c)
            for (int t = 0; t <= 100; t += 10) {
                float v[4] = {0, 0, 0, 0};
                v[c] = float(t);
                add(v);
            }
        // 20 grey patches from the three colours, with magenta and yellow at 0.8 of the cyan. With
        // the ramps that makes 64 patches.
        for (int t = 5; t <= 100; t += 5) {
            const float v[4] = {float(t), float(t) * 0.8f, float(t) * 0.8f, 0};
            add(v);
        }
        loadChart(4, ids, device);
        // Creates the slot before it is filled by hand.
        store->ensureSlot(1);
        store->rawSpectra[1] = raw;
        store->patchIds[1] = ids;
        // The measured L*a*b* of slot 1, as a measurement leaves it.
        CalculationCondition condition;
        condition.measurementCondition = 1;
        condition.illuminant = 2;
        QCOMPARE(model->colorCalculator->setupConversion(0, 3, condition, QString(), QString()), 0);
        store->lab[1] = QVector<float>(3 * ids.size());
        for (int i = 0; i < ids.size(); ++i)
            // what follows checks the outcome
            (void)model->colorCalculator->convert(raw.constData() + 152 * i, store->lab[1].data() + 3 * i);
        // The export takes the chart and the measurement from the definitions, so they are built
        // after slot 1 is complete.
        buildDefinitions(8);
        const QString setting = path(QStringLiteral("g7.es"));
        // TVItype asks for the G7 correction, which turns this export into a run of the profiler's
        // build.
        writeText(setting, QStringLiteral("<?xml version=\"1.0\"?><Data><DataExportSetting><FileFormat>SCREEN Lin4c</FileFormat>"
                                          "<TVItype>G7_CGATS-TR015</TVItype><FileExtension>txt</FileExtension>"
                                          "<DataFormat>ID,DEVICE,DENS</DataFormat><MeasurementCondition>M1</MeasurementCondition>"
                                          "<ObserverIlluminant>D50</ObserverIlluminant><Observer>2</Observer>"
                                          "<DensityStatus>T</DensityStatus><DensityMode>Absolute</DensityMode>"
                                          "<Sorting>ID</Sorting></DataExportSetting></Data>\n"));
        const QString out = path(QStringLiteral("g7out.txt"));
        const int exported = io->exportData(out, setting, 0, 0);
        // Shows the profiler's reason and the start of the intermediate file, as the failure may
        // lie in any of several steps.
        QVERIFY2(exported == 0, qPrintable(QStringLiteral("%1: %2\n%3").arg(exported).arg(model->profiler->lastBuildError + io->lastExchangeError,
                 QString::fromLatin1(readAll(store->tempPath() + QStringLiteral("/g7out.txt")).left(600)))));
        const QByteArray measured = readAll(path(QStringLiteral("g7out_meas.txt")));
        const QByteArray target = readAll(path(QStringLiteral("g7out_target.txt")));
        // This form has its own line ends and closes with END_DATA without a line end after it.
        QVERIFY(target.startsWith("CGATS.17\r\n") && target.endsWith("\r\nEND_DATA"));
        QVERIFY(!target.contains("nan") && !target.contains("inf"));
        // The device link and the table of its curves are left in the store's temporary folder,
        // where the end of the test reads the link.
        const QString link = store->tempPath() + QStringLiteral("/G7 Correction.icc");
        QVERIFY(QFile::exists(link));
        QVERIFY(QFile::exists(store->tempPath() + QStringLiteral("/G7 Correction.csv")));
        const QVector<float> corrections = store->viewArrays.curveOutput2;
        // 11 steps by four inks. The correction for step s and ink c is at s * 4 + c.
        QCOMPARE(corrections.size(), 44);
        // Target = measured density moved by the correction, by Murray-Davies.
        auto rows = [](const QByteArray &text) {
            // "BEGIN_DATA" with its line end has 12 characters, so the text starts with the first
            // row. The line end also keeps BEGIN_DATA_FORMAT from matching. The last piece is
            // END_DATA and is dropped.
            QList<QByteArray> lines = text.mid(text.indexOf("BEGIN_DATA\r\n") + 12).split('\n');
            lines.removeLast();
            return lines;
        };
        const QList<QByteArray> m = rows(measured);
        const QList<QByteArray> t = rows(target);
        QCOMPARE(m.size(), 44);
        QCOMPARE(t.size(), 44);
        // The files list the ramps as yellow, magenta, cyan and black, so their blocks of 11 rows
        // are mapped to the chart's ink order.
        const int deviceChannel[4] = {2, 1, 0, 3};
        condition.densityKind = 6;
        // A white point of zero gives absolute densities, as the setting asks for.
        condition.whitePoint[0] = condition.whitePoint[1] = condition.whitePoint[2] = 0;
        QCOMPARE(model->colorCalculator->setupConversion(0, 6, condition, QString(), QString()), 0);
        // Densities worked out afresh from the made-up spectra, four for each patch.
        QVector<float> statusT(4 * ids.size());
        for (int p = 0; p < ids.size(); ++p)
            // what follows checks the outcome
            (void)model->colorCalculator->convert(raw.constData() + 152 * p, statusT.data() + 4 * p);
        // Remembers whether any correction was noticeable. Without it a build that corrected
        // nothing would pass.
        bool moved = false;
        for (int i = 0; i < 44; ++i) {
            const int column = i / 11;
            const int step = i % 11;
            auto value = [column](const QByteArray &line) { return line.trimmed().split('\t').at(column + 1).toDouble(); };
            // Measured densities at full precision, from the fixture's spectra.
            auto density = [&](int patch) { return double(statusT.at(4 * patch + deviceChannel[column])); };
            const int first = 11 * deviceChannel[column];
            const double dp = density(first);
            const double ds = density(first + 10);
            const double d = density(first + step);
            // The file has three decimals, so half of the last one is allowed.
            QVERIFY(qAbs(value(m.at(i)) - d) < 0.0005 + 1e-6);
            // Murray-Davies gives the tone from paper density dp, solid density ds and the step's
            // own d. With 0.05, 1.05 and 0.35 it is 100 * (1 - 0.501) / (1 - 0.1), about 55.4.
            const double tone = 100 * (1 - std::pow(10.0, dp - d)) / (1 - std::pow(10.0, dp - ds));
            // The correction is added in percent and the sum kept within 0 to 100, so neither
            // paper nor solid is passed.
            const double aim = qBound(0.0, tone + corrections.at(step * 4 + deviceChannel[column]), 100.0);
            // The same formula turned round. With the numbers above and a correction of +2, a tone
            // of 57.4 gives a density of about 0.366.
            const double expected = dp - std::log10(1 - aim / 100 * (1 - std::pow(10.0, dp - ds)));
            // The measured densities of the file carry three decimals.
            QVERIFY2(qAbs(value(t.at(i)) - expected) < 0.0005 + 1e-6, qPrintable(QStringLiteral("%1 expected %2 (d %3 dp %4 ds %5 tone %6 corr %7)").arg(QString::fromLatin1(t.at(i).trimmed())).arg(expected).arg(d).arg(dp).arg(ds).arg(tone).arg(double(corrections.at(step * 4 + deviceChannel[column])))));
            moved = moved || qAbs(corrections.at(step * 4 + deviceChannel[column])) > 0.5f;
        }
        QVERIFY(moved);
        // The curves are the link's own, as ArgyllCMS reads it.
        if (!haveTool(QStringLiteral("xicclu")))
            QSKIP("ArgyllCMS (xicclu) is not installed");
        QProcess xicclu;
        // -s 100 makes xicclu take and print inks as 0 to 100, the units of the corrections.
        xicclu.start(QStringLiteral("xicclu"), {QStringLiteral("-s"), QStringLiteral("100"), link});
        QVERIFY(xicclu.waitForStarted());
        // Two lines are sent for each step: the three colours together, then black alone.
        for (int s = 0; s <= 10; ++s)
            xicclu.write(QStringLiteral("%1 %1 %1 0\n0 0 0 %1\n").arg(10 * s).toLatin1());
        // Ends the input, without which xicclu would wait for more and not finish.
        xicclu.closeWriteChannel();
        QVERIFY(xicclu.waitForFinished(30000));
        int n = 0;
        for (const QByteArray &line : xicclu.readAllStandardOutput().split('\n')) {
            const int arrow = line.lastIndexOf("->");
            if (arrow < 0)
                continue;
            QByteArray values = line.mid(arrow + 2);
            // Cuts off the remark in brackets behind the numbers and joins the blanks, so that
            // splitting gives exactly the values.
            values = values.left(values.indexOf('[')).simplified();
            const QList<QByteArray> v = values.split(' ');
            // Answers come in the order of the questions: an even n is the line for the three
            // colours, an odd one the line for black, and both belong to step n / 2.
            const int s = n / 2;
            if (n % 2 == 0) {
                // What the link adds to an ink must be the correction the export used. The margin
                // covers the rounding in the link and in the printed numbers.
                for (int c = 0; c < 3; ++c)
                    QVERIFY(qAbs(v.at(c).toDouble() - 10 * s - corrections.at(s * 4 + c)) < 0.01 + 0.005);
            } else {
                QVERIFY(qAbs(v.at(3).toDouble() - 10 * s - corrections.at(s * 4 + 3)) < 0.01 + 0.005);
            }
            ++n;
        }
        // Two answers for each of 11 steps. Fewer would mean that lines were not recognised and
        // went unchecked.
        QCOMPARE(n, 22);
    }
};

// Runs the tests on a core application without a graphical one, so no display is needed.
QTEST_GUILESS_MAIN(tst_Exchange)
#include "tst_exchange.moc"
