// The adapter calibration download against a loopback HTTPS server whose self-signed
// certificate is trusted only through the user's PEM setting.
#include "communication/caladownload.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QProcess>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>

namespace {

// One reply per connection: status line and body as given; records the request path.
class LoopbackHttps : public QTcpServer
{
public:
    QSslCertificate certificate;
    QSslKey key;
    QByteArray status = "200 OK";
    QByteArray body;
    // Stays empty until a request has been read after decryption, so the tests clear it first and
    // then compare it.
    QByteArray lastPath;

protected:
    // Takes the raw descriptor over itself, so no plain QTcpSocket is queued as a pending
    // connection. The certificate and key must already be set, because each new socket copies them
    // here before its handshake starts.
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(handle);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // For a request line such as "GET /702/00012345/x.csv HTTP/1.1", splitting at spaces makes
        // words[1] the path.
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
            const QByteArray request = socket->readAll();
            const QList<QByteArray> words = request.split(' ');
            if (words.size() > 1)
                lastPath = words[1];
            // The length is taken from the body, so an empty body gives a complete reply with
            // Content-Length: 0 rather than a broken one.
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size())
                          + "\r\nConnection: close\r\n\r\n" + body);
            // Closing waits until the pending reply bytes are written, so the client still
            // receives the whole body.
            socket->disconnectFromHost();
        });
        // The server is the socket's parent and would otherwise keep each finished socket until
        // the test program ends.
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }
};

} // namespace

class TestCalaDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void download_data();
    void download();
    void refusedSerials_data();
    void refusedSerials();

private:
    // Holds the certificate and key for the whole run; download() passes pemPath to the model as
    // its trusted certificate file.
    QTemporaryDir dir;
    QString pemPath;
    LoopbackHttps server;
};

void TestCalaDownload::initTestCase()
{
    // Must come before the first CModel, so that locations taken from QStandardPaths are the test
    // ones and not the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    pemPath = dir.filePath("cert.pem");
    const QString keyPath = dir.filePath("key.pem");
    QProcess openssl;
    // -nodes leaves the key unencrypted, so QSslKey reads it without a passphrase. The
    // subjectAltName has to cover localhost, the host in the URLs the tests set, or host name
    // verification would fail even with the certificate trusted.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", keyPath, "-out", pemPath,
                              "-days", "2", "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"});
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);
    QFile cert(pemPath), key(keyPath);
    QVERIFY(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    server.certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
    server.key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    QVERIFY(!server.certificate.isNull() && !server.key.isNull());
    // No port is given, so the system picks a free one; the tests read it back through
    // serverPort().
    QVERIFY(server.listen(QHostAddress::LocalHost));
}

void TestCalaDownload::download_data()
{
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("200 with body") << true << QByteArray("200 OK") << QByteArray("A\nB\n00012345\n1,2\n") << true;
    QTest::newRow("404") << true << QByteArray("404 Not Found") << QByteArray("missing") << false;
    QTest::newRow("200 without body") << true << QByteArray("200 OK") << QByteArray() << false;
    // The server would answer 200 with a body here too; only the missing trust setting makes this
    // row fail.
    QTest::newRow("untrusted certificate") << false << QByteArray("200 OK") << QByteArray("A\nB\n00012345\n") << false;
    // A NUL would have ended the text early and the rest would have been lost unseen.
    QTest::newRow("NUL in the body") << true << QByteArray("200 OK") << QByteArray("A\nB\0hidden\n1,2\n", 16) << false;
}

// Puts "previous" in the working copy, runs one download and checks that the file holds either the
// served body or, after an error, still exactly "previous".
void TestCalaDownload::download()
{
    QFETCH(bool, trusted);
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, replaced);
    QStringList args;
    CModel model(&args);
    model.settingsAccess->setSettingValue(kCalibrationServerKey,
                                          QStringLiteral("https://localhost:%1").arg(server.serverPort()));
    model.settingsAccess->setSettingValue(kTrustedCertificatesKey, trusted ? pemPath : QString());
    server.status = status;
    server.body = body;
    server.lastPath.clear();
    const QString workingCopy = model.dataCenter->tempPath() + "/Opt_IrradAdaptor_2.csv";
    {
        QFile old(workingCopy);
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("previous");
    }
    bool ended = false;
    QString error;
    // The 0 only reports the start; the outcome comes through the callback, where an empty error
    // means success.
    QCOMPARE(AmbCalDownload(&model, QStringLiteral("00012345"), [&](const QString &e) {
                 ended = true;
                 error = e;
             }),
             0);
    // Client and server share this thread, so the wait has to keep the event loop running; a
    // blocking wait would stop the server from answering.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
    QFile copy(workingCopy);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    if (replaced) {
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(server.lastPath, QByteArray("/702/00012345/Opt_IrradAdaptor_2.csv"));
        QCOMPARE(copy.readAll(), body);
    } else {
        QVERIFY(!error.isEmpty());
        QCOMPARE(copy.readAll(), QByteArray("previous"));
    }
}

// The last three serials are eight characters long, like the valid 00012345, so a check of length
// alone would let them through.
void TestCalaDownload::refusedSerials_data()
{
    QTest::addColumn<QString>("serial");
    QTest::newRow("five digits") << "12345";
    QTest::newRow("path") << "../../x1";
    QTest::newRow("query") << "1234?a=b";
    QTest::newRow("letters") << "0001234A";
}

void TestCalaDownload::refusedSerials()
{
    QFETCH(QString, serial);
    QStringList args;
    CModel model(&args);
    model.settingsAccess->setSettingValue(kCalibrationServerKey,
                                          QStringLiteral("https://localhost:%1").arg(server.serverPort()));
    // The server is shared by all tests, so a path left from an earlier download would make the
    // final check fail.
    server.lastPath.clear();
    bool ended = false;
    QString error;
    AmbCalDownload(&model, serial, [&](const QString &e) {
        ended = true;
        error = e;
    });
    // Works whether the refusal calls back at once or later from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 5000);
    QVERIFY(!error.isEmpty());
    QVERIFY(server.lastPath.isEmpty());
}

QTEST_MAIN(TestCalaDownload)
#include "tst_caladownload.moc"
