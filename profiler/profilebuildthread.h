#pragma once

#include "platform/profiler/vkprofiler.h"

#include <QThread>

#include <atomic>

// Runs one library build off the GUI thread. The library calls the progress callback
// on this thread; the callback only reads the atomic stop flag and hands the
// percentage to the window by a queued signal, so no event is ever processed inside
// the build and nothing the window owns is touched while it runs. The parameter object
// and the output handle belong to the thread until run() returns.
class ProfileBuildThread : public QThread
{
    Q_OBJECT
public:
    ProfileBuildThread(vkpParameters parameters, vkpText output, QObject *parent = nullptr);

    void requestAbort() { m_abort.store(true); }
    // Stop pressed, or the program asked to end (core/programend.h).
    bool abortRequested() const;
    // The library's result; valid once the thread has finished.
    int result() const { return m_result; }

    // The build's progress callback; context is the thread.
    static int progressCallback(int done, int total, void *context);

signals:
    // percent as the callback computed it; complete when done reached total exactly.
    void progress(int percent, bool complete);

protected:
    void run() override;

private:
    vkpParameters m_parameters;
    vkpText m_output;
    std::atomic<bool> m_abort{false};
    int m_result = -1;
};
