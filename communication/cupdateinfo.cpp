/*
 * Fetches a small XML file over https, compares the version in it with the suite's own and puts
 * the result in a dialog. The UpdateCheck functions deal with the address, the XML and the
 * comparison, while CUpdateInfo is itself the network manager that sends the request. Its
 * constructor builds the dialog and starts the request; onFinished() later evaluates the answer
 * and emits Finished, even if the address was unusable and no request went out. In a silent check
 * the dialog exists but stays hidden unless a newer version is found.
 */
#include "communication/cupdateinfo.h"
#include "communication/replylimits.h"

#include "communication/communicationsettings.h"
#include "core/cmodel.h"
#include "core/qsversion.h"
#include "core/xmlinput.h"

#include <QDialog>
#include <QDomDocument>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef QS_UPDATE_SERVER
// The build can define another server, and a non-empty setting under serverKey() takes precedence
// over either at run time.
#define QS_UPDATE_SERVER "https://www.quorintools.example"
#endif

namespace UpdateCheck {

QString serverKey()
{
    return QStringLiteral("Communication/UpdateServer");
}

QString defaultServer()
{
    return QStringLiteral(QS_UPDATE_SERVER);
}

// Returns an empty URL unless the setting is a full https address with a host, and the constructor
// then sends no request. A path in the setting is replaced by that of the version file.
QUrl versionFileUrl(const QString &server)
{
    QUrl url(server.trimmed());
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return QUrl();
    url.setPath(QStringLiteral("/installer/QUORINtools_Version.xml"));
    return url;
}

// The version file is a few hundred bytes.
static constexpr int kMaxVersionFileSize = 1024 * 1024;

VersionFile readVersionFile(const QByteArray &body)
{
    VersionFile file;
    QDomDocument document;
    if (body.isEmpty() || body.size() > kMaxVersionFileSize || !XmlInput::setContent(document, body))
        return file;
    if (document.elementsByTagName(QStringLiteral("Header")).isEmpty())
        return file;
    // For a missing element, item(0) is a null node whose text is empty, so no test is needed.
    // Without Version the file stays unreadable; without Win only the download link is lost.
    file.version = document.elementsByTagName(QStringLiteral("Version")).item(0).toElement().text();
    file.downloadUrl = document.elementsByTagName(QStringLiteral("Win")).item(0).toElement().text().trimmed();
    file.readable = !file.version.isEmpty();
    return file;
}

// Needs exactly four parts: 1.2.3 is refused and leaves the array unset, so callers must test the
// result before they use the numbers.
bool versionNumbers(const QString &text, int numbers[4])
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        numbers[i] = parts.at(i).toInt();
    return true;
}

bool isNewer(const int numbers[4])
{
    // The version file is compared with the suite's own version.
    const std::array<int, 4> own = suiteVersion();
    for (int i = 0; i < 4; ++i) {
        if (numbers[i] != own[i])
            return numbers[i] > own[i];
    }
    return false;
}

QString versionLabel(const int numbers[4])
{
    return QStringLiteral("Ver. ") + suiteVersionText({numbers[0], numbers[1], numbers[2], numbers[3]});
}

} // namespace UpdateCheck

CUpdateInfo::CUpdateInfo(CModel *model, bool showDialog)
    : QNetworkAccessManager(model), model(model), dialogShown(showDialog)
{
    const QUrl url = UpdateCheck::versionFileUrl(
        communicationSetting(model, UpdateCheck::serverKey(), UpdateCheck::defaultServer()));
    // Built even for a silent check, because showResult() writes to its widgets whatever the
    // outcome.
    createDialog();
    if (url.isValid()) {
        QNetworkRequest request(url);
        // Certificates are checked by the network library; a redirect must stay on https.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        ReplyLimits::askUnencoded(request);
        reply = get(request);
        // The version file is small: a larger answer, a silent or a trickling server fails.
        ReplyLimits::bound(reply, model, 1024 * 1024);
        connect(reply, &QNetworkReply::finished, this, &CUpdateInfo::onFinished);
    } else {
        // Queued, so that the failure is reported after the constructor has returned. A direct
        // call would emit Finished before the creator could connect to it.
        QMetaObject::invokeMethod(this, &CUpdateInfo::onFinished, Qt::QueuedConnection);
    }
}

CUpdateInfo::~CUpdateInfo()
{
    // The dialog has no parent that would delete it, so it is deleted here.
    delete dialog;
}

void CUpdateInfo::createDialog()
{
    dialog = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog->setObjectName(QStringLiteral("UpdateDialog"));
    dialog->setModal(true);
    dialog->setWindowTitle(tr("Update"));
    dialog->setFixedSize(450, 150);
    auto *layout = new QVBoxLayout(dialog);
    headerLabel = new QLabel(tr("Searching for updates..."), dialog);
    headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
    QFont font = headerLabel->font();
    font.setPointSize(20);
    font.setBold(true);
    headerLabel->setFont(font);
    headerLabel->setWordWrap(true);
    layout->addWidget(headerLabel);
    progressBar = new QProgressBar(dialog);
    progressBar->setObjectName(QStringLiteral("ProgressBar"));
    // A range of 0 to 0 turns the bar into a busy indicator, as there is no progress to measure.
    progressBar->setRange(0, 0);
    layout->addWidget(progressBar);
    textLabel = new QLabel(dialog);
    textLabel->setObjectName(QStringLiteral("TextLabel"));
    textLabel->setTextFormat(Qt::RichText);
    textLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    textLabel->setOpenExternalLinks(true);
    layout->addWidget(textLabel);
    layout->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    auto *ok = new QPushButton(tr("Ok"), dialog);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFixedWidth(100);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(ok, &QPushButton::clicked, this, qOverload<>(&CUpdateInfo::ModuleCloseWindow));
    // Escape and the title bar's close button raise rejected, so they end the check the same way
    // as Ok.
    connect(dialog, &QDialog::rejected, this, qOverload<>(&CUpdateInfo::ModuleCloseWindow));
    if (dialogShown)
        dialog->show();
}

void CUpdateInfo::showResult(const QString &header, const QString &text)
{
    progressBar->hide();
    // The dialog has a fixed size: a long result gets a smaller type, so that it shows
    // whole on two lines.
    QFont font = headerLabel->font();
    font.setPointSize(20);
    // Word wrap can leave part of the first line empty, so two lines are counted as 1.7 widths: at
    // 450 pixels, 410 * 17 / 10 = 697. The type shrinks from 20 points until the header fits or 9
    // points are reached.
    const int room = (dialog->width() - 40) * 17 / 10;
    while (font.pointSize() > 9 && QFontMetrics(font).horizontalAdvance(header) > room)
        font.setPointSize(font.pointSize() - 1);
    headerLabel->setFont(font);
    headerLabel->setMinimumHeight(QFontMetrics(font).lineSpacing()
                                  * (QFontMetrics(font).horizontalAdvance(header) > dialog->width() - 40 ? 2 : 1));
    headerLabel->setText(header);
    textLabel->setText(text);
    dialog->layout()->activate();
}

void CUpdateInfo::onFinished()
{
    evaluateReply();
    emit Finished();
}

void CUpdateInfo::evaluateReply()
{
    QByteArray body;
    bool answered = false;
    if (reply) {
        disconnect(reply, &QNetworkReply::finished, this, &CUpdateInfo::onFinished);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Only a 200 answer with a body counts; error pages never reach the reader.
        if (reply->error() == QNetworkReply::NoError && status == 200) {
            // One byte more than the limit is read, so an oversized body arrives as 1048577 bytes
            // and readVersionFile() refuses it rather than parsing a truncated file.
            body = reply->read(1024 * 1024 + 1);
            answered = !body.isEmpty();
        }
        // This can run inside the reply's own finished signal, so the reply must outlive the call
        // and is deleted later.
        reply->deleteLater();
        reply = nullptr;
    }
    // A failed request is passed on as an empty body, so it ends in the same message as an
    // unreadable file.
    const UpdateCheck::VersionFile file = UpdateCheck::readVersionFile(answered ? body : QByteArray());
    if (!file.readable) {
        showResult(tr("Network communication failed!"), tr("Please try again later."));
        return;
    }
    int numbers[4];
    if (!UpdateCheck::versionNumbers(file.version, numbers)) {
        showResult(tr("Error retrieving version number!"), QString());
        return;
    }
    if (!UpdateCheck::isNewer(numbers)) {
        showResult(tr("Your software is up to date!"), QString());
        return;
    }
    // The link is offered only as an https address, and never as markup of the server's.
    QString link;
    const QUrl download(file.downloadUrl, QUrl::StrictMode);
    if (download.isValid() && download.scheme() == QLatin1String("https") && !download.host().isEmpty())
        link = tr("<a href=\"%1\">Download current version here</a>").arg(file.downloadUrl.toHtmlEscaped());
    showResult(tr("An updated version (%1) of %2 is available!")
                   .arg(UpdateCheck::versionLabel(numbers), QStringLiteral("QUORINtools")),
               link);
    // The other results have returned by now, so a silent check opens its dialog only for a newer
    // version. The flag must be set before Finished is emitted: CQSCommunication deletes the
    // worker on that signal while it is false, and the dialog would go with it.
    if (!dialogShown) {
        dialogShown = true;
        dialog->show();
    }
}

void CUpdateInfo::ModuleCloseWindow(bool quitFlag)
{
    // A hidden dialog needs no closing, but the signal is still emitted because the owner releases
    // this object on it.
    if (dialogShown)
        dialog->close();
    emit CloseModuleWindow(quitFlag);
}

void CUpdateInfo::ModuleCloseWindow()
{
    ModuleCloseWindow(false);
}

void CUpdateInfo::emitCloseModuleWindow()
{
    emit CloseModuleWindow(quit);
}
