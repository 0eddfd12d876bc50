#include "core/cqsdatacenter.h"

#include "core/cmodel.h"
#include "core/qspaths.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

CQSDataCenter::CQSDataCenter(CModel *parent)
    : QObject(parent), model(parent)
{
    workingFolder = dataRootPath();
    userDataFolder = workingFolder;
}

CQSDataCenter::~CQSDataCenter() = default;

void DataArrays::ensureSlot(int slot)
{
    if (slot < 0)
        return;
    auto grow = [slot](auto &outer) {
        if (outer.size() <= slot)
            outer.resize(slot + 1);
    };
    grow(patchIds);
    grow(xyz);
    grow(displayRgb);
    grow(deviceValues);
    grow(lab);
    grow(lch);
    grow(yxy);
    grow(density);
    grow(spectra);
    grow(rawSpectra);
    grow(patchNames);
    grow(slotHeaders);
}

void CQSDataCenter::clearMeasurementData()
{
    xyz.clear();
    displayRgb.clear();
    deviceValues.clear();
    patchIds.clear();

    patchSheet.clear();
    patchArea.clear();
    patchColumn.clear();
    patchRow.clear();
    areaPatchCounts.clear();
    measurePointX.clear();
    measurePointY.clear();

    lab.clear();
    lch.clear();
    yxy.clear();
    slotHeaders.clear();
    density.clear();
    spectra.clear();
    rawSpectra.clear();

    profilerInputFile.clear();
    profilerInputNames.clear();
    profilerInputFiles.clear();
    measurementFilePath.clear();

    patchAttributes.clear();
    patchGroups.clear();
    patchNames.clear();
    chartPatchCounts.clear();

    openedFromProfiler = false;
    patchStatusRows.clear();
    slotHeaders.resize(2);
    referenceSlots.clear();
    viewArrays = ViewArrays();
}

void CQSDataCenter::clearChartDefinition(ChartDefinition &target)
{
    target = ChartDefinition();
}

QString CQSDataCenter::desktopPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString CQSDataCenter::tempPath() const
{
    // One private folder (mode 0700) per run; the fixed file names that other
    // modules write there cannot collide with another user's or another run's.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/QUORINtools-XXXXXX"));
    if (dir.isValid())
        return dir.path();
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}
