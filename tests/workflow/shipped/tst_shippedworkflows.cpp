// The workflow scripts that ship in Command/Workflow: each loads as a script of the
// working folder; the printer profile runs whole in the workflow window with the real
// profiler, and the press check of a measurement file with the real data window, its
// report and its export, a person answering the pages and file dialogs; the daily
// check measures its chart with the simulated chart reader and the person feeding it.
#include "app/cqsmainwindow.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "platform/instruments/simbench.h"
#include "widgets/savefiledialog.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"
#include "../../replacecheck.h"
#include "../../uselanguage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QtTest>

#include <lcms2.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const char kFogra[] = "/usr/share/color/icc/FOGRA39L.ti3";

QString shippedFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Command/Workflow");
}

// The working folder as the program lays it out on its first start.
QString firstStart()
{
    QStringList none{QStringLiteral("QUORINtools")};
    CModel first(&none);
    if (first.loadSettings() != 0)
        return QString();
    (void)first.saveSettings(); // what follows checks the outcome
    return first.dataCenter->workingFolder;
}

// The person at the windows, looking every 25 ms while the program runs. Each file
// dialog gets the next file of the list, typed into the name field and confirmed, as
// a person does it: selectFile() alone leaves the field as it is while the field has
// the focus, and it has it once the window system has activated the dialog, which
// under load happens before the person first looks; the dialog then stays up with
// nothing chosen. A try that leaves the dialog up is repeated; a dialog still up after
// 30 s is rejected, so that the run fails on what the test checks instead of waiting
// inside the dialog for ever. Message boxes are noted and answered with their default
// button. What the person does
// is never done inside the look itself, which may not wait: a click that opens a
// dialog of its own runs from the event loop.
class Person : public QObject
{
public:
    explicit Person(QStringList files) : files(std::move(files))
    {
        connect(&ticker, &QTimer::timeout, this, &Person::look);
        ticker.start(25);
    }

    // Further things this person does at each look (the instrument, the results).
    std::function<void()> more;
    // Looks at a message box before answering it.
    std::function<void(QMessageBox *)> reading;
    QStringList boxes;
    QStringList answered;
    // The file types each file dialog offered, in the order of `answered`.
    QStringList filters;
    // Each file dialog's title and the file it proposed, in the same order.
    QStringList titles;
    QStringList proposed;

    void leave() { ticker.stop(); }

    // Clicks as a person does, after the look has ended.
    static void click(QAbstractButton *button)
    {
        QPointer<QAbstractButton> target(button);
        QTimer::singleShot(0, button, [target] {
            if (target)
                QTest::mouseClick(target, Qt::LeftButton);
        });
    }

private:
    void look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (box && box->isVisible() && !box->buttons().isEmpty()) {
                boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
                if (reading)
                    reading(box);
                QAbstractButton *button = box->defaultButton() ? box->defaultButton() : box->buttons().constFirst();
                button->click();
            }
        }
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            answer(dialog);
            return;
        }
        if (more)
            more();
    }

    void answer(QFileDialog *dialog)
    {
        if (dialog != current) {
            current = dialog;
            file = files.value(answered.size());
            answered << (dialog->acceptMode() == QFileDialog::AcceptSave ? QStringLiteral("save") : QStringLiteral("open"));
            filters << dialog->nameFilters().join(QStringLiteral(";;"));
            titles << dialog->windowTitle();
            proposed << dialog->selectedFiles().value(0);
            clock.start();
            lastTry = -1000;
        }
        if (file.isEmpty() || clock.elapsed() > 30000) {
            boxes << QStringLiteral("file dialog \"%1\" left unanswered").arg(dialog->windowTitle());
            dialog->reject();
            return;
        }
        if (clock.elapsed() - lastTry < 250)
            return;
        lastTry = clock.elapsed();
        const QFileInfo chosen(file);
        dialog->setDirectory(chosen.absolutePath());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            boxes << QStringLiteral("file dialog without a name field");
            dialog->reject();
            return;
        }
        name->setText(chosen.fileName());
        QPointer<QFileDialog> target(dialog);
        QTimer::singleShot(0, dialog, [target] {
            if (target)
                static_cast<QDialog *>(target.data())->accept();
        });
    }

    QStringList files;
    QTimer ticker;
    QPointer<QFileDialog> current;
    QString file;
    QElapsedTimer clock;
    qint64 lastTry = 0;
};

// In the results of an Analyze step: Report once, then Ok once the report is written
// and its dialog gone.
void pressReportThenOk(const QString &report, bool *reportPressed, bool *okPressed)
{
    QWidget *results = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String("AnalyzeResults"))
            results = w;
    }
    if (!results)
        return;
    if (!*reportPressed) {
        if (auto *button = results->findChild<QPushButton *>(QStringLiteral("reportButton"))) {
            *reportPressed = true;
            Person::click(button);
        }
        return;
    }
    if (!*okPressed && !QApplication::activeModalWidget() && QFileInfo(report).size() > 0) {
        if (auto *button = results->findChild<QPushButton *>(QStringLiteral("okButton"))) {
            *okPressed = true;
            Person::click(button);
        }
    }
}

// The text of a report as Poppler reads it, after checking that it is a PDF; empty
// without pdftotext.
QString reportText(const QString &report)
{
    QFile file(report);
    if (!file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
        return QStringLiteral("(no PDF)");
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        qInfo("pdftotext (poppler-utils) missing: the report's text was not read");
        return QString();
    }
    QProcess poppler;
    poppler.start(pdftotext, {QStringLiteral("-layout"), report, QStringLiteral("-")});
    if (!poppler.waitForFinished(60000) || poppler.exitCode() != 0)
        return QStringLiteral("(pdftotext failed)");
    return QString::fromUtf8(poppler.readAllStandardOutput());
}

// A report that names the measurement, has no placeholder left and holds the check's
// figures, the average ΔE of all patches between `low` and `high`.
void reportHoldsFigures(const QString &report, const QString &measurement, double low, double high)
{
    const QString text = reportText(report);
    if (text.isEmpty())
        return;
    QVERIFY2(text.contains(QFileInfo(measurement).fileName()), qPrintable(text));
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\$[A-Z_]+"))), qPrintable(text));
    const QRegularExpressionMatch average =
        QRegularExpression(QStringLiteral("All Patches\\s+\\S+ Avg\\s+(\\d+\\.\\d+)")).match(text);
    QVERIFY2(average.hasMatch(), qPrintable(text));
    const double value = average.captured(1).toDouble();
    QVERIFY2(value > low && value < high, qPrintable(text));
    QCOMPARE(text.count(QRegularExpression(QStringLiteral("\\d+\\.\\d\\d\\b"))), 9);
}

// The whole screen as a person sees it, kept in $QS_SCREENS_DIR to be looked at when a
// run under the window manager asks for it.
void keepScreen(QWidget *shown, const QString &name)
{
    const QByteArray folder = qgetenv("QS_SCREENS_DIR");
    if (folder.isEmpty() || !QGuiApplication::primaryScreen())
        return;
    // Painted and put on the screen before the screen is read.
    (void)QTest::qWaitForWindowExposed(shown->window(), 30000);
    shown->window()->repaint();
    QCoreApplication::processEvents();
    QDir().mkpath(QString::fromLocal8Bit(folder));
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the shipped workflow `file` from the Commander tab's Workflows list, as a
// person clicks it.
QPointer<CQSWorkflowWindow> startFromCommander(CQSMainWindow *main, CModel &model, const QString &file)
{
    auto *list = main->findChild<QListWidget *>(QStringLiteral("workflowListwidget"));
    if (!list)
        return nullptr;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem *item = list->item(i);
        if (item->data(Qt::UserRole + 1).toString() != file)
            continue;
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return model.workflow->windowWidget();
    }
    return nullptr;
}

// Stop in the workflow window ends the run and closes the window; then the main window
// goes.
void stopTheRun(QPointer<CQSWorkflowWindow> &window, CModel &model, std::unique_ptr<CQSMainWindow> &main)
{
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("stopPushButton")), Qt::LeftButton);
    QTRY_VERIFY(!window);
    QVERIFY(!model.dataCenter->workflowRunning);
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The L*a*b* of every row of a CGATS file, as Little CMS reads it; empty when it
// does not load or has no L*a*b*.
// A CGATS file's measurement condition, illuminant and observer as Little CMS reads them.
QStringList conditionOf(const QString &path)
{
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
    if (!it8)
        return {};
    const QStringList condition{QString::fromUtf8(cmsIT8GetProperty(it8, "MEASUREMENT_SOURCE")),
                                QString::fromUtf8(cmsIT8GetPropertyMulti(it8, "WEIGHTING_FUNCTION", "ILLUMINANT")),
                                QString::fromUtf8(cmsIT8GetPropertyMulti(it8, "WEIGHTING_FUNCTION", "OBSERVER"))};
    cmsIT8Free(it8);
    return condition;
}

QVector<QVector<double>> labRows(const QString &path)
{
    QVector<QVector<double>> rows;
    cmsHANDLE it8 = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
    if (!it8)
        return rows;
    const int l = cmsIT8FindDataFormat(it8, "LAB_L");
    const int a = cmsIT8FindDataFormat(it8, "LAB_A");
    const int b = cmsIT8FindDataFormat(it8, "LAB_B");
    const int sets = int(cmsIT8GetPropertyDbl(it8, "NUMBER_OF_SETS"));
    if (l >= 0 && a >= 0 && b >= 0) {
        for (int row = 0; row < sets; ++row)
            rows.append({cmsIT8GetDataRowColDbl(it8, row, l), cmsIT8GetDataRowColDbl(it8, row, a),
                         cmsIT8GetDataRowColDbl(it8, row, b)});
    }
    cmsIT8Free(it8);
    return rows;
}

// The person at the simulated chart reader, for one test: the tests run with nobody at
// the instruments unless they ask.
struct SimulatedPerson
{
    SimulatedPerson()
    {
        qputenv("QS_SIMULATED_INSTRUMENTS", "tz6=1");
        qputenv("QS_SIM_PERSON", "auto");
        qputenv("QS_SIM_PACE_MS", "20");
        simbench::reset();
    }
    ~SimulatedPerson()
    {
        qputenv("QS_SIM_PERSON", "off");
        simbench::reset();
    }
};

// Stands in for the desktop's viewer of the reports that the program opens.
class Viewer : public QObject
{
    Q_OBJECT
public:
    Viewer() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~Viewer() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toLocalFile(); }
};

} // namespace

class tst_ShippedWorkflows : public QObject
{
    Q_OBJECT

    // A home of its own: the data root of the other tests may name a working folder
    // that some test removed or left half laid out.
    QTemporaryDir home;

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        QCoreApplication::setOrganizationName(QStringLiteral("QUORIN"));
    }

    void scriptsLoad_data()
    {
        QTest::addColumn<QString>("file");
        const QStringList names = QDir(shippedFolder()).entryList({QStringLiteral("*.ws")}, QDir::Files);
        QVERIFY(names.contains(QStringLiteral("Daily.ws")));
        QVERIFY(names.size() >= 4);
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    // Laid into the working folder on the first start, each loads without the error
    // page, in English and in German, with its name and a first page to show.
    void scriptsLoad()
    {
        QFETCH(QString, file);
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString script = working + QStringLiteral("/Command/Workflow/") + file;
        QVERIFY2(QFileInfo::exists(script), qPrintable(script));
        for (const QString &language : {QStringLiteral("en_GB"), QStringLiteral("de_DE")}) {
            QStringList none{QStringLiteral("QUORINtools")};
            CModel model(&none);
            QCOMPARE(model.loadSettings(), 0);
            model.language = language;
            QCOMPARE(model.workflow->CreateModuleWindow(), 0);
            model.workflow->runScript(script);
            QCOMPARE(model.workflow->errorCode, 0);
            QVERIFY(model.workflow->stepCount > 2);
            QVERIFY(!model.workflow->workflowName.isEmpty());
            for (const WorkflowStep &step : qAsConst(model.workflow->steps)) {
                // Every jump and every module names something that exists.
                for (const QString &to : step.to)
                    QVERIFY(std::any_of(model.workflow->steps.cbegin(), model.workflow->steps.cend(),
                                        [&to](const WorkflowStep &s) { return s.name == to; }));
                if (step.type == QLatin1String("Module"))
                    QVERIFY2(!step.modules.isEmpty(), qPrintable(step.name));
            }
            // The settings its choices name ship too.
            for (const CQSWorkflow::ScriptChoice &choice : qAsConst(model.workflow->choices)) {
                const QString setting = model.workflow->expandVariables(choice.fields[0]);
                if (choice.present[0] && setting.contains(QLatin1String("/System/")))
                    QVERIFY2(QFileInfo::exists(setting), qPrintable(setting));
            }
            model.workflow->ModuleCloseWindow(false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The printer profile as a person builds it in the window: Next on the start page,
    // the CMYK printer, the measurement file and the profile's name in the file
    // dialogs; the real profiler builds it, the last page says so and Finish ends the
    // run. The measurement is characterisation data, or the suite's own measurement
    // file of the shipped chart, which the open dialog offers by its filter.
    void printerProfileInTheWindow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("ti3") << "ti3";
        QTest::newRow("qn2") << "qn2";
        QTest::newRow("mdl") << "mdl";
    }
    void printerProfileInTheWindow()
    {
        QFETCH(QString, suffix);
        if (!QFileInfo::exists(QString::fromLatin1(kFogra)))
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString out = working + QStringLiteral("/Jobs/WindowRoad");
        QDir(out).removeRecursively();
        QVERIFY(QDir().mkpath(out));
        const QString data = out + QStringLiteral("/press.") + suffix;
        const QString profile = out + QStringLiteral("/Window Road.icc");
        if (suffix == QLatin1String("ti3")) {
            QVERIFY(QFile::copy(QString::fromLatin1(kFogra), data));
        } else {
            // FOGRA39L's data on the shipped IT8.7/4 chart, saved as the data window
            // saves a measurement beside its chart.
            const QString chart = out + QStringLiteral("/IT8.7-4_QUORIN-6_A4.cdx");
            QVERIFY(QFile::copy(working + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/"
                                                         "IT8.7-4_QUORIN-6_A4.cdx"),
                                chart));
            QStringList none{QStringLiteral("QUORINtools")};
            CModel maker(&none);
            QCOMPARE(maker.loadSettings(), 0);
            CQSVisualizeWindow window(&maker);
            QVERIFY(window.OpenFile(chart, 0));
            QCOMPARE(window.loadMeasurementFile(QString::fromLatin1(kFogra)), 0);
            QCOMPARE(maker.dataCenter->dataFile->saveMeasurementFile(data, suffix == QLatin1String("qn2")), 0);
        }

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        QCOMPARE(model.workflow->CreateModuleWindow(), 0);
        model.workflow->runScript(working + QStringLiteral("/Command/Workflow/Printer Profile.ws"));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QCOMPARE(model.workflow->errorCode, 0);

        Person person({data, profile});

        auto *next = window->findChild<QPushButton *>(QStringLiteral("runPushButton"));
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(model.workflow->currentIndex, 1);
        auto *cmyk = window->findChild<QRadioButton *>(QStringLiteral("0"));
        QVERIFY(cmyk && cmyk->isChecked());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(model.workflow->currentIndex, 5, 120000);
        person.leave();
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(person.answered, (QStringList{QStringLiteral("open"), QStringLiteral("save")}));
        QVERIFY2(person.filters.value(0).contains(QStringLiteral("*.") + suffix), qPrintable(person.filters.value(0)));
        // Each dialog says what it asks for, and the profile is proposed under the
        // measurement's name, as the profiler names it from every door.
        QVERIFY2(person.titles.value(0).contains(QStringLiteral("Measurement")), qPrintable(person.titles.value(0)));
        QVERIFY2(person.titles.value(1).contains(QStringLiteral("Profile")), qPrintable(person.titles.value(1)));
        QCOMPARE(QFileInfo(person.proposed.value(1)).fileName(), QStringLiteral("press.icc"));
        QVERIFY(window && window->isVisible());
        QCOMPARE(model.workflow->stepStatus(), 0);
        QVERIFY2(QFileInfo(profile).size() > 0, qPrintable(profile));
        QFile built(profile);
        QVERIFY(built.open(QIODevice::ReadOnly));
        QCOMPARE(built.read(40).mid(36, 4), QByteArray("acsp"));
        built.close();
        // A profile of the measurement: its paper white maps to FOGRA39L's paper.
        if (cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(profile).constData(), "r")) {
            cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
            cmsHTRANSFORM toLab =
                cmsCreateTransform(icc, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
            QVERIFY(toLab);
            const double paper[4] = {0, 0, 0, 0};
            cmsCIELab white;
            cmsDoTransform(toLab, paper, &white, 1);
            cmsDeleteTransform(toLab);
            cmsCloseProfile(lab);
            cmsCloseProfile(icc);
            const cmsCIELab fogra{95.0, 0.0, -2.0}; // FOGRA39L's paper, to a ΔE00 of 2
            QVERIFY2(cmsCIE2000DeltaE(&white, &fogra, 1, 1, 1) < 2.0,
                     qPrintable(QStringLiteral("paper %1 %2 %3").arg(white.L).arg(white.a).arg(white.b)));
        } else {
            QFAIL("Little CMS cannot open the built profile");
        }

        // The last page names where the profile went.
        auto *said = window->findChild<QLabel *>(QStringLiteral("contentLabel"));
        QVERIFY(said);
        QVERIFY2(said->text().contains(profile), qPrintable(said->text()));
        // The last page ends the run with Finish.
        QCOMPARE(next->text(), QStringLiteral("Finish"));
        QVERIFY(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(!window);
        QVERIFY(!model.dataCenter->workflowRunning);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // From the Commander tab, in each language: the printer profile of FOGRA39L.ti3
    // under its proposed name in Data, then the G7 linearisation of the same data. The
    // link and its curves go under the setting's name beside the profile, which stays
    // byte for byte; the last page names the link and its curves. The linearisation
    // once more: its files are there, so the one question names both, No the default;
    // No keeps them byte for byte, builds nothing and the run waits on its page.
    void profileThenLinearizationFromCommander_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
        QTest::newRow("jp") << "jp";
    }
    void profileThenLinearizationFromCommander()
    {
        QFETCH(QString, language);
        if (!QFileInfo::exists(QString::fromLatin1(kFogra)))
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString folder = working + QStringLiteral("/Data");
        const QString profile = folder + QStringLiteral("/FOGRA39L.icc");
        const QString link = folder + QStringLiteral("/G7 Linearization.icc");
        const QString curves = folder + QStringLiteral("/G7 Linearization.csv");
        for (const QString &file : {profile, link, curves})
            QFile::remove(file);

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        UseLanguage shown;
        QVERIFY(shown.use(&model, language));
        auto main = std::make_unique<CQSMainWindow>(&model);
        main->show();

        // The printer profile, under the name proposed in the save dialog.
        {
            QPointer<CQSWorkflowWindow> window = startFromCommander(main.get(), model, QStringLiteral("Printer Profile.ws"));
            QVERIFY(window);
            Person person({QString::fromLatin1(kFogra), profile});
            auto *next = window->findChild<QPushButton *>(QStringLiteral("runPushButton"));
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(model.workflow->currentIndex, 5, 120000);
            person.leave();
            QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
            QCOMPARE(person.proposed.value(1), profile);
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_VERIFY(!window);
        }
        const QByteArray built = bytesOf(profile);
        QVERIFY(built.size() > 100000);

        for (int pass = 0; pass < 2; ++pass) {
            QPointer<CQSWorkflowWindow> window = startFromCommander(main.get(), model, QStringLiteral("Linearization.ws"));
            QVERIFY(window);
            Person person({QString::fromLatin1(kFogra)});
            QString asked = QStringLiteral("not asked");
            person.reading = [&asked, link, curves, language](QMessageBox *box) {
                keepScreen(box, QStringLiteral("linearization_question_") + language);
                asked = replacecheck::faults(box, SaveFileDialog::replaceQuestion({link, curves}));
            };
            auto *next = window->findChild<QPushButton *>(QStringLiteral("runPushButton"));
            QTest::mouseClick(next, Qt::LeftButton);
            QCOMPARE(model.workflow->currentIndex, 1);
            auto *g7 = window->findChild<QRadioButton *>(QStringLiteral("0"));
            QVERIFY(g7 && g7->isChecked());
            QTest::mouseClick(next, Qt::LeftButton);
            if (pass == 0) {
                QTRY_COMPARE_WITH_TIMEOUT(model.workflow->currentIndex, 4, 120000);
                person.leave();
                QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
                QCOMPARE(model.workflow->stepStatus(), 0);
                QVERIFY(bytesOf(profile) == built);
                cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(link).constData(), "r");
                QVERIFY2(icc, qPrintable(link));
                QCOMPARE(cmsGetDeviceClass(icc), cmsSigLinkClass);
                cmsCloseProfile(icc);
                QVERIFY(bytesOf(curves).startsWith("SAMPLE_ID;INPUT;"));
                auto *said = window->findChild<QLabel *>(QStringLiteral("contentLabel"));
                QVERIFY(said);
                for (const QString &file : {link, curves})
                    QVERIFY2(said->text().contains(QDir::toNativeSeparators(file)), qPrintable(said->text()));
                if (language != QLatin1String("en"))
                    QVERIFY2(!said->text().contains(QStringLiteral("Saved as")), qPrintable(said->text()));
                keepScreen(window, QStringLiteral("linearization_done_") + language);
                QTest::mouseClick(next, Qt::LeftButton);
                QTRY_VERIFY(!window);
                continue;
            }
            const QByteArray linkBefore = bytesOf(link);
            const QByteArray curvesBefore = bytesOf(curves);
            QTRY_VERIFY_WITH_TIMEOUT(!person.boxes.isEmpty(), 60000);
            person.leave();
            QVERIFY2(asked.isEmpty(), qPrintable(asked));
            QCOMPARE(person.boxes.size(), 1);
            if (language == QLatin1String("en"))
                QCOMPARE(SaveFileDialog::replaceQuestion({link, curves}),
                         replacecheck::expected({QStringLiteral("G7 Linearization.icc"), QStringLiteral("G7 Linearization.csv")}));
            // No: nothing built, nothing replaced; the run waits on the measurement's
            // page and says so.
            QCOMPARE(model.workflow->currentIndex, 2);
            QVERIFY(window && window->isVisible());
            QVERIFY(bytesOf(link) == linkBefore);
            QVERIFY(bytesOf(curves) == curvesBefore);
            QVERIFY(bytesOf(profile) == built);
            auto *bar = window->findChild<QStatusBar *>();
            QVERIFY(bar);
            for (const char *kept : {"G7 Linearization.icc", "G7 Linearization.csv"})
                QVERIFY2(bar->currentMessage().contains(QLatin1String(kept)), qPrintable(bar->currentMessage()));
            keepScreen(window, QStringLiteral("linearization_kept_") + language);
            stopTheRun(window, model, main);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A measurement whose second paper copy was misread 5.9 b* yellower: the build of the
    // Printer Profile workflow, started from the Commander's list in the language the
    // person chose, sets the copy aside, and the last page names it in that language
    // below where the profile went.
    void printerProfileNamesMisreadCopy_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("heading");  // the paragraph's first line, %1 the measurement
        QTest::addColumn<QString>("named");
        QTest::newRow("en") << "en" << "Copies of patches printed more than once in %1:"
                            << "patch 1367 (row 1367) (CMYK 0 0 0 0) set aside as misread: L* 95.0 a* 0.0 b* 3.9, where patch 1 (row 1), "
                               "which agrees with its neighbours, reads L* 95.0 a* 0.0 b* -2.0";
        QTest::newRow("de") << "de" << "Mehrfach gedruckte Felder in %1:"
                            << "Feld 1367 (Datenzeile 1367) (CMYK 0 0 0 0) als Fehlmessung beiseitegelassen: L* 95.0 a* 0.0 b* 3.9; "
                               "Feld 1 (Datenzeile 1) stimmt mit den Nachbarfeldern überein und zeigt L* 95.0 a* 0.0 b* -2.0";
        QTest::newRow("jp") << "jp" << "%1 で複数回印刷されたパッチ:"
                            << "パッチ 1367 (データ行 1367) (CMYK 0 0 0 0) を読み取り誤りとして除外しました: L* 95.0 a* 0.0 b* 3.9。"
                               "隣接するパッチと一致する パッチ 1 (データ行 1) は L* 95.0 a* 0.0 b* -2.0 です";
    }
    void printerProfileNamesMisreadCopy()
    {
        QFETCH(QString, language);
        QFETCH(QString, heading);
        QFETCH(QString, named);
        QFile fogra(QString::fromLatin1(kFogra));
        if (!fogra.open(QIODevice::ReadOnly))
            QSKIP("FOGRA39L.ti3 (icc-profiles-free) is not installed");
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString out = working + QStringLiteral("/Jobs/MisreadRoad");
        QDir(out).removeRecursively();
        QVERIFY(QDir().mkpath(out));
        // FOGRA39L in L*a*b* alone, its second paper copy (1367) read 5.9 b* yellower.
        QByteArray text = fogra.readAll();
        text.replace("NUMBER_OF_FIELDS 11", "NUMBER_OF_FIELDS 8");
        text.replace("CMYK_K XYZ_X XYZ_Y XYZ_Z LAB_L", "CMYK_K LAB_L");
        QByteArrayList lines = text.split('\n');
        bool inData = false;
        for (QByteArray &line : lines) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed == "END_DATA")
                inData = false;
            if (inData) {
                QByteArrayList cells = trimmed.simplified().split(' ');
                QVERIFY(cells.size() == 11);
                if (cells[0] == "1367")
                    cells[10] = QByteArray::number(cells[10].toDouble() + 5.9, 'f', 2);
                line = (cells.mid(0, 5) + cells.mid(8)).join(' ') + '\r';
            }
            if (trimmed == "BEGIN_DATA")
                inData = true;
        }
        const QString data = out + QStringLiteral("/misread.ti3");
        QFile file(data);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(lines.join('\n')) > 0);
        file.close();
        const QString profile = out + QStringLiteral("/Misread Road.icc");

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        // The window owns them, as the program's start hands them over.
        main->setTranslator(new QTranslator, new QTranslator, new QTranslator);
        main->show();
        // The person picks the language on the System tab, then starts the workflow
        // from the Commander's list.
        auto *languages = main->findChild<QComboBox *>(QStringLiteral("languageCombobox"));
        QVERIFY(languages && languages->findData(language) > 0);
        languages->setCurrentIndex(languages->findData(language));
        auto *list = main->findChild<QListWidget *>(QStringLiteral("workflowListwidget"));
        QVERIFY(list);
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole + 1).toString() == QLatin1String("Printer Profile.ws"))
                item = list->item(i);
        }
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);

        Person person({data, profile});
        auto *next = window->findChild<QPushButton *>(QStringLiteral("runPushButton"));
        QVERIFY(next);
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(model.workflow->currentIndex, 1);
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(model.workflow->currentIndex, 5, 120000);
        person.leave();
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
        QCOMPARE(model.workflow->stepStatus(), 0);
        QVERIFY2(QFileInfo(profile).size() > 0, qPrintable(profile));

        auto *said = window->findChild<QLabel *>(QStringLiteral("contentLabel"));
        QVERIFY(said);
        QVERIFY2(said->text().contains(QDir::toNativeSeparators(profile)), qPrintable(said->text()));
        QVERIFY2(said->text().contains(heading.arg(QDir::toNativeSeparators(data)) + QLatin1Char('\n') + named), qPrintable(said->text()));
        // The paragraph stands once, and the page ends the run as before.
        QCOMPARE(said->text().count(named), 1);
        // Nothing of it is cut: the page gives the label the height its lines need.
        QTRY_VERIFY2(said->height() >= said->heightForWidth(said->width()),
                     qPrintable(QStringLiteral("%1 high, %2 needed").arg(said->height()).arg(said->heightForWidth(said->width()))));
        // Kept to be looked at (run under tests/underwm.sh for the real frames).
        QDir().mkpath(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens"));
        window->grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/../screens/workflow-copy-notes-%1.png").arg(language));
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(!window);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The press check of a measurement file: FOGRA40L's data (a print on SC paper) on
    // the shipped IT8.7/4 chart, chosen in the file dialog and checked against the
    // FOGRA39L setting, Report and Ok in the results. The report carries the file and
    // its figures; the export lies beside it and holds the file's patches with their
    // values.
    // The measurement as a .mdl and as the suite saves what it measures (.qn2).
    void pressCheckInTheWindow_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("mdl") << "mdl";
        QTest::newRow("qn2") << "qn2";
    }
    void pressCheckInTheWindow()
    {
        QFETCH(QString, suffix);
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString reference = working + QStringLiteral("/System/Templates/Analyze/ReferenceFile/ISO/FOGRA40L.txt");
        const QString shippedChart = working
                                     + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/"
                                                      "IT8.7-4_QUORIN-6_A4.cdx");
        const QString chart = working + QStringLiteral("/Data/IT8.7-4_QUORIN-6_A4.cdx");
        const QString measurement = working + QStringLiteral("/Data/Press FOGRA40L.") + suffix;
        // The measurement keeps the condition its file names (M0), as the shipped check
        // asks for it.
        const QString setting = working + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/"
                                                         "Offset Coated FOGRA39L.as");
        QVERIFY(QFileInfo::exists(setting));
        const QString report = working + QStringLiteral("/Data/Press Check.pdf");
        const QString exported = working + QStringLiteral("/Data/Press Check.txt");
        QFile::remove(measurement);
        QFile::remove(chart);
        QVERIFY(QFile::copy(shippedChart, chart));
        QFile::remove(report);
        QFile::remove(exported);
        {
            // The measurement as the data window saves it beside its chart.
            QStringList none{QStringLiteral("QUORINtools")};
            CModel maker(&none);
            QCOMPARE(maker.loadSettings(), 0);
            CQSVisualizeWindow data(&maker);
            QVERIFY(data.OpenFile(chart, 0));
            QCOMPARE(data.loadMeasurementFile(reference), 0);
            QCOMPARE(maker.dataCenter->dataFile->saveMeasurementFile(measurement, suffix == QLatin1String("qn2")), 0);
        }

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        Viewer viewer;
        QCOMPARE(model.workflow->CreateModuleWindow(), 0);
        model.workflow->runScript(working + QStringLiteral("/Command/Workflow/Press Check.ws"));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QCOMPARE(model.workflow->errorCode, 0);

        Person person({measurement, setting, report});
        bool reportPressed = false;
        bool okPressed = false;
        person.more = [&] { pressReportThenOk(report, &reportPressed, &okPressed); };

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("runPushButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(model.workflow->currentIndex == 6 || !window, 60000);
        person.leave();
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
        QVERIFY(window && window->isVisible());
        QCOMPARE(model.workflow->stepStatus(), 0);
        QCOMPARE(person.answered, (QStringList{QStringLiteral("open"), QStringLiteral("open"), QStringLiteral("save")}));
        QCOMPARE(viewer.opened, QStringList{report});
        // The report names the file and the check and holds its figures: FOGRA40L's
        // print on SC paper lies some ΔE00 away from FOGRA39L's on coated paper.
        reportHoldsFigures(report, measurement, 1.0, 10.0);
        if (QTest::currentTestFailed())
            return;

        // The export: CGATS that Little CMS reads, the file's patches with its values.
        const QVector<QVector<double>> source = labRows(reference);
        const QVector<QVector<double>> written = labRows(exported);
        // Its header names the condition of those values: the file's M0, D50 and 2 degrees,
        // which L*a*b* without spectra cannot leave, not the export setting's M1.
        QCOMPARE(conditionOf(exported), (QStringList{QStringLiteral("M0"), QStringLiteral("D50"), QStringLiteral("2")}));
        // And the person is told, on the workflow's status line.
        auto *statusBar = window->findChild<QStatusBar *>();
        QVERIFY(statusBar);
        QCOMPARE(statusBar->currentMessage(),
                 QString::fromUtf8("The values hold no spectra for M1, D50, 2°; they were written under their own "
                                   "condition M0, D50, 2°."));
        QCOMPARE(source.size(), 1617);
        QCOMPARE(written.size(), source.size());
        for (int i : {0, 8, 400, 1616}) {
            for (int c = 0; c < 3; ++c)
                QVERIFY2(qAbs(written.at(i).at(c) - source.at(i).at(c)) < 0.05,
                         qPrintable(QStringLiteral("patch %1: %2 for %3").arg(i + 1).arg(written.at(i).at(c)).arg(source.at(i).at(c))));
        }

        stopTheRun(window, model, main);
    }

    // The daily check as a person runs it: the media wedge and the FOGRA39L check
    // chosen in the file dialogs, Connect and Next in the instrument window (it opens
    // after the start-up search has ended, so it lists the chart reader without taking
    // it up), the simulated person feeding the chart reader, Report and Ok in the
    // results. The measurement is saved whole beside its chart, the report goes where
    // the script names it and carries the measurement and its figures, and the run
    // ends on its last page.
    void dailyInTheWindow()
    {
        SimulatedPerson atTheInstrument;
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString shippedChart = working
                                     + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/"
                                                      "MediaWedge_QUORIN-6_A4.cdx");
        // The person's own copy: the measurement is saved beside the chart, and the
        // shipped tree stays as it was laid out.
        const QString chart = working + QStringLiteral("/Data/Daily/MediaWedge_QUORIN-6_A4.cdx");
        const QString setting = working + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/"
                                                         "Offset Coated FOGRA39L.as");
        const QString report = working + QStringLiteral("/Data/Daily Report.pdf");
        QVERIFY2(QFileInfo::exists(shippedChart), qPrintable(shippedChart));
        QVERIFY2(QFileInfo::exists(setting), qPrintable(setting));
        QDir(QFileInfo(chart).absolutePath()).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(chart).absolutePath()));
        QVERIFY(QFile::copy(shippedChart, chart));
        QFile::remove(report);

        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        Viewer viewer;
        QCOMPARE(model.workflow->CreateModuleWindow(), 0);
        model.workflow->runScript(working + QStringLiteral("/Command/Workflow/Daily.ws"));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QCOMPARE(model.workflow->errorCode, 0);

        Person person({chart, setting, report});
        bool connectPressed = false;
        bool nextPressed = false;
        bool reportPressed = false;
        bool okPressed = false;
        person.more = [&] {
            CQSMeasureWindow *instrument = model.measure ? model.measure->measureWindow.data() : nullptr;
            if (!nextPressed && instrument && instrument->isVisible() && !instrument->searchRunning) {
                auto *next = instrument->findChild<QPushButton *>(QStringLiteral("okPushButton"));
                auto *connect = instrument->findChild<QPushButton *>(QStringLiteral("connectPushButton"));
                if (instrument->connected && next && next->isEnabled()) {
                    nextPressed = true;
                    Person::click(next);
                } else if (!connectPressed && !instrument->connected && instrument->connectionThread.isNull() && connect
                           && connect->isEnabled()) {
                    connectPressed = true;
                    Person::click(connect);
                }
            }
            pressReportThenOk(report, &reportPressed, &okPressed);
        };

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("runPushButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(model.workflow->currentIndex == 6 || !window || !person.boxes.isEmpty(), 60000);
        person.leave();
        QVERIFY2(person.boxes.isEmpty(), qPrintable(person.boxes.join(QLatin1Char('\n'))));
        QVERIFY(window && window->isVisible());
        QCOMPARE(model.workflow->stepStatus(), 0);
        QCOMPARE(person.answered, (QStringList{QStringLiteral("open"), QStringLiteral("open"), QStringLiteral("save")}));
        QVERIFY(connectPressed && nextPressed && reportPressed && okPressed);

        // The measurement lies beside its chart and opens again with every patch.
        const QString measurement = model.dataCenter->measurementFilePath;
        QCOMPARE(QFileInfo(measurement).absolutePath(), QFileInfo(chart).absolutePath());
        QVERIFY2(QFileInfo(measurement).size() > 0, qPrintable(measurement));
        {
            QStringList none{QStringLiteral("QUORINtools")};
            CModel again(&none);
            QCOMPARE(again.loadSettings(), 0);
            CQSVisualizeWindow data(&again);
            QVERIFY(data.OpenFile(chart, 0));
            const int patches = int(again.dataCenter->chart.chartPatchCount);
            QVERIFY(patches > 10);
            QVERIFY(data.OpenFile(measurement, measurement.contains(QLatin1String(".qn2")) ? 7 : 6));
            QCOMPARE(again.dataCenter->measurement.measuredCount, patches);
        }

        // The report names the measurement and holds its figures.
        QCOMPARE(viewer.opened, QStringList{report});
        // The simulated press prints close to FOGRA39L.
        reportHoldsFigures(report, measurement, 0.0, 3.0);
        if (QTest::currentTestFailed())
            return;

        stopTheRun(window, model, main);
    }

    // A profile workflow copied from an unattended one names its setting only on the
    // command line. Started from the Workflows list it ends at the profiler step, and
    // the person is told why; the status bar named the script's real path.
    void copiedProfileWorkflowSaysWhy()
    {
        const QString working = firstStart();
        QVERIFY(!working.isEmpty());
        const QString copy = working + QStringLiteral("/Command/Workflow/Copied Profile.ws");
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(QS_SOURCE_DIR "/tests/workflow/cli/data/profiler.ws"), copy));
        QStringList arguments{QStringLiteral("QUORINtools")};
        CModel model(&arguments);
        QCOMPARE(model.loadSettings(), 0);
        auto main = std::make_unique<CQSMainWindow>(&model);
        main->show();
        auto *list = main->findChild<QListWidget *>(QStringLiteral("workflowListwidget"));
        QVERIFY(list);
        QListWidgetItem *item = nullptr;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->data(Qt::UserRole + 1).toString() == QLatin1String("Copied Profile.ws"))
                item = list->item(i);
        }
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Build a printer profile"));
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        auto *bar = main->findChild<QStatusBar *>(QStringLiteral("mainStatusbar"));
        QVERIFY(bar);
        QVERIFY2(QFileInfo::exists(bar->currentMessage()), qPrintable(bar->currentMessage()));
        QPointer<CQSWorkflowWindow> window = model.workflow->windowWidget();
        QVERIFY(window);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("runPushButton")), Qt::LeftButton);
        QTRY_VERIFY(!window);
        QVERIFY(main->isVisible());
        QCOMPARE(model.workflow->stepStatus(), -3);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                                                    : nullptr);
        if (!box) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() == QLatin1String("workflowFailureBox") && w->isVisible())
                    box = qobject_cast<QMessageBox *>(w);
            }
        }
        QVERIFY(box);
        QVERIFY2(box->text().contains(QLatin1String("profiler setting")), qPrintable(box->text()));
        box->close();
        QFile::remove(copy);
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(tst_ShippedWorkflows)
#include "tst_shippedworkflows.moc"
