#include "datawindow/frame/cqsvisualize.h"

#include "core/cmodel.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QWidget>

#include <new>

CQSVisualize::CQSVisualize(CModel *model) : QObject(model), model(model) {}

QWidget *CQSVisualize::mainWindowWidget()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->inherits("CQSMainWindow"))
            return widget;
    }
    return nullptr;
}

int CQSVisualize::CreateModuleWindow()
{
    auto *created = new (std::nothrow) CQSVisualizeWindow(model, nullptr);
    if (!created)
        return 101;
    window = created;
    window->InitWindow();
    window->setTabPosition(Qt::AllDockWidgetAreas, QTabWidget::North);

    QWidget *mainWindow = mainWindowWidget();
    if (mainWindow) {
        // Connected once per run: a second opening must not relay each close twice.
        connect(this, SIGNAL(CloseModuleWindow(bool)), mainWindow, SLOT(CloseModuleWindow(bool)), Qt::UniqueConnection);
        mainWindow->hide();
    }
    window->show();
    return 0;
}

void CQSVisualize::ModuleCloseWindow(bool quit)
{
    if (window) {
        window->deleteLater();
        window = nullptr;
    }
    emit CloseModuleWindow(quit);
}
