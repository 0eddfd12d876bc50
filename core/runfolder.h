#pragma once

#include <QByteArray>
#include <QString>

// The run's own temporary folder: "QUORINtools-XXXXXX" in the temporary folder, mode
// 0700, removed when the run ends. A run killed outright cannot remove it, so the run
// holds an flock on a small file in it for its whole life: the kernel lets it go
// however the run ends, and the next start takes away the folders whose lock is free.
namespace RunFolder {

// A folder made in `temporaryFolder` as the run makes its own, with its lock held for the
// object's life, and taken away with everything in it when the object goes. It is held
// by a descriptor from its making and emptied through it: whatever is put at its name
// meanwhile (a link to a folder of the person's, a folder of someone else's) is never
// read, emptied or removed. The run holds one (see path()); tests make their own.
class Held
{
public:
    explicit Held(const QString &temporaryFolder);
    ~Held();
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

    // Empty when no folder could be made.
    QString path() const { return m_path; }

private:
    void make(const QString &temporaryFolder);

    QString m_path;
    QByteArray m_name;
    int m_parent = -1;
    int m_folder = -1;
    int m_lock = -1;
};

// The run's folder, made at the first call; the temporary folder itself when no
// folder of the run's own can be made there.
QString path();

// Takes away what runs that are gone left in `temporaryFolder`: the user's own real
// folders (never a link) named as the run names its folder, whose lock nobody holds;
// one without a lock file is never taken. Never follows a link inside one.
// One listing of the folder; returns how many went.
int removeLeftovers(const QString &temporaryFolder);

} // namespace RunFolder
