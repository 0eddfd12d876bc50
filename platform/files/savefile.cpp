#include "platform/files/savefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace SaveFile {

namespace {

bool fail(QSaveFile &file, QString *error, const QString &why)
{
    if (error)
        *error = why;
    if (file.isOpen()) {
        file.cancelWriting();
        // A cancelled writing's commit takes the temporary away now, not at the end of
        // the object's life.
        (void)file.commit();
    }
    return false;
}

} // namespace

bool commit(QSaveFile &file, QString *error)
{
    if (!file.isOpen() || !file.isWritable())
        return fail(file, error, file.errorString());
    // A write that failed earlier is kept in error() even when the caller looked only at
    // a stream's status; the flush is the one QSaveFile::commit() would not report.
    if (file.error() != QFileDevice::NoError)
        return fail(file, error, file.errorString());
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file, error, file.errorString());
    const int fd = file.handle();
    if (fd >= 0) {
        int synced = 0;
        do {
            synced = ::fsync(fd);
        } while (synced != 0 && errno == EINTR);
        // A file system that cannot sync (EINVAL) still holds what was written.
        if (synced != 0 && errno != EINVAL)
            return fail(file, error, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool write(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size())
        return fail(file, error, file.errorString());
    return commit(file, error);
}

bool clearPlace(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::lstat(name.constData(), &info) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    if (S_ISDIR(info.st_mode))
        return false;
    return ::unlink(name.constData()) == 0;
}

bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!clearPlace(path)) {
        if (error)
            *error = QStringLiteral("no regular file can lie at %1").arg(path);
        return false;
    }
    return write(path, bytes, error);
}

} // namespace SaveFile
