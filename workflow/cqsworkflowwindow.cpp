#include "workflow/cqsworkflowwindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CQSWorkflowWindow::CQSWorkflowWindow(QWidget *parent) : QWidget(parent), label(new QLabel(this))
{
    setObjectName(QStringLiteral("WorkflowWindow"));
    setWindowTitle(QStringLiteral("QUORINtools"));
    resize(800, 500);
    label->setObjectName(QStringLiteral("stepLabel"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closePushButton"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    layout->addLayout(buttons);
}

void CQSWorkflowWindow::showScript(const QString &name)
{
    label->setText(name);
}

void CQSWorkflowWindow::showError(int code)
{
    label->setText(tr("The workflow script cannot be loaded (%1).").arg(code));
}

QString CQSWorkflowWindow::message() const
{
    return label->text();
}

void CQSWorkflowWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && !closing) {
        closing = true;
        emit CloseModuleWindow(false);
    }
}
