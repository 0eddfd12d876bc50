#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

class QTextStream;

// Result codes and small shared steps of the imports of other programs' chart files.
namespace ChartImportCode {
enum : int {
    CannotOpen = 70001,
    TargetContent = 70006,
    TargetElementMissing = 70007,
    ColorChannels = 70008,
    NotANumber = 70011,
    CxfChart = 70013,
    CxfDeviceValues = 70014,
    CxfObjects = 70015,
    PageLayout = 70016,
    StripLayout = 70017,
    I1ProfilerText = 70018,
    LocationGrid = 70019,
    PatchValue = 70020,
    IsisText = 70021,
    LayoutInfo = 70022,
    DataFormat = 70023,
};
}

struct AreaGeometry;
struct ChartArea;
struct ChartDefinition;
struct ChartPatch;
struct ChartSheet;

namespace ChartImport {

// Logs at debug level, in the data-file category, which check of which reader
// refused the file, and gives back the code to return.
int refuse(int code, const char *reason, const char *where);

// Leaves the chart without sheets when the import it guards ends without
// calling succeed(), so that no caller walks a half-built sheet list.
class SheetsOnFailure
{
public:
    explicit SheetsOnFailure(ChartDefinition &chart) : m_chart(chart) {}
    ~SheetsOnFailure();
    SheetsOnFailure(const SheetsOnFailure &) = delete;
    SheetsOnFailure &operator=(const SheetsOnFailure &) = delete;
    int succeed()
    {
        m_succeeded = true;
        return 0;
    }

private:
    ChartDefinition &m_chart;
    bool m_succeeded = false;
};

// Lengths that files give in millimetres are refused beyond this, so that the
// scaled 1/100 mm value and the sheet sizes built from it stay within 32 bits.
constexpr double kMaxMillimetres = 1.0e6;

// The first run of decimal digits in the text; empty when there is none.
QString firstDigitRun(const QString &text);

// A millimetre value as 1/100 mm, rounded half up; false for values that are not
// finite or lie beyond kMaxMillimetres.
bool millimetresToScaled(double millimetres, qint32 &scaled);

// True when a length or count computed in 64 bits fits a non-negative int32.
inline bool fitsInt32(qint64 value)
{
    return value >= 0 && value <= std::numeric_limits<qint32>::max();
}

// A field as a base-10 integer; false when it is not one.
bool toInteger(const QString &text, qint32 &value);

// A field as a finite decimal number; false when it is not one ("nan" and "inf"
// included, since no device value or length can hold them).
bool toNumber(const QString &text, double &value);
bool toNumber(const QStringRef &text, double &value);

// The data rows of CGATS-like text (the lines between BEGIN_DATA and END_DATA, each
// simplified and split at the separator pattern, empty parts dropped), one at a
// time: a large chart need not hold every row's fields at once.
class DataRowReader
{
public:
    // Reads from the start of the stream.
    DataRowReader(QTextStream &stream, const QString &pattern);
    // The next row's fields; false after the last row.
    bool next(QStringList &fields);

private:
    QTextStream &m_stream;
    QRegularExpression m_separator;
    bool m_blanks = false;
    bool m_started = false;
    bool m_done = false;
};

// A location field without the quotes that CGATS writers may put around it.
QString bareLocation(const QString &field);

// The location grid measured on the rows' bare location texts, in row order; the
// result codes are those of CIODataFile::countLocationGrid.
[[nodiscard]] int countLocationGrid(qint32 &count, qint32 &firstRunLength, qint32 &firstLocationCount,
                      const QVector<QString> &locations, bool lowerCaseSeries);

// The device channels that a data-format import reads: 3 for RGB, 4 for CMYK, else 0.
int formatChannelCount(qint32 colorFormat);

// The patch of one data row (rowIndex counted from 0) read through the data-format
// columns; 0 or the code of CIODataFile::readFormatPatches.
[[nodiscard]] int readFormatPatch(ChartPatch &patch, const QStringList &row, int rowIndex, qint32 colorFormat,
                    const QVector<qint32> &columns);

// The layouts of CIODataFile::layoutStripPatches and layoutPagePatches for a patch
// list the caller gives up: a chart of one sheet keeps the list itself instead of a
// second copy of every patch.
[[nodiscard]] int layoutStripPatches(ChartDefinition &chart, QVector<ChartPatch> &&patches, qint32 pageCount,
                       const ChartArea &layout, const AreaGeometry &geometry, const ChartSheet &sheetTemplate,
                       bool byStrips);
[[nodiscard]] int layoutPagePatches(ChartDefinition &chart, QVector<ChartPatch> &&patches, qint32 pageCount,
                      const ChartArea &layout, const AreaGeometry &geometry, const ChartSheet &sheetTemplate);

// CIODataFile::buildPatchGrid for a patch list the caller gives up: the sheet takes
// the list itself, reordered, instead of a copy of every patch.
void buildPatchGrid(ChartSheet &sheet, QVector<ChartPatch> &&patches, qint32 rowCount, qint32 columnCount,
                    const AreaGeometry &geometry, qint32 shortRow);

} // namespace ChartImport
