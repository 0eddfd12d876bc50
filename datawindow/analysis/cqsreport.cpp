#include "datawindow/analysis/cqsreport.h"

#include "core/cmodel.h"

CQSReport::CQSReport(CModel *model) : QObject(model), model(model) {}
