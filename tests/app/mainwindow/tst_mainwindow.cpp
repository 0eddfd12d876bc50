#include "../../desktopwithoutviewer.h"
#include "../../settle.h"
#include "app/cqsmainwindow.h"
#include "appengine/cqssettings.h"
#include "appengine/inisettings.h"
#include "app/cqsstartupscreen.h"
#include "app/myapplication.h"
#include "app/startup.h"
#include "communication/printerlist.h"
#include "communication/printersecrets.h"
#include "core/cmodel.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/qspaths.h"
#include "core/untrustedarguments.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "../../datawindow/views/viewfixture.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QProcess>
#include <QGroupBox>
#include <QStyleOption>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>
#include <QPointer>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>

// Catches the links the window hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

static void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
}

static QByteArray script(const QString &name, const QString &comment = QString(), const QString &extra = QString())
{
    QString info;
    if (!name.isNull())
        info = QStringLiteral("<Info><EN><Name>%1</Name><Comment>%2</Comment></EN></Info>").arg(name, comment);
    return QStringLiteral("<?xml version=\"1.0\"?><Data><Header><Environment><Application>ZEP</Application>"
                          "<MinAppVersion>1.0</MinAppVersion></Environment></Header><Workflowscript>%1%2"
                          "</Workflowscript></Data>")
        .arg(info, extra)
        .toUtf8();
}

// Answers the next modal box by its text and closes it.
class BoxAnswer : public QObject
{
public:
    QString text;
    void arm()
    {
        QTimer::singleShot(50, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text = box->text();
                box->done(QMessageBox::Ok);
            } else {
                arm();
            }
        });
    }
};

// Types a printer into the next Add Printer dialog shown, as a person would, and
// presses OK.
class AddPrinterOnShow : public QObject
{
public:
    AddPrinterOnShow(const QStringList &fields, QObject *parent) : QObject(parent), m_fields(fields)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AddPrinterOnShow() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *shown = event->type() == QEvent::Show && watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        if (!shown || !shown->isWindow() || !shown->findChild<QLineEdit *>(QStringLiteral("editPrinterName")))
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(shown)] {
            deleteLater();
            if (!dialog)
                return;
            const char *const names[] = {"editPrinterName", "editPassword", "ip0Edit", "ip1Edit", "ip2Edit", "ip3Edit", "editPort"};
            for (int i = 0; i < 7; ++i) {
                auto *edit = dialog->findChild<QLineEdit *>(QString::fromLatin1(names[i]));
                edit->clear();
                QTest::keyClicks(edit, m_fields.at(i));
            }
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushOK")), Qt::LeftButton);
        });
        return false;
    }

private:
    QStringList m_fields;
};

class tst_MainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString work;
    QStringList arguments;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> window;

    template <typename T>
    T *child(const char *name)
    {
        T *widget = window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }

    // A fresh working folder with the given tool scripts, named in the mirror so the
    // model opens it.
    void start(const QStringList &tools = {QStringLiteral("Measure"), QStringLiteral("Visualize")},
               const QStringList &extraArguments = {})
    {
        window.reset();
        model.reset();
        dir = std::make_unique<QTemporaryDir>();
        work = dir->path() + QStringLiteral("/work");
        for (const QString &tool : tools)
            writeFile(work + QStringLiteral("/Command/Tool/") + tool + QStringLiteral(".ws"), script(tool + QStringLiteral(" tool"), QStringLiteral("About ") + tool));
        QDir().mkpath(work + QStringLiteral("/Command/Workflow"));
        QSettings mirror(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin"), QSettings::IniFormat);
        mirror.setValue(QStringLiteral("UserDataPath"), work);
        mirror.sync();
        launch(extraArguments);
    }

    void launch(const QStringList &extraArguments = {})
    {
        window.reset();
        model.reset();
        arguments = QStringList{QStringLiteral("QUORINtools")} + extraArguments;
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        window = std::make_unique<CQSMainWindow>(model.get());
    }

    QListWidgetItem *itemWithKey(QListWidget *list, const QString &key)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole).toString() == key)
                return list->item(i);
        }
        return nullptr;
    }

    QListWidgetItem *itemWithText(QListWidget *list, const QString &text)
    {
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() == text)
                return list->item(i);
        }
        return nullptr;
    }

    void click(QListWidget *list, QListWidgetItem *item)
    {
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    QString status() { return child<QStatusBar>("mainStatusbar")->currentMessage(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        dataRootPath();
    }

    void cleanup()
    {
        window.reset();
        model.reset();
        setArgumentsUntrusted(false);
    }

    void argumentConversion_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("untrusted");
        const QString prefix = QStringLiteral("quorintools://index.html/?");
        QTest::newRow("no arguments") << QStringList{"p"} << QStringList{"p"} << false;
        QTest::newRow("link") << QStringList{"p", prefix + "--cli&--workflow&%22Flows/a b.ws%22"}
                              << QStringList{"p", "--cli", "--workflow", "Flows/a b.ws"} << true;
        QTest::newRow("empty part stays") << QStringList{"p", prefix + "a&&b"} << QStringList{"p", "a", "", "b"} << true;
        QTest::newRow("plain command line") << QStringList{"p", "--cli", "--workflow", "x.ws"}
                                            << QStringList{"p", "--cli", "--workflow", "x.ws"} << false;
        QTest::newRow("percent kept") << QStringList{"p", prefix + "a%20b&%2e%2e", "tail"}
                                      << QStringList{"p", "a%20b", "%2e%2e", "tail"} << true;
        QTest::newRow("upper-case scheme") << QStringList{"p", "QUORINTOOLS://index.html/?--cli&--workflow&a.ws"}
                                           << QStringList{"p", "--cli", "--workflow", "a.ws"} << true;
        QTest::newRow("scheme without host") << QStringList{"p", "quorintools:?--cli&x"} << QStringList{"p", "--cli", "x"}
                                             << true;
        QTest::newRow("other host") << QStringList{"p", "QuorinTools://start/--cli"} << QStringList{"p", "--cli"} << true;
    }
    void argumentConversion()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        QFETCH(bool, untrusted);
        setArgumentsUntrusted(false);
        QString link;
        QStringList parts;
        MyApplication::convertUrlArguments(given, link, parts);
        QCOMPARE(given, expected);
        QCOMPARE(argumentsUntrusted(), untrusted);
    }

    void confinement_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("script") << "Command/Workflow/a.ws" << true;
        QTest::newRow("sub-folder") << "Command/Workflow/Daily/a.ws" << true;
        QTest::newRow("dot-dot") << "Command/Workflow/../../x.ws" << false;
        QTest::newRow("not decoded") << "Command/Workflow/%2e%2e/x.ws" << true;
        QTest::newRow("sibling with same prefix") << "Command/WorkflowX/a.ws" << false;
        QTest::newRow("the folder itself") << "Command/Workflow" << false;
        QTest::newRow("symbolic link out") << "Command/Workflow/out.ws" << false;
        // ".." after a folder link climbs from where the link leads, as the system does.
        QTest::newRow("dot-dot after a folder link") << "Command/Workflow/shared/../evil.ws" << false;
        QTest::newRow("dot-dot below a missing folder") << "Command/Workflow/new/../../../x.ws" << false;
    }
    void confinement()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        QTemporaryDir temp;
        QDir().mkpath(temp.path() + "/Command/Workflow/Daily");
        writeFile(temp.path() + "/secret.ws", "x");
        QFile::link(temp.path() + "/secret.ws", temp.path() + "/Command/Workflow/out.ws");
        QDir().mkpath(temp.path() + "/outside/deep");
        writeFile(temp.path() + "/outside/evil.ws", "x");
        writeFile(temp.path() + "/Command/Workflow/evil.ws", "x");
        QFile::link(temp.path() + "/outside/deep", temp.path() + "/Command/Workflow/shared");
        QCOMPARE(pathInsideFolder(temp.path() + '/' + relative, temp.path() + "/Command/Workflow"), inside);
        // What is judged is what the caller opens.
        const QString resolved = resolvedPathInside(temp.path() + '/' + relative, temp.path() + "/Command/Workflow");
        QCOMPARE(!resolved.isEmpty(), inside);
        if (inside)
            QVERIFY(resolved.startsWith(QFileInfo(temp.path()).canonicalFilePath() + "/Command/Workflow/"));
        QVERIFY(!pathInsideFolder("/etc/passwd", temp.path()));
    }

    void firstStartListsShippedTools()
    {
        // The shipped scripts lie in the data root, which is the working folder of a
        // first start.
        QFile::remove(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools_wf.bin"));
        QDir(dataRootPath() + QStringLiteral("/System/Preferences")).removeRecursively();
        launch();
        QCOMPARE(model->dataCenter->workingFolder, dataRootPath());
        auto *tools = child<QListWidget>("toolListwidget");
        QStringList keys;
        for (int i = 0; i < tools->count(); ++i)
            keys << tools->item(i)->data(Qt::UserRole).toString();
        QCOMPARE(keys, (QStringList{"QUORIN-3_CT", "Measure", "Visualize", "Analyze", "Profiler"}));
        QCOMPARE(itemWithKey(tools, "Measure")->text(), QStringLiteral("Measure"));
        QVERIFY(!status().contains(QLatin1String("support data missing")));
        QCOMPARE(child<QStatusBar>("mainStatusbar")->styleSheet(), QStringLiteral("color: black"));
        QCOMPARE(window->windowTitle(), QStringLiteral("QUORINtools"));
        QVERIFY(window->findChild<QObject *>("developerShortcut"));
    }

    void menusAfterStartUp()
    {
        start();
        const QStringList enabled{"actionQuit", "actionHelp", "actionAbout", "actionSupport"};
        const QStringList disabled{"actionFileNew", "actionFileOpen", "actionFileClose", "actionFileSave",
                                   "actionPreferences", "actionEditCut", "actionEditCopy", "actionEditPaste",
                                   "actionEditDelete", "actionEditSelectAll"};
        for (const QString &name : enabled)
            QVERIFY2(window->findChild<QAction *>(name)->isEnabled(), qPrintable(name));
        for (const QString &name : disabled)
            QVERIFY2(!window->findChild<QAction *>(name)->isEnabled(), qPrintable(name));
        QVERIFY(window->findChild<QAction *>("actionUpdate")->isVisible());
        auto *tabs = child<QTabWidget>("mainTabwidget");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Commander"));
        QVERIFY(!tabs->tabIcon(0).isNull());
        QCOMPARE(child<QGroupBox>("toolGroupbox")->font().pointSize(), 9);
    }

    void toolListStates()
    {
        start({"~Measure", "Visualize", "Custom_3"});
        writeFile(work + "/Command/Tool/Custom_3.ws", script(QString()));
        window.reset();
        launch();
        auto *tools = child<QListWidget>("toolListwidget");
        QListWidgetItem *measure = itemWithKey(tools, "Measure");
        QVERIFY(measure);
        QVERIFY(!(measure->flags() & Qt::ItemIsSelectable));
        QVERIFY(measure->data(Qt::UserRole + 1).toString().endsWith("/~Measure.ws"));
        QListWidgetItem *custom = itemWithKey(tools, "Custom_3");
        QVERIFY(custom);
        QCOMPARE(custom->text(), QStringLiteral("Custom_3"));

        // The inactive tool answers with the data store's message; nothing opens.
        window->show();
        BoxAnswer answer;
        answer.arm();
        window->actionListItemDoubleClicked(measure);
        QCOMPARE(answer.text, QStringLiteral("Failed to load the file."));
        QVERIFY(window->isVisible());
    }

    // The measure and profiler windows open in place of the main window, which comes
    // back when the module closes its window.
    void moduleWindowOpensInPlaceOfMainWindow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Measure") << "Measure";
    }
    void moduleWindowOpensInPlaceOfMainWindow()
    {
        QFETCH(QString, key);
        start({key});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *tools = child<QListWidget>("toolListwidget");
        QListWidgetItem *item = itemWithKey(tools, key);
        QVERIFY(item);
        click(tools, item);
        QPointer<QWidget> module = key == QLatin1String("Measure")
                                       ? static_cast<QWidget *>(model->measure->measureWindow.data())
                                       : static_cast<QWidget *>(model->profiler->window);
        QVERIFY(module);
        QVERIFY(module->isVisible());
        QVERIFY(!window->isVisible());
        QVERIFY(!status().contains(QLatin1String("not available")));
        if (key == QLatin1String("Measure"))
            model->measure->ModuleCloseWindow(false);
        else
            model->profiler->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window->isVisible());
    }

    // The data window opens in place of the main window, which comes back when it
    // closes; its Analyze request lasts as long as the data window.
    void dataWindowOpensAndComesBack_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("Visualize") << "Visualize";
        QTest::newRow("Analyze") << "Analyze";
    }
    void dataWindowOpensAndComesBack()
    {
        QFETCH(QString, key);
        start({key});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *tools = child<QListWidget>("toolListwidget");
        QListWidgetItem *item = itemWithKey(tools, key);
        QVERIFY(item);
        click(tools, item);
        QPointer<CQSVisualizeWindow> data = model->visualize->window;
        QVERIFY(data);
        QVERIFY(data->isVisible());
        QVERIFY(!window->isVisible());
        QCOMPARE(model->settings->startInAnalyzeMode, key == QLatin1String("Analyze"));
        auto *closeWindow = data->findChild<QAction *>(QStringLiteral("actionCloseWindow"));
        QVERIFY(closeWindow);
        closeWindow->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!data);
        QVERIFY(window->isVisible());
        QVERIFY(!model->settings->startInAnalyzeMode);
    }

    void externalPrograms_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expectedArguments");
        QTest::newRow("configuration tool") << "QUORIN-3_CT" << "Source" << "/qs_stub_ct" << "";
        QTest::newRow("display") << "Display" << "Source" << "/qs_stub_display" << "-Quorin3";
        QTest::newRow("custom with .exe") << "Custom_2" << "Source_Win" << "/qs_stub_custom.exe" << "";
        QTest::newRow("leaves the program folder") << "Display" << "Source" << "/../../../../../../bin/true" << "REFUSED";
        QTest::newRow("missing program") << "QUORIN-3_CT" << "Source" << "/qs_no_such_program" << "FAILED";
    }
    void externalPrograms()
    {
        QFETCH(QString, key);
        QFETCH(QString, element);
        QFETCH(QString, source);
        QFETCH(QString, expectedArguments);
        start({});
        const QString record = dir->path() + "/arguments.txt";
        QString stubName = source.mid(1);
        stubName.remove(".exe");
        const QString stub = QCoreApplication::applicationDirPath() + '/' + stubName;
        if (!expectedArguments.startsWith("REFUSED") && expectedArguments != "FAILED") {
            writeFile(stub, QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(record).toUtf8());
            QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        writeFile(work + "/Command/Tool/" + key + ".ws",
                  script(key, QString(), QStringLiteral("<%1>%2</%1>").arg(element, source)));
        window.reset();
        launch();
        auto *tools = child<QListWidget>("toolListwidget");
        QListWidgetItem *item = itemWithKey(tools, key);
        QVERIFY(item);
        window->actionListItemDoubleClicked(item);
        if (expectedArguments == "REFUSED") {
            QVERIFY(status().contains("outside the program folder"));
            QVERIFY(window->findChildren<QProcess *>().isEmpty());
        } else if (expectedArguments == "FAILED") {
            QTRY_VERIFY_WITH_TIMEOUT(status().contains("Cannot start"), 30000);
        } else {
            auto recorded = [&record] {
                QFile file(record);
                return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QStringLiteral("-");
            };
            QTRY_COMPARE_WITH_TIMEOUT(recorded(), expectedArguments, 30000);
            QFile::remove(stub);
        }
    }

    // A tool started from the list lives on its own: quitting the suite (the main
    // window going) does not end it.
    void toolOutlivesTheSuite()
    {
        start({});
        const QString pidFile = dir->path() + "/tool.pid";
        // The tool writes back the word it reads from the pipe: one that still answers
        // after the suite has gone lives on. The test holds the pipe open from the
        // start, so the tool's end opens at once and its read ends when the test does.
        const QString pipe = dir->path() + "/tool.pipe";
        const QString answer = dir->path() + "/tool.answer";
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        struct Descriptor
        {
            int fd;
            ~Descriptor()
            {
                if (fd >= 0)
                    ::close(fd);
            }
        } word{::open(QFile::encodeName(pipe).constData(), O_RDWR | O_CLOEXEC)};
        QVERIFY(word.fd >= 0);
        const QString stub = QCoreApplication::applicationDirPath() + "/qs_stub_lasting";
        writeFile(stub, QStringLiteral("#!/bin/sh\necho $$ > '%1.part' && mv '%1.part' '%1'\n"
                                       "read word < '%2' && echo \"$word\" > '%3.part' && mv '%3.part' '%3'\n")
                            .arg(pidFile, pipe, answer)
                            .toUtf8());
        QFile::setPermissions(stub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        writeFile(work + "/Command/Tool/QUORIN-3_CT.ws", script("QUORIN-3_CT", QString(), "<Source>/qs_stub_lasting</Source>"));
        window.reset();
        launch();
        window->actionListItemDoubleClicked(itemWithKey(child<QListWidget>("toolListwidget"), "QUORIN-3_CT"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pidFile), 30000);
        QFile file(pidFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(file.readAll().trimmed().toLongLong());
        QVERIFY(pid > 0);
        QVERIFY(window->findChildren<QProcess *>().isEmpty());
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(::kill(pid, 0) == 0);
        QCOMPARE(::write(word.fd, "alive\n", 6), ssize_t(6));
        const auto answered = [&answer] {
            QFile file(answer);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(answered(), QByteArray("alive\n"), 30000);
        QFile::remove(stub);
    }

    void workflowNavigation()
    {
        start({});
        const QString top = work + "/Command/Workflow";
        writeFile(top + "/Daily/Proof.ws", script("Proof", "Proof comment"));
        writeFile(top + "/Daily/~Old.ws", script("Old"));
        writeFile(top + "/Top.ws", script(QString()));
        // Only a script's head is read for its name: a long script cut off after its
        // steps began (no end, as an interrupted copy leaves it) still shows its name.
        QByteArray heavy = script("Heavy").left(script("Heavy").indexOf("</Workflowscript>"))
                           + "<Workflow><Numsteps>1</Numsteps>";
        heavy += QByteArray(20 * 1024 * 1024, ' ') + "<Step><Name>x</Na";
        writeFile(top + "/Daily/Heavy.ws", heavy);
        launch();
        auto *flows = child<QListWidget>("workflowListwidget");
        QCOMPARE(flows->count(), 2);
        QVERIFY(!itemWithText(flows, ".."));
        QListWidgetItem *daily = itemWithText(flows, "Daily");
        QVERIFY(daily);
        QVERIFY(itemWithText(flows, QString())); // Top.ws has no name
        window->actionItemClicked(daily);
        QCOMPARE(model->settings->value("WorkflowSubFolderPath").toString(), QStringLiteral("/Daily"));
        QCOMPARE(flows->item(0)->text(), QStringLiteral(".."));
        QCOMPARE(flows->item(0)->data(Qt::UserRole).toString(), top + "/Daily");
        QListWidgetItem *old = nullptr;
        for (int i = 0; i < flows->count(); ++i)
            if (flows->item(i)->data(Qt::UserRole + 1).toString() == "~Old.ws")
                old = flows->item(i);
        QVERIFY(old && !(old->flags() & Qt::ItemIsEnabled));
        QVERIFY(itemWithText(flows, "Heavy"));
        QListWidgetItem *proof = itemWithText(flows, "Proof");
        window->actionListItemMouseEntered(proof);
        QCOMPARE(proof->toolTip(), QStringLiteral("Proof comment"));

        // The next start opens the sub-folder again; ".." goes back to the top.
        launch();
        flows = child<QListWidget>("workflowListwidget");
        QCOMPARE(flows->item(0)->text(), QStringLiteral(".."));
        window->actionItemClicked(flows->item(0));
        QCOMPARE(model->settings->value("WorkflowSubFolderPath").toString(), QString());
        QVERIFY(!itemWithText(flows, ".."));

        // A stored sub-folder that is gone, or one that leaves the tree, shows the top.
        model->settings->setValue("WorkflowSubFolderPath", "/../../");
        launch();
        QVERIFY(!itemWithText(child<QListWidget>("workflowListwidget"), ".."));
        QCOMPARE(child<QListWidget>("workflowListwidget")->count(), 2);
    }

    void workflowScriptOpensWorkflowWindow()
    {
        start({});
        writeFile(work + "/Command/Workflow/Run.ws", script("Run it", QString(), "<Workflow><Numsteps>1</Numsteps><Step/></Workflow>"));
        writeFile(work + "/Command/Workflow/Bad.ws", "<Data><Other/></Data>");
        launch();
        window->show();
        auto *flows = child<QListWidget>("workflowListwidget");
        window->actionListItemDoubleClicked(itemWithText(flows, "Run it"));
        QVERIFY(model->workflow->window);
        QVERIFY(!window->isVisible());
        QCOMPARE(model->workflow->workflowName, QStringLiteral("Run it"));
        QCOMPARE(model->workflow->errorCode, 0);
        QVERIFY(model->dataCenter->workflowRunning);
        model->workflow->window->close();
        QTRY_VERIFY(window->isVisible());
        QVERIFY(!model->dataCenter->workflowRunning);

        // A script that does not load shows the error step.
        QListWidgetItem *bad = nullptr;
        for (int i = 0; i < flows->count(); ++i)
            if (flows->item(i)->data(Qt::UserRole + 1).toString() == "Bad.ws")
                bad = flows->item(i);
        window->currentItem = bad;
        window->runWorkflowScript();
        QCOMPARE(model->workflow->errorCode, 70001);
        QCOMPARE(model->workflow->steps.value(0).stepText, QStringLiteral("Error"));
        model->workflow->window->close();
        QTRY_VERIFY(window->isVisible());
    }

    void commandLineWorkflowPaths_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("expectedPath");
        QTest::newRow("relative") << QStringList{"--workflow", "Flows/a.ws"} << true << "WORK/Flows/a.ws";
        QTest::newRow("absolute") << QStringList{"--workflow", "/Flows/a.ws"} << true << "/Flows/a.ws";
        QTest::newRow("no .ws") << QStringList{"--workflow", "Flows/a.txt"} << false << "";
        QTest::newRow("last argument") << QStringList{"x.ws", "--workflow"} << false << "";
    }
    void commandLineWorkflowPaths()
    {
        QFETCH(QStringList, extra);
        QFETCH(bool, started);
        QFETCH(QString, expectedPath);
        start({}, extra);
        QCOMPARE(window->commandLineWorkflow, started);
        QCOMPARE(model->workflowRunMode, started);
        QVERIFY(!window->commandLineMode);
        QCOMPARE(window->findChild<QObject *>("developerShortcut") != nullptr, !started);
        if (started)
            QCOMPARE(model->workflow->scriptPath, QString(expectedPath).replace("WORK", work));
        if (model->workflow->window)
            model->workflow->window->close();
    }

    void commandLineCloseEndsWithStatus()
    {
        start({});
        writeFile(work + "/Command/Workflow/Good.ws", script("Good"));
        launch({"--cli", "--workflow", "Command/Workflow/Good.ws"});
        QVERIFY(window->commandLineMode);
        QVERIFY(model->commandLineMode);
        QVERIFY(!window->isVisible());
        model->workflow->reportStepStatus(StepOutcome::FileMissing);
        // The close handler ends the loop with the status.
        const int result = QCoreApplication::exec();
        QCOMPARE(result, -5);
    }

    void untrustedScriptOutsideTheTreeIsRefused()
    {
        start({});
        writeFile(work + "/Elsewhere.ws", script("Elsewhere"));
        setArgumentsUntrusted(true);
        launch({"--workflow", "Elsewhere.ws"});
        QVERIFY(!model->workflow->window);
        QVERIFY(!window->commandLineWorkflow);
        QVERIFY(status().contains("outside Command/Workflow"));
        // Inside the tree the same link runs.
        writeFile(work + "/Command/Workflow/Inside.ws", script("Inside"));
        launch({"--workflow", "Command/Workflow/Inside.ws"});
        QVERIFY(model->workflow->window);
        model->workflow->window->close();
    }

    void dataTab()
    {
        start({"Measure"});
        writeFile(work + "/a.q4meas", "x");
        writeFile(work + "/report.pdf", "x");
        writeFile(work + "/notes.md", "x");
        writeFile(work + "/notes.txt", "x");
        writeFile(work + "/a.xml/Daily.ws", script("Daily"));
        writeFile(work + "/~hidden.csv", "x");
        launch();
        auto *list = child<QListWidget>("dataListwidget");
        QVERIFY(list->isHidden());
        QVERIFY(itemWithText(list, "a.q4meas"));
        // The reports the workflows write are listed, and open in the desktop's viewer.
        QVERIFY(itemWithText(list, "report.pdf"));
        QVERIFY(!itemWithText(list, "report.pdf")->icon().isNull());
        {
            UrlCatcher catcher;
            QDesktopServices::setUrlHandler("file", &catcher, "open");
            window->actionItemClicked(itemWithText(list, "report.pdf"));
            QDesktopServices::unsetUrlHandler("file");
            QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(work + "/report.pdf")});
            QVERIFY(itemWithText(list, "report.pdf")); // the list stays on its folder
        }
        QVERIFY(!(itemWithText(list, "~hidden.csv")->flags() & Qt::ItemIsEnabled));
        QVERIFY(!itemWithText(list, "a.q4meas")->icon().isNull());

        window->actionItemClicked(itemWithText(list, "notes.md"));
        QCOMPARE(status(), QStringLiteral("Format not suppoerted at the moment"));
        QVERIFY(itemWithText(list, "notes.md")); // the list did not change into an empty folder
        window->actionItemClicked(itemWithText(list, "notes.txt"));
        QCOMPARE(status(), QStringLiteral("Format not suppoerted at the moment"));

        // A folder named like a data file is a folder.
        window->actionItemClicked(itemWithText(list, "a.xml"));
        QCOMPARE(list->item(0)->text(), QStringLiteral(".."));
        QVERIFY(itemWithText(list, "Daily.ws"));
        window->actionItemClicked(list->item(0));
        QVERIFY(!itemWithText(list, ".."));

        // The tree: the script inside "a.xml" runs as a workflow, not as data.
        auto *tree = child<QTreeView>("dataTreeView");
        QFileSystemModel *files = window->fileSystemModel;
        QTRY_VERIFY_WITH_TIMEOUT(files->index(work + "/a.xml/Daily.ws").isValid(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(files->index(work + "/report.pdf").isValid(), 30000);
        QVERIFY(files->flags(files->index(work + "/report.pdf")) & Qt::ItemIsEnabled);
        window->dataTreeDoubleClicked(files->index(work + "/a.xml/Daily.ws"));
        QVERIFY(model->workflow->window);
        QCOMPARE(model->workflow->scriptPath, work + "/a.xml/Daily.ws");
        model->workflow->window->close();
        Q_UNUSED(tree)

        window->dataIconMode(true);
        QVERIFY(!list->isHidden());
        QVERIFY(tree->isHidden());
        window->dataListMode(true);
        QVERIFY(list->isHidden());
    }

    void dataFileOpensInTheDataWindow_data()
    {
        QTest::addColumn<bool>("tree");
        QTest::newRow("tree") << true;
        QTest::newRow("list") << false;
    }
    void dataFileOpensInTheDataWindow()
    {
        QFETCH(bool, tree);
        start({"Measure", "Visualize"});
        // A measured 4 x 5 chart in the user data folder, written as the program writes
        // it (the chart file names the program).
        CQSDataCenter *dc = model->dataCenter;
        ChartDefinition chart = viewtest::cmykChart(4, 5);
        chart.chartName = QStringLiteral("Run");
        const QString testName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        const int written = dc->writeChartDefinition(work + "/Run.cdx", chart);
        QCoreApplication::setApplicationName(testName);
        QCOMPARE(written, 0);
        MeasurementDefinition measurement;
        measurement.deviceType = 1;
        measurement.sheetCount = 1;
        MeasurementSheet sheet;
        for (const ChartPatch &p : chart.sheets[0].patches) {
            MeasuredPatch mp;
            mp.index = sheet.patches.size();
            mp.area = p.area;
            mp.row = p.row;
            mp.column = p.column;
            mp.raw.fill(0.1f + 0.2f * float(mp.index % 5));
            sheet.patches.append(mp);
        }
        sheet.patchCount = sheet.patches.size();
        sheet.measuredCount = sheet.patchCount;
        measurement.sheets.append(sheet);
        dc->measurement = measurement;
        const QString file = work + "/Run_0001.mdl";
        QCOMPARE(dc->saveMeasurementFile(file, false), 0);
        dc->measurement = MeasurementDefinition();
        // Started again, so that the list shows the new files.
        launch();
        dc = model->dataCenter;
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        child<QTabWidget>("mainTabwidget")->setCurrentIndex(1);
        if (tree) {
            auto *view = child<QTreeView>("dataTreeView");
            QFileSystemModel *files = window->fileSystemModel;
            QTRY_VERIFY_WITH_TIMEOUT(files->index(file).isValid(), 30000);
            const QModelIndex index = files->index(file);
            view->scrollTo(index);
            QTRY_VERIFY(!view->visualRect(index).isEmpty());
            // A double click is a press and release followed by the second press.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        } else {
            window->dataIconMode(true);
            auto *list = child<QListWidget>("dataListwidget");
            QListWidgetItem *item = itemWithText(list, "Run_0001.mdl");
            QVERIFY(item);
            list->scrollToItem(item);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        }
        QPointer<CQSVisualizeWindow> data = model->visualize->window;
        QVERIFY(data);
        QVERIFY(data->isVisible());
        // The window shows the file, not an empty chart.
        QCOMPARE(dc->chart.sheets.size(), 1);
        QCOMPARE(dc->measurement.sheets.size(), 1);
        QCOMPARE(dc->measurement.sheets[0].patches.size(), 20);
        QVERIFY(dc->measurement.sheets[0].patches[3].isMeasured());
        data->findChild<QAction *>(QStringLiteral("actionCloseWindow"))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!data);
    }

    void openFolderGoesToTheDesktop()
    {
        start({});
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        window->folderToOpen = work;
        window->actionOpenFolderTriggered();
        QDesktopServices::unsetUrlHandler("file");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(work)});
    }

    // Help > Help on a desktop with no program for the manual: the status line says so,
    // naming the manual's address.
    void helpWithoutBrowserIsSaid()
    {
        start({});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        DesktopWithoutViewer desktop;
        QVERIFY(desktop.ready);
        auto *help = window->findChild<QAction *>(QStringLiteral("actionHelp"));
        QVERIFY(help);
        help->trigger();
        const QString manual = QUrl(model->contextHelpUrl(), QUrl::TolerantMode).toString();
        auto *bar = window->findChild<QStatusBar *>(QStringLiteral("mainStatusbar"));
        QTRY_VERIFY2_WITH_TIMEOUT(bar->currentMessage().contains(manual), qPrintable(bar->currentMessage()), 20000);
    }

    void systemTab()
    {
        start({});
        auto *combo = child<QComboBox>("languageCombobox");
        QCOMPARE(combo->itemData(0).toString(), QStringLiteral("Auto"));
        QVERIFY(combo->findData("en") > 0);
        QCOMPARE(combo->itemText(combo->findData("de")), QStringLiteral("Deutsch"));
        QCOMPARE(combo->currentData().toString(), model->language);
        QVERIFY(child<QTextBrowser>("pathBrowser")->toPlainText().contains(QDir::toNativeSeparators(work)));
        QVERIFY(!child<QGroupBox>("printerGroupbox")->isHidden());
        QVERIFY(!child<QPushButton>("deletePrinterButton")->isEnabled());
        QVERIFY(!child<QRadioButton>("saveFileRadioButton")->isCheckable());
        QCOMPARE(child<QLineEdit>("printerSaveLocationLineEdit")->text(),
                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    }

    void languageSwitch()
    {
        start({});
        window->setTranslator(new QTranslator, new QTranslator, new QTranslator);
        auto *combo = child<QComboBox>("languageCombobox");
        auto *tabs = child<QTabWidget>("mainTabwidget");
        // Each language by its own name, none blank; Japanese shares its file with the
        // configuration tool.
        QVERIFY(QFileInfo::exists(model->resourcesPath + "/jp.qm"));
        QVERIFY(combo->findData("jp") >= 0);
        QCOMPARE(combo->itemText(combo->findData("jp")), QStringLiteral("日本語"));
        for (int i = 0; i < combo->count(); ++i)
            QVERIFY2(!combo->itemText(i).trimmed().isEmpty(), qPrintable(combo->itemData(i).toString()));
        combo->setCurrentIndex(combo->findData("de"));
        QCOMPARE(model->language, QStringLiteral("de"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Befehle"));
        QCOMPARE(window->findChild<QAction *>("actionQuit")->text(), QStringLiteral("Beenden"));
        // Qt's own German texts come from its translations package.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
        // The program's "jp" is Qt's "ja": the file list's header must not stay English.
        combo->setCurrentIndex(combo->findData("jp"));
        QCOMPARE(QCoreApplication::translate("QFileSystemModel", "Name"), QStringLiteral("名前"));
        combo->setCurrentIndex(combo->findData("en"));
        QCOMPARE(tabs->tabText(0), QStringLiteral("Commander"));
        QVERIFY(model->saveSettings() == 0);
        QCOMPARE(readLanguageSetting(), QStringLiteral("en"));
    }

    void workingFolderChange()
    {
        start({"Measure"});
        QTemporaryDir other;
        writeFile(other.path() + "/Command/Tool/Visualize.ws", script("Other visualize"));
        writeFile(other.path() + "/b.q4chart", "x");
        // Non-native dialogs, answered here once they show.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        auto answerDialog = [](const QString &path) {
            auto *watch = new QTimer;
            watch->setInterval(20);
            QObject::connect(watch, &QTimer::timeout, [watch, path] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                watch->stop();
                watch->deleteLater();
                // With nothing selected, a folder dialog answers with the folder it shows.
                dialog->setDirectory(path);
                static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            });
            watch->start();
        };
        // The tool box, collapsed now, opens again with the new folder's tools.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *toolBox = child<QGroupBox>("toolGroupbox");
        const int openHeight = toolBox->height();
        QStyleOptionGroupBox option;
        option.initFrom(toolBox);
        option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
        option.features = QStyleOptionFrame::None;
        option.text = toolBox->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = toolBox->alignment();
        option.activeSubControls |= QStyle::SC_GroupBoxCheckBox;
        option.state |= QStyle::State_On;
        const QRect indicator = toolBox->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, toolBox);
        QTest::mouseClick(toolBox, Qt::LeftButton, {}, indicator.center());
        QVERIFY(!toolBox->isChecked());
        QTRY_VERIFY(toolBox->height() < openHeight);
        // A folder without Command/Tool is refused.
        BoxAnswer answer;
        answerDialog(dir->path());
        answer.arm();
        window->actionPathChangeTriggered();
        QTRY_COMPARE(answer.text, QStringLiteral("The selected folder is not a valid working folder"));
        QCOMPARE(model->dataCenter->workingFolder, work);

        answerDialog(other.path());
        window->actionPathChangeTriggered();
        QCOMPARE(model->dataCenter->workingFolder, other.path());
        QCOMPARE(model->dataCenter->rootFolders, (QStringList{other.path(), other.path()}));
        auto *tools = child<QListWidget>("toolListwidget");
        QCOMPARE(tools->count(), 1);
        QCOMPARE(tools->item(0)->text(), QStringLiteral("Other visualize"));
        QVERIFY(toolBox->isChecked());
        QTRY_COMPARE(toolBox->height(), openHeight);
        QVERIFY(itemWithText(child<QListWidget>("dataListwidget"), "b.q4chart"));
        QCOMPARE(model->settings->value("UserDataPath").toString(), other.path());
        // The old folder's file learns where the settings went.
        QSettings old(work + "/System/Preferences/QUORINtools.bin", QSettings::IniFormat);
        QCOMPARE(old.value("UserDataPath").toString(), other.path());
    }

    // Two windows on one working folder each add a printer on their System tab, then one
    // deletes a printer the other added, in either order. The file holds exactly the
    // printers kept, each with its name, address and password, and the preferred printer
    // is one of them. Each window writing the count and the place from its own older
    // copy, the second printer overwrote the first, and a deletion left the other's
    // printer past the count.
    void twoWindowsShareThePrinterList_data()
    {
        QTest::addColumn<bool>("otherAddsFirst");
        QTest::addColumn<bool>("otherDeletes");
        QTest::newRow("other adds first, this deletes") << true << false;
        QTest::newRow("this adds first, this deletes") << false << false;
        QTest::newRow("other adds first, other deletes") << true << true;
        QTest::newRow("this adds first, other deletes") << false << true;
    }
    void twoWindowsShareThePrinterList()
    {
        QFETCH(bool, otherAddsFirst);
        QFETCH(bool, otherDeletes);
        // The passwords stay in the settings file, as on a machine without a keyring.
        PrinterSecrets::setSecretStoreEnabled(false);
        start({});
        QStringList otherArguments{QStringLiteral("QUORINtools")};
        CModel otherModel(&otherArguments);
        QCOMPARE(otherModel.loadSettings(), 0);
        auto other = std::make_unique<CQSMainWindow>(&otherModel);
        QCOMPARE(otherModel.settings->fileName(), model->settings->fileName());
        const QString file = model->settings->fileName();
        const auto widget = [](QWidget *in, const char *name) { return in->findChild<QWidget *>(QString::fromLatin1(name)); };
        const auto showSystemTab = [&](QWidget *in) {
            auto *tabs = static_cast<QTabWidget *>(widget(in, "mainTabwidget"));
            tabs->setCurrentIndex(0);
            tabs->setCurrentIndex(2);
        };
        window->show();
        other->show();
        showSystemTab(window.get());
        showSystemTab(other.get());

        const QHash<QString, QStringList> typed{
            {"FromA", {"FromA", "pw-FromA", "10", "0", "0", "2", "80"}},
            {"FromB", {"FromB", "pw-FromB", "10", "0", "0", "3", "80"}}};
        QStringList added;
        for (QWidget *adding : otherAddsFirst ? QList<QWidget *>{other.get(), window.get()}
                                              : QList<QWidget *>{window.get(), other.get()}) {
            const QString name = adding == other.get() ? "FromB" : "FromA";
            new AddPrinterOnShow(typed.value(name), this);
            QTest::mouseClick(static_cast<QPushButton *>(widget(adding, "addPrinterButton")), Qt::LeftButton);
            settlePostedEvents(); // the window's settings are written once its event loop runs
            added << name;
        }

        // The deleting window shows the list again (another tab and back) and deletes the
        // printer the other window added.
        QWidget *deleting = otherDeletes ? static_cast<QWidget *>(other.get()) : window.get();
        const QString removed = otherDeletes ? "FromA" : "FromB";
        showSystemTab(deleting);
        auto *table = static_cast<QTableWidget *>(widget(deleting, "printerListTableWidget"));
        const int row = printerRowNamed(table, removed);
        QVERIFY2(row >= 0, qPrintable(removed + " is not shown"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row, 0)).center());
        QTest::mouseClick(static_cast<QPushButton *>(widget(deleting, "deletePrinterButton")), Qt::LeftButton);
        settlePostedEvents();
        other.reset();
        window.reset();
        QCOMPARE(otherModel.saveSettings(), 0);
        QCOMPARE(model->saveSettings(), 0);

        QSettings stored(file, QSettings::IniFormat);
        QStringList kept;
        const int count = stored.value(QStringLiteral("Communication/printerCount")).toInt();
        for (int k = 1; k <= count + 1; ++k) {
            const QString group = printerGroup(k) + QLatin1Char('/');
            if (stored.contains(group + "Name"))
                kept << stored.value(group + "Name").toString() + "@" + stored.value(group + "IPAddress").toString() + ":"
                            + stored.value(group + "Password").toString();
        }
        added.removeAll(removed);
        QCOMPARE(kept, QStringList{added.first() + "@10.0.0." + (added.first() == "FromA" ? "2" : "3") + ":pw-" + added.first()});
        QCOMPARE(count, 1);
        const QString preferred = stored.value(QStringLiteral("Communication/PreferredPrinter")).toString();
        QVERIFY2(preferred.isEmpty() || preferred == added.first(), qPrintable(preferred));
    }

    void printerTableFollowsTheSettings()
    {
        start({});
        auto *table = child<QTableWidget>("printerListTableWidget");
        auto *tabs = child<QTabWidget>("mainTabwidget");
        for (const QString &name : {"P1", "P2", "P3"})
            QCOMPARE(appendPrinter(model->settings, {name, "secret-" + name, "10.0.0.1", "80"}), int(PrinterListOk));
        model->settings->setValue("Communication/PreferredPrinter", "gone");
        tabs->setCurrentIndex(2);
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("P2"));
        // A preferred printer that is no longer there: the first row's name.
        QCOMPARE(model->settings->value("Communication/PreferredPrinter").toString(), QStringLiteral("P1"));
        QVERIFY(child<QPushButton>("deletePrinterButton")->isEnabled());

        table->selectRow(1);
        QCOMPARE(model->settings->value("Communication/PreferredPrinter").toString(), QStringLiteral("P2"));
        QTest::mouseClick(child<QPushButton>("deletePrinterButton"), Qt::LeftButton);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(readPrinter(model->settings, 2).name, QStringLiteral("P3"));
        QCOMPARE(readPrinter(model->settings, 2).password, QStringLiteral("secret-P3"));
        QVERIFY(!child<QPushButton>("deletePrinterButton")->isEnabled());

        // Without a current row Delete removes nothing. When the list changed since the
        // table was filled, Delete removes the printer the row shows, wherever it now is.
        table->selectionModel()->clearCurrentIndex();
        child<QPushButton>("deletePrinterButton")->setEnabled(true);
        QTest::mouseClick(child<QPushButton>("deletePrinterButton"), Qt::LeftButton);
        QCOMPARE(storedPrinterCount(model->settings), 2);
        table->selectRow(1);
        (void)appendPrinter(model->settings, {"P4", "", "10.0.0.4", "80"}); // the rows shown are what is checked
        (void)removePrinter(model->settings, readPrinter(model->settings, 1)); // the rows shown are what is checked
        child<QPushButton>("deletePrinterButton")->setEnabled(true);
        QTest::mouseClick(child<QPushButton>("deletePrinterButton"), Qt::LeftButton);
        QCOMPARE(storedPrinterCount(model->settings), 1);
        QCOMPARE(readPrinter(model->settings, 1).name, QStringLiteral("P4"));

        // A damaged count empties the table and rewrites nothing.
        model->settings->setValue("Communication/printerCount", 200);
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(2);
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(status().contains("damaged"));
        QCOMPARE(model->settings->value("Communication/printerCount").toInt(), 200);
    }

    // Another program stopped in the middle of saving the settings (its hold on them
    // never let go) while a printer is added or deleted on the System tab: the change is
    // shown, a box says that it could not be saved and why, and the change is saved once
    // the hold is gone. Before, the change was written beside the hold after five seconds
    // and reported by nothing.
    void aPrinterChangeThatCannotBeSavedIsSaid_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("Add") << true;
        QTest::newRow("Delete") << false;
    }
    void aPrinterChangeThatCannotBeSavedIsSaid()
    {
        QFETCH(bool, adding);
        PrinterSecrets::setSecretStoreEnabled(false);
        start({});
        for (const QString name : {"P1", "P2"})
            QCOMPARE(appendPrinter(model->settings, {name, "secret-" + name, "10.0.0.1", "80"}), int(PrinterListOk));
        QCOMPARE(model->settings->sync(), 0);
        auto *table = child<QTableWidget>("printerListTableWidget");
        child<QTabWidget>("mainTabwidget")->setCurrentIndex(2);
        window->show();
        QCOMPARE(table->rowCount(), 2);
        table->selectRow(0);
        settlePostedEvents();

        const QString own = QFileInfo(model->settings->fileName()).path() + QStringLiteral("/.QUORINtools-private-%1").arg(::geteuid());
        QVERIFY(QDir().mkdir(own));
        int holder = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        const auto letGo = [&holder]() {
            if (holder >= 0)
                ::close(holder);
            holder = -1;
        };
        const auto closeHolder = qScopeGuard(letGo);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        const int oldWait = IniSettings::lockWait();
        const auto restoreWait = qScopeGuard([oldWait]() { IniSettings::setLockWait(oldWait); });
        IniSettings::setLockWait(200);

        BoxAnswer answer;
        answer.arm();
        if (adding) {
            new AddPrinterOnShow({"P3", "secret-P3", "10", "0", "0", "3", "80"}, this);
            QTest::mouseClick(child<QPushButton>("addPrinterButton"), Qt::LeftButton);
        } else {
            QTest::mouseClick(child<QPushButton>("deletePrinterButton"), Qt::LeftButton);
        }
        QVERIFY2(answer.text.contains(QStringLiteral("could not be saved")) && answer.text.contains(QStringLiteral("held by another program")),
                 qPrintable(answer.text));
        const QStringList shown = adding ? QStringList{"P1", "P2", "P3"} : QStringList{"P2"};
        QCOMPARE(table->rowCount(), shown.size());
        for (int row = 0; row < shown.size(); ++row)
            QCOMPARE(table->item(row, 0)->text(), shown.at(row));

        letGo();
        QCOMPARE(model->settings->sync(), 0);
        QSettings stored(model->settings->fileName(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Communication/printerCount")).toInt(), shown.size());
        for (int k = 1; k <= shown.size(); ++k)
            QCOMPARE(stored.value(printerGroup(k) + QStringLiteral("/Name")).toString(), shown.at(k - 1));
    }

    void developerShortcut()
    {
        setDeveloperMode(false);
        start({});
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QVERIFY(developerMode());
        QTest::keyClick(window.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        const QList<QMenu *> menus = window->findChildren<QMenu *>("menuDeveloper");
        QCOMPARE(menus.size(), 1);
        const QList<QAction *> bar = child<QMenuBar>("mainMenubar")->actions();
        QCOMPARE(bar.indexOf(menus.first()->menuAction()) + 1,
                 bar.indexOf(window->findChild<QMenu *>("menuHelp")->menuAction()));
        QCOMPARE(status(), QStringLiteral("Developer mode on"));
    }

    void wheelOverComboBoxChangesNothing()
    {
        start({});
        auto *combo = child<QComboBox>("languageCombobox");
        combo->setCurrentIndex(1);
        QWheelEvent wheel(QPointF(5, 5), QPointF(combo->mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentIndex(), 1);
    }

    void startupScreen_data()
    {
        QTest::addColumn<bool>("cli");
        QTest::addColumn<bool>("workflow");
        QTest::addColumn<bool>("mainShown");
        QTest::newRow("normal start") << false << false << true;
        QTest::newRow("workflow window on screen") << false << true << false;
        QTest::newRow("command line") << true << true << false;
    }
    void startupScreen()
    {
        QFETCH(bool, cli);
        QFETCH(bool, workflow);
        QFETCH(bool, mainShown);
        start({});
        CQSStartupScreen screen(model->resourcesPath);
        screen.show();
        // Without the main window the screen waits and asks again later.
        screen.timeout();
        QVERIFY(screen.isVisible());
        window->commandLineMode = cli;
        window->commandLineWorkflow = workflow;
        screen.setMainWindow(window.get());
        screen.timeout();
        QTRY_VERIFY(!screen.isVisible());
        QCOMPARE(window->isVisible(), mainShown);
    }

    void styleSheetStopsAtZeroByte()
    {
        QTemporaryDir temp;
        writeFile(temp.path() + "/s.qss", QByteArray::fromRawData("QLabel { color: red; }\0QLabel { color: \xe9; }", 44));
        QCOMPARE(readStyleSheet(temp.path() + "/s.qss"), QStringLiteral("QLabel { color: red; }"));
        writeFile(temp.path() + "/latin.qss", "QLabel { font-family: \"Caf\xe9\"; }");
        QCOMPARE(readStyleSheet(temp.path() + "/latin.qss"), QString::fromUtf8("QLabel { font-family: \"Caf\u00e9\"; }"));
        QCOMPARE(readStyleSheet(temp.path() + "/missing.qss"), QString());
    }

    void urlSchemeKeepsOtherHandlers()
    {
        const QString list = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/mimeapps.list";
        writeFile(list, "[Added Associations]\ntext/plain=editor.desktop;\n\n[Default Applications]\n"
                        "x-scheme-handler/quorintools=old.desktop\ntext/html=browser.desktop\n");
        QCOMPARE(registerUrlScheme("/opt/Quorin tools/QUORINtools", QString()), 0);
        QFile file(list);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("text/plain=editor.desktop;"));
        QVERIFY(text.contains("text/html=browser.desktop"));
        QVERIFY(text.contains("x-scheme-handler/quorintools=quorintools.desktop"));
        QVERIFY(!text.contains("old.desktop"));
        QFile entry(urlSchemeDesktopFile());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("Exec=\"/opt/Quorin tools/QUORINtools\" %u"));
    }

    void supportOpensThePage()
    {
        start({});
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        window->findChild<QAction *>("actionSupport")->trigger();
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), 1);
    }

    void closeModuleWindowQuitCloses()
    {
        start({});
        window->show();
        window->CloseModuleWindow(false);
        QVERIFY(window->isVisible());
        window->CloseModuleWindow(true);
        QVERIFY(!window->isVisible());
        QVERIFY(!model->settings->value("MainWindowPosition").toByteArray().isEmpty());
    }
};

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
