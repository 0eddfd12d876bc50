#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// An INI-syntax preference file, read and written link-safe: QSettings itself would open
// the name (blocking on a FIFO, reading a device without end, following a link) and
// write through QSaveFile over a link's target without reporting a failed final flush.
// Here the file is read only as a regular file lying at its own name inside its folder,
// and written back there whole, every byte checked, or not at all; QSettings turns the
// bytes into values and back (see IniSettings): reading writes nothing anywhere, and a
// save makes its private copy in the settings' own folder beside the file, which is
// also the lock that keeps two saves apart.
//
// Other programs may share the file (two windows on one working folder, a window and an
// unattended run): as QSettings does, every save reads the file again and writes only
// this store's own changes, keys set and keys removed, over what lies there, so that
// what the others saved meanwhile stays.
class PreferenceStore
{
public:
    // `folder` is the folder the file must lie in. When `path` holds no file, the
    // store starts from `seed` (a file read the same way), when given.
    PreferenceStore(const QString &path, const QString &folder, const QString &seed = QString());
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    // As QSettings reads and writes its keys: "a/b" is the key b of the group a, and
    // removing a group removes every key this store knows in it.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QString fileName() const { return m_path; }

    // As save(), with `change` run on the values as the file holds them now, between the
    // read and the write and under the same hold on the folder. When the file cannot be
    // read, the change is made on this store's copy and stays pending (2 is returned).
    int update(const std::function<void()> &change);

    // Reads the file again and writes this store's changes over it: 0, or 2 when the
    // file could not be read or written whole (the old file stays byte for byte, the
    // changes stay pending and lastError() says why). Without changes nothing is
    // written; a missing file is then made only from the seed.
    int save();
    QString lastError() const { return m_error; }
    // Why the file that lies there could not be read (kept as it is: no save writes over
    // it); empty when it was read whole, or when there is none.
    QString readError() const { return m_readError; }

    // Takes away what a killed run left beside the file: its private copies and the
    // file's unfinished replacements, told by the name the writer gives them alone (see
    // PinnedFolder::isUnfinishedWriteOf; the user's own regular files). Whatever else
    // lies beside the file stays, a person's backup of it under any name among them.
    // A save in progress in another program keeps its own: it holds the folder they lie
    // in. Returns how many went.
    int removeLeftovers();

private:
    bool hasChanges() const { return !m_set.isEmpty() || !m_removed.isEmpty(); }
    int fail(const QString &why);
    bool readInto(QByteArray *bytes, const QString &path, QVariantMap *values);
    QString preferencesFolder() const;

    QString m_path;
    QString m_folder;
    QString m_seed;
    // The file as last read, with this store's changes over it.
    QVariantMap m_values;
    // This store's changes since the last save: the keys removed are taken away before
    // the keys set are put in. Removing a group (or "", everything) notes the keys this
    // store knew in it, as QSettings does: keys another program put there since stay.
    QVariantMap m_set;
    QStringList m_removed;
    QString m_error;
    QString m_readError;
};
