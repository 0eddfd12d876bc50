// The workflow engine: script loader, Next / Back / Jump, records, command-line
// options and the module steps that need no other module.
#include "../workflowfixture.h"
#include "ui_workflowwindow.h"

#include "colour/cqsanalyze.h"
#include "core/untrustedarguments.h"

#include <QGraphicsScene>
#include <QLineEdit>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QSignalSpy>
#include <QTextCodec>
#include <QtTest>

namespace {

// Turns the negative index of an unknown name into null, so a test can check that a record is
// absent as well as what it holds. The pointer leads into the store's own list, where a later
// append or removal may move the records; fetch it again after each step instead of keeping it.
const WorkflowSetting *findRecord(CModel &model, const QString &name)
{
    const int at = model.workflow->indexOfSetting(name);
    return at < 0 ? nullptr : &model.dataCenter->workflowSettings.at(at);
}

// The parameters come in another order than the markers: `between` fills %2, the gap between the
// definition and the choice. By default that gap is a line break with an indent, so the reader
// meets white space there; choiceNameAfterComment passes a comment or nothing instead.
QString selection(const QString &definition, const QString &choice, const QString &fields,
                  const QString &between = QStringLiteral("\n  "))
{
    // One arg() call with four strings fills the markers in a single pass, so a percent sign
    // inside a field is not taken for another marker.
    return QStringLiteral("<Selection><Definition>%1</Definition>%2<Choice>%3</Choice>%4</Selection>\n")
        .arg(definition, between, choice, fields);
}

// An analysis setting with one reference and `criteria` criteria, named `name`.
QByteArray analysisSetting(const QString &name, const QString &reference, int criteria)
{
    QString body;
    // Criterion n is named Cn and gets the tolerance n, so 3 criteria give C1, C2 and C3 with 1, 2
    // and 3. Settings with different counts therefore differ in names and tolerances too, which
    // lets checkLeavesTheStore see when one rule has replaced the other.
    for (int n = 1; n <= criteria; ++n)
        body += QStringLiteral("<Criterion_%1><EN><Name>C%1</Name></EN><StatusSystem>S</StatusSystem>"
                               "<Calculation_1>avg deltaE76</Calculation_1><StatusCount>2</StatusCount>"
                               "<Tolerance_1>%1</Tolerance_1></Criterion_%1>")
                    .arg(n);
    // The arg() calls fill the markers from the lowest number up: name and reference take %1 and
    // %2 together, the count then takes %3 and the criteria %4. Changing the order of the calls
    // would put the values into the wrong elements.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
                          "<Header><Application>QUORINtools</Application><Version>1.0</Version></Header>\n"
                          "<AnalysisRule><EN><Name>%1</Name></EN></AnalysisRule><ReferenceCount>1</ReferenceCount>"
                          "<Reference_1><ReferenceType>File</ReferenceType><ReferenceFile>%2</ReferenceFile>"
                          "<ReferenceFile_StorageLocation>Data</ReferenceFile_StorageLocation></Reference_1>"
                          "<CriteriaCount>%3</CriteriaCount><StatusOverallCount>0</StatusOverallCount>"
                          "<ToleranceScaling_General>100</ToleranceScaling_General>%4"
                          "<S><Name>ok</Name><Name>bad</Name>"
                          "<StatusValue>0</StatusValue><StatusValue>1</StatusValue></S>\n</Data>\n")
        .arg(name, reference)
        .arg(criteria)
        .arg(body)
        .toUtf8();
}

// Every field of a rule that a setting fills, as text, so that two rules compare whole.
QStringList ruleFields(const AnalysisRule &r)
{
    // The plain fields come first, in a fixed order, so that a failing comparison points to the
    // same index for the same field on both sides.
    QStringList fields{r.name, r.referenceMode, r.referenceProfile, r.sourceMode, QString::number(r.referenceCount),
                       r.criteriaListFileName, r.criteriaListName, r.toleranceScaling, QString::number(r.criteriaCount),
                       QString::number(r.criteriaCountListed), QString::number(r.statusOverallCount), r.legend,
                       r.labelReport, r.fullReport, r.lab2DSettingName, r.linSettingName};
    // Each list is preceded by its size, so that an entry cannot slip from one list to the next
    // unseen: {a} and {b, c} give 1, a, 2, b, c, while {a, b} and {c} give 2, a, b, 1, c.
    for (const QStringList &list : {r.referenceTypes, r.referenceFiles, r.referenceCreationHints,
                                    r.referenceStorageLocations, r.columnOrder, r.columnWidths, r.dataFormat,
                                    r.filtering, r.sorting})
        fields << QString::number(list.size()) << list;
    for (const QVector<AnalysisCriterion> &criteria : {r.criteria, r.overallCriteria}) {
        fields << QString::number(criteria.size());
        for (const AnalysisCriterion &c : criteria) {
            // Tolerances go through QString::number with its default of six significant digits, so
            // two values that differ only beyond that compare as equal.
            fields << c.name << c.reference << c.type << c.calculation << c.statusSystem << QString::number(c.statusCount);
            for (float tolerance : c.tolerances)
                fields << QString::number(tolerance);
        }
    }
    // A status system enters the comparison by its name, with the number of systems in front.
    for (const QVector<StatusSystem> &systems : {r.statusSystems, r.overallStatusSystems}) {
        fields << QString::number(systems.size());
        for (const StatusSystem &s : systems)
            fields << s.name;
    }
    return fields;
}

} // namespace

// Declared ahead because commandLineStatuses uses it before its definition further down. The
// default for `count` stands here and must not be repeated at the definition, which C++ rejects.
static QByteArray catalogueFile(int instruments, int layouts, int sizes, const QString &count = QString());

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. Every test builds its own WorkflowFixture, so
// model, workflow and working folder are not carried from one to the next. The exception is the
// process-wide switch set by setArgumentsUntrusted, which the tests put back themselves.
class tst_Workflow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test. Test mode moves the writable settings and data locations of
    // QStandardPaths to separate folders, so that the tests do not touch those of the person
    // running them.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loader_data();
    void loader();
    void malformedScripts_data();
    void malformedScripts();
    void missingScriptIsNamedAsMissing();
    void scriptEncodings_data();
    void scriptEncodings();
    void surplusSteps();
    void variables();
    void trail_data();
    void trail();

    void nextBackAndJump();
    void jumpToUnknownName();
    void debugPage();
    void lastPageStoresAnswer();
    void singleChoicePassedBothWays();
    void editTextComesBack();
    void outputFileSplitsPath();
    void choiceNameAfterComment();

    void options_data();
    void options();
    void unsetRecords_data();
    void unsetRecords();
    void linkOptionsStayInside();
    void hostileLinks_data();
    void hostileLinks();

    void commandLineStatuses_data();
    void commandLineStatuses();
    void checkLeavesTheStore_data();
    void checkLeavesTheStore();
    void failedDataStepComesBack_data();
    void failedDataStepComesBack();
    void scriptStepStaysInside();

    void catalogue();
    void catalogueCountsFromFile_data();
    void catalogueCountsFromFile();
    void chartStepSingleFile();
    void settingsScan();
    void printFile();
    void exportStep();
    void patchSmith_data();
    void patchSmith();
};

// ---- loader ----

void tst_Workflow::loader_data()
{
    // `language` is the language of the user interface and `body` goes inside the first step. The
    // other three columns are what the loader should make of it: the header text, the default
    // answer counted from 0, and the step text.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("stepText");

    // Two texts, so that a Default of 2 is in range and 3 is not. The German rows hold them in
    // both language blocks, yet loader() expects just a and b: a later block replaces the texts of
    // an earlier one and does not add to them.
    const QString texts = QStringLiteral("<Text>a</Text><Text>b</Text>");
    // With a German interface both EN and DE are read and the one that stands last wins. English
    // is therefore expected here and Deutsch in the next row, where the blocks are swapped.
    QTest::newRow("EN after DE, German UI") << "de_DE"
        << QStringLiteral("<DE><Headertext>Deutsch</Headertext>%1</DE><EN><Headertext>English</Headertext>%1</EN>").arg(texts)
        << "English" << "0" << "1";
    QTest::newRow("DE after EN, German UI") << "de_DE"
        << QStringLiteral("<EN><Headertext>English</Headertext>%1</EN><DE><Headertext>Deutsch</Headertext>%1</DE>").arg(texts)
        << "Deutsch" << "0" << "1";
    QTest::newRow("third language ignored") << "en_GB"
        << QStringLiteral("<EN><Headertext>English</Headertext>%1</EN><FR><Headertext>Francais</Headertext></FR>").arg(texts)
        << "English" << "0" << "1";
    // Default counts from 1 in the script and from 0 in the step, so 2 becomes the answer 1. This
    // row also gives a Steptext; without one the step shows its own number, as the 1 in the other
    // rows.
    QTest::newRow("Default 2 of 2") << "en_GB" << QStringLiteral("<Default>2</Default><EN>%1<Steptext>S</Steptext></EN>").arg(texts)
                                    << "" << "1" << "S";
    // A Default outside the list, here 3 of 2, falls back to the first choice, as do 0 and a text
    // that is no number in the next two rows.
    QTest::newRow("Default 3 of 2") << "en_GB" << QStringLiteral("<Default>3</Default><EN>%1</EN>").arg(texts) << "" << "0" << "1";
    QTest::newRow("Default 0") << "en_GB" << QStringLiteral("<Default>0</Default><EN>%1</EN>").arg(texts) << "" << "0" << "1";
    QTest::newRow("Default abc") << "en_GB" << QStringLiteral("<Default>abc</Default><EN>%1</EN>").arg(texts) << "" << "0" << "1";
    // For a Check page the number is kept as written: 5 stays 5, neither lowered by one nor held
    // to the two texts.
    QTest::newRow("Check keeps mask") << "en_GB"
        << QStringLiteral("<DialogType>Check</DialogType><Default>5</Default><EN>%1</EN>").arg(texts) << "" << "5" << "1";
}

// Loads a two-step script whose first step comes from the row and whose second is an empty
// element. The second one shows what the loader fills in by itself: the type Empty and the step
// number 2 as its text.
void tst_Workflow::loader()
{
    QFETCH(QString, language);
    QFETCH(QString, body);
    QFETCH(QString, header);
    QFETCH(QString, answer);
    QFETCH(QString, stepText);
    WorkflowFixture f;
    f.model.language = language;
    f.run(WorkflowFixture::script(QStringLiteral("<Numsteps>2</Numsteps><Step><Type>Page</Type>%1</Step><Step/>").arg(body),
                                  QString(), QStringLiteral("<EN><Name>English name</Name></EN><DE><Name>Name</Name></DE>"))); 
    // The error code and the count are compared first, because a script that fails to load leaves
    // a single error step and steps.at(1) would then be out of range.
    QCOMPARE(f.workflow->errorCode, 0);
    QCOMPARE(f.workflow->stepCount, 2);
    const WorkflowStep &step = f.workflow->steps.at(0);
    QCOMPARE(step.headerText, header);
    QCOMPARE(step.defaultValue, answer);
    QCOMPARE(step.stepText, stepText);
    QCOMPARE(step.texts, QStringList({"a", "b"}));
    QCOMPARE(f.workflow->steps.at(1).type, QStringLiteral("Empty"));
    QCOMPARE(f.workflow->steps.at(1).stepText, QStringLiteral("2"));
    // The script names itself in EN and then in DE. A German interface ends with the DE name,
    // which stands last; an English one passes over it.
    QCOMPARE(f.workflow->workflowName, language.startsWith("de") ? QStringLiteral("Name") : QStringLiteral("English name"));
    QVERIFY(f.workflow->window->ui->runPushButton->isEnabled());
    QVERIFY(!f.workflow->window->ui->backPushButton->isEnabled());
}

// A script that is not there: the error page names it as missing, not as a file that
// is no workflow script.
void tst_Workflow::missingScriptIsNamedAsMissing()
{
    // Calls CreateModuleWindow and runScript directly, because the fixture's run() is given the
    // bytes of a script and here there must be no file. The window has to exist first, as the
    // message is read from its label.
    WorkflowFixture f;
    const QString missing = f.path(QStringLiteral("nothere.ws"));
    f.workflow->CreateModuleWindow();
    f.workflow->runScript(missing);
    // The code is the same 70001 that a malformed script gives, so it is the text of the page that
    // tells the two cases apart.
    QCOMPARE(f.workflow->errorCode, 70001);
    const QString shown = f.workflow->window->ui->descriptionLabel->text();
    QVERIFY2(shown.contains(QStringLiteral("The workflow script %1 does not exist.").arg(missing)), qPrintable(shown));
    QVERIFY(!shown.contains(QStringLiteral("malformed")));
    QVERIFY(!f.workflow->window->ui->runPushButton->isEnabled());
}

// A script saved by a Windows editor (UTF-16 with its byte-order mark, lines ended
// with CR LF) is read as the suite's other documents are, with its own texts.
void tst_Workflow::scriptEncodings_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8, CR LF") << "UTF-8";
    QTest::newRow("UTF-16LE, CR LF") << "UTF-16LE";
    QTest::newRow("UTF-16BE, CR LF") << "UTF-16BE";
}

void tst_Workflow::scriptEncodings()
{
    QFETCH(QString, encoding);
    // The declared encoding is rewritten to match the bytes produced below; this works only while
    // the fixture writes encoding="UTF-8" literally. The Japanese characters lie outside Latin-1,
    // so that a wrong decoding would show up in the comparison of the header.
    const QString text = QString::fromUtf8(WorkflowFixture::script(
                                               QStringLiteral("<Numsteps>2</Numsteps>\n<Step><Type>Page</Type><EN>"
                                                              "<Headertext>Größe 測定</Headertext><Text>a</Text></EN></Step>\n<Step/>"),
                                               QString(), QStringLiteral("<EN><Name>Überprüfung</Name></EN>")))
                             .replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(encoding))
                             .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QTextCodec *codec = QTextCodec::codecForName(encoding.toLatin1());
    QVERIFY(codec);
    // With its byte-order mark, as the editors write it (Qt's codec writes one itself).
    const QByteArray bytes = codec->fromUnicode(text);
    // Makes sure that the UTF-16 rows really carry their mark, FF FE for little endian and FE FF
    // for big endian. Without this the test could pass on bytes that no longer stand for such a
    // file.
    if (encoding != QLatin1String("UTF-8"))
        QVERIFY(bytes.startsWith(encoding.endsWith(QLatin1String("LE")) ? "\xff\xfe" : "\xfe\xff"));
    WorkflowFixture f;
    f.run(bytes);
    QCOMPARE(f.workflow->errorCode, 0);
    QCOMPARE(f.workflow->stepCount, 2);
    QCOMPARE(f.workflow->workflowName, QStringLiteral("Überprüfung"));
    QCOMPARE(f.workflow->steps.at(0).headerText, QStringLiteral("Größe 測定"));
    QCOMPARE(f.workflow->steps.at(0).texts, QStringList{QStringLiteral("a")});
}

void tst_Workflow::malformedScripts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // A step that is fine in itself, so that in the rows on Numsteps it is the count, or its
    // place, that spoils the script.
    const QString step = QStringLiteral("<Step><Name>a</Name></Step>");
    QTest::newRow("Numsteps 0") << WorkflowFixture::script("<Numsteps>0</Numsteps>" + step);
    QTest::newRow("Numsteps -1") << WorkflowFixture::script("<Numsteps>-1</Numsteps>" + step);
    QTest::newRow("Numsteps abc") << WorkflowFixture::script("<Numsteps>abc</Numsteps>" + step);
    // 2147483648 is one more than a signed 32-bit integer can hold. The next row, 10001, would fit
    // easily and has to be refused all the same.
    QTest::newRow("Numsteps 2^31") << WorkflowFixture::script("<Numsteps>2147483648</Numsteps>" + step);
    QTest::newRow("Numsteps 10001") << WorkflowFixture::script("<Numsteps>10001</Numsteps>" + step);
    // The count has to come before any step or language block; here it is a valid 1 but arrives
    // too late.
    QTest::newRow("step before Numsteps") << WorkflowFixture::script(step + "<Numsteps>1</Numsteps>");
    QTest::newRow("language block before Numsteps") << WorkflowFixture::script("<EN><Text>x</Text></EN><Numsteps>1</Numsteps>");
    QTest::newRow("no Numsteps") << WorkflowFixture::script(step);
    // Keeps at most the first 170 bytes, which must end before the closing tags. If the fixture's
    // frame became much shorter, the script would stay whole and this row would test nothing.
    QTest::newRow("truncated") << WorkflowFixture::script("<Numsteps>1</Numsteps>" + step).left(170);
    QTest::newRow("no header") << QByteArray("<Data><Workflowscript><Workflow><Numsteps>1</Numsteps><Step/></Workflow></Workflowscript></Data>");
    // QByteArray::replace changes every occurrence, the opening and the closing tag alike, so the
    // XML stays well formed and just the expected element is missing.
    QTest::newRow("no Workflowscript") << WorkflowFixture::script("<Numsteps>1</Numsteps>").replace("Workflowscript", "Other");
    QTest::newRow("garbage cipher") << QByteArray("<Contents>!!!not base64 at all</Contents>");
    // The length is given because the first byte is zero: without it the constructor would stop
    // there and the row would hold an empty array.
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff\xfe", 5);
}

// Runs the same bytes twice. In the window the script is replaced by a single error page from
// which neither Next nor Back leads on; on the command line no window is made and the run ends
// with -1.
void tst_Workflow::malformedScripts()
{
    QFETCH(QByteArray, bytes);
    {
        WorkflowFixture f;
        f.run(bytes);
        QCOMPARE(f.workflow->errorCode, 70001);
        QCOMPARE(f.workflow->stepCount, 1);
        QCOMPARE(f.workflow->steps.size(), 1);
        const WorkflowStep &error = f.workflow->steps.at(0);
        QCOMPARE(error.dialogType, QStringLiteral("Text"));
        QCOMPARE(error.stepText, QStringLiteral("Error"));
        QVERIFY(error.headerText.contains(QStringLiteral("not a workflow script")));
        QVERIFY(!f.workflow->window->ui->runPushButton->isEnabled());
        QVERIFY(!f.workflow->window->ui->backPushButton->isEnabled());
        QVERIFY(f.workflow->window->ui->descriptionLabel->text().contains(QStringLiteral("malformed")));
    }
    {
        // The same script on the command line ends the run with -1, showing nothing.
        WorkflowFixture f;
        // The spy has to be in place before the run, otherwise a signal sent during it would go
        // uncounted.
        QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
        f.run(bytes, true);
        QCOMPARE(f.workflow->stepStatus(), -1);
        QVERIFY(!f.workflow->window);
        // wait() counts only signals that arrive while it waits, so this line also requires that
        // the end is announced from the event loop, after run() has returned.
        QVERIFY(ended.wait(2000));
        QVERIFY(!f.model.dataCenter->workflowRunning);
    }
}

// Four steps against a count of 3: the surplus one lands on the last place, index 2. There the
// name d overwrites c, while the selections are added up to x and y.
void tst_Workflow::surplusSteps()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step><Name>a</Name></Step><Step><Name>b</Name></Step>"
                                  "<Step><Name>c</Name><Selection>x</Selection></Step>"
                                  "<Step><Name>d</Name><Selection>y</Selection></Step>"));
    QCOMPARE(f.workflow->steps.size(), 3);
    QCOMPARE(f.workflow->steps.at(2).name, QStringLiteral("d"));
    QCOMPARE(f.workflow->steps.at(2).selections, QStringList({"x", "y"}));
}

void tst_Workflow::variables()
{
    // No script is loaded here; setting scriptPath by hand is enough, since $Script stands for the
    // folder of that path: /a/b/s.ws gives /a/b.
    WorkflowFixture f;
    f.workflow->scriptPath = QStringLiteral("/a/b/s.ws");
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("$Script/x.png")), QStringLiteral("/a/b/x.png"));
    // Windows separators turn into ours instead of gluing names together.
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("C:\\Data\\x")), QStringLiteral("C:/Data/x"));
    // Two variables in one string, separated by a bar, to show that the expansion does not stop at
    // the first. In the fixture both lead to the same folder.
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("$WorkingFolder/a|$Workflow/b")),
             f.dir.path() + "/a|" + f.dir.path() + "/b");
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("$Resources")), f.model.resourcesPath);
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("$Temp")), f.model.dataCenter->tempPath());
    QCOMPARE(f.workflow->expandVariables(QStringLiteral("$Desktop")), f.model.dataCenter->desktopPath());
}

void tst_Workflow::trail_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("items");
    // The trail is cut at seven entries: nine steps show 7, while four steps show all 4.
    QTest::newRow("9 steps") << 9 << 7;
    QTest::newRow("4 steps") << 4 << 4;
    QTest::newRow("1 step") << 1 << 1;
}

void tst_Workflow::trail()
{
    QFETCH(int, count);
    QFETCH(int, items);
    WorkflowFixture f;
    // Gives only a count and no step elements, so that the loader fills in all the steps itself.
    f.run(WorkflowFixture::script(QStringLiteral("<Numsteps>%1</Numsteps>").arg(count)));
    // The scene must hold just as many items as crumbCount says, one for each entry of the trail
    // and nothing left over.
    QCOMPARE(f.workflow->crumbCount, items);
    QCOMPARE(f.workflow->window->scene->items().size(), items);
    // The last page ends the run with Finish; the pages before it go on with Next.
    QVERIFY(f.workflow->window->ui->runPushButton->isEnabled());
    QCOMPARE(f.workflow->window->ui->runPushButton->text(), count > 1 ? QStringLiteral("Next  >") : QStringLiteral("Finish"));
}

// ---- walking ----

void tst_Workflow::nextBackAndJump()
{
    WorkflowFixture f;
    // The steps are j, b, c, d and e at the indexes 0 to 4. The Jump page offers c and d, so the
    // answer 1 takes the second To and leads to index 3, passing over b and c.
    const QString steps = "<Numsteps>5</Numsteps>"
                          + WorkflowFixture::page("Radio", {"to c", "to d"}, "<Name>j</Name><Type>Jump</Type><To>c</To><To>d</To>")
                          + "<Step><Name>b</Name></Step><Step><Name>c</Name></Step><Step><Name>d</Name></Step><Step><Name>e</Name></Step>";
    f.run(WorkflowFixture::script(steps));
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 3);
    // The target remembers the page it was reached from, here 0. Back uses this and does not
    // simply count down, which would lead to 2.
    QCOMPARE(f.workflow->steps.at(3).previousIndex, 0);
    QVERIFY(f.workflow->window->ui->backPushButton->isEnabled());
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 4);
    f.workflow->backPressed();
    QCOMPARE(f.workflow->currentIndex, 3);
    // Back retraces the path taken: from the target straight to the Jump page.
    f.workflow->backPressed();
    QCOMPARE(f.workflow->currentIndex, 0);
    // Back on the first page changes nothing: the index stays at 0 and does not become negative.
    f.workflow->backPressed();
    QCOMPARE(f.workflow->currentIndex, 0);
    // An answer outside the list continues with the next step.
    f.workflow->window->currentValue = QStringLiteral("7");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
}

void tst_Workflow::jumpToUnknownName()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                  + WorkflowFixture::page("Radio", {"x"}, "<Type>Jump</Type><To>nowhere</To>")
                                  + "<Step/>"));
    // Answer 0 picks the only To, which names no step. The run stays on the Jump page with its
    // window open, and the status bar mentions the name it could not find.
    f.workflow->window->currentValue = QStringLiteral("0");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 0);
    QVERIFY(f.workflow->window);
    QVERIFY(f.workflow->window->ui->mainStatusbar->currentMessage().contains(QStringLiteral("nowhere")));
}

void tst_Workflow::debugPage()
{
    WorkflowFixture f;
    // The Setting holds a variable, and the Debug page is expected to show it already expanded to
    // the working folder. The fields that are not given here appear there as empty lines.
    const QString selections = selection("Paper", "Gloss", "<Setting>$WorkingFolder/g.as</Setting><Source>src</Source>");
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                  + WorkflowFixture::page("Radio", {"Matt", "Gloss"},
                                                          "<Definition>Paper</Definition><Selection>Matt</Selection>"
                                                          "<Selection>Gloss</Selection><EN><Steptext>Paper</Steptext></EN>")
                                  + "<Step><Type>Debug</Type></Step>",
                                  selections));
    // Answer 1 is Gloss, the one choice with a Selection block in the script. Pressing Next stores
    // its fields in the record Paper and moves on to the Debug step, which turns into a Text page
    // built from that record.
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    const WorkflowStep &debug = f.workflow->steps.at(1);
    QCOMPARE(debug.dialogType, QStringLiteral("Text"));
    QCOMPARE(debug.headerText, QStringLiteral("Debug #1 (Paper)\nSelected: 1"));
    QCOMPARE(debug.labelText, QStringLiteral("Definition: Paper\nChoice: Gloss\nSetting: %1/g.as\nReference: \n"
                                             "Source: src\nFilename: \nLocation: \n").arg(f.dir.path()));
}

void tst_Workflow::lastPageStoresAnswer()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>1</Numsteps>"
                                  + WorkflowFixture::page("Edit", {"first"}, "<Definition>Job</Definition><Subsetting>FileName</Subsetting>")));
    f.workflow->window->currentValue = QStringLiteral("typed");
    // There is no next page, so the index stays at 0 and the window stays open, yet Finish still
    // stores the answer. Subsetting decides which field of the record Job receives it, here the
    // file name.
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 0);
    QVERIFY(f.workflow->window);
    QCOMPARE(findRecord(f.model, "Job")->fileName, QStringLiteral("typed"));
}

void tst_Workflow::singleChoicePassedBothWays()
{
    WorkflowFixture f;
    // The middle page offers a single choice, so there is nothing to ask: Next goes from 0
    // straight to 2 and Back from 2 to 0. Its record D is written all the same, which later steps
    // may depend on.
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>"
                                  + WorkflowFixture::page("Radio", {"only"}, "<Definition>D</Definition><Selection>only</Selection>")
                                  + "<Step/>"));
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 2);
    QCOMPARE(findRecord(f.model, "D")->definition, QStringLiteral("D"));
    f.workflow->backPressed();
    QCOMPARE(f.workflow->currentIndex, 0);
}

void tst_Workflow::editTextComesBack()
{
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>" + WorkflowFixture::page("Edit", {"initial"}) + "<Step/>"));
    QCOMPARE(f.workflow->window->currentValue, QStringLiteral("initial"));
    auto *edit = f.workflow->window->findChild<QLineEdit *>(QStringLiteral("editLineEdit"));
    QVERIFY(edit);
    // The field opens with the text "initial"; without clearing it the typed letters would be
    // added to that text.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("typed"));
    // Uses real key presses and clicks where other tests set currentValue, so the path from the
    // line edit to the stored answer and back is covered as well.
    QTest::mouseClick(f.workflow->window->ui->runPushButton, Qt::LeftButton);
    QCOMPARE(f.workflow->currentIndex, 1);
    QTest::mouseClick(f.workflow->window->ui->backPushButton, Qt::LeftButton);
    QCOMPARE(f.workflow->currentIndex, 0);
    // Carries out any pending deferred deletions first. An edit left over from an earlier page
    // would have the same object name, and findChild could return that one instead of the new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    edit = f.workflow->window->findChild<QLineEdit *>(QStringLiteral("editLineEdit"));
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("typed"));
}

void tst_Workflow::outputFileSplitsPath()
{
    WorkflowFixture f;
    // Interactive mode, so that the run waits on each page and does not pass it on its default.
    f.model.commandLineMode = false;
    const QString extra = "<Definition>Out</Definition><Subsetting>FileName</Subsetting>";
    // Both pages share the definition Out: what the second step stores is what the third is
    // expected to open with.
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/>" + WorkflowFixture::page("Text", {}, extra)
                                  + WorkflowFixture::page("OutputFile", {}, extra)));
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    f.workflow->window->currentValue = QStringLiteral("/d/f.txt");
    // A Text page stores no answer; make it an output page's answer through the record.
    f.workflow->steps[1].dialogType = QStringLiteral("OutputFile");
    // The path /d/f.txt is split into the name f.txt and the folder /d, two fields of one record,
    // although Subsetting names just FileName.
    f.workflow->startPressed();
    const WorkflowSetting *out = findRecord(f.model, "Out");
    QVERIFY(out);
    QCOMPARE(out->fileName, QStringLiteral("f.txt"));
    QCOMPARE(out->location, QStringLiteral("/d"));
    // The next save page on the same record starts there, proposing that name.
    QCOMPARE(f.workflow->currentIndex, 2);
    // A save page uses its texts in its own way: the header holds the folder to start in and the
    // label the proposed file name.
    QCOMPARE(f.workflow->steps.at(2).headerText, QStringLiteral("/d"));
    QCOMPARE(f.workflow->steps.at(2).labelText, QStringLiteral("f.txt"));
}

void tst_Workflow::choiceNameAfterComment()
{
    WorkflowFixture f;
    // Between definition and choice the first block has a comment and the second has nothing at
    // all. The choice must be found in both cases; otherwise no block would match and the setting
    // would stay empty.
    const QString selections = selection("Paper", "Matt", "<Setting>m</Setting>", "<!-- the name -->")
                               + selection("Paper", "Gloss", "<Setting>g</Setting>", QString());
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                  + WorkflowFixture::page("Radio", {"Matt", "Gloss"},
                                                          "<Definition>Paper</Definition><Selection>Matt</Selection><Selection>Gloss</Selection>")
                                  + "<Step/>",
                                  selections));
    f.workflow->window->currentValue = QStringLiteral("0");
    f.workflow->startPressed();
    QCOMPARE(findRecord(f.model, "Paper")->setting, QStringLiteral("m"));
    // Goes back and chooses again: the second choice has to replace both the setting and the
    // selection stored by the first.
    f.workflow->backPressed();
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    QCOMPARE(findRecord(f.model, "Paper")->setting, QStringLiteral("g"));
    QCOMPARE(findRecord(f.model, "Paper")->selection, QStringLiteral("Gloss"));
}

// ---- command-line options ----

void tst_Workflow::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("record");
    // The five values are setting, source reference, source, file name and location, in the order
    // in which options() puts them together.
    QTest::addColumn<QStringList>("fields");

    // Both options fill the source reference and the later one wins, so B remains and A is gone.
    QTest::newRow("refprofile then srcprofile") << QStringList({"--profiler", "--refprofile", "A", "--srcprofile", "B"})
                                               << "ProfilerSetting" << QStringList({"", "B", "", "", ""});
    // Switches are recognised in any letter case, while the value X is taken as written.
    QTest::newRow("any letter case") << QStringList({"--PROFILER", "--ProfileName", "X"}) << "ProfilerSetting"
                                     << QStringList({"", "", "", "X", ""});
    // What follows a switch is its value even if it begins with two hyphens, so --x becomes the
    // file name and is not read as another switch.
    QTest::newRow("value with hyphens") << QStringList({"--export", "--exportname", "--x"}) << "DataExportSetting"
                                        << QStringList({"", "", "", "--x", ""});
    // The option --chart counts only together with --measure. Alone it is passed over and the
    // record keeps default.cdx from the script; in the next row, with --measure, c.cdx takes its
    // place.
    QTest::newRow("switch absent keeps default") << QStringList({"--chart", "c.cdx"}) << "Chart"
                                                 << QStringList({"", "", "default.cdx", "", ""});
    QTest::newRow("measure") << QStringList({"--measure", "--chart", "c.cdx", "--measurename", "m"}) << "Chart"
                             << QStringList({"", "", "c.cdx", "m", ""});
    // The last switch has no value after it: the location stays empty and the setting read before
    // it is kept.
    QTest::newRow("value missing at end") << QStringList({"--export", "--exportsetting", "E.es", "--exportlocation"})
                                          << "DataExportSetting" << QStringList({"E.es", "", "", "", ""});
    QTest::newRow("desktop variable") << QStringList({"--analyze", "--reportlocation", "$Desktop"}) << "AnalyzeSetting"
                                      << QStringList({"", "", "", "", QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)});
}

void tst_Workflow::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, record);
    QFETCH(QStringList, fields);
    WorkflowFixture f;
    f.args << arguments;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>",
                                  selection("Chart", "Chart", "<Source>default.cdx</Source>")),
          false);
    // Called by hand, as the script was run without command-line mode. It fills the records and
    // also moves on from the first step, hence the index 1.
    f.workflow->setCommandLineOptions();
    QCOMPARE(f.workflow->currentIndex, 1);
    const WorkflowSetting *r = findRecord(f.model, record);
    QVERIFY(r);
    QCOMPARE(QStringList({r->setting, r->sourceReference, r->source, r->fileName, r->location}), fields);
    QCOMPARE(r->selection, record);
}

void tst_Workflow::unsetRecords_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<bool>("kept");
    // The word for "not set" differs by field and is compared with its letter case: a source
    // counts as unset when it is none in small letters, a source reference when it is NONE in
    // capitals.
    QTest::newRow("source NONE kept") << "<Source>NONE</Source>" << true;
    QTest::newRow("source none removed") << "<Source>none</Source>" << false;
    QTest::newRow("reference NONE removed") << "<Source_Reference>NONE</Source_Reference>" << false;
    QTest::newRow("location set") << "<Location>/x</Location>" << true;
    QTest::newRow("nothing") << "" << false;
}

void tst_Workflow::unsetRecords()
{
    QFETCH(QString, fields);
    QFETCH(bool, kept);
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>", selection("AnalyzeSetting", "AnalyzeSetting", fields)));
    // No options are given, so a record survives only if the script set something in it. The rows
    // put their fields into AnalyzeSetting; the three other records have nothing and must be gone.
    f.workflow->setCommandLineOptions();
    QCOMPARE(findRecord(f.model, "AnalyzeSetting") != nullptr, kept);
    QVERIFY(!findRecord(f.model, "ProfilerSetting"));
    QVERIFY(!findRecord(f.model, "Chart"));
    QVERIFY(!findRecord(f.model, "DataExportSetting"));
}

void tst_Workflow::linkOptionsStayInside()
{
    // Four ways out of the working folder: an absolute folder, a relative path that climbs, a bare
    // name that is itself the parent folder, and a variable that expands to a place elsewhere.
    const QStringList cases[] = {{"--profiler", "--profilelocation", "/etc"},
                                 {"--profiler", "--profiledata", "../outside.txt"},
                                 {"--export", "--exportname", ".."},
                                 {"--export", "--exportlocation", "$Desktop"}};
    for (const QStringList &arguments : cases) {
        WorkflowFixture f;
        f.args << "--cli" << arguments;
        // The switch holds for the whole process. It goes back to false directly after the run and
        // before the comparisons, because a failing QCOMPARE leaves the function at once and the
        // switch would stay on for the tests that follow.
        setArgumentsUntrusted(true);
        QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
        f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>"), true);
        setArgumentsUntrusted(false);
        QCOMPARE(f.workflow->stepStatus(), -1);
        QVERIFY2(ended.wait(2000), qPrintable(arguments.join(' ')));
    }
    // Paths below the working folder and bare names are taken.
    WorkflowFixture f;
    // The folder is made first, so that the location in the accepted case names one that exists.
    QDir(f.dir.path()).mkpath("out");
    f.args << "--cli" << "--profiler" << "--profilelocation" << f.path("out") << "--profilename" << "p.icc";
    setArgumentsUntrusted(true);
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>"), true);
    setArgumentsUntrusted(false);
    QCOMPARE(f.workflow->stepStatus(), 0);
}

// Links whose file options lead somewhere else than the Part writes: each is refused
// before anything runs. Symbolic links are laid out in the working folder first:
// "name -> target", with targets relative to the working folder or "/outside/..." for a
// folder beside it. An ICC profile of 128 bytes lies at Data/profile.icc.
void tst_Workflow::hostileLinks_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");

    // The target of this link does not exist. The run must be refused all the same, as writing
    // through the link would create the file outside.
    QTest::newRow("dangling profile leading out") << QStringList{"Data/dangling.icc -> /outside/evil.icc"}
                                                  << QStringList{"--profiler", "--profilename", "dangling.icc", "--profilelocation", "Data"}
                                                  << -1;
    QTest::newRow("dangling folder leading out") << QStringList{"Data/gone -> /outside/gone"}
                                                 << QStringList{"--profiler", "--profilename", "p.icc", "--profilelocation", "Data/gone"}
                                                 << -1;
    // Two links in a row: a.icc leads to its neighbour b.icc, and only that one leads out. Looking
    // at the first link alone would find a target inside the folder.
    QTest::newRow("dangling chain leading out") << QStringList{"Data/a.icc -> b.icc", "Data/b.icc -> /outside/c.icc"}
                                                << QStringList{"--profiler", "--profilename", "a.icc", "--profilelocation", "Data"}
                                                << -1;
    // Here the target lies inside the working folder and still must be refused, since it is a
    // script and a profile would overwrite it.
    QTest::newRow("profile link onto a script") << QStringList{"Data/p.icc -> Command/Workflow/s.ws"}
                                                << QStringList{"--profiler", "--profilename", "p.icc", "--profilelocation", "Data"}
                                                << -1;
    QTest::newRow("profile link onto the settings file")
        << QStringList{"Data/p.icc -> System/Preferences/QUORINtools_wf.bin"}
        << QStringList{"--profiler", "--profilename", "p.icc", "--profilelocation", "Data"} << -1;
    QTest::newRow("profile named as the settings file")
        << QStringList{} << QStringList{"--profiler", "--profilename", "QUORINtools_wf.bin", "--profilelocation", "System/Preferences"}
        << -1;
    QTest::newRow("profile named as a script") << QStringList{}
                                               << QStringList{"--profiler", "--profilename", "s.ws", "--profilelocation", "Data"}
                                               << -1;
    QTest::newRow("profile into the scripts") << QStringList{}
                                              << QStringList{"--profiler", "--profilename", "x.icc", "--profilelocation", "Command/Workflow"}
                                              << -1;
    // The ending is right but the content is not: hostileLinks writes plain text into notes.icc,
    // so a check of the name alone would let the profile replace it.
    QTest::newRow("profile over a file of another kind") << QStringList{}
                                                         << QStringList{"--profiler", "--profilename", "notes.icc", "--profilelocation", "Data"}
                                                         << -1;
    // The report is named r and the link r.pdf: the name that counts is the one with the ending
    // added.
    QTest::newRow("report link onto a script") << QStringList{"Data/r.pdf -> Command/Workflow/s.ws"}
                                               << QStringList{"--analyze", "--reportname", "r", "--reportlocation", "Data"} << -1;
    QTest::newRow("export link onto the settings file")
        << QStringList{"Data/e.txt -> System/Preferences/QUORINtools_wf.bin"}
        << QStringList{"--export", "--exportname", "e.txt", "--exportlocation", "Data"} << -1;
    QTest::newRow("export over a script") << QStringList{}
                                          << QStringList{"--export", "--exportname", "s.ws", "--exportlocation", "Command/Workflow"}
                                          << -1;
    // What the Parts write, where they write it, is still taken.
    QTest::newRow("new profile") << QStringList{} << QStringList{"--profiler", "--profilename", "new.icc", "--profilelocation", "Data"}
                                 << 0;
    QTest::newRow("profile over a profile") << QStringList{}
                                            << QStringList{"--profiler", "--profilename", "profile.icc", "--profilelocation", "Data"}
                                            << 0;
    // Also a link without a target, but one that leads to a place inside the folder. A dangling
    // link as such is no reason to refuse.
    QTest::newRow("dangling link staying inside") << QStringList{"Data/later.icc -> Data/made.icc"}
                                                  << QStringList{"--profiler", "--profilename", "later.icc", "--profilelocation", "Data"}
                                                  << 0;
    // The dot in the name is part of it; 2024 must not be taken for the ending of a file of
    // another kind.
    QTest::newRow("new report") << QStringList{} << QStringList{"--analyze", "--reportname", "press.2024", "--reportlocation", "Data"}
                                << 0;
}

void tst_Workflow::hostileLinks()
{
    QFETCH(QStringList, links);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QTemporaryDir outside;
    WorkflowFixture f;
    QVERIFY(WorkflowFixture::write(f.path("System/Preferences/QUORINtools_wf.bin"), "[General]\n"));
    // The smallest file that counts as a profile here: 128 bytes, the size of an ICC header, with
    // the signature acsp at offset 36, where the ICC format places it. Replacing four bytes by
    // four keeps the length.
    QByteArray profile(128, '\0');
    profile.replace(36, 4, "acsp");
    QVERIFY(WorkflowFixture::write(f.path("Data/profile.icc"), profile));
    QVERIFY(WorkflowFixture::write(f.path("Data/notes.icc"), "notes\n"));
    for (const QString &entry : links) {
        const QStringList parts = entry.split(" -> ");
        QString target = parts.at(1);
        // "/outside" has 8 characters, so mid(8) keeps the slash: /outside/evil.icc becomes the
        // temporary folder followed by /evil.icc. Other targets are taken from the working folder.
        target = target.startsWith("/outside/") ? outside.path() + target.mid(8) : f.path(target);
        // The folder of the link is created first, because QFile::link does not create it.
        QDir().mkpath(QFileInfo(f.path(parts.at(0))).path());
        // Relative where the row names a sibling, as a planted link would be.
        if (!parts.at(1).contains('/'))
            target = parts.at(1);
        QVERIFY2(QFile::link(target, f.path(parts.at(0))), qPrintable(entry));
    }
    f.args << "--cli" << arguments;
    setArgumentsUntrusted(true);
    QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
    // The script is stored as Command/Workflow/s.ws, the very file that several rows aim their
    // links or names at, so these rows meet an existing script.
    f.run(WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>"), true, "Command/Workflow/s.ws");
    setArgumentsUntrusted(false);
    QCOMPARE(f.workflow->stepStatus(), status);
    // The end may be announced during the run or shortly after it, so a signal already counted is
    // accepted too; wait() alone would miss it.
    if (status < 0)
        QVERIFY(ended.count() > 0 || ended.wait(2000));
    // Whatever the status, nothing may have been created in the folder beside the working folder.
    QVERIFY(QDir(outside.path()).isEmpty());
}

// ---- command-line ends ----

void tst_Workflow::commandLineStatuses_data()
{
    // The arguments are one string that commandLineStatuses splits at each space, so no value in
    // these rows may contain one.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("status");

    QTest::newRow("pages run through") << "<Numsteps>3</Numsteps><Step/>" + WorkflowFixture::page("Radio", {"a", "b"})
                                              + WorkflowFixture::page("OutputFile") << "" << 0;
    QTest::newRow("quit step") << "<Numsteps>3</Numsteps><Step/><Step><Type>Quit</Type></Step><Step/>" << "" << 0;
    // Without a record the export cannot start, which gives -1. In the next row the record is
    // complete but the export itself fails, which gives -5 and ends the run although another step
    // follows.
    QTest::newRow("export without record") << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Export</Module></Step>"
                                           << "" << -1;
    QTest::newRow("export that fails") << "<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Export</Module></Step><Step/>"
                                       << "--export --exportsetting missing.es --exportname x --exportlocation /nonexistent" << -5;
    QTest::newRow("upload of neither kind") << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Upload</Module>"
                                                "<Definition>Other</Definition></Step>" << "" << -1;
    // commandLineStatuses compares this row name, and the one for the lost instrument, to decide
    // which modules to put in place. Rename them in both functions.
    QTest::newRow("device without instrument window") << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Device</Module></Step>"
                                                      << "" << -1;
    QTest::newRow("measure without instrument") << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Measure</Module></Step>"
                                                << "--measure --chart c.cdx" << -1;
    QTest::newRow("print without chart") << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Print</Module></Step>"
                                         << "" << -1;
    QTest::newRow("measure with its instrument lost")
        << "<Numsteps>2</Numsteps><Step/><Step><Type>Module</Type><Module>Measure</Module></Step>"
        << "--measure --chart c.cdx" << -1;
    // Every step ends a run without a person: it passes on its default or ends with a reason.
    const QString scan = QStringLiteral("<Step><Type>Module</Type><Module>SettingsScan</Module><Definition>S</Definition>"
                                        "<Subsetting>Setting</Subsetting><Selection>%1</Selection></Step>");
    QTest::newRow("settings scan passes on its default") << "<Numsteps>3</Numsteps><Step/>" + scan.arg("$WorkingFolder/*.ws") + "<Step/>"
                                                         << "" << 0;
    QTest::newRow("settings scan finds nothing") << "<Numsteps>3</Numsteps><Step/>" + scan.arg("$WorkingFolder/*.none") + "<Step/>"
                                                 << "" << -1;
    QTest::newRow("unknown module") << "<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Nonesuch</Module></Step><Step/>"
                                    << "" << -1;
    QTest::newRow("chart-making program missing, not last")
        << "<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>PatchSmith</Module></Step><Step/>" << "" << -1;
    QTest::newRow("chart type passes on its default")
        << "<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>ChartType</Module><Definition>Chart</Definition></Step><Step/>"
        << "--measure --chart $WorkingFolder/catalogue.cds" << 0;
    // The Jump has no Default, so it takes its first choice, A, which is the step before it. With
    // nobody to answer differently the run would circle for ever; it is ended with -1 instead.
    QTest::newRow("jump back on its default")
        << "<Numsteps>3</Numsteps><Step><Name>A</Name></Step><Step><Type>Jump</Type><DialogType>Radio</DialogType>"
           "<To>A</To><To>C</To><EN><Text>again</Text><Text>on</Text></EN></Step><Step><Name>C</Name></Step>"
        << "" << -1;
    QTest::newRow("single-choice jump to itself")
        << "<Numsteps>3</Numsteps><Step/><Step><Name>B</Name><Type>Jump</Type><DialogType>Radio</DialogType><To>B</To>"
           "<Selection>x</Selection><EN><Text>again</Text></EN></Step><Step/>"
        << "" << -1;
    // The script step names s.ws, the script that is running. In the next row it names another
    // script with two empty steps, which runs to its end and gives 0.
    QTest::newRow("script step to itself") << "<Numsteps>2</Numsteps><Step/><Step><Type>Script</Type><Module>/s.ws</Module></Step>"
                                           << "" << -1;
    QTest::newRow("script step to another that ends")
        << "<Numsteps>2</Numsteps><Step/><Step><Type>Script</Type><Module>/other.ws</Module></Step>" << "" << 0;
}

// The check an unattended run makes before it measures reads the analysis setting of
// its Analyze step and the export setting of its Export step for itself: the rule the
// store holds (the one a data window shows, or none) and the settings file the store
// looks values up in stay as they were, whether the check lets the run go on (to a
// Measure step without an instrument here) or refuses it.
void tst_Workflow::checkLeavesTheStore_data()
{
    QTest::addColumn<bool>("ruleShown");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<int>("status");
    // The status tells who ended the run: -1 comes from the Measure step, so the check had let it
    // pass, while -5 comes from the check itself because the reference file is missing.
    QTest::newRow("a rule shown, the check passes") << true << "ref.txt" << -1;
    QTest::newRow("no rule, the check passes") << false << "ref.txt" << -1;
    QTest::newRow("a rule shown, the reference missing") << true << "gone.txt" << -5;
    QTest::newRow("no rule, the reference missing") << false << "gone.txt" << -5;
}

void tst_Workflow::checkLeavesTheStore()
{
    QFETCH(bool, ruleShown);
    QFETCH(QString, reference);
    QFETCH(int, status);
    WorkflowFixture f;
    const QString settings = f.path("Data/Templates/Analyze/AnalyzeSettings/Mine/");
    // The two settings differ in name and in number of criteria, 1 against 3, so a rule taken over
    // from the checked one cannot look like the one shown. Only ref.txt is written below; gone.txt
    // does not exist.
    QVERIFY(WorkflowFixture::write(settings + "shown.as", analysisSetting("Shown", "ref.txt", 1)));
    QVERIFY(WorkflowFixture::write(settings + "checked.as", analysisSetting("Checked", reference, 3)));
    QVERIFY(WorkflowFixture::write(f.path("Data/Templates/Analyze/ReferenceFile/Mine/ref.txt"), "CGATS.17\n"));
    CQSDataCenter *store = f.model.dataCenter;
    if (ruleShown) {
        QCOMPARE(f.model.analyze->openSettingFile(settings + "shown.as"), 0);
        f.model.analyze->loadAnalysisRule();
        QCOMPARE(store->analysisRule.name, QStringLiteral("Shown"));
    }
    // Taken after the rule was loaded and before the run. Without a shown rule it records the
    // untouched state, which must be kept just the same.
    const QStringList before = ruleFields(store->analysisRule);

    QVERIFY(WorkflowFixture::write(f.path("Data/Templates/DataExport/lab.es"),
                                   "<Data><DataExportSetting><DataFormat>LAB</DataFormat></DataExportSetting></Data>\n"));

    f.args << "--cli" << "--measure" << "--chart" << f.path("c.cdx") << "--analyze" << "--analyzesetting"
           << settings + "checked.as" << "--reportname" << "r" << "--reportlocation" << f.path("out") << "--export"
           << "--exportsetting" << f.path("Data/Templates/DataExport/lab.es") << "--exportname" << "e.txt"
           << "--exportlocation" << f.path("out");
    QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
    // Measure stands before Analyze and Export and ends the run, so neither of these gets its
    // turn. A change in the rule could then only come from the check made beforehand.
    f.run(WorkflowFixture::script("<Numsteps>4</Numsteps><Step/><Step><Type>Module</Type><Module>Measure</Module></Step>"
                                  "<Step><Type>Module</Type><Module>Analyze</Module></Step>"
                                  "<Step><Type>Module</Type><Module>Export</Module></Step>"),
          true);
    QVERIFY(ended.size() == 1 || ended.wait(5000));
    QCOMPARE(f.workflow->stepStatus(), status);
    QCOMPARE(ruleFields(store->analysisRule), before);
    // The script the run read last, not the setting the check judged.
    QCOMPARE(store->xmlFile.fileName(), f.path("s.ws"));
}

// In the window, an Import or Analyze step whose file cannot be loaded leaves the data
// window hidden: the workflow's own window comes back and says why, so that something is
// on screen to go Back or Cancel with.
void tst_Workflow::failedDataStepComesBack_data()
{
    QTest::addColumn<QString>("module");
    QTest::newRow("import of a missing file") << "Import";
    QTest::newRow("analysis of a missing measurement") << "Analyze";
}

void tst_Workflow::failedDataStepComesBack()
{
    QFETCH(QString, module);
    WorkflowFixture f;
    // The same missing file is set in the store and in the script's record, so that Import and
    // Analyze both find nothing to load.
    f.model.dataCenter->measurementFilePath = f.path("missing.mdl");
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps>"
                                      + WorkflowFixture::page("Text", {}, "<Definition>MeasurementFile</Definition>"
                                                                          "<Selection>M</Selection>")
                                      + "<Step><Type>Module</Type><Module>" + module + "</Module></Step><Step/>",
                                  selection("MeasurementFile", "M", "<Source>" + f.path("missing.mdl") + "</Source>")));
    // Shown explicitly, because the test is about a window that was on screen and has to be there
    // again after the step has failed.
    f.workflow->window->show();
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    QVERIFY(f.workflow->stepStatus() < 0);
    QVERIFY(f.workflow->window);
    QVERIFY(f.workflow->window->isVisible());
    QVERIFY2(f.workflow->window->ui->mainStatusbar->currentMessage().contains(QStringLiteral("stopped")),
             qPrintable(f.workflow->window->ui->mainStatusbar->currentMessage()));
}

void tst_Workflow::commandLineStatuses()
{
    QFETCH(QString, steps);
    QFETCH(QString, arguments);
    QFETCH(int, status);
    WorkflowFixture f;
    f.args << "--cli";
    // Splitting an empty string gives a list with one empty entry, which would be passed on as an
    // argument; hence the test.
    if (!arguments.isEmpty())
        f.args << arguments.split(' ');
    // A build whose measuring module offers no instrument window.
    WorkflowMeasureSteps noInstrumentWindow;
    if (QByteArray(QTest::currentDataTag()) == "device without instrument window")
        f.workflow->modules.measure = &noInstrumentWindow;
    // The instrument lost after the Device step: its window is there, the instrument is
    // not, and the data window would wait for readings that never come.
    struct LostInstrument : WorkflowMeasureSteps
    {
        // Becomes true if the step goes on to the measuring module in spite of the lost
        // instrument. The last line of the test requires that it stays false.
        bool handedOver = false;
        bool hasInstrumentWindow() override { return true; }
        bool instrumentConnected() override { return false; }
        void actionOkTriggered() override { handedOver = true; }
    } lostInstrument;
    struct WaitingDataWindow : WorkflowDataWindowSteps
    {
        CQSWorkflow *workflow = nullptr;
        // Behaves like a data window waiting for readings: it reports Running and nothing ever
        // follows. If the step were handed to it, the run would not end and the wait further down
        // would time out.
        bool setWorkflowMeasureStep() override
        {
            workflow->reportStepStatus(StepOutcome::Running);
            return true;
        }
    } waitingDataWindow;
    waitingDataWindow.workflow = f.workflow;
    if (QByteArray(QTest::currentDataTag()) == "measure with its instrument lost") {
        f.workflow->modules.measure = &lostInstrument;
        f.workflow->modules.dataWindow = &waitingDataWindow;
    }
    // The catalogue serves the chart type row and other.ws the script step row; the other rows
    // leave both unused.
    WorkflowFixture::write(f.path("catalogue.cds"), catalogueFile(2, 2, 2));
    WorkflowFixture::write(f.path("other.ws"), WorkflowFixture::script("<Numsteps>2</Numsteps><Step/><Step/>"));
    // The resources hold no chart-making program.
    QTemporaryDir resources;
    // An empty folder stands in for the resources, so the outcome does not depend on what is
    // installed on the machine.
    f.model.resourcesPath = resources.path();
    QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
    f.run(WorkflowFixture::script(steps), true);
    QVERIFY(ended.size() == 1 || ended.wait(5000));
    // The end must be announced exactly once; a second signal would close a run that is already
    // closed.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(f.workflow->stepStatus(), status);
    QVERIFY(!f.model.dataCenter->workflowRunning);
    QVERIFY(!lostInstrument.handedOver);
}

void tst_Workflow::scriptStepStaysInside()
{
    WorkflowFixture f;
    WorkflowFixture::write(f.path("Command/Workflow/next.ws"),
                           WorkflowFixture::script("<Numsteps>1</Numsteps>" + WorkflowFixture::page("Text", {}, "<EN><Headertext>Second</Headertext></EN>")));
    // The path of the first Script step climbs out of the working folder and is refused: the run
    // stays on step 1 and names the file in the status bar. The next press moves on to the second
    // one, which lies inside.
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/><Step><Type>Script</Type><Module>/../outside.ws</Module></Step>"
                                  "<Step><Type>Script</Type><Module>/Command/Workflow/next.ws</Module></Step>",
                                  selection("R", "R", "<Setting>x</Setting>")));
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    QVERIFY(f.workflow->window->ui->mainStatusbar->currentMessage().contains("outside"));
    // A QPointer becomes null when its object is deleted, so the test can ask whether the old
    // window is gone without touching it.
    QPointer<CQSWorkflowWindow> first = f.workflow->window.data();
    // Added by hand so that there is something to lose: the new script must start without the
    // records of the previous one.
    f.model.dataCenter->workflowSettings.append(WorkflowSetting{"R", "R", "x", "", "", "", ""});
    f.workflow->startPressed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(f.workflow->window);
    QCOMPARE(f.workflow->steps.at(0).headerText, QStringLiteral("Second"));
    QVERIFY(f.model.dataCenter->workflowSettings.isEmpty());
    QVERIFY(f.model.dataCenter->workflowRunning);
}

// ---- module steps ----

static QByteArray catalogueFile(int instruments, int layouts, int sizes, const QString &count)
{
    // The declared count can be set apart from the number of elements written below, which lets
    // catalogueCountsFromFile announce far more instruments than there are, or none.
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\n<Data><Header/><InstrumentCount>%1</InstrumentCount>\n")
                       .arg(count.isEmpty() ? QString::number(instruments) : count);
    for (int i = 0; i < instruments; ++i) {
        // Entry 1 lists two instruments in one text, separated by a comma, and the name of the
        // first is also the beginning of the second. The other entries hold one name each.
        text += QStringLiteral("<Instrument_%1><Instruments>%2</Instruments><LayoutCount>%3</LayoutCount></Instrument_%1>\n")
                    .arg(i)
                    .arg(i == 1 ? QStringLiteral("TZ-2 BT, TZ-2 BT2") : QStringLiteral("TZ-4 %1").arg(i))
                    .arg(layouts);
        for (int l = 0; l < layouts; ++l) {
            text += QStringLiteral("<Instrument_%1_Layout_%2><EN><LayoutName>Layout %2</LayoutName></EN>"
                                   "<DE><LayoutName>Anordnung %2</LayoutName></DE><SizeCount>%3</SizeCount></Instrument_%1_Layout_%2>\n")
                        .arg(i)
                        .arg(l)
                        .arg(sizes);
            for (int s = 0; s < sizes; ++s) {
                // Only size 1 gets a second chart file. Instrument 0, layout 1, size 1 thus gives
                // chart_0_1_1.cdx and second.cdx, while size 0 gives a single file.
                text += QStringLiteral("<Instrument_%1_Layout_%2_Size_%3><EN><SizeName>Size %3</SizeName></EN>"
                                       "<ChartFile>chart_%1_%2_%3.cdx</ChartFile>%4</Instrument_%1_Layout_%2_Size_%3>\n")
                            .arg(i)
                            .arg(l)
                            .arg(s)
                            .arg(s == 1 ? QStringLiteral("<ChartFile>second.cdx</ChartFile>") : QString());
            }
        }
    }
    return (text + QStringLiteral("</Data>\n")).toUtf8();
}

void tst_Workflow::catalogue()
{
    WorkflowFixture f;
    const QString file = f.path("Charts/catalogue.cds");
    QVERIFY(WorkflowFixture::write(file, catalogueFile(2, 2, 2)));
    QCOMPARE(f.workflow->chartInstruments(file), QStringList({"TZ-4 0", "TZ-2 BT, TZ-2 BT2"}));
    QCOMPARE(f.workflow->chartLayouts(file, 1), QStringList({"Layout 0", "Layout 1"}));
    f.model.language = QStringLiteral("de_DE");
    QCOMPARE(f.workflow->chartLayouts(file, 1), QStringList({"Anordnung 0", "Anordnung 1"}));
    QCOMPARE(f.workflow->chartSizes(file, 0, 1), QStringList({"Size 0", "Size 1"}));
    QCOMPARE(f.workflow->chartFiles(file, 0, 1, 1), QStringList({"chart_0_1_1.cdx", "second.cdx"}));
    // Entry 5 does not exist in a catalogue of two: the answer is an empty list.
    QCOMPARE(f.workflow->chartLayouts(file, 5), QStringList());

    // ChartType finds the instrument of slot 1 inside a list entry; ChartSize and
    // Chart write the English names into the slot header.
    f.model.language = QStringLiteral("en_GB");
    // The slot has to be created before slotHeaders[1] may be written.
    f.model.dataCenter->ensureSlot(1);
    f.model.dataCenter->slotHeaders[1].instrument = QStringLiteral("TZ-2 BT");
    const QString steps = "<Numsteps>5</Numsteps><Step/>"
                          "<Step><Type>Module</Type><Module>ChartType</Module><DialogType>Radio</DialogType><Selection>c</Selection></Step>"
                          "<Step><Type>Module</Type><Module>ChartSize</Module><DialogType>Radio</DialogType><Selection>c</Selection></Step>"
                          "<Step><Type>Module</Type><Module>Chart</Module><DialogType>Radio</DialogType><Selection>c</Selection></Step><Step/>";
    f.model.language = QStringLiteral("de_DE");
    f.run(WorkflowFixture::script(steps, selection("Chart", "Chart", "<Source>" + file + "</Source>")));
    // The record is added once the script is loaded, because these tests press Next on an empty
    // first step that stores nothing.
    f.model.dataCenter->workflowSettings.append(WorkflowSetting{"Chart", "Chart", "", "", file, "", ""});
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    // The instrument of the slot is the first name in entry 1, so the match has to look inside the
    // list. The page then offers the layouts of that entry.
    QCOMPARE(f.workflow->instrumentIndex, 1);
    QCOMPARE(f.workflow->steps.at(1).texts, QStringList({"Anordnung 0", "Anordnung 1"}));
    // The script gives one selection for a page whose number of texts is known only now; it is
    // repeated for each of the two layouts.
    QCOMPARE(f.workflow->steps.at(1).selections, QStringList({"c", "c"}));
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->layoutIndex, 1);
    // The page showed the German name, yet the English one is stored, so the header does not
    // depend on the language of the interface.
    QCOMPARE(f.model.dataCenter->slotHeaders.at(1).layoutName, QStringLiteral("Layout 1"));
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 3);
    QCOMPARE(f.workflow->sizeIndex, 1);
    QCOMPARE(f.model.dataCenter->slotHeaders.at(1).sizeName, QStringLiteral("Size 1"));
    QCOMPARE(f.workflow->steps.at(3).texts, QStringList({"chart_1_1_1.cdx", "second.cdx"}));
}

void tst_Workflow::catalogueCountsFromFile_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("entries");
    QTest::newRow("-1") << "-1" << 0;
    // A billion is announced and three are present: the reading must stop at the elements that
    // exist. The other two rows have no usable count and give an empty list.
    QTest::newRow("10^9") << "1000000000" << 3;
    QTest::newRow("abc") << "abc" << 0;
}

void tst_Workflow::catalogueCountsFromFile()
{
    QFETCH(QString, count);
    QFETCH(int, entries);
    WorkflowFixture f;
    const QString file = f.path("c.cds");
    QVERIFY(WorkflowFixture::write(file, catalogueFile(3, 1, 1, count)));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(f.workflow->chartInstruments(file).size(), entries);
    // Guards against a loop that runs up to the announced count. The limit is generous, so that a
    // slow machine does not fail the test.
    QVERIFY(timer.elapsed() < 10000);
}

void tst_Workflow::chartStepSingleFile()
{
    WorkflowFixture f;
    const QString file = f.path("Charts/one.cds");
    QVERIFY(WorkflowFixture::write(file, catalogueFile(1, 1, 1)));
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Chart</Module></Step><Step/>"));
    f.model.dataCenter->workflowSettings.append(WorkflowSetting{"Chart", "Chart", "", "", file, "", ""});
    // The catalogue holds one instrument, one layout, one size and one file, so the step has
    // nothing to ask and passes from 0 to 2. The record, which named the catalogue, now names the
    // chart, looked up beside the catalogue.
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 2);
    QCOMPARE(findRecord(f.model, "Chart")->source, f.path("Charts/chart_0_0_0.cdx"));
}

void tst_Workflow::settingsScan()
{
    WorkflowFixture f;
    const QString base = f.path("Scan");
    // The name in the Header must not be taken; the title comes from the Info block of the
    // setting.
    QVERIFY(WorkflowFixture::write(base + "/b.ps",
                                   "<Data><Header><Name>not this</Name></Header><ProfilerSetting><Info><EN><Name>Beta</Name></EN></Info>"
                                   "</ProfilerSetting></Data>"));
    // This file cannot be read as XML and is still listed, under its file name. The next one ends
    // in PS in capitals and is left out by the pattern *.ps, which regards letter case.
    QVERIFY(WorkflowFixture::write(base + "/sub/a.ps", "not xml"));
    QVERIFY(WorkflowFixture::write(base + "/sub/c.PS", "<Data/>"));
    QVERIFY(WorkflowFixture::write(base + "/d.txt", "x"));
    // A link back up the tree would make the walk endless.
    QVERIFY(QFile::link(base, base + "/sub/loop"));
    // A link to a file is left out too, so that b.ps is not listed twice.
    QVERIFY(QFile::link(base + "/b.ps", base + "/linked.ps"));

    QMap<QString, QString> found = f.workflow->scanSettingFiles("$WorkingFolder/Scan/*.ps");
    // The paths are the keys of the map and come back sorted; the titles follow in the same order,
    // which is the order of the choices on the page.
    QCOMPARE(found.keys(), QStringList({base + "/b.ps", base + "/sub/a.ps"}));
    QCOMPARE(found.values(), QStringList({"Beta", "a.ps"}));
    found = f.workflow->scanSettingFiles("$WorkingFolder/Scan/*.*");
    QCOMPARE(found.size(), 5); // b.ps, d.txt, sub, sub/a.ps, sub/c.PS

    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>SettingsScan</Module>"
                                  "<DialogType>Radio</DialogType><Definition>ProfilerSetting</Definition><Subsetting>Setting</Subsetting>"
                                  "<Selection>$WorkingFolder/Scan/*.ps</Selection></Step><Step/>"));
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    QCOMPARE(f.workflow->steps.at(1).texts, QStringList({"Beta", "a.ps"}));
    // Answer 1 picks the second title, a.ps. What is stored is the full path behind it and not the
    // title.
    f.workflow->window->currentValue = QStringLiteral("1");
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 2);
    QCOMPARE(findRecord(f.model, "ProfilerSetting")->setting, base + "/sub/a.ps");
}

void tst_Workflow::printFile()
{
    WorkflowFixture f;
    // Writes a chart that names the given print file and returns its path, so that each case below
    // is one line.
    auto chart = [&](const QString &name, const QString &printFile) {
        const QString path = f.path("Charts/" + name + ".cdx");
        WorkflowFixture::write(path, QStringLiteral("<Data><Chart PrintFile=\"%1\"/></Data>").arg(printFile).toUtf8());
        return path;
    };
    WorkflowFixture::write(f.path("Charts/own.pdf"), "%PDF");
    WorkflowFixture::write(f.path("Charts/own.txt"), "x");
    // This file exists on purpose: the case that points to it must fail because of its place and
    // not because it is missing.
    WorkflowFixture::write(f.path("secret.pdf"), "%PDF");
    // A named print file counts if it exists beside the chart and is a PDF. In the cases after
    // this one the answer falls back to the chart's own name, so b.cdx gives b.pdf, whether or not
    // such a file is there.
    QCOMPARE(f.workflow->printFileFor(chart("a", "own.pdf")), f.path("Charts/own.pdf"));
    QCOMPARE(f.workflow->printFileFor(chart("b", "../secret.pdf")), f.path("Charts/b.pdf"));
    QCOMPARE(f.workflow->printFileFor(chart("c", "own.txt")), f.path("Charts/c.pdf"));
    QCOMPARE(f.workflow->printFileFor(chart("d", "missing.pdf")), f.path("Charts/d.pdf"));
    QCOMPARE(f.workflow->printFileFor(chart("e", "")), f.path("Charts/e.pdf"));
}

void tst_Workflow::exportStep()
{
    // Without a record the step's page stays, waiting for Next (interactive use).
    WorkflowFixture f;
    f.run(WorkflowFixture::script("<Numsteps>3</Numsteps><Step/><Step><Type>Module</Type><Module>Export</Module></Step><Step/>"));
    f.workflow->startPressed();
    QCOMPARE(f.workflow->currentIndex, 1);
    QCOMPARE(f.workflow->stepStatus(), 1);
    // A failing export neither moves on nor calls itself done; interactively it says so
    // in the save-failed box (the command line gets a line on stderr instead).
    f.model.dataCenter->workflowSettings.append(WorkflowSetting{"DataExportSetting", "", "missing.es", "", "", "x", "/nonexistent"});
    QString shown;
    // The message box is modal and runs its own event loop, so runModuleStep does not return until
    // it is closed. The timer still fires inside that loop, finds the box every 20 ms at the
    // latest, and closes it; without it the test would hang.
    QTimer watch;
    watch.setInterval(20);
    connect(&watch, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // Stopped after the first box, so the timer has to be started again before the second
            // export. The text is read before accept(), while the box is surely there.
            watch.stop();
            shown = box->text();
            box->accept();
        }
    });
    watch.start();
    // Runs the current step again directly, this time with a record. Its setting file and its
    // folder do not exist, so the export fails.
    f.workflow->runModuleStep();
    QCOMPARE(shown, QStringLiteral("Failed to save the file."));
    QCOMPARE(f.workflow->stepStatus(), -5);
    QCOMPARE(f.workflow->currentIndex, 1);

    // Through a setting that exports, with nothing loaded: the window names the reason
    // beside the box, and nothing is written.
    const QString setting = f.path(QStringLiteral("M1.es"));
    // Works on a copy of a setting from the source tree. QS_SOURCE_DIR has to be a string literal,
    // since it is joined with the rest of the path at compile time.
    QVERIFY(QFile::copy(QStringLiteral(QS_SOURCE_DIR "/resources/files/System/Templates/DataExport/DataExport - Colormanagement M1.es"),
                        setting));
    // Replaces the record in place, as a second one of the same name might not be the one that is
    // looked up.
    f.model.dataCenter->workflowSettings.last() = WorkflowSetting{"DataExportSetting", "", setting, "", "", "x.txt", f.dir.path()};
    // Emptied so that the text of the first box cannot satisfy the comparison after the second
    // run.
    shown.clear();
    watch.start();
    f.workflow->runModuleStep();
    QCOMPARE(shown, QStringLiteral("Failed to save the file."));
    QCOMPARE(f.workflow->stepStatus(), -5);
    QVERIFY(f.workflow->window);
    auto *bar = f.workflow->window->findChild<QStatusBar *>();
    QVERIFY(bar);
    const QString said = bar->currentMessage();
    QVERIFY2(said.contains(QStringLiteral("There is no measurement to export")), qPrintable(said));
    QVERIFY(!QFileInfo::exists(f.path(QStringLiteral("x.txt"))));
}

void tst_Workflow::patchSmith_data()
{
    QTest::addColumn<bool>("last");
    QTest::addColumn<bool>("present");
    QTest::newRow("last step, program ends") << true << true;
    QTest::newRow("not last") << false << true;
    QTest::newRow("last step, program missing") << true << false;
}

void tst_Workflow::patchSmith()
{
    QFETCH(bool, last);
    QFETCH(bool, present);
    WorkflowFixture f;
    QTemporaryDir resources;
    f.model.resourcesPath = resources.path();
    if (present) {
        // A small shell script takes the place of the program. It ends with 3, so the run must go
        // on after a program that reports an error as well. It needs the execute permission set
        // below to be started.
        const QString program = resources.path() + "/TZ Patchsmith.exe";
        WorkflowFixture::write(program, "#!/bin/sh\nexit 3\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    f.run(WorkflowFixture::script(QStringLiteral("<Numsteps>%1</Numsteps><Step/><Step><Type>Module</Type><Module>PatchSmith</Module></Step>%2")
                                      .arg(last ? 2 : 3)
                                      .arg(last ? QString() : QStringLiteral("<Step/>"))));
    // Created only after the script is loaded, so that it counts signals from the press of Next
    // onwards.
    QSignalSpy ended(f.workflow, &CQSWorkflow::CloseModuleWindow);
    f.workflow->startPressed();
    // Directly after the start the status is 1 and the process object exists, even in the row
    // without a program. The end, or the failure to start, arrives later.
    QCOMPARE(f.workflow->stepStatus(), 1);
    QVERIFY(f.workflow->process);
    if (last) {
        // As the last step it ends the run when the program ends or could not be started: the
        // signal comes and the window is gone.
        QTRY_VERIFY_WITH_TIMEOUT(ended.size() >= 1, 10000);
        QVERIFY(!f.workflow->window);
    } else {
        // Waits in two stages, first for the process to end and then for the workflow to have its
        // window again, because the second happens some time after the first.
        QTRY_COMPARE_WITH_TIMEOUT(f.workflow->process->state(), QProcess::NotRunning, 10000);
        // The end of the program reaches the workflow as a queued signal.
        QTRY_VERIFY_WITH_TIMEOUT(f.workflow->window, 30000);
        // The page after it has no Back.
        f.workflow->startPressed();
        QVERIFY(!f.workflow->window->ui->backPushButton->isEnabled());
    }
}

// Creates the application object and runs all the slots. The include below is needed because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_Workflow)
#include "tst_workflow.moc"
