#pragma once

#include <QObject>

// How a module window opens or closes another module's window without linking it: the
// data window's tool switch opens the measuring module and the profiler through this,
// the profiler's opens the measuring and data modules. The model creates one as its
// child; a window finds it with model->findChild<ModuleLauncher *>(). Each open
// returns the module's CreateModuleWindow result (0 success, 101 no window).
class ModuleLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int openMeasureModule() = 0;
    virtual int openProfilerModule() = 0;
    virtual int openDataModule() = 0;
    // Closes the module's window: true when one was closed. The data window goes
    // also when hidden (the profiler switch hides it before the profiler opens): a
    // hidden one left open would outlive the next data window the profiler opens.
    virtual bool closeDataWindow() = 0;
    // Closes the profiler window when it is shown: true when one was closed.
    virtual bool closeProfilerWindow() = 0;
};
