#pragma once

#include "configtool/sdkrecords.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

// Set by the SDK's thread when the instrument reports a disconnection that nobody
// has reported to the user yet; cleared by a standby event and by the settings
// dialog once it has shown its message.
extern std::atomic<bool> g_isDisconnected;

// The configuration tool's one link to the QUORIN-3 SDK. Every operation runs on
// the GUI thread and returns true on success; results stay in the members for the
// dialogs to show.
class CRuvUdo_Ctrl
{
public:
    CRuvUdo_Ctrl();
    ~CRuvUdo_Ctrl();
    CRuvUdo_Ctrl(const CRuvUdo_Ctrl &) = delete;
    CRuvUdo_Ctrl &operator=(const CRuvUdo_Ctrl &) = delete;

    static void OnDeviceEvent(int32_t eventCode, int64_t rawDataCount, int32_t error);

    bool GetPortList();
    bool Connect(int32_t portNumber, int32_t parameter);
    bool Disconnect();

    bool GetDeviceInfo();
    bool IsWirelessModuleEnabled();

    bool GetNetworkInfo();
    bool SetNetworkInfo();
    bool ReadNetworkSettingFile(const char *path);
    bool WriteNetworkSettingFile(const char *path);
    void SetIPAddress(const uint8_t octets[4]);
    void SetSubnetMask(const uint8_t octets[4]);
    void SetDefaultGateway(const uint8_t octets[4]);
    void SetDNSAddress(const uint8_t octets[4]);
    // Refused (false, field unchanged) when the encoded text is longer than the
    // field holds: it is never cut, least of all inside a character.
    bool SetSSID(const QByteArray &text);
    bool SetEncryptKey(const QByteArray &text);

    bool GetShutdownTime(uint8_t *mode);
    bool SetShutdownTime(uint8_t mode);

    bool GetCalRefSerialNo();
    bool ReadAmbientLightAdapterFile(const char *path);
    bool ReadWhiteCalibPlateFile(const char *path);
    bool WriteAmbientLightAdapter(const char *path);
    bool WriteWhiteCalibPlate(const char *path);

    // A calibration reference's serial text: the number zero-padded to 8 digits.
    static QString serialText(int32_t serial);
    // An instrument's serial as the suite lists it: the number as it stands ("3100001").
    static QString deviceSerialText(int32_t serial);

    int32_t portCount = 0;
    int32_t listedPortCount = 0;
    PortInfo portInfos[100];
    std::vector<PortInfo> portList;
    bool isConnected = false;
    QStringList portNames;
    int32_t sdkResult = 0;
    QString serialNo;
    QString firmVersion;
    QString macAddress;
    DeviceInfo deviceInfo;
    NetworkInfo networkInfo;
    bool apConnectUse = false;
    bool dhcpUse = false;
    QString ssid;
    QString encryptKey;
    QStringList ipAddress;
    QStringList subnetMask;
    QStringList defaultGateway;
    QStringList dnsAddress;
    QString curWCPSerialNo;
    QString curAmbAdpSerialNo;
    QString fileWCPSerialNo;
    QString fileAmbAdpSerialNo;

private:
    void fillDisplayMembers();
    void clearDisplayMembers();
    bool writeCalibration(const char *path, bool whitePlate);
    bool readCalibrationForDisplay(const char *path, bool whitePlate);
};
