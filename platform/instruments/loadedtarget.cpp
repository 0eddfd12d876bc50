/*
 * Keeps the chart, the awaited position and the places already measured in one static object
 * behind one mutex, so host and instrument threads may call in freely. setChart starts afresh: it
 * replaces the sheets, returns to sheet 0 and empties the visited set. setSheet and setPosition
 * then move the view, whose position counter lets a poller notice a call that repeats the same
 * place. Queries hand out copies, so no caller keeps a pointer into the sheets after the lock is
 * released.
 */
#include "platform/instruments/loadedtarget.h"

#include "platform/instruments/siminternal.h"
#include "platform/instruments/simperson.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>

namespace loadedtarget {
namespace {

struct Target
{
    std::mutex lock;
    std::vector<Sheet> sheets;
    View view;
    std::set<std::array<int, 4>> visited;
};

Target &target()
{
    static Target t;
    return t;
}

// The caller holds t.lock and drops the pointer before releasing it, because setChart replaces the
// vector it points into. An index past the last sheet gives null.
const Sheet *sheetLocked(Target &t, int sheet)
{
    const int s = sheet < 0 ? t.view.sheet : sheet;
    return s >= 0 && s < int(t.sheets.size()) ? &t.sheets[size_t(s)] : nullptr;
}

} // namespace

void setChart(std::vector<Sheet> sheets, bool due)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    t.sheets = std::move(sheets);
    t.view.loaded = !t.sheets.empty();
    // An empty chart is not due even though `due` defaults to true; clear() relies on this.
    t.view.due = t.view.loaded && due;
    t.view.sheetCount = int(t.sheets.size());
    t.view.sheet = 0;
    ++t.view.chartGeneration;
    t.visited.clear();
}

void setInstrumentReady()
{
    simbench::detail::hostMoment(int(simperson::Moment::DeviceDone));
}

void setInstrumentTakenOver()
{
    simbench::detail::hostMoment(int(simperson::Moment::ChartOpen));
}

bool firstVisit(int sheet, int area, int row, int column)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    // insert reports whether the key was new, so the test and the marking are one step under the
    // lock.
    return t.visited.insert({sheet, area, row, column}).second;
}

void forget(int sheet, int area, int row, int column)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    t.visited.erase({sheet, area, row, column});
}

void forgetAll(bool keepCurrentPlace)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    t.visited.clear();
    // The mode is not known here, so the current place is marked under both keys the person may
    // ask for.
    if (keepCurrentPlace) {
        // As a strip and as a spot.
        t.visited.insert({t.view.sheet, t.view.area, t.view.row, -1});
        t.visited.insert({t.view.sheet, t.view.area, t.view.row, t.view.column});
    }
    t.view.due = t.view.loaded;
}

void setDone()
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    t.view.due = false;
}

void setSheet(int sheet)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    // There is no upper limit here; sheetLocked answers null for a sheet the chart does not have.
    t.view.sheet = std::max(0, sheet);
}

void setPosition(int area, int row, int column)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    t.view.area = area;
    t.view.row = row;
    t.view.column = column;
    ++t.view.positionGeneration;
}

void clear()
{
    setChart({});
}

View view()
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    return t.view;
}

bool patchAt(int sheet, int area, int row, int column, simmodel::Patch *patch)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    const Sheet *s = sheetLocked(t, sheet);
    if (!s)
        return false;
    for (const simmodel::Patch &p : s->patches)
        if (p.area == area && p.row == row && p.column == column) {
            if (patch)
                *patch = p;
            return true;
        }
    return false;
}

bool layoutOf(int sheet, Layout *layout)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    const Sheet *s = sheetLocked(t, sheet);
    if (!s || s->layout.areas.empty() || s->layout.width <= 0 || s->layout.height <= 0)
        return false;
    if (layout)
        *layout = s->layout;
    return true;
}

std::vector<simmodel::Patch> rowOf(int sheet, int area, int row)
{
    Target &t = target();
    std::lock_guard<std::mutex> g(t.lock);
    std::vector<simmodel::Patch> out;
    const Sheet *s = sheetLocked(t, sheet);
    if (!s)
        return out;
    // The width comes from the whole area, not from this row: if the highest column is 11, a row
    // holding columns 0 to 9 still returns 12 entries, the last two as paper.
    int columns = 0;
    for (const simmodel::Patch &p : s->patches)
        if (p.area == area)
            columns = std::max(columns, p.column + 1);
    // A strip is read from end to end: a column the row does not hold reads as paper.
    out.resize(size_t(columns));
    for (int c = 0; c < columns; ++c) {
        out[size_t(c)].area = area;
        out[size_t(c)].row = row;
        out[size_t(c)].column = c;
        out[size_t(c)].colorFormat = 0;
    }
    // If two patches share a column, the later one in the list stays.
    for (const simmodel::Patch &p : s->patches)
        if (p.area == area && p.row == row && p.column >= 0 && p.column < columns)
            out[size_t(p.column)] = p;
    return out;
}

} // namespace loadedtarget
