#include "core/measureinterfaces.h"

#include "core/cmodel.h"

// A default object whose answers are all harmless stands in for a model that set none.

MeasureNeighbours *measureNeighbours(const CModel *model)
{
    static MeasureNeighbours none;
    return model && model->interfaces.measureNeighbours ? model->interfaces.measureNeighbours : &none;
}

void setMeasureNeighbours(CModel *model, MeasureNeighbours *neighbours)
{
    model->interfaces.measureNeighbours = neighbours;
}

MeasureWindowAccess *measureWindowAccess(const CModel *model)
{
    static MeasureWindowAccess none;
    return model && model->interfaces.measureWindowAccess ? model->interfaces.measureWindowAccess : &none;
}

void setMeasureWindowAccess(CModel *model, MeasureWindowAccess *access)
{
    model->interfaces.measureWindowAccess = access;
}
