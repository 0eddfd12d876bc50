#pragma once

#include "platform/instruments/ruvudo.h"
#include "platform/instruments/tz6sdk.h"

#include <QByteArray>
#include <QMetaType>
#include <QVector>

#include <array>
#include <cstddef>

// One measured patch as an instrument module hands it out. Modules give out copies
// made under their lock, so a receiver never reads a record that the next event is
// replacing.
struct MeasResult
{
    qint32 index = 0;  // the row number the caller asked for
    qint32 area = 0;   // 0-based
    qint32 row = 0;
    qint32 column = 0;
    std::array<float, 152> raw{};
    float X = 0;
    float Y = 0;
    float Z = 0;
};
static_assert(sizeof(MeasResult) == 4 * (4 + 152 + 3), "MeasResult is 159 32-bit words");

// The instrument the connection takes, built from a found DeviceEntry; name and
// serial zero-filled, without a terminating NUL when they fill their field.
struct DeviceConnectParams
{
    qint32 deviceType = 0;
    qint32 port = 0;
    char name[32] = {};
    char serial[8] = {};
};
static_assert(sizeof(DeviceConnectParams) == 48, "DeviceConnectParams is 48 bytes");
static_assert(offsetof(DeviceConnectParams, name) == 8 && offsetof(DeviceConnectParams, serial) == 40,
              "name at 8, serial at 40");

// A scan as the chart reader or the camera module gives it out (a copy).
struct CaptureImage
{
    qint32 width = 0;
    qint32 height = 0;
    qint32 bitsPerPixel = 0;
    QByteArray pixels; // width * height * bitsPerPixel / 8 bytes, rows top to bottom
    bool isNull() const { return pixels.isEmpty(); }
};

using MeasurePoints = QVector<TZ6_PatchMeasurePoint>;

// The chart reader's and camera's recognition request: the mode, the 3,448-byte
// definition block and the patch map as the chart file engine fills them.
struct RecognitionRequest
{
    qint32 mode = 0;
    const TZ6_RecognitionDefinition *definition = nullptr;
    const TZ6_PatchMap *patchMap = nullptr;
    qint32 reserved[2] = {0, 0};
};

Q_DECLARE_METATYPE(MeasResult)
Q_DECLARE_METATYPE(CaptureImage)
Q_DECLARE_METATYPE(TZ6_BarcodeData)
Q_DECLARE_METATYPE(TZ6_ChartCoordinate)
Q_DECLARE_METATYPE(MeasurePoints)

// Registers the value types above for queued signals (called by the dispatcher's and
// the polling thread's constructors; harmless to repeat).
void registerInstrumentTypes();
