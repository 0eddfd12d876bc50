/*
 * Starts Qt, then passes the system locale name and program folder on.
 */
#include "configtool/configtoolstartup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    return runSpectroConfigTool(QLocale::system().name(), QCoreApplication::applicationDirPath());
}
