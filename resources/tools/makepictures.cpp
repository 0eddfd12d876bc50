// Draws the suite's pictures and icons at build time, so none is kept as a binary
// file: the banner, the start-up picture, the list icons of the tools, folders,
// workflows and data files, the tab icons, the program icon, the tool-bar pictures of
// the data window and the profiler (a glyph over the tool's name, off and on), the
// page, legend and group pictures of the data window, the measuring panel's
// instrument pictures, the analysis status pictures and the report heading. Every
// picture a window loads is drawn here (tests/resources/pictures checks it).
#include <QBrush>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>

// Paints every picture in memory and writes it under a fixed name into the folder given on the
// command line. main holds the tables of names, letters and colours and hands each finished QImage
// to its lambda put, which calls save and remembers a failure without stopping. The drawing
// functions share no changing state: they start from canvas or from another function's picture,
// paint with a QPainter of their own and return the image by value. Helpers that take a QPainter,
// such as drawGlyph, drawSpectra and drawFittedText, paint into a picture the caller has begun.
// The application object must exist before any text is drawn, because Qt's fonts depend on it.
static const QColor brand(0, 165, 225);
static const QColor dark(80, 80, 80);

// The format is passed explicitly instead of being left to the file suffix, which is what lets
// main store PNG data under names ending in .icns. A failure is reported on stderr with the path
// and returned, so the caller can go on to the next picture.
static bool save(const QImage &image, const QString &path, const char *format = "PNG")
{
    if (!image.save(path, format)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A new QImage has undefined pixels, so the fill is needed even for a transparent picture; without
// it, whatever was in memory would show around the drawing. The premultiplied format is the one
// QPainter blends into most directly.
static QImage canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A rounded tile with a glyph of a few letters: the icon of a tool or a file kind.
static QImage tile(const QString &glyph, const QColor &colour, int size = 96)
{
    // The inset of 4 pixels and the edges are fixed, while the corner radius and the letters
    // follow the size. An empty glyph gives the bare tile, which main uses as the ground for a
    // drawn glyph.
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size);
    gradient.setColorAt(0, colour.lighter(125));
    gradient.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(4, 4, size - 8, size - 8), size / 6.0, size / 6.0);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Four letters or more get the smaller type so that they stay inside the tile. At size 96,
    // "TVI" is set at 96 / 3 = 32 pixels and "CMYK" at 96 / 5 = 19; at size 60, "CMYK" comes to
    // 12. The divisions are whole-number ones, as setPixelSize takes an int.
    font.setPixelSize(glyph.size() > 3 ? size / 5 : size / 3);
    p.setFont(font);
    p.drawText(QRectF(4, 4, size - 8, size - 8), Qt::AlignCenter, glyph);
    return image;
}

// Both folder pictures share one outline, so they line up exactly when one stands in for the
// other; only the arrow is added for the upward one. The size is fixed at 96, and callers that
// need a smaller folder scale the result.
static QImage folder(bool up)
{
    const int s = 96;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 150, 40), 2));
    p.setBrush(QColor(250, 205, 90));
    QPainterPath path;
    path.moveTo(8, 24);
    path.lineTo(36, 24);
    path.lineTo(44, 32);
    path.lineTo(88, 32);
    path.lineTo(88, 80);
    path.lineTo(8, 80);
    path.closeSubpath();
    p.drawPath(path);
    if (up) {
        // The shaft ends at y 44 and the two strokes of the head meet at y 42. The round caps of
        // the 6 pixel pen cover that small step, so the three lines read as one arrow.
        p.setPen(QPen(dark, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(48, 70, 48, 44);
        p.drawLine(36, 54, 48, 42);
        p.drawLine(60, 54, 48, 42);
    }
    return image;
}

static QImage workflow()
{
    const int s = 96;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // darker(100) leaves the colour as it is, so the chevrons run from the plain brand colour
        // through 125 to 150 percent darker, left to right.
        p.setBrush(brand.darker(100 + 25 * i));
        QPainterPath chevron;
        // The chevrons start at x 6, 34 and 62. Each body is 24 wide and the step is 28, which
        // leaves an even gap of 4 pixels: a tip lies at x + 36 and the notch of the next chevron
        // at x + 28 + 12 = x + 40.
        const double x = 6 + i * 28;
        chevron.moveTo(x, 30);
        chevron.lineTo(x + 24, 30);
        chevron.lineTo(x + 36, 48);
        chevron.lineTo(x + 24, 66);
        chevron.lineTo(x, 66);
        chevron.lineTo(x + 12, 48);
        chevron.closeSubpath();
        p.drawPath(chevron);
    }
    return image;
}

static QImage banner(int w, int h)
{
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Three overlapping discs in the printing primaries stand for the suite.
    const QColor inks[] = {QColor(0, 174, 239, 200), QColor(236, 0, 140, 200), QColor(255, 242, 0, 220)};
    for (int i = 0; i < 3; ++i) {
        // The inks are partly transparent, so the overlaps mix and the order of drawing shows. The
        // discs are 26 wide and 12 apart, covering x 8 to 58, which is why the text starts at 70.
        p.setBrush(inks[i]);
        p.drawEllipse(QRectF(8 + i * 12, h / 2.0 - 13, 26, 26));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The type follows the height, but the discs keep their 26 pixels and are only centred on it.
    // At the 300 by 40 that main asks for, the letters are 20 pixels high and the discs run from y
    // 7 to 33.
    font.setPixelSize(h / 2);
    p.setFont(font);
    p.setPen(dark);
    p.drawText(QRect(70, 0, w - 70, h), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QUORINtools"));
    return image;
}

static QImage splash()
{
    const int w = 748, h = 458;
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, w, 0);
    band.setColorAt(0, brand);
    band.setColorAt(1, QColor(0, 90, 160));
    p.fillRect(QRect(0, 0, w, 200), band);
    p.setPen(Qt::NoPen);
    const QColor inks[] = {QColor(0, 174, 239, 210), QColor(236, 0, 140, 190), QColor(255, 242, 0, 210)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(inks[i]);
        // The index arithmetic sets the discs in a loose triangle: their top left corners fall at
        // (520, 40), (580, 60) and (520, 95). The last one reaches down to y 215 and so hangs over
        // the lower edge of the 200 pixel band. The title's box ends at x 520, where the discs
        // begin.
        p.drawEllipse(QRectF(520 + (i % 2) * 60, 40 + (i / 2) * 55 + (i == 1 ? 20 : 0), 120, 120));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(54);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(40, 60, 480, 80), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QUORINtools"));
    font.setBold(false);
    font.setPixelSize(18);
    // The painter keeps its own copy of the font, so changing the font object has no effect on the
    // text until it is set again.
    p.setFont(font);
    p.drawText(QRect(42, 135, 480, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Colour management suite"));
    return image;
}

static QImage marker(bool open)
{
    QImage image = canvas(9, 9);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    QPolygonF triangle;
    // Only the three corners differ: the open marker points down, the closed one to the right.
    // Both stay within the same 9 by 9 canvas, so a swap between them does not shift what stands
    // beside it.
    if (open)
        triangle << QPointF(0, 2) << QPointF(9, 2) << QPointF(4.5, 8);
    else
        triangle << QPointF(2, 0) << QPointF(8, 4.5) << QPointF(2, 9);
    p.drawPolygon(triangle);
    return image;
}


// The profiler's pictures: the header strips of its tool bar, the setting pictures
// beside the shipped settings, and the black-generation and mapping sketches of the
// advanced tab.
static QImage headerStrip(bool withText)
{
    QImage image = canvas(160, 30);
    // The strip without text is the same 160 by 30 canvas left fully transparent, so it takes up
    // the same room as the one with the name. The name is written in white on a transparent ground
    // and needs a dark surface behind it to be seen.
    if (!withText)
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(16);
    p.setFont(font);
    p.drawText(QRectF(4, 0, 156, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QUORINtools"));
    return image;
}

static QImage curveSketch(int w, int h, double start, double width, double strength)
{
    QImage image = canvas(w, h, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1));
    p.drawRect(0, 0, w - 1, h - 1);
    QPainterPath cmy;
    QPainterPath k;
    // The loop runs to w itself, so that t reaches exactly 1 and both curves end at the right
    // edge. The last point lies just outside the last pixel column, where the canvas cuts it off.
    for (int x = 0; x <= w; ++x) {
        const double t = double(x) / w;
        // Black is zero up to start, then rises in a straight line over width and is held at full
        // before strength scales it. The lower limit of 0.01 keeps a zero width from dividing by
        // zero and turns it into a steep step instead.
        const double kt = t < start ? 0.0 : std::min(1.0, (t - start) / std::max(0.01, width)) * strength;
        // The colour curve gives way by half of the black share. With start 0.1, width 1 and
        // strength 1, the right end has t = 1 and kt = 0.9, so c = 1 - 0.45 = 0.55; in a sketch 90
        // high, black ends at y 88 - 0.9 * 86 = 10.6 and colour at 40.7. With strength 0, black
        // lies flat along the bottom and colour is a plain diagonal.
        const double c = t * (1.0 - 0.5 * kt);
        const QPointF pk(x, h - 2 - kt * t * (h - 4));
        const QPointF pc(x, h - 2 - c * (h - 4));
        if (x == 0) {
            k.moveTo(pk);
            cmy.moveTo(pc);
        } else {
            k.lineTo(pk);
            cmy.lineTo(pc);
        }
    }
    p.setPen(QPen(QColor(0, 160, 220), 2));
    p.drawPath(cmy);
    // Black is drawn after the colour curve so that it stays on top where the two run together
    // near the origin.
    p.setPen(QPen(Qt::black, 2));
    p.drawPath(k);
    return image;
}

static QImage vividSketch()
{
    QImage image = canvas(200, 24);
    QPainter p(&image);
    QLinearGradient gradient(0, 0, 200, 0);
    gradient.setColorAt(0, QColor(150, 150, 150));
    gradient.setColorAt(1, QColor(230, 40, 120));
    // The ramp fills y 4 to 20 of the 24 pixel strip and leaves a transparent margin of 4 above
    // and below.
    p.fillRect(QRect(0, 4, 200, 16), gradient);
    return image;
}

// A status picture of the analysis: a coloured disc with a white mark (a tick for a
// pass, "!" for a warning, a cross for a failure).
static QImage statusDisc(const QColor &colour, char mark, int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin leaves room for the outline, half of whose width falls outside the ellipse. At
    // size 48 the margin is 2.88 and the pen is 2 wide, so the rim stays 1.88 pixels clear of the
    // edge.
    const double m = size * 0.06;
    // The gradient's centre lies up and to the left of the middle, which makes the disc look lit
    // from that side.
    QRadialGradient gradient(size * 0.4, size * 0.35, size * 0.7);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(130), size / 24.0));
    p.setBrush(gradient);
    p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double s = size;
    // The marks are drawn as lines in fractions of the size, not as text, so they need no font and
    // scale with the disc. Any character other than 'v' or 'x' ends in the last branch and gives
    // the exclamation mark.
    if (mark == 'v') {
        p.drawPolyline(QPolygonF({QPointF(s * 0.29, s * 0.52), QPointF(s * 0.44, s * 0.67), QPointF(s * 0.71, s * 0.36)}));
    } else if (mark == 'x') {
        p.drawLine(QPointF(s * 0.34, s * 0.34), QPointF(s * 0.66, s * 0.66));
        p.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.34, s * 0.66));
    } else {
        p.drawLine(QPointF(s * 0.5, s * 0.27), QPointF(s * 0.5, s * 0.56));
        // A point drawn with a round cap becomes a dot as wide as the pen, here size / 9, or about
        // 5.3 pixels at 48. With a flat cap the dot would not be round.
        p.drawPoint(QPointF(s * 0.5, s * 0.72));
    }
    return image;
}

// The heading strip of the PDF report and label.
static QImage reportLogo()
{
    QImage image = canvas(600, 120);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(brand);
    p.drawRoundedRect(QRectF(4, 14, 92, 92), 16, 16);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(64);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 14, 92, 92), Qt::AlignCenter, QStringLiteral("Q"));
    // The same bold font is reused at a smaller size for the name, which starts at x 116, 20
    // pixels to the right of the square that ends at 96.
    font.setPixelSize(52);
    p.setFont(font);
    p.setPen(dark);
    p.drawText(QRectF(116, 0, 484, 120), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QUORINtools"));
    return image;
}

// The tool-bar pictures of the data window and the profiler: the tool's glyph without
// words, light on the dark bar when off, white on a tile of the tool's colour when on.
enum class Glyph { Measure, Analyze, Lab2D, Lin, Profiler, Visualize };

// Round caps and joins keep the ends and corners of short strokes soft at tool-bar size. The caps
// reach half the pen's width past the end points, so callers must leave that much room.
static QPen glyphPen(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

static void drawGlyph(QPainter &p, Glyph glyph, const QRectF &r, const QColor &ink)
{
    // save and restore bracket the whole drawing because the branches change pen and brush freely;
    // the caller gets its own settings back. Inside, each case starts with no brush and a pen of a
    // tenth of the shorter side.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // Sizes are fractions of the shorter side, so one glyph serves both uses: in the 22 pixel box
    // of a tool-bar button the basic pen is 2.2 wide, in the 48 pixel box of a tool icon 4.8.
    const double s = std::min(r.width(), r.height());
    p.setPen(glyphPen(ink, s * 0.1));
    switch (glyph) {
    case Glyph::Measure: // an aperture over a patch, with its cross hair
        p.drawEllipse(c, s * 0.36, s * 0.36);
        p.drawLine(QPointF(c.x() - s * 0.5, c.y()), QPointF(c.x() - s * 0.18, c.y()));
        p.drawLine(QPointF(c.x() + s * 0.18, c.y()), QPointF(c.x() + s * 0.5, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - s * 0.5), QPointF(c.x(), c.y() - s * 0.18));
        p.drawLine(QPointF(c.x(), c.y() + s * 0.18), QPointF(c.x(), c.y() + s * 0.5));
        p.setBrush(ink);
        p.drawEllipse(c, s * 0.08, s * 0.08);
        break;
    case Glyph::Analyze: { // a magnifier over a tick
        // The lens sits up and to the left of the middle to make room for the handle. The handle
        // starts 0.24 away in both directions, a distance of about 0.34, which is just past the
        // lens radius of 0.32, so the thick stroke does not run into the glass.
        const QPointF lens(c.x() - s * 0.08, c.y() - s * 0.08);
        p.drawEllipse(lens, s * 0.32, s * 0.32);
        p.setPen(glyphPen(ink, s * 0.16));
        p.drawLine(QPointF(lens.x() + s * 0.24, lens.y() + s * 0.24), QPointF(c.x() + s * 0.48, c.y() + s * 0.48));
        p.setPen(glyphPen(ink, s * 0.11));
        p.drawPolyline(QPolygonF({QPointF(lens.x() - s * 0.16, lens.y()), QPointF(lens.x() - s * 0.04, lens.y() + s * 0.13),
                                  QPointF(lens.x() + s * 0.17, lens.y() - s * 0.12)}));
        break;
    }
    case Glyph::Lab2D: // the a*b* plane with a few measured points
        p.drawLine(QPointF(r.left(), c.y()), QPointF(r.right(), c.y()));
        p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The offsets are fractions of s from the centre. As y grows downwards, a negative second
        // number puts the point above the axis: (0.22, -0.25) lies at the upper right.
        for (const QPointF &d : {QPointF(0.22, -0.25), QPointF(-0.3, -0.12), QPointF(0.12, 0.3), QPointF(-0.18, 0.22)})
            p.drawEllipse(QPointF(c.x() + d.x() * s, c.y() + d.y() * s), s * 0.08, s * 0.08);
        break;
    case Glyph::Lin: { // a tone curve in its frame
        p.drawPolyline(QPolygonF({r.topLeft(), r.bottomLeft(), r.bottomRight()}));
        QPainterPath curve(r.bottomLeft());
        curve.cubicTo(QPointF(r.left() + r.width() * 0.45, r.bottom()), QPointF(r.left() + r.width() * 0.4, r.top()),
                      r.topRight());
        p.setPen(glyphPen(ink, s * 0.125));
        p.drawPath(curve);
        // The pen is changed to half the basic width for the straight diagonal, so that it stays a
        // faint reference beside the heavier curve.
        p.setPen(glyphPen(ink, s * 0.05));
        p.drawLine(r.bottomLeft(), r.topRight());
        break;
    }
    case Glyph::Profiler: { // a gamut triangle inside a larger one
        const QPolygonF outer({QPointF(c.x(), r.top()), QPointF(r.right(), r.bottom()), QPointF(r.left(), r.bottom())});
        p.drawPolygon(outer);
        const QPolygonF inner({QPointF(c.x(), r.top() + s * 0.3), QPointF(r.right() - s * 0.22, r.bottom() - s * 0.1),
                               QPointF(r.left() + s * 0.22, r.bottom() - s * 0.1)});
        // The inner triangle is filled with the ink's own colour at an alpha of 110, so the
        // surface beneath still shows through, while its outline keeps the full ink of the basic
        // pen.
        p.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 110));
        p.drawPolygon(inner);
        break;
    }
    case Glyph::Visualize: { // a chart of patches
        const double cell = s / 3.0;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                // Each patch is inset by 1 pixel on every side, which leaves 2 pixels between
                // neighbours. In a 22 pixel box a cell is 7.33 wide and its patch 5.33; a box of 6
                // pixels or less would leave nothing to draw.
                const QRectF patch(c.x() - s / 2 + col * cell + 1, c.y() - s / 2 + row * cell + 1, cell - 2, cell - 2);
                p.setPen(Qt::NoPen);
                // The alpha takes the values 90, 145 and 200 along the diagonals: the first row
                // reads 90, 145, 200 and the second 145, 200, 90. Touching patches in a row or
                // column therefore always differ, though there is a single ink.
                p.setBrush(QColor(ink.red(), ink.green(), ink.blue(), 90 + 55 * ((row + col) % 3)));
                p.drawRect(patch);
            }
        break;
    }
    }
    p.restore();
}

static void drawFittedText(QPainter &p, const QRectF &r, const QString &text, int pixelSize, bool bold)
{
    // The text takes the pen the caller has set, and the font chosen here stays on the painter
    // afterwards.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    // Narrow the letters rather than cut the word when the room is tight.
    for (int stretch = 100; stretch >= 70; stretch -= 5) {
        // The widths are tried from 100 percent down to 70 in steps of 5, and the first that fits
        // is kept. If even 70 is too wide, the loop simply ends and the text is drawn at 70, so a
        // long word needs a smaller pixelSize from the caller.
        font.setStretch(stretch);
        if (QFontMetricsF(font).horizontalAdvance(text) <= r.width())
            break;
    }
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, text);
}

// A tool-bar button's face: the tool's glyph alone. The tool's name goes with the
// button as its translated text and tip, so the face reads the same in every language.
static QImage toolHeader(Glyph glyph, const QColor &colour, bool on)
{
    const int s = 36;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The state shows in both ground and ink: pure white on the coloured gradient when on, a
    // slightly greyer white on a faint dark wash when off. The wash is partly transparent, so the
    // bar shows through.
    const QColor ink = on ? QColor(Qt::white) : QColor(225, 225, 225);
    if (on) {
        QLinearGradient gradient(0, 0, 0, s);
        gradient.setColorAt(0, colour.lighter(130));
        gradient.setColorAt(1, colour);
        p.setPen(QPen(colour.lighter(160), 1));
        p.setBrush(gradient);
    } else {
        p.setPen(QPen(QColor(200, 200, 200, 110), 1));
        p.setBrush(QColor(0, 0, 0, 60));
    }
    // The half-pixel offset puts the 1 pixel outline on pixel centres; on whole coordinates,
    // antialiasing would spread it over two rows and blur it.
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 5, 5);
    // The inset of 7 leaves a 22 pixel box for the glyph. Some glyphs run right to the box's edge
    // and their round caps go about a pixel further, which this margin takes up.
    drawGlyph(p, glyph, QRectF(7, 7, s - 14, s - 14), ink);
    return image;
}

static QImage toolSeparator()
{
    // The canvas has the same 36 pixels as a tool button, so the line sits level with the buttons
    // beside it.
    QImage image = canvas(36, 36);
    QPainter p(&image);
    p.setPen(QPen(QColor(200, 200, 200, 160), 1));
    p.drawLine(QPointF(17.5, 4), QPointF(17.5, 32));
    return image;
}

// The backward marker of page navigation: the mirror of the forward one.
static QImage backward()
{
    // The first argument flips left and right, the second top and bottom. Deriving the picture
    // this way keeps the two markers in step when the triangle in marker is changed.
    return marker(false).mirrored(true, false);
}

static QImage rotateArrow(bool clockwise)
{
    const int s = 20;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(glyphPen(dark, 2));
    const QRectF arc(4, 4, 12, 12);
    // Qt counts arc angles in sixteenths of a degree, starting at three o'clock and running
    // anticlockwise. This arc therefore starts at the top and, with its negative span, sweeps 270
    // degrees over the right and the bottom to the left.
    p.drawArc(arc, 90 * 16, -270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(dark);
    // The head at the arc's open end (top centre), pointing along the turn.
    p.drawPolygon(QPolygonF({QPointF(10, 0.5), QPointF(10, 7.5), QPointF(5.5, 4)}));
    // Painting is ended by hand because the return below copies or mirrors the image while the
    // painter is still in scope.
    p.end();
    return clockwise ? image : image.mirrored(true, false);
}

static QImage averageSymbol()
{
    QImage image = canvas(20, 16);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 120));
    // The bars stand on y 15 and grow upwards, so the height of 13 starts at y 2. The red line's
    // position is a fixed number, not worked out from these heights; whoever changes the bars has
    // to move it too.
    const int heights[] = {6, 11, 8, 13};
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(2 + i * 4.2, 15 - heights[i], 3, heights[i]));
    p.setPen(QPen(QColor(210, 40, 40), 1.6));
    p.drawLine(QPointF(0, 6.5), QPointF(20, 6.5));
    return image;
}

static QImage checkerBoard()
{
    // This is one repeat of the pattern, two squares by two. Grey always meets white across the
    // edges, so copies laid side by side join without a seam.
    QImage image = canvas(16, 16, Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 8, 8, QColor(204, 204, 204));
    p.fillRect(8, 8, 8, 8, QColor(204, 204, 204));
    return image;
}

// A sheet with a folded corner; `content` draws what the file holds.
template<typename Content>
static QImage sheetIcon(int size, Content content)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    // All measures are fractions of the size. At 30 the sheet spans x 4.8 to 25.2 and y 1.8 to
    // 28.2, with a fold of 6.6.
    const double left = s * 0.16, right = s * 0.84, top = s * 0.06, bottom = s * 0.94, fold = s * 0.22;
    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(220, 220, 225));
    p.drawPolygon(QPolygonF({QPointF(right - fold, top), QPointF(right - fold, top + fold), QPointF(right, top + fold)}));
    // The content gets the open painter and a box below the fold, inset from the sheet's edges; at
    // size 30 it is 15.6 by 16.2 with its corner at (7.2, 9.6). The painter still carries the
    // outline pen and the grey brush of the fold, so the content must set what it needs. Any
    // callable taking these two arguments will do, a lambda as well as a plain function.
    content(p, QRectF(left + s * 0.08, top + fold + s * 0.04, right - left - s * 0.16, bottom - top - fold - s * 0.12));
    return image;
}

static void drawSpectra(QPainter &p, const QRectF &r, int count)
{
    const QColor colours[] = {QColor(0, 150, 200), QColor(210, 40, 120), QColor(220, 170, 0)};
    for (int n = 0; n < count; ++n) {
        QPainterPath curve;
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            // The sine is scaled to between 0.1 and 0.9 of the height, so the curve stays inside
            // the box. The term with n shifts each curve along, so several of them do not fall on
            // top of each other.
            const double v = 0.5 + 0.4 * std::sin((t * 2.4 + n * 0.9) * 3.14159);
            const QPointF point(r.left() + t * r.width(), r.bottom() - v * r.height());
            if (i == 0)
                curve.moveTo(point);
            else
                curve.lineTo(point);
        }
        // The remainder lets count go beyond the three colours; a fourth curve would take the
        // first colour again.
        p.setPen(QPen(colours[n % 3], 1.4));
        // The brush must be cleared here: sheetIcon leaves the fold's grey brush on the painter,
        // and drawPath would fill the open curve with it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(curve);
    }
}

static void drawLabText(QPainter &p, const QRectF &r)
{
    p.setPen(QColor(60, 60, 60));
    // At icon size 30 the box is 16.2 high, so the letters are set at 12 pixels after the cut to a
    // whole number. The function has the signature sheetIcon expects and is passed to it by name.
    drawFittedText(p, r, QStringLiteral("Lab"), int(r.height() * 0.8), true);
}

static QImage measurementFolder()
{
    // The folder is scaled first and the curve drawn afterwards, so the line keeps its full width
    // of 1.4. Scaling by 30 / 96 puts the folder's front at about y 10 to 25, and the curve's box
    // from y 12 to 22 lies within it.
    QImage image = folder(false).scaled(30, 30, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSpectra(p, QRectF(6, 12, 18, 10), 1);
    return image;
}

// The small pictures beside the Analyze tab's four groups.
static QImage analyzeSetting()
{
    QImage image = canvas(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(glyphPen(QColor(200, 120, 0), 2));
    for (int i = 0; i < 3; ++i) {
        const double y = 7 + i * 8;
        p.drawLine(QPointF(4, y), QPointF(26, y));
        // The white filling hides the rail behind the knob, which is why each knob is drawn after
        // its own line. The middle knob sits at x 19, the outer two at 10, so the picture reads as
        // a set of sliders.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(i == 1 ? 19 : 10, y), 3, 3);
    }
    return image;
}

static QImage criteriaList()
{
    return sheetIcon(30, [](QPainter &p, const QRectF &r) {
        for (int i = 0; i < 3; ++i) {
            // The rows share the height the sheet gives: at 16.2 they are 5.4 apart, at y 11.6, 17
            // and 22.4. The tick and the line of a row are both placed from this y.
            const double y = r.top() + 2 + i * r.height() / 3;
            p.setPen(glyphPen(QColor(40, 170, 70), 1.4));
            p.drawPolyline(QPolygonF({QPointF(r.left(), y + 1), QPointF(r.left() + 2, y + 3), QPointF(r.left() + 5, y - 1)}));
            p.setPen(QPen(QColor(120, 120, 120), 1));
            p.drawLine(QPointF(r.left() + 7, y + 1), QPointF(r.right(), y + 1));
        }
    });
}

static QImage referenceTarget()
{
    QImage image = canvas(30, 30);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 110, 180), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(15, 15), 11, 11);
    p.drawEllipse(QPointF(15, 15), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 180));
    p.drawEllipse(QPointF(15, 15), 2.5, 2.5);
    return image;
}

// The 2D view's legend marks: measured points, reference points, grid, gamut lines
// and the drift average.
static QImage legendMark(char kind)
{
    const int s = 16;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Each kind is a single letter chosen by main. Whatever is not listed falls to the default
    // branch, the red ring with a dot; main relies on this for 'd'.
    switch (kind) {
    case 'm':
        p.setPen(QPen(QColor(40, 40, 40), 1));
        p.setBrush(QColor(0, 150, 200));
        p.drawEllipse(QPointF(8, 8), 4.5, 4.5);
        break;
    case 'r':
        p.setPen(QPen(QColor(40, 40, 40), 1.6));
        p.drawLine(QPointF(3, 3), QPointF(13, 13));
        p.drawLine(QPointF(13, 3), QPointF(3, 13));
        break;
    case 'g':
        p.setPen(QPen(QColor(150, 150, 150), 1));
        for (double v : {2.5, 8.0, 13.5}) {
            p.drawLine(QPointF(v, 1), QPointF(v, 15));
            p.drawLine(QPointF(1, v), QPointF(15, v));
        }
        break;
    case 'w':
        p.setPen(QPen(QColor(150, 60, 170), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 6), QPointF(12.5, 14), QPointF(3.5, 14), QPointF(1.5, 6)}));
        break;
    default:
        p.setPen(QPen(QColor(210, 40, 40), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 6, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 40, 40));
        p.drawEllipse(QPointF(8, 8), 2, 2);
        break;
    }
    return image;
}

static QImage informative(int size)
{
    QImage image = canvas(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 180));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
    p.setPen(QPen(Qt::white, size / 8.0, Qt::SolidLine, Qt::RoundCap));
    // The dot of the letter i is a point made round by the pen's cap. At size 16 the pen is 2
    // wide, the dot sits at y 4.5 and the stem runs from 7.4 to 12.2.
    p.drawPoint(QPointF(size / 2.0, size * 0.28));
    p.drawLine(QPointF(size / 2.0, size * 0.46), QPointF(size / 2.0, size * 0.76));
    return image;
}

// The legend of the four statuses: pass, warning, failure and no result.
static QImage statusLegend()
{
    const int size = 48, gap = 8;
    // Four fields and three gaps make 4 * 48 + 3 * 8 = 216 pixels. The fields start at x 0, 56,
    // 112 and 168.
    QImage image = canvas(4 * size + 3 * gap, size);
    QPainter p(&image);
    // These three colours and marks repeat the status table in main. They have to be changed
    // together, or the legend no longer matches the pictures it explains.
    p.drawImage(0, 0, statusDisc(QColor(40, 170, 70), 'v', size));
    p.drawImage(size + gap, 0, statusDisc(QColor(235, 170, 0), '!', size));
    p.drawImage(2 * (size + gap), 0, statusDisc(QColor(210, 40, 40), 'x', size));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(170, 170, 170), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // The state without a result has no disc of its own, so a dashed ring stands in the fourth
    // field, inset by 4 so that its 2 pixel pen stays inside.
    p.drawEllipse(QRectF(3 * (size + gap) + 4, 4, size - 8, size - 8));
    return image;
}

// The measuring panel's instrument pictures: a hand-held over a patch (spot) or a
// strip (scan), the chart reader with or without its sheet feeder, the table unit.
enum class Instrument { HandHeld, HandHeldRuler, ChartReader, TableUnit };

// The chart reader and the table unit are finished in their own branches and return early, so scan
// has no effect on them, and feeder matters to the chart reader alone. The ruler is drawn only for
// a scan: with scan false, HandHeldRuler and HandHeld give the same picture. The band colour is
// what tells instruments of the same shape apart.
static QImage instrument(Instrument kind, bool scan, bool feeder, const QColor &band)
{
    const int s = 100;
    QImage image = canvas(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body(235, 235, 238), edge(110, 110, 120);
    const QColor patches[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 230, 0), QColor(40, 40, 40),
                              QColor(120, 200, 90), QColor(250, 140, 60)};
    if (kind == Instrument::ChartReader) {
        // The feeder's sheets are drawn before the body so that they seem to stand behind it: the
        // lowest reaches y 36, and the body covers it from 34 down.
        if (feeder) {
            p.setPen(QPen(edge, 1));
            p.setBrush(Qt::white);
            for (int i = 0; i < 3; ++i)
                p.drawRect(QRectF(26 - i * 2, 10 + i * 3, 48, 20));
        }
        p.setPen(QPen(edge, 1.5));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(8, 34, 84, 40), 6, 6);
        p.setBrush(band);
        p.drawRect(QRectF(8, 56, 84, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 74, 64, 14));
        // The six patches are 8 wide and 10 apart, from x 21 to 79, which keeps them on the white
        // sheet between 18 and 82. The loop's bound must match the length of patches.
        for (int i = 0; i < 6; ++i) {
            p.setBrush(patches[i]);
            p.drawRect(QRectF(21 + i * 10, 77, 8, 8));
        }
        return image;
    }
    if (kind == Instrument::TableUnit) {
        p.setPen(QPen(edge, 1.5));
        p.setBrush(body);
        p.drawRoundedRect(QRectF(20, 18, 60, 54), 8, 8);
        p.setBrush(band);
        p.drawRoundedRect(QRectF(30, 28, 40, 12), 3, 3);
        p.setBrush(QColor(60, 60, 60));
        p.drawEllipse(QPointF(50, 72), 7, 4);
        p.setBrush(patches[0]);
        p.drawRect(QRectF(36, 80, 28, 10));
        return image;
    }
    // The strip or patch under the instrument.
    p.setPen(QPen(edge, 1));
    if (scan) {
        const double stripTop = 78;
        for (int i = 0; i < 6; ++i) {
            p.setBrush(patches[i]);
            // The fields are as wide as their step, so the strip is unbroken from x 8 to 92. The
            // single patch of a spot reading is drawn in the same place below the head.
            p.drawRect(QRectF(8 + i * 14, stripTop, 14, 12));
        }
        if (kind == Instrument::HandHeldRuler) {
            p.setBrush(QColor(200, 200, 205, 160));
            p.drawRect(QRectF(4, stripTop - 6, 92, 5));
        }
        // The red arrow below the strip shows the direction of the movement, from left to right.
        // Its pen has to be replaced before the body is drawn, which the code after this block
        // does.
        p.setPen(glyphPen(QColor(210, 40, 40), 2.5));
        p.drawLine(QPointF(64, 94), QPointF(88, 94));
        p.drawPolyline(QPolygonF({QPointF(83, 90), QPointF(89, 94), QPointF(83, 98)}));
    } else {
        p.setBrush(patches[1]);
        p.drawRect(QRectF(34, 78, 32, 14));
    }
    // The hand-held: a body tapering to its measuring head.
    QPainterPath shape;
    shape.moveTo(30, 10);
    shape.lineTo(70, 10);
    shape.quadTo(78, 10, 76, 20);
    shape.lineTo(64, 70);
    shape.lineTo(36, 70);
    shape.lineTo(24, 20);
    shape.quadTo(22, 10, 30, 10);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(body);
    p.drawPath(shape);
    // The parts that follow change only the brush; they all keep the thin edge pen set for the
    // body.
    p.setBrush(band);
    p.drawRoundedRect(QRectF(34, 18, 32, 16), 3, 3);
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(QRectF(42, 66, 16, 6));
    p.setBrush(QColor(200, 200, 205));
    p.drawEllipse(QPointF(50, 46), 5, 5);
    return image;
}

int main(int argc, char *argv[])
{
    // The platform must be chosen before the application object is made, since its constructor
    // loads the platform plugin. The offscreen one needs no display, so the pictures can be drawn
    // on a build machine without a desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The count is checked after the application object is made because Qt takes its own options
    // out of argc and argv; what is left in argv[1] is then the folder.
    if (argc < 2) {
        std::fprintf(stderr, "usage: makepictures <folder>\n");
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // Missing parent folders are made as well, and an existing folder is no error. The result is
    // not looked at: if the folder cannot be made, the first save reports it.
    QDir().mkpath(out);
    bool ok = true;
    auto put = [&](const QString &name, const QImage &image, const char *format = "PNG") {
        // save stands on the left so that it runs even after an earlier failure; the other way
        // round, a false ok would skip all the remaining pictures. One run thus names every file
        // it could not write.
        ok = save(image, out + QLatin1Char('/') + name, format) && ok;
    };
    put(QStringLiteral("Header.png"), banner(300, 40));
    put(QStringLiteral("White.png"), canvas(8, 40, Qt::white));
    put(QStringLiteral("Splash.png"), splash());
    // The same picture is stored under two names that differ only in case. On a file system that
    // ignores case they are one file, and as the content is equal the second write changes
    // nothing.
    put(QStringLiteral("splash.png"), splash());
    put(QStringLiteral("Folder.png"), folder(false));
    put(QStringLiteral("Folder_Up.png"), folder(true));
    put(QStringLiteral("Workflow.png"), workflow());
    // The workflow window's error page.
    put(QStringLiteral("Error.png"), tile(QStringLiteral("!"), QColor(200, 40, 40), 64));
    put(QStringLiteral("Open.png"), marker(true));
    put(QStringLiteral("Closed.png"), marker(false));
    // The name becomes the file name and is also the key compared with glyphTools below, so a
    // renamed tool has to be changed in both tables to keep its glyph.
    const struct { const char *name; const char *glyph; QColor colour; } tools[] = {
        {"QUORIN-3_CT", "Q3", QColor(90, 90, 110)},   {"PatchSmith", "PS", QColor(150, 90, 40)},
        {"Measure", "M", QColor(0, 150, 200)},        {"Visualize", "V", QColor(40, 160, 90)},
        {"Analyze", "A", QColor(200, 120, 0)},        {"Profiler", "P", QColor(150, 60, 170)},
        {"Statistics", "S", QColor(60, 110, 180)},    {"Display", "D", QColor(190, 50, 70)},
        {"Custom", "C", QColor(110, 110, 110)},       {"ProfilerSetting_Custom", "PS", QColor(150, 60, 170)},
    };
    // The tools that have a tool-bar glyph show it here too, so a tool looks the same
    // in the main window and on the data window's bar.
    const struct { const char *name; Glyph glyph; } glyphTools[] = {
        {"Measure", Glyph::Measure}, {"Visualize", Glyph::Visualize}, {"Analyze", Glyph::Analyze}, {"Profiler", Glyph::Profiler}};
    for (const auto &tool : tools) {
        QImage image = tile(QString::fromLatin1(tool.glyph), tool.colour);
        for (const auto &withGlyph : glyphTools) {
            // The whole name has to match: "Profiler" gets the drawn glyph, while
            // "ProfilerSetting_Custom" keeps its letters.
            if (qstrcmp(withGlyph.name, tool.name) == 0) {
                // The tile is made anew without text, as the glyph would otherwise lie over the
                // letter already painted. The box of 48 is centred in the 96 pixel tile, and the
                // painter ends with this block, before the image is saved.
                image = tile(QString(), tool.colour);
                QPainter p(&image);
                drawGlyph(p, withGlyph.glyph, QRectF(24, 24, 48, 48), Qt::white);
            }
        }
        put(QString::fromLatin1(tool.name) + QStringLiteral(".png"), image);
    }
    // File kinds: a sheet with the whole suffix written on it.
    const char *kinds[] = {"xml", "q4chart", "q4meas", "icc", "txt", "csv", "cxf", "ws", "md", "ini", "cdx", "mdl", "qn2", "pdf"};
    for (const char *kind : kinds)
        put(QString::fromLatin1(kind) + QStringLiteral(".png"), sheetIcon(96, [kind](QPainter &p, const QRectF &r) {
                // The band is wider than the content box by 6 on each side: on the 96 pixel sheet
                // it runs from x 17 to 79, just inside the outline at 15.4 and 80.6. Longer
                // suffixes are narrowed by drawFittedText to the remaining 58 pixels.
                const QRectF band(r.left() - 6, r.center().y() - 4, r.width() + 12, 26);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(100, 115, 140));
                p.drawRoundedRect(band, 4, 4);
                p.setPen(Qt::white);
                drawFittedText(p, band.adjusted(2, 0, -2, 0), QString::fromLatin1(kind).toUpper(), 16, true);
            }));
    // The form names its tab icons by these file names; the pictures inside are PNG.
    put(QStringLiteral("console.icns"), tile(QStringLiteral(">_"), dark, 32));
    put(QStringLiteral("workflow.icns"), folder(false).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    put(QStringLiteral("system.icns"), tile(QStringLiteral("⚙"), dark, 32));
    const QImage icon = tile(QStringLiteral("Q"), brand, 64);
    put(QStringLiteral("QUORINtools.png"), icon);
    // The same image is written a second time in ICO format. Qt writes that format through an
    // image plugin; where it is not installed, this save fails and the whole run ends with 1.
    put(QStringLiteral("QUORINtools.ico"), icon, "ICO");
    // The profiler window.
    put(QStringLiteral("Header_QUORINtools_white_30.png"), headerStrip(true));
    put(QStringLiteral("Header_QUORINtools_empty_30.png"), headerStrip(false));
    // With a strength of 0 the start and width have no effect, so both backgrounds are the same
    // plain sketch: frame, diagonal and a flat black line.
    put(QStringLiteral("BlackGen_BlackStart_Background.png"), curveSketch(90, 90, 0.0, 1.0, 0.0));
    put(QStringLiteral("BlackGen_BlackWidth_Background.png"), curveSketch(90, 90, 0.0, 1.0, 0.0));
    // This gives 21 pictures, from 0 to 100 in steps of 5, with the number in the file name.
    // Dividing by 100.0 keeps the fraction: 35 becomes a strength of 0.35, and black ends at 0.9 *
    // 0.35 = 0.315 of the height.
    for (int n = 0; n <= 100; n += 5)
        put(QStringLiteral("BlackGen_GCRstrength_%1.png").arg(n), curveSketch(90, 90, 0.1, 1.0, n / 100.0));
    put(QStringLiteral("VividBright.png"), vividSketch());
    put(QStringLiteral("ProfilerSubsetting_ColorGeneration-4C.png"), tile(QStringLiteral("CMYK"), QColor(60, 60, 60), 60));
    put(QStringLiteral("ProfilerSubsetting_Mapping.png"), tile(QStringLiteral("Map"), QColor(150, 60, 170), 60));
    const QString settings = QStringLiteral("System/Templates/Profiler/ProfilerSettings");
    // Saving an image does not create folders, so the deepest one is made first, and its parents
    // with it. Two of the names below contain a slash and land in this Linearization folder.
    QDir().mkpath(out + QLatin1Char('/') + settings + QStringLiteral("/Linearization"));
    const struct { const char *name; const char *glyph; QColor colour; } profilerSettings[] = {
        {"Printer CMYK", "CMYK", QColor(0, 150, 200)},     {"Printer RGB", "RGB", QColor(200, 60, 60)},
        {"Printer Multicolor", "MC", QColor(150, 60, 170)}, {"DeviceLink - CMYK", "DL", QColor(60, 110, 180)},
        {"DirectLink - CMYK", "DDL", QColor(40, 160, 90)},  {"Linearization", "LIN", QColor(200, 120, 0)},
        {"Linearization/G7Lin - CMYK", "G7", QColor(200, 120, 0)}, {"Linearization/ISOTVILin - CMYK", "TVI", QColor(200, 120, 0)},
    };
    for (const auto &setting : profilerSettings)
        put(settings + QLatin1Char('/') + QString::fromLatin1(setting.name) + QStringLiteral(".png"),
            tile(QString::fromLatin1(setting.glyph), setting.colour));
    // The analysis status pictures (table, report and label) and the report's heading.
    const struct { const char *name; QColor colour; char mark; } statuses[] = {
        {"Status_Pass", QColor(40, 170, 70), 'v'},
        {"Status_Warning", QColor(235, 170, 0), '!'},
        {"Status_Fail", QColor(210, 40, 40), 'x'},
    };
    // Each status is drawn afresh at both sizes instead of being scaled, so the marks stay sharp.
    // The size goes into the name, as in Status_Pass_48.png.
    for (const auto &status : statuses) {
        for (int size : {48, 64})
            put(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(status.name)).arg(size),
                statusDisc(status.colour, status.mark, size));
    }
    // A fully transparent picture of the same size as the small status discs keeps the space where
    // no status is shown.
    put(QStringLiteral("empty_48.png"), canvas(48, 48));
    put(QStringLiteral("Report_Logo.png"), reportLogo());
    // The data window's and the profiler's tool bars.
    const struct { const char *name; Glyph glyph; QColor colour; } headers[] = {
        {"Measure", Glyph::Measure, QColor(0, 150, 200)},   {"Analyze", Glyph::Analyze, QColor(200, 120, 0)},
        {"2D", Glyph::Lab2D, QColor(60, 110, 180)},         {"LIN", Glyph::Lin, QColor(190, 50, 70)},
        {"Profiler", Glyph::Profiler, QColor(150, 60, 170)}, {"Visualize", Glyph::Visualize, QColor(40, 160, 90)},
    };
    // Every tool gets an off and an on picture from the same glyph. The colours of Measure,
    // Analyze, Profiler and Visualize repeat those of the tools table above; both must change
    // together for a tool to keep its colour in both windows.
    for (const auto &header : headers) {
        const QString name = QString::fromLatin1(header.name);
        put(name + QStringLiteral("_Header_OFF.png"), toolHeader(header.glyph, header.colour, false));
        put(name + QStringLiteral("_Header_ON.png"), toolHeader(header.glyph, header.colour, true));
    }
    put(QStringLiteral("Separator_Header_OFF.png"), toolSeparator());
    // The data window's pages, docks and measuring panel.
    put(QStringLiteral("Backward.png"), backward());
    put(QStringLiteral("RotateCCW.png"), rotateArrow(false));
    put(QStringLiteral("RotateCW.png"), rotateArrow(true));
    put(QStringLiteral("average_20x16.png"), averageSymbol());
    put(QStringLiteral("CheckerBoard.png"), checkerBoard());
    put(QStringLiteral("Analyze_AnalyzeSetting.png"), analyzeSetting());
    put(QStringLiteral("Analyze_CriteriaList.png"), criteriaList());
    put(QStringLiteral("Analyze_Reference.png"), referenceTarget());
    put(QStringLiteral("Analyze_Measurement.png"),
        sheetIcon(30, [](QPainter &p, const QRectF &r) { drawSpectra(p, r, 1); }));
    put(QStringLiteral("4Statuses_Informative_16.png"), informative(16));
    put(QStringLiteral("4Statuses_Legend_48.png"), statusLegend());
    put(QStringLiteral("Lab2D_Checkbox_Measurement.png"), legendMark('m'));
    put(QStringLiteral("Lab2D_Checkbox_Reference.png"), legendMark('r'));
    put(QStringLiteral("Lab2D_Checkbox_Grid.png"), legendMark('g'));
    put(QStringLiteral("Lab2D_Checkbox_Gamut.png"), legendMark('w'));
    put(QStringLiteral("Lab2D_Checkbox_Drift.png"), legendMark('d'));
    put(QStringLiteral("Measurement_Folder.png"), measurementFolder());
    // The empty content leaves a blank sheet, the plain form of the measurement icons that follow.
    put(QStringLiteral("Measurement_File.png"), sheetIcon(30, [](QPainter &, const QRectF &) {}));
    put(QStringLiteral("Measurement_File_colorimetric.png"), sheetIcon(30, drawLabText));
    put(QStringLiteral("Measurement_File_spectral-1.png"),
        sheetIcon(30, [](QPainter &p, const QRectF &r) { drawSpectra(p, r, 1); }));
    put(QStringLiteral("Measurement_File_spectral-3.png"),
        sheetIcon(30, [](QPainter &p, const QRectF &r) { drawSpectra(p, r, 3); }));
    put(QStringLiteral("Measurement_File_spectral-VFS.png"), sheetIcon(30, [](QPainter &p, const QRectF &r) {
        drawSpectra(p, r, 2);
        // The dotted line goes over the two curves at half the height of the content box and sets
        // this icon apart from the ones with one and three curves.
        p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DotLine));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    }));
    const QColor blue(0, 150, 200), green(40, 160, 90), orange(230, 120, 0);
    put(QStringLiteral("tzxSpot.png"), instrument(Instrument::HandHeld, false, false, green));
    put(QStringLiteral("tzxScan.png"), instrument(Instrument::HandHeld, true, false, green));
    put(QStringLiteral("tz4Spot.png"), instrument(Instrument::HandHeldRuler, false, false, blue));
    put(QStringLiteral("tz4Scan.png"), instrument(Instrument::HandHeldRuler, true, false, blue));
    put(QStringLiteral("tz6.png"), instrument(Instrument::ChartReader, false, false, blue));
    put(QStringLiteral("tz6ASF.png"), instrument(Instrument::ChartReader, false, true, blue));
    put(QStringLiteral("i1proSpot.png"), instrument(Instrument::HandHeld, false, false, orange));
    put(QStringLiteral("i1proScan.png"), instrument(Instrument::HandHeldRuler, true, false, orange));
    put(QStringLiteral("i1pro2Spot.png"), instrument(Instrument::HandHeld, false, false, QColor(150, 60, 170)));
    put(QStringLiteral("i1pro2Scan.png"), instrument(Instrument::HandHeldRuler, true, false, QColor(150, 60, 170)));
    put(QStringLiteral("spec1.png"), instrument(Instrument::TableUnit, false, false, QColor(190, 50, 70)));
    // A single picture that could not be written is enough for an exit code of 1, so a build step
    // that looks at the code stops instead of going on with an incomplete set.
    return ok ? 0 : 1;
}
