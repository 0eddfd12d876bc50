#pragma once

#include "communication/webformupload.h"

#include <QItemSelection>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QStringList>

#include <memory>

class CModel;
class CLabelCustom;
class QAuthenticator;
class QDialog;
class QFile;
class QLabel;
class QWidget;
namespace Ui {
class UploadDialog;
}

// What the two measurement-upload dialogs share: the form, the printer table, the
// export of the measurement and its upload to the printer's web form. Each dialog
// object is the network access manager of its own uploads.
class CMeasureDataUpload : public QNetworkAccessManager
{
    Q_OBJECT
public:
    CMeasureDataUpload(CModel *model, bool machineCalibration);
    ~CMeasureDataUpload() override;

    virtual void emitCloseModuleWindow();
    // Fills the template list, checks the printer named by the measurement and runs the
    // dialog modally (with runModal false it is only shown, for the tests).
    virtual void showDialog(bool runModal = true) = 0;

    void selectPrinter(int row);
    void updateFileNameLabel(const QString &printId, const QString &additionalName);
    // The question before the files named (in the location chosen) are replaced.
    bool confirmReplace(const QStringList &fileNames);
    QString existingExportFile(const QString &name);
    // Starts one upload; false when the file cannot be opened (reported, Send enabled).
    bool uploadToPrinter(const QString &ipAddress, const QString &port, const QString &password,
                         const QString &filePath);
    // Exports the measurement (sheet 0 for all) to path; the name of the file written
    // (the template's extension), or empty after a failure that was reported.
    QString exportTo(const QString &path, int sheet);

    CModel *model;
    const bool machineCalibration;
    bool quit = false;
    QString authPassword;
    qint32 authTries = 0;
    QNetworkReply *reply = nullptr;
    // The file part of the running upload's form.
    QPointer<WebForm::OnceReadFile> uploadBody;
    std::unique_ptr<Ui::UploadDialog> ui;
    QDialog *dialog = nullptr;
    CLabelCustom *nextPageLabel = nullptr;
    QLabel *pageLabel = nullptr;
    CLabelCustom *previousPageLabel = nullptr;
    QWidget *pageBar = nullptr;
    qint32 pageCount = 0;
    qint32 currentPage = 0;
    qint32 sendIndex = 0;
    QStringList printIds;
    QStringList additionalNames;
    QString ipAddress;
    QString port;
    QString password;
    bool passwordUnreadable = false;
    QString printerName;
    QString chartName;
    QString baseName;
    // The last finished upload (for the tests and the result box).
    UploadOutcome lastOutcome;
    // How long the Data Transfer result box stays (tests shorten it).
    int resultBoxMs = 10000;

signals:
    void Finished();
    void CloseModuleWindow(bool quit);
    void CloseModuleWindow();
    void uploadEnded(const UploadOutcome &outcome);

public slots:
    void onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator);
    void onFinished();
    void actionDialogCancel();
    virtual void actionDialogSend() = 0;
    void networkRadioClicked(bool checked);
    void saveFileRadioClicked(bool checked);
    void actionSaveToClicked();
    virtual void printIDEditedTriggered(const QString &text) = 0;
    virtual void fileNameEditedTriggered(const QString &text) = 0;
    void ModuleCloseWindow(bool quit);
    void ModuleCloseWindow();
    void addButtonPressed();
    void deleteButtonPressed();
    void printerTableRowSelectionChange(const QItemSelection &current, const QItemSelection &previous);
    void backButtonPressed();

protected:
    void listTemplates(const QStringList &wanted, bool byWorkflow);
    void selectLastTemplateContaining(const QString &kind);
    void checkPrinter();
    void connectCommon();
    bool networkMode() const;
    virtual void uploadFinished(const UploadOutcome &outcome) = 0;
    void closeDone();
    void reportStatus(const QString &text);
    // True when Send can start an upload to the chosen printer; otherwise says why.
    bool printerReady();
    // The printer's answer page is read up to this size.
    static constexpr qint64 kAnswerLimit = 4 * 1024 * 1024;
    // The pages of a chart of several sheets: one Print ID and additional name each,
    // "Nil" until given.
    // Takes the Print IDs the measurement's slots hold (one per page, when there are as
    // many as pages) and puts the first in the edit; true when there was a first.
    bool adoptPrintIds(const QStringList &ids);
    // Keeps what the edits hold as the current page's Print ID and additional name.
    void storeCurrentPage();
    // Gives every page of a chart of several sheets the same additional name.
    void nameEveryPage(const QString &name);
    bool closing = false;
    // OK sends to the printer over the network ("Send", as the form starts) rather
    // than saving to a file ("Save").
    bool sendsToNetwork = true;
};

// "Machine Calibration": one file per chart sheet, named by the sheet's Print ID.
class CMeasureDataPrinterSave : public CMeasureDataUpload
{
    Q_OBJECT
public:
    explicit CMeasureDataPrinterSave(CModel *model);
    void showDialog(bool runModal = true) override;
    bool printIdsComplete() const;
    bool confirmReplaceAll();

public slots:
    void actionDialogSend() override;
    void showPreviousPage();
    void showNextPage();
    void printIDEditedTriggered(const QString &text) override;
    void fileNameEditedTriggered(const QString &text) override;

protected:
    void uploadFinished(const UploadOutcome &outcome) override;
    int requiredLength() const;
    // Keeps the current page and shows the given one, its Print ID and name in the edits.
    void turnToPage(int page);
};

// "Data Transfer": the whole measurement as one file.
class CMeasureDataTransfer : public CMeasureDataUpload
{
    Q_OBJECT
public:
    explicit CMeasureDataTransfer(CModel *model);
    void showDialog(bool runModal = true) override;

public slots:
    void actionDialogSend() override;
    void printIDEditedTriggered(const QString &text) override;
    void fileNameEditedTriggered(const QString &text) override;

protected:
    void uploadFinished(const UploadOutcome &outcome) override;
};

void showPrintIdWarning(CModel *model);
