#include "communication/replylimits.h"

#include "communication/communicationsettings.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace ReplyLimits {

namespace {

const char kReason[] = "qsLimitReached";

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
        // large, so the caller drops it instead of using it.
        if (qstrcmp(reason, "size") == 0)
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

void bound(QNetworkReply *reply, CModel *model, qint64 maxBytes)
{
    bound(reply, maxBytes, idleTimeoutMs(model), totalTimeoutMs(model));
}

void bound(QNetworkReply *reply, qint64 maxBytes, int idleMs, int totalMs)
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
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [guarded, maxBytes, moved](qint64 received, qint64 total) {
        moved();
        if (received > maxBytes || total > maxBytes)
            cut(guarded, "size");
    });
    // A peer that compresses although it was asked not to (or a request that did not
    // ask) is cut before the library unpacks anything: a few kilobytes can unpack to
    // gigabytes, and the counts above see only what came over the wire.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [guarded] {
        const QByteArray encoding = guarded ? guarded->rawHeader("Content-Encoding").trimmed().toLower() : QByteArray();
        if (!encoding.isEmpty() && encoding != "identity")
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

} // namespace ReplyLimits
