#pragma once

#include "colour/analysisrule.h"
#include "core/maybeencryptedfile.h"
#include "datafile/chartdefinition.h"
#include "datafile/measurementdefinition.h"
#include "instruments/deviceentry.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class CModel;
class CIODataFile;
class QXmlStreamReader;

// The heading of one data slot.
struct SlotHeader
{
    QString fileName;
    QString dataName;
    QString chartFileName;
    QString instrument;
    QString layoutName;
    QString sizeName;
    QString barcodeChart;
    QString barcodeSheet;
    QStringList sheetBarcodes;
    QString barcodeExtra;
    qint32 deviceChannelCount = 0;
    qint32 measurementCondition = 0;
    qint32 illuminant = 0;
    qint32 observer = 0;
    qint32 densityStatus = 0;
    float paperDensities[4] = {0, 0, 0, 0};
};

struct ReferenceSlotEntry
{
    QString name;
    qint32 slot = 0;
};

// The setting records of a running workflow.
struct WorkflowSetting
{
    QString definition;
    QString selection;
    QString setting;
    QString sourceReference;
    QString source;
    QString fileName;
    QString location;
};

// Arrays of the linearisation and 2D views.
struct ViewArrays
{
    qint32 curveStepCount1 = 0;
    QVector<float> curveInput1;
    QVector<float> curveOutput1;
    qint32 curveStepCount2 = 0;
    QVector<float> curveInput2;
    QVector<float> curveOutput2;
    QVector<float> calculatedValues1;
    QVector<float> calculatedValues2;
    QVector<float> calculatedValues3;
    QVector<float> deltaAb;
    QVector<qint32> filteredPatches;
    QVector<float> deltaL;
    QVector<float> deltaE00;
    QVector<float> deltaA;
    QVector<float> deltaB;
    QVector<float> deltaC;
    QVector<float> deltaEab;
};

// The per-patch layout arrays and the per-slot measurement arrays of the loaded data.
//
// Per-slot members share one outer index, the data slot: slot 0 is the chart's own
// data, slot 1 the measurement shown or measured, slots 2 and up references and
// derived data. Within a slot, patch i starts at i times the value count per patch
// (3 for xyz, lab, lch, yxy and displayRgb; 4 for density; 36 for spectra; 152 for
// rawSpectra; the slot's deviceChannelCount for deviceValues).
struct DataArrays
{
    QVector<qint32> chartPatchCounts;
    QVector<qint32> patchSheet;
    QVector<qint32> patchArea;
    QVector<qint32> patchColumn;
    QVector<qint32> patchRow;
    QVector<qint32> measurePointX;
    QVector<qint32> measurePointY;
    QVector<QVector<qint32>> patchIds;
    QVector<QVector<float>> xyz;
    QVector<QVector<float>> displayRgb;
    QVector<QVector<float>> deviceValues;
    QVector<QVector<float>> lab;
    QVector<QVector<float>> lch;
    QVector<QVector<float>> yxy;
    QVector<QVector<float>> density;
    QVector<QVector<float>> spectra;
    QVector<QVector<float>> rawSpectra;
    QVector<QVector<QString>> patchAttributes;
    QVector<QVector<QString>> patchGroups;
    QVector<QVector<QString>> patchNames;
    QVector<SlotHeader> slotHeaders;
    QVector<QVector<qint32>> areaPatchCounts;
    qint32 sheetCount = 0;
    QString dataFilePath;
    QString profilerInputFile;
    QStringList profilerInputNames;
    QStringList profilerInputFiles;
    QString measurementFilePath;
    qint32 areaRowCount = 0;
    qint32 areaColumnCount = 0;
    qint32 areaPatchCount = 0;
    qint32 currentSheet = 0;
    qint32 currentArea = 0;
    qint32 currentRow = 0;
    qint32 currentColumn = 0;
    qint32 currentPatch = 0;
    bool openedFromProfiler = false;
    bool workflowRunning = false;
    DeviceEntry device;
    qint32 spectrumMode = 0;
    QString instrumentMessage;
    qint32 deviceStatus = 0;
    QVector<PatchStatusRow> patchStatusRows;
    QVector<ReferenceSlotEntry> referenceSlots;
    QString lastSettingFile;
    QStringList channelNames;

    // Makes sure data slot n exists in every per-slot member (and its header),
    // appending empty headers and vectors as needed.
    void ensureSlot(int slot);
    // Number of data slots that have a header.
    int slotCount() const { return slotHeaders.size(); }
};

// The loaded data set, handed whole to the data-file engine when a file is opened.
struct DataSet : DataArrays
{
    ChartDefinition chart;
    MeasurementDefinition measurement;
};

// The one shared data store. Passive: other subsystems read and write its members
// directly; its own operations are utilities and forwarders to the data-file engine.
class CQSDataCenter : public QObject, public DataSet
{
    Q_OBJECT
public:
    explicit CQSDataCenter(CModel *parent);
    ~CQSDataCenter() override;

    void clearMeasurementData();
    void clearChartDefinition(ChartDefinition &chart);

    // Builds every vocabulary list in the language installed now; also empties the
    // slot headers down to two empty ones.
    int buildVocabulary();

    QString desktopPath() const;
    QString tempPath() const;

    CModel *model = nullptr;
    CIODataFile *dataFile = nullptr;
    QString workingFolder;
    QString userDataFolder;

    QStringList rootFolders;
    QStringList baseFolders;
    QStringList moduleFolders;
    QStringList toolNames;
    QStringList dataColumnKeys;
    QStringList dataColumnGroups;
    QStringList conditionNames;
    QStringList dataKindNames;
    QStringList notationNames;
    QStringList densityStatusNames;
    QStringList spectralColumnKeys;
    QStringList profilerOptionGroups;
    QStringList profileSaveLocations;
    QStringList observerIlluminantNames;
    QStringList resultTableHeaders;

    MaybeEncryptedFile xmlFile;
    QXmlStreamReader *xmlReader = nullptr;

    // The whole loaded data set: the arrays above together with chart and measurement.
    DataSet &dataSet{*this};

    AnalysisRule analysisRule;
    QVector<WorkflowSetting> workflowSettings;
    ViewArrays viewArrays;
};
