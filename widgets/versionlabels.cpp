/*
 * Builds three text labels as children of the given widget, which owns and deletes them.
 * addVersionLabels works out one font scale from the widget's resolution and hands placeLabel a
 * font, a fixed rectangle and a colour for each label.
 */
#include "widgets/versionlabels.h"

#include "core/qsversion.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QString>

QString versionText()
{
    return QStringLiteral("Ver. ") + suiteVersionText();
}

static QLabel *placeLabel(QWidget *widget, const QString &objectName, const QString &text, const QRect &rect,
                          const QFont &font, const QString &style)
{
    auto *label = new QLabel(text, widget);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setGeometry(rect);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TranslucentBackground);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    label->show();
    return label;
}

void addVersionLabels(QWidget *widget)
{
    const int dpi = qMax(widget->logicalDpiX(), widget->logicalDpiY());
    // At 96 dpi the scale is 1, at 192 dpi it is 0.5: an 11 point font becomes 5.5 points and
    // keeps its pixel size, as the fixed rectangles need.
    const double scale = dpi > 0 ? 96.0 / dpi : 1.0;
    auto font = [scale](const QString &family, double points) {
        QFont f(family);
        f.setPointSizeF(qMax(1.0, points * scale));
        return f;
    };
    placeLabel(widget, QStringLiteral("versionLabel"), versionText(), QRect(40, 300, 300, 24),
               font(QStringLiteral("Arial"), 11), QStringLiteral("color: #505050;"));
    placeLabel(widget, QStringLiteral("noticeLabel"),
               QCoreApplication::translate("CQSVersion", "Color management for print production."),
               QRect(40, 330, 660, 22), font(QStringLiteral("Segoe UI"), 9), QStringLiteral("color: #505050;"));
    placeLabel(widget, QStringLiteral("legalLabel"),
               QCoreApplication::translate("CQSVersion",
                                           "Warning: this program is protected by copyright law. Copying or "
                                           "distributing it, or any part of it, without permission is prohibited."),
               QRect(40, 360, 660, 44), font(QStringLiteral("Segoe UI"), 8), QStringLiteral("color: #808080;"));
}
