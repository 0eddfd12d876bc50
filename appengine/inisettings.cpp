#include "appengine/inisettings.h"
#include "platform/files/pinnedfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSettings>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace IniSettings {

namespace {

void setWhy(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

// Why QSettings got no copy of the bytes to read.
QString notGiven(int error)
{
    return QCoreApplication::translate("IniSettings", "QSettings cannot be given the settings (%1)").arg(systemReason(error));
}

// Why a file that another save replaced meanwhile was not taken.
QString changedWhileRead()
{
    return QCoreApplication::translate("IniSettings", "the file changed while it was read");
}

QByteArray randomName(const char *prefix)
{
    return prefix + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// A private copy that came out short, or not at all: a file of `size` bytes beside it
// meets a cause that stays (a full disk, a file-size limit) and names it (QSaveFile does
// not report a failed final flush, nor a plain file a write cut short).
QString whyNotWhole(const PrivateFolder &folder, qint64 size, const QString &otherwise)
{
    const QString where = QCoreApplication::translate("IniSettings", " (a private copy in %1)").arg(folder.path());
    const QByteArray probe = randomName("probe-");
    const int fd = PinnedFolder::openAt(folder.descriptor(), probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd < 0)
        return systemReason(errno) + where;
    const QByteArray filler(int(qMin<qint64>(size, 65536)), '\n');
    int error = 0;
    for (qint64 done = 0; done < size && error == 0;) {
        const ssize_t put = ::write(fd, filler.constData(), size_t(qMin<qint64>(filler.size(), size - done)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            error = put < 0 ? errno : EIO;
        else
            done += put;
    }
    if (error == 0 && ::fsync(fd) != 0 && errno != EINVAL)
        error = errno;
    ::close(fd);
    ::unlinkat(folder.descriptor(), probe.constData(), 0);
    return error != 0 ? systemReason(error) + where : otherwise + where;
}

QSet<QString> keySet(const QVariantMap &values)
{
    const QStringList keys = values.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

} // namespace

QString normalisedKey(const QString &key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (result.isEmpty() || result.endsWith(QLatin1Char('/'))))
            continue;
        result += c;
    }
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

namespace {

// QSettings keeps what it read per file name for the whole process, and takes a file of
// a name it knows, of the same size and time, for the one it read before: every file it
// is given is given under a descriptor number it has not been given lately.
int freshNumber(int fd)
{
    static std::atomic<unsigned> next{0};
    rlimit limit{};
    const int top = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                        ? int(qMin<rlim_t>(limit.rlim_cur, 65536))
                        : 1024;
    constexpr int kLowest = 64;
    const unsigned span = unsigned(qMax(1, top - kLowest));
    for (int i = 0; i < 4; ++i) {
        const int number = kLowest + int(next.fetch_add(1) % span);
        const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, number);
        if (copy >= 0)
            return copy;
    }
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// QSettings reads the regular file open at `fd` by its name in /proc: the very file, not
// whatever lies at a path by then.
bool readThroughProc(int fd, QVariantMap *values, QString *why)
{
    values->clear();
    const int number = freshNumber(fd);
    if (number < 0) {
        setWhy(why, notGiven(errno));
        return false;
    }
    const QString name = QStringLiteral("/proc/self/fd/%1").arg(number);
    QSettings::Status status = QSettings::NoError;
    {
        QSettings settings(name, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            values->insert(key, settings.value(key));
        status = settings.status();
    }
    ::close(number);
    if (status != QSettings::AccessError)
        return true;
    values->clear();
    setWhy(why, QCoreApplication::translate("IniSettings", "QSettings cannot read the settings through %1 (/proc is needed)").arg(name));
    return false;
}

// The whole content of the regular file open at `fd`, from its start.
bool contentOf(int fd, QByteArray *bytes)
{
    bytes->clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes->append(buffer, int(got));
        at += got;
    }
}

bool startsWithMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xef\xbb\xbf");
}

} // namespace

bool parse(const QByteArray &bytes, QVariantMap *values, QString *why)
{
    values->clear();
    // QSettings reads a byte-order mark into the first key's name, or, before a group,
    // takes the group's keys for keys of [General]; on a line of its own the mark still
    // makes the values UTF-8, and the file reads as it was meant.
    QByteArray text = bytes;
    if (startsWithMark(text))
        text.insert(3, '\n');
    // QSettings reads only files it opens by name, and takes a pipe for an empty file:
    // the bytes go into a file in memory, in no file system.
    const int fd = ::memfd_create("QUORINtools-settings", MFD_CLOEXEC);
    if (fd < 0) {
        setWhy(why, notGiven(errno));
        return false;
    }
    for (qint64 done = 0; done < text.size();) {
        const ssize_t put = ::write(fd, text.constData() + done, size_t(text.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            setWhy(why, notGiven(put < 0 ? errno : EIO));
            ::close(fd);
            return false;
        }
        done += put;
    }
    const bool read = readThroughProc(fd, values, why);
    ::close(fd);
    return read;
}

bool parseOpenFile(int fd, const QByteArray &bytes, QVariantMap *values, QString *why)
{
    values->clear();
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        setWhy(why, QCoreApplication::translate("IniSettings", "no regular file"));
        return false;
    }
    if (startsWithMark(bytes))
        return parse(bytes, values, why);
    // The file read is the file whose bytes the caller holds, before and after: its
    // writers replace it whole, by a rename.
    QByteArray seen;
    if (!contentOf(fd, &seen) || seen != bytes) {
        setWhy(why, changedWhileRead());
        return false;
    }
    if (!readThroughProc(fd, values, why))
        return false;
    if (!contentOf(fd, &seen) || seen != bytes) {
        values->clear();
        setWhy(why, changedWhileRead());
        return false;
    }
    return true;
}

namespace {
std::atomic<int> lockWaitMs{5000};
} // namespace

int lockWait()
{
    return lockWaitMs.load();
}

void setLockWait(int ms)
{
    lockWaitMs.store(qMax(0, ms));
}

QByteArray PrivateFolder::name()
{
    return ".QUORINtools-private-" + QByteArray::number(quint64(::geteuid()));
}

PrivateFolder::PrivateFolder(int parentFd, const QString &parentPath, int waitMs)
    : m_parent(parentFd), m_path(parentPath + QLatin1Char('/') + QFile::decodeName(name()))
{
    const QByteArray local = name();
    if (waitMs < 0)
        waitMs = lockWait();
    QElapsedTimer waited;
    waited.start();
    // A holder that lets go takes its folder away: one that went between our making it
    // (or finding it there) and our opening or locking it is made again. Bounded, so
    // that a folder that keeps going (a parent folder taken away) ends the wait too.
    constexpr int kRaces = 100;
    int races = 0;
    const auto raceLost = [&]() { return ++races <= kRaces || waited.elapsed() < waitMs; };
    for (;;) {
        if (::mkdirat(parentFd, local.constData(), 0700) != 0 && errno != EEXIST) {
            const int error = errno;
            if (error == ENOENT && raceLost())
                continue;
            m_error = QCoreApplication::translate("IniSettings", "%1 cannot be made (%2)").arg(m_path, systemReason(error));
            return;
        }
        const int fd = PinnedFolder::openAt(parentFd, local, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT && raceLost())
                continue;
            m_error = error == ELOOP || error == ENOTDIR
                          ? QCoreApplication::translate("IniSettings", "%1 is a link or no folder").arg(m_path)
                          : QCoreApplication::translate("IniSettings", "%1 cannot be opened (%2)").arg(m_path, systemReason(error));
            return;
        }
        struct stat info;
        if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
            ::close(fd);
            m_error = QCoreApplication::translate("IniSettings", "%1 is not the user's own").arg(m_path);
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EINTR)
                continue;
            if (error == EWOULDBLOCK && waited.elapsed() < waitMs) {
                // A few milliseconds, not the same for every waiter: a save takes about
                // that long, and waiters in step would meet each other at every turn.
                ::usleep(useconds_t(1000 + QRandomGenerator::global()->bounded(4000)));
                continue;
            }
            // Another save holds it (a program stopped in the middle of its save, or
            // hung), or the file system keeps no locks: nothing may be written beside it,
            // or the two saves drop each other's keys.
            m_error =
                error == EWOULDBLOCK
                    ? QCoreApplication::translate("IniSettings", "%1 is held by another program saving these settings, "
                                                                "which has not let go within %2 s; nothing was written")
                          .arg(m_path)
                          .arg(waitMs / 1000.0, 0, 'g', 2)
                    : QCoreApplication::translate("IniSettings", "%1 cannot be locked (%2); nothing was written").arg(m_path, systemReason(error));
            return;
        }
        // The holder that let go took the folder away as it went: only the folder lying
        // at the name is the lock.
        struct stat there;
        if (::fstatat(parentFd, local.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0 || there.st_dev != info.st_dev
            || there.st_ino != info.st_ino) {
            ::close(fd);
            if (raceLost())
                continue;
            m_error = QCoreApplication::translate("IniSettings", "%1 keeps being taken away; nothing was written").arg(m_path);
            return;
        }
        // Readable by its owner alone, whatever the umask made of it; changed only once
        // held, so that a holder's folder is never touched beside it.
        if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
            const int error = errno;
            ::close(fd);
            m_error = QCoreApplication::translate("IniSettings", "%1 cannot be kept private (%2)").arg(m_path, systemReason(error));
            return;
        }
        m_fd = fd;
        // What lies inside was left by a holder that was killed.
        takeAwayContent();
        return;
    }
}

PrivateFolder::~PrivateFolder()
{
    if (m_fd < 0)
        return;
    takeAwayContent();
    ::unlinkat(m_parent, name().constData(), AT_REMOVEDIR);
    ::close(m_fd); // lets the folder go
}

void PrivateFolder::takeAwayContent() const
{
    const QList<QByteArray> names = PinnedFolder::namesIn(m_fd);
    for (const QByteArray &entry : names)
        ::unlinkat(m_fd, entry.constData(), 0);
}

bool serialise(const QVariantMap &values, const PrivateFolder &folder, QByteArray *bytes, QString *why)
{
    bytes->clear();
    if (!folder.isValid()) {
        setWhy(why, folder.errorString());
        return false;
    }
    // A name of its own: QSettings keeps what it wrote per file name for the whole
    // process, and a save that goes on beside a live holder must not meet its copy.
    const QByteArray local = randomName("copy-") + ".ini";
    // The folder is reached through its descriptor, whatever becomes of its name.
    const QString path = QStringLiteral("/proc/self/fd/%1/").arg(folder.descriptor()) + QFile::decodeName(local);
    QSettings::Status status = QSettings::NoError;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        status = settings.status();
    }
    QByteArray written;
    const int copy = PinnedFolder::openAt(folder.descriptor(), local, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    const bool present = copy >= 0 && contentOf(copy, &written);
    ::unlinkat(folder.descriptor(), local.constData(), 0);
    if (values.isEmpty() && !present && status == QSettings::NoError) {
        if (copy >= 0)
            ::close(copy);
        return true; // QSettings writes no file for no values
    }
    // QSettings ends every line, and a copy cut short at a line's end lacks the keys
    // after it: whole, it holds every key and ends a line.
    QVariantMap back;
    const bool whole = status == QSettings::NoError && present && written.endsWith('\n')
                       && parseOpenFile(copy, written, &back, why) && keySet(back) == keySet(values);
    if (copy >= 0)
        ::close(copy);
    if (whole) {
        *bytes = written;
        return true;
    }
    setWhy(why, whyNotWhole(folder, written.size() + 1, QCoreApplication::translate("IniSettings", "cut short while it was written")));
    return false;
}

} // namespace IniSettings
