/*
 * Formats numeric cells and provides a dock title bar whose title wraps instead of being cut off.
 * The bar keeps the height it last settled on and reports it in its size hints. Changes of width,
 * title or dock features lead to a new measurement, and a different result is passed on to the
 * layout, and to the dock itself when its height is fixed.
 */
#include "datawindow/frame/framewidgets.h"

#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

QString DecimalDelegate::displayText(const QVariant &value, const QLocale &locale) const
{
    bool ok = false;
    // Text that is no number, and an empty value, leave ok false and keep the default display.
    // With format 'f' and precision 2, 3.14159 shows as 3.14.
    const float number = value.toFloat(&ok);
    if (!ok)
        return QStyledItemDelegate::displayText(value, locale);
    // A point whatever the interface language: the list's other columns and its
    // copies and exports show their numbers that way, and one table holds one rule.
    return QString::number(double(number), format, precision);
}

DockTitleBar::DockTitleBar(QDockWidget *dock) : QWidget(dock), dock(dock)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 2, 2);
    row->setSpacing(2);
    label = new QLabel(dock->windowTitle(), this);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    // Ignoring the text's own width lets the dock become narrower than its title; the label then
    // wraps.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 1);
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    auto makeButton = [this, row, icon](QStyle::StandardPixmap pixmap, const char *name) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(style()->standardIcon(pixmap, nullptr, this));
        // A small icon of 16 pixels gives a 12 pixel picture in a button 16 pixels square.
        button->setIconSize(QSize(icon * 3 / 4, icon * 3 / 4));
        button->setFixedSize(button->iconSize() + QSize(4, 4));
        row->addWidget(button, 0, Qt::AlignTop);
        return button;
    };
    floatButton = makeButton(QStyle::SP_TitleBarNormalButton, "dockFloatButton");
    closeButton = makeButton(QStyle::SP_TitleBarCloseButton, "dockCloseButton");
    connect(floatButton, &QToolButton::clicked, dock, [dock] { dock->setFloating(!dock->isFloating()); });
    connect(closeButton, &QToolButton::clicked, dock, &QDockWidget::close);
    connect(dock, &QDockWidget::windowTitleChanged, this, [this](const QString &title) {
        label->setText(title);
        follow();
    });
    auto showButtons = [this](QDockWidget::DockWidgetFeatures features) {
        floatButton->setVisible(features & QDockWidget::DockWidgetFloatable);
        closeButton->setVisible(features & QDockWidget::DockWidgetClosable);
    };
    // Showing or hiding a button changes the width left for the title, so the wrapping must be
    // measured again.
    connect(dock, &QDockWidget::featuresChanged, this, [this, showButtons](QDockWidget::DockWidgetFeatures features) {
        showButtons(features);
        follow();
    });
    showButtons(dock->features());
    // Must come after showButtons, since heightFor counts just the buttons that are not hidden. No
    // width is known yet, so the bar starts at the height of a single line.
    shownHeight = heightFor(QWIDGETSIZE_MAX);
}

int DockTitleBar::heightFor(int width) const
{
    const QMargins margins = layout()->contentsMargins();
    int buttons = 0;
    int buttonHeight = 0;
    for (const QToolButton *button : {floatButton, closeButton})
        if (!button->isHidden()) {
            buttons += button->sizeHint().width() + layout()->spacing();
            buttonHeight = qMax(buttonHeight, button->sizeHint().height());
        }
    const int textWidth = qMax(1, width - margins.left() - margins.right() - buttons);
    // At width 200 with two buttons hinting 18 pixels and spacing 2, the text gets 200 - 6 - 40 =
    // 154 pixels. QWIDGETSIZE_MAX stands for unlimited width, where one line is enough.
    const int textHeight = width >= QWIDGETSIZE_MAX ? label->fontMetrics().height() : label->heightForWidth(textWidth);
    return qMax(textHeight, buttonHeight) + margins.top() + margins.bottom();
}

QSize DockTitleBar::sizeHint() const
{
    return QSize(label->fontMetrics().horizontalAdvance(label->text()) + 60, shownHeight);
}

QSize DockTitleBar::minimumSizeHint() const
{
    return QSize(60, shownHeight);
}

void DockTitleBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    follow();
}

// Takes the height the title needs at its present width; a dock of fixed height grows
// or shrinks by the same amount.
void DockTitleBar::follow()
{
    // Before the first layout the width means nothing, and wrapping to it would give an absurdly
    // tall bar.
    if (width() <= 1)
        return;
    const int wanted = heightFor(width());
    if (wanted == shownHeight)
        return;
    const int change = wanted - shownHeight;
    // Stored before the dock is resized, so that a resize event arriving from there finds the
    // height settled and returns above.
    shownHeight = wanted;
    if (dock->minimumHeight() == dock->maximumHeight())
        dock->setFixedHeight(dock->minimumHeight() + change);
    updateGeometry();
}
