// A hand-held run as a person sees it on a screen of 1280 x 720 under a window
// manager: while the instrument reports ("Measuring", "Measurement OK") the frame of
// the row to measure next stays in view on the chart page; nothing the program shows
// lies over it, not even when the instrument is lost; a finished chart frames no row.
// The pictures are kept in build/screens.
#include "../../screencheck.h"
#include "../../settle.h"
#include "../../uselanguage.h"
#include "../dialoganswers.h"
#include "../instrumentroad.h"

#include "core/measurehandover.h"
#include "instruments/instrumentactivity.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "platform/instruments/simbench.h"
#include "ui_visualizewindow.h"

#include <QAbstractItemView>
#include <QDeadlineTimer>
#include <QGraphicsRectItem>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>

#include <csignal>
#include <sys/resource.h>

using namespace instrumentroad;

namespace {

const QString kFolder = QStringLiteral("IT8.7-4 and Media Wedge");

// Measure from the main window: the QUORIN-3 connected, calibrated and handed over to
// the data window, which is on the screen.
CQSVisualizeWindow *handOverQuorin3(RunningProgram &program)
{
    if (!program.clickTool(QStringLiteral("Measure")) || !program.measureWindow())
        return nullptr;
    CQSMeasureWindow *measure = program.measureWindow();
    if (!connectInstrument(measure, QStringLiteral("QUORIN-3")) || !calibrate(measure, QStringLiteral("QUORIN-3")))
        return nullptr;
    QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
    CQSVisualizeWindow *data = program.dataWindow();
    if (!data || !data->measureMode || !QTest::qWaitForWindowExposed(data, 60000))
        return nullptr;
    return data;
}

// The Media Wedge chosen in the data list's chart folder as the person chooses it; the
// folder, empty when that failed.
QString chooseWedge(CQSVisualizeWindow *data)
{
    const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
    if (!clickDataListEntry(data, folder) || !choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")))
        return QString();
    return folder;
}

// The screen as it stands, kept for a person to look at.
bool keepScreen(const QString &name)
{
    settlePostedEvents();
    QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(QStringLiteral(QS_SCREENS_DIR "/") + name
                                                                          + QStringLiteral(".png"));
}

// The chart pages that frame a row to measure next.
QStringList framedRows(const RunningProgram &program)
{
    QStringList framed;
    const QList<CQSGraphicsView *> &pages = program.model->chartView->pages;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i]->rowFrame())
            framed << QStringLiteral("page %1").arg(i + 1);
    return framed;
}

// A disk that takes no more than a few hundred bytes per file while it lives.
struct FullDisk
{
    rlimit normal{};
    bool full = false;
    FullDisk()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &normal) != 0)
            return;
        rlimit small = normal;
        small.rlim_cur = 512;
        full = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    void freeAgain()
    {
        if (full)
            setrlimit(RLIMIT_FSIZE, &normal);
        full = false;
    }
    ~FullDisk() { freeAgain(); }
};

} // namespace

class tst_HandheldScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        startAsANewcomer("quorin3=1,tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }

    void cleanup()
    {
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        simbench::quorin3HoldReadings(false);
    }

    void nextRowStaysInViewWhileMeasuring_data()
    {
        QTest::addColumn<QString>("said");
        QTest::newRow("Measuring") << QStringLiteral("Measuring");
        QTest::newRow("Measurement OK") << QStringLiteral("Measurement OK");
    }

    void nextRowStaysInViewWhileMeasuring()
    {
        QFETCH(QString, said);
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        CQSVisualizeWindow *data = handOverQuorin3(program);
        QVERIFY(data);
        QVERIFY(!chooseWedge(data).isEmpty());
        CQSDataCenter *dc = program.model->dataCenter;
        const int columns = dc->chart.sheets.first().areas[0].columnCount;

        // The person measures the first strip; the instrument's word about the second
        // is where the picture is taken, the person stopping there. The bench holds each
        // reading the person starts: the first is let end, the second stays "Measuring"
        // until the word is heard, so it cannot pass between two polls unseen.
        bool heard = false;
        QString statusLine;
        QObject listener;
        QObject::connect(data->findChild<MeasureHandOver *>(), &MeasureHandOver::notifyStatusMessage, &listener,
                         [&](const QString &text) {
                             if (text != said || heard || dc->measurement.measuredCount < columns)
                                 return;
                             heard = true;
                             statusLine = data->statusLabel->text();
                             setPersonActive(false);
                         });
        simbench::quorin3HoldReadings(true);
        setPersonActive(true);
        const QDeadlineTimer limit(30000);
        const auto firstStripHeld = [&] {
            return dc->measurement.measuredCount < columns && simbench::quorin3HeldReadings() > 0;
        };
        while (!heard && !limit.hasExpired()) {
            if (QTest::qWaitFor([&] { return heard || firstStripHeld(); }, int(limit.remainingTime())) && !heard)
                (void)simbench::quorin3ReleaseReading();
        }
        QVERIFY(heard);
        settlePostedEvents();

        CQSChartView *chart = program.model->chartView;
        QVERIFY(chart && data->currentPage >= 0 && data->currentPage < chart->pages.size());
        CQSGraphicsView *page = chart->pages[data->currentPage];
        QGraphicsRectItem *frame = page->rowFrame();
        QVERIFY2(frame, "the row to measure next is framed");
        // The chart view shows the page's scene.
        QGraphicsView *view = data->ui->CQSgraphicsView;
        QCOMPARE(view->scene(), frame->scene());
        const QRect inView = view->mapFromScene(frame->sceneBoundingRect()).boundingRect();
        QVERIFY2(view->viewport()->rect().contains(inView), qPrintable(screencheck::rect(inView)));
        const QRect shown = inView;
        const QRect onScreen(view->viewport()->mapToGlobal(shown.topLeft()), shown.size());

        // No other window of the program lies over it.
        QStringList over;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top == data || !top->isVisible() || top->windowType() == Qt::ToolTip)
                continue;
            if (screencheck::frameOf(top).intersects(onScreen))
                over << screencheck::describe(top) + QLatin1Char(' ') + screencheck::rect(screencheck::frameOf(top));
        }
        // The screen shows there what the chart page draws.
        const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(screen.save(QStringLiteral(QS_SCREENS_DIR "/handheld_") + QString(said).replace(QLatin1Char(' '), QLatin1Char('_'))
                            + QStringLiteral(".png")));
        const QImage drawn = view->viewport()->grab(shown).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage seen = screen.copy(onScreen).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(seen.size(), drawn.size());

        int differing = 0;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                differing += seen.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1String(" | "))));
        QVERIFY2(differing <= seen.width() * seen.height() / 20,
                 qPrintable(QStringLiteral("%1 of %2 pixels of the row differ on screen").arg(differing).arg(seen.width() * seen.height())));
        // The state is told all the same: on the status line.
        QCOMPARE(statusLine, said);
    }

    // Stop after the first strip ends the run: the chart frames no row as the next to
    // measure, neither where the run stopped nor anywhere else.
    void stoppedRunFramesNoRow()
    {
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        CQSVisualizeWindow *data = handOverQuorin3(program);
        QVERIFY(data);
        QVERIFY(!chooseWedge(data).isEmpty());
        CQSDataCenter *dc = program.model->dataCenter;
        const int columns = dc->chart.sheets.first().areas[0].columnCount;
        bool measured = false;
        QObject listener;
        QObject::connect(data->findChild<MeasureHandOver *>(), &MeasureHandOver::notifyStatusMessage, &listener,
                         [&](const QString &) {
                             if (measured || dc->measurement.measuredCount < columns)
                                 return;
                             measured = true;
                             setPersonActive(false);
                         });
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(measured, 30000);
        settlePostedEvents();
        QVERIFY2(!framedRows(program).isEmpty(), "the run frames the row to measure next");

        QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
        settlePostedEvents();
        QCOMPARE(data->measureState, newMeasurementMode::NoChoice);
        QVERIFY(dc->firstUnmeasuredPatch() >= 0);
        QVERIFY(keepScreen(QStringLiteral("handheld_stopped")));
        QVERIFY2(framedRows(program).isEmpty(), qPrintable(framedRows(program).join(QLatin1String(", "))));
    }

    // The Media Wedge measured whole while the disk is full: the save fails, and the
    // run waits for Stop to save it once there is room; Stop saves it. The finished
    // chart frames no row then, nor after, nor once it is opened again and a QUORIN-3
    // is handed over.
    void finishedChartFramesNoRow()
    {
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        CQSVisualizeWindow *data = handOverQuorin3(program);
        QVERIFY(data);
        const QString folder = chooseWedge(data);
        QVERIFY(!folder.isEmpty());
        CQSDataCenter *dc = program.model->dataCenter;
        const int patches = dc->chart.chartPatchCount;
        const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files, QDir::Name); };
        const QStringList before = saved();
        // A run left open by a failed check is stopped, once the disk is free again, so
        // that the window closes without a question.
        const auto stopLeftRun = qScopeGuard([&] {
            if (data->measureState != newMeasurementMode::NoChoice)
                QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
        });

        FullDisk disk;
        QVERIFY(disk.full);
        QString told;
        QPointer<QTimer> answer = answerNext<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        const auto withdraw = qScopeGuard([&] { delete answer.data(); });
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(!told.isEmpty(), 60000);
        disk.freeAgain();
        QCOMPARE(told, QStringLiteral("Failed to save the file."));
        QCOMPARE(dc->measurement.measuredCount, patches);
        QCOMPARE(saved(), before);
        QCOMPARE(data->ui->newPushButton->text(), QStringLiteral("Stop"));
        QVERIFY(keepScreen(QStringLiteral("handheld_finished_save_failed")));
        QVERIFY2(framedRows(program).isEmpty(), qPrintable(framedRows(program).join(QLatin1String(", "))));

        // Stop saves it now.
        QTest::mouseClick(data->ui->newPushButton, Qt::LeftButton);
        QCOMPARE(data->measureState, newMeasurementMode::NoChoice);
        QCOMPARE(saved().size(), before.size() + 1);
        const QString file = dc->measurementFilePath;
        QVERIFY(saved().contains(QFileInfo(file).fileName()));
        QCOMPARE(measuredIn(file), patches);
        QVERIFY(keepScreen(QStringLiteral("handheld_finished_saved_by_stop")));
        QVERIFY2(framedRows(program).isEmpty(), qPrintable(framedRows(program).join(QLatin1String(", "))));
        program.quit();

        // The complete measurement opened in the data window, then a QUORIN-3 handed
        // over: the measurement stays shown, with nothing left to measure on it.
        RunningProgram again;
        QVERIFY(again.start());
        setPersonActive(false);
        QVERIFY(again.clickTool(QStringLiteral("Visualize")));
        data = again.dataWindow();
        QVERIFY(data && QTest::qWaitForWindowExposed(data, 60000));
        QVERIFY(clickDataListEntry(data, file));
        QTRY_COMPARE_WITH_TIMEOUT(again.model->dataCenter->measurementFilePath, file, 10000);
        data = handOverQuorin3(again);
        QVERIFY(data);
        QCOMPARE(again.model->dataCenter->measurementFilePath, file);
        QCOMPARE(again.model->dataCenter->firstUnmeasuredPatch(), -1);
        QVERIFY(keepScreen(QStringLiteral("handheld_finished_handed_over")));
        QVERIFY2(framedRows(again).isEmpty(), qPrintable(framedRows(again).join(QLatin1String(", "))));
    }

    // The cable is pulled after the first strip: "Device disconnected" goes to the
    // status line as the hand-held's other words do; nothing covers the chart page.
    void deviceDisconnectedGoesToTheStatusLine()
    {
        qputenv("QS_SIM_FAULT", "cable:1");
        simperson::reload();
        RunningProgram program;
        QVERIFY(program.start());
        setPersonActive(false);
        CQSVisualizeWindow *data = handOverQuorin3(program);
        QVERIFY(data);
        const QString folder = chooseWedge(data);
        QVERIFY(!folder.isEmpty());

        // What lies over the chart page the moment the data window is told.
        const QString lost = QStringLiteral("Device disconnected");
        bool heard = false;
        QString statusLine;
        QStringList over;
        QObject listener;
        QObject::connect(data->findChild<MeasureHandOver *>(), &MeasureHandOver::notifyStatusMessage, &listener,
                         [&](const QString &text) {
                             if (text != lost || heard)
                                 return;
                             heard = true;
                             statusLine = data->statusLabel->text();
                             QWidget *page = data->ui->CQSgraphicsView->viewport();
                             const QRect onScreen(page->mapToGlobal(QPoint(0, 0)), page->size());
                             for (QWidget *top : QApplication::topLevelWidgets()) {
                                 if (top == data || !top->isVisible() || top->windowType() == Qt::ToolTip)
                                     continue;
                                 if (screencheck::frameOf(top).intersects(onScreen))
                                     over << screencheck::describe(top) + QLatin1Char(' ')
                                                 + screencheck::rect(screencheck::frameOf(top));
                             }
                         });
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(heard, 60000);
        QVERIFY(keepScreen(QStringLiteral("handheld_device_disconnected")));
        QVERIFY2(over.isEmpty(), qPrintable(over.join(QLatin1String(" | "))));
        QCOMPARE(statusLine, lost);
        QCOMPARE(data->statusLabel->text(), lost);
    }

    void refusedSheetIsSaidOnTheStatusLine_data()
    {
        QTest::addColumn<QString>("language");
        for (const char *language : {"en", "de", "jp"})
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // The chart reader shows the IT8.7/4; the person feeds its sheet and chooses the
    // Media Wedge before the window has heard of the sheet. The reader gives the sheet
    // back, and the status line says why, whole, in the program's language, while the
    // reader waits for the next sheet.
    void refusedSheetIsSaidOnTheStatusLine()
    {
        QFETCH(QString, language);
        RunningProgram program;
        UseLanguage shown;
        program.model = std::make_unique<CModel>(&program.arguments);
        QCOMPARE(program.model->loadSettings(), 0);
        QVERIFY(shown.use(program.model.get(), language));
        program.window = std::make_unique<CQSMainWindow>(program.model.get());
        program.window->show();
        setPersonActive(false);
        QVERIFY(program.clickTool(QStringLiteral("Measure")) && program.measureWindow());
        CQSMeasureWindow *measure = program.measureWindow();
        QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-6")));
        QVERIFY(calibrate(measure, QStringLiteral("QUORIN-6")));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        CQSVisualizeWindow *data = program.dataWindow();
        QVERIFY(data && data->measureMode && QTest::qWaitForWindowExposed(data, 60000));
        QVERIFY(clickDataListEntry(data, data->measureDataFolder() + QLatin1Char('/') + kFolder));
        QComboBox *layouts = data->ui->layoutComboBox;
        QCOMPARE(layouts->currentIndex(), 0); // the IT8.7/4; the Media Wedge is the next
        QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper(), 30000);
        settlePostedEvents();

        layouts->showPopup();
        QAbstractItemView *list = layouts->view();
        QTRY_VERIFY_WITH_TIMEOUT(list->isVisible(), 5000);
        const QModelIndex wedge = list->model()->index(1, 0, list->rootIndex());
        list->scrollTo(wedge);
        simbench::tz6InsertChart();
        const QDeadlineTimer limit(30000);
        for (uint64_t seen = instrumentactivity::generation(); measure->measureStatus() < 2 && !limit.hasExpired();
             seen = instrumentactivity::generation())
            instrumentactivity::waitAfter(seen, 250);
        QVERIFY(measure->measureStatus() >= 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(wedge).center());
        QCOMPARE(layouts->currentIndex(), 1);

        const QString refused = CQSMeasureWindow::tr(
            "The chart changed as the sheet was fed: the sheet was given back unread. Feed it again.");
        if (language != QLatin1String("en"))
            QVERIFY2(refused != QLatin1String("The chart changed as the sheet was fed: the sheet was given back unread. "
                                              "Feed it again."),
                     "untranslated");
        QTRY_VERIFY_WITH_TIMEOUT(readerWaitsForPaper() && data->statusLabel->text() == refused, 60000);
        QVERIFY(keepScreen(QStringLiteral("chartreader_sheet_refused_") + language));
        // Whole on the status line, and the line on the screen.
        QLabel *line = data->statusLabel;
        QVERIFY2(line->width() >= line->fontMetrics().horizontalAdvance(refused),
                 qPrintable(QStringLiteral("%1 < %2").arg(line->width()).arg(line->fontMetrics().horizontalAdvance(refused))));
        const QRect onScreen(line->mapToGlobal(QPoint(0, 0)), line->size());
        QVERIFY2(QGuiApplication::primaryScreen()->geometry().contains(onScreen), qPrintable(screencheck::rect(onScreen)));
        QCOMPARE(data->statusLabel->text(), refused);
        QCOMPARE(program.model->dataCenter->measurement.measuredCount, 0);
    }
};

QTEST_MAIN(tst_HandheldScreens)
#include "tst_handheldscreens.moc"
