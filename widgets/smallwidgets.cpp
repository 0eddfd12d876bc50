/*
 * Gives labels a click signal and an open or closed picture, lets a completer work on the last
 * entry of a comma-separated list, and sets item sizes and icon positions in views. The
 * completer's two overrides work as a pair: splitPath picks out the entry to match, and
 * pathFromIndex puts the chosen entry back behind those already typed.
 */
#include "widgets/smallwidgets.h"

#include "core/cmodel.h"

#include <QLineEdit>
#include <QPixmap>

CLabelCustom::CLabelCustom(QWidget *parent) : QLabel(parent) {}
CLabelCustom::~CLabelCustom() = default;

void CLabelCustom::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    emit clicked();
}

CLabelHideSetting::CLabelHideSetting(CModel *model, QLabel *label, QObject *parent)
    : QObject(parent), model(model), label(label)
{
}

void CLabelHideSetting::LabelClicked(bool checked)
{
    label->setPixmap(QPixmap(model->resourcesPath + (checked ? QStringLiteral("/Closed.png") : QStringLiteral("/Open.png"))));
}

CAutoCompleterCustom::CAutoCompleterCustom(const QStringList &list, QObject *parent) : QCompleter(list, parent)
{
    setCaseSensitivity(Qt::CaseInsensitive);
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    setMaxVisibleItems(15);
}

CAutoCompleterCustom::~CAutoCompleterCustom() = default;

QStringList CAutoCompleterCustom::splitPath(const QString &path) const
{
    // Without a comma lastIndexOf gives -1, so the search starts at 0; for "red, bl" the comma and
    // the space are passed and only "bl" is matched.
    int i = path.lastIndexOf(QLatin1Char(',')) + 1;
    while (i < path.size() && path.at(i) == QLatin1Char(' '))
        ++i;
    return {path.mid(i)};
}

QString CAutoCompleterCustom::pathFromIndex(const QModelIndex &index) const
{
    QString chosen = QCompleter::pathFromIndex(index);
    auto *edit = qobject_cast<QLineEdit *>(widget());
    const QString typed = edit ? edit->text() : QString();
    // The earlier entries are kept: "red, bl" with "blue" chosen becomes "red, blue".
    if (typed.contains(QLatin1Char(',')))
        chosen = typed.left(typed.lastIndexOf(QLatin1Char(','))) + QStringLiteral(", ") + chosen;
    return chosen;
}

CRowHeightCustom::CRowHeightCustom(QSize rowSize) : rowSize(rowSize) {}
CRowHeightCustom::~CRowHeightCustom() = default;

QSize CRowHeightCustom::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return rowSize;
}

ListViewDelegateAlign::ListViewDelegateAlign() = default;
ListViewDelegateAlign::~ListViewDelegateAlign() = default;

void ListViewDelegateAlign::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->decorationPosition = QStyleOptionViewItem::Top;
}
