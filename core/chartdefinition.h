#pragma once

#include "core/qstables.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>
#include <cstddef>
#include <cstdint>

// A chart definition: a printed test chart with its sheets, the patch areas of each
// sheet, every patch with its ID and device values, and optionally a scanned image
// of each sheet. All lengths are scaled integers of the chart's unit (1/100 mm or
// 1/1000 inch); every reader converts to millimetres, so a chart in memory is in
// 1/100 mm.

enum ChartKind : qint32 { ChartKindNormal = 0, ChartKindDensity = 1, ChartKindUneven = 2 };

enum RecognitionMode : qint32 {
    RecognitionAuto = 0,
    RecognitionDefinition = 1,
    RecognitionCoordinate = 2,
    RecognitionMatrix = 3,
    RecognitionCombine = 4
};

// Colour format: 1 RGB, 2 CMYK, n >= 3 for n + 2 colours; 0 means no device values.
enum ColorFormat : qint32 { ColorFormatNone = 0, ColorFormatRgb = 1, ColorFormatCmyk = 2 };

// Lengths are in the unit of the shared table lengthUnits: 0 millimetres, 1 inches.
constexpr qint32 LengthUnitMillimetre = qint32(LengthUnit::Millimetre);
constexpr qint32 LengthUnitInch = qint32(LengthUnit::Inch);

constexpr int kMaxChartAreas = 50;
constexpr int kMaxClipAreas = 50;
constexpr int kMaxDeviceValues = 18;

struct ChartArea
{
    qint32 rowCount = 0;
    qint32 columnCount = 0;
    qint32 patchCount = 0;
};
static_assert(sizeof(ChartArea) == 12, "ChartArea is three 32-bit words");

// The patch in row r, column c of an area has its top-left corner at
// (leftTopX + c * patchWidthGap, leftTopY + r * patchHeightGap); the "gaps" are pitches.
struct AreaGeometry
{
    qint32 leftTopX = 0;
    qint32 leftTopY = 0;
    qint32 patchWidth = 0;
    qint32 patchHeight = 0;
    qint32 patchWidthGap = 0;
    qint32 patchHeightGap = 0;
};
static_assert(sizeof(AreaGeometry) == 24, "AreaGeometry is six 32-bit words");

// A quadrilateral in image pixels.
struct ClipArea
{
    qint32 leftTopX = 0;
    qint32 leftTopY = 0;
    qint32 rightTopX = 0;
    qint32 rightTopY = 0;
    qint32 leftBottomX = 0;
    qint32 leftBottomY = 0;
    qint32 rightBottomX = 0;
    qint32 rightBottomY = 0;
};
static_assert(sizeof(ClipArea) == 32, "ClipArea is eight 32-bit words");

struct ChartPatch
{
    qint32 id = 0;
    qint32 area = 0;
    qint32 row = 0;
    qint32 column = 0;
    qint32 colorFormat = ColorFormatNone;
    // The first colorFormat + 2 entries are used (RGB 0..255, all others 0..100); the rest stay 0.
    std::array<float, kMaxDeviceValues> deviceValues{};
    QString attributes;
    QString group;

    int deviceValueCount() const { return colorFormat > 0 ? qMin(colorFormat + 2, kMaxDeviceValues) : 0; }
};

// One page of a chart. areas/areaGeometry and clipAreas have a fixed capacity of 50;
// only the first areaCount / clipAreaCount entries are in use.
struct ChartSheet
{
    qint32 width = 0;
    qint32 height = 0;
    quint32 patchCount = 0;
    quint32 areaCount = 0;
    std::array<ChartArea, kMaxChartAreas> areas{};
    std::array<AreaGeometry, kMaxChartAreas> areaGeometry{};
    qint32 hasImage = 0;
    quint32 clipAreaCount = 0;
    std::array<ClipArea, kMaxClipAreas> clipAreas{};
    qint32 imageWidth = 0;
    qint32 imageHeight = 0;
    qint32 bitsPerPixel = 0;
    // imageWidth * imageHeight * bitsPerPixel / 8 bytes, rows top to bottom, no padding;
    // empty without image.
    QByteArray imageData;
    QVector<ChartPatch> patches;
    qint32 barcodeLeftTopX = 0;
    qint32 barcodeLeftTopY = 0;
    qint32 barcodeWidth = 0;
    qint32 barcodeHeight = 0;
    // 0 means 150 (see dpiOrDefault).
    qint32 imageDpi = 0;
};

// The default-constructed record is the empty chart: every number 0, every text
// empty, no sheets. The XML reader supplies its own defaults for absent attributes.
struct ChartDefinition
{
    qint32 kind = ChartKindNormal;
    quint32 sheetCount = 0;
    qint32 chartPatchCount = 0;
    qint32 chartOption = 0;
    QString uuid;
    QString chartName;
    QString createTime;
    qint32 unit = LengthUnitMillimetre;
    qint32 barcode = 0;
    QString measurementObjectType;
    qint32 recog = RecognitionAuto;
    QString tz6Aperture;
    QString tzxMode;
    QString tz4Mode;
    QString i1proMode;
    QString i1pro2Mode;
    QString printFile;
    QString printFileThumbnail;
    QString tz6RecogVerify;
    QString spotScanLock;
    QString previewProfile;
    QVector<ChartSheet> sheets;
};

// The chart reader's patch-recognition request, as its SDK takes it: 3,448 bytes,
// little-endian, zero-filled before filling. imageData points at the sheet's bytes
// (not copied) and is valid while the sheet lives.
#pragma pack(push, 4)
struct PatchRecognitionRequest
{
    qint32 width = 0;
    qint32 height = 0;
    quint32 areaCount = 0;
    quint32 patchCount = 0;
    ChartArea areas[kMaxChartAreas];
    AreaGeometry geometry[kMaxChartAreas];
    qint32 hasImage = 0;
    quint32 clipAreaCount = 0;
    ClipArea clipAreas[kMaxClipAreas];
    qint32 imageWidth = 0;
    qint32 imageHeight = 0;
    qint32 bitsPerPixel = 0;
    qint32 reserved = 0;
    std::uint64_t imageData = 0; // address of the image bytes; 0 without image
};
#pragma pack(pop)
static_assert(sizeof(PatchRecognitionRequest) == 3448, "PatchRecognitionRequest is 3,448 bytes");
static_assert(offsetof(PatchRecognitionRequest, areas) == 16, "areas at 16");
static_assert(offsetof(PatchRecognitionRequest, geometry) == 616, "geometry at 616");
static_assert(offsetof(PatchRecognitionRequest, hasImage) == 1816, "hasImage at 1816");
static_assert(offsetof(PatchRecognitionRequest, clipAreas) == 1824, "clipAreas at 1824");
static_assert(offsetof(PatchRecognitionRequest, imageWidth) == 3424, "imageWidth at 3424");
static_assert(offsetof(PatchRecognitionRequest, imageData) == 3440, "imageData at 3440");

struct PatchMapEntry
{
    qint32 area = 0;
    qint32 row = 0;
    qint32 column = 0;
    float value0 = 0;
    float value1 = 0;
    float value2 = 0;
    float value3 = 0;
};
static_assert(sizeof(PatchMapEntry) == 28, "PatchMapEntry is 28 bytes");

// Handed along with the request; the caller sizes `entries` to `capacity`.
struct PatchMap
{
    qint32 rgbFlag = 0;
    qint32 capacity = 0;
    QVector<PatchMapEntry> entries;
};

// ---- Range checks of the binary readers: 0 when allowed, else 80005 ----
[[nodiscard]] int validateAreaCount(quint32 value);
[[nodiscard]] int validateBarcodeFlag(quint32 value);
[[nodiscard]] int validateNotNegative(quint32 value);
[[nodiscard]] int validateColorFormat(quint32 value);
[[nodiscard]] int validateDeviceType(quint32 value);
[[nodiscard]] int validateUnit(quint32 value);

// ---- Chart operations ----
void clearChartImages(ChartDefinition &chart);
void convertChartToMillimetres(ChartDefinition &chart);
// Converts one sheet's lengths from 1/1000 inch to 1/100 mm.
void convertSheetToMillimetres(ChartSheet &sheet);
[[nodiscard]] int fillRecognitionRequest(PatchRecognitionRequest &request, PatchMap &map, const ChartSheet &sheet);

// ---- Scaled-length arithmetic; rounding is half up (floor(x + 0.5)) ----
qint32 roundToDecimals(double x, qint32 decimals);
double scaledToValue(qint32 v, qint32 decimals);
qint32 toScaledLength(int unit, double x);
qint32 pixelsToLength(int unit, double pixels, qint32 dpi);
double lengthToPixels(int unit, qint32 length, qint32 dpi);
double scaledLengthToMm(int unit, qint32 length);
qint32 snapLength(int unit, qint32 stored, qint32 exact1, qint32 exact2);
int paperSizeIndex(int unit, qint32 width, qint32 height);
qint32 dpiOrDefault(qint32 dpi);
qint32 paperWidth(int row);
qint32 paperHeight(int row);
qint32 paperAltWidth(int row);
qint32 paperAltHeight(int row);
constexpr qint32 leftTopXCandidate() { return 400; }
qint32 customPaperWidthLimit();
qint32 customPaperHeightLimit();
float deviceValueMinimum(qint32 colorFormat);
float deviceValueMaximum(qint32 colorFormat);
