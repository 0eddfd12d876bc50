/*
 * Holds the tables for colour spaces, device values, measurement conditions, illuminants,
 * observers, notations and densities, and translates between their numbers, texts and ICC
 * signatures. Some tables are addressed by position, so their row order is part of their meaning;
 * others carry the number in a field and are searched. The searches share firstTableRow, and where
 * rows repeat a value the earlier row answers. Results are pointers into the constant tables or
 * fresh values, so nothing has to be released and calls need no order.
 */
#include "core/qstables.h"

#include <QLatin1String>

// Order matters where codes repeat: 14 belongs to "GRAY" and "1Color", 16 to "CMY" and "3Color",
// and colorSpaceKey returns the earlier of each pair. From ten colours on, the signature starts
// with the channel count as a hexadecimal digit, so "10Color" has "ACLR" and "15Color" has "FCLR".
const ColorSpaceRow colorSpaces[24] = {
    {"ColorSpace_Unknown", 0, 0},
    {"GRAY", 14, iccSignature("GRAY")},
    {"RGB", 11, iccSignature("RGB ")},
    {"CMY", 16, iccSignature("CMY ")},
    {"CMYK", 13, iccSignature("CMYK")},
    {"1Color", 14, iccSignature("GRAY")},
    {"2Color", 15, iccSignature("2CLR")},
    {"3Color", 16, iccSignature("3CLR")},
    {"4Color", 17, iccSignature("4CLR")},
    {"5Color", 18, iccSignature("5CLR")},
    {"6Color", 19, iccSignature("6CLR")},
    {"7Color", 20, iccSignature("7CLR")},
    {"8Color", 21, iccSignature("8CLR")},
    {"9Color", 22, iccSignature("9CLR")},
    {"10Color", 23, iccSignature("ACLR")},
    {"11Color", 24, iccSignature("BCLR")},
    {"12Color", 25, iccSignature("CCLR")},
    {"13Color", 26, iccSignature("DCLR")},
    {"14Color", 27, iccSignature("ECLR")},
    {"15Color", 28, iccSignature("FCLR")},
    {"XYZ", 2, iccSignature("XYZ ")},
    {"LAB", 3, iccSignature("Lab ")},
    // Not an ICC space: the suite's own code for L*C*h.
    {"LCH", 5, iccSignature("LCH ")},
    {"YXY", 4, iccSignature("Yxy ")},
};

// The position is the chart colour format, so inserting or moving a row would change what a stored
// format number means. The last field matches the ListColumn constants: 9 for RGB, 12 for CMYK and
// 16 for the n-colour block, which the one to four colour formats at the end use too.
const DeviceColorSpaceRow deviceColorSpaces[18] = {
    {"ColorSpace_Unknown", 0, 16, 0},
    {"RGB", 11, 3, 9},
    {"CMYK", 13, 4, 12},
    {"5Color", 18, 5, 16},
    {"6Color", 19, 6, 16},
    {"7Color", 20, 7, 16},
    {"8Color", 21, 8, 16},
    {"9Color", 22, 9, 16},
    {"10Color", 23, 10, 16},
    {"11Color", 24, 11, 16},
    {"12Color", 25, 12, 16},
    {"13Color", 26, 13, 16},
    {"14Color", 27, 14, 16},
    {"15Color", 28, 15, 16},
    {"1Color", 14, 1, 16},
    {"2Color", 15, 2, 16},
    {"3Color", 16, 3, 16},
    {"4Color", 17, 4, 16},
};

// The position is again the chart colour format. Row 1 is RGB and the only one that reaches 255;
// row 0 stands for no format and admits only 0.
const DeviceValueRangeRow deviceValueRanges[7] = {
    {0, 0},
    {0, 255},
    {0, 100},
    {0, 100},
    {0, 100},
    {0, 100},
    {0, 100},
};

// A signature of 0 finds the "ColorSpace_Unknown" row and gives 0, the same answer as a signature
// that no row has.
qint32 colorSpaceOfSignature(quint32 signature)
{
    const ColorSpaceRow *row = firstTableRow(colorSpaces, [signature](const ColorSpaceRow &r) {
        return r.iccSignature == signature;
    });
    return row ? row->code : 0;
}

bool colorSpaceFitsSignature(qint32 expected, quint32 signature)
{
    // An expected code of 0 sets no demand, so it accepts a signature that the table lacks.
    if (expected == 0)
        return true;
    return firstTableRow(colorSpaces, [expected, signature](const ColorSpaceRow &r) {
               // Code and signature must meet in the same row. Code 16 therefore accepts both "CMY
               // " and "3CLR", while code 13 accepts "CMYK" but not "4CLR", which belongs to code
               // 17.
               return r.code == expected && r.iccSignature == signature;
           })
        != nullptr;
}

QString colorSpaceKey(qint32 code)
{
    const ColorSpaceRow *row = firstTableRow(colorSpaces, [code](const ColorSpaceRow &r) { return r.code == code; });
    return row ? QString::fromUtf8(row->key) : QString();
}

const DeviceColorSpaceRow *deviceColorSpaceOf(qint32 colorFormat)
{
    // The format is used directly as an array index, so it must be checked first; callers have to
    // handle the null.
    if (colorFormat < 0 || colorFormat >= qint32(std::size(deviceColorSpaces)))
        return nullptr;
    return &deviceColorSpaces[colorFormat];
}

// Three channels give format 1 (RGB) and four give format 2 (CMYK), because those rows stand
// before "3Color" at 16 and "4Color" at 17. Moving the rows would change these answers.
qint32 colorFormatOfChannelCount(qint32 channels)
{
    const DeviceColorSpaceRow *row = firstTableRow(deviceColorSpaces, [channels](const DeviceColorSpaceRow &r) {
        return r.channels == channels;
    });
    // The rows do not store their format, so it is taken from the distance to the start of the
    // table: the "5Color" row lies three rows in and gives 3.
    return row ? qint32(row - deviceColorSpaces) : 0;
}

DeviceValueRangeRow deviceValueRangeOf(qint32 colorFormat)
{
    // Formats 0 to 6 take their own row, so format 1 gives 0..255 and format 2 gives 0..100.
    if (colorFormat >= 0 && colorFormat < qint32(std::size(deviceValueRanges)))
        return deviceValueRanges[colorFormat];
    if (colorFormat < qint32(std::size(deviceColorSpaces)))
        return {0, 100};
    return {0, 0};
}

// Condition numbers differ from illuminant numbers: condition 1 (M1) uses the light "D50", which
// is illuminant 2. The light source text must equal a name in illuminants, and the SDK number
// beside it repeats that row's sdkCode, so both tables have to be changed together. The user
// conditions share SDK number 14 and differ by their slot, 0 to 4.
const MeasurementConditionRow measurementConditions[20] = {
    {0, -1, "M0", "A", 0, "M0_Incandescent", "160,160,200"},
    {1, -1, "M1", "D50", 2, "M1_Daylight", "100,100,220"},
    {2, -1, "M2", "UVCUT", 15, "M2_UVExcluded", "225,135,45"},
    {3, -1, "C", "C", 1, "C", "0,120,0"},
    {4, -1, "D65", "D65", 3, "D65", "0,0,180"},
    {5, -1, "ID50", "ID50", 4, "ID50", "160,120,200"},
    {6, -1, "ID65", "ID65", 5, "ID65", "120,000,240"},
    {7, -1, "F2", "F2", 6, "F2", "50,50,50"},
    {8, -1, "F6", "F6", 7, "F6", "75,75,75"},
    {9, -1, "F7", "F7", 8, "F7", "100,100,100"},
    {10, -1, "F8", "F8", 9, "F8", "125,125,125"},
    {11, -1, "F9", "F9", 10, "F9", "150,150,150"},
    {12, -1, "F10", "F10", 11, "F10", "175,175,175"},
    {13, -1, "F11", "F11", 12, "F11", "200,200,200"},
    {14, -1, "F12", "F12", 13, "F12", "225,225,225"},
    {15, 0, "UserIlluminant", "UserIlluminant", 14, "UserIlluminant", ""},
    {16, 1, "UserIlluminant2", "UserIlluminant2", 14, "UserIlluminant2", ""},
    {17, 2, "UserIlluminant3", "UserIlluminant3", 14, "UserIlluminant3", ""},
    {18, 3, "UserIlluminant4", "UserIlluminant4", 14, "UserIlluminant4", ""},
    {19, 4, "UserIlluminant5", "UserIlluminant5", 14, "UserIlluminant5", ""},
};

// The SDK numbers UVCUT, the user illuminants and Auto differently from the enumeration.
const IlluminantRow illuminants[21] = {
    {"A", 0, 0, -1},
    {"C", 1, 1, -1},
    {"D50", 2, 2, -1},
    {"D65", 3, 3, -1},
    {"ID50", 4, 4, -1},
    {"ID65", 5, 5, -1},
    {"F2", 6, 6, -1},
    {"F6", 7, 7, -1},
    {"F7", 8, 8, -1},
    {"F8", 9, 9, -1},
    {"F9", 10, 10, -1},
    {"F10", 11, 11, -1},
    {"F11", 12, 12, -1},
    {"F12", 13, 13, -1},
    {"UVCUT", 15, 14, -1},
    {"UserIlluminant", 14, 15, 0},
    {"UserIlluminant2", 14, 16, 1},
    {"UserIlluminant3", 14, 17, 2},
    {"UserIlluminant4", 14, 18, 3},
    {"UserIlluminant5", 14, 19, 4},
    {"Auto", 16, 20, -1},
};

// The key is the angle as text and not the index: "10" has index 1, and the text "1" matches no
// row.
const ObserverRow observers[2] = {
    {"2", 0, 0},
    {"10", 1, 1},
};

const NotationRow notations[3] = {
    {"L*a*b*", 0},
    {"L*C*h", 1},
    {"XYZ", 2},
};

const DensityStatusRow densityStatuses[5] = {
    {"T", 0},
    {"E", 1},
    {"A", 2},
    {"I", 3},
    {"DIN", 4},
};

// These rows have no index field; the position is the mode, as in DensityMode.
const DensityModeRow densityModes[2] = {
    {"Absolute", "Absolute"},
    {"Relative", "Relative"},
};

// Each spectrum takes 36 values and the starts lie 38 apart, so two values separate neighbouring
// spectra: M0 fills 2 to 37, M1 40 to 75 and M2 78 to 113.
const RawSpectrumOffsetEntry rawSpectrumOffsets[3] = {
    {0, 2},
    {1, 40},
    {2, 78},
};

namespace {

// Works for any table whose rows have an index field and compares that field, so the result does
// not depend on the row's position.
template <typename Row, std::size_t N>
const Row *rowWithIndex(const Row (&table)[N], qint32 index)
{
    return firstTableRow(table, [index](const Row &r) { return r.index == index; });
}

// The field argument picks the text to compare, since the condition table is searched by its code
// and the others by their name. The match is exact and case-sensitive, so "d50" does not find
// "D50".
template <typename Row, std::size_t N, typename Text>
qint32 indexOfText(const Row (&table)[N], const QString &text, Text field)
{
    const Row *row = firstTableRow(table, [&](const Row &r) { return text == QLatin1String(field(r)); });
    return row ? row->index : -1;
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

const MeasurementConditionRow *measurementConditionRow(qint32 condition)
{
    return rowWithIndex(measurementConditions, condition);
}

// Searches by the suite's own number, not the SDK's: 14 finds "UVCUT", although 14 is the SDK code
// of the user illuminants.
const IlluminantRow *illuminantRow(qint32 illuminant)
{
    return rowWithIndex(illuminants, illuminant);
}

const ObserverRow *observerRow(qint32 observer)
{
    return rowWithIndex(observers, observer);
}

QString measurementConditionCode(qint32 condition)
{
    const MeasurementConditionRow *row = measurementConditionRow(condition);
    return row ? text(row->code) : QString();
}

QString illuminantKey(qint32 illuminant)
{
    const IlluminantRow *row = illuminantRow(illuminant);
    return row ? text(row->name) : QString();
}

QString observerKey(qint32 observer)
{
    const ObserverRow *row = observerRow(observer);
    return row ? text(row->name) : QString();
}

QString notationKey(qint32 notation)
{
    const NotationRow *row = rowWithIndex(notations, notation);
    return row ? text(row->name) : QString();
}

QString densityStatusKey(qint32 status)
{
    const DensityStatusRow *row = rowWithIndex(densityStatuses, status);
    return row ? text(row->name) : QString();
}

QString densityModeKey(qint32 mode)
{
    // The mode is used as an array index below, so anything but 0 and 1 has to be turned away
    // here.
    if (mode < 0 || mode >= qint32(std::size(densityModes)))
        return QString();
    return text(densityModes[mode].key);
}

qint32 measurementConditionOfCode(const QString &code)
{
    return indexOfText(measurementConditions, code, [](const MeasurementConditionRow &r) { return r.code; });
}

qint32 illuminantOfKey(const QString &key)
{
    return indexOfText(illuminants, key, [](const IlluminantRow &r) { return r.name; });
}

qint32 observerOfKey(const QString &key)
{
    return indexOfText(observers, key, [](const ObserverRow &r) { return r.name; });
}

qint32 notationOfKey(const QString &key)
{
    return indexOfText(notations, key, [](const NotationRow &r) { return r.name; });
}

qint32 densityStatusOfKey(const QString &key)
{
    return indexOfText(densityStatuses, key, [](const DensityStatusRow &r) { return r.name; });
}

qint32 densityModeOfKey(const QString &key)
{
    const DensityModeRow *row = firstTableRow(densityModes, [&key](const DensityModeRow &r) {
        return key == QLatin1String(r.key) || key == QLatin1String(r.name);
    });
    // As the rows carry no number, the position is the mode: "Relative" gives 1.
    return row ? qint32(row - densityModes) : -1;
}

// Turns the row's "r,g,b" text into a colour, so "160,160,200" for condition 0 becomes red 160,
// green 160, blue 200. An unknown condition or a text that cannot be read gives an invalid colour,
// which callers can test with isValid.
QColor measurementConditionColour(qint32 condition)
{
    const MeasurementConditionRow *row = measurementConditionRow(condition);
    if (!row)
        return QColor();
    // Components may carry leading zeros ("120,000,240"), so they are read as decimals.
    const QStringList parts = text(row->displayColour).split(QLatin1Char(','));
    // A condition without a drawing colour does not split into three parts and ends here, before
    // the loop reads parts 0 to 2.
    if (parts.size() != 3)
        return QColor();
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts.at(i).trimmed().toInt(&ok, 10);
        // One bad component rejects the whole colour, so no partly read colour is returned.
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return QColor();
    }
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// Only conditions 0 to 2 have a spectrum in the record: 1 gives 40, and 3 gives -1. Callers must
// test for -1 before using the result as a position.
qint32 rawSpectrumOffset(qint32 condition)
{
    const RawSpectrumOffsetEntry *entry = firstTableRow(rawSpectrumOffsets, [condition](const RawSpectrumOffsetEntry &e) {
        return e.condition == condition;
    });
    return entry ? entry->offset : -1;
}
