/*
 * Holds the build pointer in the model; only the getter accepts a null model.
 */
#include "core/profilebuildstate.h"

#include "core/cmodel.h"

ProfileBuildState *profileBuildState(const CModel *model)
{
    return model ? model->interfaces.profileBuildState : nullptr;
}

void setProfileBuildState(CModel *model, ProfileBuildState *state)
{
    model->interfaces.profileBuildState = state;
}
