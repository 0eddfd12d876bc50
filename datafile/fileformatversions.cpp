/*
 * Finds a file kind's format version by scanning a small constant table.
 */
#include "datafile/fileformatversions.h"

const FileFormatVersion fileFormatVersions[6] = {
    {"Recog", 2, 0},
    {"Chart", 5, 0},
    {"Meas", 7, 0},
    {"DensityChart", 2, 0},
    {"DensityMeas", 3, 0},
    {"UserLight", 1, 0},
};

const FileFormatVersion *fileFormatVersion(const QString &kind)
{
    // The match is case-sensitive; iterating by reference keeps the returned pointer valid after
    // the loop.
    for (const FileFormatVersion &row : fileFormatVersions)
        if (kind == QLatin1String(row.kind))
            return &row;
    return nullptr;
}
