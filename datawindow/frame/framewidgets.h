#pragma once

// Small widgets of the data window's frame. The suite's shared widgets live with the
// application's widget library, which stands beside this one in the library order;
// the frame keeps these equivalents of its own until the shared ones move below it.

#include <QLabel>
#include <QSize>
#include <QStyledItemDelegate>

// A label that reports a left press as clicked() (the page arrows).
class CQSClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CQSClickableLabel(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Gives every row of a view the same size hint (the data list: 30 x 30).
class CQSRowHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    CQSRowHeightDelegate(QSize rowSize, QObject *parent) : QStyledItemDelegate(parent), rowSize(rowSize) {}
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize rowSize;
};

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
