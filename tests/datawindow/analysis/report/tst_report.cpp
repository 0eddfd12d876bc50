// The PDF label and report of the data window: a real window on a fixture working
// folder runs an analysis, the Label and Report buttons write the PDFs (the save
// question answered here, the viewer caught through a URL handler), and the files are
// checked with the poppler tools and qpdf where they are installed.
#include "../../../settle.h"
#include "../../analysisfixture.h"
#include "../../../desktopwithoutviewer.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {

// QVERIFY in a helper returns from the helper alone, so a file that can't be opened marks the test
// as failed while the caller carries on. WriteOnly truncates, so older content of the same name is
// gone, and the destructor closes and flushes the file before the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A missing or unreadable file gives the same empty array as an empty one. The callers compare the
// result with bytes such as "%PDF-", so a PDF that was not written fails there without a separate
// check for existence.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using analysisfixture::BoxCatcher;

// Adds the setting, the reference and a measurement in slot 1 to the shared working folder. Tests
// that need only a model build it directly and fill the slot themselves; the others go through
// Analysed, which also runs the analysis.
struct Fixture : analysisfixture::WorkingFolder
{
    Fixture()
    {
        QFile::copy(QS_TEST_DATA "/report_check.as", shippedSettings + "/report_check.as");
        // A second setting before it, so that choosing it by keyboard is a step down.
        QFile::copy(QS_TEST_DATA "/report_check.as", shippedSettings + "/a_first.as");
        // The press check setting judges against this reference, and the report test later looks
        // for the name "reference.txt" on the page, so the copy keeps its name.
        QFile::copy(QS_TEST_DATA "/reference.txt", shippedReferences + "/reference.txt");
    }

    // The file the measurement was stored in.
    QString measurementName = QStringLiteral("run.q4meas");

    // The measured chart of run.q4meas, as the instrument wrote it.
    void loadMeasurement() const
    {
        // One name for each of the six patches. The criteria of report_check.as are judged on
        // these groups, and the expected texts further down ("Average", "Solids", "2.00", "3.00")
        // depend on this measurement.
        storeMeasurement({"Paper", "Solid", "Solid", "Solid", "Tint", "Tint"});
        CQSDataCenter &d = *model.dataCenter;
        // These header fields come back as text on the page: TZ-6 with the serial below is
        // expected as "QUORIN-6 (TZ-6), Serial No. 40123456", and illuminant 2, with no observer
        // set here, as "D50/2°".
        d.slotHeaders[1].instrument = QStringLiteral("TZ-6");
        d.slotHeaders[1].measurementCondition = 1;
        d.slotHeaders[1].illuminant = 2;
        d.slotHeaders[1].densityStatus = 6;
        d.measurement.serial = QStringLiteral("40123456");
        // The proposed PDF takes both its folder and its name from this path: run.q4meas in the
        // working folder leads to run_Label.pdf or run_Report.pdf beside it.
        d.measurementFilePath = dir.path() + QLatin1Char('/') + measurementName;
    }

    // Opens a window and runs the fixture's analysis by choosing its setting.
    void runAnalysis(CQSVisualizeWindow &w) const
    {
        // Comes before the setting is chosen, because that choice starts the analysis and it needs
        // the patches to be there already.
        loadMeasurement();
        QComboBox *rules = w.ui->rulesComboBox;
        int target = -1;
        // Looks for the setting by the path kept as item data, not by the text shown, so the label
        // in the list is free to differ from the file name.
        for (int i = 0; i < rules->count(); ++i) {
            if (rules->itemData(i).toString().endsWith(QLatin1String("report_check.as")))
                target = i;
        }
        // Target must be more than 0, not just found: -1 means the setting is not in the list, and
        // 0 would leave no row above it to step down from. A failure returns from this method
        // only, so callers have to ask QTest::currentTestFailed().
        QVERIFY(target > 0);
        // The index is set one row too high on purpose. A key press makes QComboBox emit
        // activated, as for a person's choice, while setCurrentIndex alone does not; the Down key
        // then moves from target - 1 to target.
        rules->setCurrentIndex(target - 1);
        QTest::keyClick(rules, Qt::Key_Down);
        QTRY_VERIFY(w.analysisShown());
        // A click on a disabled button does nothing, so a test that went on from here would fail
        // later with a much less telling message.
        QVERIFY(w.ui->labelPushButton->isEnabled());
    }

    // A resources folder of the given name holding only the given templates.
    QString templates(const QString &name, const QMap<QString, QString> &files) const
    {
        // The result is meant for model.resourcesPath, which makes the writers read these
        // templates instead of the shipped ones. An empty map gives an existing but empty folder,
        // which is how a missing template is staged.
        const QString folder = dir.path() + QLatin1Char('/') + name;
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(folder + QLatin1Char('/') + it.key(), it.value().toUtf8());
        return folder;
    }
};

// Answers the save question: keeps what it proposed, then accepts it or a given name.
struct SaveAnswer
{
    // Stays empty when no file dialog ever came up, and the command line tests use that as proof
    // that nothing was asked.
    QString proposal;
    QString caption;
    // The full path to choose in the dialog; empty means the proposal is accepted as it stands.
    QString answer;
    QTimer timer;
    // Has to be alive before the button is clicked: the dialog runs its own event loop inside the
    // click, and this timer fires in that loop. The handler keeps a pointer to this object, so the
    // object must stay where it was built.
    explicit SaveAnswer(const QString &answer) : answer(answer)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Any other modal widget, such as a message box, gives a null pointer here and is left
            // to the BoxCatcher. With no dialog open yet the tick does nothing and the next one
            // looks again.
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Read before selectFile below, which would replace the proposal with the answer.
            proposal = dialog->selectedFiles().value(0);
            caption = dialog->windowTitle();
            // The constructor's parameter has the same name as the member and is not captured, so
            // the lambda must write this-> to reach the stored answer.
            if (!this->answer.isEmpty())
                dialog->selectFile(this->answer);
            // QFileDialog keeps accept() protected, so it is called by name through the meta
            // object. The dialog's own handling of the name then runs as it would after pressing
            // Save.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        timer.start();
    }
};

// A window on the fixture after the analysis ran; the run's own boxes are dropped.
struct Analysed
{
    // The order of the members matters: the window is given the address of the fixture's model, so
    // the fixture is built before it and destroyed after it.
    Fixture f;
    CQSVisualizeWindow w{&f.model};
    // Exists before the constructor's body runs the analysis, so a box that the run opens is
    // caught instead of blocking the test.
    BoxCatcher boxes;
    explicit Analysed(const QString &measurement = QStringLiteral("run.q4meas"))
    {
        // Has to come before runAnalysis, since loadMeasurement builds the measurement's path from
        // this name. A constructor can't end the test, so each user of this type checks
        // QTest::currentTestFailed() right after building it.
        f.measurementName = measurement;
        f.runAnalysis(w);
        // Later checks on the text, such as it being empty or holding a file name, would otherwise
        // also see what the run itself reported.
        boxes.text.clear();
    }
};

// Tests make their checks on the files and the HTML first and skip only the part that reads the
// PDF when a tool is absent. pdftoppm is not in the list, because it only draws pictures for
// people to look at and is looked up where it is used.
bool haveTools()
{
    for (const char *tool : {"pdfinfo", "pdftotext", "pdfimages", "qpdf"}) {
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    }
    return true;
}

// Blocks until the program ends, for 60 seconds at most, and returns its standard output; error
// output is not part of the result. A crashed program gives the exit code -1, so that it can't
// pass for a 0.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pictures of pdfimages -list as "width x height" (their transparency masks left out).
QStringList imageSizes(const QString &pdf)
{
    // pdfimages prints two heading lines and then rows of page, number, type, width, height and
    // more. A row "1 0 image 48 48 ..." becomes "48 x 48". A mask has another word as its type,
    // and the empty last line falls to the size check.
    QStringList sizes;
    const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(2)) {
        const QStringList cells = line.simplified().split(QLatin1Char(' '));
        if (cells.size() > 4 && cells.at(2) == QLatin1String("image"))
            sizes << cells.at(3) + QStringLiteral(" x ") + cells.at(4);
    }
    return sizes;
}

} // namespace

// Stands in for the PDF viewer while it lives.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // The handler is set for the whole process and finds the slot by its name, so open() must
    // remain an invokable slot called "open". The destructor has to take the handler off again, or
    // QDesktopServices would go on calling a dead object.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    // Every opened address in order, so comparing the whole list also shows that the viewer was
    // started once and not twice.
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// QtTest calls each private slot as a test, and a slot ending in _data first, to supply the rows
// of the test with the same name. Every test builds its own fixture, so changes to the model don't
// carry over; what belongs to the process, the URL handler and the translator, is taken back
// within the test.
class TestReport : public QObject
{
    Q_OBJECT
private slots:
    // The main road from the Status dock's buttons: the save question proposes the
    // measurement's name, the PDF is written under a name ending in ".pdf", opened in
    // the viewer and holds what the analysis found, on the page size of its kind.
    void buttonsWriteAndOpenThePdf_data()
    {
        // An empty answer accepts the proposal. Proposed and written are bare names in the working
        // folder, and pageSize is put into a regular expression as it stands, so it must hold no
        // special characters.
        QTest::addColumn<QString>("measurement");
        QTest::addColumn<bool>("label");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("label, proposal") << "run.q4meas" << true << "run_Label.pdf" << QString() << "run_Label.pdf"
                                         << "258 x 127 pts";
        QTest::newRow("report, proposal") << "run.q4meas" << false << "run_Report.pdf" << QString() << "run_Report.pdf"
                                          << "595 x 792 pts";
        // A known suffix is exchanged, so out.txt becomes out.pdf. The row with "press.2024 final"
        // shows the other case: what follows its dot is no known suffix, so ".pdf" is added and
        // nothing is cut off.
        QTest::newRow("report, other known suffix") << "run.q4meas" << false << "run_Report.pdf" << "out.txt" << "out.pdf"
                                                    << "595 x 792 pts";
        // Only the last suffix comes off the measurement's name: press.2024.q4meas gives
        // press.2024_Label.pdf. Cutting at the first dot would give press_Label.pdf.
        QTest::newRow("label, measurement named with a dot")
            << "press.2024.q4meas" << true << "press.2024_Label.pdf" << QString() << "press.2024_Label.pdf" << "258 x 127 pts";
        QTest::newRow("report, measurement named with a dot")
            << "press.2024.q4meas" << false << "press.2024_Report.pdf" << QString() << "press.2024_Report.pdf"
            << "595 x 792 pts";
        QTest::newRow("report, name with a dot typed without .pdf")
            << "press.2024.q4meas" << false << "press.2024_Report.pdf" << "press.2024 final" << "press.2024 final.pdf"
            << "595 x 792 pts";
    }

    void buttonsWriteAndOpenThePdf()
    {
        QFETCH(QString, measurement);
        QFETCH(bool, label);
        QFETCH(QString, proposed);
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QFETCH(QString, pageSize);
        Analysed a(measurement);
        // A QVERIFY that fails inside runAnalysis ends only that method, so without this check the
        // test would go on with a window that has no result.
        if (QTest::currentTestFailed())
            return;
        // Must be in place before the click, or the PDF would go to the desktop's real viewer.
        UrlCatcher viewer;
        const QString folder = a.f.dir.path();
        SaveAnswer save(answer.isEmpty() ? QString() : folder + QLatin1Char('/') + answer);
        // The click returns only after the save question has been answered and the PDF written, so
        // the checks below need no waiting.
        QTest::mouseClick(label ? a.w.ui->labelPushButton : a.w.ui->reportPushButton, Qt::LeftButton);

        QCOMPARE(save.caption, QStringLiteral("Export PDF"));
        QCOMPARE(save.proposal, folder + QLatin1Char('/') + proposed);
        const QString pdf = folder + QLatin1Char('/') + written;
        QVERIFY(QFile::exists(pdf));
        // Comparing the list, not just looking for the entry, also fails on a second opening or on
        // the name that was typed instead of the one written.
        QCOMPARE(viewer.urls, QList<QUrl>{QUrl::fromLocalFile(pdf)});
        QVERIFY2(!a.boxes.text.contains(QLatin1String("PDF")), qPrintable(a.boxes.text));

        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo pads its columns with a varying number of spaces, hence the " +" in the pattern.
        QVERIFY2(QRegularExpression(QStringLiteral("Page size: +") + pageSize).match(info).hasMatch(), qPrintable(info));
        int code = -1;
        // Both the exit code and the text are checked: the code shows that qpdf found the file
        // sound, the text that it really looked at the streams.
        const QString check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(check.contains(QLatin1String("No syntax or stream encoding errors")), qPrintable(check));

        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // What the label and the report have in common: the job, the criteria with their notation
        // and values, and the instrument line made from slot 1's header and the serial.
        for (const char *expected : {"Press check", "Average", "Solids", "Lightness", "dE76 max", "2.00", "3.00",
                                     "4.0", "QUORIN-6 (TZ-6), Serial No. 40123456"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + QStringLiteral(" in:\n") + text));
        QVERIFY2(text.contains(measurement), qPrintable(text));
        // The page count, the reference, the criteria list and the observer are checked for the
        // report only.
        if (!label) {
            QVERIFY2(text.contains(QLatin1String("Page 1 of 1")), qPrintable(text));
            QVERIFY(text.contains(QLatin1String("Reference File, Absolute White Point")));
            QVERIFY(text.contains(QLatin1String("reference.txt")));
            QVERIFY(text.contains(QLatin1String("Press criteria")));
            QVERIFY(text.contains(QStringLiteral("D50/2°")));
        }
        // Template tokens are written as "$" and capitals, so one that the writer did not fill in
        // would show up in the page's text in this form.
        const QRegularExpressionMatch token = QRegularExpression(QStringLiteral("\\$[A-Z_]+")).match(text);
        QVERIFY2(!token.hasMatch(), qPrintable(token.captured()));

        // The three criterion pictures (48 pixels), the overall one (64) and the heading.
        const QStringList sizes = imageSizes(pdf);
        QCOMPARE(sizes.count(QStringLiteral("48 x 48")), 3);
        QCOMPARE(sizes.count(QStringLiteral("64 x 64")), 1);
        QCOMPARE(sizes.count(QStringLiteral("600 x 120")), 1);

        // Only for rows that accept the proposal. The label is drawn at 200 dpi because it is
        // small: 258 points are about 717 pixels wide, while the report's 595 points give about
        // 661 at 80 dpi.
        if (answer.isEmpty() && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QDir().mkpath(QS_SCREENS_DIR);
            run(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), label ? QStringLiteral("200") : QStringLiteral("80"), QStringLiteral("-f"),
                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf,
                 label ? QStringLiteral(QS_SCREENS_DIR "/label_page1") : QStringLiteral(QS_SCREENS_DIR "/report_page1")});
        }
    }

    // The desktop finds no program for PDF files: xdg-open starts, says so on stderr and
    // ends with its status 3. The window tells the person, naming the file written.
    void viewerMissingIsSaid_data()
    {
        QTest::addColumn<bool>("label");
        QTest::newRow("label") << true;
        QTest::newRow("report") << false;
    }

    void viewerMissingIsSaid()
    {
        QFETCH(bool, label);
        // Set up before the window exists and kept until the end of the test. There is no
        // UrlCatcher here on purpose: its handler would take the file address before the desktop
        // is asked.
        DesktopWithoutViewer desktop;
        QVERIFY(desktop.ready);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        // An empty answer accepts the proposed name, so the PDF lands under the path computed
        // below.
        SaveAnswer save{QString()};
        QTest::mouseClick(label ? a.w.ui->labelPushButton : a.w.ui->reportPushButton, Qt::LeftButton);
        const QString pdf = a.f.dir.path() + (label ? QStringLiteral("/run_Label.pdf") : QStringLiteral("/run_Report.pdf"));
        QVERIFY(QFile::exists(pdf));
        // The failure is known only once the started program has ended, after the click has
        // returned, so the check keeps the event loop running for up to 20 seconds. Only the
        // file's name is looked for, not the wording of the message.
        QTRY_VERIFY2_WITH_TIMEOUT(a.w.statusLabel->text().contains(QFileInfo(pdf).fileName()),
                                  qPrintable(a.w.statusLabel->text() + a.boxes.text), 20000);
    }

    // A name typed without ".pdf" whose PDF exists: the question names the PDF really
    // written, and No leaves it byte for byte and opens nothing.
    void buttonsAskBeforeReplacingThePdf_data()
    {
        QTest::addColumn<bool>("label");
        QTest::newRow("label") << true;
        QTest::newRow("report") << false;
    }

    void buttonsAskBeforeReplacingThePdf()
    {
        QFETCH(bool, label);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        UrlCatcher viewer;
        // The name typed below is "press.2024", which does not exist itself; only with ".pdf"
        // added does it meet this file. A check for the typed name alone would find nothing to ask
        // about.
        const QString taken = a.f.dir.path() + QStringLiteral("/press.2024.pdf");
        QFile earlier(taken);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        // Closed before the click, so that the seven bytes are on disk when the window looks at
        // the file, and so that the same object can be opened again for reading.
        earlier.close();
        // Tells the two visits to the dialog apart: the first tick that finds it types the name, a
        // later one gives up. Without it the same name would be typed again after every No, and
        // the test would never end.
        bool typed = false;
        QTimer person;
        // While the question is on the screen the active modal widget is not a file dialog, so the
        // ticks do nothing and the box catcher gives the answer.
        QObject::connect(&person, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            if (typed) {
                // Back in the dialog after the question (the box catcher says No):
                // the person gives up.
                dialog->reject();
                return;
            }
            typed = true;
            dialog->selectFile(QFileInfo(taken).path() + QStringLiteral("/press.2024"));
            // Queued, so that accepting the dialog, and the question this leads to, run after the
            // handler has returned and not inside it.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        person.start(10);
        QTest::mouseClick(label ? a.w.ui->labelPushButton : a.w.ui->reportPushButton, Qt::LeftButton);
        // No further tick is wanted once the dialog is gone, since the handler works on the test's
        // local variables.
        person.stop();
        // The text must hold the name with its ".pdf", since that is the file that would be lost.
        QVERIFY2(a.boxes.text.contains(QLatin1String("press.2024.pdf")), qPrintable(a.boxes.text));
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        QVERIFY(viewer.urls.isEmpty());
    }

    // The criteria list the setting names is the one the tab shows and the report's
    // "Criteria" value; a status picture the resources do not hold is left off the
    // page instead of being drawn as a broken image.
    void criteriaListAndMissingPictures()
    {
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(a.w.ui->criteriaComboBox->currentText(), QStringLiteral("Press criteria"));
        QCOMPARE(a.w.ui->criteriaInfoLabel->toolTip(), QStringLiteral("Solids and paper of the press check"));
        CQSDataCenter &d = *a.f.model.dataCenter;
        QCOMPARE(d.analysisRule.criteriaListName, QStringLiteral("Press criteria"));
        // Guards the [0] below, which is not allowed on an empty list.
        QVERIFY(!d.analysisRule.overallStatusSystems.isEmpty());
        // Three pictures that are not in the resources folder, named only for the overall status.
        // The systems of the single criteria keep theirs, so the page must lose one picture and
        // hold on to the others.
        d.analysisRule.overallStatusSystems[0].statusIcon = QStringList{
            QStringLiteral("status64/ok_64.png"), QStringLiteral("status64/warn_64.png"), QStringLiteral("status64/fail_64.png")};
        // The run as it would have judged with those pictures named.
        ReportContent content = a.w.reportContent();
        // The outcome taken from the window was judged before the pictures were changed, so it is
        // computed again from the changed rule. The report is then written from this content and
        // not from the window.
        content.outcome = AnalysisOutcomes::compute(d);

        const QString pdf = a.f.dir.path() + QStringLiteral("/missing.pdf");
        // Cast to int on both sides, so that a failing comparison prints the numbers of the two
        // results.
        QCOMPARE(a.f.model.report->writeReport(pdf, content), int(CQSReport::Written));
        // The writer keeps the HTML of its last document, which lets the tests check the markup
        // even where the PDF tools are missing.
        const QString &html = a.f.model.report->html;
        QVERIFY(!html.contains(QLatin1String("status64")));
        QVERIFY(html.contains(QLatin1String("Status_Pass_48.png")));

        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(QRegularExpression(QStringLiteral("Criteria +Press criteria")).match(text).hasMatch(), qPrintable(text));
        // The criterion pictures and the heading only: no stand-in for the missing one.
        QStringList sizes = imageSizes(pdf);
        QCOMPARE(sizes.count(QStringLiteral("48 x 48")), 3);
        sizes.removeAll(QStringLiteral("48 x 48"));
        QCOMPARE(sizes, QStringList{QStringLiteral("600 x 120")});
    }

    // Markup in names and paths reaches the page as text: values are escaped and never
    // read as tokens again, and pictures load from a folder whose name holds "#" and "&".
    void namesAndPathsWithMarkup()
    {
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        const QString shipped = a.f.model.resourcesPath;
        // In an address a "#" starts the fragment, and in HTML an "&" starts an entity, so a path
        // put into the page as it stands would lead to another file or to none.
        const QString resources = a.f.dir.path() + QStringLiteral("/res #1 & <x>");
        QDir().mkpath(resources);
        // The templates, the status pictures and the logo have to move together, because the
        // writer looks for all of them under resourcesPath.
        for (const QString &name : QDir(shipped).entryList({QStringLiteral("*.html"), QStringLiteral("Status_*.png"),
                                                            QStringLiteral("Report_Logo.png")}))
            QVERIFY(QFile::copy(shipped + QLatin1Char('/') + name, resources + QLatin1Char('/') + name));
        a.f.model.resourcesPath = resources;
        CQSDataCenter &d = *a.f.model.dataCenter;
        // Holds every character that HTML treats specially, and a real token in the middle. If
        // filled-in values were searched for tokens again, $RESULT would turn into a number here.
        d.analysisRule.criteria[0].name = QStringLiteral("Average <&$RESULT#\">");
        d.analysisRule.name = QStringLiteral("Press $JOBNAME_1 & <b>");
        d.measurementFilePath = a.f.dir.path() + QStringLiteral("/run & #2.q4meas");

        const QString pdf = a.f.dir.path() + QStringLiteral("/markup.pdf");
        // The names are changed after the analysis and still reach the page, so they are read from
        // the data when the report is written. The verdict comes from the window.
        QCOMPARE(a.f.model.report->writeReport(pdf, &a.w), int(CQSReport::Written));
        const QString &html = a.f.model.report->html;
        QVERIFY(html.contains(QStringLiteral("<b>Average &lt;&amp;$RESULT#&quot;&gt;</b>")));
        QVERIFY(html.contains(QStringLiteral("Press $JOBNAME_1 &amp; &lt;b&gt;")));
        // The order is encode first, then escape: "res #1 & <x>" becomes
        // "res%20%231%20&%20%3Cx%3E" as an address, and its "&" then becomes "&amp;" for the
        // attribute.
        QVERIFY(html.contains(QUrl::fromLocalFile(resources + QStringLiteral("/Status_Pass_48.png"))
                                  .toString(QUrl::FullyEncoded)
                                  .toHtmlEscaped()));

        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // On the finished page the escapes are gone again and the name reads as it was given, with
        // $RESULT still in it.
        QVERIFY2(text.contains(QStringLiteral("Average <&$RESULT#\">")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Press $JOBNAME_1 & <b>")));
        QVERIFY(text.contains(QStringLiteral("run & #2.q4meas")));
        // Pictures in the PDF prove that the encoded addresses were really resolved; the HTML
        // check alone would not.
        QCOMPARE(imageSizes(pdf).count(QStringLiteral("48 x 48")), 3);
    }

    // Which graphics block the report gets follows the rule's name; every token is gone.
    void graphicsBlockFollowsTheRule_data()
    {
        // The picture is a chart file that must be named on the page; empty means that the report
        // has no chart page. With views false the rule names neither a Lab nor a LIN setting.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("views");
        QTest::newRow("G7") << "G7 Verify" << "linearLeftChart.png" << true;
        QTest::newRow("Drift") << "Press Drift" << "deltaEChart.png" << true;
        // Both words are in the name, and the G7 block wins.
        QTest::newRow("G7 and Drift") << "G7 Drift" << "linearLeftChart.png" << true;
        QTest::newRow("other") << "Press check" << QString() << true;
        // Its charts would be empty frames: the chart page is left out.
        QTest::newRow("Drift naming no 2D view") << "Press Drift" << QString() << false;
    }

    void graphicsBlockFollowsTheRule()
    {
        QFETCH(QString, rule);
        QFETCH(QString, picture);
        QFETCH(bool, views);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        // The rule is renamed after the analysis, so the results stay the same in every row and
        // only the choice of the block differs.
        a.f.model.dataCenter->analysisRule.name = rule;
        a.f.model.dataCenter->analysisRule.lab2DSettingName = views ? QStringLiteral("Press 2D") : QString();
        a.f.model.dataCenter->analysisRule.linSettingName = views ? QStringLiteral("Press LIN") : QString();
        // Both exports run after the settings are named and before the report is written, because
        // the page refers to chart files under tempPath. The pictures copied at the end of this
        // test come from there as well.
        a.w.exportLABChartImages();
        a.w.exportLINChartImages();
        const QString pdf = a.f.dir.path() + QStringLiteral("/r.pdf");
        QCOMPARE(a.f.model.report->writeReport(pdf, &a.w), int(CQSReport::Written));
        const QString &html = a.f.model.report->html;
        const QString temp = QUrl::fromLocalFile(a.f.model.dataCenter->tempPath()).toString(QUrl::FullyEncoded);
        if (picture.isEmpty()) {
            QVERIFY(!html.contains(QLatin1String("Chart.png")));
        } else {
            QVERIFY2(html.contains(temp + QLatin1Char('/') + picture), qPrintable(html));
            // One comparison for both directions: the G7 rows must hold linearLeftChart.png, and
            // the Drift row must not.
            QCOMPARE(html.contains(QLatin1String("linearLeftChart.png")), picture != QLatin1String("deltaEChart.png"));
        }
        QVERIFY(!html.contains(QLatin1String("$REPORT_")));
        // Lower-case letters are included here, unlike in the check of the PDF's text, because the
        // HTML is searched and nothing in it should still look like a token.
        const QRegularExpressionMatch token = QRegularExpression(QStringLiteral("\\$[A-Za-z_]+")).match(html);
        QVERIFY2(!token.hasMatch(), qPrintable(token.captured()));
        // One page line for each page: "Page 1 of 1" without charts, "Page 1 of 2" and "Page 2 of
        // 2" with them.
        QCOMPARE(html.count(QStringLiteral("Page ")), picture.isEmpty() ? 1 : 2);
        QVERIFY(html.contains(picture.isEmpty() ? QStringLiteral("Page 1 of 1") : QStringLiteral("Page 2 of 2")));

        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        // The charts the window rendered are on the second page.
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // The \b keeps "Pages: 1" from matching 10 or more pages.
        QVERIFY2(QRegularExpression(QStringLiteral("Pages: +%1\\b").arg(picture.isEmpty() ? 1 : 2)).match(info).hasMatch(),
                 qPrintable(info));
        // The charts are drawn as lines and text, laid out for the page: no chart
        // picture is pasted in, and the column charts' axis numbers keep their signs.
        const QStringList sizes = imageSizes(pdf);
        QCOMPARE(sizes.count(QStringLiteral("500 x 1000")), 0);
        QCOMPARE(sizes.count(QStringLiteral("1000 x 1000")), 0);
        if (!picture.isEmpty()) {
            const QString chartPage = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                                                       QStringLiteral("2"), pdf, QStringLiteral("-")});
            // Dots or an ellipsis on the chart page would mean that a text was cut short because
            // its place on the page was too narrow.
            QVERIFY2(!chartPage.contains(QStringLiteral("...")) && !chartPage.contains(QChar(0x2026)), qPrintable(chartPage));
            if (picture == QLatin1String("deltaEChart.png")) {
                for (const char *number : {"-100.0", "-50.0", "20.0"})
                    QVERIFY2(chartPage.contains(QLatin1String(number)), qPrintable(number + QStringLiteral(" in:\n") + chartPage));
            }
        }
        if (QTest::currentDataTag() == QLatin1String("G7") || QTest::currentDataTag() == QLatin1String("Drift")) {
            QDir().mkpath(QS_SCREENS_DIR);
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("2"),
                                             QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf,
                                             QS_SCREENS_DIR "/report_page2_" + QString::fromLatin1(QTest::currentDataTag())});
            for (const char *chart : {"LCChart", "deltaEChart"}) {
                const QString shot = QS_SCREENS_DIR "/report_" + QLatin1String(chart) + QLatin1Char('_') + QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png");
                // QFile::copy refuses to overwrite, so without this the picture of an earlier run
                // would stay.
                QFile::remove(shot);
                QFile::copy(a.f.model.dataCenter->tempPath() + QLatin1Char('/') + QLatin1String(chart) + QStringLiteral(".png"), shot);
            }
        }
    }

    // A long criteria list: the label stays one page with every row and status
    // picture on it; the report runs on over pages that each carry the logo, their
    // "Page k of N" and the table's column headings.
    void longCriteriaLists_data()
    {
        QTest::addColumn<bool>("label");
        QTest::addColumn<int>("criteria");
        QTest::newRow("label, 14") << true << 14;
        QTest::newRow("label, 40") << true << 40;
        QTest::newRow("report, 70") << false << 70;
    }
    void longCriteriaLists()
    {
        QFETCH(bool, label);
        QFETCH(int, criteria);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        AnalysisRule &rule = a.f.model.dataCenter->analysisRule;
        // The count and the length of the list are separate fields, so the smaller one is the
        // number of rows that are both in use and present.
        const int given = qMin(rule.criteriaCount, rule.criteria.size());
        // More than 0, because the loop takes the remainder by it, and at least as many status
        // systems as rows, because the two lists go together by index.
        QVERIFY(given > 0 && rule.statusSystems.size() >= given);
        while (rule.criteria.size() < criteria) {
            const int n = rule.criteria.size();
            // The given rows are repeated in turn. With 4 given, n = 4 copies row 0 and names it
            // "Row 5". The status system is taken from the same index, so a copied row is judged
            // like the row it came from.
            AnalysisCriterion c = rule.criteria.at(n % given);
            c.name = QStringLiteral("Row %1").arg(n + 1);
            rule.criteria.append(c);
            rule.statusSystems.append(rule.statusSystems.at(n % given));
        }
        // Raised together with the lists; rows beyond the count would not be part of the rule.
        rule.criteriaCount = criteria;
        // The report of the longer list as a run of it would have judged it.
        ReportContent content = a.w.reportContent();
        content.outcome = AnalysisOutcomes::compute(*a.f.model.dataCenter);
        // A criterion not evaluated (or of a class its system does not name) has no picture.
        int withPicture = 0;
        // Counts the pictures to expect. A row has one when it was judged (status 0 or more) and
        // its system lists that status; each true adds 1.
        for (int i = 0; i < criteria; ++i)
            withPicture += rule.criteria.at(i).status >= 0 && rule.statusSystems.at(i).statusNumbers.contains(rule.criteria.at(i).status);
        // If nearly all rows were without a picture, the counts compared below would say little.
        QVERIFY(withPicture > criteria / 2);
        const QString pdf = a.f.dir.path() + QStringLiteral("/long.pdf");
        QCOMPARE(label ? a.f.model.report->writeLabel(pdf, content) : a.f.model.report->writeReport(pdf, content),
                 int(CQSReport::Written));
        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch pagesLine = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info);
        QVERIFY2(pagesLine.hasMatch(), qPrintable(info));
        const int pages = pagesLine.captured(1).toInt();
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Starts after the given rows, since those keep their own names and only the added ones
        // are called "Row n".
        for (int n = given + 1; n <= criteria; ++n)
            QVERIFY2(text.contains(QStringLiteral("Row %1").arg(n)), qPrintable(QString::number(n) + text));
        // Pictures per page, from pdfimages -list ("page num type width height ...").
        QMap<int, QStringList> pictures;
        const QStringList lines = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'));
        for (const QString &line : lines.mid(2)) {
            const QStringList cells = line.simplified().split(QLatin1Char(' '));
            // The first cell is the page number, so the same rows that imageSizes reads are kept
            // by page here. This shows whether each page has its own logo.
            if (cells.size() > 4 && cells.at(2) == QLatin1String("image"))
                pictures[cells.at(0).toInt()] << cells.at(3) + QStringLiteral(" x ") + cells.at(4);
        }
        if (label) {
            QCOMPARE(pages, 1);
            // Exactly one key, page 1: pictures are there, and none is on another page.
            QCOMPARE(pictures.keys(), QList<int>{1});
            QCOMPARE(pictures.value(1).count(QStringLiteral("48 x 48")), withPicture);
            if (criteria == 40 && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
                QDir().mkpath(QS_SCREENS_DIR);
                run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"),
                                                 QStringLiteral("-singlefile"), pdf, QS_SCREENS_DIR "/label_40_criteria"});
            }
            return;
        }
        QVERIFY2(pages >= 2, qPrintable(info));
        int rowPictures = 0;
        for (int page = 1; page <= pages; ++page) {
            const QString pageText = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                                                      QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
            // Each page is read by itself, since the whole text would also match if all the page
            // lines stood on one page.
            QVERIFY2(pageText.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)), qPrintable(pageText));
            QCOMPARE(pictures.value(page).count(QStringLiteral("600 x 120")), 1);
            rowPictures += pictures.value(page).count(QStringLiteral("48 x 48"));
            // Every page but the last must show the column headings; the last one is not held to
            // it.
            if (page < pages)
                QVERIFY2(QRegularExpression(QStringLiteral("No\\. +Criteria +Notation +Result")).match(pageText).hasMatch(),
                         qPrintable(pageText));
        }
        // The sum over all pages equals the expected number, so no row's picture is lost or drawn
        // twice where the table breaks.
        QCOMPARE(rowPictures, withPicture);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QDir().mkpath(QS_SCREENS_DIR);
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("2"),
                                             QStringLiteral("-l"), QStringLiteral("2"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, QS_SCREENS_DIR "/report_long_page2"});
        }
    }

    // "Page k of N" counts the pages really printed: a first page that runs over
    // pushes the next page text on, and N grows with it.
    void pageNumbersFollowThePrintedPages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("runsOver");
        QTest::newRow("first page fits") << 5 << false;
        QTest::newRow("first page runs over") << 160 << true;
    }
    void pageNumbersFollowThePrintedPages()
    {
        QFETCH(int, lines);
        QFETCH(bool, runsOver);
        Fixture f;
        // No analysis runs here. The report is written from the window's content, and the template
        // below holds no values, only page tokens.
        CQSVisualizeWindow w(&f.model);
        // One token at the top and one after a forced page break. With 5 lines they must read
        // "Page 1 of 2" and "Page 2 of 2"; with 160 the first part fills more than one page, so
        // the second token must read 3 of 3 or higher.
        QString body = QStringLiteral("<p>$$PAGE_NUM_TOKEN$$</p>\n");
        for (int i = 0; i < lines; ++i)
            body += QStringLiteral("<p>line %1</p>\n").arg(i);
        body += QStringLiteral("<p style=\"page-break-before: always;\">$$PAGE_NUM_TOKEN$$</p>\n");
        f.model.resourcesPath = f.templates(QStringLiteral("pages"), {{QStringLiteral("report.html"), body}});
        const QString pdf = f.dir.path() + QStringLiteral("/pages.pdf");
        QCOMPARE(f.model.report->writeReport(pdf, w.reportContent()), int(CQSReport::Written));
        const QString &html = f.model.report->html;
        // Anchored at the end of the HTML, so it finds the token after the page break and not the
        // first one.
        const QRegularExpressionMatch last = QRegularExpression(QStringLiteral("Page (\\d+) of (\\d+)</p>\\s*$")).match(html);
        QVERIFY2(last.hasMatch(), qPrintable(html.right(200)));
        const int total = last.captured(2).toInt();
        // The last token stands on the last page, so its number must equal the total. Counting
        // tokens instead of printed pages would give 2 of 2 in both rows.
        QCOMPARE(last.captured(1).toInt(), total);
        QVERIFY(html.contains(QStringLiteral("Page 1 of %1").arg(total)));
        if (runsOver)
            QVERIFY2(total >= 3, qPrintable(last.captured()));
        else
            QCOMPARE(total, 2);

        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        // Compares the number in the text with the pages the PDF really has, which the HTML can't
        // show.
        QVERIFY2(QRegularExpression(QStringLiteral("Pages: +%1\\b").arg(total)).match(info).hasMatch(), qPrintable(info));
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Page %1 of %1").arg(total)), qPrintable(text.right(300)));
    }

    // The rule's column order: all six columns without one; with Criteria, Result and
    // Status only, the number heading carries "Criteria" and the rows keep their cells.
    void columnOrderShapesTheRows_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("label");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("firstRow");
        // PASS stands for the picture's address, which differs with each temporary folder; the
        // test puts it in before comparing. The height is 10 in the report and 5 in the label.
        const QString pass = QStringLiteral("<img height=%1 src=\"PASS\">");
        // A list with one empty entry, not an empty list, is the form that "no order" takes here.
        QTest::newRow("report, no order") << QStringList{QString()} << false
                                          << "No.|Criteria|Notation|Result|Patch|Status"
                                          << "<tr>\n<td style=\"text-align:left;\"><b>1</b></td>\n"
                                             "<td style=\"text-align:left;\"><b>Average</b></td>\n"
                                             "<td><b>dE76 avg</b></td>\n"
                                             "<td style=\"text-align:right;\"><b>2.00</b></td>\n"
                                             "<td style=\"text-align:left;\"> </td>\n"
                                             "<td style=\"text-align:center;\">"
                                                 + pass.arg(10) + "</td>\n</tr>\n";
        // A row keeps six cells whatever the order names, so the columns stay under their
        // headings. The name moves into the first cell, and the cells of the columns left out are
        // empty.
        QTest::newRow("report, three columns") << QStringList{"Criteria", "Result", "Status"} << false
                                               << "Criteria|||Result||Status"
                                               << "<tr>\n<td style=\"text-align:left;\"><b>Average</b></td>\n"
                                                  "<td style=\"text-align:left;\"></td>\n"
                                                  "<td style=\"text-align:left;\"></td>\n"
                                                  "<td style=\"text-align:right;\"><b>2.00</b></td>\n"
                                                  "<td style=\"text-align:left;\"></td>\n"
                                                  "<td style=\"text-align:center;\">"
                                                      + pass.arg(10) + "</td>\n</tr>\n";
        // The label's rows have four cells, without the number and the patch, although the heading
        // tokens are filled in as for the report.
        QTest::newRow("label, no order") << QStringList{QString()} << true << "No.|Criteria|Notation|Result|Patch|Status"
                                         << "<tr>\n<td style=\"text-align:left;\">Average</td>\n"
                                            "<td>dE76 avg</td>\n"
                                            "<td style=\"text-align:right;\">2.00</td>\n"
                                            "<td style=\"text-align:center;\">"
                                                + pass.arg(5) + "</td>\n</tr>\n";
    }

    void columnOrderShapesTheRows()
    {
        QFETCH(QStringList, order);
        QFETCH(bool, label);
        QFETCH(QString, header);
        QFETCH(QString, firstRow);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        // The heading tokens on one line and the rows directly below, with no other markup, so the
        // start of the HTML can be compared character by character.
        const QString page = QStringLiteral("$NUMBER|$CRITERIA|$NOTATION|$RESULT|$PATCHDEVICEVALUES|$ICON\n$EVALUATION");
        // Kept before resourcesPath is changed on the next line, because the status pictures are
        // still copied from there.
        const QString shipped = a.f.model.resourcesPath;
        a.f.model.resourcesPath = a.f.templates(QStringLiteral("columns"), {{QStringLiteral("report.html"), page},
                                                                       {QStringLiteral("label.html"), page}});
        // The pictures beside the templates, as in the shipped resources.
        for (const QString &name : QDir(shipped).entryList({QStringLiteral("Status_*.png")}))
            QVERIFY(QFile::copy(shipped + QLatin1Char('/') + name, a.f.model.resourcesPath + QLatin1Char('/') + name));
        CQSDataCenter &d = *a.f.model.dataCenter;
        d.analysisRule.columnOrder = order;
        CQSReport &report = *a.f.model.report;
        QCOMPARE(label ? report.writeLabel(a.f.dir.path() + "/c.pdf", &a.w) : report.writeReport(a.f.dir.path() + "/c.pdf", &a.w),
                 int(CQSReport::Written));
        const QString passUrl = QUrl::fromLocalFile(a.f.model.resourcesPath + "/Status_Pass_48.png").toString(QUrl::FullyEncoded);
        QString html = report.html;
        html.replace(passUrl, QStringLiteral("PASS"));
        // Compares the beginning only: the headings and the first row. The rows in between are not
        // looked at here.
        QVERIFY2(html.startsWith(header + QLatin1Char('\n') + firstRow), qPrintable(html));
        // The criterion that was not evaluated shows neither result nor picture.
        const QString last = html.mid(html.lastIndexOf(QLatin1String("<tr>")));
        QVERIFY(last.contains(QLatin1String("Second reference")));
        QVERIFY(!last.contains(QLatin1String("<img")));
        QVERIFY2(last.contains(label ? QStringLiteral("<td style=\"text-align:right;\"></td>")
                                     : QStringLiteral("<td style=\"text-align:right;\"><b></b></td>")),
                 qPrintable(last));
    }

    // Once the results are cleared, the window's data is judged no more: neither a
    // report nor a label is written of it, and the writer says why.
    void clearedResultsWriteNoDocument()
    {
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        CQSReport &report = *a.f.model.report;
        const QString pdf = a.f.dir.path() + "/r.pdf";
        // Written once with results first, so that the refusal further down can only come from
        // clearing them.
        QCOMPARE(report.writeReport(pdf, &a.w), int(CQSReport::Written));
        QVERIFY(report.html.contains(QLatin1String("Status_Pass_48.png")));
        // Without this the file of the first call would still be there, and its absence after the
        // refusals could not be checked.
        QVERIFY(QFile::remove(pdf));
        a.w.clearAnalyzeResults();
        QCOMPARE(report.writeReport(pdf, &a.w), int(CQSReport::NotJudged));
        QCOMPARE(report.writeLabel(pdf, &a.w), int(CQSReport::NotJudged));
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY2(report.lastError.contains(QLatin1String("not been analysed")), qPrintable(report.lastError));
    }

    // Header values from the measurement, the rule and the window; page tokens counted
    // in document order; label tokens not cut short by the value tokens they begin with.
    void headerValues_data()
    {
        // The expected text holds the five values of the template's first line, in its order and
        // separated by "|".
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("condition");
        QTest::addColumn<QString>("scaling");
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chart reader with serial")
            << "TZ-6" << "1234" << 1 << "100" << QStringList{"ReferenceFile_RelativeWtPt"}
            << "QUORIN-6 (TZ-6), Serial No. 1234|M1|100%|Reference File, Relative White Point|ref.txt";
        // One entry with several words separated by spaces, which must come out as a list with
        // commas; a measurement without a serial gets no "Serial No." at all.
        QTest::newRow("chart reader without serial")
            << "TZ-6" << "" << 2 << "80" << QStringList{"Inklimit ReferenceCreation Measurement_Filter"}
            << "QUORIN-6 (TZ-6)|M2|80%|Measurement, Single Patch, Filter|ref.txt";
        // Condition 15 is shown with the name kept in the window, and an empty scaling counts as
        // 100%. The names from the instrument and the window must be escaped, and without a
        // reference the last two values are empty.
        QTest::newRow("user illuminant, empty scaling, no reference")
            << "Spectro <2>" << "77" << 15 << "" << QStringList() << "Spectro &lt;2&gt;, Serial No. 77|UserIlluminant (Shop &amp; Co)|100%||";
    }

    void headerValues()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, serial);
        QFETCH(int, condition);
        QFETCH(QString, scaling);
        QFETCH(QStringList, types);
        QFETCH(QString, expected);
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        // Tokens such as $SCALING_LABEL begin with a value token. If $SCALING were filled in
        // first, "100%_LABEL" would be left on the page.
        f.model.resourcesPath = f.templates(
            QStringLiteral("header"),
            {{QStringLiteral("label.html"),
              QStringLiteral("$MEASUREDEVICE|$MEASCOND|$SCALING|$REFERENCETYPE|$REFERENCEFILE\n"
                             "$$PAGE_NUM_TOKEN$$;$$PAGE_NUM_TOKEN$$;$$PAGE_NUM_TOKEN$$\n"
                             "$CRITERIA_LABEL|$SCALING_LABEL|$MEASCOND_LABEL|$OBSERVER_ILLU|$DENSITY_STATUS|$EVALUATION|"
                             "$DENSMODE|$MEASUREFILENAME")}});
        CQSDataCenter &d = *f.model.dataCenter;
        // Makes sure that slot 1 exists before its header is written to.
        d.ensureSlot(1);
        d.slotHeaders[1].instrument = instrument;
        d.slotHeaders[1].measurementCondition = condition;
        d.slotHeaders[1].illuminant = 3;
        d.slotHeaders[1].observer = 1;
        d.slotHeaders[1].densityStatus = 10;
        d.measurement.serial = serial;
        // The folder's name has a dot too; only "run.q4meas" may appear for $MEASUREFILENAME.
        d.measurementFilePath = QStringLiteral("/m/x.y/run.q4meas");
        d.analysisRule.toleranceScaling = scaling;
        d.analysisRule.referenceTypes = types;
        d.analysisRule.referenceFiles = types.isEmpty() ? QStringList() : QStringList{"/refs/ref.txt"};
        w.userIlluminantName = QStringLiteral("Shop & Co");
        QCOMPARE(f.model.report->writeLabel(f.dir.path() + "/h.pdf", w.reportContent()), int(CQSReport::Written));
        // The three page tokens count 1 to 3 in the order they stand in the template. Illuminant 3
        // with observer 1 reads "D65/10&deg;", density status 10 reads "DIN", and $EVALUATION is
        // empty because no criteria were loaded.
        QCOMPARE(f.model.report->html,
                 expected + "\nPage 1 of 3;Page 2 of 3;Page 3 of 3\n"
                            "Criteria|Tolerance Scaling|Measurement Condition|D65/10&deg;|DIN||Absolute|run.q4meas");
    }

    // Every instrument is named by its display name, whether the measurement record
    // knows its type or only the file header names its model.
    void instrumentNames_data()
    {
        QTest::addColumn<int>("recordType");
        QTest::addColumn<QString>("headerName");
        QTest::addColumn<QString>("expected");
        // Types count from 1 to the length of the name table. A 0 in the record stands for a type
        // not known, and then the header's model name has to lead to the same display name.
        for (int type = 1; type <= int(std::size(deviceTypeLongNames)); ++type) {
            const QString name = deviceTypeLongName(type);
            QTest::addRow("type %d in the record", type) << type << QString() << name;
            QTest::addRow("type %d in the header", type) << 0 << deviceTypeName(type) << name;
        }
        // A model that is not in the table is shown as the header names it.
        QTest::newRow("another maker's model in the header") << 0 << "Spectro 9" << "Spectro 9";
    }

    void instrumentNames()
    {
        QFETCH(int, recordType);
        QFETCH(QString, headerName);
        QFETCH(QString, expected);
        Fixture f;
        CQSDataCenter &d = *f.model.dataCenter;
        d.ensureSlot(1);
        d.measurement.deviceType = recordType;
        d.slotHeaders[1].instrument = headerName;
        QCOMPARE(f.model.report->instrumentText(), expected);
        // The same object is asked twice, so the serial must be read at each call and is only
        // added behind the name.
        d.measurement.serial = QStringLiteral("77");
        QCOMPARE(f.model.report->instrumentText(), expected + QStringLiteral(", Serial No. 77"));
    }

    // The report in German and Japanese: no label of the report stays in English
    // (pdftotext reads the page), and the job name keeps a line of its own, apart from
    // the date's label.
    void reportSpeaksTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QStringLiteral("de");
        QTest::newRow("Japanese") << QStringLiteral("jp");
    }

    void reportSpeaksTheLanguage()
    {
        QFETCH(QString, language);
        // Skipped at the start, unlike in the other tests, because everything checked here is read
        // from the PDF's text.
        if (!haveTools())
            QSKIP("poppler-utils or qpdf missing");
        QStringList args;
        // Needed only for its resourcesPath, where the translation files are. The translation has
        // to be loaded before the window exists, so the fixture's own model comes too late.
        CModel probe(&args);
        QTranslator translator;
        QVERIFY2(translator.load(probe.resourcesPath + QLatin1Char('/') + language + QStringLiteral(".qm")),
                 qPrintable(probe.resourcesPath));
        // Installed before the window is built, because widgets take their texts when they are
        // created.
        QCoreApplication::installTranslator(&translator);
        Analysed a;
        if (QTest::currentTestFailed()) {
            QCoreApplication::removeTranslator(&translator);
            return;
        }
        // With this the button writes the proposed file at once, so no save dialog has to be
        // answered in a foreign language.
        a.f.model.commandLineMode = true;
        const QString pdf = a.f.dir.path() + QStringLiteral("/run_Report.pdf");
        QTest::mouseClick(a.w.ui->reportPushButton, Qt::LeftButton);
        // Taken off before the checks: a failing QVERIFY leaves the test at once, and the
        // translator would still be installed for the rest of it. It goes back on only for the
        // lookup of the labels, where no check can leave early.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY(QFile::exists(pdf));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.contains(QLatin1String("40123456")));
        QCoreApplication::installTranslator(&translator);
        QStringList english;
        for (const char *label :
             {"Report", "Report Details", "Jobname", "Date / Time", "Instrument", "Criteria", "Tolerance Scaling",
              "Reference Type", "Reference File", "Measurement File", "Measurement Condition", "Observer",
              "Illuminant", "Density Status", "Density Mode", "Notes", "Signature", "Evaluation", "Summary",
              "Serial No.", "Absolute", "Relative", "Reference File, Absolute White Point", "Detail Report"}) {
            // A word the language writes the same ("Status") is no English left over.
            if (QCoreApplication::translate("CQSReport", label) == QLatin1String(label))
                continue;
            // Whole words only, so "Report" is not found inside a longer word. A plain \b would
            // not work for "Serial No.", because after the dot it asks for a word character to
            // follow.
            const QRegularExpression word(QStringLiteral("(^|[^\\w])") + QRegularExpression::escape(QLatin1String(label))
                                          + QStringLiteral("($|[^\\w])"));
            if (word.match(text).hasMatch())
                english << QLatin1String(label);
        }
        // Fetched while the translator is still installed; after the next line the call would
        // return the English text.
        const QString dateLabel = QCoreApplication::translate("CQSReport", "Date / Time");
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral(" | ")) + QStringLiteral(" in:\n") + text));
        // With -layout, a line of the text is a line on the page, so the job name and the date's
        // label sharing one line would show here.
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("Press check")))
                QVERIFY2(!line.contains(dateLabel), qPrintable(line));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            QDir().mkpath(QS_SCREENS_DIR);
            run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf,
                                             QStringLiteral(QS_SCREENS_DIR "/report_page1_") + language});
        }
    }

    // On the command line nothing asks and no viewer starts: the proposed file is
    // written, replacing the one there.
    void commandLineWritesTheProposedFile()
    {
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        // The name that would be proposed in a window, which shows that the file already there is
        // the one replaced.
        const QString pdf = a.f.dir.path() + QStringLiteral("/run_Report.pdf");
        writeFile(pdf, "the old report");
        a.f.model.commandLineMode = true;
        UrlCatcher viewer;
        // Only watches here: its timer would note the proposal of a dialog if one came up, and
        // would also close it, so the test could not hang.
        SaveAnswer save{QString()};
        a.w.actionSummaryReport();
        QVERIFY(save.proposal.isEmpty());
        QVERIFY(viewer.urls.isEmpty());
        QVERIFY2(a.boxes.text.isEmpty(), qPrintable(a.boxes.text));
        // The content must now be a PDF, since existence alone would also hold for the old text.
        QVERIFY(readFile(pdf).startsWith("%PDF-"));
    }

    // A workflow names its report (--reportname and --reportlocation): a bare name in
    // an existing folder is taken, without a question on the command line and as the
    // question's proposal otherwise; any other name leaves the report beside the
    // measurement.
    void workflowNamesTheReport_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<bool>("taken");
        // Taken says whether the workflow's name and folder are used. The rows not taken each
        // break one condition: the folder is missing, the name holds a path, or the name is
        // "None".
        QTest::newRow("command line") << QStringLiteral("job report.pdf") << true << true << true;
        QTest::newRow("asked") << QStringLiteral("job report.pdf") << true << false << true;
        QTest::newRow("folder missing") << QStringLiteral("job report.pdf") << false << true << false;
        QTest::newRow("path as name") << QStringLiteral("../job report.pdf") << true << true << false;
        QTest::newRow("none") << QStringLiteral("None") << true << true << false;
    }

    void workflowNamesTheReport()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, folderExists);
        QFETCH(bool, commandLine);
        QFETCH(bool, taken);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        const QString folder = a.f.dir.path() + QStringLiteral("/jobs");
        if (folderExists)
            QVERIFY(QDir().mkpath(folder));
        CQSDataCenter &d = *a.f.model.dataCenter;
        // The record stands for the analysis step of a workflow, and its name and folder count
        // while workflowRunning is set.
        WorkflowSetting record;
        record.definition = QStringLiteral("AnalyzeSetting");
        record.fileName = fileName;
        record.location = folder;
        d.workflowSettings.append(record);
        d.workflowRunning = true;
        a.f.model.commandLineMode = commandLine;
        UrlCatcher viewer;
        SaveAnswer save{QString()};
        a.w.actionSummaryReport();
        // The two places the report can land in: the workflow's folder, or beside the measurement
        // under the usual name.
        const QString named = folder + QStringLiteral("/job report.pdf");
        const QString beside = a.f.dir.path() + QStringLiteral("/run_Report.pdf");
        // On the command line no dialog comes up, so there is no proposal to compare.
        if (!commandLine)
            QCOMPARE(save.proposal, taken ? named : beside);
        QCOMPARE(readFile(taken ? named : beside).left(5), QByteArray("%PDF-"));
        // The other place must stay empty, or the report would have been written twice.
        QVERIFY(!QFile::exists(taken ? beside : named));
        QVERIFY2(a.boxes.text.isEmpty(), qPrintable(a.boxes.text));
    }

    // A missing template or an unwritable file is reported and leaves the PDF that was
    // there; on the command line the message goes to stderr instead of a box and no
    // viewer starts.
    void failuresKeepTheOldPdf_data()
    {
        QTest::addColumn<bool>("templateMissing");
        QTest::addColumn<bool>("commandLine");
        QTest::newRow("template missing") << true << false;
        QTest::newRow("template missing, command line") << true << true;
        QTest::newRow("file cannot be written") << false << false;
    }

    void failuresKeepTheOldPdf()
    {
        QFETCH(bool, templateMissing);
        QFETCH(bool, commandLine);
        Analysed a;
        if (QTest::currentTestFailed())
            return;
        // Also the name proposed for this measurement, so on the command line, where no other name
        // can be given, this very file is the one at risk.
        const QString old = a.f.dir.path() + QStringLiteral("/run_Label.pdf");
        writeFile(old, "the old label");
        if (templateMissing)
            a.f.model.resourcesPath = a.f.templates(QStringLiteral("empty"), {});
        // Changed only after the fixture has run its analysis, so the missing template is met for
        // the first time when the label is written.
        a.f.model.commandLineMode = commandLine;
        UrlCatcher viewer;
        // An unwritable answer: a folder that is a file.
        SaveAnswer save(templateMissing ? a.f.dir.path() + QStringLiteral("/fresh.pdf") : old + QStringLiteral("/x.pdf"));
        QTest::mouseClick(a.w.ui->labelPushButton, Qt::LeftButton);
        settlePostedEvents();

        QVERIFY(viewer.urls.isEmpty());
        // Compares two truth values: the proposal is empty exactly when the test runs as on the
        // command line. The question is therefore asked even when the template turns out to be
        // missing afterwards.
        QCOMPARE(save.proposal.isEmpty(), commandLine);
        if (commandLine) {
            QVERIFY(a.boxes.text.isEmpty());
        } else {
            // The box must name what went wrong: the template that was not found, or the file that
            // could not be written.
            QVERIFY2(a.boxes.text.contains(templateMissing ? QStringLiteral("label.html") : QStringLiteral("x.pdf")),
                     qPrintable(a.boxes.text));
        }
        // The writer keeps the reason in every row, whether it was shown in a box or not.
        QCOMPARE(a.f.model.report->lastError.isEmpty(), false);
        QCOMPARE(readFile(old), QByteArray("the old label"));
        // With the template missing, not even an empty file may be left under the new name.
        QVERIFY(!QFile::exists(a.f.dir.path() + QStringLiteral("/fresh.pdf")));
    }
};

// Creates the QApplication that the windows need and runs all tests of the class. The moc file is
// included below because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
