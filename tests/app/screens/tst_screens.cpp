#include "../../screencheck.h"
#include "../../desktopwithoutviewer.h"
#include "../../settle.h"
#include "app/cqsmainwindow.h"
#include "app/cqsversion.h"
#include "app/startup.h"
#include "widgets/cqssettingfilenameeditor.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class tst_Screens : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};
    std::unique_ptr<CModel> model;

    // Saves the picture and checks that it shows something: many colours, not one fill.
    static void keep(QWidget *widget, const QString &name)
    {
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        settlePostedEvents();
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 20, qPrintable(name + QStringLiteral(" looks blank")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        const QString work = model->dataCenter->workingFolder;
        QDir().mkpath(work + QStringLiteral("/Command/Workflow/Daily"));
        QFile flow(work + QStringLiteral("/Command/Workflow/Proof.ws"));
        QVERIFY(flow.open(QIODevice::WriteOnly));
        flow.write("<Data><Header/><Workflowscript><Info><EN><Name>Daily proof</Name></EN></Info></Workflowscript></Data>");
        flow.close();
        QDir().mkpath(work + QStringLiteral("/Data/Tool/Measure"));
        QFile data(work + QStringLiteral("/Data/Tool/Measure/Proof.q4meas"));
        QVERIFY(data.open(QIODevice::WriteOnly));
        data.close();
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        applyProgramStyle(model->resourcesPath);
    }

    void mainWindowTabs()
    {
        CQSMainWindow window(model.get());
        window.resize(1280, 720);
        window.show();
        auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("mainTabwidget"));
        const QStringList names{QStringLiteral("main_commander"), QStringLiteral("main_data"), QStringLiteral("main_system")};
        for (int i = 0; i < 3; ++i) {
            tabs->setCurrentIndex(i);
            keep(&window, names.at(i));
        }
    }

    // A report the workflows wrote, double-clicked on the Data tab of a desktop that has
    // no program for PDF files: xdg-open starts, says so on stderr and ends with status
    // 3. The window says so too, naming the file.
    void pdfWithoutViewerIsSaid()
    {
        DesktopWithoutViewer desktop;
        QVERIFY(desktop.ready);

        const QString pdf = model->dataCenter->userDataFolder + QStringLiteral("/Press report.pdf");
        QFile report(pdf);
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("%PDF-1.4\n");
        report.close();
        CQSMainWindow window(model.get());
        window.resize(1280, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        window.findChild<QTabWidget *>(QStringLiteral("mainTabwidget"))->setCurrentIndex(1);
        auto *tree = window.findChild<QTreeView *>(QStringLiteral("dataTreeView"));
        QVERIFY(tree);
        auto *files = qobject_cast<QFileSystemModel *>(tree->model());
        QVERIFY(files);
        QTRY_VERIFY(files->index(pdf).isValid() && !tree->visualRect(files->index(pdf)).isEmpty());
        const QPoint at = tree->visualRect(files->index(pdf)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        auto *bar = window.findChild<QStatusBar *>();
        QVERIFY(bar);
        QTRY_VERIFY2_WITH_TIMEOUT(bar->currentMessage().contains(QStringLiteral("Press report.pdf")),
                                  qPrintable(bar->currentMessage()), 20000);
        // Whole in the status line, as a person reads it.
        QVERIFY2(bar->fontMetrics().horizontalAdvance(bar->currentMessage()) < bar->width() - 20,
                 qPrintable(bar->currentMessage()));
        keep(&window, QStringLiteral("main_data_no_pdf_viewer"));
    }

    void aboutBox()
    {
        CQSVersion about(model.get());
        about.show();
        keep(&about, QStringLiteral("about"));
    }

    void nameEditor()
    {
        const QString source = model->dataCenter->workingFolder
                               + QStringLiteral("/System/Templates/DataExport/DataExport - auto spectral.es");
        CQSSettingFileNameEditor editor(model.get(), source, QStringLiteral("DataExport"));
        editor.show();
        QTest::mouseClick(editor.findChild<QCheckBox *>(QStringLiteral("multiLingualCheckBox")), Qt::LeftButton);
        keep(&editor, QStringLiteral("name_editor"));
    }
};

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
