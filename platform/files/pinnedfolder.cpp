#include "platform/files/pinnedfolder.h"
#include "platform/files/regularfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return qt_error_string(error);
}

void setReason(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

int openAt(int folder, const QByteArray &name, int flags, mode_t mode = 0)
{
    int fd = -1;
    do {
        fd = ::openat(folder, name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

void closeKeepingErrno(int fd)
{
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

// What lies at a name that could not be opened as a folder, in words.
QString notAFolder(int folder, const QByteArray &name, const QString &path, int error)
{
    struct stat info;
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("%1 is a link, not a folder").arg(path);
        if (!S_ISDIR(info.st_mode))
            return QStringLiteral("%1 is no folder").arg(path);
    }
    return QStringLiteral("%1 cannot be opened (%2)").arg(path, systemReason(error));
}

} // namespace

PinnedFolder::~PinnedFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

PinnedFolder::PinnedFolder(PinnedFolder &&other) noexcept : m_fd(other.m_fd), m_missing(other.m_missing)
{
    other.m_fd = -1;
}

PinnedFolder &PinnedFolder::operator=(PinnedFolder &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_missing = other.m_missing;
        other.m_fd = -1;
    }
    return *this;
}

PinnedFolder PinnedFolder::open(const QString &base, const QString &below, bool create, QString *why)
{
    PinnedFolder result;
    if (base.isEmpty() || base.contains(QChar(0)) || below.contains(QChar(0))) {
        setReason(why, QStringLiteral("no folder named"));
        return result;
    }
    const QStringList names = below.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            setReason(why, QStringLiteral("%1 leaves the folder %2").arg(below, base));
            return result;
        }
    }
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.m_missing = errno == ENOENT;
        setReason(why, QStringLiteral("%1 cannot be opened (%2)").arg(base, systemReason(errno)));
        return result;
    }
    QString path = base;
    for (const QString &name : names) {
        path += QLatin1Char('/') + name;
        const QByteArray local = QFile::encodeName(name);
        const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
        int next = openAt(fd, local, flags);
        if (next < 0 && errno == ENOENT && create) {
            if (::mkdirat(fd, local.constData(), 0777) != 0 && errno != EEXIST) {
                setReason(why, QStringLiteral("%1 cannot be made (%2)").arg(path, systemReason(errno)));
                closeKeepingErrno(fd);
                return result;
            }
            next = openAt(fd, local, flags);
        }
        if (next < 0) {
            const int error = errno;
            result.m_missing = error == ENOENT;
            setReason(why, error == ENOENT ? QStringLiteral("%1 does not exist").arg(path) : notAFolder(fd, local, path, error));
            closeKeepingErrno(fd);
            return result;
        }
        ::close(fd);
        fd = next;
    }
    result.m_fd = fd;
    return result;
}

bool PinnedFolder::read(const QString &name, qint64 maxBytes, QByteArray *bytes, bool *absent) const
{
    if (bytes)
        bytes->clear();
    if (absent)
        *absent = false;
    if (m_fd < 0 || !bytes || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    return RegularFile::readAt(m_fd, QFile::encodeName(name), maxBytes, bytes, absent);
}

bool PinnedFolder::clearPlace(const QString &name) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    const QByteArray local = QFile::encodeName(name);
    struct stat info;
    if (::fstatat(m_fd, local.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    if (S_ISDIR(info.st_mode))
        return false;
    return ::unlinkat(m_fd, local.constData(), 0) == 0;
}

bool PinnedFolder::write(const QString &name, const QByteArray &bytes, QString *why) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        setReason(why, QStringLiteral("no file named in an open folder"));
        return false;
    }
    const QByteArray local = QFile::encodeName(name);
    struct stat old;
    const bool hadFile = ::fstatat(m_fd, local.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) {
        setReason(why, QStringLiteral("a folder lies at %1").arg(name));
        return false;
    }
    const bool keepMode = hadFile && S_ISREG(old.st_mode);
    // The new file is readable by its owner only until it has the old one's permissions.
    const mode_t createMode = keepMode ? 0600 : 0666;
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = local + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = openAt(m_fd, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setReason(why, QStringLiteral("no new file can be made beside %1 (%2)").arg(name, systemReason(errno)));
        return false;
    }
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(m_fd, temporary.constData(), 0);
        setReason(why, systemReason(error));
        return false;
    };
    // A write cut short is tried on: the next one meets the cause (a full disk, a file
    // size limit) and says it.
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return fail(put < 0 ? errno : EIO);
        done += put;
    }
    if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    int synced = 0;
    do {
        synced = ::fsync(fd);
    } while (synced != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) still holds what was written.
    if (synced != 0 && errno != EINVAL)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    if (::renameat(m_fd, temporary.constData(), m_fd, local.constData()) != 0)
        return fail(errno);
    // The new name on the disk too; a folder that cannot sync keeps it all the same.
    (void)::fsync(m_fd);
    return true;
}
