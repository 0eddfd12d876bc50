#pragma once

#include <QFile>
#include <QString>

// Readers take regular files only: opening a FIFO blocks until a writer comes, a device
// node may never end. Symbolic links to regular files are followed.
namespace RegularFile {

// True when path names a regular file now. For readers that hand the name to another
// library (Little CMS); a reader that opens the file itself uses open().
bool isRegular(const QString &path);

// Opens file (by its file name) for reading when it is a regular file; the name is
// looked at through a descriptor opened without blocking first, and the file opened is
// checked to be the one looked at. Any write mode is refused.
bool open(QFile &file, QIODevice::OpenMode mode);

// Reads the whole regular file lying at path itself: a symbolic link there (dangling or
// not) is not followed, a FIFO or device node is not read, and a file larger than
// maxBytes is not read either. False, with `bytes` empty, in those cases and when
// nothing lies at path (`absent`, when given, then says so).
bool readInPlace(const QString &path, qint64 maxBytes, QByteArray *bytes, bool *absent = nullptr);

// The same for the entry `name` of the folder open at descriptor `folder` (AT_FDCWD for
// the current folder), so a reader holding its folder open reads what lies there.
bool readAt(int folder, const QByteArray &name, qint64 maxBytes, QByteArray *bytes, bool *absent = nullptr);

} // namespace RegularFile
