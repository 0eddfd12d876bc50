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

    int connectDevice(DeviceConnectParams params);
    int disconnectDevice();
    int calibrate();
    void setMode(int prescanOnly, int pause, int resolution);
    void setColorimetry(int condition, int illuminant, int observer);
    int setMeasurePoints(const MeasurePoints &points);
    int setRecognition(const RecognitionRequest &request);
    int setStartCapture();
    int setStartMeasurement();
    int setCancelMeasurement(int flag);
    int getStatus(int *count);
    int isBusy();
    CaptureImage getCaptureImage();
    std::optional<MeasResult> getMeasResult(int patch);
    void startPolling();

    // The folder question of a capture; by default a directory dialog.
    static void setFolderChooser(std::function<QString()> chooser);

private slots:
    void EventLoop();
};
