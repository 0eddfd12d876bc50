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
