// The binary chart file (.q4chart), read only: a Qt data stream of version 15.
#include "datafile/ciodatafile.h"
#include "platform/files/regularfile.h"

#include "core/chartdefinition.h"
#include "datafile/datafilecodes.h"
#include "datafile/datafilestream.h"

#include <QDataStream>
#include <QFile>

#include <limits>

namespace {

using namespace DataFileCode;
using DataFileStream::remainingBytes;
using DataFileStream::streamOk;

// Loads a chart from a binary stream that carries no tags, so fields must be read in exactly the
// order they were stored. readBinaryChart reads the header, readChartSheets the sheet count and
// unit, and readSheet one sheet with its areas, clip areas, image block and patches; the per-sheet
// extras of newer versions follow after the last sheet. Counts are held against the bytes left in
// the stream before sheets or patches are allocated, using the record sizes below.
constexpr qint64 kMinSheetBytes = 4 * 4 + 4 + 4 + 3 * 4;
constexpr qint64 kAreaBytes = 9 * 4;
constexpr qint64 kClipAreaBytes = 8 * 4;
// Five integers and the value count, 24 bytes in all; the device values come on top at 8 bytes
// each, so this is a lower bound.
constexpr qint64 kMinPatchBytes = 5 * 4 + 4;

// Hostile lengths of an inch chart would overflow on the way to millimetres.
bool inchLengthsConvertible(const ChartDefinition &chart)
{
    auto fits = [](std::initializer_list<qint32> lengths) {
        for (qint32 v : lengths)
            if (!DataFileStream::inchLengthConvertible(v))
                return false;
        return true;
    };
    for (const ChartSheet &sheet : chart.sheets) {
        if (!fits({sheet.width, sheet.height, sheet.barcodeLeftTopX, sheet.barcodeLeftTopY, sheet.barcodeWidth,
                   sheet.barcodeHeight}))
            return false;
        for (quint32 n = 0; n < qMin<quint32>(sheet.areaCount, kMaxChartAreas); ++n) {
            const AreaGeometry &g = sheet.areaGeometry[n];
            if (!fits({g.leftTopX, g.leftTopY, g.patchWidth, g.patchHeight, g.patchWidthGap, g.patchHeightGap}))
                return false;
        }
    }
    return true;
}

// Fills one sheet and leaves the stream at the start of the next. A short stream gives CannotRead
// and a bad count or index OutOfRange; the sheet may then be half filled, and readChartSheets
// drops it.
int readSheet(QDataStream &stream, ChartSheet &sheet)
{
    qint32 patchCount = 0;
    qint32 areaCount = 0;
    stream >> sheet.width >> sheet.height >> patchCount >> areaCount;
    if (!streamOk(stream))
        return CannotRead;
    if (validateAreaCount(quint32(areaCount)) != 0 || validateNotNegative(quint32(patchCount)) != 0)
        return OutOfRange;
    // Three areas need 3 * 36 = 108 bytes. With the bytes counted here, the loop below does
    // without a stream check of its own; the one after clipCount covers it.
    if (qint64(areaCount) * kAreaBytes > remainingBytes(stream))
        return CannotRead;
    sheet.areaCount = quint32(areaCount);
    for (qint32 n = 0; n < areaCount; ++n) {
        ChartArea &area = sheet.areas[n];
        AreaGeometry &g = sheet.areaGeometry[n];
        stream >> area.rowCount >> area.columnCount >> area.patchCount >> g.leftTopX >> g.leftTopY >> g.patchWidth
            >> g.patchHeight >> g.patchWidthGap >> g.patchHeightGap;
        g.leftTopX = qMax(0, g.leftTopX);
        g.leftTopY = qMax(0, g.leftTopY);
        // As in the XML reader: every row and column of the grid holds a patch.
        if (area.rowCount < 0 || area.columnCount < 0 || area.patchCount < 0 || area.rowCount > area.patchCount
            || area.columnCount > area.patchCount)
            return OutOfRange;
    }
    qint32 clipCount = 0;
    stream >> sheet.hasImage >> clipCount;
    if (!streamOk(stream))
        return CannotRead;
    if (clipCount < 0 || clipCount > kMaxClipAreas)
        return OutOfRange;
    if (qint64(clipCount) * kClipAreaBytes > remainingBytes(stream))
        return CannotRead;
    sheet.clipAreaCount = quint32(clipCount);
    for (qint32 n = 0; n < clipCount; ++n) {
        ClipArea &c = sheet.clipAreas[n];
        stream >> c.leftTopX >> c.leftTopY >> c.rightTopX >> c.rightTopY >> c.leftBottomX >> c.leftBottomY
            >> c.rightBottomX >> c.rightBottomY;
    }
    // The image block lies between these three values and the patches, so it has to be stepped
    // over whatever hasImage says.
    stream >> sheet.imageWidth >> sheet.imageHeight >> sheet.bitsPerPixel;
    if (!streamOk(stream))
        return CannotRead;
    // Images of this format are dropped after reading; they are skipped, not kept.
    if (const int image =
            DataFileStream::readImageBlock(stream, sheet.imageWidth, sheet.imageHeight, sheet.bitsPerPixel, nullptr))
        return image;
    // Checked before the vector is allocated: 1000 patches need at least 24000 bytes. The product
    // is taken in 64 bits so that a huge count cannot wrap.
    if (qint64(patchCount) * kMinPatchBytes > remainingBytes(stream))
        return CannotRead;
    sheet.patchCount = quint32(patchCount);
    sheet.patches = QVector<ChartPatch>(patchCount);
    for (ChartPatch &patch : sheet.patches) {
        stream >> patch.id >> patch.area >> patch.row >> patch.column >> patch.colorFormat;
        if (!streamOk(stream))
            return CannotRead;
        // The cast turns a negative area into a huge number, so one comparison covers both ends.
        // Area, row and column count from 0 here, while the XML form counts from 1.
        if (quint32(patch.area) >= sheet.areaCount)
            return OutOfRange;
        const ChartArea &area = sheet.areas[patch.area];
        if (patch.row < 0 || patch.row >= area.rowCount || patch.column < 0 || patch.column >= area.columnCount)
            return OutOfRange;
        if (validateColorFormat(quint32(patch.colorFormat)) != 0)
            return OutOfRange;
        qint32 values = 0;
        stream >> values;
        if (!streamOk(stream))
            return CannotRead;
        if (values < 0 || values > kMaxDeviceValues)
            return OutOfRange;
        if (qint64(values) * 8 > remainingBytes(stream))
            return CannotRead;
        for (qint32 k = 0; k < values; ++k) {
            double v = 0;
            stream >> v;
            patch.deviceValues[k] = float(v);
        }
        if (!streamOk(stream))
            return CannotRead;
    }
    return Ok;
}

} // namespace

// Expects the stream right behind the header's barcode flag. The sheets are gathered in a local
// vector and moved into the chart only once all of them are read; a count of 0 is valid and gives
// a chart without sheets.
int CIODataFile::readChartSheets(ChartDefinition &chart, QDataStream &stream)
{
    qint32 sheetCount = 0;
    stream >> sheetCount;
    if (!streamOk(stream))
        return CannotRead;
    if (validateNotNegative(quint32(sheetCount)) != 0)
        return OutOfRange;
    stream >> chart.unit;
    if (!streamOk(stream))
        return CannotRead;
    if (validateUnit(quint32(chart.unit)) != 0)
        return OutOfRange;
    chart.sheetCount = 0;
    chart.sheets.clear();
    if (sheetCount == 0)
        return Ok;
    if (qint64(sheetCount) * kMinSheetBytes > remainingBytes(stream))
        return CannotRead;
    QVector<ChartSheet> sheets(sheetCount);
    for (ChartSheet &sheet : sheets) {
        if (const int rc = readSheet(stream, sheet))
            return rc;
    }
    chart.sheets = std::move(sheets);
    chart.sheetCount = quint32(sheetCount);
    clearChartImages(chart);
    return Ok;
}

// The working chart begins as a copy of the target, so fields neither read nor set here start with
// the target's values. The order matters: the version blocks loop over the sheets readChartSheets
// has filled, and the inch check comes before the conversion it guards.
int CIODataFile::readBinaryChart(ChartDefinition &target, const QString &fileName)
{
    QFile file(fileName);
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return CannotRead;
    QDataStream stream(&file);
    stream.setVersion(QDataStream::Qt_5_2);

    // Read aside: a rejected or truncated file leaves the target untouched.
    ChartDefinition chart = target;
    qint8 major = 0;
    qint8 minor = 0;
    stream >> major >> minor;
    chart.kind = ChartKindNormal;
    stream >> chart.chartName >> chart.createTime >> chart.chartPatchCount >> chart.chartOption >> chart.uuid
        >> chart.barcode;
    if (!streamOk(stream))
        return CannotRead;
    if (validateBarcodeFlag(quint32(chart.barcode)) != 0)
        return OutOfRange;
    if (const int rc = readChartSheets(chart, stream))
        return rc;
    // Compared unsigned: a stored byte of 200 arrives as -56 and counts as 200 again. Version 3
    // has the barcode block but no imageDpi; from 5 on both are there, followed by recog.
    const quint8 version = quint8(major);
    if (version >= 2) {
        for (ChartSheet &sheet : chart.sheets)
            stream >> sheet.barcodeLeftTopX >> sheet.barcodeLeftTopY >> sheet.barcodeWidth >> sheet.barcodeHeight;
    }
    if (version >= 4) {
        for (ChartSheet &sheet : chart.sheets)
            stream >> sheet.imageDpi;
    }
    if (version >= 5)
        stream >> chart.recog;
    else
        chart.recog = RecognitionCombine;
    // QDataStream keeps its first error, so this one test covers the version blocks above.
    if (!streamOk(stream))
        return CannotRead;
    file.close();
    if (chart.unit == LengthUnitInch && !inchLengthsConvertible(chart))
        return OutOfRange;
    convertChartToMillimetres(chart);
    target = std::move(chart);
    return Ok;
}
