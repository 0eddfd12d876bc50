#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class CModel;

// A warning of the communication dialogs: a modal box, or in command-line mode a line
// on stderr (no box waits for a user who is not there). Returns the button pressed, or
// `fallback` without a box.
QMessageBox::StandardButton communicationMessage(CModel *model, QMessageBox::Icon icon, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                 QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                                 QMessageBox::StandardButton fallback = QMessageBox::No);

// The question before files are replaced (SaveFileDialog::askReplace): true when they
// may be replaced. In command-line mode nobody answers: the question goes to stderr
// and nothing is replaced.
bool confirmReplace(CModel *model, const QString &title, const QStringList &taken);
