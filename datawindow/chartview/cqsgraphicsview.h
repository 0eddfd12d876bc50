#pragma once

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointer>

class CModel;
class CQSChartView;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
struct ChartSheet;
struct AreaGeometry;

// Item data keys on chart and scan pages.
namespace ChartItemKey {
constexpr int Kind = 256;
constexpr int Number = 257;
constexpr int Patch = 258;
}

// The status dot of an analysis: the left half in one colour, the right in another.
class MyEllipseChartView : public QGraphicsItem
{
public:
    MyEllipseChartView(CModel *model, const QString &left, const QString &right, float x, float y);
    ~MyEllipseChartView() override = default;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    int centreX = 0;
    int centreY = 0;
    QStringList leftColor;
    QStringList rightColor;
};

// One chart page (or the overview of all sheets): a scene with a frame (target colour)
// and a fill (measured colour, else the checkerboard) per patch. The window shows the
// page's scene in its own view; the page object itself is never shown.
//
// Frames and fills are kept in maps by patch number, so colouring or selecting one patch
// costs the same on a page of 30 patches as on one of 3,000.
class CQSGraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    CQSGraphicsView(CModel *model, CQSChartView *chartView);
    ~CQSGraphicsView() override;

    QGraphicsScene *scene() const { return pageScene; }

    void setPaperColor(const float rgb[3]);
    void setShiftedLayout(bool on) { shifted = on; }
    void addPageFrame(const ChartSheet &sheet, const QPointF &origin);
    void setArea(const AreaGeometry *geometry) { area = geometry; }
    void addPatch(int row, int column, const float target[3], const float measured[3], const QPointF &origin,
                  uint patch);
    void setPatchFill(uint patch, const float rgb[3]);
    void setPatchFrameColor(int patch, const float rgb[3]);
    void resetPatchFills(uint page);
    void selectPatch(uint patch);
    void showPatchGroup(int patch);
    void clearGroupMarks();
    void setPatchClicks(bool on);
    void HideStatusDots();
    bool hasStatusDots() const;
    void OrderStatusDots(bool on);
    // A status dot (left half `left`, right half `right`, "r,g,b" texts) on the patch's fill.
    void MarkPatchStatus(int patch, const QString &left, const QString &right, bool overview);
    QPoint selectedPatchPosition() const { return selectedPosition; }
    bool eventFilter(QObject *watched, QEvent *event) override;

    QGraphicsRectItem *frameItem(uint patch) const { return frames.value(patch); }
    QGraphicsRectItem *fillItem(uint patch) const { return fills.value(patch); }
    QGraphicsRectItem *selectedFrame() const { return selectedItem; }
    // The frame round the row to be measured next (none in spot mode).
    QGraphicsRectItem *rowFrame() const { return groupFrame; }
    int patchItemCount() const { return fills.size(); }

    // The label of a measurement row: "A".."Z", "a".."z", then a prefix letter.
    static QString rowLabel(int globalRow);

    CModel *model;
    CQSChartView *chartView;
    int dpiX = 96;
    int dpiY = 96;

signals:
    // A patch the user clicked (its number in the data set's patch order).
    void patchClicked(int patch);

public slots:
    void PatchClicked(QGraphicsItem *newFocus, QGraphicsItem *oldFocus, Qt::FocusReason reason);

private:
    void readDpi();
    void restoreFramePen(QGraphicsRectItem *item);
    double px(qint32 length) const;
    double py(qint32 length) const;

    QGraphicsScene *pageScene = nullptr;
    const AreaGeometry *area = nullptr;
    QImage checkerBoardBrushImage;
    QHash<uint, QGraphicsRectItem *> frames;
    QHash<uint, QGraphicsRectItem *> fills;
    QList<MyEllipseChartView *> statusDots;
    QGraphicsRectItem *selectedItem = nullptr;
    QGraphicsRectItem *clickedItem = nullptr;
    QGraphicsRectItem *groupFrame = nullptr;
    QGraphicsSimpleTextItem *groupLeft = nullptr;
    QGraphicsSimpleTextItem *groupRight = nullptr;
    QPoint selectedPosition;
    float paperColor[3] = {255, 255, 255};
    bool shifted = false;
    bool clicksConnected = false;
};

