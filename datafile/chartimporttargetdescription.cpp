// Import of targetdescription chart files: an XML wrapper around a CGATS-like patch list.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

#include <QDomElement>
#include <QSet>

namespace {

using ChartImport::fitsInt32;
using ChartImport::toInteger;

// Reads a chart whose sizes stand in XML elements and whose patches stand in a text block with its
// own format line. The elements give the grid, the page count and the patch geometry; the text
// gives ids, locations and device values. Control then splits on the first data row: with the
// location "A1" each patch is placed by its own location, otherwise
// ChartImport::layoutStripPatches lays the patches out. Both ways share the geometry and the sheet
// size.
constexpr int kContent = ChartImportCode::TargetContent;

// A length element in millimetres ("5.5mm" or "5.5"); text that is no number counts as 0.
bool readLength(const QDomElement &root, const char *tag, qint32 fallback, qint32 &length)
{
    const QDomElement element = root.firstChildElement(QLatin1String(tag));
    // The fallback serves a missing element alone. An element with unreadable text gives 0, which
    // the importer turns into 600 for a patch size and keeps as 0 for a gap.
    if (element.isNull()) {
        length = fallback;
        return true;
    }
    QString text = element.text();
    text.remove(QStringLiteral("mm"));
    bool ok = false;
    const double millimetres = text.toDouble(&ok);
    if (!ok) {
        length = 0;
        return true;
    }
    return ChartImport::millimetresToScaled(millimetres, length);
}

} // namespace

int CIODataFile::importTargetDescription(ChartDefinition &chart, const QDomElement &root)
{
    chart = ChartDefinition();
    ChartImport::SheetsOnFailure guard(chart);
    chart.chartOption = 1;
    chart.recog = RecognitionCombine;
    chart.kind = ChartKindNormal;
    chart.unit = LengthUnitMillimetre;

    const QDomElement name = root.firstChildElement(QStringLiteral("name"));
    if (!name.isNull())
        chart.chartName = name.text();

    const QDomElement colorSpace = root.firstChildElement(QStringLiteral("colorSpace"));
    if (colorSpace.isNull())
        return ChartImport::refuse(ChartImportCode::TargetElementMissing, "refused at: colorSpace.isNull()", Q_FUNC_INFO);
    const int colorFormat = parseColorFormat(colorSpace.text(), false);
    // Other formats are refused because the channel names looked up below cover just RGB and CMYK.
    if (colorFormat != ColorFormatRgb && colorFormat != ColorFormatCmyk)
        return kContent;

    qint32 pages = 1;
    const QDomElement pagesElement = root.firstChildElement(QStringLiteral("pages"));
    // A missing element, text that is no integer and 0 all mean one page, while a negative count
    // is refused. From here on pages is at least 1.
    if (!pagesElement.isNull() && toInteger(pagesElement.text(), pages)) {
        if (pages < 0)
            return kContent;
        if (pages == 0)
            pages = 1;
    } else {
        pages = 1;
    }

    qint32 gridSize[2] = {0, 0};
    const char *const gridTags[2] = {"rows", "columns"};
    for (int i = 0; i < 2; ++i) {
        const QDomElement element = root.firstChildElement(QLatin1String(gridTags[i]));
        if (element.isNull())
            return ChartImport::refuse(ChartImportCode::TargetElementMissing, "refused at: element.isNull()", Q_FUNC_INFO);
        if (!toInteger(element.text(), gridSize[i]))
            return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !toInteger(element.text(), gridSize[i])", Q_FUNC_INFO);
    }
    const qint32 rows = gridSize[0];
    const qint32 columns = gridSize[1];

    qint32 patchWidth = 0;
    qint32 patchHeight = 0;
    qint32 gapX = 0;
    qint32 gapY = 0;
    if (!readLength(root, "patchWidth", 600, patchWidth) || !readLength(root, "patchHeight", 600, patchHeight)
        || !readLength(root, "horizontalGap", 0, gapX) || !readLength(root, "verticalGap", 0, gapY))
        return kContent;
    if (patchWidth < 1)
        patchWidth = 600;
    if (patchHeight < 1)
        patchHeight = 600;

    const QDomElement recog = root.firstChildElement(QStringLiteral("recog"));
    if (!recog.isNull())
        chart.recog = recognitionModeFromText(recog.text());
    // Has to precede the arithmetic below, which divides by columns and counts gaps as columns - 1
    // and rows - 1.
    if (rows < 1 || columns < 1)
        return kContent;

    AreaGeometry geometry;
    geometry.leftTopX = 500;
    geometry.leftTopY = 500;
    geometry.patchWidth = patchWidth;
    geometry.patchHeight = patchHeight;
    geometry.patchWidthGap = patchWidth + gapX;
    geometry.patchHeightGap = patchHeight + gapY;
    // Computed in 64 bits and checked before narrowing. 10 columns of 600 with gaps of 50 give
    // 6000 + 450 + 1000 = 7450, the 1000 being the 500 of leftTopX repeated on the far side.
    const qint64 sheetWidth = qint64(columns) * patchWidth + qint64(columns - 1) * gapX + 1000;
    const qint64 sheetHeight = qint64(rows) * patchHeight + qint64(rows - 1) * gapY + 1000;
    if (!fitsInt32(sheetWidth) || !fitsInt32(sheetHeight))
        return kContent;

    const QStringList lines = splitChartLines(root.firstChildElement(QStringLiteral("targetdefinition")).text());
    const int formatMarker = lines.indexOf(QStringLiteral("BEGIN_DATA_FORMAT"));
    if (formatMarker < 0 || formatMarker + 1 >= lines.size())
        return kContent;
    const QStringList format = lines.at(formatMarker + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (format.isEmpty())
        return kContent;
    static const QStringList rgbNames = {QStringLiteral("RGB_R"), QStringLiteral("RGB_G"), QStringLiteral("RGB_B")};
    static const QStringList cmykNames = {QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"), QStringLiteral("CMYK_Y"),
                                          QStringLiteral("CMYK_K")};
    const QStringList &channelNames = colorFormat == ColorFormatRgb ? rgbNames : cmykNames;
    // lastIndexOf gives the last column when a name stands twice and -1 when it is missing.
    // SAMPLE_LOC may be missing; the id and the channels may not.
    const int idColumn = format.lastIndexOf(QStringLiteral("SAMPLE_ID"));
    const int locationColumn = format.lastIndexOf(QStringLiteral("SAMPLE_LOC"));
    QVector<qint32> channels;
    for (const QString &channel : channelNames)
        channels.append(format.lastIndexOf(channel));
    if (idColumn < 0 || channels.contains(-1))
        return kContent;

    const int dataStart = findLineAfter(lines, formatMarker + 2, QStringLiteral("BEGIN_DATA"));
    if (dataStart >= lines.size())
        return kContent;
    // Without an END_DATA line the data run to the end of the text.
    int dataEnd = dataStart;
    while (dataEnd < lines.size() && lines.at(dataEnd) != QLatin1String("END_DATA"))
        ++dataEnd;

    const auto fieldsOf = [&lines](int i) { return lines.at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts); };
    const QStringList firstFields = fieldsOf(dataStart);
    // The choice of layout hangs on this exact text in the first data row; a list that starts with
    // "A01" or "B1" takes the strip layout.
    const bool byLocation = locationColumn >= 0 && locationColumn < firstFields.size()
        && firstFields.at(locationColumn) == QLatin1String("A1");

    if (!byLocation) {
        const ChartRows dataRows = readDataRows(lines, QStringLiteral("\\s"), locationColumn);
        // The highest of these columns decides how long a row must be: with the location in column
        // 1 and channels in columns 2 to 4, a row needs at least 5 fields. Shorter rows are
        // refused before readTextPatches gets them.
        int highest = locationColumn;
        for (qint32 c : qAsConst(channels))
            highest = qMax(highest, int(c));
        for (const QStringList &row : dataRows) {
            if (row.size() <= highest)
                return kContent;
        }
        QVector<ChartPatch> patches;
        if (readTextPatches(patches, colorFormat, channels, dataRows) != 0)
            return kContent;
        ChartSheet sheetTemplate;
        sheetTemplate.width = qint32(sheetWidth);
        sheetTemplate.height = qint32(sheetHeight);
        if (ChartImport::layoutStripPatches(chart, std::move(patches), pages, {rows, columns, 0}, geometry,
                                            sheetTemplate, true)
            != 0)
            return kContent;
        return guard.succeed();
    }

    ChartRows dataRows;
    dataRows.reserve(dataEnd - dataStart);
    for (int i = dataStart; i < dataEnd; ++i) {
        dataRows.append(fieldsOf(i));
        // Equal length to the format line keeps the id, location and channel columns valid for
        // fields.at() below.
        if (dataRows.last().size() != format.size())
            return kContent;
    }
    qint32 firstRun = 0;
    qint32 labelCount = 0;
    qint32 repeats = 0;
    // the counts are checked just below
    (void)countLocationGrid(labelCount, firstRun, repeats, dataRows, locationColumn, true);
    // The order of the tests matters: once labelCount equals columns * pages, that product fits 32
    // bits, so multiplying it by rows stays inside 64 bits. For 2 pages of 3 columns and 4 rows
    // the text must give a run of 4, 6 labels and 24 rows.
    if (firstRun != rows || qint64(labelCount) != qint64(columns) * pages
        || qint64(dataRows.size()) != qint64(pages) * columns * rows)
        return kContent;

    const float minimum = deviceValueMinimum(colorFormat);
    const float maximum = deviceValueMaximum(colorFormat);
    // The counts above hold every sheet to columns × rows patches.
    QVector<QVector<ChartPatch>> sheetPatches(pages);
    for (QVector<ChartPatch> &list : sheetPatches)
        list.reserve(columns * rows);
    for (const QStringList &fields : qAsConst(dataRows)) {
        ChartPatch patch;
        if (!toInteger(fields.at(idColumn), patch.id))
            return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !toInteger(fields.at(idColumn), patch.id)", Q_FUNC_INFO);
        patch.area = 0;
        const QString &location = fields.at(locationColumn);
        const qint32 letters = locationLetterNumber(location);
        if (letters < 1)
            return kContent;
        // The letters run on across sheets: with 3 columns, letter numbers 1 to 3 belong to sheet
        // 0 and 4 to 6 to sheet 1.
        const qint32 sheet = (letters - 1) / columns;
        if (sheet >= pages)
            return kContent;
        // Columns are mirrored, so the first letter of a sheet gets the highest column. With 3
        // columns, letter number 4 gives 3 - 1 - 3 % 3 = 2 and number 6 gives 0.
        patch.column = columns - 1 - (letters - 1) % columns;
        qint32 number = 0;
        if (!toInteger(ChartImport::firstDigitRun(location), number))
            return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !toInteger(ChartImport::firstDigitRun(location), number)", Q_FUNC_INFO);
        patch.row = number - 1;
        if (patch.row >= rows)
            return kContent;
        patch.colorFormat = colorFormat;
        for (int k = 0; k < channels.size(); ++k) {
            bool ok = false;
            const float value = fields.at(channels.at(k)).toFloat(&ok);
            if (!ok)
                return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !ok", Q_FUNC_INFO);
            // The negated form also refuses NaN, for which both comparisons are false.
            if (!(value >= minimum && value <= maximum))
                return kContent;
            patch.deviceValues[k] = value;
        }
        sheetPatches[sheet].append(patch);
    }

    chart.sheets.resize(pages);
    chart.sheetCount = quint32(pages);
    for (int s = 0; s < pages; ++s) {
        ChartSheet &sheet = chart.sheets[s];
        sheet.width = qint32(sheetWidth);
        sheet.height = qint32(sheetHeight);
        // The total was checked above, but not the share of each sheet. The -1 passed below, for
        // no short row, fits a full grid.
        if (qint64(sheetPatches.at(s).size()) != qint64(columns) * rows)
            return kContent;
        ChartImport::buildPatchGrid(sheet, std::move(sheetPatches[s]), rows, columns, geometry, -1);
        if (sheet.areaCount > quint32(kMaxChartAreas))
            return kContent;
        chart.chartPatchCount += qint32(sheet.patchCount);
    }
    return guard.succeed();
}
