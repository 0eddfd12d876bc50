#include "widgets/freezetablewidget.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>

FreezeTableWidget::FreezeTableWidget(QAbstractItemModel *model) : QTableView(nullptr), frozenView(new QTableView(this))
{
    frozenView->setModel(model);
    QTableView::setModel(model);
    initFrozenView();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &FreezeTableWidget::updateSectionHeight);
    connect(frozenView->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(), &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozenView->verticalScrollBar(), &QAbstractSlider::setValue);
}

FreezeTableWidget::~FreezeTableWidget()
{
    delete frozenView;
}

void FreezeTableWidget::initFrozenView()
{
    frozenView->setModel(model());
    frozenView->setFocusPolicy(Qt::NoFocus);
    frozenView->verticalHeader()->hide();
    frozenView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozenView->setSelectionMode(QAbstractItemView::NoSelection);
    frozenView->setStyleSheet(QStringLiteral("QTableView{border : none}"));
    frozenView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozenView->setShowGrid(false);
    viewport()->stackUnder(frozenView);
    frozenView->setSelectionModel(selectionModel());
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 1; column < columns; ++column)
        frozenView->setColumnHidden(column, true);
    frozenView->setColumnWidth(0, columnWidth(0));
    // Rows hidden in the table are hidden in the frozen column too.
    const int rows = model() ? model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        frozenView->setRowHidden(row, isRowHidden(row));
    frozenView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozenView->show();
    updateFrozenGeometry();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    frozenView->setVerticalScrollMode(ScrollPerPixel);
}

// A new model gets the frozen column set up again: its other columns hidden and the
// selection shared, as after construction.
void FreezeTableWidget::setModel(QAbstractItemModel *model)
{
    frozenView->setModel(model);
    QTableView::setModel(model);
    initFrozenView();
}

void FreezeTableWidget::setRowHidden(int row, bool hide)
{
    // Filters hide rows by the thousand: the frozen view takes the new state at once but
    // lays itself out once afterwards, not once per row.
    {
        const QSignalBlocker blocker(frozenView->verticalHeader());
        frozenView->setRowHidden(row, hide);
    }
    if (!frozenLayoutPending) {
        frozenLayoutPending = true;
        QTimer::singleShot(0, this, [this] {
            frozenLayoutPending = false;
            // Lays the headers and scroll bars out (updateGeometries) and repaints.
            frozenView->doItemsLayout();
        });
    }
    QTableView::setRowHidden(row, hide);
}

void FreezeTableWidget::updateSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex == 0) {
        frozenView->setColumnWidth(0, newSize);
        updateFrozenGeometry();
    }
}

void FreezeTableWidget::updateSectionHeight(int logicalIndex, int oldSize, int newSize)
{
    // Hiding and showing a row also arrive here as a size change to and from 0; the
    // frozen view hides the row itself (setRowHidden) and keeps its height.
    if (newSize == 0 || oldSize == 0 || verticalHeader()->isSectionHidden(logicalIndex))
        return;
    frozenView->setRowHeight(logicalIndex, newSize);
}

void FreezeTableWidget::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex FreezeTableWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > 0 && visualRect(current).topLeft().x() < frozenView->columnWidth(0)) {
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenView->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void FreezeTableWidget::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}

void FreezeTableWidget::updateFrozenGeometry()
{
    frozenView->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                            viewport()->height() + horizontalHeader()->height());
}
