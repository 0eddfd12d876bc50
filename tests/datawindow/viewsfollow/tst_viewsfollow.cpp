// What the data window's views draw is the data they name, from an empty home as a
// newcomer meets them: the shipped IT8.7/4 chart measured on the simulated chart
// reader, then the LIN tab's curves across a change of setting, an import and a
// refused import, G7 Verify's curves of the chart's grey ramps, and the Scan tab's
// sheet images with their measure points, before and after the measurement is opened
// again.
#include "../../settle.h"
#include "../instrumentroad.h"
#include "../support/analyzeroad.h"

#include "core/modulestate.h"
#include "datawindow/chartview/cqsscanview.h"
#include "widgets/smallwidgets.h"
#include "platform/instruments/simperson.h"
#include "ui_visualizewindow.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtCharts/QChart>
#include <QtCharts/QSplineSeries>

#include <algorithm>
#include <cmath>

using namespace analyzeroad;
using namespace instrumentroad;

namespace {

const QString kReader = QStringLiteral("QUORIN-6 (TZ-6)");
const QString kChartFolder = QStringLiteral("/IT8.7-4 and Media Wedge");
const char kCharacterisation[] = "/usr/share/color/icc/";

QVector<QtCharts::QSplineSeries *> curvesOf(QtCharts::QChart *chart)
{
    QVector<QtCharts::QSplineSeries *> curves;
    for (QtCharts::QAbstractSeries *s : chart->series())
        if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s))
            curves << spline;
    return curves;
}

int pointsIn(QtCharts::QChart *chart)
{
    int n = 0;
    for (QtCharts::QSplineSeries *s : curvesOf(chart))
        n += s->count();
    return n;
}

QString describe(QtCharts::QChart *chart)
{
    QStringList t;
    for (QtCharts::QSplineSeries *s : curvesOf(chart))
        t << QStringLiteral("%1:%2").arg(s->name()).arg(s->count());
    return t.join(QLatin1Char(' '));
}

} // namespace

class TestViewsFollow : public QObject, RunningProgram
{
    Q_OBJECT

    QTemporaryDir outside;
    QString readerFile;

    CQSDataCenter &dc() const { return *model->dataCenter; }
    CQSVisualizeWindow *data() const { return dataWindow(); }

    void showTab(int index)
    {
        QTabBar *tabs = data()->ui->mainTabwidget->tabBar();
        QVERIFY(data()->ui->mainTabwidget->isTabEnabled(index));
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(data()->ui->mainTabwidget->currentIndex(), index);
    }

    // The LIN tab, its tool switched on where the data shown has switched it off.
    void showLin()
    {
        if (!data()->ui->mainTabwidget->isTabEnabled(4))
            QVERIFY(clickToolBarAction(data(), QStringLiteral("LIN")));
        showTab(4);
    }

    // The Scan tab, page by page with its arrows as a person turns them: each sheet's
    // image fills the view at the sheet's size, and every patch of the sheet has its
    // measure point on the patch the image shows.
    void checkScanTab(const QString &state)
    {
        showTab(5);
        const int sheets = dc().measurement.sheets.size();
        QCOMPARE(sheets, 2);
        QVERIFY(data()->scanPages.size() >= sheets);
        QGraphicsView *view = data()->scanView;
        const QColor paper = data()->scanPages[0]->image.pixelColor(2, 2);
        int first = 0;
        for (int sheet = 0; sheet < sheets; ++sheet) {
            if (sheet > 0)
                QTest::mouseClick(data()->scanNextPageButton, Qt::LeftButton);
            CQSScanView *page = data()->scanPages[sheet];
            QCOMPARE(view->scene(), page->scene());
            const QString where = QStringLiteral("%1, sheet %2").arg(state).arg(sheet + 1);
            QGraphicsPixmapItem *image = page->imageItem();
            QVERIFY2(image, qPrintable(where));
            const ChartSheet &chartSheet = dc().chart.sheets[sheet];
            // The image at the sheet's size on the screen.
            const QRectF shown = image->sceneBoundingRect();
            const double sheetWidth = chartSheet.width * page->dpiX / 2540.0;
            const double sheetHeight = chartSheet.height * page->dpiY / 2540.0;
            QVERIFY2(std::fabs(shown.width() - sheetWidth) <= 2 && std::fabs(shown.height() - sheetHeight) <= 2,
                     qPrintable(QStringLiteral("%1: image %2 x %3, sheet %4 x %5")
                                    .arg(where).arg(shown.width()).arg(shown.height()).arg(sheetWidth).arg(sheetHeight)));
            // ... filling the view: the page's picture is the image, not a corner of it.
            const QRect inView = view->mapFromScene(shown).boundingRect();
            QVERIFY2(inView.height() >= view->viewport()->height() * 9 / 10
                         || inView.width() >= view->viewport()->width() * 9 / 10,
                     qPrintable(QStringLiteral("%1: image %2 x %3 px in a %4 x %5 view")
                                    .arg(where).arg(inView.width()).arg(inView.height())
                                    .arg(view->viewport()->width()).arg(view->viewport()->height())));
            // One point per patch, each at the centre of its patch and on it in the image.
            const int patches = int(chartSheet.patchCount);
            QCOMPARE(page->markerCount(), patches);
            // ... each drawn once.
            int drawn = 0;
            for (QGraphicsItem *item : page->scene()->items())
                drawn += item->data(ScanItemKey::Kind).toString() == QLatin1String("Points") ? 1 : 0;
            QCOMPARE(drawn, patches);
            int onPaper = 0;
            for (int k = 0; k < patches; ++k) {
                const int p = first + k;
                MyEllipse *marker = page->marker(p);
                QVERIFY2(marker, qPrintable(QStringLiteral("%1: patch %2 has no point").arg(where).arg(p + 1)));
                const AreaGeometry &g = chartSheet.areaGeometry[dc().patchArea[p] - 1];
                const double cx = (g.leftTopX + (dc().patchColumn[p] - 1) * g.patchWidthGap + g.patchWidth / 2.0) * page->dpiX / 2540.0;
                const double cy = (g.leftTopY + (dc().patchRow[p] - 1) * g.patchHeightGap + g.patchHeight / 2.0) * page->dpiY / 2540.0;
                QVERIFY2(std::fabs(marker->x - cx - shown.left()) <= 2 && std::fabs(marker->y - cy - shown.top()) <= 2,
                         qPrintable(QStringLiteral("%1: patch %2 at %3, %4, its centre at %5, %6")
                                        .arg(where).arg(p + 1).arg(marker->x).arg(marker->y).arg(cx).arg(cy)));
                const QPoint pixel(int((marker->x - shown.left()) * page->image.width() / shown.width()),
                                   int((marker->y - shown.top()) * page->image.height() / shown.height()));
                onPaper += page->image.pixelColor(pixel) == paper ? 1 : 0;
            }
            // Only the chart's paper patches look like the paper around them.
            QVERIFY2(onPaper <= patches / 20, qPrintable(QStringLiteral("%1: %2 points on bare paper").arg(where).arg(onPaper)));
            settlePostedEvents();
        data()->grab().save(QStringLiteral(QS_SCREENS_DIR "/viewsfollow_scan_%1_%2.png").arg(state).arg(sheet + 1));
            first += patches;
        }
        // The overview: the sheets side by side, each point on its own sheet's image.
        QTest::mouseClick(data()->scanOverviewButton, Qt::LeftButton);
        CQSScanView *overview = data()->scanOverview;
        QVERIFY(overview);
        QCOMPARE(view->scene(), overview->scene());
        QCOMPARE(overview->markerCount(), first);
        QVector<QRectF> images;
        for (QGraphicsItem *item : overview->scene()->items())
            if (auto *pixmap = dynamic_cast<QGraphicsPixmapItem *>(item))
                images << pixmap->sceneBoundingRect();
        std::sort(images.begin(), images.end(), [](const QRectF &a, const QRectF &b) { return a.left() < b.left(); });
        QCOMPARE(images.size(), sheets);
        for (int p = 0; p < first; ++p) {
            MyEllipse *marker = overview->marker(p);
            QVERIFY(marker);
            QVERIFY2(images[dc().patchSheet[p] - 1].contains(QPointF(marker->x, marker->y)),
                     qPrintable(QStringLiteral("%1, overview: patch %2 off its sheet").arg(state).arg(p + 1)));
        }
        settlePostedEvents();
        data()->grab().save(QStringLiteral(QS_SCREENS_DIR "/viewsfollow_scan_%1_overview.png").arg(state));
        QTest::mouseClick(data()->scanOverviewButton, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        startAsANewcomer("tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        QVERIFY(start());
    }

    void cleanupTestCase() { quit(); }

    void chartReaderMeasuresTheShippedChart()
    {
        BoxCatcher boxes;
        QVERIFY(clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = measureWindow();
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, kReader));
        QVERIFY(calibrate(measure, kReader));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        QVERIFY(data());
        const QString folder = data()->measureDataFolder() + kChartFolder;
        QVERIFY(clickDataListEntry(data(), folder));
        QCOMPARE(dc().chart.chartPatchCount, 1617);
        const auto saved = [&] { return QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files); };
        QTRY_VERIFY_WITH_TIMEOUT(saved().size() == 1 && data()->measureState == newMeasurementMode::NoChoice, 120000);
        setPersonActive(false);
        readerFile = folder + QLatin1Char('/') + saved().first();
        QCOMPARE(measuredIn(readerFile), 1617);
        QVERIFY2(boxes.text.isEmpty(), qPrintable(boxes.text));
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data()->resize(1280, 720);
        checkScanTab(QStringLiteral("measured"));
        if (QTest::currentTestFailed())
            return;
        data()->close();
        QTRY_VERIFY(!data());
        if (measureWindow())
            measureWindow()->close();
    }

    // The measurement opened again from the data list shows the same.
    void scanTabAfterReopening()
    {
        QVERIFY(!readerFile.isEmpty());
        if (data())
            data()->close();
        QTRY_VERIFY(!data());
        QVERIFY(clickTool(QStringLiteral("Visualize")));
        QVERIFY(data());
        data()->resize(1280, 720);
        QVERIFY(clickDataListEntry(data(), readerFile));
        QVERIFY(model->chartViewState->hasMeasurement());
        checkScanTab(QStringLiteral("reopened"));
    }

    // File > Export as CxF File of the chart reader's measurement names the instrument,
    // its serial number and its geometry, and the file is valid CxF3.
    void cxfExportNamesTheChartReader()
    {
        QVERIFY(data());
        QVERIFY(model->chartViewState->hasMeasurement());
        const QString out = outside.filePath(QStringLiteral("reader.cxf"));
        answerFileDialog(out);
        data()->exportCxfAction->trigger();
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("File exported successfully."));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList models, serials, geometries;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("Model"))
                models << xml.readElementText();
            else if (xml.name() == QLatin1String("SerialNumber"))
                serials << xml.readElementText();
            else if (xml.name() == QLatin1String("UnknownGeometry"))
                geometries << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(!dc().measurement.serial.isEmpty());
        QVERIFY2(!models.isEmpty() && models.count(kReader) == models.size(), qPrintable(models.join(QLatin1String(", "))));
        QVERIFY2(!serials.isEmpty() && serials.count(dc().measurement.serial) == serials.size(), qPrintable(serials.join(QLatin1String(", "))));
        QVERIFY2(geometries.contains(QStringLiteral("45/0")), qPrintable(geometries.join(QLatin1String(", "))));
        const QString schema = QStringLiteral(QS_SOURCE_DIR "/../shared/cxf3/CxF3_Core.xsd");
        if (!QFileInfo::exists(schema) || QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            return;
        QProcess lint;
        lint.setProcessChannelMode(QProcess::MergedChannels);
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), schema, out});
        QVERIFY(lint.waitForFinished(60000));
        QVERIFY2(lint.exitCode() == 0, lint.readAll().left(2000).constData());
    }

    // LIN with the ISO TVI setting calculated on the print checked against FOGRA39L:
    // another setting, an import, a refused import or another file opened leave no
    // curve of the earlier calculation drawn and nothing to save until Calculate.
    void linCurvesFollowTheSetting()
    {
        if (!QFileInfo::exists(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        QVERIFY(clickTool(QStringLiteral("Visualize")));
        QVERIFY(data());
        QVERIFY(clickDataListEntry(data(), readerFile));
        QVERIFY(model->chartViewState->hasMeasurement());
        data()->resize(1280, 720);
        data()->show();
        BoxCatcher boxes;
        QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(chooseSetting(data(), QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as")));
        QTRY_VERIFY_WITH_TIMEOUT(data()->analysisShown(), 60000);
        QVERIFY(clickToolBarAction(data(), QStringLiteral("LIN")));
        showTab(4);
        Ui::VisualizeWindow *ui = data()->ui;
        QtCharts::QChart *left = data()->linLeftChart;
        QtCharts::QChart *right = data()->linRightChart;

        const auto calculate = [&](const QString &setting) {
            choose(ui->LINSettingComboBox, ui->LINSettingComboBox->findData(setting));
            QVERIFY(ui->calculateLINPushButton->isVisible() && ui->calculateLINPushButton->isEnabled());
            QTest::mouseClick(ui->calculateLINPushButton, Qt::LeftButton);
            // Four channels of eleven steps on each chart.
            QTRY_COMPARE_WITH_TIMEOUT(curvesOf(left).size(), 4, 60000);
            QCOMPARE(pointsIn(left), 44);
            QCOMPARE(curvesOf(right).size(), 4);
            QCOMPARE(pointsIn(right), 44);
            QVERIFY(ui->saveLINPushButton->isVisible());
            QVERIFY(ui->saveLINPushButton->isEnabled());
        };
        const auto outOfDate = [&](const char *state) {
            QVERIFY2(curvesOf(left).isEmpty() && curvesOf(right).isEmpty(),
                     qPrintable(QString::fromLatin1(state) + QStringLiteral(": ") + describe(left) + QStringLiteral(" | ")
                                + describe(right)));
            QVERIFY2(!ui->saveLINPushButton->isEnabled(), state);
        };
#define OUT_OF_DATE(state) do { outOfDate(state); if (QTest::currentTestFailed()) return; } while (0)
#define CALCULATE(setting) do { calculate(setting); if (QTest::currentTestFailed()) return; } while (0)

        CALCULATE(QStringLiteral("ISO TVI Linearization"));
        QCOMPARE(left->title(), QStringLiteral("Tone Value Reproduction"));
        choose(ui->LINSettingComboBox, ui->LINSettingComboBox->findData(QStringLiteral("G7 Linearization")));
        QCOMPARE(left->title(), QStringLiteral("Calibration Curve"));
        OUT_OF_DATE("ISO TVI, then G7");
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        settlePostedEvents();
        data()->grab().save(QStringLiteral(QS_SCREENS_DIR "/viewsfollow_lin_switched.png"));
        // Back to the setting calculated: its curves are current again.
        choose(ui->LINSettingComboBox, ui->LINSettingComboBox->findData(QStringLiteral("ISO TVI Linearization")));
        QCOMPARE(curvesOf(left).size(), 4);
        QVERIFY(ui->saveLINPushButton->isEnabled());
        // Another target is another calculation.
        choose(ui->targetLINComboBox, 2);
        OUT_OF_DATE("ISO TVI A, then C");

        CALCULATE(QStringLiteral("G7 Linearization"));
        choose(ui->LINSettingComboBox, ui->LINSettingComboBox->findData(QStringLiteral("SCTV Linearization")));
        OUT_OF_DATE("G7, then SCTV");

        // An import refused by its dialog, then one taken: the data is no longer what
        // the curves were calculated from.
        CALCULATE(QStringLiteral("SCTV Linearization"));
        const QString broken = outside.filePath(QStringLiteral("broken.txt"));
        QVERIFY(writeFile(broken, "CGATS.17\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\nEND_DATA_FORMAT\nBEGIN_DATA\n1\tx\nEND_DATA\n"));
        // File › Import Measurement: the dialog says what is wrong with the file and
        // Import takes nothing; the person cancels.
        QString refusal;
        answerFileDialog(broken);
        answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("importButton")), Qt::LeftButton);
            refusal = dialog->findChild<QLabel *>(QStringLiteral("messageLabel"))->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        data()->importMeasurementAction->trigger();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(!refusal.isEmpty(), "the import was not refused");
        OUT_OF_DATE("refused import");
        CALCULATE(QStringLiteral("SCTV Linearization"));
        const QString fogra = outside.filePath(QStringLiteral("FOGRA39L.ti3"));
        QVERIFY(QFile::copy(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3"), fogra));
        QVERIFY(importMeasurement(data(), fogra));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("Imported Successfully"));
        showLin();
        OUT_OF_DATE("import");
        CALCULATE(QStringLiteral("SCTV Linearization"));
        QVERIFY(clickDataListEntry(data(), readerFile));
        showLin();
        OUT_OF_DATE("another file opened");
    }

    // G7 Verify on the same print: the curves join the chart's two grey ramps, the black
    // ramp (IT8.7/4 patches 1348 to 1366, 2 to 98 %) and the three-colour grey ramp
    // (patches 1369 to 1374, cyan 5 to 80 %), one curve each by rising tone value; the
    // tints and greys standing alone elsewhere on the chart are joined to nothing. The
    // Analyze tab judges the grey balance and tonality of the same grey ramp.
    void g7VerifyJoinsTheGreyRamps()
    {
        QVERIFY(data() && !readerFile.isEmpty());
        if (!data()->analyzeMode)
            QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(clickDataListEntry(data(), readerFile));
        BoxCatcher boxes;
        QVERIFY(chooseSetting(data(), QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as")));
        QTRY_VERIFY_WITH_TIMEOUT(data()->analysisShown(), 60000);
        showLin();
        QCOMPARE(data()->ui->LINSettingComboBox->currentData().toString(), QStringLiteral("G7 Verify"));

        const QVector<qint32> ids = dc().patchIds.value(0);
        const QVector<float> device = dc().deviceValues.value(0);
        const QVector<float> lab = dc().lab.value(1);
        struct Ramp
        {
            int first, last, channel;
        };
        const Ramp black{1348, 1366, 3}, grey{1369, 1374, 0};
        // The ramp's steps by rising tone value, with the value the curve shows for each.
        auto steps = [&](const Ramp &ramp, int labComponent) {
            QVector<QPointF> points;
            for (int id = ramp.first; id <= ramp.last; ++id) {
                const int p = ids.indexOf(id);
                if (p < 0)
                    return QVector<QPointF>();
                points << QPointF(device[4 * p + ramp.channel], labComponent < 0 ? 0.0 : lab[3 * p + labComponent]);
            }
            std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
            return points;
        };
        auto xs = [](const QVector<QPointF> &points) {
            QVector<double> x;
            for (const QPointF &p : points)
                x << p.x();
            return x;
        };
        const QVector<QPointF> blackSteps = steps(black, -1);
        const QVector<QPointF> greyA = steps(grey, 1), greyB = steps(grey, 2);
        QCOMPARE(xs(blackSteps), (QVector<double>{2, 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 60, 70, 75, 80, 85, 90, 95, 98}));
        QCOMPARE(xs(greyA), (QVector<double>{5, 10, 20, 40, 60, 80}));

        QtCharts::QChart *left = data()->linLeftChart;
        QtCharts::QChart *right = data()->linRightChart;
        QCOMPARE(describe(left), QStringLiteral("∆L* (CMY):6 |w∆L*| (CMY):6 ∆L* (K):19 |w∆L*| (K):19"));
        QCOMPARE(describe(right), QStringLiteral("|w∆Ch|:6 a*:6 b*:6"));
        const QVector<QtCharts::QSplineSeries *> l = curvesOf(left), r = curvesOf(right);
        for (QtCharts::QSplineSeries *s : l.mid(0, 2))
            QCOMPARE(xs(s->pointsVector()), xs(greyA));
        for (QtCharts::QSplineSeries *s : l.mid(2, 2))
            QCOMPARE(xs(s->pointsVector()), xs(blackSteps));
        // a* and b* are those of the ramp's patches.
        for (int i = 0; i < greyA.size(); ++i) {
            QCOMPARE(r[1]->at(i), greyA[i]);
            QCOMPARE(r[2]->at(i), greyB[i]);
        }

        // The Analyze tab judges the grey balance and CMY tonality of the same six greys:
        // the averages are those of the weighted curves.
        auto mean = [](const QtCharts::QSplineSeries *s) {
            double sum = 0;
            for (const QPointF &p : s->pointsVector())
                sum += p.y();
            return s->count() ? sum / s->count() : -1;
        };
        const struct
        {
            const char *name;
            const QtCharts::QSplineSeries *curve;
        } criteria[] = {{"Grey Balance CMY", r[0]}, {"Tonality CMY", l[1]}};
        for (const auto &c : criteria) {
            const int row = tableRow(data(), QString::fromUtf8(c.name), QString::fromUtf8(c.name[0] == 'G' ? "w∆Ch Avg" : "w∆L* Avg"));
            QVERIFY2(row >= 0, c.name);
            QVERIFY2(std::fabs(tableText(data(), row, 3).toDouble() - mean(c.curve)) <= 0.006,
                     qPrintable(QStringLiteral("%1: %2, curve %3").arg(c.name, tableText(data(), row, 3)).arg(mean(c.curve))));
            QCOMPARE(dc().analysisRule.criteria.value(row).patchList.size(), greyA.size());
        }
        settlePostedEvents();
        data()->grab().save(QStringLiteral(QS_SCREENS_DIR "/viewsfollow_g7verify.png"));
    }
};

QTEST_MAIN(TestViewsFollow)
#include "tst_viewsfollow.moc"
