#include "core/outputfolder.h"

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

QString prepare(const QString &folder)
{
    const QString before = problem(folder);
    if (!before.isEmpty())
        return before;
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        return QCoreApplication::translate("OutputFolder", "%1 cannot be made").arg(folder);
    return problem(folder);
}

} // namespace OutputFolder
