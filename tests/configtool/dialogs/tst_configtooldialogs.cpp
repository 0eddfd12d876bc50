// The configuration tool's start-up and dialogs, driven through their real widgets
// on the simulated QUORIN-3.

#include "configtool/configtoolstartup.h"
#include "configtool/connectselectdialog.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/initsettingdialog.h"
#include "configtool/langselectdialog.h"
#include "ui_connectselectdialog.h"
#include "ui_initsettingdialog.h"
#include "ui_langselectdialog.h"
#include "uidriver.h"
#include "../simsupport.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The parent of the resources folder. The start-up gets it as the place to look for translations;
// startupWithoutTranslations() passes an empty folder instead.
QString appDir()
{
    return QFileInfo(QStringLiteral(QS_RESOURCES_DIR)).path();
}

// Looks the text up in the dialog's own translation context, so an expected message follows
// whichever language is installed at that moment. Without a translation the source text comes
// back.
QString T(const char *text)
{
    return QCoreApplication::translate("InitSettingDialog", text);
}

// The prefix is the form in which the driver records a message box of this kind, so the kind is
// compared along with the text.
QString critical(const char *text)
{
    return QStringLiteral("critical: ") + T(text);
}

QString information(const char *text)
{
    return QStringLiteral("information: ") + T(text);
}

// A radio button reacts to clicks on its indicator and text, not on the empty rest.
void clickRadio(QRadioButton *button)
{
    // Without a point, mouseClick() hits the centre of the widget, which in a wide button lies
    // beyond the text. Eight pixels from the left is on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Makes the value line of a calibration file with four decimals, in steps of 0.001: values(38)
// runs from 0.5000 to 0.5370, values(38, 0.7) from 0.7000 to 0.7370.
QByteArray values(int count, double first = 0.5)
{
    QByteArrayList parts;
    for (int i = 0; i < count; ++i)
        parts << QByteArray::number(first + i * 0.001, 'f', 4);
    return parts.join(',');
}

// The settings dialog as the start-up leaves it after its first connection attempt.
struct SettingsFixture
{
    // The ports are listed before connecting because the port argument is an index into that list;
    // -1 leaves the dialog unconnected. Connecting can raise message boxes, so a test creates its
    // UiDriver before this fixture.
    explicit SettingsFixture(int port = 0)
    {
        dialog.setSdkCtrl(ctrl);
        dialog.setConnectSelectDialog(&choose);
        ctrl->GetPortList();
        dialog.connectAndReadDevice(port, true);
        dialog.show();
    }
    // Declared before the dialog, which uses both the controller and the choice dialog, so that
    // they are destroyed after it.
    std::shared_ptr<CRuvUdo_Ctrl> ctrl = std::make_shared<CRuvUdo_Ctrl>();
    ConnectSelectDialog choose;
    InitSettingDialog dialog;
    Ui::InitSettingDialog &ui() { return *dialog.ui; }
};

// Fills one address, a number per edit. Parts missing from the list become empty edits, but the
// list of edits needs four entries.
void setAddressRow(const QList<QLineEdit *> &edits, const QStringList &parts)
{
    for (int i = 0; i < 4; ++i)
        edits[i]->setText(parts.value(i));
}

} // namespace

// Start-up tests run the whole tool and act through queued driver steps. The others build a
// SettingsFixture and click its widgets directly, using steps just where a click opens a modal
// dialog.
class TstConfigToolDialogs : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests of the run, so files stay until the end. A.csv is written by two tests,
    // the later one replacing the earlier.
    QTemporaryDir dir;

    // The bytes are written as given, without line ending conversion. A failure aborts the whole
    // run, since the tests that follow would compare against a broken file.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture");
        return path;
    }

private slots:
    // Every test starts with one unconnected instrument. A test that needs another number calls
    // sim::reset() again before anything connects. The global flag is cleared so that a
    // disconnection from an earlier test is not reported in this one.
    void init()
    {
        sim::reset(1);
        g_isDisconnected = false;
    }

    void startupLanguage_data();
    void startupLanguage();
    void startupClosedLanguageDialog();
    void startupDeviceChoice_data();
    void startupDeviceChoice();
    void startupDeviceChoiceClosed();
    void startupWithoutInstrument();
    void startupWithoutTranslations();
    void escapeIsIgnored();

    void connectedDialogShowsInstrument();
    void keyIsNeverShown();
    void writeToBody_data();
    void writeToBody();
    void writeToBodyWithDhcp();
    void textLimitsInBytes();
    void writeToFile();
    void failedFileReadLeavesPage();
    void autoPowerOff();
    void calibrationRegistration();
    void calibrationWriteFailureLeavesInstrument();
    void disconnectionReported();
    void connectButtonChoiceClosed();
    void noWirelessModule();
    void failedConnectLeavesWidgets();
};

// The locale decides which button is preselected, without regard to case. The last column is the
// button the test then clicks, which may differ from the default.
void TstConfigToolDialogs::startupLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("japaneseDefault");
    QTest::addColumn<bool>("chooseEnglish");
    QTest::newRow("ja_JP, keep Japanese") << QStringLiteral("ja_JP") << true << false;
    QTest::newRow("ja_JP, choose English") << QStringLiteral("ja_JP") << true << true;
    QTest::newRow("JA in capitals") << QStringLiteral("JA_JP") << true << false;
    QTest::newRow("en_US") << QStringLiteral("en_US") << false << true;
}

// runSpectroConfigTool() blocks until the last window is closed, so the windows are driven from
// steps run by the event loop. A step returns false until its window is visible and true when it
// is done. What it reads goes into locals, because the windows are gone when the call returns.
void TstConfigToolDialogs::startupLanguage()
{
    QFETCH(QString, locale);
    QFETCH(bool, japaneseDefault);
    QFETCH(bool, chooseEnglish);
    UiDriver d;
    bool japaneseChecked = false;
    QString groupTitle;
    QString connectText;
    QString serial;
    bool connectEnabled = true;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        // State and title are read before the click, as they show the default and not the choice.
        japaneseChecked = l->ui->jpnRadioBtn->isChecked();
        groupTitle = l->ui->langselgrpBox->title();
        clickRadio(chooseEnglish ? l->ui->engRadioBtn : l->ui->jpnRadioBtn);
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        connectText = s->ui->ConnectPushBtn->text();
        connectEnabled = s->ui->ConnectPushBtn->isEnabled();
        serial = s->ui->serialNolabel->text();
        s->close(); // the window's close button: connected, so Close is disabled
        return true;
    };
    QCOMPARE(runSpectroConfigTool(locale, appDir()), 0);
    // A step left in the queue means that its window did not appear.
    QVERIFY(d.steps.isEmpty());
    QCOMPARE(japaneseChecked, japaneseDefault);
    // The language dialog itself is in the locale's language, even in the row where English is
    // chosen afterwards.
    QCOMPARE(groupTitle, japaneseDefault ? QStringLiteral("言語") : QStringLiteral("Language"));
    // The chosen language replaces the default one for every later window.
    QCOMPARE(connectText, chooseEnglish ? QStringLiteral("Connect") : QStringLiteral("接続"));
    QCOMPARE(serial, QStringLiteral("3100001"));
    // A single instrument is connected at once, without the choice dialog, so Connect is already
    // disabled.
    QVERIFY(!connectEnabled);
    QVERIFY(d.messages.isEmpty());
    QCOMPARE(sim::connectedIndex(), -1); // closing disconnected
}

// Closing the language dialog without OK ends the tool normally, with result 0, before it looks
// for instruments.
void TstConfigToolDialogs::startupClosedLanguageDialog()
{
    UiDriver d;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        l->close();
        return true;
    };
    // Guards are set before the run; untouched() then tells whether the function was called since.
    sim::guard("TZX_GetDevicePortList");
    sim::guard("TZX_Connect");
    QCOMPARE(runSpectroConfigTool(QStringLiteral("en_US"), appDir()), 0);
    QVERIFY(sim::untouched("TZX_GetDevicePortList"));
    QVERIFY(sim::untouched("TZX_Connect"));
}

void TstConfigToolDialogs::startupDeviceChoice_data()
{
    QTest::addColumn<int>("instruments");
    QTest::addColumn<int>("pick"); // -1: press OK without touching the list
    QTest::addColumn<QString>("serial");
    QTest::newRow("two, choose the second") << 2 << 1 << QStringLiteral("3100002");
    QTest::newRow("three, OK at once") << 3 << -1 << QStringLiteral("3100001");
}

// With more than one instrument, the choice dialog comes between the language dialog and the
// settings dialog.
void TstConfigToolDialogs::startupDeviceChoice()
{
    QFETCH(int, instruments);
    QFETCH(int, pick);
    QFETCH(QString, serial);
    sim::reset(instruments);
    UiDriver d;
    QStringList labels;
    // Neither a row nor the -1 that Qt gives for no current row, so the comparison below fails if
    // the step did not run.
    int currentRow = -2;
    bool hasCloseButton = true;
    QString shownSerial;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *c = findVisible<ConnectSelectDialog>();
        if (!c)
            return false;
        // Collected before the click on OK closes the dialog.
        for (int i = 0; i < c->ui->connectlistWidget->count(); ++i)
            labels << c->ui->connectlistWidget->item(i)->text();
        currentRow = c->ui->connectlistWidget->currentRow();
        // Without a close button in the title bar, OK is the regular way out of this dialog.
        hasCloseButton = c->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (pick >= 0)
            c->ui->connectlistWidget->setCurrentRow(pick);
        QTest::mouseClick(c->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        shownSerial = s->ui->serialNolabel->text();
        s->close();
        return true;
    };
    QCOMPARE(runSpectroConfigTool(QStringLiteral("en_US"), appDir()), 0);
    QCOMPARE(labels.size(), instruments);
    QCOMPARE(labels.value(0), QStringLiteral("QUORIN-3(USB,Serial#3100001)"));
    QCOMPARE(labels.value(1), QStringLiteral("QUORIN-3(USB,Serial#3100002)"));
    // The first row is preselected, which is why OK at once connects to serial number 3100001.
    QCOMPARE(currentRow, 0);
    QVERIFY(!hasCloseButton);
    QCOMPARE(shownSerial, serial);
}

// Selecting a row is not enough: without OK nothing is connected. The settings dialog still opens,
// with its tabs disabled and Connect ready for another try.
void TstConfigToolDialogs::startupDeviceChoiceClosed()
{
    sim::reset(2);
    UiDriver d;
    // Both start as the opposite of what is expected, so the checks below fail if the last step
    // did not run.
    bool tabsEnabled = true;
    bool connectEnabled = false;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *c = findVisible<ConnectSelectDialog>();
        if (!c)
            return false;
        c->ui->connectlistWidget->setCurrentRow(1);
        c->close(); // as a window manager might, without OK
        return true;
    };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        tabsEnabled = s->ui->networkSetTab->isEnabled();
        connectEnabled = s->ui->ConnectPushBtn->isEnabled();
        // While nothing is connected, Close is enabled and can be clicked. The tests with a
        // connection close the window itself instead.
        QTest::mouseClick(s->ui->ClosePushBtn, Qt::LeftButton);
        return true;
    };
    sim::guard("TZX_Connect");
    QCOMPARE(runSpectroConfigTool(QStringLiteral("en_US"), appDir()), 0);
    QVERIFY(sim::untouched("TZX_Connect"));
    QVERIFY(!tabsEnabled);
    QVERIFY(connectEnabled);
}

// Without an instrument the tool reports it once, skips the choice dialog and opens the settings
// dialog unconnected.
void TstConfigToolDialogs::startupWithoutInstrument()
{
    sim::reset(0);
    UiDriver d;
    bool disconnectEnabled = true;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        // The expected message is the English source text, so English is chosen explicitly.
        clickRadio(l->ui->engRadioBtn);
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        disconnectEnabled = s->ui->disConnectPushBtn->isEnabled();
        QTest::mouseClick(s->ui->ClosePushBtn, Qt::LeftButton);
        return true;
    };
    QCOMPARE(runSpectroConfigTool(QStringLiteral("en_US"), appDir()), 0);
    QCOMPARE(d.messages, QStringList{QStringLiteral("information: The measuring instruments is not connected.")});
    QVERIFY(!disconnectEnabled);
}

// Missing translation files do not stop the tool: it reports them, keeps the English source texts
// and runs to the end.
void TstConfigToolDialogs::startupWithoutTranslations()
{
    QTemporaryDir empty;
    UiDriver d;
    QString groupTitle;
    d.steps << [&] {
        auto *l = findVisible<LangSelectDialog>();
        if (!l)
            return false;
        groupTitle = l->ui->langselgrpBox->title();
        QTest::mouseClick(l->ui->pushButton, Qt::LeftButton);
        return true;
    };
    d.steps << [&] {
        auto *s = findVisible<InitSettingDialog>();
        if (!s)
            return false;
        s->close();
        return true;
    };
    QCOMPARE(runSpectroConfigTool(QStringLiteral("ja_JP"), empty.path()), 0);
    QCOMPARE(groupTitle, QStringLiteral("Language"));
    // The first message belongs to the locale's default language, the second to the choice. The
    // step presses OK without touching the buttons, so that choice is Japanese, preselected for
    // ja_JP.
    QCOMPARE(d.messages, (QStringList{QStringLiteral("information: Failed to set default language."),
                                      QStringLiteral("information: Failed to set select(japanese) language.")}));
}

// QDialog treats Escape as reject and would hide the window. In these three dialogs it must do
// nothing, neither hide them nor set their closed flag.
void TstConfigToolDialogs::escapeIsIgnored()
{
    LangSelectDialog lang;
    lang.initLangSelect(1);
    lang.show();
    QTest::keyClick(&lang, Qt::Key_Escape);
    QVERIFY(lang.isVisible());
    QVERIFY(!lang.closed);

    ConnectSelectDialog choose;
    choose.setPortList({QStringLiteral("a"), QStringLiteral("b")});
    choose.show();
    QTest::keyClick(&choose, Qt::Key_Escape);
    QVERIFY(choose.isVisible());
    QVERIFY(!choose.closed);

    UiDriver d;
    SettingsFixture f;
    QTest::keyClick(&f.dialog, Qt::Key_Escape);
    QVERIFY(f.dialog.isVisible());
    QVERIFY(!f.dialog.closed);
    // The key press must not cut the connection either.
    QVERIFY(f.dialog.connected);
}

// Follows one instrument through connect, disconnect and reconnect, checking both the widgets and
// the simulator.
void TstConfigToolDialogs::connectedDialogShowsInstrument()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    QVERIFY(d.messages.isEmpty());
    QCOMPARE(ui.serialNolabel->text(), QStringLiteral("3100001"));
    QCOMPARE(ui.firmVersionlabel->text(), QStringLiteral("1.04.0002"));
    QCOMPARE(ui.MACAddresslabel->text(), QStringLiteral("00:1B:63:2F:4D:61"));
    QVERIFY(ui.disableRadioBtn->isChecked() && !ui.enableRadioBtn->isChecked()); // on USB: wireless LAN off
    QVERIFY(ui.dhcpOnRadioBtn->isChecked());
    // With DHCP on, the address edits are filled from the instrument but cannot be edited.
    QVERIFY(!ui.ipaddr1lineEdit->isEnabled());
    QCOMPARE(ui.ipaddr4lineEdit->text(), QStringLiteral("51"));
    QCOMPARE(ui.SSIDlineEdit->text(), QStringLiteral("QUORIN-LAB"));
    QCOMPARE(ui.curWCalibPlateSerialNolabel->text(), QStringLiteral("10020032"));
    QCOMPARE(ui.curAmbAdpSerialNolabel->text(), QStringLiteral("00012345"));
    QVERIFY(ui.thirtyRadioBtn->isChecked());
    QVERIFY(!ui.ConnectPushBtn->isEnabled() && ui.disConnectPushBtn->isEnabled() && !ui.ClosePushBtn->isEnabled());
    // The write buttons stay disabled until a calibration file has been read successfully; see
    // calibrationRegistration().
    QVERIFY(!ui.setWCPValPushBtn->isEnabled() && !ui.setAmbAdpBodyPushBtn->isEnabled());
    // The timer polls for a lost connection, so it runs while connected and is stopped by the
    // disconnect below.
    QVERIFY(f.dialog.pollTimer.isActive());
    QVERIFY(f.dialog.testAttribute(Qt::WA_WState_Visible));
    QCOMPARE(f.dialog.size(), QSize(1171, 720));

    QTest::mouseClick(ui.disConnectPushBtn, Qt::LeftButton);
    QVERIFY(!f.dialog.connected && !f.dialog.pollTimer.isActive());
    QVERIFY(ui.serialNolabel->text().isEmpty() && ui.SSIDlineEdit->text().isEmpty());
    QVERIFY(!ui.networkSetTab->isEnabled() && ui.ConnectPushBtn->isEnabled());
    // No choice stays checked after a disconnect, so a value of the previous instrument is not
    // taken for one of the next.
    QVERIFY(!ui.thirtyRadioBtn->isChecked() && !ui.dhcpOnRadioBtn->isChecked());
    QCOMPARE(sim::connectedIndex(), -1);

    QTest::mouseClick(ui.ConnectPushBtn, Qt::LeftButton);
    QVERIFY(f.dialog.connected);
    QCOMPARE(ui.serialNolabel->text(), QStringLiteral("3100001"));
}

// The edit holds the real key, because writing needs it, but shows it masked. The test therefore
// checks text() and displayText() separately.
void TstConfigToolDialogs::keyIsNeverShown()
{
    UiDriver d;
    SettingsFixture f;
    QLineEdit *key = f.ui().passwdlineEdit;
    QCOMPARE(key->text(), QStringLiteral("sim-key-3100001"));
    QVERIFY(key->echoMode() != QLineEdit::Normal);
    QVERIFY(!key->displayText().contains(QLatin1String("sim-key")));
    // Some echo modes reveal the text as soon as it is edited, so the display is checked again
    // once the edit has been clicked.
    f.dialog.activateWindow();
    key->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(key, Qt::LeftButton);
    QVERIFY(!key->displayText().contains(QLatin1String("sim-key")));
    // Typing replaces the key instead of revealing it.
    QTest::keyClicks(key, QStringLiteral("n"));
    QCOMPARE(key->text(), QStringLiteral("n"));
}

// The rows hold what a lenient conversion would accept: QString::toInt() takes surrounding spaces
// and a sign, and storing 300 in one byte would give 300 - 256 = 44. A leading zero does not mean
// octal, so 010 is 10 and not 8.
void TstConfigToolDialogs::writeToBody_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<int>("stored"); // -1: refused
    QTest::newRow("plain") << QStringLiteral("7") << 7;
    QTest::newRow("leading zero") << QStringLiteral("010") << 10;
    QTest::newRow("255") << QStringLiteral("255") << 255;
    QTest::newRow("256") << QStringLiteral("256") << -1;
    QTest::newRow("300 is not 44") << QStringLiteral("300") << -1;
    QTest::newRow("empty") << QString() << -1;
    QTest::newRow("space") << QStringLiteral("1 ") << -1;
    QTest::newRow("sign") << QStringLiteral("+1") << -1;
    QTest::newRow("fullwidth digit") << QStringLiteral("１") << -1;
}

// Changes the third number of the IP address and leaves the rest as read. It needs an instrument
// with DHCP off, because with DHCP on even empty addresses are accepted; see
// writeToBodyWithDhcp().
void TstConfigToolDialogs::writeToBody()
{
    QFETCH(QString, part);
    QFETCH(int, stored);
    sim::reset(2);
    UiDriver d;
    SettingsFixture f(1); // DHCP off on the second instrument
    auto &ui = f.ui();
    QVERIFY(ui.dhcpOffRadioBtn->isChecked());
    ui.ipaddr3lineEdit->setText(part);
    if (stored < 0)
        sim::guard("TZX_SetNetworkInfo");
    QTest::mouseClick(ui.writeBodyPushBtn, Qt::LeftButton);
    // The buttons have to be usable again after a refusal as well as after a success.
    QVERIFY(ui.writeBodyPushBtn->isEnabled() && ui.readToFilePushBtn->isEnabled());
    if (stored < 0) {
        QCOMPARE(d.messages, QStringList{critical("The input value is invalid.")});
        // The input is checked as a whole first, so a refusal sends nothing to the instrument.
        QVERIFY(sim::untouched("TZX_SetNetworkInfo"));
        return;
    }
    QCOMPARE(d.messages, QStringList{information("Write successful. To reflect, after [Disconnect], turn the power "
                                                 "supply of the measuring instrument OFF -> ON.")});
    QVERIFY(sim::hasPendingNetwork(1));
    const NetworkInfo pending = sim::pendingNetwork(1);
    QCOMPARE(int(pending.IPAddress[2]), stored);
    // The untouched key is written back in full, not in the masked form on the screen.
    QCOMPARE(QByteArray(pending.EncryptKey), QByteArray("sim-key-3100002"));
    // Applied only when the instrument is switched off and on.
    QCOMPARE(int(sim::appliedNetwork(1).IPAddress[2]), 0);
    sim::powerCycle(1);
    QCOMPARE(int(sim::appliedNetwork(1).IPAddress[2]), stored);
}

// With DHCP on, the addresses do not matter to the instrument, so they may be empty. A file needs
// them in any case.
void TstConfigToolDialogs::writeToBodyWithDhcp()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    clickRadio(ui.dhcpOffRadioBtn);
    // Switching DHCP off enables the edits and empties them. Switching it on again below disables
    // them but leaves them empty, which is the state this test writes.
    QVERIFY(ui.ipaddr1lineEdit->isEnabled() && ui.ipaddr1lineEdit->text().isEmpty());
    clickRadio(ui.dhcpOnRadioBtn);
    QVERIFY(!ui.ipaddr1lineEdit->isEnabled());
    clickRadio(ui.disableRadioBtn);
    QTest::mouseClick(ui.writeBodyPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.size(), 1);
    QVERIFY(d.messages[0].startsWith(QLatin1String("information:")));
    const NetworkInfo pending = sim::pendingNetwork(0);
    QCOMPARE(pending.DHCPUse, 1u);
    QCOMPARE(pending.APConnectUse, 0u);
    const uint8_t zero[16] = {};
    // Empty edits reach the instrument as zero bytes.
    QCOMPARE(std::memcmp(pending.IPAddress, zero, 16), 0);
    // The same empty edits cannot go to a file.
    d.files << dir.filePath(QStringLiteral("dhcp.ini"));
    QTest::mouseClick(ui.writeFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), critical("The input value is invalid."));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("dhcp.ini"))));
}

// The fields are limited in UTF-8 bytes, not characters. U+7121 takes three bytes, so eleven of
// them make 33.
void TstConfigToolDialogs::textLimitsInBytes()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    // 11 characters fit the edit, but their 33 bytes do not fit the field.
    ui.SSIDlineEdit->setText(QString(11, QChar(0x7121)));
    sim::guard("TZX_SetNetworkInfo");
    QTest::mouseClick(ui.writeBodyPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages, QStringList{critical("The input value is invalid.")});
    QVERIFY(sim::untouched("TZX_SetNetworkInfo"));
    // 10 * 3 + 2 = 32 bytes, one less than the refused name, and it has to arrive whole.
    ui.SSIDlineEdit->setText(QString(10, QChar(0x7121)) + QStringLiteral("ab"));
    QTest::mouseClick(ui.writeBodyPushBtn, Qt::LeftButton);
    QCOMPARE(QString::fromUtf8(sim::pendingNetwork(0).SSID), QString(10, QChar(0x7121)) + QStringLiteral("ab"));
    // 22 * 2 + 21 = 65 bytes in just 43 characters.
    ui.passwdlineEdit->setText(QString(22, QChar(0x00E9)) + QString(21, QLatin1Char('k'))); // 65 bytes
    QTest::mouseClick(ui.writeBodyPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), critical("The input value is invalid."));
}

// Writes a file, checks its bytes and permissions, and reads it back into a changed page. Each
// entry in d.files is the path that a file dialog returns.
void TstConfigToolDialogs::writeToFile()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    // This empties the address edits, so all four addresses have to be filled in before a file can
    // be written.
    clickRadio(ui.dhcpOffRadioBtn);
    setAddressRow({ui.ipaddr1lineEdit, ui.ipaddr2lineEdit, ui.ipaddr3lineEdit, ui.ipaddr4lineEdit}, {"10", "0", "0", "9"});
    setAddressRow({ui.subnetMask1lineEdit, ui.subnetMask2lineEdit, ui.subnetMask3lineEdit, ui.subnetMask4lineEdit},
                  {"255", "255", "0", "0"});
    setAddressRow({ui.defGWaddr1lineEdit, ui.defGWaddr2lineEdit, ui.defGWaddr3lineEdit, ui.defGWaddr4lineEdit},
                  {"10", "0", "0", "1"});
    setAddressRow({ui.dnsaddr1lineEdit, ui.dnsaddr2lineEdit, ui.dnsaddr3lineEdit, ui.dnsaddr4lineEdit}, {"1", "1", "1", "1"});

    // An empty key would make a file that no copy of the tool reads back.
    ui.passwdlineEdit->clear();
    const QString path = dir.filePath(QStringLiteral("out.ini"));
    d.files << path;
    QTest::mouseClick(ui.writeFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages, QStringList{critical("The input value is invalid.")});
    // The refusal leaves no file behind, not even an empty one.
    QVERIFY(!QFile::exists(path));

    ui.passwdlineEdit->setText(QStringLiteral("typed-key"));
    d.files << path;
    QTest::mouseClick(ui.writeFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("Successful file writing."));
    QCOMPARE(d.fileDialogTitles.last(), T("Save"));
    QFile file(path);
    // The file holds the key as plain text, so nobody but the owner may read or write it.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                   | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("DHCPUse=0\r\nIPAddress=10.0.0.9\r\nSubnetMask=255.255.0.0\r\n"));
    QVERIFY(text.contains("EncryptKey=typed-key\r\nDNS=1.1.1.1\r\n"));
    // Both counts are 11, so every line ends in CRLF and there is no line feed on its own.
    QCOMPARE(text.count("\r\n"), 11);
    QCOMPARE(text.count('\n'), 11);

    // A name typed without ".ini" gets it, so that Read From File lists the file.
    d.files << dir.filePath(QStringLiteral("net1"));
    QTest::mouseClick(ui.writeFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("Successful file writing."));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("net1.ini"))));
    // The extension is added before writing, so no second file appears under the typed name.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("net1"))));

    // Read back into a changed page.
    ui.ipaddr4lineEdit->setText(QStringLiteral("77"));
    ui.passwdlineEdit->setText(QStringLiteral("other"));
    d.files << path;
    QTest::mouseClick(ui.readToFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("Successful read file data."));
    QCOMPARE(ui.ipaddr4lineEdit->text(), QStringLiteral("9"));
    QCOMPARE(ui.passwdlineEdit->text(), QStringLiteral("typed-key"));
    // A key that comes from a file is masked like one that comes from the instrument.
    QVERIFY(!ui.passwdlineEdit->displayText().contains(QLatin1String("typed")));

    // Cancelling a file dialog changes nothing and shows nothing.
    const int shown = d.messages.size();
    // An empty path is what Qt's file dialogs return when they are cancelled.
    d.files << QString();
    QTest::mouseClick(ui.readToFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.size(), shown);
}

// The last number of the IP address, 300, is out of range. One bad value must reject the whole
// file, with no valid field taken over before the error is found.
void TstConfigToolDialogs::failedFileReadLeavesPage()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    const QString bad = writeFile(QStringLiteral("bad.ini"),
                                  "[Network]\nDHCPUse=0\nIPAddress=10.0.0.300\nSubnetMask=255.0.0.0\n"
                                  "DefaultGateway=10.0.0.1\nSSID=evil\nEncryptKey=x\nDNS=1.1.1.1\nAPConnectUse=0\n");
    d.files << bad;
    QTest::mouseClick(ui.readToFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages, QStringList{critical("Failed to read Network Infomation file data.")});
    QCOMPARE(ui.SSIDlineEdit->text(), QStringLiteral("QUORIN-LAB"));
    QVERIFY(ui.dhcpOnRadioBtn->isChecked() && ui.disableRadioBtn->isChecked());
    QCOMPARE(ui.ipaddr4lineEdit->text(), QStringLiteral("51"));
    // The controller's copy has to stay as it was too, not just the page.
    QCOMPARE(QByteArray(f.ctrl->networkInfo.SSID), QByteArray("QUORIN-LAB"));
}

// Covers writing a chosen time, reading a mode that has no button, and writing with no button
// checked.
void TstConfigToolDialogs::autoPowerOff()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    clickRadio(ui.sixtyRadioBtn);
    QTest::mouseClick(ui.setAutoPWOffPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("The settings were written to the device."));
    // The sixty button corresponds to mode 3 in the instrument.
    QCOMPARE(sim::shutdownMode(0), uint8_t(3));

    sim::setShutdownMode(0, 7);
    QTest::mouseClick(ui.getAutoPWOffPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("Successful read body data."));
    QVERIFY(ui.sixtyRadioBtn->isChecked()); // an unknown mode leaves the choice

    QTest::mouseClick(ui.disConnectPushBtn, Qt::LeftButton);
    QTest::mouseClick(ui.ConnectPushBtn, Qt::LeftButton);
    // Disconnecting cleared the buttons, and the instrument still reports mode 7, which has no
    // button, so none is checked after reconnecting.
    QVERIFY(!ui.invalidradioBtn->isChecked() && !ui.sixtyRadioBtn->isChecked());
    const int calls = simbench::quorin3ShutdownWrites();
    QTest::mouseClick(ui.setAutoPWOffPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), critical("Failed to write automatic shutdown time."));
    // With nothing chosen, the dialog reports the failure without calling the instrument, so the
    // number of writes stays the same.
    QCOMPARE(simbench::quorin3ShutdownWrites(), calls);
    QVERIFY(ui.setAutoPWOffPushBtn->isEnabled());
}

// A calibration file has two header lines, a serial number line and a line of values: 38 for the
// white plate, 75 for the ambient light adapter. Reading a file enables the write button beside
// it.
void TstConfigToolDialogs::calibrationRegistration()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    // The value line is a good one, but the serial number contains letters, so the file is
    // refused.
    const QString bad = writeFile(QStringLiteral("plate.v2.csv"), "h\nh\n12AB5678\n" + values(38) + "\n");
    d.files << bad;
    QTest::mouseClick(ui.selWCPFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), critical("Failed to read file data."));
    // The label shows the name up to its first dot, and does so even though the read failed. The
    // serial number stays empty.
    QCOMPARE(ui.selWCPFileNamelabel->text(), QStringLiteral("plate"));
    QVERIFY(ui.selFileSerialNolabel->text().isEmpty());
    QVERIFY(!ui.setWCPValPushBtn->isEnabled());

    const QString good = writeFile(QStringLiteral("W20000002.csv"), "h\nh\n20000002\n" + values(38, 0.7) + "\n");
    d.files << good;
    QTest::mouseClick(ui.selWCPFilePushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("Successful read file data."));
    QCOMPARE(ui.selFileSerialNolabel->text(), QStringLiteral("20000002"));
    QVERIFY(ui.setWCPValPushBtn->isEnabled());
    QTest::mouseClick(ui.setWCPValPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("The settings were written to the device."));
    QCOMPARE(ui.curWCalibPlateSerialNolabel->text(), QStringLiteral("20000002"));
    // Index 37 is the last of the 38 values: 0.7 + 37 * 0.001 = 0.737. Four decimals hold this
    // fully, so the float parsed from the file is equal.
    QCOMPARE(sim::committedCalRef(0).wcpData[37], float(0.7 + 37 * 0.001));

    const QString adapter = writeFile(QStringLiteral("A.csv"), "h\nh\n00054321\n" + values(75) + "\n");
    d.files << adapter;
    QTest::mouseClick(ui.selAmbLightAdpFilePushBtn, Qt::LeftButton);
    QCOMPARE(ui.selAmbAdpFSerialNolabel->text(), QStringLiteral("00054321"));
    QTest::mouseClick(ui.setAmbAdpBodyPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), information("The settings were written to the device."));
    QCOMPARE(ui.curAmbAdpSerialNolabel->text(), QStringLiteral("00054321"));
    // Plate and adapter are stored in the same record, so writing one has to keep the other.
    QCOMPARE(ui.curWCalibPlateSerialNolabel->text(), QStringLiteral("20000002"));
}

// A write is verified by reading it back. When that differs, the dialog reports a failure and the
// instrument keeps its former data.
void TstConfigToolDialogs::calibrationWriteFailureLeavesInstrument()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    const CalRefData before = sim::committedCalRef(0);
    d.files << writeFile(QStringLiteral("A.csv"), "h\nh\n00054321\n" + values(75) + "\n");
    QTest::mouseClick(ui.selAmbLightAdpFilePushBtn, Qt::LeftButton);
    // Applies to the next read-back, so it is set directly before the write.
    simbench::quorin3CorruptNextReadBack();
    QTest::mouseClick(ui.setAmbAdpBodyPushBtn, Qt::LeftButton);
    QCOMPARE(d.messages.last(), critical("Failed to write AmbientLightAdapter data."));
    const CalRefData after = sim::committedCalRef(0);
    // The whole record is compared, so the plate data is covered along with the adapter data.
    QCOMPARE(std::memcmp(&after, &before, sizeof before), 0);
    QCOMPARE(ui.curAmbAdpSerialNolabel->text(), QStringLiteral("00012345"));
    // Both buttons stay usable, so the user can try again with the same file or another.
    QVERIFY(ui.setAmbAdpBodyPushBtn->isEnabled() && ui.selAmbLightAdpFilePushBtn->isEnabled());
}

// The event is raised in the simulator, and the dialog learns of it at its next poll. It then
// behaves as after a disconnect, and Connect works again.
void TstConfigToolDialogs::disconnectionReported()
{
    UiDriver d;
    SettingsFixture f;
    auto &ui = f.ui();
    simbench::quorin3Event(6);
    // The dialog polls once a second.
    QTRY_VERIFY_WITH_TIMEOUT(!d.messages.isEmpty(), 4000);
    QCOMPARE(d.messages, QStringList{critical("The connection with the measuring instrument was disconnected.")});
    QVERIFY(!f.dialog.connected);
    // The dialog clears the flag once it has reported the loss; otherwise the next connection
    // would be reported as lost too.
    QVERIFY(!g_isDisconnected);
    QVERIFY(ui.ConnectPushBtn->isEnabled() && ui.ClosePushBtn->isEnabled());
    QVERIFY(ui.serialNolabel->text().isEmpty());
    QTest::mouseClick(ui.ConnectPushBtn, Qt::LeftButton);
    QVERIFY(f.dialog.connected);
}

// Connect opens the choice dialog when there are two instruments. Closing it leaves the tool
// unconnected, and a second click opens it again.
void TstConfigToolDialogs::connectButtonChoiceClosed()
{
    sim::reset(2);
    UiDriver d;
    SettingsFixture f(-1);
    auto &ui = f.ui();
    QVERIFY(!ui.networkSetTab->isEnabled() && !ui.disConnectPushBtn->isEnabled());
    // The click on Connect blocks until the choice dialog is closed, so the step has to be queued
    // before it.
    d.steps << [&] {
        if (!f.choose.isVisible())
            return false;
        f.choose.ui->connectlistWidget->setCurrentRow(1);
        f.choose.close();
        return true;
    };
    sim::guard("TZX_Connect");
    QTest::mouseClick(ui.ConnectPushBtn, Qt::LeftButton);
    QVERIFY(!f.dialog.connected);
    // Checked before the second attempt, which does connect.
    QVERIFY(sim::untouched("TZX_Connect"));

    d.steps << [&] {
        if (!f.choose.isVisible())
            return false;
        f.choose.ui->connectlistWidget->setCurrentRow(1);
        QTest::mouseClick(f.choose.ui->pushButton, Qt::LeftButton);
        return true;
    };
    QTest::mouseClick(ui.ConnectPushBtn, Qt::LeftButton);
    QVERIFY(f.dialog.connected);
    // Index 1 is the second row, so the choice and not the preselected first row was used.
    QCOMPARE(sim::connectedIndex(), 1);
}

// Without the module, just the network tab is disabled. The connection holds and the other
// settings remain available.
void TstConfigToolDialogs::noWirelessModule()
{
    // Has to come before the fixture, whose constructor connects and reads the instrument.
    sim::setWirelessModule(0, false);
    UiDriver d;
    SettingsFixture f;
    QCOMPARE(d.messages, QStringList{information("Wireless LAN is invalid.")});
    QVERIFY(!f.ui().networkSetTab->isEnabled());
    QVERIFY(f.ui().autoPowerOfftab->isEnabled());
    QVERIFY(f.dialog.connected);
}

// The connect failure is set for one call, so the fixture's attempt fails and the later click
// succeeds. The calibration read fails on that second connection.
void TstConfigToolDialogs::failedConnectLeavesWidgets()
{
    sim::failCall("TZX_Connect", -9996, 1);
    sim::failCall("TZX_JIG_GetFactoryCalib_CALREFDATA", -1, -1);
    UiDriver d;
    SettingsFixture f;
    QCOMPARE(d.messages, QStringList{critical("Failed to connect device.")});
    QVERIFY(!f.dialog.connected);
    // A failed attempt does not disable the widgets, unlike a disconnect or a cancelled choice.
    QVERIFY(f.ui().networkSetTab->isEnabled() && f.ui().disConnectPushBtn->isEnabled());
    QTest::mouseClick(f.ui().disConnectPushBtn, Qt::LeftButton); // does nothing unconnected
    QCOMPARE(d.messages.size(), 1);
    QTest::mouseClick(f.ui().ConnectPushBtn, Qt::LeftButton);
    QVERIFY(f.dialog.connected);
    // Both serial numbers come from the same calibration record, so one failing read gives two
    // messages, yet the connection stays. mid(1) skips the message of the first attempt.
    QCOMPARE(d.messages.mid(1), (QStringList{critical("Failed to device WhiteCalibPlateSerialNo."),
                                             critical("Failed to device AmbientLightAdapterSerialNo.")}));
}

QTEST_MAIN(TstConfigToolDialogs)
#include "tst_configtooldialogs.moc"
