#pragma once

#include "core/modulelauncher.h"

class CModel;

// The model's module launcher: opens and closes the module windows through the
// module objects the model owns.
// A child of the model, so it goes with it.
class ModelModuleLauncher : public ModuleLauncher
{
public:
    explicit ModelModuleLauncher(CModel *model);
    ~ModelModuleLauncher() override;
    int openMeasureModule() override;
    int openProfilerModule() override;
    int openDataModule() override;
    bool closeDataWindow() override;
    void closeDataWindowLeftForProfiler() override;
    bool closeProfilerWindow() override;

private:
    CModel *model;
};
