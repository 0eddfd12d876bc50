#pragma once

#include <QLatin1String>
#include <QString>

#include <initializer_list>

// What kind a file is follows from the last ".suffix" of its file name alone: a folder
// called "my.qn2 files" or "mdl", or a name such as "Run.mdl copy.txt", never changes
// it. Suffixes compare in the letter case the program writes them, as the readers
// (CIODataFile::fileTypeForName) and the data list's kinds do.
namespace FileKinds {

// The file name's last suffix with its dot (".qn2"); empty when the name has none.
QString suffixOf(const QString &path);
bool hasSuffix(const QString &path, QLatin1String suffix);
// True when the file name ends in any of `suffixes`.
bool hasSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes);

// A measurement the data window opens: ".q4meas", ".mdl" or a ".qn2" package.
bool isMeasurement(const QString &path);
// A measurement the data window may change and save again: ".mdl" or ".qn2".
bool isEditableMeasurement(const QString &path);
// The definition package (".qn2").
bool isPackage(const QString &path);
// The binary measurement stream (".q4meas", ".mdl").
bool isBinaryMeasurement(const QString &path);
// An ICC profile (".icc", ".icm").
bool isProfile(const QString &path);

// `path` with its file name's last suffix replaced by `suffix` (".qn2"), or with `suffix`
// added when the name has none. Folders on the way keep their names.
QString withSuffix(const QString &path, QLatin1String suffix);
// `path` without its file name's last suffix.
QString withoutSuffix(const QString &path);
// `path` without its file name's suffix when that is one of `suffixes`; any other
// path as it is.
QString withoutSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes);

} // namespace FileKinds
