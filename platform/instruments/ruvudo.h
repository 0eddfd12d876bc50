#pragma once

#include <cstddef>
#include <cstdint>

// RUVUDO: the QUORIN-3 hand-held spectrophotometer's SDK, as this suite calls it. The
// functions, records and codes are the SDK's; this build links the simulator
// (ruvudo.cpp), which answers from the bench (simbench.h). Calls are synchronous; the
// device event callback runs on a thread of the SDK.

// Port record of TZX_GetDevicePortList and TZX_Connect.
struct TZX_PortRecord
{
    int32_t port;      // list: connection index; connect: 1 USB, 0 network
    char name[36];     // NUL-terminated ASCII
    uint32_t serial;   // list only; 0 for a connect
};
static_assert(sizeof(TZX_PortRecord) == 44, "port record is 44 bytes");
static_assert(offsetof(TZX_PortRecord, name) == 4, "name at 4");
static_assert(offsetof(TZX_PortRecord, serial) == 40, "serial at 40");

// One entry of TZX_GetMeasureData's result array: the caller's buffer and its length
// in floats.
struct TZX_MeasureDataEntry
{
    float *buffer;
    uint32_t length;
};

// Request of TZX_GetMeasureData: 1, 2, eight zero bytes, the data kind, zeros.
struct TZX_MeasureRequest
{
    int32_t version;   // 1
    int32_t type;      // 2
    int32_t reserved[2];
    int32_t dataKind;  // TZX_DATA_*
    uint8_t rest[776];
};
static_assert(sizeof(TZX_MeasureRequest) == 796, "measure request is 796 bytes");
static_assert(offsetof(TZX_MeasureRequest, dataKind) == 16, "data kind at 16");

enum : int32_t {
    TZX_DATA_XYZ = 4,          // 3 values
    TZX_DATA_REFLECTANCE = 11, // 152 values (raw record)
    TZX_DATA_AMBIENT = 12,     // 75 values, 360-730 nm in 5 nm steps
    TZX_DATA_EMISSIVE = 13,    // 75 values
};

struct TZX_MeasureCondition
{
    int32_t mode; // 0 spot, 1 scan, 2 ambient light, 3 emissive
    int32_t reserved;
};

struct TZX_DeviceInfo
{
    int32_t serial;          // at 0
    uint32_t firmwareMajor;  // at 4
    uint32_t firmwareMinor;  // at 8, shown with 2 digits
    uint32_t firmwareBuild;  // at 12, shown with 4 digits
    uint8_t reserved1[8];
    uint8_t macAddress[6];   // at 24, first byte first
    uint8_t reserved2[10];
};
static_assert(sizeof(TZX_DeviceInfo) == 40, "device information is 40 bytes");
static_assert(offsetof(TZX_DeviceInfo, firmwareMajor) == 4 && offsetof(TZX_DeviceInfo, firmwareMinor) == 8
                  && offsetof(TZX_DeviceInfo, firmwareBuild) == 12,
              "firmware at 4, 8, 12");
static_assert(offsetof(TZX_DeviceInfo, macAddress) == 24, "MAC address at 24");

// Network information of one instrument.
struct TZX_NetworkInfo
{
    int32_t wlanOn;     // 1 wireless LAN on
    int32_t dhcp;       // 1 address by DHCP
    uint8_t address[4];
    uint8_t subnetMask[4];
    uint8_t gateway[4];
    uint8_t dns[4];
    char ssid[33];      // at 24
    char securityKey[65]; // at 57: up to 64 bytes and the terminating zero
    uint8_t reserved[2];
};
static_assert(sizeof(TZX_NetworkInfo) == 124, "network information is 124 bytes");
static_assert(offsetof(TZX_NetworkInfo, address) == 8, "address at 8");
static_assert(offsetof(TZX_NetworkInfo, ssid) == 24, "SSID at 24");
static_assert(offsetof(TZX_NetworkInfo, securityKey) == 57, "security key at 57");

// Factory calibration reference block; the ambient light adapter's serial (4 packed
// BCD bytes) at 156 and its 75 calibration values at 160.
constexpr int TZX_CALREFDATA_SIZE = 2508;
struct TZX_CalRefData
{
    uint8_t bytes[TZX_CALREFDATA_SIZE];
};
static_assert(sizeof(TZX_CalRefData) == 2508, "calibration reference block is 2,508 bytes");
constexpr int TZX_CALREF_ADAPTER_SERIAL = 156;
constexpr int TZX_CALREF_ADAPTER_VALUES = 160;

// Device event codes of the callback.
enum : int32_t {
    TZX_EVENT_MEASURE_WAIT = 1,
    TZX_EVENT_MEASURING = 2,
    TZX_EVENT_MEASURE_COMPLETE = 3,
    TZX_EVENT_MEASURE_FAILED = 4,
    TZX_EVENT_NO_RESPONSE = 5,
    TZX_EVENT_DISCONNECTED = 6,
    TZX_EVENT_CALIBRATION_START = 7,
    TZX_EVENT_CALIBRATION_OK = 8,
    TZX_EVENT_CALIBRATION_FAILED = 9,
};

// Bit of the event value: the battery is low.
constexpr int32_t TZX_VALUE_BATTERY_LOW = 2;

// Result codes (0 success).
enum : int32_t {
    TZX_OK = 0,
    TZX_ERR_CALIBRATION = -9980, // the calibration failed (white tile not seen)
    TZX_ERR_MEASURING = -9986,   // a measurement is running
    TZX_ERR_ARGUMENT = -9990,
    TZX_ERR_NOT_CONNECTED = -9995,
    TZX_ERR_CONNECT = -9996,
};

using TZX_DeviceEventHandler = void (*)(int32_t code, int64_t data, int32_t value);

extern "C" {
int32_t TZX_GetDevicePortList(TZX_PortRecord *list, int32_t *count, int32_t capacity);
int32_t TZX_RegisterDeviceEventHandler(TZX_DeviceEventHandler handler);
int32_t TZX_Connect(const TZX_PortRecord *port, int32_t timeoutSeconds);
int32_t TZX_Disconnect();
int32_t TZX_SetSoundSetting(const uint8_t *setting, int32_t size);
int32_t TZX_SetCalibration(int32_t value);
int32_t TZX_StopMeasurement();
int32_t TZX_StartMeasurement();
int32_t TZX_Calibration(int32_t type);
int32_t TZX_SetMeasureCondition(const TZX_MeasureCondition *condition);
// Without an array only *count is set. With one, at most `capacity` entries are
// filled, each with at most its length in floats.
int32_t TZX_GetMeasureData(TZX_MeasureDataEntry *data, int32_t *count, int32_t *information, int32_t capacity,
                           const TZX_MeasureRequest *request);
int32_t TZX_GetDeviceInfo(TZX_DeviceInfo *info);
int32_t TZX_GetNetworkInfo(TZX_NetworkInfo *info);
int32_t TZX_SetNetworkInfo(const TZX_NetworkInfo *info);
int32_t TZX_JIG_GetFactoryCalib_CALREFDATA(TZX_CalRefData *block);
int32_t TZX_JIG_SetFactoryCalib_CALREFDATA(const TZX_CalRefData *block);
int32_t TZX_JIG_SetFactoryCalib_WriteSector();
}
