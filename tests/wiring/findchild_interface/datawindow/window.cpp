/*
 * Opens the measuring module when a launcher is found below the model.
 */
#include "core/cmodel.h"
#include "core/modulelauncher.h"

void openMeasuring(CModel *model)
{
    if (auto *launcher = model->findChild<ModuleLauncher *>())
        launcher->openMeasureModule();
}
