// The update check against an HTTPS version server on a loopback address, with a
// certificate made for the test: trusted (added to the process's CA list) or not.
#include "../protocols/fakepeers.h"

#include "appengine/cqssettings.h"
#include "communication/cqscommunication.h"
#include "communication/cupdateinfo.h"
#include "communication/printersecrets.h"
#include "communication/replylimits.h"
#include "core/cmodel.h"
#include "core/qspaths.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <memory>

namespace {

// Both members start out null, and makeCertificate() returns them that way when it fails, so
// callers test certificate.isNull().
struct Certificate
{
    QSslCertificate certificate;
    QSslKey key;
};

// Runs the openssl command to write a self-signed certificate and an unencrypted key into the
// folder, then loads both. The address goes into subjectAltName as an IP entry because a client
// that connects by address compares it with that entry. A name used twice in one folder would
// overwrite the first pair.
Certificate makeCertificate(const QString &folder, const QString &name, const QString &ip)
{
    Certificate c;
    const QString cert = folder + '/' + name + ".pem";
    const QString key = folder + '/' + name + ".key";
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(
        QStringLiteral("openssl"),
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + ip, "-addext",
         "subjectAltName=IP:" + ip, "-keyout", key, "-out", cert});
    // waitForFinished() also returns false when the program could not be started, so a missing
    // openssl, a run of over 60 seconds and a non-zero exit all end in the null pair.
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return c;
    QFile cf(cert), kf(key);
    cf.open(QIODevice::ReadOnly);
    kf.open(QIODevice::ReadOnly);
    c.certificate = QSslCertificate(&cf, QSsl::Pem);
    c.key = QSslKey(&kf, QSsl::Rsa, QSsl::Pem);
    return c;
}

// Answers every GET with one status and body over TLS.
class VersionServer : public QTcpServer
{
public:
    Certificate identity;
    int status = 200;
    QByteArray body;
    int requests = 0;

protected:
    // Overridden because QTcpServer would wrap the descriptor in a plain QTcpSocket. The
    // certificate and key have to be set before startServerEncryption(), which begins the
    // handshake with them.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(identity.certificate);
        socket->setPrivateKey(identity.key);
        // One buffer per connection, since a request may arrive in several pieces. It lives until
        // the disconnected handler below deletes it.
        auto *buffer = new QByteArray;
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            // A GET has no body, so the blank line after the headers ends the request.
            if (!buffer->contains("\r\n\r\n"))
                return;
            // readyRead delivers decrypted data, so a client that breaks off the handshake is not
            // counted. untrustedCertificate() relies on this.
            ++requests;
            buffer->clear();
            // Status and body are read when the answer is sent, not when the server starts, so a
            // test can change them between two checks on the same server.
            socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            // Closes after the pending bytes have been written, so the answer is not cut off.
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, [socket, buffer] {
            delete buffer;
            // Deferred, because the socket is still emitting the signal that runs this handler.
            socket->deleteLater();
        });
        socket->startServerEncryption();
    }
};

// Both arguments go in without escaping, so a caller has to pass text that is already valid XML,
// such as &amp; for an ampersand in a link.
QByteArray versionFile(const QByteArray &version, const QByteArray &win)
{
    return "<?xml version=\"1.0\"?><Update><Header/><Version>" + version + "</Version><Win>" + win + "</Win></Update>";
}

} // namespace

// The certificates are made once for the whole run, the model anew for each row. The argument list
// is declared before the model that receives its address, so it is destroyed after it.
class tst_UpdateCheck : public QObject
{
    Q_OBJECT

    QStringList arguments;
    std::unique_ptr<CModel> model;
    QTemporaryDir dir;
    Certificate trusted;
    Certificate untrusted;

    // Call this after listen(), when the port is known, and before the check is made. init()
    // starts with fresh settings, so every test has to set the server again.
    void pointAt(const QString &ip, quint16 port)
    {
        model->settings->setValue(UpdateCheck::serverKey(), QStringLiteral("https://%1:%2").arg(ip).arg(port));
    }
    // Waits in an event loop for up to 20 seconds. After a timeout it still returns the object,
    // and the caller's comparisons then decide the result. The caller deletes what it gets.
    CUpdateInfo *check(bool showDialog)
    {
        auto *info = new CUpdateInfo(model.get(), showDialog);
        QSignalSpy finished(info, &CUpdateInfo::Finished);
        if (!finished.wait(20000))
            qWarning("no answer");
        return info;
    }

private slots:
    // Test mode is switched on first so that the standard paths already lead to test folders when
    // the first model is created, and the secret store is off by then too.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        PrinterSecrets::setSecretStoreEnabled(false);
        // A skip in initTestCase() skips every test of the class.
        if (!haveTool(QStringLiteral("openssl")) || !QSslSocket::supportsSsl())
            QSKIP("openssl is not installed");
        // Each certificate matches the address its own server listens on. In
        // untrustedCertificate() the address is therefore right, and missing trust is what makes
        // the check fail.
        trusted = makeCertificate(dir.path(), QStringLiteral("trusted"), QStringLiteral("127.0.9.5"));
        untrusted = makeCertificate(dir.path(), QStringLiteral("untrusted"), QStringLiteral("127.0.9.6"));
        QVERIFY(!trusted.certificate.isNull());
        QVERIFY(!untrusted.certificate.isNull());
        // As a user who trusts the server in the system's CA store.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(trusted.certificate);
        // The default configuration applies to connections made afterwards, so this has to precede
        // the first check. The second certificate is deliberately left out of it.
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    // Emptying the data folder keeps settings of one row, such as the short idle timeout in
    // serverThatNeverAnswers(), from reaching the next.
    void init()
    {
        QDir(dataRootPath()).removeRecursively();
        model = std::make_unique<CModel>(&arguments);
        QCOMPARE(model->loadSettings(), 0);
    }
    // Drops the model before the next init() deletes the folder it was loaded from.
    void cleanup() { model.reset(); }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("text");
        QTest::newRow("current") << 200 << versionFile("1.5.0.11", "https://dl.example/s") << "Your software is up to date!"
                                 << "";
        // Parsing the XML turns &amp; into a bare ampersand, and the label has to escape it again
        // for its HTML. The %3C belongs to the address and passes through unchanged.
        QTest::newRow("newer")
            << 200 << versionFile("1.5.0.12", "https://dl.example/get?a=1&amp;b=%3C")
            << "An updated version (Ver. 1.50.0012) of QUORINtools is available!"
            << "<a href=\"https://dl.example/get?a=1&amp;b=%3C\">Download current version here</a>";
        // The new version is still announced, but a link with another scheme than https is left
        // out.
        QTest::newRow("link not https") << 200 << versionFile("1.6.0.0", "javascript:alert(1)")
                                        << "An updated version (Ver. 1.60.0000) of QUORINtools is available!" << "";
        // Decoded, this link begins with https but holds a quote and tags that would end the href
        // attribute, so no link is shown.
        QTest::newRow("markup in link") << 200 << versionFile("1.6.0.0", "https://x.example/\"&gt;&lt;b&gt;x")
                                        << "An updated version (Ver. 1.60.0000) of QUORINtools is available!" << "";
        // Fewer or more than four parts is a version error, even when the first four match the
        // current version as in the next row.
        QTest::newRow("two parts") << 200 << versionFile("1.6", "https://x") << "Error retrieving version number!" << "";
        QTest::newRow("five parts") << 200 << versionFile("1.5.0.11.1", "https://x") << "Error retrieving version number!"
                                    << "";
        QTest::newRow("not xml") << 200 << QByteArray("Version=2.0.0.0") << "Network communication failed!"
                                 << "Please try again later.";
        QTest::newRow("no header") << 200 << QByteArray("<a><Version>2.0.0.0</Version></a>")
                                   << "Network communication failed!" << "Please try again later.";
        QTest::newRow("empty") << 200 << QByteArray() << "Network communication failed!" << "Please try again later.";
        // The body is a valid file with a newer version, so this row shows that the status alone
        // is enough to fail the check.
        QTest::newRow("error status") << 404 << versionFile("2.0.0.0", "https://x") << "Network communication failed!"
                                      << "Please try again later.";
        QTest::newRow("server error") << 500 << QByteArray() << "Network communication failed!"
                                      << "Please try again later.";
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, header);
        QFETCH(QString, text);
        VersionServer server;
        server.identity = trusted;
        server.status = status;
        server.body = body;
        // Port 0 lets the system pick a free one. The address has to be the one in the
        // certificate.
        QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.9.5")), 0));
        pointAt(QStringLiteral("127.0.9.5"), server.serverPort());
        CUpdateInfo *info = check(true);
        QCOMPARE(server.requests, 1);
        QCOMPARE(info->headerLabel->text(), header);
        QCOMPARE(info->textLabel->text(), text);
        QVERIFY(info->progressBar->isHidden());
        QVERIFY(info->dialog->isVisible());
        if (QTest::currentDataTag() == QByteArray("newer")) {
            QDir().mkpath(QStringLiteral(QS_SOURCE_DIR "/build/screens"));
            info->dialog->grab().save(QStringLiteral(QS_SOURCE_DIR "/build/screens/update_newer.png"));
        }
        // OK closes the dialog but leaves the object to the test, which deletes it afterwards.
        QTest::mouseClick(info->dialog->findChild<QPushButton *>("okButton"), Qt::LeftButton);
        QVERIFY(!info->dialog->isVisible());
        delete info;
    }

    // A certificate the user never trusted: the check fails, nothing is read.
    void untrustedCertificate()
    {
        VersionServer server;
        server.identity = untrusted;
        // A version this high would be announced if the file were read, so the failure text shows
        // that it was not.
        server.body = versionFile("9.0.0.0", "https://x.example");
        QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.9.6")), 0));
        pointAt(QStringLiteral("127.0.9.6"), server.serverPort());
        CUpdateInfo *info = check(true);
        QCOMPARE(info->headerLabel->text(), QStringLiteral("Network communication failed!"));
        // The client ends the handshake itself, before it sends a request.
        QCOMPARE(server.requests, 0);
        delete info;
    }

    // A server that takes the connection and never answers: the check ends once the
    // set silence has passed.
    void serverThatNeverAnswers()
    {
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress(QStringLiteral("127.0.9.5")), 0));
        pointAt(QStringLiteral("127.0.9.5"), silent.serverPort());
        // Has to be set before the object is created, and low enough to run out well within the 10
        // seconds waited below.
        model->settings->setValue(ReplyLimits::idleTimeoutKey(), QStringLiteral("300"));
        auto *info = new CUpdateInfo(model.get(), true);
        QSignalSpy finished(info, &CUpdateInfo::Finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(info->headerLabel->text(), QStringLiteral("Network communication failed!"));
        QCOMPARE(info->textLabel->text(), QStringLiteral("Please try again later."));
        delete info;
    }

    // With showDialog false, the dialog stays hidden when the software is current and appears when
    // there is a newer version.
    void silentCheck()
    {
        VersionServer server;
        server.identity = trusted;
        QVERIFY(server.listen(QHostAddress(QStringLiteral("127.0.9.5")), 0));
        pointAt(QStringLiteral("127.0.9.5"), server.serverPort());
        server.body = versionFile("1.5.0.11", "https://x.example");
        CUpdateInfo *info = check(false);
        QVERIFY(!info->dialog->isVisible());
        delete info;
        server.body = versionFile("1.5.1.0", "https://x.example");
        info = check(false);
        QVERIFY(info->dialog->isVisible());
        QVERIFY(info->dialogShown);
        delete info;
        // Through the facade: returns before the answer, and the worker goes when done.
        server.body = versionFile("1.5.0.11", "https://x.example");
        QCOMPARE(model->communication->GetUpdateInfo(false), 0);
        // The facade returns no pointer, so the worker is looked for among the model's children
        // until it has deleted itself.
        QTRY_VERIFY_WITH_TIMEOUT(model->findChildren<CUpdateInfo *>().isEmpty(), 20000);
    }
};

QTEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
