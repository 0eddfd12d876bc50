/*
 * Holds the constant tables for patch groups, inks, charts and measuring devices, with the lookups
 * that read them. Patch values are first reduced to zero, full or in between, then compared with
 * whole rows; patch numbers are matched against ranges, and device types are either searched for
 * or used as a position. A failed lookup gives -1 where a number is returned; the text and list
 * lookups give an empty result, a fixed text or the caller's own name. The tables are constant, so
 * the lookups share no changing state and may be called in any order.
 */
#include "core/qstables.h"

#include <QLatin1String>

// A -1 in a row is the value patchGroupLevel gives a level that is neither 0 nor 100, so it
// matches a partial tint and not a missing channel. Cyan at 50 with the rest at 0 becomes -1, 0,
// 0, 0 and matches "Wt_C".
const CmykPatchGroupRow cmykPatchGroups[17] = {
    {"WtPt", 0, 0, 0, 0},
    {"So_C", 100, 0, 0, 0},
    {"So_M", 0, 100, 0, 0},
    {"So_Y", 0, 0, 100, 0},
    {"So_R", 0, 100, 100, 0},
    {"So_G", 100, 0, 100, 0},
    {"So_B", 100, 100, 0, 0},
    {"So_K, Bk-k100", 0, 0, 0, 100},
    {"Bk-3c", 100, 100, 100, 0},
    {"Bk-4c", 100, 100, 100, 100},
    {"Wt_C", -1, 0, 0, 0},
    {"Wt_M", 0, -1, 0, 0},
    {"Wt_Y", 0, 0, -1, 0},
    {"Grey-k", 0, 0, 0, -1},
    {"Bk-2c_KC", 100, 0, 0, 100},
    {"Bk-2c_KM", 0, 100, 0, 100},
    {"Bk-2c_KY", 0, 0, 100, 100},
};

// The scale runs opposite to the CMYK table: 255 in all three channels is "WtPt". 0, 255, 255
// gives "So_C", while 128, 255, 255 becomes -1, 255, 255 and gives "Wt_C".
const RgbPatchGroupRow rgbPatchGroups[11] = {
    {"WtPt", 255, 255, 255},
    {"So_C", 0, 255, 255},
    {"So_M", 255, 0, 255},
    {"So_Y", 255, 255, 0},
    {"So_R", 255, 0, 0},
    {"So_G", 0, 255, 0},
    {"So_B", 0, 0, 255},
    {"Bk-rgb", 0, 0, 0},
    {"Wt_C", -1, 255, 255},
    {"Wt_M", 255, -1, 255},
    {"Wt_Y", 255, 255, -1},
};

const InkColorRow inkColors[7] = {
    {"Cyan", 0, 150, 220, "#0096DC"},
    {"Magenta", 220, 40, 120, "#DC2878"},
    {"Yellow", 240, 220, 0, "#F0F000"},
    {"Black", 60, 60, 60, "#3C3C3C"},
    {"Orange", 230, 142, 54, "#E68E36"},
    {"Green", 100, 173, 66, "#64AD42"},
    {"Violet", 108, 43, 206, "#6C2BCE"},
};

// The four-ink chart starts with Yellow, the six-ink chart with Cyan.
const LinInkRow lin4cInks[4] = {
    {"Yellow", 0, 10},
    {"Magenta", 11, 21},
    {"Cyan", 22, 32},
    {"Black", 33, 43},
};

const LinInkRow lin6cInks[7] = {
    {"Cyan", 0, 10},
    {"Magenta", 11, 21},
    {"Yellow", 22, 32},
    {"Black", 33, 43},
    {"Orange", 44, 54},
    {"Blue", 55, 65},
    {"White", 66, 76},
};

namespace {

// A channel at exactly 0 or exactly full stays so; any other value (NaN included) is -1.
float patchGroupLevel(float value, float full)
{
    // The comparisons are exact, without a tolerance: 99.9 out of 100 counts as a partial level,
    // not as full.
    if (value == 0.0f)
        return 0.0f;
    if (value == full)
        return full;
    return -1.0f;
}

template <std::size_t N>
qint32 linInkOfPatch(const LinInkRow (&table)[N], qint32 patch)
{
    const LinInkRow *row = firstTableRow(table, [patch](const LinInkRow &r) {
        return r.firstPatch <= patch && patch <= r.lastPatch;
    });
    // The distance from the start of the table is the row index. Patch 25 lies in 22 to 32 and
    // gives 2 in both charts, which is Cyan in the four-ink table but Yellow in the six-ink one.
    return row ? qint32(row - table) : -1;
}

} // namespace

QStringList patchGroupNamesOf(const float *values, int channels)
{
    QStringList names;
    // Null values and channel counts other than 3 and 4 end in an empty list.
    if (!values)
        return names;
    if (channels == 4) {
        const float c = patchGroupLevel(values[0], 100), m = patchGroupLevel(values[1], 100),
                    y = patchGroupLevel(values[2], 100), k = patchGroupLevel(values[3], 100);
        // A mix of two partial levels has no row: 40, 40, 0, 0 becomes -1, -1, 0, 0, and the list
        // stays empty.
        for (const CmykPatchGroupRow &row : cmykPatchGroups) {
            if (row.c == c && row.m == m && row.y == y && row.k == k)
                names << QString::fromUtf8(row.name);
        }
    } else if (channels == 3) {
        const float r = patchGroupLevel(values[0], 255), g = patchGroupLevel(values[1], 255),
                    b = patchGroupLevel(values[2], 255);
        for (const RgbPatchGroupRow &row : rgbPatchGroups) {
            if (row.r == r && row.g == g && row.b == b)
                names << QString::fromUtf8(row.name);
        }
    }
    return names;
}

// Finds an ink by its name anywhere inside the text, letter case included: "Light Cyan" gives 0,
// "cyan" gives -1.
qint32 inkColorRowOf(const QString &text)
{
    const InkColorRow *row = firstTableRow(inkColors, [&text](const InkColorRow &r) {
        return text.contains(QLatin1String(r.name), Qt::CaseSensitive);
    });
    return row ? qint32(row - inkColors) : -1;
}

qint32 lin4cInkOfPatch(qint32 patch)
{
    return linInkOfPatch(lin4cInks, patch);
}

qint32 lin6cInkOfPatch(qint32 patch)
{
    return linInkOfPatch(lin6cInks, patch);
}

// The types run from 1 to 17 without a gap, in row order. deviceTypeModelName relies on that by
// reading row type - 1, whereas deviceTypeName compares the stored number, so a row out of order
// would make the two disagree.
const DeviceTypeNameRow deviceTypeNames[17] = {
    {1, "QUORIN-3"},
    {2, "TZ-4"},
    {3, "TZ-6"},
    {4, "TZ-2"},
    {5, "TZ-2 BT"},
    {6, "TZ-2 BT2"},
    {7, "i1Pro"},
    {8, "i1Pro UVcut"},
    {9, "i1Pro 2"},
    {10, "NV307"},
    {11, "Import M0"},
    {12, "Import M1"},
    {13, "Import M2"},
    {14, "Preview"},
    {15, "SPECIM FX10"},
    {16, "UNDEFINED"},
    {17, "VIRTUAL"},
};

// These rows carry no type number; their position is the only link to a type. Keep them in the
// order of deviceTypeNames: type 3 is read from row 2, "QUORIN-6 (TZ-6)".
const DeviceTypeLongNameRow deviceTypeLongNames[17] = {
    {"QUORIN-3"},
    {"TZ-4"},
    {"QUORIN-6 (TZ-6)"},
    {"TZ-2"},
    {"TZ-2 BT"},
    {"TZ-2 BT2"},
    {"i1Pro"},
    {"i1Pro UVcut"},
    {"i1Pro 2"},
    {"NV307"},
    {"Import M0"},
    {"Import M1"},
    {"Import M2"},
    {"Preview"},
    {"SPECIM FX10"},
    {"UNDEFINED"},
    {"VIRTUAL"},
};

// The second number says how many entries of the list count; the zeros after them are filler. Type
// 8 therefore yields only condition 2, and type 9 yields 0, 1 and 2.
const I1ProConditionEntry i1ProConditions[3] = {
    {7, 1, {0, 0, 0}},
    {8, 1, {2, 0, 0}},
    {9, 3, {0, 1, 2}},
};

QString deviceTypeName(qint32 type)
{
    const DeviceTypeNameRow *row = firstTableRow(deviceTypeNames, [type](const DeviceTypeNameRow &r) {
        return r.deviceType == type;
    });
    return row ? QString::fromUtf8(row->name) : QString();
}

qint32 deviceTypeOfName(const QString &name)
{
    const DeviceTypeNameRow *row = firstTableRow(deviceTypeNames, [&name](const DeviceTypeNameRow &r) {
        return name == QLatin1String(r.name);
    });
    return row ? row->deviceType : -1;
}

QString deviceTypeLongName(qint32 type)
{
    if (type < 1 || type > qint32(std::size(deviceTypeLongNames)))
        return QString();
    return QString::fromUtf8(deviceTypeLongNames[type - 1].name);
}

// Goes from name to type to long name, so "TZ-6" becomes type 3 and then "QUORIN-6 (TZ-6)". A name
// that is not in the table comes back unchanged.
QString deviceTypeLongNameOf(const QString &modelName)
{
    const qint32 type = deviceTypeOfName(modelName);
    return type < 0 ? modelName : deviceTypeLongName(type);
}

QString deviceTypeModelName(qint32 type)
{
    // These two types share one text, so they must be caught before the table lookup, which would
    // give each its own name.
    if (type == qint32(deviceType::Tz2) || type == qint32(deviceType::Tz2Bt))
        return QStringLiteral("TZ-2 BT/TZ2");
    if (type < 1 || type > qint32(std::size(deviceTypeNames)))
        return QStringLiteral("no device");
    return QString::fromUtf8(deviceTypeNames[type - 1].name);
}

QVector<qint32> i1ProConditionsOf(qint32 type)
{
    QVector<qint32> conditions;
    const I1ProConditionEntry *entry = firstTableRow(i1ProConditions, [type](const I1ProConditionEntry &e) {
        return e.deviceType == type;
    });
    if (entry) {
        for (int i = 0; i < entry->count; ++i)
            conditions << entry->conditions[i];
    }
    return conditions;
}

const LengthUnitRow lengthUnits[2] = {
    {1.0, 25.4, 2},
    {25.4, 1.0, 3},
};

const PaperSizeRow paperSizes[9] = {
    {21590, 27940, 0, 0},
    {27940, 21590, 0, 0},
    {27940, 43180, 0, 0},
    {21590, 35560, 0, 0},
    {21000, 29700, 0, 0},
    {29700, 21000, 0, 0},
    {29700, 42000, 0, 0},
    {32900, 48300, 0, 0},
    {1000, 1000, 32900, 150000},
};
