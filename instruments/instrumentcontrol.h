#pragma once

#include "core/qstables.h"
#include "instruments/measresult.h"

#include <QString>

#include <functional>
#include <optional>

struct ChartDefinition;

// The one entry point through which the measure window and the polling thread reach an
// instrument: keeps the module kind in use and forwards each operation to the module
// of that family. A family that lacks an operation gets a fixed answer.
//
// The module kind is the instrument family (core/qstables.h) of the last device type
// that selected a module; the i1Pro family and the device types of no family select
// none and leave the kind as it was. The camera writes ENVI files.
//
// Records are handed out as copies (std::optional / value types) made under the
// module's lock instead of pointers into the module's buffers.
class InstrumentControl
{
public:
    InstrumentControl();

    [[nodiscard]] int createModule(const DeviceConnectParams &params);
    [[nodiscard]] int connectDevice(const DeviceConnectParams &params);
    [[nodiscard]] int disconnectDevice();
    [[nodiscard]] int calibrate();
    [[nodiscard]] int getCalibrationStatus(int *status);
    bool isHandheld() const;
    int isBusy();
    // Asks the instrument itself whether it is still there, instead of waiting for the
    // polling thread to hear of its loss; a family without such a question answers yes.
    bool answers();
    void startPolling();
    void stopPolling();
    void setMode(int a, int b, int c);
    void setColorimetry(int condition, int illuminant, int observer);
    void setGeometry(int area, int row, int column);
    void setHoldResults(bool hold);
    [[nodiscard]] int getStatus(int *count);
    // The TZ-4 family's state for the window's own decisions, without taking it from
    // the polling thread (another family: getStatus).
    int peekStatus();
    std::optional<MeasResult> getMeasResult(int row);
    int getEventValue();
    [[nodiscard]] int performUserIlluminantMeasurement();
    [[nodiscard]] int getChartReaderStatus();
    std::optional<TZ6_BarcodeData> getBarcode();
    std::optional<TZ6_ChartCoordinate> getChartCoordinate();
    MeasurePoints getMeasurePoints();
    CaptureImage getCaptureImage();
    int getReliability();
    [[nodiscard]] int setRecognition(const RecognitionRequest &request);
    [[nodiscard]] int setMeasurePoints(const MeasurePoints &points);
    [[nodiscard]] int setStartCapture();
    [[nodiscard]] int startPatchRecognition();
    [[nodiscard]] int setStartMeasurement();
    [[nodiscard]] int setCancelMeasurement(int flag);
    void setChartReaderFlag(bool flag);
    [[nodiscard]] int getNetworkSettings(TZX_NetworkInfo *info);
    [[nodiscard]] int setNetworkSettings(const TZX_NetworkInfo *info);

    // The chart opened for measuring and the sheet the measurement waits for. No
    // instrument needs them; the simulated instruments read their patches from them
    // (platform/instruments/loadedtarget.h).
    // `due`: the chart waits to be measured (false while a measurement of it is shown).
    void setLoadedTarget(const ChartDefinition &chart, int sheet, bool due = true);
    void setLoadedSheet(int sheet);
    // A new measurement of the loaded chart begins: every patch is due again (but the
    // place being read now when `keepCurrentPlace`).
    void setLoadedTargetUnmeasured(bool keepCurrentPlace = false);
    // The host waits for no reading of the loaded chart until a new measurement.
    void setLoadedTargetDone();
    // The instrument is connected, calibrated and let go by its window, before anything
    // takes it over (a workflow's Device step is done).
    void setInstrumentReady();
    // Handed to the data window, which opens the chart to measure next.
    void setInstrumentTakenOver();

    // The module kind in use (None before the first createModule).
    static InstrumentFamily moduleKind();
    // The camera's folder question; tests answer it without a dialog.
    static void setFolderChooser(std::function<QString()> chooser);
};
