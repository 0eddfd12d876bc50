#include "core/cmodel.h"
#include "core/errormessages.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

// Command-line mode shows no window, so it must also run where there is no display.
static void chooseHeadlessPlatform(int argc, char *argv[])
{
    bool cli = false;
    for (int i = 1; i < argc; ++i)
        cli = cli || qstrcmp(argv[i], "--cli") == 0;
    if (cli && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

int main(int argc, char *argv[])
{
    chooseHeadlessPlatform(argc, argv);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
    QCoreApplication::setOrganizationName(QStringLiteral("QUORIN"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("quorin.example"));

    QTranslator translator;
    if (!translator.load(QStringLiteral("en"), QCoreApplication::applicationDirPath() + QStringLiteral("/Resources"))) {
        std::fprintf(stderr, "Cannot load the translations (61)\n");
        return -2;
    }
    QCoreApplication::installTranslator(&translator);
    initMessageCatalogue();

    QStringList arguments = QCoreApplication::arguments();
    CModel model(&arguments);
    int code = model.loadSettings();
    if (code != 0) {
        std::fprintf(stderr, "Failed to load the application data (%d).\n", code);
        return -2;
    }
    code = model.saveSettings();
    if (code != 0) {
        std::fprintf(stderr, "Failed to save the application data (%d).\n", code);
        return -2;
    }
    return 0;
}
