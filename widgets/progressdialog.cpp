/*
 * Shows progress in a modal dialog that owns itself: open() returns at once, and closing deletes
 * the dialog. Both ways of closing, closeEvent and done, set m_closed, which closed() reports.
 */
#include "widgets/progressdialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressDialog::ProgressDialog(QWidget *parent, const QString &title, const QString &objectName)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    // The window below sees the dialog's events too (its context help).
    if (parent)
        installEventFilter(parent);
    auto *layout = new QVBoxLayout(this);
    m_bar = new QProgressBar(this);
    m_label = new QLabel(this);
    m_label->hide();
    layout->addWidget(m_bar);
    layout->addWidget(m_label);
    setWindowTitle(title);
    setFixedSize(400, 60);
}

ProgressDisplay *ProgressDialog::open(QWidget *parent, const QString &title, const QString &objectName)
{
    auto *dialog = new ProgressDialog(parent, title, objectName);
    // show() does not block as exec() would, so the caller goes on working; the pointer it gets is
    // valid only until the dialog is deleted.
    dialog->show();
    return dialog;
}

void ProgressDialog::setProgress(int percent)
{
    // The bar keeps its default range of 0 to 100 and ignores values outside it.
    m_bar->setValue(percent);
}

void ProgressDialog::showFailure(const QString &text)
{
    m_label->setText(text);
    m_label->show();
    m_bar->hide();
}

void ProgressDialog::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    QDialog::closeEvent(event);
}

void ProgressDialog::done(int result)
{
    m_closed = true;
    QDialog::done(result);
}

void ProgressDialog::finish()
{
    // Goes through closeEvent, so closed() is true afterwards here too.
    close();
}
