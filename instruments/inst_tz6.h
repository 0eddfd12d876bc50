#pragma once

#include "instruments/measresult.h"

#include <optional>

// The QUORIN-6 (TZ-6) chart reader over TZ6SDK (module kind 3). The SDK's event
// callback drives the sequence scan -> recognition -> measurement on the SDK's thread;
// a mutex guards what it shares with the polling and GUI threads.
class Inst_TZ6
{
public:
    [[nodiscard]] int connectDevice(DeviceConnectParams params);
    [[nodiscard]] int disconnectDevice();
    [[nodiscard]] int getStatus(int *count);
    [[nodiscard]] int getChartReaderStatus();
    std::optional<MeasResult> getMeasResult(int row);
    std::optional<TZ6_BarcodeData> getBarcode();
    std::optional<TZ6_ChartCoordinate> getChartCoordinate();
    MeasurePoints getMeasurePoints();
    CaptureImage getCaptureImage();
    int getReliability();
    void setMode(int prescanOnly, int pause, int resolution);
    void setColorimetry(int condition, int illuminant, int observer);
    [[nodiscard]] int setRecognition(const RecognitionRequest &request);
    [[nodiscard]] int setStartCapture();
    [[nodiscard]] int startPatchRecognition();
    [[nodiscard]] int setStartMeasurement();
    [[nodiscard]] int setCancelMeasurement(int flag);
    void setChartReaderFlag(bool flag);
    [[nodiscard]] int getNetworkSettings(TZX_NetworkInfo *info);
    [[nodiscard]] int setNetworkSettings(const TZX_NetworkInfo *info);

    static void onChartReaderEvent(int32_t status, void *context, int32_t reserved, int32_t count);

    // Bounds of the waits (milliseconds): the disconnect's status poll and the pause
    // before a measurement that the window starts; tests shorten them.
    static void setWaitLimits(int disconnectMs, int startDelayMs, int completionDelayMs);
};
