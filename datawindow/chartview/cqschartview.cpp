#include "datawindow/chartview/cqschartview.h"

#include "core/cmodel.h"

CQSChartView::CQSChartView(CModel *model) : QObject(model), model(model) {}
