// What measurement data must be before a build does any arithmetic with them: each value
// a number within what a measurement can give, and the patches together a sample of the
// printer's device space.
#include "platform/profiler/vkpmeasurementdata.h"

#include "platform/profiler/vkprofiler.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// The physical ranges, each with a small margin for instrument noise. L* may pass 100
// a little on papers with optical brighteners; reflectance factors too (1.5 leaves room
// for strong brighteners under UV-rich illumination) and near black may read a little
// below zero. Surface colours lie well within a*, b* of +-150; 200 is far beyond any.
// XYZ with Y 100 for the perfect white.
constexpr double lightnessLow = -1.0, lightnessHigh = 105.0;
constexpr double opponentLimit = 200.0;
constexpr double tristimulusLow = -0.5, tristimulusHigh = 150.0;
constexpr double reflectanceLow = -0.05, reflectanceHigh = 1.5;

// A printer's patches reach from paper to far into each ink, and its colours differ by
// tens of Delta E: anything short of these is no characterisation.
constexpr double inkSpanNeeded = 0.5;
constexpr double colourSpanNeeded = 10.0;

std::string shown(double v)
{
    return QByteArray::number(v, 'g', 8).toStdString();
}

std::string written(const std::string& cell)
{
    const size_t first = cell.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : cell.substr(first, 40);
}

std::string quoted(const std::string& cell)
{
    return "\"" + written(cell) + "\"";
}

} // namespace

int VkpMeasurementData::refuseValue(int row, int column, const std::string& why)
{
    std::string patch = "row " + std::to_string(row + 1);
    const int named = idColumn >= 0 ? idColumn : nameColumn;
    if (named >= 0 && !rows[row][named].empty())
        patch = "patch " + rows[row][named].substr(0, 40) + " (" + patch + ")";
    error = patch + ": " + fields[column] + " " + why;
    return vkpErrorMeasurementValue;
}

int VkpMeasurementData::checkValues()
{
    const int n = patchCount();
    // Device values as the file gives them, within the scale the data were read with.
    for (int c : deviceColumns)
        for (int r = 0; r < n; ++r) {
            double v = 0.0;
            if (!vkpCellNumber(rows[r][c], &v))
                return refuseValue(r, c, quoted(rows[r][c]) + " is not a number");
            if (v < 0.0 || v > deviceScale * (1.0 + 1e-9))
                return refuseValue(r, c, written(rows[r][c]) + " lies outside 0 to " + shown(deviceScale));
        }

    const int labCols[3] = {column("LAB_L"), column("LAB_A"), column("LAB_B")};
    for (int i = 0; i < 3; ++i) {
        if (labCols[i] < 0)
            continue;
        const double low = i == 0 ? lightnessLow : -opponentLimit;
        const double high = i == 0 ? lightnessHigh : opponentLimit;
        for (int r = 0; r < n; ++r) {
            double v = 0.0;
            if (!vkpCellNumber(rows[r][labCols[i]], &v))
                return refuseValue(r, labCols[i], quoted(rows[r][labCols[i]]) + " is not a number");
            if (v < low || v > high)
                return refuseValue(r, labCols[i], written(rows[r][labCols[i]]) + " lies outside " + shown(low) + " to " + shown(high));
        }
    }

    // XYZ in 0..1 is read as Y 1 for the perfect white, as the colorimetry does.
    const int xyzCols[3] = {column("XYZ_X"), column("XYZ_Y"), column("XYZ_Z")};
    double maxY = 0.0;
    for (int i = 0; i < 3; ++i) {
        if (xyzCols[i] < 0)
            continue;
        for (int r = 0; r < n; ++r) {
            double v = 0.0;
            if (!vkpCellNumber(rows[r][xyzCols[i]], &v))
                return refuseValue(r, xyzCols[i], quoted(rows[r][xyzCols[i]]) + " is not a number");
            if (i == 1)
                maxY = std::max(maxY, v);
        }
    }
    const double xyzScale = maxY <= 2.0 ? 100.0 : 1.0;
    for (int i = 0; i < 3; ++i) {
        if (xyzCols[i] < 0)
            continue;
        for (int r = 0; r < n; ++r) {
            double v = 0.0;
            vkpCellNumber(rows[r][xyzCols[i]], &v);
            if (v * xyzScale < tristimulusLow || v * xyzScale > tristimulusHigh)
                return refuseValue(r, xyzCols[i], written(rows[r][xyzCols[i]]) + " lies outside " + shown(tristimulusLow / xyzScale) + " to "
                                                      + shown(tristimulusHigh / xyzScale));
        }
    }

    // A spectral word that is not a number would otherwise count as no reflectance.
    const std::vector<std::pair<int, int>> spectral = spectralColumns();
    for (const auto& s : spectral)
        for (int r = 0; r < n; ++r) {
            double v = 0.0;
            if (!vkpCellNumber(rows[r][s.second], &v))
                return refuseValue(r, s.second, quoted(rows[r][s.second]) + " is not a number");
        }
    if (!spectral.empty()) {
        const double scale = spectralScale(spectral);
        for (const auto& s : spectral)
            for (int r = 0; r < n; ++r) {
                double v = 0.0;
                vkpCellNumber(rows[r][s.second], &v);
                if (v * scale < reflectanceLow || v * scale > reflectanceHigh)
                    return refuseValue(r, s.second, written(rows[r][s.second]) + " lies outside " + shown(reflectanceLow / scale) + " to "
                                                        + shown(reflectanceHigh / scale));
            }
    }
    return vkpOk;
}

int VkpMeasurementData::checkSpan(std::string* why) const
{
    const int ch = channels();
    const int n = patchCount();
    for (int c = 0; c < ch; ++c) {
        double low = 1.0, high = 0.0;
        for (int r = 0; r < n; ++r) {
            const double v = device[static_cast<size_t>(r) * ch + c];
            low = std::min(low, v);
            high = std::max(high, v);
        }
        if (n == 0 || high - low < inkSpanNeeded) {
            *why = "the patches do not span the device space: " + fields[deviceColumns[c]] + " runs only from "
                + shown(std::min(low, high) * deviceScale) + " to " + shown(high * deviceScale) + ", and a profile needs "
                + "every ink or channel over at least half of 0 to " + shown(deviceScale);
            return vkpErrorMeasurementSpan;
        }
    }
    std::set<std::vector<long long>> distinct;
    for (int r = 0; r < n; ++r) {
        std::vector<long long> key(ch);
        for (int c = 0; c < ch; ++c)
            key[c] = std::llround(device[static_cast<size_t>(r) * ch + c] * 1e6);
        distinct.insert(std::move(key));
    }
    if (static_cast<int>(distinct.size()) < ch + 2) {
        *why = "the patches do not span the device space: " + std::to_string(n) + " patches hold only "
            + std::to_string(distinct.size()) + " different device values, and a profile of " + std::to_string(ch)
            + (ch == 1 ? " channel" : " channels") + " needs at least " + std::to_string(ch + 2);
        return vkpErrorMeasurementSpan;
    }
    if (hasColorimetry()) {
        double low[3] = {1e300, 1e300, 1e300}, high[3] = {-1e300, -1e300, -1e300};
        for (int r = 0; r < n; ++r)
            for (int i = 0; i < 3; ++i) {
                low[i] = std::min(low[i], lab[3 * static_cast<size_t>(r) + i]);
                high[i] = std::max(high[i], lab[3 * static_cast<size_t>(r) + i]);
            }
        const double extent = std::hypot(high[0] - low[0], std::hypot(high[1] - low[1], high[2] - low[2]));
        if (!(extent >= colourSpanNeeded)) {
            *why = "the patches do not span the device space: all colours measured lie within Delta E*ab "
                + QByteArray::number(extent, 'f', 1).toStdString() + " of each other, and a printer's span at least "
                + shown(colourSpanNeeded);
            return vkpErrorMeasurementSpan;
        }
    }
    return vkpOk;
}
