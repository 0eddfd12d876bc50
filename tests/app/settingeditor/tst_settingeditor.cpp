/*
 * Saves copies of setting templates through the editor dialog and through its variant without a
 * window, then checks the files that come out. Most tests write a template under System in the
 * working folder, build an editor on it, click its save button and read the result back through
 * deciphered(). One model and one working folder serve the whole run, so files saved by one test
 * are still there for the next, and only lastSettingFile is reset in between. A save that raises a
 * modal box blocks inside the click, so Answers has to be armed before the click.
 */
#include "widgets/cqssettingfilenameeditor.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"
#include "core/windowdialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

// Creates missing parent folders and replaces earlier content. A failed open is recorded as a test
// failure, but QVERIFY2 returns only from this helper, so the calling test goes on.
static void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

// Gives an empty array when the file cannot be opened, so an empty result alone does not tell a
// refused file from one without content. Tests that need the difference also read the raw bytes.
static QByteArray deciphered(const QString &path)
{
    MaybeEncryptedFile file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = file.device()->readAll();
    file.close();
    return bytes;
}

// The section name opens and closes the main element, languages land inside Info after EN, and the
// payload follows Info. The three-argument arg() fills all places in one pass, so a percent sign
// in a payload is not taken for a placeholder.
static QByteArray templateText(const QString &section, const QString &payload, const QString &languages)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<Data><Header><Environment><Application>ZEP</Application>"
                          "<MinAppVersion>1.0</MinAppVersion><Other>x</Other></Environment></Header>"
                          "<%1><Info><EN><Name>Gloss</Name><Comment>Shiny</Comment></EN>%3</Info>%2</%1></Data>\n")
        .arg(section, payload, languages)
        .toUtf8();
}

// Answers modal boxes in turn: each answer is a button of a message box, or a text for
// an input dialog ("" cancels it).
class Answers : public QObject
{
public:
    // What each box showed, in order: the text of a message box, or the text an input dialog
    // offered before it was answered.
    QStringList texts;
    // Taken from the front, one entry per box. Once it is empty, message boxes get Ok and input
    // dialogs are cancelled, so an unplanned box does not hang the test.
    QList<QVariant> plan;
    void arm()
    {
        // The timer fires inside the modal box's own event loop, while the click that opened the
        // box is still waiting to return. With this object as context, the timer ends when the
        // object is destroyed.
        QTimer::singleShot(30, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                texts << box->text();
                const auto button = plan.isEmpty() ? QMessageBox::Ok : QMessageBox::StandardButton(plan.takeFirst().toInt());
                // A box without the planned button is closed with that button's value as its
                // result; otherwise it would stay open and block the test.
                if (box->button(button))
                    box->button(button)->click();
                else
                    box->done(button);
            } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                // Read before setTextValue() below, so that the name offered by the editor is
                // recorded and not the answer.
                texts << input->textValue();
                const QString answer = plan.isEmpty() ? QString() : plan.takeFirst().toString();
                if (answer.isEmpty()) {
                    input->reject();
                } else {
                    input->setTextValue(answer);
                    input->accept();
                }
            }
            // Re-arms whether or not a box was found, so one call to arm() serves a whole chain of
            // boxes and later clicks too.
            arm();
        });
    }
};

class tst_SettingEditor : public QObject
{
    Q_OBJECT
    QStringList arguments;
    // Receives the address of arguments, which is declared before it and therefore destroyed after
    // it.
    std::unique_ptr<CModel> model;
    QString root;

    QString filterSource()
    {
        // Written anew on each call, so every caller starts from the same content: one German
        // translation, and a FilterAttributes text that a save with patch names has to replace.
        const QString path = root + "/System/Templates/Visualize/ListView/ListViewSubSettings/Filtering/Gloss.lvs";
        writeFile(path, templateText("FilteringSetting", "<FilterGroup>A</FilterGroup><FilterAttributes>old</FilterAttributes>",
                                     "<DE><Name>Glanz</Name><Comment>Glänzend</Comment></DE>"));
        return path;
    }

    static void xmllint(const QString &path)
    {
        // Checks well-formedness only. waitForFinished() is false both when the program cannot
        // start and when 20 seconds pass, so either case skips.
        QProcess lint;
        lint.start("xmllint", {"--noout", path});
        if (!lint.waitForFinished(20000))
            QSKIP("xmllint is not available");
        QVERIFY2(lint.exitCode() == 0, lint.readAllStandardError().constData());
    }

private slots:
    void initTestCase()
    {
        // Has to come before any path is asked for: it turns QStandardPaths away from the user's
        // own folders, and the next line deletes a whole tree.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        // Read only after loadSettings() has succeeded; all test paths are built on it.
        root = model->dataCenter->workingFolder;
    }
    // Runs before each test and each data row, so a later check that lastSettingFile is empty or
    // set speaks of that test's own save.
    void init() { model->dataCenter->lastSettingFile.clear(); }

    void namingAndPlaces_data()
    {
        // Each row expects the source's folder mirrored from System to Data, and the file name
        // without its extension plus _copy: ISO/Offset.as under System gives Offset_copy in ISO
        // under Data.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("filter") << "Filter" << "/System/Templates/Visualize/ListView/ListViewSubSettings/Filtering/Gloss.lvs"
                                << "/Data/Templates/Visualize/ListView/ListViewSubSettings/Filtering" << "Gloss_copy";
        QTest::newRow("analysis") << "Analyze" << "/System/Templates/Analyze/AnalyzeSettings/ISO/Offset.as"
                                  << "/Data/Templates/Analyze/AnalyzeSettings/ISO" << "Offset_copy";
        QTest::newRow("profiler fallback") << "Profiler" << "/System/Templates/Profiler/Sheetfed/Coated.ps"
                                           << "/Data/Templates/Profiler/Sheetfed" << "Coated_copy";
        QTest::newRow("export") << "DataExport" << "/System/Templates/DataExport/DataExport - auto spectral.es"
                                << "/Data/Templates/DataExport" << "DataExport - auto spectral_copy";
    }
    void namingAndPlaces()
    {
        QFETCH(QString, kind);
        QFETCH(QString, source);
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        if (!QFileInfo::exists(root + source))
            writeFile(root + source, templateText("X", "", ""));
        CQSSettingFileNameEditor editor(model.get(), root + source, kind);
        QCOMPARE(editor.targetFolder, root + folder);
        // Checked before any save: the target folder must exist as soon as the editor is built.
        QVERIFY(QFileInfo(root + folder).isDir());
        QCOMPARE(editor.findChild<QLineEdit *>("fileNameLineEdit")->text(), fileName);
        QCOMPARE(editor.findChild<QLabel *>("locationLabelEdit")->text(), root + folder);
    }

    void filterCopyIsEncipheredAndValid()
    {
        SettingTemplateValues values;
        // The names are expected to be joined by a comma in FilterAttributes, as WtPt,So_C, in
        // place of the template's old text.
        values.filterPatchNames = QStringList{"WtPt", "So_C"};
        CQSSettingFileNameEditor editor(model.get(), filterSource(), "Filter", values);
        QCOMPARE(editor.findChild<QLineEdit *>("mainNameLineEdit")->text(), QStringLiteral("Gloss_copy"));
        auto *combo = editor.findChild<QComboBox *>("translationsComboBox");
        // The item with data 0 stands for the first translation, here the template's DE block,
        // whose name then fills the translation field.
        QCOMPARE(combo->itemText(combo->findData(0)), QStringLiteral("Deutsch"));
        QCOMPARE(editor.findChild<QLineEdit *>("translationNameLineEdit")->text(), QStringLiteral("Glanz"));
        QTest::mouseClick(editor.findChild<QCheckBox *>("multiLingualCheckBox"), Qt::LeftButton);
        QCOMPARE(editor.findChild<QLabel *>("mainLabel")->text(), QStringLiteral("English"));
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QCOMPARE(editor.result(), 1);
        const QString target = root + "/Data/Templates/Visualize/ListView/ListViewSubSettings/Filtering/Gloss_copy.lvs";
        QCOMPARE(model->dataCenter->lastSettingFile, target);
        QFile raw(target);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // The enciphered file is itself XML with a Contents element, which is why both the raw
        // file and its deciphered text go through xmllint.
        QVERIFY(raw.readAll().contains("<Contents>"));
        xmllint(target);
        const QByteArray plain = deciphered(target);
        QTemporaryDir temp;
        writeFile(temp.path() + "/plain.xml", plain);
        xmllint(temp.path() + "/plain.xml");
        QDomDocument doc;
        QVERIFY(doc.setContent(plain));
        QCOMPARE(doc.elementsByTagName("FilterAttributes").at(0).toElement().text(), QStringLiteral("WtPt,So_C"));
        // A filter copy keeps the template's version 1.0, unlike the analysis copy in
        // analysisPayload(), which is raised to 1.3.
        QCOMPARE(doc.elementsByTagName("MinAppVersion").at(0).toElement().text(), QStringLiteral("1.0"));
        QCOMPARE(doc.elementsByTagName("EN").at(0).firstChildElement("Name").text(), QStringLiteral("Gloss_copy"));
        // The suffix goes to the translated name as well, so Glanz becomes Glanz_copy although
        // only the file was to be copied.
        QCOMPARE(doc.elementsByTagName("DE").at(0).firstChildElement("Name").text(), QStringLiteral("Glanz_copy"));
        QCOMPARE(doc.elementsByTagName("Other").at(0).toElement().text(), QStringLiteral("x"));
    }

    void unwantedNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        // Joined to the target folder, this name would lead one level up, to
        // ListViewSubSettings/x.lvs; the test checks that path afterwards.
        QTest::newRow("parent") << "../x";
        // An empty name would leave just the extension, hence the check for a file called .lvs.
        QTest::newRow("empty") << "";
        QTest::newRow("folder") << "a/b";
        QTest::newRow("dot-dot") << "..";
    }
    void unwantedNamesAreRefused()
    {
        QFETCH(QString, name);
        CQSSettingFileNameEditor editor(model.get(), filterSource(), "Filter");
        editor.findChild<QLineEdit *>("fileNameLineEdit")->setText(name);
        Answers answers;
        // No plan is set, so a message box gets Ok and the dialog must stay open with result 0.
        answers.arm();
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QVERIFY(editor.isVisible());
        QCOMPARE(editor.result(), 0);
        QVERIFY(!editor.lastError.isEmpty());
        QVERIFY(model->dataCenter->lastSettingFile.isEmpty());
        QVERIFY(!QFileInfo::exists(root + "/Data/Templates/Visualize/ListView/ListViewSubSettings/x.lvs"));
        QVERIFY(!QFileInfo::exists(editor.targetFolder + "/.lvs"));
    }

    void replacingAskesAndRenames()
    {
        const QString source = filterSource();
        const QString folder = root + "/Data/Templates/Visualize/ListView/ListViewSubSettings/Filtering";
        // Plain bytes, not an enciphered setting, so deciphered() yields nothing for this file for
        // as long as it is untouched.
        writeFile(folder + "/Taken.lvs", "old");
        writeFile(folder + "/Taken copy.lvs", "old too");
        CQSSettingFileNameEditor editor(model.get(), source, "Filter");
        editor.findChild<QLineEdit *>("fileNameLineEdit")->setText("Taken");
        Answers answers;
        // No, then the offered name (taken too), No, then cancel: nothing written.
        answers.plan = {int(QMessageBox::No), "Taken copy", int(QMessageBox::No), ""};
        answers.arm();
        editor.show();
        // Returns only after the whole chain of four boxes has been answered.
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QVERIFY(editor.isVisible());
        QCOMPARE(answers.texts.value(0), QStringLiteral("Taken.lvs already exists.\nDo you want to replace it?"));
        QCOMPARE(answers.texts.value(1), QStringLiteral("Taken copy"));
        QCOMPARE(deciphered(folder + "/Taken.lvs"), QByteArray());
        // The empty result above would also fit a missing or damaged file, so the raw bytes are
        // compared too.
        QFile old(folder + "/Taken.lvs");
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // Yes replaces the file in one write.
        answers.plan = {int(QMessageBox::Yes)};
        // The first arm() is still running and needs only the new plan. The editor now tries the
        // last name entered, so Taken copy.lvs is the file replaced, as the final check shows.
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QCOMPARE(editor.result(), 1);
        QVERIFY(deciphered(folder + "/Taken copy.lvs").contains("FilteringSetting"));
    }

    void failedWriteIsReportedAndKeepsTheOldFile()
    {
        const QString source = filterSource();
        CQSSettingFileNameEditor editor(model.get(), source, "Filter");
        const QString folder = editor.targetFolder;
        // A folder where the file should go cannot be replaced by a file, whoever runs
        // the test.
        QDir().mkpath(folder + "/Blocked.lvs/inside");
        editor.findChild<QLineEdit *>("fileNameLineEdit")->setText("Blocked");
        Answers answers;
        // Yes goes to the question about the existing name, Ok to the report that the write
        // failed.
        answers.plan = {int(QMessageBox::Yes), int(QMessageBox::Ok)};
        answers.arm();
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QCOMPARE(editor.result(), 0);
        QVERIFY(editor.isVisible());
        QVERIFY(editor.lastError.contains("cannot be written"));
        // The folder and its content must survive the failed attempt, and lastSettingFile must not
        // point to a file that was never written.
        QVERIFY(QFileInfo(folder + "/Blocked.lvs/inside").isDir());
        QVERIFY(model->dataCenter->lastSettingFile.isEmpty());
    }

    void analysisPayload()
    {
        const QString source = root + "/System/Templates/Analyze/AnalyzeSettings/ISO/Offset.as";
        // Criteria is present but empty, Reference_1 has no ReferenceFile, and Reference_2 has all
        // four reference elements plus an unrelated one. Together they cover filling, adding,
        // removing and leaving alone.
        writeFile(source, templateText("AnalysisRule",
                                       "<Criteria></Criteria><MeasurementCondition>M0</MeasurementCondition>"
                                       "<Reference_1><ReferenceType>a</ReferenceType><ReferenceFile_StorageLocation>b"
                                       "</ReferenceFile_StorageLocation><ReferenceCreationHint>old</ReferenceCreationHint>"
                                       "</Reference_1><Reference_2><ReferenceType>a</ReferenceType>"
                                       "<ReferenceFile_StorageLocation>b</ReferenceFile_StorageLocation><ReferenceFile>f"
                                       "</ReferenceFile><ReferenceCreationHint>h</ReferenceCreationHint><Extra/></Reference_2>",
                                       ""));
        SettingTemplateValues values;
        values.analyzeSettingValues = QStringList{"ISO 12647-2", "M1", "D50/2°", "2°", "Status T", "Absolute", "100"};
        // Each row holds type, storage location, file and creation hint, in that order. The first
        // has nil for its hint, the second an empty file.
        values.referenceSettings = {QStringList{"File", "Data", "ref.q4meas", "nil"},
                                    QStringList{"Hint", "System", "", "FOGRA51"}};
        values.referenceCount = 2;
        CQSSettingFileNameEditor editor(model.get(), source, "Analyze", values);
        Answers answers;
        answers.arm();
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        // Missing elements do not stop the save: the dialog is accepted, and lastError still names
        // what was lacking.
        QCOMPARE(editor.result(), 1);
        // The source lacks five of the seven analysis elements: the user hears of it.
        QVERIFY(editor.lastError.contains("ObserverIlluminant"));
        QDomDocument doc;
        QVERIFY(doc.setContent(deciphered(editor.targetFolder + "/Offset_copy.as")));
        // An element that was empty gets its text.
        QCOMPARE(doc.elementsByTagName("Criteria").at(0).toElement().text(), QStringLiteral("ISO 12647-2"));
        QCOMPARE(doc.elementsByTagName("MinAppVersion").at(0).toElement().text(), QStringLiteral("1.3"));
        // Lists the direct child elements in document order as tag=text, so one comparison covers
        // values, order and absent elements.
        auto children = [&doc](const QString &name) {
            QStringList out;
            for (QDomElement c = doc.elementsByTagName(name).at(0).firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
                out << c.tagName() + '=' + c.text();
            return out;
        };
        // ReferenceFile was added, and the old ReferenceCreationHint is gone because its value was
        // nil.
        QCOMPARE(children("Reference_1"), (QStringList{"ReferenceType=File", "ReferenceFile_StorageLocation=Data",
                                                       "ReferenceFile=ref.q4meas"}));
        // The empty file value removed ReferenceFile, while Extra stays in its place at the end.
        QCOMPARE(children("Reference_2"), (QStringList{"ReferenceType=Hint", "ReferenceFile_StorageLocation=System",
                                                       "ReferenceCreationHint=FOGRA51", "Extra="}));
    }

    void profilerParameters()
    {
        const QString source = root + "/System/Templates/Profiler/ProfilerSettings/Standard.ps";
        writeFile(source, templateText("ProfilerSetting",
                                       "<ProfileType>x</ProfileType><DefaultProfileFileName>y</DefaultProfileFileName>"
                                       "<Printer_ColorModels>z</Printer_ColorModels><Printer_FileTypes>w</Printer_FileTypes>",
                                       ""));
        QDir().mkpath(root + "/Data/Templates/Profiler/ProfilerSettings");
        SettingTemplateValues values;
        // The second value, the default profile file name, is left empty; the editor fills it from
        // the main name, so Mine gives Mine.icc.
        values.profilerSettingValues = QStringList{"CMYK", "", "CMYK", "TIFF"};
        // Mixes a lone CR, a CR LF and a lone LF; the saved .pso must end all three lines with CR
        // LF.
        writeFile(model->dataCenter->tempPath() + "/tempProfiler.txt", "a=1\rb=2\r\nc=3\n");
        CQSSettingFileNameEditor editor(model.get(), source, "Profiler", values);
        QCOMPARE(editor.targetFolder, root + "/Data/Templates/Profiler/ProfilerSettings");
        // Only the setting's name changes. The file name field keeps its default, so the files are
        // still called Standard_copy.
        editor.findChild<QLineEdit *>("mainNameLineEdit")->setText("Mine");
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QCOMPARE(editor.result(), 1);
        QCOMPARE(editor.values.profilerSettingValues.value(1), QStringLiteral("Mine.icc"));
        const QString base = editor.targetFolder + "/Standard_copy";
        QCOMPARE(deciphered(base + ".pso"), QByteArray("a=1\r\nb=2\r\nc=3\r\n"));
        QVERIFY(QFileInfo::exists(base + ".png"));
        QDomDocument doc;
        QVERIFY(doc.setContent(deciphered(base + ".ps")));
        QCOMPARE(doc.elementsByTagName("DefaultProfileFileName").at(0).toElement().text(), QStringLiteral("Mine.icc"));
        QCOMPARE(doc.elementsByTagName("EN").at(0).firstChildElement("Name").text(), QStringLiteral("Mine"));

        // Without the parameter text no .pso is written.
        QFile::remove(model->dataCenter->tempPath() + "/tempProfiler.txt");
        CQSSettingFileNameEditor second(model.get(), source, "Profiler");
        second.findChild<QLineEdit *>("fileNameLineEdit")->setText("NoParameters");
        second.show();
        QTest::mouseClick(second.findChild<QPushButton *>("savePushButton"), Qt::LeftButton);
        QCOMPARE(second.result(), 1);
        QVERIFY(!QFileInfo::exists(second.targetFolder + "/NoParameters.pso"));
        // The lone CR becomes a line end of its own and the CR LF after it stays a single one, so
        // a is followed by two line ends, not three.
        QCOMPARE(CQSSettingFileNameEditor::normalisedLineEnds("a\r\r\nb\n"), QByteArray("a\r\n\r\nb\r\n"));
    }

    void withoutDialog()
    {
        const QString source = root + "/System/Templates/DataExport/Export.es";
        // Offers only one of the elements the five values are meant for, and the save must still
        // succeed.
        writeFile(source, templateText("DataExportSetting", "<MeasurementCondition>M0</MeasurementCondition>", ""));
        const QStringList values{"M2", "D65/10°", "10°", "Status E", "Relative"};
        // Through the model, as the data window reaches it.
        QVERIFY(windowDialogs(model.get())->saveTemporaryExportSetting(model.get(), source, "DataExport", values));
        const QString target = model->dataCenter->tempPath() + "/TemporaryExport.es";
        QCOMPARE(model->dataCenter->lastSettingFile, target);
        // Run again on its own output, through a fresh copy.
        CQSSettingFileNameEditorWithoutUI again(model.get(), target, "DataExport", values);
        QVERIFY(again.succeeded);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Read without deciphering: the temporary export setting is plain text, unlike the copies
        // the dialog saves.
        QVERIFY(file.readAll().contains("<MeasurementCondition>M2</MeasurementCondition>"));
        // A source that cannot be read leaves lastSettingFile alone.
        model->dataCenter->lastSettingFile.clear();
        writeFile(root + "/garbage.es", "\x01\x02 not xml");
        CQSSettingFileNameEditorWithoutUI broken(model.get(), root + "/garbage.es", "DataExport", values);
        QVERIFY(!broken.succeeded);
        QVERIFY(model->dataCenter->lastSettingFile.isEmpty());
    }
};

// Creates a QApplication, which the dialogs and message boxes in these tests need.
QTEST_MAIN(tst_SettingEditor)
#include "tst_settingeditor.moc"
