#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// An INI-syntax preference file, read and written link-safe: QSettings itself would open
// the name (blocking on a FIFO, reading a device without end, following a link) and
// write through QSaveFile over a link's target without reporting a failed final flush.
// Here the values live in memory; the file is read only as a regular file lying at its
// own name inside its folder, and written back there whole from the values in memory,
// every byte checked, or not at all; QSettings turns the bytes into values and back on
// a private copy (see IniSettings).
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
    // removing a group removes every key in it.
    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    QString fileName() const { return m_path; }

    // Writes the values to the file when they differ from what lies there: 0, or 2 when
    // the file could not be written whole (the old file stays byte for byte and
    // lastError() says why).
    int save();
    QString lastError() const { return m_error; }

private:
    QString m_path;
    QString m_folder;
    QVariantMap m_values;
    QVariantMap m_onDisk;
    bool m_fileExisted = false;
    bool m_unreadable = false;
    QString m_error;
};
