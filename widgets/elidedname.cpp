#include "widgets/elidedname.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QEvent>
#include <QLabel>

namespace {

// Keeps the whole name of one label and fits it again whenever the label is resized.
class ElidedName : public QObject
{
public:
    explicit ElidedName(QLabel *label) : QObject(label), label(label)
    {
        setObjectName(QStringLiteral("elidedName"));
        label->installEventFilter(this);
    }

    void setName(const QString &text)
    {
        name = text;
        fit();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == label && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int room = label->contentsRect().width() - 2 * label->margin();
        const QString shown = label->isVisible() && room > 0
                                  ? label->fontMetrics().elidedText(name, Qt::ElideMiddle, room)
                                  : name;
        if (label->text() != shown)
            label->setText(shown);
        label->setToolTip(shown == name ? QString() : name);
    }

    QLabel *label;
    QString name;
};

// The box is drawn again whenever its current entry changes, even one chosen with the
// box's signals blocked: the tip follows then.
class WholeNameTip : public QObject
{
public:
    explicit WholeNameTip(QComboBox *box) : QObject(box), box(box)
    {
        setObjectName(QStringLiteral("wholeNameTip"));
        box->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == box && (event->type() == QEvent::Paint || event->type() == QEvent::ToolTip))
            follow();
        if (watched == box && event->type() == QEvent::Paint && paintShortened())
            return true;
        return QObject::eventFilter(watched, event);
    }

    // A name longer than the box's field is drawn shortened in its middle with "…"
    // rather than cut off mid-letter; the tip holds it whole.
    bool paintShortened()
    {
        if (box->isEditable() || box->currentIndex() < 0)
            return false;
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        option.currentText = box->currentText();
        option.currentIcon = box->itemIcon(box->currentIndex());
        option.iconSize = box->iconSize();
        if (box->view() && box->view()->isVisible())
            option.state |= QStyle::State_On;
        if (box->testAttribute(Qt::WA_UnderMouse))
            option.activeSubControls = box->style()->hitTestComplexControl(
                QStyle::CC_ComboBox, &option, box->mapFromGlobal(QCursor::pos()), box);
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int room = field.width() - (option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4);
        if (room <= 0 || box->fontMetrics().horizontalAdvance(option.currentText) <= room)
            return false;
        // Shortened as a whole line measures, runs of several scripts (Japanese and
        // Latin letters) included.
        const QString whole = option.currentText;
        for (int width = room; width > 0; width -= 2) {
            option.currentText = box->fontMetrics().elidedText(whole, Qt::ElideMiddle, width);
            if (box->fontMetrics().horizontalAdvance(option.currentText) <= room)
                break;
        }
        QStylePainter painter(box);
        painter.setPen(box->palette().color(QPalette::Text));
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
        return true;
    }

    void follow()
    {
        if (box->toolTip() != box->currentText())
            box->setToolTip(box->currentText());
    }

private:
    QComboBox *box;
};

} // namespace

void showElidedName(QLabel *label, const QString &name)
{
    if (!label)
        return;
    auto *elided = label->findChild<ElidedName *>(QStringLiteral("elidedName"), Qt::FindDirectChildrenOnly);
    if (!elided) {
        label->setTextFormat(Qt::PlainText);
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        elided = new ElidedName(label);
    }
    elided->setName(name);
}

void keepWholeNameInTip(QComboBox *box)
{
    if (!box || box->findChild<WholeNameTip *>(QStringLiteral("wholeNameTip"), Qt::FindDirectChildrenOnly))
        return;
    new WholeNameTip(box);
}
