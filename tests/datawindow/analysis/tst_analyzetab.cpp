// The Analyze tab on a fixture working folder: the setting and reference are chosen
// by keyboard, Calculate is clicked, and the table, overall status, patch rows and
// difference arrays are read back.
#include "colour/cqsanalyze.h"
#include "../analysisfixture.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QCheckBox>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

namespace {

using analysisfixture::BoxCatcher;

struct Fixture : analysisfixture::WorkingFolder
{
    Fixture()
    {
        QFile::copy(QS_ANALYZE_DATA "/press_check.as", shippedSettings + "/press_check.as");
        QFile::copy(QS_ANALYZE_DATA "/escaping.as", shippedSettings + "/escaping.as");
        QFile::copy(QS_ANALYZE_DATA "/reference.txt", shippedReferences + "/reference.txt");
        // A file one folder above the references that a setting must not reach.
        QFile::copy(QS_ANALYZE_DATA "/reference.txt", dir.path() + "/escape.txt");
    }

    void loadMeasurement() const { storeMeasurement({"Paper", "Solid", "Solid", "Solid", "Tint", "Tint"}); }
};

int indexOfSetting(QComboBox *rules, const QString &file)
{
    for (int i = 0; i < rules->count(); ++i) {
        if (rules->itemData(i).toString().endsWith(file))
            return i;
    }
    return -1;
}

// Chooses a setting the way a user does with the keyboard: Down until it is current.
void chooseSetting(CQSVisualizeWindow &w, const QString &file)
{
    QComboBox *rules = w.ui->rulesComboBox;
    const int target = indexOfSetting(rules, file);
    QVERIFY(target >= 0);
    rules->setCurrentIndex(target - 1);
    QTest::keyClick(rules, Qt::Key_Down);
    QCOMPARE(rules->currentIndex(), target);
}

} // namespace

class TestAnalyzeTab : public QObject
{
    Q_OBJECT
private slots:
    void settingListsComeFromTheWorkingFolder()
    {
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        w.fillAnalyzeSettingFolders();
        QCOMPARE(w.ui->analyzeSettingFolderComboBox->count(), 1);
        QCOMPARE(w.ui->analyzeSettingFolderComboBox->currentText(), QStringLiteral("Press"));
        QStringList texts;
        for (int i = 0; i < w.ui->rulesComboBox->count(); ++i)
            texts << w.ui->rulesComboBox->itemText(i);
        QVERIFY2(texts.contains(QStringLiteral("Press check")), qPrintable(texts.join('|')));
        QVERIFY(texts.contains(QStringLiteral("Custom")));
    }

    // The tab opens on the first setting of the first folder, previewed while nothing
    // is measured; a folder chosen in its list (or in the Status dock) opens on its own
    // first setting, applied and run on the measurement.
    void folderChoiceChoosesItsFirstSetting()
    {
        Fixture f;
        const QString web = f.working + "/System/Templates/Analyze/AnalyzeSettings/Web";
        QVERIFY(QDir().mkpath(web));
        QVERIFY(QFile::copy(QS_ANALYZE_DATA "/press_check.as", web + "/a_press.as"));
        QVERIFY(QFile::copy(QS_ANALYZE_DATA "/escaping.as", web + "/b_escaping.as"));
        const QString webReferences = f.working + "/System/Templates/Analyze/ReferenceFile/Web";
        QVERIFY(QDir().mkpath(webReferences));
        QVERIFY(QFile::copy(QS_ANALYZE_DATA "/reference.txt", webReferences + "/reference.txt"));

        CQSVisualizeWindow w(&f.model);
        QComboBox *folders = w.ui->analyzeSettingFolderComboBox;
        QComboBox *rules = w.ui->rulesComboBox;
        QCOMPARE(folders->currentText(), QStringLiteral("Press"));
        QCOMPARE(rules->currentIndex(), 0);
        QVERIFY2(rules->currentData().toString().endsWith(QStringLiteral("/escaping.as")),
                 qPrintable(rules->currentData().toString()));
        QCOMPARE(w.ui->dockStatusAnalyzeRulesComboBox->currentIndex(), 0);
        // Nothing measured: only previewed, so nothing is applied yet.
        QVERIFY(w.settingNotApplied);
        QVERIFY(w.analyzeSettingPath.isEmpty());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);

        f.loadMeasurement();
        BoxCatcher boxes;
        w.model->analyze->clearOutcome();
        folders->setFocus();
        QTest::keyClick(folders, Qt::Key_Down);
        QCOMPARE(folders->currentText(), QStringLiteral("Web"));
        QCOMPARE(w.ui->dockStatusAnalyzeFolderComboBox->currentText(), QStringLiteral("Web"));
        QCOMPARE(rules->currentIndex(), 0);
        QCOMPARE(rules->currentText(), QStringLiteral("Press check"));
        QCOMPARE(w.ui->dockStatusAnalyzeRulesComboBox->currentText(), QStringLiteral("Press check"));
        QCOMPARE(w.analyzeSettingPath, web + "/a_press.as");
        QVERIFY(!w.settingNotApplied);
        QTRY_VERIFY2(w.analysisShown(), qPrintable(boxes.text));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 4);
        QCOMPARE(w.ui->analyseTableWidget->item(0, 3)->text(), QStringLiteral("2.00"));

        // Back to the first folder through the Status dock: its first setting is applied
        // in turn, and its escaping reference stops the run that the other one made.
        boxes.text.clear();
        QComboBox *dockFolders = w.ui->dockStatusAnalyzeFolderComboBox;
        dockFolders->setFocus();
        QTest::keyClick(dockFolders, Qt::Key_Up);
        QCOMPARE(folders->currentText(), QStringLiteral("Press"));
        QVERIFY(rules->currentData().toString().endsWith(QStringLiteral("/escaping.as")));
        QCOMPARE(w.analyzeSettingPath, rules->currentData().toString());
        QTRY_VERIFY(boxes.text.contains(QStringLiteral("The evaluation was not run.")));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
    }

    // The setting a person chose (here in the Status dock) is the one the tab opens on
    // after the program is ended and started again, not the first folder's first one.
    void chosenSettingIsKeptAcrossARestart()
    {
        Fixture f;
        const QString web = f.working + "/System/Templates/Analyze/AnalyzeSettings/Web";
        QVERIFY(QDir().mkpath(web));
        QVERIFY(QFile::copy(QS_ANALYZE_DATA "/press_check.as", web + "/a_press.as"));
        QVERIFY(QFile::copy(QS_ANALYZE_DATA "/press_check.as", web + "/b_press.as"));
        {
            CQSVisualizeWindow w(&f.model);
            QComboBox *folders = w.ui->dockStatusAnalyzeFolderComboBox;
            folders->setFocus();
            QTest::keyClick(folders, Qt::Key_Down);
            QCOMPARE(w.ui->analyzeSettingFolderComboBox->currentText(), QStringLiteral("Web"));
            QComboBox *rules = w.ui->dockStatusAnalyzeRulesComboBox;
            rules->setFocus();
            QTest::keyClick(rules, Qt::Key_Down);
            QCOMPARE(w.ui->rulesComboBox->currentData().toString(), web + "/b_press.as");
        }
        QCOMPARE(f.model.saveSettings(), 0);

        // Started again on the same working folder.
        QStringList args;
        CModel again(&args);
        QCOMPARE(again.loadSettings(), 0);
        again.dataCenter->userDataFolder = f.working;
        again.dataCenter->workingFolder = f.working;
        (void)again.dataCenter->buildVocabulary(); // always 0
        again.settingsAccess->setStartInAnalyzeMode(true);
        CQSVisualizeWindow w(&again);
        QCOMPARE(w.ui->analyzeSettingFolderComboBox->currentText(), QStringLiteral("Web"));
        QCOMPARE(w.ui->rulesComboBox->currentData().toString(), web + "/b_press.as");
        QCOMPARE(w.ui->dockStatusAnalyzeRulesComboBox->currentIndex(), w.ui->rulesComboBox->currentIndex());

        // A setting that is gone leaves the tab on the first folder's first setting.
        QVERIFY(QFile::remove(web + "/b_press.as"));
        CQSVisualizeWindow third(&again);
        QCOMPARE(third.ui->analyzeSettingFolderComboBox->currentText(), QStringLiteral("Press"));
        QCOMPARE(third.ui->rulesComboBox->currentIndex(), 0);
    }

    // The main road: choosing the setting runs the criteria; the table shows each
    // criterion's result at its decimals and its status, the overall status is the
    // worst class, and the 2D view gets its per-patch arrays.
    void runShowsCriteriaAndOverall()
    {
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        // The reference lacks 50 % magenta: the run says so and goes on with the rest.
        QVERIFY2(boxes.text.contains(QStringLiteral("Matching Patches:")), qPrintable(boxes.text));

        QTableWidget *t = w.ui->analyseTableWidget;
        QCOMPARE(t->rowCount(), 4);
        QCOMPARE(t->item(0, 1)->text(), QStringLiteral("Average"));
        QCOMPARE(t->item(0, 3)->text(), QStringLiteral("2.00"));
        QCOMPARE(t->item(1, 3)->text(), QStringLiteral("3.00"));
        QCOMPARE(t->item(2, 3)->text(), QStringLiteral("4.0"));
        // A criterion on a reference the setting does not have is not evaluated: no
        // result, and no class but "no data".
        QCOMPARE(t->item(3, 3)->text(), QString());
        QVERIFY(t->cellWidget(3, 5));
        QCOMPARE(qobject_cast<QLabel *>(t->cellWidget(3, 5))->text(), QStringLiteral("no data"));
        QVERIFY(w.analysisShown());
        QCOMPARE(w.model->analyze->outcome()->overallStatus, 2);
        QCOMPARE(w.ui->statusTextLabel->text(), QStringLiteral("Warning"));
        QCOMPARE(qobject_cast<QLabel *>(t->cellWidget(0, 5))->text(), QStringLiteral("Pass"));
        QCOMPARE(qobject_cast<QLabel *>(t->cellWidget(2, 5))->text(), QStringLiteral("Fail"));
        QCOMPARE(w.ui->dockStatusAnalyzeRulesComboBox->currentText(), QStringLiteral("Press check"));
        QVERIFY(w.ui->reportPushButton->isEnabled());

        // Device values within 0.01 pair, equal IDs first; 50 % magenta finds none.
        QCOMPARE(w.matchingPatches, (QVector<qint32>{0, 1, 2, 3, 4}));
        const ViewArrays &v = f.model.dataCenter->viewArrays;
        QCOMPARE(v.deltaL.size(), 5);
        QCOMPARE(v.deltaL.at(1), 1.0f);
        QCOMPARE(v.deltaE00.size(), 6);
        QCOMPARE(v.deltaEab.at(0), 0.0f);
        QCOMPARE(v.deltaE00.at(5), -1.0f);
        QVERIFY(w.analyzeMode);

        w.resize(1400, 900);
        w.ui->mainTabwidget->setCurrentWidget(w.ui->tabAnalyze);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QDir().mkpath(QS_SCREENS_DIR);
        QVERIFY(w.grab().save(QS_SCREENS_DIR "/analyze_tab_after_run.png"));

        // Calculate again after a new scaling: a tighter scale turns classes worse.
        boxes.text.clear();
        // Typing stops the automatic calculation and offers Calculate.
        w.ui->toleranceScalingLineEdit->clear();
        QTest::keyClicks(w.ui->toleranceScalingLineEdit, QStringLiteral("10"));
        QVERIFY(w.ui->calculateAnalyzePushButton->isEnabled());
        QTest::mouseClick(w.ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_COMPARE(w.analysisShown() ? w.model->analyze->outcome()->overallStatus : -1, 3);
        QCOMPARE(w.ui->statusTextLabel->text(), QStringLiteral("Fail"));
        QCOMPARE(t->rowCount(), 4);
    }

    // After a run the white-point fields show the chosen reference's paper; a chart
    // without a paper patch leaves them empty.
    void whitePointShowsTheReferencePaper_data()
    {
        QTest::addColumn<QString>("paperAttribute");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("paper patch") << QStringLiteral("WtPt") << QStringList{"95", "0", "-2"};
        QTest::newRow("no paper patch") << QStringLiteral("Paper") << QStringList{"", "", ""};
    }
    void whitePointShowsTheReferencePaper()
    {
        QFETCH(QString, paperAttribute);
        QFETCH(QStringList, expected);
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        f.storeMeasurement({paperAttribute, "Solid", "Solid", "Solid", "Tint", "Tint"});
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        QCOMPARE((QStringList{w.ui->lLineEdit->text(), w.ui->aLineEdit->text(), w.ui->bLineEdit->text()}), expected);
    }

    // Imported colorimetric data is analysed only under the setting's own condition and
    // illuminant: then the condition lists are locked; otherwise a warning and no run.
    void importedDataMustMatchTheSetting_data()
    {
        QTest::addColumn<QString>("elements");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same condition") << QString::fromUtf8("<MeasurementCondition>M1</MeasurementCondition>"
                                                             "<ObserverIlluminant>D50</ObserverIlluminant><Observer>2°</Observer>")
                                        << true;
        QTest::newRow("observer without degree sign")
            << "<MeasurementCondition>M1</MeasurementCondition><ObserverIlluminant>D50</ObserverIlluminant><Observer>2</Observer>"
            << true;
        QTest::newRow("other condition") << QString::fromUtf8("<MeasurementCondition>M2</MeasurementCondition>"
                                                              "<ObserverIlluminant>D50</ObserverIlluminant><Observer>2°</Observer>")
                                         << false;
        QTest::newRow("other illuminant") << QString::fromUtf8("<MeasurementCondition>M1</MeasurementCondition>"
                                                               "<ObserverIlluminant>D65</ObserverIlluminant><Observer>2°</Observer>")
                                          << false;
    }
    void importedDataMustMatchTheSetting()
    {
        QFETCH(QString, elements);
        QFETCH(bool, accepted);
        Fixture f;
        QVERIFY(analysisfixture::writeSettingWith(QS_ANALYZE_DATA "/press_check.as", f.shippedSettings + "/press_check.as",
                                                  elements.toUtf8()));

        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        f.model.dataCenter->measurement.deviceType = 12; // Import M1
        w.fillListHeaders();
        QCOMPARE(w.dataTypeHeaders, QStringList{QStringLiteral("M1")});
        const int d50 = w.ui->comboBoxColor->findText(QString::fromUtf8("D50/2°"));
        QVERIFY(d50 >= 0);
        w.ui->comboBoxColor->setCurrentIndex(d50);
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        if (accepted) {
            QTRY_VERIFY(w.analysisShown());
            QVERIFY(!boxes.text.contains(QStringLiteral("measurement parameters")));
            QVERIFY(!w.ui->measCondAnalyzeComboBox->isEnabled());
            QVERIFY(!w.ui->colorIlluAnalyzeComboBox->isEnabled());
            QVERIFY(!w.ui->densityModeComboBox->isEnabled());
        } else {
            QTRY_VERIFY(boxes.text.contains(QStringLiteral("measurement parameters of the selected measurement file do not match the analysis setting")));
            QVERIFY(!w.analysisShown());
            QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
        }
    }

    // A reference name that climbs out of its folder is refused: the run stops by
    // naming the reference, nothing stale stays in the table or the reference slot.
    void escapingReferenceStopsTheRun()
    {
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 4);

        boxes.text.clear();
        chooseSetting(w, QStringLiteral("escaping.as"));
        QTRY_VERIFY(boxes.text.contains(QStringLiteral("The evaluation was not run.")));
        QVERIFY(boxes.text.contains(QStringLiteral("Reference 1")));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
        QVERIFY(!w.analysisShown());
        QVERIFY(f.model.dataCenter->lab.value(2).isEmpty());
        QVERIFY(f.model.dataCenter->patchIds.value(2).isEmpty());
        QVERIFY(!w.ui->reportPushButton->isEnabled());
    }

    // Pairing: equal device values (within 0.01) with equal IDs first, else the first
    // equal device values; ink-limit references by their key patches, a missing key
    // patch giving no values. Partner L* is the reference patch ID here.
    void prepareReferencePairs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVector<qint32>>("chartIds");
        QTest::addColumn<QVector<float>>("chartDevice");
        QTest::addColumn<QVector<qint32>>("refIds");
        QTest::addColumn<QVector<float>>("refDevice");
        QTest::addColumn<QVector<float>>("expectedL");
        QTest::addColumn<QVector<qint32>>("expectedMatching");
        QTest::newRow("reversed IDs") << QString() << QVector<qint32>{1, 2, 3}
                                      << QVector<float>{0, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0} << QVector<qint32>{3, 2, 1}
                                      << QVector<float>{20, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0}
                                      << QVector<float>{1, 2, 3} << QVector<qint32>{0, 1, 2};
        QTest::newRow("equal ID preferred, else first") << QString() << QVector<qint32>{12, 30}
                                                        << QVector<float>{5, 5, 5, 5, 5, 5, 5, 5} << QVector<qint32>{7, 12}
                                                        << QVector<float>{5, 5, 5, 5, 5.004f, 5, 5, 5}
                                                        << QVector<float>{12, 7} << QVector<qint32>{0, 1};
        QTest::newRow("no partner") << QString() << QVector<qint32>{1, 2} << QVector<float>{0, 0, 0, 0, 40, 0, 0, 0}
                                    << QVector<qint32>{1} << QVector<float>{0, 0, 0, 0} << QVector<float>{1, -1}
                                    << QVector<qint32>{0};
        QTest::newRow("ink limit without black") << QStringLiteral("InkLimit") << QVector<qint32>{1, 2, 3, 4}
                                                 << QVector<float>{0, 0, 0, 0, 40, 0, 0, 0, 50, 50, 0, 0, 0, 0, 0, 100}
                                                 << QVector<qint32>{8, 9} << QVector<float>{0, 0, 0, 0, 100, 0, 0, 0}
                                                 << QVector<float>{8, 9, -1, -1} << QVector<qint32>{0, 1, 2, 3};
    }

    void prepareReferencePairs()
    {
        QFETCH(QString, type);
        QFETCH(QVector<qint32>, chartIds);
        QFETCH(QVector<float>, chartDevice);
        QFETCH(QVector<qint32>, refIds);
        QFETCH(QVector<float>, refDevice);
        QFETCH(QVector<float>, expectedL);
        QFETCH(QVector<qint32>, expectedMatching);
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        CQSDataCenter &d = *f.model.dataCenter;
        d.clearMeasurementData();
        d.ensureSlot(3);
        d.slotHeaders[0].deviceChannelCount = 4;
        d.slotHeaders[2].deviceChannelCount = 4;
        d.analysisRule.referenceTypes = QStringList{type};
        d.patchIds[0] = chartIds;
        d.deviceValues[0] = chartDevice;
        d.patchIds[2] = refIds;
        d.deviceValues[2] = refDevice;
        for (qint32 id : refIds)
            d.lab[2] << float(id) << 0.0f << 0.0f;
        w.prepareReference(2, 3, 0);
        QVector<float> l;
        for (int i = 0; i < d.lab[3].size(); i += 3)
            l << d.lab[3].at(i);
        QCOMPARE(l, expectedL);
        QCOMPARE(w.matchingPatches, expectedMatching);
        // The reference has no densities: every patch gets four -1.
        QCOMPARE(d.density[3], QVector<float>(4 * chartIds.size(), -1.0f));
    }

    // A setting that cannot be read, chosen after a good run, leaves nothing of the
    // run usable: no Calculate, no reference or conditions, no results, no report;
    // and its message box shows its whole text.
    void unreadableSettingClearsTheTab()
    {
        Fixture f;
        QFile broken(f.shippedSettings + QStringLiteral("/zz_broken.as"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<?xml version=\"1.0\"?><Data><AnalysisRule><Name><EN>Broken setting</EN></Name></AnalysisRule>");
        broken.close();
        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        QVERIFY(w.ui->toleranceScalingLineEdit->isEnabled());
        QVERIFY(w.ui->analyseTableWidget->rowCount() > 0);
        boxes.timer.stop();

        // The box is read while it shows: its text label is as tall as its text needs.
        QString shown;
        int labelHeight = -1;
        int neededHeight = 0;
        QTimer::singleShot(50, [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            shown = box->text();
            if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                labelHeight = label->height();
                neededHeight = label->heightForWidth(label->width());
            }
            box->accept();
        });
        chooseSetting(w, QStringLiteral("zz_broken.as"));
        QTRY_VERIFY(!shown.isEmpty());
        QVERIFY2(shown.contains(QLatin1String("zz_broken.as")), qPrintable(shown));
        QVERIFY2(labelHeight >= neededHeight, qPrintable(QStringLiteral("%1 < %2").arg(labelHeight).arg(neededHeight)));

        for (QWidget *off : std::initializer_list<QWidget *>{
                 w.ui->calculateAnalyzePushButton, w.ui->addAnalyzeSettingPushButton,
                 w.ui->removeAnalyzeSettingPushButton, w.ui->toleranceScalingLineEdit, w.ui->referenceNumberComboBox,
                 w.ui->referenceNumberListViewComboBox, w.ui->referenceTypeComboBox, w.ui->referenceFileComboBox,
                 w.ui->removeReferencePushButton, w.ui->addReferencePushButton, w.ui->referenceCreationLineEdit,
                 w.ui->labelPushButton, w.ui->reportPushButton})
            QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
        QVERIFY(!w.ui->autoCalculateCheckBox->isChecked());
        QVERIFY(!w.ui->statusDotsCheckBox->isChecked());
        QCOMPARE(w.ui->toleranceScalingLineEdit->text(), QString());
        QCOMPARE(w.ui->criteriaInfoLabel->toolTip(), QString());
        QCOMPARE(w.ui->referenceFileComboBox->currentIndex(), -1);
        for (QComboBox *combo : {w.ui->measCondAnalyzeComboBox, w.ui->colorIlluAnalyzeComboBox,
                                 w.ui->densityStatusAnalyzeComboBox, w.ui->densityModeComboBox})
            QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
        QVERIFY(w.ui->statusImageLabel->pixmap() == nullptr || w.ui->statusImageLabel->pixmap()->isNull());
        QCOMPARE(w.ui->toleranceScalingInfoLabel->text(), QString());
        QVERIFY(w.settingNotApplied);
        QVERIFY(!w.analysisShown());
    }

    // The rule's ColumnOrder and ColumnWidth lay out the result table; a width list
    // of another length shows all six columns in their own order.
    void ruleLaysOutTheResultTable_data()
    {
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("criteriaWidth");
        QTest::newRow("two named columns") << QByteArray("<ColumnOrder>Criteria,Result</ColumnOrder><ColumnWidth>300,80</ColumnWidth>")
                                           << QList<int>{1, 3} << 300;
        QTest::newRow("widths of another length")
            << QByteArray("<ColumnOrder>Result,Criteria</ColumnOrder><ColumnWidth>80</ColumnWidth>")
            << QList<int>{0, 1, 2, 3, 4, 5} << -1;
    }
    void ruleLaysOutTheResultTable()
    {
        QFETCH(QByteArray, elements);
        QFETCH(QList<int>, shown);
        QFETCH(int, criteriaWidth);
        Fixture f;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        content.replace("<CriteriaCount>", elements + "<CriteriaCount>");
        QFile setting(f.shippedSettings + QStringLiteral("/press_check.as"));
        QVERIFY(setting.open(QIODevice::WriteOnly | QIODevice::Truncate));
        setting.write(content);
        setting.close();
        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        QTableWidget *t = w.ui->analyseTableWidget;
        QList<int> visible;
        for (int position = 0; position < t->columnCount(); ++position) {
            const int column = t->horizontalHeader()->logicalIndex(position);
            if (!t->isColumnHidden(column))
                visible << column;
        }
        QCOMPARE(visible, shown);
        if (criteriaWidth > 0)
            QCOMPARE(t->columnWidth(1), criteriaWidth);
    }

    // The sub-settings start folded behind the arrow at the start of the setting row;
    // a click opens them, showing the open picture and giving the table less room, a
    // second click folds them again.
    void arrowFoldsTheSubSettings()
    {
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        w.resize(1280, 720);
        w.ui->mainTabwidget->setTabEnabled(2, true);
        w.ui->mainTabwidget->setCurrentWidget(w.ui->tabAnalyze);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *arrow = w.findChild<QLabel *>(QStringLiteral("subSettingArrow"));
        QVERIFY(arrow && arrow->isVisible());
        const QImage closed = QPixmap(f.model.resourcesPath + "/Closed.png").toImage();
        const QImage open = QPixmap(f.model.resourcesPath + "/Open.png").toImage();
        QVERIFY(!closed.isNull() && closed != open);
        auto shown = [arrow] { return arrow->pixmap() ? arrow->pixmap()->toImage() : QImage(); };
        QWidget *group = w.ui->analyzeSubSettingGroupBox;
        QVERIFY(!group->isVisible());
        QCOMPARE(shown(), closed);
        const int foldedTable = w.ui->analyseTableWidget->height();

        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(group->isVisible());
        QCOMPARE(shown(), open);
        QTRY_VERIFY(w.ui->analyseTableWidget->height() < foldedTable);

        QTest::mouseClick(arrow, Qt::LeftButton);
        QVERIFY(!group->isVisible());
        QCOMPARE(shown(), closed);
        QTRY_COMPARE(w.ui->analyseTableWidget->height(), foldedTable);
    }

    // A setting listing more criteria than are read: the first 256 are evaluated and
    // the line below the table and the report both say what was left out; a setting
    // within the limit shows no such line.
    void criteriaPastTheLimitAreNamed()
    {
        Fixture f;
        QFile original(QS_ANALYZE_DATA "/press_check.as");
        QVERIFY(original.open(QIODevice::ReadOnly));
        QByteArray content = original.readAll();
        const int from = content.indexOf("<Criterion_1>");
        const int to = content.indexOf("</Criterion_1>") + int(strlen("</Criterion_1>"));
        QVERIFY(from > 0 && to > from);
        const QByteArray first = content.mid(from, to - from);
        QByteArray more;
        for (int n = 5; n <= 260; ++n) {
            QByteArray c = first;
            c.replace("Criterion_1>", "Criterion_" + QByteArray::number(n) + ">");
            c.replace("<Name>Average</Name>", "<Name>Row " + QByteArray::number(n) + "</Name>");
            more += c;
        }
        content.replace("<CriteriaCount>4</CriteriaCount>", "<CriteriaCount>260</CriteriaCount>");
        content.replace("<StatusOverall_1>", more + "<StatusOverall_1>");
        content.replace("<Name>Press check</Name>", "<Name>Many criteria</Name>");
        QFile many(f.shippedSettings + "/many.as");
        QVERIFY(many.open(QIODevice::WriteOnly));
        many.write(content);
        many.close();

        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("many.as"));
        QTRY_VERIFY(w.analysisShown());
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 256);
        auto *note = w.findChild<QLabel *>(QStringLiteral("criteriaLimitLabel"));
        QVERIFY(note && !note->isHidden());
        QCOMPARE(note->text(), QStringLiteral("The setting lists 260 criteria; only the first 256 are evaluated."));

        const QString pdf = f.dir.path() + QStringLiteral("/many.pdf");
        QCOMPARE(f.model.report->writeReport(pdf, &w), int(CQSReport::Written));
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
            QVERIFY(text.waitForFinished(60000));
            const QString shown = QString::fromUtf8(text.readAllStandardOutput()).simplified();
            QVERIFY2(shown.contains(QStringLiteral("The setting lists 260 criteria")) && shown.contains(QStringLiteral("256 are evaluated")),
                     qPrintable(shown.right(400)));
            QVERIFY(shown.contains(QStringLiteral("Row 256")));
            QVERIFY(!shown.contains(QStringLiteral("Row 257")));
        }

        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_COMPARE(w.ui->analyseTableWidget->rowCount(), 4);
        QVERIFY(note->isHidden());
    }

    // A run asked for while one is going on (events run inside it) is refused.
    void runInsideRunIsRefused()
    {
        Fixture f;
        CQSVisualizeWindow w(&f.model);
        f.loadMeasurement();
        BoxCatcher boxes;
        chooseSetting(w, QStringLiteral("press_check.as"));
        QTRY_VERIFY(w.analysisShown());
        w.analysisRunning = true;
        w.ui->analyseTableWidget->setRowCount(0);
        QVERIFY(!w.startAnalysis(QString()));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 0);
        w.analysisRunning = false;
        QVERIFY(w.startAnalysis(QString()));
        QCOMPARE(w.ui->analyseTableWidget->rowCount(), 4);
        // One progress window however many runs.
        QCOMPARE(w.findChildren<QProgressBar *>().size(), 1);
    }
};

QTEST_MAIN(TestAnalyzeTab)
#include "tst_analyzetab.moc"
