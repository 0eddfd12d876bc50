#include "datawindow/frame/cqsvisualizewindow.h"

CQSVisualizeWindow::CQSVisualizeWindow(CModel *model, QWidget *parent)
    : QMainWindow(parent), model(model)
{
}
