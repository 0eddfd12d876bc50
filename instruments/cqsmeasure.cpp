#include "instruments/cqsmeasure.h"

#include "core/cmodel.h"

CQSMeasure::CQSMeasure(CModel *model) : QObject(model), model(model) {}
