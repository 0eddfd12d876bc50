#pragma once

#include "core/stepoutcome.h"

#include <QPair>
#include <QString>
#include <QVector>

class CModel;

// The profile builder's windowless build, as the exchange engine reaches it (the G7
// correction files) without linking the profiler. The model's profiler implements
// it and the model sets it; without widgets, in tests and in command-line mode
// the build shows no progress.
class ProfileBuildState
{
public:
    // Replaces the pairs that every later windowless build sets after its own keys.
    virtual void setExtraParameters(const QVector<QPair<QString, QString>> &parameters) = 0;
    // Builds location + "/" + fileName from a profiler settings file and a measurement
    // text file, removing an older file of that name first: 0, or 2 when it failed.
    [[nodiscard]] virtual int buildProfileWindowless(const QString &setting, const QString &source, const QString &fileName,
                                       const QString &location) = 0;

    // The workflow's unattended Profiler step (the profiler window's
    // workflowProfilingStep): the outcome it leaves, Done when built.
    [[nodiscard]] virtual StepOutcome runWorkflowProfilingStep() = 0;

protected:
    ~ProfileBuildState() = default;
};

// The model's windowless profile build; null before the model set one.
ProfileBuildState *profileBuildState(const CModel *model);
void setProfileBuildState(CModel *model, ProfileBuildState *state);
