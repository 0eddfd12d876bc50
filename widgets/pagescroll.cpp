#include "widgets/pagescroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class WidthToViewport : public QObject
{
public:
    explicit WidthToViewport(QScrollArea *area) : QObject(area), area(area), viewport(area->viewport())
    {
        setObjectName(QStringLiteral("widthToViewport"));
        viewport->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The viewport is compared by the pointer kept at the start: while the area is
        // being destroyed it is no scroll area any more, and its viewport still sends events.
        if (watched == viewport && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // The area sizes its content between the content's minimum and maximum: the
    // maximum, bounding last, holds it to the visible width.
    void fit()
    {
        if (QWidget *content = area->widget())
            content->setMaximumWidth(qMax(1, viewport->width()));
    }

    QScrollArea *area;
    QWidget *viewport;
};

} // namespace

void scrollVerticallyOnly(QScrollArea *area)
{
    if (!area || area->findChild<WidthToViewport *>(QStringLiteral("widthToViewport"), Qt::FindDirectChildrenOnly))
        return;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    new WidthToViewport(area);
}
