#pragma once

#include <QGraphicsItem>
#include <QMargins>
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
    // Shows the frame and moves the axes' numbers and the title inside it, so that
    // the frame's bars and markers never cover them; hiding gives the chart its
    // margins back.
    void showGradientFrame();
    void hideGradientFrame();
    // The margins that keep the content of a 400 x 400 chart clear of the frame.
    static QMargins frameMargins();

    CModel *model;
    MyGradientFrame *gradientFrame = nullptr;

private:
    QMargins marginsWithoutFrame;
    bool frameShown = false;
};
