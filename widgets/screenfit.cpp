#include "widgets/screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void fitToScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    if (free.isEmpty())
        return;
    const QSize size = window->size().boundedTo(free.size()).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    const int x = qBound(free.left(), window->x(), qMax(free.left(), free.right() + 1 - size.width()));
    const int y = qBound(free.top(), window->y(), qMax(free.top(), free.bottom() + 1 - size.height()));
    if (x != window->x() || y != window->y())
        window->move(x, y);
}
