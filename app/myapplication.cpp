#include "app/myapplication.h"

#include "core/untrustedarguments.h"

MyApplication::MyApplication(int &argc, char **argv) : QApplication(argc, argv) {}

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
    if (link.startsWith(QLatin1String("quorintools:"), Qt::CaseInsensitive))
        setArgumentsUntrusted(true);
    link.remove(QStringLiteral("quorintools://index.html/"));
    link.remove(QLatin1Char('?'));
    linkParts = link.split(QLatin1Char('&'), Qt::KeepEmptyParts);
    for (QString &part : linkParts)
        part.remove(QStringLiteral("%22"));
    arguments.removeAt(1);
    for (int i = 0; i < linkParts.size(); ++i)
        arguments.insert(1 + i, linkParts.at(i));
}
