#pragma once

#include <QTableView>

// A table whose first column stays in place while the others scroll: a second,
// borderless view over the same model lies over column 0.
class FreezeTableWidget : public QTableView
{
    Q_OBJECT
public:
    explicit FreezeTableWidget(QAbstractItemModel *model);
    ~FreezeTableWidget() override;

    void setModel(QAbstractItemModel *model) override;
    void setRowHidden(int row, bool hide);
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

    QTableView *frozenView;

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);

private:
    void initFrozenView();
    void updateFrozenGeometry();
    bool frozenLayoutPending = false;
};
