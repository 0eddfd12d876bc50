#include "appengine/terminationsignal.h"

#include "core/programend.h"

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
// Set once what the run measured has been kept (see TerminationSignal::allowCutShort).
volatile sig_atomic_t mayCutShort = 0;
constexpr int handled[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminate(int signal)
{
    if (received) {
        // The same request comes more than once as a rule: timeout and service managers
        // signal the process and then its group, a manager repeats itself, a person
        // presses Ctrl+C again. Until what was measured is saved it changes nothing: the
        // default action would throw the strips away. Asked again after that, the rest
        // of the shutdown is not waited for; the status stays the first signal's.
        if (mayCutShort)
            ::_exit(128 + int(received));
        return;
    }
    received = signal;
    const int saved = errno;
    // The signal's number travels through the pipe: the handler touches nothing else.
    const char byte = char(signal);
    ssize_t put = 0;
    do {
        put = ::write(wakeUp[1], &byte, 1);
    } while (put < 0 && errno == EINTR);
    errno = saved;
}

class Ender : public QObject
{
public:
    explicit Ender(QObject *parent) : QObject(parent)
    {
        auto *notifier = new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier]() {
            notifier->setEnabled(false);
            char byte = 0;
            while (::read(wakeUp[0], &byte, 1) < 0 && errno == EINTR) {
            }
            // The status a shell gives a process ended by that signal.
            m_exitCode = 128 + (byte > 0 ? int(byte) : SIGTERM);
            // Long work under way (a profile build) stops at its next progress call;
            // the run then ends with the signal's status, not with the work's failure.
            ProgramEnd::request(m_exitCode);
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

    int m_exitCode = 128 + SIGTERM;
};

} // namespace

namespace TerminationSignal {

bool install()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || wakeUp[0] >= 0)
        return false;
    if (::pipe2(wakeUp, O_CLOEXEC | O_NONBLOCK) != 0) {
        wakeUp[0] = wakeUp[1] = -1;
        return false;
    }
    new Ender(application);
    struct sigaction action = {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    // While one of them is handled the others wait: the first one decides the status.
    for (int signal : handled)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    bool all = true;
    for (int signal : handled) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        struct sigaction before = {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        all = ::sigaction(signal, &action, nullptr) == 0 && all;
    }
    return all;
}

void allowCutShort()
{
    mayCutShort = 1;
}

} // namespace TerminationSignal
