#include "widgets/elidedname.h"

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
