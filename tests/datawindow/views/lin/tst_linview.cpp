#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/profilebuildstate.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "../viewfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtTest>

#include <lcms2.h>

using namespace viewtest;

namespace {

// A CMYK device link of per-channel curves y = x^gamma, the shape of a correction link.
bool writeCurveLink(const QString &file, double gamma)
{
    const int channels = 4;
    QVector<cmsToneCurve *> curves;
    QVector<cmsToneCurve *> identity;
    for (int c = 0; c < channels; ++c) {
        curves.append(cmsBuildGamma(nullptr, gamma));
        identity.append(cmsBuildGamma(nullptr, 1.0));
    }
    QVector<cmsUInt16Number> grid;
    for (int node = 0; node < (1 << channels); ++node)
        for (int c = 0; c < channels; ++c)
            grid.append((node >> (channels - 1 - c)) & 1 ? 0xffff : 0);
    cmsPipeline *lut = cmsPipelineAlloc(nullptr, channels, channels);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, channels, curves.data()));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, channels, channels, grid.data()));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, channels, identity.data()));
    for (int c = 0; c < channels; ++c) {
        cmsFreeToneCurve(curves[c]);
        cmsFreeToneCurve(identity[c]);
    }
    cmsHPROFILE link = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(link, 2.1);
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, cmsSigCmykData);
    cmsSetPCS(link, cmsSigCmykData);
    const bool written = cmsWriteTag(link, cmsSigAToB0Tag, lut);
    cmsPipelineFree(lut);
    const bool saved = written && cmsSaveProfileToFile(link, QFile::encodeName(file).constData());
    cmsCloseProfile(link);
    return saved;
}

// Stands for the profiler's windowless build: writes a curve link, or fails.
struct FakeBuild : ProfileBuildState
{
    QVector<QPair<QString, QString>> parameters;
    QStringList sources;
    QString setting;
    double gamma = 0.8;
    bool fail = false;
    int builds = 0;
    void setExtraParameters(const QVector<QPair<QString, QString>> &p) override { parameters = p; }
    int buildProfileWindowless(const QString &s, const QString &source, const QString &fileName,
                               const QString &location) override
    {
        ++builds;
        setting = s;
        sources << source;
        const QString out = location + '/' + fileName;
        QFile::remove(out);
        if (fail || !QFile::exists(source))
            return 2;
        return writeCurveLink(out, gamma) ? 0 : 2;
    }
    int runWorkflowProfilingStep() override { return 0; }
};

struct Lin : Opened
{
    FakeBuild build;
    explicit Lin(int measured = 20) : Opened(measured)
    {
        setProfileBuildState(&f.model, &build);
        f.model.commandLineMode = true;
    }
    ~Lin() { setProfileBuildState(&f.model, nullptr); }
    Ui::VisualizeWindow *ui() const { return window->ui; }
    void showTab()
    {
        window->resize(1900, 900);
        window->show();
        ui()->mainTabwidget->setTabEnabled(4, true);
        ui()->mainTabwidget->setCurrentIndex(4);
    }
    void choose(const QString &key)
    {
        const int i = ui()->LINSettingComboBox->findData(key);
        ui()->LINSettingComboBox->setCurrentIndex(i);
        window->LINSettingComboBoxActivated(i);
    }
    int curveCount(QtCharts::QChart *chart) const
    {
        int n = 0;
        for (QtCharts::QAbstractSeries *s : chart->series())
            n += qobject_cast<QtCharts::QSplineSeries *>(s) != nullptr;
        return n;
    }
};

// Answers save dialogs with a file name and confirms the overwrite question, as long as
// the owner lives.
void answerSaveDialog(QObject *owner, const QString &file)
{
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [file] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    timer->start(20);
}

} // namespace

class TestLinView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }

    void tviAims_data()
    {
        QTest::addColumn<int>("curve");
        QTest::addColumn<QString>("at50");
        QTest::newRow("A") << 0 << "16.0";
        QTest::newRow("B") << 1 << "19.0";
        QTest::newRow("C") << 2 << "22.0";
        QTest::newRow("D") << 3 << "25.0";
        QTest::newRow("E") << 4 << "28.0";
        QTest::newRow("Linear") << 5 << "0.0";
        QTest::newRow("no target") << -1 << "";
        QTest::newRow("past the table") << 6 << "";
    }
    void tviAims()
    {
        QFETCH(int, curve);
        QFETCH(QString, at50);
        QCOMPARE(CQSVisualizeWindow::tviAimText(50, curve), at50);
    }

    // The G7 analysis' arrays (one value per patch index) drawn as tonality and grey
    // balance curves of the listed patches.
    void g7VerifyCurves()
    {
        Lin l;
        QVERIFY(l.window);
        CQSDataCenter *dc = l.f.model.dataCenter;
        ViewArrays &v = dc->viewArrays;
        v.calculatedValues1 = {0, 30, 0, 0, 60};  // cyan tone value
        v.calculatedValues2 = {0, 0, 0, 50, 100}; // black tone value
        v.calculatedValues3 = {0, 1.5f, 2, 2.5f, 3};
        v.deltaAb = {0, 0.5f, 0, 0, 0.7f};
        v.deltaL = {0, -1, 0, 0.8f, 1.2f};
        // Patch 2 has no tone value inside the ramp, 19 and -1 lie beyond the arrays.
        v.filteredPatches = {1, 2, 3, 4, 19, -1};
        l.showTab();
        // Outside the Analyze tab's mode only the frame is drawn.
        l.choose(QStringLiteral("G7 Verify"));
        QCOMPARE(l.curveCount(l.window->linLeftChart), 0);
        l.window->analyzeMode = true;
        l.choose(QStringLiteral("G7 Verify"));
        QVector<QtCharts::QSplineSeries *> left, right;
        for (QtCharts::QAbstractSeries *s : l.window->linLeftChart->series())
            if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s))
                left << spline;
        for (QtCharts::QAbstractSeries *s : l.window->linRightChart->series())
            if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s))
                right << spline;
        QCOMPARE(left.size(), 4);
        QCOMPARE(right.size(), 3);
        QCOMPARE(left[0]->name(), QStringLiteral("∆L* (CMY)"));
        QCOMPARE(left[0]->pointsVector(), (QVector<QPointF>{{30, -1}, {60, 1.2f}}));
        QCOMPARE(left[1]->name(), QStringLiteral("|w∆L*|     "));
        QCOMPARE(left[1]->pen().width(), 3);
        QCOMPARE(left[1]->pointsVector(), (QVector<QPointF>{{30, 1.5}, {60, 3}}));
        // Black: only the 50 % patch (100 % is no ramp step).
        QCOMPARE(left[2]->pointsVector(), (QVector<QPointF>{{50, 0.8f}}));
        QCOMPARE(left[3]->pointsVector(), (QVector<QPointF>{{50, 2.5}}));
        QCOMPARE(left[3]->pen().color(), QColor(60, 60, 60));
        QCOMPARE(right[0]->name(), QStringLiteral("|w∆Ch|"));
        QCOMPARE(right[0]->pointsVector(), (QVector<QPointF>{{30, 0.5f}, {60, 0.7f}}));
        QCOMPARE(right[1]->pointsVector().first(), QPointF(30, dc->lab[1][1 * 3 + 1]));
        QCOMPARE(right[2]->pointsVector().last(), QPointF(60, dc->lab[1][4 * 3 + 2]));
        QVERIFY(l.window->linLeftChart->legend()->isVisible());
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QTest::qWait(100);
        QVERIFY(l.window->grab().save(QStringLiteral(QS_SCREENS_DIR "/lin_g7verify.png")));
    }

    void settingsShowTheirRows()
    {
        Lin l;
        QVERIFY(l.window);
        l.showTab();
        l.choose(QStringLiteral("ISO TVI Linearization"));
        QCOMPARE(l.ui()->targetLINComboBox->count(), 6);
        QCOMPARE(l.ui()->targetLINComboBox->itemData(5).toString(), QStringLiteral("Linear"));
        QVERIFY(l.ui()->inkLimitFrame->isVisible());
        QVERIFY(!l.ui()->smoothingSpinBox->isVisible());
        l.choose(QStringLiteral("G7 Linearization"));
        QVERIFY(l.ui()->smoothingSpinBox->isVisible());
        l.choose(QStringLiteral("G7 Verify"));
        QVERIFY(!l.ui()->inkLimitFrame->isVisible());
        QVERIFY(!l.ui()->calculateLINPushButton->isVisible());
        // Reference line at 0 and the +-3 band on each chart.
        QCOMPARE(l.window->linLeftChart->series().size(), 3);
        QCOMPARE(l.window->linRightChart->series().size(), 3);
        QCOMPARE(l.window->linLeftChart->title(), QStringLiteral("Tonality K/CMY"));
        l.choose(QStringLiteral("please select"));
        QVERIFY(!l.ui()->targetVLayoutWidget->isVisible());
        QVERIFY(!l.ui()->inkLimitCheckBox->isChecked());
        QVERIFY(l.window->linLeftChart->series().isEmpty());
        QVERIFY(l.window->linRightChart->series().isEmpty());
        // "auto" locks Calculate.
        QTest::mouseClick(l.ui()->autoLINCheckBox, Qt::LeftButton);
        QVERIFY(!l.ui()->calculateLINPushButton->isEnabled());
    }

    // Calculate builds from a text in the private temporary folder, draws the curves and
    // leaves a user's text file of the measurement's name alone.
    void calculateDrawsCurves()
    {
        Lin l;
        QVERIFY(l.window);
        const QString userText = l.f.path(QStringLiteral("List_0001.txt"));
        {
            QFile f(userText);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("mine");
        }
        l.showTab();
        l.choose(QStringLiteral("ISO TVI Linearization"));
        l.ui()->targetLINComboBox->setCurrentIndex(0);
        l.ui()->inkLimitCheckBox->setChecked(true);
        QTest::mouseClick(l.ui()->calculateLINPushButton, Qt::LeftButton);
        QCOMPARE(l.build.builds, 1);
        QVERIFY(l.build.setting.endsWith(QLatin1String("/ISOTVILin - CMYK.pso")));
        const QString temp = l.f.model.dataCenter->tempPath();
        QCOMPARE(l.build.sources.value(0), temp + QStringLiteral("/List_0001.txt"));
        QFile user(userText);
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll(), QByteArray("mine"));

        const QString tviA = QStringLiteral("0 0 5 3.3 10 6.1 20 10.5 30 13.5 40 15.3 50 16.0 60 15.6 70 14.0 "
                                            "80 11.0 90 6.5 95 3.5 100 0");
        QVector<QPair<QString, QString>> expected{{QStringLiteral("InkLimitChannel"), QStringLiteral("0")}};
        for (int c = 0; c < 4; ++c)
            expected.append({QStringLiteral("LinearizationTVIChannel%1").arg(c), tviA});
        QCOMPARE(l.build.parameters, expected);

        QCOMPARE(l.curveCount(l.window->linLeftChart), 4);
        QCOMPARE(l.curveCount(l.window->linRightChart), 4);
        // y = x^0.8 at 100 % is 100: the limit label shows it truncated.
        QCOMPARE(l.window->inkLimitValues.size(), 4);
        QVERIFY(l.window->inkLimitValues[0] >= 99);
        QCOMPARE(l.ui()->PC1colorLabel->text(), QStringLiteral(" %1%").arg(l.window->inkLimitValues[0]));
        QVERIFY(QFile::exists(temp + QStringLiteral("/ISO TVI Correction.csv")));

        // A second calculation of another kind replaces every pair of the first.
        l.choose(QStringLiteral("SCTV Linearization"));
        l.ui()->inkLimitCheckBox->setChecked(false);
        QTest::mouseClick(l.ui()->calculateLINPushButton, Qt::LeftButton);
        QCOMPARE(l.build.parameters,
                 (QVector<QPair<QString, QString>>{{QStringLiteral("LinearizationType"), QStringLiteral("SCTV")}}));
        QVERIFY(l.build.setting.endsWith(QLatin1String("/G7Lin - CMYK.pso")));
        QVERIFY(QFile::exists(temp + QStringLiteral("/G7 Correction.icc")));

        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        l.ui()->mainTabwidget->setTabEnabled(4, true);
        l.ui()->mainTabwidget->setCurrentIndex(4);
        l.window->resize(1900, 900);
        QTest::qWait(50);
        QVERIFY(l.window->grab().save(QStringLiteral(QS_SCREENS_DIR "/lin_after_calculation.png")));
        l.window->exportLINChartImages();
        QCOMPARE(QImage(temp + QStringLiteral("/linearLeftChart.png")).size(), QSize(1000, 1000));
    }

    // A failed build keeps the curves of the last good one; no target refuses ISO TVI.
    void failuresKeepCurves()
    {
        Lin l;
        QVERIFY(l.window);
        l.choose(QStringLiteral("G7 Linearization"));
        l.window->calculateLINButtonPressed();
        const QVector<float> good = l.f.model.dataCenter->viewArrays.curveOutput1;
        QCOMPARE(good.size(), 44);

        l.build.fail = true;
        l.build.gamma = 2.0;
        l.window->calculateLINButtonPressed();
        QVERIFY(l.ui()->mainStatusbar->currentMessage().startsWith(QLatin1String("Profiling error")));
        QCOMPARE(l.f.model.dataCenter->viewArrays.curveOutput1, good);
        QCOMPARE(l.curveCount(l.window->linLeftChart), 4);

        l.build.fail = false;
        l.choose(QStringLiteral("ISO TVI Linearization"));
        l.ui()->targetLINComboBox->clear();
        const int builds = l.build.builds;
        l.window->calculateLINButtonPressed();
        QCOMPARE(l.build.builds, builds);
        QCOMPARE(l.f.model.dataCenter->viewArrays.curveOutput1, good);
    }

    void suffixAndCompleteness_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("measured");
        QTest::addColumn<QString>("message");
        QTest::newRow("suffix inside the name") << "ramp.mdl.txt" << 20 << "No Measurement file has been selected.";
        QTest::newRow("chart") << "List.cdx" << 20 << "No Measurement file has been selected.";
        QTest::newRow("incomplete") << "List_0001.mdl" << 19 << "The Measurement is not complete.";
    }
    void suffixAndCompleteness()
    {
        QFETCH(QString, path);
        QFETCH(int, measured);
        QFETCH(QString, message);
        Lin l(measured);
        QVERIFY(l.window);
        if (measured == 20)
            l.window->currentPath = l.f.path(path);
        l.choose(QStringLiteral("G7 Linearization"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        l.window->calculateLINButtonPressed();
        QCOMPARE(l.build.builds, 0);
    }

    // Save copies through a temporary file: a failed copy keeps the user's file, and the
    // CSV lands beside the profile under the same base name.
    void saveCopies()
    {
        Lin l;
        QVERIFY(l.window);
        l.choose(QStringLiteral("ISO TVI Linearization"));
        const QString target = l.f.path(QStringLiteral("out.icc"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier");
        }
        QFile::remove(l.f.model.dataCenter->tempPath() + QStringLiteral("/ISO TVI Correction.icc"));
        answerSaveDialog(l.window, target);
        l.window->saveLINButtonPressed();
        QCOMPARE(l.ui()->mainStatusbar->currentMessage(), QStringLiteral("Profiling OK but failed to copy file"));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier"));
        kept.close();

        l.window->calculateLINButtonPressed();
        l.ui()->outputFormatComboBox->setCurrentIndex(1);
        l.window->saveLINButtonPressed();
        QCOMPARE(l.ui()->mainStatusbar->currentMessage(), QStringLiteral("Profiling OK and file copied Successfully"));
        QVERIFY(QFileInfo(target).size() > 100);
        QVERIFY(QFile::exists(l.f.path(QStringLiteral("out.csv"))));
    }
};

QTEST_MAIN(TestLinView)
#include "tst_linview.moc"
