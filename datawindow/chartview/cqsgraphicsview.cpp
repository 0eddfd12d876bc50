/*
 * Builds one chart page as a graphics scene and afterwards only recolours and marks it.
 * addPageFrame lays down the paper, and addPatch puts a frame and a fill per patch on it and
 * enters both in hash maps, where the colouring, selection and status methods look them up. Paper
 * colour, shift and area geometry are stored by setters and read while the page is built, so they
 * have to be set first. A mouse click reaches PatchClicked as a focus change of the scene and
 * leaves as patchClicked, while selectPatch marks a patch from code without that signal.
 */
#include "datawindow/chartview/cqsgraphicsview.h"

#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqschartview.h"

#include <QBrush>
#include <QEvent>
#include <QFont>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGuiApplication>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QTouchEvent>

namespace {

constexpr qint32 kShift = 800;     // 8 mm in 1/100 mm
// Twice the shift: the patches move 8 mm to the right and the page grows by 16 mm, which leaves 8
// mm more on the right side as well.
constexpr qint32 kShiftWidth = 1600;

QPen framePen(const QColor &c, qreal width)
{
    QPen pen(c, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return pen;
}

// A negative component stands for "no colour", as in {-1, -1, -1}; NaN fails the comparisons too
// and counts as none.
bool validRgb(const float rgb[3]) { return rgb[0] >= 0 && rgb[1] >= 0 && rgb[2] >= 0; }

// Cuts the fraction off, so 254.9 becomes 254. The components have to lie within 0 to 255, the
// range QColor takes.
QColor rgbColor(const float rgb[3]) { return QColor(int(rgb[0]), int(rgb[1]), int(rgb[2]), 255); }

} // namespace

MyEllipseChartView::MyEllipseChartView(CModel *, const QString &left, const QString &right, float x, float y)
    : centreX(int(x)), centreY(int(y)), leftColor(left.split(',')), rightColor(right.split(','))
{
    // The dot must not take the focus: a click counts as a patch click when the frame below gains
    // it.
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setAcceptHoverEvents(false);
    setData(ChartItemKey::Kind, QStringLiteral("status"));
}

QRectF MyEllipseChartView::boundingRect() const { return QRectF(centreX - 3, centreY - 3, 6, 6); }

void MyEllipseChartView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    auto colour = [](const QStringList &parts) {
        // A missing or non-numeric part reads as 0, so "255,0" gives pure red.
        return QColor(parts.value(0).trimmed().toInt(), parts.value(1).trimmed().toInt(),
                      parts.value(2).trimmed().toInt());
    };
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = boundingRect();
    const QColor l = colour(leftColor), rc = colour(rightColor);
    painter->setPen(l);
    painter->setBrush(l);
    // Angles are in sixteenths of a degree and run counter-clockwise: 180 degrees from 12 o'clock
    // cover the left half, from 6 o'clock the right half.
    painter->drawPie(r, 90 * 16, 180 * 16);
    painter->setPen(rc);
    painter->setBrush(rc);
    painter->drawPie(r, 270 * 16, 180 * 16);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(centreX, centreY), 3, 3);
}

CQSGraphicsView::CQSGraphicsView(CModel *model, CQSChartView *chartView)
    : QGraphicsView(), model(model), chartView(chartView)
{
    qRegisterMetaType<QGraphicsItem *>("QGraphicsItem*");
    // As a child the scene would be deleted along with the chart view, so a page has to be deleted
    // before its chart view.
    pageScene = new QGraphicsScene(chartView);
    // Pages are built once and then only recoloured: no index to rebuild per added item.
    pageScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    if (model)
        checkerBoardBrushImage.load(model->resourcesPath + QStringLiteral("/CheckerBoard.png"));
    if (checkerBoardBrushImage.isNull()) {
        // Without the picture the fills without colour still read as "none", not as paper.
        checkerBoardBrushImage = QImage(8, 8, QImage::Format_RGB32);
        // Squares of 4 pixels: (0,0) gives 0 and white, (4,0) gives 1 and grey, (4,4) gives 2 and
        // white again.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                checkerBoardBrushImage.setPixel(x, y, ((x / 4 + y / 4) % 2) ? 0xffc0c0c0 : 0xffffffff);
    }
    readDpi();
    setPatchClicks(true);
}

CQSGraphicsView::~CQSGraphicsView()
{
    // The scene belongs to the chart view; a page takes its drawing with it.
    delete pageScene;
}

void CQSGraphicsView::readDpi()
{
    // Without a screen the last values stay, 96 at first. The lower bound of 1 keeps the
    // resolution from ever being 0.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        dpiX = qMax(1, qRound(screen->physicalDotsPerInchX()));
        dpiY = qMax(1, qRound(screen->physicalDotsPerInchY()));
    }
}

double CQSGraphicsView::px(qint32 length) const { return lengthToPixels(LengthUnitMillimetre, length, dpiX); }
double CQSGraphicsView::py(qint32 length) const { return lengthToPixels(LengthUnitMillimetre, length, dpiY); }

// Only stored for addPageFrame; paper already in the scene keeps its colour.
void CQSGraphicsView::setPaperColor(const float rgb[3])
{
    for (int i = 0; i < 3; ++i)
        paperColor[i] = rgb[i];
}

void CQSGraphicsView::addPageFrame(const ChartSheet &sheet, const QPointF &origin)
{
    // Read again for the screen as it is now; the patches added after this use the same values.
    readDpi();
    pageScene->setBackgroundBrush(QBrush(Qt::darkGray, Qt::SolidPattern));
    const qint32 width = sheet.width + (shifted ? kShiftWidth : 0);
    // Items of equal Z stack in the order they were added, so the paper has to come before the
    // patches.
    auto *rect = pageScene->addRect(QRectF(origin.x(), origin.y(), px(width), py(sheet.height)), QPen(Qt::darkRed),
                                    QBrush(rgbColor(paperColor)));
    rect->setData(ChartItemKey::Kind, QStringLiteral("page"));
}

// Row and column count from 0. The gap fields hold the distance from one patch to the next, not
// the space between two: with leftTopX 1000 and patchWidthGap 800, column 3 starts at 3400, or at
// 4200 in the shifted layout.
void CQSGraphicsView::addPatch(int row, int column, const float target[3], const float measured[3],
                               const QPointF &origin, uint patch)
{
    // The geometry is a borrowed pointer that has to stay valid while patches are added; without
    // one nothing is drawn.
    if (!area)
        return;
    const qint32 x = column * area->patchWidthGap + area->leftTopX + (shifted ? kShift : 0);
    const qint32 y = row * area->patchHeightGap + area->leftTopY;
    const double w = px(area->patchWidth), h = py(area->patchHeight);
    const QPointF at(origin.x() + px(x), origin.y() + py(y));

    auto *frame = new QGraphicsRectItem(QRectF(at, QSizeF(w, h)));
    frame->setBrush(QBrush(rgbColor(target)));
    frame->setPen(framePen(Qt::black, 0.5));
    // PatchClicked recognises a frame by this kind and reads its number from the Patch key.
    frame->setData(ChartItemKey::Kind, QStringLiteral("outerFrame"));
    frame->setData(ChartItemKey::Number, -1);
    frame->setData(ChartItemKey::Patch, patch);
    // The frame can take the focus and the fill cannot, so a click on the fill goes on to the
    // frame under it.
    frame->setFlag(QGraphicsItem::ItemIsFocusable, true);
    pageScene->addItem(frame);

    // The fill covers the middle 80 per cent: a patch of 40 by 30 pixels gets a fill of 32 by 24,
    // set in by 4 and 3, and the target colour shows around it.
    auto *fill = new QGraphicsRectItem(QRectF(at.x() + w * 0.1, at.y() + h * 0.1, w * 0.8, h * 0.8));
    fill->setPen(framePen(rgbColor(target), 0.5));
    if (validRgb(measured)) {
        fill->setBrush(QBrush(rgbColor(measured)));
        fill->setData(ChartItemKey::Kind, rgbColor(measured));
    } else {
        fill->setBrush(QBrush(checkerBoardBrushImage));
        fill->setData(ChartItemKey::Kind, QColor(Qt::transparent));
    }
    fill->setData(ChartItemKey::Number, patch);
    // Above the frames at 0 and the row frame at 1. A selected frame is raised to 2 as well, but
    // it was added earlier, so its fill stays on top.
    fill->setZValue(2);
    pageScene->addItem(fill);

    // A page holds each number once; a second add of the same number replaces the lookup.
    frames.insert(patch, frame);
    fills.insert(patch, fill);
}

void CQSGraphicsView::setPatchFill(uint patch, const float rgb[3])
{
    QGraphicsRectItem *fill = fills.value(patch);
    if (!fill)
        return;
    // An invalid colour is a valid request here: it brings the checkerboard back, which
    // resetPatchFills relies on.
    if (validRgb(rgb)) {
        fill->setPen(framePen(rgbColor(rgb), 0.5));
        fill->setBrush(QBrush(rgbColor(rgb)));
        fill->setData(ChartItemKey::Kind, rgbColor(rgb));
    } else {
        fill->setBrush(QBrush(checkerBoardBrushImage));
        fill->setData(ChartItemKey::Kind, QColor(Qt::transparent));
    }
    fill->update();
}

void CQSGraphicsView::setPatchFrameColor(int patch, const float rgb[3])
{
    // Negative numbers are caught before the cast, which would turn -1 into 4294967295. Unlike in
    // setPatchFill, an invalid colour leaves the old one standing.
    QGraphicsRectItem *frame = patch < 0 ? nullptr : frames.value(uint(patch));
    if (!frame || !validRgb(rgb))
        return;
    frame->setBrush(QBrush(rgbColor(rgb)));
    frame->update();
}

void CQSGraphicsView::resetPatchFills(uint)
{
    // Every fill of this page, whatever the page: the map holds exactly the page's patches.
    const float none[3] = {-1, -1, -1};
    for (auto it = fills.constBegin(); it != fills.constEnd(); ++it)
        setPatchFill(it.key(), none);
}

void CQSGraphicsView::restoreFramePen(QGraphicsRectItem *item)
{
    if (!item)
        return;
    // Takes back both parts of a mark, the red pen and the raised Z, to what addPatch set.
    item->setPen(framePen(Qt::black, 0.5));
    item->setZValue(0);
}

void CQSGraphicsView::selectPatch(uint patch)
{
    // The earlier mark goes before the lookup, whether it came from code or from a click, so a
    // number that is not on this page leaves nothing selected.
    restoreFramePen(selectedItem);
    restoreFramePen(clickedItem);
    selectedItem = nullptr;
    clickedItem = nullptr;
    QGraphicsRectItem *frame = frames.value(patch);
    if (!frame)
        return;
    frame->setPen(framePen(Qt::red, 2));
    // Raised so that the neighbouring frames at 0 do not cover the wide red pen.
    frame->setZValue(2);
    selectedItem = frame;
    // PatchClicked ignores this focus reason, so a selection from code sends no patchClicked.
    pageScene->setFocusItem(frame, Qt::OtherFocusReason);
    const QPointF tl = frame->rect().topLeft();
    selectedPosition = QPoint(int(tl.x()), int(tl.y()));
}

QString CQSGraphicsView::rowLabel(int g)
{
    if (g < 0)
        return QString();
    // One round has 52 letters: 0 is A, 25 is Z, 26 is a and 51 is z. Prefixes start at 52 with
    // AA; 79 is Ab, and 1404, where q is 27, is aA.
    const int m = g % 52, q = g / 52;
    const QChar letter = m < 26 ? QChar('A' + m) : QChar('a' + (m - 26));
    QString prefix;
    if (q >= 1 && q <= 26)
        prefix = QChar('A' + q - 1);
    else if (q > 26)
        prefix = QChar('a' + q - 27);
    return prefix + letter;
}

void CQSGraphicsView::clearGroupMarks()
{
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(groupFrame), static_cast<QGraphicsItem *>(groupLeft),
                                static_cast<QGraphicsItem *>(groupRight)}) {
        if (item) {
            // removeItem hands the item back to the caller, so it is deleted here. The pointers
            // are cleared afterwards, which makes a second call harmless.
            pageScene->removeItem(item);
            delete item;
        }
    }
    groupFrame = nullptr;
    groupLeft = groupRight = nullptr;
}

// Frames the row of a patch in blue, labels it at both ends and selects the patch. Sheet, area,
// row and column numbers in the data set count from 1.
void CQSGraphicsView::showPatchGroup(int patch)
{
    if (!model || !model->dataCenter)
        return;
    const DataArrays &d = *model->dataCenter;
    const int n = d.patchSheet.size();
    if (patch < 0 || patch >= n || d.patchArea.size() < n || d.patchRow.size() < n || d.patchColumn.size() < n)
        return;
    clearGroupMarks();
    const qint32 s = d.patchSheet[patch], a = d.patchArea[patch], r = d.patchRow[patch];
    // The data set lists a row's patches together, so the row is the run around `patch`.
    int lo = patch, hi = patch;
    auto same = [&](int i) { return d.patchSheet[i] == s && d.patchArea[i] == a && d.patchRow[i] == r; };
    while (lo > 0 && same(lo - 1))
        --lo;
    while (hi + 1 < n && same(hi + 1))
        ++hi;
    // The columns within the run may come in any order: the frame reaches from the patch in column
    // 1 to the one in the highest column.
    int first = -1, last = -1, highest = 0;
    for (int i = lo; i <= hi; ++i) {
        if (d.patchColumn[i] == 1 && first < 0)
            first = i;
        if (d.patchColumn[i] > highest) {
            highest = d.patchColumn[i];
            last = i;
        }
    }
    // A row of one column gets no frame. The old row marks are gone by now, but the selection
    // stays as it was.
    if (highest <= 1)
        return;
    QGraphicsRectItem *f = first >= 0 ? frames.value(uint(first)) : nullptr;
    QGraphicsRectItem *l = frames.value(uint(last));
    if (f && l) {
        const QRectF box(f->rect().topLeft(), l->rect().bottomRight());
        groupFrame = pageScene->addRect(box, framePen(QColor(0, 0, 255), 2));
        groupFrame->setZValue(1);
        // Rows of all earlier sheets and earlier areas of this sheet come first.
        int g = r - 1;
        // Row 3 of area 1 on sheet 2, after a sheet with 20 rows, gives 2 + 20 = 22 and the label
        // W.
        const ChartDefinition &chart = model->dataCenter->chart;
        for (int si = 0; si < s - 1 && si < chart.sheets.size(); ++si) {
            const ChartSheet &sh = chart.sheets[si];
            for (quint32 ai = 0; ai < sh.areaCount && ai < quint32(kMaxChartAreas); ++ai)
                g += sh.areas[ai].rowCount;
        }
        if (s >= 1 && s <= chart.sheets.size()) {
            const ChartSheet &sh = chart.sheets[s - 1];
            for (int ai = 0; ai < a - 1 && ai < int(sh.areaCount) && ai < kMaxChartAreas; ++ai)
                g += sh.areas[ai].rowCount;
        }
        QFont font;
        font.setWeight(87);
        font.setPointSize(10);
        const double half = px(800) / 2;
        groupLeft = pageScene->addSimpleText(rowLabel(g), font);
        groupRight = pageScene->addSimpleText(rowLabel(g), font);
        const double y = box.center().y() - 12;
        const double w = groupLeft->boundingRect().width();
        // The centre of each label lies 4 mm plus a quarter of its width outside the frame, alike
        // on both sides.
        groupLeft->setPos(box.left() - half - w * 0.75, y);
        groupRight->setPos(box.right() + half - w * 0.25, y);
    }
    selectPatch(uint(patch));
}

void CQSGraphicsView::setPatchClicks(bool on)
{
    // A second connection would report each click twice.
    if (on == clicksConnected)
        return;
    if (on)
        connect(pageScene, &QGraphicsScene::focusItemChanged, this, &CQSGraphicsView::PatchClicked);
    else
        disconnect(pageScene, &QGraphicsScene::focusItemChanged, this, &CQSGraphicsView::PatchClicked);
    clicksConnected = on;
}

void CQSGraphicsView::PatchClicked(QGraphicsItem *newFocus, QGraphicsItem *oldFocus, Qt::FocusReason reason)
{
    // selectPatch, the Tab key and window activation move the focus too, and none of them is a
    // click on a patch.
    if (reason == Qt::TabFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::OtherFocusReason)
        return;
    auto *newFrame = qgraphicsitem_cast<QGraphicsRectItem *>(newFocus);
    if (newFrame && newFrame->data(ChartItemKey::Kind).toString() == QLatin1String("outerFrame")) {
        newFrame->setPen(framePen(Qt::red, 2));
        newFrame->setZValue(2);
        // Set before the old frame is looked at below, where clickedItem tells which frame has to
        // keep its mark.
        clickedItem = newFrame;
        if (selectedItem && selectedItem != newFrame)
            restoreFramePen(selectedItem);
        selectedItem = nullptr;
        bool ok = false;
        int patch = newFrame->data(ChartItemKey::Patch).toInt(&ok);
        emit patchClicked(ok ? patch : 0);
    }
    auto *oldFrame = qgraphicsitem_cast<QGraphicsRectItem *>(oldFocus);
    // A click on bare paper takes the focus away without giving a new frame; the old frame is then
    // still clickedItem and stays red.
    if (oldFrame && clickedItem && oldFrame != clickedItem)
        restoreFramePen(oldFrame);
    pageScene->update();
}

void CQSGraphicsView::HideStatusDots()
{
    for (MyEllipseChartView *dot : qAsConst(statusDots)) {
        pageScene->removeItem(dot);
        delete dot;
    }
    statusDots.clear();
    pageScene->update();
}

bool CQSGraphicsView::hasStatusDots() const { return !statusDots.isEmpty(); }

void CQSGraphicsView::OrderStatusDots(bool on)
{
    // At 2 the dots lie above the fills, because they were added later; at 0 the fills cover them,
    // which hides them without deleting them.
    for (MyEllipseChartView *dot : qAsConst(statusDots))
        dot->setZValue(on ? 2 : 0);
    pageScene->update();
}

void CQSGraphicsView::MarkPatchStatus(int patch, const QString &left, const QString &right, bool overview)
{
    Q_UNUSED(overview)
    QGraphicsRectItem *fill = fills.value(uint(patch));
    if (patch < 0 || !fill)
        return;
    // An earlier dot on the same patch is not replaced, so HideStatusDots has to run before a new
    // round of marks.
    const QPointF centre = fill->mapToScene(fill->rect().center());
    auto *dot = new MyEllipseChartView(model, left, right, float(centre.x()), float(centre.y()));
    dot->setZValue(2);
    pageScene->addItem(dot);
    statusDots.append(dot);
}

bool CQSGraphicsView::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::TouchBegin) {
        const auto *touch = static_cast<QTouchEvent *>(event);
        // Returning true keeps a touch that begins with a newly pressed point from the watched
        // object; other events pass on.
        for (const QTouchEvent::TouchPoint &p : touch->touchPoints())
            if (p.state() == Qt::TouchPointPressed)
                return true;
    }
    return false;
}
