#include "profiler/cqsprofilerwindow.h"

CQSProfilerWindow::CQSProfilerWindow(CModel *model, QWidget *parent) : QMainWindow(parent), model(model) {}

CQSProfilerWindow::~CQSProfilerWindow() = default;
