#include "colour/cqsanalyze.h"

#include "core/cmodel.h"

CQSAnalyze::CQSAnalyze(CModel *model) : QObject(model), model(model) {}
