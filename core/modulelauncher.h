#pragma once

#include <QObject>

class CModel;

// How a module window opens or closes another module's window without linking it: the
// data window's tool switch opens the measuring module and the profiler through this,
// the profiler's opens the measuring and data modules. The model implements it and
// hands it to the windows through moduleLauncher(model). Each open returns the
// module's CreateModuleWindow result (0 success, 101 no window); the default opens
// nothing (101) and closes nothing.
class ModuleLauncher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual int openMeasureModule() { return 101; }
    virtual int openProfilerModule() { return 101; }
    virtual int openDataModule() { return 101; }
    // Closes the module's window: true when one was closed. The data window goes
    // also when hidden (the profiler switch hides it before the profiler opens): a
    // hidden one left open would outlive the next data window the profiler opens.
    virtual bool closeDataWindow() { return false; }
    // Closes the profiler window when it is shown: true when one was closed.
    virtual bool closeProfilerWindow() { return false; }
};

// The model's module launcher; the default until the model set one.
ModuleLauncher *moduleLauncher(const CModel *model);
