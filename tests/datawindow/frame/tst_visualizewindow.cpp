#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/developermode.h"
#include "core/maybeencryptedfile.h"
#include "core/moduleshell.h"
#include "core/qstables.h"
#include "datafile/ciodatafile.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "datawindow/frame/exportsettinglist.h"
#include "ui_visualizewindow.h"

#include <QAction>
#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QDockWidget>
#include <QFileSystemModel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>

// The program's main window as far as the data window reaches it: the shell with the
// close relay and the About box, registered for the model.
class ShellWindow : public QMainWindow
{
public:
    // The shell receives this window while it is still being constructed, and only stores the
    // pointer. It is declared as the last member, so it is destroyed first and unregisters itself
    // while the counters it writes to still exist.
    explicit ShellWindow(CModel *model) : shell(this, model) {}
    int closes = 0;
    QList<bool> quits;
    int abouts = 0;

    struct Shell : ModuleShell {
        Shell(ShellWindow *window, CModel *model) : window(window), model(model)
        {
            // Registration happens on construction, so a ShellWindow has to exist before
            // CreateModuleWindow runs; otherwise the module window has no shell to hide, show or
            // report to.
            setModuleShell(model, this);
        }
        // Unregistering reaches into the model, which therefore has to outlive the shell. The
        // tests declare the Fixture before the ShellWindow, and reverse destruction then gives the
        // right order.
        ~Shell() override { setModuleShell(model, nullptr); }
        void showMainWindow() override { window->show(); }
        void hideMainWindow() override { window->hide(); }
        void about() override { ++window->abouts; }
        void moduleWindowClosed(bool quit) override
        {
            // Count and flag are kept apart so that a test can see both how often a close was
            // reported and whether each report asked to quit. Two closes, first by Quit and then
            // by Close Window, leave closes at 2 and quits at {true, false}.
            ++window->closes;
            window->quits.append(quit);
            // The main window comes back whatever the flag says; closePaths relies on this when it
            // expects the window visible even after Quit.
            window->show();
        }
        ShellWindow *window;
        CModel *model;
    } shell;
};

namespace {

// A window's size as the program leaves it on this screen: at most the screen's free
// area, at least the window's minimum size.
QSize onScreen(const QWidget *window, const QSize &wanted)
{
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // The minimum is applied last and so wins over the screen. For example, 1595x817 wanted on a
    // free area of 800x600 is first cut to 800x600 and then raised to a minimum of 1280x720,
    // giving 1280x720.
    return wanted.boundedTo(free.size()).expandedTo(window->minimumSize());
}

void deleteLaterNow()
{
    // Deferred deletions have to be sent by name: processEvents alone leaves them pending when
    // called outside a running event loop. Without this line a QPointer to a closed window would
    // still be set when the test looks at it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A data store whose user-data and working folders lie in dir.
struct Fixture
{
    // The order of the members matters. The folder is declared first and so removed last, after
    // the model is gone, and args has to exist before model, which is constructed with its
    // address.
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    Fixture()
    {
        // Both folders are redirected before a test constructs its window, since the window
        // creates its data folder below them as soon as it is built. What the tests write or
        // create there goes away with dir.
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
    }
    // Only the path is formed here; the folder is not created. exportListWithoutTemplates depends
    // on its absence, while exportList makes it by writing files into it.
    QString exportFolder() const { return dir.path() + QStringLiteral("/System/Templates/DataExport"); }
};

// Gives the text of an export setting file with an English name, a German one if deName is not
// empty, and a file extension. The names go into the XML unescaped, so callers must not pass
// characters such as & or <.
QByteArray exportSetting(const QString &enName, const QString &deName, const QString &extension)
{
    QString info = QStringLiteral("<EN><Name>%1</Name><Comment/></EN>").arg(enName);
    if (!deName.isEmpty())
        info += QStringLiteral("<DE><Name>%1</Name><Comment/></DE>").arg(deName);
    // Both values are filled in by a single arg call, which replaces the two markers in one pass;
    // a marker that happened to stand inside info would be left as it is.
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data><Header/><DataExportSetting><Info>%1</Info>"
               "<DataExportParameters><FileType><FileFormat>cgats, ASCII</FileFormat>"
               "<FileExtension>%2</FileExtension></FileType></DataExportParameters>"
               "</DataExportSetting></Data>\n")
        .arg(info, extension)
        .toUtf8();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created on the way, so callers can name a deep path in a fresh temporary
    // folder. An existing file is replaced, since WriteOnly truncates it.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // On failure QVERIFY returns from this helper only: the test is marked as failed, but its
    // remaining lines still run.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A one-patch CMYK chart, enough for the package writer.
ChartDefinition smallChart()
{
    // The counts are separate fields and have to agree with the containers: one sheet, one area on
    // it, one patch on the sheet and one in the chart. Whoever adds a patch has to raise
    // patchCount and chartPatchCount as well.
    ChartDefinition chart;
    chart.kind = ChartKindNormal;
    chart.chartName = QStringLiteral("Small");
    chart.measurementObjectType = QStringLiteral("reflective");
    chart.sheetCount = 1;
    chart.sheets.resize(1);
    ChartSheet &sheet = chart.sheets[0];
    sheet.width = 21000;
    sheet.height = 29700;
    sheet.areaCount = 1;
    sheet.areas[0] = {1, 1, 1};
    sheet.areaGeometry[0] = {400, 1000, 600, 600, 700, 700};
    ChartPatch patch;
    patch.id = 1;
    // The colour format decides how many device values belong to the patch: CMYK takes four, here
    // a single set of zeros.
    patch.colorFormat = ColorFormatCmyk;
    patch.deviceValues = {{0, 0, 0, 0}};
    sheet.patches.append(patch);
    sheet.patchCount = 1;
    chart.chartPatchCount = 1;
    return chart;
}

// Collects the item texts in list order, so that one comparison covers count, order and wording
// together, and a failure shows the first entry that differs.
QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Reads the data behind the items, which is what identifies an export setting; the text is only
// for display. An item without data yields an empty string and so still holds its place in the
// list.
QStringList comboData(const QComboBox *combo)
{
    QStringList data;
    for (int i = 0; i < combo->count(); ++i)
        data << combo->itemData(i).toString();
    return data;
}

// Turns actions into texts, with "|" for a separator. A submenu appears under its title, because
// that is the text of its menu action. Hidden actions are listed too, so visibility needs a check
// of its own, as for the Developer menu.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (const QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data
// fills a table, and the slot of the same name without the ending then runs once for each row,
// with QFETCH reading the columns by name.
class tst_VisualizeWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test and switches the standard paths to test locations, so that
    // settings stored through them do not mix with those of the user running the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each test function and each data row, even a failed one. The developer mode is
    // global, so a test that turned it on would otherwise change the menus the following tests
    // expect.
    void cleanup() { setDeveloperMode(false); }

    void windowPublishesItsState()
    {
        Fixture f;
        {
            CQSVisualizeWindow window(&f.model);
            // The data store holds the address of the window's own array, not a copy. The cast
            // gives both sides of the comparison the same pointer type.
            QCOMPARE(f.model.dataCenter->displayConditionSource, static_cast<const qint32 *>(window.displayCondition));
        }
        // The window has been destroyed at the end of the inner block while the store lives on.
        // The pointer has to be null by now, or later readers would follow it into freed memory.
        QVERIFY(!f.model.dataCenter->displayConditionSource);
    }

    void unencryptedFilesSwitch()
    {
        // The mode has to be set before the window is built, since the constructor decides whether
        // the developer actions exist. Without it their pointers stay null, as
        // frameAfterConstruction checks.
        setDeveloperMode(true);
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        QVERIFY(window.unencryptedFilesAction);
        QVERIFY(window.ui->menuDeveloper->menuAction()->isVisible());
        QCOMPARE(actionTexts(window.ui->menuDeveloper->actions()),
                 QStringList({"Load instead of measure...", "Enable unencrypted files", "Open temp folder..."}));
        // The switch is a static member of CIODataFile and so shared by every window and test in
        // the process. The action flips it twice here, which returns it to false for the tests
        // that follow. The menu text names what the next press will do, not the current state.
        QVERIFY(!CIODataFile::unencryptedFiles);
        window.unencryptedFilesAction->trigger();
        QVERIFY(CIODataFile::unencryptedFiles);
        QCOMPARE(window.unencryptedFilesAction->text(), QStringLiteral("Disable unencrypted files"));
        window.unencryptedFilesAction->trigger();
        QVERIFY(!CIODataFile::unencryptedFiles);
        QCOMPARE(window.unencryptedFilesAction->text(), QStringLiteral("Enable unencrypted files"));
    }

    // The form on its own, before the window completes it.
    void formAsBuilt()
    {
        QMainWindow host;
        // setupUi gives the host a name only if it has none, so a name set beforehand must
        // survive. Code that looks the window up by its object name relies on this.
        host.setObjectName("kept");
        Ui::VisualizeWindow form;
        form.setupUi(&host);
        QCOMPARE(host.objectName(), QStringLiteral("kept"));
        QCOMPARE(host.size(), QSize(1595, 817));
        QCOMPARE(host.minimumSize(), QSize(1280, 720));
        QVERIFY(!form.menuTools->isEnabled());
        QVERIFY(!form.actionPreferences->isEnabled() && !form.actionEditCut->isEnabled()
                && !form.actionEditDelete->isEnabled());
        // The form leaves the Developer menu and the toolbar empty; the window fills them. Actions
        // added to the form here would appear in addition to those.
        QVERIFY(form.menuDeveloper->actions().isEmpty());
        QVERIFY(form.toolBar->actions().isEmpty());
        // These are the form's values, not what the user sees: the window adds a sixth page for
        // scans and moves from page 4 to page 0, which frameAfterConstruction checks.
        QCOMPARE(form.mainTabwidget->count(), 5);
        QCOMPARE(form.mainTabwidget->currentIndex(), 4);
        QCOMPARE(actionTexts(form.mainMenubar->actions()),
                 QStringList({"File", "Edit", "Tools", "Window", "Developer", "Help"}));
        QCOMPARE(actionTexts(form.menuEdit->actions()),
                 QStringList({"Cut", "Copy", "Paste", "Delete", "Select All", "|", "Preferences..."}));
        QCOMPARE(host.dockWidgetArea(form.dockMeasure), Qt::LeftDockWidgetArea);
        QCOMPARE(host.dockWidgetArea(form.dockPatchWindow), Qt::RightDockWidgetArea);

        // Chart View page and Device Settings dock.
        QCOMPARE(comboTexts(form.autoExportComboBox), QStringList({"Chart definition"}));
        // Neither count can be negative, so a sum of zero proves that both boxes are empty. The
        // row and column check further down works the same way.
        QCOMPARE(form.instrumentComboBox->count() + form.apertureComboBox->count(), 0);
        QCOMPARE(form.driftViewHorizontalSlider->value(), 2);
        QCOMPARE(form.driftViewHorizontalSlider->minimum(), 1);
        QCOMPARE(form.driftViewHorizontalSlider->maximum(), 10);
        QCOMPARE(form.dockMeasure->maximumHeight(), 250);
        QCOMPARE(form.deviceSettings->maximumHeight(), 240);
        // List View page and Data List dock.
        QVERIFY(!form.editLVPushButton->isEnabled());
        QCOMPARE(comboTexts(form.comboBoxFolderView), QStringList({"Folder View"}));
        QCOMPARE(form.referenceNumberListViewComboBox->minimumWidth(), 50);
        QCOMPARE(form.referenceNumberListViewComboBox->maximumWidth(), 50);
        // Analyze page and Status dock: only two widgets start disabled.
        QStringList disabled;
        // isEnabledTo looks at a widget and its parents below the page, but not at the page's own
        // state. The list therefore holds widgets disabled within the page, and would stay the
        // same if the page itself were disabled.
        for (QWidget *widget : form.tabAnalyze->findChildren<QWidget *>())
            if (!widget->isEnabledTo(form.tabAnalyze))
                disabled << widget->objectName();
        QCOMPARE(disabled, QStringList({"criteriaComboBox", "referenceTypeComboBox"}));
        QCOMPARE(form.analyseTableWidget->rowCount() + form.analyseTableWidget->columnCount(), 0);
        QCOMPARE(form.dockStatusWidget->maximumHeight(), 178);
        QCOMPARE(form.analyzeSubSettingGroupBox->maximumHeight(), 210);
        // 2D and LIN pages.
        QCOMPARE(form.dataLABLabel->minimumSize(), QSize(75, 30));
        QCOMPARE(form.LABMeasCheckBox->width(), 40);
        QCOMPARE(form.LABMeasCheckBox_2->width(), 30);
        QCOMPARE(form.smoothingSpinBox->value(), 75);
        QCOMPARE(form.smoothingSpinBox->maximum(), 95);
        QCOMPARE(form.smoothingSpinBox->suffix(), QStringLiteral("%"));
        QCOMPARE(comboTexts(form.outputFormatComboBox), QStringList({".icc", ".icc + .csv"}));
        QCOMPARE(form.outputFormatComboBox->currentIndex(), 0);
        QCOMPARE(comboTexts(form.stepsPercentageComboBox), QStringList({"11 Steps (10%)"}));
        // Patch Color dock.
        QCOMPARE(form.tabWidgetPatchWindow->count(), 4);
        QCOMPARE(form.tabWidgetPatchWindow->currentWidget(), form.tabData);
        QCOMPARE(comboTexts(form.comboBoxPreSettings), QStringList({"Measurement"}));
        QCOMPARE(form.widgetPatchImage->minimumHeight(), 180);
        QCOMPARE(form.widgetPatchImage->maximumHeight(), 180);
    }

    void frameAfterConstruction()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        Ui::VisualizeWindow *ui = window.ui;

        // No developer mode: the menu and its three actions are not there.
        QVERIFY(!ui->menuDeveloper->menuAction()->isVisible());
        // Without developer mode the three pointers are null, so code using them has to test them
        // first.
        QVERIFY(!window.unencryptedFilesAction && !window.openTempFolderAction && !window.loadInsteadOfMeasureAction);

        QCOMPARE(
            actionTexts(ui->menuFile->actions()),
            QStringList({"Open...", "Import Chart...", "Import Measurement...", "Open Printfile...", "|", "Save...",
                         "Export as CGATS File", "Export as CxF File", "Export as ASE File", "Export as CSV File",
                         "Export as Reference File", "Data Transfer...", "Chart Printing...", "|", "Close Window",
                         "Quit"}));
        // With no chart loaded, what brings data in is enabled and what writes data out is not.
        // Tools shows the same split: loading an illuminant is possible, measuring one is not.
        QVERIFY(ui->actionFileOpen->isEnabled() && window.importChartAction->isEnabled());
        QVERIFY(!ui->actionFileSave->isEnabled() && !window.exportCgatsAction->isEnabled());
        QVERIFY(!ui->actionUpdate->isVisible());
        QVERIFY(ui->menuTools->isEnabled() && ui->actionLoadUserIlluminant->isEnabled());
        QVERIFY(!ui->actionMeasureUserIlluminant->isEnabled() && !ui->actionInstallReferenceProfile->isEnabled());
        QCOMPARE(ui->actionCloseWindow->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
        // The window opens on the chart, the Analyze page waiting for its tool.
        QCOMPARE(ui->mainTabwidget->currentIndex(), 0);
        // Page 2 is the Analyze page. It can be entered only while the tool is on, so the tab
        // state and the two flags have to change together.
        QVERIFY(!ui->mainTabwidget->isTabEnabled(2));
        QVERIFY(!window.analyzeToolOn && !window.analyzeMode);
        QCOMPARE(actionTexts(ui->menuWindow->actions()),
                 QStringList({"Reset to Default", "Data List", "Device Settings", "Patch Window", "Status"}));
        QVERIFY(!ui->dockMeasure->toggleViewAction()->isEnabled());
        // The Status dock waits for the Analyze tool.
        QVERIFY(!ui->dockStatusWidget->toggleViewAction()->isEnabled());
        QVERIFY(ui->dockStatusWidget->isHidden());

        // Each tool is written as its object name, followed by "-" if it is disabled. Names are
        // used rather than texts, so the check does not depend on wording; separators count as
        // disabled entries.
        QStringList tools;
        for (const QAction *action : window.toolActions)
            tools << action->objectName() + (action->isEnabled() ? "" : "-");
        QCOMPARE(tools, QStringList({"Measure", "Separator-", "Analyze", "2D", "LIN", "Separator-", "Profiler"}));
        // The position matters to openedThroughTheModule, which takes the Analyze button from
        // index 2 of this list. Inserting a tool before it changes both tests.
        QCOMPARE(window.toolActions.at(2)->data().toString(), QStringLiteral("Analyze"));
        QCOMPARE(ui->toolBar->iconSize(), QSize(36, 36));

        QCOMPARE(ui->mainTabwidget->count(), 6);
        QCOMPARE(ui->mainTabwidget->widget(5)->objectName(), QStringLiteral("tabScanView"));
        QCOMPARE(ui->mainTabwidget->tabText(5), QStringLiteral("Scan"));
        QVERIFY(!ui->mainTabwidget->isTabEnabled(5));
        // Two of the form's four patch pages have been taken out, so an index counted in the form
        // does not hold for the finished window; pages are better addressed by their widget.
        QCOMPARE(ui->tabWidgetPatchWindow->count(), 2);
        QCOMPARE(ui->tabWidgetPatchWindow->currentWidget(), ui->tabData);
        QVERIFY(!ui->labelPushButton->isEnabled() && !ui->reportPushButton->isEnabled());
        QVERIFY(ui->dockMeasure->isHidden() && ui->groupBoxOptions->isHidden());
        QVERIFY(window.chartPageNavWidget->isHidden() && window.driftToolWidget->isHidden());
        // The slider keeps the form's value and the label is brought in line with it during
        // construction: value 2 reads "x2", even though the slider is still disabled.
        QCOMPARE(ui->driftViewHorizontalSlider->value(), 2);
        QVERIFY(!ui->driftViewHorizontalSlider->isEnabled());
        QCOMPARE(ui->driftFactorLabel->text(), QStringLiteral("x2"));
        QVERIFY(!window.editGridCheckBox->isEnabled());
        QCOMPARE(ui->smoothingSpinBox->minimum(), 1);
        QCOMPARE(ui->zoomLABHorizontalSlider->minimum(), -16);
        QVERIFY(window.listTable && window.listTable->parentWidget() == ui->tabListView);
        // A message box opened during construction would wait for a click and hang an unattended
        // run.
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void closePaths_data()
    {
        // The four ways of closing differ in one result: only the Quit action reports true. Ctrl+W
        // is the shortcut of Close Window, and closing the window directly has to count as the
        // same thing.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("quit");
        QTest::newRow("Quit") << "Quit" << true;
        QTest::newRow("Close Window") << "Close Window" << false;
        QTest::newRow("Ctrl+W") << "Ctrl+W" << false;
        QTest::newRow("window closed") << "close" << false;
    }

    void closePaths()
    {
        QFETCH(QString, how);
        QFETCH(bool, quit);
        Fixture f;
        ShellWindow mainWindow(&f.model);
        mainWindow.show();
        // The spy is attached before the window opens, so that a close reported too early would
        // also be counted and break the expected total of one.
        QSignalSpy moduleClosed(f.model.visualize, &CQSVisualize::CloseModuleWindow);

        QCOMPARE(f.model.visualize->CreateModuleWindow(), 0);
        // A QPointer becomes null when its object is destroyed, which lets the test ask about the
        // window after it is gone. The module's own pointer is checked separately below.
        QPointer<CQSVisualizeWindow> window = f.model.visualize->window;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // Opening the module window hides the main one through the registered shell, so the user
        // has one of the two in front of them at a time.
        QVERIFY(!mainWindow.isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        // The About box is the main window's.
        window->ui->actionAbout->trigger();
        QCOMPARE(mainWindow.abouts, 1);

        if (how == QLatin1String("Quit"))
            window->ui->actionQuit->trigger();
        else if (how == QLatin1String("Close Window"))
            window->ui->actionCloseWindow->trigger();
        else if (how == QLatin1String("Ctrl+W")) {
            // A shortcut fires only if its window is active, so the test waits for activation
            // before sending the key. Without the wait, Ctrl+W could be dropped and the window
            // would stay open.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        }
        else
            window->close();
        // Destruction is deferred, so the pending deletion is carried out here. The checks below
        // are meaningful only after that.
        deleteLaterNow();

        QVERIFY(!window);
        QVERIFY(!f.model.visualize->window);
        // A close is announced twice, as a signal of the module and as a call to the shell. Each
        // has to come exactly once and with the same flag; a second announcement would suggest
        // that two close paths both report.
        QCOMPARE(moduleClosed.count(), 1);
        QCOMPARE(moduleClosed.at(0).at(0).toBool(), quit);
        QCOMPARE(mainWindow.closes, 1);
        QCOMPARE(mainWindow.quits, QList<bool>{quit});
        QVERIFY(mainWindow.isVisible());
        // The geometry is stored on each of the four paths, so the next opening can use it;
        // openTwice follows it through to the second window.
        QVERIFY(!f.model.settingsAccess->settingValue("VisualizeWindowPosition").toByteArray().isEmpty());
    }

    void openTwice()
    {
        Fixture f;
        ShellWindow mainWindow(&f.model);
        mainWindow.show();
        QCOMPARE(f.model.visualize->CreateModuleWindow(), 0);
        QPointer<CQSVisualizeWindow> first = f.model.visualize->window;
        // The size lies just above the form's minimum of 1280x720 and differs from its default of
        // 1595x817, so the second window can only have it from the stored geometry.
        first->resize(1300, 760);
        first->ui->actionQuit->trigger();
        deleteLaterNow();
        QVERIFY(!first);

        // The module creates a new window after the first has been destroyed. The relay to the
        // main window must not be connected again on top of the old one, which the totals at the
        // end would reveal.
        QCOMPARE(f.model.visualize->CreateModuleWindow(), 0);
        QPointer<CQSVisualizeWindow> second = f.model.visualize->window;
        QVERIFY(second);
        QVERIFY(!mainWindow.isVisible());
        // The geometry the first window left, as far as the screen holds it.
        QCOMPARE(second->size(), onScreen(second, QSize(1300, 760)));
        second->ui->actionCloseWindow->trigger();
        deleteLaterNow();
        QVERIFY(!second);
        // One relay per close, not one per opening.
        QCOMPARE(mainWindow.closes, 2);
        QCOMPARE(mainWindow.quits, (QList<bool>{true, false}));
    }

    void storedGeometryThatIsNone()
    {
        Fixture f;
        // The bytes lack the header that Qt expects in a saved geometry, so restoring fails.
        // InitWindow still has to return 0 and fall back to the form's size rather than treat it
        // as an error.
        f.model.settingsAccess->setSettingValue("VisualizeWindowPosition", QByteArray("no geometry"));
        CQSVisualizeWindow window(&f.model);
        QCOMPARE(window.InitWindow(), 0);
        // The form's size, brought within the screen (the test screen is smaller).
        QCOMPARE(window.size(), onScreen(&window, QSize(1595, 817)));
    }

    void restoreLayout_data()
    {
        // The rows cover the four combinations of the two flags, because each flag decides on the
        // visibility of a different dock.
        QTest::addColumn<bool>("measureMode");
        QTest::addColumn<bool>("analyzeMode");
        QTest::newRow("plain") << false << false;
        QTest::newRow("Analyze") << false << true;
        QTest::newRow("measuring") << true << false;
        QTest::newRow("measuring in Analyze") << true << true;
    }

    void restoreLayout()
    {
        QFETCH(bool, measureMode);
        QFETCH(bool, analyzeMode);
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        // isVisible on a dock is true only while its window is shown, so the window has to be on
        // screen before the layout is judged.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Each change spoils another property of the layout: one dock floats, one is hidden and
        // one sits in the wrong area. The reset has to undo the three of them.
        window.ui->dockPatchWindow->setFloating(true);
        window.ui->dockDataList->hide();
        window.addDockWidget(Qt::BottomDockWidgetArea, window.ui->dockStatusWidget);
        // The flags are set directly, without an instrument or the Analyze tool, because the reset
        // reads just these two to choose which docks to show.
        window.measureMode = measureMode;
        window.analyzeMode = analyzeMode;

        window.ui->actionRestoreUI->trigger();

        Ui::VisualizeWindow *ui = window.ui;
        QCOMPARE(window.dockWidgetArea(ui->dockMeasure), Qt::LeftDockWidgetArea);
        QCOMPARE(window.dockWidgetArea(ui->dockDataList), Qt::LeftDockWidgetArea);
        QCOMPARE(window.dockWidgetArea(ui->dockStatusWidget), Qt::RightDockWidgetArea);
        QCOMPARE(window.dockWidgetArea(ui->dockPatchWindow), Qt::RightDockWidgetArea);
        QVERIFY(!ui->dockPatchWindow->isFloating());
        QVERIFY(ui->dockDataList->isVisible());
        QVERIFY(ui->dockPatchWindow->isVisible());
        // Placement is the same in each row, but visibility follows the mode: the Measure dock
        // shows only while measuring and the Status dock only in Analyze. Hidden docks still have
        // to be put back in their areas.
        QCOMPARE(ui->dockMeasure->isVisible(), measureMode);
        QCOMPARE(ui->dockStatusWidget->isVisible(), analyzeMode);
    }

    void dockToggles()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAction *toggle = window.ui->dockDataList->toggleViewAction();
        QVERIFY(window.ui->dockDataList->isVisible());
        toggle->trigger();
        QVERIFY(!window.ui->dockDataList->isVisible());
        toggle->trigger();
        QVERIFY(window.ui->dockDataList->isVisible());

        // A floated dock becomes a window of its own with the minimise, maximise and
        // close buttons.
        window.ui->dockPatchWindow->setFloating(true);
        const int asked = 167821313;
        // The mask asks that each of its bits be set and ignores other flags, which differ between
        // platforms. The comparison is repeated while events are processed, since the flags may
        // change only after setFloating has returned.
        QTRY_COMPARE(int(window.ui->dockPatchWindow->windowFlags()) & asked, asked);
        QVERIFY(window.ui->dockPatchWindow->isVisible());
    }

    void comboWheelIsSwallowed()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        QComboBox *combo = window.ui->comboBoxFilter;
        combo->addItems({"a", "b", "c"});
        // Starting on the middle item leaves room in both directions. A wheel step of -120, one
        // notch down, would move an ordinary combo box from index 1 to index 2.
        combo->setCurrentIndex(1);
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // The event is sent straight to the combo box, so it passes the event filters installed
        // there, without needing a visible window or a real pointer.
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentIndex(), 1);
        // StrongFocus accepts focus by Tab and click but not by wheel, so scrolling past a box
        // does not give it the focus either.
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);
    }

    void statusOverlay()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One call serves two places: the label, which keeps the text, and the overlay, which
        // shows it for a while and then hides.
        window.updateStatusMessage("Calibration OK");
        QCOMPARE(window.statusLabel->text(), QStringLiteral("Calibration OK"));
        QVERIFY(window.overlayDialog.isVisible());
        QCOMPARE(window.overlayLabel.text(), QStringLiteral("Calibration OK"));
        QCOMPARE(window.overlayDialog.size(), QSize(400, 200));

        // An empty text changes the status label only.
        window.updateStatusMessage(QString());
        QCOMPARE(window.statusLabel->text(), QString());
        QCOMPARE(window.overlayLabel.text(), QStringLiteral("Calibration OK"));
        QVERIFY(window.overlayDialog.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!window.overlayDialog.isVisible(), 4000);

        // After Quit, texts are ignored.
        window.quitRequested = true;
        window.updateStatusMessage("late");
        QCOMPARE(window.statusLabel->text(), QString());
        QVERIFY(!window.overlayDialog.isVisible());
    }

    // The window decides on the status an instrument's text comes with, whatever the
    // text says (here in another language): the chart reader's wait for a chart, an
    // error that the next "ready" does not wipe out, the lost instrument.
    void instrumentStatusDecides()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        CQSDataCenter *dc = f.model.dataCenter;
        // The instrument type and the empty file path together make the case in which waiting for
        // a chart is answered with a request to select one. The measure mode and the enabled box
        // give the disconnect something to switch off.
        dc->device.deviceType = int(DeviceType::Tz6);
        dc->dataFilePath.clear();
        window.measureMode = true;
        window.ui->deviceSettings->setEnabled(true);

        // Here the window replaces the instrument's text with its own translated one, so the
        // comparison goes through the same tr context rather than a fixed English string.
        window.haveMessage(QStringLiteral("Bitte Testform einlegen"), InstrumentStatus::WaitingForChart);
        QCOMPARE(dc->instrumentMessage, CQSVisualizeWindow::tr("Please select chart"));
        // The error text has to survive the Ready that follows it, as otherwise the user could
        // miss why a measurement stopped.
        window.haveMessage(QStringLiteral("Fehler, Sensorausfall"), InstrumentStatus::Error);
        window.haveMessage(QStringLiteral("Bereit"), InstrumentStatus::Ready);
        QCOMPARE(dc->instrumentMessage, QStringLiteral("Fehler, Sensorausfall"));
        // Text alone decides nothing.
        window.haveMessage(QStringLiteral("Device disconnected"));
        QVERIFY(window.measureMode);
        // The status ends the measure mode and disables the device settings, while the text is
        // passed on unchanged. Code that reports a lost instrument therefore has to send the
        // status, not just a message.
        window.haveMessage(QStringLiteral("Gerät getrennt"), InstrumentStatus::Disconnected);
        QVERIFY(!window.measureMode);
        QVERIFY(!window.ui->deviceSettings->isEnabled());
        QCOMPARE(dc->instrumentMessage, QStringLiteral("Gerät getrennt"));
    }

    void dataListRoot()
    {
        Fixture f;
        const QString root = f.dir.path() + "/Data/Tool/Measure";
        // The folder must not exist yet, or the check after construction would not prove that the
        // window created it.
        QVERIFY(!QFileInfo::exists(root));
        CQSVisualizeWindow window(&f.model);
        QVERIFY(QFileInfo(root).isDir());
        QTreeView *tree = window.ui->treeChartList;
        QCOMPARE(tree->model(), static_cast<QAbstractItemModel *>(window.dataListModel));
        QCOMPARE(window.dataListModel->filePath(tree->rootIndex()), root);
        // Columns 1 and 2 of a QFileSystemModel are size and type; hiding them leaves the name and
        // the date.
        QVERIFY(tree->isColumnHidden(1) && tree->isColumnHidden(2));
        QCOMPARE(tree->selectionMode(), QAbstractItemView::ExtendedSelection);
        // Construction sets the root of the tree but selects nothing and leaves currentPath empty.
        // Only InitWindow makes the root the current path, so code that needs a path has to run
        // after it.
        QVERIFY(!tree->currentIndex().isValid());
        QCOMPARE(window.currentPath, QString());
        window.InitWindow();
        QCOMPARE(window.currentPath, root);
    }

    void dataListRootCannotBeMade()
    {
        Fixture f;
        // A file where the Data folder should be: the folder cannot be created.
        writeFile(f.dir.path() + "/Data", "not a folder");
        CQSVisualizeWindow window(&f.model);
        QTreeView *tree = window.ui->treeChartList;
        // The tree must not get the file system model in this case: with no valid root index it
        // would list the file system from the top. It has another model without rows, so it stays
        // usable and empty.
        QVERIFY(tree->model() != static_cast<QAbstractItemModel *>(window.dataListModel));
        QCOMPARE(tree->model()->rowCount(tree->rootIndex()), 0);
    }

    void qrCodeFolderSelected()
    {
        Fixture f;
        const QString qr = f.dir.path() + "/Data/Tool/Measure/- QR Code -";
        // The folder has to be there before the window is built, because the selection is made
        // during construction.
        QVERIFY(QDir().mkpath(qr));
        CQSVisualizeWindow window(&f.model);
        QCOMPARE(window.dataListModel->filePath(window.ui->treeChartList->currentIndex()), qr);
        // The selection came before the connection: nothing opened, no path taken.
        QCOMPARE(window.currentPath, QString());
    }

    void exportList_data()
    {
        QTest::addColumn<QString>("instrument");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("data");
        // The placeholder is the first entry in every row, and its data is the word PlaceHolder
        // rather than a file name. Code that reads the item data has to tell this entry apart from
        // a real setting.
        const QString holder = " - - - ";
        QTest::newRow("any instrument") << QString()
                                        << QStringList({holder, "A spectral M0 (cgats, ASCII) (*.txt)",
                                                        "B M2 (cgats, ASCII) (*.csv)",
                                                        "c lower (cgats, ASCII) (*.txt)"})
                                        << QStringList({"PlaceHolder", "a M0.es", "B M2.es", "c lower.es"});
        // The instrument narrows the list: i1Pro keeps the M0 setting, i1Pro UVcut keeps the M2
        // one, and the setting that names neither condition is offered only when no instrument is
        // known.
        QTest::newRow("i1Pro") << "i1Pro" << QStringList({holder, "A spectral M0 (cgats, ASCII) (*.txt)"})
                               << QStringList({"PlaceHolder", "a M0.es"});
        QTest::newRow("i1Pro UVcut") << "i1Pro UVcut" << QStringList({holder, "B M2 (cgats, ASCII) (*.csv)"})
                                     << QStringList({"PlaceHolder", "B M2.es"});
    }

    void exportList()
    {
        QFETCH(QString, instrument);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, data);
        Fixture f;
        const QString folder = f.exportFolder();
        // File name and shown name differ here, so the test notices if the text and the data of an
        // item are mixed up.
        writeFile(folder + "/a M0.es", exportSetting("A spectral M0", QString(), ".txt"));
        // One of the valid files is written enciphered and the others plain, so the list has to
        // accept both forms side by side.
        QVERIFY(MaybeEncryptedFile::saveEnciphered(exportSetting("B M2", QString(), ".csv"), folder + "/B M2.es"));
        writeFile(folder + "/c lower.es", exportSetting("c lower", QString(), ".txt"));
        // These five files have to be left out. Their names carry both M0 and M2, so it is not the
        // instrument filter that drops them: one is excluded by its name, three by contents that
        // are empty, broken or undecodable, and one by its extension.
        writeFile(folder + "/Machine Calibration M0 M2.es", exportSetting("Machine", QString(), ".txt"));
        writeFile(folder + "/empty M0 M2.es", QByteArray());
        writeFile(folder + "/broken M0 M2.es", "<Data><DataExportSetting>");
        writeFile(folder + "/bad cipher M0 M2.es", "<Contents>!!!notbase64</Contents>");
        writeFile(folder + "/other M0 M2.txt", exportSetting("other", QString(), ".txt"));
        // The slot has to exist before its header is written, and the instrument has to be set
        // before the window is built, since construction fills the list.
        f.model.dataCenter->ensureSlot(1);
        f.model.dataCenter->slotHeaders[1].instrument = instrument;

        CQSVisualizeWindow window(&f.model);
        QComboBox *combo = window.ui->autoExportComboBox;
        QCOMPARE(comboTexts(combo), texts);
        QCOMPARE(comboData(combo), data);
        QVERIFY(window.ui->autoExportFrame->isHidden());
        // Item data is a bare name inside the export folder.
        for (int i = 1; i < combo->count(); ++i)
            QCOMPARE(exportSettingPath(folder, combo->itemData(i).toString()), folder + "/" + data.at(i));
    }

    void exportListWithoutTemplates()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        // A missing export folder is not an error. The form's own entry "Chart definition" has
        // been replaced by the placeholder, which stands alone.
        QCOMPARE(comboTexts(window.ui->autoExportComboBox), QStringList({" - - - "}));
    }

    void exportSettingNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // German is in the file and is used; French is not, so the English name stands in for it.
        QTest::newRow("German present") << "DE"
                                        << "Deutsch";
        QTest::newRow("French absent") << "FR"
                                       << "English";
        QTest::newRow("English") << "EN"
                                 << "English";
    }

    void exportSettingNames()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        writeFile(dir.path() + "/x.es", exportSetting("English", "Deutsch", ".txt"));
        // The empty instrument switches the filter off; with one file in the folder, exactly one
        // entry has to come back.
        const QVector<ExportSettingEntry> entries = listExportSettings(dir.path(), language, QString());
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.at(0).displayName(), shown);
        // The English name is kept whatever language is shown, so it can serve as a fixed key
        // while displayName changes with the language.
        QCOMPARE(entries.at(0).englishName, QStringLiteral("English"));
        QCOMPARE(entries.at(0).fileExtension, QStringLiteral(".txt"));
    }

    void exportSettingPathIsConfined_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        // Only a bare name of an existing file gives a path. The other rows ask for a path outside
        // the folder, a file that is not there, or nothing, and get an empty string.
        QTest::newRow("bare name") << "a.es" << true;
        QTest::newRow("absent") << "b.es" << false;
        QTest::newRow("climbing") << "../a.es" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }

    void exportSettingPathIsConfined()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("inner");
        // The same file exists in the folder and one level above it. "../a.es" therefore names a
        // real file and can be refused only for leaving the folder, not for being absent.
        writeFile(dir.path() + "/a.es", "x");
        writeFile(dir.path() + "/inner/a.es", "x");
        QCOMPARE(!exportSettingPath(dir.path() + "/inner", name).isEmpty(), found);
    }

    void measurementHead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("deviceType");
        QTest::addColumn<int>("expected");
        // The expected value is the stored type if it is accepted and otherwise 0. The rows fix
        // the upper limit between 17, which is returned as it is, and 18, which gives 0; negative
        // types also give 0.
        QTest::newRow("binary, type 5") << "binary" << 5 << 5;
        QTest::newRow("binary, type 17") << "binary" << 17 << 17;
        QTest::newRow("binary, type 18") << "binary" << 18 << 0;
        QTest::newRow("binary, negative type") << "binary" << -3 << 0;
        QTest::newRow("binary, cut in the head") << "cut" << 5 << 0;
        QTest::newRow("huge string length") << "hostile" << 5 << 0;
        QTest::newRow("missing file") << "missing" << 5 << 0;
        QTest::newRow("package, type 9") << "package" << 9 << 9;
        QTest::newRow("plain package, type 4") << "plain package" << 4 << 4;
        QTest::newRow("XML that is no package") << "xml" << 5 << 0;
    }

    void measurementHead()
    {
        QFETCH(QString, kind);
        QFETCH(int, deviceType);
        QFETCH(int, expected);
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        CQSDataCenter *dc = f.model.dataCenter;
        const QString base = f.dir.path() + "/m";
        QString file = base + ".mdl";

        // Writes the start of a binary measurement up to and including the device type, which
        // comes after two bytes, two strings and three integers. The stream version is fixed
        // because it decides how strings are encoded. A change to the order of the fields has to
        // be made here too.
        auto head = [&](QDataStream &out, qint32 type) {
            out.setVersion(15);
            out << qint8(6) << qint8(0) << QString("name") << QString("2026-01-01") << qint32(0) << qint32(0)
                << qint32(0) << type;
        };
        if (kind == QLatin1String("binary")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QDataStream stream(&out);
            head(stream, deviceType);
            stream << QString("serial");
        } else if (kind == QLatin1String("cut")) {
            // The type is the last value of the head and takes four bytes. Removing two leaves
            // half of it, so the reader meets the end of the file within the number and has to
            // give 0 instead of a partial value.
            QByteArray bytes;
            {
                QDataStream stream(&bytes, QIODevice::WriteOnly);
                head(stream, deviceType);
            }
            writeFile(file, bytes.left(bytes.size() - 2));
        } else if (kind == QLatin1String("hostile")) {
            QByteArray bytes;
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            // A string begins with its length in bytes. This one announces about two billion and
            // the file ends there, so the reader has to fail without reserving that much memory.
            stream << qint8(6) << qint8(0) << quint32(0x7ffffff0);
            writeFile(file, bytes);
        } else if (kind.endsWith(QLatin1String("package"))) {
            file = base + ".qn2";
            // The package is produced by the program's own writer, so the test covers writing and
            // reading together. The lists of ids and names need one inner vector per sheet with
            // one entry per patch, matching the single sheet and patch of smallChart.
            dc->chart = smallChart();
            dc->patchIds = {QVector<qint32>(1)};
            dc->patchNames = {QVector<QString>(1)};
            dc->measurement.deviceType = deviceType;
            dc->measurement.name = "pkg";
            CIODataFile::unencryptedFiles = kind.startsWith(QLatin1String("plain"));
            const int rc = (dc->dataFile ? dc->dataFile : CIODataFile::attach(dc))->saveMeasurementFile(file, true);
            // The switch is put back before the result is checked, because a failing QCOMPARE
            // returns at once and would leave it on for later tests.
            CIODataFile::unencryptedFiles = false;
            QCOMPARE(rc, 0);
            // The writer needed the measurement in the store. It is cleared here so that the last
            // check, type 0, tells whether asking for the type has changed the store.
            dc->measurement.clear();
        } else if (kind == QLatin1String("xml")) {
            file = base + ".qn2";
            writeFile(file, "<?xml version=\"1.0\"?><Data><Other>5</Other></Data>");
        } else {
            file = base + "-absent.mdl";
        }
        QCOMPARE(window.GetMeasurementDeviceType(file), expected);
        // Asking leaves the data shown alone.
        QCOMPARE(dc->measurement.deviceType, 0);
    }

    void selectionChangeWhileSelecting()
    {
        Fixture f;
        QDir().mkpath(f.dir.path() + "/Data/Tool/Measure/Chart A");
        CQSVisualizeWindow window(&f.model);
        // The flag tells the selection handler that the program is already selecting a file. The
        // handler then takes over the path and stops there, so the message set beforehand stays
        // untouched.
        window.selectingFile = true;
        f.model.dataCenter->instrumentMessage = "before";
        const QModelIndex index = window.dataListModel->index(f.dir.path() + "/Data/Tool/Measure/Chart A");
        window.ui->treeChartList->setCurrentIndex(index);
        QCOMPARE(window.currentPath, f.dir.path() + "/Data/Tool/Measure/Chart A");
        QCOMPARE(f.model.dataCenter->instrumentMessage, QStringLiteral("before"));
    }

    void shiftOnTheDataList()
    {
        Fixture f;
        CQSVisualizeWindow window(&f.model);
        QTreeView *tree = window.ui->treeChartList;
        QTest::keyPress(tree, Qt::Key_Down, Qt::ShiftModifier);
        // The flag follows the modifier of the latest key press on the list: the second press
        // comes without Shift and clears it, with no key release needed in between.
        QVERIFY(window.dataListShiftHeld);
        QTest::keyPress(tree, Qt::Key_Down);
        QVERIFY(!window.dataListShiftHeld);
    }

    // Opened for Visualize the window shows the chart with the Analyze page disabled;
    // opened for Analyze the tool is on, and the first press of its button turns it off.
    void openedThroughTheModule_data()
    {
        QTest::addColumn<bool>("forAnalyze");
        QTest::newRow("Visualize") << false;
        QTest::newRow("Analyze") << true;
    }
    void openedThroughTheModule()
    {
        QFETCH(bool, forAnalyze);
        setDeveloperMode(true); // the Analyze switch then works without a chart
        Fixture f;
        // The working folder is moved from the temporary one to the resources of the source tree,
        // whose location is compiled in. The user data still lies in the temporary folder.
        f.model.dataCenter->workingFolder = QStringLiteral(QS_SOURCE_DIR "/resources/files");
        f.model.commandLineMode = true; // messages to stderr, no box waits
        ShellWindow mainWindow(&f.model);
        mainWindow.show();
        // The start mode has to be stored before the window is created, as it is read while
        // opening.
        f.model.settingsAccess->setStartInAnalyzeMode(forAnalyze);
        QCOMPARE(f.model.visualize->CreateModuleWindow(), 0);
        QPointer<CQSVisualizeWindow> window = f.model.visualize->window;
        QVERIFY(QTest::qWaitForWindowExposed(window));
        Ui::VisualizeWindow *ui = window->ui;
        QCOMPARE(ui->mainTabwidget->currentIndex(), forAnalyze ? 2 : 0);
        QCOMPARE(ui->mainTabwidget->isTabEnabled(2), forAnalyze);
        QCOMPARE(window->analyzeToolOn, forAnalyze);
        QCOMPARE(window->analyzeMode, forAnalyze);
        QCOMPARE(ui->dockStatusWidget->isVisible(), forAnalyze);
        QCOMPARE(window->importMeasurementAction->isEnabled(), false);

        QAction *analyze = window->toolActions.at(2);
        // The click goes to the button the toolbar made for the action, not to the action itself,
        // so it takes the path of a real user. Each of the states checked above has to turn round:
        // opened for Analyze, page 2 gives way to page 0 and is disabled.
        QTest::mouseClick(ui->toolBar->widgetForAction(analyze), Qt::LeftButton);
        QCOMPARE(window->analyzeToolOn, !forAnalyze);
        QCOMPARE(ui->mainTabwidget->isTabEnabled(2), !forAnalyze);
        QCOMPARE(ui->mainTabwidget->currentIndex(), forAnalyze ? 0 : 2);
        QCOMPARE(ui->dockStatusWidget->isVisible(), !forAnalyze);
        window->ui->actionQuit->trigger();
        deleteLaterNow();
        QVERIFY(!window);
    }

    void analyzeStartFlagClearedWithWindow()
    {
        Fixture f;
        f.model.settingsAccess->setStartInAnalyzeMode(true);
        {
            CQSVisualizeWindow window(&f.model);
            // Building the window does not use up the flag; it stays set for as long as the window
            // exists.
            QVERIFY(f.model.settingsAccess->startsInAnalyzeMode());
        }
        // The setting outlives the window, so the window clears it on destruction. Otherwise the
        // next opening, meant for Visualize, would start in Analyze.
        QVERIFY(!f.model.settingsAccess->startsInAnalyzeMode());
    }
};

// Creates the QApplication that widgets need and runs the slots. The class with Q_OBJECT is
// defined in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_VisualizeWindow)
#include "tst_visualizewindow.moc"
