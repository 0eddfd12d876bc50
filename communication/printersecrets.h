#pragma once

#include <QString>

class SettingsStore;

// Printer passwords. They go to the desktop secret store when there is one; otherwise
// they stay in the settings file, which is then kept readable by its owner only.
// Passwords stored by earlier versions under the printer's "Password" key are still
// read.
namespace PrinterSecrets {

// Whether a desktop secret store took the last write (for the reports of the tests).
bool secretStoreAvailable();
// Tests and machines without a session bus keep the secrets in the settings file.
void setSecretStoreEnabled(bool enabled);

// The secret store's key of printer k of the settings file: the file (one per working
// folder) and the printer's number in it.
QString secretKey(SettingsStore *settings, int printer);

// What reading a printer's password found. A password that went to the secret store in
// a session that had one cannot be read in a session without it (or once the store lost
// it): that is said, never taken for an empty password.
enum class PasswordState { Found, Missing, Unreadable };
struct StoredPassword
{
    QString text;
    PasswordState state = PasswordState::Missing;
};

// The password of printer k. One still kept in the settings file moves to the secret
// store when there is one.
StoredPassword readPassword(SettingsStore *settings, int printer);
QString password(SettingsStore *settings, int printer);
// Writes the password of printer k; true when it is kept somewhere safe.
bool setPassword(SettingsStore *settings, int printer, const QString &password);
void removePassword(SettingsStore *settings, int printer);

// Makes the settings file readable and writable by its owner only.
bool restrictSettingsFile(SettingsStore *settings);

} // namespace PrinterSecrets
