#pragma once

#include <QObject>

// How a module window opens another module without linking it: the data window's tool
// switch opens the measuring module and the profiler through this. The model creates
// one as its child; a window finds it with model->findChild<ModuleLauncher *>(). Each
// call returns the module's CreateModuleWindow result (0 success, 101 no window).
class ModuleLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int openMeasureModule() = 0;
    virtual int openProfilerModule() = 0;
};
