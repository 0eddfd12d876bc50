#include "appengine/terminationsignal.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int wakeUp[2] = {-1, -1};
volatile sig_atomic_t received = 0;

extern "C" void onTerminate(int signal)
{
    if (received) {
        // Asked twice: the shutdown is not waited for.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    received = 1;
    const int saved = errno;
    const char byte = 1;
    ssize_t put = 0;
    do {
        put = ::write(wakeUp[1], &byte, 1);
    } while (put < 0 && errno == EINTR);
    errno = saved;
}

class Ender : public QObject
{
public:
    Ender(int exitCode, QObject *parent) : QObject(parent), m_exitCode(exitCode)
    {
        auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier]() {
            notifier->setEnabled(false);
            char byte = 0;
            while (::read(wakeUp[0], &byte, 1) < 0 && errno == EINTR) {
            }
            end();
        });
    }

private:
    void end()
    {
        // The loops that run end now. One that starts later ends as it begins: the main
        // loop, when the signal came during the start (QCoreApplication::exec() forgets
        // an exit asked for before it), or a loop of the shutdown.
        if (thread()->loopLevel() > 0)
            QCoreApplication::exit(m_exitCode);
        QTimer::singleShot(0, this, &Ender::end);
    }

    int m_exitCode;
};

} // namespace

namespace TerminationSignal {

bool install(int exitCode)
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || wakeUp[0] >= 0)
        return false;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
        return false;
    }
    new Ender(exitCode, application);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0;
}

} // namespace TerminationSignal
