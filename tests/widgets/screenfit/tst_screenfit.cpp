// Windows fitted to the screen on a real X server (xcb under Xvfb) with no window
// manager running: the test plays the window manager's part and tells a window's frame
// on the X server itself, as late as a busy window manager may.
#include "../../screencheck.h"
#include "widgets/screenfit.h"

#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>

Q_DECLARE_METATYPE(QMargins)

namespace {

// Writes the frame extents a window manager writes around a window (_NET_FRAME_EXTENTS).
void tellFrame(QWidget *window, const QMargins &frame)
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    QVERIFY(connection && !xcb_connection_has_error(connection));
    const char name[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    QVERIFY(atom);
    // left, right, top, bottom
    const quint32 extents[4] = {quint32(frame.left()), quint32(frame.right()), quint32(frame.top()),
                                quint32(frame.bottom())};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window->winId()), atom->atom,
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    std::free(atom);
    // A round trip: the server has written the frame before the test goes on.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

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
};

QTEST_MAIN(tst_ScreenFit)
#include "tst_screenfit.moc"
