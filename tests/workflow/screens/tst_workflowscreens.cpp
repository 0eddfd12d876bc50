// Pictures of every page kind, the error page and a nine-step trail.
#include "../workflowfixture.h"
#include "ui_workflowwindow.h"

#include "app/startup.h"

#include <QStyleFactory>
#include <QtTest>

class tst_WorkflowScreens : public QObject
{
    Q_OBJECT

    static void keep(QWidget *widget, const QString &name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(widget));
        QTest::qWait(200);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/workflow_") + name + QStringLiteral(".png")));
    }

    static QString pageSteps()
    {
        const QString header = QStringLiteral("<Headerimage>$Resources/Workflow.png</Headerimage>");
        auto text = [](const QString &step, const QString &head, const QString &label) {
            return QStringLiteral("<Steptext>%1</Steptext><Headertext>%2</Headertext><Labeltext>%3</Labeltext>").arg(step, head, label);
        };
        return QStringLiteral("<Numsteps>9</Numsteps>")
               + WorkflowFixture::page("Text", {}, header + "<EN>" + text("Start", "<b>Daily proof</b>", "This workflow measures a proof and writes a report.") + "</EN>")
               + WorkflowFixture::page("Radio", {"Coated", "Uncoated", "Newsprint"}, header + "<Default>2</Default><EN>" + text("Paper", "Paper", "Which paper was printed?"))
                     .replace("</EN></Step>", "<Text>Coated</Text><Text>Uncoated</Text><Text>Newsprint</Text></EN></Step>")
               + WorkflowFixture::page("Check", {}, "<Default>5</Default><EN>" + text("Checks", "Checks", "What should be checked?")
                                                        + "<Text>Paper white</Text><Text>Solids</Text><Text>Tone value</Text></EN>")
               + WorkflowFixture::page("Popup", {}, "<EN>" + text("Printer", "Printer", "Choose the printer:") + "<Text>Press 1</Text><Text>Press 2</Text></EN>")
               + WorkflowFixture::page("Button", {}, "<Image>$Resources/Measure.png</Image><Image>$Resources/Profiler.png</Image><EN>"
                                                        + text("Tool", "Tool", "") + "<Text>Measure</Text><Text>Profile</Text></EN>")
               + WorkflowFixture::page("Edit", {}, "<EN>" + text("Name", "Job name", "") + "<Text>Proof 12</Text></EN>")
               + WorkflowFixture::page("Comment", {}, "<EN>" + text("Note", "Note", "") + "<Text>Checked by the night shift.</Text></EN>")
               + WorkflowFixture::page("Text", {}, "<EN>" + text("Report", "Report", "The report is written.") + "</EN>")
               + WorkflowFixture::page("Text", {}, "<EN>" + text("Done", "Done", "") + "</EN>");
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void pages()
    {
        WorkflowFixture f;
        qApp->setStyleSheet(readStyleSheet(f.model.resourcesPath + QStringLiteral("/StyleSheetWin.qss")));
        f.run(WorkflowFixture::script(pageSteps(), QString(), QStringLiteral("<EN><Name>Daily proof</Name></EN>")));
        const QStringList names = {"text", "radio", "check", "popup", "button", "edit", "comment", "text2", "last"};
        for (int i = 0; i < names.size(); ++i) {
            keep(f.workflow->window, QString::number(i + 1) + QLatin1Char('_') + names.at(i));
            if (i + 1 < names.size())
                f.workflow->startPressed();
        }
    }

    void errorPage()
    {
        WorkflowFixture f;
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
        f.workflow->window->currentValue = QStringLiteral("1");
        f.workflow->startPressed();
        keep(f.workflow->window, QStringLiteral("debug"));
    }
};

QTEST_MAIN(tst_WorkflowScreens)
#include "tst_workflowscreens.moc"
