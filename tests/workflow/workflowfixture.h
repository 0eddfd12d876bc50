/*
 * Sets up a CModel for workflow tests with its folders in a temporary directory, so a test can
 * build a script, put it on disk and run it in a workflow window. The static helpers assemble the
 * XML text and write bytes; run joins them by saving the script under dir and passing its path to
 * the model's workflow. The destructor closes a window that is still open.
 */
#pragma once

// A model whose working folder is a temporary folder, and scripts written into it.

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "workflow/cqsworkflow.h"
#include "workflow/cqsworkflowwindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

struct WorkflowFixture
{
    // Declaration order matters: model takes the address of args and workflow is read from model,
    // while dir comes first so that the folder is removed after the model is gone.
    QTemporaryDir dir;
    QStringList args{QStringLiteral("QUORINtools")};
    CModel model{&args};
    CQSWorkflow *workflow = model.workflow;

    WorkflowFixture()
    {
        model.language = QStringLiteral("en_GB");
        model.dataCenter->userDataFolder = dir.path();
        model.dataCenter->workingFolder = dir.path();
    }
    ~WorkflowFixture()
    {
        if (workflow->window)
            workflow->ModuleCloseWindow(false);
        // Delivers pending deleteLater requests while model and dir still exist, because members
        // are destroyed after this body ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString path(const QString &name) const { return dir.path() + QLatin1Char('/') + name; }

    static bool write(const QString &file, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(bytes);
        return true;
    }

    // A script with the accepted header; body goes inside Workflowscript after the
    // name block, selections after Workflowscript.
    static QByteArray script(const QString &workflow, const QString &selections = QString(),
                             const QString &name = QStringLiteral("<EN><Name>Test</Name></EN>"))
    {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Data>\n"
                              "<Header><Application>QUORINtools</Application><Version>1.0</Version></Header>\n"
                              "<Workflowscript>%1\n<Workflow>%2</Workflow>\n</Workflowscript>\n%3</Data>\n")
            .arg(name, workflow, selections.isEmpty() ? QString() : QStringLiteral("<Selections>%1</Selections>\n").arg(selections))
            .toUtf8();
    }

    // Loads the script in a new workflow window; interactive unless cli.
    void run(const QByteArray &bytes, bool cli = false, const QString &name = QStringLiteral("s.ws"))
    {
        write(path(name), bytes);
        // The mode is set before the window is created and the script starts, so both see it.
        model.commandLineMode = cli;
        workflow->CreateModuleWindow();
        workflow->runScript(path(name));
    }

    // A page step.
    static QString page(const QString &kind, const QStringList &texts = {}, const QString &extra = QString())
    {
        QString block;
        for (const QString &text : texts)
            block += QStringLiteral("<Text>%1</Text>").arg(text);
        return QStringLiteral("<Step><DialogType>%1</DialogType>%2<EN>%3</EN></Step>").arg(kind, extra, block);
    }
};
