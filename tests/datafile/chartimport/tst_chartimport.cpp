/*
 * Checks the chart import of CIODataFile from the small text helpers up to complete files. The
 * lower tests hand strings, rows and numbered patches straight to helpers, strip and page layouts
 * and the grid builder; the upper ones import text, CSV and XML charts and look at the sheets that
 * come out. A result of 0 means success, and the refusals that are tested for a complete import
 * expect an empty chart as well. The variant tests take a file that imports well, swap one snippet
 * of its text and compare the new result code, so a table row stands for one changed detail. Files
 * written on the way share one temporary directory, which has to be valid before the first import
 * runs. Many successful sheets also pass through one common consistency check of patches against
 * areas.
 */
#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <QLoggingCategory>

#include <algorithm>


// Lets QVector<ChartPatch> be a column type for QTest::addColumn and QFETCH in the buildPatchGrid
// table. The macro has to stand at global scope, before the first use of the type in a table,
// hence its place ahead of the unnamed namespace.
Q_DECLARE_METATYPE(ChartPatch)

namespace {

using Rows = CIODataFile::ChartRows;

// QS_TEST_DATA must be defined by the build as a quoted string, because it is joined with "/"
// while compiling. A plain path without quotes would not compile here.
QString dataPath(const QString &name)
{
    return QStringLiteral(QS_TEST_DATA "/") + name;
}

// Gives a null string when the file cannot be opened. The variant tests notice this through their
// contains() check, since no snippet is found in an empty text. Text mode turns line ends into \n,
// so snippets that span several lines match whatever line ends the file on disk has.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Builds rows of two fields, a running ID from 1 and the location. {"A1", "B1"} becomes {"1",
// "A1"} and {"2", "B1"}. The location therefore stands at index 1, which is the field number the
// grid tests pass on.
Rows locationRows(const QStringList &locations)
{
    Rows rows;
    int id = 1;
    for (const QString &location : locations)
        rows.append({QString::number(id++), location});
    return rows;
}

// strip("A", 3) gives A1, A2, A3: the locations of one strip, read from its first patch on.
QStringList strip(const QString &letters, int length)
{
    QStringList names;
    for (int i = 1; i <= length; ++i)
        names.append(letters + QString::number(i));
    return names;
}

// IDs run from 1 in list order, so a layout test can tell from the IDs alone whether the order was
// kept and whether a patch got lost. The first device value is the index, one less than the ID.
QVector<ChartPatch> numberedPatches(int count)
{
    QVector<ChartPatch> patches(count);
    for (int i = 0; i < count; ++i) {
        patches[i].id = i + 1;
        patches[i].colorFormat = ColorFormatCmyk;
        patches[i].deviceValues[0] = float(i);
    }
    return patches;
}

// The attribute text is derived from the ID, "a7" for patch 7, so that a test can see whether a
// patch kept its own data when it was moved. An area of -1 makes the patch a placeholder that
// takes its cell but is not output.
ChartPatch gridPatch(int id, int row, int column, int area = 0)
{
    ChartPatch patch;
    patch.id = id;
    patch.row = row;
    patch.column = column;
    patch.area = area;
    patch.attributes = QStringLiteral("a%1").arg(id);
    return patch;
}

// Returns the first patch with this ID, or nullptr if the sheet has none. The pointer leads into
// sheet.patches and is good only as long as that list is not changed.
const ChartPatch *findPatch(const ChartSheet &sheet, int id)
{
    for (const ChartPatch &patch : sheet.patches) {
        if (patch.id == id)
            return &patch;
    }
    return nullptr;
}

// Picks the importer by the root element, in memory and without a file. The helper's own failures
// are negative, -1 for text that is no XML and -2 for an unknown root, and so stay apart from the
// 0 and the positive codes the tests expect of the importers.
int importXml(ChartDefinition &chart, const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return -1;
    const QDomElement root = document.documentElement();
    if (root.tagName() == QLatin1String("targetdescription"))
        return CIODataFile::importTargetDescription(chart, root);
    // The prefix belongs to the compared name, because setContent() is called without namespace
    // processing and tagName() then returns the name as written.
    if (root.tagName() == QLatin1String("cc:CxF"))
        return CIODataFile::importCxfChart(chart, root);
    if (root.tagName() == QLatin1String("root"))
        return CIODataFile::importTargetConfiguration(chart, root);
    return -2;
}

// Truncation lets the rows of a table reuse one file name without leftovers of a longer text
// before. The QFile is closed by its destructor on return, so the caller's import reads the
// complete text. The path is returned even if the file could not be opened.
QString writeTemp(const QTemporaryDir &dir, const QString &name, const QString &text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
    return path;
}

// Sheet patches consistent with the sheet's own areas.
void checkSheetInvariants(const ChartSheet &sheet)
{
    // A failing check returns from this helper and not from the test that called it. The failure
    // is still recorded, but the caller goes on with its next statement.
    QCOMPARE(quint32(sheet.patches.size()), sheet.patchCount);
    // Has to come before the loops, since areaCount bounds the index into sheet.areas there.
    // buildPatchGridTooManyAreas expects a count of 51 and for that reason does without this
    // helper.
    QVERIFY(sheet.areaCount <= 50);
    // Summed in 64 bits, so that wrong area counts show up as a mismatch instead of wrapping round
    // to a plausible total.
    qint64 areaPatches = 0;
    for (quint32 a = 0; a < sheet.areaCount; ++a)
        areaPatches += sheet.areas[a].patchCount;
    QCOMPARE(areaPatches, qint64(sheet.patchCount));
    for (const ChartPatch &patch : sheet.patches) {
        // The area number is checked first because the next two lines use it as an index.
        QVERIFY(patch.area >= 0 && quint32(patch.area) < sheet.areaCount);
        // Row and column count within the patch's area and not within the sheet. In the "short
        // last row" case patch 7 goes in with row 2, but comes out in an area of one row, so its
        // row must be 0.
        QVERIFY(patch.row >= 0 && patch.row < sheet.areas[patch.area].rowCount);
        QVERIFY(patch.column >= 0 && patch.column < sheet.areas[patch.area].columnCount);
    }
}

// A directory of the system and not of the test data. argyllLayouts skips a file that does not
// exist there.
const QString kArgyllRef = QStringLiteral("/usr/share/color/argyll/ref");

} // namespace

// Qt Test finds the private slots through moc and calls them in the order of their declaration.
// Before a slot X it runs X_data, if there is one, and then calls X once for each table row, so
// the two names must stay in step.
class TestChartImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    // The data-file engine's open dispatch reaches every importer by extension.
    void openByExtension_data();
    void openByExtension();

    // Text helpers
    void splitChartLines();
    void keywordValues();
    void dataRows();
    void dataRowsQuotedLocation_data();
    void dataRowsQuotedLocation();
    void deviceFromName_data();
    void deviceFromName();
    void dataFormatColumns_data();
    void dataFormatColumns();
    void parsePatchLayoutInfo_data();
    void parsePatchLayoutInfo();
    void locationLetterNumber_data();
    void locationLetterNumber();
    void countLocationGrid_data();
    void countLocationGrid();
    void patchLists();

    // Layouts
    void layoutPagePatches_data();
    void layoutPagePatches();
    void layoutStripPatches_data();
    void layoutStripPatches();
    void layoutFailures();

    // Patch grid
    void buildPatchGrid_data();
    void buildPatchGrid();
    void buildPatchGridTooManyAreas();
    void buildPatchGridHugeDeclaredGrid();

    // Text and CSV charts
    void i1ProfilerChart();
    void textChartVariants_data();
    void textChartVariants();
    void isisChartWithLayoutInfo();
    void isisChartFromLocations();
    void csvChart();
    void csvLayout_data();
    void csvLayout();
    void csvErrors_data();
    void csvErrors();

    // XML charts
    void targetDescriptionLocations();
    void targetDescriptionStrips();
    void targetDescriptionVariants_data();
    void targetDescriptionVariants();
    void targetDescriptionLengths_data();
    void targetDescriptionLengths();
    void cxfChart();
    void cxfVariants_data();
    void cxfVariants();
    void targetConfiguration();
    void targetConfigurationVariants_data();
    void targetConfigurationVariants();

    // Inputs that once crashed an import
    void fuzzRegressions_data();
    void fuzzRegressions();

    // Real CGATS-like chart layouts from ArgyllCMS
    void argyllLayouts_data();
    void argyllLayouts();

private:
    // Lives as long as the test object and is removed with it. Tests share it and overwrite files
    // of the same name, so a file is good only for the import right after it was written.
    QTemporaryDir m_dir;
};

// Qt Test calls this before the other slots and runs none of them if it fails. Without the check,
// a missing temporary directory would look like a fault of the importers that read from it.
void TestChartImport::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Covers three rules at once: \r\n, a lone \r and a lone \n each end a line, runs of blanks and
// tabs shrink to one blank, and lines without text disappear. Thus "  a  b " becomes "a b" and
// "\te\tf " becomes "e f", while the two blank lines in the sample leave no entry.
void TestChartImport::splitChartLines()
{
    const QStringList lines = CIODataFile::splitChartLines(QStringLiteral("  a  b \r\n\r\nc\rd\n   \n\te\tf "));
    QCOMPARE(lines, (QStringList{QStringLiteral("a b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e f")}));
    QVERIFY(CIODataFile::splitChartLines(QString()).isEmpty());
}

// The calls on one stream build on each other, because each search starts where the last one
// stopped. Changing their order or leaving one out changes what the following ones find.
void TestChartImport::keywordValues()
{
    QString text = QStringLiteral("A 1\nKEY\nKEY\tvalue\tmore\nNEXT x\n");
    QTextStream stream(&text);
    // A line with the keyword alone gives an empty text and the search stops there.
    QCOMPARE(CIODataFile::keywordValueBySeparator(stream, QStringLiteral("KEY"), QStringLiteral("\t")), QString());
    // Goes on behind the bare KEY line and finds the next one. Its value is the second field
    // alone; "more" after the next tab is not part of it.
    QCOMPARE(CIODataFile::keywordValueBySeparator(stream, QStringLiteral("KEY"), QStringLiteral("\t")),
             QStringLiteral("value"));
    // The search reads on and does not go back.
    QCOMPARE(CIODataFile::keywordValueByPattern(stream, QStringLiteral("A"), QStringLiteral("\\s")), QString());
    // The search for A read past the NEXT line to the end, although "A 1" stands at the very start
    // of the text.
    QVERIFY(stream.atEnd());

    const QStringList lines{QStringLiteral("NumberOfStrips 3"), QStringLiteral("LGOROWLENGTH")};
    QCOMPARE(CIODataFile::keywordValueInLines(lines, QStringLiteral("NumberOfStrips"), QStringLiteral("\\s")),
             QStringLiteral("3"));
    // A keyword without a value gives an empty text here too, just as in the stream functions.
    QCOMPARE(CIODataFile::keywordValueInLines(lines, QStringLiteral("LGOROWLENGTH"), QStringLiteral("\\s")), QString());

    QString cgats = QStringLiteral("H1\n  H2   x \n\n BEGIN_DATA \n1 A1\nEND_DATA\n");
    QTextStream cgatsStream(&cgats);
    // Moves the stream off its start on purpose. H1 still appears in the header below, which shows
    // that headerLines() goes back to the beginning by itself.
    cgatsStream.readLine();
    // The header ends before BEGIN_DATA, with blanks reduced and the empty line dropped.
    QCOMPARE(CIODataFile::headerLines(cgatsStream), (QStringList{QStringLiteral("H1"), QStringLiteral("H2 x")}));
    // Reads on from the stream headerLines() has just used, so the two calls belong in this order.
    // END_DATA closes the block and does not become a row.
    const Rows rows = CIODataFile::readStreamDataRows(cgatsStream, QStringLiteral("\\s"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), (QStringList{QStringLiteral("1"), QStringLiteral("A1")}));
    // skipToLineContaining() searches from the current position, so the stream must be rewound
    // after the rows were read. A part of the line is enough for a match: "BEGIN" finds "
    // BEGIN_DATA ".
    cgatsStream.seek(0);
    QVERIFY(CIODataFile::skipToLineContaining(cgatsStream, QStringLiteral("BEGIN")));
    QCOMPARE(cgatsStream.readLine(), QStringLiteral("1 A1"));
    // The search is now behind the one matching line, so it runs to the end and reports false.
    QVERIFY(!CIODataFile::skipToLineContaining(cgatsStream, QStringLiteral("BEGIN")));

    const QStringList marked{QStringLiteral("x"), QStringLiteral(" BEGIN_DATA "), QStringLiteral("y")};
    QCOMPARE(CIODataFile::findLineAfter(marked, 0, QStringLiteral("BEGIN_DATA")), 2);
    // A search without a match gives 3, the length of the list, so a loop that starts at the
    // result simply does nothing.
    QCOMPARE(CIODataFile::findLineAfter(marked, 2, QStringLiteral("BEGIN_DATA")), 3);
}

void TestChartImport::dataRows()
{
    // There is no END_DATA, so the rows run to the end of the list. The second row mixes two
    // blanks with a tab and still gives three fields, although the separator passed is a null
    // string.
    const QStringList open{QStringLiteral("F"), QStringLiteral("BEGIN_DATA"), QStringLiteral("1 A1 2"),
                           QStringLiteral("2  A2\t3")};
    const Rows rows = CIODataFile::readDataRows(open, QString(), -1);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1), (QStringList{QStringLiteral("2"), QStringLiteral("A2"), QStringLiteral("3")}));
    // Rows count only after a BEGIN_DATA line; a list without one gives none, however much a line
    // looks like data.
    QVERIFY(CIODataFile::readDataRows({QStringLiteral("1 A1 2")}, QString(), -1).isEmpty());
    const QStringList closed{QStringLiteral("BEGIN_DATA"), QStringLiteral("1 A1"), QStringLiteral("END_DATA"),
                             QStringLiteral("2 A2")};
    // END_DATA ends the block, so "2 A2" behind it is not read.
    QCOMPARE(CIODataFile::readDataRows(closed, QString(), -1).size(), 1);
}

// A quoted location with blanks falls apart when the line is split. The values behind it are then
// moved left over the surplus pieces, while the number of fields stays as it was.
void TestChartImport::dataRowsQuotedLocation_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    // Splitting gives six fields: 7, "Strip, A", 10, 20, 30. The piece that closes the quote is
    // overwritten by moving the rest one place left, so the values start at index 2 again. The
    // last field keeps its old content, and 30 appears twice.
    QTest::newRow("quote over two fields") << QStringLiteral("7 \"Strip A\" 10 20 30")
                                           << QStringList{QStringLiteral("7"), QStringLiteral("\"Strip"),
                                                          QStringLiteral("10"), QStringLiteral("20"),
                                                          QStringLiteral("30"), QStringLiteral("30")};
    // Two surplus pieces, so the shift is two places: 1 and 2 move to indexes 2 and 3, and indexes
    // 4 and 5 still hold them as well.
    QTest::newRow("quote over three fields") << QStringLiteral("7 \"a b c\" 1 2")
                                             << QStringList{QStringLiteral("7"), QStringLiteral("\"a"),
                                                            QStringLiteral("1"), QStringLiteral("2"),
                                                            QStringLiteral("1"), QStringLiteral("2")};
    // A location quoted within one field is complete: later quoted fields stay.
    QTest::newRow("closed quote") << QStringLiteral("7 \"A1\" 1 \"x\"")
                                  << QStringList{QStringLiteral("7"), QStringLiteral("\"A1\""), QStringLiteral("1"),
                                                 QStringLiteral("\"x\"")};
    // Without a closing quote there is no telling where the location ends, and the row stays as it
    // was split.
    QTest::newRow("unclosed quote") << QStringLiteral("7 \"A 1 2")
                                    << QStringList{QStringLiteral("7"), QStringLiteral("\"A"), QStringLiteral("1"),
                                                   QStringLiteral("2")};
    // The row has no field at the location index 1 and must come back unchanged.
    QTest::newRow("short row") << QStringLiteral("7") << QStringList{QStringLiteral("7")};
}

void TestChartImport::dataRowsQuotedLocation()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    // The last argument names the field that holds the location, index 1 here. The tests above
    // pass -1 because their rows need no such repair.
    const Rows rows = CIODataFile::readDataRows({QStringLiteral("BEGIN_DATA"), line}, QString(), 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first(), fields);
}

// The device is found by a part of the name, with upper and lower case distinguished. A name that
// matches nothing gives 0.
void TestChartImport::deviceFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("device");
    QTest::newRow("i1Pro") << QStringLiteral("X-Rite i1Pro 2") << 1;
    QTest::newRow("i1iSis") << QStringLiteral("i1iSis XL") << 3;
    QTest::newRow("i1iO") << QStringLiteral("i1iO") << 2;
    // i1Pro wins although i1iO stands first in the text: the order of the checks decides, not the
    // position in the name.
    QTest::newRow("pro before iO") << QStringLiteral("i1iO with i1Pro") << 1;
    QTest::newRow("case") << QStringLiteral("I1PRO") << 0;
    QTest::newRow("other") << QStringLiteral("Spectro") << 0;
}

void TestChartImport::deviceFromName()
{
    QFETCH(QString, name);
    QFETCH(int, device);
    QCOMPARE(CIODataFile::deviceFromName(name), device);
}

// A field count of 0 means the format line is used in full. The result columns show that colour
// format 1 goes with the RGB channels and 2 with the CMYK channels.
void TestChartImport::dataFormatColumns_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("colorFormat");
    // Ten slots with the field index found for each meaning: slot 0 is the sample ID, slot 1 the
    // name or location, and the channels follow from slot 2 on. -1 marks a slot without a field.
    QTest::addColumn<QVector<qint32>>("columns");
    QTest::newRow("cmyk") << QStringLiteral("SAMPLE_ID SAMPLE_NAME CMYK_C CMYK_M CMYK_Y CMYK_K") << 0 << 0 << 2
                          << QVector<qint32>{0, 1, 2, 3, 4, 5, -1, -1, -1, -1};
    // SAMPLE_LOC fills the same slot as SAMPLE_NAME, and XYZ_X is passed over because it belongs
    // to no slot.
    QTest::newRow("rgb with location") << QStringLiteral("SampleID SAMPLE_LOC RGB_R RGB_G RGB_B XYZ_X") << 6 << 0 << 1
                                       << QVector<qint32>{0, 1, 2, 3, 4, -1, -1, -1, -1, -1};
    // The fields found before the refusal stay in their slots. The name is missing, so slot 1 is
    // -1, and yellow leaves -1 in slot 4 between the fields 2 and 3.
    QTest::newRow("no yellow") << QStringLiteral("SAMPLE_ID CMYK_C CMYK_M CMYK_K") << 0 << 70023 << 0
                               << QVector<qint32>{0, -1, 1, 2, -1, 3, -1, -1, -1, -1};
    // Five fields are listed but 4 are declared, so RGB_B at index 4 is not looked at. Its slot
    // stays -1 and the chart counts as incomplete.
    QTest::newRow("field count cuts") << QStringLiteral("SAMPLE_ID Sample_Name RGB_R RGB_G RGB_B") << 4 << 70023 << 0
                                      << QVector<qint32>{0, 1, 2, 3, -1, -1, -1, -1, -1, -1};
    // A declared count above the four listed fields does no harm at this level; the search ends
    // with the line.
    QTest::newRow("field count beyond") << QStringLiteral("SAMPLE_ID RGB_R RGB_G RGB_B") << 9 << 0 << 1
                                        << QVector<qint32>{0, -1, 1, 2, 3, -1, -1, -1, -1, -1};
}

void TestChartImport::dataFormatColumns()
{
    QFETCH(QString, format);
    QFETCH(int, fieldCount);
    QFETCH(int, result);
    QFETCH(int, colorFormat);
    QFETCH(QVector<qint32>, columns);
    // Filled with -1 beforehand, so that a slot for which no field is found still reads as
    // missing.
    QVector<qint32> found(10, -1);
    qint32 foundFormat = 0;
    // The format is taken from the line after BEGIN_DATA_FORMAT. The 5 in the header is not
    // consulted here: the CMYK row has six fields and all of them are found.
    const QStringList header{QStringLiteral("NUMBER_OF_FIELDS 5"), QStringLiteral("BEGIN_DATA_FORMAT"), format};
    QCOMPARE(CIODataFile::dataFormatColumns(found, foundFormat, fieldCount, header), result);
    QCOMPARE(foundFormat, colorFormat);
    QCOMPARE(found, columns);

    // Without a format line nothing is found and nothing fails.
    QVector<qint32> untouched(10, -1);
    // Starts at 7, a value no table row expects, so that a write to it would show.
    qint32 format0 = 7;
    QCOMPARE(CIODataFile::dataFormatColumns(untouched, format0, 0, {QStringLiteral("BEGIN_DATA_FORMAT")}), 0);
    QCOMPARE(format0, 7);
}

// Patch sizes are turned into hundredths: 6.5 becomes 650, and 7.125 gives 712.5, which is rounded
// up to 713.
void TestChartImport::parsePatchLayoutInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("quoted") << QStringLiteral(" \"NumberOfColumns=10 PatchSizeX=6.5 PatchSizeY=7.125\"") << 0 << 10 << 650
                            << 713;
    // The column count is already stored when the missing height is noticed, but the width is not,
    // even though PatchSizeX is there. The two sizes are handed over together or not at all.
    QTest::newRow("no height") << QStringLiteral("NumberOfColumns=12 PatchSizeX=6") << 70022 << 12 << -1 << -1;
    QTest::newRow("bad columns") << QStringLiteral("NumberOfColumns=x PatchSizeX=6 PatchSizeY=6") << 70022 << -1 << -1
                                 << -1;
    // The key, the equals sign and the value must stand together. With blanks between them the
    // number of columns is not found.
    QTest::newRow("spaced") << QStringLiteral("NumberOfColumns = 3") << 70022 << -1 << -1 << -1;
}

void TestChartImport::parsePatchLayoutInfo()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    QFETCH(int, columns);
    QFETCH(int, width);
    QFETCH(int, height);
    // The outputs start at -1, so the comparisons below also show which of them were written
    // before a refusal.
    qint32 c = -1;
    qint32 w = -1;
    qint32 h = -1;
    QCOMPARE(CIODataFile::parsePatchLayoutInfo(c, w, h, text), result);
    QCOMPARE(c, columns);
    QCOMPARE(w, width);
    QCOMPARE(h, height);
}

// The letters are read as a number in base 52, A to Z being 1 to 26 and a to z 27 to 52. AB is 1 *
// 52 + 2 = 54, Aa is 52 + 27 = 79 and BA is 2 * 52 + 1 = 105. The digits that follow play no part.
void TestChartImport::locationLetterNumber_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("number");
    QTest::newRow("B12") << QStringLiteral("B12") << 2;
    QTest::newRow("AB3") << QStringLiteral("AB3") << 54;
    // A location without letters gives 0, which no lettered location can reach.
    QTest::newRow("12") << QStringLiteral("12") << 0;
    // The largest two-letter value: 52 * 52 + 52 = 2756.
    QTest::newRow("zz9") << QStringLiteral("zz9") << 2756;
    QTest::newRow("a") << QStringLiteral("a1") << 27;
    QTest::newRow("Aa") << QStringLiteral("Aa1") << 79;
    QTest::newRow("BA") << QStringLiteral("BA1") << 105;
    // The quote in front of the letter is skipped, as locations may still carry their quotes after
    // splitting.
    QTest::newRow("quoted") << QStringLiteral("\"C7\"") << 3;
    // Twelve letters go far beyond 32 bits. The result stops at the largest int instead of
    // wrapping round to a small or negative strip number.
    QTest::newRow("saturates") << QStringLiteral("zzzzzzzzzzzz1") << 2147483647;
}

void TestChartImport::locationLetterNumber()
{
    QFETCH(QString, location);
    QFETCH(int, number);
    QCOMPARE(CIODataFile::locationLetterNumber(location), number);
}

// The count is the number of strips, firstRun the length of the first one and repeats the number
// of times the series starts again at A1. On two pages with equal locations the count stays 2 and
// repeats becomes 2.
void TestChartImport::countLocationGrid_data()
{
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("firstRun");
    QTest::addColumn<int>("repeats");

    // 48 locations, A1 to A24 and then B1 to B24, so the first run is 24 long.
    const QStringList onePage = strip(QStringLiteral("A"), 24) + strip(QStringLiteral("B"), 24);
    QTest::newRow("two strips") << onePage << false << 0 << 2 << 24 << 1;
    QTest::newRow("two pages") << onePage + onePage << false << 0 << 2 << 24 << 2;
    QTest::newRow("lower case, C1 absent")
        << QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"), QStringLiteral("B2")} << true
        << 0 << 2 << 2 << 1;
    // A1, B1 and so on to Z1: 26 strips of a single patch, which gives a first run of 1.
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.append(QString(QLatin1Char(c)) + QLatin1Char('1'));
    // The same list is counted twice. With lower case allowed, a1 and b1 carry the series on from
    // 26 to 28; without it the count ends at Z1.
    const QStringList withSmall = letters + QStringList{QStringLiteral("a1"), QStringLiteral("b1")};
    QTest::newRow("a1 after Z1, lower case") << withSmall << true << 0 << 28 << 1 << 1;
    QTest::newRow("a1 after Z1, numbered") << withSmall << false << 0 << 26 << 1 << 1;
    // After Z1 the numbered series goes on with 2A1, which makes 27 strips. This form belongs to
    // the mode without lower case.
    QTest::newRow("numbered series") << letters + QStringList{QStringLiteral("2A1")} << false << 0 << 27 << 1 << 1;
    QTest::newRow("quoted locations") << QStringList{QStringLiteral("\"A1\""), QStringLiteral("\"A2\""),
                                                     QStringLiteral("\"B1\""), QStringLiteral("\"B2\"")}
                                      << false << 0 << 2 << 2 << 1;
    // The location must have a number behind its letters. When the very first one lacks it, the
    // three outputs stay at 0.
    QTest::newRow("no digit first") << QStringList{QStringLiteral("A"), QStringLiteral("A2")} << false << 70019 << 0
                                    << 0 << 0;
    QTest::newRow("no digit in run") << QStringList{QStringLiteral("A1"), QStringLiteral("A")} << false << 70019 << 0
                                     << 0 << 0;
    // The outputs are compared on failure as well: the count is 0 because there is no A1, while
    // the other two already hold 1.
    QTest::newRow("no A1") << QStringList{QStringLiteral("B1"), QStringLiteral("B2")} << false << 70019 << 0 << 1 << 1;
}

void TestChartImport::countLocationGrid()
{
    QFETCH(QStringList, locations);
    QFETCH(bool, lowerCase);
    QFETCH(int, result);
    QFETCH(int, count);
    QFETCH(int, firstRun);
    QFETCH(int, repeats);
    qint32 c = 0;
    qint32 run = 0;
    qint32 rep = 0;
    // The 1 is the index of the location field in the rows that locationRows() builds.
    QCOMPARE(CIODataFile::countLocationGrid(c, run, rep, locationRows(locations), 1, lowerCase), result);
    QCOMPARE(c, count);
    QCOMPARE(run, firstRun);
    QCOMPARE(rep, repeats);
}

// Compares the two ways from rows to patches. readTextPatches() refuses a value it cannot read,
// whereas readFormatPatches() turns such a value into 0. A row that lacks a needed field is
// refused by both.
void TestChartImport::patchLists()
{
    qint32 c = 0;
    qint32 run = 0;
    qint32 rep = 0;
    // Rows without the location field, and no rows at all, are refused.
    Rows shortRows = locationRows({QStringLiteral("A1"), QStringLiteral("A2")});
    // The second row keeps its ID but loses the location, so the field at index 1 is missing
    // there.
    shortRows[1] = QStringList{QStringLiteral("2")};
    QCOMPARE(CIODataFile::countLocationGrid(c, run, rep, shortRows, 1, false), 70019);
    QCOMPARE(CIODataFile::countLocationGrid(c, run, rep, Rows(), 1, false), 70019);

    // The first row is sound. The second has an ID and a value that are not numbers, and the two
    // readers must treat it differently.
    const Rows rows{{QStringLiteral("5"), QStringLiteral("A1"), QStringLiteral("1.5"), QStringLiteral("2")},
                    {QStringLiteral("7a"), QStringLiteral("A2"), QStringLiteral("x"), QStringLiteral("4")}};
    QVector<ChartPatch> patches;
    // The list names the field of each channel, and a field may serve twice: field 3 feeds the
    // second and the third channel, so both are 2. The second row stops the reading, but the patch
    // of the first row has already been appended.
    QCOMPARE(CIODataFile::readTextPatches(patches, 1, {2, 3, 3}, rows), 70020);
    QCOMPARE(patches.size(), 1);
    QCOMPARE(patches.first().id, 5);
    QCOMPARE(patches.first().colorFormat, 1);
    QCOMPARE(patches.first().deviceValues[0], 1.5f);
    QCOMPARE(patches.first().deviceValues[2], 2.0f);
    patches.clear();
    // Field 4 lies behind the last of the four fields, so even the sound row is refused.
    QCOMPARE(CIODataFile::readTextPatches(patches, 1, {2, 3, 4}, {rows.first()}), 70020);

    // This reader takes the slots that dataFormatColumns() fills: ID, name, then the channels.
    const QVector<qint32> columns{0, 1, 2, 3, 3, -1, -1, -1, -1, -1};
    patches.clear();
    QCOMPARE(CIODataFile::readFormatPatches(patches, 1, columns, rows), 0);
    QCOMPARE(patches.size(), 2);
    // "7a" is no number and gives the ID 0; the row is kept all the same. Likewise "x" becomes 0,
    // while the 4 next to it is read as usual.
    QCOMPARE(patches.at(1).id, 0);
    QCOMPARE(patches.at(1).deviceValues[0], 0.0f);
    QCOMPARE(patches.at(1).deviceValues[1], 4.0f);
    patches.clear();
    // Without an ID column the patches are numbered by their place in the list, so the second row
    // gets 2 and its "7a" is not looked at.
    const QVector<qint32> noId{-1, 1, 2, 3, 3, -1, -1, -1, -1, -1};
    QCOMPARE(CIODataFile::readFormatPatches(patches, 1, noId, rows), 0);
    QCOMPARE(patches.at(1).id, 2);
    // A row too short for its values is refused instead of read as zeros.
    patches.clear();
    QCOMPARE(CIODataFile::readFormatPatches(patches, 2, {0, 1, 2, 3, 4, 5}, rows), 70020);
}

// A page holds 10 rows by 5 columns, 50 patches, and three pages are asked for. The patches fill
// one page after the other, and the last page takes what is left.
void TestChartImport::layoutPagePatches_data()
{
    QTest::addColumn<int>("patchCount");
    QTest::addColumn<QVector<int>>("pagePatches");
    QTest::addColumn<QVector<int>>("lastAreas"); // rows, columns per area of the last page
    // 20 patches are left for the last page, which makes two full columns of 10 and a single area.
    QTest::newRow("120") << 120 << QVector<int>{50, 50, 20} << QVector<int>{10, 2};
    // 25 are left: two full columns of 10, and 5 patches in a column of their own. That column
    // needs a second area, because the rows of one area are equally long.
    QTest::newRow("125") << 125 << QVector<int>{50, 50, 25} << QVector<int>{10, 2, 5, 1};
    // The first two pages take all 100 patches. The third is still made, with one area of no
    // columns, since the number of pages comes from the caller.
    QTest::newRow("exact with empty page") << 100 << QVector<int>{50, 50, 0} << QVector<int>{10, 0};
}

void TestChartImport::layoutPagePatches()
{
    QFETCH(int, patchCount);
    QFETCH(QVector<int>, pagePatches);
    QFETCH(QVector<int>, lastAreas);
    ChartDefinition chart;
    // In order: left and top of the first patch, its width and height, and the steps to the next
    // patch in x and y. The steps run from edge to edge, so 700 with a width of 600 leaves a space
    // of 100.
    AreaGeometry geometry{500, 500, 600, 600, 700, 800};
    // The sheet size travels through the template: the layout copies it to each page, which is why
    // the width is compared inside the loop.
    ChartSheet sheetTemplate;
    sheetTemplate.width = 4000;
    sheetTemplate.height = 7000;
    QCOMPARE(CIODataFile::layoutPagePatches(chart, numberedPatches(patchCount), 3, {10, 5, 50}, geometry, sheetTemplate),
             0);
    QCOMPARE(chart.sheetCount, 3u);
    QCOMPARE(chart.chartPatchCount, patchCount);
    // Runs on across the pages and so also proves that a page starts with the patch after the last
    // one of the page before.
    int next = 1;
    for (int p = 0; p < 3; ++p) {
        const ChartSheet &sheet = chart.sheets.at(p);
        checkSheetInvariants(sheet);
        QCOMPARE(int(sheet.patchCount), pagePatches.at(p));
        QCOMPARE(sheet.width, 4000);
        // Column by column, top to bottom, in list order.
        for (const ChartPatch &patch : sheet.patches)
            QCOMPARE(patch.id, next++);
    }
    const ChartSheet &last = chart.sheets.at(2);
    // The list holds two numbers per area, so its length gives the number of areas expected. The
    // comparison also keeps the index in the loop below within the list.
    QCOMPARE(int(last.areaCount) * 2, lastAreas.size());
    for (quint32 a = 0; a < last.areaCount; ++a) {
        QCOMPARE(last.areas[a].rowCount, lastAreas.at(int(a) * 2));
        QCOMPARE(last.areas[a].columnCount, lastAreas.at(int(a) * 2 + 1));
    }
    // The short column stands to the right of the two full ones, two steps of 700 from the left
    // edge: 500 + 1400 = 1900.
    if (last.areaCount == 2)
        QCOMPARE(last.areaGeometry[1].leftTopX, 500 + 2 * 700);
    // Index 11 with 10 rows per column is 1 * 10 + 1, hence the second column and the second row.
    const ChartPatch &second = chart.sheets.at(0).patches.at(11);
    QCOMPARE(second.row, 1);
    QCOMPARE(second.column, 1);
}

// With byStrips set, the patches are shared over the strips as evenly as possible. Without it, the
// strips are filled to their full length one by one, and the last one is short.
void TestChartImport::layoutStripPatches_data()
{
    QTest::addColumn<int>("patchCount");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("byStrips");
    QTest::addColumn<QVector<int>>("areas"); // per page: area count, then rows, columns per area
    // 20 patches on three strips become 7, 7 and 6, not 8, 8 and 4. The two strips of equal length
    // share an area and the shorter one gets its own.
    QTest::newRow("20 by strips") << 20 << 1 << 8 << 3 << true << QVector<int>{2, 7, 2, 6, 1};
    QTest::newRow("full strips") << 48 << 1 << 24 << 2 << true << QVector<int>{1, 24, 2};
    QTest::newRow("two pages of strips") << 96 << 2 << 24 << 2 << true << QVector<int>{1, 24, 2, 1, 24, 2};
    // The first page takes 3 * 2 = 6 patches. The 4 that are left fill one strip of 3 and put a
    // single patch in the next, so the second page has two areas.
    QTest::newRow("page strips, short last") << 10 << 2 << 3 << 2 << false << QVector<int>{1, 3, 2, 2, 3, 1, 1, 1};
}

void TestChartImport::layoutStripPatches()
{
    QFETCH(int, patchCount);
    QFETCH(int, pages);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(bool, byStrips);
    QFETCH(QVector<int>, areas);
    ChartDefinition chart;
    const AreaGeometry geometry{500, 500, 600, 600, 600, 600};
    const QVector<ChartPatch> patches = numberedPatches(patchCount);
    QCOMPARE(CIODataFile::layoutStripPatches(chart, patches, pages, {rows, columns, 0}, geometry, ChartSheet(), byStrips),
             0);
    QCOMPARE(int(chart.sheetCount), pages);
    QCOMPARE(chart.chartPatchCount, patchCount);
    int at = 0;
    // Collects the IDs over the pages. The input IDs differ from each other, so a patch that was
    // lost makes the set smaller than patchCount.
    QSet<int> ids;
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        QCOMPARE(int(sheet.areaCount), areas.at(at++));
        for (quint32 a = 0; a < sheet.areaCount; ++a) {
            QCOMPARE(sheet.areas[a].rowCount, areas.at(at++));
            QCOMPARE(sheet.areas[a].columnCount, areas.at(at++));
        }
        for (const ChartPatch &patch : sheet.patches)
            ids.insert(patch.id);
    }
    QCOMPARE(ids.size(), patchCount);
}

// A layout that fails must leave an empty chart, also when it was not empty before. Besides lists
// and sizes of zero the calls cover sums that do not work out, such as 30 patches for one page of
// 8 * 3 = 24 places.
void TestChartImport::layoutFailures()
{
    const AreaGeometry geometry{500, 500, 600, 600, 600, 600};
    ChartDefinition chart;
    // Two sheets are put in beforehand, so that the check after the first failure shows they were
    // cleared and not just left unset.
    chart.sheets.resize(2);
    chart.sheetCount = 2;
    QCOMPARE(CIODataFile::layoutStripPatches(chart, {}, 1, {8, 3, 0}, geometry, ChartSheet(), true), 70017);
    QCOMPARE(chart.sheetCount, 0u);
    QVERIFY(chart.sheets.isEmpty());
    QCOMPARE(CIODataFile::layoutStripPatches(chart, numberedPatches(5), 0, {8, 3, 0}, geometry, ChartSheet(), true),
             70017);
    QCOMPARE(CIODataFile::layoutStripPatches(chart, numberedPatches(5), 1, {0, 3, 0}, geometry, ChartSheet(), true),
             70017);
    // Page counts that do not add up to the patches.
    QCOMPARE(CIODataFile::layoutStripPatches(chart, numberedPatches(30), 1, {8, 3, 0}, geometry, ChartSheet(), false),
             70017);
    // A hostile page count allocates nothing and fails.
    QCOMPARE(CIODataFile::layoutStripPatches(chart, numberedPatches(5), 2000000000, {1, 1, 0}, geometry, ChartSheet(),
                                             false),
             70017);
    QCOMPARE(CIODataFile::layoutPagePatches(chart, numberedPatches(5), 2000000000, {1, 1, 1}, geometry, ChartSheet()),
             70016);
    QCOMPARE(CIODataFile::layoutPagePatches(chart, {}, 1, {10, 5, 50}, geometry, ChartSheet()), 70016);
    QCOMPARE(CIODataFile::layoutPagePatches(chart, numberedPatches(5), 0, {10, 5, 50}, geometry, ChartSheet()), 70016);
    // 120 patches at 50 a page need three pages; with two the layout refuses instead of dropping
    // 20 patches.
    QCOMPARE(CIODataFile::layoutPagePatches(chart, numberedPatches(120), 2, {10, 5, 50}, geometry, ChartSheet()), 70016);
    QCOMPARE(chart.sheetCount, 0u);
}

// The grid builder cuts the occupied cells into rectangular areas. Complete neighbouring rows form
// one area, and a row with holes gives one area for each unbroken run of patches. An area starts
// at the template's corner plus its first row and column times the steps.
void TestChartImport::buildPatchGrid_data()
{
    QTest::addColumn<QVector<ChartPatch>>("patches");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("shortRow");
    QTest::addColumn<QVector<int>>("areas"); // rows, columns, patches, leftTopX, leftTopY per area
    QTest::addColumn<QVector<int>>("order"); // patch IDs in output order

    // Makes a complete grid row by row with IDs from 1. In full(2, 3), patch 4 is the first of the
    // second row: 1 * 3 + 0 + 1.
    const auto full = [](int rows, int columns) {
        QVector<ChartPatch> list;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                list.append(gridPatch(r * columns + c + 1, r, c));
        }
        return list;
    };
    // Geometry template: (1000, 2000), pitches 700 and 800.
    QVector<int> fullOrder;
    for (int i = 1; i <= 6; ++i)
        fullOrder.append(i);
    // Turned round so that the input order differs from the grid order. The expected IDs 1 to 6
    // show that the output follows the cells and not the list.
    QVector<ChartPatch> reversed = full(2, 3);
    std::reverse(reversed.begin(), reversed.end());
    QTest::newRow("complete") << reversed << 2 << 3 << -1 << QVector<int>{2, 3, 6, 1000, 2000} << fullOrder;

    QVector<ChartPatch> lastRow = full(2, 3);
    lastRow.append(gridPatch(7, 2, 0));
    lastRow.append(gridPatch(8, 2, 1));
    // A placeholder in the last cell. It shortens the last row to two patches, which then starts
    // at 2000 + 2 * 800 = 3600 as a second area.
    lastRow.append(gridPatch(9, 2, 2, -1));
    QTest::newRow("short last row") << lastRow << 3 << 3 << -1
                                    << QVector<int>{2, 3, 6, 1000, 2000, 1, 2, 2, 1000, 3600}
                                    << QVector<int>{1, 2, 3, 4, 5, 6, 7, 8};

    // All 12 cells are filled, but the call names row 1 as the short row. From there on the last
    // column is left out, so the patches 6, 9 and 12 do not appear, and the rows 1 to 3 join into
    // one area of two columns.
    QVector<ChartPatch> shortColumn;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 3; ++c)
            shortColumn.append(gridPatch(r * 3 + c + 1, r, c));
    }
    QTest::newRow("short row") << shortColumn << 4 << 3 << 1
                               << QVector<int>{1, 3, 3, 1000, 2000, 3, 2, 6, 1000, 2800}
                               << QVector<int>{1, 2, 3, 4, 5, 7, 8, 10, 11};

    // The run begins in column 2, so the area starts at 1000 + 2 * 700 = 2400. Its own columns
    // count from 0 again.
    QTest::newRow("shifted run") << QVector<ChartPatch>{gridPatch(1, 0, 2), gridPatch(2, 0, 3)} << 1 << 4 << -1
                                 << QVector<int>{1, 2, 2, 2400, 2000} << QVector<int>{1, 2};

    QVector<ChartPatch> runs = full(1, 4);
    // Column 1 is empty in the second row. The hole splits that row into an area of one patch and
    // an area of two, the latter at 2400.
    runs.append({gridPatch(5, 1, 0), gridPatch(6, 1, 2), gridPatch(7, 1, 3)});
    QTest::newRow("two runs") << runs << 2 << 4 << -1
                              << QVector<int>{1, 4, 4, 1000, 2000, 1, 1, 1, 1000, 2800, 1, 2, 2, 2400, 2800}
                              << QVector<int>{1, 2, 3, 4, 5, 6, 7};

    // Outside the grid, a second patch of a taken cell, and a placeholder that hides a later patch.
    QVector<ChartPatch> noisy = full(1, 2);
    // 10 wants the cell that patch 1 holds, and 11, 12 and 13 lie outside the grid. 14 is a
    // placeholder in the cell where 15 comes later, so 15 is not placed either. That leaves 16,
    // one step to the right at 1000 + 700 = 1700.
    noisy.append({gridPatch(10, 0, 0), gridPatch(11, 5, 0), gridPatch(12, 0, 9), gridPatch(13, -1, 0),
                  gridPatch(14, 1, 0, -1), gridPatch(15, 1, 0), gridPatch(16, 1, 1)});
    QTest::newRow("not placed") << noisy << 2 << 2 << -1
                                << QVector<int>{1, 2, 2, 1000, 2000, 1, 1, 1, 1700, 2800} << QVector<int>{1, 2, 16};

    // Row 1 has no patch. The complete rows 0 and 2 are not neighbours and stay two areas, the
    // second at 2000 + 2 * 800 = 3600.
    QVector<ChartPatch> gap = full(1, 2);
    gap.append(gridPatch(3, 2, 0));
    gap.append(gridPatch(4, 2, 1));
    QTest::newRow("empty row between") << gap << 3 << 2 << -1
                                       << QVector<int>{1, 2, 2, 1000, 2000, 1, 2, 2, 1000, 3600}
                                       << QVector<int>{1, 2, 3, 4};

    QTest::newRow("empty list") << QVector<ChartPatch>() << 3 << 3 << -1 << QVector<int>() << QVector<int>();
    // Patches without a row to stand in give an empty sheet, the same as an empty list. The common
    // check has to hold for it too.
    QTest::newRow("no rows") << full(1, 2) << 0 << 2 << -1 << QVector<int>() << QVector<int>();
}

void TestChartImport::buildPatchGrid()
{
    QFETCH(QVector<ChartPatch>, patches);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(int, shortRow);
    QFETCH(QVector<int>, areas);
    QFETCH(QVector<int>, order);

    ChartSheet sheet;
    const AreaGeometry geometry{1000, 2000, 600, 650, 700, 800};
    CIODataFile::buildPatchGrid(sheet, patches, rows, columns, geometry, shortRow);
    checkSheetInvariants(sheet);
    // Five numbers describe one area in the table. This comparison has to pass before the pointer
    // below steps through the list.
    QCOMPARE(int(sheet.areaCount) * 5, areas.size());
    for (quint32 a = 0; a < sheet.areaCount; ++a) {
        const int *expected = areas.constData() + a * 5;
        QCOMPARE(sheet.areas[a].rowCount, expected[0]);
        QCOMPARE(sheet.areas[a].columnCount, expected[1]);
        QCOMPARE(sheet.areas[a].patchCount, expected[2]);
        QCOMPARE(sheet.areaGeometry[a].leftTopX, expected[3]);
        QCOMPARE(sheet.areaGeometry[a].leftTopY, expected[4]);
        // Patch size and steps are taken over from the template unchanged for each area; the
        // corner is what differs.
        QCOMPARE(sheet.areaGeometry[a].patchWidth, 600);
        QCOMPARE(sheet.areaGeometry[a].patchHeightGap, 800);
    }
    QVector<int> ids;
    for (const ChartPatch &patch : sheet.patches) {
        ids.append(patch.id);
        // The text was made from the ID, so a patch whose data got mixed up with another's on the
        // way is noticed here.
        QCOMPARE(patch.attributes, QStringLiteral("a%1").arg(patch.id));
    }
    QCOMPARE(ids, order);
}

void TestChartImport::buildPatchGridTooManyAreas()
{
    // 51 rows with a hole each: 51 single-row areas, reported but not stored past 50.
    QVector<ChartPatch> patches;
    // One patch in a grid two columns wide leaves each row incomplete. Such rows are not joined
    // even though they have the same shape, which brings the number of areas to 51.
    for (int r = 0; r < 51; ++r)
        patches.append(gridPatch(r + 1, r, 0));
    ChartSheet sheet;
    CIODataFile::buildPatchGrid(sheet, patches, 51, 2, AreaGeometry{0, 0, 600, 600, 600, 600}, -1);
    // The count tells the caller that there were too many areas. It then exceeds the number of
    // stored areas and must not be used as a bound for reading them.
    QCOMPARE(sheet.areaCount, 51u);
    QCOMPARE(sheet.patchCount, 51u);
    // Index 49 is the last area that is stored; it must still be filled correctly.
    QCOMPARE(sheet.areas[49].patchCount, 1);
}

void TestChartImport::buildPatchGridHugeDeclaredGrid()
{
    // A grid declared far larger than its patches costs no more than its patches.
    QVector<ChartPatch> patches{gridPatch(1, 0, 0), gridPatch(2, 0, 1), gridPatch(3, 1999999999, 5)};
    ChartSheet sheet;
    // The product of the two sizes is far beyond memory and beyond 32 bits, so the work must
    // follow the three patches. A step of 1 keeps the top of the last area, 1999999999, within an
    // int.
    CIODataFile::buildPatchGrid(sheet, patches, 2000000000, 2000000000, AreaGeometry{0, 0, 1, 1, 1, 1}, 7);
    QCOMPARE(sheet.areaCount, 2u);
    QCOMPARE(sheet.patchCount, 3u);
    QCOMPARE(sheet.areas[0].columnCount, 2);
}

void TestChartImport::i1ProfilerChart()
{
    ChartDefinition chart;
    // Set before the import to see afterwards that the importer left it alone.
    chart.chartName = QStringLiteral("kept");
    QCOMPARE(CIODataFile::importTextChart(chart, dataPath(QStringLiteral("i1profiler_cmyk.txt"))), 0);
    // This import keeps the chart's other fields.
    QCOMPARE(chart.chartName, QStringLiteral("kept"));
    QCOMPARE(chart.sheetCount, 1u);
    QCOMPARE(chart.chartPatchCount, 6);
    const ChartSheet &sheet = chart.sheets.first();
    checkSheetInvariants(sheet);
    // Two columns of 600 plus a margin of 500 on either side give 2200. The height follows in the
    // same way from three rows: 2800.
    QCOMPARE(sheet.width, 2 * 600 + 1000);
    QCOMPARE(sheet.height, 3 * 600 + 1000);
    QCOMPARE(sheet.areaCount, 1u);
    QCOMPARE(sheet.areas[0].rowCount, 3);
    QCOMPARE(sheet.areas[0].columnCount, 2);
    QCOMPARE(sheet.areaGeometry[0].leftTopX, 500);
    const ChartPatch *last = findPatch(sheet, 6);
    // Guards the pointer, because the following lines read through it.
    QVERIFY(last);
    // Strips run down the sheet: with three rows, patch 6 has the index 5 = 1 * 3 + 2, so it
    // stands in the second column and the third row.
    QCOMPARE(last->row, 2);
    QCOMPARE(last->column, 1);
    QCOMPARE(last->colorFormat, 2);
    QCOMPARE(last->deviceValues[1], 30.0f);
    QCOMPARE(last->deviceValues[3], 5.0f);
    QCOMPARE(findPatch(sheet, 3)->column, 0);
}

// A table row replaces one snippet of i1profiler_cmyk.txt. What differs between the rows is the
// place where the import gives up, and with it the code: 70008 for the field counts 11 and 4,
// 70018 for the other refusals.
void TestChartImport::textChartVariants_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sheets");
    // An unknown instrument hands the file to the iSis reader, which finds the grid by itself.
    QTest::newRow("unknown instrument") << QStringLiteral("\"i1Pro 2\"") << QStringLiteral("Spectro") << 0 << 1;
    QTest::newRow("i1iO") << QStringLiteral("\"i1Pro 2\"") << QStringLiteral("i1iO") << 0 << 1;
    QTest::newRow("i1iSis") << QStringLiteral("\"i1Pro 2\"") << QStringLiteral("i1iSis") << 0 << 1;
    // The channels may stand in another order in the format line. The row checks acceptance and
    // the sheet count, not which channel a value went to.
    QTest::newRow("channels out of order") << QStringLiteral("CMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K")
                                           << QStringLiteral("CMYK_K\tCMYK_C\tCMYK_M\tCMYK_Y") << 0 << 1;
    QTest::newRow("eleven fields") << QStringLiteral("NUMBER_OF_FIELDS\t6") << QStringLiteral("NUMBER_OF_FIELDS\t11")
                                   << 70008 << 0;
    QTest::newRow("four fields") << QStringLiteral("NUMBER_OF_FIELDS\t6") << QStringLiteral("NUMBER_OF_FIELDS\t4")
                                 << 70008 << 0;
    QTest::newRow("no field count") << QStringLiteral("NUMBER_OF_FIELDS\t6") << QStringLiteral("NUMBER_OF_FIELDS\tsix")
                                    << 70018 << 0;
    // Unlike the count of 11, this one is answered with the same code as a count that is no
    // number.
    QTest::newRow("huge field count") << QStringLiteral("NUMBER_OF_FIELDS\t6")
                                      << QStringLiteral("NUMBER_OF_FIELDS\t2000000000") << 70018 << 0;
    // The test file has the format block first and the number of sets after it. Swapping the two
    // leaves the same lines in the file, yet the import refuses it, so the order of these parts
    // matters.
    const QString format = QStringLiteral("BEGIN_DATA_FORMAT\nSAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\n"
                                          "END_DATA_FORMAT\n");
    QTest::newRow("sets before format") << format + QStringLiteral("NUMBER_OF_SETS\t6\n")
                                        << QStringLiteral("NUMBER_OF_SETS\t6\n") + format << 70018 << 0;
    QTest::newRow("sets missing") << QStringLiteral("NUMBER_OF_SETS\t6") << QStringLiteral("SETS\t6") << 70018 << 0;
    QTest::newRow("wrong name column") << QStringLiteral("SAMPLE_ID\tSAMPLE_NAME") << QStringLiteral("SAMPLE_ID\tNAME")
                                       << 70018 << 0;
    QTest::newRow("bad value") << QStringLiteral("B2\t0\t20") << QStringLiteral("B2\t0\tx") << 70018 << 0;
    QTest::newRow("short row") << QStringLiteral("5\tB2\t0\t20\t0\t0") << QStringLiteral("5\tB2\t0") << 70018 << 0;
    QTest::newRow("missing location") << QStringLiteral("5\tB2\t0\t20\t0\t0") << QStringLiteral("5") << 70018 << 0;
    // An END_DATA right behind the start closes the block before the first row, and a chart
    // without rows is refused.
    QTest::newRow("no data") << QStringLiteral("BEGIN_DATA\n") << QStringLiteral("BEGIN_DATA\nEND_DATA\n") << 70018 << 0;
}

void TestChartImport::textChartVariants()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, result);
    QFETCH(int, sheets);
    QString text = readText(dataPath(QStringLiteral("i1profiler_cmyk.txt")));
    // Without this check a snippet that no longer matches the data file would leave the text
    // unchanged, and the row would test the original file under a wrong name.
    QVERIFY(text.contains(from));
    text.replace(from, to);
    ChartDefinition chart;
    QCOMPARE(CIODataFile::importTextChart(chart, writeTemp(m_dir, QStringLiteral("variant.txt"), text)), result);
    QCOMPARE(int(chart.sheetCount), sheets);
    QCOMPARE(chart.sheets.size(), sheets);
    for (const ChartSheet &sheet : chart.sheets)
        checkSheetInvariants(sheet);
}

void TestChartImport::isisChartWithLayoutInfo()
{
    ChartDefinition chart;
    QCOMPARE(CIODataFile::importTextChart(chart, dataPath(QStringLiteral("isis_info.txt"))), 0);
    QCOMPARE(chart.chartOption, 1);
    QCOMPARE(chart.recog, 4);
    QCOMPARE(chart.sheetCount, 1u);
    const ChartSheet &sheet = chart.sheets.first();
    checkSheetInvariants(sheet);
    // The patch size comes from the layout text in the file: 650 wide, so two columns and the
    // margins make 2 * 650 + 1000 = 2300. The step in y is 650 as well, which means that the
    // patches touch.
    QCOMPARE(sheet.width, 2 * 650 + 1000);
    QCOMPARE(sheet.height, 4 * 650 + 1000);
    QCOMPARE(sheet.areaGeometry[0].patchWidth, 650);
    QCOMPARE(sheet.areaGeometry[0].patchHeightGap, 650);
    QCOMPARE(sheet.areas[0].rowCount, 4);
    QCOMPARE(sheet.areas[0].columnCount, 2);
    const ChartPatch *patch = findPatch(sheet, 6);
    // Patch 6 in strips of four: index 5 is 1 * 4 + 1, the second patch of the second strip.
    QCOMPARE(patch->row, 1);
    QCOMPARE(patch->column, 1);
    QCOMPARE(patch->colorFormat, 1);
    QCOMPARE(patch->deviceValues[2], 90.0f);
}

void TestChartImport::isisChartFromLocations()
{
    ChartDefinition chart;
    QCOMPARE(CIODataFile::importTextChart(chart, dataPath(QStringLiteral("isis_grid.txt"))), 0);
    QCOMPARE(chart.sheetCount, 1u);
    const ChartSheet &sheet = chart.sheets.first();
    checkSheetInvariants(sheet);
    // The grid is worked out from the locations, A1 to C3 here, as opposed to the test above,
    // whose file states its layout.
    QCOMPARE(sheet.areas[0].rowCount, 3);
    QCOMPARE(sheet.areas[0].columnCount, 3);
    QCOMPARE(sheet.patchCount, 9u);
    const ChartPatch *patch = findPatch(sheet, 9);
    QCOMPARE(patch->row, 2);
    QCOMPARE(patch->column, 2);
    QCOMPARE(patch->deviceValues[3], 40.0f);

    // More fields declared than the format line lists: refused, not guessed.
    QString text = readText(dataPath(QStringLiteral("isis_grid.txt")));
    text.replace(QStringLiteral("NUMBER_OF_FIELDS 6"), QStringLiteral("NUMBER_OF_FIELDS 7"));
    QCOMPARE(CIODataFile::importTextChart(chart, writeTemp(m_dir, QStringLiteral("fields.txt"), text)), 70021);
    // The chart still held the sheet of the first import. The failed one has to clear it rather
    // than leave the old sheet standing.
    QCOMPARE(chart.sheetCount, 0u);
    // Puts the right field count back, so that the next refusal comes from the shortened row
    // alone.
    text.replace(QStringLiteral("NUMBER_OF_FIELDS 7"), QStringLiteral("NUMBER_OF_FIELDS 6"));
    text.replace(QStringLiteral("9 C3 0 0 30 40"), QStringLiteral("9 C3 0 0"));
    QCOMPARE(CIODataFile::importTextChart(chart, writeTemp(m_dir, QStringLiteral("short.txt"), text)), 70021);
    QCOMPARE(CIODataFile::importTextChart(chart, m_dir.filePath(QStringLiteral("missing.txt"))), 70018);
}

void TestChartImport::csvChart()
{
    ChartDefinition chart;
    QCOMPARE(CIODataFile::importCsvChart(chart, dataPath(QStringLiteral("chart_rgb.csv"))), 0);
    QCOMPARE(chart.sheetCount, 1u);
    QCOMPARE(chart.chartPatchCount, 3);
    QCOMPARE(chart.recog, 4);
    const ChartSheet &sheet = chart.sheets.first();
    checkSheetInvariants(sheet);
    // Sizes are in hundredths of a millimetre, so this is 215.9 by 279.4 mm, the US Letter format.
    // It is fixed here and not computed from the grid as in the text charts.
    QCOMPARE(sheet.width, 21590);
    QCOMPARE(sheet.height, 27940);
    QCOMPARE(sheet.areaGeometry[0].leftTopX, 400);
    QCOMPARE(sheet.areaGeometry[0].leftTopY, 0);
    QCOMPARE(sheet.areas[0].columnCount, 3);
    // CSV patches run along the row, so the second line of data stands in column 1.
    QCOMPARE(sheet.patches.at(1).column, 1);
    // RGB values may have decimals; they are kept and not rounded to whole numbers.
    QCOMPARE(sheet.patches.at(1).deviceValues[1], 128.5f);
    QCOMPARE(CIODataFile::importCsvChart(chart, m_dir.filePath(QStringLiteral("missing.csv"))), 70001);
}

// A row takes 34 patches and a sheet 41 rows, 41 * 34 = 1394 in all. Complete rows share an area,
// and a last row that is not full gets its own.
void TestChartImport::csvLayout_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QVector<int>>("areas"); // per sheet: area count, then rows, columns per area
    QTest::newRow("40") << 40 << QVector<int>{2, 1, 34, 1, 6};
    QTest::newRow("34") << 34 << QVector<int>{1, 1, 34};
    // 100 = 2 * 34 + 32, so the two complete rows form one area and the 32 patches left over the
    // second.
    QTest::newRow("100") << 100 << QVector<int>{2, 2, 34, 1, 32};
    QTest::newRow("1394") << 1394 << QVector<int>{1, 41, 34};
    // One patch more than a sheet holds: the second sheet exists just for it, with a single area
    // of one cell.
    QTest::newRow("1395") << 1395 << QVector<int>{1, 41, 34, 1, 1, 1};
}

void TestChartImport::csvLayout()
{
    QFETCH(int, lines);
    QFETCH(QVector<int>, areas);
    QString text = QStringLiteral("SAMPLE_ID,CMYK_C,CMYK_M,CMYK_Y,CMYK_K\n");
    for (int i = 1; i <= lines; ++i)
        text += QStringLiteral("%1,%2,0,0,100\n").arg(i).arg(i % 101);
    ChartDefinition chart;
    QCOMPARE(CIODataFile::importCsvChart(chart, writeTemp(m_dir, QStringLiteral("layout.csv"), text)), 0);
    QCOMPARE(chart.chartPatchCount, lines);
    int at = 0;
    int next = 1;
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        QCOMPARE(int(sheet.areaCount), areas.at(at++));
        for (quint32 a = 0; a < sheet.areaCount; ++a) {
            QCOMPARE(sheet.areas[a].rowCount, areas.at(at++));
            QCOMPARE(sheet.areas[a].columnCount, areas.at(at++));
        }
        if (sheet.areaCount == 2)
            QCOMPARE(sheet.areaGeometry[1].leftTopY, sheet.areas[0].rowCount * 600);
        for (const ChartPatch &patch : sheet.patches)
            QCOMPARE(patch.id, next++);
    }
    // The expected list must be used up. A missing sheet at the end would otherwise go unnoticed,
    // since the loop would just stop earlier.
    QCOMPARE(at, areas.size());
}

// Two codes recur: 70011 for text where a number is needed, and 70008 for numbers out of range and
// for lines or headers that do not fit.
void TestChartImport::csvErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    const QString rgb = QStringLiteral("SAMPLE_ID,RGB_R,RGB_G,RGB_B\n");
    const QString cmyk = QStringLiteral("SAMPLE_ID,CMYK_C,CMYK_M,CMYK_Y,CMYK_K\n");
    // IDs may run from 1 to 9999. The next two rows test the other end, where 10000 is refused and
    // 9999 still goes through.
    QTest::newRow("id 0") << rgb + QStringLiteral("0,1,2,3\n") << 70008;
    QTest::newRow("id 10000") << rgb + QStringLiteral("10000,1,2,3\n") << 70008;
    QTest::newRow("id 9999") << rgb + QStringLiteral("9999,1,2,3\n") << 0;
    QTest::newRow("id text") << rgb + QStringLiteral("x,1,2,3\n") << 70011;
    QTest::newRow("rgb 256") << rgb + QStringLiteral("1,256,2,3\n") << 70008;
    QTest::newRow("rgb negative") << rgb + QStringLiteral("1,-1,2,3\n") << 70008;
    // The upper limit itself is allowed; the row below shows that 100.5 is too much.
    QTest::newRow("cmyk 100") << cmyk + QStringLiteral("1,100,0,0,100\n") << 0;
    QTest::newRow("cmyk 100.5") << cmyk + QStringLiteral("1,100.5,0,0,0\n") << 70008;
    QTest::newRow("value text") << cmyk + QStringLiteral("1,a,0,0,0\n") << 70011;
    // Treated as text that is no number and not as a value out of range.
    QTest::newRow("value nan") << cmyk + QStringLiteral("1,nan,0,0,0\n") << 70011;
    QTest::newRow("short line") << cmyk + QStringLiteral("1,10,0\n") << 70008;
    // An empty line between data lines is not skipped. It counts as a line whose ID cannot be
    // read.
    QTest::newRow("empty line") << cmyk + QStringLiteral("1,0,0,0,0\n\n2,0,0,0,0\n") << 70011;
    QTest::newRow("no lines") << cmyk << 70008;
    QTest::newRow("empty file") << QString() << 70008;
    QTest::newRow("header") << QStringLiteral("ID,RGB_R,RGB_G,RGB_B\n1,1,2,3\n") << 70008;
    QTest::newRow("header one field") << QStringLiteral("SAMPLE_ID\n1\n") << 70008;
    QTest::newRow("no channels") << QStringLiteral("SAMPLE_ID,LAB_L\n1,50\n") << 70008;
    QTest::newRow("channel missing") << QStringLiteral("SAMPLE_ID,RGB_R,RGB_B\n1,1,2\n") << 70008;
    // RGB is chosen when its three channels are there, wherever they stand between other columns.
    // The CMYK_C value of 200 would be out of range, but its column is not used and does not
    // matter.
    QTest::newRow("rgb first") << QStringLiteral("SAMPLE_ID,X,RGB_R,CMYK_C,RGB_G,RGB_B\n1,0,1,200,2,3\n") << 0;
}

void TestChartImport::csvErrors()
{
    QFETCH(QString, text);
    QFETCH(int, result);
    ChartDefinition chart;
    // A refusal says at debug level which check gave up, so that a user's
    // unreadable file can be diagnosed from the log.
    static QStringList logged;
    // The list is static because a message handler is a plain function pointer, and a lambda can
    // be one only if it captures nothing. It therefore outlives a table row and has to be emptied
    // for the next.
    logged.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quorin.datafile.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { logged << message; });
    const int code = CIODataFile::importCsvChart(chart, writeTemp(m_dir, QStringLiteral("error.csv"), text));
    // Restored before the first comparison. A failing QCOMPARE returns at once and would otherwise
    // leave the handler collecting the messages of later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(code, result);
    if (result != 0) {
        QCOMPARE(chart.sheetCount, 0u);
        QVERIFY(chart.sheets.isEmpty());
        // The code is part of the expected text, "chart import 70008 in " for example, so a
        // message about some other refusal is not enough.
        const QString expected = QStringLiteral("chart import %1 in ").arg(result);
        QVERIFY2(std::any_of(logged.cbegin(), logged.cend(),
                             [&](const QString &line) { return line.startsWith(expected); }),
                 qPrintable(logged.join(QLatin1Char('\n'))));
    }
}

void TestChartImport::targetDescriptionLocations()
{
    ChartDefinition chart;
    QCOMPARE(importXml(chart, readText(dataPath(QStringLiteral("targetdescription_location.xml")))), 0);
    QCOMPARE(chart.chartName, QStringLiteral("Two page test"));
    QCOMPARE(chart.recog, 3);
    QCOMPARE(chart.sheetCount, 2u);
    QCOMPARE(chart.chartPatchCount, 12);
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        // Three patches of 600, two spaces of 100 between them and the margins: 1800 + 200 + 1000
        // = 3000. The height is 1200 + 200 + 1000 = 2400.
        QCOMPARE(sheet.width, 3 * 600 + 2 * 100 + 1000);
        QCOMPARE(sheet.height, 2 * 600 + 1 * 200 + 1000);
        QCOMPARE(sheet.areaCount, 1u);
        QCOMPARE(sheet.areas[0].rowCount, 2);
        QCOMPARE(sheet.areas[0].columnCount, 3);
        // The file gives the space between patches, the sheet keeps the step: 600 + 100 across and
        // 600 + 200 down.
        QCOMPARE(sheet.areaGeometry[0].patchWidthGap, 700);
        QCOMPARE(sheet.areaGeometry[0].patchHeightGap, 800);
    }
    // A1 is the rightmost column of the first sheet, C2 the leftmost; D1 starts sheet 2.
    const ChartPatch *a1 = findPatch(chart.sheets.at(0), 1);
    QCOMPARE(a1->row, 0);
    QCOMPARE(a1->column, 2);
    // The columns run against the letters: with three columns, A as 1 lands in column 3 - 1 = 2
    // and C as 3 in column 0. D is number 4, the first letter of the second sheet, and so is back
    // in column 2.
    const ChartPatch *c2 = findPatch(chart.sheets.at(0), 6);
    QCOMPARE(c2->row, 1);
    QCOMPARE(c2->column, 0);
    const ChartPatch *d1 = findPatch(chart.sheets.at(1), 7);
    QVERIFY(d1);
    QCOMPARE(d1->column, 2);
    QCOMPARE(findPatch(chart.sheets.at(1), 12)->deviceValues[3], 100.0f);
}

void TestChartImport::targetDescriptionStrips()
{
    ChartDefinition chart;
    QCOMPARE(importXml(chart, readText(dataPath(QStringLiteral("targetdescription_strip.xml")))), 0);
    QCOMPARE(chart.sheetCount, 1u);
    QCOMPARE(chart.chartPatchCount, 7);
    const ChartSheet &sheet = chart.sheets.first();
    checkSheetInvariants(sheet);
    QCOMPARE(sheet.areaCount, 2u);
    // Seven patches in strips of four leave three for the second strip, which is shorter and so
    // becomes an area of its own.
    QCOMPARE(sheet.areas[0].rowCount, 4);
    QCOMPARE(sheet.areas[1].rowCount, 3);
    QCOMPARE(sheet.areaGeometry[1].leftTopX, 500 + 600);
    const ChartPatch *last = findPatch(sheet, 7);
    QCOMPARE(last->area, 1);
    // Patch 7 is the third of the second strip: 7 - 4 = 3, which is row 2 counted from 0.
    QCOMPARE(last->row, 2);
    // The quoted location is dropped, so the values stand at their format positions;
    // the strip layout checks no ranges.
    QCOMPARE(last->deviceValues[0], 16.0f);
    // 300 would be refused as an RGB value in a CSV chart, where 256 is already too much.
    QCOMPARE(last->deviceValues[2], 300.0f);
}

// The two files take different ways: one is laid out by its locations, the other in strips. Across
// the table a missing element gives 70007, text instead of a number 70011, and a value or
// structure that does not fit 70006; a strip value that cannot be read also ends in 70006.
void TestChartImport::targetDescriptionVariants_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sheets");
    const QString loc = QStringLiteral("targetdescription_location.xml");
    const QString strip = QStringLiteral("targetdescription_strip.xml");
    QTest::newRow("pages 0") << loc << QStringLiteral("<pages>2</pages>") << QStringLiteral("<pages>0</pages>")
                             << 70006 << 0;
    QTest::newRow("pages -1") << loc << QStringLiteral("<pages>2</pages>") << QStringLiteral("<pages>-1</pages>")
                              << 70006 << 0;
    // The strip file accepts a page count of 0 and still yields one sheet, whereas the location
    // file is refused for the same value.
    QTest::newRow("strip pages 0") << strip << QStringLiteral("<rows>4</rows>")
                                   << QStringLiteral("<pages>0</pages><rows>4</rows>") << 0 << 1;
    QTest::newRow("strip huge pages") << strip << QStringLiteral("<rows>4</rows>")
                                      << QStringLiteral("<pages>2000000000</pages><rows>4</rows>") << 70006 << 0;
    QTest::newRow("no colour space") << loc << QStringLiteral("<colorSpace>CMYK</colorSpace>") << QString() << 70007 << 0;
    QTest::newRow("colour space 6COLOR") << loc << QStringLiteral("<colorSpace>CMYK</colorSpace>")
                                         << QStringLiteral("<colorSpace>6COLOR</colorSpace>") << 70006 << 0;
    // CMY has three channels like RGB and is read by the same way, here from a file whose columns
    // were written for RGB.
    QTest::newRow("CMY is RGB") << strip << QStringLiteral("<colorSpace>RGB</colorSpace>")
                                << QStringLiteral("<colorSpace>CMY</colorSpace>") << 0 << 1;
    QTest::newRow("no rows") << loc << QStringLiteral("<rows>2</rows>") << QString() << 70007 << 0;
    QTest::newRow("rows text") << loc << QStringLiteral("<rows>2</rows>") << QStringLiteral("<rows>two</rows>") << 70011
                               << 0;
    QTest::newRow("rows 0") << loc << QStringLiteral("<rows>2</rows>") << QStringLiteral("<rows>0</rows>") << 70006 << 0;
    // The snippet is the end of both the opening and the closing tag, so both are renamed and the
    // XML stays well formed. The refusal then comes from the missing element and not from the
    // parser.
    QTest::newRow("no definition") << strip << QStringLiteral("targetdefinition>") << QStringLiteral("other>") << 70006
                                   << 0;
    QTest::newRow("no sample id") << loc << QStringLiteral("SAMPLE_ID SAMPLE_LOC") << QStringLiteral("ID SAMPLE_LOC")
                                  << 70006 << 0;
    QTest::newRow("channel missing") << loc << QStringLiteral("CMYK_Y CMYK_K") << QStringLiteral("CMYK_Y") << 70006 << 0;
    QTest::newRow("no data") << strip << QStringLiteral("BEGIN_DATA\n") << QStringLiteral("BEGIN_DATA\nEND_DATA\n")
                             << 70006 << 0;
    QTest::newRow("no begin") << strip << QStringLiteral("BEGIN_DATA\n") << QStringLiteral("DATA\n") << 70006 << 0;
    QTest::newRow("cmyk -0.1") << loc << QStringLiteral("5 C1 5 0") << QStringLiteral("5 C1 -0.1 0") << 70006 << 0;
    QTest::newRow("value text") << loc << QStringLiteral("5 C1 5 0") << QStringLiteral("5 C1 x 0") << 70011 << 0;
    QTest::newRow("id text") << loc << QStringLiteral("5 C1 5 0") << QStringLiteral("x C1 5 0") << 70011 << 0;
    // The number of fields must match exactly; one too many is refused as well as one too few.
    QTest::newRow("field too many") << loc << QStringLiteral("5 C1 5 0 0 0") << QStringLiteral("5 C1 5 0 0 0 0")
                                    << 70006 << 0;
    QTest::newRow("field too few") << loc << QStringLiteral("5 C1 5 0 0 0") << QStringLiteral("5 C1 5 0 0") << 70006
                                   << 0;
    // Exchanges the IDs and locations of two rows, so the list reads A1, B1, A2. The run of the
    // first strip is then broken after one patch, and the grid no longer works out.
    QTest::newRow("row order breaks grid") << loc << QStringLiteral("2 A2 2 0 0 0\n3 B1")
                                           << QStringLiteral("3 B1 2 0 0 0\n2 A2") << 70006 << 0;
    // The grid has two rows, so a third patch in strip C has no place.
    QTest::newRow("row beyond grid") << loc << QStringLiteral("6 C2") << QStringLiteral("6 C3") << 70006 << 0;
    // The number 0 is accepted, and the common check confirms that the patch still ends up within
    // its area.
    QTest::newRow("location number 0") << loc << QStringLiteral("6 C2") << QStringLiteral("6 C0") << 0 << 2;
    QTest::newRow("strip short row") << strip << QStringLiteral("16 26 300") << QStringLiteral("16") << 70006 << 0;
    QTest::newRow("strip bad value") << strip << QStringLiteral("16 26 300") << QStringLiteral("16 26 x") << 70006 << 0;
    QTest::newRow("a1 selects strips") << loc << QStringLiteral("1 A1 1") << QStringLiteral("1 a1 1") << 0 << 2;
}

void TestChartImport::targetDescriptionVariants()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, result);
    QFETCH(int, sheets);
    QString text = readText(dataPath(file));
    QVERIFY(text.contains(from));
    text.replace(from, to);
    ChartDefinition chart;
    QCOMPARE(importXml(chart, text), result);
    QCOMPARE(int(chart.sheetCount), sheets);
    QCOMPARE(chart.sheets.size(), sheets);
    for (const ChartSheet &sheet : chart.sheets)
        checkSheetInvariants(sheet);
}

// Widths are scaled to hundredths with an optional unit behind them. A width that cannot be used
// is replaced by 600, which is a standard size and not an error; one that is too large to be
// represented is refused.
void TestChartImport::targetDescriptionLengths_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("result");
    QTest::newRow("5.5mm") << QStringLiteral("5.5mm") << 550 << 0;
    // A decimal comma makes the text unreadable as a number, so the standard size steps in instead
    // of 500 or 550.
    QTest::newRow("comma") << QStringLiteral("5,5") << 600 << 0;
    // 0.004 times 100 is 0.4 and rounds to 0. A patch without width is no use, so 600 takes its
    // place.
    QTest::newRow("tiny") << QStringLiteral("0.004") << 600 << 0;
    QTest::newRow("negative") << QStringLiteral("-3") << 600 << 0;
    QTest::newRow("huge") << QStringLiteral("1e300") << 0 << 70006;
}

void TestChartImport::targetDescriptionLengths()
{
    QFETCH(QString, width);
    QFETCH(int, scaled);
    QFETCH(int, result);
    QString text = readText(dataPath(QStringLiteral("targetdescription_location.xml")));
    text.replace(QStringLiteral("<patchWidth>6mm</patchWidth>"), QStringLiteral("<patchWidth>%1</patchWidth>").arg(width));
    ChartDefinition chart;
    QCOMPARE(importXml(chart, text), result);
    if (result == 0)
        QCOMPARE(chart.sheets.first().areaGeometry[0].patchWidth, scaled);
}

// The file has six patches on two sheets, four on the first and two on the second. The second
// sheet needs just one column for them.
void TestChartImport::cxfChart()
{
    ChartDefinition chart;
    QCOMPARE(importXml(chart, readText(dataPath(QStringLiteral("cxf_plus2.cxf")))), 0);
    QCOMPARE(chart.chartName, QString());
    QCOMPARE(chart.sheetCount, 2u);
    QCOMPARE(chart.chartPatchCount, 6);
    const ChartSheet &first = chart.sheets.at(0);
    checkSheetInvariants(first);
    checkSheetInvariants(chart.sheets.at(1));
    // PageWidth 0 switches to a sheet computed from the grid, with 5 mm margins.
    QCOMPARE(first.width, 2 * 650 + 1000);
    QCOMPARE(first.height, 2 * 700 + 1000);
    QCOMPARE(first.areaGeometry[0].leftTopX, 500);
    QCOMPARE(first.areas[0].rowCount, 2);
    QCOMPARE(first.areas[0].columnCount, 2);
    QCOMPARE(chart.sheets.at(1).areas[0].columnCount, 1);
    // Patches run down the columns here too: with two rows, patch 3 is the first of the second
    // column.
    const ChartPatch *third = findPatch(first, 3);
    QCOMPARE(third->row, 0);
    QCOMPARE(third->column, 1);
    // The six channels of this format are CMYK in the places 0 to 3 and the two spot colours
    // behind them.
    QCOMPARE(third->colorFormat, 4);
    QCOMPARE(third->deviceValues[1], 30.0f);
    // Spot colours go to the places of their names: Orange first, then Green.
    QCOMPARE(third->deviceValues[4], 7.0f);
    QCOMPARE(third->deviceValues[5], 70.0f);
}

void TestChartImport::cxfVariants_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("sheets");
    // Renames the opening and the closing tag together, so the text stays valid XML and it is the
    // importer that refuses it.
    QTest::newRow("no custom resources") << QStringLiteral("cc:CustomResources>") << QStringLiteral("cc:Other>") << 70013
                                         << 0;
    QTest::newRow("other instrument") << QStringLiteral("X-Rite i1iSis 2") << QStringLiteral("Spectro") << 70013 << 0;
    // Another instrument with its own layout, but the same number of sheets. An instrument that is
    // not known, as in the row above, is refused.
    QTest::newRow("i1Pro strips") << QStringLiteral("X-Rite i1iSis 2") << QStringLiteral("i1Pro") << 0 << 2;
    QTest::newRow("pages 0") << QStringLiteral("NumberPatchPages=\"2\"") << QStringLiteral("NumberPatchPages=\"0\"") << 70013
                             << 0;
    QTest::newRow("pages empty") << QStringLiteral("NumberPatchPages=\"2\"") << QStringLiteral("NumberPatchPages=\"\"")
                                 << 70013 << 0;
    QTest::newRow("pages huge") << QStringLiteral("NumberPatchPages=\"2\"")
                                << QStringLiteral("NumberPatchPages=\"2000000000\"") << 70013 << 0;
    QTest::newRow("rows missing") << QStringLiteral("NumberPatchRows=\"2\"") << QString() << 70013 << 0;
    // 0.001 becomes 0 when scaled to hundredths and is refused. The target description falls back
    // on 600 in such a case.
    QTest::newRow("patch size 0") << QStringLiteral("PatchSizeWidthValue=\"6.5\"")
                                  << QStringLiteral("PatchSizeWidthValue=\"0.001\"") << 70013 << 0;
    // The colour space promises two spot colours, so a patch with only one is incomplete.
    QTest::newRow("one spot colour")
        << QStringLiteral("<cc:SpotColor><cc:Name>Orange</cc:Name><cc:Percentage>9</cc:Percentage></cc:SpotColor>")
        << QString() << 70013 << 0;
    QTest::newRow("unknown spot name") << QStringLiteral("<cc:Name>Orange</cc:Name><cc:Percentage>9<")
                                       << QStringLiteral("<cc:Name>Blue</cc:Name><cc:Percentage>9<") << 70013 << 0;
    // Both spot colours would go to the place of Green and the place of Orange would stay empty.
    QTest::newRow("same spot twice") << QStringLiteral("<cc:Name>Orange</cc:Name><cc:Percentage>9<")
                                     << QStringLiteral("<cc:Name>Green</cc:Name><cc:Percentage>9<") << 70013 << 0;
    QTest::newRow("percentage text") << QStringLiteral("<cc:Percentage>9<") << QStringLiteral("<cc:Percentage>x<")
                                     << 70013 << 0;
    QTest::newRow("format beyond names") << QStringLiteral("ColorSpace=\"CMYK+2\"")
                                         << QStringLiteral("ColorSpace=\"CMYK+5\"") << 70013 << 0;
    QTest::newRow("format 12") << QStringLiteral("ColorSpace=\"CMYK+2\"") << QStringLiteral("ColorSpace=\"CMYK10\"")
                               << 70013 << 0;
    QTest::newRow("colour space text") << QStringLiteral("ColorSpace=\"CMYK+2\"") << QStringLiteral("ColorSpace=\"Lab\"")
                                       << 70013 << 0;
    QTest::newRow("no objects") << QStringLiteral("cc:ObjectCollection>") << QStringLiteral("cc:Collection>") << 70013
                                << 0;
    // No range is applied to the channels on this way, in contrast to the CSV import, which
    // refuses 100.5.
    QTest::newRow("cyan 250 accepted") << QStringLiteral("<cc:Cyan>20<") << QStringLiteral("<cc:Cyan>250<") << 0 << 2;
}

void TestChartImport::cxfVariants()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, result);
    QFETCH(int, sheets);
    QString text = readText(dataPath(QStringLiteral("cxf_plus2.cxf")));
    QVERIFY(text.contains(from));
    text.replace(from, to);
    ChartDefinition chart;
    QCOMPARE(importXml(chart, text), result);
    QCOMPARE(int(chart.sheetCount), sheets);
    QCOMPARE(chart.sheets.size(), sheets);
    for (const ChartSheet &sheet : chart.sheets)
        checkSheetInvariants(sheet);
}

void TestChartImport::targetConfiguration()
{
    ChartDefinition chart;
    QCOMPARE(importXml(chart, readText(dataPath(QStringLiteral("targetconfiguration.xml")))), 0);
    QCOMPARE(chart.sheetCount, 2u);
    QCOMPARE(chart.chartPatchCount, 20);
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        // Width 0: the sheet comes from the first page read, and every page keeps it.
        QCOMPARE(sheet.width, 4 * 600 + 3 * 100 + 1000);
        QCOMPARE(sheet.height, 3 * 600 + 2 * 100 + 1000);
        QCOMPARE(sheet.areaCount, 2u);
        QCOMPARE(sheet.areaGeometry[0].leftTopX, 500);
        QCOMPARE(sheet.areaGeometry[0].patchWidthGap, 700);
    }
    // Priority "Row": two full rows, then the last row with two patches at the left.
    const ChartSheet &rowSheet = chart.sheets.at(0);
    // Ten patches in four columns are 4 + 4 + 2. The two complete rows form the first area, and
    // the row with two patches the second, below them at 500 + 2 * 700 = 1900.
    QCOMPARE(rowSheet.areas[0].rowCount, 2);
    QCOMPARE(rowSheet.areas[0].columnCount, 4);
    QCOMPARE(rowSheet.areas[1].patchCount, 2);
    QCOMPARE(rowSheet.areaGeometry[1].leftTopY, 500 + 2 * 700);
    const ChartPatch *seventh = findPatch(rowSheet, 7);
    // IDs count down the columns, and the third column has no patch in the last row. The columns
    // hold 1 to 3, 4 to 6, 7 and 8, and 9 and 10, so 7 is the top patch of column 2, while 3
    // stands in the short row and thus in area 1.
    QCOMPARE(seventh->area, 0);
    QCOMPARE(seventh->row, 0);
    QCOMPARE(seventh->column, 2);
    QCOMPARE(seventh->deviceValues[1], 7.0f);
    QCOMPARE(findPatch(rowSheet, 3)->area, 1);
    // Priority "Column": the short row 1 splits the grid; second-sheet IDs follow the first sheet's.
    const ChartSheet &columnSheet = chart.sheets.at(1);
    // Here the last column is the short one: 3 + 3 + 3 + 1. The top row is complete with four
    // patches, and the two rows below have three, which makes them a second area one step lower.
    QCOMPARE(columnSheet.areas[0].rowCount, 1);
    QCOMPARE(columnSheet.areas[0].columnCount, 4);
    QCOMPARE(columnSheet.areas[1].rowCount, 2);
    QCOMPARE(columnSheet.areas[1].columnCount, 3);
    QCOMPARE(columnSheet.areaGeometry[1].leftTopY, 500 + 700);
    // The tenth patch of this page has the ID 20, because the ten of the first page come before
    // it. It is alone in the last column.
    const ChartPatch *tenth = findPatch(columnSheet, 20);
    QVERIFY(tenth);
    QCOMPARE(tenth->area, 0);
    QCOMPARE(tenth->column, 3);
    QCOMPARE(tenth->deviceValues[3], 100.0f);
    // ID 11 is the first patch of the second page, 10 + 1.
    QCOMPARE(findPatch(columnSheet, 11)->deviceValues[0], 1.0f);
}

// The two corner columns count only where the result is 0; the zeros in the refused rows are not
// compared.
void TestChartImport::targetConfigurationVariants_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("leftTopX");
    QTest::addColumn<int>("leftTopY");
    // With a page width in the file the corner is taken from the file's own margins, 2100 and
    // 1800, and no longer from the computed sheet with its 500.
    QTest::newRow("margins") << QStringLiteral("Width=\"0\"") << QStringLiteral("Width=\"210\"") << 0 << 2100 << 1800;
    QTest::newRow("bar below") << QStringLiteral("IsTop=\"True\"") << QStringLiteral("IsTop=\"False\" Width=\"210\"") << 0
                               << 500 << 500;
    QTest::newRow("duplicate page") << QStringLiteral("index=\"2\"") << QStringLiteral("index=\"1\"") << 70006 << 0 << 0;
    QTest::newRow("page 3 of 2") << QStringLiteral("index=\"2\"") << QStringLiteral("index=\"3\"") << 70006 << 0 << 0;
    // One patch names its number in another attribute than its neighbours. The two ways of
    // numbering may not be mixed.
    QTest::newRow("mixed modes") << QStringLiteral("<patchSpec index=\"10\"")
                                 << QStringLiteral("<patchSpec Patch_ID=\"10\"") << 70011 << 0 << 0;
    // Two blanks in a row give an empty value between them, which is no number. Values must be
    // separated by exactly one blank.
    QTest::newRow("two blanks") << QStringLiteral("\"0 10 0 0\"") << QStringLiteral("\"0  10 0 0\"") << 70011 << 0 << 0;
    QTest::newRow("empty values") << QStringLiteral("\"0 10 0 0\"") << QStringLiteral("\"\"") << 70011 << 0 << 0;
    QTest::newRow("value out of range") << QStringLiteral("\"0 10 0 0\"") << QStringLiteral("\"0 101 0 0\"") << 70006
                                        << 0 << 0;
    QTest::newRow("too many values") << QStringLiteral("\"0 10 0 0\"")
                                     << QStringLiteral("\"0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\"") << 70006
                                     << 0 << 0;
    QTest::newRow("patch colour space") << QStringLiteral("index=\"10\" colorSpace=\"CMYK\"")
                                        << QStringLiteral("index=\"10\" colorSpace=\"RGB\"") << 70006 << 0 << 0;
    // The page announces 10 patches, so an index of 11 points beyond them. The next row reaches
    // the same refusal from the other side, by announcing 9.
    QTest::newRow("index beyond") << QStringLiteral("index=\"10\"") << QStringLiteral("index=\"11\"") << 70006 << 0 << 0;
    QTest::newRow("id beyond total") << QStringLiteral("totalPatches=\"10\" Priority=\"Column\"")
                                     << QStringLiteral("totalPatches=\"9\" Priority=\"Column\"") << 70006 << 0 << 0;
    QTest::newRow("priority") << QStringLiteral("Priority=\"Row\"") << QStringLiteral("Priority=\"Diagonal\"") << 70006 << 0
                              << 0;
    // The snippet runs on to the priority so that it picks the page with "Row"; the grid sizes
    // alone would not tell it from the other page.
    QTest::newRow("rows 0") << QStringLiteral("Rows=\"3\" Columns=\"4\" totalPatches=\"10\" Priority=\"Row\"")
                            << QStringLiteral("Rows=\"0\" Columns=\"4\" totalPatches=\"10\" Priority=\"Row\"") << 70006 << 0
                            << 0;
    QTest::newRow("rows text") << QStringLiteral("Rows=\"3\" Columns=\"4\" totalPatches=\"10\" Priority=\"Row\"")
                               << QStringLiteral("Rows=\"x\" Columns=\"4\" totalPatches=\"10\" Priority=\"Row\"") << 70011
                               << 0 << 0;
    QTest::newRow("huge total") << QStringLiteral("totalPatches=\"10\" Priority=\"Row\"")
                                << QStringLiteral("totalPatches=\"2000000000\" Priority=\"Row\"") << 70006 << 0 << 0;
    QTest::newRow("patch width text") << QStringLiteral("patchWidth=\"6\"") << QStringLiteral("patchWidth=\"six\"") << 70011
                                      << 0 << 0;
    QTest::newRow("no design settings") << QStringLiteral("DesignSettings>") << QStringLiteral("Design>") << 70006 << 0
                                        << 0;
    QTest::newRow("no base page") << QStringLiteral("<basePageDescription") << QStringLiteral("<basePage") << 70006 << 0
                                  << 0;
    QTest::newRow("colour space") << QStringLiteral("<root colorSpace=\"CMYK\"") << QStringLiteral("<root colorSpace=\"Lab\"")
                                  << 70006 << 0 << 0;
}

void TestChartImport::targetConfigurationVariants()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, result);
    QFETCH(int, leftTopX);
    QFETCH(int, leftTopY);
    QString text = readText(dataPath(QStringLiteral("targetconfiguration.xml")));
    QVERIFY(text.contains(from));
    text.replace(from, to);
    ChartDefinition chart;
    QCOMPARE(importXml(chart, text), result);
    // A refused file has no sheets to look at, so the test ends here after checking that the chart
    // is empty.
    if (result != 0) {
        QCOMPARE(chart.sheetCount, 0u);
        return;
    }
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        QCOMPARE(sheet.areaGeometry[0].leftTopX, leftTopX);
        QCOMPARE(sheet.areaGeometry[0].leftTopY, leftTopY);
    }
}

// Makes one table row for each file in the fuzz directory. A new file is tested as soon as it lies
// there; its extension decides which importer gets it.
void TestChartImport::fuzzRegressions_data()
{
    QTest::addColumn<QString>("path");
    const QDir dir(dataPath(QStringLiteral("fuzz")));
    // Sorted by name, so that the rows come in the same order on different file systems.
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    // An absent or empty directory has to show up as a failure, because the loop below would then
    // add no rows and nothing would be tested.
    QVERIFY(!files.isEmpty());
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << dir.filePath(file);
}

void TestChartImport::fuzzRegressions()
{
    QFETCH(QString, path);
    ChartDefinition chart;
    int result = 0;
    if (path.endsWith(QLatin1String(".txt")))
        result = CIODataFile::importTextChart(chart, path);
    else if (path.endsWith(QLatin1String(".csv")))
        result = CIODataFile::importCsvChart(chart, path);
    else
        result = importXml(chart, readText(path));
    // Any refusal will do, including the -1 and -2 of importXml(). What counts is that the import
    // returns and leaves an empty chart behind.
    QVERIFY(result != 0);
    QCOMPARE(chart.sheetCount, 0u);
    QVERIFY(chart.sheets.isEmpty());
}

// The result column belongs to the complete import at the end of the test. The steps before it,
// from the header to the list of patches, are expected to work for each of these files, also for
// those the layout refuses.
void TestChartImport::argyllLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("colorFormat");
    QTest::addColumn<int>("result");
    // The strip grid is measured from the locations: ECI2002 lists them in random
    // order, ECI2002R has more strips than the single-letter series, CMP_Digital_Target
    // runs row by row and ColorCheckerSG writes A01. FograStrip3 and ColorChecker
    // declare more fields than their format lines list. All of them fail cleanly.
    QTest::newRow("ECI2002.ti2") << QStringLiteral("ECI2002.ti2") << 2 << 70021;
    QTest::newRow("ECI2002R.ti2") << QStringLiteral("ECI2002R.ti2") << 2 << 70021;
    QTest::newRow("CMP_Digital_Target-4.ti2") << QStringLiteral("CMP_Digital_Target-4.ti2") << 1 << 70021;
    QTest::newRow("ColorCheckerSG.ti2") << QStringLiteral("ColorCheckerSG.ti2") << 1 << 70021;
    QTest::newRow("FograStrip2_2.ti2") << QStringLiteral("FograStrip2_2.ti2") << 2 << 0;
    QTest::newRow("FograStrip3_3.ti2") << QStringLiteral("FograStrip3_3.ti2") << 2 << 0;
    QTest::newRow("FograStrip3.ti1") << QStringLiteral("FograStrip3.ti1") << 2 << 70021;
    QTest::newRow("ColorChecker.ti2") << QStringLiteral("ColorChecker.ti2") << 1 << 70021;
}

void TestChartImport::argyllLayouts()
{
    QFETCH(QString, file);
    QFETCH(int, colorFormat);
    QFETCH(int, result);
    const QString path = kArgyllRef + QLatin1Char('/') + file;
    // A missing file skips its own row and leaves the others to run.
    if (!QFile::exists(path))
        QSKIP("argyll-ref chart layouts are not installed");

    QFile input(path);
    QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&input);
    // Has to come first, because the rows are read further down from the same stream, behind the
    // header.
    const QStringList header = CIODataFile::headerLines(stream);
    // toInt() gives 0 for a missing or unreadable count, and the next line stops the test in that
    // case.
    const int sets = CIODataFile::keywordValueInLines(header, QStringLiteral("NUMBER_OF_SETS"), QStringLiteral("\\s")).toInt();
    QVERIFY(sets > 0);
    QVector<qint32> columns(10, -1);
    qint32 format = 0;
    // The 0 has the format line read in full. The importer refuses some of these files because
    // they declare more fields than they list, and that count must not get in the way here.
    QCOMPARE(CIODataFile::dataFormatColumns(columns, format, 0, header), 0);
    QCOMPARE(format, colorFormat);
    const CIODataFile::ChartRows rows = CIODataFile::readStreamDataRows(stream, QStringLiteral("\\s"));
    QCOMPARE(rows.size(), sets);
    QVector<ChartPatch> patches;
    QCOMPARE(CIODataFile::readFormatPatches(patches, format, columns, rows), 0);
    QCOMPARE(patches.size(), sets);
    // Slot 0 holds the field of the sample ID. The condition keeps a -1 from being used as an
    // index.
    QCOMPARE(patches.first().id, rows.first().at(columns.at(0) >= 0 ? columns.at(0) : 0).toInt());

    ChartDefinition chart;
    // Opens the file a second time and runs the complete import, independent of the steps above.
    QCOMPARE(CIODataFile::importTextChart(chart, path), result);
    if (result != 0) {
        QCOMPARE(chart.sheetCount, 0u);
        QVERIFY(chart.sheets.isEmpty());
        return;
    }
    QCOMPARE(chart.chartPatchCount, sets);
    // Adds up the patches over the sheets, so a patch that the layout dropped between two pages is
    // noticed even if each sheet is consistent in itself.
    qint64 placed = 0;
    for (const ChartSheet &sheet : chart.sheets) {
        checkSheetInvariants(sheet);
        placed += sheet.patchCount;
    }
    QCOMPARE(placed, qint64(sets));
}

// The two .xml files differ in their root element, so the extension alone does not settle which
// importer is needed. Qt Test converts the plain literals to QString.
void TestChartImport::openByExtension_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV chart") << "chart_rgb.csv";
    QTest::newRow("i1Profiler text") << "i1profiler_cmyk.txt";
    QTest::newRow("CxF") << "cxf_plus2.cxf";
    QTest::newRow("TargetConfiguration") << "targetconfiguration.xml";
    QTest::newRow("targetdescription") << "targetdescription_strip.xml";
}

void TestChartImport::openByExtension()
{
    QFETCH(QString, file);
    // Goes through an engine object and its general open call instead of the static import
    // functions the other tests use, so it covers the choice of the importer.
    CIODataFile engine(nullptr);
    DataSet target;
    const QString path = QStringLiteral(QS_TEST_DATA "/") + file;
    QCOMPARE(engine.openDataFile(target, path, CIODataFile::TypeByExtension), 0);
    QVERIFY(target.chart.sheetCount > 0);
    QVERIFY(target.chart.chartPatchCount > 0);
    QCOMPARE(int(target.chart.sheets.at(0).patches.size()), int(target.chart.sheets.at(0).patchCount));
    // Opening a chart fills target.chart and leaves the data file path empty.
    QCOMPARE(target.dataFilePath, QString());
}

// Provides main() with an application object that needs no display, so the tests also run on a
// machine without a screen. The .moc file has to be included below because the Q_OBJECT class is
// defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestChartImport)
#include "tst_chartimport.moc"
