/*
 * Keeps the settings of the simulated person and decides when the one injected fault strikes.
 * Settings come from the environment on first use, or from reload and set, which also arm the
 * fault again and raise the epoch. A simulator can ask pendingAt where a fault will fall, plan for
 * it, and later claim it with strike, passing the epoch it planned under. Everything lives in one
 * process-wide object behind one mutex.
 */
#include "platform/instruments/simperson.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace simperson {
namespace {

struct Person
{
    std::mutex lock;
    bool loaded = false;
    Settings settings;
    bool struck = false;
    // Starts at 1, so a simulator whose own copy starts at 0 sees a change at its first
    // comparison.
    uint64_t epoch = 1;
};

Person &person()
{
    static Person p;
    return p;
}

std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

Settings fromEnvironment()
{
    Settings s;
    const std::string mode = env("QS_SIM_PERSON");
    s.active = mode != "off" && mode != "0" && mode != "none";
    const std::string pace = env("QS_SIM_PACE_MS");
    // Text that is no number counts as 0, and 90000 is cut to 60000.
    if (!pace.empty())
        s.paceMs = std::clamp(std::atoi(pace.c_str()), 0, 60000);
    // The result can be ignored: an unknown or empty text has already set the fault to None.
    parseFault(env("QS_SIM_FAULT"), &s.fault, &s.after, &s.moment);
    const std::string calibration = env("QS_SIM_TZ4_CALIBRATION");
    if (calibration == "recommended")
        s.tz4Calibration = Tz4Calibration::Recommended;
    else if (calibration == "done")
        s.tz4Calibration = Tz4Calibration::Done;
    return s;
}

// The caller must hold the lock. It is not taken here because std::mutex is not recursive.
Person &loaded()
{
    Person &p = person();
    if (!p.loaded) {
        p.settings = fromEnvironment();
        p.loaded = true;
    }
    return p;
}

} // namespace

bool parseFault(const std::string &text, Fault *fault, int *after, Moment *moment)
{
    const size_t colon = text.find(':');
    const std::string name = text.substr(0, colon);
    if (moment)
        *moment = Moment::None;
    if (name == "lost") {
        // Tied to a moment of the host, never to a count or a clock.
        const std::string at = colon == std::string::npos ? std::string("device-done") : text.substr(colon + 1);
        // An unknown moment, as in "lost:5", is rejected and leaves no fault set.
        const Moment tied = at == "device-done" ? Moment::DeviceDone : at == "chart-open" ? Moment::ChartOpen : Moment::None;
        *fault = tied == Moment::None ? Fault::None : Fault::Lost;
        *after = 0;
        if (moment)
            *moment = tied;
        return tied != Moment::None;
    }
    static const struct
    {
        const char *name;
        Fault fault;
    } names[] = {{"cable", Fault::Cable},         {"calibration", Fault::Calibration}, {"cover", Fault::Cover},
                 {"wrongchart", Fault::WrongChart}, {"readfail", Fault::ReadFail},      {"battery", Fault::Battery}};
    // "readfail:5" gives a count of 5, plain "cable" 2, plain "cover" 0, and a negative count
    // becomes 0.
    for (const auto &n : names) {
        if (name != n.name)
            continue;
        *fault = n.fault;
        // Faults of the readings strike after two of them, the others at once.
        const bool reading = n.fault == Fault::Cable || n.fault == Fault::ReadFail || n.fault == Fault::Battery;
        *after = colon == std::string::npos ? (reading ? 2 : 0) : std::max(0, std::atoi(text.c_str() + colon + 1));
        return true;
    }
    *fault = Fault::None;
    // *after is not written here, so the caller's default stays.
    return false;
}

Settings settings()
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    return loaded().settings;
}

void reload()
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    p.settings = fromEnvironment();
    p.loaded = true;
    p.struck = false;
    ++p.epoch;
}

void set(const Settings &settings)
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    p.settings = settings;
    // Marks the settings as loaded, or the first query would replace them with those of the
    // environment.
    p.loaded = true;
    p.struck = false;
    ++p.epoch;
}

uint64_t epoch()
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    return p.epoch;
}

bool active()
{
    return settings().active;
}

int paceMs()
{
    return settings().paceMs;
}

namespace {

// The caller holds the lock. With a count of 2, done values 0 and 1 return false, the first call
// with 2 or more returns true, and later calls return false.
bool strikeLocked(Person &p, Fault fault, int done)
{
    const Settings &s = loaded().settings;
    if (p.struck || fault == Fault::None || s.fault != fault || done < s.after)
        return false;
    p.struck = true;
    return true;
}

} // namespace

bool strike(Fault fault, int done)
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    return strikeLocked(p, fault, done);
}

bool strike(Fault fault, int done, uint64_t epoch)
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    // Compared under the same lock as the strike, so the settings cannot change in between. A
    // stale epoch leaves the fault armed.
    return p.epoch == epoch && strikeLocked(p, fault, done);
}

bool strikeAt(Moment moment)
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    const Settings &s = loaded().settings;
    if (p.struck || s.fault != Fault::Lost || moment == Moment::None || s.moment != moment)
        return false;
    p.struck = true;
    return true;
}

int pendingAt(Fault fault)
{
    Person &p = person();
    std::lock_guard<std::mutex> g(p.lock);
    const Settings &s = loaded().settings;
    // Uses nothing up. The count is absolute: with 30 pending and 24 patches already measured, the
    // chart reader stops after 6 more.
    return !p.struck && fault != Fault::None && s.fault == fault ? s.after : -1;
}

} // namespace simperson
