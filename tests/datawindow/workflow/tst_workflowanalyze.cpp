// The data window's Analyze step as a workflow runs it: a measured six-patch chart, an
// analysis setting beside its reference, and the results dialog driven by its buttons.
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "../support/proofchart.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {

// <dir>/Proof/Proof.cdx (a cyan ramp of six patches), one measurement of it, and the
// setting Press/press_check.as with its reference in the shipped tree.
struct Fixture
{
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    QString measurement;
    QString setting;

    explicit Fixture(int deviceType = 1)
    {
        CQSDataCenter *dc = model.dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        (void)dc->buildVocabulary(); // always 0
        const QString folder = dir.path() + QStringLiteral("/Proof");
        if (ProofChart::write(dc, folder, QStringLiteral("Proof.cdx"), true, deviceType).isEmpty())
            return;
        measurement = folder + QStringLiteral("/Proof_00001.mdl");
        dc->measurementFilePath = measurement;

        const QString settings = dir.path() + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/Press");
        const QString references = dir.path() + QStringLiteral("/System/Templates/Analyze/ReferenceFile/Press");
        QDir().mkpath(settings);
        QDir().mkpath(references);
        setting = settings + QStringLiteral("/press_check.as");
        QFile::copy(QStringLiteral(QS_TEST_DATA "/press_check.as"), setting);
        QFile::copy(QStringLiteral(QS_TEST_DATA "/reference.txt"), references + QStringLiteral("/reference.txt"));
    }

    void addRecord(const QString &name, const QString &source, const QString &settingFile = QString())
    {
        WorkflowSetting record;
        record.definition = name;
        record.source = source;
        record.setting = settingFile;
        model.dataCenter->workflowSettings.append(record);
    }
    // A command-line run whose Measure step saved the measurement as a package
    // (Proof/Proof_run.qn2) for the Analyze step; false when it cannot be made.
    bool commandLineRun()
    {
        const QString package = dir.path() + QStringLiteral("/Proof/Proof_run.qn2");
        {
            CQSVisualizeWindow maker(&model);
            if (measurement.isEmpty() || !maker.OpenFile(measurement, 6)
                || model.dataCenter->dataFile->saveMeasurementFile(package, true) != 0)
                return false;
        }
        model.commandLineMode = true;
        addRecord(QStringLiteral("Chart"), dir.path() + QStringLiteral("/Proof/Proof.cdx"));
        addRecord(QStringLiteral("AnalyzeSetting"), package, setting);
        return true;
    }
    // The setting names `written` as its reference in place of reference.txt.
    bool nameReference(const QByteArray &written)
    {
        QFile file(setting);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QByteArray text = file.readAll();
        file.close();
        const QByteArray shipped("<ReferenceFile>reference.txt</ReferenceFile>");
        if (!text.contains(shipped))
            return false;
        text.replace(shipped, "<ReferenceFile>" + written + "</ReferenceFile>");
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }
    QString labelPicture() const { return model.dataCenter->tempPath() + QStringLiteral("/Label.jpg"); }
};

// Accepts every message box that comes up and keeps its text.
struct BoxCatcher
{
    QStringList texts;
    QTimer timer;
    BoxCatcher()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start();
    }
};

// What the code between construction and text() writes to stderr.
class StderrCapture
{
public:
    StderrCapture()
    {
        if (!file.open())
            return;
        std::fflush(stderr);
        saved = ::dup(STDERR_FILENO);
        ::dup2(file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QString text()
    {
        restore();
        file.seek(0);
        return QString::fromLocal8Bit(file.readAll());
    }

private:
    void restore()
    {
        if (saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};

const char kConditionWarning[] = "The measurement condition of analyze setting is different from the measurement data.";

} // namespace

class TestWorkflowAnalyze : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }

    // The main road: the measurement opens, the setting runs, and the dialog holds the
    // tab's table; Ok closes the module once and hands the table back to the tab.
    void resultsDialogShowsAndOkCloses()
    {
        Fixture f;
        QVERIFY(!f.measurement.isEmpty());
        f.addRecord(QStringLiteral("AnalyzeSetting"), QString(), f.setting);
        QFile::remove(f.labelPicture());
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        CQSVisualizeWindow window(&f.model);
        QSignalSpy closed(&window, &CQSVisualizeWindow::CloseModuleWindow);
        BoxCatcher boxes;
        window.setWorkflowAnalyzeStep();

        QCOMPARE(f.model.workflowState->stepStatus(), 0);
        QPointer<QDialog> dialog = window.analyzeResultsDialog;
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QVERIFY(!window.isVisible());
        QCOMPARE(dialog->objectName(), QStringLiteral("AnalyzeResults"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Analyze Results"));
        QCOMPARE(dialog->minimumSize(), QSize(740, 248));
        QCOMPARE(dialog->maximumSize(), QSize(1550, 1550));
        QVERIFY(!dialog->parent());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("measurementFileLabel"))->text(),
                 QStringLiteral("Measurement File:  Proof_00001.mdl"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("criteriaNameLabel"))->text(),
                 QStringLiteral("Criteria Name:  Press check"));
        QTableWidget *table = window.ui->analyseTableWidget;
        QCOMPARE(table->window(), dialog.data());
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Average"));
        QVERIFY(window.analyzeMode);
        QVERIFY(!window.inWorkflow);
        QVERIFY(!window.ui->rulesComboBox->isVisibleTo(&window));
        QCOMPARE(window.ui->mainTabwidget->currentIndex(), 2);
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("newMeasurementButton"))->isVisibleTo(dialog));
        QImage picture(f.labelPicture());
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.size(), dialog->grab().size());
        QVERIFY(!boxes.texts.contains(QLatin1String(kConditionWarning)));

        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(dialog->grab().save(QStringLiteral(QS_SCREENS_DIR "/analyzeresultsdialog.png")));

        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(table->window(), static_cast<QWidget *>(&window));
        QCOMPARE(table->parentWidget(), window.ui->analyzeScrollContents);
        QVERIFY(!window.analyzeResultsDialog);
        QTRY_VERIFY(!dialog);
        QCOMPARE(table->rowCount(), 4);
    }

    // Closing the dialog by its frame is the same end as Ok: one module close.
    void closingTheDialogClosesTheModule()
    {
        Fixture f;
        // The window's workflow opens the measurement the workflow has at hand.
        f.model.dataCenter->measurementFilePath = f.measurement;
        f.addRecord(QStringLiteral("AnalyzeSetting"), f.measurement, f.setting);
        CQSVisualizeWindow window(&f.model);
        QSignalSpy closed(&window, &CQSVisualizeWindow::CloseModuleWindow);
        window.setWorkflowAnalyzeStep();
        QCOMPARE(f.model.workflowState->stepStatus(), 0);
        QPointer<QDialog> dialog = window.analyzeResultsDialog;
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("measurementFileLabel"))->text(),
                 QStringLiteral("Measurement File:  Proof_00001.mdl"));
        dialog->close();
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(!dialog);
        QCOMPARE(window.ui->analyseTableWidget->parentWidget(), window.ui->analyzeScrollContents);
    }

    // On the command line the measurement a Measure step saved is a package: it holds
    // its chart and its measurement and is opened whole, not refused as a file to load
    // into the chart.
    void commandLineOpensAPackage()
    {
        Fixture f;
        QVERIFY(f.commandLineRun());
        f.model.dataCenter->workflowSettings.last().fileName = QStringLiteral("Proof_run.report");
        f.model.dataCenter->workflowSettings.last().location = f.dir.path();
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        QSignalSpy closed(&window, &CQSVisualizeWindow::CloseModuleWindow);
        window.setWorkflowAnalyzeStep();
        QCOMPARE(f.model.workflowState->stepStatus(), 0);
        // Nobody reads a results dialog on the command line: the report stands for it,
        // and the step ends by itself.
        QVERIFY(!window.analyzeResultsDialog);
        QCOMPARE(window.ui->analyseTableWidget->rowCount(), 4);
        QCOMPARE(window.ui->analyseTableWidget->item(0, 1)->text(), QStringLiteral("Average"));
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(closed.count() == 1 || closed.wait(5000));
        QFile report(f.dir.path() + QStringLiteral("/Proof_run.report.pdf"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(report.read(5) == "%PDF-");
    }

    // A report the step cannot write where the workflow names it is refused in the
    // words and with the status of the check an unattended run makes before it
    // measures, which a script without a Measure step never passes. ("@" is the
    // fixture's folder.)
    void commandLineReportRefusedAsTheCheckRefusesIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::newRow("named by a path") << "jobs/today" << "@/reports" << -1
                                         << "The report jobs/today cannot be written to @/reports. \"jobs/today\" holds a "
                                            "folder separator (/ or \\)\n";
        QTest::newRow("below a file") << "today" << "@/Proof/Proof.cdx/reports" << -5
                                      << "The report today cannot be written to @/Proof/Proof.cdx/reports. @/Proof/Proof.cdx is "
                                         "no folder\n";
    }
    void commandLineReportRefusedAsTheCheckRefusesIt()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        QFETCH(int, status);
        QFETCH(QString, said);
        Fixture f;
        QVERIFY(f.commandLineRun());
        f.model.dataCenter->workflowSettings.last().fileName = name;
        f.model.dataCenter->workflowSettings.last().location = folder.replace(QLatin1Char('@'), f.dir.path());
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        StderrCapture stderrText;
        window.setWorkflowAnalyzeStep();
        QCOMPARE(stderrText.text(), said.replace(QLatin1Char('@'), f.dir.path()));
        QCOMPARE(f.model.workflowState->stepStatus(), status);
        QVERIFY(boxes.texts.isEmpty());
        QVERIFY(QDir(f.dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    // A creation setting on the command line whose reference profile name leads out of
    // its folder: the preview profile is refused, the run ends with its error text and
    // shows no window, neither the builder's progress (which keeps a failure on show
    // for a person to close) nor a box.
    void commandLineCreationFailureShowsNoWindow()
    {
        Fixture f;
        QFile setting(f.setting);
        QVERIFY(setting.open(QIODevice::ReadOnly));
        QByteArray text = setting.readAll();
        setting.close();
        text.replace("<ToleranceScaling_General>",
                     "<ProfileCreation>1</ProfileCreation>\n  <RefProfile>..</RefProfile>\n"
                     "  <SourceParameters>1</SourceParameters>\n  "
                     "<ToleranceScaling_General>");
        QVERIFY(setting.open(QIODevice::WriteOnly | QIODevice::Truncate));
        setting.write(text);
        setting.close();
        f.model.commandLineMode = true;
        f.addRecord(QStringLiteral("Chart"), f.measurement);
        f.addRecord(QStringLiteral("AnalyzeSetting"), f.measurement, f.setting);
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        window.setWorkflowAnalyzeStep();
        QCOMPARE(f.model.dataCenter->analysisRule.referenceMode, QStringLiteral("Creation"));
        QCOMPARE(window.statusLabel->text(), QStringLiteral("Error calculating values."));
        QVERIFY(boxes.texts.isEmpty());
        for (QWidget *top : QApplication::allWidgets())
            QVERIFY2(!top->isVisible() || top->objectName() != QLatin1String("calculatingSimulatorWindow"),
                     qPrintable(top->objectName()));
        QVERIFY(!window.analysisRunning);
        QVERIFY(window.ui->mainTabwidget->isTabEnabled(1));
        window.ModuleCloseWindow();
    }

    // A workflow's measurement closed before it is complete asks whether to cancel, go
    // back or continue; on the command line nobody would answer, so it ends as Cancel.
    void commandLineCloseOfAnUnfinishedMeasurementAsksNothing()
    {
        Fixture f;
        QVERIFY(!f.measurement.isEmpty());
        f.model.commandLineMode = true;
        CQSVisualizeWindow window(&f.model);
        QVERIFY(window.OpenFile(f.dir.path() + QStringLiteral("/Proof/Proof.cdx"), 0));
        QVERIFY(f.model.dataCenter->measurement.measuredCount < qint32(f.model.dataCenter->chart.chartPatchCount));
        window.inWorkflow = true;
        f.model.workflowState->reportStepStatus(StepOutcome::Running);
        window.show();
        QSignalSpy closed(&window, &CQSVisualizeWindow::CloseModuleWindow);
        BoxCatcher boxes;
        QVERIFY(window.close());
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.model.workflowState->stepStatus(), 1);
    }

    // A missing record or file ends the step with its code and no dialog.
    void failuresSetTheStatus_data()
    {
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("chart");      // "Chart" source; "-" = no record
        QTest::addColumn<QString>("source");     // "AnalyzeSetting" source; "-" = no record
        QTest::addColumn<QString>("settingFile"); // "AnalyzeSetting" setting
        QTest::addColumn<QString>("measurementPath");
        QTest::addColumn<int>("status");
        QTest::newRow("no setting record") << false << "-" << "-" << "" << "$m" << -1;
        QTest::newRow("setting file missing") << false << "-" << "" << "$d/gone.as" << "$m" << -5;
        QTest::newRow("measurement missing") << false << "-" << "" << "$s" << "$d/gone.mdl" << -5;
        QTest::newRow("cli: no chart record") << true << "-" << "$m" << "$s" << "$m" << -1;
        QTest::newRow("cli: chart none") << true << "None" << "$m" << "$s" << "$m" << -1;
        QTest::newRow("cli: chart missing") << true << "$d/gone.cdx" << "$m" << "$s" << "$m" << -5;
        QTest::newRow("cli: source none") << true << "$m" << "none" << "$s" << "$m" << -1;
        QTest::newRow("cli: no source, nothing measured") << true << "$m" << "" << "$s" << "" << -1;
        QTest::newRow("cli: no source, the measured file gone") << true << "$m" << "" << "$s" << "$d/gone.qn2" << -1;
        QTest::newRow("cli: source missing") << true << "$m" << "$d/gone.mdl" << "$s" << "$m" << -5;
        QTest::newRow("cli: no setting record") << true << "$m" << "-" << "$s" << "$m" << -1;
    }
    void failuresSetTheStatus()
    {
        QFETCH(bool, commandLine);
        QFETCH(QString, chart);
        QFETCH(QString, source);
        QFETCH(QString, settingFile);
        QFETCH(QString, measurementPath);
        QFETCH(int, status);
        Fixture f;
        const auto expand = [&f](QString text) {
            return text.replace(QStringLiteral("$m"), f.measurement)
                .replace(QStringLiteral("$s"), f.setting)
                .replace(QStringLiteral("$d"), f.dir.path());
        };
        f.model.commandLineMode = commandLine;
        f.model.dataCenter->measurementFilePath = expand(measurementPath);
        if (chart != QLatin1String("-"))
            f.addRecord(QStringLiteral("Chart"), expand(chart));
        if (source != QLatin1String("-"))
            f.addRecord(QStringLiteral("AnalyzeSetting"), expand(source), expand(settingFile));
        f.model.workflowState->reportStepStatus(StepOutcome(7));
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        window.setWorkflowAnalyzeStep();
        QCOMPARE(f.model.workflowState->stepStatus(), status);
        QVERIFY(!window.analyzeResultsDialog);
        QVERIFY(!window.isVisible());
        QVERIFY(boxes.texts.isEmpty());
        // The engine closes the module after a failed step; the close must not turn the
        // failure into success.
        window.ModuleCloseWindow();
        QCOMPARE(f.model.workflowState->stepStatus(), status);
    }

    // The reference a workflow's analysis compares with is found as the check before an
    // unattended run finds it: the file the workflow names (--analyzereference) rather
    // than a shipped one of the same name, and the setting's own reference whatever
    // blanks an indented setting writes around its name. Rows: how the setting writes
    // its reference's name, the reference the workflow names ("$d" the fixture's
    // folder; it reads 10 L* lighter than the shipped one), the L* of the first
    // reference patch the analysis holds.
    void referenceFoundAsTheCheckFindsIt_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("given");
        QTest::addColumn<float>("lightness");
        QTest::newRow("the setting's own reference") << "reference.txt" << QString() << 50.0f;
        QTest::newRow("the reference the workflow names") << "reference.txt" << "$d/Own/reference.txt" << 60.0f;
        QTest::newRow("a name written on lines of its own") << "\n      reference.txt\n    " << QString() << 50.0f;
    }
    void referenceFoundAsTheCheckFindsIt()
    {
        QFETCH(QString, written);
        QFETCH(QString, given);
        QFETCH(float, lightness);
        Fixture f;
        QVERIFY(!f.measurement.isEmpty());
        QVERIFY(f.nameReference(written.toUtf8()));
        QFile shipped(QStringLiteral(QS_TEST_DATA "/reference.txt"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        // The shipped reference with every L* (the sixth field) 10 higher.
        QStringList lines = QString::fromUtf8(shipped.readAll()).split(QLatin1Char('\n'));
        bool inData = false;
        for (QString &line : lines) {
            inData = inData && line != QLatin1String("END_DATA");
            if (inData) {
                QStringList cells = line.split(QLatin1Char('\t'));
                cells[5] = QString::number(cells.at(5).toInt() + 10);
                line = cells.join(QLatin1Char('\t'));
            }
            inData = inData || line == QLatin1String("BEGIN_DATA");
        }
        const QByteArray lighter = lines.join(QLatin1Char('\n')).toUtf8();
        QVERIFY(QDir().mkpath(f.dir.path() + QStringLiteral("/Own")));
        QFile own(f.dir.path() + QStringLiteral("/Own/reference.txt"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        QCOMPARE(own.write(lighter), qint64(lighter.size()));
        own.close();

        f.addRecord(QStringLiteral("AnalyzeSetting"), QString(), f.setting);
        f.model.dataCenter->workflowSettings.last().sourceReference = QString(given).replace(QStringLiteral("$d"), f.dir.path());
        f.model.dataCenter->workflowRunning = true;
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        window.setWorkflowAnalyzeStep();
        QCOMPARE(f.model.workflowState->stepStatus(), 0);
        QVERIFY(window.analyzeResultsDialog);
        QCOMPARE(f.model.dataCenter->lab.value(2).value(0), lightness);
        window.ModuleCloseWindow();
    }

    // A setting whose reference is nowhere to be found analyses nothing: the step fails
    // as the command line's does, with no empty results dialog and no success.
    void analysisThatCannotRunFailsTheStep_data()
    {
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("window") << false;
        QTest::newRow("command line") << true;
    }
    void analysisThatCannotRunFailsTheStep()
    {
        QFETCH(bool, commandLine);
        Fixture f;
        QVERIFY(!f.measurement.isEmpty());
        QVERIFY(f.nameReference("gone.txt"));
        if (commandLine)
            QVERIFY(f.commandLineRun());
        else
            f.addRecord(QStringLiteral("AnalyzeSetting"), QString(), f.setting);
        f.model.dataCenter->workflowRunning = true;
        CQSVisualizeWindow window(&f.model);
        BoxCatcher boxes;
        StderrCapture said;
        window.setWorkflowAnalyzeStep();
        const QString stderrText = said.text();
        QCOMPARE(f.model.workflowState->stepStatus(), -1);
        QVERIFY(!window.analyzeResultsDialog);
        QCOMPARE(stderrText.contains(QStringLiteral("The analysis did not run")), commandLine);
        window.ModuleCloseWindow();
        QCOMPARE(f.model.workflowState->stepStatus(), -1);
    }

    // Closing the window ends a step as done, except one that has already failed.
    void closingKeepsAFailedStatus_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("measuring") << 1 << 0;
        QTest::newRow("done") << 0 << 0;
        QTest::newRow("record missing") << -1 << -1;
        QTest::newRow("file missing") << -5 << -5;
    }
    void closingKeepsAFailedStatus()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        QSignalSpy closed(&window, &CQSVisualizeWindow::CloseModuleWindow);
        f.model.workflowState->reportStepStatus(StepOutcome(before));
        window.ModuleCloseWindow();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(f.model.workflowState->stepStatus(), after);
    }

    // The i1Pro kinds: a condition the instrument did not measure is warned about, the
    // results still show and the step counts as done.
    void conditionWarning_data()
    {
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("warned");
        QTest::newRow("i1Pro 2, M2") << 9 << 2 << false;
        QTest::newRow("i1Pro UVcut, M1") << 8 << 1 << true;
        QTest::newRow("i1Pro UVcut, M2") << 8 << 2 << false;
        QTest::newRow("i1Pro, M1") << 7 << 1 << true;
        QTest::newRow("other instrument, M1") << 1 << 1 << false;
    }
    void conditionWarning()
    {
        QFETCH(int, deviceType);
        QFETCH(int, condition);
        QFETCH(bool, warned);
        Fixture f(deviceType);
        f.addRecord(QStringLiteral("AnalyzeSetting"), QString(), f.setting);
        CQSVisualizeWindow window(&f.model);
        QComboBox *conditions = window.ui->measCondAnalyzeComboBox;
        if (conditions->count() < 3) {
            conditions->clear();
            conditions->addItems({QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")});
        }
        // The setting names no condition: the one chosen before stays.
        connect(conditions, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [conditions, condition](int i) {
            if (i != condition)
                conditions->setCurrentIndex(condition);
        });
        conditions->setCurrentIndex(condition);
        BoxCatcher boxes;
        window.setWorkflowAnalyzeStep();
        QCOMPARE(boxes.texts.contains(QLatin1String(kConditionWarning)), warned);
        QCOMPARE(f.model.workflowState->stepStatus(), 0);
        QVERIFY(window.analyzeResultsDialog);
        QVERIFY(window.analyzeResultsDialog->isVisible());
        window.ModuleCloseWindow();
    }
};

QTEST_MAIN(TestWorkflowAnalyze)
#include "tst_workflowanalyze.moc"
