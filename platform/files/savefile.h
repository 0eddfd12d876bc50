#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// The one way the suite replaces a file. Qt 5.15's QSaveFile::commit() flushes its
// 16 KB write buffer on the way to the rename but ignores a failure of that flush: a
// small document on a full disk was renamed over the old file empty or cut short. Here
// the buffer is flushed and checked, every earlier write checked and the data synced to
// the disk before the rename; any failure drops the new file, so the old one stays byte
// for byte and no temporary is left.
namespace SaveFile {

// Ends the writing of `file` (opened for writing, filled by the caller through any
// stream): true when the new content took the old file's place. On false the writing
// is cancelled and `error`, when given, names the reason as the system gives it (a full
// disk, a file size limit), also for a write that was cut short part-way.
bool commit(QSaveFile &file, QString *error = nullptr);

// Writes `bytes` as the whole new content of `path` through commit().
bool write(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// The file lying at `path` is made ready to be replaced by a regular file at that very
// place: a symbolic link (dangling or not), a FIFO, a device node or a socket lying
// there is taken away (the entry only, never what a link points to), so that a save
// neither writes through it nor blocks on it. A regular file stays. False when the
// place cannot take a regular file (a folder lies there, or the entry cannot go).
bool clearPlace(const QString &path);

// Writes `bytes` to `path` as a regular file lying there, never through a link or
// into a device or FIFO lying at the name (see clearPlace()), through commit().
bool writeInPlace(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace SaveFile
