// Printer passwords in the desktop secret store: printers of two working folders keep
// their own secrets, and a password left in a settings file moves into the store.
#include "communication/printerlist.h"
#include "communication/printersecrets.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The settings file of one working folder.
class FolderStore : public SettingsStore
{
public:
    explicit FolderStore(const QString &folder)
        : settings(folder + QStringLiteral("/QUORINtools_wf.bin"), QSettings::IniFormat)
    {
    }
    QVariant value(const QString &key, const QVariant &fallback) const override { return settings.value(key, fallback); }
    void setValue(const QString &key, const QVariant &value) override { settings.setValue(key, value); }
    void remove(const QString &key) override { settings.remove(key); }
    int sync() override
    {
        settings.sync();
        return settings.status() == QSettings::NoError ? 0 : 2;
    }
    QString fileName() const override { return settings.fileName(); }
    QByteArray bytes()
    {
        settings.sync();
        QFile file(settings.fileName());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QSettings settings;
};

} // namespace

class tst_PrinterKeyring : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("QS_KEYRING_SESSION") || qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("runs inside run_keyring.sh's session with its own gnome-keyring");
        PrinterSecrets::setSecretStoreEnabled(true);
        FolderStore probe(dir.path());
        PrinterSecrets::setPassword(&probe, 46, QStringLiteral("probe"));
        if (!PrinterSecrets::secretStoreAvailable())
            QSKIP("the session's secret store took no password");
        PrinterSecrets::removePassword(&probe, 46);
    }

    void foldersKeepTheirOwnSecrets()
    {
        QDir().mkpath(dir.path() + "/a");
        QDir().mkpath(dir.path() + "/b");
        FolderStore a(dir.path() + "/a");
        FolderStore b(dir.path() + "/b");
        QVERIFY(PrinterSecrets::setPassword(&a, 1, QStringLiteral("secret-of-a")));
        QVERIFY(PrinterSecrets::secretStoreAvailable());
        QVERIFY(PrinterSecrets::setPassword(&b, 1, QStringLiteral("secret-of-b")));
        QCOMPARE(PrinterSecrets::password(&a, 1), QStringLiteral("secret-of-a"));
        QCOMPARE(PrinterSecrets::password(&b, 1), QStringLiteral("secret-of-b"));
        QVERIFY(!a.bytes().contains("secret-of-a"));
        QVERIFY(!b.bytes().contains("secret-of-b"));
    }

    void clearPasswordMovesIntoTheStore()
    {
        QDir().mkpath(dir.path() + "/old");
        FolderStore old(dir.path() + "/old");
        old.setValue(printerGroup(2) + QStringLiteral("/Password"), QStringLiteral("written-in-clear"));
        QVERIFY(old.bytes().contains("written-in-clear"));
        QCOMPARE(PrinterSecrets::password(&old, 2), QStringLiteral("written-in-clear"));
        QVERIFY(!old.bytes().contains("written-in-clear"));
        QCOMPARE(PrinterSecrets::password(&old, 2), QStringLiteral("written-in-clear"));
    }

    // A later session without the keyring finds no password in the settings file, and
    // knows that one exists out of its reach.
    void storedPasswordOutOfReachIsNoEmptyOne()
    {
        QDir().mkpath(dir.path() + "/later");
        FolderStore later(dir.path() + "/later");
        QVERIFY(PrinterSecrets::setPassword(&later, 3, QStringLiteral("kept-in-keyring")));
        PrinterSecrets::setSecretStoreEnabled(false);
        const PrinterSecrets::StoredPassword read = PrinterSecrets::readPassword(&later, 3);
        const PrinterEntry entry = readPrinter(&later, 3);
        PrinterSecrets::setSecretStoreEnabled(true);
        QCOMPARE(int(read.state), int(PrinterSecrets::PasswordState::Unreadable));
        QVERIFY(read.text.isEmpty());
        QVERIFY(entry.passwordUnreadable);
        QVERIFY(!later.bytes().contains("kept-in-keyring"));
        // Back in a session with the keyring the password reads again.
        QCOMPARE(PrinterSecrets::password(&later, 3), QStringLiteral("kept-in-keyring"));
    }

    // A list an earlier version wrote: no ids, the passwords in the keyring under the
    // printers' places (printer 2 from a version that left no mark). Deleting printer 1
    // moves the others up; each keeps its own password, and printer 1's entry is gone.
    void earlierVersionsEntriesStayWithTheirPrinters()
    {
        QDir().mkpath(dir.path() + "/earlier");
        FolderStore earlier(dir.path() + "/earlier");
        earlier.setValue(QStringLiteral("Communication/printerCount"), 3);
        for (int k = 1; k <= 3; ++k) {
            earlier.setValue(printerGroup(k) + QStringLiteral("/Name"), QStringLiteral("P%1").arg(k));
            earlier.setValue(printerGroup(k) + QStringLiteral("/IPAddress"), QStringLiteral("10.0.0.%1").arg(k));
            if (k != 2)
                earlier.setValue(printerGroup(k) + QStringLiteral("/PasswordInKeyring"), true);
            QVERIFY(PrinterSecrets::keepInSecretStore(&earlier, QString::number(k), QStringLiteral("pw-%1").arg(k)));
        }
        QCOMPARE(PrinterSecrets::secretKey(&earlier, 2), PrinterSecrets::secretKeyOf(&earlier, QStringLiteral("2")));
        QCOMPARE(removePrinter(&earlier, readPrinter(&earlier, 1)), int(PrinterListOk));
        QCOMPARE(storedPrinterCount(&earlier), 2);
        QCOMPARE(readPrinter(&earlier, 1).name + readPrinter(&earlier, 1).password, QStringLiteral("P2pw-2"));
        QCOMPARE(readPrinter(&earlier, 2).name + readPrinter(&earlier, 2).password, QStringLiteral("P3pw-3"));
        QVERIFY(!earlier.bytes().contains("pw-"));
        // Printer 1's entry went with it: a printer marked under its id finds none.
        earlier.setValue(printerGroup(3) + QStringLiteral("/Id"), QStringLiteral("1"));
        earlier.setValue(printerGroup(3) + QStringLiteral("/PasswordInKeyring"), true);
        QCOMPARE(int(PrinterSecrets::readPassword(&earlier, 3).state), int(PrinterSecrets::PasswordState::Unreadable));
    }

    // An earlier version's list that a session without the keyring rewrote: the empty
    // password it wrote says the entry under the printer's place is another's. It stays
    // unread when the printer moves up in a later session without the keyring, and a
    // session with the keyring deletes it.
    void entryUnderARewrittenPlaceIsNotThePrinters()
    {
        QDir().mkpath(dir.path() + "/rewritten");
        FolderStore store(dir.path() + "/rewritten");
        store.setValue(QStringLiteral("Communication/printerCount"), 2);
        for (int k = 1; k <= 2; ++k) {
            store.setValue(printerGroup(k) + QStringLiteral("/Name"), QStringLiteral("P%1").arg(k));
            store.setValue(printerGroup(k) + QStringLiteral("/IPAddress"), QStringLiteral("10.0.0.%1").arg(k));
        }
        store.setValue(printerGroup(1) + QStringLiteral("/Password"), QStringLiteral("in-the-file"));
        store.setValue(printerGroup(2) + QStringLiteral("/Password"), QString());
        QVERIFY(PrinterSecrets::keepInSecretStore(&store, QStringLiteral("2"), QStringLiteral("someone-else")));
        PrinterSecrets::setSecretStoreEnabled(false);
        QCOMPARE(removePrinter(&store, readPrinter(&store, 1)), int(PrinterListOk));
        PrinterSecrets::setSecretStoreEnabled(true);
        const PrinterEntry moved = readPrinter(&store, 1);
        QCOMPARE(moved.name, QStringLiteral("P2"));
        QVERIFY2(moved.password.isEmpty(), qPrintable(moved.password));
        QVERIFY(!moved.passwordUnreadable);
        store.setValue(printerGroup(1) + QStringLiteral("/PasswordInKeyring"), true);
        QCOMPARE(int(PrinterSecrets::readPassword(&store, 1).state), int(PrinterSecrets::PasswordState::Unreadable));
    }

    // A printer deleted in a session without the keyring: its entry is deleted by the
    // next session that has the keyring, and never read for the printer added after it.
    void entryOfAPrinterDeletedWithoutKeyringIsDeletedLater()
    {
        QDir().mkpath(dir.path() + "/forget");
        FolderStore store(dir.path() + "/forget");
        QCOMPARE(appendPrinter(&store, {QStringLiteral("Gone"), QStringLiteral("gone-pw"), QStringLiteral("10.0.0.1"), QStringLiteral("80")}),
                 int(PrinterListOk));
        const QString id = readPrinter(&store, 1).id;
        QVERIFY(!store.bytes().contains("gone-pw"));
        PrinterSecrets::setSecretStoreEnabled(false);
        QCOMPARE(removePrinter(&store, readPrinter(&store, 1)), int(PrinterListOk));
        QCOMPARE(appendPrinter(&store, {QStringLiteral("New"), QStringLiteral("new-pw"), QStringLiteral("10.0.0.1"), QStringLiteral("80")}),
                 int(PrinterListOk));
        PrinterSecrets::setSecretStoreEnabled(true);
        QCOMPARE(readPrinter(&store, 1).password, QStringLiteral("new-pw"));
        QVERIFY(store.value(QStringLiteral("Communication/PasswordsToForget"), QString()).toString().contains(id));
        QTableWidget table;
        QCOMPARE(fillPrinterTable(&store, &table), int(PrinterListOk));
        QVERIFY(store.value(QStringLiteral("Communication/PasswordsToForget"), QString()).isNull());
        store.setValue(printerGroup(2) + QStringLiteral("/Id"), id);
        store.setValue(printerGroup(2) + QStringLiteral("/PasswordInKeyring"), true);
        QCOMPARE(int(PrinterSecrets::readPassword(&store, 2).state), int(PrinterSecrets::PasswordState::Unreadable));
    }
};

QTEST_MAIN(tst_PrinterKeyring)
#include "tst_printerkeyring.moc"
