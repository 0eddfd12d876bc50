#pragma once

class QWidget;
class QMargins;

// Brings a top-level window within the free area of the screen it opens on, with the
// frame the window manager puts around it: a default size made for a larger screen,
// or a geometry saved on another screen, would leave its edges, docks, buttons and
// status line out of view. A minimum size taller or wider than the free area is
// lowered to it; the window's layout then has to give way (scroll areas, splitters).
void fitToScreen(QWidget *window);

// The frame around a shown top-level window (title bar and borders); before the window
// manager has framed it, the room a usual title bar and border take.
QMargins windowFrame(const QWidget *window);

// Fits every window and dialog of the application as it is shown, and again once the
// window manager has put its frame around it. Safe to call more than once.
void fitWindowsToScreen();
