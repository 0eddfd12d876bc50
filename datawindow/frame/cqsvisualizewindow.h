#pragma once

#include "colour/analysisinputs.h"
#include "colour/analysisoutcome.h"
#include "core/instrumentstatus.h"
#include "core/qstables.h"
#include "core/measureinterfaces.h"
#include "core/stepoutcome.h"
#include "datawindow/frame/exportsettinglist.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QModelIndex>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QTimer>
#include <QVector>

class CModel;
class CQSDataCenter;
struct WorkflowSetting;
struct ReportContent;
class CLabelCustom;
class CQSScanView;
class DecimalDelegate;
class FreezeTableWidget;
class CGroupBoxCustom;
class MyCustomABChart;
class QGraphicsRectItem;
class QTreeWidgetItem;
namespace QtCharts {
class QChart;
class QChartView;
class QValueAxis;
}
class QItemSelection;
class EditDelegate;
class NoEditDelegate;
class QAction;
class QCheckBox;
class QFileSystemModel;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QImage;
class QItemSelectionModel;
class QMenu;
class QPainter;
struct IlluminantSpectrum;
struct ChartSheet;
struct GridGeometryRecord;
class QMessageBox;
class QRadioButton;
class QSlider;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QVBoxLayout;

namespace Ui {
class VisualizeWindow;
}

// The data window.
class CQSVisualizeWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CQSVisualizeWindow(CModel *model, QWidget *parent = nullptr);
    ~CQSVisualizeWindow() override;

    // Initialisation after construction: geometry, data-list start folder, first chart.
    int InitWindow();
    // The device type in the head of a measurement file: a binary measurement read as
    // a data stream, a ".qn2" package through its measurement section. 0 for anything
    // that cannot be read or holds no device type the readers accept.
    int GetMeasurementDeviceType(const QString &file);
    // Shows a status text in the status bar and, when not empty, in the overlay.
    void updateStatusMessage(const QString &text);
    // The same; with `statusLineOnly` the overlay stays away (a hand-held's words, which
    // must not cover the chart page measured against).
    void updateStatusMessage(const QString &text, bool statusLineOnly);
    // What a command reports (a copy saved, a build failed) goes to the status label
    // that instrument messages use too, so the next instrument message replaces it.
    void showCommandStatus(const QString &text);
    // Opens the chart or measurement of currentPath; false when nothing was opened.
    bool OpenSelectedChart();

    // ---- Opening and pages (chart views) ----
    // Opens a chart or measurement and rebuilds every view; false when the file was
    // refused, and then nothing of the previous file is left, its verdict included.
    bool OpenFile(const QString &path, int type = 0);
    // Why the last OpenFile refused its file, naming it, in the window's language;
    // empty after a file that opened.
    QString openRefusal;
    // Shows chart page `page` (the overview at index pageCount when there are several).
    void DisplayPage(int page);
    // One selected patch across chart page, list and patch window.
    void SynchronisePatchSelection(int patch);
    // Paging: next and previous wrap around the sheets; the overview shows all sheets.
    void ChartPagesReset();
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowAllPages(bool checked);
    // A path's kind, by its file name's suffix.
    static bool isMeasurementPath(const QString &path);
    static bool isEditableMeasurementPath(const QString &path);
    static bool isChartPath(const QString &path);
    // A name read from a file, taken only as a bare file name inside `folder`; empty
    // when it is anything else or no such file exists.
    static QString bareFileIn(const QString &folder, const QString &name);
    // The print file of the open chart: beside the chart or the chart's own .pdf.
    QString chartPrintFile() const;

    // ---- Chart catalogue, scan pages, zoom and tabs (chart views) ----
    // The chart catalogue's choice: each combo box narrows the ones below and opens the
    // chart of the new choice.
    void instrumentComboChanged(int index);
    void layoutComboChanged(int index);
    void sizeComboChanged(int index);
    void ZoomSliderValueChanged(int value);
    void TabChanged(int index);
    void ScaleViews();
    void ScanViewsCreate();
    void UpdateAreaGeometry(int sheet);
    void UpdateCurrentPage(int page, bool showLabel);
    void UpdatePatchHighlight();
    // Marks the current patch on page `page` (pageCount = overview), on the chart and the
    // scan page.
    void UpdatePatchMarkers(int page);
    // A hand-held in scan mode has a row of the chart left to measure: the chart page
    // frames it.
    bool nextRowFramed() const;
    // 0 and the page set when `page` is a sheet page, else -1 and nothing changes.
    int setCurrentPage(int page);
    // The status dots of the analysed patches on the page shown.
    void ShowStatusDots(int page);
    // Connections of the catalogue combo boxes and zoom sliders, made once at set-up.
    void SetupChartViewConnections();
    // The English layout and size names under which the catalogue lists a chart file.
    bool catalogueEntryOf(const QString &chartFile, int instruments, QString *layoutName, QString *sizeName) const;
    // Opens the chart file the catalogue names for a size group; "File not found" when
    // it names a file that is not there. False when nothing was opened.
    bool openCatalogueChart(int instrument, int layout, int size);
    // The "File not found" notice: a box on screen, stderr on the command line.
    void showFileNotFound();
    // Releases the chart, the measurement, the chart and scan pages (close, workflow Back).
    void releaseChartData();
    // Opening steps that re-run the list, data-view and analysis parts (through their
    // slots, when declared) and reset or re-apply the Analyze tab.
    void rebuildViewsAfterOpening(const QString &path, bool measured);
    // The condition imported data was imported with (-1 for an instrument's data).
    int importedCondition() const;
    void applyAnalyzeStateAfterOpening(bool measured);
    // New data put in place of the shown measurement (an import): its name is shown,
    // and the chosen check judges it (automatic calculation) or its results go.
    void judgeReplacedData();
    // Deletes the scan pages; the scan view shows nothing until the next opening.
    void clearScanPages();
    // A measurement's place in the catalogue beside it, shown in the (disabled) combo boxes.
    void showMeasurementInCatalogue(const QString &path);
    QList<CQSScanView *> scanPages;
    CQSScanView *scanOverview = nullptr;
    QString chartCatalogPath;
    // ---- end of chart views ----

    // The construction's set-up steps.
    void SetupWindow();
    void SetupMenus();
    void SetupToolBar();
    // A tool of the bar by the name a person reads on its button and tip.
    static QString toolTitle(const QString &tool);
    // The header of the list column with the key `key`: the word columns ("Sequence")
    // in the chosen language, the value columns by their keys ("LAB_L").
    static QString columnTitle(const QString &key);
    void SetupDocks();
    void SetupAutoExport();
    void SetupDataList();
    void SetupChartTab();
    void SetupScanTab();
    void SetupConnections();
    // The tool switch's state at start: the Analyze page disabled, or the Analyze tool on
    // when the window was opened for it.
    void SetupToolSwitchStart();
    // Set-ups of the list view, 2D, LIN and patch window (views) and of the Analyze tab
    // (analysis).
    void InitHeaderActions();
    void InitListView();
    void SetupLABTab();
    void SetupLINTab();
    void InitDataHeaderActions();
    void InitPatchWindow();
    void SetupAnalyzeTab();

    // The folder of the automatic-export templates, System/Templates/DataExport of the
    // working folder.
    QString exportSettingFolder() const;
    // The data list's root, <userDataFolder>/Data/Tool/Measure.
    QString measureDataFolder() const;
    // The names the data list shows beside a file in its folder: wherever the file's
    // name is shown shortened, it keeps the words that tell it apart from them.
    QStringList dataListNamesBeside(const QString &path) const;
    // The opened data's name (the file at `path`) on the Analyze page, in the Status
    // dock and, with `onLabPage`, on the 2D page; shortened as the data list shortens it.
    void showDataName(const QString &path, bool onLabPage = true);
    // "Page 2 of 3" for the page index, in the interface language.
    QString pageText(int page) const;

    // Sets toleranceScalingFactor from a percentage text: the analysis setting's
    // general scaling when a setting is applied, or the Analyze tab's edit when the
    // analysis starts. An empty or unreadable text means 100 %.
    void setToleranceScaling(const QString &percentText);

    // The patches the list view shows, in list order; the list view fills it.
    void setListedPatches(const QVector<qint32> &patches);
    // Listed patches: every patch of slot 0 in patch order until the list view is filled.
    QVector<qint32> listedPatches() const;

    // What the analysis run takes from the window: the measurement, the patches paired
    // with the reference, the tolerance scaling and display condition shown, and the
    // progress display of a preview profile (none on the command line).
    AnalysisInputs analysisInputs();
    // True while the window shows the outcome of an analysis run: the engine's last
    // outcome, which the window renders and keeps no copy of.
    bool analysisShown() const;
    // The patches a criterion's filter selects among those paired with the reference.
    QList<qint32> getPatchIndices(const QString &filterAttributes, const QString &patchListType,
                                  const QString &filterGroup) const;

    Ui::VisualizeWindow *ui = nullptr;
    CModel *model;
    bool quitRequested = false;
    newMeasurementMode measureState = newMeasurementMode::NoChoice;
    bool analyzeMode = false;
    bool inWorkflow = false;
    bool selectingFile = false;
    bool reopeningForColor = false;
    bool analysisRunning = false;
    float chartScale = 1.0f;
    float scanScale = 1.0f;
    int pageCount = 0;
    int currentPage = 0;
    QString pageLabelText;
    int deviceChannelCount = 0;
    QVector<float> currentReferenceLab;
    QGraphicsScene *chartScene = nullptr;
    CLabelCustom *prevPageButton = nullptr;
    QLabel *pageLabel = nullptr;
    CLabelCustom *nextPageButton = nullptr;
    QRadioButton *overviewButton = nullptr;
    QAction *listHeaderActions[ListColumnGroup::Count] = {};
    QDialog overlayDialog;
    QLabel overlayLabel;
    QTimer overlayTimer;
    QRectF chartSceneRect;
    QRectF scanSceneRect;
    QFileSystemModel *dataListModel = nullptr;
    QStandardItemModel *listModel = nullptr;
    QItemSelectionModel *dataListSelection = nullptr;
    QHBoxLayout *chartPageNavLayout = nullptr;
    QWidget *chartPageNavWidget = nullptr;
    QHBoxLayout *driftToolLayout = nullptr;
    QWidget *driftToolWidget = nullptr;
    QGraphicsView *scanView = nullptr;
    QFrame *scanTab = nullptr;
    QSlider *scanZoomSlider = nullptr;
    QVBoxLayout *scanTabLayout = nullptr;
    QHBoxLayout *scanToolLayout = nullptr;
    QHBoxLayout *scanPageNavLayout = nullptr;
    CLabelCustom *scanPrevPageButton = nullptr;
    QLabel *scanPageLabel = nullptr;
    CLabelCustom *scanNextPageButton = nullptr;
    QRadioButton *scanOverviewButton = nullptr;
    QWidget *scanPageNavWidget = nullptr;
    QCheckBox *editGridCheckBox = nullptr;
    QWidget *editGridWidget = nullptr;
    QHBoxLayout *editGridLayout = nullptr;
    int currentPatch = 0;
    QAction *dataHeaderActions[16] = {};
    QString currentPath;
    // File, report and developer actions built in code.
    QAction *importChartAction = nullptr;
    QAction *openPrintfileAction = nullptr;
    QAction *exportCgatsAction = nullptr;
    QAction *exportReferenceAction = nullptr;
    QAction *exportCxfAction = nullptr;
    QAction *exportAseAction = nullptr;
    QAction *exportCsvAction = nullptr;
    QAction *dataTransferAction = nullptr;
    QAction *chartPrintingAction = nullptr;
    QAction *importMeasurementAction = nullptr;
    QAction *createReportAction = nullptr;
    QAction *unencryptedFilesAction = nullptr;
    QAction *openTempFolderAction = nullptr;
    QAction *loadInsteadOfMeasureAction = nullptr;
    // The tool switch's actions in tool-bar order ("Measure", "Analyze", "2D", "LIN",
    // "Profiler" and the two separators).
    QList<QAction *> toolActions;
    int filterEntryIndex = 0;
    QStringList dataTypeHeaders;
    // The automatic export's template, a bare file name inside exportSettingFolder().
    QString autoExportSettingFile;
    QVector<qint32> matchingPatches;
    bool customOnChange = false;
    bool analyzeSettingPending = false;
    // While G7 Verify starts the check itself: the views the check opens do not start it again.
    bool startingG7Check = false;
    QString chartCatalogueFile;
    bool analyzeToolOn = false;
    bool lab2DToolOn = false;
    bool linToolOn = false;
    // The results dialog of the last workflow Analyze step; it holds the Analyze tab's
    // table until it goes (releaseAnalyzeResultsDialog).
    QPointer<QDialog> analyzeResultsDialog;
    QLabel *statusLabel = nullptr;
    QImage *checkerBoard = nullptr;
    QStringList filterGroups;
    QStringList dataListNames;
    QEventLoop dataListWaitLoop;
    QTimer dataListWaitTimer;
    QSortFilterProxyModel *listProxy = nullptr;
    bool dataListShiftHeld = false;
    QVector<int> importMatchedPatches;
    bool importMatchedOnly = false;
    bool importConditionChosen = false;
    QString lastImportFolder;
    QString lastExportFolder;
    DecimalDelegate *decimalDelegate2 = nullptr;
    DecimalDelegate *decimalDelegate4 = nullptr;
    DecimalDelegate *decimalDelegateG6 = nullptr;
    NoEditDelegate *noEditDelegate = nullptr;
    EditDelegate *editDelegate = nullptr;
    QString analyzeSettingPath;
    QString referenceFilePath;
    // The arrow left of the setting row that folds the sub-settings away; they start
    // folded.
    CLabelCustom *subSettingArrow = nullptr;
    bool subSettingsHidden = true;
    // Below the result table: what of the setting was left unevaluated.
    QLabel *criteriaLimitLabel = nullptr;
    QLabel *statusColumnsLabel = nullptr;
    int driftFactor = 2;
    QVector<int> labSortOrder;
    bool measureMode = false;
    // Hidden while the Profiler builds from its measurement: the Profiler's way back
    // shows this window again, its measurement and analysis as they were.
    bool waitsForProfiler = false;
    QStringList filterPatchNames;
    QString exportedReferenceFile;
    QString exportedReferenceFolder;
    QString replacedReferenceTime;
    QString userIlluminantName;
    QString commandFileName;
    QStringList analyzeSettingValues;
    QVector<QStringList> referenceSettings;
    QStringList exportSettingValues;
    // The list view's table (the frozen-column table).
    QTableView *listTable = nullptr;
    QDialog *listViewEditor = nullptr;
    bool listEditAllowed = false;
    QDialog *illuminantDialog = nullptr;
    // The illuminant dialog's instrument was calibrated: its button measures now.
    bool illuminantCalibrated = false;
    // The instrument hands a reading over once; it is kept here until it is saved, so
    // that a save dialog cancelled and opened again still has the light to write.
    QVector<float> illuminantReading;
    bool columnsByTypeFlag = false;

    // Measurement condition, illuminant, observer, density status, density mode and
    // one further value chosen for display.
    qint32 displayCondition[6] = {1, 2, 0, 6, 0, 0};
    // The general tolerance scaling of the Analyze tab as a factor.
    float toleranceScalingFactor = 0.0f;

    // ---- List view (views/cqsvisualizewindow_list.cpp) ----
    void BuildListModel();
    void fillListColumnGroup(int group, int firstColumn, int columnCount, bool detach);
    void fillListHeaders();
    QString evaluatePatchGroups(int patch) const;
    void fillFilterCombo();
    // The first column and count of a group's columns for the loaded data (device
    // values, simulated device values and criteria are sized from it); count 0 for
    // separators and for groups the data has no columns for.
    void listGroupColumns(int group, int &first, int &count) const;
    // The first simulated device column: 84 for 3 channels, 87 for 4; -1 otherwise.
    int simulatedDeviceColumn() const;
    void showListHeader(const QStringList &keys);
    void showFilteredPatches(const QStringList &names);
    int getCriteriaCount() const;
    int GetFilterIndex() const;
    // The view row that shows a patch (Sequence - 1); -1 when none.
    int listRowOfPatch(int patch) const;
    // Writes the selected (all: every) visible rows as TAB-separated text into file;
    // false when it cannot be written, and then the file is as it was.
    bool exportListText(const QString &file);
    // The selected visible rows as the copy command puts them on the clipboard.
    QString listSelectionText(bool forFile) const;
    void closeListViewEditor();
    // Saves the current measurement into the chart's data folder: 0 when it was saved,
    // non-zero when nothing was written.
    [[nodiscard]] int saveMeasurement();
    FreezeTableWidget *freezeTable = nullptr;
    bool spotHeaderShown = false;

public slots:
    void customHeaderMenuRequested(const QPoint &pos);
    void ChangeHeaderList(int index);
    void SetHeaderConnections(int index, bool isFirstUpdate = true);
    void HeaderColumnMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void HeaderColumnSelected(int logicalIndex);
    void GroupSort();
    void TableRowSelectionChange(const QItemSelection &selected, const QItemSelection &deselected);
    void actionEditCopyTriggered(bool clipboard = true);
    void actionEditSelectAllTriggered();
    void filterComboBoxActivated(int index);
    void filterButtonClicked();
    void referenceNumberListViewComboActivated(int index);
    void editLVPushButtonClicked();
    void editLVOk();
    void editLVCancel();
    void LABSettingComboBoxActivated(int index);
    void LABMeasCheckBoxSelected();
    void LABRefCheckBoxSelected();
    void LABGridCheckBoxSelected();
    void LABSpiralWebCheckBoxSelected();

public:
    // ---- Patch window (views/cqspatchwindow.cpp) ----
    void initSpectraChart();
    // Shows one patch; -1 is patch 0, and an index outside the chart changes nothing.
    void DisplayPatch(int patchIndex);
    void fillDataTreeColumn(int patchIndex, int condition);
    void hideDataColumns();
    // Empties the patch window (swatch, patch texts, every value, the spectral graph):
    // what it showed belonged to data that is gone.
    void clearPatchWindow();
    void blankDataTreeValues();
    void drawPatchImage(int patchIndex);
    // Writes the list view's summary of slot 1's condition, illuminant, observer and
    // density status.
    void updateDensityLabels();
    // Slot 1's header follows the display condition (and its density status).
    void copyDisplayConditionToSlotHeader(bool withDensity);
    // The tree header's menu of the data type's conditions (the caller shows it).
    QMenu *buildDataHeaderMenu();
    bool applyingCondition = false;
    static QString roundedValueText(float value, char format, int precision);
    static bool CheckNoValue(float value);
    // The tree row of a label path from the top ("Color", "XYZ", "X"); null when none.
    QTreeWidgetItem *dataTreeItem(const QStringList &path) const;
    QGraphicsScene *patchScene = nullptr;
    QGraphicsRectItem *patchSwatchItem = nullptr;
    CGroupBoxCustom *patchGroupBoxCustom = nullptr;
    int colorSettingIndex = 0;
    QtCharts::QChart *spectraChart = nullptr;
    QtCharts::QValueAxis *spectraAxisX = nullptr;
    QtCharts::QValueAxis *spectraAxisY = nullptr;
    QtCharts::QChartView *spectraChartView = nullptr;
public slots:
    void SetDataHeaderActionConnection(int index);
    void checkStateChanged(QTreeWidgetItem *item, int column);
    void dataHeaderMenuRequested(const QPoint &pos);
    void densitySettingComboBoxActivated(int index);
    void patchColorSettingComboBoxActivated(int index);
    void drawSpectraGraph();
    void showPlotValues(const QPointF &point, bool state);
public:
    // ---- end of the list view and patch window ----
    // ---- File, Tools and data-list commands (cqsvisualizewindow_commands.cpp) ----
    // The export settings offered for the open measurement (slot 1's instrument
    // filters them) and the filter text of each, "%1 (%2) (*%3)".
    QVector<ExportSettingEntry> exportSettingChoices() const;
    static QString exportFilterText(const ExportSettingEntry &entry);
    // The setting file whose filter text equals `filter`; the text itself otherwise.
    static QString exportSettingForFilter(const QVector<ExportSettingEntry> &choices, const QString &filter);
    // Start folder of the save dialogs: lastExportFolder while it exists, else the desktop.
    QString exportStartFolder() const;
    // The template export of the open measurement into file (0 on success), straight
    // through the data-file engine.
    [[nodiscard]] static int exportThroughTemplate(CModel *model, const QString &file, const QString &setting);
    // Runs the measurement-file tool: "Creator", "AddFile" input, "SaveFile" output.
    // 0 on success, else the step that failed: 1 Creator, 2 AddFile, 3 SaveFile.
    // 0, or the failed step (see fileToolFailureText); reason receives the tool's own
    // words on a refused file when it has any (a CxF object it cannot take is named).
    [[nodiscard]] static int runFileTool(const QString &input, const QString &output, QString *reason = nullptr);
    static QString fileToolFailureText(int step);
    // Converts a file the measurement-file tool reads into <temp>/CGATS.txt.
    bool convertToCgats(const QString &file);
    // The data-list rows selected, as absolute paths, in selection order.
    QStringList selectedDataListFiles() const;
    bool checkSelectedMeasurementFiles();
    // Exports each selected file, loaded aside so that the shown data survive, through
    // the setting into <temp>/temp_<i>.txt and averages them into target (average set)
    // or hands them to the profiler (average clear). 0 on success.
    [[nodiscard]] int averageSelectedFiles(const QString &settingFile, const QString &target, bool average);
    // A store for files read aside: the shown store's folders and vocabulary.
    void prepareAsideStore(CQSDataCenter &aside) const;
    // Gives a store read aside its data set (chart slot 0, measurement slot 1).
    bool buildAsideDataSet(CQSDataCenter &aside, const QString &path) const;
    // The answer is usable as a bare file name: not empty, no "/" or "\", not "." or "..".
    static bool isBareName(const QString &name);
    // The hand-over of a single measurement to the profiler: <tempPath>/<name>.txt.
    // Empty when it could not be written.
    QString writeProfilerHandOver();
    // The import's name in the chart folder: while a package of that name exists, the
    // name followed by the translated word "copy" (and a number from 2 on).
    static QString freeImportName(const QString &folder, const QString &name);
    // What to tell the person when a measurement was stored under another name than
    // `wanted` because that one was taken; empty when it has its own name.
    QString storedNameNote(const QString &wanted) const;
    // Why the last loadMeasurementFile failed to fit the file to the chart (patch count,
    // chart, device channels), as a clause; empty when it loaded or no reason is known.
    QString loadFailureReason;
    // Gives the package just stored (currentPath) the name `wanted` in the chart folder,
    // or freeImportName's while it is taken. A name that is not bare or a failed move is
    // reported and leaves the package and currentPath as they were.
    bool renameStoredMeasurement(const QString &wanted);
    // The three result members of the reference export.
    void clearExportedReference();
    // Shows a file or folder in the desktop's program; the status line says when none could.
    void openWithDesktop(const QString &path);
    // Every list column back at the position of its number (column 0 stays).
    void resetColumnOrder();

public slots:
    void actionToolTriggered();
    void actionDirectPrintingTriggered();
    void actionFileChartTriggered();
    void actionDataTransferTriggered();
    void actionFileUploadTriggered();
    void actionToolInstallReferenceProfileTriggered();
    void actionToolLoadUserIlluminantTriggered();
    void actionToolMeasureUserIlluminantTriggered();
    void illuMeasOk();
    void illuMeasCancel();

public:
    // The user illuminant in a measured patch's raw record; false when it holds no
    // usable light reading.
    static bool illuminantFromRecord(const QVector<float> &raw, IlluminantSpectrum &spectrum);

public slots:
    // 0 done or not for this instrument, -1 without the dialog's button, else the
    // calibration's code.
    [[nodiscard]] int illuMeasCalibrate();
    void actionFileExportTriggered();
    void actionFileExportCxfTriggered();
    void actionFileExportAseTriggered();
    void actionFileExportCSVTriggered();
    void actionMultipleFileExportTriggered();
    void actionAverageMultipleFilesTriggered();
    void actionFileImportChartTriggered();
    void actionFileImportMeasurementTriggered();
    void actionReferenceFileExportTriggered();
    void actionMultipleFileReferenceExportTriggered();
    void setWorkflowFileStep();
    void setWorkflowMeasureStep();
    // Opens the measurement, applies the workflow's analysis setting and shows the
    // results dialog; the step outcome says what came of it (done, or a missing
    // parameter or file).
    void setWorkflowAnalyzeStep();
    void SetupCommandConnections();
    // The results dialog of a workflow's Analyze step, holding the Analyze tab's table.
    QDialog *buildAnalyzeResultsDialog(const QString &measurementName, const QString &criteriaName);
    // Gives the Analyze tab its table back and schedules the results dialog's deletion.
    void releaseAnalyzeResultsDialog();

private:
    // CxF and ASE: the column list and the dialog filter, which names the extension.
    void exportThroughFileTool(const QString &columns, const QString &filter);
    void referenceExport(bool multipleFiles);
    // The workflow record of that name in the data store; null when there is none.
    const WorkflowSetting *workflowRecord(const QString &name) const;
    // The data window's steps report their outcome to the workflow here and only here;
    // the static one serves the exports that have no window at hand.
    void setWorkflowStatus(StepOutcome outcome);
    static void reportStepOutcome(CModel *model, StepOutcome outcome);
    void reportWorkflowFailure(const QString &text);
    void applyWorkflowAnalyzeSetting(const QString &settingPath);
    // The end of an Analyze step on the command line: the report instead of the results
    // dialog, and the step closed, or a negative status with the reason on stderr.
    void finishCommandLineAnalysis(const WorkflowSetting &record);
    QPointer<QBoxLayout> analyseTableHome;
    int analyseTableIndex = -1;
public:
    // The text of the last multi-file export or average, as shown (or written to stderr).
    QString lastExportResultText;
    // ---- end of the commands ----
    // ---- Lab 2D view (views/cqslab2dview.cpp) ----
    void clearLABCharts();
    bool hasValidReference() const;
    int labReferenceSlot() const;
    void setDeltaESortItemsEnabled(bool enabled);
    void drawAxisCross();
    void drawGamutView();
    void drawDriftView();
    void redrawLABView();
    void drawDriftPoints(const QString &mode);
    void drawDriftSummary();
    void drawDriftTolerances();
    void autoScaleDrift();
    void updateDeltaEAxisMaximum();
    void loadDriftTolerances();
    // The status colour ("r,g,b") the rule gives a value of the first criterion whose
    // inscription holds key; "0,0,0" when none does.
    QString statusColorText(const QString &key, float x, float y) const;
    // Position of a patch in the analysed patch list (the index into ∆L*, ∆a*, ∆b*, ∆C*);
    // -1 when it was not analysed.
    int analysedIndexOf(int patch) const;
    // ∆E00 of the analysed patches only.
    QVector<float> analysedDeltaE00() const;
    int labPatchCount() const;
    void resetLABPatchSlider();
    void sortByLightness(const QString &option);
    void sortByDeltaE(const QString &option, const QString &kind);
    void sortingLABComboBoxActivated(int index);
    void patchesLABSliderValueChanged(int value);
    void patchesLABSliderReleased();
    void zoomLABSliderValueChanged();
    void scalingLABCheckBoxSelected();
    // Patches whose attribute text holds one of the keys: every such patch once in patch
    // order, or (firstPerKey) the first patch of each key in key order.
    QList<int> labPatchesWith(const QStringList &keys, bool firstPerKey) const;
    // Adds one point per patch to a chart's point layer (measurement circles or
    // reference squares); all points of a chart share one layer however many there are.
    void addLabPoints(const QList<int> &patches, bool reference);
    MyCustomABChart *abChart = nullptr;
    QtCharts::QValueAxis *aAxis = nullptr;
    QtCharts::QValueAxis *bAxis = nullptr;
    QtCharts::QChartView *abChartView = nullptr;
    QtCharts::QChart *lChart = nullptr;
    QtCharts::QValueAxis *lXAxis = nullptr;
    QtCharts::QValueAxis *lAxis = nullptr;
    QtCharts::QChartView *lChartView = nullptr;
    QtCharts::QChart *deltaCChart = nullptr;
    QtCharts::QValueAxis *deltaCXAxis = nullptr;
    QtCharts::QValueAxis *deltaCAxis = nullptr;
    QtCharts::QChartView *deltaCChartView = nullptr;
    QtCharts::QChart *deltaEChart = nullptr;
    QtCharts::QValueAxis *deltaEXAxis = nullptr;
    QtCharts::QValueAxis *deltaEAxis = nullptr;
    QtCharts::QChartView *deltaEChartView = nullptr;
    QWidget *driftTextPanel = nullptr;
    QLabel *driftTextLabel = nullptr;
    QLabel *deltaLTextLabel = nullptr;
    QLabel *deltaCTextLabel = nullptr;
    QLabel *deltaETextLabel = nullptr;
    int labShownCount = 0;
    float abTolerance = 0;
    int driftRange = 8;
    float deltaEAxisMaximum = 0;
    float chromaTolerances[2] = {0, 0};
    float lightnessTolerances[2] = {0, 0};
    // Report pictures of the Lab 2D charts in the temporary folder (abChart.png
    // 1000 x 1000, LCChart.png, deltaCChart.png, deltaEChart.png 500 x 1000).
    // Returns the pictures of views with a scene that could not be written (and are
    // gone, so that no older picture stands in for them).
    QStringList exportLABChartImages();
    // Renders one view into one PNG file, written whole or not at all; false when it
    // could not be written.
    bool saveChartImage(QGraphicsView *view, const QString &filePath, int width, int height);
    // ---- end of the list view, patch window and Lab 2D view ----
    // ---- Linearisation view (views/cqslinview.cpp) ----
    void drawLINChart();
    void drawLINCurves();
    void drawLINMultiColorCurves();
    void drawG7VerifyCurves();
    void setInkLimitLabel(int channel, bool reset, const QString &processColorName);
    // The aim of one ISO TVI curve (index 0..5 of the target list) at a tone value, one
    // decimal; empty for an index outside the table.
    static QString tviAimText(float toneValue, int curveIndex);
    // Report pictures of the two linearisation charts (1000 x 1000 each).
    QStringList exportLINChartImages();
    // Writes the report's chart pictures; why the report cannot hold the ones its rule
    // shows, or empty when it can.
    QString writeReportPictures();
    // The correction profile's name for the current setting (without folder).
    QString linCorrectionName() const;
    void showLINMessage(const QString &text);
    // What a calculation is made of: the setting, its target, smoothing and ink limit,
    // and the data shown (counted up whenever other data is opened or imported).
    QString linCalculationKey() const;
    // The correction curves (and the files Save copies) belong to the setting and the
    // data shown now.
    bool linCurvesCurrent() const;
    // Other data is being opened or imported: the curves no longer belong to it.
    void linDataReplaced();
    QString linCurvesKey;
    quint64 linDataGeneration = 0;
    QtCharts::QChart *linLeftChart = nullptr;
    QtCharts::QValueAxis *linLeftAxisX = nullptr;
    QtCharts::QValueAxis *linLeftAxisY = nullptr;
    QtCharts::QChartView *linLeftChartView = nullptr;
    QtCharts::QChart *linRightChart = nullptr;
    QtCharts::QValueAxis *linRightAxisX = nullptr;
    QtCharts::QValueAxis *linRightAxisY = nullptr;
    QtCharts::QChartView *linRightChartView = nullptr;
    QVector<int> inkLimitValues;
public slots:
    void LINSettingComboBoxActivated(int index);
    void targetLINComboBoxActivated(int index);
    void smoothingLINSpinBoxChanged(int value);
    void autoLINCheckBoxSelected();
    void inkLimitLINCheckBoxSelected();
    void optionLINButtonPressed();
    void calculateLINButtonPressed();
    void saveLINButtonPressed();
public:
    // ---- end of the linearisation view ----

    // ---- Analyze tab (analysis/cqsvisualizewindow_analyze.cpp) ----
    // The evaluation conditions an analysis setting names, as its file writes them.
    struct SettingConditions
    {
        QString measurementCondition, illuminant, observer, densityStatus, densityMode;
    };
    void selectSettingConditions(const SettingConditions &conditions);
    void takeIlluminantEntry(int index);
public slots:
    // A setting chosen in rulesComboBox: loads its rule, lists its references and,
    // with a measurement open, runs the analysis.
    void rulesComboActivated(int index);
    // A reference file chosen in referenceFileComboBox: runs the analysis with it.
    void referenceFileComboActivated(int index);
    void calculateAnalyzeButtonPressed();
    void applyDisplayCondition();
    // After a file was opened or analysed: clears and re-applies the 2D and LIN views
    // and disables LIN for RGB data. Which analysis tabs an analysis opens is the
    // rule's to say (enableAnalysisViews).
    void refreshAnalysisTabs();
    // Lists the folder's settings and chooses the first entry.
    void analyzeSettingFolderComboActivated(int index);
    // Folds the sub-settings away or opens them again.
    void arrowHideSubSettingClicked();

public:
    // Applies the setting file `path`: the rule, its conditions and its reference choice,
    // which starts the run. A header the analysis refuses applies nothing.
    void setupAnalyzeSetting(const QString &path);
    // Chooses the analysis setting chosen last (kept in the preferences); false where
    // there is none or it is gone.
    bool openChosenAnalyzeSetting();
    // The second half of setupAnalyzeSetting: criteria, tolerance, reference numbers,
    // conditions and the reference of the loaded rule.
    void applySettingConditions(const SettingConditions &conditions);
    // After a run: the 2D and LIN tabs open with the views the rule names and close
    // when it names none (a single blank).
    void enableAnalysisViews();
    // Takes the analysis values out of the list and hides their column groups.
    void UnloadAnalysisColumns();
    // True from set-up until a setting is applied, and again once results are cleared.
    bool settingNotApplied = true;
    // The person unticked Automatic Calculation and has not ticked it again: data
    // opened then waits for Calculate.
    bool automaticCalculationOff = false;
    // While set, applying a setting leaves Automatic Calculation unticked and runs nothing.
    bool automaticRunHeld = false;
    // The setting folders and settings of <working>/{System,Data}/Templates/Analyze;
    // both only list, choosing is analyzeSettingFolderComboActivated's.
    void fillAnalyzeSettingFolders();
    void fillAnalyzeSettings();
    // The Status dock shows the tab's two setting lists.
    void mirrorSettingLists();
    // Said in the window and the report when the setting lists more criteria than
    // are evaluated; empty otherwise.
    QString criteriaLimitNote() const;
    // Said in the window and the report when more criteria are evaluated than the list
    // has status columns for; empty otherwise.
    QString statusColumnsNote() const;
    // The run: loads, checks and prepares every reference, evaluates the criteria and
    // hands the results to the table, list, dots and 2D view. A run asked for while one
    // is going on is refused; false when nothing was evaluated.
    bool startAnalysis(const QString &referenceFile);
    // Pairs each chart patch with a reference patch of equal device values (within
    // 0.01, equal IDs preferred) and writes the paired values into targetSlot.
    void prepareReference(int sourceSlot, int targetSlot, int referenceIndex);
    // Moves a reference's L*a*b* onto the measurement's paper white by scaling XYZ.
    void adaptToPaperWhite(QVector<float> &lab, const QVector<float> &chartDevice, int channels, int chartCount);
    void calculateReferenceDifferences();
    // The G7 arrays against the calculated (.calc) reference, one entry per chart patch.
    void calculateCalcReferenceDifferences();
    // The reference's display colours and the frames of the chart pages.
    void calculateDriftColors();
    // Everything a finished run hands to the list, the dots and the pages.
    void showAnalysisResults();
    // The status icons of the list (max, avg and one per criterion) and the dots.
    void fillStatusColumns();
    // The difference and status columns for the reference the list shows, filled with
    // the list's sorting proxy set aside.
    void fillReferenceColumns();
    // Evaluates the criteria and fills the table and status pictures; false when
    // nothing was evaluated.
    bool calculateAnalyzeResults();
    void clearAnalyzeResults();
    // What one run showed (table, status, dots switch, report buttons, run state); the
    // setting stays applied.
    void clearRunResults();
    // The file of reference i of the loaded rule; empty when its location or name is
    // not one the tab accepts.
    QString ruleReferenceFile(int referenceIndex) const;
    // Every analysis box goes through here: stderr on the command line, a modal box
    // otherwise.
    void showAnalyzeMessage(const QString &text, bool richText = false);
    // A warning box (stderr on the command line).
    void showAnalyzeWarning(const QString &text, QWidget *parent);
    // False, after a warning, when imported data was measured under another condition
    // or illuminant than the setting asks for.
    bool checkImportConditions();
    // Shows the paper white of a data slot in the white-point fields (empty without one).
    void setupWhitePoint(int slot);
    // The reference type the tab shows becomes that of the current reference of the
    // rule, so the run adapts it (or not) to the paper and a saved setting keeps it.
    // `chosen`: the type was chosen in the tab, rather than a file with the type shown.
    void takeReferenceType(bool chosen);
    // What the label and the report show of the run in view.
    ReportContent reportContent() const;
    QDialog *analysisProgressDialog = nullptr;
public slots:
    // The Label and Report commands (analysis/cqsvisualizewindow_report.cpp): ask for the
    // PDF file, write it and open it; the report first renders the 2D and LIN charts.
    void actionSummaryLabel();
    void actionSummaryReport();
public:
    // Draws the chart whose report picture has the file name `picture` (abChart.png,
    // LCChart.png, ...) into `target`, laid out for the page rather than for the
    // window; false for a picture that is no chart of the window.
    bool drawReportChart(const QString &picture, QPainter *painter, const QRectF &target);
    // ---- end of the Analyze tab ----

    // ---- Analyze tab: conditions, custom settings, references, list columns, drift
    // (analysis/cqsvisualizewindow_conditions.cpp) ----
public slots:
    void measureCondAnalyzeComboBoxActivated(int index);
    void colorIlluAnalyzeComboBoxActivated(int index);
    void densityStatusAnalyzeComboBoxActivated(int index);
    void densityModeAnalyzeComboBoxActivated(int index);
    void toleranceEditTriggered(const QString &text);
    void addAnalyzeSettingButtonPressed();
    void removeAnalyzeSettingButtonPressed();
    void referenceTypeComboActivated(int index);
    void referenceNumberComboActivated(int index);
    void addReferenceButtonPressed();
    void removeReferenceButtonPressed();
    void referenceCreationEditTriggered(const QString &text);
    void exportReferenceConditionActivated(int index);
    void statusDotsCheckBoxSelected();
    void driftViewCheckBoxSelected();
    void driftViewSliderValueChanged(int value);
    // The linearisation tab's "G7 Verify": runs the G7 grey-balance analysis here.
    void startG7Verification();
    // G7 Verify chosen on the LIN tab (or the tab opened on it): runs the G7 check when
    // none is shown yet, or says what it needs.
    void g7VerifyChosen();

public:
    // Fills the condition and reference-type lists once and connects the tab's controls.
    void SetupAnalyzeConditions();
    // Shipped references by name, the creation placeholder, the separator, then the
    // user's references newest first with their modification time.
    void fillReferenceFileList(int folderIndex);
    // The setting lists show "Custom": the applied rule, references and results stay.
    void turnSettingCustom();
    void collectCustomSettingValues();
    void collectExportReferenceConditions();
    // A user file is one whose resolved path lies below <working>/Data/.
    bool isUserFile(const QString &path) const;
    // The rename proposal for an imported reference: "x.icc" -> "x copy.icc".
    static QString referenceCopyName(const QString &name);
    // A typed reference name: a bare file name with one of the five reference extensions.
    static bool isReferenceFileName(const QString &name);
    // Copies a reference into the user folder of the current setting folder, asking
    // to replace or rename an existing file; the old file and entry go only once the
    // new one is in place. False when nothing was imported.
    bool importReferenceFile(const QString &source);
    bool findCreationPatch(int typeIndex, int &patch) const;
    // Writes the reference made from one measured patch and runs the analysis.
    bool createSinglePatchReference(int typeIndex);
    // Writes the measurement through the export setting and runs the analysis; a
    // failed export runs nothing.
    bool createTemporaryReference();
    // How often each patch is listed in matchingPatches: one index per run.
    QVector<int> matchingPatchCounts() const;
    void appendDifferenceColumns();
    void fillSimulationColumns();
    bool creationTextUnedited = true;
    int lastColorIlluIndex = 0;
    QStringList customSettingValues;
    QVector<QStringList> customReferenceValues;
    QStringList exportReferenceConditions;
    // ---- end of the Analyze tab's conditions and references ----

    // ---- Measuring, saving and loading (frame/cqsvisualizewindow_save.cpp, _load.cpp,
    // _measure.cpp) ----
    // A warning box titled `title`; stderr on the command line.
    void reportMeasureProblem(const QString &title, const QString &text);
    // For each chart patch the row of slot 1 holding it: pairs by ID one-to-one with
    // device values within 0.1 per channel; file order only when the row count equals
    // the patch count (then *fellBack is set). Empty when no complete order exists.
    static QVector<int> matchRowsToChart(const QVector<qint32> &chartIds, const QVector<float> &chartDevice,
                                         const QVector<qint32> &rowIds, const QVector<float> &rowDevice,
                                         int channels, int patches, bool *fellBack = nullptr);
    // Makes the data-list row of a file just stored current without opening it again.
    void showInDataList(const QString &path);
    // Set while a measurement or profile is loaded: saving is refused meanwhile.
    bool loadingMeasurement = false;
    // The measure window object whose signals are linked to this window (once each).
    QPointer<QObject> linkedMeasureWindow;
    // The measuring module's hand-over of this window, a child of it: made the first
    // time the measuring module takes the window over.
    MeasureHandOver *measureHandOver = nullptr;
    int measureRunMode = 0;

    // The Device Settings panel's picture of an instrument ("" for none).
    static QString devicePicture(int deviceType, bool spot, int deviceStatus);
    bool IsSpotMode() const;
    newMeasurementMode getMeasureState() const;
    void ClearMeasureGeometry();
    // Shows the overview when it is chosen, else the current page.
    void ShowCurrentPage();
    void GoToPage(int page);
    // Finishes a saved chart; true when the window is closing because its workflow step
    // ended.
    bool MeasPostProcess(bool isNextPage);
    void SetMeasuringControls(bool enable);
    // Exports a complete, saved chart through the chosen setting into autoExportFolder;
    // 0 also when automatic export is off.
    [[nodiscard]] int autoExportFinishedChart();
    void MeasFinishedForTZ6(bool isSave, bool isNextPage);
    bool StartPaperMeasurement();
    void SelectBarcodePage(int page);
    void ShowScanGrid();
    // Applies the scan page's patch grid to the current sheet: 0, or 1 (nothing changed)
    // when the grid or the first area's pitch has no size.
    [[nodiscard]] int ApplyScanGrid();
    [[nodiscard]] static int applyGridToSheet(ChartSheet &sheet, const GridGeometryRecord &grid);
    // The chart file a barcode names: exactly <chartName>.cdx below root (links not
    // followed); empty for a name that is not a bare file name or that no file matches.
    static QString findBarcodeChart(const QString &root, const QString &chartName);
    // The chart reader's start: chart tab shown, Scan tab and Measure locked; false
    // when there is no scan page to measure.
    bool lockForChartReaderRun();
    bool currentPageHasGrid() const;
    // Chart and scan zoom back to 0 and both overviews unchecked.
    void resetPageZoom();
    // Folder chosen for the automatic export; empty for none.
    QString autoExportFolder;
    // Set when the last save of a finished run failed; the run is kept for a retry.
    bool measureSaveFailed = false;
    // An unattended Measure step has nobody to press Stop, reconnect or answer: it ends
    // with the reason (none when it was said already) and a negative status. False
    // outside an unattended workflow step, or when the step has ended already.
    bool endUnattendedMeasure(const QString &reason, StepOutcome outcome);
    // Saves the strips a run has taken when its instrument failed or went: a new
    // measurement under its next number, a run continuing an unfinished package into
    // it; a complete package being measured over is never written unasked. True when
    // the package on disk now holds what is shown.
    bool keepMeasuredStrips();
    // Readings the window has taken since it last saved, and the package it saved last
    // while the chart still had patches to measure (empty once a save holds the whole
    // chart): a sheet that completes that package's chart is the run's own, kept at an
    // end however it comes.
    int readingsUnsaved = 0;
    QString runPackage;
    // Where a save failed and nobody can save again (an unattended run, the program
    // ending): a copy under the chart's next free number, or the word that the
    // measurement is lost and how many readings.
    void keepWhatFailedToSave(const QString &target);
    // The readings a failed save leaves on no disk: those since the run's own package
    // was written, or all of the measurement.
    int readingsLost() const;
    // A package now holds everything the window has taken.
    void tookSavedPackage(const QString &path);
    // The program ends on a signal, this window still open: it keeps what its close and
    // a pulled cable would keep.
    void keepOnProgramEnd();
    // Set once the program ends on a signal: its event loop is gone for good, so nothing
    // may wait for events any more (the data list reading a folder).
    bool programEnding = false;
    // A measurement that could not be stored at `target`: said with the reason on the
    // command line, in the save-failed message in the window.
    void saveFailed(const QString &target, const QString &why);
    bool unattendedMeasureEnded = false;
    // The status line shows an instrument's error: the instrument's word that it waits
    // again does not replace it before the person acts.
    bool instrumentErrorShown = false;
    void readyMeasurementPanel(const QString &path);
    // Goes on with the data store's broken run when its file was just opened with an
    // instrument handed over; any other opening ends the broken run.
    void resumeBrokenRun(bool opened);

public slots:
    void setDeviceIcon();
    void deviceSpotClicked();
    void devicePopupClicked();
    void deviceAutoExportClicked();
    void deviceAutoExportPopup(int index);
    void MeasStopForTZ6();
    void editScanGridCheckBoxSelected();
    void deleteGridButtonPressed();

public slots:
    // Loads a measurement file, a CGATS-like text or an ICC profile into slot 1 against
    // the open chart: 0, 2 (no path), 3 (no file) or 301. The shown data are untouched
    // on every failure.
    [[nodiscard]] int loadMeasurementFile(const QString &path);
    QVector<int> checkIDSorting();
    // The measure window's results, through the hand-over (core/measurehandover.h).
    void IsMeasureMode(int mode, int spot, int overwrite);
    void ImageCaptured(int sheet);
    void MeasurePointsCaptured(int count);
    void MeasurementCaptured(int index, int sheetFirst, newMeasurementMode mode, QVector<float> rgb, bool last);
    bool MeasFinished(bool success);
    void MeasCompleteForTZ6();
    void MeasurementStarted();
    void BarcodeCaptured();
    void OverwriteDialog(QMessageBox *box);
    void PaperInserted();
    void deviceButtonClicked();
    void haveMessage(QString text, InstrumentStatus status = InstrumentStatus::Other);
    void MeasErrorForTZ6();
    void measCancelForTZ6();
    void newButtonClicked();
    // New or Overwrite starts a run, NoChoice stops it (saving what was measured).
    void ChangeMeasureState(newMeasurementMode state);

public:
    // ---- The data list's file commands (frame/cqsvisualizewindow_datalist.cpp) ----
    void SetupDataListConnections();
    // True for an entry lying inside the measurement tree (the tree itself excluded);
    // the list's Delete reaches nothing else.
    bool insideMeasureFolder(const QString &path) const;
    // The file or folder of the list's current row; empty when there is none.
    QString dataListCurrentPath() const;
    // The list's context menu entries for the current selection.
    void fillDataListMenu(QMenu &menu, QObject *from);
    // Copies through a file beside the target, which replaces the target when complete.
    static bool copyFileReplacing(const QString &source, const QString &target);
    // A null text for an acceptable new file name, an empty one for a blank answer
    // (nothing to say), else the reason for refusing it.
    QString checkNewFileName(const QString &answer) const;
    void SelectDataListItem(QString path);
    // While measuring, hides the rows of a folder holding measurements taken with an
    // instrument whose readings do not mix with the connected one's. Always true.
    bool hideForeignMeasurementFiles(const QModelIndex &folder);
    // Every folder the data list has reported as read, in order of arrival.
    QStringList loadedDirectories;
    QEventLoop directoryWaitLoop;
    QTimer directoryWaitTimer;

public slots:
    void dataListDirectoryLoaded(const QString &path);
    void dataListExpanded(const QModelIndex &parentIndex);
    void SearchFile();
    void ChartListFileRenamed(const QString &path, const QString &oldName, const QString &newName);
    void chartListCustomContextMenu(const QPoint &point);
    void actionFileOpenTriggered();
    void actionFileSaveTriggered();
    void actionChartDeleteTriggered();
    void actionDeleteMultipleFilesTriggered();
    void actionChartEditTriggered();
    void actionOpenFolderTriggered();
    void actionLoadInsteadOfMeasure();
    void actionOpenTempFolder();

public:
    // ---- end of measuring, saving and loading ----

signals:
    void CloseModuleWindow(bool quit = false);
    void chartOpened();
    void requestStartCapture();
    void measurementStart();
    void measurementStop();
    void setFlags(int prescanonly, int pause, int resolution);
    void setGeometries(int area, int row, int col);
    void newMeasurementChartDataClear();
    void setRecognitionForTZ6();
    void setMeasureCoordinates();
    void setStartRecognition();
    void requestExpanded(QModelIndex modelIndex);

public slots:
    // Flips the process-wide switch for uncompressed packages and names the next step.
    void actionEnableUnencryptedFiles();
    void actionQuitTriggered();
    void actionRestoreWindow();
    void GetCurrentIndex(const QModelIndex &current, const QModelIndex &previous);
    void DockWidgetTopLevelChanged(bool changed);
    void overlayTimerFired();
    void showContextMenu(const QPoint &point);
    // Closes the window and its workflow result window, then announces the end.
    void ModuleCloseWindow(bool quit = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString resourcePath(const QString &name) const;
    // Narrows the side docks, down to their minimum widths, until the pages between
    // them have the room their controls and tab titles need.
    void giveWayToPages();
    void giveWayToPagesLater();
    // The width the pages between the docks need: every tab in view, the widest page
    // and the Analyze page's contents whole.
    int pagesNeedWidth() const;
    // The data list's dock as wide as its names need to read apart in the current mode.
    void fitDataListWidth();
    bool giveWayPending = false;
    bool closeAnnounced = false;
    // Stands for the instrument kind whose help the Device Settings dock opens.
    QObject *helpKindObject = nullptr;
    QVector<qint32> m_listedPatches;
    bool m_listFilled = false;
};
