// The data window's side of the chart views: the chart catalogue, the scan pages, zoom,
// tab changes and the current patch's markers.
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "widgets/elidedname.h"
#include "datawindow/frame/framewidgets.h"

#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/chartview/cqsscanview.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QHeaderView>
#include <QTreeWidget>
#include <QLineEdit>
#include <QTableWidget>

#include <cmath>
#include <functional>

#include <cstdio>

namespace {

// A catalogue cannot list more entries than this; larger counts are damage, not charts.
constexpr int kMaxCatalogueEntries = 1000;

// The group names nest and their indices start at 0, so sizeGroup(0, 1, 2) gives
// "Instrument_0_Layout_1_Size_2". Each level repeats the name of the level above it.
QString instrumentGroup(int n) { return QStringLiteral("Instrument_%1").arg(n); }
QString layoutGroup(int n, int i) { return instrumentGroup(n) + QStringLiteral("_Layout_%1").arg(i); }
QString sizeGroup(int n, int i, int j) { return layoutGroup(n, i) + QStringLiteral("_Size_%1").arg(j); }

// A count read from the catalogue; -1 when it is missing or no number.
int catalogueCount(CQSDataCenter *dc, const QString &key, const QString &group)
{
    const QStringList texts = dc->xmlValues(key, group);
    if (texts.isEmpty())
        return -1;
    bool ok = false;
    const int count = texts.first().trimmed().toInt(&ok);
    // Callers tell the two low results apart: -1 ends an opening, while 0 is a level without
    // entries. A text of "1200" becomes 1000, "-5" becomes 0 and "abc" becomes -1.
    return ok ? qBound(0, count, kMaxCatalogueEntries) : -1;
}

// Entries of a level: `count` at most, ending at the first group that is not there, so a
// damaged count drives no run of lookups.
template <typename GroupOf>
int fillCombo(CQSDataCenter *dc, QComboBox *combo, int count, const QString &nameKey, GroupOf groupOf)
{
    // The result is the number of entries really added, which can be smaller than the count. The
    // combo is not cleared here, so callers must do that first.
    int added = 0;
    for (int k = 0; k < count; ++k) {
        const QString group = groupOf(k);
        if (dc->xmlValues(nameKey, group).isEmpty())
            break;
        // The shown name is localized, so the group index k travels as item data. Callers build
        // group names from that data and not from the row, as the two differ when the combo holds
        // only the connected device.
        combo->addItem(dc->localizedXmlValue(nameKey, group), k);
        ++added;
    }
    return added;
}

// The check stays chosen, but its verdict was about other data. The text takes the room
// it needs: a verdict shown before left the label no more than its own word's width.
void showResultsOutOfDate(Ui::VisualizeWindow *ui)
{
    // A free function has no tr() of its own. The class name is passed as the context so that the
    // texts are looked up together with those of the window.
    const char *context = "CQSVisualizeWindow";
    ui->statusTextLabel->setText(QCoreApplication::translate(context, "Out of date"));
    ui->statusTextLabel->setToolTip(
        QCoreApplication::translate(context, "The results belonged to the data shown before. Press Calculate."));
    ui->statusTextLabel->setMinimumWidth(ui->statusTextLabel->sizeHint().width());
}

} // namespace

// Puts the freshly opened measurement on display by running checkStateChanged for one condition
// column. Paths that are neither a binary measurement nor a package with measured data leave the
// views alone.
void CQSVisualizeWindow::rebuildViewsAfterOpening(const QString &path, bool measured)
{
    CQSDataCenter *dc = model->dataCenter;
    // The list itself is rebuilt by OpenFile once the opening is complete.
    const bool measurementFile = FileKinds::isBinaryMeasurement(path);
    if (measurementFile || (FileKinds::isPackage(path) && measured)) {
        QTreeWidgetItem *top = ui->treeWidgetData->topLevelItem(0);
        if (!top)
            return;
        // Imported data holds the one condition it was imported with: that column is
        // the one shown, whichever the previous file left ticked (ticking another would
        // write that condition into the data's header and the file saved from it).
        const int own = importedCondition();
        // Condition n sits in column n + 1, so condition 1 is column 2. If the tree has no such
        // column, the search for a ticked column further down takes over.
        if (own >= 0 && own + 1 < ui->treeWidgetData->columnCount()) {
            {
                // Without the blocker, whatever listens to the tree's change signals would run for
                // each column in the loop, with some ticks still old. The one call wanted follows
                // once all columns are set.
                const QSignalBlocker blocker(ui->treeWidgetData);
                for (int c = 1; c < ui->treeWidgetData->columnCount(); ++c)
                    top->setCheckState(c, c == own + 1 ? Qt::Checked : Qt::Unchecked);
            }
            checkStateChanged(top, own + 1);
            return;
        }
        // Only the first column that is not unticked is applied; the break keeps a second ticked
        // one from replacing it. With no tick at all nothing is called.
        for (int c = 0; c < dc->conditionNames.size() && c < ui->treeWidgetData->columnCount(); ++c) {
            if (top->checkState(c) != Qt::Unchecked) {
                checkStateChanged(top, c);
                break;
            }
        }
    }
}

// Returns the index of the one condition that imported data holds, or -1 when the data is not of
// an imported kind or its condition is unknown. With -1 the caller falls back to the ticked
// column.
int CQSVisualizeWindow::importedCondition() const
{
    const CQSDataCenter *dc = model->dataCenter;
    const int type = dc->measurement.deviceType;
    // The condition is read from slot 1 and may be absent, when -1 stands in for it. The range
    // test 0 to 15 below then rejects it together with values that are too large.
    const int header = dc->slotHeaders.size() > 1 ? dc->slotHeaders[1].measurementCondition : -1;
    if (isImportedDevice(type))
        return importedMeasurementCondition(type);
    if (isDevice(type, DeviceType::Preview))
        return header >= 0 && header < 16 ? header : -1;
    if (isDevice(type, DeviceType::Undefined)) {
        // A spectral file's condition as it was named; one without a known name is M1.
        const bool named = header >= 0 && header < 16
                           && !dc->parameterText(QStringLiteral("MeasurementCondition"), header).isEmpty();
        // A header value of 20 or one without a parameter text ends up as 1, so this kind of data
        // never returns -1, unlike the preview kind above.
        return named ? header : 1;
    }
    return -1;
}

// Brings the analysis side in line with newly opened data. With analyze mode on, measured data and
// no workflow, the chosen rule or reference is applied again; in every other case the fields of
// the analysis are emptied.
void CQSVisualizeWindow::applyAnalyzeStateAfterOpening(bool measured)
{
    CQSChartView *cv = model->chartView;
    if (analyzeMode && measured && !inWorkflow) {
        cv->updatePaperWhite();
        cv->calculateDisplayValues(ColorDataStatusT);
        // Records the status that was just passed to calculateDisplayValues, so the stored display
        // condition and the calculated values agree.
        displayCondition[3] = ColorDataStatusT;
        SetHeaderConnections(15, true);
        // Unticked by the person, Automatic Calculation stays so: the setting is
        // made ready for the data opened, and Calculate judges it.
        const bool held = automaticCalculationOff && !ui->autoCalculateCheckBox->isChecked();
        // The item data is compared and not the shown text, so the test holds in any interface
        // language.
        const bool custom = ui->rulesComboBox->currentData().toString() == QLatin1String("Custom");
        if (custom && !held) {
            referenceFileComboActivated(ui->referenceFileComboBox->currentIndex());
        } else if (!custom && !reopeningForColor) {
            // The flag is raised only around this one call, so the rule is set up while the run
            // itself is held. It must drop again straight afterwards, or later choices in the
            // rules combo would be held too.
            automaticRunHeld = held;
            rulesComboActivated(ui->rulesComboBox->currentIndex());
            automaticRunHeld = false;
        }
        // Old results are marked out of date when calculation is held, except for a rule whose
        // setting is still not applied: that state is left as rulesComboActivated made it. A
        // custom reference always comes here when held, because nothing was activated for it
        // above.
        if (held && (custom || !settingNotApplied)) {
            clearRunResults();
            settingNotApplied = false;
            showResultsOutOfDate(ui);
            ui->calculateAnalyzePushButton->setEnabled(true);
        }
        // The tab widget reports only a change of tab. If the list is already in front, its row
        // selection has to be brought up to date by calling the handler directly.
        if (ui->mainTabwidget->currentIndex() == 1)
            TabChanged(1);
    } else {
        // Measured data arrives here too, when analyze mode is off or a workflow is running. That
        // is why the measurement file names and the run results are cleared only after a further
        // test of measured.
        for (QLineEdit *e : {ui->lLineEdit, ui->aLineEdit, ui->bLineEdit})
            e->clear();
        ui->toleranceScalingInfoLabel->clear();
        showElidedName(ui->dataRefFileLABLabel, QString());
        if (!measured) {
            showElidedName(ui->measureFileNameLabel, QString());
            showElidedName(ui->dockMeasureFileLabel, QString());
            showElidedName(ui->dataMeasureFileLABLabel, QString());
        }
        ui->analyseTableWidget->clearContents();
        ui->statusImageLabel->clear();
        ui->usageGuideImaeLabel->clear();
        ui->dockStatusImageLabel->clear();
        ui->statusDotsCheckBox->setChecked(false);
        // Inside a workflow these two selections survive the opening; the two density selections
        // below are reset in either case.
        if (!inWorkflow) {
            ui->measCondAnalyzeComboBox->setCurrentIndex(-1);
            ui->colorIlluAnalyzeComboBox->setCurrentIndex(-1);
        }
        ui->densityStatusAnalyzeComboBox->setCurrentIndex(-1);
        ui->densityModeComboBox->setCurrentIndex(-1);
        // A verdict belongs to the data it judged: data that cannot be judged (a chart
        // alone) shows none, and offers no report or label of the data before it.
        if (!measured)
            clearRunResults();
    }
    refreshAnalysisTabs();
}

// Decides what happens to the verdict when the data under it was exchanged. Without a measurement
// the results go; outside analyze mode or in a workflow nothing more happens; otherwise the data
// is judged again or the old verdict is marked out of date.
void CQSVisualizeWindow::judgeReplacedData()
{
    showDataName(currentPath);
    const bool measured = model->chartView && model->chartView->hasMeasurement();
    if (!measured) {
        clearRunResults();
        return;
    }
    if (!analyzeMode || inWorkflow)
        return;
    // A setting that was not yet applied takes the full route even with Automatic Calculation off,
    // since it still has to be made ready. applyAnalyzeStateAfterOpening then checks for itself
    // whether the run is held.
    if (ui->autoCalculateCheckBox->isChecked() || settingNotApplied) {
        applyAnalyzeStateAfterOpening(true);
        return;
    }
    // The check stays chosen, but its verdict was about the data shown before.
    clearRunResults();
    settingNotApplied = false;
    showResultsOutOfDate(ui);
    ui->calculateAnalyzePushButton->setEnabled(true);
}

// Meant to run once per window: a second call would connect every handler again and each choice
// would then open its chart twice.
void CQSVisualizeWindow::SetupChartViewConnections()
{
    // The activated signal comes from a person's choice only. OpenSelectedChart fills the three
    // combos and sets their rows in code, and with currentIndexChanged each of those steps would
    // open a chart.
    connect(ui->instrumentComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::instrumentComboChanged);
    connect(ui->layoutComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSVisualizeWindow::layoutComboChanged);
    connect(ui->sizeComboBox, QOverload<int>::of(&QComboBox::activated), this, &CQSVisualizeWindow::sizeComboChanged);
    connect(ui->mainTabwidget, &QTabWidget::currentChanged, this, &CQSVisualizeWindow::TabChanged);
    for (QWidget *w : {static_cast<QWidget *>(ui->instrumentComboBox), static_cast<QWidget *>(ui->layoutComboBox),
                       static_cast<QWidget *>(ui->sizeComboBox)})
        w->installEventFilter(this);
    // The scan widgets can be absent, so each is tested before use; the combos and the tab widget
    // come from the form and are always there.
    if (scanPrevPageButton)
        connect(scanPrevPageButton, &CLabelCustom::clicked, this, &CQSVisualizeWindow::ShowPreviousPage);
    if (scanNextPageButton)
        connect(scanNextPageButton, &CLabelCustom::clicked, this, &CQSVisualizeWindow::ShowNextPage);
    if (scanOverviewButton)
        connect(scanOverviewButton, &QRadioButton::clicked, this, &CQSVisualizeWindow::ShowAllPages);
    // ScaleViews turns this range into a factor on top of the fitted size: 0 gives 1, and 99 gives
    // 99 / 100 * 4 + 1 = 4.96.
    if (scanZoomSlider)
        scanZoomSlider->setRange(0, 99);
}

void CQSVisualizeWindow::showFileNotFound()
{
    // A message box waits for a click, which would stall a command line run, so there the text
    // goes to stderr instead.
    if (model && model->commandLineMode) {
        std::fputs(qPrintable(tr("File not found") + QLatin1Char('\n')), stderr);
        return;
    }
    QMessageBox box;
    box.setObjectName(QStringLiteral("fileNotFoundBox"));
    box.setText(tr("File not found"));
    box.setIcon(QMessageBox::Information);
    box.setWindowFlags(box.windowFlags() | Qt::WindowStaysOnTopHint);
    // Runs its own event loop and returns only when the box is closed; the caller carries on after
    // that.
    box.exec();
}

// Opens whatever currentPath names. A file goes straight to OpenFile. A folder is searched for a
// catalogue first and a single chart second, and a catalogue also fills the three combos. The
// result is true only if OpenFile succeeded.
bool CQSVisualizeWindow::OpenSelectedChart()
{
    // A Shift selection in the data list picks several files and opens none.
    if (dataListShiftHeld)
        return false;
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return false;

    // These stay off on every early return below, as nothing in this method turns them on again.
    // An opening that ends halfway therefore offers no export or measurement.
    for (QAction *a : {exportCgatsAction, exportReferenceAction, exportCxfAction, exportAseAction, exportCsvAction,
                       dataTransferAction, chartPrintingAction, openPrintfileAction})
        if (a)
            a->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(ui->newPushButton), static_cast<QWidget *>(ui->apertureComboBox),
                       static_cast<QWidget *>(ui->measurePushButton), static_cast<QWidget *>(ui->spotCheckBox)})
        w->setEnabled(false);
    ui->autoExportComboBox->setEnabled(ui->autoExportCheckBox->isChecked());
    // The chart shown last: opening its folder again (an instrument handed over) keeps
    // the layout and size the person chose there.
    const QString shownChart = dc->dataFilePath;
    // Enabling is needed as well as clearing: an earlier opening may have locked the instrument
    // combo to the connected device.
    for (QComboBox *c : {ui->instrumentComboBox, ui->layoutComboBox, ui->sizeComboBox}) {
        c->setEnabled(true);
        c->clear();
    }
    showElidedName(ui->measureFileNameLabel, QString());
    showElidedName(ui->dockMeasureFileLabel, QString());
    showElidedName(ui->dataMeasureFileLABLabel, QString());

    const QFileInfo selected(currentPath);
    if (!selected.isDir()) {
        const bool opened = OpenFile(currentPath, 0);
        // Said where the person looks, in the window's language: the emptied pages
        // alone do not tell which file failed, nor why.
        if (!opened && !openRefusal.isEmpty())
            showCommandStatus(openRefusal);
        // Marks are restored whether or not the opening succeeded, so the page is checked against
        // the lists as they are now and not as they were before OpenFile.
        CQSChartView *cv = model->chartView;
        if (cv && currentPage >= 0 && currentPage < cv->pages.size()) {
            cv->pages[currentPage]->selectPatch(uint(currentPatch));
            if (nextRowFramed())
                cv->pages[currentPage]->showPatchGroup(currentPatch);
            else
                cv->pages[currentPage]->clearGroupMarks();
        }
        if (currentPage >= 0 && currentPage < scanPages.size())
            scanPages[currentPage]->HighlightPatch(currentPatch);
        dc->currentPatch = currentPatch;
        // The tables count area, row and column from 1, while the signal carries them from 0: area
        // 1, row 3, column 5 goes out as 0, 2, 4. All three tables are checked because each is
        // indexed separately.
        if (currentPatch >= 0 && currentPatch < dc->patchArea.size() && currentPatch < dc->patchRow.size()
            && currentPatch < dc->patchColumn.size())
            emit setGeometries(dc->patchArea[currentPatch] - 1, dc->patchRow[currentPatch] - 1,
                               dc->patchColumn[currentPatch] - 1);
        // The outcome of the opening is handed on, so resumeBrokenRun is also reached when the
        // file could not be opened.
        if (!dc->brokenRunPath.isEmpty())
            resumeBrokenRun(opened);
        return opened;
    }

    // A folder never continues a broken run, so a path left by an earlier opening must not linger
    // here.
    dc->brokenRunPath.clear();
    // A folder opens a chart alone, or nothing: nothing there was judged, so the verdict
    // of the data shown before goes, whatever the folder holds.
    clearRunResults();
    const QDir folder(currentPath);
    // A catalogue takes precedence over loose chart files in the same folder. The listing is
    // unsorted, so with several catalogues the one used is whichever the file system returns
    // first.
    const QStringList catalogues = folder.entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Unsorted);
    if (catalogues.isEmpty()) {
        const QStringList charts = folder.entryList(
            {QStringLiteral("*.xml"), QStringLiteral("*.q4chart"), QStringLiteral("*.cdx")}, QDir::Files,
            QDir::Unsorted);
        if (charts.isEmpty()) {
            // An empty folder must not leave the previous chart behind in part. Patch,
            // measurement, definition, pages and page count are all reset together, since the page
            // and patch indices depend on one another.
            currentPatch = 0;
            dc->clearMeasurementData();
            dc->measurement = MeasurementDefinition();
            dc->clearChartDefinition(dc->chart);
            if (model->chartView) {
                model->chartView->clearPages();
                model->chartView->measurementFlag = false;
            }
            pageCount = 0;
            clearPatchWindow();
            ui->mainTabwidget->setTabEnabled(5, false);
            return false;
        }
        // Decided by the suffix, so that a folder's name never makes a file a chart.
        const QString f = charts.first();
        if (f.endsWith(QLatin1String(".cdx")) || f.endsWith(QLatin1String(".xml"))
            || f.endsWith(QLatin1String(".q4chart")))
            return OpenFile(currentPath + QLatin1Char('/') + f, 0);
        return false;
    }

    const QString c = catalogues.first();
    if (!c.endsWith(QLatin1String(".cds")))
        return false;
    // Slot 1 takes the instrument, layout and size names further down, so it has to exist before
    // the catalogue is read.
    dc->ensureSlot(1);
    chartCatalogPath = currentPath + QLatin1Char('/') + c;
    (void)dc->setXmlFileName(chartCatalogPath); // always 0
    const int instruments = catalogueCount(dc, QStringLiteral("InstrumentCount"), QStringLiteral("Data"));
    if (instruments < 1)
        return false;

    int chosen = -1;
    bool deviceChoice = false;
    if (measureMode) {
        // Inside this block the name model means the device's name in lower case and hides the
        // member of the same name.
        const QString model = deviceTypeName(dc->device.deviceType).toLower();
        for (int n = 0; n < instruments; ++n) {
            const QStringList texts = dc->xmlValues(QStringLiteral("Instruments"), instrumentGroup(n));
            if (texts.isEmpty())
                return false;
            // The empty name is excluded because every string contains it, and the first
            // instrument would then always match. The comparison ignores case and accepts the
            // device name anywhere in the text.
            if (!model.isEmpty() && texts.first().toLower().contains(model)) {
                // The combo gets this single row, but its data keeps the catalogue index. A match
                // at n = 2 gives row 0 with data 2, and all later group names are built from the
                // 2.
                ui->instrumentComboBox->addItem(
                    dc->localizedXmlValue(QStringLiteral("InstrumentName"), instrumentGroup(n)), n);
                chosen = n;
                deviceChoice = true;
                break;
            }
        }
    }
    // Reached outside measure mode, or when no instrument entry names the device. All instruments
    // are then offered and the first is used.
    if (chosen < 0) {
        if (fillCombo(dc, ui->instrumentComboBox, instruments, QStringLiteral("InstrumentName"), instrumentGroup) < 1)
            return false;
        chosen = 0;
    }

    const int layouts = catalogueCount(dc, QStringLiteral("LayoutCount"), instrumentGroup(chosen));
    if (layouts < 0)
        return false;
    fillCombo(dc, ui->layoutComboBox, layouts, QStringLiteral("LayoutName"),
              [chosen](int i) { return layoutGroup(chosen, i); });
    QString shownLayout, shownSize;
    // The old chart counts only if it lay in this same folder. Otherwise, or if the catalogue does
    // not list it, both names stay empty and the first layout and size are chosen.
    if (!shownChart.isEmpty() && QFileInfo(shownChart).absolutePath() == QFileInfo(chartCatalogPath).absolutePath())
        catalogueEntryOf(QFileInfo(shownChart).fileName(), instruments, &shownLayout, &shownSize);
    // Compares English names, as the combo texts are localized. Going by name also finds the same
    // layout under another instrument, where it may have a different index. An empty or unknown
    // name gives row 0.
    const auto indexOf = [dc](QComboBox *combo, const QString &key, const std::function<QString(int)> &groupOf,
                              const QString &name) {
        for (int k = 0; !name.isEmpty() && k < combo->count(); ++k)
            if (dc->englishXmlValue(key, groupOf(combo->itemData(k).toInt())) == name)
                return k;
        return 0;
    };
    ui->layoutComboBox->setCurrentIndex(indexOf(ui->layoutComboBox, QStringLiteral("LayoutName"),
                                                [chosen](int i) { return layoutGroup(chosen, i); }, shownLayout));
    // An empty combo has no valid data, which converts to 0. The missing group is then noticed by
    // the size count or the chart file test below.
    const int layout = qMax(0, ui->layoutComboBox->currentData().toInt());
    const int sizes = catalogueCount(dc, QStringLiteral("SizeCount"), layoutGroup(chosen, layout));
    if (sizes < 0)
        return false;
    fillCombo(dc, ui->sizeComboBox, sizes, QStringLiteral("SizeName"),
              [chosen, layout](int j) { return sizeGroup(chosen, layout, j); });
    ui->sizeComboBox->setCurrentIndex(indexOf(ui->sizeComboBox, QStringLiteral("SizeName"),
                                              [chosen, layout](int j) { return sizeGroup(chosen, layout, j); },
                                              shownSize));
    const int size = qMax(0, ui->sizeComboBox->currentData().toInt());
    // Tested before the slot header is written, so a catalogue entry without a chart leaves the
    // names in the header as they were.
    if (dc->xmlValues(QStringLiteral("ChartFile"), sizeGroup(chosen, layout, size)).isEmpty())
        return false;
    // With a device connected the chart has to suit it, so the only instrument offered cannot be
    // changed.
    if (deviceChoice)
        ui->instrumentComboBox->setEnabled(false);

    if (dc->slotHeaders.size() > 1) {
        SlotHeader &h = dc->slotHeaders[1];
        // The header stores English names and not the shown ones, so its content does not depend
        // on the interface language.
        h.instrument = deviceChoice
                           ? dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType)
                           : dc->englishXmlValue(QStringLiteral("InstrumentName"), instrumentGroup(chosen));
        h.layoutName = dc->englishXmlValue(QStringLiteral("LayoutName"), layoutGroup(chosen, layout));
        h.sizeName = dc->englishXmlValue(QStringLiteral("SizeName"), sizeGroup(chosen, layout, size));
    }
    return openCatalogueChart(chosen, layout, size);
}

// Finds which layout and size a chart file belongs to by walking the whole catalogue; the first
// hit wins, across all instruments. The catalogue must already be set in the data center. The two
// names are written only when the result is true.
bool CQSVisualizeWindow::catalogueEntryOf(const QString &chartFile, int instruments, QString *layoutName,
                                          QString *sizeName) const
{
    CQSDataCenter *dc = model->dataCenter;
    for (int n = 0; n < instruments; ++n) {
        // A missing count is -1 here, which simply skips the loop, so one damaged instrument does
        // not end the search.
        const int layouts = catalogueCount(dc, QStringLiteral("LayoutCount"), instrumentGroup(n));
        for (int i = 0; i < layouts; ++i) {
            const int sizes = catalogueCount(dc, QStringLiteral("SizeCount"), layoutGroup(n, i));
            for (int j = 0; j < sizes; ++j) {
                const QStringList files = dc->xmlValues(QStringLiteral("ChartFile"), sizeGroup(n, i, j));
                if (files.isEmpty() || files.first().trimmed() != chartFile)
                    continue;
                *layoutName = dc->englishXmlValue(QStringLiteral("LayoutName"), layoutGroup(n, i));
                *sizeName = dc->englishXmlValue(QStringLiteral("SizeName"), sizeGroup(n, i, j));
                return true;
            }
        }
    }
    return false;
}

// The common last step of the folder opening and the three combo handlers. It relies on
// chartCatalogPath, both for the folder and as the place where the entry is looked up.
bool CQSVisualizeWindow::openCatalogueChart(int instrument, int layout, int size)
{
    CQSDataCenter *dc = model->dataCenter;
    const QStringList files = dc->xmlValues(QStringLiteral("ChartFile"), sizeGroup(instrument, layout, size));
    if (files.isEmpty())
        return false;
    // The catalogue names a chart beside it: a bare file name, nothing else.
    const QString folder = chartCatalogPath.left(chartCatalogPath.lastIndexOf(QLatin1Char('/')));
    const QString path = bareFileIn(folder, files.first().trimmed());
    // An entry that gives no usable path is reported to the person, whereas an entry without any
    // chart file above ends silently.
    if (path.isEmpty()) {
        showFileNotFound();
        return false;
    }
    return OpenFile(path, 0);
}

// Refills layout and size for the new instrument and opens the first chart of each. The choice is
// read from the item data, which is why the row passed in goes unused.
void CQSVisualizeWindow::instrumentComboChanged(int index)
{
    Q_UNUSED(index)
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // The path is empty until a folder with a catalogue was opened. All three handlers name the
    // catalogue to the data center again before their first lookup, so the lookups do not depend
    // on what was set there in the meantime.
    if (!dc || chartCatalogPath.isEmpty())
        return;
    (void)dc->setXmlFileName(chartCatalogPath); // always 0
    const QVariant data = ui->instrumentComboBox->currentData();
    if (!data.isValid())
        return;
    const int n = data.toInt();
    const int layouts = catalogueCount(dc, QStringLiteral("LayoutCount"), instrumentGroup(n));
    ui->layoutComboBox->clear();
    if (layouts < 0)
        return;
    fillCombo(dc, ui->layoutComboBox, layouts, QStringLiteral("LayoutName"), [n](int i) { return layoutGroup(n, i); });
    ui->sizeComboBox->clear();
    // The sizes depend on the layout, so they are read for layout 0, the one the combo shows after
    // being refilled.
    const int sizes = catalogueCount(dc, QStringLiteral("SizeCount"), layoutGroup(n, 0));
    if (sizes < 0)
        return;
    fillCombo(dc, ui->sizeComboBox, sizes, QStringLiteral("SizeName"), [n](int j) { return sizeGroup(n, 0, j); });
    if (dc->slotHeaders.size() > 1) {
        SlotHeader &h = dc->slotHeaders[1];
        // While measuring, the connected device is recorded and not the catalogue's wording for
        // it.
        h.instrument = measureMode ? dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType)
                                   : dc->englishXmlValue(QStringLiteral("InstrumentName"), instrumentGroup(n));
        h.layoutName = dc->englishXmlValue(QStringLiteral("LayoutName"), layoutGroup(n, 0));
        h.sizeName = dc->englishXmlValue(QStringLiteral("SizeName"), sizeGroup(n, 0, 0));
    }
    openCatalogueChart(n, 0, 0);
}

// Keeps the instrument, refills the sizes for the chosen layout and opens its first size.
void CQSVisualizeWindow::layoutComboChanged(int index)
{
    Q_UNUSED(index)
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || chartCatalogPath.isEmpty())
        return;
    (void)dc->setXmlFileName(chartCatalogPath); // always 0
    const QVariant nd = ui->instrumentComboBox->currentData();
    const QVariant id = ui->layoutComboBox->currentData();
    if (!nd.isValid() || !id.isValid())
        return;
    const int n = nd.toInt();
    const int i = id.toInt();
    const int sizes = catalogueCount(dc, QStringLiteral("SizeCount"), layoutGroup(n, i));
    ui->sizeComboBox->clear();
    if (sizes < 0)
        return;
    fillCombo(dc, ui->sizeComboBox, sizes, QStringLiteral("SizeName"), [n, i](int j) { return sizeGroup(n, i, j); });
    if (dc->slotHeaders.size() > 1) {
        SlotHeader &h = dc->slotHeaders[1];
        // Outside measure mode the instrument name is left as it stands, since a change of layout
        // does not alter it.
        if (measureMode)
            h.instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType);
        h.layoutName = dc->englishXmlValue(QStringLiteral("LayoutName"), layoutGroup(n, i));
        h.sizeName = dc->englishXmlValue(QStringLiteral("SizeName"), sizeGroup(n, i, 0));
    }
    openCatalogueChart(n, i, 0);
}

// The lowest level: no combo needs refilling, and the layout name in the header still holds, so
// only the size name changes before the chart is opened.
void CQSVisualizeWindow::sizeComboChanged(int index)
{
    Q_UNUSED(index)
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || chartCatalogPath.isEmpty())
        return;
    (void)dc->setXmlFileName(chartCatalogPath); // always 0
    const QVariant nd = ui->instrumentComboBox->currentData();
    const QVariant id = ui->layoutComboBox->currentData();
    const QVariant jd = ui->sizeComboBox->currentData();
    // An empty combo gives invalid data, which would otherwise convert to 0 and open the wrong
    // entry.
    if (!nd.isValid() || !id.isValid() || !jd.isValid())
        return;
    const int n = nd.toInt(), i = id.toInt(), j = jd.toInt();
    if (dc->slotHeaders.size() > 1) {
        SlotHeader &h = dc->slotHeaders[1];
        if (measureMode)
            h.instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType);
        h.sizeName = dc->englishXmlValue(QStringLiteral("SizeName"), sizeGroup(n, i, j));
    }
    openCatalogueChart(n, i, j);
}

// ---- Pages, zoom and tabs ----

void CQSVisualizeWindow::UpdateCurrentPage(int page, bool showLabel)
{
    // Pages count from 0. The overview, addressed elsewhere as page pageCount, is refused here, so
    // the label never reads "Page 4 of 3".
    if (page < 0 || page >= pageCount)
        return;
    currentPage = page;
    pageLabelText = pageText(page);
    // The text is kept in pageLabelText even when it is not shown yet; ScanViewsCreate puts it on
    // the scan label later.
    if (!showLabel)
        return;
    if (pageLabel)
        pageLabel->setText(pageLabelText);
    const int t = model->dataCenter->measurement.deviceType;
    if (!scanPages.isEmpty() && isChartReaderDevice(t) && scanPageLabel)
        scanPageLabel->setText(pageLabelText);
}

int CQSVisualizeWindow::setCurrentPage(int page)
{
    // One unsigned comparison covers both ends: -1 turns into a very large number and fails just
    // like a page past the last.
    if (uint(page) >= uint(pageCount))
        return -1;
    currentPage = page;
    return 0;
}

// Copies the row, column and patch counts of the current area on the given sheet into the data
// center. With an area out of range the old counts stay, but the sheet is still made current.
void CQSVisualizeWindow::UpdateAreaGeometry(int sheet)
{
    CQSDataCenter *dc = model->dataCenter;
    if (sheet < 0 || sheet >= dc->chart.sheets.size())
        return;
    const ChartSheet &s = dc->chart.sheets[sheet];
    const int a = dc->currentArea;
    if (a >= 0 && a < int(kMaxChartAreas)) {
        dc->areaRowCount = s.areas[a].rowCount;
        dc->areaColumnCount = s.areas[a].columnCount;
        dc->areaPatchCount = s.areas[a].patchCount;
    }
    dc->currentSheet = sheet;
}

void CQSVisualizeWindow::UpdatePatchMarkers(int page)
{
    CQSChartView *cv = model->chartView;
    // A hand-held scans a whole row per strip: the row frame shows the strip to measure
    // next. In spot mode single patches are read, so no row is framed anywhere.
    const int t = model->dataCenter->device.deviceType;
    if (measureMode && !isChartReaderDevice(t) && cv) {
        // The row frame takes the place of the single patch marker: this path returns before
        // selectPatch and HighlightPatch.
        if (nextRowFramed()) {
            if (page >= 0 && page < cv->pages.size())
                cv->pages[page]->showPatchGroup(currentPatch);
            return;
        }
        // The overview lies behind the real pages and needs clearing too. Three pages give last =
        // 3, so indices 0 to 3 are visited; a single page has no overview and only index 0 is.
        const int last = pageCount > 1 ? pageCount : pageCount - 1;
        for (int i = 0; i <= last && i < cv->pages.size(); ++i)
            cv->pages[i]->clearGroupMarks();
    }
    if (cv && page >= 0 && page < cv->pages.size())
        cv->pages[page]->selectPatch(uint(currentPatch));
    if (page >= 0 && page < scanPages.size())
        scanPages[page]->HighlightPatch(currentPatch);
}

// The last condition lets an unmeasured chart show its first row even before a run begins, as its
// measured count is 0. Once patches are measured, the frame needs a run in progress.
bool CQSVisualizeWindow::nextRowFramed() const
{
    const CQSDataCenter *dc = model->dataCenter;
    // A finished chart has no row left to measure, whatever state its run is in: one
    // whose save failed waits only for Stop, and a complete measurement opened for the
    // hand-over waits for New Measurement. A measurement shown outside a run (stopped,
    // or opened) is not continued either: the next strip starts a new one.
    return measureMode && !isChartReaderDevice(dc->device.deviceType) && !ui->spotCheckBox->isChecked()
           && dc->firstUnmeasuredPatch() >= 0
           && (measureState != newMeasurementMode::NoChoice || dc->measurement.measuredCount <= 0);
}

void CQSVisualizeWindow::UpdatePatchHighlight()
{
    const CQSDataCenter *dc = model->dataCenter;
    // patchSheet counts from 1, so a patch on sheet 2 is marked on page 1. A patch without an
    // entry falls back to page 0.
    int p = currentPatch >= 0 && currentPatch < dc->patchSheet.size() ? dc->patchSheet[currentPatch] - 1 : 0;
    if (overviewButton && overviewButton->isChecked() && pageCount > 1)
        p = pageCount;
    UpdatePatchMarkers(p);
}

// Works out the scale of both views from scratch: first the factor that fits the scene into the
// view, then the slider's factor on top. It reads both sliders itself, so it can be called after
// any change of size, scene or zoom.
void CQSVisualizeWindow::ScaleViews()
{
    const int zc = ui->horizontalSliderZoom->value();
    const int zs = scanZoomSlider ? scanZoomSlider->value() : 0;
    chartScale = 1;
    scanScale = 1;
    QGraphicsView *chart = ui->CQSgraphicsView;
    QPointF centre = chart->rect().topLeft();
    auto fit = [](const QWidget *view, const QRectF &r) {
        const float w = std::floor(float(r.width()));
        const float h = std::floor(float(r.height()));
        if (w <= 0 || h <= 0)
            return 1.0f;
        // The smaller ratio wins so that the whole scene fits, with 4 pixels left over. A view of
        // 804 by 604 and a scene of 400 by 400 give min(2, 1.5) = 1.5.
        return qMin((float(view->width()) - 4) / w, (float(view->height()) - 4) / h);
    };
    if (chartSceneRect.width() > 0 && chartSceneRect.height() > 0) {
        CQSChartView *cv = model->chartView;
        // Zooming keeps the selected patch in the middle, so it does not slide out of view as the
        // scale grows.
        if (cv && currentPage >= 0 && currentPage < cv->pages.size())
            centre = cv->pages[currentPage]->selectedPatchPosition();
        chartScale = fit(chart, chartSceneRect);
    }
    if (scanView && scanSceneRect.width() > 0 && scanSceneRect.height() > 0)
        scanScale = fit(scanView, scanSceneRect);
    // Slider position 0 gives the fitted size, 50 gives three times that size.
    const qreal c = (zc / 100.0 * 4 + 1) * chartScale;
    // The transform is replaced and not multiplied, so repeated calls do not add up. Centring
    // comes after it, because the scroll position depends on the new scale.
    chart->setTransform(QTransform::fromScale(c, c));
    chart->centerOn(centre);
    if (scanView) {
        const qreal s = (zs / 100.0 * 4 + 1) * scanScale;
        scanView->setTransform(QTransform::fromScale(s, s));
    }
}

// The value only decides about the event filter; the scaling reads the sliders directly. The
// filter is active at 0, where the view is at its fitted size, and off at any other zoom.
void CQSVisualizeWindow::ZoomSliderValueChanged(int value)
{
    ScaleViews();
    QObject *const watched[] = {ui->CQSgraphicsView, ui->dockPatchWindow, ui->mainTabwidget};
    for (QObject *o : watched) {
        // Installing twice would make the filter run twice per event.
        o->removeEventFilter(this);
        if (value == 0)
            o->installEventFilter(this);
    }
}

void CQSVisualizeWindow::TabChanged(int index)
{
    CQSChartView *cv = model ? model->chartView : nullptr;
    if (!cv)
        return;
    int p = currentPage;
    // The overview is used only when both the chart's and the scan's overview buttons are checked;
    // otherwise the current page is marked.
    if (overviewButton && overviewButton->isChecked() && scanOverviewButton && scanOverviewButton->isChecked()
        && pageCount > 1)
        p = pageCount;
    switch (index) {
    case 0:
        if (p >= 0 && p < cv->pages.size())
            cv->pages[p]->selectPatch(uint(currentPatch));
        // Called with an unchanged value on purpose: it rescales the view and sets the event
        // filter to suit the slider of the tab now in front.
        ZoomSliderValueChanged(ui->horizontalSliderZoom->value());
        break;
    case 5:
        if (p >= 0 && p < scanPages.size())
            scanPages[p]->HighlightPatch(currentPatch);
        if (scanZoomSlider && scanZoomSlider->value() == 0 && scanView)
            scanView->fitInView(scanSceneRect, Qt::KeepAspectRatio);
        ZoomSliderValueChanged(scanZoomSlider ? scanZoomSlider->value() : 0);
        break;
    case 1: {
        if (!listModel || !listTable)
            break;
        int row = -1;
        for (int r = 0; r < listModel->rowCount(); ++r) {
            const QModelIndex source = listModel->index(r, ListColumn::Sequence);
            // The list numbers patches from 1, so patch index 4 is found under 5. The search runs
            // on the source model, and the row is then mapped through the proxy, which may sort or
            // hide it; a hidden row counts as not found.
            if (source.data().toInt() == currentPatch + 1) {
                const QModelIndex shown = listProxy ? listProxy->mapFromSource(source) : source;
                if (shown.isValid()) {
                    row = shown.row();
                    break;
                }
            }
        }
        if (row < 0)
            row = currentPatch + 1;
        if (QAbstractItemModel *m = listTable->model()) {
            // The table can hold fewer rows than expected, or none, and then the selection stays
            // as it is.
            if (row < m->rowCount()) {
                listTable->selectRow(row);
                listTable->scrollTo(m->index(row, 2));
            }
        }
        break;
    }
    default:
        break;
    }
}

// Rebuilds the scan pages from the measurement, one per sheet, plus an overview when there are
// several sheets. Only chart reader devices have scans; for others the tab is disabled and the
// view is left without a scene.
void CQSVisualizeWindow::ScanViewsCreate()
{
    // scanPages owns its views, the overview included, so deleting the list's content frees them
    // all.
    qDeleteAll(scanPages);
    scanPages.clear();
    // The overview was either in the list (deleted above) or never added.
    scanOverview = nullptr;
    CQSDataCenter *dc = model->dataCenter;
    const int t = dc->measurement.deviceType;
    if (!isChartReaderDevice(t)) {
        ui->mainTabwidget->setTabEnabled(5, false);
        if (scanView)
            scanView->setScene(nullptr);
        scanSceneRect = QRectF();
        return;
    }
    ui->mainTabwidget->setTabEnabled(5, true);
    const int sheets = dc->measurement.sheets.size();
    CQSScanView *overview = sheets > 1 ? new CQSScanView(model, this) : nullptr;
    QStringList problems;
    for (int i = 0; i < sheets; ++i) {
        auto *view = new CQSScanView(model, this);
        view->hide();
        const MeasurementSheet &s = dc->measurement.sheets[i];
        // A sheet with a 1 by 1 image gets an empty view. It must still be appended, since page
        // numbers index this list and the following sheets would otherwise move up by one.
        if (s.imageWidth == 1 && s.imageHeight == 1) {
            scanPages.append(view);
            continue;
        }
        view->PlaceSheet(i);
        if (view->SetImage(i))
            view->ShowMeasurePoints(i);
        else
            problems.append(view->statusText());
        // A page whose image failed is kept as well, for the same reason; only its message is put
        // aside for the end.
        scanPages.append(view);
        if (overview) {
            overview->PlaceSheet(i);
            // A failure here needs no message, because the same sheet has just reported it for its
            // own page.
            if (overview->SetImage(i))
                overview->ShowMeasurePoints(i);
        }
    }
    if (!overview) {
        if (scanPageNavWidget)
            scanPageNavWidget->hide();
    } else {
        overview->hide();
        scanOverview = overview;
        // Appended last, the overview has the number of sheets as its index. Code that passes
        // pageCount as the page reaches it there as long as both counts agree.
        scanPages.append(overview);
        if (scanPageLabel)
            scanPageLabel->setText(pageLabelText);
        if (scanPageNavWidget)
            scanPageNavWidget->show();
    }
    if (scanView) {
        // The transform of the previous scene is dropped, and the new bounds are stored in
        // scanSceneRect, from which ScaleViews works out the fit.
        scanView->resetTransform();
        if (currentPage >= 0 && currentPage < scanPages.size()) {
            QGraphicsScene *scene = scanPages[currentPage]->scene();
            scanView->setScene(scene);
            scanSceneRect = scene->itemsBoundingRect();
        }
    }
    // Only the first failure is shown, as the status message has room for one text.
    if (!problems.isEmpty())
        updateStatusMessage(problems.first());
}

// Builds the status dots of a page the first time they are wanted. Later calls only pass the check
// box state to OrderStatusDots, so dots that already exist are not recalculated from a newer
// outcome here.
void CQSVisualizeWindow::ShowStatusDots(int page)
{
    CQSChartView *cv = model->chartView;
    CQSDataCenter *dc = model->dataCenter;
    if (!analyzeMode || !cv || page < 0 || page >= cv->pages.size())
        return;
    CQSGraphicsView *view = cv->pages[page];
    if (!ui->statusDotsCheckBox->isChecked()) {
        if (view->hasStatusDots())
            view->OrderStatusDots(false);
        return;
    }
    if (view->hasStatusDots()) {
        view->OrderStatusDots(true);
        return;
    }
    if (!model->analyze || dc->patchIds.isEmpty())
        return;
    // Stands in when there is no outcome yet, so patchMark can be called either way. It is static
    // because the reference below has to stay valid.
    static const AnalysisOutcome noOutcome;
    const AnalysisOutcome &outcome = model->analyze->outcome() ? *model->analyze->outcome() : noOutcome;
    const bool overview = page == pageCount;
    const QString reference = ui->referenceNumberListViewComboBox->currentText();
    // Count the matches per patch once instead of searching the list for every patch.
    QHash<qint32, int> matches;
    // For the matches 3, 5, 3 this holds 3 twice and 5 once.
    for (qint32 m : qAsConst(matchingPatches))
        ++matches[m];
    const int count = dc->patchIds[0].size();
    for (int i = 0; i < count; ++i) {
        const int times = matches.value(i);
        if (times == 0)
            continue;
        // A normal page takes only patches of its own sheet, page 0 being sheet 1. The overview
        // takes the matches of all sheets.
        if (!overview && (i >= dc->patchSheet.size() || dc->patchSheet[i] != page + 1))
            continue;
        const PatchMark max = outcome.patchMark(i, MarkGroup::Extreme, reference);
        const PatchMark avg = outcome.patchMark(i, MarkGroup::Average, reference);
        // A patch is marked once per match, so one that matches twice is passed to the view twice.
        for (int k = 0; k < times; ++k)
            view->MarkPatchStatus(i, max.rgb, avg.rgb, overview);
    }
}

// Turns the index into the number people count by: page 0 of three pages reads "Page 1 of 3".
QString CQSVisualizeWindow::pageText(int page) const
{
    return tr("Page %1 of %2").arg(page + 1).arg(pageCount);
}
