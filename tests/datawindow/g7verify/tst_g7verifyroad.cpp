// G7 Verify as a newcomer meets it: the shipped G7 chart chosen in the data list and
// measured on the simulated chart reader by the person at it, the measurement
// opened, the Analyze tool pressed and the shipped G7 setting chosen. The table, the
// LIN tab's curves and the report are held against the TR 015 aims worked out here
// from the measured XYZ with Little CMS.
#include "../instrumentroad.h"
#include "../support/analyzeroad.h"
#include "../support/tr015.h"
#include "../../uselanguage.h"

#include "core/modulestate.h"
#include "core/qstables.h"
#include "datawindow/analysis/cqsreport.h"
#include "platform/instruments/simperson.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDirIterator>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>
#include <QtCharts/QChart>
#include <QtCharts/QSplineSeries>

#include <lcms2.h>

#include <algorithm>
#include <cmath>

using namespace analyzeroad;
using namespace instrumentroad;

namespace {

const QString kReader = QStringLiteral("QUORIN-6 (TZ-6)");
const QString kFolder = QStringLiteral("/G7 Grey Ramps");
// The tone steps of both ramps on the shipped chart.
const QVector<double> kSteps = {2, 4, 6, 8, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};

// Stands in for the PDF viewer.
class Viewer : public QObject
{
    Q_OBJECT
public:
    Viewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Viewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

using tr015::aimLightness;
using tr015::weight;

// One ramp step as worked out here: its tone value, ∆L* and the weighted differences.
struct Step
{
    double tone = 0;
    double deltaL = 0;
    double weightedL = 0;
    double weightedCh = 0;
    double a = 0;
    double b = 0;
};

struct Expected
{
    QVector<Step> grey;
    QVector<Step> black;
};

double average(const QVector<Step> &steps, double Step::*value)
{
    double sum = 0;
    for (const Step &s : steps)
        sum += s.*value;
    return steps.isEmpty() ? -1 : sum / steps.size();
}

double largest(const QVector<Step> &steps, double Step::*value)
{
    double m = -1;
    for (const Step &s : steps)
        m = std::max(m, s.*value);
    return m;
}

QVector<QPointF> curvePoints(QtCharts::QChart *chart, const QString &name)
{
    for (QtCharts::QAbstractSeries *s : chart->series()) {
        if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s); spline && spline->name() == name)
            return spline->pointsVector();
    }
    return {};
}

QString pointsText(const QVector<QPointF> &points)
{
    QStringList t;
    for (const QPointF &p : points)
        t << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return t.join(QLatin1Char(' '));
}

// The columns of a picture in which a curve of the colour is drawn.
int columnsWithColour(const QImage &image, const QColor &colour)
{
    int columns = 0;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < 24) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

} // namespace

class TestG7VerifyRoad : public QObject
{
    Q_OBJECT

    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSMainWindow> window;
    QPointer<CQSMeasureWindow> measure;
    QPointer<CQSVisualizeWindow> data;
    QString measurement;

    CQSDataCenter &dc() const { return *model->dataCenter; }

    QString statusText(int row) const
    {
        const auto *label = qobject_cast<QLabel *>(data->ui->analyseTableWidget->cellWidget(row, 5));
        return label ? label->text() : QString();
    }
    // The user's own copy of the shipped check under another name, its criteria on
    // `filter` asked of `patches` instead.
    void writeOwnSetting(const QString &name, const QByteArray &filter, const QByteArray &patches)
    {
        QFile shipped(dc().workingFolder + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/G7 Verify/G7 Grayscale.as"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("<Name>G7 Grayscale</Name>", "<Name>" + name.toUtf8() + "</Name>");
        const QByteArray from = "<FilterAttributes>" + filter + "</FilterAttributes>";
        QVERIFY(text.contains(from));
        text.replace(from, "<FilterAttributes>" + patches + "</FilterAttributes>");
        const QString folder = dc().workingFolder + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/G7 Verify");
        QVERIFY(QDir().mkpath(folder));
        QFile own(folder + QLatin1Char('/') + name + QStringLiteral(".as"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(text);
    }

    // The texts of a criterion's status column in the list view, as the person sees
    // them after pressing the List View tab and switching on the criteria columns.
    QStringList criterionColumnTexts(int criterion) const
    {
        QStringList texts;
        const int column = criterionStatusColumn(criterion);
        if (data->listTable->isColumnHidden(column))
            return {QStringLiteral("<hidden>")};
        const QAbstractItemModel *list = data->listTable->model();
        for (int r = 0; r < list->rowCount(); ++r) {
            if (data->listTable->isRowHidden(r))
                continue;
            const QModelIndex cell = list->index(r, column);
            texts << cell.data().toString()
                         + (cell.data(Qt::DecorationRole).isNull() ? QString() : QStringLiteral("<icon>"));
        }
        texts.removeDuplicates();
        return texts;
    }

    void showListWithCriteria()
    {
        QTabBar *tabs = data->ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCOMPARE(data->ui->mainTabwidget->currentIndex(), 1);
        // The header's menu: the group of the criteria status columns.
        QAction *criteria = data->listHeaderActions[28];
        QVERIFY(criteria);
        if (!criteria->isChecked())
            criteria->trigger();
        QVERIFY(criteria->isChecked());
    }

    // Chooses the folder and the setting in their lists; the choice runs the analysis.
    void chooseSetting(const QString &folder, const QString &file, BoxCatcher &boxes)
    {
        QVERIFY2(analyzeroad::chooseSetting(data, folder, file), qPrintable(file));
        QTRY_VERIFY2_WITH_TIMEOUT(data->analysisShown(), qPrintable(boxes.text), 60000);
    }

    // The ramps of the measurement with their aims, from the measured XYZ alone.
    Expected expected() const
    {
        Expected e;
        const QVector<float> device = dc().deviceValues.value(0);
        const QVector<float> xyz = dc().xyz.value(1);
        const int patches = dc().patchIds.value(0).size();
        QVector<cmsCIELab> lab(patches);
        for (int i = 0; i < patches; ++i) {
            const cmsCIEXYZ x{xyz.value(3 * i) / 100.0, xyz.value(3 * i + 1) / 100.0, xyz.value(3 * i + 2) / 100.0};
            cmsXYZ2Lab(cmsD50_XYZ(), &lab[i], &x);
        }
        auto find = [&](float c, float m, float y, float k) {
            for (int i = 0; i < patches; ++i)
                if (device.value(4 * i) == c && device.value(4 * i + 1) == m && device.value(4 * i + 2) == y
                    && device.value(4 * i + 3) == k)
                    return i;
            return -1;
        };
        const int paper = find(0, 0, 0, 0);
        const int blackSolid = find(0, 0, 0, 100);
        const int cmySolid = find(100, 100, 100, 0);
        if (paper < 0 || blackSolid < 0 || cmySolid < 0)
            return e;
        const cmsCIELab &p = lab[paper];
        for (int i = 0; i < patches; ++i) {
            const float *v = device.constData() + 4 * i;
            const cmsCIELab &m = lab[i];
            Step s;
            if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] > 0 && v[3] < 100) {
                s.tone = v[3];
                s.deltaL = m.L - aimLightness(s.tone, true, p.L, lab[blackSolid].L);
                s.weightedL = std::fabs(s.deltaL) * weight(s.tone);
                e.black << s;
            } else if (v[3] == 0 && v[0] > 0 && v[0] < 100 && v[1] == v[2] && v[1] < v[0]) {
                s.tone = v[0];
                s.deltaL = m.L - aimLightness(s.tone, false, p.L, lab[cmySolid].L);
                s.weightedL = std::fabs(s.deltaL) * weight(s.tone);
                // The grey's aim: the paper's a*b*, fading to neutral at the solid.
                const cmsCIELab aim{0, (1 - s.tone / 100) * p.a, (1 - s.tone / 100) * p.b};
                s.weightedCh = std::hypot(m.a - aim.a, m.b - aim.b) * weight(s.tone);
                s.a = m.a;
                s.b = m.b;
                e.grey << s;
            }
        }
        return e;
    }

    // LIN: the G7 Verify curves, one point per ramp step, each at its tone value. The
    // program's colorimetry integrates with its own D50 white, which differs from
    // Little CMS's in the third decimal of Z: a* and b* agree to a few hundredths.
    void verifyLinCurves(const Expected &e)
    {
        QCOMPARE(data->ui->LINSettingComboBox->currentData().toString(), QStringLiteral("G7 Verify"));
        const struct
        {
            QtCharts::QChart *chart;
            QString name;
            const QVector<Step> *steps;
            double Step::*value;
        } curves[] = {
            {data->linLeftChart, QStringLiteral("∆L* (CMY)"), &e.grey, &Step::deltaL},
            {data->linLeftChart, QStringLiteral("|w∆L*| (CMY)"), &e.grey, &Step::weightedL},
            {data->linLeftChart, QStringLiteral("∆L* (K)"), &e.black, &Step::deltaL},
            {data->linLeftChart, QStringLiteral("|w∆L*| (K)"), &e.black, &Step::weightedL},
            {data->linRightChart, QStringLiteral("|w∆Ch|"), &e.grey, &Step::weightedCh},
            {data->linRightChart, QStringLiteral("a*"), &e.grey, &Step::a},
            {data->linRightChart, QStringLiteral("b*"), &e.grey, &Step::b},
        };
        for (const auto &curve : curves) {
            const QVector<QPointF> shown = curvePoints(curve.chart, curve.name);
            QVector<QPointF> wanted;
            for (const Step &s : *curve.steps)
                wanted << QPointF(s.tone, s.*curve.value);
            bool same = shown.size() == wanted.size();
            for (int i = 0; same && i < shown.size(); ++i)
                same = std::fabs(shown[i].x() - wanted[i].x()) < 1e-4 && std::fabs(shown[i].y() - wanted[i].y()) <= 0.05;
            QVERIFY2(same, qPrintable(curve.name + QStringLiteral(": ") + pointsText(shown) + QStringLiteral(" worked out ")
                                      + pointsText(wanted)));
        }
    }

private slots:
    void initTestCase()
    {
        startAsANewcomer("tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        window = std::make_unique<CQSMainWindow>(model.get());
        window->show();
    }

    void cleanupTestCase()
    {
        if (data)
            data->close();
        if (measure)
            measure->close();
        if (model && model->measure)
            model->measure->ModuleCloseWindow(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        model.reset();
    }

    // The newcomer's Measure: the chart reader connected and handed over, the shipped
    // G7 chart chosen in the data list and fed to the reader by the person at it.
    void shippedChartIsMeasured()
    {
        QVERIFY(clickLauncherTool(window.get(), QStringLiteral("Measure")));
        measure = model->measure ? model->measure->measureWindow.data() : nullptr;
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, kReader));
        QVERIFY(calibrate(measure, kReader));
        QSignalSpy sheets(measure.data(), &CQSMeasureWindow::notifyFinishedForTZ6);
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        data = model->visualize ? model->visualize->window : nullptr;
        QVERIFY(data);
        const QString folder = data->measureDataFolder() + kFolder;
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
        QVERIFY(clickDataListEntry(data, folder));
        // The catalogue offers the chart for the connected reader.
        QCOMPARE(data->ui->layoutComboBox->currentText(), QStringLiteral("G7 Grey Ramps"));
        QCOMPARE(dc().patchIds.value(0).size(), 10 + 2 * kSteps.size());
        QVERIFY(QTest::qWaitFor([&] { return sheets.count() >= 1 && readerWaitsForPaper(); }, 60000));
        setPersonActive(false);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files).isEmpty(), 10000);
        measurement = folder + QLatin1Char('/') + QDir(folder).entryList({QStringLiteral("*.qn2")}, QDir::Files).first();
        QCOMPARE(measuredIn(measurement), 10 + 2 * kSteps.size());
    }

    // Right after the measurement, without opening its file again: Analyze pressed, the
    // G7 check chosen, then Report and Label pressed. Both name the reader that measured
    // and its serial, as they do once the file is opened.
    void reportRightAfterMeasuringNamesTheReader()
    {
        QVERIFY(data && !measurement.isEmpty());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils missing");
        const QString serial = dc().device.serial;
        QVERIFY(!serial.isEmpty());
        BoxCatcher boxes;
        QVERIFY(model->chartViewState && model->chartViewState->hasMeasurement());
        QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        const QString instrument = QStringLiteral("QUORIN-6 (TZ-6), Serial No. ") + serial;
        Viewer viewer;
        QTemporaryDir out;
        for (QPushButton *button : {data->ui->reportPushButton, data->ui->labelPushButton}) {
            const QString pdf = out.path() + QLatin1Char('/') + button->objectName() + QStringLiteral(".pdf");
            answerFileDialog(pdf);
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 30000);
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(60000));
            const QString page = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            QVERIFY2(page.contains(instrument), qPrintable(button->objectName() + QStringLiteral(": ") + page));
        }
        // Analyze pressed again leaves the tab, as the next check starts without it.
        QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        QTRY_VERIFY(!data->analyzeMode);
    }

    // The measurement opened and the LIN tool switched on, the Analyze tool left off:
    // G7 Verify chosen on the LIN tab runs the G7 check by itself and draws its curves
    // from the measurement.
    void g7VerifyOnLinAloneDrawsTheCurves()
    {
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        QVERIFY(clickDataListEntry(data, measurement));
        QVERIFY(model->chartViewState && model->chartViewState->hasMeasurement());
        QVERIFY(!data->analyzeMode);
        // The LIN tool switched on afresh (an earlier check left it on).
        if (data->ui->mainTabwidget->isTabEnabled(4))
            QVERIFY(clickToolBarAction(data, QStringLiteral("LIN")));
        QVERIFY(clickToolBarAction(data, QStringLiteral("LIN")));
        QCOMPARE(data->ui->mainTabwidget->currentIndex(), 4);
        QComboBox *setting = data->ui->LINSettingComboBox;
        const int verify = setting->findData(QStringLiteral("G7 Verify"));
        QVERIFY(verify >= 0);
        if (setting->currentIndex() != verify)
            analyzeroad::choose(setting, verify);
        QTRY_VERIFY2_WITH_TIMEOUT(data->analyzeMode && data->analysisShown(),
                                  qPrintable(boxes.text + data->statusLabel->text()), 60000);
        QCOMPARE(data->ui->mainTabwidget->currentIndex(), 4);
        verifyLinCurves(expected());
        if (QTest::currentTestFailed())
            return;
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_lin_alone.png"));
        // Both tools off again, as the next check starts without them.
        QVERIFY(clickToolBarAction(data, QStringLiteral("LIN")));
        QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        QTRY_VERIFY(!data->analyzeMode);
    }

    // The measurement opened, Analyze pressed and the shipped G7 check chosen: every
    // criterion is worked out from all ramp steps, the LIN tab draws every step and the
    // report shows the same curves.
    void g7CheckJudgesEveryRampStep()
    {
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        QVERIFY(clickDataListEntry(data, measurement));
        QVERIFY(model->chartViewState && model->chartViewState->hasMeasurement());
        QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        QVERIFY(data->analyzeMode);
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(data->statusLabel->text().isEmpty(), qPrintable(data->statusLabel->text()));

        const Expected e = expected();
        QCOMPARE(e.grey.size(), kSteps.size());
        QCOMPARE(e.black.size(), kSteps.size());
        const struct
        {
            const char *name;
            const char *notation;
            double value;
        } criteria[] = {
            {"Grey Balance CMY", "w∆Ch Avg", average(e.grey, &Step::weightedCh)},
            {"Grey Balance CMY", "w∆Ch Max", largest(e.grey, &Step::weightedCh)},
            {"Tonality CMY", "w∆L* Avg", average(e.grey, &Step::weightedL)},
            {"Tonality CMY", "w∆L* Max", largest(e.grey, &Step::weightedL)},
            {"Tonality K", "w∆L* Avg", average(e.black, &Step::weightedL)},
            {"Tonality K", "w∆L* Max", largest(e.black, &Step::weightedL)},
        };
        QCOMPARE(data->ui->analyseTableWidget->rowCount(), int(std::size(criteria)));
        for (const auto &c : criteria) {
            const int row = tableRow(data, QString::fromUtf8(c.name), QString::fromUtf8(c.notation));
            QVERIFY2(row >= 0, c.notation);
            const QString shown = tableText(data, row, 3);
            QVERIFY2(!shown.isEmpty() && std::fabs(shown.toDouble() - c.value) <= 0.011,
                     qPrintable(QStringLiteral("%1 %2: %3, worked out %4").arg(c.name, c.notation, shown).arg(c.value)));
            QVERIFY2(!statusText(row).contains(QLatin1String("no data")), c.name);
        }
        // The ramp's average differs from its largest step: more than one patch counts.
        QVERIFY(average(e.grey, &Step::weightedCh) < largest(e.grey, &Step::weightedCh));

        verifyLinCurves(e);
        if (QTest::currentTestFailed())
            return;

        // The report: its graphics block shows the LIN charts, whose pictures carry the
        // grey-balance curve across the ramp.
        Viewer viewer;
        QTemporaryDir out;
        const QString pdf = out.path() + QStringLiteral("/g7.pdf");
        answerFileDialog(pdf);
        QTest::mouseClick(data->ui->reportPushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 30000);
        const QString &html = model->report->html;
        QVERIFY(html.contains(QLatin1String("linearRightChart.png")));
        QVERIFY(html.contains(QLatin1String("linearLeftChart.png")));
        // Every criterion's row of the report carries the table's result.
        for (const auto &c : criteria) {
            const int row = tableRow(data, QString::fromUtf8(c.name), QString::fromUtf8(c.notation));
            const QString notation = QStringLiteral("<b>%1</b>").arg(QString::fromUtf8(c.notation).toHtmlEscaped());
            int at = -1;
            for (int from = html.indexOf(notation); from >= 0 && at < 0; from = html.indexOf(notation, from + 1)) {
                const int start = html.lastIndexOf(QLatin1String("<tr>"), from);
                if (html.mid(start, from - start).contains(QString::fromUtf8(c.name)))
                    at = from;
            }
            QVERIFY2(at >= 0, c.notation);
            const QString cells = html.mid(at, html.indexOf(QLatin1String("</tr>"), at) - at);
            QVERIFY2(cells.contains(QStringLiteral("<b>%1</b>").arg(tableText(data, row, 3))), qPrintable(cells));
        }
        QVERIFY(!html.contains(QLatin1String("no data")));
        const QImage right(dc().tempPath() + QStringLiteral("/linearRightChart.png"));
        QVERIFY(!right.isNull());
        // The curve runs from the 2 % step to the 95 % step: over nine tenths of the
        // plot's width (the chart's less its legend and axis, drawn to the picture's
        // size), not a lone point.
        const QSizeF chart = data->linRightChart->size();
        const double plot = data->linRightChart->plotArea().width() * right.width() / qMax(chart.width(), chart.height());
        QVERIFY2(columnsWithColour(right, QColor(180, 200, 0)) > plot * 0.8,
                 qPrintable(QStringLiteral("%1 of %2").arg(columnsWithColour(right, QColor(180, 200, 0))).arg(plot)));
        const QImage left(dc().tempPath() + QStringLiteral("/linearLeftChart.png"));
        const QSizeF leftChart = data->linLeftChart->size();
        const double leftPlot = data->linLeftChart->plotArea().width() * left.width() / qMax(leftChart.width(), leftChart.height());
        QVERIFY2(columnsWithColour(left, QColor(60, 60, 60)) > leftPlot * 0.8,
                 qPrintable(QStringLiteral("%1 of %2").arg(columnsWithColour(left, QColor(60, 60, 60))).arg(leftPlot)));
        data->ui->mainTabwidget->setCurrentIndex(4);
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_lin.png"));
        data->ui->mainTabwidget->setCurrentIndex(2);
    }

    // A criterion whose patches the chart does not hold has no result: the tab and the
    // report say "no data", never a class.
    void criterionWithoutPatchesHasNoData()
    {
        QVERIFY(data && data->analyzeMode);
        // The user's own copy of the shipped check, its black tonality asked of
        // two-colour blacks that the G7 chart does not print.
        writeOwnSetting(QStringLiteral("G7 Without K"), "Grey-k", "Bk-2c_KC");
        if (QTest::currentTestFailed())
            return;

        BoxCatcher boxes;
        data->fillAnalyzeSettingFolders();
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Without K.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        for (const char *notation : {"w∆L* Avg", "w∆L* Max"}) {
            const int row = tableRow(data, QStringLiteral("Tonality K"), QString::fromUtf8(notation));
            QVERIFY(row >= 0);
            QCOMPARE(tableText(data, row, 3), QString());
            QCOMPARE(statusText(row), QStringLiteral("no data"));
        }
        const int grey = tableRow(data, QStringLiteral("Grey Balance CMY"), QStringLiteral("w∆Ch Avg"));
        QVERIFY(grey >= 0 && !tableText(data, grey, 3).isEmpty());
        QVERIFY(statusText(grey) != QLatin1String("no data"));
        // The criteria judged pass (the best class); the check does not, with its black
        // tonality unjudged.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(dc().analysisRule.criteria.value(row).status, 1);
        QCOMPARE(data->ui->statusTextLabel->text(), QStringLiteral("no data"));
        QVERIFY(data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());

        // The list view says the same in the criteria's own status columns.
        showListWithCriteria();
        if (QTest::currentTestFailed())
            return;
        const QModelIndex cell = data->listTable->model()->index(0, criterionStatusColumn(5));
        data->listTable->horizontalScrollBar()->setValue(data->listTable->columnViewportPosition(cell.column())
                                                         + data->listTable->horizontalScrollBar()->value());
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_list_no_data.png"));
        for (int criterion = 0; criterion < 6; ++criterion) {
            const QStringList texts = criterionColumnTexts(criterion);
            const bool unjudged = tableText(data, criterion, 1) == QLatin1String("Tonality K");
            QVERIFY2(unjudged ? texts.contains(QStringLiteral("no data")) : !texts.join(' ').contains("no data"),
                     qPrintable(QString::number(criterion) + QStringLiteral(": ") + texts.join(QStringLiteral(" | "))));
            // No class picture, and no number that sorts it among the judged ones.
            if (unjudged)
                QVERIFY2(!texts.join(' ').contains(QStringLiteral("<icon>")), qPrintable(texts.join(QStringLiteral(" | "))));
        }
        data->ui->mainTabwidget->setCurrentIndex(2);

        Viewer viewer;
        QTemporaryDir out;
        const QString pdf = out.path() + QStringLiteral("/nodata.pdf");
        answerFileDialog(pdf);
        QTest::mouseClick(data->ui->reportPushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 30000);
        const QString &html = model->report->html;
        QCOMPARE(html.count(QStringLiteral("no data")), 3);
        // Two "no data" stand in the Tonality K rows and one as the overall result, none
        // with a status picture of its own.
        int criteriaRows = 0;
        for (int from = html.indexOf(QLatin1String("no data")); from >= 0;
             from = html.indexOf(QLatin1String("no data"), from + 1)) {
            const int row = html.lastIndexOf(QLatin1String("<tr>"), from);
            const QString cells = html.mid(row, html.indexOf(QLatin1String("</tr>"), from) - row);
            if (cells.contains(QLatin1String("Tonality K")))
                ++criteriaRows;
            QVERIFY2(!cells.contains(QLatin1String("<img")), qPrintable(cells));
        }
        QCOMPARE(criteriaRows, 2);
    }

    // A check none of whose criteria finds its patches judged nothing: no pass in the
    // tab, the Status dock, the list or the report.
    void checkOfUnjudgedCriteriaIsNoPass()
    {
        QVERIFY(data && data->analyzeMode);
        writeOwnSetting(QStringLiteral("G7 Nothing"), "G7Grey", "Bk-2c_KC");
        if (QTest::currentTestFailed())
            return;
        {
            // The black tonality's patches as well.
            const QString path = dc().workingFolder + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/G7 Verify/G7 Nothing.as");
            QFile own(path);
            QVERIFY(own.open(QIODevice::ReadOnly));
            QByteArray text = own.readAll();
            own.close();
            text.replace("<FilterAttributes>Grey-k</FilterAttributes>", "<FilterAttributes>Bk-2c_KC</FilterAttributes>");
            QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
            own.write(text);
        }
        BoxCatcher boxes;
        data->fillAnalyzeSettingFolders();
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Nothing.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(data->ui->analyseTableWidget->rowCount(), 6);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(statusText(row), QStringLiteral("no data"));
        QCOMPARE(data->ui->statusTextLabel->text(), QStringLiteral("no data"));
        QVERIFY(data->ui->statusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());

        showListWithCriteria();
        if (QTest::currentTestFailed())
            return;
        for (int criterion = 0; criterion < 6; ++criterion) {
            const QStringList texts = criterionColumnTexts(criterion);
            QVERIFY2(texts.contains(QStringLiteral("no data")) && !texts.join(' ').contains(QStringLiteral("<icon>")),
                     qPrintable(QString::number(criterion) + QStringLiteral(": ") + texts.join(QStringLiteral(" | "))));
        }
        data->ui->mainTabwidget->setCurrentIndex(2);

        Viewer viewer;
        QTemporaryDir out;
        const QString pdf = out.path() + QStringLiteral("/nothing.pdf");
        answerFileDialog(pdf);
        QTest::mouseClick(data->ui->reportPushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 30000);
        const QString &html = model->report->html;
        // Six criteria and the overall result, no class picture anywhere in the results.
        QCOMPARE(html.count(QStringLiteral("no data")), 7);
    }

    // The G7 check shown, then the chart's folder clicked in the data list: a chart
    // alone, which nobody judged. The verdict goes with the data it judged: none shows,
    // Report and Label are offered no more, and the writer itself writes no document of
    // the chart.
    void chartAloneShowsNoVerdict()
    {
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        QVERIFY(clickDataListEntry(data, measurement));
        if (!data->analyzeMode)
            QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!data->ui->statusTextLabel->text().isEmpty());
        QVERIFY(data->ui->reportPushButton->isEnabled() && data->ui->labelPushButton->isEnabled());

        QVERIFY(clickDataListEntry(data, data->measureDataFolder() + kFolder));
        QVERIFY(model->chartViewState && !model->chartViewState->hasMeasurement());
        QVERIFY(!data->analysisShown());
        QCOMPARE(data->ui->statusTextLabel->text(), QString());
        QVERIFY(data->ui->statusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(data->ui->analyseTableWidget->rowCount(), 0);
        QVERIFY(!data->ui->reportPushButton->isEnabled());
        QVERIFY(!data->ui->labelPushButton->isEnabled());
        // Pressed all the same: nothing is asked, nothing written, nothing said saved.
        QTemporaryDir out;
        for (QPushButton *button : {data->ui->reportPushButton, data->ui->labelPushButton})
            QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        const QString pdf = out.path() + QStringLiteral("/chart.pdf");
        QCOMPARE(model->report->writeReport(pdf, data), int(CQSReport::NotJudged));
        QCOMPARE(model->report->writeLabel(pdf, data), int(CQSReport::NotJudged));
        QVERIFY(QDir(out.path()).isEmpty());
        QVERIFY2(!data->statusLabel->text().contains(QLatin1String("saved")), qPrintable(data->statusLabel->text()));
    }

    // The G7 check shown, then a measurement file clicked in the data list that cannot
    // be read (a package cut short, bytes that are no package): its pages stay empty,
    // and the verdict of the data before goes with it, as after a folder. The status
    // line names the file and why, in the language the program speaks.
    void unreadableFileShowsNoVerdict_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("damage");
        for (const char *language : {"en", "de", "jp"})
            for (const char *damage : {"cut short", "garbage"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(damage), QLatin1String(language))))
                    << QString::fromLatin1(language) << QString::fromLatin1(damage);
    }
    void unreadableFileShowsNoVerdict()
    {
        QFETCH(QString, language);
        QFETCH(QString, damage);
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        QVERIFY(clickDataListEntry(data, measurement));
        if (!data->analyzeMode)
            QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(data->ui->reportPushButton->isEnabled() && data->ui->labelPushButton->isEnabled());

        const QString broken = data->measureDataFolder() + kFolder + QStringLiteral("/G7 Grey Ramps_broken_00001.qn2");
        {
            QFile whole(measurement);
            QVERIFY(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damage == QLatin1String("cut short") ? bytes.left(bytes.size() / 2)
                                                            : QByteArray("\x13\x07 no package at all \xff\xfe"));
        }
        UseLanguage speaking;
        QVERIFY(speaking.use(model.get(), language));
        const bool clicked = clickDataListEntry(data, broken);
        const QString said = data->statusLabel->text();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_unreadable_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".png"));
        const QString reason = CQSVisualizeWindow::tr("\"%1\" cannot be opened: the file is damaged or cut short (error %2).");
        (void)speaking.use(model.get(), QStringLiteral("en"));
        QFile::remove(broken);
        QVERIFY(clicked);
        QVERIFY(model->chartViewState && !model->chartViewState->hasMeasurement());
        QVERIFY(!data->analysisShown());
        QCOMPARE(data->ui->statusTextLabel->text(), QString());
        QCOMPARE(data->ui->analyseTableWidget->rowCount(), 0);
        QVERIFY(data->ui->statusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!data->ui->reportPushButton->isEnabled());
        QVERIFY(!data->ui->labelPushButton->isEnabled());
        if (language != QLatin1String("en"))
            QVERIFY2(reason != CQSVisualizeWindow::tr("\"%1\" cannot be opened: the file is damaged or cut short (error %2)."),
                     qPrintable(reason));
        // The reason with the file's name and the engine's code in their places.
        QString pattern = QRegularExpression::escape(reason);
        pattern.replace(QRegularExpression::escape(QStringLiteral("%1")), QRegularExpression::escape(QFileInfo(broken).fileName()))
            .replace(QRegularExpression::escape(QStringLiteral("%2")), QStringLiteral("\\d+"));
        const QRegularExpression expected(QStringLiteral("^") + pattern + QStringLiteral("$"));
        QVERIFY2(expected.match(said).hasMatch(), qPrintable(said + QStringLiteral(" | ") + reason));
    }

    // Automatic Calculation unticked by the person, then a measurement opened: the box
    // stays as the person left it, and the data is judged when Calculate is pressed.
    void uncheckedAutomaticCalculationWaitsForCalculate()
    {
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        QVERIFY(clickDataListEntry(data, measurement));
        if (!data->analyzeMode)
            QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QCheckBox *automatic = data->ui->autoCalculateCheckBox;
        const auto click = [automatic] { QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2)); };
        if (automatic->isChecked())
            click();
        QVERIFY(!automatic->isChecked());

        // The chart's folder, then the measurement: each opening by a click.
        QVERIFY(clickDataListEntry(data, data->measureDataFolder() + kFolder));
        QVERIFY(clickDataListEntry(data, measurement));
        QVERIFY(model->chartViewState && model->chartViewState->hasMeasurement());
        QVERIFY(!automatic->isChecked());
        QVERIFY(!data->analysisShown());
        QCOMPARE(data->ui->analyseTableWidget->rowCount(), 0);
        QVERIFY(data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(!data->ui->reportPushButton->isEnabled());
        QVERIFY(data->ui->calculateAnalyzePushButton->isEnabled());
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_waits_for_calculate.png"));
        QTest::mouseClick(data->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(data->analysisShown(), qPrintable(boxes.text), 60000);
        QVERIFY(!automatic->isChecked());
        QVERIFY(data->ui->reportPushButton->isEnabled());
        click();
        QVERIFY(automatic->isChecked());
    }

    // G7 Verify chosen on the LIN tab says what it needs in every state the tab can be
    // in: a partial measurement opened while the G7 check is shown, a chart alone, a
    // chart without grey ramps.
    void g7VerifyOnLinSaysWhatItNeeds_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("said");
        QTest::newRow("partial measurement, G7 check shown")
            << "partial" << "G7 Verify needs a complete measurement: this one still has patches to measure.";
        QTest::newRow("chart alone, G7 check shown before")
            << "chart" << "G7 Verify needs a measurement: choose one in the data list.";
    }
    void g7VerifyOnLinSaysWhatItNeeds()
    {
        QFETCH(QString, opened);
        QFETCH(QString, said);
        QVERIFY(data && !measurement.isEmpty());
        BoxCatcher boxes;
        // The G7 check shown of the whole measurement.
        QVERIFY(clickDataListEntry(data, measurement));
        if (!data->analyzeMode)
            QVERIFY(clickToolBarAction(data, QStringLiteral("Analyze")));
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"), boxes);
        if (QTest::currentTestFailed())
            return;
        QString path = data->measureDataFolder() + kFolder;
        if (opened == QLatin1String("partial")) {
            // A run stopped before its last patch, beside the whole one.
            path += QStringLiteral("/G7 Grey Ramps_stopped_00001.qn2");
            const MeasurementDefinition whole = dc().measurement;
            MeasurementDefinition partial = whole;
            MeasurementSheet &sheet = partial.sheets.last();
            sheet.patches.last().setUnmeasured();
            --sheet.measuredCount;
            --partial.measuredCount;
            partial.measurementFinished = false;
            dc().measurement = partial;
            const int saved = dc().saveMeasurementFile(path, true);
            dc().measurement = whole;
            QCOMPARE(saved, 0);
        }
        QVERIFY(clickDataListEntry(data, path));
        if (opened == QLatin1String("partial")) {
            QVERIFY(model->chartViewState && model->chartViewState->hasMeasurement());
            QVERIFY(dc().firstUnmeasuredPatch() >= 0);
            // The check runs again on the data opened, and stays shown.
            QTRY_VERIFY_WITH_TIMEOUT(data->analysisShown(), 60000);
        }
        if (!data->ui->mainTabwidget->isTabEnabled(4))
            QVERIFY(clickToolBarAction(data, QStringLiteral("LIN")));
        data->ui->mainTabwidget->setCurrentIndex(4);
        QComboBox *setting = data->ui->LINSettingComboBox;
        const int verify = setting->findData(QStringLiteral("G7 Verify"));
        QVERIFY(verify >= 0);
        data->statusLabel->setText(QStringLiteral("Ready"));
        analyzeroad::choose(setting, verify);
        QCOMPARE(data->statusLabel->text(), said);
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        data->grab().save(QStringLiteral(QS_SCREENS_DIR "/g7verify_lin_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(',')) + QStringLiteral(".png"));
        data->ui->mainTabwidget->setCurrentIndex(2);
        if (opened == QLatin1String("partial"))
            QVERIFY(QFile::remove(path));
    }

    // The catalogue names the chart in the language the program speaks.
    void chartNameIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << "en" << QStringLiteral("G7 Grey Ramps");
        QTest::newRow("de") << "de" << QStringLiteral("G7-Graukeile");
        QTest::newRow("jp") << "jp" << QStringLiteral("G7 グレーランプ");
    }
    void chartNameIsTranslated()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        QVERIFY(data);
        const QString before = model->language;
        model->language = language;
        // The measurement first, so that choosing the folder opens its catalogue anew.
        const bool opened = clickDataListEntry(data, measurement)
                            && clickDataListEntry(data, data->measureDataFolder() + kFolder);
        const QString shown = data->ui->layoutComboBox->currentText();
        model->language = before;
        QVERIFY(opened);
        QCOMPARE(shown, name);
    }
};

QTEST_MAIN(TestG7VerifyRoad)
#include "tst_g7verifyroad.moc"
