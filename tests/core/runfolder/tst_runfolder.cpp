// The run's own temporary folder goes at the end of the run through the folder the run
// holds: whatever is put at its name meanwhile (a link to a person's folder, a folder of
// someone else's) keeps every file.
#include "core/runfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

bool put(const QString &path, const QByteArray &bytes)
{
    QFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

// A person's files, with folders in folders.
bool fill(const QString &folder)
{
    return QDir(folder).mkpath(QStringLiteral("Photos/2024/December")) && QDir(folder).mkpath(QStringLiteral("Empty"))
           && put(folder + QStringLiteral("/notes.txt"), "notes") && put(folder + QStringLiteral("/Photos/list.csv"), "a;b\n")
           && put(folder + QStringLiteral("/Photos/2024/December/print.tif"), QByteArray(5000, '\x7f'))
           && put(folder + QStringLiteral("/.hidden"), "hidden");
}

// Every entry below `folder` (links not followed) and what a file holds.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray content = "<folder>";
        if (info.isSymLink()) {
            content = "<link to " + QFile::encodeName(info.symLinkTarget()) + '>';
        } else if (info.isFile()) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        found.insert(path.mid(folder.size()), content);
    }
    return found;
}

bool liesThere(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

class TestRunFolder : public QObject
{
    Q_OBJECT

private slots:
    // Rows: what is put at the folder's name while the run goes on (its folder moved
    // elsewhere first).
    void endsThroughTheFolderItHolds_data()
    {
        QTest::addColumn<QString>("exchange");
        QTest::newRow("left in place") << "";
        QTest::newRow("a link to a person's folder") << "link";
        QTest::newRow("a person's folder") << "folder";
    }
    void endsThroughTheFolderItHolds()
    {
        QFETCH(QString, exchange);
        QTemporaryDir temporary;
        QTemporaryDir person;
        QTemporaryDir elsewhere;
        QVERIFY(temporary.isValid() && person.isValid() && elsewhere.isValid());
        QVERIFY(fill(person.path()));
        const QMap<QString, QByteArray> personsFiles = snapshot(person.path());
        const QString moved = elsewhere.filePath(QStringLiteral("moved"));
        QString path;
        QMap<QString, QByteArray> atTheName;
        {
            const RunFolder::Held run(temporary.path());
            path = run.path();
            QVERIFY(!path.isEmpty());
            QVERIFY(path.startsWith(temporary.path() + QLatin1Char('/')));
            QVERIFY(QFileInfo(path).isDir());
            // What a run puts there, a link out of it among them.
            QVERIFY(put(path + QStringLiteral("/Measurement.txt"), "measured"));
            QVERIFY(QDir(path).mkpath(QStringLiteral("inner/deeper")));
            QVERIFY(put(path + QStringLiteral("/inner/deeper/part.txt"), "part"));
            QVERIFY(QFile::link(person.path(), path + QStringLiteral("/inner/to-person")));
            if (!exchange.isEmpty()) {
                QVERIFY(QDir().rename(path, moved));
                if (exchange == QLatin1String("link")) {
                    QVERIFY(QFile::link(person.path(), path));
                } else {
                    QVERIFY(QDir().mkdir(path));
                    QVERIFY(fill(path));
                }
                atTheName = snapshot(path);
            }
        }
        QCOMPARE(snapshot(person.path()), personsFiles);
        if (exchange.isEmpty()) {
            QVERIFY(!liesThere(path));
            QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                     QStringList());
            return;
        }
        // What lies at the name is not the run's: it stays as it was put there.
        QCOMPARE(QFileInfo(path).isSymLink(), exchange == QLatin1String("link"));
        QCOMPARE(snapshot(path), atTheName);
        // The run's own folder, wherever it went, holds nothing of the run's any more.
        QCOMPARE(snapshot(moved), (QMap<QString, QByteArray>()));
    }
};

QTEST_GUILESS_MAIN(TestRunFolder)
#include "tst_runfolder.moc"
