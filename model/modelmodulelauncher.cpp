// The tool switches' way into the measuring, data and profiler modules.
#include "model/modelmodulelauncher.h"

#include "core/cmodel.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"

ModelModuleLauncher::ModelModuleLauncher(CModel *model) : ModuleLauncher(model), model(model)
{
    model->interfaces.moduleLauncher = this;
}

ModelModuleLauncher::~ModelModuleLauncher()
{
    // The entry is cleared only while it still points here, so a launcher registered later is not
    // thrown out.
    if (model->interfaces.moduleLauncher == this)
        model->interfaces.moduleLauncher = nullptr;
}

int ModelModuleLauncher::openMeasureModule()
{
    // 101 stands for a missing module object, here and in the next two functions; other codes come
    // from CreateModuleWindow.
    return model && model->measure ? model->measure->CreateModuleWindow() : 101;
}

int ModelModuleLauncher::openProfilerModule()
{
    return model && model->profiler ? model->profiler->CreateModuleWindow() : 101;
}

int ModelModuleLauncher::openDataModule()
{
    return model && model->visualize ? model->visualize->CreateModuleWindow() : 101;
}

bool ModelModuleLauncher::closeDataWindow()
{
    CQSVisualizeWindow *window = model && model->visualize ? model->visualize->window : nullptr;
    // A window that waits for the profiler is left open and gives false, as does a window that
    // refuses to close.
    return window && !window->waitsForProfiler && window->close();
}

void ModelModuleLauncher::closeDataWindowLeftForProfiler()
{
    CQSVisualizeWindow *window = model && model->visualize ? model->visualize->window : nullptr;
    if (window && window->waitsForProfiler) {
        // The mark goes first, so code that runs during the close no longer sees a waiting window.
        window->waitsForProfiler = false;
        window->close();
    }
}

bool ModelModuleLauncher::closeProfilerWindow()
{
    CQSProfilerWindow *window = model && model->profiler ? model->profiler->window : nullptr;
    // A hidden window counts as not open. True below means that a close was requested, not that it
    // succeeded.
    if (!window || !window->isVisible())
        return false;
    window->close();
    return true;
}
