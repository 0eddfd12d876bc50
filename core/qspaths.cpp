#include "core/qspaths.h"

#include "platform/files/pinnedfolder.h"
#include "platform/files/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTextStream>

#include <functional>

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
bool readPreferenceFile(const QString &path, const QString &folder, QByteArray *bytes, bool *unreadable)
{
    bytes->clear();
    if (unreadable)
        *unreadable = false;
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
    if (absent)
        return false;
    // A regular file that cannot be read (too large, unreadable) may still be the user's
    // settings: it is left as it is, and not written over.
    if (place.entry(name) == PinnedFolder::Entry::File) {
        qCWarning(lcPaths, "The preference file %s cannot be read and is kept as it is", qPrintable(path));
        if (unreadable)
            *unreadable = true;
        return false;
    }
    qCWarning(lcPaths, "The preference file %s is no regular file and is not read", qPrintable(path));
    if (!place.clearPlace(name))
        qCWarning(lcPaths, "Cannot take away %s", qPrintable(path));
    return false;
}

bool writePreferenceFile(const QString &path, const QString &folder, const QByteArray &bytes, QString *error, int mode)
{
    QString below;
    QString name;
    QString why;
    if (!placeBelow(path, folder, &below, &name)) {
        why = QStringLiteral("it does not lie inside %1").arg(folder);
    } else {
        const PinnedFolder place = PinnedFolder::open(folder, below, false, &why);
        if (place.isValid()) {
            if (!place.clearPlace(name))
                why = QStringLiteral("no regular file can lie there");
            else if (place.write(name, bytes, &why, mode))
                return true;
        }
    }
    qCWarning(lcPaths, "Cannot write the preference file %s: %s", qUtf8Printable(path), qUtf8Printable(why));
    if (error)
        *error = path + QStringLiteral(": ") + why;
    return false;
}

bool makePreferenceFolder(const QString &folder)
{
    QString why;
    if (PinnedFolder::open(folder, QStringLiteral("System/Preferences"), true, &why).isValid())
        return true;
    qCWarning(lcPaths, "The preferences folder below %s cannot be used: %s", qPrintable(folder), qPrintable(why));
    return false;
}

QString makeFolder(const QString &path, const QString &workingFolder)
{
    QString below;
    QString name;
    if (!placeBelow(path, workingFolder, &below, &name)) {
        if (QFileInfo(path).isDir() || QDir().mkpath(path))
            return QString();
        return QStringLiteral("%1 cannot be made").arg(path);
    }
    QString why;
    if (PinnedFolder::open(workingFolder, below.isEmpty() ? name : below + QLatin1Char('/') + name, true, &why).isValid())
        return QString();
    qCWarning(lcPaths, "The folder %s is not made: %s", qUtf8Printable(path), qUtf8Printable(why));
    return why;
}

bool liesBelow(const QString &path, const QString &folder)
{
    QString below;
    QString name;
    return placeBelow(path, folder, &below, &name);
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

namespace {

std::function<void(const QString &)> &layingWatcher()
{
    static std::function<void(const QString &)> watcher;
    return watcher;
}

int filesBelow(const QString &folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++count;
    }
    return count;
}

// Lays the files of the resources folder `source` into the folder held by `target`
// (`path` names it), each only where nothing lies yet. Every folder below is reached
// from the one held, never through a link: a folder checked by its path and then written
// by its path may have been exchanged for a link in between.
int layInto(const QString &source, const PinnedFolder &target, const QString &path)
{
    if (layingWatcher())
        layingWatcher()(path);
    int failures = 0;
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        const QString place = path + QLatin1Char('/') + name;
        QString why;
        if (entry.isDir()) {
            const PinnedFolder below = target.folder(name, true, &why);
            if (!below.isValid()) {
                qCWarning(lcPaths, "Not installing the files below %s: %s", qUtf8Printable(place), qUtf8Printable(why));
                failures += filesBelow(entry.filePath());
                continue;
            }
            failures += layInto(entry.filePath(), below, place);
            continue;
        }
        // The user's own file stays; a link or device lying at the name is left as it is
        // and the file not laid.
        PinnedFolder::Entry lying = target.entry(name);
        if (lying == PinnedFolder::Entry::File)
            continue;
        if (lying == PinnedFolder::Entry::None) {
            QFile file(entry.filePath());
            QByteArray bytes;
            bool read = RegularFile::open(file, QIODevice::ReadOnly);
            if (read) {
                bytes = file.readAll();
                read = file.error() == QFileDevice::NoError;
            }
            if (!read)
                why = QStringLiteral("%1 cannot be read").arg(entry.filePath());
            else if (target.add(name, bytes, &why))
                continue;
            lying = target.entry(name);
            if (lying == PinnedFolder::Entry::File && read)
                continue; // laid meanwhile by another start
        }
        if (lying != PinnedFolder::Entry::None)
            why = QStringLiteral("something else than a file lies there");
        qCWarning(lcPaths, "Not installing %s: %s", qUtf8Printable(place), qUtf8Printable(why));
        ++failures;
    }
    return failures;
}

} // namespace

void setLayingWatcher(std::function<void(const QString &folder)> watcher)
{
    layingWatcher() = std::move(watcher);
}

int installShippedFiles(const QString &from, const QString &to, const QString &workingFolder)
{
    QString below;
    QString name;
    QString why;
    PinnedFolder target;
    if (placeBelow(to, workingFolder, &below, &name))
        target = PinnedFolder::open(workingFolder, below.isEmpty() ? name : below + QLatin1Char('/') + name, true, &why);
    else
        why = QStringLiteral("it does not lie inside %1").arg(workingFolder);
    if (!target.isValid()) {
        qCWarning(lcPaths, "Not installing the files below %s: %s", qUtf8Printable(to), qUtf8Printable(why));
        return filesBelow(from);
    }
    return layInto(from, target, QDir::cleanPath(to));
}
