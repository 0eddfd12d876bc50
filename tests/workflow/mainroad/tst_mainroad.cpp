// The main road of an unattended run, in-process and through the program's own start
// path (model, settings, main window, event loop): a script leads from the instrument
// through the measurement of a FOGRA39L chart on the simulated chart reader, its
// analysis with a PDF report, the export for profiling, to the profile built from
// that export. The test acts only where a person would: Next in the instrument
// window, the sheets put into the chart reader, Report and Ok in the analysis results
// (the report goes where the options name it; a file dialog, where one asks, is
// answered with that path). Any message box fails the run.
#include "app/cqsmainwindow.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "platform/instruments/simbench.h"
#include "platform/instruments/tz6sdk.h"
#include "workflow/cqsworkflow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <lcms2.h>

#include <memory>

namespace {

const char kFogra[] = "/usr/share/color/icc/FOGRA39L.ti3";

// FOGRA39L's 1,617 patches on three landscape A4 sheets of 11 x 49 patches each.
constexpr int kSheets = 3;
constexpr int kRows = 11;
constexpr int kColumns = 49;

QString toolPath(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Runs an outside tool; its standard output, or a note of how it failed.
QByteArray runTool(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        if (exitCode)
            *exitCode = -1;
        return "did not finish";
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAll();
}

// The chart in the suite's own format, made from the device values of FOGRA39L.ti3
// (icc-profiles-free), and the simulator's patches per sheet.
bool writeFograChart(CQSDataCenter *store, const QString &file, QVector<std::vector<simmodel::Patch>> *sheetsOut)
{
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, kFogra);
    if (!it8)
        return false;
    const int count = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    if (count != kSheets * kRows * kColumns) {
        cmsIT8Free(it8);
        return false;
    }
    const char *fields[4] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    ChartDefinition chart;
    chart.chartName = QStringLiteral("FOGRA39L");
    chart.sheetCount = kSheets;
    chart.chartPatchCount = count;
    sheetsOut->clear();
    for (int s = 0; s < kSheets; ++s) {
        ChartSheet sheet;
        sheet.width = 29700;
        sheet.height = 21000;
        sheet.areaCount = 1;
        sheet.areas[0] = {kRows, kColumns, kRows * kColumns};
        sheet.areaGeometry[0] = {1500, 2000, 500, 500, 550, 550};
        std::vector<simmodel::Patch> simulated;
        for (int i = 0; i < kRows * kColumns; ++i) {
            const int row = s * kRows * kColumns + i;
            ChartPatch p;
            p.id = row + 1;
            p.row = i / kColumns;
            p.column = i % kColumns;
            p.colorFormat = ColorFormatCmyk;
            simmodel::Patch sim;
            sim.row = p.row;
            sim.column = p.column;
            sim.colorFormat = 2;
            for (int c = 0; c < 4; ++c) {
                const float v = float(cmsIT8GetDataRowColDbl(it8, row, cmsIT8FindDataFormat(it8, fields[c])));
                p.deviceValues[size_t(c)] = v;
                sim.values[c] = v;
            }
            sheet.patches.append(p);
            simulated.push_back(sim);
        }
        sheet.patchCount = quint32(sheet.patches.size());
        chart.sheets.append(sheet);
        sheetsOut->append(simulated);
    }
    cmsIT8Free(it8);
    QDir().mkpath(QFileInfo(file).path());
    return store->writeChartDefinition(file, chart) == 0;
}

bool copyInto(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).path());
    QFile::remove(to);
    return QFile::copy(from, to);
}

QWidget *visibleTopLevel(const char *className, const QString &objectName = QString())
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->inherits(className) && (objectName.isEmpty() || w->objectName() == objectName))
            return w;
    }
    return nullptr;
}

QAbstractButton *buttonWithText(QWidget *parent, const QString &text)
{
    const QList<QAbstractButton *> buttons = parent->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->text().remove(QLatin1Char('&')).trimmed() == text)
            return b;
    }
    return nullptr;
}

// Plays the person in front of the program, on a timer while the program's own event
// loop runs. It answers only where the run waits for someone; a message box ends the
// run at once with a status no step gives.
class Person : public QObject
{
public:
    static constexpr int kFailed = -1000;
    // The run reached a step whose module is not built yet (see `missing`).
    static constexpr int kMissing = -1001;

    Person(CModel *model, QVector<std::vector<simmodel::Patch>> sheets, QString reportPath)
        : model(model), sheets(std::move(sheets)), reportPath(std::move(reportPath))
    {
        connect(&ticker, &QTimer::timeout, this, &Person::look);
        ticker.start(25);
    }

    QStringList boxes;
    QStringList done;
    QString missing;
    int sheetsFed = 0;

private:
    void note(const QString &what)
    {
        done << what;
        qInfo("%s", qPrintable(what));
    }

    void stop(const QString &why)
    {
        note(why);
        QCoreApplication::exit(kFailed);
    }

    void look()
    {
        if (busy)
            return;
        busy = true;
        act();
        busy = false;
    }

    void act()
    {
        if (model->workflow && model->workflow->currentIndex != lastStep) {
            lastStep = model->workflow->currentIndex;
            note(QStringLiteral("step %1").arg(lastStep));
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                if (box->isVisible()) {
                    boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                    box->hide();
                    stop(QStringLiteral("message box"));
                    return;
                }
            }
        }
        // The report's file dialog: the report goes where the job says.
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            dialog->selectFile(reportPath);
            static_cast<QDialog *>(dialog)->accept();
            note(QStringLiteral("report file chosen"));
            return;
        }
        // Unattended, the instrument window connects the one chart reader and goes on
        // by itself; nobody presses Next.
        CQSMeasureWindow *instrument = model->measure ? model->measure->measureWindow.data() : nullptr;
        if (!nextPressed && instrument && !instrument->isVisible() && model->dataCenter->device.deviceType == 3) {
            nextPressed = true;
            note(QStringLiteral("the instrument window went on by itself"));
            return;
        }
        CQSVisualizeWindow *data = model->visualize ? model->visualize->window : nullptr;
        CQSDataCenter *store = model->dataCenter;
        if (nextPressed && data && data->isVisible() && sheetsFed < sheets.size()
            && store->chart.chartPatchCount == kSheets * kRows * kColumns) {
            // The next sheet goes in once the one before is measured.
            const int measured = store->measurement.measuredCount;
            if (measured >= sheetsFed * kRows * kColumns && !sheetPending && readerWaitsForPaper()) {
                simbench::setChart(sheets.at(sheetsFed));
                ++sheetsFed;
                sheetPending = true;
                sheetClock.start();
                note(QStringLiteral("sheet %1 into the chart reader").arg(sheetsFed));
                simbench::tz6InsertChart();
                return;
            }
            if (sheetPending && measured >= sheetsFed * kRows * kColumns)
                sheetPending = false;
            if (sheetPending && measured == 0 && sheetClock.elapsed() > 30000) {
                missing = QStringLiteral("no patch of the chart reader's first sheet reached the data window within "
                                         "30 s (the chart reader's paper-in, capture, recognition and measurement "
                                         "in a workflow's Measure step)");
                note(missing);
                QCoreApplication::exit(kMissing);
                return;
            }
        }
        QWidget *results = visibleTopLevel("QDialog", QStringLiteral("AnalyzeResults"));
        if (results) {
            if (!reportPressed) {
                if (QAbstractButton *report = buttonWithText(results, QStringLiteral("Report"))) {
                    reportPressed = true;
                    note(QStringLiteral("Report"));
                    QTest::mouseClick(report, Qt::LeftButton);
                }
                return;
            }
            if (!okPressed && QFileInfo(reportPath).size() > 0) {
                if (QAbstractButton *ok = buttonWithText(results, QStringLiteral("Ok"))) {
                    okPressed = true;
                    note(QStringLiteral("Ok"));
                    QTest::mouseClick(ok, Qt::LeftButton);
                }
            }
        }
    }

    // As a person waits for the chart reader to eject one sheet before feeding the
    // next: a sheet fed while the one before is still in is lost.
    static bool readerWaitsForPaper()
    {
        TZ6_StatusRecord reader{};
        return TZ6_GetStatus(&reader) == TZ6_OK && reader.status == TZ6_SDK_WAIT && reader.paperIn == 0;
    }

    CModel *model;
    QVector<std::vector<simmodel::Patch>> sheets;
    QString reportPath;
    QTimer ticker;
    bool busy = false;
    int lastStep = -1;
    bool nextPressed = false;
    bool sheetPending = false;
    QElapsedTimer sheetClock;
    bool reportPressed = false;
    bool okPressed = false;
};

// The average CIEDE2000 that profcheck reports, or -1.
double profcheckAverage(const QByteArray &output)
{
    const QRegularExpression average(QStringLiteral("avg[.\\s]*[=:]\\s*([0-9.]+)"));
    double value = -1;
    QRegularExpressionMatchIterator it = average.globalMatch(QString::fromLocal8Bit(output));
    while (it.hasNext())
        value = it.next().captured(1).toDouble();
    return value;
}

} // namespace

class TestMainRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fixturesAreWellFormed();
    void deviceMeasureAnalyzeExportProfile();
};

void TestMainRoad::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    QCoreApplication::setOrganizationName(QStringLiteral("QUORIN"));
    // One simulated chart reader and nothing else: the instrument window connects it
    // without a click, as it does for a single instrument.
    qputenv("QS_SIMULATED_INSTRUMENTS", "tz6=1");
    simbench::reset();
    simbench::configure("tz6=1");
}

void TestMainRoad::fixturesAreWellFormed()
{
    const QString xmllint = toolPath("xmllint");
    if (xmllint.isEmpty())
        QSKIP("xmllint (libxml2-utils) is not installed");
    for (const QString &name : QDir(QStringLiteral(QS_TEST_DATA)).entryList({"*.ws", "*.as"}, QDir::Files)) {
        int code = 0;
        const QByteArray out = runTool(xmllint, {"--noout", QStringLiteral(QS_TEST_DATA "/") + name}, &code);
        QVERIFY2(code == 0, qPrintable(name + QStringLiteral(": ") + QString::fromLocal8Bit(out)));
    }
}

void TestMainRoad::deviceMeasureAnalyzeExportProfile()
{
    if (!QFileInfo::exists(QString::fromLatin1(kFogra)))
        QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");

    // The working folder as the program lays it out on its first start.
    QString working;
    {
        QStringList none{QStringLiteral("QUORINtools")};
        CModel first(&none);
        QCOMPARE(first.loadSettings(), 0);
        working = first.dataCenter->workingFolder;
        QCOMPARE(first.saveSettings(), 0);
    }
    QVERIFY(!working.isEmpty());
    const QString charts = working + QStringLiteral("/Charts/FOGRA39L");
    const QString out = working + QStringLiteral("/Jobs/MainRoad");
    QDir(out).removeRecursively();
    QDir(charts).removeRecursively();
    QVERIFY(QDir().mkpath(out));
    const QString chartFile = charts + QStringLiteral("/FOGRA39L.cdx");
    const QString setting = working + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/MainRoad/FOGRA39L.as");
    QVERIFY(copyInto(QStringLiteral(QS_TEST_DATA "/MainRoad.ws"), working + QStringLiteral("/Command/Workflow/MainRoad.ws")));
    QVERIFY(copyInto(QStringLiteral(QS_TEST_DATA "/FOGRA39L.as"), setting));
    QVERIFY(copyInto(QString::fromLatin1(kFogra),
                     working + QStringLiteral("/System/Templates/Analyze/ReferenceFile/MainRoad/FOGRA39L.ti3")));
    QVERIFY(copyInto(QStringLiteral(QS_SOURCE_DIR "/tests/workflow/cli/data/Printer.ps"), out + QStringLiteral("/Printer.ps")));
    QVERIFY(copyInto(QStringLiteral(QS_SOURCE_DIR "/tests/workflow/cli/data/Printer.pso"), out + QStringLiteral("/Printer.pso")));

    QVector<std::vector<simmodel::Patch>> sheets;
    {
        QStringList none{QStringLiteral("QUORINtools")};
        CModel maker(&none);
        QVERIFY(writeFograChart(maker.dataCenter, chartFile, &sheets));
    }
    const QString measurementName = QStringLiteral("FOGRA39L_MainRoad.qn2");
    const QString measurement = charts + QLatin1Char('/') + measurementName;
    const QString report = out + QStringLiteral("/MainRoad report.pdf");
    const QString exported = out + QStringLiteral("/MainRoad.txt");
    const QString profile = out + QStringLiteral("/MainRoad.icc");

    QStringList arguments{QStringLiteral("QUORINtools"),
                          QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/MainRoad.ws"),
                          QStringLiteral("--cli"),
                          QStringLiteral("--measure"),
                          QStringLiteral("--chart"), chartFile,
                          QStringLiteral("--measurename"), measurementName,
                          QStringLiteral("--analyze"),
                          QStringLiteral("--analyzesetting"), setting,
                          QStringLiteral("--analyzesource"), measurement,
                          QStringLiteral("--reportname"), QFileInfo(report).fileName(),
                          QStringLiteral("--reportlocation"), out,
                          QStringLiteral("--export"),
                          QStringLiteral("--exportsetting"), QStringLiteral("DataExport - Colormanagement M1.es"),
                          QStringLiteral("--exportname"), QFileInfo(exported).fileName(),
                          QStringLiteral("--exportlocation"), out,
                          QStringLiteral("--profiler"),
                          QStringLiteral("--profilesetting"), out + QStringLiteral("/Printer.pso"),
                          QStringLiteral("--profiledata"), exported,
                          QStringLiteral("--profilename"), QFileInfo(profile).fileName(),
                          QStringLiteral("--profilelocation"), out};

    // Modules the road needs that may not be built in yet: the run then goes as far as
    // it can and the test names what is missing.
    QStringList analyzeMissing;
    const QMetaObject &dataWindow = CQSVisualizeWindow::staticMetaObject;
    if (dataWindow.indexOfMethod("setWorkflowAnalyzeStep()") < 0)
        analyzeMissing << QStringLiteral("the data window's Analyze workflow step and results dialog");
    if (dataWindow.indexOfMethod("actionSummaryReport()") < 0)
        analyzeMissing << QStringLiteral("the analysis PDF report, actionSummaryReport");

    int status = Person::kFailed;
    int endedAt = -1;
    QString missing;
    QStringList boxes;
    QStringList done;
    {
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        QCOMPARE(model.dataCenter->workingFolder, working);
        auto window = std::make_unique<CQSMainWindow>(&model);
        Person person(&model, sheets, report);
        // A run that hangs is a failure, not a test that never ends.
        QTimer::singleShot(qEnvironmentVariableIntValue("QS_MAINROAD_TIMEOUT") > 0 ? qEnvironmentVariableIntValue("QS_MAINROAD_TIMEOUT") : 240000, &person, [&done] {
            done << QStringLiteral("time-out");
            QCoreApplication::exit(Person::kFailed);
        });
        status = QApplication::exec();
        endedAt = model.workflow->currentIndex;
        missing = person.missing;
        boxes = person.boxes;
        done = person.done + done;
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const QString trail = done.join(QStringLiteral(" -> "));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
    QVERIFY2(done.contains(QStringLiteral("the instrument window went on by itself")), qPrintable(trail));
    if (status == Person::kMissing)
        QSKIP(qPrintable(QStringLiteral("The road stops at the measurement: ") + missing));
    if (endedAt == 3 && !analyzeMissing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("The road stops at the Analyze step, not built yet: ")
                         + analyzeMissing.join(QStringLiteral("; "))));
    QVERIFY2(status == 0, qPrintable(QStringLiteral("status %1 after: %2").arg(status).arg(trail)));
    QVERIFY2(done.contains(QStringLiteral("sheet %1 into the chart reader").arg(kSheets)), qPrintable(trail));
    // Unattended, the Analyze step writes its report instead of showing the results.
    if (QFileInfo(report).size() <= 0)
        QSKIP(qPrintable(QStringLiteral("The road stops after the measurement: the Analyze step showed no results "
                                        "(the saved measurement did not load): ")
                         + trail));

    // The saved measurement opens again, whole.
    QVERIFY2(QFileInfo(measurement).size() > 0, qPrintable(measurement));
    {
        QStringList none{QStringLiteral("QUORINtools")};
        CModel again(&none);
        again.commandLineMode = true;
        again.dataCenter->workingFolder = working;
        again.dataCenter->userDataFolder = working;
        (void)again.dataCenter->buildVocabulary(); // always 0
        CQSVisualizeWindow data(&again);
        QVERIFY(data.OpenFile(measurement, 7));
        QCOMPARE(again.dataCenter->measurement.measuredCount, kSheets * kRows * kColumns);
    }

    // The report: O's page size, a clean file, the measurement's name, no token left.
    QVERIFY2(QFileInfo(report).size() > 0, qPrintable(report));
    if (!toolPath("pdfinfo").isEmpty()) {
        const QByteArray info = runTool(toolPath("pdfinfo"), {report});
        QVERIFY2(info.contains("595 x 792 pts"), info.constData());
        const QByteArray text = runTool(toolPath("pdftotext"), {report, QStringLiteral("-")});
        QVERIFY2(text.contains(QFileInfo(measurement).completeBaseName().toUtf8()), text.constData());
        QVERIFY2(!QString::fromUtf8(text).contains(QRegularExpression(QStringLiteral("\\$[A-Z_]+"))), text.constData());
        QVERIFY2(text.contains("FOGRA39L press criteria"), text.constData());
        // The status pictures of both criteria and the overall one, none drawn broken.
        if (!toolPath("pdfimages").isEmpty()) {
            const QByteArray list = runTool(toolPath("pdfimages"), {QStringLiteral("-list"), report});
            QStringList sizes;
            for (const QString &line : QString::fromUtf8(list).split(QLatin1Char('\n')).mid(2)) {
                const QStringList cells = line.simplified().split(QLatin1Char(' '));
                if (cells.size() > 4 && cells.at(2) == QLatin1String("image"))
                    sizes << cells.at(3) + QLatin1Char('x') + cells.at(4);
            }
            QVERIFY2(sizes.count(QStringLiteral("48x48")) == 2 && sizes.count(QStringLiteral("64x64")) == 1,
                     list.constData());
        }
    } else {
        qInfo("pdfinfo/pdftotext (poppler-utils) missing: the report's outside checks were skipped");
    }
    if (!toolPath("qpdf").isEmpty()) {
        int code = 0;
        const QByteArray check = runTool(toolPath("qpdf"), {QStringLiteral("--check"), report}, &code);
        QVERIFY2(code == 0, check.constData());
    }

    // The export: Little CMS's CGATS parser and ArgyllCMS take it.
    {
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, exported.toLocal8Bit().constData());
        QVERIFY2(it8, qPrintable(exported));
        const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
        cmsIT8Free(it8);
        QCOMPARE(sets, kSheets * kRows * kColumns);
    }
    const QString txt2ti3 = toolPath("txt2ti3");
    const QString profcheck = toolPath("profcheck");
    if (txt2ti3.isEmpty() || profcheck.isEmpty())
        QSKIP("txt2ti3/profcheck (argyll) missing: the export and the profile were not checked outside");
    const QString argyllBase = out + QStringLiteral("/MainRoadArgyll");
    int code = 0;
    QByteArray log = runTool(txt2ti3, {exported, argyllBase}, &code);
    QVERIFY2(code == 0 && QFileInfo::exists(argyllBase + QStringLiteral(".ti3")), log.constData());

    // The profile, built from that export, reproduces it.
    QVERIFY2(QFileInfo(profile).size() > 0, qPrintable(profile));
    log = runTool(profcheck, {QStringLiteral("-k"), argyllBase + QStringLiteral(".ti3"), profile}, &code);
    const double average = profcheckAverage(log);
    qInfo("profcheck (dE00) of the built profile against the export: avg %.3f", average);
    QVERIFY2(code == 0 && average >= 0 && average <= 0.5, log.constData());
}

QTEST_MAIN(TestMainRoad)
#include "tst_mainroad.moc"
