/*
 * Stores and looks up a model's shell, and ties a module's closing to it.
 */
#include "core/moduleshell.h"

#include "core/cmodel.h"

ModuleShell *moduleShell(const CModel *model)
{
    static ModuleShell none;
    return model && model->interfaces.moduleShell ? model->interfaces.moduleShell : &none;
}

void setModuleShell(CModel *model, ModuleShell *shell)
{
    // A null shell brings the default back.
    model->interfaces.moduleShell = shell;
}

void openOverShell(const CModel *model, ModuleObject *module)
{
    ModuleShell *shell = moduleShell(model);
    // Links the shell set at this moment; one set later hears no close until the module opens
    // again.
    QObject::connect(module, &ModuleObject::CloseModuleWindow, shell, &ModuleShell::moduleWindowClosed,
                     Qt::UniqueConnection);
    shell->hideMainWindow();
}
