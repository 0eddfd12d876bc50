#include "appengine/preferencestore.h"

#include "appengine/inisettings.h"
#include "core/qspaths.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPreferences, "quorin.preferences")

namespace {

// Two programs saving at one moment would each read the file before the other wrote
// it, and the second write would drop the first one's changes: the save holds a lock
// on the file's folder from its read to its write, as QSettings holds its lock file.
// The lock writes nothing; a folder that cannot be locked, or a holder that does not
// let go within seconds, leaves the save to go on without it.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        constexpr int kTries = 500;
        for (int i = 0; m_fd >= 0 && i < kTries; ++i) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            QThread::msleep(10);
        }
        if (m_fd >= 0)
            qCWarning(lcPreferences, "The settings in %s are saved without holding their folder", qUtf8Printable(folder));
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_fd;
};

void removeFrom(QVariantMap &values, const QString &name)
{
    if (name.isEmpty()) {
        values.clear();
        return;
    }
    const QString group = name + QLatin1Char('/');
    for (auto it = values.begin(); it != values.end();) {
        if (it.key() == name || it.key().startsWith(group))
            it = values.erase(it);
        else
            ++it;
    }
}

} // namespace

PreferenceStore::PreferenceStore(const QString &path, const QString &folder, const QString &seed)
    : m_path(path), m_folder(folder), m_seed(seed)
{
    QByteArray bytes;
    bool unreadable = false;
    QString why;
    if (readPreferenceFile(path, folder, &bytes, &unreadable)) {
        if (!IniSettings::parse(bytes, &m_values, &why))
            qCWarning(lcPreferences, "The settings of %s cannot be read: %s", qUtf8Printable(path), qUtf8Printable(why));
    } else if (!unreadable && !seed.isEmpty() && readPreferenceFile(seed, folder, &bytes)) {
        if (!IniSettings::parse(bytes, &m_values, &why))
            qCWarning(lcPreferences, "The settings of %s cannot be read: %s", qUtf8Printable(seed), qUtf8Printable(why));
    }
}

PreferenceStore::~PreferenceStore()
{
    if (hasChanges() || !m_seed.isEmpty())
        (void)save(); // a failure was logged; the old file stays
}

QVariant PreferenceStore::value(const QString &key, const QVariant &defaultValue) const
{
    return m_values.value(IniSettings::normalisedKey(key), defaultValue);
}

void PreferenceStore::setValue(const QString &key, const QVariant &value)
{
    const QString name = IniSettings::normalisedKey(key);
    if (name.isEmpty())
        return;
    m_values.insert(name, value);
    m_set.insert(name, value);
}

void PreferenceStore::remove(const QString &key)
{
    const QString name = IniSettings::normalisedKey(key);
    const QString group = name + QLatin1Char('/');
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if ((name.isEmpty() || it.key() == name || it.key().startsWith(group)) && !m_removed.contains(it.key()))
            m_removed.append(it.key());
    }
    removeFrom(m_values, name);
    removeFrom(m_set, name);
}

int PreferenceStore::fail(const QString &why)
{
    m_error = m_path + QStringLiteral(": ") + why;
    qCWarning(lcPreferences, "Cannot write the preference file %s", qUtf8Printable(m_error));
    return 2;
}

int PreferenceStore::save()
{
    return update(nullptr);
}

int PreferenceStore::update(const std::function<void()> &change)
{
    const bool changed = hasChanges() || change;
    const FolderLock lock(QFileInfo(m_path).path());
    QByteArray bytes;
    bool unreadable = false;
    const bool exists = readPreferenceFile(m_path, m_folder, &bytes, &unreadable);
    // A change that found no file to read is made on this store's copy, pending.
    const auto keepPending = [&] {
        if (change)
            change();
    };
    // Settings that could not be read are not replaced by the few set since.
    if (unreadable) {
        keepPending();
        return changed ? fail(QStringLiteral("the file cannot be read and is kept as it is")) : 0;
    }
    QVariantMap onDisk;
    QString why;
    bool fromSeed = false;
    if (exists) {
        if (!IniSettings::parse(bytes, &onDisk, &why)) {
            keepPending();
            if (!changed)
                return 0; // nothing is lost: what others changed is read at the next save
            return fail(why);
        }
    } else if (!m_seed.isEmpty() && readPreferenceFile(m_seed, m_folder, &bytes)) {
        fromSeed = IniSettings::parse(bytes, &onDisk, &why);
        if (!fromSeed)
            qCWarning(lcPreferences, "The settings of %s cannot be read: %s", qUtf8Printable(m_seed), qUtf8Printable(why));
    }
    if (!changed && !fromSeed) {
        // An untouched store leaves the file as it lies, and makes none where there was none.
        if (exists)
            m_values = onDisk;
        return 0;
    }

    QVariantMap merged = onDisk;
    for (const QString &name : qAsConst(m_removed))
        merged.remove(name);
    for (auto it = m_set.cbegin(); it != m_set.cend(); ++it)
        merged.insert(it.key(), it.value());
    m_values = merged;
    if (change) {
        change();
        merged = m_values;
        if (!hasChanges() && !fromSeed)
            return 0; // the change found nothing to do: the file stays as it lies
    }
    if (!exists && merged.isEmpty()) {
        m_set.clear();
        m_removed.clear();
        return 0;
    }
    QByteArray out;
    if (!IniSettings::serialise(merged, &out, &why))
        return fail(why);
    if (!exists || out != bytes) {
        if (!writePreferenceFile(m_path, m_folder, out, &why)) {
            m_error = why; // the writer names the file and logged why
            return 2;
        }
    }
    m_error.clear();
    m_set.clear();
    m_removed.clear();
    return 0;
}
