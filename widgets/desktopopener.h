#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QObject;

// Hands a file or address to the desktop (xdg-open) and judges it by how the opener
// ends, not by its start: xdg-open starts even where it finds no program to show the
// file, and says so only in its exit status. The opener runs in the background; the
// window goes on meanwhile. Once nothing could show the file, the opener's own words (or,
// where it could not start at all, why) go to stderr and to `failed`, as long as
// `context` is still there. The address goes through Qt's desktop services first, so that a handler set
// there for its scheme takes it instead.
void openOnDesktop(const QUrl &url, QObject *context, std::function<void(const QString &why)> failed);

// Tells the person in the window of `context` what could not be shown: on its status
// line where it has one, else in a box beside it that waits for no one.
void sayInWindow(QObject *context, const QString &text);

// Makes openOnDesktop the program's handler of files and web addresses: called once at
// start-up, before any window opens.
void installDesktopOpener();
