#pragma once

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A model of its own whose user data and working folder lie in a fresh temporary
// folder, with the vocabulary built as at start-up.
struct ModelRun
{
    QTemporaryDir root;
    QStringList args;
    std::unique_ptr<CModel> model = std::make_unique<CModel>(&args);
    ModelRun()
    {
        CQSDataCenter *dc = model->dataCenter;
        dc->userDataFolder = root.path();
        dc->workingFolder = root.path();
        (void)dc->buildVocabulary(); // always 0
    }
};
