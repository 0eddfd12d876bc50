#include "datawindow/frame/cqsvisualize.h"

#include "core/cmodel.h"

CQSVisualize::CQSVisualize(CModel *model) : QObject(model), model(model) {}

int CQSVisualize::CreateModuleWindow()
{
    return 101;
}
