#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The bytes of Qt's INI settings files and the values they hold, as QSettings itself
// reads and writes them. QSettings works only on files it opens by name and replaces
// them through QSaveFile, which follows a link lying at the name and may drop a failed
// final flush unseen: it never touches a preference file here. It is given a file in a
// private folder of its own (mode 0700, in the temporary folder), made, used and
// removed within the one call, and the callers move the bytes between that file and the
// preference files with the project's link-safe reader and writer.
namespace IniSettings {

// The key as QSettings stores it: no leading, trailing or doubled "/".
QString normalisedKey(const QString &key);

// The values of a file's bytes, as QSettings reads them. False, with `why` set, when
// QSettings could not be given the bytes whole (no private folder, a full disk).
bool parse(const QByteArray &bytes, QVariantMap *values, QString *why = nullptr);

// The whole file QSettings writes for `values` ("a/b" is the key b of the group a).
// False, with `why` naming the cause, when QSettings could not write it whole (a full
// disk, a file-size limit): its copy is never passed on cut short.
bool serialise(const QVariantMap &values, QByteArray *bytes, QString *why = nullptr);

} // namespace IniSettings
