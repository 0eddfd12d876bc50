// The seams between the modules, each driven end to end through the real modules that
// the real model makes, with the real main window as the shell: the measure window's
// hand-over to the data window, the workflow's module steps reaching the communication
// module and the profiler, and the Help menus of the module windows reaching the main
// window.
#include "app/cqsmainwindow.h"
#include "app/cqsversion.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/measurehandover.h"
#include "core/qspaths.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "platform/instruments/simbench.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"
#include "communication/cqscommunication.h"
#include "ui_measurewindow.h"
#include "ui_workflowwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

const QString kStrip = QStringLiteral("/usr/share/color/argyll/ref/FograStrip3_3.ti2");

void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Closes every modal window that comes up while it is armed, as a person would, and
// keeps their titles and classes.
class ModalAnswer : public QObject
{
public:
    QStringList titles;
    QStringList classes;
    void arm()
    {
        armed = true;
        poll();
    }
    void disarm() { armed = false; }

private:
    bool armed = false;
    void poll()
    {
        QTimer::singleShot(20, this, [this] {
            if (!armed)
                return;
            if (QWidget *modal = QApplication::activeModalWidget()) {
                titles << modal->windowTitle();
                classes << QString::fromLatin1(modal->metaObject()->className());
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->done(QMessageBox::Ok);
                else if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
            poll();
        });
    }
};

QByteArray script(const QString &steps)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
                          "<Header><Application>QUORINtools</Application><Version>1.0</Version></Header>\n"
                          "<Workflowscript><EN><Name>Seams</Name></EN>\n<Workflow>%1</Workflow>\n</Workflowscript>\n</Data>\n")
        .arg(steps)
        .toUtf8();
}

// The sheet as the chart reader holds it when it is pulled in.
void putSheetIntoReader(const ChartSheet &sheet)
{
    std::vector<simmodel::Patch> patches;
    for (const ChartPatch &p : sheet.patches) {
        simmodel::Patch s;
        s.area = p.area;
        s.row = p.row;
        s.column = p.column;
        s.colorFormat = p.colorFormat;
        for (int i = 0; i < p.deviceValueCount() && i < 18; ++i)
            s.values[i] = p.deviceValues[size_t(i)];
        patches.push_back(s);
    }
    simbench::setChart(patches);
}

} // namespace

class tst_Seams : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> mainWindow;

    QString path(const QString &name) const { return dir->path() + QLatin1Char('/') + name; }

    // Runs the script in the workflow window with the records a run would have
    // gathered, and presses Run for its first step.
    void runWorkflow(const QString &steps, const QVector<WorkflowSetting> &records = {})
    {
        QFile file(path(QStringLiteral("Command/Workflow/seams.ws")));
        QDir().mkpath(QFileInfo(file).path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(script(steps));
        file.close();
        CQSWorkflow *workflow = model->workflow;
        workflow->CreateModuleWindow();
        workflow->runScript(file.fileName());
        model->dataCenter->workflowSettings += records;
        QVERIFY(workflow->window);
        QVERIFY(!mainWindow->isVisible());
        QTest::mouseClick(workflow->window->ui->runPushButton, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        qputenv("QS_SIMULATED_INSTRUMENTS", "tz6=1");
        dataRootPath();
    }

    void init()
    {
        simbench::reset();
        simbench::configure("tz6=1");
        dir = std::make_unique<QTemporaryDir>();
        model = std::make_unique<CModel>(&arguments);
        model->language = QStringLiteral("en_GB");
        model->dataCenter->userDataFolder = dir->path();
        model->dataCenter->workingFolder = dir->path();
        mainWindow = std::make_unique<CQSMainWindow>(model.get());
        mainWindow->show();
    }

    void cleanup()
    {
        if (model->workflow->window)
            model->workflow->ModuleCloseWindow(false);
        deleteLaterNow();
        mainWindow.reset();
        model.reset();
        deleteLaterNow();
    }

    // ---- The shell: every module window's About box is the main window's, and its
    // close shows the main window again.

    void aboutReachesTheMainWindow_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("measure window") << "measure";
        QTest::newRow("data window") << "data";
        QTest::newRow("profiler window") << "profiler";
    }

    void aboutReachesTheMainWindow()
    {
        QFETCH(QString, module);
        QWidget *window = nullptr;
        if (module == QLatin1String("measure")) {
            QCOMPARE(model->measure->CreateModuleWindow(), 0);
            window = model->measure->measureWindow;
        } else if (module == QLatin1String("data")) {
            QCOMPARE(model->visualize->CreateModuleWindow(), 0);
            window = model->visualize->window;
        } else {
            QCOMPARE(model->profiler->CreateModuleWindow(), 0);
            window = model->profiler->window;
        }
        QPointer<QWidget> open = window;
        QVERIFY(open);
        QVERIFY(open->isVisible());
        QVERIFY(!mainWindow->isVisible());

        auto *about = open->findChild<QAction *>(QStringLiteral("actionAbout"));
        QVERIFY(about);
        ModalAnswer answer;
        answer.arm();
        about->trigger();
        answer.disarm();
        QCOMPARE(answer.classes, QStringList{QStringLiteral("CQSVersion")});

        open->close();
        deleteLaterNow();
        QTRY_VERIFY(!open);
        QVERIFY(mainWindow->isVisible());
    }

    // ---- The measure hand-over: the instrument goes to the data window, a result of
    // the simulated chart reader arrives in it, and the data window's close goes
    // through the measuring module.

    void measureHandOver()
    {
        if (!QFileInfo::exists(kStrip))
            QSKIP("argyll-ref missing");
        CQSDataCenter *dc = model->dataCenter;
        ChartDefinition chart;
        QCOMPARE(CIODataFile::importTextChart(chart, kStrip), 0);
        const QString cdx = path(QStringLiteral("FograStrip3_3.cdx"));
        QCOMPARE(dc->writeChartDefinition(cdx, chart), 0);

        QCOMPARE(model->measure->CreateModuleWindow(), 0);
        QPointer<CQSMeasureWindow> w = model->measure->measureWindow;
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
        QVERIFY(w->ui->okPushButton->isEnabled());
        QTest::mouseClick(w->ui->okPushButton, Qt::LeftButton);
        QPointer<CQSVisualizeWindow> vw = model->visualize->window;
        QVERIFY(vw);
        QVERIFY(w->isHidden());
        auto *handOver = vw->findChild<MeasureHandOver *>();
        QVERIFY(handOver);

        QSignalSpy results(handOver, &MeasureHandOver::notifyMeasurement);
        QSignalSpy captures(vw.data(), &CQSVisualizeWindow::requestStartCapture);
        vw->currentPath = dir->path();
        QVERIFY(vw->OpenFile(cdx, 0));
        // The reader asks for the scan once the sheet is in.
        connect(w.data(), &CQSMeasureWindow::notifyPaperInserted, this, [&] {
            if (captures.isEmpty())
                emit vw->requestStartCapture();
        });
        const int count = int(chart.sheets[0].patchCount);
        dc->currentSheet = 0;
        emit vw->setRecognitionForTZ6();
        putSheetIntoReader(chart.sheets[0]);
        simbench::tz6InsertChart();
        QTRY_VERIFY_WITH_TIMEOUT(!dc->measurement.sheets.isEmpty() && dc->measurement.sheets[0].measuredCount == count,
                                 30000);
        QCOMPARE(results.count(), count);
        QTRY_COMPARE_WITH_TIMEOUT(w->measureState, 0, 10000);

        QSignalSpy dataModuleClosed(model->visualize, &CQSVisualize::CloseModuleWindow);
        QSignalSpy measureModuleClosed(model->measure, &CQSMeasure::CloseModuleWindow);
        vw->close();
        deleteLaterNow();
        QCOMPARE(measureModuleClosed.count(), 1);
        QCOMPARE(dataModuleClosed.count(), 0);
        QVERIFY(!model->visualize->window);
        QTRY_VERIFY(!vw);
        QTRY_VERIFY(!w);
        QVERIFY(mainWindow->isVisible());
    }

    // ---- The workflow's module steps reach the real modules.

    void uploadStepsOpenTheirDialogs_data()
    {
        QTest::addColumn<QString>("upload");
        QTest::addColumn<QString>("title");
        QTest::newRow("machine calibration") << "MachineCalibration" << "Machine Calibration";
        QTest::newRow("data transfer") << "DataTransfer" << "Data Transfer";
    }

    void uploadStepsOpenTheirDialogs()
    {
        QFETCH(QString, upload);
        QFETCH(QString, title);
        QSignalSpy communicationClosed(model->communication, &CQSCommunication::CloseModuleWindow);
        QSignalSpy ended(model->workflow, &CQSWorkflow::CloseModuleWindow);
        ModalAnswer answer;
        answer.arm();
        // The data transfer sends through the export setting the workflow chose.
        WorkflowSetting exportSetting;
        exportSetting.definition = QStringLiteral("DataExportSetting");
        exportSetting.setting = QStringLiteral("Transfer");
        runWorkflow(QStringLiteral("<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Upload</Module>"
                                   "<Definition>%1</Definition></Step>")
                        .arg(upload),
                    {exportSetting});
        QTRY_COMPARE(ended.count(), 1);
        answer.disarm();
        // The dialog came up and its Cancel went back through the module to the engine.
        QCOMPARE(answer.titles.value(0), title);
        QCOMPARE(communicationClosed.count(), 1);
        QCOMPARE(model->workflow->stepStatus(), -2);
        QVERIFY(mainWindow->isVisible());
    }

    void printStepOpensChartPrinting()
    {
        WorkflowSetting chart;
        chart.definition = QStringLiteral("Chart");
        chart.source = path(QStringLiteral("chart.cdx"));
        ModalAnswer answer;
        answer.arm();
        runWorkflow(QStringLiteral("<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Print</Module></Step>"
                                   "<Step><Name>after</Name></Step>"),
                    {chart});
        QTRY_COMPARE(model->workflow->currentIndex, 2);
        answer.disarm();
        QCOMPARE(answer.titles.value(0), QStringLiteral("Chart Printing"));
        QVERIFY(model->workflow->window);
        QVERIFY(model->workflow->window->isVisible());
    }

    void profilerStepReachesTheProfiler()
    {
        QSignalSpy profilerClosed(model->profiler, &CQSProfiler::CloseModuleWindow);
        QSignalSpy ended(model->workflow, &CQSWorkflow::CloseModuleWindow);
        ModalAnswer answer;
        answer.arm();
        // No "ProfilerSetting" record: the profiler window opens, refuses the build and
        // closes, and its close ends the workflow.
        runWorkflow(QStringLiteral("<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Profiler</Module></Step>"));
        QTRY_COMPARE(ended.count(), 1);
        answer.disarm();
        QCOMPARE(profilerClosed.count(), 1);
        QCOMPARE(model->workflow->stepStatus(), -3);
        deleteLaterNow();
        QVERIFY(!model->profiler->window);
        QVERIFY(mainWindow->isVisible());
    }
};

QTEST_MAIN(tst_Seams)
#include "tst_seams.moc"
