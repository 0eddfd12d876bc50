/*
 * Collects the data of one printer and appends it to the printer list in the settings store.
 * Changes in the seven edits run one slot that enables OK once all of them hold text; OK tests
 * them again, joins the four address parts and closes the dialog only if the list took the entry.
 * The static functions serve a caller's table: they change the stored list first and then refill
 * the table from it, so the table only mirrors the store.
 */
#include "communication/cqsprinteradd.h"

#include "communication/communicationmessage.h"
#include "communication/communicationsettings.h"
#include "communication/printerlist.h"
#include "communication/webformupload.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/settingsstore.h"
#include "ui_printeradddialog.h"

#include <QRegularExpressionValidator>
#include <QItemSelectionModel>
#include <QTableWidget>

CQSPrinterAdd::CQSPrinterAdd(CModel *model, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::PrinterAddDialog>()), model(model)
{
    ui->setupUi(this);
    ui->pushOK->setEnabled(false);
    connect(ui->pushOK, &QPushButton::clicked, this, &CQSPrinterAdd::okButtonPressed);
    connect(ui->pushCancel, &QPushButton::clicked, this, &CQSPrinterAdd::cancelButtonPressed);
    QLineEdit *const edits[] = {ui->editPrinterName, ui->editPassword, ui->ip0Edit, ui->ip1Edit,
                                ui->ip2Edit,         ui->ip3Edit,      ui->editPort};
    // Connected before the defaults are filled in below, so those setText() calls already run the
    // check and the state of OK follows the fields from the start.
    for (QLineEdit *edit : edits)
        connect(edit, &QLineEdit::textChanged, this, &CQSPrinterAdd::printerNameEditedTriggered);

    // Matches 0 to 255 with leading zeros allowed: 007 fits the first branch and 249 the second,
    // while 256 fits none. The validator compares the whole text, so the pattern needs no anchors.
    const QRegularExpression octet(QStringLiteral("([01]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])"));
    QLineEdit *const address[] = {ui->ip0Edit, ui->ip1Edit, ui->ip2Edit, ui->ip3Edit};
    for (QLineEdit *edit : address)
        edit->setValidator(new QRegularExpressionValidator(octet, edit));
    ui->editPort->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]{0,5}")), ui->editPort));

    // The address the measured chart's barcode named, when it is a dotted IPv4 address.
    if (model && model->dataCenter && model->dataCenter->slotHeaders.size() > 1) {
        const QString text = model->dataCenter->slotHeaders.at(1).barcodeExtra.trimmed();
        // The loop below reads four parts by index, so the text must have passed this test before
        // it is split.
        if (WebForm::isDottedIpv4(text)) {
            const QStringList parts = text.split(QLatin1Char('.'));
            for (int i = 0; i < 4; ++i)
                address[i]->setText(parts.at(i));
        }
    }
    // The printers' factory password comes from the settings, not from the program.
    ui->editPassword->setText(defaultPrinterPassword(model));
    ui->editPort->setText(QStringLiteral("30091"));
}

CQSPrinterAdd::~CQSPrinterAdd() = default;

// The new text is ignored because the slot serves all seven edits and OK depends on them together.
void CQSPrinterAdd::printerNameEditedTriggered(const QString &)
{
    const QLineEdit *const edits[] = {ui->editPrinterName, ui->editPassword, ui->ip0Edit, ui->ip1Edit,
                                      ui->ip2Edit,         ui->ip3Edit,      ui->editPort};
    bool filled = true;
    for (const QLineEdit *edit : edits)
        filled = filled && !edit->text().isEmpty();
    ui->pushOK->setEnabled(filled);
}

void CQSPrinterAdd::okButtonPressed()
{
    const QLineEdit *const edits[] = {ui->editPrinterName, ui->editPassword, ui->ip0Edit, ui->ip1Edit,
                                      ui->ip2Edit,         ui->ip3Edit,      ui->editPort};
    // The slot is public and can run without the button, so the fields are tested again; with one
    // empty, nothing is stored and the dialog stays open.
    for (const QLineEdit *edit : edits) {
        if (edit->text().isEmpty())
            return;
    }
    PrinterEntry entry;
    entry.name = ui->editPrinterName->text();
    entry.password = ui->editPassword->text();
    entry.ipAddress = QStringList{ui->ip0Edit->text(), ui->ip1Edit->text(), ui->ip2Edit->text(), ui->ip3Edit->text()}
                          .join(QLatin1Char('.'));
    entry.port = ui->editPort->text();
    SettingsStore *store = settingsStore(model);
    // A missing store is handled like a damaged list, so the user gets a message instead of a
    // silent failure.
    const int result = store ? appendPrinter(store, entry) : PrinterListCorrupt;
    // A full or damaged list returns before accept(), which keeps the dialog open with what was
    // typed. PrinterListNotSaved goes on to accept(), since the entry is in the list and only
    // saving it failed.
    if (result == PrinterListFull) {
        communicationMessage(model, QMessageBox::Warning, tr("Warning"),
                             tr("No more than %1 printers can be stored.").arg(maximumPrinterCount));
        return;
    }
    if (result == PrinterListCorrupt) {
        communicationMessage(model, QMessageBox::Warning, tr("Warning"),
                             tr("The stored printer list is damaged; no printer was added."));
        return;
    }
    if (result == PrinterListNotSaved)
        sayNotSaved(model);
    accept();
}

void CQSPrinterAdd::cancelButtonPressed()
{
    reject();
}

bool CQSPrinterAdd::runFor(CModel *model, QTableWidget *table)
{
    SettingsStore *store = settingsStore(model);
    if (!store)
        return false;
    // Whether a printer was added is judged by the stored count before and after, not by the
    // result of exec().
    const int before = readSettingInt8(store, QStringLiteral("Communication/printerCount"));
    {
        CQSPrinterAdd dialog(model);
        dialog.exec();
    }
    (void)fillPrinterTable(store, table); // a list that cannot be read shows empty; the main window reports it
    const int after = readSettingInt8(store, QStringLiteral("Communication/printerCount"));
    if (after == before || table->rowCount() == 0)
        return false;
    // An appended printer is expected in the last row: with three rows, row 2 is selected. After
    // Cancel the count is unchanged, so the function has already returned false without selecting
    // a row.
    table->selectRow(table->rowCount() - 1);
    return true;
}

void CQSPrinterAdd::removeCurrentPrinter(CModel *model, QTableWidget *table)
{
    // The row must be read before the refill, while it still stands for the chosen printer.
    // Without a current row nothing is removed, but the table is refilled all the same.
    const QModelIndex current = table->selectionModel()->currentIndex();
    SettingsStore *store = settingsStore(model);
    // The table is filled again from what the settings hold.
    if (store && current.isValid() && removePrinter(store, printerShown(table, current.row())) == PrinterListNotSaved)
        sayNotSaved(model);
    if (store)
        (void)fillPrinterTable(store, table); // a list that cannot be read shows empty; the main window reports it
}

void CQSPrinterAdd::sayNotSaved(CModel *model)
{
    SettingsStore *store = settingsStore(model);
    const QString why = store ? store->lastError() : QString();
    communicationMessage(model, QMessageBox::Warning, tr("Warning"),
                         tr("The printer list was changed, but the settings could not be saved. The change is kept "
                            "and saved with the settings when they can be saved.")
                             + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why));
}
