/*
 * Runs document writers against places where saving has to fail, and checks that each one reports
 * the failure and leaves what was there untouched. Writers come in as table rows of a file name
 * and a callable that returns true on success; a test fetches a row, builds a fresh model in a
 * temporary folder and hands both model and path to the callable. Failure comes from a lowered
 * file size limit or from a FIFO or socket at the target. That limit holds for the whole process,
 * so it is kept to a narrow scope around the write.
 */
#include "appengine/cqssettings.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "core/qspaths.h"
#include "exchange/exportoptions.h"
#include "platform/files/savefile.h"
#include "platform/profiler/vkpiccwriter.h"
#include "platform/profiler/vkprofiler.h"
#include "../../../datawindow/support/proofchart.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <functional>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Writer = std::function<bool(CModel &, const QString &)>;

// A file that cannot be opened yields a marker text, so a missing target fails the comparison with
// the old content and cannot pass for an empty file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Builds one sheet of six patches in two rows of three: patch 4 lands in row 1, column 1, with
// every raw value near 0.6. The counts are set by hand and have to follow the loop bound if it
// changes.
MeasurementDefinition proofMeasurement()
{
    MeasurementDefinition m;
    m.deviceType = 1;
    m.sheetCount = 1;
    MeasurementSheet sheet;
    for (int i = 0; i < 6; ++i) {
        MeasuredPatch patch;
        patch.index = i;
        patch.row = i / 3;
        patch.column = i % 3;
        patch.raw.fill(0.2f + 0.1f * i);
        sheet.patches.append(patch);
    }
    sheet.patchCount = 6;
    sheet.measuredCount = 6;
    m.measuredCount = 6;
    m.sheets.append(sheet);
    return m;
}

// One set of options serves all the export rows, so those rows differ only in format and file
// name.
ExportOptions exportOptions()
{
    ExportOptions options;
    options.colorimetricOn = 1;
    options.labOn = 1;
    options.illuminant = 20;
    options.deviceValuesOn = 1;
    return options;
}

// The format is captured by value because the returned writer outlives this call inside the test
// table. The measurement and chart are read from the model only when the writer runs, and the data
// center's 0 for success becomes true.
Writer exportAs(int type)
{
    return [type](CModel &model, const QString &path) {
        CQSDataCenter *dc = model.dataCenter;
        return dc->saveMeasurementData(path, type, QStringLiteral("2024/05/02 14:03:11"), exportOptions(), {1},
                                       dc->measurement, dc->chart)
            == 0;
    };
}

// The file size limit stands in for a full disk: past it a write fails (SIGXFSZ
// ignored, so the process goes on as it does on a full disk).
class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old);
        // The signal is ignored before the limit drops, since its default action ends the process.
        // Ignored, it lets the write return EFBIG instead.
        handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = old;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without privileges.
        limited.rlim_cur = rlim_t(bytes);
        set = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the constructor in reverse: the limit goes up first, so the signal's old handling
    // never returns while the small limit still holds.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, handler);
    }
    // False when the system refused the limit. Tests check it first, because without the limit the
    // write would simply succeed.
    bool set = false;

private:
    rlimit old{};
    void (*handler)(int) = SIG_DFL;
};

} // namespace

// Lets the callable travel through a test column and QFETCH. The macro has to stand at global
// scope, which is why the unnamed namespace is closed before it and reopened after.
Q_DECLARE_METATYPE(Writer)

namespace {

// A model whose working folder is a fresh temporary one, holding a small measured chart
// for the writers to write.
struct Desk
{
    // The model is given this list's address, so the list is declared first: it is built before
    // the model and destroyed after it.
    QStringList args;
    CModel model{&args};
    QTemporaryDir dir;
    Desk()
    {
        CQSDataCenter *dc = model.dataCenter;
        dc->userDataFolder = dir.path();
        dc->workingFolder = dir.path();
        dc->chart = ProofChart::chart();
        dc->measurement = proofMeasurement();
    }
};

// Every writer of the suite, each row naming the file it writes.
void addWriters()
{
    // Columns come before any row. A caller may append rows of its own afterwards, as long as they
    // carry the same two values, name and writer.
    QTest::addColumn<QString>("name");
    QTest::addColumn<Writer>("writer");
    QTest::newRow("save helper") << QStringLiteral("plain.txt") << Writer([](CModel &, const QString &path) {
        return SaveFile::write(path, QByteArray(3000, 'x'));
    });
    QTest::newRow("package .qn2") << QStringLiteral("Proof_00002.qn2") << Writer([](CModel &model, const QString &path) {
        return model.dataCenter->saveMeasurementFile(path, true) == 0;
    });
    QTest::newRow("measurement .mdl") << QStringLiteral("Proof_00002.mdl") << Writer([](CModel &model, const QString &path) {
        return model.dataCenter->saveMeasurementFile(path, false) == 0;
    });
    QTest::newRow("chart .xml") << QStringLiteral("Proof.xml") << Writer([](CModel &model, const QString &path) {
        return model.dataCenter->writeChartDefinition(path, ProofChart::chart()) == 0;
    });
    QTest::newRow("chart .cdx") << QStringLiteral("Proof.cdx") << Writer([](CModel &model, const QString &path) {
        return model.dataCenter->writeChartDefinition(path, ProofChart::chart()) == 0;
    });
    QTest::newRow("tab text") << QStringLiteral("m.txt") << exportAs(SaveTextTab);
    QTest::newRow("comma text computed") << QStringLiteral("m.csv") << exportAs(SaveTextCommaComputed);
    QTest::newRow("CGATS.17") << QStringLiteral("m.cgats") << exportAs(SaveCgats17Computed);
    QTest::newRow("classic CGATS") << QStringLiteral("m.it8") << exportAs(SaveClassicCgats);
    QTest::newRow("CGATS XML") << QStringLiteral("m.xml") << exportAs(SaveCgatsXmlComputed);
    QTest::newRow("CxF3") << QStringLiteral("m.cxf") << exportAs(SaveCxf3);
    QTest::newRow("enciphered XML") << QStringLiteral("e.xml") << Writer([](CModel &, const QString &path) {
        return MaybeEncryptedFile::saveEnciphered(QStringLiteral("<Data><Item>1</Item></Data>"), path);
    });
    QTest::newRow("ICC profile") << QStringLiteral("p.icc") << Writer([](CModel &, const QString &path) {
        return VkpIccWriter::writeFile(std::vector<unsigned char>(2000, 7), path.toStdString()) == vkpOk;
    });
    // The result is kept before the handles are freed, so both are released whether or not the
    // save worked.
    QTest::newRow("profiler setting") << QStringLiteral("s.txt") << Writer([](CModel &, const QString &path) {
        vkpParameters parameters = vkpCreateParameters();
        vkpText file = vkpCreateText();
        vkpSetParameter(parameters, "InkTotal", "300");
        vkpSetText(file, path.toUtf8().constData());
        const int result = vkpSaveParameters(parameters, file);
        vkpFreeText(file);
        vkpFreeParameters(parameters);
        return result == vkpOk;
    });
}

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode goes on first, so that any location taken from QStandardPaths after it is a
        // test one by the time the folder is removed.
        QStandardPaths::setTestModeEnabled(true);
        QDir(dataRootPath()).removeRecursively();
    }

    // Every writer, its document small enough to lie whole in Qt's write buffer until the
    // final flush, on a disk that has room for all but its last byte: the writer says it
    // failed, the old file stays byte for byte and no temporary is left beside it.
    void lastByteFailureKeepsTheOldFile_data()
    {
        addWriters();
        // This writer also needs the folder two levels above the file: for dir/out/QUORINtools.bin
        // the first absolutePath gives dir/out and the second gives dir. The content is 14 + 1500
        // + 1 = 1515 bytes.
        QTest::newRow("preference file") << QStringLiteral("QUORINtools.bin") << Writer([](CModel &, const QString &path) {
            const QString folder = QFileInfo(QFileInfo(path).absolutePath()).absolutePath();
            return writePreferenceFile(path, folder, QByteArray("[General]\nKey=") + QByteArray(1500, 'v') + '\n');
        });
    }
    void lastByteFailureKeepsTheOldFile()
    {
        QFETCH(QString, name);
        QFETCH(Writer, writer);
        Desk desk;
        CModel &model = desk.model;
        const QTemporaryDir &dir = desk.dir;
        const QString folder = dir.path() + QStringLiteral("/out");
        QVERIFY(QDir().mkpath(folder));

        // What the writer writes when there is room.
        const QString probe = folder + QStringLiteral("/probe");
        // The writer first runs without a limit to learn its size, which relies on the second run
        // producing the same length. For the save helper that is 3000 bytes, so the limit below
        // becomes 2999.
        QVERIFY(writer(model, probe));
        const qint64 size = QFileInfo(probe).size();
        QVERIFY2(size > 1 && size < 16384, qPrintable(QString::number(size)));

        const QString target = folder + QLatin1Char('/') + name;
        const QByteArray old("the good file\n");
        {
            // The inner scope closes the file, so the old content is on disk before the limit
            // applies.
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        bool written = true;
        {
            // The scope ends the limit before the checks, so the test's own output is not held to
            // it. A QVERIFY that fails in here returns early, and the destructor still restores
            // the limit.
            FileSizeLimit full(size - 1);
            QVERIFY(full.set);
            written = writer(model, target);
        }
        QVERIFY(!written);
        QCOMPARE(readAll(target), old);
        // Hidden and system entries are listed too, so a leftover temporary would show up next to
        // the two expected names.
        QStringList expected{QStringLiteral("probe"), name};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), expected);
    }

    // A write the disk cuts short says why, as the system says it, whichever byte it
    // fails at: Qt takes a write cut short for no error, and such a failure said
    // "Unknown error". Written by the save helper and through a stream that the helper
    // commits (as the report and the exports write), small enough to wait in Qt's
    // buffer for the final flush and larger than that buffer.
    void failedWriteSaysWhy_data()
    {
        QTest::addColumn<bool>("stream");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room");
        // Four cases for each of the two ways of writing. Room is the number of bytes that fit: 0
        // fails at once, 2999 of 3000 fails on the last byte, and 50000 of 100000 fails partway.
        for (const bool stream : {false, true}) {
            const QString how = stream ? QStringLiteral("stream") : QStringLiteral("save helper");
            QTest::newRow(qPrintable(how + QStringLiteral(", first byte"))) << stream << 3000 << 0;
            QTest::newRow(qPrintable(how + QStringLiteral(", last byte"))) << stream << 3000 << 2999;
            QTest::newRow(qPrintable(how + QStringLiteral(", middle of a large file"))) << stream << 100000 << 50000;
            QTest::newRow(qPrintable(how + QStringLiteral(", last byte of a large file"))) << stream << 100000 << 99999;
        }
    }
    void failedWriteSaysWhy()
    {
        QFETCH(bool, stream);
        QFETCH(int, size);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("file.txt"));
        const QByteArray old("the good file\n");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), qint64(old.size()));
        }
        // Newlines replace characters and are not added, so the length stays exact. The text is
        // plain ASCII, one byte per character through the stream as well, which keeps room
        // comparable with size.
        QByteArray bytes(size, 'x');
        for (int i = 0; i < size; i += 80)
            bytes[i] = '\n';
        bool written = true;
        QString why;
        {
            FileSizeLimit full(room);
            QVERIFY(full.set);
            if (stream) {
                QSaveFile file(target);
                QVERIFY(file.open(QIODevice::WriteOnly));
                QTextStream out(&file);
                out << QString::fromLatin1(bytes);
                // Hands over what the stream still holds in its own buffer, so that the commit
                // sees the whole text. The outcome is taken from the commit alone.
                out.flush();
                written = SaveFile::commit(file, &why);
            } else {
                written = SaveFile::write(target, bytes, &why);
            }
        }
        QVERIFY(!written);
        // EFBIG is what a write past the file size limit returns, so the expected text is the
        // system's own wording for it.
        QCOMPARE(why, qt_error_string(EFBIG));
        QCOMPARE(readAll(target), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("file.txt")});
    }
    // A FIFO or a socket given as the file to write (as /dev/null may be given) is
    // refused by every writer: it stays the very entry it was, nothing is written into
    // it and no regular file or temporary takes its place.
    void pipeOrSocketIsRefused_data()
    {
        addWriters();
    }
    void pipeOrSocketIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(Writer, writer);
        Desk desk;
        CModel &model = desk.model;
        const QTemporaryDir &dir = desk.dir;
        // Both kinds use the same folder in turn, so each round has to leave it empty for the
        // next.
        for (const bool socket : {false, true}) {
            const QString target = dir.filePath((socket ? QStringLiteral("socket-") : QStringLiteral("fifo-")) + name);
            const QByteArray local = QFile::encodeName(target);
            int listening = -1;
            if (socket) {
                // The socket is bound but never set to listen, because binding alone creates the
                // entry in the folder.
                listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // Strictly less leaves room for the terminating zero, which the zeroed address
                // already supplies.
                QVERIFY(size_t(local.size()) < sizeof(address.sun_path));
                std::memcpy(address.sun_path, local.constData(), size_t(local.size()));
                QVERIFY(listening >= 0 && ::bind(listening, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0);
            } else {
                // Nothing reads from this FIFO, so a writer that opened it for plain blocking
                // writing would hang here.
                QVERIFY(::mkfifo(local.constData(), 0600) == 0);
            }
            struct stat before;
            // lstat looks at the entry itself and follows no link, so a replacement by a link
            // would be noticed as well. The same inode and mode afterwards show that the entry was
            // not swapped.
            QVERIFY(::lstat(local.constData(), &before) == 0);
            QVERIFY2(!writer(model, target), socket ? "socket" : "FIFO");
            struct stat after;
            QVERIFY(::lstat(local.constData(), &after) == 0);
            QCOMPARE(after.st_ino, before.st_ino);
            QCOMPARE(after.st_mode, before.st_mode);
            QVERIFY(socket ? S_ISSOCK(after.st_mode) : S_ISFIFO(after.st_mode));
            if (listening >= 0)
                ::close(listening);
            // Closing the descriptor does not remove a socket's entry, so it is deleted by name
            // like the FIFO. The empty listing after it shows that the writer left nothing behind.
            QVERIFY(QFile::remove(target));
            QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList());
        }
    }

    // The refusal says what lies there.
    void refusalNamesWhatLiesThere()
    {
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QString why;
        QVERIFY(!SaveFile::write(fifo, "x", &why));
        QCOMPARE(why, fifo + QStringLiteral(" is a FIFO, not a file: nothing is saved there"));
        // Opening succeeds even with a FIFO at the target, because QSaveFile writes to a temporary
        // first. The refusal therefore has to come at commit, before a rename could put a regular
        // file in the FIFO's place.
        QSaveFile file(fifo);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        QVERIFY(!SaveFile::commit(file, &why));
        QCOMPARE(why, fifo + QStringLiteral(" is a FIFO, not a file: nothing is saved there"));
        // The device is only asked about, with no write attempted, and only part of the message is
        // compared.
        QVERIFY(SaveFile::refusedPlace(QStringLiteral("/dev/null")).contains(QLatin1String("is a device")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("pipe")});
    }
};

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
