#include "datafile/ciodatafile.h"

#include "core/cmodel.h"

CIODataFile::CIODataFile(CModel *model) : QObject(nullptr), model(model) {}

CIODataFile::~CIODataFile() = default;
