#pragma once

#include <QString>

namespace RenameFile {

// Gives the entry `from` the name `to`, as rename(2) does, but never replaces anything
// at `to` (also no symbolic link, dangling or not) and never copies: QFile::rename falls
// back to copying when the system rename refuses, and that copy opens `to` through any
// link lying there, writing outside the folder. False, with nothing changed, when `to`
// is taken or the entries lie on different file systems.
bool withoutReplacing(const QString &from, const QString &to);

} // namespace RenameFile
