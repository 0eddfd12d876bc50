#include "communication/printerlist.h"

#include "core/settingsstore.h"
#include "communication/printersecrets.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVector>

static const QString countKey = QStringLiteral("Communication/printerCount");

qint8 readSettingInt8(SettingsStore *settings, const QString &key)
{
    bool ok = false;
    const int value = settings->value(key).toString().trimmed().toInt(&ok);
    return static_cast<qint8>(static_cast<quint8>(ok ? value & 0xff : 0));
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

PrinterEntry readPrinter(SettingsStore *settings, int k)
{
    const QString group = printerGroup(k) + QLatin1Char('/');
    PrinterEntry entry;
    entry.name = settings->value(group + QStringLiteral("Name")).toString();
    const PrinterSecrets::StoredPassword stored = PrinterSecrets::readPassword(settings, k);
    entry.password = stored.text;
    entry.passwordUnreadable = stored.state == PrinterSecrets::PasswordState::Unreadable;
    entry.ipAddress = settings->value(group + QStringLiteral("IPAddress")).toString();
    entry.port = settings->value(group + QStringLiteral("Port")).toString();
    return entry;
}

static void writePrinter(SettingsStore *settings, int k, const PrinterEntry &entry)
{
    const QString group = printerGroup(k) + QLatin1Char('/');
    settings->setValue(group + QStringLiteral("Name"), entry.name);
    PrinterSecrets::setPassword(settings, k, entry.password);
    settings->setValue(group + QStringLiteral("IPAddress"), entry.ipAddress);
    settings->setValue(group + QStringLiteral("Port"), entry.port);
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

int fillPrinterTable(SettingsStore *settings, QTableWidget *table)
{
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
        const QString group = printerGroup(k) + QLatin1Char('/');
        table->setRowHeight(k - 1, 30);
        table->setItem(k - 1, 0, new QTableWidgetItem(settings->value(group + QStringLiteral("Name")).toString()));
        table->setItem(k - 1, 1, new QTableWidgetItem(settings->value(group + QStringLiteral("IPAddress")).toString()));
        table->setItem(k - 1, 2, new QTableWidgetItem(settings->value(group + QStringLiteral("Port")).toString()));
    }
    return PrinterListOk;
}

int appendPrinter(SettingsStore *settings, const PrinterEntry &entry)
{
    int count = storedPrinterCount(settings);
    if (count == -2)
        return PrinterListCorrupt;
    count = qMax(count, 0);
    if (count >= maximumPrinterCount)
        return PrinterListFull;
    const int k = count + 1;
    settings->setValue(countKey, k);
    writePrinter(settings, k, entry);
    return PrinterListOk;
}

int removePrinter(SettingsStore *settings, int p)
{
    const int count = storedPrinterCount(settings);
    if (count == -2)
        return PrinterListCorrupt;
    if (p < 1 || p > count)
        return PrinterListNoSuchRow;
    if (p < count) {
        QVector<PrinterEntry> kept;
        for (int k = 1; k <= count; ++k) {
            if (k != p)
                kept.append(readPrinter(settings, k));
        }
        for (int k = 1; k <= count; ++k) {
            settings->remove(printerGroup(k));
            PrinterSecrets::removePassword(settings, k);
        }
        settings->setValue(countKey, count - 1);
        for (int k = 0; k < kept.size(); ++k)
            writePrinter(settings, k + 1, kept.at(k));
    } else {
        settings->setValue(countKey, count - 1);
        settings->remove(printerGroup(count));
        PrinterSecrets::removePassword(settings, count);
    }
    return PrinterListOk;
}
