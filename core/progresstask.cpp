/*
 * Wraps a display that may vanish while events run, so each forwarding call fetches it anew
 * through display().
 */
#include "core/progresstask.h"

#include "core/programend.h"

#include <QObject>

ProgressTask::ProgressTask(ProgressDisplay *display) : m_display(display)
{
    if (display) {
        m_lifetime = display->lifetimeObject();
        // Tells a deleted display from one that never had a lifetime object, as m_lifetime is null
        // for both.
        m_hadLifetime = !m_lifetime.isNull();
    }
}

ProgressDisplay *ProgressTask::display() const
{
    if (m_hadLifetime && m_lifetime.isNull())
        return nullptr;
    return m_display;
}

bool ProgressTask::aborted() const
{
    // A program asked to end stops its long work as a closed display does.
    if (m_aborted || ProgramEnd::requested())
        return true;
    // Run without a display; a deleted one leaves m_display set and is caught below.
    if (!m_display)
        return false;
    const ProgressDisplay *d = display();
    return !d || d->closed();
}

void ProgressTask::setProgress(int percent)
{
    if (ProgressDisplay *d = display())
        d->setProgress(percent);
}

void ProgressTask::showFailure(const QString &text)
{
    if (ProgressDisplay *d = display())
        d->showFailure(text);
}

void ProgressTask::finish()
{
    if (ProgressDisplay *d = display())
        d->finish();
}
