#pragma once

#include <QString>
#include <QVector>

class CModel;

// What the data window needs of the communication module beside it in the library
// order (chart printing and the printer uploads); the measure window is reached
// through MeasureWindowAccess. The model implements it and
// sets it; every default answer says that the module is not there, so the data
// window runs without any of them (tests, or a build without the module).
class DataWindowNeighbours
{
public:
    virtual ~DataWindowNeighbours() = default;

    // ---- The communication module ----
    // The "Chart Printing" dialog for a chart's print file, the "Data Transfer" dialog
    // and the "Machine Calibration" upload: the module's result, -1 when the module is
    // not built in.
    virtual int directPrinting(const QString &printFile)
    {
        (void)printFile;
        return -1;
    }
    virtual int dataTransfer() { return -1; }
    virtual int machineCalibration() { return -1; }
};

// The model's neighbours of the data window; a default object (every module absent)
// until the model set its own.
DataWindowNeighbours *dataWindowNeighbours(const CModel *model);
void setDataWindowNeighbours(CModel *model, DataWindowNeighbours *neighbours);
