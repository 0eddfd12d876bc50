#pragma once
// The person's road through the running program, shared by the road test and the
// pictures of its faults: the main window over a fresh working folder opens Measure, an
// instrument is chosen, connected, calibrated and handed over to the data window. The
// helpers only click what a person clicks; the simulated person at the instrument
// (QS_SIM_*) does the rest.
#include "app/cqsmainwindow.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/measurethread.h"
#include "tests/datawindow/instrumentroad.h"
#include "ui_measurewindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace personroad {

constexpr int kSheets = 2;
constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr int kPatches = kSheets * kRows * kColumns;

// Two sheets of one area of 2 x 3 CMYK patches each.
inline ChartDefinition roadChart()
{
    return instrumentroad::chart(QStringLiteral("Road"), kSheets, kRows, kColumns);
}

using instrumentroad::startAsANewcomer;
using instrumentroad::toolScript;
using instrumentroad::writeFile;

// Answers every modal message box that comes up (none should) and remembers its text:
// as the box is shown, answered once it runs its own loop.
class BoxWatch : public QObject
{
public:
    QStringList texts;
    void arm() { QCoreApplication::instance()->installEventFilter(this); }
    ~BoxWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = event->type() == QEvent::Show ? qobject_cast<QMessageBox *>(watched) : nullptr;
        if (box && box->isModal()) {
            texts << box->text();
            QTimer::singleShot(0, this, [box = QPointer<QMessageBox>(box)] {
                if (box)
                    box->done(QMessageBox::Yes);
            });
        }
        return false;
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
    // What the polling thread tells both windows, received on the test's thread (a
    // signal spy would record it on the polling thread, beside the test's reads).
    QStringList announced;
    std::unique_ptr<QObject> listener;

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

inline QListWidgetItem *itemWithKey(QListWidget *list, const QString &key)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == key)
            return list->item(i);
    return nullptr;
}

// The main window over a fresh working folder with the Measure tool and the chart.
inline bool openMeasure(Road &road)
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
    // A working folder holds the shipped export settings, as the one laid on first start.
    const QString exports = QStringLiteral("/System/Templates/DataExport");
    const QDir shipped(dataRootPath() + exports);
    QDir().mkpath(road.work + exports);
    for (const QString &name : shipped.entryList({QStringLiteral("*.es")}, QDir::Files))
        QFile::copy(shipped.filePath(name), road.work + exports + QLatin1Char('/') + name);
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
inline QStringList seen(const Road &road)
{
    QStringList out;
    for (const QList<QVariant> &m : *road.messages)
        out << m.value(0).toString();
    out << road.announced;
    return out;
}

// Chooses the instrument whose entry begins with `name` and connects it by the button.
inline bool connectInstrument(Road &road, const QString &name)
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
    if (!road.listener && road.measure->measureThread) {
        road.listener = std::make_unique<QObject>();
        QObject::connect(road.measure->measureThread, &MeasureThread::notifyStatusMessage, road.listener.get(),
                         [&road](const QString &text) { road.announced << text; }, Qt::QueuedConnection);
    }
    return true;
}

inline bool disconnectInstrument(Road &road)
{
    QTest::mouseClick(road.measure->ui->connectPushButton, Qt::LeftButton);
    return !road.measure->connected && road.measure->ui->connectPushButton->text() == QStringLiteral("Connect");
}

// Calibrates as the family asks for it: the QUORIN-3 by the Calibrate button, the TZ-4
// family by its own button (the person presses it), the chart reader by connecting.
inline bool calibrate(Road &road, const QString &name)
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

inline CQSVisualizeWindow *handOverAndOpenChart(Road &road)
{
    QTest::mouseClick(road.measure->ui->okPushButton, Qt::LeftButton);
    CQSVisualizeWindow *vw = road.model->visualize->window;
    if (!vw)
        return nullptr;
    vw->currentPath = road.chartFile;
    return vw->OpenSelectedChart() ? vw : nullptr;
}

// Each fault the simulated instruments can be given (QS_SIM_FAULT), the instrument it
// is tried on, the message the running window shows, and the patches measured before
// the fault that must be kept (-1: the fault comes at calibration, before a chart).
inline void addFaultRows()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<QString>("message");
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

} // namespace personroad
