#pragma once

#include "core/instrumentstatus.h"
#include "core/qstables.h"
#include "instruments/measresult.h"

#include <QString>
#include <QVector>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

class InstrumentControl;

// Polls the connected instrument through the dispatcher every 10 ms and turns what it
// sees into signals. Every signal carries copies. The signals that carry data
// (notifyMeasResult, notifyBarcode, notifyCaptureImage, notifyReliability,
// notifyCurrentCoordinate, notifyCurrentMeasurePoints) are emitted on the thread that
// owns this object (the GUI thread); for a result the polling waits, in slices, until
// the receivers have returned or the thread is stopped. Connect them with an automatic
// connection, not a blocking queued one.
class MeasureThread : public QThread
{
    Q_OBJECT
public:
    explicit MeasureThread(QObject *parent = nullptr);
    ~MeasureThread() override;

    InstrumentControl *control = nullptr;

    // Ends the loop and waits at most five seconds for it; never terminates the thread.
    // True when the thread has ended.
    bool stop();
    // Ends the loop without waiting (from any thread, also from a slot the thread's
    // own signal reached).
    void requestStop();
    // Polls `instrument` from now on: a run still ending is waited for (at most five
    // seconds), then the loop starts again. Every connection begins its polling here.
    void begin(InstrumentControl *instrument);
    // On the owner's thread once the loop has ended (stop() returned true): the readings
    // the loop took from the instrument but could not hand over, and those the chart
    // reader has measured of its sheet since the loop last looked, are emitted now, in
    // order. A run ended from outside keeps what was read: its event loop is over, and
    // the queued hand-over would never come. The other queued signals are dropped.
    void handOverReadings();
    void setExpectedCount(int count) { m_expected = count; }
    int expectedCount() const { return m_expected; }
    bool isRunningFlag() const { return m_running; }
    bool hasFinished() const { return m_finished; }
    // Rounds of the loop that looked at the instrument so far, each counted once the
    // results it found have reached their receivers. Two more than at some moment:
    // the thread has looked at the instrument since then.
    quint64 polls() const { return m_polls; }

    [[nodiscard]] int getCalibrationStatus(int *status);
    void announceState(int deviceType, int state);
    void announceCurrentState();

    // The status text of a state in the table of a family; count is the chart reader's
    // repeat count for state 0. Families without a table give an empty text.
    static QString stateText(InstrumentFamily family, int state, int eventValue = 0, int repeatCount = 2);
    // The status the state's text stands for (the same family and state).
    static InstrumentStatus stateStatus(InstrumentFamily family, int state, int eventValue = 0);
    static QString resultSummary(InstrumentFamily kind, int resultCount, int expectedCount, int eventValue);

signals:
    // The text shown and, beside it, what it says.
    void notifyStatusMessage(const QString &message, InstrumentStatus status = InstrumentStatus::Other);
    void notifyStatusChange(int status); // declared for the measure window; not emitted
    void notifyTerminate();
    void notifyBarcode(const TZ6_BarcodeData &barcode);
    void notifyCaptureImage(const CaptureImage &image);
    void notifyReliability(int reliability);
    void notifyCurrentCoordinate(const TZ6_ChartCoordinate &currentCoordinate);
    void notifyCurrentMeasurePoints(const MeasurePoints &currentMeasurePoints);
    void notifyMeasResult(const MeasResult &measresult, int maxcount);
    void notifyFinished();
    void notifyStarted();
    void notifyCanceled();
    void notifyPaperInserted();
    void notifyStateChanged(int status);
    void notifyError();
    // Internal: an emission waits in the hand-over queue; queued to this object itself,
    // whose thread makes it.
    void resultPosted();

protected:
    void run() override;

private:
    std::atomic<bool> m_running{true};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_expected{0};
    std::atomic<int> m_state{0};
    std::atomic<quint64> m_polls{0};
    int m_previousState = 0;
    // Written by the loop, read by announceCurrentState on the GUI thread.
    std::atomic<int> m_repeatCount{0};
    int m_resultCount = 0;
    // The chart reader's readings of the sheet taken from it so far (handed over or queued).
    int m_emittedCount = 0;
    bool m_scanSent = false;
    bool m_recognitionSent = false;

    bool deliver(const MeasResult &result, int maxcount);
    // The values of one reading, in one emission (see there).
    bool deliverAll(QVector<MeasResult> results, int maxcount);
    // Queues an emission for the owner's thread; returns its ticket.
    quint64 post(std::function<void()> emission, QVector<MeasResult> results = {}, int maxcount = 0);
    // Every word of the loop crosses to the owner's thread through post(), under the
    // loop's own lock, in the order the loop said it.
    void announce(const QString &text, InstrumentStatus status = InstrumentStatus::Other);
    void announceStateOf(InstrumentFamily family, int state, int eventValue = 0);
    void emitPosted();
    // Emissions that carry data made on this thread (results, scans, barcodes, measure
    // points) wait here for the owner's thread, and the ticket of the last one whose
    // receivers have returned; the loop waits on the condition for a result's. The data
    // cross under the lock, not only inside Qt's event, and arrive in the order they
    // were posted, among the other signals.
    struct Posted
    {
        std::function<void()> emission;
        quint64 ticket = 0;
        // A reading's values, emitted instead of `emission`.
        QVector<MeasResult> results;
        int maxcount = 0;
    };
    std::mutex m_deliveryLock;
    std::condition_variable m_delivered;
    std::deque<Posted> m_posted;
    quint64 m_lastTicket = 0;
    quint64 m_deliveredTicket = 0;
    void sleepWhileRunning(int ms);
    void quorin3Step();
    void tz4Step();
    void chartReaderStep();
    // The chart reader's readings of the sheet from the first not yet taken on.
    void deliverSheetReadings();
    void cameraStep();
};
