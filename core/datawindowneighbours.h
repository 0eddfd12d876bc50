#pragma once

#include <QString>
#include <QVector>

class CModel;

// What the data window needs of the modules beside it in the library order: the
// measure window (light measurement for a user illuminant) and the communication
// module (chart printing and the printer uploads). The model implements it and
// registers it; every default answer says that the module is not there, so the data
// window runs without any of them (tests, or a build without the module).
class DataWindowNeighbours
{
public:
    virtual ~DataWindowNeighbours() = default;

    // ---- The measure window ----
    // Calibrates the connected instrument for the light-source mode set before: 0 on
    // success, else the calibration's code (1 when there is no measure window).
    virtual int calibrateForIlluminant() { return 1; }
    // Measures the light source once the instrument is calibrated for it.
    virtual int performUserIlluminantMeasurement() { return 1; }
    // The raw record (152 values) of the measured patch in that row; false when the
    // measure window holds none.
    virtual bool measuredRecord(int row, QVector<float> &raw) const
    {
        (void)row;
        (void)raw;
        return false;
    }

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
// until the model registered its own.
DataWindowNeighbours *dataWindowNeighbours(const CModel *model);
void setDataWindowNeighbours(const CModel *model, DataWindowNeighbours *neighbours);
