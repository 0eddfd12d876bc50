/*
 * Runs the settings window for one instrument: it connects, shows what the instrument reports, and
 * writes network, power-off and calibration settings back to it or to a file. Button handlers call
 * the shared controller, which leaves its results in its own members, and the page-filling methods
 * copy those into the widgets. While an instrument is connected, a timer on the GUI thread polls
 * the global disconnection flag, because that flag is set on the SDK's thread, where widgets must
 * not be touched. The controller has to be handed over before the window connects or a handler
 * runs. The connected member decides whether closing must first disconnect.
 */
#include "configtool/initsettingdialog.h"

#include "configtool/cfileio.h"
#include "configtool/configtoollog.h"
#include "configtool/connectselectdialog.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/toolsupport.h"
#include "ui_initsettingdialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

// Builds the form, wires its buttons and then moves all of it into a scroll area. The poll timer
// is only configured here; connectAndReadDevice starts it once a connection exists.
InitSettingDialog::InitSettingDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::InitSettingDialog)
{
    pollTimer.setInterval(1000);
    connect(&pollTimer, &QTimer::timeout, this, &InitSettingDialog::timerHit, Qt::DirectConnection);
    ui->setupUi(this);
    // The form's widgets, wired here rather than by their object names.
    connect(ui->ClosePushBtn, &QPushButton::clicked, this, &InitSettingDialog::closePushBtnClicked);
    connect(ui->selWCPFilePushBtn, &QPushButton::clicked, this, &InitSettingDialog::selWCPFilePushBtnClicked);
    connect(ui->selAmbLightAdpFilePushBtn, &QPushButton::clicked, this, &InitSettingDialog::selAmbLightAdpFilePushBtnClicked);
    connect(ui->readToFilePushBtn, &QPushButton::clicked, this, &InitSettingDialog::readToFilePushBtnClicked);
    connect(ui->disConnectPushBtn, &QPushButton::clicked, this, &InitSettingDialog::disConnectPushBtnClicked);
    connect(ui->ConnectPushBtn, &QPushButton::clicked, this, &InitSettingDialog::connectPushBtnClicked);
    connect(ui->readBodyPushBtn, &QPushButton::clicked, this, &InitSettingDialog::readBodyPushBtnClicked);
    connect(ui->writeFilePushBtn, &QPushButton::clicked, this, &InitSettingDialog::writeFilePushBtnClicked);
    connect(ui->writeBodyPushBtn, &QPushButton::clicked, this, &InitSettingDialog::writeBodyPushBtnClicked);
    connect(ui->setWCPValPushBtn, &QPushButton::clicked, this, &InitSettingDialog::setWCPValPushBtnClicked);
    connect(ui->setAmbAdpBodyPushBtn, &QPushButton::clicked, this, &InitSettingDialog::setAmbAdpBodyPushBtnClicked);
    connect(ui->dhcpOnRadioBtn, &QRadioButton::clicked, this, &InitSettingDialog::dhcpOnRadioBtnClicked);
    connect(ui->dhcpOffRadioBtn, &QRadioButton::clicked, this, &InitSettingDialog::dhcpOffRadioBtnClicked);
    connect(ui->getAutoPWOffPushBtn, &QPushButton::clicked, this, &InitSettingDialog::getAutoPWOffPushBtnClicked);
    connect(ui->setAutoPWOffPushBtn, &QPushButton::clicked, this, &InitSettingDialog::setAutoPWOffPushBtnClicked);
    connect(ui->setBasetabWidget, &QTabWidget::currentChanged, this, &InitSettingDialog::setBasetabWidgetCurrentChanged);
    // The form is laid out for 1171 x 720: on a screen where the dialog and its title
    // bar do not fit, the form scrolls inside the dialog instead of being cut.
    auto *form = new QWidget;
    // The form keeps the size that setupUi gave the dialog, so the scroll area scrolls it instead
    // of squeezing it.
    form->setObjectName(QStringLiteral("formWidget"));
    form->setFixedSize(size());
    // The widgets are moved before the scroll area and the layout exist; done later, this loop
    // would find the scroll area among the direct children and move it into its own content.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        child->setParent(form);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Lifts any minimum size set by the form, so that the dialog can become smaller than its
    // content.
    setMinimumSize(0, 0);
}

// The timer stops before the widgets are deleted because timerHit reaches them through
// resetDialog. Resetting the pointer gives up only this dialog's share of the controller; other
// holders keep it alive.
InitSettingDialog::~InitSettingDialog()
{
    closed = true;
    pollTimer.stop();
    delete ui;
    sdkCtrl.reset();
}

// Needs a non-null controller before connectAndReadDevice or a device or file handler runs, as
// they dereference sdkCtrl directly.
void InitSettingDialog::setSdkCtrl(std::shared_ptr<CRuvUdo_Ctrl> ctrl)
{
    sdkCtrl = std::move(ctrl);
}

// The pointer is borrowed: this class does not delete it, so the selection dialog must outlive its
// use here. With a null pointer, connectPushBtnClicked gives up when several instruments are
// listed.
void InitSettingDialog::setConnectSelectDialog(ConnectSelectDialog *dialog)
{
    connectSelectDialog = dialog;
}

// Uses iconPath, which the first call of connectAndReadDevice fills in.
void InitSettingDialog::showErrorMessage(const QString &text)
{
    showToolMessage(tr("Spectrophotometer Configuration Tool QN-CT3"), text, QMessageBox::Critical, iconPath);
}

void InitSettingDialog::showInfoMessage(const QString &text)
{
    showToolMessage(tr("Spectrophotometer Configuration Tool QN-CT3"), text, QMessageBox::Information, iconPath);
}

// Accepts ASCII digits only. An empty text fails, so a blank address box counts as invalid input,
// and so do signs, spaces and the digits of other scripts.
bool InitSettingDialog::isDigitsOnly(const QString &text)
{
    qCDebug(lcConfigTool, "length:%d\n", int(text.length()));
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        qCDebug(lcConfigTool) << c;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The order is a contract: four boxes each for address, subnet mask, gateway and DNS.
// fillNetworkPage and buildNetworkRecord find a box by its position, so box p of row r is at r * 4
// + p; the third gateway box, for example, is 2 * 4 + 2 = 10.
QList<QLineEdit *> InitSettingDialog::addressEdits() const
{
    return {ui->ipaddr1lineEdit,      ui->ipaddr2lineEdit,      ui->ipaddr3lineEdit,      ui->ipaddr4lineEdit,
            ui->subnetMask1lineEdit,  ui->subnetMask2lineEdit,  ui->subnetMask3lineEdit,  ui->subnetMask4lineEdit,
            ui->defGWaddr1lineEdit,   ui->defGWaddr2lineEdit,   ui->defGWaddr3lineEdit,   ui->defGWaddr4lineEdit,
            ui->dnsaddr1lineEdit,     ui->dnsaddr2lineEdit,     ui->dnsaddr3lineEdit,     ui->dnsaddr4lineEdit};
}

// Checks the form of the texts, not their range; the limit of 255 is applied in
// buildNetworkRecord.
bool InitSettingDialog::checkAddressEdits()
{
    for (QLineEdit *edit : addressEdits())
        if (!isDigitsOnly(edit->text()))
            return false;
    return true;
}

void InitSettingDialog::setAddressEditsEnabled(bool enabled)
{
    for (QLineEdit *edit : addressEdits())
        edit->setEnabled(enabled);
}

void InitSettingDialog::uncheck(std::initializer_list<QRadioButton *> buttons)
{
    // The checked button of an auto-exclusive group cannot be unchecked directly.
    for (QRadioButton *b : buttons) {
        // A button that is not checkable cannot hold a mark, which gets round the group's rule. It
        // is made checkable again last so that the user can still select it.
        b->setCheckable(false);
        b->setChecked(false);
        b->setCheckable(true);
    }
}

// Shows the controller's display members, so one of its read operations must have succeeded first.
// Both the instrument and the settings file arrive on the page this way.
void InitSettingDialog::fillNetworkPage()
{
    CRuvUdo_Ctrl &c = *sdkCtrl;
    if (c.apConnectUse) {
        ui->enableRadioBtn->setChecked(true);
        uncheck({ui->disableRadioBtn});
    } else {
        ui->disableRadioBtn->setChecked(true);
        uncheck({ui->enableRadioBtn});
    }
    if (c.dhcpUse) {
        // setChecked does not emit clicked, so neither DHCP handler runs here. That is why the
        // address boxes are enabled or disabled explicitly, and why the addresses are not wiped by
        // dhcpOffRadioBtnClicked.
        ui->dhcpOnRadioBtn->setChecked(true);
        uncheck({ui->dhcpOffRadioBtn});
        setAddressEditsEnabled(false);
    } else {
        uncheck({ui->dhcpOnRadioBtn});
        ui->dhcpOffRadioBtn->setChecked(true);
        setAddressEditsEnabled(true);
    }
    ui->SSIDlineEdit->setText(c.ssid);
    // The key stays masked: the edit's echo mode never shows a text it did not get
    // from the keyboard.
    ui->passwdlineEdit->setText(c.encryptKey);
    const QList<QStringList> rows = {c.ipAddress, c.subnetMask, c.defaultGateway, c.dnsAddress};
    const QList<QLineEdit *> edits = addressEdits();
    // value(p) gives an empty string where a list has fewer than four parts, so a short or empty
    // list blanks the boxes instead of failing on the index.
    for (int r = 0; r < 4; ++r)
        for (int p = 0; p < 4; ++p)
            edits[r * 4 + p]->setText(rows[r].value(p));
}

// Maps the instrument's mode to a button; setAutoPWOffPushBtnClicked holds the reverse mapping,
// and the two must stay in step. A mode above 3 leaves the present selection as it is.
void InitSettingDialog::checkShutdownMode(uint8_t mode)
{
    switch (mode) {
    case 0:
        ui->invalidradioBtn->setChecked(true);
        break;
    case 1:
        ui->fifteenRadioBtn->setChecked(true);
        break;
    case 2:
        ui->thirtyRadioBtn->setChecked(true);
        break;
    case 3:
        ui->sixtyRadioBtn->setChecked(true);
        break;
    default:
        break;
    }
}

// A negative portIndex means that there is no instrument to open and puts the pages into their
// disconnected state. Otherwise the port is opened and the pages are filled one read at a time,
// each failure reporting itself without ending the connection.
void InitSettingDialog::connectAndReadDevice(int portIndex, bool firstCall)
{
    // Window setup is done once: setWindowFlags hides a visible widget, so repeating it on a later
    // connect would make the open dialog vanish.
    if (firstCall) {
        iconPath = toolApplicationDir() + QStringLiteral("/Resources/") + QStringLiteral("QN_CT3.ico");
        setWindowIcon(QIcon(iconPath));
        setWindowFlags(toolWindowFlags(windowFlags(), true));
        setFixedSize(width(), height());
    }
    CRuvUdo_Ctrl &c = *sdkCtrl;
    if (portIndex < 0) {
        ui->disConnectPushBtn->setEnabled(false);
        ui->networkSetTab->setEnabled(false);
        ui->autoPowerOfftab->setEnabled(false);
        ui->ambLightAdpTab->setEnabled(false);
        ui->wCalibPlateTab->setEnabled(false);
        uncheck({ui->enableRadioBtn, ui->disableRadioBtn, ui->dhcpOnRadioBtn, ui->dhcpOffRadioBtn});
        ui->ConnectPushBtn->setFocus(Qt::OtherFocusReason);
    } else if (!c.Connect(portIndex, 10)) {
        // The widgets keep the state they had, so the user can simply press Connect again.
        showErrorMessage(tr("Failed to connect device."));
    } else {
        ui->setBasetabWidget->setEnabled(true);
        ui->networkSetTab->setEnabled(true);
        ui->autoPowerOfftab->setEnabled(true);
        ui->ambLightAdpTab->setEnabled(true);
        ui->wCalibPlateTab->setEnabled(true);
        // The device data comes first because the other reads are skipped when it fails. The
        // connection stays open even then, and the user can still disconnect.
        if (!c.GetDeviceInfo()) {
            ui->serialNolabel->clear();
            ui->firmVersionlabel->clear();
            ui->MACAddresslabel->clear();
            uncheck({ui->dhcpOnRadioBtn, ui->dhcpOffRadioBtn});
            showErrorMessage(tr("Failed to read device data."));
        } else {
            ui->serialNolabel->setText(c.serialNo);
            ui->firmVersionlabel->setText(c.firmVersion);
            ui->MACAddresslabel->setText(c.macAddress);
            if (!c.IsWirelessModuleEnabled()) {
                // Undoes the enabling above for an instrument whose wireless module is off; the
                // remaining pages stay usable.
                ui->networkSetTab->setEnabled(false);
                uncheck({ui->enableRadioBtn, ui->disableRadioBtn, ui->dhcpOnRadioBtn, ui->dhcpOffRadioBtn});
                showInfoMessage(tr("Wireless LAN is invalid."));
            } else {
                ui->networkSetTab->setEnabled(true);
                if (c.GetNetworkInfo())
                    fillNetworkPage();
            }
            if (c.GetCalRefSerialNo()) {
                ui->curWCalibPlateSerialNolabel->setText(c.curWCPSerialNo);
                ui->curAmbAdpSerialNolabel->setText(c.curAmbAdpSerialNo);
            } else {
                ui->curWCalibPlateSerialNolabel->clear();
                ui->curAmbAdpSerialNolabel->clear();
                // One call delivers both serial numbers, so its failure is reported for both
                // references.
                showErrorMessage(tr("Failed to device WhiteCalibPlateSerialNo."));
                showErrorMessage(tr("Failed to device AmbientLightAdapterSerialNo."));
            }
            uint8_t mode = 0;
            if (c.GetShutdownTime(&mode))
                checkShutdownMode(mode);
            else
                showErrorMessage(tr("Failed to read automatic shutdown time."));
        }
        // Reached after every successful Connect, whether or not the reads worked. Connect and
        // Close are locked while the link is open, leaving Disconnect as the button that ends it.
        ui->ConnectPushBtn->setEnabled(false);
        ui->disConnectPushBtn->setEnabled(true);
        ui->ClosePushBtn->setEnabled(false);
        connected = true;
        // Polling starts only now, as a disconnection matters only while there is a connection to
        // lose.
        pollTimer.start();
    }
    // Each connection attempt starts with calibration writing locked; chooseCalibrationFile
    // unlocks the matching button after it has read a file successfully.
    ui->setWCPValPushBtn->setEnabled(false);
    ui->setAmbAdpBodyPushBtn->setEnabled(false);
}

// Returns the window to its disconnected state without calling the SDK or stopping the timer; both
// callers stop the timer beforehand.
void InitSettingDialog::resetDialog()
{
    ui->ConnectPushBtn->setEnabled(true);
    ui->disConnectPushBtn->setEnabled(false);
    ui->ClosePushBtn->setEnabled(true);
    ui->networkSetTab->setEnabled(false);
    ui->autoPowerOfftab->setEnabled(false);
    ui->ambLightAdpTab->setEnabled(false);
    ui->wCalibPlateTab->setEnabled(false);
    ui->serialNolabel->clear();
    ui->firmVersionlabel->clear();
    ui->MACAddresslabel->clear();
    ui->SSIDlineEdit->clear();
    ui->passwdlineEdit->clear();
    for (QLineEdit *edit : addressEdits())
        edit->clear();
    ui->curWCalibPlateSerialNolabel->clear();
    ui->selWCPFileNamelabel->clear();
    ui->selFileSerialNolabel->clear();
    // The remembered path goes together with its labels, so a file chosen for one instrument is
    // not written to the next one without being chosen again.
    whiteCalibPlateFilePath.clear();
    ui->curAmbAdpSerialNolabel->clear();
    ui->selAmbAdpFnamelabel->clear();
    ui->selAmbAdpFSerialNolabel->clear();
    ambLightAdpFilePath.clear();
    uncheck({ui->enableRadioBtn, ui->disableRadioBtn, ui->dhcpOnRadioBtn, ui->dhcpOffRadioBtn, ui->invalidradioBtn,
             ui->fifteenRadioBtn, ui->thirtyRadioBtn, ui->sixtyRadioBtn});
    connected = false;
}

// Swallows Escape, which QDialog would otherwise take as a rejection and dismiss the window.
void InitSettingDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Closing goes ahead even when the SDK refuses to disconnect: the error is shown, but connected is
// cleared anyway. The check at the top makes a second call harmless.
void InitSettingDialog::disconnectForClose()
{
    if (connected) {
        if (!sdkCtrl->Disconnect())
            showErrorMessage(tr("Failed to disconnect device."));
        connected = false;
        pollTimer.stop();
    }
}

// Covers close requests that did not come from the Close button. The closed flag makes the
// disconnection run once; after closePushBtnClicked it is already set and only the base class
// handling remains.
void InitSettingDialog::closeEvent(QCloseEvent *event)
{
    if (!closed) {
        disconnectForClose();
        closed = true;
        close();
    }
    QDialog::closeEvent(event);
}

void InitSettingDialog::closePushBtnClicked()
{
    disconnectForClose();
    closed = true;
    close();
}

// Unlike closing, a failed disconnect here changes nothing: the window stays in its connected
// state and the timer goes on, so the user can try again.
void InitSettingDialog::disConnectPushBtnClicked()
{
    if (!connected)
        return;
    if (!sdkCtrl->Disconnect()) {
        showErrorMessage(tr("Failed to device disconnect."));
        return;
    }
    pollTimer.stop();
    resetDialog();
}

// Chooses the port by the number of instruments listed: none gives index -1, one is taken without
// asking, and several open the selection dialog. The index then goes to connectAndReadDevice,
// which handles -1 as well.
void InitSettingDialog::connectPushBtnClicked()
{
    CRuvUdo_Ctrl &c = *sdkCtrl;
    c.GetPortList();
    int index = -1;
    if (c.listedPortCount == 0) {
        showInfoMessage(tr("The measuring instruments is not connected."));
    } else if (c.listedPortCount == 1) {
        index = 0;
    } else {
        if (!connectSelectDialog)
            return;
        // Cleared before the wait below, since the flag may still be set from an earlier
        // selection.
        connectSelectDialog->closed = false;
        connectSelectDialog->setPortList(c.portNames);
        connectSelectDialog->show();
        waitForFlag(connectSelectDialog->closed);
        // Closed other than by OK: the user chose no instrument.
        if (connectSelectDialog->canceled)
            return;
        index = connectSelectDialog->selectedPort;
        qCDebug(lcConfigTool, "select portNum[main]:%d", index);
    }
    // Passes false because this window is already on screen and its one-time setup must not run
    // again.
    connectAndReadDevice(index, false);
}

// Runs once a second on the GUI thread, so a lost connection shows up after about a second at most
// while the event loop is free.
void InitSettingDialog::timerHit()
{
    qCDebug(lcConfigTool, "eEventCode_DisConnect check \n");
    if (!g_isDisconnected)
        return;
    // The timer is stopped and the flag cleared before the message appears. If the message box
    // runs an event loop, a further tick would otherwise report the same disconnection again.
    pollTimer.stop();
    g_isDisconnected = false;
    qCDebug(lcConfigTool, "eEventCode_DisConnect true \n");
    resetDialog();
    showErrorMessage(tr("The connection with the measuring instrument was disconnected."));
}

// On failure the page keeps its contents, including edits that were not written yet.
void InitSettingDialog::readBodyPushBtnClicked()
{
    if (!sdkCtrl->GetNetworkInfo()) {
        showErrorMessage(tr("Failed to read Network Infomation data."));
        return;
    }
    fillNetworkPage();
    showInfoMessage(tr("Successful read body data."));
}

void InitSettingDialog::readToFilePushBtnClicked()
{
    QString filter = QStringLiteral("*(*.*)");
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QStringLiteral("./"), filter, &filter,
                                                      QFileDialog::DontUseCustomDirectoryIcons
                                                          | QFileDialog::DontUseNativeDialog);
    // An empty path means that the user cancelled, which is not an error and gets no message.
    if (path.isEmpty())
        return;
    // The controller takes a plain char path, so the name is converted to the encoding of the
    // local file system.
    if (!sdkCtrl->ReadNetworkSettingFile(QFile::encodeName(path).constData())) {
        showErrorMessage(tr("Failed to read Network Infomation file data."));
        return;
    }
    fillNetworkPage();
    showInfoMessage(tr("Successful read file data."));
}

// Moves the page into the controller's network record and returns false, after showing a message,
// when a value does not fit. With addressesFromEdits false all sixteen octets are zero, which is
// how a DHCP setup is written to the instrument. requireTexts additionally refuses an empty SSID
// or key. Callers that take addresses from the boxes run checkAddressEdits first.
bool InitSettingDialog::buildNetworkRecord(bool addressesFromEdits, bool requireTexts)
{
    // Everything is checked before anything is handed to the controller.
    uint8_t octets[16] = {};
    if (addressesFromEdits) {
        const QList<QLineEdit *> edits = addressEdits();
        for (int i = 0; i < 16; ++i) {
            const int v = edits[i]->text().toInt(nullptr, 10);
            // The digits are checked already, but not the size: 255 is accepted, 256 is refused.
            if (v > 255) {
                showErrorMessage(tr("The input value is invalid."));
                return false;
            }
            octets[i] = uint8_t(v);
        }
    }
    // The limits count encoded bytes, not characters. Where the local encoding is UTF-8, eleven
    // characters of three bytes each make 33 bytes and exceed the 32 of the SSID field.
    const QByteArray ssid = ui->SSIDlineEdit->text().toLocal8Bit();
    const QByteArray key = ui->passwdlineEdit->text().toLocal8Bit();
    // The fields hold 32 and 64 bytes; a longer text is refused rather than cut,
    // which could split a character. A file must carry both texts, or no copy of
    // the tool could read it back.
    if (ssid.size() > CFileIO::kMaxSsidBytes || key.size() > CFileIO::kMaxKeyBytes
        || (requireTexts && (ssid.isEmpty() || key.isEmpty()))) {
        showErrorMessage(tr("The input value is invalid."));
        return false;
    }
    CRuvUdo_Ctrl &c = *sdkCtrl;
    c.SetIPAddress(octets);
    c.SetSubnetMask(octets + 4);
    c.SetDefaultGateway(octets + 8);
    c.SetDNSAddress(octets + 12);
    // If neither button of a pair is checked, the record keeps the value it had.
    if (ui->enableRadioBtn->isChecked())
        c.networkInfo.APConnectUse = 1;
    else if (ui->disableRadioBtn->isChecked())
        c.networkInfo.APConnectUse = 0;
    if (ui->dhcpOnRadioBtn->isChecked())
        c.networkInfo.DHCPUse = 1;
    else if (ui->dhcpOffRadioBtn->isChecked())
        c.networkInfo.DHCPUse = 0;
    c.SetSSID(ssid);
    c.SetEncryptKey(key);
    return true;
}

// Sends the page to the instrument. There is no early return, so the four buttons locked at the
// start are released on every path.
void InitSettingDialog::writeBodyPushBtnClicked()
{
    const QList<QPushButton *> buttons = {ui->readToFilePushBtn, ui->writeFilePushBtn, ui->readBodyPushBtn,
                                          ui->writeBodyPushBtn};
    for (QPushButton *b : buttons)
        b->setEnabled(false);
    // If neither DHCP button is checked this is false, and complete addresses are demanded. With
    // DHCP on, the boxes are ignored and may be empty.
    const bool dhcp = ui->dhcpOnRadioBtn->isChecked();
    if (!dhcp && !checkAddressEdits()) {
        showErrorMessage(tr("The input value is invalid."));
    } else if (buildNetworkRecord(!dhcp, false)) {
        if (sdkCtrl->SetNetworkInfo())
            showInfoMessage(tr("Write successful. To reflect, after [Disconnect], turn the power supply of the "
                               "measuring instrument OFF -> ON."));
        else
            showErrorMessage(tr("Failed to write Network Infomation data."));
    }
    for (QPushButton *b : buttons)
        b->setEnabled(true);
}

// Saves the page to a file. Stricter than writing to the instrument: the addresses must be filled
// in even with DHCP on, and neither the SSID nor the key may be empty.
void InitSettingDialog::writeFilePushBtnClicked()
{
    QFileDialog dialog(this, tr("Save"), QStringLiteral("./"), QStringLiteral("ini(*.ini)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOptions(QFileDialog::DontUseCustomDirectoryIcons | QFileDialog::DontUseNativeDialog);
    // Read From File lists "*.ini" files: a name typed without a suffix gets ".ini", and
    // the question before replacing a file is asked about that name.
    dialog.setDefaultSuffix(QStringLiteral("ini"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    if (path.isEmpty())
        return;
    if (!checkAddressEdits()) {
        showErrorMessage(tr("The input value is invalid."));
        return;
    }
    if (!buildNetworkRecord(true, true))
        return;
    if (sdkCtrl->WriteNetworkSettingFile(QFile::encodeName(path).constData()))
        showInfoMessage(tr("Successful file writing."));
    else
        showErrorMessage(tr("Failed to write Network Infomation file data."));
}

void InitSettingDialog::dhcpOnRadioBtnClicked()
{
    setAddressEditsEnabled(false);
}

// Opens the boxes for typing and empties them, so manual addresses start from blank. This happens
// on a click only, not when fillNetworkPage selects the button.
void InitSettingDialog::dhcpOffRadioBtnClicked()
{
    setAddressEditsEnabled(true);
    for (QLineEdit *edit : addressEdits())
        edit->clear();
}

void InitSettingDialog::getAutoPWOffPushBtnClicked()
{
    ui->getAutoPWOffPushBtn->setEnabled(false);
    ui->setAutoPWOffPushBtn->setEnabled(false);
    uint8_t mode = 0;
    if (!sdkCtrl->GetShutdownTime(&mode)) {
        showErrorMessage(tr("Failed to read automatic shutdown time."));
    } else {
        checkShutdownMode(mode);
        showInfoMessage(tr("Successful read body data."));
    }
    ui->getAutoPWOffPushBtn->setEnabled(true);
    ui->setAutoPWOffPushBtn->setEnabled(true);
}

void InitSettingDialog::setAutoPWOffPushBtnClicked()
{
    ui->getAutoPWOffPushBtn->setEnabled(false);
    ui->setAutoPWOffPushBtn->setEnabled(false);
    // Stays -1 when no button is checked, as after resetDialog. This is reported as a failed
    // write, and nothing is sent to the instrument.
    int mode = -1;
    if (ui->invalidradioBtn->isChecked())
        mode = 0;
    else if (ui->fifteenRadioBtn->isChecked())
        mode = 1;
    else if (ui->thirtyRadioBtn->isChecked())
        mode = 2;
    else if (ui->sixtyRadioBtn->isChecked())
        mode = 3;
    if (mode < 0)
        showErrorMessage(tr("Failed to write automatic shutdown time."));
    else if (sdkCtrl->SetShutdownTime(uint8_t(mode)))
        showInfoMessage(tr("The settings were written to the device."));
    else
        showErrorMessage(tr("Failed to write automatic shutdown time."));
    ui->getAutoPWOffPushBtn->setEnabled(true);
    ui->setAutoPWOffPushBtn->setEnabled(true);
}

// Reads a calibration file through the controller to show its serial number and decide whether it
// may be written; nothing reaches the instrument yet. Cancelling returns an empty path and leaves
// the earlier choice in place.
QString InitSettingDialog::chooseCalibrationFile(bool whitePlate)
{
    QString filter = QStringLiteral("csv(*.csv)");
    const QString path = QFileDialog::getOpenFileName(this, tr("Open"), QStringLiteral("./"), filter, &filter,
                                                      QFileDialog::DontUseCustomDirectoryIcons
                                                          | QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return path;
    CRuvUdo_Ctrl &c = *sdkCtrl;
    const QByteArray encoded = QFile::encodeName(path);
    const bool ok = whitePlate ? c.ReadWhiteCalibPlateFile(encoded.constData())
                               : c.ReadAmbientLightAdapterFile(encoded.constData());
    QLabel *nameLabel = whitePlate ? ui->selWCPFileNamelabel : ui->selAmbAdpFnamelabel;
    QLabel *serialLabel = whitePlate ? ui->selFileSerialNolabel : ui->selAmbAdpFSerialNolabel;
    QPushButton *writeButton = whitePlate ? ui->setWCPValPushBtn : ui->setAmbAdpBodyPushBtn;
    // baseName stops at the first dot, so "plate.v2.csv" is shown as "plate". Name and path are
    // updated even if the reading failed, so the labels always refer to the latest choice.
    nameLabel->setText(QFileInfo(path).baseName());
    (whitePlate ? whiteCalibPlateFilePath : ambLightAdpFilePath) = path;
    if (ok) {
        serialLabel->setText(whitePlate ? c.fileWCPSerialNo : c.fileAmbAdpSerialNo);
        writeButton->setEnabled(true);
        showInfoMessage(tr("Successful read file data."));
    } else {
        serialLabel->clear();
        // Locks out a file that could not be read, although its path is remembered.
        writeButton->setEnabled(false);
        showErrorMessage(tr("Failed to read file data."));
    }
    return path;
}

void InitSettingDialog::selWCPFilePushBtnClicked()
{
    chooseCalibrationFile(true);
}

void InitSettingDialog::selAmbLightAdpFilePushBtnClicked()
{
    chooseCalibrationFile(false);
}

// Writes the file chosen earlier, handing its path to the controller again instead of reusing data
// from the first reading. The file must therefore still exist at that place. Both buttons are
// locked during the work.
void InitSettingDialog::writeCalibration(bool whitePlate)
{
    QPushButton *writeButton = whitePlate ? ui->setWCPValPushBtn : ui->setAmbAdpBodyPushBtn;
    QPushButton *readButton = whitePlate ? ui->selWCPFilePushBtn : ui->selAmbLightAdpFilePushBtn;
    writeButton->setEnabled(false);
    readButton->setEnabled(false);
    const QString &path = whitePlate ? whiteCalibPlateFilePath : ambLightAdpFilePath;
    CRuvUdo_Ctrl &c = *sdkCtrl;
    // Without a chosen file the controller is not called at all.
    if (path.isEmpty()) {
        showErrorMessage(whitePlate ? tr("Failed to write WhiteCalibPlate file.")
                                    : tr("Failed to write AmbientLightAdapter file."));
    } else {
        const QByteArray encoded = QFile::encodeName(path);
        const bool ok = whitePlate ? c.WriteWhiteCalibPlate(encoded.constData())
                                   : c.WriteAmbientLightAdapter(encoded.constData());
        if (ok) {
            showInfoMessage(tr("The settings were written to the device."));
            // Asks the instrument for its serial numbers again, so that the label follows the
            // device rather than the file's serial.
            c.GetCalRefSerialNo();
            if (whitePlate)
                ui->curWCalibPlateSerialNolabel->setText(c.curWCPSerialNo);
            else
                ui->curAmbAdpSerialNolabel->setText(c.curAmbAdpSerialNo);
        } else {
            showErrorMessage(whitePlate ? tr("Failed to write WhiteCalibPlate data.")
                                        : tr("Failed to write AmbientLightAdapter data."));
        }
    }
    writeButton->setEnabled(true);
    readButton->setEnabled(true);
}

void InitSettingDialog::setWCPValPushBtnClicked()
{
    writeCalibration(true);
}

void InitSettingDialog::setAmbAdpBodyPushBtnClicked()
{
    writeCalibration(false);
}

// Moves the focus into the page just opened, provided it is enabled. The indexes follow the order
// of the tabs, so reordering them means changing these numbers; index 0 has no case and keeps the
// default focus.
void InitSettingDialog::setBasetabWidgetCurrentChanged(int index)
{
    qCDebug(lcConfigTool, "select tab:%d", index);
    if (index == 1 && ui->autoPowerOfftab->isEnabled())
        ui->autoPowerOfftab->setFocus(Qt::OtherFocusReason);
    else if (index == 2 && ui->wCalibPlateTab->isEnabled())
        ui->curWCalibPlateSerialNolabel->setFocus(Qt::OtherFocusReason);
    else if (index == 3 && ui->ambLightAdpTab->isEnabled())
        ui->curAmbAdpSerialNolabel->setFocus(Qt::OtherFocusReason);
}
