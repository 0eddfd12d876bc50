#pragma once

#include <QIODevice>
#include <QMetaType>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

class QHttpMultiPart;
class QIODevice;

// What a finished web-form upload hands to its dialog.
struct UploadOutcome
{
    QString message;
    bool networkFailed = false;
    bool refused = false;
    bool succeeded() const { return !networkFailed && !refused; }
};

Q_DECLARE_METATYPE(UploadOutcome)

namespace WebForm {

// "http://<address>[:<port>]/goform/ColorMeasuring_en.html". The port stored with the
// printer is used when it reads as a number from 1 to 65535 (blanks around it
// ignored); otherwise the request goes to the HTTP default port.
QUrl uploadUrl(const QString &ipAddress, const QString &port);

// The two-part form: "filename" with the bare file name, then "fname" with the file
// (read from file while the request is sent). The caller owns the result. The file must
// live as long as the form, not only until an answer came: the network library may read
// it again from the start after a login challenge (the upload dialogs make it the form's
// child, and the form the reply's; an OnceReadFile keeps it from any other new start).
QHttpMultiPart *formFor(const QString &filePath, QIODevice *file);

// The file of a form, read by the network library at most once per login challenge
// answered. The library sends a request anew, from the start of its body, when the
// connection drops before any answer came: a printer that took the whole form and then
// dropped would get the data twice for one Send. Going back to the start is refused
// once anything was read, unless a challenge was answered since (the printer asked for
// the form again with credentials); the library then ends the request with
// QNetworkReply::ContentReSendError instead of sending it again.
class OnceReadFile : public QIODevice
{
public:
    // Reads source, which must be open; both stay the caller's.
    explicit OnceReadFile(QIODevice *source, QObject *parent = nullptr);
    // The printer asked for the form again (a login challenge was answered).
    void allowSendingAgain() { mayRewind = true; }
    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QIODevice *source;
    bool readSinceStart = false;
    bool mayRewind = false;
};

// The printer's answer, judged by its markers in their fixed order. The messages are
// untranslated (context "UploadDialog").
UploadOutcome interpretReply(QNetworkReply::NetworkError error, const QString &errorText, const QByteArray &body);

// A dotted IPv4 address of four numbers 0 to 255.
bool isDottedIpv4(const QString &text);

} // namespace WebForm
