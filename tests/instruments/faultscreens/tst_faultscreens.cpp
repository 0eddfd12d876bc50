// Pictures of each instrument fault's message in the running program, on a real X
// server (xcb under Xvfb, a 1280 x 720 screen) with the program's own style: the person
// measures by hand, the simulated instrument fails (QS_SIM_FAULT), and the whole screen
// is kept in build/screens the moment the message shows and again a second later, to
// be looked at. The test fails where the message does not fit the place that shows it.
#include "personroad.h"

#include "app/startup.h"
#include "instruments/inst_tz4.h"
#include "platform/instruments/simperson.h"

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStyleFactory>

using namespace personroad;

namespace {

// The whole screen, as a person sees it, saved under `name`.
void keepScreen(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    QCoreApplication::processEvents();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
    screen.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png"));
}

// Where a one-line text does not fit its label, or a wrapped one its label's height.
QString cut(const QLabel *label, const QString &where)
{
    if (!label || !label->isVisible() || label->text().isEmpty())
        return QString();
    const QRect room = label->contentsRect();
    const QFontMetrics metrics(label->font());
    const QRect need = label->wordWrap()
                           ? metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text())
                           : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
    if (need.width() <= room.width() && need.height() <= room.height())
        return QString();
    return QStringLiteral("%1: \"%2\" needs %3 x %4, has %5 x %6")
        .arg(where, label->text())
        .arg(need.width())
        .arg(need.height())
        .arg(room.width())
        .arg(room.height());
}

} // namespace

class TestFaultScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startAsANewcomer();
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        applyProgramStyle(QString::fromLocal8Bit(qgetenv("QS_RESOURCES_DIR")));
    }
    void cleanup()
    {
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }

    void faultMessage_data() { addFaultRows(); }
    void faultMessage();
};

void TestFaultScreens::faultMessage()
{
    QFETCH(QString, fault);
    QFETCH(QString, instrument);
    QFETCH(QString, message);
    QFETCH(int, kept);
    qputenv("QS_SIM_FAULT", fault.toLatin1());
    simperson::reload();
    BoxWatch boxes;
    boxes.arm();
    Road road;
    QVERIFY(openMeasure(road));
    road.window->resize(1280, 720);
    QVERIFY(connectInstrument(road, instrument));
    const QString name = QStringLiteral("fault_%1").arg(QString::fromLatin1(QTest::currentDataTag()))
                             .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));

    // The message's first showing, in whichever window shows it.
    bool shot = false;
    bool keptLater = false;
    QObject later; // ends the second picture's timer with this test function
    QStringList cuts;
    const auto shoot = [&] {
        if (shot)
            return;
        shot = true;
        keepScreen(name);
        CQSVisualizeWindow *vw = road.model->visualize->window;
        if (vw && vw->isVisible()) {
            cuts << cut(vw->statusLabel, QStringLiteral("data window status"))
                 << cut(&vw->overlayLabel, QStringLiteral("data window overlay"));
        }
        if (road.measure && road.measure->isVisible()) {
            QStatusBar *bar = road.measure->ui->mainStatusbar;
            if (QFontMetrics(bar->font()).horizontalAdvance(bar->currentMessage()) > bar->contentsRect().width())
                cuts << QStringLiteral("measure window status: \"%1\" is wider than the bar").arg(bar->currentMessage());
            cuts << cut(road.measure->ui->calibrateStateLabel, QStringLiteral("calibration state"));
        }
        cuts.removeAll(QString());
        QTimer::singleShot(1000, &later, [name, &keptLater] {
            keepScreen(name + QStringLiteral("_later"));
            keptLater = true;
        });
    };
    connect(road.measure->ui->mainStatusbar, &QStatusBar::messageChanged, this, [&](const QString &text) {
        if (text == message)
            shoot();
    });
    // The data window shows what the polling thread announces; this connection comes
    // after the data window's own, so the text is there when it runs.
    connect(road.measure->measureThread, &MeasureThread::notifyStatusMessage, this, [&](const QString &text) {
        if (text == message)
            QTimer::singleShot(0, this, shoot);
    }, Qt::QueuedConnection);

    Ui::MeasureWindow *ui = road.measure->ui;
    if (kept < 0) {
        if (instrument == QLatin1String("QUORIN-3"))
            QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
        if (ui->calibrateStateLabel->text() == message)
            shoot();
    } else {
        QVERIFY2(calibrate(road, instrument), qPrintable(seen(road).join(QLatin1String(" | "))));
        CQSVisualizeWindow *vw = handOverAndOpenChart(road);
        QVERIFY(vw);
        vw->resize(1280, 720);
    }
    QTRY_VERIFY2_WITH_TIMEOUT(shot, qPrintable(seen(road).join(QLatin1String(" | "))), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(keptLater, 30000);
    QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(QLatin1String("; "))));
    // A box that came up after the message (the chart reader asks whether the next sheet
    // starts a new measurement after a failed one) is answered and named.
    if (!boxes.texts.isEmpty())
        qInfo("Answered: %s", qPrintable(boxes.texts.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestFaultScreens)
#include "tst_faultscreens.moc"
