#pragma once

#include "instruments/measresult.h"

#include <optional>

// The QUORIN-3 hand-held spectrophotometer over RUVUDO (module kind 1). State is
// per family and file-static, because the SDK calls back into a plain function on its
// own thread; a mutex guards everything that thread shares.
class Inst_QUORIN3
{
public:
    [[nodiscard]] int connectDevice(DeviceConnectParams params);
    [[nodiscard]] int disconnectDevice();
    [[nodiscard]] int calibrate();
    void setMode(int reserve, int spot, int calib);
    void setGeometry(int area, int row, int column);
    void setHoldResults(bool hold);
    [[nodiscard]] int getStatus(int *count);
    std::optional<MeasResult> getMeasResult(int row);
    int getEventValue();
    // Whether the instrument still answers (its cable in).
    bool answers();
    [[nodiscard]] int performUserIlluminantMeasurement();
    [[nodiscard]] int getNetworkSettings(TZX_NetworkInfo *info);
    [[nodiscard]] int setNetworkSettings(const TZX_NetworkInfo *info);

    static void onDeviceEvent(int32_t code, int64_t data, int32_t value);

    // Bounds of the waits (milliseconds); tests shorten them.
    static void setWaitLimits(int disconnectMs, int userIlluminantMs);
};
