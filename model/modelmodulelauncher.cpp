// The tool switch's way into the measuring and profiler modules.
#include "model/modelmodulelauncher.h"

#include "core/cmodel.h"
#include "instruments/cqsmeasure.h"
#include "profiler/cqsprofiler.h"

ModelModuleLauncher::ModelModuleLauncher(CModel *model) : ModuleLauncher(model), model(model) {}

int ModelModuleLauncher::openMeasureModule()
{
    return model && model->measure ? model->measure->CreateModuleWindow() : 101;
}

int ModelModuleLauncher::openProfilerModule()
{
    return model && model->profiler ? model->profiler->CreateModuleWindow() : 101;
}
