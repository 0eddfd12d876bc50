/*
 * Draws the step trail's chevrons and two red arrow markers as graphics items. Each chevron holds
 * the whole step list and its own position, and works out its text and highlight afresh through
 * layoutLabels whenever asked, so no folded state is stored. The arrows rebuild their outline from
 * value in shapePath, which paint then fills. Nothing here requests a repaint, so code that
 * changes the public fields has to do that itself.
 */
#include "widgets/graphicsitems.h"

#include <QPainter>
#include <QPainterPath>

BreadCrumbs::BreadCrumbs(CModel *model, int position, int stepCount, int currentStep, QVector<QString> stepNames)
    : model(model), position(position), currentStep(currentStep), stepCount(stepCount),
      pen(QColor(190, 190, 190), 1), labels(7, QStringLiteral("1")), stepNames(std::move(stepNames))
{
}

BreadCrumbs::~BreadCrumbs() = default;

QRectF BreadCrumbs::boundingRect() const
{
    return QRectF(-20, 0, 870, 30);
}

// Folds the trail: the first and last steps stay, the middle shows the steps around
// the current one.
static void layoutLabels(const BreadCrumbs &crumbs, QVector<QString> &labels, int &highlighted, QVector<bool> &ellipsis)
{
    const int n = crumbs.stepCount;
    const int c = crumbs.currentStep;
    const QVector<QString> &names = crumbs.stepNames;
    // A step without a name gives an empty text instead of an out-of-range read.
    auto name = [&names](int i) { return i >= 0 && i < names.size() ? names.at(i) : QString(); };
    ellipsis = QVector<bool>(7, false);
    highlighted = -1;
    // Up to seven steps fit one per slot, so slot and step numbers are the same and nothing folds.
    if (n <= 7) {
        for (int i = 0; i < n && i < 7; ++i)
            labels[i] = name(i);
        highlighted = c;
        return;
    }
    labels[0] = name(0);
    labels[6] = name(n - 1);
    // Near the start only slot 5 folds: 10 steps at step 3 show 0 1 2 3 4 ... 9, with slot 3 lit.
    if (c < 5) {
        for (int i = 1; i <= 4; ++i)
            labels[i] = name(i);
        highlighted = c;
        ellipsis[5] = true;
    } else if (c < n - 5) {
        // In the middle both sides fold and the current step sits in slot 3: 12 steps at step 6
        // show 0 ... 5 6 7 ... 11.
        labels[2] = name(c - 1);
        labels[3] = name(c);
        labels[4] = name(c + 1);
        highlighted = 3;
        ellipsis[1] = ellipsis[5] = true;
    } else {
        // Near the end slots 2 to 5 hold the four steps before the last. With 12 steps at step 9
        // they are 7 to 10, and the lit slot is 2 + 9 - 7 = 4.
        for (int i = 2; i <= 5; ++i)
            labels[i] = name(n - 5 + i - 2);
        highlighted = 2 + c - (n - 5);
        ellipsis[1] = true;
    }
}

QString BreadCrumbs::segmentText() const
{
    // layoutLabels writes into the vector it gets, so it works on a copy and the member stays as
    // it was.
    QVector<QString> shown = labels;
    int highlighted = -1;
    QVector<bool> ellipsis;
    layoutLabels(*this, shown, highlighted, ellipsis);
    if (position < 0 || position >= 7)
        return QString();
    return ellipsis.at(position) ? QStringLiteral("...") : shown.at(position);
}

bool BreadCrumbs::isHighlighted() const
{
    QVector<QString> shown = labels;
    int highlighted = -1;
    QVector<bool> ellipsis;
    layoutLabels(*this, shown, highlighted, ellipsis);
    return position == highlighted;
}

void BreadCrumbs::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QBrush background(QColor(0xF5, 0xF5, 0xF5));
    const QBrush active(QColor(0x00, 0xA5, 0xE1));
    painter->setBrush(background);
    QPainterPath path;
    const int w = segmentWidth;
    if (position == 0) {
        path.moveTo(0, 0);
        path.lineTo(120, 0);
        path.lineTo(135, 20);
        path.lineTo(120, 38);
        path.lineTo(0, 38);
        path.lineTo(0, 0);
    } else {
        const int p = position;
        // The notch is as deep as the previous chevron's tip, so neighbours interlock: position 2
        // runs from 240 to 360 with its tip at 375, where position 3 has its notch.
        path.moveTo(p * w, 0);
        path.lineTo((p + 1) * w, 0);
        path.lineTo((p + 1) * w + 15, 20);
        path.lineTo((p + 1) * w, 38);
        path.lineTo(p * w, 38);
        path.lineTo(p * w + 15, 20);
        path.lineTo(p * w, 0);
    }
    const bool lit = isHighlighted();
    if (lit)
        painter->setBrush(active);
    painter->setPen(pen);
    painter->drawPath(path);
    painter->setPen(lit ? QColor(Qt::white) : QColor(0x82, 0x82, 0x82));
    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    painter->drawText(QRectF(w * position, 0, w, 38), Qt::AlignCenter | Qt::TextWordWrap, segmentText());
}

BlackStartArrow::BlackStartArrow(CModel *model, int value) : model(model), pen(QColor(255, 0, 0), 0), value(value) {}
BlackStartArrow::~BlackStartArrow() = default;

QRectF BlackStartArrow::boundingRect() const
{
    return QRectF(125, 62, 25, 125);
}

QPainterPath BlackStartArrow::shapePath() const
{
    QPainterPath path;
    // Under the path's default odd-even fill the two concentric circles leave a ring between radii
    // 6 and 8.
    path.addEllipse(QPointF(124, 180), 8, 8);
    path.addEllipse(QPointF(124, 180), 6, 6);
    if (value != 0) {
        // The shaft starts at the ring's top edge, y = 172, and grows upwards: value 50 gives k =
        // 51 and a tip at y = 113. Zero draws the ring alone.
        const float k = float(value) * 1.02f;
        path.moveTo(122, 172);
        path.lineTo(122, 172 - k);
        path.lineTo(119, 172 - k);
        path.lineTo(124, 164 - k);
        path.lineTo(129, 172 - k);
        path.lineTo(126, 172 - k);
        path.lineTo(126, 172);
    }
    return path;
}

void BlackStartArrow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(QColor(0xFA, 0, 0));
    painter->setPen(pen);
    painter->drawPath(shapePath());
}

BlackWidthArrow::BlackWidthArrow(CModel *model, int value) : model(model), pen(QColor(255, 0, 0), 0), value(value) {}
BlackWidthArrow::~BlackWidthArrow() = default;

QRectF BlackWidthArrow::boundingRect() const
{
    return QRectF(125, 125, 25, 115);
}

QPainterPath BlackWidthArrow::shapePath() const
{
    // Both heads move outwards by k: value 20 gives k = 9 and tips at y = 106 and 143. Zero still
    // leaves a short double arrow.
    const float k = float(value) * 0.45f;
    QPainterPath path;
    path.moveTo(123, 125);
    path.lineTo(123, 123 - k);
    path.lineTo(120, 123 - k);
    path.lineTo(125, 115 - k);
    path.lineTo(130, 123 - k);
    path.lineTo(127, 123 - k);
    path.lineTo(127, 127 + k);
    path.lineTo(130, 127 + k);
    path.lineTo(125, 134 + k);
    path.lineTo(120, 127 + k);
    path.lineTo(123, 127 + k);
    path.lineTo(123, 125);
    return path;
}

void BlackWidthArrow::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // rotate() turns about the origin, so the origin is moved to (125, 125) and back to tilt the
    // arrow around that point. shapePath itself stays upright.
    painter->translate(125, 125);
    painter->rotate(45);
    painter->translate(-125, -125);
    painter->setBrush(QColor(0xFA, 0, 0));
    painter->setPen(pen);
    painter->drawPath(shapePath());
}
