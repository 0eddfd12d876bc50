#include "core/moduleshell.h"

#include "core/modelregistry.h"

namespace {

ModelRegistry<ModuleShell> &registry()
{
    static ModelRegistry<ModuleShell> entries;
    return entries;
}

} // namespace

ModuleShell *moduleShell(const CModel *model)
{
    static ModuleShell none;
    return registry().value(model, &none);
}

void setModuleShell(const CModel *model, ModuleShell *shell)
{
    registry().set(model, shell);
}

void openOverShell(const CModel *model, ModuleObject *module)
{
    ModuleShell *shell = moduleShell(model);
    QObject::connect(module, &ModuleObject::CloseModuleWindow, shell, &ModuleShell::moduleWindowClosed,
                     Qt::UniqueConnection);
    shell->hideMainWindow();
}
