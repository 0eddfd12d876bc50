#pragma once

class QWidget;

// Brings a top-level window within the free area of the screen it opens on: a default
// size made for a larger screen, or a geometry saved on another screen, would leave
// its edges, docks and buttons out of view. The window keeps its minimum size.
void fitToScreen(QWidget *window);
