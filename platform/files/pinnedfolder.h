#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

// A folder held by a descriptor, reached from a base folder one name at a time without
// following a link on the way. What is read, written, renamed or taken away through it
// happens in that very folder, whatever becomes of the names leading to it meanwhile:
// a folder checked by its path and then written by its path can be exchanged for a link
// in between, and the write lands wherever the link points.
class PinnedFolder
{
public:
    PinnedFolder() = default;
    ~PinnedFolder();
    PinnedFolder(PinnedFolder &&other) noexcept;
    PinnedFolder &operator=(PinnedFolder &&other) noexcept;
    PinnedFolder(const PinnedFolder &) = delete;
    PinnedFolder &operator=(const PinnedFolder &) = delete;

    // Opens `base` (its own path may lead through links: it is the folder the caller
    // trusts), then each name of `below` (names apart by "/", no "." or ".."), none of
    // them followed when it is a link. With `create`, a missing folder on the way is
    // made (mode 0777 less the umask). Invalid, with `why` telling the reason, when a
    // name on the way is a link or no folder, or is missing without `create`.
    static PinnedFolder open(const QString &base, const QString &below, bool create, QString *why = nullptr);

    // The names in the folder open at `fd` but "." and "..", read through a descriptor
    // of their own, so that `fd` stays as it was; empty when it cannot be listed.
    static QList<QByteArray> namesIn(int fd);

    // openat(2) of `name` in the folder open at `folder` (AT_FDCWD: the current folder),
    // close-on-exec, tried again when a signal cut it short; -1 with errno otherwise.
    static int openAt(int folder, const QByteArray &name, int flags, mode_t mode = 0);

    bool isValid() const { return m_fd >= 0; }
    // The descriptor the folder is held by (the object's own: not to be closed), for
    // calls that work relative to it.
    int descriptor() const { return m_fd; }
    // True when the folder was missing on the way (nothing else was wrong).
    bool wasMissing() const { return m_missing; }

    // Reads the whole regular file `name` lying in the folder: a link there (dangling or
    // not) is not followed, a FIFO or device node not opened, a file larger than
    // maxBytes not read. False, with `bytes` empty, in those cases and when nothing lies
    // there (`absent` then says so).
    bool read(const QString &name, qint64 maxBytes, QByteArray *bytes, bool *absent = nullptr) const;

    // Makes `name` ready to take a regular file: a link (the entry, never its target), a
    // FIFO, device node or socket lying there is taken away; a regular file or nothing
    // stays. False when a folder lies there or the entry cannot go.
    bool clearPlace(const QString &name) const;

    // Replaces the content of the regular file `name` with `bytes`: written into a new
    // file beside it in the same folder, every write checked and synced, then renamed
    // over the old one, which keeps its permissions (given `mode`, the file has those
    // instead, from its first byte). On false the old file stays byte for byte, no
    // temporary is left and `why` names the reason.
    bool write(const QString &name, const QByteArray &bytes, QString *why = nullptr, int mode = -1) const;

    // What lies at `name` in the folder, links not followed (Other: a link, FIFO, device
    // node or socket). None also when it cannot be looked at.
    enum class Entry { None, File, Folder, Other };
    Entry entry(const QString &name) const;

    // The folder `name` lying in this one, held the same way (a link there is not
    // followed); with `create`, made when missing.
    PinnedFolder folder(const QString &name, bool create, QString *why = nullptr) const;

    // Adds the regular file `name` holding `bytes`, written whole beside it and given
    // the name only where nothing lies there (a link, dangling or not, included). On
    // false nothing was added, no temporary is left and `why` names the reason.
    bool add(const QString &name, const QByteArray &bytes, QString *why = nullptr) const;

    // True for the name a new content of `name` has while it is written beside it (by
    // write() and add()), until it takes `name`: ".<name>.QUORINtools-unfinished-" and
    // thirteen random letters or digits (a name too long for a folder entry is cut
    // before the mark). Hidden, with a mark no person types, so that what a write cut
    // off left is told by its name alone from whatever a person keeps beside the file:
    // "<name>.bak", "<name>.1", "<name>.20241218" are never such a name.
    static bool isUnfinishedWriteOf(const QByteArray &entry, const QByteArray &name);

    // Takes away, through this folder, what writes of `name` cut off left in it: the
    // regular files of the user's own named as isUnfinishedWriteOf() tells (a link or a
    // folder of such a name stays). The caller keeps live writers of `name` away
    // meanwhile. Returns how many went.
    int removeUnfinishedWrites(const QString &name) const;

private:
    explicit PinnedFolder(int fd) : m_fd(fd) {}
    // Writes `bytes` into a new file beside `local`, every write checked and synced,
    // with the permissions `mode` (-1: the usual ones of a new file); its name goes to
    // `temporary`. On false nothing is left.
    bool writeBeside(const QByteArray &local, const QByteArray &bytes, int mode, QByteArray *temporary,
                     QString *why) const;
    int m_fd = -1;
    bool m_missing = false;
};
