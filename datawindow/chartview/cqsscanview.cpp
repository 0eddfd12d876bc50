/*
 * Shows scanned sheets as images in a scene, with markers on the measure points and a grid that
 * the user moves and resizes over the patches. For each sheet PlaceSheet fixes the image position,
 * then SetImage and ShowMeasurePoints draw there. CreateGrid lays a grid over the image in screen
 * pixels; its geometry goes back to the data store as measure points in image pixels or as chart
 * lengths. Clicking a marker emits patchClicked, while HighlightPatch marks one from code. Image,
 * grid and markers share one scene and are told apart by the number under ScanItemKey::Patch.
 */
#include "datawindow/chartview/cqsscanview.h"

#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/frame/cqsvisualizewindow.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

// In pixels: how close to an edge still counts as on it, and how far inside the outline the zone
// for moving begins.
constexpr float kBand = 10;
constexpr float kInset = 50;

double toPixels(qint32 length, int dpi) { return lengthToPixels(LengthUnitMillimetre, length, dpi); }
qint32 toLength(double pixels, int dpi) { return pixelsToLength(LengthUnitMillimetre, pixels, dpi); }

// Packs the four numbers into 16 bits each, so they have to lie within 0 to 65535 to stay
// distinct. Sheet 1, area 1, row 2, column 3 gives 0x0001000100020003.
quint64 patchKey(int sheet, int area, int row, int column)
{
    return (quint64(quint16(sheet)) << 48) | (quint64(quint16(area)) << 32) | (quint64(quint16(row)) << 16)
           | quint64(quint16(column));
}

// Display colour of a patch in a slot, when that slot has display colours.
bool slotColor(const CQSDataCenter *dc, int slot, int index, QColor &color)
{
    // False means that the slot has no colours at all, and the caller may try another one. A patch
    // without a usable value in a filled slot gives true and black instead.
    if (!dc || slot >= dc->displayRgb.size())
        return false;
    const QVector<float> &rgb = dc->displayRgb[slot];
    if (rgb.isEmpty())
        return false;
    // Three floats per patch: patch 2 takes the entries 6, 7 and 8.
    if (index < 0 || 3 * index + 2 >= rgb.size()) {
        color = Qt::black;
        return true;
    }
    const float r = rgb[3 * index];
    const float g = rgb[3 * index + 1];
    const float b = rgb[3 * index + 2];
    if (r == -1.0f || g == -1.0f || b == -1.0f || std::isnan(r) || std::isnan(g) || std::isnan(b))
        color = Qt::black;
    else
        color = QColor(qBound(0, int(r), 255), qBound(0, int(g), 255), qBound(0, int(b), 255));
    return true;
}

} // namespace

// ---- MyEllipse ----

MyEllipse::MyEllipse(CModel *model, int index, int x, int y) : model(model), index(index), x(x), y(y)
{
    // CQSScanView::PatchClicked reads the patch number back from this key. The image carries -1
    // and the grid -2 under it, so neither can pass for a patch.
    setData(ScanItemKey::Patch, index);
    setData(ScanItemKey::Kind, QStringLiteral("Points"));
    // The point keeps its size on the screen whatever the zoom: a sheet fitted into the
    // view shrinks its patches to a few pixels, and the points must still be seen.
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemIgnoresTransformations);
    setPos(x, y);
    setAcceptHoverEvents(true);
}

// In screen pixels, since the item ignores the zoom, and centred on the measure point because the
// item's position is that point.
QRectF MyEllipse::boundingRect() const { return QRectF(-4, -4, 8, 8); }

// Normal is the dark ring, the other state the red ring of the chosen patch.
void MyEllipse::setNormal(bool on)
{
    if (normal == on)
        return;
    normal = on;
    update();
}

void MyEllipse::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    QColor fill;
    // The measured colour comes first, then the chart's, then red. Once the measurement has
    // colours, a patch without a value in it shows black and does not fall back to the chart.
    if (!slotColor(dc, 1, index, fill) && !slotColor(dc, 0, index, fill))
        fill = Qt::red;
    painter->setRenderHint(QPainter::Antialiasing);
    // A dark ring in a light one stands out on every patch colour.
    if (normal) {
        painter->setPen(QPen(Qt::white, 2.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QPointF(0, 0), 3, 3);
    }
    painter->setPen(normal ? QPen(QColor(40, 40, 40), 1) : QPen(Qt::red, 2));
    painter->setBrush(fill);
    painter->drawEllipse(QPointF(0, 0), 3, 3);
}

// ---- CustomGrids ----

CustomGrids::CustomGrids(CModel *model, const QPointF &origin, int areaCount, int rowCount, int columnCount,
                         qint32 patchWidth, qint32 patchHeight, qint32 gapWidth, qint32 gapHeight,
                         int boundsWidth, int boundsHeight, int dpiX, int dpiY)
    : model(model), origin(origin), areaCount(qMax(1, areaCount)), boundsWidth(boundsWidth),
      boundsHeight(boundsHeight), dpiX(qMax(1, dpiX)), dpiY(qMax(1, dpiY))
{
    // Area 0 is built from the arguments, further areas from the chart's current sheet. Without
    // such a sheet the count drops to 1 below, which is why the loop may use the sheet pointer for
    // areas from 1 on.
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const int sheetIndex = dc ? dc->currentSheet : 0;
    const ChartSheet *sheet =
        dc && sheetIndex >= 0 && sheetIndex < dc->chart.sheets.size() ? &dc->chart.sheets[sheetIndex] : nullptr;
    // Areas the chart does not describe cannot be drawn.
    if (this->areaCount > 1)
        this->areaCount = sheet ? qBound(1, this->areaCount, int(qMin<quint32>(sheet->areaCount, kMaxChartAreas)))
                                : 1;
    const int n = this->areaCount;

    QVector<float> left(n), top(n), width(n), height(n);
    rows.resize(n);
    columns.resize(n);
    for (int i = 0; i < n; ++i) {
        int pw, ph, gw, gh;
        if (i == 0) {
            rows[0] = rowCount;
            columns[0] = columnCount;
            // Cut to whole pixels before multiplying, so the fraction lost per patch adds up over
            // the columns.
            pw = int(toPixels(patchWidth, dpiX));
            ph = int(toPixels(patchHeight, dpiY));
            gw = int(toPixels(gapWidth, dpiX));
            gh = int(toPixels(gapHeight, dpiY));
            left[0] = 0;
            top[0] = 0;
        } else {
            const ChartArea &a = sheet->areas[i];
            const AreaGeometry &g = sheet->areaGeometry[i];
            rows[i] = a.rowCount;
            columns[i] = a.columnCount;
            pw = int(toPixels(g.patchWidth, dpiX));
            ph = int(toPixels(g.patchHeight, dpiY));
            // The chart's gap fields hold the pitch.
            gw = int(toPixels(g.patchWidthGap - g.patchWidth, dpiX));
            gh = int(toPixels(g.patchHeightGap - g.patchHeight, dpiY));
            const AreaGeometry &p = sheet->areaGeometry[i - 1];
            // The differences add up to the distance from area 0, which itself sits at 0; the
            // chart's absolute position of area 0 does not enter.
            left[i] = left[i - 1] + float(toPixels(g.leftTopX, dpiX) - toPixels(p.leftTopX, dpiX));
            top[i] = top[i - 1] + float(toPixels(g.leftTopY, dpiY) - toPixels(p.leftTopY, dpiY));
        }
        rows[i] = qMax(0, rows[i]);
        columns[i] = qMax(0, columns[i]);
        // With a gap in either direction the patches count 1.3 per cent larger: 10 columns of 30
        // pixels with a gap of 2 give 10 * (30.39 + 2) = 323.9, and without gaps 300.
        const float widen = (gw != 0 || gh != 0) ? 0.013f : 0.0f;
        width[i] = float(columns[i]) * (float(pw) * (1 + widen) + float(gw));
        height[i] = float(rows[i]) * (float(ph) * (1 + widen) + float(gh));
    }

    // The union; the areas become offsets from its top left.
    float minLeft = left[0], minTop = top[0], maxRight = left[0] + width[0], maxBottom = top[0] + height[0];
    for (int i = 1; i < n; ++i) {
        minLeft = qMin(minLeft, left[i]);
        minTop = qMin(minTop, top[i]);
        maxRight = qMax(maxRight, left[i] + width[i]);
        maxBottom = qMax(maxBottom, top[i] + height[i]);
    }
    // The arrays have one entry more than the areas need: the one at unionIndex() holds the box
    // round all areas, so areaRect serves both.
    const int u = unionIndex();
    offsetX.resize(u + 1);
    offsetY.resize(u + 1);
    initialWidth.resize(u + 1);
    initialHeight.resize(u + 1);
    for (int i = 0; i < n; ++i) {
        // An area 40 pixels to the left of area 0 gives minLeft -40. Area 0 then has the offset 40
        // and the item sits 40 to the left of the origin, which puts area 0 exactly on the origin.
        offsetX[i] = left[i] - minLeft;
        offsetY[i] = top[i] - minTop;
        initialWidth[i] = width[i];
        initialHeight[i] = height[i];
    }
    offsetX[u] = 0;
    offsetY[u] = 0;
    initialWidth[u] = maxRight - minLeft;
    initialHeight[u] = maxBottom - minTop;

    const int imageDpi = sheet && dc && sheetIndex < dc->measurement.sheets.size()
                             ? dpiOrDefault(dc->measurement.sheets[sheetIndex].imageDpi)
                             : 300;
    // Factor from screen pixels to image pixels: an image of 300 dpi on a screen of 96 gives
    // 3.125.
    imagePerScreenX = float(imageDpi) / float(this->dpiX);
    imagePerScreenY = float(imageDpi) / float(this->dpiY);

    setData(ScanItemKey::Patch, -2);
    // Placed before position changes are reported: the bounds hold the user's moves,
    // not where the chart puts the grid.
    setPos(origin + QPointF(minLeft, minTop));
    setFlags(ItemIsSelectable | ItemIsFocusable | ItemIsMovable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    setZValue(5);
}

// A grid deleted under the pointer must still give its override cursor back, or the whole
// application would keep it.
CustomGrids::~CustomGrids() { restoreCursor(); }

// Offsets are scaled along with sizes, so resizing stretches the whole group from its top left
// corner and the areas keep their arrangement. An index outside 0 to unionIndex() gives an empty
// rectangle.
QRectF CustomGrids::areaRect(int area) const
{
    if (area < 0 || area > unionIndex())
        return QRectF();
    return QRectF(scaleX * offsetX[area], scaleY * offsetY[area], initialWidth[area] * scaleX,
                  initialHeight[area] * scaleY);
}

// Moving by the position is enough because the grid has no parent and no transformation; its
// stretching lies in scaleX and scaleY.
QRectF CustomGrids::sceneAreaRect(int area) const { return areaRect(area).translated(pos()); }

QRectF CustomGrids::boundingRect() const
{
    // The edge bands reach outside the union; the pens draw up to 2 pixels wide.
    return areaRect(unionIndex()).adjusted(-kBand, -kBand, kBand, kBand);
}

// Maps sheet, area, row and column to the patch number, so that paint needs no search through the
// data set per cell. It is rebuilt when the number of patches differs from the one it was built
// for.
void CustomGrids::buildPatchIndex()
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    const int count = dc ? dc->patchSheet.size() : 0;
    if (count == indexedPatchCount)
        return;
    patchIndex.clear();
    indexedPatchCount = count;
    // With incomplete position lists the map stays empty and each lookup gives -1.
    if (!dc || dc->patchArea.size() < count || dc->patchRow.size() < count || dc->patchColumn.size() < count)
        return;
    patchIndex.reserve(count);
    // Walk backwards so that the first patch of a position wins.
    for (int i = count - 1; i >= 0; --i)
        patchIndex.insert(patchKey(dc->patchSheet[i], dc->patchArea[i], dc->patchRow[i], dc->patchColumn[i]), i);
}

// The four numbers count from 1, as in the data set. The result counts from 0 and is -1 where the
// data set has no patch.
int CustomGrids::FindPatchIndex(int row, int column, int area, int sheet)
{
    buildPatchIndex();
    return patchIndex.value(patchKey(sheet, area, row, column), -1);
}

void CustomGrids::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    const int u = unionIndex();
    if (areaCount >= 2) {
        painter->setPen(QPen(QColor(0, 0, 255), 2));
        painter->drawRect(areaRect(u));
    }
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // currentSheet counts from 0, the sheet numbers of the data set from 1.
    const int sheet = dc ? dc->currentSheet + 1 : 1;
    // The cell dots come from small pictures drawn once per colour and zoom step: a grid
    // is repainted on every hover event, and a thousand antialiased circles per paint
    // are too slow for that.
    const qreal deviceScale = qBound<qreal>(1.0, std::ceil(painter->worldTransform().m11() * 2) / 2, 8.0);
    const bool chartColours = dc && !dc->displayRgb.isEmpty() && !dc->displayRgb[0].isEmpty();
    for (int i = 0; i < areaCount; ++i) {
        const QRectF r = areaRect(i);
        if (rows[i] < 1 || columns[i] < 1)
            continue;
        const qreal cw = r.width() / columns[i];
        const qreal ch = r.height() / rows[i];
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(QColor(255, 0, 0), i == 0 ? 2 : 1));
        const qreal x0 = std::trunc(r.left());
        const qreal y0 = std::trunc(r.top());
        painter->drawRect(QRectF(x0, y0, r.width(), r.height()));
        // One line more than there are rows, to close the last one; the same holds for the
        // columns.
        for (int k = 0; k <= rows[i]; ++k)
            painter->drawLine(QPointF(x0, y0 + k * ch), QPointF(x0 + columns[i] * cw, y0 + k * ch));
        for (int k = 0; k <= columns[i]; ++k)
            painter->drawLine(QPointF(x0 + k * cw, y0), QPointF(x0 + k * cw, y0 + rows[i] * ch));
        for (int c = 0; c < columns[i]; ++c)
            for (int row = 0; row < rows[i]; ++row) {
                const int patch = FindPatchIndex(row + 1, c + 1, i + 1, sheet);
                // The ring tells the state of a cell: white where the data set has no patch, the
                // chart's colour where it has one, red for a patch when the chart has no display
                // colours.
                QColor outline = Qt::white;
                if (patch >= 0) {
                    if (!chartColours || !slotColor(dc, 0, patch, outline))
                        outline = Qt::red;
                }
                const QPointF centre(r.left() + c * cw + cw / 2, r.top() + row * ch + ch / 2);
                // The target stays 8 by 8 units whatever the picture's size, and the empty source
                // rectangle stands for the whole picture.
                painter->drawPixmap(QRectF(centre.x() - 4, centre.y() - 4, 8, 8), dotSprite(outline.rgb(), deviceScale),
                                    QRectF());
            }
    }
}

const QPixmap &CustomGrids::dotSprite(QRgb outline, qreal scale)
{
    // The scale comes in half steps up to 8, so twice the scale is a whole number up to 16 and
    // fits into the 8 bits below the colour.
    const quint64 key = (quint64(outline) << 8) | quint64(scale * 2);
    auto it = dotSprites.find(key);
    if (it != dotSprites.end())
        return *it;
    // A scale of 1.5 gives a picture of 12 pixels; the painter is scaled alike, so the circle is
    // drawn in the same 8 by 8 units at each size.
    const int side = int(std::ceil(8 * scale));
    QPixmap sprite(side, side);
    sprite.fill(Qt::transparent);
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(outline), 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(4, 4), 3, 3);
    p.end();
    // The reference leads into the cache, so it is meant for use at once, before another call adds
    // an entry.
    return *dotSprites.insert(key, sprite);
}

// Sorts a point in item coordinates into an edge, the inside or the outside. With band 10 and
// inset 50, a point 5 pixels from the bottom edge is Bottom, one 30 pixels inside counts as
// Outside, and one 60 pixels inside all edges is Inside.
CustomGrids::Edge CustomGrids::edgeAt(const QPointF &p, float band, float inset, bool fullLength) const
{
    const QRectF r = areaRect(unionIndex());
    // Shortened edges leave the corners out, so that a point there does not count as lying on two
    // edges at once.
    const float shorten = fullLength ? 0 : band;
    const bool alongX = p.x() >= r.left() + shorten && p.x() <= r.right() - shorten;
    const bool alongY = p.y() >= r.top() + shorten && p.y() <= r.bottom() - shorten;
    if (alongX && std::abs(p.y() - r.top()) <= band)
        return Top;
    if (alongX && std::abs(p.y() - r.bottom()) <= band)
        return Bottom;
    if (alongY && std::abs(p.x() - r.left()) <= band)
        return Left;
    if (alongY && std::abs(p.x() - r.right()) <= band)
        return Right;
    if (r.adjusted(inset, inset, -inset, -inset).contains(p))
        return Inside;
    return Outside;
}

void CustomGrids::setCursorShape(Qt::CursorShape shape)
{
    // One override of our own, changed in place and restored on leave, so that hover
    // events never pile cursors up on the application's stack.
    if (cursorOverridden) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        cursorOverridden = true;
    }
}

void CustomGrids::restoreCursor()
{
    // Without an override of its own the grid must not restore, since that would take another
    // cursor off the application's stack.
    if (!cursorOverridden)
        return;
    QGuiApplication::restoreOverrideCursor();
    cursorOverridden = false;
}

void CustomGrids::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    // The pointer has just crossed the outline, so a band of 1 and edges of full length are enough
    // here; hoverMoveEvent goes on with the wider zones.
    switch (edgeAt(event->pos(), 1, 2, true)) {
    case Top:
    // Top and left edges cannot be dragged, because resizing keeps the top left corner in place;
    // the cursor stays as it is.
    case Left:
        break;
    case Bottom:
        setCursorShape(Qt::SizeVerCursor);
        break;
    case Right:
        setCursorShape(Qt::SizeHorCursor);
        break;
    case Inside:
        setCursorShape(Qt::OpenHandCursor);
        break;
    default:
        setCursorShape(Qt::ArrowCursor);
    }
    update();
}

void CustomGrids::hoverMoveEvent(QGraphicsSceneHoverEvent *event)
{
    // The same zones as in mousePressEvent, so the cursor announces what a press at this point
    // will do.
    switch (edgeAt(event->pos(), kBand, kInset, false)) {
    case Top:
    case Left:
        break;
    case Bottom:
        setCursorShape(Qt::SizeVerCursor);
        break;
    case Right:
        setCursorShape(Qt::SizeHorCursor);
        break;
    case Inside:
        setCursorShape(Qt::OpenHandCursor);
        break;
    default:
        setCursorShape(Qt::ArrowCursor);
    }
    update();
}

void CustomGrids::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    Q_UNUSED(event)
    restoreCursor();
    update();
}

void CustomGrids::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    const Edge edge = edgeAt(event->pos(), kBand, kInset, false);
    // Dropped first, so that a press away from the bottom and right edges cannot carry on an
    // earlier resize.
    resizeEdge = None;
    switch (edge) {
    case Bottom:
        setCursorShape(Qt::SizeVerCursor);
        resizing = true;
        resizeEdge = Bottom;
        break;
    case Right:
        setCursorShape(Qt::SizeHorCursor);
        resizing = true;
        resizeEdge = Right;
        break;
    case Top:
    case Left:
        break;
    case Inside:
        setCursorShape(Qt::ClosedHandCursor);
        break;
    default:
        setCursorShape(Qt::ArrowCursor);
    }
    // The base class selects the grid and prepares the move, which mouseMoveEvent needs when no
    // edge was caught.
    QGraphicsItem::mousePressEvent(event);
}

void CustomGrids::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!resizing) {
        setCursorShape(Qt::ClosedHandCursor);
        // The base class moves the item and each new position passes through itemChange, which
        // holds the grid at the bounds.
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    const int u = unionIndex();
    const Edge edge = edgeAt(event->pos(), kBand, kInset, false);
    // Resizing goes on only while the pointer is within the band of the edge it caught; outside it
    // the size stands still until the pointer returns.
    if (resizeEdge == Bottom && edge == Bottom) {
        // The edge moves one and a half times as far as the pointer: with a height of 300 and 4
        // pixels down it becomes 306, a scaleY of 1.02.
        const float height = initialHeight[u] * scaleY + float(event->pos().y() - event->lastPos().y()) * 1.5f;
        if (height > 1 && initialHeight[u] > 0) {
            // Has to come before the scale changes, because boundingRect depends on it and the
            // scene needs notice to repaint the old outline.
            prepareGeometryChange();
            scaleY = height / initialHeight[u];
        }
    } else if (resizeEdge == Right && edge == Right) {
        const float width = initialWidth[u] * scaleX + float(event->pos().x() - event->lastPos().x()) * 1.5f;
        if (width > 1 && initialWidth[u] > 0) {
            prepareGeometryChange();
            scaleX = width / initialWidth[u];
        }
    }
    update();
}

void CustomGrids::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Set on each release over the grid, so a click without any movement counts as well.
    edited = true;
    setCursorShape(edgeAt(event->pos(), kBand, kInset, false) == Inside ? Qt::OpenHandCursor : Qt::ArrowCursor);
    resizing = false;
    resizeEdge = None;
    QGraphicsItem::mouseReleaseEvent(event);
}

// Called before a move takes effect, and the value returned becomes the position. Only a move
// further out is held back: with bounds of 800 and a width of 300, a grid at x 520 reaches 820 and
// may go left but not right.
QVariant CustomGrids::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        const QRectF r = areaRect(unionIndex());
        QPointF next = value.toPointF();
        const QPointF now = pos();
        // A grid that already sticks out over an edge may not move further out.
        if (now.x() + r.width() > boundsWidth)
            next.setX(qMin(next.x(), now.x()));
        if (now.x() < 0)
            next.setX(qMax(next.x(), now.x()));
        if (now.y() + r.height() > boundsHeight)
            next.setY(qMin(next.y(), now.y()));
        if (now.y() < 0)
            next.setY(qMax(next.y(), now.y()));
        return next;
    }
    return QGraphicsItem::itemChange(change, value);
}

// Writes the centre of each cell in image pixels to the data store, replacing both lists. The
// order is area by area, row by row, column by column, and the two lists stay equally long.
void CustomGrids::ComputeMeasurePoints()
{
    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc)
        return;
    dc->measurePointX.clear();
    dc->measurePointY.clear();
    for (int i = 0; i < areaCount; ++i) {
        if (rows[i] < 1 || columns[i] < 1)
            continue;
        const QRectF r = sceneAreaRect(i);
        const double cw = r.width() / columns[i];
        const double ch = r.height() / rows[i];
        for (int j = 0; j < rows[i]; ++j)
            for (int k = 0; k < columns[i]; ++k) {
                // A cell 32 pixels wide at 100 has its centre at 116; with a factor of 3.125 that
                // is 362.5, and the added 0.5 makes it 363.
                dc->measurePointX.append(qint32((r.left() + k * cw + cw / 2) * imagePerScreenX + 0.5));
                dc->measurePointY.append(qint32((r.top() + j * ch + ch / 2) * imagePerScreenY + 0.5));
            }
    }
}

// Converts the grid back to chart lengths. The record gets area 0 only, while the chart in the
// data store gets the positions of all areas and the cell sizes of those from 1 on.
void CustomGrids::WriteGeometry(GridGeometryRecord &record)
{
    const QRectF area0 = sceneAreaRect(0);
    record.x0 = toLength(area0.left(), dpiX);
    record.y0 = toLength(area0.top(), dpiY);
    // The size of a whole cell, gap included, since the grid keeps no separate gap after
    // stretching. Zero columns give 0 instead of a division by zero.
    record.cellWidth = columns[0] > 0 ? toLength(area0.width() / columns[0], dpiX) : 0;
    record.cellHeight = rows[0] > 0 ? toLength(area0.height() / rows[0], dpiY) : 0;

    CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || dc->currentSheet < 0 || dc->currentSheet >= dc->chart.sheets.size())
        return;
    ChartSheet &sheet = dc->chart.sheets[dc->currentSheet];
    for (int i = 0; i < areaCount && i < int(kMaxChartAreas); ++i) {
        const QRectF r = sceneAreaRect(i);
        AreaGeometry &g = sheet.areaGeometry[i];
        g.leftTopX = toLength(r.left(), dpiX);
        g.leftTopY = toLength(r.top(), dpiY);
        // The cell size of area 0 goes into the record alone; its chart entry keeps the old size.
        if (i == 0)
            continue;
        const qint32 cw = columns[i] > 0 ? toLength(r.width() / columns[i], dpiX) : 0;
        const qint32 ch = rows[i] > 0 ? toLength(r.height() / rows[i], dpiY) : 0;
        // Patch size and pitch get the same value, so a grid built from this geometry has no gaps
        // in these areas.
        g.patchWidthGap = cw;
        g.patchWidth = cw;
        g.patchHeightGap = ch;
        g.patchHeight = ch;
    }
}

// ---- CQSScanView ----

CQSScanView::CQSScanView(CModel *model, CQSVisualizeWindow *window) : model(model), window(window)
{
    // The scene goes with its view, so that rebuilding the scan pages for every capture
    // leaves no scenes behind.
    scanScene = new QGraphicsScene(this);
    scanScene->setBackgroundBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    setScene(scanScene);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        dpiX = qMax(1, qRound(screen->physicalDotsPerInchX()));
        dpiY = qMax(1, qRound(screen->physicalDotsPerInchY()));
    }
    connect(scanScene, &QGraphicsScene::focusItemChanged, this, &CQSScanView::PatchClicked);
    // Without a window the signal is still emitted, just not connected here.
    if (window)
        connect(this, &CQSScanView::patchClicked, window, &CQSVisualizeWindow::SynchronisePatchSelection);
}

CQSScanView::~CQSScanView()
{
    // Clearing the scene can change its focus item, and that must not call PatchClicked on a view
    // that is being destroyed.
    disconnect(scanScene, nullptr, this, nullptr);
    scanScene->clear();
    image = QImage();
}

// Puts the sheets side by side. It moves nextX on with each call, so it runs once per sheet,
// before SetImage and ShowMeasurePoints, which both read imagePos.
void CQSScanView::PlaceSheet(int sheet)
{
    imagePos = QPointF(0, 0);
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    // A single sheet stays at the origin and leaves nextX alone.
    if (!dc || dc->measurement.sheets.size() < 2 || sheet < 0 || sheet >= dc->measurement.sheets.size())
        return;
    const MeasurementSheet &s = dc->measurement.sheets[sheet];
    markerOffsetX = nextX;
    imagePos = QPointF(nextX, 0);
    // The image width in screen pixels plus a space of 25: 2480 pixels at 300 dpi on a screen of
    // 96 take 793.6, so the next sheet starts 818.6 further right.
    nextX += 25 + float(dpiX) * float(s.imageWidth) / float(dpiOrDefault(s.imageDpi));
}

// Adds the image of a sheet (counted from 0) at imagePos. On failure it returns false with the
// reason in status and adds nothing to the scene.
bool CQSScanView::SetImage(int sheet)
{
    status.clear();
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || sheet < 0 || sheet >= dc->measurement.sheets.size()) {
        status = tr("The sheet has no image.");
        return false;
    }
    const MeasurementSheet &s = dc->measurement.sheets[sheet];
    const int bytesPerPixel = s.imageBitsPerPixel == 24 ? 3 : s.imageBitsPerPixel == 8 ? 1 : 0;
    // QImage reads the buffer without knowing its length, so the length is checked here first, in
    // 64 bits against overflow. A sheet of 2480 by 3508 pixels at 24 bits needs 26099520 bytes.
    const qint64 needed = qint64(s.imageWidth) * qint64(s.imageHeight) * bytesPerPixel;
    if (s.imageWidth <= 0 || s.imageHeight <= 0 || bytesPerPixel == 0 || needed > qint64(s.image.size())) {
        status = tr("The image of sheet %1 is damaged and cannot be shown.").arg(sheet + 1);
        return false;
    }
    const qint32 resolution = dpiOrDefault(s.imageDpi);
    // The size on the screen, which CreateGrid later passes on as the bounds of the grid.
    imageWidth = int(qint64(dpiX) * s.imageWidth / resolution);
    imageHeight = int(qint64(dpiY) * s.imageHeight / resolution);

    // The stored rows have no padding; QImage's own rows are padded to 32 bits, so the
    // row length is given explicitly.
    const auto *bytes = reinterpret_cast<const uchar *>(s.image.constData());
    const QImage source = bytesPerPixel == 3
                              ? QImage(bytes, s.imageWidth, s.imageHeight, s.imageWidth * 3, QImage::Format_RGB888)
                              : QImage(bytes, s.imageWidth, s.imageHeight, s.imageWidth, QImage::Format_Grayscale8);
    // source only points into the sheet's bytes; the conversion makes a copy of its own that no
    // longer depends on them.
    image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Scaled to the screen's resolution, so that image, grid and markers share one scale in the
    // scene; at least 1 pixel each way, as a size of 0 would give an empty image.
    const QImage scaled =
        image.scaled(qMax(1, imageWidth), qMax(1, imageHeight), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    auto *item = new QGraphicsPixmapItem(QPixmap::fromImage(scaled));
    item->setData(ScanItemKey::Patch, -1);
    item->setPos(imagePos);
    scanScene->addItem(item);
    imageItems.append(item);
    return true;
}

void CQSScanView::ShowMeasurePoints(int sheet)
{
    const CQSDataCenter *dc = model ? model->dataCenter : nullptr;
    if (!dc || dc->areaPatchCounts.isEmpty() || sheet < 0 || sheet >= dc->chart.sheets.size())
        return;
    // Patch numbers run on through the sheets: with 500 patches on the first sheet and 300 on the
    // second, the second has 500 to 799.
    int first = 0;
    for (int t = 0; t < sheet; ++t)
        first += int(dc->chart.sheets[t].patchCount);
    const int last = first + int(dc->chart.sheets[sheet].patchCount);
    // The instrument finds its measure points in the sheet's image, in the image's
    // pixels: they are drawn where the image shows them, on this sheet's image.
    const MeasurementSheet *scanned =
        sheet < dc->measurement.sheets.size() ? &dc->measurement.sheets[sheet] : nullptr;
    const double resolution = scanned ? dpiOrDefault(scanned->imageDpi) : 300;
    // From image pixels to scene pixels, the reverse of the grid's factor: a point at 600 in an
    // image of 300 dpi lies at 192 on a screen of 96.
    const double toScreenX = double(dpiX) / resolution;
    const double toScreenY = double(dpiY) / resolution;
    // The sheet's own records first; the data set's list where a sheet has none.
    const bool ownPoints = scanned && scanned->patches.size() >= last - first;
    // The data set's lists may be shorter than the chart, so the end is cut to the shorter of the
    // two.
    const int end = ownPoints ? last : qMin(last, qMin(dc->measurePointX.size(), dc->measurePointY.size()));
    for (int index = first; index < end; ++index) {
        // A sheet's own records start at 0 for its first patch, the data set's lists go by the
        // number in the whole chart.
        const qint32 px = ownPoints ? scanned->patches[index - first].pointX : dc->measurePointX[index];
        const qint32 py = ownPoints ? scanned->patches[index - first].pointY : dc->measurePointY[index];
        // No point found (the instrument reports none as 0 or below).
        if (px <= 0 || py <= 0)
            continue;
        const int x = int(imagePos.x() + px * toScreenX);
        const int y = int(imagePos.y() + py * toScreenY);
        auto *marker = new MyEllipse(model, index, x, y);
        lastMarker = marker;
        scanScene->addItem(marker);
        // The map holds one marker per patch number, so RemoveMeasurePoints has to run before the
        // same sheet is shown again.
        markers.insert(index, marker);
    }
}

void CQSScanView::RemoveMeasurePoints()
{
    for (MyEllipse *marker : qAsConst(markers)) {
        // Both pointers may refer to a marker about to be deleted; they are cleared first so that
        // setItemNormal never meets a dead one.
        if (marker == highlightedItem)
            highlightedItem = nullptr;
        if (marker == focusedItem)
            focusedItem = nullptr;
        scanScene->removeItem(marker);
        delete marker;
    }
    markers.clear();
    lastMarker = nullptr;
    scanScene->update();
}

void CQSScanView::setItemNormal(QGraphicsItem *item)
{
    // The cast gives null for a null pointer and for items that are not markers, so callers need
    // no check.
    if (auto *marker = dynamic_cast<MyEllipse *>(item))
        marker->setNormal(true);
}

// Moves the red ring to a patch without emitting patchClicked. A number without a marker only
// takes the old rings away.
void CQSScanView::HighlightPatch(int index)
{
    setItemNormal(highlightedItem);
    setItemNormal(focusedItem);
    highlightedItem = nullptr;
    if (MyEllipse *marker = markers.value(index)) {
        marker->setNormal(false);
        highlightedItem = marker;
    }
}

void CQSScanView::PatchClicked(QGraphicsItem *newFocus, QGraphicsItem *oldFocus, Qt::FocusReason reason)
{
    Q_UNUSED(oldFocus)
    if (reason == Qt::TabFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::OtherFocusReason
        || !newFocus)
        return;
    // A new focus clears both marks, whether they came from HighlightPatch or from a click; a
    // click on the grid therefore only clears them.
    setItemNormal(highlightedItem);
    setItemNormal(focusedItem);
    highlightedItem = nullptr;
    focusedItem = nullptr;
    if (auto *marker = dynamic_cast<MyEllipse *>(newFocus)) {
        bool ok = false;
        int index = marker->data(ScanItemKey::Patch).toInt(&ok);
        if (!ok)
            index = 0;
        emit patchClicked(index);
        // Comes after the signal, so the clicked marker ends up red even if a receiver calls
        // HighlightPatch meanwhile.
        marker->setNormal(false);
        focusedItem = marker;
    }
    scanScene->update();
}

CustomGrids *CQSScanView::CreateGrid(const QPointF &origin, int areaCount, int rows, int columns, qint32 patchWidth,
                                     qint32 patchHeight, qint32 gapWidth, qint32 gapHeight)
{
    // There is one grid at a time, and the old markers go with the old grid. SetImage has to run
    // first, because the image size bounds the grid's moves.
    RemoveGrid();
    RemoveMeasurePoints();
    grid = new CustomGrids(model, origin, areaCount, rows, columns, patchWidth, patchHeight, gapWidth, gapHeight,
                           imageWidth, imageHeight, dpiX, dpiY);
    scanScene->addItem(grid);
    hasGrid = true;
    return grid;
}

// Deletes the grid as well as taking it out of the scene, so a pointer returned by CreateGrid is
// dead after this.
void CQSScanView::RemoveGrid()
{
    if (!grid)
        return;
    scanScene->removeItem(grid);
    delete grid;
    grid = nullptr;
    hasGrid = false;
}

void CQSScanView::ComputeMeasurePointsFromGrid()
{
    // Without a grid the points in the data store stay as they are.
    if (grid)
        grid->ComputeMeasurePoints();
}

void CQSScanView::GridGeometry(GridGeometryRecord &record)
{
    // Without a grid the record stays as the caller filled it.
    if (grid)
        grid->WriteGeometry(record);
}
