#include "widgets/pagescroll.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class WidthToViewport : public QObject
{
public:
    explicit WidthToViewport(QScrollArea *area) : QObject(area), area(area)
    {
        setObjectName(QStringLiteral("widthToViewport"));
        area->viewport()->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == area->viewport() && event->type() == QEvent::Resize)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    // The area sizes its content between the content's minimum and maximum: the
    // maximum, bounding last, holds it to the visible width.
    void fit()
    {
        if (QWidget *content = area->widget())
            content->setMaximumWidth(qMax(1, area->viewport()->width()));
    }

    QScrollArea *area;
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
