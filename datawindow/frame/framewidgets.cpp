#include "datawindow/frame/framewidgets.h"

#include <QMouseEvent>

void CQSClickableLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(event);
}

QSize CQSRowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    return QSize(qMax(base.width(), rowSize.width()), rowSize.height());
}

QString DecimalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return QStyledItemDelegate::displayText(value, locale);
    return locale.toString(number, format, precision);
}
