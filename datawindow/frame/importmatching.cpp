#include "datawindow/frame/importmatching.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ImportMatching {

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

    // Rows sorted by their first two channels: a patch looks only at the rows whose first
    // value can lie within the tolerance and, inside each run of equal first values, only
    // at those whose second value can; among those it takes the lowest free row index,
    // which is the first free match in file order.
    const int second = channels > 1 ? 1 : 0;
    // A row without a number in these channels can match nothing and would upset the
    // ordering, so it is left out of the index.
    QVector<int> order;
    order.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        if (!std::isnan(rowValues[row * channels]) && !std::isnan(rowValues[row * channels + second]))
            order.append(row);
    }
    const int indexed = order.size();
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const float a0 = rowValues[a * channels], b0 = rowValues[b * channels];
        if (a0 != b0)
            return a0 < b0;
        return rowValues[a * channels + second] < rowValues[b * channels + second];
    });
    QVector<float> firsts(indexed);
    QVector<float> seconds(indexed);
    for (int i = 0; i < indexed; ++i) {
        firsts[i] = rowValues[order[i] * channels];
        seconds[i] = rowValues[order[i] * channels + second];
    }
    QVector<char> taken(rows, 0);

    // Windows a little wider than the tolerance, so that rounding of the bounds never
    // drops a row that the exact single-precision test below accepts.
    const float margin = tolerance * 2.0f;
    for (int p = 0; p < patches; ++p) {
        const float *patch = chartValues.constData() + p * channels;
        if (std::isnan(patch[0]) || std::isnan(patch[second]))
            continue;
        const int from = int(std::lower_bound(firsts.cbegin(), firsts.cend(), patch[0] - margin) - firsts.cbegin());
        const int to = int(std::upper_bound(firsts.cbegin() + from, firsts.cend(), patch[0] + margin) - firsts.cbegin());
        int best = -1;
        for (int run = from; run < to;) {
            // One run of equal first values, sorted by the second value.
            const int runEnd =
                int(std::upper_bound(firsts.cbegin() + run, firsts.cbegin() + to, firsts[run]) - firsts.cbegin());
            const int lo = int(std::lower_bound(seconds.cbegin() + run, seconds.cbegin() + runEnd, patch[second] - margin)
                               - seconds.cbegin());
            const int hi = int(std::upper_bound(seconds.cbegin() + lo, seconds.cbegin() + runEnd, patch[second] + margin)
                               - seconds.cbegin());
            for (int i = lo; i < hi; ++i) {
                const int row = order[i];
                if (taken[row] || (best >= 0 && row > best))
                    continue;
                const float *values = rowValues.constData() + row * channels;
                bool match = true;
                for (int c = 0; c < channels && match; ++c)
                    match = std::fabs(values[c] - patch[c]) <= tolerance;
                if (match)
                    best = row;
            }
            run = runEnd;
        }
        if (best >= 0) {
            taken[best] = 1;
            result.append(best);
        }
    }
    return result;
}

Verdict judge(int chartPatches, int fileRows, int matched)
{
    const auto tr = [](const char *text) {
        return QCoreApplication::translate("ImportMeasurementFileDialog", text);
    };
    Verdict v;
    if (fileRows == chartPatches) {
        if (matched != chartPatches) {
            v.message = QStringLiteral("<p>") + tr("Only few patches are matching and selected file cannot be imported.");
        } else {
            v.message = QStringLiteral("<p>") + tr("Selected file is matched with the chart.");
            v.blocked = false;
        }
    } else if (fileRows < chartPatches) {
        v.message = QStringLiteral("<p>")
            + tr("Imported file has less number of patches than selected chart file. Please select appropriate file");
    } else {
        const auto row = [](const QString &caption, int number) {
            return QStringLiteral("<tr><td> * ") + caption + QStringLiteral("\t\t</td><td style=\"text-align:right;\">")
                + QString::number(number) + QStringLiteral("</td></tr>");
        };
        v.message = QStringLiteral("<p>") + tr("Imported file and selected chart have different number of patches.")
            + QStringLiteral("</p><p><table>") + row(tr("Patch Count of Imported File:"), fileRows)
            + row(tr("Patch Count of Selected Chart:"), chartPatches) + row(tr("Matching Patches:"), matched)
            + QStringLiteral("</table></p>");
        if (matched == chartPatches) {
            v.message += QStringLiteral("<p>")
                + tr("All patches are matching from the selected file and only matched patches will be imported.");
            v.matchedOnly = true;
            v.blocked = false;
        } else {
            v.message += QStringLiteral("<p>") + tr("Only few patches are matching and the selected file cannot be imported.");
        }
    }
    return v;
}

} // namespace ImportMatching
