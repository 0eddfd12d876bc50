#pragma once

#include <QString>
#include <QVector>

// Matching of imported measurement rows to the patches of the open chart by their
// device values. Widget-free, so that the benchmark and the tests drive it directly.
namespace ImportMatching {

// The largest difference per channel at which a row still matches a patch.
constexpr float tolerance = 0.1f;

// For each chart patch in chart order, the index of the first imported row that no
// earlier patch took and whose `channels` device values all lie within `tolerance` of
// the patch's (absolute difference in single precision). A patch without such a row
// gets no entry, so the result is shorter than the chart when patches stay unmatched.
// Each row matches at most one patch; sample IDs play no part.
QVector<int> matchRows(const QVector<float> &chartValues, const QVector<float> &rowValues, int channels);

// The outcome the dialog shows and acts on.
struct Verdict
{
    // Rich-text message (without the trailing "ready" or "choose" sentences).
    QString message;
    // The file cannot be imported.
    bool blocked = true;
    // Only the matched rows are to be imported (the file has more rows than the chart).
    bool matchedOnly = false;
};

// The verdict for a file of fileRows rows against a chart of chartPatches patches of
// which matched found a row. The texts go through translate(context, text).
Verdict judge(int chartPatches, int fileRows, int matched);

} // namespace ImportMatching
