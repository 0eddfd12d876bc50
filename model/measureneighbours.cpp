/*
 * Joins the measuring module and the data window through the model, in both directions. One object
 * is registered under two interfaces: one leads from measuring to the data window, chart view,
 * profiler and workflow, the other from the data window to the measure window. Windows are looked
 * up in the model on each call and never kept here, so a missing one gives a fallback value or no
 * action. Signals between the two sides run through a MeasureHandOver, which takeOverDataWindow
 * hands out and releaseDataWindow wants back to identify the window it may delete.
 */
#include "model/measureneighbours.h"

#include "communication/caladownload.h"
#include "core/cmodel.h"
#include "core/measurehandover.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "workflow/cqsworkflow.h"

#include <QMessageBox>
#include <QWidget>

ModelMeasureNeighbours::ModelMeasureNeighbours(CModel *model)
    : QObject(model)
    , model(model)
{
    // The same object goes into two registrations, one for each interface, so the destructor has
    // to clear both.
    setMeasureNeighbours(model, this);
    setMeasureWindowAccess(model, this);
}

ModelMeasureNeighbours::~ModelMeasureNeighbours()
{
    setMeasureNeighbours(model, nullptr);
    setMeasureWindowAccess(model, nullptr);
}

int ModelMeasureNeighbours::openDataWindow()
{
    // 1 is the answer when the model has no visualize object; otherwise the code comes from
    // CreateModuleWindow.
    return model->visualize ? model->visualize->CreateModuleWindow() : 1;
}

bool ModelMeasureNeighbours::hasDataWindow() const
{
    return model->visualize && model->visualize->window;
}

// The data window's side of the hand-over, connected once per window: the hand-over
// is the window's child and goes with it.
static MeasureHandOver *handOverOf(CQSVisualizeWindow *vw)
{
    // A second call for the same window must stop here: connecting again would deliver each signal
    // twice.
    if (vw->measureHandOver)
        return vw->measureHandOver;
    auto *h = new MeasureHandOver(vw);
    vw->measureHandOver = h;
    using W = CQSVisualizeWindow;
    using H = MeasureHandOver;
    // This group carries the window's signals to the hand-over. The close signal is among them, so
    // the hand-over learns when the window goes.
    QObject::connect(vw, &W::CloseModuleWindow, h, &H::dataWindowClosed);
    QObject::connect(vw, &W::chartOpened, h, &H::chartOpened);
    QObject::connect(vw, &W::requestStartCapture, h, &H::requestStartCapture);
    QObject::connect(vw, &W::measurementStart, h, &H::measurementStart);
    QObject::connect(vw, &W::measurementStop, h, &H::measurementStop);
    QObject::connect(vw, &W::setFlags, h, &H::setFlags);
    QObject::connect(vw, &W::setGeometries, h, &H::setGeometries);
    QObject::connect(vw, &W::newMeasurementChartDataClear, h, &H::newMeasurementChartDataClear);
    QObject::connect(vw, &W::setRecognitionForTZ6, h, &H::setRecognitionForTZ6);
    QObject::connect(vw, &W::setMeasureCoordinates, h, &H::setMeasureCoordinates);
    QObject::connect(vw, &W::setStartRecognition, h, &H::setStartRecognition);

    // From here the direction turns: what the hand-over announces is delivered to the window's own
    // functions.
    QObject::connect(h, &H::notifyMeasure, vw, &W::IsMeasureMode);
    QObject::connect(h, &H::notifyScan, vw, &W::ImageCaptured);
    QObject::connect(h, &H::notifyMeasurePoints, vw, &W::MeasurePointsCaptured);
    QObject::connect(h, &H::notifyMeasurement, vw, &W::MeasurementCaptured);
    QObject::connect(h, &H::notifyFinished, vw, &W::MeasFinished);
    QObject::connect(h, &H::notifyFinishedForTZ6, vw, &W::MeasCompleteForTZ6);
    QObject::connect(h, &H::notifyStarted, vw, &W::MeasurementStarted);
    QObject::connect(h, &H::notifyBarcode, vw, &W::BarcodeCaptured);
    // The signal carries a plain QObject while OverwriteDialog takes a QMessageBox, hence the
    // cast, which gives null for an object of another type. With vw as context the connection ends
    // with the window, so the captured pointer is not used after it.
    QObject::connect(h, &H::setOverwriteDialog, vw,
                     [vw](QObject *box) { vw->OverwriteDialog(qobject_cast<QMessageBox *>(box)); });
    QObject::connect(h, &H::notifyPaperInserted, vw, &W::PaperInserted);
    QObject::connect(h, &H::notifyCalibration, vw, &W::deviceButtonClicked);
    QObject::connect(h, &H::notifyStatusMessage, vw, &W::haveMessage);
    QObject::connect(h, &H::notifyError, vw, &W::MeasErrorForTZ6);
    return h;
}

MeasureHandOver *ModelMeasureNeighbours::takeOverDataWindow()
{
    CQSVisualizeWindow *vw = model->visualize ? model->visualize->window : nullptr;
    if (!vw)
        return nullptr;
    // After this the window's close no longer reaches CQSVisualize::ModuleCloseWindow, only the
    // hand-over. Whoever takes the window over thus becomes responsible for disposing of it,
    // through releaseDataWindow. Calling this again for the same window is harmless, as there is
    // nothing left to disconnect.
    QObject::disconnect(vw, &CQSVisualizeWindow::CloseModuleWindow, model->visualize, &CQSVisualize::ModuleCloseWindow);
    return handOverOf(vw);
}

void ModelMeasureNeighbours::releaseDataWindow(MeasureHandOver *handOver)
{
    // The hand-over's parent is the window it was made for. A hand-over that belongs to another
    // window than the current one fails this comparison, so it cannot delete the window that is
    // open now.
    if (!handOver || !model->visualize || !model->visualize->window
        || handOver->parent() != model->visualize->window)
        return;
    // Deletion waits for the event loop because the call may come from one of the window's own
    // signals. The pointer is cleared at once, so hasDataWindow already answers false while the
    // old window still exists.
    model->visualize->window->deleteLater();
    model->visualize->window = nullptr;
}

void ModelMeasureNeighbours::closeDataWindow()
{
    // This only asks the window to close, which it may refuse; unlike releaseDataWindow it leaves
    // the model's pointer alone.
    if (model->visualize && model->visualize->window)
        model->visualize->window->close();
}

int ModelMeasureNeighbours::currentPage() const
{
    return model->visualize && model->visualize->window ? model->visualize->window->currentPage : 0;
}

newMeasurementMode ModelMeasureNeighbours::dataWindowMeasureState() const
{
    return model->visualize && model->visualize->window ? model->visualize->window->measureState
                                                        : newMeasurementMode::NoChoice;
}

bool ModelMeasureNeighbours::isSpotMode() const
{
    // The answer comes from the model's dataWindowState, not from the window, so it does not
    // depend on a window being open.
    return model->dataWindowState && model->dataWindowState->isSpotMode();
}

void ModelMeasureNeighbours::closeListViewEditor()
{
    if (model->visualize && model->visualize->window)
        model->visualize->window->closeListViewEditor();
}

void ModelMeasureNeighbours::measCancelForTZ6()
{
    if (model->visualize && model->visualize->window)
        model->visualize->window->measCancelForTZ6();
}

void ModelMeasureNeighbours::openSelectedChart()
{
    if (model->visualize && model->visualize->window)
        model->visualize->window->OpenSelectedChart();
}

void ModelMeasureNeighbours::updatePatchColors(bool measured)
{
    // The chart view is reached directly from the model and tested on its own, without regard to
    // the data window.
    if (model->chartView)
        model->chartView->updatePatchColors(measured);
}

void ModelMeasureNeighbours::refreshPages()
{
    if (model->chartView)
        model->chartView->refreshPages();
}

void ModelMeasureNeighbours::closeProfilerWindow()
{
    if (model->profiler && model->profiler->window)
        model->profiler->window->close();
}

void ModelMeasureNeighbours::releaseMeasureCloseFromWorkflow()
{
    if (model->workflow)
        model->workflow->releaseMeasureClose();
}

int ModelMeasureNeighbours::ambCalDownload(const QString &serial, std::function<void(const QString &error)> done)
{
    // The callback is moved on, so this function no longer holds it after the call.
    return AmbCalDownload(model, serial, std::move(done));
}

// The methods below get the measure window from here on each call. It is null when either the
// measure module or its window is missing, so callers have to test it.
CQSMeasureWindow *ModelMeasureNeighbours::measureWindow() const
{
    return model->measure ? model->measure->measureWindow.data() : nullptr;
}

bool ModelMeasureNeighbours::measureWindowOpen() const
{
    return measureWindow() != nullptr;
}

int ModelMeasureNeighbours::startCapture()
{
    CQSMeasureWindow *w = measureWindow();
    // Without a measure window the answer is 1, as it is for the recognition and the two
    // illuminant calls; measureStatus answers 0 instead.
    return w ? w->startCapture() : 1;
}

int ModelMeasureNeighbours::startRecognition()
{
    CQSMeasureWindow *w = measureWindow();
    return w ? w->startRecognition() : 1;
}

void ModelMeasureNeighbours::setRecognitionForI1Pro()
{
    if (CQSMeasureWindow *w = measureWindow())
        w->setRecognFori1Pro();
}

void ModelMeasureNeighbours::setRemeasureFlag(bool flag)
{
    if (CQSMeasureWindow *w = measureWindow())
        w->SetRemeasureFlag(flag);
}

void ModelMeasureNeighbours::stopInstruments()
{
    if (CQSMeasureWindow *w = measureWindow())
        w->StopInstruments();
}

void ModelMeasureNeighbours::takeReadResults()
{
    if (CQSMeasureWindow *w = measureWindow())
        w->takeReadResults();
}

int ModelMeasureNeighbours::measureStatus()
{
    CQSMeasureWindow *w = measureWindow();
    return w ? w->measureStatus() : 0;
}

int ModelMeasureNeighbours::calibrateForIlluminant()
{
    CQSMeasureWindow *w = measureWindow();
    return w ? w->calibrateForIlluminant() : 1;
}

int ModelMeasureNeighbours::performUserIlluminantMeasurement()
{
    CQSMeasureWindow *w = measureWindow();
    return w ? w->performUserIlluminantMeasurement() : 1;
}

void ModelMeasureNeighbours::setHoldResults(bool hold)
{
    if (CQSMeasureWindow *w = measureWindow())
        w->setHoldResults(hold);
}

QVector<float> ModelMeasureNeighbours::measuredRawRecord(int row) const
{
    CQSMeasureWindow *w = measureWindow();
    if (!w)
        return {};
    // The window may have no result for this row. That and a missing window both end in an empty
    // vector, so the caller cannot tell them apart.
    const std::optional<MeasResult> result = w->getMeasResult(row);
    if (!result)
        return {};
    // The values are copied into a new vector, which stays valid after the local result is gone.
    return QVector<float>(result->raw.cbegin(), result->raw.cend());
}
