#pragma once

#include <QLatin1String>
#include <QString>

#include <initializer_list>

namespace FileKinds {

// Other programs' files (".cxf", ".txt", ".icc", ...) in any letter case: the file
// dialog offers "B.CXF" for "*.cxf", and such a file is read as one. The suite's own
// kinds keep the case it writes (core/filekinds.h).
bool hasForeignSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes);

} // namespace FileKinds
