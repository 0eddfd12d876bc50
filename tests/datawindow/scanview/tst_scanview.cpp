#include "core/chartdefinition.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datawindow/chartview/cqsscanview.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct Fixture
{
    QTemporaryDir dir;
    QStringList args;
    CModel model{&args};
    CQSDataCenter *dc = model.dataCenter;
    Fixture()
    {
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
    }
};

// One sheet of `areas` areas of rows x columns patches (2 mm patches on a 2.5 mm pitch,
// areas 40 mm apart), with the data set's layout arrays and chart colours filled in.
void setChart(CQSDataCenter *dc, int areas, int rows, int columns)
{
    ChartSheet sheet;
    sheet.width = 21000;
    sheet.height = 29700;
    sheet.areaCount = quint32(areas);
    for (int a = 0; a < areas; ++a) {
        sheet.areas[a] = {rows, columns, rows * columns};
        sheet.areaGeometry[a] = {1000 + a * 4000, 1000 + a * 1000, 200, 200, 250, 250};
    }
    sheet.patchCount = quint32(areas * rows * columns);
    dc->chart.sheets = {sheet};
    dc->chart.sheetCount = 1;
    dc->currentSheet = 0;
    dc->patchSheet.clear();
    dc->patchArea.clear();
    dc->patchRow.clear();
    dc->patchColumn.clear();
    dc->displayRgb = {QVector<float>(), QVector<float>()};
    for (int a = 0; a < areas; ++a)
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                dc->patchSheet.append(1);
                dc->patchArea.append(a + 1);
                dc->patchRow.append(r + 1);
                dc->patchColumn.append(c + 1);
                dc->displayRgb[0] << float(c * 30) << float(r * 30) << 200.0f;
            }
    dc->areaPatchCounts = {QVector<qint32>(areas, rows * columns)};
}

// A measurement sheet with a width x height image of the given depth.
void setImage(CQSDataCenter *dc, int width, int height, int bits, const QByteArray &bytes, int dpi = 300)
{
    MeasurementSheet sheet;
    sheet.imageWidth = width;
    sheet.imageHeight = height;
    sheet.imageBitsPerPixel = bits;
    sheet.image = bytes;
    sheet.imageDpi = dpi;
    dc->measurement.deviceType = 3;
    dc->measurement.sheets = {sheet};
    dc->measurement.sheetCount = 1;
}

void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Drags with the left button from `from` by `delta` in steps of a few pixels.
void drag(QGraphicsView *view, const QPointF &from, const QPointF &delta)
{
    QWidget *vp = view->viewport();
    const QPoint start = view->mapFromScene(from);
    const QPoint end = view->mapFromScene(from + delta);
    sendMouse(vp, QEvent::MouseButtonPress, start, Qt::LeftButton);
    const int steps = 5;
    for (int k = 1; k <= steps; ++k)
        sendMouse(vp, QEvent::MouseMove, start + (end - start) * k / steps, Qt::LeftButton);
    sendMouse(vp, QEvent::MouseButtonRelease, end, Qt::NoButton);
}

// The scan view shows scene coordinates 1:1 from its top left, so mapped positions are exact.
void showUnscaled(CQSScanView &view, int width = 900, int height = 700)
{
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.scene()->setSceneRect(0, 0, width - 20, height - 20);
    view.resize(width, height);
    view.setTransform(QTransform());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

QImage render(QGraphicsScene *scene, const QRectF &r)
{
    QImage image(r.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(0, 0), r.size()), r);
    return image;
}

bool reddish(QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; }

QString tool(const char *name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

} // namespace

class TestScanView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("QUORINtools")); }
    void gridAreas();
    void gridMoveIsDrawnAndWrittenOnce();
    void gridStretch();
    void gridStaysOnTheImage();
    void hoverRestoresTheCursor();
    void imageDepths_data();
    void imageDepths();
    void shortImageGivesEmptyPage();
    void printtargImage();
    void measurePoints();
    void markerClickSelectsPatch();
    void screenshots();
};

void TestScanView::gridAreas()
{
    Fixture f;
    setChart(f.dc, 3, 4, 6);
    setImage(f.dc, 10, 10, 8, QByteArray(100, '\x80'));
    CQSScanView view(&f.model, nullptr);
    view.SetImage(0);
    const int dpi = view.dpiX;
    // One area: the union is that area, at index 0.
    CustomGrids *one = view.CreateGrid(QPointF(20, 30), 1, 4, 6, 500, 500, 0, 0);
    QCOMPARE(one->unionIndex(), 0);
    QVERIFY(view.HasGrid());
    const int patch = int(lengthToPixels(LengthUnitMillimetre, 500, dpi));
    // Without gaps nothing is widened: exactly columns x patch width.
    QCOMPARE(one->sceneAreaRect(0), QRectF(20, 30, 6 * patch, 4 * patch));
    // Three areas: the union at index 3, the areas where the chart puts them.
    CustomGrids *three = view.CreateGrid(QPointF(20, 30), 3, 4, 6, 200, 200, 50, 50);
    QCOMPARE(three->unionIndex(), 3);
    QVERIFY(!view.scene()->items().contains(one) || one == three);
    const QRectF a0 = three->sceneAreaRect(0);
    const QRectF a1 = three->sceneAreaRect(1);
    QCOMPARE(a0.topLeft(), QPointF(20, 30));
    const double apart =
        lengthToPixels(LengthUnitMillimetre, 5000, view.dpiX) - lengthToPixels(LengthUnitMillimetre, 1000, view.dpiX);
    QVERIFY(qAbs(a1.left() - a0.left() - apart) < 1e-3);
    const QRectF u = three->sceneAreaRect(3);
    for (int i = 0; i < 3; ++i)
        QVERIFY(u.adjusted(-0.01, -0.01, 0.01, 0.01).contains(three->sceneAreaRect(i)));
    // The cell dots find their patches (area 2, row 4, column 6 is the last patch).
    QCOMPARE(three->FindPatchIndex(4, 6, 3, 1), 3 * 24 - 1);
    QCOMPARE(three->FindPatchIndex(5, 1, 1, 1), -1);
    QCOMPARE(three->FindPatchIndex(1, 1, 1, 2), -1);
}

void TestScanView::gridMoveIsDrawnAndWrittenOnce()
{
    Fixture f;
    setChart(f.dc, 2, 5, 8);
    setImage(f.dc, 1500, 1200, 8, QByteArray(1500 * 1200, '\xF0'));
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    showUnscaled(view);
    CustomGrids *grid = view.CreateGrid(QPointF(40, 50), 2, 5, 8, 200, 200, 50, 50);
    const QRectF before = grid->sceneAreaRect(0);
    // Grab it in the middle and drag it 30 pixels right and 20 down.
    drag(&view, grid->sceneAreaRect(grid->unionIndex()).center(), QPointF(30, 20));
    QVERIFY(grid->edited);
    const QRectF after = grid->sceneAreaRect(0);
    QCOMPARE(after.topLeft(), before.topLeft() + QPointF(30, 20));
    QCOMPARE(grid->pos(), QPointF(70, 70));

    // What is drawn is where the grid is: the first inner row line of area 0 runs red
    // across the area and stops at its right edge; a grid drawn at twice the move would
    // reach 30 pixels further right.
    const QImage image = render(view.scene(), QRectF(0, 0, 600, 500));
    const int lineY = int(after.top() + after.height() / 5);
    auto redAt = [&](int x) {
        for (int dy = -1; dy <= 1; ++dy)
            if (reddish(image.pixel(x, lineY + dy)))
                return true;
        return false;
    };
    int inside = 0, beyond = 0;
    for (int x = int(after.left()) + 2; x < int(after.right()) - 2; ++x)
        inside += redAt(x);
    for (int x = int(after.right()) + 3; x < int(after.right()) + 28; ++x)
        beyond += redAt(x);
    // The line shows between the cell dots.
    QVERIFY2(inside > after.width() / 4, qPrintable(QString::number(inside)));
    QCOMPARE(beyond, 0);

    // ...and what is written is where it is drawn, after the first release as before.
    GridGeometryRecord record;
    view.GridGeometry(record);
    QCOMPARE(record.x0, pixelsToLength(LengthUnitMillimetre, after.left(), view.dpiX));
    QCOMPARE(record.y0, pixelsToLength(LengthUnitMillimetre, after.top(), view.dpiY));
    const AreaGeometry &g1 = f.dc->chart.sheets[0].areaGeometry[1];
    QCOMPARE(g1.leftTopX, pixelsToLength(LengthUnitMillimetre, grid->sceneAreaRect(1).left(), view.dpiX));
    // SPECIM points: the first cell's centre in image pixels (300 dpi image).
    view.ComputeMeasurePointsFromGrid();
    QCOMPARE(f.dc->measurePointX.size(), 2 * 40);
    const double cw = after.width() / 8;
    QCOMPARE(f.dc->measurePointX[0], qint32((after.left() + cw / 2) * 300.0 / view.dpiX + 0.5));
}

void TestScanView::gridStretch()
{
    Fixture f;
    setChart(f.dc, 2, 5, 8);
    setImage(f.dc, 1500, 1200, 8, QByteArray(1500 * 1200, '\xF0'));
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    showUnscaled(view);
    CustomGrids *grid = view.CreateGrid(QPointF(40, 50), 2, 5, 8, 200, 200, 50, 50);
    const int u = grid->unionIndex();
    const QRectF before = grid->sceneAreaRect(u);
    const QRectF area1 = grid->sceneAreaRect(1);
    // Press on the bottom edge band and move down by 10 in steps: the grid grows by 15.
    const QPointF bottom(before.center().x(), before.bottom() - 2);
    QWidget *vp = view.viewport();
    QPoint at = view.mapFromScene(bottom);
    sendMouse(vp, QEvent::MouseButtonPress, at, Qt::LeftButton);
    for (int k = 0; k < 5; ++k) {
        at += QPoint(0, 2);
        sendMouse(vp, QEvent::MouseMove, at, Qt::LeftButton);
    }
    sendMouse(vp, QEvent::MouseButtonRelease, at, Qt::NoButton);
    const QRectF after = grid->sceneAreaRect(u);
    QCOMPARE(after.top(), before.top());
    QVERIFY2(qAbs(after.height() - before.height() - 15) < 0.01, qPrintable(QString::number(after.height())));
    // Every area stretches by the same factor; the width stays.
    QVERIFY(qAbs(grid->sceneAreaRect(1).height() / area1.height() - after.height() / before.height()) < 1e-4);
    QCOMPARE(after.width(), before.width());
    QCOMPARE(grid->pos(), before.topLeft());
}

void TestScanView::gridStaysOnTheImage()
{
    Fixture f;
    setChart(f.dc, 1, 5, 8);
    setImage(f.dc, 600, 600, 8, QByteArray(600 * 600, '\xF0'));
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    showUnscaled(view);
    // Put it so far right that it already sticks out over the image's right edge.
    CustomGrids *grid = view.CreateGrid(QPointF(view.imageWidth - 20, 30), 1, 5, 8, 500, 500, 0, 0);
    const QPointF start = grid->pos();
    drag(&view, grid->sceneAreaRect(0).center(), QPointF(40, 0));
    QCOMPARE(grid->pos().x(), start.x());
    drag(&view, grid->sceneAreaRect(0).center(), QPointF(-40, 0));
    QCOMPARE(grid->pos().x(), start.x() - 40);
}

void TestScanView::hoverRestoresTheCursor()
{
    Fixture f;
    setChart(f.dc, 1, 5, 8);
    setImage(f.dc, 1500, 1200, 8, QByteArray(1500 * 1200, '\xF0'));
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    showUnscaled(view);
    CustomGrids *grid = view.CreateGrid(QPointF(40, 50), 1, 10, 10, 1000, 1000, 0, 0);
    const QRectF r = grid->sceneAreaRect(0);
    QVERIFY(!QGuiApplication::overrideCursor());
    for (const QPointF &p : {r.center(), QPointF(r.center().x(), r.bottom() - 2), QPointF(r.right() - 2, r.center().y()),
                             r.center()}) {
        QTest::mouseMove(view.viewport(), view.mapFromScene(p));
        QApplication::processEvents();
    }
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::OpenHandCursor);
    QTest::mouseMove(view.viewport(), view.mapFromScene(QPointF(r.right() + 100, r.bottom() + 100)));
    QApplication::processEvents();
    // One override only: leaving restores the application's own cursor.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestScanView::imageDepths_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("24-bit colour") << 24;
    QTest::newRow("8-bit grey") << 8;
}

void TestScanView::imageDepths()
{
    QFETCH(int, bits);
    Fixture f;
    // An odd width, so that unpadded rows differ from QImage's 32-bit aligned ones.
    const int w = 7, h = 5, n = bits / 8;
    QByteArray bytes(w * h * n, 0);
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 37) % 256);
    setImage(f.dc, w, h, bits, bytes, 150);
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    QCOMPARE(view.image.size(), QSize(w, h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = y * w + x;
            const QRgb p = view.image.pixel(x, y);
            const int r = quint8(bytes[i * n]);
            const int g = quint8(bytes[i * n + (n == 3 ? 1 : 0)]);
            const int b = quint8(bytes[i * n + (n == 3 ? 2 : 0)]);
            QCOMPARE(qAlpha(p), 255);
            QCOMPARE(QColor(p), QColor(r, g, b));
        }
    QCOMPARE(view.imageWidth, view.dpiX * w / 150);
    QVERIFY(view.imageItem());
    QCOMPARE(view.imageItem()->data(ScanItemKey::Patch).toInt(), -1);
}

void TestScanView::shortImageGivesEmptyPage()
{
    Fixture f;
    // Sizes whose product overflows 32 bits, and a buffer one byte short.
    setImage(f.dc, 70000, 70000, 24, QByteArray(16, 0));
    CQSScanView view(&f.model, nullptr);
    QVERIFY(!view.SetImage(0));
    QVERIFY(!view.statusText().isEmpty());
    QVERIFY(!view.imageItem());
    setImage(f.dc, 10, 10, 24, QByteArray(299, 0));
    QVERIFY(!view.SetImage(0));
    setImage(f.dc, 10, 10, 16, QByteArray(200, 0));
    QVERIFY(!view.SetImage(0));
    QVERIFY(view.scene()->items().isEmpty());
}

void TestScanView::printtargImage()
{
    // A chart image as ArgyllCMS prints it at 300 dpi, stored as raw 24-bit and 8-bit
    // sheets: before scaling the page holds the pixels ImageMagick writes as PNG.
    const QString targen = tool("targen"), printtarg = tool("printtarg"), convert = tool("convert");
    if (targen.isEmpty() || printtarg.isEmpty() || convert.isEmpty())
        QSKIP("ArgyllCMS or ImageMagick missing");
    QTemporaryDir dir;
    auto run = [&](const QString &program, const QStringList &args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    QVERIFY(run(targen, {"-v0", "-d2", "-f20", "chart"}));
    QVERIFY(run(printtarg, {"-v0", "-t300", "-iSS", "-p100x120", "chart"}));
    QVERIFY(run(convert, {"chart.tif", "+repage", "-depth", "8", "rgb:chart.rgb"}));
    QVERIFY(run(convert, {"chart.tif", "+repage", "chart.png"}));
    QVERIFY(run(convert, {"chart.tif", "+repage", "-colorspace", "Gray", "-depth", "8", "gray:chart.gray"}));
    QVERIFY(run(convert, {"chart.tif", "+repage", "-colorspace", "Gray", "chart-gray.png"}));
    const QImage rgbPng(dir.filePath("chart.png"));
    const QImage greyPng(dir.filePath("chart-gray.png"));
    QVERIFY(!rgbPng.isNull() && !greyPng.isNull());
    QVERIFY(rgbPng.width() % 4 != 0); // rows of unaligned length

    struct Case
    {
        const char *raw;
        int bits;
        QImage expected;
    };
    for (const Case &c : {Case{"chart.rgb", 24, rgbPng}, Case{"chart.gray", 8, greyPng}}) {
        QFile raw(dir.filePath(c.raw));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        Fixture f;
        setImage(f.dc, c.expected.width(), c.expected.height(), c.bits, raw.readAll(), 300);
        CQSScanView view(&f.model, nullptr);
        QVERIFY(view.SetImage(0));
        const QImage expected = c.expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(view.image.size(), expected.size());
        QVERIFY2(view.image == expected, c.raw);
    }
}

void TestScanView::measurePoints()
{
    Fixture f;
    setChart(f.dc, 1, 2, 3);
    setImage(f.dc, 1000, 1000, 8, QByteArray(1000 * 1000, '\x90'));
    // Six patches, four points: one at x 0 (not found), one far outside; the last two
    // patches have no point at all.
    f.dc->measurePointX = {1000, 0, 3000, 1500};
    f.dc->measurePointY = {1000, 2000, 1000, 1500};
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    view.ShowMeasurePoints(0);
    QCOMPARE(view.markerCount(), 3);
    QVERIFY(!view.marker(1));
    QVERIFY(view.marker(0));
    // Measure points are pixels of the sheet's image (300 dpi here).
    QCOMPARE(view.marker(0)->x, int(1000.0 * view.dpiX / 300));
    QCOMPARE(view.marker(0)->data(ScanItemKey::Kind).toString(), QStringLiteral("Points"));
    // Highlighting moves from one marker to the next; unknown numbers change nothing.
    view.HighlightPatch(2);
    QVERIFY(!view.marker(2)->normal);
    view.HighlightPatch(3);
    QVERIFY(view.marker(2)->normal);
    QVERIFY(!view.marker(3)->normal);
    view.HighlightPatch(99);
    QVERIFY(view.marker(3)->normal);
    // A grid replaces the markers.
    view.CreateGrid(QPointF(10, 10), 1, 2, 3, 500, 500, 0, 0);
    QCOMPARE(view.markerCount(), 0);
    for (QGraphicsItem *item : view.scene()->items())
        QVERIFY(item->data(ScanItemKey::Kind).toString() != QLatin1String("Points"));
}

void TestScanView::markerClickSelectsPatch()
{
    Fixture f;
    setChart(f.dc, 1, 2, 3);
    setImage(f.dc, 1000, 1000, 8, QByteArray(1000 * 1000, '\x90'));
    f.dc->measurePointX = {1000, 2000, 3000, 1000, 2000, 3000};
    f.dc->measurePointY = {1000, 1000, 1000, 2000, 2000, 2000};
    CQSScanView view(&f.model, nullptr);
    QVERIFY(view.SetImage(0));
    view.ShowMeasurePoints(0);
    showUnscaled(view);
    QSignalSpy clicked(&view, &CQSScanView::patchClicked);
    // Keyboard focus onto a marker selects nothing.
    view.scene()->setFocusItem(view.marker(4), Qt::TabFocusReason);
    QCOMPARE(clicked.count(), 0);
    MyEllipse *m = view.marker(4);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.mapFromScene(QPointF(m->x, m->y)));
    QCOMPARE(clicked.count(), 0); // focus was already there: no change
    MyEllipse *other = view.marker(1);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      view.mapFromScene(QPointF(other->x, other->y)));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 1);
    QVERIFY(!other->normal);
}

void TestScanView::screenshots()
{
    const QString folder = QStringLiteral(QS_SOURCE_DIR "/build/screens");
    QDir().mkpath(folder);
    Fixture f;
    setChart(f.dc, 3, 6, 8);
    // A soft gradient stands in for a captured sheet.
    const int w = 1200, h = 900;
    QByteArray bytes(w * h * 3, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int i = 3 * (y * w + x);
            bytes[i] = char(200 + x * 40 / w);
            bytes[i + 1] = char(200 + y * 40 / h);
            bytes[i + 2] = char(210);
        }
    setImage(f.dc, w, h, 24, bytes, 150);
    f.dc->measurePointX.clear();
    f.dc->measurePointY.clear();
    for (int a = 0; a < 3; ++a)
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 8; ++c) {
                f.dc->measurePointX.append(1100 + a * 4000 + c * 250);
                f.dc->measurePointY.append(1100 + a * 1000 + r * 250);
            }
    f.dc->displayRgb[1] = f.dc->displayRgb[0];
    CQSScanView markers(&f.model, nullptr);
    QVERIFY(markers.SetImage(0));
    markers.ShowMeasurePoints(0);
    markers.HighlightPatch(9);
    markers.resize(900, 700);
    markers.fitInView(markers.scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
    markers.show();
    QVERIFY(QTest::qWaitForWindowExposed(&markers));
    QVERIFY(markers.grab().save(folder + QStringLiteral("/scanview_markers.png")));

    CQSScanView grid(&f.model, nullptr);
    QVERIFY(grid.SetImage(0));
    grid.CreateGrid(QPointF(lengthToPixels(LengthUnitMillimetre, 1000, grid.dpiX),
                            lengthToPixels(LengthUnitMillimetre, 1000, grid.dpiY)),
                    3, 6, 8, 200, 200, 50, 50);
    grid.resize(900, 700);
    grid.fitInView(grid.scene()->itemsBoundingRect(), Qt::KeepAspectRatio);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QVERIFY(grid.grab().save(folder + QStringLiteral("/scanview_grid_three_areas.png")));
}

QTEST_MAIN(TestScanView)
#include "tst_scanview.moc"
