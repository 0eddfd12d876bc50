/*
 * Opens chart, measurement and package files into a data set and the data store behind it.
 * openDataFile settles the file type, from the name when the caller leaves it open, and hands the
 * file to the matching reader. For a measurement or package it then looks for the chart file
 * beside it through companionChartFile. The chart reaches the target last, after which the store's
 * path and sheet barcodes are brought in line with it. Result 0 means success.
 */
#include "datafile/ciodatafile.h"
#include "platform/files/regularfile.h"

#include "core/cmodel.h"
#include "core/filekinds.h"
#include "core/filenames.h"
#include "core/cqsdatacenter.h"
#include "datafile/datafilecodes.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>

Q_LOGGING_CATEGORY(lcDataFile, "quorin.datafile")

bool CIODataFile::unencryptedFiles = false;

CIODataFile::CIODataFile(CModel *model) : QObject(nullptr), model(model) {}

CIODataFile::~CIODataFile() = default;

// The engine becomes a QObject child of the store, which therefore deletes it; callers must not.
CIODataFile *CIODataFile::attach(CQSDataCenter *store, CModel *model)
{
    auto *engine = new CIODataFile(model);
    engine->setParent(store);
    engine->store = store;
    store->dataFile = engine;
    return engine;
}

CQSDataCenter *CIODataFile::dataCenter() const
{
    // An attached store wins over the model's, and with neither the result is null, so callers
    // have to test it.
    if (store)
        return store;
    return model ? model->dataCenter : nullptr;
}

int CIODataFile::fileTypeForName(const QString &fileName)
{
    const QString extension = FileKinds::suffixOf(fileName);
    static const struct
    {
        const char *extension;
        int type;
    } kExtensions[] = {
        {".q4chart", TypeBinaryChart}, {".xml", TypeChartXml},     {".cdx", TypeChartXml},
        {".csv", TypeCsvChart},        {".cxf", TypeCxfChart},     {".txt", TypeTextChart},
        {".q4meas", TypeMeasurement},  {".mdl", TypeMeasurement},  {".qn2", TypePackage},
    };
    for (const auto &row : kExtensions)
        if (extension == QLatin1String(row.extension))
            return row.type;
    // The zero value doubles as "not recognised", which openDataFile tests for after asking here.
    return TypeByExtension;
}

// With no stored chart name, "jobs/run_0001.q4meas" gives the base "jobs/run", so "jobs/run.cdx"
// is tried first.
QString CIODataFile::companionChartFile(const QString &fileName, const QString &chartFile)
{
    QString base;
    if (!chartFile.isEmpty()) {
        // Only the bare name of the stored chart file counts: a name read from a file
        // must not lead out of the measurement's folder.
        // A dot inside the chart's name ("IT8.7-4_QUORIN-3_A4") is part of it.
        const QString bare = QFileInfo(chartFile).fileName();
        const int slash = fileName.lastIndexOf(QLatin1Char('/'));
        base = (slash < 0 ? QString() : fileName.left(slash + 1)) + FileNames::withoutKnownExtension(bare);
        // A stored path ending in a slash has an empty bare name, which would otherwise make the
        // search look for a file called just ".cdx".
        if (bare.isEmpty() || bare == QLatin1String(".") || bare == QLatin1String(".."))
            return QString();
    } else {
        // The run suffix ("_0001") is cut in the file name only, never in a folder name.
        const int slash = fileName.lastIndexOf(QLatin1Char('/'));
        const int underscore = fileName.lastIndexOf(QLatin1Char('_'));
        // In "run_1/a.q4meas" the underscore (3) lies before the slash (5), so the name stays
        // whole. With neither character both are -1 and nothing is cut.
        base = underscore > slash ? fileName.left(underscore) : fileName;
    }
    // The order is the priority: an XML chart wins over a binary one of the same name.
    for (const char *extension : {".cdx", ".xml", ".q4chart"}) {
        const QString candidate = base + QLatin1String(extension);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return QString();
}

int CIODataFile::openDataFile(DataSet &target, const QString &fileName, int type)
{
    CQSDataCenter *dc = dataCenter();
    // A type given by the caller overrides the extension.
    if (type == TypeByExtension)
        type = fileTypeForName(fileName);
    if (type == TypeByExtension) {
        qCDebug(lcDataFile, "No file type for the name %s", qPrintable(fileName));
        return DataFileCode::CannotOpen;
    }
    // Unknown types are refused instead of being reported as read.
    if (type < 0 || type > TypePackage) {
        qCDebug(lcDataFile, "%s: unknown file type %d", qPrintable(fileName), type);
        return DataFileCode::CannotOpen;
    }

    // Everything is read aside and taken over only when the whole read succeeded: a
    // failed open leaves the data set and its paths as they were.
    int result = 0;
    // The path the store will record as its data file; measurements and packages replace it with
    // their companion chart.
    QString pathRead = fileName;
    ChartDefinition chart;
    auto readCompanion = [&](const QString &companion) {
        if (companion.endsWith(QLatin1String(".q4chart")))
            return readBinaryChart(chart, companion);
        return readChartXml(chart, companion);
    };

    switch (type) {
    case TypeBinaryChart:
        result = readBinaryChart(chart, fileName);
        break;
    case TypeChartXml:
    case TypeCxfChart:
        result = readChartXml(chart, fileName);
        break;
    case TypeCsvChart:
        result = importCsvChart(chart, fileName);
        break;
    case TypeTextChart:
        result = importTextChart(chart, fileName);
        break;
    case TypeMeasurement: {
        QFile file(fileName);
        if (!RegularFile::open(file, QIODevice::ReadOnly)) {
            qCDebug(lcDataFile, "Cannot open the measurement %s", qPrintable(fileName));
            return DataFileCode::CannotRead;
        }
        MeasurementDefinition measurement = target.measurement;
        // The copy starts from the current measurement, so a chart name left from an earlier file
        // must go before it can select the wrong companion.
        measurement.chartFile.clear();
        // Index 1 exists only from two headers on; otherwise the read starts from a default
        // header.
        SlotHeader slot1 = dc && dc->slotHeaders.size() > 1 ? dc->slotHeaders[1] : SlotHeader();
        qint32 spectrumMode = dc ? dc->spectrumMode : 0;
        QDataStream stream(&file);
        const int readResult = readMeasurementStreamAside(measurement, slot1, spectrumMode, stream);
        file.close();
        if (readResult != 0) {
            qCDebug(lcDataFile, "The measurement %s cannot be read (%d)", qPrintable(fileName), readResult);
            return readResult;
        }
        // Possible only after the stream was read, since the chart name comes from it.
        const QString companion = companionChartFile(fileName, measurement.chartFile);
        if (companion.isEmpty()) {
            qCDebug(lcDataFile, "The measurement %s names no chart file that exists", qPrintable(fileName));
            return DataFileCode::CannotRead;
        }
        result = readCompanion(companion);
        if (result != 0) {
            qCDebug(lcDataFile, "The chart of the measurement %s cannot be read (%d)", qPrintable(fileName), result);
            return result;
        }
        // Both reads have succeeded by now, so measurement, slot header and spectrum mode change
        // together.
        target.measurement = std::move(measurement);
        if (dc) {
            dc->ensureSlot(1);
            dc->slotHeaders[1] = slot1;
            dc->spectrumMode = spectrumMode;
            dc->measurementFilePath = fileName;
        }
        pathRead = companion;
        break;
    }
    case TypePackage: {
        // The package reader fills the store itself and keeps it on failure.
        target.measurement.chartFile.clear();
        result = readPackage(fileName);
        if (result != 0) {
            qCDebug(lcDataFile, "The package %s cannot be read (%d)", qPrintable(fileName), result);
            return result;
        }
        const QString companion = companionChartFile(fileName, target.measurement.chartFile);
        // Unlike a measurement, a package without a companion chart is still accepted.
        if (!companion.isEmpty()) {
            result = readCompanion(companion);
            if (result != 0) {
                qCDebug(lcDataFile, "The chart of the package %s cannot be read (%d)", qPrintable(fileName), result);
                return result;
            }
            pathRead = companion;
        } else {
            // Keeps the target's present chart, which the shared move at the end would otherwise
            // replace with an empty one.
            chart = target.chart;
        }
        if (dc)
            dc->measurementFilePath = fileName;
        break;
    }
    default:
        chart = target.chart;
        break;
    }
    if (result != 0) {
        qCDebug(lcDataFile, "%s cannot be read as file type %d (%d)", qPrintable(fileName), type, result);
        return result;
    }
    target.chart = std::move(chart);

    if (dc) {
        dc->dataFilePath = pathRead;
        dc->ensureSlot(1);
        QStringList &barcodes = dc->slotHeaders[1].sheetBarcodes;
        // Only pads: one barcode and three sheets add two empty entries, while existing barcodes
        // and surplus ones stay.
        while (quint32(barcodes.size()) < target.chart.sheetCount)
            barcodes.append(QString());
    }
    return result;
}

