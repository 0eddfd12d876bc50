#include "core/profilebuildstate.h"

#include <QHash>
#include <QMutex>

namespace {

// One entry per model (tests make several in one process).
QHash<const CModel *, ProfileBuildState *> &registry()
{
    static QHash<const CModel *, ProfileBuildState *> states;
    return states;
}
QMutex registryLock;

} // namespace

ProfileBuildState *profileBuildState(const CModel *model)
{
    QMutexLocker lock(&registryLock);
    return registry().value(model, nullptr);
}

void setProfileBuildState(const CModel *model, ProfileBuildState *state)
{
    QMutexLocker lock(&registryLock);
    if (state)
        registry().insert(model, state);
    else
        registry().remove(model);
}
