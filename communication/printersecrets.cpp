#include "communication/printersecrets.h"

#include "core/settingsstore.h"
#include "communication/printerlist.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#ifdef QS_HAVE_KEYCHAIN
#include <qt5keychain/keychain.h>
#endif

namespace PrinterSecrets {

static bool enabled = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
static bool lastWriteWentToStore = false;

static const QString service = QStringLiteral("QUORINtools");

// Printers are numbered per settings file, and each working folder has its own file:
// the number alone would let printer 1 of one folder overwrite printer 1 of another.
QString secretKey(SettingsStore *settings, int printer)
{
    QString store = settings ? settings->fileName() : QString();
    const QString canonical = QFileInfo(store).canonicalFilePath();
    if (!canonical.isEmpty())
        store = canonical;
    return QStringLiteral("printer-%1-password@%2").arg(printer).arg(store);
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

bool secretStoreAvailable()
{
    return lastWriteWentToStore;
}

void setSecretStoreEnabled(bool on)
{
    enabled = on;
}

#ifdef QS_HAVE_KEYCHAIN
// The jobs answer through the event loop; the printer dialogs wait for them.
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
#endif

StoredPassword readPassword(SettingsStore *settings, int printer)
{
    const QString inFile = settings->value(settingsKey(printer)).toString();
#ifdef QS_HAVE_KEYCHAIN
    if (enabled) {
        QKeychain::ReadPasswordJob job(service);
        job.setKey(secretKey(settings, printer));
        if (runJob(job)) {
            const QString text = job.textData();
            return {text, text.isEmpty() ? PasswordState::Missing : PasswordState::Found};
        }
        // Kept in the settings file while there was no secret store: it moves there
        // now, and leaves the file once the store holds it.
        if (!inFile.isEmpty())
            setPassword(settings, printer, inFile);
    }
#endif
    if (!inFile.isEmpty())
        return {inFile, PasswordState::Found};
    return {QString(), settings->value(inStoreKey(printer)).toBool() ? PasswordState::Unreadable : PasswordState::Missing};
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
    lastWriteWentToStore = false;
#ifdef QS_HAVE_KEYCHAIN
    if (enabled) {
        QKeychain::WritePasswordJob job(service);
        job.setKey(secretKey(settings, printer));
        job.setTextData(password);
        if (runJob(job)) {
            lastWriteWentToStore = true;
            settings->remove(settingsKey(printer));
            if (password.isEmpty())
                settings->remove(inStoreKey(printer));
            else
                settings->setValue(inStoreKey(printer), true);
            return true;
        }
    }
#endif
    settings->remove(inStoreKey(printer));
    settings->setValue(settingsKey(printer), password);
    return restrictSettingsFile(settings);
}

void removePassword(SettingsStore *settings, int printer)
{
#ifdef QS_HAVE_KEYCHAIN
    if (enabled) {
        QKeychain::DeletePasswordJob job(service);
        job.setKey(secretKey(settings, printer));
        runJob(job);
    }
#endif
    settings->remove(settingsKey(printer));
    settings->remove(inStoreKey(printer));
}

} // namespace PrinterSecrets
