/*
 * Decides file kinds from the path text alone, without touching the disk. The tests and the
 * functions that cut or replace a suffix rest on suffixStart, so they agree on where a suffix
 * begins.
 */
#include "core/filekinds.h"
#include "core/foreignsuffix.h"

namespace FileKinds {

namespace {
// Where the file name's last suffix starts, or -1. A name that is only a suffix
// (".qn2") counts as that suffix, as QFileInfo::suffix() has it.
int suffixStart(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // In "my.qn2 files/run" the dot is at 2 and the slash at 12, so the folder's dot is ignored.
    // With neither character both are -1, which also gives -1.
    return dot > slash ? dot : -1;
}
} // namespace

QString suffixOf(const QString &path)
{
    const int at = suffixStart(path);
    return at < 0 ? QString() : path.mid(at);
}

bool hasSuffix(const QString &path, QLatin1String suffix)
{
    const int at = suffixStart(path);
    // The length check demands the whole last suffix: "Run.mdl" has 7 - 3 = 4 characters from its
    // dot, as ".mdl" has. A suffix with two dots can never match.
    return at >= 0 && path.size() - at == suffix.size() && path.endsWith(suffix);
}

bool hasSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes)
{
    for (const QLatin1String suffix : suffixes)
        if (hasSuffix(path, suffix))
            return true;
    return false;
}

bool hasForeignSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes)
{
    const int at = suffixStart(path);
    for (const QLatin1String suffix : suffixes)
        if (at >= 0 && path.size() - at == suffix.size() && path.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isMeasurement(const QString &path)
{
    return isBinaryMeasurement(path) || isPackage(path);
}

bool isEditableMeasurement(const QString &path)
{
    return hasSuffix(path, QLatin1String(".mdl")) || hasSuffix(path, QLatin1String(".qn2"));
}

bool isPackage(const QString &path)
{
    return hasSuffix(path, QLatin1String(".qn2"));
}

bool isBinaryMeasurement(const QString &path)
{
    return hasSuffix(path, QLatin1String(".q4meas")) || hasSuffix(path, QLatin1String(".mdl"));
}

bool isProfile(const QString &path)
{
    return hasSuffix(path, QLatin1String(".icc")) || hasSuffix(path, QLatin1String(".icm"));
}

QString withSuffix(const QString &path, QLatin1String suffix)
{
    return withoutSuffix(path) + suffix;
}

QString withoutSuffix(const QString &path)
{
    const int at = suffixStart(path);
    return at < 0 ? path : path.left(at);
}

QString withoutSuffix(const QString &path, std::initializer_list<QLatin1String> suffixes)
{
    // Only the last suffix is cut: "a.mdl.qn2" with ".qn2" listed becomes "a.mdl".
    return hasSuffix(path, suffixes) ? withoutSuffix(path) : path;
}

} // namespace FileKinds
