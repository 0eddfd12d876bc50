#include "appengine/preferencestore.h"

#include "appengine/inisettings.h"
#include "core/qspaths.h"

PreferenceStore::PreferenceStore(const QString &path, const QString &folder, const QString &seed)
    : m_path(path), m_folder(folder)
{
    QByteArray bytes;
    QString why;
    m_fileExisted = readPreferenceFile(path, folder, &bytes, &m_unreadable);
    // Settings that QSettings could not be given are not written over either.
    if (m_fileExisted && !IniSettings::parse(bytes, &m_onDisk, &why)) {
        qWarning("The settings of %s cannot be read: %s", qUtf8Printable(path), qUtf8Printable(why));
        m_unreadable = true;
    }
    if (!m_fileExisted && !seed.isEmpty() && readPreferenceFile(seed, folder, &bytes)
        && IniSettings::parse(bytes, &m_values, &why))
        return;
    m_values = m_onDisk;
}

PreferenceStore::~PreferenceStore()
{
    (void)save(); // a failure was logged; the old file stays
}

QVariant PreferenceStore::value(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(IniSettings::normalisedKey(key), defaultValue);
}

void PreferenceStore::setValue(const QString &key, const QVariant &value)
{
    const QString name = IniSettings::normalisedKey(key);
    if (!name.isEmpty())
        m_values.insert(name, value);
}

void PreferenceStore::remove(const QString &key)
{
    const QString name = IniSettings::normalisedKey(key);
    if (name.isEmpty()) {
        m_values.clear();
        return;
    }
    const QString group = name + QLatin1Char('/');
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (it.key() == name || it.key().startsWith(group))
            it = m_values.erase(it);
        else
            ++it;
    }
}

int PreferenceStore::save()
{
    // An untouched store leaves the file as it lies, and makes none where there was none.
    if (m_values == m_onDisk && (m_fileExisted || m_values.isEmpty()))
        return 0;
    // Settings that could not be read are not replaced by the few set since.
    if (m_unreadable) {
        m_error = m_path + QStringLiteral(": the file cannot be read and is kept as it is");
        return 2;
    }
    QString why;
    QByteArray bytes;
    if (!IniSettings::serialise(m_values, &bytes, &why)) {
        m_error = m_path + QStringLiteral(": ") + why;
        qWarning("Cannot write the preference file %s", qUtf8Printable(m_error));
        return 2;
    }
    if (!writePreferenceFile(m_path, m_folder, bytes, &why)) {
        m_error = why;
        return 2;
    }
    m_error.clear();
    m_onDisk = m_values;
    m_fileExisted = true;
    return 0;
}
