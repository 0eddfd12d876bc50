/*
 * Downloads one adapter's calibration file over HTTPS and stores it in a folder. The constructor
 * checks the serial, the server address and the TLS set-up in that order and sends the request
 * only when all three hold; fileDownloaded then checks the reply and writes the file. Each path
 * through fail and fileDownloaded ends in one downloadEnded signal followed by deleteLater, so
 * callers listen for that signal and do not delete the object.
 */
#include "communication/caladownload.h"
#include "communication/replylimits.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "platform/files/savefile.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

const char kCalibrationServerKey[] = "Communication/CalibrationServer";
const char kTrustedCertificatesKey[] = "Communication/TrustedCertificatesFile";

#ifndef QS_CALIBRATION_SERVER
#define QS_CALIBRATION_SERVER "https://calibration.quorin.example"
#endif

namespace {

// A missing model or settings store reads as an empty text, the same as a setting left blank, so
// callers need only one test for "not set".
QString settingText(const CModel *model, const char *key)
{
    if (!model || !model->settingsAccess)
        return QString();
    return model->settingsAccess->settingValue(QString::fromLatin1(key)).toString();
}

} // namespace

bool suiteSslConfiguration(const QString &pemFile, QSslConfiguration *configuration, QString *error)
{
    // The set-up is built in a local copy; on failure the caller's configuration stays untouched.
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!pemFile.isEmpty()) {
        QFile file(pemFile);
        // A file that cannot be opened and one without a PEM certificate both give an empty list,
        // so the one test below catches both.
        const QList<QSslCertificate> extra =
            file.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(file.read(4 * 1024 * 1024), QSsl::Pem)
                                           : QList<QSslCertificate>();
        if (extra.isEmpty()) {
            if (error)
                *error = QObject::tr("The trusted certificates file %1 holds no certificate.").arg(pemFile);
            return false;
        }
        // setCaCertificates replaces the whole list, so the authorities already there are carried
        // over with the added ones.
        QList<QSslCertificate> all = c.caCertificates();
        all += extra;
        c.setCaCertificates(all);
    }
    *configuration = c;
    return true;
}

QString CALADownload::defaultServerAddress()
{
    return QStringLiteral(QS_CALIBRATION_SERVER);
}

QString CALADownload::serverAddress(const CModel *model)
{
    const QString set = settingText(model, kCalibrationServerKey).trimmed();
    return set.isEmpty() ? defaultServerAddress() : set;
}

bool CALADownload::isValidSerial(const QString &serial)
{
    if (serial.size() != 8)
        return false;
    // The comparison with '0' to '9' turns away the digits of other scripts, which QChar::isDigit
    // would accept.
    for (QChar c : serial)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

CALADownload::CALADownload(CModel *model, const QString &serial)
    : QNetworkAccessManager(model)
    , model(model)
    , serial(serial)
{
    if (model && model->dataCenter)
        targetFolder = model->dataCenter->tempPath();
    // The serial becomes part of the address: only the digits it is made of get there.
    if (!isValidSerial(serial)) {
        fail(tr("The adapter's serial number must be 8 digits."));
        return;
    }
    const QUrl server(serverAddress(model));
    if (!server.isValid() || server.scheme() != QLatin1String("https") || server.host().isEmpty()) {
        fail(tr("The calibration-data server address must be an https address."));
        return;
    }
    QSslConfiguration ssl;
    QString error;
    if (!suiteSslConfiguration(settingText(model, kTrustedCertificatesKey), &ssl, &error)) {
        fail(error);
        return;
    }
    QUrl url = server;
    // Base paths "/cal" and "/cal/" both give "/cal/702/12345678/Opt_IrradAdaptor_2.csv", without
    // a doubled slash.
    QString path = url.path();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/702/%1/Opt_IrradAdaptor_2.csv").arg(serial));
    QNetworkRequest request(url);
    request.setSslConfiguration(ssl);
    // Redirects are followed, but not from https down to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    ReplyLimits::askUnencoded(request);
    reply = get(request);
    ReplyLimits::bound(reply, model, kMaxBodySize);
    connect(reply, &QNetworkReply::finished, this, &CALADownload::fileDownloaded);
}

void CALADownload::fail(const QString &message)
{
    // Reported from the event loop, so that the caller has connected its receivers.
    QTimer::singleShot(0, this, [this, message] {
        emit downloadEnded(message);
        deleteLater();
    });
}

void CALADownload::fileDownloaded()
{
    QNetworkReply *r = reply;
    reply = nullptr;
    r->deleteLater();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (r->error() != QNetworkReply::NoError) {
        emit downloadEnded(tr("The calibration data could not be downloaded: %1")
                               .arg(ReplyLimits::tooLarge(r)  ? tr("The calibration-data server sent no usable file.")
                                    : ReplyLimits::timedOut(r) ? tr("Connection timed out.")
                                                               : r->errorString()));
        deleteLater();
        return;
    }
    // Asking for one byte above the limit makes an oversized body visible: 1,048,576 bytes pass,
    // 1,048,577 do not.
    const QByteArray body = r->read(kMaxBodySize + 1);
    // A CSV file holds no NUL byte; one would also end the text early, as if the rest
    // had never come.
    if (status != 200 || body.isEmpty() || body.size() > kMaxBodySize || body.contains('\0')) {
        emit downloadEnded(status != 200 ? tr("The calibration-data server answered %1.").arg(status)
                                         : tr("The calibration-data server sent no usable file."));
        deleteLater();
        return;
    }
    // The round trip turns invalid UTF-8 sequences into replacement characters, so the stored file
    // is valid UTF-8 whatever arrived.
    const QByteArray text = QString::fromUtf8(body).toUtf8();
    if (!SaveFile::write(targetFolder + QStringLiteral("/Opt_IrradAdaptor_2.csv"), text)) {
        emit downloadEnded(tr("The calibration data could not be stored."));
        deleteLater();
        return;
    }
    emit alaDataFinished();
    emit downloadEnded(QString());
    deleteLater();
}

int AmbCalDownload(CModel *model, const QString &serial, std::function<void(const QString &error)> done)
{
    auto *download = new CALADownload(model, serial);
    // Early failures such as a bad serial also reach done through this signal; the return value
    // does not show them.
    QObject::connect(download, &CALADownload::downloadEnded, download, [done](const QString &error) {
        if (done)
            done(error);
    });
    return 0;
}
