// Unattended runs of the built program that meet a hostile machine: the settings file
// is replaced only whole (or the run says why it was not), and nothing is made through
// System while it is a link.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The longest a run may take on a loaded machine; only a run that hangs meets it.
constexpr int kRunCap = 240000;

class LimitedProcess : public QProcess
{
public:
    qint64 fileSizeLimit = 0;

protected:
    void setupChildProcess() override
    {
        // The program starts with the signals as a shell leaves them.
        signal(SIGXFSZ, SIG_DFL);
        if (fileSizeLimit > 0) {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    }
};

struct Outcome
{
    bool finished = false;
    bool crashed = false;
    int exitCode = 0;
    QByteArray err;
};

QStringList entriesBelow(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSystemLink : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString root;

    Outcome run(const QStringList &arguments, qint64 fileSizeLimit = 0)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QS_SIM_FAULT"));
        env.insert(QStringLiteral("QS_SIMULATED_INSTRUMENTS"), QStringLiteral("quorin3=1"));
        env.insert(QStringLiteral("QS_SIM_PERSON"), QStringLiteral("auto"));
        env.insert(QStringLiteral("QS_SIM_PACE_MS"), QStringLiteral("30"));
        LimitedProcess process;
        process.fileSizeLimit = fileSizeLimit;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QS_PROGRAM), arguments);
        Outcome outcome;
        if (!process.waitForStarted(kRunCap))
            return outcome;
        outcome.finished = process.waitForFinished(kRunCap);
        if (!outcome.finished) {
            process.kill();
            process.waitForFinished();
        }
        outcome.crashed = process.exitStatus() != QProcess::NormalExit;
        outcome.exitCode = process.exitCode();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/run")));
        QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner);
        // A first start lays out the working folder, as after an installation.
        const Outcome first = run({QStringLiteral("--cli")});
        QVERIFY2(first.finished && first.exitCode == 0, first.err.constData());
        root = home.path() + QStringLiteral("/share/QUORIN/QUORINtools");
        QVERIFY(QFileInfo(root + QStringLiteral("/Command/Workflow/Daily.ws")).isFile());
    }

    // Under a file-size limit below the settings file's size, the run's last save
    // cannot write it: the file stays byte for byte, the run ends with -2 and says which
    // file and why. The file was cut to the limit without a word.
    void settingsFileUnderSizeLimit()
    {
        const QString file = root + QStringLiteral("/System/Preferences/QUORINtools.bin");
        // Settings that do not name their working folder yet (as the shipped template),
        // so that the run has one to write, with window positions as a person's runs
        // leave them: larger than the limit.
        const QByteArray before = "[General]\nMainWindowPosition=@ByteArray(" + QByteArray(300, 'm')
                                  + ")\nProfilerWindowPosition=@ByteArray(" + QByteArray(300, 'p') + ")\n";
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(before) == before.size());
        }
        const Outcome outcome = run({QStringLiteral("--cli")}, 200);
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        QCOMPARE(fileBytes(file), before);
        QCOMPARE(outcome.exitCode, 254);
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(err.contains(QStringLiteral("Failed to save the application data (2).\n") + file
                              + QStringLiteral(": File too large")),
                 qPrintable(err));
    }

    // The README's daily check, unattended, with System exchanged for a link to another
    // folder of the working folder and back, over and over, from the moment the
    // program starts (which lays the shipped tree where files of it are missing) to its
    // end: nothing is ever made in the linked folder. Laid by path after a check by
    // path, shipped files and their folders went into it in most runs.
    void dailyRunsWhileSystemIsExchanged()
    {
        const QString system = root + QStringLiteral("/System");
        const QString link = root + QStringLiteral("/SystemLink");
        const QString elsewhere = root + QStringLiteral("/Elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::link(elsewhere, link));
        const QByteArray systemName = QFile::encodeName(system);
        const QByteArray linkName = QFile::encodeName(link);
        const auto exchange = [&]() {
            return ::renameat2(AT_FDCWD, systemName.constData(), AT_FDCWD, linkName.constData(), RENAME_EXCHANGE) == 0;
        };
        if (!exchange())
            QSKIP("this file system cannot exchange two names at once");
        QVERIFY(exchange());
        const QString setting =
            root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as");
        for (int round = 0; round < 6; ++round) {
            // Files of the shipped tree missing, as after an update, are laid on the start.
            QVERIFY(QDir(system + QStringLiteral("/Templates/Profiler")).removeRecursively());
            QVERIFY(QDir(system + QStringLiteral("/Templates/DataExport")).removeRecursively());
            std::atomic<bool> stop{false};
            std::atomic<int> exchanges{0};
            std::thread flipper([&]() {
                while (!stop)
                    if (exchange())
                        ++exchanges;
            });
            const Outcome outcome =
                run({QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                     QStringLiteral("--measure"), QStringLiteral("--chart"),
                     QStringLiteral("$WorkingFolder/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                     QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"), setting, QStringLiteral("--reportname"),
                     QStringLiteral("today"), QStringLiteral("--reportlocation"), home.path() + QStringLiteral("/reports")});
            stop = true;
            flipper.join();
            if (exchanges % 2 != 0)
                QVERIFY(exchange());
            QVERIFY(exchanges > 0);
            QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
            QVERIFY(QFileInfo(system).isDir() && !QFileInfo(system).isSymLink());
            QVERIFY2(entriesBelow(elsewhere).isEmpty(),
                     qPrintable(QStringLiteral("run %1: %2").arg(round).arg(entriesBelow(elsewhere).join(QLatin1Char('\n')))));
        }
    }
};

QTEST_GUILESS_MAIN(TestSystemLink)
#include "tst_systemlink.moc"
