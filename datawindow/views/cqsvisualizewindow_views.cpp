// Set-ups of the data window's list view, 2D and LIN pages and patch window, as far
// as the window's construction needs them; the views fill them in.
#include "datawindow/frame/cqsvisualizewindow.h"

#include "ui_visualizewindow.h"

#include <QAction>
#include <QGraphicsScene>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

void CQSVisualizeWindow::InitHeaderActions()
{
    for (QAction *&action : listHeaderActions) {
        action = new QAction(this);
        action->setCheckable(true);
    }
}

void CQSVisualizeWindow::InitListView()
{
    listModel = new QStandardItemModel(this);
    listProxy = new QSortFilterProxyModel(this);
    listProxy->setSourceModel(listModel);
    listTable = new QTableView(ui->tabListView);
    listTable->setObjectName(QStringLiteral("listTable"));
    listTable->setModel(listProxy);
    listTable->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    listTable->horizontalHeader()->setSectionsMovable(true);
    ui->VlayoutListView->addWidget(listTable);
}

void CQSVisualizeWindow::SetupLABTab()
{
    ui->optionLABSettingPushButton->hide();
    ui->addLABSettingPushButton->hide();
    ui->removeLABSettingPushButton->hide();
    ui->sortOptionLABPushButton->hide();
    ui->LABSIMCheckBox->hide();
    ui->LABVectorCheckBox->hide();
    ui->zoomLABHorizontalLayout->hide();
    ui->zoomLABHorizontalSlider->setRange(-16, -2);
    ui->zoomLABHorizontalSlider->setTickInterval(2);
}

void CQSVisualizeWindow::SetupLINTab()
{
    ui->optionLINSettingPushButton->hide();
    ui->addLINSettingPushButton->hide();
    ui->removeLINSettingPushButton->hide();
    ui->LABMeasCheckBox_2->hide();
    ui->LABSIMCheckBox_2->hide();
    ui->LABRefCheckBox_2->hide();
    ui->LABGridCheckBox_2->hide();
    ui->LABSpiralWebCheckBox_2->hide();
    ui->zoomLINLabel->hide();
    ui->zoomLINHorizontalSlider->hide();
    ui->stepsPercentageComboBox->hide();
    ui->stepsPercentageComboBox->setEditable(false);
    ui->saveLINPushButton->hide();
    ui->inkLimitFrame->hide();
    ui->smoothingSpinBox->setMinimum(1);
}

void CQSVisualizeWindow::InitDataHeaderActions()
{
    for (QAction *&action : dataHeaderActions) {
        action = new QAction(this);
        action->setCheckable(true);
    }
}

void CQSVisualizeWindow::InitPatchWindow()
{
    ui->graphicsViewPatchImage->setScene(new QGraphicsScene(this));
    ui->treeWidgetData->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->dataSettingHLayout->hide();
}
