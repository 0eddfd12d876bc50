#include "datawindow/frame/importmatching.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace ImportMatching {

namespace {

// Rows are filed by cells wider than the tolerance, so a row that matches a patch lies
// in the patch's cell or a neighbouring one on every keyed channel.
constexpr double kCellWidth = 0.125;
// The channels that file a row; further channels are only compared.
constexpr int kKeyChannels = 3;
constexpr int kKeyBits = 21;
constexpr qint64 kCellLimit = (qint64(1) << (kKeyBits - 1)) - 2;

// The cell of each keyed channel; false for a value that is no finite number, which
// matches nothing. Far-out values share the outermost cells, which only adds
// candidates: the exact test decides.
bool cellOf(const float *values, int keyed, qint64 *cells)
{
    for (int c = 0; c < keyed; ++c) {
        if (!std::isfinite(values[c]))
            return false;
        cells[c] = std::clamp(qint64(std::floor(double(values[c]) / kCellWidth)), -kCellLimit, kCellLimit);
    }
    return true;
}

quint64 keyOf(const qint64 *cells, int keyed)
{
    quint64 key = 0;
    for (int c = 0; c < keyed; ++c)
        key |= quint64(cells[c] + kCellLimit + 1) << (kKeyBits * c);
    return key;
}

// The verdict is shown by the import dialog, among its own texts.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(ImportMeasurementFileDialog)
};

struct Cell
{
    std::vector<int> rows; // ascending, that is in file order
    std::size_t firstFree = 0;
};

} // namespace

QVector<int> matchRows(const QVector<float> &chartValues, const QVector<float> &rowValues, int channels)
{
    QVector<int> result;
    if (channels <= 0)
        return result;
    const int patches = chartValues.size() / channels;
    const int rows = rowValues.size() / channels;
    if (patches <= 0 || rows <= 0)
        return result;
    result.reserve(patches);

    const int keyed = std::min(channels, kKeyChannels);
    std::unordered_map<quint64, Cell> cells;
    cells.reserve(std::size_t(rows));
    qint64 at[kKeyChannels] = {};
    for (int row = 0; row < rows; ++row) {
        if (cellOf(rowValues.constData() + row * channels, keyed, at))
            cells[keyOf(at, keyed)].rows.push_back(row);
    }
    std::vector<char> taken(std::size_t(rows), 0);

    int neighbours = 1;
    for (int c = 0; c < keyed; ++c)
        neighbours *= 3;
    qint64 centre[kKeyChannels] = {};
    for (int p = 0; p < patches; ++p) {
        const float *patch = chartValues.constData() + p * channels;
        if (!cellOf(patch, keyed, centre))
            continue;
        // The first free matching row in file order: the lowest one over the cells.
        int best = -1;
        for (int n = 0; n < neighbours; ++n) {
            int rest = n;
            for (int c = 0; c < keyed; ++c) {
                at[c] = centre[c] + rest % 3 - 1;
                rest /= 3;
            }
            const auto found = cells.find(keyOf(at, keyed));
            if (found == cells.end())
                continue;
            Cell &cell = found->second;
            while (cell.firstFree < cell.rows.size() && taken[std::size_t(cell.rows[cell.firstFree])])
                ++cell.firstFree;
            for (std::size_t i = cell.firstFree; i < cell.rows.size(); ++i) {
                const int row = cell.rows[i];
                if (best >= 0 && row > best)
                    break;
                if (taken[std::size_t(row)])
                    continue;
                const float *values = rowValues.constData() + row * channels;
                bool match = true;
                for (int c = 0; c < channels && match; ++c)
                    match = std::fabs(values[c] - patch[c]) <= tolerance;
                if (match) {
                    best = row;
                    break;
                }
            }
        }
        if (best >= 0) {
            taken[std::size_t(best)] = 1;
            result.append(best);
        }
    }
    return result;
}

Verdict judge(int chartPatches, int fileRows, int matched)
{
    Verdict v;
    if (fileRows == chartPatches) {
        if (matched != chartPatches) {
            v.message = QStringLiteral("<p>") + Texts::tr("Only few patches are matching and selected file cannot be imported.");
        } else {
            v.message = QStringLiteral("<p>") + Texts::tr("Selected file is matched with the chart.");
            v.blocked = false;
        }
    } else if (fileRows < chartPatches) {
        v.message = QStringLiteral("<p>")
            + Texts::tr("Imported file has less number of patches than selected chart file. Please select appropriate file");
    } else {
        const auto row = [](const QString &caption, int number) {
            return QStringLiteral("<tr><td> * ") + caption + QStringLiteral("\t\t</td><td style=\"text-align:right;\">")
                + QString::number(number) + QStringLiteral("</td></tr>");
        };
        v.message = QStringLiteral("<p>") + Texts::tr("Imported file and selected chart have different number of patches.")
            + QStringLiteral("</p><p><table>") + row(Texts::tr("Patch Count of Imported File:"), fileRows)
            + row(Texts::tr("Patch Count of Selected Chart:"), chartPatches) + row(Texts::tr("Matching Patches:"), matched)
            + QStringLiteral("</table></p>");
        if (matched == chartPatches) {
            v.message += QStringLiteral("<p>")
                + Texts::tr("All patches are matching from the selected file and only matched patches will be imported.");
            v.matchedOnly = true;
            v.blocked = false;
        } else {
            v.message += QStringLiteral("<p>") + Texts::tr("Only few patches are matching and the selected file cannot be imported.");
        }
    }
    return v;
}

} // namespace ImportMatching
