// One libFuzzer entry for every reader of outside input; the reader is chosen at build
// time by its define (QS_FUZZ_READER_<name>, see CMakeLists.txt). Readers that take a
// file name get every input written to one private temporary file first.
#include "colour/cqsanalyze.h"
#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"
#include "core/illuminantspectrum.h"
#include "core/measurementdefinition.h"
#include "platform/profiler/vkpmeasurementdata.h"
#include "platform/profiler/vkpparameterset.h"
#include "workflow/cqsworkflow.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDomDocument>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

struct Fixture
{
    Fixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        model = new CModel(&arguments);
        store = model->dataCenter;
        store->slotHeaders.resize(3);
    }
    int argc = 1;
    char name[16] = "fuzz";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    QStringList arguments{QStringLiteral("fuzz")};
    CModel *model = nullptr;
    CQSDataCenter *store = nullptr;
    QTemporaryDir dir;
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

[[maybe_unused]] QString writeInput(const uint8_t *data, size_t size, const char *name)
{
    const QString path = fixture().dir.filePath(QLatin1String(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

[[maybe_unused]] QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

// A failed import leaves no sheets; a successful one a consistent chart.
[[maybe_unused]] void checkImport(int result, const ChartDefinition &chart, bool areaLimit)
{
    if (result != 0 && (chart.sheetCount != 0 || !chart.sheets.isEmpty()))
        __builtin_trap();
    if (result != 0)
        return;
    if (int(chart.sheetCount) != chart.sheets.size())
        __builtin_trap();
    if (areaLimit) {
        for (const ChartSheet &sheet : chart.sheets)
            if (sheet.areaCount > 50 || quint32(sheet.patches.size()) != sheet.patchCount)
                __builtin_trap();
    }
}

// The chart XML importers get the document parsed as the chart XML reader parses it,
// whatever its root element, so that they see every kind of structure.
template <typename Import>
[[maybe_unused]] void importXml(const uint8_t *data, size_t size, Import import)
{
    QDomDocument document;
    if (!document.setContent(bytes(data, size)))
        return;
    ChartDefinition chart;
    checkImport(import(chart, document.documentElement()), chart, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fixture &f = fixture();
    CIODataFile *engine = f.store->dataFile;
    (void)engine;
#if defined(QS_FUZZ_READER_chartxml)
    ChartDefinition chart;
    engine->readChartXml(chart, writeInput(data, size, "input.cdx"));
#elif defined(QS_FUZZ_READER_binarychart)
    ChartDefinition chart;
    engine->readBinaryChart(chart, writeInput(data, size, "input.q4chart"));
#elif defined(QS_FUZZ_READER_measurement)
    QByteArray input = bytes(data, size);
    QDataStream stream(input);
    MeasurementDefinition measurement;
    engine->readMeasurementStream(measurement, stream);
#elif defined(QS_FUZZ_READER_package)
    engine->readPackage(writeInput(data, size, "input.qn2"));
#elif defined(QS_FUZZ_READER_illuminant)
    // The first byte picks the mode (0 with wavelengths, 1 values only, others refused).
    if (size < 1)
        return 0;
    IlluminantSpectrum spectrum;
    engine->readIlluminantFile(spectrum, writeInput(data + 1, size - 1, "input.uid2"), int(data[0] % 3));
#elif defined(QS_FUZZ_READER_chartimport_csv)
    ChartDefinition chart;
    checkImport(CIODataFile::importCsvChart(chart, writeInput(data, size, "input.csv")), chart, false);
#elif defined(QS_FUZZ_READER_chartimport_text)
    ChartDefinition chart;
    checkImport(CIODataFile::importTextChart(chart, writeInput(data, size, "input.txt")), chart, false);
#elif defined(QS_FUZZ_READER_chartimport_cxf)
    importXml(data, size, CIODataFile::importCxfChart);
#elif defined(QS_FUZZ_READER_chartimport_targetconfiguration)
    importXml(data, size, CIODataFile::importTargetConfiguration);
#elif defined(QS_FUZZ_READER_chartimport_targetdescription)
    importXml(data, size, CIODataFile::importTargetDescription);
#elif defined(QS_FUZZ_READER_cgats)
    // The first byte picks the slot: reference (0), measurement (1) or another (2).
    if (size < 1)
        return 0;
    f.store->importCgatsFile(writeInput(data + 1, size - 1, "input.txt"), int(data[0] % 3));
#elif defined(QS_FUZZ_READER_profiler_cgats)
    VkpMeasurementData measurement;
    measurement.read(std::string(reinterpret_cast<const char *>(data), size));
#elif defined(QS_FUZZ_READER_profiler_parameters)
    VkpParameterSet parameters;
    parameters.fromText(std::string(reinterpret_cast<const char *>(data), size));
#elif defined(QS_FUZZ_READER_workflow_script)
    // A workflow script's header, steps and selections, as a run loads them (no step runs).
    CQSWorkflow &workflow = *f.model->workflow;
    workflow.loadScript(writeInput(data, size, "input.ws"));
    workflow.readSelections();
    workflow.expandStepTexts();
#elif defined(QS_FUZZ_READER_analysis)
    if (f.model->analyze->openSettingFile(writeInput(data, size, "input.as")) == 0)
        f.model->analyze->loadAnalysisRule();
#elif defined(QS_FUZZ_READER_exporttemplate)
    // A small measured data set, so that the export reads the whole template.
    CQSDataCenter &d = *f.store;
    d.ensureSlot(1);
    d.patchIds[0] = {1, 2};
    d.patchIds[1] = {1, 2};
    engine->exportData(f.dir.filePath(QStringLiteral("out.txt")), writeInput(data, size, "input.es"), 0, 1);
#else
#error "no QS_FUZZ_READER_<name> defined"
#endif
    return 0;
}
