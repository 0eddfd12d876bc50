#pragma once

#include <cstddef>
#include <cstdint>

// TZ6SDK: the QUORIN-6 (TZ-6) chart reader's SDK as this suite calls it (device list,
// connection, event callback, status, capture, patch recognition, measure points,
// measurement, data and network settings). The spectral calculation functions of the
// same SDK are in platform/spectral. This build links the simulator (tz6sdk.cpp).

struct TZ6_DeviceRecord
{
    int32_t port;
    char name[32];   // NUL-terminated ASCII
    char serial[8];  // 8 ASCII characters, not NUL-terminated
};
static_assert(sizeof(TZ6_DeviceRecord) == 44, "device record is 44 bytes");
static_assert(offsetof(TZ6_DeviceRecord, serial) == 36, "serial at 36");

struct TZ6_StatusRecord
{
    int32_t reserved[4];
    int32_t status;     // at 16
    int32_t paperIn;    // at 20: non-zero while a chart is inside
    int32_t reserved2[2];
};
static_assert(sizeof(TZ6_StatusRecord) == 32, "status record is 32 bytes");
static_assert(offsetof(TZ6_StatusRecord, status) == 16 && offsetof(TZ6_StatusRecord, paperIn) == 20, "status at 16, 20");

// Barcode of a scan: the record kind ("TZ-6" when a barcode was read), 4 characters
// that prefix the chart name, and the text (local 8-bit, NUL-terminated within the record).
struct TZ6_BarcodeData
{
    char kind[4];
    char prefix[4];
    uint8_t reserved[652];
    char text[512];
};
static_assert(sizeof(TZ6_BarcodeData) == 1172, "barcode record is 1,172 bytes");
static_assert(offsetof(TZ6_BarcodeData, prefix) == 4 && offsetof(TZ6_BarcodeData, text) == 660, "prefix at 4, text at 660");

// The scan; the caller supplies the pixel buffer of the size TZ6_GetCaptureResult reports.
struct TZ6_Image
{
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel; // 24: R, G, B bytes, rows top to bottom, no padding
    int32_t reserved;
    uint8_t *pixels;
};

// The patch-recognition definition block (filled by the chart file engine) and the
// recognised chart share one layout: sizes, area and patch counts, one 12-byte record
// (rows, columns, patches) and one 24-byte geometry record (left, top, patch width and
// height, column and row pitch, in 1/100 mm) per area.
constexpr int TZ6_MAX_AREAS = 50;
struct TZ6_ChartCoordinate
{
    int32_t width;       // 1/100 mm
    int32_t height;
    int32_t areaCount;   // at 8
    int32_t patchCount;  // at 12
    int32_t areas[TZ6_MAX_AREAS][3];     // at 16
    int32_t geometry[TZ6_MAX_AREAS][6];  // at 616
    uint8_t rest[1632];
};
static_assert(sizeof(TZ6_ChartCoordinate) == 3448, "chart coordinate is 3,448 bytes");
static_assert(offsetof(TZ6_ChartCoordinate, areaCount) == 8 && offsetof(TZ6_ChartCoordinate, patchCount) == 12, "counts at 8, 12");
static_assert(offsetof(TZ6_ChartCoordinate, areas) == 16 && offsetof(TZ6_ChartCoordinate, geometry) == 616, "areas at 16, geometry at 616");
using TZ6_RecognitionDefinition = TZ6_ChartCoordinate;

// Measure point of one patch in scan pixels (300 dpi), with its place in the chart.
struct TZ6_PatchMeasurePoint
{
    int32_t x;
    int32_t y;
    int32_t area;
    int32_t row;
    int32_t column;
};
static_assert(sizeof(TZ6_PatchMeasurePoint) == 20, "measure point is 20 bytes");

struct TZ6_PatchMapEntry
{
    int32_t area;
    int32_t row;
    int32_t column;
    float values[4];
};
static_assert(sizeof(TZ6_PatchMapEntry) == 28, "patch map entry is 28 bytes");

struct TZ6_PatchMap
{
    int32_t flag;
    int32_t count;
    TZ6_PatchMapEntry *entries;
};

struct TZ6_DataRequest
{
    int32_t index;
    int32_t reserved[2]; // -1, -1
};

struct TZ6_NetworkRecord
{
    char name[16];
    int32_t fixedAddress; // 1 fixed, 0 DHCP
    uint8_t address[4];
    uint8_t subnetMask[4];
    uint8_t gateway[4];
};
static_assert(sizeof(TZ6_NetworkRecord) == 32, "network record is 32 bytes");
static_assert(offsetof(TZ6_NetworkRecord, fixedAddress) == 16 && offsetof(TZ6_NetworkRecord, address) == 20, "fixed address at 16");

// SDK statuses of the event callback.
enum : int32_t {
    TZ6_SDK_WAIT_NO_AUTHORITY = 0,
    TZ6_SDK_WAIT = 1,
    TZ6_SDK_RUN_FEED = 2,
    TZ6_SDK_WAIT_FEED_COMPLETION = 3,
    TZ6_SDK_RUN_PREMEASURE = 4,
    TZ6_SDK_WAIT_CAPTURE_COMPLETION = 5,
    TZ6_SDK_RUN_PATCHRECOG = 6,
    TZ6_SDK_WAIT_PATCHRECOG_COMPLETION = 7,
    TZ6_SDK_RUN_MEASURE = 8,
    TZ6_SDK_WAIT_MEASURE_COMPLETION = 9,
    TZ6_SDK_WAIT_CANCEL_COMPLETION = 10,
    TZ6_SDK_NOTYFY_PATCHCOUNT = 11,
    TZ6_SDK_WAIT_ERROR_COVEROPEN = 101,
    TZ6_SDK_WAIT_ERROR_PAPERJAM = 102,
    TZ6_SDK_WAIT_ERROR_COMMUNICATION = 103,
    TZ6_SDK_WAIT_ERROR_PREMEASURE = 201,
    TZ6_SDK_WAIT_ERROR_MEASURE = 202,
    TZ6_SDK_WAIT_ERROR_SENSOR = 203,
    TZ6_SDK_WAIT_ERROR_CALCULATION = 204,
    TZ6_SDK_WAIT_ERROR_CHARTTOOLONG = 205,
    TZ6_SDK_WAIT_ERROR_MEMORY = 206,
    TZ6_SDK_WAIT_ERROR = 301,
};

// Results (0 success).
enum : int32_t {
    TZ6_OK = 0,
    TZ6_ERR_CONNECT = 1003,
    TZ6_ERR_NOT_CONNECTED = 1102,
    TZ6_ERR_ARGUMENT = 1104,
    TZ6_ERR_STATE = 1105,
    TZ6_ERR_NO_DATA = 1106,
    TZ6_RECERTIFY = 1901, // connected; the instrument is due for recertification
};

// status, the registered context, a reserved word, the patch count at statuses 5 and 11
using TZ6_EventHandler = void (*)(int32_t status, void *context, int32_t reserved, int32_t count);

extern "C" {
int32_t TZ6_GetDeviceList(TZ6_DeviceRecord *list, int32_t *count, const int32_t *capacity);
int32_t TZ6_RegisterDeviceEventHandler(TZ6_EventHandler handler, void *context);
int32_t TZ6_Connect(const TZ6_DeviceRecord *device, const char *computerName);
int32_t TZ6_Disconnect();
int32_t TZ6_GetStatus(TZ6_StatusRecord *status);
int32_t TZ6_StartCapture();
// Without an image only the barcode and the image size are given; with one, its
// pixels (at most *imageSize bytes) are filled.
int32_t TZ6_GetCaptureResult(int32_t *barcodeStatus, TZ6_BarcodeData *barcode, uint32_t *imageSize, TZ6_Image *image);
int32_t TZ6_StartPatchRecognition(int32_t mode, const TZ6_RecognitionDefinition *definition, const TZ6_PatchMap *map,
                                  int32_t originX, int32_t originY);
int32_t TZ6_GetPatchRecognitionResult2(int32_t *reliability, int32_t reserved, TZ6_ChartCoordinate *coordinate);
// Fills at most `count` points.
int32_t TZ6_GetMeasurePoint(TZ6_PatchMeasurePoint *points, int32_t count);
int32_t TZ6_GetPremeasurementError();
int32_t TZ6_StartMeasurement2(int32_t resolution, int32_t flag);
int32_t TZ6_StopMeasurement(const uint8_t *flag);
int32_t TZ6_ExitMeasurement(const int32_t *value, int32_t reserved);
// The measured patch `request->index`: its area, row and column, and `count` values of
// the spectral layer's current output kind (TZ6_SetOption) computed from its raw record.
int32_t TZ6_GetData(int32_t position[3], float *values, int32_t count, const TZ6_DataRequest *request);
int32_t TZ6_GetNetworkSetting(TZ6_NetworkRecord *record);
int32_t TZ6_SetNetworkSetting(const TZ6_NetworkRecord *record);
}
