#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

#include <functional>

class CModel;
class MeasureHandOver;

// The mode of a running measurement as the measure window reports it with each patch.
// The numbers are the ones the windows always used, so a mode read as a number
// (a trace, a test's expectation) keeps its meaning.
enum class newMeasurementMode : int {
    NoChoice = 0,  // no choice made yet
    New = 1,       // a new measurement: the shown data were cleared first
    Overwrite = 2, // results replace values of the shown measurement
};

// What the measuring module needs of its neighbours beside it in the library order
// (the data window with its chart view, the profiler window, the workflow engine and
// the communication module). The model implements it and sets it; every
// operation has a harmless answer, so the measure window runs without any of them
// (tests, or before the neighbours provide their side).
class MeasureNeighbours
{
public:
    virtual ~MeasureNeighbours() = default;

    // ---- The data window ----
    // Opens the data module's window: 0 on success, non-zero when none could be made.
    virtual int openDataWindow() { return 1; }
    // True while a data window is open.
    virtual bool hasDataWindow() const { return false; }
    // The open data window's hand-over (core/measurehandover.h), with the window's
    // close taken away from the data module: from now on it reaches whoever connects
    // MeasureHandOver::dataWindowClosed. Null when no data window is open.
    virtual MeasureHandOver *takeOverDataWindow() { return nullptr; }
    // Closes the data window when one is open.
    virtual void closeDataWindow() {}
    // Lets the closed data window of a hand-over go (deleted later, forgotten by its
    // module) when it is still the module's window: after the hand-over its close no
    // longer reaches the data module, which would do so.
    virtual void releaseDataWindow(MeasureHandOver *handOver) { (void)handOver; }
    // The data window's measurement mode.
    virtual newMeasurementMode dataWindowMeasureState() const { return newMeasurementMode::NoChoice; }
    // The data window's Spot box.
    virtual bool isSpotMode() const { return false; }
    // The data window's current chart page (0 when none is open).
    virtual int currentPage() const { return 0; }
    virtual void closeListViewEditor() {}
    // Ends a cancelled chart-reader measurement in the data window.
    virtual void measCancelForTZ6() {}
    // Opens the chart selected in the data window's list.
    virtual void openSelectedChart() {}

    // ---- The chart view ----
    // Recolours every patch and appends the per-area patch counts per sheet.
    virtual void updatePatchColors(bool measured) { (void)measured; }
    virtual void refreshPages() {}

    // ---- The profiler window ----
    virtual void closeProfilerWindow() {}

    // ---- The workflow engine ----
    // The measuring module's close no longer reaches the engine: a Back button left
    // the measuring step, and the window's close that follows is no step's end.
    virtual void releaseMeasureCloseFromWorkflow() {}

    // ---- The communication module ----
    // Starts the download of an ambient-light adapter's calibration file for an
    // 8-digit serial into "Opt_IrradAdaptor_2.csv" of the private temporary folder.
    // done runs on the GUI thread when it ends: with an empty text when the working
    // copy was replaced, else with the status text to show. Returns 0 when started.
    virtual int ambCalDownload(const QString &serial, std::function<void(const QString &error)> done)
    {
        (void)serial;
        (void)done;
        return 1;
    }
};

// The model's neighbours of the measuring module; a default object (every answer
// harmless) until the model set its own.
MeasureNeighbours *measureNeighbours(const CModel *model);
void setMeasureNeighbours(CModel *model, MeasureNeighbours *neighbours);

// What the data window asks of the measure window while it runs a measurement (the
// chart reader's capture and recognition, stopping the instruments at the end of a
// workflow step, the QUORIN-3's user-illuminant measurement). The model implements it;
// every answer is harmless while no measure window is open.
class MeasureWindowAccess
{
public:
    virtual ~MeasureWindowAccess() = default;
    // True while a measure window exists.
    virtual bool measureWindowOpen() const { return false; }
    // 0 when the chart reader started an image capture.
    virtual int startCapture() { return 1; }
    virtual int startRecognition() { return 1; }
    // The i1Pro 2 scans a row: it is told how many patches the row of the sheet holds.
    virtual void setRecognitionForI1Pro() {}
    virtual void setRemeasureFlag(bool flag) { (void)flag; }
    virtual void stopInstruments() {}
    // The program ends from outside: the polling stops, and what the instrument has read
    // but not yet handed over (the rest of a chart reader's sheet) reaches the data window
    // now, before it saves.
    virtual void takeReadResults() {}
    // The chart reader module's status word (9: an image is ready to measure).
    virtual int measureStatus() { return 0; }
    // Calibrates the QUORIN-3 for the light mode set before: 0 on success.
    virtual int calibrateForIlluminant() { return 1; }
    virtual int performUserIlluminantMeasurement() { return 1; }
    // The data window's Back in a workflow's measuring step: as
    // MeasureNeighbours::releaseMeasureCloseFromWorkflow.
    virtual void releaseMeasureCloseFromWorkflow() {}
    // While held, finished readings stay with the instrument instead of going to the
    // chart (the light of a user-illuminant measurement is no patch).
    virtual void setHoldResults(bool hold) { (void)hold; }
    // The raw spectral record of the measured patch of a row; empty when there is none.
    virtual QVector<float> measuredRawRecord(int row) const
    {
        (void)row;
        return {};
    }
};

MeasureWindowAccess *measureWindowAccess(const CModel *model);
void setMeasureWindowAccess(CModel *model, MeasureWindowAccess *access);

// Carried by queued connections of the hand-over.
Q_DECLARE_METATYPE(newMeasurementMode)
