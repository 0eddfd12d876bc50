#pragma once

#include <cstddef>
#include <cstdint>

// libqmAPI: the SDK of the TZ-4 family (TZ-4, TZ-2, TZ-2 BT, TZ-2 BT2), polled without
// callbacks. Every call returns 0 for success. This build links the simulator
// (libqmapi.cpp).

using DI_HANDLE = void *;

struct DI_DeviceInfo
{
    uint32_t version;
    uint32_t reserved;
    uint32_t serial;      // at 8
    char name[32];
    uint8_t reserved2[56];
    int32_t model;        // at 100: 100 TZ-4, 200 TZ-2 family
};
static_assert(sizeof(DI_DeviceInfo) == 104, "device information is 104 bytes");
static_assert(offsetof(DI_DeviceInfo, serial) == 8 && offsetof(DI_DeviceInfo, model) == 100, "serial at 8, model at 100");

// Properties of DISetProperty.
enum : int32_t {
    DI_PROP_MODE = 0,        // 0 spot, 1 scan, 3 light source
    DI_PROP_OBSERVER = 2,
    DI_PROP_ILLUMINANT = 3,
    DI_PROP_CONDITION = 4,   // 0 M0, 1 M1, 2 M2
    DI_PROP_DENSITY = 5,
    DI_PROP_ENGAGE = 8,      // 1 engage, 0 release
};

enum : int32_t {
    DI_OK = 0,
    DI_LOST = 1,          // the instrument does not answer any more
    DI_ERR_ARGUMENT = 2,
    DI_ERR_STATE = 3,
    DI_END_OF_LIST = 23,  // DIEnumDevice: no further instrument
};

extern "C" {
// The next instrument not yet open; DI_END_OF_LIST when there is none.
int32_t DIEnumDevice(DI_HANDLE *handle);
int32_t DISetProperty(DI_HANDLE handle, int32_t property, const int32_t *value);
int32_t DIGetDevInfo(DI_HANDLE handle, DI_DeviceInfo *info);
int32_t DICloseDevice(DI_HANDLE handle);
// words[0] 1: button pressed for a scan; words[1] 1: button pressed.
int32_t DIGetButtonStatus(DI_HANDLE handle, int32_t words[2]);
int32_t DIDoCalibration(DI_HANDLE handle, int32_t kind);
int32_t DIDoMeasurement(DI_HANDLE handle);
// Samples of the last measurement: a scan has one per patch plus a lead-in and a lead-out.
int32_t DIGetNumSamples(DI_HANDLE handle);
int32_t DIGetPreRadianceFactor(DI_HANDLE handle, int32_t sample, float raw[152]);
int32_t DIGetColor(DI_HANDLE handle, int32_t sample, float xyz[3]);
int32_t DIGetCalibrateStatus(DI_HANDLE handle, int32_t *status);
}
