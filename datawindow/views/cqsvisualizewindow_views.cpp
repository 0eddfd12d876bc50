// Set-ups of the data window's list view, 2D and LIN pages and patch window, as far
// as the window's construction needs them; the views fill them in.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "ui_visualizewindow.h"

#include "widgets/freezetablewidget.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/qstables.h"
#include "datawindow/frame/framewidgets.h"
#include "datawindow/views/listnamedelegate.h"
#include "datawindow/views/sortproxymodel.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalMapper>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>

// Builds the data window's list view and the menu actions that choose what it shows. Two methods
// create checkable actions, and a signal mapper in each turns a triggered action into its index
// for a single slot. InitListView sets up the header model, the table with its per-column widths
// and delegates, and a sorting proxy between them, then connects the controls. It hides the
// columns and unchecks the header actions, so InitHeaderActions has to run first; run later, it
// would leave actions checked over hidden columns.
void CQSVisualizeWindow::InitHeaderActions()
{
    auto *mapper = new QSignalMapper(this);
    connect(mapper, &QSignalMapper::mappedInt, this, &CQSVisualizeWindow::ChangeHeaderList);
    const QStringList &labels = model->dataCenter->dataColumnGroups;
    for (int i = 0; i < 44; ++i) {
        // The group table's key stands in when the data center's list is shorter than 44 entries,
        // so a short list does not lead to an out-of-range read.
        const QString label = labels.value(i, QString::fromLatin1(patchDataColumnGroups[i].key));
        auto *action = new QAction(this);
        listHeaderActions[i] = action;
        if (label == QLatin1String("Seperator")) {
            action->setSeparator(true);
            // Skipping the rest leaves a separator uncheckable and unmapped: it cannot reach
            // ChangeHeaderList, and the unchecking loop in InitListView passes over it.
            continue;
        }
        action->setText(QCoreApplication::translate("Vocabulary", label.toUtf8().constData()));
        action->setCheckable(true);
        action->setChecked(true);
        if (label == QLatin1String("Patch Comment") || label == QLatin1String("Patch Ref"))
            action->setVisible(false);
        mapper->setMapping(action, i);
        // triggered fires on user activation but not on setChecked, so InitListView can uncheck
        // these actions without running ChangeHeaderList. The overload without arguments is chosen
        // because it finds the action through sender().
        connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
    }
}

// Translates a column key if it is one of the listed words and otherwise returns it unchanged, an
// empty key included.
QString CQSVisualizeWindow::columnTitle(const QString &key)
{
    // QT_TRANSLATE_NOOP only marks the words for the translation tools. The lookup itself happens
    // on each call, so it follows the translators installed at that time.
    static const char *const words[] = {
        QT_TRANSLATE_NOOP("Vocabulary", "Patch"),     QT_TRANSLATE_NOOP("Vocabulary", "Sequence"),
        QT_TRANSLATE_NOOP("Vocabulary", "Page"),      QT_TRANSLATE_NOOP("Vocabulary", "Area"),
        QT_TRANSLATE_NOOP("Vocabulary", "Row"),       QT_TRANSLATE_NOOP("Vocabulary", "Column"),
        QT_TRANSLATE_NOOP("Vocabulary", "Name"),      QT_TRANSLATE_NOOP("Vocabulary", "Comment"),
        QT_TRANSLATE_NOOP("Vocabulary", "Attributes"), QT_TRANSLATE_NOOP("Vocabulary", "Patch Ref"),
    };
    for (const char *word : words) {
        if (key == QLatin1String(word))
            return QCoreApplication::translate("Vocabulary", word);
    }
    return key;
}

// Relies on the data center's column keys and on the shared delegates being in place already.
// Columns are addressed by logical index throughout, so the ListColumn constants stay valid after
// the user drags a header section.
void CQSVisualizeWindow::InitListView()
{
    const QStringList &titles = model->dataCenter->dataColumnKeys;
    ui->tabListView->setContextMenuPolicy(Qt::CustomContextMenu);
    // The line of the shown data's condition and density wraps between its parts where
    // the page is narrow, rather than being cut ("Dichte (St").
    ui->labelFilter->setWordWrap(true);
    ui->labelFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ui->HlayoutFilter->setStretchFactor(ui->labelFilter, 1);
    listModel = new QStandardItemModel(0, patchDataColumnCount, this);
    for (int c = 0; c < patchDataColumnCount; ++c) {
        // value(c) yields an empty title when keys run out, so the model still gets
        // patchDataColumnCount headers.
        auto *header = new QStandardItem(columnTitle(titles.value(c)));
        if (c >= ListColumn::Lab && c < ListColumn::Attributes)
            header->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c == ListColumn::Patch)
            header->setBackground(QBrush(QColor(180, 180, 180), Qt::SolidPattern));
        listModel->setHorizontalHeaderItem(c, header);
    }
    freezeTable = new FreezeTableWidget(listModel);
    listTable = freezeTable;
    listTable->setObjectName(QStringLiteral("listTable"));
    listTable->setStyleSheet(QStringLiteral("QTableView{border : 1px solid rgb(64,64,64)}"));
    QHeaderView *header = listTable->horizontalHeader();
    header->setSectionsMovable(true);
    // With this policy the header emits customContextMenuRequested, which is connected further
    // down.
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    header->setHighlightSections(false);
    listTable->setAlternatingRowColors(true);

    // Views do not own their delegates, so the window is made the parent.
    auto *nameDelegate = new ListNameDelegate(this);
    for (int c = 0; c < patchDataColumnCount; ++c) {
        int width = 65;
        // A column that matches no branch keeps width 65 and this delegate. The first match wins,
        // so the order of the tests matters: Patch, for instance, must be tested before the wider
        // range up to Id.
        QAbstractItemDelegate *delegate = noEditDelegate;
        if (c == ListColumn::Patch) {
            width = 55;
        } else if (c == ListColumn::Sequence || c == ListColumn::Attributes) {
            width = 80;
        } else if (c == ListColumn::Page || c == ListColumn::Area) {
            width = 50;
        } else if (c <= ListColumn::Id || c == ListColumn::ReferencePatch) {
            width = 60;
        } else if (c == ListColumn::ColorName) {
            width = 150;
            delegate = nameDelegate;
        } else if (c == ListColumn::Comment) {
            width = 200;
        } else if (c < ListColumn::Lab) {
            width = 75;
            delegate = decimalDelegateG6;
        } else if (c <= ListColumn::Yxy || (c >= ListColumn::ReferenceLab && c < ListColumn::ReferenceDensity)) {
            // Columns below Lab were taken by earlier branches, so the first half of this test
            // means Lab through Yxy.
            delegate = decimalDelegate2;
        } else if (c < ListColumn::Density) {
            delegate = decimalDelegate4;
        } else if (c >= ListColumn::SimulatedRgb && c < ListColumn::SimulatedLab) {
            width = 90;
            delegate = decimalDelegate2;
        } else if (c >= ListColumn::SimulatedLab && c < ListColumn::SimulatedLch) {
            width = 75;
            delegate = decimalDelegate2;
        } else if (c >= ListColumn::SimulatedLch && c < ListColumn::ReferencePatch) {
            width = 75;
        } else if (c >= criterionStatusColumn(0) && c <= criterionStatusColumn(criterionStatusColumnCount() - 1)) {
            width = 40;
        }
        // Every header ("Reihenfolge", "StatusMax") gets the room its word needs.
        const QString title = listModel->horizontalHeaderItem(c)->text();
        // The width chosen above is a minimum. With a title 70 pixels wide and a header margin of
        // 4, the need is 70 + 8 + 4 = 82: a 65 column grows to 82, while a 200 column stays as it
        // is.
        width = qMax(width, header->fontMetrics().horizontalAdvance(title)
                                + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4);
        listTable->setColumnWidth(c, width);
        listTable->setItemDelegateForColumn(c, delegate);
        listTable->hideColumn(c);
    }
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // Brings the menu in line with the columns just hidden.
    for (QAction *action : listHeaderActions)
        if (action && action->isCheckable())
            action->setChecked(false);
    listTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    listTable->setSortingEnabled(true);
    listTable->verticalHeader()->hide();
    listTable->setEditTriggers(QAbstractItemView::DoubleClicked);
    ui->VlayoutListView->addWidget(listTable);
    // The completer gets the raw column keys, not the translated header titles.
    ui->lineEditSort->setCompleter(new CAutoCompleterCustom(titles, ui->lineEditSort));
    listTable->setShowGrid(false);
    fillFilterCombo();
    model->dataCenter->lastSettingFile.clear();

    listProxy = new SortProxyModel(this);
    listProxy->setSourceModel(listModel);
    listTable->setItemDelegate(new ListViewDelegateAlign);
    // setItemDelegate does not take ownership, so the table becomes the parent and deletes the
    // delegate with itself.
    listTable->itemDelegate()->setParent(listTable);
    // From here on the view's indexes belong to the proxy. A row taken from the table must be
    // mapped to the source before it is used on listModel.
    listTable->setModel(listProxy);
    // The sort starts from the model's own order, so equal keys keep chart order.
    listProxy->sort(-1);

    connect(header, &QHeaderView::customContextMenuRequested, this, &CQSVisualizeWindow::customHeaderMenuRequested);
    connect(header, &QHeaderView::sectionMoved, this, &CQSVisualizeWindow::HeaderColumnMoved);
    connect(header, &QHeaderView::sectionClicked, this, &CQSVisualizeWindow::HeaderColumnSelected);
    connect(ui->pushSort, &QPushButton::clicked, this, &CQSVisualizeWindow::GroupSort);
    // setModel gives the view a new selection model, so this connection has to come after it; made
    // earlier, it would watch the old one.
    connect(listTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQSVisualizeWindow::TableRowSelectionChange);
    // activated reports only a choice by the user, so filling the combo box or setting its index
    // in code does not start the slot.
    connect(ui->comboBoxFilter, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::filterComboBoxActivated);
    connect(ui->pushFilter, &QPushButton::clicked, this, &CQSVisualizeWindow::filterButtonClicked);
    connect(ui->referenceNumberListViewComboBox, qOverload<int>(&QComboBox::activated), this,
            &CQSVisualizeWindow::referenceNumberListViewComboActivated);
    connect(ui->editLVPushButton, &QPushButton::clicked, this, &CQSVisualizeWindow::editLVPushButtonClicked);
    // The lambda passes a fixed true in place of the action's own checked flag.
    connect(ui->actionEditCopy, &QAction::triggered, this, [this] { actionEditCopyTriggered(true); });
    connect(ui->actionEditSelectAll, &QAction::triggered, this, &CQSVisualizeWindow::actionEditSelectAllTriggered);
}

void CQSVisualizeWindow::InitDataHeaderActions()
{
    auto *mapper = new QSignalMapper(this);
    connect(mapper, &QSignalMapper::mappedInt, this, &CQSVisualizeWindow::SetDataHeaderActionConnection);
    const QStringList &names = model->dataCenter->conditionNames;
    for (int i = 0; i < 16; ++i) {
        // Entry 0 of the condition names is skipped: action 0 shows name 1 and action 15 shows
        // name 16. A missing name gives an action with empty text.
        auto *action = new QAction(names.value(i + 1), this);
        action->setCheckable(true);
        action->setChecked(true);
        // The slot receives the action's index i, not the position i + 1 of its name.
        mapper->setMapping(action, i);
        connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
        dataHeaderActions[i] = action;
    }
}
