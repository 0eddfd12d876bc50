// A fresh install, as a newcomer meets it: an empty data root, the shipped tree laid
// by the first start, the shipped IT8.7/4 chart opened from its catalogue, a shipped
// characterisation file imported as the measurement through the import dialog, and
// each shipped analysis setting chosen in its list and calculated with the button.
// The results are read back from the table, the list's columns, the dots and the
// chart frames, and one check is held against Little CMS's own CIEDE2000.
#include "colour/cqsanalyze.h"
#include "../../settle.h"
#include "../support/analyzeroad.h"
#include "../support/labaverage.h"
#include "colour/cqscolorcalculator.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/chartview/cqsgraphicsview.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QGraphicsScene>
#include <QSet>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QApplication>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QLineEdit>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QUrl>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QSplineSeries>
#include <QtTest>

#include <lcms2.h>

#include <cmath>
#include <memory>

using namespace analyzeroad;
using labaverage::averageDeltaE00;
using labaverage::Row;

namespace {

const char kCharts[] = "/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge";
const char kIso[] = "/System/Templates/Analyze/ReferenceFile/ISO/";

// The patches of a shipped reference file, as an outside reader sees them.
QVector<Row> readReference(const QString &path)
{
    QVector<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    bool data = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line == QLatin1String("BEGIN_DATA")) {
            data = true;
            continue;
        }
        if (line == QLatin1String("END_DATA"))
            break;
        if (!data)
            continue;
        const QStringList w = line.split(QLatin1Char('\t'));
        if (w.size() != 11)
            continue;
        Row r;
        for (int c = 0; c < 4; ++c)
            r.cmyk[c] = w.at(1 + c).toFloat();
        for (int c = 0; c < 3; ++c)
            r.lab[c] = w.at(8 + c).toFloat();
        rows.append(r);
    }
    return rows;
}

// The average CIEDE2000 of the measurement file against the reference file, each
// measured patch paired with the reference patch of equal device values.
double independentAverage(const QString &measured, const QString &reference)
{
    return averageDeltaE00(readReference(measured), readReference(reference));
}

// The patch count a CGATS text declares.
int readMeasurementPatches(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList words = in.readLine().simplified().split(QLatin1Char(' '));
        if (words.first() == QLatin1String("NUMBER_OF_SETS"))
            return words.value(1).toInt();
    }
    return -1;
}

// Every text of the boxes closed so far, for failure messages.
QString allBoxTexts;

// Closes every message box and keeps its text.
struct Boxes
{
    QString text;
    QTimer timer;
    Boxes()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                text += box->text() + QLatin1Char('\n');
                allBoxTexts += box->text() + QLatin1Char('\n');
                box->accept();
            }
        });
        timer.start();
    }
};

} // namespace

class TestShippedAnalysis : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> w;
    QString root;

    CQSDataCenter &dc() const { return *model->dataCenter; }

    // Imports `file` as the measurement through the menu command and its dialog,
    // naming the condition the characterisation data were measured under.
    void importMeasurement(const QString &file)
    {
        analyzeroad::importMeasurement(w.get(), file);
        QVERIFY(model->chartView->hasMeasurement());
    }

    // Chooses the folder and the setting in their lists; the choice runs the analysis.
    void chooseSetting(const QString &folder, const QString &file)
    {
        QVERIFY2(analyzeroad::chooseSetting(w.get(), folder, file), qPrintable(file));
        // A creation setting builds a preview profile first, which takes a while.
        QTRY_VERIFY2_WITH_TIMEOUT(w->analysisShown(), qPrintable(allBoxTexts), 180000);
    }

    void pressCalculate()
    {
        w->model->analyze->clearOutcome();
        // Unticking the automatic calculation offers the button.
        if (w->ui->autoCalculateCheckBox->isChecked())
            QTest::mouseClick(w->ui->autoCalculateCheckBox, Qt::LeftButton, {},
                              QPoint(4, w->ui->autoCalculateCheckBox->height() / 2));
        QVERIFY(w->ui->calculateAnalyzePushButton->isEnabled());
        QTest::mouseClick(w->ui->calculateAnalyzePushButton, Qt::LeftButton);
        // A creation setting builds a preview profile first, which takes a while.
        QTRY_VERIFY2_WITH_TIMEOUT(w->analysisShown(), qPrintable(allBoxTexts), 180000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        if (!QFileInfo::exists(QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        // An empty data root: nothing but what the first start lays there.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        model = std::make_unique<CModel>(&args);
        QCOMPARE(model->loadSettings(), 0);
        root = dc().workingFolder;
        QVERIFY(root.startsWith(home.path()));
        // Opened as the Analyze tool opens it.
        model->settingsAccess->setStartInAnalyzeMode(true);
        w = std::make_unique<CQSVisualizeWindow>(model.get());
        w->resize(1280, 720);
    }

    // The first start lays the settings, their references and the charts.
    void firstStartLaysTheShippedTree()
    {
        for (const char *file : {"/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as",
                                 "/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Uncoated FOGRA40L.as",
                                 "/System/Templates/Analyze/AnalyzeSettings/ISO/US Sheetfed Coated TR006.as",
                                 "/System/Templates/Analyze/AnalyzeSettings/ISO/US Web Coated TR003.as",
                                 "/System/Templates/Analyze/AnalyzeSettings/ISO/Drift FOGRA39L.as",
                                 "/System/Templates/Analyze/AnalyzeSettings/G7 Verify/G7 Grayscale.as",
                                 "/System/Templates/Analyze/ReferenceFile/ISO/FOGRA39L.txt",
                                 "/System/Templates/Analyze/ReferenceFile/ISO/TR003.txt"})
            QVERIFY2(QFileInfo(root + QLatin1String(file)).isFile(), file);
        QCOMPARE(readReference(root + kIso + QStringLiteral("FOGRA39L.txt")).size(), 1617);
        w->fillAnalyzeSettingFolders();
        QStringList folders;
        for (int i = 0; i < w->ui->analyzeSettingFolderComboBox->count(); ++i)
            folders << w->ui->analyzeSettingFolderComboBox->itemText(i);
        QCOMPARE(folders, (QStringList{"G7 Verify", "ISO"}));
    }

    // The shipped chart opens from its catalogue with every patch listed: the shipped
    // "All Patches" filter hides none.
    void shippedChartOpensWithAllPatches()
    {
        w->currentPath = root + QLatin1String(kCharts);
        QVERIFY(w->OpenSelectedChart());
        QCOMPARE(dc().patchIds.value(0).size(), 1617);
        QVERIFY(w->ui->instrumentComboBox->count() >= 3);
        QCOMPARE(w->ui->layoutComboBox->count(), 2);
        QCOMPARE(w->ui->comboBoxFilter->currentText(), QStringLiteral("All Patches"));
        int shown = 0;
        for (int row = 0; row < w->listProxy->rowCount(); ++row)
            shown += w->listTable->isRowHidden(row) ? 0 : 1;
        QCOMPARE(shown, 1617);
        // The media wedge of the same catalogue: paper, tints, solids, overprints, greys.
        choose(w->ui->layoutComboBox, 1);
        QVERIFY(dc().patchIds.value(0).size() > 40);
        QVERIFY(dc().patchIds.value(0).size() < 200);
        choose(w->ui->layoutComboBox, 0);
        QCOMPARE(dc().patchIds.value(0).size(), 1617);
    }

    // Chart Printing with the shipped chart open: the person chooses a folder of a long
    // path, saves, and reads the confirmation. The chart's print file lands there, a
    // PDF with a page per sheet that shows the patches, and the confirmation names the
    // place whole.
    void chartPrintingSavesTheShippedPrintFile()
    {
        QVERIFY(dc().dataFilePath.endsWith(QLatin1String(".cdx")));
        QVERIFY(w->chartPrintingAction->isEnabled());
        const QString chosen = home.path()
                               + QStringLiteral("/Print_jobs/Customer_Mueller_Autumn_Catalogue_2026/"
                                                "Proofs_for_press_approval_before_the_plates_are_made");
        QVERIFY(QDir().mkpath(chosen)); // the person's own folder
        QString message;
        QString unfit;
        bool saved = false;
        bool done = false;
        QTimer person;
        person.setInterval(20);
        QObject::connect(&person, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (!top->isVisible())
                    continue;
                if (top->objectName() == QLatin1String("DirectPrintingDialog") && !saved) {
                    auto *location = top->findChild<QLineEdit *>(QStringLiteral("locationLineEdit"));
                    auto *save = top->findChild<QPushButton *>(QStringLiteral("okButton"));
                    if (!location || !save)
                        return;
                    saved = true;
                    location->selectAll();
                    QTest::keyClicks(location, chosen);
                    QTest::mouseClick(save, Qt::LeftButton);
                    return;
                }
                if (top->objectName() == QLatin1String("savedDialog") && !done) {
                    auto *label = top->findChild<QLabel *>();
                    if (!label)
                        return;
                    done = true;
                    message = QTextDocumentFragment::fromHtml(label->text()).toPlainText();
                    // Laid out in the label's room, the text needs no more than it gets.
                    QTextDocument document;
                    document.setDefaultFont(label->font());
                    document.setDocumentMargin(0);
                    document.setHtml(label->text());
                    const QRect room = label->contentsRect();
                    document.setTextWidth(room.width());
                    if (document.idealWidth() > room.width() || document.size().height() > room.height() + 1
                        || top->width() > top->screen()->availableGeometry().width()
                        || top->height() > top->screen()->availableGeometry().height())
                        unfit = QStringLiteral("needs %1 x %2, has %3 x %4")
                                    .arg(document.idealWidth())
                                    .arg(document.size().height())
                                    .arg(room.width())
                                    .arg(room.height());
                    // "Close Chart Printing" is ticked: Ok ends the dialog.
                    for (QPushButton *ok : top->findChildren<QPushButton *>())
                        if (ok->text() == QLatin1String("Ok"))
                            QTest::mouseClick(ok, Qt::LeftButton);
                    return;
                }
            }
        });
        person.start();
        w->chartPrintingAction->trigger();
        person.stop();
        QVERIFY(saved && done);

        const QString name = QFileInfo(dc().dataFilePath).completeBaseName() + QStringLiteral(".pdf");
        const QString pdf = chosen + QLatin1Char('/') + name;
        QVERIFY2(QFileInfo(pdf).size() > 0, qPrintable(pdf));
        QVERIFY2(message.contains(name + QStringLiteral(" was successfully saved at")), qPrintable(message));
        QVERIFY2(message.contains(chosen), qPrintable(message));
        QVERIFY2(unfit.isEmpty(), qPrintable(unfit));

        // As Poppler reads it: a page per sheet of the chart, and pages that are not blank.
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdfinfo.isEmpty() || pdftoppm.isEmpty())
            QSKIP("poppler-utils is not installed");
        QProcess info;
        info.start(pdfinfo, {pdf});
        QVERIFY(info.waitForFinished(60000));
        QCOMPARE(info.exitCode(), 0);
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        QVERIFY(pages.hasMatch());
        QCOMPARE(pages.captured(1).toInt(), dc().chart.sheets.size());
        QTemporaryDir pictures;
        QProcess render;
        render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
                                pictures.filePath(QStringLiteral("page"))});
        QVERIFY(render.waitForFinished(60000));
        QCOMPARE(render.exitCode(), 0);
        const QStringList rendered = QDir(pictures.path()).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(rendered.size(), dc().chart.sheets.size());
        for (const QString &file : rendered) {
            const QImage page(pictures.filePath(file));
            QVERIFY(!page.isNull());
            QSet<QRgb> colours;
            for (int y = 0; y < page.height(); y += 2)
                for (int x = 0; x < page.width(); x += 2)
                    colours.insert(page.pixel(x, y));
            // Paper, ink solids and their mixtures: many colours, not a white page.
            QVERIFY2(colours.size() > 50, qPrintable(QStringLiteral("%1: %2 colours").arg(file).arg(colours.size())));
        }
    }

    // FOGRA40L measured against the coated check: the table, the list's difference and
    // status columns, the dots and the frames all carry the run's numbers, and the
    // average agrees with Little CMS.
    void offsetCheckReachesEveryView()
    {
        importMeasurement(root + kIso + QStringLiteral("FOGRA40L.txt"));
        Boxes boxes;
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        if (QTest::currentTestFailed())
            return;
        pressCalculate();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
        QCOMPARE(w->matchingPatches.size(), 1617);

        QTableWidget *table = w->ui->analyseTableWidget;
        QCOMPARE(table->rowCount(), 9);
        for (int r = 0; r < table->rowCount(); ++r)
            QVERIFY2(!tableText(w.get(), r, 3).isEmpty(), qPrintable(tableText(w.get(), r, 1)));
        const int average = tableRow(w.get(), QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg"));
        QVERIFY(average >= 0);
        const double expected = independentAverage(root + kIso + QStringLiteral("FOGRA40L.txt"),
                                                   root + kIso + QStringLiteral("FOGRA39L.txt"));
        QVERIFY(expected > 0.5);
        QVERIFY2(std::fabs(tableText(w.get(), average, 3).toDouble() - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(tableText(w.get(), average, 3)).arg(expected)));

        // The list: the run's ∆E00 per patch in its model row, a status icon per patch.
        const ViewArrays &v = dc().viewArrays;
        QCOMPARE(v.deltaE00.size(), 1617);
        // Patches 587 and 1069 have an a* of -1.00 in the reference: a value like any other.
        for (int patch : {0, 7, 587, 800, 1069, 1616})
            QCOMPARE(cell(*w, patch, 139), QString::number(double(v.deltaE00.at(patch)), 'f', 2));
        QVERIFY(!w->listTable->isColumnHidden(139));
        // The patch window shows the same difference for the patch.
        w->DisplayPatch(0);
        QTreeWidgetItem *delta = w->dataTreeItem({dc().dataKindNames.value(0), QStringLiteral("∆ ...")});
        QVERIFY(delta && delta->childCount() > 0);
        QStringList shown;
        for (int column = 1; column < w->ui->treeWidgetData->columnCount(); ++column)
            shown << delta->child(0)->text(column);
        QVERIFY2(shown.contains(cell(*w, 0, 139)), qPrintable(shown.join('|')));
        // The reference's L* beside it, as the setting's column list asks.
        QCOMPARE(cell(*w, 0, 98), QStringLiteral("95"));
        QVERIFY(w->listModel->item(0, 105) && !w->listModel->item(0, 105)->icon().isNull());
        QVERIFY(w->listModel->item(0, 107) && w->listModel->item(0, 107)->data(Qt::UserRole).toInt() > 0);
        // The dots are on and drawn; the frames show the reference's own colours.
        QVERIFY(w->ui->statusDotsCheckBox->isChecked());
        QVERIFY(model->chartView->pages.value(w->currentPage)->hasStatusDots());
        const int reference = dc().referenceSlot(QStringLiteral("Reference_1"));
        QVERIFY(reference > 1);
        const QVector<float> frames = dc().displayRgb.value(reference);
        QCOMPARE(frames.size(), 1617 * 3);
        float rgb[3];
        (void)model->colorCalculator->xyzToDisplayRgb(dc().xyz.value(reference).constData() + 9 * 3, rgb); // without a display transform the colour stays unset (-1)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(frames.at(9 * 3 + c), rgb[c]);
        QVERIFY(w->ui->driftViewCheckBox->isEnabled());

        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QDir().mkpath(QS_SCREENS_DIR);
        QVERIFY(w->grab().save(QS_SCREENS_DIR "/shipped_analyze_tab.png"));
        w->ui->mainTabwidget->setCurrentIndex(1);
        w->listTable->scrollTo(w->listProxy->index(0, 139));
        settlePostedEvents();
        QVERIFY(w->grab().save(QS_SCREENS_DIR "/shipped_list_after_run.png"));
        w->ui->mainTabwidget->setCurrentIndex(0);
        settlePostedEvents();
        QVERIFY(w->grab().save(QS_SCREENS_DIR "/shipped_chart_after_run.png"));
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
    }

    // ArgyllCMS's own verification of the same two files gives the table's average.
    void averageAgreesWithColverify()
    {
        const QString colverify = QStandardPaths::findExecutable(QStringLiteral("colverify"));
        if (colverify.isEmpty())
            QSKIP("ArgyllCMS colverify is not installed (Debian package argyll)");
        QProcess run;
        // CIEDE2000, L*a*b* against the D50 white the files' values were computed with.
        run.start(colverify, {QStringLiteral("-k"), QStringLiteral("-D"), root + kIso + QStringLiteral("FOGRA39L.txt"),
                              root + kIso + QStringLiteral("FOGRA40L.txt")});
        QVERIFY(run.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
        QCOMPARE(run.exitCode(), 0);
        const QRegularExpression total(QStringLiteral("Total errors \\(CIEDE2000\\):\\s+peak = [0-9.]+, avg = ([0-9.]+)"));
        const QRegularExpressionMatch found = total.match(output);
        QVERIFY2(found.hasMatch(), qPrintable(output));
        const int average = tableRow(w.get(), QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg"));
        QVERIFY(average >= 0);
        QVERIFY2(
            std::fabs(tableText(w.get(), average, 3).toDouble() - found.captured(1).toDouble()) <= 0.01,
            qPrintable(
                QStringLiteral("%1 against colverify's %2").arg(tableText(w.get(), average, 3), found.captured(1))));
    }

    // The criteria work on the patches that have a reference partner: a list filter
    // chosen before the run changes nothing; a sorted list gets each patch's own values.
    void listFilterAndSortingLeaveResultsAlone()
    {
        const int average = tableRow(w.get(), QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg"));
        const QString before = tableText(w.get(), average, 3);
        QComboBox *filters = w->ui->comboBoxFilter;
        choose(filters, filters->findText(QStringLiteral("Paper and Solids")));
        w->listTable->sortByColumn(139, Qt::DescendingOrder);
        pressCalculate();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tableText(w.get(), tableRow(w.get(), QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg")), 3),
                 before);
        const ViewArrays &v = dc().viewArrays;
        for (int patch : {0, 5, 1000})
            QCOMPARE(cell(*w, patch, 139), QString::number(double(v.deltaE00.at(patch)), 'f', 2));
        choose(filters, filters->findText(QStringLiteral("All Patches")));
        w->listTable->sortByColumn(1, Qt::AscendingOrder);
    }

    // Every shipped setting runs on the shipped data and fills its whole table.
    void everyShippedSettingRuns_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("criteria");
        QTest::newRow("FOGRA39L") << "ISO" << "Offset Coated FOGRA39L.as" << 9;
        QTest::newRow("FOGRA40L") << "ISO" << "Offset Uncoated FOGRA40L.as" << 9;
        QTest::newRow("TR006") << "ISO" << "US Sheetfed Coated TR006.as" << 9;
        QTest::newRow("TR003") << "ISO" << "US Web Coated TR003.as" << 9;
        QTest::newRow("Drift") << "ISO" << "Drift FOGRA39L.as" << 3;
        QTest::newRow("G7") << "G7 Verify" << "G7 Grayscale.as" << 6;
    }
    void everyShippedSettingRuns()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(int, criteria);
        Boxes boxes;
        chooseSetting(folder, file);
        if (QTest::currentTestFailed())
            return;
        pressCalculate();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
        QTableWidget *table = w->ui->analyseTableWidget;
        QCOMPARE(table->rowCount(), criteria);
        for (int r = 0; r < criteria; ++r)
            QVERIFY2(!tableText(w.get(), r, 3).isEmpty(),
                     qPrintable(file + QLatin1Char(' ') + tableText(w.get(), r, 1)));
        QVERIFY(!w->ui->statusTextLabel->text().isEmpty());
    }

    // The report shows what the table shows: each result with the table's decimals (in
    // the order of the table, as pdftotext reads the page), each row's class picture and
    // the overall verdict, for every shipped setting and for a setting that asks for
    // more decimals than are shown.
    void reportShowsTheTable_data()
    {
        everyShippedSettingRuns_data();
        QTest::newRow("Rounding 8") << "ISO" << "Eight Decimals.as" << 9;
    }
    void reportShowsTheTable()
    {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(int, criteria);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils missing");
        if (file == QLatin1String("Eight Decimals.as")) {
            // The user's own copy of the FOGRA39L check, every criterion rounded to 8.
            QFile source(root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"));
            QVERIFY(source.open(QIODevice::ReadOnly));
            QByteArray content = source.readAll();
            QVERIFY(content.contains("<Rounding>2</Rounding>"));
            content.replace("<Rounding>2</Rounding>", "<Rounding>8</Rounding>");
            content.replace("<Name>Offset Coated - FOGRA39L</Name>", "<Name>Eight Decimals</Name>");
            const QString own = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO");
            QVERIFY(QDir().mkpath(own));
            QFile copy(own + QLatin1Char('/') + file);
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QCOMPARE(copy.write(content), qint64(content.size()));
            copy.close();
            w->fillAnalyzeSettingFolders();
        }
        Boxes boxes;
        chooseSetting(folder, file);
        if (QTest::currentTestFailed())
            return;
        QTableWidget *table = w->ui->analyseTableWidget;
        QCOMPARE(table->rowCount(), criteria);

        const QString pdf = home.path() + QStringLiteral("/agree.pdf");
        QCOMPARE(model->report->writeReport(pdf, w.get()), int(CQSReport::Written));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        // The page's numbers in reading order; each result of the table is one of them,
        // in table order, written exactly as the table writes it.
        QStringList numbers;
        static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        for (const QString &word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            if (number.match(word).hasMatch())
                numbers << word;
        }
        int at = 0;
        for (int r = 0; r < criteria; ++r) {
            const QString shown = tableText(w.get(), r, 3);
            if (shown.isEmpty())
                continue;
            const int found = numbers.indexOf(shown, at);
            QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 row %2: the table's %3 is not on the page after %4")
                                                .arg(file)
                                                .arg(r + 1)
                                                .arg(shown, numbers.mid(at).join(QLatin1Char(' ')))));
            at = found + 1;
        }

        // The class pictures: the report's row pictures, in order, are the pictures the
        // table's rows show.
        auto same = [](const QPixmap &shown, const QString &url) {
            const QImage page(QUrl(url).toLocalFile());
            return !page.isNull()
                   && shown.toImage().convertToFormat(QImage::Format_ARGB32) == page.convertToFormat(QImage::Format_ARGB32);
        };
        const QString &html = model->report->html;
        QStringList rowPictures;
        static const QRegularExpression rowPicture(QStringLiteral("<img height=10 src=\"([^\"]+)\">"));
        for (auto it = rowPicture.globalMatch(html); it.hasNext();)
            rowPictures << it.next().captured(1);
        QList<QPixmap> tablePictures;
        for (int r = 0; r < criteria; ++r) {
            const auto *label = qobject_cast<QLabel *>(table->cellWidget(r, 5));
            QVERIFY(label);
            const QPixmap picture = label->pixmap(Qt::ReturnByValue);
            if (!picture.isNull())
                tablePictures << picture;
        }
        QCOMPARE(rowPictures.size(), tablePictures.size());
        for (int k = 0; k < rowPictures.size(); ++k)
            QVERIFY2(same(tablePictures.at(k), rowPictures.at(k)), qPrintable(rowPictures.at(k)));

        // The verdict: the overall picture of the report is the one of the tab (in its
        // 48-pixel size), or both say "no data".
        static const QRegularExpression overallPicture(QStringLiteral("<img  height=20 src=\"([^\"]+)\">"));
        const QRegularExpressionMatch overall = overallPicture.match(html);
        const QPixmap verdict = w->ui->statusImageLabel->pixmap(Qt::ReturnByValue);
        if (w->ui->statusTextLabel->text() == QLatin1String("no data")) {
            QVERIFY(!overall.hasMatch());
            QVERIFY(verdict.isNull());
        } else {
            QVERIFY2(overall.hasMatch(), qPrintable(w->ui->statusTextLabel->text()));
            QString small = overall.captured(1);
            const int slash = small.lastIndexOf(QLatin1Char('/'));
            small = small.left(slash) + small.mid(slash).replace(QLatin1String("64"), QLatin1String("48"));
            QVERIFY2(same(verdict, small), qPrintable(small));
        }
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
    }

    // The G7 check fills the weighted arrays, so the LIN tab's verification curves
    // have points.
    void g7VerifyDrawsItsCurves()
    {
        chooseSetting(QStringLiteral("G7 Verify"), QStringLiteral("G7 Grayscale.as"));
        if (QTest::currentTestFailed())
            return;
        const ViewArrays &v = dc().viewArrays;
        QCOMPARE(v.calculatedValues1.size(), 1617);
        QCOMPARE(v.calculatedValues3.size(), 1617);
        QVERIFY(!v.filteredPatches.isEmpty());
        QCOMPARE(w->ui->LINSettingComboBox->currentData().toString(), QStringLiteral("G7 Verify"));
        // Tonality (left) and grey balance (right): every curve has its patches, the
        // black ramp all of its steps; the CMY grey differs from its aim.
        for (QtCharts::QChart *chart : {w->linLeftChart, w->linRightChart}) {
            int curves = 0;
            for (QtCharts::QAbstractSeries *series : chart->series()) {
                if (auto *spline = qobject_cast<QtCharts::QSplineSeries *>(series)) {
                    ++curves;
                    QVERIFY2(spline->count() > 0, qPrintable(spline->name()));
                    if (spline->name().contains(QStringLiteral("(K)")))
                        QVERIFY2(spline->count() > 3, qPrintable(spline->name()));
                }
            }
            QVERIFY(curves >= 3);
        }
        const int grey = tableRow(w.get(), QStringLiteral("Grey Balance CMY"), QStringLiteral("w∆Ch Avg"));
        QVERIFY(grey >= 0);
        QVERIFY2(tableText(w.get(), grey, 3).toDouble() > 0.0, qPrintable(tableText(w.get(), grey, 3)));
        w->ui->mainTabwidget->setCurrentIndex(4);
        settlePostedEvents();
        QVERIFY(w->grab().save(QS_SCREENS_DIR "/shipped_g7_verify.png"));
    }

    // A setting in creation mode, made by the user from the shipped coated check: the
    // run builds a printer profile of the measured print with the suite's builder and
    // judges the reference as that print would reproduce it. The list's simulation
    // columns and the table are held against the same round trip through the built
    // profile in Little CMS.
    void creationSettingSimulatesThePrint()
    {
        const QString folder = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO");
        QVERIFY(QDir().mkpath(folder));
        QFile shipped(root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("<Name>Offset Coated - FOGRA39L</Name>", "<Name>Preview - FOGRA39L</Name>");
        text.replace("<Data>\n", "<Data>\n  <ProfileCreation>1</ProfileCreation>\n  <SourceParameters>1</SourceParameters>\n");
        const int format = text.indexOf("<DataFormat>");
        QVERIFY(format > 0);
        text.replace(format, text.indexOf("</DataFormat>") - format,
                     "<DataFormat>ID,DEVICE,LABref,DEVICEsim,LCHsim,StatusMax,DeltaE00sim,DeltaEabsim,DeltaLABsim");
        QFile own(folder + QStringLiteral("/Preview FOGRA39L.as"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(text);
        own.close();

        const QString temp = dc().tempPath();
        QFile::remove(temp + QStringLiteral("/PreviewProfile.icc"));
        Boxes boxes;
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Preview FOGRA39L.as"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dc().analysisRule.referenceMode, QStringLiteral("Creation"));
        // Calculating again on the same measurement keeps the preview just built.
        const QDateTime built = QFileInfo(temp + QStringLiteral("/PreviewProfile.icc")).lastModified();
        QVERIFY(built.isValid());
        pressCalculate();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(w->statusLabel->text().isEmpty(), qPrintable(w->statusLabel->text()));
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
        // The measurement went to the builder as CGATS text of every patch.
        QCOMPARE(readMeasurementPatches(temp + QStringLiteral("/Measurement.txt")), 1617);
        const QString profile = temp + QStringLiteral("/PreviewProfile.icc");
        QVERIFY(QFileInfo(profile).isFile());
        QCOMPARE(QFileInfo(profile).lastModified(), built);

        // The same round trip in Little CMS: the reference L*a*b* (D50) to the built
        // profile's CMYK and back, absolute colorimetric.
        cmsHPROFILE printer = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r");
        QVERIFY(printer);
        cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
        cmsHTRANSFORM toDevice = cmsCreateTransform(lab, TYPE_Lab_DBL, printer, TYPE_CMYK_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        cmsHTRANSFORM toLab = cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        QVERIFY(toDevice && toLab);
        const QVector<Row> reference = readReference(root + kIso + QStringLiteral("FOGRA39L.txt"));
        const QVector<float> chart = dc().deviceValues.value(0);
        double sum = 0;
        int counted = 0;
        double worstDevice = 0, worstDelta = 0;
        for (int patch = 0; patch < 1617; ++patch) {
            const float *device = chart.constData() + patch * 4;
            const Row *partner = nullptr;
            for (const Row &r : reference) {
                if (std::equal(r.cmyk, r.cmyk + 4, device)) {
                    partner = &r;
                    break;
                }
            }
            QVERIFY(partner);
            const cmsCIELab input{partner->lab[0], partner->lab[1], partner->lab[2]};
            double cmyk[4];
            cmsDoTransform(toDevice, &input, cmyk, 1);
            cmsCIELab simulated;
            cmsDoTransform(toLab, cmyk, &simulated, 1);
            const double delta = cmsCIE2000DeltaE(&simulated, &input, 1, 1, 1);
            sum += delta;
            ++counted;
            for (int c = 0; c < 4; ++c) {
                const QStandardItem *item = w->listModel->item(patch, 87 + c);
                QVERIFY2(item, qPrintable(QStringLiteral("patch %1 channel %2").arg(patch).arg(c)));
                worstDevice = qMax(worstDevice, std::fabs(item->data(Qt::DisplayRole).toDouble() - cmyk[c]));
            }
            worstDelta = qMax(worstDelta, std::fabs(cell(*w, patch, 154).toDouble() - delta));
        }
        cmsDeleteTransform(toDevice);
        cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        cmsCloseProfile(printer);
        QVERIFY2(worstDevice < 0.05, qPrintable(QString::number(worstDevice)));
        // The cells show two decimals.
        QVERIFY2(worstDelta <= 0.006, qPrintable(QString::number(worstDelta)));
        // The criteria judge the simulation: the table's average is that of the round trip.
        const int average = tableRow(w.get(), QStringLiteral("All Patches"), QStringLiteral("∆E00 Avg"));
        QVERIFY(average >= 0);
        QVERIFY2(std::fabs(tableText(w.get(), average, 3).toDouble() - sum / counted) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(tableText(w.get(), average, 3)).arg(sum / counted)));
        // The profile reproduces what it was built from far better than the other
        // print matched the reference in the plain check.
        QVERIFY2(sum / counted < 2.0, qPrintable(QString::number(sum / counted)));
        // The setting's column list shows the simulation, and the dots are drawn.
        for (int column : {87, 90, 94, 154, 155, 156})
            QVERIFY2(!w->listTable->isColumnHidden(column), qPrintable(QString::number(column)));
        QVERIFY(w->ui->statusDotsCheckBox->isChecked());
        QVERIFY(model->chartView->pages.value(w->currentPage)->hasStatusDots());
        QVERIFY(w->ui->mainTabwidget->isTabEnabled(1));
        QVERIFY(!w->analysisRunning);
        w->ui->mainTabwidget->setCurrentIndex(1);
        w->listTable->scrollTo(w->listProxy->index(0, 87));
        settlePostedEvents();
        QVERIFY(w->grab().save(QS_SCREENS_DIR "/shipped_creation_list.png"));
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
    }

    // A measurement that cannot be written for the builder ends the run with the
    // window free again and nothing judged.
    void creationRunWithoutMeasurementFile()
    {
        const QString blocked = dc().tempPath() + QStringLiteral("/Measurement.txt");
        QFile::remove(blocked);
        QVERIFY(QDir().mkpath(blocked));
        QVERIFY(!w->ui->autoCalculateCheckBox->isChecked());
        // The run ends inside the click.
        QTest::mouseClick(w->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QVERIFY(QDir(blocked).removeRecursively());
        QVERIFY(!w->analysisShown());
        QCOMPARE(w->statusLabel->text(), QStringLiteral("Error retrieving measurement data."));
        QVERIFY(!w->ui->statusDotsCheckBox->isChecked());
        QVERIFY(!w->ui->reportPushButton->isEnabled());
        QVERIFY(w->ui->mainTabwidget->isTabEnabled(1));
        QVERIFY(!w->analysisRunning);
    }

    // A check against two references: the list tab's reference choice decides which
    // one the difference columns, the status columns and the dots show. The measured
    // FOGRA40L data against FOGRA40L as the second reference differ by nothing.
    void listReferenceChoiceRefillsDifferencesAndDots()
    {
        const QString folder = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO");
        QVERIFY(QDir().mkpath(folder));
        QFile shipped(root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("<Name>Offset Coated - FOGRA39L</Name>", "<Name>Two references</Name>");
        text.replace("<ReferenceCount>1</ReferenceCount>", "<ReferenceCount>2</ReferenceCount>");
        const int first = text.indexOf("  <Reference_1>");
        const int end = text.indexOf("</Reference_1>\n") + int(qstrlen("</Reference_1>\n"));
        QVERIFY(first > 0 && end > first);
        QByteArray second = text.mid(first, end - first);
        second.replace("Reference_1>", "Reference_2>").replace("FOGRA39L.txt", "FOGRA40L.txt");
        text.insert(end, second);
        // Every patch's difference judged against the second reference as well; the
        // patches' "max" statuses and the dots' left halves come from such criteria.
        const int last = text.indexOf("  <Criterion_9>");
        const int lastEnd = text.indexOf("</Criterion_9>\n") + int(qstrlen("</Criterion_9>\n"));
        QVERIFY(last > 0 && lastEnd > last);
        QByteArray against2 = text.mid(last, lastEnd - last);
        against2.replace("Criterion_9>", "Criterion_10>").replace("Reference_1<", "Reference_2<");
        text.insert(text.indexOf("  <StatusOverall_1>"), against2);
        text.replace("<CriteriaCount>9</CriteriaCount>", "<CriteriaCount>10</CriteriaCount>");
        QFile own(folder + QStringLiteral("/Two references.as"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(text);
        own.close();

        Boxes boxes;
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Two references.as"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(dc().analysisRule.referenceCount, 2);
        pressCalculate();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
        QCOMPARE(w->ui->analyseTableWidget->rowCount(), 10);
        QVERIFY2(!tableText(w.get(), 9, 3).isEmpty() && tableText(w.get(), 9, 3).toDouble() == 0.0,
                 qPrintable(tableText(w.get(), 9, 3)));

        const QVector<Row> measured = readReference(root + kIso + QStringLiteral("FOGRA40L.txt"));
        const QVector<Row> coated = readReference(root + kIso + QStringLiteral("FOGRA39L.txt"));
        QCOMPARE(measured.size(), 1617);
        QCOMPARE(coated.size(), 1617);
        // Both files list the chart's patches in the chart's order.
        auto independent = [&](int patch) {
            const cmsCIELab x{measured[patch].lab[0], measured[patch].lab[1], measured[patch].lab[2]};
            const cmsCIELab y{coated[patch].lab[0], coated[patch].lab[1], coated[patch].lab[2]};
            return QString::number(cmsCIE2000DeltaE(&x, &y, 1, 1, 1), 'f', 2);
        };
        // The statuses of the patches and the left halves of the dots on the page.
        auto statuses = [&] {
            QList<int> seen;
            for (int patch = 0; patch < 1617; ++patch) {
                const QStandardItem *item = w->listModel->item(patch, 105);
                const int status = item ? item->data(Qt::UserRole).toInt() : -2;
                if (!seen.contains(status))
                    seen.append(status);
            }
            std::sort(seen.begin(), seen.end());
            return seen;
        };
        auto dotColours = [&] {
            QStringList seen;
            CQSGraphicsView *page = model->chartView->pages.value(w->currentPage);
            for (QGraphicsItem *item : page->scene()->items()) {
                auto *dot = dynamic_cast<MyEllipseChartView *>(item);
                if (dot && !seen.contains(dot->leftColor.join(QLatin1Char(','))))
                    seen.append(dot->leftColor.join(QLatin1Char(',')));
            }
            seen.sort();
            return seen;
        };
        QComboBox *references = w->ui->referenceNumberListViewComboBox;
        QCOMPARE(references->count(), 2);
        w->ui->mainTabwidget->setCurrentIndex(1);
        // The person looks at the list sorted by the difference, as the model rows
        // below stay in chart order.
        w->listTable->sortByColumn(139, Qt::DescendingOrder);
        QCOMPARE(references->currentText(), QStringLiteral("1"));
        for (int patch : {0, 9, 400, 1616})
            QCOMPARE(cell(*w, patch, 139), independent(patch));
        const QList<int> againstCoated = statuses();
        QVERIFY2(againstCoated.contains(3), "some patches fail against FOGRA39L");
        const QStringList coatedDots = dotColours();
        QVERIFY(coatedDots.size() > 1);

        choose(references, 1);
        for (int patch : {0, 9, 400, 1616}) {
            QCOMPARE(cell(*w, patch, 139), QStringLiteral("0.00"));
            QCOMPARE(cell(*w, patch, 98), QString::number(double(measured[patch].lab[0])));
        }
        QCOMPARE(statuses(), QList<int>{1});
        QCOMPARE(dotColours(), QStringList{QStringLiteral("40,170,70")});

        // Back to the first: its numbers, statuses and dots again.
        choose(references, 0);
        for (int patch : {0, 9, 400, 1616})
            QCOMPARE(cell(*w, patch, 139), independent(patch));
        QCOMPARE(statuses(), againstCoated);
        QCOMPARE(dotColours(), coatedDots);
        w->listTable->sortByColumn(1, Qt::AscendingOrder);
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
    }

    // The user's own setting folder and reference are listed beside the shipped ones,
    // and "+" files a reference where the lists look for it.
    void usersOwnSettingsAndReferencesAreListed()
    {
        const QString mine = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/Mine");
        QVERIFY(QDir().mkpath(mine));
        QFile source(root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray content = source.readAll();
        content.replace("<Name>Offset Coated - FOGRA39L</Name>", "<Name>My press</Name>");
        QFile own(mine + QStringLiteral("/My press.as"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(content);
        own.close();
        w->fillAnalyzeSettingFolders();
        QComboBox *folders = w->ui->analyzeSettingFolderComboBox;
        QVERIFY(folders->findText(QStringLiteral("Mine")) >= 0);
        choose(folders, folders->findText(QStringLiteral("Mine")));
        QVERIFY(w->ui->rulesComboBox->findText(QStringLiteral("My press")) >= 0);

        // Shipped first, then the user's own after the separator.
        choose(folders, folders->findText(QStringLiteral("ISO")));
        const QString userIso = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO");
        QVERIFY(QDir().mkpath(userIso));
        QVERIFY(QFile::copy(mine + QStringLiteral("/My press.as"), userIso + QStringLiteral("/My press.as")));
        choose(folders, folders->findText(QStringLiteral("ISO")));
        QComboBox *rules = w->ui->rulesComboBox;
        const int separator = rules->findData(QStringLiteral("seperator"));
        QVERIFY(separator > 0);
        QVERIFY(rules->findText(QStringLiteral("My press")) > separator);
        QVERIFY(rules->findText(QStringLiteral("Offset Coated - FOGRA39L")) < separator);

        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        const QString outside = home.path() + QStringLiteral("/TR006 copy.txt");
        QVERIFY(QFile::copy(root + kIso + QStringLiteral("TR006.txt"), outside));
        Boxes boxes;
        w->model->analyze->clearOutcome();
        answerFileDialog(outside);
        QTest::mouseClick(w->ui->addReferencePushButton, Qt::LeftButton);
        const QString filed = root + QStringLiteral("/Data/Templates/Analyze/ReferenceFile/ISO/TR006 copy.txt");
        QVERIFY(QFileInfo(filed).isFile());
        QCOMPARE(w->ui->referenceFileComboBox->currentData().toString(), filed);
        QTRY_VERIFY(w->analysisShown());
        // Chosen again from a fresh list, the imported file is still there.
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        QVERIFY(entryWithData(w->ui->referenceFileComboBox, QStringLiteral("/TR006 copy.txt")) >= 0);
    }

    void cleanupTestCase()
    {
        w.reset();
        model.reset();
    }
};

QTEST_MAIN(TestShippedAnalysis)
#include "tst_shippedanalysis.moc"
