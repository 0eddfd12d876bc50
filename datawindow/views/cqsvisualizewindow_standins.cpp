// Stand-ins for operations of the data window's commands that the views call before
// those commands exist. Each does the least: it changes nothing and reports failure.
#include "datawindow/frame/cqsvisualizewindow.h"

int CQSVisualizeWindow::saveMeasurement()
{
    return -1;
}
