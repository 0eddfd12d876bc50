// Shared steps of the imports of other programs' chart files: reading CGATS-like
// text, finding data-format columns, measuring location grids, building patch lists
// and laying them out into sheets.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <cmath>

namespace {

using ChartImport::fitsInt32;

// Splits at every occurrence of the separator pattern and drops empty parts.
QStringList splitDropEmpty(const QString &line, const QRegularExpression &pattern)
{
    return line.split(pattern, Qt::SkipEmptyParts);
}

// The separator patterns that match any run of white space.
bool isBlankPattern(const QString &pattern)
{
    return pattern == QLatin1String("\\s") || pattern == QLatin1String("\\s+");
}

QStringList splitAtWhiteSpace(const QString &line)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    return line.split(whiteSpace, Qt::SkipEmptyParts);
}

int firstDigit(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isDigit())
            return i;
    }
    return -1;
}

// The label of a location series: group j (0 to 9), letter k (0 to 25).
QString seriesLabel(int j, int k, bool lowerCase)
{
    const QChar capital(QLatin1Char(char('A' + k)));
    const QChar small(QLatin1Char(char('a' + k)));
    if (j == 0)
        return QString(capital) + QLatin1Char('1');
    if (!lowerCase)
        return QString::number(j + 1) + capital + QLatin1Char('1');
    if (j == 1)
        return QString(small) + QLatin1Char('1');
    const QChar first(QLatin1Char(char(64 + j / 2)));
    return QString(first) + ((j % 2 == 0) ? capital : small) + QLatin1Char('1');
}

void failLayout(ChartDefinition &chart)
{
    chart.sheets.clear();
    chart.sheetCount = 0;
}

ChartPatch placedPatch(const ChartPatch &source, int area, int row, int column)
{
    ChartPatch patch = source;
    patch.area = area;
    patch.row = row;
    patch.column = column;
    return patch;
}

void setArea(ChartSheet &sheet, int index, qint32 rows, qint32 columns, const AreaGeometry &geometry)
{
    sheet.areas[index].rowCount = rows;
    sheet.areas[index].columnCount = columns;
    sheet.areas[index].patchCount = rows * columns;
    sheet.areaGeometry[index] = geometry;
}

} // namespace

QStringList CIODataFile::splitChartLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int size = text.size();
    for (int i = 0; i <= size; ++i) {
        const bool end = i == size;
        const QChar c = end ? QChar() : text.at(i);
        if (!end && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        if (i > start) {
            // A line of blanks only carries nothing either.
            const QString line = text.mid(start, i - start).simplified();
            if (!line.isEmpty())
                lines.append(line);
        }
        if (!end && c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return lines;
}

QStringList CIODataFile::headerLines(QTextStream &stream)
{
    QStringList lines;
    stream.seek(0);
    while (!stream.atEnd()) {
        const QString line = stream.readLine().simplified();
        if (line == QLatin1String("BEGIN_DATA"))
            break;
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

bool CIODataFile::skipToLineContaining(QTextStream &stream, const QString &text)
{
    while (!stream.atEnd()) {
        if (stream.readLine().contains(text))
            return true;
    }
    return false;
}

QString CIODataFile::keywordValueBySeparator(QTextStream &stream, const QString &keyword, const QString &separator)
{
    while (!stream.atEnd()) {
        const QStringList parts = stream.readLine().split(separator, Qt::SkipEmptyParts);
        if (!parts.isEmpty() && parts.first() == keyword)
            return parts.size() > 1 ? parts.at(1) : QString();
    }
    return QString();
}

QString CIODataFile::keywordValueByPattern(QTextStream &stream, const QString &keyword, const QString &pattern)
{
    const QRegularExpression separator(pattern);
    while (!stream.atEnd()) {
        const QStringList parts = splitDropEmpty(stream.readLine(), separator);
        if (!parts.isEmpty() && parts.first() == keyword)
            return parts.size() > 1 ? parts.at(1) : QString();
    }
    return QString();
}

QString CIODataFile::keywordValueInLines(const QStringList &lines, const QString &keyword, const QString &pattern)
{
    const QRegularExpression separator(pattern);
    for (const QString &line : lines) {
        const QStringList parts = splitDropEmpty(line, separator);
        if (!parts.isEmpty() && parts.first() == keyword)
            return parts.size() > 1 ? parts.at(1) : QString();
    }
    return QString();
}

CIODataFile::ChartRows CIODataFile::readStreamDataRows(QTextStream &stream, const QString &pattern)
{
    ChartRows rows;
    ChartImport::DataRowReader reader(stream, pattern);
    QStringList fields;
    while (reader.next(fields))
        rows.append(fields);
    return rows;
}

CIODataFile::ChartRows CIODataFile::readDataRows(const QStringList &lines, const QString &pattern, int locationColumn)
{
    Q_UNUSED(pattern)
    ChartRows rows;
    int i = 0;
    while (i < lines.size() && lines.at(i).simplified() != QLatin1String("BEGIN_DATA"))
        ++i;
    for (++i; i < lines.size(); ++i) {
        if (lines.at(i).simplified() == QLatin1String("END_DATA"))
            break;
        QStringList fields = splitAtWhiteSpace(lines.at(i));
        // A quoted location that runs over several fields: drop its continuation so
        // that the later fields stand at their format positions again. A location
        // that opens and closes its quotes in one field is complete already.
        if (locationColumn >= 0 && locationColumn < fields.size()
            && fields.at(locationColumn).count(QLatin1Char('"')) % 2 == 1) {
            int close = -1;
            for (int k = locationColumn + 1; k < fields.size(); ++k) {
                if (fields.at(k).contains(QLatin1Char('"'))) {
                    close = k;
                    break;
                }
            }
            if (close >= 0) {
                // The row keeps its length: its last fields stay where they were.
                const int removed = close - locationColumn;
                for (int k = locationColumn + 1; k + removed < fields.size(); ++k)
                    fields[k] = fields.at(k + removed);
            }
        }
        rows.append(fields);
    }
    return rows;
}

int CIODataFile::findLineAfter(const QStringList &lines, int start, const QString &text)
{
    for (int i = qMax(0, start); i < lines.size(); ++i) {
        if (lines.at(i).simplified() == text)
            return i + 1;
    }
    return lines.size();
}

int CIODataFile::deviceFromName(const QString &text)
{
    if (text.contains(QLatin1String("i1Pro")))
        return 1;
    if (text.contains(QLatin1String("i1iSis")))
        return 3;
    if (text.contains(QLatin1String("i1iO")))
        return 2;
    return 0;
}

int CIODataFile::dataFormatColumns(QVector<qint32> &columns, qint32 &colorFormat, qint32 fieldCount,
                                   const QStringList &headerLines)
{
    const int formatIndex = headerLines.indexOf(QStringLiteral("BEGIN_DATA_FORMAT"));
    if (formatIndex < 0 || formatIndex + 1 >= headerLines.size() || headerLines.at(formatIndex + 1).isEmpty())
        return 0;
    if (columns.size() < 10)
        columns.resize(10);
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    const QStringList fields = headerLines.at(formatIndex + 1).split(whiteSpace);
    const int used = fieldCount == 0 ? fields.size() : qBound(0, fieldCount, fields.size());
    for (int i = 0; i < used; ++i) {
        const QString &f = fields.at(i);
        if (f == QLatin1String("SampleID") || f == QLatin1String("SAMPLE_ID"))
            columns[0] = i;
        else if (f == QLatin1String("SAMPLE_NAME") || f == QLatin1String("Sample_Name") || f == QLatin1String("SAMPLE_LOC"))
            columns[1] = i;
        else if (f == QLatin1String("CMYK_C") || f == QLatin1String("RGB_R"))
            columns[2] = i;
        else if (f == QLatin1String("CMYK_M") || f == QLatin1String("RGB_G"))
            columns[3] = i;
        else if (f == QLatin1String("CMYK_Y") || f == QLatin1String("RGB_B"))
            columns[4] = i;
        else if (f == QLatin1String("CMYK_K"))
            columns[5] = i;
    }
    const bool rgb = columns[2] >= 0 && columns[3] >= 0 && columns[4] >= 0;
    if (rgb && columns[5] >= 0) {
        colorFormat = ColorFormatCmyk;
        return 0;
    }
    if (rgb) {
        colorFormat = ColorFormatRgb;
        return 0;
    }
    return ChartImport::refuse(ChartImportCode::DataFormat, "no CMYK_C/M/Y or RGB_R/G/B columns in the data format", Q_FUNC_INFO);
}

int CIODataFile::parsePatchLayoutInfo(qint32 &columnCount, qint32 &patchWidth, qint32 &patchHeight,
                                      const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\"]+"));
    const QStringList tokens = text.split(separators, Qt::SkipEmptyParts);
    const QString equals = QStringLiteral("=");
    qint32 columns = 0;
    if (!ChartImport::toInteger(keywordValueInLines(tokens, QStringLiteral("NumberOfColumns"), equals), columns))
        return ChartImport::refuse(ChartImportCode::LayoutInfo, "refused at: !ChartImport::toInteger(keywordValueInLines(tokens, QStringLiteral(\"NumberOfColumns\"), equals), columns)", Q_FUNC_INFO);
    columnCount = columns;
    bool okX = false;
    bool okY = false;
    const float sizeX = keywordValueInLines(tokens, QStringLiteral("PatchSizeX"), equals).toFloat(&okX);
    const float sizeY = keywordValueInLines(tokens, QStringLiteral("PatchSizeY"), equals).toFloat(&okY);
    qint32 width = 0;
    qint32 height = 0;
    if (!okX || !okY || !ChartImport::millimetresToScaled(sizeX, width)
        || !ChartImport::millimetresToScaled(sizeY, height))
        return ChartImport::refuse(ChartImportCode::LayoutInfo, "refused at: !okX || !okY || !ChartImport::millimetresToScaled(sizeX, width) || !ChartImport::millimetresToScaled(sizeY, height)", Q_FUNC_INFO);
    patchWidth = width;
    patchHeight = height;
    return 0;
}

qint32 CIODataFile::locationLetterNumber(const QString &location)
{
    // The first run of ASCII letters, read without a regular expression: imports call
    // this once per patch.
    const auto isLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    int i = 0;
    while (i < location.size() && !isLetter(location.at(i)))
        ++i;
    qint64 value = 0;
    for (; i < location.size() && isLetter(location.at(i)); ++i) {
        const char l = location.at(i).toLatin1();
        const int digit = l >= 'a' ? l - 'a' + 27 : l - 'A' + 1;
        // Long letter runs name no real column; they saturate instead of overflowing.
        value = qMin<qint64>(value * 52 + digit, std::numeric_limits<qint32>::max());
    }
    return qint32(value);
}

int CIODataFile::countLocationGrid(qint32 &count, qint32 &firstRunLength, qint32 &firstLocationCount,
                                   const ChartRows &rows, int locationColumn, bool lowerCaseSeries)
{
    constexpr int kFailed = ChartImportCode::LocationGrid;
    // Every row must carry its location; a short row cannot be placed.
    if (rows.isEmpty() || locationColumn < 0)
        return ChartImport::refuse(kFailed, "refused at: rows.isEmpty() || locationColumn < 0", Q_FUNC_INFO);
    QVector<QString> locations;
    locations.reserve(rows.size());
    for (const QStringList &row : rows) {
        if (locationColumn >= row.size())
            return ChartImport::refuse(kFailed, "refused at: locationColumn >= row.size()", Q_FUNC_INFO);
        locations.append(ChartImport::bareLocation(row.at(locationColumn)));
    }
    return ChartImport::countLocationGrid(count, firstRunLength, firstLocationCount, locations, lowerCaseSeries);
}

int CIODataFile::readTextPatches(QVector<ChartPatch> &patches, qint32 colorFormat,
                                 const QVector<qint32> &channelColumns, const ChartRows &rows)
{
    if (channelColumns.size() > kMaxDeviceValues)
        return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: channelColumns.size() > kMaxDeviceValues", Q_FUNC_INFO);
    patches.reserve(patches.size() + rows.size());
    for (const QStringList &row : rows) {
        ChartPatch patch;
        if (row.isEmpty() || !ChartImport::toInteger(row.first(), patch.id))
            return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: row.isEmpty() || !ChartImport::toInteger(row.first(), patch.id)", Q_FUNC_INFO);
        patch.colorFormat = colorFormat;
        for (int k = 0; k < channelColumns.size(); ++k) {
            const int column = channelColumns.at(k);
            double value = 0;
            if (column < 0 || column >= row.size() || !ChartImport::toNumber(row.at(column), value))
                return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: column < 0 || column >= row.size() || !ChartImport::toNumber(row.at(column), value)", Q_FUNC_INFO);
            patch.deviceValues[k] = float(value);
        }
        patches.append(patch);
    }
    return 0;
}

int CIODataFile::readFormatPatches(QVector<ChartPatch> &patches, qint32 colorFormat, const QVector<qint32> &columns,
                                   const ChartRows &rows)
{
    if (columns.size() < 2 + ChartImport::formatChannelCount(colorFormat))
        return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: columns.size() < 2 + ChartImport::formatChannelCount(colorFormat)", Q_FUNC_INFO);
    patches.reserve(patches.size() + rows.size());
    for (int r = 0; r < rows.size(); ++r) {
        ChartPatch patch;
        if (const int code = ChartImport::readFormatPatch(patch, rows.at(r), r, colorFormat, columns))
            return code;
        patches.append(patch);
    }
    return 0;
}

int CIODataFile::layoutStripPatches(ChartDefinition &chart, const QVector<ChartPatch> &patches, qint32 pageCount,
                                    const ChartArea &layout, const AreaGeometry &geometry,
                                    const ChartSheet &sheetTemplate, bool byStrips)
{
    return ChartImport::layoutStripPatches(chart, QVector<ChartPatch>(patches), pageCount, layout, geometry,
                                           sheetTemplate, byStrips);
}

int CIODataFile::layoutPagePatches(ChartDefinition &chart, const QVector<ChartPatch> &patches, qint32 pageCount,
                                   const ChartArea &layout, const AreaGeometry &geometry,
                                   const ChartSheet &sheetTemplate)
{
    return ChartImport::layoutPagePatches(chart, QVector<ChartPatch>(patches), pageCount, layout, geometry,
                                          sheetTemplate);
}

namespace ChartImport {

DataRowReader::DataRowReader(QTextStream &stream, const QString &pattern)
    : m_stream(stream), m_separator(pattern), m_blanks(isBlankPattern(pattern))
{
    m_stream.seek(0);
}

bool DataRowReader::next(QStringList &fields)
{
    while (!m_done && !m_stream.atEnd()) {
        const QString line = m_stream.readLine().simplified();
        if (line == QLatin1String("END_DATA"))
            break;
        if (line == QLatin1String("BEGIN_DATA")) {
            m_started = true;
            continue;
        }
        if (!m_started || line.isEmpty())
            continue;
        // The line is simplified, so a blank pattern can only meet single spaces:
        // splitting at the character gives the same fields without a regular-expression
        // match per field, which dominated the time of large charts.
        fields = m_blanks ? line.split(QLatin1Char(' '), Qt::SkipEmptyParts) : splitDropEmpty(line, m_separator);
        return true;
    }
    m_done = true;
    return false;
}

// CGATS writers may quote a location ("A1"); the grid is measured on the bare text.
QString bareLocation(const QString &field)
{
    if (!field.contains(QLatin1Char('"')))
        return field;
    QString text = field;
    text.remove(QLatin1Char('"'));
    return text;
}

int countLocationGrid(qint32 &count, qint32 &firstRunLength, qint32 &firstLocationCount,
                      const QVector<QString> &locations, bool lowerCaseSeries)
{
    constexpr int kFailed = ChartImportCode::LocationGrid;
    if (locations.isEmpty())
        return ChartImport::refuse(kFailed, "refused at: locations.isEmpty()", Q_FUNC_INFO);
    const QString &first = locations.first();
    const int firstDigitAt = firstDigit(first);
    if (firstDigitAt < 0)
        return ChartImport::refuse(kFailed, "refused at: firstDigitAt < 0", Q_FUNC_INFO);
    const QStringRef reference = first.midRef(firstDigitAt);

    int runLength = locations.size();
    for (int i = 1; i < locations.size(); ++i) {
        const QString &location = locations.at(i);
        const int digitAt = firstDigit(location);
        if (digitAt < 0)
            return ChartImport::refuse(kFailed, "refused at: digitAt < 0", Q_FUNC_INFO);
        if (location.midRef(digitAt) == reference || location.leftRef(digitAt) != QLatin1String("A")) {
            runLength = i;
            break;
        }
    }
    firstRunLength = runLength;

    // Only the series labels are looked up: at most four characters ending in "1".
    QSet<QString> present;
    for (const QString &location : locations) {
        if (location.size() <= 4 && location.endsWith(QLatin1Char('1')))
            present.insert(location);
    }
    count = 0;
    bool missing = false;
    for (int j = 0; j < 10 && !missing; ++j) {
        bool numbered = !lowerCaseSeries || j == 0;
        if (lowerCaseSeries && j >= 1) {
            const qint64 position = qint64(j) * firstRunLength * 26;
            if (position < locations.size()) {
                const QString &there = locations.at(int(position));
                numbered = !there.isEmpty() && there.at(0) >= QLatin1Char('1') && there.at(0) <= QLatin1Char('9');
            }
        }
        for (int k = 0; k < 26; ++k) {
            if (!present.contains(seriesLabel(j, k, !numbered))) {
                missing = true;
                break;
            }
            ++count;
        }
    }

    firstLocationCount = 0;
    for (const QString &location : locations) {
        if (location == first)
            ++firstLocationCount;
    }
    return missing && firstRunLength != 0 && count != 0 && firstLocationCount != 0 ? 0 : kFailed;
}

int formatChannelCount(qint32 colorFormat)
{
    if (colorFormat == ColorFormatRgb)
        return 3;
    if (colorFormat == ColorFormatCmyk)
        return 4;
    return 0;
}

int readFormatPatch(ChartPatch &patch, const QStringList &row, int rowIndex, qint32 colorFormat,
                    const QVector<qint32> &columns)
{
    const int channels = formatChannelCount(colorFormat);
    if (columns.size() < 2 + channels)
        return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: columns.size() < 2 + channels", Q_FUNC_INFO);
    if (columns.at(0) >= 0) {
        // A row too short for its ID or values is refused rather than read as zeros.
        if (columns.at(0) >= row.size())
            return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: columns.at(0) >= row.size()", Q_FUNC_INFO);
        patch.id = row.at(columns.at(0)).toInt(nullptr, 10);
    } else {
        patch.id = rowIndex + 1;
    }
    patch.colorFormat = colorFormat;
    for (int k = 0; k < channels; ++k) {
        const int column = columns.at(2 + k);
        if (column < 0 || column >= row.size())
            return ChartImport::refuse(ChartImportCode::PatchValue, "refused at: column < 0 || column >= row.size()", Q_FUNC_INFO);
        double value = 0;
        patch.deviceValues[k] = toNumber(row.at(column), value) ? float(value) : 0.0f;
    }
    return 0;
}

int layoutStripPatches(ChartDefinition &chart, QVector<ChartPatch> &&patches, qint32 pageCount,
                       const ChartArea &layout, const AreaGeometry &geometry, const ChartSheet &sheetTemplate,
                       bool byStrips)
{
    constexpr int kFailed = ChartImportCode::StripLayout;
    const qint64 n = patches.size();
    const qint64 pages = pageCount;
    const qint64 rowsPerPage = layout.rowCount;
    const qint64 columns = layout.columnCount;
    failLayout(chart);
    // Every page holds at least one patch, so more pages than patches cannot add up;
    // refusing them here keeps a hostile page count from allocating sheets.
    if (pages <= 0 || n == 0 || pages > n || rowsPerPage <= 0 || columns <= 0)
        return ChartImport::refuse(kFailed, "refused at: pages <= 0 || n == 0 || pages > n || rowsPerPage <= 0 || columns <= 0", Q_FUNC_INFO);
    chart.chartPatchCount = qint32(n);
    chart.unit = LengthUnitMillimetre;

    const qint64 stripLength = byStrips ? qint64(std::ceil(float(n) / float(columns))) : pages * rowsPerPage;
    if (stripLength <= 0)
        return ChartImport::refuse(kFailed, "refused at: stripLength <= 0", Q_FUNC_INFO);
    const qint64 remainder = n % stripLength;
    const qint64 shortPage = remainder == 0 ? pages - 1 : (remainder + rowsPerPage - 1) / rowsPerPage - 1;
    const qint64 lastRows = stripLength % rowsPerPage == 0 ? rowsPerPage : stripLength % rowsPerPage;
    const qint64 partialRows = remainder % rowsPerPage;

    // The page counts are added up before any sheet exists, so that a hostile page
    // count allocates nothing.
    const auto pageRows = [&](qint64 i) { return i == pages - 1 ? lastRows : rowsPerPage; };
    const auto splitPage = [&](qint64 i) { return partialRows != 0 && i == shortPage; };
    qint64 total = 0;
    for (qint64 i = 0; i < pages && total <= n; ++i) {
        if (splitPage(i))
            total += pageRows(i) * (columns - 1) + partialRows;
        else
            total += pageRows(i) * (i <= shortPage ? columns : columns - 1);
    }
    if (total != n)
        return ChartImport::refuse(kFailed, "refused at: total != n", Q_FUNC_INFO);

    QVector<ChartSheet> sheets(int(pages), sheetTemplate);
    for (qint64 i = 0; i < pages; ++i) {
        ChartSheet &sheet = sheets[int(i)];
        sheet.patches.clear();
        const qint64 rows = pageRows(i);
        if (splitPage(i)) {
            AreaGeometry moved = geometry;
            moved.leftTopX = qint32(geometry.leftTopX + (columns - 1) * geometry.patchWidthGap);
            setArea(sheet, 0, qint32(rows), qint32(columns - 1), geometry);
            setArea(sheet, 1, qint32(partialRows), 1, moved);
            sheet.areaCount = 2;
        } else {
            setArea(sheet, 0, qint32(rows), qint32(i <= shortPage ? columns : columns - 1), geometry);
            sheet.areaCount = 1;
        }
        sheet.patchCount = quint32(sheet.areas[0].patchCount + (sheet.areaCount == 2 ? sheet.areas[1].patchCount : 0));
    }

    // The entries of a page in placing order; a single page that takes them in list
    // order keeps the list itself.
    const auto forEachEntry = [&](qint64 p, const auto &place) {
        const ChartSheet &sheet = sheets.at(int(p));
        qint64 pageColumn = 0;
        for (quint32 a = 0; a < sheet.areaCount; ++a) {
            const ChartArea &area = sheet.areas[a];
            for (qint32 c = 0; c < area.columnCount; ++c, ++pageColumn) {
                for (qint32 r = 0; r < area.rowCount; ++r) {
                    if (!place(pageColumn * stripLength + p * rowsPerPage + r, int(a), r, c))
                        return false;
                }
            }
        }
        return true;
    };
    qint64 next = 0;
    const bool inListOrder = pages == 1 && forEachEntry(0, [&](qint64 entry, int, qint32, qint32) {
        return entry == next++;
    });
    if (inListOrder) {
        ChartSheet &sheet = sheets[0];
        sheet.patches = std::move(patches);
        int k = 0;
        forEachEntry(0, [&](qint64, int a, qint32 r, qint32 c) {
            ChartPatch &patch = sheet.patches[k++];
            patch.area = a;
            patch.row = r;
            patch.column = c;
            return true;
        });
    } else {
        for (qint64 p = 0; p < pages; ++p) {
            ChartSheet &sheet = sheets[int(p)];
            sheet.patches.reserve(int(sheet.patchCount));
            const bool placed = forEachEntry(p, [&](qint64 entry, int a, qint32 r, qint32 c) {
                if (entry >= n)
                    return false;
                sheet.patches.append(placedPatch(patches.at(int(entry)), a, r, c));
                return true;
            });
            if (!placed)
                return ChartImport::refuse(kFailed, "refused at: !placed", Q_FUNC_INFO);
        }
    }
    chart.sheets = sheets;
    chart.sheetCount = quint32(pages);
    return 0;
}

int layoutPagePatches(ChartDefinition &chart, QVector<ChartPatch> &&patches, qint32 pageCount,
                      const ChartArea &layout, const AreaGeometry &geometry, const ChartSheet &sheetTemplate)
{
    constexpr int kFailed = ChartImportCode::PageLayout;
    const qint64 n = patches.size();
    const qint64 pages = pageCount;
    const qint64 rows = layout.rowCount;
    const qint64 perPage = layout.patchCount;
    failLayout(chart);
    if (n == 0)
        return ChartImport::refuse(kFailed, "refused at: n == 0", Q_FUNC_INFO);
    chart.chartPatchCount = qint32(n);
    chart.unit = LengthUnitMillimetre;
    if (pages <= 0 || rows <= 0 || perPage <= 0 || layout.columnCount <= 0)
        return ChartImport::refuse(kFailed, "refused at: pages <= 0 || rows <= 0 || perPage <= 0 || layout.columnCount <= 0", Q_FUNC_INFO);

    // Every page but the last is full and the last holds what remains (nothing when
    // the full pages took every patch), so the pages add up only for these two page
    // counts; checking first keeps a hostile page count from allocating sheets.
    const qint64 filledPages = (n + perPage - 1) / perPage;
    if (pages != filledPages && !(n % perPage == 0 && pages == filledPages + 1))
        return ChartImport::refuse(kFailed, "refused at: pages != filledPages && !(n % perPage == 0 && pages == filledPages + 1)", Q_FUNC_INFO);

    QVector<ChartSheet> sheets(int(pages), sheetTemplate);
    for (qint64 i = 0; i < pages; ++i) {
        ChartSheet &sheet = sheets[int(i)];
        sheet.patches.clear();
        const qint64 remaining = n - i * perPage;
        if (remaining >= perPage) {
            sheet.areas[0] = {layout.rowCount, layout.columnCount, layout.patchCount};
            sheet.areaGeometry[0] = geometry;
            sheet.areaCount = 1;
            sheet.patchCount = quint32(perPage);
            continue;
        }
        const qint64 fullColumns = remaining / rows;
        const qint64 partialRows = remaining % rows;
        sheet.areas[0] = {layout.rowCount, qint32(fullColumns), qint32(fullColumns * rows)};
        sheet.areaGeometry[0] = geometry;
        sheet.areaCount = 1;
        if (partialRows != 0) {
            AreaGeometry moved = geometry;
            moved.leftTopX = qint32(geometry.leftTopX + fullColumns * geometry.patchWidthGap);
            sheet.areas[1] = {qint32(partialRows), 1, qint32(partialRows)};
            sheet.areaGeometry[1] = moved;
            sheet.areaCount = 2;
        }
        sheet.patchCount = quint32(remaining);
    }

    // The pages take the patches in list order, so a single page keeps the list itself.
    int next = 0;
    for (ChartSheet &sheet : sheets) {
        const bool inPlace = pages == 1;
        if (inPlace)
            sheet.patches = std::move(patches);
        else
            sheet.patches.reserve(int(sheet.patchCount));
        for (quint32 a = 0; a < sheet.areaCount; ++a) {
            const ChartArea &area = sheet.areas[a];
            const int areaRows = qMax(1, area.rowCount);
            for (qint32 m = 0; m < area.patchCount; ++m, ++next) {
                if (inPlace) {
                    ChartPatch &patch = sheet.patches[next];
                    patch.area = int(a);
                    patch.row = m % areaRows;
                    patch.column = m / areaRows;
                } else {
                    sheet.patches.append(placedPatch(patches.at(next), int(a), m % areaRows, m / areaRows));
                }
            }
        }
    }
    chart.sheets = sheets;
    chart.sheetCount = quint32(pages);
    return 0;
}

} // namespace ChartImport
