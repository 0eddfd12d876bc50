/*
 * Works with chart lengths stored as whole numbers, scaled by a power of ten that depends on the
 * unit. It checks raw fields, converts between units and pixels, recognises paper sizes and fills
 * the request for patch recognition. Inch charts become millimetre charts sheet by sheet, with
 * snapLength recovering the round values that inch rounding had blurred.
 */
#include "core/chartdefinition.h"

#include <cmath>
#include <limits>
#include <cstring>

namespace {

constexpr int kOutOfRange = 80005;

constexpr int kPaperSizeRows = int(sizeof(paperSizes) / sizeof(paperSizes[0]));
constexpr int kCustomPaperRow = customPaperSize;

// Any code other than inch counts as millimetres, so an unknown unit cannot index past the table.
const LengthUnitRow &unitRow(int unit)
{
    return lengthUnits[unit == LengthUnitInch ? 1 : 0];
}

double powerOfTen(int decimals)
{
    return std::pow(10.0, decimals);
}

// Halves go towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2. NaN gives 0.
qint32 roundHalfUp(double x)
{
    // Converting a double outside the int32 range is undefined; lengths from a
    // damaged file must not get that far, but the conversion itself stays defined.
    const double r = std::floor(x + 0.5);
    if (!(r == r))
        return 0;
    if (r >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (r <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(r);
}

const PaperSizeRow *paperRow(int row)
{
    return row >= 0 && row < kPaperSizeRows ? &paperSizes[row] : nullptr;
}

} // namespace

// The checks take unsigned values, so a negative number arrives as a large one and fails: -1
// becomes 4294967295. A result of 0 means the value is accepted.
int validateAreaCount(quint32 value) { return value <= 50 ? 0 : kOutOfRange; }
int validateBarcodeFlag(quint32 value) { return value <= 1 ? 0 : kOutOfRange; }
int validateNotNegative(quint32 value) { return value <= 0x7fffffffu ? 0 : kOutOfRange; }
int validateColorFormat(quint32 value) { return value <= 13 ? 0 : kOutOfRange; }
int validateDeviceType(quint32 value) { return value <= 17 ? 0 : kOutOfRange; }
int validateUnit(quint32 value) { return value <= 1 ? 0 : kOutOfRange; }

// Scales before rounding: 1.234 with 2 decimals gives 123, which scaledToValue turns back into
// 1.23.
qint32 roundToDecimals(double x, qint32 decimals)
{
    return roundHalfUp(x * powerOfTen(decimals));
}

double scaledToValue(qint32 v, qint32 decimals)
{
    return v / powerOfTen(decimals);
}

qint32 toScaledLength(int unit, double x)
{
    return roundHalfUp(x * powerOfTen(unitRow(unit).decimals));
}

// At 150 dpi, 300 pixels are 2 inches or 50.8 mm, stored as 5080 with two decimals.
qint32 pixelsToLength(int unit, double pixels, qint32 dpi)
{
    const LengthUnitRow &u = unitRow(unit);
    return roundHalfUp(powerOfTen(u.decimals) * pixels * u.unitsPerInch / dpiOrDefault(dpi));
}

double lengthToPixels(int unit, qint32 length, qint32 dpi)
{
    const LengthUnitRow &u = unitRow(unit);
    return double(length) * dpi / u.unitsPerInch / powerOfTen(u.decimals);
}

double scaledLengthToMm(int unit, qint32 length)
{
    const LengthUnitRow &u = unitRow(unit);
    return length / powerOfTen(u.decimals) * u.mmPerUnit;
}

// Undoes the loss from storing a millimetre length in inches. Each exact value is converted to
// inches the same way and returned untouched if it matches the stored number. With three inch
// decimals, 600 (6.00 mm) is stored as 236; plain conversion would give 599, but the match
// restores 600. If both candidates match, exact1 wins.
qint32 snapLength(int unit, qint32 stored, qint32 exact1, qint32 exact2)
{
    if (unit != LengthUnitInch)
        return stored;
    const LengthUnitRow &mm = lengthUnits[0];
    const LengthUnitRow &inch = lengthUnits[1];
    auto inInch = [&](qint32 exact) {
        return roundHalfUp(exact / powerOfTen(mm.decimals) / inch.mmPerUnit * powerOfTen(inch.decimals));
    };
    if (stored == inInch(exact1))
        return exact1;
    if (stored == inInch(exact2))
        return exact2;
    return roundHalfUp(stored / powerOfTen(inch.decimals) * inch.mmPerUnit * powerOfTen(mm.decimals));
}

// Converts the table rows to the given unit and looks for an exact match, so a rounded inch size
// still finds its row. Width and height are compared in that order, so a turned sheet matches only
// a row stored that way. Without a match the custom row is returned.
int paperSizeIndex(int unit, qint32 width, qint32 height)
{
    const LengthUnitRow &u = unitRow(unit);
    auto convert = [&](qint32 v) { return roundHalfUp(v / 100.0 / u.mmPerUnit * powerOfTen(u.decimals)); };
    for (int i = 0; i < kCustomPaperRow; ++i) {
        if (convert(paperSizes[i].width) == width && convert(paperSizes[i].height) == height)
            return i;
    }
    return kCustomPaperRow;
}

// Zero stands for an unset resolution and would otherwise be a divisor in pixelsToLength.
qint32 dpiOrDefault(qint32 dpi) { return dpi == 0 ? 150 : dpi; }

qint32 paperWidth(int row) { const PaperSizeRow *r = paperRow(row); return r ? r->width : 0; }
qint32 paperHeight(int row) { const PaperSizeRow *r = paperRow(row); return r ? r->height : 0; }
qint32 paperAltWidth(int row) { const PaperSizeRow *r = paperRow(row); return r ? r->altWidth : 0; }
qint32 paperAltHeight(int row) { const PaperSizeRow *r = paperRow(row); return r ? r->altHeight : 0; }

// Table lengths are in hundredths of a millimetre, so this is 10 mm less than the alternative
// width; the height below loses 39 mm.
qint32 customPaperWidthLimit() { return paperAltWidth(kCustomPaperRow) - 1000; }
qint32 customPaperHeightLimit() { return paperAltHeight(kCustomPaperRow) - 3900; }

float deviceValueMinimum(qint32 colorFormat)
{
    return deviceValueRangeOf(colorFormat).minimum;
}

float deviceValueMaximum(qint32 colorFormat)
{
    return deviceValueRangeOf(colorFormat).maximum;
}

// Drops the picture and clip areas but keeps the geometry and patches.
void clearChartImages(ChartDefinition &chart)
{
    for (ChartSheet &sheet : chart.sheets) {
        sheet.hasImage = 0;
        sheet.imageData = QByteArray();
        sheet.clipAreaCount = 0;
        sheet.clipAreas.fill(ClipArea());
        sheet.bitsPerPixel = 0;
        sheet.imageHeight = 0;
        sheet.imageWidth = 0;
    }
}

void convertSheetToMillimetres(ChartSheet &sheet)
{
    const int inch = LengthUnitInch;
    // Looked up first, because the match needs the inch width and height that the next lines
    // overwrite.
    const int i = paperSizeIndex(inch, sheet.width, sheet.height);
    sheet.width = snapLength(inch, sheet.width, paperWidth(i), paperAltWidth(i));
    sheet.height = snapLength(inch, sheet.height, paperHeight(i), paperAltHeight(i));
    // Bounds the loop by the array's size, whatever count the sheet carries.
    const quint32 areas = qMin<quint32>(sheet.areaCount, kMaxChartAreas);
    for (quint32 n = 0; n < areas; ++n) {
        AreaGeometry &g = sheet.areaGeometry[n];
        g.leftTopX = snapLength(inch, g.leftTopX, leftTopXCandidate(), customPaperWidthLimit());
        g.leftTopY = snapLength(inch, g.leftTopY, 0, customPaperHeightLimit());
        g.patchWidth = snapLength(inch, g.patchWidth, 600, 3000);
        g.patchHeight = snapLength(inch, g.patchHeight, 600, 3000);
        g.patchWidthGap = snapLength(inch, g.patchWidthGap, 600, 3200);
        g.patchHeightGap = snapLength(inch, g.patchHeightGap, 600, 3200);
    }
    sheet.barcodeLeftTopX = snapLength(inch, sheet.barcodeLeftTopX, leftTopXCandidate(), customPaperWidthLimit());
    sheet.barcodeLeftTopY = snapLength(inch, sheet.barcodeLeftTopY, 0, customPaperHeightLimit());
    // The barcode size has no exact candidates, so it is converted directly to hundredths of a
    // millimetre.
    sheet.barcodeWidth = roundHalfUp(scaledLengthToMm(inch, sheet.barcodeWidth) * 100.0);
    sheet.barcodeHeight = roundHalfUp(scaledLengthToMm(inch, sheet.barcodeHeight) * 100.0);
}

void convertChartToMillimetres(ChartDefinition &chart)
{
    // Keeps a second call from taking millimetre values for inches and converting them again.
    if (chart.unit == LengthUnitMillimetre)
        return;
    chart.unit = LengthUnitMillimetre;
    for (ChartSheet &sheet : chart.sheets)
        convertSheetToMillimetres(sheet);
}

// The request keeps a bare address into the sheet's image data, so the sheet must stay alive and
// unchanged while the request is in use. The map is filled only if its capacity equals the patch
// count and the first patch has a nonzero colour format; otherwise it is left as it came. The
// return value is 0 on every path.
int fillRecognitionRequest(PatchRecognitionRequest &request, PatchMap &map, const ChartSheet &sheet)
{
    request.width = sheet.width;
    request.height = sheet.height;
    request.areaCount = sheet.areaCount;
    request.patchCount = sheet.patchCount;
    const quint32 areas = qMin<quint32>(sheet.areaCount, kMaxChartAreas);
    for (quint32 n = 0; n < areas; ++n) {
        request.areas[n] = sheet.areas[n];
        request.geometry[n] = sheet.areaGeometry[n];
    }
    if (sheet.hasImage == 1 && !sheet.imageData.isEmpty()) {
        request.hasImage = 1;
        request.clipAreaCount = qMin<quint32>(sheet.clipAreaCount, kMaxClipAreas);
        for (quint32 n = 0; n < request.clipAreaCount; ++n)
            request.clipAreas[n] = sheet.clipAreas[n];
        request.imageWidth = sheet.imageWidth;
        request.imageHeight = sheet.imageHeight;
        request.bitsPerPixel = sheet.bitsPerPixel;
        request.imageData = reinterpret_cast<std::uint64_t>(sheet.imageData.constData());
    }

    if (map.entries.isEmpty() || map.capacity != qint32(sheet.patchCount) || sheet.patches.isEmpty()
        || sheet.patches.first().colorFormat == 0)
        return 0;
    map.rgbFlag = sheet.patches.first().colorFormat == ColorFormatCmyk ? 0 : 1;
    int written = 0;
    // Entries follow area, row and column, whatever order the patches are stored in. A cell
    // without a patch writes nothing, so later entries move up.
    for (quint32 a = 0; a < areas; ++a) {
        for (qint32 r = 0; r < sheet.areas[a].rowCount; ++r) {
            for (qint32 c = 0; c < sheet.areas[a].columnCount; ++c) {
                for (const ChartPatch &p : sheet.patches) {
                    if (p.area != qint32(a) || p.row != r || p.column != c)
                        continue;
                    // A full map ends the fill; the entries already written stay.
                    if (written >= map.entries.size())
                        return 0;
                    PatchMapEntry &e = map.entries[written++];
                    e = PatchMapEntry{qint32(a), r, c, 0, 0, 0, 0};
                    if (p.colorFormat == ColorFormatRgb || p.colorFormat == ColorFormatCmyk) {
                        e.value0 = p.deviceValues[0];
                        e.value1 = p.deviceValues[1];
                        e.value2 = p.deviceValues[2];
                        e.value3 = p.deviceValues[3];
                    }
                    // The first patch found for a cell counts; later duplicates are passed over.
                    break;
                }
            }
        }
    }
    return 0;
}
