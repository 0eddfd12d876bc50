// The libqmAPI simulator: the bench's TZ-4 family instruments, opened by enumeration,
// measured by the button words the bench sets.
#include "platform/instruments/libqmapi.h"

#include "platform/instruments/simbench.h"
#include "platform/instruments/siminternal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Sample
{
    std::array<float, 152> raw{};
    float xyz[3] = {0, 0, 0};
};

struct Unit
{
    bool engaged = false;
    int32_t mode = 0;
    int32_t condition = 1;
    int32_t calibrateStatus = 0;
    std::vector<Sample> samples;
};

struct Qm
{
    std::mutex lock;
    std::map<uintptr_t, std::string> handles; // handle -> serial
    uintptr_t nextHandle = 1;
    std::map<std::string, Unit> units;
    int32_t button[2] = {0, 0};
    bool lost = false;
    int scanSamples = 0;
};

Qm &qm()
{
    static Qm q;
    return q;
}

bool scripted(const char *function, int32_t *result)
{
    int code;
    if (!simbench::scriptedResult(function, &code))
        return false;
    *result = code;
    return true;
}

// The unit behind a handle, or null; called with the lock held.
Unit *unitOf(Qm &q, DI_HANDLE handle, simbench::Instrument *instrument = nullptr)
{
    auto it = q.handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == q.handles.end())
        return nullptr;
    if (instrument) {
        for (const simbench::Instrument &i : simbench::instruments(simbench::Tz4Family))
            if (i.serial == it->second)
                *instrument = i;
    }
    return &q.units[it->second];
}

Sample sampleOf(const simmodel::Patch &p, int32_t condition)
{
    Sample s;
    simmodel::rawRecord(p, simbench::nextNoiseSeed(), s.raw.data());
    const int block = std::clamp(condition, 0, 2) * 38;
    simmodel::reflectanceXyz(s.raw.data() + block, s.xyz);
    return s;
}

} // namespace

namespace simbench {
namespace detail {
void resetQm()
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    q.handles.clear();
    q.units.clear();
    q.button[0] = q.button[1] = 0;
    q.lost = false;
    q.scanSamples = 0;
}
} // namespace detail

void tz4SetButton(int scanWord, int pressWord)
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    q.button[0] = scanWord;
    q.button[1] = pressWord;
}

void tz4Lose()
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    q.lost = true;
}

void tz4SetScanSamples(int samples)
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    q.scanSamples = std::max(0, samples);
}

void tz4FailNext(const std::string &function)
{
    setResult(function, DI_ERR_STATE, 1);
}

} // namespace simbench

extern "C" {

int32_t DIEnumDevice(DI_HANDLE *handle)
{
    int32_t result;
    if (scripted("DIEnumDevice", &result))
        return result;
    if (!handle)
        return DI_ERR_ARGUMENT;
    const std::vector<simbench::Instrument> all = simbench::instruments(simbench::Tz4Family);
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    for (const simbench::Instrument &i : all) {
        bool open = false;
        for (const auto &h : q.handles)
            open = open || h.second == i.serial;
        if (open)
            continue;
        const uintptr_t id = q.nextHandle++;
        q.handles[id] = i.serial;
        *handle = reinterpret_cast<DI_HANDLE>(id);
        return DI_OK;
    }
    return DI_END_OF_LIST;
}

int32_t DISetProperty(DI_HANDLE handle, int32_t property, const int32_t *value)
{
    int32_t result;
    if (scripted("DISetProperty", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || !value)
        return DI_ERR_ARGUMENT;
    if (q.lost)
        return DI_LOST;
    switch (property) {
    case DI_PROP_ENGAGE:
        u->engaged = *value != 0;
        break;
    case DI_PROP_MODE:
        if (*value != 0 && *value != 1 && *value != 3)
            return DI_ERR_ARGUMENT;
        u->mode = *value;
        break;
    case DI_PROP_CONDITION:
        u->condition = *value;
        break;
    case DI_PROP_OBSERVER:
    case DI_PROP_ILLUMINANT:
    case DI_PROP_DENSITY:
        break;
    default:
        return DI_ERR_ARGUMENT;
    }
    return DI_OK;
}

int32_t DIGetDevInfo(DI_HANDLE handle, DI_DeviceInfo *info)
{
    int32_t result;
    if (scripted("DIGetDevInfo", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    simbench::Instrument instrument;
    if (!unitOf(q, handle, &instrument) || !info)
        return DI_ERR_ARGUMENT;
    if (q.lost)
        return DI_LOST;
    std::memset(info, 0, sizeof *info);
    info->version = 1;
    info->serial = uint32_t(std::stoul(instrument.serial));
    info->model = instrument.model;
    std::strncpy(info->name, instrument.model == 100 ? "TZ-4" : "TZ-2", sizeof info->name - 1);
    return DI_OK;
}

int32_t DICloseDevice(DI_HANDLE handle)
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    return q.handles.erase(reinterpret_cast<uintptr_t>(handle)) ? DI_OK : DI_ERR_ARGUMENT;
}

int32_t DIGetButtonStatus(DI_HANDLE handle, int32_t words[2])
{
    int32_t result;
    if (scripted("DIGetButtonStatus", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    if (!unitOf(q, handle) || !words)
        return DI_ERR_ARGUMENT;
    if (q.lost)
        return DI_LOST;
    words[0] = q.button[0];
    words[1] = q.button[1];
    return DI_OK;
}

int32_t DIDoCalibration(DI_HANDLE handle, int32_t kind)
{
    int32_t result;
    if (scripted("DIDoCalibration", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || kind != 7)
        return DI_ERR_ARGUMENT;
    if (q.lost)
        return DI_LOST;
    u->calibrateStatus = 1;
    return DI_OK;
}

int32_t DIDoMeasurement(DI_HANDLE handle)
{
    int32_t result;
    if (scripted("DIDoMeasurement", &result))
        return result;
    int32_t mode, condition, scanSamples;
    {
        Qm &q = qm();
        std::lock_guard<std::mutex> g(q.lock);
        Unit *u = unitOf(q, handle);
        if (!u)
            return DI_ERR_ARGUMENT;
        if (q.lost)
            return DI_LOST;
        mode = u->mode;
        condition = u->condition;
        scanSamples = q.scanSamples;
        // The scan the button reported is the one measured now.
        q.button[0] = 0;
    }
    int area, row, column;
    simbench::readingPosition(&area, &row, &column);
    std::vector<Sample> samples;
    if (mode == 1) {
        std::vector<simmodel::Patch> patches = simbench::rowOf(area, row);
        if (scanSamples >= 2) {
            patches.clear();
            for (int c = 0; c < scanSamples - 2; ++c)
                patches.push_back(simbench::patchAt(area, row, c));
        }
        const simmodel::Patch paper;
        samples.push_back(sampleOf(paper, condition));
        for (const simmodel::Patch &p : patches)
            samples.push_back(sampleOf(p, condition));
        samples.push_back(sampleOf(paper, condition));
    } else if (mode == 3) {
        Sample s;
        std::fill(s.raw.begin(), s.raw.end(), -1.0f);
        simmodel::lightSpectrum(simbench::nextNoiseSeed(), s.raw.data() + 76);
        simmodel::lightXyz(s.raw.data() + 76, s.xyz);
        samples.push_back(s);
    } else {
        samples.push_back(sampleOf(simbench::patchAt(area, row, column), condition));
    }
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u)
        return DI_ERR_ARGUMENT;
    u->samples = std::move(samples);
    return DI_OK;
}

int32_t DIGetNumSamples(DI_HANDLE handle)
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    return u ? int32_t(u->samples.size()) : 0;
}

int32_t DIGetPreRadianceFactor(DI_HANDLE handle, int32_t sample, float raw[152])
{
    int32_t result;
    if (scripted("DIGetPreRadianceFactor", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || !raw || sample < 0 || sample >= int32_t(u->samples.size()))
        return DI_ERR_ARGUMENT;
    std::memcpy(raw, u->samples[size_t(sample)].raw.data(), sizeof(float) * 152);
    return DI_OK;
}

int32_t DIGetColor(DI_HANDLE handle, int32_t sample, float xyz[3])
{
    int32_t result;
    if (scripted("DIGetColor", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || !xyz || sample < 0 || sample >= int32_t(u->samples.size()))
        return DI_ERR_ARGUMENT;
    std::memcpy(xyz, u->samples[size_t(sample)].xyz, sizeof(float) * 3);
    return DI_OK;
}

int32_t DIGetCalibrateStatus(DI_HANDLE handle, int32_t *status)
{
    int32_t result;
    if (scripted("DIGetCalibrateStatus", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || !status)
        return DI_ERR_ARGUMENT;
    *status = u->calibrateStatus;
    return DI_OK;
}

} // extern "C"
