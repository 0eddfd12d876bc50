#include "core/progresstask.h"

#include <QObject>

ProgressTask::ProgressTask(ProgressDisplay *display) : m_display(display)
{
    if (display) {
        m_lifetime = display->lifetimeObject();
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
    if (m_aborted)
        return true;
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
