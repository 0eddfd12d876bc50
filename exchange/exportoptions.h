#pragma once

#include "core/calculationcondition.h"
#include "core/chartdefinition.h"

#include <QtGlobal>

// What the exchange writers emit: twelve signed 32-bit words. Switches are on when 1.
struct ExportOptions
{
    qint32 densityOn = 0;
    qint32 densityMode = 0;       // 0 Absolute, 1 Relative (writers turn Relative into Absolute)
    qint32 densityStatus = 0;     // 0 T, 1 E, 2 A, 3 I, 4 DIN
    qint32 colorimetricOn = 0;    // gates labOn, lchOn and xyzOn
    qint32 labOn = 0;
    qint32 lchOn = 0;
    qint32 xyzOn = 0;
    qint32 observer = 0;          // 0 two degrees, 1 ten degrees
    qint32 illuminant = 20;       // Illuminant code; 20 (Auto) follows the block's condition
    qint32 spectrumOn = 0;
    qint32 measurementCondition = 1;
    qint32 deviceValuesOn = 0;

    // Colorimetric L*a*b* and the device values, nothing else: the measurement as a
    // profile or a correction is built from. The first keeps the default observer,
    // illuminant (Auto) and condition; the second takes those of the condition.
    static ExportOptions labOnly()
    {
        ExportOptions options;
        options.colorimetricOn = 1;
        options.labOn = 1;
        options.deviceValuesOn = 1;
        return options;
    }
    static ExportOptions labOnly(const CalculationCondition &condition)
    {
        ExportOptions options = labOnly();
        options.observer = condition.observer;
        options.illuminant = condition.illuminant;
        options.measurementCondition = condition.measurementCondition;
        return options;
    }

    // Relative density is never written: every writer works on a copy made absolute.
    ExportOptions absolute() const
    {
        ExportOptions copy = *this;
        if (copy.densityOn == 1 && copy.densityMode == 1)
            copy.densityMode = 0;
        return copy;
    }
};
static_assert(sizeof(ExportOptions) == 12 * 4, "ExportOptions is twelve 32-bit words");

// The decimals the data window's exports (CGATS, and CxF and ASE made from it) write
// colour values with; the list view keeps its numbers at them, so that a cell holds
// the number a file receives.
constexpr int kExportColourDecimals = 4; // XYZ, L*a*b*, L*C*h
constexpr int kExportYxyDecimals = 6;

// The save types of the save dispatcher.
enum MeasurementSaveType : qint32 {
    SaveTextComma = 0,
    SaveTextTab = 1,
    SaveCgatsXml = 2,
    SaveCgats17 = 3,
    SaveClassicCgats = 4,
    SaveClassicCgatsRotated = 5,
    SaveTextCommaComputed = 6,
    SaveTextTabComputed = 7,
    SaveCgatsXmlComputed = 8,
    SaveCgats17Computed = 9,
    SaveCxf3 = 10
};

// The colour values of one patch as the computed rows and the classic writer use them.
struct ExportPatchValues
{
    float density[4];
    float lab[3];
    float lch[3];
    float xyz[3];
    float spectrum[36];
};
static_assert(sizeof(ExportPatchValues) == 49 * 4, "ExportPatchValues is 49 floats");

// A chart patch with the 0-based index of its sheet.
struct SheetPatch
{
    qint32 sheetIndex = 0;
    ChartPatch patch;
};
