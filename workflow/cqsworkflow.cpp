#include "workflow/cqsworkflow.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/maybeencryptedfile.h"
#include "workflow/cqsworkflowwindow.h"

#include <QApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>

#include <cstdio>

static constexpr int scriptLoadError = 70001;

CQSWorkflow::CQSWorkflow(CModel *model) : QObject(model), model(model)
{
    if (model && model->dataCenter)
        model->dataCenter->workflowRunning = false;
}

int CQSWorkflow::indexOfSetting(const QString &name) const
{
    const QVector<WorkflowSetting> &settings = model->dataCenter->workflowSettings;
    for (int i = 0; i < settings.size(); ++i) {
        if (settings.at(i).definition == name)
            return i;
    }
    return -1;
}

// The main window is the program's; the engine only needs to hide it.
static QWidget *mainWindowWidget()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (widget->inherits("CQSMainWindow"))
            return widget;
    }
    return nullptr;
}

int CQSWorkflow::CreateModuleWindow()
{
    if (window)
        window->close();
    auto *created = new CQSWorkflowWindow;
    created->setAttribute(Qt::WA_DeleteOnClose);
    connect(created, &CQSWorkflowWindow::CloseModuleWindow, this, &CQSWorkflow::windowClosed);
    window = created;
    status = 0;
    errorCode = 0;
    model->dataCenter->workflowRunning = true;
    if (QWidget *main = mainWindowWidget())
        main->hide();
    if (!model->commandLineMode)
        created->show();
    return 0;
}

void CQSWorkflow::runScript(const QString &path)
{
    scriptPath = path;
    QString name;
    bool loaded = false;
    MaybeEncryptedFile file;
    file.setFileName(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QDomDocument document;
        if (document.setContent(file.device())) {
            const QDomElement root = document.documentElement();
            const QDomElement script = root.firstChildElement(QStringLiteral("Workflowscript"));
            loaded = root.tagName() == QLatin1String("Data") && !script.isNull();
            name = script.firstChildElement(QStringLiteral("Info"))
                       .firstChildElement(QStringLiteral("EN"))
                       .firstChildElement(QStringLiteral("Name"))
                       .text();
        }
    }
    file.close();
    if (loaded) {
        if (window)
            window->showScript(name.isEmpty() ? QFileInfo(path).completeBaseName() : name);
        return;
    }
    errorCode = scriptLoadError;
    if (model->commandLineMode) {
        std::fprintf(stderr, "Cannot load the workflow script %s (%d).\n", qUtf8Printable(path), scriptLoadError);
        status = -1;
        // The caller may still be building the main window: end once the loop runs.
        QTimer::singleShot(0, this, [this] { emit CloseModuleWindow(true); });
        return;
    }
    if (window)
        window->showError(scriptLoadError);
}

void CQSWorkflow::setCommandLineOptions()
{
    if (errorCode != 0)
        return;
    // The steps of a command-line run come with the workflow engine; a script that
    // loaded has nothing left to do here and ends with its status.
    QTimer::singleShot(0, this, [this] { emit CloseModuleWindow(true); });
}

void CQSWorkflow::backPressed()
{
}

void CQSWorkflow::SubModuleClose(bool quit)
{
    Q_UNUSED(quit)
}

void CQSWorkflow::windowClosed(bool quit)
{
    model->dataCenter->workflowRunning = false;
    emit CloseModuleWindow(quit);
}
