// Unattended runs of the built program that nobody can help along: each must end by
// itself, with its status, its reason on stderr and the two closing lines, and refuse
// what a later step cannot use before it measures anything.
#include "core/cqsdatacenter.h"
#include "datafile/ciodatafile.h"

#include "../../killedwrite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <lcms2.h>

#include <sys/mount.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The longest an unattended run may take on a loaded machine; a run that waits for a
// person never finishes and is caught here instead of by the test's own ceiling.
constexpr int kRunCap = 240000;

// A program run whose child has a file-size limit (a full disk that a test can make
// without root, where permissions do not bite), or whose stdout is a pipe nobody reads
// from any more.
class LimitedProcess : public QProcess
{
public:
    qint64 fileSizeLimit = 0;
    int stdoutFd = -1;

protected:
    void setupChildProcess() override
    {
        // The program starts with the signals as a shell leaves them.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGXFSZ, SIG_DFL);
        if (fileSizeLimit > 0) {
            const rlimit limit{rlim_t(fileSizeLimit), rlim_t(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (stdoutFd >= 0)
            dup2(stdoutFd, STDOUT_FILENO);
    }
};

struct Outcome
{
    bool finished = false;
    bool crashed = false;
    int exitCode = 0;
    QByteArray out;
    QByteArray err;
};

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

QStringList filesNamed(const QString &folder, const QString &suffix)
{
    QStringList found;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(suffix))
            found << path;
    }
    return found;
}

// A folder that takes no new file, for as long as the object lives: its write bits
// taken away, and where they do not bind (root) the file system's immutable flag set.
class ReadOnlyFolder
{
public:
    ~ReadOnlyFolder() { unlock(); }

    bool lock(const QString &folder)
    {
        m_folder = folder;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (!takesFile())
            return true;
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
        return !takesFile();
    }

    void unlock()
    {
        if (m_folder.isEmpty())
            return;
        if (m_immutable) {
            const int fd = ::open(QFile::encodeName(m_folder).constData(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0)
                ::close(fd);
            m_immutable = false;
        }
        QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_folder.clear();
    }

private:
    bool takesFile() const
    {
        QFile probe(m_folder + QStringLiteral("/probe"));
        const bool taken = probe.open(QIODevice::WriteOnly);
        if (taken)
            probe.remove();
        return taken;
    }

    QString m_folder;
    bool m_immutable = false;
};

// The patches of a saved measurement that hold data, read back through the suite's
// reader, with the chart it was measured on.
struct ReadBack
{
    bool read = false;
    int measured = 0;
    int columns = 0; // of the first sheet's first area
    // Measured patches per row of the first sheet's first area, as "23 23 0 0 ...".
    QString firstSheetRows;
};

ReadBack readBack(const QString &package)
{
    ReadBack out;
    CQSDataCenter store(nullptr);
    if (CIODataFile::attach(&store)->readPackage(package) != 0 || store.chart.sheets.isEmpty()
        || store.measurement.sheets.size() != store.chart.sheets.size())
        return out;
    out.read = true;
    for (int s = 0; s < store.chart.sheets.size(); ++s) {
        for (const auto &patch : store.measurement.sheets.at(s).patches)
            out.measured += patch.isMeasured() ? 1 : 0;
    }
    const ChartSheet &sheet = store.chart.sheets.first();
    out.columns = sheet.areas[0].columnCount;
    QVector<int> perRow(sheet.areas[0].rowCount);
    for (int i = 0; i < sheet.patches.size(); ++i)
        perRow[sheet.patches[i].row] += store.measurement.sheets.first().patches.value(i).isMeasured() ? 1 : 0;
    QStringList words;
    for (int count : perRow)
        words << QString::number(count);
    out.firstSheetRows = words.join(QLatin1Char(' '));
    return out;
}

// Who sends a run the signal that ends it (see signalKeepsTheStrips).
enum class Sender { Program, Timeout, TimeoutLimit };
// Where the chart reader stands when the signal comes: its first sheet read, its last
// sheet being taken by the data window, or its last sheet read.
enum class SheetMoment { FirstRead, LastTaking, LastRead };

// The data window's trace of the readings it took: the patches measured after the last.
int lastTakenCount(const QByteArray &err)
{
    const QByteArray mark = "reading taken, ";
    const int at = err.lastIndexOf(mark);
    return at < 0 ? -1 : err.mid(at + mark.size()).split(' ').value(0).toInt();
}

// The patches of the suite's measurement file that hold a measurement; -1 when it does
// not load.
int measuredPatches(const QString &path)
{
    CQSDataCenter store(nullptr);
    if (CIODataFile::attach(&store)->readPackage(path) != 0)
        return -1;
    int measured = 0;
    for (const auto &sheet : store.measurement.sheets) {
        for (const auto &patch : sheet.patches)
            measured += patch.isMeasured() ? 1 : 0;
    }
    return measured;
}

// Little CMS reads what a run wrote: a profile maps the CMYK values of the data it was
// built from to their measured L*a*b* (CIEDE2000 on average within 2); an export is a
// CGATS table with a row for every patch measured; a measurement holds every patch.
void verifyWritten(const QString &path, const QString &folder)
{
    if (path.endsWith(QLatin1String(".icc"))) {
        cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
        QVERIFY2(profile, qPrintable(path));
        QCOMPARE(cmsGetColorSpace(profile), cmsSigCmykData);
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        cmsHTRANSFORM toLab = cmsCreateTransform(profile, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
        cmsHANDLE data = cmsIT8LoadFromFile(nullptr, "/usr/share/color/icc/FOGRA39L.ti3");
        QVERIFY(toLab && data);
        const char *cmyk[4] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
        const char *labNames[3] = {"LAB_L", "LAB_A", "LAB_B"};
        const int rows = int(cmsIT8GetPropertyDbl(data, "NUMBER_OF_SETS"));
        double sum = 0;
        for (int row = 0; row < rows; ++row) {
            double device[4];
            for (int i = 0; i < 4; ++i)
                device[i] = cmsIT8GetDataRowColDbl(data, row, cmsIT8FindDataFormat(data, cmyk[i]));
            cmsCIELab measured{cmsIT8GetDataRowColDbl(data, row, cmsIT8FindDataFormat(data, labNames[0])),
                               cmsIT8GetDataRowColDbl(data, row, cmsIT8FindDataFormat(data, labNames[1])),
                               cmsIT8GetDataRowColDbl(data, row, cmsIT8FindDataFormat(data, labNames[2]))};
            cmsCIELab mapped;
            cmsDoTransform(toLab, device, &mapped, 1);
            sum += cmsCIE2000DeltaE(&measured, &mapped, 1, 1, 1);
        }
        cmsIT8Free(data);
        cmsDeleteTransform(toLab);
        cmsCloseProfile(lab);
        cmsCloseProfile(profile);
        QVERIFY(rows > 1000);
        QVERIFY2(sum / rows <= 2.0, qPrintable(QString::number(sum / rows)));
    } else if (path.endsWith(QLatin1String(".txt"))) {
        const QStringList measurements = filesNamed(folder, QStringLiteral(".qn2"));
        QCOMPARE(measurements.size(), 1);
        cmsHANDLE table = cmsIT8LoadFromFile(nullptr, QFile::encodeName(path).constData());
        QVERIFY2(table, qPrintable(path));
        const int rows = int(cmsIT8GetPropertyDbl(table, "NUMBER_OF_SETS"));
        const bool lab = cmsIT8FindDataFormat(table, "LAB_L") >= 0;
        cmsIT8Free(table);
        QVERIFY(lab);
        QVERIFY(rows > 0);
        QCOMPARE(rows, measuredPatches(measurements.first()));
    } else {
        CQSDataCenter store(nullptr);
        QCOMPARE(CIODataFile::attach(&store)->readPackage(path), 0);
        QVERIFY(!store.chart.sheets.isEmpty());
        QCOMPARE(measuredPatches(path), store.chart.sheets.first().patches.size());
    }
}

} // namespace

class TestUnattendedEnds : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    QString root;

    QProcessEnvironment environment(const QStringList &settings) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path() + QStringLiteral("/run"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QS_SIM_FAULT"));
        env.remove(QStringLiteral("QS_SIMULATED_INSTRUMENTS"));
        // The simulated person feeds and scans, quickly.
        env.insert(QStringLiteral("QS_SIM_PERSON"), QStringLiteral("auto"));
        env.insert(QStringLiteral("QS_SIM_PACE_MS"), QStringLiteral("30"));
        for (const QString &setting : settings) {
            const int equals = setting.indexOf(QLatin1Char('='));
            env.insert(setting.left(equals), setting.mid(equals + 1));
        }
        return env;
    }

    Outcome run(const QStringList &arguments, const QStringList &settings, qint64 fileSizeLimit = 0,
                bool stdoutClosed = false)
    {
        LimitedProcess process;
        process.fileSizeLimit = fileSizeLimit;
        process.setProcessEnvironment(environment(settings));
        // The reader that went away: a pipe whose reading end is closed before the run.
        int pipeEnds[2] = {-1, -1};
        if (stdoutClosed) {
            if (pipe(pipeEnds) != 0)
                return Outcome();
            close(pipeEnds[0]);
            process.stdoutFd = pipeEnds[1];
        }
        process.start(QStringLiteral(QS_PROGRAM), arguments);
        if (stdoutClosed)
            close(pipeEnds[1]);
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
        outcome.out = stdoutClosed ? QByteArray() : process.readAllStandardOutput();
        outcome.err = process.readAllStandardError();
        return outcome;
    }

    // A fresh folder of the row's own below Data/<group> of the working folder; empty
    // when it cannot be made.
    QString rowFolder(const QString &group) const
    {
        const QString folder = root + QStringLiteral("/Data/%1/").arg(group)
                               + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')).remove(QLatin1Char(','));
        QDir(folder).removeRecursively();
        return QDir().mkpath(folder) ? folder : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home.isValid());
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/run")));
        QFile::setPermissions(home.path() + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner);
        // A first start lays out the working folder, as after an installation.
        const Outcome first = run({QStringLiteral("--cli")}, {});
        QVERIFY2(first.finished && first.exitCode == 0, first.err.constData());
        root = home.path() + QStringLiteral("/share/QUORIN/QUORINtools");
        QVERIFY(QFileInfo(root + QStringLiteral("/Command/Workflow/Daily.ws")).isFile());
        // The shipped Daily with an Export step after its check, for the export options.
        QFile daily(root + QStringLiteral("/Command/Workflow/Daily.ws"));
        QVERIFY(daily.open(QIODevice::ReadOnly));
        QByteArray script = daily.readAll();
        const QByteArray analyze = "<Module>Analyze</Module>";
        const int at = script.indexOf("</Step>", script.indexOf(analyze)) + int(qstrlen("</Step>"));
        QVERIFY(at > int(qstrlen("</Step>")));
        script.insert(at, "<Step><Name>Export</Name><Type>Module</Type><Module>Export</Module></Step>");
        script.replace("<Numsteps>7</Numsteps>", "<Numsteps>8</Numsteps>");
        QFile exporting(root + QStringLiteral("/Command/Workflow/DailyExport.ws"));
        QVERIFY(exporting.open(QIODevice::WriteOnly));
        QVERIFY(exporting.write(script) == script.size());
        // And one that builds a profile of what it measured, for the profiler's options.
        script.replace("<Module>Export</Module>", "<Module>Profiler</Module>");
        QFile profiling(root + QStringLiteral("/Command/Workflow/DailyProfile.ws"));
        QVERIFY(profiling.open(QIODevice::WriteOnly));
        QVERIFY(profiling.write(script) == script.size());
        // An analysis setting kept in a folder of the person's own, and a copy of it
        // whose reference is nowhere.
        const QString shipped = root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as");
        QVERIFY(QDir().mkpath(home.path() + QStringLiteral("/mysettings")));
        QVERIFY(copyFile(shipped, home.path() + QStringLiteral("/mysettings/copy.as")));
        QFile setting(shipped);
        QVERIFY(setting.open(QIODevice::ReadOnly));
        QByteArray broken = setting.readAll();
        QVERIFY(broken.contains("<ReferenceFile>FOGRA39L.txt</ReferenceFile>"));
        broken.replace("<ReferenceFile>FOGRA39L.txt</ReferenceFile>", "<ReferenceFile>Nowhere39.txt</ReferenceFile>");
        QFile brokenCopy(home.path() + QStringLiteral("/mysettings/broken.as"));
        QVERIFY(brokenCopy.open(QIODevice::WriteOnly));
        QVERIFY(brokenCopy.write(broken) == broken.size());
    }

    // Rows: the script, the instruments and fault, the chart (shipped file name in its
    // folder, copied to a folder of the row's own), options ("@" the row's folder, "#"
    // the working folder, "~" the home), the
    // file-size limit, whether stdout is a closed pipe, the status, what stderr names
    // ("@" again), whether the run may have measured, and a folder where it must have written "today".
    void endsByItself_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<bool>("stdoutClosed");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("measures");
        QTest::addColumn<QString>("written");

        const QString wedge = QStringLiteral("IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx");
        const QString reader = QStringLiteral("IT8.7-4 and Media Wedge/MediaWedge_QUORIN-6_A4.cdx");
        const QString catalogue = QStringLiteral("IT8.7-4 and Media Wedge/IT8.7-4 and Media Wedge.cds");
        const QStringList quorin3{QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")};
        const QStringList tz6{QStringLiteral("QS_SIMULATED_INSTRUMENTS=tz6=1")};
        const QString daily = QStringLiteral("Daily");
        const QString exporting = QStringLiteral("DailyExport");
        const QStringList report{QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"),
                                 QStringLiteral("@/reports")};

        QTest::newRow("file-size limit") << daily << quorin3 << wedge << report << qint64(20000) << false << -5
                                         << "_00001.qn2: File too large" << true << QString();
        // The report of a G7 check holds a page of chart pictures, which cannot be written
        // under a limit that the measurement and a report without them would pass.
        QTest::newRow("report pictures cannot be written")
            << daily << quorin3 << QStringLiteral("G7 Grey Ramps/G7Ramps_QUORIN-3_A4.cdx")
            << (QStringList{"--analyzesetting", "#/System/Templates/Analyze/AnalyzeSettings/G7 Verify/G7 Grayscale.as"}
                + report)
            << qint64(48 * 1024) << false << -5 << "The report's chart pictures cannot be written" << true << QString();
        QTest::newRow("QUORIN-3 cable pulled")
            << daily << (quorin3 + QStringList{"QS_SIM_FAULT=cable:2"}) << wedge << report << qint64(0) << false << -1
            << "was disconnected during the measurement" << true << QString();
        QTest::newRow("chart reader cable pulled")
            << daily << (tz6 + QStringList{"QS_SIM_FAULT=cable:2"}) << reader << report << qint64(0) << false << -1
            << "was disconnected during the measurement" << true << QString();
        QTest::newRow("chart reader failed reading")
            << daily << (tz6 + QStringList{"QS_SIM_FAULT=readfail:2"}) << reader << report << qint64(0) << false << -1
            << "the unattended run ends" << true << QString();
        QTest::newRow("catalogue as chart") << daily << quorin3 << catalogue << report << qint64(0) << false << -1
                                            << "is a chart catalogue or folder, not a chart" << false << QString();
        QTest::newRow("catalogue as chart with stdout a closed pipe")
            << daily << quorin3 << catalogue << report << qint64(0) << true << -1
            << "is a chart catalogue or folder, not a chart" << false << QString();
        QTest::newRow("no export setting") << exporting << quorin3 << wedge << report << qint64(0) << false << -1
                                           << "--export --exportsetting" << false << QString();
        QTest::newRow("missing export setting")
            << exporting << quorin3 << wedge
            << (QStringList{"--export", "--exportsetting", "@/none.es", "--exportname", "today", "--exportlocation", "@/out"}
                + report)
            << qint64(0) << false << -5 << "@/none.es" << false << QString();
        // An export that cannot be saved, as a measurement or a report that cannot.
        QTest::newRow("export folder below a file")
            << exporting << quorin3 << wedge
            << (QStringList{"--export", "--exportsetting", "DataExport - Colormanagement M1.es", "--exportname", "today", "--exportlocation",
                            "@/chart/below"}
                + report)
            << qint64(0) << false << -5 << "cannot be written to @/chart/below" << false << QString();
        QTest::newRow("analysis setting that is none")
            << daily << quorin3 << wedge
            << QStringList{"--analyzesetting", "@/chart", "--reportname", "today", "--reportlocation", "@/reports"}
            << qint64(0) << false << -5 << "@/chart cannot be read as one" << false << QString();
        QTest::newRow("missing export folder is made")
            << exporting << quorin3 << wedge
            << (QStringList{"--export", "--exportsetting", "DataExport - Colormanagement M1.es", "--exportname", "today", "--exportlocation",
                            "@/made/deeper"}
                + report)
            << qint64(0) << false << 0 << QString() << true << "@/made/deeper";
        // The instrument is gone before its first reading: its cable pulled the moment the
        // Device step has let it go, before the Measure step takes it over, or while the
        // chart opens for it.
        const QString lost = QStringLiteral("was disconnected");
        const struct
        {
            const char *name;
            const char *instruments;
            bool chartReader;
        } families[] = {{"QUORIN-3", "quorin3=1", false}, {"TZ-4", "tz4=1", false}, {"TZ-2 BT", "tz2bt=1", false},
                        {"chart reader", "tz6=1", true}};
        const struct
        {
            const char *name;
            const char *fault;
        } moments[] = {{"lost between the Device and Measure steps", "QS_SIM_FAULT=lost:device-done"},
                       {"lost while the chart opens", "QS_SIM_FAULT=lost:chart-open"}};
        for (const auto &family : families) {
            for (const auto &moment : moments) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(family.name), QLatin1String(moment.name))))
                    << daily
                    << QStringList{QStringLiteral("QS_SIMULATED_INSTRUMENTS=") + QLatin1String(family.instruments),
                                   QStringLiteral("QS_SIM_TZ4_CALIBRATION=done"), QLatin1String(moment.fault)}
                    << (family.chartReader ? reader : wedge) << report << qint64(0) << false << -1 << lost << true
                    << QString();
            }
        }
        QTest::newRow("report cannot be written")
            << daily << quorin3 << wedge << QStringList{"--reportname", "today", "--reportlocation", "@/taken"} << qint64(0)
            << false << -5 << "@/taken/today.pdf" << false << QString();
        QTest::newRow("analysis setting in a folder of its own")
            << daily << quorin3 << wedge << (QStringList{"--analyzesetting", "~/mysettings/copy.as"} + report) << qint64(0)
            << false << 0 << QString() << true << "@/reports";
        QTest::newRow("analysis setting whose reference is nowhere")
            << daily << quorin3 << wedge << (QStringList{"--analyzesetting", "~/mysettings/broken.as"} + report) << qint64(0)
            << false << -5 << "Nowhere39.txt" << false << QString();
        QTest::newRow("report named dot") << daily << quorin3 << wedge
                                          << QStringList{"--reportname", ".", "--reportlocation", "@/reports"} << qint64(0)
                                          << false << -1 << "The report . cannot be written" << false << QString();
        QTest::newRow("profile folder below a file")
            << QStringLiteral("DailyProfile") << quorin3 << wedge
            << (QStringList{"--profiler", "--profilesetting", "#/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso",
                            "--profiledata", "/usr/share/color/icc/FOGRA39L.ti3", "--profilename", "press.icc",
                            "--profilelocation", "@/chart/below"}
                + report)
            << qint64(0) << false << -5 << "@/chart/below" << false << QString();
        QTest::newRow("export options without an Export step")
            << daily << quorin3 << wedge
            << (QStringList{"--export", "--exportsetting", "@/none.es", "--exportname", "e1", "--exportlocation", "@/out"} + report)
            << qint64(0) << false << -1 << "--export is given, but the workflow has no Export step" << false << QString();
        // Two instruments of one kind are two: the run names them and measures with neither.
        QTest::newRow("two QUORIN-3")
            << daily << QStringList{"QS_SIMULATED_INSTRUMENTS=quorin3=2"} << wedge << report << qint64(0) << false << -1
            << "QUORIN-3 (USB, Serial #3100001), QUORIN-3 (USB, Serial #3100002)" << false << QString();
        QTest::newRow("two TZ-4")
            << daily << QStringList{"QS_SIMULATED_INSTRUMENTS=tz4=2", "QS_SIM_TZ4_CALIBRATION=done"} << wedge << report
            << qint64(0) << false << -1 << "TZ-4 (USB, Serial #40000001), TZ-4 (USB, Serial #40000002)" << false << QString();
        QTest::newRow("two chart readers")
            << daily << QStringList{"QS_SIMULATED_INSTRUMENTS=tz6=2"} << reader << report << qint64(0) << false << -1
            << "(TZ-6) (USB, Serial #60000001), QUORIN-6 (TZ-6) (USB, Serial #60000002)" << false << QString();
        QTest::newRow("TZ-4 already calibrated")
            << daily << QStringList{"QS_SIMULATED_INSTRUMENTS=tz4=1", "QS_SIM_TZ4_CALIBRATION=done"}
            << wedge << report << qint64(0) << false << 0
            << QString() << true << "@/reports";
    }

    void endsByItself()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, settings);
        QFETCH(QString, chart);
        QFETCH(QStringList, options);
        QFETCH(qint64, sizeLimit);
        QFETCH(bool, stdoutClosed);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(bool, measures);
        QFETCH(QString, written);

        // The chart in a folder of the row's own, as a person keeps a job's chart.
        const QString folder = rowFolder(QStringLiteral("ends"));
        QVERIFY(!folder.isEmpty());
        const QString shipped = root + QStringLiteral("/System/Templates/Measure/Charts/") + chart;
        QVERIFY2(QFileInfo(shipped).isFile(), qPrintable(shipped));
        const QString chartCopy = folder + QLatin1Char('/') + QFileInfo(chart).fileName();
        QVERIFY(copyFile(shipped, chartCopy));
        // Names the row uses: a folder where the measurement would go, a file where a
        // folder would have to be made, a file that is no analysis setting.
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/today.qn2")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/taken/today.pdf")));
        QVERIFY(copyFile(shipped, folder + QStringLiteral("/chart")));

        QStringList arguments{QStringLiteral("--cli"), QStringLiteral("--workflow"),
                              QStringLiteral("Command/Workflow/%1.ws").arg(script), QStringLiteral("--measure"),
                              QStringLiteral("--chart"), chartCopy, QStringLiteral("--analyze")};
        if (!options.contains(QStringLiteral("--analyzesetting")))
            arguments << QStringLiteral("--analyzesetting")
                      << root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as");
        for (const QString &option : qAsConst(options))
            arguments << QString(option).replace(QLatin1Char('@'), folder).replace(QLatin1Char('#'), root).replace(QLatin1Char('~'), home.path());
        if (!reason.isEmpty())
            reason.replace(QLatin1Char('@'), folder);

        const Outcome outcome = run(arguments, settings, sizeLimit, stdoutClosed);
        QVERIFY2(outcome.finished, qPrintable(QStringLiteral("the run did not end by itself: ") + outcome.err));
        QVERIFY2(!outcome.crashed, qPrintable(QStringLiteral("the run died: ") + outcome.err));
        QCOMPARE(outcome.exitCode, (status + 256) % 256);
        if (!stdoutClosed)
            QCOMPARE(outcome.out, QStringLiteral("Error %1\nExiting\n").arg(status).toUtf8());
        const QString err = QString::fromUtf8(outcome.err);
        if (status != 0)
            QVERIFY2(err.contains(reason), qPrintable(QStringLiteral("stderr: ") + err));
        if (!measures)
            QVERIFY2(filesNamed(folder, QStringLiteral(".qn2")).isEmpty(), "the run measured before it ended");
        if (!written.isEmpty()) {
            const QDir there(QString(written).replace(QLatin1Char('@'), folder));
            QVERIFY2(!there.entryList({QStringLiteral("today*")}, QDir::Files).isEmpty(), qPrintable(err));
        }
    }

    // A person's own script whose steps are modules, from the first on or after a page
    // ("Text"): the options fill their records before any step runs, and a cause ends
    // the run with one status whatever the script. Rows: the script's steps, the
    // instruments, options
    // ("@" the row's folder, which holds the chart; "#" the working folder), the
    // file-size limit, the status, what stderr says, and the file (in "@") that a run
    // ending 0 writes and any other leaves out.
    void ownScript_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("written");

        const QStringList quorin3{QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")};
        const QStringList measure{"--measure", "--chart", "@/MediaWedge_QUORIN-3_A4.cdx", "--measurename", "first"};
        const QStringList exporting{"--export", "--exportsetting", "DataExport - Colormanagement M1.es", "--exportname", "first",
                                    "--exportlocation", "@/out"};
        const QStringList profiling{"--profiler", "--profilesetting", "#/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso",
                                    "--profiledata", "/usr/share/color/icc/FOGRA39L.ti3", "--profilename", "first.icc",
                                    "--profilelocation", "@/profiles"};
        const QString noSetting = QStringLiteral("The workflow has no export setting; give one with --export --exportsetting.");

        QTest::newRow("Device first") << QStringList{"Device", "Measure"} << quorin3 << measure << qint64(0) << 0
                                      << QString() << "first.qn2";
        QTest::newRow("Device first then an export") << QStringList{"Device", "Measure", "Export"} << quorin3
                                                      << (measure + exporting) << qint64(0) << 0 << QString()
                                                      << "out/first.txt";
        QTest::newRow("Profiler first") << QStringList{"Profiler"} << QStringList{"QS_SIMULATED_INSTRUMENTS=none"}
                                        << profiling << qint64(0) << 0 << QString() << "profiles/first.icc";
        // Data that is not there is a missing file, not a build that failed.
        QStringList dataMissing = profiling;
        dataMissing[dataMissing.indexOf(QStringLiteral("--profiledata")) + 1] = QStringLiteral("@/none.ti3");
        QTest::newRow("Profiler first, its data missing")
            << QStringList{"Profiler"} << QStringList{"QS_SIMULATED_INSTRUMENTS=none"} << dataMissing << qint64(0) << -5
            << "The measurement data @/none.ti3 does not exist (--profiledata)." << "profiles/first.icc";
        // A profile that cannot be written is a file that cannot be saved.
        QTest::newRow("profile under a size limit")
            << QStringList{"Text", "Profiler"} << QStringList{"QS_SIMULATED_INSTRUMENTS=none"} << profiling << qint64(64 * 1024)
            << -5 << "File too large" << "profiles/first.icc";
        // The export setting left out: judged before measuring, or by the Export step itself.
        QTest::newRow("Export after a page without its setting")
            << QStringList{"Text", "Export"} << QStringList{"QS_SIMULATED_INSTRUMENTS=none"}
            << QStringList{"--export", "--exportname", "first", "--exportlocation", "@/out"} << qint64(0) << -1 << noSetting
            << "out/first.txt";
        QTest::newRow("Export after measuring without its setting")
            << QStringList{"Device", "Measure", "Export"} << quorin3
            << (measure + QStringList{"--export", "--exportname", "first", "--exportlocation", "@/out"}) << qint64(0) << -1
            << noSetting << "first.qn2";
        // A value left out is named as missing, never left as a hole in the sentence.
        QTest::newRow("export without its name")
            << QStringList{"Text", "Device", "Measure", "Export"} << quorin3
            << (measure + QStringList{"--export", "--exportsetting", "DataExport - Colormanagement M1.es", "--exportlocation", "@/out"})
            << qint64(0) << -1 << "The workflow names no export file; give one with --export --exportname." << "first.qn2";
        QTest::newRow("report without its folder")
            << QStringList{"Text", "Device", "Measure", "Analyze"} << quorin3
            << (measure
                + QStringList{"--analyze", "--analyzesetting", "#/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as",
                              "--reportname", "today"})
            << qint64(0) << -5 << "The workflow names no folder for the report today; give one with --analyze --reportlocation."
            << "first.qn2";
    }

    void ownScript()
    {
        QFETCH(QStringList, modules);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, options);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(QString, written);

        const QString folder = rowFolder(QStringLiteral("own"));
        QVERIFY(!folder.isEmpty());
        QVERIFY(copyFile(root + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                         folder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx")));
        // The person's script, in the working folder's workflow tree as a person keeps it.
        QString steps;
        for (const QString &module : qAsConst(modules)) {
            steps += module == QLatin1String("Text")
                         ? QStringLiteral("<Step><Name>Start</Name><DialogType>Text</DialogType><EN><Steptext>Start</Steptext></EN></Step>")
                         : QStringLiteral("<Step><Name>%1</Name><Type>Module</Type><Module>%1</Module><EN><Steptext>%1</Steptext></EN></Step>")
                               .arg(module);
        }
        const QString script = QStringLiteral("Command/Workflow/own %1.ws").arg(QFileInfo(folder).fileName());
        QFile file(root + QLatin1Char('/') + script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n<Header><ScriptVersion>1</ScriptVersion>"
                                  "<Application>QUORINtools</Application><Version>1.0</Version></Header>\n<Workflowscript>"
                                  "<Info><EN><Name>Own</Name></EN></Info><Workflow><Numsteps>%1</Numsteps>%2</Workflow>"
                                  "</Workflowscript>\n</Data>\n")
                       .arg(modules.size())
                       .arg(steps)
                       .toUtf8());
        file.close();

        QStringList arguments{QStringLiteral("--cli"), QStringLiteral("--workflow"), script};
        for (const QString &option : qAsConst(options))
            arguments << QString(option).replace(QLatin1Char('@'), folder).replace(QLatin1Char('#'), root);
        const Outcome outcome = run(arguments, settings, sizeLimit);
        QVERIFY2(outcome.finished, qPrintable(QStringLiteral("the run did not end by itself: ") + outcome.err));
        QVERIFY2(!outcome.crashed, qPrintable(QStringLiteral("the run died: ") + outcome.err));
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(outcome.exitCode == (status + 256) % 256, qPrintable(QStringLiteral("exit %1: ").arg(outcome.exitCode) + err));
        QVERIFY2(outcome.out.endsWith(QStringLiteral("Error %1\nExiting\n").arg(status).toUtf8()), outcome.out.constData());
        if (status != 0)
            QVERIFY2(err.contains(QString(reason).replace(QLatin1Char('@'), folder)),
                     qPrintable(QStringLiteral("stderr: ") + err));
        const QString target = folder + QLatin1Char('/') + written;
        QVERIFY2(QFileInfo::exists(target) == (status == 0), qPrintable(target + QStringLiteral("; stderr: ") + err));
        if (status == 0)
            verifyWritten(target, folder);
    }

    // A run ended by SIGINT, SIGHUP or SIGTERM ends as a quit does, whatever it was doing:
    // its status is the one a shell gives for the signal, the settings are saved and
    // nothing of its own is left in the temporary folder, nor a profile of the build it
    // stopped. Mid-run: a measurement waiting for a person who is not there; mid-build:
    // a printer profile while its build thread runs.
    void signalEndsRun_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("building");
        const struct
        {
            const char *name;
            int number;
        } kinds[] = {{"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGTERM", SIGTERM}};
        for (const auto &kind : kinds) {
            QTest::newRow(qPrintable(QStringLiteral("%1 mid-run").arg(QLatin1String(kind.name)))) << kind.number << false;
            QTest::newRow(qPrintable(QStringLiteral("%1 mid-build").arg(QLatin1String(kind.name)))) << kind.number << true;
        }
    }

    void signalEndsRun()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, building);
        QTemporaryDir temporary;
        QTemporaryDir profiles;
        QVERIFY(temporary.isValid() && profiles.isValid());
        QProcessEnvironment env = environment({QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"), QStringLiteral("QS_SIM_PERSON=off")});
        env.insert(QStringLiteral("TMPDIR"), temporary.path());
        QStringList arguments{QStringLiteral("--cli"), QStringLiteral("--workflow")};
        if (building) {
            arguments << QStringLiteral("Command/Workflow/Printer Profile.ws") << QStringLiteral("--profiler")
                      << QStringLiteral("--profiledata") << QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3")
                      << QStringLiteral("--profilename") << QStringLiteral("press.icc") << QStringLiteral("--profilelocation")
                      << profiles.path();
        } else {
            arguments << QStringLiteral("Command/Workflow/Daily.ws") << QStringLiteral("--measure") << QStringLiteral("--chart")
                      << root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx")
                      << QStringLiteral("--analyze") << QStringLiteral("--analyzesetting")
                      << root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as")
                      << QStringLiteral("--reportname") << QStringLiteral("today") << QStringLiteral("--reportlocation")
                      << profiles.path();
        }
        LimitedProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QS_PROGRAM), arguments);
        QVERIFY(process.waitForStarted(kRunCap));
        const QString tasks = QStringLiteral("/proc/%1/task").arg(process.processId());
        // The state the signal is to find: the build's thread running, or the instrument's
        // polling thread while the run waits for the person.
        const QByteArray thread = building ? QByteArray("ProfileBuildThr") : QByteArray("MeasureThread");
        auto reached = [&] {
            for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile name(tasks + QLatin1Char('/') + task + QStringLiteral("/comm"));
                if (name.open(QIODevice::ReadOnly) && name.readAll().startsWith(thread))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reached() || process.state() == QProcess::NotRunning, kRunCap);
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
        QVERIFY2(process.waitForFinished(kRunCap), "the run did not end after the signal");
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, err.constData());
        QCOMPARE(process.exitCode(), 128 + signalNumber);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY2(out.endsWith(QStringLiteral("\nError %1\nExiting\n").arg(128 + signalNumber).toUtf8())
                     || out == QStringLiteral("Error %1\nExiting\n").arg(128 + signalNumber).toUtf8(),
                 out.constData());
        QVERIFY2(err.contains("signal"), err.constData());
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(QDir(profiles.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // A run ended by a signal while it measures ends as a pulled cable ends it: what the
    // instrument had read is saved under the run's name, whole, and the run ends with
    // the signal's status, its two closing lines and nothing of its own left in the
    // temporary folder; the windows' places are kept, as a quit keeps them. The QUORIN-3
    // measures the IT8.7/4 strip by strip: the strips the data window took are kept. The
    // chart reader reads its sheet at once and hands the readings over one by one: the
    // signal comes once it has read the first sheet, and every patch of it is kept; or
    // at its last sheet (the first one saved already), while the window takes it or once
    // the reader has read it whole, before the reader says the sheet is done: the
    // sheet that completes the chart is kept too, every reading of the chart.
    // Sent to the program itself, or as `timeout` sends it: to the program and then to
    // its process group, so that the program gets it twice. Its own limit is the timer's
    // signal (SIGALRM) to `timeout`, sent here at the moment the test wants instead of
    // after a time.
    void signalKeepsTheStrips_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<int>("sender");
        QTest::addColumn<bool>("chartReader");
        QTest::addColumn<int>("sheetMoment");
        const int none = int(SheetMoment::FirstRead);
        QTest::newRow("SIGTERM") << int(SIGTERM) << int(Sender::Program) << false << none;
        QTest::newRow("SIGINT") << int(SIGINT) << int(Sender::Program) << false << none;
        QTest::newRow("SIGHUP") << int(SIGHUP) << int(Sender::Program) << false << none;
        // The signal reaches it twice, within microseconds or after the first has been
        // taken: the outcome may differ between runs, so each is tried ten times.
        for (int i = 1; i <= 10; ++i) {
            QTest::newRow(qPrintable(QStringLiteral("SIGTERM to timeout %1").arg(i)))
                << int(SIGTERM) << int(Sender::Timeout) << false << none;
            QTest::newRow(qPrintable(QStringLiteral("timeout limit %1").arg(i)))
                << int(SIGTERM) << int(Sender::TimeoutLimit) << false << none;
        }
        QTest::newRow("chart reader SIGTERM") << int(SIGTERM) << int(Sender::Program) << true << none;
        QTest::newRow("chart reader SIGTERM to timeout") << int(SIGTERM) << int(Sender::Timeout) << true << none;
        QTest::newRow("chart reader SIGTERM while the last sheet is taken")
            << int(SIGTERM) << int(Sender::Program) << true << int(SheetMoment::LastTaking);
        QTest::newRow("chart reader SIGTERM once the last sheet is read")
            << int(SIGTERM) << int(Sender::Program) << true << int(SheetMoment::LastRead);
    }

    void signalKeepsTheStrips()
    {
        QFETCH(int, signalNumber);
        QFETCH(int, sender);
        QFETCH(bool, chartReader);
        QFETCH(int, sheetMoment);
        constexpr int strips = 3;
        constexpr int columns = 23; // a strip of the IT8.7/4 for the QUORIN-3
        const QString timeoutProgram = QStandardPaths::findExecutable(QStringLiteral("timeout"));
        if (Sender(sender) != Sender::Program && timeoutProgram.isEmpty())
            QSKIP("no timeout program here");
        const QString folder = rowFolder(QStringLiteral("signalled"));
        QVERIFY(!folder.isEmpty());
        const QString chartName = chartReader ? QStringLiteral("IT8.7-4_QUORIN-6_A4.cdx") : QStringLiteral("IT8.7-4_QUORIN-3_A4.cdx");
        const QString chart = folder + QLatin1Char('/') + chartName;
        QVERIFY(copyFile(root + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/") + chartName,
                         chart));
        // The places a run of the windows leaves, taken away so that this run must keep them.
        const QString preferences = root + QStringLiteral("/System/Preferences/QUORINtools.bin");
        {
            QSettings settings(preferences, QSettings::IniFormat);
            settings.remove(QStringLiteral("MainWindowPosition"));
            settings.remove(QStringLiteral("VisualizeWindowPosition"));
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
        }
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());

        LimitedProcess process;
        QProcessEnvironment env = environment({chartReader ? QStringLiteral("QS_SIMULATED_INSTRUMENTS=tz6=1")
                                                           : QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")});
        env.insert(QStringLiteral("QT_LOGGING_RULES"),
                   QStringLiteral("quorin.datawindow.measure.debug=true\nqs.instruments.tz6.debug=true"));
        env.insert(QStringLiteral("TMPDIR"), temporary.path());
        process.setProcessEnvironment(env);
        QStringList arguments{QStringLiteral("--cli"),
                              QStringLiteral("--workflow"),
                              QStringLiteral("Command/Workflow/Daily.ws"),
                              QStringLiteral("--measure"),
                              QStringLiteral("--chart"),
                              chart,
                              QStringLiteral("--measurename"),
                              QStringLiteral("signalled"),
                              QStringLiteral("--analyze"),
                              QStringLiteral("--analyzesetting"),
                              root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                              QStringLiteral("--reportname"),
                              QStringLiteral("today"),
                              QStringLiteral("--reportlocation"),
                              folder + QStringLiteral("/reports")};
        if (Sender(sender) == Sender::Program) {
            process.start(QStringLiteral(QS_PROGRAM), arguments);
        } else {
            // The limit is far: it runs out only when the test sends its signal. Its
            // status is the program's, whatever ended it.
            process.start(timeoutProgram,
                          QStringList{QStringLiteral("--preserve-status"), QStringLiteral("600"), QStringLiteral(QS_PROGRAM)}
                              + arguments);
        }
        QVERIFY(process.waitForStarted(kRunCap));
        QByteArray err;
        // The QUORIN-3: the strips the data window took; the chart reader: the sheet read,
        // or a reading of the last sheet taken (the second sheet's capture began), or that
        // sheet read.
        auto reached = [&] {
            err += process.readAllStandardError();
            if (!chartReader)
                return lastTakenCount(err) >= strips * columns;
            switch (SheetMoment(sheetMoment)) {
            case SheetMoment::FirstRead:
                return err.contains("Measurement completion");
            case SheetMoment::LastTaking: {
                const int second = err.indexOf("Start Capture", err.indexOf("Start Capture") + 1);
                return second >= 0 && err.indexOf("reading taken, ", second) >= 0;
            }
            case SheetMoment::LastRead:
                return err.count("Measurement completion") >= 2;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reached() || process.state() == QProcess::NotRunning, kRunCap);
        QVERIFY2(process.state() == QProcess::Running, err.constData());
        const int signalled = Sender(sender) == Sender::TimeoutLimit ? SIGALRM : signalNumber;
        QCOMPARE(::kill(pid_t(process.processId()), signalled), 0);
        QVERIFY2(process.waitForFinished(kRunCap), "the run did not end after the signal");
        err += process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, qPrintable("the program died: " + err.right(3000)));
        QCOMPARE(process.exitCode(), 128 + signalNumber);
        const QByteArray out = process.readAllStandardOutput();
        QVERIFY2(out.endsWith(QStringLiteral("Error %1\nExiting\n").arg(128 + signalNumber).toUtf8()), out.constData());
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());

        QCOMPARE(filesNamed(folder, QStringLiteral(".qn2")), QStringList{folder + QStringLiteral("/signalled.qn2")});
        const ReadBack saved = readBack(folder + QStringLiteral("/signalled.qn2"));
        QVERIFY(saved.read);
        if (chartReader) {
            // The whole sheet that was read, not the readings handed over by then; at the
            // last sheet every reading of the chart.
            CQSDataCenter store(nullptr);
            QCOMPARE(CIODataFile::attach(&store)->readPackage(folder + QStringLiteral("/signalled.qn2")), 0);
            QCOMPARE(store.chart.sheets.size(), 2);
            QVERIFY(store.chart.sheets.first().patches.size() > 1000);
            const int expected = SheetMoment(sheetMoment) == SheetMoment::FirstRead
                                     ? store.chart.sheets.first().patches.size()
                                     : int(store.chart.chartPatchCount);
            QVERIFY2(saved.measured == expected,
                     qPrintable(QStringLiteral("%1 of %2 saved; ").arg(saved.measured).arg(expected) + err.right(2000)));
        } else {
            // Whole strips, from the first on, as many as the window had taken.
            const int measured = lastTakenCount(err);
            QVERIFY2(measured >= strips * columns && measured % columns == 0, err.constData());
            QCOMPARE(saved.measured, measured);
            QStringList rows;
            for (int row = 0; row < 34; ++row)
                rows << QString::number(row < measured / columns ? columns : 0);
            QCOMPARE(saved.firstSheetRows, rows.join(QLatin1Char(' ')));
        }

        QSettings settings(preferences, QSettings::IniFormat);
        QVERIFY(!settings.value(QStringLiteral("MainWindowPosition")).toByteArray().isEmpty());
        QVERIFY(!settings.value(QStringLiteral("VisualizeWindowPosition")).toByteArray().isEmpty());
    }

    // A measurement that cannot be saved under its name nor under the chart's next free
    // number beside it (the chart's folder on a full disk, a file-size limit) is lost:
    // the run says so with the number of readings, never only that a save failed, and
    // ends as a failed save; no half-written package is left. Rows: how the disk is
    // full, as a tmpfs of its own filled up or as a file-size limit.
    void measurementNowhereToSaveIsSaidLost_data()
    {
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::newRow("chart folder on a full disk") << true << qint64(0);
        QTest::newRow("file-size limit") << false << qint64(20000);
    }

    void measurementNowhereToSaveIsSaidLost()
    {
        QFETCH(bool, fullDisk);
        QFETCH(qint64, sizeLimit);
        const QString folder = rowFolder(QStringLiteral("lost"));
        QVERIFY(!folder.isEmpty());
        QByteArray mounted;
        const auto unmount = qScopeGuard([&]() {
            if (!mounted.isEmpty())
                ::umount2(mounted.constData(), MNT_DETACH);
        });
        if (fullDisk) {
            if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k") != 0)
                QSKIP("no tmpfs can be mounted here");
            mounted = QFile::encodeName(folder);
        }
        const QString chart = folder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx");
        QVERIFY(copyFile(root + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                         chart));
        if (fullDisk) {
            QFile filler(folder + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(1024, 'f');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
        QTemporaryDir reports;
        QVERIFY(reports.isValid());
        const Outcome outcome =
            run({QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                 QStringLiteral("--measure"), QStringLiteral("--chart"), chart, QStringLiteral("--analyze"),
                 QStringLiteral("--analyzesetting"),
                 root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                 QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"), reports.path()},
                {QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")}, sizeLimit);
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        QVERIFY2(outcome.exitCode == 256 - 5, outcome.err.constData());
        QCOMPARE(outcome.out, QByteArray("Error -5\nExiting\n"));
        QVERIFY2(outcome.err.contains("The measurement is lost: 98 readings could not be saved."), outcome.err.constData());
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        left.removeOne(QStringLiteral("filler"));
        QCOMPARE(left, QStringList{QStringLiteral("MediaWedge_QUORIN-3_A4.cdx")});
    }

    // A run killed outright (SIGKILL, or a late repeated signal that ends it at once)
    // cannot remove its private folder, with whatever it held; the next start removes it,
    // and nothing else: not the folder of a run still going, not one of another user's,
    // not a link of the same name (nor what it points at), not a folder without a lock
    // (an earlier version's, or another program's temporary folder of the same name,
    // empty or not: whose it is cannot be told). Rows: what lies beside the killed run's
    // folder.
    void killedRunsFolderGoes_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::newRow("alone") << "";
        QTest::newRow("beside a live run") << "live";
        QTest::newRow("beside another user's") << "foreign";
        QTest::newRow("beside a link") << "link";
        QTest::newRow("beside an earlier version's") << "earlier";
    }

    void killedRunsFolderGoes()
    {
        QFETCH(QString, beside);
        if (beside == QLatin1String("foreign") && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir temporary;
        QTemporaryDir elsewhere;
        QTemporaryDir reports;
        QVERIFY(temporary.isValid() && elsewhere.isValid() && reports.isValid());
        const QString tmp = temporary.path();
        auto runFolders = [&tmp] {
            return QDir(tmp).entryList({QStringLiteral("QUORINtools-*")},
                                       QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        };
        // A run that waits for the person, past the moment its private folder is made.
        const QStringList arguments{QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                                    QStringLiteral("--measure"), QStringLiteral("--chart"),
                                    root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                                    QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
                                    root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                                    QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"),
                                    reports.path()};
        QProcessEnvironment env = environment({QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"), QStringLiteral("QS_SIM_PERSON=off")});
        env.insert(QStringLiteral("TMPDIR"), tmp);
        std::vector<std::unique_ptr<QProcess>> runs;
        auto startRun = [&](QString *folder) {
            const QStringList before = runFolders();
            runs.push_back(std::make_unique<QProcess>());
            QProcess &process = *runs.back();
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(QS_PROGRAM), arguments);
            QVERIFY(process.waitForStarted(kRunCap));
            // A new name: the run's own start may have taken away a killed one's meanwhile.
            auto made = [&] {
                for (const QString &name : runFolders()) {
                    if (!before.contains(name))
                        return true;
                }
                return false;
            };
            QTRY_VERIFY_WITH_TIMEOUT(made() || process.state() == QProcess::NotRunning, kRunCap);
            QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
            for (const QString &name : runFolders()) {
                if (!before.contains(name))
                    *folder = name;
            }
        };
        auto killRun = [&runs] {
            QProcess &process = *runs.back();
            QCOMPARE(::kill(pid_t(process.processId()), SIGKILL), 0);
            QVERIFY(process.waitForFinished(kRunCap));
        };
        QString killed;
        startRun(&killed);
        if (QTest::currentTestFailed())
            return;
        killRun();
        // What the run held is still there once it is gone.
        QVERIFY(QFileInfo(tmp + QLatin1Char('/') + killed).isDir());
        QVERIFY(QFile(tmp + QLatin1Char('/') + killed + QStringLiteral("/Measurement.txt")).open(QIODevice::WriteOnly));

        QString kept; // the entry that must stay
        QString keptTarget; // and what a link points at
        if (beside == QLatin1String("earlier")) {
            // Folders without a lock (an earlier version's, or a temporary folder of any
            // program named as this one, just made) stay, empty or not.
            QVERIFY(QDir(tmp).mkdir(QStringLiteral("QUORINtools-empty1")));
            QVERIFY(QFile::setPermissions(tmp + QStringLiteral("/QUORINtools-empty1"),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            kept = QStringLiteral("QUORINtools-older1");
            QVERIFY(QDir(tmp).mkdir(kept));
            QVERIFY(QFile(tmp + QLatin1Char('/') + kept + QStringLiteral("/Measurement.txt")).open(QIODevice::WriteOnly));
        } else if (beside == QLatin1String("live")) {
            // A run still going: another process holds its folder's lock, as the run does.
            startRun(&kept);
            if (QTest::currentTestFailed())
                return;
            killRun();
            QVERIFY(QFile(tmp + QLatin1Char('/') + kept + QStringLiteral("/Measurement.txt")).open(QIODevice::WriteOnly));
            const QString lock = tmp + QLatin1Char('/') + kept + QStringLiteral("/.run.lock");
            runs.push_back(std::make_unique<QProcess>());
            runs.back()->start(QStringLiteral("flock"), {QStringLiteral("-x"), lock, QStringLiteral("cat")});
            QVERIFY(runs.back()->waitForStarted(kRunCap));
            auto held = [&lock] {
                const int fd = ::open(QFile::encodeName(lock).constData(), O_RDONLY | O_CLOEXEC);
                const bool taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
                if (fd >= 0)
                    ::close(fd);
                return taken;
            };
            QTRY_VERIFY_WITH_TIMEOUT(held(), kRunCap);
        } else if (!beside.isEmpty()) {
            QString other;
            startRun(&other);
            if (QTest::currentTestFailed())
                return;
            killRun();
            QVERIFY(QFile(tmp + QLatin1Char('/') + other + QStringLiteral("/Measurement.txt")).open(QIODevice::WriteOnly));
            if (beside == QLatin1String("foreign")) {
                QDirIterator it(tmp + QLatin1Char('/') + other, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
                QStringList entries{tmp + QLatin1Char('/') + other};
                while (it.hasNext())
                    entries << it.next();
                for (const QString &entry : entries)
                    QCOMPARE(::lchown(QFile::encodeName(entry).constData(), 4242, 4242), 0);
                kept = other;
            } else {
                // The killed run's folder moved away, and a link of a run folder's name to it.
                keptTarget = elsewhere.path() + QStringLiteral("/moved");
                QVERIFY(QDir().rename(tmp + QLatin1Char('/') + other, keptTarget));
                kept = QStringLiteral("QUORINtools-link01");
                QVERIFY(QFile::link(keptTarget, tmp + QLatin1Char('/') + kept));
            }
        }

        const Outcome next = run({QStringLiteral("--cli")}, {QStringLiteral("TMPDIR=") + tmp});
        QVERIFY2(next.finished && next.exitCode == 0, next.err.constData());
        QStringList left = runFolders();
        if (!kept.isEmpty()) {
            QVERIFY2(left.removeAll(kept) == 1, qPrintable(kept + QStringLiteral(" was removed")));
            if (beside != QLatin1String("link"))
                QVERIFY(QFileInfo::exists(tmp + QLatin1Char('/') + kept + QStringLiteral("/Measurement.txt")));
        }
        if (!keptTarget.isEmpty())
            QVERIFY(QFileInfo::exists(keptTarget + QStringLiteral("/Measurement.txt")));
        if (beside == QLatin1String("earlier"))
            QCOMPARE(left.removeAll(QStringLiteral("QUORINtools-empty1")), 1);
        QCOMPARE(left, QStringList());
        for (const std::unique_ptr<QProcess> &process : runs) {
            if (process->state() != QProcess::NotRunning) {
                ::kill(pid_t(process->processId()), SIGKILL);
                QVERIFY(process->waitForFinished(kRunCap));
            }
        }
    }

    // The README's daily check whose private temporary folder is exchanged, while it
    // measures, for a link to a folder of the person's: the run ends as before, and the
    // person's folder keeps every file and folder it held. The run emptied the link's
    // target by its path at the end.
    void runsFolderExchangedForALink()
    {
        QTemporaryDir temporary;
        QTemporaryDir person;
        QTemporaryDir elsewhere;
        QTemporaryDir reports;
        QVERIFY(temporary.isValid() && person.isValid() && elsewhere.isValid() && reports.isValid());
        const QString tmp = temporary.path();
        QVERIFY(QDir(person.path()).mkpath(QStringLiteral("Photos/2024")));
        QMap<QString, QByteArray> personsFiles{{QStringLiteral("/notes.txt"), "notes"},
                                               {QStringLiteral("/Photos/list.csv"), "a;b\n"},
                                               {QStringLiteral("/Photos/2024/print.tif"), QByteArray(5000, '\x7f')}};
        for (auto it = personsFiles.cbegin(); it != personsFiles.cend(); ++it) {
            QFile out(person.path() + it.key());
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(it.value()) == it.value().size());
        }
        const QStringList arguments{QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                                    QStringLiteral("--measure"), QStringLiteral("--chart"),
                                    root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                                    QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
                                    root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                                    QStringLiteral("--reportname"), QStringLiteral("exchanged"), QStringLiteral("--reportlocation"),
                                    reports.path()};
        // The person takes a while over each patch, so the run is still measuring once
        // its folder is seen.
        QProcessEnvironment env = environment({QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"),
                                               QStringLiteral("QS_SIM_PACE_MS=200")});
        env.insert(QStringLiteral("TMPDIR"), tmp);
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QS_PROGRAM), arguments);
        QVERIFY(process.waitForStarted(kRunCap));
        const auto runFolder = [&tmp] {
            return QDir(tmp).entryList({QStringLiteral("QUORINtools-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).value(0);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!runFolder().isEmpty() || process.state() == QProcess::NotRunning, kRunCap);
        QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
        const QString name = tmp + QLatin1Char('/') + runFolder();
        QVERIFY(QDir().rename(name, elsewhere.filePath(QStringLiteral("moved"))));
        QVERIFY(QFile::link(person.path(), name));
        QVERIFY(process.waitForFinished(kRunCap));
        const QByteArray err = process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, err.constData());
        for (auto it = personsFiles.cbegin(); it != personsFiles.cend(); ++it) {
            QFile in(person.path() + it.key());
            QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable(it.key()));
            QCOMPARE(in.readAll(), it.value());
        }
        QVERIFY(QFileInfo(name).isSymLink());
    }

    // A person's backups beside each preference file survive a start, in the window
    // and unattended, whatever their names, and so does an earlier version's copy of
    // the settings in the temporary folder; what a save cut off while it wrote the
    // settings or the working-folder note left beside them goes. Every start took the
    // backups for a killed save's leftovers (the only other copy of the printer list).
    // Rows: how the program is started.
    void backupsOfTheSettingsSurviveAStart_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("unattended") << false;
        QTest::newRow("window") << true;
    }
    void backupsOfTheSettingsSurviveAStart()
    {
        QFETCH(bool, window);
        const QString prefs = root + QStringLiteral("/System/Preferences");
        const QStringList before = KilledWrite::entries(prefs);
        QMap<QString, QByteArray> backups;
        for (const QString &file : {QStringLiteral("QUORINtools.bin"), QStringLiteral("QUORINtools_wf.bin"),
                                    QStringLiteral("QUORINtools_lang.bin")}) {
            for (const QString &ending : {QStringLiteral(".bak"), QStringLiteral(".old"), QStringLiteral(".orig"),
                                          QStringLiteral(".backup"), QStringLiteral(".1"), QStringLiteral(".20241218")})
                backups.insert(file + ending, "[Communication_1]\nPassword=" + (file + ending).toUtf8() + '\n');
        }
        const auto removeBackups = qScopeGuard([&]() {
            for (auto it = backups.cbegin(); it != backups.cend(); ++it)
                QFile::remove(prefs + QLatin1Char('/') + it.key());
        });
        for (auto it = backups.cbegin(); it != backups.cend(); ++it) {
            QFile out(prefs + QLatin1Char('/') + it.key());
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(it.value()) == it.value().size());
        }
        QStringList cutOff;
        for (const QString &file : {QStringLiteral("QUORINtools.bin"), QStringLiteral("QUORINtools_wf.bin")}) {
            cutOff << KilledWrite::leftover(prefs, file);
            QVERIFY2(!cutOff.last().isEmpty(), qPrintable(file));
        }
        const auto leftoversGone = [&] {
            for (const QString &name : qAsConst(cutOff)) {
                if (QFileInfo::exists(prefs + QLatin1Char('/') + name))
                    return false;
            }
            return true;
        };
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        // An earlier version's private copy of the settings, in a folder without a lock
        // named as any program's temporary folder of this name may be.
        const QString earlier = temporary.filePath(QStringLiteral("QUORINtools-Ab12Cd"));
        QVERIFY(QDir().mkdir(earlier));
        QVERIFY(QFile::setPermissions(earlier, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        for (const QString &name : {QStringLiteral("settings.ini"), QStringLiteral("probe")}) {
            QFile out(earlier + QLatin1Char('/') + name);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write("[Communication_1]\nPassword=s3cret\n") > 0);
        }
        if (window) {
            QProcessEnvironment env = environment({QStringLiteral("QT_QPA_PLATFORM=offscreen")});
            env.insert(QStringLiteral("TMPDIR"), temporary.path());
            QProcess process;
            process.setProcessEnvironment(env);
            process.start(QStringLiteral(QS_PROGRAM), QStringList());
            QVERIFY(process.waitForStarted(kRunCap));
            QTRY_VERIFY_WITH_TIMEOUT(leftoversGone() || process.state() == QProcess::NotRunning, kRunCap);
            QVERIFY2(process.state() == QProcess::Running, process.readAllStandardError().constData());
            // Ended as a person quits it, with its settings saved.
            QCOMPARE(::kill(pid_t(process.processId()), SIGTERM), 0);
            QVERIFY(process.waitForFinished(kRunCap));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit, process.readAllStandardError().constData());
        } else {
            const Outcome next = run({QStringLiteral("--cli")}, {QStringLiteral("TMPDIR=") + temporary.path()});
            QVERIFY2(next.finished && next.exitCode == 0, next.err.constData());
        }
        QVERIFY(leftoversGone());
        QStringList expected = before + backups.keys();
        expected.sort();
        QCOMPARE(KilledWrite::entries(prefs), expected);
        for (auto it = backups.cbegin(); it != backups.cend(); ++it) {
            QFile in(prefs + QLatin1Char('/') + it.key());
            QVERIFY(in.open(QIODevice::ReadOnly));
            QCOMPARE(in.readAll(), it.value());
        }
        QCOMPARE(KilledWrite::entries(earlier), (QStringList{QStringLiteral("probe"), QStringLiteral("settings.ini")}));
    }

    // The README's daily check in a working folder the person chose, with the temporary
    // folder a regular file, read-only or full: the settings read whole and the run
    // measures into that folder. Under a file-size limit below the settings' size they
    // cannot be saved: the run says why and ends before it measures, and the settings
    // file stays byte for byte. Before, the settings read as empty: the run measured into
    // the data root and ended with 0. Rows: the temporary folder, the file-size limit and
    // the status.
    void settingsWhateverTheTemporaryFolder_data()
    {
        QTest::addColumn<QString>("temporary");
        QTest::addColumn<qint64>("sizeLimit");
        QTest::addColumn<int>("status");
        QTest::newRow("TMPDIR a regular file") << "file" << qint64(0) << 0;
        QTest::newRow("TMPDIR read-only") << "read-only" << qint64(0) << 0;
        QTest::newRow("TMPDIR full") << "full" << qint64(0) << 0;
        QTest::newRow("file-size limit below the settings' size") << "folder" << qint64(30000) << -5;
    }
    void settingsWhateverTheTemporaryFolder()
    {
        QFETCH(QString, temporary);
        QFETCH(qint64, sizeLimit);
        QFETCH(int, status);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString work = home.path() + QStringLiteral("/working-") + tag;
        QDir(work).removeRecursively();
        // The person's working folder: the layout of the data root, and settings of its
        // own that name it (with something large in them, such as a window's geometry).
        QProcess copy;
        copy.start(QStringLiteral("cp"), {QStringLiteral("-r"), root, work});
        QVERIFY(copy.waitForFinished() && copy.exitCode() == 0);
        const QString preferences = work + QStringLiteral("/System/Preferences");
        for (const QString &name : QDir(preferences).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QFile::remove(preferences + QLatin1Char('/') + name));
        const QString measureFolder = QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge");
        for (const QString &qn2 : filesNamed(work + measureFolder, QStringLiteral(".qn2")))
            QVERIFY(QFile::remove(qn2));
        const QString settingsFile = preferences + QStringLiteral("/QUORINtools.bin");
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("UserDataPath"), work);
            settings.setValue(QStringLiteral("VisualizeWindowPosition"), QByteArray(40000, '\x01'));
        }
        QFile written(settingsFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray settingsBefore = written.readAll();
        written.close();
        QVERIFY(settingsBefore.size() > sizeLimit);
        // The note below the data root that the working folder is that one, kept for the
        // tests after this one as it was.
        const QString rootPreferences = root + QStringLiteral("/System/Preferences");
        QMap<QString, QByteArray> kept;
        for (const QString &name : QDir(rootPreferences).entryList(QDir::Files)) {
            QFile file(rootPreferences + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::ReadOnly));
            kept.insert(name, file.readAll());
        }
        const auto restore = qScopeGuard([&]() {
            for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
                QFile file(rootPreferences + QLatin1Char('/') + it.key());
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    file.write(it.value());
            }
        });
        {
            QSettings mirror(rootPreferences + QStringLiteral("/QUORINtools_wf.bin"), QSettings::IniFormat);
            mirror.setValue(QStringLiteral("UserDataPath"), work);
        }
        const QStringList rootMeasurements = filesNamed(root + measureFolder, QStringLiteral(".qn2"));

        // The temporary folder as the row names it; a tmpfs is mounted in the test's own folder.
        const QString tmp = home.path() + QStringLiteral("/tmp-") + tag;
        QByteArray mounted;
        const auto unmount = qScopeGuard([&]() {
            if (!mounted.isEmpty())
                ::umount2(mounted.constData(), MNT_DETACH);
        });
        if (temporary == QLatin1String("file")) {
            QFile file(tmp);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("no folder") > 0);
        } else {
            QVERIFY(QDir().mkpath(tmp));
            if (temporary != QLatin1String("folder")) {
                const bool readOnly = temporary == QLatin1String("read-only");
                if (::mount("tmpfs", QFile::encodeName(tmp).constData(), "tmpfs", readOnly ? MS_RDONLY : 0,
                            readOnly ? "size=64k" : "size=16k")
                    != 0)
                    QSKIP("no tmpfs can be mounted here");
                mounted = QFile::encodeName(tmp);
                if (!readOnly) {
                    QFile filler(tmp + QStringLiteral("/filler"));
                    QVERIFY(filler.open(QIODevice::WriteOnly));
                    const QByteArray block(4096, 'f');
                    while (filler.write(block) == block.size() && filler.flush()) {
                    }
                }
            }
        }

        const QStringList arguments{
            QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
            QStringLiteral("--measure"), QStringLiteral("--chart"),
            QStringLiteral("$WorkingFolder") + measureFolder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx"),
            QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
            QStringLiteral("$WorkingFolder/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
            QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"),
            work + QStringLiteral("/reports")};
        const Outcome outcome = run(arguments, {QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"), QStringLiteral("TMPDIR=") + tmp},
                                    sizeLimit);
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(outcome.exitCode == (status + 256) % 256, qPrintable(err));
        QCOMPARE(outcome.out, QStringLiteral("Error %1\nExiting\n").arg(status).toUtf8());
        QCOMPARE(filesNamed(root + measureFolder, QStringLiteral(".qn2")), rootMeasurements);
        const QStringList measured = filesNamed(work + measureFolder, QStringLiteral(".qn2"));
        if (status == 0) {
            QCOMPARE(measured.size(), 1);
            QVERIFY(QFileInfo::exists(work + QStringLiteral("/reports/today.pdf")));
        } else {
            QVERIFY2(measured.isEmpty(), "the run measured before it ended");
            QVERIFY2(err.contains(QStringLiteral("The settings cannot be saved")) && err.contains(QStringLiteral("File too large")),
                     qPrintable(err));
            QVERIFY(written.open(QIODevice::ReadOnly));
            QCOMPARE(written.readAll(), settingsBefore);
        }
        // Nothing private of the run is left beside the settings.
        QCOMPARE(QDir(preferences).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).filter(QStringLiteral("private")),
                 QStringList());
    }

    // Another program in the middle of saving the settings, stopped there (its hold on
    // the settings' own folder never let go): the run waits a few seconds, says that the
    // settings cannot be saved and why, and ends before it measures; the settings file
    // stays byte for byte. Before, the run saved beside the hold after five seconds, the
    // two programs dropping each other's keys, and went on as if it had saved. Both the
    // sentence and its reason are in the run's language.
    void settingsHeldByAnotherProgram_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("held");
        QTest::newRow("en") << "en_US.UTF-8" << "The settings cannot be saved" << "held by another program";
        QTest::newRow("de") << "de_DE.UTF-8" << "Die Einstellungen können nicht gespeichert werden"
                            << "von einem anderen Programm gehalten";
        QTest::newRow("ja") << "ja_JP.UTF-8" << "設定を保存できません" << "別のプログラムが保持";
    }
    void settingsHeldByAnotherProgram()
    {
        QFETCH(QString, locale);
        QFETCH(QString, said);
        QFETCH(QString, held);
        const QString preferences = root + QStringLiteral("/System/Preferences");
        const QString settingsFile = preferences + QStringLiteral("/QUORINtools.bin");
        QFile written(settingsFile);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray settingsBefore = written.readAll();
        written.close();
        const QString own = preferences + QStringLiteral("/.QUORINtools-private-%1").arg(::geteuid());
        QVERIFY(QDir().mkdir(own));
        const int holder = ::open(QFile::encodeName(own).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const auto letGo = qScopeGuard([&]() {
            if (holder >= 0)
                ::close(holder);
            QDir().rmdir(own);
        });
        QVERIFY(holder >= 0);
        QCOMPARE(::flock(holder, LOCK_EX | LOCK_NB), 0);
        const QString measureFolder = root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge");
        const QStringList measurements = filesNamed(measureFolder, QStringLiteral(".qn2"));

        const Outcome outcome = run({QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                                     QStringLiteral("--measure"), QStringLiteral("--chart"),
                                     measureFolder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx"),
                                     QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
                                     root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                                     QStringLiteral("--reportname"), QStringLiteral("held"), QStringLiteral("--reportlocation"),
                                     rowFolder(QStringLiteral("held"))},
                                    {QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"), QStringLiteral("LANG=") + locale,
                                     QStringLiteral("LC_ALL=") + locale, QStringLiteral("LANGUAGE=")});
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(outcome.exitCode == 256 - 5, qPrintable(err));
        QCOMPARE(outcome.out, QByteArray("Error -5\nExiting\n"));
        QVERIFY2(err.contains(said) && err.contains(held), qPrintable(err));
        if (!locale.startsWith(QLatin1String("en")))
            QVERIFY2(!err.contains(QStringLiteral("held by another program")), qPrintable(err));
        QCOMPARE(filesNamed(measureFolder, QStringLiteral(".qn2")), measurements);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), settingsBefore);
    }

    // The measurement's name taken while the chart is measured (here by a FIFO, past the
    // check before measuring): the chart is kept whole under its next free number beside
    // it, and the run ends as a failed save, naming both.
    void takenMeanwhileKeepsTheChart()
    {
        const QString folder = root + QStringLiteral("/Data/taken");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString chart = folder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx");
        QVERIFY(copyFile(
            root + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
            chart));
        const QString taken = folder + QStringLiteral("/taken.qn2");
        LimitedProcess process;
        QProcessEnvironment env = environment({QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")});
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quorin.datawindow.measure.debug=true"));
        // A second between the strips: the name is taken well before the chart is done.
        env.insert(QStringLiteral("QS_SIM_PACE_MS"), QStringLiteral("1000"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QS_PROGRAM),
                      {QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                       QStringLiteral("--measure"), QStringLiteral("--chart"), chart, QStringLiteral("--measurename"),
                       QStringLiteral("taken"), QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
                       root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                       QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"),
                       folder + QStringLiteral("/reports")});
        QVERIFY(process.waitForStarted(kRunCap));
        QByteArray err;
        // The first patch taken: the check lies behind, the save ahead.
        QTRY_VERIFY_WITH_TIMEOUT((err += process.readAllStandardError(), lastTakenCount(err) > 0)
                                     || process.state() == QProcess::NotRunning,
                                 kRunCap);
        QVERIFY2(process.state() == QProcess::Running, err.constData());
        QVERIFY(::mkfifo(QFile::encodeName(taken).constData(), 0600) == 0);
        QVERIFY2(process.waitForFinished(kRunCap), "the run did not end by itself");
        err += process.readAllStandardError();
        QVERIFY2(process.exitStatus() == QProcess::NormalExit, err.constData());
        QCOMPARE(process.exitCode(), 256 - 5);
        QCOMPARE(process.readAllStandardOutput(), QByteArray("Error -5\nExiting\n"));
        const QStringList kept = filesNamed(folder, QStringLiteral("_00001.qn2"));
        QCOMPARE(kept.size(), 1);
        QVERIFY2(err.contains(QStringLiteral("%1 is a FIFO").arg(taken).toUtf8()), err.constData());
        QVERIFY2(err.contains(QStringLiteral("The measurement was saved as %1 instead of %2.").arg(kept.first(), taken).toUtf8()),
                 err.constData());
        // Every patch of the chart, read back.
        CQSDataCenter store(nullptr);
        QCOMPARE(CIODataFile::attach(&store)->readPackage(kept.first()), 0);
        int patches = 0;
        for (const auto &sheet : store.chart.sheets)
            patches += sheet.patches.size();
        QVERIFY(patches > 0);
        QCOMPARE(measuredPatches(kept.first()), patches);
        QVERIFY(QFileInfo(taken).exists() && !QFileInfo(taken).isFile());
    }

    // A measurement, report, export or profile that cannot be saved where it would go,
    // a name option that names no file, and a Profiler step without what it builds from
    // are refused before the instrument reads anything: the instrument's trace shows no
    // reading. Rows: the options ("@" the row's folder, "#" the working folder; with
    // --export or --profiler the script has that step after its check), whether the
    // chart's folder takes no new file, what lies in the way ("fifo", "socket", "link" to
    // nothing or "folder", then the path), the status and what stderr names.
    void refusedBeforeMeasuring_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("odd");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        const QString longName(300, QLatin1Char('m'));
        const QStringList report{QStringLiteral("--reportname"), QStringLiteral("today"),
                                 QStringLiteral("--reportlocation"), QStringLiteral("@/reports")};
        // The report goes elsewhere: only the measurement is kept from the chart's folder.
        QTest::newRow("read-only chart folder") << QStringList{"--reportname", "today", "--reportlocation", "@-reports"}
                                                << true << QString() << -5 << "cannot be saved as @/";
        QTest::newRow("measurement name is a folder")
            << (QStringList{"--measurename", "today.qn2"} + report) << false << QString() << -5
            << "cannot be saved as @/today.qn2: a folder lies at @/today.qn2";
        QTest::newRow("measurement name too long")
            << (QStringList{"--measurename", longName} + report) << false << QString() << -5 << "more than the file system takes";
        QTest::newRow("measurement name with a slash")
            << (QStringList{"--measurename", "a/b"} + report) << false << QString() << -1 << "\"a/b\" holds a folder separator";
        QTest::newRow("measurement name dot")
            << (QStringList{"--measurename", "."} + report) << false << QString() << -1 << "\".\" names a folder, not a file";
        QTest::newRow("measurement name empty")
            << (QStringList{"--measurename", ""} + report) << false << QString() << -1 << "--measurename is given without a value";
        QTest::newRow("report name empty") << QStringList{"--reportname", "", "--reportlocation", "@/reports"} << false
                                           << QString() << -1 << "--reportname is given without a value";
        QTest::newRow("report folder too long")
            << QStringList{"--reportname", "today", "--reportlocation", "@/" + longName} << false << QString() << -5
            << "more than the file system takes";
        // What the save refuses at the measurement's name, the check refuses.
        const QStringList piped = QStringList{"--measurename", "piped"} + report;
        QTest::newRow("measurement name is a FIFO") << piped << false << "fifo @/piped.qn2" << -5
                                                    << "cannot be saved as @/piped.qn2: @/piped.qn2 is a FIFO";
        QTest::newRow("measurement name is a socket") << piped << false << "socket @/piped.qn2" << -5
                                                      << "cannot be saved as @/piped.qn2: @/piped.qn2 is a socket";
        QTest::newRow("measurement name is a link to nothing")
            << piped << false << "link @/piped.qn2" << -5
            << "cannot be saved as @/piped.qn2: @/piped.qn2 is a link to @/gone/nowhere.qn2, whose folder does not exist";
        // The export and the profile are judged by the same rule, file by file.
        const QStringList exporting = QStringList{"--export", "--exportsetting", "DataExport - Colormanagement M1.es",
                                                  "--exportname", "out", "--exportlocation", "@/exports"}
                                      + report;
        QTest::newRow("export name is a FIFO") << exporting << false << "fifo @/exports/out.txt" << -5
                                               << "The export out cannot be written to @/exports. @/exports/out.txt is a FIFO";
        QTest::newRow("export name is a folder") << exporting << false << "folder @/exports/out.txt" << -5
                                                 << "The export out cannot be written to @/exports. a folder lies at";
        const QString setting = QStringLiteral("#/System/Templates/Profiler/ProfilerSettings/Printer CMYK.pso");
        const QString data = QStringLiteral("/usr/share/color/icc/FOGRA39L.ti3");
        const auto profiling = [&](const QStringList &given) { return QStringList{"--profiler"} + given + report; };
        const QStringList place{"--profilename", "press.icc", "--profilelocation", "@/profiles"};
        QTest::newRow("profile name is a FIFO")
            << profiling(QStringList{"--profilesetting", setting, "--profiledata", data} + place) << false
            << "fifo @/profiles/press.icc" << -5 << "@/profiles/press.icc is a FIFO";
        QTest::newRow("profile name is a folder")
            << profiling(QStringList{"--profilesetting", setting, "--profiledata", data} + place) << false
            << "folder @/profiles/press.icc" << -5 << "a folder lies at @/profiles/press.icc";
        QTest::newRow("profile name too long")
            << profiling(QStringList{"--profilesetting", setting, "--profiledata", data, "--profilename",
                                     longName + ".icc", "--profilelocation", "@/profiles"})
            << false << QString() << -5 << "more than the file system takes";
        // What the Profiler step builds from.
        QTest::newRow("no profiler setting") << profiling(QStringList{"--profiledata", data} + place) << false << QString()
                                             << -3 << "The workflow names no profiler setting";
        QTest::newRow("broken profiler setting")
            << profiling(QStringList{"--profilesetting", "@/broken.ps", "--profiledata", data} + place) << false
            << QString() << -3 << "@/broken.ps is not a profiler setting (--profilesetting).";
        QTest::newRow("no profile data") << profiling(QStringList{"--profilesetting", setting} + place) << false
                                         << QString() << -5 << "The workflow names no measurement data to build from";
        QTest::newRow("missing profile data")
            << profiling(QStringList{"--profilesetting", setting, "--profiledata", "@/none.ti3"} + place) << false
            << QString() << -5 << "The measurement data @/none.ti3 does not exist (--profiledata).";
    }

    void refusedBeforeMeasuring()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, readOnly);
        QFETCH(QString, odd);
        QFETCH(int, status);
        QFETCH(QString, reason);

        const QString folder =
            root + QStringLiteral("/Data/refused/")
            + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        const QString chart = folder + QStringLiteral("/MediaWedge_QUORIN-3_A4.cdx");
        QVERIFY(copyFile(
            root
                + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
            chart));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/today.qn2")));
        // A setting whose header names no program.
        {
            QFile broken(folder + QStringLiteral("/broken.ps"));
            QVERIFY(broken.open(QIODevice::WriteOnly));
            QVERIFY(broken.write("<?xml version=\"1.0\"?>\n<Data><Header/></Data>\n") > 0);
        }
        if (!odd.isEmpty()) {
            const QString kind = odd.section(QLatin1Char(' '), 0, 0);
            const QString path = odd.section(QLatin1Char(' '), 1).replace(QLatin1Char('@'), folder);
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            const QByteArray local = QFile::encodeName(path);
            if (kind == QLatin1String("fifo")) {
                QVERIFY(::mkfifo(local.constData(), 0600) == 0);
            } else if (kind == QLatin1String("socket")) {
                // Bound by its name within its folder: a socket's whole path may be no
                // longer than about a hundred bytes.
                const QString here = QDir::currentPath();
                QVERIFY(QDir::setCurrent(QFileInfo(path).absolutePath()));
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
                qstrncpy(address.sun_path, name.constData(), sizeof address.sun_path);
                const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
                if (fd >= 0)
                    ::close(fd);
                QVERIFY(QDir::setCurrent(here));
                QVERIFY(bound);
            } else if (kind == QLatin1String("link")) {
                QVERIFY(QFile::link(QStringLiteral("gone/nowhere.qn2"), path));
            } else {
                QVERIFY(QDir().mkpath(path));
            }
        }
        ReadOnlyFolder locked;
        if (readOnly && !locked.lock(folder))
            QSKIP("this file system keeps no folder from taking new files");

        const QString script = options.contains(QStringLiteral("--export"))     ? QStringLiteral("DailyExport")
                               : options.contains(QStringLiteral("--profiler")) ? QStringLiteral("DailyProfile")
                                                                                : QStringLiteral("Daily");
        QStringList arguments{
            QStringLiteral("--cli"),
            QStringLiteral("--workflow"),
            QStringLiteral("Command/Workflow/%1.ws").arg(script),
            QStringLiteral("--measure"),
            QStringLiteral("--chart"),
            chart,
            QStringLiteral("--analyze"),
            QStringLiteral("--analyzesetting"),
            root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as")};
        for (const QString &option : qAsConst(options))
            arguments << QString(option).replace(QLatin1Char('@'), folder).replace(QLatin1Char('#'), root);
        const Outcome outcome = run(arguments, {QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1"),
                                                QStringLiteral("QT_LOGGING_RULES=qs.instruments.quorin3.debug=true")});
        locked.unlock();
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        QCOMPARE(outcome.exitCode, (status + 256) % 256);
        QCOMPARE(outcome.out, QStringLiteral("Error %1\nExiting\n").arg(status).toUtf8());
        const QString err = QString::fromUtf8(outcome.err);
        QVERIFY2(err.contains(QString(reason).replace(QLatin1Char('@'), folder)), qPrintable(err));
        QVERIFY2(!err.contains(QStringLiteral("eEventCode_MeasureComplete")),
                 "the instrument measured before the refusal");
        // Nothing of the run names an empty value ("to ." or "as :").
        QVERIFY2(!err.contains(QStringLiteral("  ")) && !err.contains(QStringLiteral(" .\n")), qPrintable(err));
    }

    // An unattended export names its instrument as the window's export does: model and
    // serial number.
    void unattendedExportNamesSerial()
    {
        const QString out = home.path() + QStringLiteral("/serialexport");
        QDir(out).removeRecursively();
        const Outcome outcome =
            run({QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/DailyExport.ws"),
                 QStringLiteral("--measure"), QStringLiteral("--chart"),
                 root + QStringLiteral("/Data/Tool/Measure/IT8.7-4 and Media Wedge/MediaWedge_QUORIN-3_A4.cdx"),
                 QStringLiteral("--analyze"), QStringLiteral("--analyzesetting"),
                 root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                 QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"), out,
                 QStringLiteral("--export"), QStringLiteral("--exportsetting"), QStringLiteral("DataExport - Colormanagement M1.es"),
                 QStringLiteral("--exportname"), QStringLiteral("serial"), QStringLiteral("--exportlocation"), out},
                {QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")});
        QVERIFY2(outcome.finished && outcome.exitCode == 0, outcome.err.constData());
        QFile exported(out + QStringLiteral("/serial.txt"));
        QVERIFY2(exported.open(QIODevice::ReadOnly), qPrintable(QDir(out).entryList().join(QLatin1Char(' '))));
        const QByteArray text = exported.readAll();
        QVERIFY2(text.contains("INSTRUMENTATION\t\"VELDMARK, INC. QUORIN-3, Serial No. 3100001\""), text.left(300).constData());
    }

    // Rows: the instruments, the fault, the chart, what the run says on stderr, the strips
    // measured whole before the failed reading and the values the failed reading still
    // gave (the TZ-4 hands on the patches of a strip it could read); for the chart
    // reader, which reads a sheet at once, the patches it read before it failed.
    void failedReadingKeepsTheStrips_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("strips");
        QTest::addColumn<bool>("failedStripGiven");
        QTest::addColumn<int>("patches");

        const QStringList quorin3{QStringLiteral("QS_SIMULATED_INSTRUMENTS=quorin3=1")};
        const QStringList tz4{QStringLiteral("QS_SIMULATED_INSTRUMENTS=tz4=1"),
                              QStringLiteral("QS_SIM_TZ4_CALIBRATION=done")};
        const QString wedge = QStringLiteral("MediaWedge_QUORIN-3_A4.cdx");
        QTest::newRow("QUORIN-3 after two strips") << (quorin3 + QStringList{"QS_SIM_FAULT=readfail:2"}) << wedge
                                                   << "reports: Measurement failed" << 2 << false << -1;
        QTest::newRow("QUORIN-3 after four strips") << (quorin3 + QStringList{"QS_SIM_FAULT=readfail:4"}) << wedge
                                                    << "reports: Measurement failed" << 4 << false << -1;
        QTest::newRow("TZ-4 after two strips") << (tz4 + QStringList{"QS_SIM_FAULT=readfail:2"}) << wedge
                                               << "reports: Error occurred in TZ4SDK" << 2 << true << -1;
        QTest::newRow("chart reader mid-sheet")
            << QStringList{"QS_SIMULATED_INSTRUMENTS=tz6=1", "QS_SIM_FAULT=readfail:800"}
            << QStringLiteral("IT8.7-4_QUORIN-6_A4.cdx") << "the unattended run ends" << 0 << false << 800;
    }

    // An instrument's reading fails in an unattended run: the run ends with its status
    // and reason, and what was measured before is saved, as after a pulled cable.
    void failedReadingKeepsTheStrips()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, chart);
        QFETCH(QString, reason);
        QFETCH(int, strips);
        QFETCH(bool, failedStripGiven);
        QFETCH(int, patches);

        const QString folder = rowFolder(QStringLiteral("readfail"));
        QVERIFY(!folder.isEmpty());
        const QString chartCopy = folder + QLatin1Char('/') + chart;
        QVERIFY(copyFile(root + QStringLiteral("/System/Templates/Measure/Charts/IT8.7-4 and Media Wedge/") + chart,
                         chartCopy));
        const Outcome outcome =
            run({QStringLiteral("--cli"), QStringLiteral("--workflow"), QStringLiteral("Command/Workflow/Daily.ws"),
                 QStringLiteral("--measure"), QStringLiteral("--chart"), chartCopy, QStringLiteral("--analyze"),
                 QStringLiteral("--analyzesetting"),
                 root + QStringLiteral("/System/Templates/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"),
                 QStringLiteral("--reportname"), QStringLiteral("today"), QStringLiteral("--reportlocation"),
                 folder + QStringLiteral("/reports")},
                settings);
        QVERIFY2(outcome.finished && !outcome.crashed, outcome.err.constData());
        QVERIFY2(outcome.exitCode == 255, qPrintable(QStringLiteral("exit %1: ").arg(outcome.exitCode) + outcome.err));
        QCOMPARE(outcome.out, QByteArray("Error -1\nExiting\n"));
        QVERIFY2(QString::fromUtf8(outcome.err).contains(reason), outcome.err.constData());

        const QStringList saved = filesNamed(folder, QStringLiteral(".qn2"));
        QCOMPARE(saved.size(), 1);
        const ReadBack back = readBack(saved.first());
        QVERIFY(back.read);
        if (patches >= 0) {
            QCOMPARE(back.measured, patches);
            return;
        }
        // The package holds the strips, row by row as the chart lays them out.
        const int rows = back.firstSheetRows.count(QLatin1Char(' ')) + 1;
        QStringList expected;
        for (int row = 0; row < rows; ++row)
            expected << QString::number(row < strips                        ? back.columns
                                        : row == strips && failedStripGiven ? back.columns - 1
                                                                            : 0);
        QCOMPARE(back.firstSheetRows, expected.join(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(TestUnattendedEnds)
#include "tst_unattendedends.moc"
