// The raw print job and the web-form upload against loopback peers that discard what
// they receive. Compare with `nc 127.0.0.1 <port> < file` and `curl -F` on the same
// files; the peak-memory counter is the rise of the process's resident size.
#include "communication/pjlprintjob.h"
#include "communication/webformupload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <atomic>

namespace {

// Measures how fast a print job and a form upload leave this process, with the receiving end in a
// second thread of the same process. Each benchmark writes a large file, starts a DiscardPeer and
// waits for it to publish its port, then sends the file to it three times. At the end it sets the
// stop flag and waits for the thread. The print benchmark also reads memory figures from the Linux
// /proc file system.
long statusKb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   1234 kB" loses its field name and padding, and the first word,
    // 1234, is returned. A field that is not found gives 0.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

QString bigFile(QTemporaryDir &dir, const QString &name, qint64 megabytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // One block of 1 MiB is reused for the whole file, so making 200 MiB hardly adds to the peak
    // memory. The first byte changes from block to block.
    QByteArray block(1 << 20, 'p');
    for (qint64 i = 0; i < megabytes; ++i) {
        block[0] = char(i);
        f.write(block);
    }
    return path;
}

// Reads and discards; for HTTP, answers once the announced body has arrived.
class DiscardPeer : public QThread
{
public:
    explicit DiscardPeer(bool http) : http(http) {}
    bool http;
    // Stays 0 until the server listens. It is atomic because the peer's thread writes it while the
    // benchmark polls it.
    std::atomic<quint16> port{0};
    std::atomic<bool> stop{false};
    // The server and its sockets are created here so that they belong to this thread. It runs no
    // event loop, hence the blocking waitFor calls.
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        while (!stop) {
            // The short timeout lets the loop look at stop five times a second.
            if (!server.waitForNewConnection(200))
                continue;
            QTcpSocket *socket = server.nextPendingConnection();
            QByteArray head;
            qint64 wanted = -1, got = 0;
            // Data can still be waiting after the sender has disconnected, so the loop goes on
            // until that is read too.
            while (socket->state() == QAbstractSocket::ConnectedState || socket->bytesAvailable()) {
                if (!socket->bytesAvailable() && !socket->waitForReadyRead(5000))
                    break;
                const QByteArray data = socket->readAll();
                if (!http)
                    continue;
                if (wanted < 0) {
                    head += data;
                    const int end = head.indexOf("\r\n\r\n");
                    if (end < 0)
                        continue;
                    const int at = head.toLower().indexOf("content-length:");
                    // The field name with its colon is 15 characters long. For "Content-Length:
                    // 300" the text from there to the line end is " 300", which gives 300.
                    wanted = head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                    // Body bytes that came along with the header: 1,000 bytes with the blank line
                    // at 196 leave 800.
                    got = head.size() - end - 4;
                } else {
                    got += data.size();
                }
                if (got >= wanted) {
                    const QByteArray body = "x SUCCESS. Data were written to the machine.";
                    socket->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->waitForBytesWritten(5000);
                    socket->disconnectFromHost();
                    break;
                }
            }
            // The server would otherwise keep the socket as its child until the thread ends.
            delete socket;
        }
    }
};

void BM_RawPrint200MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigFile(dir, QStringLiteral("job.pdf"), 200);
    DiscardPeer peer(false);
    peer.start();
    while (peer.port == 0)
        QThread::msleep(10);
    const long start = statusKb("VmRSS:");
    PjlJobParameters p;
    p.jobName = path;
    for (auto _ : state) {
        if (Pjl::send(QStringLiteral("127.0.0.1"), peer.port, path, p) != Pjl::Sent)
            state.SkipWithError("send failed");
    }
    // VmHWM is the highest resident size since the process started, and it includes the receiving
    // thread. Dividing kB by 1024 gives MiB.
    state.counters["peak_rise_MB"] = double(statusKb("VmHWM:") - start) / 1024.0;
    state.SetBytesProcessed(int64_t(state.iterations()) * 200 * 1024 * 1024);
    // The thread must have finished before peer is destroyed, which can take one accept timeout.
    peer.stop = true;
    peer.wait();
}
BENCHMARK(BM_RawPrint200MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WebFormUpload20MB(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = bigFile(dir, QStringLiteral("upload.txt"), 20);
    DiscardPeer peer(true);
    peer.start();
    while (peer.port == 0)
        QThread::msleep(10);
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QHttpMultiPart *form = WebForm::formFor(path, &file);
        QNetworkReply *reply = manager.post(QNetworkRequest(WebForm::uploadUrl(QStringLiteral("127.0.0.1"),
                                                                                QString::number(peer.port))),
                                            form);
        // The form now goes when the reply is deleted. The file it reads from is declared earlier
        // in the loop body and so outlives both.
        form->setParent(reply);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const UploadOutcome outcome = WebForm::interpretReply(reply->error(), reply->errorString(), reply->readAll());
        if (!outcome.succeeded())
            state.SkipWithError("upload refused");
        delete reply;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 20 * 1024 * 1024);
    peer.stop = true;
    peer.wait();
}
BENCHMARK(BM_WebFormUpload20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The upload needs an application object for its event loop, but no windows, so QCoreApplication
// is enough.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
