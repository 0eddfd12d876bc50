// The construction step that completes the Designer form with what is built in code.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/moduleshell.h"
#include "core/qspaths.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/exportsettinglist.h"
#include "datawindow/frame/framewidgets.h"
#include "widgets/freezetablewidget.h"
#include "widgets/elidedname.h"
#include "widgets/helpmenu.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QDockWidget>
#include <QRadioButton>
#include <QSlider>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A picture of the resources folder; a missing file leaves the label empty.
void setPicture(QLabel *label, const QString &path)
{
    const QPixmap picture(path);
    if (!picture.isNull())
        label->setPixmap(picture);
}

} // namespace

void CQSVisualizeWindow::SetupWindow()
{
    SetupMenus();
    SetupToolBar();
    SetupDocks();
    InitHeaderActions();
    SetupChartTab();
    InitListView();
    SetupScanTab();
    SetupLABTab();
    SetupLINTab();
    InitDataHeaderActions();
    InitPatchWindow();
    SetupAnalyzeTab();
    // The Status dock belongs to the Analyze tool, which shows it; left open it would
    // squeeze the patch window below its height. Its toggle is the Window menu's fifth
    // entry, enabled when the tool is on.
    QAction *statusToggle = ui->dockStatusWidget->toggleViewAction();
    statusToggle->setText(tr("Status"));
    statusToggle->setEnabled(false);
    ui->menuWindow->addAction(statusToggle);
    ui->dockStatusWidget->hide();
    SetupToolSwitchStart();

    ui->CQSgraphicsView->installEventFilter(this);
    // What a dock needs changes with what it shows (the patch window's values): the
    // pages between the docks then take back what the docks no longer need.
    for (QDockWidget *dock : findChildren<QDockWidget *>())
        dock->installEventFilter(this);
    ui->mainTabwidget->installEventFilter(this);
    // The key presses of the list page reach its tables, not the tab widget.
    if (listTable)
        listTable->installEventFilter(this);
    if (freezeTable && freezeTable->frozenView)
        freezeTable->frozenView->installEventFilter(this);

    overlayDialog.setParent(ui->centralWidget, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    overlayDialog.setAttribute(Qt::WA_TranslucentBackground);
    overlayDialog.setFixedSize(400, 200);
    overlayLabel.setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    overlayLabel.setWordWrap(true);
    overlayLabel.setStyleSheet(
        QStringLiteral("color: #0A8CBE; font: 24pt; font-weight: bold; background-color: rgba(255, 255, 255, 60%);"));
    auto *overlayLayout = new QVBoxLayout;
    overlayLayout->addWidget(&overlayLabel);
    overlayDialog.setLayout(overlayLayout);
    overlayTimer.setSingleShot(true);
    overlayTimer.setInterval(2000);
    connect(&overlayTimer, &QTimer::timeout, this, &CQSVisualizeWindow::overlayTimerFired);

    SetupConnections();
    SetupChartViewConnections();
    SetupCommandConnections();
    SetupDataListConnections();

    ui->tabWidgetPatchWindow->removeTab(0);
    ui->tabWidgetPatchWindow->removeTab(0);
    ui->reportPushButton->setEnabled(false);
    ui->labelPushButton->setEnabled(false);
    ui->tab2DLAB->setEnabled(true);

    resizeDocks({ui->dockDataList}, {360}, Qt::Horizontal);
}

void CQSVisualizeWindow::SetupToolSwitchStart()
{
    QTabWidget *tabs = ui->mainTabwidget;
    // The form leaves the Analyze page enabled, and disabling the pages after it made it
    // the current one: the window opened on an empty Analyze page. It waits for the tool.
    tabs->setTabEnabled(2, false);
    tabs->setCurrentIndex(0);
    // The tools' pages are drawn greyed while their tool is off; the tip says how to
    // switch them on.
    for (int tab : {2, 3, 4})
        tabs->setTabToolTip(tab, tr("Switched on and off by its icon in the tool bar"));
    const bool analyzeStart = model && model->settingsAccess && model->settingsAccess->startsInAnalyzeMode();
    if (!analyzeStart)
        return;
    // Opened for the Analyze tool: the tool is on, as if its switch had been pressed.
    tabs->setTabEnabled(2, true);
    tabs->setCurrentIndex(2);
    analyzeMode = true;
    analyzeToolOn = true;
    ui->dockStatusWidget->show();
    ui->dockStatusWidget->toggleViewAction()->setEnabled(true);
    if (driftToolWidget)
        driftToolWidget->show();
    actionRestoreWindow();
    if (importMeasurementAction)
        importMeasurementAction->setEnabled(false);
}

void CQSVisualizeWindow::SetupMenus()
{
    // The main window's texts, translated in its context.
    const struct {
        QAction *action;
        const char *text;
    } actionTexts[] = {
        {ui->actionFileNew, QT_TRANSLATE_NOOP("MainWindow", "New")},
        {ui->actionFileOpen, QT_TRANSLATE_NOOP("MainWindow", "Open...")},
        {ui->actionFileClose, QT_TRANSLATE_NOOP("MainWindow", "Close")},
        {ui->actionFileSave, QT_TRANSLATE_NOOP("MainWindow", "Save...")},
        {ui->actionPreferences, QT_TRANSLATE_NOOP("MainWindow", "Preferences...")},
        {ui->actionHelp, QT_TRANSLATE_NOOP("MainWindow", "Help")},
        {ui->actionAbout, QT_TRANSLATE_NOOP("MainWindow", "About")},
        {ui->actionSupport, QT_TRANSLATE_NOOP("MainWindow", "Support")},
        {ui->actionUpdate, QT_TRANSLATE_NOOP("MainWindow", "Update")},
        {ui->actionQuit, QT_TRANSLATE_NOOP("MainWindow", "Quit")},
        {ui->actionEditCut, QT_TRANSLATE_NOOP("MainWindow", "Cut")},
        {ui->actionEditCopy, QT_TRANSLATE_NOOP("MainWindow", "Copy")},
        {ui->actionEditPaste, QT_TRANSLATE_NOOP("MainWindow", "Paste")},
        {ui->actionEditDelete, QT_TRANSLATE_NOOP("MainWindow", "Delete")},
        {ui->actionEditSelectAll, QT_TRANSLATE_NOOP("MainWindow", "Select All")},
    };
    for (const auto &entry : actionTexts)
        entry.action->setText(QCoreApplication::translate("MainWindow", entry.text));
    ui->menuFile->setTitle(QCoreApplication::translate("MainWindow", "File"));
    ui->menuEdit->setTitle(QCoreApplication::translate("MainWindow", "Edit"));
    ui->menuHelp->setTitle(QCoreApplication::translate("MainWindow", "Help"));

    ui->actionPreferences->setEnabled(false);
    ui->actionFileNew->setEnabled(false);
    ui->actionFileOpen->setEnabled(false);
    ui->actionFileClose->setEnabled(false);
    ui->actionFileSave->setEnabled(false);
    ui->actionUpdate->setVisible(false);

    // The About, Support and Update boxes are the shell's (the main window, above this
    // library).
    connectHelpMenu(model, ui->actionAbout, ui->actionSupport, ui->actionUpdate, ui->actionHelp);

    const QList<QComboBox *> combos = findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        combo->installEventFilter(this);
        combo->setFocusPolicy(Qt::StrongFocus);
    }

    ui->menuFile->removeAction(ui->actionQuit);
    commandFileName.clear();
    lastImportFolder.clear();
    lastExportFolder.clear();

    const auto fileAction = [this](const QString &text) {
        auto *action = new QAction(text, this);
        action->setEnabled(false);
        return action;
    };
    importChartAction = fileAction(tr("Import Chart..."));
    importChartAction->setEnabled(true);
    importMeasurementAction = fileAction(tr("Import Measurement..."));
    openPrintfileAction = fileAction(tr("Open Printfile..."));
    exportCgatsAction = fileAction(tr("Export as CGATS File"));
    exportCxfAction = fileAction(tr("Export as CxF File"));
    exportAseAction = fileAction(tr("Export as ASE File"));
    exportCsvAction = fileAction(tr("Export as CSV File"));
    exportReferenceAction = fileAction(tr("Export as Reference File"));
    dataTransferAction = fileAction(tr("Data Transfer..."));
    chartPrintingAction = fileAction(tr("Chart Printing..."));
    QMenu *file = ui->menuFile;
    file->addAction(ui->actionFileOpen);
    file->addAction(importChartAction);
    file->addAction(importMeasurementAction);
    file->addAction(openPrintfileAction);
    file->addSeparator();
    file->addAction(ui->actionFileSave);
    file->addAction(exportCgatsAction);
    file->addAction(exportCxfAction);
    file->addAction(exportAseAction);
    file->addAction(exportCsvAction);
    file->addAction(exportReferenceAction);
    file->addAction(dataTransferAction);
    file->addAction(chartPrintingAction);
    file->addSeparator();
    // Listed where a person looks for it, with a key a keyboard has (Ctrl+W): the media
    // key it had before reached nobody.
    ui->actionCloseWindow->setText(QCoreApplication::translate("APPLICATION_SPECIAL", "Close Window"));
    ui->actionCloseWindow->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::Key_W)));
    file->addAction(ui->actionCloseWindow);
    file->addAction(ui->actionQuit);
    ui->actionFileOpen->setEnabled(true);

    createReportAction = new QAction(tr("Create report"), this);
    createReportAction->setEnabled(true);

    statusLabel = new QLabel(this);
    statusLabel->setStyleSheet(
        QStringLiteral("background: #C8C8C8; font-size: 14px;font-style: bold; color: #0A8CBE;"));
    // The label spans the bar instead of following its text: a text set just before a
    // paint would otherwise show in the width of the previous one until the bar's
    // layout ran, and a long message would widen the window.
    statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->mainStatusbar->addWidget(statusLabel, 1);
    ui->mainStatusbar->setStyleSheet(QStringLiteral("background: #C8C8C8;"));

    if (developerMode()) {
        loadInsteadOfMeasureAction = ui->menuDeveloper->addAction(tr("Load instead of measure..."));
        loadInsteadOfMeasureAction->setObjectName(QStringLiteral("loadInsteadOfMeasureAction"));
        unencryptedFilesAction = new QAction(tr("Enable unencrypted files"), this);
        unencryptedFilesAction->setObjectName(QStringLiteral("unencryptedFilesAction"));
        ui->menuDeveloper->addAction(unencryptedFilesAction);
        openTempFolderAction = new QAction(tr("Open temp folder..."), this);
        openTempFolderAction->setObjectName(QStringLiteral("openTempFolderAction"));
        openTempFolderAction->setEnabled(true);
        ui->menuDeveloper->addAction(openTempFolderAction);
        ui->menuDeveloper->menuAction()->setVisible(true);
    } else {
        ui->menuDeveloper->hide();
        ui->menuDeveloper->menuAction()->setVisible(false);
    }

    ui->menuTools->setEnabled(true);
    ui->actionLoadUserIlluminant->setEnabled(true);
    ui->actionMeasureUserIlluminant->setEnabled(false);
    ui->actionInstallReferenceProfile->setEnabled(false);

    connect(ui->actionQuit, &QAction::triggered, this, &CQSVisualizeWindow::actionQuitTriggered);
    connect(ui->actionCloseWindow, &QAction::triggered, this, &QWidget::close);
    if (model && model->visualize)
        connect(this, &CQSVisualizeWindow::CloseModuleWindow, model->visualize, &CQSVisualize::ModuleCloseWindow);
    connect(ui->actionRestoreUI, &QAction::triggered, this, &CQSVisualizeWindow::actionRestoreWindow);
    if (unencryptedFilesAction)
        connect(unencryptedFilesAction, &QAction::triggered, this, &CQSVisualizeWindow::actionEnableUnencryptedFiles);
}

QString CQSVisualizeWindow::toolTitle(const QString &tool)
{
    if (tool == QLatin1String("Measure"))
        return tr("Measure", "tool");
    if (tool == QLatin1String("Analyze"))
        return tr("Analyze", "tool");
    if (tool == QLatin1String("Visualize"))
        return tr("Visualize", "tool");
    if (tool == QLatin1String("2D"))
        return tr("2D", "tool");
    if (tool == QLatin1String("LIN"))
        return tr("LIN", "tool");
    if (tool == QLatin1String("Profiler"))
        return tr("Profiler", "tool");
    return tool;
}

void CQSVisualizeWindow::SetupToolBar()
{
    QToolBar *bar = ui->toolBar;
    bar->setStyleSheet(QStringLiteral(
        "QToolBar { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgb(30,30,30), "
        "stop:0.4 rgb(130,130,130), stop:0.6 rgb(130,130,130), stop:1 rgb(30,30,30));}"
        // Qt paints a gradient tool-bar background only when the sheet also sets its
        // border; without it the bar shows black under the Fusion style.
        " QToolBar { border: none; }"));
    bar->setIconSize(QSize(36, 36));
    const QString transparent = QStringLiteral("QWidget { background-color: transparent}");
    const auto pictureLabel = [&](const QString &name) {
        auto *label = new QLabel(bar);
        label->setStyleSheet(transparent);
        setPicture(label, resourcePath(name));
        return label;
    };
    const auto spacer = [&]() {
        auto *widget = new QWidget(bar);
        widget->setStyleSheet(transparent);
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return widget;
    };
    bar->addWidget(pictureLabel(QStringLiteral("/Header_QUORINtools_white_30.png")));
    bar->addWidget(spacer());
    const bool analyzeStart = model && model->settingsAccess && model->settingsAccess->startsInAnalyzeMode();
    toolActions.clear();
    for (const char *tool : {"Measure", "Separator", "Analyze", "2D", "LIN", "Separator", "Profiler"}) {
        const QString name = QString::fromLatin1(tool);
        const bool on = analyzeStart && name == QLatin1String("Analyze");
        auto *action = new QAction(
            QIcon(resourcePath(QStringLiteral("/%1_Header_%2.png").arg(name, on ? "ON" : "OFF"))), QString(), this);
        action->setObjectName(name);
        action->setData(name);
        action->setCheckable(false);
        if (name == QLatin1String("Separator"))
            action->setEnabled(false);
        else
            action->setText(toolTitle(name));
        action->setToolTip(action->text());
        bar->addAction(action);
        toolActions.append(action);
    }
    bar->addWidget(spacer());
    bar->addWidget(pictureLabel(QStringLiteral("/Header_QUORINtools_empty_30.png")));
}

void CQSVisualizeWindow::SetupDocks()
{
    QAction *dataListToggle = ui->dockDataList->toggleViewAction();
    dataListToggle->setText(tr("Data List"));
    QAction *measureToggle = ui->dockMeasure->toggleViewAction();
    measureToggle->setText(tr("Device Settings"));
    ui->menuWindow->addAction(dataListToggle);
    ui->menuWindow->addAction(measureToggle);
    ui->dockMeasure->hide();
    ui->dockMeasure->setContextMenuPolicy(Qt::CustomContextMenu);
    measureToggle->setEnabled(false);
    // The instrument's name with its port and serial is longer than the column is wide
    // on a small screen: its title wraps rather than cutting the serial.
    ui->dockMeasure->setTitleBarWidget(new DockTitleBar(ui->dockMeasure));
    // Narrow side margins and an export list that gives way, so that the panel's rows
    // fit a column that leaves the pages between the docks their room.
    for (QLayout *layout : {ui->dockMeasureContents->layout(), ui->deviceSettings->layout()}) {
        QMargins margins = layout->contentsMargins();
        margins.setLeft(qMin(margins.left(), 4));
        margins.setRight(qMin(margins.right(), 4));
        layout->setContentsMargins(margins);
    }
    ui->autoExportComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->autoExportComboBox->setMinimumContentsLength(6);
    ui->autoExportComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ui->autoExportComboBox->setMaximumWidth(QWIDGETSIZE_MAX);

    SetupAutoExport();
    SetupDataList();

    // Selected before the selection signal is connected, so it opens nothing.
    const QString qrFolder = measureDataFolder() + QStringLiteral("/- QR Code -");
    if (dataListModel && QFileInfo(qrFolder).isDir() && ui->treeChartList->model() == dataListModel) {
        const QModelIndex index = dataListModel->index(qrFolder);
        if (index.isValid())
            ui->treeChartList->setCurrentIndex(index);
    }
    ui->groupBoxOptions->hide();
}

void CQSVisualizeWindow::SetupAutoExport()
{
    ui->dockMeasure->setStyleSheet(QStringLiteral("QGroupBox{padding-top:15px; margin-top:-15px}"));
    ui->measurePushButton->hide();
    ui->spotCheckBox->hide();
    ui->newPushButton->hide();
    ui->apertureComboBox->hide();
    ui->chartLabel->hide();
    ui->instrumentLabel->hide();

    autoExportSettingFile.clear();
    ui->autoExportComboBox->clear();

    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const QString instrument = dc && dc->slotHeaders.size() > 1 ? dc->slotHeaders.at(1).instrument : QString();
    const QVector<ExportSettingEntry> entries =
        listExportSettings(exportSettingFolder(), model ? model->languageCode() : QStringLiteral("EN"), instrument);

    ui->autoExportComboBox->addItem(QStringLiteral(" - - - "), QStringLiteral("PlaceHolder"));
    for (const ExportSettingEntry &entry : entries) {
        ui->autoExportComboBox->addItem(
            tr("%1 (%2) (*%3)").arg(entry.displayName(), entry.fileFormat, entry.fileExtension), entry.fileName);
    }
    ui->autoExportFrame->hide();
}

void CQSVisualizeWindow::SetupDataList()
{
    const QString root = measureDataFolder();
    // Without its folder the model's root index is invalid and the tree would show the
    // whole file system (and the list's Delete would reach it): the folder is created,
    // and when that fails the list stays empty.
    const bool rootReady = !root.isEmpty() && makeFolder(root, model->dataCenter->userDataFolder).isEmpty()
        && QFileInfo(root).isDir();

    dataListModel = new QFileSystemModel(this);
    dataListModel->setNameFilters({QStringLiteral("*.q4meas"), QStringLiteral("*.mdl"), QStringLiteral("*.qn2")});
    dataListModel->setNameFilterDisables(false);
    QTreeView *tree = ui->treeChartList;
    if (rootReady) {
        dataListModel->setRootPath(root);
        tree->setModel(dataListModel);
        tree->setRootIndex(dataListModel->index(root));
    } else {
        tree->setModel(new QStandardItemModel(tree));
    }
    tree->setColumnHidden(1, true);
    tree->setColumnHidden(2, true);
    tree->setColumnHidden(3, true);
    // The names alone take the list's width and, where longer, keep what tells them
    // apart from the others of their folder: files of one chart differ at their ends
    // ("MediaWedge_…_00003.qn2") or in their middle ("IT8.7-4_QUORIN-6…00001.qn2").
    tree->header()->setMinimumSectionSize(120);
    tree->header()->setStretchLastSection(true);
    tree->setTextElideMode(Qt::ElideMiddle);
    tree->sortByColumn(0, Qt::AscendingOrder);
    tree->setSortingEnabled(true);
    auto *rowDelegate = new ApartNamesDelegate(QSize(30, 30));
    rowDelegate->setParent(tree);
    tree->setItemDelegate(rowDelegate);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);

    dataListSelection = tree->selectionModel();
    dataListShiftHeld = false;

    // The list is as wide as its names need to be told apart, each with its number
    // ("…QUORIN-6…00002.qn2"): where the form's width is narrower for the folders shown,
    // the dock's least (and so its default) width grows, to a third of the screen at
    // most. With the Analyze tool on the pages need the room, and the names give up
    // their numbers first, never the words that tell them apart.
    ui->dockDataList->setProperty(kFormWidth, ui->dockDataList->minimumWidth());
    auto *fit = new QTimer(tree);
    fit->setSingleShot(true);
    fit->setInterval(0);
    connect(fit, &QTimer::timeout, this, &CQSVisualizeWindow::fitDataListWidth);
    const auto refit = [fit] { fit->start(); };
    if (rootReady) {
        connect(dataListModel, &QFileSystemModel::directoryLoaded, fit, refit);
        connect(dataListModel, &QAbstractItemModel::rowsInserted, fit, refit);
        connect(dataListModel, &QAbstractItemModel::rowsRemoved, fit, refit);
        connect(dataListModel, &QFileSystemModel::fileRenamed, fit, refit);
    }
    connect(tree, &QTreeView::expanded, fit, refit);
    connect(tree, &QTreeView::collapsed, fit, refit);
}

void CQSVisualizeWindow::fitDataListWidth()
{
    QDockWidget *dock = ui->dockDataList;
    QTreeView *tree = ui->treeChartList;
    const int formWidth = dock->property(kFormWidth).toInt();
    if (formWidth <= 0 || !tree)
        return;
    const QMargins margins = ui->dockDataListContents->layout() ? ui->dockDataListContents->layout()->contentsMargins()
                                                                 : QMargins();
    // The list's frame and a scroll bar's room, which a folder that scrolls takes.
    const int chrome = 2 * tree->frameWidth() + margins.left() + margins.right()
                       + tree->verticalScrollBar()->sizeHint().width()
                       + 2 * dock->style()->pixelMetric(QStyle::PM_DockWidgetFrameWidth, nullptr, dock);
    const QScreen *shownOn = screen();
    int most = qMax(formWidth, shownOn ? shownOn->availableGeometry().width() / 3 : formWidth);
    // With the Analyze tool on, the list grows only into room its pages do not need: a
    // folder unfolded must not squeeze the setting rows and the result until their
    // texts are cut or lie over each other (the names shorten instead).
    const QWidget *pages = centralWidget();
    const bool docked = !dock->isFloating() && dock->isVisible();
    const bool laidOut = analyzeMode && pages && docked && pages->isVisible();
    const int spare = laidOut ? pages->width() - pagesNeedWidth() : 0;
    if (laidOut)
        most = qMax(formWidth, qMin(most, dock->width() + spare));
    const int least = qBound(formWidth, apartNamesWidth(tree, !analyzeMode) + chrome, most);
    if (least != dock->minimumWidth())
        dock->setMinimumWidth(least);
    if (docked && dock->width() < least)
        resizeDocks({dock}, {least}, Qt::Horizontal);
    else if (docked && spare < 0 && dock->width() > least)
        resizeDocks({dock}, {qMax(least, dock->width() + spare)}, Qt::Horizontal);
}

void CQSVisualizeWindow::SetupChartTab()
{
    ui->tabChartView->setContextMenuPolicy(Qt::CustomContextMenu);

    chartScene = new QGraphicsScene(this);
    chartScene->setBackgroundBrush(QColor(227, 227, 227));
    ui->CQSgraphicsView->setScene(chartScene);
    chartSceneRect = chartScene->sceneRect();

    chartPageNavWidget = new QWidget(ui->tabChartView);
    chartPageNavLayout = new QHBoxLayout(chartPageNavWidget);
    prevPageButton = new CLabelCustom(chartPageNavWidget);
    setPicture(prevPageButton, resourcePath(QStringLiteral("/Backward.png")));
    pageLabel = new QLabel(chartPageNavWidget);
    nextPageButton = new CLabelCustom(chartPageNavWidget);
    setPicture(nextPageButton, resourcePath(QStringLiteral("/Closed.png")));
    overviewButton = new QRadioButton(tr("OverView"), chartPageNavWidget);
    chartPageNavLayout->addWidget(prevPageButton);
    chartPageNavLayout->addWidget(pageLabel);
    chartPageNavLayout->addWidget(nextPageButton);
    chartPageNavLayout->addWidget(overviewButton);
    ui->horizontalLayout->addWidget(chartPageNavWidget);
    chartPageNavWidget->hide();

    ui->instrumentComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui->layoutComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui->sizeComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ui->measurementIconLabel->clear();

    setPicture(ui->chartRotateLeft, resourcePath(QStringLiteral("/RotateCCW.png")));
    setPicture(ui->chartRotateRight, resourcePath(QStringLiteral("/RotateCW.png")));
    ui->chartRotateLeft->hide();
    ui->chartRotateRight->hide();
    ui->chartRotateLabel->hide();

    ui->driftSymbolLabel->setText(QStringLiteral("∆:"));
    ui->driftFactorLabel->setText(QStringLiteral("x2"));
    driftFactor = 2;
    ui->driftViewHorizontalSlider->setValue(2);
    ui->driftViewHorizontalSlider->setEnabled(false);
    setPicture(ui->driftFactorIconLabel, resourcePath(QStringLiteral("/average_20x16.png")));
    QPixmap bar(100, 26);
    bar.fill(Qt::transparent);
    {
        QPainter painter(&bar);
        painter.setPen(QPen(QColor(171, 171, 171), 12));
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(0, 0, 100, 26);
    }
    ui->driftFactorImageLabel->setPixmap(bar);

    driftToolWidget = new QWidget(ui->tabChartView);
    driftToolLayout = new QHBoxLayout(driftToolWidget);
    driftToolLayout->addWidget(ui->statusDotsCheckBox);
    driftToolLayout->addWidget(ui->driftViewCheckBox);
    driftToolLayout->addWidget(ui->driftSymbolLabel);
    driftToolLayout->addWidget(ui->driftViewHorizontalSlider);
    driftToolLayout->addWidget(ui->driftFactorLabel);
    driftToolLayout->addSpacing(10);
    driftToolLayout->addWidget(ui->driftFactorIconLabel);
    driftToolLayout->addWidget(ui->driftFactorImageLabel);
    // A row of its own under the zoom and the page buttons: beside them the row needs more
    // than the page has between the docks, and each tool keeps its minimum size where the
    // row has less, so the checks' titles were cut and "x2" was drawn across the slider.
    driftToolLayout->setContentsMargins(0, 0, 0, 0);
    driftToolLayout->addStretch(1);
    ui->verticalLayout->insertWidget(ui->verticalLayout->indexOf(ui->CQSgraphicsView), driftToolWidget);
    driftToolWidget->hide();
}

void CQSVisualizeWindow::SetupScanTab()
{
    scanTab = new QFrame;
    scanTab->setObjectName(QStringLiteral("tabScanView"));
    scanTabLayout = new QVBoxLayout(scanTab);
    scanTabLayout->setContentsMargins(0, 12, 0, 12);

    scanToolLayout = new QHBoxLayout;
    scanToolLayout->addWidget(new QLabel(tr("Zoom:"), scanTab));
    scanZoomSlider = new QSlider(Qt::Horizontal, scanTab);
    scanToolLayout->addWidget(scanZoomSlider);

    scanPageNavWidget = new QWidget(scanTab);
    scanPageNavLayout = new QHBoxLayout(scanPageNavWidget);
    scanPrevPageButton = new CLabelCustom(scanPageNavWidget);
    setPicture(scanPrevPageButton, resourcePath(QStringLiteral("/Backward.png")));
    scanPageLabel = new QLabel(scanPageNavWidget);
    scanNextPageButton = new CLabelCustom(scanPageNavWidget);
    setPicture(scanNextPageButton, resourcePath(QStringLiteral("/Closed.png")));
    scanOverviewButton = new QRadioButton(tr("OverView"), scanPageNavWidget);
    scanPageNavLayout->addWidget(scanPrevPageButton);
    scanPageNavLayout->addWidget(scanPageLabel);
    scanPageNavLayout->addWidget(scanNextPageButton);
    scanPageNavLayout->addWidget(scanOverviewButton);

    editGridWidget = new QWidget(scanTab);
    editGridLayout = new QHBoxLayout(editGridWidget);
    editGridCheckBox = new QCheckBox(tr("Edit Grid"), editGridWidget);
    editGridCheckBox->setEnabled(false);
    editGridLayout->addWidget(editGridCheckBox);

    scanToolLayout->addWidget(scanPageNavWidget);
    scanToolLayout->addWidget(editGridWidget);

    scanView = new QGraphicsView(scanTab);
    scanView->setDragMode(QGraphicsView::RubberBandDrag);
    scanView->setRubberBandSelectionMode(Qt::ContainsItemShape);
    scanTabLayout->addLayout(scanToolLayout);
    scanTabLayout->addWidget(scanView);

    scanTab->setContextMenuPolicy(Qt::CustomContextMenu);
    scanPageNavWidget->hide();
    editGridWidget->hide();
    ui->mainTabwidget->addTab(scanTab, tr("Scan"));
    ui->mainTabwidget->setTabEnabled(5, false);
}

void CQSVisualizeWindow::SetupConnections()
{
    // The rows whose slots belong to the chart views, the list and data views, the
    // Analyze tab and the File and Tools commands are added with those slots.
    QWidget *const menuOwners[] = {ui->tabChartView, ui->tabListView,     scanTab,
                                   ui->dockMeasure,  ui->dockPatchWindow, ui->tab2DLAB,
                                   ui->tabLIN,       ui->tabAnalyze,      ui->analyzeSubSettingGroupBox};
    for (QWidget *owner : menuOwners)
        connect(owner, &QWidget::customContextMenuRequested, this, &CQSVisualizeWindow::showContextMenu);
    if (dataListSelection)
        connect(dataListSelection, &QItemSelectionModel::currentChanged, this, &CQSVisualizeWindow::GetCurrentIndex);
    connect(ui->dockPatchWindow, &QDockWidget::topLevelChanged, this, &CQSVisualizeWindow::DockWidgetTopLevelChanged);
    connect(ui->dockDataList, &QDockWidget::topLevelChanged, this, &CQSVisualizeWindow::DockWidgetTopLevelChanged);
    // Only a click is the person's choice; the window ticks and unticks the box itself
    // while it applies a setting.
    connect(ui->autoCalculateCheckBox, &QCheckBox::clicked, this, [this](bool on) { automaticCalculationOff = !on; });
}
