/*
 * Builds a report's file name, then its full path, then the reason it cannot be written, each
 * function using the one before.
 */
#include "core/reportname.h"

#include "core/filenames.h"
#include "core/outputfolder.h"

#include <QDir>

QString reportFileName(const QString &name)
{
    return FileNames::withExtension(name, QStringLiteral(".pdf"));
}

QString reportPath(const QString &folder, const QString &name)
{
    return QDir(folder).absoluteFilePath(reportFileName(name));
}

QString reportTargetProblem(const QString &folder, const QString &name)
{
    return OutputFolder::fileProblem(reportPath(folder, name));
}
