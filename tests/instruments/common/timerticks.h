#pragma once

// Counts the ticks of the timers a module of the given class owns (the TZ-4's and the
// camera's state machines tick on the window's thread): a test that must show that
// something does NOT happen waits for the ticks that would have made it happen.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

class TimerTicks : public QObject
{
public:
    explicit TimerTicks(const char *ownerClass)
        : m_owner(ownerClass)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerTicks() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Ticks begun so far; a tick has ended once the next one has begun (they run one
    // after the other on the same thread).
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && qobject_cast<QTimer *>(watched) && watched->parent()
            && watched->parent()->inherits(m_owner))
            ++m_count;
        return false;
    }

private:
    const char *m_owner;
    int m_count = 0;
};
