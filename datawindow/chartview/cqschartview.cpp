/*
 * Turns the chart definition and an optional measurement into flat per-patch arrays in the data
 * center, and into the graphics pages that show them. buildDataSet puts the patches in one running
 * order (sheet, area, row, column), and createPages walks the same order, so one patch index
 * addresses ids, colours and page items alike. Slot 0 holds the chart's target values and slot 1
 * the measured ones. Measured conversions use calculationCondition, which updatePaperWhite fills
 * from the display settings, so it has to run before them. Later recalculations start from slot
 * 1's raw records or XYZ and replace only the derived values. Throughout, -1 marks a value that is
 * missing or could not be converted.
 */
#include "datawindow/chartview/cqschartview.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/cqsdatacenter.h"
#include "core/measurementdefinition.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqsgraphicsview.h"

#include <QFileInfo>

#include <algorithm>
#include <tuple>
#include <numeric>

namespace {
// Floats in one measured record. Record i starts at i * 152, so patch 2 begins at 304.
// buildDataSet copies each MeasuredPatch's raw values whole into such a block, so the two lengths
// must agree.
constexpr int kRaw = 152;

// Replaces one slot and leaves the others alone. Missing slots before it are added empty: writing
// slot 1 of an empty array leaves slot 0 present but without values.
bool setSlot(QVector<QVector<float>> &array, int slot, QVector<float> values)
{
    while (array.size() <= slot)
        array.append(QVector<float>());
    array[slot] = std::move(values);
    return true;
}
} // namespace

CQSChartView::CQSChartView(CModel *model) : QObject(model), model(model) {}

CQSChartView::~CQSChartView() { clearPages(); }

bool CQSChartView::isMeasurementSuffix(const QString &path)
{
    return FileKinds::isMeasurement(path);
}

// The flag needs a measurement path and sheets already loaded, so call this after the measurement
// has been read into the data center; called earlier, it leaves the flag false.
void CQSChartView::setMeasurementFile(const QString &path)
{
    measurementFlag = isMeasurementSuffix(path) && model && model->dataCenter &&
                      !model->dataCenter->measurement.sheets.isEmpty();
}

QString CQSChartView::previewProfilePath() const { return previewProfilePath(model->dataCenter); }

// Looks first for the profile the chart names, then for one called like the data file itself:
// /jobs/a.txt leads to /jobs/a.icc. The result is empty if neither is an existing file, and the
// conversions are then set up with an empty profile path.
QString CQSChartView::previewProfilePath(const CQSDataCenter *dc)
{
    const QString path = dc->dataFilePath;
    const QString folder = path.left(path.lastIndexOf('/'));
    const QString name = dc->chart.previewProfile;
    // Only a bare name inside the chart's folder: a name read from the file never
    // leads elsewhere.
    if (FileNames::isBareName(name)) {
        const QString candidate = folder + '/' + name;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    const int dot = path.lastIndexOf('.');
    // A dot before the last slash belongs to a folder. For /jobs.v2/chart, cutting at the dot
    // would give /jobs.icc, outside the chart's folder.
    if (dot > path.lastIndexOf('/')) {
        const QString own = path.left(dot) + QStringLiteral(".icc");
        if (QFileInfo(own).isFile())
            return own;
    }
    return QString();
}

// The condition for device values is constant, so target colours do not move with the display
// settings. buildDataSet and computePaperColor both use it, which keeps paper and patches
// comparable.
CalculationCondition CQSChartView::deviceCondition()
{
    CalculationCondition c;
    c.measurementCondition = 1;
    c.illuminant = 2;
    c.observer = 0;
    c.densityKind = ColorDataStatusT;
    c.whitePoint[0] = 96.422f;
    c.whitePoint[1] = 100.0f;
    c.whitePoint[2] = 82.521f;
    c.renderingIntent = 3;
    c.transformFlags = 0x2000;
    return c;
}

// Rebuilds calculationCondition from the display settings, then adds the density of the paper
// where it can be found. The paper is the first patch whose device values are all white. That
// search reads the published data set, so before buildDataSet has published one the paper
// densities stay zero.
void CQSChartView::updatePaperWhite()
{
    CQSDataCenter *dc = model->dataCenter;
    CalculationCondition c;
    c.measurementCondition = dc->displayConditionValue(0);
    c.illuminant = dc->displayConditionValue(1);
    c.observer = dc->displayConditionValue(2);
    c.densityKind = dc->displayConditionValue(3);
    for (float &p : c.paperDensity)
        p = 0;
    for (float &w : c.whitePoint)
        w = 0;
    c.renderingIntent = 1;
    c.transformFlags = 0x2000;
    // Stored ahead of the checks below, so that each early return still leaves the current display
    // settings in force, with zero paper densities.
    calculationCondition = c;

    if (dc->deviceValues.isEmpty() || dc->slotHeaders.isEmpty())
        return;
    const QVector<float> &dv = dc->deviceValues[0];
    const int channels = dc->slotHeaders[0].deviceChannelCount;
    if (channels <= 0)
        return;
    // Three channels are taken as RGB, where bare paper is 255 in each; with any other count it is
    // 0 in each, meaning no ink.
    const float white = channels == 3 ? 255.0f : 0.0f;
    int paper = -1;
    // The bound leaves out an incomplete last set: with 4 channels and 10 values only sets 0 and 1
    // are read.
    for (int a = 0; (a + 1) * channels <= dv.size(); ++a) {
        bool all = true;
        for (int k = 0; k < channels && all; ++k)
            all = dv[a * channels + k] == white;
        if (all) {
            paper = a;
            break;
        }
    }
    if (!hasMeasurement() || dc->displayConditionValue(4) != 1 || paper < 0 || dc->rawSpectra.size() < 2)
        return;
    const QVector<float> &raw = dc->rawSpectra[1];
    if ((paper + 1) * kRaw > raw.size())
        return;
    CQSColorCalculator *calc = model->colorCalculator;
    float densities[4] = {0, 0, 0, 0};
    // c still carries zero paper densities, so an earlier paper value does not enter this reading.
    // Negative densities are stored as 0, and a failed conversion leaves the zeros in place.
    if (calc->setupConversion(ColorDataRaw, c.densityKind, c) == 0
        && calc->convert(raw.constData() + paper * kRaw, densities) == 0)
        for (int i = 0; i < 4; ++i)
            calculationCondition.paperDensity[i] = densities[i] < 0 ? 0 : densities[i];
}

// Hands this view's state to buildDataSet and takes back the device type and column it found,
// which computePaperColor needs later. A result of 0 does not mean that a data set was published;
// build.published tells that.
int CQSChartView::updatePatchColors(bool ignoreMeasurement)
{
    DataSetBuild build;
    build.measureCondition = calculationCondition;
    build.measured = hasMeasurement();
    build.ignoreMeasurement = ignoreMeasurement;
    build.deviceType = deviceType;
    build.deviceColumn = deviceColumnIndex;
    const int result = buildDataSet(model->dataCenter, model->colorCalculator, build);
    deviceType = build.deviceType;
    deviceColumnIndex = build.deviceColumn;
    // createPages moves this offset on for each sheet. Without the reset, the overview of a newly
    // built data set would start to the right of the previous one.
    if (result == 0 && build.published)
        overviewOffset = 0;
    return result;
}

// Works in three passes and publishes only at the end. The position arrays, area counts and
// reference slots are appended to, while the value slots are replaced, so the former must be empty
// on entry or indexes no longer match. If a device conversion cannot be set up, its code is
// returned with the positions already appended and the value slots untouched.
int CQSChartView::buildDataSet(CQSDataCenter *dc, CQSColorCalculator *calc, DataSetBuild &build)
{
    const ChartDefinition &chart = dc->chart;
    const bool measured = build.measured;
    const bool ignoreMeasurement = build.ignoreMeasurement;
    int &deviceType = build.deviceType;
    int &deviceColumnIndex = build.deviceColumn;
    const CalculationCondition &calculationCondition = build.measureCondition;

    // Pass 1: the data set's patch order and the values to convert. Conversions run
    // afterwards, each prepared once for the whole chart: alternating two conversions
    // per patch would make the calculator rebuild its transform every time.
    struct Entry
    {
        // Both pointers lead into dc's chart and measurement, which must not change until the
        // passes are done. The measured one is null when the patch has no measured counterpart or
        // measurements are ignored.
        const ChartPatch *patch;
        const MeasuredPatch *measured;
        int deviceType;
        int channels;
    };
    QVector<Entry> entries;
    QVector<qint32> ids;
    QVector<QString> attributes, groups;
    int channelCount = 0;
    for (int s = 0; s < int(chart.sheets.size()); ++s) {
        const ChartSheet &sheet = chart.sheets[s];
        // Limited before the cast, so an oversized count can neither turn negative nor go past the
        // permitted number of areas.
        const int areaCount = int(qMin<quint32>(sheet.areaCount, kMaxChartAreas));
        // One ordered pass instead of a search of the sheet per position: patches sorted
        // by area, row and column (stable, so equal positions keep the sheet's order);
        // those outside every position are left out.
        QVector<int> order;
        order.reserve(sheet.patches.size());
        for (int k = 0; k < sheet.patches.size(); ++k) {
            const ChartPatch &p = sheet.patches[k];
            if (p.area < 0 || p.area >= areaCount)
                continue;
            const ChartArea &a = sheet.areas[size_t(p.area)];
            if (p.row < 0 || p.row >= a.rowCount || p.column < 0 || p.column >= a.columnCount)
                continue;
            order.append(k);
        }
        std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
            const ChartPatch &a = sheet.patches[x], &b = sheet.patches[y];
            return std::tie(a.area, a.row, a.column) < std::tie(b.area, b.row, b.column);
        });
        QVector<qint32> areaCounts(areaCount, 0);
        const MeasurementSheet *msheet =
            (measured && s < dc->measurement.sheets.size()) ? &dc->measurement.sheets[s] : nullptr;
        for (int k : order) {
            const ChartPatch &p = sheet.patches[k];
            // Positions are stored counting from 1; createPages subtracts 1 again before it places
            // a patch.
            dc->patchSheet.append(s + 1);
            dc->patchArea.append(p.area + 1);
            dc->patchRow.append(p.row + 1);
            dc->patchColumn.append(p.column + 1);
            ids.append(p.id);
            attributes.append(p.attributes);
            groups.append(p.group);
            // The format's row gives type, channels and column. A format without a row keeps the
            // device type found so far and takes the full kMaxDeviceValues channels.
            if (const DeviceColorSpaceRow *row = deviceColorSpaceOf(p.colorFormat)) {
                deviceType = row->code;
                channelCount = row->channels;
                deviceColumnIndex = row->firstColumn;
            } else {
                channelCount = kMaxDeviceValues;
            }
            // Measured patches pair with chart patches by k, the position in the sheet's own list,
            // not by sorted position. That is why the sort above moves indexes and not patches. A
            // measurement sheet shorter than the chart's leaves the remaining patches null.
            const MeasuredPatch *mp =
                (msheet && k < msheet->patches.size() && !ignoreMeasurement) ? &msheet->patches[k] : nullptr;
            if (mp) {
                dc->measurePointX.append(mp->pointX);
                dc->measurePointY.append(mp->pointY);
            }
            entries.append({&p, mp, deviceType, channelCount});
            ++areaCounts[p.area];
        }
        dc->areaPatchCounts.append(areaCounts);
    }
    const int n = entries.size();

    // Pass 2: measured raw records to XYZ and display colours.
    QVector<float> raws, measXyz, measRgb;
    if (measured) {
        // fill also sets the size. Patches without a record keep the -1, which the colour loop
        // below recognises.
        raws.fill(-1.0f, n * kRaw);
        measXyz.fill(-1.0f, n * 3);
        measRgb.fill(-1.0f, n * 3);
        const bool prepared = calc->setupConversion(ColorDataRaw, ColorDataXYZ, calculationCondition) == 0;
        for (int i = 0; i < n; ++i) {
            const MeasuredPatch *mp = entries[i].measured;
            if (!mp)
                continue;
            std::copy(mp->raw.begin(), mp->raw.end(), raws.begin() + i * kRaw);
            float *xyz = measXyz.data() + i * 3;
            if (!prepared || calc->convert(mp->raw.data(), xyz) != 0)
                std::fill(xyz, xyz + 3, -1.0f);
        }
        for (int i = 0; i < n; ++i) {
            const float *xyz = measXyz.constData() + i * 3;
            float *rgb = measRgb.data() + i * 3;
            if (!entries[i].measured || xyz[0] < 0 || calc->xyzToDisplayRgb(xyz, rgb) != 0)
                std::fill(rgb, rgb + 3, -1.0f);
        }
    } else {
        raws.fill(-1.0f, n * kRaw);
    }

    // Pass 3: device values to XYZ through the preview profile, a run of equal colour
    // types at a time.
    const QString profile = previewProfilePath(dc);
    const CalculationCondition fixed = deviceCondition();
    QVector<float> devXyz(n * 3, -1.0f), devRgb(n * 3, -1.0f), devValues;
    bool channelNamesCopied = false;
    // Both ends of a run are inclusive: types A, A, B give the runs 0 to 1 and 2 to 2, with one
    // setup each.
    for (int first = 0; first < n;) {
        int last = first;
        while (last + 1 < n && entries[last + 1].deviceType == entries[first].deviceType &&
               entries[last + 1].channels == entries[first].channels)
            ++last;
        const int type = entries[first].deviceType, channels = qMin(entries[first].channels, kMaxDeviceValues);
        const int prepared = calc->setupConversion(type, ColorDataXYZ, fixed, profile, QString());
        // Unlike the measured pass, which carries on with -1 values, a device conversion that
        // cannot be set up ends the whole build.
        if (prepared != 0)
            return prepared;
        // The names come from the first run only; later runs set the calculator up anew but do not
        // replace them.
        if (!channelNamesCopied) {
            dc->channelNames = calc->channelNames;
            channelNamesCopied = true;
        }
        const int count = last - first + 1;
        // At least one float per patch is reserved, so the buffer is not empty for a run without
        // channels. Such a run skips the batch call below and is converted patch by patch from
        // zeros.
        QVector<float> in(count * qMax(channels, 1), 0.0f);
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                in[i * channels + c] = entries[first + i].patch->deviceValues[size_t(c)];
        float *out = devXyz.data() + first * 3;
        if (channels == 0 || calc->convert(in.constData(), out, count) != 0) {
            // One failing set stops the run: redo it set by set so only that one is lost.
            for (int i = 0; i < count; ++i) {
                float one[kMaxDeviceValues] = {};
                for (int c = 0; c < channels; ++c)
                    one[c] = in[i * channels + c];
                if (calc->convert(one, out + i * 3) != 0)
                    std::fill(out + i * 3, out + i * 3 + 3, -1.0f);
            }
        }
        // Runs of 0 or 16 channels add no device values. If a chart has no other runs, devValues
        // stays empty and nothing is published below.
        if (channels != 0 && channels != 16)
            devValues += in;
        first = last + 1;
    }
    for (int i = 0; i < n; ++i) {
        const float *xyz = devXyz.constData() + i * 3;
        float *rgb = devRgb.data() + i * 3;
        if (xyz[0] < 0 || calc->xyzToDisplayRgb(xyz, rgb) != 0)
            std::fill(rgb, rgb + 3, -1.0f);
    }
    // Without a measurement slot 1 repeats the target colours, so createPages passes equal target
    // and measured colours for each patch.
    if (!measured)
        measRgb = devRgb;

    // Publication.
    if (devRgb.isEmpty() || measRgb.isEmpty() || devXyz.isEmpty() || devValues.isEmpty())
        return 0;
    // Starting from the existing header preserves the fields not set here. updatePaperWhite uses
    // the channel count to split slot 0's device values into patches.
    SlotHeader header = dc->slotHeaders.isEmpty() ? SlotHeader() : dc->slotHeaders[0];
    header.deviceChannelCount = channelCount;
    header.measurementCondition = 20;
    if (dc->slotHeaders.isEmpty())
        dc->slotHeaders.append(header);
    else
        dc->slotHeaders[0] = header;
    // The store may hold empty slots (the headers OpenFile appends): the data set goes
    // into slots 0 and 1 whatever was there.
    while (dc->patchIds.size() < 1)
        dc->patchIds.append(QVector<qint32>());
    dc->patchIds[0] = ids;
    setSlot(dc->displayRgb, 0, devRgb);
    setSlot(dc->displayRgb, 1, measRgb);
    setSlot(dc->xyz, 0, devXyz);
    setSlot(dc->deviceValues, 0, devValues);
    setSlot(dc->rawSpectra, 0, QVector<float>());
    setSlot(dc->rawSpectra, 1, raws);
    while (dc->patchAttributes.size() < 1)
        dc->patchAttributes.append(QVector<QString>());
    dc->patchAttributes[0] = attributes;
    while (dc->patchGroups.size() < 1)
        dc->patchGroups.append(QVector<QString>());
    dc->patchGroups[0] = groups;
    // Names already present are kept; otherwise each patch gets a blank one.
    if (dc->patchNames.isEmpty() || dc->patchNames[0].isEmpty()) {
        while (dc->patchNames.size() < 1)
            dc->patchNames.append(QVector<QString>());
        dc->patchNames[0] = QVector<QString>(n);
    }
    build.published = true;
    dc->referenceSlots.append({QStringLiteral("chart"), 0});
    if (measured && !measXyz.isEmpty()) {
        if (dc->slotHeaders.size() < 2) {
            SlotHeader m;
            m.measurementCondition = 1;
            m.illuminant = 20;
            dc->slotHeaders.append(m);
        }
        setSlot(dc->xyz, 1, measXyz);
        // Placeholders of the right size, with 3, 4 or 36 values a patch. calculateDisplayValues
        // and recalculateLab replace them with converted values.
        setSlot(dc->lab, 1, QVector<float>(n * 3, 0.0f));
        setSlot(dc->lch, 1, QVector<float>(n * 3, 0.0f));
        setSlot(dc->yxy, 1, QVector<float>(n * 3, 0.0f));
        setSlot(dc->density, 1, QVector<float>(n * 4, 0.0f));
        setSlot(dc->spectra, 1, QVector<float>(n * 36, 0.0f));
        dc->referenceSlots.append({QStringLiteral("measure"), 1});
    }
    int total = 0;
    for (const auto &sheetCounts : dc->areaPatchCounts)
        total += std::accumulate(sheetCounts.begin(), sheetCounts.end(), 0);
    dc->chartPatchCounts.append(total);
    dc->ensureSlot(1);
    return 0;
}

// Converts the device values of bare paper to a display colour for the page background. It depends
// on deviceType, so the data set has to be built first. White is set before the conversion and
// remains if any step fails.
void CQSChartView::computePaperColor()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSColorCalculator *calc = model->colorCalculator;
    float in[kMaxDeviceValues];
    // The whole array is filled, whatever number of channels the device type reads from it.
    for (float &v : in)
        v = deviceType == ColorDataRGB ? 255.0f : 0.0f;
    float xyz[3], rgb[3];
    paperColor[0] = paperColor[1] = paperColor[2] = 255;
    if (calc->setupConversion(deviceType, ColorDataXYZ, deviceCondition(), previewProfilePath(), QString()) != 0)
        return;
    dc->channelNames = calc->channelNames;
    if (calc->convert(in, xyz) == 0 && calc->xyzToDisplayRgb(xyz, rgb) == 0 && rgb[0] >= 0)
        std::copy(rgb, rgb + 3, paperColor);
}

// Builds running totals: sheets of 100 and 50 patches give 0, 100, 150. The extra last entry is
// the end of the final sheet, which sheetOfPatch needs.
void CQSChartView::rebuildSheetStarts()
{
    sheetStarts.clear();
    int sum = 0;
    for (const auto &counts : model->dataCenter->areaPatchCounts) {
        sheetStarts.append(sum);
        sum += std::accumulate(counts.begin(), counts.end(), 0);
    }
    sheetStarts.append(sum);
}

// Adds one page per sheet in sheet order and, for several sheets, an overview after them.
// setPatchColor and setPatchDrift rely on page s being sheet s. Existing pages are not removed
// here, so clearPages must come first or the old ones stay in front and shift the indexes.
int CQSChartView::createPages()
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->areaPatchCounts.isEmpty())
        return 0;
    computePaperColor();
    rebuildSheetStarts();
    const ChartDefinition &chart = dc->chart;
    const int sheetCount = chart.sheets.size();
    const bool multi = sheetCount > 1;
    if (multi) {
        overviewPage = new CQSGraphicsView(model, this);
        overviewPage->setShiftedLayout(shiftedLayout);
        overviewPage->setPaperColor(paperColor);
    }
    const QVector<float> empty;
    const QVector<float> &dev = dc->displayRgb.value(0).isEmpty() ? empty : dc->displayRgb[0];
    const QVector<float> &meas = dc->displayRgb.size() > 1 ? dc->displayRgb[1] : empty;
    // Negative components stand for no colour; patches past the end of a colour array get these.
    const float none[3] = {-1, -1, -1};
    // Runs on across areas and sheets and is not reset, which keeps it equal to the index in the
    // data center's arrays.
    int patch = 0;
    for (int i = 0; i < sheetCount && i < dc->areaPatchCounts.size(); ++i) {
        const ChartSheet &sheet = chart.sheets[i];
        auto *page = new CQSGraphicsView(model, this);
        page->setShiftedLayout(shiftedLayout);
        page->setPaperColor(paperColor);
        pageOrigin = QPointF(0, 0);
        if (multi) {
            // The overview puts sheets side by side. A sheet 500 pixels wide at offset 0 puts the
            // next one at 525, leaving a gap of 25.
            overviewOrigin = QPointF(overviewOffset, 20);
            overviewOffset += 25 + float(lengthToPixels(LengthUnitMillimetre, sheet.width, page->dpiX));
        }
        page->addPageFrame(sheet, pageOrigin);
        if (multi)
            overviewPage->addPageFrame(sheet, overviewOrigin);
        const QVector<qint32> &counts = dc->areaPatchCounts[i];
        for (int a = 0; a < counts.size() && a < kMaxChartAreas; ++a) {
            // Must precede the area's patches, because addPatch receives only a row and a column.
            page->setArea(&sheet.areaGeometry[size_t(a)]);
            if (multi)
                overviewPage->setArea(&sheet.areaGeometry[size_t(a)]);
            for (int k = 0; k < counts[a] && patch < dc->patchRow.size(); ++k, ++patch) {
                const float *target = (patch + 1) * 3 <= dev.size() ? dev.constData() + patch * 3 : none;
                const float *measured = (patch + 1) * 3 <= meas.size() ? meas.constData() + patch * 3 : none;
                const int r = dc->patchRow[patch] - 1, c = dc->patchColumn[patch] - 1;
                page->addPatch(r, c, target, measured, pageOrigin, uint(patch));
                if (multi)
                    overviewPage->addPatch(r, c, target, measured, overviewOrigin, uint(patch));
            }
        }
        pages.append(page);
    }
    if (multi)
        pages.append(overviewPage);
    return 0;
}

// The overview page is also in pages, so qDeleteAll deletes it and only its pointer is reset;
// deleting it separately would free it twice. With sheetStarts empty, sheetOfPatch answers 0 until
// pages are created again.
void CQSChartView::clearPages()
{
    qDeleteAll(pages);
    pages.clear();
    overviewPage = nullptr;
    sheetStarts.clear();
}

// Resets the fills and also hides the status dots, which refreshPage alone does not do.
void CQSChartView::refreshPages()
{
    for (int i = 0; i < pages.size(); ++i) {
        refreshPage(i);
        pages[i]->HideStatusDots();
    }
}

void CQSChartView::refreshPage(int index)
{
    if (index >= 0 && index < pages.size())
        pages[index]->resetPatchFills(uint(index));
}

int CQSChartView::sheetOfPatch(int patch) const
{
    if (sheetStarts.size() < 2)
        return 0;
    // sheetStarts ascends: the first sheet whose end lies past the patch.
    const auto it = std::upper_bound(sheetStarts.begin() + 1, sheetStarts.end(), patch);
    // With starts 0, 100, 150, patch 99 finds 100 at index 1 and gives sheet 0, while patch 100
    // finds 150 and gives sheet 1. Patch 200 finds no entry and is held to the last sheet by the
    // bound below. Sheets without patches are passed over, as their start equals their end.
    const int sheet = int(it - sheetStarts.begin()) - 1;
    return qBound(0, sheet, sheetStarts.size() - 2);
}

// Recolours the patch on its sheet's page and on the overview, under the same chart-wide index.
// Only the pages change; a caller that wants to keep the colour stores it in displayRgb itself, as
// updateMeasuredColors does.
void CQSChartView::setPatchColor(int patch, const float rgb[3])
{
    if (patch < 0 || pages.isEmpty())
        return;
    const int s = sheetOfPatch(patch);
    if (s < pages.size())
        pages[s]->setPatchFill(uint(patch), rgb);
    if (overviewPage)
        overviewPage->setPatchFill(uint(patch), rgb);
}

// Finds the pages like setPatchColor but changes the frame's colour, so the fill goes on showing
// the patch's own colour.
void CQSChartView::setPatchDrift(int patch, const float rgb[3])
{
    if (patch < 0 || pages.isEmpty())
        return;
    const int s = sheetOfPatch(patch);
    if (s < pages.size())
        pages[s]->setPatchFrameColor(patch, rgb);
    if (overviewPage)
        overviewPage->setPatchFrameColor(patch, rgb);
}

// Converts slot 1's raw records to one type and replaces that type's values. The condition is
// refreshed first, so changed display settings and paper density take effect. Patches that have no
// complete record or fail to convert get -1, and so does the whole chart if the setup fails.
void CQSChartView::calculateDisplayValues(int type)
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->rawSpectra.isEmpty())
        return;
    updatePaperWhite();
    CQSColorCalculator *calc = model->colorCalculator;
    // Any type but XYZ and the spectrum goes to the density slot, four values a patch.
    const bool toDensity = type != ColorDataXYZ && type != ColorDataSpectrum;
    const int n = channelCountOf(toDensity ? ColorDataStatusT : type);
    const bool prepared = calc->setupConversion(ColorDataRaw, type, calculationCondition) == 0;
    const int patches = dc->patchIds.isEmpty() ? 0 : dc->patchIds[0].size();
    const QVector<float> raw = dc->rawSpectra.value(1);
    QVector<float> out(patches * n, -1.0f);
    for (int i = 0; i < patches && prepared; ++i) {
        // Records lie end to end, so once one does not fit, none after it can.
        if ((i + 1) * kRaw > raw.size())
            break;
        if (calc->convert(raw.constData() + i * kRaw, out.data() + i * n) != 0)
            std::fill(out.begin() + i * n, out.begin() + (i + 1) * n, -1.0f);
    }
    // An empty result does not replace the XYZ values, from which recalculateLab and
    // updateMeasuredColors take their patch count.
    if (type == ColorDataXYZ) {
        if (!out.isEmpty())
            setSlot(dc->xyz, 1, out);
    } else if (type == ColorDataSpectrum) {
        setSlot(dc->spectra, 1, out);
    } else {
        setSlot(dc->density, 1, out);
    }
    dc->ensureSlot(1);
}

// Computes Lab, Yxy or LCh for the measured slot; the range test relies on these types being
// neighbours in the enumeration. calculationCondition is used as it stands, so after a change of
// display settings updatePaperWhite has to run first.
void CQSChartView::recalculateLab(int type)
{
    CQSDataCenter *dc = model->dataCenter;
    if (!hasMeasurement() || dc->xyz.size() < 2 || type < ColorDataLab || type > ColorDataLCh)
        return;
    CQSColorCalculator *calc = model->colorCalculator;
    const QVector<float> &xyz = dc->xyz[1];
    const int patches = xyz.size() / 3;
    QVector<float> out(xyz.size(), -1.0f);
    // A measured patch gets its values from its measured record, as every export
    // computes them, so that what the list shows is what a file receives; only data
    // without a record (imported colour values) goes through its XYZ. Each conversion
    // is prepared once for the whole chart.
    QVector<bool> done(patches, false);
    const QVector<float> raw = dc->rawSpectra.value(1);
    // Yxy has no conversion of its own from a record: it always comes from XYZ.
    if (type != ColorDataYxy && calc->setupConversion(ColorDataRaw, type, calculationCondition) == 0) {
        for (int i = 0; i < patches && (i + 1) * kRaw <= raw.size(); ++i) {
            const float *record = raw.constData() + i * kRaw;
            // A record without a single data value counts as absent and is left to the XYZ pass.
            if (std::none_of(record, record + kRaw, MeasuredPatch::isDataValue))
                continue;
            // A record that fails to convert stays marked as not done and gets a second chance
            // through XYZ.
            done[i] = calc->convert(record, out.data() + i * 3) == 0;
        }
    }
    // The second setup is made only if some patch still needs it. For Yxy that is each patch,
    // since the first pass was skipped.
    if (done.contains(false) && calc->setupConversion(ColorDataXYZ, type, calculationCondition) == 0) {
        for (int i = 0; i < patches; ++i) {
            if (!done[i] && calc->convert(xyz.constData() + i * 3, out.data() + i * 3) != 0)
                std::fill(out.begin() + i * 3, out.begin() + i * 3 + 3, -1.0f);
        }
    }
    setSlot(type == ColorDataLab ? dc->lab : type == ColorDataYxy ? dc->yxy : dc->lch, 1, out);
}

// Recomputes the measured display colours from slot 1's XYZ and updates both the stored array and
// the pages. When conditions have changed, calculateDisplayValues must have renewed the XYZ values
// beforehand.
void CQSChartView::updateMeasuredColors()
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->xyz.size() < 2 || dc->displayRgb.size() < 2)
        return;
    CQSColorCalculator *calc = model->colorCalculator;
    const QVector<float> &xyz = dc->xyz[1];
    QVector<float> &rgbs = dc->displayRgb[1];
    // The smallest count wins: a chart of 100 patches with 240 XYZ values and 300 colour values is
    // handled for 80 patches. Without a chart count the XYZ array supplies it.
    const int n = qMin(dc->chart.chartPatchCount > 0 ? dc->chart.chartPatchCount : xyz.size() / 3,
                       qMin(xyz.size(), rgbs.size()) / 3);
    for (int i = 0; i < n; ++i) {
        float rgb[3] = {-1, -1, -1};
        // A negative X marks a missing value, so the calculator is not asked and the colour stays
        // at -1.
        if (xyz[i * 3] >= 0 && calc->xyzToDisplayRgb(xyz.constData() + i * 3, rgb) != 0)
            rgb[0] = rgb[1] = rgb[2] = -1;
        std::copy(rgb, rgb + 3, rgbs.begin() + i * 3);
        setPatchColor(i, rgb);
    }
}

// Converts a single colour and sets the conversion up on each call, which suits single values
// rather than whole charts. On failure out is filled with -1, so the caller never reads undefined
// values.
bool CQSChartView::calculateColor(int type, const float xyz[3], float out[3])
{
    CQSColorCalculator *calc = model->colorCalculator;
    if (calc->setupConversion(ColorDataXYZ, type, calculationCondition) != 0 || calc->convert(xyz, out) != 0) {
        out[0] = out[1] = out[2] = -1.0f;
        return false;
    }
    return true;
}
