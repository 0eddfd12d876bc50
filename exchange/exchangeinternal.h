#pragma once

#include "core/cqsdatacenter.h"
#include "colour/colourcodes.h"
#include "colour/cqscolorcalculator.h"
#include "datafile/datafilecodes.h"
#include "exchange/exportoptions.h"

#include <lcms2.h>

#include <QHash>
#include <QString>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <memory>

struct ChartDefinition;
struct MeasuredPatch;
class CIODataFile;
namespace CgatsText {
struct Text;
}

// Small helpers shared by the exchange operations.
namespace exchangeinternal {

// The model's colour calculator, or without a model (a bare engine) one of the
// engine's own; the exchange operations run on the GUI thread.
CQSColorCalculator &colorEngine(const CIODataFile &io);

// "No data": -1.0 or NaN.
inline bool isNoData(float v)
{
    return std::isnan(v) || v == -1.0f;
}

// A number in fixed notation with `decimals` decimals. A value that rounds to zero is
// written without its sign: "-0.0000" is no value a person or a reader expects.
inline QString fixedNumber(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.startsWith(QLatin1Char('-'))
        && std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }))
        text.remove(0, 1);
    return text;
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

// CGATS text as CgatsText made it ready, loaded by Little CMS; nullptr when it does not
// parse. An empty text is refused before Little CMS, which asserts on one.
cmsHANDLE loadIt8(cmsContext context, const CgatsText::Text &cgats);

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

// The most rows Little CMS's IT8 parser reads in one table; the suite writes no more.
constexpr int kMaxCgatsSets = 0x7ffe;

// The first record of each (area, row, column) among a sheet's measured records, found
// once per sheet instead of a search through the sheet for each chart patch.
class RecordIndex
{
public:
    // measuredOnly: index the first measured record of each place, skipping the others.
    RecordIndex(const QVector<MeasuredPatch> &records, bool measuredOnly);
    const MeasuredPatch *find(qint32 area, qint32 row, qint32 column) const;

private:
    struct Place
    {
        qint32 area;
        qint32 row;
        qint32 column;
        bool operator==(const Place &other) const
        {
            return area == other.area && row == other.row && column == other.column;
        }
    };
    friend uint qHash(const Place &place, uint seed)
    {
        return ::qHash(qMakePair(place.area, qMakePair(place.row, place.column)), seed);
    }
    const QVector<MeasuredPatch> &records;
    QHash<Place, int> first;
};

// A cell that holds no value: empty, "no data" (-1) or not a number.
bool isNoDataText(const QString &cell);

// Takes the value groups out of a CGATS table (its columns and rows) whose cells hold
// no value in any row: a column family (LAB_, XYZ_, D_, a device's channels, the
// spectral bands) is left out as a whole. SAMPLE_ID and SAMPLE_LOC stay.
void dropEmptyColumnGroups(QStringList &columns, QVector<QStringList> &rows);

// The same for the rows that computedPatchRow lays out (location columns after the
// ID: 4 without sheet keys, else 1): a group without any value is taken out of the
// rows and switched off in the options, so that element writers see neither.
void dropEmptyComputedGroups(QVector<QStringList> &rows, struct ExportOptions &options, int locationColumns,
                             int deviceChannels);

// L*a*b* relative to D50 of XYZ triples (0..100, or 0..1 when no Y exceeds 2);
// a triple marked "no data" stays so.
QVector<float> labFromXyzD50(const QVector<float> &xyz);

// The columns (kind as exportColumnNames) that storedPatchRows fills for these options:
// those the stored data can give, with the device columns of the store's own data.
QStringList storedColumnNames(const CIODataFile &io, int kind, const ExportOptions &options, int condition);

// A text as a CGATS string, delimiters included. CGATS strings hold no line break (a
// reader ends the string there), so CR, LF and CR LF become a space; a text with
// double quotes is delimited by single quotes, which Little CMS and the format accept;
// one with both kinds gets single quotes in place of its double ones.
QString cgatsString(const QString &text);

// A text cell as Little CMS's writer should get it (it quotes a text with blanks
// itself, and only that): the text as a CGATS string, or with blanks made single-line
// and its double quotes made single ones. Little CMS reads it back as one text.
QString lcmsCellText(const QString &text);

// Writes bytes through a save file so that a failure leaves the old file as it was:
// 0, 70001 when the file cannot be opened, 70002 when not everything was written.
// `failure`, when given, names the file and the reason of a save that failed.
[[nodiscard]] int saveBytes(const QString &file, const QByteArray &bytes, QString *failure = nullptr);

} // namespace exchangeinternal
