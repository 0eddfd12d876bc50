#include "platform/files/savefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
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

// Why a write failed. A write or flush cut short (a disk that filled up within it) is
// no error to Qt: it keeps the rest in its buffer and says "Unknown error". Flushing the
// rest, for as long as that goes on, meets the cause, which the system names.
QString cause(QSaveFile &file)
{
    qint64 left = file.bytesToWrite();
    while (left > 0 && !file.flush() && file.bytesToWrite() < left)
        left = file.bytesToWrite();
    return file.errorString();
}

// A write cut short inside a stream (a disk that filled up within a large write) is
// no error to Qt, and a text stream drops the rest without a word: the file looks
// whole and was renamed over the old one. One byte more at its end, taken away again,
// tells whether the disk still takes data; where it takes none, what was written may
// have been cut, and the cause is named instead. A file that filled the disk to its
// last byte is refused too: the old one stays.
bool tookAll(int fd, QString *why)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    // Beyond the file size limit the probe itself would end the process (SIGXFSZ).
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && rlim_t(info.st_size) >= limit.rlim_cur) {
        *why = qt_error_string(EFBIG);
        return false;
    }
    const char probe = 0;
    ssize_t put = 0;
    do {
        put = ::pwrite(fd, &probe, 1, info.st_size);
    } while (put < 0 && errno == EINTR);
    if (put != 1) {
        *why = qt_error_string(put < 0 ? errno : ENOSPC);
        return false;
    }
    if (::ftruncate(fd, info.st_size) != 0) {
        *why = qt_error_string(errno);
        return false;
    }
    return true;
}

} // namespace

QString refusedPlace(const QString &path)
{
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("%1 is a FIFO, not a file: nothing is saved there").arg(path);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("%1 is a device, not a file: nothing is saved there").arg(path);
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("%1 is a socket, not a file: nothing is saved there").arg(path);
    return QString();
}

bool commit(QSaveFile &file, QString *error)
{
    if (!file.isOpen() || !file.isWritable())
        return fail(file, error, file.errorString());
    // Looked at again just before the rename: the place may have changed since the open.
    const QString refused = refusedPlace(file.fileName());
    if (!refused.isEmpty())
        return fail(file, error, refused);
    // A write that failed earlier is kept in error() even when the caller looked only at
    // a stream's status; the flush is the one QSaveFile::commit() would not report.
    if (file.error() != QFileDevice::NoError)
        return fail(file, error, cause(file));
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file, error, cause(file));
    const int fd = file.handle();
    QString cut;
    if (fd >= 0 && !tookAll(fd, &cut))
        return fail(file, error, cut);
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
    const QString refused = refusedPlace(path);
    if (!refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A write cut short is no error to Qt, which then says "Unknown error": the rest is
    // written on, and the write that fails names the cause (a full disk, a size limit).
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0)
            return fail(file, error, cause(file));
        done += put;
    }
    return commit(file, error);
}

} // namespace SaveFile
