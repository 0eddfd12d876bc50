#pragma once

#include <QObject>

class CModel;
class AnalysisWindowState;
class CQSVisualizeWindow;

// The data-window module object; its window lives from the first opening on.
//
// The header stays free of widgets: the analysis engine reads analysisState through
// it without depending on the window's library.
class CQSVisualize : public QObject
{
    Q_OBJECT
public:
    explicit CQSVisualize(CModel *model);
    // Opens the data window: 0, or 101 when the window cannot be made. The window
    // itself comes with the data window's frame; until then this answers 101.
    int CreateModuleWindow();
    CModel *model;
    CQSVisualizeWindow *window = nullptr;
    // The open data window's analysis state; the window sets it when it is created
    // and clears it when it goes.
    AnalysisWindowState *analysisState = nullptr;

signals:
    void CloseModuleWindow(bool quit);
};
