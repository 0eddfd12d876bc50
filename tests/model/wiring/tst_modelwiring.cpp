// Each model hands its modules its own interfaces; a module reaches them through the
// accessors in core, which stand in a harmless default where the model has none.
#include "../modelrun.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/datawindowneighbours.h"
#include "core/measurehandover.h"
#include "core/measureinterfaces.h"
#include "core/modulelauncher.h"
#include "core/moduleshell.h"
#include "core/profilebuildstate.h"
#include "core/windowdialogs.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "profiler/cqsprofiler.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_ModelWiring : public QObject
{
    Q_OBJECT

    using Run = ModelRun;

private slots:
    void eachModelHandsOutItsOwn()
    {
        Run a;
        Run b;
        CModel *ma = a.model.get();
        CModel *mb = b.model.get();
        // The defaults, for no model.
        QVERIFY(measureNeighbours(ma) != measureNeighbours(nullptr));
        QVERIFY(measureNeighbours(ma) != measureNeighbours(mb));
        QVERIFY(measureWindowAccess(ma) != measureWindowAccess(nullptr));
        QVERIFY(measureWindowAccess(ma) != measureWindowAccess(mb));
        QVERIFY(dataWindowNeighbours(ma) != dataWindowNeighbours(nullptr));
        QVERIFY(dataWindowNeighbours(ma) != dataWindowNeighbours(mb));
        QCOMPARE(profileBuildState(ma), static_cast<ProfileBuildState *>(ma->profiler));
        QVERIFY(!profileBuildState(nullptr));
        QVERIFY(windowDialogs(ma) && windowDialogs(ma) != windowDialogs(mb));
        QVERIFY(!windowDialogs(nullptr));
        // No main window: the shell is the default one.
        QCOMPARE(moduleShell(ma), moduleShell(nullptr));

        // The default launcher opens nothing; the model's opens its own data window.
        QCOMPARE(moduleLauncher(nullptr)->openDataModule(), 101);
        QCOMPARE(moduleLauncher(ma)->openDataModule(), 0);
        QVERIFY(ma->visualize->window);
        QVERIFY(!mb->visualize->window);
        QVERIFY(moduleLauncher(ma)->closeDataWindow());
        QTRY_VERIFY(!ma->visualize->window);

        // Once the model's launcher goes, its accessor falls back to the default.
        delete moduleLauncher(mb);
        QCOMPARE(moduleLauncher(mb), moduleLauncher(nullptr));
        QCOMPARE(moduleLauncher(mb)->openMeasureModule(), 101);
    }

    // The measuring module reads the data window's Spot box through the data window's
    // state, and its hand-over of the window is made once.
    void measuringModuleSeesTheDataWindow()
    {
        Run run;
        CModel *model = run.model.get();
        MeasureNeighbours *neighbours = measureNeighbours(model);
        QVERIFY(!neighbours->isSpotMode());
        QVERIFY(!model->dataWindowState->isSpotMode());
        QCOMPARE(neighbours->openDataWindow(), 0);
        CQSVisualizeWindow *window = model->visualize->window;
        QVERIFY(window);
        auto *spot = window->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
        QVERIFY(spot);
        for (bool checked : {true, false, true}) {
            spot->setChecked(checked);
            QCOMPARE(model->dataWindowState->isSpotMode(), checked);
            QCOMPARE(neighbours->isSpotMode(), checked);
        }
        MeasureHandOver *handOver = neighbours->takeOverDataWindow();
        QVERIFY(handOver);
        QCOMPARE(handOver->parent(), static_cast<QObject *>(window));
        QCOMPARE(neighbours->takeOverDataWindow(), handOver);
        QCOMPARE(window->findChildren<MeasureHandOver *>().size(), 1);
    }
};

QTEST_MAIN(tst_ModelWiring)
#include "tst_modelwiring.moc"
