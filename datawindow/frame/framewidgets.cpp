#include "datawindow/frame/framewidgets.h"

QString DecimalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool ok = false;
    const float number = value.toFloat(&ok);
    if (!ok)
        return QStyledItemDelegate::displayText(value, locale);
    // A point whatever the interface language: the list's other columns and its
    // copies and exports show their numbers that way, and one table holds one rule.
    return QString::number(double(number), format, precision);
}
