#include "widgets/screenfit.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#ifdef QS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

// The frame around a shown window as the window system reports it; null while the
// window manager has not framed it yet (or Qt still holds an older geometry).
QMargins reportedFrame(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                           frame.bottom() - inner.bottom());
    if (margins.top() <= 0 || margins.left() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

// Platforms that show windows without a window manager's frame (tests, remote
// rendering): there a window's geometry is all it takes.
bool framedByWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

#ifdef QS_HAVE_XCB
// The X server the application shows its windows on, asked on a connection of its own:
// what the window manager writes there is read as it is now, not as Qt last saw it.
xcb_connection_t *xServer()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    static xcb_connection_t *const connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection))
        return nullptr;
    return connection;
}

xcb_atom_t frameExtentsAtom()
{
    xcb_connection_t *connection = xServer();
    if (!connection)
        return XCB_ATOM_NONE;
    static const xcb_atom_t atom = [connection] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply
            = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }();
    return atom;
}
#endif

// The frame the window manager says it drew around a window (_NET_FRAME_EXTENTS on the
// X server). Qt keeps the frame it measured first, and on a busy machine that may be
// one the window manager was still building; false where nothing is told.
bool toldFrame(const QWidget *window, QMargins *margins)
{
#ifdef QS_HAVE_XCB
    const WId id = window->internalWinId();
    const xcb_atom_t extents = frameExtentsAtom();
    if (!id || extents == XCB_ATOM_NONE)
        return false;
    xcb_connection_t *connection = xServer();
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(id), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    bool told = false;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply));
        // left, right, top, bottom
        *margins = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        told = true;
    }
    std::free(reply);
    return told;
#else
    Q_UNUSED(window)
    Q_UNUSED(margins)
    return false;
#endif
}

// Whether Qt's geometry of a window is the one the X server holds now; false while a
// move or resize is still on its way to Qt (it then comes as a Move or Resize event).
// True where there is no X server to ask.
bool geometryCurrent(const QWidget *window)
{
#ifdef QS_HAVE_XCB
    xcb_connection_t *connection = xServer();
    const WId id = window->internalWinId();
    if (!connection || !id)
        return true;
    const auto xid = xcb_window_t(id);
    xcb_get_geometry_reply_t *geometry
        = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, xid), nullptr);
    if (!geometry)
        return true;
    const xcb_window_t root = geometry->root;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    xcb_translate_coordinates_reply_t *place
        = xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, xid, root, 0, 0), nullptr);
    if (!place)
        return true;
    const QPoint at(place->dst_x, place->dst_y);
    std::free(place);
    // Qt's window geometry is in device independent pixels.
    const qreal ratio = window->devicePixelRatioF();
    const QRect held(QPointF(at / ratio).toPoint(), QSizeF(QSizeF(size) / ratio).toSize());
    return held == window->geometry();
#else
    Q_UNUSED(window)
    return true;
#endif
}

bool isFramedWindow(const QWidget *widget)
{
    // A floating dock draws its own title bar.
    if (!widget->isWindow() || widget->windowFlags().testFlag(Qt::FramelessWindowHint)
        || qobject_cast<const QDockWidget *>(widget))
        return false;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet;
}

const char kFramePending[] = "qs_screenFitFramePending";
const char kFitsLeft[] = "qs_screenFitFitsLeft";

// How often a window is fitted again while the window manager settles its frame: one
// that keeps a window where it is does not make the fit ask again and again.
constexpr int kFitsWhileFraming = 4;

bool fitsScreen(const QWidget *window, const QMargins &frame)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return !screen || screen->availableGeometry().contains(window->geometry().marginsAdded(frame));
}

// Fits each window as it is shown, with the frame guessed; once the window manager has
// framed it (a move or resize of the window tells, or the frame it writes on the X
// server) it is fitted again with the real one, until it lies within the screen.
class ScreenFitter : public QObject, public QAbstractNativeEventFilter
{
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override
    {
        Q_UNUSED(result)
#ifdef QS_HAVE_XCB
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f;
        if (type == XCB_CONFIGURE_NOTIFY) {
            // A move or resize has landed on the X server. Where the window asked for
            // it itself, Qt has placed the window already and reports nothing more, so
            // a window waiting for its frame to be fitted is judged again here.
            const auto *moved = static_cast<const xcb_configure_notify_event_t *>(message);
            QWidget *window = QWidget::find(WId(moved->window));
            if (window && isFramedWindow(window) && window->isVisible() && window->property(kFramePending).toBool())
                settleLater(window);
            return false;
        }
        if (type != XCB_PROPERTY_NOTIFY)
            return false;
        const auto *change = static_cast<const xcb_property_notify_event_t *>(message);
        if (change->atom != frameExtentsAtom())
            return false;
        // The window manager framed the window anew: the fit is due again.
        QWidget *window = QWidget::find(WId(change->window));
        if (window && isFramedWindow(window) && window->isVisible()) {
            arm(window);
            settleLater(window);
        }
#else
        Q_UNUSED(eventType)
        Q_UNUSED(message)
#endif
        return false;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize && type != QEvent::WindowActivate)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (!isFramedWindow(window))
            return false;
        if (type == QEvent::Show) {
            fitToScreen(window);
            arm(window);
            return false;
        }
        if (window->property(kFramePending).toBool() && window->isVisible())
            settleLater(window);
        return false;
    }

private:
    static void arm(QWidget *window)
    {
        window->setProperty(kFramePending, true);
        window->setProperty(kFitsLeft, kFitsWhileFraming);
    }

    // Not from within the window's own move or resize.
    void settleLater(QWidget *window)
    {
        QPointer<QWidget> guarded(window);
        QMetaObject::invokeMethod(
            this,
            [guarded] {
                if (guarded)
                    settle(guarded);
            },
            Qt::QueuedConnection);
    }

    static void settle(QWidget *window)
    {
        if (!window->property(kFramePending).toBool() || !window->isVisible())
            return;
        QMargins frame;
        if (!toldFrame(window, &frame)) {
            // Nothing told on the X server: the frame Qt measured is fitted to, once.
            if (reportedFrame(window).isNull())
                return; // not framed yet
            window->setProperty(kFramePending, false);
            fitToScreen(window);
            return;
        }
        // A move or resize still on its way, to Qt or to the X server, is judged when
        // it arrives: Qt's Move or Resize event, or the server's word that it landed.
        if (!geometryCurrent(window))
            return;
        if ((window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) || fitsScreen(window, frame)) {
            window->setProperty(kFramePending, false);
            return;
        }
        const int left = window->property(kFitsLeft).toInt();
        window->setProperty(kFitsLeft, left - 1);
        if (left <= 1)
            window->setProperty(kFramePending, false);
        if (left > 0)
            fitToScreen(window);
    }
};

} // namespace

QMargins windowFrame(const QWidget *window)
{
    if (!window || !framedByWindowManager() || !isFramedWindow(window))
        return {};
    if (window->isVisible()) {
        QMargins margins;
        if (toldFrame(window, &margins))
            return margins;
        margins = reportedFrame(window);
        if (!margins.isNull())
            return margins;
    }
    // A title bar holds a line of its font with some padding; borders are thin.
    const int title = QFontMetrics(QApplication::font()).height() + 12;
    return QMargins(2, qMax(24, title), 2, 6);
}

void fitToScreen(QWidget *window)
{
    if (!window)
        return;
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    if (free.isEmpty())
        return;
    const QMargins frame = windowFrame(window);
    const QSize room = (free.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
                           .expandedTo(QSize(1, 1));
    // A form made for a larger screen gives way rather than push its frame, its
    // buttons or its status line off this one.
    if (framedByWindowManager() && (window->minimumWidth() > room.width() || window->minimumHeight() > room.height()))
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return; // the window manager fits those itself
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // The position of a window is that of its frame. Once the window is on the screen,
    // its frame lies around its own geometry: Qt's idea of the frame may still be one
    // the window manager has since changed, so the window is moved by the distance its
    // frame has to go.
    const QPoint frameAt = window->testAttribute(Qt::WA_WState_Created)
                               ? window->geometry().topLeft() - QPoint(frame.left(), frame.top())
                               : window->pos();
    const int outerWidth = size.width() + frame.left() + frame.right();
    const int outerHeight = size.height() + frame.top() + frame.bottom();
    const int x = qBound(free.left(), frameAt.x(), qMax(free.left(), free.right() + 1 - outerWidth));
    const int y = qBound(free.top(), frameAt.y(), qMax(free.top(), free.bottom() + 1 - outerHeight));
    const QPoint shift = QPoint(x, y) - frameAt;
    if (!shift.isNull())
        window->move(window->pos() + shift);
}

void fitWindowsToScreen()
{
    auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!application || !framedByWindowManager())
        return;
    const QString name = QStringLiteral("qs_screenFitter");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *fitter = new ScreenFitter(application);
    fitter->setObjectName(name);
    application->installEventFilter(fitter);
    application->installNativeEventFilter(fitter);
}
