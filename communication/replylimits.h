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

// Aborts the reply when its body grows beyond maxBytes (a body in a content encoding,
// whose unpacked size nothing bounds, counts as too large at once), when no byte has moved for
// the idle timeout, or when the exchange lasts longer than the total timeout of the
// settings; the reason is kept on the reply.
void bound(QNetworkReply *reply, CModel *model, qint64 maxBytes);
void bound(QNetworkReply *reply, qint64 maxBytes, int idleMs, int totalMs);
// The reply ended by a timeout: the network library's own, or the total time.
bool timedOut(const QNetworkReply *reply);
// The reply was cut off because its body grew too large.
bool tooLarge(const QNetworkReply *reply);

} // namespace ReplyLimits
