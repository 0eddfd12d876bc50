#pragma once

#include "communication/jmfcatalog.h"

#include <QFile>
#include <QItemSelection>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QVector>

#include <memory>

class CModel;
class QAuthenticator;
class QDialog;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class QRadioButton;
class QStatusBar;
namespace Ui {
class DirectPrintingDialog;
}

// The "Chart Printing" dialog: saves a chart's print file for the printer's
// controller, or (network mode) queries the printer's trays over JMF and sends the
// file as a raw PJL job.
class CDirectPrinting : public QObject
{
    Q_OBJECT
public:
    // Sets the dialog up and, with runModal, runs it; returns when it has closed.
    CDirectPrinting(CModel *model, const QString &printFile, bool runModal = true);
    ~CDirectPrinting() override;

    virtual void emitModuleClose();

    std::unique_ptr<Ui::DirectPrintingDialog> ui;
    QDialog *dialog = nullptr;
    CModel *model;
    bool quitFlag = false;
    QFile printFile;
    QString printerAddress = QStringLiteral("0.0.0.0");
    quint16 jmfPort = 30081;
    quint16 rawPort = 9100;
    QString lastQueryUrl;
    QString paper = QStringLiteral("A3");
    QString mediaSource = QStringLiteral("TRAY1");
    QString outputPaper = QStringLiteral("A3");
    QString screen = QStringLiteral("DOT1");
    QString resolution = QStringLiteral("1200");
    QNetworkAccessManager *networkManager = nullptr;
    QList<QNetworkReply *> pendingReplies;
    int authTries = 0;
    QStatusBar *statusBar = nullptr;
    QVector<TrayInfo> trays;
    QPointer<QDialog> savedDialog;
    QRadioButton *openFolderRadio = nullptr;
    QRadioButton *openPrintFileRadio = nullptr;
    QRadioButton *closeRadio = nullptr;
    QPushButton *savedOkButton = nullptr;
    // 1-based number of the selected printer in the list, 0 for none.
    int selectedPrinter = 0;
    // What the selected printer is known by: its password is looked up by it when the
    // printer asks, as another program may have renumbered the list since.
    QString selectedPrinterId;
    // The longest wait for the printer's raw port (tests shorten it).
    int connectTimeoutMs = 30000;

    void queryTrays();
    void readPaperCatalog();
    void sendPrintJob();
    void selectPrinter(int row);
    bool networkMode() const;

signals:
    void CloseModuleWindow(bool quit = false);

public slots:
    void ModuleCloseWindow(bool quit = false);
    void downloadFinished(QNetworkReply *reply);
    void sslErrors(QList<QSslError> errors);
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void networkRadioClicked(bool checked);
    void saveFileRadioClicked(bool checked);
    void addButtonPressed();
    void deleteButtonPressed();
    void printerTableRowSelectionChange(QItemSelection current, QItemSelection previous);
    void printerSaveButtonClicked();
    void okButtonClicked();
    void saveMessageOkButtonClicked();
    void backButtonPressed();

private:
    void clearTrays();
    bool closing = false;
    // File mode at start; the radio buttons switch.
    bool inNetworkMode = false;
};
