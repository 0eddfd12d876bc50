#include "instruments/inst_tz4.h"
#include "instruments/instrumentactivity.h"

#include "core/qstables.h"
#include "instruments/instrumenttrace.h"
#include "platform/instruments/libqmapi.h"
#include "platform/instruments/loadedtarget.h"

#include <algorithm>
#include <mutex>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <vector>

namespace {

struct Tz4State
{
    std::mutex lock;
    DI_HANDLE device = nullptr;
    int state = 0;
    int resultCount = 0;
    int mode = 0;
    bool buttonWasPressed = false;
    int colorimetry[3] = {1, 2, 0};
    int geometry[3] = {0, 0, 0};
    // Where the reading being handed out was taken: the host may move on while its
    // results are taken one by one.
    int readingPlace[3] = {0, 0, 0};
    int tickMs = 500;
    // Ticks since a passing state (9, 10, 11) was entered and whether the polling
    // thread has seen it: the state is left only after it was seen (or after a few
    // ticks without a poller), so a failure is never lost between two polls.
    bool stateSeen = false;
    int ticksInState = 0;
    // The state was set by the polling thread itself (a failed read while it hands on a
    // strip): it polls again once the strip is handed on, however long the receivers
    // take, so the state waits for it without the tick limit.
    bool pollerWillLook = false;
};

Tz4State &st()
{
    static Tz4State s;
    return s;
}

// Read by the polling thread while a tick runs on the GUI thread.
std::atomic<int> busy{0};
QTimer *timer = nullptr;

void setState(int state)
{
    const instrumentactivity::Note note;
    std::lock_guard<std::mutex> g(st().lock);
    if (st().state != state) {
        st().stateSeen = false;
        st().ticksInState = 0;
        st().pollerWillLook = false;
    }
    st().state = state;
}

// A call the instrument did not answer: an unplugged one is disconnected (as the
// window says of a pulled cable), any other failure an SDK error to recover from.
void setFailed(int32_t result)
{
    setState(result == DI_LOST ? 0 : 11);
}

} // namespace

void Inst_TZ4::setTickInterval(int ms)
{
    std::lock_guard<std::mutex> g(st().lock);
    st().tickMs = ms;
}

Inst_TZ4::Inst_TZ4() = default;

Inst_TZ4::~Inst_TZ4()
{
    busy = 1;
    if (timer) {
        timer->stop();
        delete timer;
        timer = nullptr;
    }
}

int Inst_TZ4::connectDevice(DeviceConnectParams params)
{
    Tz4State &s = st();
    // An instrument still open from the last connection (an SDK error leaves it open)
    // is let go first: the enumeration skips open instruments, so it could never be
    // found again.
    DI_HANDLE previous;
    {
        std::lock_guard<std::mutex> g(s.lock);
        previous = s.device;
        s.device = nullptr;
    }
    if (previous) {
        const int32_t release = 0;
        DISetProperty(previous, DI_PROP_ENGAGE, &release);
        DICloseDevice(previous);
    }
    setState(2);
    char serialText[9] = {};
    std::memcpy(serialText, params.serial, sizeof params.serial);
    const unsigned long wanted = std::strtoul(serialText, nullptr, 10);
    std::vector<DI_HANDLE> examined;
    DI_HANDLE found = nullptr;
    int result = 0;
    for (int i = 0; i < maxExamined; ++i) {
        DI_HANDLE h = nullptr;
        result = DIEnumDevice(&h);
        if (result != 0)
            break;
        examined.push_back(h);
        const int32_t engage = 1;
        result = DISetProperty(h, DI_PROP_ENGAGE, &engage);
        if (result != 0)
            break;
        DI_DeviceInfo info{};
        if (DIGetDevInfo(h, &info) == 0 && info.serial == wanted) {
            found = h;
            break;
        }
        const int32_t release = 0;
        DISetProperty(h, DI_PROP_ENGAGE, &release);
    }
    for (DI_HANDLE h : examined) {
        if (h == found)
            continue;
        const int32_t release = 0;
        DISetProperty(h, DI_PROP_ENGAGE, &release);
        DICloseDevice(h);
    }
    int mode = isDevice(params.deviceType, DeviceType::Tz4) ? 1 : 0;
    {
        std::lock_guard<std::mutex> g(s.lock);
        s.device = found;
        s.state = 3;
        s.mode = mode;
        s.resultCount = 0;
    }
    busy = 0;
    if (isDevice(params.deviceType, DeviceType::Tz4))
        instrumentTrace(lcTz4, "reserve %d, spot %d, calib %d\n", 0, 0, 0);
    else
        instrumentTrace(lcTz4, "reserve %d, spot %d, calib %d\n", 0, 1, 0);
    const int32_t value = mode;
    if (!found)
        setState(11);
    else if (const int32_t r = DISetProperty(found, DI_PROP_MODE, &value); r != 0)
        setFailed(r);
    instrumentTrace(lcTz4, "mode %d\n", mode);
    return result;
}

int Inst_TZ4::disconnectDevice()
{
    setState(1);
    instrumentTrace(lcTz4, "Disconnect\n");
    if (timer) {
        timer->stop();
        delete timer;
        timer = nullptr;
    }
    DI_HANDLE device;
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().resultCount = 0;
        device = st().device;
        st().device = nullptr;
    }
    if (device) {
        const int32_t release = 0;
        DISetProperty(device, DI_PROP_ENGAGE, &release);
        DICloseDevice(device);
    }
    setState(0);
    return 0;
}

int Inst_TZ4::calibrate()
{
    std::lock_guard<std::mutex> g(st().lock);
    instrumentTrace(lcTz4, "Calibrating mode %d\n", st().mode);
    st().state = 6;
    st().resultCount = 0;
    return 0;
}

int Inst_TZ4::getStatus(int *count)
{
    std::lock_guard<std::mutex> g(st().lock);
    if (count)
        *count = st().resultCount;
    st().stateSeen = true;
    return st().state;
}

int Inst_TZ4::peekStatus() const
{
    std::lock_guard<std::mutex> g(st().lock);
    return st().state;
}

bool Inst_TZ4::answers()
{
    DI_HANDLE device;
    {
        std::lock_guard<std::mutex> g(st().lock);
        device = st().device;
    }
    DI_DeviceInfo info{};
    const int32_t r = device ? DIGetDevInfo(device, &info) : DI_LOST;
    if (r != 0)
        setFailed(r);
    return r == 0;
}

int Inst_TZ4::isBusy()
{
    return busy;
}

int Inst_TZ4::getCalibrationStatus(int *status)
{
    if (!status)
        return -1;
    DI_HANDLE device;
    {
        std::lock_guard<std::mutex> g(st().lock);
        device = st().device;
    }
    int32_t calibration = 0;
    if (const int32_t r = DIGetCalibrateStatus(device, &calibration); r != 0) {
        setFailed(r);
    } else {
        status[0] = calibration == 1 ? 0 : (calibration == 0 || calibration == 3 || calibration == 4) ? 1 : 2;
    }
    DI_DeviceInfo info{};
    if (const int32_t r = DIGetDevInfo(device, &info); r == 0)
        status[1] = 0;
    else
        setFailed(r);
    return 0;
}

std::optional<MeasResult> Inst_TZ4::getMeasResult(int row)
{
    DI_HANDLE device;
    MeasResult r;
    int sample;
    {
        std::lock_guard<std::mutex> g(st().lock);
        device = st().device;
        if (row == 0)
            std::copy_n(st().geometry, 3, st().readingPlace);
        r.index = row;
        r.area = st().readingPlace[0];
        r.row = st().readingPlace[1];
        r.column = st().mode == 1 ? row : st().readingPlace[2];
        sample = st().mode == 1 ? row + 1 : 0;
    }
    float xyz[3] = {0, 0, 0};
    const bool ok = DIGetPreRadianceFactor(device, sample, r.raw.data()) == 0 && DIGetColor(device, sample, xyz) == 0;
    std::lock_guard<std::mutex> g(st().lock);
    st().resultCount = 0;
    st().stateSeen = false;
    st().ticksInState = 0;
    if (!ok) {
        // A failed read gives no result and the SDK-error state.
        st().state = 11;
        st().pollerWillLook = true;
        return std::nullopt;
    }
    // A read that failed earlier in the same strip keeps its error: the next good read
    // must not hide that a patch is missing.
    if (st().state != 11 || row == 0) {
        st().state = 6;
        st().pollerWillLook = false;
    }
    r.X = xyz[0];
    r.Y = xyz[1];
    r.Z = xyz[2];
    return r;
}

void Inst_TZ4::setMode(int reserve, int spot, int calib)
{
    instrumentTrace(lcTz4, "reserve %d, spot %d, calib %d\n", reserve, spot, calib);
    DI_HANDLE device;
    int mode;
    {
        std::lock_guard<std::mutex> g(st().lock);
        mode = calib != 0 ? calib + 1 : 1 - spot;
        st().mode = mode;
        st().resultCount = 0;
        device = st().device;
    }
    const int32_t value = mode == 0 ? 0 : mode == 1 ? 1 : 3;
    if (const int32_t r = DISetProperty(device, DI_PROP_MODE, &value); r != 0)
        setFailed(r);
    instrumentTrace(lcTz4, "mode %d\n", mode);
}

void Inst_TZ4::setColorimetry(int condition, int illuminant, int observer)
{
    DI_HANDLE device;
    {
        std::lock_guard<std::mutex> g(st().lock);
        st().colorimetry[0] = condition;
        st().colorimetry[1] = illuminant;
        st().colorimetry[2] = observer;
        device = st().device;
    }
    const int32_t values[4] = {condition, illuminant, observer, 2};
    const int32_t properties[4] = {DI_PROP_CONDITION, DI_PROP_ILLUMINANT, DI_PROP_OBSERVER, DI_PROP_DENSITY};
    for (int i = 0; i < 4; ++i)
        if (const int32_t r = DISetProperty(device, properties[i], &values[i]); r != 0)
            setFailed(r);
    std::lock_guard<std::mutex> g(st().lock);
    st().resultCount = 0;
}

void Inst_TZ4::setGeometry(int area, int row, int column)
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

int Inst_TZ4::setStartMeasurement()
{
    instrumentTrace(lcTz4, "setStartMeasurement %d\n", getStatus(nullptr));
    return 0;
}

void Inst_TZ4::startPolling()
{
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Inst_TZ4::EventLoop);
    }
    int ms;
    {
        std::lock_guard<std::mutex> g(st().lock);
        ms = st().tickMs;
    }
    if (!timer->isActive())
        timer->start(ms);
}

void Inst_TZ4::stopPolling()
{
    if (timer)
        timer->stop();
}

void Inst_TZ4::EventLoop()
{
    Tz4State &s = st();
    DI_HANDLE device;
    int state, mode;
    bool wasPressed, seen;
    int before;
    {
        std::lock_guard<std::mutex> g(s.lock);
        device = s.device;
        state = s.state;
        before = state;
        mode = s.mode;
        wasPressed = s.buttonWasPressed;
        seen = s.stateSeen || (!s.pollerWillLook && ++s.ticksInState > 10);
    }
    if (busy || !device)
        return;
    busy = 1;
    int32_t words[2] = {0, 0};
    int results = -1;
    switch (state) {
    case 3:
        if (DIGetButtonStatus(device, words) == 0 && words[1] == 1)
            state = 5;
        break;
    case 4:
        state = 0;
        break;
    case 5:
        // Calibrated only once the polling thread has seen the calibration start: the
        // window follows the calibration by the states announced, and one that began
        // and ended between two polls would never be announced as done.
        if (!seen)
            break;
        state = DIDoCalibration(device, 7) == 0 ? 6 : 7;
        QThread::msleep(500);
        break;
    case 6:
        if (DIGetButtonStatus(device, words) == 0) {
            if ((mode == 0 && words[1] == 1 && !wasPressed) || (mode != 0 && words[0] == 1))
                state = 8;
        }
        break;
    case 7:
        // Left only once the polling thread has seen it: the tick after a calibration
        // comes at once (the calibration holds the timer), and the failure was lost.
        if (seen)
            state = 3;
        break;
    case 8:
        if (DIDoMeasurement(device) != 0) {
            state = 10;
        } else {
            state = 9;
            results = mode == 1 ? std::max(0, DIGetNumSamples(device) - 2) : 1;
        }
        break;
    case 9:
    case 10:
        if (seen) {
            QThread::msleep(50);
            state = 6;
        }
        break;
    case 11:
        if (seen)
            state = 6;
        break;
    default:
        break;
    }
    {
        std::lock_guard<std::mutex> g(s.lock);
        // A state set meanwhile (a disconnect on the GUI thread, a result read by the
        // polling thread) wins over the tick's, which was worked out from the old one.
        if (s.device == device && s.state == before && s.state != state) {
            s.state = state;
            s.stateSeen = false;
            s.ticksInState = 0;
            s.pollerWillLook = false;
        }
        if (results >= 0)
            s.resultCount = results;
        else if (s.state != 9)
            s.resultCount = 0;
    }
    if (DIGetButtonStatus(device, words) == 0) {
        std::lock_guard<std::mutex> g(s.lock);
        s.buttonWasPressed = words[1] == 1;
    } else {
        QThread::msleep(500);
        const int32_t engage = 1;
        if (DISetProperty(device, DI_PROP_ENGAGE, &engage) == DI_LOST)
            setState(0);
    }
    busy = 0;
}
