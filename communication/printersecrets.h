#pragma once

#include <QString>

class SettingsStore;

// Printer passwords. They go to the desktop secret store when there is one; otherwise
// they stay in the settings file, which is then kept readable by its owner only.
// Passwords stored by earlier versions under the printer's "Password" key are still
// read.
//
// A secret store entry belongs to one printer: it is keyed by the settings file and the
// printer's id (see printerId), which goes with the printer when the list is renumbered
// and is never given to another printer. A printer stored by an earlier version without
// an id keeps the entry it had under its number where nothing may have moved another
// printer's entry there (ownsEntryByPlace): its id is that number, fixed at the first
// change of the list. An entry that cannot be tied to its printer is never read, and is
// deleted where a secret store is at hand.
namespace PrinterSecrets {

// Whether a desktop secret store took the last write (for the reports of the tests).
bool secretStoreAvailable();
// Tests and machines without a session bus keep the secrets in the settings file.
void setSecretStoreEnabled(bool enabled);

// The secret store's key of printer k of the settings file: the file (one per working
// folder) and the printer's id in it.
QString secretKey(SettingsStore *settings, int printer);
QString secretKeyOf(SettingsStore *settings, const QString &printerId);

// What reading a printer's password found. A password that went to the secret store in
// a session that had one cannot be read in a session without it (or once the store lost
// it): that is said, never taken for an empty password.
enum class PasswordState { Found, Missing, Unreadable };
struct StoredPassword
{
    QString text;
    PasswordState state = PasswordState::Missing;
};

// The password of printer k. One kept in the settings file is the one typed last (a
// write to the secret store takes it out of the file): it is read first, and moves to
// the secret store when there is one.
StoredPassword readPassword(SettingsStore *settings, int printer);
QString password(SettingsStore *settings, int printer);
// Writes the password of printer k; true when it is kept somewhere safe.
bool setPassword(SettingsStore *settings, int printer, const QString &password);
void removePassword(SettingsStore *settings, int printer);

// For the printer list, which writes a printer's keys in one update of the settings:
// puts the password of the printer with that id in the secret store (false when there
// is none, or it refused; an empty password is put nowhere) ...
bool keepInSecretStore(SettingsStore *settings, const QString &printerId, const QString &password);
// ... and notes it in printer k's group: the password itself when the store did not
// take it, else the mark that it lies there. Run inside SettingsStore::update.
void notePassword(SettingsStore *settings, int printer, const QString &password, bool inSecretStore);
// Whether printer k, stored by an earlier version with its place for id, owns the
// entry kept under that place: only where that version's group shows the keyring took
// the password there and no renumbering without the keyring came after. Reads the
// settings only (may run inside SettingsStore::update).
bool ownsEntryByPlace(SettingsStore *settings, int printer);
// Whether printer k's group says its password may lie in the secret store (read before
// the group is removed, for forgetSecret).
bool mayBeInSecretStore(SettingsStore *settings, int printer);
// Deletes the entry of a printer taken off the list. A session without the secret store
// notes the id in the settings, and a later session with it deletes the entry then.
void forgetSecret(SettingsStore *settings, const QString &printerId, bool mayBeStored);
// Deletes the noted entries that no printer on the list owns (a session with a store).
void forgetLeftovers(SettingsStore *settings);

// Makes the settings file readable and writable by its owner only.
bool restrictSettingsFile(SettingsStore *settings);

} // namespace PrinterSecrets
