// The data window's side of a measurement run: the Device Settings panel and the
// progress the measure window reports patch by patch.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqschartview.h"
#include "ui_visualizewindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QToolBar>

namespace {

bool isChartReader(int deviceType)
{
    return deviceType == 3 || deviceType == 15;
}

} // namespace

void CQSVisualizeWindow::IsMeasureMode(int mode, int spot, int overwrite)
{
    Q_UNUSED(mode)
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    measureMode = true;
    ui->dockMeasure->show();
    const char *longName = type >= 1 && type <= 17 ? deviceTypeLongNames[type - 1].name : nullptr;
    QString title = longName ? QString::fromUtf8(longName) : QString();
    title += QStringLiteral(" (") + (dc->device.port == 1 ? QStringLiteral("USB") : dc->device.name);
    if (!dc->device.serial.isEmpty())
        title += QStringLiteral(", Serial #") + dc->device.serial;
    title += QLatin1Char(')');
    ui->dockMeasure->setWindowTitle(title);

    for (QWidget *w : {static_cast<QWidget *>(ui->measurePushButton), static_cast<QWidget *>(ui->spotCheckBox),
                       static_cast<QWidget *>(ui->newPushButton), static_cast<QWidget *>(ui->apertureComboBox),
                       static_cast<QWidget *>(ui->autoExportFrame)})
        w->show();
    for (QWidget *w : {static_cast<QWidget *>(ui->measurePushButton), static_cast<QWidget *>(ui->spotCheckBox),
                       static_cast<QWidget *>(ui->newPushButton), static_cast<QWidget *>(ui->apertureComboBox),
                       static_cast<QWidget *>(ui->autoExportCheckBox), static_cast<QWidget *>(ui->autoExportComboBox)})
        w->setEnabled(false);
    {
        const QSignalBlocker block(ui->apertureComboBox);
        if (type == 3) {
            ui->measurePushButton->setText(tr("Measure"));
            ui->newPushButton->setText(tr("Stop"));
            ui->apertureComboBox->clear();
            ui->apertureComboBox->addItems({tr("Auto"), tr("1x1"), tr("2x2"), tr("3x3"), tr("4x4")});
            ui->apertureComboBox->setCurrentIndex(qBound(0, overwrite, 4));
            ui->apertureComboBox->setEnabled(true);
            ui->spotCheckBox->setText(tr("Verify"));
            ui->spotCheckBox->setChecked(spot != 0);
        } else if (type == 15) {
            ui->measurePushButton->setText(tr("Measure"));
            ui->newPushButton->setText(tr("Stop"));
            ui->apertureComboBox->clear();
            ui->apertureComboBox->addItems({tr("1x1"), tr("3x3")});
            ui->spotCheckBox->setText(tr("Verify"));
            ui->spotCheckBox->setChecked(true);
        } else {
            ui->newPushButton->setText(tr("New Measurement"));
        }
    }
    // Linked once however often an instrument is handed over: a second hand-over must
    // not make one click start two measurements.
    const auto u = Qt::UniqueConnection;
    connect(ui->measurePushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::deviceButtonClicked, u);
    connect(ui->newPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::newButtonClicked, u);
    ui->actionMeasureUserIlluminant->setEnabled(type == 1);
}

void CQSVisualizeWindow::deviceButtonClicked()
{
    const int type = model->dataCenter->device.deviceType;
    if (isChartReader(type)) {
        ui->mainTabwidget->setCurrentIndex(0);
        ui->measurePushButton->setEnabled(false);
        if (scanPages.isEmpty())
            return;
    }
    emit measurementStart();
    if (type >= 7 && type <= 9)
        emit setFlags(0, ui->spotCheckBox->isChecked() ? 1 : 0, ui->apertureComboBox->currentIndex());
}

void CQSVisualizeWindow::newButtonClicked()
{
    CQSDataCenter *dc = model->dataCenter;
    if (measureState != 0) {
        ChangeMeasureState(0);
        return;
    }
    dc->currentPatch = 0;
    currentPatch = 0;
    currentPage = 0;
    dc->currentArea = dc->currentRow = dc->currentColumn = 0;
    emit setGeometries(0, 0, 0);
    emit newMeasurementChartDataClear();
    ChangeMeasureState(1);
}

void CQSVisualizeWindow::ChangeMeasureState(int state)
{
    CQSDataCenter *dc = model->dataCenter;
    if (state == 1 || state == 2) {
        measureState = state;
        const int sheet = dc->patchSheet.value(currentPatch, 1) - 1;
        currentPage = qMax(0, sheet);
        ui->newPushButton->setText(tr("Stop"));
        ui->newPushButton->setEnabled(true);
        ui->treeChartList->setEnabled(false);
        return;
    }
    MeasFinished(false);
    ui->treeChartList->setEnabled(true);
    ui->newPushButton->setText(tr("New Measurement"));
    measureState = 0;
}

void CQSVisualizeWindow::MeasurementStarted()
{
    if (model->dataCenter->chart.sheets.isEmpty())
        emit measurementStop();
}

void CQSVisualizeWindow::MeasurementCaptured(int index, int sheet, newMeasurementMode mode, QVector<float> values,
                                             bool last)
{
    CQSDataCenter *dc = model->dataCenter;
    const int patches = dc->chart.chartPatchCount;
    if (index < 0 || index >= patches) {
        // A position the chart does not have: nothing to colour, and the run goes on.
        updateStatusMessage(tr("Measured patch %1 lies outside the chart.").arg(index + 1));
        return;
    }
    if (ui->mainTabwidget->currentIndex() != 0)
        ui->mainTabwidget->setCurrentIndex(0);
    float rgb[3] = {values.value(0, -1.0f), values.value(1, -1.0f), values.value(2, -1.0f)};
    CQSChartView *chartView = model->chartView;
    const int type = dc->device.deviceType;
    if (isChartReader(type)) {
        measureState = mode;
        if (chartView)
            chartView->setPatchColor(index, rgb);
        if (index == currentPatch)
            DisplayPatch(index);
        dc->currentPatch = (index + 1) % patches;
        return;
    }
    if (mode != measureState && (mode == 1 || mode == 2))
        ChangeMeasureState(mode);
    if (dc->areaPatchCount > 0 && index - sheet > dc->areaPatchCount) {
        ++dc->currentColumn;
        return;
    }
    if (chartView)
        chartView->setPatchColor(index, rgb);
    // Wrapped like the chart reader's path: the patch after the chart's last is the first.
    dc->currentPatch = (index + 1) % patches;
    if (++dc->currentColumn >= dc->areaColumnCount) {
        dc->currentColumn = 0;
        if (++dc->currentRow >= dc->areaRowCount)
            dc->currentRow = 0;
    }
    currentPatch = dc->currentPatch;

    if (measureState == 1 && last && dc->measurement.measuredCount >= patches) {
        ChangeMeasureState(0);
        return;
    }
    if (measureState == 2 && dc->firstUnmeasuredPatch() < 0) {
        ChangeMeasureState(0);
        return;
    }
    emit setGeometries(dc->currentArea, dc->currentRow, dc->currentColumn);
    DisplayPatch(currentPatch);
}

void CQSVisualizeWindow::MeasFinished(bool success)
{
    CQSDataCenter *dc = model->dataCenter;
    if (CQSChartView *chartView = model->chartView)
        chartView->measurementFlag = true;
    if (success)
        ui->newPushButton->setEnabled(true);
    if (listModel) {
        const QSignalBlocker block(listModel);
        BuildListModel();
    }
    bool saved = false;
    if (dc->measurement.measuredCount > 0) {
        saved = saveMeasurement() == 0;
        // Only a package that is really on disk marks the measurement as saved; a
        // failed save keeps everything for another try.
        if (saved)
            dc->measurement.measurementFinished = true;
        if (saved && !isChartReader(dc->device.deviceType))
            measureState = 2;
    }
    listEditAllowed = dc->measurementFilePath.contains(QLatin1String(".qn2"))
        || dc->measurementFilePath.contains(QLatin1String(".mdl"));
    ui->editLVPushButton->setEnabled(listEditAllowed);
}

void CQSVisualizeWindow::MeasCompleteForTZ6()
{
    MeasFinished(true);
    measureState = 0;
    ui->measurePushButton->setEnabled(true);
}

void CQSVisualizeWindow::MeasErrorForTZ6()
{
    ui->measurePushButton->setEnabled(true);
    measureState = 0;
}

void CQSVisualizeWindow::measCancelForTZ6()
{
    ui->measurePushButton->setEnabled(true);
    measureState = 0;
}

void CQSVisualizeWindow::ImageCaptured(int sheet)
{
    Q_UNUSED(sheet)
    ScanViewsCreate();
}

void CQSVisualizeWindow::MeasurePointsCaptured(int sheet)
{
    Q_UNUSED(sheet)
    UpdatePatchMarkers(currentPage);
}

void CQSVisualizeWindow::BarcodeCaptured()
{
    UpdatePatchMarkers(currentPage);
}

void CQSVisualizeWindow::PaperInserted()
{
    updateStatusMessage(tr("Paper inserted"));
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

void CQSVisualizeWindow::haveMessage(QString text)
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    if (type == 3 && text == tr("Please insert chart") && dc->dataFilePath.isEmpty())
        text = tr("Please select chart");
    else if (type == 15 && text == tr("Calculating values..."))
        text = QStringLiteral("SPEC1_MEASURING");
    if (text == tr("Device disconnected")) {
        measureMode = false;
        ui->deviceSettings->setEnabled(false);
        const bool package = currentPath.contains(QLatin1String(".qn2")) && QFileInfo(currentPath).isFile();
        if (!package && dc->measurement.measuredCount > 0 && saveMeasurement() == 0)
            dc->measurement.measurementFinished = true;
    }
    updateStatusMessage(text);
}
