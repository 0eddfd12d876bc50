/*
 * Checks readProfileString, which looks up a key in a section of an INI file, copies the value or
 * a default into the caller's buffer and returns its length. A table of small files pins down the
 * matching, trimming and quoting rules, and separate tests cover a missing file, a FIFO and a line
 * of more than 2 GiB. A last group reads the same files with Python's configparser and expects
 * equal answers.
 */
#include "platform/profilestring/profilestring.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

class TstProfileString : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    int fileNo = 0;

    // Numbers the files f1.ini, f2.ini and so on, so no data row reads what another row wrote. A
    // failure goes through qFatal because QVERIFY returns without a value and cannot be used in a
    // function that returns one. The file is closed when f goes out of scope, before the caller
    // opens it.
    QByteArray writeFile(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("f%1.ini").arg(++fileNo));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture");
        return QFile::encodeName(path);
    }

private slots:
    void lookup_data();
    void lookup();
    void missingFileGivesDefault();
    void fifoIsRefused();
    void overlongLineIsPassedOver();
    void agreesWithConfigparser_data();
    void agreesWithConfigparser();
};

// An empty expected value stands both for a key that is not found and for one with nothing after
// the equals sign, since lookup() passes an empty default.
void TstProfileString::lookup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain") << QByteArray("[Network]\nSSID=lab\n") << QByteArray("Network") << QByteArray("SSID")
                           << QByteArray("lab");
    QTest::newRow("names without regard to case")
        << QByteArray("[NETWORK]\r\nssid=lab\r\n") << QByteArray("network") << QByteArray("SsId") << QByteArray("lab");
    QTest::newRow("blanks trimmed") << QByteArray("  [ Network ]  \n  SSID  =   my lab \t\n") << QByteArray("Network")
                                    << QByteArray("SSID") << QByteArray("my lab");
    // Only the outer pair goes, so one quote is left on each side of lab.
    QTest::newRow("double quotes stripped once")
        << QByteArray("[Network]\nSSID=\"\"lab\"\"\n") << QByteArray("Network") << QByteArray("SSID")
        << QByteArray("\"lab\"");
    QTest::newRow("single quotes stripped") << QByteArray("[Network]\nSSID='a b'\n") << QByteArray("Network")
                                            << QByteArray("SSID") << QByteArray("a b");
    QTest::newRow("unmatched quote kept") << QByteArray("[Network]\nSSID=\"lab\n") << QByteArray("Network")
                                          << QByteArray("SSID") << QByteArray("\"lab");
    QTest::newRow("comment line") << QByteArray("[Network]\n  ;SSID=old\nSSID=new\n") << QByteArray("Network")
                                  << QByteArray("SSID") << QByteArray("new");
    QTest::newRow("first match wins") << QByteArray("[Network]\nSSID=first\nSSID=second\n") << QByteArray("Network")
                                      << QByteArray("SSID") << QByteArray("first");
    // The search stays in the first [Network] block. The SSID in the second one is not found,
    // although the section name matches.
    QTest::newRow("first section wins") << QByteArray("[Network]\nDNS=1.1.1.1\n[Other]\n[Network]\nSSID=x\n")
                                        << QByteArray("Network") << QByteArray("SSID") << QByteArray();
    QTest::newRow("other section's key") << QByteArray("[Other]\nSSID=no\n[Network]\nDNS=1.2.3.4\n")
                                         << QByteArray("Network") << QByteArray("SSID") << QByteArray();
    QTest::newRow("no section") << QByteArray("SSID=lab\n") << QByteArray("Network") << QByteArray("SSID")
                                << QByteArray();
    QTest::newRow("empty value") << QByteArray("[Network]\nSSID=\n") << QByteArray("Network") << QByteArray("SSID")
                                 << QByteArray();
    QTest::newRow("blank value") << QByteArray("[Network]\nSSID=   \n") << QByteArray("Network")
                                 << QByteArray("SSID") << QByteArray();
    QTest::newRow("equals in value") << QByteArray("[Network]\nEncryptKey=a=b=c\n") << QByteArray("Network")
                                     << QByteArray("EncryptKey") << QByteArray("a=b=c");
    // The bare SSID line does not count as a match, so it neither yields an empty value nor stops
    // the search.
    QTest::newRow("line without equals") << QByteArray("[Network]\nSSID\nSSID=x\n") << QByteArray("Network")
                                         << QByteArray("SSID") << QByteArray("x");
    // The buffer in lookup() holds 512 bytes and one goes to the terminating zero, which leaves
    // 511 of the 600.
    QTest::newRow("cut at 511 bytes") << QByteArray("[Network]\nSSID=" + QByteArray(600, 'a') + "\n")
                                      << QByteArray("Network") << QByteArray("SSID") << QByteArray(511, 'a');
    QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF[Network]\nSSID=lab\n") << QByteArray("Network")
                               << QByteArray("SSID") << QByteArray("lab");
    QTest::newRow("UTF-8 value") << QByteArray("[Network]\nSSID=\xE7\x84\xA1\xE7\xB7\x9A\n") << QByteArray("Network")
                                 << QByteArray("SSID") << QByteArray("\xE7\x84\xA1\xE7\xB7\x9A");
    QTest::newRow("binary garbage")
        << QByteArray("\x00\xFF\x01[\x02\n\x7F=\x80\n[Network\n", 21) << QByteArray("Network") << QByteArray("SSID")
        << QByteArray();
    // The length is given because construction from a plain literal would stop at the zero byte.
    // The literal is split before cd since c and d are hex digits and would be read as part of the
    // escape.
    QTest::newRow("zero byte ends the value") << QByteArray("[Network]\nSSID=ab\x00" "cd\n", 20)
                                              << QByteArray("Network") << QByteArray("SSID") << QByteArray("ab");
}

void TstProfileString::lookup()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, section);
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, expected);
    const QByteArray path = writeFile(content);
    char buffer[512];
    // With no zero byte left in the buffer, the comparison below holds only if the function writes
    // the terminator itself, right after the value.
    std::memset(buffer, 'x', sizeof buffer);
    const int n = readProfileString(section.constData(), key.constData(), "", buffer, 512, path.constData());
    QCOMPARE(n, expected.size());
    QCOMPARE(QByteArray(buffer), expected);
}

void TstProfileString::missingFileGivesDefault()
{
    char buffer[16] = "junk";
    QCOMPARE(readProfileString("Network", "SSID", "", buffer, 16, "/nonexistent/none.ini"), 0);
    QCOMPARE(buffer[0], '\0');
    // The default is cut like a value: 17 characters into 16 bytes leave 15 and the terminator,
    // and the result is the copied length.
    QCOMPARE(readProfileString("Network", "SSID", "fallback-too-long", buffer, 16, "/nonexistent/none.ini"), 15);
    QCOMPARE(QByteArray(buffer), QByteArray("fallback-too-lo"));
}

void TstProfileString::fifoIsRefused()
{
    // Opening a FIFO for reading waits for a writer that never comes.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("pipe.ini")));
    QCOMPARE(::mkfifo(path.constData(), 0600), 0);
    char buffer[16] = "junk";
    // Returning at all is half of the test, as a plain blocking open would hang here. The result
    // is the default, as for a missing file.
    QCOMPARE(readProfileString("Network", "SSID", "none", buffer, 16, path.constData()), 4);
    QCOMPARE(QByteArray(buffer), QByteArray("none"));
}

void TstProfileString::overlongLineIsPassedOver()
{
    // A value line of more than 2 GiB (a sparse file): no value is made from it, and
    // the lines after it still read.
    const QString name = dir.filePath(QStringLiteral("huge.ini"));
    {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Network]\nSSID=");
        // Shift binds tighter than |, so the offset is 2^31 + 4096 = 2147487744. The skipped range
        // reads back as zero bytes and makes the SSID line longer than a 32-bit signed int can
        // count.
        QVERIFY(f.seek(qint64(1) << 31 | 4096));
        f.write("x\nDNS=1.2.3.4\nSSID=second\n");
    }
    if (QFileInfo(name).size() < (qint64(1) << 31))
        QSKIP("the temporary folder holds no file of 2 GiB");
    const QByteArray path = QFile::encodeName(name);
    char buffer[512];
    QCOMPARE(readProfileString("Network", "DNS", "", buffer, 512, path.constData()), 7);
    QCOMPARE(QByteArray(buffer), QByteArray("1.2.3.4"));
    // The overlong line has the key SSID too, but does not count as the first match.
    QCOMPARE(readProfileString("Network", "SSID", "", buffer, 512, path.constData()), 6);
    QCOMPARE(QByteArray(buffer), QByteArray("second"));
}

void TstProfileString::agreesWithConfigparser_data()
{
    // The contents keep to what both readers treat alike: no quotes, no key repeated within a
    // section, and the section name spelled exactly, as configparser matches section names by
    // case.
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("as the tool writes it")
        << QByteArray("[Network]\r\n; 0:eDHCP_OFF, 1:eDHCP_ON\r\nDHCPUse=1\r\nIPAddress=192.168.0.10\r\n"
                      "SubnetMask=255.255.255.0\r\nDefaultGateway=192.168.0.1\r\nSSID=lab net\r\n"
                      "EncryptKey=k3y;with;semicolons\r\nDNS=8.8.8.8\r\n; 0:eAPConnect_OFF, 1:eAPConnect_ON\r\n"
                      "APConnectUse=0\r\n");
    QTest::newRow("blanks, case and other sections")
        << QByteArray("[General]\nSSID=not this\n\n[Network]\n  dhcpuse =  0 \nipaddress=10.0.0.2\n"
                      "SUBNETMASK = 255.0.0.0\nDefaultGateway=\nssid=  café \nEncryptKey = a=b \n[Tail]\nDNS=1.1.1.1\n");
    QTest::newRow("comments and LF only")
        << QByteArray("; header\n[Network]\n;SSID=commented\nSSID=real\nDNS=9.9.9.9\nAPConnectUse=1\n");
}

void TstProfileString::agreesWithConfigparser()
{
    QFETCH(QByteArray, content);
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        QSKIP("python3 is not installed");
    const QByteArray path = writeFile(content);
    // Interpolation is off so that a percent sign stays literal. json.dumps escapes non-ASCII
    // characters, so the output does not depend on the locale's encoding.
    const char *script = "import configparser, json, sys\n"
                         "cp = configparser.ConfigParser(interpolation=None)\n"
                         "cp.read(sys.argv[1], encoding='utf-8')\n"
                         "keys = ['DHCPUse','IPAddress','SubnetMask','DefaultGateway','SSID','EncryptKey','DNS',"
                         "'APConnectUse']\n"
                         "print(json.dumps({k: cp.get('Network', k, fallback='') for k in keys}))\n";
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromLatin1(script), QFile::decodeName(path)});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    const QJsonObject expected = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    // Output that is not JSON parses to an empty object, and the loop below would then check
    // nothing.
    QCOMPARE(expected.size(), 8);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        char buffer[512];
        const int n = readProfileString("Network", it.key().toLatin1().constData(), "", buffer, 512, path.constData());
        // Using n as the length checks the return value together with the text.
        QCOMPARE(QString::fromUtf8(buffer, n), it.value().toString());
    }
}

// The class is declared in a .cpp file, so moc's output has to be included below.
QTEST_GUILESS_MAIN(TstProfileString)
#include "tst_profilestring.moc"
