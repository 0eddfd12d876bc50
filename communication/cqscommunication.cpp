#include "communication/cqscommunication.h"

#include "communication/caladownload.h"
#include "communication/cdirectprinting.h"
#include "communication/cmeasuredataupload.h"
#include "communication/cupdateinfo.h"
#include "core/cmodel.h"

#include <QDialog>

CQSCommunication::CQSCommunication(CModel *model) : ModuleObject(model), model(model) {}

CQSCommunication::~CQSCommunication() = default;

int CQSCommunication::AmbCalDownload(QString serial)
{
    // The download reports its own failures in the status line of the window that
    // asked; the facade only starts it.
    return ::AmbCalDownload(model, serial, nullptr);
}

int CQSCommunication::DataTransfer()
{
    auto *worker = new CMeasureDataTransfer(model);
    worker->showDialog();
    worker->deleteLater();
    return 0;
}

int CQSCommunication::DirectPrinting(QString printFile)
{
    auto *worker = new CDirectPrinting(model, printFile);
    worker->deleteLater();
    return 0;
}

int CQSCommunication::GetUpdateInfo(bool showDialog)
{
    auto *worker = new CUpdateInfo(model, showDialog);
    // The check ends when its dialog closes, or silently when nothing was to be shown.
    connect(worker, qOverload<bool>(&CUpdateInfo::CloseModuleWindow), worker, &QObject::deleteLater);
    connect(worker, &CUpdateInfo::Finished, worker, [worker] {
        if (!worker->dialogShown)
            worker->deleteLater();
    });
    return 0;
}

int CQSCommunication::MachineCalibration()
{
    auto *worker = new CMeasureDataPrinterSave(model);
    worker->showDialog();
    worker->deleteLater();
    return 0;
}

void CQSCommunication::ModuleCloseWindow(bool quit)
{
    emit CloseModuleWindow(quit);
}
