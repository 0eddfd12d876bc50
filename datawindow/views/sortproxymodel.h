#pragma once

#include <QSortFilterProxyModel>
#include <QStandardItemModel>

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

// Keeps the list's proxy away from its model while many items change, so that neither
// sorting nor view updates run per item (a sorted list would otherwise sort itself
// again after every cell: minutes on a chart of a few thousand patches). The proxy
// takes the model back, sorted as before, when this goes out of scope; the view's
// hidden rows are reset with it, so rows are hidden after that.
class ProxyDetach
{
public:
    ProxyDetach(QSortFilterProxyModel *proxy, QStandardItemModel *source, bool active = true)
        : proxy(proxy), source(source), active(active && proxy && source && proxy->sourceModel() == source)
    {
        if (!this->active)
            return;
        temporary.setColumnCount(source->columnCount());
        proxy->setDynamicSortFilter(false);
        proxy->setSourceModel(&temporary);
    }
    ~ProxyDetach()
    {
        if (!active)
            return;
        proxy->setDynamicSortFilter(true);
        proxy->setSourceModel(source);
    }
    ProxyDetach(const ProxyDetach &) = delete;
    ProxyDetach &operator=(const ProxyDetach &) = delete;

private:
    QSortFilterProxyModel *proxy;
    QStandardItemModel *source;
    QStandardItemModel temporary;
    bool active;
};
