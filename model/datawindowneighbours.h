#pragma once

#include "core/datawindowneighbours.h"

#include <QObject>

class CModel;

// The data window's neighbours as the model knows them: the communication module. Owned by the model; unregisters
// itself when it goes.
class ModelDataWindowNeighbours : public QObject, public DataWindowNeighbours
{
public:
    explicit ModelDataWindowNeighbours(CModel *model);
    ~ModelDataWindowNeighbours() override;

    int directPrinting(const QString &printFile) override;
    int dataTransfer() override;
    int machineCalibration() override;

    CModel *model;
};
