#pragma once

#include <QString>

namespace RenameFile {

// Gives the entry `from` the name `to`, as rename(2) does, but never replaces anything
// at `to` (also no symbolic link, dangling or not) and never copies: QFile::rename falls
// back to copying when the system rename refuses, and that copy opens `to` through any
// link lying there, writing outside the folder. False, with nothing changed, when `to`
// is taken or the entries lie on different file systems.
bool withoutReplacing(const QString &from, const QString &to);

// True when any entry lies at path: a file, a folder, or a symbolic link, also one whose
// target is missing (QFileInfo::exists follows the link and says no, while a writer
// opening the name would create the target wherever the link points).
bool isTaken(const QString &path);

} // namespace RenameFile

namespace CopyFile {

// Copies the regular file `from` into a new file `to`: never over anything lying at
// `to` (a dangling link included, which QFile::copy would follow) and never leaving a
// part-written `to` behind. False, with nothing created, otherwise.
bool withoutReplacing(const QString &from, const QString &to);

} // namespace RenameFile
