#pragma once

#include "core/measureinterfaces.h"

#include <QObject>

class CModel;

// The measuring module's neighbours as the model knows them: the data window and its
// chart view, the profiler window, the workflow engine and the calibration download.
// What the data window does not offer yet keeps the interface's harmless answer.
// Owned by the model; unregisters itself when it goes.
class CQSMeasureWindow;

class ModelMeasureNeighbours : public QObject, public MeasureNeighbours, public MeasureWindowAccess
{
public:
    explicit ModelMeasureNeighbours(CModel *model);
    ~ModelMeasureNeighbours() override;

    int openDataWindow() override;
    bool hasDataWindow() const override;
    MeasureHandOver *takeOverDataWindow() override;
    void closeDataWindow() override;
    void releaseDataWindow(MeasureHandOver *handOver) override;
    int currentPage() const override;
    newMeasurementMode dataWindowMeasureState() const override;
    bool isSpotMode() const override;
    void closeListViewEditor() override;
    void measCancelForTZ6() override;
    void openSelectedChart() override;
    void updatePatchColors(bool measured) override;
    void refreshPages() override;
    void closeProfilerWindow() override;
    void releaseMeasureCloseFromWorkflow() override;
    int ambCalDownload(const QString &serial, std::function<void(const QString &error)> done) override;

    // The data window's way to the measure window.
    bool measureWindowOpen() const override;
    int startCapture() override;
    int startRecognition() override;
    void setRecognitionForI1Pro() override;
    void setRemeasureFlag(bool flag) override;
    void stopInstruments() override;
    void takeReadResults() override;
    int measureStatus() override;
    int calibrateForIlluminant() override;
    int performUserIlluminantMeasurement() override;
    QVector<float> measuredRawRecord(int row) const override;
    void setHoldResults(bool hold) override;
    CQSMeasureWindow *measureWindow() const;

    CModel *model;
};
