#include "appengine/preferencestore.h"

#include "appengine/inisettings.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"

#include "platform/files/pinnedfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcPreferences, "quorin.preferences")

namespace {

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

// The folders from `folder` down to the one `path` lies in ("" for `folder` itself).
QString foldersBelow(const QString &path, const QString &folder)
{
    const QString outer = QDir::cleanPath(folder);
    const QString inner = QDir::cleanPath(QFileInfo(path).path());
    if (inner == outer)
        return QString();
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    // Outside the folder: refused when it is opened.
    return inner.startsWith(prefix) ? inner.mid(prefix.size()) : QStringLiteral("..");
}

// The values of the preference file at `path` whose bytes readPreferenceFile() gave:
// QSettings reads the very file, opened again here without following a link, once its
// content is seen to be those bytes. Nothing is written anywhere.
bool valuesOf(const QString &path, const QString &folder, const QByteArray &bytes, QVariantMap *values, QString *why)
{
    values->clear();
    const PinnedFolder place = PinnedFolder::open(folder, foldersBelow(path, folder), false, why);
    if (!place.isValid())
        return false;
    const int fd = PinnedFolder::openAt(place.descriptor(), QFile::encodeName(QFileInfo(path).fileName()),
                                        O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        *why = qt_error_string(errno);
        return false;
    }
    const bool read = IniSettings::parseOpenFile(fd, bytes, values, why);
    ::close(fd);
    return read;
}

// Printer passwords (and the password or key given in place of a built-in one): a
// file that holds one is its owner's alone.
bool holdsSecret(const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString name = it.key().mid(it.key().lastIndexOf(QLatin1Char('/')) + 1);
        if ((name.endsWith(QLatin1String("Password"), Qt::CaseInsensitive)
             || name.compare(MaybeEncryptedFile::fileKeySettingName(), Qt::CaseInsensitive) == 0)
            && !it.value().toByteArray().isEmpty())
            return true;
    }
    return false;
}

// Why settings that are there were not read; said to the person.
QString notRead()
{
    return QCoreApplication::translate("PreferenceStore", "the file cannot be read and is kept as it is");
}

} // namespace

PreferenceStore::PreferenceStore(const QString &path, const QString &folder, const QString &seed)
    : m_path(path), m_folder(folder), m_seed(seed)
{
    QByteArray bytes;
    bool unreadable = false;
    QString why;
    if (readPreferenceFile(path, folder, &bytes, &unreadable)) {
        (void)readInto(&bytes, path, &m_values); // the reason is kept and logged
    } else if (unreadable) {
        m_readError = path + QStringLiteral(": ") + notRead();
    } else if (!seed.isEmpty() && readPreferenceFile(seed, folder, &bytes)) {
        if (!valuesOf(seed, folder, bytes, &m_values, &why))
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

bool PreferenceStore::readInto(QByteArray *bytes, const QString &path, QVariantMap *values)
{
    QString why;
    // A file replaced between its reading and QSettings' is read again, a few times at most.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (valuesOf(path, m_folder, *bytes, values, &why)) {
            m_readError.clear();
            return true;
        }
        QByteArray again;
        if (!readPreferenceFile(path, m_folder, &again) || again == *bytes)
            break;
        *bytes = again;
    }
    values->clear();
    m_readError = path + QStringLiteral(": ") + why;
    qCWarning(lcPreferences, "The settings of %s cannot be read: %s", qUtf8Printable(path), qUtf8Printable(why));
    return false;
}

QString PreferenceStore::preferencesFolder() const
{
    return QFileInfo(m_path).path();
}

int PreferenceStore::removeLeftovers()
{
    const PinnedFolder place = PinnedFolder::open(m_folder, foldersBelow(m_path, m_folder), false);
    if (!place.isValid())
        return 0;
    const QString name = QFileInfo(m_path).fileName();
    const QByteArray local = QFile::encodeName(name);
    const QByteArray privateName = IniSettings::PrivateFolder::name();
    bool privateLeft = false;
    bool unfinished = false;
    // Listed through the folder held, whatever becomes of its path meanwhile. Only names
    // the writer gives its unfinished files count: a person's backup beside the file
    // ("<file>.bak", "<file>.1", ...) is never one, nor is an earlier version's
    // "<file>.<letters>", which no name tells from such a backup.
    for (const QByteArray &entry : PinnedFolder::namesIn(place.descriptor())) {
        if (entry == privateName)
            privateLeft = place.entry(QFile::decodeName(entry)) == PinnedFolder::Entry::Folder;
        else if (PinnedFolder::isUnfinishedWriteOf(entry, local))
            unfinished = true;
    }
    // Nothing left: nothing is made or taken away.
    if (!privateLeft && !unfinished)
        return 0;
    // Held, the folder is emptied of a killed save's copy and goes at the end; a save
    // in progress elsewhere holds it and keeps what it is writing.
    const IniSettings::PrivateFolder own(place.descriptor(), preferencesFolder(), 0);
    if (!own.isValid())
        return 0;
    return (privateLeft ? 1 : 0) + place.removeUnfinishedWrites(name);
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
    // A save that may write holds the settings' own folder from its read to its write;
    // one that only reads again needs nothing but the file.
    PinnedFolder place;
    std::unique_ptr<IniSettings::PrivateFolder> own;
    QString placeWhy;
    if (changed || !m_seed.isEmpty())
        place = PinnedFolder::open(m_folder, foldersBelow(m_path, m_folder), false, &placeWhy);
    // Without changes only a missing file is written (from the seed): a file that lies
    // there is read again without waiting for another program's save.
    if (place.isValid() && (changed || place.entry(QFileInfo(m_path).fileName()) != PinnedFolder::Entry::File))
        own = std::make_unique<IniSettings::PrivateFolder>(place.descriptor(), preferencesFolder());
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
        m_readError = m_path + QStringLiteral(": ") + notRead();
        return changed ? fail(notRead()) : 0;
    }
    if (!exists)
        m_readError.clear();
    QVariantMap onDisk;
    QString why;
    bool fromSeed = false;
    if (exists) {
        if (!readInto(&bytes, m_path, &onDisk)) {
            keepPending();
            if (!changed)
                return 0; // nothing is lost: what others changed is read at the next save
            return fail(m_readError.mid(m_path.size() + 2));
        }
    } else if (!m_seed.isEmpty() && readPreferenceFile(m_seed, m_folder, &bytes)) {
        fromSeed = valuesOf(m_seed, m_folder, bytes, &onDisk, &why);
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
    if (!own && !changed && place.isValid())
        return 0; // the file went meanwhile; the seed is laid at the next save
    // Nothing is written beside another program's save: the changes stay pending and
    // the next save tries again.
    if (!own || !own->isValid())
        return fail(own ? own->errorString() : placeWhy);
    if (!IniSettings::serialise(merged, *own, &out, &why))
        return fail(why);
    // A file that holds a password is made its owner's alone by every save, whatever
    // wrote it last (an earlier version, a copy, another program).
    const bool secret = holdsSecret(merged);
    const QByteArray local = QFile::encodeName(QFileInfo(m_path).fileName());
    struct stat info;
    const bool readableByOthers = secret && ::fstatat(place.descriptor(), local.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0
                                  && (info.st_mode & 077) != 0;
    if (!exists || out != bytes || readableByOthers) {
        if (!writePreferenceFile(m_path, m_folder, out, &why, secret ? 0600 : -1)) {
            m_error = why; // the writer names the file and logged why
            return 2;
        }
    }
    m_error.clear();
    m_set.clear();
    m_removed.clear();
    return 0;
}
