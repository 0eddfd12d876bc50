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
// the work is then done again in a new folder, a few times at most.
constexpr int kAttempts = 3;

const QString kFileName = QStringLiteral("settings.ini");

enum class Outcome { Done, Again, Failed };

bool noPrivateFolder(const QTemporaryDir &folder, QString *why)
{
    if (folder.isValid())
        return false;
    *why = QStringLiteral("no private folder can be made in the temporary folder %1: %2")
               .arg(QDir::tempPath(), folder.errorString());
    return true;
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

Outcome parseOnce(const QByteArray &bytes, QVariantMap *values, QString *why)
{
    values->clear();
    QTemporaryDir folder;
    if (noPrivateFolder(folder, why))
        return Outcome::Again;
    const QString path = folder.filePath(kFileName);
    // QSettings reads a byte-order mark into the first key's name, or, before a group,
    // takes the group's keys for keys of [General]; on a line of its own the mark still
    // makes the values UTF-8, and the file reads as it was meant.
    QByteArray text = bytes;
    if (text.startsWith("\xef\xbb\xbf"))
        text.insert(3, '\n');
    if (!SaveFile::write(path, text, why)) {
        *why += QStringLiteral(" (a private copy in the temporary folder %1)").arg(QDir::tempPath());
        return Outcome::Again;
    }
    {
        QSettings settings(path, QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            values->insert(key, settings.value(key));
    }
    // Taken away before QSettings read it, the copy read as no settings at all.
    QByteArray after;
    if (!fileBytes(path, &after) || after != text) {
        *why = QStringLiteral("the private copy in the temporary folder %1 was taken away while it was read")
                   .arg(QDir::tempPath());
        values->clear();
        return Outcome::Again;
    }
    return Outcome::Done;
}

QSet<QString> keySet(const QVariantMap &values)
{
    const QStringList keys = values.keys();
    return QSet<QString>(keys.cbegin(), keys.cend());
}

Outcome serialiseOnce(const QVariantMap &values, QByteArray *bytes, QString *why)
{
    bytes->clear();
    QTemporaryDir folder;
    if (noPrivateFolder(folder, why))
        return Outcome::Again;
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
        return Outcome::Done; // QSettings writes no file for no values
    if (status != QSettings::NoError || !present) {
        *why = QStringLiteral("the private copy in the temporary folder %1 could not be written").arg(QDir::tempPath());
        return Outcome::Again;
    }
    // QSettings ends every line, and a copy cut short at a line's end lacks the keys
    // after it: whole, it holds every key and ends a line.
    QVariantMap back;
    if (!parse(written, &back, why))
        return Outcome::Again;
    if (written.endsWith('\n') && keySet(back) == keySet(values)) {
        *bytes = written;
        return Outcome::Done;
    }
    // QSaveFile does not report a final flush that failed; one byte more than the cut
    // copy, written with every write checked, meets the cause and names it.
    if (!SaveFile::write(folder.filePath(QStringLiteral("probe")), QByteArray(written.size() + 1, '\n'), why)) {
        *why += QStringLiteral(" (a private copy in the temporary folder %1)").arg(QDir::tempPath());
        return Outcome::Failed;
    }
    *why = QStringLiteral("the private copy in the temporary folder %1 was cut short").arg(QDir::tempPath());
    return Outcome::Again;
}

template<typename Step>
bool attempt(Step step, QString *why)
{
    QString reason;
    for (int i = 0; i < kAttempts; ++i) {
        const Outcome outcome = step(&reason);
        if (outcome == Outcome::Done)
            return true;
        if (outcome == Outcome::Failed)
            break;
    }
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
