/*
 * Compares the source model's display values, so that 9 sorts before 10; if either cell fails to
 * parse, the base class decides.
 */
#include "datawindow/views/sortproxymodel.h"

bool SortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QAbstractItemModel *source = sourceModel();
    const QVariant a = source->data(left, Qt::DisplayRole);
    const QVariant b = source->data(right, Qt::DisplayRole);
    bool okA = false;
    bool okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB)
        return x < y;
    return QSortFilterProxyModel::lessThan(left, right);
}
