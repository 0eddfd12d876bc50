#include "communication/printerlist.h"

#include "core/settingsstore.h"
#include "communication/printersecrets.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QUuid>

static const QString countKey = QStringLiteral("Communication/printerCount");
static const QString preferredKey = QStringLiteral("Communication/PreferredPrinter");

qint8 readSettingInt8(SettingsStore *settings, const QString &key)
{
    bool ok = false;
    const int value = settings->value(key).toString().trimmed().toInt(&ok);
    return static_cast<qint8>(static_cast<quint8>(ok ? value & 0xff : 0));
}

bool holdsKey(SettingsStore *settings, const QString &key)
{
    // The store answers the default for a key it does not hold: one no stored value is.
    const QString absent = QStringLiteral("\x1f(absent)");
    const QVariant value = settings->value(key, absent);
    return value.userType() != QMetaType::QString || value.toString() != absent;
}

QString printerGroup(int k)
{
    return QStringLiteral("Communication_") + QChar(k);
}

int storedPrinterCount(SettingsStore *settings)
{
    const QString text = settings->value(countKey).toString();
    if (text.isEmpty())
        return -1;
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    if (!ok || count < 0 || count > maximumPrinterCount)
        return -2;
    return count;
}

static QString printerKey(int k, const char *name)
{
    return printerGroup(k) + QLatin1Char('/') + QLatin1String(name);
}

QString printerId(SettingsStore *settings, int k)
{
    const QString id = settings->value(printerKey(k, "Id")).toString();
    return id.isEmpty() ? QString::number(k) : id;
}

int findPrinter(SettingsStore *settings, const QString &id)
{
    const int count = storedPrinterCount(settings);
    for (int k = 1; k <= count; ++k) {
        if (printerId(settings, k) == id)
            return k;
    }
    return 0;
}

PrinterEntry readPrinter(SettingsStore *settings, int k)
{
    PrinterEntry entry;
    entry.name = settings->value(printerKey(k, "Name")).toString();
    const PrinterSecrets::StoredPassword stored = PrinterSecrets::readPassword(settings, k);
    entry.password = stored.text;
    entry.passwordUnreadable = stored.state == PrinterSecrets::PasswordState::Unreadable;
    entry.ipAddress = settings->value(printerKey(k, "IPAddress")).toString();
    entry.port = settings->value(printerKey(k, "Port")).toString();
    entry.id = printerId(settings, k);
    return entry;
}

// The keys a printer's group holds; a printer moves with all of them.
static const char *const groupKeys[] = {"Name", "Password", "PasswordInKeyring", "IPAddress", "Port", "Id"};

// Printers stored without an id get their place as id, before anything moves: the
// places the other programs showed them at then still name them, and the secret store
// entries earlier versions kept under the place stay theirs. A place another printer
// already has for id cannot be given twice.
static void fixIds(SettingsStore *settings, int count)
{
    for (int k = 1; k <= count; ++k) {
        if (!settings->value(printerKey(k, "Id")).toString().isEmpty())
            continue;
        QString id = QString::number(k);
        for (int other = 1; other <= count; ++other) {
            if (other != k && settings->value(printerKey(other, "Id")).toString() == id)
                id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        }
        settings->setValue(printerKey(k, "Id"), id);
    }
}

static bool listHolds(SettingsStore *settings, int count, const QString &name)
{
    for (int k = 1; k <= count; ++k) {
        if (settings->value(printerKey(k, "Name")).toString() == name)
            return true;
    }
    return false;
}

static void dropPreferredWhenGone(SettingsStore *settings, int count)
{
    const QString preferred = settings->value(preferredKey).toString();
    if (!preferred.isEmpty() && !listHolds(settings, count, preferred))
        settings->remove(preferredKey);
}

void setUpPrinterTable(QTableWidget *table, const QStringList &labels)
{
    table->setColumnCount(3);
    table->setHorizontalHeaderLabels(labels);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 160);
    table->setColumnWidth(1, 120);
    table->setColumnWidth(2, 70);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->setStyleSheet(QStringLiteral(" QTableWidget {background-color:  white ;color:#505050;selection-background-color: "
                                        "#DDEEF7;selection-color:#505050}"));
}

int printerRowNamed(const QTableWidget *table, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0) && table->item(r, 0)->text() == name)
            return r;
    }
    return -1;
}

PrinterEntry printerShown(const QTableWidget *table, int row)
{
    PrinterEntry shown;
    if (row < 0 || row >= table->rowCount() || !table->item(row, 0))
        return shown;
    shown.name = table->item(row, 0)->text();
    shown.id = table->item(row, 0)->data(Qt::UserRole).toString();
    shown.ipAddress = table->item(row, 1) ? table->item(row, 1)->text() : QString();
    shown.port = table->item(row, 2) ? table->item(row, 2)->text() : QString();
    return shown;
}

int fillPrinterTable(SettingsStore *settings, QTableWidget *table)
{
    // The list as the file holds it now: another program may have changed it.
    (void)settings->sync(); // a file that cannot be read shows the list as this program last knew it
    PrinterSecrets::forgetLeftovers(settings);
    const int count = storedPrinterCount(settings);
    if (count == -1)
        return PrinterListOk;
    table->clearContents();
    if (count == -2) {
        table->setRowCount(0);
        return PrinterListCorrupt;
    }
    table->setRowCount(count);
    for (int k = 1; k <= count; ++k) {
        table->setRowHeight(k - 1, 30);
        auto *name = new QTableWidgetItem(settings->value(printerKey(k, "Name")).toString());
        name->setData(Qt::UserRole, printerId(settings, k));
        table->setItem(k - 1, 0, name);
        table->setItem(k - 1, 1, new QTableWidgetItem(settings->value(printerKey(k, "IPAddress")).toString()));
        table->setItem(k - 1, 2, new QTableWidgetItem(settings->value(printerKey(k, "Port")).toString()));
    }
    return PrinterListOk;
}

int appendPrinter(SettingsStore *settings, const PrinterEntry &entry)
{
    // The secret store is asked before the list is held: its answer runs the event loop.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const bool inSecretStore = PrinterSecrets::keepInSecretStore(settings, id, entry.password);
    int result = PrinterListOk;
    // A file that cannot be written keeps the printer pending, and the caller says so.
    const int saved = settings->update([&] {
        int count = storedPrinterCount(settings);
        if (count == -2) {
            result = PrinterListCorrupt;
            return;
        }
        count = qMax(count, 0);
        if (count >= maximumPrinterCount) {
            result = PrinterListFull;
            return;
        }
        fixIds(settings, count);
        const int k = count + 1;
        // Keys a program left past the list's end are no part of the new printer.
        settings->remove(printerGroup(k));
        settings->setValue(countKey, k);
        settings->setValue(printerKey(k, "Name"), entry.name);
        PrinterSecrets::notePassword(settings, k, entry.password, inSecretStore);
        settings->setValue(printerKey(k, "IPAddress"), entry.ipAddress);
        settings->setValue(printerKey(k, "Port"), entry.port);
        settings->setValue(printerKey(k, "Id"), id);
        dropPreferredWhenGone(settings, k);
    });
    if (result != PrinterListOk)
        PrinterSecrets::forgetSecret(settings, id, inSecretStore);
    else if (saved != 0)
        result = PrinterListNotSaved;
    else if (!inSecretStore)
        (void)PrinterSecrets::restrictSettingsFile(settings); // a file that cannot be written was reported by the settings
    return result;
}

int removePrinter(SettingsStore *settings, const PrinterEntry &shown)
{
    int result = PrinterListNoSuchRow;
    bool mayBeStored = false;
    // A file that cannot be written keeps the removal pending, and the caller says so.
    const int saved = settings->update([&] {
        const int count = storedPrinterCount(settings);
        if (count == -2) {
            result = PrinterListCorrupt;
            return;
        }
        if (shown.id.isEmpty())
            return;
        fixIds(settings, count);
        int p = 0;
        for (int k = 1; k <= count && p == 0; ++k) {
            if (printerId(settings, k) == shown.id && settings->value(printerKey(k, "Name")).toString() == shown.name
                && settings->value(printerKey(k, "IPAddress")).toString() == shown.ipAddress
                && settings->value(printerKey(k, "Port")).toString() == shown.port)
                p = k;
        }
        if (p == 0)
            return;
        mayBeStored = PrinterSecrets::mayBeInSecretStore(settings, p);
        // An empty key moves too: an empty password in the file says whose keyring entry
        // is not the printer's (PrinterSecrets::ownsEntryByPlace).
        for (int k = p; k < count; ++k) {
            settings->remove(printerGroup(k));
            for (const char *key : groupKeys) {
                if (holdsKey(settings, printerKey(k + 1, key)))
                    settings->setValue(printerKey(k, key), settings->value(printerKey(k + 1, key)));
            }
        }
        settings->remove(printerGroup(count));
        settings->setValue(countKey, count - 1);
        dropPreferredWhenGone(settings, count - 1);
        result = PrinterListOk;
    });
    // The password of a printer whose removal is not saved yet is still the printer's.
    if (result == PrinterListOk && saved != 0)
        return PrinterListNotSaved;
    if (result == PrinterListOk)
        PrinterSecrets::forgetSecret(settings, shown.id, mayBeStored);
    return result;
}

void storePreferredPrinter(SettingsStore *settings, const QString &name)
{
    (void)settings->update([&] { // a file that cannot be written keeps the choice pending
        const int count = storedPrinterCount(settings);
        if (!name.isEmpty() && listHolds(settings, qMax(count, 0), name))
            settings->setValue(preferredKey, name);
        else
            settings->remove(preferredKey);
    });
}
