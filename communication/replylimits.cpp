#include "communication/replylimits.h"

#include "communication/communicationsettings.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <zlib.h>

namespace ReplyLimits {

namespace {

const char kReason[] = "qsLimitReached";
const char kSent[] = "qsRequestBodySent";

QByteArray contentEncoding(const QNetworkReply *reply)
{
    const QByteArray encoding = reply ? reply->rawHeader("Content-Encoding").trimmed().toLower() : QByteArray();
    return encoding == "identity" ? QByteArray() : encoding;
}

bool unpackable(const QByteArray &encoding)
{
    return encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate";
}

// The network library unpacks a body itself only when the request left the encoding
// to it; asked for the body as it stands, it hands over what came.
bool askedUnencoded(const QNetworkReply *reply)
{
    return reply->request().rawHeader("Accept-Encoding").trimmed().toLower() == "identity";
}

// Unpacks a gzip, zlib or raw deflate stream, never to more than maxBytes. False when the
// stream is broken, ends early or would grow beyond maxBytes (tooLarge).
bool inflateBounded(const QByteArray &packed, qint64 maxBytes, QByteArray &out, bool &tooLarge)
{
    // First with a gzip or zlib header, then as a raw deflate stream, which some servers
    // send for "deflate".
    for (const int windowBits : {15 + 32, -15}) {
        z_stream z{};
        if (inflateInit2(&z, windowBits) != Z_OK)
            return false;
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.constData()));
        z.avail_in = uInt(packed.size());
        out.clear();
        char chunk[16384];
        int rc = Z_OK;
        while (rc == Z_OK) {
            z.next_out = reinterpret_cast<Bytef *>(chunk);
            z.avail_out = sizeof chunk;
            rc = inflate(&z, Z_NO_FLUSH);
            const qint64 produced = qint64(sizeof chunk - z.avail_out);
            if (out.size() + produced > maxBytes) {
                inflateEnd(&z);
                tooLarge = true;
                return false;
            }
            out.append(chunk, int(produced));
        }
        inflateEnd(&z);
        if (rc == Z_STREAM_END)
            return true;
        // A broken header may still be a raw stream; a stream cut short is not.
        if (rc != Z_DATA_ERROR)
            return false;
    }
    return false;
}

int positiveSetting(CModel *model, const QString &key, int fallback)
{
    bool ok = false;
    const int value = communicationSetting(model, key).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

void cut(QNetworkReply *reply, const char *reason)
{
    if (!reply)
        return;
    if (reply->isFinished()) {
        // A body that arrived whole before the limit could act still counts as too
        // large (or unreadable), so the caller drops it instead of using it.
        if (qstrcmp(reason, "time") != 0)
            reply->setProperty(kReason, QByteArray(reason));
        return;
    }
    reply->setProperty(kReason, QByteArray(reason));
    reply->abort();
}

} // namespace

QString idleTimeoutKey()
{
    return QStringLiteral("Communication/NetworkIdleTimeoutMs");
}

QString totalTimeoutKey()
{
    return QStringLiteral("Communication/NetworkTotalTimeoutMs");
}

int idleTimeoutMs(CModel *model)
{
    return positiveSetting(model, idleTimeoutKey(), kDefaultIdleTimeoutMs);
}

int totalTimeoutMs(CModel *model)
{
    return positiveSetting(model, totalTimeoutKey(), kDefaultTotalTimeoutMs);
}

void askUnencoded(QNetworkRequest &request)
{
    request.setRawHeader("Accept-Encoding", "identity");
}

void bound(QNetworkReply *reply, CModel *model, qint64 maxBytes, Encoded encoded)
{
    bound(reply, maxBytes, idleTimeoutMs(model), totalTimeoutMs(model), encoded);
}

void bound(QNetworkReply *reply, qint64 maxBytes, int idleMs, int totalMs, Encoded encoded)
{
    if (!reply)
        return;
    QPointer<QNetworkReply> guarded(reply);
    // Silence: restarted whenever bytes move either way.
    auto *idle = new QTimer(reply);
    idle->setSingleShot(true);
    QObject::connect(idle, &QTimer::timeout, reply, [guarded] { cut(guarded, "time"); });
    idle->start(idleMs);
    const auto moved = [idle] {
        if (idle->isActive())
            idle->start();
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, idle, moved);
    // Whether the connection stood: a peer that resets it while the request is still
    // being sent leaves the library no word for it but an unknown error.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [guarded](qint64 sent, qint64) {
        if (guarded && sent > 0)
            guarded->setProperty(kSent, true);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [guarded, maxBytes, moved](qint64 received, qint64 total) {
        moved();
        if (received > maxBytes || total > maxBytes)
            cut(guarded, "size");
    });
    // A peer that compresses although it was asked not to (or a request that did not
    // ask) is cut before the library unpacks anything: a few kilobytes can unpack to
    // gigabytes, and the counts above see only what came over the wire. Where the request
    // asked for the body as it stands the library unpacks nothing, and a caller that
    // unpacks within the bound (Encoded::Unpack) gets a gzip or deflate body as it came.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guarded, encoded] {
        const QByteArray encoding = contentEncoding(guarded);
        if (encoding.isEmpty())
            return;
        if (encoded == Encoded::Unpack && askedUnencoded(guarded)) {
            if (!unpackable(encoding))
                cut(guarded, "encoding");
            return;
        }
        cut(guarded, "size");
    });
    // What the caller will read is bounded too, whatever the wire carried.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [guarded, maxBytes] {
        if (guarded && guarded->bytesAvailable() > maxBytes)
            cut(guarded, "size");
    });
    // The whole exchange: a peer sending one byte now and then must end too.
    auto *whole = new QTimer(reply);
    whole->setSingleShot(true);
    QObject::connect(whole, &QTimer::timeout, reply, [guarded] { cut(guarded, "time"); });
    whole->start(totalMs);
}

bool timedOut(const QNetworkReply *reply)
{
    return reply
           && (reply->error() == QNetworkReply::TimeoutError
               || reply->property(kReason).toByteArray() == QByteArrayLiteral("time"));
}

bool tooLarge(const QNetworkReply *reply)
{
    return reply && reply->property(kReason).toByteArray() == QByteArrayLiteral("size");
}

bool unreadableEncoding(const QNetworkReply *reply)
{
    return reply && reply->property(kReason).toByteArray() == QByteArrayLiteral("encoding");
}

Body readBody(QNetworkReply *reply, qint64 maxBytes)
{
    Body body;
    if (!reply)
        return body;
    const QByteArray wire = reply->read(maxBytes);
    body.received = wire.size();
    body.encoding = contentEncoding(reply);
    // A reply cut off here is not unpacked: its reason says what became of it.
    if (body.encoding.isEmpty() || !unpackable(body.encoding) || !askedUnencoded(reply)
        || reply->property(kReason).isValid()) {
        body.data = wire;
        return body;
    }
    body.corrupt = !inflateBounded(wire, maxBytes, body.data, body.unpackedTooLarge) && !body.unpackedTooLarge;
    if (body.corrupt || body.unpackedTooLarge)
        body.data.clear();
    return body;
}

bool endedEarly(const QNetworkReply *reply, qint64 received)
{
    // A reply this side cut off did not end early: its own reason says what happened.
    if (!reply || timedOut(reply) || reply->property(kReason).isValid())
        return false;
    // Dropped before any answer, where the library would have sent the request anew.
    if (reply->error() == QNetworkReply::RemoteHostClosedError || reply->error() == QNetworkReply::ContentReSendError)
        return true;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::UnknownNetworkError && status == 0 && reply->property(kSent).toBool())
        return true;
    // A short body counts where it was meant as the answer: the library took the reply
    // as whole, or the printer had said yes. A refusal's page (a login challenge given up
    // on, say) may well stay unread, and its own error says what happened.
    if (reply->error() != QNetworkReply::NoError && (status < 200 || status > 299))
        return false;
    bool known = false;
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    return known && status != 0 && received < announced;
}

} // namespace ReplyLimits
