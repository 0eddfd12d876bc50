#pragma once

class QScrollArea;

// A page that scrolls up and down only: its content keeps the scroll area's width (the
// layout gives way as it would on an unscrolled page) while a content taller than the
// area scrolls, so that a table below folded-out controls keeps its rows.
void scrollVerticallyOnly(QScrollArea *area);
