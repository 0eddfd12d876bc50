#include "instruments/cqsmeasure.h"

#include "core/cmodel.h"
#include "instruments/searchdevices.h"

CQSMeasure::CQSMeasure(CModel *model)
    : QObject(model)
    , model(model)
{
    searchThread = new SearchDevices(this);
    connect(searchThread, &SearchDevices::notifyTerminate, this, &CQSMeasure::searchTerminated);
    searchThread->configure(maxDevices, 0);
    searchThread->start();
}

CQSMeasure::~CQSMeasure()
{
    // A pass is bounded by the SDKs' answers; closing waits for it (at most a minute).
    if (searchThread)
        searchThread->wait(60000);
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
    searchThread->configure(maxDevices, deviceType);
    searchThread->start();
    return true;
}

void CQSMeasure::searchTerminated()
{
    foundDevices = searchThread->found();
    emit searchFinished();
}
