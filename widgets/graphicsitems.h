#pragma once

// Graphics items shared by the workflow window (the step trail) and the profiler
// window (the black-start and black-width markers).

#include <QGraphicsItem>
#include <QPen>
#include <QString>
#include <QVector>

class CModel;

// One chevron of the workflow window's step trail; up to seven are shown, long
// trails fold their middle into "...".
class BreadCrumbs : public QGraphicsItem
{
public:
    BreadCrumbs(CModel *model, int position, int stepCount, int currentStep, QVector<QString> stepNames);
    ~BreadCrumbs() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The text this segment shows and whether it is the highlighted one.
    QString segmentText() const;
    bool isHighlighted() const;

    CModel *model;
    int position;
    int currentStep;
    int stepCount;
    int segmentWidth = 120;
    QPen pen;
    QVector<QString> labels;
    QVector<QString> stepNames;
};

class BlackStartArrow : public QGraphicsItem
{
public:
    BlackStartArrow(CModel *model, int value);
    ~BlackStartArrow() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath shapePath() const;

    CModel *model;
    QPen pen;
    int value;
};

class BlackWidthArrow : public QGraphicsItem
{
public:
    BlackWidthArrow(CModel *model, int value);
    ~BlackWidthArrow() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath shapePath() const;

    CModel *model;
    QPen pen;
    int value;
};
