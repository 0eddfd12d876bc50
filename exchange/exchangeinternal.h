#pragma once

#include "core/cqsdatacenter.h"
#include "colour/cqscolorcalculator.h"

#include <lcms2.h>

#include <QString>
#include <QVector>

#include <cmath>
#include <memory>

struct ChartDefinition;

// Small helpers shared by the exchange operations.
namespace exchangeinternal {

// The model's colour calculator; the exchange operations run on the GUI thread.
CQSColorCalculator &colorEngine(const CModel *model);

// "No data": -1.0 or NaN.
inline bool isNoData(float v)
{
    return std::isnan(v) || v == -1.0f;
}

// Values count..count + n - 1 of a per-slot array, or nullptr when the slot lacks them.
template <typename T>
const T *slotValues(const QVector<QVector<T>> &array, int slot, int first, int n)
{
    if (slot < 0 || slot >= array.size() || first < 0 || n < 0)
        return nullptr;
    const QVector<T> &values = array.at(slot);
    if (first + n > values.size())
        return nullptr;
    return values.constData() + first;
}

// A Little CMS IT8 handle that is freed on every path.
struct It8Deleter
{
    void operator()(void *handle) const
    {
        if (handle)
            cmsIT8Free(handle);
    }
};
using It8Handle = std::unique_ptr<void, It8Deleter>;

// The maker that the text formats put before the instrument model name.
inline QString makerText(int deviceType)
{
    return deviceType >= 7 && deviceType <= 9 ? QStringLiteral("X-Rite Inc. ") : QStringLiteral("VELDMARK, INC. ");
}

// The program's name as the files name their writer.
QString applicationName();

// The colour format of the first patch of the chart's first sheet; 0 without patches.
int firstPatchColorFormat(const ChartDefinition &chart);

// The device channel count of a slot's header; 0 when the slot has none.
inline int channelCount(const CQSDataCenter &store, int slot)
{
    return slot >= 0 && slot < store.slotHeaders.size() ? store.slotHeaders.at(slot).deviceChannelCount : 0;
}

// The create time ("yyyy/MM/dd hh:mm:ss") as ISO 8601 local time with its UTC offset.
QString isoWithOffset(const QString &createTime);

// Writes bytes through a save file so that a failure leaves the old file as it was:
// 0, 70001 when the file cannot be opened, 70002 when not everything was written.
int saveBytes(const QString &file, const QByteArray &bytes);

} // namespace exchangeinternal
