#include "model/datawindowneighbours.h"

#include "communication/cqscommunication.h"
#include "core/cmodel.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"

namespace {

CQSMeasureWindow *measureWindow(const CModel *model)
{
    return model->measure ? model->measure->measureWindow.data() : nullptr;
}

} // namespace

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

int ModelDataWindowNeighbours::calibrateForIlluminant()
{
    CQSMeasureWindow *window = measureWindow(model);
    return window ? window->calibrateForIlluminant() : 1;
}

int ModelDataWindowNeighbours::performUserIlluminantMeasurement()
{
    CQSMeasureWindow *window = measureWindow(model);
    return window ? window->performUserIlluminantMeasurement() : 1;
}

bool ModelDataWindowNeighbours::measuredRecord(int row, QVector<float> &raw) const
{
    CQSMeasureWindow *window = measureWindow(model);
    if (!window)
        return false;
    const std::optional<MeasResult> result = window->getMeasResult(row);
    if (!result)
        return false;
    raw = QVector<float>(result->raw.cbegin(), result->raw.cend());
    return true;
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
