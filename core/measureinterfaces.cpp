#include "core/measureinterfaces.h"

#include <QHash>
#include <QMutex>

namespace {

// One entry per model (tests make several in one process).
QHash<const CModel *, MeasureNeighbours *> &registry()
{
    static QHash<const CModel *, MeasureNeighbours *> entries;
    return entries;
}
QMutex registryLock;

} // namespace

MeasureNeighbours *measureNeighbours(const CModel *model)
{
    static MeasureNeighbours none;
    QMutexLocker lock(&registryLock);
    return registry().value(model, &none);
}

void setMeasureNeighbours(const CModel *model, MeasureNeighbours *neighbours)
{
    QMutexLocker lock(&registryLock);
    if (neighbours)
        registry().insert(model, neighbours);
    else
        registry().remove(model);
}
