#include "platform/files/regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

bool isRegular(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool open(QFile &file, QIODevice::OpenMode mode)
{
    if (file.isOpen() || (mode & QIODevice::WriteOnly) || !(mode & QIODevice::ReadOnly))
        return false;
    const QString name = file.fileName();
    if (name.startsWith(QLatin1Char(':')))
        return file.open(mode); // a Qt resource is no device
    if (name.isEmpty())
        return false;
    // Looked at through a descriptor opened without blocking, then opened by name (the
    // file keeps its name that way) and compared with what was looked at.
    const QByteArray path = QFile::encodeName(name);
    int fd = -1;
    do {
        fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat checked;
    const bool regular = ::fstat(fd, &checked) == 0 && S_ISREG(checked.st_mode);
    ::close(fd);
    if (!regular || !file.open(mode))
        return false;
    struct stat opened;
    if (::fstat(file.handle(), &opened) != 0 || opened.st_dev != checked.st_dev || opened.st_ino != checked.st_ino) {
        file.close();
        return false;
    }
    return true;
}

bool readInPlace(const QString &path, qint64 maxBytes, QByteArray *bytes, bool *absent)
{
    if (bytes)
        bytes->clear();
    if (absent)
        *absent = false;
    if (path.isEmpty() || !bytes)
        return false;
    return readAt(AT_FDCWD, QFile::encodeName(path), maxBytes, bytes, absent);
}

bool readAt(int folder, const QByteArray &name, qint64 maxBytes, QByteArray *bytes, bool *absent)
{
    if (bytes)
        bytes->clear();
    if (absent)
        *absent = false;
    if (name.isEmpty() || !bytes)
        return false;
    // Looked at before it is opened: a FIFO is not even opened (an opened end lets a
    // writer waiting at it go on).
    struct stat looked;
    if (::fstatat(folder, name.constData(), &looked, AT_SYMLINK_NOFOLLOW) != 0) {
        if (absent)
            *absent = errno == ENOENT;
        return false;
    }
    if (!S_ISREG(looked.st_mode) || looked.st_size > maxBytes)
        return false;
    int fd = -1;
    do {
        fd = ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_dev == looked.st_dev
        && info.st_ino == looked.st_ino && info.st_size <= maxBytes;
    if (ok) {
        // Read to the end, never past the cap: a file that grows meanwhile is refused.
        QByteArray read(int(qMin<qint64>(maxBytes, info.st_size)) + 1, Qt::Uninitialized);
        qint64 total = 0;
        while (ok) {
            const ssize_t got = ::read(fd, read.data() + total, size_t(read.size() - total));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                ok = false;
            } else if (got == 0) {
                break;
            } else {
                total += got;
                if (total == read.size()) {
                    if (total > maxBytes)
                        ok = false;
                    else
                        read.resize(read.size() * 2 > maxBytes + 1 ? int(maxBytes) + 1 : read.size() * 2);
                }
            }
        }
        if (ok) {
            read.resize(int(total));
            *bytes = read;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace RegularFile
