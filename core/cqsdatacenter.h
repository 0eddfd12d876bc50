#pragma once

#include "core/analysisrule.h"
#include "core/maybeencryptedfile.h"
#include "core/chartdefinition.h"
#include "core/measurementdefinition.h"
#include "core/deviceentry.h"

#include <QDir>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class CModel;
class CIODataFile;
class QXmlStreamReader;
class SettingsDocument;
struct ExportOptions;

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

    // A value that names nothing: left out, blank, or given as "none".
    static bool isUnset(const QString &value);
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
    // The saved measurement of a hand-held run that its instrument left before the end:
    // the run goes on in it once an instrument is handed over again.
    QString brokenRunPath;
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
    QVector<ReferenceSlotEntry> referenceSlots;
    QString lastSettingFile;
    QStringList channelNames;

    // The one per-slot rule: makes sure data slot n exists and that every per-slot
    // member (patchIds, xyz, displayRgb, deviceValues, lab, lch, yxy, density, spectra,
    // rawSpectra, patchAttributes, patchGroups, patchNames and slotHeaders) has the
    // same number of entries, the largest of them and n + 1. Headers added are copies
    // of fresh, vectors added are empty; nothing is shortened. Every code that adds a
    // slot goes through here, so no member lags behind the others.
    void ensureSlot(int slot, const SlotHeader &fresh = SlotHeader());
    // True when every per-slot member has slotCount() entries.
    bool slotsConsistent() const;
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
    // slot headers down to two empty ones. Always 0.
    [[nodiscard]] int buildVocabulary();

    QString desktopPath() const;
    // Where an Open, Save or Export dialog starts: the desktop, or the home folder when
    // there is no desktop folder (a dialog given a missing folder would open in the
    // program's start folder).
    QString dialogStartFolder() const;
    QString tempPath() const;

    CModel *model = nullptr;
    // The data-file engine, a child of this store; set by CIODataFile::attach (the
    // model does it when it builds the store). The file operations below forward to it
    // and are built into qs_model.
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
    // The settings file read once for the lookups below; read again when it changes.
    std::shared_ptr<const SettingsDocument> xmlDocument;

    // The whole loaded data set: the arrays above together with chart and measurement.
    DataSet &dataSet{*this};

    AnalysisRule analysisRule;
    QVector<WorkflowSetting> workflowSettings;
    ViewArrays viewArrays;

    // ---- File forwarding, parameter conversions, patch utilities ----
    struct ToolScriptStatus
    {
        bool ok = false;
        QString message;
    };
    struct EnvironmentEntry
    {
        QString application;
        QString version;
        QString scriptVersion;
        QString format;
    };
    struct ScriptHeader
    {
        bool accepted = false;
        EnvironmentEntry environment;
        QString message;
    };

    [[nodiscard]] int openDataFile(const QString &filePath, int type);
    [[nodiscard]] int writeChartDefinition(const QString &filePath, const ChartDefinition &chart);
    [[nodiscard]] int saveMeasurementFile(const QString &filePath, bool asPackage);
    [[nodiscard]] int averageMeasurementFiles(const QStringList &files, const QString &outputFile, const QString &text);
    [[nodiscard]] int saveMeasurementData(const QString &file, int type, const QString &creationTime, const ExportOptions &options,
                            const QVector<int> &slotConditions, const MeasurementDefinition &measurement,
                            const ChartDefinition &chart);
    QByteArray exportBuffer(bool rotate);
    [[nodiscard]] int importCgatsFile(const QString &file, int slot);
    [[nodiscard]] int computeSlotFromProfile(const QString &profileFile, int slot);
    [[nodiscard]] int exportDataFile(const QString &outputFile, const QString &exportSetting, int first, int second);
    [[nodiscard]] int exportData(const QString &outputFile, const QString &exportSetting, int number, bool toBuffer);
    int createTR015Reference(const QString &text, int slot);
    QStringList entryList(const QString &folder, QDir::Filters filters, const QStringList &nameFilters,
                          QDir::SortFlags sort) const;
    QStringList folderEntryList(int root, int base, int module, QDir::Filters filters,
                                const QStringList &nameFilters) const;
    ToolScriptStatus loadToolScript(const QString &name);
    // The header of the settings file set by setXmlFileName.
    ScriptHeader readScriptHeader();
    // The header of the document `device` reads from, judged alike; reads nothing of the
    // store, so a check can judge a file without pointing the store at it.
    static ScriptHeader readScriptHeader(QIODevice *device);

    // The data window's display condition (measurement condition, illuminant, observer,
    // density status, density mode, one more); the data window points it at its own
    // values. Until then the defaults M1, D50, 2 degrees, Status T, Absolute apply.
    const qint32 *displayConditionSource = nullptr;
    qint32 displayConditionValue(int index) const;

    qint32 parameterIndex(const QString &attribute, const QString &text) const;
    QString parameterText(const QString &attribute, qint32 code) const;
    [[nodiscard]] int setXmlFileName(const QString &filePath);
    QString xmlValue(const QString &key, const QString &group);
    QStringList xmlValues(const QString &key, const QString &group);
    QString localizedXmlValue(const QString &key, const QString &group);
    QString englishXmlValue(const QString &key, const QString &group);
    // True when the settings file reads whole (well-formed, not nested too deeply).
    bool xmlFileReadable();

    qint32 firstUnmeasuredPatch() const;
    QList<qint32> patchesWithAttributes(const QStringList &keys) const;
    QList<qint32> patchesByAttribute(const QStringList &keys) const;
    qint32 referenceSlot(const QString &name) const;
    // The patches of slot 0 that are single-channel steps (see isSingleChannelStep).
    QList<qint32> singleChannelPatches() const;
    // A single-channel step of an n-channel chart: at most one value above 0, and either
    // all values 0 or one of them 10, 20 .. 100.
    static bool isSingleChannelStep(const float *values, int channelCount);
    QList<qint32> toneRampPatches() const;
    void processColorRgb(const QString &name, float &red, float &green, float &blue) const;
    QString processColorHex(const QString &text) const;
    QVector<qint32> sortIndices(const QString &option, const QVector<float> &values) const;
    float mean(const QVector<float> &values) const;
    bool isImportedData() const;
    // Slot 1 keeps the rows whose patch IDs are listed, in the order of the list.
    qint32 keepPatches(const QVector<qint32> &patchIds, qint32 unused);
    // Slot 1 keeps exactly the rows at these indices, in this order (3 when an index
    // is out of range, and then nothing changes).
    qint32 keepRows(const QVector<qint32> &rows);
    void writeTestPackage();

private:
    // Null when the settings file cannot be read whole.
    const SettingsDocument *settingsDocument();
    QString localizedXmlValueIn(const QString &key, const QString &group, const QString &language);
    // ---- end ----
};
