// The model, the module windows and the instrument threads end in every order the
// program can produce (a window closed and waiting for its deferred delete, windows
// still open at quit, the measure window's polling thread still running) without a
// destructor or a queued call reaching a neighbour that went first. Run under
// AddressSanitizer by .ci/sanitize.sh.
#include "../modelrun.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/measurethread.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"
#include "ui_measurewindow.h"

#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class tst_Teardown : public QObject
{
    Q_OBJECT

    using Run = ModelRun;

    // The measure window with the simulated QUORIN-3 connected by the person's press,
    // its polling thread running, handed over to the data window with Ok.
    static bool measureAndHandOver(Run &run)
    {
        if (run.model->measure->CreateModuleWindow() != 0)
            return false;
        CQSMeasureWindow *measure = run.model->measure->measureWindow;
        if (!measure || !QTest::qWaitFor([&] { return measure->ui->connectPushButton->isEnabled(); }, 30000))
            return false;
        if (!measure->connected)
            QTest::mouseClick(measure->ui->connectPushButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return measure->connected; }, 30000))
            return false;
        QTest::mouseClick(measure->ui->calibratePushButton, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return measure->ui->okPushButton->isEnabled(); }, 30000))
            return false;
        QTest::mouseClick(measure->ui->okPushButton, Qt::LeftButton);
        return run.model->visualize->window && measure->measureThread && measure->measureThread->isRunning();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("QS_SIMULATED_INSTRUMENTS", "quorin3=1");
    }

    // What is closed before the model goes, and whether the event loop runs between.
    void modelAfterWindows_data()
    {
        QTest::addColumn<QString>("open");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("events");
        QTest::newRow("data window closed, model at once") << "data" << "data" << false;
        QTest::newRow("data window open at quit") << "data" << "" << false;
        QTest::newRow("data window closed, events, model") << "data" << "data" << true;
        QTest::newRow("profiler closed, model at once") << "profiler" << "profiler" << false;
        QTest::newRow("profiler open at quit") << "profiler" << "" << false;
        QTest::newRow("workflow window closed, model at once") << "workflow" << "workflow" << false;
        QTest::newRow("measuring, data window closed, model at once") << "measuring" << "data" << false;
        QTest::newRow("measuring, measure window closed, model at once") << "measuring" << "measure" << false;
        QTest::newRow("measuring, both closed, model at once") << "measuring" << "data,measure" << false;
        QTest::newRow("measuring, both open at quit") << "measuring" << "" << false;
        QTest::newRow("measuring, both closed, events, model") << "measuring" << "measure,data" << true;
    }

    void modelAfterWindows()
    {
        QFETCH(QString, open);
        QFETCH(QString, close);
        QFETCH(bool, events);
        Run run;
        CModel *model = run.model.get();
        QPointer<QWidget> data, measure, profiler, workflow;
        if (open == QLatin1String("data")) {
            QCOMPARE(model->visualize->CreateModuleWindow(), 0);
            data = model->visualize->window;
        } else if (open == QLatin1String("profiler")) {
            QCOMPARE(model->profiler->CreateModuleWindow(), 0);
            profiler = model->profiler->window;
        } else if (open == QLatin1String("workflow")) {
            QCOMPARE(model->workflow->CreateModuleWindow(), 0);
            workflow = model->workflow->windowWidget();
        } else {
            QVERIFY(measureAndHandOver(run));
            data = model->visualize->window;
            measure = model->measure->measureWindow;
        }
        for (const QString &which : close.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            QWidget *w = which == QLatin1String("data")      ? data.data()
                         : which == QLatin1String("measure") ? measure.data()
                         : which == QLatin1String("profiler") ? profiler.data()
                                                              : workflow.data();
            QVERIFY2(w, qPrintable(which));
            w->close();
        }
        if (events)
            QTRY_VERIFY_WITH_TIMEOUT(close.contains(QLatin1String("data")) ? data.isNull() : true, 30000);
        run.model.reset();
        // The model took every window of its modules with it, and nothing it left
        // behind runs later.
        QVERIFY(data.isNull());
        QVERIFY(measure.isNull());
        QVERIFY(profiler.isNull());
        QVERIFY(workflow.isNull());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(tst_Teardown)
#include "tst_teardown.moc"
