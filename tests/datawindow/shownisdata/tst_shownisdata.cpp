// What the data window shows is the data, from an empty home as a newcomer meets it:
// the shipped IT8.7/4 chart measured on the simulated chart reader, characterisation
// data imported through File › Import Measurement and checked with the shipped TR003
// setting, the program started again and the stored import reopened from the data
// list, measurements switched and imported under the chosen check, the patch window
// held against the list and a CGATS export, a reference exported under a bare name,
// and the media wedge measured to its end on the QUORIN-3. The averages are held
// against ArgyllCMS's colverify and Little CMS.
#include "colour/cqsanalyze.h"
#include "../../replacecheck.h"
#include "../instrumentroad.h"
#include "../support/analyzeroad.h"
#include "../support/labaverage.h"

#include "core/modulestate.h"
#include "core/qstables.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsexportreferencedialog.h"
#include "platform/instruments/simperson.h"
#include "ui_visualizewindow.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextStream>
#include <QTreeWidget>

#include <lcms2.h>

#include <cmath>

using namespace analyzeroad;
using namespace instrumentroad;
using namespace labaverage;

namespace {

const QString kReader = QStringLiteral("QUORIN-6 (TZ-6)");
const QString kChartFolder = QStringLiteral("/IT8.7-4 and Media Wedge");
const char kCharacterisation[] = "/usr/share/color/icc/";

// The person before the reference export's questions: declines to replace a file and
// names another, answers every other box with its default, and notes every text.
struct ReferenceQuestions
{
    QString renameTo;
    QStringList asked;
    // The question before a file is replaced, and what is wrong with the one asked.
    QString replaceQuestion;
    QStringList faults;
    QTimer timer;
    ReferenceQuestions()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                asked << box->text();
                if (box->standardButtons() == (QMessageBox::Yes | QMessageBox::No)) {
                    const QString found = replacecheck::faults(box, replaceQuestion);
                    if (!found.isEmpty())
                        faults << found;
                }
                QAbstractButton *no = box->button(QMessageBox::No);
                QTest::mouseClick(no ? no : box->defaultButton() ? box->defaultButton() : box->buttons().first(),
                                  Qt::LeftButton);
            } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                asked << input->labelText();
                auto *edit = input->findChild<QLineEdit *>();
                edit->selectAll();
                QTest::keyClicks(edit, renameTo);
                input->accept();
            }
        });
        timer.start(20);
    }
};

// Answers the next save dialog with `path`, the export setting whose filter contains
// `setting` chosen in its type list.
QTimer *answerSaveDialog(const QString &path, const QString &setting)
{
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, path, setting] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (const QString &filter : dialog->nameFilters())
            if (filter.contains(setting))
                dialog->selectNameFilter(filter);
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(QFileInfo(path).fileName());
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    timer->start(20);
    return timer;
}

// Everything the Analyze tab and the Status dock say about a run.
QStringList verdictOf(const CQSVisualizeWindow *data)
{
    QStringList texts;
    const QTableWidget *table = data->ui->analyseTableWidget;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            QString cell = item ? item->text() : QString();
            if (const auto *label = qobject_cast<const QLabel *>(table->cellWidget(r, c)))
                cell += label->text() + (label->pixmap(Qt::ReturnByValue).isNull() ? QString() : QStringLiteral("<picture>"));
            cells << cell;
        }
        texts << cells.join(QLatin1Char('|'));
    }
    texts << QStringLiteral("status: ") + data->ui->statusTextLabel->text()
          << QStringLiteral("tab picture: ") + QString::number(!data->ui->statusImageLabel->pixmap(Qt::ReturnByValue).isNull())
          << QStringLiteral("dock picture: ")
                 + QString::number(!data->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());
    return texts;
}

} // namespace

class TestShownIsData : public QObject, RunningProgram
{
    Q_OBJECT

    QTemporaryDir outside; // where the person keeps files to import
    QString readerFile; // the chart reader's measurement of the shipped chart
    QString storedImport; // FOGRA39L as the import stored it

    CQSDataCenter &dc() const { return *model->dataCenter; }
    CQSVisualizeWindow *data() const { return dataWindow(); }

    void chooseSetting(const QString &folder, const QString &file)
    {
        QVERIFY2(analyzeroad::chooseSetting(data(), folder, file), qPrintable(file));
        QTRY_VERIFY_WITH_TIMEOUT(data()->analysisShown(), 60000);
    }

    void pressCalculate()
    {
        CQSVisualizeWindow *w = data();
        QCheckBox *automatic = w->ui->autoCalculateCheckBox;
        if (automatic->isChecked())
            QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2));
        QVERIFY(w->ui->calculateAnalyzePushButton->isEnabled());
        w->model->analyze->clearOutcome();
        QTest::mouseClick(w->ui->calculateAnalyzePushButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->analysisShown(), 60000);
        QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2));
        QVERIFY(automatic->isChecked());
    }

    // The TR003 check of `file` (a characterisation file) agrees with colverify, and
    // with Little CMS where colverify is missing.
    void checkAgainstTr003(const QString &file)
    {
        const QString tr003 = QLatin1String(kCharacterisation) + QStringLiteral("TR003.ti3");
        double expected = colverifyAverage(tr003, file);
        if (expected < 0)
            expected = averageDeltaE00(readPatches(file), readPatches(tr003));
        QVERIFY(expected > 0);
        QVERIFY2(std::fabs(allPatchesAverage(data()) - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(allPatchesAverage(data())).arg(expected)));
    }

    void openAnalyze()
    {
        QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(data()->analyzeMode);
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        startAsANewcomer("quorin3=1,tz6=1");
        qunsetenv("QS_SIM_FAULT");
        simperson::reload();
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        for (const char *name : {"FOGRA39L.ti3", "FOGRA40L.ti3"})
            QVERIFY(QFile::copy(QLatin1String(kCharacterisation) + QLatin1String(name), outside.filePath(QLatin1String(name))));
        QVERIFY(start());
    }

    void cleanupTestCase() { quit(); }

    // The newcomer's Measure: the chart reader connected and handed over, the shipped
    // chart chosen in the data list and fed to the reader by the person at it.
    void chartReaderMeasuresTheShippedChart()
    {
        BoxCatcher boxes;
        QVERIFY(clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = model->measure ? model->measure->measureWindow.data() : nullptr;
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
        data()->close();
        QTRY_VERIFY(!data());
        if (model->measure && model->measure->measureWindow)
            model->measure->measureWindow->close();
    }

    // FOGRA39L imported as M0 and D50/2° passes the TR003 check as colverify judges it;
    // after a restart the stored import reopens as M0 and passes the same check alike.
    void importReopensWithItsCondition()
    {
        QVERIFY(clickTool(QStringLiteral("Visualize")));
        QVERIFY(data());
        QVERIFY(clickDataListEntry(data(), data()->measureDataFolder() + kChartFolder));
        QCOMPARE(dc().patchIds.value(0).size(), 1617);
        const QString file = outside.filePath(QStringLiteral("FOGRA39L.ti3"));
        QVERIFY2(importMeasurement(data(), file), "no import");
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("Imported Successfully"));
        storedImport = dc().measurementFilePath;
        QVERIFY2(storedImport.endsWith(QLatin1String(".qn2")) && QFileInfo(storedImport).isFile(), qPrintable(storedImport));
        openAnalyze();
        {
            BoxCatcher boxes;
            chooseSetting(QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as"));
            QVERIFY2(!boxes.text.contains(QStringLiteral("does not match")), qPrintable(boxes.text));
        }
        checkAgainstTr003(file);

        quit();
        QVERIFY(start());
        QVERIFY(clickTool(QStringLiteral("Visualize")));
        QVERIFY(data());
        QVERIFY(clickDataListEntry(data(), storedImport));
        QVERIFY(model->chartView->hasMeasurement());
        QCOMPARE(dc().slotHeaders.value(1).measurementCondition, 0);
        QVERIFY2(data()->ui->labelFilter->text().contains(QStringLiteral("M0, D50/2")), qPrintable(data()->ui->labelFilter->text()));
        openAnalyze();
        BoxCatcher boxes;
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as"));
        QVERIFY2(!boxes.text.contains(QStringLiteral("does not match")), qPrintable(boxes.text));
        checkAgainstTr003(file);
    }

    // With TR003 chosen for the import, the chart reader's measurement opened from the
    // data list is judged as a fresh Calculate judges it.
    void switchedMeasurementIsJudgedAsCalculateJudgesIt()
    {
        QVERIFY(data() && data()->analyzeMode && !readerFile.isEmpty());
        BoxCatcher boxes;
        data()->model->analyze->clearOutcome();
        QVERIFY(clickDataListEntry(data(), readerFile));
        QCOMPARE(dc().measurementFilePath, readerFile);
        QTRY_VERIFY_WITH_TIMEOUT(data()->analysisShown(), 60000);
        const QStringList shown = verdictOf(data());
        pressCalculate();
        QCOMPARE(shown, verdictOf(data()));
        QCOMPARE(data()->ui->dataMeasureFileLABLabel->toolTip().isEmpty() ? data()->ui->dataMeasureFileLABLabel->text()
                                                                         : data()->ui->dataMeasureFileLABLabel->toolTip(),
                 QFileInfo(readerFile).fileName());
    }

    // A file imported while a check is chosen and Automatic Calculation is on: the tab
    // and the dock judge the new data, under its own name, or show nothing.
    void importUnderAChosenCheckIsJudgedItself()
    {
        QVERIFY(data() && data()->analyzeMode);
        // The Analyze tool switched off and on again offers the import.
        QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(!data()->analyzeMode);
        openAnalyze();
        QTRY_VERIFY_WITH_TIMEOUT(data()->analysisShown(), 60000);
        QVERIFY(data()->ui->autoCalculateCheckBox->isChecked());
        const QStringList before = verdictOf(data());
        const QString file = outside.filePath(QStringLiteral("FOGRA40L.ti3"));
        QVERIFY2(importMeasurement(data(), file), "no import");
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("Imported Successfully"));
        const QString stored = QFileInfo(dc().measurementFilePath).fileName();
        QVERIFY(stored.startsWith(QLatin1String("FOGRA40L")));
        QCOMPARE(data()->ui->dockMeasureFileLabel->text(), stored);
        QVERIFY(verdictOf(data()) != before);
        if (data()->ui->analyseTableWidget->rowCount() > 0 && allPatchesAverage(data()) >= 0)
            checkAgainstTr003(file);
        else
            QVERIFY(data()->ui->statusTextLabel->text().isEmpty());

        // Without automatic calculation the verdict goes with the data it was about; the
        // tab says so, and Calculate judges the new data.
        QCheckBox *automatic = data()->ui->autoCalculateCheckBox;
        QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2));
        QVERIFY(!automatic->isChecked());
        const QString again = outside.filePath(QStringLiteral("FOGRA39L.ti3"));
        QVERIFY2(importMeasurement(data(), again), "no import");
        // An earlier test stored FOGRA39L already: the line may add under which name.
        QVERIFY2(data()->statusLabel->text().startsWith(QStringLiteral("Imported Successfully")),
                 qPrintable(data()->statusLabel->text()));
        QCOMPARE(data()->ui->analyseTableWidget->rowCount(), 0);
        QCOMPARE(data()->ui->statusTextLabel->text(), QStringLiteral("Out of date"));
        QVERIFY(data()->ui->dockStatusImageLabel->pixmap(Qt::ReturnByValue).isNull());
        // The labels name the new file, also once the person has closed the dock and
        // opened it again from the Window menu (a shortened name has the whole in its tip).
        const QString storedAgain = QFileInfo(dc().measurementFilePath).fileName();
        QVERIFY(storedAgain.startsWith(QLatin1String("FOGRA39L")));
        const auto wholeName = [](const QLabel *label) {
            return label->toolTip().isEmpty() ? label->text() : label->toolTip();
        };
        QWidget *dock = data()->ui->dockMeasureFileLabel->parentWidget();
        while (dock && !qobject_cast<QDockWidget *>(dock))
            dock = dock->parentWidget();
        QVERIFY(dock);
        QAction *toggle = static_cast<QDockWidget *>(dock)->toggleViewAction();
        toggle->trigger();
        QTRY_VERIFY(!dock->isVisible());
        toggle->trigger();
        QTRY_VERIFY(data()->ui->dockMeasureFileLabel->isVisible());
        QCOMPARE(wholeName(data()->ui->dockMeasureFileLabel), storedAgain);
        QCOMPARE(wholeName(data()->ui->measureFileNameLabel), storedAgain);
        pressCalculate();
        checkAgainstTr003(again);
    }

    // The chart reader's spectra exported as CGATS and imported again: for the patches
    // clicked in the list, the patch window's L*a*b* are the list's and those of the
    // import's own CGATS export, to two decimals.
    void patchWindowShowsWhatTheListAndTheExportShow()
    {
        QVERIFY(data() && !readerFile.isEmpty());
        if (data()->analyzeMode)
            QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(!data()->analyzeMode);
        QVERIFY(clickDataListEntry(data(), readerFile));
        QCOMPARE(dc().measurementFilePath, readerFile);
        const QString spectral = QStringLiteral("Spectral (display condition)");
        const QString exported = outside.filePath(QStringLiteral("reader spectra.txt"));
        answerSaveDialog(exported, spectral);
        data()->exportCgatsAction->trigger();
        QVERIFY(QFileInfo(exported).isFile());
        QVERIFY2(importMeasurement(data(), exported, QStringLiteral("M1")), "no import");
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("Imported Successfully"));
        const QString again = outside.filePath(QStringLiteral("import spectra.txt"));
        answerSaveDialog(again, spectral);
        data()->exportCgatsAction->trigger();
        const QVector<Row> written = readPatches(again);
        QCOMPARE(written.size(), 1617);

        QTabBar *tabs = data()->ui->mainTabwidget->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTableView *list = data()->listTable;
        QTreeWidget *tree = data()->ui->treeWidgetData;
        QTreeWidgetItem *labRow = data()->dataTreeItem({dc().dataKindNames.value(0), QStringLiteral("L*a*b*")});
        QVERIFY(labRow && labRow->childCount() == 3);
        for (int patch : {0, 10, 400, 1616}) {
            const QModelIndex cell = list->model()->index(patch, ListColumn::Sequence);
            list->scrollTo(cell);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
            QCOMPARE(data()->currentPatch, patch);
            int shown = -1;
            for (int c = 1; c < tree->columnCount() && shown < 0; ++c)
                if (!tree->isColumnHidden(c))
                    shown = c;
            QVERIFY(shown > 0);
            const Row &file = written.at(patch);
            QCOMPARE(file.id, dc().patchIds.value(0).value(patch));
            for (int k = 0; k < 3; ++k) {
                const QString inWindow = labRow->child(k)->text(shown);
                // The list keeps numbers (so that it sorts by them) and shows -7.1 for -7.10.
                const QString inList =
                    QString::number(data()->listModel->item(patch, ListColumn::Lab + k)->data(Qt::DisplayRole).toDouble(), 'f', 2);
                const QString inFile = QString::number(std::round(double(file.lab[k]) * 100.0) / 100.0 + 0.0, 'f', 2);
                QVERIFY2(inWindow == inList && inList == inFile && !inWindow.isEmpty(),
                         qPrintable(QStringLiteral("patch %1, value %2: window %3, list %4, export %5")
                                        .arg(patch + 1)
                                        .arg(k)
                                        .arg(inWindow, inList, inFile)));
            }
        }
    }

    // The shown data exported as a reference into the folder the Analyze tab shows: the
    // check runs against it at once. Exported again under the bare name, the export
    // asks before it replaces the file, and the name given instead gets the extension.
    void referenceExportAsksAndIsUsed()
    {
        QVERIFY(data() && model->chartView->hasMeasurement());
        if (!data()->analyzeMode)
            openAnalyze();
        chooseSetting(QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as"));
        QVERIFY(allPatchesAverage(data()) > 0.5);
        const QString folder = dc().workingFolder + QStringLiteral("/Data/Templates/Analyze/ReferenceFile/ISO/");
        const auto exportAs = [&](const QString &name) {
            QVERIFY(data()->exportReferenceAction->isEnabled());
            answerNext<ExportReferenceDialog>([&](ExportReferenceDialog *dialog) {
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                edit->selectAll();
                QTest::keyClicks(edit, name);
                auto *folders = dialog->findChild<QComboBox *>(QStringLiteral("folderComboBox"));
                QCOMPARE(folders->currentText(), QStringLiteral("ISO"));
                auto *settings = dialog->findChild<QComboBox *>(QStringLiteral("exportSettingComboBox"));
                for (int i = 0; i < settings->count(); ++i)
                    if (settings->itemText(i).contains(QStringLiteral("Spectral (display condition)")))
                        choose(settings, i);
                QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
            });
            data()->model->analyze->clearOutcome();
            data()->exportReferenceAction->trigger();
        };

        ReferenceQuestions person;
        person.renameTo = QStringLiteral("ref2");
        exportAs(QStringLiteral("ref1"));
        QVERIFY(QFileInfo(folder + QStringLiteral("ref1.txt")).isFile());
        QCOMPARE(person.asked, QStringList{QStringLiteral("File exported successfully.")});
        // The check was run against the new reference: the data against itself.
        QVERIFY(data()->ui->referenceFileComboBox->currentText().startsWith(QStringLiteral("ref1.txt")));
        QVERIFY(data()->analysisShown());
        QVERIFY2(allPatchesAverage(data()) >= 0 && allPatchesAverage(data()) <= 0.01,
                 qPrintable(QString::number(allPatchesAverage(data()))));

        const QByteArray first = [&] {
            QFile f(folder + QStringLiteral("ref1.txt"));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        person.asked.clear();
        person.replaceQuestion = replacecheck::expected({QStringLiteral("ref1.txt")});
        exportAs(QStringLiteral("ref1"));
        QCOMPARE(person.asked.size(), 3);
        QVERIFY2(person.faults.isEmpty(), qPrintable(person.faults.join(QLatin1String(" | "))));
        QCOMPARE(person.asked.at(1), QStringLiteral("Enter new file name"));
        QCOMPARE(person.asked.at(2), QStringLiteral("File exported successfully."));
        QVERIFY(QFileInfo(folder + QStringLiteral("ref2.txt")).isFile());
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("ref2")));
        QFile kept(folder + QStringLiteral("ref1.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), first);
    }

    // The QUORIN-3 measures the shipped media wedge to its end: the patch window then
    // shows the selected patch with its measured values, as the list shows them.
    void handHeldChartEndsWithItsValuesShown()
    {
        if (data()) {
            data()->close();
            QTRY_VERIFY(!data());
        }
        BoxCatcher boxes;
        setPersonActive(false);
        QVERIFY(clickTool(QStringLiteral("Measure")));
        CQSMeasureWindow *measure = model->measure ? model->measure->measureWindow.data() : nullptr;
        QVERIFY(measure);
        QVERIFY(connectInstrument(measure, QStringLiteral("QUORIN-3")));
        QVERIFY(calibrate(measure, QStringLiteral("QUORIN-3")));
        QTest::mouseClick(measure->findChild<QPushButton *>(QStringLiteral("okPushButton")), Qt::LeftButton);
        QVERIFY(data() && data()->measureMode);
        const QString folder = data()->measureDataFolder() + kChartFolder;
        QVERIFY(clickDataListEntry(data(), folder));
        QComboBox *layouts = data()->ui->layoutComboBox;
        choose(layouts, layouts->findText(QStringLiteral("Media Wedge")));
        QCOMPARE(QFileInfo(dc().dataFilePath).fileName(), QStringLiteral("MediaWedge_QUORIN-3_A4.cdx"));
        const auto saved = [&] {
            return QDir(folder).entryList({QStringLiteral("MediaWedge_QUORIN-3_A4_*.qn2")}, QDir::Files);
        };
        setPersonActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(saved().size() == 1 && data()->measureState == newMeasurementMode::NoChoice, 60000);
        setPersonActive(false);
        const int patch = data()->currentPatch;
        QCOMPARE(data()->ui->labelPatchID->text(), QString::number(dc().patchIds.value(0).value(patch)));
        QTreeWidget *tree = data()->ui->treeWidgetData;
        QTreeWidgetItem *labRow = data()->dataTreeItem({dc().dataKindNames.value(0), QStringLiteral("L*a*b*")});
        QVERIFY(labRow && labRow->childCount() == 3);
        int shown = -1;
        for (int c = 1; c < tree->columnCount() && shown < 0; ++c)
            if (!tree->isColumnHidden(c))
                shown = c;
        QVERIFY(shown > 0);
        for (int k = 0; k < 3; ++k) {
            const QString inWindow = labRow->child(k)->text(shown);
            const QString inList =
                QString::number(data()->listModel->item(patch, ListColumn::Lab + k)->data(Qt::DisplayRole).toDouble(), 'f', 2);
            QVERIFY2(!inWindow.isEmpty() && inWindow == inList,
                     qPrintable(QStringLiteral("patch %1: window %2, list %3").arg(patch + 1).arg(inWindow, inList)));
        }
        QVERIFY2(boxes.text.isEmpty(), qPrintable(boxes.text));

        // The chart opened again holds no measurement: the patch window holds no value.
        QVERIFY(clickDataListEntry(data(), folder));
        QVERIFY(!model->chartView->hasMeasurement());
        for (int c = 1; c < tree->columnCount(); ++c) {
            QVERIFY(tree->isColumnHidden(c));
            for (int k = 0; k < 3; ++k)
                QCOMPARE(labRow->child(k)->text(c), QString());
        }
        data()->close();
        QTRY_VERIFY(!data());
        if (model->measure && model->measure->measureWindow)
            model->measure->measureWindow->close();
    }
};

QTEST_MAIN(TestShownIsData)
#include "tst_shownisdata.moc"
