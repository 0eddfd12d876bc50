#include "app/myapplication.h"

#include "appengine/terminationsignal.h"
#include "core/untrustedarguments.h"

#include <QRegularExpression>

#include <csignal>

MyApplication::MyApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // A run ended by SIGTERM, SIGINT or SIGHUP shuts down as a quit does, with the
    // status a shell gives a process ended by that signal.
    (void)TerminationSignal::install(); // not installed: the default action stays
}

MyApplication::~MyApplication() = default;

void MyApplication::convertUrlArguments(QStringList &arguments)
{
    convertUrlArguments(arguments, link, linkParts);
}

void MyApplication::convertUrlArguments(QStringList &arguments, QString &link, QStringList &linkParts)
{
    if (arguments.size() < 2)
        return;
    link = arguments.at(1);
    // Whoever wrote the link chose these options, not the user.
    if (link.startsWith(QLatin1String("quorintools:"), Qt::CaseInsensitive)) {
        setArgumentsUntrusted(true);
        // The scheme is case-insensitive and the part up to the options may be written
        // in several ways ("quorintools://index.html/?", "quorintools:?", "QUORINTOOLS://x/"):
        // whatever stands before the options must not become an option itself.
        static const QRegularExpression prefix(QStringLiteral("^quorintools:(//[^/?&]*/?)?"),
                                               QRegularExpression::CaseInsensitiveOption);
        link.remove(prefix);
    }
    link.remove(QStringLiteral("quorintools://index.html/"));
    link.remove(QLatin1Char('?'));
    linkParts = link.split(QLatin1Char('&'), Qt::KeepEmptyParts);
    for (QString &part : linkParts)
        part.remove(QStringLiteral("%22"));
    arguments.removeAt(1);
    for (int i = 0; i < linkParts.size(); ++i)
        arguments.insert(1 + i, linkParts.at(i));
}
