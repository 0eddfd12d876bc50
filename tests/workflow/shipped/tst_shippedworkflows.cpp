// The workflow scripts that ship in Command/Workflow: each loads as a script of the
// working folder, and the printer-profile road runs in the workflow window with the
// real profiler, a person answering its pages and file dialogs.
#include "app/cqsmainwindow.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char kFogra[] = "/usr/share/color/icc/FOGRA39L.ti3";

QString shippedFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Command/Workflow");
}

// The working folder as the program lays it out on its first start.
QString firstStart()
{
    QStringList none{QStringLiteral("QUORINtools")};
    CModel first(&none);
    if (first.loadSettings() != 0)
        return QString();
    first.saveSettings();
    return first.dataCenter->workingFolder;
}

// The person at the windows, looking every 25 ms while the program runs. Each file
// dialog gets the next file of the list, typed into the name field and confirmed, as
// a person does it: selectFile() alone leaves the field as it is while the field has
// the focus, and it has it once the window system has activated the dialog, which
// under load happens before the person first looks; the dialog then stays up with
// nothing chosen. A try that leaves the dialog up is repeated; a dialog still up after
// 30 s is rejected, so that the run fails on what the test checks instead of waiting
// inside the dialog for ever. Message boxes are noted and closed. What the person does
// is never done inside the look itself, which may not wait: a click that opens a
// dialog of its own runs from the event loop.
class Person : public QObject
{
public:
    explicit Person(QStringList files) : files(std::move(files))
    {
        connect(&ticker, &QTimer::timeout, this, &Person::look);
        ticker.start(25);
    }

    // Further things this person does at each look (the instrument, the results).
    std::function<void()> more;
    QStringList boxes;
    QStringList answered;

    void leave() { ticker.stop(); }

    // Clicks as a person does, after the look has ended.
    static void click(QAbstractButton *button)
    {
        QPointer<QAbstractButton> target(button);
        QTimer::singleShot(0, button, [target] {
            if (target)
                QTest::mouseClick(target, Qt::LeftButton);
        });
    }

private:
    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible()) {
                boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                box->done(QMessageBox::Cancel);
            }
        }
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            answer(dialog);
            return;
        }
        if (more)
            more();
    }

    void answer(QFileDialog *dialog)
    {
        if (dialog != current) {
            current = dialog;
            file = files.value(answered.size());
            answered << (dialog->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save") : QStringLiteral("open"));
            clock.start();
            lastTry = -1000;
        }
        if (file.isEmpty() || clock.elapsed() > 30000) {
            boxes << QStringLiteral("file dialog \"%1\" left unanswered").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        if (clock.elapsed() - lastTry < 250)
            return;
        lastTry = clock.elapsed();
        const QFileInfo chosen(file);
        dialog->setDirectory(chosen.absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            boxes << QStringLiteral("file dialog without a name field");
            dialog->reject();
            return;
        }
        name->setText(chosen.fileName());
        QPointer<QFileDialog> target(dialog);
        QTimer::singleShot(0, dialog, [target] {
            if (target)
                static_cast<QDialog *>(target.data())->accept();
        });
    }

    QStringList files;
    QTimer ticker;
    QPointer<QFileDialog> current;
    QString file;
    QElapsedTimer clock;
    qint64 lastTry = 0;
};

} // namespace

class tst_ShippedWorkflows : public QObject
{
    Q_OBJECT

    // A home of its own: the data root of the other tests may name a working folder
    // that some test removed or left half laid out.
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        QCoreApplication::setOrganizationName(QStringLiteral("QUORIN"));
    }

    void scriptsLoad_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList names = QDir(shippedFolder()).entryList({QStringLiteral("*.ws")}, QDir::Files);
        QVERIFY(names.contains(QStringLiteral("Daily.ws")));
        QVERIFY(names.size() >= 4);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Laid into the working folder on the first start, each loads without the error
    // page, in English and in German, with its name and a first page to show.
    void scriptsLoad()
    {
        QFETCH(QString, file);
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString script = working + QStringLiteral("/Command/Workflow/") + file;
        QVERIFY2(QFileInfo::exists(script), qPrintable(script));
        for (const QString &language : {QStringLiteral("en_GB"), QStringLiteral("de_DE")}) {
            QStringList none{QStringLiteral("QUORINtools")};
            CModel model(&none);
            QCOMPARE(model.loadSettings(), 0);
            model.language = language;
            QCOMPARE(model.workflow->CreateModuleWindow(), 0);
            model.workflow->runScript(script);
            QCOMPARE(model.workflow->errorCode, 0);
            QVERIFY(model.workflow->stepCount > 2);
            QVERIFY(!model.workflow->workflowName.isEmpty());
            for (const WorkflowStep &step : qAsConst(model.workflow->steps)) {
                // Every jump and every module names something that exists.
                for (const QString &to : step.to)
                    QVERIFY(std::any_of(model.workflow->steps.cbegin(), model.workflow->steps.cend(),
                                        [&to](const WorkflowStep &s) { return s.name == to; }));
                if (step.type == QLatin1String("Module"))
                    QVERIFY2(!step.modules.isEmpty(), qPrintable(step.name));
            }
            // The settings its choices name ship too.
            for (const CQSWorkflow::ScriptChoice &choice : qAsConst(model.workflow->choices)) {
                const QString setting = model.workflow->expandVariables(choice.fields[0]);
                if (choice.present[0] && setting.contains(QLatin1String("/System/")))
                    QVERIFY2(QFileInfo::exists(setting), qPrintable(setting));
            }
            model.workflow->ModuleCloseWindow(false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The printer profile as a person builds it in the window: Next on the start page,
    // the CMYK printer, the measurement file and the profile's name in the file
    // dialogs; the real profiler builds it and the last page says so.
    void printerProfileInTheWindow()
    {
        if (!QFileInfo::exists(QString::fromLatin1(kFogra)))
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString out = working + QStringLiteral("/Jobs/WindowRoad");
        QDir(out).removeRecursively();
        QVERIFY(QDir().mkpath(out));
        const QString data = out + QStringLiteral("/press.ti3");
        const QString profile = out + QStringLiteral("/Window Road.icc");
        QVERIFY(QFile::copy(QString::fromLatin1(kFogra), data));

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        QCOMPARE(model.workflow->CreateModuleWindow(), 0);
        model.workflow->runScript(working + QStringLiteral("/Command/Workflow/Printer Profile.ws"));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QCOMPARE(model.workflow->errorCode, 0);

        Person person({data, profile});

        auto *next = window->findChild<QPushButton *>(QStringLiteral("runPushButton"));
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(model.workflow->currentIndex, 1);
        auto *cmyk = window->findChild<QRadioButton *>(QStringLiteral("0"));
        QVERIFY(cmyk && cmyk->isChecked());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(model.workflow->currentIndex, 5, 120000);
        person.leave();
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(person.answered, (QStringList{QStringLiteral("open"), QStringLiteral("save")}));
        QVERIFY(window && window->isVisible());
        QCOMPARE(model.workflow->status, 0);
        QVERIFY2(QFileInfo(profile).size() > 0, qPrintable(profile));
        QFile built(profile);
        QVERIFY(built.open(QIODevice::ReadOnly));
        QCOMPARE(built.read(40).mid(36, 4), QByteArray("acsp"));

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("stopPushButton")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model.dataCenter->workflowRunning);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A profile workflow copied from an unattended one names its setting only on the
    // command line. Started from the Workflows list it ends at the profiler step, and
    // the person is told why; the status bar named the script's real path.
    void copiedProfileWorkflowSaysWhy()
    {
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString copy = working + QStringLiteral("/Command/Workflow/Copied Profile.ws");
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(QS_SOURCE_DIR "/tests/workflow/cli/data/profiler.ws"), copy));
        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        main->show();
        auto *list = main->findChild<QListWidget *>(QStringLiteral("workflowListwidget"));
        QVERIFY(list);
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole + 1).toString() == QLatin1String("Copied Profile.ws"))
                item = list->item(i);
        }
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Build a printer profile"));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        auto *bar = main->findChild<QStatusBar *>(QStringLiteral("mainStatusbar"));
        QVERIFY(bar);
        QVERIFY2(QFileInfo::exists(bar->currentMessage()), qPrintable(bar->currentMessage()));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("runPushButton")), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QVERIFY(main->isVisible());
        QCOMPARE(model.workflow->status, -3);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                                    : nullptr);
        if (!box) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("workflowFailureBox") && w->isVisible())
                    box = qobject_cast<QMessageBox *>(w);
            }
        }
        QVERIFY(box);
        QVERIFY2(box->text().contains(QLatin1String("profiler setting")), qPrintable(box->text()));
        box->close();
        QFile::remove(copy);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_ShippedWorkflows)
#include "tst_shippedworkflows.moc"
