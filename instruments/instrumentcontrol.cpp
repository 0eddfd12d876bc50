#include "instruments/instrumentcontrol.h"

#include "instruments/inst_quorin3.h"
#include "instruments/inst_spec1.h"
#include "instruments/inst_tz4.h"
#include "instruments/inst_tz6.h"

#include "core/chartdefinition.h"
#include "platform/instruments/loadedtarget.h"

#include <atomic>

namespace {

enum Kind { KindNone = 0, KindQuorin3 = 1, KindTz4 = 2, KindTz6 = 3, KindSpec1 = 15, KindVirtual = 17 };

// One module object per family for the whole run; the kind is set only by createModule.
std::atomic<int> kind{KindNone};
Inst_QUORIN3 quorin3;
Inst_TZ6 tz6;
Inst_TZ4 *tz4 = nullptr;
Inst_SPEC1 *spec1 = nullptr;

int familyOf(int deviceType)
{
    switch (deviceType) {
    case 1:
        return KindQuorin3;
    case 2:
    case 4:
    case 5:
    case 6:
        return KindTz4;
    case 3:
        return KindTz6;
    case 15:
        return KindSpec1;
    case 17:
        return KindVirtual;
    default:
        return KindNone;
    }
}

} // namespace

InstrumentControl::InstrumentControl()
{
    registerInstrumentTypes();
}

int InstrumentControl::moduleKind()
{
    return kind;
}

void InstrumentControl::setFolderChooser(std::function<QString()> chooser)
{
    Inst_SPEC1::setFolderChooser(std::move(chooser));
}

void InstrumentControl::setLoadedTarget(const ChartDefinition &chart, int sheet, bool due)
{
    std::vector<loadedtarget::Sheet> sheets(size_t(chart.sheets.size()));
    for (int s = 0; s < chart.sheets.size(); ++s) {
        std::vector<simmodel::Patch> &patches = sheets[size_t(s)].patches;
        patches.reserve(size_t(chart.sheets[s].patches.size()));
        for (const ChartPatch &p : chart.sheets[s].patches) {
            simmodel::Patch one;
            one.area = p.area;
            one.row = p.row;
            one.column = p.column;
            one.colorFormat = p.colorFormat;
            for (int i = 0; i < p.deviceValueCount() && i < 18; ++i)
                one.values[i] = p.deviceValues[size_t(i)];
            patches.push_back(one);
        }
    }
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

int InstrumentControl::createModule(const DeviceConnectParams &params)
{
    // A new connection: the chart is announced again once one is opened for it.
    loadedtarget::clear();
    switch (familyOf(params.deviceType)) {
    case KindQuorin3:
        kind = KindQuorin3;
        break;
    case KindTz4:
        if (!tz4)
            tz4 = new Inst_TZ4;
        tz4->startPolling();
        kind = KindTz4;
        break;
    case KindTz6:
        kind = KindTz6;
        break;
    case KindSpec1:
        if (!spec1)
            spec1 = new Inst_SPEC1;
        spec1->startPolling();
        kind = KindSpec1;
        break;
    case KindVirtual:
        kind = KindVirtual;
        break;
    default:
        break;
    }
    return -1;
}

int InstrumentControl::connectDevice(const DeviceConnectParams &params)
{
    switch (familyOf(params.deviceType)) {
    case KindQuorin3:
        return quorin3.connectDevice(params);
    case KindTz4:
        return tz4 ? tz4->connectDevice(params) : -1;
    case KindTz6:
        return tz6.connectDevice(params);
    case KindSpec1:
        return spec1 ? spec1->connectDevice(params) : -1;
    case KindVirtual:
        return 1;
    default:
        return -1;
    }
}

int InstrumentControl::disconnectDevice()
{
    switch (kind) {
    case KindQuorin3:
        return quorin3.disconnectDevice();
    case KindTz4:
        return tz4->disconnectDevice();
    case KindTz6:
        return tz6.disconnectDevice();
    case KindSpec1:
        return spec1->disconnectDevice();
    case KindVirtual:
        return 1;
    default:
        return -1;
    }
}

int InstrumentControl::calibrate()
{
    switch (kind) {
    case KindQuorin3:
        return quorin3.calibrate();
    case KindTz4:
        return tz4->calibrate();
    case KindSpec1:
        return spec1->calibrate();
    case KindVirtual:
        return 1;
    default:
        return 0;
    }
}

int InstrumentControl::getCalibrationStatus(int *status)
{
    return kind == KindTz4 ? tz4->getCalibrationStatus(status) : -1;
}

bool InstrumentControl::isHandheld() const
{
    return kind == KindQuorin3 || kind == KindTz4;
}

int InstrumentControl::isBusy()
{
    switch (kind) {
    case KindTz4:
        return tz4->isBusy();
    case KindSpec1:
        return spec1->isBusy();
    default:
        return 0;
    }
}

void InstrumentControl::startPolling()
{
    if (kind == KindTz4)
        tz4->startPolling();
}

void InstrumentControl::stopPolling()
{
    if (kind == KindTz4)
        tz4->stopPolling();
}

void InstrumentControl::setMode(int a, int b, int c)
{
    switch (kind) {
    case KindQuorin3:
        quorin3.setMode(a, b, c);
        break;
    case KindTz4:
        tz4->setMode(a, b, c);
        break;
    case KindTz6:
        tz6.setMode(a, b, c);
        break;
    case KindSpec1:
        spec1->setMode(a, b, c);
        break;
    default:
        break;
    }
}

void InstrumentControl::setColorimetry(int condition, int illuminant, int observer)
{
    switch (kind) {
    case KindTz4:
        tz4->setColorimetry(condition, illuminant, observer);
        break;
    case KindTz6:
        tz6.setColorimetry(condition, illuminant, observer);
        break;
    case KindSpec1:
        spec1->setColorimetry(condition, illuminant, observer);
        break;
    default: // the QUORIN-3 computes its colour values itself
        break;
    }
}

void InstrumentControl::setGeometry(int area, int row, int column)
{
    if (kind == KindQuorin3)
        quorin3.setGeometry(area, row, column);
    else if (kind == KindTz4)
        tz4->setGeometry(area, row, column);
}

void InstrumentControl::setHoldResults(bool hold)
{
    if (kind == KindQuorin3)
        quorin3.setHoldResults(hold);
}

int InstrumentControl::peekStatus()
{
    if (kind == KindTz4)
        return tz4->peekStatus();
    int count = 0;
    return getStatus(&count);
}

int InstrumentControl::getStatus(int *count)
{
    switch (kind) {
    case KindQuorin3:
        return quorin3.getStatus(count);
    case KindTz4:
        return tz4->getStatus(count);
    case KindTz6:
        return tz6.getStatus(count);
    case KindSpec1:
        return spec1->getStatus(count);
    default:
        return -1;
    }
}

std::optional<MeasResult> InstrumentControl::getMeasResult(int row)
{
    switch (kind) {
    case KindQuorin3:
        return quorin3.getMeasResult(row);
    case KindTz4:
        return tz4->getMeasResult(row);
    case KindTz6:
        return tz6.getMeasResult(row);
    case KindSpec1:
        return spec1->getMeasResult(row);
    default:
        return std::nullopt;
    }
}

int InstrumentControl::getEventValue()
{
    return kind == KindQuorin3 ? quorin3.getEventValue() : -1;
}

int InstrumentControl::performUserIlluminantMeasurement()
{
    return kind == KindQuorin3 ? quorin3.performUserIlluminantMeasurement() : 0;
}

int InstrumentControl::getChartReaderStatus()
{
    return kind == KindTz6 ? tz6.getChartReaderStatus() : -1;
}

std::optional<TZ6_BarcodeData> InstrumentControl::getBarcode()
{
    return kind == KindTz6 ? tz6.getBarcode() : std::nullopt;
}

std::optional<TZ6_ChartCoordinate> InstrumentControl::getChartCoordinate()
{
    return kind == KindTz6 ? tz6.getChartCoordinate() : std::nullopt;
}

MeasurePoints InstrumentControl::getMeasurePoints()
{
    return kind == KindTz6 ? tz6.getMeasurePoints() : MeasurePoints();
}

CaptureImage InstrumentControl::getCaptureImage()
{
    if (kind == KindTz6)
        return tz6.getCaptureImage();
    if (kind == KindSpec1)
        return spec1->getCaptureImage();
    return CaptureImage();
}

int InstrumentControl::getReliability()
{
    return kind == KindTz6 ? tz6.getReliability() : -1;
}

int InstrumentControl::setRecognition(const RecognitionRequest &request)
{
    if (kind == KindTz6)
        return tz6.setRecognition(request);
    if (kind == KindSpec1)
        return spec1->setRecognition(request);
    return -1;
}

int InstrumentControl::setMeasurePoints(const MeasurePoints &points)
{
    if (kind == KindTz6)
        return 0;
    if (kind == KindSpec1)
        return spec1->setMeasurePoints(points);
    return -1;
}

int InstrumentControl::setStartCapture()
{
    if (kind == KindTz6)
        return tz6.setStartCapture();
    if (kind == KindSpec1)
        return spec1->setStartCapture();
    return -1;
}

int InstrumentControl::startPatchRecognition()
{
    return kind == KindTz6 ? tz6.startPatchRecognition() : -1;
}

int InstrumentControl::setStartMeasurement()
{
    switch (kind) {
    case KindTz4:
        return tz4->setStartMeasurement();
    case KindTz6:
        return tz6.setStartMeasurement();
    case KindSpec1:
        return spec1->setStartMeasurement();
    default:
        return -1;
    }
}

int InstrumentControl::setCancelMeasurement(int flag)
{
    if (kind == KindTz6)
        return tz6.setCancelMeasurement(flag);
    if (kind == KindSpec1)
        return spec1->setCancelMeasurement(flag);
    return -1;
}

void InstrumentControl::setChartReaderFlag(bool flag)
{
    if (kind == KindTz6)
        tz6.setChartReaderFlag(flag);
}

int InstrumentControl::getNetworkSettings(TZX_NetworkInfo *info)
{
    if (kind == KindQuorin3)
        return quorin3.getNetworkSettings(info);
    if (kind == KindTz6)
        return tz6.getNetworkSettings(info);
    return -1;
}

int InstrumentControl::setNetworkSettings(const TZX_NetworkInfo *info)
{
    if (kind == KindQuorin3)
        return quorin3.setNetworkSettings(info);
    if (kind == KindTz6)
        return tz6.setNetworkSettings(info);
    return -1;
}
