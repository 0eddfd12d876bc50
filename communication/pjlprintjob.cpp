/*
 * Builds a PJL job around a print file and streams it to a printer over a blocking TCP socket. The
 * small mapping functions turn dialog texts into header values, jobHeader() puts them into the
 * template, and send() passes header, file and trailer through writeAll(). Nothing is kept between
 * calls. The calling thread is held until the job is sent or has failed, with a timeout on each
 * single wait rather than on the whole job.
 */
#include "communication/pjlprintjob.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTcpSocket>

namespace Pjl {

QByteArray universalExit()
{
    return QByteArray("\x1b%-12345X");
}

// The markers %1 to %6 are positions in the values array of jobHeader(), so the two must change
// together. ENTER LANGUAGE has to stay last: what follows it is taken as PDF, no longer as PJL.
static const char *const headerLines[] = {
    "@PJL SET USERNAME=\"COLORMANAGER\"",
    "@PJL SET JOBNAME=\"%6\"",
    "@PJL SET QTY=1",
    "@PJL SET PAPER=%1",
    "@PJL SET MEDIASOURCE=%2",
    "@PJL SET OUTPUTPAPER=%3",
    "@PJL SET DUPLEX=OFF",
    "@PJL SET COLORCONFIG=\"MANUAL\"",
    "@PJL SET COLORMANAGEMENT=\"MANUAL\"",
    "@PJL SET CMYKCONVERSION=0",
    "@PJL SET USECMYKEMBEDDEDPROFILE=OFF",
    "@PJL SET RGBCONVERSION=0",
    "@PJL SET USERGBEMBEDDEDPROFILE=OFF",
    "@PJL SET TONECURVE=\"OFF\"",
    "@PJL SET TONECURVE1=\"OFF\"",
    "@PJL SET TONECURVE2=\"OFF\"",
    "@PJL SET NEUGRAY=OFF",
    "@PJL SET NEUGRAY1=OFF",
    "@PJL SET NEUGRAY2=OFF",
    "@PJL SET NEUGRAY3=OFF",
    "@PJL SET NEUGRAYRGB=OFF",
    "@PJL SET NEUGRAYCMYK=OFF",
    "@PJL SET CBSWCOMPOSITEOVERPRINT=OFF",
    "@PJL SET SCREEN1=SAMEASIMAGE",
    "@PJL SET SCREEN2=%4",
    "@PJL SET RESOLUTION=%5",
    "@PJL SET HOLD=VKHOLD",
    "@PJL ENTER LANGUAGE=PDF",
};

bool valueAcceptable(const QString &value)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9 ._-]+$"));
    return allowed.match(value).hasMatch();
}

QString jobName(const QString &fileName)
{
    // The directory is dropped first, and a path ending in "/" leaves nothing, which becomes "_"
    // below. "/tmp/Größe 1.pdf" gives "Gr__e 1.pdf".
    QString name = QFileInfo(fileName).fileName();
    for (QChar &c : name) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' '
            || u == '.' || u == '_' || u == '-';
        if (!ok)
            c = QLatin1Char('_');
    }
    return name.isEmpty() ? QStringLiteral("_") : name;
}

QByteArray jobHeader(const PjlJobParameters &p)
{
    const QString values[6] = {p.paper, p.mediaSource, p.outputPaper, p.screen, p.resolution, jobName(p.jobName)};
    for (const QString &v : values) {
        if (!valueAcceptable(v))
            return QByteArray();
    }
    // One pass over the template: a value is never searched for markers again.
    QByteArray header;
    for (const char *line : headerLines) {
        const QByteArray text(line);
        for (int i = 0; i < text.size(); ++i) {
            // For "%6" the index is '6' - '1' = 5, the job name, and the extra ++i skips the
            // digit. A "%" without a digit from 1 to 6 after it is copied as it is.
            if (text.at(i) == '%' && i + 1 < text.size() && text.at(i + 1) >= '1' && text.at(i + 1) <= '6') {
                header += values[text.at(i + 1) - '1'].toUtf8();
                ++i;
            } else {
                header += text.at(i);
            }
        }
        header += '\n';
    }
    return header;
}

QString screenFor(const QString &screeningText, const QString &stochasticText)
{
    // Tested first, so a text holding a "2" gives DOT2 even when it also contains the stochastic
    // text.
    if (screeningText.contains(QLatin1Char('2')))
        return QStringLiteral("DOT2");
    if (screeningText.contains(stochasticText))
        return QStringLiteral("STOCHASTIC");
    return QStringLiteral("DOT1");
}

QString resolutionFor(const QString &resolutionText)
{
    return resolutionText.contains(QLatin1String("600")) ? QStringLiteral("600") : QStringLiteral("1200");
}

QString mediaSourceFor(const QString &trayLocation)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    // Only the first run of digits counts: "Tray-12" gives TRAY12, and a location without digits
    // falls back to TRAY1.
    const QRegularExpressionMatch m = digits.match(trayLocation);
    return QStringLiteral("TRAY%1").arg(m.hasMatch() ? m.captured(0) : QStringLiteral("1"));
}

static bool writeAll(QTcpSocket &socket, const QByteArray &data, const SendOptions &options)
{
    // write() only queues the data in the socket's buffer; the waits below are what move it on
    // without an event loop.
    if (socket.write(data) != data.size())
        return false;
    // Keep at most a few chunks queued: the file is streamed, not held.
    while (socket.bytesToWrite() > 2 * options.chunkSize) {
        // With the default chunk size this waits until no more than 512 KiB are queued. The
        // timeout starts anew with each wait, so a slow printer that keeps taking data is not
        // given up.
        if (!socket.waitForBytesWritten(options.writeTimeoutMs))
            return false;
    }
    return socket.state() == QAbstractSocket::ConnectedState;
}

SendResult send(const QString &address, quint16 port, const QString &printFile, const PjlJobParameters &parameters,
                const SendOptions &options)
{
    // Header and file are checked before connecting, so a job that cannot be built or read never
    // reaches the printer.
    const QByteArray header = jobHeader(parameters);
    if (header.isEmpty())
        return BadParameters;
    QFile file(printFile);
    if (!file.open(QIODevice::ReadOnly))
        return FileUnreadable;

    QTcpSocket socket;
    socket.connectToHost(address, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    if (!socket.waitForConnected(options.connectTimeoutMs)) {
        socket.abort();
        return NoConnection;
    }
    // Runs in the calling thread before the first byte is written, so the job waits until it
    // returns.
    if (options.connected)
        options.connected();

    bool ok = writeAll(socket, universalExit() + header, options);
    QByteArray chunk;
    while (ok && !file.atEnd()) {
        chunk = file.read(options.chunkSize);
        // An empty chunk alone is no failure; only a reported file error stops the job.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError) {
            ok = false;
            break;
        }
        ok = writeAll(socket, chunk, options);
    }
    if (ok)
        ok = writeAll(socket, QByteArray("\n") + universalExit(), options);
    // writeAll() may leave up to two chunks queued, so the rest is drained here, where a stalled
    // printer still shows up as a failed write.
    while (ok && socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(options.writeTimeoutMs))
            ok = false;
    }
    if (!ok) {
        socket.abort();
        return WriteFailed;
    }
    socket.disconnectFromHost();
    // The socket may already be unconnected at this point, and waitForDisconnected() returns false
    // in that state, so the state is tested first.
    if (socket.state() != QAbstractSocket::UnconnectedState && !socket.waitForDisconnected(options.writeTimeoutMs)) {
        socket.abort();
        return WriteFailed;
    }
    // The printer closing its end after everything was taken is the normal end.
    const QAbstractSocket::SocketError error = socket.error();
    // UnknownSocketError is what error() holds when no error has occurred.
    if (error != QAbstractSocket::UnknownSocketError && error != QAbstractSocket::RemoteHostClosedError)
        return WriteFailed;
    return Sent;
}

} // namespace Pjl
