// Pictures of every page kind, the error page and a nine-step trail.
#include "../../screencheck.h"
#include "../../settle.h"
#include "../workflowfixture.h"
#include "ui_workflowwindow.h"

#include "app/startup.h"

#include <QStyleFactory>
#include <QtTest>

// Drives a workflow window through small scripts built in memory and saves a picture of each page
// it reaches. Every test makes its own WorkflowFixture, runs a script on it and hands the
// fixture's window to keep, which checks the window and writes the PNG; startPressed moves from
// one page to the next. The pictures are not compared with earlier ones.
class tst_WorkflowScreens : public QObject
{
    Q_OBJECT

    static void keep(QWidget *widget, const QString &name)
    {
        // A failed check returns from keep alone: the calling test goes on to its next page and is
        // still reported as failed.
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        // Pending events are worked off before the grab, so the picture shows the finished page.
        settlePostedEvents();
        // Deferred deletions otherwise wait for control to return to an event loop, so widgets
        // given up by the page before could still be in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QImage image = widget->grab().toImage();
        // Saving does not create folders, so the folder has to exist first.
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/workflow_") + name + QStringLiteral(".png")));
    }

    // One page: kind, always-read elements, and the English block.
    static QString step(const QString &kind, const QString &extra, const QString &stepText, const QString &header,
                        const QString &label, const QStringList &texts = {})
    {
        // Only the header is escaped, so "<b>Daily proof</b>" reaches the script as text and not
        // as a child element. Label, texts and extra go in raw and must already be valid XML.
        QString block = QStringLiteral("<Steptext>%1</Steptext><Headertext>%2</Headertext><Labeltext>%3</Labeltext>")
                            .arg(stepText, header.toHtmlEscaped(), label);
        for (const QString &text : texts)
            block += QStringLiteral("<Text>%1</Text>").arg(text);
        return QStringLiteral("<Step><DialogType>%1</DialogType>%2<EN>%3</EN></Step>").arg(kind, extra, block);
    }

    // Numsteps has to match the number of step calls below, and the names in pages follow the same
    // order.
    static QString pageSteps()
    {
        const QString picture = QStringLiteral("<Headerimage>$Resources/Workflow.png</Headerimage>");
        return QStringLiteral("<Numsteps>9</Numsteps>")
               + step("Text", picture, "Start", "<b>Daily proof</b>", "This workflow measures a proof and writes a report.")
               + step("Radio", picture + "<Default>2</Default><Selection>C</Selection><Selection>U</Selection><Selection>N</Selection>",
                      "Paper", "Paper", "Which paper was printed?", {"Coated", "Uncoated", "Newsprint"})
               + step("Check", "<Default>5</Default>", "Checks", "Checks", "What should be checked?",
                      {"Paper white", "Solids", "Tone value"})
               + step("Popup", "<Selection>1</Selection><Selection>2</Selection>", "Printer", "Printer", "Choose the printer:",
                      {"Press 1", "Press 2"})
               + step("Button", "<Image>$Resources/Measure.png</Image><Image>$Resources/Profiler.png</Image>"
                                "<Selection>M</Selection><Selection>P</Selection>",
                      "Tool", "Tool", "Which tool comes next?", {"Measure", "Profile"})
               + step("Edit", QString(), "Name", "Job name", "The name of the measurement:", {"Proof 12"})
               + step("Comment", QString(), "Note", "Note", "A note for the report:", {"Checked by the night shift."})
               + step("Text", QString(), "Report", "Report", "The report is written.")
               + step("Text", QString(), "Done", "Done", "The workflow is complete.");
    }

private slots:
    void initTestCase()
    {
        // A failure here keeps QtTest from running any of the page tests.
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        // Switches QStandardPaths to its test locations, away from the user's own files, before
        // any fixture creates a model.
        QStandardPaths::setTestModeEnabled(true);
        // A fixed style keeps the pictures independent of the desktop's own.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void pages()
    {
        WorkflowFixture f;
        // The style sheet is set on the application, so it also stays in force for the tests that
        // run after this one.
        qApp->setStyleSheet(readStyleSheet(f.model.resourcesPath + QStringLiteral("/StyleSheetWin.qss")));
        f.run(WorkflowFixture::script(pageSteps(), QString(), QStringLiteral("<EN><Name>Daily proof</Name></EN>")));
        const QStringList names = {"text", "radio", "check", "popup", "button", "edit", "comment", "text2", "last"};
        for (int i = 0; i < names.size(); ++i) {
            keep(f.workflow->window, QString::number(i + 1) + QLatin1Char('_') + names.at(i));
            // Nine names give eight presses: the last page is pictured but never left. The files
            // run from workflow_1_text.png to workflow_9_last.png.
            if (i + 1 < names.size())
                f.workflow->startPressed();
        }
    }

    void errorPage()
    {
        WorkflowFixture f;
        // Well-formed XML without a single step, which brings up the error page.
        f.run(QByteArray("<Data><Other/></Data>"));
        keep(f.workflow->window, QStringLiteral("error"));
    }

    void debugPage()
    {
        WorkflowFixture f;
        f.run(WorkflowFixture::script("<Numsteps>2</Numsteps>"
                                      + WorkflowFixture::page("Radio", {"A", "B"}, "<Definition>Paper</Definition><Selection>A</Selection><Selection>B</Selection>")
                                      + "<Step><Type>Debug</Type></Step>",
                                      "<Selection><Definition>Paper</Definition> <B>B</B><Setting>gloss.as</Setting></Selection>"));
        // Sets the choice directly instead of clicking a radio button, so it has to come before
        // startPressed leaves that page for the Debug step.
        f.workflow->window->currentValue = QStringLiteral("1");
        f.workflow->startPressed();
        keep(f.workflow->window, QStringLiteral("debug"));
    }
};

QTEST_MAIN(tst_WorkflowScreens)
#include "tst_workflowscreens.moc"
