/*
 * Finds the neighbours object a model carries, falling back to one shared default object so that
 * callers never receive null.
 */
#include "core/datawindowneighbours.h"

#include "core/cmodel.h"

DataWindowNeighbours *dataWindowNeighbours(const CModel *model)
{
    static DataWindowNeighbours none;
    return model && model->interfaces.dataWindowNeighbours ? model->interfaces.dataWindowNeighbours : &none;
}

void setDataWindowNeighbours(CModel *model, DataWindowNeighbours *neighbours)
{
    model->interfaces.dataWindowNeighbours = neighbours;
}
