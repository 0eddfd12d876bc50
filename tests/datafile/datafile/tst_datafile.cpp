/*
 * Exercises the data file engine from outside: chart XML, binary charts, measurement streams,
 * packages, illuminant spectra and the enciphered wrapper are written, read back, damaged and read
 * again. Round trips and golden files pin down what a correct file yields. Table-driven rows feed
 * broken input and expect a particular result code, with 0 for success. One data centre and one
 * engine serve the whole run, so a test that depends on a chart, measurement, slot header or
 * spectrum mode has to set it first. Many tests also check that a refused read or write leaves
 * earlier data, paths or files as they were.
 */
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"
#include "datafile/ciodatafile.h"
#include "datafile/datafilecodec.h"
#include "datafile/datafilecodes.h"
#include "datafile/datafilelookups.h"
#include "core/illuminantspectrum.h"
#include "core/measurementdefinition.h"
#include "core/settingsdocument.h"
#include "widgets/settingtemplatedocument.h"

#include <QBuffer>
#include <QDataStream>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <sys/stat.h>

#include "../../entitybomb.h"

namespace {

// QS_TEST_DATA has to be a string literal, since it is joined with the slash at compile time. The
// name is taken as Latin-1, which suits the plain ASCII fixture names used here.
QString fixture(const char *name)
{
    return QStringLiteral(QS_TEST_DATA "/") + QLatin1String(name);
}

// Gives an empty array when the file cannot be opened, so an unreadable file looks like an empty
// one. The tests compare the bytes with a known value or parse them, which makes that case fail
// there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole content, and the QFile destructor closes the file before the caller hands the
// path to a reader. QVERIFY in a helper returns from the helper only: after a failed open the test
// is marked as failed, but the caller carries on.
void writeAll(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// A CMYK chart with two sheets, one with an image and a clip area.
ChartDefinition sampleChart()
{
    ChartDefinition chart;
    chart.kind = ChartKindNormal;
    chart.chartName = QStringLiteral("Sample ä");
    chart.uuid = QStringLiteral("{1234}");
    chart.createTime = QStringLiteral("2024-03-05T14:07:09");
    chart.measurementObjectType = QStringLiteral("reflective");
    chart.tz6Aperture = QStringLiteral("None");
    chart.tzxMode = chart.tz4Mode = chart.i1proMode = chart.i1pro2Mode = QStringLiteral("scan");
    chart.tz6RecogVerify = QStringLiteral("-1");
    chart.recog = RecognitionCoordinate;
    chart.chartOption = 1;
    chart.barcode = 1;
    chart.sheetCount = 2;
    chart.sheets.resize(2);
    // Patch ids run on across the sheets: 1 to 6 on the first, 7 to 12 on the second. A reader
    // that restarted the numbering for the second sheet would fail samePatches.
    int id = 1;
    for (int s = 0; s < 2; ++s) {
        ChartSheet &sheet = chart.sheets[s];
        sheet.width = 21000;
        sheet.height = 29700;
        sheet.areaCount = 1;
        // Two rows by three columns make six patches, the number the loops below append. The three
        // figures have to agree with the patches, because the writer refuses a patch that lies off
        // its area's grid.
        sheet.areas[0] = {2, 3, 6};
        sheet.areaGeometry[0] = {400, 1000, 600, 600, 700, 700};
        sheet.barcodeLeftTopX = 400;
        sheet.barcodeWidth = 5000;
        sheet.barcodeHeight = 800;
        // The row is the outer loop, so a patch sits at index r * 3 + c: index 5 is row 1, column
        // 2, which recognitionRequest relies on. Rows and columns count from 0 in memory.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                ChartPatch p;
                p.id = id++;
                p.row = r;
                p.column = c;
                p.colorFormat = ColorFormatCmyk;
                // The XML holds hundredths: a stored 25500 reads as 255.0. So 25.5 and 0.01 test
                // values with a fraction, 0.01 being the smallest step the file can tell from
                // zero. The third value is 100 in every patch and differs from the others, so a
                // mixed-up channel shows.
                p.deviceValues = {{float(10 * c), float(25.5 * r), 100, 0.01f}};
                p.attributes = QStringLiteral("Gamut");
                // The group differs by sheet, G0 and then G1, so patches that end up on the wrong
                // sheet do not compare as equal.
                p.group = QStringLiteral("G%1").arg(s);
                sheet.patches.append(p);
            }
        // The stored counts follow the list instead of being typed in, six for each sheet and
        // twelve for the chart. Tests that build patch id and name slots use the same twelve.
        sheet.patchCount = quint32(sheet.patches.size());
        chart.chartPatchCount += int(sheet.patchCount);
    }
    ChartSheet &first = chart.sheets[0];
    first.hasImage = 1;
    first.imageWidth = 4;
    first.imageHeight = 3;
    first.bitsPerPixel = 24;
    // Four pixels of 24 bits are 12 bytes a row, and three rows make 36. The byte count has to fit
    // the width, height and depth set above, because the readers check image data against them.
    first.imageData = QByteArray(36, 'x');
    first.imageDpi = 300;
    first.clipAreaCount = 1;
    // Eight different numbers, so that two exchanged coordinates would show; the last one is the
    // lower right y, which chartXmlRoundTrip expects to be 8.
    first.clipAreas[0] = {1, 2, 3, 4, 5, 6, 7, 8};
    return chart;
}

// Builds one sheet with two measured patches. The default of 12 image bytes fits the 2 by 2 image
// at 24 bits, 2 * 2 * 3; another number would no longer agree with the dimensions set below.
MeasurementDefinition sampleMeasurement(int imageBytes = 12)
{
    MeasurementDefinition m;
    m.name = QStringLiteral("Run");
    m.createTime = QStringLiteral("2024-03-05T14:07:09");
    // Device type 3 matters to measurementRoundTrip: for it the reader replaces the stored
    // measurement condition and illuminant, while the golden file's type 15 keeps them.
    m.deviceType = 3;
    // Exactly eight characters, as many as the stream keeps. A longer serial comes back cut, which
    // measurementRoundTrip checks with ten characters.
    m.serial = QStringLiteral("12345678");
    m.measuredCount = 2;
    m.option1 = 1;
    m.sheetBarcode = QStringLiteral("BC");
    m.auxText = QStringLiteral("aux");
    m.chartFile = QStringLiteral("chart.cdx");
    m.sheetCount = 1;
    MeasurementSheet sheet;
    sheet.imageWidth = 2;
    sheet.imageHeight = 2;
    sheet.imageBitsPerPixel = 24;
    sheet.image = QByteArray(imageBytes, 'i');
    sheet.sheetIndex = 0;
    sheet.imageDpi = 300;
    for (int i = 0; i < 2; ++i) {
        MeasuredPatch p;
        p.index = i;
        p.column = i;
        p.pointX = 100 * i;
        // Zero is a genuine reading and -1 marks the absence of one, as the golden measurement
        // shows. Patch 0 therefore stays entirely zero and must still count as measured.
        p.raw.fill(0.0f);
        // Patch 0 gets 0 and patch 1 gets 0.25. A float holds 0.25 exactly, so the tests can
        // compare for equality after a round trip.
        p.raw[40] = 0.25f * i;
        p.colorFormat = 2;
        p.deviceValues[0] = 50;
        sheet.patches.append(p);
    }
    sheet.patchCount = sheet.patches.size();
    sheet.measuredCount = 2;
    m.sheets.append(sheet);
    return m;
}

// Compares what identifies and colours a patch, in list order, and leaves out the sheet's
// geometry, image and barcode. The sizes are compared first, because the loop indexes both lists
// with the same counter.
bool samePatches(const ChartSheet &a, const ChartSheet &b)
{
    if (a.patches.size() != b.patches.size())
        return false;
    for (int i = 0; i < a.patches.size(); ++i) {
        const ChartPatch &p = a.patches[i];
        const ChartPatch &q = b.patches[i];
        if (p.id != q.id || p.row != q.row || p.column != q.column || p.colorFormat != q.colorFormat
            || p.attributes != q.attributes || p.group != q.group)
            return false;
        // A value rounded to hundredths is off by at most 0.005, and the limit of 0.006 leaves a
        // little room for float error. Only the first four values are compared, enough for CMYK.
        for (int k = 0; k < 4; ++k)
            if (qAbs(p.deviceValues[k] - q.deviceValues[k]) > 0.006f)
                return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to build the rows of its namesake. Helpers such as everyReaderRefuses stand in the plain
// private section so that they are not run as tests.
class TestDataFile : public QObject
{
    Q_OBJECT

private:
    // Removed with its content when the test object goes. Rows of one test often reuse a file name
    // in it, so each row writes its file before reading it.
    QTemporaryDir m_dir;
    // Made in initTestCase and deleted in cleanupTestCase; in between its contents carry over from
    // one test to the next.
    CQSDataCenter *m_dc = nullptr;
    // Comes from CIODataFile::attach on the data centre above. The tests do not delete it
    // themselves; cleanupTestCase deletes the data centre only.
    CIODataFile *m_engine = nullptr;
    // Only builds the name and creates nothing, so it also serves for files that are expected not
    // to exist.
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Writes `xml` (enciphered or not) as `stem`.xml and checks that the chart reader,
    // the encipherer and the setting templates refuse it with `code`, or for code 400
    // the package reader alone.
    void everyReaderRefuses(const QString &stem, const QByteArray &xml, bool enciphered, int code)
    {
        const QString file = path(stem + QStringLiteral(".xml"));
        // saveEnciphered takes text, so the bytes pass through UTF-8 decoding on the way, while
        // the plain branch writes them untouched. The QVERIFY calls end this helper alone, which
        // is why callers ask currentTestFailed() before they go on.
        if (enciphered)
            QVERIFY(MaybeEncryptedFile::saveEnciphered(QString::fromUtf8(xml), file));
        else
            writeAll(file, xml);
        // 400 is the package reader's code for content it cannot parse. The other readers have
        // nothing to say about a package, so the row ends here.
        if (code == 400) {
            QCOMPARE(m_engine->readPackage(file), code);
            return;
        }
        ChartDefinition chart;
        QCOMPARE(m_engine->readChartXml(chart, file), code);
        // A refused document must not leave half a chart behind, so the definition has no sheets
        // after the failure.
        QCOMPARE(chart.sheets.size(), 0);
        // The target has a name of its own, so its absence proves that encipherFile refused the
        // document before creating any output.
        const QString copy = path(stem + QStringLiteral("-enciphered.xml"));
        QVERIFY(!MaybeEncryptedFile::encipherFile(file, copy));
        QVERIFY(!QFile::exists(copy));
        SettingTemplateDocument settings;
        QVERIFY(!settings.load(file));
    }

private slots:
    void initTestCase()
    {
        // Makes QStandardPaths answer with test folders, so the run keeps away from the user's own
        // settings. It comes before the data centre is built, and so does the application name,
        // since both influence the standard paths.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        QVERIFY(m_dir.isValid());
        m_dc = new CQSDataCenter(nullptr);
        m_engine = CIODataFile::attach(m_dc);
        // The tests reach for slotHeaders[1] directly, so the entry has to exist before the first
        // of them runs.
        m_dc->slotHeaders.resize(2);
    }
    void cleanupTestCase() { delete m_dc; }

    void lengths()
    {
        // The result is the scaled whole number: 0.125 with two decimals is 12.5 and gives 13,
        // while -12.5 gives -12. Halves go towards plus infinity in both cases. 0.125 is exact in
        // binary, so this really is a tie.
        QCOMPARE(roundToDecimals(0.125, 2), 13);
        QCOMPARE(roundToDecimals(-0.125, 2), -12);
        // Lengths are hundredths of a millimetre for unit 0: 300 pixels at 300 dpi are one inch,
        // which is 2540. The next line takes the same figures back.
        QCOMPARE(pixelsToLength(0, 300, 300), 2540);
        QCOMPARE(lengthToPixels(0, 2540, 300), 300.0);
        // Unit 1 is thousandths of an inch: 8268 * 2.54 is 21000.72, which would round to 21001
        // but snaps to the nearby 21000. 8269 gives 21003.26, lies too far off and stays 21003. In
        // unit 0 the length comes back unchanged.
        QCOMPARE(snapLength(1, 8268, 21000, 0), 21000);
        QCOMPARE(snapLength(1, 8269, 21000, 0), 21003);
        QCOMPARE(snapLength(0, 12345, 1, 2), 12345);
        // A4 is found at index 4 from either unit, as 8268 by 11693 thousandths of an inch or
        // 21000 by 29700 hundredths of a millimetre. A size that fits no known paper gives 8.
        QCOMPARE(paperSizeIndex(1, 8268, 11693), 4);
        QCOMPARE(paperSizeIndex(0, 21000, 29700), 4);
        QCOMPARE(paperSizeIndex(0, 1, 1), 8);
        QCOMPARE(dpiOrDefault(0), 150);
        QCOMPARE(dpiOrDefault(72), 72);
        // Fifty areas are the limit and 51 is refused. The binary chart test meets the same
        // boundary with the same code.
        QCOMPARE(validateAreaCount(50), 0);
        QCOMPARE(validateAreaCount(51), 80005);
        // As an unsigned number this is 4294967295, which a signed 32-bit field would read as -1.
        // The check refuses it although the argument's type has no sign.
        QCOMPARE(validateNotNegative(quint32(-1)), 80005);
        QCOMPARE(customPaperWidthLimit(), 31900);
        QCOMPARE(customPaperHeightLimit(), 146100);

        ChartDefinition chart;
        chart.unit = LengthUnitInch;
        chart.sheetCount = 1;
        chart.sheets.resize(1);
        chart.sheets[0].width = 8500;
        chart.sheets[0].height = 11000;
        // 8500 thousandths of an inch times 2.54 is 21590, and 11000 gives 27940. The conversion
        // also sets the unit to 0, which is what tells a later call that nothing is left to do.
        convertChartToMillimetres(chart);
        QCOMPARE(chart.sheets[0].width, 21590);
        QCOMPARE(chart.sheets[0].height, 27940);
        QCOMPARE(chart.unit, 0);
        // Calling it again has to change nothing. Without the unit check the width would grow from
        // 21590 to about 54839.
        convertChartToMillimetres(chart);
        QCOMPARE(chart.sheets[0].width, 21590);
    }

    void recognitionRequest()
    {
        ChartDefinition chart = sampleChart();
        PatchRecognitionRequest request;
        PatchMap map;
        map.capacity = 5; // differs from the sheet's six patches
        map.entries.resize(5);
        // A map of the wrong size is no error: the call returns 0 and fills the request, but
        // leaves the map alone. That is why entry 0 still has its zero values below, although the
        // sheet's third device value is 100.
        QCOMPARE(fillRecognitionRequest(request, map, chart.sheets[0]), 0);
        QCOMPARE(request.patchCount, 6u);
        QCOMPARE(request.hasImage, 1);
        QCOMPARE(map.entries[0].area, 0);
        QCOMPARE(map.rgbFlag, 0);
        QCOMPARE(map.entries[0].value2, 0.0f);

        PatchMap full;
        full.capacity = 6;
        full.entries.resize(6);
        PatchRecognitionRequest second;
        // Takes away the pixels while the sheet's hasImage flag stays 1. The request has to follow
        // the data and not the flag, and it drops the clip area along with the image.
        chart.sheets[0].imageData.clear();
        (void)fillRecognitionRequest(second, full, chart.sheets[0]); // the fields it fills are what is checked
        QCOMPARE(second.hasImage, 0);
        QCOMPARE(second.clipAreaCount, 0u);
        QCOMPARE(full.rgbFlag, 0);
        // Entry 5 is the sixth patch, row 1 and column 2. Its value2 is 100, the third device
        // value that sampleChart gives to every patch, so the map follows the order of the patch
        // list.
        QCOMPARE(full.entries[5].column, 2);
        QCOMPARE(full.entries[5].value2, 100.0f);
    }

    // Without the suffix flag a name such as 10COLOR gives its number less two: 10 becomes 8 and
    // 16 becomes 14, in either letter case, while 4 and 17 are refused. With the flag the digits
    // at the end count plus two: C3 gives 5 and Ink12 gives 14. A result of 0 means that no format
    // was recognised.
    void parseColorFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("suffix");
        QTest::addColumn<int>("format");
        QTest::newRow("rgb") << "RGB" << false << 1;
        QTest::newRow("cmyk") << "CMYK" << false << 2;
        QTest::newRow("10COLOR") << "10COLOR" << false << 8;
        QTest::newRow("16color") << "16color" << false << 14;
        QTest::newRow("17COLOR") << "17COLOR" << false << 0;
        QTest::newRow("4COLOR") << "4COLOR" << false << 0;
        QTest::newRow("suffix 12") << "Ink12" << true << 14;
        QTest::newRow("suffix 3") << "C3" << true << 5;
        QTest::newRow("suffix letter") << "Ink" << true << 0;
    }
    void parseColorFormat()
    {
        QFETCH(QString, text);
        QFETCH(bool, suffix);
        QFETCH(int, format);
        QCOMPARE(CIODataFile::parseColorFormat(text, suffix), format);
    }

    void chartXmlRoundTrip()
    {
        const ChartDefinition chart = sampleChart();
        const QString file = path("chart.cdx");
        // The non-ASCII letter in the sample's chart name also makes this a check of the text
        // encoding.
        QCOMPARE(m_engine->writeChartDefinition(file, chart, false), 0);
        ChartDefinition read;
        QCOMPARE(m_engine->readChartXml(read, file), 0);
        QCOMPARE(read.sheetCount, 2u);
        QCOMPARE(read.chartName, chart.chartName);
        QCOMPARE(read.recog, int(RecognitionCoordinate));
        QCOMPARE(read.chartPatchCount, 12);
        QCOMPARE(read.chartOption, 1);
        QVERIFY(samePatches(read.sheets[0], chart.sheets[0]));
        QVERIFY(samePatches(read.sheets[1], chart.sheets[1]));
        QCOMPARE(read.sheets[0].imageData, chart.sheets[0].imageData);
        QCOMPARE(read.sheets[0].clipAreas[0].rightBottomY, 8);
        QCOMPARE(read.sheets[0].barcodeWidth, 5000);
        // chartAttribute is static and fetches one attribute from the path alone, without the
        // engine or a chart definition. Below it has to work on the enciphered file as well.
        QCOMPARE(CIODataFile::chartAttribute(file, QStringLiteral("UUID")), QStringLiteral("{1234}"));

        // The enciphered form reads the same.
        const QString enciphered = path("chart_enc.cdx");
        QVERIFY(MaybeEncryptedFile::encipherFile(file, enciphered));
        // The element name must not be readable in the file. This shows that the copy really was
        // enciphered, so the read that follows goes through the deciphering path.
        QVERIFY(!readAll(enciphered).contains("Chart"));
        ChartDefinition again;
        QCOMPARE(m_engine->readChartXml(again, enciphered), 0);
        QVERIFY(samePatches(again.sheets[1], chart.sheets[1]));
        QCOMPARE(CIODataFile::chartAttribute(enciphered, QStringLiteral("UUID")), QStringLiteral("{1234}"));
    }

    // A chart name read from another file may hold characters XML 1.0 cannot hold: the
    // written chart stays well-formed and reads back with them replaced.
    void chartXmlOfControlCharacters()
    {
        ChartDefinition chart = sampleChart();
        // The space after \x1F ends the hex escape; a hex digit there would be taken into it. Each
        // of the two control characters becomes a space, so together with the space already
        // present the result has three, and U+FFFE becomes U+FFFD.
        chart.chartName = QStringLiteral("Chart\x01\x1F name") + QChar(0xFFFE);
        const QString file = path("controls.cdx");
        QCOMPARE(m_engine->writeChartDefinition(file, chart, false), 0);
        QXmlStreamReader xml(readAll(file));
        // The stream reader finds errors only as it moves on, so the document has to be read to
        // its end before hasError() says anything about all of it.
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        ChartDefinition read;
        QCOMPARE(m_engine->readChartXml(read, file), 0);
        QCOMPARE(read.chartName, QStringLiteral("Chart   name") + QChar(QChar::ReplacementCharacter));
        QVERIFY(samePatches(read.sheets[0], chart.sheets[0]));
    }

    void chartXmlInch()
    {
        // The lengths are thousandths of an inch, picked so that their metric counterparts are
        // round. The unit is named only once, in the Chart element, and applies to the sheet, the
        // barcode and the area alike.
        const QByteArray xml =
            "<?xml version=\"1.0\"?><Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"05.00\">"
            "<Chart Kind=\"Normal\" SheetCount=\"1\" ChartPatchCount=\"1\" UNIT=\"1\" Barcode=\"0\">"
            "<Sheet Page=\"1\" AreaCount=\"1\" PatchCount=\"1\" Width=\"8268\" Height=\"11693\" BarcodeLeftTopX=\"157\""
            " BarcodeLeftTopY=\"0\" BarcodeWidth=\"1000\" BarcodeHeight=\"100\">"
            "<Area Number=\"1\" PatchCount=\"1\" RowCount=\"1\" ColumnCount=\"1\" LeftTopX=\"157\" LeftTopY=\"0\""
            " PatchWidth=\"236\" PatchHeight=\"236\" PatchWidthGap=\"252\" PatchHeightGap=\"252\">"
            "<Patch ID=\"1\" Column=\"1\" Row=\"1\" ColorFormat=\"RGB\" ColorValue1=\"25500\" ColorValue2=\"0\" ColorValue3=\"0\"/>"
            "</Area></Sheet></Chart></Data>";
        const QString file = path("inch.cdx");
        writeAll(file, xml);
        ChartDefinition chart;
        QCOMPARE(m_engine->readChartXml(chart, file), 0);
        QCOMPARE(chart.unit, 0);
        QCOMPARE(chart.sheets[0].width, 21000);
        QCOMPARE(chart.sheets[0].height, 29700);
        // 157 * 2.54 is 398.78 and 236 * 2.54 is 599.44. The expected 400 and 600 show that the
        // conversion snaps to a near round size instead of merely rounding to 399 and 599.
        QCOMPARE(chart.sheets[0].areaGeometry[0].leftTopX, 400);
        QCOMPARE(chart.sheets[0].areaGeometry[0].patchWidth, 600);
        QCOMPARE(chart.sheets[0].barcodeWidth, 2540);
        QCOMPARE(chart.sheets[0].patches[0].deviceValues[0], 255.0f);
        // A chart read in inches is written in millimetres with UNIT 0. Had the old unit been kept
        // beside the new lengths, the next read would convert them a second time.
        const QString back = path("inch_back.cdx");
        QCOMPARE(m_engine->writeChartDefinition(back, chart, false), 0);
        QCOMPARE(CIODataFile::chartAttribute(back, QStringLiteral("UNIT")), QStringLiteral("0"));
    }

    void chartXmlHostile_data()
    {
        QTest::addColumn<QByteArray>("chartSection");
        QTest::addColumn<int>("code");
        // The upper-case VALUE is the placeholder that the lambda below replaces.
        // QByteArray::replace respects case, so the attribute names ColorValue1 to ColorValue4 are
        // left alone.
        const QByteArray patch = "<Patch ID=\"1\" Column=\"1\" Row=\"1\" ColorFormat=\"CMYK\" ColorValue1=\"0\" "
                                 "ColorValue2=\"0\" ColorValue3=\"0\" ColorValue4=\"VALUE\"/>";
        // Builds a chart of one sheet, one area and one patch that is valid apart from its
        // arguments, so a row differs from the accepted one in a single respect. The image element
        // goes behind the area, inside the sheet.
        auto chart = [&](const QByteArray &sheetCount, const QByteArray &value, const QByteArray &image = QByteArray()) {
            QByteArray p = patch;
            p.replace("VALUE", value);
            return "<Chart Kind=\"Normal\" SheetCount=\"" + sheetCount + "\" ChartPatchCount=\"1\" UNIT=\"0\" Barcode=\"0\">"
                   "<Sheet Page=\"1\" AreaCount=\"1\" PatchCount=\"1\" Width=\"1\" Height=\"1\" BarcodeLeftTopX=\"0\" "
                   "BarcodeLeftTopY=\"0\" BarcodeWidth=\"0\" BarcodeHeight=\"0\"><Area Number=\"1\" PatchCount=\"1\" "
                   "RowCount=\"1\" ColumnCount=\"1\" LeftTopX=\"0\" LeftTopY=\"0\" PatchWidth=\"1\" PatchHeight=\"1\" "
                   "PatchWidthGap=\"1\" PatchHeightGap=\"1\">" + p + "</Area>" + image + "</Sheet></Chart>";
        };
        QTest::newRow("valid") << chart("1", "10000") << 0;
        // A CMYK value ends at 100.00, stored as 10000, so 10001 is the first one refused. Text
        // that is no number has its own code, 70011.
        QTest::newRow("value out of range") << chart("1", "10001") << 70005;
        QTest::newRow("value not a number") << chart("1", "x") << 70011;
        // The attribute promises 2147483647 sheets while only one follows. The count has to be
        // judged against the document rather than believed.
        QTest::newRow("huge sheet count") << chart("2147483647", "0") << 70005;
        QTest::newRow("no sheets") << chart("0", "0") << 70005;
        QTest::newRow("bad base64") << chart("1", "0", "<Image Width=\"1\" Height=\"1\" BitPerPixel=\"24\" ImageDPI=\"0\" ClipAreaCount=\"0\">!!!!</Image>") << 70005;
        // 65535 * 65535 pixels of four bytes are 17179344900 bytes, more than a 32-bit size can
        // hold, and the text supplies three. The size has to be computed in a wider type and
        // compared with the data.
        QTest::newRow("huge image") << chart("1", "0", "<Image Width=\"65535\" Height=\"65535\" BitPerPixel=\"32\" ImageDPI=\"0\" ClipAreaCount=\"0\">AAAA</Image>") << 70005;
        QTest::newRow("no chart") << QByteArray() << 70005;
        // A grid of 2^31 x 2^31 cells for one patch: saving it walked every cell.
        QTest::newRow("huge grid") << QByteArray(chart("1", "0")).replace("RowCount=\"1\" ColumnCount=\"1\"",
                                                                          "RowCount=\"2147483647\" ColumnCount=\"2147483647\"")
                                   << 70005;
        // Replaces the row count only; the column count stays 1, so the negative sign alone has to
        // cause the refusal.
        QTest::newRow("negative grid") << QByteArray(chart("1", "0")).replace("RowCount=\"1\"", "RowCount=\"-1\"")
                                       << 70005;
        // 1/1000 inch that would overflow as 1/100 mm.
        QByteArray inch = chart("1", "0");
        // The untouched inch chart is accepted in the next line, so the refusals after it come
        // from the overflow and not from the unit.
        inch.replace("UNIT=\"0\"", "UNIT=\"1\"");
        QTest::newRow("inch chart") << inch << 0;
        // 2000000000 * 2.54 is 5080000000, beyond the 2147483647 that fits 32 bits. The pattern
        // also matches the end of PatchWidth, so the sheet and the patch both get the large width.
        QTest::newRow("inch width overflows") << QByteArray(inch).replace("Width=\"1\"", "Width=\"2000000000\"") << 70005;
        // The lower bound counts too: -900000000 * 2.54 is -2286000000, below the smallest 32-bit
        // number. The value itself fits and only its converted form does not.
        QTest::newRow("inch gap overflows") << QByteArray(inch).replace("PatchHeightGap=\"1\"", "PatchHeightGap=\"-900000000\"")
                                            << 70005;
    }
    void chartXmlHostile()
    {
        QFETCH(QByteArray, chartSection);
        QFETCH(int, code);
        const QString file = path("hostile.cdx");
        writeAll(file, "<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"05.00\">" + chartSection
                           + "</Data>");
        ChartDefinition chart;
        QCOMPARE(m_engine->readChartXml(chart, file), code);
        // Every refused row must end without sheets, even when the error lies in the last patch or
        // behind it in the image.
        if (code != 0)
            QCOMPARE(chart.sheets.size(), 0);
    }

    void chartXmlRoots_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("code");
        // The three failures of the root element have separate codes: a foreign identifier gives
        // 70004, a version without a point 70005, and a version whose minor part is no number
        // 70011.
        QTest::newRow("measurement identifier")
            << QByteArray("<Data Application=\"QUORINtools\" Identifier=\"Measurement\" Version=\"05.00\"/>") << 70004;
        QTest::newRow("version without minor number")
            << QByteArray("<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"5\"/>") << 70005;
        QTest::newRow("version 5.x")
            << QByteArray("<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"5.x\"/>") << 70011;
        // The first element can still be read, so the file opens and the parser reports 70002.
        QTest::newRow("not well-formed") << QByteArray("<Data><") << 70002;
        // Gives 70001, the code for a file that cannot be opened: as encipheredDetection shows,
        // MaybeEncryptedFile declines a root element it does not know before the chart reader sees
        // anything.
        QTest::newRow("other root") << QByteArray("<Other/>") << 70001;
    }
    void chartXmlRoots()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, code);
        const QString file = path("root.cdx");
        writeAll(file, xml);
        ChartDefinition chart;
        QCOMPARE(m_engine->readChartXml(chart, file), code);
    }

    // A code names one failure: within the engine's codes and within the chart imports'
    // codes no value has two meanings.
    void resultCodesAreOneSpace()
    {
// Pairs an enumerator's own spelling with its number, so a clash is reported by name. The lists
// are kept by hand: a new code is checked only once it has been added to one of them.
#define CODE(space, name) qMakePair(QByteArray(#name), int(space::name))
        using Codes = QVector<QPair<QByteArray, int>>;
        const Codes engine = {
            CODE(DataFileCode, RipDataUnusable), CODE(DataFileCode, CorrectionNotBuilt),
            CODE(DataFileCode, PackageCannotOpen), CODE(DataFileCode, PackageNotXml),
            CODE(DataFileCode, PackageHeader), CODE(DataFileCode, PackageVersionEmpty),
            CODE(DataFileCode, PackageFormatEmpty), CODE(DataFileCode, PackageChartSection),
            CODE(DataFileCode, PackageChartFormat), CODE(DataFileCode, PackageChartData),
            CODE(DataFileCode, PackageChartEmpty), CODE(DataFileCode, PackageChartRejected),
            CODE(DataFileCode, PackageSection), CODE(DataFileCode, CannotOpen),
            CODE(DataFileCode, NotWellFormed), CODE(DataFileCode, CannotWrite),
            CODE(DataFileCode, UnknownXmlRoot), CODE(DataFileCode, ChartStructure),
            CODE(DataFileCode, IlluminantMode), CODE(DataFileCode, IlluminantShape),
            CODE(DataFileCode, NotANumber), CODE(DataFileCode, NoData),
            CODE(DataFileCode, CannotRead), CODE(DataFileCode, OutOfRange),
        };
        const Codes imports = {
            CODE(ChartImportCode, CannotOpen), CODE(ChartImportCode, TargetContent),
            CODE(ChartImportCode, TargetElementMissing), CODE(ChartImportCode, ColorChannels),
            CODE(ChartImportCode, NotANumber), CODE(ChartImportCode, CxfChart),
            CODE(ChartImportCode, CxfDeviceValues), CODE(ChartImportCode, CxfObjects),
            CODE(ChartImportCode, PageLayout), CODE(ChartImportCode, StripLayout),
            CODE(ChartImportCode, I1ProfilerText), CODE(ChartImportCode, LocationGrid),
            CODE(ChartImportCode, PatchValue), CODE(ChartImportCode, IsisText),
            CODE(ChartImportCode, LayoutInfo), CODE(ChartImportCode, DataFormat),
        };
#undef CODE
        // Every list gets a fresh hash, so a number may stand in both lists but not twice in one.
        for (const Codes &codes : {engine, imports}) {
            QHash<int, QByteArray> meaning;
            for (const auto &code : codes) {
                // Zero means success throughout the tests, so no failure may use it.
                QVERIFY2(code.second != 0, code.first.constData());
                // value() falls back to the code's own name when the number is still free, and the
                // comparison then holds. If the number is taken, the earlier name comes back
                // instead, and the message tells which two collide.
                const QByteArray taken = meaning.value(code.second, code.first);
                QVERIFY2(taken == code.first, QByteArray(code.first + " shares " + QByteArray::number(code.second)
                                                         + " with " + taken).constData());
                meaning.insert(code.second, code.first);
            }
        }
    }

    void chartXmlWriterRefusesWhatReaderRejects()
    {
        ChartDefinition chart = sampleChart();
        chart.sheets[0].patches[0].row = 7; // off the area's grid
        const QString file = path("refused.cdx");
        // Existing content makes the order visible: the chart has to be checked before the target
        // is opened for writing, or the old file would be truncated by a save that fails.
        writeAll(file, "old");
        QCOMPARE(m_engine->writeChartDefinition(file, chart, false), 70005);
        QCOMPARE(readAll(file), QByteArray("old"));
        // With no path and the last argument true, the document is left in scratchDocument instead
        // of a file. The chart refused just above, with its patch off the grid, is accepted on
        // this route.
        QCOMPARE(m_engine->writeChartDefinition(QString(), chart, true), 0);
        QVERIFY(!m_engine->scratchDocument.isNull());
    }

    void enciphered()
    {
        const QString text = QStringLiteral("<Data a=\"ü\"><x>1</x></Data>");
        const QString file = path("enc.xml");
        QVERIFY(MaybeEncryptedFile::saveEnciphered(text, file));
        // The enciphered form is itself XML with a Contents element as its root, and the detection
        // tests below tell the two forms apart by it.
        QVERIFY(readAll(file).contains("<Contents>"));
        MaybeEncryptedFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        QVERIFY(f.isEnciphered());
        // The deciphered text must outlast the close: device() still delivers all of it from the
        // start, as UTF-8 without the cipher.
        f.close();
        QCOMPARE(f.device()->readAll(), text.toUtf8());

        const QByteArray data("0123456789abcdefXYZ");
        // Applying the cipher twice gives the input back, so one function serves both directions.
        // The 19 bytes are no round block size, so nothing may be padded or cut.
        QCOMPARE(MaybeEncryptedFile::applyCipher(MaybeEncryptedFile::applyCipher(data)), data);
        const QByteArray key = MaybeEncryptedFile::fileKey();
        // Index 15 is paired with key byte 0 again, so the key repeats after 15 bytes. Files
        // already written depend on that period, and a change to 16 would make them unreadable.
        QCOMPARE(MaybeEncryptedFile::applyCipher(data).at(15), char(data.at(15) ^ key.at(0)));
        // A key that is turned down must leave the current one in place; the tests that follow use
        // the cipher with the default key.
        QVERIFY(!MaybeEncryptedFile::setFileKey("short"));
        QCOMPARE(MaybeEncryptedFile::fileKey(), MaybeEncryptedFile::defaultFileKey());
    }

    void encipheredDetection_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("enciphered");
        // The root element decides, so a declaration and a comment in front of it have to be
        // skipped.
        QTest::newRow("plain with comment") << QByteArray("<?xml version=\"1.0\"?><!-- c --><Data/>") << true << false;
        QTest::newRow("cxf") << QByteArray("<CxF/>") << true << false;
        QTest::newRow("root") << QByteArray("<root/>") << true << false;
        QTest::newRow("targetdescription") << QByteArray("<targetdescription/>") << true << false;
        // An empty Contents element still counts as the enciphered form and opens, with nothing
        // inside it.
        QTest::newRow("empty contents") << QByteArray("<Contents></Contents>") << true << true;
        QTest::newRow("other") << QByteArray("<Other/>") << false << false;
        QTest::newRow("broken") << QByteArray("<<<") << false << false;
    }
    void encipheredDetection()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        QFETCH(bool, enciphered);
        const QString file = path("detect.xml");
        writeAll(file, content);
        MaybeEncryptedFile f(file);
        QCOMPARE(f.open(QIODevice::ReadOnly | QIODevice::Text), opens);
        if (opens) {
            QCOMPARE(f.isEnciphered(), enciphered);
            // For a plain file the device has to start at the first byte, although the root
            // element was already read to detect the form.
            if (!enciphered)
                QCOMPARE(f.device()->readAll(), content);
        }
        // Only a row whose root is Data may be enciphered. The others have to be refused,
        // including CxF and the target descriptions, which do open, and the file that is already
        // in the enciphered form.
        QVERIFY(!MaybeEncryptedFile::encipherFile(file, path("never.xml")) || content.contains("Data"));
    }

    // A grid declared far larger than its patches is written from the patches alone.
    void chartXmlWriterSkipsEmptyCells()
    {
        ChartDefinition chart = sampleChart();
        chart.sheets[0].areas[0].rowCount = 2147483647;
        chart.sheets[0].areas[0].columnCount = 2147483647;
        const QString file = path("huge-grid.cdx");
        QCOMPARE(m_engine->writeChartDefinition(file, chart, false), 0);
        QByteArray xml = readAll(file);
        // Six patches on each of the two sheets. The space in the pattern keeps longer element
        // names that begin with Patch out of the count.
        QCOMPARE(xml.count("<Patch "), 12);
        // The reader bounds the grid by the patches: the file is refused as it stands.
        ChartDefinition back;
        QCOMPARE(m_engine->readChartXml(back, file), 70005);
    }

    // XML nested tens of thousands of levels deep overflowed the stack of the DOM parser.
    // The DOM parser also reads on through what the stream reader, which counts the
    // levels, calls broken: the prefix rows put such a thing before 40,000 open levels.
    void deepNesting_data()
    {
        QTest::addColumn<QByteArray>("root");
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<int>("code");
        const QByteArray data("<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"05.00\">");
        const QByteArray cxf("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
        QTest::newRow("chart xml") << data << QByteArray() << false << 70002;
        QTest::newRow("chart xml enciphered") << data << QByteArray() << true << 70002;
        QTest::newRow("TargetConfiguration") << QByteArray("<root>") << QByteArray() << false << 70002;
        QTest::newRow("targetdescription") << QByteArray("<targetdescription>") << QByteArray() << false << 70002;
        QTest::newRow("CxF") << cxf << QByteArray() << false << 70002;
        QTest::newRow("package") << QByteArray("<Data>") << QByteArray() << false << 400;
        // Each prefix is something a stream reader stops at. Two of them also open one more
        // element, which makes no difference, since the broken documents are left unclosed anyway.
        const struct
        {
            const char *name;
            QByteArray prefix;
        } broken[] = {{"undeclared entity", "&undeclared;"},
                      {"control character", QByteArray("\x01", 1)},
                      {"two colons", "<a:b:c>"},
                      {"repeated attribute", "<a x=\"1\" x=\"2\">"}};
        // Four kinds of damage for four ways in: chart XML plain and enciphered, CxF, and the
        // package. The package rows expect 400 because readPackage has codes of its own.
        for (const auto &b : broken) {
            QTest::newRow(qPrintable(QStringLiteral("chart xml, %1").arg(QLatin1String(b.name))))
                << data << b.prefix << false << 70002;
            QTest::newRow(qPrintable(QStringLiteral("chart xml enciphered, %1").arg(QLatin1String(b.name))))
                << data << b.prefix << true << 70002;
            QTest::newRow(qPrintable(QStringLiteral("CxF, %1").arg(QLatin1String(b.name))))
                << cxf << b.prefix << false << 70002;
            QTest::newRow(qPrintable(QStringLiteral("package, %1").arg(QLatin1String(b.name))))
                << QByteArray("<Data>") << b.prefix << false << 400;
        }
        // The XML declaration is part of the root here, and deepNesting recognises this row as a
        // broken one by it, since the prefix is empty.
        QTest::newRow("package, unknown encoding")
            << QByteArray("<?xml version=\"1.0\" encoding=\"x-unknown\"?><Data>") << QByteArray() << false << 400;
    }
    void deepNesting()
    {
        QFETCH(QByteArray, root);
        QFETCH(QByteArray, prefix);
        QFETCH(bool, enciphered);
        QFETCH(int, code);
        // Takes the last tag of the root text, so a leading XML declaration is dropped. The name
        // then runs from behind the bracket to the first space, or to the closing bracket if there
        // is none: "<Data Application=..." has the space at index 5 and gives the four characters
        // of Data.
        const QByteArray open = root.mid(root.lastIndexOf('<'));
        const QByteArray name = open.mid(1, open.indexOf(open.contains(' ') ? ' ' : '>') - 1);
        const bool broken = !prefix.isEmpty() || root.startsWith("<?xml");
        // The broken documents as they came: 40,000 levels left open, about 120 KB.
        const int levels = broken ? 40000 : 25000;
        // Broken documents end with their levels open. The others are closed properly, so 25000
        // levels of seven bytes, about 175 KB, are well-formed XML and only the depth can be the
        // reason for a refusal.
        const QByteArray xml = root + prefix + QByteArray("<a>").repeated(levels)
            + (broken ? QByteArray() : QByteArray("</a>").repeated(levels) + "</" + name + ">");
        everyReaderRefuses(QStringLiteral("deep"), xml, enciphered, code);
        // Stops after a failure inside the helper, and for rows with no readable counterpart here:
        // packages, and documents that are broken apart from their depth.
        if (QTest::currentTestFailed() || code == 400 || broken)
            return;
        const QString file = path("deep.xml");
        // A document nested as deep as the formats may go still reads.
        const QByteArray fine = root + QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200) + "</" + name + ">";
        writeAll(file, fine);
        MaybeEncryptedFile opened(file);
        QVERIFY(opened.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(opened.device()->readAll(), fine);
    }

    // Entities took the DOM parser past the depth check: the stream reader, which counts
    // the levels, leaves them unexpanded. Every reader refuses a document with entities.
    void entityNesting_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<int>("code");
        const QByteArray data("<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"05.00\">");
        const QByteArray cxf("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">");
        // The opening tag and the bare name are both listed, because the builders in entitybomb.h
        // are given the two separately and cannot take the name from a tag with attributes or a
        // namespace declaration.
        const struct
        {
            const char *name;
            QByteArray root;
            QByteArray rootName;
            bool enciphered;
            int code;
        } readers[] = {{"chart xml", data, "Data", false, 70002},
                       {"chart xml enciphered", data, "Data", true, 70002},
                       {"TargetConfiguration", "<root>", "root", false, 70002},
                       {"CxF", cxf, "cc:CxF", false, 70002},
                       {"package", "<Data>", "Data", false, 400}};
        // Three documents for each reader: entities nested in one another, entities merely
        // declared, and an entity used in an attribute. Even the declaration alone has to lead to
        // a refusal.
        for (const auto &r : readers) {
            QTest::newRow(qPrintable(QStringLiteral("%1, nested").arg(QLatin1String(r.name))))
                << entityNestedDocument(r.root, r.rootName) << r.enciphered << r.code;
            QTest::newRow(qPrintable(QStringLiteral("%1, declared").arg(QLatin1String(r.name))))
                << entityDeclaringDocument(r.root, r.rootName) << r.enciphered << r.code;
            QTest::newRow(qPrintable(QStringLiteral("%1, in an attribute").arg(QLatin1String(r.name))))
                << entityInAttributeDocument(r.root, r.rootName) << r.enciphered << r.code;
        }
        // With a declaration in front, the document type is no longer the first thing in the
        // package, and it has to be found all the same.
        QTest::newRow("package behind an XML declaration")
            << entityNestedDocument("<Data>", "Data", "<?xml version=\"1.0\"?>") << false << 400;
    }
    void entityNesting()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, enciphered);
        QFETCH(int, code);
        everyReaderRefuses(QStringLiteral("entities"), xml, enciphered, code);
        // The settings reader below gets the raw XML, so an enciphered row would only repeat its
        // plain one. Package rows have ended in the helper already.
        if (QTest::currentTestFailed() || code == 400 || enciphered)
            return;
        // The buffer reads from the local array without copying it, so xml has to stay alive and
        // unchanged until the document has been read.
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        SettingsDocument document;
        QVERIFY(!document.read(&buffer));
    }

    // A FIFO or device node named as a file blocked the readers in open().
    void readersTakeRegularFilesOnly_data()
    {
        QTest::addColumn<QString>("file");
        const QString fifo = path("fifo.cdx");
        // mkfifo fails when the name exists, so a leftover from an earlier call has to go first.
        // The call itself is POSIX, which ties this test to Unix-like systems.
        QFile::remove(fifo);
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QTest::newRow("fifo") << fifo;
        QTest::newRow("folder") << m_dir.path();
        // The device row is added only where the node exists. It never reports an end of data, so
        // a reader that took it for a file would go on reading.
        if (QFileInfo(QStringLiteral("/dev/zero")).exists())
            QTest::newRow("device node") << QStringLiteral("/dev/zero");
    }
    void readersTakeRegularFilesOnly()
    {
        QFETCH(QString, file);
        ChartDefinition chart;
        // Opening a FIFO for reading waits until someone opens it for writing, and nobody does
        // here. A reader that opened it without looking at its type would hang the run instead of
        // failing the check.
        QCOMPARE(m_engine->readChartXml(chart, file), 70001);
        QVERIFY(m_engine->readBinaryChart(chart, file) != 0);
        QVERIFY(CIODataFile::importCsvChart(chart, file) != 0);
        QVERIFY(CIODataFile::importTextChart(chart, file) != 0);
        QVERIFY(m_engine->readPackage(file) != 0);
        IlluminantSpectrum spectrum;
        QVERIFY(m_engine->readIlluminantFile(spectrum, file, 0) != 0);
        QVERIFY(m_dc->openDataFile(file, CIODataFile::TypeMeasurement) != 0);
        QVERIFY(!MaybeEncryptedFile::encipherFile(file, path("never.xml")));
        // The CGATS import has a code of its own for a source it cannot read, while the property
        // lookup has no code to give and answers with an empty text.
        QCOMPARE(m_engine->importCgatsFile(file, 1), 70021);
        QVERIFY(m_engine->cgatsFileProperty(file, QStringLiteral("DEVICECOMPONENTS")).isEmpty());
    }

    // A failed open leaves the data set and its paths as they were.
    void failedOpenChangesNothing()
    {
        m_dc->chart = sampleChart();
        m_dc->dataFilePath = QStringLiteral("before.cdx");
        m_dc->measurementFilePath = QStringLiteral("before.mdl");
        const QString broken = path("broken.cdx");
        // The header is valid and the Chart element bare, so the reader gets past the root and
        // fails on the chart itself.
        writeAll(broken, "<Data Application=\"QUORINtools\" Identifier=\"ChartDefinition\" Version=\"05.00\"><Chart/></Data>");
        QVERIFY(m_dc->openDataFile(broken, 0) != 0);
        QCOMPARE(m_dc->dataFilePath, QStringLiteral("before.cdx"));
        QCOMPARE(m_dc->chart.sheetCount, 2u);
        QVERIFY(samePatches(m_dc->chart.sheets[0], sampleChart().sheets[0]));

        // A measurement whose chart cannot be read: neither the measurement nor the path changes.
        m_dc->measurement = sampleMeasurement();
        // Without a stored chart name the chart is looked for by the measurement's own name:
        // broken_0001.mdl leads to broken.cdx, the file refused above.
        m_dc->measurement.chartFile.clear();
        QCOMPARE(m_dc->saveMeasurementFile(path("broken_0001.mdl"), false), 0);
        // The file on disk still says Run. Had the measurement been taken over before its chart
        // was read, this name would be gone.
        m_dc->measurement.name = QStringLiteral("kept");
        QVERIFY(m_dc->openDataFile(path("broken_0001.mdl"), 0) != 0);
        QCOMPARE(m_dc->measurement.name, QStringLiteral("kept"));
        QCOMPARE(m_dc->measurementFilePath, QStringLiteral("before.mdl"));
        QCOMPARE(m_dc->dataFilePath, QStringLiteral("before.cdx"));
        QCOMPARE(m_dc->chart.sheetCount, 2u);
    }

    void binaryChartGolden()
    {
        ChartDefinition chart;
        QCOMPARE(m_engine->readBinaryChart(chart, fixture("golden_v5.q4chart")), 0);
        QCOMPARE(chart.chartName, QStringLiteral("Golden chart"));
        QCOMPARE(chart.sheetCount, 1u);
        QCOMPARE(chart.unit, 0);
        QCOMPARE(chart.recog, 2);
        const ChartSheet &sheet = chart.sheets[0];
        // 21590 by 27940 hundredths of a millimetre is 8.5 by 11 inches. The exact figures matter,
        // as a changed rounding rule would move them by one.
        QCOMPARE(sheet.width, 21590);
        QCOMPARE(sheet.height, 27940);
        QCOMPARE(sheet.areaGeometry[0].leftTopX, 0);
        QCOMPARE(sheet.areaGeometry[0].patchWidth, 600);
        QCOMPARE(sheet.hasImage, 0);
        QVERIFY(sheet.imageData.isEmpty());
        QCOMPARE(sheet.clipAreaCount, 0u);
        QCOMPARE(sheet.imageDpi, 300);
        QCOMPARE(sheet.barcodeLeftTopX, 1016);
        QCOMPARE(sheet.patches[0].colorFormat, 2);
        QCOMPARE(sheet.patches[0].deviceValues[1], 100.0f);
        QCOMPARE(sheet.patches[0].deviceValues[3], 25.0f);

        // The older version has to stay readable; its sheet reports an image resolution of 0,
        // where the newer file gives 300.
        ChartDefinition old;
        QCOMPARE(m_engine->readBinaryChart(old, fixture("golden_v1.q4chart")), 0);
        QCOMPARE(old.recog, 4);
        QCOMPARE(old.sheets[0].imageDpi, 0);
        QCOMPARE(old.sheets[0].patches[0].deviceValues[0], 255.0f);
    }

    void binaryChartHostile_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<int>("code");
        // Offsets into golden_v5: barcode flag 110, sheet count 114, unit 118, area count 134.
        QTest::newRow("truncated header") << 10 << -1 << QByteArray() << 80002;
        QTest::newRow("truncated in sheet") << 140 << -1 << QByteArray() << 80002;
        QTest::newRow("truncated in patches") << 640 << -1 << QByteArray() << 80002;
        QTest::newRow("truncated in trailer") << 690 << -1 << QByteArray() << 80002;
        QTest::newRow("barcode flag 2") << 0 << 110 << QByteArray("\x00\x00\x00\x02", 4) << 80005;
        // A positive count passes the range check and the reader then runs out of data, hence
        // 80002. The negative count in the next row fails the check itself with 80005.
        QTest::newRow("huge sheet count") << 0 << 114 << QByteArray("\x7f\xff\xff\xff", 4) << 80002;
        QTest::newRow("negative sheet count") << 0 << 114 << QByteArray("\xff\xff\xff\xff", 4) << 80005;
        QTest::newRow("unit 2") << 0 << 118 << QByteArray("\x00\x00\x00\x02", 4) << 80005;
        // Hex 33 is 51, one more than the limit that lengths() tests with validateAreaCount.
        QTest::newRow("51 areas") << 0 << 134 << QByteArray("\x00\x00\x00\x33", 4) << 80005;
        // Rows and columns of the first area (138, 142): a grid far larger than its patches.
        QTest::newRow("huge grid") << 0 << 138 << QByteArray("\x7f\xff\xff\xff\x7f\xff\xff\xff", 8) << 80005;
    }
    void binaryChartHostile()
    {
        QFETCH(int, cut);
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(int, code);
        QByteArray data = readAll(fixture("golden_v5.q4chart"));
        if (cut > 0)
            data.truncate(cut);
        // As many bytes go as come in, so the file keeps its length and every later field its
        // offset.
        if (offset >= 0)
            data.replace(offset, patch.size(), patch);
        const QString file = path("hostile.q4chart");
        writeAll(file, data);
        // Starts from a filled chart, so that a reader which writes into its target while still
        // reading would be caught. Only a complete read may replace the definition.
        ChartDefinition chart = sampleChart();
        QCOMPARE(m_engine->readBinaryChart(chart, file), code);
        QCOMPARE(chart.sheetCount, 2u); // untouched
        QCOMPARE(chart.chartName, sampleChart().chartName);
    }

    void measurementRoundTrip()
    {
        m_dc->measurement = sampleMeasurement();
        // Ten characters are two more than the stream has room for. The save still succeeds, and
        // the first eight come back.
        m_dc->measurement.serial = QStringLiteral("1234567890");
        m_dc->slotHeaders[1].sheetBarcodes = QStringList{QStringLiteral("b1")};
        m_dc->slotHeaders[1].layoutName = QStringLiteral("L");
        m_dc->slotHeaders[1].measurementCondition = 2;
        m_dc->slotHeaders[1].illuminant = 3;
        const QString file = path("m.q4meas");
        QCOMPARE(m_engine->saveMeasurementFile(file, false), 0);
        MeasurementDefinition read;
        // Begins as true, so the check below proves that the reader clears the flag for a current
        // file and does not merely leave it alone.
        bool outdated = true;
        QCOMPARE(m_engine->readMeasurementFile(read, file, &outdated), 0);
        QVERIFY(!outdated);
        QCOMPARE(read.serial, QStringLiteral("12345678"));
        QCOMPARE(read.versionMajor, quint8(7));
        QCOMPARE(read.chartFile, QStringLiteral("chart.cdx"));
        QCOMPARE(read.sheets.size(), 1);
        QCOMPARE(read.sheets[0].image, QByteArray(12, 'i'));
        QCOMPARE(read.sheets[0].patches.size(), 2);
        // A dark patch (all zero) stays data; it is not turned into "no data".
        QCOMPARE(read.sheets[0].patches[0].raw[40], 0.0f);
        QVERIFY(read.sheets[0].patches[0].isMeasured());
        QCOMPARE(read.sheets[0].patches[1].raw[40], 0.25f);
        QCOMPARE(read.sheets[0].imageDpi, 300);
        QCOMPARE(m_dc->slotHeaders[1].measurementCondition, 1); // device type 3 gets M1
        // The stored illuminant 3 gives way to 20 together with the condition, as both depend on
        // the device type. The layout name in the same header is kept.
        QCOMPARE(m_dc->slotHeaders[1].illuminant, 20);
        QCOMPARE(m_dc->slotHeaders[1].layoutName, QStringLiteral("L"));

        // A measurement must not be saved under the chart suffix, and the refusal comes before any
        // file is created. The comparison respects case: the same name ending in .CDX is written.
        QCOMPARE(m_engine->saveMeasurementFile(path("x.cdx"), false), 80002);
        QVERIFY(!QFile::exists(path("x.cdx")));
        QCOMPARE(m_engine->saveMeasurementFile(path("x.CDX"), false), 0);
    }

    void measurementGolden()
    {
        MeasurementDefinition m;
        QCOMPARE(m_engine->readMeasurementFile(m, fixture("golden_v7.q4meas")), 0);
        QCOMPARE(m.name, QStringLiteral("Golden run"));
        QCOMPARE(m.serial, QStringLiteral("SERIAL12"));
        QCOMPARE(m.deviceType, 15);
        QCOMPARE(m.sheets.size(), 1);
        QCOMPARE(m.sheets[0].image, QByteArray(1, '\0'));
        QCOMPARE(m.sheets[0].patches[0].deviceValues[3], 25.0f);
        QVERIFY(m.sheets[0].patches[0].isMeasured());
        // Patch 1 has only part of its readings. -1 stands for no reading, and the blocks are
        // judged separately: block 1 counts as measured although block 0 does not.
        QCOMPARE(m.sheets[0].patches[1].raw[0], -1.0f);
        QVERIFY(m.sheets[0].patches[1].blockMeasured(1));
        QVERIFY(!m.sheets[0].patches[1].blockMeasured(0));
        QCOMPARE(m.sheets[0].imageDpi, 300);
        QCOMPARE(m.chartFile, QStringLiteral("golden.cdx"));
        QCOMPARE(m_dc->slotHeaders[1].sheetBarcodes, QStringList{QStringLiteral("sheet-1")});
        QCOMPARE(m_dc->slotHeaders[1].measurementCondition, 2); // kept for device type 15
        QCOMPARE(m_dc->slotHeaders[1].illuminant, 3);
        QCOMPARE(m_dc->slotHeaders[1].observer, 1);
        QCOMPARE(m_dc->slotHeaders[1].instrument, deviceTypeName(15));

        MeasurementDefinition old;
        // Begins as false here, the reverse of the round trip, so the old file has to raise the
        // flag itself.
        bool outdated = false;
        QCOMPARE(m_engine->readMeasurementFile(old, fixture("golden_v1.mdl"), &outdated), 0);
        QVERIFY(outdated);
        // The old format yields 150 dpi, the value dpiOrDefault gives when the resolution is 0.
        QCOMPARE(old.sheets[0].imageDpi, 150);
        // Index 151 is the last of the 152 raw values, so the old layout has to be read right to
        // its end.
        QCOMPARE(old.sheets[0].patches[0].raw[151], 0.25f);
    }

    void measurementHostile_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<int>("code");
        // golden_v7: sheet count 76, device type 80, image width 112, patch count 132, raw count 164.
        QTest::newRow("truncated header") << 20 << -1 << QByteArray() << 80002;
        QTest::newRow("truncated in patch") << 400 << -1 << QByteArray() << 80002;
        QTest::newRow("truncated in sheet tail") << 2660 << -1 << QByteArray() << 80002;
        // Hex 12 is 18, a device type outside the accepted range; the golden file itself has type
        // 15.
        QTest::newRow("device type 18") << 0 << 80 << QByteArray("\x00\x00\x00\x12", 4) << 80005;
        QTest::newRow("negative sheet count") << 0 << 76 << QByteArray("\xff\xff\xff\xff", 4) << 80005;
        QTest::newRow("huge sheet count") << 0 << 76 << QByteArray("\x7f\xff\xff\xff", 4) << 80002;
        QTest::newRow("negative width") << 0 << 112 << QByteArray("\xff\xff\xff\xff", 4) << 80005;
        QTest::newRow("image block longer than image") << 0 << 124 << QByteArray("\x00\x00\x00\x05", 4) << 80005;
        QTest::newRow("huge patch count") << 0 << 132 << QByteArray("\x7f\xff\xff\xff", 4) << 80002;
        // Hex 99 is 153, one more than the 152 raw values a patch can hold. Without the check the
        // last one would be written past the end of the array.
        QTest::newRow("raw list too long") << 0 << 164 << QByteArray("\x00\x00\x00\x99", 4) << 80005;
    }
    void measurementHostile()
    {
        QFETCH(int, cut);
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        QFETCH(int, code);
        QByteArray data = readAll(fixture("golden_v7.q4meas"));
        if (cut > 0)
            data.truncate(cut);
        if (offset >= 0)
            data.replace(offset, patch.size(), patch);
        MeasurementDefinition m = sampleMeasurement();
        // A copy, not a reference: the slot header sits in the shared data centre and would
        // otherwise be compared with itself. A failed read must not have changed it.
        const SlotHeader before = m_dc->slotHeaders[1];
        QDataStream stream(&data, QIODevice::ReadOnly);
        QCOMPARE(m_engine->readMeasurementStream(m, stream), code);
        QCOMPARE(m.name, QStringLiteral("Run")); // untouched
        QCOMPARE(m.sheets.size(), 1);
        QCOMPARE(m_dc->slotHeaders[1].dataName, before.dataName);
    }

    void package_data()
    {
        QTest::addColumn<bool>("plain");
        QTest::newRow("compressed") << false;
        QTest::newRow("plain") << true;
    }
    void package()
    {
        QFETCH(bool, plain);
        m_dc->chart = sampleChart();
        m_dc->measurement = sampleMeasurement();
        m_dc->spectrumMode = 0;
        // One slot with an entry for each of the chart's twelve patches. A single named patch at
        // index 3 is enough to show that names keep their positions.
        m_dc->patchIds = {QVector<qint32>(12)};
        m_dc->patchNames = {QVector<QString>(12)};
        m_dc->patchNames[0][3] = QStringLiteral("Spot 3");
        const QString file = path(plain ? "plain.qn2" : "packed.qn2");
        QCOMPARE(m_engine->savePackage(file, plain), 0);
        // The plain form starts with the XML declaration, the compressed one with a four-byte
        // length, and readPackage is told neither which form it gets nor what to expect.
        QCOMPARE(readAll(file).startsWith("<?xml"), plain);

        // Empties what the package is to restore, so that the checks below cannot pass on data
        // left over from before the save.
        m_dc->chart = ChartDefinition();
        m_dc->measurement.clear();
        m_dc->patchNames.clear();
        QCOMPARE(m_engine->readPackage(file), 0);
        QCOMPARE(m_dc->chart.sheetCount, 2u);
        QVERIFY(samePatches(m_dc->chart.sheets[1], sampleChart().sheets[1]));
        QCOMPARE(m_dc->measurement.sheets.size(), 1);
        QCOMPARE(m_dc->measurement.sheets[0].image, QByteArray(12, 'i'));
        // The names arrive as one more slot after those the measurement created.
        QVERIFY(!m_dc->patchNames.isEmpty());
        QCOMPARE(m_dc->patchNames.last().size(), 12);
        QCOMPARE(m_dc->patchNames.last()[3], QStringLiteral("Spot 3"));
    }

    // A name typed with a lone surrogate (half of a pair, as a cut paste leaves it) made
    // a package that saved and then could not be read: every name a person can type
    // that lands in a package reads back, the half-pair as U+FFFD where XML holds it.
    void packageNamesWithLoneSurrogates_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("plain");
        // Four fields in two forms make eight rows. The fields take different ways through the
        // package, so each may need its own treatment of such characters.
        for (const char *field : {"patch name", "measurement name", "chart name", "patch group"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, compressed").arg(QLatin1String(field)))) << QString::fromLatin1(field) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, plain").arg(QLatin1String(field)))) << QString::fromLatin1(field) << true;
        }
    }
    void packageNamesWithLoneSurrogates()
    {
        QFETCH(QString, field);
        QFETCH(bool, plain);
        // The two halves are kept apart by " end "; side by side they would form one valid
        // character and nothing would be wrong with the name.
        const QString typed = QStringLiteral("Name ") + QChar(0xD83D) + QStringLiteral(" end ") + QChar(0xDE00);
        const QString xmlHeld = QStringLiteral("Name ") + QChar(QChar::ReplacementCharacter) + QStringLiteral(" end ")
            + QChar(QChar::ReplacementCharacter);
        m_dc->chart = sampleChart();
        m_dc->measurement = sampleMeasurement();
        m_dc->spectrumMode = 0;
        m_dc->patchIds = {QVector<qint32>(12)};
        m_dc->patchNames = {QVector<QString>(12)};
        m_dc->patchNames[0][3] = QStringLiteral("Spot 3");
        if (field == QLatin1String("patch name"))
            m_dc->patchNames[0][3] = typed;
        else if (field == QLatin1String("measurement name"))
            m_dc->measurement.name = typed;
        else if (field == QLatin1String("chart name"))
            m_dc->chart.chartName = typed;
        else
            m_dc->chart.sheets[0].patches[1].group = typed;
        const QString file = path(QStringLiteral("surrogate.qn2"));
        QCOMPARE(m_engine->savePackage(file, plain), 0);

        m_dc->chart = ChartDefinition();
        m_dc->measurement.clear();
        m_dc->patchNames.clear();
        QCOMPARE(m_engine->readPackage(file), 0);
        QString read;
        // The measurement travels as binary data inside the package, every code unit kept.
        QString expected = xmlHeld;
        if (field == QLatin1String("patch name")) {
            // Size and emptiness are checked before the access, because an index out of range
            // would end the whole run instead of failing one row.
            QVERIFY(!m_dc->patchNames.isEmpty() && m_dc->patchNames.last().size() == 12);
            read = m_dc->patchNames.last()[3];
        } else if (field == QLatin1String("measurement name")) {
            read = m_dc->measurement.name;
            expected = typed;
        } else if (field == QLatin1String("chart name")) {
            read = m_dc->chart.chartName;
        } else {
            QVERIFY(!m_dc->chart.sheets.isEmpty() && m_dc->chart.sheets[0].patches.size() > 1);
            read = m_dc->chart.sheets[0].patches[1].group;
        }
        QCOMPARE(read, expected);
    }

    void packageHostile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("code");
        const QByteArray header = "<Header><Version>1.0</Version><Format>Text</Format></Header>";
        // 400 covers content that is neither XML nor compressed data. The length is given
        // explicitly so that no terminating byte decides what is written.
        QTest::newRow("random") << QByteArray("\x01\x02\x03\x04garbage", 11) << 400;
        // States an unpacked size of 2147483647 bytes and follows it with nothing but the two
        // bytes of a zlib header. The stated size must not be believed before data confirms it.
        QTest::newRow("huge length") << QByteArray("\x7f\xff\xff\xff\x78\x01", 6) << 400;
        // The header must appear once and start with the version, otherwise the code is 401. A
        // version that is present but empty has its own code, 402.
        QTest::newRow("two headers") << QByteArray("<Data>" + header + header + "</Data>") << 401;
        QTest::newRow("format first") << QByteArray("<Data><Header><Format>x</Format></Header></Data>") << 401;
        QTest::newRow("empty version") << QByteArray("<Data><Header><Version/><Format>x</Format></Header></Data>") << 402;
        QTest::newRow("no chart") << QByteArray("<Data>" + header + "</Data>") << 411;
        // A chart in another format is passed over and is no error. The rows below and
        // packageStreams use this to get to the measurement without a real chart.
        QTest::newRow("other chart format")
            << QByteArray("<Data>" + header + "<Chartdefinition><Chartformat>xyz</Chartformat><Chartdata><X/></Chartdata></Chartdefinition></Data>") << 0;
        QTest::newRow("bad chart")
            << QByteArray("<Data>" + header + "<Chartdefinition><Chartformat>cdx</Chartformat><Chartdata><CDXData Version=\"5\"/></Chartdata></Chartdefinition></Data>") << 415;
        QTest::newRow("bad base64")
            << QByteArray("<Data>" + header + "<Chartdefinition><Chartformat>xyz</Chartformat><Chartdata><X/></Chartdata></Chartdefinition>"
                          "<Measurementdefinition><Measurementformat>mdl</Measurementformat><Measurementdata><MDLData>@@@@</MDLData></Measurementdata></Measurementdefinition></Data>") << 421;
        // The text is valid Base64 for the two bytes 07 and 00, so decoding succeeds and the
        // measurement reader runs out of data. Its own code comes through instead of a package
        // code.
        QTest::newRow("truncated stream")
            << QByteArray("<Data>" + header + "<Chartdefinition><Chartformat>xyz</Chartformat><Chartdata><X/></Chartdata></Chartdefinition>"
                          "<Measurementdefinition><Measurementformat>mdl</Measurementformat><Measurementdata><MDLData>BwA=</MDLData></Measurementdata></Measurementdefinition></Data>") << 80002;
    }
    void packageHostile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        const QString file = path("hostile.qn2");
        writeAll(file, content);
        m_dc->measurement = sampleMeasurement();
        QCOMPARE(m_engine->readPackage(file), code);
        // The old measurement stays in all rows: the damaged ones must not touch it, and the one
        // accepted package brings no measurement section.
        QCOMPARE(m_dc->measurement.name, QStringLiteral("Run"));
        QCOMPARE(m_engine->readPackage(path("missing.qn2")), 4);
    }

    // The package's streaming codecs against Qt's whole-buffer ones.
    void base64Decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected"); // null: refused
        // The expected value is empty but not null. Null stands for a refusal, so the two must not
        // be exchanged.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
        QTest::newRow("padded 1") << QByteArray("QQ==") << QByteArray("A");
        QTest::newRow("padded 2") << QByteArray("QUI=") << QByteArray("AB");
        QTest::newRow("unpadded") << QByteArray("QUI") << QByteArray("AB");
        QTest::newRow("white space") << QByteArray(" QU\r\nJD\tRA==\n") << QByteArray("ABCD");
        // Four characters give three bytes; the fifth supplies only six bits, too few for another
        // byte, so the whole text is refused.
        QTest::newRow("one dangling character") << QByteArray("QUJDR") << QByteArray();
        QTest::newRow("text after padding") << QByteArray("QQ==QQ==") << QByteArray();
        QTest::newRow("invalid character") << QByteArray("QU@D") << QByteArray();
        QTest::newRow("url alphabet") << QByteArray("-_-_") << QByteArray();
        QByteArray binary(1000, Qt::Uninitialized);
        // 37 is odd, so its multiples run through all 256 byte values. 1000 bytes leave a
        // remainder of one over groups of three, which brings padding into the row as well.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 37);
        QTest::newRow("binary") << binary.toBase64() << binary;
    }
    void base64Decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        // The bytes replace the text they come from, which works because three bytes never need
        // more room than their four characters. The result is the byte count, or -1; whatever lies
        // beyond the count is leftover text.
        const qint64 n = DataFileCodec::decodeBase64InPlace(text.data(), text.size());
        if (expected.isNull()) {
            QCOMPARE(n, qint64(-1));
        } else {
            QCOMPARE(text.left(int(n)), expected);
        }
    }

    void streamingEncoders_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("step"); // bytes per write
        QTest::newRow("empty") << 0 << 1;
        QTest::newRow("one byte") << 1 << 1;
        // Writes of seven bytes do not line up with the three-byte groups of Base64, so the
        // encoder has to carry a remainder from one call to the next.
        QTest::newRow("odd writes") << 100000 << 7;
        QTest::newRow("one deflate chunk") << (1 << 20) << 65536;
        // 3145733 bytes in steps of 1000003 make three full writes and one of 145724, so the
        // borders of the writes and those of the chunks fall in different places.
        QTest::newRow("chunks and a bit") << 3 * (1 << 20) + 5 << 1000003;
    }
    void streamingEncoders()
    {
        QFETCH(int, size);
        QFETCH(int, step);
        QByteArray data(size, Qt::Uninitialized);
        quint32 seed = 7;
        for (int i = 0; i < size; ++i) {
            // The arithmetic is unsigned, so it wraps in a defined way and gives the same data on
            // every platform and run.
            seed = seed * 1103515245u + 12345u;
            // Runs and noise, so that deflate has matches to find across chunks.
            data[i] = (i / 4096) % 2 ? char(seed >> 24) : char(i % 251);
        }
        QByteArray encoded;
        QByteArray compressed;
        {
            // The inner scope destroys the encoders and then their buffers before the results are
            // compared, with the sinks going before the devices they write to.
            QBuffer base64Out(&encoded);
            base64Out.open(QIODevice::WriteOnly);
            DataFileCodec::DeviceSink sink(base64Out);
            DataFileCodec::Base64Device encoder(sink);
            QBuffer zlibOut(&compressed);
            zlibOut.open(QIODevice::WriteOnly);
            const quint32 length = quint32(size);
            // qUncompress expects the unpacked length in front as four bytes, highest first. The
            // deflater writes only the zlib data, so the caller has to supply them.
            const char header[4] = {char(length >> 24), char(length >> 16), char(length >> 8), char(length)};
            zlibOut.write(header, 4);
            DataFileCodec::ChunkedDeflater deflater(zlibOut);
            for (int pos = 0; pos < size; pos += step) {
                const int n = qMin(step, size - pos);
                QCOMPARE(encoder.write(data.constData() + pos, n), qint64(n));
                QVERIFY(deflater.write(data.constData() + pos, n));
            }
            // finish() writes what the calls before held back. 100000 bytes leave one over after
            // groups of three, and only here can it be padded and written; with no data the loop
            // does not run and finish() is the only call.
            QVERIFY(encoder.finish());
            QVERIFY(deflater.finish());
        }
        QCOMPARE(encoded, data.toBase64());
        if (size > 0)
            QCOMPARE(qUncompress(compressed), data);
        QByteArray inflated;
        // A stated length of 0 is treated as a failure and the output stays empty, so the expected
        // answer depends on the size.
        QCOMPARE(DataFileCodec::inflateCompressed(compressed, inflated), size > 0);
        QCOMPARE(inflated, size > 0 ? data : QByteArray());
    }

    // The compressed form is Qt's own: qUncompress, a DOM parser and fromBase64 read it
    // to the same document and measurement stream as the plain form.
    void packageReadableByQt()
    {
        m_dc->chart = sampleChart();
        m_dc->measurement = sampleMeasurement(12);
        m_dc->patchIds = {QVector<qint32>(12)};
        m_dc->patchNames = {QVector<QString>(12)};
        // The measurement stream on its own serves as the reference. Nothing in the data centre
        // may change between this and the saves, because the package writes its stream from the
        // same measurement.
        QByteArray stream;
        {
            QDataStream out(&stream, QIODevice::WriteOnly);
            m_engine->writeMeasurementStream(out, m_dc->measurement);
        }
        for (bool plain : {false, true}) {
            const QString file = path(plain ? "qt_plain.qn2" : "qt_packed.qn2");
            QCOMPARE(m_engine->savePackage(file, plain), 0);
            const QByteArray bytes = readAll(file);
            const QByteArray xml = plain ? bytes : qUncompress(bytes);
            QVERIFY(!xml.isEmpty());
            // The declaration has to come back character by character, after Qt's own
            // decompression as well.
            QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
            QDomDocument document;
            QVERIFY(document.setContent(xml));
            const QDomElement mdl = document.elementsByTagName(QStringLiteral("MDLData")).item(0).toElement();
            // Comparing the decoded bytes with the stream shows that packing adds and loses
            // nothing.
            QCOMPARE(QByteArray::fromBase64(mdl.text().toLatin1()), stream);
            QCOMPARE(document.elementsByTagName(QStringLiteral("Chart")).count(), 1);
            QCOMPARE(document.elementsByTagName(QStringLiteral("Environment")).count(), 3);
            // Indentation: two spaces a level in the plain form, one in the compressed form.
            QVERIFY(xml.contains(plain ? "\n  <Header>" : "\n <Header>"));
        }
    }

    // Packages from other writers: the Base64 text broken into lines, a character
    // reference in it, a large measurement whose text spans many deflate chunks.
    void packageForeignLayouts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::newRow("line breaks") << QStringLiteral("lines");
        QTest::newRow("character reference") << QStringLiteral("reference");
        QTest::newRow("qCompress level 9") << QStringLiteral("compress9");
    }
    void packageForeignLayouts()
    {
        QFETCH(QString, layout);
        m_dc->chart = sampleChart();
        m_dc->measurement = sampleMeasurement(12);
        m_dc->patchIds.clear();
        m_dc->patchNames.clear();
        QCOMPARE(m_engine->savePackage(path("foreign.qn2"), true), 0);
        QByteArray xml = readAll(path("foreign.qn2"));
        // Nine is the length of the opening tag, so start is the first character of the Base64
        // text and end the position right behind its last.
        const int start = xml.indexOf("<MDLData>") + 9;
        const int end = xml.indexOf("</MDLData>");
        QByteArray text = xml.mid(start, end - start);
        if (layout == QLatin1String("lines")) {
            QByteArray wrapped = "\n";
            // Lines of 76 characters, as mail programs break them, with an indent and both
            // line-end characters. The decoder has to pass over all four kinds of white space.
            for (int i = 0; i < text.size(); i += 76)
                wrapped += "    " + text.mid(i, 76) + "\r\n";
            text = wrapped;
        } else if (layout == QLatin1String("reference")) {
            // Writes the first character as its decimal number, so a B becomes &#66;. The XML is
            // equivalent, but the text now reaches the reader with a reference in it instead of as
            // one plain run.
            text = "&#" + QByteArray::number(int(text[0])) + ";" + text.mid(1);
        }
        xml = xml.left(start) + text + xml.mid(end);
        // Level 9 gives a differently packed stream than the engine writes itself. The XML inside
        // is unchanged in this row.
        writeAll(path("foreign.qn2"), layout == QLatin1String("compress9") ? qCompress(xml, 9) : xml);
        m_dc->measurement.clear();
        QCOMPARE(m_engine->readPackage(path("foreign.qn2")), 0);
        QCOMPARE(m_dc->measurement.name, QStringLiteral("Run"));
        QCOMPARE(m_dc->measurement.sheets.value(0).image, QByteArray(12, 'i'));
    }

    // Takes over the two rows of the smaller package test, so both tests cover the plain and the
    // compressed form.
    void packageLargeRoundTrip_data() { package_data(); }
    void packageLargeRoundTrip()
    {
        QFETCH(bool, plain);
        // Several deflate chunks and an image whose size is no multiple of three.
        MeasurementDefinition m = sampleMeasurement();
        MeasurementSheet &sheet = m.sheets[0];
        sheet.imageWidth = 1001;
        sheet.imageHeight = 1500;
        sheet.imageBitsPerPixel = 24;
        // 1001 * 1500 * 3 gives 4504500 bytes, the exact size for the dimensions above.
        sheet.image = QByteArray(1001 * 1500 * 3, Qt::Uninitialized);
        quint32 seed = 1;
        // Noise hardly shrinks, so the compressed form stays large as well and its reader has to
        // work across chunk borders.
        for (char &c : sheet.image) {
            seed = seed * 1664525u + 1013904223u;
            c = char(seed >> 24);
        }
        m_dc->chart = sampleChart();
        // The data centre gets a copy. The variable sheet still refers to m, so clearing the data
        // centre's measurement leaves the original image to compare with.
        m_dc->measurement = m;
        m_dc->patchIds.clear();
        m_dc->patchNames.clear();
        QCOMPARE(m_engine->savePackage(path("large.qn2"), plain), 0);
        m_dc->measurement.clear();
        QCOMPARE(m_engine->readPackage(path("large.qn2")), 0);
        QCOMPARE(m_dc->measurement.sheets.value(0).image, sheet.image);
        if (!plain)
            QVERIFY(!qUncompress(readAll(path("large.qn2"))).isEmpty());
    }

    // The section's spectrum mode holds for streams before version 6; later streams
    // carry their own. Both forms, truncated copies and a stated length that lies.
    void packageStreams_data()
    {
        QTest::addColumn<QString>("stream");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("code");
        // Two streams in two forms, each whole and truncated, plus one false length for each
        // stream, make ten rows. The length is part of the compressed form only.
        for (const char *stream : {"golden_v1.mdl", "golden_v7.q4meas"}) {
            for (bool plain : {false, true}) {
                const QString form = plain ? QStringLiteral("plain") : QStringLiteral("compressed");
                QTest::addRow("%s %s", stream, qPrintable(form)) << QString::fromLatin1(stream) << plain << QString() << 0;
                QTest::addRow("%s %s truncated", stream, qPrintable(form))
                    << QString::fromLatin1(stream) << plain << QStringLiteral("truncate") << 400;
            }
            QTest::addRow("%s length too short", stream) << QString::fromLatin1(stream) << false
                                                         << QStringLiteral("length") << 400;
        }
    }
    void packageStreams()
    {
        QFETCH(QString, stream);
        QFETCH(bool, plain);
        QFETCH(QString, damage);
        QFETCH(int, code);
        const QByteArray bytes = readAll(fixture(qPrintable(stream)));
        // Built by hand so that the section's spectrum mode, 3, can be set freely. The chart
        // format is one the reader passes over, which leaves the measurement as the only content.
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header><Version>1.0</Version>"
                         "<Format>Text</Format></Header><Chartdefinition><Chartformat>other</Chartformat>"
                         "<Chartdata><X/></Chartdata></Chartdefinition><Measurementdefinition>"
                         "<Measurementformat>mdl</Measurementformat><Measurementdata><MDLData>"
            + bytes.toBase64() + "</MDLData></Measurementdata><Measurementmode>3</Measurementmode>"
                                 "</Measurementdefinition></Data>\n";
        QByteArray file = plain ? xml : qCompress(xml, 1);
        // The plain form loses 30 of the last 32 bytes and ends in the middle of the closing tags,
        // behind the complete measurement and its mode. The compressed form loses its four
        // checksum bytes and four more. Both have to be refused as a whole.
        if (damage == QLatin1String("truncate"))
            file.chop(plain ? 30 : 8);
        else if (damage == QLatin1String("length"))
            file[3] = char(uchar(file[3]) - 1);
        writeAll(path("streams.qn2"), file);

        // What the stream alone gives, from the same starting store.
        m_dc->slotHeaders[1] = SlotHeader();
        // The same mode as in the package section, since a stream before version 6 has none of its
        // own and leaves this value in place.
        m_dc->spectrumMode = 3;
        QByteArray copy = bytes;
        QDataStream in(&copy, QIODevice::ReadOnly);
        MeasurementDefinition expected = sampleMeasurement();
        QCOMPARE(m_engine->readMeasurementStream(expected, in), 0);
        const qint32 expectedMode = m_dc->spectrumMode;
        const SlotHeader expectedSlot = m_dc->slotHeaders[1];

        m_dc->slotHeaders[1] = SlotHeader();
        // A value that neither the section nor the first read sets, so the comparisons tell a mode
        // that was really applied from one left alone. On failure it must still be 9.
        m_dc->spectrumMode = 9;
        m_dc->measurement = sampleMeasurement();
        QCOMPARE(m_engine->readPackage(path("streams.qn2")), code);
        // A damaged package must change neither the measurement nor the mode, even when the damage
        // lies behind the measurement data.
        if (code != 0) {
            QCOMPARE(m_dc->measurement.name, QStringLiteral("Run"));
            QCOMPARE(m_dc->spectrumMode, 9);
            return;
        }
        QCOMPARE(m_dc->measurement.name, expected.name);
        QCOMPARE(m_dc->measurement.sheets.size(), expected.sheets.size());
        QCOMPARE(m_dc->spectrumMode, expectedMode);
        QCOMPARE(m_dc->slotHeaders[1].instrument, expectedSlot.instrument);
        QCOMPARE(m_dc->slotHeaders[1].sheetBarcodes, expectedSlot.sheetBarcodes);
    }

    void packageCannotBeWritten()
    {
        m_dc->chart = sampleChart();
        m_dc->measurement = sampleMeasurement();
        // The folder does not exist and saving must not create it; the code is the one for a file
        // that cannot be opened.
        QCOMPARE(m_engine->savePackage(path("missing-folder/x.qn2"), false), 70001);
        QVERIFY(!QFile::exists(path("missing-folder/x.qn2")));
    }

    // Inputs that once crashed a reader (found by the fuzz targets under tests/fuzz);
    // the file name's prefix names the reader.
    void fuzzRegressions_data()
    {
        QTest::addColumn<QString>("file");
        // Every file in the folder becomes a row, so a new input is added by dropping it there
        // under the right prefix.
        const QDir dir(fixture("fuzz"));
        for (const QString &name : dir.entryList(QDir::Files))
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void fuzzRegressions()
    {
        QFETCH(QString, file);
        // The part before the first hyphen picks the reader. A file with an unknown prefix fails
        // the test, so it cannot pass unnoticed.
        const QString reader = QFileInfo(file).fileName().section(QLatin1Char('-'), 0, 0);
        int result = 0;
        if (reader == QLatin1String("binarychart")) {
            ChartDefinition chart;
            result = m_engine->readBinaryChart(chart, file);
        } else if (reader == QLatin1String("chartxml")) {
            ChartDefinition chart;
            result = m_engine->readChartXml(chart, file);
        } else if (reader == QLatin1String("measurement")) {
            QByteArray data = readAll(file);
            QDataStream stream(&data, QIODevice::ReadOnly);
            MeasurementDefinition m;
            result = m_engine->readMeasurementStream(m, stream);
        } else if (reader == QLatin1String("package")) {
            result = m_engine->readPackage(file);
        } else if (reader == QLatin1String("illuminant")) {
            IlluminantSpectrum spectrum;
            result = m_engine->readIlluminantFile(spectrum, file, 0);
        } else {
            QFAIL("unknown reader prefix");
        }
        // Any non-zero code will do. What matters is that the reader returns and does not accept
        // the input.
        QVERIFY(result != 0);
    }

    void openDispatch()
    {
        // The suffix is recognised in either letter case. The numbers returned are the file types,
        // 0 for a chart and 6 for a measurement.
        QCOMPARE(CIODataFile::fileTypeForName(QStringLiteral("/d/x.Q4CHART")), 0);
        QCOMPARE(CIODataFile::fileTypeForName(QStringLiteral("/d/x.mdl")), 6);
        QCOMPARE(m_engine->openDataFile(*m_dc, path("nodot"), 0), 70001);
        QCOMPARE(m_engine->openDataFile(*m_dc, path("x.cdx"), 9), 70001);

        // The run suffix is cut in the file name, not in the folder name.
        QDir(m_dir.path()).mkpath(QStringLiteral("a_b"));
        // The folder name has an underscore of its own: a search through the whole path would cut
        // there and look for the chart in the wrong place.
        const QString folder = path("a_b");
        QCOMPARE(m_engine->writeChartDefinition(folder + "/run.cdx", sampleChart(), false), 0);
        m_dc->measurement = sampleMeasurement();
        m_dc->measurement.chartFile.clear();
        QCOMPARE(m_engine->saveMeasurementFile(folder + "/run_0001.mdl", false), 0);
        QCOMPARE(CIODataFile::companionChartFile(folder + "/run_0001.mdl", QString()), folder + "/run.cdx");
        // Without an underscore there is no run suffix to cut and no stored name to use instead,
        // so the answer is empty.
        QCOMPARE(CIODataFile::companionChartFile(folder + "/nounderscore.mdl", QString()), QString());
        // Only the base name of the stored chart file counts: its folders and suffix are dropped,
        // and run.cdx beside the measurement is found.
        QCOMPARE(CIODataFile::companionChartFile(folder + "/x.mdl", QStringLiteral("../../run.xml")), folder + "/run.cdx");

        m_dc->clearChartDefinition(m_dc->chart);
        m_dc->measurement.clear();
        // Emptied so that the two entries checked below must come from this open; the chart it
        // loads has two sheets.
        m_dc->slotHeaders[1].sheetBarcodes.clear();
        QCOMPARE(m_engine->openDataFile(*m_dc, folder + "/run_0001.mdl", 0), 0);
        QCOMPARE(m_dc->dataFilePath, folder + "/run.cdx");
        QCOMPARE(m_dc->measurementFilePath, folder + "/run_0001.mdl");
        QCOMPARE(m_dc->chart.sheetCount, 2u);
        QCOMPARE(m_dc->slotHeaders[1].sheetBarcodes.size(), 2);

        QFile::copy(folder + "/run_0001.mdl", folder + "/lonely.mdl");
        // A marker for the path. This copy has neither a run suffix nor a chart name, so its chart
        // cannot be found and the open must leave the marker as it is.
        m_dc->dataFilePath = QStringLiteral("before");
        QCOMPARE(m_engine->openDataFile(*m_dc, folder + "/lonely.mdl", 0), 80002);
        QCOMPARE(m_dc->dataFilePath, QStringLiteral("before"));
    }

    void illuminantRoundTrip_data()
    {
        QTest::addColumn<int>("instrument");
        for (int i = 0; i <= 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void illuminantRoundTrip()
    {
        QFETCH(int, instrument);
        IlluminantSpectrum s;
        s.createTime = QStringLiteral("20240305140709");
        s.instrument = instrument;
        // From 300 to 780 in steps of 5 gives 97 values, 480 / 5 + 1, and the reader insists on
        // that number.
        s.beginWavelength = 300;
        s.pitchWavelength = 5;
        s.endWavelength = 780;
        // Starts at -10 and rises by 1.23456, so negative values and several decimals go through
        // the text form. The comparison below allows for the rounding.
        for (int k = 0; k < kIlluminantValueCount; ++k)
            s.values[k] = k * 1.23456f - 10;
        const QString file = path("light.uid2");
        QCOMPARE(m_engine->writeIlluminantFile(file, 0, s), 0);
        IlluminantSpectrum r;
        QCOMPARE(m_engine->readIlluminantFile(r, file, 0), 0);
        QCOMPARE(r.instrument, instrument);
        QCOMPARE(r.createTime, s.createTime);
        QCOMPARE(r.endWavelength, 780);
        for (int k = 0; k < kIlluminantValueCount; ++k)
            QVERIFY(qAbs(r.values[k] - s.values[k]) < 0.0001f);
        // Mode 2 cannot be written. As the next line shows, the refusal comes before the file is
        // created.
        QCOMPARE(m_engine->writeIlluminantFile(path("mode2.uid2"), 2, s), 70009);
        QVERIFY(!QFile::exists(path("mode2.uid2")));
    }

    void illuminantHostile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        // The first line means nothing and has to be skipped, as the identifier need not stand at
        // the top.
        QByteArray head = "junk\n#DATA_IDENTIFIER,ENVIRON_LIGHT_DATA\n#FORMAT_VERSION,2.7\n#BEGIN_WAVELENGTH,300\n"
                          "#PITCH_WAVELENGTH,5\n#END_WAVELENGTH,780\n#BEGIN_SPECTRUM_DATA\n";
        QByteArray values;
        for (int k = 0; k < 97; ++k)
            values += "1.0\n";
        QTest::newRow("valid") << QByteArray(head + values + "#END_SPECTRUM_DATA\n") << 0 << 0;
        // A value line is four bytes, "1.0" and its line end, so leaving out four bytes removes
        // exactly one value. One too many, in the next row, is refused with the same code.
        QTest::newRow("96 values") << QByteArray(head + values.mid(4) + "#END_SPECTRUM_DATA\n") << 0 << 70010;
        QTest::newRow("98 values") << QByteArray(head + values + "1\n#END_SPECTRUM_DATA\n") << 0 << 70010;
        // An empty line inside the data is not skipped: it counts as a value that is no number,
        // hence 70011 rather than the code for the shape.
        QTest::newRow("empty line") << QByteArray(head + "\n" + values + "#END_SPECTRUM_DATA\n") << 0 << 70011;
        // Forty bytes are ten values, after which the data breaks off without its end mark.
        QTest::newRow("truncated") << QByteArray(head + values.left(40)) << 0 << 70010;
        QTest::newRow("no identifier") << QByteArray("#FORMAT_VERSION,1.0\n") << 0 << 70010;
        QTest::newRow("version 1.x") << QByteArray("#DATA_IDENTIFIER,ENVIRON_LIGHT_DATA\n#FORMAT_VERSION,1.x\n") << 0 << 70011;
        QByteArray wrong = head;
        wrong.replace("780", "790");
        QTest::newRow("wavelengths") << QByteArray(wrong + values) << 0 << 70010;
        // Mode 1 takes bare numbers without any header. The first 97 are used and what follows is
        // not even looked at, so the x lines in the next row do no harm, but fewer than 97 are
        // refused.
        QTest::newRow("bare 97") << values << 1 << 0;
        QTest::newRow("bare 100") << QByteArray(values + "x\nx\nx\n") << 1 << 0;
        QTest::newRow("bare 10") << values.left(40) << 1 << 70010;
        QTest::newRow("empty") << QByteArray() << 0 << 70010;
    }
    void illuminantHostile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, mode);
        QFETCH(int, code);
        const QString file = path("hostile.uid2");
        writeAll(file, content);
        IlluminantSpectrum s;
        QCOMPARE(m_engine->readIlluminantFile(s, file, mode), code);
    }

    void lookups()
    {
        QCOMPARE(notationName(3), QString());
        QCOMPARE(observerName(-1), QString());
        QCOMPARE(densityStatusName(4), QStringLiteral("DIN"));
        QCOMPARE(instrumentModelName(5), QStringLiteral("TZ-2 BT/TZ2"));
        QCOMPARE(instrumentModelName(0), QStringLiteral("no device"));
        // The same illuminant gives different names for different second arguments; an unknown
        // one, 99, falls back to D50.
        QCOMPARE(illuminantName(20, 4, userIlluminantNames()), QStringLiteral("D65"));
        QCOMPARE(illuminantName(20, 99, userIlluminantNames()), QStringLiteral("D50"));
        // Condition 15 stands for a user illuminant and is nameless until names are loaded at the
        // end of this test. That list is shared, so this check has to come before the load.
        QCOMPARE(conditionDisplayName(15, userIlluminantNames()), QString());
        float raw[152] = {};
        QVERIFY(!hasRawSpectrum(raw));
        // -1 marks a value without a reading, yet it is enough here: only an array that is zero
        // throughout counts as having no spectrum.
        raw[7] = -1.0f;
        QVERIFY(hasRawSpectrum(raw));
        // The two equal values keep their original order, index 1 before index 2. The parentheses
        // around the expected list keep its commas from splitting the macro's arguments.
        QCOMPARE(sortedIndicesDescending({1, 3, 3, 2}), (QVector<qint32>{1, 2, 3, 0}));
        QCOMPARE(regexFirstMatch(QStringLiteral("AB12"), QStringLiteral("[0-9]+")), QStringLiteral("12"));
        QCOMPARE(regexFirstMatch(QStringLiteral("AB12"), QStringLiteral("[a-z]+")), QString());
        // A tie goes down, so 15 becomes 10 while 16 becomes 20. For negative numbers the nearest
        // multiple counts, and -7 becomes -5.
        QCOMPARE(roundToMultiple(15, 10), 10);
        QCOMPARE(roundToMultiple(16, 10), 20);
        QCOMPARE(roundToMultiple(-7, 5), -5);

        QDir(m_dir.path()).mkpath(QStringLiteral("lights"));
        // The content is no spectrum at all, because only the file's name matters: the illuminant
        // is called Warm after it, without the suffix.
        writeAll(path("lights/Warm.uid2"), "x");
        QCOMPARE(loadUserIlluminantNames(path("lights")), 1);
        QCOMPARE(conditionDisplayName(15, userIlluminantNames()), QStringLiteral("Warm"));
        QCOMPARE(illuminantName(15, 15, userIlluminantNames()), QStringLiteral("Warm"));
    }
};

// Starts the tests with a QCoreApplication and no GUI, so they also run without a display. The moc
// include behind it is needed because the Q_OBJECT class is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
