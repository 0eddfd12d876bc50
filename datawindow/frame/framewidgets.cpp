#include "datawindow/frame/framewidgets.h"

QString DecimalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return QStyledItemDelegate::displayText(value, locale);
    return locale.toString(number, format, precision);
}
