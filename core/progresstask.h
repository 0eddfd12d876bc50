#pragma once

#include <QPointer>
#include <QString>

class QObject;

// The shared progress-with-abort helper of long work that runs on the GUI thread and
// lets events through (processEvents) while it works.
//
// A window shows a ProgressDisplay (widgets/progressdialog.h is the one Widgets
// implementation; windows get it through windowDialogs(model) (core/windowdialogs.h), engines through
// the window's interface), and the work holds a ProgressTask around it, never the raw
// display pointer: the user may close the display at any event, which deletes it.
// The task sees that through a QPointer and counts it as an abort, so the work stops
// instead of writing to a deleted window.
//
// Widget-free on purpose: engines below the windows use it.
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual void setProgress(int percent) = 0;
    // Shows the text in place of the progress bar and leaves the display open for
    // the user to close.
    virtual void showFailure(const QString &text) = 0;
    // Closes the display after a successful run.
    virtual void finish() = 0;
    // The QObject whose destruction ends the display (a dialog that deletes itself on
    // close); null for a display that lives as long as the work.
    virtual QObject *lifetimeObject() { return nullptr; }
    // True once the user closed the display; a dialog that deletes itself on close
    // is only hidden until the event loop comes round again.
    virtual bool closed() const { return false; }
};

class ProgressTask
{
public:
    // display may be null (command-line runs, tests): the task then only counts.
    explicit ProgressTask(ProgressDisplay *display = nullptr);
    ProgressTask(const ProgressTask &) = delete;
    ProgressTask &operator=(const ProgressTask &) = delete;

    // The display, or null once it has gone.
    ProgressDisplay *display() const;
    // True once the display was closed (or deleted), abort() was called or the program
    // was asked to end (core/programend.h).
    bool aborted() const;
    void abort() { m_aborted = true; }

    // Each does nothing once the display has gone.
    void setProgress(int percent);
    void showFailure(const QString &text);
    void finish();

private:
    ProgressDisplay *m_display = nullptr;
    QPointer<QObject> m_lifetime;
    bool m_hadLifetime = false;
    bool m_aborted = false;
};
