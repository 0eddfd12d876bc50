/*
 * Mirrors the SDK's binary records as packed structs and pins their layout at compile time, first
 * to fixed numbers and then to the SDK's own types. sameBytes carries a record from one type to
 * the other. A changed field must keep both sets of checks true, or the build stops.
 */
#pragma once

// The SDK records as the configuration tool names them. Their bytes are the SDK's
// (platform/instruments/ruvudo.h): packed little-endian, with the sizes and offsets
// pinned below, so a record passes to and from the SDK by copying its bytes.

#include "platform/instruments/ruvudo_configtool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#pragma pack(push, 1)
struct PortInfo
{
    int32_t portType; // 1 = USB; anything else is named by portName
    char portName[36];
    int32_t serialNumber;
};

// The four 32-bit fields and reserved1 take 16 + 8 = 24 bytes, which is where the MAC address
// starts.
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
    // 33 bytes hold the longest SSID, 32 bytes, and a terminating zero.
    char SSID[33];
    char EncryptKey[65];
    uint8_t reserved[2];
};

// The offsets add up without padding: 4 + 38 * 4 = 156, then 160, then 160 + 75 * 4 = 460, and 460
// + 2048 = 2508.
struct CalRefData
{
    // Two decimal digits to a byte, eight in all: the byte 0x42 stands for the digits 42.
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
// Offsets catch moved or resized fields that happen to leave the total size unchanged.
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



static_assert(sizeof(PortInfo) == sizeof(TZX_PortRecord), "PortInfo is the SDK's port record");
static_assert(sizeof(DeviceInfo) == sizeof(TZX_DeviceInfo), "DeviceInfo is the SDK's device record");
static_assert(offsetof(DeviceInfo, macAddress) == offsetof(TZX_DeviceInfo, macAddress), "same MAC address");
static_assert(sizeof(NetworkInfo) == sizeof(TZX_NetworkInfo), "NetworkInfo is the SDK's network record");
static_assert(offsetof(NetworkInfo, EncryptKey) == offsetof(TZX_NetworkInfo, securityKey), "same key");
static_assert(sizeof(CalRefData) == sizeof(TZX_CalRefData), "CalRefData is the SDK's block");
static_assert(offsetof(CalRefData, ambAdpData) == TZX_CALREF_ADAPTER_VALUES, "same adapter values");
static_assert(sizeof(ActionOptionData) == sizeof(TZX_ActionOptionData), "ActionOptionData is the SDK's record");

// Device event codes the tool knows.
enum : int32_t { eEventCode_Standby = 0, eEventCode_DisConnect = 6 };

// The same bytes as another record type of the same size.
template<typename To, typename From>
To sameBytes(const From &from)
{
    // memcpy is defined only for trivially copyable types, and equal sizes keep it from running
    // past either record.
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable<To>::value
                      && std::is_trivially_copyable<From>::value,
                  "records of the same size only");
    To to;
    // Copying avoids reading one type through a pointer to another, which the language does not
    // allow.
    std::memcpy(&to, &from, sizeof to);
    return to;
}
