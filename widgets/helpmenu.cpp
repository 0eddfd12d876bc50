/*
 * Wires the Help menu's actions to their receivers; call it once per set of actions, since a
 * second call would connect them again and run each slot twice per click.
 */
#include "widgets/helpmenu.h"

#include "core/cmodel.h"
#include "core/moduleshell.h"

#include <QAction>

void connectHelpMenu(CModel *model, QAction *about, QAction *support, QAction *update, QAction *help)
{
    ModuleShell *shell = moduleShell(model);
    QObject::connect(about, &QAction::triggered, shell, &ModuleShell::about);
    QObject::connect(support, &QAction::triggered, shell, &ModuleShell::support);
    QObject::connect(update, &QAction::triggered, shell, &ModuleShell::checkForUpdate);
    if (model)
        QObject::connect(help, &QAction::triggered, model, &CModel::contextHelpTriggered);
}
