#pragma once

#include "widgets/smallwidgets.h"

#include <QPersistentModelIndex>
#include <QSet>
#include <QString>
#include <QStringList>

class QLabel;

// Shows a name (a file name beside controls that must stay whole) in a label whose room
// may be narrower than the name: the name is shortened in its middle with "…" to the
// label's width and shown whole in the label's tool tip. The label no longer asks its
// layout for the name's full width. A hidden label keeps the name whole until shown.
// Given the names it must read apart from (the other files of its folder), it is
// shortened as the data list shortens it (shortenApart): the words that tell it apart
// stay.
void showElidedName(QLabel *label, const QString &name, const QStringList &others = {});

class QComboBox;

// A box of names (settings, criteria lists, reference files, filters) that a narrow
// place (a dock) shortens: a name longer than the box is drawn shortened as the data
// list shortens its names (shortenApart), keeping the words that tell it apart from the
// box's other entries, never cut mid-letter; its list opens as wide as its widest entry
// (within the screen), and the tool tip holds the current name whole, however it was
// chosen, with its signals blocked or not.
void keepWholeNameInTip(QComboBox *box);

class QFontMetrics;

// A name among the others of one list (the files of one folder) shortened to `room`
// pixels. Names of one chart differ in their middle as often as at their ends
// ("IT8.7-4_QUORIN-3_A4_00001.qn2", "IT8.7-4_QUORIN-6_A4_00001.qn2"): the words a name
// shares with the others give way to "…" first, the words that tell it apart stay.
// Every name keeps its last word (its number and suffix) while the room lets it.
// Narrower than the words it cannot give up, each of them keeps its letters from the
// first that differs on ("…3…1.qn2"): the name still reads apart.
QString shortenApart(const QString &name, const QStringList &others, const QFontMetrics &metrics, int room);
// The shortest form shortenApart gives the name in whole words: the words that tell it
// apart and, `withNumber`, its last word, the rest left out ("…QUORIN-6…00001.qn2").
QString leastApart(const QString &name, const QStringList &others, bool withNumber = true);

class QTreeView;

// The width a tree's viewport needs so that every name it shows (in its expanded
// folders) has the room for its shortest form in whole words (with or without the
// names' numbers), indentation and icon included.
int apartNamesWidth(const QTreeView *tree, bool withNumbers = true);

// Draws the names of a file tree at one row height, each shortened so that it reads
// apart from the names shown beside it in its folder; a shortened name is whole in the
// entry's tool tip.
class ApartNamesDelegate : public CRowHeightCustom
{
public:
    explicit ApartNamesDelegate(QSize rowSize);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private:
    mutable QPersistentModelIndex painting;
    mutable QSet<QPersistentModelIndex> shortened;
};

namespace QtCharts {
class QChart;
}

// A chart's legend whose names do not all fit its width (the spectral curves of many
// conditions: "F10", "F11", "UserIlluminant2" …) shows each shortened as the data list
// shortens its names, keeping what tells it apart from the others ("…t2" beside "…t3")
// rather than their common start; again whenever the legend is laid out anew. Call it
// after the chart's series are made.
void keepLegendNamesApart(QtCharts::QChart *chart);
