/*
 * Drives the data window's LIN tab through its real widgets and checks the curves it draws, the
 * parameters it hands to a profile build and the files it saves. Lin opens a window and registers
 * a FakeBuild with the model, so a calculation ends in writeCurveLink(), which writes a known
 * gamma curve where the window asked for it. The G7 Verify curves are tested twice: from view
 * arrays filled by hand, and from a run of the Analyze tab compared with the tr015 aims. Dialogs
 * block their caller, so their answers are set up before the call that opens them.
 */
#include "colour/cqsanalyze.h"
#include "../../../settle.h"
#include "../../support/analyzeroad.h"
#include "../../support/tr015.h"
#include "../../dialoganswers.h"
#include "../viewfixture.h"
#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/profilebuildstate.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QSplineSeries>
#include <QtTest>

#include <lcms2.h>

#include <cmath>

using namespace viewtest;

namespace {

// A CMYK device link of per-channel curves y = x^gamma, the shape of a correction link.
bool writeCurveLink(const QString &file, double gamma)
{
    // Builds the pipeline as curves, grid, curves, because that is the shape of the 16-bit table
    // in which a version 2 profile stores this tag. Only the first set of curves changes anything;
    // the grid and the second set pass values through.
    const int channels = 4;
    QVector<cmsToneCurve *> curves;
    QVector<cmsToneCurve *> identity;
    for (int c = 0; c < channels; ++c) {
        // With gamma 0.8 an input of 50 % becomes 0.5^0.8, about 57.4 %, while 0 and 100 % stay
        // where they are.
        curves.append(cmsBuildGamma(nullptr, gamma));
        identity.append(cmsBuildGamma(nullptr, 1.0));
    }
    // An identity grid with two points per channel: 16 nodes of four outputs, 64 numbers in all.
    // Interpolating between these corners gives the input back.
    QVector<cmsUInt16Number> grid;
    // The first channel varies slowest, as Little CMS expects of a grid. Node 8 is 1000 in binary
    // and gets (0xffff, 0, 0, 0), full on channel 0; node 5 is 0101 and gets full values on
    // channels 1 and 3.
    for (int node = 0; node < (1 << channels); ++node)
        for (int c = 0; c < channels; ++c)
            grid.append((node >> (channels - 1 - c)) & 1 ? 0xffff : 0);
    cmsPipeline *lut = cmsPipelineAlloc(nullptr, channels, channels);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, channels, curves.data()));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bit(nullptr, 2, channels, channels, grid.data()));
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, channels, identity.data()));
    // The curve stages hold copies, so the curves built above still belong to this function and
    // are freed here. The stages themselves go with the pipeline.
    for (int c = 0; c < channels; ++c) {
        cmsFreeToneCurve(curves[c]);
        cmsFreeToneCurve(identity[c]);
    }
    cmsHPROFILE link = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(link, 2.1);
    // In a device link the field for the connection space names the output's colour space, which
    // is why CMYK is set on both sides.
    cmsSetDeviceClass(link, cmsSigLinkClass);
    cmsSetColorSpace(link, cmsSigCmykData);
    cmsSetPCS(link, cmsSigCmykData);
    // The profile keeps its own copy of the pipeline, so the pipeline can be freed whether or not
    // the tag was accepted. A refused tag skips the saving, yet the profile is closed on either
    // path.
    const bool written = cmsWriteTag(link, cmsSigAToB0Tag, lut);
    cmsPipelineFree(lut);
    const bool saved = written && cmsSaveProfileToFile(link, QFile::encodeName(file).constData());
    cmsCloseProfile(link);
    return saved;
}

// Stands for the profiler's windowless build: writes a curve link, or fails.
struct FakeBuild : ProfileBuildState
{
    // What the window asked for, for the tests to read back. Parameters and setting hold the
    // latest request only, as a new one replaces them; sources grows by one entry per build, so
    // its first entry belongs to the first calculation.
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
        // Counted before anything can fail. A test can thus tell a build that failed (the count
        // rises) from a calculation the window refused to start (it does not).
        ++builds;
        setting = s;
        sources << source;
        const QString out = location + '/' + fileName;
        // The earlier output goes first, even when the build is about to fail, so that a failed
        // build leaves no old profile that could pass for its result.
        QFile::remove(out);
        // A missing source counts as a failure too: the window has to have written its text before
        // it calls the build.
        if (fail || !QFile::exists(source))
            return 2;
        return writeCurveLink(out, gamma) ? 0 : 2;
    }
    StepOutcome runWorkflowProfilingStep() override { return StepOutcome::Done; }
};

// An open window whose calculations end in the FakeBuild. The number of measured patches is handed
// on to Opened; 20 is a complete measurement, 19 the incomplete one of suffixAndCompleteness().
struct Lin : Opened
{
    FakeBuild build;
    explicit Lin(int measured = 20) : Opened(measured)
    {
        setProfileBuildState(&f.model, &build);
        f.model.commandLineMode = true;
    }
    // The build is a member and the model sits in the base, so the build is destroyed first.
    // Taking it out here keeps the model from holding a pointer to a dead object while the base is
    // torn down.
    ~Lin() { setProfileBuildState(&f.model, nullptr); }
    Ui::VisualizeWindow *ui() const { return window->ui; }
    void showTab()
    {
        window->resize(1900, 900);
        window->show();
        // The LIN page is tab 4. It is enabled by hand because no analysis has run;
        // g7VerifyCurvesFromTheAnalyzeTab() checks that a real run enables it.
        ui()->mainTabwidget->setTabEnabled(4, true);
        ui()->mainTabwidget->setCurrentIndex(4);
    }
    void choose(const QString &key)
    {
        // Looks for the item's data and not its shown text, which may be translated.
        // setCurrentIndex() does not emit activated(), the signal of a choice made by a person, so
        // the window's handler is called directly afterwards.
        const int i = ui()->LINSettingComboBox->findData(key);
        ui()->LINSettingComboBox->setCurrentIndex(i);
        window->LINSettingComboBoxActivated(i);
    }
    int curveCount(QtCharts::QChart *chart) const
    {
        // Counts the splines alone. The reference line and the band of the chart's frame are
        // series of another kind, so a chart that shows only its frame counts as 0.
        int n = 0;
        for (QtCharts::QAbstractSeries *s : chart->series())
            n += qobject_cast<QtCharts::QSplineSeries *>(s) != nullptr;
        return n;
    }
};

// Answers save dialogs with a file name and confirms the overwrite question, as long as
// the owner lives.
// The name field ignores selectFile() while it has the focus, which it may get only
// after the first answer on a slow machine: a dialog still open a moment after its
// answer is answered again, with the name also typed into the field.
void answerSaveDialog(QObject *owner, const QString &file)
{
    // The timer belongs to the owner and ends with it. It has to be started before the dialog
    // opens: the dialog blocks its caller, but its own event loop keeps the timer running.
    auto *timer = new QTimer(owner);
    QObject::connect(timer, &QTimer::timeout, [file] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // A box with a Yes button is answered with Yes; one without, such as a plain message,
            // is merely closed.
            box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            // A new dialog lacks this property, so it is answered at the first tick. After that
            // the ticks, 20 ms apart, pass by until 200 ms are over, and only then is a dialog
            // that is still open answered again.
            const QVariant answered = dialog->property("answeredAt");
            if (answered.isValid() && now - answered.toLongLong() < 200)
                return;
            dialog->setProperty("answeredAt", now);
            dialog->selectFile(file);
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(file);
            // accept() is protected in QFileDialog, hence the call by name. It is queued because
            // it may open the overwrite question and wait there: run from inside this handler, it
            // would keep the timer from firing again to answer that question.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    timer->start(20);
}


// A G7 check chart as a person measures it: paper, the black ramp, CMY greys on the
// grey balance of CGATS TR 015 (magenta and yellow at g(C), to 1/100 %) and the CMY
// solid, each with the L*a*b* the "print" gave.
struct G7Patch
{
    // Device values in percent, then the measured L*a*b*. The grey flag becomes the patch
    // attribute "G7Grey" and marks the three tints only; the CMY solid is not flagged, though its
    // three inks are equal.
    float cmyk[4];
    double lab[3];
    bool grey;
};
// The positions matter: the test takes the paper from entry 0, the black solid from entry 4 and
// the CMY solid from entry 8. An entry put in between would shift the aims without any error from
// the compiler.
const G7Patch kG7Patches[] = {
    {{0, 0, 0, 0}, {95, 1, -3}, false},          {{0, 0, 0, 25}, {76, 1.2, -2}, false},
    {{0, 0, 0, 50}, {56, 0.5, -1}, false},       {{0, 0, 0, 75}, {38, 0.4, 0.2}, false},
    {{0, 0, 0, 100}, {18, 0.5, 0.5}, false},     {{25, 18.88f, 18.88f, 0}, {77.5, 1.5, -0.5}, true},
    {{50, 40, 40, 0}, {58, -0.5, 2}, true},      {{75, 66.12f, 66.12f, 0}, {40, 1.4, 1.5}, true},
    {{100, 100, 100, 0}, {22, 1, 1}, false},
};
const int kG7Count = int(sizeof(kG7Patches) / sizeof(kG7Patches[0]));

QVector<QPointF> points(QtCharts::QChart *chart, const QString &name)
{
    // Returns the first spline of that name. A missing curve gives an empty list, which then fails
    // the comparison by its size and is reported under the curve's name.
    for (QtCharts::QAbstractSeries *s : chart->series()) {
        if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(s); spline && spline->name() == name)
            return spline->pointsVector();
    }
    return {};
}

} // namespace

class TestLinView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }

    void tviAims_data()
    {
        // The index runs from 0 to 5 in the order of the target list, whose entry 5 is "Linear".
        // The expected value is text with one decimal, and an index on either side of that range
        // gives an empty text, not a zero.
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

    // The curves join the steps of the chart's grey ramps by rising tone value, whatever
    // the list shows: a ramp step without G7 values draws no point, a tint standing alone
    // none at all; outside the Analyze tab's mode only the frame is drawn.
    void g7VerifyJoinsTheRampSteps()
    {
        Lin l;
        QVERIFY(l.window);
        CQSDataCenter *dc = l.f.model.dataCenter;
        QVector<float> &device = dc->deviceValues[0];
        // Device values lie in one flat list, four to a patch: patch 5 starts at 20, so its black
        // is element 23.
        auto set = [&](int p, float c, float m, float y, float k) {
            device[4 * p] = c;
            device[4 * p + 1] = m;
            device[4 * p + 2] = y;
            device[4 * p + 3] = k;
        };
        // A black ramp at patches 1 to 3, a cyan solid, three greys at 5 to 7, then a
        // black tint standing alone.
        set(1, 0, 0, 0, 30);
        set(2, 0, 0, 0, 60);
        set(3, 0, 0, 0, 10);
        set(4, 100, 0, 0, 0);
        set(5, 60, 45, 45, 0);
        set(6, 20, 12, 12, 0);
        set(7, 40, 27, 27, 0);
        set(8, 0, 0, 0, 50);
        set(9, 0, 100, 0, 0);
        ViewArrays &v = dc->viewArrays;
        // Not-a-number marks a patch without a value. Zero would not do, since it is a valid
        // difference and would draw a point.
        const float none = std::nanf("");
        v.calculatedValues1 = QVector<float>(20, none); // cyan tone value
        v.calculatedValues2 = QVector<float>(20, none); // black tone value
        v.calculatedValues3 = QVector<float>(20, none); // weighted ∆L*
        v.deltaAb = QVector<float>(20, none);
        // Unlike the arrays above, deltaL is indexed by a patch's position in matchingPatches and
        // not by the patch number. Both lists are emptied here and filled together below.
        v.deltaL.clear();
        l.window->matchingPatches.clear();
        // The analysis took the patches from the last to the first.
        for (int p = 19; p >= 0; --p) {
            // Patch p ends up at position 19 - p with the value p / 10. Patch 6 sits at position
            // 13 with 0.6, so code that used the patch number as index would read 1.3 and fail the
            // comparisons below.
            l.window->matchingPatches << p;
            v.deltaL << p / 10.0f;
        }
        // Patch 8, the black tint standing alone, gets values like the ramp steps. That no point
        // appears at 50 % is therefore due to its place in the chart and not to missing data.
        for (int p : {1, 2, 3, 8}) {
            v.calculatedValues2[p] = device[4 * p + 3];
            v.calculatedValues3[p] = p;
        }
        // Patch 7, the 40 % grey between these two, keeps its empty values. The grey curves must
        // run straight from 20 to 60 %.
        for (int p : {5, 6}) {
            v.calculatedValues1[p] = device[4 * p];
            v.calculatedValues3[p] = p;
            v.deltaAb[p] = p / 2.0f;
        }
        // Patch 7 lies outside the G7 arrays' values; the list shows other patches.
        v.filteredPatches = {0, 7, 8, 19};
        l.showTab();
        l.choose(QStringLiteral("G7 Verify"));
        // The window is not in the Analyze tab's mode yet, so the filled arrays draw nothing. The
        // setting is chosen again after the mode is switched on, because choosing is what draws
        // the charts.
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
        // Sorted by tone value, not by patch: patch 6 has 20 % cyan and 0.6, patch 5 has 60 % and
        // 0.5. The heights are float literals because the arrays hold floats, and 0.6f widened to
        // double is not the same number as 0.6.
        QCOMPARE(left[0]->pointsVector(), (QVector<QPointF>{{20, 0.6f}, {60, 0.5f}}));
        QCOMPARE(left[1]->name(), QStringLiteral("|w∆L*| (CMY)"));
        QCOMPARE(left[1]->pen().width(), 3);
        QCOMPARE(left[1]->pointsVector(), (QVector<QPointF>{{20, 6}, {60, 5}}));
        QCOMPARE(left[2]->name(), QStringLiteral("∆L* (K)"));
        // The black ramp lies in the chart as 30, 60, 10 %. In rising order that is patch 3 with
        // 0.3, patch 1 with 0.1 and patch 2 with 0.2.
        QCOMPARE(left[2]->pointsVector(), (QVector<QPointF>{{10, 0.3f}, {30, 0.1f}, {60, 0.2f}}));
        QCOMPARE(left[3]->pointsVector(), (QVector<QPointF>{{10, 3}, {30, 1}, {60, 2}}));
        QCOMPARE(left[3]->pen().color(), QColor(60, 60, 60));
        // The grey's weighted curve and the black's are named apart.
        QCOMPARE(left[3]->name(), QStringLiteral("|w∆L*| (K)"));
        QCOMPARE(right[0]->name(), QStringLiteral("|w∆Ch|"));
        QCOMPARE(right[0]->pointsVector(), (QVector<QPointF>{{20, 3}, {60, 2.5}}));
        // The a* and b* curves show the measured colour itself, not a difference. The L*a*b* list
        // holds three numbers per patch, so patch 6 has its a* at 6 * 3 + 1.
        QCOMPARE(right[1]->pointsVector().first(), QPointF(20, dc->lab[1][6 * 3 + 1]));
        QCOMPARE(right[2]->pointsVector().last(), QPointF(60, dc->lab[1][5 * 3 + 2]));
        QVERIFY(l.window->linLeftChart->legend()->isVisible());
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        settlePostedEvents();
        QVERIFY(l.window->grab().save(QStringLiteral(QS_SCREENS_DIR "/lin_g7verify.png")));
    }

    // The shipped G7 Verify setting run through the Analyze tab on a measured G7 chart:
    // the LIN tab's curves carry each grey's and each black tint's difference from its
    // TR 015 aim, computed here on its own from the measured paper and solids.
    void g7VerifyCurvesFromTheAnalyzeTab()
    {
        Fixture f;
        CQSDataCenter *dc = f.model.dataCenter;
        const QString shipped = f.model.resourcesPath + QStringLiteral("/System/Templates/Analyze/");
        const QString working = dc->workingFolder + QStringLiteral("/System/Templates/Analyze/");
        // The setting and the reference file it is used with are copied into the working folder
        // before the window is built. QFile::copy() does not overwrite, so a file already in that
        // place would fail the test here.
        for (const char *file : {"AnalyzeSettings/G7 Verify/G7 Grayscale.as", "ReferenceFile/G7 Verify/CGATS-TR015.calc"}) {
            QVERIFY(QDir().mkpath(QFileInfo(working + QLatin1String(file)).absolutePath()));
            QVERIFY2(QFile::copy(shipped + QLatin1String(file), working + QLatin1String(file)), file);
        }
        // The Analyze tool's script.
        QVERIFY(QDir().mkpath(dc->workingFolder + QStringLiteral("/Command/Tool")));
        QVERIFY(QFile::copy(f.model.resourcesPath + QStringLiteral("/Command/Tool/Analyze.ws"),
                            dc->workingFolder + QStringLiteral("/Command/Tool/Analyze.ws")));
        // A box the run raises is closed and kept for the failure message.
        QString boxes;
        // A message box would block the run until someone closes it. The timer keeps firing inside
        // the box's own event loop, closes it and saves its text, which the later checks print
        // when they fail.
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes += box->text() + QLatin1Char('\n');
                box->accept();
            }
        });
        boxCloser.start(20);

        ChartDefinition chart;
        chart.chartName = QStringLiteral("G7");
        chart.sheetCount = 1;
        ChartSheet sheet;
        sheet.width = 21000;
        sheet.height = 14800;
        sheet.areaCount = 1;
        // One row of nine patches, so the column is the patch index and the row keeps its default.
        sheet.areas[0] = {1, kG7Count, kG7Count};
        sheet.areaGeometry[0] = {1000, 1000, 600, 600, 700, 700};
        // The field names, their number and the row template below have to agree: eleven columns
        // separated by tabs. SAMPLE_ID runs from 1 like the patch ids of the chart.
        QByteArray cgats("CGATS.17\nORIGINATOR\t\"tst_linview\"\nNUMBER_OF_FIELDS\t11\nBEGIN_DATA_FORMAT\n"
                         "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tXYZ_X\tXYZ_Y\tXYZ_Z\tLAB_L\tLAB_A\tLAB_B\n"
                         "END_DATA_FORMAT\nNUMBER_OF_SETS\t" + QByteArray::number(kG7Count) + "\nBEGIN_DATA\n");
        for (int i = 0; i < kG7Count; ++i) {
            const G7Patch &g = kG7Patches[i];
            ChartPatch p;
            p.id = i + 1;
            p.column = i;
            p.colorFormat = ColorFormatCmyk;
            std::copy(g.cmyk, g.cmyk + 4, p.deviceValues.begin());
            p.attributes = g.grey ? QStringLiteral("G7Grey") : QString();
            sheet.patches.append(p);
            const cmsCIELab lab{g.lab[0], g.lab[1], g.lab[2]};
            cmsCIEXYZ xyz;
            // The XYZ columns are worked out from the same L*a*b*, so the two cannot contradict
            // each other. Little CMS gives Y = 1 for white and the text wants percent: the paper's
            // L* of 95 becomes a Y of about 87.62.
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
            cgats += QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\t%8\t%9\t%10\t%11\n")
                         .arg(i + 1)
                         .arg(double(g.cmyk[0]))
                         .arg(double(g.cmyk[1]))
                         .arg(double(g.cmyk[2]))
                         .arg(double(g.cmyk[3]))
                         .arg(xyz.X * 100, 0, 'f', 4)
                         .arg(xyz.Y * 100, 0, 'f', 4)
                         .arg(xyz.Z * 100, 0, 'f', 4)
                         .arg(g.lab[0])
                         .arg(g.lab[1])
                         .arg(g.lab[2])
                         .toUtf8();
        }
        cgats += "END_DATA\n";
        sheet.patchCount = quint32(sheet.patches.size());
        chart.sheets.append(sheet);
        chart.chartPatchCount = kG7Count;
        const QString chartFile = f.path(QStringLiteral("G7.cdx"));
        QCOMPARE(dc->writeChartDefinition(chartFile, chart), 0);
        const QString measured = f.path(QStringLiteral("G7 print.txt"));
        {
            // The inner block ends the file's life, so the text is flushed and closed before the
            // window imports it.
            QFile out(measured);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(cgats);
        }

        CQSVisualizeWindow w(&f.model);
        w.resize(1600, 900);
        w.show();
        w.currentPath = chartFile;
        QVERIFY(w.OpenFile(chartFile, 0));
        // The print, imported as measured under M0, D50/2° as the setting asks.
        analyzeroad::importMeasurement(&w, measured);
        QVERIFY(f.model.chartView->hasMeasurement());

        // The Analyze tool, the G7 Verify folder and its setting, then Calculate.
        QAction *analyze = nullptr;
        // The action is found by its object name, which does not change with the language or the
        // order of the tools.
        for (QAction *a : qAsConst(w.toolActions))
            if (a->objectName() == QLatin1String("Analyze"))
                analyze = a;
        QVERIFY(analyze);
        analyze->trigger();
        QVERIFY2(w.analyzeMode, qPrintable(boxes));
        QComboBox *folders = w.ui->analyzeSettingFolderComboBox;
        QCOMPARE(folders->currentText(), QStringLiteral("G7 Verify"));
        QComboBox *rules = w.ui->rulesComboBox;
        const int setting = rules->findText(QStringLiteral("G7 Grayscale"));
        QVERIFY(setting >= 0);
        rules->setFocus();
        // The choice has to come from the keyboard, because setting the index in code does not
        // emit activated(). The list is therefore put on a neighbour and moved by one key: for
        // setting 2 it starts at 1 and goes down, for setting 0 it starts at 1 and goes up.
        rules->setCurrentIndex(setting == 0 ? 1 : setting - 1);
        QTest::keyClick(rules, setting == 0 ? Qt::Key_Up : Qt::Key_Down);
        // Automatic calculation is switched off so that the click on Calculate is what starts the
        // run. A check box reacts only on its mark and label; the click goes to its left edge
        // because the middle of a wide one may be empty.
        if (w.ui->autoCalculateCheckBox->isChecked())
            QTest::mouseClick(w.ui->autoCalculateCheckBox, Qt::LeftButton, {},
                              QPoint(4, w.ui->autoCalculateCheckBox->height() / 2));
        w.model->analyze->clearOutcome();
        QVERIFY(w.ui->calculateAnalyzePushButton->isEnabled());
        QTest::mouseClick(w.ui->calculateAnalyzePushButton, Qt::LeftButton);
        // The result is waited for while events are processed, since it need not be there when the
        // click returns. The run must then have enabled the LIN tab and selected its own setting
        // there.
        QTRY_VERIFY2(w.analysisShown(), qPrintable(boxes));
        QVERIFY(w.ui->mainTabwidget->isTabEnabled(4));
        QCOMPARE(w.ui->LINSettingComboBox->currentData().toString(), QStringLiteral("G7 Verify"));
        w.ui->mainTabwidget->setCurrentIndex(4);

        // The aims, from the measured paper and solids.
        const double paperL = kG7Patches[0].lab[0];
        const double blackL = kG7Patches[4].lab[0];
        const double cmyL = kG7Patches[8].lab[0];
        QVector<QPointF> greyL, greyWeightedL, greyCh, greyA, greyB, blackDelta, blackWeighted;
        double blackSum = 0;
        for (const G7Patch &g : kG7Patches) {
            const double c = g.cmyk[0];
            const double k = g.cmyk[3];
            if (g.grey) {
                const double dl = g.lab[0] - tr015::aimLightness(c, false, paperL, cmyL);
                // The grey's aim goes in a straight line from the paper's a* and b* to zero at the
                // solid. At 25 % it is 0.75 and -2.25; the patch measured 1.5 and -0.5, which is a
                // distance of about 1.90 at full weight.
                const double aimA = (1 - c / 100) * kG7Patches[0].lab[1];
                const double aimB = (1 - c / 100) * kG7Patches[0].lab[2];
                greyL << QPointF(c, dl);
                // Differences count fully up to 50 % and less above it: at 75 % the weight is 1.75
                // - 0.015 * 75 = 0.625.
                greyWeightedL << QPointF(c, std::fabs(dl) * tr015::weight(c));
                greyCh << QPointF(c, std::hypot(g.lab[1] - aimA, g.lab[2] - aimB) * tr015::weight(c));
                greyA << QPointF(c, g.lab[1]);
                greyB << QPointF(c, g.lab[2]);
            } else if (c == 0 && k > 0 && k < 100) {
                // Only the black tints at 25, 50 and 75 % get here. The paper has no black, the
                // black solid is excluded as the end of the scale, and the CMY solid fails on its
                // cyan.
                const double dl = g.lab[0] - tr015::aimLightness(k, true, paperL, blackL);
                blackDelta << QPointF(k, dl);
                blackWeighted << QPointF(k, std::fabs(dl) * tr015::weight(k));
                blackSum += std::fabs(dl) * tr015::weight(k);
            }
        }
        // The tone values must match exactly, as they are the chart's own numbers. The heights may
        // differ by 0.01, because the window's figures have gone through the text file and through
        // float arrays.
        auto same = [](const QVector<QPointF> &shown, const QVector<QPointF> &expected) {
            if (shown.size() != expected.size())
                return false;
            for (int i = 0; i < shown.size(); ++i) {
                if (shown[i].x() != expected[i].x() || std::fabs(shown[i].y() - expected[i].y()) > 0.01)
                    return false;
            }
            return true;
        };
        auto text = [](const QVector<QPointF> &v) {
            QStringList t;
            for (const QPointF &p : v)
                t << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
            return t.join(QLatin1Char(' '));
        };
        const struct
        {
            QtCharts::QChart *chart;
            QString name;
            QVector<QPointF> expected;
        } curves[] = {
            {w.linLeftChart, QStringLiteral("∆L* (CMY)"), greyL},
            {w.linLeftChart, QStringLiteral("|w∆L*| (CMY)"), greyWeightedL},
            {w.linLeftChart, QStringLiteral("∆L* (K)"), blackDelta},
            {w.linLeftChart, QStringLiteral("|w∆L*| (K)"), blackWeighted},
            {w.linRightChart, QStringLiteral("|w∆Ch|"), greyCh},
            {w.linRightChart, QStringLiteral("a*"), greyA},
            {w.linRightChart, QStringLiteral("b*"), greyB},
        };
        for (const auto &curve : curves) {
            const QVector<QPointF> shown = points(curve.chart, curve.name);
            QVERIFY2(same(shown, curve.expected),
                     qPrintable(curve.name + QStringLiteral(": ") + text(shown) + QStringLiteral(" expected ")
                                + text(curve.expected)));
        }
        // The table's black tonality is the average of the curve's weighted points.
        QTableWidget *table = w.ui->analyseTableWidget;
        // The row is looked up by the texts of its two label columns, so the order of the table
        // may change. If none matches, row stays -1 and the check fails before a cell is read.
        int row = -1;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 1) && table->item(r, 1)->text() == QLatin1String("Tonality K") && table->item(r, 2)
                && table->item(r, 2)->text() == QStringLiteral("w∆L* Avg"))
                row = r;
        }
        QVERIFY(row >= 0);
        QVERIFY2(std::fabs(table->item(row, 3)->text().toDouble() - blackSum / blackWeighted.size()) <= 0.01,
                 qPrintable(table->item(row, 3)->text()));
        settlePostedEvents();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(w.grab().save(QStringLiteral(QS_SCREENS_DIR "/lin_g7verify_run.png")));
    }

    void settingsShowTheirRows()
    {
        Lin l;
        QVERIFY(l.window);
        // isVisible() is false for a widget on a page that is not showing. Without the tab in
        // front, the checks for hidden rows would pass whatever the setting did.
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
        // Leaving for "please select" also takes back the ink limit and empties both charts, frame
        // included.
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
        // It has the same name as the text the window writes for the build. The build's source
        // must lie in the temporary folder, and this one must still read "mine" afterwards.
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
        // value(0) gives an empty string when no build ran, so the comparison fails in the
        // ordinary way instead of stopping the program.
        QCOMPARE(l.build.sources.value(0), temp + QStringLiteral("/List_0001.txt"));
        QFile user(userText);
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll(), QByteArray("mine"));

        // Pairs of tone value and gain for target 0, curve A. The pair "50 16.0" is the same aim
        // that tviAims() expects for that curve.
        const QString tviA = QStringLiteral("0 0 5 3.3 10 6.1 20 10.5 30 13.5 40 15.3 50 16.0 60 15.6 70 14.0 "
                                            "80 11.0 90 6.5 95 3.5 100 0");
        // The order counts in the comparison: first the ink limit, present because its box is
        // checked, then one entry per channel, all four with the same curve.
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
        // Exactly one pair may be left. The ink limit box is now off and the channel curves belong
        // to the other kind, so anything more would be a remainder of the first calculation.
        QCOMPARE(l.build.parameters,
                 (QVector<QPair<QString, QString>>{{QStringLiteral("LinearizationType"), QStringLiteral("SCTV")}}));
        QVERIFY(l.build.setting.endsWith(QLatin1String("/G7Lin - CMYK.pso")));
        QVERIFY(QFile::exists(temp + QStringLiteral("/G7 Correction.icc")));

        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        l.ui()->mainTabwidget->setTabEnabled(4, true);
        l.ui()->mainTabwidget->setCurrentIndex(4);
        l.window->resize(1900, 900);
        settlePostedEvents();
        QVERIFY(l.window->grab().save(QStringLiteral(QS_SCREENS_DIR "/lin_after_calculation.png")));
        // The exported picture has a fixed size whatever the size of the window. A missing or
        // unreadable file would load as an empty image and fail the same comparison.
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
        // A copy, which later changes to the view arrays cannot reach.
        const QVector<float> good = l.f.model.dataCenter->viewArrays.curveOutput1;
        QCOMPARE(good.size(), 44);

        l.build.fail = true;
        // The gamma changes along with the failure, so a profile built by mistake would show: 50 %
        // would give 25 % instead of about 57.4 %. It stays at 2.0 for the refused ISO TVI
        // calculation further down.
        l.build.gamma = 2.0;
        l.window->calculateLINButtonPressed();
        QVERIFY(l.window->statusLabel->text().startsWith(QLatin1String("Profiling error")));
        QCOMPARE(l.f.model.dataCenter->viewArrays.curveOutput1, good);
        QCOMPARE(l.curveCount(l.window->linLeftChart), 4);

        l.build.fail = false;
        l.choose(QStringLiteral("ISO TVI Linearization"));
        l.ui()->targetLINComboBox->clear();
        // The count is remembered because without a target the build must not be called at all.
        // Unchanged curves alone would also follow from a build that failed.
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
        // The name contains ".mdl" but does not end in it, so a mere search for the suffix would
        // wrongly accept it.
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
        // The incomplete case keeps the path the fixture opened, which is a real measurement. Only
        // the rows with all 20 patches measured get the path that is to be refused.
        if (measured == 20)
            l.window->currentPath = l.f.path(path);
        l.choose(QStringLiteral("G7 Linearization"));
        // Has to be announced before the call. It also makes the test fail when the message does
        // not come, and the text is escaped because its full stop would otherwise match any
        // character.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        l.window->calculateLINButtonPressed();
        QCOMPARE(l.build.builds, 0);
    }

    // Save copies through a temporary file: nothing is saved before a calculation of the
    // setting shown, a failed copy keeps the user's file, and the CSV lands beside the
    // profile under the same base name.
    void saveCopies()
    {
        Lin l;
        QVERIFY(l.window);
        l.showTab();
        l.choose(QStringLiteral("ISO TVI Linearization"));
        const QString target = l.f.path(QStringLiteral("out.icc"));
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier");
        }
        // Nothing calculated: Save is off and asks for no file.
        QVERIFY(!l.ui()->saveLINPushButton->isEnabled());
        // Called directly, since a click on a disabled button does nothing. No answer for a dialog
        // is set up yet, so a dialog opening here would leave the test waiting.
        l.window->saveLINButtonPressed();
        QVERIFY(l.window->statusLabel->text().isEmpty());

        l.window->calculateLINButtonPressed();
        QVERIFY(l.ui()->saveLINPushButton->isEnabled());
        // The calculation succeeded and Save is on, but the profile to copy is gone. That makes
        // the copy fail after the person has already agreed to replace the file.
        QFile::remove(l.f.model.dataCenter->tempPath() + QStringLiteral("/ISO TVI Correction.icc"));
        // This answers both saves of the test, as it lives as long as the window.
        answerSaveDialog(l.window, target);
        l.window->saveLINButtonPressed();
        QCOMPARE(l.window->statusLabel->text(), QStringLiteral("Profiling OK but failed to copy file"));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("earlier"));
        // Closed before the next save, because an open file cannot be replaced on some systems.
        kept.close();

        // Puts the removed profile back into the temporary folder, so the second save has
        // something to copy.
        l.window->calculateLINButtonPressed();
        l.ui()->outputFormatComboBox->setCurrentIndex(1);
        l.window->saveLINButtonPressed();
        QCOMPARE(l.window->statusLabel->text(), QStringLiteral("Profiling OK and file copied Successfully"));
        // The earlier content is 7 bytes long and the header of an ICC profile alone takes 128, so
        // more than 100 bytes means that the file was replaced.
        QVERIFY(QFileInfo(target).size() > 100);
        QVERIFY(QFile::exists(l.f.path(QStringLiteral("out.csv"))));
    }

    // Save writes the profile with ".icc" added as the Profiler adds it, and the CSV
    // beside it under the whole name ("g7.run.2" gives g7.run.2.icc and g7.run.2.csv).
    // The dialog asks before either file is replaced; No leaves both as they were.
    void saveNamesAndAsksForBothFiles_data()
    {
        // The lists in "after" have to be sorted by name, because the folder is read in that order
        // and compared as a whole. A file left over from the copying would show up there as well.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("answer"); // empty: no question expected
        QTest::addColumn<QStringList>("after");
        QTest::newRow("profile without .icc, taken, No")
            << "g7lin" << 0 << QStringList{"g7lin.icc"} << "No" << QStringList{"g7lin.icc"};
        QTest::newRow("CSV beside a dotted name, taken, No")
            << "g7.run.2" << 1 << QStringList{"g7.run.2.csv", "g7.run.csv"} << "No" << QStringList{"g7.run.2.csv", "g7.run.csv"};
        // "g7.run.csv" is the name that would result if everything after the last dot of
        // "g7.run.2" were taken for an extension. It is there to show that it stays untouched.
        QTest::newRow("dotted name, taken, Yes")
            << "g7.run.2" << 1 << QStringList{"g7.run.2.icc", "g7.run.csv"} << "Yes"
            << QStringList{"g7.run.2.csv", "g7.run.2.icc", "g7.run.csv"};
        QTest::newRow("dotted name, free") << "g7.run.2" << 1 << QStringList{"g7.run.csv", "g7.run.2"} << ""
                                           << QStringList{"g7.run.2", "g7.run.2.csv", "g7.run.2.icc", "g7.run.csv"};
        // ".icm" is a profile's extension too: kept where the person types it.
        QTest::newRow(".icm kept") << "tvi.icm" << 1 << QStringList() << "" << QStringList{"tvi.csv", "tvi.icm"};
        QTest::newRow(".icm taken, No") << "tvi.icm" << 0 << QStringList{"tvi.icm"} << "No" << QStringList{"tvi.icm"};
    }
    void saveNamesAndAsksForBothFiles()
    {
        QFETCH(QString, typed);
        QFETCH(int, format);
        QFETCH(QStringList, existing);
        QFETCH(QString, answer);
        QFETCH(QStringList, after);
        Lin l;
        QVERIFY(l.window);
        l.showTab();
        l.choose(QStringLiteral("ISO TVI Linearization"));
        l.window->calculateLINButtonPressed();
        QVERIFY(l.ui()->saveLINPushButton->isEnabled());
        l.ui()->outputFormatComboBox->setCurrentIndex(format);
        QDir out(l.f.path(QStringLiteral("out")));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        for (const QString &name : existing) {
            QFile f(out.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier");
        }
        QString asked;
        // Guarded pointers, because an answer may already be gone when the test ends. Deleting a
        // null pointer does nothing.
        QPointer<QTimer> question;
        QPointer<QTimer> leave;
        QString proposed;
        answerNext<QFileDialog>([&](QFileDialog *dialog) {
            // Read before the test types its own name, as this is the only moment when the
            // window's proposal is still in the field.
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                proposed = name->text();
            dialog->setDirectory(out.path());
            dialog->selectFile(typed);
            if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(typed);
            // Set up before the dialog is accepted, since accepting is what opens the question. On
            // No the file dialog stays open, so another answer is prepared before the click to
            // leave it.
            question = answerNext<QMessageBox>([&](QMessageBox *box) {
                asked = box->text();
                if (answer == QLatin1String("No"))
                    leave = answerNext<QFileDialog>([](QFileDialog *again) { again->reject(); });
                box->button(answer == QLatin1String("No") ? QMessageBox::No : QMessageBox::Yes)->click();
            });
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        l.ui()->saveLINPushButton->click();
        // Where no question came, its answer is still waiting. It refers to local variables of
        // this test and would act on a box of the next one, so it is removed here.
        delete question.data();
        delete leave.data();
        QCOMPARE(out.entryList(QDir::Files, QDir::Name), after);
        for (const QString &name : existing) {
            QFile f(out.filePath(name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Only a file the question named and the person let go is replaced.
            if (answer != QLatin1String("Yes") || !asked.contains(name))
                QCOMPARE(f.readAll(), QByteArray("earlier"));
        }
        if (answer.isEmpty()) {
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
        } else {
            // A replaced file must have been named in the question. The added dot limits this to
            // files made from the typed name: for "g7.run.2" it picks "g7.run.2.icc" and leaves
            // out "g7.run.csv".
            for (const QString &name : after)
                if (existing.contains(name) && name.startsWith(typed + QLatin1Char('.')))
                    QVERIFY2(asked.contains(name), qPrintable(asked));
        }
        // A typed ".icm" is kept, any other name gets ".icc" added. The size tells a written
        // profile from the 7 bytes put there before.
        if (answer != QLatin1String("No"))
            QVERIFY(QFileInfo(out.filePath(typed.endsWith(QLatin1String(".icm")) ? typed : typed + QStringLiteral(".icc")))
                        .size()
                    > 100);
        // The dialog offers a name that says what the profile is.
        QVERIFY2(proposed.endsWith(QLatin1String("ISO TVI Correction.icc")), qPrintable(proposed));
    }
};

QTEST_MAIN(TestLinView)
#include "tst_linview.moc"
