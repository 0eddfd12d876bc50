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

class Folder
{
public:
    Folder() { make(); }
    ~Folder()
    {
        // The folder goes while the lock is still held, so no start takes it for a
        // leftover half-removed.
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
        if (m_lock >= 0)
            ::close(m_lock);
    }
    Folder(const Folder &) = delete;
    Folder &operator=(const Folder &) = delete;

    QString path() const { return m_path; }

private:
    void make()
    {
        // A start that cleans up may take a folder in the moment between its making and
        // its lock (empty, or with a lock not yet held): the folder is then made again.
        for (int attempt = 0; attempt < 5; ++attempt) {
            QByteArray name = QFile::encodeName(QDir::tempPath()) + '/' + kPrefix + "XXXXXX";
            if (!::mkdtemp(name.data()))
                return; // no usable temporary folder: the run works without a folder of its own
            const int folder = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (folder < 0)
                continue;
            const int lock = PinnedFolder::openAt(folder, kLockName, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            if (lock < 0) {
                const bool taken = errno == ENOENT;
                ::close(folder);
                if (taken)
                    continue;
                // No lock can be made (a full disk): the folder serves as before, and
                // the next start leaves it if anything is in it.
                m_path = QFile::decodeName(name);
                return;
            }
            if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
                const bool taken = errno == EWOULDBLOCK;
                if (!taken) {
                    // A file system without locks: a free lock would read as a run
                    // that is gone, so the folder keeps none.
                    ::unlinkat(folder, kLockName, 0);
                    ::close(lock);
                    ::close(folder);
                    m_path = QFile::decodeName(name);
                    return;
                }
                ::close(lock);
                ::close(folder);
                continue;
            }
            // Still where it was made, with this lock at its name: a cleaning start may
            // have taken both before the lock was held.
            struct stat held, named, opened, atPath;
            const bool kept = ::fstat(lock, &held) == 0 && held.st_nlink > 0
                              && ::fstatat(folder, kLockName, &named, AT_SYMLINK_NOFOLLOW) == 0
                              && named.st_ino == held.st_ino && named.st_dev == held.st_dev
                              && ::fstat(folder, &opened) == 0 && ::lstat(name.constData(), &atPath) == 0
                              && atPath.st_ino == opened.st_ino && atPath.st_dev == opened.st_dev;
            ::close(folder);
            if (!kept) {
                ::close(lock);
                continue;
            }
            m_lock = lock;
            m_path = QFile::decodeName(name);
            return;
        }
    }

    QString m_path;
    int m_lock = -1;
};

} // namespace

namespace RunFolder {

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

QString path()
{
    static Folder folder;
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
