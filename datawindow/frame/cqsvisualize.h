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
    CModel *model;
    CQSVisualizeWindow *window = nullptr;
};
