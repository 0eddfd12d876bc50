#include "profiler/cqsprofiler.h"

#include "core/cmodel.h"
#include "core/developermode.h"
#include "core/maybeencryptedfile.h"
#include "platform/profiler/vkprofiler.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <memory>

CQSProfiler::CQSProfiler(CModel *model) : QObject(model), model(model) {}

int CQSProfiler::CreateModuleWindow()
{
    return 101;
}

CQSProfiler::~CQSProfiler()
{
    if (profileBuildState(model) == this)
        setProfileBuildState(model, nullptr);
}

void CQSProfiler::setExtraParameters(const QVector<QPair<QString, QString>> &parameters)
{
    extraParameters = parameters;
}

char *CQSProfiler::readWholeFile(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!path || !file.open(QIODevice::ReadOnly))
        return nullptr;
    const qint64 size = file.size();
    if (size < 0 || size > (qint64(1) << 30))
        return nullptr;
    char *buffer = new (std::nothrow) char[size_t(size) + 1];
    if (!buffer)
        return nullptr;
    if (file.read(buffer, size) != size) {
        delete[] buffer;
        return nullptr;
    }
    buffer[size] = '\0';
    return buffer;
}

int previewBuildProgress(int done, int total, void *context)
{
    if (auto *bar = static_cast<QProgressBar *>(context))
        bar->setValue(total > 0 ? int(float(done) * 100.0f / float(total)) : 0);
    QCoreApplication::processEvents();
    return 0;
}

int CQSProfiler::buildProfileWindowless(const QString &setting, const QString &source, const QString &fileName,
                                        const QString &location)
{
    WorkflowSetting request;
    request.setting = setting;
    request.source = source;
    request.fileName = fileName;
    request.location = location;
    return calculatePreviewProfile(request, nullptr);
}

int CQSProfiler::calculatePreviewProfile(WorkflowSetting request, QWidget *parent)
{
    lastBuildError.clear();
    vkpParameters parameters = vkpCreateParameters();
    vkpText settingText = vkpCreateText();

    // A progress window only where someone can see it.
    const bool showProgress = parent && qobject_cast<QApplication *>(QCoreApplication::instance())
        && !(model && model->commandLineMode);
    QDialog *dialog = nullptr;
    QProgressBar *bar = nullptr;
    QLabel *label = nullptr;
    if (showProgress) {
        dialog = new QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
        dialog->setObjectName(QStringLiteral("calculatingSimulatorWindow"));
        dialog->setModal(true);
        dialog->installEventFilter(parent);
        auto *layout = new QVBoxLayout(dialog);
        bar = new QProgressBar(dialog);
        label = new QLabel(dialog);
        label->hide();
        layout->addWidget(bar);
        layout->addWidget(label);
        dialog->setWindowTitle(tr("Calculating values..."));
        dialog->setFixedSize(400, 60);
        dialog->show();
    }

    // The settings are handed to the library as a plain file: a settings document is
    // deciphered first, a parameter text is taken as it stands.
    QTemporaryFile plain;
    QString settingsPath;
    MaybeEncryptedFile document(request.setting);
    QByteArray content;
    bool haveContent = false;
    if (document.open(QIODevice::ReadOnly | QIODevice::Text) && document.device()) {
        content = document.device()->readAll();
        haveContent = true;
    } else {
        QFile raw(request.setting);
        if (raw.open(QIODevice::ReadOnly)) {
            content = raw.readAll();
            haveContent = true;
        }
    }
    if (haveContent && plain.open()) {
        plain.write(content);
        plain.flush();
        settingsPath = plain.fileName();
    } else {
        settingsPath = QString(request.setting).remove(QStringLiteral(".pso")) + QStringLiteral(".txt");
    }
    vkpSetText(settingText, settingsPath.toUtf8().constData());
    vkpLoadParameters(parameters, settingText);
    vkpSetParameter(parameters, "Description", request.fileName.toLocal8Bit().constData());

    vkpText output = vkpCreateText();
    vkpSetText(output, (request.location + QLatin1Char('/') + request.fileName).toUtf8().constData());

    int code = 12;
    const QByteArray sourcePath = QFile::encodeName(request.source);
    std::unique_ptr<char[]> dcs(readWholeFile(sourcePath.constData()));
    std::unique_ptr<char[]> pcs(readWholeFile(sourcePath.constData()));
    if (dcs && pcs) {
        vkpSetParameter(parameters, "DCSData", dcs.get());
        code = vkpSetParameter(parameters, "PCSData", pcs.get());
    }

    int result = 0;
    if (code != 0) {
        lastBuildError = tr("Error while calculating Preview Profile. Error code - ") + QString::number(code);
        if (label) {
            label->setText(lastBuildError);
            label->show();
            bar->hide();
        }
        result = 2;
    } else {
        vkpSetParameter(parameters, "Copyright", "Veldmark");
        vkpSetParameter(parameters, "Creator", "VK  ");
        vkpSetParameter(parameters, "Manufacturer", "VK  ");
        for (const auto &pair : qAsConst(extraParameters))
            vkpSetParameter(parameters, pair.first.toUtf8().constData(), pair.second.toUtf8().constData());
        vkpSetParameter(parameters, "SaveProfilerInfo", developerMode() ? "1" : "0");
        vkpSetGlobalOption("MaxThreads", "-1");
        // A failed build must not leave an older profile of the name for the caller.
        QFile::remove(request.location + QLatin1Char('/') + request.fileName);
        if (vkpBuildProfile(parameters, output, previewBuildProgress, bar) != 0) {
            lastBuildError = tr("The profile could not be built.");
            result = 2;
        }
        vkpSetGlobalOption("MaxThreads", "0");
        if (dialog)
            dialog->close();
    }
    vkpFreeText(settingText);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    return result;
}
