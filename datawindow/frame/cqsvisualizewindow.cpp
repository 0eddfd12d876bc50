#include "datawindow/frame/cqsvisualizewindow.h"

#include "colour/analysisoutcome.h"
#include "colour/cqsanalyze.h"
#include "core/programend.h"
#include "core/chartdefinition.h"
#include "core/filekinds.h"
#include "core/cmodel.h"
#include "core/qstables.h"
#include "core/cqsdatacenter.h"
#include "core/modulelauncher.h"
#include "core/windowdialogs.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/framewidgets.h"
#include "widgets/freezetablewidget.h"
#include "widgets/screenfit.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDataStream>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QGraphicsView>
#include <QImage>
#include <QInputEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include "datawindow/chartview/cqschartview.h"
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>

CQSVisualizeWindow::CQSVisualizeWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::VisualizeWindow), model(model)
{
    // A new window shows no results until it runs the analysis itself.
    if (model && model->analyze)
        model->analyze->clearOutcome();
    ProgramEnd::onEnd(this, [this] { keepOnProgramEnd(); });
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // The data store takes its "auto" measurement parameters from what the window shows.
    if (dc)
        dc->displayConditionSource = displayCondition;

    decimalDelegate2 = new DecimalDelegate('f', 2, this);
    decimalDelegate4 = new DecimalDelegate('f', 4, this);
    decimalDelegateG6 = new DecimalDelegate('g', 6, this);
    noEditDelegate = new NoEditDelegate(this);
    editDelegate = new EditDelegate(this);

    if (dc) {
        dc->areaRowCount = 0;
        dc->areaColumnCount = 0;
        dc->areaPatchCount = 0;
        dc->currentSheet = 0;
        dc->currentArea = 0;
        dc->currentRow = 0;
        dc->currentColumn = 0;
        dc->currentPatch = 0;
    }
    checkerBoard = new QImage(resourcePath(QStringLiteral("/CheckerBoard.png")));

    ui->setupUi(this);
    SetupWindow();

    if (dc && dc->openedFromProfiler) {
        moduleLauncher(model)->closeProfilerWindow();
        dc->openedFromProfiler = false;
    }
}

void CQSVisualizeWindow::actionEnableUnencryptedFiles()
{
    CIODataFile::unencryptedFiles = !CIODataFile::unencryptedFiles;
    if (unencryptedFilesAction)
        unencryptedFilesAction->setText(CIODataFile::unencryptedFiles ? tr("Disable unencrypted files")
                                                                      : tr("Enable unencrypted files"));
}

CQSVisualizeWindow::~CQSVisualizeWindow()
{
    if (model && model->settingsAccess)
        model->settingsAccess->setStartInAnalyzeMode(false);
    if (model && model->dataCenter && model->dataCenter->displayConditionSource == displayCondition)
        model->dataCenter->displayConditionSource = nullptr;
    // The dialog has no parent: it would outlive the window with the tab's table in it.
    delete analyzeResultsDialog.data();
    delete ui;
    ui = nullptr;
    delete checkerBoard;
}

QString CQSVisualizeWindow::resourcePath(const QString &name) const
{
    return (model ? model->resourcesPath : QString()) + name;
}

QString CQSVisualizeWindow::measureDataFolder() const
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return QString();
    const QString module = dc->moduleFolders.value(6, QStringLiteral("/Measure"));
    return dc->userDataFolder + QStringLiteral("/Data/Tool") + module;
}

QString CQSVisualizeWindow::exportSettingFolder() const
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    return dc ? dc->workingFolder + QStringLiteral("/System/Templates/DataExport") : QString();
}

int CQSVisualizeWindow::InitWindow()
{
    dataListWaitTimer.setSingleShot(true);
    measureMode = false;
    if (model && model->settingsAccess) {
        const QByteArray geometry =
            model->settingsAccess->settingValue(QStringLiteral("VisualizeWindowPosition")).toByteArray();
        // Bytes that are no saved geometry leave the default one.
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    fitToScreen(this);
    currentPath = measureDataFolder();
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (dc && dc->device.deviceType == noDeviceType && !dc->workflowRunning)
        OpenSelectedChart();
    if (model && model->chartViewState)
        model->chartViewState->measurementFlag = false;
    return 0;
}

void CQSVisualizeWindow::GetCurrentIndex(const QModelIndex &current, const QModelIndex &previous)
{
    Q_UNUSED(previous)
    // The list moves its current row by itself when the file under it goes (renamed,
    // moved, deleted): to a row of a file that is no longer there, or to none. Opening
    // that would empty the window of what it shows.
    if (!dataListModel || !current.isValid() || !QFileInfo::exists(dataListModel->filePath(current)))
        return;
    currentPath = dataListModel->filePath(current);
    if (selectingFile)
        return;
    instrumentErrorShown = false;
    if (!OpenSelectedChart())
        return;
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const bool measured = model && model->chartViewState && model->chartViewState->hasMeasurement();
    if (dc) {
        // A measured chart chosen here is measured again when the chart reader next
        // takes it in; anything else starts afresh (1 on a reader with a sheet feeder).
        measureState = dc->deviceStatus == 1 ? newMeasurementMode::New : newMeasurementMode::NoChoice;
        measureWindowAccess(model)->setRemeasureFlag(measured && dc->deviceStatus != 1);
        // "Ready" tells of nothing that happened: it is no reason to cover the chart.
        dc->instrumentMessage = tr("Ready");
        updateStatusMessage(dc->instrumentMessage, true);
    }
}

namespace {

// Gives a floated dock the frame of a window of its own. Changing a window's kind
// unmaps and maps it again: done while the window manager is still taking in the
// first mapping, the window could be left unmapped, so it waits until the first
// one is on the screen.
class DockFramer : public QObject
{
public:
    explicit DockFramer(QDockWidget *dock) : QObject(dock), dock(dock)
    {
        QWindow *handle = dock->windowHandle();
        if (handle && !handle->isExposed() && dock->isVisible())
            handle->installEventFilter(this);
        else
            QTimer::singleShot(0, this, &DockFramer::frame);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow *>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, &DockFramer::frame);
        }
        return false;
    }

private:
    void frame()
    {
        if (dock->isFloating()) {
            const Qt::WindowFlags framed =
                Qt::Window | Qt::CustomizeWindowHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
            if (dock->windowFlags() != framed)
                dock->setWindowFlags(framed);
            dock->show();
        }
        deleteLater();
    }

    QDockWidget *dock;
};

} // namespace

void CQSVisualizeWindow::DockWidgetTopLevelChanged(bool changed)
{
    Q_UNUSED(changed)
    auto *dock = qobject_cast<QDockWidget *>(sender());
    if (!dock || !dock->isFloating())
        return;
    new DockFramer(dock);
}

void CQSVisualizeWindow::actionQuitTriggered()
{
    quitRequested = true;
    close();
}

void CQSVisualizeWindow::actionRestoreWindow()
{
    QDockWidget *const docks[] = {ui->dockMeasure, ui->dockDataList, ui->dockStatusWidget, ui->dockPatchWindow};
    const QList<QDockWidget *> all = findChildren<QDockWidget *>();
    for (QDockWidget *dock : all) {
        dock->setFloating(false);
        removeDockWidget(dock);
    }
    addDockWidget(Qt::LeftDockWidgetArea, docks[0]);
    addDockWidget(Qt::LeftDockWidgetArea, docks[1]);
    addDockWidget(Qt::RightDockWidgetArea, docks[2]);
    addDockWidget(Qt::RightDockWidgetArea, docks[3]);
    ui->dockDataList->show();
    ui->dockPatchWindow->show();
    ui->dockMeasure->setVisible(measureMode);
    ui->dockStatusWidget->setVisible(analyzeMode);
    // The side docks start at their narrowest, so that the pages between them get the
    // room their texts need on a small screen.
    fitDataListWidth();
    resizeDocks({ui->dockDataList, ui->dockPatchWindow},
                {ui->dockDataList->minimumWidth(), ui->dockPatchWindow->minimumWidth()}, Qt::Horizontal);
    if (measureMode)
        resizeDocks({ui->dockMeasure}, {240}, Qt::Vertical);
    giveWayToPagesLater();
}

int CQSVisualizeWindow::GetMeasurementDeviceType(const QString &file)
{
    if (FileKinds::isPackage(file)) {
        // A package is XML: its device type stands in the measurement section, which
        // the package reader reads into a data store of its own here, so that asking
        // never disturbs the data shown.
        CQSDataCenter scratch(nullptr);
        CIODataFile reader(model);
        reader.store = &scratch;
        if (reader.readPackage(file) != 0)
            return 0;
        const qint32 type = scratch.measurement.deviceType;
        return validateDeviceType(quint32(type)) == 0 ? type : 0;
    }
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return 0;
    QDataStream stream(&in);
    stream.setVersion(15);
    qint8 major = 0;
    qint8 minor = 0;
    QString name;
    QString created;
    qint32 values[4] = {0, 0, 0, 0};
    stream >> major >> minor >> name >> created >> values[0] >> values[1] >> values[2] >> values[3];
    // A short or foreign file must not hand the data list a type made of junk.
    if (stream.status() != QDataStream::Ok)
        return 0;
    return validateDeviceType(quint32(values[3])) == 0 ? values[3] : 0;
}

void CQSVisualizeWindow::showCommandStatus(const QString &text)
{
    // Never a message of the status bar itself: that hides the label until it is
    // cleared, and an instrument error shown there meanwhile would go unseen.
    statusBar()->clearMessage();
    if (statusLabel)
        statusLabel->setText(text);
}

void CQSVisualizeWindow::updateStatusMessage(const QString &text)
{
    // A hand-held is measured against the chart page: the row to measure next and the
    // current patch must stay in view, so its words go to the status line only.
    updateStatusMessage(text, measureMode && model && model->dataCenter
                                  && !isChartReaderDevice(model->dataCenter->device.deviceType));
}

void CQSVisualizeWindow::updateStatusMessage(const QString &text, bool statusLineOnly)
{
    if (quitRequested)
        return;
    if (model && model->dataCenter)
        model->dataCenter->instrumentMessage = text;
    if (statusLabel)
        statusLabel->setText(text);
    if (text.isEmpty())
        return;
    if (statusLineOnly) {
        overlayTimer.stop();
        overlayDialog.close();
        return;
    }
    overlayLabel.setText(text);
    // The box keeps its usual size; a long message (an SDK error with its advice) makes
    // it taller rather than losing its last line.
    overlayLabel.ensurePolished();
    const QMargins margins = overlayDialog.layout() ? overlayDialog.layout()->contentsMargins() : QMargins();
    const int textWidth = 400 - margins.left() - margins.right();
    const int textHeight = QFontMetrics(overlayLabel.font())
                               .boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, text)
                               .height();
    overlayDialog.setFixedSize(400, qMax(200, textHeight + margins.top() + margins.bottom() + 8));
    if (overlayTimer.isActive()) {
        overlayTimer.stop();
        overlayDialog.close();
    }
    overlayTimer.start();
    overlayDialog.show();
}

void CQSVisualizeWindow::overlayTimerFired()
{
    overlayDialog.close();
}

void CQSVisualizeWindow::showContextMenu(const QPoint &point)
{
    QObject *from = sender();
    if (!from)
        return;
    QMenu menu;
    QAction *help = menu.addAction(tr("Help"));
    if (model) {
        connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
        model->contextWidget = from;
        // The Device Settings dock's help is the page of the instrument kind in use.
        if (measureMode && from->objectName() == QLatin1String("dockMeasure")) {
            if (!helpKindObject)
                helpKindObject = new QObject(this);
            const bool chartReader = model->dataCenter && isDevice(model->dataCenter->device.deviceType, DeviceType::Tz6);
            helpKindObject->setObjectName(chartReader ? QStringLiteral("Chartreader") : QStringLiteral("Stripreader"));
            model->contextWidget = helpKindObject;
        }
    }
    auto *widget = qobject_cast<QWidget *>(from);
    if (widget)
        menu.exec(widget->mapToGlobal(point));
}

void CQSVisualizeWindow::ModuleCloseWindow(bool quit)
{
    // Closing ends the step as done, but a step that failed keeps its code: the engine
    // reads the status after the close, and a command-line run must still end with it.
    if (model && model->workflowState && !isStepFailure(model->workflowState->stepOutcome()))
        setWorkflowStatus(StepOutcome::Done);
    close();
    releaseAnalyzeResultsDialog();
    // The close above has already announced the end when it went through; a second
    // announcement would reach the main window twice.
    if (!closeAnnounced)
        emit CloseModuleWindow(quit);
}

bool CQSVisualizeWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Unzoomed views follow the size of the window and its docks.
    if (type == QEvent::Resize
        && (watched == ui->CQSgraphicsView || watched == ui->dockDataList || watched == ui->dockPatchWindow)) {
        ui->CQSgraphicsView->fitInView(chartSceneRect, Qt::KeepAspectRatio);
        if (scanView)
            scanView->fitInView(scanSceneRect, Qt::KeepAspectRatio);
        // A side dock that widened by itself (the patch window filled) takes its room
        // from the pages between the docks.
        if (watched != ui->CQSgraphicsView) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() > resize->oldSize().width())
                giveWayToPagesLater();
        }
    }
    if (type == QEvent::LayoutRequest && qobject_cast<QDockWidget *>(watched))
        giveWayToPagesLater();
    if ((type == QEvent::FocusOut || type == QEvent::MouseButtonPress) && watched == ui->CQSgraphicsView)
        TabChanged(0);
    if (type == QEvent::Resize || type == QEvent::GraphicsSceneResize)
        ScaleViews();
    if (type == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        event->ignore();
        return true;
    }
    // Copy on the list page copies the selected rows with their header, as Edit > Copy
    // does; the table on its own would copy the one cell under the cursor.
    if (type == QEvent::KeyPress && ui->mainTabwidget->currentIndex() == 1
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)
        && (watched == ui->mainTabwidget || (listTable && watched == listTable)
            || (freezeTable && watched == freezeTable->frozenView))) {
        actionEditCopyTriggered(true);
        return true;
    }
    // Escape on the progress display is left to it: closing it is how the user stops
    // the work.
    if (watched == ui->treeChartList || (ui->treeChartList && watched == ui->treeChartList->viewport())) {
        // Only an input event tells which keys are held; a layout or paint event of the
        // list (its width following the names shown) says nothing about them.
        if (const auto *input = dynamic_cast<const QInputEvent *>(event))
            dataListShiftHeld = input->modifiers().testFlag(Qt::ShiftModifier);
    }
    return QMainWindow::eventFilter(watched, event);
}

void CQSVisualizeWindow::resizeEvent(QResizeEvent *event)
{
    ScaleViews();
    QMainWindow::resizeEvent(event);
    if (event->size().width() < event->oldSize().width() || event->oldSize().width() < 0)
        giveWayToPagesLater();
}

void CQSVisualizeWindow::showEvent(QShowEvent *event)
{
    if (scanView)
        scanView->fitInView(scanSceneRect, Qt::KeepAspectRatio);
    QMainWindow::showEvent(event);
    giveWayToPagesLater();
}

// Once the window has laid out the docks just shown or resized.
void CQSVisualizeWindow::giveWayToPagesLater()
{
    if (giveWayPending)
        return;
    giveWayPending = true;
    QTimer::singleShot(0, this, [this] {
        giveWayPending = false;
        giveWayToPages();
    });
}

int CQSVisualizeWindow::pagesNeedWidth() const
{
    QTabWidget *tabs = ui->mainTabwidget;
    const QMargins margins = ui->centralWidget->layout() ? ui->centralWidget->layout()->contentsMargins() : QMargins();
    // Every tab title in view (the bar scrolls otherwise) and the widest page whole.
    int need = qMax(tabs->minimumSizeHint().width(), tabs->tabBar()->sizeHint().width() + 4) + margins.left()
               + margins.right();
    // The Analyze page scrolls up and down only: what it holds (the setting row, the
    // sub-settings, the result's columns) needs its own width besides the page's frame
    // and scroll bar, or its row lies over itself and the result is cut at the edge.
    if (QScrollArea *area = ui->analyzeScrollArea; area && area->widget()) {
        const int chrome = ui->centralWidget->width() - area->viewport()->width()
                           + (area->verticalScrollBar()->isVisible() ? 0 : area->verticalScrollBar()->sizeHint().width());
        need = qMax(need, area->widget()->minimumSizeHint().width() + chrome);
    }
    return need;
}

void CQSVisualizeWindow::giveWayToPages()
{
    if (!isVisible())
        return;
    int missing = pagesNeedWidth() - ui->centralWidget->width();
    if (missing <= 0)
        return;
    QList<QDockWidget *> columns;
    QList<int> widths;
    for (const Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea}) {
        QDockWidget *widest = nullptr;
        int minimum = 0;
        for (QDockWidget *dock : findChildren<QDockWidget *>()) {
            if (dock->isHidden() || dock->isFloating() || dockWidgetArea(dock) != area)
                continue;
            minimum = qMax(minimum, qMax(dock->minimumWidth(), dock->minimumSizeHint().width()));
            if (!widest || dock->width() > widest->width())
                widest = dock;
        }
        if (!widest || missing <= 0)
            continue;
        const int give = qMin(missing, widest->width() - minimum);
        if (give <= 0)
            continue;
        columns << widest;
        widths << widest->width() - give;
        missing -= give;
    }
    if (!columns.isEmpty())
        resizeDocks(columns, widths, Qt::Horizontal);
}

void CQSVisualizeWindow::releaseChartData()
{
    if (model && model->dataCenter) {
        model->dataCenter->measurement.clear();
        model->dataCenter->clearChartDefinition(model->dataCenter->chart);
    }
    if (model && model->chartView)
        model->chartView->clearPages();
    if (model && model->chartViewState)
        model->chartViewState->measurementFlag = false;
    clearScanPages();
    pageCount = 0;
}

void CQSVisualizeWindow::closeEvent(QCloseEvent *event)
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // On the command line nobody could answer the question: the close goes on as
    // Cancel, which ends the workflow with the step's status.
    if (inWorkflow && dc && dc->measurement.measuredCount < qint32(dc->chart.chartPatchCount)
        && model->commandLineMode) {
        if (!unattendedMeasureEnded)
            std::fprintf(stderr, "%s\n", qPrintable(tr("The measurement was closed before every patch was measured.")));
    } else if (inWorkflow && dc && dc->measurement.measuredCount < qint32(dc->chart.chartPatchCount)) {
        QMessageBox question;
        question.setObjectName(QStringLiteral("workflowQuestionBox"));
        question.setIcon(QMessageBox::Question);
        question.setWindowTitle(tr("Please select:"));
        question.setText(tr("Do you want to Cancel the workflow,\ngo Back to the previous step\nor Continue the measurement?"));
        QPushButton *cancel = question.addButton(tr("Cancel"), QMessageBox::RejectRole);
        QPushButton *back = question.addButton(tr("<  Back"), QMessageBox::ActionRole);
        QPushButton *next = question.addButton(tr("Continue  >"), QMessageBox::AcceptRole);
        cancel->setObjectName(QStringLiteral("cancelButton"));
        back->setObjectName(QStringLiteral("backButton"));
        next->setObjectName(QStringLiteral("continueButton"));
        question.exec();
        if (question.clickedButton() == next) {
            event->ignore();
            return;
        }
        if (question.clickedButton() == back) {
            measureWindowAccess(model)->releaseMeasureCloseFromWorkflow();
            WorkflowState *workflow = model->workflowState;
            emit CloseModuleWindow(false);
            hide();
            setWorkflowStatus(StepOutcome::Done);
            dc->measurement.clear();
            dc->clearChartDefinition(dc->chart);
            releaseChartData();
            if (workflow)
                workflow->backPressed();
            event->ignore();
            return;
        }
    }
    // A measurement whose save failed (a full disk) exists only on screen: it is not
    // dropped with the window unless the person says so.
    if (measureSaveFailed && model && !model->commandLineMode) {
        QMessageBox question(QMessageBox::Warning, tr("Warning"),
                             tr("The measurement could not be saved. Close the window and discard it?"),
                             QMessageBox::Yes | QMessageBox::No, this);
        question.setObjectName(QStringLiteral("unsavedMeasurementBox"));
        question.setDefaultButton(QMessageBox::No);
        if (question.exec() != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (analysisRunning) {
        QMessageBox refusal;
        refusal.setObjectName(QStringLiteral("closeRefusalBox"));
        refusal.setIcon(QMessageBox::Information);
        refusal.setText(tr("Cannot close the window because values are calculating..."));
        refusal.addButton(tr("Ok"), QMessageBox::AcceptRole);
        refusal.exec();
        event->ignore();
        return;
    }
    if (model && model->settingsAccess)
        model->settingsAccess->setSettingValue(QStringLiteral("VisualizeWindowPosition"), saveGeometry());
    ui->dockDataList->close();
    ui->dockPatchWindow->close();
    ui->dockMeasure->close();
    ui->dockStatusWidget->close();
    // A workflow's next step (an Export) writes the values this window leaves in the
    // store: the record naming their instrument and its serial stays with them.
    const MeasurementDefinition measured = dc ? dc->measurement : MeasurementDefinition();
    releaseChartData();
    if (dc && dc->workflowRunning)
        dc->measurement = measured;
    closeAnnounced = true;
    emit CloseModuleWindow(quitRequested);
    QMainWindow::closeEvent(event);
}

void CQSVisualizeWindow::setToleranceScaling(const QString &percentText)
{
    bool ok = false;
    const int percent = percentText.trimmed().toInt(&ok);
    toleranceScalingFactor = ok ? float(percent) / 100.0f : 1.0f;
}

void CQSVisualizeWindow::setListedPatches(const QVector<qint32> &patches)
{
    m_listedPatches = patches;
    m_listFilled = true;
}

QVector<qint32> CQSVisualizeWindow::listedPatches() const
{
    if (m_listFilled)
        return m_listedPatches;
    QVector<qint32> all;
    const CQSDataCenter *d = model ? model->dataCenter : nullptr;
    const int count = d && !d->patchIds.isEmpty() ? d->patchIds.first().size() : 0;
    all.reserve(count);
    for (int i = 0; i < count; ++i)
        all.append(i);
    return all;
}

AnalysisInputs CQSVisualizeWindow::analysisInputs()
{
    AnalysisInputs inputs;
    inputs.measurementSlot = 1;
    inputs.pairedPatches = matchingPatches;
    inputs.toleranceScaling = toleranceScalingFactor;
    inputs.measurementCondition = displayCondition[0];
    inputs.illuminant = displayCondition[1];
    inputs.observer = displayCondition[2];
    inputs.densityKind = displayCondition[3];
    // The windows' shared progress display: it deletes itself when the user closes it,
    // which the engine's ProgressTask takes as an abort.
    // A command-line run shows no window: a failure reaches stderr through the caller.
    WindowDialogs *dialogs = windowDialogs(model);
    if (dialogs && !model->commandLineMode) {
        QPointer<CQSVisualizeWindow> window(this);
        inputs.openProgress = [window, dialogs](const QString &title) -> ProgressDisplay * {
            return window ? dialogs->openProgressDisplay(window, title, QStringLiteral("calculatingSimulatorWindow"))
                          : nullptr;
        };
    }
    return inputs;
}

bool CQSVisualizeWindow::analysisShown() const
{
    return model && model->analyze && model->analyze->outcome();
}

QList<qint32> CQSVisualizeWindow::getPatchIndices(const QString &filterAttributes, const QString &patchListType,
                                                  const QString &filterGroup) const
{
    // The patches paired with the reference, whatever the list shows: a list filter
    // chosen before the run must not change its results.
    const CQSDataCenter *d = model ? model->dataCenter : nullptr;
    if (!d)
        return {};
    return AnalysisOutcomes::selectPatches(*d, matchingPatches, filterAttributes, patchListType, filterGroup);
}

