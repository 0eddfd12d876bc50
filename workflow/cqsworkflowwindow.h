#pragma once

#include <QWidget>

class QLabel;

// The workflow window as far as the main window needs it: the script's name or the
// error step, and a way back. The steps themselves come with the workflow engine.
class CQSWorkflowWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CQSWorkflowWindow(QWidget *parent = nullptr);

    void showScript(const QString &name);
    void showError(int code);
    QString message() const;

signals:
    void CloseModuleWindow(bool quit);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *label;
    bool closing = false;
};
