// libFuzzer target of the CSV chart import. The import reads a file by name,
// so every input is written to one private temporary file first.
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("input.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(data), qint64(size));
    file.close();

    ChartDefinition chart;
    const int result = CIODataFile::importCsvChart(chart, path);
    // A failed import leaves no sheets; a successful one a consistent chart.
    if (result != 0 && (chart.sheetCount != 0 || !chart.sheets.isEmpty()))
        __builtin_trap();
    if (result == 0 && int(chart.sheetCount) != chart.sheets.size())
        __builtin_trap();
    return 0;
}
