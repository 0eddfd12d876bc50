#include "core/qspaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>

Q_LOGGING_CATEGORY(lcPaths, "quorin.paths")

static const QString kApplicationId = QStringLiteral("ZEP");

QString applicationId()
{
    return kApplicationId;
}

QString dataRootPath(bool *ok)
{
    // The machine-wide data folder of Windows has no user-writable twin on Linux,
    // so the data root lies below the user's writable generic data location.
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty()) {
        const QStringList all = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
        base = all.value(0);
    }
    const QString root = QDir::fromNativeSeparators(base) + QStringLiteral("/QUORIN/QUORINtools");
    bool exists = QDir(root).exists() || QDir().mkpath(root);
    if (!exists)
        qCWarning(lcPaths, "Cannot create the data folder %s", qPrintable(root));
    if (ok)
        *ok = exists;
    return root;
}

QString languageFilePath()
{
    return dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_lang.bin");
}

QString readLanguageSetting()
{
    QString choice;
    QFile file(languageFilePath());
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        in >> choice;
    }
    return choice.isEmpty() ? QStringLiteral("Auto") : choice;
}

int writeLanguageSetting(const QString &choice)
{
    // The preferences folder is created by the settings store; a missing folder is a failure here.
    QSaveFile file(languageFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return 102;
    const QByteArray bytes = choice.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        return 102;
    return 0;
}

QString resourcesPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QStringLiteral("/Resources");
}
