#include "widgets/mycustomabchart.h"

#include <QGraphicsScene>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

MyGradientFrame::~MyGradientFrame()
{
    prepareGeometryChange();
}

QRectF MyGradientFrame::boundingRect() const
{
    // Everything paint() draws, so that the scene repaints all of it.
    return QRectF(0, 0, 400, 400);
}

namespace {
struct Side
{
    QColor marker;
    QPointF start;
    QRectF arc;
    qreal startAngle;
    qreal sweep;
    QRectF bar;
    QPointF from;
    QPointF to;
    QColor stops[5];
};
} // namespace

void MyGradientFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    static const Side sides[] = {
        {QColor(227, 196, 0), {185, 40}, {185, 33, 44, 20}, 0, -180, {35, 33, 341, 10}, {0, 1}, {1, 1},
         {QColor(0, 215, 11), QColor(111, 203, 39), QColor(227, 196, 0), QColor(240, 162, 62), QColor(255, 136, 93)}},
        {QColor(255, 100, 160), {373, 178}, {363, 178, 20, 44}, 90, 180, {373, 33, 10, 342}, {1, 0}, {1, 1},
         {QColor(255, 136, 93), QColor(255, 116, 130), QColor(255, 100, 160), QColor(228, 102, 203), QColor(205, 96, 255)}},
        {QColor(41, 148, 255), {185, 365}, {185, 355, 44, 20}, 0, 180, {35, 365, 341, 10}, {0, 1}, {1, 1},
         {QColor(0, 174, 209), QColor(37, 162, 230), QColor(41, 148, 255), QColor(155, 126, 251), QColor(205, 96, 255)}},
        {QColor(0, 194, 169), {45, 178}, {35, 178, 20, 44}, -90, 180, {35, 33, 10, 333}, {1, 0}, {1, 1},
         {QColor(0, 215, 11), QColor(30, 200, 100), QColor(0, 194, 169), QColor(28, 183, 189), QColor(0, 174, 209)}},
    };
    static const qreal positions[] = {0.0, 0.3, 0.5, 0.7, 1.0};
    for (int i = 0; i < 4; ++i) {
        const Side &side = sides[i];
        painter->setPen(side.marker);
        painter->setBrush(side.marker);
        QPainterPath path;
        path.moveTo(side.start);
        path.arcTo(side.arc, side.startAngle, side.sweep);
        painter->drawPath(path);
        if (i < 3)
            painter->setPen(QPen());
        QLinearGradient gradient(side.from, side.to);
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        for (int s = 0; s < 5; ++s)
            gradient.setColorAt(positions[s], side.stops[s]);
        painter->setBrush(gradient);
        painter->fillRect(side.bar, gradient);
    }
}

MyCustomABChart::MyCustomABChart(CModel *model) : QtCharts::QChart(nullptr), model(model) {}

MyCustomABChart::~MyCustomABChart()
{
    // A frame that never reached a scene has no owner but the chart.
    if (gradientFrame && !gradientFrame->scene())
        delete gradientFrame;
}

void MyCustomABChart::addGradientFrame()
{
    gradientFrame = new MyGradientFrame;
    gradientFrame->setZValue(100);
    if (scene())
        scene()->addItem(gradientFrame);
    gradientFrame->setVisible(false);
    update();
}

QMargins MyCustomABChart::frameMargins()
{
    // The frame's bars and the markers reaching in from them end 55 px from the left,
    // 53 px from the top, 37 px from the right and 45 px from the bottom of the chart;
    // the chart's own layout keeps 9 px between its edge and the title or numbers.
    return QMargins(55 - 9 + 3, 53 - 9 + 3, 37 - 9 + 3, 45 - 9 + 3);
}

void MyCustomABChart::showGradientFrame()
{
    if (gradientFrame && gradientFrame->scene()) {
        gradientFrame->setZValue(100);
        gradientFrame->setVisible(true);
        if (!frameShown)
            marginsWithoutFrame = margins();
        frameShown = true;
        setMargins(frameMargins());
    }
    update();
}

void MyCustomABChart::hideGradientFrame()
{
    if (gradientFrame) {
        gradientFrame->setZValue(-2);
        gradientFrame->setVisible(false);
    }
    if (frameShown) {
        frameShown = false;
        setMargins(marginsWithoutFrame);
    }
    update();
}
