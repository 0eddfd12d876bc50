// What measurement data must be before a build does any arithmetic with them: each value
// a number within what a measurement can give, and the patches together a sample of the
// printer's device space.
#include "platform/profiler/vkpmeasurementdata.h"

#include "platform/profiler/vkpcopies.h"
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
// The colours' spread is read between these percentiles of each of L*, a*, b*, so that
// it stands for most patches: one odd patch among alike ones spans nothing.
constexpr double spreadLow = 0.1, spreadHigh = 0.9;
// A print is nowhere lighter than its paper. Noise and a few misread patches may pass
// the paper by a little; a press whose patches are lighter than its paper by more than
// this, in more than this share of the patches, is no press (its L* turned round, or
// the paper patch misread).
constexpr double lighterThanPaper = 3.0;
constexpr double lighterShareAllowed = 0.05;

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

std::string oneDecimal(double v)
{
    return QByteArray::number(v, 'f', 1).toStdString();
}

// The value that the share q of the values does not pass (nearest rank).
double percentile(std::vector<double> values, double q)
{
    const size_t k = std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

// The middle of the values; of an even count the mean of the two middle ones, so that
// of two copies of a patch neither decides alone.
double median(std::vector<double> values)
{
    const size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half), values.end());
    const double upper = values[half];
    if (values.size() % 2 != 0)
        return upper;
    return 0.5 * (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(half)) + upper);
}

} // namespace

int VkpMeasurementData::refuseValue(int row, int column, const std::string& why)
{
    error = patchName(row) + ": " + fields[column] + " " + why;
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
    if (hasColorimetry())
        return checkPress(why);
    return vkpOk;
}

std::string VkpMeasurementData::patchName(int row) const
{
    std::string patch = "row " + std::to_string(row + 1);
    const int named = idColumn >= 0 ? idColumn : nameColumn;
    if (named >= 0 && !rows[row][named].empty())
        patch = "patch " + rows[row][named].substr(0, 40) + " (" + patch + ")";
    return patch;
}

int VkpMeasurementData::checkPress(std::string* why) const
{
    const int ch = channels();
    const int n = patchCount();
    // The colours spread over most patches. The extremes alone would be met by a
    // single odd patch among patches that all read alike.
    double low[3], high[3];
    std::vector<double> component(static_cast<size_t>(n));
    for (int i = 0; i < 3; ++i) {
        for (int r = 0; r < n; ++r)
            component[r] = lab[3 * static_cast<size_t>(r) + i];
        low[i] = percentile(component, spreadLow);
        high[i] = percentile(component, spreadHigh);
    }
    const double extent = std::hypot(high[0] - low[0], std::hypot(high[1] - low[1], high[2] - low[2]));
    if (!(extent >= colourSpanNeeded)) {
        *why = "the patches do not span the device space: from the 10th to the 90th percentile of the patches, L* runs from "
            + oneDecimal(low[0]) + " to " + oneDecimal(high[0]) + ", a* from " + oneDecimal(low[1]) + " to " + oneDecimal(high[1])
            + " and b* from " + oneDecimal(low[2]) + " to " + oneDecimal(high[2]) + " (Delta E*ab " + oneDecimal(extent)
            + "), and a printer's colours spread over at least " + shown(colourSpanNeeded);
        return vkpErrorMeasurementSpan;
    }

    // Copies of one patch that disagree: the builder uses the ones that can be told
    // right, and data where none can be are no description of the press.
    const VkpCopies copies = vkpJudgeCopies(*this);
    if (!copies.allDecided()) {
        *why = copies.refusal(*this);
        return vkpErrorMeasurementSpan;
    }

    // The paper and each ink's solid, where the chart prints them, as the profile
    // builder finds them: every channel at its paper value, and one channel at its
    // other end. Where a chart holds a patch twice, the copies the builder uses count.
    const double paperValue = deviceKind == "RGB" ? 1.0 : 0.0;
    const double inkValue = 1.0 - paperValue;
    const auto at = [](double v, double target) { return std::fabs(v - target) < 1e-6; };
    std::vector<double> paperL;
    std::vector<int> paperRows;
    std::vector<std::vector<double>> solidL(static_cast<size_t>(ch));
    // Of each solid, the copy that reads lightest: where the solid is refused, that is
    // the copy named.
    std::vector<int> solidRow(static_cast<size_t>(ch), -1);
    for (int r = 0; r < n; ++r) {
        if (!copies.used[static_cast<size_t>(r)])
            continue;
        int inked = -1, inks = 0;
        bool plain = true;
        for (int c = 0; c < ch && plain; ++c) {
            const double v = device[static_cast<size_t>(r) * ch + c];
            if (at(v, paperValue))
                continue;
            if (at(v, inkValue)) {
                inked = c;
                ++inks;
            } else {
                plain = false;
            }
        }
        if (!plain || inks > 1)
            continue;
        const double l = lab[3 * static_cast<size_t>(r)];
        if (inks == 0) {
            paperL.push_back(l);
            paperRows.push_back(r);
        } else {
            solidL[inked].push_back(l);
            if (solidRow[inked] < 0 || l > lab[3 * static_cast<size_t>(solidRow[inked])])
                solidRow[inked] = r;
        }
    }
    // Without a paper patch the builder takes the lightest patch for it: nothing to
    // hold the patches against.
    if (paperL.empty())
        return vkpOk;
    const double paper = median(paperL);
    // The copy named is the one nearest the paper's value, with its own value: never
    // an average that no copy has.
    int paperRow = paperRows.front();
    for (int r : paperRows)
        if (std::fabs(lab[3 * static_cast<size_t>(r)] - paper) < std::fabs(lab[3 * static_cast<size_t>(paperRow)] - paper))
            paperRow = r;
    int lighter = 0;
    for (int r = 0; r < n; ++r)
        if (copies.used[static_cast<size_t>(r)] && lab[3 * static_cast<size_t>(r)] > paper + lighterThanPaper)
            ++lighter;
    if (lighter > std::max(1.0, lighterShareAllowed * n)) {
        *why = "the paper is not the lightest patch: " + std::to_string(lighter) + " of " + std::to_string(n)
            + " patches are lighter than the paper (" + patchName(paperRow) + ", L* " + oneDecimal(lab[3 * static_cast<size_t>(paperRow)])
            + ") by more than "
            + shown(lighterThanPaper) + " L*, and a print is nowhere lighter than its paper";
        return vkpErrorMeasurementSpan;
    }
    for (int c = 0; c < ch; ++c) {
        if (solidL[c].empty())
            continue;
        const double solid = median(solidL[c]);
        if (!(solid < paper)) {
            const double lightest = lab[3 * static_cast<size_t>(solidRow[c])];
            *why = "the solid of " + fields[deviceColumns[c]] + " (" + patchName(solidRow[c]) + ", L* " + oneDecimal(lightest)
                + ") is not darker than the paper (" + patchName(paperRow) + ", L* " + oneDecimal(lab[3 * static_cast<size_t>(paperRow)])
                + "), and every ink darkens the paper it is printed on";
            return vkpErrorMeasurementSpan;
        }
    }
    return vkpOk;
}
