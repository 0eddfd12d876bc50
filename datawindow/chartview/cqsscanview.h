#pragma once

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointF>
#include <QVector>

class CModel;
class CQSVisualizeWindow;
class QGraphicsPixmapItem;
class QGraphicsScene;

// Item data on scan pages: key 256 holds the patch index of a marker, -1 on the image
// and -2 on the grid; key 257 marks the markers as "Points".
namespace ScanItemKey {
constexpr int Patch = 256;
constexpr int Kind = 257;
}

// The grid's geometry as written back for the chart reader, in scaled millimetres of
// the sheet: the origin and cell size of area 0; the other areas go into the chart.
struct GridGeometryRecord
{
    qint32 x0 = 0;
    qint32 y0 = 0;
    qint32 cellWidth = 0;
    qint32 cellHeight = 0;
};

// A measure point the instrument found, drawn in the patch's measured colour.
class MyEllipse : public QGraphicsItem
{
public:
    MyEllipse(CModel *model, int index, int x, int y);
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setNormal(bool on);

    CModel *model;
    int index;
    int x;
    int y;
    bool normal = true;
};

// A patch grid over a sheet image: one rectangle per chart area, divided into rows and
// columns; moved by dragging inside, stretched at the right and bottom edges.
//
// One position model: the areas are kept in item coordinates with the union's top left
// at (0, 0), and the item's position is the grid's origin on the image. What is drawn,
// what is written back and the measure points computed all read that one position.
class CustomGrids : public QGraphicsItem
{
public:
    // Lengths in scaled millimetres of the chart; bounds are the image's screen size.
    CustomGrids(CModel *model, const QPointF &origin, int areaCount, int rows, int columns, qint32 patchWidth,
                qint32 patchHeight, qint32 gapWidth, qint32 gapHeight, int boundsWidth, int boundsHeight,
                int dpiX, int dpiY);
    ~CustomGrids() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The area's rectangle (index areaCount for the union; with one area both are the
    // same) in item and in scene coordinates.
    QRectF areaRect(int area) const;
    QRectF sceneAreaRect(int area) const;
    int unionIndex() const { return areaCount < 2 ? 0 : areaCount; }

    // The patch at a 1-based row, column, area and sheet; -1 when the chart has none.
    int FindPatchIndex(int row, int column, int area, int sheet);
    // SPECIM: the data store's measure points from the grid, in image pixels.
    void ComputeMeasurePoints();
    // Chart reader: the grid's geometry into the record and the chart's current sheet.
    void WriteGeometry(GridGeometryRecord &record);

    CModel *model;
    QPointF origin;
    int areaCount;
    int boundsWidth;
    int boundsHeight;
    QVector<int> rows;
    QVector<int> columns;
    // Per area, in item coordinates at scale 1, and the union at index unionIndex().
    QVector<float> offsetX;
    QVector<float> offsetY;
    QVector<float> initialWidth;
    QVector<float> initialHeight;
    float scaleX = 1;
    float scaleY = 1;
    float imagePerScreenX = 1;
    float imagePerScreenY = 1;
    bool resizing = false;
    bool edited = false;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    enum Edge { None, Top, Bottom, Left, Right, Inside, Outside };
    Edge edgeAt(const QPointF &p, float band, float inset, bool fullLength) const;
    void setCursorShape(Qt::CursorShape shape);
    void restoreCursor();
    void buildPatchIndex();
    const QPixmap &dotSprite(QRgb outline, qreal scale);

    int dpiX;
    int dpiY;
    Edge resizeEdge = None;
    bool cursorOverridden = false;
    // (sheet, area, row, column) -> patch, built once per data set instead of a search
    // per cell per paint.
    QHash<quint64, int> patchIndex;
    int indexedPatchCount = -1;
    QHash<quint64, QPixmap> dotSprites;
};

// The captured image of one chart sheet (or, as the overview, of all sheets side by
// side) with the instrument's measure points and an optional patch grid.
class CQSScanView : public QGraphicsView
{
    Q_OBJECT
public:
    CQSScanView(CModel *model, CQSVisualizeWindow *window);
    ~CQSScanView() override;

    QGraphicsScene *scene() const { return scanScene; }

    void PlaceSheet(int sheet);
    // False (and an empty page) when the sheet's image is missing, of an unknown depth
    // or shorter than its size says; statusText() then says why.
    bool SetImage(int sheet);
    void ShowMeasurePoints(int sheet);
    void RemoveMeasurePoints();
    void HighlightPatch(int index);
    CustomGrids *CreateGrid(const QPointF &origin, int areaCount, int rows, int columns, qint32 patchWidth,
                            qint32 patchHeight, qint32 gapWidth, qint32 gapHeight);
    void RemoveGrid();
    bool HasGrid() const { return grid && hasGrid; }
    void ComputeMeasurePointsFromGrid();
    void GridGeometry(GridGeometryRecord &record);

    CustomGrids *gridItem() const { return hasGrid ? grid : nullptr; }
    MyEllipse *marker(int index) const { return markers.value(index); }
    int markerCount() const { return markers.size(); }
    QGraphicsPixmapItem *imageItem() const { return imageItems.isEmpty() ? nullptr : imageItems.last(); }
    QString statusText() const { return status; }

    CModel *model;
    CQSVisualizeWindow *window;
    int dpiX = 96;
    int dpiY = 96;
    int imageWidth = 0;
    int imageHeight = 0;
    QPointF imagePos;
    float markerOffsetX = 0;
    float nextX = 0;
    QImage image;
    MyEllipse *lastMarker = nullptr;

signals:
    void patchClicked(int patch);

public slots:
    void PatchClicked(QGraphicsItem *newFocus, QGraphicsItem *oldFocus, Qt::FocusReason reason);

private:
    void setItemNormal(QGraphicsItem *item);

    QGraphicsScene *scanScene = nullptr;
    QGraphicsItem *highlightedItem = nullptr;
    QGraphicsItem *focusedItem = nullptr;
    CustomGrids *grid = nullptr;
    bool hasGrid = false;
    QHash<int, MyEllipse *> markers;
    QList<QGraphicsPixmapItem *> imageItems;
    QString status;
};
