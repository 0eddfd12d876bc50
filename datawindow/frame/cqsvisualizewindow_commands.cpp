// The data window's File, Tools and data-list commands: the tool switch, print and
// transfer hand-offs, exports, imports, reference exports, multi-file averaging and the
// workflow's file and measure steps.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/foreignsuffix.h"
#include "core/filenames.h"
#include "core/qstables.h"
#include "core/cqsdatacenter.h"
#include "core/measurementrecord.h"
#include "core/datawindowneighbours.h"
#include "core/developermode.h"
#include "core/illuminantspectrum.h"
#include "core/measureinterfaces.h"
#include "core/modulelauncher.h"
#include "core/outputfolder.h"
#include "widgets/desktopopener.h"
#include "widgets/savefailedmessage.h"
#include "datafile/ciodatafile.h"
#include "datafile/datafilecodes.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsexportreferencedialog.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/windowprompts.h"
#include "exchange/cgatsmeasurementcondition.h"
#include "exchange/exportedfiles.h"
#include "exchange/exportoptions.h"
#include "platform/files/renamefile.h"
#include "platform/profiler/vkprofiler.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QComboBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include <cmath>
#include <algorithm>
#include <cstdio>

using namespace windowprompts;

// The data window reaches the data-file engine directly: the data store's forwarders
// live above the module libraries.
int CQSVisualizeWindow::exportThroughTemplate(CModel *model, const QString &file, const QString &setting)
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || !dc->dataFile)
        return DataFileCode::NoData;
    const int result = dc->dataFile->exportData(file, setting, 0, 0);
    if (result == 0)
        reportStepOutcome(model, StepOutcome::Done);
    return result;
}

// ---------------------------------------------------------------------------------
// Connections

void CQSVisualizeWindow::SetupCommandConnections()
{
    const auto hook = [this](QAction *action, void (CQSVisualizeWindow::*slot)()) {
        if (action)
            connect(action, &QAction::triggered, this, slot);
    };
    hook(importChartAction, &CQSVisualizeWindow::actionFileImportChartTriggered);
    hook(importMeasurementAction, &CQSVisualizeWindow::actionFileImportMeasurementTriggered);
    hook(openPrintfileAction, &CQSVisualizeWindow::actionFileChartTriggered);
    hook(exportCgatsAction, &CQSVisualizeWindow::actionFileExportTriggered);
    hook(exportCxfAction, &CQSVisualizeWindow::actionFileExportCxfTriggered);
    hook(exportAseAction, &CQSVisualizeWindow::actionFileExportAseTriggered);
    hook(exportCsvAction, &CQSVisualizeWindow::actionFileExportCSVTriggered);
    hook(exportReferenceAction, &CQSVisualizeWindow::actionReferenceFileExportTriggered);
    hook(dataTransferAction, &CQSVisualizeWindow::actionDataTransferTriggered);
    hook(chartPrintingAction, &CQSVisualizeWindow::actionDirectPrintingTriggered);
    hook(ui->actionInstallReferenceProfile, &CQSVisualizeWindow::actionToolInstallReferenceProfileTriggered);
    hook(ui->actionLoadUserIlluminant, &CQSVisualizeWindow::actionToolLoadUserIlluminantTriggered);
    hook(ui->actionMeasureUserIlluminant, &CQSVisualizeWindow::actionToolMeasureUserIlluminantTriggered);
    for (QAction *action : qAsConst(toolActions)) {
        if (action->data().toString() != QLatin1String("Separator"))
            connect(action, &QAction::triggered, this, &CQSVisualizeWindow::actionToolTriggered);
    }
}

void CQSVisualizeWindow::openWithDesktop(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    openOnDesktop(QUrl::fromLocalFile(path), this, [this, shown](const QString &) {
        showCommandStatus(tr("No program could open %1.").arg(shown));
    });
}

// ---------------------------------------------------------------------------------
// Tool switch

void CQSVisualizeWindow::actionToolTriggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QString tool = action->data().toString();
    const auto icon = [this, action](const QString &name) { action->setIcon(QIcon(resourcePath(name))); };
    const auto info = [this](const QString &text) {
        showMessage(model, nullptr, QMessageBox::Information, tr("Information"), text, true);
    };

    if (tool != QLatin1String("2D") && tool != QLatin1String("LIN")) {
        const CQSDataCenter::ToolScriptStatus script = dc->loadToolScript(tool);
        if (!script.ok) {
            showMessage(model, nullptr, QMessageBox::Warning, tr("Warning"), script.message);
            return;
        }
    }

    if (tool == QLatin1String("Measure")) {
        QString file = currentPath;
        // A chart folder shows the chart its catalogue opened: that chart is measured,
        // not the first of the folder by name (another instrument family's).
        const QString shown = dc->dataFilePath;
        if (QFileInfo(currentPath).isDir() && isChartPath(shown)
            && QFileInfo(shown).absolutePath() == QFileInfo(currentPath).absoluteFilePath()) {
            file = shown;
        } else if (QFileInfo(currentPath).isDir()) {
            const QDir folder(currentPath);
            const QStringList charts = folder.entryList(
                {QStringLiteral("*.xml"), QStringLiteral("*.q4chart"), QStringLiteral("*.cdx")}, QDir::Files, QDir::Name);
            file.clear();
            if (charts.isEmpty()) {
                const QStringList catalogues = folder.entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Name);
                if (!catalogues.isEmpty())
                    file = folder.filePath(catalogues.first());
            } else {
                const QString base = withoutLastSuffix(charts.first());
                for (const char *suffix : {".cdx", ".xml", ".q4chart"}) {
                    const QString candidate = folder.filePath(base + QLatin1String(suffix));
                    if (QFileInfo(candidate).isFile()) {
                        file = candidate;
                        break;
                    }
                }
            }
        }
        if (measureMode) {
            info(tr("Already in Measure Mode"));
            return;
        }
        if (!FileKinds::isMeasurement(file)
            && !FileKinds::hasSuffix(file, {QLatin1String(".xml"), QLatin1String(".cdx"), QLatin1String(".q4chart"),
                                            QLatin1String(".cds")})) {
            info(tr("Please select a file to measure"));
            return;
        }
        dc->measurementFilePath = file;
        close();
        moduleLauncher(model)->openMeasureModule();
        return;
    }

    if (tool == QLatin1String("Profiler")) {
        dc->profilerInputFile.clear();
        dc->profilerInputNames.clear();
        dc->profilerInputFiles.clear();
        const QStringList selected = selectedDataListFiles();
        if (selected.size() < 2) {
            if (!FileKinds::isMeasurement(currentPath)) {
                info(tr("No Measurement file has been selected.\nPlease select a Measurement file "));
                return;
            }
            if (dc->firstUnmeasuredPatch() >= 0) {
                info(tr("The Measurement is not complete.\nPlease select a complete Measurement "));
                return;
            }
            const QString base = writeProfilerHandOver();
            if (base.isEmpty()) {
                showMessage(model, nullptr, QMessageBox::Warning, tr("Error"), tr("Failed to save the file."));
                return;
            }
            dc->profilerInputFile = base;
            // The measurement itself, which the Profiler names (not its copy above).
            dc->profilerInputNames = QStringList{currentPath};
        } else {
            if (!checkSelectedMeasurementFiles())
                return;
            if (averageSelectedFiles(QStringLiteral("DataExport - Colormanagement M1.es"), QStringLiteral("dummy"), false)
                != 0) {
                showMessage(model, nullptr, QMessageBox::Warning, tr("Error"), tr("Failed to save the file."));
                return;
            }
            dc->profilerInputFile = selected.last();
            dc->profilerInputNames = selected;
        }
        if (!isHidden())
            hide();
        waitsForProfiler = true;
        moduleLauncher(model)->openProfilerModule();
        return;
    }

    QTabWidget *tabs = ui->mainTabwidget;
    if (tool == QLatin1String("Analyze")) {
        const int channels = dc->slotHeaders.isEmpty() ? 0 : dc->slotHeaders.first().deviceChannelCount;
        if (channels != 3 && channels != 4 && !developerMode())
            return;
        analyzeToolOn = !analyzeToolOn;
        const QList<QAction *> windowEntries = ui->menuWindow->actions();
        if (!analyzeToolOn) {
            icon(QStringLiteral("/Analyze_Header_OFF.png"));
            action->setToolTip(toolTitle(QStringLiteral("Analyze")));
            analyzeMode = false;
            tabs->setTabEnabled(2, false);
            tabs->setCurrentIndex(0);
            ui->analyseTableWidget->clearContents();
            ui->dockStatusWidget->hide();
            fitDataListWidth();
            if (driftToolWidget)
                driftToolWidget->hide();
            if (windowEntries.size() > 4)
                windowEntries.at(4)->setEnabled(false);
            // Nothing of the analysis stays on screen: no reference or difference rows in
            // the patch window, no analysis columns, and the list in its own column order.
            blankDataTreeValues();
            UnloadAnalysisColumns();
            if (QTreeWidgetItem *top = ui->treeWidgetData->topLevelItem(0))
                top->setDisabled(false);
            resetColumnOrder();
            if (FileKinds::isEditableMeasurement(currentPath))
                OpenFile(currentPath, 0);
            return;
        }
        icon(QStringLiteral("/Analyze_Header_ON.png"));
        action->setToolTip(toolTitle(QStringLiteral("Visualize")));
        analyzeMode = true;
        tabs->setTabEnabled(2, true);
        tabs->setCurrentIndex(2);
        ui->dockStatusWidget->show();
        if (driftToolWidget)
            driftToolWidget->show();
        if (windowEntries.size() > 4)
            windowEntries.at(4)->setEnabled(true);
        actionRestoreWindow();
        if (!(model->chartViewState && model->chartViewState->hasMeasurement())) {
            info(tr("No Measurement file has been selected.\nPlease select a Measurement file "));
            return;
        }
        // The condition row belongs to the analysis while it is on: the setting chooses
        // the condition, and the setting in the list applies again to what is shown.
        if (QTreeWidgetItem *top = ui->treeWidgetData->topLevelItem(0))
            top->setDisabled(true);
        ui->dataSettingHLayout->hide();
        ui->dockStatusWidget->toggleViewAction()->setEnabled(true);
        rulesComboActivated(ui->rulesComboBox->currentIndex());
        return;
    }

    const bool lab = tool == QLatin1String("2D");
    if (lab || tool == QLatin1String("LIN")) {
        const int tab = lab ? 3 : 4;
        const QString name = lab ? QStringLiteral("2D") : QStringLiteral("LIN");
        bool &on = lab ? lab2DToolOn : linToolOn;
        // The charts are drawn when the tab opens and emptied when it closes, so a tab
        // opened again never shows the data of an earlier file.
        if (tabs->isTabEnabled(tab)) {
            on = false;
            icon(QStringLiteral("/%1_Header_OFF.png").arg(name));
            tabs->setTabEnabled(tab, false);
            tabs->setCurrentIndex(0);
            if (lab)
                clearLABCharts();
            else
                drawLINChart();
        } else {
            on = true;
            icon(QStringLiteral("/%1_Header_ON.png").arg(name));
            tabs->setTabEnabled(tab, true);
            tabs->setCurrentIndex(tab);
            if (lab) {
                LABSettingComboBoxActivated(ui->LABSettingComboBox->currentIndex());
            } else {
                LINSettingComboBoxActivated(ui->LINSettingComboBox->currentIndex());
                g7VerifyChosen();
            }
        }
    }
}

void CQSVisualizeWindow::resetColumnOrder()
{
    if (!listTable)
        return;
    QHeaderView *header = listTable->horizontalHeader();
    // Moved one by one, the sections would drag the other columns of their group along.
    disconnect(header, &QHeaderView::sectionMoved, this, &CQSVisualizeWindow::HeaderColumnMoved);
    for (int logical = 1; logical < header->count(); ++logical) {
        if (header->visualIndex(logical) != logical)
            header->moveSection(header->visualIndex(logical), logical);
    }
    connect(header, &QHeaderView::sectionMoved, this, &CQSVisualizeWindow::HeaderColumnMoved);
}

QString CQSVisualizeWindow::writeProfilerHandOver()
{
    CQSDataCenter *dc = model->dataCenter;
    // Written in the run's private folder, never beside the user's measurement, where a
    // file of that name may be the user's own.
    QString name = lastComponent(currentPath);
    for (const char *suffix : {".q4meas", ".mdl", ".qn2"}) {
        if (name.endsWith(QLatin1String(suffix))) {
            name.chop(int(qstrlen(suffix)));
            break;
        }
    }
    if (name.isEmpty() || !isBareName(name))
        return QString();
    const QString base = dc->tempPath() + QLatin1Char('/') + name;
    const ExportOptions options = model->colorCalculator ? ExportOptions::labOnly(model->colorCalculator->condition())
                                                         : ExportOptions::labOnly();
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    if (!dc->dataFile
        || dc->dataFile->saveMeasurementData(base + QStringLiteral(".txt"), SaveCgats17, now, options, {1},
                                             dc->measurement, dc->chart)
            != 0)
        return QString();
    return base;
}

// ---------------------------------------------------------------------------------
// Output and tool commands

void CQSVisualizeWindow::actionDirectPrintingTriggered()
{
    // The print file is found the same way as for opening it.
    const QString file = chartPrintFile();
    if (file.isEmpty()) {
        updateStatusMessage(tr("No print file found."));
        return;
    }
    if (dataWindowNeighbours(model)->directPrinting(file) < 0)
        updateStatusMessage(tr("Chart printing is not available."));
}

void CQSVisualizeWindow::actionFileChartTriggered()
{
    const QString file = chartPrintFile();
    if (!file.isEmpty())
        openWithDesktop(file);
}

void CQSVisualizeWindow::actionDataTransferTriggered()
{
    if (dataWindowNeighbours(model)->dataTransfer() < 0)
        updateStatusMessage(tr("Data transfer is not available."));
}

void CQSVisualizeWindow::actionFileUploadTriggered()
{
    if (dataWindowNeighbours(model)->machineCalibration() < 0)
        updateStatusMessage(tr("Machine calibration upload is not available."));
}

void CQSVisualizeWindow::actionToolInstallReferenceProfileTriggered()
{
    if (!model || !model->dataCenter)
        return;
    const QString folder = model->dataCenter->workingFolder + QStringLiteral("/System/Templates/Profiler/ReferenceProfiles");
    const QString problem = OutputFolder::make(folder, model->dataCenter->workingFolder);
    if (!problem.isEmpty()) {
        showMessage(model, this, QMessageBox::Warning, tr("Warning"), problem);
        return;
    }
    openWithDesktop(folder);
}

void CQSVisualizeWindow::actionToolLoadUserIlluminantTriggered()
{
    if (!model || !model->dataCenter || !model->dataCenter->dataFile)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QString file = askFile(this, false, tr("Open"), dc->userDataFolder + QStringLiteral("/Data/Templates/Illuminants"),
                                 QStringLiteral("User Illuminant (*.uid2)"));
    if (file.isEmpty() || !file.endsWith(QLatin1String(".uid2")))
        return;
    IlluminantSpectrum spectrum;
    if (dc->dataFile->readIlluminantFile(spectrum, file, 0) != 0) {
        statusLabel->setText(tr("Failed to load file."));
        return;
    }
    // A spectrum the calculator refuses leaves the previous user illuminant in use.
    if (!model->colorCalculator || model->colorCalculator->registerUserIlluminant(spectrum.values.data()) != 0) {
        statusLabel->setText(tr("Failed to load file."));
        return;
    }
    statusLabel->setText(tr("Ready"));
    if (!model->chartViewState || !model->chartViewState->hasMeasurement())
        return;
    userIlluminantName = withoutLastSuffix(lastComponent(file));
    // The user-illuminant column of the patch window is shown and becomes the display
    // condition; an analysis runs again under it.
    constexpr int kUserCondition = 15;
    QAction *user = dataHeaderActions[kUserCondition];
    if (dc->conditionNames.size() >= 16 && user) {
        user->setChecked(true);
        SetDataHeaderActionConnection(kUserCondition);
    }
    QTreeWidget *tree = ui->treeWidgetData;
    QTreeWidgetItem *row = tree->topLevelItem(0);
    if (row && tree->columnCount() > kUserCondition + 1) {
        {
            // Applied once below, also when the column was ticked already: its values
            // change with the new spectrum.
            const QSignalBlocker blocker(tree);
            row->setCheckState(kUserCondition + 1, Qt::Checked);
        }
        checkStateChanged(row, kUserCondition + 1);
    }
    if (analyzeMode)
        referenceFileComboActivated(ui->referenceFileComboBox->currentIndex());
}

void CQSVisualizeWindow::actionToolMeasureUserIlluminantTriggered()
{
    if (!model || !model->dataCenter)
        return;
    // The dialog of the previous measurement goes with the new one, and so does its
    // reading.
    illuminantReading.clear();
    illuminantCalibrated = false;
    delete illuminantDialog;
    illuminantDialog = new QDialog(this, Qt::Dialog | Qt::WindowTitleHint);
    illuminantDialog->setWindowModality(Qt::ApplicationModal);
    illuminantDialog->setObjectName(QStringLiteral("Illuminantmeasurement"));
    illuminantDialog->setWindowTitle(tr("Illuminant Measurement"));
    auto *box = new QVBoxLayout(illuminantDialog);
    box->setObjectName(QStringLiteral("vbox"));
    auto *mode = new QComboBox(illuminantDialog);
    mode->setObjectName(QStringLiteral("modeComboBox"));
    mode->addItem(tr("Ambient"), 2);
    mode->addItem(tr("Emissive"), 1);
    box->addWidget(mode);
    auto *calibrate = new QPushButton(tr("Calibrate"), illuminantDialog);
    calibrate->setObjectName(QStringLiteral("calibrateButton"));
    connect(calibrate, &QPushButton::clicked, this, &CQSVisualizeWindow::illuMeasCalibrate);
    box->addWidget(calibrate);
    if (isDevice(model->dataCenter->device.deviceType, DeviceType::Quorin3)) {
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, illuminantDialog);
        connect(buttons, &QDialogButtonBox::accepted, this, &CQSVisualizeWindow::illuMeasOk);
        connect(buttons, &QDialogButtonBox::rejected, this, &CQSVisualizeWindow::illuMeasCancel);
        box->addWidget(buttons);
    }
    // The light is measured as one spot; the user's choice comes back afterwards. The
    // instrument holds its readings meanwhile: the light belongs to the illuminant, never
    // to a patch of the open chart.
    const bool spot = ui->spotCheckBox->isChecked();
    ui->spotCheckBox->setChecked(true);
    deviceSpotClicked();
    MeasureWindowAccess *measure = measureWindowAccess(model);
    measure->setHoldResults(true);
    if (!model->commandLineMode)
        illuminantDialog->exec();
    measure->setHoldResults(false);
    ui->spotCheckBox->setChecked(spot);
    deviceSpotClicked();
}

void CQSVisualizeWindow::illuMeasOk()
{
    if (!model || !model->dataCenter)
        return;
    IlluminantSpectrum spectrum;
    const QVector<float> fresh = measureWindowAccess(model)->measuredRawRecord(0);
    if (illuminantFromRecord(fresh, spectrum))
        illuminantReading = fresh;
    else if (!illuminantFromRecord(illuminantReading, spectrum)) {
        // No light reading (or none that is usable): nothing is written.
        showMessage(model, this, QMessageBox::Warning, tr("Warning"), tr("Failed to prepare data."));
        if (illuminantDialog)
            illuminantDialog->reject();
        return;
    }
    const QString folder = model->dataCenter->workingFolder + QStringLiteral("/Data/Templates/Illuminants");
    // A folder that cannot be made is named when the file is saved there.
    (void)OutputFolder::make(folder, model->dataCenter->workingFolder);
    const QString file = askFile(this, true, tr("Save"), folder + QStringLiteral("/Illuminant.uid2"),
                                 QStringLiteral("*.uid2"));
    if (file.isEmpty())
        return; // the measurement stays in the dialog for another try
    const QString problem = OutputFolder::make(QFileInfo(file).absolutePath(), model->dataCenter->workingFolder);
    if (!problem.isEmpty()) {
        showMessage(model, this, QMessageBox::Warning, tr("Warning"), problem);
        return;
    }
    CIODataFile *files = model->dataCenter->dataFile ? model->dataCenter->dataFile : CIODataFile::attach(model->dataCenter);
    if (files->writeIlluminantFile(file, 0, spectrum) != 0) {
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Failed to save the file.") + QLatin1Char(' ') + file));
        else
            showSaveFailedMessage();
        return;
    }
    illuminantReading.clear();
    if (illuminantDialog)
        illuminantDialog->accept();
}

bool CQSVisualizeWindow::illuminantFromRecord(const QVector<float> &raw, IlluminantSpectrum &spectrum)
{
    // Positions 76 to 150 of the record hold the light from 360 nm to 730 nm.
    constexpr int first = 76;
    constexpr int count = 75;
    if (raw.size() < first + count)
        return false;
    bool anyLight = false;
    for (int i = 0; i < count; ++i) {
        const float v = raw[first + i];
        if (!std::isfinite(v) || v < 0)
            return false;
        anyLight = anyLight || v > 0;
    }
    if (!anyLight)
        return false;
    spectrum = IlluminantSpectrum();
    spectrum.name = QStringLiteral("Dummy");
    spectrum.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    spectrum.instrument = IlluminantInstrumentQuorin3;
    spectrum.beginWavelength = 300;
    spectrum.pitchWavelength = 5;
    spectrum.endWavelength = 780;
    for (int i = 0; i < count; ++i)
        spectrum.values[size_t(12 + i)] = raw[first + i];
    return true;
}

void CQSVisualizeWindow::illuMeasCancel()
{
    if (illuminantDialog)
        illuminantDialog->close();
}

int CQSVisualizeWindow::illuMeasCalibrate()
{
    if (!model || !model->dataCenter || !isDevice(model->dataCenter->device.deviceType, DeviceType::Quorin3))
        return 0;
    auto *button = qobject_cast<QPushButton *>(sender());
    QComboBox *mode = button && button->parentWidget()
        ? button->parentWidget()->findChild<QComboBox *>(QStringLiteral("modeComboBox"))
        : nullptr;
    if (!mode)
        return -1;
    MeasureWindowAccess *measure = measureWindowAccess(model);
    if (!illuminantCalibrated) {
        // 1 emissive, 2 ambient light, whatever the order of the entries.
        emit setFlags(0, 0, mode->currentData().toInt());
        const int result = measure->calibrateForIlluminant();
        if (result != 0)
            return result;
        mode->setEnabled(false);
        illuminantCalibrated = true;
        button->setText(tr("Measure"));
        return 0;
    }
    return measure->performUserIlluminantMeasurement();
}

// ---------------------------------------------------------------------------------
// Exports

QVector<ExportSettingEntry> CQSVisualizeWindow::exportSettingChoices() const
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const QString instrument = dc && dc->slotHeaders.size() > 1 ? dc->slotHeaders.at(1).instrument : QString();
    return listExportSettings(exportSettingFolder(), model ? model->languageCode() : QStringLiteral("en"), instrument);
}

QString CQSVisualizeWindow::exportFilterText(const ExportSettingEntry &entry)
{
    return tr("%1 (%2) (*%3)").arg(entry.displayName(), entry.fileFormat, entry.fileExtension);
}

QString CQSVisualizeWindow::exportSettingForFilter(const QVector<ExportSettingEntry> &choices, const QString &filter)
{
    for (const ExportSettingEntry &entry : choices) {
        if (exportFilterText(entry) == filter)
            return entry.fileName;
    }
    return filter;
}

QString CQSVisualizeWindow::exportStartFolder() const
{
    if (!lastExportFolder.isEmpty() && QFileInfo(lastExportFolder).isDir())
        return lastExportFolder;
    return model && model->dataCenter ? model->dataCenter->dialogStartFolder() : QDir::homePath();
}

bool CQSVisualizeWindow::isBareName(const QString &name)
{
    return FileNames::isBareName(name);
}

namespace {

// What an export setting writes, as the exporter names it.
struct ExportKind
{
    bool rip = false; // a pair of files, asked about after the dialog
    QString format;
    QString tviType;
    QString extensionSetting;
    QString extension; // with its dot

    QStringList files(const QString &outputPath) const
    {
        return ExportedFiles::of(outputPath, format, tviType, extensionSetting);
    }
};

// Points the store's XML source at the setting's file, as the export does, and reads
// what it writes.
ExportKind readExportKind(CQSDataCenter *dc, const QString &settingFolder, const QString &setting)
{
    const QString settingFile = exportSettingPath(settingFolder, setting);
    if (!settingFile.isEmpty())
        (void)dc->setXmlFileName(settingFile); // always 0
    const QString group = QStringLiteral("DataExportSetting");
    ExportKind kind;
    kind.format = dc->xmlValue(QStringLiteral("FileFormat"), group);
    kind.rip = ExportedFiles::ripChannels(kind.format) != 0;
    kind.tviType = dc->xmlValue(QStringLiteral("TVItype"), group);
    kind.extensionSetting = dc->xmlValue(QStringLiteral("FileExtension"), group);
    const int dot = kind.extensionSetting.lastIndexOf(QLatin1Char('.'));
    const QString bare = dot < 0 ? kind.extensionSetting : kind.extensionSetting.mid(dot + 1);
    kind.extension = QLatin1Char('.') + (bare.isEmpty() ? QStringLiteral("txt") : bare);
    return kind;
}

} // namespace

void CQSVisualizeWindow::actionFileExportTriggered()
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QVector<ExportSettingEntry> choices = exportSettingChoices();
    QStringList filters;
    for (const ExportSettingEntry &entry : choices)
        filters.append(exportFilterText(entry));
    const QString name = FileNames::withoutKnownExtension(lastComponent(dc->measurementFilePath));
    const QString settingFolder = exportSettingFolder();
    // The dialog asks about the file the setting writes; a RIP export's pair is asked
    // about below, where a new name can be given for both.
    const auto written = [dc, &choices, &settingFolder](const QString &file, const QString &filter) {
        const ExportKind kind = readExportKind(dc, settingFolder, exportSettingForFilter(choices, filter));
        return kind.rip ? QStringList() : kind.files(file);
    };
    QString selectedFilter;
    QString chosen = askFile(this, true, tr("Save"), exportStartFolder() + QLatin1Char('/') + name,
                             filters.join(QStringLiteral(";;")), &selectedFilter, written);
    if (chosen.isEmpty())
        return;
    const QString setting = exportSettingForFilter(choices, selectedFilter);
    const ExportKind kind = readExportKind(dc, settingFolder, setting);
    if (kind.rip) {
        const QString folder = chosen.left(chosen.lastIndexOf(QLatin1Char('/')));
        const QString typed = lastComponent(chosen);
        const QString stem = FileNames::stem(typed, kind.extension);
        // The writer adds "_meas" (and "_target") to the name it is given; a user's own
        // "_meas" in the name stays.
        QString base = stem;
        for (;;) {
            QStringList taken;
            for (const QString &file : kind.files(folder + QLatin1Char('/') + base + typed.mid(stem.size()))) {
                if (QFileInfo::exists(file) || QFileInfo(file).isSymLink())
                    taken << file;
            }
            // Yes: the writer replaces both files through save files.
            if (taken.isEmpty() || SaveFileDialog::askReplace(this, tr("Warning"), taken))
                break;
            bool ok = false;
            const QString answer = askName(this, tr("Rename"), base, &ok);
            if (!ok || answer.isEmpty())
                return; // nothing is written: neither the old name nor a new one was confirmed
            if (!isBareName(answer)) {
                updateStatusMessage(tr("Invalid file name."));
                return;
            }
            base = FileNames::stem(answer, kind.extension);
        }
        chosen = folder + QLatin1Char('/') + base + typed.mid(stem.size());
    }
    const int result = CQSVisualizeWindow::exportThroughTemplate(model, chosen, setting);
    lastExportFolder = QFileInfo(chosen).absolutePath();
    if (result == 0) {
        // Values written under their own condition instead of the setting's: said too.
        const QString note = model->dataCenter && model->dataCenter->dataFile
            ? model->dataCenter->dataFile->exportConditionNote
            : QString();
        statusLabel->setText(note.isEmpty() ? tr("File exported successfully.")
                                            : tr("File exported successfully.") + QLatin1Char(' ') + note);
    } else {
        // The engine's reason, when it gave one, says what the user can change.
        const QString reason = model->dataCenter && model->dataCenter->dataFile ? model->dataCenter->dataFile->lastExchangeError : QString();
        showMessage(model, this, QMessageBox::Warning, tr("Error"),
                    reason.isEmpty() ? tr("Failed to save the file.") : tr("Failed to save the file.") + QLatin1Char('\n') + reason);
    }
}

int CQSVisualizeWindow::runFileTool(const QString &input, const QString &output, QString *reason)
{
    vkpFileTool tool = vkpCreateFileTool();
    if (!tool)
        return 1;
    int failed = 0;
    if (vkpFileToolCommand(tool, "Creator", "QUORINtools", 0, 0) != 0)
        failed = 1;
    else if (vkpFileToolCommand(tool, "AddFile", input.toUtf8().constData(), 0, 0) != 0)
        failed = 2;
    else if (vkpFileToolCommand(tool, "SaveFile", output.toUtf8().constData(), 0, 0) != 0)
        failed = 3;
    if (failed && reason) {
        char answer[vkpAnswerSize];
        vkpFileToolMessage(tool, answer);
        *reason = QString::fromUtf8(answer);
    }
    vkpFreeFileTool(tool);
    return failed;
}

QString CQSVisualizeWindow::fileToolFailureText(int step)
{
    switch (step) {
    case 1: return tr("Failed to prepare data.");
    case 2: return tr("Failed to read data.");
    case 3: return tr("Failed to write data.");
    default: return QString();
    }
}

void CQSVisualizeWindow::exportThroughFileTool(const QString &columns, const QString &filter)
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QString temp = dc->tempPath() + QStringLiteral("/Measurement.txt");
    QFile::remove(temp);
    if (!dc->dataFile || dc->dataFile->exportDataFile(temp, columns, 0, -1) != 0) {
        statusLabel->setText(tr("Failed to prepare data."));
        return;
    }
    const QString name = FileNames::withoutKnownExtension(lastComponent(dc->measurementFilePath));
    // The dialog completes the name with the filter's extension and has asked before
    // replacing that file.
    const QString chosen = askFile(this, true, tr("Save"), exportStartFolder() + QLatin1Char('/') + name, filter);
    if (chosen.isEmpty())
        return;
    lastExportFolder = QFileInfo(chosen).absolutePath();
    const int failed = runFileTool(temp, chosen);
    statusLabel->setText(failed ? fileToolFailureText(failed) : tr("File exported successfully."));
}

void CQSVisualizeWindow::actionFileExportCxfTriggered()
{
    // The L*a*b* goes along with the spectra: the file tool would otherwise integrate the
    // spectra its own way, and the CxF file would disagree with the values shown.
    exportThroughFileTool(QStringLiteral("ID,NAME,DEVICE,LAB,NM"), QStringLiteral("CxF File (*.cxf)"));
}

void CQSVisualizeWindow::actionFileExportAseTriggered()
{
    exportThroughFileTool(QStringLiteral("ID,NAME,DEVICE,XYZ,LAB"), QStringLiteral("Adobe Swatch Exchange File (*.ase)"));
}

bool CQSVisualizeWindow::convertToCgats(const QString &file)
{
    const QString target = model->dataCenter->tempPath() + QStringLiteral("/CGATS.txt");
    QFile::remove(target);
    QString reason;
    const int failed = runFileTool(file, target, &reason);
    if (failed)
        statusLabel->setText(reason.isEmpty() ? fileToolFailureText(failed) : fileToolFailureText(failed) + QLatin1Char(' ') + reason);
    return failed == 0;
}

void CQSVisualizeWindow::actionFileExportCSVTriggered()
{
    // The list view writes the CSV file through its copy command with the clipboard
    // switched off.
    actionEditCopyTriggered(false);
}

// ---------------------------------------------------------------------------------
// Several data-list files

QStringList CQSVisualizeWindow::selectedDataListFiles() const
{
    QStringList files;
    if (!dataListModel || !ui->treeChartList->selectionModel())
        return files;
    const QModelIndexList rows = ui->treeChartList->selectionModel()->selectedRows();
    for (const QModelIndex &row : rows)
        files.append(QFileInfo(dataListModel->filePath(row)).absoluteFilePath());
    return files;
}

bool CQSVisualizeWindow::checkSelectedMeasurementFiles()
{
    const QStringList files = selectedDataListFiles();
    if (files.size() <= 1)
        return true;
    QString parent;
    for (const QString &file : files) {
        const QFileInfo info(file);
        if (info.isDir() || !FileKinds::isEditableMeasurement(file)) {
            showMessage(model, this, QMessageBox::Warning, tr("Warning"), tr("Please select only measurement files"));
            return false;
        }
        if (parent.isEmpty())
            parent = info.absolutePath();
        else if (parent != info.absolutePath()) {
            showMessage(model, this, QMessageBox::Warning, tr("Warning"),
                        tr("Please select measurement files from single folder"));
            return false;
        }
    }
    return true;
}

void CQSVisualizeWindow::prepareAsideStore(CQSDataCenter &aside) const
{
    const CQSDataCenter *dc = model->dataCenter;
    aside.workingFolder = dc->workingFolder;
    aside.userDataFolder = dc->userDataFolder;
    aside.displayConditionSource = dc->displayConditionSource;
    (void)aside.buildVocabulary(); // always 0
}

bool CQSVisualizeWindow::buildAsideDataSet(CQSDataCenter &aside, const QString &path) const
{
    CQSChartView::DataSetBuild build;
    build.measured = CQSChartView::isMeasurementSuffix(path) && !aside.measurement.sheets.isEmpty();
    return CQSChartView::buildDataSet(&aside, model->colorCalculator, build) == 0 && build.published;
}

int CQSVisualizeWindow::averageSelectedFiles(const QString &settingFile, const QString &target, bool average)
{
    if (!model || !model->dataCenter)
        return 1;
    CQSDataCenter *dc = model->dataCenter;
    const QStringList files = selectedDataListFiles();
    // A bare setting name: the exchange finds it among the working folder's templates,
    // then the shipped ones.
    const QString setting = isBareName(settingFile) ? settingFile : QString();
    const QString settingPath = exportSettingPath(exportSettingFolder(), settingFile);
    QStringList exported;
    QStringList succeeded;
    QStringList failed;
    int channels = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QString temp = dc->tempPath() + QStringLiteral("/temp_%1.txt").arg(i);
        // A file of an earlier run must never count as this run's export.
        QFile::remove(temp);
        // Each file is read into a store of its own, so the measurement shown and its
        // views stay as they are. The store gets its data set from the same builder the
        // chart view uses for the shown file: the export takes its patches from there.
        CQSDataCenter aside(model);
        prepareAsideStore(aside);
        CIODataFile *reader = CIODataFile::attach(&aside, model);
        aside.ensureSlot(1);
        const bool loaded = reader->openDataFile(aside.dataSet, files.at(i), 0) == 0 && aside.chart.sheets.size() > 0
            && aside.firstUnmeasuredPatch() < 0 && buildAsideDataSet(aside, files.at(i));
        if (!loaded || setting.isEmpty() || reader->exportData(temp, setting, 0, false) != 0
            || !QFileInfo(temp).isFile()) {
            failed.append(files.at(i));
            continue;
        }
        succeeded.append(files.at(i));
        exported.append(temp);
        // The channel count the averaging checks each export against: the chart's.
        if (channels == 0)
            channels = aside.slotHeaders.value(0).deviceChannelCount;
    }
    if (!average) {
        dc->profilerInputFiles = exported;
        return failed.isEmpty() && !exported.isEmpty() ? 0 : 1;
    }
    int result = 1;
    if (!exported.isEmpty()) {
        // The averaging reads the files into data slots of its store: a store of its own
        // here, so the shown measurement stays.
        CQSDataCenter aside(model);
        prepareAsideStore(aside);
        // The exports are read against a chart of their device channels.
        aside.ensureSlot(1);
        aside.slotHeaders[0].deviceChannelCount = channels;
        CIODataFile *engine = CIODataFile::attach(&aside, model);
        result = engine->averageMeasurementFiles(exported, target, settingPath.isEmpty() ? setting : settingPath);
        // A finished export of the average ends a workflow step as done, as any export.
        if (result == 0)
            setWorkflowStatus(StepOutcome::Done);
    }
    QString text = tr("Export Results") + QStringLiteral("\n\n") + tr("Total number of files averaged successfully: ")
        + QString::number(result == 0 ? succeeded.size() : 0) + QStringLiteral("\n\n");
    if (result == 0) {
        for (int i = 0; i < succeeded.size(); ++i)
            text += QStringLiteral("%1. %2\n").arg(i + 1).arg(lastComponent(succeeded.at(i)));
        text += QLatin1Char('\n');
    }
    if (!failed.isEmpty()) {
        text += QStringLiteral("Total number of files failed to export: ") + QString::number(failed.size())
            + QStringLiteral("\n\n");
        for (int i = 0; i < failed.size(); ++i)
            text += QStringLiteral("%1. %2\n").arg(i + 1).arg(lastComponent(failed.at(i)));
        text += QLatin1Char('\n');
    }
    if (result != 0)
        text += tr("Failed to save the file.") + QLatin1Char('\n');
    lastExportResultText = text;
    if (model->commandLineMode) {
        std::fprintf(stderr, "%s", qPrintable(text));
    } else {
        QMessageBox box(QMessageBox::Information, tr("Info"), text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("exportResultsBox"));
        box.button(QMessageBox::Ok)->setMinimumSize(80, 21);
        box.exec();
    }
    return result;
}

void CQSVisualizeWindow::actionMultipleFileExportTriggered()
{
    if (!checkSelectedMeasurementFiles())
        return;
    const QVector<ExportSettingEntry> choices = exportSettingChoices();
    QStringList filters;
    for (const ExportSettingEntry &entry : choices)
        filters.append(exportFilterText(entry));
    const QString name = withoutMeasurementSuffix(lastComponent(currentPath))
        + QStringLiteral("_AVG-") + QString::number(selectedDataListFiles().size());
    QString selectedFilter;
    const QString chosen = askFile(this, true, tr("Save"), exportStartFolder() + QLatin1Char('/') + name,
                                   filters.join(QStringLiteral(";;")), &selectedFilter);
    if (!chosen.isEmpty()) {
        // a failure was reported to the user there
        (void)averageSelectedFiles(exportSettingForFilter(choices, selectedFilter), chosen, true);
        lastExportFolder = QFileInfo(chosen).absolutePath();
    }
    if (ui->treeChartList->selectionModel())
        ui->treeChartList->selectionModel()->clearSelection();
    if (dataListModel)
        ui->treeChartList->setCurrentIndex(dataListModel->index(currentPath));
}

void CQSVisualizeWindow::actionAverageMultipleFilesTriggered()
{
    if (!checkSelectedMeasurementFiles())
        return;
    // The average becomes a new measurement of the open chart, named by the answer.
    const QString name = withoutLastSuffix(lastComponent(currentPath)) + QStringLiteral("_AVG-") + QString::number(selectedDataListFiles().size());
    bool ok = false;
    const QString answer = askName(this, tr("Save"), name, &ok);
    if (!ok || answer.isEmpty())
        return;
    if (!isBareName(answer)) {
        updateStatusMessage(tr("Invalid file name."));
        return;
    }
    const QString temp = model->dataCenter->tempPath() + QStringLiteral("/temp_AVG.txt");
    QFile::remove(temp);
    if (averageSelectedFiles(QStringLiteral("DataExport - auto spectral.es"), temp, true) != 0)
        return; // the result box has shown the failure; nothing is loaded
    if (loadMeasurementFile(temp) != 0 || saveMeasurement() != 0)
        return;
    const bool renamed = renameStoredMeasurement(answer);
    if (FileKinds::isEditableMeasurement(currentPath))
        OpenFile(currentPath, 0);
    const QString note = renamed ? storedNameNote(answer) : QString();
    if (!note.isEmpty())
        updateStatusMessage(note);
}

// ---------------------------------------------------------------------------------
// Imports

void CQSVisualizeWindow::actionFileImportChartTriggered()
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QString failed = tr("Failed to read the chart definition file.");
    const QString start = !lastImportFolder.isEmpty() && QFileInfo(lastImportFolder).isDir() ? lastImportFolder
                                                                                               : dc->userDataFolder;
    const QString file = askFile(this, false, tr("Open"), start, QStringLiteral("Chart (*.xml *.cxf *.cdx *.csv)"));
    // Cancelled: nothing was asked of the file, so nothing failed.
    if (file.isEmpty())
        return;
    if (!QFileInfo(file).isFile()) {
        statusLabel->setText(failed);
        return;
    }
    lastImportFolder = QFileInfo(file).absolutePath();
    if (!OpenFile(file, 0)) {
        statusLabel->setText(failed);
        return;
    }
    const QString name = withoutLastSuffix(lastComponent(dc->dataFilePath));
    const QString folder = dc->workingFolder + QStringLiteral("/Data/Tool/Measure/Imported/") + name;
    if (!isBareName(name)) {
        statusLabel->setText(failed);
        return;
    }
    const QString problem = OutputFolder::make(folder, dc->workingFolder);
    if (!problem.isEmpty()) {
        statusLabel->setText(problem);
        return;
    }
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".xml");
    if (!dc->dataFile || dc->dataFile->writeChartDefinition(target, dc->chart, false) != 0) {
        statusLabel->setText(tr("Failed to save the file."));
        return;
    }
    // The test package of the imported chart goes to the run's private temporary folder:
    // in the user's data tree it showed up as a measurement "Test" nobody made.
    // the test package is a by-product; the import stands without it
    (void)dc->dataFile->savePackage(dc->tempPath() + QStringLiteral("/Test.qn2"), false);
    if (dataListModel)
        ui->treeChartList->setCurrentIndex(dataListModel->index(target));
    updateStatusMessage(tr("Ready"), true);
}

void CQSVisualizeWindow::actionFileImportMeasurementTriggered()
{
    if (!model || !model->dataCenter)
        return;
    CQSDataCenter *dc = model->dataCenter;
    const QString start = !lastImportFolder.isEmpty() && QFileInfo(lastImportFolder).isDir() ? lastImportFolder
                                                                                               : dc->userDataFolder;
    const QString chosen = askFile(this, false, tr("Open"), start,
                                   QStringLiteral("Chart (*.mdl *.q4meas *.cgats *.txt *.ti3 *.cxf *.icc *.icm)"));
    if (chosen.isEmpty())
        return;
    // Whether taken or refused, the import is not what the linearisation curves were
    // calculated from.
    linDataReplaced();
    lastImportFolder = QFileInfo(chosen).absolutePath();
    QString file = chosen;
    if (FileKinds::hasForeignSuffix(chosen, {QLatin1String(".cxf")})) {
        if (!convertToCgats(chosen))
            return;
        file = dc->tempPath() + QStringLiteral("/CGATS.txt");
    }
    importMatchedPatches.clear();
    importMatchedOnly = false;
    importConditionChosen = false;
    // Imports without the dialog are named after their file.
    commandFileName = withoutLastSuffix(lastComponent(chosen));
    // CGATS-type text is known by its content, whatever its suffix (.ti3, .dat, none):
    // the dialog checks it against the chart and asks for the condition it does not name.
    const bool ownFile = FileKinds::isMeasurement(file) || FileKinds::hasForeignSuffix(file, {QLatin1String(".icm")});
    if (FileKinds::hasForeignSuffix(file, {QLatin1String(".cgats"), QLatin1String(".txt"), QLatin1String(".ti3"),
                                           QLatin1String(".icc")})
        || (!ownFile && cgatsMeasurementCondition(file).cgats)) {
        // A converted CxF file is offered under its own name, not its conversion's.
        ImportMeasurementFileDialog dialog(model, file, nullptr, file == chosen ? QString() : chosen);
        const int result = dialog.exec();
        importMatchedOnly = dialog.isMatchedOnly();
        importConditionChosen = dialog.applyChosenCondition(displayCondition);
        importMatchedPatches = dialog.matchedPatches();
        if (result != 1) {
            // Cancelled: nothing was asked of the file, so nothing failed.
            importMatchedPatches.clear();
            return;
        }
        commandFileName = dialog.importName().trimmed();
    }
    if (FileKinds::hasSuffix(file, QLatin1String(".mdl"))
        && QFileInfo(file).absolutePath() != QFileInfo(dc->dataFilePath).absolutePath()) {
        statusLabel->setText(tr("Failed to load file."));
        return;
    }
    const QString chartPath = dc->dataFilePath;
    const QString shownPath = currentPath;
    if (loadMeasurementFile(file) != 0) {
        importMatchedPatches.clear();
        return;
    }
    if (FileKinds::isPackage(chosen))
        dc->dataFilePath = chartPath;
    if (saveMeasurement() != 0) {
        // The import exists nowhere but on screen, under the previous file's entry: show
        // that file again as it lies on disk (the failure has been reported).
        importMatchedPatches.clear();
        currentPath = shownPath;
        OpenSelectedChart();
        showInDataList(shownPath);
        statusLabel->setText(tr("Failed to save the file."));
        return;
    }
    if (FileKinds::isEditableMeasurement(dc->measurementFilePath)) {
        ui->editLVPushButton->setEnabled(true);
        listEditAllowed = true;
    }
    statusLabel->setText(tr("Imported Successfully"));
    const bool renamed = renameStoredMeasurement(commandFileName);
    // The import is finished as a measurement is: its exports and transfer offered, the
    // data list showing the stored file, the views under the ticked condition. Done once
    // the file has its name, so the list never holds a row of the name it had before.
    // Every patch holds a value now, so it can be saved as a complete measurement can.
    MeasPostProcess(false);
    ui->actionFileSave->setEnabled(true);
    importMatchedPatches.clear();
    judgeReplacedData();
    // A check run empties the status line as it starts: the import's outcome stays, with
    // the name it was stored under when its own was taken.
    const QString note = renamed ? storedNameNote(commandFileName) : QString();
    statusLabel->setText(note.isEmpty() ? tr("Imported Successfully")
                                        : tr("Imported Successfully") + QStringLiteral(". ") + note);
}

QString CQSVisualizeWindow::freeImportName(const QString &folder, const QString &name)
{
    // A link under a name, even a dangling one, takes that name.
    const auto taken = [&folder](const QString &candidate) {
        const QFileInfo info(folder + QLatin1Char('/') + candidate + QStringLiteral(".qn2"));
        return info.exists() || info.isSymLink();
    };
    if (!taken(name))
        return name;
    QString free = tr("%1 copy", "the name of a stored measurement whose own name is taken").arg(name);
    for (int n = 2; taken(free); ++n)
        free = tr("%1 copy %2", "the name of a stored measurement whose own name is taken; %2 counts from 2")
                   .arg(name)
                   .arg(n);
    return free;
}

QString CQSVisualizeWindow::storedNameNote(const QString &wanted) const
{
    const QString stored = model && model->dataCenter ? model->dataCenter->measurement.name : QString();
    if (wanted.isEmpty() || stored.isEmpty() || stored == wanted)
        return QString();
    return tr("Stored as \"%1\": a measurement named \"%2\" already lies beside the chart.").arg(stored, wanted);
}

bool CQSVisualizeWindow::renameStoredMeasurement(const QString &wanted)
{
    CQSDataCenter *dc = model->dataCenter;
    if (!QFileInfo(currentPath).isFile())
        return false;
    const QString folder = QFileInfo(dc->dataFilePath).absolutePath();
    const auto refuse = [this]() {
        if (model->commandLineMode) {
            std::fprintf(stderr, "%s\n", qPrintable(tr("Rename failed")));
            return;
        }
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr("Rename failed"), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("renameFailedBox"));
        box.exec();
    };
    // The name was typed or read from a file: only a bare name stays in the chart folder.
    if (!isBareName(wanted)) {
        refuse();
        return false;
    }
    const QString name = freeImportName(folder, wanted);
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".qn2");
    const QString oldName = dc->measurement.name;
    dc->measurement.name = name;
    // Never replaces and never copies, so a name taken meanwhile fails here instead of
    // losing the other measurement or writing through a link.
    if (!RenameFile::withoutReplacing(currentPath, target)) {
        dc->measurement.name = oldName;
        refuse();
        return false;
    }
    if (dc->measurementFilePath == currentPath)
        dc->measurementFilePath = target;
    currentPath = target;
    showInDataList(target);
    return true;
}

// ---------------------------------------------------------------------------------
// Reference exports

void CQSVisualizeWindow::clearExportedReference()
{
    exportedReferenceFile.clear();
    exportedReferenceFolder.clear();
    replacedReferenceTime.clear();
}

void CQSVisualizeWindow::referenceExport(bool multipleFiles)
{
    QString folderName = QStringLiteral("nil");
    if (analyzeMode) {
        const QString data = ui->analyzeSettingFolderComboBox->currentData().toString();
        folderName = data.mid(data.lastIndexOf(QLatin1Char('/')) + 1);
    }
    if (multipleFiles && !checkSelectedMeasurementFiles())
        return;
    clearExportedReference();
    {
        ExportReferenceDialog dialog(model, this, folderName, ui->measCondAnalyzeComboBox->currentText(),
                                     multipleFiles ? 1 : 0, nullptr);
        dialog.exec();
    }
    QComboBox *references = ui->referenceFileComboBox;
    if (!exportedReferenceFile.isEmpty() && ui->analyzeSettingFolderComboBox->currentText() == exportedReferenceFolder) {
        customOnChange = true;
        // The replaced file's entry is the one that names it, whatever its time stamp.
        if (!replacedReferenceTime.isEmpty()) {
            const int old = references->findData(exportedReferenceFile);
            if (old >= 0)
                references->removeItem(old);
        }
        references->addItem(lastComponent(exportedReferenceFile) + QStringLiteral("  (")
                                + QFileInfo(exportedReferenceFile)
                                      .lastModified()
                                      .toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"))
                                      .replace(QLatin1Char('T'), QLatin1String("  "))
                                + QLatin1Char(')'),
                            exportedReferenceFile);
        references->setCurrentIndex(references->count() - 1);
        if (!analyzeMode || analyzeSettingPending)
            customOnChange = false;
        else if (multipleFiles)
            ui->rulesComboBox->setCurrentIndex(ui->rulesComboBox->findData(QStringLiteral("Custom")));
        else
            // The new reference is the current entry: the check is run against it.
            referenceFileComboActivated(references->count() - 1);
    }
    if (multipleFiles) {
        if (ui->treeChartList->selectionModel())
            ui->treeChartList->selectionModel()->clearSelection();
        if (dataListModel)
            ui->treeChartList->setCurrentIndex(dataListModel->index(currentPath));
    }
}

void CQSVisualizeWindow::actionReferenceFileExportTriggered()
{
    referenceExport(false);
}

void CQSVisualizeWindow::actionMultipleFileReferenceExportTriggered()
{
    referenceExport(true);
}

// ---------------------------------------------------------------------------------
// Workflow steps

void CQSVisualizeWindow::setWorkflowFileStep()
{
    if (!model || !model->dataCenter)
        return;
    hide();
    const WorkflowSetting *record = workflowRecord(QStringLiteral("MeasurementFile"));
    // No option fills this record: only the page before the step, or the script's
    // default, names the file.
    const QString personNeeded = tr("The workflow needs a person to choose its measurement file: no command-line "
                                    "option fills its \"MeasurementFile\" record, so an unattended run cannot.");
    if (!record) {
        reportWorkflowFailure(personNeeded);
        close();
        setWorkflowStatus(StepOutcome::MissingParameter);
        return;
    }
    inWorkflow = true;
    const QString source = record->source;
    if (source.isEmpty() || source.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
        reportWorkflowFailure(personNeeded);
        setWorkflowStatus(model->commandLineMode ? StepOutcome::MissingParameter : StepOutcome::FileMissing);
        return;
    }
    // The suite's own saved measurement (a package) opens whole, as the data list opens it.
    const int kind = FileKinds::isPackage(source) ? 7 : 6;
    if (QFileInfo(source).isFile() && OpenFile(source, kind)) {
        inWorkflow = false;
        setWorkflowStatus(StepOutcome::Done);
        close();
        return;
    }
    if (!QFileInfo::exists(source))
        reportWorkflowFailure(tr("The measurement file %1 does not exist.").arg(source));
    else
        reportWorkflowFailure(tr("Failed to load file.") + QLatin1Char(' ') + source);
    setWorkflowStatus(StepOutcome::FileMissing);
}

void CQSVisualizeWindow::setWorkflowMeasureStep()
{
    if (!model || !model->dataCenter)
        return;
    const WorkflowSetting *record = workflowRecord(QStringLiteral("Chart"));
    // Unattended, an empty chart record names nothing to measure, as a missing one.
    if (!record || (model->commandLineMode && record->source.isEmpty())) {
        reportWorkflowFailure(tr("The workflow names no chart to measure; give one with --measure --chart."));
        setWorkflowStatus(StepOutcome::MissingParameter);
        return;
    }
    inWorkflow = true;
    unattendedMeasureEnded = false;
    ui->dockPatchWindow->close();
    ui->dockDataList->close();
    ui->toolBar->setEnabled(false);
    const QList<QAction *> entries = ui->menuWindow->actions();
    for (int i : {0, 1, 3}) {
        if (i < entries.size())
            entries.at(i)->setEnabled(false);
    }
    for (QWidget *widget : {static_cast<QWidget *>(ui->instrumentComboBox), static_cast<QWidget *>(ui->layoutComboBox),
                            static_cast<QWidget *>(ui->sizeComboBox), static_cast<QWidget *>(ui->measurementIconLabel)}) {
        widget->hide();
    }
    for (const char *name : {"labelInstrument", "labelLayout", "labelSize"}) {
        if (auto *widget = findChild<QWidget *>(QLatin1String(name)))
            widget->hide();
    }
    if (developerMode()) {
        setWorkflowStatus(StepOutcome::Done);
        return;
    }
    // The source is a chart, a chart folder (its catalogue chooses the chart) or a
    // catalogue, which stands for the folder it lies in and whose charts it names.
    QString source = record->source;
    if (QFileInfo(source).isFile() && source.endsWith(QLatin1String(".cds")))
        source = QFileInfo(source).absolutePath();
    if (QFileInfo::exists(source)) {
        currentPath = source;
        if (OpenSelectedChart()) {
            CQSDataCenter *dc = model->dataCenter;
            const int type = dc->device.deviceType;
            if (!isChartReaderDevice(type)) {
                // As the "New Measurement" button: the person measures from the first patch.
                if (measureState != newMeasurementMode::NoChoice) {
                    ChangeMeasureState(newMeasurementMode::NoChoice);
                } else {
                    dc->currentPatch = 0;
                    currentPatch = 0;
                    currentPage = 0;
                    ClearMeasureGeometry();
                    emit newMeasurementChartDataClear();
                    ChangeMeasureState(newMeasurementMode::New);
                }
            } else {
                // The chart reader starts by itself when the person feeds the sheet; a
                // run still going from before is stopped first.
                if (measureState != newMeasurementMode::NoChoice || isDevice(type, DeviceType::SpecimFx10)) {
                    emit measurementStop();
                    if (!inWorkflow) {
                        MeasFinishedForTZ6(true, false);
                        measureState = newMeasurementMode::NoChoice;
                    }
                }
                ui->mainTabwidget->setCurrentIndex(0);
            }
            // Opening the chart lets the instrument's events in: one that ended the
            // run there (a lost instrument) has set the status the run ends with.
            if (!unattendedMeasureEnded)
                setWorkflowStatus(StepOutcome::Running);
            QCoreApplication::processEvents();
            return;
        }
    }
    if (!QFileInfo::exists(record->source))
        reportWorkflowFailure(tr("The chart %1 does not exist (--chart).").arg(record->source));
    else
        reportWorkflowFailure(tr("Failed to load file.") + QLatin1Char(' ') + record->source);
    updateStatusMessage(tr("Failed to load file."));
    setWorkflowStatus(StepOutcome::FileMissing);
}
