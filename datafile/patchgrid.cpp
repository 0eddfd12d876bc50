// Turns a list of grid-placed patches into the areas and patches of one sheet.
#include "datafile/ciodatafile.h"

#include "core/chartdefinition.h"
#include "datafile/chartimportsupport.h"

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

// A stable counting sort of the cells by one key in [0, keyCount).
void countingPass(const std::vector<GridCell> &from, std::vector<GridCell> &to, qint32 keyCount,
                  qint32 GridCell::*key)
{
    std::vector<size_t> start(size_t(keyCount) + 1, 0);
    for (const GridCell &cell : from)
        ++start[size_t(cell.*key) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    for (const GridCell &cell : from)
        to[start[size_t(cell.*key)]++] = cell;
}

// Reorders the list in place so that entry i becomes the old entry source[i]; entries
// that no index names fall off the end. The indexes must be distinct. Following the
// cycles of the permutation needs no second copy of the patches.
void gatherInPlace(QVector<ChartPatch> &patches, const std::vector<int> &source)
{
    const int n = patches.size();
    std::vector<int> from(source.begin(), source.end());
    std::vector<char> done(size_t(n), 0);
    for (int k : source)
        done[size_t(k)] = 1;
    // The unnamed entries fill the tail, so that the order is a permutation of the list.
    for (int k = 0; k < n; ++k) {
        if (!done[size_t(k)])
            from.push_back(k);
    }
    std::fill(done.begin(), done.end(), 0);
    ChartPatch *data = patches.data();
    for (int i = 0; i < n; ++i) {
        if (done[size_t(i)])
            continue;
        if (from[size_t(i)] == i) {
            done[size_t(i)] = 1;
            continue;
        }
        ChartPatch first = std::move(data[i]);
        int j = i;
        for (;;) {
            done[size_t(j)] = 1;
            const int k = from[size_t(j)];
            if (k == i) {
                data[j] = std::move(first);
                break;
            }
            data[j] = std::move(data[k]);
            j = k;
        }
    }
    patches.resize(int(source.size()));
}

} // namespace

void CIODataFile::buildPatchGrid(ChartSheet &sheet, const QVector<ChartPatch> &patches, qint32 rowCount,
                                 qint32 columnCount, const AreaGeometry &geometry, qint32 shortRow)
{
    ChartImport::buildPatchGrid(sheet, QVector<ChartPatch>(patches), rowCount, columnCount, geometry, shortRow);
}

// The grid is walked through its occupied cells only, sorted once, so that the work
// grows with the number of patches (n log n) and not with the grid's declared size:
// a file may declare a grid far larger than the patches it lists.
void ChartImport::buildPatchGrid(ChartSheet &sheet, QVector<ChartPatch> &&patches, qint32 rowCount,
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
    // Sorted by row, then column, then list order. The cells are in list order already,
    // so two stable counting passes (column, then row) sort them in linear time when
    // the grid is no larger than the list; a larger, sparse grid is sorted instead.
    if (size_t(rowCount) <= cells.size() && size_t(columnCount) <= cells.size()) {
        std::vector<GridCell> byColumn(cells.size());
        countingPass(cells, byColumn, columnCount, &GridCell::column);
        countingPass(byColumn, cells, rowCount, &GridCell::row);
    } else {
        std::sort(cells.begin(), cells.end(), [](const GridCell &a, const GridCell &b) {
            if (a.row != b.row)
                return a.row < b.row;
            if (a.column != b.column)
                return a.column < b.column;
            return a.source < b.source;
        });
    }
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

    // Phase 2: areas in collection order, patches renumbered inside each area. The
    // areas are measured on the list as it came; then the list itself is reordered
    // into the sheet.
    sheet.areaCount = quint32(areas.size());
    sheet.patchCount += quint32(order.size());
    std::vector<qint32> areaWidths(areas.size());
    for (size_t a = 0; a < areas.size(); ++a) {
        const AreaRange &range = areas[a];
        const ChartPatch &first = patches.at(order[size_t(range.start)]);
        // Areas from the short row on lie in a grid one column narrower.
        const qint32 width = qMax(1, widthOfRow(first.row));
        areaWidths[a] = width;
        if (a < size_t(kMaxChartAreas)) {
            sheet.areas[a] = {(range.size - 1) / width + 1, qMin(range.size, width), range.size};
            AreaGeometry &g = sheet.areaGeometry[a];
            g = geometry;
            g.leftTopX = qint32(geometry.leftTopX + qint64(first.column) * geometry.patchWidthGap);
            g.leftTopY = qint32(geometry.leftTopY + qint64(first.row) * geometry.patchHeightGap);
        }
    }
    gatherInPlace(patches, order);
    sheet.patches = std::move(patches);
    ChartPatch *placed = sheet.patches.data();
    for (size_t a = 0; a < areas.size(); ++a) {
        const AreaRange &range = areas[a];
        const qint32 width = areaWidths[a];
        for (int m = 0; m < range.size; ++m) {
            ChartPatch &patch = placed[range.start + m];
            patch.area = int(a);
            patch.row = m / width;
            patch.column = m % width;
        }
    }
}
