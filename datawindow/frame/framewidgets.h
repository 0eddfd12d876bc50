#pragma once

// List delegates of the data window. The suite's shared labels and row delegates come
// from the shared widget library (widgets).

#include "widgets/smallwidgets.h"

#include <QStyledItemDelegate>

// Number display of list columns: a format character and a precision.
class DecimalDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    DecimalDelegate(char format, int precision, QObject *parent)
        : QStyledItemDelegate(parent), format(format), precision(precision)
    {
    }
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    char format;
    int precision;
};

// Read-only list columns.
class NoEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return nullptr;
    }
};

// Editable list columns.
class EditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

class QDockWidget;
class QLabel;
class QToolButton;

// A dock title that wraps onto a second line where a plain title would cut a long
// name ("QUORIN-6 (TZ-6) (USB, Serial #600…"), with the float and close buttons of a
// plain title. Dragging and double-clicking the text move and float the dock as usual.
// A dock of fixed height grows by the lines the title gains, so its contents keep
// their room.
class DockTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit DockTitleBar(QDockWidget *dock);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    int heightFor(int width) const;
    QDockWidget *dock;
    QLabel *label;
    QToolButton *floatButton;
    QToolButton *closeButton;
    int shownHeight = 0;
};

// The form's own least width of the data list's dock (a dynamic property of the dock):
// the dock grows from it as its names need.
constexpr const char *kFormWidth = "formWidth";
