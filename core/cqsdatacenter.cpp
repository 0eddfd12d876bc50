/*
 * Implements the shared data store's own upkeep: its starting folders, the equal length of its
 * per-slot vectors, the reset of measurement data, and the folders for dialogs and temporary
 * files. ensureSlot() and slotsConsistent() walk the same member list, so one establishes exactly
 * what the other checks.
 */
#include "core/cqsdatacenter.h"

#include "core/cmodel.h"
#include "core/qspaths.h"
#include "core/runfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CQSDataCenter::CQSDataCenter(CModel *parent)
    : QObject(parent), model(parent)
{
    workingFolder = dataRootPath();
    userDataFolder = workingFolder;
}

CQSDataCenter::~CQSDataCenter() = default;

// Applies f to every per-slot member but the headers.
template <typename Arrays, typename F>
static void forEachSlotVector(Arrays &a, F &&f)
{
    // A new per-slot member has to be listed here, or ensureSlot() would not grow it and
    // slotsConsistent() would not compare it.
    f(a.patchIds);
    f(a.xyz);
    f(a.displayRgb);
    f(a.deviceValues);
    f(a.lab);
    f(a.lch);
    f(a.yxy);
    f(a.density);
    f(a.spectra);
    f(a.rawSpectra);
    f(a.patchAttributes);
    f(a.patchGroups);
    f(a.patchNames);
}

void DataArrays::ensureSlot(int slot, const SlotHeader &fresh)
{
    // The longest member sets the count, so nothing is cut: slot 2 with five xyz entries brings
    // every member to 5.
    int count = qMax(slot + 1, slotHeaders.size());
    forEachSlotVector(*this, [&count](const auto &outer) { count = qMax(count, int(outer.size())); });
    forEachSlotVector(*this, [count](auto &outer) {
        if (outer.size() < count)
            outer.resize(count);
    });
    while (slotHeaders.size() < count)
        slotHeaders.append(fresh);
}

bool WorkflowSetting::isUnset(const QString &value)
{
    // Only the blank test trims: "NONE" is unset, but " none " with its spaces is not.
    return value.trimmed().isEmpty() || value.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0;
}

bool DataArrays::slotsConsistent() const
{
    bool same = true;
    const int count = slotCount();
    forEachSlotVector(*this, [&same, count](const auto &outer) { same = same && outer.size() == count; });
    return same;
}

// The chart, the measurement definition and the current patch position are left as they are.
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
    // The headers were cleared above, so these two are blank. As they count as slots,
    // ensureSlot(0) after this makes two slots, not one.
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

QString CQSDataCenter::dialogStartFolder() const
{
    const QString desktop = desktopPath();
    return QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

QString CQSDataCenter::tempPath() const
{
    // One private folder (mode 0700) per run; the fixed file names that other
    // modules write there cannot collide with another user's or another run's.
    return RunFolder::path();
}
