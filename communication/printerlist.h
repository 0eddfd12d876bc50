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
};

// The low 8 bits of the key's number, read as a signed value (0 when not a number).
qint8 readSettingInt8(SettingsStore *settings, const QString &key);
QString printerGroup(int k);

// The stored count when it is usable: -1 when the key is absent, -2 when it lies
// outside 0 to 46 (a file that was edited or damaged; nothing then rewrites it).
int storedPrinterCount(SettingsStore *settings);

PrinterEntry readPrinter(SettingsStore *settings, int k);
// Sets up a printer table as every printer list shows it: the three columns under the
// given labels (Name, IP, Port), whole rows selected, nothing edited in place.
void setUpPrinterTable(QTableWidget *table, const QStringList &labels);
// The first row whose name is `name`; -1 when none is, or the name is empty.
int printerRowNamed(const QTableWidget *table, const QString &name);
// Fills a three-column table (Name, IP, Port); an absent count leaves the table as it
// is, a corrupt one empties it. Returns the outcome.
[[nodiscard]] int fillPrinterTable(SettingsStore *settings, QTableWidget *table);
[[nodiscard]] int appendPrinter(SettingsStore *settings, const PrinterEntry &entry);
// Removes printer p (1-based) and renumbers the rest, their passwords with them.
[[nodiscard]] int removePrinter(SettingsStore *settings, int p);
