// Draws the suite's pictures and icons at build time, so none is kept as a binary
// file: the banner, the start-up picture, the list icons of the tools, folders,
// workflows and data files, the tab icons, the program icon, the analysis status
// pictures and the report heading.
#include <QBrush>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cstdio>

static const QColor brand(0, 165, 225);
static const QColor dark(80, 80, 80);

static bool save(const QImage &image, const QString &path, const char *format = "PNG")
{
    if (!image.save(path, format)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

static QImage canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A rounded tile with a glyph of a few letters: the icon of a tool or a file kind.
static QImage tile(const QString &glyph, const QColor &colour, int size = 96)
{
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
    font.setPixelSize(glyph.size() > 3 ? size / 5 : size / 3);
    p.setFont(font);
    p.drawText(QRectF(4, 4, size - 8, size - 8), Qt::AlignCenter, glyph);
    return image;
}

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
        p.setBrush(brand.darker(100 + 25 * i));
        QPainterPath chevron;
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
        p.setBrush(inks[i]);
        p.drawEllipse(QRectF(8 + i * 12, h / 2.0 - 13, 26, 26));
    }
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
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
    for (int x = 0; x <= w; ++x) {
        const double t = double(x) / w;
        const double kt = t < start ? 0.0 : std::min(1.0, (t - start) / std::max(0.01, width)) * strength;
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
    const double m = size * 0.06;
    QRadialGradient gradient(size * 0.4, size * 0.35, size * 0.7);
    gradient.setColorAt(0, colour.lighter(140));
    gradient.setColorAt(1, colour);
    p.setPen(QPen(colour.darker(130), size / 24.0));
    p.setBrush(gradient);
    p.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    p.setPen(QPen(Qt::white, size / 9.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double s = size;
    if (mark == 'v') {
        p.drawPolyline(QPolygonF({QPointF(s * 0.29, s * 0.52), QPointF(s * 0.44, s * 0.67), QPointF(s * 0.71, s * 0.36)}));
    } else if (mark == 'x') {
        p.drawLine(QPointF(s * 0.34, s * 0.34), QPointF(s * 0.66, s * 0.66));
        p.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.34, s * 0.66));
    } else {
        p.drawLine(QPointF(s * 0.5, s * 0.27), QPointF(s * 0.5, s * 0.56));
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
    font.setPixelSize(52);
    p.setFont(font);
    p.setPen(dark);
    p.drawText(QRectF(116, 0, 484, 120), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("QUORINtools"));
    return image;
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: makepictures <folder>\n");
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    bool ok = true;
    auto put = [&](const QString &name, const QImage &image, const char *format = "PNG") {
        ok = save(image, out + QLatin1Char('/') + name, format) && ok;
    };
    put(QStringLiteral("Header.png"), banner(300, 40));
    put(QStringLiteral("White.png"), canvas(8, 40, Qt::white));
    put(QStringLiteral("Splash.png"), splash());
    put(QStringLiteral("splash.png"), splash());
    put(QStringLiteral("Folder.png"), folder(false));
    put(QStringLiteral("Folder_Up.png"), folder(true));
    put(QStringLiteral("Workflow.png"), workflow());
    // The workflow window's error page.
    put(QStringLiteral("Error.png"), tile(QStringLiteral("!"), QColor(200, 40, 40), 64));
    put(QStringLiteral("Open.png"), marker(true));
    put(QStringLiteral("Closed.png"), marker(false));
    const struct { const char *name; const char *glyph; QColor colour; } tools[] = {
        {"QUORIN-3_CT", "Q3", QColor(90, 90, 110)},   {"PatchSmith", "PS", QColor(150, 90, 40)},
        {"Measure", "M", QColor(0, 150, 200)},        {"Visualize", "V", QColor(40, 160, 90)},
        {"Analyze", "A", QColor(200, 120, 0)},        {"Profiler", "P", QColor(150, 60, 170)},
        {"Statistics", "S", QColor(60, 110, 180)},    {"Display", "D", QColor(190, 50, 70)},
        {"Custom", "C", QColor(110, 110, 110)},       {"ProfilerSetting_Custom", "PS", QColor(150, 60, 170)},
    };
    for (const auto &tool : tools)
        put(QString::fromLatin1(tool.name) + QStringLiteral(".png"), tile(QString::fromLatin1(tool.glyph), tool.colour));
    const char *kinds[] = {"xml", "q4chart", "q4meas", "icc", "txt", "csv", "cxf", "ws", "md", "ini", "cdx", "mdl", "qn2"};
    for (const char *kind : kinds)
        put(QString::fromLatin1(kind) + QStringLiteral(".png"),
            tile(QString::fromLatin1(kind).toUpper().left(4), QColor(120, 130, 150)));
    // The form names its tab icons by these file names; the pictures inside are PNG.
    put(QStringLiteral("console.icns"), tile(QStringLiteral(">_"), dark, 32));
    put(QStringLiteral("workflow.icns"), folder(false).scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    put(QStringLiteral("system.icns"), tile(QStringLiteral("⚙"), dark, 32));
    const QImage icon = tile(QStringLiteral("Q"), brand, 64);
    put(QStringLiteral("QUORINtools.png"), icon);
    put(QStringLiteral("QUORINtools.ico"), icon, "ICO");
    // The profiler window.
    put(QStringLiteral("Header_QUORINtools_white_30.png"), headerStrip(true));
    put(QStringLiteral("Header_QUORINtools_empty_30.png"), headerStrip(false));
    put(QStringLiteral("Measure_Header_OFF.png"), tile(QStringLiteral("M"), QColor(0, 150, 200), 36));
    put(QStringLiteral("Visualize_Header_OFF.png"), tile(QStringLiteral("V"), QColor(40, 160, 90), 36));
    put(QStringLiteral("BlackGen_BlackStart_Background.png"), curveSketch(90, 90, 0.0, 1.0, 0.0));
    put(QStringLiteral("BlackGen_BlackWidth_Background.png"), curveSketch(90, 90, 0.0, 1.0, 0.0));
    for (int n = 0; n <= 100; n += 5)
        put(QStringLiteral("BlackGen_GCRstrength_%1.png").arg(n), curveSketch(90, 90, 0.1, 1.0, n / 100.0));
    put(QStringLiteral("VividBright.png"), vividSketch());
    put(QStringLiteral("ProfilerSubsetting_ColorGeneration-4C.png"), tile(QStringLiteral("CMYK"), QColor(60, 60, 60), 60));
    put(QStringLiteral("ProfilerSubsetting_Mapping.png"), tile(QStringLiteral("Map"), QColor(150, 60, 170), 60));
    const QString settings = QStringLiteral("System/Templates/Profiler/ProfilerSettings");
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
    for (const auto &status : statuses) {
        for (int size : {48, 64})
            put(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(status.name)).arg(size),
                statusDisc(status.colour, status.mark, size));
    }
    put(QStringLiteral("empty_48.png"), canvas(48, 48));
    put(QStringLiteral("Report_Logo.png"), reportLogo());
    return ok ? 0 : 1;
}
