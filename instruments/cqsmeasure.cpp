#include "instruments/cqsmeasure.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/searchdevices.h"

namespace {

// A pass is bounded by the SDKs' answers; waits are bounded too, never a terminate.
constexpr unsigned long kSearchWaitMs = 60000;

} // namespace

CQSMeasure::CQSMeasure(CModel *model)
    : ModuleObject(model)
    , model(model)
{
    searchThread = new SearchDevices(this);
    connect(searchThread, &SearchDevices::notifyTerminate, this, &CQSMeasure::SearchTerminated);
    searchThread->configure(maxDevices, qint32(InstrumentFamily::None));
    searchThread->start();
}

CQSMeasure::~CQSMeasure()
{
    delete measureWindow.data();
    if (searchThread) {
        searchThread->requestInterruption();
        searchThread->wait(kSearchWaitMs);
    }
}

bool CQSMeasure::searchRunning() const
{
    return searchThread && searchThread->isRunning();
}

bool CQSMeasure::searchAgain(int deviceType)
{
    if (searchRunning())
        return false;
    searchThread->clearFound();
    foundDevices.clear();
    searchThread->configure(maxDevices, deviceType);
    searchThread->start();
    return true;
}

void CQSMeasure::SearchStart(uint, int type)
{
    searchAgain(type);
}

void CQSMeasure::SearchTerminated()
{
    foundDevices = searchThread->found();
    emit searchFinished();
    if (measureWindow)
        measureWindow->searchFinished();
}

int CQSMeasure::CreateModuleWindow()
{
    if (!measureWindow) {
        measureWindow = new CQSMeasureWindow(model);
        model->keepWindow(measureWindow);
    }
    if (!measureWindow)
        return 0;
    measureWindow->initialise(searchRunning());
    // The window's close as a workflow device step comes through the module too, so
    // that the engine needs to know no window.
    connect(measureWindow.data(), &CQSMeasureWindow::CloseSubWindow, this, &ModuleObject::CloseSubWindow,
            Qt::UniqueConnection);
    openOverShell(model, this);
    measureWindow->show();
    // The search ended before the window opened: a single instrument is connected by
    // itself, as when the search ends while the window is open. An unattended device
    // step connects its instrument itself.
    if (!searchRunning() && !(model->dataCenter && model->dataCenter->workflowRunning))
        measureWindow->connectOnlyInstrument();
    return 0;
}

void CQSMeasure::ModuleCloseWindow(bool quit)
{
    if (searchRunning()) {
        searchThread->requestInterruption();
        searchThread->wait(kSearchWaitMs);
    }
    if (!(model->dataCenter && model->dataCenter->workflowRunning) && measureWindow) {
        measureWindow->deleteLater();
        measureWindow = nullptr;
    }
    emit CloseModuleWindow(quit);
}
