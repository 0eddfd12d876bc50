#include "instruments/inst_tz6.h"
#include "instruments/instrumentactivity.h"

#include "instruments/instrumenttrace.h"
#include "platform/spectral/tz6calculation.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QTimer>
#include <QElapsedTimer>
#include <QSysInfo>
#include <mutex>
#include <QThread>

#include <algorithm>
#include <deque>
#include <utility>
#include <cstring>
#include <vector>

namespace {

// Bounds of what the SDK may report: a chart never has more patches than this, a scan
// never more bytes.
constexpr int kMaxPatches = 100000;
constexpr quint32 kMaxImageBytes = 6000u * 6000u * 3u;

struct Tz6State
{
    std::mutex lock;
    int sdkStatus = 0;
    // The start of a feed, the capture of a sheet, the end of a measurement, a cancel or
    // an error until the polling thread has read it, in their order: the reader moves on at once (to the
    // recognition, to "insert chart"), and a poll that came a moment late lost the scan,
    // the last results or the end of the measurement.
    std::deque<int> latchedStatus;
    int counts = 0;
    int lastResult = 0;
    int connected = 0;
    int captureFetched = 0;
    int prescanOnly = 0;
    int pause = 0;
    int resolution = 1;
    bool chartReaderFlag = false;
    int colorimetry[3] = {2, 2, 0};
    int recognitionMode = 4;
    TZ6_RecognitionDefinition definition{};
    int patchMapFlag = 0;
    std::vector<TZ6_PatchMapEntry> patchMap;
    int origin[2] = {0, 0};
    int barcodeStatus = 1;
    TZ6_BarcodeData barcode{};
    CaptureImage image;
    int reliability = 0;
    TZ6_ChartCoordinate chartCoordinate{};
    std::vector<TZ6_PatchMeasurePoint> measurePoints;
    // A result of this chart could not be read: the error state stays until the next
    // chart, whatever the SDK reports meanwhile.
    bool readFailed = false;
    int disconnectWaitMs = 10000;
    int startDelayMs = 2000;
    int completionDelayMs = 1000;
    // A start the window asked for waits its delay on a timer; a cancel, a new sheet or
    // another connection meanwhile makes it void.
    quint64 startGeneration = 0;
};

Tz6State &st()
{
    static Tz6State s;
    return s;
}

const char *statusName(int status)
{
    switch (status) {
    case 0: return "SDK_WAIT_NO_AUTHORITY";
    case 1: return "SDK_WAIT";
    case 2: return "SDK_RUN_FEED";
    case 3: return "SDK_WAIT_FEED_COMPLETION";
    case 4: return "SDK_RUN_PREMEASURE";
    case 5: return "SDK_WAIT_CAPTURE_COMPLETION";
    case 6: return "SDK_RUN_PATCHRECOG";
    case 7: return "SDK_WAIT_PATCHRECOG_COMPLETION";
    case 8: return "SDK_RUN_MEASURE";
    case 9: return "SDK_WAIT_MEASURE_COMPLETION";
    case 10: return "SDK_WAIT_CANCEL_COMPLETION";
    case 11: return "SDK_NOTYFY_PATCHCOUNT";
    case 101: return "SDK_WAIT_ERROR_COVEROPEN";
    case 102: return "SDK_WAIT_ERROR_PAPERJAM";
    case 103: return "SDK_WAIT_ERROR_COMMUNICATION";
    case 201: return "SDK_WAIT_ERROR_PREMEASURE";
    case 202: return "SDK_WAIT_ERROR_MEASURE";
    case 203: return "SDK_WAIT_ERROR_SENSOR";
    case 204: return "SDK_WAIT_ERROR_CALCULATION";
    case 205: return "SDK_WAIT_ERROR_CHARTTOOLONG";
    case 206: return "SDK_WAIT_ERROR_MEMORY";
    case 301: return "SDK_WAIT_ERROR";
    default: return "SDK_UNKNOWN";
    }
}

int currentStatus()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().sdkStatus;
}

void exitMeasurement()
{
    instrumentTrace(lcTz6, "exitMeasurement(), SDK Status: %d\n", currentStatus());
    const int32_t zero = 0;
    TZ6_ExitMeasurement(&zero, 0);
}

int stopMeasurement(int flag, int place)
{
    instrumentTrace(lcTz6, "stopMeasurement(%d), SDK Status: %d\n", place, currentStatus());
    const uint8_t f = uint8_t(flag);
    return TZ6_StopMeasurement(&f);
}

// Called with the lock held. Bounded: a polling thread that has stopped reading leaves
// only the latest states.
void latchLocked(int status)
{
    std::deque<int> &q = st().latchedStatus;
    if (!q.empty() && q.back() == status)
        return;
    q.push_back(status);
    while (q.size() > 8)
        q.pop_front();
}

void setStatus(int status)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().sdkStatus = st().readFailed ? 202 : status;
    // The feed's start too: missed, the window would go on dropping the new sheet's
    // results after a stop or an error answered late.
    if (st().sdkStatus == 2 || st().sdkStatus == 9 || st().sdkStatus == 10 || st().sdkStatus >= 101)
        latchLocked(st().sdkStatus);
}

// Starts the recognition with the stored definition; false after a failure (stopped).
bool startRecognition(int *result)
{
    TZ6_RecognitionDefinition definition;
    TZ6_PatchMap map{};
    std::vector<TZ6_PatchMapEntry> entries;
    int mode, origin[2];
    {
        std::lock_guard<std::mutex> g(st().lock);
        definition = st().definition;
        entries = st().patchMap;
        map.flag = st().patchMapFlag;
        mode = st().recognitionMode;
        origin[0] = st().origin[0];
        origin[1] = st().origin[1];
    }
    map.count = int32_t(entries.size());
    map.entries = entries.data();
    *result = TZ6_StartPatchRecognition(mode, &definition, &map, origin[0], origin[1]);
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().lastResult = *result;
    }
    if (*result != 0) {
        stopMeasurement(0, 5);
        instrumentTrace(lcTz6, "Error: TZ6_StartPatchRecognition(), result=%d\n", *result);
        return false;
    }
    instrumentTrace(lcTz6, "Starting premeasurement using mode %d...\n", mode);
    return true;
}

int definitionAreas()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().definition.areaCount;
}

void onCaptureComplete(int count)
{
    Tz6State &s = st();
    bool fetched;
    {
        std::lock_guard<std::mutex> g(s.lock);
        fetched = s.captureFetched != 0;
    }
    if (!fetched) {
        int32_t barcodeStatus = 1;
        TZ6_BarcodeData barcode{};
        uint32_t size = 0;
        int result = TZ6_GetCaptureResult(&barcodeStatus, &barcode, &size, nullptr);
        CaptureImage image;
        if (result == 0 && size > 0 && size <= kMaxImageBytes) {
            QByteArray pixels(int(size), Qt::Uninitialized);
            TZ6_Image record{0, 0, 0, 0, reinterpret_cast<uint8_t *>(pixels.data())};
            uint32_t got = size;
            result = TZ6_GetCaptureResult(&barcodeStatus, &barcode, &got, &record);
            // An image whose sizes do not agree with its bytes is not kept.
            const qint64 expected = qint64(record.width) * record.height * (record.bitsPerPixel / 8);
            if (result == 0 && record.width > 0 && record.height > 0 && record.bitsPerPixel % 8 == 0 && expected == qint64(got)
                && got == size) {
                image.width = record.width;
                image.height = record.height;
                image.bitsPerPixel = record.bitsPerPixel;
                image.pixels = pixels;
            }
        }
        // The text stays inside its record whatever the SDK wrote.
        barcode.text[sizeof barcode.text - 1] = '\0';
        std::lock_guard<std::mutex> g(s.lock);
        s.lastResult = result;
        if (result == 0 && !image.isNull()) {
            s.image = image;
            s.barcode = barcode;
            s.barcodeStatus = barcodeStatus;
            s.captureFetched = 1;
            if (barcodeStatus == 0)
                s.prescanOnly = 1;
        }
    }
    bool prescanOnly;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.sdkStatus = 5;
        latchLocked(5);
        s.counts = std::clamp(count, 0, kMaxPatches);
        prescanOnly = s.prescanOnly != 0;
    }
    if (prescanOnly)
        return;
    if (definitionAreas() == 0) {
        stopMeasurement(0, 4);
        setStatus(201);
        return;
    }
    int result;
    startRecognition(&result);
}

void onRecognitionComplete()
{
    Tz6State &s = st();
    instrumentTrace(lcTz6, "Pre measurement completion.\n");
    int32_t reliability = 0;
    TZ6_ChartCoordinate coordinate{};
    int result = TZ6_GetPatchRecognitionResult2(&reliability, 0, &coordinate);
    if (result != 0) {
        instrumentTrace(lcTz6, "Error: TZ6_GetPatchRecognitionResult2(), result=%d\n", result);
        stopMeasurement(0, 6);
        std::lock_guard<std::mutex> g(s.lock);
        s.lastResult = result;
        s.sdkStatus = 201;
        return;
    }
    const int patches = std::clamp(coordinate.patchCount, 0, kMaxPatches);
    instrumentTrace(lcTz6, "All patch count: %d\n", patches);
    std::vector<TZ6_PatchMeasurePoint> points(size_t(patches), TZ6_PatchMeasurePoint{0, 0, 0, 0, 0});
    if (patches > 0) {
        result = TZ6_GetMeasurePoint(points.data(), patches);
        if (result != 0) {
            instrumentTrace(lcTz6, "Error: TZ6_GetMeasurePoint(), result=%d\n", result);
            stopMeasurement(0, 7);
            std::lock_guard<std::mutex> g(s.lock);
            s.lastResult = result;
            s.measurePoints.clear();
            s.sdkStatus = 201;
            return;
        }
    }
    bool start;
    int resolution;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.lastResult = result;
        s.reliability = reliability;
        s.chartCoordinate = coordinate;
        s.measurePoints = std::move(points);
        s.sdkStatus = 7;
        const bool matches = coordinate.areaCount == s.definition.areaCount && coordinate.patchCount == s.definition.patchCount;
        if (!matches)
            instrumentTrace(lcTz6, "Chart recognition does not match definition, result=%d\n", result);
        start = matches && s.pause == 0 && patches > 0;
        resolution = s.resolution;
    }
    if (!start)
        return;
    result = TZ6_StartMeasurement2(resolution, 1);
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.lastResult = result;
    }
    if (result != 0) {
        instrumentTrace(lcTz6, "Error: TZ6_StartMeasurement2(), result=%d\n", result);
        stopMeasurement(0, 9);
    }
}

int boundedCount(const Tz6State &s, int count)
{
    // The count never exceeds the patches the recognised chart has.
    const int limit = s.chartCoordinate.patchCount > 0 ? s.chartCoordinate.patchCount : s.definition.patchCount;
    return std::clamp(count, 0, std::clamp(limit, 0, kMaxPatches));
}

} // namespace

void Inst_TZ6::setWaitLimits(int disconnectMs, int startDelayMs, int completionDelayMs)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().disconnectWaitMs = disconnectMs;
    st().startDelayMs = startDelayMs;
    st().completionDelayMs = completionDelayMs;
}

void Inst_TZ6::onChartReaderEvent(int32_t status, void *context, int32_t reserved, int32_t count)
{
    const instrumentactivity::Note note;
    (void)context;
    (void)reserved;
    Tz6State &s = st();
    instrumentTrace(lcTz6Events, "[EH]SDK Status: %s(%d) Counts: %d\n", statusName(status), status, count);
    switch (status) {
    case 1: {
        std::lock_guard<std::mutex> g(s.lock);
        s.captureFetched = 0;
        s.prescanOnly = 0;
        s.readFailed = false;
        // Waiting again after an error is said, however quickly the next sheet comes:
        // the window keeps the error shown until the reader waits again.
        if (s.sdkStatus >= 101)
            latchLocked(1);
        s.sdkStatus = 1;
        break;
    }
    case 3: {
        instrumentTrace(lcTz6, "Start Capture...\n");
        std::lock_guard<std::mutex> g(s.lock);
        s.sdkStatus = 3;
        s.chartReaderFlag = false;
        break;
    }
    case 4:
        break;
    case 5:
        onCaptureComplete(count);
        break;
    case 7:
        onRecognitionComplete();
        break;
    case 9: {
        instrumentTrace(lcTz6, "Measurement completion...\n");
        int delay;
        {
            std::lock_guard<std::mutex> g(s.lock);
            delay = s.completionDelayMs;
        }
        QThread::msleep(ulong(delay));
        stopMeasurement(1, 10);
        exitMeasurement();
        setStatus(9);
        break;
    }
    case 10:
        instrumentTrace(lcTz6, "Measurement canceled...\n");
        exitMeasurement();
        setStatus(10);
        break;
    case 11: {
        std::lock_guard<std::mutex> g(s.lock);
        s.counts = boundedCount(s, count);
        s.sdkStatus = s.readFailed ? 202 : 11;
        break;
    }
    case 101:
    case 102:
    case 103:
    case 202:
    case 203:
    case 204:
    case 205:
    case 206:
        exitMeasurement();
        setStatus(status);
        break;
    case 201:
        instrumentTrace(lcTz6, "SDK_WAIT_ERROR_PREMEASURE(%d)\n", TZ6_GetPremeasurementError());
        exitMeasurement();
        setStatus(201);
        break;
    case 301:
        exitMeasurement();
        setStatus(301);
        break;
    default:
        setStatus(status);
        break;
    }
}

int Inst_TZ6::connectDevice(DeviceConnectParams params)
{
    Tz6State &s = st();
    TZ6_RegisterDeviceEventHandler(&Inst_TZ6::onChartReaderEvent, nullptr);
    TZ6_DeviceRecord device;
    std::memset(&device, 0, sizeof device);
    device.port = params.port;
    std::memcpy(device.name, params.name, sizeof device.name);
    const QByteArray computer = (QStringLiteral("QUORINtools (") + QSysInfo::machineHostName() + QLatin1Char(')')).toLocal8Bit();
    {
        // A new connection starts from nothing: the last run's "finished" would
        // otherwise be announced again before the reader's first word, which may come
        // while the connection is still being made.
        std::lock_guard<std::mutex> g(s.lock);
        s.sdkStatus = 0;
    }
    const int result = TZ6_Connect(&device, computer.constData());
    char name[33] = {};
    std::memcpy(name, params.name, sizeof params.name);
    std::lock_guard<std::mutex> g(s.lock);
    s.lastResult = result;
    s.latchedStatus.clear();
    ++s.startGeneration;
    if (result == 0 || result == TZ6_RECERTIFY) {
        instrumentTrace(lcTz6, "Connected to %s\n", name);
        if (result == TZ6_RECERTIFY)
            instrumentTrace(lcTz6, "Instrument should be recertified\n");
        s.connected = 1;
    }
    s.counts = s.captureFetched = s.prescanOnly = s.pause = 0;
    s.readFailed = false;
    s.chartReaderFlag = false;
    // The recognition layout (mode, definition, patch map, origin) stays: it describes
    // the chart the host has open, which a connection does not change. Wiped here, a
    // sheet fed after a reconnection found no definition.
    s.chartCoordinate = TZ6_ChartCoordinate{};
    s.measurePoints.clear();
    s.barcodeStatus = 1;
    s.barcode = TZ6_BarcodeData{};
    s.image = CaptureImage();
    s.resolution = 1;
    s.reliability = 0;
    return result;
}

int Inst_TZ6::disconnectDevice()
{
    Tz6State &s = st();
    instrumentTrace(lcTz6, "Disconnect\n");
    exitMeasurement();
    int connected, limit;
    {
        std::lock_guard<std::mutex> g(s.lock);
        connected = s.connected;
        limit = s.disconnectWaitMs;
    }
    if (connected == 1)
        TZ6_Disconnect();
    // Bounded: an instrument that never settles does not hold the window.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limit) {
        TZ6_StatusRecord record{};
        const int result = TZ6_GetStatus(&record);
        if ((result == 0 && record.status == 1) || result == TZ6_ERR_NOT_CONNECTED)
            break;
        instrumentTrace(lcTz6, "Status: %d, Result: %d, Waiting...\n", record.status, result);
        QThread::msleep(100);
    }
    instrumentTrace(lcTz6, "Disconnected\n");
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.connected = 0;
        ++s.startGeneration;
    }
    TZ6_RegisterDeviceEventHandler(nullptr, nullptr);
    return 0;
}

int Inst_TZ6::getStatus(int *count)
{
    std::lock_guard<std::mutex> g(st().lock);
    if (count)
        *count = st().counts;
    // Only the polling thread takes the latched state; the window's own look at the
    // status (on the GUI thread) must not take it away from it.
    QCoreApplication *app = QCoreApplication::instance();
    if (!st().latchedStatus.empty() && app && QThread::currentThread() != app->thread()) {
        const int latched = st().latchedStatus.front();
        st().latchedStatus.pop_front();
        return latched;
    }
    return st().sdkStatus;
}

int Inst_TZ6::getChartReaderStatus()
{
    TZ6_StatusRecord record{};
    if (TZ6_GetStatus(&record) != 0)
        return -1;
    return record.paperIn != 0 ? 1 : 0;
}

std::optional<MeasResult> Inst_TZ6::getMeasResult(int row)
{
    int colorimetry[3];
    {
        std::lock_guard<std::mutex> g(st().lock);
        std::copy_n(st().colorimetry, 3, colorimetry);
    }
    MeasResult r;
    r.raw.fill(0.0f);
    const TZ6_DataRequest request{row, {-1, -1}};
    int32_t position[3] = {0, 0, 0};
    float xyz[3] = {0, 0, 0};
    int rawResult, xyzResult;
    {
        // Options and reads as one sequence under the spectral layer's lock: no other
        // caller of the SDK's calculation can switch the options in between.
        tz6calc::DefaultContextSession sequence;
        int32_t option = TZ6_OPTION_LIGHT_SOURCE, value = colorimetry[0];
        TZ6_SetOption(&option, &value);
        option = TZ6_OPTION_ILLUMINANT;
        value = colorimetry[1];
        TZ6_SetOption(&option, &value);
        option = TZ6_OPTION_OBSERVER;
        value = colorimetry[2];
        TZ6_SetOption(&option, &value);
        option = TZ6_OPTION_OUTPUT;
        value = TZ6_OUTPUT_RAW;
        TZ6_SetOption(&option, &value);
        rawResult = TZ6_GetData(position, r.raw.data(), 152, &request);
        value = TZ6_OUTPUT_XYZ;
        TZ6_SetOption(&option, &value);
        int32_t again[3];
        xyzResult = TZ6_GetData(again, xyz, 3, &request);
    }
    if (rawResult != 0 || xyzResult != 0) {
        // A failed read gives no result: nothing measured is replaced by zeros.
        bool first;
        {
            std::lock_guard<std::mutex> g(st().lock);
            st().lastResult = rawResult != 0 ? rawResult : xyzResult;
            st().sdkStatus = 202;
            first = !st().readFailed;
            st().readFailed = true;
            instrumentTrace(lcTz6, "Error: TZ6_GetData(), result=%d\n", st().lastResult);
        }
        // The chart's run ends here, at the reader too, as on the other failures found
        // here: the window's answer to the error comes later and must not have to stop
        // it.
        if (first)
            stopMeasurement(1, 11);
        return std::nullopt;
    }
    r.X = xyz[0];
    r.Y = xyz[1];
    r.Z = xyz[2];
    r.index = row;
    r.area = position[0];
    r.row = position[1];
    r.column = position[2];
    return r;
}

std::optional<TZ6_BarcodeData> Inst_TZ6::getBarcode()
{
    std::lock_guard<std::mutex> g(st().lock);
    if (st().barcodeStatus != 0)
        return std::nullopt;
    return st().barcode;
}

std::optional<TZ6_ChartCoordinate> Inst_TZ6::getChartCoordinate()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().chartCoordinate;
}

MeasurePoints Inst_TZ6::getMeasurePoints()
{
    std::lock_guard<std::mutex> g(st().lock);
    return MeasurePoints(st().measurePoints.begin(), st().measurePoints.end());
}

CaptureImage Inst_TZ6::getCaptureImage()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().image;
}

int Inst_TZ6::getReliability()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().reliability;
}

void Inst_TZ6::setMode(int prescanOnly, int pause, int resolution)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().prescanOnly = prescanOnly;
    st().pause = pause;
    st().resolution = resolution;
}

void Inst_TZ6::setColorimetry(int condition, int illuminant, int observer)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().colorimetry[0] = condition;
    st().colorimetry[1] = illuminant;
    st().colorimetry[2] = observer;
}

int Inst_TZ6::setRecognition(const RecognitionRequest &request)
{
    Tz6State &s = st();
    std::lock_guard<std::mutex> g(s.lock);
    if (!request.definition || !request.patchMap) {
        if (request.mode == 0) {
            s.recognitionMode = 0;
            return s.lastResult;
        }
        return -1;
    }
    s.recognitionMode = request.mode;
    s.definition = *request.definition;
    const int count = std::clamp(request.patchMap->count, 0, kMaxPatches);
    s.patchMapFlag = request.patchMap->flag;
    s.patchMap.assign(request.patchMap->entries, request.patchMap->entries ? request.patchMap->entries + count : request.patchMap->entries);
    if (request.mode == 3) {
        s.origin[0] = s.definition.areas[0][0];
        s.origin[1] = s.definition.areas[0][1];
    } else {
        s.origin[0] = s.origin[1] = 0;
    }
    return s.lastResult;
}

int Inst_TZ6::setStartCapture()
{
    instrumentTrace(lcTz6, "setStartCapture(), SDK Status: %d\n", currentStatus());
    const int result = TZ6_StartCapture();
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().readFailed = false;
        st().lastResult = result;
        ++st().startGeneration;
        // A failed start scans nothing: "Creating scan..." would wait for ever.
        if (result == 0)
            st().sdkStatus = 3;
    }
    if (result != 0) {
        instrumentTrace(lcTz6, "Error: TZ6_StartCapture(), result=%d\n", result);
        stopMeasurement(0, 1);
    }
    return result;
}

int Inst_TZ6::startPatchRecognition()
{
    if (definitionAreas() == 0) {
        stopMeasurement(0, 4);
        setStatus(201);
        return -1;
    }
    int result;
    return startRecognition(&result) ? 0 : -1;
}

namespace {

// False when the start failed (the reader is stopped); a start made void does nothing.
bool startMeasurementNow(quint64 generation)
{
    int resolution;
    {
        std::lock_guard<std::mutex> g(st().lock);
        if (generation != st().startGeneration || st().connected != 1)
            return true;
        resolution = st().resolution;
    }
    const int result = TZ6_StartMeasurement2(resolution, 1);
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().lastResult = result;
    }
    if (result != 0) {
        instrumentTrace(lcTz6, "Error: TZ6_StartMeasurement2(), result=%d\n", result);
        stopMeasurement(0, 9);
        return false;
    }
    instrumentTrace(lcTz6, "TZ6_StartMeasurement2()\n");
    return true;
}

} // namespace

int Inst_TZ6::setStartMeasurement()
{
    int delay;
    quint64 generation;
    {
        std::lock_guard<std::mutex> g(st().lock);
        delay = st().startDelayMs;
        generation = ++st().startGeneration;
    }
    // The reader's pause before it measures passes on a timer: the window stays live,
    // and a cancel meanwhile keeps the idle reader from being started. Without an event
    // loop on this thread the start waits as it is.
    if (QAbstractEventDispatcher::instance()) {
        QTimer::singleShot(delay, [generation] { startMeasurementNow(generation); });
        return 0;
    }
    QThread::msleep(ulong(delay));
    return startMeasurementNow(generation) ? 0 : -1;
}

int Inst_TZ6::setCancelMeasurement(int flag)
{
    instrumentTrace(lcTz6, "setCancelMeasurement(), SDK Status: %d\n", currentStatus());
    {
        std::lock_guard<std::mutex> g(st().lock);
        ++st().startGeneration;
    }
    TZ6_StatusRecord record{};
    if (TZ6_GetStatus(&record) != 0)
        return -1;
    if (record.status >= 2 && record.status <= 8 && stopMeasurement(flag, 2) != 0)
        return -1;
    return 0;
}

void Inst_TZ6::setChartReaderFlag(bool flag)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().chartReaderFlag = flag;
}

int Inst_TZ6::getNetworkSettings(TZX_NetworkInfo *info)
{
    if (!info)
        return -1;
    TZ6_NetworkRecord record{};
    const int result = TZ6_GetNetworkSetting(&record);
    std::memcpy(info->ssid, record.name, sizeof record.name);
    info->ssid[sizeof record.name] = '\0';
    info->dhcp = 1;
    if (record.fixedAddress) {
        info->dhcp = 0;
        std::memcpy(info->address, record.address, 4);
        std::memcpy(info->subnetMask, record.subnetMask, 4);
        std::memcpy(info->gateway, record.gateway, 4);
    }
    return result;
}

int Inst_TZ6::setNetworkSettings(const TZX_NetworkInfo *info)
{
    if (!info)
        return -1;
    TZ6_NetworkRecord record{};
    std::memcpy(record.name, info->ssid, sizeof record.name);
    if (info->dhcp == 0) {
        record.fixedAddress = 1;
        std::memcpy(record.address, info->address, 4);
        std::memcpy(record.subnetMask, info->subnetMask, 4);
        std::memcpy(record.gateway, info->gateway, 4);
    }
    return TZ6_SetNetworkSetting(&record);
}
