#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QPointF>
#include <QVector>

namespace QtCharts {
class QChart;
class QScatterSeries;
}

// All the points of one chart in one graphics item, each in its own colour. A chart
// with one series per point grows a series, an item and a legend marker per patch;
// this layer keeps one empty scatter series for the axes and paints every point
// itself at the chart's mapping, so that a drift view of thousands of patches stays
// one item.
class LabPointLayer : public QGraphicsObject
{
    Q_OBJECT
public:
    struct Point
    {
        QPointF value;
        QColor fill;
        bool square = false;
        int size = 10;
    };

    // Adds the anchor series to the chart (attached to its axes by the caller).
    explicit LabPointLayer(QtCharts::QChart *chart);
    QtCharts::QScatterSeries *anchor() const { return m_anchor; }
    void addPoint(const Point &point);
    void clearPoints();
    const QVector<Point> &points() const { return m_points; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QtCharts::QChart *m_chart;
    QtCharts::QScatterSeries *m_anchor;
    QVector<Point> m_points;
};
