#pragma once

#include "core/deviceentry.h"
#include "core/moduleshell.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class CModel;
class CQSMeasureWindow;
class SearchDevices;

// The measuring module: instrument search, connection, calibration and measurement.
// It starts a device search for all families the moment it is created, so that the
// instruments are known when the user first opens the module; its window is made
// when the module is opened and released when it closes (kept while a workflow runs).
class CQSMeasure : public ModuleObject
{
    Q_OBJECT
public:
    explicit CQSMeasure(CModel *model);
    ~CQSMeasure() override;

    // Starts another pass for a family (0 all); false while a pass runs.
    bool searchAgain(int deviceType);
    bool searchRunning() const;

    // Creates (when needed), initialises and shows the window; hides the main window.
    // Always 0.
    Q_INVOKABLE int CreateModuleWindow();

    QPointer<CQSMeasureWindow> measureWindow;
    CModel *model;
    SearchDevices *searchThread = nullptr;
    // Taken from the search thread when a pass ends; empty before the first pass ended.
    QVector<DeviceEntry> foundDevices;
    int maxDevices = 100;

signals:
    // The pass has ended; foundDevices holds its instruments.
    void searchFinished();

public slots:
    void ModuleCloseWindow(bool quit = false);
    // A rescan: every pass takes up to maxDevices instruments per SDK, whatever size says.
    void SearchStart(uint size, int type);
    void SearchTerminated();
};
