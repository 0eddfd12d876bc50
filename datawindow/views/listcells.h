#pragma once
// Puts a cell into the patch list's model.
#include <QStandardItemModel>

// QStandardItemModel::setItem() over a cell that already holds an item looks the old
// item up among all the model's cells: on a list of a few thousand patches with its
// 160-odd columns, refilling the analysis columns took seconds. Taking the old item
// out first finds it by its place.
inline void setListItem(QStandardItemModel *model, int row, int column, QStandardItem *item)
{
    delete model->takeItem(row, column);
    model->setItem(row, column, item);
}
