#include "core/outputrefusal.h"

#include "core/filenames.h"
#include "core/measurementrecord.h"
#include "core/outputfolder.h"
#include "core/reportname.h"

#include <QCoreApplication>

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

Refusal exportFile(const QString &name, const QString &folder, Folder how, const QString &workingFolder)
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
    const QString problem = folderProblem(OutputFolder::problem(folder), folder, how, workingFolder);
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
    const bool unnamed = given.isEmpty() || given.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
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
    const QString problem = OutputFolder::problem(folder);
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

} // namespace OutputRefusal
