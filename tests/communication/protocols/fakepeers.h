#pragma once

// Peers of the printer protocols for the tests, each on a loopback address.
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <sys/socket.h>

// A raw-port peer on its own thread, so the blocking sender and the peer do not wait
// for each other. It records every byte, or (closeAtOnce) drops each connection.
class RawSink : public QThread
{
public:
    RawSink(const QString &address, bool closeAtOnce = false, quint16 fixedPort = 0)
        : address(address), closeAtOnce(closeAtOnce), port(fixedPort)
    {
    }
    QString address;
    bool closeAtOnce;
    quint16 port;
    QByteArray received;
    std::atomic<bool> ready{false};

    void run() override
    {
        QTcpServer server;
        if (!server.listen(QHostAddress(address), port))
            return;
        port = server.serverPort();
        ready = true;
        if (!server.waitForNewConnection(20000))
            return;
        QTcpSocket *socket = server.nextPendingConnection();
        if (closeAtOnce) {
            socket->abort();
            return;
        }
        while (socket->state() == QAbstractSocket::ConnectedState) {
            if (socket->waitForReadyRead(10000))
                received += socket->readAll();
            else if (socket->state() == QAbstractSocket::ConnectedState)
                break;
        }
        received += socket->readAll();
    }
    void startAndWait()
    {
        start();
        QTRY_VERIFY_WITH_TIMEOUT(ready.load(), 5000);
    }
};

// A one-shot HTTP peer on the GUI thread: records the request and gives a fixed
// answer; a Basic challenge is answered with 401 until the credentials match (or
// always, with the wrong password).
class HttpPeer : public QTcpServer
{
public:
    QByteArray answerBody = "<html>ok</html>";
    // Answers for the next requests, in turn; answerBody once they are used up.
    QList<QByteArray> answerQueue;
    int answerStatus = 200;
    QByteArray answerReason = "X"; // the status line's reason phrase
    QByteArray expectedAuthorization; // empty: no challenge
    // Challenges every request without credentials and takes any credentials (the
    // requests keep what was sent).
    bool challengeAnyone = false;
    // What the peer does once a request with credentials has come whole: answers, or
    // closes or resets the connection without a word.
    enum class Drop { No, Close, Reset };
    Drop dropAuthorized = Drop::No;
    // Further header lines of the answer ("Name: value\r\n" each).
    QByteArray answerHeaders;
    // With 0 or more: as soon as a request's head is in, the answer names its whole
    // length, sends only that many bytes of its body and closes the connection.
    int cutAnswerAt = -1;
    int authorizedTries = 0;
    // The head of every request that arrived, whether its body followed or not.
    QList<QByteArray> heads;
    // Every request that arrived whole, head and body.
    QList<QByteArray> requests;

    HttpPeer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                auto *buffer = new QByteArray;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const int end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = buffer->left(end);
                    if (!socket->property("headSeen").toBool()) {
                        socket->setProperty("headSeen", true);
                        heads << head;
                        // As small embedded servers do, the cutting peer answers on the
                        // head and does not read the body.
                        if (cutAnswerAt >= 0) {
                            respond(socket, head, false);
                            return;
                        }
                    }
                    int length = 0;
                    for (const QByteArray &line : head.split('\n')) {
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toInt();
                    }
                    if (buffer->size() < end + 4 + length)
                        return;
                    const QByteArray request = buffer->left(end + 4 + length);
                    buffer->remove(0, end + 4 + length);
                    socket->setProperty("headSeen", false);
                    respond(socket, request);
                });
                connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                    delete buffer;
                    socket->deleteLater();
                });
            }
        });
    }
    void respond(QTcpSocket *socket, const QByteArray &request, bool whole = true)
    {
        if (whole)
            requests << request;
        QByteArray authorization;
        for (const QByteArray &line : request.split('\n')) {
            if (line.toLower().startsWith("authorization:"))
                authorization = line.mid(14).trimmed();
        }
        if (!authorization.isEmpty())
            ++authorizedTries;
        QByteArray answer;
        const bool challenge = challengeAnyone ? authorization.isEmpty()
                                               : !expectedAuthorization.isEmpty() && authorization != expectedAuthorization;
        if (!challenge && whole && dropAuthorized != Drop::No) {
            if (dropAuthorized == Drop::Reset) {
                // No lingering: the close sends a reset instead of the orderly end.
                const struct linger now = {1, 0};
                ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                socket->abort();
            } else {
                socket->disconnectFromHost();
            }
            return;
        }
        if (challenge) {
            answer = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"printer\"\r\nContent-Length: 0\r\n\r\n";
        } else {
            const QByteArray answerBody = answerQueue.isEmpty() ? this->answerBody : answerQueue.takeFirst();
            answer = "HTTP/1.1 " + QByteArray::number(answerStatus) + ' ' + answerReason + "\r\nContent-Type: text/html\r\nContent-Length: "
                + QByteArray::number(answerBody.size()) + "\r\n";
            if (answerStatus == 302)
                answer += "Location: http://127.0.0.1/elsewhere\r\n";
            answer += answerHeaders + "\r\n";
            if (cutAnswerAt >= 0) {
                socket->write(answer + answerBody.left(cutAnswerAt));
                socket->disconnectFromHost();
                return;
            }
            answer += answerBody;
        }
        socket->write(answer);
    }
};

inline QByteArray basic(const QByteArray &user, const QByteArray &password)
{
    return "Basic " + (user + ':' + password).toBase64();
}

// The body in the gzip format (RFC 1952), as a web server sends it with
// "Content-Encoding: gzip".
inline QByteArray gzipped(const QByteArray &plain)
{
    const QByteArray zlib = qCompress(plain, 9).mid(4); // without Qt's length prefix
    quint32 crc = 0xffffffffu;
    for (char byte : plain) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc = ~crc;
    const quint32 size = quint32(plain.size());
    const char trailer[8] = {char(crc), char(crc >> 8), char(crc >> 16), char(crc >> 24),
                             char(size), char(size >> 8), char(size >> 16), char(size >> 24)};
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10) + zlib.mid(2, zlib.size() - 6)
        + QByteArray(trailer, 8);
}

inline bool haveTool(const QString &name)
{
    return !QStandardPaths::findExecutable(name).isEmpty();
}

