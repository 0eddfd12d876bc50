#pragma once

#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QString>

#include <functional>

class CModel;
class QNetworkReply;

// Settings shared by the suite's HTTPS clients.
// The calibration-data server's HTTPS address; the build's default when absent.
extern const char kCalibrationServerKey[];
// A PEM file of further certificate authorities the user trusts besides the system's;
// nothing beyond the system's when absent or empty.
extern const char kTrustedCertificatesKey[];

// The TLS set-up of the suite's HTTPS clients: the system's authorities plus those of
// the user's PEM file. Certificates are always verified. Returns false (and says why)
// when a PEM file is named but holds no readable certificate.
bool suiteSslConfiguration(const QString &pemFile, QSslConfiguration *configuration, QString *error);

// Fetches the calibration file of one ambient-light adapter ("/702/<serial>/
// Opt_IrradAdaptor_2.csv" on the calibration-data server) into the private temporary
// folder as "Opt_IrradAdaptor_2.csv". Only a verified HTTPS reply with status 200 and a
// body replaces the working copy; anything else leaves it as it was and reports why.
// The object deletes itself after it has reported.
class CALADownload : public QNetworkAccessManager
{
    Q_OBJECT
public:
    // Starts at once; a serial that is not exactly 8 decimal digits, a server address
    // that is not HTTPS or an unreadable PEM file end it at once with a message.
    CALADownload(CModel *model, const QString &serial);

    // The calibration-data server's address: the setting, else the build's default.
    static QString serverAddress(const CModel *model);
    static QString defaultServerAddress();
    static bool isValidSerial(const QString &serial);

    CModel *model;
    QString serial;
    QNetworkReply *reply = nullptr;
    // Where the working copy goes (the data store's temporary folder unless set before
    // the reply arrives).
    QString targetFolder;
    // Largest body taken; a calibration file is a few kilobytes.
    static constexpr qint64 kMaxBodySize = 1024 * 1024;

signals:
    // The working copy was replaced.
    void alaDataFinished();
    // Always once, last: empty when the working copy was replaced, else the status text.
    void downloadEnded(const QString &error);

public slots:
    void fileDownloaded();

private:
    void fail(const QString &message);
};

// The facade's download: starts a CALADownload owned by the model and calls done with
// its outcome on the GUI thread. 0 when the download started.
int AmbCalDownload(CModel *model, const QString &serial, std::function<void(const QString &error)> done);
