#include "core/untrustedarguments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

static bool untrustedFlag = false;

void setArgumentsUntrusted(bool untrusted)
{
    untrustedFlag = untrusted;
}

bool argumentsUntrusted()
{
    return untrustedFlag;
}

// The target of the link at path as it is written in the link, or empty.
static QString linkTarget(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink(name.constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return QString();
    target.truncate(int(length));
    return QFile::decodeName(target);
}

// Every link is followed, dangling ones too, before any "..": "shared/../x" names the
// parent of wherever "shared" leads, and a dangling "out.icc" names wherever a writer
// would create the file. Judging the name of a link instead of where it leads would let
// the caller write elsewhere. Past the first part that does not exist nothing can be a
// link, and ".." has nothing to resolve against.
static QString resolved(const QString &path)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList done;
    bool missing = false;
    int links = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (missing)
                return QString();
            if (!done.isEmpty())
                done.removeLast();
            continue;
        }
        const QString here = QLatin1Char('/') + (done + QStringList(part)).join(QLatin1Char('/'));
        if (!missing) {
            const QFileInfo info(here);
            if (info.isSymLink()) {
                // The system gives up after 40 links too.
                const QString target = linkTarget(here);
                if (++links > 40 || target.isEmpty())
                    return QString();
                if (QDir::isAbsolutePath(target))
                    done.clear();
                pending = target.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
                continue;
            }
            if (!info.exists())
                missing = true;
        }
        done << part;
    }
    return QLatin1Char('/') + done.join(QLatin1Char('/'));
}

QString resolvedPathInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty() || path.contains(QChar(0)))
        return QString();
    const QString inner = resolved(path);
    const QString outer = QFileInfo(folder).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty() || !inner.startsWith(outer + QLatin1Char('/')))
        return QString();
    return inner;
}

bool pathInsideFolder(const QString &path, const QString &folder)
{
    return !resolvedPathInside(path, folder).isEmpty();
}
