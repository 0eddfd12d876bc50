#pragma once
// The questions asked before a file is replaced or deleted, as a person reads them: one
// sentence naming the file (or listing the files), Yes and No, No the default so that
// Enter keeps the file.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace replacecheck {

// The English question about the files named.
inline QString expected(const QStringList &names)
{
    if (names.size() == 1)
        return names.first() + QStringLiteral(" already exists.\nDo you want to replace it?");
    return QStringLiteral("These files already exist:\n") + names.join(QLatin1Char('\n'))
        + QStringLiteral("\nDo you want to replace them?");
}

// The English question before the files named (or the folder named) are deleted.
inline QString deleteExpected(const QStringList &names, bool folder = false)
{
    if (names.size() != 1)
        return QStringLiteral("These files will be deleted permanently:\n") + names.join(QLatin1Char('\n'))
            + QStringLiteral("\nDo you want to delete them?");
    return names.first()
        + (folder ? QStringLiteral(" and everything in it will be deleted permanently.\nDo you want to delete it?")
                  : QStringLiteral(" will be deleted permanently.\nDo you want to delete it?"));
}

// What is wrong with a box asking `text`; empty when it is the question. With
// `broken`, a long file name may stand on several lines.
inline QString faults(QMessageBox *box, const QString &text, bool broken = false)
{
    QStringList found;
    if (!box)
        return QStringLiteral("no message box");
    const QString unbroken = QString(box->text()).remove(QLatin1Char('\n'));
    if (broken ? unbroken != QString(text).remove(QLatin1Char('\n')) : box->text() != text)
        found << QStringLiteral("text \"%1\", not \"%2\"").arg(box->text(), text);
    // The label wraps at blanks only: a longer word is cut off at its edge.
    if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
        for (const QString &word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
                found << QStringLiteral("\"%1\" is cut at %2 px").arg(word).arg(label->contentsRect().width());
    }
    if (box->text().contains(QLatin1String("  ")))
        found << QStringLiteral("a double space in \"%1\"").arg(box->text());
    if (box->standardButtons() != (QMessageBox::Yes | QMessageBox::No))
        found << QStringLiteral("buttons %1, not Yes and No").arg(int(box->standardButtons()));
    if (!box->defaultButton() || box->defaultButton() != static_cast<QAbstractButton *>(box->button(QMessageBox::No)))
        found << QStringLiteral("No is not the default button");
    if (box->icon() != QMessageBox::Warning)
        found << QStringLiteral("no warning icon");
    for (QAbstractButton *button : box->buttons())
        if (button->width() < 80 || button->height() < 21)
            found << QStringLiteral("button \"%1\" of %2 x %3").arg(button->text()).arg(button->width()).arg(button->height());
    return found.join(QStringLiteral("; "));
}

// Answers every question a coming run asks with Yes, once `look` has seen it; the
// answering ends with the returned timer, so a question asked twice is counted twice
// rather than left waiting.
inline std::unique_ptr<QTimer> answerEachWithYes(std::function<void(QMessageBox *)> look)
{
    auto answering = std::make_unique<QTimer>();
    answering->setInterval(20);
    QObject::connect(answering.get(), &QTimer::timeout, [look] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->property("answered").toBool())
            return;
        box->setProperty("answered", true);
        look(box);
        box->button(QMessageBox::Yes)->click();
    });
    answering->start();
    return answering;
}

} // namespace replacecheck
