#pragma once
// What a widget draws as text, as a person reads it: a paint device whose engine keeps
// the texts it is given (and the colour of each) instead of drawing them. A box or
// status line that draws a text longer than its room cuts it at its edge.
#include <QColor>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <climits>

namespace drawntext {

class TextRecorder : public QPaintDevice
{
public:
    explicit TextRecorder(const QSize &size) : size(size) {}
    QPaintEngine *paintEngine() const override { return &engine; }
    QStringList texts() const { return engine.texts; }
    // The colour each text was drawn in, by text.
    QHash<QString, QColor> colours() const { return engine.colours; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return size.width();
        case PdmHeight: return size.height();
        case PdmWidthMM: return size.width() * 254 / 960;
        case PdmHeightMM: return size.height() * 254 / 960;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        // The screen's resolution, so that fonts are measured as on the screen.
        case PdmDpiX: case PdmPhysicalDpiX: return QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        case PdmDpiY: case PdmPhysicalDpiY: return QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & QPaintEngine::DirtyPen)
                pen = state.pen().color();
        }
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &, const QTextItem &item) override
        {
            texts << item.text();
            colours.insert(item.text(), pen);
        }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
        QHash<QString, QColor> colours;
        QColor pen;
    };
    QSize size;
    mutable Engine engine;
};

// The texts `widget` draws, in the order drawn.
inline QStringList drawnTexts(QWidget *widget)
{
    TextRecorder recorder(widget->size());
    widget->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    return recorder.texts();
}

} // namespace drawntext
