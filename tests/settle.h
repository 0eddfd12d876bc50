#pragma once
// Lets widgets carry out what a change set off (the layouts, resizes and repaints it
// posted) before a test looks at them or takes their picture. It waits on no clock:
// on a loaded machine a fixed pause is either too short or time lost.
#include <QCoreApplication>

inline void settlePostedEvents()
{
    // A round's events may post further ones (a layout resizes a child, which lays
    // itself out again); twenty rounds are far more than any window here needs.
    for (int round = 0; round < 20; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
