// The suite's chart-definition XML: reader, writer and attribute lookup.
#include "datafile/ciodatafile.h"
#include "platform/files/xmlchars.h"

#include "core/maybeencryptedfile.h"
#include "core/xmlinput.h"
#include "core/chartdefinition.h"
#include "datafile/datafilecodes.h"
#include "datafile/datafilestream.h"
#include "platform/files/xmlentities.h"
#include "platform/files/savefile.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using namespace DataFileCode;

// Turns chart XML into a ChartDefinition and back, and fetches single attributes of the Chart
// element without loading the rest. readChartXml parses the file into a DOM and picks a reader by
// the root tag; for the Data root, readChartDefinitionXml lets readChartBody fill a separate chart
// and hands it over only on success. writeChartDefinition builds the DOM, keeps it in
// scratchDocument and, when a file is wanted, passes the chart through validateChartForXml before
// saving. Pages, areas, rows, columns and clip areas count from 1 in the XML and from 0 in memory.
QString versionText(int major, int minor)
{
    return QStringLiteral("%1.%2").arg(major, 2, 10, QLatin1Char('0')).arg(minor, 2, 10, QLatin1Char('0'));
}

// A missing attribute reads as an empty string and so fails like any other text that is no 32-bit
// integer, 2147483648 included. On failure out keeps its former value, and failCode lets a caller
// report something other than NotANumber.
int readInt(const QDomElement &e, const char *name, qint32 &out, int failCode = NotANumber)
{
    bool ok = false;
    const qint32 v = e.attribute(QLatin1String(name)).toInt(&ok);
    if (!ok)
        return failCode;
    out = v;
    return Ok;
}

// A length in the file's unit; an inch length that would overflow on the way to
// millimetres is a range error.
int readLength(const QDomElement &e, const char *name, int unit, qint32 &out, int failCode = NotANumber)
{
    // The value is stored before the range is tested, so out is changed even when the length is
    // refused. failCode covers only the parse; a length out of range gives ChartStructure.
    if (const int rc = readInt(e, name, out, failCode))
        return rc;
    return unit == LengthUnitInch && !DataFileStream::inchLengthConvertible(out) ? ChartStructure : Ok;
}

int readUInt(const QDomElement &e, const char *name, quint32 &out)
{
    bool ok = false;
    const quint32 v = e.attribute(QLatin1String(name)).toUInt(&ok);
    if (!ok)
        return NotANumber;
    out = v;
    return Ok;
}

// Counts matches at any depth, which can only be more than or equal to the direct children that
// the reading loops walk. That makes it an upper limit on what they can find, not an exact count.
int countDescendants(const QDomElement &e, const QString &tag)
{
    return e.elementsByTagName(tag).count();
}

// Matches exactly, case included; -1 stands for a missing or unknown kind, which readChartBody
// refuses.
int kindFromText(const QString &text)
{
    if (text == QLatin1String("Normal"))
        return ChartKindNormal;
    if (text == QLatin1String("Density"))
        return ChartKindDensity;
    if (text == QLatin1String("Uneven"))
        return ChartKindUneven;
    return -1;
}

} // namespace

// Evaluates the expression once and returns its code from the enclosing function if it is not 0,
// so it fits only functions returning int codes where Ok is 0. The do-while makes it a single
// statement, which the unbraced use after if (withBarcodes) relies on.
#define QS_TRY(expr)                                                                                         \
    do {                                                                                                     \
        const int rc_ = (expr);                                                                              \
        if (rc_ != 0)                                                                                        \
            return rc_;                                                                                      \
    } while (false)

// RecognitionCombine has no case of its own: it and unknown modes both give Combine, matching the
// fallback of recognitionModeFromText, so the text written is one the reader knows.
QString CIODataFile::recognitionModeText(int mode)
{
    switch (mode) {
    case RecognitionAuto: return QStringLiteral("Auto");
    case RecognitionDefinition: return QStringLiteral("Definition");
    case RecognitionCoordinate: return QStringLiteral("Coordinate");
    case RecognitionMatrix: return QStringLiteral("Matrix");
    default: return QStringLiteral("Combine");
    }
}

int CIODataFile::recognitionModeFromText(const QString &text)
{
    if (text == QLatin1String("Auto"))
        return RecognitionAuto;
    if (text == QLatin1String("Definition"))
        return RecognitionDefinition;
    if (text == QLatin1String("Coordinate"))
        return RecognitionCoordinate;
    if (text == QLatin1String("Matrix"))
        return RecognitionMatrix;
    return RecognitionCombine;
}

// An unknown kind gives an empty string, which kindFromText does not accept; validateChartForXml
// stops such a chart before a file is written.
QString CIODataFile::chartKindText(int kind)
{
    switch (kind) {
    case ChartKindNormal: return QStringLiteral("Normal");
    case ChartKindDensity: return QStringLiteral("Density");
    case ChartKindUneven: return QStringLiteral("Uneven");
    default: return QString();
    }
}

// From code 3 on the number in the name is the code plus 2: 3 gives 5COLOR, 13 gives 15COLOR. That
// sum is also the count of device values per patch, as it is for RGB (1) and CMYK (2).
QString CIODataFile::colorFormatText(int colorFormat)
{
    if (colorFormat == ColorFormatRgb)
        return QStringLiteral("RGB");
    if (colorFormat == ColorFormatCmyk)
        return QStringLiteral("CMYK");
    if (colorFormat >= 3 && colorFormat <= 13)
        return QStringLiteral("%1COLOR").arg(colorFormat + 2);
    return QString();
}

// Returns the colour format code, or 0 when the text is not recognised. CMY shares code 1 with
// RGB, so it is written back as RGB. Without suffixForm the number leads and means the channel
// count, 5COLOR giving 3; with it, the number trails and 2 is added, so a text ending in a lone 1
// gives 3.
int CIODataFile::parseColorFormat(const QString &text, bool suffixForm)
{
    if (text == QLatin1String("RGB") || text == QLatin1String("rgb") || text == QLatin1String("CMY"))
        return 1;
    if (text == QLatin1String("CMYK") || text == QLatin1String("cmyk"))
        return 2;
    if (!suffixForm) {
        static const QRegularExpression prefix(QStringLiteral("^([0-9]{1,2})(COLOR|color)$"));
        const QRegularExpressionMatch m = prefix.match(text);
        if (m.hasMatch()) {
            const int n = m.captured(1).toInt();
            if (n >= 5 && n <= 16)
                return n - 2;
        }
        return 0;
    }
    // Two trailing digits are tried first; otherwise a text ending in 12 would give 4 in place of
    // 14. isDigit also accepts digits of other scripts, hence the extra limit to characters below
    // 128.
    const int len = text.size();
    if (len >= 2 && text.at(len - 2).isDigit() && text.at(len - 1).isDigit()
        && text.at(len - 2).unicode() < 128 && text.at(len - 1).unicode() < 128)
        return text.rightRef(2).toInt() + 2;
    if (len >= 1 && text.at(len - 1).unicode() >= '0' && text.at(len - 1).unicode() <= '9')
        return text.at(len - 1).unicode() - '0' + 2;
    return 0;
}

// Opens the file through MaybeEncryptedFile, parses it whole and lets the root tag decide which
// reader fills the chart. A file nested too deeply counts as NotWellFormed, other open failures as
// CannotOpen; a root no branch knows gives UnknownXmlRoot.
int CIODataFile::readChartXml(ChartDefinition &chart, const QString &fileName)
{
    MaybeEncryptedFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return file.nestedTooDeeply() ? NotWellFormed : CannotOpen;
    QDomDocument document;
    const bool parsed = XmlInput::setContent(document, file.device());
    file.close();
    if (!parsed)
        return NotWellFormed;
    const QDomElement root = document.documentElement();
    const QString tag = root.tagName();
    if (tag == QLatin1String("Data")) {
        // writeChartDefinition stores the running program's name as Application, so a saved chart
        // loads again only if that name is among these.
        const QString application = root.attribute(QStringLiteral("Application"));
        const bool knownApplication = application == QLatin1String("TZ-Q4w") || application == QLatin1String("NOLV")
            || application == QLatin1String("QUORINtools");
        if (knownApplication && root.attribute(QStringLiteral("Identifier")) == QLatin1String("ChartDefinition"))
            return readChartDefinitionXml(chart, root);
        return UnknownXmlRoot;
    }
    if (tag == QLatin1String("root"))
        return importTargetConfiguration(chart, root);
    if (tag == QLatin1String("targetdescription"))
        return importTargetDescription(chart, root);
    // Takes the part after the last colon, so the tag matches with or without a namespace prefix.
    if (tag.section(QLatin1Char(':'), -1) == QLatin1String("CxF"))
        return importCxfChart(chart, root);
    return UnknownXmlRoot;
}

namespace {

// Fills the chart in document order and returns at the first error, leaving it half filled;
// readChartDefinitionXml keeps that from the caller. Declared counts size the vectors and are then
// compared with what was really found: patches per area, per sheet and per chart, areas, clip
// areas and pages.
int readChartBody(ChartDefinition &chart, const QDomElement &root)
{
    chart = ChartDefinition();
    chart.chartOption = 1;
    chart.recog = RecognitionCombine;

    // The version must be two integers joined by one dot: 05.00 gives 5 and 0, while 5 alone is
    // refused as ChartStructure and 5.x as NotANumber.
    const QStringList version = root.attribute(QStringLiteral("Version")).split(QLatin1Char('.'));
    if (version.size() != 2)
        return ChartStructure;
    bool okMajor = false;
    bool okMinor = false;
    const int major = version[0].toInt(&okMajor);
    const int minor = version[1].toInt(&okMinor);
    if (!okMajor || !okMinor)
        return NotANumber;
    // From major version 2 on the barcode attributes are compulsory; a file of version 01.50 is
    // read without them.
    const bool withBarcodes = major >= 2 && minor >= 0;

    const QDomElement c = root.firstChildElement(QStringLiteral("Chart"));
    if (c.isNull())
        return ChartStructure;

    const int kind = kindFromText(c.attribute(QStringLiteral("Kind")));
    if (kind < 0)
        return ChartStructure;
    chart.kind = kind;
    qint32 sheetCount = 0;
    QS_TRY(readInt(c, "SheetCount", sheetCount));
    if (sheetCount < 1)
        return ChartStructure;
    QS_TRY(readInt(c, "ChartPatchCount", chart.chartPatchCount));
    chart.chartName = c.attribute(QStringLiteral("ChartName"));
    chart.createTime = c.attribute(QStringLiteral("CreateTime"));
    chart.uuid = c.attribute(QStringLiteral("UUID"));
    quint32 unit = 0;
    // The unit goes into fileUnit below and from there to the length helpers; chart.unit is not
    // set from it and keeps its default.
    QS_TRY(readUInt(c, "UNIT", unit));
    if (unit > 1)
        return ChartStructure;
    if (withBarcodes)
        QS_TRY(readInt(c, "Barcode", chart.barcode));
    chart.recog = CIODataFile::recognitionModeFromText(c.attribute(QStringLiteral("Recog"), QStringLiteral("Combine")));
    // The second argument is used only when the attribute is missing; one that is present but
    // empty stays empty. Attributes read without a fallback give an empty string when missing.
    chart.measurementObjectType = c.attribute(QStringLiteral("MeasurementObjectType"), QStringLiteral("reflective"));
    chart.tz6Aperture = c.attribute(QStringLiteral("tz6Aperture"), QStringLiteral("None"));
    chart.tzxMode = c.attribute(QStringLiteral("tzxMode"), QStringLiteral("scan"));
    chart.tz4Mode = c.attribute(QStringLiteral("tz4Mode"), QStringLiteral("scan"));
    chart.i1proMode = c.attribute(QStringLiteral("i1proMode"), QStringLiteral("scan"));
    chart.i1pro2Mode = c.attribute(QStringLiteral("i1pro2Mode"), QStringLiteral("scan"));
    chart.printFile = c.attribute(QStringLiteral("PrintFile"));
    chart.printFileThumbnail = c.attribute(QStringLiteral("PrintFileThumbnail"));
    chart.tz6RecogVerify = c.attribute(QStringLiteral("tz6RecogVerify"), QStringLiteral("-1"));
    chart.spotScanLock = c.attribute(QStringLiteral("SpotScanLock"));
    chart.previewProfile = c.attribute(QStringLiteral("PreviewProfile"));

    // Every page must be read for the chart to be accepted, so a count beyond the
    // Sheet elements present can only fail; refusing it early bounds the allocation.
    if (sheetCount > countDescendants(c, QStringLiteral("Sheet")))
        return ChartStructure;
    // Sized up front so that pages may stand in any order in the file; each goes to index Page -
    // 1.
    chart.sheetCount = quint32(sheetCount);
    chart.sheets.resize(sheetCount);

    const int fileUnit = int(unit);
    qint64 totalPatches = 0;
    QSet<int> pagesRead;
    // Shared by all sheets: the first patch sets the format and every later one has to match it;
    // -1 means no patch seen yet.
    int chartFormat = -1;
    for (QDomElement s = c.firstChildElement(QStringLiteral("Sheet")); !s.isNull();
         s = s.nextSiblingElement(QStringLiteral("Sheet"))) {
        qint32 page = 0;
        QS_TRY(readInt(s, "Page", page));
        // A page out of range or repeated ends the loop without an error of its own, and the tally
        // after the loop decides. With SheetCount 2, pages 1, 2, 2 pass and the third Sheet is
        // ignored, while 1, 1, 2 fail because only one page was read. Areas and clip areas follow
        // the same pattern.
        if (page < 1 || page > sheetCount || pagesRead.contains(page))
            break;
        pagesRead.insert(page);
        ChartSheet &sheet = chart.sheets[page - 1];
        QS_TRY(readUInt(s, "AreaCount", sheet.areaCount));
        if (sheet.areaCount > kMaxChartAreas)
            return ChartStructure;
        QS_TRY(readUInt(s, "PatchCount", sheet.patchCount));
        totalPatches += sheet.patchCount;
        qint32 width = 0;
        qint32 height = 0;
        // Both lengths are read before either is snapped, because the paper row is looked up from
        // the pair. A Width that is no number is reported as ChartStructure, such a Height as
        // NotANumber.
        QS_TRY(readLength(s, "Width", fileUnit, width, ChartStructure));
        QS_TRY(readLength(s, "Height", fileUnit, height));
        const int row = paperSizeIndex(fileUnit, width, height);
        sheet.width = snapLength(fileUnit, width, paperWidth(row), paperAltWidth(row));
        sheet.height = snapLength(fileUnit, height, paperHeight(row), paperAltHeight(row));
        if (withBarcodes) {
            qint32 v = 0;
            QS_TRY(readLength(s, "BarcodeLeftTopX", fileUnit, v));
            sheet.barcodeLeftTopX = snapLength(fileUnit, v, leftTopXCandidate(), customPaperWidthLimit());
            QS_TRY(readLength(s, "BarcodeLeftTopY", fileUnit, v));
            sheet.barcodeLeftTopY = snapLength(fileUnit, v, 0, customPaperHeightLimit());
            QS_TRY(readLength(s, "BarcodeWidth", fileUnit, v));
            sheet.barcodeWidth = roundToDecimals(scaledLengthToMm(fileUnit, v), 2);
            QS_TRY(readLength(s, "BarcodeHeight", fileUnit, v));
            sheet.barcodeHeight = roundToDecimals(scaledLengthToMm(fileUnit, v), 2);
        }

        // As with pages: every patch must be read, so more than the Patch elements present cannot succeed.
        if (qint64(sheet.patchCount) > countDescendants(s, QStringLiteral("Patch")))
            return ChartStructure;
        sheet.patches.resize(int(sheet.patchCount));
        std::array<qint64, kMaxChartAreas> counted{};
        QSet<int> areasRead;
        qint64 areaPatchSum = 0;
        // Next free slot in sheet.patches. It runs on across areas: with 60 patches in the first
        // Area element, the second one starts at index 60, and each patch remembers its area by
        // index.
        quint32 cursor = 0;
        for (QDomElement a = s.firstChildElement(QStringLiteral("Area")); !a.isNull();
             a = a.nextSiblingElement(QStringLiteral("Area"))) {
            if (cursor >= sheet.patchCount)
                break;
            qint32 number = 0;
            QS_TRY(readInt(a, "Number", number));
            if (number < 1 || quint32(number) > sheet.areaCount || areasRead.contains(number))
                break;
            areasRead.insert(number);
            const int n = number - 1;
            ChartArea &area = sheet.areas[n];
            AreaGeometry &g = sheet.areaGeometry[n];
            QS_TRY(readInt(a, "PatchCount", area.patchCount));
            QS_TRY(readInt(a, "RowCount", area.rowCount));
            QS_TRY(readInt(a, "ColumnCount", area.columnCount));
            // Every row and column of an area's grid holds a patch: a grid declared
            // larger than its patches (2^31 x 2^31 cells for a handful of patches) is no
            // chart, and whatever walks its cells would never end.
            if (area.rowCount < 0 || area.columnCount < 0 || area.patchCount < 0
                || area.rowCount > area.patchCount || area.columnCount > area.patchCount)
                return ChartStructure;
            qint32 v = 0;
            QS_TRY(readLength(a, "LeftTopX", fileUnit, v));
            g.leftTopX = qMax(0, snapLength(fileUnit, v, leftTopXCandidate(), customPaperWidthLimit()));
            QS_TRY(readLength(a, "LeftTopY", fileUnit, v));
            g.leftTopY = qMax(0, snapLength(fileUnit, v, 0, customPaperHeightLimit()));
            QS_TRY(readLength(a, "PatchWidth", fileUnit, v));
            g.patchWidth = snapLength(fileUnit, v, 600, 3000);
            QS_TRY(readLength(a, "PatchHeight", fileUnit, v));
            g.patchHeight = snapLength(fileUnit, v, 600, 3000);
            QS_TRY(readLength(a, "PatchWidthGap", fileUnit, v));
            g.patchWidthGap = snapLength(fileUnit, v, 600, 3200);
            QS_TRY(readLength(a, "PatchHeightGap", fileUnit, v));
            g.patchHeightGap = snapLength(fileUnit, v, 600, 3200);
            areaPatchSum += area.patchCount;

            for (QDomElement p = a.firstChildElement(QStringLiteral("Patch")); !p.isNull();
                 p = p.nextSiblingElement(QStringLiteral("Patch"))) {
                if (cursor >= sheet.patchCount)
                    break;
                ++counted[n];
                ChartPatch &patch = sheet.patches[int(cursor)];
                QS_TRY(readInt(p, "ID", patch.id));
                patch.area = n;
                // Column and Row start at 1 in the file: in an area with 10 columns, 1 to 10 are
                // accepted and stored as 0 to 9.
                qint32 column = 0;
                qint32 row = 0;
                QS_TRY(readInt(p, "Column", column));
                if (column < 1 || column > area.columnCount)
                    return ChartStructure;
                QS_TRY(readInt(p, "Row", row));
                if (row < 1 || row > area.rowCount)
                    return ChartStructure;
                patch.column = column - 1;
                patch.row = row - 1;
                const int format = CIODataFile::parseColorFormat(p.attribute(QStringLiteral("ColorFormat")), false);
                if (format == 0)
                    return ChartStructure;
                if (chartFormat < 0)
                    chartFormat = format;
                else if (format != chartFormat)
                    return ChartStructure;
                patch.colorFormat = format;
                const float minimum = deviceValueMinimum(format);
                const float maximum = deviceValueMaximum(format);
                // As many values as the code plus 2 are needed: ColorValue1 to ColorValue3 for
                // RGB, up to ColorValue5 for 5COLOR. A missing one fails in readInt.
                for (int k = 0; k < format + 2 && k < kMaxDeviceValues; ++k) {
                    qint32 raw = 0;
                    QS_TRY(readInt(p, QStringLiteral("ColorValue%1").arg(k + 1).toLatin1().constData(), raw));
                    // The file holds hundredths: 5050 becomes 50.5. The range is tested on the
                    // float, as in validateChartForXml.
                    const float value = float(raw / 100.0);
                    if (value < minimum || value > maximum)
                        return ChartStructure;
                    patch.deviceValues[k] = value;
                }
                patch.attributes = p.attribute(QStringLiteral("Attributes"));
                patch.group = p.attribute(QStringLiteral("Group"));
                ++cursor;
            }
        }
        // Three tallies must agree with the sheet's own figures: patches read, patches promised by
        // the areas, and areas seen. A PatchCount of 100 with areas of 60 and 40 needs 100 patches
        // and both areas.
        if (cursor != sheet.patchCount || areaPatchSum != qint64(sheet.patchCount)
            || quint32(areasRead.size()) != sheet.areaCount)
            return ChartStructure;
        // The totals alone would accept areas declared with 60 and 40 patches that hold 50 each.
        for (quint32 n = 0; n < sheet.areaCount; ++n)
            if (counted[n] != sheet.areas[n].patchCount)
                return ChartStructure;

        const QDomElement image = s.firstChildElement(QStringLiteral("Image"));
        if (!image.isNull()) {
            sheet.hasImage = 1;
            QS_TRY(readInt(image, "Width", sheet.imageWidth));
            QS_TRY(readInt(image, "Height", sheet.imageHeight));
            QS_TRY(readInt(image, "BitPerPixel", sheet.bitsPerPixel));
            // Bytes for tightly packed pixels: 100 by 50 at 24 bits gives 15000. The separate sign
            // tests are needed because two negative sides give a positive size, and the upper
            // limit because QByteArray counts in int.
            const qint64 size = qint64(sheet.imageWidth) * sheet.imageHeight * sheet.bitsPerPixel / 8;
            if (size < 1 || sheet.imageWidth < 0 || sheet.imageHeight < 0 || size > std::numeric_limits<int>::max())
                return ChartStructure;
            // Four characters carry three bytes, with padding at the end, which is why the
            // estimate gets some room: 10 bytes make 16 characters, estimated as 12 and accepted
            // between 8 and 13.
            const QByteArray base64 = image.text().toLatin1();
            // The encoded text bounds what can be decoded; a mismatch is refused before decoding.
            if ((base64.size() / 4) * 3 < size - 2 || (base64.size() / 4) * 3 > size + 3)
                return ChartStructure;
            const QByteArray::FromBase64Result decoded =
                QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            // The strict option refuses characters outside the Base64 alphabet, and the decoded
            // length must then match exactly.
            if (!decoded || decoded.decoded.size() != size)
                return ChartStructure;
            sheet.imageData = decoded.decoded;
            QS_TRY(readInt(image, "ImageDPI", sheet.imageDpi));
            qint32 clipCount = 0;
            QS_TRY(readInt(image, "ClipAreaCount", clipCount));
            if (clipCount < 0 || clipCount > kMaxClipAreas)
                return ChartStructure;
            sheet.clipAreaCount = quint32(clipCount);
            QSet<int> clipsRead;
            // Clip areas may come in any order. Their corners are stored as read, without the unit
            // handling that sheet and area lengths go through.
            for (QDomElement ca = image.firstChildElement(QStringLiteral("ClipArea")); !ca.isNull();
                 ca = ca.nextSiblingElement(QStringLiteral("ClipArea"))) {
                qint32 number = 0;
                QS_TRY(readInt(ca, "Number", number));
                if (number < 1 || number > clipCount || clipsRead.contains(number))
                    break;
                clipsRead.insert(number);
                ClipArea &clip = sheet.clipAreas[number - 1];
                QS_TRY(readInt(ca, "LeftTopX", clip.leftTopX));
                QS_TRY(readInt(ca, "LeftTopY", clip.leftTopY));
                QS_TRY(readInt(ca, "RightTopX", clip.rightTopX));
                QS_TRY(readInt(ca, "RightTopY", clip.rightTopY));
                QS_TRY(readInt(ca, "LeftBottomX", clip.leftBottomX));
                QS_TRY(readInt(ca, "LeftBottomY", clip.leftBottomY));
                QS_TRY(readInt(ca, "RightBottomX", clip.rightBottomX));
                QS_TRY(readInt(ca, "RightBottomY", clip.rightBottomY));
            }
            if (clipsRead.size() != clipCount)
                return ChartStructure;
        }
    }
    // Last check, after all sheets: the chart's own total against the sum of the sheets, and the
    // pages read against SheetCount, which also catches a loop that stopped early.
    if (totalPatches != chart.chartPatchCount || pagesRead.size() != sheetCount)
        return ChartStructure;
    return Ok;
}

} // namespace

int CIODataFile::readChartDefinitionXml(ChartDefinition &chart, const QDomElement &root)
{
    // Read aside so that a rejected file leaves no half-filled chart behind.
    ChartDefinition read;
    const int result = readChartBody(read, root);
    // On failure the caller's chart is emptied, not left as it was; readBinaryChart by contrast
    // keeps its target.
    chart = result == Ok ? std::move(read) : ChartDefinition();
    return result;
}

// QDom elements are handles to shared nodes, so the returned one can still be given attributes and
// children after it is attached. The new nodes come from the parent's own document. An empty text
// adds no text node.
QDomElement CIODataFile::appendElement(QDomElement &parent, const QString &name, const QString &text)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(name);
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    parent.appendChild(element);
    return element;
}

// Applies the reader's rules to a chart in memory, so that writeChartDefinition can refuse it
// before touching the file. Every violation gives ChartStructure.
int CIODataFile::validateChartForXml(const ChartDefinition &chart)
{
    if (chart.kind < ChartKindNormal || chart.kind > ChartKindUneven)
        return ChartStructure;
    // SheetCount is read back as a signed 32-bit integer, hence the limit 0x7fffffff; the vector
    // must hold exactly that many sheets, since the loop below goes by its size.
    if (chart.sheetCount < 1 || chart.sheetCount > 0x7fffffffu || quint32(chart.sheets.size()) != chart.sheetCount)
        return ChartStructure;
    if (chart.unit != LengthUnitMillimetre && chart.unit != LengthUnitInch)
        return ChartStructure;
    qint64 total = 0;
    int chartFormat = -1;
    for (const ChartSheet &sheet : chart.sheets) {
        if (sheet.areaCount > kMaxChartAreas || sheet.patchCount > 0x7fffffffu
            || quint32(sheet.patches.size()) != sheet.patchCount)
            return ChartStructure;
        total += sheet.patchCount;
        std::array<qint64, kMaxChartAreas> counted{};
        qint64 areaSum = 0;
        for (quint32 n = 0; n < sheet.areaCount; ++n)
            areaSum += sheet.areas[n].patchCount;
        if (areaSum != qint64(sheet.patchCount))
            return ChartStructure;
        for (const ChartPatch &p : sheet.patches) {
            if (p.area < 0 || quint32(p.area) >= sheet.areaCount)
                return ChartStructure;
            const ChartArea &area = sheet.areas[p.area];
            if (p.row < 0 || p.row >= area.rowCount || p.column < 0 || p.column >= area.columnCount)
                return ChartStructure;
            // Just the codes for which colorFormatText has a name.
            if (p.colorFormat < 1 || p.colorFormat > 13)
                return ChartStructure;
            if (chartFormat < 0)
                chartFormat = p.colorFormat;
            else if (p.colorFormat != chartFormat)
                return ChartStructure;
            for (int k = 0; k < p.colorFormat + 2 && k < kMaxDeviceValues; ++k) {
                // Tests the value the reader would get back: rounded as the writer does it, then
                // divided by 100.
                const float value = float(roundToDecimals(p.deviceValues[k], 2) / 100.0);
                if (value < deviceValueMinimum(p.colorFormat) || value > deviceValueMaximum(p.colorFormat))
                    return ChartStructure;
            }
            ++counted[p.area];
        }
        for (quint32 n = 0; n < sheet.areaCount; ++n)
            if (counted[n] != sheet.areas[n].patchCount)
                return ChartStructure;
        if (sheet.hasImage != 0) {
            // The reader insists on decoded data of exactly this size, so extra or lacking bytes
            // are refused here.
            const qint64 size = qint64(sheet.imageWidth) * sheet.imageHeight * sheet.bitsPerPixel / 8;
            if (size < 1 || size != sheet.imageData.size() || sheet.clipAreaCount > kMaxClipAreas)
                return ChartStructure;
        }
    }
    if (total != chart.chartPatchCount)
        return ChartStructure;
    return Ok;
}

// Builds the whole document first, then saves it unless documentOnly is set. In that mode fileName
// is not used and the chart is not validated, which is why the loops clamp their counts and skip
// patches off the grid. CannotOpen stands for a failed write or commit as well as a failed open.
int CIODataFile::writeChartDefinition(const QString &fileName, const ChartDefinition &chart, bool documentOnly)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(QStringLiteral("xml"),
                                                              QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    QDomElement root = document.createElement(QStringLiteral("Data"));
    document.appendChild(root);
    root.setAttribute(QStringLiteral("Application"), QCoreApplication::applicationName());
    root.setAttribute(QStringLiteral("Identifier"), QStringLiteral("ChartDefinition"));
    // Gives 05.00, so readChartBody will expect the barcode attributes; they are written for every
    // sheet.
    root.setAttribute(QStringLiteral("Version"), versionText(5, 0));

    QDomElement c = appendElement(root, QStringLiteral("Chart"), QString());
    c.setAttribute(QStringLiteral("Kind"), chartKindText(chart.kind));
    c.setAttribute(QStringLiteral("SheetCount"), chart.sheetCount);
    c.setAttribute(QStringLiteral("ChartPatchCount"), quint32(chart.chartPatchCount));
    c.setAttribute(QStringLiteral("ChartName"), chart.chartName);
    c.setAttribute(QStringLiteral("CreateTime"), chart.createTime);
    c.setAttribute(QStringLiteral("UUID"), chart.uuid);
    c.setAttribute(QStringLiteral("UNIT"), quint32(chart.unit));
    c.setAttribute(QStringLiteral("Barcode"), chart.barcode);
    c.setAttribute(QStringLiteral("Recog"), recognitionModeText(chart.recog));
    c.setAttribute(QStringLiteral("MeasurementObjectType"), chart.measurementObjectType);
    c.setAttribute(QStringLiteral("tz6Aperture"), chart.tz6Aperture);
    c.setAttribute(QStringLiteral("tzxMode"), chart.tzxMode);
    c.setAttribute(QStringLiteral("tz4Mode"), chart.tz4Mode);
    c.setAttribute(QStringLiteral("i1proMode"), chart.i1proMode);
    c.setAttribute(QStringLiteral("i1pro2Mode"), chart.i1pro2Mode);
    c.setAttribute(QStringLiteral("PrintFile"), chart.printFile);
    c.setAttribute(QStringLiteral("PrintFileThumbnail"), chart.printFileThumbnail);
    c.setAttribute(QStringLiteral("tz6RecogVerify"), chart.tz6RecogVerify);
    c.setAttribute(QStringLiteral("SpotScanLock"), chart.spotScanLock);
    c.setAttribute(QStringLiteral("PreviewProfile"), chart.previewProfile);

    const int sheets = int(qMin<quint32>(chart.sheetCount, quint32(chart.sheets.size())));
    for (int i = 0; i < sheets; ++i) {
        const ChartSheet &sheet = chart.sheets[i];
        QDomElement s = document.createElement(QStringLiteral("Sheet"));
        c.appendChild(s);
        s.setAttribute(QStringLiteral("Page"), quint32(i + 1));
        s.setAttribute(QStringLiteral("AreaCount"), sheet.areaCount);
        s.setAttribute(QStringLiteral("PatchCount"), sheet.patchCount);
        s.setAttribute(QStringLiteral("Width"), sheet.width);
        s.setAttribute(QStringLiteral("Height"), sheet.height);
        s.setAttribute(QStringLiteral("BarcodeLeftTopX"), sheet.barcodeLeftTopX);
        s.setAttribute(QStringLiteral("BarcodeLeftTopY"), sheet.barcodeLeftTopY);
        s.setAttribute(QStringLiteral("BarcodeWidth"), sheet.barcodeWidth);
        s.setAttribute(QStringLiteral("BarcodeHeight"), sheet.barcodeHeight);
        const quint32 areaCount = qMin<quint32>(sheet.areaCount, kMaxChartAreas);
        for (quint32 n = 0; n < areaCount; ++n) {
            const ChartArea &area = sheet.areas[n];
            const AreaGeometry &g = sheet.areaGeometry[n];
            QDomElement a = document.createElement(QStringLiteral("Area"));
            s.appendChild(a);
            a.setAttribute(QStringLiteral("Number"), n + 1);
            a.setAttribute(QStringLiteral("PatchCount"), area.patchCount);
            a.setAttribute(QStringLiteral("RowCount"), area.rowCount);
            a.setAttribute(QStringLiteral("ColumnCount"), area.columnCount);
            a.setAttribute(QStringLiteral("LeftTopX"), g.leftTopX);
            a.setAttribute(QStringLiteral("LeftTopY"), g.leftTopY);
            a.setAttribute(QStringLiteral("PatchWidth"), g.patchWidth);
            a.setAttribute(QStringLiteral("PatchHeight"), g.patchHeight);
            a.setAttribute(QStringLiteral("PatchWidthGap"), g.patchWidthGap);
            a.setAttribute(QStringLiteral("PatchHeightGap"), g.patchHeightGap);
            // The area's patches in grid order (row, then column, patch order inside a
            // cell); only cells that hold patches are visited, however large the grid.
            QVector<int> order;
            for (int k = 0; k < sheet.patches.size(); ++k)
                if (sheet.patches[k].area == qint32(n))
                    order.append(k);
            // Written as row and column, the cells (1,2), (0,3), (1,0) come out as (0,3), (1,0),
            // (1,2). The sort is stable so that patches sharing a cell keep their order. As the
            // reader stores patches as it meets them, a reloaded chart has them in this order.
            std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
                const ChartPatch &px = sheet.patches[x];
                const ChartPatch &py = sheet.patches[y];
                return px.row != py.row ? px.row < py.row : px.column < py.column;
            });
            for (int k : order) {
                const ChartPatch &p = sheet.patches[k];
                if (p.row < 0 || p.row >= area.rowCount || p.column < 0 || p.column >= area.columnCount)
                    continue;
                QDomElement e = document.createElement(QStringLiteral("Patch"));
                a.appendChild(e);
                e.setAttribute(QStringLiteral("ID"), p.id);
                e.setAttribute(QStringLiteral("Column"), p.column + 1);
                e.setAttribute(QStringLiteral("Row"), p.row + 1);
                e.setAttribute(QStringLiteral("ColorFormat"), colorFormatText(p.colorFormat));
                if (p.colorFormat != 0) {
                    for (int v = 0; v < p.colorFormat + 2 && v < kMaxDeviceValues; ++v)
                        e.setAttribute(QStringLiteral("ColorValue%1").arg(v + 1), roundToDecimals(p.deviceValues[v], 2));
                }
                e.setAttribute(QStringLiteral("Attributes"), p.attributes);
                e.setAttribute(QStringLiteral("Group"), p.group);
            }
        }
        if (sheet.hasImage != 0) {
            QDomElement image = document.createElement(QStringLiteral("Image"));
            s.appendChild(image);
            image.setAttribute(QStringLiteral("Width"), sheet.imageWidth);
            image.setAttribute(QStringLiteral("Height"), sheet.imageHeight);
            image.setAttribute(QStringLiteral("BitPerPixel"), sheet.bitsPerPixel);
            const qint64 size = qint64(sheet.imageWidth) * sheet.imageHeight * sheet.bitsPerPixel / 8;
            if (size > 0)
                image.appendChild(document.createTextNode(
                    QString::fromLatin1(sheet.imageData.left(int(qMin<qint64>(size, sheet.imageData.size()))).toBase64())));
            image.setAttribute(QStringLiteral("ImageDPI"), quint32(sheet.imageDpi));
            image.setAttribute(QStringLiteral("ClipAreaCount"), sheet.clipAreaCount);
            const quint32 clips = qMin<quint32>(sheet.clipAreaCount, kMaxClipAreas);
            for (quint32 n = 0; n < clips; ++n) {
                const ClipArea &clip = sheet.clipAreas[n];
                QDomElement ca = document.createElement(QStringLiteral("ClipArea"));
                image.appendChild(ca);
                ca.setAttribute(QStringLiteral("Number"), n + 1);
                ca.setAttribute(QStringLiteral("LeftTopX"), quint32(clip.leftTopX));
                ca.setAttribute(QStringLiteral("LeftTopY"), quint32(clip.leftTopY));
                ca.setAttribute(QStringLiteral("RightTopX"), quint32(clip.rightTopX));
                ca.setAttribute(QStringLiteral("RightTopY"), quint32(clip.rightTopY));
                ca.setAttribute(QStringLiteral("LeftBottomX"), quint32(clip.leftBottomX));
                ca.setAttribute(QStringLiteral("LeftBottomY"), quint32(clip.leftBottomY));
                ca.setAttribute(QStringLiteral("RightBottomX"), quint32(clip.rightBottomX));
                ca.setAttribute(QStringLiteral("RightBottomY"), quint32(clip.rightBottomY));
            }
        }
    }
    // Set before validation, so the document is available even if the save then fails.
    scratchDocument = document;
    if (documentOnly)
        return Ok;

    // A file the reader would reject is never written.
    QS_TRY(validateChartForXml(chart));
    // QSaveFile writes to a temporary file that replaces the old one only on commit; the early
    // returns leave an existing file as it was.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return CannotOpen;
    QTextStream stream(&out);
    // Has to match the encoding named in the XML declaration above and be set before the first
    // output.
    stream.setCodec("UTF-8");
    // A chart name or note may hold characters XML cannot; the DOM writes them as they are.
    stream << XmlChars::cleaned(document.toString(2));
    // QTextStream buffers, so without the flush a write error could go unnoticed until after the
    // commit.
    stream.flush();
    if (stream.status() != QTextStream::Ok || !SaveFile::commit(out))
        return CannotOpen;
    return Ok;
}

// Reads as a stream and stops at the Chart start tag, so sheets and patches are not parsed. An
// unreadable file, another root, a missing Chart and a missing attribute all give an empty string;
// the caller cannot tell them apart.
QString CIODataFile::chartAttribute(const QString &fileName, const QString &attributeName)
{
    MaybeEncryptedFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QXmlStreamReader reader(file.device());
    if (!XmlEntities::readNextStartElement(reader) || reader.name() != QLatin1String("Data"))
        return QString();
    while (XmlEntities::readNextStartElement(reader)) {
        if (reader.name() == QLatin1String("Chart"))
            return reader.attributes().value(attributeName).toString();
        // Only direct children of Data are considered; skipping the others whole keeps a Chart
        // nested inside one of them from matching.
        reader.skipCurrentElement();
    }
    return QString();
}
