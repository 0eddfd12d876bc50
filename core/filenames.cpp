#include "core/filenames.h"

#include "core/filekinds.h"

#include <QLatin1String>
#include <QRegularExpression>

namespace FileNames {

namespace {

// The kinds of file the suite reads or writes as data, exports and profiles.
constexpr const char *kKnownExtensions[] = {".txt", ".csv", ".cxf",   ".ase", ".pdf", ".icc", ".icm", ".qn2", ".qn1",
                                            ".mdl", ".q4meas", ".ti1", ".ti2", ".ti3", ".it8", ".cgats", ".xml",
                                            ".cdx", ".q4chart", ".dat"};

QString fileName(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// True when the file name is longer than `extension` and ends in it: a name that is
// only an extension (".txt") is a name, not an empty one.
bool endsIn(const QString &path, const QString &extension)
{
    const QString name = fileName(path);
    return !extension.isEmpty() && name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive);
}

QString dotted(const QString &extension)
{
    if (extension.isEmpty() || extension.startsWith(QLatin1Char('.')))
        return extension;
    return QLatin1Char('.') + extension;
}

} // namespace

bool hasKnownExtension(const QString &path)
{
    for (const char *known : kKnownExtensions) {
        if (endsIn(path, QLatin1String(known)))
            return true;
    }
    return false;
}

QString withoutKnownExtension(const QString &path)
{
    for (const char *known : kKnownExtensions) {
        const QLatin1String extension(known);
        if (endsIn(path, extension))
            return path.left(path.size() - extension.size());
    }
    return path;
}

QString stem(const QString &path, const QString &extension)
{
    const QString own = dotted(extension);
    if (endsIn(path, own))
        return path.left(path.size() - own.size());
    return withoutKnownExtension(path);
}

QString withExtension(const QString &path, const QString &extension)
{
    const QString own = dotted(extension);
    if (own.isEmpty())
        return path;
    // The suite's own files are known by their extension in the case it writes them
    // (FileKinds): "run.QN2" would not show as a measurement, so it becomes run.qn2.
    const bool exact = FileKinds::hasSuffix(own, {QLatin1String(".qn2"), QLatin1String(".qn1"), QLatin1String(".mdl"),
                                                  QLatin1String(".q4meas")});
    if (exact ? fileName(path).size() > own.size() && path.endsWith(own) : endsIn(path, own))
        return path;
    return withoutKnownExtension(path) + own;
}

QString filterExtension(const QString &filter)
{
    // The first pattern of the last parenthesis, or of the filter itself.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[A-Za-z0-9_-]+)(?=[ )]|$)"));
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const QRegularExpressionMatch match = pattern.match(open >= 0 ? filter.mid(open) : filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

BareNameFault bareNameFault(const QString &name)
{
    if (name.isEmpty())
        return BareNameFault::Empty;
    if (name.trimmed().isEmpty())
        return BareNameFault::Blank;
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return BareNameFault::Folder;
    // A backslash is refused too: the name may come from a Windows script or file.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return BareNameFault::Separator;
    if (name.contains(QChar(0)))
        return BareNameFault::Nul;
    return BareNameFault::None;
}

bool isBareName(const QString &name)
{
    return bareNameFault(name) == BareNameFault::None;
}

} // namespace FileNames
