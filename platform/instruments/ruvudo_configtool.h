#pragma once

// The QUORIN-3 SDK (RUVUDO) as the configuration tool calls it: the records it
// exchanges and the functions it binds. Records are packed little-endian, with the
// sizes and offsets the SDK fixes.

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct PortInfo
{
    int32_t portType; // 1 = USB; anything else is named by portName
    char portName[36];
    int32_t serialNumber;
};

struct DeviceInfo
{
    int32_t serialNumber;
    uint32_t firmMajor;
    int32_t firmMinor;
    int32_t firmBuild;
    uint8_t reserved1[8];
    uint8_t macAddress[6];
    uint8_t reserved2[10];
};

struct NetworkInfo
{
    uint32_t APConnectUse;
    uint32_t DHCPUse;
    uint8_t IPAddress[4];
    uint8_t SubnetMask[4];
    uint8_t DefaultGateway[4];
    uint8_t DNS[4];
    char SSID[33];
    char EncryptKey[65];
    uint8_t reserved[2];
};

struct CalRefData
{
    uint8_t wcpSerialNo[4]; // packed BCD
    float wcpData[38];
    uint8_t ambAdpSerialNo[4]; // packed BCD
    float ambAdpData[75];
    uint8_t factoryData[2048];
};

struct ActionOptionData
{
    uint8_t wifiModuleEnable;
    uint8_t reserved[15];
};
#pragma pack(pop)

static_assert(sizeof(PortInfo) == 44, "PortInfo is 44 bytes");
static_assert(offsetof(PortInfo, serialNumber) == 40, "PortInfo serial at 40");
static_assert(sizeof(DeviceInfo) == 40, "DeviceInfo is 40 bytes");
static_assert(offsetof(DeviceInfo, macAddress) == 24, "MAC address at 24");
static_assert(sizeof(NetworkInfo) == 124, "NetworkInfo is 124 bytes");
static_assert(offsetof(NetworkInfo, IPAddress) == 8, "IPAddress at 8");
static_assert(offsetof(NetworkInfo, DNS) == 20, "DNS at 20");
static_assert(offsetof(NetworkInfo, SSID) == 24, "SSID at 24");
static_assert(offsetof(NetworkInfo, EncryptKey) == 57, "EncryptKey at 57");
static_assert(sizeof(CalRefData) == 2508, "CalRefData is 2508 bytes");
static_assert(offsetof(CalRefData, wcpData) == 4, "white plate values at 4");
static_assert(offsetof(CalRefData, ambAdpSerialNo) == 156, "adapter serial at 156");
static_assert(offsetof(CalRefData, ambAdpData) == 160, "adapter values at 160");
static_assert(offsetof(CalRefData, factoryData) == 460, "factory data at 460");
static_assert(sizeof(ActionOptionData) == 16, "ActionOptionData is 16 bytes");

// Device event codes the tool knows.
enum : int32_t { eEventCode_Standby = 0, eEventCode_DisConnect = 6 };

extern "C" {
typedef void (*TZX_DeviceEventHandler)(int32_t eventCode, int64_t rawDataCount, int32_t error);

int32_t TZX_RegisterDeviceEventHandler(TZX_DeviceEventHandler handler);
int32_t TZX_GetDevicePortList(PortInfo *list, int32_t *count, int32_t maximum);
int32_t TZX_Connect(const PortInfo *port, int32_t parameter);
int32_t TZX_Disconnect();
int32_t TZX_GetDeviceInfo(DeviceInfo *info);
int32_t TZX_GetNetworkInfo(NetworkInfo *info);
int32_t TZX_SetNetworkInfo(const NetworkInfo *info);
int32_t TZX_GetShutdownTime(uint8_t *mode);
int32_t TZX_SetShutdownTime(const uint8_t *mode);
int32_t TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(ActionOptionData *data);
int32_t TZX_JIG_GetFactoryCalib_CALREFDATA(CalRefData *data);
int32_t TZX_JIG_SetFactoryCalib_CALREFDATA(const CalRefData *data);
int32_t TZX_JIG_SetFactoryCalib_WriteSector();
}
