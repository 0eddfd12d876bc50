// The TZ6SDK simulator: a chart reader that feeds the bench's chart, scans it at
// 300 dpi from the recognition definition's areas, recognises and measures it, and
// reports every step to the event callback from its own thread.
#include "platform/instruments/tz6sdk.h"

#include "platform/instruments/loadedtarget.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/siminternal.h"
#include "platform/instruments/simperson.h"
#include "platform/instruments/simworker.h"
#include "platform/spectral/tz6calculation.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 300;
constexpr int kMaxImageSide = 6000;

struct PatchPlace
{
    int area, row, column;
    int x, y; // centre in scan pixels
};

struct Tz6
{
    // What the SDK thread's jobs reach is made first, so that it is destroyed after
    // this object, whose worker thread ends on destruction.
    Tz6()
    {
        (void)simperson::settings();
        (void)loadedtarget::view();
        (void)simbench::measureDuration();
    }

    std::mutex lock;
    TZ6_EventHandler handler = nullptr;
    void *context = nullptr;
    bool connected = false;
    simbench::Instrument instrument;
    int32_t status = TZ6_SDK_WAIT;
    bool paperIn = false;
    // The chart as last described to the SDK (recognition definition); zero before.
    TZ6_RecognitionDefinition layout{};
    bool haveLayout = false;
    // The sheet in the reader was scanned and its patches recognised: only then is there
    // anything to measure.
    bool recognised = false;
    std::vector<PatchPlace> places;
    std::vector<uint8_t> scan;
    int scanWidth = 0;
    int scanHeight = 0;
    std::string barcodeKind, barcodePrefix, barcodeText;
    int measured = 0;
    int resolution = 1;
    bool mismatch = false;
    std::map<int, std::pair<int, int>> shifts;
    std::map<int, bool> dropped;
    int outOfChart = -1;
    bool otherComputer = false;
    int countOverride = -1;
    bool imageMismatch = false;
    std::map<std::string, TZ6_NetworkRecord> network;
    // The simulated person: the sheets of the loaded chart fed so far, the sheet in the
    // reader, since when the reader waits, patches measured in this program run.
    bool personTicking = false;
    uint64_t fedGeneration = 0;
    std::vector<int> fedSheets;
    int fedSheet = -1;
    int sheetsFed = 0;
    bool wrongChart = false;
    std::chrono::steady_clock::time_point waitingSince;
    // Until then the last sheet is still on its way out: no sheet is taken before.
    std::chrono::steady_clock::time_point ejectedAt;
    int patchesMeasured = 0;
    uint64_t epoch = 0;
    // Last member: destroyed first, so its thread ends before the state above goes.
    SimWorker worker;
};

Tz6 &sdk()
{
    static Tz6 t;
    return t;
}

bool scripted(const char *function, int32_t *result)
{
    int code;
    if (!simbench::scriptedResult(function, &code))
        return false;
    *result = code;
    return true;
}

constexpr int kPersonTickMs = 20;
void personTick();

bool isError(int32_t status)
{
    return status >= TZ6_SDK_WAIT_ERROR_COVEROPEN;
}

// Drops what is still scheduled of a run; the person goes on watching.
void endRunLocked(Tz6 &t)
{
    t.worker.clear();
    if (t.personTicking)
        t.worker.postBackground(kPersonTickMs, personTick);
}

void postStatus(int delayMs, int32_t status, int32_t count)
{
    sdk().worker.post(delayMs, [status, count] {
        Tz6 &t = sdk();
        TZ6_EventHandler h;
        void *context;
        {
            std::lock_guard<std::mutex> g(t.lock);
            // Patch counts come while the reader measures: its status stays "measuring".
            if (status != TZ6_SDK_NOTYFY_PATCHCOUNT)
                t.status = status;
            if (status == TZ6_SDK_WAIT)
                t.waitingSince = std::chrono::steady_clock::now();
            h = t.handler;
            context = t.context;
            // An error ends the run: nothing it had scheduled comes any more.
            if (isError(status))
                endRunLocked(t);
        }
        if (h)
            h(status, context, 0, count);
    });
}

// Counts afresh after the person's settings changed.
void syncEpochLocked(Tz6 &t)
{
    const uint64_t e = simperson::epoch();
    if (t.epoch != e) {
        t.epoch = e;
        t.patchesMeasured = 0;
        t.sheetsFed = 0;
    }
}

bool fed(const Tz6 &t, int sheet)
{
    return std::find(t.fedSheets.begin(), t.fedSheets.end(), sheet) != t.fedSheets.end();
}

void unfeed(Tz6 &t, int sheet)
{
    t.fedSheets.erase(std::remove(t.fedSheets.begin(), t.fedSheets.end(), sheet), t.fedSheets.end());
}

// The person at the reader: once the host program has a chart open and the reader
// waits, feeds the sheet the host waits for, each sheet of the chart once.
void personTick()
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.connected) {
        t.personTicking = false;
        return;
    }
    syncEpochLocked(t);
    if (simperson::active()) {
        const loadedtarget::View view = loadedtarget::view();
        if (view.chartGeneration != t.fedGeneration) {
            t.fedGeneration = view.chartGeneration;
            t.fedSheets.clear();
        }
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t.waitingSince).count();
        if (view.loaded && t.status == TZ6_SDK_WAIT && !t.paperIn && !fed(t, view.sheet)
            && waited >= simperson::paceMs()) {
            t.fedSheets.push_back(view.sheet);
            t.fedSheet = view.sheet;
            const int before = t.sheetsFed++;
            t.paperIn = true;
            t.wrongChart = simperson::strike(simperson::Fault::WrongChart, before);
            if (t.wrongChart)
                unfeed(t, view.sheet); // the right sheet comes once the wrong one is out
            postStatus(0, TZ6_SDK_RUN_FEED, 0);
            if (simperson::strike(simperson::Fault::Cover, before)) {
                // The cover is open: the sheet is not taken; the person closes it and
                // feeds the sheet again.
                t.paperIn = false;
                unfeed(t, view.sheet);
                postStatus(simbench::measureDuration(), TZ6_SDK_WAIT_ERROR_COVEROPEN, 0);
            } else {
                postStatus(simbench::measureDuration(), TZ6_SDK_WAIT_FEED_COMPLETION, 0);
            }
        }
    }
    t.worker.postBackground(kPersonTickMs, personTick);
}

int toPixels(int hundredthsMm)
{
    return int(int64_t(hundredthsMm) * kDpi / 2540);
}

// A layout for the bench's chart when the SDK has not been given one: one area per
// area number of the chart, 6 mm patches at a 7 mm pitch.
TZ6_RecognitionDefinition layoutOfChartLocked()
{
    TZ6_RecognitionDefinition d{};
    d.width = 21000;
    d.height = 29700;
    d.areaCount = 1;
    d.areas[0][0] = 4;
    d.areas[0][1] = 6;
    d.areas[0][2] = 24;
    d.patchCount = 24;
    d.geometry[0][0] = 1500;
    d.geometry[0][1] = 3000;
    d.geometry[0][2] = 600;
    d.geometry[0][3] = 600;
    d.geometry[0][4] = 700;
    d.geometry[0][5] = 700;
    return d;
}

std::vector<PatchPlace> placesOf(const TZ6_RecognitionDefinition &d)
{
    std::vector<PatchPlace> places;
    const int areas = std::clamp(d.areaCount, 0, TZ6_MAX_AREAS);
    for (int a = 0; a < areas; ++a) {
        const int rows = std::clamp(d.areas[a][0], 0, 10000);
        const int cols = std::clamp(d.areas[a][1], 0, 10000);
        // An area's last row may be filled only in part: the reader finds the patches
        // the area holds, row by row, not its whole grid.
        const int64_t grid = int64_t(rows) * cols;
        const int64_t held = d.areas[a][2] > 0 ? std::min<int64_t>(d.areas[a][2], grid) : grid;
        const int32_t *g = d.geometry[a];
        for (int64_t k = 0; k < held; ++k) {
            if (places.size() >= 100000)
                return places;
            PatchPlace p;
            p.area = a;
            p.row = int(k / cols);
            p.column = int(k % cols);
            p.x = toPixels(g[0] + p.column * g[4] + g[2] / 2);
            p.y = toPixels(g[1] + p.row * g[5] + g[3] / 2);
            places.push_back(p);
        }
    }
    return places;
}

void placePatchesLocked(Tz6 &t)
{
    t.places = placesOf(t.layout);
}

// The sheet in the reader as it is printed: the loaded chart's layout of that sheet,
// or, without one, the layout the reader was last given (its own before any).
TZ6_RecognitionDefinition printedSheetLocked(const Tz6 &t)
{
    loadedtarget::Layout layout;
    if (t.fedSheet < 0 || !loadedtarget::layoutOf(t.fedSheet, &layout))
        return t.layout;
    TZ6_RecognitionDefinition d{};
    d.width = layout.width;
    d.height = layout.height;
    d.areaCount = std::min<int>(int(layout.areas.size()), TZ6_MAX_AREAS);
    for (int a = 0; a < d.areaCount; ++a) {
        const loadedtarget::Layout::Area &area = layout.areas[size_t(a)];
        d.areas[a][0] = area.rows;
        d.areas[a][1] = area.columns;
        d.areas[a][2] = area.count;
        d.patchCount += area.count;
        std::copy(area.geometry, area.geometry + 6, d.geometry[a]);
    }
    return d;
}

void drawScanLocked(Tz6 &t)
{
    if (!t.haveLayout)
        t.layout = layoutOfChartLocked();
    placePatchesLocked(t);
    // The scan shows the sheet fed, whatever layout the reader was given for the sheet
    // before it.
    const TZ6_RecognitionDefinition d = printedSheetLocked(t);
    t.scanWidth = std::clamp(toPixels(d.width > 0 ? d.width : 21000), 16, kMaxImageSide);
    t.scanHeight = std::clamp(toPixels(d.height > 0 ? d.height : 29700), 16, kMaxImageSide);
    double paperBands[38];
    simmodel::reflectance(simmodel::Patch(), simmodel::M1, paperBands);
    uint8_t paper[3];
    simmodel::srgb(paperBands, paper);
    t.scan.assign(size_t(t.scanWidth) * size_t(t.scanHeight) * 3, 0);
    for (size_t i = 0; i < t.scan.size(); i += 3)
        std::memcpy(&t.scan[i], paper, 3);
    for (const PatchPlace &p : placesOf(d)) {
        const int32_t *g = d.geometry[p.area];
        const int w = std::max(1, toPixels(g[2])), h = std::max(1, toPixels(g[3]));
        double bands[38];
        simmodel::reflectance(simbench::patchAt(p.area, p.row, p.column, t.fedSheet), simmodel::M1, bands);
        uint8_t rgb[3];
        simmodel::srgb(bands, rgb);
        const int x0 = std::max(0, p.x - w / 2), y0 = std::max(0, p.y - h / 2);
        const int x1 = std::min(t.scanWidth, p.x - w / 2 + w), y1 = std::min(t.scanHeight, p.y - h / 2 + h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                std::memcpy(&t.scan[(size_t(y) * size_t(t.scanWidth) + size_t(x)) * 3], rgb, 3);
    }
}

} // namespace

namespace simbench {
namespace detail {
void loseTz6()
{
    Tz6 &t = sdk();
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return;
        t.connected = false;
        t.paperIn = false;
        t.personTicking = false;
    }
    postStatus(0, TZ6_SDK_WAIT_ERROR_COMMUNICATION, 0);
}

void resetTz6()
{
    Tz6 &t = sdk();
    t.worker.clear();
    std::lock_guard<std::mutex> g(t.lock);
    t.handler = nullptr;
    t.context = nullptr;
    t.connected = false;
    t.status = TZ6_SDK_WAIT;
    t.ejectedAt = {};
    t.paperIn = false;
    t.layout = TZ6_RecognitionDefinition{};
    t.haveLayout = false;
    t.recognised = false;
    t.places.clear();
    t.scan.clear();
    t.scanWidth = t.scanHeight = 0;
    t.barcodeKind.clear();
    t.barcodePrefix.clear();
    t.barcodeText.clear();
    t.measured = 0;
    t.resolution = 1;
    t.mismatch = false;
    t.shifts.clear();
    t.dropped.clear();
    t.outOfChart = -1;
    t.otherComputer = false;
    t.countOverride = -1;
    t.imageMismatch = false;
    t.network.clear();
    t.personTicking = false;
    t.fedGeneration = 0;
    t.fedSheets.clear();
    t.fedSheet = -1;
    t.sheetsFed = 0;
    t.wrongChart = false;
    t.patchesMeasured = 0;
}
} // namespace detail

void tz6SetBarcode(const std::string &kind, const std::string &prefix, const std::string &text)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.barcodeKind = kind;
    t.barcodePrefix = prefix;
    t.barcodeText = text;
}

void tz6InsertChart()
{
    // A sheet put in while the last one is still being ejected is drawn in once the
    // reader waits again, as a real reader does: its feed never comes before that wait.
    int ejecting = 0;
    {
        Tz6 &t = sdk();
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return;
        t.paperIn = true;
        const auto now = std::chrono::steady_clock::now();
        if (t.ejectedAt > now)
            ejecting = int(std::chrono::ceil<std::chrono::milliseconds>(t.ejectedAt - now).count());
    }
    postStatus(ejecting, TZ6_SDK_RUN_FEED, 0);
    postStatus(ejecting + simbench::measureDuration(), TZ6_SDK_WAIT_FEED_COMPLETION, 0);
}

void tz6Status(int status, int count)
{
    postStatus(0, status, count);
}

void tz6SetRecognitionMismatch(bool mismatch)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.mismatch = mismatch;
}

void tz6ShiftMeasurePoint(int index, int dx, int dy)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.shifts[index] = {dx, dy};
}

void tz6DropMeasurePoint(int index)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.dropped[index] = true;
}

void tz6SetOutOfChartIndex(int index)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.outOfChart = index;
}

void tz6SetOtherComputer(bool holds)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.otherComputer = holds;
}

bool tz6WaitUntilQuiet(int timeoutMs)
{
    return sdk().worker.waitUntilQuiet(timeoutMs);
}

void tz6SetImageSizeMismatch(bool mismatch)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.imageMismatch = mismatch;
}

void tz6SetPatchCountOverride(int count)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.countOverride = count;
}

} // namespace simbench

extern "C" {

int32_t TZ6_GetDeviceList(TZ6_DeviceRecord *list, int32_t *count, const int32_t *capacity)
{
    int32_t result;
    if (scripted("TZ6_GetDeviceList", &result))
        return result;
    if (!list || !count || !capacity)
        return TZ6_ERR_ARGUMENT;
    const std::vector<simbench::Instrument> found = simbench::instruments(simbench::ChartReader);
    const int32_t n = std::min<int32_t>(int32_t(found.size()), std::max(*capacity, 0));
    for (int32_t i = 0; i < n; ++i) {
        std::memset(&list[i], 0, sizeof list[i]);
        // The port is the kind of connection (1 USB), not a running number.
        list[i].port = found[size_t(i)].port;
        std::strncpy(list[i].name, found[size_t(i)].name.c_str(), sizeof list[i].name - 1);
        const std::string &s = found[size_t(i)].serial;
        std::memcpy(list[i].serial, s.data(), std::min<size_t>(8, s.size()));
    }
    *count = n;
    return TZ6_OK;
}

int32_t TZ6_RegisterDeviceEventHandler(TZ6_EventHandler handler, void *context)
{
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    t.handler = handler;
    t.context = context;
    return TZ6_OK;
}

int32_t TZ6_Connect(const TZ6_DeviceRecord *device, const char *computerName)
{
    (void)computerName;
    int32_t result = TZ6_OK;
    if (scripted("TZ6_Connect", &result) && result != TZ6_RECERTIFY)
        return result;
    if (!device)
        return TZ6_ERR_ARGUMENT;
    char name[33] = {};
    std::memcpy(name, device->name, sizeof device->name);
    for (const simbench::Instrument &i : simbench::instruments(simbench::ChartReader)) {
        if (i.name != name)
            continue;
        bool other;
        {
            Tz6 &t = sdk();
            std::lock_guard<std::mutex> g(t.lock);
            t.connected = true;
            t.instrument = i;
            t.paperIn = false;
            t.measured = 0;
            t.wrongChart = false;
            other = t.otherComputer;
            if (!t.personTicking) {
                t.personTicking = true;
                t.worker.postBackground(kPersonTickMs, personTick);
            }
        }
        postStatus(0, other ? TZ6_SDK_WAIT_NO_AUTHORITY : TZ6_SDK_WAIT, 0);
        // A reader whose calibration check failed is connected but due for recertification.
        if (result == TZ6_OK && simperson::strike(simperson::Fault::Calibration, 0))
            result = TZ6_RECERTIFY;
        return result;
    }
    return TZ6_ERR_CONNECT;
}

int32_t TZ6_Disconnect()
{
    Tz6 &t = sdk();
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        t.connected = false;
        t.paperIn = false;
        t.personTicking = false;
    }
    // A disconnected reader sends nothing more: events still pending from its last run
    // would otherwise reach the next connection.
    t.worker.clear();
    return TZ6_OK;
}

int32_t TZ6_GetStatus(TZ6_StatusRecord *status)
{
    int32_t result;
    if (scripted("TZ6_GetStatus", &result))
        return result;
    if (!status)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.connected)
        return TZ6_ERR_NOT_CONNECTED;
    std::memset(status, 0, sizeof *status);
    status->status = t.status;
    status->paperIn = t.paperIn ? 1 : 0;
    return TZ6_OK;
}

int32_t TZ6_StartCapture()
{
    int32_t result;
    if (scripted("TZ6_StartCapture", &result))
        return result;
    Tz6 &t = sdk();
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        if (!t.paperIn)
            return TZ6_ERR_STATE;
        drawScanLocked(t);
        t.measured = 0;
        t.recognised = false;
    }
    postStatus(0, TZ6_SDK_RUN_PREMEASURE, 0);
    postStatus(simbench::measureDuration(), TZ6_SDK_WAIT_CAPTURE_COMPLETION, 0);
    return TZ6_OK;
}

int32_t TZ6_GetCaptureResult(int32_t *barcodeStatus, TZ6_BarcodeData *barcode, uint32_t *imageSize, TZ6_Image *image)
{
    int32_t result;
    if (scripted("TZ6_GetCaptureResult", &result))
        return result;
    if (!barcodeStatus || !barcode || !imageSize)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (t.scan.empty())
        return TZ6_ERR_NO_DATA;
    std::memset(barcode, 0, sizeof *barcode);
    *barcodeStatus = t.barcodeKind.empty() ? 1 : 0;
    if (!t.barcodeKind.empty()) {
        std::memcpy(barcode->kind, t.barcodeKind.data(), std::min<size_t>(4, t.barcodeKind.size()));
        std::memcpy(barcode->prefix, t.barcodePrefix.data(), std::min<size_t>(4, t.barcodePrefix.size()));
        // The bench may script a text that fills the field without a terminating zero.
        std::memcpy(barcode->text, t.barcodeText.data(), std::min(sizeof barcode->text, t.barcodeText.size()));
    }
    if (!image) {
        *imageSize = uint32_t(t.scan.size());
        return TZ6_OK;
    }
    if (!image->pixels)
        return TZ6_ERR_ARGUMENT;
    const size_t n = std::min<size_t>(*imageSize, t.scan.size());
    std::memcpy(image->pixels, t.scan.data(), n);
    image->width = t.scanWidth + (t.imageMismatch ? 1 : 0);
    image->height = t.scanHeight;
    image->bitsPerPixel = 24;
    *imageSize = uint32_t(n);
    return TZ6_OK;
}

int32_t TZ6_StartPatchRecognition(int32_t mode, const TZ6_RecognitionDefinition *definition, const TZ6_PatchMap *map,
                                  int32_t originX, int32_t originY)
{
    (void)mode;
    (void)map;
    (void)originX;
    (void)originY;
    int32_t result;
    if (scripted("TZ6_StartPatchRecognition", &result))
        return result;
    if (!definition)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    bool wrong;
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        if (t.scan.empty())
            return TZ6_ERR_STATE;
        t.layout = *definition;
        t.haveLayout = true;
        placePatchesLocked(t);
        t.recognised = !t.wrongChart;
        wrong = t.wrongChart;
        t.wrongChart = false;
    }
    postStatus(0, TZ6_SDK_RUN_PATCHRECOG, 0);
    // Another chart than the one described: its patches are not where they should be.
    postStatus(simbench::measureDuration(), wrong ? TZ6_SDK_WAIT_ERROR_PREMEASURE : TZ6_SDK_WAIT_PATCHRECOG_COMPLETION, 0);
    return TZ6_OK;
}

int32_t TZ6_GetPatchRecognitionResult2(int32_t *reliability, int32_t reserved, TZ6_ChartCoordinate *coordinate)
{
    (void)reserved;
    int32_t result;
    if (scripted("TZ6_GetPatchRecognitionResult2", &result))
        return result;
    if (!reliability || !coordinate)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.haveLayout)
        return TZ6_ERR_NO_DATA;
    *coordinate = t.layout;
    coordinate->patchCount = int32_t(t.places.size());
    if (t.mismatch && coordinate->patchCount > 0)
        --coordinate->patchCount;
    *reliability = t.mismatch ? 40 : 95;
    return TZ6_OK;
}

int32_t TZ6_GetMeasurePoint(TZ6_PatchMeasurePoint *points, int32_t count)
{
    int32_t result;
    if (scripted("TZ6_GetMeasurePoint", &result))
        return result;
    if (!points || count < 0)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    const int32_t n = std::min<int32_t>(count, int32_t(t.places.size()));
    for (int32_t i = 0; i < n; ++i) {
        const PatchPlace &p = t.places[size_t(i)];
        points[i] = TZ6_PatchMeasurePoint{p.x, p.y, p.area, p.row, p.column};
        auto s = t.shifts.find(i);
        if (s != t.shifts.end()) {
            points[i].x += s->second.first;
            points[i].y += s->second.second;
        }
        if (t.dropped.count(i))
            points[i].x = points[i].y = -1;
    }
    return TZ6_OK;
}

int32_t TZ6_GetPremeasurementError()
{
    int32_t result;
    if (scripted("TZ6_GetPremeasurementError", &result))
        return result;
    return 0;
}

int32_t TZ6_StartMeasurement2(int32_t resolution, int32_t flag)
{
    (void)flag;
    int32_t result;
    if (scripted("TZ6_StartMeasurement2", &result))
        return result;
    Tz6 &t = sdk();
    int patches, over, before;
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        // No sheet in the reader, or none recognised: nothing is measured, least of all
        // under a grid the reader made up for itself.
        if (!t.paperIn || !t.recognised || t.places.empty())
            return TZ6_ERR_STATE;
        t.resolution = resolution;
        t.measured = 0;
        syncEpochLocked(t);
        patches = int(t.places.size());
        over = t.countOverride;
        before = t.patchesMeasured;
    }
    // A fault of the person's settings that falls into this sheet: the run ends there,
    // with what was measured before it readable.
    int stopAt = patches;
    simperson::Fault fault = simperson::Fault::None;
    for (simperson::Fault f : {simperson::Fault::ReadFail, simperson::Fault::Cable}) {
        const int at = simperson::pendingAt(f);
        if (at >= 0 && at - before < stopAt && simperson::active()) {
            stopAt = std::max(0, at - before);
            fault = f;
        }
    }
    const int duration = simbench::measureDuration();
    postStatus(0, TZ6_SDK_RUN_MEASURE, 0);
    // Counts arrive in steps of about a sheet's row; the reader never reports a
    // patch before its data can be read.
    const int step = std::max(1, patches / 50);
    for (int done = step; done < stopAt + step; done += step) {
        const int n = std::min(done, stopAt);
        // A scripted count above the chart comes with the last step, when every patch
        // can be read: the reader must bound it, not race the measurement.
        sdk().worker.post(duration * n / patches, [n, over, patches] {
            Tz6 &s = sdk();
            TZ6_EventHandler h;
            void *context;
            {
                std::lock_guard<std::mutex> g(s.lock);
                s.measured = n;
                h = s.handler;
                context = s.context;
            }
            if (h)
                h(TZ6_SDK_NOTYFY_PATCHCOUNT, context, 0, over >= 0 && n == patches ? over : n);
        });
    }
    if (fault == simperson::Fault::None) {
        sdk().worker.post(duration, [patches] {
            Tz6 &s = sdk();
            std::lock_guard<std::mutex> g(s.lock);
            s.patchesMeasured += patches;
        });
        postStatus(duration, TZ6_SDK_WAIT_MEASURE_COMPLETION, 0);
        return TZ6_OK;
    }
    const int at = before + stopAt;
    // The fault belongs to the person's settings of now: a sheet still running when
    // they change (a new run, another instrument given the same fault) strikes nothing.
    const uint64_t epoch = simperson::epoch();
    sdk().worker.post(duration * stopAt / patches + duration / 4, [fault, at, stopAt, epoch] {
        if (!simperson::strike(fault, at, epoch))
            return;
        Tz6 &s = sdk();
        {
            std::lock_guard<std::mutex> g(s.lock);
            s.patchesMeasured += stopAt;
            if (fault == simperson::Fault::Cable) {
                // The cable is pulled: the reader is gone until it is connected again.
                s.connected = false;
                s.paperIn = false;
                s.personTicking = false;
            }
        }
        postStatus(0, fault == simperson::Fault::Cable ? TZ6_SDK_WAIT_ERROR_COMMUNICATION : TZ6_SDK_WAIT_ERROR_MEASURE, 0);
    });
    return TZ6_OK;
}

int32_t TZ6_StopMeasurement(const uint8_t *flag)
{
    if (!flag)
        return TZ6_ERR_ARGUMENT;
    int32_t result;
    if (scripted("TZ6_StopMeasurement", &result))
        return result;
    Tz6 &t = sdk();
    // The flag tells the reader why it is stopped; whatever it is, a running step stops.
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        if (t.status < TZ6_SDK_RUN_FEED || t.status > TZ6_SDK_RUN_MEASURE)
            return TZ6_OK;
    }
    t.worker.clear();
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (t.personTicking)
            t.worker.postBackground(kPersonTickMs, personTick);
    }
    postStatus(0, TZ6_SDK_WAIT_CANCEL_COMPLETION, 0);
    return TZ6_OK;
}

int32_t TZ6_ExitMeasurement(const int32_t *value, int32_t reserved)
{
    (void)value;
    (void)reserved;
    Tz6 &t = sdk();
    const int ejectMs = std::max(300, simbench::measureDuration());
    {
        std::lock_guard<std::mutex> g(t.lock);
        if (!t.connected)
            return TZ6_ERR_NOT_CONNECTED;
        t.paperIn = false;
        t.recognised = false;
        t.ejectedAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(ejectMs);
    }
    // The chart is ejected before the reader waits again.
    postStatus(ejectMs, TZ6_SDK_WAIT, 0);
    return TZ6_OK;
}

int32_t TZ6_GetData(int32_t position[3], float *values, int32_t count, const TZ6_DataRequest *request)
{
    int32_t result;
    if (scripted("TZ6_GetData", &result))
        return result;
    if (!position || !values || !request || count <= 0)
        return TZ6_ERR_ARGUMENT;
    PatchPlace place;
    bool outside;
    int sheet;
    {
        Tz6 &t = sdk();
        std::lock_guard<std::mutex> g(t.lock);
        if (request->index < 0 || request->index >= t.measured || request->index >= int(t.places.size()))
            return TZ6_ERR_NO_DATA;
        place = t.places[size_t(request->index)];
        outside = request->index == t.outOfChart;
        sheet = t.fedSheet;
    }
    float raw[152];
    // The same patch reads the same each time it is asked for.
    simmodel::rawRecord(simbench::patchAt(place.area, place.row, place.column, sheet), 0xC0FFEEull + uint64_t(request->index), raw);
    int32_t inCount = 152, outCount = count;
    const int32_t calc = TZ6_CalculateData(values, &outCount, raw, &inCount);
    if (calc != TZ6_CALC_OK)
        return TZ6_ERR_ARGUMENT;
    position[0] = outside ? 99 : place.area;
    position[1] = place.row;
    position[2] = place.column;
    return TZ6_OK;
}

int32_t TZ6_GetNetworkSetting(TZ6_NetworkRecord *record)
{
    int32_t result;
    if (scripted("TZ6_GetNetworkSetting", &result))
        return result;
    if (!record)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.connected)
        return TZ6_ERR_NOT_CONNECTED;
    auto it = t.network.find(t.instrument.serial);
    if (it == t.network.end()) {
        TZ6_NetworkRecord d{};
        std::strncpy(d.name, "TZ6-LAB", sizeof d.name);
        it = t.network.emplace(t.instrument.serial, d).first;
    }
    *record = it->second;
    return TZ6_OK;
}

int32_t TZ6_SetNetworkSetting(const TZ6_NetworkRecord *record)
{
    int32_t result;
    if (scripted("TZ6_SetNetworkSetting", &result))
        return result;
    if (!record)
        return TZ6_ERR_ARGUMENT;
    Tz6 &t = sdk();
    std::lock_guard<std::mutex> g(t.lock);
    if (!t.connected)
        return TZ6_ERR_NOT_CONNECTED;
    t.network[t.instrument.serial] = *record;
    return TZ6_OK;
}

} // extern "C"
