#pragma once

#include <QGraphicsItem>
#include <QtCharts/QChart>

class CModel;

// The coloured frame around the a*b* chart: a gradient bar and a marker per side.
class MyGradientFrame : public QGraphicsItem
{
public:
    MyGradientFrame() = default;
    ~MyGradientFrame() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
};

// The data window's a*b* chart.
class MyCustomABChart : public QtCharts::QChart
{
    Q_OBJECT
public:
    explicit MyCustomABChart(CModel *model);
    ~MyCustomABChart() override;

    void addGradientFrame();
    void showGradientFrame();
    void hideGradientFrame();

    CModel *model;
    MyGradientFrame *gradientFrame = nullptr;
};
