#pragma once

// Texts of the data window's list view that do not need the window: the patch-group
// words of a patch and the cell texts of copied rows.

#include <QString>
#include <QVariant>

namespace ListViewText {

// The attribute words of one patch from its device values (0-255 for 3 channels,
// 0-100 for 4): "So_R, Gamut", "Wt_R, Gamut", "Grey-3c" ...; "N" for no word and for
// every other channel count.
QString patchGroups(const float *values, int channelCount);

// A cell as copied: the framework's text of the display value (doubles as the
// shortest text that reads back the same), with TAB, CR and LF turned into a blank so
// that a name from an imported chart cannot break the row or column layout.
QString cellText(const QVariant &display);

// A cell as written into an exported file: a text that is not a number and starts
// with = + - @ gets a leading ' so that a spreadsheet does not run it as a formula.
QString fileCellText(const QVariant &display);

// A chosen export name completed with ".csv" (FileNames::withExtension).
QString csvFileName(const QString &chosen);

} // namespace ListViewText
