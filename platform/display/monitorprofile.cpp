/*
 * Finds the colour profile of the monitor that shows a window and opens it with Little CMS. On the
 * xcb platform the window is turned into a screen index, and the X server is asked for that
 * screen's profile bytes over a separate, short-lived connection. Bytes that are missing,
 * unreadable or not for RGB lead to the built-in sRGB profile.
 */
#include "platform/display/monitorprofile.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef QS_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

QByteArray x11ScreenIccProfile(int screenIndex)
{
    QByteArray profile;
#ifdef QS_HAVE_XCB
    if (screenIndex < 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return profile;
    // A connection of our own keeps this away from Qt's private platform interface;
    // it talks to the same display as the application.
    int defaultScreen = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &defaultScreen);
    // xcb_connect gives an object even when connecting fails, so the error has to be asked for,
    // and the failed connection still has to be released.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return profile;
    }
    const xcb_setup_t *setup = xcb_get_setup(connection);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // The roots are a list without an index, so the walk takes defaultScreen steps: none for 0,
    // one for 1. If the list ends early, rem is 0 and the lookup is skipped.
    for (int i = 0; i < defaultScreen && it.rem; ++i)
        xcb_screen_next(&it);
    if (it.rem) {
        const QByteArray atomName = screenIndex == 0 ? QByteArrayLiteral("_ICC_PROFILE")
                                                     : "_ICC_PROFILE_" + QByteArray::number(screenIndex);
        // The 1 asks for an existing atom only: an unknown name gives XCB_ATOM_NONE and is not
        // created on the server.
        xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, quint16(atomName.size()), atomName.constData()), nullptr);
        if (atom && atom->atom != XCB_ATOM_NONE) {
            // Profiles are a few kilobytes to a few megabytes; 16 MB is a generous cap.
            const uint32_t maxLongs = 16u * 1024u * 1024u / 4u;
            // The length is counted in units of four bytes, so the cap is 4194304 units.
            xcb_get_property_reply_t *reply = xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, it.data->root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs),
                nullptr);
            // Profile data is stored as single bytes. A property that is not set has format 0 and
            // fails here as well.
            if (reply && reply->format == 8) {
                const int length = xcb_get_property_value_length(reply);
                // The bytes are copied, because the reply that holds them is freed below.
                if (length > 0)
                    profile = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), length);
            }
            free(reply);
        }
        free(atom);
    }
    xcb_disconnect(connection);
#else
    Q_UNUSED(screenIndex);
#endif
    return profile;
}

cmsHPROFILE openMonitorProfile(const QWindow *window)
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb")) {
        QScreen *screen = window ? window->screen() : nullptr;
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const int index = screen ? QGuiApplication::screens().indexOf(screen) : 0;
        // A screen that is not in the list has index -1 and is treated as the first.
        const QByteArray data = x11ScreenIccProfile(index < 0 ? 0 : index);
        if (!data.isEmpty()) {
            cmsHPROFILE profile = cmsOpenProfileFromMem(data.constData(), cmsUInt32Number(data.size()));
            if (profile) {
                // Only a profile that can take RGB pixels is a monitor profile.
                if (cmsGetColorSpace(profile) == cmsSigRgbData)
                    return profile;
                // A profile that is not returned has to be closed here before falling back to
                // sRGB.
                cmsCloseProfile(profile);
            }
        }
    }
    return cmsCreate_sRGBProfile();
}
