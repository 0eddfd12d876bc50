/*
 * Declares a dialog that keeps its connection state, SDK control, calibration file paths and poll
 * timer as members. Ownership of the control can be shared with other holders, whereas the
 * connection dialog is reached by a plain pointer that does not keep it alive. Private slots take
 * button presses, timer ticks and tab changes, and private helpers sit beside them.
 */
#pragma once

#include <QDialog>
#include <QTimer>

#include <memory>

// Names alone are enough for the pointers and signatures below; code that calls into these types
// must include their headers itself.
class CRuvUdo_Ctrl;
class ConnectSelectDialog;
class QLineEdit;
class QRadioButton;
namespace Ui {
class InitSettingDialog;
}

// The tool's main window: connects to one QUORIN-3 and reads and writes its network
// settings, auto power-off time and factory calibration references.
class InitSettingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit InitSettingDialog(QWidget *parent = nullptr);
    ~InitSettingDialog() override;

    void setSdkCtrl(std::shared_ptr<CRuvUdo_Ctrl> ctrl);
    void setConnectSelectDialog(ConnectSelectDialog *dialog);
    void connectAndReadDevice(int portIndex, bool firstCall);

    void showErrorMessage(const QString &text);
    void showInfoMessage(const QString &text);
    bool isDigitsOnly(const QString &text);
    bool checkAddressEdits();
    void setAddressEditsEnabled(bool enabled);

    // The form class is incomplete here, so the destructor has to be defined where its full
    // definition is visible.
    Ui::InitSettingDialog *ui;
    std::shared_ptr<CRuvUdo_Ctrl> sdkCtrl;
    ConnectSelectDialog *connectSelectDialog = nullptr;
    QString whiteCalibPlateFilePath;
    QString ambLightAdpFilePath;
    QString iconPath;
    // Held by value, so it is destroyed with the dialog and cannot fire afterwards.
    QTimer pollTimer;
    bool closed = false;
    bool connected = false;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void closePushBtnClicked();
    void selWCPFilePushBtnClicked();
    void selAmbLightAdpFilePushBtnClicked();
    void readToFilePushBtnClicked();
    void disConnectPushBtnClicked();
    void connectPushBtnClicked();
    void readBodyPushBtnClicked();
    void writeFilePushBtnClicked();
    void writeBodyPushBtnClicked();
    void setWCPValPushBtnClicked();
    void setAmbAdpBodyPushBtnClicked();
    void dhcpOnRadioBtnClicked();
    void dhcpOffRadioBtnClicked();
    void getAutoPWOffPushBtnClicked();
    void setAutoPWOffPushBtnClicked();
    void timerHit();
    void setBasetabWidgetCurrentChanged(int index);

private:
    QList<QLineEdit *> addressEdits() const;
    void fillNetworkPage();
    void resetDialog();
    void checkShutdownMode(uint8_t mode);
    // Takes a braced list, so one call covers a whole group of buttons.
    void uncheck(std::initializer_list<QRadioButton *> buttons);
    void disconnectForClose();
    bool buildNetworkRecord(bool addressesFromEdits, bool requireTexts);
    QString chooseCalibrationFile(bool whitePlate);
    void writeCalibration(bool whitePlate);
};
