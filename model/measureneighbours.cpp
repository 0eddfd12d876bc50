#include "model/measureneighbours.h"

#include "communication/caladownload.h"
#include "core/cmodel.h"
#include "datawindow/chartview/cqschartview.h"
#include "datawindow/frame/cqsvisualize.h"
#include "datawindow/frame/cqsvisualizewindow.h"
#include "instruments/cqsmeasure.h"
#include "instruments/cqsmeasurewindow.h"
#include "profiler/cqsprofiler.h"
#include "profiler/cqsprofilerwindow.h"
#include "workflow/cqsworkflow.h"

#include <QCheckBox>
#include <QWidget>

ModelMeasureNeighbours::ModelMeasureNeighbours(CModel *model)
    : QObject(model)
    , model(model)
{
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
    return model->visualize ? model->visualize->CreateModuleWindow() : 1;
}

QObject *ModelMeasureNeighbours::dataWindow() const
{
    return model->visualize ? model->visualize->window : nullptr;
}

QObject *ModelMeasureNeighbours::dataModule() const
{
    return model->visualize;
}

void ModelMeasureNeighbours::releaseDataWindow(QObject *window)
{
    if (!window || !model->visualize || model->visualize->window != window)
        return;
    model->visualize->window->deleteLater();
    model->visualize->window = nullptr;
}

void ModelMeasureNeighbours::closeDataWindow()
{
    if (model->visualize && model->visualize->window)
        model->visualize->window->close();
}

int ModelMeasureNeighbours::currentPage() const
{
    return model->visualize && model->visualize->window ? model->visualize->window->currentPage : 0;
}

int ModelMeasureNeighbours::dataWindowMeasureState() const
{
    return model->visualize && model->visualize->window ? model->visualize->window->measureState : 0;
}

bool ModelMeasureNeighbours::isSpotMode() const
{
    if (!model->visualize || !model->visualize->window)
        return false;
    const auto *spot = model->visualize->window->findChild<QCheckBox *>(QStringLiteral("spotCheckBox"));
    return spot && spot->isChecked();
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

QObject *ModelMeasureNeighbours::workflowObject() const
{
    return model->workflow;
}

int ModelMeasureNeighbours::ambCalDownload(const QString &serial, std::function<void(const QString &error)> done)
{
    return AmbCalDownload(model, serial, std::move(done));
}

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
    return w ? w->startCapture() : 1;
}

int ModelMeasureNeighbours::startRecognition()
{
    CQSMeasureWindow *w = measureWindow();
    return w ? w->startRecognition() : 1;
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
    const std::optional<MeasResult> result = w->getMeasResult(row);
    if (!result)
        return {};
    return QVector<float>(result->raw.cbegin(), result->raw.cend());
}
