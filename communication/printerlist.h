#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;
class QTableWidget;

// One printer of the printer list, in the order of its settings keys.
struct PrinterEntry
{
    QString name;
    QString password;
    QString ipAddress;
    QString port;
    // Kept in a secret store this session cannot read: the password is not empty,
    // only out of reach.
    bool passwordUnreadable = false;
    // What the printer is known by, whatever its place in the list (see printerId).
    QString id = {};
};

// The group of printer k is "Communication_" and ONE character of code k (printer 1
// is [Communication_%01] in the file). Code 47 is "/", which would split the group
// name into a group and a key, so the list ends at 46 printers.
constexpr int maximumPrinterCount = 46;

// Outcomes of the list operations.
enum PrinterListResult {
    PrinterListOk = 0,
    PrinterListFull = 1,      // a 47th printer
    PrinterListNoSuchRow = 2, // no current row, or a row past the stored count
    PrinterListCorrupt = 3,   // a stored count outside 0 to 46
    PrinterListNotSaved = 4,  // made, but the settings could not be saved: pending until a save succeeds
};

// The low 8 bits of the key's number, read as a signed value (0 when not a number).
qint8 readSettingInt8(SettingsStore *settings, const QString &key);
// Whether the settings hold `key`, with any value (an empty one too).
bool holdsKey(SettingsStore *settings, const QString &key);
QString printerGroup(int k);

// The stored count when it is usable: -1 when the key is absent, -2 when it lies
// outside 0 to 46 (a file that was edited or damaged; nothing then rewrites it).
int storedPrinterCount(SettingsStore *settings);

// A printer's id: given when it is added, kept in its group and moved with it, never
// given to another printer; its password's secret store entry is keyed by it. A printer
// stored by an earlier version has none: its place in the list stands for it, and is
// written as its id at the first change of the list (before any printer moves).
QString printerId(SettingsStore *settings, int k);
// The place of the printer with that id in the list as stored; 0 when it is not there.
int findPrinter(SettingsStore *settings, const QString &id);

PrinterEntry readPrinter(SettingsStore *settings, int k);
// Sets up a printer table as every printer list shows it: the three columns under the
// given labels (Name, IP, Port), whole rows selected, nothing edited in place.
void setUpPrinterTable(QTableWidget *table, const QStringList &labels);
// The first row whose name is `name`; -1 when none is, or the name is empty.
int printerRowNamed(const QTableWidget *table, const QString &name);
// Fills a three-column table (Name, IP, Port); an absent count leaves the table as it
// is, a corrupt one empties it. Returns the outcome.
[[nodiscard]] int fillPrinterTable(SettingsStore *settings, QTableWidget *table);
// The printer a table row shows, as fillPrinterTable put it there (its id with it); an
// empty entry for a row that is not there.
PrinterEntry printerShown(const QTableWidget *table, int row);

// Adding and removing re-read the list under the settings' lock (SettingsStore::update)
// and change it as it stands, so that printers another program added or kept meanwhile
// stay. After either, Communication/PreferredPrinter names a printer on the list, or none.

// Stores a new printer after the last one the list holds now.
[[nodiscard]] int appendPrinter(SettingsStore *settings, const PrinterEntry &entry);
// Removes the printer shown (found by its id, name, address and port, never by a place
// that may have changed since the table was filled), renumbers the rest, and forgets its
// password. PrinterListNoSuchRow when the list no longer holds it.
[[nodiscard]] int removePrinter(SettingsStore *settings, const PrinterEntry &shown);
// Makes the printer of that name the preferred one when the list holds one of that name,
// else leaves none preferred.
void storePreferredPrinter(SettingsStore *settings, const QString &name);
