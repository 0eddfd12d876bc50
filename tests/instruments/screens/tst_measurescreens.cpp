/*
 * Walks the measure window through its states on simulated instruments and saves a picture of each
 * one as a PNG in QS_SCREENS_DIR. Each instrument test first resets and configures the bench, then
 * makes its own model and opens the window, which connects without a click. Clicks and page
 * changes lead from one state to the next, and keep() checks and saves what is on screen. Only the
 * search picture bypasses keep().
 */
#include "../../settle.h"
#include "../../screencheck.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "platform/instruments/simbench.h"
#include "ui_measurewindow.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class tst_MeasureScreens : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};


    // Saves the picture and checks that it shows something: many colours, not one fill.
    static void keep(QWidget *widget, const QString &name)
    {
        // A failed check returns from keep() only: the test is marked failed, but the caller goes
        // on with its next step.
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        settlePostedEvents();
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        // A name used twice would overwrite the earlier picture, so every call needs its own.
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        QSet<QRgb> colours;
        // Every third pixel in both directions is enough: 300 by 300 pixels give 100 by 100
        // samples.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        // Five colours still count as blank, six pass.
        QVERIFY2(colours.size() > 5, qPrintable(name + QStringLiteral(" looks blank")));
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions.
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        QStandardPaths::setTestModeEnabled(true);
    }

    void quorin3()
    {
        simbench::reset();
        simbench::configure("quorin3=1");
        CModel model(&arguments);
        model.measure->CreateModuleWindow();
        CQSMeasureWindow *w = model.measure->measureWindow;
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
        keep(w, QStringLiteral("measure_connected"));
        QTest::mouseClick(w->ui->configurationPushButton, Qt::LeftButton);
        QTest::mouseClick(w->ui->apUseButton, Qt::LeftButton);
        QTest::mouseClick(w->ui->dhcpUnuseButton, Qt::LeftButton);
        keep(w, QStringLiteral("measure_setup_wlan"));
        w->ui->QUORINconfiguration->setCurrentIndex(1);
        keep(w, QStringLiteral("measure_setup_ambient"));
        w->ui->QUORINconfiguration->setCurrentIndex(2);
        keep(w, QStringLiteral("measure_setup_device"));
        QTest::mouseClick(w->ui->fwClosePushButton, Qt::LeftButton);
        QTest::mouseClick(w->ui->calibratePushButton, Qt::LeftButton);
        // Checked without waiting, so the calibration has to finish within the click.
        QVERIFY(w->calibrated);
        keep(w, QStringLiteral("measure_calibrated"));

        // A rescan: the picture is taken at once, while the pass still runs.
        QTest::mouseClick(w->ui->connectPushButton, Qt::LeftButton);
        w->ui->deviceComboBox->setCurrentIndex(0);
        QTest::mouseClick(w->ui->rescanPushButton, Qt::LeftButton);
        // Nothing between the click and the grab runs the event loop. The waits in keep() would,
        // and the search could end before its picture was taken.
        QVERIFY(w->searchRunning);
        QVERIFY(w->grab().toImage().save(QStringLiteral(QS_SCREENS_DIR "/measure_searching.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!w->searchRunning, 20000);
        // No click here either: the window connects by itself once the search has ended.
        QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
        w->close();
    }

    void chartReader()
    {
        simbench::reset();
        simbench::configure("tz6=1");
        CModel model(&arguments);
        model.measure->CreateModuleWindow();
        CQSMeasureWindow *w = model.measure->measureWindow;
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->connected, 20000);
        keep(w, QStringLiteral("measure_chartreader_connected"));
        QTest::mouseClick(w->ui->configurationPushButton, Qt::LeftButton);
        QTest::mouseClick(w->ui->dhcpUnuseButton_2, Qt::LeftButton);
        keep(w, QStringLiteral("measure_setup_tz6"));
        QTest::mouseClick(w->ui->setCancelPushButton_2, Qt::LeftButton);
        w->close();
    }
};

QTEST_MAIN(tst_MeasureScreens)
#include "tst_measurescreens.moc"
