#include "core/modulelauncher.h"

#include "core/cmodel.h"

ModuleLauncher *moduleLauncher(const CModel *model)
{
    // No module can be opened through the default; it closes nothing.
    static ModuleLauncher none;
    return model && model->interfaces.moduleLauncher ? model->interfaces.moduleLauncher : &none;
}
