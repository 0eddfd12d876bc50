#include "core/datawindowneighbours.h"

#include "core/modelregistry.h"

namespace {

ModelRegistry<DataWindowNeighbours> &registry()
{
    static ModelRegistry<DataWindowNeighbours> entries;
    return entries;
}

} // namespace

DataWindowNeighbours *dataWindowNeighbours(const CModel *model)
{
    static DataWindowNeighbours none;
    return registry().value(model, &none);
}

void setDataWindowNeighbours(const CModel *model, DataWindowNeighbours *neighbours)
{
    registry().set(model, neighbours);
}
