#include "platform/files/renamefile.h"

#include "platform/files/regularfile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RenameFile {

bool withoutReplacing(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the no-replace flag: a hard link fails on any entry at the
    // target, a dangling link included, and is never followed.
    if (::link(source.constData(), target.constData()) != 0)
        return false;
    if (::unlink(source.constData()) != 0) {
        ::unlink(target.constData());
        return false;
    }
    return true;
}

bool isTaken(const QString &path)
{
    struct stat info;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace RenameFile

namespace CopyFile {

bool withoutReplacing(const QString &from, const QString &to)
{
    if (to.isEmpty())
        return false;
    QFile source(from);
    if (!RegularFile::open(source, QIODevice::ReadOnly))
        return false;
    const QByteArray target = QFile::encodeName(to);
    // O_EXCL refuses every entry at the name, a symbolic link too, and never follows it.
    int fd = -1;
    do {
        fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    bool ok = true;
    QByteArray block;
    while (ok && !(block = source.read(1 << 16)).isEmpty()) {
        const char *at = block.constData();
        qint64 left = block.size();
        while (ok && left > 0) {
            const ssize_t written = ::write(fd, at, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            ok = written > 0;
            at += written;
            left -= written;
        }
    }
    ok = ok && source.error() == QFileDevice::NoError && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(target.constData());
    return ok;
}

} // namespace CopyFile
