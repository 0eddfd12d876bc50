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

} // namespace RegularFile
