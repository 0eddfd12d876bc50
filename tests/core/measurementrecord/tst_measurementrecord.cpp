// The rules of a measured patch on a data store alone: where a value lands, which
// values are refused, what the overwrite question decides, how the counts go up, where
// the cursor moves and the name the measurement is saved under.
#include "core/chartdefinition.h"
#include "core/cqsdatacenter.h"
#include "core/measurementrecord.h"
#include "core/qstables.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Runs MeasurementRecord against a small hand-built chart in a CQSDataCenter, with no device or
// window involved. preparedStore builds the store, valueAt and handheld build a value and the
// reading it belongs to, and take passes both through admit and, if the value is let in, store.
// The record works on the store it is given, so results are looked up there: in the arrays of slot
// 1, in the measured counts per sheet and in total, and in the cursor fields. Expected numbers
// rest on the layout in smallChart, so changing it shifts patch numbers and counts throughout.
Q_DECLARE_METATYPE(MeasurementRecord::Outcome)
Q_DECLARE_METATYPE(MeasurementRecord::Answer)

// Outcomes by name in a failed comparison.
char *toString(MeasurementRecord::Outcome outcome)
{
    // The position in this list is the enum value, so the order must follow
    // MeasurementRecord::Outcome. A value added in the middle of the enum without a name here
    // would make failure messages show the wrong outcome.
    static const char *const names[] = {"Admitted", "Stored",   "Dropped", "NoChart",  "OutsideChart", "MustAsk",
                                        "StartNew", "Declined", "Next",    "PastArea", "SheetDone",    "ChartDone"};
    const int i = int(outcome);
    // Values beyond the list print as "?" and do not read past the array. The text is copied with
    // qstrdup because Qt Test frees what toString returns with delete[].
    return qstrdup(i >= 0 && i < int(sizeof(names) / sizeof(names[0])) ? names[i] : "?");
}
char *toString(newMeasurementMode mode)
{
    // Modes print as their number; the copy is needed because the temporary QByteArray is gone
    // once the function returns.
    return qstrdup(QByteArray::number(int(mode)).constData());
}

namespace {

using Outcome = MeasurementRecord::Outcome;
using Answer = MeasurementRecord::Answer;

// Sheet 0: area 0 of 2 x 3 with a short last row (5 patches), area 1 of 1 x 2.
// Sheet 1: area 0 of 2 x 2. Eleven patches, sheet 1 starting at patch 7.
constexpr int kPatches = 11;
constexpr int kChannels = 4;

// The layout holds the awkward cases on purpose of the tests below: area 0 has room for 2 * 3 = 6
// patches but holds 5, so row 1, column 2 is bare paper. Area 1 then starts at patch 5, and sheet
// 1 at patch 7.
ChartDefinition smallChart()
{
    ChartDefinition chart;
    chart.sheets.resize(2);
    ChartSheet &first = chart.sheets[0];
    first.areaCount = 2;
    first.areas[0] = {2, 3, 5};
    first.areas[1] = {1, 2, 2};
    first.patchCount = 7;
    ChartSheet &second = chart.sheets[1];
    second.areaCount = 1;
    second.areas[0] = {2, 2, 4};
    second.patchCount = 4;
    chart.sheetCount = 2;
    chart.chartPatchCount = kPatches;
    return chart;
}

// A data store as the measure window leaves it after preparing a new measurement of
// the small chart; slot 1's arrays stay empty, so that storing has to grow them.
std::unique_ptr<CQSDataCenter> preparedStore()
{
    auto dc = std::make_unique<CQSDataCenter>(nullptr);
    dc->chart = smallChart();
    // Sheet numbers in this list count from 1, while currentSheet and the sheets arrays count from
    // 0. There is one entry per patch: seven for the first sheet and four for the second.
    dc->patchSheet = {1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2};
    dc->ensureSlot(1);
    dc->slotHeaders[0].deviceChannelCount = kChannels;
    dc->xyz[0].fill(50.0f, 3 * kPatches);
    // Each device value encodes its place as 10 * patch + channel, so a value copied from the
    // wrong patch shows up: patch 4, channel 1 holds 41.
    for (int p = 0; p < kPatches; ++p)
        for (int c = 0; c < kChannels; ++c)
            dc->deviceValues[0].append(float(10 * p + c));
    // The measurement mirrors the chart sheet by sheet, with its patch lists at full length and
    // every patch marked unmeasured. Both kinds of measured count are left for the tests to raise.
    MeasurementDefinition &m = dc->measurement;
    m.sheets.resize(2);
    for (int s = 0; s < 2; ++s) {
        m.sheets[s].patchCount = qint32(dc->chart.sheets[s].patchCount);
        m.sheets[s].patches.resize(m.sheets[s].patchCount);
        for (MeasuredPatch &patch : m.sheets[s].patches)
            patch.setUnmeasured();
    }
    dc->device.deviceType = qint32(DeviceType::Quorin3);
    return dc;
}

// All colour data derives from one level, so a stored value can be traced back to its reading. The
// default 0.5 gives xyz 5, 10, 15, and 0.25 gives 2.5, 5, 7.5. The level also fills the whole raw
// spectrum.
MeasuredValue valueAt(int index, int area, int row, int column, float level = 0.5f)
{
    MeasuredValue v;
    v.index = index;
    v.area = area;
    v.row = row;
    v.column = column;
    v.raw.fill(level);
    v.xyz = {10.0f * level, 20.0f * level, 30.0f * level};
    v.displayRgb = {1.0f, 2.0f, 3.0f};
    return v;
}

// Admits and stores as the measure window does, clearing nothing.
Outcome take(MeasurementRecord &record, const MeasuredValue &value, const MeasurementRecord::Reading &reading,
             MeasurementRecord::Placed *placed = nullptr)
{
    // The mode that admit decides on is dropped here; tests that care about it call admit
    // themselves.
    newMeasurementMode mode = newMeasurementMode::NoChoice;
    const Outcome admitted = record.admit(value, reading, &mode);
    // Both Admitted and StartNew let the value in. Every other outcome ends here, so a refused
    // value never reaches store and placed keeps what the caller had in it.
    if (admitted != Outcome::Admitted && admitted != Outcome::StartNew)
        return admitted;
    return record.store(value, reading.maxcount, placed);
}

// The default mode is Overwrite, the mode of a run already in progress, so admit takes the value
// without asking. Tests of the question pass NoChoice and set measurementShown themselves.
MeasurementRecord::Reading handheld(int maxcount, bool spot, newMeasurementMode mode = newMeasurementMode::Overwrite)
{
    MeasurementRecord::Reading r;
    r.maxcount = maxcount;
    r.deviceType = qint32(DeviceType::Quorin3);
    r.handheld = true;
    r.spot = spot;
    r.mode = mode;
    return r;
}

} // namespace

// Qt Test creates one object for all these slots, so no test may rely on what another left behind;
// each builds its own store and record. The _data slots supply the rows for the slot whose name
// they extend.
class tst_MeasurementRecord : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test and points QStandardPaths at separate test locations, so
    // paths taken from it do not lead into the user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void placement_data();
    void placement();
    void storeGrowsAndCounts();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void overwriteKeepsMeasuredData();
    void stripKeepsItsSheet_data();
    void stripKeepsItsSheet();
    void cursor_data();
    void cursor();
    void saveDue_data();
    void saveDue();
    void packageName_data();
    void packageName();
    void packageWhenNumbersRunOut();
};

// The patch number is the sheet's first patch, plus the patches of earlier areas, plus row *
// columns + column. Rows that expect anything but Stored carry patch -1 as a filler, since
// placement returns before comparing it.
void tst_MeasurementRecord::placement_data()
{
    QTest::addColumn<int>("sheet");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("maxcount");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("isHandheld");
    QTest::addColumn<bool>("spot");
    QTest::addColumn<bool>("stop");
    // An Outcome can be a column type because its metatype is declared at the top; QFETCH needs
    // the same type to read it back.
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("patch");
    QTest::addColumn<int>("first");
    QTest::addColumn<bool>("last");
    const int hand = qint32(DeviceType::Quorin3);
    const int reader = qint32(DeviceType::Tz6);
    QTest::newRow("spot: the first patch")
        << 0 << 0 << 0 << 0 << 0 << 1 << hand << true << true << false << Outcome::Stored << 0 << 0 << true;
    // Row 1, column 1 in an area of three columns is patch 1 * 3 + 1 = 4, the last of the five
    // patches.
    QTest::newRow("spot: the short row's last patch")
        << 0 << 0 << 1 << 1 << 0 << 1 << hand << true << true << false << Outcome::Stored << 4 << 0 << true;
    QTest::newRow("scan: inside a row") << 0 << 0 << 0 << 1 << 1 << 3 << hand << true << false << false
                                        << Outcome::Stored << 1 << 0 << false;
    QTest::newRow("scan: the row's end") << 0 << 0 << 0 << 2 << 2 << 3 << hand << true << false << false
                                         << Outcome::Stored << 2 << 0 << true;
    QTest::newRow("scan: the short row's first patch")
        << 0 << 0 << 1 << 0 << 0 << 3 << hand << true << false << false << Outcome::Stored << 3 << 0 << false;
    // The strip has three values, but the third falls on paper. So value 1 must already report
    // last, or the end of this strip would never be seen.
    QTest::newRow("scan: the short row's last patch ends it")
        << 0 << 0 << 1 << 1 << 1 << 3 << hand << true << false << false << Outcome::Stored << 4 << 0 << true;
    // Row 1, column 2 works out as place 5 in an area of 5 patches. It is inside the grid but has
    // no patch, so the value is dropped and not reported as outside the chart.
    QTest::newRow("scan: paper past the short row")
        << 0 << 0 << 1 << 2 << 2 << 3 << hand << true << false << false << Outcome::Dropped << -1 << 0 << false;
    // The second area follows the five patches of the first: 5 + 0 * 2 + 1 = 6.
    QTest::newRow("scan: second area") << 0 << 1 << 0 << 1 << 1 << 2 << hand << true << false << false
                                       << Outcome::Stored << 6 << 0 << true;
    // Sheet 1 starts at patch 7 and its area has two columns: 7 + 1 * 2 + 0 = 9. Value 0 of 2 is
    // not the last.
    QTest::newRow("scan: second sheet") << 1 << 0 << 1 << 0 << 0 << 2 << hand << true << false << false
                                        << Outcome::Stored << 9 << 7 << false;
    // A hand-held scan must bring as many values as the area has columns. Two values for a row of
    // three cannot be matched to patches, so even the first is dropped.
    QTest::newRow("scan: a row of the wrong length")
        << 0 << 0 << 0 << 0 << 0 << 2 << hand << true << false << false << Outcome::Dropped << -1 << 0 << false;
    // Column 3 is outside the grid, yet a spot reading's surplus value is just dropped. The chart
    // reader row further down gets OutsideChart for the same place.
    QTest::newRow("spot: surplus value of a longer reading")
        << 0 << 0 << 0 << 3 << 3 << 5 << hand << true << true << false << Outcome::Dropped << -1 << 0 << false;
    QTest::newRow("scan: a strip arriving after Stop")
        << 0 << 0 << 0 << 0 << 0 << 3 << hand << true << false << true << Outcome::Dropped << -1 << 0 << false;
    QTest::newRow("spot: a patch arriving after Stop")
        << 0 << 0 << 0 << 0 << 0 << 1 << hand << true << true << true << Outcome::Dropped << -1 << 0 << false;
    // Seven values fit no row of three columns, but the length rule binds hand-held scans only, so
    // the reader's value is stored.
    QTest::newRow("chart reader: any reading length")
        << 0 << 0 << 0 << 0 << 0 << 7 << reader << false << false << false << Outcome::Stored << 0 << 0 << false;
    QTest::newRow("chart reader: stop requested")
        << 0 << 0 << 0 << 0 << 0 << 7 << reader << false << false << true << Outcome::Dropped << -1 << 0 << false;
    QTest::newRow("chart reader: column outside")
        << 0 << 0 << 0 << 3 << 3 << 7 << reader << false << false << false << Outcome::OutsideChart << -1 << 0 << false;
    // Patch 7 + 1 * 2 + 1 = 10. Last is true although the index is 3 of 7: for the reader it is
    // the area's final patch that ends the reading, not the number of values.
    QTest::newRow("chart reader: the area's last patch")
        << 1 << 0 << 1 << 1 << 3 << 7 << reader << false << false << false << Outcome::Stored << 10 << 7 << true;
    QTest::newRow("negative column") << 0 << 0 << 0 << -1 << 0 << 3 << hand << true << false << false
                                     << Outcome::OutsideChart << -1 << 0 << false;
    QTest::newRow("area outside") << 0 << 2 << 0 << 0 << 0 << 3 << hand << true << false << false
                                  << Outcome::OutsideChart << -1 << 0 << false;
    QTest::newRow("row outside") << 0 << 0 << 2 << 0 << 0 << 3 << hand << true << false << false
                                 << Outcome::OutsideChart << -1 << 0 << false;
    // A reading that claims no values is refused outright, even though the place itself is valid.
    QTest::newRow("maxcount 0") << 0 << 0 << 0 << 0 << 0 << 0 << hand << true << true << false << Outcome::OutsideChart
                                << -1 << 0 << false;
    // The chart has sheets 0 and 1, so sheet 2 gives NoChart before any area or row is looked at.
    QTest::newRow("sheet outside") << 2 << 0 << 0 << 0 << 0 << 1 << hand << true << true << false << Outcome::NoChart
                                   << -1 << 0 << false;
}

void tst_MeasurementRecord::placement()
{
    QFETCH(int, sheet);
    QFETCH(int, area);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, index);
    QFETCH(int, maxcount);
    QFETCH(int, type);
    QFETCH(bool, isHandheld);
    QFETCH(bool, spot);
    QFETCH(bool, stop);
    QFETCH(Outcome, outcome);
    auto dc = preparedStore();
    dc->currentSheet = sheet;
    // The device type is set both in the store and in the reading, so that the two agree as they
    // do in a real run.
    dc->device.deviceType = type;
    MeasurementRecord record(*dc);
    MeasurementRecord::Reading reading = handheld(maxcount, spot);
    reading.deviceType = type;
    reading.handheld = isHandheld;
    reading.stopRequested = stop;
    MeasurementRecord::Placed placed;
    QCOMPARE(take(record, valueAt(index, area, row, column), reading, &placed), outcome);
    // A refused value must leave no trace: no count goes up, and the arrays of slot 1 are not even
    // grown.
    if (outcome != Outcome::Stored) {
        QCOMPARE(dc->measurement.measuredCount, 0);
        QVERIFY(dc->xyz[1].isEmpty());
        return;
    }
    QTEST(placed.patch, "patch");
    QTEST(placed.sheetFirst, "first");
    QTEST(placed.last, "last");
    // The chart-wide patch number becomes a position within the sheet by taking off the sheet's
    // first patch: patch 9 on sheet 1 is entry 9 - 7 = 2.
    const MeasuredPatch &stored = dc->measurement.sheets[sheet].patches[placed.patch - placed.sheetFirst];
    QCOMPARE(stored.area, area);
    QCOMPARE(stored.row, row);
    QCOMPARE(stored.column, column);
    QCOMPARE(stored.index, index);
    // The stored format is the channel count less 2, so four channels give 2.
    QCOMPARE(stored.colorFormat, kChannels - 2);
    // The device values come from slot 0 at the chart-wide patch number, not the sheet's own:
    // patch 9 must bring 91 here, where sheet entry 2 would bring 21.
    QCOMPARE(stored.deviceValues[1], float(10 * placed.patch + 1));
    QCOMPARE(dc->xyz[1][3 * placed.patch + 1], 10.0f);
    // Each patch takes 152 floats in the flat raw array, so offset 151 is the last one of its
    // block. Checking the end shows that the whole block was copied.
    QCOMPARE(dc->rawSpectra[1][152 * placed.patch + 151], 0.5f);
    // Storing also moves the cursor to the stored place; advance is a separate step.
    QCOMPARE(dc->currentArea, area);
    QCOMPARE(dc->currentRow, row);
    QCOMPARE(dc->currentColumn, column);
}

void tst_MeasurementRecord::storeGrowsAndCounts()
{
    auto dc = preparedStore();
    // An i1Pro leaves the first two bands (360 and 370 nm) of its M0 block empty: the
    // patch counts as measured by its 380 nm value.
    dc->device.deviceType = qint32(DeviceType::I1Pro);
    dc->currentSheet = 1;
    MeasurementRecord record(*dc);
    MeasuredValue value = valueAt(0, 0, 1, 1);
    // With the first two bands empty, a check that looks at the first raw value alone would call
    // this patch unmeasured and leave the counts at 0.
    value.raw[0] = value.raw[1] = kNoData;
    MeasurementRecord::Placed placed;
    // Sheet 1, row 1, column 1 is patch 7 + 1 * 2 + 1 = 10, the chart's last, so the empty arrays
    // of slot 1 have to grow to full length in one step.
    QCOMPARE(take(record, value, handheld(1, true), &placed), Outcome::Stored);
    QCOMPARE(placed.patch, 10);
    // The arrays reach the patch; every patch before it stays without data.
    QCOMPARE(dc->xyz[1].size(), 3 * 11);
    QCOMPARE(dc->displayRgb[1].size(), 3 * 11);
    QCOMPARE(dc->rawSpectra[1].size(), 152 * 11);
    // The gap before patch 10 is filled with kNoData and not with zeros, because zero is a valid
    // reading of a black patch.
    QCOMPARE(dc->xyz[1][3 * 9 + 2], kNoData);
    QCOMPARE(dc->displayRgb[1][3 * 10 + 2], 3.0f);
    QCOMPARE(dc->measurement.measuredCount, 1);
    QCOMPARE(dc->measurement.sheets[1].measuredCount, 1);
    QVERIFY(!placed.chartComplete);

    // The same patch again is counted once.
    QCOMPARE(take(record, value, handheld(1, true), &placed), Outcome::Stored);
    QCOMPARE(dc->measurement.measuredCount, 1);
    QCOMPARE(dc->measurement.sheets[1].measuredCount, 1);
    QCOMPARE(dc->measurement.sheets[0].measuredCount, 0);

    // Every patch measured: the chart is complete with its last one.
    int stored = 0;
    // A value carries area, row and column but no sheet, so currentSheet has to be set before each
    // sheet's values are taken.
    for (int sheet = 0; sheet < 2; ++sheet) {
        dc->currentSheet = sheet;
        const ChartSheet &cs = dc->chart.sheets[sheet];
        for (quint32 a = 0; a < cs.areaCount; ++a)
            for (int i = 0; i < cs.areas[a].patchCount; ++i) {
                // Row and column are worked back from the position in the area: i = 4 with three
                // columns gives row 1, column 1. Stopping at patchCount keeps the loop off the
                // paper after the short row.
                const int columns = cs.areas[a].columnCount;
                QCOMPARE(take(record, valueAt(0, int(a), i / columns, i % columns), handheld(1, true), &placed),
                         Outcome::Stored);
                ++stored;
                // Patch 10 came first, so patch 9 (the tenth stored here) completes the chart.
                QCOMPARE(placed.chartComplete, stored >= 10);
            }
    }
    // The loop stores eleven values and patch 10 was stored twice before, yet the total is 11:
    // counts follow patches that become measured, not calls to store.
    QCOMPARE(dc->measurement.measuredCount, kPatches);
    QVERIFY(placed.chartComplete);
    QCOMPARE(dc->firstUnmeasuredPatch(), -1);
}

void tst_MeasurementRecord::overwriteQuestion_data()
{
    // The question comes up only when all of these hold: a measurement is shown, it has measured
    // patches, no workflow runs, the device is hand-held and the reading has no mode yet. The rows
    // below change these one at a time.
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("measured");
    QTest::addColumn<bool>("workflow");
    QTest::addColumn<int>("type");
    QTest::addColumn<newMeasurementMode>("before");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<newMeasurementMode>("mode");
    const int hand = qint32(DeviceType::Quorin3);
    const int reader = qint32(DeviceType::Tz6);
    using M = newMeasurementMode;
    // A count of 1 does not matter as long as nothing is shown: no shown values could be lost, so
    // a new measurement starts at once.
    QTest::newRow("nothing shown: new without a question")
        << false << true << false << hand << M::NoChoice << Answer::NotAsked << Outcome::StartNew << M::New;
    QTest::newRow("shown run measured nothing: new")
        << true << false << false << hand << M::NoChoice << Answer::NotAsked << Outcome::StartNew << M::New;
    QTest::newRow("a workflow never asks")
        << true << true << true << hand << M::NoChoice << Answer::NotAsked << Outcome::StartNew << M::New;
    // MustAsk means that the value is not taken yet. The caller has to ask the user and pass the
    // same value to admit again with the answer, as the next three rows do.
    QTest::newRow("shown values: ask") << true << true << false << hand << M::NoChoice << Answer::NotAsked
                                       << Outcome::MustAsk << M::NoChoice;
    QTest::newRow("Yes: a new measurement")
        << true << true << false << hand << M::NoChoice << Answer::NewMeasurement << Outcome::StartNew << M::New;
    QTest::newRow("No: overwrite") << true << true << false << hand << M::NoChoice << Answer::Overwrite
                                   << Outcome::Admitted << M::Overwrite;
    QTest::newRow("Cancel: declined") << true << true << false << hand << M::NoChoice << Answer::Cancel
                                      << Outcome::Declined << M::NoChoice;
    // Once a mode is chosen it holds for the following readings, so the user is asked once per run
    // and not once per strip.
    QTest::newRow("a run in progress keeps its mode")
        << true << true << false << hand << M::Overwrite << Answer::NotAsked << Outcome::Admitted << M::Overwrite;
    // The reader's value is let in with the mode still at NoChoice, so callers cannot take
    // Admitted to mean that a mode was chosen.
    QTest::newRow("chart reader is never asked")
        << true << true << false << reader << M::NoChoice << Answer::NotAsked << Outcome::Admitted << M::NoChoice;
}

void tst_MeasurementRecord::overwriteQuestion()
{
    QFETCH(bool, shown);
    QFETCH(bool, measured);
    QFETCH(bool, workflow);
    QFETCH(int, type);
    QFETCH(newMeasurementMode, before);
    QFETCH(Answer, answer);
    QFETCH(Outcome, outcome);
    auto dc = preparedStore();
    dc->device.deviceType = type;
    dc->workflowRunning = workflow;
    // Only the total is set, while no patch holds data. The decision therefore has to rest on the
    // count and not on a search through the arrays.
    dc->measurement.measuredCount = measured ? 1 : 0;
    MeasurementRecord record(*dc);
    MeasurementRecord::Reading reading = handheld(3, false, before);
    reading.deviceType = type;
    reading.handheld = type == qint32(DeviceType::Quorin3);
    reading.measurementShown = shown;
    newMeasurementMode mode = newMeasurementMode::NoChoice;
    QCOMPARE(record.admit(valueAt(0, 0, 0, 0), reading, &mode, answer), outcome);
    // After Declined or MustAsk no mode has been decided, so the mode column of those rows is not
    // compared.
    if (outcome != Outcome::Declined && outcome != Outcome::MustAsk)
        QTEST(mode, "mode");
    // The record remembers a refusal: declined() has to be true after Cancel and false after every
    // other outcome in the table.
    QCOMPARE(record.declined(), outcome == Outcome::Declined);
}

void tst_MeasurementRecord::overwriteKeepsMeasuredData()
{
    auto dc = preparedStore();
    MeasurementRecord record(*dc);
    // The shown measurement: patches 0 and 1 of sheet 0.
    QCOMPARE(take(record, valueAt(0, 0, 0, 0, 0.25f), handheld(1, true)), Outcome::Stored);
    // Level 0.0 makes all raw values and xyz zero. The patch must still count as measured, since
    // only kNoData means empty.
    QCOMPARE(take(record, valueAt(0, 0, 0, 1, 0.0f), handheld(1, true)), Outcome::Stored); // a black patch
    QCOMPARE(dc->measurement.measuredCount, 2);
    // QVector shares its data until one side is written to, so these copies keep the old values
    // even if the store changes later.
    const QVector<float> xyz = dc->xyz[1];
    const QVector<float> raw = dc->rawSpectra[1];

    // A new reading over it, declined: nothing of the reading is taken, the shown
    // values stay, and the reading's other values are refused without a question.
    MeasurementRecord::Reading row = handheld(3, false, newMeasurementMode::NoChoice);
    // The reading's own mode stays at NoChoice for the rest of the test, whatever admit writes to
    // the separate variable mode. That is why a later reading leads to the question again.
    row.measurementShown = true;
    newMeasurementMode mode = newMeasurementMode::NoChoice;
    QCOMPARE(record.admit(valueAt(0, 0, 0, 0, 0.75f), row, &mode), Outcome::MustAsk);
    // The same value is offered a second time with the user's answer; the first call only found
    // out that an answer was needed.
    QCOMPARE(record.admit(valueAt(0, 0, 0, 0, 0.75f), row, &mode, Answer::Cancel), Outcome::Declined);
    // Values 1 and 2 of the declined reading come back as Dropped, not as MustAsk. Without that
    // memory, one Cancel on a strip of three patches would bring up the question two more times.
    QCOMPARE(record.admit(valueAt(1, 0, 0, 1, 0.75f), row, &mode), Outcome::Dropped);
    QCOMPARE(record.admit(valueAt(2, 0, 0, 2, 0.75f), row, &mode), Outcome::Dropped);
    QCOMPARE(dc->xyz[1], xyz);
    QCOMPARE(dc->rawSpectra[1], raw);
    QCOMPARE(dc->measurement.measuredCount, 2);
    // The next reading is asked about again.
    QCOMPARE(record.admit(valueAt(0, 0, 0, 0, 0.75f), row, &mode), Outcome::MustAsk);

    // Overwritten: the reading replaces its patches only; the black patch stays
    // measured and is not counted twice.
    QCOMPARE(record.admit(valueAt(0, 0, 0, 1, 0.75f), row, &mode, Answer::Overwrite), Outcome::Admitted);
    QCOMPARE(mode, newMeasurementMode::Overwrite);
    // store is called directly because admit has already run with the answer. Using take here
    // would call admit again without one and end at MustAsk.
    QCOMPARE(record.store(valueAt(0, 0, 0, 1, 0.75f), 3, nullptr), Outcome::Stored);
    QCOMPARE(dc->measurement.measuredCount, 2);
    // Raw offset 152 * 1 + 40 lies in patch 1 and holds the new level, while offset 40 lies in
    // patch 0 and keeps 0.25. In the same way xyz[0] stays at 10 * 0.25 = 2.5.
    QCOMPARE(dc->rawSpectra[1][152 * 1 + 40], 0.75f);
    QCOMPARE(dc->rawSpectra[1][40], 0.25f);
    QCOMPARE(dc->xyz[1][0], 2.5f);
    // Row 1, column 0 is patch 3, which had no data, so this time the count rises from 2 to 3.
    QCOMPARE(take(record, valueAt(1, 0, 1, 0, 0.75f), handheld(3, false)), Outcome::Stored);
    QCOMPARE(dc->measurement.measuredCount, 3);
}

void tst_MeasurementRecord::stripKeepsItsSheet_data()
{
    QTest::addColumn<int>("sheet");    // the sheet the strip is read on
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("maxcount"); // values of the strip
    QTest::addColumn<int>("shown");    // the sheet the data window shows when the strip's last value arrives
    QTest::addColumn<newMeasurementMode>("modeAfter");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("patch");
    using M = newMeasurementMode;
    // The last value belongs to patch 7 + 1 * 2 + 1 = 10. Placed on the shown sheet 0 instead, the
    // same row and column would mean patch 4, and a strip of two would not fit its three columns.
    QTest::newRow("the rest of a strip after the shown sheet changed")
        << 1 << 1 << 2 << 0 << M::New << Outcome::Stored << 10;
    // On its own sheet, column 2 is paper behind two patches. On sheet 0 the same place is patch
    // 2, a measured one, and the mode NoChoice would bring up the question, so both the sheet and
    // the order of the checks matter here.
    QTest::newRow("paper past the last sheet's short row, the chart done and the first sheet shown")
        << 2 << 0 << 3 << 0 << M::NoChoice << Outcome::Dropped << -1;
}

// Every other patch is measured; the strip's first values land on its sheet, then the
// data window shows another sheet (the chart done, the first sheet shown again)
// before the strip's last value arrives: that value belongs to the strip's sheet, and
// paper past the chart's last patch is dropped without a question and without
// touching the sheet shown.
void tst_MeasurementRecord::stripKeepsItsSheet()
{
    QFETCH(int, sheet);
    QFETCH(int, row);
    QFETCH(int, maxcount);
    QFETCH(int, shown);
    QFETCH(newMeasurementMode, modeAfter);
    auto dc = preparedStore();
    // A third sheet of one short row: 1 x 3 with 2 patches.
    ChartSheet third;
    third.areaCount = 1;
    third.areas[0] = {1, 3, 2};
    third.patchCount = 2;
    dc->chart.sheets.append(third);
    dc->chart.sheetCount = 3;
    dc->chart.chartPatchCount = kPatches + 2;
    // The added sheet needs entries in every list that runs per patch: sheet number 3 twice,
    // counting from 1, and below it the device values for patches 11 and 12.
    dc->patchSheet << 3 << 3;
    for (int p = kPatches; p < kPatches + 2; ++p)
        for (int c = 0; c < kChannels; ++c)
            dc->deviceValues[0].append(float(10 * p + c));
    MeasurementDefinition &m = dc->measurement;
    m.sheets.resize(3);
    m.sheets[2].patchCount = 2;
    m.sheets[2].patches.resize(2);
    for (int s = 0; s < 3; ++s) {
        for (int i = 0; i < m.sheets[s].patches.size(); ++i) {
            MeasuredPatch &patch = m.sheets[s].patches[i];
            patch.setUnmeasured();
            const int columns = dc->chart.sheets[s].areas[0].columnCount;
            // Leaves just the strip's own row unmeasured: entries 2 and 3 for row 1 of sheet 1,
            // entries 0 and 1 for row 0 of the third sheet. Using the columns of area 0 is enough,
            // as the sheets with a strip have a single area.
            const bool inStrip = s == sheet && i >= row * columns && i < (row + 1) * columns;
            if (inStrip)
                continue;
            // Any real level marks the patch as measured. Both counts are raised by hand along
            // with it, because the data is written here without going through store.
            patch.raw.fill(0.25f);
            ++m.sheets[s].measuredCount;
            ++m.measuredCount;
        }
    }
    // 7 is a value that no reading in this test produces; a stored value would put 5 in its place.
    // Anything written to the shown sheet is thus visible against the copy taken next.
    dc->xyz[1].fill(7.0f, 3 * (kPatches + 2));
    const QVector<float> before = dc->xyz[1];

    dc->currentSheet = sheet;
    MeasurementRecord record(*dc);
    MeasurementRecord::Placed placed;
    // Sends all values but the last: one for the strip of two, and two for the strip of three.
    // These tie the strip to its sheet before the shown sheet changes.
    for (int i = 0; i + 1 < maxcount; ++i)
        QCOMPARE(take(record, valueAt(i, 0, row, i), handheld(maxcount, false, newMeasurementMode::New), &placed),
                 Outcome::Stored);
    dc->currentSheet = shown;
    MeasurementRecord::Reading rest = handheld(maxcount, false, modeAfter);
    rest.measurementShown = true;
    const int measuredBefore = m.measuredCount;
    // Cleared because take does not touch placed when the value is refused; otherwise the dropped
    // case would still show the patch of the value before.
    placed = MeasurementRecord::Placed();
    QTEST(take(record, valueAt(maxcount - 1, 0, row, maxcount - 1), rest, &placed), "outcome");
    QTEST(placed.patch, "patch");
    // Nothing of the shown sheet was touched.
    int first = 0;
    // Adds up the patches of the sheets before the shown one to get its first patch number; for
    // sheet 0 the sum stays 0.
    for (int s = 0; s < shown; ++s)
        first += int(dc->chart.sheets[s].patchCount);
    for (int p = first; p < first + int(dc->chart.sheets[shown].patchCount); ++p)
        QCOMPARE(dc->xyz[1][3 * p], before[3 * p]);
    QCOMPARE(m.sheets[shown].measuredCount, int(dc->chart.sheets[shown].patchCount));
    // In the stored case the total goes from 12 to 13 and this value completes the chart. In the
    // dropped case all 13 patches were measured already, and the total must stay there.
    if (placed.patch >= 0) {
        QCOMPARE(m.measuredCount, measuredBefore + 1);
        QVERIFY(placed.chartComplete);
    } else {
        QCOMPARE(m.measuredCount, measuredBefore);
    }
}

void tst_MeasurementRecord::cursor_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("rowBefore");
    QTest::addColumn<int>("columnBefore");
    QTest::addColumn<newMeasurementMode>("mode");
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("lastPage");
    // This many patches from patch 0 on hold data, so 7 means that sheet 0 is full, and 11 that
    // the whole chart is.
    QTest::addColumn<int>("measured"); // patches measured, from the first on
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("patch");
    using M = newMeasurementMode;
    // Area 0 of sheet 0: 2 x 3 with 5 patches (a short last row of 2).
    QTest::newRow("next column") << 0 << 0 << 0 << 0 << M::New << false << false << 1 << Outcome::Next << 0 << 1 << 1;
    // Column 2 is the last of three, so the cursor wraps to row 1, column 0, which is patch 3.
    QTest::newRow("a full row ends") << 2 << 0 << 0 << 2 << M::New << true << false << 3 << Outcome::Next << 1 << 0
                                     << 3;
    QTest::newRow("short row: its first patch")
        << 3 << 0 << 1 << 0 << M::New << false << false << 4 << Outcome::Next << 1 << 1 << 4;
    // The area ends with its fifth patch, not with its grid. Going by columns alone would move to
    // row 1, column 2, where there is only paper; instead row and column go back to 0 and the
    // patch runs on to 5.
    QTest::newRow("short row: its last patch ends the area")
        << 4 << 0 << 1 << 1 << M::New << false << false << 5 << Outcome::Next << 0 << 0 << 5;
    // The same step on the last page has no next area to go to, so the patch returns to 0 instead
    // of moving on to 5.
    QTest::newRow("last page: back to the first patch")
        << 4 << 0 << 1 << 1 << M::New << false << true << 5 << Outcome::Next << 0 << 0 << 0;
    // Place 6 is beyond the area's 5 patches but within the chart. The column still moves from 1
    // to 2, while row and patch are left as they were.
    QTest::newRow("past the area: the column only")
        << 6 << 0 << 1 << 1 << M::New << false << false << 5 << Outcome::PastArea << 1 << 2 << 99;
    // Patch numbers run from 0 to 10, so 11 is the first one outside, and nothing of the cursor
    // may move.
    QTest::newRow("outside the chart") << 11 << 0 << 0 << 0 << M::New << true << false << 0 << Outcome::OutsideChart
                                       << 0 << 0 << 99;
    // SheetDone needs both the end of the reading and all 7 patches of the sheet. The two rows
    // that follow take away one condition each and get Next.
    QTest::newRow("new: the sheet is done")
        << 4 << 0 << 1 << 1 << M::New << true << false << 7 << Outcome::SheetDone << 0 << 0 << 5;
    QTest::newRow("new: a sheet not done")
        << 4 << 0 << 1 << 1 << M::New << true << false << 6 << Outcome::Next << 0 << 0 << 5;
    QTest::newRow("new: not the reading's end")
        << 4 << 0 << 1 << 1 << M::New << false << false << 7 << Outcome::Next << 0 << 0 << 5;
    // Sheet 0 is full here as well, so the finished chart has to be checked before the finished
    // sheet.
    QTest::newRow("new: the chart is done")
        << 4 << 0 << 1 << 1 << M::New << true << false << 11 << Outcome::ChartDone << 0 << 0 << 5;
    // When overwriting, the finished chart is reported even in the middle of a reading, while a
    // new measurement waits for the reading's last value.
    QTest::newRow("overwrite: the chart is done")
        << 1 << 0 << 0 << 1 << M::Overwrite << false << false << 11 << Outcome::ChartDone << 0 << 2 << 2;
    // Sheet 0 is full and the reading ends, but overwriting does not report a finished sheet; with
    // one patch of the chart left the outcome stays Next.
    QTest::newRow("overwrite: a patch left")
        << 1 << 0 << 0 << 1 << M::Overwrite << true << false << 10 << Outcome::Next << 0 << 2 << 2;
}

void tst_MeasurementRecord::cursor()
{
    QFETCH(int, index);
    QFETCH(int, first);
    QFETCH(int, rowBefore);
    QFETCH(int, columnBefore);
    QFETCH(newMeasurementMode, mode);
    QFETCH(bool, last);
    QFETCH(bool, lastPage);
    QFETCH(int, measured);
    QFETCH(Outcome, outcome);
    auto dc = preparedStore();
    // advance works with the size of the current area as kept in the store, so area 0 is entered
    // by hand: 3 columns, 2 rows, 5 patches.
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 5;
    dc->currentRow = rowBefore;
    dc->currentColumn = columnBefore;
    // 99 is no patch of this chart, so a row that expects 99 shows that advance left the field
    // alone.
    dc->currentPatch = 99;
    dc->measurement.measuredCount = measured;
    // Shares the total out in patch order: 10 measured patches become 7 on sheet 0 and 3 on sheet
    // 1.
    dc->measurement.sheets[0].measuredCount = qMin(measured, 7);
    dc->measurement.sheets[1].measuredCount = qMax(0, measured - 7);
    // The spectra are made to match the counts, with data for the first patches and kNoData after
    // them, so the result is the same whichever of the two is consulted.
    dc->rawSpectra[1].fill(kNoData, 152 * kPatches);
    std::fill(dc->rawSpectra[1].begin(), dc->rawSpectra[1].begin() + 152 * measured, 0.5f);
    QCOMPARE(MeasurementRecord(*dc).advance(index, first, mode, last, lastPage), outcome);
    QTEST(dc->currentRow, "row");
    QTEST(dc->currentColumn, "column");
    QTEST(dc->currentPatch, "patch");
}

void tst_MeasurementRecord::saveDue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("firstSheet");  // patches measured on sheet 0 (of 7)
    QTest::addColumn<int>("secondSheet"); // patches measured on sheet 1 (of 4)
    QTest::addColumn<bool>("due");
    const int hand = qint32(DeviceType::Quorin3);
    const int camera = qint32(DeviceType::SpecimFx10);
    QTest::newRow("hand-held: nothing measured") << hand << 0 << 0 << 0 << false;
    // One patch is enough for a hand-held device, and it need not be on the page asked about: here
    // it is on sheet 1 while the page is 0.
    QTest::newRow("hand-held: one patch anywhere") << hand << 0 << 0 << 1 << true;
    QTest::newRow("camera: its sheet complete") << camera << 1 << 0 << 4 << true;
    // The camera's own sheet decides. Sheet 0 is full with 7, but page 1 has 3 of 4, so nothing is
    // due.
    QTest::newRow("camera: its sheet one short") << camera << 1 << 7 << 3 << false;
    QTest::newRow("camera: another sheet complete") << camera << 0 << 0 << 4 << false;
    // Page 2 is past the two sheets of the chart and has to give false without the sheet list
    // being read there.
    QTest::newRow("camera: no such page") << camera << 2 << 7 << 4 << false;
}

void tst_MeasurementRecord::saveDue()
{
    QFETCH(int, type);
    QFETCH(int, page);
    QFETCH(int, firstSheet);
    QFETCH(int, secondSheet);
    auto dc = preparedStore();
    dc->device.deviceType = type;
    // Only the counts are set and no patch gets data, so saveDue has to decide from the counts.
    dc->measurement.sheets[0].measuredCount = firstSheet;
    dc->measurement.sheets[1].measuredCount = secondSheet;
    dc->measurement.measuredCount = firstSheet + secondSheet;
    QTEST(MeasurementRecord(*dc).saveDue(page), "due");
}

void tst_MeasurementRecord::packageName_data()
{
    QTest::addColumn<QStringList>("present"); // files in the chart's folder besides the chart
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QString>("name");
    QTest::addColumn<newMeasurementMode>("mode");
    QTest::addColumn<QString>("currentPath");
    QTest::addColumn<QString>("workflowFile");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("keepAside");
    QTest::addColumn<QString>("newName");
    using M = newMeasurementMode;
    const QStringList none;
    // With a single chart in the folder and no usable sheet name, the base is the folder's name
    // "Proof", followed by a number of five digits that starts at 00001.
    QTest::newRow("first package") << none << "" << false << "Dummy" << M::New << ""
                                   << ""
                                   << "Proof_00001.qn2"
                                   << ""
                                   << "Proof_00001";
    // Both .mdl and .qn2 files take up a number, so a new .qn2 never ends up beside a .mdl of the
    // same stem.
    QTest::newRow("past the last number taken")
        << QStringList{"Proof_00001.mdl", "Proof_00002.qn2"} << "" << false << "Dummy" << M::New << ""
        << ""
        << "Proof_00003.qn2"
        << ""
        << "Proof_00003";
    // The lowest free number is used, not the one after the highest.
    QTest::newRow("a free number between taken ones")
        << QStringList{"Proof_00001.qn2", "Proof_00003.qn2"} << "" << false << "Dummy" << M::New << ""
        << ""
        << "Proof_00002.qn2"
        << ""
        << "Proof_00002";
    QTest::newRow("other files take no number")
        << QStringList{"Proof_00001.txt", "Proof_00001.qn1"} << "" << false << "Dummy" << M::New << ""
        << ""
        << "Proof_00001.qn2"
        << ""
        << "Proof_00001";
    QTest::newRow("the sheet's name") << QStringList{"Sheet A_00001.qn2"} << "Sheet A" << false << "Dummy" << M::New
                                      << ""
                                      << ""
                                      << "Sheet A_00002.qn2"
                                      << ""
                                      << "Sheet A_00002";
    // A sheet name is used only if it can stand as a plain file name. "../x" would leave the
    // chart's folder, so the folder's name is used instead.
    QTest::newRow("a sheet name with a path is no name") << none << "../x" << false << "Dummy" << M::New << ""
                                                         << ""
                                                         << "Proof_00001.qn2"
                                                         << ""
                                                         << "Proof_00001";
    QTest::newRow("a blank sheet name is no name") << none << "  " << false << "Dummy" << M::New << ""
                                                   << ""
                                                   << "Proof_00001.qn2"
                                                   << ""
                                                   << "Proof_00001";
    // A second .cdx makes the folder's name ambiguous, so the base comes from the chart file
    // itself, "chart.cdx".
    QTest::newRow("several charts: the chart's name")
        << QStringList{"other.cdx"} << "" << false << "Dummy" << M::New << ""
        << ""
        << "chart_00001.qn2"
        << ""
        << "chart_00001";
    // A finished measurement is written under its own name without looking for a number; 00007
    // stays although 00002 would be free.
    QTest::newRow("a saved measurement keeps its name")
        << QStringList{"Proof_00001.qn2"} << "" << true << "Proof_00007" << M::New << ""
        << ""
        << "Proof_00007.qn2"
        << ""
        << "Proof_00007";
    QTest::newRow("a saved name with a path is numbered") << none << "" << true << "../Proof" << M::New << ""
                                                          << ""
                                                          << "Proof_00001.qn2"
                                                          << ""
                                                          << "Proof_00001";
    QTest::newRow("a blank saved name is numbered") << none << "" << true << "   " << M::New << ""
                                                    << ""
                                                    << "Proof_00001.qn2"
                                                    << ""
                                                    << "Proof_00001";
    // The target is always a .qn2, so the shown .mdl is not written over. Its path comes back in
    // keepAside, which stays empty when a .qn2 is overwritten in place, as in the next row.
    QTest::newRow("overwrite: a .mdl becomes .qn2") << none << "" << true << "Old" << M::Overwrite << "Old.mdl"
                                                    << ""
                                                    << "Old.qn2"
                                                    << "Old.mdl"
                                                    << "Old";
    QTest::newRow("overwrite: a .qn2 in place") << none << "" << true << "Old" << M::Overwrite << "Old.qn2"
                                                << ""
                                                << "Old.qn2"
                                                << ""
                                                << "Old";
    QTest::newRow("overwrite without a file: numbered") << none << "" << false << "Dummy" << M::Overwrite << ""
                                                        << ""
                                                        << "Proof_00001.qn2"
                                                        << ""
                                                        << "Proof_00001";
    // The workflow's file name decides only where the package is written; the measurement itself
    // still gets its numbered name.
    QTest::newRow("workflow: its chart file name") << none << "" << false << "Dummy" << M::New << ""
                                                   << "run.qn2"
                                                   << "run.qn2"
                                                   << ""
                                                   << "Proof_00001";
    // ".2" is no known extension and is kept, with ".qn2" added behind it. The file "press.run.2"
    // already in the folder is therefore not the target.
    QTest::newRow("workflow: a dotted name is stored as a package")
        << QStringList{"press.run.2"} << "" << false << "Dummy" << M::New << ""
        << "press.run.2"
        << "press.run.2.qn2"
        << ""
        << "Proof_00001";
    QTest::newRow("workflow: another kind's extension gives way")
        << none << "" << false << "Dummy" << M::New << ""
        << "press.mdl"
        << "press.qn2"
        << ""
        << "Proof_00001";
    QTest::newRow("workflow: none keeps the number") << none << "" << false << "Dummy" << M::New << ""
                                                     << "None"
                                                     << "Proof_00001.qn2"
                                                     << ""
                                                     << "Proof_00001";
    QTest::newRow("workflow: a path keeps the number") << none << "" << false << "Dummy" << M::New << ""
                                                       << "../run.qn2"
                                                       << "Proof_00001.qn2"
                                                       << ""
                                                       << "Proof_00001";
    // The path shown is the chart itself. Overwrite mode alone must not make it the target, so a
    // number is taken as for a new measurement.
    QTest::newRow("overwrite with the chart shown takes a number") << none << "" << false << "Dummy" << M::Overwrite
                                                                   << "chart.cdx"
                                                                   << ""
                                                                   << "Proof_00001.qn2"
                                                                   << ""
                                                                   << "Proof_00001";
    // "Sub" exists but is a folder, so a check for mere existence would not be enough to accept it
    // for overwriting.
    QTest::newRow("overwrite with a folder shown takes a number") << QStringList{QStringLiteral("Sub/")} << ""
                                                                  << false << "Dummy" << M::Overwrite << "Sub"
                                                                  << ""
                                                                  << "Proof_00001.qn2"
                                                                  << ""
                                                                  << "Proof_00001";
}

void tst_MeasurementRecord::packageName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, sheetName);
    QFETCH(bool, finished);
    QFETCH(QString, name);
    QFETCH(newMeasurementMode, mode);
    QFETCH(QString, currentPath);
    QFETCH(QString, workflowFile);
    QFETCH(QString, target);
    QFETCH(QString, keepAside);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Proof"));
    QVERIFY(QDir().mkpath(folder));
    // The chart file is added to every row's list, so the folder always holds at least one .cdx. A
    // trailing slash asks for a folder instead of a file.
    for (const QString &file : present + QStringList{QStringLiteral("chart.cdx")}) {
        if (file.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + file));
            continue;
        }
        QFile f(folder + QLatin1Char('/') + file);
        // Opening for writing is what creates the empty file; it is closed when f goes out of
        // scope. Only the names matter here, not the contents.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto dc = preparedStore();
    dc->dataFilePath = folder + QStringLiteral("/chart.cdx");
    dc->slotHeaders[1].sheetBarcodes = QStringList{sheetName};
    dc->measurement.measurementFinished = finished;
    dc->measurement.name = name;
    if (!workflowFile.isEmpty()) {
        dc->workflowRunning = true;
        // An unrelated setting with a usable file name comes first, so the code has to pick the
        // entry by its definition "Chart" and cannot just take the first one.
        WorkflowSetting other;
        other.definition = QStringLiteral("Printer");
        other.fileName = QStringLiteral("printer.qn2");
        WorkflowSetting chart;
        chart.definition = QStringLiteral("Chart");
        chart.fileName = workflowFile;
        dc->workflowSettings = {other, chart};
    }
    // An empty path has to stay empty. Joined to the folder it would become "<folder>/" and no
    // longer mean that nothing is shown.
    const QString current = currentPath.isEmpty() ? QString() : folder + QLatin1Char('/') + currentPath;
    const MeasurementRecord::Package package = MeasurementRecord(*dc).package(mode, current);
    QVERIFY(!package.numbersTaken);
    QCOMPARE(package.target, folder + QLatin1Char('/') + target);
    QCOMPARE(package.keepAside, keepAside.isEmpty() ? QString() : folder + QLatin1Char('/') + keepAside);
    QTEST(package.name, "newName");
}

void tst_MeasurementRecord::packageWhenNumbersRunOut()
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Proof"));
    QVERIFY(QDir().mkpath(folder));
    QFile chart(folder + QStringLiteral("/chart.cdx"));
    QVERIFY(chart.open(QIODevice::WriteOnly));
    // Takes up every number there is, odd ones with .mdl and even ones with .qn2, so the numbers
    // run out only if both kinds are counted together.
    for (int n = 1; n <= 99999; ++n) {
        QFile file(folder + QStringLiteral("/Proof_%1.%2").arg(n, 5, 10, QLatin1Char('0')).arg(n % 2 ? "mdl" : "qn2"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    auto dc = preparedStore();
    dc->dataFilePath = chart.fileName();
    // Never a number past 99999 and never an older measurement's name.
    MeasurementRecord::Package package = MeasurementRecord(*dc).package(newMeasurementMode::New, QString());
    QVERIFY(package.numbersTaken);
    QVERIFY(package.target.isEmpty());
    // The base is still filled in when no number is left, while the target is empty, so a caller
    // must check numbersTaken before writing.
    QCOMPARE(package.base, QStringLiteral("Proof"));
    // A number set free again is taken, in the middle as well.
    QVERIFY(QFile::remove(folder + QStringLiteral("/Proof_54321.mdl")));
    package = MeasurementRecord(*dc).package(newMeasurementMode::New, QString());
    QVERIFY(!package.numbersTaken);
    // 54321 is odd, so the file removed was a .mdl; the free number is nevertheless given out with
    // the .qn2 suffix.
    QCOMPARE(package.target, folder + QStringLiteral("/Proof_54321.qn2"));
    QCOMPARE(package.name, QStringLiteral("Proof_54321"));
    int number = 0;
    // The stem comes back with its folder but without a suffix, and the number goes out through
    // the pointer. Nothing was created in between, so it must find the same number that package
    // did.
    QCOMPARE(MeasurementRecord::freeNumberedStem(folder, QStringLiteral("Proof"), &number),
             folder + QStringLiteral("/Proof_54321"));
    QCOMPARE(number, 54321);
}

QTEST_GUILESS_MAIN(tst_MeasurementRecord)
#include "tst_measurementrecord.moc"
