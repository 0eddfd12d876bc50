// The doors a newcomer walks through from an empty home, in the running program: the
// profiler opened from the Commander tab stores where the storage setting it shows
// says; the Analyze tool's chart catalogue lets a measurement be imported; the Data
// Transfer dialog offers a shipped setting. The test clicks what a person clicks.
#include "../../datawindow/dialoganswers.h"
#include "../../datawindow/instrumentroad.h"
#include "../../datawindow/support/analyzeroad.h"

#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "ui_profilerwindow.h"
#include "../../drawntext.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace instrumentroad;

namespace {
const QString kFogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class tst_Doors : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> window;
    QString root;

    void launch()
    {
        window.reset();
        model.reset();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        root = model->dataCenter->workingFolder;
        window = std::make_unique<CQSMainWindow>(model.get());
        window->show();
    }

    bool clickTool(const QString &key) { return instrumentroad::clickLauncherTool(window.get(), key); }

    // Clicks the one profiler setting listed under that name, as a person does; false
    // when the list shows it not exactly once.
    static bool clickProfilerSetting(Ui::ProfilerWindow *ui, const QString &name)
    {
        QListWidget *list = ui->profilerListWidget;
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        if (found.size() != 1)
            return false;
        // A refilled list lays its items out lazily.
        list->doItemsLayout();
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        if (!QFileInfo::exists(kFogra))
            QSKIP("icc-profiles-free is not installed");
        // An empty data root and colour folder: nothing but what the program makes.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        // A QUORIN-3 and a chart reader at hand.
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1,tz6=1");
        launch();
        QVERIFY(root.startsWith(home.path()));
    }

    void cleanup()
    {
        if (model && model->visualize && model->visualize->window)
            model->visualize->window->close();
        if (model && model->profiler && model->profiler->window)
            model->profiler->window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
    }

    // Opened from the Commander tab, the profiler shows the first storage setting and
    // does what it says: "Data Path and System" puts the profile in the data folder and
    // a copy in the system colour folder. The name proposed is the measurement's.
    void profilerStoresWhereItsSettingSays()
    {
        QVERIFY(clickTool(QStringLiteral("Profiler")));
        QTRY_VERIFY(model->profiler->window && model->profiler->window->isVisible());
        CQSProfilerWindow *profiler = model->profiler->window;
        Ui::ProfilerWindow *ui = profiler->ui;
        QCOMPARE(ui->storageSettingsCombobox->currentText(), QStringLiteral("Data Path and System"));
        QVERIFY(ui->saveCopyCheckBox->isChecked());

        QVERIFY(clickProfilerSetting(ui, QStringLiteral("Printer CMYK")));
        QCOMPARE(ui->nameLineEdit->text(), QStringLiteral("Printer CMYK.icc"));
        answerFileDialog(kFogra);
        QTest::mouseClick(ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(ui->destinationInfo->text(), kFogra);
        QCOMPARE(ui->nameLineEdit->text(), QStringLiteral("FOGRA39L.icc"));
        QVERIFY(ui->startPushbutton->isEnabled());

        QTest::mouseClick(ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(profiler->lastRunResult, 0);
        const QString stored = root + QStringLiteral("/Data/Tool/Profiler/FOGRA39L.icc");
        const QString copy = home.path() + QStringLiteral("/icc/FOGRA39L.icc");
        const QByteArray profile = bytesOf(stored);
        QVERIFY2(profile.size() > 128 && profile.mid(36, 4) == "acsp", qPrintable(stored));
        QCOMPARE(bytesOf(copy), profile);
        QVERIFY(!QFileInfo::exists(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)
                                   + QStringLiteral("/FOGRA39L.icc")));
        QCOMPARE(profiler->shownStatus(), QStringLiteral("Profiling OK: %1\nCopy: %2").arg(stored, copy));
        // On the smallest screen both places can be read: each text the status line
        // draws fits inside it.
        profiler->resize(qMin(profiler->width(), 1280), profiler->height());
        QCoreApplication::processEvents();
        const QStringList drawn = drawntext::drawnTexts(ui->mainStatusbar);
        const QFontMetrics metrics(ui->mainStatusbar->font());
        for (const QString &text : drawn)
            QVERIFY2(metrics.horizontalAdvance(text) <= ui->mainStatusbar->contentsRect().width(),
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(text).arg(ui->mainStatusbar->contentsRect().width())));
        QVERIFY2(drawn.join(QString()).contains(copy), qPrintable(drawn.join(QLatin1Char('|'))));
    }

    // The Analyze tool, a chart chosen in the data list (its catalogue opens the
    // chart): a measurement can be imported onto it, Data Transfer then offers the
    // shipped setting with Send enabled, and the profiler opened from there stores
    // where its storage setting says under the measurement's name.
    void analyzeToolImportsAndTransfers()
    {
        QVERIFY(clickTool(QStringLiteral("Analyze")));
        QTRY_VERIFY(model->visualize->window && model->visualize->window->isVisible());
        CQSVisualizeWindow *data = model->visualize->window;
        QVERIFY(data->analyzeMode);
        QVERIFY(clickDataListEntry(data, root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge")));
        QTRY_COMPARE(model->dataCenter->patchIds.value(0).size(), 1617);
        QVERIFY(data->importMeasurementAction->isEnabled());

        analyzeroad::importMeasurement(data, kFogra);
        QVERIFY(model->chartView->hasMeasurement());
        QVERIFY(data->dataTransferAction->isEnabled());

        QStringList offered;
        bool sendEnabled = false;
        QString title;
        answerNext<QDialog>([&](QDialog *dialog) {
            title = dialog->windowTitle();
            auto *settings = dialog->findChild<QComboBox *>(QStringLiteral("settingCB"));
            for (int i = 0; settings && i < settings->count(); ++i)
                offered << settings->itemText(i);
            auto *send = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
            sendEnabled = send && send->isEnabled();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        data->dataTransferAction->trigger();
        QCOMPARE(title, QStringLiteral("Data Transfer"));
        QVERIFY2(offered.contains(QStringLiteral("DataTransfer - spectral.es")), qPrintable(offered.join(", ")));
        QVERIFY(sendEnabled);

        // On to the profiler with the imported measurement: the storage setting shown
        // holds there too, and choosing a setting keeps the measurement's name.
        QVERIFY(data->currentPath.endsWith(QStringLiteral(".qn2")));
        QVERIFY(clickToolBarAction(data, QStringLiteral("Profiler")));
        QTRY_VERIFY(model->profiler->window && model->profiler->window->isVisible());
        CQSProfilerWindow *profiler = model->profiler->window;
        Ui::ProfilerWindow *ui = profiler->ui;
        const QString handedOver = model->dataCenter->profilerInputFile;
        const QString name = QFileInfo(handedOver).fileName() + QStringLiteral(".icc");
        QCOMPARE(ui->storageSettingsCombobox->currentText(), QStringLiteral("Data Path and System"));
        QCOMPARE(profiler->storagePath, root + QStringLiteral("/Data/Tool/Profiler"));
        QVERIFY(ui->saveCopyCheckBox->isChecked());
        QVERIFY(clickProfilerSetting(ui, QStringLiteral("Printer CMYK")));
        QVERIFY(profiler->settingLoaded);
        QCOMPARE(ui->nameLineEdit->text(), name);

        // Back to the data window: the one left, with its measurement and the Analyze
        // tool on, not an empty one.
        const QString measurement = data->currentPath;
        QVERIFY(clickToolBarAction(profiler, QStringLiteral("Visualize")));
        QTRY_VERIFY(!model->profiler->window);
        QCOMPARE(model->visualize->window.data(), data);
        QVERIFY(data->isVisible());
        QCOMPARE(data->currentPath, measurement);
        QVERIFY(data->analyzeMode);
        QVERIFY(model->chartView->hasMeasurement());
        QCOMPARE(dataWindows(), QList<CQSVisualizeWindow *>{data});
    }

    // The chart shown in the data window is the one measured: Measure hands over the
    // chart the catalogue opened, and the measure window offers an instrument of the
    // family that chart was laid out for.
    void measureOffersTheChartsFamily_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QString>("chart");
        QTest::newRow("chart reader") << "QUORIN-6 (TZ-6)" << "IT8.7-4_QUORIN-6_A4.cdx";
        QTest::newRow("QUORIN-3") << "QUORIN-3" << "IT8.7-4_QUORIN-3_A4.cdx";
    }
    void measureOffersTheChartsFamily()
    {
        QFETCH(QString, instrument);
        QFETCH(QString, chart);
        QVERIFY(clickTool(QStringLiteral("Visualize")));
        QTRY_VERIFY(model->visualize->window && model->visualize->window->isVisible());
        CQSVisualizeWindow *data = model->visualize->window;
        const QString folder = root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge");
        QVERIFY(clickDataListEntry(data, folder));
        auto *instruments = data->findChild<QComboBox *>(QStringLiteral("instrumentComboBox"));
        const int entry = instruments->findText(instrument);
        QVERIFY(entry >= 0);
        if (instruments->currentIndex() != entry) {
            instruments->setCurrentIndex(entry);
            emit instruments->activated(entry);
        }
        QTRY_COMPARE(QFileInfo(model->dataCenter->dataFilePath).fileName(), chart);

        QVERIFY(clickToolBarAction(data, QStringLiteral("Measure")));
        QTRY_VERIFY(model->measure && model->measure->measureWindow && model->measure->measureWindow->isVisible());
        CQSMeasureWindow *measure = model->measure->measureWindow;
        QCOMPARE(QFileInfo(model->dataCenter->measurementFilePath).fileName(), chart);
        auto *devices = measure->findChild<QComboBox *>(QStringLiteral("deviceComboBox"));
        QTRY_VERIFY_WITH_TIMEOUT(!measure->searchRunning && devices->count() >= measure->firstDeviceEntry + 2, 20000);
        QVERIFY2(devices->currentText().startsWith(instrument), qPrintable(devices->currentText()));
        measure->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_Doors)
#include "tst_doors.moc"
