#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The INI syntax of Qt's settings files (Qt 5's IniFormat without a codec), turned into
// bytes and back in memory. QSettings writes only to files of its own choosing, through
// QSaveFile, whose final flush may fail unseen: the preference files are written from
// these bytes by the project's own writers instead. Files QSettings wrote read back the
// same, and what is written here QSettings reads as it reads its own.
namespace IniSettings {

// The key as QSettings stores it: no leading, trailing or doubled "/".
QString normalisedKey(const QString &key);

// The whole file for `values` (keys normalised; "a/b" is the key b of the section [a]).
QByteArray serialise(const QVariantMap &values);

// The values of a file; lines that are no key and value are passed over as QSettings
// passes them over.
QVariantMap parse(const QByteArray &bytes);

} // namespace IniSettings
