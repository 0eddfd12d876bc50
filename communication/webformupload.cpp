/*
 * Sends a file to a printer's web form over plain HTTP and judges the result from the page that
 * comes back. The address comes from uploadUrl and the multipart body from formFor, whose file
 * part is read from a device as it is sent. OnceReadFile wraps such a device and refuses to hand
 * out bytes a second time unless a rewind was allowed. interpretReply turns the network error or
 * the page's text into an UploadOutcome.
 */
#include "communication/webformupload.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace WebForm {

QUrl uploadUrl(const QString &ipAddress, const QString &port)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(ipAddress);
    bool ok = false;
    const int number = port.trimmed().toInt(&ok);
    // Anything but a number from 1 to 65535 leaves the port unset, so "", "0" and "70000" all end
    // at HTTP's default port 80.
    if (ok && number >= 1 && number <= 65535)
        url.setPort(number);
    url.setPath(QStringLiteral("/goform/ColorMeasuring_en.html"));
    return url;
}

// A file name goes into a header line: a quote would end the value and a line break
// would start a header of the name's choosing. They are written percent-encoded, as
// browsers write them in form data.
static QString headerSafeName(QString name)
{
    name.replace(QLatin1Char('"'), QStringLiteral("%22"));
    name.replace(QLatin1Char('\r'), QStringLiteral("%0D"));
    name.replace(QLatin1Char('\n'), QStringLiteral("%0A"));
    return name;
}

// The returned form has no parent, so the caller owns it. The file must stay open and alive until
// the upload ends, because setBodyDevice keeps only the pointer.
QHttpMultiPart *formFor(const QString &filePath, QIODevice *file)
{
    const QString name = QFileInfo(filePath).fileName();
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart namePart;
    namePart.setRawHeader("Content-Disposition", "form-data; name=\"filename\"");
    // The same name in both parts, so that the printer sees one name.
    namePart.setBody(headerSafeName(name).toLocal8Bit());
    multi->append(namePart);

    QHttpPart filePart;
    const QString type = QMimeDatabase().mimeTypeForFile(filePath).name();
    filePart.setRawHeader("Content-Type", type.toLatin1());
    filePart.setRawHeader("Content-Disposition",
                          QByteArray("form-data; name=\"fname\"; filename=\"") + headerSafeName(name).toUtf8() + '"');
    filePart.setBodyDevice(file);
    multi->append(filePart);
    return multi;
}

OnceReadFile::OnceReadFile(QIODevice *source, QObject *parent) : QIODevice(parent), source(source)
{
    // Unbuffered, so that QIODevice does not read ahead and pos() stays in step with the source.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 OnceReadFile::size() const
{
    return source->size();
}

bool OnceReadFile::seek(qint64 to)
{
    // After 4096 bytes were read, seek(0) fails here unless mayRewind is set; forward seeks, and a
    // seek(0) before any read, go through.
    if (to < pos() && readSinceStart && !mayRewind)
        return false;
    if (!source->seek(to) || !QIODevice::seek(to))
        return false;
    // One permission covers one return to the start: the next rewind after further reading needs
    // mayRewind set again.
    if (to == 0) {
        readSinceStart = false;
        mayRewind = false;
    }
    return true;
}

qint64 OnceReadFile::readData(char *data, qint64 maxSize)
{
    const qint64 got = source->read(data, maxSize);
    if (got > 0)
        readSinceStart = true;
    return got;
}

qint64 OnceReadFile::writeData(const char *, qint64)
{
    return -1;
}

struct Marker
{
    const char *text;
    const char *message;
    bool success;
};

// The first entry found in the page wins, and text is matched exactly, case included. The messages
// are only marked for translation here and are translated when used, as a static table is filled
// before a translator is installed.
static const Marker markers[] = {
    {"SUCCESS. Data were written to the machine.", QT_TRANSLATE_NOOP("UploadDialog", "Success to write data."), true},
    {"FAILURE. Data were't written to the machine.", QT_TRANSLATE_NOOP("UploadDialog", "Failed to write data."), false},
    {"Data size is too large.", QT_TRANSLATE_NOOP("UploadDialog", "Data size is too large."), false},
    {"Characters can't be inserted.", QT_TRANSLATE_NOOP("UploadDialog", "Cannot insert characters."), false},
    {"Registration data limit exceeds", QT_TRANSLATE_NOOP("UploadDialog", "Exceeded the limit of registration data."),
     false},
};

UploadOutcome interpretReply(QNetworkReply::NetworkError error, const QString &errorText, const QByteArray &body)
{
    UploadOutcome outcome;
    outcome.message = errorText;
    if (error == QNetworkReply::NoError) {
        const QString text = QString::fromUtf8(body);
        // Refused until a success marker says otherwise: a page with none of the markers ends as
        // "Access Error".
        outcome.refused = true;
        outcome.message = QCoreApplication::translate("UploadDialog", "Access Error");
        for (const Marker &m : markers) {
            // A marker at the very start of the text does not count.
            if (text.indexOf(QLatin1String(m.text)) > 0) {
                outcome.message = QCoreApplication::translate("UploadDialog", m.message);
                outcome.refused = !m.success;
                break;
            }
        }
        return outcome;
    }
    outcome.networkFailed = true;
    if (error == QNetworkReply::TimeoutError)
        outcome.message = QCoreApplication::translate("UploadDialog", "Timeout Error");
    else if (error == QNetworkReply::AuthenticationRequiredError)
        outcome.message = QCoreApplication::translate("UploadDialog", "Authenticator Error");
    return outcome;
}

bool isDottedIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // The split keeps empty parts, so "1..2.3" has four and is rejected here. Three digits at
        // most also keep toInt below from overflowing.
        if (part.isEmpty() || part.size() > 3)
            return false;
        // Checked by hand because toInt would also accept a sign or surrounding spaces, as in
        // "+1".
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

} // namespace WebForm
