#pragma once

#include <QString>

class QTranslator;

// Start-up helpers of the program.

// The status of an unattended run whose settings cannot be saved (said at the start, or
// met at the end of a run whose steps went well).
constexpr int kSettingsNotSavedStatus = -5;

// The start-up error box; in command-line mode the message goes to stderr instead.
void showStartupError(int code, bool commandLine);
// The box (or, in command-line mode, the lines on stderr) for settings that could not be
// saved at the end of the run: the code and why (the file and the system's reason).
void showSettingsSaveError(int code, const QString &why, bool commandLine);
// The warning (a box, or in command-line mode lines on stderr) that the settings could not
// be read (`unreadable`) or cannot be saved in this run, and why.
void showSettingsStartProblem(bool unreadable, const QString &why, bool commandLine);
// A box (or, in command-line mode, a line on stderr) with a catalogue message.
void showCatalogueMessage(int code, bool commandLine);

// Loads qt_<language>.qm from the resources folder, else from Qt's translations.
bool loadQtTranslation(QTranslator *translator, const QString &resources, const QString &language);

// The style sheet as Latin-1 text up to its first zero byte; empty when unreadable.
QString readStyleSheet(const QString &path);

// The program's look as it starts, first its font ("Segoe UI" 12; where that is not
// installed the system's sans-serif face stands in), then, once the main window is
// made, Fusion and the resources folder's style sheet.
void applyProgramFont();
void applyProgramStyle(const QString &resources);

// Makes the program the handler of quorintools: links for the current user: a desktop
// entry and its line in mimeapps.list, each written only when it changes. Returns 0,
// or 1 when a file could not be written (start-up goes on without the handler).
int registerUrlScheme(const QString &programPath, const QString &iconPath);
QString urlSchemeDesktopFile();
