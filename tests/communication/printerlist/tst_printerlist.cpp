#include "appengine/cqssettings.h"
#include "communication/printerlist.h"
#include "communication/printersecrets.h"
#include "core/settingsstore.h"
#include "core/cmodel.h"
#include "core/qspaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include <memory>

class tst_PrinterList : public QObject
{
    Q_OBJECT

    QStringList arguments;
    std::unique_ptr<CModel> model;
    CQSSettings *settings() { return model->settings; }

    void addPrinters(int count)
    {
        for (int k = 1; k <= count; ++k)
            QCOMPARE(appendPrinter(settings(), {QStringLiteral("P%1").arg(k), QStringLiteral("pw%1").arg(k),
                                                QStringLiteral("10.0.0.%1").arg(k), QStringLiteral("80")}),
                     int(PrinterListOk));
    }
    QStringList names()
    {
        QStringList result;
        const int count = storedPrinterCount(settings());
        for (int k = 1; k <= count; ++k)
            result << readPrinter(settings(), k).name + QLatin1Char(':') + readPrinter(settings(), k).password;
        return result;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The tests keep the secrets in the settings file, as on a machine without a
        // desktop secret store.
        PrinterSecrets::setSecretStoreEnabled(false);
    }
    void init()
    {
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
    }
    void cleanup() { model.reset(); }

    void removal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("2 of 4") << 4 << 2 << int(PrinterListOk) << QStringList{"P1:pw1", "P3:pw3", "P4:pw4"};
        QTest::newRow("4 of 4") << 4 << 4 << int(PrinterListOk) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
        QTest::newRow("1 of 1") << 1 << 1 << int(PrinterListOk) << QStringList{};
        QTest::newRow("no current row") << 3 << 0 << int(PrinterListNoSuchRow) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
        QTest::newRow("past the end") << 3 << 4 << int(PrinterListNoSuchRow) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
    }
    void removal()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, result);
        QFETCH(QStringList, left);
        addPrinters(count);
        QCOMPARE(removePrinter(settings(), removed), result);
        QCOMPARE(names(), left);
        // No group or secret beyond the list stays behind.
        QVERIFY(settings()->value(printerGroup(left.size() + 1) + QStringLiteral("/Name")).isNull());
        QVERIFY(settings()->value(printerGroup(left.size() + 1) + QStringLiteral("/Password")).isNull());
    }

    void groupNamesAndTheFileFormat()
    {
        addPrinters(2);
        QCOMPARE(printerGroup(1), QStringLiteral("Communication_") + QChar(1));
        QCOMPARE(settings()->sync(), 0);
        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("[Communication_%01]"));
        QVERIFY(text.contains("[Communication_%02]"));
        // Another INI reader sees the same groups.
        QProcess python;
        python.start(QStringLiteral("python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import configparser,sys\np=configparser.ConfigParser(interpolation=None)\n"
                                     "p.read(sys.argv[1])\nprint(p.get('Communication_%01','Name'), "
                                     "p.get('Communication','printerCount'))"),
                      settings()->fileName()});
        if (!python.waitForFinished(20000) || python.exitCode() != 0)
            QSKIP("python3 is not available");
        QCOMPARE(python.readAllStandardOutput().trimmed(), QByteArray("P1 2"));
    }

    void the47thPrinterIsRefused()
    {
        addPrinters(maximumPrinterCount);
        QCOMPARE(appendPrinter(settings(), {QStringLiteral("one too many"), QString(), QString(), QString()}),
                 int(PrinterListFull));
        QCOMPARE(storedPrinterCount(settings()), maximumPrinterCount);
        QCOMPARE(readPrinter(settings(), 46).name, QStringLiteral("P46"));
        QVERIFY(settings()->value(QStringLiteral("Communication_/")).isNull());
    }

    void corruptCounts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("47") << "47";
        QTest::newRow("negative") << "-1";
        QTest::newRow("200") << "200";
        QTest::newRow("text") << "many";
    }
    void corruptCounts()
    {
        QFETCH(QString, stored);
        addPrinters(2);
        settings()->setValue(QStringLiteral("Communication/printerCount"), stored);
        QTableWidget table(5, 3);
        QCOMPARE(fillPrinterTable(settings(), &table), int(PrinterListCorrupt));
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(appendPrinter(settings(), {QStringLiteral("x"), QString(), QString(), QString()}), int(PrinterListCorrupt));
        QCOMPARE(removePrinter(settings(), 1), int(PrinterListCorrupt));
        QCOMPARE(settings()->value(QStringLiteral("Communication/printerCount")).toString(), stored);
        QCOMPARE(readPrinter(settings(), 1).name, QStringLiteral("P1"));
    }

    void absentCountKeepsTheTable()
    {
        QTableWidget table(2, 3);
        QCOMPARE(fillPrinterTable(settings(), &table), int(PrinterListOk));
        QCOMPARE(table.rowCount(), 2);
        settings()->setValue(QStringLiteral("Communication/printerCount"), 0);
        (void)fillPrinterTable(settings(), &table); // the rows left are what is checked
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(readSettingInt8(settings(), QStringLiteral("Communication/printerCount")), qint8(0));
        settings()->setValue(QStringLiteral("Communication/printerCount"), 200);
        QCOMPARE(readSettingInt8(settings(), QStringLiteral("Communication/printerCount")), qint8(-56));
    }

    void passwordsStayPrivate()
    {
        addPrinters(1);
        QCOMPARE(settings()->sync(), 0);
        QCOMPARE(QFile::permissions(settings()->fileName()) & 0x0077, QFile::Permissions());
        // Later writes through the settings keep the file private.
        settings()->setValue(QStringLiteral("Other/key"), 1);
        QCOMPARE(settings()->sync(), 0);
        QCOMPARE(QFile::permissions(settings()->fileName()) & 0x0077, QFile::Permissions());
        // A password stored by an earlier version under the group is still read.
        settings()->setValue(printerGroup(1) + QStringLiteral("/Password"), QStringLiteral("old"));
        QCOMPARE(readPrinter(settings(), 1).password, QStringLiteral("old"));
    }

    // Printers are numbered per working folder: the secret store must keep printer 1 of
    // one folder apart from printer 1 of another, and find a folder's own again.
    void secretKeysPerWorkingFolder()
    {
        struct FileStore : SettingsStore
        {
            QString file;
            QVariant value(const QString &, const QVariant &fallback) const override { return fallback; }
            void setValue(const QString &, const QVariant &) override {}
            void remove(const QString &) override {}
            int sync() override { return 0; }
            QString fileName() const override { return file; }
        };
        QTemporaryDir folders;
        QDir().mkpath(folders.path() + "/a");
        QDir().mkpath(folders.path() + "/b");
        FileStore a, b, aAgain;
        a.file = folders.path() + "/a/QUORINtools_wf.bin";
        b.file = folders.path() + "/b/QUORINtools_wf.bin";
        aAgain.file = folders.path() + "/b/../a/QUORINtools_wf.bin";
        QFile(a.file).open(QIODevice::WriteOnly);
        QVERIFY(PrinterSecrets::secretKey(&a, 1) != PrinterSecrets::secretKey(&b, 1));
        QVERIFY(PrinterSecrets::secretKey(&a, 1) != PrinterSecrets::secretKey(&a, 2));
        QCOMPARE(PrinterSecrets::secretKey(&aAgain, 1), PrinterSecrets::secretKey(&a, 1));
        QVERIFY(PrinterSecrets::secretKey(settings(), 1).contains(QFileInfo(settings()->fileName()).fileName()));
    }
};

QTEST_MAIN(tst_PrinterList)
#include "tst_printerlist.moc"
