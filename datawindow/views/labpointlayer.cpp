/*
 * Paints markers over a chart's plot area. Adding or clearing points, or a change of the plot
 * area, only schedules a repaint; paint() then works out each marker's place afresh through the
 * anchor series, so no pixel positions are stored.
 */
#include "datawindow/views/labpointlayer.h"

#include <QPainter>
#include <QtCharts/QChart>
#include <QtCharts/QScatterSeries>

using namespace QtCharts;

LabPointLayer::LabPointLayer(QChart *chart) : QGraphicsObject(chart), m_chart(chart)
{
    // Also the chart's QObject child, so that the views find the layer of a chart.
    QObject::setParent(chart);
    m_anchor = new QScatterSeries;
    m_anchor->setName(QStringLiteral("points"));
    chart->addSeries(m_anchor);
    setZValue(10);
    connect(chart, &QChart::plotAreaChanged, this, [this] { update(); });
}

void LabPointLayer::addPoint(const Point &point)
{
    m_points.append(point);
    update();
}

void LabPointLayer::clearPoints()
{
    m_points.clear();
    update();
}

QRectF LabPointLayer::boundingRect() const
{
    // The margin of 8 exceeds the clip margin of 6 in paint(), so nothing is drawn outside this
    // rectangle.
    return m_chart->plotArea().adjusted(-8, -8, 8, 8);
}

void LabPointLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Without a chart the anchor gives no axes to map by, so nothing is painted.
    if (!m_anchor->chart())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(m_chart->plotArea().adjusted(-6, -6, 6, 6));
    painter->setPen(QPen(QColor(230, 230, 230)));
    for (const Point &p : qAsConst(m_points)) {
        const QPointF at = m_chart->mapToPosition(p.value, m_anchor);
        // A point of size 10 mapped to (100, 50) fills the box from (95, 45) to (105, 55).
        const double half = p.size / 2.0;
        const QRectF box(at.x() - half, at.y() - half, p.size, p.size);
        painter->setBrush(p.fill);
        if (p.square)
            painter->drawRect(box);
        else
            painter->drawEllipse(box);
    }
}
