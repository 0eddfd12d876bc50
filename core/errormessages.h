#pragma once

#include <QString>
#include <QVector>

// One entry of the error-message catalogue.
struct ErrorMessage
{
    QString text;
    qint32 icon = 0; // QMessageBox::Icon: 1 information, 2 warning, 3 critical
    qint32 code = 0;
};

// Fills the catalogue (codes 0 to 61) with the texts of the translators installed now.
void initMessageCatalogue();

// The first entry with the code; the entry of code 61 when no entry has it.
ErrorMessage messageForCode(qint32 code);

// The whole catalogue, empty before initMessageCatalogue().
const QVector<ErrorMessage> &messageCatalogue();
