/*
 * Registers itself as the data window's neighbours for a CModel on construction and clears that
 * entry on destruction. The methods between forward to the model's communication object and return
 * its code, or -1 while there is none.
 */
#include "model/datawindowneighbours.h"

#include "communication/cqscommunication.h"
#include "core/cmodel.h"


ModelDataWindowNeighbours::ModelDataWindowNeighbours(CModel *model)
    : QObject(model)
    , model(model)
{
    setDataWindowNeighbours(model, this);
}

ModelDataWindowNeighbours::~ModelDataWindowNeighbours()
{
    setDataWindowNeighbours(model, nullptr);
}

int ModelDataWindowNeighbours::directPrinting(const QString &printFile)
{
    return model->communication ? model->communication->DirectPrinting(printFile) : -1;
}

int ModelDataWindowNeighbours::dataTransfer()
{
    return model->communication ? model->communication->DataTransfer() : -1;
}

int ModelDataWindowNeighbours::machineCalibration()
{
    return model->communication ? model->communication->MachineCalibration() : -1;
}
