#pragma once

#include <QByteArray>
#include <QString>

// The run's own temporary folder: "QUORINtools-XXXXXX" in the temporary folder, mode
// 0700, removed when the run ends. A run killed outright cannot remove it, so the run
// holds an flock on a small file in it for its whole life: the kernel lets it go
// however the run ends, and the next start takes away the folders whose lock is free.
namespace RunFolder {

// The run's folder, made at the first call; the temporary folder itself when no
// folder of the run's own can be made there.
QString path();

// Takes away what runs that are gone left in `temporaryFolder`: the user's own real
// folders (never a link) named as the run names its folder, whose lock nobody holds;
// one without a lock file is never taken. Never follows a link inside one.
// One listing of the folder; returns how many went.
int removeLeftovers(const QString &temporaryFolder);

// True for a name made as the run names its folder: "QUORINtools-" and six letters or
// digits, as QTemporaryDir makes them.
bool isRunFolderName(const QByteArray &name);

} // namespace RunFolder
