/*
 * Puts the visualize window into each of its display states and saves a PNG of every one in
 * QS_SCREENS_DIR. initTestCase builds a single CModel over an emptied data root and applies the
 * font and style. Each row of pages_data then opens a window from that shared model, sizes it,
 * walks it through the tab pages, the measuring controls and the floated docks, and closes it
 * again. Every picture passes through keep, which also fails on windows reaching past the screen
 * and on nearly uniform images.
 */
#include "../../screencheck.h"
#include "../../settle.h"
#include "app/startup.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qspaths.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "ui_visualizewindow.h"

#include <QDir>
#include <QDockWidget>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTranslator>
#include <QtTest>

#include <memory>

class tst_VisualizeScreens : public QObject
{
    Q_OBJECT
    QStringList arguments{QStringLiteral("QUORINtools")};
    // The model is built with the address of arguments. Members are destroyed in reverse order, so
    // arguments must stay declared before it to outlive it.
    std::unique_ptr<CModel> model;

    // Saves the picture and checks that it shows something: many colours, not one fill.
    static void keep(QWidget *widget, const QString &name)
    {
        // A failed check returns from keep alone. pages carries on with its next picture, while
        // the row still counts as failed.
        QVERIFY(QTest::qWaitForWindowExposed(widget, 60000));
        // Under the window manager, as a person sees it: nothing beyond the screen.
        const QStringList beyond = screencheck::beyondScreen();
        QVERIFY2(beyond.isEmpty(), qPrintable(beyond.join(QLatin1Char('\n'))));
        settlePostedEvents();
        const QImage image = widget->grab().toImage();
        QDir().mkpath(QStringLiteral(QS_SCREENS_DIR));
        QVERIFY(image.save(QStringLiteral(QS_SCREENS_DIR "/") + name + QStringLiteral(".png")));
        QSet<QRgb> colours;
        // Every third pixel in both directions is enough: a 1280x720 picture gives 427 x 240 =
        // 102480 samples.
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 5, qPrintable(name + QStringLiteral(" looks blank")));
    }

    CQSVisualizeWindow *open()
    {
        // A nonzero result becomes a null pointer, which ends the row at the check in pages.
        if (model->visualize->CreateModuleWindow() != 0)
            return nullptr;
        return model->visualize->window;
    }

    static void closeWindow(CQSVisualizeWindow *window)
    {
        window->ui->actionCloseWindow->trigger();
        // Qt holds deleteLater deletions back until control returns to an event loop, so they are
        // delivered here, before the next row opens its window. The pointer must not be used
        // afterwards.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(screencheck::waitForWindowManager(), "no window manager frames the windows (tests/underwm.sh)");
        // Test mode must come first: it redirects the standard writable locations, and the next
        // step deletes the data root with everything in it.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
        const QString measure = model->dataCenter->userDataFolder + QStringLiteral("/Data/Tool/Measure");
        for (const QString &folder : {QStringLiteral("/- QR Code -"), QStringLiteral("/FOGRA51 IT8.7-4")})
            QDir().mkpath(measure + folder);
        // Opened for writing and closed at once, these files stay empty; only their names and
        // places matter.
        for (const QString &file :
             {QStringLiteral("/FOGRA51 IT8.7-4/Proof_00001.qn2"), QStringLiteral("/FOGRA51 IT8.7-4/Proof_00002.mdl")}) {
            QFile f(measure + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The shipped export settings, for the automatic-export list.
        const QString templates = QStringLiteral("/System/Templates/DataExport");
        const QDir shipped(QStringLiteral(QS_SOURCE_DIR "/resources/files") + templates);
        QDir().mkpath(model->dataCenter->workingFolder + templates);
        for (const QString &name : shipped.entryList({QStringLiteral("*.es")}, QDir::Files))
            QFile::copy(shipped.filePath(name), model->dataCenter->workingFolder + templates + "/" + name);
        // As the program starts: its font, then Fusion and its style sheet.
        applyProgramFont();
        applyProgramStyle(model->resourcesPath);
    }

    void pages_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("translation");
        QTest::newRow("1595x817") << QSize(1595, 817) << QString();
        QTest::newRow("1280x720") << QSize(1280, 720) << QString();
        // An empty translation means the texts as written in the source; otherwise it is the file
        // name that pages loads.
        QTest::newRow("1280x720 pseudo") << QSize(1280, 720) << QStringLiteral("visualize_pseudo");
    }

    void pages()
    {
        QFETCH(QSize, size);
        QFETCH(QString, translation);
        // Installed before open() so that the window's texts are translated as they are created.
        // The destructor also uninstalls it when a check leaves the function early.
        QTranslator translator;
        if (!translation.isEmpty()) {
            if (!translator.load(translation, QStringLiteral(QS_TRANSLATIONS_DIR)))
                QSKIP("no pseudo-translation built");
            QCoreApplication::installTranslator(&translator);
        }
        // The third row gives "1280x720_pseudo", so its first picture is
        // visualize_chart_1280x720_pseudo.png and does not overwrite that of the second row.
        const QString suffix = QStringLiteral("%1x%2%3")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(translation.isEmpty() ? QString() : QStringLiteral("_pseudo"));
        CQSVisualizeWindow *window = open();
        QVERIFY(window);
        window->resize(size);
        window->analyzeMode = true;
        window->actionRestoreWindow();
        // These names only label the files and must follow the tab order, because the pages are
        // chosen by index.
        const QStringList pages = {"chart", "list", "analyze", "2d", "lin", "scan"};
        for (int i = 0; i < pages.size(); ++i) {
            window->ui->mainTabwidget->setTabEnabled(i, true);
            window->ui->mainTabwidget->setCurrentIndex(i);
            keep(window, QStringLiteral("visualize_%1_%2").arg(pages.at(i), suffix));
        }
        window->ui->mainTabwidget->setCurrentIndex(0);
        // No measurement runs here; the flag and the controls are set by hand to get the picture.
        window->measureMode = true;
        window->ui->autoExportFrame->show();
        window->ui->autoExportComboBox->setCurrentIndex(1);
        window->ui->measurePushButton->show();
        window->ui->spotCheckBox->show();
        window->ui->newPushButton->show();
        window->ui->apertureComboBox->show();
        window->actionRestoreWindow();
        keep(window, QStringLiteral("visualize_measuring_%1").arg(suffix));

        // Each dock floated on its own.
        const QList<QDockWidget *> docks = {window->ui->dockMeasure, window->ui->dockDataList,
                                            window->ui->dockPatchWindow, window->ui->dockStatusWidget};
        // The docks stay floated after their own pictures, so the last picture shows the main
        // window without them.
        for (QDockWidget *dock : docks) {
            dock->setFloating(true);
            dock->show();
            // The data list and the patch window float in a framed window of their own.
            if (dock == window->ui->dockDataList || dock == window->ui->dockPatchWindow)
                QTRY_VERIFY(dock->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint) && dock->isVisible());
            keep(dock, QStringLiteral("visualize_floating_%1_%2").arg(dock->objectName(), suffix));
        }
        keep(window, QStringLiteral("visualize_docks_floated_%1").arg(suffix));
        closeWindow(window);
        if (!translation.isEmpty())
            QCoreApplication::removeTranslator(&translator);
    }
};

QTEST_MAIN(tst_VisualizeScreens)
#include "tst_visualizescreens.moc"
