#include "colour/cqscolorcalculator.h"

#include "core/cmodel.h"

CQSColorCalculator::CQSColorCalculator(CModel *model) : QObject(model), model(model) {}
