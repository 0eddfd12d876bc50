/*
 * Shows a modal warning box with translated texts and returns once the user has closed it.
 */
#include "widgets/savefailedmessage.h"

#include <QCoreApplication>
#include <QMessageBox>

void showSaveFailedMessage()
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SaveFailedMessage", "Error"),
                    QCoreApplication::translate("SaveFailedMessage", "Failed to save the file."), QMessageBox::Ok);
    box.exec();
}
