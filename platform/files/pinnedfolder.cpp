/*
 * Does all file work inside one folder through an open descriptor, so each step names a single
 * entry relative to it instead of a path that could change meaning. A PinnedFolder is reached by
 * open(), which walks down name by name, or by folder(), which goes one level further; both rely
 * on openChild(). New content takes one route: writeBeside() fills and syncs a temporary file in
 * the same folder, then write() renames it over the target, or add() gives it the name only if
 * that is free. What an interrupted write leaves is found again by its name alone, so
 * unfinishedPrefix() serves both the writer and the cleanup.
 */
#include "platform/files/pinnedfolder.h"
#include "platform/files/regularfile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kUnfinishedMark[] = ".QUORINtools-unfinished-";
// A 64-bit random number in base 36, padded to its longest.
constexpr int kRandomLength = 13;
constexpr int kLongestEntry = 255;

// The cut keeps the whole temporary name within one folder entry: 255 less 1 for the leading dot,
// 24 for the mark and 13 for the random part leaves 217 bytes of `name`, counted in encoded bytes,
// not characters.
QByteArray unfinishedPrefix(const QByteArray &name)
{
    const int room = kLongestEntry - 1 - int(sizeof kUnfinishedMark - 1) - kRandomLength;
    return '.' + name.left(room) + kUnfinishedMark;
}

QString systemReason(int error)
{
    return qt_error_string(error);
}

void setReason(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

// What lies at a name that could not be opened as a folder, in words.
QString notAFolder(int folder, const QByteArray &name, const QString &path, int error)
{
    // The error of the failed open does not reliably tell a link from a file, so the entry itself
    // is looked at; when that fails too, or a real folder lies there, the system's reason is
    // given.
    struct stat info;
    if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return QStringLiteral("%1 is a link, not a folder").arg(path);
        if (!S_ISDIR(info.st_mode))
            return QStringLiteral("%1 is no folder").arg(path);
    }
    return QStringLiteral("%1 cannot be opened (%2)").arg(path, systemReason(error));
}

// Opens the folder `name` inside the folder open at `folder`, never through a link; with
// `create`, a missing one is made first. -1 with `why` (naming `path`) when it fails.
int openChild(int folder, const QByteArray &name, bool create, const QString &path, QString *why, bool *missing)
{
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW;
    int next = PinnedFolder::openAt(folder, name, flags);
    if (next < 0 && errno == ENOENT && create) {
        // EEXIST is no failure: someone else may have made the entry since the first try. The
        // second open still decides whether it is a real folder, since it refuses a link or a
        // file.
        if (::mkdirat(folder, name.constData(), 0777) != 0 && errno != EEXIST) {
            setReason(why, QStringLiteral("%1 cannot be made (%2)").arg(path, systemReason(errno)));
            return -1;
        }
        next = PinnedFolder::openAt(folder, name, flags);
    }
    if (next < 0) {
        // Kept at once, because the calls that build the message may overwrite errno.
        const int error = errno;
        if (missing)
            *missing = error == ENOENT;
        setReason(why, error == ENOENT ? QStringLiteral("%1 does not exist").arg(path) : notAFolder(folder, name, path, error));
    }
    return next;
}

} // namespace

int PinnedFolder::openAt(int folder, const QByteArray &name, int flags, mode_t mode)
{
    int fd = -1;
    do {
        fd = ::openat(folder, name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

PinnedFolder::~PinnedFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

PinnedFolder::PinnedFolder(PinnedFolder &&other) noexcept : m_fd(other.m_fd), m_missing(other.m_missing)
{
    // Without this both objects would close the same number, and by the second close it might
    // belong to an unrelated file.
    other.m_fd = -1;
}

PinnedFolder &PinnedFolder::operator=(PinnedFolder &&other) noexcept
{
    // Moving an object onto itself would otherwise close its descriptor and leave it invalid.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.m_fd;
        m_missing = other.m_missing;
        other.m_fd = -1;
    }
    return *this;
}

QList<QByteArray> PinnedFolder::namesIn(int fd)
{
    QList<QByteArray> names;
    // Opening "." gives a descriptor with its own read position; a dup() would share the position
    // with `fd`. Once fdopendir() succeeds, closedir() closes it; when fdopendir() fails, it is
    // still ours to close.
    const int own = openAt(fd, ".", O_RDONLY | O_DIRECTORY);
    DIR *dir = own >= 0 ? ::fdopendir(own) : nullptr;
    if (!dir) {
        if (own >= 0)
            ::close(own);
        return names;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(dir);
    return names;
}

PinnedFolder PinnedFolder::open(const QString &base, const QString &below, bool create, QString *why)
{
    PinnedFolder result;
    // A null character would end the C string early, and a shorter path than the one asked for
    // would be opened.
    if (base.isEmpty() || base.contains(QChar(0)) || below.contains(QChar(0))) {
        setReason(why, QStringLiteral("no folder named"));
        return result;
    }
    // Empty parts drop out, so "a//b/" gives "a" and "b", and an empty `below` gives the base
    // folder itself. All names are checked before anything is opened or made.
    const QStringList names = below.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (name == QLatin1String(".") || name == QLatin1String("..")) {
            setReason(why, QStringLiteral("%1 leaves the folder %2").arg(below, base));
            return result;
        }
    }
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.m_missing = errno == ENOENT;
        setReason(why, QStringLiteral("%1 cannot be opened (%2)").arg(base, systemReason(errno)));
        return result;
    }
    QString path = base;
    // Each name is opened relative to its parent, which is closed right after, whether or not the
    // child opened. For "a/b", "a" is opened in the base and "b" in "a"; `path` grows along only
    // for the messages. Folders made before a later failure stay.
    for (const QString &name : names) {
        path += QLatin1Char('/') + name;
        const int next = openChild(fd, QFile::encodeName(name), create, path, why, &result.m_missing);
        ::close(fd);
        if (next < 0)
            return result;
        fd = next;
    }
    result.m_fd = fd;
    return result;
}

bool PinnedFolder::read(const QString &name, qint64 maxBytes, QByteArray *bytes, bool *absent) const
{
    if (bytes)
        bytes->clear();
    if (absent)
        *absent = false;
    if (m_fd < 0 || !bytes || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    return RegularFile::readAt(m_fd, QFile::encodeName(name), maxBytes, bytes, absent);
}

bool PinnedFolder::clearPlace(const QString &name) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    const QByteArray local = QFile::encodeName(name);
    struct stat info;
    // Nothing lying there counts as ready; any other failure to look does not.
    if (::fstatat(m_fd, local.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISREG(info.st_mode))
        return true;
    if (S_ISDIR(info.st_mode))
        return false;
    return ::unlinkat(m_fd, local.constData(), 0) == 0;
}

bool PinnedFolder::write(const QString &name, const QByteArray &bytes, QString *why, int mode) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        setReason(why, QStringLiteral("no file named in an open folder"));
        return false;
    }
    const QByteArray local = QFile::encodeName(name);
    struct stat old;
    // A link is seen as itself here, so its target's permissions are not taken over, and the
    // rename below replaces the link and leaves the target alone.
    const bool hadFile = ::fstatat(m_fd, local.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    if (hadFile && S_ISDIR(old.st_mode)) {
        setReason(why, QStringLiteral("a folder lies at %1").arg(name));
        return false;
    }
    const bool keepMode = hadFile && S_ISREG(old.st_mode);
    QByteArray temporary;
    // A given mode wins, then the old regular file's bits (a 0640 file stays 0640), then -1 for a
    // new file's usual ones.
    if (!writeBeside(local, bytes, mode >= 0 ? mode : keepMode ? int(old.st_mode & 07777) : -1, &temporary, why))
        return false;
    // The rename swaps the name in one step: whoever opens it gets the whole old content or the
    // whole new one.
    if (::renameat(m_fd, temporary.constData(), m_fd, local.constData()) != 0) {
        setReason(why, systemReason(errno));
        ::unlinkat(m_fd, temporary.constData(), 0);
        return false;
    }
    // The new name on the disk too; a folder that cannot sync keeps it all the same.
    (void)::fsync(m_fd);
    return true;
}

PinnedFolder::Entry PinnedFolder::entry(const QString &name) const
{
    struct stat info;
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/'))
        || ::fstatat(m_fd, QFile::encodeName(name).constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return Entry::None;
    if (S_ISREG(info.st_mode))
        return Entry::File;
    return S_ISDIR(info.st_mode) ? Entry::Folder : Entry::Other;
}

PinnedFolder PinnedFolder::folder(const QString &name, bool create, QString *why) const
{
    PinnedFolder result;
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".")
        || name == QLatin1String("..")) {
        setReason(why, QStringLiteral("%1 is no folder name").arg(name));
        return result;
    }
    result.m_fd = openChild(m_fd, QFile::encodeName(name), create, name, why, &result.m_missing);
    return result;
}

bool PinnedFolder::add(const QString &name, const QByteArray &bytes, QString *why) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/'))) {
        setReason(why, QStringLiteral("no file named in an open folder"));
        return false;
    }
    const QByteArray local = QFile::encodeName(name);
    QByteArray temporary;
    if (!writeBeside(local, bytes, -1, &temporary, why))
        return false;
    // The whole file takes the name only where nothing lies there, a link (dangling or
    // not) included.
    bool placed = ::renameat2(m_fd, temporary.constData(), m_fd, local.constData(), RENAME_NOREPLACE) == 0;
    // EINVAL or ENOSYS means the file system or kernel lacks the no-replace rename. A hard link
    // keeps the same promise, as linkat() fails when the name is taken; the temporary name then
    // goes either way. A taken name reported by the rename itself does not come here.
    if (!placed && (errno == EINVAL || errno == ENOSYS)) {
        placed = ::linkat(m_fd, temporary.constData(), m_fd, local.constData(), 0) == 0;
        // The unlinkat() that follows may change errno, which the failure message below still
        // needs.
        const int error = errno;
        ::unlinkat(m_fd, temporary.constData(), 0);
        errno = error;
        if (placed) {
            (void)::fsync(m_fd);
            return true;
        }
    }
    if (!placed) {
        setReason(why, systemReason(errno));
        ::unlinkat(m_fd, temporary.constData(), 0);
        return false;
    }
    (void)::fsync(m_fd);
    return true;
}

bool PinnedFolder::isUnfinishedWriteOf(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray prefix = unfinishedPrefix(name);
    // The length must fit exactly: for "a.txt" the prefix has 30 bytes, so only an entry of 43 can
    // match. The letters are lower case because QByteArray::number() writes base 36 that way.
    if (name.isEmpty() || entry.size() != prefix.size() + kRandomLength || !entry.startsWith(prefix))
        return false;
    for (int i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry.at(i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z')))
            return false;
    }
    return true;
}

int PinnedFolder::removeUnfinishedWrites(const QString &name) const
{
    if (m_fd < 0 || name.isEmpty() || name.contains(QLatin1Char('/')))
        return 0;
    const QByteArray local = QFile::encodeName(name);
    int removed = 0;
    // The names are gathered before the first removal, so taking entries away does not disturb the
    // listing.
    for (const QByteArray &entry : namesIn(m_fd)) {
        if (!isUnfinishedWriteOf(entry, local))
            continue;
        struct stat info;
        if (::fstatat(m_fd, entry.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == ::geteuid() && ::unlinkat(m_fd, entry.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

bool PinnedFolder::writeBeside(const QByteArray &local, const QByteArray &bytes, int mode, QByteArray *temporary,
                               QString *why) const
{
    // A file that takes an old one's permissions is readable by its owner only until then.
    const mode_t createMode = mode >= 0 ? 0600 : 0666;
    int fd = -1;
    // Only a name already taken is worth another random number; O_EXCL ensures that an existing
    // entry is never opened. Any other error ends the tries at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        *temporary = unfinishedPrefix(local)
                     + QByteArray::number(QRandomGenerator::global()->generate64(), 36).rightJustified(kRandomLength, '0');
        fd = openAt(m_fd, *temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setReason(why, QStringLiteral("no new file can be made beside %1 (%2)")
                           .arg(QFile::decodeName(local), systemReason(errno)));
        return false;
    }
    // The error comes in as a value, read before close() and unlinkat() can change errno.
    const auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(m_fd, temporary->constData(), 0);
        setReason(why, systemReason(error));
        return false;
    };
    // A write cut short is tried on: the next one meets the cause (a full disk, a file
    // size limit) and says it.
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        // A write that takes nothing is reported as EIO, otherwise the loop could run forever.
        if (put <= 0)
            return fail(put < 0 ? errno : EIO);
        done += put;
    }
    // fchmod() sets the exact bits, untouched by the umask, which does apply to the 0666 of a file
    // created without a given mode.
    if (mode >= 0 && ::fchmod(fd, mode_t(mode)) != 0)
        return fail(errno);
    int synced = 0;
    do {
        // Synced before the caller renames, so that after a crash the name does not stand for
        // content that never reached the disk.
        synced = ::fsync(fd);
    } while (synced != 0 && errno == EINTR);
    // A file system that cannot sync (EINVAL) still holds what was written.
    if (synced != 0 && errno != EINVAL)
        return fail(errno);
    const int closed = ::close(fd);
    // Cleared before the check so that fail() does not close the number again; for the same reason
    // an interrupted close() is not repeated.
    fd = -1;
    if (closed != 0 && errno != EINTR)
        return fail(errno);
    return true;
}
