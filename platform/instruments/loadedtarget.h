#pragma once

#include "platform/instruments/simmodel.h"

#include <cstdint>
#include <vector>

// What the host program has loaded for measuring: the open chart, the sheet it waits
// for and the patch (or row) the hand-held instrument is placed on. No instrument SDK
// has a call for this, and a real instrument has no use for it; the simulated
// instruments read their patches from it, and the simulated person at them (simperson.h)
// knows from it when a measurement waits and where.
//
// All functions are thread-safe.
namespace loadedtarget {

// Where a sheet's patches are printed, as the chart describes it: the sheet's size and
// per area its rows, columns, patch count and geometry (left, top, patch width and
// height, horizontal and vertical pitch), lengths in 1/100 mm.
struct Layout
{
    struct Area
    {
        int rows = 0;
        int columns = 0;
        int count = 0;
        int geometry[6] = {};
    };
    int width = 0;
    int height = 0;
    std::vector<Area> areas;
};

struct Sheet
{
    std::vector<simmodel::Patch> patches; // 0-based area, row and column
    Layout layout;
};

// A chart opened for measuring (replaces the one before); an empty list clears it.
// `due`: the host waits for its patches to be measured (false when it shows a
// measurement of it, which is measured again only after a new measurement is begun).
void setChart(std::vector<Sheet> sheets, bool due = true);
// The host has connected and calibrated its instrument and let its window go: the
// moment before another part of the host (a workflow's Measure step) takes it over.
void setInstrumentReady();
// The host hands its instrument to the part that measures with it, which opens the
// chart next.
void setInstrumentTakenOver();
// The sheet the host waits for (0-based).
void setSheet(int sheet);
// The position on the current sheet the host expects next (0-based).
void setPosition(int area, int row, int column);
void clear();

struct View
{
    bool loaded = false;
    int sheet = 0;
    int sheetCount = 0;
    int area = 0, row = 0, column = 0;
    uint64_t chartGeneration = 0;    // grows with every setChart
    uint64_t positionGeneration = 0; // grows with every setPosition
    bool due = false;                // the host waits for readings of the chart
};
View view();

// The simulated person's memory of what it measured on the loaded chart: true the first
// time a place (sheet, area, row and column; column -1 for a whole strip) is asked for
// after the chart was loaded or a new measurement of it began, false afterwards.
// forget() makes a place due again.
bool firstVisit(int sheet, int area, int row, int column);
void forget(int sheet, int area, int row, int column);
// A new measurement of the loaded chart: the person measures every place again (but
// the one the host points at now when `keepCurrentPlace`: its reading is under way).
void forgetAll(bool keepCurrentPlace = false);
// The host waits for no reading (the chart is measured whole, or the run was
// stopped): nothing is due until a new measurement.
void setDone();

// The patch at a position of a sheet (the current sheet when sheet < 0); false when the
// loaded chart has none there.
bool patchAt(int sheet, int area, int row, int column, simmodel::Patch *patch);
// Where the sheet's patches are printed; false when the loaded chart has no such sheet
// or does not say.
bool layoutOf(int sheet, Layout *layout);
// One row of an area as a strip reading sees it: every column up to the area's widest
// row, in column order; empty when nothing is loaded.
std::vector<simmodel::Patch> rowOf(int sheet, int area, int row);

} // namespace loadedtarget
