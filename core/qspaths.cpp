#include "core/qspaths.h"

#include "core/untrustedarguments.h"
#include "platform/files/pinnedfolder.h"
#include "platform/files/renamefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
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

// Splits path into the folders below `folder` that lead to it and its own name; false
// when path does not lie below folder.
static bool placeBelow(const QString &path, const QString &folder, QString *below, QString *name)
{
    const QString outer = QDir::cleanPath(folder);
    const QString inner = QDir::cleanPath(path);
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    if (outer.isEmpty() || !inner.startsWith(prefix) || inner.size() == prefix.size())
        return false;
    const QString relative = inner.mid(prefix.size());
    const int slash = relative.lastIndexOf(QLatin1Char('/'));
    *below = slash < 0 ? QString() : relative.left(slash);
    *name = relative.mid(slash + 1);
    return true;
}

// The preference files are read and written at their own place only: a link lying at
// the name would have them read from, or written over, a file elsewhere; a FIFO would
// block the start and a device never end. Such an entry is taken away and the file
// made anew as a regular file inside the preferences folder. The folders from `folder`
// down are held open while they are used, none reached through a link: a folder checked
// by its path could be exchanged for a link before the write.
bool readPreferenceFile(const QString &path, const QString &folder, QByteArray *bytes)
{
    bytes->clear();
    QString below;
    QString name;
    if (!placeBelow(path, folder, &below, &name)) {
        qCWarning(lcPaths, "The preference file %s does not lie inside %s and is not read", qPrintable(path),
                  qPrintable(folder));
        return false;
    }
    QString why;
    const PinnedFolder place = PinnedFolder::open(folder, below, false, &why);
    if (!place.isValid()) {
        if (!place.wasMissing())
            qCWarning(lcPaths, "The preference file %s is not read: %s", qPrintable(path), qPrintable(why));
        return false;
    }
    bool absent = false;
    if (place.read(name, kPreferenceFileLimit, bytes, &absent))
        return true;
    if (!absent) {
        qCWarning(lcPaths, "The preference file %s is no regular file and is not read", qPrintable(path));
        if (!place.clearPlace(name))
            qCWarning(lcPaths, "Cannot take away %s", qPrintable(path));
    }
    return false;
}

bool writePreferenceFile(const QString &path, const QString &folder, const QByteArray &bytes)
{
    QString below;
    QString name;
    if (!placeBelow(path, folder, &below, &name)) {
        qCWarning(lcPaths, "The preference file %s does not lie inside %s and is not written", qPrintable(path),
                  qPrintable(folder));
        return false;
    }
    QString why;
    const PinnedFolder place = PinnedFolder::open(folder, below, false, &why);
    if (!place.isValid()) {
        qCWarning(lcPaths, "The preference file %s is not written: %s", qPrintable(path), qPrintable(why));
        return false;
    }
    if (!place.clearPlace(name)) {
        qCWarning(lcPaths, "No regular file can lie at %s: the preferences are not written", qPrintable(path));
        return false;
    }
    if (!place.write(name, bytes, &why)) {
        qCWarning(lcPaths, "Cannot write %s: %s", qPrintable(path), qPrintable(why));
        return false;
    }
    return true;
}

bool makePreferenceFolder(const QString &folder)
{
    QString why;
    if (PinnedFolder::open(folder, QStringLiteral("System/Preferences"), true, &why).isValid())
        return true;
    qCWarning(lcPaths, "The preferences folder below %s cannot be used: %s", qPrintable(folder), qPrintable(why));
    return false;
}

QString readLanguageSetting()
{
    QByteArray bytes;
    (void)readPreferenceFile(languageFilePath(), dataRootPath(), &bytes); // unreadable: "Auto"
    QString choice;
    QTextStream in(&bytes, QIODevice::ReadOnly);
    in >> choice;
    return choice.isEmpty() ? QStringLiteral("Auto") : choice;
}

int writeLanguageSetting(const QString &choice)
{
    // The preferences folder is created by the settings store; a missing folder is a failure here.
    return writePreferenceFile(languageFilePath(), dataRootPath(), choice.toUtf8()) ? 0 : 102;
}

QString resourcesPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QStringLiteral("/Resources");
}

int installShippedFiles(const QString &from, const QString &to, const QString &workingFolder)
{
    int failures = 0;
    const QDir source(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(file);
        if (QFileInfo::exists(target))
            continue;
        // A link lying where a file goes, dangling or not, or a folder on the way that
        // leads out of the working folder would have the file written wherever the link
        // points: such a place is refused, and left as it is.
        const bool inside = !RenameFile::isTaken(target) && pathInsideFolder(target, workingFolder);
        if (!inside) {
            qCWarning(lcPaths, "Not installing %s: a link there leads elsewhere", qPrintable(target));
            ++failures;
            continue;
        }
        // The new file is made where the name lies and nowhere else (CopyFile follows no
        // link at the name); a copy that fails leaves nothing behind.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !pathInsideFolder(target, workingFolder)
            || !CopyFile::withoutReplacing(file, target)) {
            qCWarning(lcPaths, "Cannot install %s", qPrintable(target));
            ++failures;
        }
    }
    return failures;
}
