// A workflow's Measure step in the running program: the script offers the chart to
// measure (a chart file, a chart folder or a chart catalogue), the person presses Next,
// connects and calibrates the instrument and presses Next again; the data window opens
// the chart and the measurement waits for the simulated person, who measures it to
// the end. The saved measurement lies beside the chart under the script's name and
// the workflow goes on to its last page.
#include "../instrumentroad.h"

#include "platform/instruments/simbench.h"
#include "platform/instruments/simperson.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QTimer>

using namespace instrumentroad;

namespace {

constexpr int kSheets = 2;
constexpr int kRows = 2;
constexpr int kColumns = 3;
constexpr int kPatches = kSheets * kRows * kColumns;
const QString kSaved = QStringLiteral("Measured.qn2");

QByteArray script(const QString &source)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
               "<Header><Application>QUORINtools</Application><Version>1.0</Version></Header>\n"
               "<Workflowscript><Info><EN><Name>Measure a chart</Name></EN></Info><Workflow>"
               "<Numsteps>4</Numsteps>"
               "<Step><Name>Chart</Name><DialogType>Radio</DialogType><Definition>Chart</Definition>"
               "<Default>0</Default><Selection>Road</Selection><EN><Steptext>Chart</Steptext>"
               "<Text>The road chart</Text></EN></Step>"
               "<Step><Name>Device</Name><Type>Module</Type><Module>Device</Module>"
               "<EN><Steptext>Instrument</Steptext></EN></Step>"
               "<Step><Name>Measure</Name><Type>Module</Type><Module>Measure</Module>"
               "<EN><Steptext>Measure</Steptext></EN></Step>"
               "<Step><Name>Done</Name><DialogType>Text</DialogType><EN><Steptext>Done</Steptext></EN></Step>"
               "</Workflow></Workflowscript>\n"
               "<Selections><Selection><Definition>Chart</Definition><Name>Road</Name>"
               "<Source>%1</Source><FileName>%2</FileName></Selection></Selections>\n</Data>\n")
        .arg(source.toHtmlEscaped(), kSaved)
        .toUtf8();
}

// A catalogue whose one entry serves both instrument families and names `chartFile`.
QByteArray catalogue(const QString &chartFile)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Data><InstrumentCount>1</InstrumentCount>"
                          "<Instrument_0><Instruments>QUORIN-3, QUORIN-6</Instruments><LayoutCount>1</LayoutCount>"
                          "<EN><InstrumentName>Road</InstrumentName></EN></Instrument_0>"
                          "<Instrument_0_Layout_0><SizeCount>1</SizeCount><EN><LayoutName>Road</LayoutName></EN>"
                          "</Instrument_0_Layout_0><Instrument_0_Layout_0_Size_0><ChartFile>%1</ChartFile>"
                          "<EN><SizeName>A4</SizeName></EN></Instrument_0_Layout_0_Size_0></Data>\n")
        .arg(chartFile)
        .toUtf8();
}

} // namespace

class TestWorkflowMeasure : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        instrumentroad::startAsANewcomer("quorin3=1,tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }

    void measureStep_data();
    void measureStep();
};

void TestWorkflowMeasure::measureStep_data()
{
    QTest::addColumn<QString>("instrument");
    // The chart's folder below the data folder and the source the script names in it.
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("status");
    const QString q3 = QStringLiteral("QUORIN-3");
    const QString tz6 = QStringLiteral("QUORIN-6 (TZ-6)");
    QTest::newRow("chart file") << q3 << "Single/Road.cdx" << 0;
    QTest::newRow("chart folder") << q3 << "Single" << 0;
    QTest::newRow("catalogue") << q3 << "Catalogue/Road.cds" << 0;
    QTest::newRow("catalogue's folder") << q3 << "Catalogue" << 0;
    QTest::newRow("chart reader, chart folder") << tz6 << "Single" << 0;
    QTest::newRow("missing chart") << q3 << "Single/Missing.cdx" << -5;
}

void TestWorkflowMeasure::measureStep()
{
    QFETCH(QString, instrument);
    QFETCH(QString, source);
    QFETCH(int, status);
    Program program;
    QVERIFY(program.start({}));
    CModel *model = program.model.get();
    const QString data = program.measureFolder();
    QVERIFY(QDir().mkpath(data + QStringLiteral("/Single")) && QDir().mkpath(data + QStringLiteral("/Catalogue")));
    const ChartDefinition road = chart(QStringLiteral("Road"), kSheets, kRows, kColumns);
    QCOMPARE(model->dataCenter->writeChartDefinition(data + QStringLiteral("/Single/Road.cdx"), road), 0);
    // The catalogue's folder holds another chart too; the catalogue names the road.
    QCOMPARE(model->dataCenter->writeChartDefinition(data + QStringLiteral("/Catalogue/Road.cdx"), road), 0);
    QCOMPARE(model->dataCenter->writeChartDefinition(data + QStringLiteral("/Catalogue/Other.cdx"),
                                                     chart(QStringLiteral("Other"), 1, 1, 2)),
             0);
    QVERIFY(writeFile(data + QStringLiteral("/Catalogue/Road.cds"), catalogue(QStringLiteral("Road.cdx"))));
    const QString scriptFile = program.work + QStringLiteral("/Command/Workflow/Measure.ws");
    QVERIFY(writeFile(scriptFile, script(data + QLatin1Char('/') + source)));
    const QString folder = QFileInfo(data + QLatin1Char('/') + source).isDir()
                               ? data + QLatin1Char('/') + source
                               : QFileInfo(data + QLatin1Char('/') + source).absolutePath();

    QStringList boxes;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->done(QMessageBox::Cancel);
        }
    });
    watch.start(20);

    CQSWorkflow *workflow = model->workflow;
    QCOMPARE(workflow->CreateModuleWindow(), 0);
    workflow->runScript(scriptFile);
    QPointer<CQSWorkflowWindow> window = workflow->windowWidget();
    QVERIFY(window);
    QCOMPARE(workflow->errorCode, 0);
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("runPushButton")), Qt::LeftButton);
    QCOMPARE(workflow->currentIndex, 1);
    QPointer<CQSMeasureWindow> measure = program.measureWindow();
    QVERIFY(measure && measure->isVisible());
    QVERIFY(connectInstrument(measure, instrument));
    QVERIFY(calibrate(measure, instrument));

    // What the data window shows when the first patch arrives, before it takes it in.
    int stateAtFirstPatch = -1;
    QString buttonAtFirstPatch;
    connect(measure, &CQSMeasureWindow::notifyMeasurement, this, [&] {
        CQSVisualizeWindow *w = program.dataWindow();
        if (stateAtFirstPatch < 0 && w) {
            stateAtFirstPatch = int(w->measureState);
            buttonAtFirstPatch = w->findChild<QPushButton *>(QStringLiteral("newPushButton"))->text();
        }
    });
    auto *next = measure->findChild<QPushButton *>(QStringLiteral("okPushButton"));
    QCOMPARE(next->text(), QStringLiteral("Next  >"));
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(workflow->currentIndex, 2);
    QPointer<CQSVisualizeWindow> dataWindow = program.dataWindow();
    QVERIFY(dataWindow);

    if (status < 0) {
        QCOMPARE(workflow->stepStatus(), status);
        QVERIFY(dataWindow->isVisible());
        // The person at the instrument has looked long enough to have measured (past
        // the pace, and a look to spare) and has measured nothing: no patch is coming.
        const int looks = simbench::quorin3PersonLooks();
        const int readings = simbench::quorin3PersonReadings();
        QTRY_VERIFY_WITH_TIMEOUT(simbench::quorin3PersonLooks() >= looks + 3 + simperson::paceMs() / 20, 20000);
        QCOMPARE(simbench::quorin3PersonReadings(), readings);
        QCOMPARE(workflow->currentIndex, 2);
        QCOMPARE(stateAtFirstPatch, -1);
        QVERIFY(QDir(folder).entryList({QStringLiteral("*.qn2")}).isEmpty());
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1String(" | "))));
        // The person closes the empty data window: the workflow ends and says why.
        dataWindow->close();
        QTRY_COMPARE(boxes, QStringList{QStringLiteral("The workflow stopped: a file it names is missing or cannot be loaded.")});
        QVERIFY(!workflow->window);
        return;
    }

    // The measurement started with the step; the person measures to the end, the
    // window closes and the workflow reaches its last page.
    QCOMPARE(workflow->stepStatus(), 1);
    QVERIFY(dataWindow->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(workflow->currentIndex, 3, 60000);
    QCOMPARE(workflow->stepStatus(), status);
    QTRY_VERIFY(!dataWindow);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1String(" | "))));
    if (instrument == QLatin1String("QUORIN-3")) {
        QCOMPARE(stateAtFirstPatch, 1);
        QCOMPARE(buttonAtFirstPatch, QStringLiteral("Stop"));
    }
    const QString saved = folder + QLatin1Char('/') + kSaved;
    QVERIFY2(QFileInfo::exists(saved), qPrintable(QDir(folder).entryList().join(QLatin1String(", "))));
    QCOMPARE(measuredIn(saved), kPatches);
}

QTEST_MAIN(TestWorkflowMeasure)
#include "tst_workflowmeasure.moc"
