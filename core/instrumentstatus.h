#pragma once

#include <QMetaType>

// What an instrument's status message says, beside its (translated) text: the polling
// thread makes both from the instrument's state, and whoever passes the text on passes
// the status with it. Decisions are taken on the status; the text is only shown.
enum class InstrumentStatus {
    Other,           // progress and results: nothing to decide on
    WaitingForChart, // the chart reader waits for a chart ("Please insert chart")
    Ready,           // the instrument waits for the next measurement
    Calculating,     // the camera calculates the values of a measurement
    Disconnected,    // the instrument was lost
    Error,           // a failure the person has to see (measuring, calibration, connection)
};

Q_DECLARE_METATYPE(InstrumentStatus)

// Whether the status reports something that went wrong; a lost instrument counts.
constexpr bool isInstrumentFailure(InstrumentStatus status)
{
    return status == InstrumentStatus::Error || status == InstrumentStatus::Disconnected;
}

// Whether the instrument only says again that it waits.
constexpr bool isInstrumentWaiting(InstrumentStatus status)
{
    return status == InstrumentStatus::WaitingForChart || status == InstrumentStatus::Ready;
}
