/*
 * Edits a list cell in a line edit. The view asks createEditor() for the widget, fills it through
 * setEditorData() and stores the result through setModelData(), both using the edit role.
 */
#include "datawindow/views/listnamedelegate.h"

#include "datawindow/frame/cqsvisualizewindow.h"

#include <QDialog>
#include <QLineEdit>
#include <QRegularExpressionValidator>

ListNameDelegate::ListNameDelegate(CQSVisualizeWindow *window) : EditDelegate(window), window(window) {}

QWidget *ListNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // A null editor tells the view not to start editing.
    if (!window || !window->listEditAllowed)
        return nullptr;
    if (!window->listViewEditor || !window->listViewEditor->isVisible())
        window->editLVPushButtonClicked();
    auto *edit = new QLineEdit(parent);
    // The validator must match the whole text, so a 33rd character is refused while typing, but an
    // empty name passes. It is a child of the line edit and is deleted with it.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z0-9_:,\\-\\. ]{0,32}")), edit));
    return edit;
}

void ListNameDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(index.data(Qt::EditRole).toString());
}

void ListNameDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void ListNameDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
