#pragma once

#include <QString>
#include <QStringList>

// The program's command-line options: the usage text and the check of an argument list.
namespace CommandLineUsage {

// One line per option, in the order of the records they fill, after a line that shows
// how the program is called.
QString text();

// True when the arguments ask for the usage (--help or -h, in any letter case).
bool helpRequested(const QStringList &arguments);

// The first argument that is an option of no kind the program knows; empty when there
// is none. Arguments[0] is the program; the value after an option that takes one is
// never judged, even when it starts with two hyphens.
QString unknownOption(const QStringList &arguments);

// Prints the reason and the usage on stderr; returns the exit code of a run refused
// for its options.
int refuse(const QString &reason);

} // namespace CommandLineUsage
