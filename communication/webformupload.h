#pragma once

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
// it again from the start to send the request anew (the upload dialogs make it the
// form's child, and the form the reply's).
QHttpMultiPart *formFor(const QString &filePath, QIODevice *file);

// The printer's answer, judged by its markers in their fixed order. The messages are
// untranslated (context "UploadDialog").
UploadOutcome interpretReply(QNetworkReply::NetworkError error, const QString &errorText, const QByteArray &body);

// A dotted IPv4 address of four numbers 0 to 255.
bool isDottedIpv4(const QString &text);

} // namespace WebForm
