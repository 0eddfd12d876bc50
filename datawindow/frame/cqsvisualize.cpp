#include "datawindow/frame/cqsvisualize.h"

#include "core/cmodel.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <new>

CQSVisualize::CQSVisualize(CModel *model) : ModuleObject(model), model(model) {}

int CQSVisualize::CreateModuleWindow()
{
    auto *created = new (std::nothrow) CQSVisualizeWindow(model, nullptr);
    if (!created)
        return 101;
    window = created;
    model->keepWindow(created);
    window->InitWindow();
    window->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    openOverShell(model, this);
    window->show();
    return 0;
}

bool CQSVisualize::isSpotMode() const
{
    return window && window->IsSpotMode();
}

void CQSVisualize::ModuleCloseWindow(bool quit)
{
    if (window) {
        window->deleteLater();
        window = nullptr;
    }
    emit CloseModuleWindow(quit);
}
