/*
 * Drives the chart printing window, which either copies the print file into a folder or sends it
 * to a network printer; it opens in save mode with the network controls hidden. Selecting a
 * printer looks up its address and, in network mode, queries its trays; downloadFinished parses
 * the answer into trays and the tray box. okButtonClicked then sends the job with the chosen
 * tray's paper, or copies the file and shows a confirmation window. The tray box and trays must
 * keep the same order, because the box's index picks the entry in trays.
 */
#include "communication/cdirectprinting.h"
#include "communication/replylimits.h"

#include "widgets/savefailedmessage.h"
#include "communication/communicationmessage.h"
#include "communication/communicationsettings.h"
#include "communication/cqscommunication.h"
#include "communication/cqsprinteradd.h"
#include "communication/pjlprintjob.h"
#include "communication/printerlist.h"
#include "communication/webformupload.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "ui_directprintingdialog.h"
#include "platform/files/savefile.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

static const QString preferredPrinterKey = QStringLiteral("Communication/PreferredPrinter");
static const QString preferredLocationKey = QStringLiteral("Communication/PreferredLocation");

static QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

CDirectPrinting::CDirectPrinting(CModel *model, const QString &path, bool runModal)
    : QObject(model), ui(std::make_unique<Ui::DirectPrintingDialog>()), model(model), printFile(path)
{
    // The dialog has no parent, so the destructor has to delete it.
    dialog = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->setupUi(dialog);
    networkManager = new QNetworkAccessManager(this);

    statusBar = new QStatusBar(dialog);
    statusBar->setSizeGripEnabled(false);
    statusBar->setStyleSheet(QStringLiteral("background: #C8C8C8;"));
    ui->statusBarLayout->removeWidget(ui->progressLabel);
    statusBar->addWidget(ui->progressLabel, 1);
    ui->statusBarLayout->addWidget(statusBar);
    ui->deleteButton->setEnabled(false);

    QTableWidget *table = ui->printerListTableWidget;
    setUpPrinterTable(table, {tr("Name"), tr("IP"), tr("Port")});
    // The rest of the table, once the dialog has its size.
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);

    ui->backPushButton->setText(tr("<  Back"));
    connect(ui->backPushButton, &QPushButton::clicked, this, &CDirectPrinting::backButtonPressed);
    ui->backPushButton->hide();

    if (SettingsStore *store = settingsStore(model))
        (void)fillPrinterTable(store, table); // a list that cannot be read shows empty; the main window reports it
    const QString preferred = communicationSetting(model, preferredPrinterKey);
    // A negative row, for a preferred printer that is not in the table, falls back to the first
    // row.
    const int row = qMax(0, printerRowNamed(table, preferred));
    if (table->rowCount() > 0) {
        table->selectRow(row);
        // The selection signal is connected only further down, so selectRow alone would not load
        // the printer. Connecting earlier would run selectPrinter twice here.
        selectPrinter(row);
    }
    ui->locationLineEdit->setText(communicationSetting(model, preferredLocationKey, desktopFolder()));

    // Closing the window by its title bar or with Esc rejects the dialog, so it takes the same way
    // out as the Cancel button.
    connect(dialog, &QDialog::rejected, this, [this] { ModuleCloseWindow(); });
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { ModuleCloseWindow(); });
    if (model && model->communication)
        connect(this, &CDirectPrinting::CloseModuleWindow, model->communication, &CQSCommunication::ModuleCloseWindow);
    connect(ui->networkRadioButton, &QRadioButton::clicked, this, &CDirectPrinting::networkRadioClicked);
    connect(ui->saveRadioButton, &QRadioButton::clicked, this, &CDirectPrinting::saveFileRadioClicked);
    connect(ui->addButton, &QPushButton::clicked, this, &CDirectPrinting::addButtonPressed);
    connect(ui->deleteButton, &QPushButton::clicked, this, &CDirectPrinting::deleteButtonPressed);
    connect(ui->saveToButton, &QPushButton::clicked, this, &CDirectPrinting::printerSaveButtonClicked);
    connect(ui->okButton, &QPushButton::clicked, this, &CDirectPrinting::okButtonClicked);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CDirectPrinting::printerTableRowSelectionChange);
    // The manager reports every reply it finishes through this one signal; downloadFinished uses
    // pendingReplies to tell the current one from the rest.
    connect(networkManager, &QNetworkAccessManager::finished, this, &CDirectPrinting::downloadFinished);
    // The authenticator has to be filled in before the signal returns, so this connection must not
    // be queued.
    connect(networkManager, &QNetworkAccessManager::authenticationRequired, this,
            &CDirectPrinting::onAuthenticationRequired, Qt::DirectConnection);

    // Made once without a parent: each confirmation window borrows the button, and it is taken out
    // again before that window is deleted.
    savedOkButton = new QPushButton(tr("Ok"));
    savedOkButton->setObjectName(QStringLiteral("savedOkButton"));
    connect(savedOkButton, &QPushButton::clicked, this, &CDirectPrinting::saveMessageOkButtonClicked);

    ui->groupBoxNetwork->hide();
    ui->groupBoxPrintingParamaters->hide();
    ui->saveRadioButton->setChecked(false);
    // Without an indicator the radio button reads as a plain caption. Clicks on an uncheckable
    // button arrive with checked false, which saveFileRadioClicked ignores, so save mode stays as
    // set up here.
    ui->saveRadioButton->setCheckable(false);
    ui->saveRadioButton->setStyleSheet(QStringLiteral(" QRadioButton::indicator {border-width: 0px; width: 0px; height: 0px}"));
    ui->saveRadioButton->setText(tr("Save"));
    ui->networkRadioButton->hide();
    ui->okButton->setText(tr("Save"));

    // A modal run returns from exec only after the window has closed, so all set-up and
    // connections have to come before this line.
    if (runModal)
        dialog->exec();
}

CDirectPrinting::~CDirectPrinting()
{
    for (QNetworkReply *reply : qAsConst(pendingReplies)) {
        reply->disconnect(this);
        reply->abort();
    }
    savedOkButton->setParent(nullptr);
    delete savedOkButton;
    delete savedDialog;
    delete dialog;
}

// Repeats the close signal with the stored quitFlag; unlike ModuleCloseWindow it neither closes
// the dialog nor looks at closing.
void CDirectPrinting::emitModuleClose()
{
    emit CloseModuleWindow(quitFlag);
}

bool CDirectPrinting::networkMode() const
{
    return inNetworkMode;
}

void CDirectPrinting::selectPrinter(int row)
{
    QTableWidgetItem *name = ui->printerListTableWidget->item(row, 0);
    // The preference holds the printer's name, by which the constructor finds the row again; the
    // lookups in the store below go by its id.
    setCommunicationSetting(model, preferredPrinterKey, name ? name->text() : QString());
    // Counted from 1, so that 0 can mean that no printer is selected: table row 0 gives 1.
    selectedPrinter = row + 1;
    selectedPrinterId = printerShown(ui->printerListTableWidget, row).id;
    SettingsStore *store = settingsStore(model);
    const int stored = store ? findPrinter(store, selectedPrinterId) : 0;
    // The address comes from the store, not from the table's text. A printer no longer stored gets
    // an empty address.
    printerAddress = stored > 0 ? readPrinter(store, stored).ipAddress : QString();
    // The trays shown belong to the printer selected before, so they go even when no new query
    // follows.
    clearTrays();
    // The printer is asked for its trays only where they are used.
    if (networkMode())
        queryTrays();
    ui->deleteButton->setEnabled(true);
}

// Empties the list and the box together; clearing only one would let a box index point at the
// wrong tray or past the end.
void CDirectPrinting::clearTrays()
{
    trays.clear();
    ui->trayComboBox->clear();
}

void CDirectPrinting::queryTrays()
{
    // A new query replaces the one still running: its answer belongs to another printer.
    for (QNetworkReply *reply : qAsConst(pendingReplies)) {
        reply->abort();
        reply->deleteLater();
    }
    pendingReplies.clear();
    clearTrays();
    // Each query gets its own count of password attempts, so failures with one printer do not use
    // up those of the next.
    authTries = 0;
    // An address that fails this test sends no request, and the tray box stays empty, as it was
    // cleared just above.
    if (!WebForm::isDottedIpv4(printerAddress)) {
        ui->progressLabel->setText(tr("Communication failed."));
        return;
    }
    const QByteArray body = Jmf::queryBody();
    lastQueryUrl = QStringLiteral("http://%1:%2/jdf-fum/jmf").arg(printerAddress).arg(jmfPort);
    QNetworkRequest request{QUrl(lastQueryUrl)};
    request.setRawHeader("Content-type", "application/vnd.cip4-jmf+xml");
    request.setRawHeader("User-Agent", "Dravenline ColorManager");
    request.setRawHeader("Content-Length", QByteArray::number(body.size()));
    ReplyLimits::askUnencoded(request);
    ui->progressLabel->setText(tr("Fetching tray information..."));
    // Printers may share an address: credentials kept from another printer's query (for
    // a challenge, or sent unasked on a connection kept open) are not this printer's.
    networkManager->clearAccessCache();
    QNetworkReply *sent = networkManager->post(request, body);
    // The bound lies one byte above the catalogue limit, the same amount that downloadFinished
    // reads at most.
    ReplyLimits::bound(sent, model, Jmf::kMaxCatalogueSize + 1);
    // Being in this list marks the reply as the current one: onAuthenticationRequired gives a
    // password, and downloadFinished touches the window, only for replies found here.
    pendingReplies.append(sent);
}

void CDirectPrinting::onAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // authTries runs through 0, 1 and 2, so three challenges of a query are answered. At the
    // fourth the authenticator stays unfilled, and Qt ends the request with an authentication
    // error, which downloadFinished shows.
    if (!pendingReplies.contains(reply) || authTries > 2)
        return;
    ++authTries;
    SettingsStore *store = settingsStore(model);
    authenticator->setUser(QStringLiteral("admin"));
    // The selected printer's stored password; the printers' factory one when none is stored.
    const int stored = store && selectedPrinter > 0 ? findPrinter(store, selectedPrinterId) : 0;
    QString password = stored > 0 ? readPrinter(store, stored).password : QString();
    if (password.isEmpty())
        password = defaultPrinterPassword(model);
    authenticator->setPassword(password);
}

void CDirectPrinting::sslErrors(QList<QSslError> errors)
{
    for (const QSslError &error : errors)
        std::fprintf(stderr, "SSL error: %s\n", error.errorString().toLocal8Bit().constData());
}

void CDirectPrinting::downloadFinished(QNetworkReply *reply)
{
    // Scheduled before the early returns below, so that replies no longer listed are freed as
    // well.
    reply->deleteLater();
    // A reply that is not listed has been replaced by a newer query and must not change the status
    // text or the trays.
    if (!pendingReplies.removeOne(reply))
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        ui->progressLabel->setText(ReplyLimits::timedOut(reply) ? tr("Connection timed out.")
                                                                                  : tr("Communication failed."));
        clearTrays();
        return;
    }
    // A redirect that reaches this point carries no network error, so the status has to be tested;
    // otherwise its page would be parsed as a catalogue.
    if (status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308) {
        ui->progressLabel->setText(tr("Request was redirected."));
        clearTrays();
        return;
    }
    const QByteArray body = reply->read(Jmf::kMaxCatalogueSize + 1);
    QVector<TrayInfo> answer;
    const Jmf::CatalogueResult result = Jmf::readCatalogue(body, &answer, tr("No name"), tr("Unknown"));
    // This tells of the HTTP exchange only: it also shows when the body turns out to be no
    // catalogue, and the tray box then stays empty.
    ui->progressLabel->setText(tr("Request succeeded."));
    clearTrays();
    // Only a catalogue replaces the stored one; an error page keeps the last good copy.
    if (result != Jmf::CatalogueRead)
        return;
    const QString path = model->dataCenter->tempPath() + QStringLiteral("/PaperCatalog.xml");
    QString why;
    // A failed write is only logged, because the trays just parsed serve this window without the
    // file.
    if (!SaveFile::write(path, body, &why))
        std::fprintf(stderr, "Could not open %s for writing: %s\n", path.toLocal8Bit().constData(),
                     why.toLocal8Bit().constData());
    // The box is filled from trays in the same order, which lets okButtonClicked use the box's
    // index on the list.
    trays = answer;
    for (const TrayInfo &tray : qAsConst(trays))
        ui->trayComboBox->addItem(
            QStringLiteral("%1 (%2, size: %3)").arg(tray.location, tray.descriptiveName, tray.paperSizeName));
}

// Fills the tray box from the catalogue file that downloadFinished stored, without asking a
// printer. The file name does not tell which printer it came from: it holds the last good answer
// of any of them. When the file is missing or cannot be parsed, the box stays empty.
void CDirectPrinting::readPaperCatalog()
{
    clearTrays();
    QFile file(model->dataCenter->tempPath() + QStringLiteral("/PaperCatalog.xml"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray xml = file.read(Jmf::kMaxCatalogueSize + 1);
    if (Jmf::readCatalogue(xml, &trays, tr("No name"), tr("Unknown")) != Jmf::CatalogueRead)
        return;
    for (const TrayInfo &tray : qAsConst(trays))
        ui->trayComboBox->addItem(
            QStringLiteral("%1 (%2, size: %3)").arg(tray.location, tray.descriptiveName, tray.paperSizeName));
}

void CDirectPrinting::networkRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->groupBoxNetwork->show();
    ui->groupBoxPrintingParamaters->show();
    ui->groupBoxLocation->hide();
    ui->okButton->setText(tr("Send"));
    inNetworkMode = true;
    // While saving was chosen, selecting a printer sent no query, so the trays of the one already
    // selected are fetched now.
    if (selectedPrinter > 0)
        queryTrays();
}

// Returns to saving. Printer and trays are kept, and a query still running is left to finish; its
// answer goes into the hidden tray box.
void CDirectPrinting::saveFileRadioClicked(bool checked)
{
    if (!checked)
        return;
    ui->groupBoxNetwork->hide();
    ui->groupBoxPrintingParamaters->hide();
    ui->groupBoxLocation->show();
    ui->okButton->setText(tr("Save"));
    inNetworkMode = false;
}

void CDirectPrinting::addButtonPressed()
{
    CQSPrinterAdd::runFor(model, ui->printerListTableWidget);
}

void CDirectPrinting::deleteButtonPressed()
{
    CQSPrinterAdd::removeCurrentPrinter(model, ui->printerListTableWidget);
    // Reset after the removal, because a selection change raised while the row goes would run
    // selectPrinter and set these again.
    selectedPrinter = 0;
    selectedPrinterId.clear();
    clearTrays();
    ui->deleteButton->setEnabled(false);
}

void CDirectPrinting::printerTableRowSelectionChange(QItemSelection current, QItemSelection)
{
    // A plain deselection brings an empty first argument; it is passed over, and the printer
    // chosen last stays in use.
    if (!current.isEmpty())
        selectPrinter(ui->printerListTableWidget->selectionModel()->currentIndex().row());
}

void CDirectPrinting::printerSaveButtonClicked()
{
    const QString start = communicationSetting(model, preferredLocationKey, desktopFolder());
    const QString folder =
        QFileDialog::getExistingDirectory(dialog, tr("Select"), start,
                                          QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // Cancelling the folder dialog returns an empty text, and the stored folder is then kept. It
    // also replaces whatever was typed into the field by hand.
    const QString chosen = folder.isEmpty() ? start : folder;
    ui->locationLineEdit->setText(chosen);
    setCommunicationSetting(model, preferredLocationKey, chosen);
}

// Sends the print file with the job values held in the members. okButtonClicked sets media source,
// screening, resolution and output paper just before the call, so calling this on its own would
// send the values of the previous job.
void CDirectPrinting::sendPrintJob()
{
    PjlJobParameters parameters;
    parameters.paper = paper;
    parameters.mediaSource = mediaSource;
    parameters.outputPaper = outputPaper;
    parameters.screen = screen;
    parameters.resolution = resolution;
    // The job carries the file name without its folders: "/tmp/charts/a.pdf" is sent as "a.pdf".
    parameters.jobName = QFileInfo(printFile.fileName()).fileName();
    Pjl::SendOptions options;
    options.connectTimeoutMs = connectTimeoutMs;
    // Runs in the middle of Pjl::send, before control is back in the event loop, so the label is
    // repainted directly; a normal update would wait until the sending is over.
    options.connected = [this] {
        ui->progressLabel->setText(tr("Connected, sending print..."));
        ui->progressLabel->repaint();
    };
    switch (Pjl::send(printerAddress, rawPort, printFile.fileName(), parameters, options)) {
    case Pjl::Sent:
        ui->progressLabel->setText(tr("Sending print succesful."));
        break;
    case Pjl::WriteFailed:
        ui->progressLabel->setText(tr("Sending print failed."));
        break;
    case Pjl::BadParameters:
        ui->progressLabel->setText(tr("The tray's paper size cannot be sent to the printer."));
        break;
    default:
        ui->progressLabel->setText(tr("Can't connect or can't open file for transfer"));
        break;
    }
}

void CDirectPrinting::okButtonClicked()
{
    if (networkMode()) {
        // Without trays there is no paper size for the job, so the button does nothing until a
        // query has filled the box.
        if (ui->trayComboBox->count() == 0)
            return;
        const int index = ui->trayComboBox->currentIndex();
        if (index < 0 || index >= trays.size())
            return;
        // A copy, not a reference: processEvents below can deliver a finished reply, and
        // downloadFinished then clears or replaces trays while this tray is still needed.
        const TrayInfo tray = trays.at(index);
        // A paper name from the printer's answer goes into the job header unquoted.
        if (!Pjl::valueAcceptable(tray.paperSizeName)) {
            ui->progressLabel->setText(tr("The tray's paper size cannot be sent to the printer."));
            return;
        }
        ui->progressLabel->setText(tr("Sending print..."));
        ui->progressLabel->repaint();
        // Lets waiting paint and network events through before the send holds up the window. User
        // input is left out, so a second click cannot start another job from inside this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        mediaSource = Pjl::mediaSourceFor(tray.location);
        screen = Pjl::screenFor(ui->screeningComboBox->currentText(), tr("Stochastic"));
        resolution = Pjl::resolutionFor(ui->resolutionComboBox->currentText());
        outputPaper = tray.paperSizeName;
        sendPrintJob();
        return;
    }

    const QString location = ui->locationLineEdit->text();
    if (location.isEmpty() || !QFileInfo::exists(location)) {
        communicationMessage(model, QMessageBox::Warning, tr("Warning"), tr("Warning!\nInvalid save location."));
        ui->locationLineEdit->setFocus();
        return;
    }
    const QString path = printFile.fileName();
    // For a path without a slash lastIndexOf gives -1, so mid starts at 0 and takes the whole
    // text.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString target = location + QLatin1Char('/') + name;
    // The question comes only when the target exists; a refusal ends here, before any file is
    // opened.
    if (QFileInfo::exists(target) && !confirmReplace(model, tr("Warning"), {target}))
        return;
    // The copy goes to a temporary file beside the target and replaces it by a rename,
    // so a failed copy leaves the old file whole.
    QFile source(path);
    QSaveFile out(target);
    bool ok = source.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    // Copies in pieces of 1 MiB, so a large file is not held in memory whole. An empty piece
    // counts as a failure only if the source reports an error; a write that takes fewer bytes than
    // given always does.
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        ok = !(chunk.isEmpty() && source.error() != QFileDevice::NoError) && out.write(chunk) == chunk.size();
    }
    // The test of ok comes first, so an incomplete copy is not committed over the old file.
    ok = ok && SaveFile::commit(out);
    if (!ok) {
        out.cancelWriting();
        // In command-line mode the failure goes to stderr instead of a message window.
        if (model && model->commandLineMode)
            std::fprintf(stderr, "%s\n", tr("Failed to save the file.").toLocal8Bit().constData());
        else
            showSaveFailedMessage();
        return;
    }

    // After an earlier save the button may still be a child of that confirmation window and would
    // be deleted along with it, so it is taken out first.
    savedOkButton->setParent(nullptr);
    delete savedDialog;
    savedDialog = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    savedDialog->setObjectName(QStringLiteral("savedDialog"));
    savedDialog->setModal(true);
    auto *layout = new QVBoxLayout(savedDialog);
    // The window takes the size of its message, so that the place is shown whole:
    // at least 400 pixels wide, at most as wide as the screen's free area allows.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *label = new QLabel(savedDialog);
    label->setObjectName(QStringLiteral("savedLabel"));
    label->setWordWrap(true);
    // Rich text makes the name bold. Name and folder are escaped below, so that a "<" or "&" in
    // them shows as it is instead of being read as markup.
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path wraps after its separators.
    label->setText(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b>") + tr(" was successfully saved at")
                   + QStringLiteral("<br></br> <br>") + location.toHtmlEscaped() + QStringLiteral("</br>"));
    layout->addWidget(label);
    // The three choices are children of the confirmation window and are made anew for each save;
    // saveMessageOkButtonClicked reads them through these members.
    openFolderRadio = new QRadioButton(tr("Open Folder"), savedDialog);
    openPrintFileRadio = new QRadioButton(tr("Open Printfile"), savedDialog);
    closeRadio = new QRadioButton(tr("Close Chart Printing"), savedDialog);
    closeRadio->setChecked(true);
    // Only a PDF is handed to the desktop's default application.
    openPrintFileRadio->setEnabled(name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive));
    layout->addWidget(openFolderRadio);
    layout->addWidget(openPrintFileRadio);
    layout->addWidget(closeRadio);
    layout->addWidget(savedOkButton);
    const QScreen *screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
    // Nine tenths of the free width: 1920 pixels allow 1728. Without a screen to ask, 1200 is
    // taken.
    const int widest = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
    savedDialog->setMinimumWidth(400);
    // On a narrow screen the nine tenths can fall below the minimum: 420 pixels would give 378,
    // and qMax keeps the maximum at 400.
    savedDialog->setMaximumWidth(qMax(400, widest));
    savedDialog->adjustSize();
    savedDialog->show();
}

void CDirectPrinting::saveMessageOkButtonClicked()
{
    const QString location = ui->locationLineEdit->text();
    const QString path = printFile.fileName();
    if (openFolderRadio && openFolderRadio->isChecked()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(location));
    } else if (openPrintFileRadio && openPrintFileRadio->isChecked()) {
        // The ending is tested again on the path that is really opened, which is the print file
        // itself and not the copy just saved.
        if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    } else if (closeRadio && closeRadio->isChecked()) {
        // Closing the visible dialog rejects it, and the connection to rejected then runs
        // ModuleCloseWindow, which tells the rest of the program.
        dialog->close();
    }
    if (savedDialog) {
        // The Ok button outlives the confirmation window: the next save shows it again.
        savedOkButton->setParent(nullptr);
        savedDialog->close();
        savedDialog->deleteLater();
    }
}

void CDirectPrinting::ModuleCloseWindow(bool quit)
{
    if (closing)
        return;
    // Set before the dialog closes: close rejects a visible dialog, and rejected calls this method
    // again. The flag stops that inner call, so CloseModuleWindow is emitted once.
    closing = true;
    dialog->close();
    emit CloseModuleWindow(quit);
}

void CDirectPrinting::backButtonPressed()
{
    // Disconnected first, so that a second click cannot step the workflow back twice.
    disconnect(ui->backPushButton, &QPushButton::clicked, this, &CDirectPrinting::backButtonPressed);
    // With the flag already set, the rejected signal from closing the dialog gets no further than
    // the test in ModuleCloseWindow. CloseModuleWindow is therefore not emitted, and the workflow
    // calls below take over instead.
    closing = true;
    dialog->close();
    setWorkflowStatus(model, StepOutcome::Done);
    workflowBackPressed(model);
}
