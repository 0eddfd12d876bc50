#pragma once
// The running program over a fresh working folder with simulated instruments and the
// simulated person at them (QS_SIM_*): the helpers press what a person presses in the
// main, instrument and data windows. The instruments are never driven through the
// bench.
#include "app/cqsmainwindow.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/deviceconnectionthread.h"
#include "instruments/inst_tz4.h"
#include "platform/instruments/simperson.h"
#include "platform/instruments/tz6sdk.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace instrumentroad {

// A fresh data folder and the simulated instruments with a quick person at them, as a
// newcomer starts the program.
inline void startAsANewcomer(const char *instruments = "quorin3=1,tz6=1,tz4=1")
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    QDir(dataRootPath()).removeRecursively();
    dataRootPath();
    qputenv("QS_SIMULATED_INSTRUMENTS", instruments);
    qputenv("QS_SIM_PERSON", "auto");
    qputenv("QS_SIM_PACE_MS", "20");
    Inst_TZ4::setTickInterval(50);
}

// Sends the simulated person at the instruments to work or away from them.
inline void setPersonActive(bool active)
{
    simperson::Settings s = simperson::settings();
    s.active = active;
    simperson::set(s);
}

// The simulated chart reader is idle, waiting for the next sheet.
inline bool readerWaitsForPaper()
{
    TZ6_StatusRecord reader{};
    return TZ6_GetStatus(&reader) == TZ6_OK && reader.status == TZ6_SDK_WAIT && reader.paperIn == 0;
}

// Sheets of one area of rows x columns CMYK patches each.
inline ChartDefinition chart(const QString &name, int sheets, int rows, int columns)
{
    ChartDefinition chart;
    chart.chartName = name;
    chart.sheetCount = quint32(sheets);
    int id = 0;
    for (int s = 0; s < sheets; ++s) {
        ChartSheet sheet;
        sheet.width = 21000;
        sheet.height = 14800;
        sheet.areaCount = 1;
        sheet.areas[0] = {rows, columns, rows * columns};
        sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
        for (int i = 0; i < rows * columns; ++i) {
            ChartPatch p;
            p.id = ++id;
            p.row = i / columns;
            p.column = i % columns;
            p.colorFormat = ColorFormatCmyk;
            p.deviceValues[size_t(s % 4)] = 15.0f * float(i + 1);
            p.deviceValues[3] = s == 0 ? 0.0f : 30.0f;
            sheet.patches.append(p);
        }
        sheet.patchCount = quint32(rows * columns);
        chart.sheets.append(sheet);
    }
    chart.chartPatchCount = sheets * rows * columns;
    return chart;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

inline QByteArray toolScript(const QString &name)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Data><Header><Environment><Application>ZEP</Application>"
                          "<MinAppVersion>1.0</MinAppVersion></Environment></Header><Workflowscript>"
                          "<Info><EN><Name>%1</Name><Comment>%1</Comment></EN></Info></Workflowscript></Data>")
        .arg(name)
        .toUtf8();
}

// Every top-level data window alive (shown or hidden), after pending deletions.
// Measured patches of a saved measurement, read back by a data window of its own.
inline int measuredIn(const QString &path)
{
    QStringList none{QStringLiteral("QUORINtools")};
    CModel again(&none);
    again.commandLineMode = true;
    CQSVisualizeWindow data(&again);
    if (!data.OpenFile(path, 0))
        return -1;
    int measured = 0;
    for (const MeasurementSheet &sheet : again.dataCenter->measurement.sheets)
        for (const MeasuredPatch &patch : sheet.patches)
            measured += patch.isMeasured() ? 1 : 0;
    return measured;
}

inline QList<CQSVisualizeWindow *> dataWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<CQSVisualizeWindow *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *data = qobject_cast<CQSVisualizeWindow *>(w))
            found << data;
    return found;
}

// The program as started: settings, main window and a working folder of its own.
// Clicks a tool of the main window's launcher; false when it lists no such tool.
inline bool clickLauncherTool(QWidget *window, const QString &key)
{
    auto *tools = window ? window->findChild<QListWidget *>(QStringLiteral("toolListwidget")) : nullptr;
    for (int i = 0; tools && i < tools->count(); ++i) {
        QListWidgetItem *item = tools->item(i);
        if (item->data(Qt::UserRole).toString() != key)
            continue;
        tools->scrollToItem(item);
        QTest::mouseClick(tools->viewport(), Qt::LeftButton, {}, tools->visualItemRect(item).center());
        return true;
    }
    return false;
}

// The program as a person starts it: its settings read, then the main window shown.
// Closing it closes its windows first; they let go of themselves while the model is
// still there.
struct RunningProgram
{
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> window;

    bool start()
    {
        model = std::make_unique<CModel>(&arguments);
        if (model->loadSettings() != 0)
            return false;
        window = std::make_unique<CQSMainWindow>(model.get());
        window->show();
        return true;
    }

    void quit()
    {
        if (model && model->workflow && model->workflow->window)
            model->workflow->ModuleCloseWindow(false);
        if (CQSVisualizeWindow *data = dataWindow())
            data->close();
        if (CQSMeasureWindow *m = measureWindow())
            m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
    }

    ~RunningProgram() { quit(); }

    CQSMeasureWindow *measureWindow() const
    {
        return model && model->measure ? model->measure->measureWindow.data() : nullptr;
    }
    CQSVisualizeWindow *dataWindow() const { return model && model->visualize ? model->visualize->window : nullptr; }

    // Clicks a tool of the main window's launcher.
    bool clickTool(const QString &key) { return clickLauncherTool(window.get(), key); }
};

// The program over a working folder of its own, chosen before the start.
struct Program : RunningProgram
{
    QTemporaryDir dir;
    QString work;

    // Tool scripts for the named tools lie in the working folder.
    bool start(const QStringList &tools)
    {
        work = dir.path() + QStringLiteral("/work");
        QDir().mkpath(work + QStringLiteral("/Data/Tool/Measure"));
        for (const QString &tool : tools)
            writeFile(work + QStringLiteral("/Command/Tool/") + tool + QStringLiteral(".ws"), toolScript(tool));
        QSettings mirror(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin"),
                         QSettings::IniFormat);
        mirror.setValue(QStringLiteral("UserDataPath"), work);
        mirror.sync();
        return RunningProgram::start();
    }

    // Closed before its working folder goes.
    ~Program() { quit(); }

    QString measureFolder() const { return work + QStringLiteral("/Data/Tool/Measure"); }
};

// Chooses the instrument whose entry begins with `name` and connects it by the button.
inline bool connectInstrument(CQSMeasureWindow *measure, const QString &name)
{
    auto *devices = measure->findChild<QComboBox *>(QStringLiteral("deviceComboBox"));
    auto *connectButton = measure->findChild<QPushButton *>(QStringLiteral("connectPushButton"));
    if (!devices || !connectButton)
        return false;
    // The search has ended: a later find would select its first instrument again.
    const auto entry = [&] {
        for (int i = measure->firstDeviceEntry; i < devices->count(); ++i)
            if (devices->itemText(i).startsWith(name))
                return i;
        return -1;
    };
    // Nor is a connection under way (the window's own one of the only instrument): the
    // window connects one instrument at a time.
    if (!QTest::qWaitFor([&] { return entry() >= 0 && !measure->searchRunning && !measure->connectionThread; }, 20000))
        return false;
    devices->setCurrentIndex(entry());
    if (!measure->connected) {
        if (!connectButton->isEnabled())
            return false;
        QTest::mouseClick(connectButton, Qt::LeftButton);
    }
    return QTest::qWaitFor([&] { return bool(measure->connected); }, 10000);
}

// Calibrates as the family asks for it: the QUORIN-3 by the Calibrate button, the chart
// reader by connecting. True when OK (or Next) may be pressed.
inline bool calibrate(CQSMeasureWindow *measure, const QString &name)
{
    auto *calibrateButton = measure->findChild<QPushButton *>(QStringLiteral("calibratePushButton"));
    auto *ok = measure->findChild<QPushButton *>(QStringLiteral("okPushButton"));
    if (!calibrateButton || !ok)
        return false;
    if (name == QLatin1String("QUORIN-3"))
        QTest::mouseClick(calibrateButton, Qt::LeftButton);
    return QTest::qWaitFor([&] { return ok->isEnabled(); }, 20000);
}

// Clicks the entry of the data list for path (a folder or a file below the data
// folder), opening the folders above it; the list fills in the background.
inline bool clickDataListEntry(CQSVisualizeWindow *data, const QString &path)
{
    auto *tree = data->findChild<QTreeView *>(QStringLiteral("treeChartList"));
    auto *files = tree ? qobject_cast<QFileSystemModel *>(tree->model()) : nullptr;
    if (!files)
        return false;
    QModelIndex index;
    const bool shown = QTest::qWaitFor(
        [&] {
            index = files->index(path);
            if (!index.isValid())
                return false;
            for (QModelIndex up = index.parent(); up.isValid() && up != tree->rootIndex(); up = up.parent())
                tree->expand(up);
            tree->scrollTo(index);
            return tree->visualRect(index).isValid();
        },
        10000);
    if (!shown)
        return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(index).center());
    return tree->currentIndex() == index;
}

// Presses the tool-bar button of the window's action whose data is `tool`.
inline bool clickToolBarAction(QWidget *window, const QString &tool)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->data().toString() != tool)
                continue;
            QWidget *button = bar->widgetForAction(action);
            if (!button || !button->isEnabled())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

// Chooses the entry `text` of a combo box through its open list, as a person does.
inline bool choose(QComboBox *combo, const QString &text)
{
    const int index = combo->findText(text);
    if (index < 0 || !combo->isEnabled())
        return false;
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    if (!QTest::qWaitFor([&] { return list->isVisible(); }, 5000))
        return false;
    const QModelIndex item = list->model()->index(index, 0, list->rootIndex());
    list->scrollTo(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
    return combo->currentText() == text;
}

} // namespace instrumentroad
