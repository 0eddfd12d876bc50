/*
 * Turns a reference name from an analysis setting into the path of an existing file, or an empty
 * string. ruleFile takes a workflow's own file for the first reference when one is given and
 * otherwise asks file. That tries the reference folder named like the setting folder and then, for
 * settings outside the suite's folders, the setting's own folder and the other reference folders.
 */
#include "core/analysisreferences.h"

#include "core/filenames.h"

#include <QDir>
#include <QFileInfo>

namespace {

const char kSettingsPart[] = "/Templates/Analyze/AnalyzeSettings/";
const char kReferencePart[] = "/Templates/Analyze/ReferenceFile/";

QString fileIn(const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// Canonical paths resolve links and dot segments, and come out empty for a path that does not
// exist. The added slash stops a folder Set from matching its neighbour Set2.
bool below(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonicalPath = QFileInfo(path).canonicalFilePath();
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

namespace AnalysisReferences {

QString file(const QString &workingFolder, const QString &folderName, const QString &settingPath,
             const QString &location, const QString &name)
{
    const QString where = location.trimmed().isEmpty() ? QStringLiteral("System") : location.trimmed();
    // The location must match exactly, so system in lower case finds nothing.
    if ((where != QLatin1String("System") && where != QLatin1String("Data")) || !FileNames::isBareName(name))
        return QString();
    const QString references = workingFolder + QLatin1Char('/') + where + QLatin1String(kReferencePart);
    if (!folderName.isEmpty() && FileNames::isBareName(folderName)) {
        const QString found = fileIn(references + folderName, name);
        if (!found.isEmpty())
            return found;
    }
    if (settingPath.isEmpty() || !QFileInfo(settingPath).isFile())
        return QString();
    // A setting inside the suite's folders gets no substitute from elsewhere when its own
    // reference folder lacks the file.
    for (const char *tree : {"/System", "/Data"}) {
        if (below(settingPath, workingFolder + QLatin1String(tree) + QLatin1String(kSettingsPart)))
            return QString();
    }
    const QString beside = fileIn(QFileInfo(settingPath).absolutePath(), name);
    if (!beside.isEmpty())
        return beside;
    // Sorting by name makes the pick repeatable when several folders hold the file.
    const QStringList folders = QDir(references).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        const QString found = fileIn(references + folder, name);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

QString ruleFile(const QString &workingFolder, const QString &folderName, const QString &settingPath,
                 const AnalysisRule &rule, int index, const QString &given)
{
    const bool named = !given.trimmed().isEmpty() && given.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    if (index == 0 && named)
        return QFileInfo(given).isFile() ? given : QString();
    // value() gives an empty string past the end of a list, so a missing location counts as
    // System.
    return file(workingFolder, folderName, settingPath, rule.referenceStorageLocations.value(index).trimmed(),
                rule.referenceFiles.value(index).trimmed());
}

} // namespace AnalysisReferences
