#pragma once

#include "core/moduleshell.h"

#include <QObject>
#include <QString>

class CModel;

// The printer and network functions as the rest of the suite reaches them. Each entry
// point creates one worker (a dialog or a download) and starts it; the dialogs'
// entry points return when their dialog has closed, the network checks at once.
// Every worker is released when it has ended.
class CQSCommunication : public ModuleObject
{
    Q_OBJECT
public:
    explicit CQSCommunication(CModel *model);
    ~CQSCommunication() override;

    CModel *model;

    // The ambient-light adapter's calibration file (the download lives in its own files).
    int AmbCalDownload(QString serial);
    // "Data Transfer": the whole measurement as one file, saved or sent to a printer.
    int DataTransfer();
    // "Chart Printing" for a chart's PDF print file.
    int DirectPrinting(QString printFile);
    // The update check; with showDialog the "Update" dialog opens at once, otherwise
    // only when a newer version is found.
    int GetUpdateInfo(bool showDialog);
    // "Machine Calibration": one file per chart sheet, saved or sent to a printer.
    int MachineCalibration();

public slots:
    void ModuleCloseWindow(bool quit = false);
};
