#pragma once

#include <QMessageBox>
#include <QString>

// Where the tool finds its Resources folder: the program's folder, or the folder a
// test hands to the start-up.
void setToolApplicationDir(const QString &dir);
QString toolApplicationDir();
QString toolIconPath();

// The tool's message box: no parent, the tool's title and icon, one OK button, modal.
void showToolMessage(const QString &title, const QString &text, QMessageBox::Icon icon,
                     const QString &iconPath = toolIconPath());

// Waits for a flag that a non-modal dialog sets: processes pending events, then
// sleeps 10 ms, until the flag is set (tested before the first pass too).
void waitForFlag(const bool &flag);

// Window flags of the tool's dialogs: the CustomizeWindowHint bit of `current`
// kept, plus title, minimize and maximize buttons, and the close button when asked.
Qt::WindowFlags toolWindowFlags(Qt::WindowFlags current, bool closeButton);
