// A slot that only its name connects to the form's widget.
class SettingsDialog : public QDialog
{
    Q_OBJECT
private slots:
    void on_okButton_clicked();
};
