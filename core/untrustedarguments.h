#pragma once

#include <QString>

// Options that came in through a quorintools: link were written by whoever made the
// link, not by the user. The start-up marks them; every reader of a path option
// (the main window for the script, the workflow engine for its step options) keeps
// such paths inside the folder they belong to.
void setArgumentsUntrusted(bool untrusted);
bool argumentsUntrusted();

// True when path, with every symbolic link followed (a dangling one too: a writer
// would create its target), lies inside folder (folder itself excluded). Below the
// first part that does not exist the rest must be plain names (no ".."), so nothing
// slips out through a folder that does not exist yet.
bool pathInsideFolder(const QString &path, const QString &folder);

// The path with every symbolic link resolved before any "..", as the system resolves
// it when the file is opened, when it lies inside folder; otherwise empty. Callers
// open the returned path, so that what was judged is what is opened.
QString resolvedPathInside(const QString &path, const QString &folder);
