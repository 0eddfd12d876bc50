#pragma once

#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

class CModel;
class QDialog;
class QLabel;
class QProgressBar;
class QNetworkReply;

namespace UpdateCheck {

// The settings key of the update server's address and the build's default.
QString serverKey();
QString defaultServer();
// The version file's address below the server (an https URL; anything else is refused).
QUrl versionFileUrl(const QString &server);

struct VersionFile
{
    bool readable = false; // XML with a "Header" and a non-empty "Version"
    QString version;
    QString downloadUrl;
};
VersionFile readVersionFile(const QByteArray &body);

// The four numbers of a version text; false when it is not four dot-separated parts.
bool versionNumbers(const QString &text, int numbers[4]);
bool isNewer(const int numbers[4]);
// "Ver. 1.51.0002" for 1.5.1.2.
QString versionLabel(const int numbers[4]);

} // namespace UpdateCheck

// Fetches the version file over verified HTTPS and reports in the "Update" dialog.
class CUpdateInfo : public QNetworkAccessManager
{
    Q_OBJECT
public:
    CUpdateInfo(CModel *model, bool showDialog);
    ~CUpdateInfo() override;

    CModel *model;
    bool dialogShown;
    bool quit = false;
    QNetworkReply *reply = nullptr;
    QDialog *dialog = nullptr;
    QLabel *headerLabel = nullptr;
    QLabel *textLabel = nullptr;
    QProgressBar *progressBar = nullptr;

    virtual void emitCloseModuleWindow();

signals:
    void Finished();
    void CloseModuleWindow(bool quit);
    void CloseModuleWindow();

public slots:
    void onFinished();
    void ModuleCloseWindow(bool quit);
    void ModuleCloseWindow();

private:
    void createDialog();
    void evaluateReply();
    void showResult(const QString &header, const QString &text);
};
