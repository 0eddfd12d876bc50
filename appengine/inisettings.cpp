#include "appengine/inisettings.h"

#include "platform/files/savefile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace IniSettings {

namespace {

// A temporary-file cleaner may empty the temporary folder while QSettings works in it;
// the work is then done again in a new folder, a few times at most. A cause that stays
// (a full disk, a file-size limit) fails every time and is named.
constexpr int kAttempts = 3;

const QString kFileName = QStringLiteral("settings.ini");

QString inTemporaryFolder(const QString &what)
{
    return QStringLiteral("%1 (a private copy in the temporary folder %2)").arg(what, QDir::tempPath());
}

// What lies at `path`; false when nothing does (or it cannot be read).
bool fileBytes(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// A private copy that came out short, or not at all: the project's checked writer,
// given `size` bytes beside it, meets a cause that stays and names it (QSaveFile does
// not report a failed final flush, nor a plain file a write cut short).
QString whyNotWhole(const QTemporaryDir &folder, int size, const QString &otherwise)
{
    QString why;
    if (!SaveFile::write(folder.filePath(QStringLiteral("probe")), QByteArray(size, '\n'), &why))
        return inTemporaryFolder(why);
    return inTemporaryFolder(otherwise);
}

bool parseOnce(const QByteArray &bytes, QVariantMap *values, QString *why)
{
    values->clear();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *why = inTemporaryFolder(folder.errorString());
        return false;
    }
    const QString path = folder.filePath(kFileName);
    // QSettings reads a byte-order mark into the first key's name, or, before a group,
    // takes the group's keys for keys of [General]; on a line of its own the mark still
    // makes the values UTF-8, and the file reads as it was meant.
    QByteArray text = bytes;
    if (text.startsWith("\xef\xbb\xbf"))
        text.insert(3, '\n');
    // Nothing but this call reads the copy: it is not synced to the disk, and whether it
    // is whole is seen by reading it back.
    {
        QFile copy(path);
        if (copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            (void)copy.write(text);
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            values->insert(key, settings.value(key));
    }
    // Cut short, or taken away before QSettings read it, the copy read as fewer
    // settings or none.
    QByteArray after;
    if (fileBytes(path, &after) && after == text)
        return true;
    values->clear();
    *why = whyNotWhole(folder, text.size(), QStringLiteral("taken away while it was read"));
    return false;
}

QSet<QString> keySet(const QVariantMap &values)
{
    const QStringList keys = values.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

bool serialiseOnce(const QVariantMap &values, QByteArray *bytes, QString *why)
{
    bytes->clear();
    QTemporaryDir folder;
    if (!folder.isValid()) {
        *why = inTemporaryFolder(folder.errorString());
        return false;
    }
    const QString path = folder.filePath(kFileName);
    QSettings::Status status = QSettings::NoError;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        status = settings.status();
    }
    QByteArray written;
    const bool present = fileBytes(path, &written);
    if (values.isEmpty() && !present && status == QSettings::NoError)
        return true; // QSettings writes no file for no values
    // QSettings ends every line, and a copy cut short at a line's end lacks the keys
    // after it: whole, it holds every key and ends a line.
    QVariantMap back;
    if (status == QSettings::NoError && present && written.endsWith('\n') && parse(written, &back, why)
        && keySet(back) == keySet(values)) {
        *bytes = written;
        return true;
    }
    *why = whyNotWhole(folder, written.size() + 1, QStringLiteral("taken away or cut short while it was written"));
    return false;
}

template<typename Step>
bool attempt(Step step, QString *why)
{
    QString reason;
    for (int i = 0; i < kAttempts; ++i)
        if (step(&reason))
            return true;
    if (why)
        *why = reason;
    return false;
}

} // namespace

QString normalisedKey(const QString &key)
{
    QString result;
    result.reserve(key.size());
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (result.isEmpty() || result.endsWith(QLatin1Char('/'))))
            continue;
        result += c;
    }
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

bool parse(const QByteArray &bytes, QVariantMap *values, QString *why)
{
    return attempt([&](QString *reason) { return parseOnce(bytes, values, reason); }, why);
}

bool serialise(const QVariantMap &values, QByteArray *bytes, QString *why)
{
    return attempt([&](QString *reason) { return serialiseOnce(values, bytes, reason); }, why);
}

} // namespace IniSettings
