// The libqmAPI simulator: the bench's TZ-4 family instruments, opened by enumeration,
// measured by the button words the bench sets.
#include "platform/instruments/libqmapi.h"

#include "platform/instruments/loadedtarget.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/siminternal.h"
#include "platform/instruments/simperson.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One measured patch. raw is four blocks of 38 values; sampleOf() computes xyz from one of the
// first three, and a light reading starts at index 76, the third block.
struct Sample
{
    std::array<float, 152> raw{};
    float xyz[3] = {0, 0, 0};
};

using Clock = std::chrono::steady_clock;

// The person's hand on the button: what it is held down for until the instrument acts.
enum class Press { None, Calibrate, Measure };

// The state of one instrument, filed under its serial and not its handle, so calibration and
// samples outlive a close and are there again when the instrument is reopened.
struct Unit
{
    bool engaged = false;
    // 0 reads a single patch, 1 scans a row, 3 reads light; DISetProperty() refuses other values.
    int32_t mode = 0;
    int32_t condition = 1;
    // 0 needs calibration, 1 is calibrated, 2 was calibrated long ago. The simulated person
    // calibrates only at 0 and measures only at 1.
    int32_t calibrateStatus = 0;
    std::vector<Sample> samples;
    // The simulated person.
    Clock::time_point engagedAt;
    Press press = Press::None;
    // The chart position the person has already dealt with; no second press follows until the
    // generation changes or the host engages the instrument anew.
    uint64_t pressedGeneration = 0;
    // Area and row of the last measuring press, by which personLocked() tells that the host has
    // moved on.
    int pressedPlace[2] = {-1, -1};
    // The position last noticed and when, so that the pace is counted from the moment it was first
    // seen.
    uint64_t seenGeneration = 0;
    Clock::time_point seenAt;
    // Index of the sample whose next raw read fails, or -1 for none.
    int failSample = -1;
};

// The state shared by all calls. The mutex is not recursive, so unitOf() and the helpers ending in
// Locked expect it to be held and must not take it themselves.
struct Qm
{
    std::mutex lock;
    std::map<uintptr_t, std::string> handles; // handle -> serial
    // Starts at 1, so no handle is null, and only goes up, so a closed handle is not mistaken for
    // a later one.
    uintptr_t nextHandle = 1;
    std::map<std::string, Unit> units;
    int32_t button[2] = {0, 0};
    // Set by tz4Lose() and cleared only by resetQm(); closing the handles does not help, unlike
    // with `unplugged`.
    bool lost = false;
    bool unplugged = false; // by the person (a fault): plugged in again once closed
    int readingsMade = 0;
    int calibrations = 0;
    uint64_t epoch = 0;
    // Total samples of a scan, the two paper readings included; below 2 the chart's own row is
    // used.
    int scanSamples = 0;
};

Qm &qm()
{
    static Qm q;
    return q;
}

// The entry points that use this ask it before they check arguments or take the lock, so a
// scripted result leaves the instrument's state as it was.
bool scripted(const char *function, int32_t *result)
{
    int code;
    if (!simbench::scriptedResult(function, &code))
        return false;
    *result = code;
    return true;
}

int32_t initialCalibration();
void syncEpochLocked(Qm &q);

// The unit behind a handle, or null; called with the lock held.
Unit *unitOf(Qm &q, DI_HANDLE handle, simbench::Instrument *instrument = nullptr)
{
    // Comes first so that the unit returned already has the calibration state of the current
    // settings.
    syncEpochLocked(q);
    auto it = q.handles.find(reinterpret_cast<uintptr_t>(handle));
    if (it == q.handles.end())
        return nullptr;
    if (instrument) {
        for (const simbench::Instrument &i : simbench::instruments(simbench::Tz4Family))
            if (i.serial == it->second)
                *instrument = i;
    }
    // A unit is made at its first use. Map entries stay in place when others are added, so the
    // pointer holds until resetQm() clears the map, but it may be used only under the lock.
    auto unit = q.units.find(it->second);
    if (unit == q.units.end()) {
        Unit fresh;
        fresh.calibrateStatus = initialCalibration();
        unit = q.units.emplace(it->second, fresh).first;
    }
    return &unit->second;
}

int32_t initialCalibration()
{
    switch (simperson::settings().tz4Calibration) {
    case simperson::Tz4Calibration::Recommended:
        return 2; // calibrated long ago
    case simperson::Tz4Calibration::Done:
        return 1;
    case simperson::Tz4Calibration::Needed:
        break;
    }
    return 0;
}

// After the person's settings changed the instruments are as at a new start: counts
// afresh, calibration as the settings say.
void syncEpochLocked(Qm &q)
{
    // Comparing epochs makes the reset happen once per change, at the next call that looks up a
    // unit.
    const uint64_t e = simperson::epoch();
    if (q.epoch == e)
        return;
    q.epoch = e;
    q.readingsMade = 0;
    q.calibrations = 0;
    for (auto &unit : q.units)
        unit.second.calibrateStatus = initialCalibration();
}

bool lostLocked(const Qm &q)
{
    return q.lost || q.unplugged;
}

long long msSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// The person at the instrument, asked each time the button is read: calibrates an
// uncalibrated instrument by its button, and measures once the host program expects a
// reading at a new position, each after the person's pace. A press is held until the
// instrument acts on it.
void personLocked(Qm &q, Unit &u)
{
    if (!simperson::active() || !u.engaged || lostLocked(q))
        return;
    const loadedtarget::View view = loadedtarget::view();
    // The cable is pulled while the instrument rests, after the host took the last
    // strip (it has moved on to another row).
    const bool resting = u.press == Press::None && (view.area != u.pressedPlace[0] || view.row != u.pressedPlace[1]);
    // The fault is asked for only at rest, so the cable is not pulled between a press and the
    // reading it asks for.
    if (resting && simperson::strike(simperson::Fault::Cable, q.readingsMade)) {
        q.unplugged = true;
        return;
    }
    if (u.press != Press::None)
        return;
    const int pace = simperson::paceMs();
    // Returns whether or not the pace has passed, so nothing is measured before calibration. The
    // pace counts from engaging, so after a failed calibration the next poll presses again at
    // once.
    if (u.calibrateStatus == 0) {
        if (msSince(u.engagedAt) >= pace)
            u.press = Press::Calibrate;
        return;
    }
    if (u.calibrateStatus != 1 || !view.loaded || !view.due || view.positionGeneration == u.pressedGeneration)
        return;
    // A new position restarts the wait. With a pace of 500 ms, a poll 300 ms after the position
    // was first seen does nothing and one at 600 ms presses.
    if (view.positionGeneration != u.seenGeneration) {
        u.seenGeneration = view.positionGeneration;
        u.seenAt = Clock::now();
    }
    if (msSince(u.seenAt) >= pace) {
        // Marked as handled even if no press follows, so firstVisit() is asked once per position.
        // A scan passes column -1, which makes the whole row one place; light mode gets no press.
        u.pressedGeneration = view.positionGeneration;
        // Each place of the chart once: a finished chart is not measured again.
        if (u.mode <= 1 && loadedtarget::firstVisit(view.sheet, view.area, view.row, u.mode == 1 ? -1 : view.column)) {
            u.press = Press::Measure;
            u.pressedPlace[0] = view.area;
            u.pressedPlace[1] = view.row;
        }
    }
}

Sample sampleOf(const simmodel::Patch &p, int32_t condition)
{
    Sample s;
    simmodel::rawRecord(p, simbench::nextNoiseSeed(), s.raw.data());
    // DISetProperty() stores any condition, so the clamp keeps the block inside raw: condition 1
    // starts at 38, and 5 is taken as 2 and starts at 76.
    const int block = std::clamp(condition, 0, 2) * 38;
    simmodel::reflectanceXyz(s.raw.data() + block, s.xyz);
    return s;
}

} // namespace

namespace simbench {
namespace detail {
void loseQm()
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    const bool engaged = std::any_of(q.units.begin(), q.units.end(), [](const auto &u) { return u.second.engaged; });
    // Without an open handle there would be no close to clear `unplugged`, and the next connection
    // would start out lost.
    if (engaged && !q.handles.empty())
        q.unplugged = true;
}

// nextHandle is left alone, so handles given out before the reset are unknown afterwards instead
// of naming a newly opened instrument.
void resetQm()
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    q.handles.clear();
    q.units.clear();
    q.button[0] = q.button[1] = 0;
    q.lost = false;
    q.unplugged = false;
    q.readingsMade = 0;
    q.calibrations = 0;
    q.scanSamples = 0;
}
} // namespace detail

// The words stay as set and are reported at each poll, except that a measurement clears the scan
// word.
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

// Each call opens the first instrument without an open handle, so a host calls until
// DI_END_OF_LIST. With two instruments the calls give handles 1 and 2, then the end; after closing
// 1, the next call opens that instrument again as 3.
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
    if (lostLocked(q))
        return DI_LOST;
    switch (property) {
    case DI_PROP_ENGAGE:
        // Only going from off to on counts as a new connection; engaging again while engaged keeps
        // a held press and the running wait.
        if (*value != 0 && !u->engaged) {
            u->engagedAt = Clock::now();
            // A new connection: the person measures where the host program stands.
            u->pressedGeneration = u->seenGeneration = 0;
            u->press = Press::None;
        }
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
    // Accepted without effect: the simulated values do not depend on these.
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
    if (lostLocked(q))
        return DI_LOST;
    std::memset(info, 0, sizeof *info);
    info->version = 1;
    // The serial must begin with a decimal number, since std::stoul throws on other text.
    info->serial = uint32_t(std::stoul(instrument.serial));
    info->model = instrument.model;
    // The zeroed struct and the size less one keep the name terminated.
    std::strncpy(info->name, instrument.model == 100 ? "TZ-4" : "TZ-2", sizeof info->name - 1);
    return DI_OK;
}

int32_t DICloseDevice(DI_HANDLE handle)
{
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    if (!q.handles.erase(reinterpret_cast<uintptr_t>(handle)))
        return DI_ERR_ARGUMENT;
    // One cable serves all instruments here, so it is plugged in again only when the last handle
    // closes.
    if (q.handles.empty())
        q.unplugged = false; // the person plugs the cable in again
    return DI_OK;
}

int32_t DIGetButtonStatus(DI_HANDLE handle, int32_t words[2])
{
    int32_t result;
    if (scripted("DIGetButtonStatus", &result))
        return result;
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    Unit *u = unitOf(q, handle);
    if (!u || !words)
        return DI_ERR_ARGUMENT;
    // The simulated person acts only when polled here. This runs before the check for loss, so a
    // cable pulled in this very call is reported by it.
    personLocked(q, *u);
    if (lostLocked(q))
        return DI_LOST;
    // The bench's words come first and a held press is laid over them. It shows at each poll until
    // DIDoCalibration() or DIDoMeasurement() releases it.
    words[0] = q.button[0];
    words[1] = q.button[1];
    // The person's press: the scan word in scan mode, the button otherwise.
    if (u->press == Press::Calibrate || (u->press == Press::Measure && u->mode != 1))
        words[1] = 1;
    else if (u->press == Press::Measure)
        words[0] = 1;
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
    if (lostLocked(q))
        return DI_LOST;
    if (u->press == Press::Calibrate)
        u->press = Press::None;
    // Counts attempts, failed ones too; the first is number 0.
    if (simperson::strike(simperson::Fault::Calibration, q.calibrations++))
        return DI_ERR_STATE; // the white tile was not seen: the instrument stays uncalibrated
    u->calibrateStatus = 1;
    return DI_OK;
}

int32_t DIDoMeasurement(DI_HANDLE handle)
{
    int32_t result;
    if (scripted("DIDoMeasurement", &result))
        return result;
    // The settings are copied under the lock, the samples are made without it, and the lock is
    // taken again to store them.
    int32_t mode, condition, scanSamples;
    {
        Qm &q = qm();
        std::lock_guard<std::mutex> g(q.lock);
        Unit *u = unitOf(q, handle);
        if (!u)
            return DI_ERR_ARGUMENT;
        if (lostLocked(q))
            return DI_LOST;
        if (u->press == Press::Measure)
            u->press = Press::None;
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
        // A count of 5 gives patches 0 to 2 between two paper readings; a count of 2 gives the
        // paper alone.
        if (scanSamples >= 2) {
            patches.clear();
            for (int c = 0; c < scanSamples - 2; ++c)
                patches.push_back(simbench::patchAt(area, row, c));
        }
        // A scan starts and ends on paper, so a row of 6 patches yields 8 samples.
        const simmodel::Patch paper;
        samples.push_back(sampleOf(paper, condition));
        for (const simmodel::Patch &p : patches)
            samples.push_back(sampleOf(p, condition));
        samples.push_back(sampleOf(paper, condition));
    } else if (mode == 3) {
        Sample s;
        // Marks the values a light reading does not fill with -1; the spectrum is then written
        // from index 76 on.
        std::fill(s.raw.begin(), s.raw.end(), -1.0f);
        simmodel::lightSpectrum(simbench::nextNoiseSeed(), s.raw.data() + 76);
        simmodel::lightXyz(s.raw.data() + 76, s.xyz);
        samples.push_back(s);
    } else {
        samples.push_back(sampleOf(simbench::patchAt(area, row, column), condition));
    }
    Qm &q = qm();
    std::lock_guard<std::mutex> g(q.lock);
    // Looked up afresh, because the handle may have been closed or the bench reset while the lock
    // was free.
    Unit *u = unitOf(q, handle);
    if (!u)
        return DI_ERR_ARGUMENT;
    // A read that fails in the middle of the strip (or the one patch of a spot reading).
    u->failSample = -1;
    // For 8 samples the failing one is index 4. The call itself still returns DI_OK; the host
    // meets the failure when it fetches that sample's raw values.
    if (simperson::strike(simperson::Fault::ReadFail, q.readingsMade))
        u->failSample = mode == 1 ? int(samples.size()) / 2 : 0;
    ++q.readingsMade;
    u->samples = std::move(samples);
    return DI_OK;
}

// Like the other getters below, this does not check for a lost instrument, so samples already
// taken can still be fetched. An unknown handle gives 0, as does a unit with no reading yet.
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
    // Fails once: the mark is cleared, so asking again for the same sample succeeds. DIGetColor()
    // does not look at it.
    if (sample == u->failSample) {
        u->failSample = -1;
        return DI_ERR_STATE;
    }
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
