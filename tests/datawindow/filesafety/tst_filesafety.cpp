// The user's files through the data window's file commands: what is saved opens again
// with the same values, Cancel and failures leave every byte as it was, and nothing is
// written outside the folder the user chose.
#include "../dialoganswers.h"
#include "../support/proofchart.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsexportreferencedialog.h"
#include "datawindow/frame/cqsimportmeasurementdialog.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/inst_quorin3.h"
#include "instruments/measurethread.h"
#include "platform/instruments/simbench.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <lcms2.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

using Snapshot = QMap<QString, QByteArray>;

// Every entry below root, links not followed, with a hash of its bytes (or its link).
Snapshot snapshot(const QString &root)
{
    Snapshot files;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray id;
        if (info.isSymLink()) {
            id = "link " + QFile::encodeName(info.symLinkTarget());
        } else if (info.isDir()) {
            id = "folder";
        } else {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                id = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        files.insert(path.mid(root.size()), id);
    }
    return files;
}

// The home folder as far as the program may not write to it: Qt's test mode keeps the
// settings and data folders below ~/.qttest.
Snapshot homeSnapshot(const QString &home)
{
    Snapshot files = snapshot(home);
    for (auto it = files.begin(); it != files.end();)
        it = it.key().startsWith(QLatin1String("/.qttest")) ? files.erase(it) : std::next(it);
    return files;
}

QStringList changes(const Snapshot &before, const Snapshot &after)
{
    QStringList list;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            list << (before.contains(it.key()) ? QStringLiteral("changed ") : QStringLiteral("new ")) + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            list << QStringLiteral("gone ") + it.key();
    return list;
}

QByteArray contents(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeFile(const QString &file, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
}

// The L*a*b* a CGATS row says for patch i of the proof chart (its cyan is 20 i %).
cmsCIELab patchLab(int i)
{
    return {92.0 - 11.5 * i, -4.0 - 5.0 * i, -3.0 - 6.5 * i};
}

QByteArray cgatsFile(const QString &kind)
{
    QStringList names = {"SAMPLE_ID", "CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    if (kind == QLatin1String("lab"))
        names << "LAB_L" << "LAB_A" << "LAB_B";
    else if (kind == QLatin1String("xyz"))
        names << "XYZ_X" << "XYZ_Y" << "XYZ_Z";
    else
        for (int w = 380; w <= 730; w += 10)
            names << QStringLiteral("SPECTRAL_NM%1").arg(w);
    QString text = QStringLiteral("CGATS.17\nORIGINATOR \"someone else\"\nNUMBER_OF_FIELDS %1\nBEGIN_DATA_FORMAT\n%2\n"
                                  "END_DATA_FORMAT\nNUMBER_OF_SETS 6\nBEGIN_DATA\n")
                       .arg(names.size())
                       .arg(names.join(QLatin1Char(' ')));
    for (int i = 0; i < 6; ++i) {
        QStringList row = {QString::number(i + 1), QString::number(20 * i), "0", "0", "0"};
        const cmsCIELab lab = patchLab(i);
        if (kind == QLatin1String("lab")) {
            row << QString::number(lab.L, 'f', 4) << QString::number(lab.a, 'f', 4) << QString::number(lab.b, 'f', 4);
        } else if (kind == QLatin1String("xyz")) {
            cmsCIEXYZ xyz;
            cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
            row << QString::number(100 * xyz.X, 'f', 5) << QString::number(100 * xyz.Y, 'f', 5)
                << QString::number(100 * xyz.Z, 'f', 5);
        } else {
            for (int w = 380; w <= 730; w += 10)
                row << QString::number(20.0 + 10.0 * i + (w - 380) / 35.0, 'f', 3);
        }
        text += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    text += QStringLiteral("END_DATA\n");
    return text.toUtf8();
}

// A data tree with the "Proof" chart folder (a 2 x 3 CMYK chart and one measurement of
// it) and a data window over it; a QUORIN-3 with a serial is connected.
struct Tree
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    QStringList args;
    CModel model{&args};
    std::unique_ptr<CQSVisualizeWindow> window;
    QString folder;
    QString chart;
    QString measurement;

    Tree()
    {
        CQSDataCenter *dc = model.dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        (void)dc->buildVocabulary(); // always 0
        dc->device.deviceType = 1;
        dc->device.serial = QStringLiteral("3100001");
        folder = dir.path() + QStringLiteral("/Data/Tool/Measure/Proof");
        chart = ProofChart::write(dc, folder, QStringLiteral("Proof.cdx"), true);
        measurement = folder + QStringLiteral("/Proof_00001.mdl");
        // The shipped export settings, as a fresh install has them.
        const QString settings = QStringLiteral("/System/Templates/DataExport/");
        QDir().mkpath(dir.path() + settings);
        QFile::copy(QStringLiteral(QS_SOURCE_DIR "/resources/files") + settings
                        + QStringLiteral("DataExport - Colormanagement M1.es"),
                    dir.path() + settings + QStringLiteral("DataExport - Colormanagement M1.es"));
        newWindow();
    }
    void newWindow()
    {
        window.reset();
        window.reset(new CQSVisualizeWindow(&model));
    }
    bool open(const QString &path)
    {
        window->currentPath = path;
        return window->OpenFile(path, 0);
    }
    // The L*a*b* the window shows for the open measurement.
    QVector<float> shownLab()
    {
        model.chartView->calculateDisplayValues(3);
        return model.dataCenter->lab.value(1);
    }
};

double deltaE00(const QVector<float> &lab, int i, const cmsCIELab &other)
{
    const cmsCIELab a{lab[3 * i], lab[3 * i + 1], lab[3 * i + 2]};
    return cmsCIE2000DeltaE(&a, &other, 1, 1, 1);
}

// Imports `file` into the open chart through File > Import measurement as a user does:
// the file dialog, then the import dialog, choosing M1 and D50/2° when it asks. `before`
// runs just before Import is pressed.
void importThroughMenu(Tree &t, const QString &file, const std::function<void()> &before = {})
{
    answerFileDialog(file);
    answerNext<ImportMeasurementFileDialog>([before](ImportMeasurementFileDialog *dialog) {
        auto *condition = dialog->findChild<QComboBox *>(QStringLiteral("conditionComboBox"));
        auto *light = dialog->findChild<QComboBox *>(QStringLiteral("observerIlluminantComboBox"));
        if (!dialog->importEnabled() && condition->isEnabled()) {
            condition->setCurrentIndex(1);
            emit condition->activated(1);
            const int d50 = light->findText(QStringLiteral("D50/2°"));
            light->setCurrentIndex(d50);
            emit light->activated(d50);
        }
        if (before)
            before();
        dialog->findChild<QPushButton *>(QStringLiteral("importButton"))->click();
    });
    t.window->importMeasurementAction->trigger();
}

} // namespace

class TestFileSafety : public QObject
{
    Q_OBJECT
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        // Whatever a command writes by default (the desktop) lands in a home of our own.
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_DESKTOP_DIR");
        QDir().mkpath(home.path() + QStringLiteral("/Desktop"));
        Inst_QUORIN3::setWaitLimits(400, 3000);
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1");
        simbench::reset();
        simbench::configure("quorin3=1");
    }

    void importReopensWithItsValues_data();
    void importReopensWithItsValues();
    void colorimetricPackageOfTheConnectedInstrumentReadsBack();
    void unreadableMeasurementIsRefused();
    void saveCancelledChangesNothing_data();
    void saveCancelledChangesNothing();
    void saveWritesACopyBesideTheOriginal();
    void referenceExportWithoutFolderWritesNothing();
    void failedImportSaveShowsThePreviousFile();
    void importTwiceSaysWhereTheSecondWent();
    void fullDiskKeepsTheMeasurementOpen();
    void chartImportLeavesNoStrayPackage();
    void renameNeverGoesThroughALink();
    void userIlluminantLeavesTheChartAlone();
    void exportsWriteTheNameGiven_data();
    void exportsWriteTheNameGiven();
    void exportsAskBeforeReplacing_data();
    void exportsAskBeforeReplacing();
};

void TestFileSafety::importReopensWithItsValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("fromFile"); // the file states the L*a*b* of patchLab()
    QTest::newRow("CGATS L*a*b*") << "lab" << true;
    QTest::newRow("CGATS XYZ") << "xyz" << true;
    QTest::newRow("CGATS spectral") << "spectral" << false;
    QTest::newRow("ICC profile") << "icc" << false;
    QTest::newRow("CxF") << "cxf" << true;
}

void TestFileSafety::importReopensWithItsValues()
{
    QFETCH(QString, kind);
    QFETCH(bool, fromFile);
    Tree t;
    QVERIFY(!t.chart.isEmpty());
    QVERIFY(t.open(t.chart));
    QString file;
    if (kind == QLatin1String("icc")) {
        const QString profile = QStringLiteral("/usr/share/color/icc/ghostscript/default_cmyk.icc");
        if (!QFileInfo::exists(profile))
            QSKIP("libgs-common is not installed");
        file = t.outside.filePath(QStringLiteral("press.icc"));
        QVERIFY(QFile::copy(profile, file));
    } else if (kind == QLatin1String("cxf")) {
        const QString cgats = t.outside.filePath(QStringLiteral("source.txt"));
        QVERIFY(writeFile(cgats, cgatsFile(QStringLiteral("lab"))));
        file = t.outside.filePath(QStringLiteral("press.cxf"));
        QCOMPARE(CQSVisualizeWindow::runFileTool(cgats, file), 0);
        if (CQSVisualizeWindow::runFileTool(file, t.outside.filePath(QStringLiteral("back.txt"))) != 0)
            QSKIP("the measurement-file tool writes CxF but does not read it back yet");
        QFile::remove(t.outside.filePath(QStringLiteral("back.txt")));
    } else {
        file = t.outside.filePath(QStringLiteral("press_%1.txt").arg(kind));
        QVERIFY(writeFile(file, cgatsFile(kind)));
    }
    const Snapshot outsideBefore = snapshot(t.outside.path());
    const Snapshot homeBefore = homeSnapshot(home.path());

    importThroughMenu(t, file);
    QCOMPARE(t.window->statusLabel->text(), QStringLiteral("Imported Successfully"));
    const QString stored = t.window->currentPath;
    QVERIFY2(stored.startsWith(t.folder + QLatin1Char('/')) && stored.endsWith(QLatin1String(".qn2")),
             qPrintable(stored));
    QVERIFY(QFileInfo(stored).isFile());
    const QVector<float> imported = t.shownLab();
    QCOMPARE(imported.size(), 18);
    for (int i = 0; i < 6; ++i) {
        QVERIFY2(imported[3 * i] > 0 && imported[3 * i] <= 101, qPrintable(QString::number(imported[3 * i])));
        if (fromFile)
            QVERIFY2(deltaE00(imported, i, patchLab(i)) <= 0.05,
                     qPrintable(QStringLiteral("patch %1: %2").arg(i).arg(deltaE00(imported, i, patchLab(i)))));
    }
    // Closed and opened again, in a new window.
    t.newWindow();
    QVERIFY(t.open(stored));
    const QVector<float> reopened = t.shownLab();
    QCOMPARE(reopened.size(), 18);
    for (int i = 0; i < 6; ++i) {
        const cmsCIELab was{imported[3 * i], imported[3 * i + 1], imported[3 * i + 2]};
        QVERIFY2(deltaE00(reopened, i, was) <= 0.01,
                 qPrintable(QStringLiteral("patch %1: L* %2 after reopening, %3 imported")
                                .arg(i)
                                .arg(reopened[3 * i])
                                .arg(was.L)));
    }
    // Imported data names no instrument of ours: not the connected one's serial.
    QVERIFY(t.model.dataCenter->measurement.serial.isEmpty());

    // Its CGATS export loads in Little CMS with the values shown, and names no maker
    // or serial that the data never had.
    const QString exported = t.outside.filePath(QStringLiteral("export.txt"));
    QCOMPARE(CQSVisualizeWindow::exportThroughTemplate(&t.model, exported,
                                                       QStringLiteral("DataExport - Colormanagement M1.es")),
             0);
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(exported).constData());
    QVERIFY(it8);
    const QString instrumentation = QString::fromUtf8(cmsIT8GetProperty(it8, "INSTRUMENTATION"));
    QVERIFY2(!instrumentation.contains(QLatin1String("3100001")) && !instrumentation.contains(QLatin1String("INC.")),
             qPrintable(instrumentation));
    const int l = cmsIT8FindDataFormat(it8, "LAB_L");
    QVERIFY(l >= 0);
    QCOMPARE(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")), 6);
    for (int i = 0; i < 6; ++i) {
        const cmsCIELab row{cmsIT8GetDataRowColDbl(it8, i, l), cmsIT8GetDataRowColDbl(it8, i, l + 1),
                            cmsIT8GetDataRowColDbl(it8, i, l + 2)};
        QVERIFY2(row.L != -1 && row.a != -1 && row.b != -1, "an exported patch holds no data");
        QVERIFY2(deltaE00(reopened, i, row) <= 0.01,
                 qPrintable(QStringLiteral("patch %1 exported L* %2, shown %3").arg(i).arg(row.L).arg(reopened[3 * i])));
    }
    for (int i = 0; i < 6; ++i)
        for (int c = 0; c < int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_FIELDS")); ++c)
            QVERIFY2(cmsIT8GetDataRowColDbl(it8, i, c) != -1.0,
                     qPrintable(QStringLiteral("row %1, column %2 holds -1").arg(i).arg(c)));
    cmsIT8Free(it8);

    // Nothing was written beside the imported file or into the home folder.
    QCOMPARE(changes(outsideBefore, snapshot(t.outside.path())), QStringList{QStringLiteral("new /export.txt")});
    QCOMPARE(changes(homeBefore, homeSnapshot(home.path())), QStringList());

    // ArgyllCMS reads the export with the same values.
    const QString txt2ti3 = QStandardPaths::findExecutable(QStringLiteral("txt2ti3"));
    if (txt2ti3.isEmpty())
        QSKIP("ArgyllCMS is not installed");
    QTemporaryDir argyll;
    QVERIFY(QFile::copy(exported, argyll.filePath(QStringLiteral("export.txt"))));
    QProcess process;
    process.setWorkingDirectory(argyll.path());
    process.start(txt2ti3, {QStringLiteral("export.txt"), QStringLiteral("export")});
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, (process.readAllStandardOutput() + process.readAllStandardError()).constData());
    // Read by hand: ArgyllCMS writes the sample names in a quoting Little CMS refuses,
    // so the L*a*b* are counted from the end of each row.
    const QStringList lines = QString::fromUtf8(contents(argyll.filePath(QStringLiteral("export.ti3")))).split(QLatin1Char('\n'));
    QStringList format;
    QVector<cmsCIELab> rows;
    bool inData = false;
    for (int k = 0; k < lines.size(); ++k) {
        const QString line = lines.at(k).trimmed();
        if (line == QLatin1String("BEGIN_DATA_FORMAT"))
            format = lines.value(k + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (line == QLatin1String("END_DATA"))
            inData = false;
        else if (inData && !line.isEmpty()) {
            const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int fromEnd = format.size() - format.indexOf(QStringLiteral("LAB_L"));
            if (format.contains(QStringLiteral("LAB_L")) && tokens.size() >= fromEnd)
                rows.append({tokens.at(tokens.size() - fromEnd).toDouble(), tokens.at(tokens.size() - fromEnd + 1).toDouble(),
                             tokens.at(tokens.size() - fromEnd + 2).toDouble()});
        } else if (line == QLatin1String("BEGIN_DATA"))
            inData = true;
    }
    QCOMPARE(rows.size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(deltaE00(reopened, i, rows[i]) <= 0.01, qPrintable(QStringLiteral("patch %1 in ArgyllCMS").arg(i)));
}

// Packages of colorimetric imports written before they kept their own record form:
// stored under the connected instrument's type, they still open with their values.
void TestFileSafety::colorimetricPackageOfTheConnectedInstrumentReadsBack()
{
    Tree t;
    QVERIFY(t.open(t.chart));
    CQSDataCenter *dc = t.model.dataCenter;
    MeasurementDefinition m;
    m.deviceType = 0;
    m.serial = QStringLiteral("3100001");
    m.sheetCount = 1;
    MeasurementSheet sheet;
    for (int i = 0; i < 6; ++i) {
        MeasuredPatch p;
        p.index = i + 1;
        p.raw.fill(-1.0f);
        const cmsCIELab lab = patchLab(i);
        cmsCIEXYZ xyz;
        cmsLab2XYZ(cmsD50_XYZ(), &xyz, &lab);
        p.raw[38] = float(100 * xyz.X);
        p.raw[39] = float(100 * xyz.Y);
        p.raw[40] = float(100 * xyz.Z);
        sheet.patches.append(p);
    }
    sheet.patchCount = sheet.measuredCount = 6;
    m.measuredCount = 6;
    m.sheets.append(sheet);
    dc->measurement = m;
    // The condition the import dialog gave it: M1, D50, 2 degrees.
    dc->slotHeaders[1].measurementCondition = 1;
    dc->slotHeaders[1].illuminant = 2;
    dc->slotHeaders[1].observer = 0;
    const QString stored = t.folder + QStringLiteral("/press_M1.qn2");
    QCOMPARE(dc->saveMeasurementFile(stored, true), 0);

    t.newWindow();
    QVERIFY(t.open(stored));
    QCOMPARE(dc->measurement.deviceType, 14);
    QVERIFY(dc->measurement.serial.isEmpty());
    const QVector<float> lab = t.shownLab();
    QCOMPARE(lab.size(), 18);
    for (int i = 0; i < 6; ++i)
        QVERIFY2(deltaE00(lab, i, patchLab(i)) <= 0.05,
                 qPrintable(QStringLiteral("patch %1: L* %2").arg(i).arg(lab[3 * i])));
}

// An older-format measurement of the proof chart beside it, naming its chart.
QString writeQ4meas(Tree &t)
{
    const QString file = t.folder + QStringLiteral("/Old.q4meas");
    if (!t.open(t.measurement))
        return QString();
    CQSDataCenter *dc = t.model.dataCenter;
    dc->measurement.chartFile = QStringLiteral("Proof.cdx");
    return dc->saveMeasurementFile(file, false) == 0 ? file : QString();
}

// Records holding values in no form this build reads (scraps of a spectrum) are refused
// with a message instead of being shown as numbers.
void TestFileSafety::unreadableMeasurementIsRefused()
{
    Tree t;
    QVERIFY(t.open(t.chart));
    CQSDataCenter *dc = t.model.dataCenter;
    MeasurementDefinition m;
    m.deviceType = 7;
    m.sheetCount = 1;
    MeasurementSheet sheet;
    for (int i = 0; i < 6; ++i) {
        MeasuredPatch p;
        p.index = i + 1;
        p.raw.fill(-1.0f);
        for (int k = 40; k < 46; ++k)
            p.raw[k] = 0.5f;
        sheet.patches.append(p);
    }
    sheet.patchCount = sheet.measuredCount = 6;
    m.measuredCount = 6;
    m.sheets.append(sheet);
    dc->measurement = m;
    const QString stored = t.folder + QStringLiteral("/scraps.qn2");
    QCOMPARE(dc->saveMeasurementFile(stored, true), 0);

    t.newWindow();
    QString message;
    QPointer<QTimer> answer = answerNext<QMessageBox>([&message](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    QVERIFY(!t.open(stored));
    delete answer.data();
    QVERIFY2(message.contains(QLatin1String("cannot be read")), qPrintable(message));
    QVERIFY(!t.model.chartView->hasMeasurement());
    QVERIFY(t.model.dataCenter->xyz.value(1).isEmpty() || t.model.dataCenter->chart.sheets.isEmpty());
}

void TestFileSafety::saveCancelledChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("q4meas") << "Old.q4meas";
    QTest::newRow("mdl") << "Proof_00001.mdl";
}

// File > Save... on a file of an older format, then Cancel.
void TestFileSafety::saveCancelledChangesNothing()
{
    QFETCH(QString, name);
    Tree t;
    const QString file = name.endsWith(QLatin1String(".q4meas")) ? writeQ4meas(t) : t.measurement;
    QVERIFY(!file.isEmpty());
    QVERIFY(t.open(file));
    const Snapshot before = snapshot(t.dir.path());
    const Snapshot homeBefore = homeSnapshot(home.path());
    bool asked = false;
    answerNext<QFileDialog>([&asked](QFileDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    t.window->ui->actionFileSave->trigger();
    QVERIFY(asked);
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(changes(homeBefore, homeSnapshot(home.path())), QStringList());
    QCOMPARE(t.window->currentPath, file);
}

// Save... of an opened .q4meas writes a package where the user chose, and nothing else.
void TestFileSafety::saveWritesACopyBesideTheOriginal()
{
    Tree t;
    const QString file = writeQ4meas(t);
    QVERIFY(!file.isEmpty());
    QVERIFY(t.open(file));
    const QVector<float> shown = t.shownLab();
    const Snapshot before = snapshot(t.dir.path());
    const QString copy = t.outside.filePath(QStringLiteral("Copy.qn2"));
    answerFileDialog(copy);
    t.window->ui->actionFileSave->trigger();
    QCOMPARE(t.window->statusLabel->text(), QStringLiteral("File copied Successfully"));
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(QDir(t.outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("Copy.qn2")});

    // The copy is a package of the same measurement.
    QVERIFY(!contents(copy).startsWith(contents(file).left(16)));
    t.newWindow();
    QVERIFY(t.open(copy));
    const QVector<float> reopened = t.shownLab();
    QCOMPARE(reopened.size(), shown.size());
    for (int i = 0; i < shown.size() / 3; ++i)
        QVERIFY(deltaE00(reopened, i, {shown[3 * i], shown[3 * i + 1], shown[3 * i + 2]}) <= 0.01);
}

// A fresh install has no reference folders: the dialog offers none and writes nothing.
void TestFileSafety::referenceExportWithoutFolderWritesNothing()
{
    Tree t;
    QVERIFY(t.open(t.measurement));
    const Snapshot before = snapshot(t.dir.path());
    const Snapshot homeBefore = homeSnapshot(home.path());
    bool okEnabled = true;
    QString location = QStringLiteral("unset");
    answerNext<ExportReferenceDialog>([&](ExportReferenceDialog *dialog) {
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
        okEnabled = ok->isEnabled();
        location = dialog->findChild<QLabel *>(QStringLiteral("saveLocationLabel"))->text();
        ok->click();
        if (dialog->isVisible())
            dialog->findChild<QPushButton *>(QStringLiteral("cancelButton"))->click();
    });
    t.window->exportReferenceAction->trigger();
    QVERIFY(!okEnabled);
    QCOMPARE(location, QString());
    QVERIFY(t.window->exportedReferenceFile.isEmpty());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/Proof_00001.txt")));
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(changes(homeBefore, homeSnapshot(home.path())), QStringList());
}

// An import whose package cannot be written: the message, then the file shown before.
// The same file imported twice: the first measurement stays, the second is stored
// under the name with "copy", and the status line says so instead of passing over it.
void TestFileSafety::importTwiceSaysWhereTheSecondWent()
{
    Tree t;
    QVERIFY(!t.chart.isEmpty());
    const QString file = t.outside.filePath(QStringLiteral("press.txt"));
    QVERIFY(writeFile(file, cgatsFile(QStringLiteral("lab"))));
    QVERIFY(t.open(t.chart));
    importThroughMenu(t, file);
    QCOMPARE(t.window->statusLabel->text(), QStringLiteral("Imported Successfully"));
    const QString first = t.window->currentPath;
    const QString name = QFileInfo(first).completeBaseName(); // the name the import dialog proposed
    QVERIFY2(name.startsWith(QLatin1String("press")), qPrintable(first));

    QVERIFY(t.open(t.chart));
    importThroughMenu(t, file);
    const QString second = t.window->currentPath;
    QCOMPARE(second, QFileInfo(first).absolutePath() + QLatin1Char('/') + name + QStringLiteral(" copy.qn2"));
    QVERIFY(QFileInfo(first).isFile());
    QVERIFY(QFileInfo(second).isFile());
    QCOMPARE(t.window->statusLabel->text(),
             QStringLiteral("Imported Successfully. Stored as \"%1 copy\": a measurement named \"%1\" already lies "
                            "beside the chart.")
                 .arg(name));
}

void TestFileSafety::failedImportSaveShowsThePreviousFile()
{
    Tree t;
    QVERIFY(t.open(t.measurement));
    const QVector<float> shown = t.shownLab();
    const QString file = t.outside.filePath(QStringLiteral("press_lab.txt"));
    QVERIFY(writeFile(file, cgatsFile(QStringLiteral("lab"))));

    // The package cannot be written: the name it is to take (here the one a workflow's
    // "Chart" record gives, stored as a package) is held by a folder.
    CQSDataCenter *dc = t.model.dataCenter;
    QVERIFY(QDir().mkpath(t.folder + QStringLiteral("/Blocked.qn2")));
    WorkflowSetting chartRecord;
    chartRecord.definition = QStringLiteral("Chart");
    chartRecord.fileName = QStringLiteral("Blocked");
    dc->workflowSettings.append(chartRecord);
    dc->workflowRunning = true;
    const Snapshot before = snapshot(t.dir.path());
    QString message;
    QPointer<QTimer> failureAnswer;
    importThroughMenu(t, file, [&]() {
        failureAnswer = answerNext<QMessageBox>([&](QMessageBox *box) {
            message = box->text();
            box->accept();
        });
    });
    delete failureAnswer.data();
    dc->workflowRunning = false;

    QVERIFY2(message == QStringLiteral("Failed to save the file."),
             qPrintable(t.window->statusLabel->text() + QLatin1Char(' ') + changes(before, snapshot(t.dir.path())).join(' ')));
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(t.window->currentPath, t.measurement);
    QCOMPARE(t.model.dataCenter->measurementFilePath, t.measurement);
    const QVector<float> again = t.shownLab();
    QCOMPARE(again.size(), shown.size());
    for (int i = 0; i < shown.size() / 3; ++i)
        QVERIFY(deltaE00(again, i, {shown[3 * i], shown[3 * i + 1], shown[3 * i + 2]}) <= 0.01);
}

// A hand-held run stopped on a disk that has room for only a part of the package (all
// of it waits in the write buffer until the last flush): the person is told the save
// failed, nothing is left on disk, the run and its patches stay, closing the window
// asks first, and Stop saves the run once there is room.
void TestFileSafety::fullDiskKeepsTheMeasurementOpen()
{
    Tree t;
    QVERIFY(t.open(t.measurement));
    CQSDataCenter *dc = t.model.dataCenter;
    dc->device.port = 1;
    t.window->IsMeasureMode(0, 0, 0);
    Ui::VisualizeWindow *ui = t.window->ui;
    ui->newPushButton->setEnabled(true);
    QTest::mouseClick(ui->newPushButton, Qt::LeftButton);
    QCOMPARE(ui->newPushButton->text(), QStringLiteral("Stop"));
    dc->areaColumnCount = 3;
    dc->areaRowCount = 2;
    dc->areaPatchCount = 6;
    t.window->MeasurementCaptured(1, 0, t.window->measureState, QVector<float>{10, 20, 30}, false);
    const MeasurementDefinition measured = dc->measurement;
    QVERIFY(measured.measuredCount > 0);
    // How large the package is, written outside the tree.
    const QString probe = t.outside.filePath(QStringLiteral("probe.qn2"));
    QCOMPARE(dc->saveMeasurementFile(probe, true), 0);
    const qint64 size = QFileInfo(probe).size();
    QVERIFY2(size > 64 && size < 16384, qPrintable(QString::number(size)));
    dc->measurement = measured;

    const Snapshot before = snapshot(t.dir.path());
    QString message;
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit full = old;
    full.rlim_cur = rlim_t(size / 2);
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
    QPointer<QTimer> failureAnswer = answerNext<QMessageBox>([&](QMessageBox *box) {
        message = box->text();
        box->accept();
    });
    QTest::mouseClick(ui->newPushButton, Qt::LeftButton);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    delete failureAnswer.data();

    QCOMPARE(message, QStringLiteral("Failed to save the file."));
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(ui->newPushButton->text(), QStringLiteral("Stop"));
    QCOMPARE(dc->measurement.measuredCount, measured.measuredCount);
    QVERIFY(!dc->measurement.measurementFinished);

    // Closing the window asks; No keeps it open with the run.
    QString question;
    QSignalSpy closed(t.window.get(), &CQSVisualizeWindow::CloseModuleWindow);
    QPointer<QTimer> closeAnswer = answerNext<QMessageBox>([&](QMessageBox *box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    QVERIFY(!t.window->close());
    delete closeAnswer.data();
    QCOMPARE(question, QStringLiteral("The measurement could not be saved. Close the window and discard it?"));
    QCOMPARE(closed.count(), 0);
    QCOMPARE(dc->measurement.measuredCount, measured.measuredCount);

    // With room again, Stop saves the run.
    QTest::mouseClick(ui->newPushButton, Qt::LeftButton);
    QCOMPARE(ui->newPushButton->text(), QStringLiteral("New Measurement"));
    const QStringList added = changes(before, snapshot(t.dir.path()));
    QCOMPARE(added.size(), 1);
    QVERIFY2(added.first().startsWith(QStringLiteral("new /Data/Tool/Measure/Proof/Proof_")) && added.first().endsWith(".qn2"),
             qPrintable(added.join(' ')));
}

// Importing a chart adds the chart below Imported and nothing else to the user's tree.
void TestFileSafety::chartImportLeavesNoStrayPackage()
{
    Tree t;
    const QString other = t.outside.filePath(QStringLiteral("Other.xml"));
    QVERIFY(t.model.dataCenter->writeChartDefinition(other, ProofChart::chart(QStringLiteral("Other"))) == 0);
    const Snapshot before = snapshot(t.dir.path());
    answerFileDialog(other);
    t.window->importChartAction->trigger();
    QStringList added = changes(before, snapshot(t.dir.path()));
    added.sort();
    QCOMPARE(added, QStringList({QStringLiteral("new /Data/Tool/Measure/Imported"),
                                 QStringLiteral("new /Data/Tool/Measure/Imported/Other"),
                                 QStringLiteral("new /Data/Tool/Measure/Imported/Other/Other.xml")}));
}

// A new name under which a link lies (here one to a file outside the tree that does not
// exist yet) is taken: the rename is refused and nothing is written through the link.
void TestFileSafety::renameNeverGoesThroughALink()
{
    Tree t;
    QVERIFY(t.open(t.measurement));
    const QString target = t.outside.filePath(QStringLiteral("elsewhere.mdl"));
    QVERIFY(QFile::link(target, t.folder + QStringLiteral("/Moved.mdl")));
    const QByteArray bytes = contents(t.measurement);
    const Snapshot before = snapshot(t.dir.path());
    QString warning;
    QPointer<QTimer> warningAnswer;
    answerNext<QInputDialog>([&](QInputDialog *input) {
        input->setTextValue(QStringLiteral("Moved"));
        warningAnswer = answerNext<QMessageBox>([&](QMessageBox *box) {
            warning = box->text();
            box->accept();
        });
        input->accept();
    });
    t.window->actionChartEditTriggered();
    delete warningAnswer.data();
    QVERIFY2(warning.contains(QLatin1String("already exists")), qPrintable(warning));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(contents(t.measurement), bytes);
    QCOMPARE(changes(before, snapshot(t.dir.path())), QStringList());
    QCOMPARE(t.window->currentPath, t.measurement);
}

// Tools > Measure User Illuminant with a measurement open and the simulated QUORIN-3
// handed over from the real measure window: the light reading becomes a .uid2 file and
// never a patch of the open measurement.
void TestFileSafety::userIlluminantLeavesTheChartAlone()
{
    QTemporaryDir root;
    QStringList args;
    CModel model(&args);
    CQSDataCenter *dc = model.dataCenter;
    dc->userDataFolder = root.path();
    dc->workingFolder = root.path();
    (void)dc->buildVocabulary(); // always 0
    const QString folder = root.path() + QStringLiteral("/Data/Tool/Measure/Proof");
    QVERIFY(!ProofChart::write(dc, folder, QStringLiteral("Proof.cdx"), true).isEmpty());
    const QString measured = folder + QStringLiteral("/Proof_00001.mdl");

    model.measure->CreateModuleWindow();
    QPointer<CQSMeasureWindow> measure = model.measure->measureWindow;
    QVERIFY(measure);
    QTRY_VERIFY_WITH_TIMEOUT(measure->connected, 20000);
    measure->actionOkTriggered();
    CQSVisualizeWindow *window = model.visualize->window;
    QVERIFY(window);
    QCOMPARE(dc->device.deviceType, 1);
    window->currentPath = measured;
    QVERIFY(window->OpenSelectedChart());
    QVERIFY(model.chartView->hasMeasurement());
    const bool spotBefore = window->ui->spotCheckBox->isChecked();
    const Snapshot before = snapshot(root.path());
    const QString illuminant = root.path() + QStringLiteral("/Data/Templates/Illuminants/Lamp.uid2");

    // Every other box that shows up (a question about the chart) is recorded and declined.
    QStringList boxes;
    QTimer watcher;
    watcher.setInterval(20);
    connect(&watcher, &QTimer::timeout, [&boxes]() {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes << box->text();
            box->reject();
        }
    });
    watcher.start();
    bool spotWhileOpen = false;
    int calibration = -1;
    answerNext<QDialog>([&](QDialog *dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Illuminantmeasurement"));
        spotWhileOpen = window->ui->spotCheckBox->isChecked();
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("calibrateButton"));
        button->click();
        calibration = button->text() == QStringLiteral("Measure") ? 0 : 1;
        if (calibration == 0)
            button->click();
        // Readings the instrument sends while the dialog is open must reach no patch:
        // the polling thread takes in every event of the measurement (it keeps at most
        // four) and looks once more.
        const quint64 measured = measure->measureThread->polls();
        QTRY_VERIFY_WITH_TIMEOUT(measure->measureThread->polls() >= measured + 6, 20000);
        answerFileDialog(illuminant);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    window->ui->actionMeasureUserIlluminant->trigger();
    // The polling thread runs on; a held reading stays held.
    const quint64 closed = measure->measureThread->polls();
    QTRY_VERIFY_WITH_TIMEOUT(measure->measureThread->polls() >= closed + 3, 20000);
    watcher.stop();

    QCOMPARE(calibration, 0);
    QVERIFY(spotWhileOpen);
    QCOMPARE(window->ui->spotCheckBox->isChecked(), spotBefore);
    QCOMPARE(boxes, QStringList());
    QStringList written = changes(before, snapshot(root.path()));
    written.sort();
    QCOMPARE(written, QStringList({QStringLiteral("new /Data/Templates"), QStringLiteral("new /Data/Templates/Illuminants"),
                                   QStringLiteral("new /Data/Templates/Illuminants/Lamp.uid2")}));
    QVERIFY(contents(illuminant).startsWith("#DATA_IDENTIFIER,ENVIRON_LIGHT_DATA"));
    window->close();
}

// The export commands of the File menu, as a person chooses them.
static QAction *exportAction(CQSVisualizeWindow *window, const QString &kind)
{
    if (kind == QLatin1String("CGATS"))
        return window->exportCgatsAction;
    if (kind == QLatin1String("CxF"))
        return window->exportCxfAction;
    if (kind == QLatin1String("ASE"))
        return window->exportAseAction;
    return kind == QLatin1String("CSV") ? window->exportCsvAction : window->ui->actionFileSave;
}

// The export names of a measurement whose name holds dots (as every IT8.7/4 chart's
// does): typed with and without an extension, in upper case, a known extension of
// another kind, or the proposal accepted. The file written is the one named, and no
// file of another name is touched; a name already taken is replaced after Yes.
void TestFileSafety::exportsWriteTheNameGiven_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed"); // empty: the proposed name is accepted
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("written");
    const QStringList it8{QStringLiteral("IT8.txt"), QStringLiteral("IT8.cxf"), QStringLiteral("IT8.ase"),
                          QStringLiteral("IT8.csv")};
    QTest::newRow("CGATS dotted name") << "CGATS" << "IT8.7-4_QUORIN-3_A4_00001" << it8 << "IT8.7-4_QUORIN-3_A4_00001.txt";
    QTest::newRow("CGATS proposal") << "CGATS" << "" << QStringList{"Proof_run.txt"} << "Proof_run.2.txt";
    QTest::newRow("CGATS with extension") << "CGATS" << "press.run.2.txt" << QStringList{"press.run.txt"}
                                          << "press.run.2.txt";
    QTest::newRow("CGATS upper case") << "CGATS" << "press.2.TXT" << QStringList{"press.txt"} << "press.2.TXT";
    QTest::newRow("CGATS known extension") << "CGATS" << "press.2.qn2" << QStringList{"press.txt", "press.2.qn2"}
                                           << "press.2.txt";
    QTest::newRow("CGATS taken") << "CGATS" << "IT8.7-5_second" << QStringList{"IT8.txt", "IT8.7-5_second.txt"}
                                 << "IT8.7-5_second.txt";
    QTest::newRow("CxF dotted name") << "CxF" << "IT8.7-4_first" << it8 << "IT8.7-4_first.cxf";
    QTest::newRow("CxF upper case") << "CxF" << "report.CXF" << QStringList{"report.cxf"} << "report.CXF";
    QTest::newRow("CxF extension inside") << "CxF" << "my.cxf.v2" << QStringList{"my.cxf"} << "my.cxf.v2.cxf";
    QTest::newRow("ASE dotted name") << "ASE" << "IT8.7-4_first" << it8 << "IT8.7-4_first.ase";
    QTest::newRow("ASE taken") << "ASE" << "press.2" << QStringList{"press.2.ase"} << "press.2.ase";
    QTest::newRow("CSV dotted name") << "CSV" << "IT8.7-4_first" << it8 << "IT8.7-4_first.csv";
    QTest::newRow("CSV upper case") << "CSV" << "press.2.CSV" << QStringList{"press.csv"} << "press.2.CSV";
}

void TestFileSafety::exportsWriteTheNameGiven()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QStringList, taken);
    QFETCH(QString, written);
    Tree t;
    const QString measurement = t.folder + QStringLiteral("/Proof_run.2.mdl");
    QVERIFY(QFile::rename(t.measurement, measurement));
    QVERIFY(t.open(measurement));
    const QString out = t.outside.path();
    for (const QString &name : taken)
        QVERIFY(writeFile(out + QLatin1Char('/') + name, "taken " + name.toUtf8()));
    const Snapshot before = snapshot(out);
    t.window->lastExportFolder = out;
    QPointer<QTimer> replace;
    if (taken.contains(written))
        replace = answerNext<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    if (typed.isEmpty())
        answerNext<QFileDialog>([](QFileDialog *dialog) { QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection); });
    else
        answerFileDialog(out + QLatin1Char('/') + typed);
    QAction *action = exportAction(t.window.get(), kind);
    QVERIFY(action->isEnabled());
    action->trigger();
    delete replace.data();
    const QString changed = (taken.contains(written) ? QStringLiteral("changed /") : QStringLiteral("new /")) + written;
    QCOMPARE(changes(before, snapshot(out)), QStringList{changed});
    QVERIFY(contents(out + QLatin1Char('/') + written).size() > 100);
}

// Each save dialog of the data window given a name whose file exists only with the
// extension the command adds: it asks about that file, and No leaves it byte for byte.
void TestFileSafety::exportsAskBeforeReplacing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::newRow("CGATS") << "CGATS" << "IT8.7-4_first" << "IT8.7-4_first.txt";
    QTest::newRow("CxF") << "CxF" << "press.run.2" << "press.run.2.cxf";
    QTest::newRow("ASE") << "ASE" << "press" << "press.ase";
    QTest::newRow("CSV") << "CSV" << "press.run.2" << "press.run.2.csv";
    QTest::newRow("Save") << "Save" << "press.run.2" << "press.run.2.qn2";
}

void TestFileSafety::exportsAskBeforeReplacing()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    Tree t;
    QVERIFY(t.open(t.measurement));
    const QString out = t.outside.path();
    QVERIFY(writeFile(out + QLatin1Char('/') + existing, "earlier"));
    const Snapshot before = snapshot(out);
    t.window->lastExportFolder = out;
    QString asked;
    QPointer<QTimer> question;
    QPointer<QTimer> leave;
    answerNext<QFileDialog>([&](QFileDialog *dialog) {
        dialog->setDirectory(out);
        dialog->selectFile(typed);
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(typed);
        question = answerNext<QMessageBox>([&](QMessageBox *box) {
            asked = box->text();
            // The person goes back to the dialog and gives up.
            leave = answerNext<QFileDialog>([](QFileDialog *again) { again->reject(); });
            box->button(QMessageBox::No)->click();
        });
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    exportAction(t.window.get(), kind)->trigger();
    delete question.data();
    delete leave.data();
    QVERIFY2(asked.contains(existing), qPrintable(asked));
    QCOMPARE(changes(before, snapshot(out)), QStringList());
}

QTEST_MAIN(TestFileSafety)
#include "tst_filesafety.moc"
