// Windows fitted to the screen on a real X server (xcb under Xvfb) with no window
// manager running: the test plays the window manager's part and tells a window's frame
// on the X server itself, as late as a busy window manager may.
#include "../../screencheck.h"
#include "widgets/screenfit.h"

#include <QAbstractNativeEventFilter>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

Q_DECLARE_METATYPE(QMargins)

namespace {

const char kFrameExtents[] = "_NET_FRAME_EXTENTS";

xcb_atom_t frameExtentsAtom(xcb_connection_t *connection)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kFrameExtents - 1, kFrameExtents), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Writes the frame extents a window manager writes around a window (_NET_FRAME_EXTENTS).
void tellFrame(QWidget *window, const QMargins &frame)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QVERIFY(connection && !xcb_connection_has_error(connection));
    const xcb_atom_t atom = frameExtentsAtom(connection);
    QVERIFY(atom != XCB_ATOM_NONE);
    // left, right, top, bottom
    const quint32 extents[4] = {quint32(frame.left()), quint32(frame.right()), quint32(frame.top()),
                                quint32(frame.bottom())};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom, XCB_ATOM_CARDINAL, 32,
                        4, extents);
    // A round trip: the server has written the frame before the test goes on.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// Moves a window on the X server itself, as a request of the window's own lands there.
void moveOnServer(QWidget *window, const QPoint &to)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QVERIFY(connection && !xcb_connection_has_error(connection));
    const quint32 place[2] = {quint32(to.x()), quint32(to.y())};
    xcb_configure_window(connection, xcb_window_t(window->winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// Holds back the X server's word of where a window lies, as if a move the window has
// asked for were still on its way to the server; notes when the window's frame is told.
class PlaceHeldBack : public QAbstractNativeEventFilter
{
public:
    explicit PlaceHeldBack(xcb_window_t window) : m_window(window)
    {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (!xcb_connection_has_error(connection))
            m_frameExtents = frameExtentsAtom(connection);
        xcb_disconnect(connection);
    }
    bool holding = true;
    bool frameTold = false;

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *result) override
    {
        Q_UNUSED(result)
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const int type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window == m_window && change->atom == m_frameExtents)
                frameTold = true;
        }
        return holding && type == XCB_CONFIGURE_NOTIFY
               && reinterpret_cast<const xcb_configure_notify_event_t *>(event)->window == m_window;
    }

private:
    xcb_window_t m_window;
    xcb_atom_t m_frameExtents = XCB_ATOM_NONE;
};

} // namespace

class tst_ScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server");
        fitWindowsToScreen();
    }

    // A window the window manager frames only after it has been shown and placed is
    // brought within the screen's free area with the frame it tells then.
    void frameToldLate_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QMargins>("frame");
        QTest::newRow("title bar above the top") << QPoint(40, 0) << QMargins(4, 40, 4, 4);
        QTest::newRow("bottom border below the bottom") << QPoint(40, 100) << QMargins(4, 30, 4, 60);
        QTest::newRow("side borders off both sides") << QPoint(0, 100) << QMargins(30, 24, 30, 4);
    }
    void frameToldLate()
    {
        QFETCH(QPoint, at);
        QFETCH(QMargins, frame);
        QWidget window;
        window.setWindowTitle(QStringLiteral("late frame"));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        window.resize(free.width() - 40, free.height() - 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        // Placed there before any frame is known: no window manager put one around it.
        window.setGeometry(QRect(at, window.size()));
        QTRY_COMPARE_WITH_TIMEOUT(window.geometry().topLeft(), at, 30000);
        QVERIFY(free.contains(window.geometry()));
        tellFrame(&window, frame);
        QTRY_VERIFY2_WITH_TIMEOUT(free.contains(screencheck::frameOf(&window)),
                                  qPrintable(screencheck::rect(screencheck::frameOf(&window))), 30000);
        QCOMPARE(screencheck::frameOf(&window), window.geometry().marginsAdded(frame));
    }

    // The frame is told while a move the window asked for has not reached the X server:
    // the window is fitted once the move has landed, though Qt, which placed it there
    // already, reports no move then.
    void frameToldBeforeMoveLands()
    {
        const QMargins frame(30, 24, 30, 4);
        QWidget window;
        window.setWindowTitle(QStringLiteral("move under way"));
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        window.resize(free.width() - 40, free.height() - 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
        const QPoint at(0, 100);
        window.setGeometry(QRect(at, window.size()));
        QTRY_COMPARE_WITH_TIMEOUT(window.windowHandle()->geometry().topLeft(), at, 30000);

        PlaceHeldBack held(xcb_window_t(window.winId()));
        qApp->installNativeEventFilter(&held);
        // The server has the window elsewhere while Qt holds it at its new place.
        moveOnServer(&window, at + QPoint(8, 0));
        tellFrame(&window, frame);
        QTRY_VERIFY_WITH_TIMEOUT(held.frameTold, 30000);
        QCoreApplication::sendPostedEvents();
        // Then the move lands.
        held.holding = false;
        moveOnServer(&window, at);
        QTRY_VERIFY2_WITH_TIMEOUT(free.contains(screencheck::frameOf(&window)),
                                  qPrintable(screencheck::rect(screencheck::frameOf(&window))), 30000);
        QCOMPARE(screencheck::frameOf(&window), window.geometry().marginsAdded(frame));
        qApp->removeNativeEventFilter(&held);
    }
};

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
