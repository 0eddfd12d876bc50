// Turns a list of grid-placed patches into the areas and patches of one sheet.
#include "datafile/ciodatafile.h"

#include "datafile/chartdefinition.h"

#include <algorithm>
#include <vector>

namespace {

struct GridCell
{
    qint32 row;
    qint32 column;
    int source; // index in the source list
};

struct AreaRange
{
    int start; // first entry in the collection order
    int size;
};

} // namespace

// The grid is walked through its occupied cells only, sorted once, so that the work
// grows with the number of patches (n log n) and not with the grid's declared size:
// a file may declare a grid far larger than the patches it lists.
void CIODataFile::buildPatchGrid(ChartSheet &sheet, const QVector<ChartPatch> &patches, qint32 rowCount,
                                 qint32 columnCount, const AreaGeometry &geometry, qint32 shortRow)
{
    sheet.areaCount = 0;
    sheet.patches.clear();
    if (rowCount <= 0 || columnCount <= 0 || patches.isEmpty())
        return;

    std::vector<GridCell> cells;
    cells.reserve(size_t(patches.size()));
    for (int i = 0; i < patches.size(); ++i) {
        const ChartPatch &p = patches.at(i);
        if (p.row >= 0 && p.row < rowCount && p.column >= 0 && p.column < columnCount)
            cells.push_back({p.row, p.column, i});
    }
    // The first patch of a cell in list order takes the cell; a placeholder (area -1)
    // takes it too and leaves it empty.
    std::sort(cells.begin(), cells.end(), [](const GridCell &a, const GridCell &b) {
        if (a.row != b.row)
            return a.row < b.row;
        if (a.column != b.column)
            return a.column < b.column;
        return a.source < b.source;
    });
    std::vector<GridCell> occupied;
    occupied.reserve(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0 && cells[i].row == cells[i - 1].row && cells[i].column == cells[i - 1].column)
            continue;
        if (patches.at(cells[i].source).area != -1)
            occupied.push_back(cells[i]);
    }

    // Phase 1: complete rows gather into a block; a row with holes closes the block
    // above it and gives one single-row area per run of occupied cells.
    std::vector<int> order; // source indexes in collection order
    order.reserve(occupied.size());
    std::vector<AreaRange> areas;
    int blockStart = 0;
    const auto closeBlock = [&]() {
        const int size = int(order.size()) - blockStart;
        if (size > 0)
            areas.push_back({blockStart, size});
        blockStart = int(order.size());
    };
    const auto widthOfRow = [&](qint64 row) {
        return shortRow >= 0 && row >= shortRow ? columnCount - 1 : columnCount;
    };

    qint64 previousRow = -1;
    size_t next = 0;
    while (next < occupied.size() || (shortRow > previousRow && shortRow < rowCount)) {
        // The next row to look at: the next occupied one, or the short row when it comes first.
        qint64 row = next < occupied.size() ? occupied[next].row : rowCount;
        if (shortRow > previousRow && shortRow < row)
            row = shortRow;
        // Rows skipped in between are empty: each has a hole when it has any cell.
        for (qint64 empty = previousRow + 1; empty < row; ++empty) {
            if (widthOfRow(empty) > 0) {
                closeBlock();
                break;
            }
        }
        if (row == shortRow)
            closeBlock();
        const qint32 width = widthOfRow(row);

        size_t end = next;
        while (end < occupied.size() && occupied[end].row == row)
            ++end;
        size_t inRow = 0;
        while (next + inRow < end && occupied[next + inRow].column < width)
            ++inRow;

        if (qint64(inRow) == width) {
            for (size_t k = next; k < next + inRow; ++k)
                order.push_back(occupied[k].source);
        } else {
            // The row has a hole: the block above ends, then every run is an area.
            closeBlock();
            qint32 expected = -1;
            for (size_t k = next; k < next + inRow; ++k) {
                if (occupied[k].column != expected)
                    closeBlock();
                order.push_back(occupied[k].source);
                expected = occupied[k].column + 1;
            }
            closeBlock();
        }
        next = end;
        previousRow = row;
    }
    closeBlock();

    // Phase 2: areas in collection order, patches renumbered inside each area.
    sheet.areaCount = quint32(areas.size());
    sheet.patchCount += quint32(order.size());
    sheet.patches.reserve(int(order.size()));
    for (size_t a = 0; a < areas.size(); ++a) {
        const AreaRange &range = areas[a];
        const ChartPatch &first = patches.at(order[size_t(range.start)]);
        // Areas from the short row on lie in a grid one column narrower.
        const qint32 width = qMax(1, widthOfRow(first.row));
        if (a < size_t(kMaxChartAreas)) {
            sheet.areas[a] = {(range.size - 1) / width + 1, qMin(range.size, width), range.size};
            AreaGeometry &g = sheet.areaGeometry[a];
            g = geometry;
            g.leftTopX = qint32(geometry.leftTopX + qint64(first.column) * geometry.patchWidthGap);
            g.leftTopY = qint32(geometry.leftTopY + qint64(first.row) * geometry.patchHeightGap);
        }
        for (int m = 0; m < range.size; ++m) {
            ChartPatch patch = patches.at(order[size_t(range.start + m)]);
            patch.area = int(a);
            patch.row = m / width;
            patch.column = m % width;
            sheet.patches.append(patch);
        }
    }
}
