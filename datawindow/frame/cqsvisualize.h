#pragma once

#include <QObject>

class CModel;

class CQSVisualizeWindow;

// The data-window module object; its window lives from the first opening on.
class CQSVisualize : public QObject
{
    Q_OBJECT
public:
    explicit CQSVisualize(CModel *model);
    CModel *model;
    CQSVisualizeWindow *window = nullptr;
};
