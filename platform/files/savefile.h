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

// Why nothing may be saved at `path`: a FIFO, a device node or a socket lies there (or
// at the end of a link lying there). A save renames its new file over the name, which
// would put a regular file in the place of /dev/null or of a pipe another program reads.
// Empty where a file may be saved. commit() and write() refuse such a place with this
// reason, before anything is written.
QString refusedPlace(const QString &path);

} // namespace SaveFile
