// Fuzz entry of the configuration tool's network setting file (INI text). The reader is
// all or nothing: a file it refuses leaves the record exactly as it was.
#include "configtool/cfileio.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static const QString name = dir.filePath(QStringLiteral("input.ini"));
    static const QByteArray path = QFile::encodeName(name);
    {
        std::ofstream file(path.toStdString(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), std::streamsize(size));
    }
    NetworkInfo info;
    std::memset(&info, 0x5a, sizeof info);
    const NetworkInfo before = info;
    if (!CFileIO().GetNetworkInfoFromFile(path.constData(), info) && std::memcmp(&info, &before, sizeof info) != 0)
        __builtin_trap();
    return 0;
}
