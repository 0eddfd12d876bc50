// Fuzz entry of the measurement-file tool's reader (CxF3 documents and CGATS text), as
// File > Import Measurement hands it a file. It needs only the profile-building library.
#include "platform/profiler/vkpmeasurementdata.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const std::string path = dir.filePath(QStringLiteral("input.cxf")).toStdString();
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    // What it takes is whole: as many device values as channels times patches.
    VkpMeasurementData measurement;
    if (measurement.readFile(path) == 0
        && measurement.device.size() != size_t(measurement.channels()) * size_t(measurement.patchCount()))
        __builtin_trap();
    return 0;
}
