// The configuration tool's files and SDK controller, on the simulated QUORIN-3.

#include "configtool/cfileio.h"
#include "configtool/cruvudo_ctrl.h"
#include "configtool/hexpair.h"
#include "../simsupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <sys/stat.h>

namespace {

// A record as an instrument on the network reports it.
NetworkInfo sampleNetwork()
{
    NetworkInfo n;
    // Clears the padding bytes too. The tests compare whole records with memcmp over sizeof, so
    // stray bytes after the strings or at the end of the struct would make equal settings look
    // different.
    std::memset(&n, 0, sizeof n);
    n.APConnectUse = 1;
    n.DHCPUse = 0;
    const uint8_t ip[4] = {192, 168, 0, 51}, mask[4] = {255, 255, 255, 0}, gw[4] = {192, 168, 0, 1};
    std::memcpy(n.IPAddress, ip, 4);
    std::memcpy(n.SubnetMask, mask, 4);
    std::memcpy(n.DefaultGateway, gw, 4);
    std::memcpy(n.DNS, gw, 4);
    std::strcpy(n.SSID, "QUORIN-LAB");
    std::strcpy(n.EncryptKey, "sim-key-4712");
    return n;
}

// Target for reads that should succeed. Because it starts zeroed, padding included, a memcmp
// against a record built by sampleNetwork fails only on what the reader stored or left out.
NetworkInfo zeroNetwork()
{
    NetworkInfo n;
    std::memset(&n, 0, sizeof n);
    return n;
}

// Flattens a record into one line so that a failed comparison shows the differing field. The order
// is DHCP switch, address, mask, gateway, SSID, key, DNS, access point switch, which is the order
// of the keys in the file and not of the struct. strnlen keeps the text inside the arrays even if
// a terminator is missing.
QString describe(const NetworkInfo &n)
{
    auto addr = [](const uint8_t a[4]) { return QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]); };
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(n.DHCPUse)
        .arg(addr(n.IPAddress), addr(n.SubnetMask), addr(n.DefaultGateway))
        .arg(QString::fromUtf8(n.SSID, int(strnlen(n.SSID, sizeof n.SSID))),
             QString::fromUtf8(n.EncryptKey, int(strnlen(n.EncryptKey, sizeof n.EncryptKey))), addr(n.DNS))
        .arg(n.APConnectUse);
}

// Builds a settings file as the tool writes it, but without the comment lines. Rows vary one
// argument and keep the other defaults, so a refusal can be traced to that one value. Gateway and
// DNS differ here, so a reader that mixed them up would be caught; in sampleNetwork they are the
// same address.
QByteArray networkFile(const QByteArray &dhcp = "1", const QByteArray &ip = "192.168.0.10",
                       const QByteArray &ssid = "lab", const QByteArray &key = "secret-key",
                       const QByteArray &ap = "1")
{
    return "[Network]\r\nDHCPUse=" + dhcp + "\r\nIPAddress=" + ip
           + "\r\nSubnetMask=255.255.255.0\r\nDefaultGateway=192.168.0.1\r\nSSID=" + ssid + "\r\nEncryptKey=" + key
           + "\r\nDNS=8.8.4.4\r\nAPConnectUse=" + ap + "\r\n";
}

// Gives count numbers rising by 0.001 from first, with four decimals. With the default start, 38
// values end in 0.5370 and 75 end in 0.5740, so the last element read back proves that nothing was
// shifted or dropped.
QByteArray values(int count, double first = 0.5)
{
    QByteArrayList parts;
    for (int i = 0; i < count; ++i)
        parts << QByteArray::number(first + i * 0.001, 'f', 4);
    return parts.join(',');
}

// Lays out a calibration file: two heading lines, the serial on the third line and the
// comma-separated values on the fourth.
QByteArray csv(const QByteArray &serial, const QByteArray &valueLine)
{
    return "White,Calibration\nmade,2026-12-01\n" + serial + "\n" + valueLine + "\n";
}

// Fills the record with a pattern instead of zeros, so that a reader which clears or partly fills
// it on a refused file is noticed; zeros written over zeros would go unseen.
CalRefData filledCalRef()
{
    CalRefData r;
    std::memset(&r, 0xA5, sizeof r);
    return r;
}

// Runs a Python snippet, returning its standard output; empty when Python is missing.
QByteArray runPython(const QString &script, const QStringList &args = {})
{
    // Looked up in the search path first, so that a machine without Python yields an empty result,
    // which the callers turn into a skip.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    QProcess p;
    // With -c the extra arguments follow the script, so the first one reaches it as sys.argv[1].
    p.start(python, QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qWarning() << p.readAllStandardError();
    return p.readAllStandardOutput();
}

// Global because a Qt message handler is a plain function without a context pointer.
// keyNeverLogged clears it before installing collectLog and reads it after putting the former
// handler back.
QStringList logged;
void collectLog(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    logged << msg;
}

} // namespace

// One object runs all the tests, so the folder and the file counter are shared between them, while
// init gives each test a fresh simulator. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TstConfigToolFiles : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object and removes its files when that is destroyed.
    QTemporaryDir dir;
    // Counts up for each fixture (f1.ini, f2.csv and so on), so a test never reads the content an
    // earlier one left behind.
    int fileNo = 0;

    // Returns the path in the file system's encoding, since the tool's functions take a char
    // pointer. The QFile closes on return, so the content is on disk before the caller uses the
    // path. Calls such as writeFile(...).constData() inside an argument list are valid because the
    // temporary lives until the whole expression ends.
    QByteArray writeFile(const QByteArray &content, const QString &suffix = QStringLiteral(".ini"))
    {
        const QString path = dir.filePath(QStringLiteral("f%1%2").arg(++fileNo).arg(suffix));
        QFile f(path);
        // A fixture that can't be written ends the run, as the tests after it would report
        // misleading failures.
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
            qFatal("cannot write fixture");
        return QFile::encodeName(path);
    }

private slots:
    // Qt Test calls this before each test function and each data row. The flag is a global that a
    // disconnect event sets, so it must be cleared here or it would carry over into the next test.
    void init() { sim::reset(1); g_isDisconnected = false; }

    void hexPairAndBcd();
    void networkFileRead_data();
    void networkFileRead();
    void networkFileReadLeavesRecordOnFailure();
    void networkFileWrite();
    void networkFileWriteKeepsOldFileOnRefusal();
    void networkFileKeysRoundTrip_data();
    void networkFileKeysRoundTrip();
    void networkFileOutsideReaders();
    void calibrationFile_data();
    void calibrationFile();
    void calibrationFileTakesRegularFilesOnly_data();
    void calibrationFileTakesRegularFilesOnly();
    void serialRanges_data();
    void serialRanges();
    void portLabels_data();
    void portLabels();
    void portListWithoutInstruments();
    void deviceTexts_data();
    void deviceTexts();
    void connectAndDisconnect();
    void deviceEvents();
    void networkOnInstrument();
    void readNetworkFileRefusesSwitchAboveOne();
    void shutdownTime();
    void calibrationWrite();
    void calibrationWriteHandsBackOnFailure_data();
    void calibrationWriteHandsBackOnFailure();
    void goldenRecords();
    void keyNeverLogged();
    void japaneseTranslationComplete();
};

void TstConfigToolFiles::hexPairAndBcd()
{
    QCOMPARE(HexPairToByte("12"), 0x12);
    QCOMPARE(HexPairToByte("aF"), 0xAF);
    // A bad digit in either position gives -1, which can't be mistaken for a byte because valid
    // results run from 0 to 255.
    QCOMPARE(HexPairToByte("1G"), -1);
    QCOMPARE(HexPairToByte("G1"), -1);
    // The high nibble counts tens and the low one units: 0x45 is 4 * 10 + 5 = 45, and 0xA0 is 10 *
    // 10 + 0 = 100.
    QCOMPARE(CFileIO::BcdToDec(0x45), 45);
    QCOMPARE(CFileIO::BcdToDec(0xA0), 100); // nibbles above 9 at face value
    const uint8_t serial[4] = {0x00, 0x01, 0x23, 0x45};
    // Four BCD bytes, most significant first: the pairs 00, 01, 23 and 45 read as 00012345.
    QCOMPARE(CFileIO::SerialFromBcd(serial), 12345);
    // Empty parts are dropped, so two separators in a row or one at the end add nothing to the
    // list.
    QCOMPARE(CFileIO::Split("1,,2,", ','), (QList<QByteArray>{"1", "2"}));
    QCOMPARE(CFileIO::Split(",", ','), QList<QByteArray>{});
}

void TstConfigToolFiles::networkFileRead_data()
{
    QTest::addColumn<QByteArray>("content");
    // Holds the record in the form describe gives it. One column serves both outcomes, because a
    // successful read never describes itself as an empty string.
    QTest::addColumn<QString>("expected"); // empty: the read fails

    QString good = QStringLiteral("1|192.168.0.10|255.255.255.0|192.168.0.1|lab|secret-key|8.8.4.4|1");
    QTest::newRow("as written") << networkFile() << good;
    // Checks several freedoms of the format at once: section and key names in another case, bare
    // line feeds, comments and unknown keys. The SSID in [Other] comes first but must not be
    // taken. The octet 010 is decimal 10, not octal 8.
    QTest::newRow("any order, comments, other keys")
        << QByteArray("; top\n[Other]\nSSID=x\n[network]\nAPConnectUse=0\nExtra=1\ndns=1.2.3.4\nEncryptKey=k\n"
                      "SSID=s\nDefaultGateway=0.0.0.0\nSubnetMask=255.0.0.0\nIPAddress=010.0.0.1\nDHCPUse=0\n")
        << QStringLiteral("0|10.0.0.1|255.0.0.0|0.0.0.0|s|k|1.2.3.4|0");
    QTest::newRow("duplicate keys: first wins") << networkFile() + "SSID=second\n" << good;
    // 32 bytes is the longest SSID; the field has 33, the last for the terminator.
    QTest::newRow("SSID of 32 bytes") << networkFile("1", "192.168.0.10", QByteArray(32, 's'))
                                      << QString(good).replace(QLatin1String("|lab|"), QLatin1Char('|') + QString(32, 's') + '|');
    // Likewise the longest key: 64 bytes in a field of 65.
    QTest::newRow("key of 64 bytes") << networkFile("1", "192.168.0.10", "lab", QByteArray(64, 'k'))
                                     << QStringLiteral("1|192.168.0.10|255.255.255.0|192.168.0.1|lab|%1|8.8.4.4|1")
                                            .arg(QString(64, 'k'));
    QTest::newRow("SSID of 33 bytes") << networkFile("1", "192.168.0.10", QByteArray(33, 's')) << QString();
    // The limit counts bytes, not characters: this character takes three bytes in UTF-8, so 11 of
    // them make 33, one too many.
    QTest::newRow("SSID of 11 three-byte characters")
        << networkFile("1", "192.168.0.10", QString(11, QChar(0x7121)).toUtf8()) << QString();
    QTest::newRow("key of 65 bytes") << networkFile("1", "192.168.0.10", "lab", QByteArray(65, 'k')) << QString();
    QTest::newRow("600-byte SSID line") << networkFile("1", "192.168.0.10", QByteArray(600, 's')) << QString();
    QTest::newRow("empty SSID") << networkFile("1", "192.168.0.10", "") << QString();
    QTest::newRow("empty key") << networkFile("1", "192.168.0.10", "lab", "") << QString();
    QTest::newRow("no [Network]") << QByteArray(networkFile()).replace("[Network]", "[Net]") << QString();
    QTest::newRow("no DNS") << QByteArray(networkFile()).replace("DNS=8.8.4.4\r\n", "") << QString();
    // Just one octet is out of the range 0 to 255; the address is otherwise well formed.
    QTest::newRow("octet 300") << networkFile("1", "192.168.0.300") << QString();
    QTest::newRow("empty octet") << networkFile("1", "192.168..5") << QString();
    QTest::newRow("five octets") << networkFile("1", "10.0.0.1.7") << QString();
    QTest::newRow("three octets") << networkFile("1", "10.0.1") << QString();
    // The value would be 1, but an octet may have at most three digits. The row with 010 above
    // shows that leading zeros within three digits are accepted.
    QTest::newRow("four-digit octet") << networkFile("1", "10.0.0.0001") << QString();
    QTest::newRow("signed octet") << networkFile("1", "10.0.-1.1") << QString();
    // The two switches take 0 or 1 and nothing else, whether a larger number, a word or, as below,
    // a negative one.
    QTest::newRow("DHCPUse 2") << networkFile("2") << QString();
    QTest::newRow("DHCPUse word") << networkFile("yes") << QString();
    QTest::newRow("APConnectUse -1") << networkFile("1", "192.168.0.10", "lab", "secret-key", "-1") << QString();
    // The length is passed explicitly because the content holds zero bytes; without it the array
    // would end at the first one and be empty.
    QTest::newRow("binary garbage") << QByteArray("\x00\x01\xFF\xFE[Network\x00]\nDHCPUse=\x01\n", 26) << QString();
    QByteArray big;
    // Reserves the full size once, with some room for the last line that passes the limit, so the
    // loop doesn't reallocate as it grows.
    big.reserve(10 * 1024 * 1024 + 100);
    while (big.size() < 10 * 1024 * 1024)
        big += "NotAKey=some filler text that makes the file large\n";
    QTest::newRow("10 MB without the section") << big << QString();
    // The filler lines stand inside [Network], since no other section follows. They must be passed
    // over as unknown keys without harm to the settings already read.
    QTest::newRow("10 MB behind the settings") << networkFile() + big << good;
}

void TstConfigToolFiles::networkFileRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QByteArray path = writeFile(content);
    // Starts from zeros, so a field the reader forgot shows up as 0 or as an empty text in the
    // description.
    NetworkInfo n = zeroNetwork();
    CFileIO io;
    QCOMPARE(io.GetNetworkInfoFromFile(path.constData(), n), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(describe(n), expected);
}

// The reader must fill the caller's record completely or not at all. A record with half of its
// fields replaced could otherwise be sent to an instrument later.
void TstConfigToolFiles::networkFileReadLeavesRecordOnFailure()
{
    // The key DNS is missing: nothing of what came before it may stick.
    const QByteArray path = writeFile(QByteArray(networkFile()).replace("DNS=8.8.4.4\r\n", ""));
    // Starts from other settings than the file holds, so that any field stored before the failure
    // would show in the comparison.
    NetworkInfo n = sampleNetwork();
    const NetworkInfo before = n;
    CFileIO io;
    QVERIFY(!io.GetNetworkInfoFromFile(path.constData(), n));
    QCOMPARE(std::memcmp(&n, &before, sizeof n), 0);

    // A shorter SSID leaves no byte of the longer one behind.
    std::memset(n.SSID, 'x', 32);
    QVERIFY(io.GetNetworkInfoFromFile(writeFile(networkFile()).constData(), n));
    // Compares the whole 33-byte field: three letters and 30 zeros. Comparing as strings would
    // stop at the first zero and miss leftover x bytes.
    QCOMPARE(QByteArray(n.SSID, 33), QByteArray("lab").leftJustified(33, '\0'));
}

// The file holds the wireless key in plain text, so its permissions are checked along with its
// bytes. The expected text is written out in full, including the CR LF line ends and the comment
// lines, and then read back into a record.
void TstConfigToolFiles::networkFileWrite()
{
    NetworkInfo n = sampleNetwork();
    const QString path = dir.filePath(QStringLiteral("written.ini"));
    // An existing file readable by everyone: the new one is the owner's only.
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    }
    CFileIO io;
    QVERIFY(io.SetNetworkInfoToFile(QFile::encodeName(path).constData(), n));
    QFile f(path);
    // Qt also reports the rights of the current user, who owns the file here, so those two flags
    // are masked out. What remains must be exactly read and write for the owner; the ReadOther set
    // above must be gone.
    QCOMPARE(f.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QCOMPARE(text, QByteArray("[Network]\r\n; 0:eDHCP_OFF, 1:eDHCP_ON\r\nDHCPUse=0\r\nIPAddress=192.168.0.51\r\n"
                              "SubnetMask=255.255.255.0\r\nDefaultGateway=192.168.0.1\r\nSSID=QUORIN-LAB\r\n"
                              "EncryptKey=sim-key-4712\r\nDNS=192.168.0.1\r\n; 0:eAPConnect_OFF, 1:eAPConnect_ON\r\n"
                              "APConnectUse=1\r\n"));
    // Reading into a zeroed record makes the memcmp below valid for the padding and for the bytes
    // behind the strings as well.
    NetworkInfo back = zeroNetwork();
    QVERIFY(io.GetNetworkInfoFromFile(QFile::encodeName(path).constData(), back));
    QCOMPARE(std::memcmp(&back, &n, sizeof n), 0);
}

// A write that is refused must not cost the user the file that was there, so the checks have to
// come before the old content is touched.
void TstConfigToolFiles::networkFileWriteKeepsOldFileOnRefusal()
{
    const QByteArray path = writeFile("previous content");
    CFileIO io;
    NetworkInfo n = sampleNetwork();
    // Makes the key empty, which the writer refuses just as the reader does; the rest of the
    // record stays valid.
    n.EncryptKey[0] = '\0';
    QVERIFY(!io.SetNetworkInfoToFile(path.constData(), n));
    QFile f(QFile::decodeName(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("previous content"));
    // Here the record is fine but the folder doesn't exist, so the failure must come back as a
    // return value.
    QVERIFY(!io.SetNetworkInfoToFile(QFile::encodeName(dir.filePath(QStringLiteral("no/such/dir.ini"))).constData(),
                                     sampleNetwork()));
}

// Keys that an INI reader tends to alter, for instance by trimming blanks, stripping quotes or
// taking a semicolon for a comment. The second column tells whether the format can hold the key at
// all.
void TstConfigToolFiles::networkFileKeysRoundTrip_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<bool>("writable");
    QTest::newRow("leading blank") << QByteArray(" key") << true;
    QTest::newRow("trailing blanks") << QByteArray("key  ") << true;
    QTest::newRow("trailing tab") << QByteArray("key\t") << true;
    QTest::newRow("only blanks") << QByteArray("   ") << true;
    QTest::newRow("double-quoted") << QByteArray("\"key\"") << true;
    QTest::newRow("single-quoted") << QByteArray("'key'") << true;
    QTest::newRow("two quotes") << QByteArray("\"\"") << true;
    QTest::newRow("quotes and blanks") << QByteArray(" \" a b \" ") << true;
    QTest::newRow("one quote") << QByteArray("\"key") << true;
    QTest::newRow("quote inside") << QByteArray("a\"b'c") << true;
    QTest::newRow("semicolon first") << QByteArray(";key") << true;
    // 1 + 62 + 1 = 64 bytes: the longest key and blanks at both ends together, so whatever the
    // writer adds to protect the blanks must not count against the limit.
    QTest::newRow("64 bytes with blank edges") << (' ' + QByteArray(62, 'k') + ' ') << true;
    // A line break inside the value would end its line in the file, so the writer must refuse such
    // a key instead of storing a part of it.
    QTest::newRow("line feed") << QByteArray("a\nb") << false;
    QTest::newRow("carriage return") << QByteArray("ab\r") << false;
}

void TstConfigToolFiles::networkFileKeysRoundTrip()
{
    // The key read back is the key the tool writes to the instrument: byte for byte.
    QFETCH(QByteArray, key);
    QFETCH(bool, writable);
    NetworkInfo n = sampleNetwork();
    // Clears the sample key first. Copying a shorter one over it would leave the old tail behind,
    // and with no terminator copied the two would run together.
    std::memset(n.EncryptKey, 0, sizeof n.EncryptKey);
    std::memcpy(n.EncryptKey, key.constData(), size_t(key.size()));
    std::memset(n.SSID, 0, sizeof n.SSID);
    // The same text serves as SSID, cut to the SSID limit, so both text fields are put through the
    // same cases. Only the 64-byte key is long enough to be cut.
    const QByteArray ssid = key.left(CFileIO::kMaxSsidBytes);
    std::memcpy(n.SSID, ssid.constData(), size_t(ssid.size()));
    const QByteArray path = writeFile("previous content");
    CFileIO io;
    QCOMPARE(io.SetNetworkInfoToFile(path.constData(), n), writable);
    // For a refused key the earlier file must be unchanged, and there is nothing to read back.
    if (!writable) {
        QFile f(QFile::decodeName(path));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("previous content"));
        return;
    }
    NetworkInfo back = zeroNetwork();
    QVERIFY(io.GetNetworkInfoFromFile(path.constData(), back));
    QCOMPARE(QByteArray(back.EncryptKey, int(strnlen(back.EncryptKey, sizeof back.EncryptKey))), key);
    QCOMPARE(QByteArray(back.SSID, int(strnlen(back.SSID, sizeof back.SSID))), ssid);
    QCOMPARE(std::memcmp(&back, &n, sizeof n), 0);
}

// The file must mean the same to other INI readers as to the tool's own, or protecting special
// characters would work in a round trip and nowhere else. Two independent readers are asked for
// each value.
void TstConfigToolFiles::networkFileOutsideReaders()
{
    NetworkInfo n = sampleNetwork();
    // This SSID has a blank and a character of two bytes in UTF-8. The key below holds an equals
    // sign and both common comment marks, which must reach the readers as part of the value.
    std::strcpy(n.SSID, "Büro 5G");
    std::strcpy(n.EncryptKey, "k=y;#x");
    const QString path = dir.filePath(QStringLiteral("outside.ini"));
    CFileIO io;
    QVERIFY(io.SetNetworkInfoToFile(QFile::encodeName(path).constData(), n));
    const QStringList keys = {"DHCPUse", "IPAddress", "SubnetMask", "DefaultGateway", "SSID", "EncryptKey", "DNS",
                              "APConnectUse"};
    const QStringList expected = {"0", "192.168.0.51", "255.255.255.0", "192.168.0.1", "Büro 5G", "k=y;#x",
                                  "192.168.0.1", "1"};

    const QString crudini = QStandardPaths::findExecutable(QStringLiteral("crudini"));
    // A missing crudini only warns, because the check with Python below can still run.
    if (crudini.isEmpty()) {
        qWarning("crudini is not installed; its check is skipped");
    } else {
        for (int i = 0; i < keys.size(); ++i) {
            QProcess p;
            p.start(crudini, {QStringLiteral("--get"), path, QStringLiteral("Network"), keys[i]});
            QVERIFY(p.waitForFinished(30000));
            QCOMPARE(p.exitCode(), 0);
            // Trimming removes the line end that the program prints after the value.
            QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), expected[i]);
        }
    }
    // Interpolation is switched off so that a percent sign would be taken literally. The result
    // goes through JSON, which keeps non-ASCII text intact whatever encoding the console uses.
    const QByteArray json = runPython(QStringLiteral("import configparser, json, sys\n"
                                                     "cp = configparser.ConfigParser(interpolation=None)\n"
                                                     "cp.read(sys.argv[1], encoding='utf-8')\n"
                                                     "print(json.dumps(dict(cp['Network'])))\n"),
                                      {path});
    if (json.isEmpty())
        QSKIP("python3 is not installed");
    const QJsonObject parsed = QJsonDocument::fromJson(json).object();
    // Eight keys and no more: the comment lines and the special characters must not have produced
    // extra entries.
    QCOMPARE(parsed.size(), 8);
    // configparser stores option names in lower case, hence the lookup with toLower.
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(parsed.value(keys[i].toLower()).toString(), expected[i]);
}

void TstConfigToolFiles::calibrationFile_data()
{
    QTest::addColumn<bool>("whitePlate");
    QTest::addColumn<QByteArray>("content");
    // The serial as four BCD bytes, in the order they stand in the record: "12345678" becomes 12
    // 34 56 78 in hex.
    QTest::addColumn<QByteArray>("serialBytes"); // empty: the read fails

    QTest::newRow("white, 8 digits") << true << csv("12345678", values(38)) << QByteArray("\x12\x34\x56\x78");
    // A white plate serial of seven digits gets a leading zero, so 1234567 is stored as 01 23 45
    // 67. The adapter, in contrast, needs exactly eight digits.
    QTest::newRow("white, 7 digits padded") << true << csv("1234567", values(38)) << QByteArray("\x01\x23\x45\x67");
    // Lines after the fourth are ignored. The expected bytes carry an explicit length because the
    // serial contains zero bytes, which would end the literal early.
    QTest::newRow("white, CR LF and more lines")
        << true << QByteArray("a\r\nb\r\n10000001\r\n" + values(38) + "\r\nignored\r\nmore\r\n")
        << QByteArray("\x10\x00\x00\x01", 4);
    QTest::newRow("white, 9 digits") << true << csv("123456789", values(38)) << QByteArray();
    QTest::newRow("white, hex letters") << true << csv("12AB5678", values(38)) << QByteArray();
    QTest::newRow("white, empty serial") << true << csv("", values(38)) << QByteArray();
    QTest::newRow("white, 37 values") << true << csv("12345678", values(37)) << QByteArray();
    QTest::newRow("white, no value line") << true << QByteArray("a\nb\n12345678\n") << QByteArray();
    QTest::newRow("white, two lines") << true << QByteArray("a\nb\n") << QByteArray();
    QTest::newRow("adapter, 8 digits") << false << csv("00012345", values(75)) << QByteArray("\x00\x01\x23\x45", 4);
    QTest::newRow("adapter, 7 digits") << false << csv("0012345", values(75)) << QByteArray();
    QTest::newRow("adapter, 12AB5678") << false << csv("12AB5678", values(75)) << QByteArray();
    // Eight characters with a sign in front: the length is right, but each character must be a
    // digit.
    QTest::newRow("adapter, signed serial") << false << csv("-0012345", values(75)) << QByteArray();
    QTest::newRow("adapter, 74 values") << false << csv("00012345", values(74)) << QByteArray();
    QTest::newRow("adapter, 76 values") << false << csv("00012345", values(76)) << QByteArray();
    // 1.5, an empty field and 73 values make 75 fields but only 74 numbers, so a check that counts
    // commas alone would let it pass.
    QTest::newRow("adapter, empty field") << false << csv("00012345", "1.5,," + values(73)) << QByteArray();
    // The reverse case: 75 good numbers and one empty field behind them are refused too.
    QTest::newRow("adapter, trailing comma") << false << csv("00012345", values(75) + ",") << QByteArray();
    // Too large even for a double, while 1e39 in the next row fits a double and exceeds the
    // largest float, about 3.4e38. The range must therefore be checked for the type that is
    // stored.
    QTest::newRow("adapter, 1e999") << false << csv("00012345", "1e999," + values(74)) << QByteArray();
    QTest::newRow("adapter, 1e39 beyond float") << false << csv("00012345", "1e39," + values(74)) << QByteArray();
    QTest::newRow("adapter, nan") << false << csv("00012345", "nan," + values(74)) << QByteArray();
    QTest::newRow("adapter, inf") << false << csv("00012345", "inf," + values(74)) << QByteArray();
    QTest::newRow("adapter, number with tail") << false << csv("00012345", "1.5abc," + values(74)) << QByteArray();
    // One number in exponent form and 74 plain ones. The plain ones start at 0.501, so the last is
    // 0.501 + 73 * 0.001 = 0.574, the same value that calibrationFile expects from the ordinary
    // rows.
    QTest::newRow("adapter, exponent form") << false << csv("00012345", "1.25e-1," + values(74, 0.501))
                                            << QByteArray("\x00\x01\x23\x45", 4);
    // The third line has eight bytes like a real serial, but none is a digit.
    QTest::newRow("adapter, binary garbage")
        << false << QByteArray("\x00\xFF\n\x01\n\x02\x03\x04\x05\x06\x07\x08\x09\n\xFF,\xFE\n", 18) << QByteArray();
    // Puts 10 MB of digits where the serial belongs, so the content is numeric and only its length
    // is wrong.
    QByteArray huge(10 * 1024 * 1024, '7');
    QTest::newRow("adapter, 10 MB line") << false << QByteArray("a\nb\n" + huge + "\n") << QByteArray();
}

void TstConfigToolFiles::calibrationFile()
{
    QFETCH(bool, whitePlate);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, serialBytes);
    const QByteArray path = writeFile(content, QStringLiteral(".csv"));
    // Both references share one record, and each reader may change only its own part. The pattern
    // in the record makes a stray write visible, and the copy serves for comparison after success
    // and failure alike.
    CalRefData r = filledCalRef();
    const CalRefData before = r;
    CFileIO io;
    const bool ok = whitePlate ? io.GetWCPDataFromFile(path.constData(), r) : io.GetAmbAdpDataFromFile(path.constData(), r);
    QCOMPARE(ok, !serialBytes.isEmpty());
    if (!ok) {
        QCOMPARE(std::memcmp(&r, &before, sizeof r), 0);
        return;
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(&r);
    // The white plate part is a 4-byte serial and 38 floats: 4 + 38 * 4 = 156 bytes. The adapter's
    // serial follows directly at offset 156.
    const int serialAt = whitePlate ? 0 : 156;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + serialAt), 4), serialBytes);
    const float *v = whitePlate ? r.wcpData : r.ambAdpData;
    const int n = whitePlate ? 38 : 75;
    // The last element, 0.537 for the white plate or 0.574 for the adapter, is right only if all
    // the values before it were taken in order.
    QCOMPARE(v[n - 1], float(0.5 + (n - 1) * 0.001));
    // The other reference and the factory data are untouched.
    const int otherAt = whitePlate ? 156 : 0;
    // The adapter part is 4 + 75 * 4 = 304 bytes long, the white plate part 156. The one not being
    // read is compared as raw bytes, its serial included.
    const int otherLen = whitePlate ? 304 : 156;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(bytes + otherAt), otherLen),
             QByteArray(reinterpret_cast<const char *>(&before) + otherAt, otherLen));
    QCOMPARE(std::memcmp(r.factoryData, before.factoryData, sizeof r.factoryData), 0);
}

// A FIFO named as the calibration file blocked the tool in open() until a writer came.
void TstConfigToolFiles::calibrationFileTakesRegularFilesOnly_data()
{
    QTest::addColumn<QString>("file");
    const QString fifo = dir.filePath(QStringLiteral("fifo.csv"));
    // mkfifo fails if the name already exists, so a leftover is removed first.
    QFile::remove(fifo);
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    QTest::newRow("fifo") << fifo;
    QTest::newRow("folder") << dir.path();
    // Reading this device never reaches an end, so it has to be refused by its type and not by its
    // content.
    if (QFileInfo(QStringLiteral("/dev/zero")).exists())
        QTest::newRow("device node") << QStringLiteral("/dev/zero");
}

void TstConfigToolFiles::calibrationFileTakesRegularFilesOnly()
{
    QFETCH(QString, file);
    const QByteArray path = QFile::encodeName(file);
    CalRefData r = filledCalRef();
    const CalRefData before = r;
    CFileIO io;
    // Nothing ever writes to the FIFO, so a reader that waited in open() would hang here instead
    // of returning false.
    QVERIFY(!io.GetWCPDataFromFile(path.constData(), r));
    QVERIFY(!io.GetAmbAdpDataFromFile(path.constData(), r));
    QCOMPARE(std::memcmp(&r, &before, sizeof r), 0);
}

// The file reader checks digits and length; the controller adds the ranges. An adapter must lie
// within 10001 to 99999 and a white plate within 10000001 to 99999999, and the rows sit on both
// sides of these limits.
void TstConfigToolFiles::serialRanges_data()
{
    QTest::addColumn<bool>("whitePlate");
    QTest::addColumn<QByteArray>("serial");
    QTest::addColumn<QString>("shown"); // empty: refused

    QTest::newRow("adapter 12345") << false << QByteArray("00012345") << QStringLiteral("00012345");
    QTest::newRow("adapter 10001") << false << QByteArray("00010001") << QStringLiteral("00010001");
    QTest::newRow("adapter 99999") << false << QByteArray("00099999") << QStringLiteral("00099999");
    QTest::newRow("adapter 10000") << false << QByteArray("00010000") << QString();
    QTest::newRow("adapter 100000") << false << QByteArray("00100000") << QString();
    QTest::newRow("white 10000000") << true << QByteArray("10000000") << QString();
    QTest::newRow("white 10000001") << true << QByteArray("10000001") << QStringLiteral("10000001");
    QTest::newRow("white 99999999") << true << QByteArray("99999999") << QStringLiteral("99999999");
    // CFileIO pads this serial to 01234567 and accepts it, as calibrationFile shows, but the
    // controller refuses it because it is below 10000001.
    QTest::newRow("white 1234567") << true << QByteArray("1234567") << QString();
}

void TstConfigToolFiles::serialRanges()
{
    QFETCH(bool, whitePlate);
    QFETCH(QByteArray, serial);
    QFETCH(QString, shown);
    const QByteArray path = writeFile(csv(serial, values(whitePlate ? 38 : 75)), QStringLiteral(".csv"));
    CRuvUdo_Ctrl c;
    QString &member = whitePlate ? c.fileWCPSerialNo : c.fileAmbAdpSerialNo;
    // Starts with a text so that a refusal must clear it: no serial may stay on display that
    // doesn't belong to the file just chosen.
    member = QStringLiteral("previous");
    const bool ok = whitePlate ? c.ReadWhiteCalibPlateFile(path.constData()) : c.ReadAmbientLightAdapterFile(path.constData());
    QCOMPARE(ok, !shown.isEmpty());
    QCOMPARE(member, shown);
}

void TstConfigToolFiles::portLabels_data()
{
    QTest::addColumn<QByteArray>("portName");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("label");

    QTest::newRow("network") << QByteArray("192.168.0.10") << QStringLiteral("56789")
                             << QStringLiteral("QUORIN-3(192.168.0.10,Serial#56789)");
    // The name field of a port has 36 bytes, so 35 characters and the terminator fill it. The
    // label must hold the complete name and a long serial without cutting either.
    QTest::newRow("full name field") << QByteArray(35, 'n') << QStringLiteral("123456789")
                                     << QStringLiteral("QUORIN-3(%1,Serial#123456789)").arg(QString(35, 'n'));
}

void TstConfigToolFiles::portLabels()
{
    QFETCH(QByteArray, portName);
    QFETCH(QString, serial);
    QFETCH(QString, label);
    // The first port the SDK lists is the USB one; the others are named.
    simbench::clearInstruments();
    // Two instruments are listed, one on USB and one on the network. The USB label says just USB,
    // whereas the network label repeats the port name, here the address.
    simbench::Instrument usb;
    usb.port = 1;
    usb.name = "QUORIN-3 USB";
    usb.serial = "12345";
    simbench::addInstrument(usb);
    simbench::Instrument net;
    net.port = 0;
    net.name = portName.toStdString();
    net.serial = serial.toStdString();
    simbench::addInstrument(net);
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList());
    QCOMPARE(c.listedPortCount, 2);
    QCOMPARE(c.portNames.value(0), QStringLiteral("QUORIN-3(USB,Serial#12345)"));
    QCOMPARE(c.portNames.value(1), label);
    // The index counts in the list just fetched; asking the simulator afterwards proves that the
    // second instrument was opened and not simply the first.
    QVERIFY(c.Connect(1, 10));
    QCOMPARE(sim::connectedIndex(), 1);
}

void TstConfigToolFiles::portListWithoutInstruments()
{
    // No instrument is a normal answer: the call succeeds with an empty list. A failed call,
    // further down, returns false.
    sim::reset(0);
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList());
    QCOMPARE(c.listedPortCount, 0);
    QVERIFY(c.portNames.isEmpty());

    sim::reset(2);
    QVERIFY(c.GetPortList());
    QCOMPARE(c.listedPortCount, 2);
    // The forced result applies to one call. The list holds two ports at this point, so the checks
    // after it show that a failure discards them; stale entries would let the user connect to a
    // port that may be gone.
    sim::failCall("TZX_GetDevicePortList", -3, 1);
    QVERIFY(!c.GetPortList());
    QCOMPARE(c.listedPortCount, 0);
    QVERIFY(c.portNames.isEmpty() && c.portList.empty());
    QCOMPARE(c.sdkResult, -3);
    QVERIFY(!c.Connect(0, 10)); // nothing listed: no port 0
}

void TstConfigToolFiles::deviceTexts_data()
{
    QTest::addColumn<int>("serial");
    QTest::addColumn<QByteArray>("firmware");
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QStringList>("texts");
    // The first firmware byte is shown plainly, the second with two digits and the third with
    // four, all in decimal: 01 02 22 in hex gives 1.02.0034. The MAC address stays in hex with two
    // digits per byte.
    QTest::newRow("example") << 123 << QByteArray("\x01\x02\x22", 3) << QByteArray("\x00\x11\x22\x33\x44\x55", 6)
                             << QStringList{"123", "1.02.0034", "00:11:22:33:44:55"};
    // Larger values for each field: 0C 63 7F in hex gives 12.99.0127, and the MAC bytes check
    // upper-case letters and leading zeros.
    QTest::newRow("wide") << 123456789 << QByteArray("\x0C\x63\x7F", 3)
                          << QByteArray("\xFF\xAB\x0C\x00\x01\xFE", 6)
                          << QStringList{"123456789", "12.99.0127", "FF:AB:0C:00:01:FE"};
}

void TstConfigToolFiles::deviceTexts()
{
    QFETCH(int, serial);
    QFETCH(QByteArray, firmware);
    QFETCH(QByteArray, mac);
    QFETCH(QStringList, texts);
    simbench::clearInstruments();
    simbench::Instrument in;
    in.name = "QUORIN-3 USB";
    in.serial = std::to_string(serial);
    // Goes byte by byte through uint8_t, because char may be signed and the values are meant as 0
    // to 255.
    for (int i = 0; i < 3; ++i)
        in.firmware[i] = uint8_t(firmware[i]);
    simbench::addInstrument(in);
    // The address is set separately and assigned by serial, so the instrument is added first.
    simbench::quorin3SetMacAddress(in.serial, reinterpret_cast<const uint8_t *>(mac.constData()));
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList());
    QVERIFY(c.Connect(0, 10));
    QVERIFY(c.GetDeviceInfo());
    QCOMPARE((QStringList{c.serialNo, c.firmVersion, c.macAddress}), texts);

    // The texts are filled from the call before. After a failure they must be empty, so that data
    // of an earlier query isn't taken for the current state.
    sim::failCall("TZX_GetDeviceInfo", -7, 1);
    QVERIFY(!c.GetDeviceInfo());
    QVERIFY(c.serialNo.isEmpty() && c.firmVersion.isEmpty() && c.macAddress.isEmpty());
    QCOMPARE(c.sdkResult, -7);
}

void TstConfigToolFiles::connectAndDisconnect()
{
    CRuvUdo_Ctrl c;
    // Without a connection Disconnect must fail by itself, before it reaches the SDK.
    sim::guard("TZX_Disconnect");
    QVERIFY(!c.Disconnect());
    QVERIFY(sim::untouched("TZX_Disconnect"));
    QVERIFY(c.GetPortList());
    sim::failCall("TZX_Connect", -9996, 1);
    QVERIFY(!c.Connect(0, 10));
    QVERIFY(!c.isConnected);
    QVERIFY(c.Connect(0, 10));
    QVERIFY(c.isConnected);
    // A failed disconnect leaves isConnected set, as the instrument is still open. That is what
    // lets the next Disconnect go through to the SDK and succeed.
    sim::failCall("TZX_Disconnect", -9986, 1);
    QVERIFY(!c.Disconnect());
    QVERIFY(c.isConnected);
    QVERIFY(c.Disconnect());
    QVERIFY(!c.isConnected);
    QCOMPARE(sim::connectedIndex(), -1);
}

void TstConfigToolFiles::deviceEvents()
{
    CRuvUdo_Ctrl c;
    // Events 6 and 0 must leave the flag alone. The wait makes sure both callbacks have been
    // delivered; checking earlier would prove nothing.
    simbench::quorin3Event(6);
    simbench::quorin3Event(0);
    QVERIFY(sim::waitForCallbacks(2));
    QVERIFY(!g_isDisconnected);
    simbench::quorin3Event(6);
    simbench::quorin3Event(3);
    simbench::quorin3Event(-5);
    // The count runs on from the first wait: 2 + 3 = 5. Event 6 was shown above not to set the
    // flag, so one of the other two must have done it.
    QVERIFY(sim::waitForCallbacks(5));
    QVERIFY(g_isDisconnected);
}

void TstConfigToolFiles::networkOnInstrument()
{
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList() && c.Connect(0, 10));
    QVERIFY(c.GetNetworkInfo());
    QVERIFY(!c.apConnectUse && c.dhcpUse); // on USB, wireless LAN off
    QCOMPARE(c.ssid, QStringLiteral("QUORIN-LAB"));
    QCOMPARE(c.ipAddress, (QStringList{"192", "168", "0", "51"}));
    const uint8_t ip[4] = {10, 1, 2, 3};
    c.SetIPAddress(ip);
    QVERIFY(c.SetSSID("new-net"));
    // A text that is too long is refused as a whole, and the comparison below shows that the
    // former SSID stays instead of a cut one.
    QVERIFY(!c.SetSSID(QByteArray(33, 's')));
    QCOMPARE(QByteArray(c.networkInfo.SSID), QByteArray("new-net"));
    QVERIFY(c.SetEncryptKey(QByteArray(64, 'k')));
    QVERIFY(!c.SetEncryptKey(QByteArray(65, 'k')));
    c.networkInfo.DHCPUse = 0;
    QVERIFY(c.SetNetworkInfo());
    // The instrument applies the record when it is switched off and on.
    QCOMPARE(QByteArray(sim::appliedNetwork(0).SSID), QByteArray("QUORIN-LAB"));
    // The new record waits beside the applied one. Until the power cycle both exist, which is why
    // the old SSID could still be read above.
    QVERIFY(sim::hasPendingNetwork(0));
    sim::powerCycle(0);
    const NetworkInfo applied = sim::appliedNetwork(0);
    // Compares all bytes, so besides the SSID the address, the key and the DHCP switch set above
    // must have arrived unchanged.
    QCOMPARE(std::memcmp(&applied, &c.networkInfo, sizeof applied), 0);

    sim::failCall("TZX_GetNetworkInfo", -4, 1);
    // Connects again after the power cycle. The fault set above concerns only the network query,
    // which must then empty the values shown from the earlier one.
    QVERIFY(c.Connect(0, 10));
    QVERIFY(!c.GetNetworkInfo());
    QVERIFY(c.ssid.isEmpty() && c.ipAddress.isEmpty());
}

void TstConfigToolFiles::readNetworkFileRefusesSwitchAboveOne()
{
    CRuvUdo_Ctrl c;
    QVERIFY(c.ReadNetworkSettingFile(writeFile(networkFile()).constData()));
    QCOMPARE(c.ssid, QStringLiteral("lab"));
    const NetworkInfo before = c.networkInfo;
    // Three ways to fail, one after the other: a switch value of 2, an octet out of range and a
    // file that doesn't exist. Each would spoil the comparison below if it stored anything.
    QVERIFY(!c.ReadNetworkSettingFile(writeFile(networkFile("1", "192.168.0.10", "lab", "k", "2")).constData()));
    QVERIFY(!c.ReadNetworkSettingFile(writeFile(networkFile("1", "192.168.0.300")).constData()));
    QVERIFY(!c.ReadNetworkSettingFile("/nonexistent/file.ini"));
    // A failed read leaves the record and the shown values as they were.
    QCOMPARE(std::memcmp(&before, &c.networkInfo, sizeof before), 0);
    QCOMPARE(c.ssid, QStringLiteral("lab"));
    QCOMPARE(c.ipAddress, (QStringList{"192", "168", "0", "10"}));
}

void TstConfigToolFiles::shutdownTime()
{
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList() && c.Connect(0, 10));
    uint8_t mode = 0;
    QVERIFY(c.GetShutdownTime(&mode));
    QCOMPARE(mode, uint8_t(2));
    QVERIFY(c.SetShutdownTime(3));
    QCOMPARE(sim::shutdownMode(0), uint8_t(3));
    // The mode was set to 3 just before, so a refused change to 1 must leave 3 in the instrument
    // and pass the SDK's code on in sdkResult.
    sim::failCall("TZX_SetShutdownTime", -2, 1);
    QVERIFY(!c.SetShutdownTime(1));
    QCOMPARE(c.sdkResult, -2);
    QCOMPARE(sim::shutdownMode(0), uint8_t(3));
}

void TstConfigToolFiles::calibrationWrite()
{
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList() && c.Connect(0, 10));
    QVERIFY(c.GetCalRefSerialNo());
    QCOMPARE(c.curWCPSerialNo, QStringLiteral("10020032"));
    QCOMPARE(c.curAmbAdpSerialNo, QStringLiteral("00012345"));
    // Taken from the simulator and not through the controller, so the comparison doesn't depend on
    // the code under test.
    const CalRefData before = sim::committedCalRef(0);

    QVERIFY(c.WriteAmbientLightAdapter(writeFile(csv("00054321", values(75, 0.9)), ".csv").constData()));
    const CalRefData after = sim::committedCalRef(0);
    // The serial 00054321 is stored as 00 05 43 21 in hex, so the second byte is 05. The last
    // value is 0.9 + 0.074 = 0.974.
    QCOMPARE(after.ambAdpSerialNo[1], uint8_t(0x05));
    QCOMPARE(after.ambAdpData[74], float(0.9 + 74 * 0.001));
    // The white plate and the factory data went back exactly as read.
    QCOMPARE(std::memcmp(&after, &before, 156), 0);
    QCOMPARE(std::memcmp(after.factoryData, before.factoryData, 2048), 0);
    QVERIFY(c.GetCalRefSerialNo());
    QCOMPARE(c.curAmbAdpSerialNo, QStringLiteral("00054321"));

    // Refused files never reach the instrument.
    sim::guard("TZX_JIG_SetFactoryCalib_CALREFDATA");
    // Refused for different reasons: a serial just below the range, a letter in the serial and one
    // value too few. The guard is set after the good write, so it watches these three calls alone.
    QVERIFY(!c.WriteWhiteCalibPlate(writeFile(csv("10000000", values(38)), ".csv").constData()));
    QVERIFY(!c.WriteWhiteCalibPlate(writeFile(csv("1234567A", values(38)), ".csv").constData()));
    QVERIFY(!c.WriteAmbientLightAdapter(writeFile(csv("00012345", values(74)), ".csv").constData()));
    QVERIFY(sim::untouched("TZX_JIG_SetFactoryCalib_CALREFDATA"));
}

// A write can go wrong at several stages: the sector write itself, the read-back that checks it,
// or the comparison of the two. Each must end with the old calibration in place.
void TstConfigToolFiles::calibrationWriteHandsBackOnFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("read-back differs") << QStringLiteral("corrupt");
    QTest::newRow("write sector fails") << QStringLiteral("write");
    QTest::newRow("read-back fails") << QStringLiteral("read");
}

void TstConfigToolFiles::calibrationWriteHandsBackOnFailure()
{
    QFETCH(QString, fault);
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList() && c.Connect(0, 10));
    const CalRefData before = sim::committedCalRef(0);
    // The fault is set before the write starts. The sector failure lasts for one call, so the
    // second write, which puts the old record back, can succeed.
    if (fault == QLatin1String("corrupt"))
        simbench::quorin3CorruptNextReadBack();
    else if (fault == QLatin1String("read"))
        simbench::quorin3FailNextReadBack();
    else
        sim::failCall("TZX_JIG_SetFactoryCalib_WriteSector", -11, 1);
    QVERIFY(!c.WriteWhiteCalibPlate(writeFile(csv("20000002", values(38)), ".csv").constData()));
    // The record read first went back and was committed: the instrument is as it was.
    const CalRefData after = sim::committedCalRef(0);
    QCOMPARE(std::memcmp(&after, &before, sizeof before), 0);
    // Nothing may stay staged either, or a later commit could bring the failed data into the
    // instrument.
    QVERIFY(!sim::hasStagedCalRef(0));
}

// Checks the memory layout of the SDK records, which a round trip within C++ can't do because both
// sides would share the same mistake. The '<' in the formats means little endian without implied
// padding, so gaps are spelled out, such as the 2x that brings the network record to 124 bytes.
// f32 rounds after each step to follow float arithmetic; without it the last bits of the curves
// could differ.
void TstConfigToolFiles::goldenRecords()
{
    // The layouts written out independently with Python's struct module.
    const QByteArray hex = runPython(QStringLiteral(R"PY(
import math, struct
def f32(x): return struct.unpack('<f', struct.pack('<f', x))[0]
def bcd(n): return bytes(((n // 10**(6 - 2*i)) % 100 // 10) << 4 | ((n // 10**(6 - 2*i)) % 10) for i in range(4))
port0 = struct.pack('<i36sI', 1, b'QUORIN-3 (simulated 1)', 3100001)
port1 = struct.pack('<i36sI', 1, b'QUORIN-3 (simulated 2)', 3100002)
device = struct.pack('<iIII8s6s10s', 3100001, 1, 4, 2, b'', bytes([0x00, 0x1B, 0x63, 0x2F, 0x4D, 0x61]), b'')
network = struct.pack('<ii4s4s4s4s33s65s2x', 0, 1, bytes([192,168,0,51]), bytes([255,255,255,0]),
                      bytes([192,168,0,1]), bytes([192,168,0,1]), b'QUORIN-LAB', b'sim-key-3100001')
white = [f32(f32(0.8) + f32(f32(f32(0.1) * i) / 9.0)) if i <= 9 else f32(f32(0.9) + f32(f32(0.0005) * (i - 9)))
         for i in range(38)]
adapter = [f32(1.0 + f32(f32(0.02) * f32(math.sin(i * 0.21)))) for i in range(75)]
factory = bytes((k * 7) & 0xFF for k in range(460, 2508))
cal = struct.pack('<4s38f4s75f2048s', bcd(10020032), *white, bcd(12345), *adapter, factory)
options = struct.pack('<B15x', 1)
for r in (port0, port1, device, network, cal, options): print(r.hex())
)PY"));
    if (hex.isEmpty())
        QSKIP("python3 is not installed");
    // The script prints one line per record; trimming removes the final line end, which would
    // otherwise give a seventh, empty entry.
    const QList<QByteArray> golden = hex.trimmed().split('\n');
    QCOMPARE(golden.size(), 6);
    // Takes a record of any type and covers its full sizeof, so a wrong size fails the comparison
    // as well as a wrong byte.
    auto bytesOf = [](const auto &record) {
        return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record)).toHex();
    };
    sim::reset(2);
    CRuvUdo_Ctrl c;
    QVERIFY(c.GetPortList());
    QCOMPARE(bytesOf(c.portList.at(0)), golden[0]);
    QCOMPARE(bytesOf(c.portList.at(1)), golden[1]);
    QVERIFY(c.Connect(0, 10));
    QVERIFY(c.GetDeviceInfo());
    QCOMPARE(bytesOf(c.deviceInfo), golden[2]);
    QVERIFY(c.GetNetworkInfo());
    QCOMPARE(bytesOf(c.networkInfo), golden[3]);
    // Compares the instrument's own record too, which shows that the controller neither changed
    // nor lost a byte on the way.
    QCOMPARE(bytesOf(sim::appliedNetwork(0)), golden[3]);
    // These two records are fetched by calling the SDK directly. That works because the controller
    // above still holds the connection open.
    TZX_CalRefData cal;
    QCOMPARE(TZX_JIG_GetFactoryCalib_CALREFDATA(&cal), 0);
    QCOMPARE(bytesOf(cal), golden[4]);
    TZX_ActionOptionData options;
    QCOMPARE(TZX_JIG_GetFactoryCalib_ACTIONOPTIONDATA(&options), 0);
    QCOMPARE(bytesOf(options), golden[5]);

    // The network record the controller builds from a file, against its own golden bytes.
    const QByteArray fromFile = runPython(QStringLiteral(
        "import struct\nprint(struct.pack('<II4s4s4s4s33s65s2x', 1, 1, bytes([192,168,0,10]), bytes([255,255,255,0]),"
        " bytes([192,168,0,1]), bytes([8,8,4,4]), b'lab', b'secret-key').hex())\n"));
    QVERIFY(c.ReadNetworkSettingFile(writeFile(networkFile()).constData()));
    // The controller held the instrument's longer SSID and key before this read, so the match also
    // proves that their tails were cleared.
    QCOMPARE(bytesOf(c.networkInfo), fromFile.trimmed());
}

void TstConfigToolFiles::keyNeverLogged()
{
    // Turns on the debug messages of the tool's category, so that its most detailed output is
    // searched too.
    QLoggingCategory::setFilterRules(QStringLiteral("qs.configtool.debug=true"));
    logged.clear();
    // Up to the point where the former handler returns, results are deliberately not checked: a
    // failing QVERIFY leaves the function at once and would keep collectLog installed for the
    // tests that follow.
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    {
        CRuvUdo_Ctrl c;
        c.GetPortList();
        c.Connect(0, 10);
        c.GetNetworkInfo();
        c.ReadNetworkSettingFile(writeFile(networkFile("1", "192.168.0.10", "lab", "file-key-77")).constData());
        c.WriteNetworkSettingFile(QFile::encodeName(dir.filePath(QStringLiteral("log.ini"))).constData());
        // The switch value 7 makes this file invalid. Its key must not show up in a message about
        // the refusal either.
        c.ReadNetworkSettingFile(writeFile(networkFile("7", "1.2.3.4", "lab", "bad-file-key")).constData());
        c.SetNetworkInfo();
        simbench::quorin3Event(6);
        // Waits inside the block, so the event is logged while the controller still exists and the
        // handler is still in place.
        sim::waitForCallbacks(1);
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // An empty log would pass the search below without proving anything.
    QVERIFY(!logged.isEmpty());
    // The instrument's key begins with sim-key, and both keys from the files contain file-key, so
    // two searches cover them all.
    for (const QString &line : qAsConst(logged)) {
        QVERIFY2(!line.contains(QLatin1String("sim-key")), qPrintable(line));
        QVERIFY2(!line.contains(QLatin1String("file-key")), qPrintable(line));
    }
}

void TstConfigToolFiles::japaneseTranslationComplete()
{
    const QString lupdate = QStandardPaths::findExecutable(QStringLiteral("lupdate"));
    const QString lrelease = QStandardPaths::findExecutable(QStringLiteral("lrelease"));
    if (lupdate.isEmpty() || lrelease.isEmpty())
        QSKIP("the Qt translation tools are not installed");
    // Every text of the tool, as lupdate finds it in the sources, into a copy of jp.ts:
    // nothing of the tool's contexts may be new or unfinished.
    const QString source = QStringLiteral(QS_SOURCE_DIR);
    // Works on a copy because lupdate rewrites the file it is given; the one in the source tree
    // must stay untouched.
    const QString copy = dir.filePath(QStringLiteral("jp.ts"));
    QVERIFY(QFile::copy(source + QStringLiteral("/resources/translations/jp.ts"), copy));
    QProcess update;
    // The folder configtool is passed as a relative path, so the program has to start in the
    // source folder.
    update.setWorkingDirectory(source);
    // Texts found in the sources but not in the file are added as unfinished. Dropping obsolete
    // entries leaves just the texts the tool still uses.
    update.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-I"), source,
                           QStringLiteral("configtool"), QStringLiteral("-ts"), copy});
    QVERIFY(update.waitForFinished(60000));
    QCOMPARE(update.exitCode(), 0);
    QFile ts(copy);
    QVERIFY(ts.open(QIODevice::ReadOnly));
    const QByteArray text = ts.readAll();
    // Makes sure the sources were really scanned. Had lupdate found none, the tool's entries would
    // have been dropped as obsolete and the next check would pass on an empty file.
    QVERIFY(text.contains("<name>InitSettingDialog</name>"));
    QVERIFY2(!text.contains("type=\"unfinished\""), "a text of the tool has no Japanese translation");
    QProcess release;
    release.start(lrelease, {copy, QStringLiteral("-qm"), dir.filePath(QStringLiteral("jp.qm"))});
    QVERIFY(release.waitForFinished(60000));
    const QByteArray out = release.readAllStandardOutput() + release.readAllStandardError();
    // The blank before the zero matters: without it, "10 unfinished" would match as well.
    QVERIFY2(out.contains(" 0 unfinished"), out.constData());
}

// Runs the tests with a QCoreApplication, so no display is needed. Nothing here may therefore
// create a widget.
QTEST_GUILESS_MAIN(TstConfigToolFiles)
#include "tst_configtoolfiles.moc"
