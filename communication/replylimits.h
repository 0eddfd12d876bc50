#pragma once

#include <QString>

class CModel;
class QNetworkReply;
class QNetworkRequest;

// Bounds on what a peer can make the suite wait for or hold: a silent peer ends in a
// timeout, a peer that trickles ends when the whole exchange has taken too long, and a
// reply larger than its purpose needs is cut off instead of being held in memory.
namespace ReplyLimits {

// The settings (milliseconds) and their defaults: the silence a transfer may have, and
// the time the whole exchange may take.
QString idleTimeoutKey();
QString totalTimeoutKey();
constexpr int kDefaultIdleTimeoutMs = 30000;
constexpr int kDefaultTotalTimeoutMs = 120000;
int idleTimeoutMs(CModel *model);
int totalTimeoutMs(CModel *model);

// Asks the peer for the body as it stands (Accept-Encoding: identity): a compressed
// body would be unpacked by the network library beyond any size the caller bounds.
void askUnencoded(QNetworkRequest &request);

// What becomes of a body that a peer sends in a content encoding all the same. Refuse:
// it counts as too large at once. Unpack (for a request that asked for the body as it
// stands, which the network library then hands over packed): a gzip or deflate body is
// left to the caller, who reads it through readBody(); any other encoding is cut off
// as one that cannot be read.
enum class Encoded { Refuse, Unpack };

// Aborts the reply when its body grows beyond maxBytes (a body in a content encoding:
// see Encoded), when no byte has moved for the idle timeout, or when the exchange lasts
// longer than the total timeout of the settings; the reason is kept on the reply.
void bound(QNetworkReply *reply, CModel *model, qint64 maxBytes, Encoded encoded = Encoded::Refuse);
void bound(QNetworkReply *reply, qint64 maxBytes, int idleMs, int totalMs, Encoded encoded = Encoded::Refuse);
// The reply ended by a timeout: the network library's own, or the total time.
bool timedOut(const QNetworkReply *reply);
// The reply was cut off because its body grew too large.
bool tooLarge(const QNetworkReply *reply);
// The reply was cut off because it came in a content encoding that cannot be unpacked.
bool unreadableEncoding(const QNetworkReply *reply);

// A finished reply's body as the peer meant it: what came over the wire (at most
// maxBytes), unpacked from gzip or deflate where the reply came so. The unpacked body is
// held to maxBytes too: what it would grow beyond that is not unpacked at all.
struct Body
{
    QByteArray data;
    qint64 received = 0; // bytes of the body that came over the wire
    QByteArray encoding; // the content encoding, lower case; empty for none
    bool unpackedTooLarge = false;
    bool corrupt = false; // an encoded body that does not unpack whole
};
Body readBody(QNetworkReply *reply, qint64 maxBytes);

// The peer closed the connection before its answer was complete: it closed (or, once
// the request was on its way, reset) the connection before any answer, or while the body
// was shorter than the length its head announced. received counts the body's bytes as
// they came over the wire (Body::received). For a reply that bound() watched.
bool endedEarly(const QNetworkReply *reply, qint64 received);

} // namespace ReplyLimits
