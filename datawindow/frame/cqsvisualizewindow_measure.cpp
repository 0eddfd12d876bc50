// The data window's side of a measurement run: the Device Settings panel and the
// progress the measure window reports patch by patch.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "widgets/savefailedmessage.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/cqsdatacenter.h"
#include "core/filenames.h"
#include "core/developermode.h"
#include "core/measureinterfaces.h"
#include "core/measurementrecord.h"
#include "core/modulestate.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/chartview/cqsscanview.h"
#include "datawindow/frame/framewidgets.h"
#include "datawindow/frame/windowprompts.h"
#include "ui_visualizewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>

using namespace windowprompts;

namespace {
// What the window has taken of a run, to follow it from outside as the instruments'
// traces follow the instrument.
Q_LOGGING_CATEGORY(lcMeasure, "quorin.datawindow.measure", QtWarningMsg)
} // namespace

// ---------------------------------------------------------------------------------
// The Device Settings panel

void CQSVisualizeWindow::IsMeasureMode(int mode, int spot, int overwrite)
{
    Q_UNUSED(mode)
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    measureMode = true;
    ui->dockMeasure->show();
    ui->deviceSettings->setEnabled(true);
    const QList<QAction *> windowEntries = ui->menuWindow->actions();
    if (windowEntries.size() > 2)
        windowEntries[2]->setEnabled(true);
    for (QAction *action : qAsConst(toolActions)) {
        const QString icon = resourcePath(QStringLiteral("/Measure_Header_ON.png"));
        if (action->objectName() == QLatin1String("Measure") && QFileInfo::exists(icon))
            action->setIcon(QIcon(icon));
    }
    QString title = deviceTypeLongName(type);
    title += QStringLiteral(" (") + (dc->device.port == 1 ? QStringLiteral("USB") : dc->device.name);
    if (!dc->device.serial.isEmpty())
        title += QStringLiteral(", ") + tr("Serial #") + dc->device.serial;
    title += QLatin1Char(')');
    ui->dockMeasure->setWindowTitle(title);
    giveWayToPagesLater();

    for (QWidget *w : {static_cast<QWidget *>(ui->measurePushButton), static_cast<QWidget *>(ui->spotCheckBox),
                       static_cast<QWidget *>(ui->newPushButton), static_cast<QWidget *>(ui->apertureComboBox),
                       static_cast<QWidget *>(ui->autoExportFrame)})
        w->show();
    for (QWidget *w : {static_cast<QWidget *>(ui->measurePushButton), static_cast<QWidget *>(ui->spotCheckBox),
                       static_cast<QWidget *>(ui->newPushButton), static_cast<QWidget *>(ui->apertureComboBox),
                       static_cast<QWidget *>(ui->autoExportCheckBox), static_cast<QWidget *>(ui->autoExportComboBox)})
        w->setEnabled(false);
    {
        // A hand-over again (another instrument) starts from an empty list: the window
        // outlives one instrument.
        const QSignalBlocker block(ui->apertureComboBox);
        ui->apertureComboBox->clear();
        if (isDevice(type, DeviceType::Tz6)) {
            ui->measurePushButton->setText(tr("Measure"));
            ui->newPushButton->setText(tr("Stop"));
            ui->apertureComboBox->addItems({tr("Auto"), tr("1x1"), tr("2x2"), tr("3x3"), tr("4x4")});
            ui->apertureComboBox->setCurrentIndex(qBound(0, overwrite, 4));
            ui->apertureComboBox->setEnabled(true);
            ui->spotCheckBox->setText(tr("Verify"));
            ui->spotCheckBox->setChecked(spot != 0);
        } else if (isDevice(type, DeviceType::SpecimFx10)) {
            ui->measurePushButton->setText(tr("Measure"));
            ui->newPushButton->setText(tr("Stop"));
            ui->apertureComboBox->addItems({tr("1x1"), tr("3x3")});
            ui->spotCheckBox->setText(tr("Verify"));
            ui->spotCheckBox->setChecked(true);
        } else {
            ui->measurePushButton->setText(tr("Calibrate"));
            ui->newPushButton->setText(tr("New Measurement"));
            ui->apertureComboBox->addItem(tr("Reflective"));
            if (developerMode())
                ui->apertureComboBox->addItems({tr("Ambient"), tr("Emissive")});
            ui->apertureComboBox->setCurrentIndex(qBound(0, overwrite, ui->apertureComboBox->count() - 1));
            ui->spotCheckBox->setChecked(spot != 0);
            ui->spotCheckBox->setVisible(ui->apertureComboBox->currentIndex() <= 0);
        }
    }
    setDeviceIcon();
    // Linked once however often an instrument is handed over: a second hand-over must
    // not make one click start two measurements.
    const auto u = Qt::UniqueConnection;
    connect(ui->measurePushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::deviceButtonClicked, u);
    connect(ui->spotCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::deviceSpotClicked, u);
    connect(ui->newPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::newButtonClicked, u);
    connect(ui->apertureComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CQSVisualizeWindow::devicePopupClicked, u);
    connect(ui->autoExportCheckBox, &QCheckBox::clicked, this, &CQSVisualizeWindow::deviceAutoExportClicked, u);
    connect(ui->autoExportComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::deviceAutoExportPopup, u);
    if (dataListModel) {
        // While measuring, an expanded folder shows only measurements this instrument
        // can continue or compare with.
        connect(dataListModel, &QFileSystemModel::directoryLoaded, this, &CQSVisualizeWindow::dataListDirectoryLoaded,
                u);
        connect(dataListModel, &QFileSystemModel::directoryLoaded, &directoryWaitLoop, &QEventLoop::quit, u);
        connect(ui->treeChartList, &QTreeView::expanded, this, &CQSVisualizeWindow::dataListExpanded, u);
        // The model adds a folder's rows in batches, some after it reported the folder
        // read: rows arriving in an expanded folder are filtered too.
        if (!dataListModel->property("foreignRowsFiltered").toBool()) {
            dataListModel->setProperty("foreignRowsFiltered", true);
            connect(dataListModel, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parent) {
                if (measureMode && parent.isValid() && ui->treeChartList->isExpanded(parent))
                    hideForeignMeasurementFiles(parent);
            });
        }
    }
    connect(&directoryWaitTimer, &QTimer::timeout, &directoryWaitLoop, &QEventLoop::quit, u);
    ui->actionMeasureUserIlluminant->setEnabled(isDevice(type, DeviceType::Quorin3));

    // A window opened for the hand-over measures the chart that was shown before: its
    // folder is opened again, with the layout and size chosen there.
    const QString chartShown = dc->dataFilePath;
    const QString measureRoot = QFileInfo(measureDataFolder()).absoluteFilePath() + QLatin1Char('/');
    if (currentPath == measureDataFolder() && isChartPath(chartShown) && QFileInfo(chartShown).isFile()
        && QFileInfo(chartShown).absoluteFilePath().startsWith(measureRoot)) {
        const QDir folder = QFileInfo(chartShown).absoluteDir();
        const bool catalogue = !folder.entryList({QStringLiteral("*.cds")}, QDir::Files).isEmpty();
        currentPath = catalogue ? folder.absolutePath() : chartShown;
        if (dataListModel && ui->treeChartList->model() == dataListModel) {
            const QModelIndex index = dataListModel->index(currentPath);
            if (index.isValid()) {
                const bool wasSelecting = selectingFile;
                selectingFile = true;
                ui->treeChartList->setCurrentIndex(index);
                selectingFile = wasSelecting;
            }
        }
    }
    // A run the instrument left goes on in its saved measurement (Connect goes on).
    const QString broken = dc->brokenRunPath;
    if (!broken.isEmpty()) {
        if (QFileInfo(broken).isFile() && isMeasurementPath(broken)
            && measurementSuitsInstrument(GetMeasurementDeviceType(broken), type) && !isChartReaderDevice(type)) {
            currentPath = broken;
            dc->measurementFilePath = broken;
        } else {
            dc->brokenRunPath.clear();
        }
    }
    // The file shown before the hand-over stays selected when the instrument can
    // continue it.
    const QString shown = dc->measurementFilePath;
    if (!shown.isEmpty() && QFileInfo(shown).isFile() && dataListModel && ui->treeChartList->model() == dataListModel) {
        QString select = shown;
        if (isChartPath(shown)) {
            select = QFileInfo(shown).absolutePath();
        } else if (isMeasurementPath(shown)) {
            const int stored = GetMeasurementDeviceType(shown);
            if (!measurementSuitsInstrument(stored, type))
                select = QFileInfo(shown).absolutePath();
        }
        const QModelIndex index = dataListModel->index(select);
        if (index.isValid()) {
            const bool wasSelecting = selectingFile;
            selectingFile = true;
            ui->treeChartList->setCurrentIndex(index);
            selectingFile = wasSelecting;
        }
    }
}

QString CQSVisualizeWindow::devicePicture(int deviceType, bool spot, int deviceStatus)
{
    switch (instrumentFamilyOf(deviceType)) {
    case InstrumentFamily::Quorin3:
        return spot ? QStringLiteral("/tzxSpot.png") : QStringLiteral("/tzxScan.png");
    case InstrumentFamily::Tz4:
        return spot ? QStringLiteral("/tz4Spot.png") : QStringLiteral("/tz4Scan.png");
    case InstrumentFamily::Tz6:
        return deviceStatus == 1 ? QStringLiteral("/tz6ASF.png") : QStringLiteral("/tz6.png");
    case InstrumentFamily::I1Pro:
        if (isDevice(deviceType, DeviceType::I1Pro2))
            return spot ? QStringLiteral("/i1pro2Spot.png") : QStringLiteral("/i1pro2Scan.png");
        return spot ? QStringLiteral("/i1proSpot.png") : QStringLiteral("/i1proScan.png");
    case InstrumentFamily::SpecimFx10:
        return QStringLiteral("/spec1.png");
    default:
        return QString();
    }
}

void CQSVisualizeWindow::setDeviceIcon()
{
    const CQSDataCenter *dc = model->dataCenter;
    ui->instrumentLabel->show();
    const QString picture = devicePicture(dc->device.deviceType, ui->spotCheckBox->isChecked(), dc->deviceStatus);
    if (!picture.isEmpty())
        ui->instrumentLabel->setPixmap(QPixmap(resourcePath(picture)));
}

void CQSVisualizeWindow::deviceSpotClicked()
{
    CQSDataCenter *dc = model->dataCenter;
    const bool spot = ui->spotCheckBox->isChecked();
    emit setFlags(0, spot ? 1 : 0, ui->apertureComboBox->currentIndex());
    if (dc->chart.sheets.isEmpty())
        return;
    const int type = dc->device.deviceType;
    if (!isChartReaderDevice(type))
        UpdatePatchHighlight();
    if (isDevice(type, DeviceType::Tz6)) {
        if (spot) {
            if (dc->chart.tz6RecogVerify == QLatin1String("0") || dc->chart.tz6RecogVerify == QLatin1String("None"))
                dc->chart.tz6RecogVerify = QStringLiteral("1");
            if (editGridWidget)
                editGridWidget->show();
        }
        return;
    }
    if (isDevice(type, DeviceType::SpecimFx10))
        return;
    const QString picture = devicePicture(type, spot, dc->deviceStatus);
    if (!picture.isEmpty())
        ui->instrumentLabel->setPixmap(QPixmap(resourcePath(picture)));
}

void CQSVisualizeWindow::devicePopupClicked()
{
    CQSDataCenter *dc = model->dataCenter;
    const int index = ui->apertureComboBox->currentIndex();
    emit setFlags(0, ui->spotCheckBox->isChecked() ? 1 : 0, index);
    if (isChartReaderDevice(dc->device.deviceType))
        return;
    dc->spectrumMode = qBound(0, index, 2);
    ui->spotCheckBox->setVisible(index <= 0);
    if (!dc->chart.sheets.isEmpty())
        UpdatePatchHighlight();
}

void CQSVisualizeWindow::deviceAutoExportClicked()
{
    ui->autoExportComboBox->setEnabled(ui->autoExportCheckBox->isChecked());
}

void CQSVisualizeWindow::deviceAutoExportPopup(int index)
{
    if (ui->autoExportComboBox->itemData(index).toString() == QLatin1String("PlaceHolder"))
        autoExportFolder.clear();
    if (index <= 0)
        return;
    QString start = autoExportFolder;
    if (start.isEmpty())
        start = model->dataCenter->dialogStartFolder();
    QFileDialog dialog(this, QStringLiteral("Open Directory"), start);
    dialog.setObjectName(QStringLiteral("autoExportFolderDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setFileMode(QFileDialog::Directory);
    if (model->commandLineMode || dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString chosen = dialog.selectedFiles().first();
    if (!chosen.isEmpty())
        autoExportFolder = chosen;
}

bool CQSVisualizeWindow::IsSpotMode() const
{
    return ui->spotCheckBox->isChecked();
}

newMeasurementMode CQSVisualizeWindow::getMeasureState() const
{
    return measureState;
}

bool CQSVisualizeWindow::lockForChartReaderRun()
{
    ui->mainTabwidget->setCurrentIndex(0);
    ui->mainTabwidget->setTabEnabled(5, false);
    ui->measurePushButton->setEnabled(false);
    return !scanPages.isEmpty();
}

bool CQSVisualizeWindow::currentPageHasGrid() const
{
    return currentPage >= 0 && currentPage < scanPages.size() && scanPages[currentPage]->HasGrid();
}

void CQSVisualizeWindow::resetPageZoom()
{
    ui->horizontalSliderZoom->setValue(0);
    if (scanZoomSlider)
        scanZoomSlider->setValue(0);
    for (QRadioButton *b : {overviewButton, scanOverviewButton})
        if (b)
            b->setChecked(false);
}

void CQSVisualizeWindow::deviceButtonClicked()
{
    instrumentErrorShown = false;
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    MeasureWindowAccess *measure = measureWindowAccess(model);
    if (isDevice(type, DeviceType::Tz6)) {
        if (!lockForChartReaderRun())
            return;
        if (currentPageHasGrid()) {
            if (ApplyScanGrid() != 0) {
                // The grid has no usable size: nothing is measured with it.
                ui->measurePushButton->setEnabled(true);
                ui->mainTabwidget->setTabEnabled(5, true);
                return;
            }
        }
        emit measurementStart();
        return;
    }
    if (isDevice(type, DeviceType::SpecimFx10)) {
        const int status = measure->measureStatus();
        if (status == 9) {
            if (!lockForChartReaderRun())
                return;
            if (currentPageHasGrid()) {
                scanPages[currentPage]->ComputeMeasurePointsFromGrid();
                emit setRecognitionForTZ6();
                emit setMeasureCoordinates();
            }
            emit measurementStart();
        } else if (status < 9 && measure->startCapture() == 0) {
            ui->newPushButton->setEnabled(true);
            updateStatusMessage(tr("Measuring..."));
        }
        return;
    }
    emit measurementStart();
    if (isI1ProFamilyDevice(type))
        emit setFlags(0, ui->spotCheckBox->isChecked() ? 1 : 0, ui->apertureComboBox->currentIndex());
}

// ---------------------------------------------------------------------------------
// Measurement progress

void CQSVisualizeWindow::ClearMeasureGeometry()
{
    CQSDataCenter *dc = model->dataCenter;
    UpdateAreaGeometry(dc->patchSheet.value(currentPatch, 1) - 1);
    dc->currentArea = dc->currentRow = dc->currentColumn = 0;
    emit setGeometries(0, 0, 0);
}

void CQSVisualizeWindow::ShowCurrentPage()
{
    if (overviewButton && overviewButton->isChecked() && pageCount > 1)
        DisplayPage(pageCount);
    else
        DisplayPage(currentPage);
}

void CQSVisualizeWindow::GoToPage(int page)
{
    UpdateCurrentPage(page, false);
    ShowCurrentPage();
}

void CQSVisualizeWindow::newButtonClicked()
{
    instrumentErrorShown = false;
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    if (isChartReaderDevice(type)) {
        if (isDevice(type, DeviceType::Tz6) && measureState == newMeasurementMode::NoChoice)
            return;
        emit measurementStop();
        if (!inWorkflow) {
            MeasFinishedForTZ6(true, false);
            if (!measureSaveFailed)
                measureState = newMeasurementMode::NoChoice;
        }
        ui->mainTabwidget->setCurrentIndex(0);
        return;
    }
    if (measureState != newMeasurementMode::NoChoice) {
        // The instrument side learns first that no more readings are awaited: saving
        // the run may let events through, and a strip still being read must not land
        // in the run being closed. A save that fails keeps the run for another Stop,
        // with nothing more measured into it.
        emit measurementStop();
        ChangeMeasureState(newMeasurementMode::NoChoice);
        // Over, the run frames no row left unmeasured.
        UpdatePatchHighlight();
        return;
    }
    dc->brokenRunPath.clear();
    dc->currentPatch = 0;
    currentPatch = 0;
    currentPage = 0;
    ClearMeasureGeometry();
    emit newMeasurementChartDataClear();
    ChangeMeasureState(newMeasurementMode::New);
}

void CQSVisualizeWindow::resumeBrokenRun(bool opened)
{
    CQSDataCenter *dc = model->dataCenter;
    const QString path = dc->brokenRunPath;
    dc->brokenRunPath.clear();
    if (!opened || path.isEmpty() || path != currentPath || !measureMode || isChartReaderDevice(dc->device.deviceType)
        || dc->measurement.measuredCount <= 0)
        return;
    const int next = dc->firstUnmeasuredPatch();
    if (next < 0 || next >= dc->patchArea.size() || next >= dc->patchRow.size() || next >= dc->patchColumn.size())
        return;
    // The measurement shown is the run's own: its next strips are added to it without a
    // question and it is saved again under its name.
    currentPatch = next;
    dc->currentPatch = next;
    dc->currentArea = dc->patchArea[next] - 1;
    dc->currentRow = dc->patchRow[next] - 1;
    dc->currentColumn = dc->patchColumn[next] - 1;
    ChangeMeasureState(newMeasurementMode::Overwrite);
    GoToPage(dc->patchSheet.value(next, 1) - 1);
    UpdateAreaGeometry(currentPage);
    DisplayPatch(next);
    // The instrument learns that the chart waits for readings again, and where.
    emit chartOpened();
    emit setGeometries(dc->currentArea, dc->currentRow, dc->currentColumn);
}

void CQSVisualizeWindow::ChangeMeasureState(newMeasurementMode state)
{
    CQSDataCenter *dc = model->dataCenter;
    if (state == newMeasurementMode::New || state == newMeasurementMode::Overwrite) {
        measureState = state;
        const int sheet = dc->patchSheet.value(currentPatch, 1) - 1;
        currentPage = qMax(0, sheet);
        UpdateAreaGeometry(currentPage);
        if (state == newMeasurementMode::New) {
            UpdateCurrentPage(currentPage, false);
            ShowCurrentPage();
            if (CQSChartView *chartView = model->chartView)
                chartView->refreshPages();
            DisplayPatch(currentPatch);
        }
        SetMeasuringControls(false);
        for (QComboBox *c : {ui->instrumentComboBox, ui->layoutComboBox, ui->sizeComboBox})
            c->setEnabled(false);
        ui->newPushButton->setText(tr("Stop"));
        ui->newPushButton->setEnabled(true);
        if (editGridWidget)
            editGridWidget->hide();
        if (editGridCheckBox)
            editGridCheckBox->setChecked(false);
        return;
    }
    if (MeasFinished(false))
        return;
    // A save that failed keeps the run as it is: Stop saves again once the cause is gone.
    if (measureSaveFailed)
        return;
    SetMeasuringControls(true);
    ui->newPushButton->setText(tr("New Measurement"));
    measureState = newMeasurementMode::NoChoice;
}

void CQSVisualizeWindow::MeasurementStarted()
{
    CQSDataCenter *dc = model->dataCenter;
    const bool shown = model->chartViewState && model->chartViewState->hasMeasurement();
    if (!shown && !dc->measurement.measurementFinished && !dc->chart.sheets.isEmpty())
        ClearMeasureGeometry();
    SetMeasuringControls(false);
    if (dc->chart.sheets.isEmpty())
        emit measurementStop();
}

void CQSVisualizeWindow::MeasurementCaptured(int index, int sheetFirst, newMeasurementMode mode, QVector<float> rgb,
                                             bool last)
{
    CQSDataCenter *dc = model->dataCenter;
    const int patches = dc->chart.chartPatchCount;
    // An unattended step that has ended (a failed reading, a lost instrument) takes
    // nothing more: a reading the instrument finished meanwhile (the person tried the
    // strip again) must not complete the chart and turn the failure into success.
    if (unattendedMeasureEnded)
        return;
    if (index < 0 || index >= patches) {
        // A position the chart does not have: nothing to colour, and the run goes on.
        updateStatusMessage(tr("Measured patch %1 lies outside the chart.").arg(index + 1));
        return;
    }
    ++readingsUnsaved;
    if (last)
        qCDebug(lcMeasure, "reading taken, %d patches measured", int(dc->measurement.measuredCount));
    if (ui->mainTabwidget->currentIndex() != 0)
        ui->mainTabwidget->setCurrentIndex(0);
    const float colour[3] = {rgb.value(0, -1.0f), rgb.value(1, -1.0f), rgb.value(2, -1.0f)};
    CQSChartView *chartView = model->chartView;
    MeasurementRecord record(*dc);
    const int type = dc->device.deviceType;
    if (isChartReaderDevice(type)) {
        measureState = mode;
        if (dc->currentSheet != currentPage) {
            UpdateCurrentPage(dc->currentSheet, false);
            ShowCurrentPage();
        }
        if (chartView)
            chartView->setPatchColor(index, colour);
        if (index == currentPatch)
            DisplayPatch(index);
        (void)record.advanceChartReader(index); // the index lies on the chart, checked above
        return;
    }
    if (mode != measureState && (mode == newMeasurementMode::New || mode == newMeasurementMode::Overwrite))
        ChangeMeasureState(mode);
    if (dc->currentSheet != currentPage)
        GoToPage(dc->currentSheet);
    const MeasurementRecord::Outcome step =
        record.advance(index, sheetFirst, measureState, last, currentPage + 1 >= pageCount);
    if (step == MeasurementRecord::Outcome::PastArea)
        return;
    if (chartView)
        chartView->setPatchColor(index, colour);
    currentPatch = dc->currentPatch;

    // The run is over: the patch window shows the selected patch with the values just
    // measured, not the last patch as it stood before its reading came in.
    if (step == MeasurementRecord::Outcome::ChartDone) {
        repaint();
        ChangeMeasureState(newMeasurementMode::NoChoice);
        UpdatePatchMarkers(currentPage);
        DisplayPatch(currentPatch);
        return;
    }
    if (step == MeasurementRecord::Outcome::SheetDone) {
        repaint();
        if (MeasFinished(true)) {
            DisplayPatch(currentPatch);
            return;
        }
    }
    UpdateAreaGeometry(dc->patchSheet.value(currentPatch, 1) - 1);
    emit setGeometries(dc->currentArea, dc->currentRow, dc->currentColumn);
    DisplayPatch(currentPatch);
    GoToPage(dc->patchSheet.value(currentPatch, 1) - 1);
    ZoomSliderValueChanged(ui->horizontalSliderZoom->value());
}

int CQSVisualizeWindow::autoExportFinishedChart()
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->firstUnmeasuredPatch() >= 0 || !ui->autoExportCheckBox->isChecked() || autoExportFolder.isEmpty())
        return 0;
    const QString setting = ui->autoExportComboBox->currentData(Qt::UserRole).toString();
    if (setting.isEmpty() || setting == QLatin1String("PlaceHolder"))
        return 0;
    const QString base = FileNames::withoutKnownExtension(lastComponent(dc->measurementFilePath));
    const int result = exportThroughTemplate(model, autoExportFolder + QLatin1Char('/') + base + QStringLiteral(".txt"), setting);
    if (result != 0) {
        // The run goes on; the measurement itself is saved.
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", qPrintable(tr("Failed to save the file.")));
        else
            showSaveFailedMessage();
    }
    return result;
}

bool CQSVisualizeWindow::MeasFinished(bool success)
{
    CQSDataCenter *dc = model->dataCenter;
    measureSaveFailed = false;
    if (CQSChartView *chartView = model->chartView)
        chartView->measurementFlag = true;
    if (success)
        ui->newPushButton->setEnabled(true);
    if (listModel) {
        const QSignalBlocker block(listModel);
        BuildListModel();
    }
    const int type = dc->device.deviceType;
    if (isDevice(type, DeviceType::SpecimFx10)) {
        ui->measurePushButton->setEnabled(true);
        ui->newPushButton->setEnabled(false);
    }
    if (MeasurementRecord(*dc).saveDue(currentPage)) {
        // Only a package that is really on disk marks the measurement as saved; a
        // failed save keeps everything (state, paths, marks) for another try and
        // exports nothing.
        if (saveMeasurement() != 0) {
            measureSaveFailed = true;
            // The reason went to stderr with the failed save.
            endUnattendedMeasure(QString(), StepOutcome::FileMissing);
            return false;
        }
        dc->measurement.measurementFinished = true;
        if (!isChartReaderDevice(type))
            measureState = newMeasurementMode::Overwrite;
        (void)autoExportFinishedChart(); // a failed export was reported to the user there
    }
    return MeasPostProcess(success);
}

bool CQSVisualizeWindow::endUnattendedMeasure(const QString &reason, StepOutcome outcome)
{
    if (!model || !model->commandLineMode || !inWorkflow || unattendedMeasureEnded)
        return false;
    unattendedMeasureEnded = true;
    if (!reason.isEmpty())
        std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
    setWorkflowStatus(outcome);
    // The instrument side takes no further reading from here: one still under way
    // (the strip tried again after a failed reading) belongs to no run.
    emit measurementStop();
    measureWindowAccess(model)->stopInstruments();
    // Closed once the instrument's event that led here has returned: the close hands
    // the status to the workflow, which ends the run with it.
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
}

bool CQSVisualizeWindow::keepMeasuredStrips()
{
    CQSDataCenter *dc = model->dataCenter;
    const bool package = FileKinds::isPackage(currentPath) && QFileInfo(currentPath).isFile();
    const bool newRun = measureState == newMeasurementMode::New && !dc->measurement.measurementFinished;
    const bool continuing = measureState == newMeasurementMode::Overwrite && dc->firstUnmeasuredPatch() >= 0;
    // The run's own package lacks readings taken since it was written, whichever sheet
    // they complete (the chart reader's last sheet handed over before its end is said).
    const bool ownRunGrew = package && readingsUnsaved > 0 && !runPackage.isEmpty() && runPackage == currentPath;
    if ((package && !newRun && !continuing && !ownRunGrew) || dc->measurement.measuredCount <= 0
        || saveMeasurement() != 0)
        return false;
    dc->measurement.measurementFinished = true;
    return true;
}

void CQSVisualizeWindow::keepOnProgramEnd()
{
    if (!model || !model->dataCenter)
        return;
    programEnding = true;
    // Ended from outside while measuring, the run ends as when the cable goes: the
    // instrument takes nothing more and the strips measured so far are saved. A window
    // that only shows a measurement (a later Analyze step) writes nothing.
    if (measureMode && measureState != newMeasurementMode::NoChoice && !loadingMeasurement) {
        // What the instrument has read is taken first: the chart reader hands its sheet
        // over reading by reading, and the rest would otherwise be lost with the loop.
        measureWindowAccess(model)->takeReadResults();
        emit measurementStop();
        (void)keepMeasuredStrips(); // a failed save was reported there
    }
    if (isVisible() && model->settingsAccess)
        model->settingsAccess->setSettingValue(QStringLiteral("VisualizeWindowPosition"), saveGeometry());
}

bool CQSVisualizeWindow::MeasPostProcess(bool isNextPage)
{
    Q_UNUSED(isNextPage)
    CQSDataCenter *dc = model->dataCenter;
    for (QAction *a : {exportCgatsAction, exportReferenceAction, exportCxfAction, exportAseAction, exportCsvAction,
                       dataTransferAction})
        if (a)
            a->setEnabled(true);
    listEditAllowed = FileKinds::isEditableMeasurement(dc->measurementFilePath);
    ui->editLVPushButton->setEnabled(listEditAllowed);

    const int firstOpen = dc->firstUnmeasuredPatch();
    // A saved complete measurement can be saved as a copy at once, as when it is opened.
    ui->actionFileSave->setEnabled(firstOpen < 0 && QFileInfo(dc->measurementFilePath).isFile());
    if (pageCount > 1) {
        currentPatch = qMax(0, firstOpen);
        currentPage = dc->patchSheet.value(currentPatch, 1) - 1;
        if (currentPage < 0 || currentPage >= pageCount)
            currentPage = 0;
        dc->currentSheet = currentPage;
        resetPageZoom();
        pageLabelText = pageText(currentPage);
        DisplayPage(currentPage);
        CQSChartView *chartView = model->chartView;
        if (firstOpen >= 0 && chartView && currentPage < chartView->pages.size())
            chartView->pages[currentPage]->selectPatch(uint(firstOpen));
        // The patch window names the patch now selected, not the last one read.
        DisplayPatch(currentPatch);
    }

    if (inWorkflow) {
        dc->measurement.measurementFinished = true;
        if (dc->measurement.measuredCount < dc->chart.chartPatchCount) {
            currentPath = dc->measurementFilePath;
            return false;
        }
        measureWindowAccess(model)->stopInstruments();
        QTimer::singleShot(1000, this, &QWidget::close);
        setWorkflowStatus(StepOutcome::Done);
        return true;
    }

    const bool wasSelecting = selectingFile;
    selectingFile = true;
    for (QComboBox *c : {ui->instrumentComboBox, ui->layoutComboBox, ui->sizeComboBox})
        c->setEnabled(false);
    if (currentPage == 0 && editGridWidget)
        editGridWidget->hide();
    if (editGridCheckBox)
        editGridCheckBox->setChecked(false);
    const bool listReady = dataListModel && ui->treeChartList->model() == dataListModel;
    if (QFileInfo(dc->measurementFilePath).isFile()) {
        if (listReady)
            ui->treeChartList->setCurrentIndex(dataListModel->index(dc->measurementFilePath));
        QFile::remove(currentPath + QStringLiteral(".dummy"));
    } else if (listReady && !dc->dataFilePath.isEmpty()) {
        ui->treeChartList->setCurrentIndex(dataListModel->index(QFileInfo(dc->dataFilePath).absolutePath()));
    }
    selectingFile = wasSelecting;

    dc->measurement.measurementFinished = true;
    if (listReady) {
        // Read the list again, so the new file shows.
        const QString root = measureDataFolder();
        dataListModel->setRootPath(QString());
        dataListModel->setRootPath(root);
        ui->treeChartList->setRootIndex(dataListModel->index(root));
    }
    // The shown values follow the ticked measuring condition again, now that the
    // saved measurement is the one on screen.
    if (QTreeWidgetItem *conditions = ui->treeWidgetData->topLevelItem(0)) {
        const int last = dc->conditionNames.isEmpty() ? 16 : qMin(16, int(dc->conditionNames.size()) - 1);
        for (int column = 1; column <= last; ++column) {
            if (conditions->checkState(column) == Qt::Checked) {
                checkStateChanged(conditions, column);
                break;
            }
        }
    }
    return false;
}

void CQSVisualizeWindow::SetMeasuringControls(bool enable)
{
    CQSDataCenter *dc = model->dataCenter;
    if (!enable) {
        ui->mainTabwidget->setCurrentIndex(0);
        if (analyzeToolOn) {
            analyzeToolOn = false;
            for (QAction *action : qAsConst(toolActions)) {
                if (action->data().toString() == QLatin1String("Analyze")) {
                    action->setIcon(QIcon(resourcePath(QStringLiteral("/Analyze_Header_OFF.png"))));
                    action->setToolTip(toolTitle(QStringLiteral("Analyze")));
                }
            }
            ui->dockStatusWidget->hide();
            const QList<QAction *> windowEntries = ui->menuWindow->actions();
            if (windowEntries.size() > 4)
                windowEntries[4]->setEnabled(false);
        }
        for (QAction *action : qAsConst(toolActions)) {
            if (action->objectName() == QLatin1String("2D"))
                action->setIcon(QIcon(resourcePath(QStringLiteral("/2D_Header_OFF.png"))));
            else if (action->objectName() == QLatin1String("LIN"))
                action->setIcon(QIcon(resourcePath(QStringLiteral("/LIN_Header_OFF.png"))));
        }
    }
    if (!(inWorkflow && enable)) {
        for (QWidget *w : {static_cast<QWidget *>(ui->groupBoxOptions), static_cast<QWidget *>(ui->treeChartList),
                           static_cast<QWidget *>(ui->mainMenubar), static_cast<QWidget *>(ui->toolBar)})
            w->setEnabled(enable);
        ui->mainTabwidget->setTabEnabled(1, enable);
        const bool package = FileKinds::isEditableMeasurement(currentPath);
        ui->layoutComboBox->setEnabled(enable && !package);
        ui->sizeComboBox->setEnabled(enable && !package);
        ui->comboBoxColor->setEnabled(enable);
        ui->comboBoxDensity->setEnabled(enable);
        if (isChartReaderDevice(dc->device.deviceType)) {
            for (QWidget *w : {static_cast<QWidget *>(prevPageButton), static_cast<QWidget *>(nextPageButton),
                               static_cast<QWidget *>(scanPrevPageButton), static_cast<QWidget *>(scanNextPageButton)})
                if (w)
                    w->setEnabled(enable);
            if (model->chartView && model->chartView->overviewPage)
                model->chartView->overviewPage->setPatchClicks(enable);
        }
        if (inWorkflow)
            ui->newPushButton->setEnabled(enable);
    }
    if (!enable) {
        for (int tab : {5, 2, 3, 4})
            ui->mainTabwidget->setTabEnabled(tab, false);
        if (driftToolWidget)
            driftToolWidget->hide();
        return;
    }
    ui->mainTabwidget->setTabEnabled(5, isChartReaderDevice(dc->measurement.deviceType));
}

// ---------------------------------------------------------------------------------
// Chart-reader events

void CQSVisualizeWindow::MeasFinishedForTZ6(bool isSave, bool isNextPage)
{
    ui->newPushButton->setEnabled(false);
    ui->measurePushButton->setEnabled(false);
    currentPatch = 0;
    if (isSave && MeasFinished(isNextPage))
        return;
    emit setRecognitionForTZ6();
    SetMeasuringControls(true);
    if (currentPageHasGrid()) {
        scanPages[currentPage]->RemoveGrid();
        if (editGridCheckBox)
            editGridCheckBox->setChecked(false);
    }
    // Stop stays on only while sheets of the chart are still to come.
    ui->newPushButton->setEnabled(model->dataCenter->firstUnmeasuredPatch() >= 0 && isNextPage);
}

void CQSVisualizeWindow::MeasCompleteForTZ6()
{
    MeasFinishedForTZ6(true, true);
    CQSDataCenter *dc = model->dataCenter;
    bool remeasure = false;
    if (dc->measurement.measuredCount != dc->chart.chartPatchCount)
        measureState = newMeasurementMode::Overwrite;
    else if (dc->deviceStatus == 1)
        measureState = newMeasurementMode::New;
    else {
        measureState = newMeasurementMode::NoChoice;
        remeasure = true;
    }
    measureWindowAccess(model)->setRemeasureFlag(remeasure);
    ui->measurePushButton->setEnabled(true);
}

void CQSVisualizeWindow::MeasStopForTZ6()
{
    if (inWorkflow)
        return;
    MeasFinishedForTZ6(true, false);
    measureState = newMeasurementMode::NoChoice;
}

void CQSVisualizeWindow::MeasErrorForTZ6()
{
    emit measurementStop();
    // The patches read before the failed reading are kept, as when the cable goes.
    (void)keepMeasuredStrips(); // a failed save was reported there
    ui->measurePushButton->setEnabled(true);
    if (inWorkflow) {
        endUnattendedMeasure(tr("The chart reader could not read the chart; the unattended run ends."),
                             StepOutcome::MissingParameter);
        return;
    }
    MeasFinishedForTZ6(false, false);
    measureState = newMeasurementMode::NoChoice;
}

void CQSVisualizeWindow::measCancelForTZ6()
{
    MeasFinishedForTZ6(false, false);
    measureState = newMeasurementMode::NoChoice;
    ui->measurePushButton->setEnabled(true);
    OpenSelectedChart();
}

void CQSVisualizeWindow::ImageCaptured(int sheet)
{
    Q_UNUSED(sheet)
    ScanViewsCreate();
    if (isDevice(model->dataCenter->device.deviceType, DeviceType::SpecimFx10)) {
        ui->mainTabwidget->setTabEnabled(5, true);
        MeasurePointsCaptured(0);
    }
}

void CQSVisualizeWindow::MeasurePointsCaptured(int count)
{
    CQSDataCenter *dc = model->dataCenter;
    if (scanPages.isEmpty())
        return;
    const int sheet = dc->currentSheet;
    const int expected =
        sheet >= 0 && sheet < dc->chart.sheets.size() ? int(dc->chart.sheets[sheet].patchCount) : -1;
    const bool complete = count == expected;
    // The pages are laid anew from the sheets' records: every sheet, and the overview,
    // shows the points found so far, each once.
    if (complete)
        ScanViewsCreate();
    ui->newPushButton->setEnabled(true);
    if (!complete) {
        // Too few, too many or no points: the user places the grid instead.
        if (editGridCheckBox)
            editGridCheckBox->setChecked(true);
        dc->chart.tz6RecogVerify = QStringLiteral("2");
    }
    if (complete && !ui->spotCheckBox->isChecked())
        return;
    UpdateCurrentPage(dc->currentSheet, false);
    ShowCurrentPage();
    ui->measurePushButton->setEnabled(true);
    ui->mainTabwidget->setTabEnabled(5, true);
    ui->mainTabwidget->setCurrentIndex(5);
    if (dc->chart.tz6RecogVerify == QLatin1String("1") || ui->spotCheckBox->isChecked()) {
        if (editGridWidget)
            editGridWidget->show();
        if (editGridCheckBox)
            editGridCheckBox->setEnabled(true);
    }
    const bool editing = editGridCheckBox && editGridCheckBox->isChecked();
    if (dc->chart.tz6RecogVerify != QLatin1String("2") && !editing)
        return;
    if (editGridCheckBox) {
        if (!editing)
            editGridCheckBox->setEnabled(false);
        editGridCheckBox->setChecked(true);
    }
    if (editGridWidget)
        editGridWidget->show();
    ShowScanGrid();
}

void CQSVisualizeWindow::ShowScanGrid()
{
    CQSDataCenter *dc = model->dataCenter;
    if (currentPage < 0 || currentPage >= scanPages.size() || scanPages[currentPage]->HasGrid())
        return;
    const int sheetIndex = dc->currentSheet;
    if (sheetIndex < 0 || sheetIndex >= dc->chart.sheets.size())
        return;
    const ChartSheet &sheet = dc->chart.sheets[sheetIndex];
    const AreaGeometry &g = sheet.areaGeometry[0];
    const ChartArea &area = sheet.areas[0];
    CQSScanView *view = scanPages[currentPage];
    qint32 x = g.leftTopX;
    qint32 y = g.leftTopY;
    if (editGridCheckBox && editGridCheckBox->isChecked()) {
        const bool onePage = dc->chart.sheets.size() == 1;
        x = (onePage ? dc->measurePointX.value(0) : 0) - g.patchWidth / 2;
        y = (onePage ? dc->measurePointY.value(0) : 0) - g.patchHeight / 2;
    }
    const QPointF origin(lengthToPixels(LengthUnitMillimetre, x, view->dpiX),
                         lengthToPixels(LengthUnitMillimetre, y, view->dpiY));
    const int areas = dc->areaPatchCounts.value(sheetIndex).size();
    view->RemoveMeasurePoints();
    view->CreateGrid(origin, qMax(1, areas), area.rowCount, area.columnCount, g.patchWidth, g.patchHeight,
                     g.patchWidthGap - g.patchWidth, g.patchHeightGap - g.patchHeight);
}

void CQSVisualizeWindow::editScanGridCheckBoxSelected()
{
    if (!editGridCheckBox || !editGridCheckBox->isChecked())
        return;
    ShowScanGrid();
    editGridCheckBox->setEnabled(false);
    model->dataCenter->chart.tz6RecogVerify = QStringLiteral("2");
}

void CQSVisualizeWindow::deleteGridButtonPressed()
{
    if (currentPage >= 0 && currentPage < scanPages.size())
        scanPages[currentPage]->RemoveGrid();
}

int CQSVisualizeWindow::applyGridToSheet(ChartSheet &sheet, const GridGeometryRecord &grid)
{
    AreaGeometry &first = sheet.areaGeometry[0];
    const double pw0 = first.patchWidthGap;
    const double ph0 = first.patchHeightGap;
    // A pitch of 0 would scale by infinity and write a sheet of no sensible size.
    if (pw0 <= 0 || ph0 <= 0 || grid.cellWidth <= 0 || grid.cellHeight <= 0)
        return 1;
    const double sx = grid.cellWidth / pw0;
    const double sy = grid.cellHeight / ph0;
    const ChartArea &area0 = sheet.areas[0];
    sheet.width = int(pw0 * area0.columnCount * sx + grid.x0 + 400);
    sheet.height = int(ph0 * area0.rowCount * sy + grid.y0 + 400);
    first.patchWidthGap = first.patchWidth = int(pw0 * sx);
    first.patchHeightGap = first.patchHeight = int(ph0 * sy);
    if (sheet.areaCount >= 2 && sheet.areaCount <= kMaxChartAreas) {
        const int last = int(sheet.areaCount) - 1;
        const ChartArea &a = sheet.areas[last];
        const AreaGeometry &g = sheet.areaGeometry[last];
        sheet.width = int(pw0 * a.columnCount * sx + g.leftTopX + 400);
        sheet.height = int(ph0 * a.rowCount * sy + g.leftTopY + 400);
    }
    return 0;
}

int CQSVisualizeWindow::ApplyScanGrid()
{
    CQSDataCenter *dc = model->dataCenter;
    const int sheetIndex = dc->currentSheet;
    if (currentPage < 0 || currentPage >= scanPages.size() || sheetIndex < 0 || sheetIndex >= dc->chart.sheets.size())
        return 1;
    ChartSheet &sheet = dc->chart.sheets[sheetIndex];
    // The grid rewrites the later areas' positions in the sheet; the first area's pitch
    // is read before that.
    const ChartSheet before = sheet;
    GridGeometryRecord grid;
    scanPages[currentPage]->GridGeometry(grid);
    ChartSheet updated = sheet;
    updated.areaGeometry[0] = before.areaGeometry[0];
    if (applyGridToSheet(updated, grid) != 0) {
        sheet = before;
        updateStatusMessage(tr("The patch grid has no size. Place the grid again."));
        return 1;
    }
    sheet = updated;
    dc->chart.recog = RecognitionCoordinate;
    if (editGridCheckBox)
        editGridCheckBox->setChecked(false);
    emit setRecognitionForTZ6();
    emit setStartRecognition();
    return 0;
}

void CQSVisualizeWindow::PaperInserted()
{
    StartPaperMeasurement();
    closeListViewEditor();
}

bool CQSVisualizeWindow::StartPaperMeasurement()
{
    CQSDataCenter *dc = model->dataCenter;
    CQSChartView *chartView = model->chartView;
    const int page = dc->patchSheet.value(currentPatch, 1) - 1;
    if (measureState == newMeasurementMode::Overwrite) {
        emit requestStartCapture();
        return true;
    }
    if (measureState == newMeasurementMode::New) {
        if (chartView)
            chartView->refreshPages();
        emit newMeasurementChartDataClear();
        GoToPage(page);
        DisplayPatch(currentPatch);
        emit requestStartCapture();
        return true;
    }
    // A sheet that failed before anything was measured leaves nothing to overwrite.
    const bool shown = model->chartViewState && model->chartViewState->hasMeasurement()
                       && dc->measurement.measuredCount > 0;
    if (shown && !dc->workflowRunning) {
        if (page != currentPage)
            GoToPage(page);
        int answer = QMessageBox::Yes;
        if (!model->commandLineMode) {
            QMessageBox box(this);
            OverwriteDialog(&box);
            answer = box.exec();
        }
        if (answer == QMessageBox::Yes) {
            measureState = newMeasurementMode::New;
            if (chartView)
                chartView->refreshPages();
            emit newMeasurementChartDataClear();
            GoToPage(page);
            DisplayPatch(currentPatch);
        } else if (answer == QMessageBox::No) {
            measureState = newMeasurementMode::Overwrite;
            if (chartView)
                chartView->refreshPage(currentPage);
        } else {
            emit measurementStop();
            return false;
        }
        emit requestStartCapture();
        return true;
    }
    measureState = newMeasurementMode::New;
    if (!shown) {
        if (chartView)
            chartView->refreshPages();
        emit newMeasurementChartDataClear();
    }
    GoToPage(page);
    DisplayPatch(currentPatch);
    emit requestStartCapture();
    return true;
}

QString CQSVisualizeWindow::findBarcodeChart(const QString &root, const QString &chartName)
{
    // The barcode names a chart, never a path: anything else finds nothing.
    if (!isBareName(chartName) || root.isEmpty())
        return QString();
    const QString wanted = chartName + QStringLiteral(".cdx");
    QDirIterator it(root, {QStringLiteral("*.cdx")}, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    QString found;
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() != wanted)
            continue;
        // The first in name order, so the result does not depend on the disk's order.
        if (found.isEmpty() || path < found)
            found = path;
    }
    return found;
}

void CQSVisualizeWindow::BarcodeCaptured()
{
    CQSDataCenter *dc = model->dataCenter;
    MeasureWindowAccess *measure = measureWindowAccess(model);
    if (!measure->measureWindowOpen())
        return;
    ui->newPushButton->setEnabled(true);
    const SlotHeader *header = dc->slotHeaders.size() > 1 ? &dc->slotHeaders[1] : nullptr;
    const QString chartName = header ? header->barcodeChart : QString();
    bool pageOk = false;
    const int page = (header ? header->barcodeSheet : QString()).toInt(&pageOk) - 1;
    if (!pageOk || page < 0 || page >= pageCount) {
        measure->startRecognition();
        return;
    }
    const int sheet = dc->currentSheet;
    const QString kept = header && sheet >= 0 && sheet < header->sheetBarcodes.size() ? header->sheetBarcodes[sheet]
                                                                                     : QString();
    const auto restoreBarcode = [dc, sheet, kept]() {
        if (dc->slotHeaders.size() > 1 && sheet >= 0 && sheet < dc->slotHeaders[1].sheetBarcodes.size())
            dc->slotHeaders[1].sheetBarcodes[sheet] = kept;
    };
    const QString name = chartName + QStringLiteral(".cdx");
    if (isBareName(chartName) && QFileInfo(dc->dataFilePath).fileName() == name) {
        SelectBarcodePage(page);
        restoreBarcode();
        return;
    }
    const QString found = findBarcodeChart(measureDataFolder(), chartName);
    if (!found.isEmpty()) {
        if (found == currentPath + QLatin1Char('/') + QFileInfo(found).fileName()) {
            measure->startRecognition();
        } else {
            currentPath = found;
            if (OpenSelectedChart())
                SelectBarcodePage(page);
            else
                measure->startRecognition();
        }
    } else if (chartName.startsWith(QLatin1String("011")) && isBareName(chartName)) {
        SelectBarcodePage(page);
    } else {
        OpenSelectedChart();
        if (CQSChartView *chartView = model->chartView) {
            if (measureState == newMeasurementMode::New)
                chartView->refreshPages();
            else if (measureState == newMeasurementMode::Overwrite)
                chartView->refreshPage(currentPage);
        }
        measure->startRecognition();
        return;
    }
    restoreBarcode();
}

void CQSVisualizeWindow::SelectBarcodePage(int page)
{
    CQSDataCenter *dc = model->dataCenter;
    if (pageCount <= 0 || page < 0 || page >= pageCount)
        return;
    const int step = page > currentPage ? 1 : -1;
    while (currentPage != page) {
        const int next = (currentPage + step + pageCount) % pageCount;
        resetPageZoom();
        UpdateCurrentPage(next, false);
        DisplayPage(currentPage);
        if (currentPage != next)
            break; // a page that cannot be shown ends the walk
    }
    UpdateAreaGeometry(page);
    dc->currentSheet = page;
    UpdatePatchMarkers(page);
    emit setRecognitionForTZ6();
    measureWindowAccess(model)->startRecognition();
}

void CQSVisualizeWindow::OverwriteDialog(QMessageBox *box)
{
    if (!box)
        return;
    box->setWindowTitle(tr("Information"));
    box->setText(tr("New measurement or overwrite?"));
    box->setIcon(QMessageBox::Information);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->button(QMessageBox::Yes)->setText(tr("New measurement"));
    box->button(QMessageBox::No)->setText(tr("Overwrite"));
    box->button(QMessageBox::Cancel)->setText(tr("Cancel"));
    box->setDefaultButton(QMessageBox::Yes);
}

void CQSVisualizeWindow::haveMessage(QString text, InstrumentStatus status)
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    if (isDevice(type, DeviceType::Tz6) && status == InstrumentStatus::WaitingForChart && dc->dataFilePath.isEmpty())
        text = tr("Please select chart");
    // The reader waits for paper again once the chart shown is measured whole: that
    // is the end of this measurement, not a request for the next sheet.
    else if (isDevice(type, DeviceType::Tz6) && status == InstrumentStatus::WaitingForChart && model->chartView
             && model->chartView->hasMeasurement() && dc->firstUnmeasuredPatch() < 0)
        text = tr("Measurement finished");
    else if (isDevice(type, DeviceType::SpecimFx10) && status == InstrumentStatus::Calculating)
        text = QStringLiteral("SPEC1_MEASURING");
    // Taken before a lost instrument ends the measuring mode: its last word, too, goes
    // where the hand-held's other words go.
    const bool handheldWords = measureMode && !isChartReaderDevice(type);
    // An unattended run ends at a failure. The hand-held learns before the strips are
    // saved that nothing more is awaited: the save may let events through, and the
    // strip the person tries again must not land in the run meanwhile.
    if (handheldWords && isInstrumentFailure(status) && model->commandLineMode && inWorkflow && !unattendedMeasureEnded
        && measureState != newMeasurementMode::NoChoice)
        emit measurementStop();
    if (status == InstrumentStatus::Disconnected) {
        measureMode = false;
        ui->deviceSettings->setEnabled(false);
        // The window stays usable for viewing: only the Measure tool is left.
        for (QAction *action : qAsConst(toolActions))
            if (action->data().toString() != QLatin1String("Measure"))
                action->setEnabled(false);
        ui->toolBar->setEnabled(true);
        (void)keepMeasuredStrips(); // a failed save was reported there
        // The package on disk holds what is shown.
        const bool shownSaved = dc->measurement.measurementFinished && FileKinds::isPackage(currentPath)
                                && QFileInfo(currentPath).isFile();
        // A hand-held run broken off goes on from its next unmeasured patch once an
        // instrument is handed over again; until then the window is free to use.
        if (measureState != newMeasurementMode::NoChoice && !isChartReaderDevice(type)) {
            dc->brokenRunPath = shownSaved && dc->firstUnmeasuredPatch() >= 0 ? currentPath : QString();
            measureState = newMeasurementMode::NoChoice;
            SetMeasuringControls(true);
            ui->newPushButton->setText(tr("New Measurement"));
        }
        // Save... copies the opened package as it lies: only when it holds what is shown.
        const bool shownUnsaved = !FileKinds::isPackage(currentPath) && model->chartView
                                  && model->chartView->hasMeasurement();
        ui->actionFileSave->setEnabled(dc->measurement.measuredCount > 0 && (shownSaved || shownUnsaved));
    }
    // A hand-held's failed reading ends no strip taken before it: they are saved as
    // when the cable goes, and the run, which may go on, goes on in that package.
    if (status == InstrumentStatus::Error && handheldWords && measureState != newMeasurementMode::NoChoice
        && keepMeasuredStrips())
        measureState = newMeasurementMode::Overwrite;
    // Nobody reconnects the instrument or answers its error in an unattended run.
    if (isInstrumentFailure(status)) {
        const QString instrument = dc->parameterText(QStringLiteral("DeviceType"), type);
        endUnattendedMeasure(status == InstrumentStatus::Disconnected
                                 ? tr("The instrument %1 was disconnected during the measurement; the unattended run "
                                      "ends.")
                                       .arg(instrument)
                                 : tr("The instrument %1 reports: %2; the unattended run ends.").arg(instrument, text),
                             StepOutcome::MissingParameter);
    }
    // An error stays on the status line until something new happens: the
    // instrument's word that it waits again says nothing new.
    if (instrumentErrorShown && isInstrumentWaiting(status))
        return;
    instrumentErrorShown = isInstrumentFailure(status);
    updateStatusMessage(text, handheldWords);
}
