/*
 * Runs one profile build on a worker thread: run() blocks inside the library, which calls back for
 * progress, and the callback's return value tells it to go on or stop.
 */
#include "profiler/profilebuildthread.h"

#include "core/programend.h"

ProfileBuildThread::ProfileBuildThread(vkpParameters parameters, vkpText output, QObject *parent)
    : QThread(parent), m_parameters(parameters), m_output(output)
{
}

bool ProfileBuildThread::abortRequested() const
{
    return m_abort.load() || ProgramEnd::requested();
}

void ProfileBuildThread::run()
{
    m_result = vkpBuildProfile(m_parameters, m_output, &ProfileBuildThread::progressCallback, this);
}

int ProfileBuildThread::progressCallback(int done, int total, void *context)
{
    auto *thread = static_cast<ProfileBuildThread *>(context);
    // Stop takes effect at the library's next progress call, through this return value.
    if (thread->abortRequested())
        return vkpAbortRequest;
    // A total of 0 would divide by zero: no progress to show yet.
    if (total <= 0)
        return 0;
    const float value = float(done) * 100.0f / float(total);
    emit thread->progress(int(value), value == 100.0f);
    return 0;
}
