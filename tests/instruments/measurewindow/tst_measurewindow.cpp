// The measure window on the simulated instruments: search, connection, calibration,
// set-up pages, adapter calibration data and the storing of measured patches.
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/measureinterfaces.h"
#include "core/measurementrecord.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/deviceconnectionthread.h"
#include "instruments/inst_quorin3.h"
#include "instruments/instrumentcontrol.h"
#include "instruments/searchdevices.h"
#include "platform/instruments/ruvudo.h"
#include "platform/instruments/ruvudo_configtool_sim.h"
#include "platform/instruments/simbench.h"
#include "ui_measurewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {

// While it lives, answers every message box as it is shown, with the given standard
// button (rejected when the box has none; NoButton accepts), once the box runs its own
// loop; counts the boxes.
class BoxAnswerer : public QObject
{
public:
    // Installed on the application object, the filter sees the events of each object in the GUI
    // thread, so a box opened deep inside the window's code is answered without the test holding a
    // pointer to it. The application must exist before an answerer is made.
    explicit BoxAnswerer(QMessageBox::StandardButton button)
        : m_button(button)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    // From here on boxes stay open until something else closes them. A timer still pending for
    // this object dies with it, so no answer arrives late.
    ~BoxAnswerer() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast is tried on show events alone. The box's own buttons and labels are shown too,
        // but they are no QMessageBox and give null.
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (!box)
            return false;
        ++m_count;
        // QDialog::exec shows the box first and starts its loop after that, so an answer given
        // inside the show event would come before there is a loop to end. The zero timer fires
        // once that loop runs. The guarded pointer covers a box that is destroyed before then.
        QTimer::singleShot(0, this, [box = QPointer<QMessageBox>(box), button = m_button] {
            if (!box)
                return;
            // accept() closes the box without a clicked button. For a named button a real click is
            // made, so that the asking code reads it as the person's answer; a box without that
            // button is rejected rather than left open, which would hang the test.
            if (button == QMessageBox::NoButton)
                box->accept();
            else if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->reject();
        });
        // The event goes on to the box, which is shown as usual.
        return false;
    }

private:
    QMessageBox::StandardButton m_button;
    int m_count = 0;
};

// Two sheets: sheet 0 with areas of 12 (2 x 6) and 20 (4 x 5) patches, sheet 1 with
// 30 (5 x 6) and 16 (4 x 4); CMYK device values that tell the patch's chart index.
ChartDefinition twoSheetChart()
{
    ChartDefinition chart;
    // Indexed by sheet, area, then rows and columns: areas[1][0] is {5, 6}, the 30 patches of
    // sheet 1's first area.
    const int areas[2][2][2] = {{{2, 6}, {4, 5}}, {{5, 6}, {4, 4}}};
    // Runs on across areas and sheets: sheet 0 takes 0 to 31, sheet 1 takes 32 to 77.
    int index = 0;
    for (int s = 0; s < 2; ++s) {
        ChartSheet sheet;
        sheet.areaCount = 2;
        for (int a = 0; a < 2; ++a) {
            sheet.areas[a] = ChartArea{areas[s][a][0], areas[s][a][1], areas[s][a][0] * areas[s][a][1]};
            // Columns run fastest, then rows, then areas. The tests work out a patch's place from
            // this order, as in 30 + 4 x 2 + 3 = 41 for area 1, row 2, column 3 of sheet 1.
            for (int r = 0; r < areas[s][a][0]; ++r)
                for (int c = 0; c < areas[s][a][1]; ++c) {
                    ChartPatch p;
                    // The id counts from 1 and the index from 0, so the first patch of sheet 1 has
                    // id 33 and index 32.
                    p.id = index + 1;
                    p.area = a;
                    p.row = r;
                    p.column = c;
                    p.colorFormat = ColorFormatCmyk;
                    // The first channel carries the index itself, so a test that finds 73.0 in a
                    // measured patch knows which chart patch the value was copied from.
                    p.deviceValues[0] = float(index);
                    p.deviceValues[3] = 50.0f;
                    sheet.patches << p;
                    ++index;
                }
        }
        sheet.patchCount = quint32(sheet.patches.size());
        chart.sheets << sheet;
    }
    chart.sheetCount = 2;
    // The index has run past the last patch and is now the total: 32 + 46 = 78.
    chart.chartPatchCount = index;
    return chart;
}

// Makes a result whose place is given by area, row and column; patchIndex passes index 0 for a
// patch that lands at 73. X and Z follow from Y, so another y is enough to tell a second reading
// of the same patch from the first.
MeasResult resultAt(int index, int area, int row, int column, float y = 42.0f)
{
    MeasResult r;
    r.index = index;
    r.area = area;
    r.row = row;
    r.column = column;
    r.X = y * 0.96f;
    r.Y = y;
    r.Z = y * 0.82f;
    // One flat value in each band: 0.5 has an exact float form and is easy to find again in the
    // stored spectra.
    for (size_t i = 0; i < r.raw.size(); ++i)
        r.raw[i] = 0.5f;
    return r;
}

// Builds the four-line text of an adapter file: two title lines, the serial number on the third
// and the values, parted by commas, on the fourth. Only the last value is followed directly by a
// line end, which lets the data rows replace "0.125\n" to spoil just that one.
QByteArray adapterFile(const QByteArray &serialLine, int values, const QByteArray &value = "0.125")
{
    QByteArray line;
    for (int i = 0; i < values; ++i)
        line += (i ? "," : "") + value;
    return "Adapter\nCalibration\n" + serialLine + "\n" + line + "\n";
}

} // namespace

// Each test runs on a model of its own, built in init() with one simulated QUORIN-3; tests that
// need other instruments drop that model and build another. The tests then open the window through
// the measuring module and either click its controls or hand it results directly, as an instrument
// would deliver them.
class TestMeasureWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Keeps what the program writes to its standard locations apart from the person's own
        // files.
        QStandardPaths::setTestModeEnabled(true);
        // A static call, made before the first model, so it holds for the whole run and not for
        // one instrument.
        Inst_QUORIN3::setWaitLimits(400, 2000);
    }
    // The simulator is set up before the model is built, because the model starts its search for
    // instruments on construction; changed afterwards, the search could still find the earlier
    // set.
    void init()
    {
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1");
        simbench::reset();
        simbench::configure("quorin3=1");
        args.clear();
        model.reset(new CModel(&args));
    }
    // Runs after a failed test as well. Clearing the pointer deletes nothing; the model goes next,
    // and then the forced results, so that a failure asked for in one test does not reach the
    // following one.
    void cleanup()
    {
        window.clear();
        model.reset();
        simbench::clearResults();
    }

    void formAfterConstruction();
    void searchConnectCalibrate();
    void workflowReleaseForgetsTheDevice();
    void rescanSearchesTheEntrysFamily();
    void lateSearchEndKeepsTheConnectedInstrument();
    void onlyInstrumentFoundBeforeTheWindowConnectsByItself_data();
    void onlyInstrumentFoundBeforeTheWindowConnectsByItself();
    void instrumentsListedByConnection_data();
    void instrumentsListedByConnection();
    void networkPage();
    void networkReadFailure();
    void adapterFiles_data();
    void adapterFiles();
    void patchIndex();
    void badResults_data();
    void badResults();
    void overwriteQuestion_data();
    void overwriteQuestion();
    void barcodes_data();
    void barcodes();
    void scans();
    void chartReaderSheetOfTheWrongCount_data();
    void chartReaderSheetOfTheWrongCount();

private:
    // The model is given the address of this list, so it is declared before the model and
    // therefore destroyed after it.
    QStringList args;
    std::unique_ptr<CModel> model;
    // Turns null by itself when the window is deleted, which searchConnectCalibrate waits for
    // after closing.
    QPointer<CQSMeasureWindow> window;

    CQSMeasureWindow *openWindow()
    {
        model->measure->CreateModuleWindow();
        window = model->measure->measureWindow;
        return window;
    }
    // Relies on the window connecting a lone instrument by itself, and gives it 20 seconds.
    // Returns null when there is no window or no connection, so callers test the pointer before
    // they go on.
    CQSMeasureWindow *connectedWindow()
    {
        CQSMeasureWindow *w = openWindow();
        (void)QTest::qWaitFor([w] { return !w || w->connected; }, 20000); // checked below
        // The wait also succeeds when there is no window, so its return value would not tell the
        // two cases apart; the state is read again here.
        return w && w->connected ? w : nullptr;
    }
    // Puts the two-sheet chart in place and starts a measurement on it. A window must be open
    // already. The connected instrument stays the simulated QUORIN-3; only the recorded device
    // type changes, and 3 is what a connected TZ-6 leaves there.
    void prepareChart(int deviceType)
    {
        CQSDataCenter *dc = model->dataCenter;
        dc->chart = twoSheetChart();
        dc->device.deviceType = deviceType;
        // The second sheet is chosen on purpose: its patches start at 32, so code that left out
        // the sheet's offset would store in the wrong place and be noticed.
        dc->currentSheet = 1;
        // Comes last, since the measurement's storage is sized from the chart set above: 78
        // patches over both sheets.
        window->prepareNewMeasurement();
    }
};

void TestMeasureWindow::formAfterConstruction()
{
    // Built directly and not through the module, so the controls are seen before a search or a
    // connection has changed them.
    CQSMeasureWindow w(model.get());
    Ui::MeasureWindow *ui = w.ui;
    for (QWidget *off : std::initializer_list<QWidget *>{ui->okPushButton, ui->connectPushButton,
                                                          ui->calibratePushButton, ui->rescanPushButton,
                                                          ui->progressBar, ui->autoconnectCheckBox,
                                                          ui->alaSetPushButton, ui->option1ComboBox,
                                                          ui->option2CheckBox, ui->option3CheckBox})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(ui->deviceComboBox->isEnabled());
    QVERIFY(ui->setOkPushButton->isEnabled());
    // Typing stops at these lengths. networkPage types 40 characters into this field and finds 32
    // in it.
    QCOMPARE(ui->ssidEdit->maxLength(), 32);
    QCOMPARE(ui->keyEdit->maxLength(), 64);
    QCOMPARE(ui->keyEdit->echoMode(), QLineEdit::PasswordEchoOnEdit);
    QCOMPARE(ui->ssidEdit_2->maxLength(), 16);
    QCOMPARE(ui->alaSerialEdit->maxLength(), 8);
    QCOMPARE(ui->ip0Edit->maxLength(), 3);
    // The instrument box lays its controls out, so that longer texts get their room.
    QVERIFY(ui->easyGroupbox->layout());
    QVERIFY(ui->easyGroupbox->layout()->indexOf(ui->connectPushButton) >= 0);
    // Entries 0 to 3 are the fixed ones for searching and the found instruments follow from index
    // 4, so one instrument makes a list of five.
    QCOMPARE(w.firstDeviceEntry, 4);
    QCOMPARE(ui->deviceComboBox->itemText(3), QStringLiteral("TZ-4/TZ-2 BT2/TZ-2 BT/TZ-2"));
    // isHidden() tells whether the widget itself was hidden. isVisible() would be false for each
    // control here, as the window is not shown yet.
    QVERIFY(ui->QUORINconfiguration->isHidden());
    QVERIFY(ui->backPushButton->isHidden());

    // The search texts keep the label's place in the box and are shown whole.
    w.initialise(true);
    QVERIFY(ui->progressLabel->text().endsWith(QStringLiteral(" device(s), searching...")));
    w.show();
    // The layout gives the label its final width only when the window is shown; measured earlier,
    // the comparison below would use a size nobody sees.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(ui->easyGroupbox->layout()->indexOf(ui->progressLabel) >= 0);
    QVERIFY(QFontMetrics(ui->progressLabel->font()).horizontalAdvance(ui->progressLabel->text())
            <= ui->progressLabel->contentsRect().width());
}

void TestMeasureWindow::searchConnectCalibrate()
{
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    Ui::MeasureWindow *ui = w->ui;
    // One instrument: connected without a click.
    QCOMPARE(ui->deviceComboBox->count(), w->firstDeviceEntry + 1);
    // Only the start is compared, because the serial number follows the connection in the same
    // text.
    QVERIFY(ui->deviceComboBox->currentText().startsWith(QStringLiteral("QUORIN-3 (USB")));
    QCOMPARE(ui->connectPushButton->text(), QStringLiteral("Disconnect"));
    QCOMPARE(ui->connectStateLabel->text(), QStringLiteral("Connected"));
    // A connection alone does not free OK for the QUORIN-3; it needs a calibration first.
    QVERIFY(!ui->okPushButton->isEnabled());
    QVERIFY(ui->calibratePushButton->isEnabled());
    QVERIFY(ui->configurationPushButton->isEnabled()); // USB and not yet calibrated

    // A failing calibration leaves OK off.
    simbench::quorin3FailNextCalibration();
    // The calibration is over when the click returns, so its outcome is checked without waiting.
    QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
    QVERIFY(!w->calibrated);
    QCOMPARE(ui->calibrateStateLabel->text(), QStringLiteral("Not calibrated"));
    QVERIFY(!ui->okPushButton->isEnabled());
    // No forced result may reach the second attempt, which has to succeed.
    simbench::clearResults();

    QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
    QVERIFY(w->calibrated);
    QCOMPARE(ui->calibrateStateLabel->text(), QStringLiteral("Calibrated"));
    QVERIFY(ui->okPushButton->isEnabled());
    QCOMPARE(ui->option1ComboBox->currentText(), QStringLiteral("Reflective"));

    // Disconnect and connect again by the button.
    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton);
    QVERIFY(!w->connected);
    QVERIFY(!ui->okPushButton->isEnabled());
    QCOMPARE(ui->connectPushButton->text(), QStringLiteral("Connect"));
    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton);
    // Connecting runs on a thread of its own and is waited for, while the disconnect above is
    // complete when the click returns.
    QTRY_VERIFY_WITH_TIMEOUT(w->connected, 5000);
    // The calibration belongs to the connection: after a reconnect the QUORIN-3 has to be
    // calibrated again.
    QVERIFY(!w->calibrated);

    // Closing while connected disconnects and releases the window.
    w->close();
    // The window is deleted some time after close(), so the guarded pointer is watched; w must not
    // be used from here on.
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 5000);
}

// A workflow that takes the instrument away leaves no device selected, as closing the
// window does.
void TestMeasureWindow::workflowReleaseForgetsTheDevice()
{
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    // Without this check the zero at the end would prove nothing, since it could have been there
    // all along.
    QVERIFY(model->dataCenter->device.deviceType != 0);
    w->workflowDisconnect();
    QVERIFY(!w->connected);
    QCOMPARE(model->dataCenter->device.deviceType, 0);
}

void TestMeasureWindow::rescanSearchesTheEntrysFamily()
{
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    QTest::mouseClick(w->ui->connectPushButton, Qt::LeftButton); // disconnect
    // Made after the connection, so that the search which found the instrument is not counted with
    // the one the button asks for.
    QSignalSpy spy(w, &CQSMeasureWindow::notifySearch);
    // A translated entry text must not matter: the entry's key decides.
    w->ui->deviceComboBox->setItemText(2, QStringLiteral("Diagrammleser"));
    w->ui->deviceComboBox->setCurrentIndex(2);
    QVERIFY(w->ui->rescanPushButton->isEnabled());
    QTest::mouseClick(w->ui->rescanPushButton, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    // Entry 2 stands for family 3, the number a connected TZ-6 also has as its device type. The
    // list index itself is not what is sent.
    QCOMPARE(spy.at(0).at(1).toInt(), 3);
    // Lets the search end before cleanup() takes the model away.
    QTRY_VERIFY_WITH_TIMEOUT(!w->searchRunning, 20000);
}

// Every simulated instrument hangs on USB: each entry of the list says so, the second
// and third of a family as the first, with the instrument's serial number.
void TestMeasureWindow::instrumentsListedByConnection_data()
{
    QTest::addColumn<QByteArray>("instruments");
    QTest::addColumn<QStringList>("entries");
    // The lists are compared whole, so the number of entries, their order and their serial numbers
    // all count.
    QTest::newRow("two QUORIN-3") << QByteArray("quorin3=2")
                                  << QStringList{"QUORIN-3 (USB, Serial #3100001)", "QUORIN-3 (USB, Serial #3100002)"};
    QTest::newRow("three chart readers")
        << QByteArray("tz6=3")
        << QStringList{"QUORIN-6 (TZ-6) (USB, Serial #60000001)", "QUORIN-6 (TZ-6) (USB, Serial #60000002)",
                       "QUORIN-6 (TZ-6) (USB, Serial #60000003)"};
}

void TestMeasureWindow::instrumentsListedByConnection()
{
    QFETCH(QByteArray, instruments);
    QFETCH(QStringList, entries);
    // The model from init() goes first, so that its search is not at work while the simulated set
    // is exchanged.
    model.reset();
    qputenv("QS_SIMULATED_INSTRUMENTS", instruments);
    simbench::configure(instruments.toStdString());
    model.reset(new CModel(&args));
    QVERIFY(model->measure->searchThread->wait(20000));
    CQSMeasureWindow *w = openWindow();
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->searchRunning, 20000);
    QStringList listed;
    // Starts behind the fixed search entries, which would otherwise be listed as instruments.
    for (int i = w->firstDeviceEntry; i < w->ui->deviceComboBox->count(); ++i)
        listed << w->ui->deviceComboBox->itemText(i);
    QCOMPARE(listed, entries);
}

// The start-up search may end before the window opens while its end is still on its way
// (the window shows the finished list at once): the person connects the second entry,
// and when the end arrives the connected instrument stays selected and calibrated, so
// that connecting again after a disconnect takes the same instrument.
void TestMeasureWindow::lateSearchEndKeepsTheConnectedInstrument()
{
    model.reset();
    qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1,tz6=1");
    simbench::configure("quorin3=1,tz6=1");
    model.reset(new CModel(&args));
    // Connected before the event loop runs again, so the one end signal cannot be missed.
    QSignalSpy searchEnd(model->measure, &CQSMeasure::searchFinished);
    // wait() blocks this thread without handling events, so the thread has ended but the signal
    // that reports it is still queued when the window opens.
    QVERIFY(model->measure->searchThread->wait(20000)); // its end is not yet delivered
    CQSMeasureWindow *w = openWindow();
    QVERIFY(w && !w->searchRunning);
    Ui::MeasureWindow *ui = w->ui;
    QCOMPARE(ui->deviceComboBox->count(), w->firstDeviceEntry + 2);
    // The entry is looked up by its text, so the test does not depend on which family the search
    // lists first. If none matches, -1 stays and the check below fails.
    int tz6 = -1;
    for (int i = w->firstDeviceEntry; i < ui->deviceComboBox->count(); ++i)
        if (ui->deviceComboBox->itemText(i).startsWith(QStringLiteral("QUORIN-6 (TZ-6)")))
            tz6 = i;
    QVERIFY(tz6 >= w->firstDeviceEntry);
    ui->deviceComboBox->setCurrentIndex(tz6);
    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton);
    // This wait runs the event loop, so the late end of the search can arrive while the connection
    // is being made or after it.
    QTRY_VERIFY_WITH_TIMEOUT(w->connected, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(searchEnd.count(), 1, 10000);
    // The end of a search must not move the selection back to the first instrument.
    QCOMPARE(ui->deviceComboBox->currentIndex(), tz6);
    // The chart reader counts as calibrated once connected; no calibration click is made here, so
    // the flag would be lost for good if the late end reset it.
    QVERIFY(w->calibrated);
    QVERIFY(ui->okPushButton->isEnabled());
    QVERIFY(ui->connectPushButton->isEnabled());

    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton); // disconnect
    QVERIFY(!w->connected);
    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->connected, 10000);
    // The second connection took the chart reader again and not the QUORIN-3, which is also in the
    // list.
    QCOMPARE(model->dataCenter->device.deviceType, 3);
    QTRY_VERIFY_WITH_TIMEOUT(ui->okPushButton->isEnabled(), 5000);
}

void TestMeasureWindow::onlyInstrumentFoundBeforeTheWindowConnectsByItself_data()
{
    QTest::addColumn<QByteArray>("instruments");
    QTest::addColumn<bool>("connects");
    QTest::newRow("one QUORIN-3") << QByteArray("quorin3=1") << true;
    QTest::newRow("one chart reader") << QByteArray("tz6=1") << true;
    QTest::newRow("two families: the person chooses") << QByteArray("quorin3=1,tz6=1") << false;
    QTest::newRow("two of one kind: the person chooses") << QByteArray("tz4=2") << false;
}

// The start-up search ended, and its end was delivered, before the person opens the
// measure window: a single instrument is connected by itself all the same.
void TestMeasureWindow::onlyInstrumentFoundBeforeTheWindowConnectsByItself()
{
    QFETCH(QByteArray, instruments);
    QFETCH(bool, connects);
    model.reset();
    qputenv("QS_SIMULATED_INSTRUMENTS", instruments);
    simbench::configure(instruments.toStdString());
    model.reset(new CModel(&args));
    QSignalSpy searchEnd(model->measure, &CQSMeasure::searchFinished);
    // Unlike a bare wait on the thread, this handles events, so the end has been delivered before
    // the window exists.
    QTRY_COMPARE_WITH_TIMEOUT(searchEnd.count(), 1, 20000);
    CQSMeasureWindow *w = openWindow();
    QVERIFY(w && !w->searchRunning);
    // With a choice to make, the window connects nothing by itself and leaves the button ready for
    // the person.
    if (!connects) {
        QVERIFY(!w->connected);
        QVERIFY(w->ui->connectPushButton->isEnabled());
        return;
    }
    // Connect pressed while the window's own connection is under way does nothing more.
    QVERIFY(w->connectionThread);
    QTest::mouseClick(w->ui->connectPushButton, Qt::LeftButton);
    // The connection threads are children of the window; a second press that started another one
    // would make this 2.
    QCOMPARE(w->findChildren<DeviceConnectionThread *>().size(), 1);
    // Both are waited for, as the thread pointer may be cleared only after the connected flag is
    // set.
    QTRY_VERIFY_WITH_TIMEOUT(w->connected && !w->connectionThread, 10000);
    QCOMPARE(w->ui->deviceComboBox->currentIndex(), w->firstDeviceEntry);
    QVERIFY(w->ui->connectPushButton->isEnabled());
}

void TestMeasureWindow::networkPage()
{
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    Ui::MeasureWindow *ui = w->ui;
    QTest::mouseClick(ui->configurationPushButton, Qt::LeftButton);
    QVERIFY(!ui->QUORINconfiguration->isHidden());
    QVERIFY(ui->easyGroupbox->isHidden());
    QVERIFY(ui->setOkPushButton->isEnabled());

    QTest::mouseClick(ui->apUseButton, Qt::LeftButton);
    QVERIFY(ui->ssidEdit->isEnabled());
    ui->ssidEdit->clear();
    QTest::keyClicks(ui->ssidEdit, QString(40, QLatin1Char('s'))); // pasted 40: the field keeps 32
    QCOMPARE(ui->ssidEdit->text().size(), 32);
    ui->keyEdit->clear();
    QTest::keyClicks(ui->keyEdit, QStringLiteral("secret-key"));
    // With DHCP off the record takes the addresses typed below, and its dhcp field is expected to
    // be 0.
    QTest::mouseClick(ui->dhcpUnuseButton, Qt::LeftButton);
    // The order is address, subnet mask, gateway and name server, four fields each. It matches the
    // values below and the 16 address bytes of the stored record.
    const QList<QLineEdit *> octets{ui->ip0Edit, ui->ip1Edit, ui->ip2Edit, ui->ip3Edit, ui->sub0Edit,
                                    ui->sub1Edit, ui->sub2Edit, ui->sub3Edit, ui->gate0Edit, ui->gate1Edit,
                                    ui->gate2Edit, ui->gate3Edit, ui->dns0Edit, ui->dns1Edit, ui->dns2Edit,
                                    ui->dns3Edit};
    const int values[16] = {192, 168, 1, 20, 255, 255, 255, 0, 192, 168, 1, 1, 9, 9, 9, 9};
    for (int i = 0; i < 16; ++i) {
        octets[i]->clear();
        QTest::keyClicks(octets[i], QString::number(values[i]));
    }
    // 300 is no octet: the validator refuses the last digit.
    ui->ip3Edit->clear();
    QTest::keyClicks(ui->ip3Edit, QStringLiteral("300"));
    QVERIFY(ui->ip3Edit->text() != QStringLiteral("300"));
    ui->ip3Edit->clear();
    // One field empty: the question, nothing written.
    auto okBoxes = std::make_unique<BoxAnswerer>(QMessageBox::Ok);
    // The box is answered inside this click, so when it returns the page must still be open, with
    // the one empty field waiting to be filled.
    QTest::mouseClick(ui->setOkPushButton, Qt::LeftButton);
    QVERIFY(!ui->QUORINconfiguration->isHidden());
    QTest::keyClicks(ui->ip3Edit, QStringLiteral("20"));

    QTest::mouseClick(ui->setOkPushButton, Qt::LeftButton);
    // Dropped before the next answerer is made; two alive at once would both try to answer the
    // same box.
    okBoxes.reset();
    QVERIFY(ui->QUORINconfiguration->isHidden());
    QVERIFY(!ui->easyGroupbox->isHidden());

    // What the instrument holds now, byte for byte.
    // The instrument takes the record when it is switched off and on.
    const std::string serial = model->dataCenter->device.serial.toStdString();
    TZX_NetworkInfo stored = simbench::quorin3PendingNetwork(serial);
    // Starts out as zeros, so the bytes behind the ten-character key are expected to be zero too;
    // anything left over from earlier contents makes the comparison fail.
    TZX_NetworkInfo expected{};
    expected.wlanOn = 1;
    expected.dhcp = 0;
    const uint8_t bytes[16] = {192, 168, 1, 20, 255, 255, 255, 0, 192, 168, 1, 1, 9, 9, 9, 9};
    std::memcpy(expected.address, bytes, 16);
    std::memset(expected.ssid, 's', 32);
    std::memcpy(expected.securityKey, "secret-key", 10);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&stored), 122),
             QByteArray(reinterpret_cast<const char *>(&expected), 122));

    // Opening again shows what was stored; each button keeps exactly one link.
    simbench::quorin3PowerCycle(serial);
    // The page reads the record in force, which holds the new values only since the power cycle
    // above.
    QTest::mouseClick(ui->configurationPushButton, Qt::LeftButton);
    QCOMPARE(ui->ssidEdit->text(), QString(32, QLatin1Char('s')));
    QCOMPARE(ui->ip0Edit->text(), QStringLiteral("192"));
    QTest::mouseClick(ui->setCancelPushButton, Qt::LeftButton);
    QTest::mouseClick(ui->configurationPushButton, Qt::LeftButton);
    QSignalSpy setSpy(ui->setOkPushButton, &QPushButton::clicked);
    QTest::mouseClick(ui->apUnuseButton, Qt::LeftButton);
    BoxAnswerer boxes(QMessageBox::NoButton);
    QTest::mouseClick(ui->setOkPushButton, Qt::LeftButton);
    // Turning wireless off brings up exactly one box on OK, although the page has been opened
    // three times by now; a connection added on each opening would show up as more.
    QCOMPARE(boxes.count(), 1);
    stored = simbench::quorin3PendingNetwork(serial);
    QCOMPARE(stored.wlanOn, 0);
    QCOMPARE(QByteArray(stored.ssid), QByteArray(32, 's')); // wireless off changes nothing else
}

void TestMeasureWindow::networkReadFailure()
{
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    Ui::MeasureWindow *ui = w->ui;
    // A previous instrument's values in the record must not survive a failed read.
    std::memcpy(w->networkInfo.ssid, "previous", 8);
    std::memcpy(w->networkInfo.securityKey, "previous-key", 12);
    w->networkInfo.wlanOn = 1;
    // Makes the page's read of the network record fail. cleanup() withdraws it again.
    simbench::setResult("TZX_GetNetworkInfo", 1, 1);
    QTest::mouseClick(ui->configurationPushButton, Qt::LeftButton);
    // OK stays off, so that a record which was never read cannot be written back.
    QVERIFY(!ui->setOkPushButton->isEnabled());
    QVERIFY(ui->ssidEdit->text().isEmpty());
    QVERIFY(ui->keyEdit->text().isEmpty());
    // The record behind the fields is emptied as well, not only what the page shows.
    QCOMPARE(QByteArray(w->networkInfo.securityKey), QByteArray());
    QVERIFY(!ui->mainStatusbar->currentMessage().isEmpty());
}

void TestMeasureWindow::adapterFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("serial"); // stored BCD serial after Set; -1: block untouched

    QTest::newRow("good") << adapterFile("00012345", 75) << "Ok" << 12345;
    // A file as a Windows editor may save it: the three bytes of the UTF-8 mark in front and both
    // characters at each line end.
    QTest::newRow("CRLF and BOM") << QByteArray("\xEF\xBB\xBF" + adapterFile("00012345", 75).replace("\n", "\r\n"))
                                  << "Ok" << 12345;
    // The added comma makes an empty field before the last value. It is skipped, so 75 values
    // remain and the file is accepted.
    QTest::newRow("empty field not counted") << adapterFile("00012345", 75).replace(",0.125\n", ",,0.125\n") << "Ok"
                                             << 12345;
    QTest::newRow("74 values") << adapterFile("00012345", 74) << "INVALID DATA FILE" << -1;
    QTest::newRow("76 values") << adapterFile("00012345", 76) << "INVALID DATA FILE" << -1;
    // Only the last of the 75 fields is changed, so the count is right and the file has to be
    // refused for the value itself.
    QTest::newRow("nan") << adapterFile("00012345", 75).replace("0.125\n", "nan\n") << "INVALID DATA FILE" << -1;
    QTest::newRow("inf") << adapterFile("00012345", 75).replace("0.125\n", "inf\n") << "INVALID DATA FILE" << -1;
    QTest::newRow("word") << adapterFile("00012345", 75).replace("0.125\n", "abc\n") << "INVALID DATA FILE" << -1;
    // Eight characters as required, but two are not decimal digits.
    QTest::newRow("hex serial") << adapterFile("000100FF", 75) << "INVALID DATA FILE" << -1;
    // This row and the next lie just outside the five-digit numbers: 9999 is one below 10000, and
    // 100000 one above 99999.
    QTest::newRow("serial below range") << adapterFile("00009999", 75) << "INVALID DATA FILE" << -1;
    QTest::newRow("serial above range") << adapterFile("00100000", 75) << "INVALID DATA FILE" << -1;
    QTest::newRow("seven digits") << adapterFile("0012345", 75) << "INVALID DATA FILE" << -1;
    QTest::newRow("three lines") << QByteArray("a\nb\n00012345\n") << "INVALID DATA FILE" << -1;
    // One field of 10 x 1024 x 1024 digits in place of the values; it has to end in the same
    // refusal as the other malformed files.
    QTest::newRow("10 MB line") << QByteArray("a\nb\n00012345\n" + QByteArray(10 * 1024 * 1024, '1') + "\n")
                                << "INVALID DATA FILE" << -1;
}

void TestMeasureWindow::adapterFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    QFETCH(int, serial);
    CQSMeasureWindow *w = connectedWindow();
    QVERIFY(w);
    // The block is read before the action so that a refused file can be shown to have changed none
    // of it.
    TZX_CalRefData before{};
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&before), 0);
    // The action takes the file from this place in the data centre's temporary folder. It is
    // closed before the call, so that all bytes are written by then.
    QFile copy(model->dataCenter->tempPath() + "/Opt_IrradAdaptor_2.csv");
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(content);
    copy.close();
    w->actionSetAmbCal();
    QCOMPARE(w->ui->mainStatusbar->currentMessage(), status);
    TZX_CalRefData after{};
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&after), 0);
    if (serial < 0) {
        QVERIFY(std::memcmp(before.bytes, after.bytes, sizeof before.bytes) == 0);
        QCOMPARE(w->ui->alaFileNameLabel->text(), QStringLiteral("INVALID DATA FILE"));
        return;
    }
    // Two decimal digits to a byte: 00012345 becomes 00 01 23 45 in hexadecimal notation.
    const uint8_t *s = after.bytes + TZX_CALREF_ADAPTER_SERIAL;
    QCOMPARE(int(s[0]), 0x00);
    QCOMPARE(int(s[1]), 0x01);
    QCOMPARE(int(s[2]), 0x23);
    QCOMPARE(int(s[3]), 0x45);
    float v;
    // The values are four-byte floats from offset 160 on, so the last of the 75 lies at 160 + 4 x
    // 74 = 456. It is copied out, as the address need not be aligned for a float.
    std::memcpy(&v, after.bytes + 160 + 4 * 74, 4);
    QCOMPARE(v, 0.125f);
    // Reads the serial number back from the instrument; the field shows it with its leading zeros.
    QVERIFY(w->showAdapterSerial());
    QCOMPARE(w->ui->alaSerialEdit->text(), QStringLiteral("00012345"));
}

void TestMeasureWindow::patchIndex()
{
    QVERIFY(connectedWindow());
    prepareChart(3);
    CQSDataCenter *dc = model->dataCenter;
    QCOMPARE(dc->slotHeaders[0].deviceChannelCount, 4);
    QCOMPARE(dc->xyz[1].size(), 3 * 78);
    QSignalSpy spy(window.data(), &CQSMeasureWindow::notifyMeasurement);
    // Sheet 1, area 1, row 2, column 3: first 32, p = 32 + 30 + 4 x 2 + 3 = 73.
    window->haveMeasurement(resultAt(0, 1, 2, 3), 16);
    QCOMPARE(spy.count(), 1);
    // The signal gives the place in the whole chart first and then the first place of the sheet.
    QCOMPARE(spy.at(0).at(0).toInt(), 73);
    QCOMPARE(spy.at(0).at(1).toInt(), 32);
    // Within its sheet the patch is number 73 - 32 = 41.
    const MeasuredPatch &patch = dc->measurement.sheets[1].patches[41];
    QCOMPARE(patch.area, 1);
    QCOMPARE(patch.column, 3);
    // resultAt sets neither colour format nor device values, so both must have come from the
    // chart's patch.
    QCOMPARE(patch.colorFormat, 2);
    QCOMPARE(patch.deviceValues[0], 73.0f);
    // Three numbers to a patch with Y in the middle, so patch 73 has its Y at 220; the spectra
    // take 152 numbers to a patch.
    QCOMPARE(dc->xyz[1][3 * 73 + 1], 42.0f);
    QCOMPARE(dc->rawSpectra[1][152 * 73], 0.5f);
    QCOMPARE(dc->measurement.measuredCount, 1);
    QCOMPARE(window->measureState, 2);
    // The same patch again counts once.
    window->haveMeasurement(resultAt(1, 1, 2, 3, 40.0f), 16);
    QCOMPARE(dc->measurement.measuredCount, 1);
    QCOMPARE(dc->measurement.sheets[1].measuredCount, 1);
    // The count stayed at 1, yet the later reading replaced the earlier one.
    QCOMPARE(dc->xyz[1][3 * 73 + 1], 40.0f);

    // After a clear, the new measurement is rebuilt from the chart.
    window->newMeasChartDataClear();
    QCOMPARE(dc->slotHeaders[0].deviceChannelCount, 4);
    QCOMPARE(dc->deviceValues[0].size(), 4 * 78);
    QCOMPARE(dc->xyz[1].size(), 3 * 78);
    QVERIFY(model->chartViewState->hasMeasurement());
    window->haveMeasurement(resultAt(0, 0, 0, 0), 16);
    // The first patch of sheet 1 gets chart index 32; a measurement rebuilt without the sheet's
    // offset would show 0 here.
    QCOMPARE(dc->measurement.sheets[1].patches[0].deviceValues[0], 32.0f);
}

void TestMeasureWindow::badResults_data()
{
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("maxcount");
    QTest::addColumn<bool>("chart");
    QTest::newRow("negative column") << 0 << 0 << -1 << 6 << true;
    QTest::newRow("area outside") << 99 << 0 << 0 << 6 << true;
    // Area 0 of sheet 1 has 5 rows and 6 columns, so row 5 here and column 6 in the next row are
    // the first ones outside.
    QTest::newRow("row outside") << 0 << 5 << 0 << 6 << true;
    QTest::newRow("column outside") << 0 << 0 << 6 << 6 << true;
    QTest::newRow("maxcount 0") << 0 << 0 << 0 << 0 << true;
    QTest::newRow("no chart open") << 0 << 0 << 0 << 6 << false;
}

void TestMeasureWindow::badResults()
{
    QFETCH(int, area);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, maxcount);
    QFETCH(bool, chart);
    QVERIFY(connectedWindow());
    prepareChart(3);
    CQSDataCenter *dc = model->dataCenter;
    // The chart is taken away after the preparation, so the slots still have their full size and
    // only the chart itself is lacking.
    if (!chart)
        dc->chart = ChartDefinition();
    // A copy that keeps the old contents even if the slot is written to, so the comparison below
    // covers all 78 patches.
    const QVector<float> xyz = dc->xyz[1];
    QSignalSpy spy(window.data(), &CQSMeasureWindow::notifyMeasurement);
    window->haveMeasurement(resultAt(0, area, row, column), maxcount);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(dc->xyz[1], xyz);
    QCOMPARE(dc->measurement.measuredCount, 0);
    QVERIFY(!window->ui->mainStatusbar->currentMessage().isEmpty());
}

void TestMeasureWindow::overwriteQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("measured"); // measuredCount after the result
    // Yes drops the stored patch before the new one is kept and gives 1; No adds the new one to it
    // and gives 2; Cancel keeps the old one alone and sends no signal, which the mode -1 stands
    // for.
    QTest::newRow("Yes: new measurement") << int(QMessageBox::Yes) << 1 << 1;
    QTest::newRow("No: overwrite") << int(QMessageBox::No) << 2 << 2;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << -1 << 1;
}

void TestMeasureWindow::overwriteQuestion()
{
    QFETCH(int, answer);
    QFETCH(int, mode);
    QFETCH(int, measured);
    QVERIFY(connectedWindow());
    prepareChart(1);
    CQSDataCenter *dc = model->dataCenter;
    // A stored measurement is shown: one patch measured.
    dc->device.deviceType = 3;
    window->haveMeasurement(resultAt(0, 0, 0, 0), 6);
    dc->device.deviceType = 1;
    // Set by hand to say that a measurement is on show; this leads to the question when the next
    // result arrives.
    model->chartViewState->measurementFlag = true;
    QCOMPARE(dc->measurement.measuredCount, 1);

    QSignalSpy spy(window.data(), &CQSMeasureWindow::notifyMeasurement);
    BoxAnswerer answerer{QMessageBox::StandardButton(answer)};
    // Row 1, column 0 is patch 6 of the sheet and not the one already stored, which is how
    // overwriting comes to 2 measured patches.
    window->haveMeasurement(resultAt(0, 0, 1, 0), 6); // a row of 6 on area 0 of sheet 1 (6 columns)
    if (mode < 0) {
        QCOMPARE(spy.count(), 0);
        // After Cancel a hand-held instrument's record must stand as declined; for another kind
        // that is not asked.
        QVERIFY(window->record().declined() || !window->control->isHandheld());
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(2).toInt(), mode);
    }
    QCOMPARE(dc->measurement.measuredCount, measured);
}

void TestMeasureWindow::barcodes_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("chartName"); // empty: not used, recognition instead
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("extra");
    // The name ends at the asterisk and the page at the plus sign; the parts behind the second
    // asterisk are joined into the extra text, here A and B.
    QTest::newRow("plus form") << QByteArray("TZ-6") << QByteArray("K4711*2+S1*A*B") << "K4711" << "2" << "AB";
    QTest::newRow("plus without asterisk") << QByteArray("TZ-6") << QByteArray("K4711+S1") << "" << "" << "";
    // The prefix is followed by the last two of the four characters, and the last one is also the
    // page. What comes after the space is the extra text.
    QTest::newRow("four characters") << QByteArray("TZ-6") << QByteArray("ABCD 1234") << "PRFXCD" << "D" << "1234";
    // With ten characters it is the first and the last that follow the prefix: C and 8 of
    // CH12345678 give PRFXC8, page 8.
    QTest::newRow("ten characters") << QByteArray("TZ-6") << QByteArray("CH12345678 X") << "PRFXC8" << "8" << "X";
    // A code that names no chart still belongs to the sheet: its texts are kept.
    QTest::newRow("seven characters") << QByteArray("TZ-6") << QByteArray("ABCDEFG 99") << "" << "" << "99";
    QTest::newRow("other kind") << QByteArray("QR-1") << QByteArray("ABCD 1234") << "" << "" << "";
    // The name would lead out of the chart folder if it were used as a file name, so the code is
    // not taken at all.
    QTest::newRow("path in the name") << QByteArray("TZ-6") << QByteArray("../../etc*1+S1*A") << "" << "" << "";
    QTest::newRow("600 bytes without NUL") << QByteArray("TZ-6") << QByteArray(600, 'A') << "" << "" << "";
}

void TestMeasureWindow::barcodes()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, text);
    QFETCH(QString, chartName);
    QFETCH(QString, page);
    QFETCH(QString, extra);
    QVERIFY(connectedWindow());
    prepareChart(3);
    TZ6_BarcodeData record;
    // The zeros end the shorter texts; kind and prefix are filled with four bytes each and get no
    // terminator here.
    std::memset(&record, 0, sizeof record);
    std::memcpy(record.kind, kind.constData(), 4);
    std::memcpy(record.prefix, "PRFX", 4);
    // The copy is bounded by the field, so a text as long as the field or longer leaves no NUL in
    // it.
    std::memcpy(record.text, text.constData(), size_t(qMin<int>(text.size(), int(sizeof record.text))));
    QSignalSpy spy(window.data(), &CQSMeasureWindow::notifyBarcode);
    window->haveBarcode(record);
    const SlotHeader &h = model->dataCenter->slotHeaders[1];
    if (chartName.isEmpty()) {
        QCOMPARE(spy.count(), 0);
        QVERIFY(h.barcodeChart.isEmpty());
        // Compared even where no chart is named: the seven-character code must still leave its 99,
        // and its first word as the sheet's barcode.
        QCOMPARE(h.barcodeExtra, extra);
        if (!extra.isEmpty())
            QCOMPARE(model->dataCenter->measurement.sheetBarcode, QString::fromLatin1(text.split(' ').first()));
        return;
    }
    QCOMPARE(spy.count(), 1);
    QCOMPARE(h.barcodeChart, chartName);
    QCOMPARE(h.barcodeSheet, page);
    QCOMPARE(h.barcodeExtra, extra);
}

void TestMeasureWindow::scans()
{
    QVERIFY(connectedWindow());
    prepareChart(3);
    QSignalSpy spy(window.data(), &CQSMeasureWindow::notifyScan);
    CaptureImage image;
    image.width = 4;
    image.height = 2;
    image.bitsPerPixel = 24;
    // 4 x 2 pixels of 24 bits are 24 bytes, the size the window expects for these dimensions.
    image.pixels = QByteArray(24, '\x7f');
    window->haveScan(image);
    QCOMPARE(spy.count(), 1);
    const MeasurementSheet &s = model->dataCenter->measurement.sheets[1];
    QCOMPARE(s.imageWidth, 4);
    QCOMPARE(s.image.size(), 24);
    QCOMPARE(s.imageDpi, 300);
    // Now 23 bytes, while 8 x 2 pixels would need 48. The changed width also shows whether the
    // refused image was stored: the sheet must still say 4.
    image.pixels.chop(1); // size disagrees with width x height x bits / 8
    image.width = 8;
    window->haveScan(image);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(model->dataCenter->measurement.sheets[1].imageWidth, 4);
    // No scan, no recognition: the sheet is let out, nothing is measured.
    QCOMPARE(window->measureState, 0);
    QVERIFY(window->stopRequested);
    // An image with nothing in it is treated like the one of the wrong size.
    window->haveScan(CaptureImage());
    QCOMPARE(window->measureState, 0);
    QVERIFY(window->stopRequested);
    QVERIFY(window->ui->mainStatusbar->currentMessage().contains(QStringLiteral("not measured")));
    // Measure points bounded by what was delivered.
    TZ6_ChartCoordinate c{};
    // The coordinates announce 1000 patches but only three points follow; the stored list must
    // have three and not read beyond them.
    c.patchCount = 1000;
    window->haveCoordinate(c);
    MeasurePoints points(3, TZ6_PatchMeasurePoint{10, 20, 0, 0, 0});
    QSignalSpy pointSpy(window.data(), &CQSMeasureWindow::notifyMeasurePoints);
    window->haveMeasurePoint(points);
    QCOMPARE(model->dataCenter->measurePointX.size(), 3);
    QCOMPARE(pointSpy.count(), 1);
}

void TestMeasureWindow::chartReaderSheetOfTheWrongCount_data()
{
    // Sheet 1 holds 46 patches: 30 in area 0 (5 x 6), 16 in area 1 (4 x 4).
    QTest::addColumn<int>("results");
    // Empty where the sheet is complete, which is also the case in which the finish is announced.
    QTest::addColumn<QString>("told");
    QTest::newRow("whole sheet") << 46 << QString();
    QTest::newRow("fewer") << 12 << QStringLiteral("Number of measured patch(12) was less than correct number(46).");
}

// A chart-reader sheet that ends with patches unread is told as a hand-held reading of
// the wrong length is, and is not finished (the data window would save it).
void TestMeasureWindow::chartReaderSheetOfTheWrongCount()
{
    QFETCH(int, results);
    QFETCH(QString, told);
    QVERIFY(connectedWindow());
    prepareChart(3);
    QSignalSpy finished(window.data(), &CQSMeasureWindow::notifyFinishedForTZ6);
    window->haveStarted();
    for (int i = 0; i < results; ++i) {
        // The first 30 results fill area 0 and the others area 1. Result 35 has k = 5 and falls on
        // row 1, column 1 of area 1; result 29 is row 4, column 5 of area 0.
        const int area = i < 30 ? 0 : 1;
        const int k = i < 30 ? i : i - 30;
        const int columns = area == 0 ? 6 : 4;
        window->haveMeasurement(resultAt(i, area, k / columns, k % columns), results);
    }
    // The short sheet keeps what was read; only its finish is held back.
    QCOMPARE(model->dataCenter->measurement.sheets[1].measuredCount, results);
    window->haveFinished();
    // Exactly one announcement for the whole sheet and none for the short one.
    QCOMPARE(finished.count(), told.isEmpty() ? 1 : 0);
    if (!told.isEmpty())
        QCOMPARE(window->ui->mainStatusbar->currentMessage(), told);
    // The measuring ends in both cases, so the window is not left waiting for the patches that
    // never came.
    QCOMPARE(window->measureState, 0);
}

// Starts a QApplication and runs the private slots one after another. The moc file is included
// after it because a class with Q_OBJECT in a source file needs its generated code in the same
// unit.
QTEST_MAIN(TestMeasureWindow)
#include "tst_measurewindow.moc"
