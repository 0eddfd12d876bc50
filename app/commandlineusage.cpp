/*
 * Keeps one table of command-line options and derives from it both the usage text and the check of
 * an argument list, so a new row reaches both. The check walks the arguments by index, because an
 * option with a value makes it pass over the argument that follows. The short form -h has no row
 * and is tested by hand in both scans. Callers pass the full list with the program at index 0; no
 * state is kept between calls.
 */
#include "app/commandlineusage.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

struct Option
{
    // Compared as a whole, in any letter case: "--CHART" matches its row, while "--chart=x"
    // matches none and counts as unknown.
    const char *name;
    // Must not be null: unknownOption reads its first character to tell a switch from an option
    // with a value.
    const char *value; // empty for a switch
    // Stored untranslated; text() looks it up under the context "CommandLine", which must stay the
    // same in both places.
    const char *meaning;
};

// The switches enable the options below them; each option fills one field of the
// workflow record its switch names.
const Option options[] = {
    {"--cli", "", QT_TRANSLATE_NOOP("CommandLine", "run without a window; the exit code is the status of the last \"Error\" line")},
    {"--workflow", "<script.ws>", QT_TRANSLATE_NOOP("CommandLine", "the workflow script to run, relative to the user data folder")},
    {"--help", "", QT_TRANSLATE_NOOP("CommandLine", "print these options and end")},
    {"--profiler", "", QT_TRANSLATE_NOOP("CommandLine", "take the profiler options below")},
    {"--profilesetting", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the profiler setting (.ps, .txt or .pso)")},
    {"--refprofile", "<profile>", QT_TRANSLATE_NOOP("CommandLine", "the reference profile")},
    {"--srcprofile", "<profile>", QT_TRANSLATE_NOOP("CommandLine", "the source profile of a link (the same field as --refprofile)")},
    {"--profiledata", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the measurement data the profile is built from")},
    {"--dstprofile", "<profile>", QT_TRANSLATE_NOOP("CommandLine", "the destination profile of a link (the same field as --profiledata)")},
    {"--profilename", "<name>", QT_TRANSLATE_NOOP("CommandLine", "the file name of the profile built")},
    {"--profilelocation", "<folder>", QT_TRANSLATE_NOOP("CommandLine", "the folder the profile is written to")},
    {"--measure", "", QT_TRANSLATE_NOOP("CommandLine", "take the measuring options below")},
    {"--chart", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the chart to measure (.cdx); its catalogue (.cds) only where a step of the script chooses the chart from it")},
    {"--measurename", "<name>", QT_TRANSLATE_NOOP("CommandLine", "the file name of the measurement saved")},
    {"--export", "", QT_TRANSLATE_NOOP("CommandLine", "take the export options below")},
    {"--exportsetting", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the export setting (.es)")},
    {"--exportname", "<name>", QT_TRANSLATE_NOOP("CommandLine", "the file name of the export")},
    {"--exportlocation", "<folder>", QT_TRANSLATE_NOOP("CommandLine", "the folder the export is written to")},
    {"--analyze", "", QT_TRANSLATE_NOOP("CommandLine", "take the analysis options below")},
    {"--analyzesetting", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the analysis setting (.as)")},
    {"--analyzereference", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the reference the measurement is compared with")},
    {"--analyzesource", "<file>", QT_TRANSLATE_NOOP("CommandLine", "the measurement to analyse (else the one the run has measured)")},
    {"--reportname", "<name>", QT_TRANSLATE_NOOP("CommandLine", "the file name of the report")},
    {"--reportlocation", "<folder>", QT_TRANSLATE_NOOP("CommandLine", "the folder the report is written to")},
};

} // namespace

// Translates at the time of the call, so a translator has to be installed before it to have an
// effect.
QString CommandLineUsage::text()
{
    QString out = QCoreApplication::translate("CommandLine", "Usage: %1 [--cli] [--workflow <script.ws> [options]]")
                      .arg(QStringLiteral("QUORINtools"))
                  + QLatin1Char('\n');
    for (const Option &option : options) {
        const QString head = QLatin1String(option.name) + QLatin1Char(' ') + QLatin1String(option.value);
        // Padded, not cut: "--profilelocation <folder>" has 26 characters and gets 6 blanks, so
        // its meaning starts after 2 + 32 characters. A head longer than 32 would push its meaning
        // to the right.
        out += QStringLiteral("  ") + head.leftJustified(32) + QCoreApplication::translate("CommandLine", option.meaning)
               + QLatin1Char('\n');
    }
    return out;
}

bool CommandLineUsage::helpRequested(const QStringList &arguments)
{
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).compare(QLatin1String("--help"), Qt::CaseInsensitive) == 0
            || arguments.at(i).compare(QLatin1String("-h"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString CommandLineUsage::unknownOption(const QStringList &arguments)
{
    // For {program, --chart, --x, --foo} the scan matches --chart, steps over --x as its value and
    // returns --foo.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!argument.startsWith(QLatin1Char('-')))
            continue;
        if (argument.compare(QLatin1String("-h"), Qt::CaseInsensitive) == 0)
            continue;
        const Option *known = nullptr;
        for (const Option &option : options) {
            if (argument.compare(QLatin1String(option.name), Qt::CaseInsensitive) == 0) {
                known = &option;
                break;
            }
        }
        if (!known)
            return argument;
        // When the option is the last argument, the index passes the end and the loop stops; the
        // missing value is not reported here.
        if (*known->value)
            ++i;
    }
    return QString();
}

// Returns the code without ending the process, so the caller has to leave with it.
int CommandLineUsage::refuse(const QString &reason)
{
    std::fprintf(stderr, "%s\n%s", qUtf8Printable(reason), qUtf8Printable(text()));
    return 2;
}
