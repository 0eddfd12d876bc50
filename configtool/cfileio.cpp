#include "configtool/cfileio.h"

#include "configtool/configtoollog.h"
#include "configtool/hexpair.h"
#include "platform/files/regularfile.h"
#include "platform/profilestring/profilestring.h"
#include "platform/files/savefile.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kProfileBufferSize = 512;
// Calibration files have short lines; anything longer is not one of them.
constexpr qint64 kMaxCsvLine = 64 * 1024;

bool readKey(const char *path, const char *key, QByteArray &value)
{
    char buffer[kProfileBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    const int n = readProfileString("Network", key, "", buffer, kProfileBufferSize, path);
    if (n <= 0)
        return false;
    value = QByteArray(buffer, n);
    return true;
}

// "0" or "1" (digits only); anything else is not a switch value.
bool parseSwitch(const QByteArray &text, uint32_t &out)
{
    if (text.isEmpty() || text.size() > 3)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    const int v = text.toInt();
    if (v > 1)
        return false;
    out = uint32_t(v);
    return true;
}

// Exactly four parts, each one to three decimal digits and at most 255. A part
// above 255 is refused rather than cut to its lowest eight bits.
bool parseAddress(const QByteArray &text, uint8_t out[4])
{
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4)
        return false;
    uint8_t octets[4];
    for (int i = 0; i < 4; ++i) {
        const QByteArray &p = parts.at(i);
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (char c : p)
            if (c < '0' || c > '9')
                return false;
        const int v = p.toInt();
        if (v > 255)
            return false;
        octets[i] = uint8_t(v);
    }
    std::memcpy(out, octets, 4);
    return true;
}

QByteArray addressText(const uint8_t a[4])
{
    return QByteArray::number(a[0]) + '.' + QByteArray::number(a[1]) + '.' + QByteArray::number(a[2]) + '.'
           + QByteArray::number(a[3]);
}

QByteArray fieldText(const char *field, size_t size)
{
    return QByteArray(field, int(strnlen(field, size)));
}

bool isIniBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

// A text value as the profile-string reader gives it back unchanged: it trims blanks
// around a value and strips one pair of matching quotes, so a value that would lose
// either is written inside double quotes (which the reader strips and keeps what is
// inside byte for byte). A line break cannot be carried by a line: false.
bool iniValue(const QByteArray &text, QByteArray &out)
{
    if (text.contains('\r') || text.contains('\n'))
        return false;
    const bool blankEdge = !text.isEmpty() && (isIniBlank(text.front()) || isIniBlank(text.back()));
    const bool quotedEdge =
        text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front();
    out = blankEdge || quotedEdge ? '"' + text + '"' : text;
    return true;
}

bool isDecimal(const QByteArray &text)
{
    if (text.isEmpty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

void storeSerial(const QByteArray &eightDigits, uint8_t out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = uint8_t(HexPairToByte(eightDigits.constData() + 2 * i));
}

void reportBadLine(const QByteArray &line)
{
    // The line came from the user's file: print no more of it than a serial needs.
    std::printf("incorrect data. %s\n", line.left(80).constData());
    std::fflush(stdout);
}

// Exactly `count` complete, finite numbers that fit a float; no empty field.
bool parseValues(const QByteArray &line, int count, float *out)
{
    const QList<QByteArray> fields = line.split(',');
    if (fields.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        const QByteArray field = fields.at(i).trimmed();
        if (field.isEmpty())
            return false;
        bool ok = false;
        const double v = field.toDouble(&ok);
        if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
            return false;
        out[i] = float(v);
    }
    return true;
}

enum class Reference { WhitePlate, Adapter };

bool readCalibrationFile(const char *path, CalRefData &data, Reference which)
{
    QFile file(QFile::decodeName(path));
    // A FIFO would block the open until a writer came; a device node may never end.
    if (!RegularFile::open(file, QIODevice::ReadOnly))
        return false;
    CalRefData copy = data;
    bool haveSerial = false;
    bool haveValues = false;
    bool result = true;
    for (int lineNo = 1; lineNo <= 4 && !file.atEnd(); ++lineNo) {
        QByteArray line = file.readLine(kMaxCsvLine);
        if (!line.endsWith('\n') && !file.atEnd())
            return false;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (lineNo == 3) {
            // Serials are decimal digits stored as packed BCD; a letter would turn into
            // the byte 255 and be registered as part of a serial.
            if (which == Reference::WhitePlate) {
                if (line.size() > 8 || !isDecimal(line)) {
                    reportBadLine(line);
                    result = false;
                } else {
                    storeSerial(line.rightJustified(8, '0'), copy.wcpSerialNo);
                    haveSerial = true;
                }
            } else {
                if (line.size() != 8 || !isDecimal(line)) {
                    reportBadLine(line);
                    result = false;
                } else {
                    storeSerial(line, copy.ambAdpSerialNo);
                    haveSerial = true;
                }
            }
        } else if (lineNo == 4) {
            if (which == Reference::WhitePlate)
                haveValues = parseValues(line, 38, copy.wcpData);
            else
                haveValues = parseValues(line, 75, copy.ambAdpData);
            if (!haveValues)
                result = false;
        }
    }
    // A file without its serial or its values would register half a reference.
    if (!result || !haveSerial || !haveValues)
        return false;
    data = copy;
    return true;
}

} // namespace

bool CFileIO::GetNetworkInfoFromFile(const char *path, NetworkInfo &info)
{
    NetworkInfo copy = info;
    QByteArray v;
    if (!readKey(path, "DHCPUse", v) || !parseSwitch(v, copy.DHCPUse))
        return false;
    if (!readKey(path, "IPAddress", v) || !parseAddress(v, copy.IPAddress))
        return false;
    if (!readKey(path, "SubnetMask", v) || !parseAddress(v, copy.SubnetMask))
        return false;
    if (!readKey(path, "DefaultGateway", v) || !parseAddress(v, copy.DefaultGateway))
        return false;
    if (!readKey(path, "SSID", v) || v.size() > kMaxSsidBytes)
        return false;
    // The whole field is cleared so that no byte of a longer earlier text survives.
    std::memset(copy.SSID, 0, sizeof copy.SSID);
    std::memcpy(copy.SSID, v.constData(), size_t(v.size()));
    if (!readKey(path, "EncryptKey", v) || v.size() > kMaxKeyBytes)
        return false;
    std::memset(copy.EncryptKey, 0, sizeof copy.EncryptKey);
    std::memcpy(copy.EncryptKey, v.constData(), size_t(v.size()));
    if (!readKey(path, "DNS", v) || !parseAddress(v, copy.DNS))
        return false;
    if (!readKey(path, "APConnectUse", v) || !parseSwitch(v, copy.APConnectUse))
        return false;
    info = copy;
    return true;
}

bool CFileIO::SetNetworkInfoToFile(const char *path, const NetworkInfo &info)
{
    const QByteArray ssidText = fieldText(info.SSID, sizeof info.SSID);
    const QByteArray keyText = fieldText(info.EncryptKey, sizeof info.EncryptKey);
    // The reader refuses empty values; such a file could never be read back.
    if (ssidText.isEmpty() || keyText.isEmpty())
        return false;
    // The key goes to the instrument as read back: it must read back byte for byte.
    QByteArray ssid;
    QByteArray key;
    if (!iniValue(ssidText, ssid) || !iniValue(keyText, key))
        return false;

    QByteArray text;
    const char *eol = "\r\n";
    text += "[Network]";
    text += eol;
    text += "; 0:eDHCP_OFF, 1:eDHCP_ON";
    text += eol;
    text += "DHCPUse=" + QByteArray::number(int32_t(info.DHCPUse)) + eol;
    text += "IPAddress=" + addressText(info.IPAddress) + eol;
    text += "SubnetMask=" + addressText(info.SubnetMask) + eol;
    text += "DefaultGateway=" + addressText(info.DefaultGateway) + eol;
    text += "SSID=" + ssid + eol;
    // The file format carries the key as text; other copies of the tool read it so.
    text += "EncryptKey=" + key + eol;
    text += "DNS=" + addressText(info.DNS) + eol;
    text += "; 0:eAPConnect_OFF, 1:eAPConnect_ON";
    text += eol;
    text += "APConnectUse=" + QByteArray::number(int32_t(info.APConnectUse)) + eol;

    QSaveFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner only, set before the key is written into the temporary file.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return SaveFile::commit(file);
}

bool CFileIO::GetWCPDataFromFile(const char *path, CalRefData &data)
{
    return readCalibrationFile(path, data, Reference::WhitePlate);
}

bool CFileIO::GetAmbAdpDataFromFile(const char *path, CalRefData &data)
{
    return readCalibrationFile(path, data, Reference::Adapter);
}

int32_t CFileIO::BcdToDec(uint8_t value)
{
    return (value >> 4) * 10 + (value & 0x0F);
}

int32_t CFileIO::SerialFromBcd(const uint8_t bytes[4])
{
    return BcdToDec(bytes[0]) * 1000000 + BcdToDec(bytes[1]) * 10000 + BcdToDec(bytes[2]) * 100 + BcdToDec(bytes[3]);
}

QList<QByteArray> CFileIO::Split(const QByteArray &text, char delimiter)
{
    QList<QByteArray> pieces;
    QByteArray current;
    for (char c : text) {
        if (c != delimiter) {
            current += c;
        } else if (!current.isEmpty()) {
            pieces.append(current);
            current.clear();
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}
