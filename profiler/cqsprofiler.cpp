#include "profiler/cqsprofiler.h"

#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/developermode.h"
#include "core/maybeencryptedfile.h"
#include "core/modulelauncher.h"
#include "core/progresstask.h"
#include "core/windowdialogs.h"
#include "colour/cqsanalyze.h"
#include "profiler/cqsprofilerwindow.h"
#include "profiler/profilerrules.h"
#include "platform/files/regularfile.h"
#include "platform/profiler/vkprofiler.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QWidget>
#include <QTemporaryFile>

#include <memory>
#include <new>

CQSProfiler::CQSProfiler(CModel *model) : ModuleObject(model), model(model) {}

int CQSProfiler::CreateModuleWindow()
{
    if (window) {
        window->show();
        window->raise();
        window->activateWindow();
    } else {
        auto *created = new (std::nothrow) CQSProfilerWindow(model, nullptr);
        if (!created)
            return 101;
        window = created;
        model->keepWindow(created);
        window->restoreWindowState();
        openOverShell(model, this);
        window->show();
    }
    // The data window closes when the profiler opens, also when its Profiler switch
    // only hid it; its close shows the main window.
    if (moduleLauncher(model)->closeDataWindow())
        moduleShell(model)->hideMainWindow();
    return 0;
}

void CQSProfiler::ModuleCloseWindow(bool quit)
{
    if (window) {
        window->deleteLater();
        window = nullptr;
    }
    // Closed without going back to the data window it came from: that one goes too.
    moduleLauncher(model)->closeDataWindowLeftForProfiler();
    emit CloseModuleWindow(quit);
}

void CQSProfiler::ModuleCloseWindow()
{
    ModuleCloseWindow(false);
}

StepOutcome CQSProfiler::runWorkflowProfilingStep()
{
    if (!window && CreateModuleWindow() != 0)
        return StepOutcome::ProfilerNotStarted;
    QPointer<CQSProfilerWindow> open = window;
    open->workflowProfilingStep();
    return model && model->workflowState ? model->workflowState->stepOutcome() : StepOutcome::Done;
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
    if (!path)
        return nullptr;
    // A FIFO or a device named as measurement data would block the open for ever.
    QFile file(QString::fromLocal8Bit(path));
    if (!RegularFile::open(file, QIODevice::ReadOnly))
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

    // A progress window only where someone can see it; the build holds it through a
    // ProgressTask, as the user may close it while events run.
    WindowDialogs *dialogs = windowDialogs(model);
    const bool showProgress = parent && dialogs && qobject_cast<QApplication *>(QCoreApplication::instance())
        && !model->commandLineMode;
    ProgressTask progress(showProgress ? dialogs->openProgressDisplay(parent, tr("Calculating values..."),
                                                                      QStringLiteral("calculatingSimulatorWindow"))
                                       : nullptr);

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
        if (RegularFile::open(raw, QIODevice::ReadOnly)) {
            content = raw.readAll();
            haveContent = true;
        }
    }
    if (haveContent && plain.open()) {
        plain.write(content);
        plain.flush();
        settingsPath = plain.fileName();
    } else {
        settingsPath = FileKinds::withoutSuffix(request.setting, {QLatin1String(".pso")}) + QStringLiteral(".txt");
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
    if (code == 0) {
        vkpSetParameter(parameters, "Copyright", "Veldmark");
        vkpSetParameter(parameters, "Creator", "VK  ");
        vkpSetParameter(parameters, "Manufacturer", "VK  ");
        for (const auto &pair : qAsConst(extraParameters))
            vkpSetParameter(parameters, pair.first.toUtf8().constData(), pair.second.toUtf8().constData());
        vkpSetParameter(parameters, "SaveProfilerInfo", developerMode() ? "1" : "0");
    }
    // A number the builder cannot take, from the setting or from the caller's keys, is
    // refused before the build, by its key.
    const QString badNumber = code == 0 ? ProfilerRules::numberProblem(parameters) : QString();
    // The library names the patch and field of data it refused, the folder or file it
    // could not write, or why it refused a build.
    const auto withReason = [parameters](const QString &text) {
        const QString reason = ProfilerRules::parametersMessage(parameters);
        return reason.isEmpty() ? text : text + QLatin1Char('\n') + reason;
    };
    if (!badNumber.isEmpty()) {
        lastBuildError = tr("The profiler setting holds a number out of range: %1").arg(badNumber);
        progress.showFailure(lastBuildError);
        result = 2;
    } else if (code != 0) {
        // The data were refused: the reason names their row and field, the file goes before it.
        const QString reason = ProfilerRules::parametersMessage(parameters);
        lastBuildError = tr("Error while calculating Preview Profile. Error code - ") + QString::number(code);
        if (!reason.isEmpty())
            lastBuildError += QLatin1Char('\n') + request.source + QStringLiteral(": ") + reason;
        progress.showFailure(lastBuildError);
        result = 2;
    } else {
        vkpSetGlobalOption("MaxThreads", "-1");
        // A failed build must not leave an older profile of the name for the caller.
        QFile::remove(request.location + QLatin1Char('/') + request.fileName);
        if (vkpBuildProfile(parameters, output, profileBuildProgress, &progress) != 0) {
            lastBuildError = withReason(tr("The profile could not be built."));
            result = 2;
        }
        vkpSetGlobalOption("MaxThreads", "0");
        progress.finish();
    }
    vkpFreeText(settingText);
    vkpFreeText(output);
    vkpFreeParameters(parameters);
    return result;
}
