#pragma once

#include <QString>

// The file-format versions of the engine's file kinds.
struct FileFormatVersion
{
    const char *kind;
    qint8 major;
    qint8 minor;
};

extern const FileFormatVersion fileFormatVersions[6];

// The row of a kind ("Meas", "Chart", ...); null when the table has none.
const FileFormatVersion *fileFormatVersion(const QString &kind);
