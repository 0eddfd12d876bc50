#pragma once

class CModel;
class QAction;

// The Help menu of a module window: About, Support and Update go to the program's
// shell, Help to the model's context help (when there is a model).
void connectHelpMenu(CModel *model, QAction *about, QAction *support, QAction *update, QAction *help);
