/*
 * Stands between the configuration tool and the instrument's SDK: it lists and connects ports,
 * moves network settings between instrument, file and display members, and registers calibration
 * references from files. Records pass through sameBytes between the SDK's struct types and the
 * tool's own. GetPortList has to run before Connect, which takes an index into the list built
 * there. The setters for addresses, SSID and key change only networkInfo; SetNetworkInfo sends it.
 * A negative SDK code means failure, and sdkResult keeps the code for many of the calls.
 */
#include "configtool/cruvudo_ctrl.h"

#include "configtool/cfileio.h"
#include "configtool/configtoollog.h"

#include <cstring>

// Written by OnDeviceEvent, which is static and gets no object to store into. Atomic, so that one
// thread can write it while another reads it.
std::atomic<bool> g_isDisconnected{false};

namespace {

// Fetches the whole record, both references together. The output is overwritten even when the call
// fails, so check the result before using it.
int32_t getCalRef(CalRefData *record)
{
    TZX_CalRefData block;
    std::memset(&block, 0, sizeof block);
    const int32_t result = TZX_JIG_GetFactoryCalib_CALREFDATA(&block);
    *record = sameBytes<CalRefData>(block);
    return result;
}

int32_t setCalRef(const CalRefData *record)
{
    const TZX_CalRefData block = sameBytes<TZX_CalRefData>(*record);
    return TZX_JIG_SetFactoryCalib_CALREFDATA(&block);
}

QStringList octetTexts(const uint8_t a[4])
{
    return {QString::number(a[0]), QString::number(a[1]), QString::number(a[2]), QString::number(a[3])};
}

// Refuses any serial with a leading zero, and 10000000 itself. The file reader pads short plate
// serials, so 1234567 arrives as 01234567 and fails here. An upper limit is not needed for file
// serials, because eight digits end at 99999999.
bool whitePlateSerialAccepted(int32_t serial)
{
    return serial >= 10000001;
}

// The adapter file must carry eight digits, so an accepted serial is written there with leading
// zeros: 00010001 passes as 10001, while 00010000 and 00100000 are refused.
bool adapterSerialAccepted(int32_t serial)
{
    return serial >= 10001 && serial <= 99999;
}

} // namespace

CRuvUdo_Ctrl::CRuvUdo_Ctrl()
{
    std::memset(portInfos, 0, sizeof portInfos);
    std::memset(&deviceInfo, 0, sizeof deviceInfo);
    std::memset(&networkInfo, 0, sizeof networkInfo);
    sdkResult = TZX_RegisterDeviceEventHandler(&CRuvUdo_Ctrl::OnDeviceEvent);
}

CRuvUdo_Ctrl::~CRuvUdo_Ctrl()
{
    sdkResult = TZX_RegisterDeviceEventHandler(nullptr);
}

// Changes only g_isDisconnected. After a disconnect event isConnected stays true until
// Disconnect() succeeds, so the two can differ.
void CRuvUdo_Ctrl::OnDeviceEvent(int32_t eventCode, int64_t rawDataCount, int32_t error)
{
    qCDebug(lcConfigTool, "outEventCode[%d],outRAWDataCount[%lld],outError[%d] \n", eventCode,
            static_cast<long long>(rawDataCount), error);
    if (eventCode == eEventCode_Standby) {
        qCDebug(lcConfigTool, "eEventCode_Standby \n");
        g_isDisconnected = false;
    } else if (eventCode == eEventCode_DisConnect) {
        qCDebug(lcConfigTool, "eEventCode_DisConnect \n");
        // Codes 1 to 9 other than the two handled here pass without action; those outside that
        // range are logged as unknown.
        g_isDisconnected = true;
    } else if (eventCode < 1 || eventCode > 9) {
        qCDebug(lcConfigTool, "eEventCode Unknown[%d] \n", eventCode);
    }
}

// Pads reference serials to eight digits, so the adapter serial 10001 reads 00010001, as in its
// file.
QString CRuvUdo_Ctrl::serialText(int32_t serial)
{
    return QString::asprintf("%08d", serial);
}

QString CRuvUdo_Ctrl::deviceSerialText(int32_t serial)
{
    return QString::number(serial);
}

// Asks the SDK twice: first with no buffer, to learn the count, then with room for 100 records.
// The cached list is emptied before the first result is checked, so a failure leaves no earlier
// ports behind. An empty list is still a success; callers must look at listedPortCount as well.
bool CRuvUdo_Ctrl::GetPortList()
{
    sdkResult = TZX_GetDevicePortList(nullptr, &portCount, 0);
    qCDebug(lcConfigTool, "port count[%d] \n", portCount);
    std::memset(portInfos, 0, sizeof portInfos);
    listedPortCount = 0;
    portList.clear();
    portNames.clear();
    if (sdkResult < 0)
        return false;
    TZX_PortRecord records[100];
    std::memset(records, 0, sizeof records);
    sdkResult = TZX_GetDevicePortList(records, &portCount, 100);
    if (sdkResult < 0)
        return false;
    for (int i = 0; i < 100; ++i)
        portInfos[i] = sameBytes<PortInfo>(records[i]);
    // Keeps the loop inside the 100 records: a count of 120 becomes 100 and -1 becomes 0.
    // portCount itself keeps the SDK's number; listedPortCount holds the entries really listed.
    const int n = qBound(0, int(portCount), 100);
    for (int i = 0; i < n; ++i) {
        const PortInfo &p = portInfos[i];
        portList.push_back(p);
        ++listedPortCount;
        // portNames and portList grow in step, so a row number in the selection dialog is valid in
        // both. The name's length is limited to its field, in case the text has no terminator.
        if (p.portType == 1)
            portNames.append(QStringLiteral("QUORIN-3(USB,Serial#%1)").arg(deviceSerialText(p.serialNumber)));
        else
            portNames.append(QStringLiteral("QUORIN-3(%1,Serial#%2)")
                                 .arg(QString::fromLocal8Bit(p.portName, int(strnlen(p.portName, sizeof p.portName))),
                                      deviceSerialText(p.serialNumber)));
    }
    return true;
}

// portNumber refers to the latest GetPortList call; a new listing makes earlier numbers
// meaningless. The startup code's -1 for no choice fails here without changing sdkResult.
bool CRuvUdo_Ctrl::Connect(int32_t portNumber, int32_t parameter)
{
    // A port number outside the list is a failed connection, not a crash.
    if (portNumber < 0 || size_t(portNumber) >= portList.size()) {
        qCDebug(lcConfigTool, "conect error \n");
        return false;
    }
    const TZX_PortRecord port = sameBytes<TZX_PortRecord>(portList[size_t(portNumber)]);
    sdkResult = TZX_Connect(&port, parameter);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "conect error \n");
        return false;
    }
    isConnected = true;
    return true;
}

// Also returns false when nothing was connected. If the SDK call fails, isConnected stays true, so
// the caller can try again.
bool CRuvUdo_Ctrl::Disconnect()
{
    if (!isConnected) {
        qCDebug(lcConfigTool, "diconect already \n");
        return false;
    }
    sdkResult = TZX_Disconnect();
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "diconect error \n");
        return false;
    }
    isConnected = false;
    return true;
}

// On failure the three texts are emptied, so values from an earlier read are not shown as current
// ones.
bool CRuvUdo_Ctrl::GetDeviceInfo()
{
    TZX_DeviceInfo info;
    std::memset(&info, 0, sizeof info);
    sdkResult = TZX_GetDeviceInfo(&info);
    deviceInfo = sameBytes<DeviceInfo>(info);
    if (sdkResult < 0) {
        serialNo.clear();
        firmVersion.clear();
        macAddress.clear();
        qCDebug(lcConfigTool, "Failed to read Firm data. \n");
        return false;
    }
    serialNo = deviceSerialText(deviceInfo.serialNumber);
    // Version 1, 2, 3 reads "1.02.0003".
    firmVersion = QString::asprintf("%u.%02d.%04d", deviceInfo.firmMajor, deviceInfo.firmMinor, deviceInfo.firmBuild);
    const uint8_t *m = deviceInfo.macAddress;
    macAddress = QString::asprintf("%02X:%02X:%02X:%02X:%02X:%02X", m[0], m[1], m[2], m[3], m[4], m[5]);
    return true;
}

// False means either that the module is off or that the options could not be read. The SDK's code
// is not stored, so sdkResult still belongs to an earlier call.
bool CRuvUdo_Ctrl::IsWirelessModuleEnabled()
{
    TZX_ActionOptionData record;
    std::memset(&record, 0, sizeof record);
    if (TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(&record) < 0)
        return false;
    const ActionOptionData options = sameBytes<ActionOptionData>(record);
    qCDebug(lcConfigTool, "  wifiModuleEnable :      %d\n", options.wifiModuleEnable);
    return options.wifiModuleEnable != 0;
}

// Empties the texts only; apConnectUse and dhcpUse keep their values until the next
// fillDisplayMembers.
void CRuvUdo_Ctrl::clearDisplayMembers()
{
    ssid.clear();
    encryptKey.clear();
    ipAddress.clear();
    subnetMask.clear();
    defaultGateway.clear();
    dnsAddress.clear();
}

// Derives the display values from networkInfo. The field setters do not call this, so after them
// these members still show the last read from instrument or file.
void CRuvUdo_Ctrl::fillDisplayMembers()
{
    apConnectUse = networkInfo.APConnectUse != 0;
    dhcpUse = networkInfo.DHCPUse != 0;
    ssid = QString::fromUtf8(networkInfo.SSID, int(strnlen(networkInfo.SSID, sizeof networkInfo.SSID)));
    encryptKey = QString::fromUtf8(networkInfo.EncryptKey,
                                   int(strnlen(networkInfo.EncryptKey, sizeof networkInfo.EncryptKey)));
    ipAddress = octetTexts(networkInfo.IPAddress);
    subnetMask = octetTexts(networkInfo.SubnetMask);
    defaultGateway = octetTexts(networkInfo.DefaultGateway);
    dnsAddress = octetTexts(networkInfo.DNS);
}

// Drops the old settings before asking the instrument, so a failure leaves the display texts
// empty. ReadNetworkSettingFile, in contrast, keeps the old ones on failure.
bool CRuvUdo_Ctrl::GetNetworkInfo()
{
    clearDisplayMembers();
    std::memset(&networkInfo, 0, sizeof networkInfo);
    TZX_NetworkInfo record;
    std::memset(&record, 0, sizeof record);
    sdkResult = TZX_GetNetworkInfo(&record);
    networkInfo = sameBytes<NetworkInfo>(record);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "Failed to TZX_GetNetworkInfo(). \n");
        return false;
    }
    // The SDK's texts end within their fields, whatever the instrument sent.
    networkInfo.SSID[sizeof networkInfo.SSID - 1] = '\0';
    networkInfo.EncryptKey[sizeof networkInfo.EncryptKey - 1] = '\0';
    fillDisplayMembers();
    return true;
}

// Sends the complete record. Fields that were not set go out as last read, or as zeros if nothing
// was read before.
bool CRuvUdo_Ctrl::SetNetworkInfo()
{
    const TZX_NetworkInfo record = sameBytes<TZX_NetworkInfo>(networkInfo);
    sdkResult = TZX_SetNetworkInfo(&record);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "Failed to TZX_SetNetworkInfo(). \n");
        return false;
    }
    return true;
}

bool CRuvUdo_Ctrl::ReadNetworkSettingFile(const char *path)
{
    // Read into a zero-filled copy: a file that fails leaves the record and the
    // page as they were.
    NetworkInfo read;
    std::memset(&read, 0, sizeof read);
    CFileIO file;
    if (!file.GetNetworkInfoFromFile(path, read)) {
        qCDebug(lcConfigTool, "Failed to read networkInfo parameter data. \n");
        return false;
    }
    // The file reader already refuses switch values above 1; this holds the same rule where the
    // record is taken over.
    if (read.APConnectUse > 1 || read.DHCPUse > 1)
        return false;
    networkInfo = read;
    clearDisplayMembers();
    fillDisplayMembers();
    return true;
}

// Writes networkInfo, not the display members, so edits must have gone through the setters first.
// An empty SSID or key makes it fail.
bool CRuvUdo_Ctrl::WriteNetworkSettingFile(const char *path)
{
    CFileIO file;
    const bool ok = file.SetNetworkInfoToFile(path, networkInfo);
    if (!ok)
        qCDebug(lcConfigTool, "Failed to write network setting file. \n");
    return ok;
}

void CRuvUdo_Ctrl::SetIPAddress(const uint8_t octets[4])
{
    std::memcpy(networkInfo.IPAddress, octets, 4);
}

void CRuvUdo_Ctrl::SetSubnetMask(const uint8_t octets[4])
{
    std::memcpy(networkInfo.SubnetMask, octets, 4);
}

void CRuvUdo_Ctrl::SetDefaultGateway(const uint8_t octets[4])
{
    std::memcpy(networkInfo.DefaultGateway, octets, 4);
}

void CRuvUdo_Ctrl::SetDNSAddress(const uint8_t octets[4])
{
    std::memcpy(networkInfo.DNS, octets, 4);
}

// The limit counts bytes, not characters: eleven UTF-8 characters of three bytes each make 33 and
// are refused. A refused text leaves the old SSID in place.
bool CRuvUdo_Ctrl::SetSSID(const QByteArray &text)
{
    if (text.size() > CFileIO::kMaxSsidBytes)
        return false;
    std::memset(networkInfo.SSID, 0, sizeof networkInfo.SSID);
    std::memcpy(networkInfo.SSID, text.constData(), size_t(text.size()));
    return true;
}

// A key of 64 bytes is accepted; one of 65 is refused and the earlier key stays.
bool CRuvUdo_Ctrl::SetEncryptKey(const QByteArray &text)
{
    if (text.size() > CFileIO::kMaxKeyBytes)
        return false;
    std::memset(networkInfo.EncryptKey, 0, sizeof networkInfo.EncryptKey);
    std::memcpy(networkInfo.EncryptKey, text.constData(), size_t(text.size()));
    return true;
}

bool CRuvUdo_Ctrl::GetShutdownTime(uint8_t *mode)
{
    sdkResult = TZX_GetShutdownTime(mode);
    // Protects the log line only: a null mode has already been passed to the SDK and is printed as
    // -1.
    const int shown = mode ? *mode : -1;
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "TZX_GetShutdownTime() failed[mode:%d].\n", shown);
        return false;
    }
    qCDebug(lcConfigTool, "TZX_GetShutdownTime() success[mode:%d].\n", shown);
    return true;
}

// Hands the mode to the SDK at once, unlike the network setters, which wait for SetNetworkInfo.
bool CRuvUdo_Ctrl::SetShutdownTime(uint8_t mode)
{
    sdkResult = TZX_SetShutdownTime(&mode);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "TZX_SetShutdownTime() failed[mode:%d].\n", mode);
        return false;
    }
    qCDebug(lcConfigTool, "TZX_SetShutdownTime() success[mode:%d].\n", mode);
    return true;
}

// Shows what the instrument holds without applying the limits used for files. The bytes 0x12 0x34
// 0x56 0x78 read as 12345678, and an all-zero serial as 00000000. After a failed read both texts
// are empty.
bool CRuvUdo_Ctrl::GetCalRefSerialNo()
{
    curWCPSerialNo.clear();
    curAmbAdpSerialNo.clear();
    CalRefData record;
    std::memset(&record, 0, sizeof record);
    sdkResult = getCalRef(&record);
    if (sdkResult < 0)
        return false;
    curWCPSerialNo = serialText(CFileIO::SerialFromBcd(record.wcpSerialNo));
    curAmbAdpSerialNo = serialText(CFileIO::SerialFromBcd(record.ambAdpSerialNo));
    return true;
}

// Previews a reference file without touching the instrument. An unreadable file leaves the shown
// serial as it was; a readable one with a refused serial empties it. Both return false.
bool CRuvUdo_Ctrl::readCalibrationForDisplay(const char *path, bool whitePlate)
{
    CalRefData record;
    std::memset(&record, 0, sizeof record);
    CFileIO file;
    const bool read = whitePlate ? file.GetWCPDataFromFile(path, record) : file.GetAmbAdpDataFromFile(path, record);
    if (!read)
        return false;
    const int32_t serial = CFileIO::SerialFromBcd(whitePlate ? record.wcpSerialNo : record.ambAdpSerialNo);
    const bool accepted = whitePlate ? whitePlateSerialAccepted(serial) : adapterSerialAccepted(serial);
    QString &shown = whitePlate ? fileWCPSerialNo : fileAmbAdpSerialNo;
    shown = accepted ? serialText(serial) : QString();
    qCDebug(lcConfigTool, "SerialNo: %d \n", serial);
    const float *values = whitePlate ? record.wcpData : record.ambAdpData;
    // These must agree with the counts the file reader demands for each reference.
    const int count = whitePlate ? 38 : 75;
    for (int i = 0; i < count; ++i)
        qCDebug(lcConfigTool, "rfWhite.spcData[%d]: %f \n", i, double(values[i]));
    return accepted;
}

bool CRuvUdo_Ctrl::ReadAmbientLightAdapterFile(const char *path)
{
    return readCalibrationForDisplay(path, false);
}

bool CRuvUdo_Ctrl::ReadWhiteCalibPlateFile(const char *path)
{
    return readCalibrationForDisplay(path, true);
}

// Registers one reference: reads the instrument's record, puts the file's serial and values into
// it, stores and commits it, then reads it back to compare. The SDK takes the record as a whole,
// so starting from the instrument's own copy preserves the other reference. A bad file or serial
// is refused before anything is written; sdkResult then still holds the successful read's code, so
// only the return value shows the failure.
bool CRuvUdo_Ctrl::writeCalibration(const char *path, bool whitePlate)
{
    CalRefData original;
    std::memset(&original, 0, sizeof original);
    sdkResult = getCalRef(&original);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "TZX_JIG_GetFactoryCalib_CALREFDATA() failed.\n");
        return false;
    }
    // The file changes this copy only; original must stay as read, because handBack restores from
    // it.
    CalRefData record = original;
    CFileIO file;
    const bool read = whitePlate ? file.GetWCPDataFromFile(path, record) : file.GetAmbAdpDataFromFile(path, record);
    if (!read) {
        qCDebug(lcConfigTool, "file.GetCalRefDataFromFile() failed.");
        return false;
    }
    const int32_t serial = CFileIO::SerialFromBcd(whitePlate ? record.wcpSerialNo : record.ambAdpSerialNo);
    // Repeats the preview's limits, because the file is read anew here and may not have been
    // previewed.
    if (whitePlate ? !whitePlateSerialAccepted(serial) : !adapterSerialAccepted(serial))
        return false;

    sdkResult = setCalRef(&record);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "file.TZX_JIG_SetFactoryCalib_CALREFDATA() failed.\n");
        return false;
    }
    // From here on the instrument holds the new record, staged or committed. When a
    // later step fails, the record read first is handed back and committed once, so
    // that a failed registration leaves the instrument as it was.
    auto handBack = [&] {
        // The caller should see the code of the step that failed, not of the undo. After a mere
        // mismatch that code is a success, and the false return is the only sign.
        const int32_t failure = sdkResult;
        // If the original cannot be set, the commit is skipped, as it would not be committing the
        // original.
        if (setCalRef(&original) < 0 || TZX_JIG_SetFactoryCalib_WriteSector() < 0)
            qCDebug(lcConfigTool, "Handing back the CALREFDATA read first failed.\n");
        sdkResult = failure;
        return false;
    };
    sdkResult = TZX_JIG_SetFactoryCalib_WriteSector();
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "TZX_JIG_SetFactoryCalib_WriteSector() failed.\n");
        return handBack();
    }
    CalRefData check;
    std::memset(&check, 0, sizeof check);
    sdkResult = getCalRef(&check);
    if (sdkResult < 0) {
        qCDebug(lcConfigTool, "TZX_JIG_GetFactoryCalib_CALREFDATA() failed.\n");
        return handBack();
    }
    // Compares byte by byte over both references, so the values must come back bit for bit; even
    // 0.0 against -0.0 counts as a difference.
    if (std::memcmp(&check, &record, sizeof record) != 0) {
        qCDebug(lcConfigTool, "CALREFDATA is incorrect.\n");
        return handBack();
    }
    return true;
}

bool CRuvUdo_Ctrl::WriteAmbientLightAdapter(const char *path)
{
    return writeCalibration(path, false);
}

bool CRuvUdo_Ctrl::WriteWhiteCalibPlate(const char *path)
{
    return writeCalibration(path, true);
}
