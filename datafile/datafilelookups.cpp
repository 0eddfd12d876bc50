/*
 * Turns vocabulary codes into names, keeps the process-wide table of user illuminant names, and
 * holds small helpers for patches, text and numbers. Condition and illuminant rows either carry
 * their own text or point to a user slot, whose name comes from the list the caller passes in.
 * These lookups therefore take no lock; userIlluminantNames() hands out a copy of the shared table
 * for them, and loadUserIlluminantNames() refills it.
 */
#include "datafile/datafilelookups.h"

#include "core/qstables.h"
#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr int kUserIlluminants = 5;

QMutex &userMutex()
{
    static QMutex mutex;
    return mutex;
}

// Hold userMutex() while using the returned reference. Slots are numbered 0 to 4 on first use, so
// entries can be found by slot before a folder has been loaded.
QVector<UserIlluminantEntry> &userTable()
{
    static QVector<UserIlluminantEntry> table = [] {
        QVector<UserIlluminantEntry> t(kUserIlluminants);
        for (int i = 0; i < kUserIlluminants; ++i)
            t[i].slot = i;
        return t;
    }();
    return table;
}

// A user row gives the name of the first user entry with its slot; others their own text.
QString userOrOwn(qint32 userSlot, const char *own, const QVector<UserIlluminantEntry> &users)
{
    // A negative slot marks a built-in row. A user row whose slot is not in the list gives an
    // empty text, not the row's own.
    if (userSlot < 0)
        return QString::fromUtf8(own);
    for (const UserIlluminantEntry &e : users)
        if (e.slot == userSlot)
            return e.name;
    return QString();
}

} // namespace

QString notationName(qint32 notation)
{
    for (const NotationRow &row : notations)
        if (row.index == notation)
            return QString::fromUtf8(row.name);
    return QString();
}

QString observerName(qint32 observer)
{
    const ObserverRow *row = observerRow(observer);
    return row ? QString::fromUtf8(row->name) : QString();
}

QString densityStatusName(qint32 status)
{
    for (const DensityStatusRow &row : densityStatuses)
        if (row.index == status)
            return QString::fromUtf8(row.name);
    return QString();
}

QString densityModeName(qint32 mode)
{
    // The mode indexes the table directly, so it is checked first.
    if (mode < 0 || mode > 1)
        return QString();
    return QString::fromUtf8(densityModes[mode].name);
}

QString instrumentModelName(qint32 deviceType)
{
    return deviceTypeModelName(deviceType);
}

QString conditionDisplayName(qint32 condition, const QVector<UserIlluminantEntry> &users)
{
    const MeasurementConditionRow *row = measurementConditionRow(condition);
    return row ? userOrOwn(row->userSlot, row->displayName, users) : QString();
}

QString conditionLightSourceName(qint32 condition, const QVector<UserIlluminantEntry> &users)
{
    const MeasurementConditionRow *row = measurementConditionRow(condition);
    return row ? userOrOwn(row->userSlot, row->lightSource, users) : QString();
}

QString illuminantName(qint32 illuminant, qint32 condition, const QVector<UserIlluminantEntry> &users)
{
    // Auto is resolved before the row lookup: illuminant 20 under condition 4 is looked up as
    // illuminant 3.
    if (isAutoIlluminant(illuminant))
        illuminant = defaultIlluminantOfCondition(condition);
    const IlluminantRow *row = illuminantRow(illuminant);
    return row ? userOrOwn(row->userSlot, row->name, users) : QString();
}

qint32 defaultIlluminantOfCondition(qint32 condition)
{
    // Conditions M0, M1, M2 to D50; C, D65, ID50, ID65 and F2..F12 to the illuminant of
    // the same name (illuminant = condition - 2); user conditions to user illuminants.
    struct Row
    {
        qint32 condition;
        qint32 illuminant;
    };
    // The pairs are listed because no single offset fits them all: 3 gives 1, 4 gives 3 and 15
    // gives 15.
    static constexpr Row kDefaults[] = {
        {0, 2}, {1, 2}, {2, 2}, {3, 1}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}, {9, 8},
        {10, 9}, {11, 10}, {12, 11}, {13, 12}, {14, 13}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19},
    };
    for (const Row &row : kDefaults)
        if (row.condition == condition)
            return row.illuminant;
    return 2;
}

// The copy is made while the lock is held, so a later load does not change the caller's list.
QVector<UserIlluminantEntry> userIlluminantNames()
{
    QMutexLocker lock(&userMutex());
    return userTable();
}

// Slots follow the name order of the files, so adding a file that sorts earlier moves the later
// names up one slot.
int loadUserIlluminantNames(const QString &folder)
{
    // The folder is read before locking, so other threads do not wait for the disk.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.uid2")}, QDir::Files, QDir::Name);
    QMutexLocker lock(&userMutex());
    QVector<UserIlluminantEntry> &table = userTable();
    int found = 0;
    // All five slots are rewritten, so names from an earlier load do not survive when this folder
    // has fewer files. A folder without matches clears them all and returns 0.
    for (int i = 0; i < kUserIlluminants; ++i) {
        table[i].slot = i;
        // Only the last suffix is cut off: "a.b.uid2" gives "a.b".
        table[i].name = i < files.size() ? files[i].completeBaseName() : QString();
        found += i < files.size() ? 1 : 0;
    }
    return found;
}

// These are the five conditions that defaultIlluminantOfCondition() maps to the illuminants of the
// same number.
bool isUserIlluminantCondition(qint32 condition)
{
    return condition >= 15 && condition <= 19;
}

bool isAutoIlluminant(qint32 illuminant)
{
    return illuminant == 20;
}

// raw must point to at least kRawSpectrumValues floats. A negative zero counts as 0.
bool hasRawSpectrum(const float *raw)
{
    for (int i = 0; i < kRawSpectrumValues; ++i)
        if (raw[i] != 0.0f) // NaN compares unequal, so it counts as not 0
            return true;
    return false;
}

// The sheet is not compared, so patches on different sheets can match; isSamePatchLocation() adds
// that test.
bool isSameGridPosition(const ChartPatch &c, const MeasuredPatch &m)
{
    return c.area == m.area && c.row == m.row && c.column == m.column;
}

bool isSamePatchLocation(const ChartPatch &c, qint32 chartSheet, const MeasuredPatch &m, qint32 measuredSheet)
{
    return chartSheet == measuredSheet && isSameGridPosition(c, m);
}

// A failed match has an empty captured(0), so only an invalid pattern needs its own branch.
QString regexFirstMatch(const QString &text, const QString &pattern)
{
    const QRegularExpression re(pattern);
    if (!re.isValid())
        return QString();
    return re.match(text).captured(0);
}

QStringList emptyStringList()
{
    return QStringList();
}

// The ISO text has a single T, between date and time, so the replacement touches nothing else. A
// file that does not exist has no valid time and gives an empty text.
QString fileModifiedTimeText(const QString &path)
{
    return QFileInfo(path).lastModified().toString(Qt::ISODate).replace(QLatin1Char('T'), QLatin1String("  "));
}

// Sorts indexes and leaves the values as they are: 1, 3, 3 gives 1, 2, 0. The values must not
// contain NaN, which has no place in the order that the sort relies on.
QVector<qint32> sortedIndicesDescending(const QVector<float> &values)
{
    QVector<qint32> indices(values.size());
    std::iota(indices.begin(), indices.end(), 0);
    std::stable_sort(indices.begin(), indices.end(), [&](qint32 a, qint32 b) { return values[a] > values[b]; });
    return indices;
}

qint32 roundToMultiple(qint32 a, qint32 b)
{
    // Returning a unchanged avoids a division by zero.
    if (b == 0)
        return a;
    const qint32 r = a % b;
    // Comparing r with b - r avoids doubling r, which could overflow. With b = 10, 14 and 15 give
    // 10, while 16 gives 20.
    return r > b - r ? a - r + b : a - r;
}

qint32 zeroLength()
{
    return 0;
}

bool alwaysFalse()
{
    return false;
}
