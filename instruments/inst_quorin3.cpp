#include "instruments/inst_quorin3.h"
#include "instruments/instrumentactivity.h"

#include "instruments/instrumenttrace.h"
#include "platform/instruments/loadedtarget.h"

#include <QElapsedTimer>
#include <mutex>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// More patches than any strip holds; a count above it is the SDK's error.
constexpr int kMaxResults = 4096;

struct Quorin3State
{
    std::mutex lock;
    int eventQueue[4] = {0, 0, 0, 0};
    int queueLength = 0;
    int lastEvent = 0;
    int lastEventValue = 0;
    quint64 eventSerial = 0;
    int measureInfo = 0;
    int mode = 0;
    int resultCount = 0;
    bool holdResults = false;
    int geometry[3] = {0, 0, 0};
    // Where the reading being handed out was taken: the host may move on while its
    // results are taken one by one.
    int readingPlace[3] = {0, 0, 0};
    std::vector<std::vector<float>> spectralData;
    std::vector<std::vector<float>> colorData;
    // Rows of the results above handed out so far. A reading that completes while
    // they are being handed out (the person measured the next strip before the host
    // had taken the last one) waits here until the last row is taken, instead of
    // replacing what is being read.
    int rowsHandedOut = 0;
    bool pendingHeld = false;
    std::vector<std::vector<float>> pendingSpectral;
    std::vector<std::vector<float>> pendingColour;
    int pendingInfo = 0;
    int disconnectWaitMs = 20000;
    int userIlluminantWaitMs = 60000;
};

Quorin3State &st()
{
    static Quorin3State s;
    return s;
}

// The events that end a reading or the instrument's use without results.
bool failureEvent(int code)
{
    return code == TZX_EVENT_MEASURE_FAILED || code == TZX_EVENT_NO_RESPONSE || code == TZX_EVENT_DISCONNECTED
           || code == TZX_EVENT_CALIBRATION_FAILED;
}

bool handingOutLocked(const Quorin3State &s)
{
    return s.rowsHandedOut > 0 && s.rowsHandedOut < s.resultCount;
}

// A completed reading's results, handed out from the first row on.
void takeResultsLocked(Quorin3State &s, std::vector<std::vector<float>> spectra, std::vector<std::vector<float>> colours, int info)
{
    s.spectralData = std::move(spectra);
    s.colorData = std::move(colours);
    s.measureInfo = info;
    s.resultCount = int(s.spectralData.size());
    s.rowsHandedOut = 0;
}

// No results, none waiting.
void dropResultsLocked(Quorin3State &s)
{
    s.resultCount = 0;
    s.rowsHandedOut = 0;
    s.pendingHeld = false;
    s.pendingSpectral.clear();
    s.pendingColour.clear();
}

TZX_MeasureRequest requestFor(int kind)
{
    TZX_MeasureRequest r;
    std::memset(&r, 0, sizeof r);
    r.version = 1;
    r.type = 2;
    r.dataKind = kind;
    return r;
}

// Fetches the data of a completed measurement from the SDK (on the SDK's thread,
// without the module lock: the SDK may take its own).
bool fetch(int mode, std::vector<std::vector<float>> *spectra, std::vector<std::vector<float>> *colours, int *info)
{
    TZX_MeasureRequest request = requestFor(mode == 2 ? TZX_DATA_AMBIENT : mode == 3 ? TZX_DATA_EMISSIVE : TZX_DATA_REFLECTANCE);
    int32_t count = 0;
    int32_t information = 0;
    if (TZX_GetMeasureData(nullptr, &count, &information, 0, &request) < 0 || count <= 0)
        return false;
    count = std::min(count, kMaxResults);
    const uint32_t length = mode >= 2 ? 75 : 152;
    spectra->assign(size_t(count), std::vector<float>(length, -1.0f));
    auto entries = std::vector<TZX_MeasureDataEntry>(size_t(count));
    for (int i = 0; i < count; ++i)
        entries[size_t(i)] = TZX_MeasureDataEntry{(*spectra)[size_t(i)].data(), length};
    int32_t got = count;
    if (TZX_GetMeasureData(entries.data(), &got, &information, count, &request) < 0)
        return false;
    got = std::clamp(got, 0, count);
    request.dataKind = TZX_DATA_XYZ;
    colours->assign(size_t(got), std::vector<float>(3, 0.0f));
    for (int i = 0; i < got; ++i)
        entries[size_t(i)] = TZX_MeasureDataEntry{(*colours)[size_t(i)].data(), 3};
    int32_t gotColours = got;
    if (TZX_GetMeasureData(entries.data(), &gotColours, &information, got, &request) < 0)
        return false;
    got = std::min(got, std::clamp(gotColours, 0, got));
    spectra->resize(size_t(got));
    colours->resize(size_t(got));
    *info = information;
    return got > 0;
}

} // namespace

void Inst_QUORIN3::setWaitLimits(int disconnectMs, int userIlluminantMs)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().disconnectWaitMs = disconnectMs;
    st().userIlluminantWaitMs = userIlluminantMs;
}

void Inst_QUORIN3::onDeviceEvent(int32_t code, int64_t data, int32_t value)
{
    const instrumentactivity::Note note;
    Quorin3State &s = st();
    int mode;
    {
        std::lock_guard<std::mutex> g(s.lock);
        mode = s.mode;
    }
    // The data of a completed measurement are fetched before the event is published, so
    // that the polling thread sees code 3 together with its results.
    std::vector<std::vector<float>> spectra, colours;
    int info = 0;
    const bool fetched = code == TZX_EVENT_MEASURE_COMPLETE && fetch(mode, &spectra, &colours, &info);

    std::lock_guard<std::mutex> g(s.lock);
    if (code != s.lastEvent && s.queueLength < 4)
        s.eventQueue[s.queueLength++] = code;
    else if (code != s.lastEvent && failureEvent(code))
        s.eventQueue[s.queueLength - 1] = code; // a failure is never dropped: it takes the newest place
    s.lastEvent = code;
    s.lastEventValue = value;
    ++s.eventSerial;
    switch (code) {
    case TZX_EVENT_MEASURE_COMPLETE:
        instrumentTrace(lcQuorin3, "eEventCode_MeasureComplete %lld\n", static_cast<long long>(data));
        if (fetched && handingOutLocked(s)) {
            s.pendingSpectral = std::move(spectra);
            s.pendingColour = std::move(colours);
            s.pendingInfo = info;
            s.pendingHeld = true;
        } else if (fetched) {
            takeResultsLocked(s, std::move(spectra), std::move(colours), info);
        }
        break;
    case TZX_EVENT_MEASURING:
        // The results being handed out stay until their last row is taken.
        if (!handingOutLocked(s)) {
            s.measureInfo = 0;
            s.resultCount = 0;
        }
        break;
    case TZX_EVENT_NO_RESPONSE:
    case TZX_EVENT_DISCONNECTED:
        s.measureInfo = 0;
        dropResultsLocked(s);
        break;
    case TZX_EVENT_MEASURE_WAIT:
        instrumentTrace(lcQuorin3, "eEventCode_MeasureWait\n");
        break;
    case TZX_EVENT_MEASURE_FAILED:
        instrumentTrace(lcQuorin3, "eEventCode_MeasureFailed\n");
        break;
    case TZX_EVENT_CALIBRATION_START:
        instrumentTrace(lcQuorin3, "Starting calibration\n");
        break;
    case TZX_EVENT_CALIBRATION_OK:
        instrumentTrace(lcQuorin3, "Calibration Ok\n");
        break;
    case TZX_EVENT_CALIBRATION_FAILED:
        instrumentTrace(lcQuorin3, "Calibration failed\n");
        break;
    default:
        break;
    }
}

int Inst_QUORIN3::connectDevice(DeviceConnectParams params)
{
    // A new connection knows nothing of the last one: until the instrument's first
    // event arrives, the state is Standby, not whatever the last connection ended with
    // (a pulled cable would read as this connection lost at once).
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().queueLength = 0;
        st().lastEvent = 0;
        st().lastEventValue = 0;
        dropResultsLocked(st());
        st().measureInfo = 0;
    }
    const int registered = TZX_RegisterDeviceEventHandler(&Inst_QUORIN3::onDeviceEvent);
    if (registered != 0)
        return registered;
    TZX_PortRecord port;
    std::memset(&port, 0, sizeof port);
    port.port = params.port != 0 ? 1 : 0;
    std::memcpy(port.name, params.name, sizeof params.name);
    const int connected = TZX_Connect(&port, 10);
    if (connected < 0)
        return connected;
    char name[33] = {};
    std::memcpy(name, params.name, sizeof params.name);
    instrumentTrace(lcQuorin3, "Connected to %s\n", name);
    const uint8_t sound = 1;
    TZX_SetSoundSetting(&sound, 1);
    return TZX_SetCalibration(0);
}

int Inst_QUORIN3::disconnectDevice()
{
    Quorin3State &s = st();
    instrumentTrace(lcQuorin3, "Disconnect\n");
    int result = TZX_Disconnect();
    if (result == TZX_ERR_MEASURING) {
        int limit;
        {
            std::lock_guard<std::mutex> g(s.lock);
            instrumentTrace(lcQuorin3, "Faile to disconnect, wait for finising measurement [status=%d]", s.lastEvent);
            limit = s.disconnectWaitMs;
        }
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limit) {
            {
                std::lock_guard<std::mutex> g(s.lock);
                if (s.lastEvent != TZX_EVENT_MEASURING)
                    break;
            }
            QThread::msleep(100);
        }
        result = TZX_Disconnect();
        instrumentTrace(lcQuorin3, "Retry disconnect [result=%d]", result);
    }
    {
        std::lock_guard<std::mutex> g(s.lock);
        dropResultsLocked(s);
        s.queueLength = 0;
    }
    instrumentTrace(lcQuorin3, "Disconnect result%d\n", result);
    TZX_RegisterDeviceEventHandler(nullptr);
    return 0;
}

int Inst_QUORIN3::calibrate()
{
    int mode;
    {
        std::lock_guard<std::mutex> g(st().lock);
        mode = st().mode;
    }
    instrumentTrace(lcQuorin3, "Calibrating mode %d\n", mode);
    const int type = mode <= 1 ? 0 : mode - 1;
    instrumentTrace(lcQuorin3, "Calibrating type %d\n", type);
    TZX_StopMeasurement();
    const int calibrated = TZX_Calibration(type);
    if (calibrated < 0)
        instrumentTrace(lcQuorin3, "Calibration failed with error %d\n", calibrated);
    const TZX_MeasureCondition condition{mode, 0};
    const int result = TZX_SetMeasureCondition(&condition);
    instrumentTrace(lcQuorin3, "Setting measure condition, error %d\n", result);
    // The measuring mode is set either way; a failed calibration is still a failure.
    return calibrated < 0 ? calibrated : result;
}

void Inst_QUORIN3::setMode(int reserve, int spot, int calib)
{
    instrumentTrace(lcQuorin3, "reserve %d, spot %d, calib %d\n", reserve, spot, calib);
    const int mode = calib != 0 ? calib + 1 : 1 - spot;
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().mode = mode;
        dropResultsLocked(st());
    }
    TZX_StopMeasurement();
    const TZX_MeasureCondition condition{mode, 0};
    const int result = TZX_SetMeasureCondition(&condition);
    if (result < 0)
        instrumentTrace(lcQuorin3, "Error %d setting mode %d\n", result, mode);
}

void Inst_QUORIN3::setGeometry(int area, int row, int column)
{
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().geometry[0] = area;
        st().geometry[1] = row;
        st().geometry[2] = column;
    }
    // Where the next reading belongs; only the simulated instrument has a use for it.
    loadedtarget::setPosition(area, row, column);
}

void Inst_QUORIN3::setHoldResults(bool hold)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().holdResults = hold;
}

int Inst_QUORIN3::getStatus(int *count)
{
    Quorin3State &s = st();
    std::lock_guard<std::mutex> g(s.lock);
    if (count)
        *count = s.holdResults ? 0 : s.resultCount;
    // A queued failure is taken first: taken newest first as the rest, it would lie
    // under the events of the strip the person tried again after it, which the polling
    // hands on meanwhile, and an unattended run would measure on instead of ending.
    for (int i = s.queueLength - 1; i >= 0; --i) {
        if (!failureEvent(s.eventQueue[i]))
            continue;
        const int failure = s.eventQueue[i];
        std::copy(s.eventQueue + i + 1, s.eventQueue + s.queueLength, s.eventQueue + i);
        --s.queueLength;
        return failure;
    }
    if (s.queueLength > 0)
        return s.eventQueue[--s.queueLength];
    return s.lastEvent;
}

std::optional<MeasResult> Inst_QUORIN3::getMeasResult(int row)
{
    Quorin3State &s = st();
    std::lock_guard<std::mutex> g(s.lock);
    if (s.spectralData.empty() || s.colorData.empty() || row < 0 || row >= s.resultCount
        || row >= int(s.spectralData.size()) || row >= int(s.colorData.size()))
        return std::nullopt;
    const std::vector<float> &spectrum = s.spectralData[size_t(row)];
    const std::vector<float> &colour = s.colorData[size_t(row)];
    if (spectrum.empty() || colour.size() < 3)
        return std::nullopt;
    MeasResult r;
    if (s.mode >= 2) {
        r.raw.fill(-1.0f);
        std::copy_n(spectrum.begin(), std::min<size_t>(75, spectrum.size()), r.raw.begin() + 76);
    } else {
        std::copy_n(spectrum.begin(), std::min<size_t>(152, spectrum.size()), r.raw.begin());
    }
    r.X = colour[0];
    r.Y = colour[1];
    r.Z = colour[2];
    if (row == 0)
        std::copy_n(s.geometry, 3, s.readingPlace);
    r.index = row;
    r.area = s.readingPlace[0];
    r.row = s.readingPlace[1];
    r.column = s.mode == 1 ? row : s.readingPlace[2];
    s.rowsHandedOut = std::max(s.rowsHandedOut, row + 1);
    // Each result is read once: the buffers go after the last one, and a reading that
    // completed meanwhile takes their place.
    if (row == s.resultCount - 1) {
        for (auto &v : s.spectralData)
            v = std::vector<float>();
        for (auto &v : s.colorData)
            v = std::vector<float>();
        if (s.pendingHeld) {
            takeResultsLocked(s, std::move(s.pendingSpectral), std::move(s.pendingColour), s.pendingInfo);
            s.pendingHeld = false;
            s.pendingSpectral.clear();
            s.pendingColour.clear();
        }
    }
    return r;
}

bool Inst_QUORIN3::answers()
{
    TZX_DeviceInfo info{};
    return TZX_GetDeviceInfo(&info) == TZX_OK;
}

int Inst_QUORIN3::getEventValue()
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().lastEventValue;
}

int Inst_QUORIN3::performUserIlluminantMeasurement()
{
    Quorin3State &s = st();
    quint64 serial;
    int limit;
    {
        std::lock_guard<std::mutex> g(s.lock);
        instrumentTrace(lcQuorin3, "performUserIlluminantMeasurement, mode: %d\n", s.mode);
        serial = s.eventSerial;
        limit = s.userIlluminantWaitMs;
    }
    TZX_StartMeasurement();
    // Waits until the instrument, after some event of this measurement, waits again;
    // an instrument that never answers ends the wait with a failure.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < limit) {
        QThread::msleep(100);
        std::lock_guard<std::mutex> g(s.lock);
        if (s.eventSerial != serial && s.lastEvent == TZX_EVENT_MEASURE_WAIT)
            return 0;
    }
    return -1;
}

int Inst_QUORIN3::getNetworkSettings(TZX_NetworkInfo *info)
{
    return TZX_GetNetworkInfo(info);
}

int Inst_QUORIN3::setNetworkSettings(const TZX_NetworkInfo *info)
{
    return TZX_SetNetworkInfo(info);
}
