#pragma once

#include "core/progresstask.h"

#include <QDialog>

class QLabel;
class QProgressBar;

// The windows' one progress display (see core/progresstask.h): a small modal dialog
// with a progress bar that deletes itself when closed; closing it aborts the work,
// which holds it through a ProgressTask. A failure text replaces the bar and the
// dialog stays open for the user to close.
class ProgressDialog : public QDialog, public ProgressDisplay
{
    Q_OBJECT
public:
    ProgressDialog(QWidget *parent, const QString &title, const QString &objectName);

    // Shows a new dialog over parent; the form of WindowDialogs::openProgressDisplay.
    static ProgressDisplay *open(QWidget *parent, const QString &title, const QString &objectName);

    void setProgress(int percent) override;
    void showFailure(const QString &text) override;
    void finish() override;
    QObject *lifetimeObject() override { return this; }
    bool closed() const override { return m_closed; }

public slots:
    // Escape ends a dialog without a close event.
    void done(int result) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closed = false;
    QProgressBar *m_bar = nullptr;
    QLabel *m_label = nullptr;
};
