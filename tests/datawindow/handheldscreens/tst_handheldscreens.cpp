// A hand-held run as a person sees it on a screen of 1280 x 720 under a window
// manager: while the instrument reports ("Measuring", "Measurement OK") the frame of
// the row to measure next stays in view on the chart page; nothing the program shows
// lies over it. The picture is kept in build/screens.
#include "../../screencheck.h"
#include "../../settle.h"
#include "../instrumentroad.h"

#include "core/measurehandover.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "ui_visualizewindow.h"

#include <QAbstractItemView>
#include <QGraphicsRectItem>
#include <QScreen>

using namespace instrumentroad;

namespace {

const QString kFolder = QStringLiteral("IT8.7-4 and Media Wedge");

} // namespace

class tst_HandheldScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        startAsANewcomer("quorin3=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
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
        QVERIFY(program.clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = program.measureWindow();
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-3")));
        QVERIFY(calibrate(measure, QStringLiteral("QUORIN-3")));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        CQSVisualizeWindow *data = program.dataWindow();
        QVERIFY(data && data->measureMode);
        QVERIFY(QTest::qWaitForWindowExposed(data, 60000));
        const QString folder = data->measureDataFolder() + QLatin1Char('/') + kFolder;
        QVERIFY(clickDataListEntry(data, folder));
        QVERIFY(choose(data->ui->layoutComboBox, QStringLiteral("Media Wedge")));
        CQSDataCenter *dc = program.model->dataCenter;
        const int columns = dc->chart.sheets.first().areas[0].columnCount;

        // The person measures the first strip; the instrument's word about the second
        // is where the picture is taken, the person stopping there.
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
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(heard, 30000);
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
};

QTEST_MAIN(tst_HandheldScreens)
#include "tst_handheldscreens.moc"
