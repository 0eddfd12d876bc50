#pragma once

#include <QString>

class QLabel;

// Shows a name (a file name beside controls that must stay whole) in a label whose room
// may be narrower than the name: the name is shortened in its middle with "…" to the
// label's width and shown whole in the label's tool tip. The label no longer asks its
// layout for the name's full width. A hidden label keeps the name whole until shown.
void showElidedName(QLabel *label, const QString &name);

class QComboBox;

// A box of names (settings, criteria lists, reference files) that a narrow place (a
// dock) shortens: a name longer than the box is drawn with its middle left out ("…"),
// never cut mid-letter, and the tool tip holds the current name whole, however it was
// chosen, with its signals blocked or not.
void keepWholeNameInTip(QComboBox *box);
