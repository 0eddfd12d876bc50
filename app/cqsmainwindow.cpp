/*
 * Builds the main window, starts a workflow named on the command line and turns the end of such a
 * run into one printed report and an exit status. The constructor sets up the form, fills the
 * lists and connects the signals before it looks at the arguments. When the workflow signals that
 * its window closes, CloseModuleWindow either brings this window back or, in command-line mode,
 * closes it. That close runs through closeEvent, which keeps the window's place and leaves the
 * event loop with the status from finishCommandLine. The mode flags exist both here and on the
 * model, and reportedStatus makes sure that the report is printed once.
 */
#include "app/cqsmainwindow.h"

#include "app/cqsversion.h"
#include "app/mainwindowshell.h"
#include "app/startup.h"
#include "appengine/cqssettings.h"
#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/programend.h"
#include "core/cqsdatacenter.h"
#include "core/untrustedarguments.h"
#include "instruments/cqsmeasure.h"
#include "instruments/searchdevices.h"
#include "ui_mainwindow.h"
#include "workflow/cqsworkflow.h"
#include "widgets/screenfit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

CQSMainWindow::CQSMainWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), model(model)
{
    // Set first, so that code reached through the model during the set-up already finds this
    // window; the destructor takes it back.
    model->mainWindow = this;
    ui->setupUi(this);
    shell = new MainWindowShell(this);
    setWindowTitle(QStringLiteral("QUORINtools"));

    const QString resources = model->resourcesPath;
    ui->centralLabel->setPixmap(QPixmap(resources + QStringLiteral("/Header.png")));
    ui->whiteLabel_l->setPixmap(QPixmap(resources + QStringLiteral("/White.png")));
    ui->whiteLabel_r->setPixmap(QPixmap(resources + QStringLiteral("/White.png")));
    ui->typoLabel->setStyleSheet(QStringLiteral("padding : 5px;color : #ffffff;background-color: #ffffff;"));
    ui->typoLabel->setText(QString());
    // The form names its tab icons by plain file names; they lie in the resources folder.
    ui->mainTabwidget->setTabIcon(0, QIcon(resources + QStringLiteral("/console.icns")));
    ui->mainTabwidget->setTabIcon(1, QIcon(resources + QStringLiteral("/workflow.icns")));
    ui->mainTabwidget->setTabIcon(2, QIcon(resources + QStringLiteral("/system.icns")));

    // The slot has two overloads, so the cast is needed to pick the one that takes the quit flag.
    connect(model->workflow, &CQSWorkflow::CloseModuleWindow, this,
            static_cast<void (CQSMainWindow::*)(bool)>(&CQSMainWindow::CloseModuleWindow));

    InitUi();
    // A signal ends the program without closing this window: its place is kept as the
    // close would keep it.
    ProgramEnd::onEnd(
        this, [this] { this->model->settings->setValue(QStringLiteral("MainWindowPosition"), saveGeometry()); });

    // Index 0 is the program itself, so a list of one entry holds no option and the window starts
    // as usual.
    if (model->arguments && model->arguments->size() > 1 && startCommandLineWorkflow())
        return;

    auto *shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+Alt+D")), this);
    shortcut->setObjectName(QStringLiteral("developerShortcut"));
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &CQSMainWindow::enableDeveloperMenu);
    shortcutCreated = true;
}

CQSMainWindow::~CQSMainWindow()
{
    // Unregistered before anything of this window goes.
    delete shell;
    // The window owns the translators handed to setTranslator. QTranslator's destructor also
    // removes it from the application, and deleting a null pointer does nothing.
    delete programTranslator;
    delete qtTranslator;
    delete customTranslator;
    delete ui;
    // Cleared only while it still points here, so a window that has since taken the place in the
    // model keeps it.
    if (model && model->mainWindow == this)
        model->mainWindow = nullptr;
}

// True when a workflow given on the command line took over (or tried to): the
// constructor then ends without the developer shortcut.
bool CQSMainWindow::startCommandLineWorkflow()
{
    const QStringList &arguments = *model->arguments;
    const int at = arguments.indexOf(QStringLiteral("--workflow"));
    // The order of the tests keeps the index in range: a missing option gives -1, and an option in
    // last place has no script after it. Both, like a script without the .ws suffix, lead to a
    // normal start.
    if (at < 0 || at + 1 >= arguments.size() || !FileKinds::hasSuffix(arguments.at(at + 1), QLatin1String(".ws")))
        return false;
    const QString script = arguments.at(at + 1);
    const bool cli = arguments.contains(QStringLiteral("--cli"), Qt::CaseInsensitive);
    // A command-line run ends when its workflow ends, with the workflow's status (or the
    // refusal's): a module window closing on the way is no reason to quit (with 0).
    if (cli)
        QApplication::setQuitOnLastWindowClosed(false);

    QString path;
    // A leading slash means a path from the root of the drive. With the root "/" nothing is put in
    // front, so "/a/b.ws" stays as it is; with "C:/" the part before the slash, "C:", gives
    // "C:/a/b.ws".
    if (script.startsWith(QLatin1Char('/'))) {
        const QString root = QDir::rootPath();
        path = root.left(root.lastIndexOf(QLatin1Char('/'))) + script;
    } else {
        path = model->dataCenter->userDataFolder + QLatin1Char('/') + script;
    }

    // A link may name only scripts of the working folder's workflow tree; the script
    // opened is the one judged, with its links resolved.
    const QString confined = argumentsUntrusted()
                                 ? resolvedPathInside(path, model->dataCenter->workingFolder + QStringLiteral("/Command/Workflow"))
                                 : path;
    // An empty result is the refusal. The flags are set before the call below, because
    // refuseCommandLineWorkflow reads commandLineMode to decide whether the run has to end.
    if (confined.isEmpty()) {
        if (cli) {
            commandLineWorkflow = true;
            commandLineMode = true;
            model->workflowRunMode = true;
            model->commandLineMode = true;
        }
        refuseCommandLineWorkflow(tr("The link names a workflow script outside Command/Workflow of the working "
                                     "folder; nothing was started: %1")
                                      .arg(QDir::toNativeSeparators(script)));
        // With --cli the run is over and the constructor stops here; without it the window goes on
        // as a normal one, with the reason in its status bar.
        return cli;
    }

    // Set before the module window is created, so it already holds while that window is built; a
    // failed creation takes it back.
    if (cli)
        model->commandLineMode = true;
    if (model->workflow->CreateModuleWindow() != 0) {
        model->commandLineMode = false;
        return true;
    }
    // From here on the workflow has a window. In command-line mode, the flag set below makes the
    // closing of that window end the whole run.
    commandLineWorkflow = true;
    model->workflowRunMode = true;
    if (cli) {
        commandLineMode = true;
        model->commandLineMode = true;
    }
    // In command-line mode the script takes the options before its first step runs.
    model->workflow->runScript(confined);
    return true;
}

void CQSMainWindow::refuseCommandLineWorkflow(const QString &reason)
{
    std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
    ui->mainStatusbar->showMessage(reason);
    if (commandLineMode) {
        // No workflow ran to report an outcome: the run ends as a script that is none.
        refusedOutcome = StepOutcome::MissingParameter;
        // The refusal comes from the constructor, and QCoreApplication::exit has no effect before
        // the event loop runs. The zero timer puts the close off until the loop has started.
        QTimer::singleShot(0, this, [this] { CloseModuleWindow(true); });
    }
}

int CQSMainWindow::RestoreWindowPosition()
{
    // With nothing stored the byte array is empty, and restoreGeometry then leaves the window as
    // it is. The fit to the screen comes after it, since the stored place may belong to a screen
    // that is no longer there.
    restoreGeometry(model->settings->value(QStringLiteral("MainWindowPosition")).toByteArray());
    fitToScreen(this);
    return 0;
}

void CQSMainWindow::InitUi()
{
    InitMenus();
    // A missing working folder is reported but does not stop the set-up; the calls below still
    // run.
    if (!QFileInfo(model->dataCenter->workingFolder).isDir()) {
        ui->mainStatusbar->setStyleSheet(QStringLiteral("color: red"));
        ui->mainStatusbar->showMessage(tr("ERROR: support data missing, please reinstall the application!"));
    } else {
        ui->mainStatusbar->setStyleSheet(QStringLiteral("color: black"));
    }
    // Finds the combo boxes that exist now; one created later gets neither the filter nor the
    // focus policy. StrongFocus leaves out focus by wheel, which goes with the wheel handling in
    // eventFilter.
    const QList<QComboBox *> combos = findChildren<QComboBox *>();
    for (QComboBox *combo : combos) {
        combo->installEventFilter(this);
        combo->setFocusPolicy(Qt::StrongFocus);
    }
    const QList<QGroupBox *> groups = findChildren<QGroupBox *>();
    for (QGroupBox *group : groups) {
        // Changing a copy of the group's own font keeps its family and weight.
        QFont font = group->font();
        font.setPointSize(9);
        group->setFont(font);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    FillToolList();
    // The collapsible box's own style sheet brings back the form's 12 points.
    ui->toolGroupbox->setFont(ui->workflowGroupbox->font());
    FillWorkflowList();
    InitDataTab();
    InitSystemTab();
    // Connected last, so that filling the lists and boxes above does not set off slots such as
    // languageComboBoxChanged.
    ConnectSignals();
}

void CQSMainWindow::InitMenus()
{
    ui->actionPreferences->setEnabled(false);
    ui->actionFileNew->setEnabled(false);
    ui->actionFileOpen->setEnabled(false);
    ui->actionFileClose->setEnabled(false);
    ui->actionFileSave->setEnabled(false);
    connect(ui->actionAbout, &QAction::triggered, this, &CQSMainWindow::actionAboutTriggered);
    connect(ui->actionHelp, &QAction::triggered, model, &CModel::contextHelpTriggered);
    connect(ui->actionSupport, &QAction::triggered, this, &CQSMainWindow::actionSupportTriggered);
    connect(ui->actionUpdate, &QAction::triggered, this, &CQSMainWindow::actionUpdateTriggered);
    // Quit goes through close(), so closeEvent still waits for a device search and keeps the
    // window's place.
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionFileClose, &QAction::triggered, this, &CQSMainWindow::actionFileCloseTriggered);
    connect(ui->actionPreferences, &QAction::triggered, this, &CQSMainWindow::actionPreferencesTriggered);
}

// To be called once per window: a second call would connect the signals again and run the slots
// twice.
void CQSMainWindow::ConnectSignals()
{
    connect(this, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showContextMenu);
    connect(ui->dataTreeView, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showTreeContextMenu);
    connect(ui->dataTab, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showContextMenu);
    connect(ui->systemTab, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showContextMenu);
    for (QListWidget *list : {ui->toolListwidget, ui->workflowListwidget, ui->dataListwidget}) {
        connect(list, &QListWidget::itemClicked, this, &CQSMainWindow::actionItemClicked);
        connect(list, &QListWidget::itemDoubleClicked, this, &CQSMainWindow::actionListItemDoubleClicked);
    }
    connect(ui->toolListwidget, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showContextMenu);
    connect(ui->workflowListwidget, &QWidget::customContextMenuRequested, this, &CQSMainWindow::showContextMenu);
    connect(ui->languageCombobox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CQSMainWindow::languageComboBoxChanged);
    connect(ui->mainTabwidget, &QTabWidget::currentChanged, this, &CQSMainWindow::tabBarChanged);
    connect(ui->pathPushButton, &QPushButton::clicked, this, &CQSMainWindow::actionPathChangeTriggered);
    connect(ui->dataTreeView, &QAbstractItemView::doubleClicked, this, &CQSMainWindow::dataTreeDoubleClicked);
    // itemEntered is sent without a pressed button only because the Fill methods switch on mouse
    // tracking for the viewports.
    connect(ui->workflowListwidget, &QListWidget::itemEntered, this, &CQSMainWindow::actionListItemMouseEntered);
    connect(ui->toolListwidget, &QListWidget::itemEntered, this, &CQSMainWindow::actionListItemMouseEntered);
    // clicked, unlike toggled, is not sent when the program itself checks the button, so setting
    // it from code does not run the slot.
    connect(ui->networkRadioButton, &QRadioButton::clicked, this, &CQSMainWindow::networkRadioClicked);
    connect(ui->saveFileRadioButton, &QRadioButton::clicked, this, &CQSMainWindow::saveFileRadioClicked);
    connect(ui->addPrinterButton, &QPushButton::clicked, this, &CQSMainWindow::printerAddButtonClicked);
    connect(ui->deletePrinterButton, &QPushButton::clicked, this, &CQSMainWindow::printerDeleteButtonClicked);
    connect(ui->printerListTableWidget->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQSMainWindow::printerTableRowSelectionChange);
    connect(ui->printerSavePushButton, &QPushButton::clicked, this, &CQSMainWindow::printerSaveButtonClicked);
}

bool CQSMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        // Returning true keeps the wheel from changing the combo box, and the ignored event passes
        // on to the parent, so the page around the box can still scroll.
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// In command-line mode the window closes even when quit is false, because the end of the workflow
// is the end of the run. Otherwise the main window comes back.
void CQSMainWindow::CloseModuleWindow(bool quit)
{
    if (quit || commandLineMode) {
        close();
        return;
    }
    ui->mainTabwidget->setFocus();
    show();
}

void CQSMainWindow::CloseModuleWindow()
{
    CloseModuleWindow(false);
}

void CQSMainWindow::closeEvent(QCloseEvent *event)
{
    // A device search still running is given up to a minute to end; the window
    // closes after that in any case.
    if (model->measure && model->measure->searchThread) {
        // Up to 60 waits of 1000 ms each. wait() returns as soon as the thread ends, so a search
        // that needs 2.5 s delays the close by 2.5 s; the window does not respond meanwhile.
        for (int waited = 0; waited < 60 && model->measure->searchThread->isRunning(); ++waited)
            model->measure->searchThread->wait(1000);
    }
    // Stored before finishCommandLine runs, since that saves the settings and the place has to be
    // among them.
    model->settings->setValue(QStringLiteral("MainWindowPosition"), saveGeometry());
    QMainWindow::closeEvent(event);
    // Does nothing once the status has been reported, so a second close does not ask the loop to
    // exit again.
    if (commandLineMode && !reportedStatus)
        QCoreApplication::exit(finishCommandLine());
}

// The first call saves, decides and prints; a later one returns the stored status and does nothing
// else.
int CQSMainWindow::finishCommandLine()
{
    if (reportedStatus)
        return *reportedStatus;
    // Saved before the status is chosen, because a failed save can turn a status of 0 into an
    // error.
    const int saved = model->saveSettings();
    if (saved != 0)
        showSettingsSaveError(saved, model->settings->lastError(), true);
    if (ProgramEnd::requested()) {
        // Ended from outside: whatever the step it was in reported as it stopped, the
        // run did not finish, and the status says what ended it.
        reportedStatus = ProgramEnd::status();
        // The status of an ended run is 128 plus the signal: 143 is shown as signal 15.
        std::fprintf(stderr, "%s\n",
                     qUtf8Printable(tr("The run was ended by signal %1 before it finished.").arg(*reportedStatus - 128)));
    } else {
        reportedStatus = refusedOutcome ? stepOutcomeCode(*refusedOutcome) : model->workflow->stepStatus();
    }
    // A run whose settings could not be saved did not end well, whatever its steps did:
    // the status says so, as at the start (the reason is on stderr).
    if (saved != 0 && *reportedStatus == 0)
        reportedStatus = kSettingsNotSavedStatus;
    // The word "Error" stands in front of a status of 0 as well. The flush brings the lines out at
    // once, also when stdout is a pipe and therefore buffered.
    std::printf("Error %d\nExiting\n", *reportedStatus);
    std::fflush(stdout);
    return *reportedStatus;
}

void CQSMainWindow::retranslateUi()
{
    // These texts are looked up under the form's name; tr() would search under CQSMainWindow
    // instead and not find them there.
    const char *context = "MainWindow";
    ui->actionFileNew->setText(QCoreApplication::translate(context, "New"));
    ui->actionFileOpen->setText(QCoreApplication::translate(context, "Open"));
    ui->actionFileClose->setText(QCoreApplication::translate(context, "Close"));
    ui->actionFileSave->setText(QCoreApplication::translate(context, "Save"));
    ui->actionPreferences->setText(QCoreApplication::translate(context, "Preferences..."));
    ui->actionHelp->setText(QCoreApplication::translate(context, "Help"));
    ui->actionAbout->setText(QCoreApplication::translate(context, "About"));
    ui->actionSupport->setText(QCoreApplication::translate(context, "Support"));
    ui->actionUpdate->setText(QCoreApplication::translate(context, "Update"));
    ui->actionQuit->setText(QCoreApplication::translate(context, "Quit"));
    ui->actionEditCut->setText(QCoreApplication::translate(context, "Cut"));
    ui->actionEditCopy->setText(QCoreApplication::translate(context, "Copy"));
    ui->actionEditPaste->setText(QCoreApplication::translate(context, "Paste"));
    ui->actionEditDelete->setText(QCoreApplication::translate(context, "Delete"));
    ui->actionEditSelectAll->setText(QCoreApplication::translate(context, "Select All"));
    ui->menuFile->setTitle(QCoreApplication::translate(context, "File"));
    ui->menuEdit->setTitle(QCoreApplication::translate(context, "Edit"));
    ui->menuHelp->setTitle(QCoreApplication::translate(context, "Help"));
}

// The window takes ownership: its destructor deletes all three, so they must come from new and the
// caller must not delete them.
void CQSMainWindow::setTranslator(QTranslator *mtranslator, QTranslator *qtranslator, QTranslator *customtranslator)
{
    programTranslator = mtranslator;
    qtTranslator = qtranslator;
    customTranslator = customtranslator;
}

void CQSMainWindow::actionAboutTriggered()
{
    auto *about = new CQSVersion(model);
    about->exec();
    delete about;
}

void CQSMainWindow::actionPreferencesTriggered() {}
void CQSMainWindow::actionFileNewTriggered() {}
void CQSMainWindow::actionFileOpenTriggered() {}
void CQSMainWindow::actionFileCloseTriggered() {}
void CQSMainWindow::actionFileSaveTriggered() {}
void CQSMainWindow::actionEditCutTriggered() {}
void CQSMainWindow::actionEditCopyTriggered() {}
void CQSMainWindow::actionEditPasteTriggered() {}
void CQSMainWindow::actionEditDeleteTriggered() {}
void CQSMainWindow::actionEditSelectAllTriggered() {}
