#include "core/outputrefusal.h"

#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/maybeencryptedfile.h"
#include "core/measurementrecord.h"
#include "core/outputfolder.h"
#include "core/reportname.h"
#include "platform/files/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <cstdlib>

#include <sys/stat.h>

// The sentences are the workflow's: the check before measuring said them first, and
// their translations stand under its name.

namespace {

QString withReason(const QString &sentence, const QString &reason)
{
    return reason.isEmpty() ? sentence : sentence + QLatin1Char(' ') + reason;
}

// What stands against the folder: judged, then made when asked to and the judgement
// lets it.
QString folderProblem(const QString &judged, const QString &folder, OutputRefusal::Folder how,
                      const QString &workingFolder)
{
    if (!judged.isEmpty() || how == OutputRefusal::Folder::Judge)
        return judged;
    return OutputFolder::prepare(folder, workingFolder);
}

} // namespace

namespace OutputRefusal {

Refusal report(const QString &name, const QString &folder, Folder how, const QString &workingFolder)
{
    const bool noFolder = folder.trimmed().isEmpty();
    if (const QString nameProblem = MeasurementRecord::nameProblem(name); !nameProblem.isEmpty()) {
        return {
            noFolder
                ? QCoreApplication::translate("CQSWorkflow", "The report name %1 is no bare file name (--reportname).")
                      .arg(name)
                : withReason(QCoreApplication::translate("CQSWorkflow", "The report %1 cannot be written to %2.")
                                 .arg(name, folder),
                             nameProblem),
            StepOutcome::MissingParameter};
    }
    // Nowhere to save it, as for a folder that cannot take it.
    if (noFolder)
        return {QCoreApplication::translate(
                    "CQSWorkflow",
                    "The workflow names no folder for the report %1; give one with --analyze --reportlocation.")
                    .arg(name),
                StepOutcome::FileMissing};
    const QString problem = folderProblem(reportTargetProblem(folder, name), folder, how, workingFolder);
    if (problem.isEmpty())
        return {};
    return {withReason(
                QCoreApplication::translate("CQSWorkflow", "The report %1 cannot be written to %2.").arg(name, folder),
                problem),
            StepOutcome::FileMissing};
}

Refusal exportFile(const QString &name, const QString &folder, Folder how, const QString &workingFolder,
                   const QStringList &files)
{
    const QString bare = name.trimmed();
    const bool noFolder = folder.trimmed().isEmpty();
    if (bare.isEmpty())
        return {QCoreApplication::translate("CQSWorkflow",
                                            "The workflow names no export file; give one with --export --exportname."),
                StepOutcome::MissingParameter};
    if (!FileNames::isBareName(bare)) {
        return {noFolder ? QCoreApplication::translate("CQSWorkflow",
                                                       "The export name %1 is no bare file name (--exportname).")
                               .arg(name)
                         : QCoreApplication::translate("CQSWorkflow", "The export %1 cannot be written to %2.")
                               .arg(name, folder),
                StepOutcome::MissingParameter};
    }
    // As for a folder that cannot take the file: there is nowhere to save it.
    if (noFolder)
        return {QCoreApplication::translate(
                    "CQSWorkflow",
                    "The workflow names no folder for the export %1; give one with --export --exportlocation.")
                    .arg(name),
                StepOutcome::FileMissing};
    QString problem = folderProblem(OutputFolder::problem(folder), folder, how, workingFolder);
    // Each file the export writes, judged by the save's rule as the measurement is.
    for (int i = 0; problem.isEmpty() && i < files.size(); ++i) {
        if (!files.at(i).isEmpty())
            problem = OutputFolder::fileProblem(files.at(i));
    }
    if (problem.isEmpty())
        return {};
    return {withReason(
                QCoreApplication::translate("CQSWorkflow", "The export %1 cannot be written to %2.").arg(name, folder),
                problem),
            StepOutcome::FileMissing};
}

Refusal profile(const QString &name, const QString &folder)
{
    const QString given = name.trimmed();
    const bool unnamed = WorkflowSetting::isUnset(given);
    if (!unnamed && !FileNames::isBareName(given)) {
        return {
            folder.trimmed().isEmpty()
                ? QCoreApplication::translate("CQSWorkflow",
                                              "The profile name %1 is no bare file name (--profilename).")
                      .arg(given)
                : QCoreApplication::translate("CQSWorkflow", "The profile %1 cannot be written to %2 (--profilename).")
                      .arg(given, folder),
            StepOutcome::MissingParameter};
    }
    // The profiler step itself ends so: no place to save the profile to.
    if (folder.trimmed().isEmpty())
        return {QCoreApplication::translate(
                    "CQSWorkflow",
                    "The workflow names no folder for the profile; give one with --profiler --profilelocation."),
                StepOutcome::FileMissing};
    QString problem = OutputFolder::problem(folder);
    // The profile goes to the name as given (the command line's rule), judged by the
    // save's own rule and the name's lengths: found after the build it costs the build.
    if (problem.isEmpty() && !unnamed)
        problem = OutputFolder::fileProblem(QDir(folder).absoluteFilePath(given));
    if (problem.isEmpty())
        return {};
    return {withReason(unnamed ? QCoreApplication::translate("CQSWorkflow",
                                                             "No profile can be written to %1 (--profilelocation).")
                                     .arg(folder)
                               : QCoreApplication::translate(
                                     "CQSWorkflow", "The profile %1 cannot be written to %2 (--profilelocation).")
                                     .arg(given, folder),
                       problem),
            StepOutcome::FileMissing};
}

QString notAProfilerSetting(const QString &settingFile)
{
    return QCoreApplication::translate("CQSProfilerWindow", "%1 is not a profiler setting (--profilesetting).")
        .arg(settingFile);
}

Refusal profilerInputs(const QString &setting, const QString &data, bool dataMadeByRun)
{
    // The step's sentences, under its name: their translations stand there.
    const char *const step = "CQSProfilerWindow";
    if (WorkflowSetting::isUnset(setting))
        return {QCoreApplication::translate(
                    step, "The workflow names no profiler setting; give one with --profiler --profilesetting."),
                StepOutcome::ProfilerNotStarted};
    // The step reads the header of the setting's .ps, whichever of its files is named.
    const QString base = FileKinds::withoutSuffix(setting, {QLatin1String(".pso"), QLatin1String(".txt"), QLatin1String(".ps")});
    const QString settingFile = base + QStringLiteral(".ps");
    if (!QFileInfo(settingFile).isFile())
        return {QCoreApplication::translate(
                    step, "The profiler setting %1 has no %2 beside it; a setting is read from its .ps file.")
                    .arg(setting, QFileInfo(settingFile).fileName()),
                StepOutcome::ProfilerNotStarted};
    MaybeEncryptedFile file(settingFile);
    const bool accepted =
        file.open(QIODevice::ReadOnly | QIODevice::Text) && CQSDataCenter::readScriptHeader(file.device()).accepted;
    file.close();
    if (!accepted)
        return {notAProfilerSetting(settingFile), StepOutcome::ProfilerNotStarted};
    return profilerData(data, dataMadeByRun);
}

Refusal profilerData(const QString &data, bool dataMadeByRun)
{
    const char *const step = "CQSProfilerWindow";
    if (WorkflowSetting::isUnset(data))
        return {QCoreApplication::translate(
                    step, "The workflow names no measurement data to build from; give it with --profiler --profiledata."),
                StepOutcome::FileMissing};
    if (dataMadeByRun)
        return {};
    const QFileInfo source(data);
    if (!source.exists())
        return {QCoreApplication::translate(step, "The measurement data %1 does not exist (--profiledata).").arg(data),
                StepOutcome::FileMissing};
    // Data of another kind ends the step as data it cannot build from, named for what
    // it is: a FIFO or a device would be read forever or never.
    if (source.isDir())
        return {QCoreApplication::translate(step, "The measurement data %1 is a folder, not a file (--profiledata).")
                    .arg(data),
                StepOutcome::ProfilingFailed};
    struct stat status;
    if (!source.isFile() && ::stat(QFile::encodeName(source.absoluteFilePath()).constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode))
            return {QCoreApplication::translate(step, "The measurement data %1 is a FIFO, not a file (--profiledata).")
                        .arg(data),
                    StepOutcome::ProfilingFailed};
        if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
            return {QCoreApplication::translate(step, "The measurement data %1 is a device, not a file (--profiledata).")
                        .arg(data),
                    StepOutcome::ProfilingFailed};
    }
    if (!source.isFile())
        return {QCoreApplication::translate(step, "The measurement data %1 is no regular file (--profiledata).").arg(data),
                StepOutcome::ProfilingFailed};
    QFile readable(data);
    if (!RegularFile::open(readable, QIODevice::ReadOnly))
        return {QCoreApplication::translate(step, "The measurement data %1 cannot be read (--profiledata).").arg(data),
                StepOutcome::ProfilingFailed};
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    // The folder as the system walks it: a link, or ".." after a link, leads where the
    // link points, which a textual clean-up would not follow.
    // (QFileInfo cleans ".." as text before it resolves anything: the folder goes to
    // realpath() as written.)
    const auto resolved = [](const QString &path) {
        const int slash = path.lastIndexOf(QLatin1Char('/'));
        const QString name = path.mid(slash + 1);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
            return QString();
        QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
        if (QDir::isRelativePath(folder))
            folder = QDir::currentPath() + QLatin1Char('/') + folder;
        char real[PATH_MAX];
        const QString canonical =
            ::realpath(QFile::encodeName(folder).constData(), real) ? QFile::decodeName(real) : QDir::cleanPath(folder);
        return (canonical == QLatin1String("/") ? QString() : canonical) + QLatin1Char('/') + name;
    };
    const QString first = resolved(a);
    return !first.isEmpty() && first == resolved(b);
}

} // namespace OutputRefusal
