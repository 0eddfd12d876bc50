/*
 * Tells the user in a blocking warning box that saving a file failed.
 */
#include "app/widgets/savefailedmessage.h"

#include <QMessageBox>

void showSaveFailedMessage()
{
    QMessageBox box(QMessageBox::Warning, QObject::tr("Error"), QObject::tr("Failed to save the file."),
                    QMessageBox::Ok);
    box.exec();
}
