#include "instruments/measurethread.h"

#include "instruments/instrumentactivity.h"
#include "instruments/instrumentcontrol.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

struct StateText
{
    int state;
    const char *text;
    InstrumentStatus status;
};

const StateText kQuorin3[] = {
    {0, QT_TRANSLATE_NOOP("MeasureThread", "Standby"), InstrumentStatus::Other},
    {1, QT_TRANSLATE_NOOP("MeasureThread", "Ready"), InstrumentStatus::Ready},
    {2, QT_TRANSLATE_NOOP("MeasureThread", "Measuring"), InstrumentStatus::Other},
    {3, QT_TRANSLATE_NOOP("MeasureThread", "Measurement OK"), InstrumentStatus::Other},
    {4, QT_TRANSLATE_NOOP("MeasureThread", "Measurement failed"), InstrumentStatus::Error},
    {5, QT_TRANSLATE_NOOP("MeasureThread", "Device does not respond"), InstrumentStatus::Other},
    {6, QT_TRANSLATE_NOOP("MeasureThread", "Device disconnected"), InstrumentStatus::Disconnected},
    {7, QT_TRANSLATE_NOOP("MeasureThread", "Starting calibration"), InstrumentStatus::Other},
    {8, QT_TRANSLATE_NOOP("MeasureThread", "Calibration OK"), InstrumentStatus::Other},
    {9, QT_TRANSLATE_NOOP("MeasureThread", "Calibration failed"), InstrumentStatus::Error},
};

const StateText kTz4[] = {
    {0, QT_TRANSLATE_NOOP("MeasureThread", "Device disconnected"), InstrumentStatus::Disconnected},
    {1, QT_TRANSLATE_NOOP("MeasureThread", "Disconnecting..."), InstrumentStatus::Other},
    {2, QT_TRANSLATE_NOOP("MeasureThread", "Connecting..."), InstrumentStatus::Other},
    {3, QT_TRANSLATE_NOOP("MeasureThread", "Connected OK"), InstrumentStatus::Other},
    {4, QT_TRANSLATE_NOOP("MeasureThread", "Connection failed"), InstrumentStatus::Error},
    {5, QT_TRANSLATE_NOOP("MeasureThread", "Starting calibration"), InstrumentStatus::Other},
    {6, QT_TRANSLATE_NOOP("MeasureThread", "Ready"), InstrumentStatus::Ready},
    {7, QT_TRANSLATE_NOOP("MeasureThread", "Calibration failed"), InstrumentStatus::Error},
    {8, QT_TRANSLATE_NOOP("MeasureThread", "Measuring..."), InstrumentStatus::Other},
    {9, QT_TRANSLATE_NOOP("MeasureThread", "Measured OK"), InstrumentStatus::Other},
    {10, QT_TRANSLATE_NOOP("MeasureThread", "Measurement failed"), InstrumentStatus::Error},
    {11, QT_TRANSLATE_NOOP("MeasureThread", "Error occurred in TZ4SDK. Please recover by reconnecting the instrument."), InstrumentStatus::Error},
};

const StateText kChartReader[] = {
    {1, QT_TRANSLATE_NOOP("MeasureThread", "Please insert chart"), InstrumentStatus::WaitingForChart},
    {2, QT_TRANSLATE_NOOP("MeasureThread", "Paper feeding"), InstrumentStatus::Other},
    {3, QT_TRANSLATE_NOOP("MeasureThread", "Creating scan..."), InstrumentStatus::Other},
    {4, QT_TRANSLATE_NOOP("MeasureThread", "Creating scan..."), InstrumentStatus::Other},
    {5, QT_TRANSLATE_NOOP("MeasureThread", "Scan completed"), InstrumentStatus::Other},
    {6, QT_TRANSLATE_NOOP("MeasureThread", "Starting patch recognition"), InstrumentStatus::Other},
    {7, QT_TRANSLATE_NOOP("MeasureThread", "Patch recognition finished"), InstrumentStatus::Other},
    {8, QT_TRANSLATE_NOOP("MeasureThread", "Starting measurement"), InstrumentStatus::Other},
    {9, QT_TRANSLATE_NOOP("MeasureThread", "Measurement finished"), InstrumentStatus::Other},
    {10, QT_TRANSLATE_NOOP("MeasureThread", "Canceling measurement"), InstrumentStatus::Other},
    {11, QT_TRANSLATE_NOOP("MeasureThread", "Measuring"), InstrumentStatus::Other},
    {101, QT_TRANSLATE_NOOP("MeasureThread", "Error, the cover is open"), InstrumentStatus::Error},
    {102, QT_TRANSLATE_NOOP("MeasureThread", "Error, paper JAM occurred"), InstrumentStatus::Error},
    {103, QT_TRANSLATE_NOOP("MeasureThread", "Device disconnected"), InstrumentStatus::Disconnected},
    {201, QT_TRANSLATE_NOOP("MeasureThread", "Patch recognition failed"), InstrumentStatus::Error},
    {202, QT_TRANSLATE_NOOP("MeasureThread", "Error occurred in measuring"), InstrumentStatus::Error},
    {203, QT_TRANSLATE_NOOP("MeasureThread", "Error, failure of the sensor occurred"), InstrumentStatus::Error},
    {204, QT_TRANSLATE_NOOP("MeasureThread", "Error calculation"), InstrumentStatus::Error},
    {205, QT_TRANSLATE_NOOP("MeasureThread", "Error, measured chart is too long"), InstrumentStatus::Error},
    {206, QT_TRANSLATE_NOOP("MeasureThread", "Error, out of memory"), InstrumentStatus::Error},
    {301, QT_TRANSLATE_NOOP("MeasureThread", "A fatal error occurred"), InstrumentStatus::Error},
};

const StateText kCamera[] = {
    {0, QT_TRANSLATE_NOOP("MeasureThread", "Device disconnected"), InstrumentStatus::Disconnected},
    {1, QT_TRANSLATE_NOOP("MeasureThread", "Disconnecting..."), InstrumentStatus::Other},
    {2, QT_TRANSLATE_NOOP("MeasureThread", "Connecting..."), InstrumentStatus::Other},
    {3, QT_TRANSLATE_NOOP("MeasureThread", "Connected OK"), InstrumentStatus::Other},
    {4, QT_TRANSLATE_NOOP("MeasureThread", "Connection failed"), InstrumentStatus::Error},
    {5, QT_TRANSLATE_NOOP("MeasureThread", "Starting calibration"), InstrumentStatus::Other},
    {6, QT_TRANSLATE_NOOP("MeasureThread", "Ready"), InstrumentStatus::Ready},
    {7, QT_TRANSLATE_NOOP("MeasureThread", "Calibration failed"), InstrumentStatus::Error},
    {8, QT_TRANSLATE_NOOP("MeasureThread", "Measuring..."), InstrumentStatus::Other},
    {9, QT_TRANSLATE_NOOP("MeasureThread", "Measurement finished"), InstrumentStatus::Other},
    {10, QT_TRANSLATE_NOOP("MeasureThread", "Error occurred in measuring"), InstrumentStatus::Error},
    {11, QT_TRANSLATE_NOOP("MeasureThread", "Calculating values..."), InstrumentStatus::Calculating},
    {12, QT_TRANSLATE_NOOP("MeasureThread", "Measurement finished"), InstrumentStatus::Other},
    {13, QT_TRANSLATE_NOOP("MeasureThread", "Calculating values..."), InstrumentStatus::Calculating},
    {14, QT_TRANSLATE_NOOP("MeasureThread", "Error calculating values."), InstrumentStatus::Error},
    {15, QT_TRANSLATE_NOOP("MeasureThread", "Error, out of memory"), InstrumentStatus::Error},
};

const StateText kI1Pro[] = {
    {0, QT_TRANSLATE_NOOP("MeasureThread", "Device disconnected"), InstrumentStatus::Disconnected},
    {1, QT_TRANSLATE_NOOP("MeasureThread", "Disconnecting..."), InstrumentStatus::Other},
    {2, QT_TRANSLATE_NOOP("MeasureThread", "Connecting..."), InstrumentStatus::Other},
    {3, QT_TRANSLATE_NOOP("MeasureThread", "Connection failed"), InstrumentStatus::Error},
    {4, QT_TRANSLATE_NOOP("MeasureThread", "Connected OK"), InstrumentStatus::Other},
    {5, QT_TRANSLATE_NOOP("MeasureThread", "Starting calibration"), InstrumentStatus::Other},
    {6, QT_TRANSLATE_NOOP("MeasureThread", "Calibration failed"), InstrumentStatus::Error},
    {7, QT_TRANSLATE_NOOP("MeasureThread", "Calibration failed"), InstrumentStatus::Error},
    {8, QT_TRANSLATE_NOOP("MeasureThread", "Nonstandard lamp condition"), InstrumentStatus::Other},
    {9, QT_TRANSLATE_NOOP("MeasureThread", "Ready"), InstrumentStatus::Ready},
    {10, QT_TRANSLATE_NOOP("MeasureThread", "Measuring..."), InstrumentStatus::Other},
    {11, QT_TRANSLATE_NOOP("MeasureThread", "Measuring..."), InstrumentStatus::Other},
    {12, QT_TRANSLATE_NOOP("MeasureThread", "Measured OK"), InstrumentStatus::Other},
    {13, QT_TRANSLATE_NOOP("MeasureThread", "Measurement failed"), InstrumentStatus::Error},
    {14, QT_TRANSLATE_NOOP("MeasureThread", "Error occurred in SDK. Please recover by reconnecting the instrument."), InstrumentStatus::Error},
};

// A family's state table; empty for a family that has none.
struct StateTable
{
    const StateText *begin = nullptr;
    const StateText *end = nullptr;
    // The row that describes a state; null when none does.
    const StateText *row(int state) const
    {
        const StateText *found = std::find_if(begin, end, [state](const StateText &t) { return t.state == state; });
        return found == end ? nullptr : found;
    }
};

template <size_t N>
StateTable tableOf(const StateText (&table)[N])
{
    return {table, table + N};
}

StateTable stateTable(InstrumentFamily family)
{
    switch (family) {
    case InstrumentFamily::Quorin3:
        return tableOf(kQuorin3);
    case InstrumentFamily::Tz4:
        return tableOf(kTz4);
    case InstrumentFamily::Tz6:
        return tableOf(kChartReader);
    case InstrumentFamily::SpecimFx10:
        return tableOf(kCamera);
    case InstrumentFamily::I1Pro:
        return tableOf(kI1Pro);
    default:
        return {};
    }
}

bool batteryLow(int value)
{
    return (value & 2) != 0;
}

// A QUORIN-3 reading or calibration that reports its battery low says so instead of
// its state.
bool batteryWarning(InstrumentFamily family, int state, int eventValue)
{
    return family == InstrumentFamily::Quorin3 && (state == 3 || state == 8) && batteryLow(eventValue);
}

// Polls in a row that found nothing new before the loop waits for an announcement;
// a few keep the QUORIN-3's queued events (one per poll) at the 10 ms pace.
constexpr int kQuietPolls = 5;
// Longest wait for an announcement: a change that nobody announced is still seen.
constexpr int kIdleWaitMs = 250;

// Families whose every change arrives through an SDK callback, and kinds without a
// step at all. The TZ-4 family and the camera change state on their own timers, which
// are polled at the 10 ms pace.
bool announcedKind(InstrumentFamily kind)
{
    return kind != InstrumentFamily::Tz4 && kind != InstrumentFamily::SpecimFx10;
}

} // namespace

MeasureThread::MeasureThread(QObject *parent)
    : QThread(parent)
{
    registerInstrumentTypes();
    qRegisterMetaType<InstrumentStatus>("InstrumentStatus");
    connect(this, &MeasureThread::resultPosted, this, &MeasureThread::emitPosted, Qt::QueuedConnection);
}

MeasureThread::~MeasureThread()
{
    stop();
    // Taken after the loop's last touch: what the ended loop did with this object is
    // then ordered before it goes for every checker, not only through Qt's wait.
    std::lock_guard<std::mutex> g(m_deliveryLock);
}

QString MeasureThread::stateText(InstrumentFamily family, int state, int eventValue, int repeatCount)
{
    if (batteryWarning(family, state, eventValue))
        return tr("The device battery is low.");
    if (family == InstrumentFamily::Tz6 && state == 0)
        return repeatCount > 1 ? tr("Another computer is connected to the device") : QString();
    const StateTable table = stateTable(family);
    if (!table.begin)
        return QString();
    const StateText *row = table.row(state);
    return row ? tr(row->text) : tr("State: %1").arg(state);
}

InstrumentStatus MeasureThread::stateStatus(InstrumentFamily family, int state, int eventValue)
{
    if (batteryWarning(family, state, eventValue))
        return InstrumentStatus::Other;
    const StateText *row = stateTable(family).row(state);
    return row ? row->status : InstrumentStatus::Other;
}

QString MeasureThread::resultSummary(InstrumentFamily kind, int resultCount, int expectedCount, int eventValue)
{
    if (resultCount < expectedCount)
        return tr("Number of measured patch(%1) was less than correct number(%2).").arg(resultCount).arg(expectedCount);
    if (resultCount > expectedCount)
        return tr("Number of measured patch(%1) was greater than correct number(%2).").arg(resultCount).arg(expectedCount);
    switch (kind) {
    case InstrumentFamily::Quorin3:
        return batteryLow(eventValue) ? tr("The device battery is low.") : tr("Measurement OK");
    case InstrumentFamily::Tz4:
        return tr("Measured OK");
    case InstrumentFamily::SpecimFx10:
        return tr("Measurement finished");
    default:
        return QString();
    }
}

bool MeasureThread::stop()
{
    m_running = false;
    instrumentactivity::announce(); // ends an idle wait at once
    if (QThread::currentThread() == this)
        return false;
    // Also after requestStop: the thread may still be on its way out.
    if (!isRunning())
        return true;
    // Bounded: a thread that does not end in five seconds is left to end on its own.
    if (!wait(5000))
        return false;
    // wait() hands over through Qt's own lock, which ThreadSanitizer does not see;
    // reading the flag the thread sets last makes that hand-over visible to it.
    (void)m_finished.load(std::memory_order_acquire);
    return true;
}

void MeasureThread::requestStop()
{
    m_running = false;
    instrumentactivity::announce();
}

void MeasureThread::begin(InstrumentControl *instrument)
{
    // The run flag is set here, before start, never by run itself: a stop that comes
    // before the thread has begun to run must still end it.
    m_running = false;
    instrumentactivity::announce();
    if (isRunning() && QThread::currentThread() != this)
        wait(5000);
    (void)m_finished.load(std::memory_order_acquire);
    control = instrument;
    // Readings of a sheet that an earlier polling left (handOverReadings took them, or
    // nobody wanted them) are not handed over again.
    if (InstrumentControl::moduleKind() == InstrumentFamily::Tz6)
        m_emittedCount = std::max(m_emittedCount, m_resultCount);
    m_finished = false;
    m_running = true;
    start();
}

int MeasureThread::getCalibrationStatus(int *status)
{
    return control ? control->getCalibrationStatus(status) : -1;
}

void MeasureThread::announceState(int deviceType, int state)
{
    InstrumentFamily family = instrumentFamilyOf(deviceType);
    // The chart reader announces its states only through its own polling (it is never
    // calibrated, which is what this announcement is for).
    if (family == InstrumentFamily::Tz6)
        family = InstrumentFamily::None;
    const int value = family == InstrumentFamily::Quorin3 && control ? control->getEventValue() : 0;
    emit notifyStatusMessage(stateText(family, state, value), stateStatus(family, state, value));
}

void MeasureThread::announceCurrentState()
{
    const InstrumentFamily kind = InstrumentControl::moduleKind();
    // The virtual device has no states; the i1Pro family never becomes the module kind.
    if (!hasInstrumentModule(kind) || kind == InstrumentFamily::Virtual) {
        emit notifyStatusMessage(QStringLiteral("?"));
        return;
    }
    const int value = kind == InstrumentFamily::Quorin3 && control ? control->getEventValue() : 0;
    emit notifyStatusMessage(stateText(kind, m_state, value, m_repeatCount), stateStatus(kind, m_state, value));
}

quint64 MeasureThread::post(std::function<void()> emission, QVector<MeasResult> results, int maxcount)
{
    quint64 ticket;
    {
        std::lock_guard<std::mutex> g(m_deliveryLock);
        ticket = ++m_lastTicket;
        m_posted.push_back({std::move(emission), ticket, std::move(results), maxcount});
    }
    emit resultPosted();
    return ticket;
}

void MeasureThread::announce(const QString &text, InstrumentStatus status)
{
    post([this, text, status] { emit notifyStatusMessage(text, status); });
}

void MeasureThread::announceStateOf(InstrumentFamily family, int state, int eventValue)
{
    announce(stateText(family, state, eventValue), stateStatus(family, state, eventValue));
}

bool MeasureThread::deliver(const MeasResult &result, int maxcount)
{
    return deliverAll({result}, maxcount);
}

bool MeasureThread::deliverAll(QVector<MeasResult> results, int maxcount)
{
    if (results.isEmpty())
        return true;
    // Emitted on the owner's thread, so the receivers run there directly; the loop
    // waits until they have returned (a modal question may take minutes) or the thread
    // is stopped. The values go out in one emission: the owner's thread handles no
    // other event between two of them, so a Stop pressed meanwhile comes before the
    // first of them or after the last, never inside. A thread stopped from a receiver
    // (the window closed while it asked its question) sends nothing more.
    const quint64 ticket = post({}, std::move(results), maxcount);
    std::unique_lock<std::mutex> g(m_deliveryLock);
    while (m_running) {
        if (m_delivered.wait_for(g, std::chrono::milliseconds(50), [&] { return m_deliveredTicket >= ticket; }))
            return true;
    }
    return false;
}

void MeasureThread::emitPosted()
{
    Posted posted;
    {
        std::lock_guard<std::mutex> g(m_deliveryLock);
        if (m_posted.empty())
            return;
        posted = std::move(m_posted.front());
        m_posted.pop_front();
    }
    if (posted.emission) {
        posted.emission();
    } else {
        for (const MeasResult &result : qAsConst(posted.results)) {
            if (!m_running)
                break;
            emit notifyMeasResult(result, posted.maxcount);
        }
    }
    {
        std::lock_guard<std::mutex> g(m_deliveryLock);
        m_deliveredTicket = std::max(m_deliveredTicket, posted.ticket);
    }
    m_delivered.notify_all();
}

void MeasureThread::sleepWhileRunning(int ms)
{
    QElapsedTimer t;
    t.start();
    while (m_running && t.elapsed() < ms)
        msleep(10);
}

void MeasureThread::run()
{
    // The run flag is set by the constructor only: a stop that comes before the thread
    // has begun to run must still end it.
    m_finished = false;
    m_state = 0;
    m_previousState = 0;
    int quietPolls = 0;
    uint64_t seen = instrumentactivity::generation();
    while (m_running) {
        const InstrumentFamily kind = control ? InstrumentControl::moduleKind() : InstrumentFamily::None;
        if (quietPolls >= kQuietPolls && announcedKind(kind))
            instrumentactivity::waitAfter(seen, kIdleWaitMs);
        else
            msleep(10);
        if (!control || !m_running)
            continue;
        // Taken before the step: an announcement made while it runs ends the next wait.
        seen = instrumentactivity::generation();
        const int stateBefore = m_state;
        const int countBefore = m_resultCount;
        switch (kind) {
        case InstrumentFamily::Quorin3:
            quorin3Step();
            break;
        case InstrumentFamily::Tz4:
            tz4Step();
            break;
        case InstrumentFamily::Tz6:
            chartReaderStep();
            break;
        case InstrumentFamily::SpecimFx10:
            cameraStep();
            break;
        default:
            break;
        }
        quietPolls = m_state == stateBefore && m_resultCount == countBefore ? quietPolls + 1 : 0;
        ++m_polls;
    }
    m_finished = true;
    announce(QString());
    post([this] { emit notifyTerminate(); });
    // The loop's last touch of this object, under the lock the destructor takes after
    // its stop (see there).
    std::lock_guard<std::mutex> g(m_deliveryLock);
}

void MeasureThread::quorin3Step()
{
    m_previousState = m_state;
    int count = 0;
    m_state = control->getStatus(&count);
    m_resultCount = count;
    if (m_state == m_previousState)
        return;
    // A failed reading is said whatever the count: the events are taken newest first,
    // and the count may be that of the strip tried again after it.
    if (m_resultCount > 0 && m_state != 4) {
        // A reading is handed on whole: a strip is taken entirely or not at all.
        QVector<MeasResult> reading;
        reading.reserve(m_resultCount);
        for (int i = 0; i < m_resultCount && m_running; ++i) {
            const std::optional<MeasResult> r = control->getMeasResult(i);
            if (r)
                reading.append(*r);
        }
        if (m_running)
            deliverAll(std::move(reading), m_resultCount);
        announce(resultSummary(InstrumentFamily::Quorin3, m_resultCount, m_expected, control->getEventValue()));
    } else if (m_state > 1) {
        announceStateOf(InstrumentFamily::Quorin3, m_state, control->getEventValue());
    }
    if (m_state == 8)
        post([this, state = 8] { emit notifyStateChanged(state); });
}

void MeasureThread::tz4Step()
{
    m_previousState = m_state;
    int count = 0;
    m_state = control->getStatus(&count);
    if (m_state == m_previousState)
        return;
    if (count > 0) {
        // Handed on whole, as the QUORIN-3's: a value the instrument failed to give is
        // missing, the others of the strip go together.
        QVector<MeasResult> reading;
        reading.reserve(count);
        for (int i = 0; i < count && m_running; ++i) {
            for (int wait = 0; wait < 100 && control->isBusy(); ++wait)
                msleep(10);
            const std::optional<MeasResult> r = control->getMeasResult(i);
            if (r)
                reading.append(*r);
        }
        if (m_running)
            deliverAll(std::move(reading), count);
        m_resultCount = count;
        announce(resultSummary(InstrumentFamily::Tz4, m_resultCount, m_expected, 0));
        return;
    }
    if (m_state == 6 && m_previousState != 5)
        return;
    announceStateOf(InstrumentFamily::Tz4, m_state);
    post([this, state = int(m_state)] { emit notifyStateChanged(state); });
}

void MeasureThread::deliverSheetReadings()
{
    // Counted as they are taken: a stop on the way leaves the rest to handOverReadings.
    for (; m_emittedCount < m_resultCount && m_running; ++m_emittedCount) {
        const std::optional<MeasResult> r = control->getMeasResult(m_emittedCount);
        if (r)
            deliver(*r, m_resultCount);
    }
}

void MeasureThread::handOverReadings()
{
    if (isRunning() || QThread::currentThread() != thread())
        return;
    (void)m_finished.load(std::memory_order_acquire);
    std::deque<Posted> left;
    {
        std::lock_guard<std::mutex> g(m_deliveryLock);
        left.swap(m_posted);
    }
    for (const Posted &posted : left) {
        for (const MeasResult &result : posted.results)
            emit notifyMeasResult(result, posted.maxcount);
    }
    // The chart reader measures its sheet on its own: what it has read of the sheet it
    // was last seen measuring is there to take.
    const int state = m_state;
    if (!control || InstrumentControl::moduleKind() != InstrumentFamily::Tz6 || (state != 9 && state != 11))
        return;
    int count = 0;
    (void)control->getStatus(&count);
    for (; m_emittedCount < count; ++m_emittedCount) {
        if (const std::optional<MeasResult> r = control->getMeasResult(m_emittedCount))
            emit notifyMeasResult(*r, count);
    }
}

void MeasureThread::chartReaderStep()
{
    m_previousState = m_state;
    int count = 0;
    m_state = control->getStatus(&count);
    m_resultCount = count;
    const int state = m_state;
    const bool entered = state != m_previousState;
    const bool error = state == 101 || state == 102 || state == 103 || (state >= 201 && state <= 206) || state == 301;
    // What was measured before an error is handed on before the error is announced: the
    // announcement may end the polling (a lost instrument).
    if (error && entered)
        deliverSheetReadings();
    if (entered) {
        m_repeatCount = 0;
        if (state != 0)
            announceStateOf(InstrumentFamily::Tz6, state);
        if (state == 2)
            post([this] { emit notifyStarted(); });
        if (state == 3)
            post([this] { emit notifyPaperInserted(); });
        if (state == 8 || state == 3)
            m_emittedCount = 0;
    } else {
        ++m_repeatCount;
    }
    if (state == 0) {
        announce(stateText(InstrumentFamily::Tz6, 0, 0, m_repeatCount), stateStatus(InstrumentFamily::Tz6, 0));
        sleepWhileRunning(990);
    }
    // Results are sent while counts arrive and, for the last ones, when the
    // measurement has finished, before the finish is announced.
    if (state == 11 || (state == 9 && entered))
        deliverSheetReadings();
    if (entered && state >= 1 && state <= 4)
        m_scanSent = m_recognitionSent = false;
    // The scan goes out only when the reader has captured a sheet: when it reports the
    // capture (which the module keeps until this poll has seen it), or when the
    // recognition follows the feed. A later state, a cancel above all, has no sheet of
    // its own: a scan sent then would be the last sheet's, or none.
    if (entered && (state == 5 || (state == 6 && m_previousState == 3))) {
        m_scanSent = true;
        m_recognitionSent = false;
        if (const std::optional<TZ6_BarcodeData> b = control->getBarcode())
            post([this, barcode = *b] { emit notifyBarcode(barcode); });
        post([this, image = control->getCaptureImage()] { emit notifyCaptureImage(image); });
    }
    // The recognition of that sheet once, also when the poll missed the short state 7
    // (the reader moves on by itself).
    if (m_scanSent && !m_recognitionSent && state >= 7 && state <= 11 && state != 10) {
        m_recognitionSent = true;
        post([this, reliability = control->getReliability()] { emit notifyReliability(reliability); });
        if (const std::optional<TZ6_ChartCoordinate> c = control->getChartCoordinate())
            post([this, coordinate = *c] { emit notifyCurrentCoordinate(coordinate); });
        post([this, points = control->getMeasurePoints()] { emit notifyCurrentMeasurePoints(points); });
    }
    if (entered && (state == 9 || state == 10 || error))
        m_scanSent = false;
    if (state == 9 && entered)
        post([this] { emit notifyFinished(); });
    if (state == 10 && entered)
        post([this] { emit notifyCanceled(); });
    if (entered && (state == 101 || state == 102 || (state >= 201 && state <= 206) || state == 301))
        post([this] { emit notifyError(); });
}

void MeasureThread::cameraStep()
{
    m_previousState = m_state;
    int count = 0;
    m_state = control->getStatus(&count);
    m_resultCount = count;
    const bool entered = m_state != m_previousState;
    if (entered) {
        announceStateOf(InstrumentFamily::SpecimFx10, m_state);
        post([this, state = int(m_state)] { emit notifyStateChanged(state); });
    }
    if (m_state == 9 && entered)
        post([this, image = control->getCaptureImage()] { emit notifyCaptureImage(image); });
    if (m_state == 12 && entered)
        post([this] { emit notifyFinished(); });
    if (m_state == 13 && m_resultCount != m_emittedCount) {
        const std::optional<MeasResult> r = control->getMeasResult(m_resultCount);
        if (r)
            deliver(*r, m_resultCount);
        m_emittedCount = m_resultCount;
    }
}
