// Draws the configuration tool's window icon (QN_CT3.ico): an instrument's
// measuring aperture over a spectrum, with a wireless arc, in 16 to 256 pixels.
// The .ico holds PNG images, which every current reader of the format accepts.

#include <QBuffer>
#include <QByteArray>
#include <QConicalGradient>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

#include <cstdio>

namespace {

// Shapes are placed on a 256-unit square and the painter's scale fits them to the wanted size: at
// 16 pixels the factor is 0.0625, so the 12-unit arc pen comes out 0.75 pixels wide.
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the corners outside the rounded body are not
    // painted over.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QLinearGradient body(0, 0, 0, 256);
    body.setColorAt(0, QColor(0x24, 0x3b, 0x6b));
    body.setColorAt(1, QColor(0x10, 0x1c, 0x38));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);

    // The spectrum the instrument reads, as a band across the lower part.
    QLinearGradient spectrum(40, 0, 216, 0);
    const QColor colours[] = {QColor(0x6a, 0x2c, 0xc8), QColor(0x22, 0x55, 0xe8), QColor(0x1c, 0xb8, 0xd8),
                              QColor(0x2c, 0xc0, 0x4a), QColor(0xf0, 0xe0, 0x30), QColor(0xf0, 0x8a, 0x20),
                              QColor(0xe0, 0x2a, 0x2a)};
    // Dividing by 6 puts the seventh colour exactly at 1.0, the end of the band.
    for (int i = 0; i < 7; ++i)
        spectrum.setColorAt(i / 6.0, colours[i]);
    p.setBrush(spectrum);
    p.drawRoundedRect(QRectF(40, 186, 176, 26), 10, 10);

    // The measuring aperture.
    p.setBrush(QColor(0xf4, 0xf6, 0xfa));
    // Three discs share one centre, each covering the middle of the one before: radii 62, 42 and
    // 26 leave a light ring 20 units wide and a dark one of 16.
    p.drawEllipse(QPointF(128, 112), 62, 62);
    p.setBrush(QColor(0x10, 0x1c, 0x38));
    p.drawEllipse(QPointF(128, 112), 42, 42);
    QConicalGradient lens(128, 112, 90);
    // Dividing by 7 keeps 1.0 free for the first colour again, so the sweep closes without a seam.
    for (int i = 0; i < 7; ++i)
        lens.setColorAt(i / 7.0, colours[i]);
    lens.setColorAt(1.0, colours[0]);
    p.setBrush(lens);
    p.drawEllipse(QPointF(128, 112), 26, 26);

    // The wireless arcs of the network settings.
    QPen arc(QColor(0xf4, 0xf6, 0xfa), 12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(arc);
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper right quarter.
    p.drawArc(QRectF(170, 22, 60, 60), 0 * 16, 90 * 16);
    p.drawArc(QRectF(184, 36, 32, 32), 0 * 16, 90 * 16);
    p.end();
    return image;
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Low byte first on any host, as the format wants: 256 goes out as 00 01.
void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeconfigtoolicon <output.ico>\n");
        return 2;
    }
    const int sizes[] = {16, 24, 32, 48, 64, 256};
    const int count = int(sizeof sizes / sizeof sizes[0]);
    QList<QByteArray> images;
    for (int s : sizes)
        images.append(png(drawIcon(s)));

    QByteArray ico;
    put16(ico, 0); // reserved
    put16(ico, 1); // icon
    put16(ico, quint16(count));
    // Image data begins after the 6-byte header and a 16-byte entry per image: 6 + 16 * 6 = 102
    // for six sizes.
    quint32 offset = 6 + 16 * quint32(count);
    for (int i = 0; i < count; ++i) {
        const int s = sizes[i];
        // One byte cannot hold 256, so the format writes that size as 0.
        ico.append(char(s >= 256 ? 0 : s));
        ico.append(char(s >= 256 ? 0 : s));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(ico, 1);  // planes
        put16(ico, 32); // bits per pixel
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += quint32(images[i].size());
    }
    // Same order as the entries, whose offsets were added up on that basis.
    for (const QByteArray &image : images)
        ico.append(image);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
