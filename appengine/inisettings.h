#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The bytes of Qt's INI settings files and the values they hold, as QSettings itself
// reads and writes them. QSettings works only on files it opens by name and replaces
// them through QSaveFile, which follows a link lying at the name and may drop a failed
// final flush unseen: it never touches a preference file here, and the callers move the
// bytes between QSettings and the preference files with the project's link-safe reader
// and writer.
//
// Reading a preference file writes nothing anywhere: QSettings reads the very file, opened
// without following a link, by its name in /proc, so a full, read-only or missing
// temporary folder, or a file-size limit, costs no setting. Writing needs a file QSettings
// can replace: it writes into the settings' own private folder (see PrivateFolder) beside
// the preference file.
namespace IniSettings {

// The key as QSettings stores it: no leading, trailing or doubled "/".
QString normalisedKey(const QString &key);

// The values of a file's bytes, as QSettings reads them, given to it in a file in memory
// (in no file system). False, with `why` set, when QSettings could not be given the
// bytes whole (no memory, a file-size limit below their size, no /proc).
bool parse(const QByteArray &bytes, QVariantMap *values, QString *why = nullptr);

// The values of the regular file open at `fd`, whose content read through it is `bytes`,
// as QSettings reads them: it reads the file itself, and nothing is written. (A file that
// starts with a byte-order mark goes through parse(): QSettings would read the mark into
// a key.) False, with `why` set, when it is no regular file, its content is not `bytes`
// (replaced in place meanwhile) or QSettings cannot reach it.
bool parseOpenFile(int fd, const QByteArray &bytes, QVariantMap *values, QString *why = nullptr);

// The folder of the settings' own inside the preferences folder, where QSettings writes
// the copy a save is made from: ".QUORINtools-private-<uid>", mode 0700, owned by the
// user, reached without following a link. It is also the lock of the preference files
// in that folder: the save that holds it (flock on the folder itself) is the only one
// between its read and its write. A holder that has ended, however it ended, holds
// nothing any more, and what it left inside is taken away by the next holder; a live
// holder is waited for lockWait() at most, and a save that does not get the folder by
// then writes nothing. The folder goes when its holder lets it go, so nothing of it
// outlives a save; one that went just as it was to be taken is made again.
class PrivateFolder
{
public:
    // Takes the folder inside the folder open at `parentFd` (which stays the caller's);
    // `parentPath` only names it in messages. A live holder is waited for `waitMs`
    // (-1: lockWait()).
    PrivateFolder(int parentFd, const QString &parentPath, int waitMs = -1);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    // True when a copy can be written inside: the folder is the user's own and held, so
    // no other save holds it meanwhile.
    bool isValid() const { return m_fd >= 0; }
    // Why it is not held.
    QString errorString() const { return m_error; }
    int descriptor() const { return m_fd; }
    QString path() const { return m_path; }

    static QByteArray name();

private:
    void takeAwayContent() const;
    int m_parent = -1;
    int m_fd = -1;
    QString m_path;
    QString m_error;
};

// How long a save waits for another program's hold on the settings before it gives up
// (5 s). For the tests, which need no five seconds to see a save give up.
int lockWait();
void setLockWait(int ms);

// The whole file QSettings writes for `values` ("a/b" is the key b of the group a), made
// in `folder`. False, with `why` naming the cause, when QSettings could not write it
// whole (a full disk, a file-size limit, no private folder): its copy is never passed
// on cut short.
bool serialise(const QVariantMap &values, const PrivateFolder &folder, QByteArray *bytes, QString *why = nullptr);

} // namespace IniSettings
