#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;
class QTemporaryFile;

// An INI-syntax preference file worked on through QSettings, read and written
// link-safe: QSettings itself would open the name (blocking on a FIFO, reading a device
// without end, following a link) and write through QSaveFile over a link's target
// without reporting a failed final flush. Here QSettings works on a private copy; the
// file is read only as a regular file lying at its own name inside its folder and
// written back there through the save helper.
class PreferenceStore
{
public:
    // `folder` is the folder the file must lie in. When `path` holds no file, the
    // store starts from `seed` (a file read the same way), when given.
    PreferenceStore(const QString &path, const QString &folder, const QString &seed = QString());
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore &) = delete;
    PreferenceStore &operator=(const PreferenceStore &) = delete;

    QSettings &settings() { return *m_settings; }
    const QSettings &settings() const { return *m_settings; }
    QString fileName() const { return m_path; }

    // Writes the store's content to the file when it differs from what lies there: 0,
    // or 2 when the store could not be read or the file written (the old file stays).
    int save();

private:
    QString m_path;
    QString m_folder;
    std::unique_ptr<QTemporaryFile> m_work;
    std::unique_ptr<QSettings> m_settings;
    QByteArray m_onDisk;
    bool m_fileExisted = false;
};
