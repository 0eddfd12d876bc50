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
    // Closes the module's window: true when one was closed. A data window hidden by
    // its Profiler switch stays while that profiler is open (its Visualize switch shows
    // it again, measurement and analysis as they were); any other goes also when
    // hidden.
    virtual bool closeDataWindow() { return false; }
    // Closes the data window hidden for the profiler, when the profiler closes without
    // going back to it.
    virtual void closeDataWindowLeftForProfiler() {}
    // Closes the profiler window when it is shown: true when one was closed.
    virtual bool closeProfilerWindow() { return false; }
};

// The model's module launcher; the default until the model set one.
ModuleLauncher *moduleLauncher(const CModel *model);
