#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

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

// The largest preference file read; a larger one is no file the suite wrote.
constexpr qint64 kPreferenceFileLimit = 8 << 20;

// Reads a preference file (path, below folder) link-safe: only a regular file lying at
// path itself, of at most kPreferenceFileLimit bytes, in a folder reached from folder
// without following a link (folder's own path may lead through links). A link
// (dangling or not), FIFO or device node lying at path is not read but taken away, so
// that the next write makes a regular file in its place. False, with bytes empty, when
// nothing was read; `unreadable` (when given) then tells whether a regular file lies
// there that could not be read (too large, no permission), which is left as it is.
bool readPreferenceFile(const QString &path, const QString &folder, QByteArray *bytes, bool *unreadable = nullptr);

// Replaces a preference file's content as a regular file at path itself (never through
// a link or into a FIFO or device lying there), in the folder reached from folder as
// the reader reaches it and held open while it is written: the new content is written
// beside the old file in that folder and renamed over it. False, with the old file as
// it was, when it cannot be written; `error` (when given) then holds the path, ": " and the reason.
// The new file keeps the old one's permissions, or has `mode` when given.
bool writePreferenceFile(const QString &path, const QString &folder, const QByteArray &bytes,
                         QString *error = nullptr, int mode = -1);

// Makes <folder>/System/Preferences where it is missing, without following a link on
// the way. False (logged) when a link or no folder lies there, or it cannot be made.
bool makePreferenceFolder(const QString &folder);

// Makes the folder `path` with the folders missing on the way. Below `workingFolder`
// (which holds the Data and System trees) every folder from there down is reached one
// name at a time and made inside the one held, never through a link: a link lying on
// the way, also one exchanged for a folder meanwhile, refuses, and the reason names it
// ("<path> is a link, not a folder"). A folder elsewhere (one the person chose) is made
// by its path. Empty when the folder is there afterwards, otherwise the reason.
QString makeFolder(const QString &path, const QString &workingFolder);
// True when `path` lies below `folder`, as makeFolder() sees it (names compared, no
// link followed).
bool liesBelow(const QString &path, const QString &folder);

// <absolute application directory>/Resources
QString resourcesPath();

// Lays the files shipped below <resources>/System into <to>, each only where nothing
// lies yet, so the user's own changes stay. Stands in for the installer of the original
// platform. Nothing is made or written through a link: <to> and every folder below it
// are reached from workingFolder one name at a time and held open while they are laid,
// so a folder exchanged for a link meanwhile receives nothing; a link lying where a
// folder or file goes is left as it is and what goes there is not laid. Returns the
// number of files that could not be laid or were refused.
[[nodiscard]] int installShippedFiles(const QString &from, const QString &to, const QString &workingFolder);

// Called with each folder's path once the laying holds it, before anything is made in
// it; tests exchange folders at that moment. None by default.
void setLayingWatcher(std::function<void(const QString &folder)> watcher);
