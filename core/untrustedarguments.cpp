#include "core/untrustedarguments.h"

#include <QDir>
#include <QFileInfo>

static bool untrustedFlag = false;

void setArgumentsUntrusted(bool untrusted)
{
    untrustedFlag = untrusted;
}

bool argumentsUntrusted()
{
    return untrustedFlag;
}

// Links are resolved before "..": "shared/../x" names the parent of wherever "shared"
// leads, not the folder that holds "shared". Folding ".." first would judge one file
// and let the caller open another.
static QString resolved(const QString &path)
{
    const QString absolute = QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path);
    const QString canonical = QFileInfo(absolute).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QStringList parts = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList rest;
    QString base;
    while (!parts.isEmpty()) {
        base = QFileInfo(QLatin1Char('/') + parts.join(QLatin1Char('/'))).canonicalFilePath();
        if (!base.isEmpty())
            break;
        rest.prepend(parts.takeLast());
    }
    if (parts.isEmpty())
        base = QStringLiteral("/");
    QStringList kept;
    for (const QString &part : qAsConst(rest)) {
        // Below a part that does not exist, ".." has nothing to resolve against.
        if (part == QLatin1String(".."))
            return QString();
        if (part != QLatin1String("."))
            kept << part;
    }
    return QDir::cleanPath(base + QLatin1Char('/') + kept.join(QLatin1Char('/')));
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
