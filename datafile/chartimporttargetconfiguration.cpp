// Import of TargetConfiguration chart files (root element "root"): a base page, a
// patch specification and target pages whose patches run down the columns.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

#include <QDomElement>
#include <QSet>

#include <vector>

namespace {

using ChartImport::fitsInt32;
using ChartImport::toInteger;

// Turns a parsed XML tree into a chart of sheets. The importer reads page and patch sizes once,
// builds one geometry from them, then walks the target pages and hands the patches of each to
// ChartImport::buildPatchGrid. The readers return 0 or an error code, so calls can be chained and
// the first failure returned. cellOf computes a patch's cell from its running number, while
// NumberSet catches a number used twice on a page. A last pass shifts the patch ids sheet by sheet
// and needs the patch counts of the sheets before.
constexpr int kContent = ChartImportCode::TargetContent;
constexpr int kNotANumber = ChartImportCode::NotANumber;

enum class Millimetres { ZeroWhenBad, Required };

// A millimetre attribute as 1/100 mm: 0 for text that is no number, or 70011 when
// the attribute is required to be one.
int readMillimetres(const QDomElement &element, const char *name, Millimetres rule, qint32 &length)
{
    double millimetres = 0;
    length = 0;
    // The length is already 0 here, so the lenient rule can report success at once. A number that
    // cannot be scaled fails with kContent under both rules: ZeroWhenBad excuses unreadable text,
    // not a failed conversion.
    if (!ChartImport::toNumber(element.attribute(QLatin1String(name)), millimetres))
        return rule == Millimetres::Required ? kNotANumber : 0;
    return ChartImport::millimetresToScaled(millimetres, length) ? 0 : kContent;
}

int readInteger(const QDomElement &element, const char *name, qint32 &value)
{
    return toInteger(element.attribute(QLatin1String(name)), value) ? 0 : kNotANumber;
}

// The grid cell of sequence number k on a page: patches run down the columns. With
// Priority "Row" and a remainder q, the columns from q on are one patch shorter, so
// that the last row holds q patches at the left.
void cellOf(qint32 k, qint32 rows, qint32 rowRemainderColumns, qint32 &row, qint32 &column)
{
    // Multiplied in 64 bits, as the product of two 32-bit factors can exceed 32 bits. It counts
    // the patches in the full-height columns: with 10 patches in 3 rows and 4 columns, q is 10 % 4
    // = 2 and the block holds 2 * 3 = 6. Number 5 then lands in row 2, column 1, and numbers 6 to
    // 9 fill rows 0 and 1 of columns 2 and 3.
    const qint64 fullBlock = qint64(rowRemainderColumns) * rows;
    if (rowRemainderColumns == 0 || k < fullBlock) {
        row = k % rows;
        column = k / rows;
        return;
    }
    const qint32 shortRows = rows - 1;
    // Keeps the modulo and division below from a zero divisor. The row is set one past the last
    // valid index, which is 1 in a one-row grid.
    if (shortRows == 0) {
        // A one-row grid has no shorter columns: the patch has no cell.
        row = rows;
        column = 0;
        return;
    }
    const qint64 offset = k - fullBlock;
    row = qint32(offset % shortRows);
    column = qint32(rowRemainderColumns + offset / shortRows);
}

// The sequence numbers already taken on a page: a bit per number up to a size that
// real pages stay far below, a hash set beyond it, so that a hostile patch total
// allocates nothing large.
class NumberSet
{
public:
    explicit NumberSet(qint32 total)
    {
        // One bit more than the total, because the numbers start at 1 and the total itself needs a
        // slot. For a negative or larger total the vector stays empty, which sends each number to
        // the hash set.
        if (total >= 0 && total <= kBitLimit)
            m_bits.assign(size_t(total) + 1, false);
    }
    // False when the number was taken already.
    bool insert(qint32 number)
    {
        if (number >= 0 && size_t(number) < m_bits.size()) {
            if (m_bits[size_t(number)])
                return false;
            m_bits[size_t(number)] = true;
            return true;
        }
        if (m_large.contains(number))
            return false;
        m_large.insert(number);
        return true;
    }

private:
    static constexpr qint32 kBitLimit = 1 << 22;
    std::vector<bool> m_bits;
    QSet<qint32> m_large;
};

} // namespace

int CIODataFile::importTargetConfiguration(ChartDefinition &chart, const QDomElement &root)
{
    chart = ChartDefinition();
    ChartImport::SheetsOnFailure guard(chart);
    chart.chartOption = 1;
    chart.recog = RecognitionCombine;
    chart.kind = ChartKindNormal;
    chart.unit = LengthUnitMillimetre;
    int code = 0;

    const int colorFormat = parseColorFormat(root.attribute(QStringLiteral("colorSpace")), false);
    if (colorFormat < 1 || colorFormat > 17)
        return ChartImport::refuse(kContent, "refused at: colorFormat < 1 || colorFormat > 17", Q_FUNC_INFO);

    const QDomElement page = root.firstChildElement(QStringLiteral("basePageDescription"));
    if (page.isNull())
        return ChartImport::refuse(kContent, "refused at: page.isNull()", Q_FUNC_INFO);
    qint32 width = 0;
    qint32 height = 0;
    qint32 leftMargin = 0;
    qint32 topMargin = 0;
    // Evaluation stops at the first failing attribute, whose error is then in code. A width or
    // height of 0 is accepted here and replaced by a computed size once a page's grid is known.
    if ((code = readMillimetres(page, "Width", Millimetres::ZeroWhenBad, width)) != 0
        || (code = readMillimetres(page, "Height", Millimetres::ZeroWhenBad, height)) != 0
        || (code = readMillimetres(page, "leftMargin", Millimetres::ZeroWhenBad, leftMargin)) != 0
        || (code = readMillimetres(page, "topMargin", Millimetres::ZeroWhenBad, topMargin)) != 0)
        return code;

    const QDomElement spec = root.firstChildElement(QStringLiteral("patchSpec"));
    if (spec.isNull())
        return ChartImport::refuse(kContent, "refused at: spec.isNull()", Q_FUNC_INFO);
    qint32 patchWidth = 0;
    qint32 patchHeight = 0;
    qint32 gapWidth = 0;
    qint32 gapHeight = 0;
    qint32 headerLength = 0;
    if ((code = readMillimetres(spec, "patchWidth", Millimetres::Required, patchWidth)) != 0
        || (code = readMillimetres(spec, "patchHeight", Millimetres::Required, patchHeight)) != 0
        || (code = readMillimetres(spec, "gapWidth", Millimetres::Required, gapWidth)) != 0
        || (code = readMillimetres(spec, "gapHeight", Millimetres::Required, gapHeight)) != 0
        || (code = readMillimetres(spec, "headerLength", Millimetres::Required, headerLength)) != 0)
        return code;
    // firstChildElement on a null element gives a null element again, so the one check below
    // covers both missing levels.
    const QDomElement design = spec.firstChildElement(QStringLiteral("TargetConfiguration"))
                                   .firstChildElement(QStringLiteral("DesignSettings"));
    if (design.isNull())
        return ChartImport::refuse(kContent, "refused at: design.isNull()", Q_FUNC_INFO);
    qint32 barOnTop = 0;
    const QDomElement bar = design.firstChildElement(QStringLiteral("AlignmentBar"));
    // The comparison is exact: "true" in lower case does not count as a bar on top. Then, as
    // without a bar, barOnTop stays 0 and the patches start right below the header.
    if (!bar.isNull() && bar.attribute(QStringLiteral("IsTop")) == QLatin1String("True")) {
        qint32 thickness = 0;
        qint32 spacing = 0;
        if ((code = readMillimetres(bar, "Thickness", Millimetres::Required, thickness)) != 0
            || (code = readMillimetres(bar, "Spacing", Millimetres::Required, spacing)) != 0)
            return code;
        barOnTop = thickness + spacing;
    }

    AreaGeometry geometry;
    geometry.leftTopX = leftMargin + 1100;
    geometry.leftTopY = topMargin + headerLength + barOnTop;
    geometry.patchWidth = patchWidth;
    geometry.patchHeight = patchHeight;
    // The step from one patch to the next, not the gap alone: a width of 800 and a gap of 100 give
    // 900.
    geometry.patchWidthGap = patchWidth + gapWidth;
    geometry.patchHeightGap = patchHeight + gapHeight;

    const QDomElement pages = root.firstChildElement(QStringLiteral("pages"));
    if (pages.isNull())
        return ChartImport::refuse(kContent, "refused at: pages.isNull()", Q_FUNC_INFO);
    int sheetCount = 0;
    // The pages are counted ahead of reading them, since each is stored by its index attribute and
    // the sheets must exist before the first one is filled.
    for (QDomElement p = pages.firstChildElement(QStringLiteral("targetPage")); !p.isNull();
         p = p.nextSiblingElement(QStringLiteral("targetPage")))
        ++sheetCount;
    if (sheetCount == 0)
        return ChartImport::refuse(kContent, "refused at: sheetCount == 0", Q_FUNC_INFO);
    chart.sheets.resize(sheetCount);
    chart.sheetCount = quint32(sheetCount);

    const float minimum = deviceValueMinimum(colorFormat);
    const float maximum = deviceValueMaximum(colorFormat);
    QVector<bool> sheetUsed(sheetCount, false);
    int sheetsRead = 0;
    for (QDomElement target = pages.firstChildElement(QStringLiteral("targetPage")); !target.isNull();
         target = target.nextSiblingElement(QStringLiteral("targetPage"))) {
        qint32 index = 0;
        if ((code = readInteger(target, "index", index)) != 0)
            return code;
        const qint32 sheetIndex = index - 1;
        // Leaving the loop leads to a refusal too: this page was not counted, so sheetsRead stays
        // below sheetCount and the check after the loop fails. With indexes 1, 1, 2 it stops at
        // the second page with 1 of 3 read.
        if (sheetIndex < 0 || sheetIndex >= sheetCount || sheetUsed.at(sheetIndex))
            break;
        sheetUsed[sheetIndex] = true;
        ++sheetsRead;
        qint32 rows = 0;
        qint32 columns = 0;
        qint32 total = 0;
        if ((code = readInteger(target, "Rows", rows)) != 0 || (code = readInteger(target, "Columns", columns)) != 0
            || (code = readInteger(target, "totalPatches", total)) != 0)
            return code;
        const QString priority = target.attribute(QStringLiteral("Priority"));
        const bool rowPriority = priority == QLatin1String("Row");
        if (!rowPriority && priority != QLatin1String("Column"))
            return ChartImport::refuse(kContent, "refused at: !rowPriority && priority != QLatin1String(\"Column\")", Q_FUNC_INFO);
        if (rows < 1 || columns < 1 || total < 0)
            return ChartImport::refuse(kContent, "refused at: rows < 1 || columns < 1 || total < 0", Q_FUNC_INFO);

        ChartSheet &sheet = chart.sheets[sheetIndex];
        // One zero among the four is enough to replace them all by a layout with a margin of 500
        // on each side. Ten columns of 800 with gaps of 100 give 8000 + 900 + 1000 = 9900.
        if (width == 0 || height == 0 || geometry.leftTopX == 0 || geometry.leftTopY == 0) {
            const qint64 w = qint64(columns) * patchWidth + qint64(columns - 1) * gapWidth + 1000;
            const qint64 h = qint64(rows) * patchHeight + qint64(rows - 1) * gapHeight + 1000;
            if (!fitsInt32(w) || !fitsInt32(h))
                return ChartImport::refuse(kContent, "refused at: !fitsInt32(w) || !fitsInt32(h)", Q_FUNC_INFO);
            width = qint32(w);
            height = qint32(h);
            geometry.leftTopX = 500;
            geometry.leftTopY = 500;
        }
        sheet.width = width;
        sheet.height = height;

        const qint32 rowRemainder = rowPriority ? total % columns : 0;
        // With Column priority the last column may be the short one: 10 patches in 4 rows leave 10
        // % 4 = 2 there, so row 2 is the first without a patch in it. -1 stands for no such row.
        const qint32 shortRow = !rowPriority && total % rows != 0 ? total % rows : -1;

        QVector<ChartPatch> patches;
        // The total is the file's word, so what it may reserve is bounded.
        patches.reserve(qMin(total, 1 << 16));
        NumberSet indexesUsed(total);
        // The first patch decides how the page is numbered, by Patch_ID or by index, and a page
        // that mixes the two is refused.
        enum { Undecided, ByPatchId, ByIndex } mode = Undecided;
        int specsRead = 0;
        QString acceptedSpace;
        for (QDomElement spec = target.firstChildElement(QStringLiteral("patchSpec")); !spec.isNull();
             spec = spec.nextSiblingElement(QStringLiteral("patchSpec")), ++specsRead) {
            ChartPatch patch;
            qint32 sequence = 0;
            const bool byId = toInteger(spec.attribute(QStringLiteral("Patch_ID")), patch.id);
            if (mode != Undecided && (mode == ByPatchId) != byId)
                return ChartImport::refuse(kNotANumber, "refused at: mode != Undecided && (mode == ByPatchId) != byId", Q_FUNC_INFO);
            mode = byId ? ByPatchId : ByIndex;
            if (byId) {
                sequence = specsRead;
                if (sequence >= total)
                    return ChartImport::refuse(kContent, "refused at: sequence >= total", Q_FUNC_INFO);
            } else {
                qint32 number = 0;
                if ((code = readInteger(spec, "index", number)) != 0)
                    return code;
                // Ends the list instead of refusing at once. If numbers are still missing, the
                // size check after the loop refuses the page; when 1 to total have all been taken,
                // a further numbered entry is ignored. The range test runs first, so the set sees
                // valid numbers alone.
                if (number < 1 || number > total || !indexesUsed.insert(number))
                    break;
                sequence = number - 1;
                patch.id = number;
            }
            // Patches name the same colour space over and over; a text that was read once
            // need not be parsed again.
            const QString colorSpace = spec.attribute(QStringLiteral("colorSpace"));
            if (colorSpace != acceptedSpace) {
                if (parseColorFormat(colorSpace, false) != colorFormat)
                    return ChartImport::refuse(kContent, "refused at: parseColorFormat(colorSpace, false) != colorFormat", Q_FUNC_INFO);
                acceptedSpace = colorSpace;
            }
            // The values stand between single spaces; they are read in place, since a
            // string list for every patch cost more than reading them.
            const QString values = spec.attribute(QStringLiteral("deviceValues"));
            const QChar space(QLatin1Char(' '));
            // A patch holds at most 18 device values; more cannot be kept.
            if (values.count(space) + 1 > kMaxDeviceValues)
                return ChartImport::refuse(kContent, "refused at: values.count(space) + 1 > kMaxDeviceValues", Q_FUNC_INFO);
            // Running while from <= size means that the text behind a trailing space is still
            // tested as a number. For "10 20" the loop reads positions 0 to 1, then 3 to 4, and
            // stops at from = 6. The count of spaces checked above keeps k inside deviceValues.
            for (int k = 0, from = 0; from <= values.size(); ++k) {
                int end = values.indexOf(space, from);
                if (end < 0)
                    end = values.size();
                double value = 0;
                const bool number = ChartImport::toNumber(values.midRef(from, end - from), value);
                from = end + 1;
                if (!number)
                    return ChartImport::refuse(kNotANumber, "refused at: !number", Q_FUNC_INFO);
                const float single = float(value);
                // The range is tested on the narrowed value, the one that is stored. The negated
                // form also refuses NaN, for which both comparisons are false.
                if (!(single >= minimum && single <= maximum))
                    return ChartImport::refuse(kContent, "refused at: !(single >= minimum && single <= maximum)", Q_FUNC_INFO);
                patch.deviceValues[k] = single;
            }
            patch.colorFormat = colorFormat;
            patch.area = 0;
            cellOf(sequence, rows, rowRemainder, patch.row, patch.column);
            patches.append(patch);
        }
        if (patches.size() != total)
            return ChartImport::refuse(kContent, "refused at: patches.size() != total", Q_FUNC_INFO);

        // Has to come before areaCount and patchCount are read. The patches are moved from and
        // must not be used again.
        ChartImport::buildPatchGrid(sheet, std::move(patches), rows, columns, geometry, shortRow);
        if (sheet.areaCount > quint32(kMaxChartAreas))
            return ChartImport::refuse(kContent, "refused at: sheet.areaCount > quint32(kMaxChartAreas)", Q_FUNC_INFO);
        chart.chartPatchCount += qint32(sheet.patchCount);
    }
    if (sheetsRead != sheetCount)
        return ChartImport::refuse(kContent, "refused at: sheetsRead != sheetCount", Q_FUNC_INFO);

    // Ids are shifted by the patches on the sheets before: with 100 patches on sheet 1, id 5 on
    // sheet 2 becomes 105. This waits until the pages are all read, because they may stand in the
    // file in a different order than their indexes.
    qint32 earlier = 0;
    for (ChartSheet &sheet : chart.sheets) {
        for (ChartPatch &patch : sheet.patches)
            patch.id += earlier;
        earlier += qint32(sheet.patchCount);
    }
    return guard.succeed();
}
