#include "appengine/preferencestore.h"

#include "core/qspaths.h"
#include "platform/files/regularfile.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryFile>

PreferenceStore::PreferenceStore(const QString &path, const QString &folder, const QString &seed)
    : m_path(path), m_folder(folder)
{
    QByteArray bytes;
    m_fileExisted = readPreferenceFile(path, folder, &bytes);
    m_onDisk = bytes;
    if (!m_fileExisted && !seed.isEmpty())
        (void)readPreferenceFile(seed, folder, &bytes); // no seed: an empty store
    // The private copy lies in the temporary folder, readable by the owner only.
    m_work = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/QUORINtools-preferences-XXXXXX"));
    if (m_work->open()) {
        m_work->write(bytes);
        m_work->close();
    }
    m_settings = std::make_unique<QSettings>(m_work->fileName(), QSettings::IniFormat);
}

PreferenceStore::~PreferenceStore()
{
    (void)save(); // a failure was logged; the old file stays
    m_settings.reset();
}

int PreferenceStore::save()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return 2;
    QByteArray bytes;
    bool absent = false;
    if (!RegularFile::readInPlace(m_work->fileName(), kPreferenceFileLimit, &bytes, &absent) && !absent)
        return 2;
    // An untouched store leaves the file as it lies, and makes none where there was none.
    if (bytes == m_onDisk && (m_fileExisted || bytes.isEmpty()))
        return 0;
    if (!writePreferenceFile(m_path, m_folder, bytes))
        return 2;
    m_onDisk = bytes;
    m_fileExisted = true;
    return 0;
}
