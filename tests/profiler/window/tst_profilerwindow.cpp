#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulestate.h"
#include "core/profilebuildstate.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "profiler/profilerrules.h"
#include "ui_profilerwindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <lcms2.h>

#include <cmath>
#include <functional>

using namespace ProfilerRules;

namespace {

const QString kFogra = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
const QString kTr006 = QStringLiteral("/usr/share/color/icc/TR006.ti3");

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &info : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (info.isDir())
            copyTree(info.filePath(), to + QLatin1Char('/') + info.fileName());
        else
            QFile::copy(info.filePath(), to + QLatin1Char('/') + info.fileName());
    }
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the next modal dialog (a file dialog with the files, a message box with
// its default) from the event loop the dialog runs.
void answerNextDialog(const std::function<void(QWidget *)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, answer]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}

void answerFileDialog(const QStringList &files)
{
    answerNextDialog([files](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        // Several files are named as the dialog's own line shows them: quoted names
        // in its current folder.
        dialog->setDirectory(QFileInfo(files.first()).path());
        QStringList names;
        for (const QString &f : files)
            names << QLatin1Char('"') + QFileInfo(f).fileName() + QLatin1Char('"');
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(line);
        line->setText(files.size() == 1 ? QFileInfo(files.first()).fileName() : names.join(QLatin1Char(' ')));
        static_cast<QDialog *>(dialog)->accept();
    });
}

QString profileText(cmsHPROFILE profile, cmsInfoType type)
{
    wchar_t buffer[256] = {0};
    cmsGetProfileInfo(profile, type, "en", "US", buffer, 255);
    return QString::fromWCharArray(buffer);
}

} // namespace

// The suite's main window as the profiler sees it: it receives the module's close.
class CQSMainWindow : public QWidget
{
    Q_OBJECT
public:
    int closes = 0;
public slots:
    void CloseModuleWindow(bool) { ++closes; }
    void actionAboutTriggered() {}
    void actionSupportTriggered() {}
    void actionUpdateTriggered() {}
};

class tst_ProfilerWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    QStringList args;
    std::unique_ptr<CModel> model;
    QString work;       // the working folder
    QString data;       // the measurement files (copied as .txt)
    QString output;     // where profiles go
    QString builtProfile;

    CQSProfilerWindow *open()
    {
        if (model->profiler->CreateModuleWindow() != 0)
            return nullptr;
        return model->profiler->window;
    }
    void closeWindow(CQSProfilerWindow *window)
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QListWidgetItem *item(CQSProfilerWindow *window, const QString &text)
    {
        const auto found = window->ui->profilerListWidget->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    void clickItem(CQSProfilerWindow *window, QListWidgetItem *it)
    {
        QListWidget *list = window->ui->profilerListWidget;
        // A refilled list lays its items out lazily.
        list->doItemsLayout();
        list->scrollToItem(it);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
    }
    // Chooses the setting and the destination through the window, as a user does.
    void choose(CQSProfilerWindow *window, const QString &setting, const QStringList &destinations)
    {
        QListWidgetItem *it = item(window, setting);
        QVERIFY2(it, qPrintable(setting));
        clickItem(window, it);
        QCOMPARE(window->settingFile.endsWith(setting + QStringLiteral(".ps")), true);
        answerFileDialog(destinations);
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        if (!QFile::exists(kFogra) || !QFile::exists(kTr006))
            QSKIP("icc-profiles-free is not installed");
        model = std::make_unique<CModel>(&args);
        work = dir.path() + QStringLiteral("/work");
        data = dir.path() + QStringLiteral("/data");
        output = dir.path() + QStringLiteral("/out");
        QDir().mkpath(data);
        QDir().mkpath(output);
        model->dataCenter->workingFolder = work;
        model->dataCenter->userDataFolder = work;
        model->dataCenter->buildVocabulary();
        copyTree(model->resourcesPath + QStringLiteral("/System/Templates/Profiler"), work + QStringLiteral("/System/Templates/Profiler"));
        QVERIFY(QFile::exists(work + QStringLiteral("/System/Templates/Profiler/ReferenceProfiles/CMYK/DefaultCMYK.icc")));
        QVERIFY(QFile::copy(kFogra, data + QStringLiteral("/FOGRA39L.txt")));
        QVERIFY(QFile::copy(kTr006, data + QStringLiteral("/TR006.txt")));
        new CQSMainWindow;
    }

    // ---- rules without a window

    void pureInkMask_data()
    {
        QTest::addColumn<QString>("checked");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("nothing") << QString() << quint32(524288);
        QTest::newRow("all fourteen") << QStringLiteral("kc,cc,mc,yc,rc,gc,bc,ks,cs,ms,ys,rs,gs,bs") << quint32(66584665);
        QTest::newRow("c and m solids without y") << QStringLiteral("cs,ms") << quint32(524288);
        QTest::newRow("k channel and solid") << QStringLiteral("kc,ks") << quint32(524288 + 8 + 1);
    }
    void pureInkMask()
    {
        QFETCH(QString, checked);
        QFETCH(quint32, mask);
        const QStringList on = checked.split(QLatin1Char(','), Qt::SkipEmptyParts);
        PureInks inks;
        bool *fields[] = {&inks.kChannel, &inks.cChannel, &inks.mChannel, &inks.yChannel, &inks.rChannel, &inks.gChannel, &inks.bChannel,
                          &inks.kSolids,  &inks.cSolids,  &inks.mSolids,  &inks.ySolids,  &inks.rSolids,  &inks.gSolids,  &inks.bSolids};
        const char *names[] = {"kc", "cc", "mc", "yc", "rc", "gc", "bc", "ks", "cs", "ms", "ys", "rs", "gs", "bs"};
        for (int i = 0; i < 14; ++i)
            *fields[i] = on.contains(QLatin1String(names[i]));
        QCOMPARE(dlOptimizeExceptions(inks), mask);
    }

    void multicolorInkMax_data()
    {
        QTest::addColumn<QString>("inkMax");
        QTest::addColumn<int>("inks");
        QTest::addColumn<QString>("sent");
        QTest::newRow("five words, six inks") << "100 100 100 100 AutoCMY" << 6 << "100 100 100 100 0 0 AutoCMY";
        QTest::newRow("four words, six inks") << "100 100 100 100" << 6 << "100 100 100 100 0 0";
        QTest::newRow("four inks") << "100 100 100 90 Lock" << 4 << "100 100 100 90 Lock";
    }
    void multicolorInkMax()
    {
        QFETCH(QString, inkMax);
        QFETCH(int, inks);
        QFETCH(QString, sent);
        QCOMPARE(ProfilerRules::multicolorInkMax(inkMax, inks), sent);
        QCOMPARE(inkSplitChannels(6), QStringLiteral("0 1 2 3 4 5"));
    }

    void nameCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("problem");
        QTest::newRow("plain") << "Proof" << int(NameOk);
        QTest::newRow("spaces only") << "   " << int(NameOk);
        QTest::newRow("umlaut") << QString::fromUtf8("Pr\xc3\xbc""f") << int(NameMultibyte);
        QTest::newRow("slash") << "a/b" << int(NameSpecialCharacter);
        QTest::newRow("quote") << "a\"b" << int(NameSpecialCharacter);
        QTest::newRow("empty") << "" << int(NameEmpty);
        QTest::newRow("too long") << QString(250, QLatin1Char('x')) << int(NameTooLong);
    }
    void nameCheck()
    {
        QFETCH(QString, name);
        QFETCH(int, problem);
        QCOMPARE(int(profileNameProblem(name, QStringLiteral("/tmp/P"))), problem);
    }

    void outputNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("commandLine");
        QTest::addColumn<QString>("path");
        QTest::newRow("Proof") << "Proof" << false << "/P/Proof.icc";
        QTest::newRow("Proof.icc") << "Proof.icc" << false << "/P/Proof.icc";
        QTest::newRow("Proof.ICC") << "Proof.ICC" << false << "/P/Proof.ICC.icc";
        QTest::newRow("--cli Proof") << "Proof" << true << "/P/Proof";
    }
    void outputNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, commandLine);
        QFETCH(QString, path);
        QCOMPARE(outputProfilePath(QStringLiteral("/P"), name, commandLine), path);
        QCOMPARE(overwriteQuestionName(QString(120, QLatin1Char('a'))).count(QLatin1Char('\n')), 1);
        QCOMPARE(overwriteQuestionName(QString(116, QLatin1Char('a'))).count(QLatin1Char('\n')), 0);
    }

    void paperWhiteAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("three numbers") << "95 0.5 -3" << false;
        QTest::newRow("fourth word") << "95 0.5 -3 Lab" << true;
        QTest::newRow("trailing blank") << "95 0.5 -3 " << true;
        QTest::newRow("empty") << "" << false;
    }
    void paperWhiteAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, accepted);
        float lab[3] = {0, 0, 0};
        QCOMPARE(parsePaperWhite(answer, lab), accepted);
        if (accepted) {
            QCOMPARE(lab[0], 95.0f);
            QCOMPARE(lab[2], -3.0f);
        }
    }

    void storageLastMatchWins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("data path and desktop") << "Data Path, Desktop" << 2;
        QTest::newRow("operating system") << "Operating System" << -1;
        QTest::newRow("nothing") << "Somewhere" << 0;
        QTest::newRow("custom") << "Custom Path" << 3;
    }
    void storageLastMatchWins()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(storageLocationIndex(text), index);
    }

    void mergeFactorAndPictures_data()
    {
        QTest::addColumn<float>("b");
        QTest::addColumn<int>("factor");
        QTest::newRow("-6") << -6.0f << 50;
        QTest::newRow("-10") << -10.0f << 75;
        QTest::newRow("-4") << -4.0f << 29;
        QTest::newRow("-2") << -2.0f << 0;
        QTest::newRow("undetermined") << -1.0f << 0;
    }
    void mergeFactorAndPictures()
    {
        QFETCH(float, b);
        QFETCH(int, factor);
        QCOMPARE(int(std::round(defaultMergeFactor(b))), factor);
        const int strengths[] = {0, 1, 5, 6, 99, 100};
        const int pictures[] = {0, 0, 0, 5, 95, 100};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(gcrPictureStep(strengths[i]), pictures[i]);
    }

    // Every value the tab sends is checked; the first refused key ends the write.
    void advancedWriteChecksEveryKey()
    {
        vkpParameters p = vkpCreateParameters();
        AdvancedValues v;
        v.profileSize = QStringLiteral("3");
        v.perceptualPureBlack = QStringLiteral("1");
        v.perceptualPureGray = QStringLiteral("4");
        const QString temp = dir.path() + QStringLiteral("/tempProfiler.txt");
        writeFile(temp, "stale");
        QCOMPARE(writeAdvancedParameters(p, v, temp), 0);
        QCOMPARE(parameter(p, "PerceptualExceptions"), QStringLiteral("5"));
        QCOMPARE(parameter(p, "GridB2A2"), QStringLiteral("0"));
        QCOMPARE(parameter(p, "ColorimetricExceptions"), QStringLiteral("0"));
        QVERIFY(!readFile(temp).contains("stale"));
        QVERIFY(readFile(temp).contains("InkMax=100 100 100 100 AutoCMY"));
        // A save that fails leaves no file that a custom setting could be made from.
        QString failed;
        QVERIFY(writeAdvancedParameters(p, v, dir.path() + QStringLiteral("/missing/tempProfiler.txt"), &failed) != 0);
        QCOMPARE(failed, QStringLiteral("tempProfiler.txt"));
        QVERIFY(writeAdvancedParameters(nullptr, v, QString(), &failed) != 0);
        QCOMPARE(failed, QStringLiteral("InkMax"));
        vkpFreeParameters(p);
    }

    // ---- the window

    void settingsListAndFolders()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        for (const char *name : {"Printer CMYK", "Printer RGB", "Printer Multicolor", "DeviceLink - CMYK", "DirectLink - CMYK", "Linearization"})
            QVERIFY2(item(window, QString::fromLatin1(name)), name);
        QVERIFY(!item(window, QStringLiteral("..")));
        clickItem(window, item(window, QStringLiteral("Linearization")));
        QCOMPARE(window->ui->profilerListWidget->item(0)->text(), QStringLiteral(".."));
        QVERIFY(item(window, QStringLiteral("G7Lin - CMYK")));
        clickItem(window, item(window, QStringLiteral("G7Lin - CMYK")));
        QCOMPARE(window->profileType, QStringLiteral("LinearizationDeviceLink"));
        QVERIFY(window->ui->linFrame->isVisibleTo(window));
        QCOMPARE(window->ui->smoothingSpinBox->value(), 75);
        clickItem(window, item(window, QStringLiteral("..")));
        QVERIFY(item(window, QStringLiteral("Printer CMYK")));
        // The settings combo offers shipped printer settings, then Custom and the separator.
        QVERIFY(window->ui->advProfSettingComboBox->findText(QStringLiteral("Printer CMYK")) >= 0);
        QVERIFY(window->ui->advProfSettingComboBox->findText(QStringLiteral("DeviceLink - CMYK")) < 0);
        closeWindow(window);
        QVERIFY(!model->profiler->window);
    }

    void openingTwiceRaisesTheWindow()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        QCOMPARE(model->profiler->CreateModuleWindow(), 0);
        QCOMPARE(model->profiler->window, window);
        closeWindow(window);
    }

    // A printer profile from FOGRA39L, clicked through the window.
    void buildPrinterProfile()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        QCOMPARE(window->ui->destinationInfo->text(), data + QStringLiteral("/FOGRA39L.txt"));
        QCOMPARE(window->inkCount, 4);
        QVERIFY(window->paperWhite[0] > 90);
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("FOGRA39 window"));
        model->workflowState->status = 99;
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QCOMPARE(window->ui->mainStatusbar->currentMessage(), QStringLiteral("Profiling OK"));
        QCOMPARE(model->workflowState->status, 0);
        QVERIFY(!window->ui->startPushbutton->isEnabled());
        QVERIFY(!window->settingLoaded);
        builtProfile = output + QStringLiteral("/FOGRA39 window.icc");
        QVERIFY(QFile::exists(builtProfile));
        QVERIFY(QFile::exists(model->dataCenter->tempPath() + QStringLiteral("/PrinterProfile.icc")));

        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(builtProfile).constData(), "r");
        QVERIFY(profile);
        QCOMPARE(cmsGetDeviceClass(profile), cmsSigOutputClass);
        QCOMPARE(cmsGetColorSpace(profile), cmsSigCmykData);
        QVERIFY(cmsGetProfileVersion(profile) < 3.0);
        QCOMPARE(profileText(profile, cmsInfoDescription), QStringLiteral("FOGRA39 window"));
        QVERIFY(!profileText(profile, cmsInfoCopyright).isEmpty());
        QCOMPARE(cmsGetHeaderCreator(profile), cmsUInt32Number(0x564B2020));
        cmsCloseProfile(profile);

        const QString profcheck = QStandardPaths::findExecutable(QStringLiteral("profcheck"));
        if (!profcheck.isEmpty()) {
            QProcess check;
            check.start(profcheck, {QStringLiteral("-k"), kFogra, builtProfile});
            QVERIFY(check.waitForFinished(120000));
            const QString report = QString::fromLocal8Bit(check.readAllStandardOutput());
            const QRegularExpression numbers(QStringLiteral("max\\. = ([0-9.]+), avg\\. = ([0-9.]+)"));
            const auto match = numbers.match(report);
            QVERIFY2(match.hasMatch(), qPrintable(report));
            qInfo("profcheck FOGRA39L: max %s, avg %s dE00", qPrintable(match.captured(1)), qPrintable(match.captured(2)));
            QVERIFY2(match.captured(2).toDouble() <= 0.5, qPrintable(report));
            QVERIFY2(match.captured(1).toDouble() <= 2.5, qPrintable(report));
        }
        closeWindow(window);
    }

    // Stop during the build: inputs locked, close refused, then "Profiling canceled".
    void stopLocksAndCancels()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Stopped"));
        bool lockedSeen = false;
        bool closeRefused = false;
        QTimer probe;
        probe.setInterval(5);
        connect(&probe, &QTimer::timeout, [&]() {
            if (!window->isBuilding())
                return;
            probe.stop();
            lockedSeen = !window->ui->profilerListWidget->isEnabled() && !window->ui->nameLineEdit->isEnabled()
                && !window->ui->mainTabwidget->tabBar()->isEnabled() && !window->ui->destinationPushbutton->isEnabled()
                && window->ui->startPushbutton->isEnabled() && window->ui->startPushbutton->text() == QStringLiteral("Stop");
            answerNextDialog([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                QVERIFY(box->text().startsWith(QStringLiteral("Cannot close the window")));
                box->buttons().first()->click();
            });
            closeRefused = !window->close() && window->isVisible();
            QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        });
        probe.start();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QVERIFY(lockedSeen);
        QVERIFY(closeRefused);
        QCOMPARE(window->ui->mainStatusbar->currentMessage(), QStringLiteral("Profiling canceled"));
        QCOMPARE(window->ui->progressBar->value(), 0);
        QCOMPARE(model->workflowState->status, -4);
        QVERIFY(!QFile::exists(output + QStringLiteral("/Stopped.icc")));
        QVERIFY(window->ui->profilerListWidget->isEnabled());
        closeWindow(window);
        QVERIFY(!model->profiler->window);
    }

    // Inputs the window refuses, with its label and without building or writing.
    void brokenSettings_data()
    {
        QTest::addColumn<QByteArray>("ps");
        QTest::addColumn<QByteArray>("txt");
        QTest::addColumn<QByteArray>("pso");
        QTest::addColumn<QString>("message");
        const QByteArray good = readFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.ps"));
        QTest::newRow("broken .ps") << QByteArray("<Data><Header>") << QByteArray("ProfileType=Printer\n") << QByteArray()
                                    << "The file is not a Profiler settings or it is malformed/corrupt";
        QTest::newRow("no parameter file") << good << QByteArray() << QByteArray() << "Profiler Setting File does not exist";
        QTest::newRow("undecipherable .pso") << good << QByteArray() << QByteArray("\x01\x02garbage-without-equals\n")
                                             << "Profiler Setting File is corrupted";
        QTest::newRow("InkMax of three words") << good << QByteArray("ProfileType=Printer\nInkMax=100 100 100\n") << QByteArray()
                                               << "Profiler Setting File is corrupted";
    }
    void brokenSettings()
    {
        QFETCH(QByteArray, ps);
        QFETCH(QByteArray, txt);
        QFETCH(QByteArray, pso);
        QFETCH(QString, message);
        const QString base = work + QStringLiteral("/Data/Templates/Profiler/ProfilerSettings/Broken");
        QDir(work + QStringLiteral("/Data")).removeRecursively();
        writeFile(base + QStringLiteral(".ps"), QByteArray(ps).replace("<Name>Printer CMYK</Name>", "<Name>Broken</Name>"));
        if (!txt.isEmpty())
            writeFile(base + QStringLiteral(".txt"), txt);
        if (!pso.isEmpty())
            writeFile(base + QStringLiteral(".pso"), pso);
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        QListWidgetItem *broken = nullptr;
        for (int row = 0; row < window->ui->profilerListWidget->count(); ++row) {
            if (window->ui->profilerListWidget->item(row)->data(Qt::UserRole + 1).toString() == QLatin1String("Broken.ps"))
                broken = window->ui->profilerListWidget->item(row);
        }
        QVERIFY(broken);
        clickItem(window, broken);
        QCOMPARE(window->ui->infoLabel->text(), message);
        QVERIFY(!window->ui->startPushbutton->isEnabled());
        QVERIFY(!window->ui->mainTabwidget->isTabEnabled(1));
        closeWindow(window);
        QDir(work + QStringLiteral("/Data")).removeRecursively();
    }

    void badDestinations()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        choose(window, QStringLiteral("Printer CMYK"), {data + QStringLiteral("/FOGRA39L.txt")});
        const QString good = window->ui->destinationInfo->text();
        // Truncated CGATS: the choice is dropped, the earlier one stays.
        const QByteArray fogra = readFile(kFogra);
        writeFile(data + QStringLiteral("/truncated.txt"), fogra.left(fogra.indexOf("BEGIN_DATA") + 40));
        answerFileDialog({data + QStringLiteral("/truncated.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), good);
        // Merging files of different channel counts fails; nothing is written.
        writeFile(data + QStringLiteral("/rgb.txt"),
                  "CTI3\nNUMBER_OF_FIELDS 7\nBEGIN_DATA_FORMAT\nSAMPLE_ID RGB_R RGB_G RGB_B LAB_L LAB_A LAB_B\nEND_DATA_FORMAT\n"
                  "NUMBER_OF_SETS 2\nBEGIN_DATA\n1 100 100 100 95 0 0\n2 0 0 0 5 0 0\nEND_DATA\n");
        answerFileDialog({data + QStringLiteral("/FOGRA39L.txt"), data + QStringLiteral("/rgb.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), QStringLiteral(" "));
        QVERIFY(!QFile::exists(data + QStringLiteral("/rgb_Averaged.txt")));
        QVERIFY(!window->ui->startPushbutton->isEnabled());
        // Two CMYK files merge into one that Little CMS reads.
        QVERIFY(QFile::copy(kFogra, data + QStringLiteral("/run2.txt")));
        answerFileDialog({data + QStringLiteral("/FOGRA39L.txt"), data + QStringLiteral("/run2.txt")});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        const QString merged = data + QStringLiteral("/run2_Averaged.txt");
        QCOMPARE(window->ui->destinationInfo->text(), merged);
        cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(merged).constData());
        QVERIFY(it8);
        // Repeated patches of the chart are merged into one.
        QVERIFY(int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS")) > 1500);
        cmsIT8Free(it8);
        // An empty name and a name with a slash are refused before anything is built.
        window->storagePath = output;
        for (const QString &name : {QString(), QStringLiteral("a/b")}) {
            window->ui->nameLineEdit->setText(name);
            answerNextDialog([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                static_cast<QDialog *>(box)->accept();
            });
            QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
            QVERIFY(window->settingLoaded);
            QVERIFY(!window->calculating);
        }
        closeWindow(window);
    }

    // The linearisation link of the G7 setting on TR006, and its CSV beside it.
    void linearizationWithCurves()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("Linearization")));
        choose(window, QStringLiteral("G7Lin - CMYK"), {data + QStringLiteral("/TR006.txt")});
        QVERIFY(window->ui->startPushbutton->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("TR006 G7.icc"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        QVERIFY(QFile::exists(output + QStringLiteral("/TR006 G7.icc")));
        const QByteArray csv = readFile(output + QStringLiteral("/TR006 G7.csv"));
        QVERIFY(!csv.isEmpty());
        cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/TR006 G7.icc")).constData(), "r");
        QVERIFY(link);
        QCOMPARE(cmsGetDeviceClass(link), cmsSigLinkClass);
        cmsCloseProfile(link);
        closeWindow(window);
    }

    // A device link of the reference CMYK profile to the FOGRA profile; with the K
    // channel box checked pure black stays pure black.
    void deviceLinkKeepsPureBlack()
    {
        if (builtProfile.isEmpty())
            QSKIP("needs the printer profile");
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        QVERIFY(window->ui->pureInkFrame->isVisibleTo(window));
        QVERIFY(window->ui->sourceComboBox->isVisibleTo(window));
        QVERIFY(window->sourceProfilePath.endsWith(QStringLiteral("DefaultCMYK.icc")));
        answerFileDialog({builtProfile});
        QTest::mouseClick(window->ui->destinationPushbutton, Qt::LeftButton);
        QCOMPARE(window->ui->destinationInfo->text(), builtProfile);
        QTest::mouseClick(window->ui->kChannelCheckBox, Qt::LeftButton);
        QVERIFY(window->ui->kSolidsCheckBox->isChecked());
        QVERIFY(!window->ui->kSolidsCheckBox->isEnabled());
        window->storagePath = output;
        window->ui->nameLineEdit->setText(QStringLiteral("Link"));
        QTest::mouseClick(window->ui->startPushbutton, Qt::LeftButton);
        QCOMPARE(window->lastRunResult, 0);
        cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(output + QStringLiteral("/Link.icc")).constData(), "r");
        QVERIFY(link);
        cmsHTRANSFORM t = cmsCreateTransform(link, TYPE_CMYK_DBL, nullptr, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        QVERIFY(t);
        const double black[4] = {0, 0, 0, 100};
        double out[4] = {0, 0, 0, 0};
        cmsDoTransform(t, black, out, 1);
        QVERIFY2(out[0] < 0.5 && out[1] < 0.5 && out[2] < 0.5 && out[3] > 99.0,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(out[0]).arg(out[1]).arg(out[2]).arg(out[3])));
        cmsDeleteTransform(t);
        cmsCloseProfile(link);
        closeWindow(window);
    }

    // Pure-ink boxes follow their rules.
    void pureInkBoxes()
    {
        CQSProfilerWindow *window = open();
        QVERIFY(window);
        clickItem(window, item(window, QStringLiteral("DeviceLink - CMYK")));
        Ui::ProfilerWindow *ui = window->ui;
        QTest::mouseClick(ui->cChannelCheckBox, Qt::LeftButton);
        QVERIFY(ui->cSolidsCheckBox->isChecked() && !ui->cSolidsCheckBox->isEnabled());
        QTest::mouseClick(ui->mSolidsCheckBox, Qt::LeftButton);
        QVERIFY(ui->ySolidsCheckBox->isChecked());
        QTest::mouseClick(ui->mSolidsCheckBox, Qt::LeftButton);
        QVERIFY(!ui->ySolidsCheckBox->isChecked());
        QVERIFY(ui->cSolidsCheckBox->isChecked() && !ui->cSolidsCheckBox->isEnabled());
        closeWindow(window);
    }

    // The workflow's Profiler step: a missing record ends with -3 and closes the
    // window; a record builds unattended.
    void workflowStep()
    {
        model->dataCenter->workflowSettings.clear();
        ProfileBuildState *step = profileBuildState(model.get());
        QVERIFY(step);
        QCOMPARE(step->runWorkflowProfilingStep(), -3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model->profiler->window);

        WorkflowSetting record;
        record.definition = QStringLiteral("ProfilerSetting");
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt");
        record.sourceReference = QStringLiteral("NONE");
        record.source = data + QStringLiteral("/FOGRA39L.txt");
        record.fileName = QStringLiteral("Workflow");
        record.location = output;
        model->dataCenter->workflowSettings = {record};
        QCOMPARE(step->runWorkflowProfilingStep(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!model->profiler->window);
        QVERIFY(QFile::exists(output + QStringLiteral("/Workflow.icc")));

        // In command-line mode a failing build says so on stderr, shows no box and
        // leaves -4.
        model->commandLineMode = true;
        model->workflowRunMode = true;
        record.setting = work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso");
        record.source = data + QStringLiteral("/truncated.txt");
        writeFile(record.source, "CGATS\nBEGIN_DATA\n");
        record.fileName = QStringLiteral("Cli");
        model->dataCenter->workflowSettings = {record};
        writeFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso"),
                  readFile(work + QStringLiteral("/System/Templates/Profiler/ProfilerSettings/Printer CMYK.txt")));
        QCOMPARE(step->runWorkflowProfilingStep(), -4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFile::exists(output + QStringLiteral("/Cli")));
        model->commandLineMode = false;
        model->workflowRunMode = false;
        model->dataCenter->workflowSettings.clear();
    }
};

QTEST_MAIN(tst_ProfilerWindow)
#include "tst_profilerwindow.moc"
