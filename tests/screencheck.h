#pragma once
// For the tests that show windows on a real X server under a window manager (openbox in
// the Xvfb, see tests/underwm.sh): what a person at the smallest screen cannot reach.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDockWidget>
#include <QPushButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#ifdef QS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace screencheck {

// The frame the window manager says it drew around a window (_NET_FRAME_EXTENTS),
// read from the X server each time. Qt keeps the frame it measured first, and on a
// loaded machine that may be one the window manager was still building.
inline bool toldFrame(QWidget *top, QMargins *margins)
{
#ifdef QS_HAVE_XCB
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection))
        return false;
    static const xcb_atom_t extents = [] {
        const char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }();
    if (extents == XCB_ATOM_NONE)
        return false;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, xcb_window_t(top->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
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
    Q_UNUSED(top)
    Q_UNUSED(margins)
    return false;
#endif
}

// The window with its frame as the window manager tells it; Qt's own idea of it where
// the window manager tells nothing.
inline QRect frameOf(QWidget *top)
{
    QMargins margins;
    if (toldFrame(top, &margins))
        return top->geometry().marginsAdded(margins);
    return top->frameGeometry();
}

inline QString describe(const QWidget *widget)
{
    const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                         : widget->objectName();
    return widget->windowTitle().isEmpty() ? name : name + QStringLiteral(" \"") + widget->windowTitle() + QLatin1Char('"');
}

inline QString rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// True once a window manager frames a window: the frames the checks measure are then
// the ones a person sees.
inline bool waitForWindowManager()
{
    QWidget probe;
    probe.setWindowTitle(QStringLiteral("probe"));
    probe.resize(200, 100);
    probe.show();
    if (!QTest::qWaitForWindowExposed(&probe, 60000))
        return false;
    return QTest::qWaitFor([&] { return frameOf(&probe) != probe.geometry(); }, 60000);
}

// The shown windows and dialogs whose frame (title bar included) reaches beyond the
// screen's free area, and the status lines and bottom buttons that lie outside it.
inline QStringList beyondScreen()
{
    QStringList faults;
    // The window manager frames a window shortly after it maps it.
    QCoreApplication::processEvents();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || !(top->windowType() == Qt::Window || top->windowType() == Qt::Dialog))
            continue;
        QScreen *screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
        const QRect free = screen->availableGeometry();
        // A floating dock draws its own title bar.
        const bool frameless = top->windowFlags().testFlag(Qt::FramelessWindowHint) || qobject_cast<QDockWidget *>(top);
        // Now and then a loaded Xvfb leaves openbox's frame extents untold; the window
        // is then judged by its own geometry, which must fit all the same.
        if (!frameless && !QTest::qWaitFor([&] { return frameOf(top) != top->geometry(); }, 30000))
            qWarning("%s: no window manager frame told (flags %x, %dx%d)", qPrintable(describe(top)),
                     unsigned(top->windowFlags()), top->width(), top->height());
        // The window is fitted again once the window manager has told its frame: that
        // move (and a maximised window's new frame) is waited for, on a busy machine too.
        // Judged below whether it came or not.
        const bool fitted = QTest::qWaitFor([&] { return free.contains(frameOf(top)); }, 30000);
        Q_UNUSED(fitted)
        const QRect frame = frameOf(top);
        if (!free.contains(frame))
            faults << describe(top) + QStringLiteral(": frame %1 reaches beyond the screen's free area %2")
                                          .arg(rect(frame), rect(free));
        // A status line or button below the window's own bottom edge is cut off.
        const QRect inner(QPoint(0, 0), top->size());
        if (auto *main = qobject_cast<QMainWindow *>(top)) {
            QStatusBar *bar = main->findChild<QStatusBar *>();
            if (bar && bar->isVisible() && !inner.contains(QRect(bar->mapTo(top, QPoint(0, 0)), bar->size())))
                faults << describe(top) + QStringLiteral(": its status line lies outside the window");
        }
        for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(top) || button->window() != top || !qobject_cast<QPushButton *>(button))
                continue;
            // One inside a scrolling page is reached by scrolling.
            bool scrolls = false;
            for (QWidget *up = button->parentWidget(); up && up != top && !scrolls; up = up->parentWidget())
                scrolls = qobject_cast<QAbstractScrollArea *>(up) != nullptr;
            if (scrolls)
                continue;
            const QRect where(button->mapTo(top, QPoint(0, 0)), button->size());
            if (!inner.contains(where))
                faults << describe(top) + QStringLiteral(": button \"%1\" lies outside the window at %2")
                                              .arg(button->text(), rect(where));
        }
    }
    return faults;
}

} // namespace screencheck
