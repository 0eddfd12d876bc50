// Measuring by hand in the running program, the way a newcomer does it: the main window
// opens Measure, the instrument is chosen, connected (and once disconnected and
// connected again), calibrated and handed over, a chart is opened, and the simulated
// person at the instrument measures it to the end; the package saved beside the chart
// reopens with every patch measured. The test only clicks what a person clicks: the
// instruments are driven by the simulated person (QS_SIM_*), never by the bench.
#include "personroad.h"

#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "core/measurehandover.h"
#include "datafile/ciodatafile.h"
#include "instruments/inst_tz4.h"
#include "platform/instruments/simperson.h"
#include "tests/datawindow/dialoganswers.h"
#include "tests/instruments/common/argyllcheck.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>

using namespace personroad;

class TestPersonRoad : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        startAsANewcomer();
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }
    void cleanup()
    {
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
    }

    void measureByHand_data();
    void measureByHand();
    void faultShowsItsMessage_data();
    void faultShowsItsMessage();
};

void TestPersonRoad::measureByHand_data()
{
    QTest::addColumn<QString>("instrument");
    QTest::addColumn<bool>("reconnect");
    for (const char *name : {"QUORIN-3", "QUORIN-6 (TZ-6)", "TZ-4"}) {
        QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s after reconnecting", name) << QString::fromLatin1(name) << true;
    }
}

void TestPersonRoad::measureByHand()
{
    QFETCH(QString, instrument);
    QFETCH(bool, reconnect);
    BoxWatch boxes;
    boxes.arm();
    Road road;
    QVERIFY(openMeasure(road));
    QVERIFY(connectInstrument(road, instrument));
    if (reconnect) {
        QVERIFY(disconnectInstrument(road));
        QTest::mouseClick(road.measure->ui->connectPushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(road.measure->connected, 10000);
    }
    QVERIFY2(calibrate(road, instrument), qPrintable(seen(road).join(QLatin1String(" | "))));
    CQSVisualizeWindow *vw = handOverAndOpenChart(road);
    QVERIFY(vw);
    CQSDataCenter *dc = road.model->dataCenter;
    QCOMPARE(dc->chart.chartPatchCount, kPatches);
    const bool handHeld = !instrument.contains(QLatin1String("TZ-6"));

    // A hand-held scans a row per strip: after every patch the row frame surrounds the
    // patch to be measured next, on its own page.
    QStringList frameFaults;
    int framesChecked = 0;
    if (handHeld) {
        QVERIFY(!vw->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"))->isChecked());
        connect(road.measure, &CQSMeasureWindow::notifyMeasurement, vw, [&](int index) {
            if (vw->measureState == newMeasurementMode::NoChoice || vw->currentPatch <= 0)
                return; // finished: the frame goes with the finished page
            ++framesChecked;
            const int next = vw->currentPatch;
            CQSGraphicsView *page = road.model->chartView->pages.value(dc->patchSheet.value(next) - 1);
            QGraphicsRectItem *frame = page ? page->rowFrame() : nullptr;
            if (!frame || !page->frameItem(uint(next))
                || !frame->rect().contains(page->frameItem(uint(next))->rect())) {
                frameFaults << QStringLiteral("patch %1: no frame round %2").arg(index).arg(next);
                return;
            }
            const bool sameRow = dc->patchSheet[index] == dc->patchSheet[next] && dc->patchRow[index] == dc->patchRow[next];
            if (!sameRow && page->frameItem(uint(index)) && frame->rect().contains(page->frameItem(uint(index))->rect()))
                frameFaults << QStringLiteral("patch %1: frame stayed on the measured row").arg(index);
        });
    }

    // The person measures the whole chart; the finished chart is saved beside it.
    const QString saved = QFileInfo(road.chartFile).absolutePath() + QStringLiteral("/Road_00001.qn2");
    QTRY_VERIFY2_WITH_TIMEOUT(QFileInfo::exists(saved) && dc->measurement.measuredCount == kPatches,
                              qPrintable(QStringLiteral("%1 measured; %2")
                                             .arg(dc->measurement.measuredCount)
                                             .arg(seen(road).join(QLatin1String(" | ")))),
                              60000);
    QTRY_COMPARE_WITH_TIMEOUT(dc->measurement.measurementFinished, true, 10000);
    // The chart reader saves the last sheet when it reports the sheet complete, before
    // it ejects the sheet and waits again.
    if (instrument.contains(QLatin1String("TZ-6"))) {
        QTRY_VERIFY_WITH_TIMEOUT(!road.announced.isEmpty() && road.announced.last() == QStringLiteral("Please insert chart"),
                                 10000);
    }
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1String(" | "))));
    if (handHeld) {
        QVERIFY2(frameFaults.isEmpty(), qPrintable(frameFaults.join(QLatin1String(" | "))));
        QVERIFY(framesChecked >= kPatches - 2);
        // Spot mode reads single patches: no page frames a row; back in scan mode no
        // row is framed either, for nothing of the finished chart is left to measure.
        auto *spot = vw->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
        QVERIFY(spot->isEnabled());
        QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(4, spot->height() / 2));
        QVERIFY(spot->isChecked());
        for (CQSGraphicsView *page : road.model->chartView->pages)
            QVERIFY(!page->rowFrame());
        QTest::mouseClick(spot, Qt::LeftButton, {}, QPoint(4, spot->height() / 2));
        QVERIFY(!spot->isChecked());
        for (CQSGraphicsView *page : road.model->chartView->pages)
            QVERIFY(!page->rowFrame());
    }

    // The person exports the chart reader's measurement as CGATS through the data
    // window's File menu, in the shipped spectral setting.
    const QString exported = road.dir.path() + QStringLiteral("/export/Road.txt");
    if (!handHeld) {
        QVERIFY(QDir().mkpath(QFileInfo(exported).absolutePath()));
        QVERIFY(vw->exportCgatsAction && vw->exportCgatsAction->isEnabled());
        QStringList offered;
        answerNext<QFileDialog>([&](QFileDialog *dialog) {
            offered = dialog->nameFilters();
            for (const QString &filter : offered)
                if (filter.startsWith(QLatin1String("Spectral (display condition)")))
                    dialog->selectNameFilter(filter);
            dialog->setDirectory(QFileInfo(exported).absolutePath());
            dialog->selectFile(QFileInfo(exported).fileName());
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(exported).fileName());
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        vw->exportCgatsAction->trigger();
        QVERIFY2(QFileInfo::exists(exported), qPrintable(offered.join(QLatin1String(" | "))));
        QCOMPARE(vw->statusLabel->text(), QStringLiteral("File exported successfully."));
    }

    // The package reopens with every patch measured.
    const QVector<float> xyz = dc->xyz.value(1);
    vw->currentPath = saved;
    QVERIFY(vw->OpenFile(saved, 0));
    QCOMPARE(dc->measurement.measuredCount, kPatches);
    QCOMPARE(dc->measurement.sheets.size(), kSheets);
    for (const MeasurementSheet &s : dc->measurement.sheets)
        for (const MeasuredPatch &p : s.patches)
            QVERIFY(p.isMeasured());
    QVERIFY(dc->xyz.value(1).size() >= 3 * kPatches && xyz.size() >= 3 * kPatches);
    for (int i = 0; i < 3 * kPatches; ++i)
        QVERIFY(qAbs(dc->xyz.value(1)[i] - xyz[i]) < 0.01f);

    // ArgyllCMS reads the export, and its colour of the exported spectra is the
    // colour the program measured.
    if (handHeld)
        return;
    if (!argyllcheck::available())
        QSKIP("ArgyllCMS (txt2ti3, spec2cie) is not installed: the export was not checked against it");
    const argyllcheck::Result argyll = argyllcheck::check(exported, argyllcheck::labOf(xyz, kPatches));
    QVERIFY2(argyll.error.isEmpty(), qPrintable(argyll.error));
    QCOMPARE(argyll.rows, kPatches);
    qInfo("Chart reader export against spec2cie: largest dE00 %.4f to the file's L*a*b*, %.4f to the measured colour",
          argyll.worstAgainstFile, argyll.worstAgainstHeld);
    QVERIFY2(argyll.worstAgainstFile <= 0.05, qPrintable(QString::number(argyll.worstAgainstFile)));
    QVERIFY2(argyll.worstAgainstHeld <= 0.05, qPrintable(QString::number(argyll.worstAgainstHeld)));
}

void TestPersonRoad::faultShowsItsMessage_data()
{
    addFaultRows();
}

void TestPersonRoad::faultShowsItsMessage()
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
    QVERIFY(connectInstrument(road, instrument));
    Ui::MeasureWindow *ui = road.measure->ui;
    if (kept < 0) {
        // A failed calibration: OK stays off (the chart reader connects due for
        // recertification and may be used).
        if (instrument == QLatin1String("QUORIN-3")) {
            QTest::mouseClick(ui->calibratePushButton, Qt::LeftButton);
            QVERIFY(!road.measure->calibrated);
            QCOMPARE(ui->calibrateStateLabel->text(), QStringLiteral("Not calibrated"));
            QVERIFY(!ui->okPushButton->isEnabled());
        }
        if (instrument == QLatin1String("QUORIN-6 (TZ-6)")) {
            QCOMPARE(ui->calibrateStateLabel->text(), message);
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(seen(road).contains(message), qPrintable(seen(road).join(QLatin1String(" | "))),
                                  20000);
        QVERIFY(!ui->okPushButton->isEnabled() || instrument == QLatin1String("TZ-4"));
        return;
    }
    QVERIFY2(calibrate(road, instrument), qPrintable(seen(road).join(QLatin1String(" | "))));
    CQSVisualizeWindow *vw = handOverAndOpenChart(road);
    QVERIFY(vw);
    CQSDataCenter *dc = road.model->dataCenter;
    // A hand-held's failed reading: by the time the data window shows it, the patches
    // measured before it are in the package beside the chart.
    auto savedAtFailure = std::make_shared<int>(-1);
    if (fault == QLatin1String("readfail") && instrument != QLatin1String("QUORIN-6 (TZ-6)")) {
        const QString package = QFileInfo(road.chartFile).absolutePath() + QStringLiteral("/Road_00001.qn2");
        connect(vw->findChild<MeasureHandOver *>(), &MeasureHandOver::notifyStatusMessage, road.listener.get(),
                [message, package, savedAtFailure](const QString &text) {
                    if (text != message || *savedAtFailure >= 0)
                        return;
                    CQSDataCenter store(nullptr);
                    *savedAtFailure = 0;
                    if (CIODataFile::attach(&store)->readPackage(package) != 0)
                        return;
                    for (const MeasurementSheet &sheet : store.measurement.sheets)
                        for (const MeasuredPatch &patch : sheet.patches)
                            *savedAtFailure += patch.isMeasured() ? 1 : 0;
                });
    }
    QTRY_VERIFY2_WITH_TIMEOUT(seen(road).contains(message), qPrintable(seen(road).join(QLatin1String(" | "))), 30000);
    if (fault == QLatin1String("readfail") && instrument != QLatin1String("QUORIN-6 (TZ-6)"))
        QCOMPARE(*savedAtFailure, kept);
    // What was measured before the fault stays.
    QTRY_VERIFY2_WITH_TIMEOUT(dc->measurement.measuredCount >= kept,
                              qPrintable(QString::number(dc->measurement.measuredCount)), 10000);
    if (fault == QLatin1String("cable")) {
        QTRY_VERIFY_WITH_TIMEOUT(!road.measure->connected, 10000);
        QCOMPARE(ui->mainStatusbar->currentMessage(), message);
    }
    // An instrument that dropped out (cable, the TZ-4's SDK error) is no longer polled
    // until it is connected again, and the reason stays on the data window's status
    // line after the polling has ended.
    if (fault == QLatin1String("cable") || message.startsWith(QLatin1String("Error occurred in TZ4SDK"))) {
        QTRY_VERIFY_WITH_TIMEOUT(!road.measure->connected && road.measure->measureThread->isFinished(), 10000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(vw->statusLabel->text(), message);
        QVERIFY(ui->connectPushButton->isEnabled());
        // A late word of the ended polling thread, as a loaded machine delivers it,
        // leaves the reason where the person reads it.
        for (const QString &late : {QStringLiteral("Disconnecting..."), QString()})
            emit road.measure->measureThread->notifyStatusMessage(late);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(vw->statusLabel->text(), message);
        if (fault == QLatin1String("cable"))
            QCOMPARE(ui->mainStatusbar->currentMessage(), message);
    }
}

QTEST_MAIN(TestPersonRoad)
#include "tst_personroad.moc"
