// One fuzz entry per file reader, chosen at build time.
#include "core/cqsdatacenter.h"
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"
#include "core/illuminantspectrum.h"
#include "core/measurementdefinition.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

struct Fixture
{
    Fixture()
    {
        QStandardPaths::setTestModeEnabled(true);
        store = new CQSDataCenter(nullptr);
        CIODataFile::attach(store);
        store->slotHeaders.resize(2);
    }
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
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CIODataFile *engine = fixture().store->dataFile;
#if defined(QS_FUZZ_READER_chartxml)
    ChartDefinition chart;
    engine->readChartXml(chart, writeInput(data, size, "input.cdx"));
#elif defined(QS_FUZZ_READER_binarychart)
    ChartDefinition chart;
    engine->readBinaryChart(chart, writeInput(data, size, "input.q4chart"));
#elif defined(QS_FUZZ_READER_measurement)
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QDataStream stream(bytes);
    MeasurementDefinition measurement;
    engine->readMeasurementStream(measurement, stream);
#elif defined(QS_FUZZ_READER_package)
    engine->readPackage(writeInput(data, size, "input.qn2"));
#elif defined(QS_FUZZ_READER_illuminant)
    IlluminantSpectrum spectrum;
    engine->readIlluminantFile(spectrum, writeInput(data, size, "input.uid2"), 0);
#endif
    return 0;
}
