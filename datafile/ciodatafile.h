#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class CModel;
class CQSDataCenter;
class QDataStream;
class QDomElement;
class IndentedXmlWriter;
struct DataSet;
struct IlluminantSpectrum;
struct MeasurementSheet;
struct ChartDefinition;
struct MeasurementDefinition;
struct ExportOptions;

// The data-file engine: opens files by extension into the data store and reads
// and writes the suite's chart, measurement, package and illuminant files.
// The exchange operations (CGATS, CGATS.17, CGATS XML, CxF3, template exports and
// averaging) are further operations of the same engine; they are implemented in
// the exchange library.
class CIODataFile : public QObject
{
    Q_OBJECT
public:
    explicit CIODataFile(CModel *model);
    ~CIODataFile() override;

    // Gives store a data-file engine of its own (a child of the store) that reads into
    // and writes from it; returns the engine.
    static CIODataFile *attach(CQSDataCenter *store, CModel *model = nullptr);

    CModel *model = nullptr;
    // The data store the engine reads into and writes from; when null, the model's.
    CQSDataCenter *store = nullptr;
    CQSDataCenter *dataCenter() const;

    // The document the chart-definition XML writer builds; the package writer takes
    // the chart from it.
    QDomDocument scratchDocument;

    // Selects the plain form for packages that saveMeasurementFile writes; off at
    // start, never stored. The data window's developer action flips it.
    static bool unencryptedFiles;

    // File types of the open dispatch.
    enum FileType {
        TypeByExtension = 0,
        TypeBinaryChart = 1,
        TypeChartXml = 2,
        TypeCsvChart = 3,
        TypeCxfChart = 4,
        TypeTextChart = 5,
        TypeMeasurement = 6,
        TypePackage = 7
    };
    static int fileTypeForName(const QString &fileName);

    // Reads a file into target (chart, and measurement for measurement files and
    // packages) and sets the store's file paths.
    [[nodiscard]] int openDataFile(DataSet &target, const QString &fileName, int type);
    // The companion chart file of a measurement file or package; empty when none exists.
    static QString companionChartFile(const QString &fileName, const QString &chartFile);

    // Chart-definition XML
    [[nodiscard]] int readChartXml(ChartDefinition &chart, const QString &fileName);
    [[nodiscard]] int readChartDefinitionXml(ChartDefinition &chart, const QDomElement &root);
    [[nodiscard]] int writeChartDefinition(const QString &fileName, const ChartDefinition &chart, bool documentOnly);
    // Checks a chart against what the XML reader accepts; 0 or the code the reader would give.
    [[nodiscard]] static int validateChartForXml(const ChartDefinition &chart);
    static QString chartAttribute(const QString &fileName, const QString &attributeName);
    static QString recognitionModeText(int mode);
    static int recognitionModeFromText(const QString &text);
    static QString chartKindText(int kind);
    static QString colorFormatText(int colorFormat);
    static int parseColorFormat(const QString &text, bool suffixForm);

    // Binary chart file (read only)
    [[nodiscard]] int readBinaryChart(ChartDefinition &chart, const QString &fileName);
    [[nodiscard]] int readChartSheets(ChartDefinition &chart, QDataStream &stream);

    // Binary measurement file
    [[nodiscard]] int readMeasurementFile(MeasurementDefinition &target, const QString &fileName, bool *outdated = nullptr);
    // outdated (when given) tells whether the file's major version is below 6; the
    // caller decides whether to warn.
    [[nodiscard]] int readMeasurementStream(MeasurementDefinition &target, QDataStream &stream, bool *outdated = nullptr);
    // The same read into target, slot1 and spectrumMode (the data slot 1 header and the
    // spectrum mode the stream sets), which come in as the values the stream starts from
    // and change only when the whole stream was read.
    [[nodiscard]] int readMeasurementStreamAside(MeasurementDefinition &target, struct SlotHeader &slot1, qint32 &spectrumMode,
                                   QDataStream &stream, bool *outdated = nullptr);
    void writeMeasurementStream(QDataStream &stream, const MeasurementDefinition &source);
    void writeMeasurementSheet(QDataStream &stream, const MeasurementSheet &sheet);
    [[nodiscard]] int saveMeasurementFile(const QString &fileName, bool asPackage);

    // Definition package
    [[nodiscard]] int readPackage(const QString &fileName);
    [[nodiscard]] int savePackage(const QString &fileName, bool plainText);
    // Why the last package save failed, as the system said it; empty after a success.
    QString lastSaveError;
    // The package document without the measurement text, cut where that text goes.
    void writePackageDocument(int indent, QByteArray &before, QByteArray &after);
    static bool isPackageSection(const QDomElement &section, const QString &prefix);
    static QString elementText(const QDomElement &element, const QString &tagName);

    // Illuminant files
    [[nodiscard]] int readIlluminantFile(IlluminantSpectrum &spectrum, const QString &path, int mode);
    [[nodiscard]] int writeIlluminantFile(const QString &path, int mode, const IlluminantSpectrum &spectrum);

    // ---- Exchange operations (implemented under exchange/) ----
    // Types named with "struct" are declared in exchange/exportoptions.h, the record headers and colour/calculationcondition.h.
    // Export data preparation
    [[nodiscard]] int prepareExportSlot(const QString &dataFormat, const struct CalculationCondition &condition, int slot);
    [[nodiscard]] int prepareReferenceSlot(const QString &dataFormat, int referencePatch, int slot);

    // Exchange tables: kind 0 text form, 1 CGATS.17 and CGATS XML, 2 bare spectral names
    QStringList exportColumnNames(int kind, const ExportOptions &options, int colorFormat) const;
    [[nodiscard]] int storedPatchRows(int kind, QVector<QStringList> &rows, const ExportOptions &options, int condition,
                        const MeasurementDefinition &measurement, const ChartDefinition &chart,
                        const QStringList &sheetAreaKeys) const;
    [[nodiscard]] int computedPatchRows(QVector<QStringList> &rows, const ExportOptions &options, int condition,
                          const MeasurementDefinition &measurement, const ChartDefinition &chart,
                          const QStringList &sheetAreaKeys);
    [[nodiscard]] int computedPatchRow(QStringList &row, const ExportOptions &options, int condition, int sheetIndex,
                         const struct MeasuredPatch &measured, const struct ChartPatch &patch, const QStringList &sheetAreaKeys);
    [[nodiscard]] int computePatchValues(struct ExportPatchValues &values, const float *raw, const ExportOptions &options, int condition);
    [[nodiscard]] int computePatchValue(float *output, const float *raw, const ExportOptions &options, int condition,
                          int outputType);
    static QVector<struct ChartPatch> sortedSheetPatches(const struct ChartSheet &sheet);
    static QVector<struct SheetPatch> sortedChartPatches(const ChartDefinition &chart);
    static QStringList sheetAreaKeys(const MeasurementDefinition &measurement);

    // Save dispatcher and its writers
    [[nodiscard]] int saveMeasurementData(const QString &file, int type, const QString &createTime, const ExportOptions &options,
                            const QVector<int> &conditions, const MeasurementDefinition &measurement,
                            const ChartDefinition &chart);
    // The measurement as the profile builder reads it (CGATS.17 with device values and
    // L*a*b* under `condition`); NoData while a patch of the chart is unmeasured.
    [[nodiscard]] int saveProfilingData(const QString &file, const struct CalculationCondition &condition,
                          const MeasurementDefinition &measurement, const ChartDefinition &chart);
    [[nodiscard]] int writeMeasurementText(const QString &file, const QString &separator, const QString &createTime,
                             const ExportOptions &options, const QVector<int> &conditions,
                             const MeasurementDefinition &measurement, const ChartDefinition &chart,
                             bool computeRows);
    [[nodiscard]] int writeCgats17(const QString &file, const QString &separator, const QString &createTime,
                     const ExportOptions &options, const QVector<int> &conditions,
                     const MeasurementDefinition &measurement, const ChartDefinition &chart, bool computeRows);
    [[nodiscard]] int writeCgatsXml(const QString &file, const QString &createTime, const ExportOptions &options,
                      const QVector<int> &conditions, const MeasurementDefinition &measurement,
                      const ChartDefinition &chart, bool computeRows);
    [[nodiscard]] int writeClassicCgats(const QString &file, const QString &createTime, bool plain, const ExportOptions &options,
                          const MeasurementDefinition &measurement, const ChartDefinition &chart);
    [[nodiscard]] int buildClassicCgatsText(QString &text, const QString &separator, const QString &lineEnd,
                              const QString &createTime, bool plain, const ExportOptions &options,
                              const MeasurementDefinition &measurement, const ChartDefinition &chart);
    int writeCxf3(const QString &file, const QString &createTime, const ExportOptions &options,
                  const QVector<int> &conditions, const MeasurementDefinition &measurement,
                  const ChartDefinition &chart, bool computeRows);
    // The patch rows of one measurement condition for a CxF3 document, the options they
    // hold values of, and the Id of the condition's CxF ColorSpecification element.
    struct CxfConditionRows;
    // One patch (row `row` of every condition) as a CxF3 object: its Id made unique among
    // `ids`, its values under each condition's ColorSpecification.
    void writeCxfObject(IndentedXmlWriter &xml, QSet<QString> &ids, const QVector<CxfConditionRows> &conditions,
                        int row, const QString &createTime, int colorFormat);
    // `spectral`: the document holds the condition's spectra.
    void writeCxfColorSpecification(IndentedXmlWriter &xml, const MeasurementDefinition &measurement,
                                    const ExportOptions &options, int condition, const QString &specification,
                                    bool spectral);
    static QDomElement appendElement(QDomElement &parent, const QString &name, const QString &text);
    // The columns and rows of one CGATS.17 or CGATS XML block (kind 1, SAMPLE_LOC after
    // SAMPLE_ID with computed rows); the rows are empty when building them fails.
    void cgatsBlockTable(QStringList &columns, QVector<QStringList> &rows, const ExportOptions &options,
                         int condition, int colorFormat, const MeasurementDefinition &measurement,
                         const ChartDefinition &chart, const QStringList &sheetAreaKeys, bool computeRows);

    // The export byte buffer, rotated right by one bit per byte on request (a copy;
    // the buffer itself keeps its bytes).
    QByteArray exportBuffer(bool rotate) const;
    static QByteArray rotateBytesRight(const QByteArray &bytes);
    static QByteArray rotateBytesLeft(const QByteArray &bytes);

    // CGATS/IT8 reader
    [[nodiscard]] int importCgatsFile(const QString &file, int slot);
    static int findDeviceColumns(void *it8, int *channelCount);
    static int findDensityColumns(void *it8);
    static int findXyzColumns(void *it8);
    static int findYxyColumns(void *it8);
    static int findLchColumns(void *it8);
    static int findSpectralColumns(const QStringList &columnNames, int *bandCount);
    static QString cgatsFileProperty(const QString &file, const QString &key);
    // Why the last exchange read or write was refused (empty after success).
    QString lastExchangeError;
    // Set by a template export whose values hold no spectra for the condition its setting
    // names and were written under their own condition instead; empty otherwise.
    QString exportConditionNote;

    // Data slot from an ICC profile; averaging of measurement files
    [[nodiscard]] int computeSlotFromProfile(const QString &profileFile, int slot);
    [[nodiscard]] int averageMeasurementFiles(const QStringList &files, const QString &outputFile, const QString &exportSetting);
    // What averageMeasurementFiles left out: files that could not be read.
    QStringList averageSkippedFiles;

    // Template-driven export and reference export
    [[nodiscard]] int exportData(const QString &outputPath, const QString &exportTemplate, int sheet, int toBuffer);
    [[nodiscard]] int exportDataFile(const QString &outputPath, const QString &exportTemplate, int sheet, int slot);
    // Why exportData could not export through this setting (missing, or no export
    // setting), for a run that must know before it starts; empty when it can.
    QString exportSettingProblem(const QString &exportTemplate);
    // The file a template export of outputPath writes: the name as given, with the
    // template's FileExtension (".txt" when it names none) added, or in place of an
    // extension the suite knows (FileNames::withExtension).
    static QString exportFileName(const QString &outputPath, const QString &templateExtension);
    // The shared steps of exportData (slot -1, memory or file) and exportDataFile
    // (fileVariant: its defaults for empty settings, a caller-chosen slot).
    [[nodiscard]] int templateExport(const QString &outputPath, const QString &exportTemplate, int sheet, int slot, int toBuffer,
                       bool fileVariant);
    // Reads the conditions from the current template; without one every key is "auto".
    // With `ofValues`, the condition the values are written under: where it differs from
    // the template's, it is written instead.
    void writeExportConditions(void *it8, bool hasTemplate = true, const struct CalculationCondition *ofValues = nullptr);
    void sortExportRowsById(const QString &dataFormat, int slot);
    void writeExportDataFormat(void *it8, const QString &dataFormat);
    void writeExportRows(void *it8, const QString &dataFormat, int slot);
    const char *numberText(float value, int decimals);
    [[nodiscard]] int exportReferenceData(const QString &file, int sheet, const QString &keyword, const QString &value);
    int referencePatchIndex(const QString &keyword, const QString &value) const;

    // RIP linearisation files of "SCREEN" export settings: 0, 5 (no complete set of
    // tone steps, a missing paper or solid, a solid no denser than paper), 70001/70003
    // (the file could not be written; nothing partial is left), 70021 (no data).
    [[nodiscard]] int writeLin4cMeasurementFile(const QString &outputPath, const QString &exportSetting, int sheet);
    [[nodiscard]] int writeLin4cTviTargetFile(const QString &outputPath, const QString &exportSetting, int sheet);
    [[nodiscard]] int writeLin6cMeasurementFile(const QString &outputPath, const QString &exportSetting, int sheet);
    [[nodiscard]] int writeLin6cTviTargetFile(const QString &outputPath, const QString &exportSetting, int sheet);
    // G7 target files: the profiler builds the correction link first (201 when it
    // cannot), its curves move the measured step densities.
    [[nodiscard]] int writeLin4cG7CorrectionFile(const QString &outputPath, const QString &exportSetting, int sheet);
    [[nodiscard]] int writeLin6cG7CorrectionFile(const QString &outputPath, const QString &exportSetting, int sheet);
    // Samples a device link, with the channels it has, into per-channel tone curves
    // (kept in viewArrays) and, with a path, a semicolon CSV: 0, 70021 (no transform,
    // under four channels; lastExchangeError says why), 70001/70003 (CSV not written;
    // the curves are filled all the same).
    [[nodiscard]] int writeCorrectionCurves(const QString &csvPath, const QString &unused, const QString &deviceLink);
    // The name of a RIP file beside the output path ("_meas"/"_target"): the path as
    // given, without only the setting's extension or one the suite knows; empty when
    // the extension setting is no bare suffix.
    static QString ripFileName(const QString &outputPath, const QString &extensionSetting, const QString &suffix);

    qint32 exportFirstRow = 0;
    qint32 exportRowCount = 0;
    QVector<qint32> exportPatchIds;
    // Source row of each output row after sorting by ID.
    QVector<qint32> exportSourceRows;
    QByteArray exportByteBuffer;
    QByteArray cellText;
    // ---- End of exchange operations ----

    // ---- Chart imports ----
    // Other programs' chart files. Each import returns 0 or its result code and
    // leaves a chart without sheets when it fails.
    using ChartRows = QVector<QStringList>;
    [[nodiscard]] static int importTextChart(ChartDefinition &chart, const QString &fileName);
    [[nodiscard]] static int importI1ProfilerChart(ChartDefinition &chart, class QTextStream &stream, int instrument);
    [[nodiscard]] static int importIsisChart(ChartDefinition &chart, class QTextStream &stream);
    [[nodiscard]] static int importCsvChart(ChartDefinition &chart, const QString &fileName);
    [[nodiscard]] static int importTargetDescription(ChartDefinition &chart, const QDomElement &root);
    [[nodiscard]] static int importCxfChart(ChartDefinition &chart, const QDomElement &root);
    static int readCxfObjects(QVector<struct ChartPatch> &patches, const QDomElement &root, int colorFormat,
                              const QStringList &extraColorNames);
    static int readCxfDeviceValues(struct ChartPatch &patch, const QDomElement &object, int colorFormat,
                                   const QStringList &extraColorNames);
    [[nodiscard]] static int importTargetConfiguration(ChartDefinition &chart, const QDomElement &root);

    // Patch grid: grid-placed patches become the areas and patches of one sheet.
    static void buildPatchGrid(struct ChartSheet &sheet, const QVector<struct ChartPatch> &patches, qint32 rowCount,
                               qint32 columnCount, const struct AreaGeometry &geometry, qint32 shortRow);

    // Lines, keywords and data rows of CGATS-like text
    static QStringList splitChartLines(const QString &text);
    static QStringList headerLines(class QTextStream &stream);
    static bool skipToLineContaining(class QTextStream &stream, const QString &text);
    static QString keywordValueBySeparator(class QTextStream &stream, const QString &keyword, const QString &separator);
    static QString keywordValueByPattern(class QTextStream &stream, const QString &keyword, const QString &pattern);
    static QString keywordValueInLines(const QStringList &lines, const QString &keyword, const QString &pattern);
    static ChartRows readStreamDataRows(class QTextStream &stream, const QString &pattern);
    static ChartRows readDataRows(const QStringList &lines, const QString &pattern, int locationColumn);
    static int findLineAfter(const QStringList &lines, int start, const QString &text);
    static int deviceFromName(const QString &text);

    // Data format, locations and patch lists
    [[nodiscard]] static int dataFormatColumns(QVector<qint32> &columns, qint32 &colorFormat, qint32 fieldCount,
                                 const QStringList &headerLines);
    [[nodiscard]] static int parsePatchLayoutInfo(qint32 &columnCount, qint32 &patchWidth, qint32 &patchHeight, const QString &text);
    static qint32 locationLetterNumber(const QString &location);
    [[nodiscard]] static int countLocationGrid(qint32 &count, qint32 &firstRunLength, qint32 &firstLocationCount,
                                 const ChartRows &rows, int locationColumn, bool lowerCaseSeries);
    [[nodiscard]] static int readTextPatches(QVector<struct ChartPatch> &patches, qint32 colorFormat,
                               const QVector<qint32> &channelColumns, const ChartRows &rows);
    [[nodiscard]] static int readFormatPatches(QVector<struct ChartPatch> &patches, qint32 colorFormat,
                                 const QVector<qint32> &columns, const ChartRows &rows);

    // Laying a patch list out into sheets and areas
    [[nodiscard]] static int layoutStripPatches(ChartDefinition &chart, const QVector<struct ChartPatch> &patches, qint32 pageCount,
                                  const struct ChartArea &layout, const struct AreaGeometry &geometry,
                                  const struct ChartSheet &sheetTemplate, bool byStrips);
    [[nodiscard]] static int layoutPagePatches(ChartDefinition &chart, const QVector<struct ChartPatch> &patches, qint32 pageCount,
                                 const struct ChartArea &layout, const struct AreaGeometry &geometry,
                                 const struct ChartSheet &sheetTemplate);
    // ---- End of chart imports ----
};
