/*
 * Keeps the program's settings in one QSettings object that moves between folders. The constructor
 * copies the shipped files and opens the store below the data root; applyUserDataPath() then reads
 * the saved path from that store and, if it differs, reopens below it. The other methods pass
 * straight to whichever store is open.
 */
#include "app/engine/cqssettings.h"

#include "core/qspaths.h"

#include <QDir>
#include <QFile>
#include <QSettings>

CQSSettings::CQSSettings(QObject *parent) : QObject(parent)
{
    basePath = dataRootPath();
    installShippedFiles(resourcesPath() + QStringLiteral("/System"), basePath + QStringLiteral("/System"));
    openBelow(basePath);
}

CQSSettings::~CQSSettings()
{
    delete m_settings;
}

void CQSSettings::openBelow(const QString &folder)
{
    const QString prefs = folder + QStringLiteral("/System/Preferences");
    QDir().mkpath(prefs);
    const QString bin = prefs + QStringLiteral("/QUORINtools.bin");
    const QString ini = prefs + QStringLiteral("/QUORINtools.ini");
    // The copy must come before QSettings opens the file; an existing .bin is kept, so the .ini
    // only seeds the first start.
    if (!QFile::exists(bin) && QFile::exists(ini))
        QFile::copy(ini, bin);
    delete m_settings;
    m_settings = new QSettings(bin, QSettings::IniFormat);
}

int CQSSettings::applyUserDataPath()
{
    const QString userPath = m_settings->value(QStringLiteral("UserDataPath")).toString();
    if (!userPath.isEmpty() && userPath != basePath) {
        basePath = userPath;
        openBelow(basePath);
    }
    // After a switch this goes to the newly opened store, so that file names its own folder.
    m_settings->setValue(QStringLiteral("UserDataPath"), basePath);
    m_settings->sync();
    return 0;
}

int CQSSettings::sync()
{
    m_settings->sync();
    return 0;
}

QVariant CQSSettings::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

void CQSSettings::setValue(const QString &key, const QVariant &value)
{
    m_settings->setValue(key, value);
}

void CQSSettings::remove(const QString &key)
{
    m_settings->remove(key);
}

QString CQSSettings::fileName() const
{
    return m_settings->fileName();
}
