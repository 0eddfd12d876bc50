/*
 * Exports a chart's measurement data through a chosen template and either posts the file to a
 * printer's web form or saves it in a folder. CMeasureDataUpload holds the dialog, the selected
 * printer's details, the single running reply and the closing logic; CMeasureDataPrinterSave and
 * CMeasureDataTransfer decide which names are valid, what is exported and what follows an answer.
 * A network send runs from actionDialogSend through exportTo and uploadToPrinter to onFinished,
 * which hands the outcome to the derived class's uploadFinished. With several sheets,
 * CMeasureDataPrinterSave repeats that path through the queued Finished signal, with sendIndex
 * counting the sheets done. The derived constructors fill the fields first and then call
 * connectCommon, and showDialog comes last.
 */
#include "communication/cmeasuredataupload.h"
#include "communication/replylimits.h"

#include "widgets/savefailedmessage.h"
#include "widgets/smallwidgets.h"
#include "communication/communicationmessage.h"
#include "communication/communicationsettings.h"
#include "communication/cqscommunication.h"
#include "communication/cqsprinteradd.h"
#include "communication/printerlist.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"
#include "ui_uploaddialog.h"

#include <QAuthenticator>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHttpMultiPart>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

static const QString preferredPrinterKey = QStringLiteral("Communication/PreferredPrinter");
static const QString preferredLocationKey = QStringLiteral("Communication/PreferredLocation");
static const QString countKey = QStringLiteral("Communication/printerCount");

static QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// The barcodes come from entry 1 of the slot headers, so a list with fewer than two entries gives
// no IDs rather than an out-of-range access.
static QStringList slotPrintIds(CModel *model)
{
    return model->dataCenter->slotHeaders.size() > 1 ? model->dataCenter->slotHeaders.at(1).sheetBarcodes
                                                     : QStringList();
}

// A Print ID from the chart's barcode enters the dialog only when the field would
// take it as typed.
static QStringList acceptedIds(const QStringList &ids, const QString &pattern)
{
    // Anchoring makes the pattern cover the whole ID. Unanchored, a 16-character barcode would
    // pass the 14-character rule, because 14 matching characters can be found inside it.
    const QRegularExpression valid(QRegularExpression::anchoredPattern(pattern));
    // A rejected ID leaves an empty string in its place instead of being dropped, so position i
    // still belongs to sheet i. With three barcodes of which the second is invalid, the result is
    // first, empty, third, and adoptPrintIds skips the empty one.
    QStringList result;
    for (const QString &id : ids)
        result << (valid.match(id).hasMatch() ? id : QString());
    return result;
}

// Gives the rule for IDs that come from barcodes. Outside machine calibration it asks for at least
// one character, so an empty barcode never counts as an ID; for calibration the length is fixed at
// 4 digits for a TQX chart and 14 letters or digits for others, the same lengths as
// requiredLength.
static QString printIdPattern(bool machineCalibration, const QString &chartName)
{
    if (!machineCalibration)
        return QStringLiteral("[A-Za-z0-9-_:, ]{1,255}");
    return chartName.contains(QLatin1String("TQX")) ? QStringLiteral("[0-9]{4,4}") : QStringLiteral("[A-Za-z0-9]{14,14}");
}

// The text is returned trimmed but otherwise unchecked; checkPrinter tests that it is a dotted
// IPv4 address before using it.
static QString slotPrinterAddress(CModel *model)
{
    return model->dataCenter->slotHeaders.size() > 1 ? model->dataCenter->slotHeaders.at(1).barcodeExtra.trimmed()
                                                     : QString();
}

void showPrintIdWarning(CModel *model)
{
    communicationMessage(model, QMessageBox::Warning, QCoreApplication::translate("UploadDialog", "Warning"),
                         QCoreApplication::translate("UploadDialog",
                                                     "Please carefully input Print IDs given on the each printed chart."));
}

// Builds the part of the dialog that both workflows share. The button, field and table-selection
// signals are left to connectCommon, so nothing set here or in a derived constructor runs those
// slots.
CMeasureDataUpload::CMeasureDataUpload(CModel *model, bool machineCalibration)
    : QNetworkAccessManager(model), model(model), machineCalibration(machineCalibration),
      ui(std::make_unique<Ui::UploadDialog>())
{
    // Registers the outcome type with Qt's meta-type system so that uploadEnded can also be
    // delivered through a queued connection.
    qRegisterMetaType<UploadOutcome>();
    // The dialog has no parent widget, so nothing in Qt deletes it; the destructor does.
    dialog = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->setupUi(dialog);
    dialog->resize(474, 640);
    if (!machineCalibration) {
        dialog->setWindowTitle(tr("Data Transfer"));
        ui->labelSaveFileName->setWordWrap(true);
    }
    // These validators restrict typing only, as setText does not reject text that fails them. For
    // TQX charts showDialog later replaces the ID validator with a four-digit one.
    const QString idPattern = machineCalibration ? QStringLiteral("[A-Za-z0-9]{14,14}") : QStringLiteral("[A-Za-z0-9-_:, ]*");
    const QString namePattern = machineCalibration ? QStringLiteral("[A-Za-z0-9_]{1,25}") : QStringLiteral("[A-Za-z0-9-_:, ]*");
    ui->editPrintID->setValidator(new QRegularExpressionValidator(QRegularExpression(idPattern), ui->editPrintID));
    ui->editAddFileName->setValidator(new QRegularExpressionValidator(QRegularExpression(namePattern), ui->editAddFileName));

    // Stays off until selectPrinter has loaded a printer, and goes off again when one is deleted.
    ui->deleteButton->setEnabled(false);
    QTableWidget *table = ui->printerListTableWidget;
    setUpPrinterTable(table, {tr("Name"), tr("IP"), tr("Port")});
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->backPushButton->setText(tr("<  Back"));
    connect(ui->backPushButton, &QPushButton::clicked, this, &CMeasureDataUpload::backButtonPressed);
    ui->backPushButton->hide();
    if (SettingsStore *store = settingsStore(model))
        (void)fillPrinterTable(store, table); // a list that cannot be read shows empty; the main window reports it
    ui->errorLabel->setStyleSheet(
        QStringLiteral("background: #E3E3E3; font-size: 14px;font-style: bold; color: #0A8CBE;"));
    QFont bold = ui->errorLabel->font();
    bold.setBold(true);
    ui->errorLabel->setFont(bold);

    const QString preferred = communicationSetting(model, preferredPrinterKey);
    // A negative row, for a preferred name that is not in the table, becomes row 0, so a list that
    // is not empty always starts with a printer selected.
    const int row = qMax(0, printerRowNamed(table, preferred));
    if (table->rowCount() > 0) {
        table->selectRow(row);
        // Called directly because the selection signal is connected only later, in connectCommon.
        // Without this call the row would look selected while the address, port and password
        // stayed empty.
        selectPrinter(row);
    }
    ui->editLocation->setText(communicationSetting(model, preferredLocationKey, desktopFolder()));

    pageCount = model->dataCenter->sheetCount;
    // The two lists get one entry per sheet only when there are at least two sheets, and stay
    // empty otherwise. Code that indexes them, such as storeCurrentPage, must therefore run only
    // when pageCount is above 1. "Nil" marks a sheet that nobody has filled in yet, as distinct
    // from an empty string, which is a field left blank.
    if (pageCount > 1) {
        for (int i = 0; i < pageCount; ++i) {
            printIds << QStringLiteral("Nil");
            additionalNames << QStringLiteral("Nil");
        }
    }
    // setChecked does not emit clicked, so networkRadioClicked does not run here and the folder
    // group has to be hidden by hand.
    ui->groupBoxLocation->hide();
    ui->networkRadioButton->setChecked(true);
}

// Disconnecting comes before abort because abort emits finished at once, and onFinished would then
// work on an object that is being destroyed.
CMeasureDataUpload::~CMeasureDataUpload()
{
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
    delete dialog;
}

// Must be called once, at the end of a derived constructor's setup. The slots for sending and
// editing are implemented by each derived class, and the page labels are connected separately
// because only CMeasureDataPrinterSave has them.
void CMeasureDataUpload::connectCommon()
{
    connect(ui->cancelButton, &QPushButton::clicked, this, &CMeasureDataUpload::actionDialogCancel);
    connect(ui->okButton, &QPushButton::clicked, this, &CMeasureDataUpload::actionDialogSend);
    // Closing the window by its title bar or Escape arrives here as rejected and counts as a
    // cancel. The program's own closing calls raise the same signal, which is why they set the
    // closing flag first.
    connect(dialog, &QDialog::rejected, this, &CMeasureDataUpload::actionDialogCancel);
    if (model->communication)
        connect(this, qOverload<bool>(&CMeasureDataUpload::CloseModuleWindow), model->communication,
                &CQSCommunication::ModuleCloseWindow);
    // The connection has to be direct: Qt reads the authenticator as soon as the signal returns,
    // so credentials filled in by a queued slot would come too late.
    connect(this, &QNetworkAccessManager::authenticationRequired, this, &CMeasureDataUpload::onAuthenticationRequired,
            Qt::DirectConnection);
    connect(ui->networkRadioButton, &QRadioButton::clicked, this, &CMeasureDataUpload::networkRadioClicked);
    connect(ui->saveRadioButton, &QRadioButton::clicked, this, &CMeasureDataUpload::saveFileRadioClicked);
    connect(ui->saveToButton, &QPushButton::clicked, this, &CMeasureDataUpload::actionSaveToClicked);
    connect(ui->editPrintID, &QLineEdit::textEdited, this, &CMeasureDataUpload::printIDEditedTriggered);
    connect(ui->editAddFileName, &QLineEdit::textEdited, this, &CMeasureDataUpload::fileNameEditedTriggered);
    // Queued, so the next sheet starts from the event loop after onFinished has returned and
    // emitted uploadEnded, instead of nesting one upload inside the end of another.
    connect(this, &CMeasureDataUpload::Finished, this, &CMeasureDataUpload::actionDialogSend, Qt::QueuedConnection);
    connect(ui->addButton, &QPushButton::clicked, this, &CMeasureDataUpload::addButtonPressed);
    connect(ui->deleteButton, &QPushButton::clicked, this, &CMeasureDataUpload::deleteButtonPressed);
    connect(ui->printerListTableWidget->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMeasureDataUpload::printerTableRowSelectionChange);
}

void CMeasureDataUpload::emitCloseModuleWindow()
{
    emit CloseModuleWindow(quit);
}

bool CMeasureDataUpload::networkMode() const
{
    return sendsToNetwork;
}

// Shows the text in the dialog and, in command-line mode, also writes it to stderr. An empty text
// clears the label and prints nothing.
void CMeasureDataUpload::reportStatus(const QString &text)
{
    ui->errorLabel->setText(text);
    if (model->commandLineMode && !text.isEmpty())
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

bool CMeasureDataUpload::printerReady()
{
    // Only one upload runs at a time. The pointer is set by uploadToPrinter and cleared by
    // onFinished, so a second Send in between is turned away.
    if (reply)
        return false;
    // Send never does nothing: what keeps the upload from starting is said.
    if (ipAddress.isEmpty() || port.isEmpty()) {
        reportStatus(tr("Choose the printer to send to."));
        return false;
    }
    // Tested before the empty password, so that a password that exists but cannot be read gets its
    // own message instead of being reported as not stored.
    if (passwordUnreadable) {
        reportStatus(tr("The password of printer %1 is kept in the desktop keyring, which cannot be read in this "
                        "session. Open the keyring, or delete the printer and add it again with its password.")
                         .arg(printerName));
        return false;
    }
    if (password.isEmpty()) {
        reportStatus(tr("No password is stored for printer %1. Delete the printer and add it again with its password.")
                         .arg(printerName));
        return false;
    }
    return true;
}

// Loads the row's printer into the fields that printerReady and uploadToPrinter use. It also saves
// the name as the preferred printer, so merely opening the dialog stores whichever row was picked
// at the start.
void CMeasureDataUpload::selectPrinter(int row)
{
    QTableWidgetItem *name = ui->printerListTableWidget->item(row, 0);
    setCommunicationSetting(model, preferredPrinterKey, name ? name->text() : QString());
    SettingsStore *store = settingsStore(model);
    // The printer the row shows, found by its id: the list may have been renumbered since.
    const int stored = store ? findPrinter(store, printerShown(ui->printerListTableWidget, row).id) : 0;
    // If the printer is no longer stored, or there is no settings store, the entry is empty. That
    // clears the address and port, and printerReady then asks for a printer to be chosen instead
    // of sending to the previous one.
    const PrinterEntry entry = stored > 0 ? readPrinter(store, stored) : PrinterEntry();
    ipAddress = entry.ipAddress;
    port = entry.port;
    password = entry.password;
    passwordUnreadable = entry.passwordUnreadable;
    printerName = entry.name;
    ui->deleteButton->setEnabled(true);
}

void CMeasureDataUpload::printerTableRowSelectionChange(const QItemSelection &current, const QItemSelection &)
{
    // A change that only deselects rows carries an empty selection and leaves the loaded printer
    // details as they are.
    if (!current.isEmpty())
        selectPrinter(ui->printerListTableWidget->selectionModel()->currentIndex().row());
}

void CMeasureDataUpload::addButtonPressed()
{
    CQSPrinterAdd::runFor(model, ui->printerListTableWidget);
}

void CMeasureDataUpload::deleteButtonPressed()
{
    // The removal comes first because it works on the table's current row; the copied details are
    // cleared afterwards so that no later Send can use the deleted printer's address or password.
    CQSPrinterAdd::removeCurrentPrinter(model, ui->printerListTableWidget);
    ipAddress.clear();
    port.clear();
    password.clear();
    passwordUnreadable = false;
    printerName.clear();
    ui->deleteButton->setEnabled(false);
}

void CMeasureDataUpload::networkRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->groupBoxNetwork->show();
    ui->groupBoxLocation->hide();
    sendsToNetwork = true;
    ui->okButton->setText(tr("Send"));
}

void CMeasureDataUpload::saveFileRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->groupBoxNetwork->hide();
    ui->groupBoxLocation->show();
    sendsToNetwork = false;
    ui->okButton->setText(tr("Save"));
}

void CMeasureDataUpload::actionSaveToClicked()
{
    const QString start = communicationSetting(model, preferredLocationKey, desktopFolder());
    const QString folder = QFileDialog::getExistingDirectory(dialog, tr("Select"), start,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled folder choice returns an empty string; the stored folder, or the desktop when
    // none is stored, is used instead, so the location never becomes empty here.
    const QString chosen = folder.isEmpty() ? start : folder;
    ui->editLocation->setText(chosen);
    setCommunicationSetting(model, preferredLocationKey, chosen);
}

// The label is more than display: single-file exports read their file name from it. ID "ABC" with
// name "X" gives "ABC_X", and without a name just "ABC", so each change to either field has to be
// followed by this call.
void CMeasureDataUpload::updateFileNameLabel(const QString &printId, const QString &additionalName)
{
    ui->labelSaveFileName->setText(additionalName.isEmpty() ? printId : printId + QLatin1Char('_') + additionalName);
}

bool CMeasureDataUpload::confirmReplace(const QStringList &fileNames)
{
    return ::confirmReplace(model, tr("Warning"), fileNames);
}

// Reading the extension switches the data centre's current XML file to this template, a side
// effect on shared state that remains after the call.
static QString templateExtension(CModel *model, const QString &templateName)
{
    CQSDataCenter *store = model->dataCenter;
    // always 0
    (void)store->setXmlFileName(store->workingFolder + QStringLiteral("/System/Templates/DataExport/") + templateName);
    QString extension = store->xmlValue(QStringLiteral("FileExtension"), QStringLiteral("DataExportSetting"));
    // Keeps what follows the last dot: "*.csv" gives "csv". Without a dot lastIndexOf returns -1,
    // so the text is taken from position 0 and "csv" stays "csv". An empty value falls back to
    // "txt".
    extension = extension.mid(extension.lastIndexOf(QLatin1Char('.')) + 1).trimmed();
    return extension.isEmpty() ? QStringLiteral("txt") : extension;
}

// Returns the bare file name for use in the replace question, or an empty string when no such file
// exists. The extension comes from the template, because the ".txt" that callers put in their
// paths is not what the written file ends with.
QString CMeasureDataUpload::existingExportFile(const QString &name)
{
    const QString file = name + QLatin1Char('.') + templateExtension(model, ui->settingCB->currentText());
    return QFileInfo::exists(ui->editLocation->text() + QLatin1Char('/') + file) ? file : QString();
}

// Returns the path of the file actually written, or an empty string after telling the user of the
// failure, so callers only need to test for empty. Sheets of a multi-sheet send are numbered from
// 1; callers pass 0 when they export a single file.
QString CMeasureDataUpload::exportTo(const QString &path, int sheet)
{
    const QString templateName = ui->settingCB->currentText();
    // The data-file engine itself: a successful export ends the workflow step as done.
    const int result = model->dataCenter->dataFile ? model->dataCenter->dataFile->exportData(path, templateName, sheet, 0)
                                                   : 70021;
    // The step counts as done from the export on, before any upload has succeeded. A later cancel
    // overwrites this with UploadCancelled.
    if (result == 0)
        setWorkflowStatus(model, StepOutcome::Done);
    if (result != 0) {
        if (model->commandLineMode)
            std::fprintf(stderr, "%s\n", tr("Failed to save the file.").toLocal8Bit().constData());
        else
            showSaveFailedMessage();
        return QString();
    }
    // The export names its file with the template's extension.
    const QFileInfo info(path);
    // Only the last suffix is replaced: "/tmp/A.B_1.txt" with a template extension of "csv"
    // becomes "/tmp/A.B_1.csv". Uploading the path that was passed in would look for a file that
    // may not exist.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.')
        + templateExtension(model, templateName);
}

// Starts the upload and returns at once; the result arrives in onFinished. Send is disabled until
// then. A false return means the file could not be opened: the message is already shown and the
// sheet counter is back at 0, so callers have nothing left to do.
bool CMeasureDataUpload::uploadToPrinter(const QString &address, const QString &portText, const QString &pass,
                                         const QString &filePath)
{
    ui->okButton->setEnabled(false);
    // The count of login answers and the password belong to one request, so both are set afresh
    // for each sheet.
    authTries = 0;
    authPassword = pass;
    auto file = std::make_unique<QFile>(filePath);
    if (!file->open(QIODevice::ReadOnly)) {
        reportStatus(tr("The file %1 cannot be opened.").arg(QFileInfo(filePath).fileName()));
        sendIndex = 0;
        ui->okButton->setEnabled(true);
        return false;
    }
    // The form goes out once per Send: read again only for a login challenge answered.
    auto *once = new WebForm::OnceReadFile(file.get());
    uploadBody = once;
    QHttpMultiPart *form = WebForm::formFor(filePath, once);
    // The network library reads the form (and through it the file) until the request is
    // over: both live as long as the reply, whatever became of the answer.
    file.release()->setParent(form);
    once->setParent(form);
    QNetworkRequest request(WebForm::uploadUrl(address, portText));
    ReplyLimits::askUnencoded(request);
    // Printers may share an address and port: credentials the manager keeps from an
    // earlier Send (for a challenge, or sent unasked on a connection kept open) would be
    // another printer's. Each Send starts without them and answers with its own password.
    // (Asking the request not to reuse credentials would keep it from sending any.)
    clearAccessCache();
    reply = post(request, form);
    // Ownership ends up as a chain: the reply owns the form, and the form owns the file and its
    // reader. Deleting the reply in onFinished therefore frees them all.
    form->setParent(reply);
    // The printer's answer page is read up to 4 MB, packed or unpacked; a silent or
    // trickling printer ends.
    ReplyLimits::bound(reply, model, kAnswerLimit, ReplyLimits::Encoded::Unpack);
    connect(reply, &QNetworkReply::finished, this, &CMeasureDataUpload::onFinished);
    return true;
}

void CMeasureDataUpload::onAuthenticationRequired(QNetworkReply *r, QAuthenticator *authenticator)
{
    // Up to three challenges are answered, at counts 0, 1 and 2. The fourth is left without
    // credentials, so a wrong password ends the request with an authentication error instead of
    // looping.
    if (r != reply || authTries > 2)
        return;
    ++authTries;
    authenticator->setUser(QStringLiteral("admin"));
    authenticator->setPassword(authPassword);
    // The printer refused the form unread: it may have it again, with the credentials.
    if (uploadBody)
        uploadBody->allowSendingAgain();
}

// Turns the finished reply into one outcome, releases the reply and passes the outcome on. The
// body is read first, since several of the checks below depend on it.
void CMeasureDataUpload::onFinished()
{
    QNetworkReply *finished = reply;
    if (!finished)
        return;
    const ReplyLimits::Body body = ReplyLimits::readBody(finished, kAnswerLimit);
    // Qt words a printer's refusal ("Error transferring ... - server replied: ...") in
    // English whatever the language: the program says it in the chosen one, with the
    // printer's own reason as it came.
    QString errorText = finished->errorString();
    // Is 0 when no HTTP answer arrived, and Qt's own error text is then kept. A status of 403 with
    // reason "Forbidden" gives "it answered 403 Forbidden."
    const int httpStatus = finished->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (httpStatus >= 400)
        errorText = tr("The printer refused the data: it answered %1 %2.")
                        .arg(QString::number(httpStatus),
                             finished->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    // A reply ended by the time limit is passed on as a timeout whatever error code it carries, so
    // that it is not taken for something else.
    UploadOutcome outcome = WebForm::interpretReply(
        ReplyLimits::timedOut(finished) ? QNetworkReply::TimeoutError : finished->error(), errorText, body.data);
    // What keeps the answer from being read is said as what it is; none of it tells
    // whether the printer wrote the data, so none counts as its refusal either.
    QString unread;
    const int limitMb = int(kAnswerLimit / (1024 * 1024));
    if (ReplyLimits::tooLarge(finished)) {
        // Cut off here, not cancelled by anyone: an answer that large is no printer's page.
        unread = tr("The printer's answer was larger than %1 MB and was cut off; the upload is not known to have "
                    "arrived.")
                     .arg(limitMb);
    } else if (ReplyLimits::unreadableEncoding(finished)) {
        // The header is the printer's own text, so it is cut to 40 characters to keep the status
        // message short.
        unread = tr("The printer's answer came compressed as \"%1\", which cannot be read; the upload is not known to "
                    "have arrived.")
                     .arg(QString::fromLatin1(finished->rawHeader("Content-Encoding").trimmed().left(40)));
    } else if (ReplyLimits::endedEarly(finished, body.received)) {
        // Part of a page may hold a success marker: an answer that broke off proves nothing.
        unread = tr("The printer closed the connection before its answer was complete; the upload is not known to "
                    "have arrived.");
    } else if (body.unpackedTooLarge) {
        unread = tr("The printer's compressed answer unpacks to more than %1 MB and was not read; the upload is not "
                    "known to have arrived.")
                     .arg(limitMb);
    } else if (body.corrupt) {
        unread = tr("The printer's compressed answer could not be unpacked; the upload is not known to have arrived.");
    }
    // Overrides whatever interpretReply found, even a success, because the text it looked at was
    // incomplete or unreadable. Marking it as a network failure also makes a multi-sheet Data
    // Transfer skip its result box.
    if (!unread.isEmpty()) {
        outcome.networkFailed = true;
        outcome.refused = false;
        outcome.message = unread;
    }
    disconnect(finished, &QNetworkReply::finished, this, &CMeasureDataUpload::onFinished);
    reportStatus(outcome.message);
    // Deleted later, not now, because this slot is running inside the reply's own finished signal.
    finished->deleteLater();
    // Cleared before uploadFinished runs: printerReady refuses to send while a reply is set, so
    // the next sheet or a retry would otherwise be blocked.
    reply = nullptr;
    lastOutcome = outcome;
    // Counts the sheet whatever its outcome, so uploadFinished sees the index of the next sheet;
    // after a failure the derived classes set it back to 0.
    ++sendIndex;
    ui->okButton->setEnabled(true);
    uploadFinished(outcome);
    emit uploadEnded(outcome);
}

void CMeasureDataUpload::actionDialogCancel()
{
    if (closing)
        return;
    // Set before the dialog closes, because closing emits rejected, which leads back into this
    // slot. Without the flag the cancel would be carried out twice.
    closing = true;
    setWorkflowStatus(model, StepOutcome::UploadCancelled);
    dialog->close();
    emit CloseModuleWindow(false);
}

// Marks the step as done before closing, as ModuleCloseWindow chooses between accepting and
// closing the dialog by that status.
void CMeasureDataUpload::closeDone()
{
    setWorkflowStatus(model, StepOutcome::Done);
    ModuleCloseWindow(false);
}

void CMeasureDataUpload::ModuleCloseWindow(bool quitFlag)
{
    if (closing)
        return;
    // Closing a visible dialog emits rejected, and with the flag already set actionDialogCancel
    // returns early, so the status is not changed to a cancelled upload.
    closing = true;
    if (workflowStatus(model) == StepOutcome::Done)
        dialog->accept();
    else
        dialog->close();
    emit CloseModuleWindow(quitFlag);
}

void CMeasureDataUpload::ModuleCloseWindow()
{
    ModuleCloseWindow(false);
}

// Leaves the step without emitting CloseModuleWindow; control goes to workflowBackPressed instead.
// Disconnecting first lets the button act only once, and the closing flag keeps the close from
// being taken for a cancel.
void CMeasureDataUpload::backButtonPressed()
{
    disconnect(ui->backPushButton, &QPushButton::clicked, this, &CMeasureDataUpload::backButtonPressed);
    closing = true;
    dialog->close();
    setWorkflowStatus(model, StepOutcome::Done);
    workflowBackPressed(model);
}

void CMeasureDataUpload::listTemplates(const QStringList &wanted, bool byWorkflow)
{
    Q_UNUSED(byWorkflow)
    const QStringList files = model->dataCenter->entryList(
        model->dataCenter->workingFolder + QStringLiteral("/System/Templates/DataExport/"), QDir::Files,
        {QStringLiteral("*.es")}, QDir::NoSort);
    for (const QString &file : files) {
        for (const QString &w : wanted) {
            // A plain, case-sensitive substring test. The break adds a file once even when it
            // matches several wanted texts.
            if (file.contains(w)) {
                ui->settingCB->addItem(file);
                break;
            }
        }
    }
}

// The last match wins; with no match the first entry is chosen, and an empty list gets index -1.
// The templates must be listed before this is called.
void CMeasureDataUpload::selectLastTemplateContaining(const QString &kind)
{
    int index = 0;
    for (int i = 0; i < ui->settingCB->count(); ++i) {
        if (ui->settingCB->itemText(i).contains(kind))
            index = i;
    }
    ui->settingCB->setCurrentIndex(ui->settingCB->count() > 0 ? index : -1);
}

// Fills in the IDs read from barcodes and returns whether the first sheet has one. The per-sheet
// list is taken over only if there is exactly one ID per sheet: with two IDs for three sheets none
// is assigned to a page, yet the first still goes into the field.
bool CMeasureDataUpload::adoptPrintIds(const QStringList &ids)
{
    if (pageCount > 1 && ids.size() == pageCount) {
        for (int i = 0; i < pageCount; ++i) {
            if (!ids.at(i).isEmpty())
                printIds[i] = ids.at(i);
        }
    }
    if (ids.isEmpty() || ids.at(0).isEmpty())
        return false;
    ui->editPrintID->setText(ids.at(0));
    return true;
}

// The field texts reach the lists only through this call, so it has to run before a page is left
// and before the lists are checked or used for file names. A blank field is stored as an empty
// string, replacing "Nil".
void CMeasureDataUpload::storeCurrentPage()
{
    printIds[currentPage] = ui->editPrintID->text();
    additionalNames[currentPage] = ui->editAddFileName->text();
}

void CMeasureDataUpload::nameEveryPage(const QString &name)
{
    if (pageCount < 2)
        return;
    for (QString &page : additionalNames)
        page = name;
}

// Selects the printer whose address is in the chart's barcode, or warns that it is missing and,
// outside command-line mode, offers to add one. It runs from showDialog, after connectCommon, so
// that selecting the row also loads the printer's details through the selection signal.
void CMeasureDataUpload::checkPrinter()
{
    const QString address = slotPrinterAddress(model);
    // Only a dotted IPv4 address from the barcode is looked for or offered.
    if (address.isEmpty() || !WebForm::isDottedIpv4(address))
        return;
    SettingsStore *store = settingsStore(model);
    if (!store)
        return;
    const int count = storedPrinterCount(store);
    int match = -1;
    for (int k = 1; k <= count; ++k) {
        // Stored printers are numbered from 1 and table rows from 0, so stored printer 3 is row 2.
        // The loop runs to the end, so when several share the address the last one is selected.
        if (readPrinter(store, k).ipAddress == address)
            match = k - 1;
    }
    if (match >= 0) {
        ui->printerListTableWidget->selectRow(match);
        return;
    }
    const QString text = tr("Warning!") + QLatin1Char('\n')
        + tr("Printers with the following IP addresses cannot be available.") + QLatin1Char('\n') + address
        + QLatin1Char('\n') + tr("Please add an available printer to Printer Preference setting.");
    communicationMessage(model, QMessageBox::Warning, tr("Warning"), text);
    if (!model->commandLineMode)
        CQSPrinterAdd::runFor(model, ui->printerListTableWidget);
}

// ---- Machine Calibration ----

CMeasureDataPrinterSave::CMeasureDataPrinterSave(CModel *model) : CMeasureDataUpload(model, true)
{
    pageBar = new QWidget(dialog);
    pageBar->setStyleSheet(QStringLiteral("background-color: rgb(227,227,227);"));
    auto *bar = new QHBoxLayout(pageBar);
    bar->addStretch(1);
    previousPageLabel = new CLabelCustom(pageBar);
    previousPageLabel->setObjectName(QStringLiteral("previousPageLabel"));
    previousPageLabel->setPixmap(QPixmap(model->resourcesPath + QStringLiteral("/Backward.png")));
    pageLabel = new QLabel(pageBar);
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    nextPageLabel = new CLabelCustom(pageBar);
    nextPageLabel->setObjectName(QStringLiteral("nextPageLabel"));
    nextPageLabel->setPixmap(QPixmap(model->resourcesPath + QStringLiteral("/Closed.png")));
    bar->addWidget(previousPageLabel);
    bar->addWidget(pageLabel);
    bar->addWidget(nextPageLabel);
    ui->pageHLayoutUI->addWidget(pageBar);
    // Send stays off while the page controls are built; the barcode IDs decide its state below.
    ui->okButton->setEnabled(false);
    if (pageCount < 2) {
        pageBar->hide();
    } else {
        pageLabel->setText(QStringLiteral("Page 1 of %1").arg(pageCount));
        previousPageLabel->setEnabled(false);
        nextPageLabel->setEnabled(false);
        sendsToNetwork = true;
        ui->okButton->setText(tr("Send"));
    }
    // Keeps the file name without its folder. It must be set before the barcode IDs are checked,
    // because the required ID length depends on it.
    chartName = model->dataCenter->dataFilePath.mid(model->dataCenter->dataFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (adoptPrintIds(acceptedIds(slotPrintIds(model), printIdPattern(true, chartName))))
        nextPageLabel->setEnabled(true);
    bool complete = true;
    for (const QString &id : qAsConst(printIds))
        complete = complete && !id.isEmpty() && id != QLatin1String("Nil");
    // With no sheets Send is on; with one sheet the field needs an ID; with more, each sheet needs
    // one. Three sheets with barcodes for only two leave a "Nil", so Send stays off until the user
    // fills it in.
    ui->okButton->setEnabled(pageCount == 0 || (!ui->editPrintID->text().isEmpty() && (pageCount == 1 || complete)));
    connectCommon();
    connect(previousPageLabel, &CLabelCustom::clicked, this, &CMeasureDataPrinterSave::showPreviousPage);
    connect(nextPageLabel, &CLabelCustom::clicked, this, &CMeasureDataPrinterSave::showNextPage);
    updateFileNameLabel(ui->editPrintID->text(), QString());
}

int CMeasureDataPrinterSave::requiredLength() const
{
    return chartName.contains(QLatin1String("TQX")) ? 4 : 14;
}

// The export template follows from the chart's name: a TQX or DB_ chart with R4420 uses the
// colorimetric one, the rest the spectral one. For TQX and DB_ charts the choice is locked
// afterwards.
void CMeasureDataPrinterSave::showDialog(bool runModal)
{
    listTemplates({QStringLiteral("Machine Calibration")}, false);
    chartName = model->dataCenter->dataFilePath.mid(model->dataCenter->dataFilePath.lastIndexOf(QLatin1Char('/')) + 1);
    QString kind = QStringLiteral("spectral");
    if (chartName.contains(QLatin1String("TQX"))) {
        if (chartName.contains(QLatin1String("R4420")))
            kind = QStringLiteral("colorimetric");
        ui->editPrintID->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{4,4}")), ui->editPrintID));
        // TQX charts take no additional name, so their file name is the four-digit ID alone.
        ui->editAddFileName->setEnabled(false);
        ui->labelAddFileName->setStyleSheet(QStringLiteral(" QLabel { color: rgb(180,180,180);}"));
        ui->editAddFileName->setStyleSheet(
            QStringLiteral(" QLineEdit { background: rgb(230,230,230); color: rgb(180,180,180);}"));
    } else if (chartName.contains(QLatin1String("DB_")) && chartName.contains(QLatin1String("R4420"))) {
        kind = QStringLiteral("colorimetric");
    }
    selectLastTemplateContaining(kind);
    if (chartName.contains(QLatin1String("TQX")) || chartName.contains(QLatin1String("DB_")))
        ui->settingCB->setEnabled(false);
    // Has to come before the dialog runs, as exec returns only when the dialog has closed.
    checkPrinter();
    if (runModal)
        dialog->exec();
    else
        dialog->show();
}

void CMeasureDataPrinterSave::printIDEditedTriggered(const QString &text)
{
    const QString t = text.toUpper();
    // setText emits textChanged but not textEdited, so writing the upper-case text back does not
    // call this slot again.
    ui->editPrintID->setText(t);
    nextPageLabel->setEnabled(currentPage + 1 != pageCount);
    updateFileNameLabel(t, ui->editAddFileName->text());
    const int r = requiredLength();
    bool enable = false;
    if (pageCount == 1) {
        enable = t.size() == r;
    } else if (pageCount > 1) {
        enable = t.size() == r;
        // The current page is skipped because its list entry is refreshed only when the page is
        // turned or sent; its live text was checked just above. For 14-character IDs on three
        // sheets, Send comes on only when the typed text and the two other stored IDs are 14 long.
        for (int i = 0; i < printIds.size(); ++i) {
            if (i != currentPage && printIds.at(i).size() != r)
                enable = false;
        }
        // "Nil" has three characters, so it never passes for 4 or 14.
    }
    ui->okButton->setEnabled(enable);
}

void CMeasureDataPrinterSave::fileNameEditedTriggered(const QString &text)
{
    updateFileNameLabel(ui->editPrintID->text(), text);
    // DB_ charts use one additional name for all sheets, so an edit on any page is copied to the
    // others; other charts keep a name per sheet.
    if (chartName.contains(QLatin1String("DB_")))
        nameEveryPage(text);
}

void CMeasureDataPrinterSave::turnToPage(int page)
{
    // Must come first, while currentPage still refers to the page being left and its fields are
    // filled. After the clears below, empty texts would be stored instead.
    storeCurrentPage();
    ui->editPrintID->clear();
    ui->editAddFileName->clear();
    ui->labelSaveFileName->clear();
    currentPage = page;
    // An untouched page shows empty fields, never the word "Nil". The label is updated by hand
    // because setText does not trigger the edit slots.
    if (printIds.at(currentPage) != QLatin1String("Nil")) {
        ui->editPrintID->setText(printIds.at(currentPage));
        const QString extra = additionalNames.at(currentPage);
        updateFileNameLabel(printIds.at(currentPage), extra == QLatin1String("Nil") ? QString() : extra);
    }
    if (additionalNames.at(currentPage) != QLatin1String("Nil"))
        ui->editAddFileName->setText(additionalNames.at(currentPage));
    pageLabel->setText(QStringLiteral("Page %1 of %2").arg(currentPage + 1).arg(pageCount));
}

void CMeasureDataPrinterSave::showNextPage()
{
    if (currentPage + 1 >= pageCount)
        return;
    turnToPage(currentPage + 1);
    // Further only when this page has its Print ID already.
    nextPageLabel->setEnabled(printIds.at(currentPage) != QLatin1String("Nil") && currentPage + 1 != pageCount);
    previousPageLabel->setEnabled(true);
}

void CMeasureDataPrinterSave::showPreviousPage()
{
    if (currentPage <= 0)
        return;
    turnToPage(currentPage - 1);
    previousPageLabel->setEnabled(currentPage != 0);
    nextPageLabel->setEnabled(true);
}

// Requires each sheet to have an ID that no other sheet uses. indexOf finds the first occurrence,
// so with A, B, A the third ID is found at 0 instead of 2 and the check fails; two sheets with the
// same ID could otherwise end up with the same file name.
bool CMeasureDataPrinterSave::printIdsComplete() const
{
    if (pageCount == 0)
        return true;
    for (int i = 0; i < printIds.size(); ++i) {
        const QString &id = printIds.at(i);
        if (id.isEmpty() || id == QLatin1String("Nil") || printIds.indexOf(id) != i)
            return false;
    }
    return true;
}

static QString sheetName(const QString &id, const QString &extra)
{
    return extra.isEmpty() || extra == QLatin1String("Nil") ? id : id + QLatin1Char('_') + extra;
}

bool CMeasureDataPrinterSave::confirmReplaceAll()
{
    // One question names every sheet's file that is there already.
    QStringList taken;
    for (int i = 0; i < pageCount; ++i) {
        const QString existing = existingExportFile(sheetName(printIds.at(i), additionalNames.at(i)));
        if (!existing.isEmpty())
            taken << existing;
    }
    return confirmReplace(taken);
}

// Serves both the Send or Save click and each further step of a multi-sheet upload. For three
// sheets, the click sends sheet 1 with sendIndex 0; each success raises the index and comes back
// here by way of Finished, until the index reaches 3 and uploadFinished closes the dialog.
void CMeasureDataPrinterSave::actionDialogSend()
{
    // Applies only to the first sheet. Later steps of the chain work from the stored IDs, not from
    // the field.
    if (ui->editPrintID->text().isEmpty() && sendIndex == 0) {
        showPrintIdWarning(model);
        return;
    }
    if (chartName.contains(QLatin1String("DB_")) && ui->editAddFileName->text().isEmpty()) {
        communicationMessage(model, QMessageBox::Warning, tr("Warning"), tr("Warning!\nAdditional name must be added!"));
        return;
    }
    const QString temp = model->dataCenter->tempPath();
    if (networkMode()) {
        if (!printerReady())
            return;
        if (pageCount > 1) {
            // The visible page is stored and all IDs are checked once, before the first sheet goes
            // out, so an incomplete set stops the upload before anything is sent.
            if (sendIndex == 0) {
                storeCurrentPage();
                if (!printIdsComplete()) {
                    showPrintIdWarning(model);
                    return;
                }
            }
            if (sendIndex >= pageCount)
                sendIndex = 0;
            const QString path = temp + QLatin1Char('/') + sheetName(printIds.at(sendIndex), additionalNames.at(sendIndex))
                + QStringLiteral(".txt");
            // sendIndex counts from 0 and the export numbers sheets from 1, so index 0 exports
            // sheet 1. If the export fails, the index goes back to 0 and the next Send begins with
            // the first sheet.
            const QString written = exportTo(path, sendIndex + 1);
            if (written.isEmpty()) {
                sendIndex = 0;
                return;
            }
            if (sendIndex == 0)
                reportStatus(tr("Send") + QStringLiteral("..."));
            uploadToPrinter(ipAddress, port, password, written);
        } else {
            const QString written = exportTo(temp + QLatin1Char('/') + ui->labelSaveFileName->text() + QStringLiteral(".txt"), 0);
            if (written.isEmpty())
                return;
            reportStatus(tr("Send") + QStringLiteral("..."));
            uploadToPrinter(ipAddress, port, password, written);
        }
        return;
    }
    const QString location = ui->editLocation->text();
    if (pageCount > 1) {
        storeCurrentPage();
        if (!printIdsComplete()) {
            showPrintIdWarning(model);
            return;
        }
        // Asked before the first file is written, so declining leaves the folder as it was. If an
        // export fails further on, the sheets already written stay there and the dialog remains
        // open.
        if (!confirmReplaceAll())
            return;
        for (int i = 0; i < pageCount; ++i) {
            const QString path = location + QLatin1Char('/') + sheetName(printIds.at(i), additionalNames.at(i))
                + QStringLiteral(".txt");
            if (exportTo(path, i + 1).isEmpty())
                return;
        }
        closeDone();
        return;
    }
    // With at most one sheet the label text is the file name, and the same text is used for the
    // existence check and the export.
    const QString name = ui->labelSaveFileName->text();
    const QString existing = existingExportFile(name);
    if (!existing.isEmpty() && !confirmReplace({existing}))
        return;
    if (!exportTo(location + QLatin1Char('/') + name + QStringLiteral(".txt"), 0).isEmpty())
        closeDone();
}

// Runs after onFinished has raised sendIndex. With three sheets, index 1 or 2 starts another round
// and index 3 closes the dialog as done. After a failure the index is 0, so another Send repeats
// the sheets that had already arrived.
void CMeasureDataPrinterSave::uploadFinished(const UploadOutcome &outcome)
{
    // A chain of sheets stops at the first sheet that did not arrive.
    if (!outcome.succeeded()) {
        sendIndex = 0;
        return;
    }
    if (pageCount > 1 && sendIndex < pageCount) {
        emit Finished();
        return;
    }
    closeDone();
}

// ---- Data Transfer ----

CMeasureDataTransfer::CMeasureDataTransfer(CModel *model) : CMeasureDataUpload(model, false)
{
    // Takes the part after the last underscore, without its suffix: "Job_12_Chart.txt" gives
    // "Chart". Without an underscore lastIndexOf returns -1, so the whole name is kept before the
    // suffix is cut.
    QString name = QFileInfo(model->dataCenter->measurementFilePath).fileName();
    name = name.mid(name.lastIndexOf(QLatin1Char('_')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    baseName = dot >= 0 ? name.left(dot) : name;
    if (adoptPrintIds(acceptedIds(slotPrintIds(model), printIdPattern(false, QString()))))
        ui->editAddFileName->setText(baseName);
    connectCommon();
    updateFileNameLabel(ui->editPrintID->text(), baseName);
    nameEveryPage(baseName);
}

// Offers templates whose names contain "Transfer", or, inside a running workflow, the text of that
// workflow's DataExportSetting record. With no matching template, Send is switched off, since
// there would be nothing to export with.
void CMeasureDataTransfer::showDialog(bool runModal)
{
    QStringList wanted{QStringLiteral("Transfer")};
    if (model->dataCenter->workflowRunning) {
        const int r = indexOfWorkflowSetting(model, QStringLiteral("DataExportSetting"));
        if (r < 0) {
            // Without its export record the workflow's step ends as a cancel.
            actionDialogCancel();
            return;
        }
        wanted = QStringList{model->dataCenter->workflowSettings.at(r).setting};
    }
    listTemplates(wanted, model->dataCenter->workflowRunning);
    if (ui->settingCB->count() == 0)
        ui->okButton->setEnabled(false);
    selectLastTemplateContaining(QStringLiteral("spectral"));
    checkPrinter();
    if (runModal)
        dialog->exec();
    else
        dialog->show();
}

void CMeasureDataTransfer::printIDEditedTriggered(const QString &text)
{
    const QString t = text.toUpper();
    ui->editPrintID->setText(t);
    updateFileNameLabel(t, ui->editAddFileName->text());
    // With one sheet the label may hold the additional name alone, so Send can be on without a
    // Print ID; actionDialogSend therefore checks the ID itself. With several, untouched pages
    // hold "Nil", which is not empty and so does not hold Send back.
    bool enable = false;
    if (pageCount == 1) {
        enable = !ui->labelSaveFileName->text().isEmpty();
    } else if (pageCount > 1) {
        enable = !ui->labelSaveFileName->text().isEmpty() && !t.isEmpty();
        for (int i = 0; i < printIds.size(); ++i) {
            if (i != currentPage && printIds.at(i).isEmpty())
                enable = false;
        }
    }
    ui->okButton->setEnabled(enable);
}

void CMeasureDataTransfer::fileNameEditedTriggered(const QString &text)
{
    updateFileNameLabel(ui->editPrintID->text(), text);
    nameEveryPage(text);
}

// Exports one file with sheet 0 however many sheets the chart has, so there is no chain of uploads
// here as in CMeasureDataPrinterSave.
void CMeasureDataTransfer::actionDialogSend()
{
    if (ui->editPrintID->text().isEmpty()) {
        showPrintIdWarning(model);
        return;
    }
    if (networkMode()) {
        if (!printerReady())
            return;
        const QString written = exportTo(
            model->dataCenter->tempPath() + QLatin1Char('/') + ui->labelSaveFileName->text() + QStringLiteral(".txt"), 0);
        if (written.isEmpty())
            return;
        reportStatus(tr("Send") + QStringLiteral("..."));
        uploadToPrinter(ipAddress, port, password, written);
        return;
    }
    const QString name = ui->labelSaveFileName->text();
    const QString existing = existingExportFile(name);
    if (!existing.isEmpty() && !confirmReplace({existing}))
        return;
    if (!exportTo(ui->editLocation->text() + QLatin1Char('/') + name + QStringLiteral(".txt"), 0).isEmpty())
        closeDone();
}

// With several sheets a network failure shows no box, as onFinished has already put the message in
// the status label. In command-line mode no box is opened either, and the outcome is acted on at
// once.
void CMeasureDataTransfer::uploadFinished(const UploadOutcome &outcome)
{
    if (pageCount > 1 && outcome.networkFailed) {
        sendIndex = 0;
        return;
    }
    const bool success = outcome.succeeded();
    if (model->commandLineMode) {
        if (success)
            closeDone();
        else
            sendIndex = 0;
        return;
    }
    // The message is already in the person's language, and may carry what the printer
    // said: shown as it stands, never as markup.
    auto *box = new QMessageBox(QMessageBox::Information, QString(), outcome.message, QMessageBox::Ok);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("resultBox"));
    box->setWindowFlags(box->windowFlags() | Qt::WindowStaysOnTopHint);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box closes itself after resultBoxMs. It is also the timer's context object, so if the
    // user closes it earlier and it is deleted, the timer no longer fires.
    QTimer::singleShot(resultBoxMs, box, &QMessageBox::close);
    // Closing the box by button or by timer ends in finished, so the dialog closes only after the
    // message is gone. With this object as the context, the lambda is not called once the upload
    // object has been destroyed.
    connect(box, &QMessageBox::finished, this, [this, success] {
        if (success)
            closeDone();
        else
            sendIndex = 0;
    });
    // open returns at once, unlike exec, so onFinished goes on to emit uploadEnded while the box
    // is still on screen.
    box->open();
}
