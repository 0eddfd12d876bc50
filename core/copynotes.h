#pragma once

#include <QString>
#include <QVector>

// What a profile build or a merge of measurement files made of one copy of a patch
// printed more than once. The profiler reads it from the library as values; each
// window that reports a build words it in the language shown.
struct CopyNote
{
    enum Kind {
        SetAside,          // judged misread by the other copies or by the neighbours
        KeptUndecided,     // averaged in although it moves its patch: nothing tells which copy is right
        KeptWithinSpread,  // averaged in although it moves its patch: the copies lie within the file's usual spread
    };
    Kind kind = SetAside;
    int row = 0;  // 1-based
    QString id;   // the patch's id or name; empty where the file gives none
    QString device;
    double lab[3] = {0, 0, 0};
    // Set aside: the copy used. Kept: the copy it is averaged with; row 0 where there
    // are several others, and otherLab their middle.
    int otherRow = 0;
    QString otherId;
    int others = 0;
    double otherLab[3] = {0, 0, 0};
    bool byNeighbours = false;
    int copies = 0;
    double deltaE00 = 0.0;  // how far the copy moves (set aside: would move) its patch's mean
};
using CopyNotes = QVector<CopyNote>;

// One line per note in the language shown (the copies set aside, then the copies kept),
// or one line for each kind where more than four copies are named.
QString copyNotesText(const CopyNotes &notes);
