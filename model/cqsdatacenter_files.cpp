// The data store's doorway to the data-file engine. Built into qs_model: the store
// itself (qs_core) knows no engine.
#include "core/cqsdatacenter.h"

#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/qspaths.h"
#include "datafile/ciodatafile.h"
#include "datafile/datafilecodes.h"
#include "workflow/cqsworkflow.h"


// The engine gets the store's dataSet together with the caller's path and type; the other calls
// below pass nothing of the store's own. The result is the engine's code, unchanged. dataFile has
// to be set before this or any other forwarder is called.
int CQSDataCenter::openDataFile(const QString &filePath, int type)
{
    return dataFile->openDataFile(dataSet, filePath, type);
}

int CQSDataCenter::writeChartDefinition(const QString &filePath, const ChartDefinition &chart)
{
    // The last argument is fixed to false here, so callers of the store cannot choose it.
    return dataFile->writeChartDefinition(filePath, chart, false);
}

int CQSDataCenter::saveMeasurementFile(const QString &filePath, bool asPackage)
{
    return dataFile->saveMeasurementFile(filePath, asPackage);
}

int CQSDataCenter::averageMeasurementFiles(const QStringList &files, const QString &outputFile, const QString &text)
{
    return dataFile->averageMeasurementFiles(files, outputFile, text);
}

int CQSDataCenter::saveMeasurementData(const QString &file, int type, const QString &creationTime,
                                       const ExportOptions &options, const QVector<int> &slotConditions,
                                       const MeasurementDefinition &measurement, const ChartDefinition &chart)
{
    return dataFile->saveMeasurementData(file, type, creationTime, options, slotConditions, measurement, chart);
}

QByteArray CQSDataCenter::exportBuffer(bool rotate)
{
    return dataFile->exportBuffer(rotate);
}

int CQSDataCenter::importCgatsFile(const QString &file, int slot)
{
    return dataFile->importCgatsFile(file, slot);
}

int CQSDataCenter::computeSlotFromProfile(const QString &profileFile, int slot)
{
    return dataFile->computeSlotFromProfile(profileFile, slot);
}

int CQSDataCenter::exportDataFile(const QString &outputFile, const QString &exportSetting, int first, int second)
{
    return dataFile->exportDataFile(outputFile, exportSetting, first, second);
}

int CQSDataCenter::exportData(const QString &outputFile, const QString &exportSetting, int number, bool toBuffer)
{
    return dataFile->exportData(outputFile, exportSetting, number, toBuffer);
}

int CQSDataCenter::createTR015Reference(const QString &text, int slot)
{
    // The mark is matched with its exact letter case and may stand anywhere in the text. An empty
    // text therefore gives NoData, and the slot is not touched.
    if (!text.contains(QLatin1String("CGATS-TR015")))
        return DataFileCode::NoData;
    // Without a model or its analyze object this step is skipped and the result is still 0. A 0
    // therefore says that the text was recognised, not that a reference was computed.
    if (model && model->analyze)
        model->analyze->createTR015Reference(slot);
    return 0;
}

void CQSDataCenter::writeTestPackage()
{
    const QString folder = userDataFolder + QStringLiteral("/Data/Tool/Measure/Test");
    // An empty answer from makeFolder is the condition for going on; with any other answer nothing
    // is saved.
    if (!makeFolder(folder, userDataFolder).isEmpty())
        return;
    // the test package is a by-product; nobody waits for it
    (void)dataFile->savePackage(folder + QStringLiteral("/Test.qn2"), false);
}
