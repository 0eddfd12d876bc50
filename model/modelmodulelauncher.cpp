// The tool switch's way into the measuring and profiler modules.
#include "model/modelmodulelauncher.h"

#include "core/cmodel.h"
#include "profiler/cqsprofiler.h"

ModelModuleLauncher::ModelModuleLauncher(CModel *model) : ModuleLauncher(model), model(model) {}

int ModelModuleLauncher::openMeasureModule()
{
    // The measuring module's window is opened from its own module object once that
    // offers it; until then the switch ends as when the window cannot be created.
    return 101;
}

int ModelModuleLauncher::openProfilerModule()
{
    return model && model->profiler ? model->profiler->CreateModuleWindow() : 101;
}
