/*
 * Opens the program's windows and message boxes under a window manager, saves a picture of each as
 * a PNG and checks what can be checked by machine: that it fits the screen, is not blank and
 * carries the expected words. One model, loaded once over a freshly emptied test data root, is
 * shared by the test functions, so files and settings written by one stay for the next. The
 * pictures go through a single helper. Tests of modal boxes queue a callback first, because the
 * call that shows the box does not return until it is closed.
 */
#include "../../screencheck.h"
#include "../../desktopwithoutviewer.h"
#include "../../settle.h"
#include "../../uselanguage.h"
#include "app/cqsmainwindow.h"
#include "app/cqsversion.h"
#include "app/startup.h"
#include "appengine/cqssettings.h"
#include "appengine/inisettings.h"
#include "communication/cqsprinteradd.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTimer>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class tst_Screens : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};
    // Constructed with the address of the argument list, which is declared above it and is
    // therefore destroyed after it.
    std::unique_ptr<CModel> model;

    // Saves the picture and checks that it shows something: many colours, not one fill.
    static void keep(QWidget *widget, const QString &name)
    {
        // A failing check in here returns from this helper only, and the calling test carries on.
        // A caller that must know asks QTest::currentTestFailed() afterwards.
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        settlePostedEvents();
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        // Every third pixel in both directions is enough: a 1280 by 720 picture gives 427 x 240 =
        // 102480 samples.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        // Exactly 20 colours still fails. The PNG is already written by now, so a picture that
        // looks blank can be opened and examined.
        QVERIFY2(colours.size() > 20, qPrintable(name + QStringLiteral(" looks blank")));
    }

private slots:
    // Qt Test runs this once before the tests and skips them if it fails, so they can rely on the
    // model, the sample files and the style.
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        // Must come before the recursive removal: test mode redirects the standard locations, and
        // a data root derived from them would otherwise be the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        // Read only after the settings have loaded, since the sample files have to land in the
        // folder the model really uses.
        const QString work = model->dataCenter->workingFolder;
        QDir().mkpath(work + QStringLiteral("/Command/Workflow/Daily"));
        QFile flow(work + QStringLiteral("/Command/Workflow/Proof.ws"));
        QVERIFY(flow.open(QIODevice::WriteOnly));
        flow.write("<Data><Header/><Workflowscript><Info><EN><Name>Daily proof</Name></EN></Info></Workflowscript></Data>");
        flow.close();
        QDir().mkpath(work + QStringLiteral("/Data/Tool/Measure"));
        // Left empty on purpose of listing: the file only has to exist under its name.
        QFile data(work + QStringLiteral("/Data/Tool/Measure/Proof.q4meas"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.close();
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        applyProgramStyle(model->resourcesPath);
    }

    void mainWindowTabs()
    {
        CQSMainWindow window(model.get());
        window.resize(1280, 720);
        window.show();
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabwidget"));
        // Paired with the tabs by position, so a change in tab order would save pictures under the
        // wrong names.
        const QStringList names{QStringLiteral("main_commander"), QStringLiteral("main_data"), QStringLiteral("main_system")};
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            keep(&window, names.at(i));
        }
    }

    // A report the workflows wrote, double-clicked on the Data tab of a desktop that has
    // no program for PDF files: xdg-open starts, says so on stderr and ends with status
    // 3. The window says so too, naming the file.
    void pdfWithoutViewerIsSaid()
    {
        DesktopWithoutViewer desktop;
        QVERIFY(desktop.ready);

        const QString pdf = model->dataCenter->userDataFolder + QStringLiteral("/Press report.pdf");
        QFile report(pdf);
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("%PDF-1.4\n");
        report.close();
        CQSMainWindow window(model.get());
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        window.findChild<QTabWidget *>(QStringLiteral("mainTabwidget"))->setCurrentIndex(1);
        auto *tree = window.findChild<QTreeView *>(QStringLiteral("dataTreeView"));
        QVERIFY(tree);
        // The cast holds only while the view sits directly on the file system model; with a proxy
        // in between it gives null and the test stops here.
        auto *files = qobject_cast<QFileSystemModel *>(tree->model());
        QVERIFY(files);
        // QFileSystemModel reads folders in the background, so the index may be missing at first,
        // or valid before its row is laid out. Both are awaited, as an empty rectangle gives no
        // point to click.
        QTRY_VERIFY(files->index(pdf).isValid() && !tree->visualRect(files->index(pdf)).isEmpty());
        const QPoint at = tree->visualRect(files->index(pdf)).center();
        // The item view accepts a double click on the row it last saw pressed, so a plain click
        // goes first. The point is in viewport coordinates, as visualRect() returns them.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        auto *bar = window.findChild<QStatusBar *>();
        QVERIFY(bar);
        // The message depends on an outside process starting and ending, hence up to 20 seconds
        // instead of the default wait.
        QTRY_VERIFY2_WITH_TIMEOUT(bar->currentMessage().contains(QStringLiteral("Press report.pdf")),
                                  qPrintable(bar->currentMessage()), 20000);
        // Whole in the status line, as a person reads it.
        QVERIFY2(bar->fontMetrics().horizontalAdvance(bar->currentMessage()) < bar->width() - 20,
                 qPrintable(bar->currentMessage()));
        keep(&window, QStringLiteral("main_data_no_pdf_viewer"));
    }

    // The warning a start gives when the settings cannot be read or saved, in each
    // language, with the reason the store names beside it.
    void settingsStartProblem_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("unreadable");
        // Three languages times two causes make six rows, such as "de cannot be saved".
        for (const char *language : {"en", "de", "jp"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 cannot be read").arg(QLatin1String(language)))) << language << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 cannot be saved").arg(QLatin1String(language)))) << language << false;
        }
    }
    void settingsStartProblem()
    {
        QFETCH(QString, language);
        QFETCH(bool, unreadable);
        UseLanguage use;
        QVERIFY(use.use(model.get(), language));
        // The reason as the settings store says it, in the language.
        const QString why = model->dataCenter->workingFolder + QStringLiteral("/System/Preferences/QUORINtools.bin: ")
                            + (unreadable ? QCoreApplication::translate("PreferenceStore", "the file cannot be read and is kept as it is")
                                          : QStringLiteral("File too large")
                                                + QCoreApplication::translate("IniSettings", " (a private copy in %1)")
                                                      .arg(QStringLiteral("/home/someone/System/Preferences/.QUORINtools-private-1000")));
        const QString name = QStringLiteral("settings_%1_%2").arg(unreadable ? QStringLiteral("unreadable") : QStringLiteral("unsaved"), language);
        bool kept = false;
        QString text;
        // Queued before the box opens and run by the box's own event loop. If no message box is
        // active, the callback returns early, kept stays false and the check after the call fails.
        QTimer::singleShot(0, this, [&]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            keep(box, name);
            kept = !QTest::currentTestFailed();
            // Clicked even when the picture failed its checks; otherwise the box would stay open
            // and the test would hang.
            box->button(QMessageBox::Ok)->click();
        });
        showSettingsStartProblem(unreadable, why, false);
        QVERIFY(kept);
        QVERIFY2(!text.isEmpty() && text != QCoreApplication::translate("main", "x"), qPrintable(text));
        // An English opening in another language means the translation was not found.
        if (language != QLatin1String("en"))
            QVERIFY2(!text.startsWith(QStringLiteral("The settings")), qPrintable(text));
    }

    // The box that says a change of the printer list could not be saved, in each
    // language, with the reason the store gives beside another program's hold on the
    // settings.
    void printerChangeNotSaved_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("held"); // the reason's words in the language
        QTest::newRow("en") << "en" << "held by another program";
        QTest::newRow("de") << "de" << "von einem anderen Programm gehalten";
        QTest::newRow("jp") << "jp" << "別のプログラムが保持";
    }
    void printerChangeNotSaved()
    {
        QFETCH(QString, language);
        QFETCH(QString, held);
        UseLanguage use;
        QVERIFY(use.use(model.get(), language));
        // The folder sits beside the settings file and ends in the effective user id, for example
        // ".QUORINtools-private-1000" for id 1000.
        const QString own = QFileInfo(model->settings->fileName()).path() + QStringLiteral("/.QUORINtools-private-%1").arg(::geteuid());
        QVERIFY(QDir().mkpath(own));
        // A directory can be opened read-only and locked through its descriptor. O_CLOEXEC keeps a
        // started program from inheriting the descriptor and, with it, the lock.
        int holder = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int oldWait = IniSettings::lockWait();
        // Runs twice on success, once by hand and once from the scope guard. Setting holder to -1
        // stops the second run from closing a number that may since belong to another file.
        const auto letGo = [&]() {
            IniSettings::setLockWait(oldWait);
            if (holder >= 0)
                ::close(holder);
            holder = -1;
        };
        // Set up before the first check on the descriptor, so a check that returns early still
        // frees the lock and restores the wait.
        const auto closeHolder = qScopeGuard(letGo);
        QVERIFY(holder >= 0);
        // flock() locks conflict between separate opens even within one process, so this
        // descriptor plays the other program. LOCK_NB makes the call fail at once instead of
        // blocking if the lock is already taken.
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        IniSettings::setLockWait(100);
        // Gives sync() a change to write; with the lock held it reports 2, and the box shown below
        // must name that hold as its reason.
        model->settings->setValue(QStringLiteral("Screens/Language"), language);
        QCOMPARE(model->settings->sync(), 2);
        bool kept = false;
        QString text;
        QTimer::singleShot(0, this, [&]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            keep(box, QStringLiteral("printers_unsaved_%1").arg(language));
            kept = !QTest::currentTestFailed();
            box->button(QMessageBox::Ok)->click();
        });
        CQSPrinterAdd::sayNotSaved(model.get());
        QVERIFY(kept);
        QVERIFY2(text.contains(held), qPrintable(text));
        if (language != QLatin1String("en")) {
            QVERIFY2(!text.startsWith(QStringLiteral("The printer list")), qPrintable(text));
            QVERIFY2(!text.contains(QStringLiteral("held by another program")), qPrintable(text));
        }
        letGo();
        // With the lock gone the same sync() reports 0, so the next language row does not start
        // with a change still waiting.
        QCOMPARE(model->settings->sync(), 0);
    }

    void aboutBox()
    {
        CQSVersion about(model.get());
        about.show();
        keep(&about, QStringLiteral("about"));
    }

    void nameEditor()
    {
        const QString source = model->dataCenter->workingFolder
                               + QStringLiteral("/System/Templates/DataExport/DataExport - auto spectral.es");
        CQSSettingFileNameEditor editor(model.get(), source, QStringLiteral("DataExport"));
        editor.show();
        // Toggles the box by a real click before the picture is taken, so the editor is shown in
        // its switched state.
        QTest::mouseClick(editor.findChild<QCheckBox *>(QStringLiteral("multiLingualCheckBox")), Qt::LeftButton);
        keep(&editor, QStringLiteral("name_editor"));
    }
};

// Supplies main() with the application object and runs the private slots in the order they are
// declared. The moc include after it is needed because the Q_OBJECT class lives in a source file.
QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
