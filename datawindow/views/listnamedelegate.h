#pragma once

#include "datawindow/frame/framewidgets.h"

class CQSVisualizeWindow;

// The Name column's editor: a line edit that takes up to 32 letters, digits, blanks
// and _ : , - . ; a double click on a name opens the List View Editor first, and only
// files that may be edited get an editor at all.
class ListNameDelegate : public EditDelegate
{
    Q_OBJECT
public:
    explicit ListNameDelegate(CQSVisualizeWindow *window);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    CQSVisualizeWindow *window;
};
