// A working folder is the person's to name. One called "my.qn2 files" or "mdl" holds
// the program's files as any other does: the shipped chart opened from the data list,
// characterisation data imported through File › Import Measurement and stored, the
// TR003 check run on it, the measurement saved as a copy, opened again after a restart,
// and a chart without a measurement refused by the Profiler tool. The check's average
// is held against Little CMS.
#include "../instrumentroad.h"
#include "../support/analyzeroad.h"
#include "../support/labaverage.h"

#include "datawindow/chartview/cqschartview.h"
#include "ui_visualizewindow.h"

#include <QDirIterator>
#include <QLabel>
#include <QTableWidget>

#include <lcms2.h>

#include <cmath>

using namespace analyzeroad;
using namespace instrumentroad;
using namespace labaverage;

namespace {

const QString kChartFolder = QStringLiteral("/IT8.7-4 and Media Wedge");
const char kCharacterisation[] = "/usr/share/color/icc/";

// What a person does to move a working folder: a copy of every file below `from`.
bool copyFolder(const QString &from, const QString &to)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

class TestNamedFolders : public QObject, RunningProgram
{
    Q_OBJECT

    QTemporaryDir places; // where the person keeps working folders

    CQSDataCenter &dc() const { return *model->dataCenter; }
    CQSVisualizeWindow *data() const { return dataWindow(); }

    // The data path button of the main window, its folder dialog answered with `folder`.
    void chooseWorkingFolder(const QString &folder)
    {
        bool asked = false;
        QTimer *answer = answerNext<QFileDialog>([&](QFileDialog *dialog) {
            asked = true;
            // With nothing selected, a folder dialog answers with the folder it shows.
            dialog->setDirectory(folder);
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        });
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pathPushButton")), Qt::LeftButton);
        if (!asked)
            delete answer;
        QVERIFY(asked);
    }

    // The Analyze tool with the shipped TR003 check: its all-patch ∆E00 average.
    double tr003Average()
    {
        CQSVisualizeWindow *w = data();
        if (!w->analyzeMode && !clickToolBarAction(w, QStringLiteral("Analyze")))
            return -1;
        if (!chooseSetting(w, QStringLiteral("ISO"), QStringLiteral("US Web Coated TR003.as")))
            return -1;
        if (!QTest::qWaitFor([w] { return w->analysisShown(); }, 60000))
            return -1;
        return allPatchesAverage(w);
    }

private slots:
    void initTestCase()
    {
        if (!QFileInfo::exists(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3")))
            QSKIP("icc-profiles-free is not installed");
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }

    void cleanup() { quit(); }

    void measurementInANamedWorkingFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("my.qn2 files") << QStringLiteral("my.qn2 files");
        QTest::newRow("mdl") << QStringLiteral("mdl");
    }

    void measurementInANamedWorkingFolder()
    {
        QFETCH(QString, name);
        startAsANewcomer("quorin3=1");
        QVERIFY(start());
        // The person moves the working folder the program made to a folder of that name
        // and chooses it as the data path.
        const QString folder = places.filePath(name);
        QVERIFY(copyFolder(dc().workingFolder, folder));
        chooseWorkingFolder(folder);
        QCOMPARE(dc().workingFolder, folder);
        const QString file = folder + QStringLiteral("/FOGRA39L.ti3");
        QVERIFY(QFile::copy(QLatin1String(kCharacterisation) + QStringLiteral("FOGRA39L.ti3"), file));

        // Open the chart, import onto it: the import is stored beside the chart.
        BoxCatcher boxes;
        QVERIFY(clickLauncherTool(window.get(), QStringLiteral("Visualize")));
        QVERIFY(data());
        const QString charts = data()->measureDataFolder() + kChartFolder;
        QVERIFY2(charts.startsWith(folder), qPrintable(charts));
        QVERIFY(clickDataListEntry(data(), charts));
        QCOMPARE(dc().chart.chartPatchCount, 1617);
        QVERIFY2(importMeasurement(data(), file), "no import");
        QCOMPARE(data()->statusLabel->text(), QStringLiteral("Imported Successfully"));
        const QString stored = dc().measurementFilePath;
        QVERIFY2(QFileInfo(stored).absolutePath() == charts && stored.endsWith(QLatin1String(".qn2")),
                 qPrintable(stored));
        QCOMPARE(measuredIn(stored), 1617);

        // Analyse it: the check judges the imported data as Little CMS does.
        const double expected = averageDeltaE00(
            readPatches(file), readPatches(QLatin1String(kCharacterisation) + QStringLiteral("TR003.ti3")));
        QVERIFY(expected > 0);
        const double shown = tr003Average();
        QVERIFY2(std::fabs(shown - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(shown).arg(expected)));

        // Save it as a copy through File › Save.
        const QString copy = folder + QStringLiteral("/Copy.qn2");
        QVERIFY(data()->ui->actionFileSave->isEnabled());
        answerFileDialog(copy);
        data()->ui->actionFileSave->trigger();
        QCOMPARE(measuredIn(copy), 1617);

        // After a restart the program works in the chosen folder and opens the import.
        quit();
        QVERIFY(start());
        QCOMPARE(dc().workingFolder, folder);
        QVERIFY(clickLauncherTool(window.get(), QStringLiteral("Visualize")));
        QVERIFY(data());
        QVERIFY(clickDataListEntry(data(), stored));
        QCOMPARE(dc().measurementFilePath, stored);
        QVERIFY(model->chartView->hasMeasurement());
        QCOMPARE(dc().slotHeaders.value(1).measurementCondition, 0);
        const double again = tr003Average();
        QVERIFY2(std::fabs(again - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(again).arg(expected)));
        QVERIFY2(boxes.text.isEmpty(), qPrintable(boxes.text));

        // The chart alone is no measurement to build a profile from.
        QVERIFY(clickToolBarAction(data(), QStringLiteral("Analyze")));
        QVERIFY(clickDataListEntry(data(), charts));
        QVERIFY(clickToolBarAction(data(), QStringLiteral("Profiler")));
        QTRY_VERIFY2(boxes.text.startsWith(QStringLiteral("No Measurement file has been selected.")),
                     qPrintable(boxes.text));
    }
};

QTEST_MAIN(TestNamedFolders)
#include "tst_namedfolders.moc"
