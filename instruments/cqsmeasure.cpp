#include "instruments/cqsmeasure.h"

#include "core/cmodel.h"
#include "core/cqsdatacenter.h"
#include "instruments/cqsmeasurewindow.h"
#include "instruments/searchdevices.h"

#include <QApplication>
#include <QMetaMethod>
#include <QWidget>

namespace {

QWidget *mainWindowWidget()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("CQSMainWindow"))
            return w;
    return nullptr;
}

// A pass is bounded by the SDKs' answers; waits are bounded too, never a terminate.
constexpr unsigned long kSearchWaitMs = 60000;

} // namespace

CQSMeasure::CQSMeasure(CModel *model)
    : QObject(model)
    , model(model)
{
    searchThread = new SearchDevices(this);
    connect(searchThread, &SearchDevices::notifyTerminate, this, &CQSMeasure::SearchTerminated);
    searchThread->configure(maxDevices, 0);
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
    if (!measureWindow)
        measureWindow = new CQSMeasureWindow(model);
    if (!measureWindow)
        return 0;
    measureWindow->initialise(searchRunning());
    QWidget *main = mainWindowWidget();
    if (main) {
        const int s = metaObject()->indexOfSignal("CloseModuleWindow(bool)");
        const int r = main->metaObject()->indexOfMethod("CloseModuleWindow(bool)");
        if (s >= 0 && r >= 0)
            connect(this, metaObject()->method(s), main, main->metaObject()->method(r), Qt::UniqueConnection);
        main->hide();
    }
    measureWindow->show();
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
