#include "core/outputfolder.h"

#include "core/qspaths.h"
#include "platform/files/savefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <climits>
#include <unistd.h>

namespace {

// A save writes "<name>.XXXXXX" beside the target first (QSaveFile), which then takes
// the target's name: that longer name must fit too.
constexpr qint64 kTemporarySuffix = 7;

// The longest name a folder below `existing` takes, in bytes of the file-name encoding.
qint64 longestName(const QString &existing)
{
    const long limit = ::pathconf(QFile::encodeName(existing).constData(), _PC_NAME_MAX);
    return limit > 0 ? qint64(limit) : qint64(NAME_MAX);
}

QString tooLong(const QString &name, qint64 limit)
{
    return QCoreApplication::translate("OutputFolder", "a name of %1 bytes, more than the file system takes (%2)")
        .arg(QFile::encodeName(name).size())
        .arg(limit);
}

} // namespace

namespace OutputFolder {

QString problem(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QCoreApplication::translate("OutputFolder", "no folder is named");
    QFileInfo up(folder);
    QStringList missing;
    while (!up.exists() && !up.isSymLink() && !up.isRoot()) {
        missing.prepend(up.fileName());
        up = QFileInfo(up.absolutePath());
    }
    if (!up.isDir())
        return up.exists() || up.isSymLink() ? QCoreApplication::translate("OutputFolder", "%1 is no folder").arg(up.filePath())
                                             : QCoreApplication::translate("OutputFolder", "%1 does not exist").arg(folder);
    // A folder still to be made whose name the file system refuses would pass the try
    // below and fail only when it is made, after the run has done its work.
    const qint64 limit = longestName(up.absoluteFilePath());
    for (const QString &name : qAsConst(missing)) {
        if (QFile::encodeName(name).size() > limit)
            return tooLong(name, limit);
    }
    if (QFile::encodeName(QFileInfo(folder).absoluteFilePath()).size() >= PATH_MAX)
        return tooLong(folder, PATH_MAX - 1);
    QTemporaryFile probe(up.absoluteFilePath() + QStringLiteral("/.quorin-probe-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    return QString();
}

QString prepare(const QString &folder, const QString &workingFolder)
{
    // Below the working folder the folders are made one held name at a time first, so
    // that a link on the way is found before anything (the probe too) goes through it.
    const bool own = liesBelow(folder, workingFolder);
    const QString before = own ? QString() : problem(folder);
    if (!before.isEmpty())
        return before;
    const QString made = makeFolder(folder, workingFolder);
    if (!made.isEmpty())
        return made;
    return problem(folder);
}

QString make(const QString &folder, const QString &workingFolder)
{
    const QString why = makeFolder(folder, workingFolder);
    return why.isEmpty() ? QString()
                         : QCoreApplication::translate("OutputFolder", "The folder %1 cannot be made (%2).").arg(folder, why);
}

QString fileProblem(const QString &path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    if (name.isEmpty())
        return QCoreApplication::translate("OutputFolder", "no file is named");
    if (target.isDir())
        return QCoreApplication::translate("OutputFolder", "a folder lies at %1").arg(path);
    // What the save itself refuses (a FIFO, a socket, a device) is refused here by its
    // own rule, before a run does the work whose file it would lose.
    if (const QString refused = SaveFile::refusedPlace(target.absoluteFilePath()); !refused.isEmpty())
        return refused;
    // A link that leads nowhere: the save writes where it points, and makes no folder
    // there.
    if (target.isSymLink() && !target.exists()) {
        QFileInfo end = target;
        for (int hops = 0; hops < 128 && end.isSymLink(); ++hops)
            end = QFileInfo(end.symLinkTarget());
        const QString there = end.absolutePath();
        if (end.isSymLink() || !QFileInfo(there).isDir())
            return QCoreApplication::translate("OutputFolder", "%1 is a link to %2, whose folder does not exist")
                .arg(path, end.filePath());
        if (const QString why = problem(there); !why.isEmpty())
            return why;
    }
    const QString folder = target.absolutePath();
    if (const QString why = problem(folder); !why.isEmpty())
        return why;
    QFileInfo up(folder);
    while (!up.exists() && !up.isRoot())
        up = QFileInfo(up.absolutePath());
    const qint64 limit = longestName(up.absoluteFilePath()) - kTemporarySuffix;
    if (QFile::encodeName(name).size() > limit)
        return tooLong(name, limit);
    if (QFile::encodeName(target.absoluteFilePath()).size() + kTemporarySuffix >= PATH_MAX)
        return tooLong(path, PATH_MAX - 1 - kTemporarySuffix);
    return QString();
}

} // namespace OutputFolder
