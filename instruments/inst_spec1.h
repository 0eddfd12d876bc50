#pragma once

#include "instruments/measresult.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The SPECIM FX10 hyperspectral camera (module kind 15): an ENVI cube of a printed
// chart stands in for a chart reader. Capture turns the cube into an sRGB scan;
// measuring averages the pixel spectra around each measure point. Runs from a 10 ms
// timer on the GUI thread; the polling thread reads states and results.
class Inst_SPEC1 : public QObject
{
    Q_OBJECT
public:
    Inst_SPEC1();
    ~Inst_SPEC1() override;

    [[nodiscard]] int connectDevice(DeviceConnectParams params);
    [[nodiscard]] int disconnectDevice();
    [[nodiscard]] int calibrate();
    void setMode(int prescanOnly, int pause, int resolution);
    void setColorimetry(int condition, int illuminant, int observer);
    [[nodiscard]] int setMeasurePoints(const MeasurePoints &points);
    [[nodiscard]] int setRecognition(const RecognitionRequest &request);
    [[nodiscard]] int setStartCapture();
    [[nodiscard]] int setStartMeasurement();
    [[nodiscard]] int setCancelMeasurement(int flag);
    [[nodiscard]] int getStatus(int *count);
    int isBusy();
    CaptureImage getCaptureImage();
    std::optional<MeasResult> getMeasResult(int patch);
    void startPolling();

    // The folder question of a capture; by default a directory dialog.
    static void setFolderChooser(std::function<QString()> chooser);

private slots:
    void EventLoop();
};
