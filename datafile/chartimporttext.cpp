// Imports of chart texts: i1Profiler CGATS texts and iSis chart descriptions (.txt)
// and CSV charts with one patch per line.
#include "datafile/ciodatafile.h"
#include "platform/files/regularfile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

namespace {

using ChartImport::fitsInt32;
using ChartImport::toInteger;

// Reads charts from plain text files. One entry point opens a text and passes its stream to one of
// two parsers, the other reads comma separated lines by itself. The parsers map channels to
// columns, turn rows into patches and leave the placing to the layout functions of ChartImport,
// with a template sheet sized by gridSheet. The CSV import works without those and builds areas
// and cells itself from the paper size. Lengths are in 1/100 mm.
constexpr qint32 kPatchSize = 600;
constexpr qint32 kMargin = 500;

// Resets the chart for the iSis and CSV imports. The i1Profiler import does not call it, since it
// keeps the caller's other fields.
void startImportedChart(ChartDefinition &chart)
{
    chart = ChartDefinition();
    chart.chartOption = 1;
    chart.recog = RecognitionCombine;
}

AreaGeometry gridGeometry(qint32 patchWidth, qint32 patchHeight)
{
    AreaGeometry geometry;
    geometry.leftTopX = kMargin;
    geometry.leftTopY = kMargin;
    geometry.patchWidth = patchWidth;
    geometry.patchHeight = patchHeight;
    geometry.patchWidthGap = patchWidth;
    geometry.patchHeightGap = patchHeight;
    return geometry;
}

// An empty sheet just large enough for the grid and a 5 mm margin around it.
bool gridSheet(ChartSheet &sheet, qint64 rows, qint64 columns, qint64 patchWidth, qint64 patchHeight)
{
    // The arguments are 64 bits wide so that the results can be checked before they are narrowed:
    // 10 columns of 600 give 6000 + 1000 = 7000. On failure the sheet is left unchanged.
    const qint64 width = columns * patchWidth + 2 * kMargin;
    const qint64 height = rows * patchHeight + 2 * kMargin;
    if (!fitsInt32(width) || !fitsInt32(height))
        return false;
    sheet.width = qint32(width);
    sheet.height = qint32(height);
    return true;
}

// Keeps empty fields, so a value missing between two separators does not move the later columns to
// the left.
QStringList splitKeepEmpty(const QString &line, QChar separator)
{
    return line.split(separator);
}

} // namespace

// Chooses the parser from the ORIGINATOR text: i1Profiler with an instrument for which
// deviceFromName gives a nonzero number goes to importI1ProfilerChart, everything else to
// importIsisChart. A file that cannot be opened is the one failure raised here; other codes come
// from the parser.
int CIODataFile::importTextChart(ChartDefinition &chart, const QString &fileName)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly | QIODevice::Text))
        return ChartImport::refuse(ChartImportCode::I1ProfilerText, "refused at: !RegularFile::open(file, QIODevice::ReadOnly | QIODevice::Text)", Q_FUNC_INFO);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");

    const QString originator = keywordValueByPattern(stream, QStringLiteral("ORIGINATOR"), QStringLiteral("\\s"));
    int instrument = 0;
    if (originator.contains(QLatin1String("i1Profiler")))
        instrument = deviceFromName(keywordValueByPattern(stream, QStringLiteral("INSTRUMENTATION"), QStringLiteral("\\s")));
    const int result = instrument != 0 ? importI1ProfilerChart(chart, stream, instrument) : importIsisChart(chart, stream);
    file.close();
    return result;
}

// Reads tab separated rows whose first two columns are the id and the name, with the name used as
// the grid location. The header is checked first, then the channels are mapped to columns, the
// rows collected, the grid counted from the names and the patches laid out.
int CIODataFile::importI1ProfilerChart(ChartDefinition &chart, QTextStream &stream, int instrument)
{
    constexpr int kFailed = ChartImportCode::I1ProfilerText;
    const QChar tab(QLatin1Char('\t'));
    // The chart keeps its other fields; only what the layout sets changes. Until the
    // layout succeeds it holds no sheets.
    chart.sheets.clear();
    chart.sheetCount = 0;

    qint32 fieldCount = 0;
    if (!toInteger(keywordValueBySeparator(stream, QStringLiteral("NUMBER_OF_FIELDS"), QString(tab)), fieldCount)
        || fieldCount == 0)
        return ChartImport::refuse(kFailed, "refused at: !toInteger(keywordValueBySeparator(stream, QStringLiteral(\"NUMBER_OF_FIELDS\"), QString(tab)), fieldCount) || fieldCount == 0", Q_FUNC_INFO);
    // Fewer than the ID and name columns and one value, or more channels than a patch holds.
    if (fieldCount < 4 || fieldCount > kMaxDeviceValues + 2)
        return ChartImport::refuse(kFailed, "refused at: fieldCount < 4 || fieldCount > kMaxDeviceValues + 2", Q_FUNC_INFO);
    if (!skipToLineContaining(stream, QStringLiteral("BEGIN_DATA_FORMAT")) || stream.atEnd())
        return ChartImport::refuse(kFailed, "refused at: !skipToLineContaining(stream, QStringLiteral(\"BEGIN_DATA_FORMAT\")) || stream.atEnd()", Q_FUNC_INFO);
    const QStringList format = splitKeepEmpty(stream.readLine(), tab);
    if (format.size() < 2 || format.at(0) != QLatin1String("SAMPLE_ID") || format.at(1) != QLatin1String("SAMPLE_NAME"))
        return ChartImport::refuse(kFailed, "refused at: format.size() < 2 || format.at(0) != QLatin1String(\"SAMPLE_ID\") || format.at(1) != QLatin1String(\"SAMPLE_NAME\")", Q_FUNC_INFO);

    // The format number is derived from the field count: 5 fields, so 3 channels, give 1, and 6
    // fields give 2. A count of 4 passes the range check above but gives 0, which is refused once
    // the names are read.
    const qint32 colorFormat = fieldCount - 4;
    // One channel slot per value field; a channel named early in the line may take a
    // later slot, so all slots exist before the names are matched.
    QVector<qint32> channels(fieldCount - 2, 0);
    // Names of the CLR kind must come in ascending order. With 7 fields the loop waits for 5CLR_1,
    // then for 5CLR_2; a 5CLR_2 that stands first is passed over, its slot stays 0 and the file is
    // refused.
    int nextChannel = 1;
    for (int i = 2; i < fieldCount; ++i) {
        if (i >= format.size())
            continue;
        const QString &field = format.at(i);
        if (fieldCount == 5) {
            static const QStringList rgb = {QStringLiteral("RGB_R"), QStringLiteral("RGB_G"), QStringLiteral("RGB_B")};
            // The slot comes from the name, not from the position, so a line with RGB_B, RGB_G,
            // RGB_R in columns 2 to 4 gives the channels 4, 3, 2.
            const int k = rgb.indexOf(field);
            if (k >= 0)
                channels[k] = i;
        } else if (fieldCount == 6) {
            static const QStringList cmyk = {QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"),
                                             QStringLiteral("CMYK_Y"), QStringLiteral("CMYK_K")};
            const int k = cmyk.indexOf(field);
            if (k >= 0)
                channels[k] = i;
        } else if (fieldCount >= 7 && fieldCount <= 10) {
            if (field == QStringLiteral("%1CLR_%2").arg(fieldCount - 2).arg(nextChannel)) {
                channels[nextChannel - 1] = i;
                ++nextChannel;
            }
        }
    }
    // 0 marks a channel that was not found. It cannot be a real channel column, as column 0 is
    // SAMPLE_ID and matching starts at column 2. Files with more than 10 fields end here too,
    // because no names are matched for them.
    if (colorFormat == 0 || channels.contains(0))
        return ChartImport::refuse(ChartImportCode::ColorChannels, "refused at: colorFormat == 0 || channels.contains(0)", Q_FUNC_INFO);

    qint32 setCount = 0;
    if (!toInteger(keywordValueBySeparator(stream, QStringLiteral("NUMBER_OF_SETS"), QString(tab)), setCount)
        || setCount == 0)
        return ChartImport::refuse(kFailed, "refused at: !toInteger(keywordValueBySeparator(stream, QStringLiteral(\"NUMBER_OF_SETS\"), QString(tab)), setCount) || setCount == 0", Q_FUNC_INFO);
    if (!skipToLineContaining(stream, QStringLiteral("BEGIN_DATA")))
        return ChartImport::refuse(kFailed, "refused at: !skipToLineContaining(stream, QStringLiteral(\"BEGIN_DATA\"))", Q_FUNC_INFO);
    ChartRows rows;
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        // A substring test, which END_DATA_FORMAT would pass as well, so reading has to start
        // behind the format section. Without such a line the rows run to the end of the stream.
        if (line.contains(QLatin1String("END_DATA")))
            break;
        // A blank line (often the last one) carries no patch.
        if (line.trimmed().isEmpty())
            continue;
        rows.append(splitKeepEmpty(line, tab));
    }
    if (rows.isEmpty())
        return ChartImport::refuse(kFailed, "refused at: rows.isEmpty()", Q_FUNC_INFO);

    qint32 columns = 0;
    qint32 rowsPerPage = 0;
    qint32 pages = 0;
    // The results come in the order labels, run length, repeats, taken here as columns, rows per
    // page and pages. The 1 is the SAMPLE_NAME column.
    if (countLocationGrid(columns, rowsPerPage, pages, rows, 1, false) != 0)
        return ChartImport::refuse(kFailed, "refused at: countLocationGrid(columns, rowsPerPage, pages, rows, 1, false) != 0", Q_FUNC_INFO);
    QVector<ChartPatch> patches;
    if (readTextPatches(patches, colorFormat, channels, rows) != 0)
        return ChartImport::refuse(kFailed, "refused at: readTextPatches(patches, colorFormat, channels, rows) != 0", Q_FUNC_INFO);
    // The split rows take more memory than the patches; giving it back before the
    // layout lets the sheet reuse it instead of growing the heap.
    rows = ChartRows();

    const AreaGeometry geometry = gridGeometry(kPatchSize, kPatchSize);
    ChartSheet sheetTemplate;
    if (!gridSheet(sheetTemplate, rowsPerPage, columns, kPatchSize, kPatchSize))
        return ChartImport::refuse(kFailed, "refused at: !gridSheet(sheetTemplate, rowsPerPage, columns, kPatchSize, kPatchSize)", Q_FUNC_INFO);
    int result = 0;
    if (instrument == 3) {
        // Rows and columns each passed gridSheet, yet their product can still exceed 32 bits, so
        // it is capped at 0x7fffffff instead of wrapping.
        const ChartArea layout{rowsPerPage, columns, qint32(qMin<qint64>(qint64(rowsPerPage) * columns, 0x7fffffff))};
        result = ChartImport::layoutPagePatches(chart, std::move(patches), pages, layout, geometry, sheetTemplate);
    } else {
        const ChartArea layout{rowsPerPage, columns, 0};
        result = ChartImport::layoutStripPatches(chart, std::move(patches), pages, layout, geometry, sheetTemplate,
                                                 instrument == 1);
    }
    return result != 0 ? kFailed : 0;
}

// Reads a text whose patches follow a header of keywords. The grid comes from the header where
// that states a row length, otherwise from the location labels of the rows. An iSis_INFO line that
// can be parsed selects layoutPagePatches and may bring its own column count and patch size;
// without one the patches go to layoutStripPatches.
int CIODataFile::importIsisChart(ChartDefinition &chart, QTextStream &stream)
{
    constexpr int kFailed = ChartImportCode::IsisText;
    const QString blank = QStringLiteral("\\s");
    startImportedChart(chart);

    const QStringList header = headerLines(stream);
    qint32 pages = 0;
    if (!toInteger(keywordValueInLines(header, QStringLiteral("NumberOfStrips"), blank), pages) || pages == 0)
        pages = 1;
    qint32 rowLength = 0;
    // The outcome of this conversion and the next two is not looked at: a row length below 1 makes
    // the grid be measured, and a set count below 1 is replaced by the number of patches read.
    toInteger(keywordValueInLines(header, QStringLiteral("LGOROWLENGTH"), blank), rowLength);
    qint32 setCount = 0;
    toInteger(keywordValueInLines(header, QStringLiteral("NUMBER_OF_SETS"), blank), setCount);
    qint32 fieldCount = 0;
    toInteger(keywordValueInLines(header, QStringLiteral("NUMBER_OF_FIELDS"), blank), fieldCount);
    if (pages < 0 || fieldCount < 0)
        return ChartImport::refuse(kFailed, "refused at: pages < 0 || fieldCount < 0", Q_FUNC_INFO);

    QVector<qint32> columns(10, -1);
    qint32 colorFormat = 0;
    if (dataFormatColumns(columns, colorFormat, fieldCount, header) != 0)
        return ChartImport::refuse(kFailed, "refused at: dataFormatColumns(columns, colorFormat, fieldCount, header) != 0", Q_FUNC_INFO);
    // Entry 1 is the location column; the channels start at entry 2. The location is demanded even
    // when the header gives the row length and the grid is not measured.
    if (columns[1] < 0)
        return ChartImport::refuse(kFailed, "refused at: columns[1] < 0", Q_FUNC_INFO);
    // A file that declares more fields than its format line lists does not say which
    // of its columns hold what; guessing would read the wrong values.
    const int formatIndex = header.indexOf(QStringLiteral("BEGIN_DATA_FORMAT"));
    if (formatIndex >= 0 && formatIndex + 1 < header.size()
        && fieldCount > header.at(formatIndex + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size())
        return ChartImport::refuse(kFailed, "refused at: formatIndex >= 0 && formatIndex + 1 < header.size() && fieldCount > header.at(formatIndex + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts).size()", Q_FUNC_INFO);

    bool pageLayoutGiven = false;
    qint32 layoutColumns = 0;
    qint32 patchWidth = 0;
    qint32 patchHeight = 0;
    // The first line that contains iSis_INFO decides and ends the search, even when nothing
    // follows the keyword or the rest cannot be parsed; the page layout then counts as not given.
    for (const QString &line : header) {
        const int at = line.indexOf(QLatin1String("iSis_INFO"));
        if (at < 0)
            continue;
        const QString info = line.mid(at + int(qstrlen("iSis_INFO")));
        if (!info.isEmpty())
            pageLayoutGiven = parsePatchLayoutInfo(layoutColumns, patchWidth, patchHeight, info) == 0;
        break;
    }

    // The rows become patches (and locations, when the grid must be measured) one at
    // a time: holding every row's split fields took several times the memory of the
    // patches themselves.
    if (columns.size() < 2 + ChartImport::formatChannelCount(colorFormat))
        return ChartImport::refuse(kFailed, "refused at: columns.size() < 2 + ChartImport::formatChannelCount(colorFormat)", Q_FUNC_INFO);
    const bool countGrid = rowLength < 1;
    const int locationColumn = columns[1];
    QVector<ChartPatch> patches;
    QVector<QString> locations;
    // Every row takes at least two characters, which bounds what a stated set count
    // may reserve.
    const qint64 rowBound = stream.device() != nullptr ? stream.device()->size() / 2 : 0;
    // Takes the smaller of the stated count and the bound, held between 0 and 1 << 20: 5000 sets
    // in a file of 6000 bytes reserve 3000. Too small a value costs regrowth, not patches, as
    // append still enlarges the vector.
    const int expected = int(qBound<qint64>(0, qMin<qint64>(setCount, rowBound), 1 << 20));
    patches.reserve(expected);
    if (countGrid)
        locations.reserve(expected);
    ChartImport::DataRowReader reader(stream, blank);
    QStringList fields;
    for (int r = 0; reader.next(fields); ++r) {
        if (countGrid) {
            // A row without its location cannot be placed in the grid.
            if (locationColumn >= fields.size())
                return ChartImport::refuse(kFailed, "refused at: locationColumn >= fields.size()", Q_FUNC_INFO);
            locations.append(ChartImport::bareLocation(fields.at(locationColumn)));
        }
        ChartPatch patch;
        if (ChartImport::readFormatPatch(patch, fields, r, colorFormat, columns) != 0)
            return ChartImport::refuse(kFailed, "refused at: ChartImport::readFormatPatch(patch, fields, r, colorFormat, columns) != 0", Q_FUNC_INFO);
        patches.append(patch);
    }
    qint32 gridColumns = 0;
    // When the grid is measured, rowLength and pages are results of this call and replace what the
    // header said; otherwise the call is skipped and the header values stand.
    if (countGrid && ChartImport::countLocationGrid(gridColumns, rowLength, pages, locations, false) != 0)
        return ChartImport::refuse(kFailed, "refused at: countGrid && ChartImport::countLocationGrid(gridColumns, rowLength, pages, locations, false) != 0", Q_FUNC_INFO);
    const bool gridCounted = countGrid;
    locations = QVector<QString>();

    const qint32 size = setCount >= 1 ? setCount : qint32(patches.size());
    // Without a page layout the row length spans all strips: 30 in 3 strips give 10 rows per page.
    // A row length below the strip count gives 0, which is refused below.
    const qint32 rowsPerPage = pageLayoutGiven ? rowLength : rowLength / pages;
    // Three sources in order: the measured grid, the column count from iSis_INFO, then the patch
    // count divided by the row length, as in 120 / 30 = 4.
    qint32 gridColumnCount = gridCounted ? gridColumns : layoutColumns;
    if (gridColumnCount == 0)
        gridColumnCount = size / rowLength;
    if (rowsPerPage <= 0 || gridColumnCount <= 0)
        return ChartImport::refuse(kFailed, "refused at: rowsPerPage <= 0 || gridColumnCount <= 0", Q_FUNC_INFO);

    const qint32 width = patchWidth > 0 ? patchWidth : kPatchSize;
    const qint32 height = patchHeight > 0 ? patchHeight : kPatchSize;
    const AreaGeometry geometry = gridGeometry(width, height);
    ChartSheet sheetTemplate;
    if (!gridSheet(sheetTemplate, rowsPerPage, gridColumnCount, width, height))
        return ChartImport::refuse(kFailed, "refused at: !gridSheet(sheetTemplate, rowsPerPage, gridColumnCount, width, height)", Q_FUNC_INFO);
    int result = 0;
    if (pageLayoutGiven) {
        const qint64 perPage = qint64(rowsPerPage) * gridColumnCount;
        if (!fitsInt32(perPage))
            return ChartImport::refuse(kFailed, "refused at: !fitsInt32(perPage)", Q_FUNC_INFO);
        result = ChartImport::layoutPagePatches(chart, std::move(patches), pages,
                                                {rowsPerPage, gridColumnCount, qint32(perPage)}, geometry,
                                                sheetTemplate);
    } else {
        result = ChartImport::layoutStripPatches(chart, std::move(patches), pages, {rowsPerPage, gridColumnCount, 0},
                                                 geometry, sheetTemplate, true);
    }
    return result != 0 ? kFailed : 0;
}

// Reads one patch per line and places the lines row by row on sheets of paper size 0. The chart is
// left alone until the header and the lines have been read. Later failures return with the chart
// reset and without sheets, since the sheets are built in a local vector and handed over at the
// end.
int CIODataFile::importCsvChart(ChartDefinition &chart, const QString &fileName)
{
    constexpr int kFailed = ChartImportCode::ColorChannels;
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly | QIODevice::Text))
        return ChartImport::refuse(ChartImportCode::CannotOpen, "refused at: !RegularFile::open(file, QIODevice::ReadOnly | QIODevice::Text)", Q_FUNC_INFO);
    QTextStream stream(&file);
    stream.setCodec("UTF-8");

    const QChar comma(QLatin1Char(','));
    const QStringList header = stream.readLine().split(comma);
    if (header.size() < 2 || header.first() != QLatin1String("SAMPLE_ID"))
        return ChartImport::refuse(kFailed, "refused at: header.size() < 2 || header.first() != QLatin1String(\"SAMPLE_ID\")", Q_FUNC_INFO);

    static const QStringList rgbNames = {QStringLiteral("RGB_R"), QStringLiteral("RGB_G"), QStringLiteral("RGB_B")};
    static const QStringList cmykNames = {QStringLiteral("CMYK_C"), QStringLiteral("CMYK_M"), QStringLiteral("CMYK_Y"),
                                          QStringLiteral("CMYK_K")};
    qint32 colorFormat = 0;
    int from = -1;
    // Stops at the first column whose name contains RGB or CMYK and leaves from on that column;
    // RGB is tested first. Containing the text is enough here, while the names below must match in
    // full, so RGB_X picks the RGB format but fills no channel.
    for (int i = 1; i < header.size() && colorFormat == 0; ++i) {
        if (header.at(i).contains(QLatin1String("RGB")))
            colorFormat = ColorFormatRgb;
        else if (header.at(i).contains(QLatin1String("CMYK")))
            colorFormat = ColorFormatCmyk;
        from = i;
    }
    if (colorFormat == 0)
        return ChartImport::refuse(kFailed, "refused at: colorFormat == 0", Q_FUNC_INFO);
    const QStringList &names = colorFormat == ColorFormatRgb ? rgbNames : cmykNames;
    QVector<qint32> channels(names.size(), -1);
    for (int i = from; i < header.size(); ++i) {
        const int k = names.indexOf(header.at(i));
        if (k >= 0)
            channels[k] = i;
    }
    if (channels.contains(-1))
        return ChartImport::refuse(kFailed, "refused at: channels.contains(-1)", Q_FUNC_INFO);

    QStringList lines;
    while (!stream.atEnd())
        lines.append(stream.readLine());
    file.close();
    if (lines.isEmpty())
        return ChartImport::refuse(kFailed, "refused at: lines.isEmpty()", Q_FUNC_INFO);

    startImportedChart(chart);
    // Integer division keeps whole patches. A paper width of 21000 would give 20200 / 600 = 33
    // columns and a height of 29700 would give 26400 / 600 = 44 rows, so 1452 patches per page.
    const qint32 columnsPerPage = (paperWidth(0) - 800) / kPatchSize;
    const qint32 rowsPerPage = (paperHeight(0) - 3300) / kPatchSize;
    const qint32 perPage = columnsPerPage * rowsPerPage;
    const qint32 n = qint32(lines.size());
    chart.chartPatchCount = n;
    // Rounds up without an extra sheet on an exact fit: with 1452 per page, 1452 lines give 1
    // sheet and 1453 give 2.
    const qint32 sheetCount = (n - 1) / perPage + 1;

    AreaGeometry geometry;
    geometry.leftTopX = leftTopXCandidate();
    geometry.leftTopY = 0;
    geometry.patchWidth = kPatchSize;
    geometry.patchHeight = kPatchSize;
    geometry.patchWidthGap = kPatchSize;
    geometry.patchHeightGap = kPatchSize;

    const float minimum = deviceValueMinimum(colorFormat);
    const float maximum = deviceValueMaximum(colorFormat);
    QVector<ChartSheet> sheets(sheetCount);
    int line = 0;
    for (ChartSheet &sheet : sheets) {
        sheet.width = paperWidth(0);
        sheet.height = paperHeight(0);
        const qint32 remaining = n - line;
        if (remaining > perPage) {
            sheet.areas[0] = {rowsPerPage, columnsPerPage, perPage};
            sheet.areaGeometry[0] = geometry;
            sheet.areaCount = 1;
        } else {
            const qint32 columns = qMin(remaining, columnsPerPage);
            // The last sheet gets an area of full rows and, if needed, a second one for the rest.
            // With 33 columns, 70 lines give 70 / 33 = 2 rows of 33 and a rest of 4; 20 lines give
            // a single row of 20 and no second area.
            const qint32 rows = remaining < columnsPerPage ? 1 : remaining / columnsPerPage;
            sheet.areas[0] = {rows, columns, rows * columns};
            sheet.areaGeometry[0] = geometry;
            sheet.areaCount = 1;
            if (remaining > rows * columns) {
                const qint32 rest = remaining - rows * columns;
                sheet.areas[1] = {1, rest, rest};
                sheet.areaGeometry[1] = geometry;
                // Starts the rest right below the full rows, 2 * 600 = 1200 down in the case of 70
                // lines.
                sheet.areaGeometry[1].leftTopY = geometry.leftTopY + rows * geometry.patchHeightGap;
                sheet.areaCount = 2;
            }
        }
        sheet.patchCount = 0;
        for (quint32 a = 0; a < sheet.areaCount; ++a)
            sheet.patchCount += quint32(sheet.areas[a].patchCount);
        sheet.patches.reserve(int(sheet.patchCount));

        for (quint32 a = 0; a < sheet.areaCount; ++a) {
            for (qint32 r = 0; r < sheet.areas[a].rowCount; ++r) {
                for (qint32 c = 0; c < sheet.areas[a].columnCount; ++c) {
                    // The line counter runs on across areas and sheets. Full sheets take perPage
                    // lines and the last one takes what remains, so the areas add up to n and at()
                    // stays in range.
                    const QStringList fields = lines.at(line++).split(comma);
                    ChartPatch patch;
                    if (!toInteger(fields.first(), patch.id))
                        return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !toInteger(fields.first(), patch.id)", Q_FUNC_INFO);
                    if (patch.id < 1 || patch.id > 9999)
                        return ChartImport::refuse(kFailed, "refused at: patch.id < 1 || patch.id > 9999", Q_FUNC_INFO);
                    patch.area = int(a);
                    patch.row = r;
                    patch.column = c;
                    patch.colorFormat = colorFormat;
                    for (int k = 0; k < channels.size(); ++k) {
                        const int column = channels.at(k);
                        if (column <= 0 || column >= fields.size())
                            return ChartImport::refuse(kFailed, "refused at: column <= 0 || column >= fields.size()", Q_FUNC_INFO);
                        double value = 0;
                        if (!ChartImport::toNumber(fields.at(column), value))
                            return ChartImport::refuse(ChartImportCode::NotANumber, "refused at: !ChartImport::toNumber(fields.at(column), value)", Q_FUNC_INFO);
                        // NaN fails both comparisons and is refused by the negation. The range is
                        // tested before the value is narrowed to float.
                        if (!(value >= minimum && value <= maximum))
                            return ChartImport::refuse(kFailed, "refused at: !(value >= minimum && value <= maximum)", Q_FUNC_INFO);
                        patch.deviceValues[k] = float(value);
                    }
                    sheet.patches.append(patch);
                }
            }
        }
    }
    chart.sheets = sheets;
    chart.sheetCount = quint32(sheetCount);
    return 0;
}
