#pragma once

// The shared constant tables of the suite.
//
// Every table is a constant array of plain rows, constant-initialised before main
// runs and never written afterwards, so any thread may read it without a lock.
// Rows stand in the order that files, settings and readers depend on: every
// lookup scans in row order and the first matching row wins, which matters where
// two rows share a value (the GRAY and 1Color spaces, the RGB and 3Color formats).
// A lookup by a value that no row has gives an empty text or a negative number,
// as each function says.
//
// Texts are UTF-8.

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

#include <cstddef>
#include <iterator>

// The first row of a table that satisfies the predicate; null when none does.
template <typename Row, std::size_t N, typename Predicate>
const Row *firstTableRow(const Row (&table)[N], Predicate predicate)
{
    for (const Row &row : table) {
        if (predicate(row))
            return &row;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Colour spaces
// ---------------------------------------------------------------------------

// The colour spaces the suite knows. The numbers are also the colour calculator's
// data-type codes for the same kind of data; two names share a value where two
// keys describe one space.
enum class ColorSpace : qint32 {
    Unknown = 0,
    XYZ = 2,
    LAB = 3,
    YXY = 4,
    LCH = 5,
    RGB = 11,
    CMYK = 13,
    GRAY = 14,
    Color1 = 14,
    Color2 = 15,
    CMY = 16,
    Color3 = 16,
    Color4 = 17,
    Color5 = 18,
    Color6 = 19,
    Color7 = 20,
    Color8 = 21,
    Color9 = 22,
    Color10 = 23,
    Color11 = 24,
    Color12 = 25,
    Color13 = 26,
    Color14 = 27,
    Color15 = 28,
};

// An ICC four-character code as its big-endian number ('GRAY' is 0x47524159).
constexpr quint32 iccSignature(const char (&code)[5])
{
    return quint32(quint8(code[0])) << 24 | quint32(quint8(code[1])) << 16
        | quint32(quint8(code[2])) << 8 | quint32(quint8(code[3]));
}

struct ColorSpaceRow
{
    const char *key;
    qint32 code;
    quint32 iccSignature;
};
extern const ColorSpaceRow colorSpaces[24];

// Indexed by chart colour format (0 none, 1 RGB, 2 CMYK, 3..13 five to fifteen
// colours, 14..17 one to four colours).
struct DeviceColorSpaceRow
{
    const char *key;
    qint32 code;
    qint32 channels;
    qint32 firstColumn; // list-view column of the first device value
};
extern const DeviceColorSpaceRow deviceColorSpaces[18];

// Indexed by chart colour format 0..6; in the unit chart files store (RGB 0..255, else percent).
struct DeviceValueRangeRow
{
    float minimum;
    float maximum;
};
extern const DeviceValueRangeRow deviceValueRanges[7];

// The code of the first colorSpaces row with that signature; 0 (Unknown) when none.
qint32 colorSpaceOfSignature(quint32 signature);
// True when expected is 0, or some colorSpaces row carries both the code and the signature.
bool colorSpaceFitsSignature(qint32 expected, quint32 signature);
// The key of the first colorSpaces row with that code; empty when none.
QString colorSpaceKey(qint32 code);
// The deviceColorSpaces row of a chart colour format; null outside 0..17.
const DeviceColorSpaceRow *deviceColorSpaceOf(qint32 colorFormat);
// The chart colour format of the first deviceColorSpaces row with that many channels; 0 when none.
qint32 colorFormatOfChannelCount(qint32 channels);
// The range device values of a chart colour format must keep. Formats 7 to 17 have no
// row of their own; like every format but RGB they hold percentages, so they get 0..100.
// Any other format gets 0..0, which admits only 0.
DeviceValueRangeRow deviceValueRangeOf(qint32 colorFormat);

// ---------------------------------------------------------------------------
// Measurement conditions, illuminants, observers, notations, densities
// ---------------------------------------------------------------------------

enum class MeasurementCondition : qint32 {
    M0, M1, M2, C, D65, ID50, ID65, F2, F6, F7, F8, F9, F10, F11, F12,
    UserIlluminant, UserIlluminant2, UserIlluminant3, UserIlluminant4, UserIlluminant5,
};

enum class Illuminant : qint32 {
    A, C, D50, D65, ID50, ID65, F2, F6, F7, F8, F9, F10, F11, F12, UVCUT,
    UserIlluminant, UserIlluminant2, UserIlluminant3, UserIlluminant4, UserIlluminant5,
    Auto, // the default illuminant of the current measurement condition
};

enum class Observer : qint32 { TwoDegree = 0, TenDegree = 1 };

enum class Notation : qint32 { Lab = 0, LCh = 1, XYZ = 2 };

enum class DensityStatus : qint32 { T = 0, E = 1, A = 2, I = 3, DIN = 4 };

enum class DensityMode : qint32 { Absolute = 0, Relative = 1 };

struct MeasurementConditionRow
{
    qint32 index;
    qint32 userSlot; // -1 built in, 0..4 the user-illuminant slot
    const char *code;
    const char *lightSource; // name of the illuminants row of the condition's light
    qint32 sdkLightSource;
    const char *displayName;
    const char *displayColour; // "r,g,b" in 0..255; empty for the user conditions
};
extern const MeasurementConditionRow measurementConditions[20];

struct IlluminantRow
{
    const char *name;
    qint32 sdkCode;
    qint32 index;
    qint32 userSlot;
};
extern const IlluminantRow illuminants[21];

struct ObserverRow
{
    const char *name;
    qint32 sdkCode;
    qint32 index;
};
extern const ObserverRow observers[2];

struct NotationRow
{
    const char *name;
    qint32 index;
};
extern const NotationRow notations[3];

// The colour calculator's density data types 6..9 are the rows 0..3 plus 6.
struct DensityStatusRow
{
    const char *name;
    qint32 index;
};
extern const DensityStatusRow densityStatuses[5];

struct DensityModeRow
{
    const char *key;
    const char *name;
};
extern const DensityModeRow densityModes[2];

// Where a condition's 36-band spectrum (380..730 nm) starts in the 152-value raw record.
struct RawSpectrumOffsetEntry
{
    qint32 condition;
    qint32 offset;
};
extern const RawSpectrumOffsetEntry rawSpectrumOffsets[3];

// Row lookups by the index field; null when no row has it.
const MeasurementConditionRow *measurementConditionRow(qint32 condition);
const IlluminantRow *illuminantRow(qint32 illuminant);
const ObserverRow *observerRow(qint32 observer);

// Text of an index; empty when no row has it.
QString measurementConditionCode(qint32 condition);
QString illuminantKey(qint32 illuminant);
QString observerKey(qint32 observer);
QString notationKey(qint32 notation);
QString densityStatusKey(qint32 status);
QString densityModeKey(qint32 mode);

// Index of the first row whose text equals the key exactly; -1 when none.
qint32 measurementConditionOfCode(const QString &code);
qint32 illuminantOfKey(const QString &key);
qint32 observerOfKey(const QString &key);
qint32 notationOfKey(const QString &key);
qint32 densityStatusOfKey(const QString &key);
qint32 densityModeOfKey(const QString &key); // either the key or the name

// The drawing colour of a condition; an invalid colour when it has none.
QColor measurementConditionColour(qint32 condition);
// Start of the condition's spectrum in a raw spectral record; -1 for conditions without one.
qint32 rawSpectrumOffset(qint32 condition);

// ---------------------------------------------------------------------------
// List-view columns of the data window
// ---------------------------------------------------------------------------

constexpr qint32 patchDataColumnCount = 163; // columns 0..162

// The list's columns by what they hold: the first column of each block and the size of
// the blocks whose size is not given by their values (patchDataColumns names the same
// columns by key). Code that addresses a column of the list uses these.
namespace ListColumn {
constexpr qint32 Patch = 0;
constexpr qint32 Sequence = 1;
constexpr qint32 Page = 2;
constexpr qint32 Area = 3;
constexpr qint32 Row = 4;
constexpr qint32 Column = 5;
constexpr qint32 Id = 6;
constexpr qint32 ColorName = 7;
constexpr qint32 Comment = 8;
// Device values: RGB 9-11, CMYK 12-15, n colours 16-30.
constexpr qint32 DeviceRgb = 9;
constexpr qint32 DeviceCmyk = 12;
constexpr qint32 DeviceMulti = 16;
constexpr qint32 DeviceMultiCount = 15;
constexpr qint32 Lab = 31; // L*, a*, b*
constexpr qint32 Lch = 34;
constexpr qint32 Xyz = 37;
constexpr qint32 Yxy = 40;
constexpr qint32 Density = 43; // C, M, Y, K
constexpr qint32 Spectrum = 47; // 380-730 nm
constexpr qint32 SpectrumCount = 36;
constexpr qint32 Attributes = 83;
// Device values of the simulation: RGB 84-86, CMYK 87-90.
constexpr qint32 SimulatedRgb = 84;
constexpr qint32 SimulatedCmyk = 87;
constexpr qint32 SimulatedLab = 91;
constexpr qint32 SimulatedLch = 94;
constexpr qint32 ReferencePatch = 97;
constexpr qint32 ReferenceLab = 98;
constexpr qint32 ReferenceDensity = 101;
constexpr qint32 StatusMax = 105;
constexpr qint32 StatusAvg = 106;
// One status column per criterion, as many as CriterionStatusCount.
constexpr qint32 CriterionStatus = 107;
constexpr qint32 CriterionStatusCount = 32;
constexpr qint32 DeltaE00 = 139;
constexpr qint32 DeltaEab = 140;
constexpr qint32 DeltaLab = 141; // ∆L*, ∆a*, ∆b*
constexpr qint32 DeltaLch = 144; // ∆L*, ∆C*
constexpr qint32 DeltaH = 146;
constexpr qint32 DeltaCh = 147;
constexpr qint32 WeightedDeltaL = 148;
constexpr qint32 WeightedDeltaCh = 149;
constexpr qint32 DeltaDensity = 150; // C, M, Y, K
constexpr qint32 SimulatedDeltaE00 = 154;
constexpr qint32 SimulatedDeltaEab = 155;
constexpr qint32 SimulatedDeltaLab = 156;
constexpr qint32 SimulatedDeltaLch = 159;
constexpr qint32 SimulatedDeltaCh = 162;
constexpr qint32 Count = patchDataColumnCount;
} // namespace ListColumn

// The list's column groups (the rows of patchDataColumnGroups, and the entries of the
// list header's menu) by what they show.
namespace ListColumnGroup {
constexpr qint32 Patch = 0;
constexpr qint32 ColorName = 8;
constexpr qint32 Device = 10;
constexpr qint32 Lab = 11;
constexpr qint32 Lch = 12;
constexpr qint32 Xyz = 13;
constexpr qint32 Yxy = 14;
constexpr qint32 Density = 15;
constexpr qint32 Spectrum = 16;
constexpr qint32 Attributes = 17;
constexpr qint32 SimulatedDevice = 19;
constexpr qint32 SimulatedLab = 20;
constexpr qint32 ReferenceSeparator = 22; // a separator between the simulation and the reference
constexpr qint32 ReferenceLab = 24;
constexpr qint32 ReferenceDensity = 25;
constexpr qint32 StatusCriteria = 28;
constexpr qint32 DeltaLch = 33;
constexpr qint32 DeltaH = 34;
constexpr qint32 Count = 44;
} // namespace ListColumnGroup

struct PatchDataColumnRow
{
    const char *key;
    qint32 column;
    qint32 group;
};
extern const PatchDataColumnRow patchDataColumns[268];

// Separator groups have no columns and start one past the last column.
struct PatchDataColumnGroupRow
{
    const char *key;
    qint32 group;
    qint8 columnCount;
    qint32 firstColumn;
};
extern const PatchDataColumnGroupRow patchDataColumnGroups[ListColumnGroup::Count];

// The first column row with that key; null when none.
const PatchDataColumnRow *patchDataColumnRow(const QString &key);
// The column of a column key; -1 when none.
qint32 patchDataColumnOfKey(const QString &key);
// The first group row at or after firstRow with that key; null when none. The list view
// starts at row 1 so that "Patch" is taken as the column key, not the group key.
const PatchDataColumnGroupRow *patchDataColumnGroupRow(const QString &key, int firstRow = 0);
// The status column of criterion n (0-based) of an analysis: the n-th column of the
// "StatusCriteria" group ("Cr01", "Cr02", ...); -1 past the last of them. A criterion
// beyond them has no column of its own, and never borrows a column of another group.
qint32 criterionStatusColumn(int criterion);
// How many criteria have a status column of their own.
qint32 criterionStatusColumnCount();

// ---------------------------------------------------------------------------
// Patch groups and inks
// ---------------------------------------------------------------------------

// Device values: 0 and 100 (255 for RGB) match a channel at exactly that value,
// -1 a channel at any other value.
struct CmykPatchGroupRow
{
    const char *name;
    float c, m, y, k;
};
extern const CmykPatchGroupRow cmykPatchGroups[17];

struct RgbPatchGroupRow
{
    const char *name;
    float r, g, b;
};
extern const RgbPatchGroupRow rgbPatchGroups[11];

// The numbers and the hex text disagree for Yellow; each reader uses one form.
struct InkColorRow
{
    const char *name;
    float red, green, blue;
    const char *hexColour;
};
extern const InkColorRow inkColors[7];

// Tone ramps of the linearisation charts, patch indexes 0-based and inclusive.
struct LinInkRow
{
    const char *ink; // a label only: rows are addressed by position
    qint32 firstPatch;
    qint32 lastPatch;
};
extern const LinInkRow lin4cInks[4];
extern const LinInkRow lin6cInks[7];

// Names of every patch-group row that the device values match, in row order; a patch
// with other than 3 or 4 channels belongs to none.
QStringList patchGroupNamesOf(const float *values, int channels);
// The first inkColors row whose name occurs in the text (case-sensitive); -1 when none.
qint32 inkColorRowOf(const QString &text);
// The row of a lin4cInks/lin6cInks table whose ramp holds the patch; -1 when none.
qint32 lin4cInkOfPatch(qint32 patch);
qint32 lin6cInkOfPatch(qint32 patch);

// ---------------------------------------------------------------------------
// Instrument models
// ---------------------------------------------------------------------------

// Instrument families and data sources that stand in for an instrument.
enum class deviceType : qint32 {
    Quorin3 = 1,
    Tz4 = 2,
    Tz6 = 3,
    Tz2 = 4,
    Tz2Bt = 5,
    Tz2Bt2 = 6,
    I1Pro = 7,
    I1ProUvCut = 8,
    I1Pro2 = 9,
    Nv307 = 10,
    ImportM0 = 11,
    ImportM1 = 12,
    ImportM2 = 13,
    Preview = 14,
    SpecimFx10 = 15,
    Undefined = 16,
    Virtual = 17,
};

// The same enumeration under a name that a variable called deviceType does not hide.
using DeviceType = deviceType;

// A data store or a window without an instrument (no device type set).
constexpr qint32 noDeviceType = 0;

// The instrument families: the device types that one instrument module serves (and
// whose states one table of status texts describes). A family is numbered after the
// device type that names it, and the instrument dispatcher reports its module kind in
// the same numbers; None stands for "Auto" where a search allows any family.
enum class InstrumentFamily : qint32 {
    None = 0,
    Quorin3 = 1,
    Tz4 = 2,         // TZ-4, TZ-2, TZ-2 BT, TZ-2 BT2: one SDK
    Tz6 = 3,         // the chart reader
    I1Pro = 7,       // i1Pro, i1Pro UV cut, i1Pro 2: status texts, but no module of their own
    SpecimFx10 = 15, // the hyperspectral camera
    Virtual = 17,
};

// The family of a device type (as the data store and the files keep it); None for the
// device types that no family serves (NV307, imports, preview, undefined) and for
// numbers that are no device type.
constexpr InstrumentFamily instrumentFamilyOf(qint32 type)
{
    switch (DeviceType(type)) {
    case DeviceType::Quorin3:
        return InstrumentFamily::Quorin3;
    case DeviceType::Tz4:
    case DeviceType::Tz2:
    case DeviceType::Tz2Bt:
    case DeviceType::Tz2Bt2:
        return InstrumentFamily::Tz4;
    case DeviceType::Tz6:
        return InstrumentFamily::Tz6;
    case DeviceType::I1Pro:
    case DeviceType::I1ProUvCut:
    case DeviceType::I1Pro2:
        return InstrumentFamily::I1Pro;
    case DeviceType::SpecimFx10:
        return InstrumentFamily::SpecimFx10;
    case DeviceType::Virtual:
        return InstrumentFamily::Virtual;
    default:
        return InstrumentFamily::None;
    }
}
// Whether an instrument module serves the family: the i1Pro family has status texts
// only, and None no module at all.
constexpr bool hasInstrumentModule(InstrumentFamily family)
{
    return family != InstrumentFamily::None && family != InstrumentFamily::I1Pro;
}
// The hand-held families, which measure patch by patch or strip by strip.
constexpr bool isHandheldFamily(InstrumentFamily family)
{
    return family == InstrumentFamily::Quorin3 || family == InstrumentFamily::Tz4;
}

// Device type numbers (as the data store and the files keep them) by name and family.
constexpr bool isDevice(qint32 type, DeviceType device)
{
    return type == qint32(device);
}
// The maker's own instruments: QUORIN-3 and the TZ families.
constexpr bool isQuorinOrTzDevice(qint32 type)
{
    return instrumentFamilyOf(type) == InstrumentFamily::Quorin3 || instrumentFamilyOf(type) == InstrumentFamily::Tz4
           || instrumentFamilyOf(type) == InstrumentFamily::Tz6;
}
// The TZ-4 and its TZ-2 relatives, which share one SDK.
constexpr bool isTz4FamilyDevice(qint32 type)
{
    return instrumentFamilyOf(type) == InstrumentFamily::Tz4;
}
// The readers that take a whole chart: the TZ-6 and the camera.
constexpr bool isChartReaderFamily(InstrumentFamily family)
{
    return family == InstrumentFamily::Tz6 || family == InstrumentFamily::SpecimFx10;
}
// A device type of a chart-reading family.
constexpr bool isChartReaderDevice(qint32 type)
{
    return isChartReaderFamily(instrumentFamilyOf(type));
}
// i1Pro, i1Pro UV cut and i1Pro 2.
constexpr bool isI1ProFamilyDevice(qint32 type)
{
    return instrumentFamilyOf(type) == InstrumentFamily::I1Pro;
}
// Whether a stored measurement goes on with the connected instrument: an i1Pro
// measurement only with the same i1Pro model, whose conditions it holds; any other only
// with an instrument outside the i1Pro family. A chart reader's measurement lies on the
// sheets laid out for that reader, a hand-held's on strips: neither goes on with the
// other kind, nor a chart reader's with another chart reader.
constexpr bool measurementSuitsInstrument(qint32 stored, qint32 connected)
{
    if (isI1ProFamilyDevice(stored))
        return stored == connected;
    if (isI1ProFamilyDevice(connected))
        return false;
    if (isChartReaderDevice(stored))
        return instrumentFamilyOf(stored) == instrumentFamilyOf(connected);
    if (instrumentFamilyOf(stored) == InstrumentFamily::Quorin3 || isTz4FamilyDevice(stored))
        return !isChartReaderDevice(connected);
    return true;
}
// Measurements imported from a file, by measurement condition M0, M1 or M2.
constexpr bool isImportedDevice(qint32 type)
{
    return type >= qint32(DeviceType::ImportM0) && type <= qint32(DeviceType::ImportM2);
}
// The measurement condition (M0, M1 or M2) of an imported measurement's device type;
// -1 for any other device type.
constexpr qint32 importedMeasurementCondition(qint32 type)
{
    return isImportedDevice(type) ? qint32(MeasurementCondition::M0) + type - qint32(DeviceType::ImportM0) : -1;
}
// Imported measurements and the preview (computed from a profile): no instrument.
constexpr bool isImportedOrPreviewDevice(qint32 type)
{
    return isImportedDevice(type) || isDevice(type, DeviceType::Preview);
}

struct DeviceTypeNameRow
{
    qint32 deviceType;
    const char *name;
};
extern const DeviceTypeNameRow deviceTypeNames[17];

// Addressed by device type - 1.
struct DeviceTypeLongNameRow
{
    const char *name;
};
extern const DeviceTypeLongNameRow deviceTypeLongNames[17];

// The measurement conditions that a measurement of an i1Pro model holds.
struct I1ProConditionEntry
{
    qint32 deviceType;
    qint32 count;
    qint32 conditions[3];
};
extern const I1ProConditionEntry i1ProConditions[3];

// Short model name of a device type; empty when no row has it.
QString deviceTypeName(qint32 type);
// Device type of the first row whose short name equals the text; -1 when none.
qint32 deviceTypeOfName(const QString &name);
// Display name of a device type; empty outside 1..17.
QString deviceTypeLongName(qint32 type);
// Display name of the instrument a file names by its short model name ("TZ-6"); any
// other text (another maker's model) as it is.
QString deviceTypeLongNameOf(const QString &modelName);
// Model name written into files: 4 and 5 share "TZ-2 BT/TZ2"; "no device" outside 1..17.
QString deviceTypeModelName(qint32 type);
// Conditions of an i1Pro measurement; empty for every other device type.
QVector<qint32> i1ProConditionsOf(qint32 type);

// ---------------------------------------------------------------------------
// Length units and paper sizes
// ---------------------------------------------------------------------------

enum class LengthUnit : qint32 { Millimetre = 0, Inch = 1 };

// A length x in a unit is stored as x * 10^decimals.
struct LengthUnitRow
{
    double mmPerUnit;
    double unitsPerInch;
    qint32 decimals;
};
extern const LengthUnitRow lengthUnits[2];

// In 1/100 mm. Rows 0..7 are the standard sheets; row 8 holds the smallest (width,
// height) and the largest (altWidth, altHeight) custom size.
struct PaperSizeRow
{
    qint32 width;
    qint32 height;
    qint32 altWidth;
    qint32 altHeight;
};
extern const PaperSizeRow paperSizes[9];
constexpr int customPaperSize = 8;

// ---------------------------------------------------------------------------
// Help anchors, save locations and analysis result columns
// ---------------------------------------------------------------------------

// Widget object name to the manual page (path and optional fragment) after the base address.
struct HelpAnchorEntry
{
    const char *objectName;
    const char *anchor;
};
extern const HelpAnchorEntry helpAnchors[63];

struct SaveLocationRow
{
    qint32 id;
    const char *name;
};
extern const SaveLocationRow saveLocations[5];

struct AnalyzeResultColumnRow
{
    qint32 id;
    const char *key;
};
extern const AnalyzeResultColumnRow analyzeResultColumns[6];

// The manual page of a widget object name (exact match); empty when unknown.
QString helpAnchorFor(const QString &objectName);
// Whether the object name has an entry, even an empty one.
bool hasHelpAnchor(const QString &objectName);
// The location list entry a storage setting selects: the id of the last row (in table
// order) whose name occurs in the text, case-sensitive; 0 when none occurs.
qint32 saveLocationIdOf(const QString &text);
// The result-table column of a key; 0 (the first column) for any other text.
qint32 analyzeResultColumnOf(const QString &key);
