#pragma once

#include <QDialog>

#include <memory>

class CModel;
class QTableWidget;
namespace Ui {
class PrinterAddDialog;
}

// The "Add Printer" dialog: OK appends the printer to the printer list.
class CQSPrinterAdd : public QDialog
{
    Q_OBJECT
public:
    CQSPrinterAdd(CModel *model, QWidget *parent = nullptr);
    ~CQSPrinterAdd() override;

    std::unique_ptr<Ui::PrinterAddDialog> ui;
    CModel *model;

    // The callers' protocol: note the count, run the dialog, refill the table, and
    // select the new last row when a printer was added. True when one was.
    static bool runFor(CModel *model, QTableWidget *table);
    // Removes the printer of the table's current row from the list and refills the table.
    static void removeCurrentPrinter(CModel *model, QTableWidget *table);
    // Says that a change of the printer list was made but could not be saved (see
    // PrinterListNotSaved), and why.
    static void sayNotSaved(CModel *model);

public slots:
    void okButtonPressed();
    void cancelButtonPressed();
    void printerNameEditedTriggered(const QString &text);
};
