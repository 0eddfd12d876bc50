/*
 * Lets a person or a workflow step choose a profiler setting, its data and a storage place, and
 * builds an ICC profile or link from them. A chosen setting passes through loadSetting and
 * actionSettingsTriggered, which fill a parameter object and show the controls its profile type
 * needs. chooseDestinationFiles supplies the measurement or destination profile. runProfiling
 * reloads the parameters, adds the window's choices as keys and hands the object to a worker
 * thread while an event loop keeps Stop usable; workflowProfilingStep drives the same run from a
 * stored record. The data store's current XML file is shared state and must be set before its
 * values are read.
 */
#include "profiler/cqsprofilerwindow.h"

#include "widgets/cgroupboxcustom.h"
#include "widgets/graphicsitems.h"
#include "widgets/wordwrapdelegate.h"
#include "core/programend.h"
#include "core/outputfolder.h"
#include "core/outputrefusal.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/maybeencryptedfile.h"
#include "core/modulelauncher.h"
#include "core/moduleshell.h"
#include "core/qsversion.h"
#include "core/settingtemplatevalues.h"
#include "core/windowdialogs.h"
#include "colour/cqscolorcalculator.h"
#include "datafile/ciodatafile.h"
#include "datafile/datafilecodes.h"
#include "profiler/cqsprofiler.h"
#include "profiler/profilebuildthread.h"
#include "ui_profilerwindow.h"
#include "widgets/screenfit.h"
#include "widgets/helpmenu.h"
#include "widgets/savefiledialog.h"
#include "platform/files/savefile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// The three folders are joined to the data store's working folder, so the leading slash belongs to
// the path. kStorageFolder also ends with a slash and takes a file name directly; the other two
// need one added.
const char kSettingsFolder[] = "/System/Templates/Profiler/ProfilerSettings";
const char kReferenceFolder[] = "/System/Templates/Profiler/ReferenceProfiles";
const char kStorageFolder[] = "/System/Templates/Profiler/ProfilerSubSettings/FileStorage/";
// Serves both as shown text and as the stored value for "no folder chosen": storagePath and
// saveCopyPath are compared with it, and entry 3 of the location lists starts with it. A different
// text here must stay the same in all those places.
const QString kPlaceHolder = QStringLiteral(" - - - ");

// QStandardPaths gives the path whether or not the folder exists. dialogStartFolder therefore
// tests it, and storageFolderReady lets this one folder pass although it is missing, so that it
// can be made.
QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// A file dialog given a missing folder opens in the program's start folder.
QString dialogStartFolder()
{
    const QString desktop = desktopFolder();
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

// Maps a shipped settings folder to the one that holds the person's own settings:
// w/System/Templates/Profiler becomes w/Data/Templates/Profiler. A path without /System/ comes
// back unchanged. The parameter is taken by value, so the replacement does not touch the caller's
// string.
QString userTwin(QString folder)
{
    return folder.replace(QStringLiteral("/System/"), QStringLiteral("/Data/"));
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text: "a/b.icc" gives "b.icc",
// and "b.icc" stays "b.icc".
QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// The folder comes back without its final slash, so callers add one themselves. A bare file name
// has no folder and gives an empty text.
QString folderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// The blank test matters because the destination label is set to a single space when data could
// not be taken over; that must count as no file.
bool isFile(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}

// Copies a file beside its target and renames it over the target, so a failed copy
// never costs the file that was there.
bool replaceFileWithCopy(const QString &source, const QString &target)
{
    // Written beside the target and renamed over it: an old copy is never gone
    // before the new one is whole.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // A short write, as on a full disk, drops the temporary file. The target has not been touched
    // at this point, so the caller loses nothing but the copy.
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return SaveFile::commit(out);
}

// The file name a shipped setting proposes, in the person's language: a name that is
// the setting's own English name ("Printer CMYK.icc") becomes its name in the language
// ("Drucker CMYK.icc"). The setting must be the data store's current XML file.
QString proposedProfileName(CQSDataCenter *dc, const QString &fileName)
{
    if (!dc || !fileName.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive))
        return fileName;
    const QString base = fileName.left(fileName.size() - 4);
    const QString english = dc->englishXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting"));
    const QString own = dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting"));
    // The name is translated only when it equals the setting's English name exactly. A setting
    // that proposes some other file name keeps it in each language, and so does one whose name is
    // missing in either form.
    if (english.isEmpty() || own.isEmpty() || base != english)
        return fileName;
    // The suffix is taken from the given name rather than written anew, so its case survives:
    // "Printer CMYK.ICC" becomes "Drucker CMYK.ICC".
    return own + fileName.right(4);
}

} // namespace

// The order of the steps matters. The status label exists before settings are applied, the list
// and the Easy tab are filled before handed-over data choose the first setting, and connectSignals
// comes after those fills, so that they do not set off the slots it connects.
CQSProfilerWindow::CQSProfilerWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), model(model), ui(new Ui::ProfilerWindow)
{
    ui->setupUi(this);
    // Saves the position of a window that is still visible when this callback runs. The key is the
    // one closeEvent writes and restoreWindowState reads.
    ProgramEnd::onEnd(this, [this] {
        if (isVisible() && this->model && this->model->settingsAccess)
            this->model->settingsAccess->setSettingValue(QStringLiteral("ProfilerWindowPosition"), saveGeometry());
    });
    initialWidth = width();
    initialHeight = height();
    // The bar is empty, without a percentage, while nothing is built.
    ui->progressBar->reset();
    workflowStepActive = false;
    // Cleared for each new window; actionToolTriggered sets it again just before it opens a
    // sibling window from here.
    if (model && model->dataCenter)
        model->dataCenter->openedFromProfiler = false;
    // The system colour folder of Linux desktops.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // By the XDG base directory rules an unset or empty XDG_DATA_HOME stands for ~/.local/share,
    // which makes the colour folder ~/.local/share/icc.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    colorDirectory = QDir::fromNativeSeparators(dataHome + QStringLiteral("/icc"));
    // Storage location -1 stores into this folder, so it is made before a storage setting applied
    // in initEasyTab can point to it.
    QDir().mkpath(colorDirectory);

    // Qt emits customContextMenuRequested only under this policy. connectSignals ties that signal
    // to showContextMenu; without the policy the Help menu would not open on these widgets.
    for (QWidget *w : {static_cast<QWidget *>(ui->EasyTab), static_cast<QWidget *>(ui->AdvancedTab),
                       static_cast<QWidget *>(ui->profilerListWidget)})
        w->setContextMenuPolicy(Qt::CustomContextMenu);

    setupMenus();
    ui->mainStatusbar->setStyleSheet(QStringLiteral("background: #C8C8C8; font-size: 14px;font-style: bold; color: #0A8CBE;"));
    // Made before the settings are applied, which may already have something to say.
    // A status that names two files (the profile and its copy) takes two lines, so that
    // both places can be read whole; the tip repeats it.
    statusMessage = new QLabel(ui->mainStatusbar);
    statusMessage->setObjectName(QStringLiteral("statusMessageLabel"));
    statusMessage->setTextFormat(Qt::PlainText);
    statusMessage->setWordWrap(true);
    statusMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->mainStatusbar->addWidget(statusMessage, 1);
    fillSettingsList();
    initEasyTab();
    setupAdvancedTab();
    takeOverHandedData();
    connectSignals();
    setupToolBar();
    resetPureInkControls();

    // Both docks start closed and stay so until actionRestoreWindow docks and shows them again.
    ui->dockDataList->close();
    ui->dockMeasuredData->close();

    // Moving to row 0 normally loads the first setting through currentItemChanged. While a
    // workflow runs that signal is not connected, so currentSettingItem is still null and the slot
    // is called by hand. A measurement taken over earlier has already chosen an item and skips the
    // block.
    if (ui->profilerListWidget->count() > 0 && !currentSettingItem) {
        ui->profilerListWidget->setCurrentRow(0);
        if (!currentSettingItem)
            actionListItemClicked(ui->profilerListWidget->item(0));
    }
}

CQSProfilerWindow::~CQSProfilerWindow()
{
    // A window destroyed without its close event (tests, the model's end) still
    // must not leak the library objects; a running build is stopped first.
    if (buildThread) {
        // The abort is only a request. wait() must return before releaseParameters, because the
        // worker still uses the parameter object until it ends.
        buildThread->requestAbort();
        buildThread->wait();
    }
    releaseParameters();
    delete ui;
}

// Frees both library handles and sets them to null, so that repeated calls do no harm: a window
// that is closed and then destroyed passes here twice.
void CQSProfilerWindow::releaseParameters()
{
    if (parameters)
        vkpFreeParameters(parameters);
    parameters = nullptr;
    if (parameterPath)
        vkpFreeText(parameterPath);
    parameterPath = nullptr;
}

bool CQSProfilerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel turned over a combo box must not change its value while the person scrolls the page.
    // Returning true keeps the event from the combo, and ignore() lets Qt offer it to the parent,
    // so the scroll area still moves.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CQSProfilerWindow::restoreWindowState()
{
    if (model && model->settingsAccess)
        restoreGeometry(model->settingsAccess->settingValue(QStringLiteral("ProfilerWindowPosition")).toByteArray());
    // Comes after restoreGeometry, so that the fit is applied to the stored position and not
    // overwritten by it. Before a first save the stored value is an empty array, which
    // restoreGeometry leaves without effect.
    fitToScreen(this);
    if (developerMode()) {
        auto *menu = new QMenu(tr("Developer"), this);
        QAction *on = menu->addAction(tr("Developer mode On"));
        on->setEnabled(false);
        ui->mainMenubar->insertMenu(ui->menuHelp->menuAction(), menu);
    }
}

// Gives true for Ok. Where Ok is the sole button Qt makes it the escape button too, so closing the
// box also counts as Ok. Callers that pass text already translated get it back unchanged from
// tr(), which returns a source text it has no entry for.
bool CQSProfilerWindow::warningQuestion(const QString &text, bool withCancel)
{
    QMessageBox box(QMessageBox::Warning, tr("Warning"), tr(text.toUtf8().constData()),
                    withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, this);
    return box.exec() == QMessageBox::Ok;
}

void CQSProfilerWindow::showStatus(const QString &text)
{
    statusMessage->setText(text);
    statusMessage->setToolTip(text);
}

// runProfiling uses this to add further lines below a result it has already shown, such as the
// curve files or the grey balance note. The text is empty as long as the label has not been made.
QString CQSProfilerWindow::shownStatus() const
{
    return statusMessage ? statusMessage->text() : QString();
}

void CQSProfilerWindow::showError(const QString &text)
{
    // No modal box in command-line runs: the message goes to stderr and the status
    // carries the failure.
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        return;
    }
    QMessageBox box(QMessageBox::Critical, tr("Error"), text, QMessageBox::Ok, this);
    box.exec();
}

// The file the builder reads for `source`: CGATS text as it is; the suite's own
// measurement (.qn2, .mdl) read with its chart and written as CGATS into the run's
// private folder. Empty, with the reason shown, when that fails.
QString CQSProfilerWindow::profilingDataFile(const QString &source)
{
    if (!FileKinds::isEditableMeasurement(source))
        return source;
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || !model->colorCalculator)
        return QString();
    // A store of its own, so that nothing the other windows show changes.
    CQSDataCenter aside(model);
    aside.workingFolder = dc->workingFolder;
    aside.userDataFolder = dc->userDataFolder;
    (void)aside.buildVocabulary(); // always 0
    CIODataFile *reader = CIODataFile::attach(&aside, model);
    aside.ensureSlot(1);
    // The table goes into the run's private folder under the measurement's own name, with .txt in
    // place of the known extension. The folder beside the measurement stays untouched.
    const QString target =
        dc->tempPath() + QLatin1Char('/') + FileNames::withoutKnownExtension(QFileInfo(source).fileName()) + QStringLiteral(".txt");
    QString problem;
    // A load that returns 0 is not enough. The builder's table needs the device values of the
    // chart and the measured values, so a file that yields no chart sheet or no measurement sheet
    // fails here too.
    if (reader->openDataFile(aside.dataSet, source, 0) != 0 || aside.chart.sheets.isEmpty()
        || aside.measurement.sheets.isEmpty()) {
        problem = tr("Failed to load file.");
    } else {
        // The records are read as the file's instrument wrote them, not as the shown
        // measurement's.
        CQSColorCalculator *calculator = model->colorCalculator;
        // The shared calculator works on the private store only for this export. The store is a
        // local object, so the calculator is set back to null before the method ends and keeps no
        // pointer to something destroyed.
        calculator->setDataStore(&aside);
        const int saved = reader->saveProfilingData(target, calculator->condition(), aside.measurement, aside.chart);
        calculator->setDataStore(nullptr);
        if (saved != 0)
            problem = reader->lastExchangeError.isEmpty() ? tr("Failed to save the file.") : reader->lastExchangeError;
    }
    if (problem.isEmpty())
        return target;
    showError(QFileInfo(source).fileName() + QStringLiteral(": ") + problem);
    return QString();
}

QString CQSProfilerWindow::measurementFileProblem(const QString &source) const
{
    // The one rule of the step's data, which the check before an unattended run uses too.
    return OutputRefusal::profilerData(source, false).text;
}

// An empty reason chooses the shorter sentence, for a file that could not be read at all or a
// refusal about which nothing more is known.
QString CQSProfilerWindow::dataRefusal(const QString &file, const QString &reason)
{
    const QString shown = QDir::toNativeSeparators(file);
    if (!reason.isEmpty())
        return tr("The measurement file %1 cannot be used: %2").arg(shown, reason);
    return tr("The measurement file %1 cannot be read.").arg(shown);
}

// Groups the library codes that blame the measurement rather than the setting, the profiles or the
// output place. runProfiling names the data file in its message for these codes; for others it
// passes on what the library said.
bool CQSProfilerWindow::measurementRefused(int code)
{
    switch (code) {
    case vkpErrorMeasurementData:
    case vkpErrorTooFewPatches:
    case vkpErrorNothingToBuild:
    case vkpErrorMeasurementValue:
    case vkpErrorMeasurementSpan:
    case vkpErrorIncompleteRamp:
        return true;
    default:
        return false;
    }
}

void CQSProfilerWindow::reportStepFailure(const QString &text)
{
    // A window run has the workflow's own failure message; only an unattended run
    // needs the reason on stderr.
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
    }
}

void CQSProfilerWindow::reportCopyNotes(const CopyNotes &notes)
{
    // The windowed workflow's next page names them in its own words.
    if (workflowStepActive && model && model->workflowState)
        model->workflowState->reportCopyNotes(notes);
}

// Hands the outcome to the model's workflow state. workflowProfilingStep reads it back after
// runProfiling to find out whether the run reported an end at all; without a workflow state the
// outcome is dropped.
void CQSProfilerWindow::setWorkflowStatus(StepOutcome outcome)
{
    if (model && model->workflowState)
        model->workflowState->reportStepStatus(outcome);
}

// ---------------------------------------------------------------- frame

void CQSProfilerWindow::setupMenus()
{
    // The texts are looked up in the MainWindow translation context, so this window needs no menu
    // translations of its own.
    ui->actionFileNew->setText(QCoreApplication::translate("MainWindow", "New"));
    ui->actionFileOpen->setText(QCoreApplication::translate("MainWindow", "Open..."));
    ui->actionFileClose->setText(QCoreApplication::translate("MainWindow", "Close"));
    ui->actionFileSave->setText(QCoreApplication::translate("MainWindow", "Save..."));
    ui->actionPreferences->setText(QCoreApplication::translate("MainWindow", "Preferences..."));
    ui->actionHelp->setText(QCoreApplication::translate("MainWindow", "Help"));
    ui->actionAbout->setText(QCoreApplication::translate("MainWindow", "About"));
    ui->actionSupport->setText(QCoreApplication::translate("MainWindow", "Support"));
    ui->actionUpdate->setText(QCoreApplication::translate("MainWindow", "Update"));
    ui->actionQuit->setText(QCoreApplication::translate("MainWindow", "Quit"));
    ui->actionEditCut->setText(QCoreApplication::translate("MainWindow", "Cut"));
    ui->actionEditCopy->setText(QCoreApplication::translate("MainWindow", "Copy"));
    ui->actionEditPaste->setText(QCoreApplication::translate("MainWindow", "Paste"));
    ui->actionEditDelete->setText(QCoreApplication::translate("MainWindow", "Delete"));
    ui->actionEditSelectAll->setText(QCoreApplication::translate("MainWindow", "Select All"));
    ui->menuFile->setTitle(QCoreApplication::translate("MainWindow", "File"));
    ui->menuEdit->setTitle(QCoreApplication::translate("MainWindow", "Edit"));
    ui->menuHelp->setTitle(QCoreApplication::translate("MainWindow", "Help"));
    for (QAction *a : {ui->actionPreferences, ui->actionFileNew, ui->actionFileOpen, ui->actionFileClose, ui->actionFileSave})
        a->setEnabled(false);
    ui->actionUpdate->setVisible(false);

    connectHelpMenu(model, ui->actionAbout, ui->actionSupport, ui->actionUpdate, ui->actionHelp);

    for (QComboBox *combo : findChildren<QComboBox *>()) {
        combo->installEventFilter(this);
        // StrongFocus takes the focus by Tab or click but not by the wheel. Together with the
        // event filter this keeps a combo from reacting while the page is scrolled.
        combo->setFocusPolicy(Qt::StrongFocus);
    }
    ui->actionCloseWindow->setText(QCoreApplication::translate("APPLICATION_SPECIAL", "Close Window"));
    ui->actionCloseWindow->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::Key_W)));
    // Added to the window itself, not just its menu: the shortcut then belongs to the window, and
    // the action appears in actions(), the list setInputsLocked disables during a build.
    addAction(ui->actionCloseWindow);
    connect(ui->actionCloseWindow, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionQuit, &QAction::triggered, this, &CQSProfilerWindow::actionQuitTriggered);
    connect(ui->actionPreferences, &QAction::triggered, this, &CQSProfilerWindow::actionPreferencesTriggered);
    connect(ui->actionRestoreUI, &QAction::triggered, this, &CQSProfilerWindow::actionRestoreWindow);
    // closeEvent emits this signal with the quit flag, which is how the profiler module learns
    // that the window has closed and whether the program should end too. qOverload picks the bool
    // forms, since both names are overloaded.
    if (model && model->profiler)
        connect(this, qOverload<bool>(&CQSProfilerWindow::CloseModuleWindow), model->profiler,
                qOverload<bool>(&CQSProfiler::ModuleCloseWindow));
}

void CQSProfilerWindow::setupToolBar()
{
    ui->toolBar->setIconSize(QSize(36, 36));
    ui->toolBar->setStyleSheet(QStringLiteral(
        "QToolBar { background-color: qlineargradient(spread:pad, x1:0, y1:0, x2:1, y2:0, stop:0 rgb(30,30,30), "
        "stop:0.4 rgb(130,130,130), stop:0.6 rgb(130,130,130), stop:1 rgb(30,30,30));}"));
    const QString resources = model ? model->resourcesPath : QString();
    const QString transparent = QStringLiteral("QWidget { background-color: transparent}");
    auto *header = new QLabel(ui->toolBar);
    header->setPixmap(QPixmap(resources + QStringLiteral("/Header_QUORINtools_white_30.png")));
    header->setStyleSheet(transparent);
    ui->toolBar->addWidget(header);
    // Two expanding spacers, one before and one after the tools, share the free width of the bar,
    // so the buttons stay between the two pictures at its ends instead of sticking to the left
    // one.
    auto *spacerLeft = new QWidget(ui->toolBar);
    spacerLeft->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spacerLeft->setStyleSheet(transparent);
    ui->toolBar->addWidget(spacerLeft);
    const QPair<QString, QString> tools[] = {{QStringLiteral("Measure"), tr("Measure", "tool")},
                                             {QStringLiteral("Visualize"), tr("Visualize", "tool")}};
    for (const auto &[word, title] : tools) {
        QAction *action = ui->toolBar->addAction(QIcon(resources + QStringLiteral("/%1_Header_OFF.png").arg(word)), title);
        // The untranslated word travels with the action. actionToolTriggered decides by it which
        // window to open; the title cannot serve for that, since it changes with the language.
        action->setData(word);
        action->setToolTip(title);
        connect(action, &QAction::triggered, this, &CQSProfilerWindow::actionToolTriggered);
    }
    auto *spacerRight = new QWidget(ui->toolBar);
    spacerRight->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    spacerRight->setStyleSheet(transparent);
    ui->toolBar->addWidget(spacerRight);
    auto *empty = new QLabel(ui->toolBar);
    empty->setPixmap(QPixmap(resources + QStringLiteral("/Header_QUORINtools_empty_30.png")));
    empty->setStyleSheet(transparent);
    ui->toolBar->addWidget(empty);
}

void CQSProfilerWindow::connectSignals()
{
    // The chosen setting stays readable when the list loses the focus (the inactive
    // selection is light grey, on which the highlighted white text disappears).
    QPalette listPalette = ui->profilerListWidget->palette();
    listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, listPalette.color(QPalette::Active, QPalette::Text));
    ui->profilerListWidget->setPalette(listPalette);
    for (QWidget *w : {static_cast<QWidget *>(ui->EasyTab), static_cast<QWidget *>(ui->AdvancedTab),
                       static_cast<QWidget *>(ui->profilerListWidget), static_cast<QWidget *>(ui->inputFrame),
                       static_cast<QWidget *>(ui->pureInkFrame), static_cast<QWidget *>(ui->linFrame)})
        connect(w, &QWidget::customContextMenuRequested, this, &CQSProfilerWindow::showContextMenu);
    connect(ui->mainTabwidget, &QTabWidget::currentChanged, this, &CQSProfilerWindow::tabBarChanged);
    connect(ui->destinationPushbutton, &QPushButton::clicked, this, &CQSProfilerWindow::destinationButtonClicked);
    connect(ui->startPushbutton, &QPushButton::clicked, this, &CQSProfilerWindow::startButtonClicked);
    // A workflow picks its setting from its own record. With this connection a change of the
    // current row would load another setting behind its back, so it is left out while one runs;
    // item clicks stay connected.
    if (!(model && model->dataCenter && model->dataCenter->workflowRunning))
        connect(ui->profilerListWidget, &QListWidget::currentItemChanged, this,
                &CQSProfilerWindow::actionCurrentListItemChanged);
    // A single click runs the handler named for a double click, so one click loads a setting or
    // opens a folder.
    connect(ui->profilerListWidget, &QListWidget::itemClicked, this, &CQSProfilerWindow::actionListItemDoubleClicked);
    // activated is emitted for a person's choice and not for setCurrentIndex. Code that moves one
    // of these storage combos must therefore call the matching slot itself, as
    // applyDefaultStorageSetting and storageSettingComboActivated do.
    connect(ui->sourceComboBox, QOverload<int>::of(&QComboBox::activated), this, &CQSProfilerWindow::sourceComboBoxActivated);
    connect(ui->storageSettingsCombobox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSProfilerWindow::storageSettingComboActivated);
    connect(ui->mainStoragecomboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSProfilerWindow::mainStorageComboBoxActivated);
    connect(ui->saveCopyComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &CQSProfilerWindow::saveCopyComboBoxActivated);
    // Unlike activated, stateChanged is also emitted when code changes the box. Code that wants to
    // decide itself when the slot runs blocks the signals first, as storageSettingComboActivated
    // does.
    connect(ui->saveCopyCheckBox, &QCheckBox::stateChanged, this, &CQSProfilerWindow::saveCopyCheckBoxChanged);
    // clicked is not emitted by setChecked, so channelClicked and solidClicked can change the
    // other ink boxes without setting off each other's slots.
    connect(ui->kChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::kChannelCBClicked);
    connect(ui->cChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::cChannelCBClicked);
    connect(ui->mChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::mChannelCBClicked);
    connect(ui->yChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::yChannelCBClicked);
    connect(ui->rChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::rChannelCBClicked);
    connect(ui->gChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::gChannelCBClicked);
    connect(ui->bChannelCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::bChannelCBClicked);
    connect(ui->cSolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::cSolidCBClicked);
    connect(ui->mSolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::mSolidCBClicked);
    connect(ui->ySolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::ySolidCBClicked);
    connect(ui->rSolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::rSolidCBClicked);
    connect(ui->gSolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::gSolidCBClicked);
    connect(ui->bSolidsCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::bSolidCBClicked);
}

void CQSProfilerWindow::closeEvent(QCloseEvent *event)
{
    // calculating spans the whole of runProfiling, not just the worker's time. While it is set the
    // parameter object is in use, so the close is refused: with a message on stderr in a
    // command-line run, with a box in the window, and silently in a windowed workflow step.
    if (calculating) {
        event->ignore();
        const QString text = tr("Cannot close the window because values are calculating...");
        if (model && model->commandLineMode) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            std::fflush(stderr);
        } else if (!workflowStepActive) {
            QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::NoButton);
            box.addButton(tr("Ok"), QMessageBox::AcceptRole);
            box.exec();
        }
        return;
    }
    releaseParameters();
    // The parameters have just been freed. With the flag cleared, Start and the source combo
    // cannot offer a build on them if the window object lives on.
    settingLoaded = false;
    // Handed-over data belong to one opening of the window. If the name stayed set, the next
    // window's constructor would take over the same measurement again.
    if (model && model->dataCenter)
        model->dataCenter->profilerInputFile.clear();
    if (model && model->settingsAccess)
        model->settingsAccess->setSettingValue(QStringLiteral("ProfilerWindowPosition"), saveGeometry());
    emit CloseModuleWindow(quitRequested);
    event->accept();
}

void CQSProfilerWindow::actionPreferencesTriggered() {}

void CQSProfilerWindow::actionQuitTriggered()
{
    // Must be set before close(), because closeEvent passes the flag on in CloseModuleWindow.
    quitRequested = true;
    close();
}

void CQSProfilerWindow::actionRestoreWindow()
{
    // Docks are unfloated and removed first, so that they return to their default sides wherever
    // they were dragged. Removing a dock also hides it, hence the show() calls after they are
    // added again.
    for (QDockWidget *dock : findChildren<QDockWidget *>()) {
        dock->setFloating(false);
        removeDockWidget(dock);
    }
    addDockWidget(Qt::LeftDockWidgetArea, ui->dockDataList);
    addDockWidget(Qt::RightDockWidgetArea, ui->dockMeasuredData);
    ui->dockDataList->show();
    ui->dockMeasuredData->show();
}

void CQSProfilerWindow::actionToolTriggered()
{
    // The slot works on the toolbar action that sent the signal; called directly it has no sender
    // and does nothing.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !model)
        return;
    const QString word = action->data().toString();
    // Set before the launcher runs, so that the flag is in place when the sibling window comes up.
    if (model->dataCenter)
        model->dataCenter->openedFromProfiler = true;
    // The measuring and data windows are sibling modules: opened through the model's
    // launcher, as this module may not include them.
    ModuleLauncher *launcher = moduleLauncher(model);
    const int result = word == QLatin1String("Measure") ? launcher->openMeasureModule() : launcher->openDataModule();
    if (result != 0)
        showStatus(tr("The %1 window cannot be opened.").arg(word));
}

void CQSProfilerWindow::showContextMenu(const QPoint &pos)
{
    QObject *origin = sender();
    if (!origin)
        return;
    QMenu menu(this);
    QAction *help = menu.addAction(tr("Help"));
    if (model) {
        connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
        // The widget that asked for the menu is stored before the menu runs, because the Help slot
        // is called from within exec(). The position given is relative to that widget, which is
        // why it is mapped to the screen by the same widget.
        model->contextWidget = origin;
    }
    if (auto *widget = qobject_cast<QWidget *>(origin))
        menu.exec(widget->mapToGlobal(pos));
}

void CQSProfilerWindow::tabBarChanged(int index)
{
    // Index 0 is the Easy tab. Leaving the Advanced tab while its combo shows "Custom" accepts the
    // edits as if OK had been pressed. A way out that must drop them, like cancelButtonClicked,
    // has to move the combo off "Custom" and block this signal.
    if (index == 0) {
        if (ui->advProfSettingComboBox->currentData().toString() == QLatin1String("Custom"))
            okButtonClicked();
        markCustomOnChange = false;
        return;
    }
    if (dataPath().trimmed().isEmpty()) {
        // The Advanced tab needs measurement data. Without them the view goes back to Easy, the
        // file dialog opens, and the Advanced tab returns only if data were chosen. The blocker
        // keeps these two switches from calling this slot again.
        QSignalBlocker blocker(ui->mainTabwidget);
        ui->mainTabwidget->setCurrentIndex(0);
        destinationButtonClicked();
        if (dataPath().trimmed().isEmpty())
            return;
        ui->mainTabwidget->setCurrentIndex(1);
    }
    enterAdvancedTab();
}

// ---------------------------------------------------------------- easy tab

QString CQSProfilerWindow::settingValue(const QString &path, const QString &key)
{
    // Reads one value of the setting's Data section by making the file the store's current XML
    // file. The store stays on that file afterwards, so a later read that does not set its own
    // file first gets this one's values.
    if (!model || !model->dataCenter)
        return QString();
    (void)model->dataCenter->setXmlFileName(path); // always 0
    return model->dataCenter->xmlValue(key, QStringLiteral("Data"));
}

// Gives the name in the person's language and, like settingValue, leaves the store on this file.
// Without a data store the bare file name stands in.
QString CQSProfilerWindow::settingName(const QString &path)
{
    if (!model || !model->dataCenter)
        return fileNameOf(path);
    (void)model->dataCenter->setXmlFileName(path); // always 0
    return model->dataCenter->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting"));
}

void CQSProfilerWindow::initEasyTab()
{
    const QString working = model && model->dataCenter ? model->dataCenter->workingFolder : QString();
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const QString referenceFolder = working + QLatin1String(kReferenceFolder);
    const QStringList patterns{QStringLiteral("*.icc"), QStringLiteral("*.icm"), QStringLiteral("*.txt")};
    if (dc) {
        for (const QString &file : dc->entryList(referenceFolder, QDir::Files, patterns, QDir::NoSort))
            ui->sourceComboBox->addItem(file, referenceFolder + QLatin1Char('/') + file);
    }
    // The order of these two entries is relied on: sourceComboBoxActivated writes a chosen file
    // into the entry at index - 1 of "Select...", which has to be the placeholder. fillSourceCombo
    // keeps the same order.
    ui->sourceComboBox->addItem(kPlaceHolder, QStringLiteral("PlaceHolder"));
    ui->sourceComboBox->addItem(tr("Select") + QStringLiteral("..."), QStringLiteral("Select"));
    ui->sourceComboBox->setEnabled(false);
    ui->sourceComboBox->hide();
    ui->sourceLabel->hide();
    ui->inputFrame->setContextMenuPolicy(Qt::CustomContextMenu);

    QString defaultName;
    if (!settingFile.isEmpty() && QFile::exists(settingFile))
        defaultName = proposedProfileName(dc, settingValue(settingFile, QStringLiteral("DefaultProfileFileName")));
    ui->nameLineEdit->setText(defaultName.isEmpty() ? QStringLiteral("Default.icc") : defaultName);

    ui->storageSettingsCombobox->clear();
    if (dc) {
        const QString folder = working + QLatin1String(kStorageFolder);
        // In name order: the first entry is the one every door opens with.
        for (const QString &file : dc->entryList(folder, QDir::Files, {QStringLiteral("*.ps")}, QDir::Name | QDir::IgnoreCase)) {
            (void)dc->setXmlFileName(folder + file); // always 0
            ui->storageSettingsCombobox->addItem(
                dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting")), folder + file);
        }
    }
    // "Custom" is the last entry, and the storage slots reach it as count() - 1. It is disabled
    // for the person but can still be selected by code, when the locations no longer match a
    // storage setting.
    ui->storageSettingsCombobox->addItem(tr("Custom"), QStringLiteral("Custom"));
    if (auto *items = qobject_cast<QStandardItemModel *>(ui->storageSettingsCombobox->model()))
        items->item(ui->storageSettingsCombobox->count() - 1)->setEnabled(false);

    QStringList locations = dc ? dc->profileSaveLocations : QStringList();
    // The position in this list is the location's code: 0 the program's data folder, 1 next to the
    // measurement, 2 the desktop, 3 a folder chosen earlier, 4 the entry that opens the dialog.
    // The storage slots switch on these numbers, so a shorter list is replaced as a whole.
    if (locations.size() < 5)
        locations = QStringList{QStringLiteral("Data/Tool/Profiler"), tr("Next to Measurement File"), tr("Desktop"),
                                kPlaceHolder, tr("Select...")};
    // The position is stored as item data as well, so that shownLocation can read these entries
    // and the colour folder's -1 entry in the same way.
    for (int i = 0; i < locations.size(); ++i) {
        ui->mainStoragecomboBox->addItem(locations.at(i), i);
        ui->saveCopyComboBox->addItem(locations.at(i), i);
    }
    // The system colour folder (location -1) is no choice in the lists, but where it is
    // the folder in use the combo shows it, as a person knows it ("~/.local/share/icc"):
    // a ticked copy box never stands beside a blank box while the copy goes somewhere.
    const QString home = QDir::homePath();
    const QString colourFolder = colorDirectory.startsWith(home + QLatin1Char('/'))
        ? QStringLiteral("~") + colorDirectory.mid(home.size())
        : colorDirectory;
    for (QComboBox *combo : {ui->mainStoragecomboBox, ui->saveCopyComboBox}) {
        combo->addItem(QDir::toNativeSeparators(colourFolder), -1);
        combo->setItemData(combo->count() - 1, QDir::toNativeSeparators(colorDirectory), Qt::ToolTipRole);
        // The row is hidden in the opened list, yet setCurrentIndex can still show it in the
        // closed combo.
        if (auto *list = qobject_cast<QListView *>(combo->view()))
            list->setRowHidden(combo->count() - 1, true);
    }
    ui->saveCopyComboBox->setCurrentIndex(3);
    ui->saveCopyComboBox->setEnabled(false);
    // Entry 2 and storagePath both start at the desktop and must agree, since setCurrentIndex does
    // not call the slot. applyDefaultStorageSetting replaces both when a storage setting exists;
    // otherwise the desktop stays.
    ui->mainStoragecomboBox->setCurrentIndex(2);
    storagePath = desktopFolder();
    applyDefaultStorageSetting();

    detailsCollapse = new CGroupBoxCustom(model, ui->detailsGroupBox, true, false);
    infoDetailsCollapse = new CGroupBoxCustom(model, ui->infoDetailsGB, false, false);
    // Given the window as parent, both objects are deleted with it.
    detailsCollapse->setParent(this);
    infoDetailsCollapse->setParent(this);
    ui->infoDetailsGB->hide();
    ui->startPushbutton->setEnabled(false);
    // Zero is no value a person can choose: actionSettingsTriggered reads a 0 in the setting as
    // "not given" and shows 75 instead.
    ui->smoothingSpinBox->setMinimum(1);
    ui->linGroupBox->setStyleSheet(QStringLiteral("QGroupBox{border:0}"));
    // The inputs scroll where the page is lower than they need (a link's pure inks, a
    // result on two lines on a small screen) instead of squeezing their labels; the
    // scroll area is transparent, so they stand on the page's own background.
    ui->easyLeftScrollArea->setStyleSheet(
        QStringLiteral("#easyLeftScrollArea, #easyLeftScrollWidget { background: transparent; }"));
    ui->linGroupBox->hide();
}

// Appends a folder's content to the list: subfolders when asked for, then the shipped settings,
// then those of the person's twin folder. An item keeps its folder in UserRole and its bare file
// or folder name in UserRole + 1. The click handlers join these two; the shown text is a
// translated name and leads to no file.
void CQSProfilerWindow::addSettingItems(const QString &folder, bool withSubfolders)
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return;
    const QString resources = model->resourcesPath;
    auto addSettings = [&](const QString &in) {
        for (const QString &file : dc->entryList(in, QDir::Files, {QStringLiteral("*.ps")}, QDir::NoSort)) {
            const QString path = in + QLatin1Char('/') + file;
            // A setting's picture lies beside it under the same base name, so "Offset.ps" looks
            // for "Offset.png". Without one the general workflow picture is used.
            const QString picture = in + QLatin1Char('/') + FileKinds::withSuffix(file, QLatin1String(".png"));
            auto *item = new QListWidgetItem(QIcon(QFile::exists(picture) ? picture : resources + QStringLiteral("/Workflow.png")),
                                             settingName(path));
            item->setData(Qt::UserRole, in);
            item->setData(Qt::UserRole + 1, file);
            // A leading ~ keeps a setting visible but disabled. actionListItemDoubleClicked tests
            // the same flag, so such a setting does not load when code selects it either.
            if (file.startsWith(QLatin1Char('~')))
                item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
            ui->profilerListWidget->addItem(item);
        }
    };
    if (withSubfolders) {
        for (const QString &sub : dc->entryList(folder, QDir::Dirs, {}, QDir::NoSort)) {
            const QString picture = folder + QLatin1Char('/') + sub + QStringLiteral(".png");
            // The shipped folder by its name in the chosen language.
            const QString shown = sub == QLatin1String("Linearization") ? tr("Linearization") : sub;
            auto *item = new QListWidgetItem(QIcon(QFile::exists(picture) ? picture : resources + QStringLiteral("/Folder.png")), shown);
            item->setData(Qt::UserRole, folder);
            item->setData(Qt::UserRole + 1, sub);
            ui->profilerListWidget->addItem(item);
        }
    }
    addSettings(folder);
    addSettings(userTwin(folder));
}

void CQSProfilerWindow::fillSettingsList()
{
    QListWidget *list = ui->profilerListWidget;
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    // Tall enough for a name on three lines ("ISO-TVI-Linearisierung - CMYK") below the icon.
    list->setGridSize(QSize(160, 165));
    list->setIconSize(QSize(96, 96));
    list->setWordWrap(true);
    // The test keeps a second call from making another delegate. The list does not own a delegate
    // set on it; the parent given here deletes it.
    if (!dynamic_cast<WordWrapDelegate *>(list->itemDelegate()))
        list->setItemDelegate(new WordWrapDelegate(list));
    list->setMovement(QListView::Static);
    list->viewport()->setMouseTracking(true);
    list->viewport()->installEventFilter(this);
    list->setStyleSheet(QStringLiteral("::item:selected:!active { background: rgb(227,227,227); }"));
    const QString root = (model && model->dataCenter ? model->dataCenter->workingFolder : QString()) + QLatin1String(kSettingsFolder);
    addSettingItems(root, true);
    fillSettingsCombo(root);
}

// Qt passes null when no current item is left. actionListItemClicked answers that by asking for a
// setting.
void CQSProfilerWindow::actionCurrentListItemChanged(QListWidgetItem *item, QListWidgetItem *)
{
    actionListItemClicked(item);
}

// Loads a setting at once. For a folder or a null item it withdraws the loaded state and disables
// the buttons until a setting is chosen; opening the folder is left to
// actionListItemDoubleClicked.
void CQSProfilerWindow::actionListItemClicked(QListWidgetItem *item)
{
    currentSettingItem = item;
    ui->infoLabel->clear();
    ui->subInfoLabel->clear();
    if (item && FileKinds::hasSuffix(item->data(Qt::UserRole + 1).toString(), QLatin1String(".ps"))) {
        actionListItemDoubleClicked(item);
        return;
    }
    settingLoaded = false;
    ui->destinationPushbutton->setEnabled(false);
    ui->startPushbutton->setEnabled(false);
    ui->infoLabel->setText(tr("Please select a profiler setting"));
}

void CQSProfilerWindow::actionListItemDoubleClicked(QListWidgetItem *item)
{
    // Nothing may change the setting during a build, because loading one frees the parameter
    // object the worker is using.
    if (!item || building)
        return;
    if (!(item->flags() & Qt::ItemIsEnabled))
        return;
    currentSettingItem = item;
    // A setting chosen without a click (a workflow, the settings combo) is marked too.
    if (QListWidget *list = item->listWidget()) {
        // Without the blocker currentItemChanged would lead back into this method through
        // actionListItemClicked.
        const QSignalBlocker blocker(list);
        list->setCurrentItem(item);
    }
    // Edits accepted in the Advanced tab belong to the setting before. With the flag still set the
    // next build would write them over the new setting's values.
    advancedApplied = false;
    showAdvancedTab(false);
    const QString file = item->data(Qt::UserRole + 1).toString();
    if (FileKinds::hasSuffix(file, QLatin1String(".ps"))) {
        loadSetting(item->data(Qt::UserRole).toString() + QLatin1Char('/') + file);
        if (!markCustomOnChange)
            ui->advProfSettingComboBox->setCurrentIndex(0);
        return;
    }
    // The ".." entry carries the folder now shown, so its parent is the part before the last
    // slash: from ProfilerSettings/Linearization it leads to ProfilerSettings. A folder entry
    // carries the folder it lies in, so its own name is appended.
    QString folder = item->data(Qt::UserRole).toString();
    ui->infoLabel->clear();
    if (item->text() == QLatin1String(".."))
        folder = folder.left(folder.lastIndexOf(QLatin1Char('/')));
    else
        folder += QLatin1Char('/') + item->data(Qt::UserRole + 1).toString();
    const QString root = (model && model->dataCenter ? model->dataCenter->workingFolder : QString()) + QLatin1String(kSettingsFolder);
    QSignalBlocker blocker(ui->profilerListWidget);
    // clear() deletes the items, the clicked one included. The new folder has been worked out by
    // now and the pointer is dropped first, so neither depends on a deleted item; the blocker
    // keeps the clearing from reporting a changed row.
    currentSettingItem = nullptr;
    ui->profilerListWidget->clear();
    // The entry upwards appears only below the settings root: paths here begin with the root, so a
    // longer one is a subfolder.
    if (folder.size() > root.size()) {
        auto *up = new QListWidgetItem(QIcon(model->resourcesPath + QStringLiteral("/Folder_Up.png")), QStringLiteral(".."));
        up->setData(Qt::UserRole, folder);
        ui->profilerListWidget->addItem(up);
    }
    addSettingItems(folder, true);
    fillSettingsCombo(folder);
    settingLoaded = false;
    ui->destinationPushbutton->setEnabled(false);
    ui->startPushbutton->setEnabled(false);
    ui->infoLabel->setText(tr("Please select a profiler setting"));
}

// Makes a setting current: checks its header, shows its comments, proposes a profile name, finds
// its parameter file and then lets actionSettingsTriggered load that file and fit the controls.
// currentSettingItem should be set before the call, because it takes part in choosing the
// parameter file.
void CQSProfilerWindow::loadSetting(const QString &psPath)
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return;
    settingFile = psPath;
    (void)dc->setXmlFileName(psPath); // always 0
    if (!dc->readScriptHeader().accepted) {
        const QString text = tr("The file is not a Profiler settings or it is malformed/corrupt");
        ui->infoLabel->setText(text);
        ui->subInfoLabel->setText(text);
        return;
    }
    (void)dc->setXmlFileName(psPath); // always 0
    ui->infoLabel->setText(dc->localizedXmlValue(QStringLiteral("Comment"), QStringLiteral("ProfilerSetting")));
    QString sub;
    // The comments of the option groups are joined as they come, without a separator. A store that
    // has no groups of its own uses these four.
    const QStringList groups = dc->profilerOptionGroups.isEmpty()
        ? QStringList{QStringLiteral("Mapping"), QStringLiteral("ColorGeneration"), QStringLiteral("ProfileContent"), QStringLiteral("FileStorage")}
        : dc->profilerOptionGroups;
    for (const QString &group : groups)
        sub += dc->localizedXmlValue(QStringLiteral("Comment"), group);
    ui->subInfoLabel->setText(sub);
    // The setting proposes its name only while no measurement proposes one. The
    // measurement's name is the printer profile's: a link (built from the same data, or
    // for that printer profile) proposes its setting's name, so that one Yes to the
    // replace question never puts a link in the printer profile's place.
    const QString defaultName =
        proposedProfileName(dc, dc->xmlValue(QStringLiteral("DefaultProfileFileName"), QStringLiteral("Data")));
    const QString type = dc->xmlValue(QStringLiteral("ProfileType"), QStringLiteral("Data"));
    // A setting without a ProfileType counts as a printer setting, which is also the last resort
    // in actionSettingsTriggered.
    const bool printer = type.isEmpty() || type == QLatin1String("Printer");
    if (printer && !measurementProfileName.isEmpty())
        ui->nameLineEdit->setText(measurementProfileName);
    else
        ui->nameLineEdit->setText(defaultName.isEmpty() ? QStringLiteral("Default.icc") : defaultName);

    QString candidate = psPath;
    // When the current list item is a setting, its file decides which parameter file is read; the
    // path passed in serves when there is no such item.
    if (currentSettingItem
        && FileKinds::hasSuffix(currentSettingItem->data(Qt::UserRole + 1).toString(), QLatin1String(".ps")))
        candidate = currentSettingItem->data(Qt::UserRole).toString() + QLatin1Char('/')
            + currentSettingItem->data(Qt::UserRole + 1).toString();
    // The parameter file shares the setting's base name: "Offset.ps" loses three characters and
    // becomes "Offset.txt".
    if (candidate.endsWith(QLatin1String(".ps")))
        candidate.chop(3);
    candidate += QStringLiteral(".txt");
    // Either form of the parameter file is enough here. loadParameterFile makes the choice again
    // when it reads, and prefers the plain text.
    if (!QFile::exists(candidate) && !QFile::exists(ProfilerRules::encipheredTwinPath(candidate))) {
        const QString text = tr("Profiler Setting File does not exist");
        ui->infoLabel->setText(text);
        ui->subInfoLabel->setText(text);
        return;
    }
    parameterFile = candidate;
    releaseParameters();
    parameters = vkpCreateParameters();
    parameterPath = vkpCreateText();
    // Set before the parameters are read, because actionSettingsTriggered may withdraw it when the
    // data's ink count does not fit the setting. updateStartButton comes last, so that it sees the
    // outcome.
    settingLoaded = true;
    actionSettingsTriggered();
    updateStartButton();
}

// Reads into a new parameter object, so no key of an earlier load survives. Both handles are
// passed by reference and replaced; the caller owns the new ones even when the load fails and can
// still ask them for the reason. The result is the library's code, 0 when the file was read.
int CQSProfilerWindow::loadPlainParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &path)
{
    if (params)
        vkpFreeParameters(params);
    params = vkpCreateParameters();
    if (pathHandle)
        vkpFreeText(pathHandle);
    pathHandle = vkpCreateText();
    vkpSetText(pathHandle, path.toUtf8().constData());
    return vkpLoadParameters(params, pathHandle);
}

bool CQSProfilerWindow::copyDecipheredFile(const QString &path, QIODevice *target)
{
    MaybeEncryptedFile source(path);
    QByteArray content;
    if (source.open(QIODevice::ReadOnly | QIODevice::Text) && source.device()) {
        content = source.device()->readAll();
    } else {
        // A parameter text that is not XML is stored as it stands; the library
        // decides whether it reads.
        QFile plain(path);
        // Here neither the deciphering reader nor a plain read can open the file, so there is
        // nothing to copy and the target is not opened.
        if (!plain.open(QIODevice::ReadOnly))
            return false;
        content = plain.readAll();
    }
    if (!target->isOpen() && !target->open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const bool written = target->write(content) == content.size();
    // Closing flushes the bytes, which the caller needs because the library opens the file again
    // by its name.
    target->close();
    return written;
}

// Where both forms exist the plain text wins. The result is that of whichever loader ran, with 11
// when the enciphered file is not there either.
int CQSProfilerWindow::loadParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &txtPath)
{
    if (QFile::exists(txtPath))
        return loadPlainParameterFile(params, pathHandle, txtPath);
    return loadEncipheredParameterFile(params, pathHandle, ProfilerRules::encipheredTwinPath(txtPath));
}

// The library reads plain text only: the deciphered copy goes through a private
// temporary file.
int CQSProfilerWindow::loadEncipheredParameterFile(vkpParameters &params, vkpText &pathHandle, const QString &psoPath)
{
    // 11 means that no readable parameter file could be offered to the library. applyParameterLoad
    // recognises the code and lets missingParameterFileReason say which of the possible causes it
    // was.
    if (!QFile::exists(psoPath))
        return 11;
    // The temporary file is removed when this object is destroyed. It therefore lives exactly as
    // long as the library needs it, until loadPlainParameterFile has returned.
    QTemporaryFile plain;
    if (!plain.open())
        return 11;
    // The first opening only creates the file and gives it a unique name. It is closed so that
    // copyDecipheredFile can open it again for writing text.
    const QString name = plain.fileName();
    plain.close();
    if (!copyDecipheredFile(psoPath, &plain))
        return vkpErrorParameterFile;
    return loadPlainParameterFile(params, pathHandle, name);
}

// The loader ends with 11 when the parameter file it reads is not there (without a
// window the setting's .pso, in the window its .txt or else the .pso), or when no
// private copy of the .pso can be made for the builder.
QString CQSProfilerWindow::missingParameterFileReason() const
{
    const bool commandLine = model && model->commandLineMode;
    const QString twin = ProfilerRules::encipheredTwinPath(parameterFile);
    // Repeats the choice the loaders made: the command line reads parameterFile itself, the window
    // prefers it and falls back to the twin. If the file so chosen exists, code 11 cannot mean a
    // missing file, so the private copy must have failed.
    const QString read = commandLine || QFileInfo::exists(parameterFile) ? parameterFile : twin;
    if (QFileInfo::exists(read))
        return tr("no private copy of %1 can be made for the profile builder").arg(QDir::toNativeSeparators(read));
    if (commandLine)
        return tr("%1 does not exist").arg(QDir::toNativeSeparators(read));
    return tr("neither %1 nor %2 exists").arg(QDir::toNativeSeparators(parameterFile), QDir::toNativeSeparators(twin));
}

// Fills the parameter object from parameterFile and returns 0 when it can be built from. It runs
// when a setting is chosen, before a build and after it. The text of a failed read is kept in
// parameterLoadText, which runProfiling adds to its own message.
int CQSProfilerWindow::applyParameterLoad()
{
    // On the command line parameterFile names the enciphered file, so that loader is called
    // directly. In the window the name is the plain text's, and the loader looks for the twin
    // itself.
    const int loaded = model && model->commandLineMode ? loadEncipheredParameterFile(parameters, parameterPath, parameterFile)
                                                       : loadParameterFile(parameters, parameterPath, parameterFile);
    const QString previous = parameterLoadText;
    parameterLoadText.clear();
    if (loaded != 0) {
        // A key given twice or without its value is named, with its line; a parameter
        // file that is not there (the loader's code 11) by its name.
        QString reason = parameters ? ProfilerRules::parametersMessage(parameters) : QString();
        if (reason.isEmpty() && loaded == 11)
            reason = missingParameterFileReason();
        if (!reason.isEmpty()) {
            const QString text = tr("The profiler setting cannot be read: %1").arg(reason);
            // The run loads the setting again before it builds: the same failure is told once.
            if (model && model->commandLineMode && text != previous)
                std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
            showStatus(text);
            parameterLoadText = text;
        }
        return loaded;
    }
    // A number the builder cannot convert is refused here, never left to the build.
    const QString problem = ProfilerRules::numberProblem(parameters);
    if (problem.isEmpty())
        return 0;
    const QString text = tr("The profiler setting holds a number out of range: %1").arg(problem);
    if (model && model->commandLineMode)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    showStatus(text);
    return vkpErrorInvalidArgument;
}

void CQSProfilerWindow::actionSettingsTriggered()
{
    resetPureInkControls();
    if (applyParameterLoad() != 0) {
        const QString text = tr("Profiler Setting File is corrupted");
        ui->infoLabel->setText(text);
        ui->subInfoLabel->setText(text);
        ui->mainTabwidget->setCurrentIndex(0);
        showAdvancedTab(false);
        return;
    }
    // The type comes from the setting's XML file, then from the parameter file's key, and is
    // Printer when both are silent. What follows branches on it, so it must be settled first.
    profileType = settingValue(settingFile, QStringLiteral("ProfileType"));
    if (profileType.isEmpty())
        profileType = ProfilerRules::parameter(parameters, "ProfileType");
    if (profileType.isEmpty())
        profileType = QStringLiteral("Printer");

    // A destination of a file type the setting does not take is dropped.
    const QStringList fileTypes = settingValue(settingFile, QStringLiteral("Printer_FileTypes")).split(QLatin1Char(','));
    const QString destination = dataPath();
    bool fits = false;
    for (const QString &type : fileTypes) {
        // A type such as "CGATS (*.txt)" gives ".txt": the text from the last dot on, without the
        // bracket. A type without a dot gives an empty text, which contains() finds in each path,
        // so a setting that lists no file types drops no destination.
        const int dot = type.lastIndexOf(QLatin1Char('.'));
        const QString extension = dot < 0 ? QString() : type.mid(dot).remove(QLatin1Char(')'));
        if (destination.contains(extension))
            fits = true;
    }
    if (!fits)
        ui->destinationInfo->clear();

    const QString colorModels = settingValue(settingFile, QStringLiteral("Printer_ColorModels"));
    const QString referenceModels = settingValue(settingFile, QStringLiteral("Reference_ColorModels"));
    const bool isPrinter = profileType == QLatin1String("Printer");
    const bool isLink = profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink");
    const bool isLin = profileType == QLatin1String("LinearizationDeviceLink");
    // For an unknown type the destination button stays disabled, so no data can be chosen for
    // something the run would not build.
    const bool known = isPrinter || isLink || isLin;
    ui->destinationLabel->setText(isLink ? tr("Destination/Printer") : tr("Measurement Data"));
    ui->destinationPushbutton->setEnabled(known);
    if (isPrinter || isLin) {
        ui->sourceLabel->hide();
        ui->sourceComboBox->hide();
        ui->sourceComboBox->setEnabled(false);
    } else if (isLink) {
        ui->sourceLabel->show();
        ui->sourceComboBox->show();
        ui->sourceComboBox->setEnabled(true);
    }
    // The pure ink boxes concern ink channels, so they appear for a DeviceLink whose reference is
    // not RGB.
    ui->pureInkFrame->setVisible(profileType == QLatin1String("DeviceLink") && !referenceModels.contains(QLatin1String("RGB")));
    ui->linFrame->setVisible(isLin);
    const bool advanced = isPrinter
        && (colorModels.contains(QLatin1String("CMYK")) || colorModels.contains(QLatin1String("RGB"))
            || colorModels.contains(QLatin1String("Multicolor")));
    showAdvancedTab(advanced);

    if (isPrinter) {
        // With data present, the ink count has to fit the colour model: 3 for RGB, 4 for CMYK, any
        // count for Multicolor. Without data the flag stays as the caller set it, and
        // updateStartButton keeps Start disabled until a file is there.
        if (isFile(dataPath()))
            settingLoaded = (colorModels.contains(QLatin1String("RGB")) && inkCount == 3)
                || (colorModels.contains(QLatin1String("CMYK")) && inkCount == 4) || colorModels.contains(QLatin1String("Multicolor"));
        if (colorModels.contains(QLatin1String("CMYK")) || colorModels.contains(QLatin1String("Multicolor"))) {
            // 13 and 11 are the numbers profileColorSpaceCode uses for CMYK and RGB.
            // reloadAdvancedParameters picks its reader by them.
            printerColorModel = 13;
            readAdvancedParametersCmyk();
            // Collected at once, so that advancedValues matches the controls even if the tab is
            // never opened: a Multicolor build takes its ink limits and profile size from there.
            collectAdvancedValues();
        } else if (colorModels.contains(QLatin1String("RGB"))) {
            printerColorModel = 11;
            readAdvancedParametersRgb();
            collectAdvancedValues();
        }
    } else if (isLink) {
        fillSourceCombo(referenceModels);
        // The first reference listed becomes the source without a click. If the list starts with
        // the placeholder there is no source yet, and Start stays disabled.
        sourceProfilePath = ui->sourceComboBox->currentData().toString();
        if (sourceProfilePath == QLatin1String("PlaceHolder"))
            sourceProfilePath.clear();
        ui->startPushbutton->setEnabled(isFile(dataPath()) && isFile(sourceProfilePath));
    } else if (isLin) {
        printerColorModel = colorModels.contains(QLatin1String("RGB")) && !colorModels.contains(QLatin1String("CMYK")) ? 11 : 13;
        const bool g7 = ProfilerRules::parameter(parameters, "LinearizationType") == QLatin1String("G7");
        ui->smoothingLabel->setVisible(g7);
        ui->smoothingSpinBox->setVisible(g7);
        if (g7) {
            // toInt gives 0 for a missing or unreadable value as well, so in these cases, too, the
            // box shows 75.
            int limit = ProfilerRules::parameter(parameters, "LinearizationReduceGrayLimit").toInt();
            ui->smoothingSpinBox->setValue(limit == 0 ? 75 : limit);
        }
        if (isFile(dataPath()))
            ui->startPushbutton->setEnabled(true);
    }
}

void CQSProfilerWindow::fillSettingsCombo(const QString &folder)
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // Clearing and filling changes the current entry several times; the blocker keeps
    // advProfSettingCBChanged from running for each change.
    QSignalBlocker blocker(ui->advProfSettingComboBox);
    ui->advProfSettingComboBox->clear();
    if (!dc)
        return;
    for (const QString &file : dc->entryList(folder, QDir::Files, {QStringLiteral("*.ps")}, QDir::NoSort)) {
        const QString path = folder + QLatin1Char('/') + file;
        (void)dc->setXmlFileName(path); // always 0
        // The Advanced tab edits printer settings, so link and linearisation settings of the same
        // folder are left out.
        if (dc->xmlValue(QStringLiteral("ProfileType"), QStringLiteral("Data")) == QLatin1String("Printer"))
            ui->advProfSettingComboBox->addItem(
                dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting")), path);
    }
    auto *items = qobject_cast<QStandardItemModel *>(ui->advProfSettingComboBox->model());
    // Separates the shipped settings above from the person's own below. Entries are told apart by
    // their data: a setting has the path of its .ps file, and this one the word "Custom", which
    // markSettingCustom looks for.
    ui->advProfSettingComboBox->addItem(tr("Custom"), QStringLiteral("Custom"));
    if (items)
        items->item(ui->advProfSettingComboBox->count() - 1)->setEnabled(false);
    ui->advProfSettingComboBox->addItem(QStringLiteral("    - - - - -    ") + tr("Custom Settings") + QStringLiteral("    - - - - -    "),
                                        QStringLiteral("seperator"));
    if (items)
        items->item(ui->advProfSettingComboBox->count() - 1)->setEnabled(false);
    const QString twin = userTwin(folder);
    for (const QString &file : dc->entryList(twin, QDir::Files, {QStringLiteral("*.ps")}, QDir::NoSort)) {
        (void)dc->setXmlFileName(twin + QLatin1Char('/') + file); // always 0
        ui->advProfSettingComboBox->addItem(
            dc->localizedXmlValue(QStringLiteral("Name"), QStringLiteral("ProfilerSetting")), twin + QLatin1Char('/') + file);
    }
}

// The list is positional: profile type, a blank, colour models, file types.
// addProfilerSettingButtonClicked passes it on in this order through SettingTemplateValues.
void CQSProfilerWindow::fillCustomSettingFields()
{
    profilerSettingValues = QStringList{settingValue(settingFile, QStringLiteral("ProfileType")), QStringLiteral(" "),
                                        settingValue(settingFile, QStringLiteral("Printer_ColorModels")),
                                        settingValue(settingFile, QStringLiteral("Printer_FileTypes"))};
}

void CQSProfilerWindow::advProfSettingCBActivated(int)
{
    const QString data = ui->advProfSettingComboBox->currentData().toString();
    // Settings of the person lie under /Data/; shipped ones do not and cannot be removed from
    // here.
    ui->removeProfilerSettingPushButton->setEnabled(data.contains(QLatin1String("/Data/")));
    ui->addProfilerSettingPushButton->setEnabled(false);
    const QString text = ui->advProfSettingComboBox->currentText();
    // The combo and the list both show the setting's localized name, so that name connects the
    // two. The first row that carries it is used.
    for (int row = 0; row < ui->profilerListWidget->count(); ++row) {
        QListWidgetItem *item = ui->profilerListWidget->item(row);
        if (item->text() != text)
            continue;
        // Loading a setting moves the Advanced controls, and their signals would mark it as
        // changed and turn the combo to "Custom". The flag is off for that time and on again
        // afterwards, since the tab is still open for edits.
        markCustomOnChange = false;
        {
            QSignalBlocker blocker(ui->profilerListWidget);
            ui->profilerListWidget->setCurrentItem(item);
        }
        currentSettingItem = item;
        loadSetting(data);
        markCustomOnChange = true;
        break;
    }
    QString base = data;
    base = FileKinds::withoutSuffix(base, {QLatin1String(".ps")});
    const QString picture = QFile::exists(base + QStringLiteral(".png")) ? base + QStringLiteral(".png")
                                                                         : model->resourcesPath + QStringLiteral("/ProfilerSetting_Custom.png");
    ui->settingImageLabel->setPixmap(QPixmap(picture));
}

// Runs also when markSettingCustom moves the combo by code, so the picture changes with the first
// edit.
void CQSProfilerWindow::advProfSettingCBChanged(int)
{
    if (markCustomOnChange && ui->advProfSettingComboBox->currentData().toString() == QLatin1String("Custom"))
        ui->settingImageLabel->setPixmap(QPixmap(model->resourcesPath + QStringLiteral("/ProfilerSetting_Custom.png")));
}

// Saves the values of the Advanced tab as a setting of the person's own. The values are collected
// and written to a temporary parameter file first, then the name editor runs. The new setting's
// path is read from the store's lastSettingFile and entered in both the combo and the list.
void CQSProfilerWindow::addProfilerSettingButtonClicked()
{
    if (!model || !model->dataCenter || ui->advProfSettingComboBox->currentData().toString() != QLatin1String("Custom"))
        return;
    collectAdvancedValues();
    fillCustomSettingFields();
    // Only a save that worked may become a custom setting.
    WindowDialogs *dialogs = windowDialogs(model);
    if (writeAdvancedParameters(true) != 0 || !dialogs)
        return;
    SettingTemplateValues values;
    values.profilerSettingValues = profilerSettingValues;
    // A result other than 1 ends here, and neither the combo nor the list is changed.
    if (dialogs->runSettingFileNameEditor(model, settingFile, QStringLiteral("Profiler"), values, nullptr) != 1)
        return;
    QString folder = currentSettingItem ? currentSettingItem->data(Qt::UserRole).toString() : folderOf(settingFile);
    // fillSettingsCombo expects the shipped folder and derives the person's folder from it.
    // Starting from a setting that lies under /Data/, the path has to be mapped back first.
    folder.replace(QStringLiteral("/Data/"), QStringLiteral("/System/"));
    fillSettingsCombo(folder);
    const QString created = model->dataCenter->lastSettingFile;
    const int index = ui->advProfSettingComboBox->findData(created);
    if (index < 0)
        return;
    ui->advProfSettingComboBox->setCurrentIndex(index);
    settingFile = created;
    QString base = created;
    base = FileKinds::withoutSuffix(base, {QLatin1String(".ps")});
    auto *item = new QListWidgetItem(QIcon(base + QStringLiteral(".png")), settingName(created));
    item->setData(Qt::UserRole, folderOf(created));
    item->setData(Qt::UserRole + 1, fileNameOf(created));
    ui->profilerListWidget->addItem(item);
    // Called by hand, because setCurrentIndex does not emit activated. The list item must have
    // been added before, since the slot looks for it by name.
    advProfSettingCBActivated(index);
    ui->addProfilerSettingPushButton->setEnabled(false);
    ui->removeProfilerSettingPushButton->setEnabled(true);
}

void CQSProfilerWindow::removeProfilerSettingButtonClicked()
{
    const QString path = ui->advProfSettingComboBox->currentData().toString();
    // The button should be disabled for a shipped setting, but deletion is final, so the path is
    // tested here as well.
    if (!path.contains(QLatin1String("/Data/")))
        return;
    QString base = path;
    base = FileKinds::withoutSuffix(base, {QLatin1String(".ps")});
    // The setting's picture and parameter file go with it: the question names them all.
    QStringList files{path};
    for (const QString &beside : {base + QStringLiteral(".png"), base + QStringLiteral(".pso")})
        if (QFileInfo::exists(beside))
            files << beside;
    if (!SaveFileDialog::askDelete(this, tr("Warning"), files, model && model->commandLineMode))
        return;
    QFile::remove(path);
    QFile::remove(base + QStringLiteral(".png"));
    QFile::remove(base + QStringLiteral(".pso"));
    const QString text = ui->advProfSettingComboBox->currentText();
    {
        // Taking an item out can move the current row, which would load another setting in the
        // middle of the removal.
        QSignalBlocker blocker(ui->profilerListWidget);
        for (int row = 0; row < ui->profilerListWidget->count(); ++row) {
            if (ui->profilerListWidget->item(row)->text() == text) {
                QListWidgetItem *item = ui->profilerListWidget->takeItem(row);
                // The pointer is cleared before the item is deleted, as later code reads
                // currentSettingItem's data.
                if (item == currentSettingItem)
                    currentSettingItem = nullptr;
                delete item;
                break;
            }
        }
    }
    ui->advProfSettingComboBox->removeItem(ui->advProfSettingComboBox->currentIndex());
    // Removing the entry makes Qt show another one without emitting activated, so the slot is
    // called to load whatever the combo now shows.
    advProfSettingCBActivated(ui->advProfSettingComboBox->currentIndex());
    ui->addProfilerSettingPushButton->setEnabled(false);
}

// ---------------------------------------------------------------- source and destination

void CQSProfilerWindow::fillSourceCombo(const QString &colorModels)
{
    ui->sourceComboBox->clear();
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // A DirectLink chains two links, so the shipped reference profiles are not offered for it; its
    // list has just the placeholder and "Select...".
    if (dc && profileType != QLatin1String("DirectLink")) {
        const QStringList patterns{QStringLiteral("*.icc"), QStringLiteral("*.icm"), QStringLiteral("*.txt")};
        // Each word names a subfolder of the reference folder: "CMYK,RGB" lists the files of both
        // in that order. Splitting an empty text gives one empty word, which stands for the
        // reference folder itself.
        for (const QString &word : colorModels.split(QLatin1Char(','))) {
            QString folder = dc->workingFolder + QLatin1String(kReferenceFolder);
            if (!word.isEmpty())
                folder += QLatin1Char('/') + word;
            for (const QString &file : dc->entryList(folder, QDir::Files, patterns, QDir::NoSort))
                ui->sourceComboBox->addItem(file, folder + QLatin1Char('/') + file);
        }
    }
    ui->sourceComboBox->addItem(kPlaceHolder, QStringLiteral("PlaceHolder"));
    ui->sourceComboBox->addItem(tr("Select") + QStringLiteral("..."), QStringLiteral("Select"));
}

// For a measurement handed over, the label shows the person's own path while the build reads a
// private copy. As long as the label still shows that path the copy's path is returned. Choosing
// another file changes the label and so ends the mapping, with nothing else to reset.
QString CQSProfilerWindow::dataPath() const
{
    const QString shown = ui->destinationInfo->text();
    return !handedOverShown.isEmpty() && shown == handedOverShown ? handedOverData : shown;
}

void CQSProfilerWindow::takeOverHandedData()
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    handedOverData.clear();
    handedOverShown.clear();
    if (!dc || dc->profilerInputFile.isEmpty())
        return;
    // The handed-over name comes without the table's extension: "m.mdl" is read from "m.mdl.txt".
    QString destination = dc->profilerInputFile + QStringLiteral(".txt");
    // One measurement handed over: its copy in the run's private folder is read, while
    // the person reads the measurement's own path, and "Next to Measurement" is its folder.
    const QString own = dc->profilerInputFiles.isEmpty() && dc->profilerInputNames.size() == 1
        ? dc->profilerInputNames.constFirst()
        : QString();
    if (!own.isEmpty()) {
        handedOverData = destination;
        handedOverShown = own;
    }
    ui->destinationInfo->setText(own.isEmpty() ? destination : own);
    mergeNotes.clear();
    if (!dc->profilerInputFiles.isEmpty()) {
        // Several measurements are merged into one table named after the handed-over file: "m.mdl"
        // gives "m_Averaged.txt" in the same folder.
        destination = FileKinds::withoutSuffix(dc->profilerInputFile, {QLatin1String(".mdl"), QLatin1String(".qn2")})
            + QStringLiteral("_Averaged.txt");
        if (!mergeMeasurementFiles(dc->profilerInputFiles, destination)) {
            // A single space stands for "no data": isFile rejects it, so Start stays disabled.
            ui->destinationInfo->setText(QStringLiteral(" "));
            return;
        }
        ui->destinationInfo->setText(destination);
    }
    // The ink count must be known before the list item is clicked below, because loading a printer
    // setting compares it with the setting's colour model. A table that does not state
    // DEVICECOMPONENTS counts as four inks.
    inkCount = CIODataFile::cgatsFileProperty(destination, QStringLiteral("DEVICECOMPONENTS")).toInt();
    if (inkCount == 0)
        inkCount = 4;
    inputFolder = folderOf(own.isEmpty() ? dc->profilerInputFile : own);
    // The storage setting shown is the one applied, as when the window is opened
    // without data; "Next to Measurement" now has the measurement's folder.
    applyDefaultStorageSetting();
    // Set before the first setting is loaded: loadSetting keeps this name for a printer setting
    // and would otherwise propose the setting's own.
    measurementProfileName = fileNameOf(dc->profilerInputFile) + QStringLiteral(".icc");
    ui->nameLineEdit->setText(measurementProfileName);
    ui->profilerListWidget->setCurrentRow(0);
    actionListItemClicked(ui->profilerListWidget->item(0));
    if (!QFileInfo(inputFolder).isDir() || !QFile::exists(destination)) {
        ui->destinationInfo->setText(QStringLiteral(" "));
        storagePath = QStringLiteral(" ");
        measurementProfileName.clear();
        ui->nameLineEdit->setText(QStringLiteral("Default.icc"));
    }
}

// True when the merge worked. Its notes stay in mergeNotes, and runProfiling puts them in front of
// those of the build.
bool CQSProfilerWindow::mergeMeasurementFiles(const QStringList &files, const QString &output)
{
    return ProfilerRules::mergeMeasurementFiles(files, output, &mergeNotes) == 0;
}

// Turns the colour space signature of an ICC profile into the number used here. The flag chooses
// the connection space instead of the data space. Signatures have four characters and are padded
// with blanks, so "Lab " and "RGB " need theirs to match. 0 stands for a file that cannot be read
// or a space not in the table.
int CQSProfilerWindow::profileColorSpaceCode(const QString &path, bool connection)
{
    const QString signature = ProfilerRules::profileSpaceSignature(path, connection);
    static const struct
    {
        int code;
        const char *signature;
    } rows[] = {{2, "XYZ "}, {3, "Lab "}, {11, "RGB "}, {13, "CMYK"}, {14, "GRAY"}, {15, "2CLR"}, {16, "3CLR"},
                {16, "CMY "}, {17, "4CLR"}, {18, "5CLR"}, {19, "6CLR"}, {20, "7CLR"}, {21, "8CLR"}, {22, "9CLR"},
                {23, "ACLR"}, {24, "BCLR"}, {25, "CCLR"}, {26, "DCLR"}, {27, "ECLR"}, {28, "FCLR"}};
    for (const auto &row : rows) {
        if (signature == QLatin1String(row.signature))
            return row.code;
    }
    return 0;
}

// A code of 0 leaves that side unchecked, so callers can ask about one space and ignore the other.
bool CQSProfilerWindow::profileMatchesColorSpaces(const QString &path, int dataCode, int connectionCode)
{
    return (dataCode == 0 || profileColorSpaceCode(path, false) == dataCode)
        && (connectionCode == 0 || profileColorSpaceCode(path, true) == connectionCode);
}

// Checks the two profiles a link is made of, first the source, then the destination; other profile
// types pass at once. A DeviceLink is built from two device profiles, a DirectLink from two links
// whose spaces meet. In the window a misfit leads to a question and a file dialog, repeated until
// the choice fits or the person gives up.
bool CQSProfilerWindow::checkLinkProfiles()
{
    const bool deviceLink = profileType == QLatin1String("DeviceLink");
    if (!deviceLink && profileType != QLatin1String("DirectLink"))
        return true;
    // A device profile connects to XYZ (2) or Lab (3), while a link has a device space on its
    // second side as well. An unreadable file gives 0 and is neither of the two.
    auto isDeviceProfile = [this](const QString &path) {
        const int c = profileColorSpaceCode(path, true);
        return c == 2 || c == 3;
    };
    auto isLink = [this](const QString &path) {
        const int c = profileColorSpaceCode(path, true);
        return c != 0 && c != 2 && c != 3;
    };
    // In an unattended step nobody answers a question: a profile that does not fit
    // is refused.
    const bool unattended = workflowStepActive || (model && model->commandLineMode);
    const QString referenceModels = settingValue(settingFile, QStringLiteral("Reference_ColorModels"));
    const QString printerModels = settingValue(settingFile, QStringLiteral("Printer_ColorModels"));
    auto filters = [&](const QString &models) {
        return deviceLink ? QStringList{QStringLiteral("ICC %1 profile (*.icc;*.icm)").arg(models), QStringLiteral("ICC profile (*.icc;*.icm)")}
                          : QStringList{QStringLiteral("ICC %1 DeviceLink profile (*.icc;*.icm)").arg(models),
                                        QStringLiteral("ICC DeviceLink profile (*.icc;*.icm)")};
    };
    // Why a profile does not fit, naming it: said in the status line, and on stderr
    // when nobody is asked.
    auto refusal = [&](bool source, const QString &path, const QString &other) {
        const QString data = ProfilerRules::profileSpaceSignature(path, false).trimmed();
        const QString connection = ProfilerRules::profileSpaceSignature(path, true).trimmed();
        const QString shown = QDir::toNativeSeparators(path);
        if (data.isEmpty())
            return (source ? tr("The source profile %1 is not a readable ICC profile.")
                           : tr("The destination profile %1 is not a readable ICC profile."))
                .arg(shown);
        if (deviceLink)
            return (source ? tr("The source profile %1 is a device link (%2 to %3), not a device profile.")
                           : tr("The destination profile %1 is a device link (%2 to %3), not a device profile."))
                .arg(shown, data, connection);
        if (!isLink(path))
            return (source ? tr("The source profile %1 is a device profile (%2), not a device link.")
                           : tr("The destination profile %1 is a device profile (%2), not a device link."))
                .arg(shown, data);
        // Both files are links by now, so what fails is the joint: what the source puts out must
        // be what the destination takes. The roles are sorted out here, because either of the two
        // may be the one being refused.
        const QString from = source ? path : other;
        const QString to = source ? other : path;
        return tr("The source link %1 puts out %2, and the destination link %3 takes %4: the two do not chain into one direct link.")
            .arg(QDir::toNativeSeparators(from), ProfilerRules::profileSpaceSignature(from, true).trimmed(),
                 QDir::toNativeSeparators(to), ProfilerRules::profileSpaceSignature(to, false).trimmed());
    };
    auto refuse = [&](const QString &text) {
        showStatus(text);
        reportStepFailure(text);
        return false;
    };
    const QString startSource = sourceProfilePath;
    if (!sourceProfilePath.isEmpty() && sourceProfilePath != QLatin1String("PlaceHolder")) {
        for (;;) {
            // The space the destination takes, or 0 while there is no destination; then the source
            // only has to be a link.
            int d = dataPath().isEmpty() ? 0 : profileColorSpaceCode(dataPath(), false);
            bool accepted;
            QString question;
            if (deviceLink) {
                accepted = isDeviceProfile(sourceProfilePath);
                question = tr("The selected source profile is not a device profile.\nDo you want to select a new profile?");
            } else {
                if (d == 2 || d == 3)
                    d = 0;
                accepted = profileMatchesColorSpaces(sourceProfilePath, 0, d) && isLink(sourceProfilePath);
                question = tr("The selected source profile is not a device link profile or does not match the selected destination.\nDo you want to select a new device link profile?");
            }
            if (accepted)
                break;
            const QString why = refusal(true, sourceProfilePath, ui->destinationInfo->text());
            if (unattended || !warningQuestion(question, true))
                return refuse(why);
            const QStringList f = filters(referenceModels);
            const QString chosen = QFileDialog::getOpenFileName(deviceLink ? nullptr : this, tr("Open"), dialogStartFolder(),
                                                                f.join(QStringLiteral(";;")), nullptr);
            if (chosen.isEmpty())
                return refuse(why);
            // Stored and then tested again by the loop, so a second wrong choice is refused like
            // the first.
            sourceProfilePath = chosen;
        }
        if (sourceProfilePath != startSource)
            ui->sourceComboBox->setItemText(ui->sourceComboBox->currentIndex(), sourceProfilePath);
    }
    if (!dataPath().isEmpty()) {
        for (;;) {
            // Read anew in each round: a profile chosen below goes into the label, and dataPath()
            // picks it up from there.
            const QString destination = dataPath();
            // The space the source puts out, which the destination of a DirectLink has to take.
            // Without a source the 0 leaves that side unchecked.
            const int s = sourceProfilePath.isEmpty() || sourceProfilePath == QLatin1String("PlaceHolder")
                ? 0 : profileColorSpaceCode(sourceProfilePath, true);
            bool accepted;
            QString question;
            if (deviceLink) {
                accepted = isDeviceProfile(destination);
                question = tr("The selected destination profile is not a printer profile.\nDo you want to select a new profile?");
            } else {
                accepted = profileMatchesColorSpaces(destination, s, 0) && isLink(destination);
                question = tr("The selected destination profile is not a device link profile or does not match the selected source.\nDo you want to select a new profile?");
            }
            if (accepted)
                break;
            const QString why = refusal(false, destination, sourceProfilePath);
            if (unattended || !warningQuestion(question, true))
                return refuse(why);
            const QStringList f = filters(printerModels);
            const QString chosen = QFileDialog::getOpenFileName(nullptr, tr("Open"), dialogStartFolder(), f.join(QStringLiteral(";;")), nullptr);
            if (chosen.isEmpty())
                return refuse(why);
            ui->destinationInfo->setText(chosen);
        }
    }
    return true;
}

void CQSProfilerWindow::destinationButtonClicked()
{
    // For printer and linearisation settings the setting's comma-separated file types serve
    // directly as dialog filters. The two link types build theirs from the colour models and add a
    // general ICC filter, so that a profile named otherwise can still be found.
    const QString types = settingValue(settingFile, QStringLiteral("Printer_FileTypes"));
    const QString models = settingValue(settingFile, QStringLiteral("Printer_ColorModels"));
    QStringList filters;
    if (profileType == QLatin1String("DeviceLink"))
        filters << QStringLiteral("ICC %1 profile (*.icc;*.icm)").arg(models) << QStringLiteral("ICC profile (*.icc;*.icm)");
    else if (profileType == QLatin1String("DirectLink"))
        filters << QStringLiteral("ICC %1 DeviceLink profile (*.icc;*.icm)").arg(models)
                << QStringLiteral("ICC DeviceLink profile (*.icc;*.icm)");
    else
        filters = types.split(QLatin1Char(','));
    const QStringList files = QFileDialog::getOpenFileNames(this, tr("Open"), dialogStartFolder(),
                                                            filters.join(QStringLiteral(";;")), nullptr);
    if (files.isEmpty())
        return;
    chooseDestinationFiles(files);
}

void CQSProfilerWindow::chooseDestinationFiles(const QStringList &files)
{
    mergeNotes.clear();
    QString destination = files.first();
    if (files.size() > 1) {
        // The merged table is named after the last file chosen and lies beside it: "a.txt" and
        // "b.txt" give "b_Averaged.txt".
        destination = FileKinds::withoutSuffix(files.last(), {QLatin1String(".txt"), QLatin1String(".icc")})
            + QStringLiteral("_Averaged.txt");
        if (!mergeMeasurementFiles(files, destination)) {
            ui->destinationInfo->setText(QStringLiteral(" "));
            showStatus(tr("The measurement files cannot be merged."));
            updateStartButton();
            return;
        }
    }
    if (profileType == QLatin1String("Printer") || profileType == QLatin1String("LinearizationDeviceLink")) {
        inkCount = CIODataFile::cgatsFileProperty(destination, QStringLiteral("DEVICECOMPONENTS")).toInt();
        if (inkCount == 0)
            inkCount = 4;
        // A throwaway parameter object tests the data. The library must take the table and find a
        // paper white in it before the file becomes the destination, and the parameters of the
        // loaded setting stay untouched.
        vkpParameters probe = vkpCreateParameters();
        const QByteArray local = QFile::encodeName(destination);
        std::unique_ptr<char[]> dcs(CQSProfiler::readWholeFile(local.constData()));
        std::unique_ptr<char[]> pcs(CQSProfiler::readWholeFile(local.constData()));
        if (!dcs || !pcs) {
            vkpFreeParameters(probe);
            showStatus(dataRefusal(destination, QString()));
            return;
        }
        // The library names the patch and field of a value no instrument gives.
        QString reason;
        // The loop stops setting keys after the first refusal, so the reason names the value
        // refused first and is not overwritten by the second key.
        for (const char *key : {"DCSData", "PCSData"}) {
            if (reason.isEmpty() && vkpSetParameter(probe, key, (key[0] == 'D' ? dcs : pcs).get()) != 0)
                reason = ProfilerRules::parametersMessage(probe);
        }
        dcs.reset();
        pcs.reset();
        char answer[vkpAnswerSize] = {0};
        const int code = vkpGetParameter(probe, "GetDataWhitePoint", answer);
        vkpFreeParameters(probe);
        float lab[3];
        if (code != 0 || !ProfilerRules::parsePaperWhite(QString::fromLatin1(answer), lab)) {
            // Data the library cannot read is no destination.
            if (reason.isEmpty() && QFileInfo(destination).size() == 0)
                reason = tr("the file is empty");
            showStatus(dataRefusal(destination, reason));
            return;
        }
        // Kept beside the boxes: collectAdvancedValues compares the boxes with it to find a white
        // the person changed, and defaultMergeFactor depends on its third value.
        for (int i = 0; i < 3; ++i)
            paperWhite[i] = lab[i];
        ui->whiteLSpinBox->setValue(lab[0]);
        ui->whiteASpinBox->setValue(lab[1]);
        ui->whiteBSpinBox->setValue(lab[2]);
    }
    // New data: what the line said of an earlier build, or of one cancelled, is no
    // longer about what Start would build.
    showStatus(QString());
    ui->destinationInfo->setText(destination);
    if (profileType == QLatin1String("Printer")) {
        // The chosen measurement names the profile, unless a name was typed.
        const QString shown = ui->nameLineEdit->text();
        const QString settingName = settingValue(settingFile, QStringLiteral("DefaultProfileFileName"));
        // The setting's name as proposed in the person's language ("プリンター CMYK.icc") is
        // a proposal too.
        const QString ownName = model ? proposedProfileName(model->dataCenter, settingName) : settingName;
        const bool proposed = shown == measurementProfileName || shown == settingName || shown == ownName
                              || shown == QLatin1String("Default.icc");
        measurementProfileName = FileNames::withoutKnownExtension(QFileInfo(destination).fileName()) + QStringLiteral(".icc");
        if (proposed)
            ui->nameLineEdit->setText(measurementProfileName);
    }
    if (profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink")) {
        // The destination is already in the label, because checkLinkProfiles reads it from there
        // and may replace it. If the check fails the label is cleared again.
        if (!checkLinkProfiles()) {
            ui->destinationInfo->clear();
            ui->startPushbutton->setEnabled(false);
            return;
        }
        if (sourceProfilePath.isEmpty() || sourceProfilePath == QLatin1String("PlaceHolder")) {
            ui->startPushbutton->setEnabled(false);
            return;
        }
    }
    ui->refLabel->setText(fileNameOf(ui->destinationInfo->text()));
    const QString folder = folderOf(dataPath());
    const bool handedOver = model && model->dataCenter && !model->dataCenter->profilerInputFile.isEmpty();
    // Handed-over data keep the folder taken from the measurement itself. For data chosen here,
    // and for a DeviceLink, whose destination is a profile, "next to" means the folder of the
    // chosen file.
    if (!handedOver || profileType == QLatin1String("DeviceLink")) {
        if (storesNextToMeasurement())
            storagePath = folder;
        if (ui->saveCopyComboBox->currentIndex() == 1)
            saveCopyPath = folder;
    }
    // A printer setting accepts only data of its own colour model.
    if (profileType == QLatin1String("Printer") && parameters) {
        const QString colorModels = settingValue(settingFile, QStringLiteral("Printer_ColorModels"));
        // The same rule as in actionSettingsTriggered, needed again because data may be chosen
        // after the setting was loaded.
        settingLoaded = (colorModels.contains(QLatin1String("RGB")) && inkCount == 3)
            || (colorModels.contains(QLatin1String("CMYK")) && inkCount == 4) || colorModels.contains(QLatin1String("Multicolor"));
        if (!settingLoaded)
            showStatus(tr("The measurement data do not fit the profiler setting."));
    }
    updateStartButton();
}

void CQSProfilerWindow::sourceComboBoxActivated(int index)
{
    const QString data = ui->sourceComboBox->itemData(index).toString();
    if (data == QLatin1String("PlaceHolder")) {
        sourceProfilePath.clear();
    } else if (data == QLatin1String("Select")) {
        sourceComboSelectClicked();
        // The selection moves from "Select..." to the entry before it, which then shows the chosen
        // path. After a cancelled dialog the path is empty and the entry shows the placeholder
        // text again.
        ui->sourceComboBox->setCurrentIndex(index - 1);
        ui->sourceComboBox->setItemText(index - 1, sourceProfilePath.isEmpty() ? kPlaceHolder : sourceProfilePath);
    } else {
        sourceProfilePath = data;
    }
    if (settingLoaded && isFile(dataPath()))
        ui->startPushbutton->setEnabled(isFile(sourceProfilePath));
}

void CQSProfilerWindow::sourceComboSelectClicked()
{
    QStringList filters = settingValue(settingFile, QStringLiteral("Reference_FileTypes")).split(QLatin1Char(','));
    if (profileType == QLatin1String("DeviceLink"))
        filters << QStringLiteral("ICC profile (*.icc;*.icm)");
    else if (profileType == QLatin1String("DirectLink"))
        filters << QStringLiteral("ICC DeviceLink profile (*.icc;*.icm)");
    const QString file = QFileDialog::getOpenFileName(this, tr("Open"), dialogStartFolder(), filters.join(QStringLiteral(";;")), nullptr);
    if (file.isEmpty()) {
        sourceProfilePath.clear();
        return;
    }
    if (profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink")) {
        // checkLinkProfiles works on sourceProfilePath and may put another choice in its place, so
        // the path is set before the call and cleared when the check fails.
        sourceProfilePath = file;
        if (!checkLinkProfiles())
            sourceProfilePath.clear();
        return;
    }
    sourceProfilePath.clear();
    const QString space = ProfilerRules::profileSpaceSignature(file, false);
    const QStringList models = settingValue(settingFile, QStringLiteral("Reference_ColorModels")).split(QLatin1Char(','));
    // Other profile types accept a CMYK or RGB profile, and only if the setting lists that model.
    // The signature has four characters, so RGB is compared with its trailing blank, while the
    // setting's word has none.
    if ((space == QLatin1String("CMYK") && models.contains(QStringLiteral("CMYK")))
        || (space == QLatin1String("RGB ") && models.contains(QStringLiteral("RGB"))))
        sourceProfilePath = file;
    if (sourceProfilePath.isEmpty())
        QMessageBox::warning(this, tr("Warning"), tr("Selected profile has the wrong format"));
}

// Asks for a folder and stores it for the main location or the copy. A cancelled dialog stores the
// placeholder, which updateStartButton and storageFolderReady treat as no folder.
void CQSProfilerWindow::comboSelectionClicked(const QString &nameComboBox)
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select"), dialogStartFolder(), QFileDialog::ShowDirsOnly);
    const QString value = folder.isEmpty() ? kPlaceHolder : folder;
    if (nameComboBox == QLatin1String("main"))
        storagePath = value;
    else
        saveCopyPath = value;
}

void CQSProfilerWindow::showMeasurementPaperWhite()
{
    // -1 in the first value means that no white is known yet. Otherwise the known white goes into
    // the boxes. The branches below fill paperWhite and call the method again, so that this test
    // then shows the values.
    if (paperWhite[0] > -1) {
        showWhiteBoxes(paperWhite);
        return;
    }
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // Slot 0 holds the device values and slot 1 the Lab values of the same patches. The white
    // patch is found in the first and its colour read at the same index in the second.
    if (dc && dc->slotCount() > 1 && !dc->patchIds.isEmpty()) {
        const int channels = dc->slotHeaders.at(0).deviceChannelCount;
        const QVector<float> &device = dc->deviceValues.value(0);
        const QVector<float> &lab = dc->lab.value(1);
        for (int i = 0; i < dc->patchIds.at(0).size(); ++i) {
            bool white = false;
            // Unprinted paper is 255 in each of the three channels of RGB data, but 0 in each of
            // the four inks of CMYK data.
            if (channels == 3 && device.size() >= (i + 1) * 3)
                white = device[i * 3] == 255 && device[i * 3 + 1] == 255 && device[i * 3 + 2] == 255;
            else if (channels == 4 && device.size() >= (i + 1) * 4)
                white = device[i * 4] == 0 && device[i * 4 + 1] == 0 && device[i * 4 + 2] == 0 && device[i * 4 + 3] == 0;
            if (!white)
                continue;
            if (lab.size() >= (i + 1) * 3) {
                for (int k = 0; k < 3; ++k)
                    paperWhite[k] = lab[i * 3 + k];
                showMeasurementPaperWhite();
                return;
            }
            // Only the first white patch is considered. If it has no Lab values the search ends,
            // and the ideal white of 100, 0, 0 is used.
            break;
        }
    }
    paperWhite[0] = 100;
    paperWhite[1] = 0;
    paperWhite[2] = 0;
    showMeasurementPaperWhite();
}

// ---------------------------------------------------------------- pure inks

void CQSProfilerWindow::resetPureInkControls()
{
    ui->pureInkFrame->hide();
    ui->linFrame->hide();
    ui->pureInkFrame->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->linFrame->setContextMenuPolicy(Qt::CustomContextMenu);
    for (QCheckBox *box : ui->pureInkFrame->findChildren<QCheckBox *>())
        box->setChecked(false);
}

namespace {
// Pairs an ink's channel box with its solids box, so that channelClicked can address six inks by
// number: 0 to 2 for C, M, Y and 3 to 5 for R, G, B.
struct InkBoxes
{
    QCheckBox *channel;
    QCheckBox *solid;
};
} // namespace

// A checked channel forces its own solid on and locks it. When the channel is unchecked, the solid
// is freed and takes its state from the other two inks of its group.
void CQSProfilerWindow::channelClicked(int ink)
{
    const InkBoxes boxes[6] = {{ui->cChannelCheckBox, ui->cSolidsCheckBox}, {ui->mChannelCheckBox, ui->mSolidsCheckBox},
                               {ui->yChannelCheckBox, ui->ySolidsCheckBox}, {ui->rChannelCheckBox, ui->rSolidsCheckBox},
                               {ui->gChannelCheckBox, ui->gSolidsCheckBox}, {ui->bChannelCheckBox, ui->bSolidsCheckBox}};
    // Finds the two other inks of the same group of three. For ink 4 (G) the group starts at 3, p
    // is 3 + (1 + 1) % 3 = 5 (B) and q is 3 + (1 + 2) % 3 = 3 (R).
    const int group = ink / 3 * 3;
    const InkBoxes &x = boxes[ink];
    const InkBoxes &p = boxes[group + (ink - group + 1) % 3];
    const InkBoxes &q = boxes[group + (ink - group + 2) % 3];
    if (x.channel->isChecked()) {
        x.solid->setChecked(true);
        x.solid->setEnabled(false);
        return;
    }
    // A solid that is on while its channel is off was chosen through the solids, which are
    // switched together within a group. The ink then keeps its solid on as well; a solid that is
    // on merely because its channel forces it does not count.
    x.solid->setChecked((!p.channel->isChecked() && p.solid->isChecked()) || (!q.channel->isChecked() && q.solid->isChecked()));
    x.solid->setEnabled(true);
}

// Solids are switched as a group of three: the clicked box passes its state to the other two.
void CQSProfilerWindow::solidClicked(int ink)
{
    QCheckBox *solids[6] = {ui->cSolidsCheckBox, ui->mSolidsCheckBox, ui->ySolidsCheckBox,
                            ui->rSolidsCheckBox, ui->gSolidsCheckBox, ui->bSolidsCheckBox};
    const int group = ink / 3 * 3;
    const bool on = solids[ink]->isChecked();
    for (int i = group; i < group + 3; ++i) {
        if (i != ink)
            solids[i]->setChecked(on);
    }
    // Switching off also clears solids that a checked channel requires, and channelClicked
    // restores them. With the C channel checked, clicking the M solid off clears all three; then C
    // gets its solid back, while M and Y stay off.
    if (!on) {
        for (int i = group; i < group + 3; ++i)
            channelClicked(i);
    }
}

void CQSProfilerWindow::kChannelCBClicked()
{
    // Black belongs to no group. Its solid simply copies the channel box and is locked while that
    // is checked.
    ui->kSolidsCheckBox->setChecked(ui->kChannelCheckBox->isChecked());
    ui->kSolidsCheckBox->setEnabled(!ui->kChannelCheckBox->isChecked());
}
void CQSProfilerWindow::cChannelCBClicked() { channelClicked(0); }
void CQSProfilerWindow::mChannelCBClicked() { channelClicked(1); }
void CQSProfilerWindow::yChannelCBClicked() { channelClicked(2); }
void CQSProfilerWindow::rChannelCBClicked() { channelClicked(3); }
void CQSProfilerWindow::gChannelCBClicked() { channelClicked(4); }
void CQSProfilerWindow::bChannelCBClicked() { channelClicked(5); }
void CQSProfilerWindow::cSolidCBClicked() { solidClicked(0); }
void CQSProfilerWindow::mSolidCBClicked() { solidClicked(1); }
void CQSProfilerWindow::ySolidCBClicked() { solidClicked(2); }
void CQSProfilerWindow::rSolidCBClicked() { solidClicked(3); }
void CQSProfilerWindow::gSolidCBClicked() { solidClicked(4); }
void CQSProfilerWindow::bSolidCBClicked() { solidClicked(5); }

// ---------------------------------------------------------------- storage

void CQSProfilerWindow::updateStartButton()
{
    // Start needs a loaded setting, a data file that exists and real folders. "Custom" storage
    // whose main location shows the placeholder does not count, nor does a ticked copy without a
    // folder. Methods that change one of these call this one afterwards.
    const bool customWithoutFolder = ui->storageSettingsCombobox->currentData().toString() == QLatin1String("Custom")
        && ui->mainStoragecomboBox->currentText() == kPlaceHolder;
    ui->startPushbutton->setEnabled(settingLoaded && isFile(dataPath()) && !customWithoutFolder
                                    && (!ui->saveCopyCheckBox->isChecked() || saveCopyPath != kPlaceHolder));
}

bool CQSProfilerWindow::storesNextToMeasurement()
{
    // The storage setting shown says where it stores by its own file, whatever place
    // the name sorts it to in the list; "Custom" leaves it to the main location.
    const int shown = ui->storageSettingsCombobox->currentIndex();
    const QString file = ui->storageSettingsCombobox->itemData(shown).toString();
    // "Custom", an empty selection or a storage file that is gone say nothing about the place, so
    // the main location's entry 1 decides.
    if (shown < 0 || file == QLatin1String("Custom") || !QFileInfo(file).isFile())
        return ui->mainStoragecomboBox->currentIndex() == 1;
    return ProfilerRules::storageLocationIndex(settingValue(file, QStringLiteral("MainStorageLocation"))) == 1;
}

bool CQSProfilerWindow::storageFolderReady(bool showMessages, const QString &name, StepOutcome *status)
{
    // Refused before the build, not discovered after it: no folder yet ("Next to
    // Measurement" before any data) must not become the root folder.
    QString problem;
    // The status is written before the checks and holds this value after a success too, so it
    // means something only when the method returns false.
    if (status)
        *status = StepOutcome::FileMissing;
    // A workflow's step refuses as the check before its run does, in the same words and
    // with the same status, whichever of the two finds the cause first.
    const OutputRefusal::Refusal refusal =
        workflowStepActive ? OutputRefusal::profile(name, storagePath) : OutputRefusal::Refusal();
    if (!refusal.isEmpty()) {
        problem = refusal.text;
        if (status)
            *status = refusal.status;
    } else if (storagePath.trimmed().isEmpty() || storagePath == kPlaceHolder) {
        problem = tr("There is no storage folder yet. Please choose the measurement data or another storage location.");
    } else if (!QFileInfo(storagePath).isDir() && storagePath != desktopFolder() && !workflowStepActive) {
        // A desktop that was never made is made, and so is the folder a workflow names
        // for its profile (a link's folder lies inside the working folder by then); any
        // other folder is the user's to choose.
        problem = tr("The storage folder %1 does not exist. Please choose another storage location.").arg(storagePath);
    } else {
        // Found before the build, not after it: a folder that takes no new file (no
        // right to write, a read-only or virtual file system such as /proc) is refused
        // by the rule an unattended run checks before it measures.
        const QString why = OutputFolder::prepare(storagePath, model && model->dataCenter ? model->dataCenter->workingFolder : QString());
        if (!why.isEmpty() && !QFileInfo(storagePath).isDir())
            problem = tr("The storage folder %1 does not exist. Please choose another storage location.").arg(storagePath)
                      + QLatin1Char(' ') + why;
        else if (!why.isEmpty())
            problem = tr("The storage folder %1 cannot be written to (%2). Please choose another storage location.")
                          .arg(storagePath, why);
    }
    if (problem.isEmpty())
        return true;
    // A command-line run has nobody to ask: the reason always goes to stderr.
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        std::fflush(stderr);
    } else if (showMessages) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"), problem, QMessageBox::Ok, this);
        box.exec();
    }
    showStatus(problem);
    return false;
}

// Makes the program's own storage folder when it is chosen. A failure is only shown;
// storageFolderReady tests the folder again before a build and refuses it there.
void CQSProfilerWindow::makeOwnFolder(const QString &folder)
{
    const QString problem = OutputFolder::make(folder, model && model->dataCenter ? model->dataCenter->workingFolder : QString());
    if (problem.isEmpty())
        return;
    if (model && model->commandLineMode) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    showStatus(problem);
}

void CQSProfilerWindow::applyDefaultStorageSetting()
{
    QComboBox *settings = ui->storageSettingsCombobox;
    if (settings->count() < 2) // "Custom" alone: the desktop stays
        return;
    // setCurrentIndex does not emit activated, so the slot that applies the setting's locations is
    // called directly.
    settings->setCurrentIndex(0);
    storageSettingComboActivated(0);
}

// Codes from 0 on are positions in the list. The colour folder has the code -1 and stands at the
// end, so it is looked up by its data.
void CQSProfilerWindow::showLocation(QComboBox *combo, int location)
{
    combo->setCurrentIndex(location < 0 ? combo->findData(-1) : location);
}

// The reverse of showLocation. A combo with nothing selected reads as -1, the same as the colour
// folder.
int CQSProfilerWindow::shownLocation(const QComboBox *combo)
{
    const int shown = combo->currentIndex();
    return shown >= 0 ? combo->itemData(shown).toInt() : -1;
}

// Applies a location code: sets storagePath, shows the storage setting that fits or "Custom", and
// moves the copy elsewhere if it stood at the same location. Codes 0 to 4 are list positions, and
// -1 is the colour folder.
void CQSProfilerWindow::mainStorageComboBoxActivated(int index)
{
    const QString working = model && model->dataCenter ? model->dataCenter->workingFolder : QString();
    // Shows the first storage setting whose path contains the word. If there is none the combo
    // keeps what it shows.
    auto selectStorageSetting = [this](const QString &word) {
        for (int i = 0; i < ui->storageSettingsCombobox->count(); ++i) {
            if (ui->storageSettingsCombobox->itemData(i).toString().contains(word)) {
                ui->storageSettingsCombobox->setCurrentIndex(i);
                return;
            }
        }
    };
    const int customEntry = ui->storageSettingsCombobox->count() - 1;
    switch (index) {
    case 0:
        storagePath = working + QStringLiteral("/Data/Tool/Profiler");
        makeOwnFolder(storagePath);
        ui->storageSettingsCombobox->setCurrentIndex(customEntry);
        break;
    case 1: {
        const bool handedOver = model && model->dataCenter && !model->dataCenter->profilerInputFile.isEmpty();
        // Data handed over are read from a private copy, so "next to" uses the folder of the
        // measurement itself. A DeviceLink's destination is a profile, and the folder of that file
        // counts.
        storagePath = !handedOver || profileType == QLatin1String("DeviceLink") ? folderOf(dataPath()) : inputFolder;
        selectStorageSetting(QStringLiteral("NextToMeasurement"));
        break;
    }
    case 2:
        storagePath = desktopFolder();
        selectStorageSetting(QStringLiteral("Desktop"));
        break;
    case 3:
        // Entry 3 has no folder of its own: its text is the path. It starts as the placeholder and
        // holds the chosen folder after the dialog of entry 4, so picking it later brings that
        // folder back.
        storagePath = ui->mainStoragecomboBox->currentText();
        ui->storageSettingsCombobox->setCurrentIndex(customEntry);
        break;
    case 4:
        comboSelectionClicked(QStringLiteral("main"));
        ui->mainStoragecomboBox->setItemText(3, storagePath);
        ui->mainStoragecomboBox->setCurrentIndex(3);
        ui->storageSettingsCombobox->setCurrentIndex(customEntry);
        break;
    case -1:
        storagePath = colorDirectory;
        ui->storageSettingsCombobox->setCurrentIndex(-1);
        break;
    default:
        break;
    }
    // Greys out in the copy list the fixed location, 0 to 2, that the profile itself now uses, and
    // enables the rest. Entries 3 and 4 stay enabled, since their folders are not fixed.
    if (auto *items = qobject_cast<QStandardItemModel *>(ui->saveCopyComboBox->model())) {
        for (int i = 0; i < items->rowCount(); ++i)
            items->item(i)->setEnabled(!(i == index && index >= 0 && index <= 2));
    }
    // The copy showed the same location, so it moves on. With the main location set to 1 the copy
    // goes to 2, and its slot is called to take the path. From 3 or 4 it goes to the colour
    // folder.
    if (shownLocation(ui->saveCopyComboBox) == index) {
        if (index > 2) {
            showLocation(ui->saveCopyComboBox, -1);
            saveCopyPath = colorDirectory;
        } else {
            ui->saveCopyComboBox->setCurrentIndex(index + 1);
            saveCopyComboBoxActivated(index + 1);
        }
    }
    updateStartButton();
}

// Works like the main slot, but for saveCopyPath, and leaves the storage setting shown as it is;
// saveCopyCheckBoxChanged takes care of that.
void CQSProfilerWindow::saveCopyComboBoxActivated(int index)
{
    switch (index) {
    case 0:
        saveCopyPath = (model && model->dataCenter ? model->dataCenter->workingFolder : QString()) + QStringLiteral("/Data/Tool/Profiler");
        makeOwnFolder(saveCopyPath);
        break;
    case 1: {
        const bool handedOver = model && model->dataCenter && !model->dataCenter->profilerInputFile.isEmpty();
        saveCopyPath = !handedOver || profileType == QLatin1String("DeviceLink") ? folderOf(dataPath()) : inputFolder;
        break;
    }
    case 2:
        saveCopyPath = desktopFolder();
        break;
    case 3:
        saveCopyPath = ui->saveCopyComboBox->currentText();
        break;
    case 4:
        comboSelectionClicked(QStringLiteral("copy"));
        ui->saveCopyComboBox->setItemText(3, saveCopyPath);
        ui->saveCopyComboBox->setCurrentIndex(3);
        break;
    case -1:
        saveCopyPath = colorDirectory;
        break;
    default:
        break;
    }
    updateStartButton();
}

void CQSProfilerWindow::saveCopyCheckBoxChanged(int)
{
    if (ui->saveCopyCheckBox->isChecked()) {
        ui->saveCopyComboBox->setEnabled(true);
        // While the box was off saveCopyPath held the placeholder, so the path is worked out anew
        // from the location the combo shows.
        saveCopyComboBoxActivated(shownLocation(ui->saveCopyComboBox));
        // A copy ticked by hand no longer matches a storage setting, so "Custom" is shown.
        // storageSettingComboActivated runs through here too and selects its own entry again
        // afterwards.
        ui->storageSettingsCombobox->setCurrentIndex(ui->storageSettingsCombobox->count() - 1);
        const int main = ui->mainStoragecomboBox->currentIndex();
        if (auto *items = qobject_cast<QStandardItemModel *>(ui->saveCopyComboBox->model())) {
            for (int i = 0; i < items->rowCount(); ++i)
                items->item(i)->setEnabled(!(i == main && main >= 0 && main <= 2));
        }
    } else {
        ui->saveCopyComboBox->setEnabled(false);
        // copyWanted and updateStartButton compare with this value, so it must go back to the
        // placeholder together with the box.
        saveCopyPath = kPlaceHolder;
        ui->saveCopyComboBox->setCurrentIndex(3);
    }
    updateStartButton();
}

// Applies a storage setting file: its main location first, then the copy, whose box is ticked or
// cleared depending on whether SaveCopyTo has a value. "Custom" has no file and changes nothing.
void CQSProfilerWindow::storageSettingComboActivated(int index)
{
    const QString file = ui->storageSettingsCombobox->itemData(index).toString();
    if (file == QLatin1String("Custom") || !model || !model->dataCenter)
        return;
    (void)model->dataCenter->setXmlFileName(file); // always 0
    const QString main = model->dataCenter->xmlValue(QStringLiteral("MainStorageLocation"), QStringLiteral("Data"));
    const QString copy = model->dataCenter->xmlValue(QStringLiteral("SaveCopyTo"), QStringLiteral("Data"));
    const int mainIndex = ProfilerRules::storageLocationIndex(main);
    showLocation(ui->mainStoragecomboBox, mainIndex);
    // Showing the location does not run the slot, so it is called for the path. The slot may also
    // choose another storage entry, "Custom" among them.
    mainStorageComboBoxActivated(mainIndex);
    if (!copy.isEmpty()) {
        {
            // With its signals blocked, a box that changes does not run the slot by itself; the
            // direct call that follows runs it whether or not the box was ticked before.
            QSignalBlocker blocker(ui->saveCopyCheckBox);
            ui->saveCopyCheckBox->setChecked(true);
        }
        saveCopyCheckBoxChanged(Qt::Checked);
        showLocation(ui->saveCopyComboBox, ProfilerRules::storageLocationIndex(copy));
        // Run again now that the combo shows the setting's copy location: this time its path is
        // taken. Both runs put the storage combo on "Custom", so the chosen entry is restored
        // right after.
        saveCopyCheckBoxChanged(Qt::Checked);
        ui->storageSettingsCombobox->setCurrentIndex(index);
    } else if (ui->saveCopyCheckBox->isChecked()) {
        {
            QSignalBlocker blocker(ui->saveCopyCheckBox);
            ui->saveCopyCheckBox->setChecked(false);
        }
        saveCopyCheckBoxChanged(Qt::Unchecked);
        saveCopyPath = kPlaceHolder;
        ui->saveCopyComboBox->setCurrentIndex(3);
    }
    updateStartButton();
}

// ---------------------------------------------------------------- advanced tab

namespace {
const QString kGrey = QStringLiteral("color: rgb(230,230,230);");
const QString kBlack = QStringLiteral("color: rgb(0,0,0);");
// Cuts towards zero, so "59.9" gives 59. Text that is no number, or a missing value, gives 0.
int truncated(const QString &text)
{
    return int(text.toFloat());
}
} // namespace

// The Advanced tab where the setting has advanced parameters; elsewhere it has no
// title, is disabled and is hidden rather than shown as a blank tab.
void CQSProfilerWindow::showAdvancedTab(bool shown)
{
    ui->mainTabwidget->setTabText(1, shown ? tr("Advanced") : QString());
    ui->mainTabwidget->setTabEnabled(1, shown);
    ui->mainTabwidget->setTabVisible(1, shown);
}

void CQSProfilerWindow::setupAdvancedTab()
{
    // The values set here would otherwise count as edits by the person, since the controls are
    // connected to markSettingCustom further down.
    markCustomOnChange = false;
    showAdvancedTab(false);
    advancedApplied = false;
    if (model && model->dataCenter)
        model->dataCenter->lastSettingFile.clear();
    ui->selSCCAButton->setEnabled(false);
    ui->optimizationComboBox->addItem(tr("automatic"), QStringLiteral("automatic"));
    ui->optimizationComboBox->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(ui->whiteLSpinBox), static_cast<QWidget *>(ui->whiteASpinBox),
                       static_cast<QWidget *>(ui->whiteBSpinBox), static_cast<QWidget *>(ui->removeProfilerSettingPushButton),
                       static_cast<QWidget *>(ui->addProfilerSettingPushButton)})
        w->setEnabled(false);
    const QString resources = model ? model->resourcesPath : QString();
    ui->colGenImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/ProfilerSubsetting_ColorGeneration-4C.png")));
    ui->mappingImageLabel->setPixmap(QPixmap(resources + QStringLiteral("/ProfilerSubsetting_Mapping.png")));
    const QString bold = QStringLiteral("font-weight: bold;");
    for (QLabel *label : {ui->measDataTitle, ui->profileFileTitle, ui->colorGenLabel, ui->blkPointLabel, ui->totalInkLabel,
                          ui->mappingLabel, ui->perceptualTableLabel, ui->saturationTableLabel, ui->sccaFileLabel})
        label->setStyleSheet(bold);
    // Given its view as parent, a scene is deleted with it. The background pictures added below
    // stay for the window's life; setBlackMarkers swaps only the markers above them.
    for (QGraphicsView *view : {ui->blkStartView, ui->blkWidthView, ui->gcrStrengthView, ui->vividBrightScn_1, ui->vividBrightScn_2})
        view->setScene(new QGraphicsScene(view));
    ui->blkStartView->scene()->addPixmap(QPixmap(resources + QStringLiteral("/BlackGen_BlackStart_Background.png")));
    ui->blkWidthView->scene()->addPixmap(QPixmap(resources + QStringLiteral("/BlackGen_BlackWidth_Background.png")));
    ui->vividBrightScn_1->scene()->addPixmap(QPixmap(resources + QStringLiteral("/VividBright.png")));
    ui->vividBrightScn_2->scene()->addPixmap(QPixmap(resources + QStringLiteral("/VividBright.png")));
    ui->vividBrightScn_1->setStyleSheet(QStringLiteral("border: 0px"));
    ui->vividBrightScn_2->setStyleSheet(QStringLiteral("border: 0px"));

    connect(ui->selSCCAButton, &QPushButton::clicked, this, &CQSProfilerWindow::actionSetSCCAReference);
    connect(ui->okButton, &QPushButton::clicked, this, &CQSProfilerWindow::okButtonClicked);
    connect(ui->blackpointComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CQSProfilerWindow::blackpointCBChanged);
    connect(ui->tacComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CQSProfilerWindow::tacCBChanged);
    for (QSpinBox *box : {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CQSProfilerWindow::cmykSpinBoxChanged);
    connect(ui->startSlider, &QSlider::valueChanged, this, &CQSProfilerWindow::startSliderChanged);
    connect(ui->startSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &CQSProfilerWindow::startSpinBoxChanged);
    connect(ui->percPureGrayCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::percPureGrayCBClicked);
    connect(ui->satPureGrayCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::satPureGrayCBClicked);
    // The -1 leaves the black start view alone, so only the width marker is drawn again.
    connect(ui->widthSlider, &QSlider::valueChanged, this, [this](int v) {
        markSettingCustom();
        setBlackMarkers(-1, v);
    });
    connect(ui->strengthSlider, &QSlider::valueChanged, this, &CQSProfilerWindow::strengthSliderChanged);
    connect(ui->sccaCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::sccaCheckBoxClicked);
    connect(ui->whitePointCheckBox, &QCheckBox::clicked, this, &CQSProfilerWindow::whitePointCheckBoxClicked);
    connect(ui->percGamutComboBox, QOverload<int>::of(&QComboBox::activated), this, &CQSProfilerWindow::percGamutComboBoxChanged);
    connect(ui->satGamutComboBox, QOverload<int>::of(&QComboBox::activated), this, &CQSProfilerWindow::satGamutComboBoxChanged);
    // Spin boxes and sliders that move together.
    const QPair<QSpinBox *, QSlider *> tied[] = {{ui->widthSpinBox, ui->widthSlider}, {ui->strengthSpinBox, ui->strengthSlider},
                                                 {ui->percStrengthSpinBox, ui->percStrengthSlider}, {ui->percVividSpinBox, ui->percVividSlider},
                                                 {ui->percLightnessSpinBox, ui->percLightnessSlider}, {ui->satStrengthSpinBox, ui->satStrengthSlider},
                                                 {ui->satVividSpinBox, ui->satVividSlider}, {ui->satLightnessSpinBox, ui->satLightnessSlider}};
    // Each pair is connected both ways. valueChanged is emitted only for a real change, so the
    // echo ends after one round.
    for (const auto &pair : tied) {
        connect(pair.first, QOverload<int>::of(&QSpinBox::valueChanged), pair.second, &QSlider::setValue);
        connect(pair.second, &QSlider::valueChanged, pair.first, &QSpinBox::setValue);
    }
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(ui->percPureBlackCheckBox), static_cast<QAbstractButton *>(ui->satPureBlackCheckBox),
                               static_cast<QAbstractButton *>(ui->optimizationCheckBox)})
        connect(b, &QAbstractButton::clicked, this, &CQSProfilerWindow::markSettingCustom);
    for (QComboBox *c : {ui->profSizeComboBox, ui->profVersionComboBox})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &CQSProfilerWindow::markSettingCustom);
    // These signals are emitted when code sets a value too, not just for edits by hand. The slot's
    // own test of markCustomOnChange is what keeps a loaded setting from being marked as changed.
    for (QSpinBox *s : {ui->percStrengthSpinBox, ui->percVividSpinBox, ui->percLightnessSpinBox, ui->satStrengthSpinBox,
                        ui->satVividSpinBox, ui->satLightnessSpinBox, ui->tacSpinBox})
        connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, &CQSProfilerWindow::markSettingCustom);
    connect(ui->advDestinationPushButton, &QPushButton::clicked, this, &CQSProfilerWindow::destinationButtonClicked);
    connect(ui->advProfSettingComboBox, QOverload<int>::of(&QComboBox::activated), this, &CQSProfilerWindow::advProfSettingCBActivated);
    connect(ui->advProfSettingComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &CQSProfilerWindow::advProfSettingCBChanged);
    connect(ui->removeProfilerSettingPushButton, &QPushButton::clicked, this, &CQSProfilerWindow::removeProfilerSettingButtonClicked);
    connect(ui->addProfilerSettingPushButton, &QPushButton::clicked, this, &CQSProfilerWindow::addProfilerSettingButtonClicked);
    // The position is stored as item data, which collectAdvancedValues reads back as the mode
    // number.
    for (int i = 0; i < ui->blackpointComboBox->count(); ++i)
        ui->blackpointComboBox->setItemData(i, i);
    for (int i = 0; i < ui->tacComboBox->count(); ++i)
        ui->tacComboBox->setItemData(i, i);
    sccaReferencePath.clear();
    // -1 marks the white as unknown and has to be set before resetAdvancedDefaults, which calls
    // showMeasurementPaperWhite and would otherwise show whatever the array holds.
    paperWhite[0] = paperWhite[1] = paperWhite[2] = -1;
    resetAdvancedDefaults();
    blackpointCBChanged(0);
}

// Draws new markers in the black start and black width views. A negative value leaves that view as
// it is, so one slider can be moved without touching the other picture.
void CQSProfilerWindow::setBlackMarkers(int startValue, int widthValue)
{
    auto place = [this](QGraphicsView *view, QGraphicsItem *marker) {
        QGraphicsScene *scene = view->scene();
        for (QGraphicsItem *item : scene->items()) {
            // Markers carry -1 under the data key 256. By that the earlier marker is found, taken
            // out and deleted, while the background picture, which has no such data, stays.
            // addItem then makes the scene the owner of the new marker.
            if (item->data(256).toInt() == -1 && item->data(256).isValid()) {
                scene->removeItem(item);
                delete item;
            }
        }
        marker->setData(256, -1);
        marker->setZValue(1);
        scene->addItem(marker);
        scene->update();
    };
    if (startValue >= 0)
        place(ui->blkStartView, new BlackStartArrow(model, startValue));
    if (widthValue >= 0)
        place(ui->blkWidthView, new BlackWidthArrow(model, widthValue));
}

// Puts the Advanced controls and their stored values into a known state. Both readers call it
// first, so that nothing of the setting before shows through where a reader sets no value.
void CQSProfilerWindow::resetAdvancedDefaults()
{
    ui->blackpointComboBox->setCurrentIndex(0);
    ui->tacComboBox->setCurrentIndex(0);
    for (QSpinBox *box : {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox, ui->tacSpinBox}) {
        box->setStyleSheet(kGrey);
        box->setEnabled(false);
    }
    ui->colorGenGroupbox->setStyleSheet(QStringLiteral("QGroupBox{border:0}"));
    for (QSpinBox *box : {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox})
        box->setValue(100);
    // 400 is four inks at 100 each. The maximum is raised before the value, because a spin box
    // cuts a value down to its current maximum.
    ui->tacSpinBox->setMaximum(400);
    ui->tacSpinBox->setValue(400);
    ui->startSpinBox->setValue(0);
    // The slider runs against the spin box, slider = 100 - start, so a black start of 0 puts it at
    // 100.
    ui->startSlider->setValue(100);
    ui->widthSpinBox->setValue(100);
    ui->strengthSpinBox->setValue(50);
    setBlackMarkers(100, 100);
    strengthSliderChanged(50);
    ui->optimizationCheckBox->setChecked(false);
    for (QComboBox *gamut : {ui->percGamutComboBox, ui->satGamutComboBox}) {
        gamut->setCurrentIndex(0);
        if (gamut->count() > 3)
            gamut->removeItem(3);
    }
    for (QSpinBox *box : {ui->percVividSpinBox, ui->percLightnessSpinBox, ui->satVividSpinBox, ui->satLightnessSpinBox})
        box->setValue(0);
    for (QCheckBox *box : {ui->percPureBlackCheckBox, ui->percPureGrayCheckBox, ui->satPureBlackCheckBox, ui->satPureGrayCheckBox}) {
        box->setChecked(false);
        box->setEnabled(true);
    }
    ui->profSizeComboBox->setCurrentIndex(1);
    ui->profVersionComboBox->setCurrentIndex(0);
    // Drops the strengths remembered from the last setting, and the fixed black generation "3.0"
    // of a UCR setting, which collectAdvancedValues would keep.
    advancedValues = AdvancedValues();
    ui->sccaCheckBox->setChecked(false);
    ui->sccaFileLabel->clear();
    showMeasurementPaperWhite();
    ui->percStrengthSpinBox->setValue(100);
    ui->satStrengthSpinBox->setValue(100);
}

// Reads the gamut mapping of one table, perceptual or saturation, into its controls. The same key
// endings serve both; the prefix chooses the table.
void CQSProfilerWindow::readGamutTable(bool saturation, bool rgb)
{
    const QByteArray prefix = saturation ? "Saturation" : "Perceptual";
    auto key = [&](const char *rest) { return ProfilerRules::parameter(parameters, (prefix + rest).constData()); };
    const QString c1 = key("Compression");
    const QString c2 = key("Compression2");
    // The two compression keys together give the entry in the gamut combo. 30 stands for entry 1,
    // where RGB settings need it in both keys; 14 with 16 is entry 2; other values show entry 0.
    int method = 0;
    if (rgb ? (c1 == QLatin1String("30") && c2 == QLatin1String("30")) : c1 == QLatin1String("30"))
        method = 1;
    else if (c1 == QLatin1String("14") && c2 == QLatin1String("16"))
        method = 2;
    QComboBox *gamut = saturation ? ui->satGamutComboBox : ui->percGamutComboBox;
    gamut->setCurrentIndex(method);
    const QString mf = key("CompressionMergeFactor");
    QString x = QStringLiteral("0");
    QString &mergeFactor = saturation ? advancedValues.saturationMergeFactor : advancedValues.perceptualMergeFactor;
    QString &oba = saturation ? advancedValues.saturationObaStrength : advancedValues.perceptualObaStrength;
    // x is what the strength box lacks to 100. For method 1 it is the merge factor itself: 25
    // shows a strength of 75. For method 2 it is 100 minus the factor: 60 gives 40 and shows 60.
    // Where method 2 has no factor the default for the paper is used.
    if (method == 1) {
        x = mf;
        mergeFactor = mf;
    } else if (method == 2) {
        const double value = mf.isEmpty() ? 100.0 - std::round(double(defaultMergeFactor())) : 100.0 - mf.toDouble();
        x = QString::number(value, 'g', 6);
        oba = mf;
    }
    (saturation ? ui->satStrengthSpinBox : ui->percStrengthSpinBox)->setValue(100 - truncated(x));
    (saturation ? ui->satVividSpinBox : ui->percVividSpinBox)->setValue(truncated(key("ChromaCompression")));
    (saturation ? ui->satLightnessSpinBox : ui->percLightnessSpinBox)->setValue(truncated(key("LightnessCorrection")));
    // Exceptions is a sum of flags, 1 for pure black and 4 for pure grey, so 5 ticks both boxes.
    // collectAdvancedValues uses the same two numbers.
    const int exceptions = key("Exceptions").toInt();
    (saturation ? ui->satPureBlackCheckBox : ui->percPureBlackCheckBox)->setChecked(exceptions & 1);
    (saturation ? ui->satPureGrayCheckBox : ui->percPureGrayCheckBox)->setChecked(exceptions & 4);
}

void CQSProfilerWindow::readAdvancedParametersCmyk()
{
    resetAdvancedDefaults();
    ui->genWidget->show();
    ui->genLine->show();
    ui->sccaCheckBox->setEnabled(true);
    ui->selSCCAButton->show();
    ui->tacComboBox->setEnabled(true);
    const QString type = ProfilerRules::parameter(parameters, "VKPROFILERSETTINGSTYPE");
    // Fades a frame and disables it below full opacity. Qt deletes the effect set before, so
    // repeated calls leave none behind.
    auto setOpacity = [](QWidget *frame, qreal opacity) {
        auto *effect = new QGraphicsOpacityEffect(frame);
        effect->setOpacity(opacity);
        frame->setGraphicsEffect(effect);
        frame->setEnabled(opacity >= 1.0);
    };
    // The type word decides which black controls apply. With MinimizeInks or MulticolorCMY all
    // three frames are faded, with UCR just the GCR strength, and otherwise all are in use.
    if (type.contains(QLatin1String("MinimizeInks")) || type.contains(QLatin1String("MulticolorCMY"))) {
        for (QWidget *f : {ui->BlackStartFrame, ui->BlackWidthFrame, ui->GCRFrame})
            setOpacity(f, 0.4);
        ui->kSpinBox->setMinimum(0);
        ui->startSpinBox->setMaximum(100);
        ui->colorGenGroupbox->setEnabled(!type.contains(QLatin1String("MulticolorCMY")));
    } else if (type.contains(QLatin1String("UCR"))) {
        setOpacity(ui->BlackStartFrame, 1.0);
        setOpacity(ui->BlackWidthFrame, 1.0);
        setOpacity(ui->GCRFrame, 0.4);
        ui->kSpinBox->setMinimum(0);
        // A fixed value that does not come from the strength slider. collectAdvancedValues
        // recognises it and leaves it as it is.
        advancedValues.blackGeneration = QStringLiteral("3.0");
    } else {
        for (QWidget *f : {ui->BlackStartFrame, ui->BlackWidthFrame, ui->GCRFrame})
            setOpacity(f, 1.0);
        ui->kSpinBox->setMinimum(1);
        ui->startSpinBox->setMaximum(99);
        ui->colorGenGroupbox->setEnabled(true);
    }
    // InkMax has three forms: "Auto", four limits, or four limits and a word, as in "100 100 100
    // 90 Lock". They give entries 0 to 4 of the black point combo: automatic, AutoCMY, BalanceCMY,
    // plain limits, Lock. collectAdvancedValues writes the same forms back.
    const QStringList inkMax = ProfilerRules::parameter(parameters, "InkMax").split(QLatin1Char(' '));
    const QString total = ProfilerRules::parameter(parameters, "InkTotal");
    float sum = 0;
    QSpinBox *cmyk[4] = {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox};
    if (inkMax.size() == 1 && inkMax.first() == QLatin1String("Auto")) {
        ui->blackpointComboBox->setCurrentIndex(0);
        for (QSpinBox *b : cmyk)
            b->setEnabled(false);
        ui->tacSpinBox->setValue(400);
        ui->tacSpinBox->setEnabled(false);
        sum = 400;
    } else if (inkMax.size() == 4 || inkMax.size() == 5) {
        if (inkMax.size() == 4)
            ui->blackpointComboBox->setCurrentIndex(3);
        for (int i = 0; i < 4; ++i)
            cmyk[i]->setValue(truncated(inkMax.at(i)));
        float values = 0;
        for (int i = 0; i < 4; ++i)
            values += inkMax.at(i).toFloat();
        if (inkMax.size() == 4) {
            for (QSpinBox *b : cmyk)
                b->setEnabled(true);
            sum = values;
            ui->tacSpinBox->setValue(int(sum));
            ui->tacSpinBox->setEnabled(false);
        } else {
            const QString mode = inkMax.at(4);
            if (mode.contains(QLatin1String("AutoCMY")) || mode.contains(QLatin1String("BalanceCMY"))) {
                const bool balance = mode.contains(QLatin1String("BalanceCMY"));
                ui->blackpointComboBox->setCurrentIndex(balance ? 2 : 1);
                sum = values;
                ui->tacSpinBox->setValue(int(sum));
                ui->tacSpinBox->setEnabled(balance);
            } else if (mode.contains(QLatin1String("Lock"))) {
                ui->blackpointComboBox->setCurrentIndex(4);
                for (QSpinBox *b : cmyk)
                    b->setEnabled(true);
                ui->tacComboBox->setEnabled(false);
                sum = values;
                ui->tacSpinBox->setValue(int(sum));
                ui->tacSpinBox->setEnabled(false);
            }
        }
    } else {
        const QString text = tr("Profiler Setting File is corrupted");
        ui->infoLabel->setText(text);
        ui->subInfoLabel->setText(text);
        ui->mainTabwidget->setCurrentIndex(0);
        showAdvancedTab(false);
        return;
    }
    if (total == QLatin1String("Auto")) {
        ui->tacComboBox->setCurrentIndex(0);
    } else {
        ui->tacComboBox->setCurrentIndex(1);
        ui->tacSpinBox->setEnabled(true);
    }
    if (sum > total.toFloat())
        ui->tacSpinBox->setValue(truncated(total));
    ui->startSpinBox->setValue(truncated(ProfilerRules::parameter(parameters, "BlackStart")));
    ui->widthSpinBox->setValue(truncated(ProfilerRules::parameter(parameters, "BlackWidth")));
    // Shifts the key's range to the slider's: -1.5 gives (-1.5 + 2) * 100 = 50.
    // collectAdvancedValues goes back with 50 / 100 - 2 = -1.50.
    ui->strengthSpinBox->setValue(int((ProfilerRules::parameter(parameters, "BlackGeneration").toFloat() + 2.0f) * 100.0f));
    ui->optimizationCheckBox->setChecked(ProfilerRules::parameter(parameters, "MeasurementCorrection").toInt() > 0);
    const QString size = ProfilerRules::parameter(parameters, "ProfileSize");
    // Sizes other than 0 and 3 show the middle entry, which is written back as 2.
    ui->profSizeComboBox->setCurrentIndex(size == QLatin1String("0") ? 0 : size == QLatin1String("3") ? 2 : 1);
    ui->profVersionComboBox->setCurrentIndex(ProfilerRules::parameter(parameters, "ProfileFormat") == QLatin1String("4") ? 1 : 0);
    readGamutTable(false, false);
    readGamutTable(true, false);
}

void CQSProfilerWindow::readAdvancedParametersRgb()
{
    // RGB data have no ink limits and no black generation, so those controls are hidden. The
    // remaining keys are read as for CMYK, with the stricter compression test of readGamutTable.
    resetAdvancedDefaults();
    ui->genWidget->hide();
    ui->genLine->hide();
    ui->sccaCheckBox->setEnabled(false);
    ui->sccaFileLabel->clear();
    ui->selSCCAButton->hide();
    ui->optimizationCheckBox->setChecked(ProfilerRules::parameter(parameters, "MeasurementCorrection").toInt() > 0);
    const QString size = ProfilerRules::parameter(parameters, "ProfileSize");
    ui->profSizeComboBox->setCurrentIndex(size == QLatin1String("0") ? 0 : size == QLatin1String("3") ? 2 : 1);
    ui->profVersionComboBox->setCurrentIndex(ProfilerRules::parameter(parameters, "ProfileFormat") == QLatin1String("4") ? 1 : 0);
    readGamutTable(false, true);
    readGamutTable(true, true);
}

// Turns the Advanced controls into the parameter texts that writeAdvancedParameters stores. It
// changes no control and no library parameter, so it can run after each load as well as on OK.
void CQSProfilerWindow::collectAdvancedValues()
{
    AdvancedValues &v = advancedValues;
    const int mode = ui->blackpointComboBox->currentData().toInt();
    if (mode == 0) {
        v.inkMax = QStringLiteral("Auto");
    } else {
        // Limits of 100, 100, 100 and 90 in mode 2 give "100 100 100 90 BalanceCMY". Mode 3 adds
        // no word; that is how the reader tells plain limits from the others.
        v.inkMax = QStringLiteral("%1 %2 %3 %4").arg(ui->cSpinBox->value()).arg(ui->mSpinBox->value()).arg(ui->ySpinBox->value()).arg(ui->kSpinBox->value());
        if (mode == 1)
            v.inkMax += QStringLiteral(" AutoCMY");
        else if (mode == 2)
            v.inkMax += QStringLiteral(" BalanceCMY");
        else if (mode == 4)
            v.inkMax += QStringLiteral(" Lock");
    }
    v.inkTotal = ui->tacComboBox->currentData().toInt() == 0 ? QStringLiteral("Auto") : QString::number(ui->tacSpinBox->value());
    v.blackStart = QString::number(ui->startSpinBox->value());
    v.blackWidth = QString::number(ui->widthSpinBox->value());
    // "3.0" comes from a UCR setting and must survive, as the strength slider does not describe
    // it.
    if (v.blackGeneration != QLatin1String("3.0"))
        v.blackGeneration = QString::number(ui->strengthSpinBox->value() / 100.0 - 2.0, 'f', 2);
    v.measurementCorrection = ui->optimizationCheckBox->isChecked() ? QStringLiteral("7") : QStringLiteral("0");
    const int size = ui->profSizeComboBox->currentIndex();
    v.profileSize = size == 0 ? QStringLiteral("0") : size == 2 ? QStringLiteral("3") : QStringLiteral("2");
    v.profileFormat = ui->profVersionComboBox->currentIndex() == 1 ? QStringLiteral("4") : QStringLiteral("2");
    // The reverse of readGamutTable's strengths: a strength of 75 is written as the merge factor
    // 75 for method 2 and as 25 for the other two.
    auto table = [](int method, int strength, QString &c1, QString &c2, QString &mf) {
        c1 = method == 1 ? QStringLiteral("30") : QStringLiteral("14");
        c2 = method == 1 ? QStringLiteral("14") : method == 2 ? QStringLiteral("16") : QStringLiteral("10");
        mf = QString::number(method == 2 ? strength : 100 - strength);
    };
    table(ui->percGamutComboBox->currentIndex(), ui->percStrengthSpinBox->value(), v.perceptualCompression,
          v.perceptualCompression2, v.perceptualMergeFactor);
    table(ui->satGamutComboBox->currentIndex(), ui->satStrengthSpinBox->value(), v.saturationCompression,
          v.saturationCompression2, v.saturationMergeFactor);
    v.perceptualGrayCorrection.clear();
    v.saturationGrayCorrection.clear();
    v.perceptualChromaCompression = QString::number(ui->percVividSpinBox->value());
    v.perceptualLightnessCorrection = QString::number(ui->percLightnessSpinBox->value());
    v.saturationChromaCompression = QString::number(ui->satVividSpinBox->value());
    v.saturationLightnessCorrection = QString::number(ui->satLightnessSpinBox->value());
    v.perceptualPureBlack = ui->percPureBlackCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    v.perceptualPureGray = ui->percPureGrayCheckBox->isChecked() ? QStringLiteral("4") : QStringLiteral("0");
    v.saturationPureBlack = ui->satPureBlackCheckBox->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    v.saturationPureGray = ui->satPureGrayCheckBox->isChecked() ? QStringLiteral("4") : QStringLiteral("0");
    v.whiteXyzCorrection.clear();
    v.measurementScaling.clear();
    const double box[3] = {ui->whiteLSpinBox->value(), ui->whiteASpinBox->value(), ui->whiteBSpinBox->value()};
    // A white that differs from the measured one by 0.01 or more in one of its values was changed
    // by the person or by a reference. It is then written as a Lab correction together with a
    // measurement scaling; otherwise both texts stay empty and ask for nothing.
    if (std::fabs(paperWhite[0] - box[0]) >= 0.01 || std::fabs(paperWhite[1] - box[1]) >= 0.01
        || std::fabs(paperWhite[2] - box[2]) >= 0.01) {
        v.whiteXyzCorrection = QStringLiteral("%1 %2 %3 Lab").arg(QString::number(box[0], 'g', 6), QString::number(box[1], 'g', 6),
                                                                  QString::number(box[2], 'g', 6));
        v.measurementScaling = QStringLiteral("ISO15339");
    }
}

int CQSProfilerWindow::writeAdvancedParameters(bool saveToTempFile)
{
    if (!parameters)
        return vkpErrorInvalidHandle;
    // The path is filled only when the values are to be saved as a setting. A build passes false
    // and gives an empty path, as it needs the values just in the parameter object.
    const QString temp = saveToTempFile && model && model->dataCenter
        ? model->dataCenter->tempPath() + QStringLiteral("/tempProfiler.txt") : QString();
    return ProfilerRules::writeAdvancedParameters(parameters, advancedValues, temp);
}

void CQSProfilerWindow::enterAdvancedTab()
{
    struct Table
    {
        QComboBox *gamut;
        QSpinBox *strength;
        QString *oba;
    };
    for (const Table &t : {Table{ui->percGamutComboBox, ui->percStrengthSpinBox, &advancedValues.perceptualObaStrength},
                           Table{ui->satGamutComboBox, ui->satStrengthSpinBox, &advancedValues.saturationObaStrength}}) {
        // For method 2 the strength depends on the paper's white, and data may have come after the
        // setting was loaded. Without a factor from the setting the default is worked out now. The
        // value shown is then remembered, so the next visit to the tab does not replace it.
        if (t.gamut->currentIndex() == 2) {
            if (t.oba->isEmpty())
                t.strength->setValue(int(std::round(defaultMergeFactor())));
            *t.oba = QString::number(t.strength->value());
        }
    }
    const QString modified = QLatin1Char(' ') + tr("(modified)");
    const QString info = ui->infoLabel->text();
    // The text is saved only in its unmodified form; reloadAdvancedParameters puts it back and
    // must not bring "(modified)" with it.
    if (!info.contains(modified))
        savedInfoText = info;
    const QStringList parts = info.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        ui->mainTabwidget->setCurrentIndex(0);
        return;
    }
    // The first line that is not empty names the setting. okButtonClicked adds the mark to it
    // again, so an old mark is taken off to keep it from piling up.
    settingDisplayName = QString(parts.first()).remove(modified);
    ui->refLabel->setText(fileNameOf(ui->destinationInfo->text()));
    advancedApplied = false;
    if (ui->advProfSettingComboBox->currentData().toString() != QLatin1String("Custom") && currentSettingItem) {
        const int index = ui->advProfSettingComboBox->findText(currentSettingItem->text());
        if (index >= 0)
            ui->advProfSettingComboBox->setCurrentIndex(index);
        QString base = ui->advProfSettingComboBox->currentData().toString();
        base = FileKinds::withoutSuffix(base, {QLatin1String(".ps")});
        ui->settingImageLabel->setPixmap(QPixmap(QFile::exists(base + QStringLiteral(".png")) ? base + QStringLiteral(".png")
                                                                                             : model->resourcesPath + QStringLiteral("/ProfilerSetting_Custom.png")));
    }
    const QString data = ui->advProfSettingComboBox->currentData().toString();
    if (data.contains(QLatin1String("/Data/")))
        ui->removeProfilerSettingPushButton->setEnabled(true);
    ui->addProfilerSettingPushButton->setEnabled(data == QLatin1String("Custom"));
    if (info.contains(modified))
        ui->advProfSettingComboBox->setCurrentIndex(ui->advProfSettingComboBox->findData(QStringLiteral("Custom")));
    // Comes last, so that what this method sets itself does not count as an edit. From here on a
    // change in the tab turns the combo to "Custom".
    markCustomOnChange = true;
}

// Depends on the third value of the paper white, so the result can change with each new
// measurement and should not be kept across them.
float CQSProfilerWindow::defaultMergeFactor() const
{
    return ProfilerRules::defaultMergeFactor(paperWhite[2]);
}

// The common end of the slots of the Advanced controls. While a setting is being loaded the flag
// is off and nothing happens; afterwards an edit shows "Custom" and lets the person save the
// values as a setting.
void CQSProfilerWindow::markSettingCustom()
{
    if (!markCustomOnChange)
        return;
    const int custom = ui->advProfSettingComboBox->findData(QStringLiteral("Custom"));
    if (custom >= 0)
        ui->advProfSettingComboBox->setCurrentIndex(custom);
    ui->addProfilerSettingPushButton->setEnabled(true);
}

void CQSProfilerWindow::okButtonClicked()
{
    // Tells runProfiling to write advancedValues over the keys of the setting, which it loads
    // afresh for each run.
    advancedApplied = true;
    collectAdvancedValues();
    ui->infoLabel->setText(settingDisplayName + QLatin1Char(' ') + tr("(modified)"));
    markCustomOnChange = false;
    // Changing the tab runs tabBarChanged, which calls this method again while the combo shows
    // "Custom". The second call finds the tab at 0 already, so no further signal follows.
    ui->mainTabwidget->setCurrentIndex(0);
}

// Back to the applied setting's values: the edits of the tab are dropped.
void CQSProfilerWindow::reloadAdvancedParameters()
{
    advancedApplied = false;
    showMeasurementPaperWhite();
    // The parameter object still holds the setting as loaded, since edits go into it only when a
    // setting is saved or a build starts. Reading it again is therefore enough to drop what was
    // changed in the tab.
    if (printerColorModel == 13)
        readAdvancedParametersCmyk();
    else if (printerColorModel == 11)
        readAdvancedParametersRgb();
    ui->infoLabel->setText(savedInfoText);
}

void CQSProfilerWindow::cancelButtonClicked()
{
    reloadAdvancedParameters();
    // Leaving the tab while the combo shows "Custom" would accept the values just
    // dropped and mark the setting modified: the combo goes back to the loaded
    // setting and the tab change does not accept anything.
    markCustomOnChange = false;
    const int own = ui->advProfSettingComboBox->findData(settingFile);
    if (own >= 0) {
        QSignalBlocker blocker(ui->advProfSettingComboBox);
        ui->advProfSettingComboBox->setCurrentIndex(own);
    }
    ui->addProfilerSettingPushButton->setEnabled(false);
    QSignalBlocker blocker(ui->mainTabwidget);
    ui->mainTabwidget->setCurrentIndex(0);
}

void CQSProfilerWindow::changeButtonClicked()
{
    blackpointCBChanged(0);
    reloadAdvancedParameters();
    if (ui->whitePointCheckBox->isChecked()) {
        ui->whitePointCheckBox->setChecked(false);
        for (QDoubleSpinBox *box : {ui->whiteLSpinBox, ui->whiteASpinBox, ui->whiteBSpinBox})
            box->setEnabled(false);
        // setChecked does not emit clicked, so the white shown and its label are brought up to
        // date by hand.
        updateWhitePointSource();
    }
    if (ui->sccaCheckBox->isChecked()) {
        ui->sccaCheckBox->setChecked(false);
        sccaReferencePath.clear();
        ui->selSCCAButton->setEnabled(false);
        updateWhitePointSource();
    }
}

void CQSProfilerWindow::blackpointCBChanged(int mode)
{
    markSettingCustom();
    ui->tacComboBox->setEnabled(true);
    QSpinBox *cmy[3] = {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox};
    auto style = [](QSpinBox *box, bool user) {
        box->setStyleSheet(user ? kBlack : kGrey);
        box->setEnabled(user);
    };
    // Mode 0 fixes all limits at 100 and the total at 400. Modes 1 and 2 leave only black to the
    // person, and 2 the total as well. Modes 3 and 4 free all four inks, and 4 locks the choice of
    // the total.
    switch (mode) {
    case 0:
        for (QSpinBox *b : {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox}) {
            style(b, false);
            b->setValue(100);
        }
        style(ui->tacSpinBox, false);
        // The maximum may still be lower from earlier ink limits. It is raised first, because the
        // box would cut 400 down to it.
        ui->tacSpinBox->setMaximum(400);
        ui->tacSpinBox->setValue(400);
        ui->tacComboBox->setCurrentIndex(0);
        break;
    case 1:
    case 2:
        for (QSpinBox *b : cmy) {
            style(b, false);
            b->setValue(100);
        }
        style(ui->kSpinBox, true);
        // Mode 2 goes to entry 0 and then to 1, so that the index really changes and tacCBChanged
        // runs even if 1 was shown before. The total's maximum is thus worked out from the new
        // limits.
        ui->tacComboBox->setCurrentIndex(0);
        if (mode == 2)
            ui->tacComboBox->setCurrentIndex(1);
        break;
    case 3:
    case 4:
        for (QSpinBox *b : {ui->cSpinBox, ui->mSpinBox, ui->ySpinBox, ui->kSpinBox})
            style(b, true);
        ui->tacComboBox->setCurrentIndex(0);
        if (mode == 4)
            ui->tacComboBox->setEnabled(false);
        break;
    default:
        break;
    }
    for (QLabel *label : {ui->cLabel, ui->mLabel, ui->yLabel, ui->kLabel})
        label->setEnabled(mode != 0);
}

void CQSProfilerWindow::tacCBChanged(int mode)
{
    markSettingCustom();
    if (mode == 0) {
        ui->tacSpinBox->setStyleSheet(kGrey);
        ui->tacSpinBox->setEnabled(false);
    } else {
        ui->tacSpinBox->setStyleSheet(kBlack);
        ui->tacSpinBox->setEnabled(true);
        // The total ink cannot exceed what the four limits allow together: 100, 100, 100 and 90
        // give at most 390.
        ui->tacSpinBox->setMaximum(ui->cSpinBox->value() + ui->mSpinBox->value() + ui->ySpinBox->value() + ui->kSpinBox->value());
    }
}

void CQSProfilerWindow::cmykSpinBoxChanged(int)
{
    markSettingCustom();
    // A lower limit lowers the allowed total, and the box cuts its value down to the new maximum
    // by itself.
    ui->tacSpinBox->setMaximum(ui->cSpinBox->value() + ui->mSpinBox->value() + ui->ySpinBox->value() + ui->kSpinBox->value());
}

void CQSProfilerWindow::startSliderChanged(int value)
{
    markSettingCustom();
    {
        // The spin box runs against the slider, 80 on the slider being a start of 20. Its signal
        // is blocked, because startSpinBoxChanged would set the slider again.
        QSignalBlocker blocker(ui->startSpinBox);
        ui->startSpinBox->setValue(100 - value);
    }
    setBlackMarkers(value, -1);
}

void CQSProfilerWindow::startSpinBoxChanged(int value)
{
    markSettingCustom();
    // Moving the slider runs startSliderChanged, which also draws the marker, so nothing more is
    // needed here.
    ui->startSlider->setValue(100 - value);
}

void CQSProfilerWindow::percPureGrayCBClicked()
{
    markSettingCustom();
    // Pure grey includes pure black, so the black box is ticked with it and locked. Unticking grey
    // clears and frees the black box.
    ui->percPureBlackCheckBox->setChecked(ui->percPureGrayCheckBox->isChecked());
    ui->percPureBlackCheckBox->setEnabled(!ui->percPureGrayCheckBox->isChecked());
}

void CQSProfilerWindow::satPureGrayCBClicked()
{
    markSettingCustom();
    // The same rule as for the perceptual table: grey brings black with it and locks its box.
    ui->satPureBlackCheckBox->setChecked(ui->satPureGrayCheckBox->isChecked());
    ui->satPureBlackCheckBox->setEnabled(!ui->satPureGrayCheckBox->isChecked());
}

void CQSProfilerWindow::strengthSliderChanged(int value)
{
    markSettingCustom();
    QGraphicsScene *scene = ui->gcrStrengthView->scene();
    if (!scene)
        return;
    // clear() deletes the picture shown before. The new one is chosen by the step the strength
    // falls into, not by the exact value.
    scene->clear();
    scene->addPixmap(QPixmap(model->resourcesPath + QStringLiteral("/BlackGen_GCRstrength_%1.png").arg(ProfilerRules::gcrPictureStep(value))));
}

void CQSProfilerWindow::sccaCheckBoxClicked()
{
    if (ui->sccaCheckBox->isChecked()) {
        ui->selSCCAButton->setEnabled(true);
    } else {
        // Switching the reference off forgets its file, so ticking the box again needs a new
        // choice.
        sccaReferencePath.clear();
        ui->selSCCAButton->setEnabled(false);
    }
    updateWhitePointSource();
}

void CQSProfilerWindow::whitePointCheckBoxClicked()
{
    const bool on = ui->whitePointCheckBox->isChecked();
    ui->whiteLSpinBox->setEnabled(on);
    ui->whiteASpinBox->setEnabled(on);
    ui->whiteBSpinBox->setEnabled(on);
    updateWhitePointSource();
}

void CQSProfilerWindow::actionSetSCCAReference()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open"), dialogStartFolder(), QStringLiteral("*.icc;;*.icm"));
    // A cancelled dialog keeps the reference chosen earlier.
    if (!file.isEmpty())
        sccaReferencePath = file;
    updateWhitePointSource();
}

// Decides which white the boxes show. With neither box ticked it is the measured paper, and with a
// reference chosen and no white of the person's own it is the one that reference gives. In the
// remaining cases the boxes keep their values under the label for custom settings.
void CQSProfilerWindow::updateWhitePointSource()
{
    markSettingCustom();
    const bool scca = ui->sccaCheckBox->isChecked();
    const bool own = ui->whitePointCheckBox->isChecked();
    if (!scca && !own) {
        showMeasurementPaperWhite();
        ui->sccaFileLabel->setText(tr("Measurement Data"));
    } else if (scca && !own && !sccaReferencePath.isEmpty()) {
        showSccaPaperWhite();
        ui->sccaFileLabel->setText(fileNameOf(sccaReferencePath));
    } else {
        ui->sccaFileLabel->setText(tr("Custom Settings"));
    }
}

void CQSProfilerWindow::showWhiteBoxes(const float *lab)
{
    ui->whiteLSpinBox->setValue(lab[0]);
    ui->whiteASpinBox->setValue(lab[1]);
    ui->whiteBSpinBox->setValue(lab[2]);
}

// The white a proof on the reference condition would show: the reference
// profile's rendering of unprinted paper.
void CQSProfilerWindow::showSccaPaperWhite()
{
    // The measured white is shown first and stays if the reference has another colour space or
    // cannot be converted, so the boxes never hold values left from an earlier reference.
    for (int i = 0; i < 3; ++i)
        sccaWhite[i] = paperWhite[i];
    showWhiteBoxes(paperWhite);
    const int space = CQSColorCalculator::profileColorSpace(sccaReferencePath);
    if (space != ColorDataRGB && space != ColorDataCMYK)
        return;
    CalculationCondition condition;
    condition.measurementCondition = 1;
    condition.illuminant = 2;
    condition.observer = 0;
    condition.densityKind = 6;
    for (float &w : condition.whitePoint)
        w = 0.0f;
    condition.renderingIntent = 3;
    condition.transformFlags = 0;
    // A calculator of its own: the shared one keeps whatever conversion its other
    // users prepared.
    CQSColorCalculator calculator(model);
    if (calculator.setupConversion(space, ColorDataLab, condition, sccaReferencePath) != CQSColorCalculator::Ok)
        return;
    // Unprinted paper is full light in RGB and no ink in CMYK. Sending it through the reference
    // profile gives the Lab colour of that profile's paper.
    const float rgbPaper[3] = {255.0f, 255.0f, 255.0f};
    const float cmykPaper[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float lab[3] = {0.0f, 0.0f, 0.0f};
    if (calculator.convert(space == ColorDataRGB ? rgbPaper : cmykPaper, lab) != CQSColorCalculator::Ok)
        return;
    for (int i = 0; i < 3; ++i)
        sccaWhite[i] = lab[i];
    showWhiteBoxes(sccaWhite);
}

void CQSProfilerWindow::percGamutComboBoxChanged(int method)
{
    markSettingCustom();
    // x is what the strength lacks to 100. Method 1 takes the merge factor kept with the setting,
    // method 2 shows the default factor itself (60 gives x = 40 and so 60), and method 0 shows
    // full strength.
    const int x = method == 1 ? truncated(advancedValues.perceptualMergeFactor)
        : method == 2 ? 100 - int(std::round(defaultMergeFactor())) : 0;
    ui->percStrengthSpinBox->setValue(100 - x);
}

void CQSProfilerWindow::satGamutComboBoxChanged(int method)
{
    markSettingCustom();
    // As for the perceptual table, with the saturation table's own merge factor for method 1.
    const int x = method == 1 ? truncated(advancedValues.saturationMergeFactor)
        : method == 2 ? 100 - int(std::round(defaultMergeFactor())) : 0;
    ui->satStrengthSpinBox->setValue(100 - x);
}

// ---------------------------------------------------------------- the run

bool CQSProfilerWindow::checkProfileName(const QString &name, bool showMessages)
{
    // The name is judged together with the folder it goes to, so storagePath must be settled
    // before. The status line gets the reason even when no message is wanted.
    const ProfilerRules::NameProblem problem = ProfilerRules::profileNameProblem(name, storagePath);
    if (problem == ProfilerRules::NameOk)
        return true;
    if (showMessages) {
        const QString text = tr(ProfilerRules::profileNameMessage(problem));
        if (model && model->commandLineMode) {
            std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        } else {
            QMessageBox box(QMessageBox::Warning, tr("Warning"), text, QMessageBox::Ok, this);
            box.exec();
        }
    }
    showStatus(tr(ProfilerRules::profileNameMessage(problem)));
    return false;
}

void CQSProfilerWindow::startButtonClicked()
{
    // Start and Stop are one button: during a build the same call is taken as a request to stop.
    runProfiling();
}

void CQSProfilerWindow::saveProfileAborted()
{
    // This only asks the worker to stop. runProfiling waits in its loop until the thread has
    // really ended and then reports the cancelled run. The workflow's dialog leads here too when
    // it is closed.
    if (buildThread)
        buildThread->requestAbort();
}

void CQSProfilerWindow::setInputsLocked(bool locked)
{
    // While the worker owns the parameter object nothing may reach it: every input,
    // list, combo, tab and action is locked except Stop.
    if (locked) {
        lockedWidgets.clear();
        for (QWidget *w : {static_cast<QWidget *>(ui->profilerListWidget), static_cast<QWidget *>(ui->inputFrame),
                           static_cast<QWidget *>(ui->nameLineEdit), static_cast<QWidget *>(ui->storageSettingsCombobox),
                           static_cast<QWidget *>(ui->detailsGroupBox), static_cast<QWidget *>(ui->AdvancedTab),
                           static_cast<QWidget *>(ui->mainMenubar), static_cast<QWidget *>(ui->toolBar)}) {
            // Only widgets enabled at this moment are remembered, so one that was disabled before
            // the build stays disabled when the lock is lifted.
            if (w->isEnabled()) {
                lockedWidgets << w;
                w->setEnabled(false);
            }
        }
        ui->mainTabwidget->tabBar()->setEnabled(false);
        for (QAction *a : actions())
            a->setEnabled(false);
    } else {
        for (QWidget *w : qAsConst(lockedWidgets))
            w->setEnabled(true);
        lockedWidgets.clear();
        ui->mainTabwidget->tabBar()->setEnabled(true);
        for (QAction *a : actions())
            a->setEnabled(true);
    }
}

void CQSProfilerWindow::buildProgress(int percent, bool complete)
{
    // Progress comes through a queued connection, so a late signal can arrive after the build has
    // ended. It would overwrite the final status and is dropped.
    if (!building)
        return;
    ui->progressBar->setValue(percent);
    if (workflowStepActive && workflowProgressBar)
        workflowProgressBar->setValue(percent);
    showStatus(QString::number(percent) + QLatin1Char('%'));
    if (complete)
        ui->progressBar->reset();
}

// A ticked box is not enough: without a folder there is no place to copy to, and in the profile's
// own folder the copy would be the profile itself.
bool CQSProfilerWindow::copyWanted() const
{
    return ui->saveCopyCheckBox->isChecked() && saveCopyPath != kPlaceHolder && saveCopyPath != storagePath;
}

bool CQSProfilerWindow::curvesFollowCopy() const
{
    // The system colour folder, where a storage setting sends the copy, holds profiles
    // for other programs to find: correction curves go there only when the person chose
    // that folder for the copy.
    return copyWanted() && shownLocation(ui->saveCopyComboBox) != -1;
}

// The one place that names a curve file. The question before the build, the writing and the result
// line all use it and so agree. The name is empty when no file is to be written: for other profile
// types, and for the first output format.
QString CQSProfilerWindow::curveFileBeside(const QString &folder, const QString &name) const
{
    if (profileType != QLatin1String("LinearizationDeviceLink") || ui->outputFormatComboBox->currentIndex() == 0)
        return QString();
    return folder + QLatin1Char('/')
        + ProfilerRules::curveFileName(name, QString(ui->outputFormatComboBox->currentText()).remove(QLatin1Char('*')));
}

// Writes the correction curves of a finished link and, where wanted, a copy. An empty return means
// success. The outcome is set to a failure on entry, so the caller may look at it only when a text
// came back.
QString CQSProfilerWindow::writeLinearizationCurves(const QString &outputPath, const QString &name, const QString &saveCopyPath,
                                                    StepOutcome *outcome)
{
    // Curves that cannot be read from the link are a failed build; a file that cannot
    // be written is one that cannot be saved, as for the profile itself.
    *outcome = StepOutcome::ProfilingFailed;
    CIODataFile *io = model && model->dataCenter ? model->dataCenter->dataFile : nullptr;
    if (!io)
        return tr("No data store holds the correction curves.");
    // The curves are sampled with the channels of the link, whatever measurement the
    // data window holds; without a file they are only kept for the views.
    const QString curveFile = curveFileBeside(storagePath, name);
    const int written = io->writeCorrectionCurves(curveFile, QString(), outputPath);
    if (written != 0 && written != DataFileCode::NoData)
        *outcome = StepOutcome::FileMissing;
    if (written != 0)
        return io->lastExchangeError.isEmpty() ? tr("The correction curves could not be written (%1).").arg(written)
                                               : io->lastExchangeError;
    if (!curveFile.isEmpty() && curvesFollowCopy()) {
        const QString copy = saveCopyPath + QLatin1Char('/') + QFileInfo(curveFile).fileName();
        if (!replaceFileWithCopy(curveFile, copy)) {
            *outcome = StepOutcome::FileMissing;
            return tr("The correction curves could not be copied to %1.").arg(QDir::toNativeSeparators(copy));
        }
    }
    return QString();
}

QString CQSProfilerWindow::inksLeftAsPrintedText(const QString &channels)
{
    const QStringList list = channels.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return QString();
    return tr("Channels left as printed (the setting has no aims for them): %1").arg(list.join(QStringLiteral(", ")));
}

// Runs one build from the checks to the final status. The method does not return until the build
// is over, but its event loop keeps the window alive, so the button can call it again meanwhile;
// the first test turns that second call into a request to stop.
void CQSProfilerWindow::runProfiling()
{
    // Stop.
    if (building) {
        saveProfileAborted();
        return;
    }
    if (calculating)
        return;
    const bool commandLine = model && model->commandLineMode;
    // Outside a workflow run a missing setting or data file ends the call silently and reports no
    // outcome. workflowProfilingStep finds such a case by its status, which then still says
    // Running.
    if (!(settingLoaded && isFile(dataPath())) && !(model && model->workflowRunMode))
        return;

    // From here on each early return has to reset this flag, otherwise the window could neither
    // start another run nor be closed.
    calculating = true;
    const QString name = ui->nameLineEdit->text();
    StepOutcome refused = StepOutcome::FileMissing;
    if (!storageFolderReady(!workflowStepActive, name, &refused)) {
        calculating = false;
        // No build failed: the profile has no place it can be saved to.
        setWorkflowStatus(refused);
        return;
    }
    QString outputPath;
    if (commandLine) {
        outputPath = ProfilerRules::outputProfilePath(storagePath, name, true);
    } else if (workflowStepActive) {
        outputPath = ProfilerRules::outputProfilePath(storagePath, name, false);
    } else {
        if (!checkProfileName(name, true)) {
            calculating = false;
            return;
        }
        outputPath = ProfilerRules::outputProfilePath(storagePath, name, false);
        // One question, before anything is built, for every file the run would replace:
        // the profile, its copy, and the correction curves a linearisation writes beside
        // each.
        QStringList written{outputPath, curveFileBeside(storagePath, name)};
        if (copyWanted())
            written << ProfilerRules::outputProfilePath(saveCopyPath, name, false);
        if (curvesFollowCopy())
            written << curveFileBeside(saveCopyPath, name);
        QStringList taken;
        for (const QString &file : qAsConst(written))
            if (!file.isEmpty() && QFileInfo::exists(file))
                taken << file;
        if (!SaveFileDialog::askReplace(this, tr("Warning"), taken)) {
            // Nothing was built: the line no longer tells of an earlier build.
            showStatus(tr("Profiling canceled"));
            calculating = false;
            return;
        }
    }
    ui->startPushbutton->setText(tr("Stop"));
    // The button reads "Stop" already, but there is nothing to stop until the worker has been
    // started, so it stays disabled until then.
    ui->startPushbutton->setEnabled(false);

    // The setting is loaded afresh for every run; a run whose setting does not load
    // ends here, before anything is built or written.
    int result = applyParameterLoad();
    const bool settingRead = result == 0;
    vkpText output = nullptr;
    vkpLink infoOrLink = nullptr;
    lastRunCancelled = false;
    // What the library can say beyond its code: the patch and field of a measurement
    // value it refused, the folder or file it could not write.
    QString libraryReason;
    CopyNotes buildNotes;
    if (result != 0) {
        showStatus(tr("Error parsing settings file"));
        libraryReason = parameterLoadText;
    } else {
        vkpSetParameter(parameters, "Description", name.toLocal8Bit().constData());
        output = vkpCreateText();
        vkpSetText(output, outputPath.toUtf8().constData());
        const QString working = model && model->dataCenter ? model->dataCenter->workingFolder : QString();
        const QString referenceFolder = working + QLatin1String(kReferenceFolder) + QLatin1Char('/');
        const QString destination = dataPath();
        if (profileType == QLatin1String("Printer") || profileType == QLatin1String("LinearizationDeviceLink")) {
            const QByteArray local = QFile::encodeName(destination);
            std::unique_ptr<char[]> dcs(CQSProfiler::readWholeFile(local.constData()));
            std::unique_ptr<char[]> pcs(CQSProfiler::readWholeFile(local.constData()));
            // A refusal names the file as the person sees it (a handed-over measurement by
            // its own path, not by the copy read).
            const QString shownData = ui->destinationInfo->text();
            if (!dcs || !pcs) {
                result = 12;
                libraryReason = dataRefusal(shownData, QString());
            } else if (!*dcs.get()) {
                // An empty text would only clear the data keys, and the build would say
                // no more than that it has nothing to build.
                result = vkpErrorMeasurementData;
                libraryReason = dataRefusal(shownData, tr("the file is empty"));
            } else {
                result = vkpSetParameter(parameters, "DCSData", dcs.get());
                if (result == 0)
                    result = vkpSetParameter(parameters, "PCSData", pcs.get());
                // The reason names the row and field of the data refused; the file goes before it.
                if (result != 0)
                    libraryReason = dataRefusal(shownData, ProfilerRules::parametersMessage(parameters));
            }
            // The setting's own value works as a switch: a reference is passed on only where the
            // setting names one, and it is then replaced by the profile chosen as source.
            if (result == 0 && !ProfilerRules::parameter(parameters, "RefProfile").isEmpty())
                result = vkpSetParameter(parameters, "RefProfile", sourceProfilePath.toUtf8().constData());
            const QString gamut = ProfilerRules::parameter(parameters, "RefGamutProfile");
            // The setting gives just a file name, while the library needs the full path inside the
            // reference folder.
            if (result == 0 && !gamut.isEmpty())
                result = vkpSetParameter(parameters, "RefGamutProfile", (referenceFolder + gamut).toUtf8().constData());
            if (result == 0 && profileType == QLatin1String("LinearizationDeviceLink"))
                result = vkpSetParameter(parameters, "LinearizationReduceGrayLimit",
                                         QByteArray::number(ui->smoothingSpinBox->value()).constData());
        } else if (profileType == QLatin1String("DeviceLink")) {
            result = vkpSetParameter(parameters, "SrcProfile", sourceProfilePath.toUtf8().constData());
            if (result == 0)
                result = vkpSetParameter(parameters, "DstProfile", destination.toUtf8().constData());
            // Pure inks are a matter of CMYK input. For a link from another space the boxes are
            // not read and the key keeps the setting's value.
            if (result == 0 && ProfilerRules::profileSpaceSignature(sourceProfilePath, false) == QLatin1String("CMYK")) {
                ProfilerRules::PureInks inks;
                inks.kChannel = ui->kChannelCheckBox->isChecked();
                inks.cChannel = ui->cChannelCheckBox->isChecked();
                inks.mChannel = ui->mChannelCheckBox->isChecked();
                inks.yChannel = ui->yChannelCheckBox->isChecked();
                inks.rChannel = ui->rChannelCheckBox->isChecked();
                inks.gChannel = ui->gChannelCheckBox->isChecked();
                inks.bChannel = ui->bChannelCheckBox->isChecked();
                inks.kSolids = ui->kSolidsCheckBox->isChecked();
                inks.cSolids = ui->cSolidsCheckBox->isChecked();
                inks.mSolids = ui->mSolidsCheckBox->isChecked();
                inks.ySolids = ui->ySolidsCheckBox->isChecked();
                inks.rSolids = ui->rSolidsCheckBox->isChecked();
                inks.gSolids = ui->gSolidsCheckBox->isChecked();
                inks.bSolids = ui->bSolidsCheckBox->isChecked();
                result = vkpSetParameter(parameters, "DLOptimizeExceptions",
                                         QByteArray::number(ProfilerRules::dlOptimizeExceptions(inks)).constData());
            }
        } else if (profileType == QLatin1String("DirectLink")) {
            // Both links are chained into one object, which is attached to the parameters. The
            // texts are needed only while it is made, but infoOrLink has to outlive the build and
            // is freed at the end.
            vkpText texts[2] = {vkpCreateText(), vkpCreateText()};
            vkpSetText(texts[0], sourceProfilePath.toUtf8().constData());
            vkpSetText(texts[1], destination.toUtf8().constData());
            const int intents[2] = {1, 1};
            result = vkpCreateLink(&infoOrLink, 2, texts, intents);
            if (result == 0)
                result = vkpAttachLink(parameters, infoOrLink);
            vkpFreeText(texts[0]);
            vkpFreeText(texts[1]);
        } else {
            result = vkpErrorNothingToBuild;
        }
        // Edits accepted in the Advanced tab replace the setting's keys here, after the fresh
        // load, which would otherwise have wiped them out.
        if (result == 0 && advancedApplied)
            result = writeAdvancedParameters(false);
        // Without accepted edits, method 2 still needs its merge factor, because the default
        // depends on the white of the paper now chosen. A factor the setting gave itself is used
        // as it is. Other methods are skipped.
        if (result == 0 && profileType == QLatin1String("Printer") && !advancedApplied) {
            struct Table
            {
                QComboBox *gamut;
                QString *mergeFactor;
                const QString *oba;
                const char *key;
            };
            for (const Table &t : {Table{ui->percGamutComboBox, &advancedValues.perceptualMergeFactor, &advancedValues.perceptualObaStrength,
                                         "PerceptualCompressionMergeFactor"},
                                   Table{ui->satGamutComboBox, &advancedValues.saturationMergeFactor, &advancedValues.saturationObaStrength,
                                         "SaturationCompressionMergeFactor"}}) {
                if (result != 0 || t.gamut->currentIndex() != 2)
                    continue;
                *t.mergeFactor = !t.oba->isEmpty() ? *t.oba : QString::number(std::round(double(defaultMergeFactor())), 'g', 6);
                result = vkpSetParameter(parameters, t.key, t.mergeFactor->toUtf8().constData());
            }
        }
        if (result == 0 && profileType == QLatin1String("Printer")
            && settingValue(settingFile, QStringLiteral("Printer_ColorModels")).contains(QLatin1String("Multicolor"))) {
            // The setting's limits cover four inks, so the text is extended to the number of inks
            // in the data.
            result = vkpSetParameter(parameters, "InkMax",
                                     ProfilerRules::multicolorInkMax(advancedValues.inkMax, inkCount).toUtf8().constData());
            // The key holds either a number, or nothing, or the name of a file in the reference
            // folder. In the first two cases the ink split is worked out from the ink count. In
            // the last the full path is set and the three keys of the other way are emptied.
            const QString generation = ProfilerRules::parameter(parameters, "MultiColorGeneration");
            bool integer = false;
            generation.toInt(&integer);
            if (result == 0 && (generation.isEmpty() || integer)) {
                result = vkpSetParameter(parameters, "MultiColorInkSplitChannels", ProfilerRules::inkSplitChannels(inkCount).toUtf8().constData());
            } else if (result == 0) {
                result = vkpSetParameter(parameters, "MultiColorGeneration", (referenceFolder + generation).toUtf8().constData());
                for (const char *key : {"PreservePrimaries", "MultiColorStart", "MultiColorInkSplitChannels"}) {
                    if (result == 0)
                        result = vkpSetParameter(parameters, key, "");
                }
            }
            // A profile size other than 2 is set together with zeros for the six grid keys, so
            // that no grid of the setting stays beside the changed size.
            if (result == 0 && advancedValues.profileSize != QLatin1String("2")) {
                result = vkpSetParameter(parameters, "ProfileSize", advancedValues.profileSize.toUtf8().constData());
                for (const char *grid : {"GridA2B0", "GridA2B1", "GridA2B2", "GridB2A0", "GridB2A1", "GridB2A2"}) {
                    if (result == 0)
                        result = vkpSetParameter(parameters, grid, "0");
                }
            }
        }
        if (result == 0)
            result = vkpSetParameter(parameters, "SaveProfilerInfo", developerMode() ? "1" : "0");
    }
    // The run adds keys of its own after the setting was checked: the build starts only
    // when every number is one it can take, and a refusal names the key.
    QString numberText;
    if (result == 0) {
        const QString problem = ProfilerRules::numberProblem(parameters);
        if (!problem.isEmpty()) {
            numberText = tr("The profiler setting holds a number out of range: %1").arg(problem);
            result = vkpErrorParameterValue;
        }
    }

    bool built = false;
    if (result == 0) {
        const QString version = suiteVersionText();
        vkpSetParameter(parameters, "VKPROFILERVERSION", version.toLatin1().constData());
        vkpSetParameter(parameters, "Copyright",
                        QStringLiteral("Copyright QUORINtools %1, Veldmark").arg(version).toUtf8().constData());
        vkpSetParameter(parameters, "Creator", "VK  ");
        vkpSetParameter(parameters, "Manufacturer", "VK  ");
        const bool preserve = ui->percGamutComboBox->currentIndex() == 1 || ui->satGamutComboBox->currentIndex() == 1;
        // This option belongs to the library as a whole and not to this build, so it is set back
        // to 0 as soon as the thread has ended.
        vkpSetGlobalOption("MaxThreads", preserve ? "0" : "-1");

        ui->startPushbutton->setEnabled(true);
        building = true;
        setInputsLocked(true);
        // The worker gets the parameter object and the output text themselves. Both must stay
        // untouched until wait() has returned, which is why the inputs are locked just before.
        auto *thread = new ProfileBuildThread(parameters, output, this);
        buildThread = thread;
        // Queued, because the signal comes from the worker and the slot changes widgets, which is
        // allowed only in the window's own thread.
        connect(thread, &ProfileBuildThread::progress, this, &CQSProfilerWindow::buildProgress, Qt::QueuedConnection);
        QEventLoop loop;
        // finished is emitted in the worker and reaches the loop as a queued call. A build that
        // ends between the test and exec() below therefore still ends the loop instead of leaving
        // it waiting.
        connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
        thread->start();
        // The window stays responsive for Stop; everything else is locked and closing
        // is refused, so nothing can reach the objects the worker holds.
        if (!thread->isFinished())
            loop.exec();
        thread->wait();
        // Result and abort flag are read before the thread object is deleted, and after wait(),
        // when the worker no longer writes them.
        result = thread->result();
        lastRunCancelled = thread->abortRequested();
        // What the build refused in the data is said of the file they came from; what
        // it could not write names its own place.
        const QString said = ProfilerRules::parametersMessage(parameters);
        if (result != 0 && measurementRefused(result))
            libraryReason = dataRefusal(ui->destinationInfo->text(), said);
        else if (result != 0)
            libraryReason = said;
        else
            buildNotes = mergeNotes + ProfilerRules::copyNotes(parameters);
        delete thread;
        vkpSetGlobalOption("MaxThreads", "0");
        setInputsLocked(false);
        built = true;

        // The temporary copy of the result, for the data window's views; only a
        // profile that was built replaces the last good one.
        if (result == 0 && model && model->dataCenter) {
            const QString tempName = profileType == QLatin1String("LinearizationDeviceLink") ? QStringLiteral("G7 Correction.icc")
                : profileType == QLatin1String("DeviceLink")                             ? QStringLiteral("DeviceLinkProfile.icc")
                                                                                         : QStringLiteral("PrinterProfile.icc");
            replaceFileWithCopy(outputPath, model->dataCenter->tempPath() + QLatin1Char('/') + tempName);
        }
        // Disabled again while the result is copied and reported; updateStartButton brings it back
        // once the setting has been reloaded.
        ui->startPushbutton->setEnabled(false);
        building = false;
    }
    Q_UNUSED(built);

    lastRunResult = result;
    if (result == 0) {
        ui->startPushbutton->setText(QCoreApplication::translate("ProfilerWindow", "Start"));
        // Copies the build left out, or kept although they move their patch, are named
        // below the result, in the window's language, and on stderr when nobody reads the
        // window.
        const QString notes = buildNotes.isEmpty() ? QString() : QLatin1Char('\n') + tr("Copies of patches printed more than once in %1:\n%2").arg(QDir::toNativeSeparators(ui->destinationInfo->text()), copyNotesText(buildNotes));
        reportCopyNotes(buildNotes);
        // The notes begin with a line break, to stand below the result in the status line. It is
        // cut off for stderr.
        if (!notes.isEmpty())
            reportStepFailure(notes.mid(1));
        bool copyFailed = false;
        if (!copyWanted()) {
            showStatus(tr("Profiling OK: %1").arg(QDir::toNativeSeparators(outputPath)) + notes);
        } else {
            // Asked for before the build, with the profile.
            const QString copyPath = ProfilerRules::outputProfilePath(saveCopyPath, name, false);
            if (replaceFileWithCopy(outputPath, copyPath)) {
                showStatus(tr("Profiling OK: %1\nCopy: %2")
                               .arg(QDir::toNativeSeparators(outputPath), QDir::toNativeSeparators(copyPath)) + notes);
            } else {
                // A failed copy is told in the status line, together with the place of the
                // profile, which is itself complete.
                copyFailed = true;
                showStatus(tr("Profiling OK but failed to copy file: %1").arg(QDir::toNativeSeparators(outputPath)) + notes);
            }
        }
        // A link whose curves cannot be written is no finished linearisation: the run
        // says why and ends as failed, the link kept.
        StepOutcome curvesOutcome = StepOutcome::Done;
        const QString curvesFailure = profileType == QLatin1String("LinearizationDeviceLink") && !copyFailed
            ? writeLinearizationCurves(outputPath, name, saveCopyPath, &curvesOutcome)
            : QString();
        if (!curvesFailure.isEmpty()) {
            const QString text = tr("The link %1 was written, but not its correction curves:\n%2")
                                     .arg(QDir::toNativeSeparators(outputPath), curvesFailure);
            showStatus(text);
            showError(text);
            ui->progressBar->reset();
            setWorkflowStatus(curvesOutcome);
        } else {
            if (profileType == QLatin1String("LinearizationDeviceLink")) {
                // The curves written beside the link (and beside its copy) are results
                // too: the line names every file the build wrote.
                const QString curves = curveFileBeside(storagePath, name);
                if (!curves.isEmpty()) {
                    QString said = tr("Correction curves: %1").arg(QDir::toNativeSeparators(curves));
                    if (curvesFollowCopy())
                        said += QLatin1Char('\n') + tr("Copy of the correction curves: %1")
                                                         .arg(QDir::toNativeSeparators(curveFileBeside(saveCopyPath, name)));
                    showStatus(shownStatus() + QLatin1Char('\n') + said);
                }
                // Inks the setting has no aims for are not corrected: said below the
                // result, and on stderr when nobody reads the window.
                const QString asPrinted = inksLeftAsPrintedText(ProfilerRules::parameter(parameters, "InksLeftAsPrinted"));
                if (!asPrinted.isEmpty()) {
                    showStatus(shownStatus() + QLatin1Char('\n') + asPrinted);
                    reportStepFailure(asPrinted);
                }
                // A G7 link from single-ink ramps cannot see the grey it balances: what
                // it did instead is said where the result is.
                const QString grey = ProfilerRules::parameter(parameters, "GreyBalance");
                const QString greyNote = grey == QLatin1String("as printed")
                    ? tr("Grey balance left as printed: the chart has no overprints of cyan, magenta and yellow "
                         "(64 are needed), so the link only brings the grey to its G7 lightness.")
                    : grey == QLatin1String("estimated")
                    ? tr("Grey balance estimated from the single-ink ramps: the chart has no overprints of cyan, "
                         "magenta and yellow (64 are needed) to check it; measure the grey after printing.")
                    : QString();
                if (!greyNote.isEmpty()) {
                    showStatus(shownStatus() + QLatin1Char('\n') + greyNote);
                    reportStepFailure(greyNote);
                }
            }
            ui->progressBar->reset();
            setWorkflowStatus(StepOutcome::Done);
        }
    } else {
        QString status;
        // A cancelled run is told in the status line without an error box, since the person asked
        // for it. For a workflow it still counts as a failed step.
        if (lastRunCancelled) {
            status = tr("Profiling canceled");
            showStatus(status);
        } else if (!numberText.isEmpty()) {
            showStatus(numberText);
            showError(numberText);
        } else {
            status = tr("Profiling error %1\n").arg(result);
            // Every refusal names what it refused: a link the library gives no reason
            // for names its two profiles.
            if (libraryReason.isEmpty() && (profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink")))
                libraryReason = tr("The profiles %1 and %2 cannot be made into one link.")
                                    .arg(QDir::toNativeSeparators(sourceProfilePath), QDir::toNativeSeparators(ui->destinationInfo->text()));
            else if (libraryReason.isEmpty() && measurementRefused(result))
                libraryReason = dataRefusal(ui->destinationInfo->text(), QString());
            if (!libraryReason.isEmpty())
                status += libraryReason + QLatin1Char('\n');
            showStatus(status);
            showError(status + tr("Please check the measurement files and ICC profiles used,\nas well as the access rights to the desired storage location."));
        }
        ui->startPushbutton->setText(QCoreApplication::translate("ProfilerWindow", "Start"));
        ui->progressBar->reset();
        // Goes to stdout whatever the mode, unlike the worded reasons, which go to a box or to
        // stderr.
        std::printf("Profiler: Error = %ld\n", long(result));
        std::fflush(stdout);
        // A profile that was built but cannot be written is a file that cannot be saved,
        // as a measurement, report or export that cannot be.
        setWorkflowStatus(result == vkpErrorFileWrite ? StepOutcome::FileMissing : StepOutcome::ProfilingFailed);
    }

    if (output)
        vkpFreeText(output);
    // The parameters are freed before the link attached to them, so they do not hold a link that
    // is already gone.
    releaseParameters();
    if (infoOrLink)
        vkpFreeLink(infoOrLink);
    calculating = false;
    // The person's choices outlive the build: the setting stays chosen with its
    // Advanced tab, so a second build (another name, another copy folder) needs no
    // second choice. The build changed the parameter object; the setting is read
    // afresh for the next one.
    if (settingRead && !workflowStepActive && !commandLine) {
        parameters = vkpCreateParameters();
        parameterPath = vkpCreateText();
        // If the setting does not load a second time, the method goes on to the state without a
        // chosen setting, as after a workflow or command-line run.
        if (applyParameterLoad() == 0) {
            updateStartButton();
            return;
        }
    }
    if (currentSettingItem) {
        currentSettingItem->setSelected(false);
    }
    settingLoaded = false;
    ui->destinationPushbutton->setEnabled(false);
    ui->infoLabel->clear();
    ui->subInfoLabel->clear();
    showAdvancedTab(false);
    ui->startPushbutton->setEnabled(false);
}

// Runs one workflow step while this window stays hidden. The step's record is put into the same
// controls a person would fill, then runProfiling does the work. Each way out sets an outcome and
// closes the window, so the caller finds a result and no window left over.
void CQSProfilerWindow::workflowProfilingStep()
{
    hide();
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const WorkflowSetting *record = nullptr;
    if (dc) {
        for (const WorkflowSetting &s : qAsConst(dc->workflowSettings)) {
            if (s.definition == QLatin1String("ProfilerSetting")) {
                // The first profiler record counts; later ones are not looked at.
                record = &s;
                break;
            }
        }
    }
    // Without a record the step cannot build anything: it ends, and says so, instead
    // of leaving a hidden window behind.
    if (!record) {
        reportStepFailure(tr("The workflow names no profiler setting; give one with --profiler --profilesetting."));
        setWorkflowStatus(StepOutcome::ProfilerNotStarted);
        close();
        return;
    }
    // A copy, so that the step no longer depends on the store's list while the build's event loop
    // lets other code run.
    const WorkflowSetting setting = *record;
    const bool commandLine = model->commandLineMode;
    // A setting may be named by any of its files (.ps, .txt, .pso): the build takes the
    // parameter file of its mode, the enciphered twin without a window, the plain text
    // (or, where that is missing, its twin) in the window.
    parameterFile = setting.setting;
    const QString base = FileKinds::withoutSuffix(parameterFile, {QLatin1String(".pso"), QLatin1String(".txt"), QLatin1String(".ps")});
    if (base.size() != parameterFile.size()) {
        const QString own = base + (commandLine ? QStringLiteral(".pso") : QStringLiteral(".txt"));
        // "Offset.ps" becomes "Offset.pso" on the command line and "Offset.txt" in the window. On
        // the command line a setting named by its .txt keeps that name when no .pso lies beside
        // it, so the loader reads the file that is there.
        if (!commandLine || QFileInfo::exists(own) || parameterFile.endsWith(QStringLiteral(".ps")))
            parameterFile = own;
    }
    settingFile = base + QStringLiteral(".ps");
    (void)dc->setXmlFileName(settingFile); // always 0
    // Judged as the check before an unattended run judges them, in the same words.
    const OutputRefusal::Refusal inputs = OutputRefusal::profilerInputs(setting.setting, setting.source, false);
    // A refused setting ends the step at once. A refusal of the data waits until the setting has
    // been loaded below, so that trouble with the setting is told first.
    const bool settingRefused = !inputs.isEmpty() && inputs.status == StepOutcome::ProfilerNotStarted;
    if (settingRefused || !dc->readScriptHeader().accepted) {
        reportStepFailure(settingRefused ? inputs.text : OutputRefusal::notAProfilerSetting(settingFile));
        setWorkflowStatus(StepOutcome::ProfilerNotStarted);
        close();
        return;
    }
    // loadSetting, which normally makes these two objects, is not used here, so they are made
    // before the setting is read.
    if (!parameters)
        parameters = vkpCreateParameters();
    if (!parameterPath)
        parameterPath = vkpCreateText();
    actionSettingsTriggered();
    if (!inputs.isEmpty()) {
        reportStepFailure(inputs.text);
        setWorkflowStatus(inputs.status);
        close();
        return;
    }
    // The suite's own measurements are turned into the table the builder reads first.
    const QString data = profilingDataFile(setting.source);
    if (data.isEmpty()) {
        setWorkflowStatus(StepOutcome::FileMissing);
        close();
        return;
    }
    // Follows the loading of the setting, which may clear a destination that does not fit and
    // chooses a source of its own. Set earlier, the record's values could be lost.
    ui->destinationInfo->setText(data);
    ui->nameLineEdit->setText(setting.fileName);
    storagePath = setting.location;
    // The step's record names the one place its profile goes: no copy besides.
    {
        // The slot would rewrite the copy location and the storage combo. Here only the box and
        // the path are wanted, and the path is set by hand below.
        QSignalBlocker blocker(ui->saveCopyCheckBox);
        ui->saveCopyCheckBox->setChecked(false);
    }
    saveCopyPath = kPlaceHolder;
    const bool noReference = setting.sourceReference.isEmpty() || setting.sourceReference.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
    // A reference named for the step must be a profile, whether or not the setting
    // reads one: a name that leads to anything else is refused by its name, never
    // passed over.
    if (!noReference && ProfilerRules::profileSpaceSignature(setting.sourceReference, false).isEmpty()) {
        const QString text = tr("The reference profile %1 is not a readable ICC profile.").arg(QDir::toNativeSeparators(setting.sourceReference));
        showStatus(text);
        showError(text);
        setWorkflowStatus(StepOutcome::ProfilingFailed);
        close();
        return;
    }
    // Links always need the record's reference. A printer profile takes it when one is named, and
    // otherwise keeps the source it has.
    if (profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink")
        || (profileType == QLatin1String("Printer") && !noReference))
        sourceProfilePath = setting.sourceReference;
    settingLoaded = true;
    workflowStepActive = true;

    // The dialog lives on the stack and owns the bar, the text and the layout, so they go with it
    // when the step ends. It is shown without blocking; runProfiling's loop keeps it responding.
    QDialog dialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *bar = new QProgressBar(&dialog);
    workflowProgressBar = bar;
    summaryBrowser = new QTextBrowser(&dialog);
    summaryBrowser->setStyleSheet(QStringLiteral("QTextBrowser {background-color: #FFFFFF;}"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(summaryBrowser);
    layout->addWidget(bar);
    // The setting by the name the list shows it under, in the person's language; its
    // parameter file's name is no name a person chose it by.
    QString shownSetting = settingName(settingFile);
    if (shownSetting.isEmpty())
        shownSetting = FileKinds::withoutSuffix(fileNameOf(settingFile), {QLatin1String(".ps")});
    summaryTexts = QStringList{shownSetting, fileNameOf(setting.sourceReference), fileNameOf(setting.source),
                               fileNameOf(setting.fileName), setting.location};
    QStringList lines;
    lines << tr("Profiler Setting") + QStringLiteral(": ") + summaryTexts.at(0);
    if (profileType == QLatin1String("DeviceLink") || profileType == QLatin1String("DirectLink"))
        lines << tr("Reference") + QStringLiteral(": ") + summaryTexts.at(1);
    lines << tr("Data") + QStringLiteral(": ") + summaryTexts.at(2) << tr("Created File Name") + QStringLiteral(": ") + summaryTexts.at(3)
          << tr("Storage Location") + QStringLiteral(": ") + summaryTexts.at(4);
    summaryBrowser->setText(lines.join(QStringLiteral("\n \n")));
    // Closing the dialog during the build asks the worker to stop. When no thread is there the
    // slot does nothing.
    connect(&dialog, &QDialog::rejected, this, &CQSProfilerWindow::saveProfileAborted);
    if (!commandLine)
        dialog.show();

    if (!checkLinkProfiles()) {
        setWorkflowStatus(StepOutcome::ProfilingFailed);
    } else {
        auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
        const bool quitOnLast = app ? app->quitOnLastWindowClosed() : false;
        // This window is hidden, so the dialog may be the last visible one. Without this, closing
        // it to cancel would make Qt end the whole program. The former value is put back after the
        // run.
        if (app)
            app->setQuitOnLastWindowClosed(false);
        // A run that stops at its gate (no measurement file, no setting) sets no status;
        // the step must not hand back "running" as if it had ended well or at all.
        setWorkflowStatus(StepOutcome::Running);
        runProfiling();
        if (model->workflowState && model->workflowState->stepOutcome() == StepOutcome::Running)
            setWorkflowStatus(QFileInfo(setting.source).isFile() ? StepOutcome::ProfilingFailed : StepOutcome::FileMissing);
        // After a failure the measurement is checked once more, so that a fault in the data is
        // named even if the run itself gave only a code.
        if (model->workflowState && isStepFailure(model->workflowState->stepOutcome())) {
            const QString problem = measurementFileProblem(setting.source);
            if (!problem.isEmpty())
                reportStepFailure(problem);
        }
        if (app)
            app->setQuitOnLastWindowClosed(quitOnLast);
    }
    workflowStepActive = false;
    dialog.hide();
    dialog.close();
    // The browser is a child of the local dialog and is deleted with it on return, so the pointer
    // must not outlive it.
    summaryBrowser = nullptr;
    close();
}
