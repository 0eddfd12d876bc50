// libFuzzer target of the TargetConfiguration chart import. The input is parsed as the chart
// XML reader parses it (no namespace processing) and handed to the import whatever
// its root element, so that the import sees every kind of structure.
#include "core/chartdefinition.h"
#include "datafile/ciodatafile.h"

#include <QByteArray>
#include <QDomDocument>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QDomDocument document;
    if (!document.setContent(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size))))
        return 0;
    ChartDefinition chart;
    const int result = CIODataFile::importTargetConfiguration(chart, document.documentElement());
    // A failed import leaves no sheets; a successful one a consistent chart.
    if (result != 0 && (chart.sheetCount != 0 || !chart.sheets.isEmpty()))
        __builtin_trap();
    if (result == 0) {
        if (int(chart.sheetCount) != chart.sheets.size())
            __builtin_trap();
        for (const ChartSheet &sheet : chart.sheets) {
            if (sheet.areaCount > 50 || quint32(sheet.patches.size()) != sheet.patchCount)
                __builtin_trap();
        }
    }
    return 0;
}
