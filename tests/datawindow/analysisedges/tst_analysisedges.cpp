// The Analyze tab at its edges, from a fresh install: the shipped chart opened from
// its catalogue, characterisation data imported through File › Import Measurement
// whatever the file is called, the reference's white point switched in the tab and
// saved with "+", a setting of more criteria than the list has status columns, and a
// reference value of -1 that is a value. Results are held against Little CMS and
// ArgyllCMS.
#include "colour/cqsanalyze.h"
#include "../support/analyzeroad.h"
#include "../support/labaverage.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "widgets/mycustomabchart.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <lcms2.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace analyzeroad;

namespace {

const char kCharts[] = "/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge";
const char kIso[] = "/System/Templates/Analyze/ReferenceFile/ISO/";
const char kCharacterisation[] = "/usr/share/color/icc/";
const char kAbsolute[] = "ReferenceFile_AbsoluteWtPt";
const char kRelative[] = "ReferenceFile_RelativeWtPt";

using labaverage::Row;

// The patches of a CGATS file with CMYK and L*a*b* columns, as an outside reader
// sees them.
QVector<Row> readPatches(const QString &path)
{
    QVector<Row> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    QStringList fields;
    bool format = false;
    bool data = false;
    while (!in.atEnd()) {
        const QStringList w = in.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (w.isEmpty())
            continue;
        if (w.first() == QLatin1String("BEGIN_DATA_FORMAT")) {
            format = true;
            continue;
        }
        if (w.first() == QLatin1String("END_DATA_FORMAT")) {
            format = false;
            continue;
        }
        if (format) {
            fields += w;
            continue;
        }
        if (w.first() == QLatin1String("BEGIN_DATA")) {
            data = true;
            continue;
        }
        if (w.first() == QLatin1String("END_DATA"))
            break;
        if (!data || w.size() != fields.size())
            continue;
        Row r;
        const char *cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
        const char *lab[] = {"LAB_L", "LAB_A", "LAB_B"};
        for (int c = 0; c < 4; ++c)
            r.cmyk[c] = w.at(fields.indexOf(QLatin1String(cmyk[c]))).toFloat();
        for (int c = 0; c < 3; ++c)
            r.lab[c] = w.at(fields.indexOf(QLatin1String(lab[c]))).toFloat();
        rows.append(r);
    }
    return rows;
}

// The average CIEDE2000 of each measured patch against the reference patch of equal
// device values; with `relative`, the reference first moved onto the measurement's
// paper by scaling its XYZ with the ratio of the two papers' XYZ.
double averageDeltaE00(const QVector<Row> &measured, const QVector<Row> &reference, bool relative)
{
    const cmsCIEXYZ *d50 = cmsD50_XYZ();
    auto xyzOf = [d50](const float *lab) {
        const cmsCIELab l{lab[0], lab[1], lab[2]};
        cmsCIEXYZ xyz;
        cmsLab2XYZ(d50, &xyz, &l);
        return xyz;
    };
    auto paperOf = [](const QVector<Row> &rows) {
        for (const Row &r : rows) {
            if (r.cmyk[0] == 0 && r.cmyk[1] == 0 && r.cmyk[2] == 0 && r.cmyk[3] == 0)
                return &r;
        }
        return static_cast<const Row *>(nullptr);
    };
    const Row *measuredPaper = paperOf(measured);
    const Row *referencePaper = paperOf(reference);
    if (!measuredPaper || !referencePaper)
        return -1;
    if (!relative)
        return labaverage::averageDeltaE00(measured, reference);
    const cmsCIEXYZ to = xyzOf(measuredPaper->lab);
    const cmsCIEXYZ from = xyzOf(referencePaper->lab);
    return labaverage::averageDeltaE00(measured, reference, [&](const cmsCIELab &lab) {
        cmsCIEXYZ xyz;
        cmsLab2XYZ(d50, &xyz, &lab);
        xyz.X *= to.X / from.X;
        xyz.Y *= to.Y / from.Y;
        xyz.Z *= to.Z / from.Z;
        cmsCIELab moved;
        cmsXYZ2Lab(d50, &moved, &xyz);
        return moved;
    });
}

// FOGRA39L as it ships in icc-profiles-free, with `header` lines after its first line.
QByteArray fogra39With(const QByteArray &header)
{
    QFile file(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray content = file.readAll();
    const int line = content.indexOf('\n') + 1;
    content.insert(line, header);
    return content;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestAnalysisEdges : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QStringList args;
    std::unique_ptr<CModel> model;
    std::unique_ptr<CQSVisualizeWindow> w;
    QString root;
    QString outside; // where the person keeps files to import
    QString measuredFile;

    CQSDataCenter &dc() const { return *model->dataCenter; }

    // The shipped FOGRA40L data as the measurement the reference-type checks judge.
    void measureFogra40()
    {
        const QString file = root + kIso + QStringLiteral("FOGRA40L.txt");
        if (measuredFile == file)
            return;
        QVERIFY(importMeasurement(w.get(), file));
        QVERIFY(model->chartView->hasMeasurement());
        measuredFile = file;
    }

    void chooseSetting(const QString &folder, const QString &file)
    {
        QVERIFY2(analyzeroad::chooseSetting(w.get(), folder, file), qPrintable(file));
        QTRY_VERIFY_WITH_TIMEOUT(w->analysisShown(), 60000);
    }

    // Chooses the white point of the reference in the tab; the automatic calculation
    // runs the analysis with it.
    void chooseReferenceType(const char *type)
    {
        QComboBox *types = w->ui->referenceTypeComboBox;
        const int entry = types->findData(QLatin1String(type));
        QVERIFY(entry >= 0);
        QVERIFY(w->ui->autoCalculateCheckBox->isChecked());
        w->model->analyze->clearOutcome();
        choose(types, entry);
        QTRY_VERIFY_WITH_TIMEOUT(w->analysisShown(), 60000);
    }

    // The average the table must show for the measured FOGRA40L against the
    // setting's reference with that white point, as Little CMS computes it.
    double expectedAverage(const QString &reference, bool relative) const
    {
        return averageDeltaE00(readPatches(measuredFile), readPatches(root + kIso + reference), relative);
    }

    void compareAverage(const QString &reference, bool relative)
    {
        const double expected = expectedAverage(reference, relative);
        QVERIFY(expected > 0);
        QVERIFY2(std::fabs(allPatchesAverage(w.get()) - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2 (%3)")
                                .arg(allPatchesAverage(w.get()))
                                .arg(expected)
                                .arg(relative ? QStringLiteral("relative") : QStringLiteral("absolute"))));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        if (!QFileInfo::exists(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        model = std::make_unique<CModel>(&args);
        QCOMPARE(model->loadSettings(), 0);
        root = dc().workingFolder;
        model->settingsAccess->setStartInAnalyzeMode(true);
        w = std::make_unique<CQSVisualizeWindow>(model.get());
        w->resize(1280, 720);
        w->currentPath = root + QLatin1String(kCharts);
        QVERIFY(w->OpenSelectedChart());
        QCOMPARE(dc().patchIds.value(0).size(), 1617);
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tabAnalyze);
        outside = home.path() + QStringLiteral("/Desktop");
        QVERIFY(QDir().mkpath(outside));
    }

    // A CGATS file is known by its content: whatever it is called, the import dialog
    // opens, presets what the header names and asks for the rest.
    void headerPresetsTheImportDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("illuminant");
        QTest::addColumn<bool>("ready");
        QTest::newRow("names nothing, .ti3") << "FOGRA39L.ti3" << QByteArray() << QString() << QString() << false;
        QTest::newRow("condition, illuminant, bare observer, .cie")
            << "press.cie" << QByteArray("MEASUREMENT_CONDITION \"M1\"\nILLUMINANT \"D50\"\nOBSERVER \"2\"\n") << "M1"
            << "D50/2°" << true;
        QTest::newRow("source and weighting function, .dat")
            << "press.dat"
            << QByteArray("MEASUREMENT_SOURCE \"M2\"\nWEIGHTING_FUNCTION \"ILLUMINANT, D65\"\n"
                          "WEIGHTING_FUNCTION \"OBSERVER, 10\"\n")
            << "M2" << "D65/10°" << true;
        QTest::newRow("illuminant and observer in words, no suffix")
            << "press" << QByteArray("ILLUMINANT \"D50\"\nOBSERVER \"CIE 2 degree\"\n") << QString() << "D50/2°" << false;
        QTest::newRow("light of the condition in words, .txt")
            << "light.txt" << QByteArray("MEASUREMENT_SOURCE \"ILLUMINANT, A\"\nILLUMINANT \"D50\"\nOBSERVER \"CIE 1931 2 degree\"\n")
            << "M0" << "D50/2°" << true;
        QTest::newRow("condition only, .ti3") << "m0.ti3" << QByteArray("MEASUREMENT_CONDITION \"m0\"\n") << "M0" << QString()
                                              << false;
    }
    void headerPresetsTheImportDialog()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, header);
        QFETCH(QString, condition);
        QFETCH(QString, illuminant);
        QFETCH(bool, ready);
        const QString file = outside + QLatin1Char('/') + name;
        QVERIFY(writeFile(file, fogra39With(header)));
        bool asked = false;
        QString shownCondition, shownIlluminant, message;
        bool importable = false, conditionOpen = false;
        answerFileDialog(file);
        QTimer *answer = answerNext<ImportMeasurementFileDialog>([&](ImportMeasurementFileDialog *dialog) {
            asked = true;
            auto *conditions = dialog->findChild<QComboBox *>(QStringLiteral("conditionComboBox"));
            shownCondition = conditions->currentText();
            conditionOpen = conditions->isEnabled();
            shownIlluminant = dialog->findChild<QComboBox *>(QStringLiteral("observerIlluminantComboBox"))->currentText();
            importable = dialog->importEnabled();
            message = dialog->message();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
        });
        w->importMeasurementAction->trigger();
        if (!asked)
            delete answer;
        QVERIFY2(asked, "no import dialog");
        QCOMPARE(shownCondition, condition);
        QCOMPARE(shownIlluminant, illuminant);
        QCOMPARE(importable, ready);
        // What the file leaves open is asked for, the lists open to the choice.
        QCOMPARE(conditionOpen, !ready);
        QCOMPARE(message.contains(QStringLiteral("Unknown measure parameters")), !ready);
        // A cancel is no failure: nothing is said.
        QCOMPARE(w->statusLabel->text(), QString());
    }

    // The characterisation data, whether called .ti3 or renamed to .txt, is imported
    // with the condition the person chooses and checked against the shipped TR003
    // setting alike: the average is ArgyllCMS's.
    void characterisationDataChecksAgainstTr003_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow(".ti3") << "FOGRA39L.ti3";
        QTest::newRow("renamed .txt") << "FOGRA39L copy.txt";
    }
    void characterisationDataChecksAgainstTr003()
    {
        QFETCH(QString, name);
        const QString file = outside + QLatin1Char('/') + name;
        QFile::remove(file);
        QVERIFY(QFile::copy(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3"), file));
        QVERIFY2(importMeasurement(w.get(), file), "no import dialog");
        measuredFile = file;
        QCOMPARE(w->statusLabel->text(), QStringLiteral("Imported Successfully"));
        BoxCatcher boxes;
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as"));
        QVERIFY2(!boxes.text.contains(QStringLiteral("does not match")), qPrintable(boxes.text));
        QCOMPARE(w->ui->analyseTableWidget->rowCount(), 9);
        const double own = averageDeltaE00(readPatches(file), readPatches(root + kIso + QStringLiteral("TR003.txt")), false);
        QVERIFY2(std::fabs(allPatchesAverage(w.get()) - own) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(allPatchesAverage(w.get())).arg(own)));
        const double argyll =
            labaverage::colverifyAverage(QLatin1String(kCharacterisation) + QStringLiteral("TR003.ti3"), file);
        if (argyll < 0)
            QSKIP("ArgyllCMS colverify is not installed (Debian package argyll)");
        QVERIFY2(std::fabs(allPatchesAverage(w.get()) - argyll) <= 0.01,
                 qPrintable(QStringLiteral("%1 against colverify's %2").arg(allPatchesAverage(w.get())).arg(argyll)));
    }

    // The white point chosen in the tab is the run's: switched either way, the
    // average follows Little CMS's for that white point, and back again.
    void referenceTypeDecidesTheRun_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("startsRelative");
        QTest::newRow("Offset Coated, absolute first") << "Offset Coated FOGRA39L.as" << "FOGRA39L.txt" << false;
        QTest::newRow("Drift, relative first") << "Drift FOGRA39L.as" << "FOGRA39L.txt" << true;
    }
    void referenceTypeDecidesTheRun()
    {
        QFETCH(QString, setting);
        QFETCH(QString, reference);
        QFETCH(bool, startsRelative);
        measureFogra40();
        QVERIFY(std::fabs(expectedAverage(reference, true) - expectedAverage(reference, false)) > 0.2);
        BoxCatcher boxes;
        chooseSetting(QStringLiteral("ISO"), setting);
        QCOMPARE(w->ui->referenceTypeComboBox->currentData().toString(),
                 QLatin1String(startsRelative ? kRelative : kAbsolute));
        compareAverage(reference, startsRelative);
        chooseReferenceType(startsRelative ? kAbsolute : kRelative);
        compareAverage(reference, !startsRelative);
        chooseReferenceType(startsRelative ? kRelative : kAbsolute);
        compareAverage(reference, startsRelative);
        QVERIFY2(!boxes.text.contains(QStringLiteral("cannot")), qPrintable(boxes.text));
    }

    // A custom setting saved with "+" keeps the white point chosen, without a word
    // about the criteria it does not name, and reopens with it.
    void customSettingKeepsTheReferenceType()
    {
        measureFogra40();
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        chooseReferenceType(kRelative);
        compareAverage(QStringLiteral("FOGRA39L.txt"), true);
        QVERIFY(w->ui->addAnalyzeSettingPushButton->isEnabled());

        BoxCatcher boxes;
        bool edited = false;
        QTimer *answer = answerNext<CQSSettingFileNameEditor>([&edited](CQSSettingFileNameEditor *editor) {
            edited = true;
            editor->findChild<QLineEdit *>(QStringLiteral("fileNameLineEdit"))->setText(QStringLiteral("Coated relative"));
            editor->findChild<QLineEdit *>(QStringLiteral("mainNameLineEdit"))->setText(QStringLiteral("Coated relative"));
            QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("savePushButton")), Qt::LeftButton);
        });
        w->model->analyze->clearOutcome();
        QTest::mouseClick(w->ui->addAnalyzeSettingPushButton, Qt::LeftButton);
        if (!edited)
            delete answer;
        QVERIFY(edited);
        QTRY_VERIFY_WITH_TIMEOUT(w->analysisShown(), 60000);
        QVERIFY2(boxes.text.isEmpty(), qPrintable(boxes.text));
        const QString saved =
            root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO/Coated relative.as");
        QVERIFY(QFileInfo(saved).isFile());
        QCOMPARE(w->ui->rulesComboBox->currentData().toString(), saved);
        QCOMPARE(w->ui->referenceTypeComboBox->currentData().toString(), QLatin1String(kRelative));
        compareAverage(QStringLiteral("FOGRA39L.txt"), true);

        // Chosen again after the shipped one, it is still relative.
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        compareAverage(QStringLiteral("FOGRA39L.txt"), false);
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Coated relative.as"));
        QCOMPARE(w->ui->referenceTypeComboBox->currentData().toString(), QLatin1String(kRelative));
        compareAverage(QStringLiteral("FOGRA39L.txt"), true);
    }

    // A reference a* of exactly -1.00 is a value (FOGRA39L patches 588 and 1070):
    // the list shows it as it shows every other.
    void referenceMinusOneIsShown()
    {
        measureFogra40();
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        QVERIFY(!w->listTable->isColumnHidden(99));
        const QVector<Row> reference = readPatches(root + kIso + QStringLiteral("FOGRA39L.txt"));
        for (int patch : {587, 1069}) {
            QCOMPARE(reference.at(patch).lab[1], -1.0f);
            QCOMPARE(cell(*w, patch, 99), QStringLiteral("-1"));
            QCOMPARE(cell(*w, patch, 98), QString::number(double(reference.at(patch).lab[0])));
        }
        QCOMPARE(cell(*w, 0, 99), QString::number(double(reference.at(0).lab[1])));
    }

    // A setting of 40 criteria: each of the first 32 has a status column of its own,
    // the others none, and the difference columns after them keep their values; the
    // tab and the report say which criteria the list leaves out.
    void moreCriteriaThanStatusColumns()
    {
        measureFogra40();
        const QString folder = root + QStringLiteral("/Data/Templates/Analyze/AnalyzeSettings/ISO");
        QVERIFY(QDir().mkpath(folder));
        QFile shipped(root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        text.replace("<Name>Offset Coated - FOGRA39L</Name>", "<Name>Forty criteria</Name>");
        // Criteria 10 to 40 judge every patch as criterion 8 does.
        const int from = text.indexOf("  <Criterion_8>");
        const int to = text.indexOf("</Criterion_8>\n") + int(qstrlen("</Criterion_8>\n"));
        QVERIFY(from > 0 && to > from);
        const QByteArray all = text.mid(from, to - from);
        QByteArray more;
        for (int n = 10; n <= 40; ++n)
            more += QByteArray(all).replace("Criterion_8>", "Criterion_" + QByteArray::number(n) + ">");
        text.insert(text.indexOf("  <StatusOverall_1>"), more);
        text.replace("<CriteriaCount>9</CriteriaCount>", "<CriteriaCount>40</CriteriaCount>");
        QVERIFY(writeFile(folder + QStringLiteral("/Forty criteria.as"), text));

        BoxCatcher boxes;
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Forty criteria.as"));
        QCOMPARE(w->ui->analyseTableWidget->rowCount(), 40);
        const ViewArrays &v = dc().viewArrays;
        QCOMPARE(v.deltaE00.size(), 1617);
        for (int patch : {0, 9, 587, 800, 1616}) {
            QCOMPARE(cell(*w, patch, 139), QString::number(double(v.deltaE00.at(patch)), 'f', 2));
            QCOMPARE(cell(*w, patch, 140), QString::number(double(v.deltaEab.at(patch)), 'f', 2));
            // Criteria 8 and 10 to 32 judge every patch: each in its own column.
            for (int column : {114, 116, 138}) {
                const QStandardItem *item = w->listModel->item(patch, column);
                QVERIFY2(item && item->data(Qt::UserRole).toInt() > 0,
                         qPrintable(QStringLiteral("patch %1 column %2").arg(patch).arg(column)));
            }
        }
        auto *note = w->findChild<QLabel *>(QStringLiteral("statusColumnsLabel"));
        QVERIFY(note && !note->isHidden());
        QCOMPARE(note->text(), QStringLiteral("The list has status columns for the first 32 criteria; the status of "
                                              "criteria 33 to 40 is shown in the table only."));

        const QString pdf = home.path() + QStringLiteral("/forty.pdf");
        QCOMPARE(model->report->writeReport(pdf, w.get()), int(CQSReport::Written));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (!pdftotext.isEmpty()) {
            QProcess read;
            read.start(pdftotext, {pdf, QStringLiteral("-")});
            QVERIFY(read.waitForFinished(60000));
            const QString shown = QString::fromUtf8(read.readAllStandardOutput()).simplified();
            // pdftotext reads "fi" as one ligature.
            QVERIFY2(shown.contains(QStringLiteral("The list has status columns for the")) && shown.contains(QStringLiteral("32 criteria; the status of criteria 33 to 40")),
                     qPrintable(shown.right(400)));
        }

        // Back to a setting within the limit: no such line.
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Offset Coated FOGRA39L.as"));
        QVERIFY(note->isHidden());
    }

    // The drift view's coloured frame around the a*b* chart, in the window and on the
    // report's chart page: the chart's title and axis numbers stand inside it, none
    // under a bar or marker ("10." for "10.0").
    void driftFrameLeavesTheNumbersReadable()
    {
        measureFogra40();
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("Drift FOGRA39L.as"));
        w->ui->mainTabwidget->setCurrentWidget(w->ui->tab2DLAB);
        QCOMPARE(w->ui->LABSettingComboBox->currentData().toString(), QStringLiteral("Drift Indicator"));
        MyGradientFrame *frame = w->abChart->gradientFrame;
        QVERIFY(frame && frame->isVisible());
        // What the frame paints, alone.
        QImage bars(400, 400, QImage::Format_ARGB32);
        bars.fill(Qt::transparent);
        {
            QPainter painter(&bars);
            frame->paint(&painter, nullptr, nullptr);
        }
        // The report's page picture lays the chart out as it is printed.
        QImage page(400, 400, QImage::Format_ARGB32);
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            QVERIFY(w->drawReportChart(QStringLiteral("abChart.png"), &painter, QRectF(0, 0, 400, 400)));
        }
        int texts = 0;
        QStringList covered;
        std::function<void(QGraphicsItem *)> visit = [&](QGraphicsItem *item) {
            for (QGraphicsItem *child : item->childItems())
                visit(child);
            QString text;
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(item))
                text = t->toPlainText();
            else if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                text = t->text();
            if (text.trimmed().isEmpty() || !item->isVisible())
                return;
            ++texts;
            const QRect area = item->mapRectToScene(item->boundingRect()).toAlignedRect().adjusted(1, 1, -1, -1)
                                   .intersected(bars.rect());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    if (qAlpha(bars.pixel(x, y)) > 0) {
                        covered << text;
                        return;
                    }
                }
            }
        };
        visit(w->abChart);
        QVERIFY2(texts > 5, qPrintable(QString::number(texts)));
        QVERIFY2(covered.isEmpty(), qPrintable(covered.join(QLatin1String(" | "))));
    }

    void cleanupTestCase()
    {
        w.reset();
        model.reset();
    }
};

QTEST_MAIN(TestAnalysisEdges)
#include "tst_analysisedges.moc"
