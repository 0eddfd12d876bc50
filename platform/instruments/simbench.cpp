/*
 * Keeps the shared state of the simulated bench in one process-wide object and hands out copies of
 * it under a single mutex. The instrument list comes from a short text, read at a reset or on the
 * first query if nothing has configured it before. Patch and position lookups try what was set
 * here first, then what the host program has loaded; patch lookups end in synthetic patches.
 * Scripted results and noise seeds are used up as they are asked for, so the order of calls
 * decides which caller gets which.
 */
#include "platform/instruments/simbench.h"

#include "platform/instruments/loadedtarget.h"
#include "platform/instruments/siminternal.h"
#include "platform/instruments/simperson.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <sstream>

namespace simbench {
namespace {

struct Scripted
{
    int code = 0;
    // Calls left to answer: 0 is spent, negative never runs out.
    int times = 0;
};

struct Bench
{
    std::mutex lock;
    std::vector<Instrument> instruments;
    std::vector<simmodel::Patch> chart;
    bool placed = false;
    int place[3] = {0, 0, 0};
    bool followed = false;
    int geometry[3] = {0, 0, 0};
    std::map<std::string, Scripted> results;
    uint64_t seed = 1;
    uint64_t readings = 0;
    int measureMs = 20;
    // Set once the instrument list is decided, even if it is empty. It keeps instruments() from
    // loading the environment's list over a deliberately cleared bench.
    bool configured = false;
};

// Built on first use, which C++ makes safe between threads. The reference itself is unguarded:
// callers take the lock before touching the fields.
Bench &bench()
{
    static Bench b;
    return b;
}

Instrument makeInstrument(Family family, int model, int number)
{
    Instrument i;
    i.family = family;
    i.model = model;
    // Each hangs on USB; every second QUORIN-3 or chart reader has its wireless LAN set
    // up for the network as well.
    i.port = 1;
    i.wireless = number % 2 == 0;
    switch (family) {
    case Quorin3:
        i.name = "QUORIN-3 (simulated " + std::to_string(number) + ")";
        i.serial = std::to_string(3100000 + number);
        break;
    case ChartReader:
        i.name = "TZ-6 (simulated " + std::to_string(number) + ")";
        i.serial = std::to_string(60000000 + number);
        break;
    case Tz4Family:
        // Overrides the even-number rule above, so no instrument of this family is wireless.
        i.wireless = false;
        // TZ-2 BT serials start with "200", TZ-2 BT2 with anything else.
        i.serial = std::to_string(model == 100 ? 40000000 + number : model == 201 ? 30000000 + number : 20000000 + number);
        // 201 only selects the serial range; the stored model is 200 for both TZ-2 kinds.
        if (model == 201)
            i.model = 200;
        break;
    }
    return i;
}

// The caller must hold the bench lock. The old list is dropped before parsing, so a text with no
// known word leaves the bench empty and *understood false.
void configureLocked(Bench &b, const std::string &text, bool *understood)
{
    b.instruments.clear();
    *understood = false;
    std::stringstream s(text);
    std::string item;
    // Numbering runs per slot across the whole text. Both TZ-2 kinds share slot 3, so
    // "tz2=1,tz2bt2=1" gives serials 20000001 and 30000002.
    int counter[4] = {0, 0, 0, 0};
    while (std::getline(s, item, ',')) {
        item.erase(std::remove_if(item.begin(), item.end(), [](char c) { return c == ' ' || c == '\t'; }), item.end());
        // "none" counts as understood but removes nothing: "none,tz6=1" still yields one chart
        // reader.
        if (item == "none" || item.empty()) {
            *understood = *understood || item == "none";
            continue;
        }
        const auto eq = item.find('=');
        const std::string key = item.substr(0, eq);
        // A bare word means one instrument. After "=", text that is not a number reads as 0 and
        // adds none, though the word still counts as understood.
        const int count = eq == std::string::npos ? 1 : std::atoi(item.c_str() + eq + 1);
        Family family;
        int model = 100;
        int slot;
        if (key == "quorin3") {
            family = Quorin3;
            slot = 0;
        } else if (key == "tz6") {
            family = ChartReader;
            slot = 1;
        } else if (key == "tz4") {
            family = Tz4Family;
            slot = 2;
        } else if (key == "tz2" || key == "tz2bt") {
            family = Tz4Family;
            model = 200;
            slot = 3;
        } else if (key == "tz2bt2") {
            family = Tz4Family;
            model = 201;
            slot = 3;
        } else {
            continue;
        }
        *understood = true;
        // The clamp turns negative counts into 0 and limits one item to 100 instruments; a
        // repeated word adds more.
        for (int n = 0; n < std::clamp(count, 0, 100); ++n)
            b.instruments.push_back(makeInstrument(family, model, ++counter[slot]));
    }
}

} // namespace

// A variable that is set but empty counts as unset and gives the default; an empty bench takes
// "none".
std::string configurationFromEnvironment()
{
    const char *env = std::getenv("QS_SIMULATED_INSTRUMENTS");
    return env && *env ? std::string(env) : std::string("quorin3=1,tz6=1,tz4=1");
}

namespace detail {
void hostMoment(int moment)
{
    if (!simperson::strikeAt(simperson::Moment(moment)))
        return;
    loseRuvudo();
    loseTz6();
    loseQm();
}
} // namespace detail

void reset()
{
    // A test that drives the bench drives the instruments itself: the simulated person
    // stays away unless the environment asks for it.
    simperson::reload();
    const char *person = std::getenv("QS_SIM_PERSON");
    if (!person || !*person) {
        simperson::Settings s = simperson::settings();
        s.active = false;
        simperson::set(s);
    }
    // These resets run before the bench lock is taken. The mutex is not recursive, so a bench
    // function called from within them would block if it were already held.
    loadedtarget::clear();
    detail::resetRuvudo();
    detail::resetTz6();
    detail::resetQm();
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    bool ok;
    configureLocked(b, configurationFromEnvironment(), &ok);
    b.chart.clear();
    b.placed = false;
    b.followed = false;
    std::fill(b.geometry, b.geometry + 3, 0);
    b.results.clear();
    b.seed = 1;
    b.readings = 0;
    b.measureMs = 20;
    b.configured = true;
}

bool configure(const std::string &text)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    bool ok;
    configureLocked(b, text, &ok);
    b.configured = true;
    return ok;
}

void clearInstruments()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.instruments.clear();
    b.configured = true;
}

// On a bench not yet configured this also marks it configured, so the list holds just the added
// instrument and not the environment's ones as well.
void addInstrument(const Instrument &instrument)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.instruments.push_back(instrument);
    b.configured = true;
}

std::vector<Instrument> instruments(Family family)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    // First query without an earlier configuration: the environment is read here, under the same
    // lock, so two threads cannot both fill the list.
    if (!b.configured) {
        bool ok;
        configureLocked(b, configurationFromEnvironment(), &ok);
        b.configured = true;
    }
    std::vector<Instrument> out;
    for (const Instrument &i : b.instruments)
        if (i.family == family)
            out.push_back(i);
    return out;
}

void setChart(const std::vector<simmodel::Patch> &patches)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.chart = patches;
}

simmodel::Patch patchAt(int area, int row, int column, int sheet)
{
    {
        Bench &b = bench();
        std::lock_guard<std::mutex> g(b.lock);
        for (const simmodel::Patch &p : b.chart)
            if (p.area == area && p.row == row && p.column == column)
                return p;
        // Once a bench chart is set, its gaps read as synthetic and the host's chart is not
        // consulted. Mixing the two would put patches of different charts side by side.
        if (!b.chart.empty())
            return simmodel::syntheticPatch(area, row, column);
    }
    simmodel::Patch loaded;
    if (loadedtarget::patchAt(sheet, area, row, column, &loaded))
        return loaded;
    return simmodel::syntheticPatch(area, row, column);
}

std::vector<simmodel::Patch> rowOf(int area, int row, int sheet)
{
    std::vector<simmodel::Patch> out;
    // Remembered beyond the lock, because an empty row has two meanings: no bench chart, where the
    // host's row is tried, or a bench chart without this row, where it is not.
    bool benchChart;
    {
        Bench &b = bench();
        std::lock_guard<std::mutex> g(b.lock);
        benchChart = !b.chart.empty();
        for (const simmodel::Patch &p : b.chart)
            if (p.area == area && p.row == row)
                out.push_back(p);
    }
    std::sort(out.begin(), out.end(), [](const simmodel::Patch &x, const simmodel::Patch &y) { return x.column < y.column; });
    if (out.empty() && !benchChart)
        out = loadedtarget::rowOf(sheet, area, row);
    // With no patches from either chart the strip gets six synthetic ones, columns 0 to 5, so the
    // result is never empty.
    if (out.empty())
        for (int c = 0; c < 6; ++c)
            out.push_back(simmodel::syntheticPatch(area, row, c));
    return out;
}

void placeReading(int area, int row, int column)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.placed = true;
    b.place[0] = area;
    b.place[1] = row;
    b.place[2] = column;
}

// Clears only the flag; a position given with followGeometry stays and takes effect again.
void clearPlacement()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.placed = false;
}

void followGeometry(int area, int row, int column)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.followed = true;
    b.geometry[0] = area;
    b.geometry[1] = row;
    b.geometry[2] = column;
}

void readingPosition(int *area, int *row, int *column)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    if (!b.placed && !b.followed) {
        // Where the host program expects the next reading.
        const loadedtarget::View v = loadedtarget::view();
        *area = v.area;
        *row = v.row;
        *column = v.column;
        return;
    }
    // A placement wins over the followed geometry, whichever was set last.
    const int *p = b.placed ? b.place : b.geometry;
    *area = p[0];
    *row = p[1];
    *column = p[2];
}

// Replaces an earlier script for the same function; counts do not add up.
void setResult(const std::string &function, int code, int times)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.results[function] = Scripted{code, times};
}

void clearResults()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.results.clear();
}

// Takes one use from the script on each hit. With times 2, two calls return true and the third
// returns false, leaving *code untouched.
bool scriptedResult(const char *function, int *code)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    auto it = b.results.find(function);
    if (it == b.results.end() || it->second.times == 0)
        return false;
    *code = it->second.code;
    if (it->second.times > 0)
        --it->second.times;
    return true;
}

void setSeed(uint64_t seed)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    b.seed = seed;
    b.readings = 0;
}

uint64_t nextNoiseSeed()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    // The count is raised before it is added, so the first seed after setSeed uses 1. Unsigned
    // overflow wraps, and the same seed with the same order of calls repeats the sequence.
    return b.seed * 0x9E3779B97F4A7C15ull + ++b.readings;
}

void setMeasureDuration(int ms)
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    // Negative durations become 0.
    b.measureMs = std::max(0, ms);
}

int measureDuration()
{
    Bench &b = bench();
    std::lock_guard<std::mutex> g(b.lock);
    return b.measureMs;
}

} // namespace simbench
