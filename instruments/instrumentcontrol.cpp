/*
 * Routes calls from the measure window and the polling thread by one atomic family value, which
 * createModule sets. That value and the module objects live at file scope, so every
 * InstrumentControl object drives the same modules. createModule has to run before connectDevice:
 * connectDevice picks its module by the device type it is given, while the later operations go by
 * the stored kind. A separate path copies an opened chart into loadedtarget, where the simulated
 * instruments find their patches, and passes on how far its measurement has come.
 */
#include "instruments/instrumentcontrol.h"

#include "instruments/inst_quorin3.h"
#include "instruments/inst_spec1.h"
#include "instruments/inst_tz4.h"
#include "instruments/inst_tz6.h"

#include "core/chartdefinition.h"
#include "core/qstables.h"
#include "platform/instruments/loadedtarget.h"

#include <algorithm>
#include <atomic>

namespace {

// One module object per family for the whole run; the kind is set only by createModule.
std::atomic<InstrumentFamily> kind{InstrumentFamily::None};
Inst_QUORIN3 quorin3;
Inst_TZ6 tz6;
// Created on first selection and kept for later connections. createModule stores the kind Tz4 or
// SpecimFx10 only after the matching pointer is set, so code that has tested the kind uses the
// pointer without a null check. Setting the kind anywhere else would break that.
Inst_TZ4 *tz4 = nullptr;
Inst_SPEC1 *spec1 = nullptr;

} // namespace

InstrumentControl::InstrumentControl()
{
    registerInstrumentTypes();
}

InstrumentFamily InstrumentControl::moduleKind()
{
    return kind;
}

void InstrumentControl::setFolderChooser(std::function<QString()> chooser)
{
    // Static in the module too, so the chooser can be set before the first camera connection has
    // created spec1.
    Inst_SPEC1::setFolderChooser(std::move(chooser));
}

// Converts the chart into loadedtarget's own types, one entry per sheet at the same index, so a
// sheet number means the same on both sides. The chart is only read during the call; what is
// handed over is a copy.
void InstrumentControl::setLoadedTarget(const ChartDefinition &chart, int sheet, bool due)
{
    std::vector<loadedtarget::Sheet> sheets(size_t(chart.sheets.size()));
    for (int s = 0; s < chart.sheets.size(); ++s) {
        const ChartSheet &chartSheet = chart.sheets[s];
        loadedtarget::Layout &layout = sheets[size_t(s)].layout;
        layout.width = chartSheet.width;
        layout.height = chartSheet.height;
        // The second test keeps the index within kMaxChartAreas even when areaCount claims more;
        // areas beyond it are left out.
        for (quint32 a = 0; a < chartSheet.areaCount && a < kMaxChartAreas; ++a) {
            loadedtarget::Layout::Area area;
            area.rows = chartSheet.areas[a].rowCount;
            area.columns = chartSheet.areas[a].columnCount;
            area.count = chartSheet.areas[a].patchCount;
            const AreaGeometry &g = chartSheet.areaGeometry[a];
            // The order is part of the layout: left and top, then patch width and height, then the
            // two gaps. A reader of area.geometry depends on these positions.
            const qint32 geometry[6] = {g.leftTopX, g.leftTopY, g.patchWidth, g.patchHeight, g.patchWidthGap, g.patchHeightGap};
            std::copy(geometry, geometry + 6, area.geometry);
            layout.areas.push_back(area);
        }
        std::vector<simmodel::Patch> &patches = sheets[size_t(s)].patches;
        patches.reserve(size_t(chartSheet.patches.size()));
        for (const ChartPatch &p : chartSheet.patches) {
            simmodel::Patch one;
            one.area = p.area;
            one.row = p.row;
            one.column = p.column;
            one.colorFormat = p.colorFormat;
            // At most 18 values are copied: a patch with 20 device values passes on indexes 0 to
            // 17, and one with 4 sets only the first four.
            for (int i = 0; i < p.deviceValueCount() && i < 18; ++i)
                one.values[i] = p.deviceValues[size_t(i)];
            patches.push_back(one);
        }
    }
    // The chart goes first because the sheet number set next counts within it. The vector is
    // moved, so it must not be used after this line.
    loadedtarget::setChart(std::move(sheets), due);
    loadedtarget::setSheet(sheet);
}

void InstrumentControl::setLoadedSheet(int sheet)
{
    loadedtarget::setSheet(sheet);
}

void InstrumentControl::setLoadedTargetUnmeasured(bool keepCurrentPlace)
{
    loadedtarget::forgetAll(keepCurrentPlace);
}

void InstrumentControl::setLoadedTargetDone()
{
    loadedtarget::setDone();
}

void InstrumentControl::setInstrumentReady()
{
    loadedtarget::setInstrumentReady();
}

void InstrumentControl::setInstrumentTakenOver()
{
    loadedtarget::setInstrumentTakenOver();
}

// Selects the module without connecting it. The result is -1 whichever case ran, so it does not
// tell whether a module was selected; moduleKind() does.
int InstrumentControl::createModule(const DeviceConnectParams &params)
{
    // A new connection: the chart is announced again once one is opened for it.
    loadedtarget::clear();
    switch (instrumentFamilyOf(params.deviceType)) {
    case InstrumentFamily::Quorin3:
        kind = InstrumentFamily::Quorin3;
        break;
    case InstrumentFamily::Tz4:
        if (!tz4)
            tz4 = new Inst_TZ4;
        // Runs on each selection, not just on creation, because stopPolling may have been called
        // since the previous connection.
        tz4->startPolling();
        // Stored last: the polling thread may read the kind at any moment and will then use the
        // pointer at once.
        kind = InstrumentFamily::Tz4;
        break;
    case InstrumentFamily::Tz6:
        kind = InstrumentFamily::Tz6;
        break;
    case InstrumentFamily::SpecimFx10:
        if (!spec1)
            spec1 = new Inst_SPEC1;
        spec1->startPolling();
        kind = InstrumentFamily::SpecimFx10;
        break;
    case InstrumentFamily::Virtual:
        kind = InstrumentFamily::Virtual;
        break;
    // For example, an i1Pro device type after a QUORIN-3 leaves the kind at Quorin3: connectDevice
    // then returns -1 for the i1Pro, while disconnectDevice still reaches the QUORIN-3 module.
    default:
        break;
    }
    return -1;
}

// Goes by the requested device type, not by the stored kind, and does not change the kind. Hence
// the null checks: without an earlier createModule the TZ-4 or camera object may not exist yet,
// and the answer is -1.
int InstrumentControl::connectDevice(const DeviceConnectParams &params)
{
    switch (instrumentFamilyOf(params.deviceType)) {
    case InstrumentFamily::Quorin3:
        return quorin3.connectDevice(params);
    case InstrumentFamily::Tz4:
        return tz4 ? tz4->connectDevice(params) : -1;
    case InstrumentFamily::Tz6:
        return tz6.connectDevice(params);
    case InstrumentFamily::SpecimFx10:
        return spec1 ? spec1->connectDevice(params) : -1;
    case InstrumentFamily::Virtual:
        return 1;
    default:
        return -1;
    }
}

// Leaves the kind and the module objects in place, so later calls still reach the same module
// until createModule selects another.
int InstrumentControl::disconnectDevice()
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return quorin3.disconnectDevice();
    case InstrumentFamily::Tz4:
        return tz4->disconnectDevice();
    case InstrumentFamily::Tz6:
        return tz6.disconnectDevice();
    case InstrumentFamily::SpecimFx10:
        return spec1->disconnectDevice();
    case InstrumentFamily::Virtual:
        return 1;
    default:
        return -1;
    }
}

int InstrumentControl::calibrate()
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return quorin3.calibrate();
    case InstrumentFamily::Tz4:
        return tz4->calibrate();
    case InstrumentFamily::SpecimFx10:
        return spec1->calibrate();
    case InstrumentFamily::Virtual:
        return 1;
    // The chart reader ends up here, as it is never calibrated; its 0 differs from the virtual
    // device's 1.
    default:
        return 0;
    }
}

int InstrumentControl::getCalibrationStatus(int *status)
{
    // For another family *status is left untouched, so the caller must look at the result before
    // reading it.
    return kind == InstrumentFamily::Tz4 ? tz4->getCalibrationStatus(status) : -1;
}

bool InstrumentControl::isHandheld() const
{
    return isHandheldFamily(kind);
}

bool InstrumentControl::answers()
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return quorin3.answers();
    case InstrumentFamily::Tz4:
        return tz4->answers();
    case InstrumentFamily::Tz6:
        // The chart reader has no question of its own for this; a negative status counts as no
        // answer.
        return tz6.getChartReaderStatus() >= 0;
    default:
        return true;
    }
}

// The polling thread waits on this before it takes each TZ-4 value, up to 100 times 10 ms, so a
// module that stays busy delays a row by about one second.
int InstrumentControl::isBusy()
{
    switch (kind) {
    case InstrumentFamily::Tz4:
        return tz4->isBusy();
    case InstrumentFamily::SpecimFx10:
        return spec1->isBusy();
    default:
        return 0;
    }
}

void InstrumentControl::startPolling()
{
    // The camera is not covered: its polling is started by createModule and is not affected by
    // this pair of calls.
    if (kind == InstrumentFamily::Tz4)
        tz4->startPolling();
}

void InstrumentControl::stopPolling()
{
    if (kind == InstrumentFamily::Tz4)
        tz4->stopPolling();
}

void InstrumentControl::setMode(int a, int b, int c)
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        quorin3.setMode(a, b, c);
        break;
    case InstrumentFamily::Tz4:
        tz4->setMode(a, b, c);
        break;
    case InstrumentFamily::Tz6:
        tz6.setMode(a, b, c);
        break;
    case InstrumentFamily::SpecimFx10:
        spec1->setMode(a, b, c);
        break;
    default:
        break;
    }
}

void InstrumentControl::setColorimetry(int condition, int illuminant, int observer)
{
    switch (kind) {
    case InstrumentFamily::Tz4:
        tz4->setColorimetry(condition, illuminant, observer);
        break;
    case InstrumentFamily::Tz6:
        tz6.setColorimetry(condition, illuminant, observer);
        break;
    case InstrumentFamily::SpecimFx10:
        spec1->setColorimetry(condition, illuminant, observer);
        break;
    default: // the QUORIN-3 computes its colour values itself
        break;
    }
}

void InstrumentControl::setGeometry(int area, int row, int column)
{
    if (kind == InstrumentFamily::Quorin3)
        quorin3.setGeometry(area, row, column);
    else if (kind == InstrumentFamily::Tz4)
        tz4->setGeometry(area, row, column);
}

void InstrumentControl::setHoldResults(bool hold)
{
    if (kind == InstrumentFamily::Quorin3)
        quorin3.setHoldResults(hold);
}

int InstrumentControl::peekStatus()
{
    if (kind == InstrumentFamily::Tz4)
        return tz4->peekStatus();
    // The other families have no separate peek, so this is a full getStatus whose count is
    // dropped.
    int count = 0;
    return getStatus(&count);
}

int InstrumentControl::getStatus(int *count)
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return quorin3.getStatus(count);
    case InstrumentFamily::Tz4:
        return tz4->getStatus(count);
    case InstrumentFamily::Tz6:
        return tz6.getStatus(count);
    case InstrumentFamily::SpecimFx10:
        return spec1->getStatus(count);
    // *count is not written here; the callers in MeasureThread set it to 0 beforehand.
    default:
        return -1;
    }
}

// The row number is passed on unchanged, and its meaning differs: the polling thread asks the
// QUORIN-3, TZ-4 and TZ-6 for rows 0 to count - 1, but the camera for the count itself. An empty
// result means there is no record to deliver, and the polling thread skips it.
std::optional<MeasResult> InstrumentControl::getMeasResult(int row)
{
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return quorin3.getMeasResult(row);
    case InstrumentFamily::Tz4:
        return tz4->getMeasResult(row);
    case InstrumentFamily::Tz6:
        return tz6.getMeasResult(row);
    case InstrumentFamily::SpecimFx10:
        return spec1->getMeasResult(row);
    default:
        return std::nullopt;
    }
}

int InstrumentControl::getEventValue()
{
    // The -1 has every bit set, so a battery test such as value & 2 would take it for low. Use the
    // value only while the QUORIN-3 is the module in use.
    return kind == InstrumentFamily::Quorin3 ? quorin3.getEventValue() : -1;
}

int InstrumentControl::performUserIlluminantMeasurement()
{
    return kind == InstrumentFamily::Quorin3 ? quorin3.performUserIlluminantMeasurement() : 0;
}

int InstrumentControl::getChartReaderStatus()
{
    return kind == InstrumentFamily::Tz6 ? tz6.getChartReaderStatus() : -1;
}

std::optional<TZ6_BarcodeData> InstrumentControl::getBarcode()
{
    return kind == InstrumentFamily::Tz6 ? tz6.getBarcode() : std::nullopt;
}

std::optional<TZ6_ChartCoordinate> InstrumentControl::getChartCoordinate()
{
    return kind == InstrumentFamily::Tz6 ? tz6.getChartCoordinate() : std::nullopt;
}

MeasurePoints InstrumentControl::getMeasurePoints()
{
    return kind == InstrumentFamily::Tz6 ? tz6.getMeasurePoints() : MeasurePoints();
}

CaptureImage InstrumentControl::getCaptureImage()
{
    if (kind == InstrumentFamily::Tz6)
        return tz6.getCaptureImage();
    if (kind == InstrumentFamily::SpecimFx10)
        return spec1->getCaptureImage();
    // An image without pixels, for which isNull() is true.
    return CaptureImage();
}

int InstrumentControl::getReliability()
{
    return kind == InstrumentFamily::Tz6 ? tz6.getReliability() : -1;
}

int InstrumentControl::setRecognition(const RecognitionRequest &request)
{
    if (kind == InstrumentFamily::Tz6)
        return tz6.setRecognition(request);
    if (kind == InstrumentFamily::SpecimFx10)
        return spec1->setRecognition(request);
    return -1;
}

int InstrumentControl::setMeasurePoints(const MeasurePoints &points)
{
    // Reports success without forwarding the points; only the camera module receives them.
    if (kind == InstrumentFamily::Tz6)
        return 0;
    if (kind == InstrumentFamily::SpecimFx10)
        return spec1->setMeasurePoints(points);
    return -1;
}

int InstrumentControl::setStartCapture()
{
    if (kind == InstrumentFamily::Tz6)
        return tz6.setStartCapture();
    if (kind == InstrumentFamily::SpecimFx10)
        return spec1->setStartCapture();
    return -1;
}

int InstrumentControl::startPatchRecognition()
{
    // A step of its own only for the chart reader; the camera answers -1 here although it accepts
    // setRecognition.
    return kind == InstrumentFamily::Tz6 ? tz6.startPatchRecognition() : -1;
}

int InstrumentControl::setStartMeasurement()
{
    switch (kind) {
    case InstrumentFamily::Tz4:
        return tz4->setStartMeasurement();
    case InstrumentFamily::Tz6:
        return tz6.setStartMeasurement();
    case InstrumentFamily::SpecimFx10:
        return spec1->setStartMeasurement();
    // The QUORIN-3 and the virtual device cannot be started from here and get -1.
    default:
        return -1;
    }
}

int InstrumentControl::setCancelMeasurement(int flag)
{
    if (kind == InstrumentFamily::Tz6)
        return tz6.setCancelMeasurement(flag);
    if (kind == InstrumentFamily::SpecimFx10)
        return spec1->setCancelMeasurement(flag);
    return -1;
}

void InstrumentControl::setChartReaderFlag(bool flag)
{
    if (kind == InstrumentFamily::Tz6)
        tz6.setChartReaderFlag(flag);
}

int InstrumentControl::getNetworkSettings(TZX_NetworkInfo *info)
{
    if (kind == InstrumentFamily::Quorin3)
        return quorin3.getNetworkSettings(info);
    if (kind == InstrumentFamily::Tz6)
        return tz6.getNetworkSettings(info);
    // *info stays as the caller left it, so its contents count only when the result is not this
    // -1.
    return -1;
}

int InstrumentControl::setNetworkSettings(const TZX_NetworkInfo *info)
{
    if (kind == InstrumentFamily::Quorin3)
        return quorin3.setNetworkSettings(info);
    if (kind == InstrumentFamily::Tz6)
        return tz6.setNetworkSettings(info);
    return -1;
}
