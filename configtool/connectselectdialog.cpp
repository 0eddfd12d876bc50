/*
 * Shows a list of instruments and records the chosen row for a caller that waits on the closed
 * flag. The caller fills the list, shows the window and, once closed is true, checks canceled
 * before it uses selectedPort. OK and a close by the window manager both end the wait; canceled
 * tells them apart.
 */
#include "configtool/connectselectdialog.h"

#include "configtool/configtoollog.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/toolsupport.h"
#include "ui_connectselectdialog.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>

ConnectSelectDialog::ConnectSelectDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ConnectSelectDialog)
{
    ui->setupUi(this);
    // The form's widgets, wired here rather than by their object names.
    connect(ui->pushButton, &QPushButton::clicked, this, &ConnectSelectDialog::pushButtonClicked);
    connect(ui->connectlistWidget, &QListWidget::itemSelectionChanged, this, &ConnectSelectDialog::connectlistWidgetItemSelectionChanged);
}

ConnectSelectDialog::~ConnectSelectDialog()
{
    closed = true;
    delete ui;
    sdkCtrl.reset();
}

void ConnectSelectDialog::setSdkCtrl(std::shared_ptr<CRuvUdo_Ctrl> ctrl)
{
    sdkCtrl = std::move(ctrl);
}

void ConnectSelectDialog::setPortList(const QStringList &labels)
{
    canceled = false;
    setWindowIcon(QIcon(toolIconPath()));
    setWindowFlags(toolWindowFlags(windowFlags(), false));
    setFixedSize(width(), height());
    ui->connectlistWidget->clear();
    ui->connectlistWidget->addItems(labels);
    ui->connectlistWidget->setCurrentRow(0);
    setWindowTitle(tr("Select Device"));
}

void ConnectSelectDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog turns Escape into reject(); swallowing the key keeps it from ending the choice.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void ConnectSelectDialog::closeEvent(QCloseEvent *event)
{
    // The window has no close button, but a window manager can still close it; the
    // wait for it must end then, without a connection.
    if (!closed) {
        canceled = true;
        closed = true;
    }
    QDialog::closeEvent(event);
}

void ConnectSelectDialog::pushButtonClicked()
{
    canceled = false;
    // Set before close(), so that closeEvent finds the flag already true and does not mark the
    // choice as canceled.
    closed = true;
    close();
}

void ConnectSelectDialog::connectlistWidgetItemSelectionChanged()
{
    // The row is also the index Connect expects. Without a current row it is -1, which Connect
    // refuses.
    selectedPort = ui->connectlistWidget->currentRow();
    qCDebug(lcConfigTool, "select portNum[ConnectSelectDialog]:%d", selectedPort);
}
