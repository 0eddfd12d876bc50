#pragma once

#include "configtool/sdkrecords.h"

#include <QByteArray>
#include <QList>

// The files the configuration tool exchanges with its users: the network setting
// file (INI text, CR LF) and the white-calibration-plate and ambient-light-adapter
// value files (CSV). Paths are 8-bit text in the local encoding.
class CFileIO
{
public:
    CFileIO() = default;
    virtual ~CFileIO() = default;

    // Reads the eight keys of [Network]. All or nothing: on failure `info` is left
    // exactly as it was.
    bool GetNetworkInfoFromFile(const char *path, NetworkInfo &info);
    // Writes the eleven lines through a temporary file that replaces the old file
    // only when everything was written; the file is readable by its owner only,
    // because it carries the security key as text.
    bool SetNetworkInfoToFile(const char *path, const NetworkInfo &info);
    // Replace the serial and values of one reference in `data` from a CSV file.
    // All or nothing: on failure `data` is left as it was.
    bool GetWCPDataFromFile(const char *path, CalRefData &data);
    bool GetAmbAdpDataFromFile(const char *path, CalRefData &data);

    static int32_t BcdToDec(uint8_t value);
    // The decimal number of a packed BCD serial (four bytes, high nibble first).
    static int32_t SerialFromBcd(const uint8_t bytes[4]);
    // Pieces of `text` between delimiters; empty pieces are dropped.
    static QList<QByteArray> Split(const QByteArray &text, char delimiter);

    // The longest SSID and security key, in bytes of their encoded text.
    static constexpr int kMaxSsidBytes = 32;
    static constexpr int kMaxKeyBytes = 64;
};
