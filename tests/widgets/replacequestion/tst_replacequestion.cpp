// The question before a save replaces a file, in each shipped language and at the
// doors a person saves through: one translated sentence naming the file (one listing
// them when a save writes several), Yes and No with No the default. Enter keeps the
// file byte for byte, Yes replaces it. The question before files are deleted is its
// twin and is asked the same way. Pictures of the boxes go to build/screens, on a
// 1280 x 720 screen under a window manager.
#include "../../replacecheck.h"
#include "../../screencheck.h"

#include "app/startup.h"
#include "../../communication/dialogs/lab_cmyk_chart.h"
#include "communication/cdirectprinting.h"
#include "communication/cmeasuredataupload.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datafile/ciodatafile.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "widgets/savefiledialog.h"
#include "ui_directprintingdialog.h"
#include "ui_uploaddialog.h"

#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <vector>

namespace {

// An unreadable or missing file yields a marker text rather than an empty array, so it equals
// neither the kept bytes nor a newly written content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// A failed QVERIFY2 leaves only this helper; the calling test records the failure and runs on. The
// file is flushed and closed when `file` goes out of scope, so the bytes are on disk once the call
// returns.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

// The person at the screen: answers every modal window as it is shown. A question
// with Yes and No is checked against the one expected, pictured when asked, and
// answered Yes by its button or No by Enter (which presses the default button); any
// other box is closed and a name asked for afterwards is cancelled.
class Person : public QObject
{
public:
    // With `broken`, long names may stand on several lines.
    Person(bool replace, QString expected, QString picture = QString(), bool broken = false)
        : replace(replace), expected(std::move(expected)), picture(std::move(picture)), broken(broken)
    {
        // Filtering on the application object shows the events of every widget, so a box made deep
        // inside the tested code is caught without a pointer to it. A Person has to exist before
        // the call that opens the box, because that call blocks until the box is answered.
        QCoreApplication::instance()->installEventFilter(this);
    }
    // Answering ends with the scope, so in a loop over No and Yes only the current Person reacts.
    ~Person() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The text of each Yes/No box in the order shown; the tests expect exactly one entry.
    QStringList questions;
    // Captions as the buttons hold them, with the shortcut mark: "&Yes", not "Yes".
    QStringList buttons;
    // Faults are collected for the test to judge afterwards. A QVERIFY inside answer() would
    // return with the box still open, and the call waiting for it would hang.
    QStringList faults;
    // Texts of message boxes that offer anything other than exactly Yes and No, such as an error
    // the tested code reports.
    QStringList others;

protected:
    // Only watches: every path returns false, so the event goes on to its widget as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *shown = static_cast<QWidget *>(watched);
        if (!shown->isWindow() || !shown->isModal())
            return false;
        // The Show event comes before a box run by exec() has entered its event loop. The zero
        // timer moves the answer into that loop, where clicks and waiting work. The QPointer
        // covers a window destroyed in the meantime, and `this` as context drops the call if the
        // Person is gone first.
        QTimer::singleShot(0, this, [this, modal = QPointer<QWidget>(shown)] {
            if (modal)
                answer(modal);
        });
        return false;
    }

private:
    // Every branch ends by answering or closing the window; one left open would keep the tested
    // call from returning.
    void answer(QWidget *modal)
    {
        auto *box = qobject_cast<QMessageBox *>(modal);
        // The set of buttons must match exactly, so a box with Yes, No and Cancel counts as one of
        // the others.
        if (box && box->standardButtons() == (QMessageBox::Yes | QMessageBox::No)) {
            questions << box->text();
            for (QAbstractButton *button : box->buttons())
                buttons << button->text();
            // The result is a text of what is wrong with the box, empty when nothing is.
            const QString found = replacecheck::faults(box, expected, broken);
            if (!found.isEmpty())
                faults << found;
            const QRect free = box->screen()->availableGeometry();
            // The window manager may frame or move the box after it is shown, so its place is
            // polled for up to 30 seconds before it counts as a fault.
            if (!QTest::qWaitFor([&] { return free.contains(screencheck::frameOf(box)); }, 30000))
                faults << QStringLiteral("the box's frame %1 reaches beyond the screen's free area %2")
                              .arg(screencheck::rect(screencheck::frameOf(box)), screencheck::rect(free));
            // The picture has to be taken before the answer, which closes the box. grab() paints
            // the widget itself, without the window manager's frame.
            if (!picture.isEmpty()) {
                QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
                box->grab().save(QStringLiteral(QS_SCREENS_DIR "/") + picture + QStringLiteral(".png"));
            }
            // Yes is clicked directly, while No is never named: Return goes to the box and presses
            // whichever button is the default. Were Yes the default, the caller would get true and
            // its comparison would fail.
            if (replace)
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        } else if (box) {
            others << box->text();
            box->close();
        } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            // Rejecting hands the asking code a cancelled input, so it does not go on with a name
            // nobody typed.
            input->reject();
        } else {
            modal->close();
        }
    }

    // True answers Yes, false presses Enter.
    bool replace;
    QString expected;
    // File name without folder or ending; when empty, no picture is taken.
    QString picture;
    bool broken;
};

} // namespace

// Checks the replace and delete questions twice over: directly through SaveFileDialog's two asking
// functions in three languages, and through five dialogs that reach the replace question on their
// own. All tests share one model, set up in initTestCase. A Person placed before each blocking
// call answers the box and notes what it saw, and the test judges those notes once the call
// returns. cleanup() puts the language back to English after each row.
class tst_ReplaceQuestion : public QObject
{
    Q_OBJECT

    QStringList arguments{QStringLiteral("QUORINtools")};
    // Built once and shared by all rows, so what loadMeasurement puts into its data center stays
    // until the next load. It is given the address of `arguments`, which is declared before it and
    // therefore outlives it.
    std::unique_ptr<CModel> model;
    // Installing a translator does not hand over ownership, so the installed ones are kept alive
    // here. Qt asks the one installed last first: the program's own texts come before Qt's.
    std::vector<std::unique_ptr<QTranslator>> translators;

    // As the program does when the language is chosen: Qt's texts (the box's buttons)
    // and its own.
    void useLanguage(const QString &language)
    {
        // The former language goes first; otherwise a text lacking in the new one would still be
        // found in the old. English needs no translator, as the source texts are English.
        for (const auto &translator : translators)
            QCoreApplication::removeTranslator(translator.get());
        translators.clear();
        if (language == QLatin1String("en"))
            return;
        auto qt = std::make_unique<QTranslator>();
        // Both files are loaded before either is installed, so a failed load leaves the English
        // texts standing rather than a mixture.
        QVERIFY2(loadQtTranslation(qt.get(), model->resourcesPath, language), qPrintable(language));
        translators.push_back(std::move(qt));
        auto program = std::make_unique<QTranslator>();
        QVERIFY2(program->load(model->resourcesPath + QLatin1Char('/') + language + QStringLiteral(".qm")),
                 qPrintable(language));
        translators.push_back(std::move(program));
        for (const auto &translator : translators)
            QCoreApplication::installTranslator(translator.get());
    }

    // The measured CMYK chart of the communication tests, on `sheets` sheets, each with
    // its print ID read from a barcode.
    void loadMeasurement(int sheets)
    {
        CQSDataCenter *s = model->dataCenter;
        QCOMPARE(loadLabCmykChart(s, sheets, QStringLiteral(QS_SOURCE_DIR "/tests/communication/dialogs/data/lab_cmyk.txt")), 0);
        // The print IDs become the file names doors() expects: two sheets give ABCDEFGHIJKLM1.txt
        // and ABCDEFGHIJKLM2.txt, one sheet gives a name starting with P77.
        s->slotHeaders[1].sheetBarcodes = sheets == 2 ? QStringList{"ABCDEFGHIJKLM1", "ABCDEFGHIJKLM2"} : QStringList{"P77"};
    }

private slots:
    void initTestCase()
    {
        // Comes first because the frames Person measures mean nothing without a window manager; a
        // failure here keeps the tests from running.
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        // Test mode redirects QStandardPaths to separate test folders. It is set before
        // dataRootPath() is asked, since the folder that returns is deleted whole just below.
        QStandardPaths::setTestModeEnabled(true);
        // Native dialogs are no Qt widgets and would pass Person's event filter unseen.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // Each run starts without data left by an earlier one, and this has to happen before the
        // model loads its settings.
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        // Needs the model, whose resourcesPath tells where the resources lie.
        applyProgramStyle(model->resourcesPath);
    }
    void cleanup()
    {
        useLanguage(QStringLiteral("en"));
        // A row that failed halfway may leave its windows open; they must not reach into the next
        // row.
        for (QWidget *w : QApplication::topLevelWidgets())
            w->close();
    }
    void cleanupTestCase() { model.reset(); }

    // The question itself, as each language words it.
    void question_data()
    {
        // `files` holds full paths while `text` shows bare names: "/p/Proof.icc" is asked about as
        // "Proof.icc". Nothing creates these files, so the question has to come from the list
        // alone.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("broken");
        const QString one = QStringLiteral("/p/Proof.icc");
        const QStringList two{QStringLiteral("/p/g7.icc"), QStringLiteral("/p/g7.csv")};
        QTest::newRow("en one") << "en" << QStringList{one} << replacecheck::expected({QStringLiteral("Proof.icc")}) << false;
        QTest::newRow("en two") << "en" << two << replacecheck::expected({QStringLiteral("g7.icc"), QStringLiteral("g7.csv")}) << false;
        // The German and Japanese sentences are spelled out here, so a changed translation or line
        // break shows up as a failure.
        QTest::newRow("de one") << "de" << QStringList{one}
                                << QStringLiteral("Proof.icc existiert bereits.\nMöchten Sie die Datei ersetzen?") << false;
        QTest::newRow("de two") << "de" << two
                                << QStringLiteral("Diese Dateien existieren bereits:\ng7.icc\ng7.csv\nMöchten Sie sie ersetzen?") << false;
        QTest::newRow("jp one") << "jp" << QStringList{one}
                                << QStringLiteral("Proof.icc は既に存在します。\n置き換えますか?") << false;
        QTest::newRow("jp two") << "jp" << two
                                << QStringLiteral("次のファイルは既に存在します:\ng7.icc\ng7.csv\nすべて置き換えますか?") << false;
        // A name has no blank to wrap at: a long one stands on as many lines as it
        // needs, nothing of it cut off, in a box on the screen.
        const QString longName = QString(120, QLatin1Char('n')) + QStringLiteral(".icc");
        QTest::newRow("en long name") << "en" << QStringList{QStringLiteral("/p/") + longName}
                                      << replacecheck::expected({longName}) << true;
        // The harder case: 204 characters of a wide letter, listed together with the 124-character
        // name in one question.
        const QString longest = QString(200, QLatin1Char('W')) + QStringLiteral(".icc");
        QTest::newRow("de longest name") << "de" << QStringList{QStringLiteral("/p/") + longest, QStringLiteral("/p/") + longName}
                                         << QStringLiteral("Diese Dateien existieren bereits:\n%1\n%2\nMöchten Sie sie ersetzen?")
                                                .arg(longest, longName) << true;
    }
    void question()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, files);
        QFETCH(QString, text);
        QFETCH(bool, broken);
        useLanguage(language);
        for (const bool replace : {false, true}) {
            QString picture = QStringLiteral("replace_question_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            // Only the No round names a picture, so each row leaves one file: "en one" becomes
            // replace_question_en_one.png.
            Person person(replace, text, replace ? QString() : picture, broken);
            // Blocks until the Person has answered, then returns that answer: true for Yes, false
            // for No.
            QCOMPARE(SaveFileDialog::askReplace(nullptr, QStringLiteral("Warning"), files), replace);
            QCOMPARE(person.questions.size(), 1);
            QVERIFY2(person.faults.isEmpty(), qPrintable(person.faults.join(QLatin1Char('\n'))));
            // The buttons speak the language of the sentence.
            const bool english = language == QLatin1String("en");
            // Works both ways: in English both captions must be there, in the other languages both
            // must be absent, which shows that Qt's own translation is in effect.
            QCOMPARE(person.buttons.contains(QStringLiteral("&Yes")), english);
            QCOMPARE(person.buttons.contains(QStringLiteral("&No")), english);
        }
    }

    // The question before files are deleted, as each language words it, for a file, a
    // folder (with everything in it) and several files: Enter keeps them, Yes deletes
    // them; without a window nothing is asked and nothing deleted.
    void deleteQuestion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names");
        // Applies to all names of a row: they are made as folders when true, as files when false.
        QTest::addColumn<bool>("folder");
        QTest::addColumn<QString>("text");
        const QStringList one{QStringLiteral("Proof_00001.qn2")};
        const QStringList folder{QStringLiteral("Old run")};
        const QStringList two{QStringLiteral("Proof_00001.qn2"), QStringLiteral("Proof_00002.mdl")};
        QTest::newRow("en one") << "en" << one << false << replacecheck::deleteExpected(one);
        QTest::newRow("en folder") << "en" << folder << true << replacecheck::deleteExpected(folder, true);
        QTest::newRow("en two") << "en" << two << false << replacecheck::deleteExpected(two);
        QTest::newRow("de one") << "de" << one << false
                                << QStringLiteral("Proof_00001.qn2 wird endgültig gelöscht.\nMöchten Sie die Datei löschen?");
        QTest::newRow("de folder") << "de" << folder << true
                                   << QStringLiteral("Old run und alles darin wird endgültig gelöscht.\nMöchten Sie den Ordner löschen?");
        QTest::newRow("de two") << "de" << two << false
                                << QStringLiteral("Diese Dateien werden endgültig gelöscht:\nProof_00001.qn2\nProof_00002.mdl\n"
                                                  "Möchten Sie sie löschen?");
        QTest::newRow("jp one") << "jp" << one << false
                                << QStringLiteral("Proof_00001.qn2 は完全に削除されます。\n削除しますか?");
        QTest::newRow("jp folder") << "jp" << folder << true
                                   << QStringLiteral("Old run とその中のすべてが完全に削除されます。\n削除しますか?");
        QTest::newRow("jp two") << "jp" << two << false
                                << QStringLiteral("次のファイルは完全に削除されます:\nProof_00001.qn2\nProof_00002.mdl\nすべて削除しますか?");
    }
    void deleteQuestion()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        QFETCH(bool, folder);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QStringList files;
        // askDelete gets paths without being told which is a folder, so real entries are made in
        // the temporary folder.
        for (const QString &name : names) {
            files << dir.filePath(name);
            if (folder)
                QVERIFY(QDir().mkpath(files.last()));
            else
                writeFile(files.last(), "kept");
        }
        useLanguage(language);
        {
            // This Person would say Yes, so a question asked by mistake would show both in the
            // result and in its list. The braces end it before the loop below; two Persons at once
            // would both react to the same box.
            Person nobody(true, text);
            QVERIFY(!SaveFileDialog::askDelete(nullptr, QStringLiteral("Warning"), files, true));
            QVERIFY(nobody.questions.isEmpty() && nobody.others.isEmpty());
        }
        for (const bool yes : {false, true}) {
            QString picture = QStringLiteral("delete_question_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            Person person(yes, text, yes ? QString() : picture);
            // The same entries serve both rounds; what is compared is the answer handed back to
            // the caller.
            QCOMPARE(SaveFileDialog::askDelete(nullptr, QStringLiteral("Warning"), files, false), yes);
            QCOMPARE(person.questions.size(), 1);
            QVERIFY2(person.faults.isEmpty(), qPrintable(person.faults.join(QLatin1Char('\n'))));
            const bool english = language == QLatin1String("en");
            QCOMPARE(person.buttons.contains(QStringLiteral("&Yes")), english);
            QCOMPARE(person.buttons.contains(QStringLiteral("&No")), english);
        }
    }

    // Every door a person saves through asks the one question; Enter (No) keeps the
    // file byte for byte, Yes replaces it.
    void doors_data()
    {
        QTest::addColumn<QString>("door");
        QTest::addColumn<bool>("replace");
        // Five doors with two answers each make ten rows, tagged for instance "save dialog No".
        for (const char *door : {"save dialog", "setting copy", "chart printing", "data transfer", "machine calibration"}) {
            QTest::newRow(qPrintable(QString::fromLatin1(door) + QStringLiteral(" No"))) << QString::fromLatin1(door) << false;
            QTest::newRow(qPrintable(QString::fromLatin1(door) + QStringLiteral(" Yes"))) << QString::fromLatin1(door) << true;
        }
    }
    // Each branch prepares one door and fills in three things: `taken`, the files in the way,
    // `press`, the person's last action, and `replaced`, how that door shows it went ahead. The
    // shared end then writes the old files, presses and checks, so a new door needs only its
    // branch and its two rows.
    void doors()
    {
        QFETCH(QString, door);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QByteArray old("the file a person keeps");
        QStringList taken;
        std::function<void()> press;
        std::function<bool()> replaced;

        // Declared outside the branches because `press` and `replaced` refer to them after the
        // branch has ended. Standing after `dir`, they are also destroyed before the temporary
        // folder is removed.
        std::unique_ptr<SaveFileDialog> saveDialog;
        std::unique_ptr<CQSSettingFileNameEditor> editor;
        std::unique_ptr<CDirectPrinting> printing;
        std::unique_ptr<CMeasureDataUpload> upload;
        if (door == QLatin1String("save dialog")) {
            // The dialog is offered "Proof" without an ending; the name in the way is the one
            // completed from the filter, Proof.qn2.
            taken << folder + QStringLiteral("/Proof.qn2");
            saveDialog = std::make_unique<SaveFileDialog>(nullptr, QStringLiteral("Save"), folder + QStringLiteral("/Proof"),
                                                          QStringLiteral("Measurement (*.qn2)"));
            saveDialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(saveDialog.get()));
            press = [&] { QTest::keyClick(saveDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")), Qt::Key_Return); };
            // The dialog chose the name: the command writes there.
            replaced = [&] { return saveDialog->chosenFile() == taken.first() && !saveDialog->isVisible(); };
        } else if (door == QLatin1String("setting copy")) {
            const QString source = model->dataCenter->workingFolder
                + QStringLiteral("/System/Templates/Visualize/ListView/ListViewSubSettings/Filtering/Gamut.lvs");
            QVERIFY2(QFileInfo::exists(source), qPrintable(source));
            editor = std::make_unique<CQSSettingFileNameEditor>(model.get(), source, QStringLiteral("Filter"));
            // The editor decides where its copies go, so this file lies in its target folder and
            // not in the temporary one; the path can be read only once the editor exists.
            taken << editor->targetFolder + QStringLiteral("/Taken.lvs");
            editor->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"))->setText(QStringLiteral("Taken"));
            editor->show();
            press = [&] { QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton); };
            // The copy's content is not spelled out: anything other than the old bytes counts,
            // provided the editor also ended with result 1.
            replaced = [&] { return readFile(taken.first()) != old && editor->result() == 1; };
        } else if (door == QLatin1String("chart printing")) {
            const QString pdf = folder + QStringLiteral("/chart.pdf");
            writeFile(pdf, "%PDF-1.4 the new chart");
            const QString out = folder + QStringLiteral("/out");
            // A folder of its own, since the printed copy keeps the name chart.pdf and would
            // otherwise be the source file itself.
            QVERIFY(QDir().mkpath(out));
            taken << out + QStringLiteral("/chart.pdf");
            printing = std::make_unique<CDirectPrinting>(model.get(), pdf, false);
            printing->ui->locationLineEdit->setText(out);
            press = [&] { QTest::mouseClick(printing->ui->okButton, Qt::LeftButton); };
            replaced = [&] { return readFile(taken.first()) == QByteArray("%PDF-1.4 the new chart"); };
        } else {
            const bool calibration = door == QLatin1String("machine calibration");
            loadMeasurement(calibration ? 2 : 1);
            if (calibration) {
                upload = std::make_unique<CMeasureDataPrinterSave>(model.get());
                // One file per sheet, named by its barcode. Both are in the way, so this door
                // tests that a save of several files asks once and lists them all.
                taken << folder + QStringLiteral("/ABCDEFGHIJKLM1.txt") << folder + QStringLiteral("/ABCDEFGHIJKLM2.txt");
            } else {
                upload = std::make_unique<CMeasureDataTransfer>(model.get());
                taken << folder + QStringLiteral("/P77_000123.txt");
            }
            upload->showDialog(false);
            upload->ui->saveRadioButton->click();
            upload->ui->editLocation->setText(folder);
            press = [&] { QTest::mouseClick(upload->ui->okButton, Qt::LeftButton); };
            replaced = [&] {
                // Every file has to be rewritten, not just the first; the old text does not begin
                // with "CGATS", so it cannot pass for a new one.
                for (const QString &file : taken)
                    if (!readFile(file).startsWith("CGATS"))
                        return false;
                return true;
            };
        }
        // Written after the door is set up and right before the press, so the old files are
        // certain to be there when the door looks.
        for (const QString &file : taken)
            writeFile(file, old);
        QStringList names;
        for (const QString &file : taken)
            names << QFileInfo(file).fileName();

        // Created only now, after the dialogs are on the screen: a Person present earlier would
        // close any modal one as it was shown.
        Person person(replace, replacecheck::expected(names));
        press();
        // None would mean the file was replaced unasked, two that the door asked twice, for
        // example once per sheet.
        QCOMPARE(person.questions.size(), 1);
        QVERIFY2(person.faults.isEmpty(), qPrintable(person.faults.join(QLatin1Char('\n'))));
        // An error box closed along the way would otherwise go unnoticed.
        QVERIFY2(person.others.isEmpty(), qPrintable(person.others.join(QLatin1Char('\n'))));
        if (replace) {
            QVERIFY(replaced());
        } else {
            for (const QString &file : taken)
                QCOMPARE(readFile(file), old);
            // After No the door must not count as finished either: unchanged bytes alone would not
            // show a dialog that closed as if it had saved.
            QVERIFY(!replaced());
        }
    }
};

// The tested dialogs are widgets and need a full QApplication, which the guiless variant of this
// macro does not create.
QTEST_MAIN(tst_ReplaceQuestion)
#include "tst_replacequestion.moc"
