// Module steps: the modules a workflow opens, the chart catalogue and the setting scan.
#include "workflow/cqsworkflow.h"

#include "colour/analysisloader.h"
#include "core/analysisreferences.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/maybeencryptedfile.h"
#include "core/measurementrecord.h"
#include "core/outputfolder.h"
#include "core/outputrefusal.h"
#include "datafile/ciodatafile.h"
#include "exchange/exportedfiles.h"
#include "platform/files/xmlentities.h"
#include "widgets/savefailedmessage.h"
#include "workflow/cqsworkflowwindow.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTimer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>

// Catalogue counts come from a file: they bound nothing by themselves, the groups
// the file holds do.
static constexpr int maxCatalogueEntries = 10000;

void CQSWorkflow::hideWindow()
{
    if (window && !window->isHidden())
        window->hide();
}

void CQSWorkflow::takeOverClose(ModuleObject *module)
{
    if (!module)
        return;
    QObject::disconnect(module, &ModuleObject::CloseModuleWindow, moduleShell(model), &ModuleShell::moduleWindowClosed);
    connect(module, &ModuleObject::CloseModuleWindow, this, &CQSWorkflow::SubModuleClose, Qt::UniqueConnection);
}

void CQSWorkflow::releaseClose(ModuleObject *module)
{
    if (module)
        QObject::disconnect(module, &ModuleObject::CloseModuleWindow, this, &CQSWorkflow::SubModuleClose);
}

void CQSWorkflow::releaseMeasureClose()
{
    if (modules.measure)
        releaseClose(modules.measure->moduleObject());
}

// A module step that cannot start ends a command-line run (nobody would ever answer
// it); interactively the page stays and says why.
static void cannotStart(CQSWorkflow *workflow, const QString &message)
{
    workflow->report(message);
    if (workflow->model->commandLineMode) {
        workflow->reportStepStatus(StepOutcome::MissingParameter);
        workflow->ModuleCloseWindow(false);
    }
}

void CQSWorkflow::dataStepFailed()
{
    if (model->commandLineMode) {
        if (!steps.isEmpty())
            ModuleCloseWindow(false);
        return;
    }
    // The data window stays hidden after a file it could not load; without the
    // workflow's own window nothing would be left on screen to go Back or Cancel with.
    if (window) {
        window->show();
        window->raise();
    }
    report(failureText(status));
}

void CQSWorkflow::passChoiceInCli(const QString &what)
{
    if (!model->commandLineMode || !currentStep)
        return;
    if (currentStep->texts.isEmpty()) {
        report(tr("The workflow step %1 has nothing to choose from (%2).").arg(currentIndex + 1).arg(what));
        status = StepOutcome::MissingParameter;
        ModuleCloseWindow(false);
        return;
    }
    status = StepOutcome::Done;
    startPressed();
}

bool CQSWorkflow::endsForMissingOptions(int from)
{
    const auto unset = WorkflowSetting::isUnset;
    // A page between here and the step that sets the record up in its own way.
    auto filledOnTheWay = [this, from](int to, const QString &definition) {
        for (int i = from + 1; i < to && i < steps.size(); ++i) {
            if (steps.at(i).type != QLatin1String("Module") && steps.at(i).definition == definition)
                return true;
        }
        return false;
    };
    // The measurement a Measure step of this run stores under --measurename: named as a
    // source, it is there only once the run has measured. Only the very file the save
    // writes counts (by any path to it): the later step opens the name as given, and a
    // name that merely looks alike would pass here and fail after the measuring.
    auto measuredName = [this](const QString &source) {
        const WorkflowSetting *chart = record(QStringLiteral("Chart"));
        const QString name = chart ? chart->fileName.trimmed() : QString();
        if (WorkflowSetting::isUnset(name) || !FileNames::isBareName(name) || WorkflowSetting::isUnset(chart->source))
            return false;
        return OutputRefusal::sameFile(source, MeasurementRecord::namedPackage(chart->source, name));
    };
    // The files an Export step of this run writes before a later step reads one of them.
    QStringList exportedBefore;
    auto exportedName = [&exportedBefore](const QString &source) {
        return std::any_of(exportedBefore.cbegin(), exportedBefore.cend(),
                           [&source](const QString &file) { return OutputRefusal::sameFile(source, file); });
    };
    QString problem = optionWithoutStep();
    StepOutcome outcome = StepOutcome::MissingParameter;
    bool measuredBefore = false;
    bool chartChosen = false;
    for (int i = qMax(0, from); i < steps.size() && problem.isEmpty(); ++i) {
        const WorkflowStep &step = steps.at(i);
        if (step.type != QLatin1String("Module") || step.modules.isEmpty())
            continue;
        const QString &module = step.modules.first();
        if (module == QLatin1String("Chart")) {
            // The catalogue step puts the chart it names in the record's place.
            chartChosen = true;
        } else if (module == QLatin1String("Measure") && !measuredBefore && !chartChosen) {
            const WorkflowSetting *r = record(QStringLiteral("Chart"));
            const QString source = r ? r->source : QString();
            const QFileInfo chart(source);
            // The step measures a chart and its Analyze opens that very chart: a catalogue
            // or a folder names several, and only a step of the script chooses among them.
            // (A chart that is missing is named by the Measure step itself.)
            if (!unset(source) && (chart.isDir() || FileKinds::hasSuffix(source, QLatin1String(".cds")))) {
                problem = tr("%1 is a chart catalogue or folder, not a chart, and this workflow has no step that "
                             "chooses a chart from it; give the chart file (.cdx) with --chart.")
                              .arg(source);
            } else if (r && chart.isFile()) {
                problem = measurementTargetProblem(*r, &outcome);
            }
        }
        if (module == QLatin1String("Export")) {
            const WorkflowSetting *r = record(QStringLiteral("DataExportSetting"));
            CIODataFile *files = model->dataCenter->dataFile;
            if (r && files && r->location != QLatin1String("$Memory"))
                exportedBefore += ExportedFiles::forSetting(*files, r->location + QLatin1Char('/') + r->fileName, r->setting);
        }
        if (module == QLatin1String("Measure") || module == QLatin1String("Import")) {
            measuredBefore = true;
        } else if (module == QLatin1String("Export") && !filledOnTheWay(i, QStringLiteral("DataExportSetting"))) {
            problem = exportProblem(record(QStringLiteral("DataExportSetting")), &outcome);
        } else if (module == QLatin1String("Analyze") && !filledOnTheWay(i, QStringLiteral("AnalyzeSetting"))) {
            const WorkflowSetting *r = record(QStringLiteral("AnalyzeSetting"));
            // Read for the check alone: the store keeps the rule it holds.
            const AnalysisSettingFile setting = r && !unset(r->setting)
                                                    ? readAnalysisSetting(r->setting, model->languageCode().toUpper())
                                                    : AnalysisSettingFile();
            if (!r || unset(r->setting)) {
                problem = tr("The workflow has no analysis setting; give one with --analyze --analyzesetting.");
            } else if (!QFileInfo(r->setting).isFile()) {
                problem = tr("The analysis setting %1 does not exist (--analyzesetting).").arg(r->setting);
                outcome = StepOutcome::FileMissing;
            } else if (setting.englishName.trimmed().isEmpty()) {
                problem = tr("The analysis setting %1 cannot be read as one (--analyzesetting).").arg(r->setting);
                outcome = StepOutcome::FileMissing;
            } else if (const QString missing = missingReference(*r, setting); !missing.isEmpty()) {
                problem = tr("The analysis setting %1 names the reference %2, which cannot be found (--analyzesetting).")
                              .arg(r->setting, missing);
                outcome = StepOutcome::FileMissing;
            } else if (unset(r->source) && !(r->source.isEmpty() && measuredBefore)) {
                // Only a source left empty falls back to what this run measures.
                problem = tr("The workflow names no measurement to analyse; give one with --analyzesource.");
            } else if (!unset(r->source) && !QFileInfo::exists(r->source)
                       && !(measuredBefore && measuredName(r->source))) {
                problem = tr("The measurement %1 does not exist (--analyzesource).").arg(r->source);
                outcome = StepOutcome::FileMissing;
            } else if (const QString empty = emptyOption(*r); !empty.isEmpty()) {
                // An empty name would put the report beside the measurement, an empty
                // folder would be passed over: neither is what was asked.
                problem = empty;
            } else if (!unset(r->fileName)) {
                // The report's folder is made when missing: below a file it cannot be.
                const OutputRefusal::Refusal refusal = OutputRefusal::report(r->fileName.trimmed(), r->location);
                if (!refusal.isEmpty()) {
                    problem = refusal.text;
                    outcome = refusal.status;
                }
            }
        } else if (module == QLatin1String("Profiler") && !filledOnTheWay(i, QStringLiteral("ProfilerSetting"))) {
            // What the profile is built from and where it goes are known before anything
            // is measured for it, judged in the order the step judges them.
            const WorkflowSetting *r = record(QStringLiteral("ProfilerSetting"));
            // Data this run writes first (its measurement, an export of it) is not there yet.
            const bool made = r && ((measuredBefore && measuredName(r->source)) || exportedName(r->source));
            OutputRefusal::Refusal refusal =
                OutputRefusal::profilerInputs(r ? r->setting : QString(), r ? r->source : QString(), made);
            if (refusal.isEmpty() && r)
                refusal = OutputRefusal::profile(r->fileName, r->location);
            if (!refusal.isEmpty()) {
                problem = refusal.text;
                outcome = refusal.status;
            }
        }
    }
    if (problem.isEmpty())
        return false;
    report(problem);
    reportStepStatus(outcome);
    ModuleCloseWindow(false);
    return true;
}

QString CQSWorkflow::emptyOption(const WorkflowSetting &r) const
{
    // The options whose empty value would silently mean "as if not given".
    static const struct
    {
        const char *definition;
        int field; // as in ScriptChoice::fields
        const char *option;
        const char *wanted;
    } options[] = {
        {"Chart", 3, "--measurename", QT_TR_NOOP("a file name")},
        {"AnalyzeSetting", 3, "--reportname", QT_TR_NOOP("a file name")},
        {"AnalyzeSetting", 4, "--reportlocation", QT_TR_NOOP("a folder")},
    };
    const QSet<int> given = commandLineFields.value(r.definition);
    const QString values[5] = {r.setting, r.sourceReference, r.source, r.fileName, r.location};
    for (const auto &option : options) {
        if (r.definition == QLatin1String(option.definition) && given.contains(option.field)
            && values[option.field].trimmed().isEmpty())
            return tr("%1 is given without a value; it needs %2.").arg(QLatin1String(option.option), tr(option.wanted));
    }
    return QString();
}

QString CQSWorkflow::measurementTargetProblem(const WorkflowSetting &chart, StepOutcome *outcome) const
{
    constexpr int fileNameField = 3; // as in ScriptChoice::fields
    const bool named = commandLineFields.value(chart.definition).contains(fileNameField);
    if (const QString empty = emptyOption(chart); !empty.isEmpty()) {
        *outcome = StepOutcome::MissingParameter;
        return empty;
    }
    // Taken as the save takes it (package()).
    const QString &name = chart.fileName;
    const bool unnamed = name.isEmpty() || name.toLower() == QLatin1String("none");
    const QString option = named ? QStringLiteral(" (--measurename)") : QString();
    // The name the save takes: a bare name as given, otherwise the chart's next number.
    QString target;
    if (!unnamed && FileNames::isBareName(name)) {
        target = MeasurementRecord::namedPackage(chart.source, name);
    } else if (!unnamed && named) {
        *outcome = StepOutcome::MissingParameter;
        return tr("The measurement cannot be saved as %1: %2%3.")
            .arg(name, MeasurementRecord::nameProblem(name), option);
    } else {
        const QString stem = MeasurementRecord::freeNumberedStem(QFileInfo(chart.source).absolutePath(),
                                                                 MeasurementRecord::packageBase(chart.source));
        if (stem.isEmpty())
            return QString(); // the save names the base whose numbers are taken
        target = stem + QStringLiteral(".qn2");
    }
    const QString why = OutputFolder::fileProblem(target);
    if (why.isEmpty())
        return QString();
    *outcome = StepOutcome::FileMissing;
    return tr("The measurement cannot be saved as %1: %2%3.").arg(target, why, option);
}

QString CQSWorkflow::optionWithoutStep() const
{
    // A step of another script may be the one that uses them: only a script that runs
    // no other is judged.
    bool exporting = false;
    bool profiling = false;
    for (const WorkflowStep &step : steps) {
        if (step.type == QLatin1String("Script"))
            return QString();
        const QString module = step.modules.value(0);
        exporting = exporting || (step.type == QLatin1String("Module") && module == QLatin1String("Export"));
        profiling = profiling || (step.type == QLatin1String("Module") && module == QLatin1String("Profiler"));
    }
    const QStringList arguments = model->arguments ? *model->arguments : QStringList();
    for (const QString &argument : arguments) {
        const QString option = argument.toLower();
        if (!exporting && option.startsWith(QLatin1String("--export")))
            return tr("%1 is given, but the workflow has no Export step that would use it.").arg(argument);
        if (!profiling
            && (option.startsWith(QLatin1String("--profile")) || option == QLatin1String("--refprofile")
                || option == QLatin1String("--srcprofile") || option == QLatin1String("--dstprofile")))
            return tr("%1 is given, but the workflow has no Profiler step that would use it.").arg(argument);
    }
    return QString();
}

QString CQSWorkflow::exportProblem(const WorkflowSetting *r, StepOutcome *outcome, OutputRefusal::Folder how) const
{
    *outcome = StepOutcome::MissingParameter;
    if (!r || WorkflowSetting::isUnset(r->setting))
        return tr("The workflow has no export setting; give one with --export --exportsetting.");
    // The data-file engine itself: the store's forwarder lives above the modules.
    CIODataFile *files = model->dataCenter->dataFile;
    const QString settingProblem = files ? files->exportSettingProblem(r->setting) : QString();
    if (!settingProblem.isEmpty()) {
        *outcome = StepOutcome::FileMissing;
        return settingProblem;
    }
    if (r->location == QLatin1String("$Memory"))
        return QString();
    // The files themselves, named as the step exports them.
    const QStringList written =
        files ? ExportedFiles::forSetting(*files, r->location + QLatin1Char('/') + r->fileName, r->setting)
              : QStringList();
    const OutputRefusal::Refusal refusal =
        OutputRefusal::exportFile(r->fileName, r->location, how, model->dataCenter->workingFolder, written);
    if (!refusal.isEmpty())
        *outcome = refusal.status;
    return refusal.text;
}

QString CQSWorkflow::missingReference(const WorkflowSetting &r, const AnalysisSettingFile &setting) const
{
    if (!setting.readable || !setting.accepted)
        return QString(); // refused as no setting before this
    const AnalysisRule &rule = setting.rule;
    const QString folder = QFileInfo(QFileInfo(r.setting).absolutePath()).fileName();
    const bool referenceGiven = !r.sourceReference.trimmed().isEmpty()
                                && r.sourceReference.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0;
    for (int i = 0; i < rule.referenceFiles.size(); ++i) {
        const QString name = rule.referenceFiles.at(i).trimmed();
        const QString type = rule.referenceTypes.value(i);
        // Made from the measurement, or an export setting's values: no file to find.
        if (name.isEmpty() || FileKinds::hasSuffix(name, QLatin1String(".calc"))
            || type.contains(QLatin1String("ReferenceCreation")) || type.contains(QLatin1String("Measurement_ExportSetting")))
            continue;
        if (AnalysisReferences::ruleFile(model->dataCenter->workingFolder, folder, r.setting, rule, i,
                                         r.sourceReference)
                .isEmpty())
            return i == 0 && referenceGiven ? r.sourceReference : name;
    }
    return QString();
}

void CQSWorkflow::runModuleStep()
{
    if (!currentStep)
        return;
    status = StepOutcome::Running;
    moduleRunning = true;
    const QString module = currentStep->modules.value(0);
    QObject *moduleObject = nullptr;

    if (module == QLatin1String("PatchSmith")) {
        const QString program = model->resourcesPath + QStringLiteral("/TZ Patchsmith.exe");
        if (process) {
            process->disconnect(this);
            process->deleteLater();
        }
        process = new QProcess(this);
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                &CQSWorkflow::processFinished);
        connect(process, &QProcess::errorOccurred, this, &CQSWorkflow::processFailed);
        if (!QFileInfo(program).isExecutable()) {
            // Announced through the process's own failure path, after this step has
            // been set up, as a start that fails later would be.
            QTimer::singleShot(0, process, [this] { processFailed(QProcess::FailedToStart); });
            return;
        }
        process->start(program, QStringList(), QIODevice::ReadWrite);
        return;
    }
    // An unattended run measures only once it has every option it will need after.
    if (model->commandLineMode && (module == QLatin1String("Device") || module == QLatin1String("Measure"))
        && endsForMissingOptions(currentIndex))
        return;
    if (module == QLatin1String("Device")) {
        WorkflowMeasureSteps *measure = modules.measure;
        if (!measure || measure->CreateModuleWindow() != 0) {
            cannotStart(this, tr("The instrument window cannot be opened."));
            return;
        }
        hideWindow();
        takeOverClose(measure->moduleObject());
        if (ModuleObject *module = measure->moduleObject())
            connect(module, &ModuleObject::CloseSubWindow, this, &CQSWorkflow::SubModuleClose, Qt::UniqueConnection);
        measure->setDeviceModeOnly();
        applyStepSelection();
        return;
    }
    if (module == QLatin1String("Profiler")) {
        WorkflowProfilerSteps *profiler = modules.profiler;
        if (!profiler || profiler->CreateModuleWindow() != 0) {
            cannotStart(this, tr("The profiler cannot be opened."));
            return;
        }
        hideWindow();
        takeOverClose(profiler->moduleObject());
        if (!profiler->workflowProfilingStep())
            cannotStart(this, tr("The profiler cannot run the workflow step."));
        else if (status != StepOutcome::Done && model->commandLineMode && !steps.isEmpty())
            ModuleCloseWindow(false);
        return;
    }
    if (module == QLatin1String("Measure")) {
        hideWindow();
        QCoreApplication::processEvents();
        WorkflowMeasureSteps *measure = modules.measure;
        WorkflowDataWindowSteps *data = modules.dataWindow;
        // The data module's own link to the main window (made again each time its window
        // opens) needs no cut here: the hand-over takes the data window's close away from
        // the data module, so nothing reaches the main window through it in this step.
        if (measure && measure->moduleObject())
            connect(measure->moduleObject(), &ModuleObject::CloseModuleWindow, this, &CQSWorkflow::SubModuleClose,
                    Qt::UniqueConnection);
        if (!measure || !measure->hasInstrumentWindow()) {
            cannotStart(this, tr("No instrument is ready for the measurement."));
            return;
        }
        // Lost after the Device step (its cable pulled): nothing would ever be measured.
        if (!measure->instrumentConnected()) {
            cannotStart(this, tr("The instrument was disconnected before the measurement started; the run ends."));
            return;
        }
        measure->actionOkTriggered();
        if (!data || !data->setWorkflowMeasureStep())
            status = StepOutcome::MissingParameter;
        // Lost while the chart opened: the instrument is asked once the chart is open, and
        // a loss ends the step as one heard during the measurement does.
        else if (!isStepFailure(status))
            (void)measure->instrumentConnected();
        if (isStepFailure(status) && model->commandLineMode && !steps.isEmpty())
            ModuleCloseWindow(false);
        return;
    }
    if (module == QLatin1String("Import") || module == QLatin1String("Visualize")
        || module == QLatin1String("Analyze")) {
        WorkflowDataWindowSteps *data = modules.dataWindow;
        if (!data || data->CreateModuleWindow() != 0) {
            cannotStart(this, tr("The data window cannot be opened."));
            return;
        }
        if (module == QLatin1String("Import")) {
            takeOverClose(data->moduleObject());
            // The file step's own outcome stands: a missing record or file must not
            // read as a loaded measurement.
            if (!data->setWorkflowFileStep())
                status = StepOutcome::MissingParameter;
            else if (status == StepOutcome::Running)
                status = StepOutcome::Done;
            if (isStepFailure(status))
                dataStepFailed();
            return;
        }
        hideWindow();
        takeOverClose(data->moduleObject());
        if (module == QLatin1String("Visualize")) {
            status = StepOutcome::Done;
            // The data window is there to be looked at; a command-line run has nobody
            // to look and close it, so it goes past.
            if (model->commandLineMode) {
                releaseClose(data->moduleObject());
                startPressed();
            }
            return;
        }
        if (!data->setWorkflowAnalyzeStep())
            status = StepOutcome::MissingParameter;
        hideWindow();
        if (isStepFailure(status))
            dataStepFailed();
        return;
    }
    if (module == QLatin1String("Export")) {
        const WorkflowSetting *r = record(QStringLiteral("DataExportSetting"));
        StepOutcome failure = StepOutcome::FileMissing;
        // A missing export folder is made, as the report's and the profile's are, once
        // the setting is known to export through.
        const QString problem = exportProblem(r, &failure, OutputRefusal::Folder::Make);
        // Without a setting there is nothing to export through: as without the record.
        if (!r || WorkflowSetting::isUnset(r->setting)) {
            cannotStart(this, problem);
            return;
        }
        const bool toMemory = r->location == QLatin1String("$Memory");
        CIODataFile *files = model->dataCenter->dataFile;
        if (!problem.isEmpty()) {
            status = failure;
            report(problem);
            if (model->commandLineMode)
                ModuleCloseWindow(false);
            else {
                moduleRunning = false;
                showSaveFailedMessage();
            }
            return;
        }
        const int result = files ? files->exportData(r->location + QLatin1Char('/') + r->fileName, r->setting, 0,
                                                     toMemory ? 1 : 0)
                                 : 70021;
        if (result != 0) {
            // A failed export is no finished step: the workflow stops here.
            status = StepOutcome::FileMissing;
            // The file and the reason, where the exporter knows it (a failed save names
            // the very file it could not write).
            const QString shown = toMemory ? r->setting : r->location + QLatin1Char('/') + r->fileName;
            const QString reason = files ? files->lastExchangeError : QString();
            report(tr("Failed to save the file.") + QStringLiteral(" (%1) ").arg(result)
                   + (reason.isEmpty()                    ? shown
                      : reason.startsWith(r->location + QLatin1Char('/')) ? reason
                                                          : shown + QStringLiteral(": ") + reason));
            if (model->commandLineMode)
                ModuleCloseWindow(false);
            else
            {
                // Said here already; the end of the run need not say it again.
                moduleRunning = false;
                showSaveFailedMessage();
            }
            return;
        }
        // Values written under their own condition instead of the setting's: said, not hidden.
        if (files && !files->exportConditionNote.isEmpty())
            report(files->exportConditionNote);
        status = StepOutcome::Done;
        startPressed();
        return;
    }
    if (module == QLatin1String("Upload")) {
        status = StepOutcome::Done;
        WorkflowCommunicationSteps *communication = modules.communication;
        const QString &definition = currentStep->definition;
        const bool calibration = definition.contains(QLatin1String("MachineCalibration"));
        const bool transfer = !calibration && definition.contains(QLatin1String("DataTransfer"));
        if (!calibration && !transfer) {
            // Neither kind of upload: nothing would ever come back to the workflow.
            report(tr("The upload step names no known upload (%1).").arg(definition));
            if (model->commandLineMode) {
                status = StepOutcome::MissingParameter;
                ModuleCloseWindow(false);
            } else if (window) {
                window->show();
            }
            return;
        }
        if (!communication) {
            cannotStart(this, tr("The upload cannot be opened."));
            return;
        }
        hideWindow();
        takeOverClose(communication->moduleObject());
        const bool opened = calibration ? communication->MachineCalibration() : communication->DataTransfer();
        if (!opened) {
            releaseClose(communication->moduleObject());
            if (window && !model->commandLineMode)
                window->show();
            cannotStart(this, tr("The upload cannot be opened."));
        }
        return;
    }
    if (module == QLatin1String("Print")) {
        const WorkflowSetting *r = record(QStringLiteral("Chart"));
        if (!r) {
            cannotStart(this, tr("The workflow names no chart."));
            return;
        }
        const QString printFile = printFileFor(r->source);
        hideWindow();
        WorkflowCommunicationSteps *communication = modules.communication;
        if (!communication || !communication->DirectPrinting(printFile)) {
            if (window && !model->commandLineMode)
                window->show();
            cannotStart(this, tr("The chart printing cannot be opened."));
            return;
        }
        if (window) {
            hideWindow();
            status = StepOutcome::Done;
            startPressed();
        }
        return;
    }
    if (module == QLatin1String("ChartType") || module == QLatin1String("ChartSize")
        || module == QLatin1String("Chart")) {
        WorkflowSetting *r = record(QStringLiteral("Chart"));
        if (!r) {
            cannotStart(this, tr("The workflow names no chart catalogue."));
            return;
        }
        const QString catalogue = r->source;
        CQSDataCenter *store = model->dataCenter;
        store->ensureSlot(1);
        WorkflowStep &step = *currentStep;
        const WorkflowStep &from = steps.at(qBound(0, step.previousIndex, stepCount - 1));
        if (module == QLatin1String("ChartType")) {
            const QStringList entries = chartInstruments(catalogue);
            const QString instrument = store->slotHeaders.at(1).instrument.toLower();
            instrumentIndex = entries.size();
            for (int i = 0; i < entries.size(); ++i) {
                if (entries.at(i).toLower().contains(instrument)) {
                    instrumentIndex = i;
                    break;
                }
            }
            step.texts = chartLayouts(catalogue, instrumentIndex);
        } else if (module == QLatin1String("ChartSize")) {
            layoutIndex = from.defaultValue.toInt();
            (void)store->setXmlFileName(catalogue); // always 0
            store->slotHeaders[1].layoutName = store->englishXmlValue(
                QStringLiteral("LayoutName"), QStringLiteral("Instrument_%1_Layout_%2").arg(instrumentIndex).arg(layoutIndex));
            step.texts = chartSizes(catalogue, instrumentIndex, layoutIndex);
        } else {
            if (!FileKinds::hasSuffix(catalogue, QLatin1String(".cds"))) {
                cannotStart(this, tr("The workflow names no chart catalogue."));
                return;
            }
            sizeIndex = from.defaultValue.toInt();
            (void)store->setXmlFileName(catalogue); // always 0
            store->slotHeaders[1].sizeName = store->englishXmlValue(
                QStringLiteral("SizeName"),
                QStringLiteral("Instrument_%1_Layout_%2_Size_%3").arg(instrumentIndex).arg(layoutIndex).arg(sizeIndex));
            step.texts = chartFiles(catalogue, instrumentIndex, layoutIndex, sizeIndex);
            showCurrent();
            if (step.texts.size() == 1) {
                r->source = catalogue.left(catalogue.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/') + step.texts.first();
                startPressed();
                return;
            }
            passChoiceInCli(tr("charts"));
            return;
        }
        if (!step.selections.isEmpty()) {
            while (step.selections.size() < step.texts.size())
                step.selections << step.selections.first();
        }
        showCurrent();
        passChoiceInCli(module == QLatin1String("ChartType") ? tr("chart layouts") : tr("chart sizes"));
        return;
    }
    if (module == QLatin1String("SettingsScan")) {
        QMap<QString, QString> found;
        for (const QString &pattern : qAsConst(currentStep->selections)) {
            const QMap<QString, QString> more = scanSettingFiles(pattern);
            for (auto it = more.cbegin(); it != more.cend(); ++it)
                found.insert(it.key(), it.value());
        }
        currentStep->texts = found.values();
        currentStep->selections = found.keys();
        showCurrent();
        passChoiceInCli(tr("setting files"));
        return;
    }
    Q_UNUSED(moduleObject)
    // A module this program does not have would leave the step waiting for ever.
    report(tr("The workflow names a module that does not exist: %1").arg(module));
    if (model->commandLineMode) {
        status = StepOutcome::MissingParameter;
        ModuleCloseWindow(false);
    }
}

QString CQSWorkflow::printFileFor(const QString &chartFile) const
{
    const QFileInfo chart(chartFile);
    const QString folder = chart.absolutePath();
    const QString attribute = CIODataFile::chartAttribute(chartFile, QStringLiteral("PrintFile"));
    if (!attribute.isEmpty()) {
        const QString candidate = folder + QLatin1Char('/') + attribute;
        const QFileInfo info(candidate);
        // The chart file names its print file: only a PDF of its own folder is taken.
        if (info.isFile() && info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0
            && info.canonicalPath() == QFileInfo(folder).canonicalFilePath())
            return candidate;
    }
    QString beside = chartFile;
    const int dot = beside.lastIndexOf(QLatin1Char('.'));
    if (dot > beside.lastIndexOf(QLatin1Char('/')))
        beside.truncate(dot);
    return beside + QStringLiteral(".pdf");
}

// ---- chart catalogue ----

QStringList CQSWorkflow::chartInstruments(const QString &catalogue)
{
    CQSDataCenter *store = model->dataCenter;
    (void)store->setXmlFileName(catalogue); // always 0
    const int count = store->xmlValue(QStringLiteral("InstrumentCount"), QStringLiteral("Data")).trimmed().toInt();
    QStringList entries;
    for (int i = 0; i < qMin(count, maxCatalogueEntries); ++i) {
        const QStringList names = store->xmlValues(QStringLiteral("Instruments"), QStringLiteral("Instrument_%1").arg(i));
        // The groups end before the count does: a count of a billion reads the groups there are.
        if (names.isEmpty() && store->xmlValue(QStringLiteral("LayoutCount"), QStringLiteral("Instrument_%1").arg(i)).isEmpty())
            break;
        entries << names;
    }
    return entries;
}

QStringList CQSWorkflow::chartLayouts(const QString &catalogue, int instrument)
{
    CQSDataCenter *store = model->dataCenter;
    (void)store->setXmlFileName(catalogue); // always 0
    const QString group = QStringLiteral("Instrument_%1").arg(instrument);
    const QStringList counts = store->xmlValues(QStringLiteral("LayoutCount"), group);
    QStringList layouts;
    if (counts.isEmpty())
        return layouts;
    const int count = counts.first().trimmed().toInt();
    for (int j = 0; j < qMin(count, maxCatalogueEntries); ++j) {
        const QString name = store->localizedXmlValue(QStringLiteral("LayoutName"), group + QStringLiteral("_Layout_%1").arg(j));
        if (name.isEmpty() && store->xmlValue(QStringLiteral("SizeCount"), group + QStringLiteral("_Layout_%1").arg(j)).isEmpty())
            break;
        layouts << name;
    }
    return layouts;
}

QStringList CQSWorkflow::chartSizes(const QString &catalogue, int instrument, int layout)
{
    CQSDataCenter *store = model->dataCenter;
    (void)store->setXmlFileName(catalogue); // always 0
    const QString group = QStringLiteral("Instrument_%1_Layout_%2").arg(instrument).arg(layout);
    const QStringList counts = store->xmlValues(QStringLiteral("SizeCount"), group);
    QStringList sizes;
    if (counts.isEmpty())
        return sizes;
    const int count = counts.first().trimmed().toInt();
    for (int k = 0; k < qMin(count, maxCatalogueEntries); ++k) {
        const QString sizeGroup = group + QStringLiteral("_Size_%1").arg(k);
        const QString name = store->localizedXmlValue(QStringLiteral("SizeName"), sizeGroup);
        if (name.isEmpty() && store->xmlValues(QStringLiteral("ChartFile"), sizeGroup).isEmpty())
            break;
        sizes << name;
    }
    return sizes;
}

QStringList CQSWorkflow::chartFiles(const QString &catalogue, int instrument, int layout, int size)
{
    CQSDataCenter *store = model->dataCenter;
    (void)store->setXmlFileName(catalogue); // always 0
    return store->xmlValues(QStringLiteral("ChartFile"),
                            QStringLiteral("Instrument_%1_Layout_%2_Size_%3").arg(instrument).arg(layout).arg(size));
}

// ---- setting scan ----

static QString settingDisplayName(const QString &path)
{
    MaybeEncryptedFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QXmlStreamReader reader(file.device());
    QString name;
    if (XmlEntities::readNextStartElement(reader) && reader.name() == QLatin1String("Data")) {
        // The first child of Data (the header) is skipped whole.
        if (XmlEntities::readNextStartElement(reader))
            reader.skipCurrentElement();
        bool inInfo = false;
        while (!reader.atEnd()) {
            XmlEntities::readNext(reader);
            if (!reader.isStartElement())
                continue;
            if (!inInfo) {
                inInfo = reader.name() == QLatin1String("Info");
            } else if (reader.name() == QLatin1String("Name")) {
                // The character data up to the first child element.
                while (!reader.atEnd()) {
                    XmlEntities::readNext(reader);
                    if (reader.isCharacters())
                        name += reader.text();
                    else
                        break;
                }
                break;
            }
        }
    }
    file.close();
    return name;
}

QMap<QString, QString> CQSWorkflow::scanSettingFiles(const QString &pattern) const
{
    QMap<QString, QString> found;
    const QString expanded = expandVariables(pattern);
    const int slash = expanded.lastIndexOf(QLatin1Char('/'));
    const QString folder = expanded.left(qMax(slash, 0));
    const QString extension = expanded.mid(expanded.lastIndexOf(QLatin1Char('.')) + 1);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return found;
    // Symbolic links are not followed: a link back up the tree would never end.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.fileName().isEmpty() || info.isSymLink())
            continue;
        if (extension != QLatin1String("*") && info.suffix() != extension)
            continue;
        const QString path = info.filePath();
        QString display = info.isFile() ? settingDisplayName(path) : QString();
        if (display.isEmpty())
            display = info.fileName();
        found.insert(path, display);
    }
    return found;
}

// ---- returns ----

void CQSWorkflow::SubModuleClose(bool quit)
{
    if (!window)
        return;
    if (!model->commandLineMode)
        window->show();
    if (quit) {
        CQSWorkflowWindow *old = window;
        old->close();
        emit CloseModuleWindow(true);
        return;
    }
    // The step is over: whichever close of its module came, neither reaches the
    // engine again.
    if (auto *source = qobject_cast<ModuleObject *>(sender())) {
        QObject::disconnect(source, &ModuleObject::CloseModuleWindow, this, &CQSWorkflow::SubModuleClose);
        QObject::disconnect(source, &ModuleObject::CloseSubWindow, this, &CQSWorkflow::SubModuleClose);
    }
    if (status == StepOutcome::Done) {
        startPressed();
        return;
    }
    if (!model->commandLineMode)
        moduleShell(model)->showMainWindow();
    ModuleCloseWindow(false);
}

void CQSWorkflow::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (model->commandLineMode) {
        // Nobody presses Next in a command-line run: the program's end moves on, and
        // a program that failed ends the run with a failure.
        if (!window || steps.isEmpty())
            return;
        if (exitStatus != QProcess::NormalExit || exitCode != 0) {
            status = StepOutcome::MissingParameter;
            ModuleCloseWindow(false);
            return;
        }
        status = StepOutcome::Done;
        startPressed();
        return;
    }
    if (currentIndex >= stepCount - 1 && window)
        window->close();
}

void CQSWorkflow::processFailed(QProcess::ProcessError error)
{
    // Only a program that never ran is handled here; one that ran reports through
    // finished.
    if (error != QProcess::FailedToStart)
        return;
    report(tr("The chart-making program cannot be started: %1").arg(process ? process->errorString() : QString()));
    processFinished(-1, QProcess::CrashExit);
}
