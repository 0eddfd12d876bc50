#include "core/measureinterfaces.h"

#include <QHash>
#include <QMutex>

namespace {

// One entry per model (tests make several in one process); a default object whose
// answers are all harmless stands in for a model that registered none.
template <typename Interface>
class Registry
{
public:
    Interface *get(const CModel *model)
    {
        static Interface none;
        QMutexLocker lock(&mutex);
        return entries.value(model, &none);
    }
    void set(const CModel *model, Interface *entry)
    {
        QMutexLocker lock(&mutex);
        if (entry)
            entries.insert(model, entry);
        else
            entries.remove(model);
    }

private:
    QHash<const CModel *, Interface *> entries;
    QMutex mutex;
};

Registry<MeasureNeighbours> neighboursRegistry;
Registry<MeasureWindowAccess> accessRegistry;

} // namespace

MeasureNeighbours *measureNeighbours(const CModel *model)
{
    return neighboursRegistry.get(model);
}

void setMeasureNeighbours(const CModel *model, MeasureNeighbours *neighbours)
{
    neighboursRegistry.set(model, neighbours);
}

MeasureWindowAccess *measureWindowAccess(const CModel *model)
{
    return accessRegistry.get(model);
}

void setMeasureWindowAccess(const CModel *model, MeasureWindowAccess *access)
{
    accessRegistry.set(model, access);
}
