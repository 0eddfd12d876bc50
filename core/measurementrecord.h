#pragma once

#include "core/measureinterfaces.h"
#include "core/measurementdefinition.h"

#include <QString>
#include <QVector>

#include <array>

class CQSDataCenter;

// One value of an instrument's reading, as plain data: where the instrument says it
// lies on the current sheet, its raw spectral record, its XYZ and the display colour
// the measure window made of it.
struct MeasuredValue
{
    int index = 0; // the value's place within its reading
    int area = 0;
    int row = 0;
    int column = 0;
    std::array<float, kRawSpectrumValues> raw{};
    std::array<float, 3> xyz{};
    std::array<float, 3> displayRgb{{kNoData, kNoData, kNoData}};
};

// The rules of a measured patch, without a window: where a value of a reading lands
// on the chart, whether it is taken at all, how the data store's arrays grow and its
// counts go up, where the cursor goes next, and the name the finished measurement is
// saved under. The measure window and the data window only show, ask and colour; the
// road from instrument to file can be tested here on a data store alone.
//
// A measure window keeps one object for as long as it runs (it remembers a declined
// reading and the chart's patch offsets); the data window's calls need no state.
class MeasurementRecord
{
public:
    enum class Outcome {
        Admitted,     // the value may be stored in the mode given
        Stored,       // the value is in the data store and the sheet
        Dropped,      // not taken, nothing to tell the person (a row of the wrong length,
                      // paper past the area, the rest of a declined reading, a stopped run)
        NoChart,      // no chart sheet to store into
        OutsideChart, // the chart has no patch at that position
        MustAsk,      // a shown measurement would be replaced: ask before storing
        StartNew,     // clear the shown data for a new measurement, then store
        Declined,     // the person declined the question: the reading is not taken
        Next,         // the cursor moved to the next patch
        PastArea,     // a value past the area's patches: only the column moved on
        SheetDone,    // every patch of the value's sheet is measured
        ChartDone,    // nothing of the chart is left to measure
    };

    // The person's answer to the overwrite question.
    enum class Answer {
        NotAsked,
        NewMeasurement,
        Overwrite,
        Cancel
    };

    // The instrument and the data window as they stand when a value arrives.
    struct Reading
    {
        int maxcount = 0;      // values the reading delivers
        int deviceType = 0;    // the data store's type of the connected instrument
        bool handheld = false; // the instrument is read patch by patch or row by row
        bool spot = false;     // the data window's Spot box
        bool stopRequested = false; // the run was stopped: its late values are not taken
        newMeasurementMode mode = newMeasurementMode::NoChoice; // the data window's mode
        bool measurementShown = false;                          // the chart view shows a measurement
    };

    // Where a stored value went.
    struct Placed
    {
        int patch = -1;             // index in the whole chart
        int sheetFirst = 0;         // index of the current sheet's first patch
        bool last = false;          // the end of the reading or of the area
        bool chartComplete = false; // every patch of the chart is measured now
    };

    // The file a finished measurement is saved to.
    struct Package
    {
        QString target;
        QString keepAside;         // an overwritten .mdl, to be renamed .qn1 once the target exists
        QString name;              // the measurement's name from now on
        QString base;              // the name numbered packages start with
        bool numbersTaken = false; // every number of the base is in use: nothing to save to
    };

    explicit MeasurementRecord(CQSDataCenter &store);

    // Whether a value can be taken and in which mode (set for Admitted and StartNew).
    // MustAsk is answered by calling again with the person's answer. StartNew: the
    // caller clears the shown data and prepares a new measurement, then stores.
    [[nodiscard]] Outcome admit(const MeasuredValue &value, const Reading &reading, newMeasurementMode *mode,
                                Answer answer = Answer::NotAsked);
    // Writes an admitted value into data slot 1 and the current sheet, and counts it
    // when its patch was empty.
    [[nodiscard]] Outcome store(const MeasuredValue &value, int maxcount, Placed *placed);
    // The chart was loaded or cleared anew: its patch offsets are made again.
    void chartChanged();
    // The person declined the overwrite question for the reading still coming in.
    bool declined() const { return m_declined; }
    CQSDataCenter &dataStore() const { return m_store; }

    // The data window's side: the cursor moves past the patch just measured. mode is
    // the data window's mode after taking the patch's; lastPage: the window shows the
    // chart's last page.
    [[nodiscard]] Outcome advance(int index, int sheetFirst, newMeasurementMode mode, bool last, bool lastPage);
    // The chart reader's cursor: the patch after the one measured.
    [[nodiscard]] Outcome advanceChartReader(int index);

    // Whether the end of a run has something to save: the camera saves a sheet only
    // once every patch of it (page) is measured, any other instrument anything measured.
    [[nodiscard]] bool saveDue(int page) const;

    // The package a measurement is saved to, beside the open chart. mode and
    // currentPath are the data window's.
    [[nodiscard]] Package package(newMeasurementMode mode, const QString &currentPath) const;
    // The first numbered stem (folder/base_00001 ...) that neither a .mdl nor a .qn2
    // takes; empty when every number up to 99999 is taken.
    static QString freeNumberedStem(const QString &folder, const QString &base, int *number = nullptr);
    // The name numbered packages of the chart `chartPath` start with: its folder's
    // name, or the chart file's in a folder of several charts.
    static QString packageBase(const QString &chartPath);
    // The package a measurement of the chart `chartPath` is stored as under the bare
    // name `name` (a workflow's --measurename): beside the chart, ".qn2" added unless
    // the name ends in it.
    static QString namedPackage(const QString &chartPath, const QString &name);
    // Why `name` is no file name of its own (empty or only blanks, "." or "..", a folder
    // separator in it): empty when it is one.
    static QString nameProblem(const QString &name);

private:
    void rebuildPatchOffsets();

    CQSDataCenter &m_store;
    bool m_declined = false;
    int m_readingSheet = -1;              // the sheet of the hand-held reading coming in
    bool m_readingCompletedChart = false; // that reading measured the chart's last patch
    QVector<int> m_sheetFirst;         // first chart patch of each sheet
    QVector<QVector<int>> m_areaFirst; // first patch of each area within its sheet
    const void *m_offsetsChart = nullptr;
    int m_offsetsPatchCount = -1;
};
