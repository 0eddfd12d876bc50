// Exchange tables: column names, stored and computed rows, per-patch colour values.
#include "datafile/ciodatafile.h"

#include "core/qstables.h"
#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"
#include "exchange/exchangeinternal.h"
#include "exchange/exportoptions.h"

#include <lcms2.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace exchangeinternal;

namespace {

// Builds the header and the text rows of exported tables. storedPatchRows copies values out of the
// data center's store, while computedPatchRows converts each measured patch's raw reading with the
// colour calculator. exportColumnNames and both row builders keep one group order: ID and
// location, device values, densities, L*a*b*, L*C*h, XYZ, spectrum; a change to it has to be made
// in all three. The calculator is shared and holds one prepared conversion, so setupConversion has
// to come before the convert calls that rely on it.
bool chartPatchIdLess(const ChartPatch &a, const ChartPatch &b)
{
    return a.id < b.id;
}

bool sheetPatchIdLess(const SheetPatch &a, const SheetPatch &b)
{
    return a.patch.id < b.patch.id;
}

// Gives 0 for format 0 even when the lookup finds a row for it, and 0 for a format without a row.
// Loops over the device channels then add no columns.
int formatChannels(int colorFormat)
{
    const DeviceColorSpaceRow *row = deviceColorSpaceOf(colorFormat);
    return row && colorFormat != 0 ? row->channels : 0;
}

QString real(float value, int decimals)
{
    return exchangeinternal::fixedNumber(double(value), decimals);
}

} // namespace

// The kind decides the leading columns: 0 gives the patch ID with its location, 1 only SAMPLE_ID,
// and another value such as 2 none. A group is named only where its option is exactly 1.
QStringList CIODataFile::exportColumnNames(int kind, const ExportOptions &options, int colorFormat) const
{
    QStringList names;
    if (kind == 0)
        names << QStringLiteral("ID") << QStringLiteral("sheet") << QStringLiteral("area") << QStringLiteral("colomn")
              << QStringLiteral("row");
    else if (kind == 1)
        names << QStringLiteral("SAMPLE_ID");
    if (options.deviceValuesOn == 1) {
        if (colorFormat == 1) {
            names << QStringLiteral("RGB_R") << QStringLiteral("RGB_G") << QStringLiteral("RGB_B");
        } else if (colorFormat == 2) {
            names << QStringLiteral("CMYK_C") << QStringLiteral("CMYK_M") << QStringLiteral("CMYK_Y")
                  << QStringLiteral("CMYK_K");
        } else {
            // The numbered names carry the channel count: six channels give PC6_1 to PC6_6. A
            // format without channels adds no names.
            const int c = formatChannels(colorFormat);
            for (int i = 1; i <= c; ++i)
                names << QStringLiteral("PC%1_%2").arg(c).arg(i);
        }
    }
    if (options.densityOn == 1)
        names << QStringLiteral("D_RED") << QStringLiteral("D_GREEN") << QStringLiteral("D_BLUE")
              << QStringLiteral("D_VIS");
    if (options.colorimetricOn == 1) {
        if (options.labOn == 1)
            names << QStringLiteral("LAB_L") << QStringLiteral("LAB_A") << QStringLiteral("LAB_B");
        if (options.lchOn == 1)
            names << QStringLiteral("LAB_L") << QStringLiteral("LAB_C") << QStringLiteral("LAB_H");
        if (options.xyzOn == 1)
            names << QStringLiteral("XYZ_X") << QStringLiteral("XYZ_Y") << QStringLiteral("XYZ_Z");
    }
    const CQSDataCenter *store = dataCenter();
    // The option alone is not enough; slot 1 of the store must hold spectra. storedPatchRows makes
    // the same test through storedSpectra, and the two must stay alike or header and rows differ
    // by 36 columns.
    if (options.spectrumOn == 1 && store && store->spectra.size() > 1 && !store->spectra.at(1).isEmpty()) {
        const QString prefix = kind == 2 ? QStringLiteral("nm") : QStringLiteral("SPECTRAL_NM");
        // Both ends are included: (730 - 380) / 10 + 1 = 36 names, one for each value of a patch's
        // spectrum.
        for (int w = 380; w <= 730; w += 10)
            names << prefix + QString::number(w);
    }
    return names;
}

namespace {

// The condition values are computed under for the export: the calculator's, with the
// block's measurement condition and the options' illuminant and observer against their
// standard white.
CalculationCondition exportValueCondition(const CIODataFile &io, const ExportOptions &options, int condition)
{
    CalculationCondition c = colorEngine(io).condition();
    c.measurementCondition = condition;
    c.illuminant = options.illuminant;
    c.observer = options.observer;
    c.whitePoint[0] = c.whitePoint[1] = c.whitePoint[2] = 0;
    return c;
}

bool storedSpectra(const CQSDataCenter *store)
{
    return store && store->spectra.size() > 1 && !store->spectra.at(1).isEmpty();
}

// The colour format whose device columns the store's slot 0 fills: stored rows carry
// the store's device values, whatever chart is loaded.
int storedColorFormat(const CQSDataCenter *store)
{
    return store ? colorFormatOfChannelCount(channelCount(*store, 0)) : 0;
}

// The options as stored rows can follow them, for the header and the rows alike:
// densities only where slot 1 holds spectra to compute them from (and the calculator
// knows its density kind); L*C*h and XYZ always, from the stored L*a*b*.
ExportOptions storedRowOptions(const CIODataFile &io, const ExportOptions &options, int condition)
{
    ExportOptions stored = options;
    if (stored.densityOn != 1)
        stored.densityOn = 0;
    // Densities are had only from spectra; data without them writes no density columns
    // rather than columns that its rows leave out.
    if (stored.densityOn == 1) {
        // The preparation is tried on the shared calculator itself, so it replaces whatever
        // conversion was set up there before. Code that converts afterwards has to prepare its own
        // again, as storedPatchRows does.
        const CalculationCondition c = exportValueCondition(io, options, condition);
        if (!storedSpectra(io.dataCenter())
            || colorEngine(io).setupConversion(ColorDataSpectrum, c.densityKind, c, QString(), QString()) != 0)
            stored.densityOn = 0;
    }
    return stored;
}

} // namespace

namespace exchangeinternal {

// Applies storedRowOptions and the store's colour format just as storedPatchRows does. Header and
// rows agree only if the caller gives both the same kind, options and condition.
QStringList storedColumnNames(const CIODataFile &io, int kind, const ExportOptions &options, int condition)
{
    return io.exportColumnNames(kind, storedRowOptions(io, options, condition), storedColorFormat(io.dataCenter()));
}

} // namespace exchangeinternal

// Writes the store's patches in stored order. Position i in the ID list of slot 0 addresses all
// other data of the patch, so those lists must run in parallel. The result is 0 in every case: a
// missing store, no IDs or a density conversion that cannot be prepared show only as empty rows.
int CIODataFile::storedPatchRows(int kind, QVector<QStringList> &rows, const ExportOptions &givenOptions, int condition,
                                 const MeasurementDefinition &, const ChartDefinition &, const QStringList &) const
{
    rows.clear();
    const CQSDataCenter *store = dataCenter();
    if (!store || store->patchIds.isEmpty())
        return 0;
    // Each row carries exactly the columns exportColumnNames names for these options and
    // the store's colour format, in that order.
    const ExportOptions options = storedRowOptions(*this, givenOptions, condition);
    const QVector<qint32> &ids = store->patchIds.at(0);
    const int n = channelCount(*store, 0);
    const int deviceColumns = options.deviceValuesOn == 1 ? formatChannels(storedColorFormat(store)) : 0;
    const bool colorimetric = options.colorimetricOn == 1;
    const bool withLab = colorimetric && options.labOn == 1;
    const bool withLch = colorimetric && options.lchOn == 1;
    const bool withXyz = colorimetric && options.xyzOn == 1;
    const bool withSpectra = options.spectrumOn == 1 && storedSpectra(store);
    const bool withDensity = options.densityOn == 1;
    CQSColorCalculator &engine = colorEngine(*this);
    if (withDensity) {
        const CalculationCondition c = exportValueCondition(*this, options, condition);
        if (engine.setupConversion(ColorDataSpectrum, c.densityKind, c, QString(), QString()) != 0)
            return 0; // storedRowOptions found the same preparation possible
    }
    rows.reserve(ids.size());
    // XYZ-only data (no L*a*b* in the slot) is written with the L*a*b* of its XYZ.
    const QVector<QVector<float>> derived{
        QVector<float>(), store->lab.value(1).isEmpty() ? labFromXyzD50(store->xyz.value(1)) : QVector<float>()};
    // Stored L*a*b* win whenever there are any. The empty slot 0 in derived gives it the shape of
    // the store's list, so that slot 1 can be read from either one.
    const QVector<QVector<float>> &labSource = derived.at(1).isEmpty() ? store->lab : derived;
    for (int i = 0; i < ids.size(); ++i) {
        const float *lab = slotValues(labSource, 1, 3 * i, 3);
        // A profiling table must not carry unmeasured patches as real colours.
        if (kind == 1 && (!lab || isNoData(lab[0])))
            continue;
        QStringList row;
        row << QString::number(ids.at(i));
        if (kind == 0) {
            // The location lists may be shorter than the ID list; a patch beyond their end gets 0
            // instead of an out-of-range read.
            auto at = [](const QVector<qint32> &v, int index) { return index < v.size() ? v.at(index) : 0; };
            row << QString::number(uint(at(store->patchSheet, i))) << QString::number(uint(at(store->patchArea, i)))
                << QString::number(uint(at(store->patchColumn, i))) << QString::number(uint(at(store->patchRow, i)));
        }
        // n is the stride in the device values, deviceColumns the number of columns written. With
        // n = 4, patch 2 starts at index 8. A patch without values still gets its columns, as
        // empty texts, so that later groups stay under their names.
        const float *device = slotValues(store->deviceValues, 0, n * i, n);
        for (int c = 0; c < deviceColumns; ++c)
            row << (device ? real(device[c], 2) : QString());
        const float *spectrum = slotValues(store->spectra, 1, 36 * i, 36);
        if (withDensity) {
            float density[4] = {-1.0f, -1.0f, -1.0f, -1.0f};
            // A failed conversion sets all four back to -1, so that no partly written result
            // reaches the row.
            if (!spectrum || engine.convert(spectrum, density) != 0)
                std::fill(density, density + 4, -1.0f);
            for (float d : density)
                row << real(d, 3);
        }
        const bool measured = lab && !isNoData(lab[0]);
        if (withLab)
            for (int c = 0; c < 3; ++c)
                row << real(lab ? lab[c] : -1.0f, 2);
        if (withLch) {
            float lch[3];
            // never fails: a patch without L*a*b* gets "no data"
            (void)engine.labToLch(lab, lch);
            for (float v : lch)
                row << real(v, 2);
        }
        if (withXyz) {
            // Stored L*a*b* are relative to D50, the white their XYZ-only twins are read with.
            float xyz[3] = {-1.0f, -1.0f, -1.0f};
            if (measured) {
                const cmsCIELab in{lab[0], lab[1], lab[2]};
                cmsCIEXYZ out;
                // lcms gives Y = 1 for white where the table has 100, hence the factor below.
                // L*a*b* of 100, 0, 0 becomes about 96.42, 100.00 and 82.49, the D50 white itself.
                cmsLab2XYZ(cmsD50_XYZ(), &out, &in);
                xyz[0] = float(out.X * 100.0);
                xyz[1] = float(out.Y * 100.0);
                xyz[2] = float(out.Z * 100.0);
            }
            for (float v : xyz)
                row << real(v, 2);
        }
        if (withSpectra)
            for (int c = 0; c < 36; ++c)
                row << real(spectrum ? spectrum[c] : -1.0f, 6);
        rows.append(row);
    }
    return 0;
}

// Works from the chart: each chart patch, in ID order, looks for its reading by area, row and
// column on its own sheet, and gets no row if it was not measured. The first patch that cannot be
// computed clears the rows gathered so far and passes its code on, so a failure never leaves a
// partial table.
int CIODataFile::computedPatchRows(QVector<QStringList> &rows, const ExportOptions &options, int condition,
                                   const MeasurementDefinition &measurement, const ChartDefinition &chart,
                                   const QStringList &keys)
{
    rows.clear();
    const QVector<SheetPatch> patches = sortedChartPatches(chart);
    std::vector<std::unique_ptr<RecordIndex>> indexes(size_t(measurement.sheets.size()));
    rows.reserve(patches.size());
    for (const SheetPatch &entry : patches) {
        const int j = entry.sheetIndex;
        if (j < 0 || j >= measurement.sheets.size())
            continue;
        // A sheet's index is built on first use and then kept, since the ID order can move back
        // and forth between sheets.
        if (!indexes[size_t(j)])
            indexes[size_t(j)].reset(new RecordIndex(measurement.sheets.at(j).patches, false));
        const MeasuredPatch *measured = indexes[size_t(j)]->find(entry.patch.area, entry.patch.row, entry.patch.column);
        if (!measured || !measured->isMeasured())
            continue;
        QStringList row;
        const int result = computedPatchRow(row, options, condition, j, *measured, entry.patch, keys);
        if (result != 0) {
            rows.clear();
            return result;
        }
        rows.append(row);
    }
    return 0;
}

// Without keys the location takes four number columns, with keys a single label. On failure the
// row keeps the columns written so far, and the caller has to discard it.
int CIODataFile::computedPatchRow(QStringList &row, const ExportOptions &options, int condition, int sheetIndex,
                                  const MeasuredPatch &measured, const ChartPatch &patch, const QStringList &keys)
{
    row.clear();
    row << QString::number(patch.id);
    if (keys.isEmpty()) {
        row << QString::number(sheetIndex + 1) << QString::number(measured.area) << QString::number(measured.column)
            << QString::number(measured.row);
    } else {
        // The key must have the form sheetAreaKeys writes; its position in the list plus 1 is the
        // block number. A key that is not found gives -1 + 1 = 0.
        const int block = keys.indexOf(QStringLiteral("%1-%2").arg(sheetIndex).arg(measured.area)) + 1;
        const int column = measured.column;
        // Columns count from 0 and run A to Z, then in two letters: 25 gives Z, 26 gives AA and 52
        // gives BA. Block 2, column 27, row 4 becomes 2AB5. Two letters last up to column 701,
        // which is ZZ.
        if (column <= 25)
            row << QStringLiteral("%1%2%3").arg(block).arg(QChar(65 + column)).arg(measured.row + 1);
        else
            row << QStringLiteral("%1%2%3%4")
                       .arg(block)
                       .arg(QChar(64 + column / 26))
                       .arg(QChar(65 + column % 26))
                       .arg(measured.row + 1);
    }
    if (options.deviceValuesOn == 1) {
        const int c = formatChannels(patch.colorFormat);
        for (int i = 0; i < c && i < kMaxDeviceValues; ++i)
            row << real(patch.deviceValues[size_t(i)], 2);
    }
    ExportPatchValues values{};
    const int result = computePatchValues(values, measured.raw.data(), options, condition);
    if (result != 0)
        return result;
    if (options.densityOn != 0)
        for (float d : values.density)
            row << real(d, 3);
    if (options.colorimetricOn == 1) {
        if (options.labOn == 1)
            for (float v : values.lab)
                row << real(v, 2);
        if (options.lchOn == 1)
            for (float v : values.lch)
                row << real(v, 2);
        if (options.xyzOn == 1)
            for (float v : values.xyz)
                row << real(v, 2);
    }
    if (options.spectrumOn == 1)
        for (float v : values.spectrum)
            row << real(v, 7);
    return 0;
}

// Computes every group whatever the options ask for, so a failure in an unwanted group also fails
// the patch. The first failure ends the chain and its code is returned. The last argument is the
// output type: 3 fills the L*a*b*, 5 the L*C*h, 2 the XYZ and 1 the spectrum, while densities use
// the calculator's own kind.
int CIODataFile::computePatchValues(ExportPatchValues &values, const float *raw, const ExportOptions &options,
                                    int condition)
{
    const int densityType = colorEngine(*this).condition().densityKind;
    int result = computePatchValue(values.density, raw, options, condition, densityType);
    if (result == 0)
        result = computePatchValue(values.lab, raw, options, condition, 3);
    if (result == 0)
        result = computePatchValue(values.lch, raw, options, condition, 5);
    if (result == 0)
        result = computePatchValue(values.xyz, raw, options, condition, 2);
    if (result == 0)
        result = computePatchValue(values.spectrum, raw, options, condition, 1);
    return result;
}

// Prepares the conversion anew on each call, because the calculator is shared and the call before
// usually asked for another type. output must have room for all values of the type.
int CIODataFile::computePatchValue(float *output, const float *raw, const ExportOptions &options, int condition,
                                   int outputType)
{
    const CalculationCondition c = exportValueCondition(*this, options, condition);
    if (outputType < ColorDataSpectrum || outputType > ColorDataStatusI || outputType == ColorDataYxy) {
        qCDebug(lcExchange, "Output type %d has no table", outputType);
        return ColourCode::UnsupportedOutput;
    }
    CQSColorCalculator &engine = colorEngine(*this);
    if (engine.setupConversion(ColorDataRaw, outputType, c, QString(), QString()) != 0) {
        qCDebug(lcExchange, "The conversion to output type %d cannot be prepared", outputType);
        return ColourCode::CalculationFailed;
    }
    if (engine.convert(raw, output) != 0) {
        qCDebug(lcExchange, "The values cannot be converted to output type %d", outputType);
        return ColourCode::CalculationFailed;
    }
    return ColourCode::Ok;
}

QVector<ChartPatch> CIODataFile::sortedSheetPatches(const ChartSheet &sheet)
{
    QVector<ChartPatch> patches = sheet.patches;
    std::stable_sort(patches.begin(), patches.end(), chartPatchIdLess);
    return patches;
}

// Each patch is tagged with its sheet index before the sort, which mixes the sheets. The sort is
// stable, so patches with equal IDs stay in sheet order and, within a sheet, in chart order.
QVector<SheetPatch> CIODataFile::sortedChartPatches(const ChartDefinition &chart)
{
    QVector<SheetPatch> patches;
    for (int s = 0; s < chart.sheets.size(); ++s)
        for (const ChartPatch &patch : chart.sheets.at(s).patches)
            patches.append(SheetPatch{s, patch});
    std::stable_sort(patches.begin(), patches.end(), sheetPatchIdLess);
    return patches;
}

// Lists each sheet and area with patch records once, the sheet counted from 0: area 3 of the first
// sheet is 0-3. computedPatchRow numbers its blocks by position in this list, so format and order
// here decide the exported locations.
QStringList CIODataFile::sheetAreaKeys(const MeasurementDefinition &measurement)
{
    QStringList keys;
    for (int i = 0; i < measurement.sheets.size(); ++i) {
        for (const MeasuredPatch &patch : measurement.sheets.at(i).patches) {
            const QString key = QStringLiteral("%1-%2").arg(i).arg(patch.area);
            if (!keys.contains(key))
                keys.append(key);
        }
    }
    keys.sort();
    return keys;
}
