// The preference files' bytes are made and read by QSettings on a private copy and
// moved to and from the files by the project's own reader and writer: every value must
// come through as QSettings writes and reads it in place, files stored by earlier
// versions must read as before, no byte may land anywhere but the preference file, and
// the stores of two programs sharing a file keep each other's changes.
#include "appengine/inisettings.h"
#include "appengine/preferencestore.h"

#include "../../killedwrite.h"

#include <QColor>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>
#include <thread>
#include <vector>

class TestIniSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int reads = 0;

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }

    // QSettings keeps what it read or wrote per file name for the whole process: a file
    // of a new name is parsed from its bytes.
    QVariantMap readBySettings(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("read%1.ini").arg(++reads));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {{QStringLiteral("(unwritable)"), path}};
        file.close();
        QSettings settings(path, QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

    static QStringList entriesBelow(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
        found.sort();
        return found;
    }

    // The temporary folder of the process (TMPDIR) is `folder` while the object lives.
    struct TemporaryFolder
    {
        explicit TemporaryFolder(const QString &folder) : old(qgetenv("TMPDIR"))
        {
            qputenv("TMPDIR", QFile::encodeName(folder));
        }
        ~TemporaryFolder() { qputenv("TMPDIR", old); }
        QByteArray old;
    };

    QByteArray serialised(const QVariantMap &values) const
    {
        QByteArray bytes;
        QString why;
        const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool done = false;
        {
            const IniSettings::PrivateFolder folder(fd, dir.path());
            done = IniSettings::serialise(values, folder, &bytes, &why);
        }
        ::close(fd);
        return done ? bytes : "(not serialised: " + why.toUtf8() + ')';
    }
    static QVariantMap parsed(const QByteArray &bytes)
    {
        QVariantMap values;
        QString why;
        return IniSettings::parse(bytes, &values, &why) ? values : QVariantMap{{QStringLiteral("(not parsed)"), why}};
    }


    // The settings file of the new tests: values of several kinds, one of them larger
    // than a pipe holds at once.
    static QVariantMap sampleValues()
    {
        return {{QStringLiteral("UserDataPath"), QStringLiteral("/home/someone/Working Folder")},
                {QStringLiteral("Communication/printerCount"), 2},
                {QStringLiteral("Communication_1/Password"), QStringLiteral("s3cret; \"quoted\"")},
                {QStringLiteral("MainWindowPosition"), QByteArray(200000, '\x07')},
                {QStringLiteral("List"), QStringList{QStringLiteral("a"), QStringLiteral("b")}}};
    }

    static QByteArray writtenBySettings(const QString &path, const QVariantMap &values)
    {
        {
            QSettings settings(path, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        return fileBytes(path);
    }

    // A tmpfs mounted at `path` for as long as the object lives; false when this
    // machine lets the test mount none.
    struct Mounted
    {
        bool mount(const QString &where, const QByteArray &options, unsigned long flags)
        {
            path = QFile::encodeName(where);
            mounted = ::mount("tmpfs", path.constData(), "tmpfs", flags, options.constData()) == 0;
            return mounted;
        }
        ~Mounted()
        {
            if (mounted)
                ::umount2(path.constData(), MNT_DETACH);
        }
        QByteArray path;
        bool mounted = false;
    };

    // Sets the temporary folder up as the row names it, below `base`; empty, or why not.
    static QString brokenTemporaryFolder(const QString &kind, const QString &base, Mounted *mount, QString *folder)
    {
        *folder = base + QStringLiteral("/tmp");
        if (kind == QLatin1String("a regular file")) {
            QFile file(*folder);
            return file.open(QIODevice::WriteOnly) && file.write("not a folder") > 0 ? QString() : QStringLiteral("no file");
        }
        if (!QDir().mkpath(*folder))
            return QStringLiteral("no folder");
        if (kind == QLatin1String("read-only")) {
            if (!mount->mount(*folder, "size=64k", MS_RDONLY))
                return QStringLiteral("no tmpfs can be mounted here");
            return QString();
        }
        if (kind == QLatin1String("full")) {
            if (!mount->mount(*folder, "size=16k", 0))
                return QStringLiteral("no tmpfs can be mounted here");
            QFile filler(*folder + QStringLiteral("/filler"));
            if (!filler.open(QIODevice::WriteOnly))
                return QStringLiteral("no filler");
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
            return QString();
        }
        return QString(); // the file-size limit: the folder itself is fine
    }

    static bool writeAll(int fd, const QByteArray &bytes)
    {
        for (qint64 done = 0; done < bytes.size();) {
            const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
        return true;
    }

    // What a child said on its pipe, up to a line `until` (or everything, until it ends).
    static QByteArray readFrom(int fd, const QByteArray &until = QByteArray())
    {
        QByteArray said;
        char buffer[4096];
        while (until.isEmpty() || !said.endsWith(until + '\n')) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            said.append(buffer, int(got));
        }
        return said;
    }

    // A program saving the settings, in a child process: it sets one key per round and
    // saves, and says each save's outcome on `out` ("saved", or "failed" and why). With
    // `go` it then says "waiting" and, once the parent writes a byte there, saves once more.
    [[noreturn]] static void saverProgram(const QString &file, const QString &folder, const QString &name, int rounds,
                                          int out, int go)
    {
        {
            PreferenceStore store(file, folder);
            const auto outcome = [&store](int saved) {
                return saved == 0 ? QByteArray("saved\n")
                                  : "failed " + store.lastError().toUtf8().replace('\n', ' ') + '\n';
            };
            QByteArray said;
            for (int round = 0; round < rounds; ++round) {
                store.setValue(QStringLiteral("%1/Key%2").arg(name).arg(round), round);
                said += outcome(store.save());
            }
            if (go >= 0) {
                char byte = 0;
                if (!writeAll(out, said + "waiting\n") || ::read(go, &byte, 1) != 1)
                    ::_exit(2);
                said = outcome(store.save());
            }
            if (!writeAll(out, said))
                ::_exit(2);
        }
        ::_exit(0);
    }

    // Another program taking the settings' hold and letting it go, over and over: a save
    // that starts meets the folder just taken away.
    [[noreturn]] static void takerProgram(const QString &folder, int times, int out)
    {
        const int parent = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QByteArray said;
        for (int i = 0; i < times && parent >= 0; ++i) {
            const IniSettings::PrivateFolder own(parent, folder);
            if (!own.isValid())
                said += "failed " + own.errorString().toUtf8() + '\n';
        }
        ::_exit(parent >= 0 && writeAll(out, said) ? 0 : 2);
    }

private slots:
    // Values of every kind the settings hold or could hold, under keys that need escaping:
    // QSettings writes the same bytes for them, and each side reads the other's file back
    // to the same values.
    void sameFileAsQSettings_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("geometry bytes") << "MainWindowPosition" << QVariant(QByteArray("\x01\xd9\xd0\xcb\0\x03\0\0\x7f\n\r\"\\ ,;=", 20));
        QTest::newRow("path with blanks") << "UserDataPath" << QVariant(QStringLiteral(" /home/a b/Daten äöü 日本 "));
        QTest::newRow("quote, comma, semicolon, equals") << "Communication_\x01/Name" << QVariant(QStringLiteral("a \"b\", c; d=e\\f"));
        QTest::newRow("control characters and hex after escape") << "Text" << QVariant(QString::fromUtf8("\t\a\b\f\v\x01""abc\xc3\xbf""f0"));
        QTest::newRow("text with a zero") << "Zero" << QVariant(QString::fromLatin1("a\0b", 3));
        QTest::newRow("starts with @") << "At" << QVariant(QStringLiteral("@ByteArray(x)"));
        QTest::newRow("integer") << "Communication/printerCount" << QVariant(3);
        QTest::newRow("double") << "Scale" << QVariant(0.1);
        QTest::newRow("bool") << "Flag" << QVariant(true);
        QTest::newRow("empty text") << "Empty" << QVariant(QString());
        QTest::newRow("invalid") << "Nothing" << QVariant();
        QTest::newRow("list") << "List" << QVariant(QStringList{QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("@c"), QString()});
        QTest::newRow("empty list") << "NoList" << QVariant(QStringList());
        QTest::newRow("list of one") << "One" << QVariant(QStringList{QStringLiteral("x")});
        QTest::newRow("mixed list") << "Mixed" << QVariant(QVariantList{1, QByteArray("b"), QPoint(1, 2)});
        QTest::newRow("point, size, rect") << "Geometry/Rect" << QVariant(QRect(-1, 2, 30, 40));
        QTest::newRow("size") << "Geometry/Size" << QVariant(QSize(5, 6));
        QTest::newRow("point") << "Geometry/Point" << QVariant(QPoint(-7, 8));
        QTest::newRow("colour") << "Colour" << QVariant(QColor(10, 20, 30));
        QTest::newRow("date and time") << "When" << QVariant(QDateTime(QDate(2024, 5, 2), QTime(14, 3, 11), Qt::UTC));
        QTest::newRow("map") << "Map" << QVariant(QVariantMap{{QStringLiteral("k"), 1}});
        QTest::newRow("group named General") << "General/Inside" << QVariant(QStringLiteral("g"));
        QTest::newRow("deep key, odd names") << "A b/C%d/é/日" << QVariant(QStringLiteral("deep"));
    }
    void sameFileAsQSettings()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        const QString path = dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".ini"));
        const QVariantMap values{{QStringLiteral("Plain"), QStringLiteral("p")}, {key, value}};
        {
            QSettings settings(path, QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        const QByteArray written = fileBytes(path);
        QCOMPARE(serialised(values), written);
        QCOMPARE(parsed(written), readBySettings(written));
    }

    // Files written by hand or by other versions: comments, quoting, continued lines,
    // a BOM, repeated keys and sections, lines that are no key.
    void readsAsQSettingsReads_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("comments and blanks") << QByteArray("; first\n\n[General]\n  a = 1 ; note\nb=\"x ; y\"\n;c=3\n");
        QTest::newRow("sections") << QByteArray("top=1\n[%General]\nx=2\n[general]\ny=3\n[g%20h]\nz\\w=4\n[broken\nq=5\n");
        QTest::newRow("escapes") << QByteArray("a=\\x41\\101\\q\\\"\\?\\'\\\nb=\"  padded  \"  \nc=one,  two ,\"th,ree\"\nd=\\x\ne=x  \\\n");
        QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xef\xbb\xbf\nname=\xc3\xa4\xe6\x97\xa5\n");
        QTest::newRow("Latin-1 without BOM") << QByteArray("name=\xe4\xf6\n");
        QTest::newRow("repeated") << QByteArray("[s]\nk=1\n[t]\nk=2\n[s]\nk=3\nk=4\n");
        QTest::newRow("no key") << QByteArray("just words\nk==v\n\"q=r\"=s\n");
        QTest::newRow("typed forms") << QByteArray("r=@Rect(1 2 3)\np=@Point(1 2)\ns=@String(a)\nb=@ByteArray()\ni=@Invalid()\nl=@@a, @Invalid()\n");
        QTest::newRow("CR line ends") << QByteArray("a=1\r\nb=2\rc=3\n\r");
        // Written by the suite's own INI writer before QSettings made the bytes: geometry,
        // printers, paths with blanks and non-ASCII, typed forms, lists, a group named General.
        QFile stored(QStringLiteral(QS_TEST_DATA "/written-before.bin"));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QTest::newRow("settings file written before") << stored.readAll();
    }
    void readsAsQSettingsReads()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(parsed(text), readBySettings(text));
    }

    // A file saved with a byte-order mark (as Windows editors save UTF-8) read as it was
    // meant: QSettings itself, given the file in place, reads the mark into the first
    // key's name or, before a group, files the group's keys under [General].
    void byteOrderMark_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("before a key") << QByteArray("\xef\xbb\xbfname=\xc3\xa4\n")
                                      << QVariantMap{{QStringLiteral("name"), QString::fromUtf8("\xc3\xa4")}};
        QTest::newRow("before a group") << QByteArray("\xef\xbb\xbf[Communication]\nPreferredPrinter=Dr\xc3\xbc""ck\n")
                                        << QVariantMap{{QStringLiteral("Communication/PreferredPrinter"), QString::fromUtf8("Dr\xc3\xbc""ck")}};
    }
    void byteOrderMark()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVariantMap, values);
        QCOMPARE(parsed(text), values);
    }

    // The bytes go from QSettings' private copy to the settings file and nowhere else:
    // the temporary folder is left empty, the settings folder holds the file alone, and
    // nothing new lies at the root or in the home folder (QSettings given a link's path
    // once wrote a new file at the root, named after the link's target). The file holds
    // the bytes QSettings writes in place.
    void onlyTheSettingsFileIsWritten()
    {
        QTemporaryDir work;
        QTemporaryDir temporary;
        QTemporaryDir oracle;
        const QVariantMap values{{QStringLiteral("MainWindowPosition"), QByteArray("\x01\xd9\0\n", 4)},
                                 {QStringLiteral("Communication/printerCount"), 1},
                                 {QStringLiteral("Communication_1/Name"), QStringLiteral("Press; 1")},
                                 {QStringLiteral("UserDataPath"), QString::fromUtf8(" /home/j\xc3\xbcrgen ")}};
        {
            QSettings direct(oracle.filePath(QStringLiteral("direct.ini")), QSettings::IniFormat);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                direct.setValue(it.key(), it.value());
        }
        const QStringList rootBefore = QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        const QStringList homeBefore = entriesBelow(QDir::homePath());
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        {
            const TemporaryFolder inTemporary(temporary.path());
            PreferenceStore store(file, work.path());
            store.setValue(QStringLiteral("Scratch/Gone"), 1);
            QCOMPARE(store.save(), 0);
            store.remove(QStringLiteral("Scratch"));
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                store.setValue(it.key(), it.value());
            QCOMPARE(store.save(), 0);
        }
        QCOMPARE(entriesBelow(work.path()), QStringList{file});
        QCOMPARE(entriesBelow(temporary.path()), QStringList());
        QCOMPARE(QDir(QStringLiteral("/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), rootBefore);
        QCOMPARE(entriesBelow(QDir::homePath()), homeBefore);
        QCOMPARE(fileBytes(file), fileBytes(oracle.filePath(QStringLiteral("direct.ini"))));
    }

    // A temporary-file cleaner empties the temporary folder while the settings are saved:
    // every key set is saved, and the saves leave nothing there to take (a private copy
    // taken away before it was read whole once passed for a file without settings).
    void cleanerEmptyingTheTemporaryFolderCostsNoSetting()
    {
        QTemporaryDir work;
        QTemporaryDir temporary;
        const TemporaryFolder inTemporary(temporary.path());
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const int stop = ::eventfd(0, EFD_CLOEXEC);
        QVERIFY(stop >= 0);
        std::atomic<int> removed{0};
        // The cleaner takes every other new folder of the temporary folder away at once,
        // and every file the moment it is complete in the others, the worst moment for
        // whoever is about to read it.
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QHash<int, QByteArray> folders;
        folders.insert(::inotify_add_watch(watch, QFile::encodeName(temporary.path()).constData(), IN_CREATE | IN_ONLYDIR),
                       QFile::encodeName(temporary.path()));
        std::thread cleaner([&]() {
            alignas(inotify_event) char buffer[8192];
            int made = 0;
            for (;;) {
                pollfd ready[2]{{watch, POLLIN, 0}, {stop, POLLIN, 0}};
                if (::poll(ready, 2, -1) < 0 && errno != EINTR)
                    break;
                if (ready[1].revents != 0)
                    break;
                if (ready[0].revents == 0)
                    continue;
                const ssize_t length = ::read(watch, buffer, sizeof buffer);
                for (ssize_t at = 0; at < length;) {
                    const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + event->len);
                    if (event->len == 0 || !folders.contains(event->wd))
                        continue;
                    const QByteArray path = folders.value(event->wd) + '/' + event->name;
                    if (!(event->mask & IN_ISDIR)) {
                        if (::unlink(path.constData()) == 0)
                            ++removed;
                    } else if (++made % 2 == 0 && ::rmdir(path.constData()) == 0) {
                        ++removed;
                    } else {
                        folders.insert(::inotify_add_watch(watch, path.constData(), IN_CLOSE_WRITE | IN_MOVED_TO), path);
                    }
                }
            }
            ::close(watch);
        });
        const auto stopCleaner = [&]() {
            if (!cleaner.joinable())
                return;
            const uint64_t one = 1;
            (void)!::write(stop, &one, sizeof one);
            cleaner.join();
            ::close(stop);
        };
        // A failed check ends the test early: the cleaner stops there too.
        const auto stopAtEnd = qScopeGuard(stopCleaner);
        constexpr int kRounds = 40;
        PreferenceStore store(file, work.path());
        int savedUpTo = -1;
        for (int round = 0; round < kRounds; ++round) {
            const QByteArray before = fileBytes(file);
            store.setValue(QStringLiteral("Round%1").arg(round), round);
            if (store.save() == 0)
                savedUpTo = round;
            else
                QCOMPARE(fileBytes(file), before);
            const QVariantMap stored = readBySettings(fileBytes(file));
            for (int earlier = 0; earlier <= savedUpTo; ++earlier)
                QVERIFY2(stored.value(QStringLiteral("Round%1").arg(earlier)).toInt() == earlier,
                         qPrintable(QStringLiteral("round %1 lost the key of round %2").arg(round).arg(earlier)));
        }
        stopCleaner();
        // The saves made nothing there for the cleaner to take.
        QCOMPARE(removed.load(), 0);
        QCOMPARE(store.save(), 0);
        const QVariantMap stored = readBySettings(fileBytes(file));
        QCOMPARE(stored.size(), kRounds);
        for (int round = 0; round < kRounds; ++round)
            QCOMPARE(stored.value(QStringLiteral("Round%1").arg(round)).toInt(), round);
    }

    // Under a file-size limit between the old file's size and the new one's, QSettings'
    // private copy comes out cut short without a word (QSaveFile drops the failed
    // flush): the cut copy is not written over the file, which stays byte for byte; the
    // reason is said and the change stays for a later save.
    void cutCopyIsNeverWritten()
    {
        QTemporaryDir work;
        QTemporaryDir temporary;
        const TemporaryFolder inTemporary(temporary.path());
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        {
            PreferenceStore first(file, work.path());
            first.setValue(QStringLiteral("Communication_1/Name"), QStringLiteral("Press 1"));
            QCOMPARE(first.save(), 0);
        }
        const QByteArray before = fileBytes(file);
        const QByteArray geometry(2000, 'g');
        PreferenceStore store(file, work.path());
        store.setValue(QStringLiteral("MainWindowPosition"), geometry);
        int saved = -1;
        {
            rlimit old{};
            QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
            const auto handler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = old;
            limited.rlim_cur = rlim_t(before.size() + 100);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
            saved = store.save();
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        }
        QCOMPARE(saved, 2);
        QCOMPARE(fileBytes(file), before);
        QVERIFY2(store.lastError().startsWith(file + QStringLiteral(": File too large")), qPrintable(store.lastError()));
        QCOMPARE(entriesBelow(temporary.path()), QStringList());
        QCOMPARE(entriesBelow(work.path()), QStringList{file});
        QCOMPARE(store.save(), 0);
        QCOMPARE(readBySettings(fileBytes(file)).value(QStringLiteral("MainWindowPosition")).toByteArray(), geometry);
    }

    // The temporary folder a regular file, read-only or full, or a file-size limit below
    // the settings' size: the settings read whole all the same. A save goes on where its
    // copy can be made (the settings' own folder beside the file) and leaves only the
    // file there; under the file-size limit it cannot, says why, and the file stays byte
    // for byte. The settings read as empty here before.
    void readsWhateverTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saves");
        QTest::newRow("a regular file") << "a regular file" << true;
        QTest::newRow("read-only") << "read-only" << true;
        QTest::newRow("full") << "full" << true;
        QTest::newRow("file-size limit below the settings' size") << "file-size limit" << false;
    }
    void readsWhateverTheTemporaryFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saves);
        QTemporaryDir work;
        QTemporaryDir base;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const QVariantMap values = sampleValues();
        const QByteArray before = writtenBySettings(file, values);
        Mounted mount;
        QString temporary;
        const QString notSet = brokenTemporaryFolder(kind, base.path(), &mount, &temporary);
        if (!notSet.isEmpty())
            QSKIP(qPrintable(notSet));
        const TemporaryFolder inTemporary(temporary);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        auto restore = qScopeGuard([&]() {
            setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, handler);
        });
        if (kind == QLatin1String("file-size limit")) {
            rlimit limited = old;
            limited.rlim_cur = rlim_t(before.size() / 2);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        }
        PreferenceStore store(file, work.path());
        QCOMPARE(store.readError(), QString());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY2(store.value(it.key()) == it.value(), qPrintable(it.key()));
        store.setValue(QStringLiteral("Communication/PreferredPrinter"), QStringLiteral("Press 1"));
        const int saved = store.save();
        restore.dismiss();
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
        QCOMPARE(entriesBelow(work.path()), QStringList{file});
        if (saves) {
            QCOMPARE(saved, 0);
            QVariantMap expected = values;
            expected.insert(QStringLiteral("Communication/PreferredPrinter"), QStringLiteral("Press 1"));
            QCOMPARE(readBySettings(fileBytes(file)), expected);
        } else {
            QCOMPARE(saved, 2);
            QVERIFY2(store.lastError().startsWith(file + QStringLiteral(": File too large")), qPrintable(store.lastError()));
            QCOMPARE(fileBytes(file), before);
        }
    }

    // Reading writes nothing anywhere: in a child process that may open no file for
    // writing, make (also in memory), rename or take away none, and write not one byte
    // into any file (a file-size limit of 0, the signal left to end it), with the
    // temporary folder a regular file, the store reads the settings whole.
    void readingWritesNothingAnywhere()
    {
#if !defined(__x86_64__)
        QSKIP("the system-call filter of this test knows x86-64 only");
#else
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const QVariantMap values = sampleValues();
        const QByteArray bytes = writtenBySettings(file, values);
        const QString notAFolder = work.filePath(QStringLiteral("tmp"));
        {
            QFile plain(notAFolder);
            QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("x") == 1);
        }
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // What the child says is its exit status: nothing it writes may land anywhere.
            const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            ::dup2(quiet, STDERR_FILENO);
            qputenv("TMPDIR", QFile::encodeName(notAFolder));
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit nothing{0, 0};
            if (::setrlimit(RLIMIT_FSIZE, &nothing) != 0)
                ::_exit(3);
            constexpr __u32 kWriting = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;
            const auto deny = SECCOMP_RET_ERRNO | EPERM;
            sock_filter filter[] = {
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_open, 0, 2),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
                BPF_JUMP(BPF_JMP | BPF_JA, 2, 0, 0),
                BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 4),
                BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
                // the flags of open or openat
                BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kWriting, 0, 1),
                BPF_STMT(BPF_RET | BPF_K, deny),
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
#define QS_DENY(call) BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, 0, 1), BPF_STMT(BPF_RET | BPF_K, deny)
                QS_DENY(__NR_openat2), QS_DENY(__NR_creat), QS_DENY(__NR_mkdir), QS_DENY(__NR_mkdirat),
                QS_DENY(__NR_mknod), QS_DENY(__NR_mknodat), QS_DENY(__NR_unlink), QS_DENY(__NR_unlinkat),
                QS_DENY(__NR_rmdir), QS_DENY(__NR_rename), QS_DENY(__NR_renameat), QS_DENY(__NR_renameat2),
                QS_DENY(__NR_link), QS_DENY(__NR_linkat), QS_DENY(__NR_symlink), QS_DENY(__NR_symlinkat),
                QS_DENY(__NR_truncate), QS_DENY(__NR_ftruncate), QS_DENY(__NR_fallocate), QS_DENY(__NR_memfd_create),
                QS_DENY(__NR_chmod), QS_DENY(__NR_fchmod), QS_DENY(__NR_fchmodat), QS_DENY(__NR_utimensat),
#undef QS_DENY
                BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
            };
            sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
            if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                ::_exit(4);
            // The filter holds: a file cannot be made.
            if (::open(QFile::encodeName(work.filePath(QStringLiteral("probe"))).constData(), O_WRONLY | O_CREAT, 0600) >= 0)
                ::_exit(5);
            int status = 0;
            {
                PreferenceStore store(file, work.path());
                for (auto it = values.cbegin(); it != values.cend(); ++it)
                    if (store.value(it.key()) != it.value() || !store.readError().isEmpty())
                        status = 1;
            }
            ::_exit(status);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status), qPrintable(QStringLiteral("the reading child was ended by signal %1").arg(WTERMSIG(status))));
        QCOMPARE(WEXITSTATUS(status), 0);
        QCOMPARE(entriesBelow(work.path()), (QStringList{file, notAFolder}));
        QCOMPARE(fileBytes(file), bytes);
#endif
    }

    // What a killed run left is taken away by the next start, and only that: the
    // settings' own folder beside the file with its copy (a printer password in it), and
    // what a save cut off while it wrote the file left beside it. A person's backups of
    // the file, an earlier version's unfinished replacement (named as a backup may be),
    // a link, another file and an earlier release's lock file stay.
    void leftoversOfAKilledRunGo()
    {
        QTemporaryDir work;
        QTemporaryDir outside;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const QByteArray before = writtenBySettings(file, sampleValues());
        const QString own = work.filePath(QFile::decodeName(IniSettings::PrivateFolder::name()));
        QVERIFY(QDir().mkdir(own));
        QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto put = [](const QString &path, const QByteArray &bytes) {
            QFile out(path);
            return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        };
        QVERIFY(put(own + QStringLiteral("/copy-k2j4.ini"), "[Communication_1]\nPassword=s3cret\n"));
        const QStringList kept{QStringLiteral("QUORINtools.bin.1x9k3z"), QStringLiteral("QUORINtools.bin.bak"),
                               QStringLiteral("QUORINtools.bin.20241218"), QStringLiteral("QUORINtools.binder"),
                               QStringLiteral("QUORINtools.bin.lock")};
        for (const QString &name : kept)
            QVERIFY(put(work.filePath(name), name.toUtf8()));
        QVERIFY(put(outside.filePath(QStringLiteral("target")), "kept"));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("target")), work.filePath(QStringLiteral("QUORINtools.bin.link1"))));
        const QString cutOff = KilledWrite::leftover(work.path(), QStringLiteral("QUORINtools.bin"));
        QVERIFY(!cutOff.isEmpty());

        {
            PreferenceStore store(file, work.path());
            QCOMPARE(store.removeLeftovers(), 2);
        }

        QStringList expected = kept + QStringList{QStringLiteral("QUORINtools.bin"), QStringLiteral("QUORINtools.bin.link1")};
        expected.sort();
        QCOMPARE(KilledWrite::entries(work.path()), expected);
        QCOMPARE(fileBytes(file), before);
        for (const QString &name : kept)
            QCOMPARE(fileBytes(work.filePath(name)), name.toUtf8());
        QCOMPARE(fileBytes(outside.filePath(QStringLiteral("target"))), QByteArray("kept"));
    }

    // A lock another program holds on the settings folder, or the settings' own folder
    // left by a holder that was killed, costs a save no waiting: each save waited five
    // seconds on the first before. A live save's hold is still kept: see
    // storesSavingAtOnceKeepEachOthersKeys.
    void aLockNoSaveHoldsCostsNoWaiting_data()
    {
        QTest::addColumn<bool>("folderLocked");
        QTest::newRow("the settings folder locked by another program") << true;
        QTest::newRow("the settings' own folder left by a killed holder") << false;
    }
    void aLockNoSaveHoldsCostsNoWaiting()
    {
        QFETCH(bool, folderLocked);
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const int folder = ::open(QFile::encodeName(work.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(folder >= 0);
        const auto closeFolder = qScopeGuard([&]() { ::close(folder); });
        if (folderLocked) {
            QCOMPARE(::flock(folder, LOCK_EX | LOCK_NB), 0);
        } else {
            const QString own = work.filePath(QFile::decodeName(IniSettings::PrivateFolder::name()));
            QVERIFY(QDir().mkdir(own));
            QFile copy(own + QStringLiteral("/copy-1.ini"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
        }
        PreferenceStore store(file, work.path());
        QElapsedTimer timer;
        timer.start();
        constexpr int kSaves = 3;
        for (int i = 0; i < kSaves; ++i) {
            store.setValue(QStringLiteral("Key%1").arg(i), i);
            QCOMPARE(store.save(), 0);
        }
        // One wait of the old kind alone took five seconds.
        QVERIFY2(timer.elapsed() < 4000, qPrintable(QStringLiteral("%1 ms").arg(timer.elapsed())));
        QCOMPARE(entriesBelow(work.path()), QStringList{file});
        QCOMPARE(readBySettings(fileBytes(file)).size(), kSaves);
    }

    // Programs saving the one file beside a hold on it that is never let go (a program
    // stopped in the middle of its save), and many saving at once: every key a save
    // reported as saved is in the file, a save that could not be made says so and keeps
    // its keys for the next save, and no save fails because the folder it waited for was
    // just taken away. Before, a save beside a hold wrote without it after five seconds
    // (the programs dropping each other's keys, each reported as saved), and one that
    // started as another let go failed on the missing folder.
    void savesBesideAHoldOrAtOnceSayWhatTheyDid_data()
    {
        QTest::addColumn<bool>("holderStays");
        QTest::addColumn<int>("savers");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("takers");
        QTest::newRow("beside a holder that does not let go") << true << 4 << 3 << 0;
        QTest::newRow("many saving at once") << false << 6 << 40 << 3;
    }
    void savesBesideAHoldOrAtOnceSayWhatTheyDid()
    {
        QFETCH(bool, holderStays);
        QFETCH(int, savers);
        QFETCH(int, rounds);
        QFETCH(int, takers);
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        const QByteArray before = writtenBySettings(file, {{QStringLiteral("Before/Key"), 1}});
        int holder = -1;
        const auto letGo = [&holder]() {
            if (holder >= 0)
                ::close(holder);
            holder = -1;
        };
        const auto closeHolder = qScopeGuard(letGo);
        const int oldWait = IniSettings::lockWait();
        const auto restoreWait = qScopeGuard([oldWait]() { IniSettings::setLockWait(oldWait); });
        if (holderStays) {
            const QString own = work.filePath(QFile::decodeName(IniSettings::PrivateFolder::name()));
            QVERIFY(QDir().mkdir(own));
            holder = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            QVERIFY(holder >= 0);
            QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
            // Every save waits this long for it, and then fails.
            IniSettings::setLockWait(300);
        }

        struct Child
        {
            pid_t pid = -1;
            int out = -1;
            int go = -1;
            QByteArray said;
        };
        std::vector<Child> children(size_t(savers + takers));
        const auto endChildren = qScopeGuard([&children]() {
            for (Child &child : children) {
                if (child.go >= 0)
                    ::close(child.go);
                if (child.out >= 0)
                    ::close(child.out);
                int status = 0;
                if (child.pid > 0 && ::waitpid(child.pid, &status, 0) != child.pid)
                    qWarning("a child was lost");
            }
        });
        for (int i = 0; i < int(children.size()); ++i) {
            int out[2];
            int go[2];
            QCOMPARE(::pipe2(out, O_CLOEXEC), 0);
            QCOMPARE(::pipe2(go, O_CLOEXEC), 0);
            const pid_t pid = ::fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                // The hold is the parent's alone: a child keeping its descriptor would keep it too.
                if (holder >= 0)
                    ::close(holder);
                // A parent that stopped reading makes a write fail, not end the child.
                std::signal(SIGPIPE, SIG_IGN);
                // Nor may it keep the pipes of the children before it open.
                for (int j = 0; j < i; ++j) {
                    ::close(children[size_t(j)].out);
                    ::close(children[size_t(j)].go);
                }
                ::close(out[0]);
                ::close(go[1]);
                if (i < savers)
                    saverProgram(file, work.path(), QStringLiteral("Saver%1").arg(i), rounds, out[1],
                                 holderStays ? go[0] : -1);
                takerProgram(work.path(), rounds * 20, out[1]);
            }
            ::close(out[1]);
            ::close(go[0]);
            children[size_t(i)].pid = pid;
            children[size_t(i)].out = out[0];
            children[size_t(i)].go = go[1];
        }

        if (holderStays) {
            for (int i = 0; i < savers; ++i) {
                Child &child = children[size_t(i)];
                child.said = readFrom(child.out, "waiting");
                const QList<QByteArray> lines = child.said.split('\n');
                QCOMPARE(lines.size(), rounds + 2);
                for (int round = 0; round < rounds; ++round)
                    QVERIFY2(lines.at(round).startsWith("failed ") && lines.at(round).contains("held by another program"),
                             child.said.constData());
            }
            QCOMPARE(fileBytes(file), before);
            QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     (QStringList{QFile::decodeName(IniSettings::PrivateFolder::name()), QStringLiteral("QUORINtools.bin")}));
            // The holder goes as a killed one does: its folder stays behind.
            letGo();
            for (int i = 0; i < savers; ++i) {
                Child &child = children[size_t(i)];
                child.said.chop(int(qstrlen("waiting\n")));
                QVERIFY(writeAll(child.go, "g"));
            }
        }
        for (Child &child : children) {
            child.said += readFrom(child.out);
            int status = 0;
            QCOMPARE(::waitpid(child.pid, &status, 0), child.pid);
            child.pid = -1;
            QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0, child.said.constData());
        }

        const QVariantMap stored = readBySettings(fileBytes(file));
        QCOMPARE(stored.value(QStringLiteral("Before/Key")).toInt(), 1);
        for (int i = 0; i < int(children.size()); ++i) {
            const QList<QByteArray> lines = children[size_t(i)].said.split('\n');
            for (const QByteArray &line : lines)
                QVERIFY2(line.isEmpty() || line == "saved" || (holderStays && line.contains("held by another program")),
                         qPrintable(QStringLiteral("%1: %2").arg(i).arg(QString::fromUtf8(line))));
            if (i >= savers)
                continue;
            // The key of a round is saved by the first save from that round on that says so.
            bool saved = false;
            for (int round = int(lines.size()) - 2; round >= 0; --round) {
                saved = saved || lines.at(round) == "saved";
                const QString key = QStringLiteral("Saver%1/Key%2").arg(i).arg(qMin(round, rounds - 1));
                if (saved)
                    QVERIFY2(stored.value(key).toInt() == qMin(round, rounds - 1), qPrintable(key + QStringLiteral(" lost")));
            }
            QVERIFY2(saved, children[size_t(i)].said.constData());
        }
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("QUORINtools.bin")});
    }

    // Two programs saving the one file over and over at the same time: every key either
    // of them set is in the file at the end. Each writing its copy of the file as it read
    // it, they dropped each other's keys.
    void storesSavingAtOnceKeepEachOthersKeys()
    {
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        constexpr int kRounds = 25;
        std::atomic<int> failed{0};
        const auto program = [&](const QString &name) {
            PreferenceStore store(file, work.path());
            for (int round = 0; round < kRounds; ++round) {
                store.setValue(QStringLiteral("%1/Key%2").arg(name).arg(round), round);
                if (store.save() != 0)
                    ++failed;
            }
        };
        std::thread first(program, QStringLiteral("First"));
        std::thread second(program, QStringLiteral("Second"));
        first.join();
        second.join();
        QCOMPARE(failed.load(), 0);
        const QVariantMap stored = readBySettings(fileBytes(file));
        for (const QString &name : {QStringLiteral("First"), QStringLiteral("Second")})
            for (int round = 0; round < kRounds; ++round)
                QVERIFY2(stored.value(QStringLiteral("%1/Key%2").arg(name).arg(round)).toInt() == round,
                         qPrintable(QStringLiteral("%1/Key%2 lost").arg(name).arg(round)));
    }
};

QTEST_GUILESS_MAIN(TestIniSettings)
#include "tst_inisettings.moc"
