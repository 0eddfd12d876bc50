#include "widgets/elidedname.h"

#include <QComboBox>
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
        return QObject::eventFilter(watched, event);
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
