#include "app/commandlineusage.h"
#include "app/cqsmainwindow.h"
#include "app/cqsstartupscreen.h"
#include "app/myapplication.h"
#include "app/startup.h"
#include "appengine/cqssettings.h"
#include "appengine/terminationsignal.h"
#include "core/cmodel.h"
#include "core/errormessages.h"
#include "core/qspaths.h"

#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

// Command-line mode shows no window, so it must also run where there is no display; so
// must the usage, asked for or given for an option the program does not know.
static bool chooseHeadlessPlatform(int argc, char *argv[])
{
    // A link's options are read as the application object will read them, so that a
    // link that asks for --cli in any spelling runs without a display too.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QString link;
    QStringList linkParts;
    MyApplication::convertUrlArguments(arguments, link, linkParts);
    const bool cli = arguments.contains(QStringLiteral("--cli"), Qt::CaseInsensitive);
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // The usage asked for shows nothing: it needs no display, even where one is named.
    // Qt's own options (-style, -platform) are still among these arguments, so an
    // unknown one is judged here only where no display could be opened anyway.
    const bool usage = CommandLineUsage::helpRequested(arguments)
                       || (noDisplay && !CommandLineUsage::unknownOption(arguments).isEmpty());
    if ((usage || (cli && noDisplay)) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return cli;
}

static std::unique_ptr<QTranslator> installed(const QString &file, bool *loaded = nullptr)
{
    auto translator = std::make_unique<QTranslator>();
    const bool ok = translator->load(file);
    if (ok)
        QCoreApplication::installTranslator(translator.get());
    if (loaded)
        *loaded = ok;
    return translator;
}

int main(int argc, char *argv[])
{
    // A reader that went away (stdout a closed pipe) or a file-size limit must not end
    // the run by a signal: the write fails, and the run ends with its own status.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const bool cliRequested = chooseHeadlessPlatform(argc, argv);
    MyApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    bool cli = cliRequested;
    try {
        QCoreApplication::setApplicationName(QStringLiteral("QUORINtools"));
        QCoreApplication::setOrganizationName(QStringLiteral("QUORIN"));
        QCoreApplication::setOrganizationDomain(QStringLiteral("quorintools.example"));
        const QString resources = resourcesPath();
        QApplication::setWindowIcon(QIcon(resources + QStringLiteral("/QUORINtools.ico")));

        QString language = readLanguageSetting();
        if (language == QLatin1String("Auto"))
            language = CModel::languageForLocale(QLocale::system().name());

        auto qtEnglish = std::make_unique<QTranslator>();
        if (loadQtTranslation(qtEnglish.get(), resources, QStringLiteral("en")))
            QCoreApplication::installTranslator(qtEnglish.get());
        auto *qtLanguage = new QTranslator;
        if (loadQtTranslation(qtLanguage, resources, language))
            QCoreApplication::installTranslator(qtLanguage);
        bool englishLoaded = false;
        bool languageLoaded = false;
        auto english = installed(resources + QStringLiteral("/en.qm"), &englishLoaded);
        auto *program = new QTranslator;
        languageLoaded = program->load(resources + QLatin1Char('/') + language + QStringLiteral(".qm"));
        if (languageLoaded)
            QCoreApplication::installTranslator(program);
        if (!englishLoaded && !languageLoaded) {
            delete program;
            delete qtLanguage;
            showStartupError(61, cli);
            return -2;
        }
        const QString id = applicationId().toLower();
        auto customEnglish = installed(resources + QLatin1Char('/') + id + QStringLiteral("_en.qm"));
        auto *custom = new QTranslator;
        if (custom->load(resources + QLatin1Char('/') + id + QLatin1Char('_') + language + QStringLiteral(".qm")))
            QCoreApplication::installTranslator(custom);
        // Until the main window owns them, these three belong here.
        std::unique_ptr<QTranslator> ownedProgram(program), ownedQt(qtLanguage), ownedCustom(custom);

        initMessageCatalogue();
        registerUrlScheme(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                          resources + QStringLiteral("/QUORINtools.png"));
        applyProgramFont();
        QCoreApplication::processEvents();

        app.convertUrlArguments(arguments);
        cli = arguments.contains(QStringLiteral("--cli"), Qt::CaseInsensitive);
        // The options are judged before anything is shown or started: a mistyped one
        // would otherwise be ignored and the run do something else than was asked.
        const QString unknown = CommandLineUsage::unknownOption(arguments);
        if (!unknown.isEmpty())
            return CommandLineUsage::refuse(QCoreApplication::translate("CommandLine", "Unknown option: %1").arg(unknown));
        if (CommandLineUsage::helpRequested(arguments)) {
            std::fputs(qUtf8Printable(CommandLineUsage::text()), stdout);
            return 0;
        }

        CQSStartupScreen screen(resources);
        if (!cli)
            screen.show();
        QCoreApplication::processEvents();
        QTimer::singleShot(2000, &screen, &CQSStartupScreen::timeout);

        CModel model(&arguments);
        int code = model.loadSettings();
        if (code != 0) {
            showStartupError(code, cli);
            return -2;
        }
        // Settings that cannot be read, or not saved, are said before anything runs; an
        // unattended run ends there instead of measuring into a folder nobody chose or
        // with results whose settings are lost.
        if (model.settings->startProblem() != CQSSettings::StartProblem::None) {
            const bool unreadable = model.settings->startProblem() == CQSSettings::StartProblem::CannotRead;
            const bool unattended = cli && arguments.contains(QStringLiteral("--workflow"), Qt::CaseInsensitive);
            showSettingsStartProblem(unreadable, model.settings->startProblemReason(), cli);
            if (unattended) {
                std::printf("Error %d\nExiting\n", kSettingsNotSavedStatus);
                std::fflush(stdout);
                return kSettingsNotSavedStatus;
            }
        }

        CQSMainWindow window(&model);
        window.setTranslator(ownedProgram.release(), ownedQt.release(), ownedCustom.release());
        window.RestoreWindowPosition();
        screen.setMainWindow(&window);
        QApplication::setActiveWindow(&window);

        applyProgramStyle(resources);

        // A command-line run without a workflow has nothing to wait for: it starts (laying
        // out the working folder), saves and ends with the usage; a --workflow that names
        // no script is a mistake and ends with the usage on stderr.
        if (cli && !window.commandLineMode) {
            code = model.saveSettings();
            if (code != 0) {
                showSettingsSaveError(code, model.settings->lastError(), true);
                return -2;
            }
            if (arguments.contains(QStringLiteral("--workflow"), Qt::CaseInsensitive))
                return CommandLineUsage::refuse(
                    QCoreApplication::translate("CommandLine", "--workflow names no workflow script (.ws)."));
            std::fputs(qUtf8Printable(CommandLineUsage::text()), stdout);
            return 0;
        }

        const int result = QApplication::exec();
        // The loop's end has run the keepers of a signal's end (what was measured is
        // saved and read back): only now may a repeated signal cut the rest short.
        TerminationSignal::allowCutShort();
        // The status of the exit report decides, not what ended the loop; the report is
        // printed here when the loop ended before the workflow did.
        if (window.commandLineMode)
            return window.finishCommandLine();
        code = model.saveSettings();
        if (code != 0) {
            showSettingsSaveError(code, model.settings->lastError(), cli);
            return -2;
        }
        return result;
    } catch (const std::bad_alloc &) {
        showCatalogueMessage(54, cli);
    } catch (...) {
        showCatalogueMessage(61, cli);
    }
    return -2;
}
