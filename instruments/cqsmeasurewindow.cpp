/*
 * Leads one instrument from the search result to readings stored in the shared data center.
 * connectSelectedDevice starts a short delay thread, DeviceConnected then opens the instrument and
 * starts the polling thread, and OK links the data window through a MeasureHandOver. From there
 * requests run from the hand-over through this window to InstrumentControl, and results run from
 * the polling thread through this window and MeasurementRecord back to the hand-over. The flags
 * connected, calibrated and searchRunning steer the controls, so they are set before the controls
 * are redrawn. The set-up pages read, change and write back the instrument's network and adapter
 * data.
 */
#include "instruments/cqsmeasurewindow.h"

#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/measurehandover.h"
#include "core/measureinterfaces.h"
#include "core/measurementrecord.h"
#include "core/moduleshell.h"
#include "core/qstables.h"
#include "instruments/cqsmeasure.h"
#include "instruments/deviceconnectionthread.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/measurethread.h"
#include "instruments/searchdevices.h"
#include "ui_measurewindow.h"
#include "widgets/screenfit.h"
#include "widgets/helpmenu.h"
#include "platform/files/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QTimer>

#include <utility>
#include <QWheelEvent>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The instrument box lays its texts out, so a search text gets the room it needs; only
// a font shrunk for an earlier text is undone.
void setFittingText(QLabel *label, const QString &text)
{
    // A label without a parent gets its own font again, so the helper can also be used on one that
    // stands alone.
    label->setFont(label->parentWidget() ? label->parentWidget()->font() : label->font());
    label->setText(text);
}

// Turns a fixed-size text field of the instrument's records into a QString. Such a field may be
// filled to its last byte without a NUL; strnlen then stops at size, so nothing behind the field
// is read.
QString fieldText(const char *field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

} // namespace

// The longest prefix of text whose UTF-8 form fits into maxBytes, cut at a character
// boundary so that the instrument never receives half a character.
static QByteArray utf8Prefix(const QString &text, int maxBytes)
{
    QByteArray out;
    for (int i = 0; i < text.size();) {
        // A character outside the basic plane takes two UTF-16 units. Both go through toUtf8
        // together, since half a pair has no UTF-8 form of its own. A high surrogate at the very
        // end of the text is taken as one unit, so mid never asks beyond the string.
        const int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray piece = text.mid(i, len).toUtf8();
        // The loop ends at the first character that does not fit, even if a later, shorter one
        // would, so the result stays a true prefix. With maxBytes 8, seven ASCII letters followed
        // by a two-byte "ü" give 7 bytes.
        if (out.size() + piece.size() > maxBytes)
            break;
        out += piece;
        i += len;
    }
    return out;
}

// Builds what needs no open instrument. The order counts: setupUi makes the widgets,
// fillFamilyList needs both them and familyNames, and connectControls comes after the list is
// filled, so that filling it does not run the selection handler. initialise has to follow before
// the window is used, as it loads the found instruments and creates the control.
CQSMeasureWindow::CQSMeasureWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MeasureWindow)
    , model(model)
{
    // Keyed by the InstrumentFamily number, which fillFamilyList also stores with its entries and
    // a rescan hands to the search. The texts are for show and go through tr there.
    familyNames = {{qint32(InstrumentFamily::None), QStringLiteral("Auto")},
                   {qint32(InstrumentFamily::Quorin3), QStringLiteral("QUORIN-3")},
                   {qint32(InstrumentFamily::Tz4), QStringLiteral("TZ-4/TZ-2 BT2/TZ-2 BT/TZ-2")},
                   {qint32(InstrumentFamily::Tz6), QStringLiteral("QUORIN-6 (TZ-6)")},
                   {qint32(InstrumentFamily::SpecimFx10), QStringLiteral("SPECIM")},
                   {qint32(InstrumentFamily::I1Pro), QStringLiteral("i1Pro")}};
    registerInstrumentTypes();
    // Signals sent from the polling thread reach this window through Qt's queued connections,
    // which can copy an argument only when its type is registered. The registration therefore
    // stands before the first connect.
    qRegisterMetaType<InstrumentStatus>("InstrumentStatus");
    qRegisterMetaType<newMeasurementMode>("newMeasurementMode");
    ui->setupUi(this);
    fillFamilyList();
    setupMenus();
    ui->autoconnectLabel->hide();
    ui->autoconnectCheckBox->hide();

    CQSDataCenter *dc = model->dataCenter;
    // The flag is used up here: the profiler window is closed once for this opening, and a later
    // measuring window does not close it again.
    if (dc && dc->openedFromProfiler) {
        neighbours()->closeProfilerWindow();
        dc->openedFromProfiler = false;
    }
    // A chart path handed over in the data center means that measuring starts from that chart, so
    // a data window still open is closed first.
    if (dc && !dc->measurementFilePath.isEmpty()) {
        neighbours()->closeDataWindow();
        ui->alaFileNameLabel->setText(QString());
        ui->mainStatusbar->showMessage(QString());
    }

    connectControls();
    if (model->measure && model->measure->searchThread)
        connect(model->measure->searchThread, &SearchDevices::notifyDeviceFound, this,
                &CQSMeasureWindow::haveNewDevice);

    ui->settingsGroupBox->hide();
    ui->TZ6configuration->hide();
    ui->QUORINconfiguration->hide();
    ui->centralWidget->setFixedHeight(400);
    setFixedHeight(442);
    // The network rows of both configuration pages: each as high as its text (the
    // form's 16 px cut "Default Gateway:" at its tails), and the captions of a page as
    // wide as its widest ("Standard-Gateway:"), so that the address fields line up.
    for (const QList<QLabel *> &captions : {QList<QLabel *>{ui->label_5, ui->label_9, ui->label_13, ui->label_17},
                                            QList<QLabel *>{ui->label_22, ui->label_26, ui->label_30}}) {
        int widest = 0;
        // The first loop has to finish before the second: the common width is known when each
        // caption of the page has been asked for its size hint. A wider minimum set in the form
        // still wins through qMax.
        for (QLabel *caption : captions)
            widest = qMax(widest, caption->sizeHint().width());
        for (QLabel *caption : captions) {
            caption->setMinimumSize(qMax(caption->minimumWidth(), widest), caption->fontMetrics().height());
            caption->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
    // DeviceConnected turns this button on, and just for a Quorin3 or Tz6 instrument at port 1,
    // the port the list shows as USB.
    ui->configurationPushButton->setEnabled(false);
    ui->backPushButton->hide();
    setStyleSheet(QStringLiteral("QLineEdit {background-color: #FFFFFF;color: #505050;}QLineEdit:!enabled "
                                 "{background-color: #E6E6E6;}QRadioButton {color: #505050;background-color: "
                                 "rgb(227,227,227);}QLabel {background-color: rgb(227,227,227);}"));
}

// Takes the window down in the order of use: first the delay thread, then the polling thread, then
// the instrument and last the control. Both threads were handed the control's pointer, so deleting
// it earlier would leave them with a dead object.
CQSMeasureWindow::~CQSMeasureWindow()
{
    // A connection started just before the window went: its thread only sleeps 100 ms.
    if (connectionThread) {
        // Cut before the wait, so that the thread's completed signal does not lead into
        // DeviceConnected, which would open the instrument again while the window is being
        // destroyed.
        connectionThread->disconnect(this);
        connectionThread->wait();
    }
    // Waits for the end of the polling, because a QThread object must not be deleted while its
    // thread runs.
    stopPollingThread(true);
    delete measureThread;
    if (control && connected)
        (void)control->disconnectDevice(); // the instrument is let go whatever it answers
    delete control;
    delete ui;
}

MeasureNeighbours *CQSMeasureWindow::neighbours() const
{
    return measureNeighbours(model);
}

// Without a data center the answer is 0, so the control updates can ask for the type without a
// check of their own.
int CQSMeasureWindow::deviceType() const
{
    return model->dataCenter ? model->dataCenter->device.deviceType : 0;
}

void CQSMeasureWindow::showStatus(const QString &text)
{
    ui->mainStatusbar->showMessage(text);
}

// Fills the fixed upper part of the device list. Two item roles tell the rows apart: UserRole + 1
// holds 0 for a family and 1 for a found instrument, and UserRole + 2 holds the family key that a
// rescan needs.
void CQSMeasureWindow::fillFamilyList()
{
    QList<int> keys{qint32(InstrumentFamily::None), qint32(InstrumentFamily::Quorin3), qint32(InstrumentFamily::Tz6),
                    qint32(InstrumentFamily::Tz4)};
    if (developerMode())
        keys << qint32(InstrumentFamily::SpecimFx10);
    for (int key : keys) {
        ui->deviceComboBox->addItem(tr(familyNames.value(key).toUtf8().constData()));
        ui->deviceComboBox->setItemData(ui->deviceComboBox->count() - 1, 0, Qt::UserRole + 1);
        // The family key, so that a rescan never depends on the translated text.
        ui->deviceComboBox->setItemData(ui->deviceComboBox->count() - 1, key, Qt::UserRole + 2);
    }
    // The border between families and instruments: row firstDeviceEntry + i shows foundDevices[i].
    // In a box that starts empty, four families make it 4, so row 6 is foundDevices[2]. The index
    // arithmetic of the window rests on this, so no row may be put in above it later.
    firstDeviceEntry = ui->deviceComboBox->count();
}

void CQSMeasureWindow::setupMenus()
{
    // The texts are looked up in the translation context of MainWindow, so these menus share its
    // translated entries instead of needing a second set under this class.
    auto mw = [](const char *text) { return QApplication::translate("MainWindow", text); };
    ui->actionFileNew->setText(mw("New"));
    ui->actionFileOpen->setText(mw("Open..."));
    ui->actionFileClose->setText(mw("Close"));
    ui->actionFileSave->setText(mw("Save..."));
    ui->actionPreferences->setText(mw("Preferences..."));
    ui->actionHelp->setText(mw("Help"));
    ui->actionAbout->setText(mw("About"));
    ui->actionSupport->setText(mw("Support"));
    ui->actionUpdate->setText(mw("Update"));
    ui->actionQuit->setText(mw("Quit"));
    ui->actionEditCut->setText(mw("Cut"));
    ui->actionEditCopy->setText(mw("Copy"));
    ui->actionEditPaste->setText(mw("Paste"));
    ui->actionEditDelete->setText(mw("Delete"));
    ui->actionEditSelectAll->setText(mw("Select All"));
    ui->menuFile->setTitle(mw("File"));
    ui->menuEdit->setTitle(mw("Edit"));
    ui->menuHelp->setTitle(mw("Help"));

    for (QAction *a : {ui->actionPreferences, ui->actionFileNew, ui->actionFileOpen, ui->actionFileClose,
                       ui->actionFileSave})
        a->setEnabled(false);
    ui->actionUpdate->setVisible(false);

    connectHelpMenu(model, ui->actionAbout, ui->actionSupport, ui->actionUpdate, ui->actionHelp);

    // Works together with eventFilter. The filter swallows the wheel, and StrongFocus, unlike
    // WheelFocus, keeps a box from taking the focus by a wheel turn. Runs after setupUi, since
    // findChildren sees just the boxes that exist by then.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->installEventFilter(this);
        box->setFocusPolicy(Qt::StrongFocus);
    }

    ui->actionCloseWindow->setText(QApplication::translate("APPLICATION_SPECIAL", "Close Window"));
    ui->actionCloseWindow->setShortcut(QKeySequence(int(Qt::CTRL) | int(Qt::Key_W)));
    // The menu bar is hidden: the window itself carries the shortcut.
    addAction(ui->actionCloseWindow);
    // The shortcut and the Cancel button both end in close(), so the instrument is let go in one
    // place, closeEvent.
    connect(ui->actionCloseWindow, &QAction::triggered, this, &QWidget::close);

    connect(ui->actionQuit, &QAction::triggered, this, &CQSMeasureWindow::actionQuitTriggered);
    // Closing is passed on to the module, which stops a running search and, outside a workflow,
    // schedules this window for deletion.
    if (model->measure)
        connect(this, &CQSMeasureWindow::CloseModuleWindow, model->measure, &CQSMeasure::ModuleCloseWindow);
    connect(ui->actionPreferences, &QAction::triggered, this, &CQSMeasureWindow::actionPreferencesTriggered);
}

void CQSMeasureWindow::connectControls()
{
    // Each of these widgets asks for its own context menu, so that showContextMenu can tell from
    // sender() which page the help is wanted for.
    for (QWidget *w : {static_cast<QWidget *>(this), ui->QUORINconfigurationWLAN, ui->QUORINconfigurationAmbient,
                       static_cast<QWidget *>(ui->TZ6configuration)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, &CQSMeasureWindow::showContextMenu);
    }
    connect(ui->rescanPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionRescanTriggered);
    connect(ui->deviceComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CQSMeasureWindow::actionDeviceComboBoxTriggered);
    connect(ui->connectPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionConnectTriggered);
    connect(ui->calibratePushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionCalibrateTriggered);
    connect(ui->option1ComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CQSMeasureWindow::actionOption1ComboBoxTriggered);
    connect(ui->cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    // In a workflow device step setDeviceModeOnly exchanges this link for hideThisWindow, and
    // hideThisWindow puts it back. Both links at once would hide the window and open the data
    // window with one click.
    connect(ui->okPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionOkTriggered);
    connect(ui->configurationPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionSetupTriggered);
    if (model->measure)
        connect(this, &CQSMeasureWindow::notifySearch, model->measure, &CQSMeasure::SearchStart);
}

// Runs each time the module is opened, also on a window kept from an earlier opening, and
// therefore has to bear repetition: the control is made once, the old instrument rows are removed
// before the list is filled again, and the developer menu is added once.
int CQSMeasureWindow::initialise(bool running)
{
    CQSDataCenter *dc = model->dataCenter;
    // A workflow keeps a window position of its own, apart from that of the main window. An empty
    // stored value leaves the window where Qt puts it.
    if (model->settingsAccess && dc) {
        const QString key = dc->workflowRunning ? QStringLiteral("WorkflowWindowPosition")
                                                : QStringLiteral("MainWindowPosition");
        const QByteArray geometry = model->settingsAccess->settingValue(key).toByteArray();
        if (!geometry.isEmpty())
            restoreGeometry(geometry);
    }
    // Comes after restoreGeometry, because the stored geometry may stem from a screen that is
    // larger or no longer attached.
    fitToScreen(this);
    searchRunning = running;
    // When no pass is running, the search thread's own list is the complete one. The module's copy
    // is made when the end of the pass is handled, which may still be waiting in the event queue.
    // During a pass the module's list serves as the start, and haveNewDevice fetches the growing
    // one.
    if (model->measure && model->measure->searchThread && !running)
        foundDevices = model->measure->searchThread->found();
    else if (model->measure)
        foundDevices = model->measure->foundDevices;
    if (!control)
        control = new InstrumentControl;

    ui->mainMenubar->hide();
    ui->mainStatusbar->show();
    ui->mainStatusbar->setStyleSheet(
        QStringLiteral("background: #C8C8C8; font-size: 14px;font-style: bold; color: #0A8CBE;"));

    // refreshDeviceList appends what is not yet listed and compares nothing, so rows of an earlier
    // opening have to go first.
    while (ui->deviceComboBox->count() > firstDeviceEntry)
        ui->deviceComboBox->removeItem(firstDeviceEntry);
    ui->configurationPushButton->setEnabled(false);
    networkInfo.wlanOn = 0;
    networkInfo.dhcp = 0;

    refreshDeviceList();

    ui->deviceComboBox->setEnabled(!searchRunning);
    ui->rescanPushButton->setEnabled(!searchRunning);
    // A rescan starts from a family row, whose key says what to look for. With an instrument row
    // selected there is nothing to hand to the search, so the button is off.
    if (ui->deviceComboBox->currentIndex() >= firstDeviceEntry)
        ui->rescanPushButton->setEnabled(false);

    // The object name is the guard against a second Developer menu when the kept window is opened
    // again.
    if (developerMode() && !findChild<QMenu *>(QStringLiteral("menuDeveloper"))) {
        auto *menu = new QMenu(tr("Developer"), ui->mainMenubar);
        menu->setObjectName(QStringLiteral("menuDeveloper"));
        QAction *on = menu->addAction(tr("Developer mode On"));
        on->setEnabled(false);
        ui->mainMenubar->insertMenu(ui->menuHelp->menuAction(), menu);
    }
    return 0;
}

bool CQSMeasureWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps a wheel turn from changing the device or the aperture unnoticed. Returning true ends
    // the box's own handling, and the event left as ignored lets Qt offer it to the parent widget.
    if (event->type() == QEvent::Wheel && qobject_cast<QComboBox *>(watched)) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The common end of Close, Cancel, Back and Quit. It lets the instrument go, joins the polling
// thread and then tells the module, which may schedule the window's deletion.
void CQSMeasureWindow::closeEvent(QCloseEvent *event)
{
    // Cut before the instrument is let go: haveMessage would otherwise take the disconnect message
    // of a wanted close for an instrument lost in use.
    if (connected && measureThread)
        disconnect(measureThread, &MeasureThread::notifyStatusMessage, this, &CQSMeasureWindow::haveMessage);
    if (model->workflowState)
        model->workflowState->reportStepStatus(StepOutcome::Running);
    // The window does not close during a search; the person can close it once the pass has ended
    // and searchFinished has cleared the flag.
    if (searchRunning) {
        event->ignore();
        return;
    }
    if (control)
        (void)control->disconnectDevice(); // the instrument is let go whatever it answers
    // Joined here, so that no reading arrives for a window that the module is about to release.
    stopPollingThread(true);
    connected = false;
    connectAnnounced = false;
    // The module's slot uses deleteLater, so the object still exists for the base class call
    // below.
    emit CloseModuleWindow(quitRequested);
    QMainWindow::closeEvent(event);
}

void CQSMeasureWindow::actionQuitTriggered()
{
    // Set before close(), because close() runs closeEvent at once and hands this flag on to the
    // module.
    quitRequested = true;
    close();
}

// Answers the close of the data window. In a workflow the instrument stays connected for the steps
// that follow and just the links are undone; otherwise the instrument is released too.
// m_dataWindowLinked is cleared either way, so a later connection treats a fed chart as one before
// the hand-over.
void CQSMeasureWindow::ModuleCloseWindow(bool quit)
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc && dc->workflowRunning) {
        unlinkDataWindow();
    } else {
        releaseInstrument();
        m_dataWindowLinked = false;
    }
    // The hand-over took the data window's close away from its module, which would
    // otherwise have let the window go: it is released here instead.
    if (sender() && sender() == m_handOver)
        neighbours()->releaseDataWindow(m_handOver);
    emit CloseModuleWindow(quit);
}

// The OK of a workflow's device step: the window disappears but the instrument stays connected.
// The step's outcome is reported before CloseSubWindow goes out, so that it is set when the
// listener hears of the close.
void CQSMeasureWindow::hideThisWindow()
{
    hide();
    CQSDataCenter *dc = model->dataCenter;
    if (dc) {
        // Index 1 of slotHeaders exists for sure only after ensureSlot(1); the line below would
        // otherwise reach beyond the list.
        dc->ensureSlot(1);
        dc->slotHeaders[1].instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType);
    }
    if (model->workflowState)
        model->workflowState->reportStepStatus(StepOutcome::Done);
    // Gives the OK button its ordinary meaning back after the step. UniqueConnection keeps
    // actionOkTriggered from running twice when the link was still there.
    disconnect(ui->okPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::hideThisWindow);
    connect(ui->okPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionOkTriggered, Qt::UniqueConnection);
    if (control && connected)
        control->setInstrumentReady();
    emit CloseSubWindow(false);
}

void CQSMeasureWindow::showContextMenu(const QPoint &pos)
{
    QObject *from = sender();
    if (!from)
        return;
    QMenu menu;
    QAction *help = menu.addAction(tr("Help"));
    connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
    // Set before the menu opens, because the help handler runs inside exec and gets no argument
    // that names the widget.
    model->contextWidget = from;
    // The position is relative to the widget that asked, which may be a set-up page, so that
    // widget and not the window maps it to the screen.
    if (auto *w = qobject_cast<QWidget *>(from))
        menu.exec(w->mapToGlobal(pos));
}

void CQSMeasureWindow::StopInstruments()
{
    if (control)
        control->stopPolling();
}

// With wait the call returns after the thread has been stopped; without it the thread is merely
// told to end, for callers that answer one of its own messages or need not wait. The object itself
// stays, and with it the links DeviceConnected has made.
void CQSMeasureWindow::stopPollingThread(bool wait)
{
    if (!measureThread)
        return;
    if (wait)
        measureThread->stop();
    else
        measureThread->requestStop();
}

void CQSMeasureWindow::takeReadResults()
{
    // Only once the polling has ended is the instrument this thread's alone.
    if (connected && measureThread && measureThread->stop())
        measureThread->handOverReadings();
}

void CQSMeasureWindow::setHoldResults(bool hold)
{
    if (control)
        control->setHoldResults(hold);
}

std::optional<MeasResult> CQSMeasureWindow::getMeasResult(int row)
{
    return control ? control->getMeasResult(row) : std::nullopt;
}

int CQSMeasureWindow::performUserIlluminantMeasurement()
{
    return control ? control->performUserIlluminantMeasurement() : 0;
}

// ---- Device list, connection, calibration and hand-over ----

QString CQSMeasureWindow::deviceEntryText(const DeviceEntry &e) const
{
    // Builds texts such as "Name (USB, Serial #1234)"; at another port than 1 the entry's name
    // stands in the place of USB. refreshDeviceList finds the instrument in use again by this
    // text, so the serial number belongs in it to tell two of a kind apart.
    QString text = deviceTypeLongName(e.deviceType);
    text += QStringLiteral(" (");
    text += e.port == 1 ? QStringLiteral("USB") : e.name;
    if (!e.serial.isEmpty())
        text += QStringLiteral(", ") + tr("Serial #") + e.serial;
    text += QLatin1Char(')');
    return text;
}

// The entry to connect without asking: the one instrument found, or the USB entry of
// one listed twice (by USB and by network), which gives the same serial number both
// times. Two instruments of one kind are two: -1, as for none or several.
static int onlyInstrumentEntry(const QVector<DeviceEntry> &found)
{
    if (found.size() == 1)
        return 0;
    // Equal serials prove that both rows are one instrument, and two empty ones prove nothing,
    // hence the isEmpty test. If row 0 is the network entry and row 1 the USB entry of serial
    // 1234, the answer is 1; with serials 1234 and 1235 it is -1.
    if (found.size() == 2 && found[0].deviceType == found[1].deviceType && !found[0].serial.isEmpty()
        && found[0].serial == found[1].serial)
        return found[0].port == 1 ? 0 : 1;
    return -1;
}

// Brings the upper box into line with searchRunning, foundDevices and the connection. It appends
// the instruments not yet listed, selects a row and sets the buttons. Callers that need a fresh
// list remove the old rows before, because nothing is removed here.
void CQSMeasureWindow::refreshDeviceList()
{
    ui->autoconnectLabel->setEnabled(!searchRunning);
    ui->autoconnectCheckBox->setEnabled(!searchRunning);
    ui->rescanPushButton->setEnabled(!searchRunning);
    ui->progressBar->setVisible(searchRunning);
    // The end of a search may be reported after the person connected (the window took
    // the finished list when it opened): the instrument in use stays selected and keeps
    // its calibration.
    const bool inUse = connected || connectionThread;
    // The list may have been emptied by searchFinished just before, and with it the selection;
    // keptDeviceEntry then carries the text of the instrument in use over the refill.
    const QString selected = ui->deviceComboBox->currentIndex() >= firstDeviceEntry
                                 ? ui->deviceComboBox->currentText()
                                 : (inUse ? keptDeviceEntry : QString());
    // A calibration belongs to a connected instrument. With none in use, a mark left from before
    // must not enable the OK button.
    if (!inUse)
        calibrated = false;

    const int n = foundDevices.size();
    if (searchRunning)
        setFittingText(ui->progressLabel, tr("Found %1 device(s), searching...").arg(n));
    else if (n == 0)
        setFittingText(ui->progressLabel, tr("No devices found"));
    else if (n == 1)
        setFittingText(ui->progressLabel, QString());
    else
        setFittingText(ui->progressLabel, tr("Found %1 device(s)").arg(n));

    // Only the entries not yet listed are added, with the signals held back: a search
    // reports each instrument it finds, and refilling the whole list (running the
    // selection handlers for every insertion) made a long search quadratic.
    {
        // The blocker ends with this block on purpose: the setCurrentIndex calls below may run the
        // selection handler again, and the buttons are set after them so that the values here win.
        const QSignalBlocker block(ui->deviceComboBox);
        // Starts at the number of instruments already shown. With firstDeviceEntry 4, six rows and
        // three found devices, i begins at 2 and just foundDevices[2] is added. With nothing new
        // the loop does not run.
        for (int i = ui->deviceComboBox->count() - firstDeviceEntry; i < foundDevices.size(); ++i) {
            ui->deviceComboBox->addItem(deviceEntryText(foundDevices[i]));
            ui->deviceComboBox->setItemData(ui->deviceComboBox->count() - 1, 1, Qt::UserRole + 1);
        }
    }
    // findText gives -1 when the instrument is no longer in the list, and the test against
    // firstDeviceEntry also turns down a family row with the same text.
    const int kept = inUse && !selected.isEmpty() ? ui->deviceComboBox->findText(selected) : -1;
    keptDeviceEntry.clear();
    if (kept >= firstDeviceEntry) {
        ui->deviceComboBox->setCurrentIndex(kept);
        ui->rescanPushButton->setEnabled(false);
        // While the connection is still being made, connected is false and the button stays off;
        // once it stands, the same button serves to disconnect.
        ui->connectPushButton->setEnabled(connected);
    } else if (ui->deviceComboBox->count() > firstDeviceEntry) {
        // Prefers the instrument for which the handed chart was laid out. The answer is an index
        // into foundDevices and is checked against the rows really listed; without a match the
        // first instrument is selected.
        const int family = chartFamilyDevice();
        const bool listed = family >= 0 && firstDeviceEntry + family < ui->deviceComboBox->count();
        ui->deviceComboBox->setCurrentIndex(firstDeviceEntry + (listed ? family : 0));
        ui->rescanPushButton->setEnabled(false);
        ui->connectPushButton->setEnabled(true);
    } else {
        ui->rescanPushButton->setEnabled(true);
        ui->connectPushButton->setEnabled(false);
    }
    // Comes last because it redraws from the flags settled above. It also clears the status bar,
    // so a caller with something to say has to say it afterwards.
    updateConnectionControls();
}

// Gives the index in foundDevices of an instrument the chart was made for, or -1 without a chart,
// a catalogue or a match. It first looks for the chart's file name in the catalogue and then
// compares the families of that entry with the instruments.
int CQSMeasureWindow::chartFamilyDevice() const
{
    // The catalogue beside the handed chart names, per instrument family, the charts
    // laid out for it.
    CQSDataCenter *dc = model->dataCenter;
    if (!dc || dc->measurementFilePath.isEmpty())
        return -1;
    const QFileInfo chart(dc->measurementFilePath);
    const QDir folder = chart.absoluteDir();
    // Sorted by name, so that a folder with several catalogues gives the same one each time.
    const QStringList catalogues = folder.entryList({QStringLiteral("*.cds")}, QDir::Files, QDir::Name);
    if (catalogues.isEmpty())
        return -1;
    (void)dc->setXmlFileName(folder.filePath(catalogues.first())); // always 0
    // Counts beyond these are damage, not a catalogue.
    const auto count = [dc](const QString &key, const QString &group) {
        // A text that is no number counts as 0 and a negative count becomes 0 as well, so the
        // loops below then do not run. The upper bound keeps a damaged file from holding up the
        // window.
        return qBound(0, dc->xmlValue(key, group).toInt(), 1000);
    };
    QStringList families;
    const int instruments = count(QStringLiteral("InstrumentCount"), QStringLiteral("Data"));
    // The keys are nested by number, as in Instrument_0_Layout_1_Size_2. The three loops share the
    // test on families, so finding the chart ends them all at once.
    for (int n = 0; n < instruments && families.isEmpty(); ++n) {
        const QString instrument = QStringLiteral("Instrument_%1").arg(n);
        const int layouts = count(QStringLiteral("LayoutCount"), instrument);
        for (int i = 0; i < layouts && families.isEmpty(); ++i) {
            const QString layout = instrument + QStringLiteral("_Layout_%1").arg(i);
            const int sizes = count(QStringLiteral("SizeCount"), layout);
            for (int j = 0; j < sizes && families.isEmpty(); ++j) {
                // The first value of ChartFile is compared with the bare file name, not the path,
                // since the catalogue lies in the same folder as the chart.
                const QStringList files = dc->xmlValues(QStringLiteral("ChartFile"), layout + QStringLiteral("_Size_%1").arg(j));
                if (!files.isEmpty() && files.first().trimmed() == chart.fileName())
                    families = dc->xmlValues(QStringLiteral("Instruments"), instrument);
            }
        }
    }
    // The instruments form the outer loop, so with several matches the one found first by the
    // search wins, whatever the order of the families in the catalogue.
    for (int i = 0; i < foundDevices.size(); ++i) {
        const QString name = deviceTypeName(foundDevices[i].deviceType);
        for (const QString &family : qAsConst(families))
            if (!name.isEmpty() && family.trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return i;
    }
    return -1;
}

// Called by the module after it has copied the finished list. An instrument connected meanwhile
// keeps its row and its calibration; otherwise a single instrument is connected without asking,
// and a waiting unattended step is taken further.
void CQSMeasureWindow::searchFinished()
{
    if (model->measure)
        foundDevices = model->measure->foundDevices;
    searchRunning = false;
    const bool inUse = connected || connectionThread;
    // Remembered before the rows are removed, since the selection is lost with them;
    // refreshDeviceList picks the text up and clears it.
    if (inUse && ui->deviceComboBox->currentIndex() >= firstDeviceEntry)
        keptDeviceEntry = ui->deviceComboBox->currentText();
    while (ui->deviceComboBox->count() > firstDeviceEntry)
        ui->deviceComboBox->removeItem(firstDeviceEntry);
    if (!inUse)
        unsetCursor();
    ui->easyGroupbox->setEnabled(true);
    ui->deviceComboBox->setEnabled(true);
    refreshDeviceList();
    if (inUse)
        return;

    connectOnlyInstrument();
    if (m_unattendedDevice) {
        // m_connecting tells whether the call above really started a connection. If so, the
        // unattended step returns at once and is resumed by DeviceConnected; if not, it chooses or
        // gives up by itself and still has its one attempt.
        m_unattendedConnectTried = m_connecting;
        advanceUnattendedDevice();
    }
}

// Called at the end of a search and when the window opens after one. The guards make it harmless
// to call twice, as the second call finds a connection made or under way.
void CQSMeasureWindow::connectOnlyInstrument()
{
    if (connected || connectionThread || m_connecting || searchRunning)
        return;
    const int index = onlyInstrumentEntry(foundDevices);
    if (index < 0)
        return;
    // With one entry refreshDeviceList has already selected it. With an instrument listed twice
    // the selected row may be its network entry, so the row is moved to the one really connected.
    if (foundDevices.size() > 1)
        ui->deviceComboBox->setCurrentIndex(firstDeviceEntry + index);
    // The index counts within foundDevices, not within the rows of the box; Connect subtracts
    // firstDeviceEntry to get the same kind of index.
    connectSelectedDevice(index);
}

void CQSMeasureWindow::haveNewDevice()
{
    // The list as it was shown has to be kept, because the search thread's list replaces
    // foundDevices in the next step and both are compared below.
    const QVector<DeviceEntry> before = foundDevices;
    if (model->measure && model->measure->searchThread)
        foundDevices = model->measure->searchThread->found();
    // A pass only adds to its list; the shown entries stay unless the list changed
    // under them (a new pass began).
    const int shown = ui->deviceComboBox->count() - firstDeviceEntry;
    // Both bounds are needed, since the loop reads before[i] and foundDevices[i] for each shown
    // row. With two rows shown and a third instrument found, the two are compared, stay, and
    // refreshDeviceList adds the third.
    bool keep = shown <= before.size() && shown <= foundDevices.size();
    for (int i = 0; keep && i < shown; ++i) {
        const DeviceEntry &a = before[i];
        const DeviceEntry &b = foundDevices[i];
        keep = a.deviceType == b.deviceType && a.port == b.port && a.name == b.name && a.serial == b.serial;
    }
    if (!keep) {
        while (ui->deviceComboBox->count() > firstDeviceEntry)
            ui->deviceComboBox->removeItem(firstDeviceEntry);
    }
    refreshDeviceList();
}

// Rescan and Connect exclude each other: a family row can be searched for and an instrument row
// can be connected.
void CQSMeasureWindow::actionDeviceComboBoxTriggered(int index)
{
    const bool family = index < firstDeviceEntry;
    ui->rescanPushButton->setEnabled(family);
    ui->connectPushButton->setEnabled(!family);
}

void CQSMeasureWindow::actionRescanTriggered()
{
    const int index = ui->deviceComboBox->currentIndex();
    if (index >= firstDeviceEntry || index < 0)
        return;
    // The shown rows and foundDevices are emptied together, since a row's place is used as an
    // index into that list.
    while (ui->deviceComboBox->count() > firstDeviceEntry)
        ui->deviceComboBox->removeItem(firstDeviceEntry);
    setFittingText(ui->progressLabel, tr("Searching..."));
    // The box stays disabled until searchFinished enables it again, so that no second search or
    // connection is started from it meanwhile.
    ui->easyGroupbox->setEnabled(false);
    // Set before the signal goes out, so that whatever the search reports finds the window in the
    // searching state and refreshDeviceList shows the progress bar.
    searchRunning = true;
    // The entry's own family key: looking the family up by the shown (translated)
    // text made every translated entry search all families.
    const int family = ui->deviceComboBox->itemData(index, Qt::UserRole + 2).toInt();
    foundDevices.clear();
    // The module's slot ignores the first number; the family is what decides the pass.
    emit notifySearch(2, family);
    refreshDeviceList();
}

// One button for both directions: it disconnects a connected instrument and connects the selected
// one otherwise.
void CQSMeasureWindow::actionConnectTriggered()
{
    // One connection at a time: a second one landing after the hand-over would link the
    // reader's cancel-on-paper again and wipe what the data window gave it.
    if (m_connecting || connectionThread)
        return;
    if (connected) {
        disconnectInstrument(true);
        return;
    }
    setCursor(Qt::WaitCursor);
    ui->connectPushButton->setEnabled(false);
    searchRunning = false;
    ui->progressBar->hide();
    ui->progressLabel->setText(QString());
    recertifyRecommended = false;
    // A family row gives a negative index, which connectSelectedDevice turns down, leaving the
    // button disabled.
    connectSelectedDevice(ui->deviceComboBox->currentIndex() - firstDeviceEntry);
    // Calibration has not been asked for on this connection. haveDeviceStateChanged uses the flag
    // at state 7 to choose between showing the state as found and treating it as accepted by the
    // person.
    calibrationRequested = false;
}

// Ends the connection but keeps the window and the control for another one. waitForPolling is
// false when the call answers a message of the polling thread, true when the person pressed
// Disconnect.
void CQSMeasureWindow::disconnectInstrument(bool waitForPolling)
{
    setCursor(Qt::WaitCursor);
    ui->connectPushButton->setEnabled(false);
    searchRunning = false;
    ui->progressBar->hide();
    ui->progressLabel->setText(QString());
    if (control)
        (void)control->disconnectDevice(); // the instrument is let go whatever it answers
    stopPollingThread(waitForPolling);
    connected = false;
    connectAnnounced = false;
    // Called after connected is false, so that it also drops the calibration. It clears the status
    // bar, which is why haveMessage and haveDeviceStateChanged show their reason after this method
    // has returned.
    updateConnectionControls();
    ui->connectPushButton->setEnabled(true);
    ui->configurationPushButton->setEnabled(false);
    unsetCursor();
}

static DeviceConnectParams paramsOf(const DeviceEntry &device)
{
    DeviceConnectParams params;
    params.deviceType = device.deviceType;
    params.port = device.port;
    // The prefixes bound the copies below to 32 and 8 bytes. A longer name or serial is cut at a
    // character boundary; a serial of ten ASCII digits keeps its first eight.
    const QByteArray name = utf8Prefix(device.name, 32);
    const QByteArray serial = utf8Prefix(device.serial, 8);
    std::memcpy(params.name, name.constData(), size_t(name.size()));
    std::memcpy(params.serial, serial.constData(), size_t(serial.size()));
    return params;
}

// Starts a connection and returns before it stands; the outcome is dealt with in DeviceConnected.
// A caller that must know whether anything was started looks at m_connecting afterwards, as the
// unattended step does.
void CQSMeasureWindow::connectSelectedDevice(int index)
{
    if (m_connecting || connectionThread)
        return;
    // Turned down during a search, because the index could then refer to a list that is still
    // changing. The button is given back when an instrument row was meant.
    if (searchRunning || foundDevices.isEmpty() || index < 0 || index >= foundDevices.size()) {
        unsetCursor();
        ui->connectPushButton->setEnabled(index >= 0);
        return;
    }
    showStatus(tr("Connecting..."));
    CQSDataCenter *dc = model->dataCenter;
    // From here on deviceType() answers with the chosen instrument, although it is not open yet.
    // DeviceConnected reads the parameters from the same place.
    dc->device = foundDevices[index];
    if (!control)
        control = new InstrumentControl;
    // a missing module makes the connection below fail, which is reported
    (void)control->createModule(paramsOf(dc->device));
    auto *thread = new DeviceConnectionThread(this);
    connectionThread = thread;
    connect(thread, &DeviceConnectionThread::completed, this, &CQSMeasureWindow::DeviceConnected);
    // Control and parameters are set before start(), because the thread may read them as soon as
    // it runs.
    thread->control = control;
    thread->params = paramsOf(dc->device);
    // Set before start() as well. It holds back Connect, the automatic connection and the
    // unattended step until DeviceConnected clears it.
    m_connecting = true;
    // The window's own connection of the only instrument too: Connect waits for it.
    ui->connectPushButton->setEnabled(false);
    thread->start();
}

// Runs on the window's thread after the delay and does the real connecting. On success it links
// the polling thread, starts it and only then sets connected, so the controls and the later slots
// see a complete connection.
void CQSMeasureWindow::DeviceConnected(int)
{
    // The delay thread has said its word: it is joined and deleted here, on the
    // window's thread, where nothing else touches it (a deferred delete on its
    // finished signal could run while the thread was still ending).
    if (DeviceConnectionThread *done = qobject_cast<DeviceConnectionThread *>(sender())) {
        done->wait();
        delete done;
    }
    m_connecting = false;
    // Deferred to the event loop, because connected and calibrated are settled further down.
    // Called directly, the step would take this connection for a failed one.
    if (m_unattendedDevice)
        QTimer::singleShot(0, this, &CQSMeasureWindow::advanceUnattendedDevice);
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    const int r = control->connectDevice(paramsOf(dc->device));
    const QString sdkError = tr("Error occurred in SDK. Please recover by reconnecting the instrument.");
    auto failed = [&] {
        unsetCursor();
        ui->connectPushButton->setEnabled(true);
        showStatus(sdkError);
    };
    if (r >= 0) {
        // For this instrument the answer is read as bits: 2 and 3 both contain the bit tested
        // here, which stands for the low battery. The instrument is let go again and the person
        // can retry with Connect.
        if (isDevice(type, DeviceType::Quorin3) && (r & 2)) {
            (void)control->disconnectDevice(); // the instrument is let go whatever it answers
            showStatus(tr("The device battery is low."));
            // Unattended the reason goes to stderr; the run ends as the connection failed.
            if (model->commandLineMode) {
                std::fprintf(stderr, "%s\n", qUtf8Printable(tr("The device battery is low.")));
            } else {
                QMessageBox box(QMessageBox::Critical, tr("Warning"), tr("The device battery is low."),
                                QMessageBox::Ok, this);
                box.exec();
            }
            unsetCursor();
            ui->connectPushButton->setEnabled(true);
            showStatus(QString());
            return;
        }
        // Some answers that are not negative still mean that the instrument cannot be used: 1003
        // for Tz6, 23 for the Tz4 family and anything but 0 for the I1Pro family.
        if ((isDevice(type, DeviceType::Tz6) && r == 1003) || (isTz4FamilyDevice(type) && r == 23)
            || (isI1ProFamilyDevice(type) && r != 0)) {
            failed();
            return;
        }
        if ((isDevice(type, DeviceType::Quorin3) || isDevice(type, DeviceType::Tz6)) && dc->device.port == 1)
            ui->configurationPushButton->setEnabled(true);

        // Made once and used again after a reconnect. That is why the links below are unique: they
        // may still be there from the last connection, and a doubled link would show each message
        // twice.
        if (!measureThread)
            measureThread = new MeasureThread;
        // Linked before the polling starts: its first messages reach the window, and
        // the links are never changed while the thread sends on them.
        connect(measureThread, &MeasureThread::notifyStatusMessage, this, &CQSMeasureWindow::haveMessage,
                Qt::UniqueConnection);
        connect(measureThread, &MeasureThread::notifyStateChanged, this, &CQSMeasureWindow::haveDeviceStateChanged,
                Qt::UniqueConnection);
        // A chart pulled in before the hand-over is let out again; after it, the data
        // window measures it.
        if (m_dataWindowLinked && m_handOver)
            linkDataWindow(m_handOver);
        else
            connect(measureThread, &MeasureThread::notifyPaperInserted, this, &CQSMeasureWindow::errorHavePaperInserted,
                    Qt::UniqueConnection);
        // These two have no calibration step for the person, and their Calibrate button stays off.
        // They count as calibrated as soon as they are connected; answer 1901 merely changes the
        // wording to a recommended recertification.
        if (isDevice(type, DeviceType::Tz6) || isDevice(type, DeviceType::Virtual)) {
            calibrated = true;
            recertifyRecommended = r == 1901;
        }
        // Comes after the links, so that the thread's first message finds its receiver, and before
        // connected is set.
        measureThread->begin(control);
        connected = true;
        m_instrumentLost = false;
        dc->deviceStatus = control->getChartReaderStatus();
        // Needs connected and calibrated in their new state. It also wipes the "Connecting..."
        // text from the status bar.
        updateConnectionControls();
    }
    if (isDevice(type, DeviceType::Quorin3) && r == -9996)
        showStatus(sdkError);
    ui->connectPushButton->setEnabled(true);
    unsetCursor();
}

// Draws everything that depends on the connection from the flags connected and searchRunning and
// goes on to the options. It changes one flag itself: without a connection, calibrated becomes
// false.
void CQSMeasureWindow::updateConnectionControls()
{
    // Clears the last message, so texts that should stay are shown after this call.
    ui->mainStatusbar->clearMessage();
    ui->deviceComboBox->setEnabled(!connected && !searchRunning);
    for (QWidget *w : {static_cast<QWidget *>(ui->connectLabel), static_cast<QWidget *>(ui->connectStateLabel),
                       static_cast<QWidget *>(ui->serialLabel), static_cast<QWidget *>(ui->serialStateLabel),
                       static_cast<QWidget *>(ui->calibrationLabel), static_cast<QWidget *>(ui->calibrateStateLabel),
                       static_cast<QWidget *>(ui->calibratePushButton)})
        w->setEnabled(connected);
    ui->progressLabel->setVisible(!connected);
    const int type = deviceType();
    ui->calibratePushButton->setText(isTz4FamilyDevice(type) ? tr("Skip calibration") : tr("Calibrate"));
    if (connected) {
        ui->connectPushButton->setText(tr("Disconnect"));
        ui->connectStateLabel->setText(tr("Connected"));
        ui->serialStateLabel->setText(model->dataCenter->device.serial);
    } else {
        ui->connectPushButton->setText(tr("Connect"));
        ui->connectStateLabel->setText(QString());
        ui->calibrateStateLabel->setText(QString());
        ui->settingsGroupBox->hide();
        ui->serialStateLabel->setText(QString());
        // Set before updateOptionControls runs, which enables OK and the options by this flag. A
        // lost or closed instrument can therefore not be taken over with its old calibration.
        calibrated = false;
    }
    updateOptionControls();
}

// Offers the options that fit the instrument type, or empties them while it is not calibrated. The
// row numbers of the option box matter beyond the display, since actionOkTriggered sends the
// selected row to the instrument as a mode.
void CQSMeasureWindow::updateOptionControls()
{
    const int type = deviceType();
    for (QWidget *w : {static_cast<QWidget *>(ui->option1Label), static_cast<QWidget *>(ui->option1ComboBox),
                       static_cast<QWidget *>(ui->option2Label), static_cast<QWidget *>(ui->option2CheckBox),
                       static_cast<QWidget *>(ui->okPushButton)})
        w->setEnabled(calibrated);
    ui->settingsGroupBox->hide();
    // The network page of this instrument is open between connection and calibration; once
    // calibrated, the button goes off.
    if (isDevice(type, DeviceType::Quorin3))
        ui->configurationPushButton->setEnabled(model->dataCenter->device.port == 1 && connected && !calibrated);

    if (calibrated) {
        // Clearing and refilling the box changes its current row several times. With its signals
        // held back, the option handler does not run on these half-filled states.
        const QSignalBlocker block(ui->option1ComboBox);
        ui->option1ComboBox->clear();
        if (isDevice(type, DeviceType::Tz6) || isDevice(type, DeviceType::Virtual)) {
            ui->calibrateStateLabel->setText(recertifyRecommended
                                                 ? tr("Auto, calibrated, recertification recommended")
                                                 : tr("Auto, calibrated"));
            ui->option1Label->setText(tr("Aperture:"));
            ui->option1ComboBox->addItems({tr("Auto"), QStringLiteral("1x1"), QStringLiteral("2x2"),
                                           QStringLiteral("3x3"), QStringLiteral("4x4")});
            // Row 1 is "1x1", row 0 is "Auto". actionOkTriggered passes the row number on, so a
            // new entry put in between would change what the following ones mean to the
            // instrument.
            ui->option1ComboBox->setCurrentIndex(1);
            ui->option2Label->setEnabled(false);
            ui->option2Label->setText(QString());
            ui->option2CheckBox->hide();
            ui->option2CheckBox->setEnabled(false);
            ui->option3Label->setEnabled(true);
            ui->option3Label->setText(tr("Verify patch recognition:"));
            ui->option3CheckBox->show();
            ui->option3CheckBox->setEnabled(true);
        } else if (isDevice(type, DeviceType::SpecimFx10)) {
            ui->calibrateStateLabel->setText(tr("Calibrated"));
            ui->option1Label->setText(tr("Aperture:"));
            ui->option1ComboBox->addItems({QStringLiteral("1x1"), QStringLiteral("3x3")});
            ui->option2Label->setEnabled(false);
            ui->option2Label->setText(QString());
            ui->option2CheckBox->hide();
            ui->option2CheckBox->setEnabled(false);
            ui->option3Label->setEnabled(true);
            ui->option3Label->setText(tr("Verify patch recognition:"));
            ui->option3CheckBox->show();
            // Checked and locked: this instrument works with recognition, and actionOkTriggered
            // reads the box as 1.
            ui->option3CheckBox->setChecked(true);
            ui->option3CheckBox->setEnabled(false);
        } else {
            ui->option1Label->setText(tr("Mode:"));
            ui->option1ComboBox->addItem(tr("Reflective"));
            if (isDevice(type, DeviceType::Quorin3) || isI1ProFamilyDevice(type))
                ui->calibrateStateLabel->setText(tr("Calibrated"));
            ui->option2Label->setEnabled(false);
            ui->option2Label->setText(QString());
            ui->option2CheckBox->hide();
            ui->option2CheckBox->setEnabled(false);
            ui->option3Label->setEnabled(false);
            ui->option3Label->setText(QString());
            ui->option3CheckBox->hide();
            ui->option3CheckBox->setEnabled(false);
            if (ui->easyGroupbox->isHidden())
                ui->settingsGroupBox->hide();
        }
    } else {
        if (connected) {
            ui->calibrateStateLabel->setText(tr("Not calibrated"));
            // Reads the instrument's own state and replaces the general "Not calibrated" just set.
            // It must therefore come after that line.
            if (isTz4FamilyDevice(type))
                evaluateCalibrationState(0);
        }
        ui->option2Label->setText(QString());
        ui->option3Label->setEnabled(false);
        ui->option3Label->setText(QString());
        ui->option3CheckBox->hide();
        if (isDevice(type, DeviceType::Tz6)) {
            ui->calibrateStateLabel->setText(QString());
            ui->option1Label->setText(QString());
            ui->option2Label->setText(QString());
            ui->option1ComboBox->clear();
        }
    }
    // Placed after the branches, because the connection update enables the button for any
    // connected instrument, and these types do not use it.
    if (isDevice(type, DeviceType::Tz6) || isDevice(type, DeviceType::Virtual))
        ui->calibratePushButton->setEnabled(false);
    if (model->dataCenter->workflowRunning)
        ui->settingsGroupBox->hide();
}

void CQSMeasureWindow::actionOption1ComboBoxTriggered(int)
{
    if (!isDevice(deviceType(), DeviceType::Tz6)) {
        ui->option2Label->hide();
        ui->option2CheckBox->hide();
    }
}

// Calibrates on request. In the Tz4 family the instrument's state is judged first, and one that
// reports itself as not calibrated ends the call, so calibrated stays false and OK stays off.
void CQSMeasureWindow::actionCalibrateTriggered()
{
    const int type = deviceType();
    if (isTz4FamilyDevice(type)) {
        const bool ok = evaluateCalibrationState(1);
        // Also noted when the state is turned down, so that a later state 7 is judged as the
        // person's request and no longer as a first look.
        calibrationRequested = true;
        if (!ok)
            return;
    }
    control->setMode(0, 0, 0);
    // runCalibration answers true for a failure, hence the negation.
    calibrated = !runCalibration();
    if (isDevice(type, DeviceType::Quorin3) && developerMode()) {
        control->setMode(0, 0, 1);
        calibrated = !runCalibration();
        control->setMode(0, 0, 2);
        calibrated = !runCalibration();
    }
    updateOptionControls();
}

// Gives true when the calibration failed, also when there is no control. The call blocks until the
// instrument has answered; the I1Pro family first asks the person to put the device on its plate.
bool CQSMeasureWindow::runCalibration()
{
    const int type = deviceType();
    if (isI1ProFamilyDevice(type)) {
        // The instrument lies on its plate by itself unattended: nobody reads the request.
        if (!model->commandLineMode) {
            QMessageBox box(QMessageBox::Information, tr("Information"),
                            tr("Calibrate the device.\nThe device must seat firmly on the calibration plate.\nIt "
                               "may take some time"),
                            QMessageBox::Ok, this);
            box.setDefaultButton(QMessageBox::Ok);
            box.exec();
        }
        // Tells the listeners of the polling thread that a calibration begins, because this one is
        // started from here and not found by polling.
        if (measureThread)
            measureThread->announceState(type, 5);
    }
    // The override cursor covers the blocking call below and is taken back right after it. The two
    // calls form a pair, as Qt keeps override cursors on a stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int r = control ? control->calibrate() : -1;
    QApplication::restoreOverrideCursor();
    return r != 0;
}

// Judges the state of a Tz4 instrument and sets label, button and OK to match. action says when: 0
// for a look after connecting, 1 when the person pressed the button, other values after a
// calibration. The result tells the caller whether it may go on.
bool CQSMeasureWindow::evaluateCalibrationState(int action)
{
    int state[2] = {0, 0};
    if (measureThread)
        (void)measureThread->getCalibrationStatus(state); // the state stays 0 (not calibrated) when it cannot be read
    const int st = state[0], reminder = state[1];
    // Sets the four things a state decides and hands the result through, so that each case below
    // is one line and none can leave a control in its old state.
    auto apply = [&](const QString &label, const QString &button, bool calibrateOn, bool okOn, bool result) {
        ui->calibrateStateLabel->setText(label);
        ui->calibratePushButton->setText(button);
        ui->calibratePushButton->setEnabled(calibrateOn);
        ui->okPushButton->setEnabled(okOn);
        return result;
    };
    const QString recommended = tr("Calibration recommended"), notCal = tr("Not calibrated"),
                  cal = tr("Calibrated"), skip = tr("Skip calibration"), calibrate = tr("Calibrate");
    switch (action) {
    case 0:
        // A reminder of 2 or a state of 2 shows "Calibration recommended". With state {0, 2} the
        // button reads "Skip calibration" and is live, while OK stays off until the person has
        // pressed it.
        if (reminder == 2 || st == 2)
            return apply(recommended, skip, true, false, true);
        if (st == 1)
            return apply(notCal, calibrate, false, false, true);
        return apply(cal, skip, true, false, true);
    case 1:
        // Pressing the button cannot get past an instrument that says it is not calibrated: false
        // makes actionCalibrateTriggered stop. A mere recommendation is accepted and falls through
        // to the line below.
        if (st == 1)
            return apply(notCal, calibrate, false, false, false);
        return apply(cal, calibrate, false, true, true);
    default:
        // A reminder that still stands after a calibration means it did not settle the matter.
        // With false, haveDeviceStateChanged does not mark the instrument as calibrated.
        if (reminder == 2)
            return apply(recommended, skip, true, false, false);
        return apply(cal, calibrate, false, true, true);
    }
}

// 1 reports a failed calibration; 0 means that it worked or that this instrument type needs none
// here.
int CQSMeasureWindow::calibrateForIlluminant()
{
    if (isDevice(deviceType(), DeviceType::Quorin3))
        return runCalibration() ? 1 : 0;
    return 0;
}

// Hands the connected instrument over to the data window. The window hides first and comes back if
// the warning is cancelled or the data window does not open. The links are made before the mode is
// sent and the polling begins, so that no first result is lost.
void CQSMeasureWindow::actionOkTriggered()
{
    hide();
    if (control && connected)
        control->setInstrumentTakenOver();
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    dc->ensureSlot(1);
    dc->slotHeaders[1].instrument = dc->parameterText(QStringLiteral("DeviceType"), type);
    // These two types get the warning about optical brighteners. Cancel returns to this window
    // with the instrument still connected.
    if (isDevice(type, DeviceType::I1Pro) || isDevice(type, DeviceType::I1ProUvCut)) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"),
                        tr("<p><b>We’ve detected an old generation instrument.</b><br><br>Substrates with optical "
                           "brighteners can not be measured according to today's standards.<br><br>As a result, "
                           "evaluations in quality assurance according to today's industry standards will be "
                           "wrong.<br>The magnitude of the error depends on the substrate.<br><br>We recommend to "
                           "switch to a new generation instrument which can handle at least the measuring "
                           "conditions M0, M1 and M2.<br>(QUORIN-3, QUORIN-6 or TZ-4/TZ-2BT/TZ-2).</p>"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        box.setTextFormat(Qt::RichText);
        box.setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label{min-width: 600px;min-height: 250px;}"));
        box.button(QMessageBox::Ok)->setMinimumSize(80, 21);
        // Unattended the warning is said and the run goes on, as Ok would.
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", qUtf8Printable(QTextDocumentFragment::fromHtml(box.text()).toPlainText()));
        else if (box.exec() == QMessageBox::Cancel) {
            show();
            return;
        }
    }
    MeasureNeighbours *n = neighbours();
    if (n->openDataWindow() != 0) {
        show();
        return;
    }
    // The hand-over object exists after the data window has been opened, so the links are made
    // here and not earlier.
    linkDataWindow(n->takeOverDataWindow());
    // From now on a chart that is fed is wanted. The slot that stops the reader on paper is taken
    // off, while linkDataWindow has connected the one that reports it.
    if (measureThread)
        disconnect(measureThread, &MeasureThread::notifyPaperInserted, this,
                   &CQSMeasureWindow::errorHavePaperInserted);

    const int i = ui->option1ComboBox->currentIndex();
    const int s = ui->option2CheckBox->isChecked() ? 1 : 0;
    const int v = ui->option3CheckBox->isChecked() ? 1 : 0;
    // The same three settings go out in a different order. A chart reader gets recognition as the
    // second value; a hand-held gets 0 first and the second option in the middle. The data window
    // is told the same three numbers.
    if (isChartReaderDevice(type)) {
        control->setMode(s, v, i);
        emit notifyMeasure(s, v, i);
    } else if (isDevice(type, DeviceType::Quorin3) || isTz4FamilyDevice(type) || isI1ProFamilyDevice(type)) {
        control->setMode(0, s, i);
        // Hand-held readings are fetched by polling, which starts after the mode has been set, so
        // that the first reading already follows it.
        control->startPolling();
        emit notifyMeasure(0, s, i);
    }
    const MeasurementConditionRow *m1 = measurementConditionRow(qint32(MeasurementCondition::M1));
    const IlluminantRow *d50 = illuminantRow(qint32(Illuminant::D50));
    const ObserverRow *o2 = observerRow(0);
    // The fallback numbers are used when a table has no such row, so the instrument still gets a
    // complete setting.
    control->setColorimetry(m1 ? m1->sdkLightSource : 2, d50 ? d50->sdkCode : 2, o2 ? o2->sdkCode : 0);
    // The data window was linked a moment ago and has not heard the states before that. The
    // repeated announcement brings it up to date.
    if (InstrumentControl::moduleKind() == InstrumentFamily::Tz6 && measureThread)
        measureThread->announceCurrentState();
    if (!dc->workflowRunning)
        n->openSelectedChart();
}

// The links of the hand-over: the data window's requests reach this window, this
// window's results reach the data window, and the polling thread's chart-reader
// signals reach this window.
void CQSMeasureWindow::linkDataWindow(MeasureHandOver *handOver)
{
    // May be called again for the same hand-over, when an instrument is reconnected with the data
    // window open. The unique links keep a result from being stored or shown twice.
    if (handOver) {
        m_handOver = handOver;
        m_dataWindowLinked = true;
        MeasureHandOver *h = handOver;
        const auto u = Qt::UniqueConnection;
        connect(h, &MeasureHandOver::dataWindowClosed, this, &CQSMeasureWindow::ModuleCloseWindow, u);
        connect(h, &MeasureHandOver::chartOpened, this, &CQSMeasureWindow::haveChart, u);
        connect(h, &MeasureHandOver::requestStartCapture, this, &CQSMeasureWindow::startCapture, u);
        connect(h, &MeasureHandOver::measurementStart, this, &CQSMeasureWindow::measureStart, u);
        connect(h, &MeasureHandOver::measurementStop, this, &CQSMeasureWindow::measureStop, u);
        connect(h, &MeasureHandOver::setFlags, this, &CQSMeasureWindow::haveFlags, u);
        connect(h, &MeasureHandOver::setGeometries, this, &CQSMeasureWindow::haveGeometries, u);
        connect(h, &MeasureHandOver::newMeasurementChartDataClear, this, &CQSMeasureWindow::newMeasChartDataClear, u);
        connect(h, &MeasureHandOver::setRecognitionForTZ6, this, &CQSMeasureWindow::setRecognForTZ6, u);
        connect(h, &MeasureHandOver::setMeasureCoordinates, this, &CQSMeasureWindow::setMeasurePoints, u);
        connect(h, &MeasureHandOver::setStartRecognition, this, &CQSMeasureWindow::startRecognition, u);

        connect(this, &CQSMeasureWindow::notifyMeasure, h, &MeasureHandOver::notifyMeasure, u);
        connect(this, &CQSMeasureWindow::notifyScan, h, &MeasureHandOver::notifyScan, u);
        connect(this, &CQSMeasureWindow::notifyMeasurePoints, h, &MeasureHandOver::notifyMeasurePoints, u);
        connect(this, &CQSMeasureWindow::notifyMeasurement, h, &MeasureHandOver::notifyMeasurement, u);
        connect(this, &CQSMeasureWindow::notifyFinished, h, &MeasureHandOver::notifyFinished, u);
        connect(this, &CQSMeasureWindow::notifyFinishedForTZ6, h, &MeasureHandOver::notifyFinishedForTZ6, u);
        connect(this, &CQSMeasureWindow::notifyStarted, h, &MeasureHandOver::notifyStarted, u);
        connect(this, &CQSMeasureWindow::notifyBarcode, h, &MeasureHandOver::notifyBarcode, u);
        connect(this, &CQSMeasureWindow::setOverwriteDialog, h, &MeasureHandOver::setOverwriteDialog, u);
        connect(this, &CQSMeasureWindow::notifyPaperInserted, h, &MeasureHandOver::notifyPaperInserted, u);
        connect(this, &CQSMeasureWindow::notifyCalibration, h, &MeasureHandOver::notifyCalibration, u);
        // Status texts and errors go through this window's relays and not straight to the
        // hand-over, so that late words of a lost instrument can be held back and a stop that
        // answers an error can be recognised.
        if (measureThread) {
            connect(measureThread, &MeasureThread::notifyStatusMessage, this, &CQSMeasureWindow::relayStatusMessage, u);
            connect(measureThread, &MeasureThread::notifyError, this, &CQSMeasureWindow::relayError, u);
        }
    }
    // Stands outside the test for a hand-over: the window takes the polling thread's results in
    // any case, and just the passing on needs the other side.
    if (measureThread) {
        const auto u = Qt::UniqueConnection;
        connect(measureThread, &MeasureThread::notifyBarcode, this, &CQSMeasureWindow::haveBarcode, u);
        connect(measureThread, &MeasureThread::notifyCaptureImage, this, &CQSMeasureWindow::haveScan, u);
        connect(measureThread, &MeasureThread::notifyReliability, this, &CQSMeasureWindow::haveReliability, u);
        connect(measureThread, &MeasureThread::notifyCurrentCoordinate, this, &CQSMeasureWindow::haveCoordinate, u);
        connect(measureThread, &MeasureThread::notifyCurrentMeasurePoints, this,
                &CQSMeasureWindow::haveMeasurePoint, u);
        // The polling thread waits (in slices) until this slot has stored the result.
        connect(measureThread, &MeasureThread::notifyMeasResult, this, &CQSMeasureWindow::haveMeasurement, u);
        connect(measureThread, &MeasureThread::notifyFinished, this, &CQSMeasureWindow::haveFinished, u);
        connect(measureThread, &MeasureThread::notifyStarted, this, &CQSMeasureWindow::haveStarted, u);
        connect(measureThread, &MeasureThread::notifyCanceled, this, &CQSMeasureWindow::haveCanceled, u);
        connect(measureThread, &MeasureThread::notifyPaperInserted, this, &CQSMeasureWindow::havePaperInserted, u);
    }
}

void CQSMeasureWindow::relayStatusMessage(const QString &text, InstrumentStatus status)
{
    // Whatever the polling thread of a lost instrument still says as it winds down
    // (its last, empty word, a late "Disconnecting...") would replace the reason on
    // the data window's status line: the reason stays until the instrument is
    // connected again.
    if (m_instrumentLost)
        return;
    // The reader waits again: a refused sheet is out.
    if (status == InstrumentStatus::WaitingForChart)
        m_sheetRefused = false;
    if (m_handOver)
        emit m_handOver->notifyStatusMessage(text, status);
}

void CQSMeasureWindow::relayError()
{
    // The reader has already ended the run and let the chart out (the module stops it
    // on a failure it finds itself): the data window's stop in answer to the error has
    // nothing to cancel at the instrument. Handled late, behind a busy window, a
    // cancel would stop the sheet the person has fed since.
    m_stopAnswersError = true;
    if (m_handOver)
        emit m_handOver->notifyError();
    // Cleared as soon as the signal returns. The data window works on the same thread, so a
    // measureStop it sends in answer has run by now; a stop pressed later is again a real one.
    m_stopAnswersError = false;
}

// Undoes linkDataWindow but keeps m_handOver and the link for the data window's close, so that
// ModuleCloseWindow is still reached. haveMessage stays linked to the polling thread too, as it
// belongs to the connection and not to the hand-over.
void CQSMeasureWindow::unlinkDataWindow()
{
    MeasureHandOver *h = m_handOver;
    m_dataWindowLinked = false;
    if (h) {
        // Every link but the data window's close, which stays.
        disconnect(h, nullptr, this, nullptr);
        connect(h, &MeasureHandOver::dataWindowClosed, this, &CQSMeasureWindow::ModuleCloseWindow,
                Qt::UniqueConnection);
        disconnect(this, nullptr, h, nullptr);
        if (measureThread) {
            disconnect(measureThread, nullptr, h, nullptr);
            disconnect(measureThread, &MeasureThread::notifyStatusMessage, this, &CQSMeasureWindow::relayStatusMessage);
            disconnect(measureThread, &MeasureThread::notifyError, this, &CQSMeasureWindow::relayError);
        }
    }
    if (measureThread) {
        // With nullptr as the slot, each link of this signal to the window is cut, whichever slot
        // it led to. For the paper signal this covers both the slot used before the hand-over and
        // the one used after it.
        disconnect(measureThread, &MeasureThread::notifyBarcode, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyCaptureImage, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyReliability, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyCurrentCoordinate, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyCurrentMeasurePoints, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyMeasResult, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyFinished, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyStarted, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyCanceled, this, nullptr);
        disconnect(measureThread, &MeasureThread::notifyPaperInserted, this, nullptr);
    }
}

// ---- Requests of the data window and the workflow ----

int CQSMeasureWindow::startCapture()
{
    const int type = deviceType();
    if (!isChartReaderDevice(type) || !control)
        return 0;
    // Hand-held instruments have left above with 0. A nonzero answer of a Tz6 is told to the
    // person and then relayed as an error, so that the data window ends its run.
    const int r = control->setStartCapture();
    if (r != 0 && isDevice(type, DeviceType::Tz6)) {
        // The reader has let the sheet go; the step ends here, said as it is, instead
        // of "Creating scan..." with nothing after it.
        tellFailure(tr("The chart reader could not start the scan (error %1); the sheet was not measured.").arg(r));
        measureState = 0;
        relayError();
    }
    return r;
}

void CQSMeasureWindow::tellFailure(const QString &reason)
{
    showStatus(reason);
    // Said again once the reader's own words on the way out (its cancel) are through.
    m_failureReason = reason;
    if (m_handOver)
        emit m_handOver->notifyStatusMessage(reason, InstrumentStatus::Error);
}

int CQSMeasureWindow::startRecognition()
{
    return isDevice(deviceType(), DeviceType::Tz6) && control ? control->startPatchRecognition() : 0;
}

// Sends one point per patch of the current sheet. Without a valid sheet an empty list goes out,
// which replaces the points sent before.
int CQSMeasureWindow::setMeasurePoints()
{
    CQSDataCenter *dc = model->dataCenter;
    measurePointArray.clear();
    const ChartDefinition &chart = dc->chart;
    if (dc->currentSheet < 0 || dc->currentSheet >= chart.sheets.size())
        return control ? control->setMeasurePoints(measurePointArray) : 0;
    const int n = int(chart.sheets[dc->currentSheet].patchCount);
    // Sized by the patch count and not by the delivered lists: with 100 patches and 80 points,
    // entries 80 to 99 are sent as zero and the index still equals the patch number.
    measurePointArray.resize(n);
    for (int k = 0; k < n; ++k) {
        TZ6_PatchMeasurePoint p{};
        // Points beyond the delivered lists stay at zero.
        if (k < dc->measurePointX.size() && k < dc->measurePointY.size()) {
            p.x = dc->measurePointX[k];
            p.y = dc->measurePointY[k];
        }
        measurePointArray[k] = p;
    }
    return control ? control->setMeasurePoints(measurePointArray) : 0;
}

// Translates the current sheet into the blocks the instrument expects. The chart engine fills its
// own structures, and these are copied byte by byte, which the two size checks below make possible
// at compile time.
void CQSMeasureWindow::sendRecognitionRequest()
{
    CQSDataCenter *dc = model->dataCenter;
    const ChartDefinition &chart = dc->chart;
    if (!control || dc->currentSheet < 0 || dc->currentSheet >= chart.sheets.size())
        return;
    static_assert(sizeof(PatchRecognitionRequest) == sizeof(TZ6_RecognitionDefinition),
                  "the chart engine's request is the SDK's definition block");
    static_assert(sizeof(PatchMapEntry) == sizeof(TZ6_PatchMapEntry), "patch map entries are 28 bytes");
    PatchRecognitionRequest request;
    PatchMap map;
    const ChartSheet &sheet = chart.sheets[dc->currentSheet];
    // Capacity and entries are set before the fill, so that the chart engine has room for each
    // patch of the sheet.
    map.capacity = qint32(sheet.patchCount);
    map.entries.resize(map.capacity);
    // Block, entries and map are reset together before the fill. patchMap still points into
    // patchMapEntries from the last call, so it has to let go of that buffer once the entries are
    // cleared.
    std::memset(&recognitionBlock, 0, sizeof recognitionBlock);
    patchMapEntries.clear();
    patchMap = TZ6_PatchMap{0, 0, nullptr};
    RecognitionRequest out;
    if (fillRecognitionRequest(request, map, sheet) == 0) {
        std::memcpy(&recognitionBlock, &request, sizeof recognitionBlock);
        patchMapEntries.resize(map.entries.size());
        if (!map.entries.isEmpty())
            std::memcpy(patchMapEntries.data(), map.entries.constData(),
                        size_t(map.entries.size()) * sizeof(TZ6_PatchMapEntry));
        // The request points to members and not to locals, so the data outlives this method.
        // patchMapEntries must not be resized after this line, since that could move the buffer
        // the pointer refers to.
        patchMap = TZ6_PatchMap{0, qint32(patchMapEntries.size()), patchMapEntries.data()};
        out.mode = chart.recog;
        out.definition = &recognitionBlock;
        out.patchMap = &patchMap;
    }
    (void)control->setRecognition(out); // the instrument's answer comes through the polling thread
}

void CQSMeasureWindow::setRecognForTZ6()
{
    if (model->dataCenter->chart.sheets.isEmpty())
        return;
    // The control learns the sheet number before the request for that sheet is sent.
    if (control)
        control->setLoadedSheet(model->dataCenter->currentSheet);
    sendRecognitionRequest();
}

void CQSMeasureWindow::setRecognFori1Pro()
{
    CQSDataCenter *dc = model->dataCenter;
    if (dc->chart.sheets.isEmpty() || !control)
        return;
    RecognitionRequest request;
    // A sheet number out of range is moved to the nearest existing one. The list is not empty
    // here, so the upper bound is at least 0.
    const int sheet = qBound(0, dc->currentSheet, dc->chart.sheets.size() - 1);
    request.reserved[1] = dc->chart.sheets[sheet].areas[0].columnCount;
    (void)control->setRecognition(request); // the instrument's answer comes through the polling thread
}

// Turns the window into the device step of a workflow: OK becomes "Next" and ends in
// hideThisWindow, and the Back button appears. On the command line the step also begins to work on
// its own.
void CQSMeasureWindow::setDeviceModeOnly()
{
    disconnect(ui->okPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::actionOkTriggered);
    connect(ui->okPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::hideThisWindow, Qt::UniqueConnection);
    connect(ui->backPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::backButtonPressed,
            Qt::UniqueConnection);
    ui->settingsGroupBox->setEnabled(false);
    ui->settingsGroupBox->hide();
    ui->backPushButton->show();
    ui->okPushButton->setText(tr("Next  >"));
    ui->backPushButton->setText(tr("<  Back"));
    if (model->commandLineMode) {
        m_unattendedDevice = true;
        m_unattendedConnectTried = false;
        // Once the engine has finished starting the step.
        QTimer::singleShot(0, this, &CQSMeasureWindow::advanceUnattendedDevice);
    }
}

// Takes the unattended device step one stage further, judged by the flags alone. It is called when
// the step starts, when a search ends and when a connection attempt ends. It finishes either in
// hideThisWindow with a calibrated instrument or in endUnattendedDevice with a reason.
void CQSMeasureWindow::advanceUnattendedDevice()
{
    if (!m_unattendedDevice || searchRunning || m_connecting)
        return; // the end of the search or of the connection comes back here
    const int type = deviceType();
    // The calibration blocks until it is done, so calibrated already holds its result when it is
    // tested below.
    if (connected && !calibrated && isDevice(type, DeviceType::Quorin3)) {
        // It calibrates on its own: nobody needs to hold it anywhere.
        actionCalibrateTriggered();
    }
    if (connected && !calibrated && isTz4FamilyDevice(type) && measureThread) {
        // One that says it is calibrated, with no calibration recommended, is measured
        // with as it is: "Skip calibration", as the person would press it.
        int state[2] = {1, 0};
        if (measureThread->getCalibrationStatus(state) == 0 && state[0] == 0 && state[1] != 2)
            actionCalibrateTriggered();
    }
    // An instrument that is still not calibrated here needs a hand on it. The run ends with the
    // reason instead of waiting for someone who is not there.
    if (connected) {
        if (calibrated) {
            m_unattendedDevice = false;
            hideThisWindow();
        } else {
            endUnattendedDevice(tr("The instrument %1 needs a person to calibrate it; the unattended run ends.")
                                    .arg(ui->deviceComboBox->currentText()));
        }
        return;
    }
    if (foundDevices.isEmpty()) {
        endUnattendedDevice(tr("No instrument was found; the unattended run ends."));
        return;
    }
    // One attempt is made. Coming back here without a connection means that it failed, and a
    // second try would only repeat it.
    if (m_unattendedConnectTried) {
        endUnattendedDevice(tr("The instrument %1 could not be connected; the unattended run ends.")
                                .arg(ui->deviceComboBox->currentText()));
        return;
    }
    // The same rule as for the automatic connection: one instrument, or one listed twice. With
    // several the run names them and ends, because nobody is there to choose.
    const int index = onlyInstrumentEntry(foundDevices);
    if (index < 0) {
        QStringList names;
        for (const DeviceEntry &entry : qAsConst(foundDevices))
            names << deviceEntryText(entry);
        endUnattendedDevice(tr("%1 instruments were found (%2); an unattended run uses an instrument only when it is "
                               "the only one.")
                                .arg(foundDevices.size())
                                .arg(names.join(QStringLiteral(", "))));
        return;
    }
    // Set before the attempt, so that the call that follows it, from DeviceConnected or from
    // below, sees the attempt as made.
    m_unattendedConnectTried = true;
    ui->deviceComboBox->setCurrentIndex(firstDeviceEntry + index);
    connectSelectedDevice(index);
    // When the attempt was turned down, DeviceConnected will not come. The step then calls itself
    // once more and ends there, because the attempt is already noted.
    if (!m_connecting)
        advanceUnattendedDevice();
}

// Ends the step with an outcome the workflow can tell from success. The flag falls first, so a
// late search or connection result no longer moves the step.
void CQSMeasureWindow::endUnattendedDevice(const QString &reason)
{
    m_unattendedDevice = false;
    std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
    hide();
    if (model->workflowState)
        model->workflowState->reportStepStatus(StepOutcome::MissingParameter);
    emit CloseSubWindow(false);
}

void CQSMeasureWindow::backButtonPressed()
{
    disconnect(ui->backPushButton, &QPushButton::clicked, this, &CQSMeasureWindow::backButtonPressed);
    neighbours()->releaseMeasureCloseFromWorkflow();
    WorkflowState *workflow = model->workflowState;
    // closeEvent reports the step as running, so the final outcome is reported after close() has
    // returned; in the other order it would be overwritten. The workflow pointer is fetched
    // beforehand, as closing may release things around this window.
    close();
    if (workflow) {
        workflow->reportStepStatus(StepOutcome::Done);
        workflow->backPressed();
    }
}

// The links are removed even if the instrument was gone already, since they are made by the
// hand-over and not by the connection.
void CQSMeasureWindow::workflowDisconnect()
{
    if (connected)
        releaseInstrument();
    unlinkDataWindow();
}

void CQSMeasureWindow::releaseInstrument()
{
    // Cut while connected is still true, because a wanted disconnect would otherwise reach
    // haveMessage and be treated as a lost instrument.
    if (connected && measureThread)
        disconnect(measureThread, &MeasureThread::notifyStatusMessage, this, &CQSMeasureWindow::haveMessage);
    if (control) {
        (void)control->setCancelMeasurement(1); // the instrument's answer comes through the polling thread
        (void)control->disconnectDevice(); // the instrument is let go whatever it answers
    }
    stopPollingThread(false);
    connected = false;
    connectAnnounced = false;
    // Without an instrument the stored type must not name the last one, as deviceType() decides
    // which instrument's controls and commands are used.
    if (CQSDataCenter *dc = model->dataCenter)
        dc->device.deviceType = noDeviceType;
}

// ---- Measurement reception ----

MeasurementRecord &CQSMeasureWindow::record()
{
    // The record works on one data center by reference. It is made at the first use and made anew
    // if the model has another data center by then.
    if (!m_record || &m_record->dataStore() != model->dataCenter)
        m_record = std::make_unique<MeasurementRecord>(*model->dataCenter);
    return *m_record;
}

// Takes one reading from the polling thread into the chart. The record first judges it, which may
// need the person's answer, then a new measurement is prepared if one begins, and after that the
// value is stored and announced. A return before the store leaves the chart untouched.
void CQSMeasureWindow::haveMeasurement(const MeasResult &result, int maxcount)
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    const bool chartReader = isChartReaderDevice(type);
    // A sheet fed for another chart than the one shown (see refuseSheetFedForAnotherChart).
    if (chartReader && m_sheetRefused)
        return;
    MeasuredValue value;
    value.index = result.index;
    value.area = result.area;
    value.row = result.row;
    value.column = result.column;
    value.raw = result.raw;
    value.xyz = {result.X, result.Y, result.Z};
    MeasurementRecord::Reading reading;
    reading.maxcount = maxcount;
    reading.deviceType = type;
    reading.handheld = control && control->isHandheld();
    reading.spot = !chartReader && neighbours()->isSpotMode();
    // The record sees the stop request and decides on it together with the mode, so a strip that
    // arrives after Stop is judged in one place.
    reading.stopRequested = stopRequested;
    reading.mode = neighbours()->dataWindowMeasureState();
    reading.measurementShown = model->chartViewState && model->chartViewState->hasMeasurement();

    MeasurementRecord &rec = record();
    newMeasurementMode mode = newMeasurementMode::NoChoice;
    // Judges without storing. MustAsk means that the reading meets a shown measurement and the
    // person has to choose; the same reading is then judged a second time with the answer.
    MeasurementRecord::Outcome outcome = rec.admit(value, reading, &mode);
    const bool asked = outcome == MeasurementRecord::Outcome::MustAsk;
    if (asked) {
        QMessageBox box(this);
        // The question runs its own event loop, in which further results could enter this method
        // again. Holding them keeps the readings in order until the answer is known.
        setHoldResults(true);
        emit setOverwriteDialog(&box);
        // The data window fills the box while the signal is being sent, so the buttons show right
        // away whether it did.
        if (box.standardButtons() == QMessageBox::NoButton) {
            // Until the data window fills the question in, it carries its own words.
            box.setWindowTitle(tr("Measurement"));
            box.setText(tr("Start a new measurement?\nYes: new measurement, No: overwrite the shown one."));
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
        }
        const int answer = box.exec();
        setHoldResults(false);
        // Whatever is neither Yes nor No, such as closing the box, counts as Cancel, and the
        // reading is then not taken as a new or an overwriting one.
        outcome = rec.admit(value, reading, &mode,
                            answer == QMessageBox::Yes ? MeasurementRecord::Answer::NewMeasurement
                            : answer == QMessageBox::No ? MeasurementRecord::Answer::Overwrite
                                                        : MeasurementRecord::Answer::Cancel);
    }
    switch (outcome) {
    case MeasurementRecord::Outcome::NoChart:
        showStatus(tr("No chart is open: the measured value was not stored."));
        return;
    case MeasurementRecord::Outcome::OutsideChart:
        showStatus(tr("A measured value lies outside the chart and was not stored."));
        return;
    case MeasurementRecord::Outcome::Admitted:
    case MeasurementRecord::Outcome::StartNew:
        break;
    default:
        return;
    }
    // Cleared before the store further down; in the other order the first reading of the new
    // measurement would be wiped with the old ones.
    if (outcome == MeasurementRecord::Outcome::StartNew) {
        clearForNewMeasurement();
        // The person measures the chart again; the strip being read is taken.
        if (asked && control)
            control->setLoadedTargetUnmeasured(true);
    }
    if (!chartReader && reading.mode == newMeasurementMode::NoChoice)
        neighbours()->closeListViewEditor();
    // Index 0 is the first patch of a sheet, so the count of stored results starts again here.
    // haveFinished compares it with the sheet's patch count.
    if (chartReader && result.index == 0) {
        measureState = 2;
        m_sheetResults = 0;
    }

    // Without a usable colour the three values are set to -1, which lies outside the range of real
    // colours. The measured value itself is stored all the same.
    if (!model->colorCalculator
        || model->colorCalculator->xyzToDisplayRgb(value.xyz.data(), value.displayRgb.data()) != 0)
        value.displayRgb = {-1.0f, -1.0f, -1.0f};

    MeasurementRecord::Placed placed;
    // The store can still refuse a place outside the chart, so its outcome is looked at again, and
    // just a stored reading is counted and announced.
    outcome = rec.store(value, maxcount, &placed);
    if (outcome == MeasurementRecord::Outcome::OutsideChart)
        showStatus(tr("A measured value lies outside the chart and was not stored."));
    if (outcome != MeasurementRecord::Outcome::Stored)
        return;
    if (chartReader)
        ++m_sheetResults;
    // A hand-held run that has every patch has nothing more to take.
    if (!chartReader && control && placed.chartComplete)
        control->setLoadedTargetDone();
    const std::array<float, 3> &rgb = value.displayRgb;
    emit notifyMeasurement(placed.patch, placed.sheetFirst, mode, QVector<float>{rgb[0], rgb[1], rgb[2]}, placed.last);
}

// Gives slot 1 and the measurement an empty state that fits the open chart: one sheet per chart
// sheet, each patch unmeasured and the value arrays at full size. The results that follow are
// written by index, so the sizes have to be right beforehand.
void CQSMeasureWindow::prepareNewMeasurement()
{
    CQSDataCenter *dc = model->dataCenter;
    const ChartDefinition &chart = dc->chart;
    MeasurementDefinition &m = dc->measurement;
    m.versionMajor = 1;
    m.versionMinor = 1;
    m.name = QStringLiteral("Dummy");
    m.createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
    m.deviceType = dc->device.deviceType;
    m.serial = dc->device.serial;
    m.sheetCount = qint32(chart.sheets.size());
    m.measuredCount = 0;
    // Stored counting from 1, while the box counts from 0: "1x1" at row 1 of a Tz6 becomes 2.
    m.option1 = ui->option1ComboBox->currentIndex() + 1;
    m.measurementFinished = false;

    MeasuredPatch unmeasured;
    unmeasured.setUnmeasured();
    m.sheets.resize(chart.sheets.size());
    int total = 0;
    int channels = 0;
    for (int i = 0; i < chart.sheets.size(); ++i) {
        const ChartSheet &cs = chart.sheets[i];
        MeasurementSheet &s = m.sheets[i];
        // The previous patch array is refilled in place: a fresh array of some megabytes
        // for every new measurement cost more than the filling itself.
        QVector<MeasuredPatch> patches = std::move(s.patches);
        // Resets each field of the sheet to its default. The patch array was moved out just before
        // and comes back below, so its memory survives the reset.
        s = MeasurementSheet();
        s.imageWidth = 1;
        s.imageHeight = 1;
        s.imageBitsPerPixel = 8;
        s.sheetIndex = i;
        s.patchCount = qint32(cs.patchCount);
        s.measuredCount = 0;
        // fill with a size also resizes the array, so a chart with more or fewer patches than the
        // last one is covered too.
        patches.fill(unmeasured, s.patchCount);
        s.patches = std::move(patches);
        s.imageDpi = 300;
        total += cs.patches.size();
        for (const ChartPatch &cp : cs.patches)
            channels = qMax(channels, cp.deviceValueCount());
    }

    SlotHeader fresh;
    fresh.instrument = dc->parameterText(QStringLiteral("DeviceType"), dc->device.deviceType);
    for (int i = 0; i < chart.sheets.size(); ++i)
        fresh.sheetBarcodes << QString();
    fresh.measurementCondition = qint32(MeasurementCondition::M1);
    fresh.illuminant = qint32(Illuminant::Auto);
    fresh.observer = 0;
    // Asked before ensureSlot, which may create the header. An existing header is adjusted in
    // place and keeps its other fields; a new one is made from fresh.
    const bool hadHeaders = dc->slotHeaders.size() >= 2;
    if (hadHeaders) {
        SlotHeader &h = dc->slotHeaders[1];
        h.measurementCondition = qint32(MeasurementCondition::M1);
        h.illuminant = qint32(Illuminant::Auto);
        h.observer = 0;
        for (int i = 0; i < chart.sheets.size(); ++i)
            h.sheetBarcodes << QString();
    }
    dc->ensureSlot(1, fresh);

    // A clear empties every slot, slot 0 included; the chart still knows the device
    // values and the channel count, so they are rebuilt from it before any result
    // needs them.
    const int patches = qMax(total, chart.chartPatchCount);
    // Rebuilt when the channel count is gone or the array is too short. With 100 patches and 4
    // channels it must hold 400 values.
    if (dc->slotHeaders[0].deviceChannelCount <= 0 || dc->deviceValues[0].size() < patches * channels) {
        dc->slotHeaders[0].deviceChannelCount = channels;
        QVector<float> &values = dc->deviceValues[0];
        values.fill(0.0f, patches * channels);
        int p = 0;
        for (const ChartSheet &cs : chart.sheets)
            for (const ChartPatch &cp : cs.patches) {
                // The values lie patch after patch: with 4 channels, channel 1 of patch 2 is at 2
                // * 4 + 1 = 9. A patch with fewer values than the widest one keeps zeros in the
                // rest.
                for (int c = 0; c < channels && c < cp.deviceValueCount(); ++c)
                    values[p * channels + c] = cp.deviceValues[size_t(c)];
                ++p;
            }
    }
    // Three numbers per patch, set to the no-data mark, so that a patch not yet measured can be
    // told from a measured black.
    dc->xyz[1].fill(kNoData, 3 * patches);
    dc->displayRgb[1].fill(kNoData, 3 * patches);
    dc->rawSpectra[1].fill(kNoData, kRawSpectrumValues * patches);
    // Comes last, after the arrays and sheets have their new sizes, so that the record sees the
    // finished layout.
    record().chartChanged();
}

// The data window's request for a new measurement. For a hand-held it also lifts an earlier Stop,
// since the next strip is wanted again.
void CQSMeasureWindow::newMeasChartDataClear()
{
    if (control && control->isHandheld())
        stopRequested = false;
    clearForNewMeasurement();
    // The person at a hand-held measures the chart again from its first patch.
    if (control)
        control->setLoadedTargetUnmeasured();
}

// The order is fixed: the old data goes, the empty measurement is laid out, the view is told that
// there is one, and the repaint then reads the new state.
void CQSMeasureWindow::clearForNewMeasurement()
{
    model->dataCenter->clearMeasurementData();
    prepareNewMeasurement();
    if (model->chartViewState)
        model->chartViewState->measurementFlag = true;
    neighbours()->updatePatchColors(true);
}

// Prepares the instrument for a chart the data window has opened: a sheet fed for the chart before
// is sent back, the target is loaded and the recognition request goes out where the type needs it.
// An empty measurement is laid out when none is shown.
void CQSMeasureWindow::haveChart()
{
    CQSDataCenter *dc = model->dataCenter;
    // Has to come before anything announces or loads the new chart, as it judges the sheet that is
    // already in the reader.
    refuseSheetFedForAnotherChart();
    // A chart opened is a new beginning for a hand-held stopped before.
    if (control && control->isHandheld())
        stopRequested = false;
    if (measureThread) {
        // The polling may have ended while the connection still stands; it is started again before
        // the state is announced.
        if (connected && !measureThread->isRunning())
            measureThread->begin(control);
        measureThread->announceCurrentState();
    }
    const bool shown = model->chartViewState && model->chartViewState->hasMeasurement();
    // A shown measurement is not measured again before the person begins a new one or
    // a run of it goes on.
    const bool running = control && control->isHandheld()
                         && neighbours()->dataWindowMeasureState() != newMeasurementMode::NoChoice;
    if (control)
        control->setLoadedTarget(dc->chart, dc->currentSheet, !shown || running);
    const int type = dc->device.deviceType;
    if (isDevice(type, DeviceType::Tz6) && !dc->chart.sheets.isEmpty())
        sendRecognitionRequest();
    if (isDevice(type, DeviceType::I1Pro2) && !dc->chart.sheets.isEmpty())
        setRecognFori1Pro();
    // Keeps the bare file name: "data/a.cdx" gives "a.cdx", and a path without a slash is taken
    // whole.
    const int slash = dc->dataFilePath.lastIndexOf(QLatin1Char('/'));
    dc->measurement.chartFile = slash >= 0 ? dc->dataFilePath.mid(slash + 1) : dc->dataFilePath;
    if (!shown && neighbours()->currentPage() == 0)
        prepareNewMeasurement();
}

void CQSMeasureWindow::refuseSheetFedForAnotherChart()
{
    // The reader takes a sheet in on its own, and this window hears of it only at the
    // next poll (up to a second later): a chart opened meanwhile is not the chart the
    // sheet was fed for, and the sheet's readings must not land in it. The reader
    // gives the sheet back unread; the person feeds it again for the chart now shown.
    if (!isDevice(deviceType(), DeviceType::Tz6) || !connected || !control || measureState != 0 || m_sheetRefused)
        return;
    // The states from 2 to 8 are taken as a sheet being in the reader; outside of them there is
    // nothing to send back.
    const int status = measureStatus();
    if (status < 2 || status > 8)
        return;
    // The reader's answer comes through the polling thread, after this.
    if (control->setCancelMeasurement(1) != 0)
        return;
    // Set once the reader has accepted the cancel. Until haveCanceled or a waiting reader clears
    // it, the paper, start and measurement slots ignore what still comes from this sheet.
    m_sheetRefused = true;
    tellFailure(tr("The chart changed as the sheet was fed: the sheet was given back unread. Feed it again."));
}

void CQSMeasureWindow::haveFlags(int prescanonly, int pause, int resolution)
{
    const bool handheld = control && control->isHandheld();
    // A hand-held gets its second mode value in pause, and at resolution 0 it switches between
    // single patches and rows. At other resolutions the spot setting stays as it was.
    if (handheld && resolution == 0)
        spotMode = pause != 0;
    if (control)
        control->setMode(prescanonly, pause, resolution);
    if (handheld && measureThread) {
        CQSDataCenter *dc = model->dataCenter;
        // The number of results one reading should bring: 1 for a single patch, else the columns
        // of the current area. With no valid sheet or area it stays at 1.
        int expected = 1;
        if (!spotMode && dc->currentSheet >= 0 && dc->currentSheet < dc->chart.sheets.size()) {
            const ChartSheet &s = dc->chart.sheets[dc->currentSheet];
            // areaCount comes from the chart data while areas has a fixed size, so the smaller of
            // the two bounds the index.
            if (dc->currentArea >= 0 && dc->currentArea < int(qMin<quint32>(s.areaCount, kMaxChartAreas)))
                expected = s.areas[dc->currentArea].columnCount;
        }
        measureThread->setExpectedCount(expected);
    }
}

void CQSMeasureWindow::haveGeometries(int area, int row, int col)
{
    if (control) {
        // The sheet is set first, because area, row and column have a meaning only within a sheet.
        control->setLoadedSheet(model->dataCenter->currentSheet);
        control->setGeometry(area, row, col);
    }
    // The count the next reading should give: one patch in spot mode, else the row.
    if (control && control->isHandheld() && measureThread) {
        CQSDataCenter *dc = model->dataCenter;
        int expected = 1;
        // The same count as in haveFlags, but for the area just requested and by the data window's
        // own spot setting.
        if (!neighbours()->isSpotMode() && dc->currentSheet >= 0 && dc->currentSheet < dc->chart.sheets.size()) {
            const ChartSheet &s = dc->chart.sheets[dc->currentSheet];
            if (area >= 0 && area < int(qMin<quint32>(s.areaCount, kMaxChartAreas)))
                expected = s.areas[area].columnCount;
        }
        measureThread->setExpectedCount(expected);
    }
}

// For the types calibrated by hand the start means a calibration; a chart reader starts measuring,
// with the stop request lifted and the count of results at 0.
void CQSMeasureWindow::measureStart()
{
    const int type = deviceType();
    if (isDevice(type, DeviceType::Quorin3) || isI1ProFamilyDevice(type)) {
        runCalibration();
    } else if (isChartReaderDevice(type)) {
        stopRequested = false;
        measureState = 2;
        m_sheetResults = 0;
        if (control)
            (void)control->setStartMeasurement(); // the instrument's answer comes through the polling thread
    }
}

void CQSMeasureWindow::measureStop()
{
    const int type = deviceType();
    if (isChartReaderDevice(type)) {
        // Readings still on their way are judged with this request by the record. It is set before
        // the cancel, so that it holds by the time they arrive.
        stopRequested = true;
        if (control && !m_stopAnswersError)
            (void)control->setCancelMeasurement(1); // the instrument's answer comes through the polling thread
        measureState = 0;
    } else if (control && control->isHandheld()) {
        // A stopped hand-held run waits for no more readings, and takes none: a strip
        // still being read when Stop was pressed arrives after it, and would otherwise
        // start a run of its own (asking whether to overwrite the one just saved).
        // The person begins again by New Measurement or by opening a chart.
        stopRequested = true;
        control->setLoadedTargetDone();
    }
}

// Linked before the hand-over, when no data window could take the readings: stopping cancels the
// reader, which lets the sheet out.
void CQSMeasureWindow::errorHavePaperInserted()
{
    measureStop();
}

void CQSMeasureWindow::havePaperInserted()
{
    if (m_sheetRefused)
        return;
    emit notifyPaperInserted();
}

void CQSMeasureWindow::haveStarted()
{
    if (m_sheetRefused)
        return;
    stopRequested = false;
    m_sheetResults = 0;
    measureState = 1;
    const bool shown = model->chartViewState && model->chartViewState->hasMeasurement();
    if (shown && neighbours()->dataWindowMeasureState() == newMeasurementMode::NoChoice
        && !model->dataCenter->workflowRunning && control)
        control->setChartReaderFlag(model->dataCenter->deviceStatus == 1 ? false : remeasureFlag);
    emit notifyStarted();
}

// Closes a sheet or a hand-held run. A Tz6 sheet counts as finished only if as many results were
// stored as it has patches: 98 of 100 end as an error, and the data window is not told that the
// sheet is done.
void CQSMeasureWindow::haveFinished()
{
    if (isDevice(deviceType(), DeviceType::Tz6)) {
        CQSDataCenter *dc = model->dataCenter;
        const int sheet = dc->currentSheet;
        const int expected =
            sheet >= 0 && sheet < dc->chart.sheets.size() ? int(dc->chart.sheets[sheet].patchCount) : 0;
        measureState = 0;
        if (m_sheetResults != expected) {
            // Told as a hand-held's reading of the wrong length is, and not saved as a
            // finished sheet: the patches the reader missed would pass as measured.
            tellFailure(MeasureThread::resultSummary(InstrumentFamily::Tz6, m_sheetResults, expected, 0));
            // tellFailure keeps its reason for the next cancel. This sheet ended by itself, so the
            // reason is dropped, or the cancel of a later sheet would show it again.
            m_failureReason.clear();
            relayError();
            return;
        }
        emit notifyFinishedForTZ6();
    } else {
        emit notifyFinished(true);
    }
}

void CQSMeasureWindow::haveCanceled()
{
    // The stop has been carried out, so the next sheet is accepted again.
    stopRequested = false;
    // A refused sheet was never the data window's: it has nothing to end.
    const bool refused = std::exchange(m_sheetRefused, false);
    if (!refused && isDevice(deviceType(), DeviceType::Tz6) && neighbours()->hasDataWindow()) {
        neighbours()->measCancelForTZ6();
        if (control)
            control->setChartReaderFlag(false);
    }
    // Taken and emptied in one step, so the reason is repeated once. It is shown at the end, after
    // the reader's own words about the cancel have passed.
    const QString reason = std::exchange(m_failureReason, QString());
    if (!reason.isEmpty()) {
        showStatus(reason);
        if (m_handOver)
            emit m_handOver->notifyStatusMessage(reason, InstrumentStatus::Error);
    }
}

int CQSMeasureWindow::measureStatus()
{
    int count = 0;
    return control ? control->getStatus(&count) : 0;
}

// Asks the instrument itself and does not rely on the flag. An instrument that no longer answers
// is sent through haveMessage, the same way as a loss reported by the polling thread, so the
// clean-up and the messages are the same.
bool CQSMeasureWindow::instrumentConnected()
{
    if (connected && !m_instrumentLost && control && !control->answers())
        haveMessage(MeasureThread::tr("Device disconnected"), InstrumentStatus::Disconnected);
    if (connected && !m_instrumentLost)
        return true;
    // Lost while the data window was being linked, before it could hear of it: it is
    // told now, as it would have been.
    if (m_instrumentLost && m_handOver)
        emit m_handOver->notifyStatusMessage(model->dataCenter->instrumentMessage, InstrumentStatus::Disconnected);
    return false;
}

// Takes each status text of the polling thread. A loss ends the connection and fixes the reason;
// other texts are stored for the data window and shown here, apart from repeats and those that say
// nothing to the person.
void CQSMeasureWindow::haveMessage(const QString &text, InstrumentStatus status)
{
    CQSDataCenter *dc = model->dataCenter;
    QString message = text;
    const int type = dc->device.deviceType;
    // Asked together with connected, so that a late message about a connection already ended does
    // not take it down a second time.
    if (status == InstrumentStatus::Disconnected && connected) {
        dc->instrumentMessage = message;
        // The message comes from the polling thread itself: it is told to stop, not
        // waited for. The message is shown after the controls were updated (which
        // clears the status bar), so that the user sees why the instrument dropped.
        disconnectInstrument(false);
        // Set after disconnectInstrument and before the reason is shown. From here on this method
        // and the relay drop further texts until the next successful connection.
        m_instrumentLost = true;
        showStatus(message);
        // The relay holds back everything from now on, this text too when it comes
        // after this slot: the data window is told here.
        if (m_handOver)
            emit m_handOver->notifyStatusMessage(message, status);
        // Lost while an unattended Device step still waits for it (calibrating): nothing
        // else would come back to that step.
        if (m_unattendedDevice)
            endUnattendedDevice(tr("The instrument %1 was disconnected; the unattended run ends.")
                                    .arg(ui->deviceComboBox->currentText()));
        return;
    }
    // Nothing the polling thread says as it ends (its last, empty word, a late
    // "Disconnecting...") may wipe out why the instrument dropped.
    if (m_instrumentLost || (message.isEmpty() && !connected && !dc->instrumentMessage.isEmpty()))
        return;
    int count = 0;
    // In status 1 the text is emptied but still goes on, so an older message disappears from the
    // status bar.
    if (isDevice(type, DeviceType::Tz6) && control && control->getStatus(&count) == 1)
        message.clear();
    dc->instrumentMessage = message;
    if (isTz4FamilyDevice(type) && control) {
        // Read without taking the state from the polling thread: a failed reading's
        // state would otherwise pass unannounced.
        if (control->peekStatus() == 3) {
            // In this state the same text comes with each poll. It is shown once for a connection;
            // disconnecting clears the mark.
            if (connectAnnounced)
                return;
            connectAnnounced = true;
        }
    }
    // Stored above for whoever asks, but not shown in this window.
    if (isDevice(type, DeviceType::Tz6) && status == InstrumentStatus::WaitingForChart)
        return;
    showStatus(message);
}

void CQSMeasureWindow::haveDeviceStateChanged(int state)
{
    const int type = deviceType();
    if (isTz4FamilyDevice(type) && connected) {
        // The calibration is followed by the states the polling thread announced, in
        // their order: on a busy machine the instrument has often finished calibrating
        // by the time "Starting calibration" is handled here.
        switch (state) {
        case 5:
            calibrationRunning = true;
            break;
        case 6:
            // An end without an announced beginning is ignored. If a calibration is still
            // recommended, the running mark stays, so that a later state 6 is judged again.
            if (calibrationRunning && evaluateCalibrationState(2)) {
                calibrated = true;
                updateOptionControls();
                calibrationRunning = false;
            }
            break;
        case 7:
            // Before the person has asked for a calibration the state is just displayed with OK
            // off; afterwards it counts as accepted.
            evaluateCalibrationState(calibrationRequested ? 1 : 0);
            break;
        default:
            break;
        }
    }
    if (isTz4FamilyDevice(type) && state == 11 && connected) {
        // The instrument counts as disconnected until the user connects it again: it is
        // let go and no longer polled, so that no later reading lands in the chart
        // while the window offers Connect, and the message stays in the status bar.
        const QString message = tr("Error occurred in SDK. Please recover by reconnecting the instrument.");
        model->dataCenter->instrumentMessage = message;
        disconnectInstrument(false);
        m_instrumentLost = true;
        showStatus(message);
    }
    // This instrument reports the end of its calibration by a state of its own, which enables OK
    // without a further check.
    if (isDevice(type, DeviceType::Quorin3) && state == 8) {
        calibrated = true;
        updateOptionControls();
    }
    // The instrument asks to be calibrated. An open data window is told and deals with it; without
    // one the calibration runs from here.
    if (isI1ProFamilyDevice(type) && state == 7) {
        if (neighbours()->hasDataWindow())
            emit notifyCalibration();
        else
            runCalibration();
    }
}

// ---- Chart-reader events ----

namespace {

// A chart name from a barcode becomes a file name (name + ".cdx") in the data folder:
// letters, digits, blank, '-', '_' and '.' only, so that it cannot leave the folder.
bool usableChartName(const QString &name)
{
    // Both dot names consist of permitted characters and would pass the loop, but they stand for
    // folders and not for files.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // One character outside the set refuses the whole name: "Chart-1.2" passes, while "a/b" fails
    // at the slash.
    for (QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_')
              || c == QLatin1Char('.')))
            return false;
    return true;
}

} // namespace

// Reads chart and page from a sheet's barcode and announces them. Two forms of text are known;
// whatever fits neither, or gives no usable file name, falls back to patch recognition, so that a
// Tz6 goes on without the barcode.
void CQSMeasureWindow::haveBarcode(const TZ6_BarcodeData &barcode)
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    auto recognise = [&] {
        if (isDevice(type, DeviceType::Tz6) && control)
            (void)control->startPatchRecognition(); // the instrument's answer comes through the polling thread
    };
    if (std::memcmp(barcode.kind, "TZ-6", 4) != 0) {
        recognise();
        return;
    }
    // The text stops at its NUL or at the end of its field, whichever comes first.
    const QString text = QString::fromLocal8Bit(barcode.text, int(strnlen(barcode.text, sizeof barcode.text)));
    const QString prefix = QString::fromLocal8Bit(barcode.prefix, int(strnlen(barcode.prefix, sizeof barcode.prefix)));
    const int sheet = dc->currentSheet;
    MeasurementDefinition &m = dc->measurement;

    QString chartName, page;
    // The form with both marks reads chart*page+code*text. "ABC*2+S17*note" gives chart ABC, page
    // 2, sheet code S17 and the further text "note". Without a page the sheet is taken as page 1.
    if (text.contains(QLatin1Char('*')) && text.contains(QLatin1Char('+'))) {
        const QStringList parts = text.split(QLatin1Char('+'));
        const QStringList sub = parts[0].split(QLatin1Char('*'));
        chartName = sub[0];
        page = sub.size() >= 2 ? sub[1] : QStringLiteral("1");
        if (!usableChartName(chartName)) {
            showStatus(tr("The chart's barcode cannot be used; the chart is recognised instead."));
            recognise();
            return;
        }
        dc->ensureSlot(1);
        SlotHeader &h = dc->slotHeaders[1];
        h.barcodeChart = chartName;
        h.barcodeSheet = page;
        if (parts.size() >= 2) {
            const QStringList list = parts[1].split(QLatin1Char('*'));
            m.sheetBarcode = list[0];
            // The list may be shorter than the sheet number when the header was made for another
            // chart, so the index is checked first.
            if (sheet >= 0 && h.sheetBarcodes.size() > sheet)
                h.sheetBarcodes[sheet] = list[0];
            for (int i = 1; i < list.size(); ++i) {
                if (list.size() > 2) {
                    m.auxText += list[i];
                    h.barcodeExtra += list[i];
                } else {
                    m.auxText = list[1];
                    h.barcodeExtra = list[1];
                }
            }
        }
        emit notifyBarcode();
        return;
    }

    const QStringList q = text.split(QLatin1Char(' '));
    if (q.size() < 2) {
        recognise();
        return;
    }
    const QString &code = q[0];
    // The sheet's code and the further text are kept whatever the code's length: a code
    // that names no chart still belongs to the sheet.
    dc->ensureSlot(1);
    m.sheetBarcode = code;
    if (sheet >= 0 && dc->slotHeaders[1].sheetBarcodes.size() > sheet)
        dc->slotHeaders[1].sheetBarcodes[sheet] = code;
    m.auxText = q[1];
    dc->slotHeaders[1].barcodeExtra = q[1];
    // Characters 1 and 10 name the chart and character 10 the page: prefix P and code A12345678B
    // give "PAB", page B. The length test makes both positions exist.
    if (code.size() >= 10) {
        chartName = prefix + code.at(0) + code.at(9);
        page = code.at(9);
    } else if (code.size() == 4) {
        // In a short code the last two characters count: prefix P and code 1234 give "P34", page
        // 4.
        chartName = prefix + code.at(2) + code.at(3);
        page = code.at(3);
    } else {
        recognise();
        return;
    }
    if (!usableChartName(chartName)) {
        showStatus(tr("The chart's barcode cannot be used; the chart is recognised instead."));
        recognise();
        return;
    }
    SlotHeader &h = dc->slotHeaders[1];
    h.barcodeChart = chartName;
    h.barcodeSheet = page;
    emit notifyBarcode();
}

// Keeps the scanned picture with its sheet and tells the data window. Without a usable picture a
// Tz6 gives the sheet back unmeasured, while the other readers go on without recognition.
void CQSMeasureWindow::haveScan(const CaptureImage &image)
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    MeasurementDefinition &m = dc->measurement;
    const int sheet = dc->currentSheet;
    // Counted in 64 bits: 10000 by 30000 pixels at 24 bits are 7,200,000,000 bits, beyond a 32-bit
    // number, although the result of 900,000,000 bytes would fit.
    const qint64 expected = qint64(image.width) * image.height * image.bitsPerPixel / 8;
    const bool sizeOk = image.width > 0 && image.height > 0 && image.bitsPerPixel > 0
                        && expected == qint64(image.pixels.size());
    // A picture that is there but does not have the size it claims is told apart from no picture
    // at all, which has its own message below.
    if (!image.isNull() && !sizeOk)
        showStatus(tr("The scanned image is damaged and was not kept."));
    if (!image.isNull() && sizeOk && !m.sheets.isEmpty() && sheet >= 0 && sheet < m.sheets.size()) {
        MeasurementSheet &s = m.sheets[sheet];
        s.imageWidth = image.width;
        s.imageHeight = image.height;
        s.imageBitsPerPixel = image.bitsPerPixel;
        s.imageDpi = isDevice(type, DeviceType::SpecimFx10) ? 40 : 300;
        s.image = image.pixels; // a copy of its own: the next scan replaces the module's
        if (!(model->chartViewState && model->chartViewState->hasMeasurement()))
            neighbours()->refreshPages();
        emit notifyScan(ui->option3CheckBox->isChecked() ? 1 : 0);
        return;
    }
    if (isDevice(type, DeviceType::Tz6)) {
        // No sheet seen, no patch found: whatever the reader measured now would land on
        // a layout of its own guessing. The sheet goes out unmeasured.
        tellFailure(tr("The chart reader delivered no scan of the sheet; the sheet was not measured."));
        stopRequested = true;
        if (control)
            (void)control->setCancelMeasurement(1); // the instrument's answer comes through the polling thread
        measureState = 0;
        return;
    }
    if (image.isNull())
        showStatus(tr("The chart reader delivered no image; measuring without recognition."));
    // The reader is first brought to a stop and started again at the end, this time to measure
    // without a picture. In between, stopRequested keeps readings of the broken-off run apart.
    if (isChartReaderDevice(type)) {
        stopRequested = true;
        if (control)
            (void)control->setCancelMeasurement(1); // the instrument's answer comes through the polling thread
        measureState = 0;
    }
    if (isDevice(type, DeviceType::Quorin3) || isI1ProFamilyDevice(type))
        runCalibration();
    if (isChartReaderDevice(type)) {
        stopRequested = false;
        measureState = 2;
        if (control)
            (void)control->setStartMeasurement(); // the instrument's answer comes through the polling thread
    }
}

void CQSMeasureWindow::haveCoordinate(const TZ6_ChartCoordinate &coordinate)
{
    // Kept for haveMeasurePoint: the count and the points come as two separate signals, the count
    // being needed to limit the points.
    measurePointCount = coordinate.patchCount;
}

void CQSMeasureWindow::haveMeasurePoint(const MeasurePoints &points)
{
    CQSDataCenter *dc = model->dataCenter;
    const bool shown = model->chartViewState && model->chartViewState->hasMeasurement();
    // The points of a shown measurement stay and new ones are added behind them; otherwise the
    // lists begin empty for this sheet.
    if (!shown) {
        dc->measurePointX.clear();
        dc->measurePointY.clear();
    }
    MeasurementSheet *sheet = nullptr;
    if (dc->currentSheet >= 0 && dc->currentSheet < dc->measurement.sheets.size())
        sheet = &dc->measurement.sheets[dc->currentSheet];
    // The announced count may exceed what was delivered.
    const int n = qMin(measurePointCount, points.size());
    for (int i = 0; i < n; ++i) {
        dc->measurePointX.append(points[i].x);
        dc->measurePointY.append(points[i].y);
        // Both the declared count and the real length of the array are checked, as the two come
        // from different places and either may be the smaller.
        if (sheet && i < sheet->patchCount && i < sheet->patches.size()) {
            sheet->patches[i].pointX = points[i].x;
            sheet->patches[i].pointY = points[i].y;
        }
    }
    emit notifyMeasurePoints(qMax(0, measurePointCount));
}

// ---- Set-up pages and network settings ----

namespace {

// Four octets joined by dots, each from 0 to 255 with leading zeros allowed: 255 fits through
// 5[0-5], 249 through [0-4]\d, and 256 through neither. The text of a single field is just the
// beginning of such an address, which the validator accepts as unfinished input; checkSetupFields
// judges the value itself.
const char *const kOctetPattern = "^0*(2(5[0-5]|[0-4]\\d)|1?\\d{1,2})(\\.0*(2(5[0-5]|[0-4]\\d)|1?\\d{1,2})){3}$";

// bytes has to hold at least as many octets as there are edits; the callers pass four fields and
// one address each, in the order of the octets.
void setOctets(const QList<QLineEdit *> &edits, const uint8_t *bytes)
{
    for (int i = 0; i < edits.size(); ++i)
        edits[i]->setText(QString::number(unsigned(bytes[i])));
}

// An octet field's value; -1 when it is empty or no octet.
int octetValue(const QLineEdit *edit)
{
    bool ok = false;
    const int v = edit->text().toInt(&ok);
    return ok && v >= 0 && v <= 255 ? v : -1;
}

} // namespace

// Connects the buttons of the set-up pages while the pages are open and takes the links off when
// they close. Both directions use the one list, so a button added there is also released.
void CQSMeasureWindow::setSetupLinks(bool on)
{
    // Without this test, opening the pages twice would double the links, and one click on OK would
    // write the settings twice.
    if (on == m_setupLinked)
        return;
    m_setupLinked = on;
    const QList<QPair<QAbstractButton *, void (CQSMeasureWindow::*)()>> links{
        {ui->setOkPushButton, &CQSMeasureWindow::actionSetupOkTriggered},
        {ui->setOkPushButton_2, &CQSMeasureWindow::actionSetupOkTriggered},
        {ui->setCancelPushButton, &CQSMeasureWindow::actionSetupCancelTriggered},
        {ui->setCancelPushButton_2, &CQSMeasureWindow::actionSetupCancelTriggered},
        {ui->alaClosePushButton, &CQSMeasureWindow::actionSetupCancelTriggered},
        {ui->fwClosePushButton, &CQSMeasureWindow::actionSetupCancelTriggered},
        {ui->apUseButton, &CQSMeasureWindow::wlanEnableTriggered},
        {ui->apUnuseButton, &CQSMeasureWindow::wlanEnableTriggered},
        {ui->dhcpUseButton, &CQSMeasureWindow::dhcpEnableTriggered},
        {ui->dhcpUnuseButton, &CQSMeasureWindow::dhcpEnableTriggered},
        {ui->dhcpUseButton_2, &CQSMeasureWindow::dhcpEnableTriggered},
        {ui->dhcpUnuseButton_2, &CQSMeasureWindow::dhcpEnableTriggered},
        {ui->alaSelectPushButton, &CQSMeasureWindow::actionSelectAmbCal},
        {ui->alaSetPushButton, &CQSMeasureWindow::actionSetAmbCal},
        {ui->alaDownloadPushButton, &CQSMeasureWindow::actionDownloadAmbCal},
    };
    for (const auto &l : links) {
        if (on)
            connect(l.first, &QAbstractButton::clicked, this, l.second);
        else
            disconnect(l.first, &QAbstractButton::clicked, this, l.second);
    }
}

// Opens the set-up page for the connected instrument. It hides the normal controls, links the
// page's buttons, reads the network record and adapter data and shows them. The buttons were
// linked before, so the fields are filled through the same slots a click would use.
void CQSMeasureWindow::actionSetupTriggered()
{
    CQSDataCenter *dc = model->dataCenter;
    const int type = dc->device.deviceType;
    if (!((isDevice(type, DeviceType::Quorin3) || isDevice(type, DeviceType::Tz6)) && dc->device.port == 1))
        return;
    ui->QUORINconfiguration->setVisible(isDevice(type, DeviceType::Quorin3));
    ui->TZ6configuration->setVisible(isDevice(type, DeviceType::Tz6));
    for (QWidget *w : {static_cast<QWidget *>(ui->easyGroupbox), static_cast<QWidget *>(ui->settingsGroupBox),
                       static_cast<QWidget *>(ui->cancelPushButton), static_cast<QWidget *>(ui->backPushButton),
                       static_cast<QWidget *>(ui->okPushButton)})
        w->hide();
    setSetupLinks(true);
    const QRegularExpression octet(QString::fromLatin1(kOctetPattern));
    for (QGroupBox *box : {ui->tcpBox, ui->tcpBox_2})
        for (QLineEdit *edit : box->findChildren<QLineEdit *>())
            if (!edit->validator())
                edit->setValidator(new QRegularExpressionValidator(octet, edit));
    if (!ui->ssidEdit_2->validator())
        ui->ssidEdit_2->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9\\-\\.]{1,16}")), this));

    // The record is emptied before each read: a failed read must not show or write
    // back what the previous instrument had.
    std::memset(&networkInfo, 0, sizeof networkInfo);
    networkInfoValid = control && control->getNetworkSettings(&networkInfo) == 0;
    if (!networkInfoValid) {
        std::memset(&networkInfo, 0, sizeof networkInfo);
        showStatus(tr("The network settings could not be read from the instrument."));
    }
    // Without a record read from this instrument there is nothing sound to change and write back,
    // so OK stays off; Cancel still works.
    ui->setOkPushButton->setEnabled(networkInfoValid);
    ui->setOkPushButton_2->setEnabled(networkInfoValid);

    if (isDevice(type, DeviceType::Quorin3)) {
        const bool wlan = networkInfo.wlanOn == 1;
        ui->apUseButton->setChecked(wlan);
        ui->apUnuseButton->setChecked(!wlan);
        // Without WLAN the address fields have no use, so DHCP is shown as on and they stay empty
        // and disabled.
        const bool dhcp = !wlan || networkInfo.dhcp == 1;
        ui->dhcpUseButton->setChecked(dhcp);
        ui->dhcpUnuseButton->setChecked(!dhcp);
        ui->alaSetPushButton->setEnabled(false);
        if (!ui->alaSerialEdit->validator())
            ui->alaSerialEdit->setValidator(new QIntValidator(10001, 99999, ui->alaSerialEdit));
        TZX_DeviceInfo info{};
        if (TZX_GetDeviceInfo(&info) == 0)
            ui->fwVersion->setText(QStringLiteral("%1.%2.%3")
                                       .arg(info.firmwareMajor)
                                       .arg(info.firmwareMinor, 2, 10, QLatin1Char('0'))
                                       .arg(info.firmwareBuild, 4, 10, QLatin1Char('0')));
        showAdapterSerial();
    } else {
        ui->ssidEdit_2->setText(fieldText(networkInfo.ssid, sizeof networkInfo.ssid));
        ui->dhcpUseButton_2->setChecked(networkInfo.dhcp == 1);
        ui->dhcpUnuseButton_2->setChecked(networkInfo.dhcp != 1);
    }
    // Both calls are needed: wlanEnableTriggered returns at once for a Tz6, whose address fields
    // are set by this line, and for a Quorin3 it brings the WLAN fields into line as well.
    dhcpEnableTriggered();
    wlanEnableTriggered();
}

// Brings the WLAN fields in line with the chosen button. Switching on fills them from the record
// read from the instrument; switching off empties them and sets DHCP on, so that checkSetupFields
// does not ask for addresses nobody can enter.
void CQSMeasureWindow::wlanEnableTriggered()
{
    if (!isDevice(deviceType(), DeviceType::Quorin3))
        return;
    if (ui->apUseButton->isChecked()) {
        ui->apUnuseButton->setChecked(false);
        ui->ssidEdit->setEnabled(true);
        ui->keyEdit->setEnabled(true);
        ui->tcpBox->setEnabled(true);
        ui->ssidEdit->setText(fieldText(networkInfo.ssid, sizeof networkInfo.ssid));
        ui->keyEdit->setText(fieldText(networkInfo.securityKey, sizeof networkInfo.securityKey));
    } else {
        ui->apUseButton->setChecked(false);
        ui->apUnuseButton->setChecked(true);
        ui->ssidEdit->setEnabled(false);
        ui->keyEdit->setEnabled(false);
        ui->tcpBox->setEnabled(false);
        ui->ssidEdit->clear();
        ui->keyEdit->clear();
        ui->dhcpUseButton->setChecked(true);
        ui->dhcpUnuseButton->setChecked(false);
    }
    // The address fields depend on the DHCP buttons just set, so they follow at the end.
    dhcpEnableTriggered();
}

// Enables or empties the address fields of whichever page belongs to the instrument. Emptied
// fields lose nothing: switching DHCP off again puts back the addresses held in networkInfo.
void CQSMeasureWindow::dhcpEnableTriggered()
{
    const int type = deviceType();
    const bool quorin = isDevice(type, DeviceType::Quorin3);
    if (!quorin && !isDevice(type, DeviceType::Tz6))
        return;
    QRadioButton *use = quorin ? ui->dhcpUseButton : ui->dhcpUseButton_2;
    QRadioButton *unuse = quorin ? ui->dhcpUnuseButton : ui->dhcpUnuseButton_2;
    QGroupBox *box = quorin ? ui->tcpBox : ui->tcpBox_2;
    const QList<QLineEdit *> edits = box->findChildren<QLineEdit *>();
    if (use->isChecked()) {
        unuse->setChecked(false);
        for (QLineEdit *e : edits) {
            e->setEnabled(false);
            e->clear();
        }
        return;
    }
    use->setChecked(false);
    unuse->setChecked(true);
    for (QLineEdit *e : edits) {
        e->setEnabled(true);
        e->clear();
    }
    // The first page has four addresses, with the DNS server as the last; the other page has
    // three.
    if (quorin) {
        setOctets({ui->ip0Edit, ui->ip1Edit, ui->ip2Edit, ui->ip3Edit}, networkInfo.address);
        setOctets({ui->sub0Edit, ui->sub1Edit, ui->sub2Edit, ui->sub3Edit}, networkInfo.subnetMask);
        setOctets({ui->gate0Edit, ui->gate1Edit, ui->gate2Edit, ui->gate3Edit}, networkInfo.gateway);
        setOctets({ui->dns0Edit, ui->dns1Edit, ui->dns2Edit, ui->dns3Edit}, networkInfo.dns);
    } else {
        setOctets({ui->ip0Edit_2, ui->ip1Edit_2, ui->ip2Edit_2, ui->ip3Edit_2}, networkInfo.address);
        setOctets({ui->sub0Edit_2, ui->sub1Edit_2, ui->sub2Edit_2, ui->sub3Edit_2}, networkInfo.subnetMask);
        setOctets({ui->gate0Edit_2, ui->gate1Edit_2, ui->gate2Edit_2, ui->gate3Edit_2}, networkInfo.gateway);
    }
}

// Decides whether the page can be written: with WLAN on, name and key must not be empty, and with
// DHCP off each address field must hold an octet. It shows the request to fill in the rest itself,
// so the caller just returns on false.
bool CQSMeasureWindow::checkSetupFields()
{
    const int type = deviceType();
    bool complete = true;
    auto octetsOk = [](const QList<QLineEdit *> &edits) {
        for (QLineEdit *e : edits)
            if (octetValue(e) < 0)
                return false;
        return true;
    };
    if (isDevice(type, DeviceType::Quorin3)) {
        const bool wlanOk = !ui->apUseButton->isChecked()
                            || (!ui->ssidEdit->text().isEmpty() && !ui->keyEdit->text().isEmpty());
        const bool tcpOk = ui->dhcpUseButton->isChecked() || octetsOk(ui->tcpBox->findChildren<QLineEdit *>());
        complete = wlanOk && tcpOk;
    } else if (isDevice(type, DeviceType::Tz6)) {
        complete = ui->dhcpUseButton_2->isChecked() || octetsOk(ui->tcpBox_2->findChildren<QLineEdit *>());
    }
    if (!complete) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Please fill in all fields."), QMessageBox::Ok);
        box.exec();
    }
    return complete;
}

// Writes the page into the record read at opening and sends the whole record back. Parts without a
// field on the page therefore keep what the instrument had. If the instrument refuses, the page
// stays open with the entries.
void CQSMeasureWindow::actionSetupOkTriggered()
{
    const int type = deviceType();
    if (!networkInfoValid || !control)
        return;
    auto octets = [](const QList<QLineEdit *> &edits, uint8_t *bytes) {
        // An empty field gives -1 and is written as 0. With DHCP on the fields are empty, so the
        // addresses go out as 0.0.0.0.
        for (int i = 0; i < edits.size(); ++i)
            bytes[i] = uint8_t(qMax(0, octetValue(edits[i])));
    };
    if (isDevice(type, DeviceType::Quorin3)) {
        if (!checkSetupFields())
            return;
        if (ui->apUseButton->isChecked()) {
            networkInfo.wlanOn = 1;
            const QByteArray ssid = utf8Prefix(ui->ssidEdit->text(), 32);
            // Emptied before the copy: after a longer name, the rest of it would otherwise stand
            // behind a shorter one.
            std::memset(networkInfo.ssid, 0, sizeof networkInfo.ssid);
            std::memcpy(networkInfo.ssid, ssid.constData(), size_t(ssid.size()));
            const QByteArray key = utf8Prefix(ui->keyEdit->text(), 64);
            std::memset(networkInfo.securityKey, 0, sizeof networkInfo.securityKey);
            std::memcpy(networkInfo.securityKey, key.constData(), size_t(key.size()));
            networkInfo.dhcp = ui->dhcpUseButton->isChecked() ? 1 : 0;
            octets({ui->ip0Edit, ui->ip1Edit, ui->ip2Edit, ui->ip3Edit}, networkInfo.address);
            octets({ui->sub0Edit, ui->sub1Edit, ui->sub2Edit, ui->sub3Edit}, networkInfo.subnetMask);
            octets({ui->gate0Edit, ui->gate1Edit, ui->gate2Edit, ui->gate3Edit}, networkInfo.gateway);
            octets({ui->dns0Edit, ui->dns1Edit, ui->dns2Edit, ui->dns3Edit}, networkInfo.dns);
        } else {
            // Just the switch changes; name, key and addresses stay in the record as they were
            // read.
            networkInfo.wlanOn = 0;
        }
    } else if (isDevice(type, DeviceType::Tz6)) {
        if (!checkSetupFields())
            return;
        const QByteArray ssid = utf8Prefix(ui->ssidEdit_2->text(), 16);
        std::memset(networkInfo.ssid, 0, sizeof networkInfo.ssid);
        std::memcpy(networkInfo.ssid, ssid.constData(), size_t(ssid.size()));
        networkInfo.dhcp = ui->dhcpUseButton_2->isChecked() ? 1 : 0;
        octets({ui->ip0Edit_2, ui->ip1Edit_2, ui->ip2Edit_2, ui->ip3Edit_2}, networkInfo.address);
        octets({ui->sub0Edit_2, ui->sub1Edit_2, ui->sub2Edit_2, ui->sub3Edit_2}, networkInfo.subnetMask);
        octets({ui->gate0Edit_2, ui->gate1Edit_2, ui->gate2Edit_2, ui->gate3Edit_2}, networkInfo.gateway);
    }
    const int r = control->setNetworkSettings(&networkInfo);
    // Both 0 and 2 count as saved; other answers show the failure and keep the page open.
    if (r != 0 && r != 2) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("Failed to save the settings."), QMessageBox::Ok);
        box.exec();
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString(), tr("Settings have been saved.\nPlease restart the device."),
                    QMessageBox::Ok);
    box.exec();
    actionSetupCancelTriggered();
}

// The way back from the set-up pages, for Cancel as well as after a successful save. It takes the
// links off, shows the normal controls again and leaves the Back button to workflows, where it has
// a meaning.
void CQSMeasureWindow::actionSetupCancelTriggered()
{
    setSetupLinks(false);
    ui->TZ6configuration->hide();
    ui->QUORINconfiguration->hide();
    ui->easyGroupbox->show();
    if (calibrated)
        ui->settingsGroupBox->hide();
    ui->cancelPushButton->show();
    if (model->dataCenter->workflowRunning)
        ui->backPushButton->show();
    ui->okPushButton->show();
    ui->mainStatusbar->clearMessage();
}

// ---- Ambient-light adapter calibration ----

namespace {

const char kWorkingCopy[] = "/Opt_IrradAdaptor_2.csv";
// An adapter file is four short lines; anything far larger is not one.
constexpr qint64 kMaxAdapterFileSize = 64 * 1024;

bool isEightDigits(const QString &s)
{
    if (s.size() != 8)
        return false;
    // Compared with plain '0' to '9', because QChar's own digit test also accepts digits of other
    // scripts, which the hexadecimal reading later would not.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Each byte holds two decimal digits, one in each half. The bytes 00 01 23 45 give 0, 1, 123 and
// at last 12345.
int bcdSerial(const uint8_t *bytes)
{
    int serial = 0;
    for (int i = 0; i < 4; ++i)
        serial = serial * 100 + (bytes[i] >> 4) * 10 + (bytes[i] & 0x0F);
    return serial;
}

// The file's lines (BOM dropped, a CR before each LF removed); false when it cannot
// be read or is too large to be an adapter file.
bool readAdapterLines(const QString &path, QStringList *lines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAdapterFileSize)
        return false;
    // Asks for one byte more than allowed, so that a file that has grown since the size check is
    // still noticed.
    QByteArray data = file.read(kMaxAdapterFileSize + 1);
    if (data.size() > kMaxAdapterFileSize)
        return false;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    const QList<QByteArray> raw = data.split('\n');
    lines->clear();
    for (QByteArray line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines->append(QString::fromUtf8(line));
    }
    // split gives an empty piece behind a final line feed: "a\nb\n" yields three pieces, but the
    // file has two lines.
    if (data.endsWith('\n'))
        lines->removeLast();
    return true;
}

bool replaceFile(const QString &target, const QByteArray &data)
{
    return SaveFile::write(target, data);
}

} // namespace

// Splits at the separator and drops empty fields: "1,,2," gives "1" and "2". Whoever counts the
// fields therefore counts those with content.
QStringList CQSMeasureWindow::splitLine(const QString &line, QChar separator)
{
    QStringList fields;
    QString current;
    for (QChar c : line) {
        if (c == separator) {
            if (!current.isEmpty())
                fields << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        fields << current;
    return fields;
}

// Gives the value of two hexadecimal digits, '1' and 'F' making 31, or -1 when either is no such
// digit. For decimal digits the result is the BCD byte: '4' and '5' give 0x45.
int CQSMeasureWindow::hexPairToByte(QChar high, QChar low)
{
    auto digit = [](QChar c) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            return int(u - '0');
        if (u >= 'A' && u <= 'F')
            return int(u - 'A' + 10);
        if (u >= 'a' && u <= 'f')
            return int(u - 'a' + 10);
        return -1;
    };
    const int h = digit(high), l = digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// Shows the serial with leading zeros, so 12345 appears as 00012345, the eight-digit form the
// adapter files use. If the block cannot be read, the field keeps its text and the answer is
// false.
bool CQSMeasureWindow::showAdapterSerial()
{
    TZX_CalRefData block{};
    if (TZX_JIG_GetFactoryCalib_CALREFDATA(&block) != 0)
        return false;
    ui->alaSerialEdit->setText(
        QStringLiteral("%1").arg(bcdSerial(block.bytes + TZX_CALREF_ADAPTER_SERIAL), 8, 10, QLatin1Char('0')));
    return true;
}

void CQSMeasureWindow::invalidAdapterFile()
{
    ui->alaFileNameLabel->setText(QStringLiteral("INVALID DATA FILE"));
    showStatus(QStringLiteral("INVALID DATA FILE"));
}

// The first four whitespace-separated words; the third is the serial, exactly eight
// decimal digits and not zero.
bool CQSMeasureWindow::adapterFileWords(const QString &path, QString *serialWord)
{
    QStringList lines;
    if (!readAdapterLines(path, &lines))
        return false;
    // The lines are joined first, so it does not matter whether the words stand on one line or on
    // four.
    const QStringList words = lines.join(QLatin1Char(' ')).split(QRegularExpression(QStringLiteral("\\s+")),
                                                                   Qt::SkipEmptyParts);
    // The word count is tested first, since words[2] exists only then; the digits are tested
    // before toInt, so its result is a real number.
    if (words.size() < 4 || !isEightDigits(words[2]) || words[2].toInt() == 0)
        return false;
    *serialWord = words[2];
    return true;
}

// Fetches the file for the typed serial. The download ends later in the callback, which either
// shows the error or goes on in actionDownloadAmbCalFinished; the number returned here says merely
// whether it could be started.
void CQSMeasureWindow::actionDownloadAmbCal()
{
    ui->alaFileNameLabel->setText(QString());
    showStatus(QString());
    // Typed serials are short, files use eight digits: "12345" is asked for as "00012345".
    const QString serial = ui->alaSerialEdit->text().rightJustified(8, QLatin1Char('0'));
    if (!isEightDigits(serial)) {
        showStatus(tr("Please enter the adapter's serial number."));
        return;
    }
    // The window may be closed while the download still runs. The guarded pointer is then null and
    // the callback ends without touching it.
    QPointer<CQSMeasureWindow> self(this);
    const int r = neighbours()->ambCalDownload(serial, [self](const QString &error) {
        if (!self)
            return;
        if (!error.isEmpty()) {
            self->ui->alaFileNameLabel->setText(QString());
            self->showStatus(error);
            return;
        }
        self->actionDownloadAmbCalFinished();
    });
    if (r != 0)
        showStatus(tr("The calibration data cannot be downloaded."));
}

// Checks the downloaded working copy, offers to keep a second copy in a folder of the person's
// choice and allows the setting. actionSetAmbCal reads the working copy and not the saved one, so
// a failed save does not hinder it.
void CQSMeasureWindow::actionDownloadAmbCalFinished()
{
    // Kept before the field is overwritten with the serial from the file, because the saved file
    // is named after what the person typed.
    const QString typed = ui->alaSerialEdit->text();
    const QString workingCopy = model->dataCenter->tempPath() + QLatin1String(kWorkingCopy);
    QString serialWord;
    if (!adapterFileWords(workingCopy, &serialWord)) {
        invalidAdapterFile();
        return;
    }
    ui->alaSerialEdit->setText(serialWord);
    const QString desktop = model->dataCenter->desktopPath();
    QString folder = QFileDialog::getExistingDirectory(
        nullptr, tr("Open Directory"), desktop,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::DontUseNativeDialog);
    // Cancelling the folder choice does not lose the file; it goes to the desktop.
    if (folder.isEmpty())
        folder = desktop;
    // The name takes the serial only as digits, so that it stays a bare file name.
    const QString serial = isEightDigits(typed.rightJustified(8, QLatin1Char('0'))) ? typed : serialWord;
    const QString name = QStringLiteral("Opt_IrradAdaptor_%1.csv").arg(serial);
    QFile source(workingCopy);
    if (!source.open(QIODevice::ReadOnly) || !replaceFile(folder + QLatin1Char('/') + name, source.readAll())) {
        showStatus(tr("The calibration data could not be saved in %1.").arg(folder));
    }
    ui->alaFileNameLabel->setText(name);
    ui->alaSetPushButton->setEnabled(true);
}

// Takes an adapter file from disk instead of the download. It is checked, copied to the working
// copy and then released for setting; each failure on the way turns the Set button off, so that an
// older working copy is not set by mistake.
void CQSMeasureWindow::actionSelectAmbCal()
{
    ui->alaFileNameLabel->setText(QString());
    showStatus(QString());
    QString filter = QStringLiteral("csv(*.csv)");
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, tr("Open"), QStringLiteral("./"), filter, &filter,
        QFileDialog::DontUseCustomDirectoryIcons | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) {
        ui->alaSetPushButton->setEnabled(false);
        return;
    }
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxAdapterFileSize) {
        // Nothing usable to set.
        ui->alaSetPushButton->setEnabled(false);
        invalidAdapterFile();
        return;
    }
    const QByteArray data = file.readAll();
    QString serialWord;
    if (!adapterFileWords(chosen, &serialWord)) {
        ui->alaSetPushButton->setEnabled(false);
        invalidAdapterFile();
        return;
    }
    ui->alaSerialEdit->setText(serialWord);
    // From here on the file is used through this copy, so moving or changing the chosen file
    // afterwards has no influence on the setting.
    if (!replaceFile(model->dataCenter->tempPath() + QLatin1String(kWorkingCopy), data)) {
        ui->alaSetPushButton->setEnabled(false);
        showStatus(tr("The calibration data could not be copied."));
        return;
    }
    ui->alaFileNameLabel->setText(chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1));
    ui->alaSetPushButton->setEnabled(true);
}

// Writes the adapter's serial and its 75 values into the instrument's calibration block. It reads
// the whole block, changes its part in memory, writes it, stores the sector and reads it back for
// comparison. A fault in the file ends the method before the first write.
void CQSMeasureWindow::actionSetAmbCal()
{
    const QString sdkError = tr("Error occurred in SDK. Please recover by reconnecting the instrument.");
    TZX_CalRefData block{};
    // Read first because the block holds more than the adapter's part; the bytes that are not
    // replaced go back as they came.
    if (TZX_JIG_GetFactoryCalib_CALREFDATA(&block) != 0) {
        showStatus(sdkError);
        return;
    }
    QStringList lines;
    bool valid = readAdapterLines(model->dataCenter->tempPath() + QLatin1String(kWorkingCopy), &lines);
    // Nothing reaches the instrument unless every line checks out: the serial as exactly
    // eight decimal digits, then exactly 75 finite numbers.
    valid = valid && lines.size() >= 4 && isEightDigits(lines[2]);
    float values[75] = {};
    if (valid) {
        const QStringList fields = splitLine(lines[3], QLatin1Char(','));
        // Empty fields have been dropped by splitLine, so a gap between two commas shows up as a
        // count below 75.
        valid = fields.size() == 75;
        for (int i = 0; valid && i < 75; ++i) {
            bool ok = false;
            // The C locale expects a decimal point whatever the system's language, as the file is
            // the same everywhere.
            const double v = QLocale::c().toDouble(fields[i].trimmed(), &ok);
            // Tested in both widths: 1e300 is finite as a double but no longer as a float, which
            // is what the instrument gets.
            valid = ok && std::isfinite(v) && std::isfinite(float(v));
            values[i] = float(v);
        }
    }
    if (valid) {
        uint8_t bcd[4];
        // Two digits make one byte: "00012345" becomes 00 01 23 45. The digits were checked above,
        // so hexPairToByte does not answer -1 here.
        for (int i = 0; i < 4; ++i)
            bcd[i] = uint8_t(hexPairToByte(lines[2].at(2 * i), lines[2].at(2 * i + 1)));
        const int serial = bcdSerial(bcd);
        // The same range the serial field on the page accepts; a serial outside it is treated as
        // an invalid file.
        if (serial < 10001 || serial > 99999) {
            invalidAdapterFile();
            return;
        }
        std::memcpy(block.bytes + TZX_CALREF_ADAPTER_SERIAL, bcd, 4);
        for (int i = 0; i < 75; ++i) {
            const float v = values[i];
            uint8_t le[4];
            quint32 u;
            std::memcpy(&u, &v, 4);
            // Puts the lowest byte first, independent of the byte order of the computer: 1.0 is
            // 0x3F800000 and is stored as 00 00 80 3F.
            for (int b = 0; b < 4; ++b)
                le[b] = uint8_t(u >> (8 * b));
            // The values follow the four bytes of the serial. Value 0 lies 4 bytes behind the
            // serial's start and value 74 lies 300 behind it, so serial and values take 304 bytes
            // together.
            std::memcpy(block.bytes + TZX_CALREF_ADAPTER_SERIAL + 4 + 4 * i, le, 4);
        }
    }
    if (!valid) {
        invalidAdapterFile();
        return;
    }
    TZX_CalRefData readBack{};
    // The steps run from left to right and stop at the first failure: the sector is written once
    // the block was accepted, and it is read back after that. "Ok" appears only when the bytes
    // read back equal those sent.
    if (TZX_JIG_SetFactoryCalib_CALREFDATA(&block) != 0 || TZX_JIG_SetFactoryCalib_WriteSector() != 0
        || TZX_JIG_GetFactoryCalib_CALREFDATA(&readBack) != 0
        || std::memcmp(block.bytes, readBack.bytes, sizeof block.bytes) != 0) {
        showStatus(sdkError);
        return;
    }
    showStatus(QStringLiteral("Ok"));
}
