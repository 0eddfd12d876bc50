#include "core/runfolder.h"
#include "platform/files/pinnedfolder.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Hidden, so that a listing of the folder shows what the run put there.
constexpr char kLockName[] = ".run.lock";
constexpr char kPrefix[] = "QUORINtools-";

// Empties the open folder `fd` without following a link: a link is removed, never
// what it points at. False when something stayed.
bool emptyFolder(int fd, int depth = 0)
{
    if (depth > 64)
        return false;
    bool all = true;
    for (const QByteArray &name : PinnedFolder::namesIn(fd)) {
        struct stat info;
        if (::fstatat(fd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            all = false;
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            const int inner = PinnedFolder::openAt(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            const bool emptied = inner >= 0 && emptyFolder(inner, depth + 1);
            if (inner >= 0)
                ::close(inner);
            all = emptied && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) == 0 && all;
        } else {
            all = ::unlinkat(fd, name.constData(), 0) == 0 && all;
        }
    }
    return all;
}

// True for a name made as the run names its folder: "QUORINtools-" and six letters or
// digits, as QTemporaryDir makes them.
bool isRunFolderName(const QByteArray &name)
{
    const QByteArray prefix(kPrefix);
    if (!name.startsWith(prefix) || name.size() != prefix.size() + 6)
        return false;
    for (int i = prefix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name.at(i))))
            return false;
    }
    return true;
}

} // namespace

namespace RunFolder {

Held::Held(const QString &temporaryFolder)
{
    make(temporaryFolder);
}

Held::~Held()
{
    // The folder goes while the lock is still held, so no start takes it for a
    // leftover half-removed.
    if (m_folder >= 0) {
        (void)emptyFolder(m_folder);
        // The name goes only while it is still this folder's; an empty folder stays
        // where it was moved to.
        struct stat held, named;
        if (::fstat(m_folder, &held) == 0
            && ::fstatat(m_parent, m_name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(named.st_mode)
            && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(m_parent, m_name.constData(), AT_REMOVEDIR);
        ::close(m_folder);
    }
    if (m_lock >= 0)
        ::close(m_lock);
    if (m_parent >= 0)
        ::close(m_parent);
}

void Held::make(const QString &temporaryFolder)
{
    m_parent = ::open(QFile::encodeName(temporaryFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0)
        return; // no usable temporary folder: the run works without a folder of its own
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A start that cleans up may take a folder in the moment between its making and its
    // lock (empty, or with a lock not yet held): the folder is then made again. A name
    // taken already is tried again under another.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = kPrefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        if (::mkdirat(m_parent, name.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            return;
        }
        const int folder = PinnedFolder::openAt(m_parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (folder < 0)
            continue;
        const auto keep = [&](int lock) {
            m_folder = folder;
            m_lock = lock;
            m_name = name;
            m_path = temporaryFolder + QLatin1Char('/') + QFile::decodeName(name);
        };
        const int lock = PinnedFolder::openAt(folder, kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (lock < 0) {
            const bool taken = errno == ENOENT;
            if (taken) {
                ::close(folder);
                continue;
            }
            // No lock can be made (a full disk): the folder serves as before, and the
            // next start leaves it if anything is in it.
            keep(-1);
            return;
        }
        if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                // A file system without locks: a free lock would read as a run that is
                // gone, so the folder keeps none.
                ::unlinkat(folder, kLockName, 0);
                ::close(lock);
                keep(-1);
                return;
            }
            ::close(lock);
            ::close(folder);
            continue;
        }
        // Still where it was made, with this lock at its name: a cleaning start may have
        // taken both before the lock was held.
        struct stat held, named, opened, atName;
        const bool kept = ::fstat(lock, &held) == 0 && held.st_nlink > 0
                          && ::fstatat(folder, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0
                          && named.st_ino == held.st_ino && named.st_dev == held.st_dev
                          && ::fstat(folder, &opened) == 0
                          && ::fstatat(m_parent, name.constData(), &atName, AT_SYMLINK_NOFOLLOW) == 0
                          && atName.st_ino == opened.st_ino && atName.st_dev == opened.st_dev;
        if (!kept) {
            ::close(lock);
            ::close(folder);
            continue;
        }
        keep(lock);
        return;
    }
}

QString path()
{
    static Held folder(QDir::tempPath());
    if (!folder.path().isEmpty())
        return folder.path();
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

int removeLeftovers(const QString &temporaryFolder)
{
    const int parent = ::open(QFile::encodeName(temporaryFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return 0;
    int removed = 0;
    for (const QByteArray &name : PinnedFolder::namesIn(parent)) {
        if (!isRunFolderName(name))
            continue;
        // O_NOFOLLOW: a link of that name is never opened, wherever it points.
        const int folder = PinnedFolder::openAt(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (folder < 0)
            continue;
        struct stat info;
        if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
            ::close(folder);
            continue;
        }
        const int lock = PinnedFolder::openAt(folder, kLockName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        bool gone = false;
        if (lock >= 0) {
            struct stat file;
            // Held through the removal, so the folder's run cannot be told apart from
            // one that is gone only while nothing is left of it.
            gone = ::fstat(lock, &file) == 0 && S_ISREG(file.st_mode) && file.st_uid == ::geteuid()
                   && ::flock(lock, LOCK_EX | LOCK_NB) == 0;
        }
        // A folder without a lock file tells nothing of whose it is: an earlier
        // version's run, a run that has just made its folder, or a QTemporaryDir of
        // any program named as this one. It stays.
        if (gone && emptyFolder(folder) && ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0)
            ++removed;
        if (lock >= 0)
            ::close(lock);
        ::close(folder);
    }
    ::close(parent);
    return removed;
}

} // namespace RunFolder
