#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class CRuvUdo_Ctrl;
namespace Ui {
class ConnectSelectDialog;
}

// Lets the user choose one of several reachable instruments.
class ConnectSelectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ConnectSelectDialog(QWidget *parent = nullptr);
    ~ConnectSelectDialog() override;

    void setSdkCtrl(std::shared_ptr<CRuvUdo_Ctrl> ctrl);
    void setPortList(const QStringList &labels);

    Ui::ConnectSelectDialog *ui;
    std::shared_ptr<CRuvUdo_Ctrl> sdkCtrl;
    bool closed = false;
    int selectedPort = 0;
    // The window was closed other than by OK: whoever waits must not connect.
    bool canceled = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void pushButtonClicked();
    void connectlistWidgetItemSelectionChanged();
};
