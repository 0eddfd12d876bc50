/*
 * Opens the model's data window, bringing back one that waits for the Profiler or building a new
 * one, and on closing drops it and passes the signal on.
 */
#include "datawindow/frame/cqsvisualize.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/modulelauncher.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <new>

CQSVisualize::CQSVisualize(CModel *model) : ModuleObject(model), model(model) {}

int CQSVisualize::CreateModuleWindow()
{
    // Back from the Profiler it was handed to: the same window, not an empty one.
    if (window && window->waitsForProfiler && model->dataCenter && model->dataCenter->openedFromProfiler) {
        // Both flags are used up here; unless they are set again, the next call builds a new
        // window.
        window->waitsForProfiler = false;
        model->dataCenter->openedFromProfiler = false;
        moduleLauncher(model)->closeProfilerWindow();
        openOverShell(model, this);
        window->show();
        window->raise();
        window->activateWindow();
        return 0;
    }
    auto *created = new (std::nothrow) CQSVisualizeWindow(model, nullptr);
    if (!created)
        return 101;
    window = created;
    model->keepWindow(created);
    window->InitWindow();
    window->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    openOverShell(model, this);
    window->show();
    return 0;
}

bool CQSVisualize::isSpotMode() const
{
    return window && window->IsSpotMode();
}

void CQSVisualize::ModuleCloseWindow(bool quit)
{
    if (window) {
        // Deletion waits for the event loop, so a call from the window's own handlers can still
        // return; isSpotMode gives false at once.
        window->deleteLater();
        window = nullptr;
    }
    emit CloseModuleWindow(quit);
}
