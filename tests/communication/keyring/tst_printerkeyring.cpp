// Printer passwords in the desktop secret store: printers of two working folders keep
// their own secrets, and a password left in a settings file moves into the store.
#include "communication/printerlist.h"
#include "communication/printersecrets.h"
#include "core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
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
};

QTEST_MAIN(tst_PrinterKeyring)
#include "tst_printerkeyring.moc"
