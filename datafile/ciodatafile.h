#pragma once

#include <QObject>

class CModel;

// The data-file engine: opens files by extension into the data store and reads
// and writes the suite's chart, measurement, package and illuminant files.
class CIODataFile : public QObject
{
    Q_OBJECT
public:
    explicit CIODataFile(CModel *model);

    CModel *model = nullptr;
};
