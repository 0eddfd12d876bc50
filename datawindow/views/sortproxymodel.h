#pragma once

#include <QSortFilterProxyModel>

// The list view's sort: cells that both read as numbers compare as numbers, every
// other pair by the proxy's sort role. Sorting is stable, so typed sort keys applied
// from the last to the first leave the first as the primary key.
class SortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
