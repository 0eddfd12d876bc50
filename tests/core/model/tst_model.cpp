#include "appengine/cqsdisplay.h"
#include "appengine/cqssettings.h"
#include "appengine/inisettings.h"
#include "colour/cqsanalyze.h"
#include "colour/cqscolorcalculator.h"
#include "communication/cqscommunication.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/errormessages.h"
#include "core/qspaths.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsstatistics.h"
#include "datawindow/frame/cqsvisualize.h"
#include "instruments/cqsmeasure.h"
#include "profiler/cqsprofiler.h"
#include "workflow/cqsworkflow.h"

#include "../../killedwrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

class tst_Model : public QObject
{
    Q_OBJECT

private:
    // A device that never ends: a node of its own where the test may make one (as root),
    // so that a start that wrongly writes through the link replaces no device of the
    // machine; otherwise the machine's, which a test without root cannot replace.
    static QString zeroDevice(const QString &folder)
    {
        const QString own = folder + QStringLiteral("/zero");
        struct stat node;
        if (::lstat(QFile::encodeName(own).constData(), &node) == 0
            || ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0)
            return own;
        return QStringLiteral("/dev/zero");
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QStringList entriesBelow(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    void writeLanguageFile(const QByteArray &content)
    {
        QDir().mkpath(dataRootPath() + QStringLiteral("/System/Preferences"));
        QFile f(languageFilePath());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
    }
    void cleanup() { QDir(dataRootPath()).removeRecursively(); }

    void constructionOrder()
    {
        QStringList args{QStringLiteral("QUORINtools")};
        CModel model(&args);
        QCOMPARE(model.arguments, &args);
        QVERIFY(model.dataBuffer && model.dataBuffer->model == &model);
        QVERIFY(!model.mainWindow);
        QVERIFY(!model.workflowRunMode);
        QVERIFY(!model.commandLineMode);
        QVERIFY(!model.contextWidget);

        // Every module is a child of the model, once; the settings come first (the
        // modules read them), and the data store before the workflow engine, which
        // clears one of its flags.
        const QList<QObject *> modules{
            model.settings, model.patchSmith, model.measure,  model.visualize,       model.analyze,
            model.profiler, model.statistics, model.display,  model.dataCenter,      model.colorCalculator,
            model.workflow, model.report,     model.calLin,   model.communication,   model.chartView};
        const QObjectList children = model.children();
        for (QObject *module : modules) {
            QVERIFY(module);
            QCOMPARE(children.count(module), 1);
        }
        QCOMPARE(children.first(), static_cast<QObject *>(model.settings));
        QVERIFY(children.indexOf(model.dataCenter) < children.indexOf(model.workflow));
        QVERIFY(!model.dataCenter->workflowRunning);
    }

    void shippedFilesAreInstalledOnce()
    {
        const QString shipped = QStringLiteral("/System/Templates/DataExport/DataExport - Colormanagement M1.es");
        QVERIFY(QFileInfo::exists(resourcesPath() + shipped));
        QStringList args;
        {
            CModel model(&args);
            QVERIFY(QFileInfo::exists(dataRootPath() + shipped));
        }
        QFile own(dataRootPath() + shipped);
        QVERIFY(own.open(QIODevice::WriteOnly | QIODevice::Truncate));
        own.write("mine");
        own.close();
        CModel again(&args);
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("mine"));
    }

    // A link in the working folder, dangling or leading out of it, had the first start
    // write the shipped files wherever it pointed. Such places are left as they are;
    // the rest of the tree is laid.
    void firstStartWritesNothingThroughLinks_data()
    {
        QTest::addColumn<QString>("link");         // below the data root
        QTest::addColumn<bool>("targetIsFolder");  // else the link dangles
        QTest::addColumn<bool>("afterFirstStart"); // the link takes the place of a laid file
        QTest::addColumn<QString>("stillLaid");
        const QString exportSetting = QStringLiteral("/System/Templates/DataExport/DataExport - Colormanagement M1.es");
        const QString tool = QStringLiteral("/Command/Tool/Profiler.ws");
        QTest::newRow("Command leading out") << "/Command" << true << false << exportSetting;
        QTest::newRow("file dangling") << exportSetting << false << true << tool;
    }
    void firstStartWritesNothingThroughLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, targetIsFolder);
        QFETCH(bool, afterFirstStart);
        QFETCH(QString, stillLaid);
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString target = outside.filePath(QStringLiteral("target"));
        if (targetIsFolder)
            QVERIFY(QDir().mkdir(target));
        QStringList args;
        if (afterFirstStart) {
            CModel first(&args);
            QVERIFY(QFile::remove(dataRootPath() + link));
            QVERIFY(QFile::remove(dataRootPath() + stillLaid));
        }
        QVERIFY(QFile::link(target, dataRootPath() + link));
        {
            CModel model(&args);
            QVERIFY(QFileInfo::exists(dataRootPath() + stillLaid));
        }
        QVERIFY(QFileInfo(dataRootPath() + link).isSymLink());
        QCOMPARE(QFileInfo(target).exists(), targetIsFolder);
        QDirIterator written(outside.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        QStringList found;
        while (written.hasNext())
            found << written.next();
        QCOMPARE(found, targetIsFolder ? QStringList{target} : QStringList{});
    }

    void modulesGoWithTheModel()
    {
        QStringList args;
        auto *model = new CModel(&args);
        QPointer<QObject> store = model->dataCenter;
        QPointer<QObject> workflow = model->workflow;
        delete model;
        QVERIFY(store.isNull());
        QVERIFY(workflow.isNull());
    }

    void languageCode_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("code");
        QTest::newRow("traditional Chinese") << "zh_TW" << "en_US" << "tw";
        QTest::newRow("simplified Chinese") << "zh_CN" << "en_US" << "cn";
        QTest::newRow("auto on a Chinese system") << "Auto" << "zh_CN" << "cn";
        QTest::newRow("auto on a Taiwanese system") << "Auto" << "zh_TW" << "tw";
        QTest::newRow("auto on a French system") << "Auto" << "fr_FR" << "fr";
        // Japanese ships as "jp": the names of the shipped files are read in <JP>.
        QTest::newRow("auto on a Japanese system") << "Auto" << "ja_JP" << "jp";
        QTest::newRow("auto on a system naming only the language") << "Auto" << "ja" << "jp";
        QTest::newRow("German locale") << "de_DE" << "en_US" << "de";
        QTest::newRow("single character") << "x" << "en_US" << "x";
        QTest::newRow("case matters") << "auto" << "fr_FR" << "au";
    }
    void languageCode()
    {
        QFETCH(QString, language);
        QFETCH(QString, system);
        QFETCH(QString, code);
        QCOMPARE(CModel::languageCodeFor(language, system), code);
    }

    void localeName()
    {
        QStringList args;
        CModel model(&args);
        model.language = QStringLiteral("Auto");
        QCOMPARE(model.localeName(), QLocale::system().name());
        model.language = QStringLiteral("de_DE");
        QCOMPARE(model.localeName(), QStringLiteral("de_DE"));
    }

    void languageFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("choice");
        QTest::newRow("blank, locale, line end") << QByteArray(" zh_CN\n") << "zh_CN";
        QTest::newRow("two words") << QByteArray("de_DE fr_FR") << "de_DE";
        QTest::newRow("empty") << QByteArray() << "Auto";
    }
    void languageFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, choice);
        writeLanguageFile(content);
        QCOMPARE(readLanguageSetting(), choice);
    }

    void languageFileMissing() { QCOMPARE(readLanguageSetting(), QStringLiteral("Auto")); }

    // A preference file that is a link to a file elsewhere, a dangling link, a FIFO or a
    // device: the start reads none of them (a FIFO would block it, a device never end),
    // writes nothing through them, and leaves a regular file of its own in their place.
    void preferenceFilesStayInPlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const char *file : {"QUORINtools.bin", "QUORINtools_wf.bin", "QUORINtools_lang.bin"})
            for (const char *kind : {"link", "dangling link", "FIFO", "device"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(file), QLatin1String(kind))))
                    << QString::fromLatin1(file) << QString::fromLatin1(kind);
    }
    void preferenceFilesStayInPlace()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        QTemporaryDir outside;
        const QString prefs = dataRootPath() + QStringLiteral("/System/Preferences");
        QVERIFY(QDir().mkpath(prefs));
        const QString place = prefs + QLatin1Char('/') + file;
        const QString precious = outside.filePath(QStringLiteral("precious.txt"));
        const QByteArray content("[General]\nUserDataPath=/nowhere\nkept=1\n");
        {
            QFile out(precious);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QCOMPARE(out.write(content), qint64(content.size()));
        }
        const QString missing = outside.filePath(QStringLiteral("created.txt"));
        // A second name of the FIFO lets the test reach it whatever becomes of the first.
        const QByteArray keeper = QFile::encodeName(dataRootPath() + QStringLiteral("/fifo"));
        const bool fifo = kind == QLatin1String("FIFO");
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(precious, place));
        else if (kind == QLatin1String("dangling link"))
            QVERIFY(QFile::link(missing, place));
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(zeroDevice(outside.path()), place));
        else
            QVERIFY(::mkfifo(QFile::encodeName(place).constData(), 0600) == 0
                    && ::link(QFile::encodeName(place).constData(), keeper.constData()) == 0);
        // A writer waits at the FIFO: a start that opens it for reading lets it through
        // (and reads its end) instead of blocking; the test lets it through at the end.
        std::atomic<bool> releasing{false};
        std::atomic<bool> openedByStart{false};
        std::thread watcher;
        if (fifo)
            watcher = std::thread([&]() {
                const int fd = ::open(keeper.constData(), O_WRONLY | O_CLOEXEC);
                if (!releasing)
                    openedByStart = true;
                if (fd >= 0)
                    ::close(fd);
            });

        int loaded = -1;
        int saved = -1;
        QString language;
        {
            QStringList args;
            CModel model(&args);
            loaded = model.loadSettings();
            model.settings->setValue(QStringLiteral("Probe"), 1);
            saved = model.saveSettings();
            language = readLanguageSetting();
        }
        if (fifo) {
            releasing = true;
            const int reader = ::open(keeper.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            watcher.join();
            ::close(reader);
        }

        QVERIFY(!openedByStart);
        QCOMPARE(loaded, 0);
        QCOMPARE(saved, 0);
        QCOMPARE(language, QStringLiteral("Auto"));
        QFile kept(precious);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), content);
        QStringList outsideEntries{QStringLiteral("precious.txt")};
        if (kind == QLatin1String("device") && zeroDevice(outside.path()) != QLatin1String("/dev/zero")) {
            struct stat node;
            QVERIFY(::lstat(QFile::encodeName(zeroDevice(outside.path())).constData(), &node) == 0 && S_ISCHR(node.st_mode));
            outsideEntries << QStringLiteral("zero");
        }
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 outsideEntries);
        struct stat info;
        QCOMPARE(::lstat(QFile::encodeName(place).constData(), &info), 0);
        QVERIFY2(S_ISREG(info.st_mode), qPrintable(place));
        // The start went on with the data root, not with the outside file's folder.
        QSettings stored(prefs + QStringLiteral("/QUORINtools.bin"), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("UserDataPath")).toString(), dataRootPath());
        QCOMPARE(stored.value(QStringLiteral("Probe")).toInt(), 1);
    }

    // A preferences folder that is a link leads elsewhere: nothing there is taken away
    // or written, whatever lies at the preference file's name.
    void linkedPreferencesFolderIsLeftAlone()
    {
        QTemporaryDir outside;
        const QString prefs = dataRootPath() + QStringLiteral("/System/Preferences");
        QVERIFY(QDir().mkpath(dataRootPath() + QStringLiteral("/System")));
        QDir(prefs).removeRecursively();
        QVERIFY(QFile::link(outside.path(), prefs));
        const QString entry = outside.filePath(QStringLiteral("QUORINtools_lang.bin"));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("elsewhere.txt")), entry));
        QCOMPARE(readLanguageSetting(), QStringLiteral("Auto"));
        QVERIFY(writeLanguageSetting(QStringLiteral("de")) != 0);
        const QFileInfo kept(entry);
        const bool stillLink = kept.isSymLink();
        QVERIFY(QFile::remove(prefs));
        QVERIFY(stillLink);
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("QUORINtools_lang.bin")});
    }

    // The preferences folder exchanged for a link to another folder while the program
    // starts, changes a setting and quits, over and over: every write goes into the
    // preferences folder or fails, nothing lands in the other folder. Checked by path
    // and written by path, the settings overwrote files there in most rounds and left
    // temporaries beside them.
    void preferencesFolderSwappedWhileRunning()
    {
        QStringList args;
        {
            CModel first(&args); // lays out the working folder, the preferences folder too
            QCOMPARE(first.loadSettings(), 0);
            QCOMPARE(first.saveSettings(), 0);
        }
        QTemporaryDir outside;
        const QByteArray prefs = QFile::encodeName(dataRootPath() + QStringLiteral("/System/Preferences"));
        const QByteArray link = QFile::encodeName(dataRootPath() + QStringLiteral("/System/Elsewhere"));
        QVERIFY(QFileInfo(QString::fromUtf8(prefs)).isDir());
        QVERIFY(QFile::link(outside.path(), QString::fromUtf8(link)));
        const auto exchange = [&]() {
            return ::renameat2(AT_FDCWD, prefs.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) == 0;
        };
        if (!exchange())
            QSKIP("this file system cannot exchange two names at once");
        QVERIFY(exchange());

        std::atomic<bool> stop{false};
        std::atomic<int> exchanges{0};
        std::thread flipper([&]() {
            while (!stop)
                if (exchange())
                    ++exchanges;
        });
        for (int round = 0; round < 25; ++round) {
            CModel model(&args);
            (void)model.loadSettings(); // a folder that is a link just now is no failure of the test
            model.settings->setValue(QStringLiteral("Probe"), round);
            (void)model.saveSettings();
            (void)writeLanguageSetting(QStringLiteral("de"));
        }
        stop = true;
        flipper.join();
        if (exchanges % 2 != 0)
            QVERIFY(exchange());

        QVERIFY(exchanges > 0);
        QVERIFY(QFileInfo(QString::fromUtf8(prefs)).isDir() && !QFileInfo(QString::fromUtf8(prefs)).isSymLink());
        QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
                 QStringList());
    }

    // The settings file replaced only whole. Under a file-size limit below its size the
    // private copy the store serialised into was cut and the cut copy written over the
    // file; with the private copy taken away by a temporary-file cleaner, a quit left
    // the file empty, or holding only the keys set since; a file too large to be read
    // was replaced by the keys set since. The old file stays byte for byte and the
    // reason is said, or the file holds every key it held and the new one.
    void settingsFileKeptWhole_data()
    {
        QTest::addColumn<qint64>("sizeLimit"); // 0: none
        QTest::addColumn<bool>("temporaryCleared");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("oversized"); // larger than a settings file is read
        QTest::newRow("size limit below the file's size") << qint64(200) << false << true << false;
        QTest::newRow("temporary folder emptied, nothing changed") << qint64(0) << true << false << false;
        QTest::newRow("temporary folder emptied, a setting changed") << qint64(0) << true << true << false;
        QTest::newRow("file too large to read") << qint64(0) << false << true << true;
    }
    void settingsFileKeptWhole()
    {
        QFETCH(qint64, sizeLimit);
        QFETCH(bool, temporaryCleared);
        QFETCH(bool, changed);
        QFETCH(bool, oversized);
        QTemporaryDir temporary;
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        const auto restoreTemporary = qScopeGuard([&] { qputenv("TMPDIR", oldTemporary); });
        QStringList args;
        const QString file = dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools.bin");
        {
            CModel first(&args);
            QCOMPARE(first.loadSettings(), 0);
            first.settings->setValue(QStringLiteral("MainWindowPosition"), QByteArray(300, 'g'));
            first.settings->setValue(QStringLiteral("Communication/PreferredPrinter"), QStringLiteral("Press 1"));
            QCOMPARE(first.saveSettings(), 0);
        }
        if (oversized) {
            QFile grown(file);
            QVERIFY(grown.open(QIODevice::Append));
            QVERIFY(grown.write(";" + QByteArray(int(kPreferenceFileLimit), 'x') + "\n") > kPreferenceFileLimit);
        }
        const QByteArray before = fileBytes(file);
        QVERIFY(before.size() > 2 * sizeLimit);

        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
            warnings << text;
        });
        const auto restoreHandler = qScopeGuard([&] { qInstallMessageHandler(previous); });
        CModel model(&args);
        QCOMPARE(model.loadSettings(), 0);
        if (temporaryCleared)
            for (const QString &entry : entriesBelow(temporary.path()))
                QFile::remove(entry);
        if (changed)
            model.settings->setValue(QStringLiteral("Probe"), 1);
        int saved = -1;
        {
            rlimit old{};
            getrlimit(RLIMIT_FSIZE, &old);
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = old;
            if (sizeLimit > 0)
                limited.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
            saved = model.saveSettings();
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        }
        const QByteArray after = fileBytes(file);
        if (sizeLimit > 0 || oversized) {
            QCOMPARE(saved, 2);
            QCOMPARE(after, before);
            const QString reason =
                file + (oversized ? QStringLiteral(": the file cannot be read") : QStringLiteral(": File too large"));
            QVERIFY2(model.settings->lastError().contains(reason), qPrintable(model.settings->lastError()));
            QVERIFY2(!warnings.filter(oversized ? QStringLiteral("cannot be read") : reason).isEmpty(),
                     qPrintable(warnings.join(QLatin1Char('\n'))));
        } else if (!changed) {
            QCOMPARE(saved, 0);
            QCOMPARE(after, before);
        } else {
            QCOMPARE(saved, 0);
            QFile copy(dataRootPath() + QStringLiteral("/earlier.bin"));
            QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write(before) == before.size());
            copy.close();
            QSettings earlier(copy.fileName(), QSettings::IniFormat);
            QSettings stored(file, QSettings::IniFormat);
            QCOMPARE(stored.value(QStringLiteral("Probe")).toInt(), 1);
            QCOMPARE(stored.allKeys().size(), earlier.allKeys().size() + 1);
            for (const QString &key : earlier.allKeys())
                QCOMPARE(stored.value(key), earlier.value(key));
        }
    }

    // Two programs on one working folder (two windows, a window and an unattended run):
    // the one started first quits after the other has added a printer or taken one
    // away, or before it. The file holds both programs' changes, and the printer taken
    // away stays away. Each writing its whole copy of the file as read at its start, the
    // program quitting last dropped the other's printer (or brought back the one taken
    // away), or the other dropped the window's position.
    void twoProgramsKeepEachOthersSettings_data()
    {
        QTest::addColumn<bool>("otherRemoves"); // else it adds a printer
        QTest::addColumn<bool>("otherQuitsFirst");
        QTest::newRow("printer added, other quits first") << false << true;
        QTest::newRow("printer added, other quits last") << false << false;
        QTest::newRow("printer taken away, other quits first") << true << true;
        QTest::newRow("printer taken away, other quits last") << true << false;
    }
    void twoProgramsKeepEachOthersSettings()
    {
        QFETCH(bool, otherRemoves);
        QFETCH(bool, otherQuitsFirst);
        if (otherRemoves) {
            CQSSettings earlier(nullptr);
            QCOMPARE(earlier.applyUserDataPath(), 0);
            earlier.setValue(QStringLiteral("Communication/printerCount"), 1);
            earlier.setValue(QStringLiteral("Communication_1/Name"), QStringLiteral("Old"));
            earlier.setValue(QStringLiteral("Communication/PreferredPrinter"), QStringLiteral("Old"));
            QCOMPARE(earlier.sync(), 0);
        }
        auto window = std::make_unique<CQSSettings>(nullptr);
        QCOMPARE(window->applyUserDataPath(), 0);
        auto other = std::make_unique<CQSSettings>(nullptr);
        QCOMPARE(other->applyUserDataPath(), 0);
        if (otherRemoves) {
            other->remove(QStringLiteral("Communication_1"));
            other->setValue(QStringLiteral("Communication/printerCount"), 0);
            other->remove(QStringLiteral("Communication/PreferredPrinter"));
        } else {
            other->setValue(QStringLiteral("Communication/printerCount"), 1);
            other->setValue(QStringLiteral("Communication_1/Name"), QStringLiteral("FromB"));
            other->setValue(QStringLiteral("Communication/PreferredPrinter"), QStringLiteral("FromB"));
        }
        const QByteArray geometry("\x01\xd9\xd0\xcb\0\x03", 6);
        window->setValue(QStringLiteral("MainWindowPosition"), geometry);
        auto &first = otherQuitsFirst ? other : window;
        auto &last = otherQuitsFirst ? window : other;
        QCOMPARE(first->sync(), 0);
        first.reset();
        QCOMPARE(last->sync(), 0);
        last.reset();

        QSettings stored(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools.bin"), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("MainWindowPosition")).toByteArray(), geometry);
        QCOMPARE(stored.value(QStringLiteral("UserDataPath")).toString(), dataRootPath());
        QCOMPARE(stored.value(QStringLiteral("Communication/printerCount")).toInt(), otherRemoves ? 0 : 1);
        if (otherRemoves) {
            QVERIFY(!stored.contains(QStringLiteral("Communication_1/Name")));
            QVERIFY(!stored.contains(QStringLiteral("Communication/PreferredPrinter")));
        } else {
            QCOMPARE(stored.value(QStringLiteral("Communication_1/Name")).toString(), QStringLiteral("FromB"));
            QCOMPARE(stored.value(QStringLiteral("Communication/PreferredPrinter")).toString(), QStringLiteral("FromB"));
        }
    }

    // The shipped tree laid on a start while System is exchanged for a link to another
    // folder at one moment of the laying after another, a round per moment: nothing is
    // made in that folder. Laid by path after a check by path, the files and folders
    // after the moment went into it.
    void shippedTreeNotLaidThroughExchangedLink()
    {
        QStringList args;
        {
            CModel first(&args);
        }
        const QString root = dataRootPath();
        const QString system = root + QStringLiteral("/System");
        const QString link = root + QStringLiteral("/SystemLink");
        QTemporaryDir outside;
        QVERIFY(QFile::link(outside.path(), link));
        const auto exchange = [&]() {
            return ::renameat2(AT_FDCWD, QFile::encodeName(system).constData(), AT_FDCWD,
                               QFile::encodeName(link).constData(), RENAME_EXCHANGE)
                   == 0;
        };
        if (!exchange())
            QSKIP("this file system cannot exchange two names at once");
        QVERIFY(exchange());
        const auto restoreWatcher = qScopeGuard([] { setLayingWatcher(nullptr); });
        for (int round = 0; round < 25; ++round) {
            QVERIFY2(QDir(system + QStringLiteral("/Templates")).removeRecursively(),
                     qPrintable(entriesBelow(system + QStringLiteral("/Templates")).join(QLatin1Char('\n'))));
            int seen = 0;
            bool exchanged = false;
            setLayingWatcher([&](const QString &folder) {
                if (!exchanged && folder.startsWith(system + QLatin1Char('/')) && seen++ == round % 20)
                    exchanged = exchange();
            });
            {
                CModel model(&args);
            }
            setLayingWatcher(nullptr);
            QVERIFY2(exchanged, qPrintable(QStringLiteral("round %1: the laying held %2 folders").arg(round).arg(seen)));
            QVERIFY(exchange());
            QVERIFY(QFileInfo(system).isDir() && !QFileInfo(system).isSymLink());
            QVERIFY2(entriesBelow(outside.path()).isEmpty(),
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(entriesBelow(outside.path()).join(QLatin1Char('\n')))));
        }
    }

    void languageRoundTrip()
    {
        QDir().mkpath(dataRootPath() + QStringLiteral("/System/Preferences"));
        QCOMPARE(writeLanguageSetting(QStringLiteral("Auto")), 0);
        QFile f(languageFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Auto"));
        QCOMPARE(readLanguageSetting(), QStringLiteral("Auto"));
    }

    void saveSettingsFailsOnUnwritableLanguageFile()
    {
        QStringList args;
        CModel model(&args);
        QCOMPARE(model.loadSettings(), 0);
        QCOMPARE(model.saveSettings(), 0);
        // A folder in place of the language file cannot be written, even by root.
        QFile::remove(languageFilePath());
        QVERIFY(QDir().mkpath(languageFilePath()));
        QCOMPARE(model.saveSettings(), 2);
    }

    void saveSettingsFailsOnUnwritableSettings_data()
    {
        QTest::addColumn<bool>("belowRegularFile");
        // Both hold for root too: neither a folder in place of a file nor a folder
        // below a regular file can be written by anyone.
        QTest::newRow("settings file is a folder") << false;
        QTest::newRow("preferences folder below a regular file") << true;
    }
    void saveSettingsFailsOnUnwritableSettings()
    {
        QFETCH(bool, belowRegularFile);
        const QString prefs = dataRootPath() + QStringLiteral("/System/Preferences");
        QVERIFY(QDir().mkpath(prefs));
        if (belowRegularFile) {
            const QString blocker = dataRootPath() + QStringLiteral("/blocker");
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QSettings stored(prefs + QStringLiteral("/QUORINtools.bin"), QSettings::IniFormat);
            stored.setValue(QStringLiteral("UserDataPath"), blocker + QStringLiteral("/data"));
            stored.sync();
            QCOMPARE(stored.status(), QSettings::NoError);
        } else {
            QVERIFY(QDir().mkpath(prefs + QStringLiteral("/QUORINtools.bin")));
        }
        QStringList args;
        CModel model(&args);
        (void)model.loadSettings(); // only the settings store it opens matters here
        model.settings->setValue(QStringLiteral("Probe"), 1);
        if (belowRegularFile) {
            // A working folder that cannot exist is not used: the data root serves,
            // nothing is made below the file, and the save succeeds.
            QCOMPARE(model.settings->basePath, dataRootPath());
            QCOMPARE(model.saveSettings(), 0);
            QVERIFY(!QFileInfo::exists(dataRootPath() + QStringLiteral("/blocker/data")));
            return;
        }
        QCOMPARE(model.settings->sync(), 2);
        QCOMPARE(model.saveSettings(), 2);
        // The language file beside it was still written: only the settings failed.
        QCOMPARE(writeLanguageSetting(QStringLiteral("Auto")), 0);
    }

    // A start takes away what a killed run left of the settings (a printer password in
    // each): the settings' own folder with its copy, and what a save of either file the
    // store writes left when it was cut off. A person's backups beside each preference
    // file stay byte for byte, whatever their names, and so does an earlier version's
    // leftover, which no name tells from such a backup or from another program's
    // temporary folder. Rows: the preference file the backups are of.
    void killedRunLeftoversGoAtStart_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *file : {"QUORINtools.bin", "QUORINtools_wf.bin", "QUORINtools_lang.bin", "QUORINtools.ini"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }
    void killedRunLeftoversGoAtStart()
    {
        QFETCH(QString, file);
        {
            QStringList args;
            CModel first(&args);
            QCOMPARE(first.loadSettings(), 0);
        }
        const QString prefs = dataRootPath() + QStringLiteral("/System/Preferences");
        const QStringList before = KilledWrite::entries(prefs);
        const QByteArray secret = "[Communication_1]\nPassword=s3cret\n";
        const auto put = [&secret](const QString &path) {
            QFile out(path);
            return out.open(QIODevice::WriteOnly) && out.write(secret) == secret.size();
        };
        // The last: the shape of an earlier version's unfinished replacement.
        QStringList backups;
        for (const char *ending : {".bak", ".old", ".orig", ".backup", ".1", ".20241218", ".1x9k3z"}) {
            backups << file + QLatin1String(ending);
            QVERIFY(put(prefs + QLatin1Char('/') + backups.last()));
        }
        const QString own = prefs + QLatin1Char('/') + QFile::decodeName(IniSettings::PrivateFolder::name());
        QVERIFY(QDir().mkdir(own));
        QVERIFY(put(own + QStringLiteral("/copy-4k2j.ini")));
        QStringList cutOff;
        for (const QString &written : {QStringLiteral("QUORINtools.bin"), QStringLiteral("QUORINtools_wf.bin")}) {
            cutOff << KilledWrite::leftover(prefs, written);
            QVERIFY2(!cutOff.last().isEmpty(), qPrintable(written));
        }
        QTemporaryDir temporary;
        const QString oldCopy = temporary.filePath(QStringLiteral("QUORINtools-Ab12Cd"));
        QVERIFY(QDir().mkdir(oldCopy));
        QFile::setPermissions(oldCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(put(oldCopy + QStringLiteral("/settings.ini")));
        QVERIFY(put(oldCopy + QStringLiteral("/probe")));
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        {
            QStringList args;
            CModel model(&args);
            QCOMPARE(model.loadSettings(), 0);
            QCOMPARE(model.settings->startProblem(), CQSSettings::StartProblem::None);
        }
        qputenv("TMPDIR", oldTemporary);
        QStringList expected = before + backups;
        expected.sort();
        QCOMPARE(KilledWrite::entries(prefs), expected);
        for (const QString &backup : qAsConst(backups))
            QCOMPARE(fileBytes(prefs + QLatin1Char('/') + backup), secret);
        QCOMPARE(KilledWrite::entries(oldCopy), (QStringList{QStringLiteral("probe"), QStringLiteral("settings.ini")}));
        // Out of sight in a listing while they lie there, as the private folder is.
        for (const QString &left : qAsConst(cutOff))
            QVERIFY2(left.startsWith(QLatin1Char('.')), qPrintable(left));
    }

    // Settings that cannot be read (larger than a settings file may be) are a state of
    // the start, which says so: they are neither taken for empty nor written over.
    void unreadableSettingsAreSaidAtStart()
    {
        {
            QStringList args;
            CModel first(&args);
            QCOMPARE(first.loadSettings(), 0);
        }
        const QString file = dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools.bin");
        const QByteArray huge = "[General]\nPad=" + QByteArray(9 << 20, 'p') + '\n';
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(huge) == huge.size());
        }
        QStringList args;
        CModel model(&args);
        QCOMPARE(model.loadSettings(), 0);
        QCOMPARE(model.settings->startProblem(), CQSSettings::StartProblem::CannotRead);
        QVERIFY2(model.settings->startProblemReason().startsWith(file), qPrintable(model.settings->startProblemReason()));
        model.settings->setValue(QStringLiteral("Probe"), 1);
        QCOMPARE(model.saveSettings(), 2);
        QVERIFY(fileBytes(file) == huge);
    }

    void loadSettingsSetsFolders()
    {
        QStringList args;
        CModel model(&args);
        QCOMPARE(model.loadSettings(), 0);
        QCOMPARE(model.dataCenter->workingFolder, dataRootPath());
        QCOMPARE(model.dataCenter->userDataFolder, dataRootPath());
        QCOMPARE(model.dataCenter->slotHeaders.size(), 2);
    }

    void dataRootIsCreated()
    {
        bool ok = false;
        const QString root = dataRootPath(&ok);
        QVERIFY(ok);
        QVERIFY(QDir(root).exists());
        QVERIFY(root.endsWith(QStringLiteral("/QUORIN/QUORINtools")));
        QVERIFY(QDir::isAbsolutePath(resourcesPath()));
        QCOMPARE(applicationId(), QStringLiteral("ZEP"));
    }

    void errorCatalogue_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("expectedCode");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("allocation") << 54 << 54 << 3 << "Failed to allocate memory.";
        QTest::newRow("empty") << 0 << 0 << 1 << "";
        QTest::newRow("trailing blank") << 17 << 17 << 2 << "Failed to save measurement data to printer. ";
        QTest::newRow("line break") << 51 << 51 << 2
                                    << "Check remaining disk free space.\nCheck whether disk is write-protected.";
        QTest::newRow("unknown high") << 99 << 61 << 3 << "Unknown error has occurred.";
        QTest::newRow("unknown negative") << -1 << 61 << 3 << "Unknown error has occurred.";
    }
    void errorCatalogue()
    {
        QFETCH(int, code);
        QFETCH(int, expectedCode);
        QFETCH(int, icon);
        QFETCH(QString, text);
        initMessageCatalogue();
        QCOMPARE(messageCatalogue().size(), 62);
        const ErrorMessage m = messageForCode(code);
        QCOMPARE(m.code, expectedCode);
        QCOMPARE(m.icon, icon);
        QCOMPARE(m.text, text);
    }

    void clearMeasurementData()
    {
        QStringList args;
        CModel model(&args);
        CQSDataCenter &dc = *model.dataCenter;
        dc.ensureSlot(4);
        for (int s = 0; s < 5; ++s) {
            dc.xyz[s] = {1, 2, 3};
            dc.slotHeaders[s].deviceChannelCount = 4;
            dc.slotHeaders[s].fileName = QStringLiteral("a.txt");
        }
        dc.patchSheet = {1};
        dc.referenceSlots.append({QStringLiteral("OriginalReference_1"), 2});
        dc.viewArrays.curveStepCount1 = 11;
        dc.viewArrays.deltaE00 = {1.0f};
        dc.dataFilePath = QStringLiteral("/x/chart.cdx");
        dc.chart.sheetCount = 2;
        dc.measurement.sheetCount = 2;

        dc.clearMeasurementData();
        QVERIFY(dc.xyz.isEmpty());
        QVERIFY(dc.patchSheet.isEmpty());
        QVERIFY(dc.referenceSlots.isEmpty());
        QCOMPARE(dc.viewArrays.curveStepCount1, 0);
        QVERIFY(dc.viewArrays.deltaE00.isEmpty());
        QCOMPARE(dc.slotHeaders.size(), 2);
        for (const SlotHeader &h : qAsConst(dc.slotHeaders)) {
            QVERIFY(h.fileName.isEmpty());
            QCOMPARE(h.deviceChannelCount, 0);
        }
        QCOMPARE(dc.dataFilePath, QStringLiteral("/x/chart.cdx"));
        QCOMPARE(dc.chart.sheetCount, 2);
        QCOMPARE(dc.measurement.sheetCount, 2);

        dc.clearChartDefinition(dc.chart);
        QCOMPARE(dc.chart.sheetCount, 0);
    }

    void ensureSlotCreatesMissingSlots()
    {
        DataArrays arrays;
        arrays.slotHeaders.resize(2);
        arrays.ensureSlot(3);
        QCOMPARE(arrays.slotHeaders.size(), 4);
        QCOMPARE(arrays.xyz.size(), 4);
        QCOMPARE(arrays.rawSpectra.size(), 4);
        QCOMPARE(arrays.patchNames.size(), 4);
        QVERIFY(arrays.slotsConsistent());

        // A member ahead of the others sets the count; nothing is shortened; headers
        // added are copies of the one given.
        arrays.patchGroups.resize(6);
        arrays.xyz[1] = {1, 2, 3};
        QVERIFY(!arrays.slotsConsistent());
        SlotHeader fresh;
        fresh.illuminant = 20;
        arrays.ensureSlot(1, fresh);
        QVERIFY(arrays.slotsConsistent());
        QCOMPARE(arrays.slotCount(), 6);
        QCOMPARE(arrays.xyz[1], QVector<float>({1, 2, 3}));
        QCOMPARE(arrays.slotHeaders[3].illuminant, 0);
        QCOMPARE(arrays.slotHeaders[5].illuminant, 20);
    }

    void workflowSettingLookup()
    {
        QStringList args;
        CModel model(&args);
        WorkflowSetting a;
        a.definition = QStringLiteral("AnalyzeSetting");
        model.dataCenter->workflowSettings = {a, a};
        QCOMPARE(model.workflow->indexOfSetting(QStringLiteral("AnalyzeSetting")), 0);
        QCOMPARE(model.workflow->indexOfSetting(QStringLiteral("analyzesetting")), -1);
    }
};

QTEST_GUILESS_MAIN(tst_Model)
#include "tst_model.moc"
