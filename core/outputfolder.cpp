#include "core/outputfolder.h"

#include "core/qspaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace OutputFolder {

QString problem(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return QCoreApplication::translate("OutputFolder", "no folder is named");
    QFileInfo up(folder);
    while (!up.exists() && !up.isSymLink() && !up.isRoot())
        up = QFileInfo(up.absolutePath());
    if (!up.isDir())
        return up.exists() || up.isSymLink() ? QCoreApplication::translate("OutputFolder", "%1 is no folder").arg(up.filePath())
                                             : QCoreApplication::translate("OutputFolder", "%1 does not exist").arg(folder);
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

} // namespace OutputFolder
