// Measuring by hand in the running program, the way a newcomer does it: the main window
// opens Measure, the instrument is chosen, connected (and once disconnected and
// connected again), calibrated and handed over, a chart is opened, and the simulated
// person at the instrument measures it to the end; the package saved beside the chart
// reopens with every patch measured. The test only clicks what a person clicks: the
// instruments are driven by the simulated person (QS_SIM_*), never by the bench.
#include "app/cqsmainwindow.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/inst_tz4.h"
#include "instruments/measurethread.h"
#include "platform/instruments/simperson.h"
#include "ui_measurewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int kSheets = 2;
constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr int kPatches = kSheets * kRows * kColumns;

// Two sheets of one area of 2 x 3 CMYK patches each.
ChartDefinition roadChart()
{
    ChartDefinition chart;
    chart.chartName = QStringLiteral("Road");
    chart.sheetCount = kSheets;
    int id = 0;
    for (int s = 0; s < kSheets; ++s) {
        ChartSheet sheet;
        sheet.width = 21000;
        sheet.height = 14800;
        sheet.areaCount = 1;
        sheet.areas[0] = {kRows, kColumns, kRows * kColumns};
        sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
        for (int i = 0; i < kRows * kColumns; ++i) {
            ChartPatch p;
            p.id = ++id;
            p.row = i / kColumns;
            p.column = i % kColumns;
            p.colorFormat = ColorFormatCmyk;
            p.deviceValues[size_t(s % 4)] = 15.0f * float(i + 1);
            p.deviceValues[3] = s == 0 ? 0.0f : 30.0f;
            sheet.patches.append(p);
        }
        sheet.patchCount = quint32(kRows * kColumns);
        chart.sheets.append(sheet);
    }
    chart.chartPatchCount = kPatches;
    return chart;
}

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray toolScript(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Data><Header><Environment><Application>ZEP</Application>"
                          "<MinAppVersion>1.0</MinAppVersion></Environment></Header><Workflowscript>"
                          "<Info><EN><Name>%1</Name><Comment>%1</Comment></EN></Info></Workflowscript></Data>")
        .arg(name)
        .toUtf8();
}

// Answers every message box that comes up (none should) and remembers its text.
class BoxWatch : public QObject
{
public:
    QStringList texts;
    void arm()
    {
        QTimer::singleShot(20, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->done(QMessageBox::Yes);
            }
            arm();
        });
    }
};

struct Road
{
    QTemporaryDir dir;
    QString work;
    QString chartFile;
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> window;
    QPointer<CQSMeasureWindow> measure;
    std::unique_ptr<QSignalSpy> messages;
    std::unique_ptr<QSignalSpy> announced; // what the polling thread tells both windows

    ~Road()
    {
        if (model && model->visualize && model->visualize->window)
            model->visualize->window->close();
        if (measure)
            measure->close();
        // The windows let go of themselves later: that happens while the model is there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
    }
};

QListWidgetItem *itemWithKey(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == key)
            return list->item(i);
    return nullptr;
}

// The main window over a fresh working folder with the Measure tool and the chart.
bool openMeasure(Road &road)
{
    road.work = road.dir.path() + QStringLiteral("/work");
    writeFile(road.work + QStringLiteral("/Command/Tool/Measure.ws"), toolScript(QStringLiteral("Measure")));
    QSettings mirror(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin"), QSettings::IniFormat);
    mirror.setValue(QStringLiteral("UserDataPath"), road.work);
    mirror.sync();
    road.model = std::make_unique<CModel>(&road.arguments);
    if (road.model->loadSettings() != 0)
        return false;
    CQSDataCenter *dc = road.model->dataCenter;
    const QString folder = road.work + QStringLiteral("/Data/Tool/Measure/Road");
    QDir().mkpath(folder);
    road.chartFile = folder + QStringLiteral("/Road.cdx");
    if (dc->writeChartDefinition(road.chartFile, roadChart()) != 0)
        return false;
    road.window = std::make_unique<CQSMainWindow>(road.model.get());
    road.window->show();
    auto *tools = road.window->findChild<QListWidget *>(QStringLiteral("toolListwidget"));
    QListWidgetItem *item = tools ? itemWithKey(tools, QStringLiteral("Measure")) : nullptr;
    if (!item)
        return false;
    tools->scrollToItem(item);
    QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, tools->visualItemRect(item).center());
    road.measure = road.model->measure->measureWindow;
    if (!road.measure)
        return false;
    road.messages = std::make_unique<QSignalSpy>(road.measure->ui->mainStatusbar, &QStatusBar::messageChanged);
    return true;
}

// The status texts shown in the measure window and announced to the data window.
QStringList seen(const Road &road)
{
    QStringList out;
    for (const QList<QVariant> &m : *road.messages)
        out << m.value(0).toString();
    if (road.announced)
        for (const QList<QVariant> &m : *road.announced)
            out << m.value(0).toString();
    return out;
}

// Chooses the instrument whose entry begins with `name` and connects it by the button.
bool connectInstrument(Road &road, const QString &name)
{
    Ui::MeasureWindow *ui = road.measure->ui;
    // The search has ended: a later find would select its first instrument again.
    if (!QTest::qWaitFor([&] { return ui->deviceComboBox->count() > road.measure->firstDeviceEntry + 2
                                      && !road.measure->searchRunning; }, 20000))
        return false;
    for (int i = road.measure->firstDeviceEntry; i < ui->deviceComboBox->count(); ++i)
        if (ui->deviceComboBox->itemText(i).startsWith(name))
            ui->deviceComboBox->setCurrentIndex(i);
    if (!ui->deviceComboBox->currentText().startsWith(name) || !ui->connectPushButton->isEnabled())
        return false;
    QTest::mouseClick(ui->connectPushButton, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return bool(road.measure->connected); }, 10000))
        return false;
    if (!road.announced && road.measure->measureThread)
        road.announced = std::make_unique<QSignalSpy>(road.measure->measureThread, &MeasureThread::notifyStatusMessage);
    return true;
}

bool disconnectInstrument(Road &road)
{
    QTest::mouseClick(road.measure->ui->connectPushButton, Qt::LeftButton);
    return !road.measure->connected && road.measure->ui->connectPushButton->text() == QStringLiteral("Connect");
}

// Calibrates as the family asks for it: the QUORIN-3 by the Calibrate button, the TZ-4
// family by its own button (the person presses it), the chart reader by connecting.
bool calibrate(Road &road, const QString &name)
{
    Ui::MeasureWindow *ui = road.measure->ui;
    if (name == QLatin1String("QUORIN-3"))
        QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
    // An instrument that calibrated itself on an earlier connection offers to skip.
    const auto skip = [&] {
        return name == QLatin1String("TZ-4") && ui->calibratePushButton->isEnabled()
               && ui->calibratePushButton->text() == QStringLiteral("Skip calibration");
    };
    if (!QTest::qWaitFor([&] { return ui->okPushButton->isEnabled() || skip(); }, 20000))
        return false;
    if (!ui->okPushButton->isEnabled())
        QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
    return ui->okPushButton->isEnabled();
}

CQSVisualizeWindow *handOverAndOpenChart(Road &road)
{
    QTest::mouseClick(road.measure->ui->okPushButton, Qt::LeftButton);
    CQSVisualizeWindow *vw = road.model->visualize->window;
    if (!vw)
        return nullptr;
    vw->currentPath = road.chartFile;
    return vw->OpenSelectedChart() ? vw : nullptr;
}

} // namespace

class TestPersonRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        QDir(dataRootPath()).removeRecursively();
        dataRootPath();
        // The program as a newcomer starts it, with a quick person.
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1,tz6=1,tz4=1");
        qputenv("QS_SIM_PERSON", "auto");
        qputenv("QS_SIM_PACE_MS", "20");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        Inst_TZ4::setTickInterval(50);
    }
    void cleanup()
    {
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }

    void measureByHand_data();
    void measureByHand();
    void faultShowsItsMessage_data();
    void faultShowsItsMessage();
};

void TestPersonRoad::measureByHand_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("reconnect");
    for (const char *name : {"QUORIN-3", "QUORIN-6 (TZ-6)", "TZ-4"}) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s after reconnecting", name) << QString::fromLatin1(name) << true;
    }
}

void TestPersonRoad::measureByHand()
{
    QFETCH(QString, instrument);
    QFETCH(bool, reconnect);
    BoxWatch boxes;
    boxes.arm();
    Road road;
    QVERIFY(openMeasure(road));
    QVERIFY(connectInstrument(road, instrument));
    if (reconnect) {
        QVERIFY(disconnectInstrument(road));
        QTest::mouseClick(road.measure->ui->connectPushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(road.measure->connected, 10000);
    }
    QVERIFY2(calibrate(road, instrument), qPrintable(seen(road).join(QLatin1String(" | "))));
    CQSVisualizeWindow *vw = handOverAndOpenChart(road);
    QVERIFY(vw);
    CQSDataCenter *dc = road.model->dataCenter;
    QCOMPARE(dc->chart.chartPatchCount, kPatches);
    const bool handHeld = !instrument.contains(QLatin1String("TZ-6"));

    // A hand-held scans a row per strip: after every patch the row frame surrounds the
    // patch to be measured next, on its own page.
    QStringList frameFaults;
    int framesChecked = 0;
    if (handHeld) {
        QVERIFY(!vw->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"))->isChecked());
        connect(road.measure, &CQSMeasureWindow::notifyMeasurement, vw, [&](int index) {
            if (vw->measureState == 0 || vw->currentPatch <= 0)
                return; // finished: the frame goes with the finished page
            ++framesChecked;
            const int next = vw->currentPatch;
            CQSGraphicsView *page = road.model->chartView->pages.value(dc->patchSheet.value(next) - 1);
            QGraphicsRectItem *frame = page ? page->rowFrame() : nullptr;
            if (!frame || !page->frameItem(uint(next))
                || !frame->rect().contains(page->frameItem(uint(next))->rect())) {
                frameFaults << QStringLiteral("patch %1: no frame round %2").arg(index).arg(next);
                return;
            }
            const bool sameRow = dc->patchSheet[index] == dc->patchSheet[next] && dc->patchRow[index] == dc->patchRow[next];
            if (!sameRow && page->frameItem(uint(index)) && frame->rect().contains(page->frameItem(uint(index))->rect()))
                frameFaults << QStringLiteral("patch %1: frame stayed on the measured row").arg(index);
        });
    }

    // The person measures the whole chart; the finished chart is saved beside it.
    const QString saved = QFileInfo(road.chartFile).absolutePath() + QStringLiteral("/Road_00001.qn2");
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(saved) && dc->measurement.measuredCount == kPatches,
                              qPrintable(QStringLiteral("%1 measured; %2")
                                             .arg(dc->measurement.measuredCount)
                                             .arg(seen(road).join(QLatin1String(" | ")))),
                              60000);
    QTRY_COMPARE_WITH_TIMEOUT(dc->measurement.measurementFinished, true, 10000);
    // The chart reader saves the last sheet when it reports the sheet complete, before
    // it ejects the sheet and waits again.
    if (instrument.contains(QLatin1String("TZ-6"))) {
        QTRY_VERIFY_WITH_TIMEOUT(road.announced && !road.announced->isEmpty()
                                     && road.announced->last().value(0).toString() == QStringLiteral("Please insert chart"),
                                 10000);
    }
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1String(" | "))));
    if (handHeld) {
        QVERIFY2(frameFaults.isEmpty(), qPrintable(frameFaults.join(QLatin1String(" | "))));
        QVERIFY(framesChecked >= kPatches - 2);
        // Spot mode reads single patches: no page frames a row; back in scan mode the
        // frame returns.
        auto *spot = vw->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
        QVERIFY(spot->isEnabled());
        QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(4, spot->height() / 2));
        QVERIFY(spot->isChecked());
        for (CQSGraphicsView *page : road.model->chartView->pages)
            QVERIFY(!page->rowFrame());
        QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(4, spot->height() / 2));
        QVERIFY(!spot->isChecked());
        CQSGraphicsView *page = road.model->chartView->pages.value(dc->patchSheet.value(vw->currentPatch) - 1);
        QVERIFY(page && page->rowFrame());
    }

    // The package reopens with every patch measured.
    const QVector<float> xyz = dc->xyz.value(1);
    vw->currentPath = saved;
    QVERIFY(vw->OpenFile(saved, 0));
    QCOMPARE(dc->measurement.measuredCount, kPatches);
    QCOMPARE(dc->measurement.sheets.size(), kSheets);
    for (const MeasurementSheet &s : dc->measurement.sheets)
        for (const MeasuredPatch &p : s.patches)
            QVERIFY(p.isMeasured());
    QVERIFY(dc->xyz.value(1).size() >= 3 * kPatches && xyz.size() >= 3 * kPatches);
    for (int i = 0; i < 3 * kPatches; ++i)
        QVERIFY(qAbs(dc->xyz.value(1)[i] - xyz[i]) < 0.01f);
}

void TestPersonRoad::faultShowsItsMessage_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("message");
    // Patches measured before the fault that must be kept.
    QTest::addColumn<int>("kept");
    const QString disconnected = QStringLiteral("Device disconnected");
    QTest::newRow("QUORIN-3 cable") << "cable" << "QUORIN-3" << disconnected << 2 * kColumns;
    QTest::newRow("TZ-6 cable") << "cable" << "QUORIN-6 (TZ-6)" << disconnected << 2;
    QTest::newRow("TZ-4 cable") << "cable" << "TZ-4" << disconnected << 2 * kColumns;
    QTest::newRow("QUORIN-3 calibration") << "calibration" << "QUORIN-3" << "Calibration failed" << -1;
    QTest::newRow("TZ-4 calibration") << "calibration" << "TZ-4" << "Calibration failed" << -1;
    QTest::newRow("TZ-6 calibration") << "calibration" << "QUORIN-6 (TZ-6)"
                                      << "Auto, calibrated, recertification recommended" << -1;
    QTest::newRow("TZ-6 cover") << "cover" << "QUORIN-6 (TZ-6)" << "Error, the cover is open" << 0;
    QTest::newRow("TZ-6 wrong chart") << "wrongchart" << "QUORIN-6 (TZ-6)" << "Patch recognition failed" << 0;
    QTest::newRow("QUORIN-3 read failure") << "readfail" << "QUORIN-3" << "Measurement failed" << 2 * kColumns;
    QTest::newRow("TZ-6 read failure") << "readfail" << "QUORIN-6 (TZ-6)" << "Error occurred in measuring" << 2;
    QTest::newRow("TZ-4 read failure")
        << "readfail" << "TZ-4" << "Error occurred in TZ4SDK. Please recover by reconnecting the instrument."
        << 2 * kColumns + kColumns - 1;
    QTest::newRow("QUORIN-3 battery") << "battery" << "QUORIN-3" << "The device battery is low." << 2 * kColumns;
}

void TestPersonRoad::faultShowsItsMessage()
{
    QFETCH(QString, fault);
    QFETCH(QString, instrument);
    QFETCH(QString, message);
    QFETCH(int, kept);
    qputenv("QS_SIM_FAULT", fault.toLatin1());
    simperson::reload();
    BoxWatch boxes;
    boxes.arm();
    Road road;
    QVERIFY(openMeasure(road));
    QVERIFY(connectInstrument(road, instrument));
    Ui::MeasureWindow *ui = road.measure->ui;
    if (kept < 0) {
        // A failed calibration: OK stays off (the chart reader connects due for
        // recertification and may be used).
        if (instrument == QLatin1String("QUORIN-3")) {
            QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
            QVERIFY(!road.measure->calibrated);
            QCOMPARE(ui->calibrateStateLabel->text(), QStringLiteral("Not calibrated"));
            QVERIFY(!ui->okPushButton->isEnabled());
        }
        if (instrument == QLatin1String("QUORIN-6 (TZ-6)")) {
            QCOMPARE(ui->calibrateStateLabel->text(), message);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(seen(road).contains(message), qPrintable(seen(road).join(QLatin1String(" | "))),
                                  20000);
        QVERIFY(!ui->okPushButton->isEnabled() || instrument == QLatin1String("TZ-4"));
        return;
    }
    QVERIFY2(calibrate(road, instrument), qPrintable(seen(road).join(QLatin1String(" | "))));
    CQSVisualizeWindow *vw = handOverAndOpenChart(road);
    QVERIFY(vw);
    CQSDataCenter *dc = road.model->dataCenter;
    QTRY_VERIFY2_WITH_TIMEOUT(seen(road).contains(message), qPrintable(seen(road).join(QLatin1String(" | "))), 30000);
    // What was measured before the fault stays.
    QTRY_VERIFY2_WITH_TIMEOUT(dc->measurement.measuredCount >= kept,
                              qPrintable(QString::number(dc->measurement.measuredCount)), 10000);
    if (fault == QLatin1String("cable")) {
        QTRY_VERIFY_WITH_TIMEOUT(!road.measure->connected, 10000);
        QCOMPARE(ui->mainStatusbar->currentMessage(), message);
    }
}

QTEST_MAIN(TestPersonRoad)
#include "tst_personroad.moc"
