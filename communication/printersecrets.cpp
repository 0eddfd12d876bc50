#include "communication/printersecrets.h"

#include "core/settingsstore.h"
#include "communication/printerlist.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#ifdef QS_HAVE_KEYCHAIN
#include <qt5keychain/keychain.h>
#endif

namespace PrinterSecrets {

static bool enabled = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
static bool lastWriteWentToStore = false;

static const QString service = QStringLiteral("QUORINtools");

// Printers are kept per settings file, and each working folder has its own file: the id
// alone would let a printer of one folder overwrite the entry of another folder's.
QString secretKeyOf(SettingsStore *settings, const QString &printerId)
{
    QString store = settings ? settings->fileName() : QString();
    const QString canonical = QFileInfo(store).canonicalFilePath();
    if (!canonical.isEmpty())
        store = canonical;
    return QStringLiteral("printer-%1-password@%2").arg(printerId, store);
}

QString secretKey(SettingsStore *settings, int printer)
{
    return secretKeyOf(settings, settings ? printerId(settings, printer) : QString::number(printer));
}

static QString settingsKey(int printer)
{
    return printerGroup(printer) + QStringLiteral("/Password");
}

// Left in the settings file when the password went to the secret store: a session that
// cannot read the store then knows there is a password it cannot reach.
static QString inStoreKey(int printer)
{
    return printerGroup(printer) + QStringLiteral("/PasswordInKeyring");
}

// The ids of printers taken off the list whose entries a session without the secret
// store could not delete, separated by spaces.
static const QString leftoversKey = QStringLiteral("Communication/PasswordsToForget");

static QStringList leftoverIds(SettingsStore *settings)
{
    return settings->value(leftoversKey).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// An id that is a number is the place of a printer stored by an earlier version: those
// versions put an entry there without leaving a mark in the file.
static bool numberedByPlace(const QString &id)
{
    bool ok = false;
    (void)id.toInt(&ok);
    return ok;
}

// A number another printer on the list carries for id is that printer's.
static bool claimedByAnother(SettingsStore *settings, int printer, const QString &id)
{
    const int count = storedPrinterCount(settings);
    for (int k = 1; k <= count; ++k) {
        if (k != printer && printerId(settings, k) == id)
            return true;
    }
    return false;
}

bool ownsEntryByPlace(SettingsStore *settings, int printer)
{
    // Earlier versions took the password key out of the group when the keyring took the
    // password, and wrote it whenever they wrote the group without a keyring (empty where
    // the keyring was out of reach, as when such a session deleted a printer and moved
    // the others up). A group without the key was last written with the keyring, which
    // then held its password under that place; a group that holds it was not, and what
    // lies under its place may be a deleted printer's or that of the printer that stood
    // there before.
    const QString id = printerId(settings, printer);
    if (!numberedByPlace(id) || settings->value(inStoreKey(printer)).toBool())
        return false;
    if (holdsKey(settings, settingsKey(printer)))
        return false;
    return !claimedByAnother(settings, printer, id);
}

bool secretStoreAvailable()
{
    return lastWriteWentToStore;
}

void setSecretStoreEnabled(bool on)
{
    enabled = on;
}

#ifdef QS_HAVE_KEYCHAIN
// The jobs answer through the event loop; the printer dialogs wait for them. Never run
// inside SettingsStore::update: the loop may save the settings.
template <typename Job>
static bool runJob(Job &job)
{
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error() == QKeychain::NoError;
}

static bool deleteEntry(SettingsStore *settings, const QString &id)
{
    QKeychain::DeletePasswordJob job(service);
    job.setKey(secretKeyOf(settings, id));
    return runJob(job) || job.error() == QKeychain::EntryNotFound;
}
#endif

bool keepInSecretStore(SettingsStore *settings, const QString &id, const QString &password)
{
    lastWriteWentToStore = false;
#ifdef QS_HAVE_KEYCHAIN
    if (enabled && !password.isEmpty()) {
        QKeychain::WritePasswordJob job(service);
        job.setKey(secretKeyOf(settings, id));
        job.setTextData(password);
        lastWriteWentToStore = runJob(job);
    }
#else
    Q_UNUSED(settings)
    Q_UNUSED(id)
    Q_UNUSED(password)
#endif
    return lastWriteWentToStore;
}

void notePassword(SettingsStore *settings, int printer, const QString &password, bool inSecretStore)
{
    if (inSecretStore) {
        settings->remove(settingsKey(printer));
        settings->setValue(inStoreKey(printer), true);
    } else {
        settings->remove(inStoreKey(printer));
        settings->setValue(settingsKey(printer), password);
    }
}

bool mayBeInSecretStore(SettingsStore *settings, int printer)
{
    return settings->value(inStoreKey(printer)).toBool() || numberedByPlace(printerId(settings, printer));
}

// The place of the printer with that id in the list as it stands; `hint` is where it
// was, and a store without a list holds printer `hint` alone.
static int placeOf(SettingsStore *settings, const QString &id, int hint)
{
    if (printerId(settings, hint) == id)
        return hint;
    return findPrinter(settings, id);
}

StoredPassword readPassword(SettingsStore *settings, int printer)
{
    const QString inFile = settings->value(settingsKey(printer)).toString();
    const QString id = printerId(settings, printer);
    if (!inFile.isEmpty()) {
        // Written while there was no secret store, after any entry there: it moves
        // there now, and leaves the file once the store holds it.
        if (keepInSecretStore(settings, id, inFile)) {
            (void)settings->update([&] { // a file that cannot be written keeps the password where it is
                const int k = placeOf(settings, id, printer);
                if (k > 0 && settings->value(settingsKey(k)).toString() == inFile)
                    notePassword(settings, k, inFile, true);
            });
        }
        return {inFile, PasswordState::Found};
    }
    const bool marked = settings->value(inStoreKey(printer)).toBool();
#ifdef QS_HAVE_KEYCHAIN
    // Only an entry known to be this printer's is read: one its group marks, or one an
    // earlier version kept under the place of a printer it never moved without the
    // keyring. Any other is a leftover of another printer, and goes.
    if (enabled && (marked || ownsEntryByPlace(settings, printer))) {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(secretKeyOf(settings, id));
        if (runJob(job) && !job.textData().isEmpty())
            return {job.textData(), PasswordState::Found};
    } else if (enabled && numberedByPlace(id) && !claimedByAnother(settings, printer, id)) {
        (void)deleteEntry(settings, id); // one that stays is still never read for this printer
    }
#endif
    return {QString(), marked ? PasswordState::Unreadable : PasswordState::Missing};
}

QString password(SettingsStore *settings, int printer)
{
    return readPassword(settings, printer).text;
}

bool restrictSettingsFile(SettingsStore *settings)
{
    // A password the settings file could not take is not kept.
    if (settings->sync() != 0)
        return false;
    return QFile::setPermissions(settings->fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

bool setPassword(SettingsStore *settings, int printer, const QString &password)
{
    const QString id = printerId(settings, printer);
    const bool inStore = keepInSecretStore(settings, id, password);
    const int written = settings->update([&] {
        const int k = placeOf(settings, id, printer);
        if (k > 0)
            notePassword(settings, k, password, inStore);
    });
    if (inStore)
        return written == 0;
    return restrictSettingsFile(settings);
}

void removePassword(SettingsStore *settings, int printer)
{
    const QString id = printerId(settings, printer);
    const bool stored = mayBeInSecretStore(settings, printer);
    (void)settings->update([&] { // a file that cannot be written keeps the change pending
        const int k = placeOf(settings, id, printer);
        if (k > 0) {
            settings->remove(settingsKey(k));
            settings->remove(inStoreKey(k));
        }
    });
    forgetSecret(settings, id, stored);
}

void forgetSecret(SettingsStore *settings, const QString &id, bool mayBeStored)
{
    if (!mayBeStored)
        return;
#ifdef QS_HAVE_KEYCHAIN
    if (enabled && deleteEntry(settings, id))
        return;
#endif
    (void)settings->update([&] { // a file that cannot be written keeps the note pending
        QStringList ids = leftoverIds(settings);
        if (!ids.contains(id))
            settings->setValue(leftoversKey, (ids << id).join(QLatin1Char(' ')));
    });
}

void forgetLeftovers(SettingsStore *settings)
{
#ifdef QS_HAVE_KEYCHAIN
    if (!enabled)
        return;
    const QStringList ids = leftoverIds(settings);
    QStringList deleted;
    for (const QString &id : ids) {
        // An id back on the list (an earlier version's printer given its place) owns its entry.
        if (findPrinter(settings, id) == 0 && deleteEntry(settings, id))
            deleted << id;
    }
    if (deleted.isEmpty())
        return;
    (void)settings->update([&] { // a file that cannot be written deletes them again next time
        QStringList left = leftoverIds(settings);
        for (const QString &id : qAsConst(deleted))
            left.removeAll(id);
        if (left.isEmpty())
            settings->remove(leftoversKey);
        else
            settings->setValue(leftoversKey, left.join(QLatin1Char(' ')));
    });
#else
    Q_UNUSED(settings)
#endif
}

} // namespace PrinterSecrets
