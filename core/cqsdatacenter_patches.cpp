// Questions about the loaded patches and the cutting of slot 1 to chosen patches.
#include "core/cqsdatacenter.h"

#include "core/qstables.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The starts are 38 apart, and four such steps make up the 152 values of one patch record in
// firstUnmeasuredPatch.
constexpr int kRawBlockStarts[4] = {2, 40, 78, 116};

// Both NaN and exactly -1 mark a missing value. The NaN test has to be a call, since NaN compares
// unequal to everything, itself included.
bool isNoData(float v)
{
    return std::isnan(v) || v == -1.0f;
}

} // namespace

// Returns the index of the first patch without measured data, or -1 both when each patch has data
// and when the lists needed are not loaded. The number of patches comes from slot 0 of xyz, three
// values per patch, while the measured records come from slot 1 of rawSpectra.
qint32 CQSDataCenter::firstUnmeasuredPatch() const
{
    if (xyz.isEmpty() || rawSpectra.size() < 2)
        return -1;
    const int patches = xyz[0].size() / 3;
    const QVector<float> &raw = rawSpectra[1];
    for (int i = 0; i < patches; ++i) {
        // Patch 2 starts at value 304 and needs at least 456 values in the list. The 64-bit
        // product keeps the bounds check itself from overflowing.
        const qint64 base = qint64(i) * 152;
        // A patch without a record of its own counts as unmeasured.
        if (base + 152 > raw.size())
            return i;
        bool unmeasured = true;
        // Only the value at each block start is looked at. One real value among the four is enough
        // for the patch to count as measured.
        for (int start : kRawBlockStarts)
            unmeasured = unmeasured && isNoData(raw[int(base) + start]);
        if (unmeasured)
            return i;
    }
    return -1;
}

// Collects patches in patch order. The break keeps a patch that matches several keys from being
// listed twice; a key matches anywhere inside the attribute text.
QList<qint32> CQSDataCenter::patchesWithAttributes(const QStringList &keys) const
{
    QList<qint32> result;
    if (patchAttributes.isEmpty())
        return result;
    const QVector<QString> &attributes = patchAttributes[0];
    for (int i = 0; i < attributes.size(); ++i) {
        for (const QString &key : keys) {
            if (attributes[i].contains(key)) {
                result.append(i);
                break;
            }
        }
    }
    return result;
}

// Here the keys set the order, and each key adds only its first matching patch. A key without a
// match adds nothing, so positions in the result need not line up with the keys, and one patch can
// appear for several keys.
QList<qint32> CQSDataCenter::patchesByAttribute(const QStringList &keys) const
{
    QList<qint32> result;
    if (patchAttributes.isEmpty())
        return result;
    const QVector<QString> &attributes = patchAttributes[0];
    for (const QString &key : keys) {
        for (int i = 0; i < attributes.size(); ++i) {
            if (attributes[i].contains(key)) {
                result.append(i);
                break;
            }
        }
    }
    return result;
}

// The first entry with the name wins. An unknown name gives 0, the same result as an entry that
// refers to slot 0.
qint32 CQSDataCenter::referenceSlot(const QString &name) const
{
    for (const ReferenceSlotEntry &entry : referenceSlots)
        if (entry.name == name)
            return entry.slot;
    return 0;
}

QList<qint32> CQSDataCenter::singleChannelPatches() const
{
    QList<qint32> result;
    if (slotHeaders.isEmpty() || patchIds.isEmpty() || deviceValues.size() < 5)
        return result;
    const int n = slotHeaders[0].deviceChannelCount;
    const int patches = patchIds[0].size();
    const QVector<float> &values = deviceValues[4];
    if (n <= 0)
        return result;
    for (int i = 0; i < patches; ++i) {
        // Patch i uses the values from i * n up to (i + 1) * n. Once one patch reaches past the
        // end, the later ones do too, so the loop can stop.
        if (qint64(i + 1) * n > values.size())
            break;
        if (isSingleChannelStep(values.constData() + i * n, n))
            result.append(i);
    }
    return result;
}

// Accepts a patch with at most one positive channel that is either all zero or has a value exactly
// on a step of ten. {0, 50, 0, 0} passes, {0, 55, 0, 0} is on no step, and {50, 50, 0, 0} has two
// positive channels.
bool CQSDataCenter::isSingleChannelStep(const float *values, int channelCount)
{
    int positive = 0;
    bool allZero = true;
    bool onStep = false;
    for (int c = 0; c < channelCount; ++c) {
        positive += values[c] > 0 ? 1 : 0;
        allZero = allZero && values[c] == 0.0f;
        for (int step = 10; step <= 100; step += 10)
            onStep = onStep || values[c] == float(step);
    }
    return positive <= 1 && (allZero || onStep);
}

// Works on four values per patch, whatever the channel count in the header. A first pass keeps
// patches with at most one nonzero channel, so the nested search below runs over a short list.
QList<qint32> CQSDataCenter::toneRampPatches() const
{
    QList<qint32> result;
    if (patchIds.isEmpty() || deviceValues.size() < 5)
        return result;
    const int patches = patchIds[0].size();
    const QVector<float> &values = deviceValues[4];
    QVector<int> candidates;
    for (int i = 0; i < patches && qint64(i + 1) * 4 <= values.size(); ++i) {
        const float *v = values.constData() + i * 4;
        int nonZero = 0;
        for (int c = 0; c < 4; ++c)
            nonZero += v[c] != 0.0f ? 1 : 0;
        if (nonZero <= 1)
            candidates.append(i);
    }
    // The result is ordered by channel 2, 1, 0, 3 and within each by rising step, with the first
    // matching patch per step; steps not found are left out. An all-zero patch matches step 0 of
    // each channel, so its index appears four times.
    for (int channel : {2, 1, 0, 3}) {
        for (int step = 0; step <= 100; step += 10) {
            for (int i : candidates) {
                const float *v = values.constData() + i * 4;
                bool othersZero = true;
                for (int c = 0; c < 4; ++c)
                    if (c != channel)
                        othersZero = othersZero && v[c] == 0.0f;
                if (othersZero && v[channel] == float(step)) {
                    result.append(i);
                    break;
                }
            }
        }
    }
    return result;
}

// All three outputs are written in any case: an unknown name gives 0, 0, 0, which looks the same
// as a black entry.
void CQSDataCenter::processColorRgb(const QString &name, float &red, float &green, float &blue) const
{
    const qint32 row = inkColorRowOf(name);
    red = row >= 0 ? inkColors[row].red : 0.0f;
    green = row >= 0 ? inkColors[row].green : 0.0f;
    blue = row >= 0 ? inkColors[row].blue : 0.0f;
}

QString CQSDataCenter::processColorHex(const QString &text) const
{
    const qint32 row = inkColorRowOf(text);
    return row >= 0 ? QString::fromLatin1(inkColors[row].hexColour) : QString();
}

// Sorts positions, not the values. For {5, 9, 5} ascending gives {0, 2, 1} and descending {1, 0,
// 2}; the stable sort keeps equal values in their original order. An option without "Ascending" in
// that exact case sorts descending. The values must not contain NaN, which has no consistent place
// in these comparisons.
QVector<qint32> CQSDataCenter::sortIndices(const QString &option, const QVector<float> &values) const
{
    QVector<qint32> indices(values.size());
    std::iota(indices.begin(), indices.end(), 0);
    if (option.contains(QLatin1String("Ascending")))
        std::stable_sort(indices.begin(), indices.end(), [&](qint32 a, qint32 b) { return values[a] < values[b]; });
    else
        std::stable_sort(indices.begin(), indices.end(), [&](qint32 a, qint32 b) { return values[a] > values[b]; });
    return indices;
}

// The sum is kept in double to limit rounding over long lists. An empty list divides 0.0 by 0 and
// gives NaN.
float CQSDataCenter::mean(const QVector<float> &values) const
{
    double sum = 0;
    for (float v : values)
        sum += v;
    return float(sum / values.size());
}

bool CQSDataCenter::isImportedData() const
{
    qint32 type = measurement.deviceType;
    // With no device type set, the instrument name of slot 1 decides. An empty name has to return
    // early, because parameterIndex would turn it into its fallback device type.
    if (type == noDeviceType) {
        const QString instrument = slotHeaders.size() > 1 ? slotHeaders[1].instrument : QString();
        if (instrument.isEmpty())
            return false;
        type = parameterIndex(QStringLiteral("DeviceType"), instrument);
    }
    return isImportedOrPreviewDevice(type);
}

// Translates patch ids into slot 1 rows and leaves the cutting to keepRows. Rows follow the order
// of the ids, and each row with a matching id is taken: ids {8, 7} on patches {7, 8, 7} give rows
// {1, 0, 2}. Ids that are not present are ignored.
qint32 CQSDataCenter::keepPatches(const QVector<qint32> &ids, qint32)
{
    if (patchIds.size() < 2 || patchIds[1].isEmpty())
        return 3;
    const QVector<qint32> &present = patchIds[1];
    QVector<qint32> rows;
    for (qint32 id : ids) {
        for (int j = 0; j < present.size(); ++j) {
            if (present[j] == id)
                rows.append(j);
        }
    }
    return keepRows(rows);
}

// Rebuilds slot 1 from the given rows, in their order and with repeats kept. It returns 0 on
// success and 3 when slot 1 has no patches or device values or a row is out of range.
qint32 CQSDataCenter::keepRows(const QVector<qint32> &rows)
{
    if (patchIds.size() < 2 || deviceValues.size() < 2 || patchIds[1].isEmpty() || deviceValues[1].isEmpty())
        return 3;
    const int n = slotHeaders.isEmpty() ? 0 : slotHeaders[0].deviceChannelCount;
    const QVector<qint32> oldIds = patchIds[1];
    const int rowCount = oldIds.size();
    // Each row is checked before anything is changed, so a refused call leaves the slot as it was.
    for (qint32 row : rows) {
        if (row < 0 || row >= rowCount)
            return 3;
    }
    // The raw record length is worked out from the data: 304 values for 2 patches make 152 per
    // row. The division cannot be by zero, as empty patch ids were refused above.
    const int r = rawSpectra.size() > 1 && !rawSpectra[1].isEmpty() ? rawSpectra[1].size() / rowCount : 0;
    auto slot1 = [](const QVector<QVector<float>> &member) {
        return member.size() > 1 ? member[1] : QVector<float>();
    };
    const QVector<float> oldDevice = deviceValues[1];
    const QVector<float> oldRaw = slot1(rawSpectra);
    const QVector<float> oldSpectra = slot1(spectra);
    const QVector<float> oldLab = slot1(lab);
    const QVector<float> oldXyz = slot1(xyz);
    const QVector<float> oldDensity = slot1(density);
    QVector<qint32> newIds;
    QVector<float> newDevice, newRaw, newSpectra, newLab, newXyz, newDensity;
    // Copies one row of count values: row 2 with count 3 takes values 6 to 8 and needs a list of
    // at least 9. A list too short for the row, or a count of 0, adds nothing.
    auto take = [](QVector<float> &to, const QVector<float> &from, int row, int count) {
        if (count <= 0 || qint64(row + 1) * count > from.size())
            return;
        to.append(from.mid(row * count, count));
    };
    for (qint32 j : rows) {
        newIds.append(oldIds[j]);
        take(newDevice, oldDevice, j, n);
        take(newRaw, oldRaw, j, r);
        take(newSpectra, oldSpectra, j, 36);
        take(newLab, oldLab, j, 3);
        take(newXyz, oldXyz, j, 3);
        take(newDensity, oldDensity, j, 4);
    }
    patchIds[1] = newIds;
    deviceValues[1] = newDevice;
    // A list for which no values were gathered is left untouched, so data kinds that slot 1 never
    // had are not created here.
    auto replace = [](QVector<QVector<float>> &member, const QVector<float> &values) {
        if (!values.isEmpty() && member.size() > 1)
            member[1] = values;
    };
    replace(rawSpectra, newRaw);
    replace(spectra, newSpectra);
    replace(lab, newLab);
    replace(xyz, newXyz);
    replace(density, newDensity);
    return 0;
}
