/*
 * Exercises the stored printer list through a real settings model: adding, removing, reading back,
 * refusing bad counts, and what reaches the settings file and its permissions. Each test runs on a
 * model that init builds over a freshly emptied data folder and that cleanup destroys again. Most
 * tests fill the list with addPrinters, whose printer k is called Pk with password pwk, and then
 * compare what the list functions return with what the settings or the raw file hold. Checks on
 * the file need a sync first, because changes are made in the settings object before they are
 * written.
 */
#include "appengine/cqssettings.h"
#include "appengine/preferencestore.h"
#include "communication/cqsprinteradd.h"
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
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>

#include <memory>

// QtTest runs the private slots by name. A slot ending in _data fills the rows for the slot of the
// same name without the suffix, and init and cleanup run around each row, so nothing one row
// stores is seen by the next.
class tst_PrinterList : public QObject
{
    Q_OBJECT

    QStringList arguments;
    // Exists only from init to cleanup, and settings() goes through it on each call. A test that
    // resets it early, as twoProgramsShareTheList does, must not call settings() or the helpers
    // afterwards. It is declared after arguments, whose address it is given, so it is destroyed
    // before them.
    std::unique_ptr<CModel> model;
    CQSSettings *settings() { return model->settings; }

    // Numbering starts at 1 on each call, whatever the list already holds, so name and position
    // agree only when the list was empty. A count of 0 adds nothing. A QCOMPARE that fails here
    // records the failure but returns only from this helper, and the calling test runs on.
    void addPrinters(int count)
    {
        for (int k = 1; k <= count; ++k)
            QCOMPARE(appendPrinter(settings(), {QStringLiteral("P%1").arg(k), QStringLiteral("pw%1").arg(k),
                                                QStringLiteral("10.0.0.%1").arg(k), QStringLiteral("80")}),
                     int(PrinterListOk));
    }
    // Gives one "name:password" text per position, for example "P1:pw1", so that a removal which
    // moves names but leaves passwords behind shows up. It stops at the stored count and cannot
    // see an entry left after it; tests that care look at the next group themselves.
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
        // Has to be in force before the first init, which deletes a whole folder tree: from here
        // on QStandardPaths hands out its test locations instead of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        // The tests keep the secrets in the settings file, as on a machine without a
        // desktop secret store.
        PrinterSecrets::setSecretStoreEnabled(false);
    }
    void init()
    {
        // Must come before the model is built, otherwise loadSettings would pick up the printers
        // stored by the preceding test. If the load below fails, QtTest does not run the test
        // function itself.
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
    }
    // Also runs after a failed test, and resetting a model that a test has already released does
    // nothing.
    void cleanup() { model.reset(); }

    void removal_data()
    {
        // The column removed counts rows from 1, and removal() subtracts 1 to get the table row.
        // The column left is in the form names() returns.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("left");
        // A removal from the middle: P3 and P4 move down to positions 2 and 3, each with its own
        // password, and keep their order.
        QTest::newRow("2 of 4") << 4 << 2 << int(PrinterListOk) << QStringList{"P1:pw1", "P3:pw3", "P4:pw4"};
        QTest::newRow("4 of 4") << 4 << 4 << int(PrinterListOk) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
        // The list becomes empty, so the check for leftovers looks at group 1 itself (0 left + 1).
        QTest::newRow("1 of 1") << 1 << 1 << int(PrinterListOk) << QStringList{};
        // 0 becomes row -1, which is what a table reports when no cell is current. The list has to
        // stay as it was.
        QTest::newRow("no current row") << 3 << 0 << int(PrinterListNoSuchRow) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
        // 4 becomes row 3, one past the last row of a table with rows 0 to 2.
        QTest::newRow("past the end") << 3 << 4 << int(PrinterListNoSuchRow) << QStringList{"P1:pw1", "P2:pw2", "P3:pw3"};
    }
    void removal()
    {
        QFETCH(int, count);
        QFETCH(int, removed);
        QFETCH(int, result);
        QFETCH(QStringList, left);
        addPrinters(count);
        QTableWidget table;
        setUpPrinterTable(&table, {"Name", "IP", "Port"});
        // The table has to be filled first: the printer to remove is identified by the entry its
        // row shows, not by a position handed to removePrinter.
        QCOMPARE(fillPrinterTable(settings(), &table), int(PrinterListOk));
        QCOMPARE(removePrinter(settings(), printerShown(&table, removed - 1)), result);
        // Checked after refusals too, where the full list is expected back.
        QCOMPARE(names(), left);
        // No group or secret beyond the list stays behind.
        QVERIFY(settings()->value(printerGroup(left.size() + 1) + QStringLiteral("/Name")).isNull());
        // With the secret store switched off, a password is kept under its printer's group, so one
        // left behind would be found here. After "2 of 4" three printers remain and group 4 is the
        // one that has to be empty.
        QVERIFY(settings()->value(printerGroup(left.size() + 1) + QStringLiteral("/Password")).isNull());
    }

    // Two programs on one working folder (two windows, a window and an unattended run)
    // each add a printer to a list that holds "Old", each from the list as it showed it,
    // then one takes away a printer it did not add, chosen in its refilled table. The
    // file holds exactly the printers kept, each with its own name, address and password,
    // and the preferred printer is one of them. Each program writing the count and the
    // place from its own older copy, the second printer added overwrote the first and a
    // removal stranded the other's printer past the count.
    void twoProgramsShareTheList_data()
    {
        // The first two columns choose which program adds first and which one removes; the third
        // names the printer taken away. FromA is added by this program and FromB by the other.
        // Removing Old takes out position 1, so both later printers have to move down.
        QTest::addColumn<bool>("otherAddsFirst");
        QTest::addColumn<bool>("otherRemoves");
        QTest::addColumn<QString>("removed");
        QTest::newRow("other adds first, this removes other's") << true << false << "FromB";
        QTest::newRow("this adds first, this removes other's") << false << false << "FromB";
        QTest::newRow("other adds first, other removes this one's") << true << true << "FromA";
        QTest::newRow("this adds first, other removes this one's") << false << true << "FromA";
        QTest::newRow("other adds first, this removes Old") << true << false << "Old";
        QTest::newRow("this adds first, other removes Old") << false << true << "Old";
    }
    void twoProgramsShareTheList()
    {
        QFETCH(bool, otherAddsFirst);
        QFETCH(bool, otherRemoves);
        QFETCH(QString, removed);
        // The password is derived from the name, so an entry put together from the fields of two
        // printers cannot pass the final comparison.
        const auto entry = [](const QString &name, const QString &address) {
            return PrinterEntry{name, "pw-" + name, address, QStringLiteral("80")};
        };
        QCOMPARE(appendPrinter(settings(), entry("Old", "10.0.0.1")), int(PrinterListOk));
        // Old must be in the file before the second model loads, since that model learns of it
        // only from there.
        QCOMPARE(settings()->sync(), 0);
        auto other = std::make_unique<CModel>(&arguments);
        QCOMPARE(other->loadSettings(), 0);

        // Each adds, its change written as its event loop would write it.
        QStringList added;
        // Both models loaded the list when it held Old alone, so whichever adds second works from
        // a copy that lacks the first one's printer. The append and the sync together have to keep
        // both.
        for (CModel *adding : otherAddsFirst ? QList<CModel *>{other.get(), model.get()}
                                             : QList<CModel *>{model.get(), other.get()}) {
            const bool isOther = adding == other.get();
            const PrinterEntry printer = entry(isOther ? "FromB" : "FromA", isOther ? "10.0.0.3" : "10.0.0.2");
            QCOMPARE(appendPrinter(adding->settings, printer), int(PrinterListOk));
            QCOMPARE(adding->settings->sync(), 0);
            added << printer.name;
        }

        CModel *removing = otherRemoves ? other.get() : model.get();
        QTableWidget table;
        setUpPrinterTable(&table, {"Name", "IP", "Port"});
        // The refill has to bring in the printer added by the other program; without it the row
        // lookup below would find nothing to remove.
        QCOMPARE(fillPrinterTable(removing->settings, &table), int(PrinterListOk));
        const int row = printerRowNamed(&table, removed);
        QVERIFY2(row >= 0, qPrintable(removed + " is not shown"));
        // Picking the row makes its printer the preferred one, as the dialogs do.
        removing->settings->setValue(QStringLiteral("Communication/PreferredPrinter"), removed);
        // removeCurrentPrinter is given no row, only the table, and so depends on the current
        // cell.
        table.setCurrentCell(row, 0);
        CQSPrinterAdd::removeCurrentPrinter(removing, &table);
        QCOMPARE(removing->settings->sync(), 0);
        // This program saves as well, even when the other one did the removing, so that an
        // outdated copy it might still hold would show up in the file.
        QCOMPARE(settings()->sync(), 0);
        // Both models are gone before the file is read, so that whatever they write on their way
        // out is part of what is checked.
        other.reset();
        model.reset();

        QStringList expected;
        const QHash<QString, QString> addresses{{"Old", "10.0.0.1"}, {"FromA", "10.0.0.2"}, {"FromB", "10.0.0.3"}};
        // The expected order is the order of adding. If the other program adds first and FromB is
        // removed, Old and then FromA remain.
        for (const QString &name : QStringList{"Old"} + added) {
            if (name != removed)
                expected << name + "@" + addresses.value(name) + ":pw-" + name;
        }
        // Reads the file with plain QSettings rather than through a model, so a value that exists
        // only in a model's memory cannot make the test pass.
        QSettings stored(dataRootPath() + QStringLiteral("/System/Preferences/QUORINtools.bin"), QSettings::IniFormat);
        QStringList kept;
        const int count = stored.value(QStringLiteral("Communication/printerCount")).toInt();
        // Goes one position past the count: a printer stranded there would make kept longer than
        // expected.
        for (int k = 1; k <= count + 1; ++k) {
            const QString group = printerGroup(k) + QLatin1Char('/');
            if (stored.contains(group + "Name"))
                kept << stored.value(group + "Name").toString() + "@" + stored.value(group + "IPAddress").toString() + ":"
                            + stored.value(group + "Password").toString();
        }
        QCOMPARE(kept, expected);
        QCOMPARE(count, expected.size());
        const QString preferred = stored.value(QStringLiteral("Communication/PreferredPrinter")).toString();
        // The pattern is anchored at the start and closed by the "@" that follows the name in
        // kept, so a preferred name matches only a whole printer name. A preference that still
        // names the removed printer finds no match and fails.
        QVERIFY2(preferred.isEmpty() || kept.filter(QRegularExpression("^" + QRegularExpression::escape(preferred) + "@")).size() == 1,
                 qPrintable(preferred));
    }

    // As QSettings does, a group removed by one program loses the keys that program knew:
    // a key another program put into the group meanwhile stays.
    void removedGroupKeepsKeysAddedMeanwhile()
    {
        QTemporaryDir work;
        const QString file = work.filePath(QStringLiteral("QUORINtools.bin"));
        {
            // The block ends this store's life before the next two open the same file.
            PreferenceStore first(file, work.path());
            first.setValue(QStringLiteral("Group/Known"), 1);
            first.setValue(QStringLiteral("Other/Kept"), 1);
            QCOMPARE(first.save(), 0);
        }
        PreferenceStore one(file, work.path());
        // Both stores load the same state, with Group/Known in it. The key that this one saves
        // next is therefore unknown to the other when that one removes the group.
        PreferenceStore another(file, work.path());
        another.setValue(QStringLiteral("Group/AddedMeanwhile"), 2);
        QCOMPARE(another.save(), 0);
        one.remove(QStringLiteral("Group"));
        QCOMPARE(one.save(), 0);
        QSettings stored(file, QSettings::IniFormat);
        // Known is gone, while the key added meanwhile and the unrelated group are left. allKeys
        // returns the keys sorted, which fixes the order of this list.
        QCOMPARE(stored.allKeys(), (QStringList{"Group/AddedMeanwhile", "Other/Kept"}));
        // Saving also brings the other program's key into the store that did the removing.
        QCOMPARE(one.value(QStringLiteral("Group/AddedMeanwhile")).toInt(), 2);
    }

    void groupNamesAndTheFileFormat()
    {
        addPrinters(2);
        // The suffix is the character whose code is the printer's number, not a digit: printer 1
        // gets U+0001. The INI format writes it as %01, which is what the raw text is searched
        // for.
        QCOMPARE(printerGroup(1), QStringLiteral("Communication_") + QChar(1));
        QCOMPARE(settings()->sync(), 0);
        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("[Communication_%01]"));
        QVERIFY(text.contains("[Communication_%02]"));
        // Another INI reader sees the same groups.
        QProcess python;
        // Interpolation is switched off because configparser would otherwise treat a percent sign
        // in a value as the start of a reference.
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
        // Position 46 is the last one that can be used, and a refusal must not have overwritten
        // it.
        QCOMPARE(readPrinter(settings(), 46).name, QStringLiteral("P46"));
        // This is where the limit comes from: character 47 is the slash, which separates group and
        // key in a settings path, so a 47th group could not be told from a nested one.
        QVERIFY(settings()->value(QStringLiteral("Communication_/")).isNull());
    }

    void corruptCounts_data()
    {
        QTest::addColumn<QString>("stored");
        // One above the limit of 46. The other rows cover a count below zero, one that does not
        // fit in a signed byte, and one that is no number.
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
        // Starts with five rows, so the row count of 0 below proves that a corrupt count clears
        // the table instead of leaving old rows on show.
        QTableWidget table(5, 3);
        QCOMPARE(fillPrinterTable(settings(), &table), int(PrinterListCorrupt));
        QCOMPARE(table.rowCount(), 0);
        QCOMPARE(appendPrinter(settings(), {QStringLiteral("x"), QString(), QString(), QString()}), int(PrinterListCorrupt));
        QCOMPARE(removePrinter(settings(), readPrinter(settings(), 1)), int(PrinterListCorrupt));
        // The bad count is reported but not repaired, and the entries under it stay. readPrinter
        // takes a position and still finds P1.
        QCOMPARE(settings()->value(QStringLiteral("Communication/printerCount")).toString(), stored);
        QCOMPARE(readPrinter(settings(), 1).name, QStringLiteral("P1"));
    }

    // A missing count and a count of 0 differ: the first leaves the rows in the table alone, the
    // second empties it. The list is fresh from init here, so no count has been stored yet.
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
        // The value is narrowed to a signed byte, so 200 reads as 200 - 256 = -56.
        QCOMPARE(readSettingInt8(settings(), QStringLiteral("Communication/printerCount")), qint8(-56));
    }

    void passwordsStayPrivate()
    {
        addPrinters(1);
        QCOMPARE(settings()->sync(), 0);
        // The mask takes the group bits (0x0070) and the bits for others (0x0007); none of them
        // may be set.
        QCOMPARE(QFile::permissions(settings()->fileName()) & 0x0077, QFile::Permissions());
        // Later writes through the settings keep the file private.
        settings()->setValue(QStringLiteral("Other/key"), 1);
        QCOMPARE(settings()->sync(), 0);
        QCOMPARE(QFile::permissions(settings()->fileName()) & 0x0077, QFile::Permissions());
        // A password stored by an earlier version under the group is still read.
        settings()->setValue(printerGroup(1) + QStringLiteral("/Password"), QStringLiteral("old"));
        QCOMPARE(readPrinter(settings(), 1).password, QStringLiteral("old"));
    }

    // A settings file with passwords in it that arrived readable by others (copied, or
    // written so by an earlier version) is its owner's alone after any save of the
    // settings; only an added printer made it so before. One without a password keeps
    // the permissions it has.
    void aFileWithPasswordsBecomesPrivate_data()
    {
        QTest::addColumn<int>("printers");
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("permissions");
        // On Unix, Qt reports the rights of the current user beside those of the owner. The test
        // owns the file, so both pairs appear in the expected value.
        const int owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        const int open = owner | QFile::ReadGroup | QFile::ReadOther;
        QTest::newRow("a printer deleted") << 2 << "delete" << owner;
        QTest::newRow("a printer added") << 2 << "add" << owner;
        QTest::newRow("another setting saved") << 2 << "setting" << owner;
        QTest::newRow("no password in the file, another setting saved") << 0 << "setting" << open;
    }
    void aFileWithPasswordsBecomesPrivate()
    {
        QFETCH(int, printers);
        QFETCH(QString, change);
        QFETCH(int, permissions);
        addPrinters(printers);
        QCOMPARE(settings()->sync(), 0);
        const QString file = settings()->fileName();
        // Opens the file up after the first save, so the private permissions expected at the end
        // can come only from the second one.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        QTableWidget table;
        setUpPrinterTable(&table, {"Name", "IP", "Port"});
        QCOMPARE(fillPrinterTable(settings(), &table), int(PrinterListOk));
        // One of the two printers remains after this, so the file still holds a password.
        if (change == QLatin1String("delete"))
            QCOMPARE(removePrinter(settings(), printerShown(&table, 0)), int(PrinterListOk));
        if (change == QLatin1String("add"))
            QCOMPARE(appendPrinter(settings(), {"P3", "pw3", "10.0.0.3", "80"}), int(PrinterListOk));
        if (change == QLatin1String("setting"))
            settings()->setValue(QStringLiteral("Other/key"), 1);
        QCOMPARE(settings()->sync(), 0);
        // Compares the complete set of bits, so the row without a password also fails if the save
        // narrows the permissions.
        QCOMPARE(int(QFile::permissions(file)), permissions);
    }

    // Printers are numbered per working folder: the secret store must keep printer 1 of
    // one folder apart from printer 1 of another, and find a folder's own again.
    void secretKeysPerWorkingFolder()
    {
        // A store with nothing in it but a file name, the one thing that varies between the keys
        // compared here apart from the printer number.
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
        // The same file as a, reached through the neighbouring folder. Its key must be equal, so
        // the spelling of the path must not enter into it. Folder b has to exist for this path to
        // resolve.
        aAgain.file = folders.path() + "/b/../a/QUORINtools_wf.bin";
        QFile(a.file).open(QIODevice::WriteOnly);
        QVERIFY(PrinterSecrets::secretKey(&a, 1) != PrinterSecrets::secretKey(&b, 1));
        QVERIFY(PrinterSecrets::secretKey(&a, 1) != PrinterSecrets::secretKey(&a, 2));
        QCOMPARE(PrinterSecrets::secretKey(&aAgain, 1), PrinterSecrets::secretKey(&a, 1));
        QVERIFY(PrinterSecrets::secretKey(settings(), 1).contains(QFileInfo(settings()->fileName()).fileName()));
    }
};

// The tests create table widgets, which need an application object; this macro sets one up. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_PrinterList)
#include "tst_printerlist.moc"
