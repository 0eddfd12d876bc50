// Fuzz entry of the camera module's ENVI reader: the input is a header; a small data
// file lies beside it, so the size checks and the reading run too.
#include "instruments/enviimage.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const std::string header = dir.filePath(QStringLiteral("h.hdr")).toStdString();
    static const std::string raw = dir.filePath(QStringLiteral("h.dat")).toStdString();
    static bool once = [] {
        std::ofstream d(raw, std::ios::binary);
        for (int i = 0; i < 4096; ++i)
            d.put(char(i * 31));
        return true;
    }();
    (void)once;
    {
        std::ofstream h(header, std::ios::binary | std::ios::trunc);
        h.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    EnviImage image(raw);
    if (image.readHeader(header) != EnviImage::Ok)
        return 0;
    EnviImage::Cube cube;
    if (image.readCube(&cube) == EnviImage::Ok && cube.rows > 0 && cube.columns > 0)
        EnviImage::spectrumAt(cube, cube.rows - 1, cube.columns - 1);
    EnviImage::parseFloatList(image.headerValue("wavelength"));
    return 0;
}
