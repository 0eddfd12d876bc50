/*
 * Keeps a process-wide end request in atomics; ProgressTask polls it during long work, and onEnd
 * reads it at quit.
 */
#include "core/programend.h"

#include <QCoreApplication>
#include <QObject>

#include <atomic>
#include <utility>

namespace {
std::atomic<int> requestedStatus{0};
std::atomic<bool> requestedFlag{false};
} // namespace

namespace ProgramEnd {

void request(int status)
{
    bool expected = false;
    // Only the call that flips the flag stores its status: after request(3), request(5) changes
    // nothing.
    if (requestedFlag.compare_exchange_strong(expected, true))
        requestedStatus = status;
}

bool requested()
{
    return requestedFlag.load();
}

int status()
{
    return requestedStatus.load();
}

void onEnd(QObject *context, std::function<void()> keep)
{
    // Without an application object yet, keep is dropped.
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || !context)
        return;
    QObject::connect(application, &QCoreApplication::aboutToQuit, context, [keep = std::move(keep)] {
        if (requested())
            keep();
    });
}

} // namespace ProgramEnd
