#pragma once

#include <QString>

// The names files are written under. A person's name is kept whole: a dot inside it
// ("IT8.7-4_QUORIN-3_A4_00001", "press.run.2") belongs to the name. Only an extension
// of a file kind the suite reads or writes counts as one, and it is compared in any
// letter case ("report.CXF" is a CxF file).
namespace FileNames {

// True when the file name ends in an extension the suite knows (".txt", ".qn2", ...).
bool hasKnownExtension(const QString &path);
// `path` without its file name's extension when that is one the suite knows; any other
// path as it is.
QString withoutKnownExtension(const QString &path);
// `path` without `extension` (".icc"; any letter case) or, failing that, without a
// known extension: the stem beside which files of other kinds are named.
QString stem(const QString &path, const QString &extension);
// The file a file of `extension` (".txt", or "txt") named `path` is written to: `path`
// as it is when it already ends in that extension (any letter case; the suite's own
// measurement files only in the case it writes them), a known extension replaced by
// it, otherwise the extension added.
QString withExtension(const QString &path, const QString &extension);
// The extension a file-dialog filter asks for: ".icc" of "ICC profiles (*.icc)" or of
// "*.icc"; empty for "all Files (*.*)" or a filter without one.
QString filterExtension(const QString &filter);

// Why a name read from a file, a script or a person cannot be joined to a folder as
// the name of one file in it: a name must neither lead out of the folder nor name the
// folder itself, and a name of blanks alone is taken for a forgotten one.
enum class BareNameFault { None, Empty, Blank, Folder, Separator, Nul };
BareNameFault bareNameFault(const QString &name);
bool isBareName(const QString &name);

} // namespace FileNames
