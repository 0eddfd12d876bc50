// The data window's PDF label and report commands.
#include "core/cmodel.h"
#include "datawindow/analysis/cqsreport.h"
#include "datawindow/frame/cqsvisualizewindow.h"

void CQSVisualizeWindow::actionSummaryLabel()
{
    model->report->ExportLabel(this);
}

void CQSVisualizeWindow::actionSummaryReport()
{
    // The report's graphics blocks show these pictures from the temporary folder.
    exportLABChartImages();
    exportLINChartImages();
    model->report->ExportReport(this);
}
