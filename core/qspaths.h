#pragma once

#include <QString>

// The suite's three-letter application id ("ZEP").
QString applicationId();

// <generic data location>/QUORIN/QUORINtools, created with its parents when missing.
// ok (when given) tells whether the folder exists afterwards; a failure is also logged.
QString dataRootPath(bool *ok = nullptr);

// <data root>/System/Preferences/QUORINtools_lang.bin
QString languageFilePath();

// The first word of the language file; "Auto" when it is missing, unreadable or empty.
QString readLanguageSetting();

// Replaces the language file's content with the choice; 0, or 102 when it cannot be written.
[[nodiscard]] int writeLanguageSetting(const QString &choice);

// <absolute application directory>/Resources
QString resourcesPath();

// Lays the files shipped below <resources>/System into <to>, each only where it is
// missing, so the user's own changes stay. Stands in for the installer of the
// original platform. Nothing is written through a link: a file whose place holds a
// link (a dangling one too) or lies, links followed, outside workingFolder is not
// laid. Returns the number of files that could not be copied or were refused.
[[nodiscard]] int installShippedFiles(const QString &from, const QString &to, const QString &workingFolder);
