#pragma once

#include "instruments/measresult.h"

#include <QObject>

#include <optional>

class QTimer;

// The TZ-4 family (TZ-4, TZ-2, TZ-2 BT, TZ-2 BT2) over libqmAPI (module kind 2):
// polled from a 500 ms timer on the GUI thread, calibration and measurement started by
// the instrument's button.
class Inst_TZ4 : public QObject
{
    Q_OBJECT
public:
    Inst_TZ4();
    ~Inst_TZ4() override;

    [[nodiscard]] int connectDevice(DeviceConnectParams params);
    [[nodiscard]] int disconnectDevice();
    [[nodiscard]] int calibrate();
    [[nodiscard]] int getStatus(int *count);
    // The state as getStatus gives it, for a reader other than the polling thread: it
    // leaves the state unseen, so that the polling thread still announces it.
    int peekStatus() const;
    int isBusy();
    // Whether the instrument still answers; one unplugged is disconnected from then on.
    bool answers();
    [[nodiscard]] int getCalibrationStatus(int *status);
    std::optional<MeasResult> getMeasResult(int row);
    void setMode(int reserve, int spot, int calib);
    void setColorimetry(int condition, int illuminant, int observer);
    void setGeometry(int area, int row, int column);
    [[nodiscard]] int setStartMeasurement();
    void startPolling();
    void stopPolling();

    int maxExamined = 5;

    // Milliseconds between ticks (500); tests shorten it.
    static void setTickInterval(int ms);

private slots:
    void EventLoop();
};
