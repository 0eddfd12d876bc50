#pragma once

#include <QByteArray>

#include <lcms2.h>

class QWindow;

// The ICC profile that the X server publishes for a screen: the root-window property
// _ICC_PROFILE for the first screen, _ICC_PROFILE_<n> for screen n (the X colour
// management convention). Empty when the program does not run on X11, the property
// is not set, or the build has no X11 support.
QByteArray x11ScreenIccProfile(int screenIndex);

// An open Little CMS profile for the monitor that shows the window (the primary
// screen when the window is null or not shown): the screen's X11 profile when there
// is a valid one, otherwise the built-in sRGB profile. The offscreen and minimal
// platforms always get sRGB. The caller closes the profile.
cmsHPROFILE openMonitorProfile(const QWindow *window);
