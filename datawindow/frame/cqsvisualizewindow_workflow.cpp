// The data window as a workflow drives it: the Analyze step and its results dialog.
// The Import and Measure steps live with the File commands.
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "core/outputrefusal.h"
#include "core/qstables.h"
#include "core/reportname.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "exchange/cgatsheadercondition.h"
#include "ui_visualizewindow.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdio>

namespace {

// The box layout below `layout` that holds `widget` directly, or null.
QBoxLayout *boxLayoutHolding(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    auto *box = qobject_cast<QBoxLayout *>(layout);
    if (box && box->indexOf(widget) >= 0)
        return box;
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout *found = boxLayoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    }
    return nullptr;
}

QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// A workflow's "source" that names nothing.
bool sourceGiven(const QString &source)
{
    return !source.isEmpty() && source.toLower() != QLatin1String("none");
}

} // namespace

const WorkflowSetting *CQSVisualizeWindow::workflowRecord(const QString &name) const
{
    if (!model || !model->dataCenter)
        return nullptr;
    for (const WorkflowSetting &entry : model->dataCenter->workflowSettings) {
        if (entry.definition == name)
            return &entry;
    }
    return nullptr;
}

void CQSVisualizeWindow::reportStepOutcome(CModel *model, StepOutcome outcome)
{
    if (model && model->workflowState)
        model->workflowState->reportStepStatus(outcome);
}

void CQSVisualizeWindow::setWorkflowStatus(StepOutcome outcome)
{
    reportStepOutcome(model, outcome);
}

void CQSVisualizeWindow::reportWorkflowFailure(const QString &text)
{
    // The engine carries the failure on; a command-line run still says why.
    if (model && model->commandLineMode)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

void CQSVisualizeWindow::setWorkflowAnalyzeStep()
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const bool commandLine = model->commandLineMode;

    setGeometry(0, 0, 1500, 800);
    update();
    hide();
    ui->mainTabwidget->setTabEnabled(2, true);
    if (!commandLine)
        ui->mainTabwidget->setCurrentIndex(2);
    analyzeMode = true;
    inWorkflow = true;
    ui->rulesLabel->hide();
    ui->analyzeSettingFolderComboBox->hide();
    ui->rulesComboBox->hide();

    currentPath = dc->measurementFilePath;
    // What the Measure (or Import) step of this run left in the window is what an
    // unattended run analyses when no measurement is named.
    const QString measuredPath = dc->measurementFilePath;
    if (commandLine) {
        const WorkflowSetting *chart = workflowRecord(QStringLiteral("Chart"));
        if (!chart || !sourceGiven(chart->source)) {
            reportWorkflowFailure(tr("The workflow names no chart to analyse; give one with --measure --chart."));
            setWorkflowStatus(StepOutcome::MissingParameter);
            return;
        }
        if (!QFileInfo::exists(chart->source)) {
            reportWorkflowFailure(tr("The chart %1 does not exist (--chart).").arg(chart->source));
            setWorkflowStatus(StepOutcome::FileMissing);
            return;
        }
        if (!OpenFile(chart->source, 0)) {
            reportWorkflowFailure(tr("Failed to load file.") + QLatin1Char(' ') + chart->source);
            setWorkflowStatus(StepOutcome::FileMissing);
            return;
        }
    } else if (!OpenFile(currentPath, FileKinds::isPackage(currentPath) ? 7 : 6)) {
        reportWorkflowFailure(tr("Failed to load file.") + QLatin1Char(' ') + currentPath);
        setWorkflowStatus(StepOutcome::FileMissing);
        return;
    }

    const WorkflowSetting *record = workflowRecord(QStringLiteral("AnalyzeSetting"));
    if (!record) {
        reportWorkflowFailure(tr("The workflow has no analysis setting; give one with --analyze --analyzesetting."));
        setWorkflowStatus(StepOutcome::MissingParameter);
        return;
    }
    if (!QFileInfo(record->setting).isFile()) {
        // No setting named is a missing parameter; one named but not there a missing
        // file.
        if (record->setting.isEmpty() || record->setting.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
            reportWorkflowFailure(tr("The workflow has no analysis setting; give one with --analyze --analyzesetting."));
            setWorkflowStatus(StepOutcome::MissingParameter);
        } else {
            reportWorkflowFailure(tr("The analysis setting %1 does not exist (--analyzesetting).").arg(record->setting));
            setWorkflowStatus(StepOutcome::FileMissing);
        }
        return;
    }
    if (commandLine) {
        // Only a source left empty falls back; "none" says there is none.
        QString source = record->source;
        if (source.isEmpty() && QFileInfo(measuredPath).isFile())
            source = measuredPath;
        if (!sourceGiven(source)) {
            reportWorkflowFailure(tr("The workflow names no measurement to analyse; give one with --analyzesource."));
            setWorkflowStatus(StepOutcome::MissingParameter);
            return;
        }
        if (!QFileInfo::exists(source)) {
            reportWorkflowFailure(tr("The measurement %1 does not exist (--analyzesource).").arg(source));
            setWorkflowStatus(StepOutcome::FileMissing);
            return;
        }
        // A package (what a Measure step saves) holds its chart and its measurement:
        // it is opened whole, as the data list opens it, not loaded into the chart.
        const bool package = FileKinds::isPackage(source);
        // Exchanged measurements (CGATS of any suffix) carry their condition in the
        // header only; with nobody to ask, the header decides or the step ends.
        const bool exchanged = !FileKinds::isMeasurement(source) && !FileKinds::isProfile(source);
        if (exchanged) {
            const CgatsHeaderCondition named = readCgatsHeaderCondition(source);
            if (named.condition.isEmpty()) {
                reportWorkflowFailure(tr("The measurement file %1 does not name the condition it was measured under; "
                                         "its header lacks %2.")
                                          .arg(fileNameOf(source), named.missing.join(QStringLiteral(", "))));
                setWorkflowStatus(StepOutcome::MissingParameter);
                return;
            }
            // CGATS reads L*a*b* as D50 and 2 degrees where the header names no other.
            displayCondition[0] = dc->parameterIndex(QStringLiteral("MeasurementCondition"), named.condition);
            displayCondition[1] = dc->parameterIndex(QStringLiteral("ObserverIlluminant"),
                                                     named.illuminant.isEmpty() ? QStringLiteral("D50") : named.illuminant);
            displayCondition[2] = dc->parameterIndex(QStringLiteral("Observer"),
                                                     named.observer.isEmpty() ? QStringLiteral("2") : named.observer);
            importConditionChosen = true;
        }
        const bool loaded = package ? OpenFile(source, 7) : loadMeasurementFile(source) == 0;
        importConditionChosen = false;
        if (!loaded) {
            // Said with the reason a file does not fit the chart just measured or named.
            const WorkflowSetting *chart = workflowRecord(QStringLiteral("Chart"));
            const QString reason = package ? QString() : loadFailureReason;
            if (reason.isEmpty() || !chart)
                reportWorkflowFailure(tr("Failed to load file.") + QLatin1Char(' ') + source);
            else
                reportWorkflowFailure(tr("The measurement %1 does not fit the chart %2 (%3 patches): %4")
                                          .arg(source, fileNameOf(chart->source))
                                          .arg(dc->chart.chartPatchCount)
                                          .arg(reason));
            setWorkflowStatus(StepOutcome::FileMissing);
            return;
        }
        // The list's headers carry the loaded file's condition, which the analysis
        // compares with its setting's; a window shows them as the file opens.
        if (!package)
            fillListHeaders();
    }

    ui->analyseTableWidget->clearContents();
    model->analyze->clearOutcome();
    applyWorkflowAnalyzeSetting(record->setting);
    inWorkflow = false;
    if (commandLine) {
        finishCommandLineAnalysis(*record);
        return;
    }
    // A refused analysis has said why as it was refused; an empty results dialog would
    // pass the step as done.
    if (!analysisShown()) {
        reportWorkflowFailure(tr("The analysis did not run; no report was written."));
        setWorkflowStatus(StepOutcome::MissingParameter);
        return;
    }

    const QString measurementName = fileNameOf(commandLine ? record->source : dc->measurementFilePath);
    // The setting as the report names it: its name in the chosen language, the file's
    // name only where the setting has none.
    const QString settingName = dc->analysisRule.name.trimmed();
    QDialog *dialog =
        buildAnalyzeResultsDialog(measurementName, settingName.isEmpty() ? fileNameOf(record->setting) : settingName);
    analyzeResultsDialog = dialog;
    setWorkflowStatus(StepOutcome::Done);
    dialog->show();

    const int type = dc->measurement.deviceType;
    if (isI1ProFamilyDevice(type)) {
        if (!i1ProConditionsOf(type).contains(ui->measCondAnalyzeComboBox->currentIndex())) {
            const QString text = tr("The measurement condition of analyze setting is different from the measurement data.");
            if (commandLine) {
                std::fprintf(stderr, "%s\n", qPrintable(text));
            } else {
                QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok);
                box.setObjectName(QStringLiteral("analyzeConditionWarning"));
                box.exec();
            }
        }
    }

    hide();
    if (analyzeResultsDialog) {
        // The picture of the results for the label; a failed write costs the label only.
        const QString picture = dc->tempPath() + QStringLiteral("/Label.jpg");
        if (!analyzeResultsDialog->grab().save(picture))
            reportWorkflowFailure(tr("Failed to save the file.") + QLatin1Char(' ') + picture);
    }
}

void CQSVisualizeWindow::finishCommandLineAnalysis(const WorkflowSetting &record)
{
    // Nobody reads a results dialog on the command line: the report is what remains.
    // The reasons of a refused analysis have gone to stderr as it was refused.
    if (!analysisShown()) {
        reportWorkflowFailure(tr("The analysis did not run; no report was written."));
        setWorkflowStatus(StepOutcome::MissingParameter);
        return;
    }
    const QString name = record.fileName.trimmed();
    QString path;
    if (!name.isEmpty() && name.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0) {
        // The report's folder is made when missing, as the profiler makes its own.
        const OutputRefusal::Refusal refusal =
            OutputRefusal::report(name, record.location, OutputRefusal::Folder::Make, model->dataCenter->workingFolder);
        if (!refusal.isEmpty()) {
            reportWorkflowFailure(refusal.text);
            setWorkflowStatus(refusal.status);
            return;
        }
        path = reportPath(record.location, name);
    } else {
        path = reportFileName(model->report->proposedFile(QStringLiteral("_Report")));
    }
    const QString pictures = writeReportPictures();
    if (!pictures.isEmpty()) {
        reportWorkflowFailure(pictures);
        setWorkflowStatus(StepOutcome::FileMissing);
        return;
    }
    if (model->report->writeReport(path, this) != CQSReport::Written) {
        reportWorkflowFailure(model->report->lastError);
        // A report that cannot be written is a file that cannot be saved.
        setWorkflowStatus(StepOutcome::FileMissing);
        return;
    }
    setWorkflowStatus(StepOutcome::Done);
    // The step ends as the results dialog's Ok ends it, once the engine has returned
    // from starting it.
    QTimer::singleShot(0, this, [this] { ModuleCloseWindow(); });
}

void CQSVisualizeWindow::applyWorkflowAnalyzeSetting(const QString &settingPath)
{
    // The setting's folder becomes the tab's, so that its references are found where
    // a user choosing it would find them.
    const QString folder = QFileInfo(settingPath).absoluteDir().dirName();
    QComboBox *folders = ui->analyzeSettingFolderComboBox;
    if (folders->currentText() != folder) {
        int index = folders->findText(folder);
        if (index < 0) {
            folders->addItem(folder, QFileInfo(settingPath).absolutePath());
            index = folders->count() - 1;
        }
        folders->setCurrentIndex(index);
        fillAnalyzeSettings();
    }
    QComboBox *rules = ui->rulesComboBox;
    const QString absolute = QFileInfo(settingPath).absoluteFilePath();
    int index = -1;
    for (int i = 0; i < rules->count() && index < 0; ++i) {
        if (QFileInfo(rules->itemData(i).toString()).absoluteFilePath() == absolute)
            index = i;
    }
    if (index < 0) {
        rules->addItem(QFileInfo(settingPath).completeBaseName(), absolute);
        index = rules->count() - 1;
    }
    rules->setCurrentIndex(index);
    rulesComboActivated(index);
}

QDialog *CQSVisualizeWindow::buildAnalyzeResultsDialog(const QString &measurementName, const QString &criteriaName)
{
    auto *dialog = new QDialog(nullptr, Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint
                                            | Qt::CustomizeWindowHint);
    dialog->setObjectName(QStringLiteral("AnalyzeResults"));
    dialog->setWindowTitle(tr("Analyze Results"));
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dialog->setMinimumSize(740, 248);
    dialog->setMaximumSize(1550, 1550);
    dialog->resize(900, 817);

    auto *layout = new QVBoxLayout(dialog);
    auto *statusRow = new QHBoxLayout;
    auto *statusText = new QLabel(QStringLiteral("<P><b><i><FONT COLOR='#505050' FONT SIZE = 25>")
                                      + QStringLiteral("       STATUS:") + QStringLiteral("</i></b></P></br>"),
                                  dialog);
    statusText->setObjectName(QStringLiteral("statusTextLabel"));
    auto *statusPicture = new QLabel(dialog);
    statusPicture->setObjectName(QStringLiteral("statusImageLabel"));
    const QPixmap shown = ui->statusImageLabel->pixmap(Qt::ReturnByValue);
    if (!shown.isNull())
        statusPicture->setPixmap(shown);
    statusRow->addWidget(statusText);
    statusRow->addWidget(statusPicture);
    statusRow->addStretch();
    layout->addLayout(statusRow);

    auto *measurement = new QLabel(tr("Measurement File: ") + QLatin1Char(' ') + measurementName, dialog);
    measurement->setObjectName(QStringLiteral("measurementFileLabel"));
    layout->addWidget(measurement);
    auto *criteria = new QLabel(tr("Criteria Name: ") + QLatin1Char(' ') + criteriaName, dialog);
    criteria->setObjectName(QStringLiteral("criteriaNameLabel"));
    layout->addWidget(criteria);

    // The table itself moves over; it goes back to the tab when the dialog goes.
    QTableWidget *table = ui->analyseTableWidget;
    if (!analyseTableHome) {
        analyseTableHome = boxLayoutHolding(table->parentWidget() ? table->parentWidget()->layout() : nullptr, table);
        analyseTableIndex = analyseTableHome ? analyseTableHome->indexOf(table) : -1;
    }
    layout->addWidget(table);

    auto *buttons = new QHBoxLayout;
    auto *label = new QPushButton(tr("Label"), dialog);
    label->setObjectName(QStringLiteral("labelButton"));
    auto *report = new QPushButton(tr("Report"), dialog);
    report->setObjectName(QStringLiteral("reportButton"));
    auto *newMeasurement = new QPushButton(tr("New Measurement"), dialog);
    newMeasurement->setObjectName(QStringLiteral("newMeasurementButton"));
    newMeasurement->setMaximumSize(125, 22);
    newMeasurement->hide();
    auto *ok = new QPushButton(tr("Ok"), dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setMaximumSize(115, 22);
    buttons->addWidget(label);
    buttons->addWidget(report);
    buttons->addStretch();
    buttons->addWidget(newMeasurement);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    // The label and report commands are the report's, as on the Analyze tab.
    connect(label, &QPushButton::clicked, this, &CQSVisualizeWindow::actionSummaryLabel);
    connect(report, &QPushButton::clicked, this, &CQSVisualizeWindow::actionSummaryReport);
    connect(ok, &QPushButton::clicked, this, [this] { ModuleCloseWindow(); });
    connect(dialog, &QDialog::rejected, this, [this] { ModuleCloseWindow(); });
    return dialog;
}

void CQSVisualizeWindow::releaseAnalyzeResultsDialog()
{
    QDialog *dialog = analyzeResultsDialog;
    if (!dialog)
        return;
    analyzeResultsDialog = nullptr;
    // Its own close must not come back here as a second module close.
    disconnect(dialog, nullptr, this, nullptr);
    // The tab's table lives on with the window; only the dialog goes.
    QTableWidget *table = ui->analyseTableWidget;
    if (table->window() == dialog) {
        if (analyseTableHome)
            analyseTableHome->insertWidget(qMax(0, analyseTableIndex), table);
        else
            table->setParent(ui->analyzeScrollContents);
    }
    dialog->close();
    dialog->deleteLater();
}
