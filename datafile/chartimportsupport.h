#pragma once

#include <QString>

#include <limits>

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

struct ChartDefinition;

namespace ChartImport {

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

} // namespace ChartImport
