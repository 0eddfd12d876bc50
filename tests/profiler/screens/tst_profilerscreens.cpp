/*
 * Puts the profiler window into a series of states under a real window manager and stores a PNG of
 * each for a person to look at. The tests share one CModel made in initTestCase; a test opens the
 * window from it, picks a setting with find, hands over measurement files and passes the widget to
 * keep, which checks the picture before it counts. Builds run inside the click on Start, so a
 * state during a build is caught by a timer. Tests that change the language go back to English in
 * cleanup.
 */
#include "../../screencheck.h"
#include "../../settle.h"
#include "../../uselanguage.h"
#include "../../paperreadapart.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/profilebuildstate.h"
#include "core/qspaths.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "ui_profilerwindow.h"

#include <QDialog>
#include <QDir>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

class tst_ProfilerScreens : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};
    // The model is given the address of arguments, so arguments is declared first: members are
    // destroyed in reverse order, and the list outlives the model that points to it.
    std::unique_ptr<CModel> model;
    QTemporaryDir dir;
    UseLanguage shown;

    // The QVERIFY macros in here return from keep alone. A failed check marks the running test as
    // failed, but the calling test goes on with its next statement.
    static void keep(QWidget *widget, const QString &name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        settlePostedEvents();
        // The picture is taken from the widget itself, so it shows that widget and its children
        // and nothing of other windows lying over it.
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        QSet<QRgb> colours;
        // Each third pixel in both directions is enough to tell a drawn window from an empty one.
        // A picture of 1365 by 817 pixels gives 455 times 273, about 124000 samples. Five colours
        // or fewer count as blank.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 5, qPrintable(name + QStringLiteral(" looks blank")));
    }
    // The entry of that English name, or of that folder or setting file, whichever
    // language the list is shown in.
    static QListWidgetItem *find(CQSProfilerWindow *window, const QString &text)
    {
        QListWidget *list = window->ui->profilerListWidget;
        // The stored name lets one English text find a row in any language: "Printer CMYK" finds
        // the row that shows "Drucker CMYK" because its file is "Printer CMYK.ps". Folders are
        // stored without the suffix, so the plain comparison finds those. The first row that fits
        // wins; null means there is none.
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            const QString file = item->data(Qt::UserRole + 1).toString();
            if (item->text() == text || file == text || file == text + QStringLiteral(".ps"))
                return item;
        }
        return nullptr;
    }
    CQSProfilerWindow *open()
    {
        // CreateModuleWindow reports success as 0 and leaves the window in
        // model->profiler->window. Null from here means the window could not be made, which the
        // tests check before they go on.
        return model->profiler->CreateModuleWindow() == 0 ? model->profiler->window : nullptr;
    }
    void closeWindow(CQSProfilerWindow *window)
    {
        window->close();
        // A delayed deletion normally waits for the event loop, which a test function does not
        // return to. Sending the pending DeferredDelete events here finishes it, so the next open
        // starts without the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        // Test mode moves the writable locations of QStandardPaths to folders for tests. It is
        // switched on before dataRootPath() is asked and that folder is emptied, and before the
        // model is made.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        // A fixed style keeps the pictures independent of the desktop theme of the machine they
        // are made on.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        QFile::copy(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"), dir.path() + QStringLiteral("/FOGRA39L.txt"));
        QFile::copy(QStringLiteral("/usr/share/color/icc/TR006.ti3"), dir.path() + QStringLiteral("/TR006.txt"));
    }

    void easyTabPrinter()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // A fixed size makes pictures of different runs comparable.
        window->resize(1365, 817);
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Printer CMYK")));
        window->chooseDestinationFiles({dir.path() + QStringLiteral("/FOGRA39L.txt")});
        keep(window, QStringLiteral("profiler_easy_printer"));
        window->ui->mainTabwidget->setCurrentIndex(1);
        keep(window, QStringLiteral("profiler_advanced"));
        closeWindow(window);
    }

    void easyTabLink()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // No profile is chosen here, so the picture shows the device link page as it stands right
        // after picking the setting.
        window->actionListItemDoubleClicked(find(window, QStringLiteral("DeviceLink - CMYK")));
        keep(window, QStringLiteral("profiler_easy_devicelink"));
        closeWindow(window);
    }

    // The result of a build that left a misread copy out names it below the result,
    // and a file that cannot be read names itself.
    void resultNamesWhatWasLeftOut()
    {
        QFile fogra(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3"));
        QVERIFY(fogra.open(QIODevice::ReadOnly));
        QByteArray text = fogra.readAll();
        // The search includes the line break, so the match is a row that begins with 1287; adding
        // 1 steps over the break. When nothing is found, -1 + 1 gives 0, which the check below
        // refuses.
        const int row = text.indexOf("\n1287 ") + 1;
        QVERIFY(row > 0);
        // The inner search is relative to row, so row is added back. Five characters replace five,
        // which leaves all other columns and the file length as they were.
        text.replace(row + text.mid(row).indexOf("55.00"), 5, "99.00");
        QFile misread(dir.path() + QStringLiteral("/FOGRA39L misread.txt"));
        QVERIFY(misread.open(QIODevice::WriteOnly));
        QVERIFY(misread.write(text) == text.size());
        misread.close();
        QFile empty(dir.path() + QStringLiteral("/empty.txt"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Printer CMYK")));
        // The empty file is chosen first and pictured with its message; choosing the misread file
        // afterwards replaces it as the data for the build.
        window->chooseDestinationFiles({empty.fileName()});
        keep(window, QStringLiteral("profiler_empty_file"));
        window->chooseDestinationFiles({misread.fileName()});
        window->storagePath = dir.path();
        // The build's copy goes to the colour folder of the test's home, which outlives
        // a run: one left by an earlier run would stop this one at the replace question.
        QFile::remove(window->saveCopyPath + QStringLiteral("/FOGRA39L misread.icc"));
        // The click returns when the build has ended, so the status can be read on the next line
        // without waiting.
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QVERIFY2(window->shownStatus().contains(QStringLiteral("set aside")), qPrintable(window->shownStatus()));
        keep(window, QStringLiteral("profiler_left_out"));
        closeWindow(window);
    }

    void easyTabLinearization()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        // The first call opens the folder of linearisation settings, which refills the list; the
        // second find therefore searches the folder's own entries.
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Linearization")));
        window->actionListItemDoubleClicked(find(window, QStringLiteral("G7Lin - CMYK")));
        window->chooseDestinationFiles({dir.path() + QStringLiteral("/TR006.txt")});
        keep(window, QStringLiteral("profiler_easy_linearization"));
        closeWindow(window);
    }

    // A six-colour linearisation names the inks it left as printed below the result,
    // and, from ramps without overprints, what became of the grey balance, in each
    // shipped language.
    void linearizationNamesInksLeftAsPrinted_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("leftAsPrinted");
        QTest::addColumn<QString>("grey");
        QTest::newRow("en") << "en" << "left as printed" << "Grey balance";
        QTest::newRow("de") << "de" << "wie gedruckt belassene" << "Graubalance";
        QTest::newRow("jp") << "jp" << QStringLiteral("印刷どおりのまま") << QStringLiteral("グレーバランス");
    }
    void linearizationNamesInksLeftAsPrinted()
    {
        QFETCH(QString, language);
        QFETCH(QString, leftAsPrinted);
        QFETCH(QString, grey);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Linearization")));
        window->actionListItemDoubleClicked(find(window, QStringLiteral("G7Lin - CMYK")));
        window->chooseDestinationFiles({QStringLiteral(QS_SOURCE_DIR "/tests/profiler/window/data/six-colour ramps.txt")});
        // Each language's results in a folder of their own: no replace question.
        window->storagePath = dir.filePath(language);
        QVERIFY(QDir().mkpath(window->storagePath));
        // With the copy turned off the build writes into the language's folder alone. The click is
        // aimed 6 pixels from the left at half height, on the box itself, because a wide check box
        // does not react to clicks on its empty part.
        if (window->ui->saveCopyCheckBox->isChecked())
            QTest::mouseClick(window->ui->saveCopyCheckBox, Qt::LeftButton, {}, QPoint(6, window->ui->saveCopyCheckBox->height() / 2));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QVERIFY2(window->shownStatus().contains(leftAsPrinted), qPrintable(window->shownStatus()));
        QVERIFY2(window->shownStatus().contains(grey), qPrintable(window->shownStatus()));
        // The English picture has no suffix; the others end in their language, for example
        // "profiler_left_as_printed_de".
        keep(window, language == QLatin1String("en") ? QStringLiteral("profiler_left_as_printed")
                                                     : QStringLiteral("profiler_left_as_printed_") + language);
        closeWindow(window);
    }
    // Paper copies that nothing tells apart are averaged, and the result names them
    // below it, heading and copy alike in each shipped language.
    void resultNamesCopiesKept_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("named");
        QTest::newRow("en") << "en" << "Copies of patches printed more than once in"
                            << "patch 26 (row 26) (CMYK 0 0 0 0) kept although it moves the mean of its 2 copies by 2.19 Delta E00";
        QTest::newRow("de") << "de" << "Mehrfach gedruckte Felder in"
                            << "Feld 26 (Datenzeile 26) (CMYK 0 0 0 0) beibehalten, obwohl die Messung den Mittelwert der 2 Wiederholungen um "
                               "2.19 ΔE00 verschiebt";
        QTest::newRow("jp") << "jp" << QStringLiteral("で複数回印刷されたパッチ:")
                            << QStringLiteral("パッチ 26 (データ行 26) (CMYK 0 0 0 0) は 2 個のコピーの平均を 2.19 ΔE00 動かしますが、平均に含めました");
    }
    void resultNamesCopiesKept()
    {
        QFETCH(QString, language);
        QFETCH(QString, heading);
        QFETCH(QString, named);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        // The data is a TR002 chart changed so that its paper copies differ. An empty result means
        // it could not be made, and the test stops here instead of failing later on a missing
        // text.
        const QByteArray apart = tr002PaperReadApart();
        QVERIFY(!apart.isEmpty());
        const QString folder = dir.filePath(QStringLiteral("kept ") + language);
        QVERIFY(QDir().mkpath(folder));
        QFile paper(folder + QStringLiteral("/TR002 paper.txt"));
        QVERIFY(paper.open(QIODevice::WriteOnly));
        QCOMPARE(paper.write(apart), qint64(apart.size()));
        paper.close();

        CQSProfilerWindow *window = open();
        QVERIFY(window);
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Printer CMYK")));
        window->chooseDestinationFiles({paper.fileName()});
        window->storagePath = folder;
        if (window->ui->saveCopyCheckBox->isChecked())
            QTest::mouseClick(window->ui->saveCopyCheckBox, Qt::LeftButton, {}, QPoint(6, window->ui->saveCopyCheckBox->height() / 2));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        // Heading and note are looked for separately, so the file path that stands between them
        // does not have to be spelled out.
        QVERIFY2(window->shownStatus().contains(heading) && window->shownStatus().contains(named), qPrintable(window->shownStatus()));
        keep(window, language == QLatin1String("en") ? QStringLiteral("profiler_copies_kept")
                                                     : QStringLiteral("profiler_copies_kept_") + language);
        closeWindow(window);
    }
    // The window before a setting is chosen, while it builds and after, and the
    // workflow step's progress box while it builds, in each shipped language.
    void buildStates_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
        QTest::newRow("jp") << "jp";
    }
    void buildStates()
    {
        QFETCH(QString, language);
        QVERIFY2(shown.use(model.get(), language), qPrintable(language));
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        keep(window, QStringLiteral("profiler_no_setting_") + language);
        window->actionListItemDoubleClicked(find(window, QStringLiteral("Printer CMYK")));
        window->chooseDestinationFiles({dir.path() + QStringLiteral("/TR006.txt")});
        // Each language's results in a folder of their own: no replace question.
        const QString folder = dir.filePath(QStringLiteral("states_") + language);
        QVERIFY(QDir().mkpath(folder));
        window->storagePath = folder;
        if (window->ui->saveCopyCheckBox->isChecked())
            QTest::mouseClick(window->ui->saveCopyCheckBox, Qt::LeftButton, {}, QPoint(6, window->ui->saveCopyCheckBox->height() / 2));
        bool keptWhileBuilding = false;
        QTimer look;
        look.setInterval(10);
        // The timer fires from the events the build lets through. A progress of 0 is passed over
        // so that the picture shows a bar that has moved.
        connect(&look, &QTimer::timeout, [&]() {
            if (!window->isBuilding() || window->ui->progressBar->value() <= 0)
                return;
            // keep waits and handles events itself, so the timer is stopped first; otherwise it
            // would fire again during the picture.
            look.stop();
            keep(window, QStringLiteral("profiler_building_") + language);
            keptWhileBuilding = true;
        });
        look.start();
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        look.stop();
        // Fails when the build ended before the timer saw it running with progress above 0, so a
        // missing picture cannot pass unnoticed.
        QVERIFY(keptWhileBuilding);
        QCOMPARE(window->lastRunResult, 0);
        keep(window, QStringLiteral("profiler_built_") + language);
        closeWindow(window);

        WorkflowSetting record;
        record.definition = QStringLiteral("ProfilerSetting");
        record.setting = model->dataCenter->workingFolder + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt");
        record.sourceReference = QStringLiteral("NONE");
        record.source = dir.path() + QStringLiteral("/TR006.txt");
        record.fileName = QStringLiteral("Step.icc");
        record.location = folder;
        model->dataCenter->workflowSettings = {record};
        bool boxKept = false;
        connect(&look, &QTimer::timeout, [&]() {
            CQSProfilerWindow *stepWindow = model->profiler->window;
            if (!stepWindow || !stepWindow->isBuilding())
                return;
            // The progress box is not reachable through the model, so it is recognised among the
            // top-level widgets as a visible dialog that holds a text browser.
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QDialog *>(top);
                if (!box || !box->isVisible() || !box->findChild<QTextBrowser *>())
                    continue;
                look.stop();
                keep(box, QStringLiteral("profiler_progress_box_") + language);
                boxKept = true;
                // Closing the box ends the step early; its outcome is dropped below because the
                // picture is what counts here.
                box->close();
                return;
            }
        });
        look.start();
        (void)profileBuildState(model.get())->runWorkflowProfilingStep();
        look.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model->dataCenter->workflowSettings.clear();
        QVERIFY(boxKept);
    }
    // Runs after each test and each data row, also after a failed one, so a language left on by a
    // failure does not reach the next test.
    void cleanup() { QVERIFY(shown.use(model.get(), QStringLiteral("en"))); }
};

QTEST_MAIN(tst_ProfilerScreens)
#include "tst_profilerscreens.moc"
