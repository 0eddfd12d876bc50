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
int writeLanguageSetting(const QString &choice);

// <absolute application directory>/Resources
QString resourcesPath();
