#include "profiler/cqsprofiler.h"

#include "core/cmodel.h"

CQSProfiler::CQSProfiler(CModel *model) : QObject(model), model(model) {}

int CQSProfiler::CreateModuleWindow()
{
    return 101;
}
