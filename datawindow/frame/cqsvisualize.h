#pragma once

#include "core/modulestate.h"

#include <QObject>

class CModel;
class CQSVisualizeWindow;

// The data-window module object; its window lives from the first opening on.
//
// The analysis engine reads analysisState through DataWindowState (core), without
// depending on the window's library.
class CQSVisualize : public QObject, public DataWindowState
{
    Q_OBJECT
public:
    explicit CQSVisualize(CModel *model);
    // Opens the data window: 0, or 101 when the window cannot be made. The window
    // itself comes with the data window's frame; until then this answers 101.
    int CreateModuleWindow();
    CModel *model;
    CQSVisualizeWindow *window = nullptr;

signals:
    void CloseModuleWindow(bool quit);
};
