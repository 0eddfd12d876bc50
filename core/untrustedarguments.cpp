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

static QString resolved(const QString &path)
{
    QFileInfo info(QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path)));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // Not there (yet): resolve the nearest existing parent and keep the rest as written,
    // after cleanPath has folded every "..".
    QString rest = info.fileName();
    QFileInfo parent(info.absolutePath());
    while (!parent.exists() && !parent.isRoot()) {
        rest = parent.fileName() + QLatin1Char('/') + rest;
        parent = QFileInfo(parent.absolutePath());
    }
    const QString base = parent.canonicalFilePath();
    return base.isEmpty() ? QString() : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

bool pathInsideFolder(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty() || path.contains(QChar(0)))
        return false;
    const QString inner = resolved(path);
    const QString outer = QFileInfo(folder).canonicalFilePath();
    if (inner.isEmpty() || outer.isEmpty())
        return false;
    return inner.startsWith(outer + QLatin1Char('/'));
}
